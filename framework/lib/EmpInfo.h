#pragma once

#include <QList>
#include <QString>

namespace insa::db {
class Connection;
}
namespace insa::data {
class DataSet;
}

// The signed-in user's posts and the data-level rights derived from them: which departments and
// employees a screen may show. Element 0 is the own post (employee master), elements 1.. the
// concurrent and acting posts (orders 16 and 18 valid at the date).
struct TQEmpInfo
{
    QString DeptCode;
    QString RCode; // path code of DeptCode
    QString DutyCode;
    bool IsManager = false; // duty not empty, not "09", below "91"
    bool AffYN = false; // own post: rights over all departments
    bool WorkYN = false; // own post: attendance for the whole section
    QString WorkSectCode; // own post with WorkYN: the department at section level
    QString WorkSectRCode; // own post with WorkYN: the 16-character section path
    QString EntDate;
    QString WorkBgnDate;
    QString RetDate;
    QString WorkCode;
    bool IsWorkCode01 = false;
    bool EvalYN = false;
};

// The signed-in user's posts; every screen's creation reloads them. It and the overloads below
// that read it (without a connection or posts of their own) come with the data module
// (insa_framework_lib); the rest serves the stored code too.
extern QList<TQEmpInfo> SessionEmpInfo;

// Rights flags of HasDeptRight and the filters (16-bit sums such as 646 = 0x286).
enum DeptRightFlag : int {
    RightAll = 0x001, // every bit from 0x002 to 0x080
    RightAffiliation = 0x002, // own post AffYN: all departments
    RightManager = 0x004, // manager posts with a listed duty: their subtrees
    RightSection = 0x008, // own post WorkYN: the section (filters: the parent unit)
    RightWorkCode01 = 0x010, // own post with work code "01": everything (filters)
    RightEval = 0x020, // own post EvalYN: a right without a condition (filters)
    RightOwnDept = 0x040, // any post's subtree (filters: the own post's)
    RightSelf = 0x080, // the user's own rows
    RightAddEmployee = 0x100, // filters: the employee condition also beside department rights
    RightNoPostTerms = 0x200, // filters: no automatic terms for every post
    RightEverything = 0x400, // filters in mode 1 or 2: everything
};

// The posts of an employee (8 digits; anything else is refused and gives one empty post) valid at
// `today` ("YYYY-MM-DD").
QList<TQEmpInfo> LoadEmpInfo(insa::db::Connection &db, const QString &empNo, const QString &today);
// Refills SessionEmpInfo for the employee number, or SessionEmpNo when it is empty, as of the
// workstation's date, on dbsDB.
void LoadEmpInfo(const QString &empNo = {});

// Whether the posts give a right over a department code, path code or employee number.
// `dutyCodes` lists the duties that count for manager posts (any when empty).
bool HasDeptRight(const QList<TQEmpInfo> &posts, const QString &sessionEmpNo, int flags, const QString &code,
    const QString &dutyCodes = {});
bool HasDeptRight(int flags, const QString &code, const QString &dutyCodes = {});

// The SQL that limits a query to the departments and employees the posts may see.
// - Condition form (a department alias and no employee alias): a condition on the department rows
//   under that alias (R_CODE), to follow "where" or "and".
// - Clause form (every other call): text that follows the caller's "from QA010MS <employee alias>":
//   when needed ", <departments valid at the date> <department alias>", then "where ..." with the
//   conditions; the caller's own conditions follow with "and".
// Filter mode 0 grants only the employee's own rows (or everything through 0x010), mode 1 adds the
// affiliation right, mode 2 the department rights. The department alias defaults to TMPDEPT.
// `empNo` is the employee of the employee condition when it has 8 digits (else the session's);
// dates are used when both are valid dates; the as-of date is the to-date (else `today`).
struct DeptRightsContext
{
    insa::db::Connection &db;
    const QList<TQEmpInfo> &posts;
    QString sessionEmpNo;
    QString today; // the workstation's date
};
// The signed-in user's: dbsDB, SessionEmpInfo, SessionEmpNo and the workstation's date.
DeptRightsContext SessionRightsContext();
QString DeptRightsFilter(const DeptRightsContext &context, int flags, int filterMode, const QString &dutyCodes,
    bool useWorkStart, const QString &deptAlias, const QString &empAlias, const QString &empNo, const QString &fromDate,
    const QString &toDate);
QString DeptRightsFilter(int flags, int filterMode, const QString &dutyCodes = {}, bool useWorkStart = false,
    const QString &deptAlias = {}, const QString &empAlias = {}, const QString &empNo = {},
    const QString &fromDate = {}, const QString &toDate = {});
// The same over the affiliation names of GetDeptTreeSql kind "N" (AFF_CODE, AFFR_CODE).
QString DeptRightsFilterAffr(const DeptRightsContext &context, int flags, int filterMode, const QString &dutyCodes,
    bool useWorkStart, const QString &deptAlias, const QString &empAlias, const QString &empNo, const QString &fromDate,
    const QString &toDate);
QString DeptRightsFilterAffr(int flags, int filterMode, const QString &dutyCodes = {}, bool useWorkStart = false,
    const QString &deptAlias = {}, const QString &empAlias = {}, const QString &empNo = {},
    const QString &fromDate = {}, const QString &toDate = {});

// A department list opened without a department chosen before: the first department that has
// people (a count above 0 in `countField`) becomes current, since the list begins with the
// company and its divisions, where nobody is placed directly. Without one the first stays.
void LocateFirstStaffedDept(insa::data::DataSet *depts, const QString &countField = QStringLiteral("EMP_CNT"));
