/*
 * Builds the SELECT texts for code names, departments, personnel orders and reference tables, and
 * runs such texts to fetch single values. Each builder collects its columns in a ColumnList, adds
 * the remaining clauses line by line and ends in finish(), which can parenthesise the text so that
 * it nests in another statement. AnnAsOfSQL and RefTableSQL embed CodeNameSQL this way, AnnAsOfSQL
 * also DeptPathSQL. GetQueryValues takes the outer parentheses off again before running a text,
 * and DeptLevelCode relies on that.
 */
#include "framework/lib/CodeSql.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QDateTime>
#include <stdexcept>

using namespace insa::sqltext;

namespace {

// The selection rule of field lists.
bool selected(const FieldList &fields, const QString &column, bool subSelect, bool nameColumn = false)
{
    // Named columns are always taken. Without a list a full statement gets every column, but a
    // subselect gets only the name column, since a subselect used as a value may return just one.
    return fields.has(column) || (fields.isEmpty() && (!subSelect || nameColumn));
}

QString checkedHead(const QString &head)
{
    if (!isCode(head))
        throw std::invalid_argument("not a common-code group: " + head.toStdString());
    return head;
}

// "'01', '02'" from "01,02"; every element must be a code.
QString codeInList(const QString &codes)
{
    // Blanks around the commas are allowed: "01, 02" gives '01', '02'. One element that is not a
    // code rejects the whole list.
    QStringList out;
    for (const QString &c : codes.split(u',')) {
        const QString code = c.trimmed();
        if (!isCode(code))
            throw std::invalid_argument("not an order code: " + code.toStdString());
        out << quote(code);
    }
    return out.join(QStringLiteral(", "));
}

QString line(const QString &text)
{
    return text + kBreak;
}

// The extra text is added unchanged behind the where conditions, so it has to begin with its own
// "and" or "or".
QString extraLines(const SqlExpr &extra)
{
    return extra.isEmpty() ? QString() : line(extra.text());
}

// The select statement: columns, then the rest (each piece a line).
QString selectText(const ColumnList &columns, const QString &rest)
{
    return QStringLiteral("select\n") + columns.text() + kBreak + rest;
}

// Every piece ends with a break, so the trailing ones are taken off before a closing parenthesis
// can follow.
QString finish(QString text, bool subSelect)
{
    while (text.endsWith(kBreak))
        text.chop(1);
    return parenthesised(text, subSelect);
}

} // namespace

QString CodeNameSQL(
    const QString &head, const SqlArg &detail, const SqlExpr &extra, const QString &fields, bool subSelect)
{
    const FieldList f(fields);
    ColumnList cols;
    if (selected(f, QStringLiteral("ITEM15"), subSelect))
        cols.add(QStringLiteral("ITEM15"), QStringLiteral("ITEM15"));
    if (selected(f, QStringLiteral("DETAIL"), subSelect))
        cols.add(QStringLiteral("DETAIL"), QStringLiteral("DETAIL"));
    if (selected(f, QStringLiteral("DETAIL_NAME"), subSelect, true))
        cols.add(QStringLiteral("DETAIL_NAME"), QStringLiteral("DETAIL_NAME"));
    QString rest = line(QStringLiteral("  from ZX010MS"));
    rest += line(QStringLiteral(" where HEAD = ") + quote(checkedHead(head)));
    // This leaves out rows whose DETAIL is blank or null.
    rest += line(QStringLiteral("   and DETAIL > ' '"));
    // Without a code the statement lists the whole group.
    if (!detail.isEmpty())
        rest += line(QStringLiteral("   and DETAIL = ") + codeSql(detail));
    rest += extraLines(extra);
    return finish(selectText(cols, rest), subSelect);
}

