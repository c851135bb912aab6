#pragma once

#include "framework/forms/RecordForm.h"

#include <QString>
#include <memory>

namespace insa::db {
class Query;
}
namespace insa::settlement {
class YearEndSearch;
}

// The base of the year-end input screens that list employees (QEI110, QEI120): the shared search
// panel, the employee list `cdsEmp` whose current employee the screen's record belongs to, and
// the year of the last search.
class TfrmYearEndForm : public TfrmRecordForm
{
    Q_OBJECT
public:
    explicit TfrmYearEndForm(QWidget *parent = nullptr);
    ~TfrmYearEndForm() override;

    void FormCreate() override;
    // Leaving the employee number looks the typed number up with the prepared look-up.
    void ControlExit(QWidget *control) override;
    void DoPrint() override { }
    void DoPreview() override { }

    std::unique_ptr<insa::settlement::YearEndSearch> search;
    insa::data::DataSet *cdsEmp;
    insa::widgets::Grid *rgrEmp = nullptr;

protected:
    // The start of a search: the search panel's rules, then the year check; a wrong year is
    // refused with "정산년도를 제대로 입력하세요." and the form stays idle.
    bool StartSearch(bool (*yearValid)(const QString &year));
    // Searches the employees of the year (the leaver window, the panel's conditions, a typed number
    // or, for a user without the HR right, his own) with their type, and `extraColumns` of the
    // base row B (", B.COLUMN ..."): all of them, or with registeredOnly those with a base row.
    // Then OpenEmployees.
    void SearchEmployees(bool registeredOnly, const QString &extraColumns = {});
    // A scrolling area filling panInput for a screen with many inputs (a vertical layout); the
    // controls built into it stay the form's controls.
    QWidget *ScrollingInput();
    // Opens the employee list from the query; an empty one shows "자료가 존재하지 않습니다." and
    // the form returns to idle, otherwise the first employee is shown.
    void OpenEmployees(insa::db::Query &query);
    // A field of the current employee ("" without one).
    QString EmpValue(const char *field) const;
    // The current employee is shown (his record loaded).
    virtual void EmployeeShown() = 0;
    // The record count is that of the employee list, whichever record the screen shows; a
    // screen's own part calls this first.
    void InputStateSet(int state) override;

    QString m_year;

private:
    void cdsEmpAfterScroll();
};
