/*
 * Works out which departments and employees a user may see, either as SQL text or as a yes or no
 * for one code. The posts come from LoadEmpInfo: the user's own post at index 0, the concurrent
 * ones after it. HasDeptRight tests them directly, while both filter functions pass them to
 * rightsFilter, which first collects grants and path terms and then shapes them into a bare
 * condition or the tail of a select. Department paths tie this together: a department belongs
 * under another when its path starts with the other's path.
 */
#include "framework/lib/EmpInfo.h"

#include "framework/lib/CodeListSql.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/SqlArg.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"

#include <QRegularExpression>

using namespace insa::sqltext;

namespace {

bool isEightDigits(const QString &empNo)
{
    static const QRegularExpression re(QStringLiteral("^[0-9]{8}$"));
    return re.match(empNo).hasMatch();
}

// A path code as it may stand in SQL text: department codes only; anything else matches nothing.
QString checkedPath(const QString &path)
{
    static const QRegularExpression re(QStringLiteral("^[0-9A-Za-z]+$"));
    return re.match(path).hasMatch() ? path : QStringLiteral("XXXX");
}

// The codes are compared as text: "10" and "90" count as manager duties, while "09", "91" and an
// empty code do not.
bool isManagerDuty(const QString &duty)
{
    return !duty.isEmpty() && duty != u"09" && duty < u"91";
}

// An empty code has to stop here, because DeptPathSQL without a department lists every department
// and the first one's path would come back.
QString deptPath(insa::db::Connection &db, const QString &deptCode, const QString &date)
{
    return deptCode.isEmpty() ? QString() : GetQueryValues(db, DeptPathSQL(deptCode, date, QStringLiteral("R_CODE")));
}

// The employee's department as of the date (orders 16 to 19 left out) and its path.
QString pathAsOf(insa::db::Connection &db, const QString &empNo, const QString &date)
{
    return deptPath(db, GetQueryValues(db, AnnAsOfSQL(empNo, date, QStringLiteral("ANN_AFF_DEPT_CODE"))), date);
}

bool dutyListed(const TQEmpInfo &post, const QString &dutyCodes)
{
    // IsManager is tested first because it is false for an empty duty code, which contains() would
    // find in every list.
    return post.IsManager && (dutyCodes.isEmpty() || dutyCodes.contains(post.DutyCode));
}

// Runs in three stages: the rights in `flags` set the grants and add path terms to `cond`, then
// the single employee is handled, then the text is put together. `affr` switches to the AFFR_CODE
// and AFF_CODE columns and their own department tree. The result is a bare condition when only a
// department alias is given, otherwise a text starting at the where clause or at a further table
// before it.
QString rightsFilter(const DeptRightsContext &c, int flags, int mode, const QString &dutyCodes, bool useWorkStart,
    const QString &deptAlias, const QString &empAlias, const QString &empNo, const QString &fromDate,
    const QString &toDate, bool affr)
{
    const TQEmpInfo own = c.posts.value(0);
    const QString dept = deptAlias.trimmed().isEmpty() ? QStringLiteral("TMPDEPT.") : aliasPrefix(deptAlias);
    const QString emp = aliasPrefix(empAlias);
    const QString pathColumn = affr ? QStringLiteral("AFFR_CODE") : QStringLiteral("R_CODE");
    const QString from = normalizedDate(fromDate);
    const QString to = normalizedDate(toDate);
    const bool bothDates = !from.isEmpty() && !to.isEmpty();
    // Departments and orders are looked up as of the end of the period, or as of today when there
    // is no end date.
    const QString asOf = to.isEmpty() ? c.today : to;
    auto has = [&](int bits) { return (flags & bits) != 0; };

    QString cond;
    // `everything` drops all restrictions, `allByAff` means all departments through affiliation,
    // `empOr` marks an employee added to department terms, and `empDone` marks that the employee
    // stage has written its part.
    bool granted = false, everything = false, allByAff = false, empOr = false, empDone = false;
    auto term = [&](const QString &path) {
        cond += cond.isEmpty() ? QStringLiteral(" ") : QStringLiteral("  or ");
        // The prefix match takes in the departments below as well: '00010002%' also finds
        // 000100020003.
        cond += dept + pathColumn + QStringLiteral(" like '") + checkedPath(path) + QStringLiteral("%' \n");
    };

    // Mode 0 skips the department rights, mode 1 stops after the two rights that cover all
    // departments, and other modes go on to the path terms.
    if (mode != 0) {
        if (has(RightEverything)) {
            everything = granted = true;
        } else if (has(RightAll | RightAffiliation) && own.AffYN) {
            // No term is added here. A grant with an empty `cond` means no department restriction
            // further down.
            allByAff = granted = true;
        } else if (mode != 1) {
            if (has(RightAll | RightManager))
                for (const TQEmpInfo &post : c.posts)
                    if (dutyListed(post, dutyCodes)) {
                        term(post.RCode);
                        granted = true;
                    }
            if (has(RightAll | RightSection) && own.WorkYN) {
                const QString path = pathAsOf(c.db, c.sessionEmpNo, asOf);
                // Dropping the last four characters moves one level up, so 000100020003 becomes
                // 00010002 and the whole section matches. A path of one level or none gives an
                // empty text, which checkedPath turns into a term that matches nothing.
                term(path.size() > 4 ? path.left(path.size() - 4) : QString());
                granted = true;
            }
            if (has(RightAll | RightOwnDept)) {
                term(own.RCode);
                granted = true;
            }
            // Once one of the rights above has granted something, all of the user's posts are
            // added, including those that are not manager posts. RightNoPostTerms keeps the terms
            // to what the rights themselves gave.
            if (granted && !has(RightNoPostTerms))
                for (const TQEmpInfo &post : c.posts)
                    term(post.RCode);
        }
    }
    if (has(RightAll | RightWorkCode01) && own.IsWorkCode01)
        everything = granted = true;
    // Clearing `everything` sends the text through the later stages, so the employment dates still
    // apply, where `everything` would have returned before them.
    if (!affr && has(RightAll | RightEval) && own.EvalYN) {
        everything = false;
        granted = true;
    }
    // The employee stage runs when nothing was granted, or when the employee is to be added to a
    // grant that does not already cover all departments.
    if (!granted || (has(RightAddEmployee) && !allByAff && !everything)) {
        if (has(RightAll | RightSelf | RightAddEmployee)) {
            const QString target = isEightDigits(empNo) ? empNo : c.sessionEmpNo;
            // A comparison with NULL is never true in SQL, so a session number of another format
            // finds no employee instead of breaking the statement.
            const QString literal = isEightDigits(target) ? quote(target) : QStringLiteral("NULL");
            if (!emp.isEmpty()) {
                if (granted) {
                    cond += QStringLiteral(" or ") + emp + QStringLiteral("EMP_NO = ") + literal + u' ';
                    // The department terms are still in `cond`, so the department table must be
                    // joined although `empDone` is set below.
                    empOr = true;
                } else {
                    cond = emp + QStringLiteral("EMP_NO = ") + literal + u' ';
                }
            } else if (bothDates) {
                // Without an employee alias the employee can only be expressed through the
                // department, here by an exact path and not by a prefix. The session user's path
                // is already loaded and needs no query.
                QString path = target == c.sessionEmpNo ? own.RCode : pathAsOf(c.db, target, asOf);
                // The target's employment dates: entry, work start, retirement.
                QStringList dates = GetQueryValues(c.db, EmpSQL(target, EmpColsPersonnel | EmpColsEmployment),
                    QStringLiteral("EMP_ENT_DATE,EMP_WORK_BGN_DATE,EMP_RET_DATE"), QStringLiteral(","))
                                        .split(u',');
                // An employee without a row gives an empty text, which splits into one element, so
                // the list is padded before it is indexed.
                while (dates.size() < 3)
                    dates << QString();
                const QString retired = dates.at(2).isEmpty() ? QStringLiteral("2100-01-01") : dates.at(2);
                const QString start = useWorkStart ? dates.at(1) : dates.at(0);
                // The dates are ISO text, so comparing them as text follows the calendar. With a
                // retirement on 2021-06-30, a period from 2021-07-01 lies wholly outside the
                // employment and the path is replaced by one that matches nothing. An empty start
                // date excludes nobody.
                if (from > retired || to < start)
                    path = QStringLiteral("XXXX");
                cond = u' ' + dept + pathColumn + QStringLiteral(" = '") + checkedPath(path) + QStringLiteral("' ");
            }
            empDone = true;
        } else {
            // No right applies, so the condition is false for every row.
            cond = QStringLiteral(" 1 = 2 ");
        }
    }
    // The parentheses keep the "or" terms together when the condition is joined to others with
    // "and".
    if (!cond.isEmpty())
        cond = QStringLiteral(" (") + cond + QStringLiteral(") \n");

    if (!deptAlias.trimmed().isEmpty() && emp.isEmpty()) {
        if (everything)
            return QStringLiteral(" 1 = 1 \n");
        // A user without a department sees nothing, even with a grant. This also covers an
        // employee whose row was not found, since the own post then keeps its defaults.
        if (own.DeptCode.isEmpty())
            return QStringLiteral(" 1 = 2 \n");
        return granted && cond.isEmpty() ? QStringLiteral(" 1 = 1 \n") : cond;
    }

    if (everything)
        return QStringLiteral(" where 1 = 1 \n");
    if (own.DeptCode.isEmpty())
        return QStringLiteral(" where 1 = 2 \n");
    const QString deptCodeColumn = affr ? QStringLiteral("AFF_CODE") : QStringLiteral("DEPT_CODE");
    // The department table is needed only when `cond` names its columns. A condition on the
    // employee number alone must not join it.
    const bool join = !cond.isEmpty() && ((granted && !empDone) || empOr);
    QString text;
    if (join) {
        // The departments valid at the as-of date under the department alias.
        const QString rows = affr ? QStringLiteral("(") + GetDeptTreeSql(asOf, QStringLiteral("N")) + u')'
                                  : DeptAsOfSQL(asOf, false, true, true);
        // The text starts with a comma because it continues the from list of the caller's select.
        // left() drops the dot of the prefix, so "TMPDEPT." becomes the alias TMPDEPT.
        text += QStringLiteral("       , \n") + rows + u' ' + dept.left(dept.size() - 1) + QStringLiteral(" \n");
    }
    text += QStringLiteral(" where 1 = 1 \n");
    // Keeps employees whose employment overlaps the period: started by its end and not retired
    // before its beginning. A missing retirement date counts as 2100-01-01.
    if (bothDates) {
        const QString start = useWorkStart ? QStringLiteral("EMP_WORK_BGN_DATE") : QStringLiteral("EMP_ENT_DATE");
        text += QStringLiteral("   and ") + emp + start + QStringLiteral(" <= ") + quote(to) + QStringLiteral(" \n");
        text += QStringLiteral("   and COALESCE(") + emp + QStringLiteral("EMP_RET_DATE, '2100-01-01') >= ")
            + quote(from) + QStringLiteral(" \n");
        // With a period, the department comes from the employee's order as of the end date.
        // Without one, the branch below uses the department stored in the employee's row.
        if (join)
            text += QStringLiteral("   and ") + dept + deptCodeColumn + QStringLiteral(" = \n")
                + AnnAsOfSQL(SqlExpr(emp + QStringLiteral("EMP_NO")), asOf, QStringLiteral("ANN_AFF_DEPT_CODE"))
                + u'\n';
    } else if (join) {
        text += QStringLiteral("   and ") + emp + QStringLiteral("EMP_AFF_DEPT_CODE = ") + dept + deptCodeColumn
            + QStringLiteral(" \n");
    }
    if (!cond.isEmpty())
        text += QStringLiteral("   and ") + cond + u'\n';
    return text;
}

} // namespace

