#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// Arguments of the SQL builders (CodeSql.h, CodeListSql.h, EmpSql.h).
//
// A builder argument is either a value or an expression, and the type says which:
// - a value (QString: a date, a code, an employee number, possibly typed by a user) is checked
//   against its format and written as a literal; a value that fails the check never reaches the
//   SQL text: it is written as NULL, so the condition it takes part in matches no row;
// - an expression (SqlExpr: a column of the caller's query such as "A.EMP_POS_CODE", a
//   parameter such as ":pBASE_DATE", an extra condition) is SQL written by the program and is
//   inserted unchanged.

// SQL written by the program itself. Never build one from a user's value.
class SqlExpr
{
public:
    SqlExpr() = default;
    explicit SqlExpr(const QString &text)
        : m_text(text)
    {
    }
    explicit SqlExpr(const char *text)
        : m_text(QString::fromUtf8(text))
    {
    }

    const QString &text() const { return m_text; }
    bool isEmpty() const { return m_text.trimmed().isEmpty(); }

private:
    QString m_text;
};

// A value or an expression.
class SqlArg
{
public:
    SqlArg() = default;
    SqlArg(const QString &value)
        : m_text(value)
    {
    }
    SqlArg(const char *value)
        : m_text(QString::fromUtf8(value))
    {
    }
    SqlArg(const SqlExpr &expr)
        : m_text(expr.text())
        , m_expr(true)
    {
    }

    bool isExpr() const { return m_expr; }
    // The value, or the expression's text.
    const QString &text() const { return m_text; }
    bool isEmpty() const { return m_text.trimmed().isEmpty(); }

private:
    QString m_text;
    bool m_expr = false;
};

namespace insa::sqltext {

// The line separator of builder text.
inline constexpr char16_t kBreak = u'\n';

// A date written as YYYYMMDD with or without "-", "/", "_" or blanks, as 'YYYY-MM-DD'; empty when
// the text is not such a date.
QString normalizedDate(const QString &text);
bool isValidDate(const QString &text);
// The workstation's date as 'YYYY-MM-DD'.
QString workstationToday();

// 'text' for a text that holds no quote (callers check the format first).
QString quote(const QString &checked);

// Literals of checked values; NULL for a value that fails its check.
// A date: a valid date, or the workstation's date when the value is empty.
QString dateLiteral(const QString &value);
// Employee numbers: 1 to 8 letters or digits.
bool isEmpNo(const QString &value);
QString empNoLiteral(const QString &value);
// Codes (common codes, department codes, pay codes): 1 to 20 letters, digits, "_" or "-".
bool isCode(const QString &value);
QString codeLiteral(const QString &value);

// A code or employee-number argument as SQL: the expression's text, or the value's literal.
QString codeSql(const SqlArg &arg);
QString empNoSql(const SqlArg &arg);
// A date argument as SQL: the expression's text, or the value's date literal.
QString dateSql(const SqlArg &arg);
// The same, but an expression that yields NULL (an empty retirement date) stands for the
// server's date.
QString dateSqlOrToday(const SqlArg &arg);

// A table alias ("A", "A.", "") with its "." (empty stays empty); throws std::invalid_argument for
// anything that is not an identifier.
QString aliasPrefix(const QString &alias);
// An identifier (column alias, table alias); throws std::invalid_argument otherwise.
QString identifier(const QString &name);

// Column selection by a field list: the names of the list, upper case, trimmed.
class FieldList
{
public:
    explicit FieldList(const QString &fields);
    bool isEmpty() const { return m_names.isEmpty(); }
    bool has(const QString &column) const { return m_names.contains(column); }

private:
    QStringList m_names;
};

// Builds a select list: each column "expr NAME", joined by "," and a line break.
class ColumnList
{
public:
    void add(const QString &expr, const QString &name);
    bool isEmpty() const { return m_items.isEmpty(); }
    QString text() const;

private:
    QStringList m_items;
};

// "(" + break + text + break + ")" when wrapped.
QString parenthesised(const QString &text, bool wrap);

} // namespace insa::sqltext
