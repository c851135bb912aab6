#pragma once

#include "framework/forms/ListForm.h"
#include "framework/forms/ReportLauncher.h"

class TPopupBtn;
namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class CheckBox;
class DBEdit;
class Edit;
class Grid;
class Label;
class MaskEdit;
class Panel;
} // namespace insa::widgets

// "포인트 사용 현황": every employee's converted, returned and used points of a period, the uses
// split by the kind of outlet, and what remains.
class TfrmQIS153 : public TfrmListForm
{
    Q_OBJECT
public:
    explicit TfrmQIS153(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoExcel() override;
    void ControlExit(QWidget *control) override;
    void ControlEnter(QWidget *control) override;
    void chbDate_StanClick();

    // The statement of the search: bounds :pBGN/:pEND ('YYYYMMDD') and :pBGN_DATE/:pEND_DATE
    // ('YYYY-MM-DD'), the employee prefix :pEMP_NO and the outlets :pGOLF, :pLEISURE1, :pLEISURE2.
    static QString UseStatusSQL(bool excludeRetired);

    insa::widgets::MaskEdit *medOptBgnDate, *medOptEndDate;
    insa::widgets::CheckBox *chbDate_Stan, *chbDate_Ret;
    insa::widgets::Edit *edtSearchEMP_NO;
    TPopupBtn *ppwSearchEMP_NO;
    insa::widgets::Label *wlbSearchEMP_K_NAME;
    insa::data::DataSet *cdsDef;
    insa::widgets::Grid *rgrDef;
};

// "개인별 포인트 현황조회": one employee's remaining points and the rest days they are worth.
class TfrmQIS154 : public TfrmListForm
{
    Q_OBJECT
public:
    explicit TfrmQIS154(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void ControlExit(QWidget *control) override;
    void ControlEnter(QWidget *control) override;

    // The convertible rest days: the whole days of remaining / day value, then ".5" when the
    // first decimal of the quotient is 5 or more, else ".0"; empty when the day value is 0.
    static QString HoliCount(qint64 remaining, qint64 dayValue);

    insa::widgets::Edit *edtSearchEMP_NO;
    TPopupBtn *ppwSearchEMP_NO;
    insa::widgets::Label *wlbSearchEMP_K_NAME;
    insa::data::DataSet *cdsDef;
    insa::widgets::DBEdit *dbeEMP_No, *dbeANN_KIND_NAME, *dbeANN_AFF_DEPT_NAME, *dbeANN_POS_NAME, *dbeEMP_K_NAME,
        *dbeTOT_REM_POINT;
    insa::widgets::Panel *Panel1;
    insa::widgets::Label *lblHOLI_CNT;

protected:
    // The holiday count goes with the list.
    void BrowsingEnded() override;
};

// "연간 포인트 현황조회": issued, returned and used points per year, with a total row.
class TfrmQIS155 : public TfrmListForm
{
    Q_OBJECT
public:
    explicit TfrmQIS155(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoExcel() override;

    insa::widgets::MaskEdit *medSearchYCAL_BGN_YEAR, *medSearchYCAL_END_YEAR;
    insa::data::DataSet *cdsDef;
    insa::widgets::Grid *rgrDef;
};

// "기간별 포인트현황": the printed point report of a range of months in the screen's viewer.
class TfrmQIS156 : public TfrmReportLauncher
{
    Q_OBJECT
public:
    explicit TfrmQIS156(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;

    // "/rp [begin YYYYMM][end YYYYMM][begin YYYYMM01][last day of the end month YYYY-MM-DD]".
    static QString ReportParams(const QString &beginMonth, const QString &endMonth);

    insa::widgets::MaskEdit *medSearch_BGN_YM, *medSearch_END_YM;
};
