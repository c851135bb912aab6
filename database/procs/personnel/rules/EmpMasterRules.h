#pragma once

// The rules of the employee master that need no form: the input checks of each page, the birth
// date taken from a resident number, and the numbering of new employees, family members and
// licences.

#include <QString>
#include <functional>

namespace insa::db {
class Connection;
}

namespace insa::personnel {

// The first failing input check of a page: the control to focus, the message and the check's
// place in the page's order (1 the first check; 0 when every check passed).
struct Refusal
{
    QString control;
    QString message;
    int step = 0;
    bool failed() const { return step > 0; }
};

// The text of an input control by its name (a combo box gives the code of its choice, "" when
// nothing is chosen). The basics checks also read "@STORED_JOB", the job of the loaded employee,
// and "@HIRED", "Y" when the employee has a personnel department.
using ControlText = std::function<QString(const QString &control)>;

// The checks of the basics page in their order. Steps after which the save fills in defaults:
// 4 (work group), 13 (birth date, calendar), 14 (marriage, nationality), 15 (country, residence,
// recommendation) and 17 (car owner).
Refusal CheckEmpBasics(const ControlText &text);
// The checks of a topic list by its data name ("Fam", "Schs", ..., "Awrd2", "Park1"); a list
// without checks passes.
Refusal CheckEmpTopic(const QString &dataName, const ControlText &text);

// The birth date 'YYYY-MM-DD' of a resident number: "19" for a seventh digit 1, 2, 5 or 6, else
// "20", then the first six digits; "" when the number has fewer than seven digits or gives no
// real date.
QString BirthDateOfResidentNo(const QString &residentNo);

// "10" and the two-digit year of a date 'YYYY-MM-DD' (the workstation's date).
QString EmpNoPrefix(const QString &today);
// The largest serial below 7000 of the prefix's numbers plus 1, as prefix + four digits; ""
// when serial 6999 is taken (the year's numbers are used up).
QString NextEmpNo(db::Connection &db, const QString &prefix);
// Inserts a new employee under the next free number: `insert` writes the rows of the number;
// when another workstation took the number first (a duplicate key), the next one is computed
// again and tried. Returns the number written, or "" when the year's numbers are used up.
QString InsertUnderNewEmpNo(
    db::Connection &db, const QString &prefix, const std::function<void(const QString &)> &insert);
// The employee's largest number in `column` of `table` plus 1 (1 for the first row), as text.
QString NextSeqNo(db::Connection &db, const QString &table, const QString &column, const QString &empNo);

} // namespace insa::personnel
