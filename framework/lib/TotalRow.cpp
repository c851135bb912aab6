/*
 * Appends one total row to an open query list. It first settles which fields are summed, then adds
 * up the existing rows as Decimal values, and only then appends, fills and posts the new record.
 * Summing before the append keeps the total row out of its own totals.
 */
#include "framework/lib/TotalRow.h"

#include "platform/data/DataSet.h"

namespace insa::lib {

namespace {

// Null, blank and unreadable values give a default Decimal, which is also what each sum starts
// from.
Decimal decimalOf(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return Decimal();
    if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
        return Decimal::fromInt64(v.toLongLong());
    if (v.typeId() == QMetaType::Double)
        return Decimal::fromDouble(v.toDouble());
    // Amounts may arrive as text with thousands separators: "1,250" is parsed as 1250.
    const QString text = v.toString().trimmed().remove(QLatin1Char(','));
    if (text.isEmpty())
        return Decimal();
    if (const auto d = Decimal::parse(text))
        return *d;
    return Decimal();
}

void setField(data::Field &f, const Decimal &value)
{
    // An integer field takes the total rounded to a whole number; other fields get it as text, so
    // it does not pass through a double on the way.
    if (data::isIntegerType(f.type()))
        f.setAsInteger(value.rounded(0).toInt64());
    else
        f.setAsString(value.toString());
}

} // namespace

bool appendTotalRow(data::DataSet &list, const TotalRow &row)
{
    if (!list.isActive() || list.isEmpty())
        return false;
    QList<int> fields;
    if (row.summed.isEmpty()) {
        // SORT_ORD is left out because it is an ordering key and not an amount. This applies to
        // the default choice only; names listed in summed are taken as given.
        for (int c = 0; c < list.fieldCount(); ++c)
            if (list.field(c).isNumeric() && list.field(c).name().compare(u"SORT_ORD", Qt::CaseInsensitive) != 0)
                fields << c;
    } else {
        for (const QString &name : row.summed)
            fields << list.fieldByName(name).index();
    }
    QList<Decimal> sums(fields.size());
    QList<bool> whole(fields.size());
    for (int i = 0; i < fields.size(); ++i)
        whole[i] = row.wholeRows.contains(list.field(fields[i]).name(), Qt::CaseInsensitive);
    const int rows = list.recordCount();
    for (int r = 0; r < rows; ++r)
        for (int i = 0; i < fields.size(); ++i) {
            const Decimal value = decimalOf(list.valueAt(r, fields[i]));
            // Rounding each row differs from rounding the total: 1.5 and 2.5 in a wholeRows field
            // add up as 2 + 3 = 5, not 4.
            sums[i] = sums[i] + (whole[i] ? value.rounded(0) : value);
        }
    list.append();
    if (data::Field *f = list.findField(QStringLiteral("SORT_ORD")))
        f->setAsInteger(999);
    if (data::Field *f = list.findField(QStringLiteral("DEPT_CODE")))
        f->setAsString(QStringLiteral("ZZZZ"));
    if (!row.labelField.isEmpty())
        list.fieldByName(row.labelField).setAsString(row.label);
    // Fixed values come after the sort keys and the label and can replace them. The sums come last
    // and win over a fixed value for the same field.
    for (auto it = row.fixed.cbegin(); it != row.fixed.cend(); ++it)
        list.fieldByName(it.key()).setAsString(it.value());
    for (int i = 0; i < fields.size(); ++i) {
        data::Field &f = list.field(fields[i]);
        // The callback sees the finished sum. What it returns still goes through setField, so an
        // integer field rounds it.
        const std::optional<Decimal> given = row.value ? row.value(f.name(), sums[i]) : std::nullopt;
        setField(f, given ? *given : sums[i]);
    }
    list.post();
    return true;
}

} // namespace insa::lib
