/*
 * Builds both ends of the overtime month matrix: the SQL columns that turn daily rows into one
 * column per day, and the text lines made from the records of such a query. The two halves meet in
 * the column names, since the select aliases must equal what MonthGrid::field yields for the same
 * grid. The filling pass reads records by row number and adds up day and month figures as it goes,
 * so the closing lines need no second pass. The lines of one result all have the same number of
 * cells.
 */
#include "database/procs/overtime/OtMatrix.h"

#include "platform/data/DataSet.h"
#include "platform/data/Format.h"
#include "platform/db/Decimal.h"

namespace insa::overtime {

using attendance::DayAggregate;
using attendance::GridDay;
using attendance::MonthGrid;

namespace {

const QString kHours = QStringLiteral("#0.0");
const QString kAmount = QStringLiteral("#,##0");

const QStringList kHourColumns = { QStringLiteral("DAY_E_OT"), QStringLiteral("DAY_N_OT"), QStringLiteral("DAY_S_OT") };

// Reads the source's records by field name without moving its cursor.
class Record
{
public:
    Record(const data::DataSet &source, int row)
        : m_source(source)
        , m_row(row)
    {
    }
    // Gives an empty string for a field the source lacks as well as for blank text, so a day
    // without its column is treated as an empty day.
    QString text(const QString &name) const
    {
        const data::Field *f = m_source.findField(name);
        return f ? m_source.textAt(m_row, f->index()).trimmed() : QString();
    }

private:
    const data::DataSet &m_source;
    int m_row;
};

// Keeps an absent figure blank, while a real "0" is still formatted and shows as 0.0 under kHours.
QString formatted(const QString &format, const QString &number)
{
    return number.isEmpty() ? QString() : data::formatNumberText(format, number);
}

} // namespace

QString OtDayColumnsSQL(
    const MonthGrid &grid, const QString &otAlias, const QString &dateExpr, const QString &kindNameExpr)
{
    QStringList parts;
    // The COALESCE turns the nulls of a daily row without overtime into 0.
    for (const QString &hours : kHourColumns)
        parts << grid.select(
            hours + u'_', dateExpr, QStringLiteral("COALESCE(%1.%2, 0)").arg(otAlias, hours), DayAggregate::Sum);
    parts << grid.select(QStringLiteral("WORK_KIND_NAME_"), dateExpr, kindNameExpr, DayAggregate::Max);
    // Here COALESCE stands outside SUM, because a sum over nothing but nulls is itself null. The
    // total covers the whole group of rows, whatever days the grid holds.
    for (const QString &hours : kHourColumns)
        parts << QStringLiteral("COALESCE(SUM(%1.%2), 0) %2_TOT").arg(otAlias, hours);
    // An empty fragment would leave a stray comma in the select list.
    parts.removeAll(QString());
    return parts.join(QStringLiteral(", "));
}

QVector<QStringList> FillOtMatrix(const MonthGrid &grid, const data::DataSet &source, const OtMatrixLayout &layout)
{
    QVector<QStringList> lines;
    const bool active = source.isActive();
    const int records = active ? source.recordCount() : 0;
    QVector<Decimal> extendedByDay(grid.dayCount()), nightByDay(grid.dayCount());
    Decimal extendedMonth, nightMonth;
    for (int r = 0; r < records; ++r) {
        const Record rec(source, r);
        QStringList line[3];
        line[0] << QString::number(r + 1);
        line[1] << QString();
        line[2] << QString();
        if (layout.departmentColumn) {
            line[0] << rec.text(QStringLiteral("DEPT_NAME"));
            line[1] << (layout.accountDepartment ? rec.text(QStringLiteral("ANN_ACC_DEPT_NAME")) : QString());
            line[2] << QString();
        }
        line[0] << rec.text(QStringLiteral("EMP_NO"));
        line[1] << rec.text(QStringLiteral("EMP_K_NAME"));
        line[2] << rec.text(QStringLiteral("ANN_POS_NAME"));
        for (int i = 0; i < 3; ++i)
            line[i] << kOtMatrixLabels[i];
        for (int d = 0; d < grid.dayCount(); ++d) {
            const GridDay &day = grid.days()[d];
            const QString extended = rec.text(MonthGrid::field(QStringLiteral("DAY_E_OT_"), day));
            const QString night = rec.text(MonthGrid::field(QStringLiteral("DAY_N_OT_"), day));
            const QString kind = rec.text(MonthGrid::field(QStringLiteral("WORK_KIND_NAME_"), day));
            // Such a day is skipped before the sums, so it adds nothing to the day totals; hours
            // it may have still count in DAY_E_OT_TOT and DAY_N_OT_TOT.
            if (extended.isEmpty() || kind.isEmpty()) {
                for (QStringList &l : line)
                    l << QString();
                continue;
            }
            line[0] << formatted(kHours, extended);
            line[1] << formatted(kHours, night);
            line[2] << kind.left(layout.kindLetters);
            // Text that does not parse counts as 0. Two employees with 2.5 and 3 hours on a day
            // bring its slot to 5.5.
            extendedByDay[d] = extendedByDay[d] + Decimal::parse(extended).value_or(Decimal {});
            nightByDay[d] = nightByDay[d] + Decimal::parse(night).value_or(Decimal {});
        }
        const QString extendedTotal = rec.text(QStringLiteral("DAY_E_OT_TOT"));
        const QString nightTotal = rec.text(QStringLiteral("DAY_N_OT_TOT"));
        line[0] << formatted(kHours, extendedTotal);
        line[1] << formatted(kHours, nightTotal);
        extendedMonth = extendedMonth + Decimal::parse(extendedTotal).value_or(Decimal {});
        nightMonth = nightMonth + Decimal::parse(nightTotal).value_or(Decimal {});
        // The kind line has no total; the blank cell keeps the three lines equally wide.
        line[2] << QString();
        if (layout.closing == OtMatrixLayout::Closing::Pay) {
            line[0] << formatted(kAmount, rec.text(QStringLiteral("E_OT_AMT")));
            line[1] << formatted(kAmount, rec.text(QStringLiteral("N_OT_AMT")));
            line[2] << QString();
        } else if (layout.closing == OtMatrixLayout::Closing::Wage) {
            line[0] << formatted(kAmount, rec.text(QStringLiteral("NORM_AMT")));
            line[1] << QString();
            line[2] << QString();
        }
        for (QStringList &l : line)
            lines << l;
    }
    if (layout.dayTotals && records > 0) {
        // Blank cells before the label. The label then falls in the employee column and "합계" in
        // the label column, so the days begin after four cells with a department (2 + 2) and after
        // three without, exactly as in the employee lines.
        const int lead = layout.departmentColumn ? 2 : 1;
        for (int i = 0; i < 2; ++i) {
            QStringList total(lead, QString());
            total << kOtMatrixLabels[i] << QStringLiteral("합계");
            for (const Decimal &hours : i == 0 ? extendedByDay : nightByDay)
                total << data::formatNumberText(kHours, hours.toString());
            total << data::formatNumberText(kHours, (i == 0 ? extendedMonth : nightMonth).toString());
            // Fills the closing column of Pay or Wage, which is not summed. The first line exists
            // here because records is above 0.
            while (total.size() < lines.first().size())
                total << QString();
            lines << total;
        }
    }
    return lines;
}

} // namespace insa::overtime
