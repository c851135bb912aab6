#pragma once

#include "platform/db/Decimal.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <vector>

namespace insa::db {
class Query;
}

namespace insa::data {

// Field types of a client dataset. The numeric ones are those that get number display formats.
enum class FieldType {
    String,
    SmallInt,
    Integer,
    Word,
    LargeInt,
    Float,
    Currency,
    Bcd,
    FmtBcd,
    Date,
    DateTime,
    Boolean,
    Memo,
    Blob
};

bool isNumericType(FieldType type);
bool isIntegerType(FieldType type);

class DataSet;

// One column of a dataset, read and written at the dataset's current record (or its edit buffer
// while editing or inserting). Values are stored as text, qint64, double or bytes; NULL is an
// invalid QVariant and reads as empty text or 0.
class Field
{
public:
    const QString &name() const;
    FieldType type() const;
    int size() const;
    int index() const { return m_index; }
    DataSet *dataSet() const { return m_dataSet; }
    bool isNumeric() const { return isNumericType(type()); }

    // "#,##0" and the like (formatNumber); empty shows the plain value.
    const QString &displayFormat() const;
    void setDisplayFormat(const QString &format);
    // Delphi-style edit mask of data-aware edits bound to the field ("9999-99-99;1;_").
    const QString &editMask() const;
    void setEditMask(const QString &mask);
    // The name shown in titles and messages; the field name when empty.
    QString displayLabel() const;
    void setDisplayLabel(const QString &label);
    bool isReadOnly() const;
    void setReadOnly(bool readOnly);

    QVariant value() const;
    // Throws DataSetError unless the dataset is in edit or insert state.
    void setValue(const QVariant &value);
    bool isNull() const;
    void clear() { setValue(QVariant()); }

    QString asString() const;
    void setAsString(const QString &text);
    // Throw ConvertError for a text that is not a number.
    qint64 asInteger() const;
    void setAsInteger(qint64 value) { setValue(value); }
    double asFloat() const;
    void setAsFloat(double value) { setValue(value); }
    Decimal asDecimal() const;
    // The value with the display format applied.
    QString displayText() const;

private:
    friend class DataSet;
    Field(DataSet *dataSet, int index)
        : m_dataSet(dataSet)
        , m_index(index)
    {
    }

    DataSet *m_dataSet;
    int m_index;
};

// The in-memory client dataset: a field list, rows, a current record and the browse, edit and
// insert states with post and cancel, as the screens' client datasets work.
//
// Events: after-open/close/scroll/insert/edit/post/cancel/delete are Qt signals; before-post and
// before-delete are handlers that may throw to stop the operation (a silent abort in a screen).
// Data-aware controls listen to recordChanged() and dataChanged() and flush pending input on
// updateRecord(), which post() emits first.
class DataSet : public QObject
{
    Q_OBJECT

public:
    enum class State { Inactive, Browse, Edit, Insert };
    // Change status of a row since it was loaded.
    enum class RowStatus { Unmodified, Modified, Inserted };

    explicit DataSet(QObject *parent = nullptr);
    ~DataSet() override;

    // Field definitions; only while inactive.
    Field &addField(const QString &name, FieldType type, int size = 0);
    void clearFields();

    // Opens with no rows (the fields defined so far).
    void createDataSet();
    // Opens with every row of an executed SELECT; the fields come from the query's fields
    // (kinds and sizes) when none are defined, otherwise values go to the fields of the same name.
    void open(db::Query &query);
    void close();
    bool isActive() const { return m_state != State::Inactive; }
    State state() const { return m_state; }
    bool isEditing() const { return m_state == State::Edit || m_state == State::Insert; }

    int fieldCount() const;
    Field &field(int index) const;
    // Throws DataSetError for a name the dataset does not have (any case).
    Field &fieldByName(const QString &name) const;
    Field *findField(const QString &name) const;
    QStringList fieldNames() const;

    // Cursor. recNo() is 1-based (0 when empty); the cursor never leaves the rows.
    int recordCount() const;
    int recNo() const { return m_row + 1; }
    bool isEmpty() const { return recordCount() == 0; }
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    void first();
    void last();
    void next();
    void prior();
    // Moves to the 1-based record number (clamped to the rows).
    void setRecNo(int recNo);
    // Finds the first row whose fields (";"-separated names) equal the values; moves to it.
    bool locate(const QString &fieldNames, const QVariantList &values);

    // Edit states. append() and insert() enter insert state (a new row at the end / before the
    // current row); edit() the edit state; post() writes the buffer into the row; cancel()
    // discards it. Leaving the current row while editing posts first.
    void append();
    void insert();
    void edit();
    void post();
    void cancel();
    // Deletes the current row (before-delete may stop it).
    void deleteRecord();
    // Removes every row, staying open.
    void emptyDataSet();
    // Change status of the current row.
    RowStatus rowStatus() const;

    // Sort order by ";"-separated field names (empty: load/insert order). Kept after posts.
    // A name followed by " DESC" sorts that field in descending order.
    const QString &indexFieldNames() const;
    void setIndexFieldNames(const QString &names);

    // A second cursor over the same rows (print forms walk it without moving this one).
    std::unique_ptr<DataSet> cloneCursor(QObject *parent = nullptr) const;

    // Stops the signals to bound controls during bulk walks (exports); nests.
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return m_disableCount > 0; }

    using Handler = std::function<void(DataSet &)>;
    void setBeforePost(Handler handler) { m_beforePost = std::move(handler); }
    void setBeforeDelete(Handler handler) { m_beforeDelete = std::move(handler); }

    // Values of any row (0-based), for grids and exports.
    QVariant valueAt(int row, int fieldIndex) const;
    QString textAt(int row, int fieldIndex) const;
    QString displayTextAt(int row, int fieldIndex) const;

Q_SIGNALS:
    void afterOpen();
    void afterClose();
    void afterScroll();
    void afterInsert();
    void afterEdit();
    void afterPost();
    void afterCancel();
    void afterDelete();
    void stateChanged();
    // The rows or their order changed (grids reload).
    void dataChanged();
    // A value of the current record changed (bound controls refresh).
    void recordChanged(int fieldIndex);
    // Posting is about to read the buffer: bound controls write their pending text.
    void updateRecord();

private:
    friend class Field;
    struct FieldDef;
    struct Row;
    struct Store;

    QVariant currentValue(int index) const;
    void setCurrentValue(int index, const QVariant &value);
    void requireActive() const;
    void setState(State state);
    void scrolled();
    void moveTo(int row);
    void sortRows();
    void changed();
    void valuesChanged();
    bool validRow() const;
    static QVariant convert(FieldType type, const QVariant &value);

    std::shared_ptr<Store> m_store;
    std::vector<std::unique_ptr<Field>> m_fields;
    State m_state = State::Inactive;
    int m_row = -1;
    bool m_eof = true;
    bool m_bof = true;
    QVector<QVariant> m_buffer;
    int m_insertAt = -1;
    int m_disableCount = 0;
    Handler m_beforePost;
    Handler m_beforeDelete;
};

} // namespace insa::data
