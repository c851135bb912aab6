/*
 * Keeps a table of typed rows in memory with one current record that can be browsed, edited or
 * inserted. Rows and column definitions sit in a store that cloned cursors share, while position,
 * state and edit buffer belong to each DataSet; a Field is just an index that reads and writes
 * through its dataset. Writes are converted to the column's storage form and land in the buffer,
 * and post() moves them into the row, re-sorts and finds the row again. A dataset must be opened
 * before it can be moved or edited, and its fields can be defined only while it is closed.
 */
#include "platform/data/DataSet.h"

#include "platform/data/Errors.h"
#include "platform/data/Format.h"
#include "platform/db/Query.h"

#include <algorithm>

namespace insa::data {

// Decides which columns take a display format and which are compared as numbers when sorting.
bool isNumericType(FieldType type)
{
    switch (type) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::Word:
    case FieldType::LargeInt:
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::Bcd:
    case FieldType::FmtBcd:
        return true;
    default:
        return false;
    }
}

// The integer types share one storage form, qint64, so open() can read them directly without going
// through text.
bool isIntegerType(FieldType type)
{
    return type == FieldType::SmallInt || type == FieldType::Integer || type == FieldType::Word
        || type == FieldType::LargeInt;
}

// The column properties live here and not in Field, so that cursors sharing a store also share
// formats, masks and labels.
struct DataSet::FieldDef
{
    QString name;
    FieldType type = FieldType::String;
    int size = 0;
    QString displayFormat;
    QString editMask;
    QString displayLabel;
    bool readOnly = false;
};

// Holds one value per field definition, in the same order; an invalid QVariant stands for NULL.
struct DataSet::Row
{
    QVector<QVariant> values;
    RowStatus status = RowStatus::Unmodified;
};

// Rows are held by shared pointer so that a row keeps its identity when sorting moves it; post()
// and setIndexFieldNames() rely on this to find the current row again.
struct DataSet::Store
{
    QVector<FieldDef> defs;
    QVector<std::shared_ptr<Row>> rows;
    QString indexFieldNames;
};

// ---- Field

const QString &Field::name() const
{
    return m_dataSet->m_store->defs.at(m_index).name;
}

FieldType Field::type() const
{
    return m_dataSet->m_store->defs.at(m_index).type;
}

int Field::size() const
{
    return m_dataSet->m_store->defs.at(m_index).size;
}

const QString &Field::displayFormat() const
{
    return m_dataSet->m_store->defs.at(m_index).displayFormat;
}

void Field::setDisplayFormat(const QString &format)
{
    m_dataSet->m_store->defs[m_index].displayFormat = format;
    // Formatted texts in every row depend on the format, so a full reload is signalled and not
    // just a refresh of the current record.
    m_dataSet->changed();
}

const QString &Field::editMask() const
{
    return m_dataSet->m_store->defs.at(m_index).editMask;
}

void Field::setEditMask(const QString &mask)
{
    m_dataSet->m_store->defs[m_index].editMask = mask;
}

QString Field::displayLabel() const
{
    const QString &label = m_dataSet->m_store->defs.at(m_index).displayLabel;
    return label.isEmpty() ? name() : label;
}

void Field::setDisplayLabel(const QString &label)
{
    m_dataSet->m_store->defs[m_index].displayLabel = label;
}

bool Field::isReadOnly() const
{
    return m_dataSet->m_store->defs.at(m_index).readOnly;
}

void Field::setReadOnly(bool readOnly)
{
    m_dataSet->m_store->defs[m_index].readOnly = readOnly;
}

QVariant Field::value() const
{
    return m_dataSet->currentValue(m_index);
}

void Field::setValue(const QVariant &value)
{
    m_dataSet->setCurrentValue(m_index, value);
}

bool Field::isNull() const
{
    return !value().isValid();
}

