/*
 * Turns a settlement row into the texts that the retirement forms print. Static helpers read
 * fields by name and put formatted texts into a hash under keys that begin with "qrl". The rules
 * for tax steps and pay months come from procs::settlement, which gets readers for the row and
 * returns what to lay out. The month rows tie two halves together: buildForMonthRows draws the
 * bands, and putMonthRows stores the value that picks one for a row.
 */
#include "settlement/RetirementPrint.h"

#include "database/procs/settlement/RetirementStatement.h"
#include "framework/lib/CodeSql.h"
#include "platform/data/DataSet.h"
#include "platform/data/Format.h"

#include <QRegularExpression>
#include <algorithm>

using namespace insa;

// Whole numbers are parsed as integers, so large amounts keep every digit. Other text goes through
// a double whose fraction is cut: "1234.56" gives 1234. Empty or unreadable text gives 0.
qint64 TfrmRetirementPrint::amount(const data::DataSet &row, const char *field)
{
    const QString text = fieldText(row, field).trimmed();
    bool whole = false;
    const qint64 value = text.toLongLong(&whole);
    return whole ? value : static_cast<qint64>(text.toDouble());
}

QString TfrmRetirementPrint::amountText(qint64 value)
{
    return data::formatNumberText(QStringLiteral("#,##0"), QString::number(value));
}

QString TfrmRetirementPrint::amountText(double value)
{
    return data::formatNumber(QStringLiteral("#,##0"), value);
}

void TfrmRetirementPrint::putAmount(QHash<QString, QString> &values, const data::DataSet &row, const char *field)
{
    put(values, QLatin1String(field), amountText(amount(row, field)));
}

void TfrmRetirementPrint::put(QHash<QString, QString> &values, const QString &name, const QString &text)
{
    values.insert(QStringLiteral("qrl") + name, text);
}

TfrmRetirementPrint::Posting TfrmRetirementPrint::posting(const data::DataSet &row)
{
    const QString type = fieldText(row, "RCAL_TYPE");
    if (type != u"1" && type != u"2")
        return {};
    const bool interim = type == u"2";
    const char *prefix = interim ? "ANN_" : "EMP_";
    // The joined name is a temporary that lives until fieldText returns, long enough for the bare
    // pointer. For type '2', "POS_NAME" reads ANN_POS_NAME.
    auto column = [&](const char *stem) { return fieldText(row, (QByteArray(prefix) + stem).constData()); };
    const QString code = column("AFF_DEPT_CODE"), name = column("AFF_DEPT_NAME");
    const QString retDate = fieldText(row, "EMP_RET_DATE");
    // The section is cut as of the leaving date; an interim settlement names it as of its date.
    const QString nameDate = interim ? fieldText(row, "RCAL_RET_DATE") : retDate;
    const QString section = code.isEmpty() ? QString() : DeptLevelCode(code, 1, false, SqlArg(retDate));
    const QString path = section.isEmpty()
        ? QString()
        : GetQueryValues(DeptPathSQL(section, SqlArg(nameDate), QStringLiteral("R_NAME")));
    return { departmentText(path, name), column("CLS_NAME"), column("POS_NAME") };
}

QString TfrmRetirementPrint::departmentText(const QString &path, const QString &name)
{
    if (path.isEmpty())
        return name;
    // The path's names are joined by a dash (DeptPathSQL prints the full-width one).
    static const QRegularExpression dash(QStringLiteral("[－―─-]"));
    // Only the last part of the path counts: with path "A－B", name "B" gives "A－B" and name "C"
    // gives "A－B C".
    if (name.isEmpty() || path.split(dash).constLast().trimmed() == name.trimmed())
        return path;
    return path + u' ' + name;
}

void TfrmRetirementPrint::putTaxSteps(
    QHash<QString, QString> &values, const data::DataSet &row, int slots, bool settlementOnly)
{
    // The second reader tells an empty field from a stored 0, which amount() turns into the same
    // number.
    const procs::settlement::RetirementTaxLines steps = procs::settlement::retirementTaxLines(
        fieldText(row, "RCAL_END_DATE"), [&row](const char *f) { return amount(row, f); },
        [&row](const char *f) { return !fieldText(row, f).isEmpty(); });
    // Steps past the form's slots are dropped, and slots past the last step get no value: 12 slots
    // and 9 steps fill n 0 to 8.
    const int count = std::min<int>(slots, settlementOnly ? steps.receiptLines : steps.lines.size());
    for (int i = 0; i < count; ++i) {
        put(values, QStringLiteral("TAX_CAPTION%1").arg(i), steps.lines.at(i).caption);
        put(values, QStringLiteral("TAX_AMT%1").arg(i), amountText(steps.lines.at(i).amount));
        put(values, QStringLiteral("TAX_NOTE%1").arg(i), steps.lines.at(i).note);
    }
}

QString TfrmRetirementPrint::socIdText(const QString &socId)
{
    return socId.isEmpty() ? QString() : socId.left(6) + u'-' + socId.right(7);
}

QVector<procs::settlement::StatementMonth> TfrmRetirementPrint::payMonths(const data::DataSet &row)
{
    return procs::settlement::statementMonths(
        [&row](const char *f) { return fieldText(row, f); }, [&row](const char *f) { return amount(row, f); });
}

namespace {

const QString kMonthRows = QStringLiteral("qrlMonthRows");

} // namespace

void TfrmRetirementPrint::buildForMonthRows(const std::function<void(int rows)> &build)
{
    // qrbDetail points to the new band while build(3) runs and is then put back, so later code
    // meets the four-row band again.
    print::ReportBand *four = qrbDetail;
    four->setPrintWhen(kMonthRows, { QStringLiteral("4") });
    build(4);
    qrbDetail = qrpReport.addBand(print::ReportBand::Detail, QStringLiteral("qrbDetail3"), four->height());
    qrbDetail->setPrintWhen(kMonthRows, { QStringLiteral("3") });
    build(3);
    qrbDetail = four;
}

void TfrmRetirementPrint::putMonthRows(
    QHash<QString, QString> &values, const QVector<procs::settlement::StatementMonth> &months)
{
    // The highest month number decides, not how many months there are; an empty list gives 3.
    int last = 0;
    for (const procs::settlement::StatementMonth &m : months)
        last = std::max(last, m.n);
    values.insert(kMonthRows, last > 3 ? QStringLiteral("4") : QStringLiteral("3"));
}

void TfrmRetirementPrint::line(double x, double y, double captionWidth, double valueWidth, double h,
    const QString &caption, const QString &field, double points, Qt::Alignment alignment)
{
    // The caption starts 1 in from x and is 1 narrower, so it still ends where the value begins.
    text(x + 1, y, captionWidth - 1, h, caption, points, left);
    value(x + captionWidth, y, valueWidth, h, field, points, alignment);
}
