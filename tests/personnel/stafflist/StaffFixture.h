/*
 * Prepares the departments, a dated organisation chart and small insert and read helpers for the
 * staff list tests. Set-up stores the departments first and then the chart versions; tests add
 * employees and codes on top and read statements back as maps from field name to text. Everything
 * goes through the connection of the base fixture, so a derived set-up must call this one before
 * it inserts anything. Comparing text keeps the expectations independent of column types.
 */
#pragma once

#include "platform/db/Query.h"
#include "tests/support/TestDatabase.h"

#include <QDate>
#include <QMap>
#include <QStringList>
#include <initializer_list>
#include <utility>

namespace insa::test {

using Row = QMap<QString, QString>;
using Values = std::initializer_list<std::pair<const char *, QString>>;

// A resident number with a valid check digit: birth date yymmdd, the sex and century digit, and
// five serial digits.
inline QString residentNo(const QString &birth, char sexDigit, const QString &serial = QStringLiteral("23456"))
{
    // Six digits of birth date, one sex digit and five serial digits must make exactly twelve,
    // because the loop below reads twelve positions without checking the length.
    const QString first12 = birth + QLatin1Char(sexDigit) + serial;
    const int weights[] = { 2, 3, 4, 5, 6, 7, 8, 9, 2, 3, 4, 5 };
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += first12.at(i).digitValue() * weights[i];
    // For 850314, 1 and 23456 the weighted sum is 174, its remainder by 11 is 9, and 11 - 9 = 2 is
    // the last digit. The outer remainder by 10 keeps it to one digit: remainders 0 and 1 would
    // otherwise give 11 and 10, and become 1 and 0.
    return first12 + QString::number((11 - sum % 11) % 10);
}

// The chart the staff lists read. Version in force from 2020-01-01: 0000 회사 with 1000 영업팀
// (and 1100 영업1파트 below it), 2000 관리팀 and the finance department 9000 재무팀, which is
// not a personnel department. Version 2010-01-01 .. 2019-12-31: 0000 회사 with 1000 구영업팀.
// 5000 폐지팀 is a department in no version.
class StaffFixture : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const char *d :
            { "0000:회사:Y", "1000:영업팀:Y", "1100:영업1파트:Y", "2000:관리팀:Y", "5000:폐지팀:Y", "9000:재무팀:N" }) {
            const QStringList p = QString::fromUtf8(d).split(u':');
            exec(QStringLiteral(
                "INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME, DEPT_AFF_YN) VALUES ('%1', '%2', '%3')")
                     .arg(p[0], p[1], p[2]));
        }
        // The fields are first day, last day, code, name, personnel flag, level, sort order and
        // path. A path joins the four-digit codes from the root down: 000010001100 is 0000, 1000,
        // 1100. The two versions meet without a gap or an overlap, so a day has at most one row
        // for a department.
        const char *chart[] = {
            "2020-01-01:2100-01-01:0000:회사:Y:0:1:0000",
            "2020-01-01:2100-01-01:1000:영업팀:Y:1:2:00001000",
            "2020-01-01:2100-01-01:1100:영업1파트:Y:2:3:000010001100",
            "2020-01-01:2100-01-01:2000:관리팀:Y:1:4:00002000",
            "2020-01-01:2100-01-01:9000:재무팀:N:1:5:00009000",
            "2010-01-01:2019-12-31:0000:회사:Y:0:1:0000",
            "2010-01-01:2019-12-31:1000:구영업팀:Y:1:2:00001000",
        };
        for (const char *row : chart) {
            const QStringList p = QString::fromUtf8(row).split(u':');
            const int level = p[5].toInt();
            // The level sets the indent of the display name: level 2 puts two blanks before 영업1파트.
            // It also separates the root, which keeps its plain name and gets no second name, from
            // the others, whose full name is the root's name and their own without the levels
            // between.
            exec(QStringLiteral("INSERT INTO QA160MS_DATE (BGN_DATE, END_DATE, DEPT_CODE, DEPT_NAME, DEPT_AFF_YN, LVL,"
                                " SORT_ORD, L_NAME, R_CODE, R_NAME, R_NAME2) VALUES ('%1', '%2', '%3', '%4', '%5', %6,"
                                " %7, '%8', '%9', '%10', '%11')")
                     .arg(p[0], p[1], p[2], p[3], p[4], p[5], p[6], QString(level, u' ') + p[3], p[7],
                         level == 0 ? p[3] : QStringLiteral("회사－") + p[3], level == 0 ? QString() : p[3]));
        }
    }

    // An employee: the given columns (protected ones through FN_ZA010MS_03/_10).
    void employee(const QString &empNo, const QString &name, Values values = {})
    {
        // Columns and parameters grow in step, one entry each per value, so that they line up in
        // the INSERT. The number and name are already here and must not be given again among the
        // values.
        QStringList columns { QStringLiteral("EMP_NO"), QStringLiteral("EMP_K_NAME") };
        QStringList params { QStringLiteral(":pEMP_NO"), QStringLiteral(":pEMP_K_NAME") };
        static const QStringList identifiers { "EMP_SOC_ID", "EMP_PHONE_NO", "EMP_MOBIL_NO", "EMP_OFFIC_NO",
            "EMP_EMAIL" };
        static const QStringList addresses { "EMP_DOM_ADDR1", "EMP_DOM_ADDR2", "EMP_ADDR1", "EMP_ADDR2" };
        for (const auto &[column, value] : values) {
            const QString c = QString::fromLatin1(column);
            columns << c;
            // Each parameter is named p and its column, as in :pEMP_SEX_TYPE. Protected columns
            // get the function call in the statement text, so callers pass plain values.
            params << (identifiers.contains(c) ? QStringLiteral("FN_ZA010MS_03(:p%1)").arg(c)
                    : addresses.contains(c)    ? QStringLiteral("FN_ZA010MS_10(:p%1)").arg(c)
                                               : QStringLiteral(":p") + c);
        }
        db::Query q(db(),
            QStringLiteral("INSERT INTO QA010MS (%1) VALUES (%2)")
                .arg(columns.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))));
        q.bind(QStringLiteral("pEMP_NO"), empNo).bind(QStringLiteral("pEMP_K_NAME"), name);
        // The second pass over the values binds by the same names the first pass built; the two
        // must keep using one naming rule.
        for (const auto &[column, value] : values)
            q.bind(QStringLiteral("p") + QString::fromLatin1(column), value);
        q.exec();
    }

    void code(const QString &head, const QString &detail, const QString &name)
    {
        db::Query q(db(), QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES (:pH, :pD, :pN)"));
        q.bind(QStringLiteral("pH"), head).bind(QStringLiteral("pD"), detail).bind(QStringLiteral("pN"), name).exec();
    }

    // Every row of a statement, field -> text.
    QList<Row> rows(const QString &sql, const QList<QPair<QString, QString>> &params = {})
    {
        db::Query q(db(), sql);
        for (const auto &[name, value] : params)
            q.bind(name, value);
        q.exec();
        QList<Row> out;
        while (q.next()) {
            Row r;
            // Fields are keyed by name, so if a statement returns two fields of the same name, the
            // later one replaces the earlier.
            for (int i = 0; i < q.fieldCount(); ++i)
                r.insert(q.field(i).name, q.str(i));
            out << r;
        }
        return out;
    }

    // Collects one field from each row in row order. A field the rows do not have gives empty
    // texts, so a misspelt name shows up as blanks, not as an error.
    static QStringList column(const QList<Row> &rows, const QString &field)
    {
        QStringList out;
        for (const Row &r : rows)
            out << r.value(field);
        return out;
    }

    // Returns the first matching row. Without a match the row is empty and each field read from it
    // is empty text, so a test expecting a blank should first make sure the row was found.
    static Row find(const QList<Row> &rows, const QString &field, const QString &value)
    {
        for (const Row &r : rows)
            if (r.value(field) == value)
                return r;
        return {};
    }
};

} // namespace insa::test