namespace {

// The one text form of a stored value, used for reading, for locate() and for sorting, so these
// agree with each other. NULL becomes an empty text.
QString variantText(const QVariant &v)
{
    if (!v.isValid())
        return QString();
    switch (v.typeId()) {
    case QMetaType::Double:
        return Decimal::fromDouble(v.toDouble()).toString();
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QByteArray:
        return QString::fromUtf8(v.toByteArray());
    default:
        return v.toString();
    }
}

} // namespace

QString Field::asString() const
{
    return variantText(value());
}

void Field::setAsString(const QString &text)
{
    // Empty text is stored as NULL, so clearing a bound control clears the field.
    setValue(text.isEmpty() ? QVariant() : QVariant(text));
}

// Tries the cheap stored forms first, then parses the text. A double loses its fraction by
// truncation, so 2.9 gives 2 and -2.9 gives -2; NULL gives 0.
qint64 Field::asInteger() const
{
    const QVariant v = value();
    if (!v.isValid())
        return 0;
    if (v.typeId() == QMetaType::LongLong)
        return v.toLongLong();
    if (v.typeId() == QMetaType::Double)
        return qint64(v.toDouble());
    const QString text = variantText(v).trimmed();
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    if (ok)
        return n;
    // Text with a fraction, such as "12.50", fails as a plain integer and gets a second chance as
    // a decimal before the error is thrown.
    if (const auto d = Decimal::parse(text))
        return d->toInt64();
    throw ConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

double Field::asFloat() const
{
    const QVariant v = value();
    if (!v.isValid())
        return 0;
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong)
        return v.toDouble();
    bool ok = false;
    const double d = variantText(v).trimmed().toDouble(&ok);
    if (!ok)
        throw ConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(variantText(v)));
    return d;
}

// Integers and decimal texts reach the result without passing through a double, so large or
// fractional amounts are not rounded on the way.
Decimal Field::asDecimal() const
{
    const QVariant v = value();
    if (!v.isValid())
        return Decimal();
    if (v.typeId() == QMetaType::LongLong)
        return Decimal::fromInt64(v.toLongLong());
    if (v.typeId() == QMetaType::Double)
        return Decimal::fromDouble(v.toDouble());
    if (const auto d = Decimal::parse(variantText(v)))
        return *d;
    throw ConvertError(QStringLiteral("'%1' is not a valid BCD value").arg(variantText(v)));
}

QString Field::displayText() const
{
    // NULL, non-numeric fields and fields without a format show the plain text; a NULL number
    // therefore shows blank and not as a formatted zero.
    const QString text = asString();
    if (text.isEmpty() || !isNumeric() || displayFormat().isEmpty())
        return text;
    return formatNumberText(displayFormat(), text);
}

// ---- DataSet

DataSet::DataSet(QObject *parent)
    : QObject(parent)
    , m_store(std::make_shared<Store>())
{
}

DataSet::~DataSet() = default;

// Names are stored in upper case. The new Field's index is the position of its definition, so the
// two lists must grow together. The returned reference survives later additions because each Field
// is allocated separately, but clearFields() ends it.
Field &DataSet::addField(const QString &name, FieldType type, int size)
{
    // Loaded rows have a fixed number of values, so a column added while open would have no place
    // in them.
    if (isActive())
        throw DataSetError(QStringLiteral("Cannot perform this operation on an open dataset"));
    FieldDef def;
    def.name = name.toUpper();
    def.type = type;
    def.size = size;
    m_store->defs << def;
    m_fields.push_back(std::unique_ptr<Field>(new Field(this, int(m_fields.size()))));
    return *m_fields.back();
}

void DataSet::clearFields()
{
    if (isActive())
        throw DataSetError(QStringLiteral("Cannot perform this operation on an open dataset"));
    m_store->defs.clear();
    m_fields.clear();
}

