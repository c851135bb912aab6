#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace insa::db {
class Connection;
}

// The SQL of the pay ledgers: the pay ledger (QDS150), the confirmed and whole ledgers (QDS270,
// QDS290) and the pay and deduction items query (QDS190). Item columns are correlated
// sub-selects over the allowance and deduction lines of the pay row under alias A; item codes and
// attendance kinds are program constants or catalogue codes, checked before they reach the text
// (letters and digits, four characters for items, two for kinds); every value is bound.
namespace insa::payroll {

// The tables a ledger reads: the live results or the confirmed copies of the pay closing.
struct LedgerTables
{
    QString pay, allowances, deductions;

    static LedgerTables live(); // QD110MS, QD111DT, QD112DT
    static LedgerTables confirmed(); // QD310MS, QD311DT, QD312DT
};

// The company value (QJ050MS) of the lowest wage of the pay ledger's unit rates, and its default.
inline const QString kLedgerRateFloorCode = QStringLiteral("66");
inline const QString kLedgerRateFloorDefault = QStringLiteral("1015740");

// The remark that keeps a line off the ledger's item columns.
inline constexpr const char *kLedgerExcludedRemark = "대장제외";

// The sums of a pay row's lines in one pass over the line table: each registered aggregate is a
// column of a grouped sub-select joined to the pay rows under alias A (instead of a correlated
// sub-select per column and row).
class LinePivot
{
public:
    // `keys`: the columns that tie a line to its pay row ("PAY_YM,PAY_CODE,EMP_NO").
    LinePivot(const QString &alias, const QString &table, const QStringList &keys);
    // SUM(value) over the lines meeting the condition (SQL over the line alias L), 0 without one.
    QString sum(const QString &value, const QString &condition);
    // Any aggregate over L; NULL for a pay row without lines.
    QString aggregate(const QString &aggregate);
    // The LEFT JOIN of the grouped lines meeting `filter`; empty when nothing was registered.
    QString join(const QString &filter) const;

private:
    QString m_alias, m_table;
    QStringList m_keys, m_columns;
};

// The column builders of one statement. The pay ledger's builders leave out lines remarked
// "대장제외" and the annual and accumulated leave lines ('C002', 'C003'); the plain builders
// (confirmed and whole ledgers) take every line. Amount columns collect their codes, so that the
// "other" columns take the rest.
class LedgerColumns
{
public:
    enum Kind { Pay, Plain };

    // `countsWork`: the work-count columns count attendance rows between :pFROM_DATE and
    // :pTO_DATE; otherwise they are 0.
    LedgerColumns(Kind kind, const LedgerTables &tables, bool countsWork);

    // One select-list item ending in ",\n". `codes` is a comma-separated list; an empty name takes
    // the codes as written. Called without codes: the bare expression over every line.
    QString AllowanceColumnSQL(const QString &codes, const QString &name = {}, bool isAmount = true);
    QString DeductionColumnSQL(const QString &codes, const QString &name = {}, bool isAmount = true);
    QString WorkCountColumnSQL(const QString &kinds, const QString &name);
    // ALLW_OTH_AMT and DEDU_OTH_AMT: the lines of no code collected so far.
    QString OtherAllowanceColumnSQL();
    QString OtherDeductionColumnSQL();

    const QStringList &allowanceCodes() const { return m_allowanceCodes; }
    const QStringList &deductionCodes() const { return m_deductionCodes; }
    LinePivot &allowanceLines() { return m_allowanceLines; }
    LinePivot &deductionLines() { return m_deductionLines; }
    // The joins of the lines (of the run: :pPAY_YM, :pPAY_CODE) and of the attendance rows.
    QString joins(const QString &lineFilter) const;

private:
    Kind m_kind;
    LedgerTables m_tables;
    bool m_countsWork;
    LinePivot m_allowanceLines, m_deductionLines, m_workRows;
    QStringList m_allowanceCodes;
    QStringList m_deductionCodes;
};

// A statement and the values of its parameters.
struct LedgerStatement
{
    QString sql;
    QList<QPair<QString, QString>> params;
};

// The "사원구분" choices of the ledgers as EmpKindFilter flags: 전체, 임원, 정규직, 계약직, 임원+정규.
int ledgerEmpKindFlags(int choice);

// The as-of date of a run: the period's end (`toDate`) for pay code '01', else the first pay date
// of the run's rows (leaver settlements left out when `regularRowsOnly`; employees of
// `excluded` left out); "" without such a row.
QString ledgerAsOfDate(db::Connection &connection, const QString &payYm, const QString &payCode, const QString &toDate,
    bool regularRowsOnly, const QStringList &excluded = {});

// The pay ledger of one run. `order`: 0 by department, 1 by position, 2 by employee number.
struct PayLedgerQuery
{
    QString payYm, payCode, asOfDate, fromDate, toDate;
    int empKindFlags = 1;
    int order = 0;
    QStringList excludedEmpNos;
    QString rateFloor = kLedgerRateFloorDefault;
};
LedgerStatement payLedgerSql(const PayLedgerQuery &query);

// The confirmed or whole ledger of one run, every row, in department order; the as-of date is
// the period's end.
struct PlainLedgerQuery
{
    LedgerTables tables;
    QString payYm, payCode, fromDate, toDate;
};
LedgerStatement plainLedgerSql(const PlainLedgerQuery &query);

// The items query: one amount column per catalogue item, in the given order.
struct LedgerItem
{
    QString code, name;
};
struct ItemQuery
{
    QString payYm, payCode, empNo; // prefixes; empty matches every run or employee
    QString asOfDate; // empty: each row's own date (its period's end for '01', else its pay date)
    QString payDay; // the pay base day ("01".."31") for each row's period end
    int empKindFlags = 1;
    QStringList excludedEmpNos;
    QList<LedgerItem> allowances, deductions;
};
// The item column of a catalogue code: ALLW_<code>_AMT or DEDU_<code>_AMT; empty for a code that
// cannot name a column (it gets none).
QString itemColumnName(bool allowance, const QString &code);
// The select-list text of the item columns (each "expr NAME,\n"), their sums registered with the
// pivots of the lines.
QString ItemColumnsSQL(const QList<LedgerItem> &allowances, const QList<LedgerItem> &deductions,
    LinePivot &allowanceLines, LinePivot &deductionLines);
LedgerStatement itemQuerySql(const ItemQuery &query);

// WORK_<code>_HOUR: the hours (or days) kept in the remark of the allowance line of `code` (a
// program constant) of the pay row under alias A; a remark that holds no number counts 0.
QString remarkHoursColumnSQL(const char *code);
// The attendance kinds of the days worked and of the days off on the pay statements.
inline constexpr const char *kWorkedDayKinds = "'01', '02', '03', '06', '07', '13', '22', '23'";
inline constexpr const char *kDayOffKinds = "'22', '23', '21', '32', '33', '34', '36'";
// <name>: the days of the employee of the pay row under alias A with attendance rows (QB040MS)
// of the kinds (a program constant such as kWorkedDayKinds) from `from` to `to` (SQL
// expressions), a half day ('22', '23') counting 0.5; 0 without one.
QString attendanceDaysColumnSQL(const char *kinds, const QString &from, const QString &to, const char *name);

} // namespace insa::payroll
