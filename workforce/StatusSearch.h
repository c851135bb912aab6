#pragma once

class TfrmZQI020;

#include <QString>

class QGroupBox;
class QRadioButton;
class QTabWidget;
namespace insa::widgets {
class CheckBox;
class MaskEdit;
class Panel;
} // namespace insa::widgets

namespace insa::attendance {

// The search conditions of the attendance status screens: the pay month ("작업년월") and the
// employee kind ("사원구분": "전체", "정규직", "계약직").
struct StatusSearch
{
    widgets::MaskEdit *month = nullptr;
    QGroupBox *kinds = nullptr;
    QRadioButton *all = nullptr;
    QRadioButton *regular = nullptr;
    QRadioButton *contract = nullptr;

    // Puts the controls into the search panel.
    static StatusSearch add(widgets::Panel *panSearch);
    // The EmpKindFilter bits of the chosen kind.
    int kindBits() const;
    // A month that is not a date is refused with "작업년월을 제대로 입력하세요." ("조건오류"): the
    // month gets the focus and the search is cancelled (Mode 0). True for a valid month.
    bool checkMonth(TfrmZQI020 *form) const;
    // The Excel subtitle: the month as typed, the kind's caption and the page's caption.
    QString subtitle(QTabWidget *pages) const;
};

// A check box of the record-count strip above a status screen's lists.
widgets::CheckBox *AddStripCheck(TfrmZQI020 *form, const char *name, const char *caption);
// A page of a status screen's page control, its controls laid out in a row or a column.
widgets::Panel *AddStatusPage(QTabWidget *pages, const char *name, const char *caption, bool row = false);

} // namespace insa::attendance