void DataSet::createDataSet()
{
    // Closing first swaps in a new store, so clearing the rows below does not empty clones that
    // still use the old one.
    if (isActive())
        close();
    m_store->rows.clear();
    m_row = -1;
    m_eof = m_bof = true;
    setState(State::Browse);
    changed();
    Q_EMIT afterOpen();
    Q_EMIT afterScroll();
}

// Brings a value into the storage form of its type: integers as qint64, Float and Currency as
// double, Bcd and FmtBcd as decimal text, Blob as bytes, and the remaining types, dates included,
// as text. Throws ConvertError when a number cannot be read.
QVariant DataSet::convert(FieldType type, const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QVariant();
    // Empty text counts as NULL for every type, text columns included, so a number field can be
    // blanked without a conversion error.
    if (value.typeId() == QMetaType::QString && value.toString().isEmpty())
        return QVariant();
    switch (type) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::Word:
    case FieldType::LargeInt: {
        if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int)
            return QVariant(value.toLongLong());
        if (value.typeId() == QMetaType::Double)
            return QVariant(qint64(value.toDouble()));
        const QString text = stripNumberText(value.toString());
        bool ok = false;
        const qint64 n = text.toLongLong(&ok);
        if (!ok)
            throw ConvertError(QStringLiteral("'%1' is not a valid integer value").arg(value.toString()));
        return QVariant(n);
    }
    case FieldType::Float:
    case FieldType::Currency: {
        bool ok = false;
        const double d = value.typeId() == QMetaType::QString ? stripNumberText(value.toString()).toDouble(&ok)
                                                              : value.toDouble(&ok);
        if (!ok)
            throw ConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(value.toString()));
        return QVariant(d);
    }
    // Kept as text to hold the exact decimal digits, which a double could not guarantee.
    case FieldType::Bcd:
    case FieldType::FmtBcd: {
        if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int)
            return QVariant(QString::number(value.toLongLong()));
        if (value.typeId() == QMetaType::Double)
            return QVariant(Decimal::fromDouble(value.toDouble()).toString());
        const auto d = Decimal::parse(stripNumberText(value.toString()));
        if (!d)
            throw ConvertError(QStringLiteral("'%1' is not a valid BCD value").arg(value.toString()));
        return QVariant(d->toString());
    }
    case FieldType::Boolean:
        return QVariant(value.toBool());
    case FieldType::Blob:
        return QVariant(value.toByteArray());
    default:
        return QVariant(value.toString());
    }
}

// Copies all remaining rows of the query into memory. Fields that are already defined keep their
// types and formats, so a screen can define them once and reopen as often as needed; otherwise
// they are built from the query's columns.
void DataSet::open(db::Query &query)
{
    if (isActive())
        close();
    if (m_fields.empty()) {
        for (const db::FieldInfo &info : query.fields()) {
            FieldType type = FieldType::String;
            switch (info.kind) {
            case db::FieldKind::Integer:
                type = FieldType::LargeInt;
                break;
            case db::FieldKind::Decimal:
                type = FieldType::FmtBcd;
                break;
            case db::FieldKind::Blob:
                type = FieldType::Blob;
                break;
            default:
                break;
            }
            addField(info.name, type, info.size);
        }
    }
    // Resolves each field to its query column once, before the row loop. A field the query does
    // not return gets -1 and stays NULL in every row.
    QVector<int> source(fieldCount(), -1);
    for (int i = 0; i < fieldCount(); ++i)
        source[i] = query.indexOf(field(i).name());
    m_store->rows.clear();
    while (query.next()) {
        auto row = std::make_shared<Row>();
        row->values.resize(fieldCount());
        for (int i = 0; i < fieldCount(); ++i) {
            const int s = source.at(i);
            if (s < 0 || query.isNull(s))
                continue;
            const FieldType type = m_store->defs.at(i).type;
            if (type == FieldType::Blob)
                row->values[i] = query.bytes(s);
            else if (isIntegerType(type))
                row->values[i] = query.int64(s);
            else
                row->values[i] = convert(type, query.str(s));
        }
        m_store->rows << row;
    }
    // The sort order outlives close(), so it is applied to the new rows before the cursor is
    // placed on the first one. Its names must still exist among the fields, or fieldByName()
    // throws.
    sortRows();
    m_row = m_store->rows.isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = m_store->rows.isEmpty();
    setState(State::Browse);
    changed();
    Q_EMIT afterOpen();
    Q_EMIT afterScroll();
}

