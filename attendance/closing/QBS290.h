#pragma once

#include "framework/forms/ListForm.h"
#include "framework/lib/WorkPeriod.h"

#include <QString>

class TPopupBtn;
class TfrmQBP290;
namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class Button;
class Edit;
class Grid;
class Label;
class MaskEdit;
class Panel;
} // namespace insa::widgets

// "개인별년차조회": each employee's remaining annual leave for the year beside the annual-leave
// days entered in his work plan up to the end of the leave year, the planned days week by week,
// and the three notices of the annual-leave use procedure. A user without the personnel right
// sees only himself, with the notice month and deadline of the settings; HR looks at anyone,
// exports the list and sets the annual-leave entry limit that the work plan enforces.
class TfrmQBS290 : public TfrmListForm
{
    Q_OBJECT
public:
    explicit TfrmQBS290(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoExcel() override;
    void ControlExit(QWidget *control) override;

    // The notices: the refusal to accept work for the selected week, the annual-leave use notice
    // and the designation of unused annual leave. Each opens a new viewer beside the screen.
    TfrmQBP290 *BitBtn1Click();
    TfrmQBP290 *BitBtn2Click();
    TfrmQBP290 *bbt_printClick();
    // "수정": writes the annual-leave entry limit ('MM-DD'); HR only.
    void Button2Click();

    // The last day of the leave year of a month ('YYYYMM'): the last day of work month 12.
    QString LeaveYearEnd(const QString &month) const;

    insa::widgets::Edit *edtSearchEMP_NO;
    TPopupBtn *ppwSearchEMP_NO;
    insa::widgets::Label *wlbSearchEMP_K_NAME;
    insa::widgets::MaskEdit *medSearchPAY_YM;
    insa::widgets::Panel *Panel2;
    insa::widgets::Edit *edtYear_Date;
    insa::widgets::Button *Button2;
    insa::data::DataSet *cdsHPay, *cdsHPayAllw;
    insa::widgets::Grid *rgrHPay, *rgrHPayAllw;
    insa::widgets::Button *BitBtn1, *BitBtn2, *bbt_print;
    insa::widgets::MaskEdit *medWork_YM, *medSt_date;

    TQWorkVar WorkVar;

protected:
    void ListStateSet() override;

private:
    void cdsHPayAfterScroll(QObject *sender);
    void ppwSearchEMP_NOMouseUp(QObject *sender);
    QString current(const char *field) const;
    TfrmQBP290 *openNotice(const QString &kind, const QString &parameters);
    // Date range of the search: the month's first day to the end of its leave year.
    QString m_rangeEnd;
};