QList<TQEmpInfo> LoadEmpInfo(insa::db::Connection &db, const QString &empNo, const QString &today)
{
    // The list never comes back empty: index 0 exists even for an unusable number or a missing
    // employee row, and then holds defaults that grant nothing by post.
    QList<TQEmpInfo> posts { TQEmpInfo() };
    if (!isEightDigits(empNo))
        return posts;

    // Reads the orders with codes 16 and 18 running on `today`, with both end days included and
    // the highest sequence number first. AnnAsOfSQL leaves these codes out by default, so they do
    // not decide the employee's own department.
    insa::db::Query q(db,
        QStringLiteral("select ANN_CODE, ANN_DUTY_CODE, ANN_AFF_DEPT_CODE, ANN_WORK_CODE\n"
                       "  from QA140HS\n"
                       " where EMP_NO = :pEMP_NO\n"
                       "   and ANN_DATE <= :pDATE\n"
                       "   and COALESCE(ANN_END_DATE, '2100-01-01') >= :pDATE\n"
                       "   and ANN_CODE in ('16', '18')\n"
                       " order by ANN_SEQ_NO desc"));
    q.bind(QStringLiteral("pEMP_NO"), empNo).bind(QStringLiteral("pDATE"), today).exec();
    while (q.next()) {
        TQEmpInfo post;
        post.DeptCode = q.str(QStringLiteral("ANN_AFF_DEPT_CODE"));
        post.DutyCode = q.str(QStringLiteral("ANN_DUTY_CODE"));
        post.IsManager = isManagerDuty(post.DutyCode);
        post.WorkCode = q.str(QStringLiteral("ANN_WORK_CODE"));
        post.IsWorkCode01 = post.WorkCode == u"01";
        posts.append(post);
    }
    // Starts at 1 because the own post gets its department and path from the employee row below.
    for (qsizetype i = 1; i < posts.size(); ++i)
        posts[i].RCode = deptPath(db, posts[i].DeptCode, today);

    insa::db::Query e(db, EmpSQL(empNo, EmpColsPersonnel | EmpColsEmployment));
    e.exec();
    if (!e.next())
        return posts;
    TQEmpInfo &own = posts[0];
    own.DeptCode = e.str(QStringLiteral("EMP_AFF_DEPT_CODE"));
    own.RCode = deptPath(db, own.DeptCode, today);
    own.DutyCode = e.str(QStringLiteral("EMP_DUTY_CODE"));
    own.IsManager = isManagerDuty(own.DutyCode);
    own.AffYN = e.str(QStringLiteral("EMP_AFF_YN")) == u"Y";
    own.WorkYN = e.str(QStringLiteral("EMP_WORK_YN")) == u"Y";
    if (own.WorkYN) {
        // Level 1 keeps the first 16 characters of the path. From 00000001000200030004 that is
        // 0000000100020003, and the short form is its last four, 0003.
        own.WorkSectRCode = DeptLevelCode(db, own.RCode, 1, true);
        own.WorkSectCode = DeptLevelCode(db, own.RCode, 1, false);
    }
    own.EntDate = e.str(QStringLiteral("EMP_ENT_DATE"));
    own.WorkBgnDate = e.str(QStringLiteral("EMP_WORK_BGN_DATE"));
    own.RetDate = e.str(QStringLiteral("EMP_RET_DATE"));
    own.WorkCode = e.str(QStringLiteral("EMP_WORK_CODE"));
    own.IsWorkCode01 = own.WorkCode == u"01";
    own.EvalYN = e.str(QStringLiteral("EMP_EVAL_YN")) == u"Y";
    return posts;
}