QString DeptPathSQL(const SqlArg &dept, const SqlArg &date, const QString &fields, bool allDepts, const SqlExpr &extra,
    bool longRoot, bool subSelect)
{
    Q_UNUSED(longRoot);
    const FieldList f(fields);
    ColumnList cols;
    const struct
    {
        const char *name;
        const char *expr;
    } columns[] = {
        { "R_CODE", "XYZ2.R_CODE" },
        { "R_NAME", "REPLACE(XYZ2.R_NAME2, '―', '－')" },
        { "R_SECT_CODE", "SUBSTR(XYZ2.R_CODE, 1, 16)" },
        { "R_TEAM_CODE", "SUBSTR(XYZ2.R_CODE, 1, 20)" },
        { "L_NAME", "' ' || XYZ2.L_NAME" },
        { "SORT_ORD", "XYZ3.SORT_ORD" },
        { "DEPT_CODE", "XYZ2.DEPT_CODE" },
        { "DEPT_NAME", "XYZ2.DEPT_NAME" },
    };
    // The expressions are read as UTF-8 because one of them contains dashes outside Latin-1; the
    // column names are plain ASCII.
    for (const auto &c : columns) {
        const QString name = QString::fromLatin1(c.name);
        if (selected(f, name, subSelect, name == u"DEPT_NAME"))
            cols.add(QString::fromUtf8(c.expr), name);
    }
    const QString d = dateSqlOrToday(date);
    // The department and the chart line are joined only where a column or the extra condition
    // reads them: name, type and affiliation are copied into the dated rows.
    QString rest = line(QStringLiteral("  from QA160MS_DATE XYZ2"));
    if (!extra.isEmpty())
        rest += line(QStringLiteral("  join QA160MS XYZ1 on XYZ1.AFF_DEPT_CODE = XYZ2.DEPT_CODE"));
    // The left join keeps a department that has no chart line, with a null SORT_ORD. An extra
    // condition may refer to XYZ1, XYZ2 and XYZ3, so it brings in both joins.
    if (!extra.isEmpty() || selected(f, QStringLiteral("SORT_ORD"), subSelect))
        rest += line(QStringLiteral(
            "  left join QA170DT XYZ3 on XYZ3.BGN_DATE = XYZ2.BGN_DATE and XYZ3.AFF_DEPT_CODE = XYZ2.DEPT_CODE"));
    // Both ends are inclusive: a version from 2024-01-01 to 2024-06-30 is found on either of these
    // days.
    rest += line(QStringLiteral(" where XYZ2.BGN_DATE <= ") + d);
    rest += line(QStringLiteral("   and XYZ2.END_DATE >= ") + d);
    if (!dept.isEmpty())
        rest += line(QStringLiteral("   and XYZ2.DEPT_CODE = ") + codeSql(dept));
    if (!allDepts)
        rest += line(QStringLiteral("   and XYZ2.DEPT_AFF_YN = 'Y'"));
    rest += extraLines(extra);
    // Only a list of departments needs an order. It comes after the extra condition, which
    // therefore cannot carry an order of its own here.
    if (dept.isEmpty())
        rest += line(QStringLiteral(" order by XYZ2.SORT_ORD"));
    return finish(selectText(cols, rest), subSelect);
}

QString DeptAsOfSQL(const SqlArg &date, bool allDepts, bool shortName, bool paren)
{
    ColumnList cols;
    for (const char *c : { "DEPT_CODE", "DEPT_NAME", "DEPT_TYPE", "DEPT_AFF_YN", "L_NAME", "R_CODE" })
        cols.add(QString::fromLatin1(c), QString::fromLatin1(c));
    // The short path is delivered under the name R_NAME as well, so readers use the same column
    // name for either form.
    cols.add(shortName ? QStringLiteral("R_NAME2") : QStringLiteral("R_NAME"), QStringLiteral("R_NAME"));
    cols.add(QStringLiteral("SUBSTR(R_CODE, 1, 16)"), QStringLiteral("R_SECT_CODE"));
    cols.add(QStringLiteral("SUBSTR(R_CODE, 1, 20)"), QStringLiteral("R_TEAM_CODE"));
    for (const char *c : { "BGN_DATE", "END_DATE", "SORT_ORD", "R_NAME2" })
        cols.add(QString::fromLatin1(c), QString::fromLatin1(c));
    QString rest = line(QStringLiteral("  from QA160MS_DATE"));
    rest += line(QStringLiteral(" where 1 = 1"));
    // The plain text "X" drops the date condition and returns every version of each department. An
    // SQL expression is always taken as a date, whatever its text.
    if (date.isExpr() || date.text().trimmed() != u"X") {
        const QString d = dateSql(date);
        rest += line(QStringLiteral("   and BGN_DATE <= ") + d);
        rest += line(QStringLiteral("   and END_DATE >= ") + d);
    }
    if (!allDepts)
        rest += line(QStringLiteral("   and DEPT_AFF_YN = 'Y'"));
    return finish(selectText(cols, rest), paren);
}

