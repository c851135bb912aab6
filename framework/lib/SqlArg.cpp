/*
 * Turns the arguments of the SQL builders into SQL text. The codeSql, empNoSql and dateSql family
 * branches on SqlArg::isExpr: expression text goes in unchanged, a value passes a format check and
 * then quote. Names used as aliases or columns follow a separate path through identifier, which
 * throws because no literal could stand in for them.
 */
#include "framework/lib/SqlArg.h"

#include "database/procs/common/Calendar.h"

#include <QRegularExpression>
#include <stdexcept>

namespace insa::sqltext {

QString normalizedDate(const QString &text)
{
    return insa::procs::normalizedDay(text);
}

bool isValidDate(const QString &text)
{
    return !normalizedDate(text).isEmpty();
}

QString workstationToday()
{
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

QString quote(const QString &checked)
{
    // The patterns of isEmpNo and isCode admit no quote, so one found here means a caller skipped
    // its check. It throws instead of escaping.
    if (checked.contains(u'\''))
        throw std::invalid_argument("a quote in a checked SQL literal");
    return u'\'' + checked + u'\'';
}

QString dateLiteral(const QString &value)
{
    // Blank and wrong input differ: "" gives the workstation's date, while "abc" gives NULL.
    if (value.trimmed().isEmpty())
        return quote(workstationToday());
    const QString d = normalizedDate(value);
    return d.isEmpty() ? QStringLiteral("NULL") : quote(d);
}

bool isEmpNo(const QString &value)
{
    static const QRegularExpression re(QStringLiteral("^[0-9A-Za-z]{1,8}$"));
    return re.match(value).hasMatch();
}

QString empNoLiteral(const QString &value)
{
    return isEmpNo(value) ? quote(value) : QStringLiteral("NULL");
}

bool isCode(const QString &value)
{
    static const QRegularExpression re(QStringLiteral("^[0-9A-Za-z_\\-]{1,20}$"));
    return re.match(value).hasMatch();
}

QString codeLiteral(const QString &value)
{
    return isCode(value) ? quote(value) : QStringLiteral("NULL");
}

QString codeSql(const SqlArg &arg)
{
    return arg.isExpr() ? arg.text() : codeLiteral(arg.text());
}

QString empNoSql(const SqlArg &arg)
{
    return arg.isExpr() ? arg.text() : empNoLiteral(arg.text());
}

QString dateSql(const SqlArg &arg)
{
    return arg.isExpr() ? arg.text() : dateLiteral(arg.text());
}

QString dateSqlOrToday(const SqlArg &arg)
{
    // Only an expression falls back to the server's date, as in COALESCE(A.END_DATE, SYS_DATE()).
    // A blank value takes the workstation's date through dateLiteral.
    return arg.isExpr() ? QStringLiteral("COALESCE(%1, SYS_DATE())").arg(arg.text()) : dateLiteral(arg.text());
}

QString identifier(const QString &name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!re.match(name).hasMatch())
        throw std::invalid_argument("not an SQL identifier: " + name.toStdString());
    return name;
}

QString aliasPrefix(const QString &alias)
{
    QString a = alias.trimmed();
    if (a.isEmpty())
        return QString();
    // One dot is dropped, so "A" and "A." both give "A."; "A.." still holds a dot and makes
    // identifier throw.
    if (a.endsWith(u'.'))
        a.chop(1);
    return identifier(a) + u'.';
}

FieldList::FieldList(const QString &fields)
{
    for (const QString &f : fields.split(u',', Qt::SkipEmptyParts)) {
        // Names are stored in upper case and has() compares exactly, so its argument must be upper
        // case too. The list " emp_no, ,Dept" gives EMP_NO and DEPT.
        const QString name = f.trimmed().toUpper();
        if (!name.isEmpty())
            m_names << name;
    }
}

void ColumnList::add(const QString &expr, const QString &name)
{
    // A column named like its expression is written once: EMP_NO stays EMP_NO, while A.EMP_NO
    // becomes "A.EMP_NO EMP_NO". Both texts go in unchecked.
    m_items << (expr == name ? expr : expr + u' ' + name);
}

QString ColumnList::text() const
{
    return QStringLiteral("       ") + m_items.join(QStringLiteral(",\n       "));
}

QString parenthesised(const QString &text, bool wrap)
{
    return wrap ? QStringLiteral("(\n") + text + QStringLiteral("\n)") : text;
}

} // namespace insa::sqltext