// The rights are tried in turn and the first that fits decides. `code` may be a department code, a
// department path or, for RightSelf, an employee number.
bool HasDeptRight(const QList<TQEmpInfo> &posts, const QString &sessionEmpNo, int flags, const QString &code,
    const QString &dutyCodes)
{
    const TQEmpInfo own = posts.value(0);
    if (flags & RightAll)
        return true;
    if ((flags & RightAffiliation) && own.AffYN)
        return true;
    if (flags & RightManager)
        for (const TQEmpInfo &post : posts)
            if (dutyListed(post, dutyCodes) && (code.isEmpty() || code == post.DeptCode || code.startsWith(post.RCode)))
                return true;
    if ((flags & RightSection) && own.WorkYN
        && (code.isEmpty() || code == own.WorkSectCode || code.startsWith(own.WorkSectRCode)))
        return true;
    // Covers the concurrent posts as well as the own one. Unlike the two rights above, it has no
    // special case for an empty `code`.
    if (flags & RightOwnDept)
        for (const TQEmpInfo &post : posts)
            if (code == post.DeptCode || code.startsWith(post.RCode))
                return true;
    if ((flags & RightSelf) && code == sessionEmpNo)
        return true;
    return (flags & (RightWorkCode01 | RightEval)) != 0;
}

