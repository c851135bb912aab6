#pragma once

#include "framework/forms/ZZI090.h"
#include "platform/office/DesktopOpen.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Panel.h"

namespace insa::report {
class ReportViewer;
}

// Birthday-cake coupons (QII160): serving employees whose resident-number birthday falls in the
// period, with the birthday of this year (a lunar one converted by SF_LUNAR_TO_SOLAR); the rows
// ticked "Y" are stored by the save through PR_QII160MS_01 under one run number, and the coupons
// open in the report viewer once the save is committed. The lookup mode prints the issue list of
// a birthday month.
class TfrmQII160 : public TfrmZZI090
{
    Q_OBJECT
public:
    enum Column {
        EmpNo,
        AffDeptName,
        AccDeptName,
        PosName,
        EmpName,
        SocId,
        JuminBirDate,
        BirthType,
        RBirthDate,
        BirthDate,
        ApplyYn
    };

    explicit TfrmQII160(QWidget *parent = nullptr);

    void FormCreate() override;

    insa::widgets::Edit *edtSearchEMP_NO = nullptr;
    insa::widgets::Button *SpeedButton2 = nullptr;
    insa::widgets::Label *wlbSearchEMP_K_NAME = nullptr;
    insa::widgets::MaskEdit *medOptBgnDate = nullptr;
    insa::widgets::MaskEdit *medOptEndDate = nullptr;
    insa::widgets::CheckBox *chkSearch = nullptr;
    insa::widgets::Panel *Panel11 = nullptr;
    insa::widgets::MaskEdit *medSearchWORK_MONT = nullptr;
    insa::widgets::Button *bbt_List_Print = nullptr;
    insa::widgets::Button *bbtExcel = nullptr;
    insa::report::ReportViewer *Rdviewer401 = nullptr;
    insa::widgets::Panel *panViewer = nullptr;
    // Opens the exported workbook (the desktop; tests stand in).
    insa::office::FileOpener OpenFile = insa::office::openWithDesktop;

    void edtSearchEMP_NOKeyDown();
    void SpeedButton2Click();
    void chkSearchClick();
    void medSearchWORK_MONTChange();
    void bbt_List_PrintClick();
    void bbtExcelClick();
    // Ticks or clears the "Y/N" of a row (double-click on the row).
    void toggleApply(int row);

public Q_SLOTS:
    void bbtSearchClick() override;
    void bbtSaveClick() override;
    void bbtCancelClick() override;

protected:
    void SaveAll() override;

private:
    void openReport(const QString &definition, const QString &parameters);
    QString m_first;
    QString m_last;
    QString m_empNo;
};