QString AnnAsOfSQL(const SqlArg &emp, const SqlArg &date, const QString &fields, const QString &codes,
    const SqlExpr &extra, bool excludeConcurrent, bool subSelect)
{
    const FieldList f(fields);
    ColumnList cols;
    // Unlike selected(), this rule ignores subSelect: without a field list all columns are taken,
    // so a caller that uses the result as a single value must name one field.
    auto add = [&](const QString &name, const QString &expr) {
        if (f.isEmpty() || f.has(name))
            cols.add(expr, name);
    };
    auto plain
        = [&](const char *name) { add(QString::fromLatin1(name), QStringLiteral("ANH.") + QString::fromLatin1(name)); };
    // The name is looked up for each order by a nested select on that order's own code.
    // ANN_POS_NAME, for instance, reads the code of group Q005 whose DETAIL equals
    // ANH.ANN_POS_CODE.
    auto codeName = [&](const char *name, const char *head, const char *column) {
        add(QString::fromLatin1(name),
            CodeNameSQL(QString::fromLatin1(head), SqlExpr(QStringLiteral("ANH.") + QString::fromLatin1(column))));
    };
    plain("ANN_SEQ_NO");
    plain("ANN_DATE");
    plain("ANN_CODE");
    codeName("ANN_NAME", "Q041", "ANN_CODE");
    plain("ANN_END_DATE");
    plain("ANN_KIND_CODE");
    codeName("ANN_KIND_NAME", "Q001", "ANN_KIND_CODE");
    plain("ANN_STAY_CODE");
    codeName("ANN_STAY_NAME", "Q002", "ANN_STAY_CODE");
    plain("ANN_POS_CODE");
    codeName("ANN_POS_NAME", "Q005", "ANN_POS_CODE");
    plain("ANN_CLS_CODE");
    codeName("ANN_CLS_NAME", "Q006", "ANN_CLS_CODE");
    plain("ANN_SAL_CLS_CODE");
    codeName("ANN_SAL_CLS_NAME", "Q007", "ANN_SAL_CLS_CODE");
    plain("ANN_DUTY_CODE");
    codeName("ANN_DUTY_NAME", "Q008", "ANN_DUTY_CODE");
    plain("ANN_WORK_CODE");
    codeName("ANN_WORK_NAME", "Q009", "ANN_WORK_CODE");
    plain("ANN_AFF_DEPT_CODE");
    // The department name is read as of the order's own date, not the date asked for, so an old
    // order shows the name valid at that time. The affiliation name is found only among
    // departments with DEPT_AFF_YN = 'Y'; the ANN_ACC_DEPT_CODE name below is looked up among all.
    add(QStringLiteral("ANN_AFF_DEPT_NAME"),
        DeptPathSQL(SqlExpr("ANH.ANN_AFF_DEPT_CODE"), SqlExpr("ANH.ANN_DATE"), {}, false));
    plain("ANN_ACC_DEPT_CODE");
    add(QStringLiteral("ANN_ACC_DEPT_NAME"),
        DeptPathSQL(SqlExpr("ANH.ANN_ACC_DEPT_CODE"), SqlExpr("ANH.ANN_DATE"), {}, true));

    // The employee's latest qualifying order: the first in descending ANN_SEQ_NO (the key's order).
    QString rest = line(QStringLiteral("  from QA140HS ANH"));
    // An empty employee number becomes NULL, and a comparison with NULL is never true. The
    // statement then finds no row instead of the latest order of just anyone.
    rest += line(QStringLiteral(" where ANH.EMP_NO = ") + (emp.isEmpty() ? QStringLiteral("NULL") : empNoSql(emp)));
    rest += line(QStringLiteral("   and ANH.ANN_DATE <= ") + dateSqlOrToday(date));
    if (!codes.trimmed().isEmpty())
        rest += line(QStringLiteral("   and ANH.ANN_CODE in (") + codeInList(codes) + u')');
    if (excludeConcurrent)
        rest += line(QStringLiteral("   and ANH.ANN_CODE not in ('16', '17', '18', '19')"));
    // The extra condition filters before the sort and the limit, so the result is the latest order
    // that meets it, not the latest order tested against it.
    rest += extraLines(extra);
    rest += line(QStringLiteral(" order by ANH.ANN_SEQ_NO desc"));
    rest += line(QStringLiteral(" limit 1"));
    return finish(selectText(cols, rest), subSelect);
}