// Drops a pending edit without posting it. Field objects stay valid because they look up the store
// through the dataset on each call.
void DataSet::close()
{
    if (!isActive())
        return;
    // Clone cursors keep the rows they share; this cursor starts over with the same fields.
    auto fresh = std::make_shared<Store>();
    fresh->defs = m_store->defs;
    fresh->indexFieldNames = m_store->indexFieldNames;
    m_store = fresh;
    m_buffer.clear();
    m_row = -1;
    m_eof = m_bof = true;
    setState(State::Inactive);
    changed();
    Q_EMIT afterClose();
}

int DataSet::fieldCount() const
{
    return int(m_fields.size());
}

Field &DataSet::field(int index) const
{
    return *m_fields.at(size_t(index));
}

Field *DataSet::findField(const QString &name) const
{
    for (const auto &f : m_fields)
        if (f->name().compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

// For names that must exist; use findField() where a missing column is acceptable, since it
// returns null instead of throwing.
Field &DataSet::fieldByName(const QString &name) const
{
    if (Field *f = findField(name))
        return *f;
    throw DataSetError(QStringLiteral("%1: Field '%2' not found").arg(objectName(), name));
}

QStringList DataSet::fieldNames() const
{
    QStringList names;
    for (const auto &f : m_fields)
        names << f->name();
    return names;
}

int DataSet::recordCount() const
{
    return isActive() ? int(m_store->rows.size()) : 0;
}

bool DataSet::validRow() const
{
    return m_row >= 0 && m_row < m_store->rows.size();
}

void DataSet::requireActive() const
{
    if (!isActive())
        throw DataSetError(QStringLiteral("%1: Cannot perform this operation on a closed dataset").arg(objectName()));
}

void DataSet::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    Q_EMIT stateChanged();
}

// All cursor moves end here. The target may lie one step outside the rows: the cursor then stays
// on the nearest row and only the flag changes. With 3 rows, next() on the last calls moveTo(3),
// which sets eof and keeps index 2, so a loop until eof visits that row once. With no rows both
// flags are set and the index is -1.
void DataSet::moveTo(int row)
{
    requireActive();
    if (isEditing())
        post();
    // Counted after the post, which may just have added a row.
    const int count = int(m_store->rows.size());
    m_bof = row < 0 || count == 0;
    m_eof = row >= count || count == 0;
    m_row = count == 0 ? -1 : std::clamp(row, 0, count - 1);
    valuesChanged();
    Q_EMIT afterScroll();
}

void DataSet::first()
{
    requireActive();
    moveTo(0);
    // moveTo(0) clears the flag when there are rows, because index 0 is a valid target; it has to
    // be set afterwards.
    m_bof = true;
}

void DataSet::last()
{
    requireActive();
    moveTo(recordCount() - 1);
    m_eof = true;
}

void DataSet::next()
{
    moveTo(m_row + 1);
}

void DataSet::prior()
{
    moveTo(m_row - 1);
}

void DataSet::setRecNo(int recNo)
{
    moveTo(recNo - 1);
}

// Compares as case-sensitive text, so the number 5 matches "5". NULL and empty text are equal, and
// a value missing from the list counts as NULL. The cursor stays where it is when nothing matches.
bool DataSet::locate(const QString &names, const QVariantList &values)
{
    requireActive();
    const QStringList list = names.split(u';', Qt::SkipEmptyParts);
    QVector<int> idx;
    for (const QString &n : list)
        idx << fieldByName(n.trimmed()).index();
    for (int r = 0; r < m_store->rows.size(); ++r) {
        bool match = true;
        for (int k = 0; k < idx.size() && match; ++k)
            match = variantText(m_store->rows.at(r)->values.at(idx.at(k))) == variantText(values.value(k));
        if (match) {
            moveTo(r);
            return true;
        }
    }
    return false;
}

// While editing, reads come from the buffer, so unposted input is visible through the fields.
// Without a current row every field reads as NULL.
QVariant DataSet::currentValue(int index) const
{
    if (isEditing())
        return m_buffer.value(index);
    if (!isActive() || !validRow())
        return QVariant();
    return m_store->rows.at(m_row)->values.value(index);
}

void DataSet::setCurrentValue(int index, const QVariant &value)
{
    if (!isEditing())
        throw DataSetError(QStringLiteral("%1: Dataset not in edit or insert mode").arg(objectName()));
    // Converted before the comparison, so writing "5" to an integer field that already holds 5
    // counts as no change and sends no signal. A failed conversion throws here and leaves the
    // buffer as it was.
    const QVariant converted = convert(m_store->defs.at(index).type, value);
    if (m_buffer.value(index) == converted && m_buffer.value(index).isValid() == converted.isValid())
        return;
    m_buffer[index] = converted;
    if (m_disableCount == 0)
        Q_EMIT recordChanged(index);
}

// The new row exists only in the buffer until post(). The cursor index is left on the former row,
// which is how cancel() gets back to it.
void DataSet::append()
{
    requireActive();
    if (isEditing())
        post();
    m_buffer = QVector<QVariant>(fieldCount());
    m_insertAt = int(m_store->rows.size());
    setState(State::Insert);
    valuesChanged();
    Q_EMIT afterInsert();
    Q_EMIT afterScroll();
}

void DataSet::insert()
{
    requireActive();
    if (isEditing())
        post();
    m_buffer = QVector<QVariant>(fieldCount());
    // The new row takes the index of the current one and pushes it down; without a current row it
    // goes to the top.
    m_insertAt = validRow() ? m_row : 0;
    setState(State::Insert);
    valuesChanged();
    Q_EMIT afterInsert();
    Q_EMIT afterScroll();
}

void DataSet::edit()
{
    requireActive();
    if (isEditing())
        return;
    // With no row to edit, a new one is started, so a caller may end up in insert state after
    // edit().
    if (!validRow()) {
        append();
        return;
    }
    // Works on a copy; the stored row stays untouched until post(), and cancel() only has to drop
    // the buffer.
    m_buffer = m_store->rows.at(m_row)->values;
    setState(State::Edit);
    Q_EMIT afterEdit();
}

// Order matters: bound controls first flush their text into the buffer, then the handler checks
// the complete record. If the handler throws, state and buffer are still intact and the user can
// go on editing.
void DataSet::post()
{
    if (!isEditing())
        return;
    Q_EMIT updateRecord();
    if (m_beforePost)
        m_beforePost(*this);
    std::shared_ptr<Row> row;
    if (m_state == State::Insert) {
        row = std::make_shared<Row>();
        row->values = m_buffer;
        row->status = RowStatus::Inserted;
        // The position was noted when the insert began, and a clone may have removed rows since,
        // so it is limited to the present size.
        m_store->rows.insert(std::clamp(m_insertAt, 0, int(m_store->rows.size())), row);
    } else {
        row = m_store->rows.at(m_row);
        row->values = m_buffer;
        // A row that was inserted stays Inserted when edited again, so whoever saves the changes
        // still sees it as new.
        if (row->status == RowStatus::Unmodified)
            row->status = RowStatus::Modified;
    }
    m_buffer.clear();
    sortRows();
    // Sorting may have moved the row, so its position is looked up by pointer and the cursor stays
    // on the posted record.
    m_row = int(m_store->rows.indexOf(row));
    m_bof = m_eof = false;
    setState(State::Browse);
    changed();
    Q_EMIT afterPost();
}

// Discards the buffer and returns to the row that was current before. After an insert the visible
// record changes back to another one, hence the extra scroll signal.
void DataSet::cancel()
{
    if (!isEditing())
        return;
    const bool inserting = m_state == State::Insert;
    m_buffer.clear();
    if (!validRow())
        m_row = m_store->rows.isEmpty() ? -1 : 0;
    setState(State::Browse);
    valuesChanged();
    Q_EMIT afterCancel();
    if (inserting)
        Q_EMIT afterScroll();
}

// In insert state there is no stored row yet, so deleting is the same as cancelling. Otherwise the
// following row becomes current.
void DataSet::deleteRecord()
{
    requireActive();
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    if (!validRow())
        throw DataSetError(QStringLiteral("%1: Cannot perform this operation on an empty dataset").arg(objectName()));
    // Runs while the row is still present and may throw to keep it. The store keeps no record of
    // deleted rows, so code that needs their values has to read them here; by afterDelete another
    // row is current.
    if (m_beforeDelete)
        m_beforeDelete(*this);
    m_buffer.clear();
    setState(State::Browse);
    m_store->rows.removeAt(m_row);
    // Deleting the last row steps back: with 3 rows and index 2, two rows remain and the index
    // becomes 1. Deleting the sole row gives -1, the mark for no current row.
    if (m_row >= m_store->rows.size())
        m_row = int(m_store->rows.size()) - 1;
    m_eof = m_store->rows.isEmpty();
    changed();
    Q_EMIT afterDelete();
    Q_EMIT afterScroll();
}

// Clears the shared store itself, so clones lose their rows too, unlike close(). Pending input is
// dropped and the before-delete handler is not called.
void DataSet::emptyDataSet()
{
    requireActive();
    m_buffer.clear();
    setState(State::Browse);
    m_store->rows.clear();
    m_row = -1;
    m_eof = m_bof = true;
    changed();
    Q_EMIT afterScroll();
}

DataSet::RowStatus DataSet::rowStatus() const
{
    // A row being inserted is not in the store yet, so its status comes from the state and not
    // from the row under the cursor.
    if (m_state == State::Insert)
        return RowStatus::Inserted;
    return validRow() ? m_store->rows.at(m_row)->status : RowStatus::Unmodified;
}

const QString &DataSet::indexFieldNames() const
{
    return m_store->indexFieldNames;
}

void DataSet::setIndexFieldNames(const QString &names)
{
    if (isEditing())
        post();
    // Validate before changing anything: a wrong name must not leave a half-set index.
    for (const QString &part : names.split(u';', Qt::SkipEmptyParts))
        fieldByName(part.trimmed().section(u' ', 0, 0));
    m_store->indexFieldNames = names;
    // On a closed dataset the order is only remembered; open() applies it.
    if (!isActive())
        return;
    // Keeps hold of the row itself, since its index means nothing once the rows are sorted.
    const std::shared_ptr<Row> current = validRow() ? m_store->rows.at(m_row) : nullptr;
    sortRows();
    if (current)
        m_row = int(m_store->rows.indexOf(current));
    changed();
}

namespace {

// NULL comes before any value. Numeric fields compare by value, so 9 precedes 10, where text order
// would put "10" first; if either side does not parse, text order decides.
int compareValues(const QVariant &a, const QVariant &b, bool numeric)
{
    if (!a.isValid() || !b.isValid())
        return int(a.isValid()) - int(b.isValid());
    if (numeric) {
        const auto da = Decimal::parse(variantText(a));
        const auto db = Decimal::parse(variantText(b));
        if (da && db)
            return *da < *db ? -1 : (*db < *da ? 1 : 0);
    }
    return variantText(a).compare(variantText(b));
}

} // namespace

// Sorts the shared rows in place by the index fields, the first name weighing most. Does not
// adjust the cursor: callers must find their row again.
void DataSet::sortRows()
{
    const QStringList parts = m_store->indexFieldNames.split(u';', Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return;
    struct Key
    {
        int index;
        bool numeric;
        bool descending;
    };
    // Names are resolved once up front, so the comparison, which runs many times, works with
    // indexes only. A part like "SALARY DESC" splits at the first blank into field name and
    // direction.
    QVector<Key> keys;
    for (const QString &part : parts) {
        const QString p = part.trimmed();
        const Field &f = fieldByName(p.section(u' ', 0, 0));
        keys << Key { f.index(), f.isNumeric(),
            p.section(u' ', 1).trimmed().compare(u"DESC", Qt::CaseInsensitive) == 0 };
    }
    // A stable sort keeps rows with equal keys in their previous order, so they do not change
    // places at each post.
    std::stable_sort(
        m_store->rows.begin(), m_store->rows.end(), [&](const std::shared_ptr<Row> &a, const std::shared_ptr<Row> &b) {
            for (const Key &k : keys) {
                int c = compareValues(a->values.value(k.index), b->values.value(k.index), k.numeric);
                // Reverses the whole comparison, which also puts NULL last in a descending field.
                if (k.descending)
                    c = -c;
                if (c != 0)
                    return c < 0;
            }
            return false;
        });
}

// The clone shares rows and definitions but has its own position, state, buffer and Field objects,
// and takes over no handlers. It starts on the first row and sees posted changes only, not input
// still in this cursor's buffer.
std::unique_ptr<DataSet> DataSet::cloneCursor(QObject *parent) const
{
    auto clone = std::make_unique<DataSet>(parent);
    clone->m_store = m_store;
    for (int i = 0; i < fieldCount(); ++i)
        clone->m_fields.push_back(std::unique_ptr<Field>(new Field(clone.get(), i)));
    if (isActive()) {
        // Set directly and not through setState(), as nothing can be connected to the new object
        // yet.
        clone->m_state = State::Browse;
        clone->m_row = m_store->rows.isEmpty() ? -1 : 0;
        clone->m_eof = m_store->rows.isEmpty();
    }
    return clone;
}

// Must be paired with enableControls(); after two calls, two enables are needed. Only
// dataChanged() and recordChanged() are held back, so afterScroll() and the other events still
// fire.
void DataSet::disableControls()
{
    ++m_disableCount;
}

void DataSet::enableControls()
{
    // The changes held back are replaced by one full reload when the outermost pair ends. A
    // surplus call does nothing.
    if (m_disableCount > 0 && --m_disableCount == 0)
        changed();
}

void DataSet::changed()
{
    if (m_disableCount == 0)
        Q_EMIT dataChanged();
}

void DataSet::valuesChanged()
{
    if (m_disableCount == 0)
        Q_EMIT recordChanged(-1);
}

// The row under edit is read from the buffer, so a grid shows input before it is posted. A row
// being inserted has no index here until post(). Rows out of range read as NULL.
QVariant DataSet::valueAt(int row, int fieldIndex) const
{
    if (m_state == State::Edit && row == m_row)
        return m_buffer.value(fieldIndex);
    if (row < 0 || row >= m_store->rows.size())
        return QVariant();
    return m_store->rows.at(row)->values.value(fieldIndex);
}

QString DataSet::textAt(int row, int fieldIndex) const
{
    return variantText(valueAt(row, fieldIndex));
}

// Applies the same rule as Field::displayText(), but for any row and without moving the cursor.
// The field index must be valid.
QString DataSet::displayTextAt(int row, int fieldIndex) const
{
    const QString text = textAt(row, fieldIndex);
    const FieldDef &def = m_store->defs.at(fieldIndex);
    if (text.isEmpty() || !isNumericType(def.type) || def.displayFormat.isEmpty())
        return text;
    return formatNumberText(def.displayFormat, text);
}

} // namespace insa::data