QString DeptRightsFilter(const DeptRightsContext &context, int flags, int filterMode, const QString &dutyCodes,
    bool useWorkStart, const QString &deptAlias, const QString &empAlias, const QString &empNo, const QString &fromDate,
    const QString &toDate)
{
    return rightsFilter(
        context, flags, filterMode, dutyCodes, useWorkStart, deptAlias, empAlias, empNo, fromDate, toDate, false);
}

// Differs from DeptRightsFilter in the path and department columns, in taking the departments from
// GetDeptTreeSql, and in that RightEval has no effect.
QString DeptRightsFilterAffr(const DeptRightsContext &context, int flags, int filterMode, const QString &dutyCodes,
    bool useWorkStart, const QString &deptAlias, const QString &empAlias, const QString &empNo, const QString &fromDate,
    const QString &toDate)
{
    return rightsFilter(
        context, flags, filterMode, dutyCodes, useWorkStart, deptAlias, empAlias, empNo, fromDate, toDate, true);
}

// Moves to the first row whose count is above zero. A closed data set, a missing field or no such
// row leaves the position alone. `depts` must not be null.
void LocateFirstStaffedDept(insa::data::DataSet *depts, const QString &countField)
{
    const insa::data::Field *count = depts->isActive() ? depts->findField(countField) : nullptr;
    if (!count)
        return;
    for (int row = 0; row < depts->recordCount(); ++row)
        if (depts->textAt(row, count->index()).toLongLong() > 0) {
            // Rows count from 0 and record numbers from 1. The test avoids setting the position
            // when the cursor already stands there.
            if (depts->recNo() != row + 1)
                depts->setRecNo(row + 1);
            return;
        }
}