// The meaning of the keys depends on the kind. Kinds 0 and 3 to 6 take an optional code in key1;
// kind 1 takes a date, then the SCLS_EMP_CLS_CODE and SCLS_SAL_CLS_CODE values; kind 2 takes an
// employee number, then a date. An unknown kind throws.
QString RefTableSQL(int kind, const SqlArg &key1, const SqlArg &key2, const SqlArg &key3, const SqlExpr &extra,
    const QString &fields, bool subSelect)
{
    const FieldList f(fields);
    ColumnList cols;
    auto add = [&](const QString &name, const QString &expr, bool nameColumn = false) {
        if (selected(f, name, subSelect, nameColumn))
            cols.add(expr, name);
    };
    // nameColumn marks the one column that a subselect without a field list returns, such as
    // CLUB_NAME of kind 6 or SCLS_BASIC_AMT of kind 1.
    auto plain = [&](const char *name, bool nameColumn = false) {
        add(QString::fromLatin1(name), QString::fromLatin1(name), nameColumn);
    };
    // Kinds 0 and 3 to 6: a code table, optionally one code.
    auto codeTable = [&](const char *table, const char *codeColumn) {
        QString rest = line(QStringLiteral("  from ") + QString::fromLatin1(table));
        // The constant condition lets the code condition and the extra text both start with "and",
        // whether or not a code is given.
        rest += line(QStringLiteral(" where 1 = 1"));
        if (!key1.isEmpty())
            rest += line(
                QStringLiteral("   and ") + QString::fromLatin1(codeColumn) + QStringLiteral(" = ") + codeSql(key1));
        return rest;
    };
    QString rest;
    switch (kind) {
    case 0:
        plain("ACCT_CODE");
        // Without COALESCE a null in either part would make the joined name null. A missing
        // ACCT_SNAME leaves the name followed by the dash.
        add(QStringLiteral("ACCT_NAME"), QStringLiteral("COALESCE(ACCT_NAME, '') || '－' || COALESCE(ACCT_SNAME, '')"),
            true);
        rest = codeTable("VA020MS", "ACCT_CODE");
        break;
    case 1:
        plain("SCLS_BGN_DATE");
        plain("SCLS_EMP_CLS_CODE");
        add(QStringLiteral("SCLS_EMP_CLS_NAME"),
            CodeNameSQL(QStringLiteral("Q006"), SqlExpr("SCLS.SCLS_EMP_CLS_CODE")));
        plain("SCLS_SAL_CLS_CODE");
        add(QStringLiteral("SCLS_SAL_CLS_NAME"),
            CodeNameSQL(QStringLiteral("Q007"), SqlExpr("SCLS.SCLS_SAL_CLS_CODE")));
        plain("SCLS_BASIC_AMT", true);
        rest = line(QStringLiteral("  from QD010MS SCLS"));
        // The inner select picks the latest start date on or before key1: of 2023-01-01 and
        // 2024-01-01, the day 2023-06-15 gives the first. The codes are compared only afterwards,
        // so a pair missing from that version gives no row; older versions are not tried.
        rest += line(QStringLiteral(" where SCLS_BGN_DATE ="));
        rest += line(QStringLiteral("       (select max(SCLS_BGN_DATE)"));
        rest += line(QStringLiteral("          from QD010MS"));
        rest += line(QStringLiteral("         where SCLS_BGN_DATE <= ") + dateSqlOrToday(key1) + u')');
        rest += line(QStringLiteral("   and SCLS_EMP_CLS_CODE = ") + codeSql(key2));
        rest += line(QStringLiteral("   and SCLS_SAL_CLS_CODE = ") + codeSql(key3));
        break;
    case 2: {
        plain("EMP_NO");
        plain("PSCL_BGN_DATE");
        plain("PSCL_SAL_CLS_CODE");
        add(QStringLiteral("PSCL_SAL_CLS_NAME"), CodeNameSQL(QStringLiteral("Q007"), SqlExpr("PSCL.PSCL_SAL_CLS_CODE")),
            true);
        const QString e = empNoSql(key1);
        rest = line(QStringLiteral("  from QD050MS PSCL"));
        rest += line(QStringLiteral(" where EMP_NO = ") + e);
        // The latest start date is sought among the employee's own rows, hence the repeated EMP_NO
        // condition. The lower date bound further down stands outside this inner select: when the
        // row found is dated 2007-09-30 or earlier, the result is empty.
        rest += line(QStringLiteral("   and PSCL_BGN_DATE ="));
        rest += line(QStringLiteral("       (select max(PSCL_BGN_DATE)"));
        rest += line(QStringLiteral("          from QD050MS"));
        rest += line(QStringLiteral("         where EMP_NO = ") + e);
        rest += line(QStringLiteral("           and PSCL_BGN_DATE <= ") + dateSqlOrToday(key2) + u')');
        // Steps dated before the pay reform of October 2007 are not read.
        rest += line(QStringLiteral("   and PSCL_BGN_DATE > '2007-09-30'"));
        break;
    }
    case 3:
        plain("ALLW_CODE");
        plain("ALLW_NAME", true);
        rest = codeTable("QD020MS", "ALLW_CODE");
        break;
    case 4:
        plain("DEDU_CODE");
        plain("DEDU_NAME", true);
        rest = codeTable("QD030MS", "DEDU_CODE");
        break;
    case 5:
        plain("FIXT_CODE");
        plain("FIXT_NAME", true);
        rest = codeTable("QI030MS", "FIXT_CODE");
        break;
    case 6:
        plain("CLUB_CODE");
        plain("CLUB_NAME", true);
        plain("CLUB_AMT");
        rest = codeTable("QI110MS", "CLUB_CODE");
        break;
    default:
        throw std::invalid_argument("RefTableSQL: unknown kind " + std::to_string(kind));
    }
    // A field list whose names all belong to other kinds would leave a select without columns, so
    // it is refused before the text is put together.
    if (cols.isEmpty())
        throw std::invalid_argument("RefTableSQL: the field list selects no column");
    rest += extraLines(extra);
    return finish(selectText(cols, rest), subSelect);
}

