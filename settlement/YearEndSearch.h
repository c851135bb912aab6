#pragma once

#include <QString>

class TPopupBtn;
class TfrmZQI020;
namespace insa::widgets {
class Edit;
class Label;
class MaskEdit;
class RadioGroup;
} // namespace insa::widgets

namespace insa::settlement {

// The search panel that every year-end input screen shares and the rules it applies (the rules
// without widgets are in database/procs/settlement/YearEndRules.h): the settlement year, the
// employee with his look-up and name, the settlement type (전체 / 연말 / 중도) and the employee
// kind (전체 / 임원 / 정규직 / 계약직). Staff without the HR right are held to themselves and to
// the year of the server's date less 365 days; the year field is then disabled.
class YearEndSearch
{
public:
    // Builds the controls into the form's search panel.
    explicit YearEndSearch(TfrmZQI020 *form);

    // At creation: the workstation's year, both groups on 전체, then the self-service hold.
    void start();
    // Before every search: a typed employee sets both groups back to 전체; the self-service hold
    // again.
    void prepareSearch();
    // The year and employee number the search works on (after prepareSearch).
    QString year() const;
    QString empNo() const;
    // The type and kind conditions over QE020MS B and QA010MS A.
    QString filters() const;
    // Whether the signed-in user has the HR right (his own post is in the HR department).
    bool hrStaff() const { return m_hr; }
    // The employee look-up, prepared on every press and before a typed number is looked up:
    // employees in service in the year, or with registeredOnly those with a base row of the year
    // (the year typed, the workstation's when it is no valid year).
    void setLookupOfRegistered(bool registeredOnly) { m_registeredOnly = registeredOnly; }
    void prepareLookup();
    // Opening from the year-end query: the hand-over year and employee into the fields, emptied
    // after; true when both were given (the screen then searches).
    bool takeHandOver();

    insa::widgets::MaskEdit *medSearchYCAL_YEAR;
    insa::widgets::Edit *edtSearchEMP_NO;
    TPopupBtn *ppwSearchEMP_NO;
    insa::widgets::Label *wlbSearchEMP_K_NAME;
    insa::widgets::RadioGroup *rdgSearchYCAL_TYPE;
    insa::widgets::RadioGroup *rdgSearchEMP_KIND;

private:
    void holdSelfService();
    void showName();

    TfrmZQI020 *m_form;
    bool m_hr = false;
    bool m_registeredOnly = false;
};

// The refusals of the year-end screens, each an error box with the caption work + "불가";
// true when the work may go on.
bool allowUnlessFileCreated(const QString &year, const QString &work);
bool allowUnlessSettled(const QString &year, const QString &empNo, const QString &work);

} // namespace insa::settlement
