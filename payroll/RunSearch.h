#pragma once

#include <QString>

class QWidget;
struct TQWorkVarFields;

class TPopupBtn;
class TfrmZQI020;
namespace insa::forms {
class Builder;
}
namespace insa::widgets {
class Edit;
class Label;
class MaskEdit;
} // namespace insa::widgets

// The search line of the screens that work on one pay run: the pay month "급상여년월" (with the
// look-up of the saved runs where the screen offers it), the pay code "급상여구분" with its look-up
// and the pay code's name.
namespace insa::payroll {

// Refuses a search condition: shows `text` with the caption "조건오류" and focuses `wrong`, sets the
// form's Mode to 0 and its buttons; gives false.
bool refuseSearch(TfrmZQI020 *form, QWidget *wrong, const QString &text);
// The same with "급상여년월을 제대로 입력하세요." for a month that forms no date.
bool refuseMonth(TfrmZQI020 *form, QWidget *month);

struct RunSearch
{
    widgets::MaskEdit *month = nullptr; // medSearchPAY_YM
    TPopupBtn *runLookup = nullptr; // ppwSearchPAY_YM, when asked for
    widgets::Edit *code = nullptr; // edtSearchPAY_CODE
    TPopupBtn *codeLookup = nullptr; // ppwSearchPAY_CODE
    widgets::Label *name = nullptr; // wlbSearchPAY_NAME
    widgets::MaskEdit *toMonth = nullptr; // medSearch2PAY_YM "~", on screens of a period
    TPopupBtn *toRunLookup = nullptr; // ppwSearch2PAY_YM

    // Builds the line and hands its controls to the screen's members as well; without
    // `runLookup` the line has no run look-up. With `toMonth` (and `toRunLookup`) the month is
    // the first of a period whose last month "~" follows it with its own run look-up.
    static RunSearch build(forms::Builder &line, widgets::MaskEdit *&month, TPopupBtn **runLookup, widgets::Edit *&code,
        TPopupBtn *&codeLookup, widgets::Label *&name, widgets::MaskEdit **toMonth = nullptr,
        TPopupBtn **toRunLookup = nullptr);
    // The month 'YYYYMM' and the trimmed pay code as typed.
    QString monthText() const;
    QString codeText() const;
    // The checks before a search: a month that forms a date ("급상여년월을 제대로 입력하세요.") and
    // a code of two characters ("급상여구분을 제대로 입력하세요."), caption "조건오류"; a refusal
    // focuses the control, sets the form's Mode to 0 and its buttons, and gives false.
    bool check(TfrmZQI020 *form) const;
    // The look-ups of the lists of one regular run: the run look-ups (which fill their month, the
    // pay code and its name when a run is picked) and the Q047 look-up, all limited to codes
    // below '70'.
    void offerRegularRuns(QWidget *form) const;
    // The run the list opens on: the regular pay ('01', with its name) of the latest month paid up
    // to today's pay month, the working month `work` was loaded with (procs::payroll::
    // openingPayMonth).
    void openOnRegularPay(QWidget *form, const TQWorkVarFields &work) const;
};

} // namespace insa::payroll