QString GetQueryValues(
    insa::db::Connection &db, const QString &sql, const QString &fields, const QString &separator, bool moreRows)
{
    QString text = sql.trimmed();
    // Builder texts may come parenthesised for nesting. The first parenthesis and everything from
    // the last one on are removed, so "(select A from T)" runs as "select A from T".
    if (text.startsWith(u'(')) {
        text.remove(0, 1);
        const qsizetype close = text.lastIndexOf(u')');
        if (close >= 0)
            text.truncate(close);
    }
    insa::db::Query q(db, text);
    q.exec();
    // No row gives a null string, even with moreRows, so no 'N' is added in that case.
    if (!q.next())
        return QString();
    QString out;
    // Without field names the last column is returned; a select of DETAIL and DETAIL_NAME gives
    // the name.
    if (fields.trimmed().isEmpty()) {
        out = q.str(q.fieldCount() - 1);
    } else {
        const QStringList names = fields.split(u',');
        for (qsizetype i = 0; i < names.size(); ++i)
            out += (i ? separator : QString()) + q.str(names.at(i).trimmed());
    }
    // This steps to the second row, so it must come after the values of the first have been read.
    // The flag is always set off by a separator, a comma when none is given: value "x" with
    // further rows gives "x,Y".
    if (moreRows)
        out += (separator.isEmpty() ? QStringLiteral(",") : separator) + (q.next() ? u'Y' : u'N');
    return out;
}

QString GetToday(insa::db::Connection &db, bool withTime)
{
    // The day comes from the database server, so workstations with different clocks get the same
    // date.
    const QDateTime now = db.serverNow();
    return now.toString(withTime ? QStringLiteral("yyyy-MM-dd HH:mm:ss") : QStringLiteral("yyyy-MM-dd"));
}

QString DeptLevelCode(insa::db::Connection &db, const QString &codeOrPath, int level, bool full, const SqlArg &date)
{
    // The lengths are those of a path of four-character codes cut after the third, fourth or fifth
    // code, for levels 0, 1 and 2.
    static const int lengths[] = { 12, 16, 20 };
    if (level < 0 || level > 2)
        throw std::invalid_argument("DeptLevelCode: level must be 0, 1 or 2");
    QString path = codeOrPath;
    // Four characters are taken as a department code, whose path is looked up for the date; any
    // other length is taken as a path already. A code that is not found leaves the path empty, and
    // so the result.
    if (codeOrPath.size() == 4)
        path = GetQueryValues(db, DeptPathSQL(codeOrPath, date, QStringLiteral("R_CODE")));
    // A path shorter than the level stays as it is, so a 12-character path at level 2 yields its
    // own last code.
    if (path.size() > lengths[level])
        path.truncate(lengths[level]);
    // For "AAAABBBBCCCCDDDDEEEE" at level 1 the cut leaves "AAAABBBBCCCCDDDD", of which "DDDD" is
    // returned unless the full path is wanted.
    if (!full)
        path = path.right(4);
    // The code "0000" is reported as no department.
    return path == u"0000" ? QString() : path;
}
