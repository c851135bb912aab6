#pragma once

#include "framework/forms/ReportLauncher.h"
#include "framework/forms/ReportViewerForm.h"
#include "framework/forms/ZZI090.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/MemGrid.h"

class FacilityPersonSearch;
namespace insa::facilities {
class GondolaSheet;
}

#include <memory>

// The facility allowance of a person's class (QI300MS row of the number's first two characters)
// and what remains of it after the person's issued applications of any day: the panels
// "시설물 한도" (eight labels) and "잔여 수량" (rgrResult). A class without a row shows no
// remaining list and empty labels.
class FacilityAllowance : public QObject
{
    Q_OBJECT
public:
    FacilityAllowance(QWidget *parent, QBoxLayout *layout);

    void load(const QString &empNo);
    void clear();
    // The class's eight counts (:pCLS), and the person's issued tickets per facility (:pEMP_NO).
    static QString AllowanceSQL();
    static QString UsedSQL();

    insa::widgets::MemGrid *rgrResult = nullptr;
    QList<insa::widgets::Label *> limits;
};

// The viewer of a printed facility ticket ("faci_print.mrd") or, with ReportKind "G", of the
// gondola barcode tickets ("gon_barcode_print.mrd"). The gondola tickets are also drawn here
// (GondolaSheet), since the report server may not be installed.
class TfrmQIR330 : public insa::forms::TfrmReportViewer
{
    Q_OBJECT
public:
    explicit TfrmQIR330(QWidget *parent = nullptr);
    ~TfrmQIR330() override;

    // Opens the definition and, for kind "G", draws the tickets of the person and day of
    // ReportParams ("/rp [number][YYYYMMDD]") with the buttons to preview, print and save them.
    void OpenTickets();
    // The printer dialog, then the sheet; true when it went to the printer.
    bool PrintGondolaSheet();
    // The sheet as a PDF file (asked for when none is given); true when written.
    bool SaveGondolaPdf(const QString &path = {});
    void PreviewGondolaSheet();

    std::unique_ptr<insa::facilities::GondolaSheet> Sheet;
    insa::widgets::Button *btnSheetPreview = nullptr;
    insa::widgets::Button *btnSheetPrint = nullptr;
    insa::widgets::Button *btnSheetPdf = nullptr;

Q_SIGNALS:
    // The sheet went to a printer or into a PDF file.
    void GondolaSheetPrinted();
};

// The usage report of a period ("EMP_LIFT_RESULT.mrd").
class TfrmQIS220 : public TfrmReportLauncher
{
    Q_OBJECT
public:
    explicit TfrmQIS220(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void ControlKeyDown(QWidget *control, int &key, Qt::KeyboardModifiers shift) override;

    insa::widgets::MaskEdit *medSearchWORK_FROM_DATE = nullptr;
    insa::widgets::MaskEdit *medSearchWORK_TO_DATE = nullptr;
};

// Facility ticket applications of a person's family for a day, saved through PR_QII320MS_01;
// "이용권 발급" saves and issues them and shows the ticket. Issued rows are shown red on grey and
// cannot be changed.
class TfrmQII330 : public TfrmZZI090
{
    Q_OBJECT
public:
    // Columns of rgrGrid.
    enum Column {
        ChkYn,
        ApplDate,
        EmpNo,
        RelCode,
        RelName,
        FamName,
        JooLift,
        HooLift,
        LiftNum,
        RentSki,
        RentBoard,
        School,
        SnSled,
        Gondora,
        WaSled,
        Horse,
        Sauna,
        PublDate,
        PublNo,
        ApplSeqNo
    };
    static bool isCheckColumn(int column);
    // The family of :pEMP_NO joined to the applications of the day :pDATE, one row per grid row;
    // the issue history of :pEMP_NO.
    static QString ApplicationsSQL();
    static QString IssuesSQL();

    explicit TfrmQII330(QWidget *parent = nullptr);

    void FormCreate() override;

    FacilityPersonSearch *person = nullptr;
    insa::widgets::MaskEdit *medSerchDate = nullptr;
    insa::widgets::Button *BitBtn1 = nullptr;
    insa::widgets::Button *Button1 = nullptr;
    insa::widgets::Edit *Edit1 = nullptr;
    insa::widgets::Button *bbt_RePrint = nullptr;
    insa::widgets::MemGrid *rgrIssue = nullptr;
    FacilityAllowance *allowance = nullptr;

    // Ticks or unticks a check-box cell of a row that is not issued.
    void ToggleCheck(int row, int column);
    void rgrGridDblClick();
    void BitBtn1Click();
    void bbt_RePrintClick();
    void Button1Click();

public Q_SLOTS:
    void bbtSearchClick() override;
    void bbtSaveClick() override;
    void bbtCancelClick() override;

protected:
    void ExecSaveProc() override;

private:
    void showTicket(const QString &issueNo);
    void loadIssues(const QString &empNo);
    void currentRowChanged();
    // The remembered row of an issue, and the last issue number the save gave.
    int m_issueRow = -1;
    QString m_lastIssued;
};
