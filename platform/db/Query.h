#pragma once

#include "platform/db/Decimal.h"

#include <QByteArray>
#include <QHash>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <initializer_list>
#include <memory>
#include <utility>

namespace insa::db {

class Connection;

// Kind of a result field, from the column's declared type (or the value where there is none).
enum class FieldKind { Unknown, Text, Integer, Decimal, Blob };

struct FieldInfo
{
    QString name; // upper case on every engine
    FieldKind kind = FieldKind::Unknown;
    int size = -1; // VARCHAR length or NUMERIC precision, -1 when unknown
    int scale = 0; // NUMERIC scale
};

// A statement with named parameters ":pNAME", always bound, never spliced into the text.
//
// - The empty string is bound as NULL; NULL reads back as empty text.
// - Parameter and field names are matched without regard to case ("pEmp_No" finds :pEMP_NO).
// - Every parameter of the statement must be bound before exec() (ORA-01008 otherwise).
// - Results are read forward, row by row. On PostgreSQL values travel as parameters of the
//   extended protocol and rows are read as they arrive; running another statement on the
//   connection meanwhile keeps the rest of the rows for this query.
class Query
{
public:
    explicit Query(Connection &connection);
    Query(Connection &connection, const QString &sql);
    ~Query();
    Query(const Query &) = delete;
    Query &operator=(const Query &) = delete;

    // Sets the statement; the bindings are cleared. Preparation happens on the first exec().
    void prepare(const QString &sql);
    const QString &sql() const { return m_sql; }
    // The statement's parameter names in order of first appearance, upper case, without ':'.
    const QStringList &paramNames() const { return m_paramNames; }
    bool hasParam(const QString &name) const;

    // Binds a value by name ("pEMP_NO" or ":pEMP_NO"); throws DbError for a name the statement
    // does not have. Empty texts and invalid variants are bound as NULL.
    Query &bind(const QString &name, const QVariant &value);
    Query &bind(const QString &name, const QString &value);
    Query &bind(const QString &name, const char *value) { return bind(name, QString::fromUtf8(value)); }
    Query &bind(const QString &name, qint64 value);
    Query &bind(const QString &name, int value) { return bind(name, static_cast<qint64>(value)); }
    Query &bind(const QString &name, const Decimal &value);
    Query &bind(const QString &name, const QByteArray &value);
    Query &bindAll(std::initializer_list<std::pair<QString, QVariant>> values);
    void clearBindings();

    // Runs the statement; throws DbError. Inside an open transaction a failure undoes only
    // this statement.
    void exec();
    // prepare(sql) and exec() for a statement without parameters.
    void exec(const QString &sql);

    bool next();
    // Rows changed by the last INSERT, UPDATE or DELETE (-1 when deferred: DeferredWrites).
    int rowsAffected() const;
    bool isSelect() const;
    void close();

    int fieldCount() const { return m_fields.size(); }
    const FieldInfo &field(int index) const { return m_fields.at(index); }
    const QVector<FieldInfo> &fields() const { return m_fields; }
    // Index of a field by name (any case), -1 when there is none.
    int indexOf(const QString &name) const;

    // The engine's value; NULL gives an invalid QVariant.
    QVariant value(int index) const;
    bool isNull(int index) const;
    // Text: NULL reads as "", numbers in canonical form ("0.045", "1200").
    QString str(int index) const;
    // Whole number: NULL reads as 0; a fraction is truncated toward zero. Throws ORA-01722 for text
    // that is not a number.
    qint64 int64(int index) const;
    Decimal decimal(int index) const;
    QByteArray bytes(int index) const;

    QVariant value(const QString &name) const { return value(require(name)); }
    bool isNull(const QString &name) const { return isNull(require(name)); }
    QString str(const QString &name) const { return str(require(name)); }
    qint64 int64(const QString &name) const { return int64(require(name)); }
    Decimal decimal(const QString &name) const { return decimal(require(name)); }
    QByteArray bytes(const QString &name) const { return bytes(require(name)); }

    // The first column of the first row as text ("" when there is no row).
    static QString scalar(
        Connection &connection, const QString &sql, std::initializer_list<std::pair<QString, QVariant>> values = {});

    // Names of the ":name" placeholders of `sql` in order of first appearance (as written).
    static QStringList placeholders(const QString &sql);
    // `sql` with each ":name" replaced by "$n", n the position of the name in `names` (upper case,
    // without ':') plus one: the PostgreSQL form.
    static QString numberedPlaceholders(const QString &sql, const QStringList &names);

    // Throws ORA-01008 when a parameter of the statement is not bound.
    void checkBound() const;

    // PostgreSQL: reads the rest of this query's rows into memory (another statement is about to
    // run on the connection).
    void pgBufferRest();

private:
    friend class BulkStatement;
    struct PgRows;

    int require(const QString &name) const;
    void readFields();
    qsizetype paramIndex(const QString &name) const;
    FieldKind valueKind(int index) const;
    // The value of a field of the current row as the engine's kind (invalid for NULL).
    QVariant raw(int index) const;
    // PostgreSQL: the text of a field of the current row with its type and length; null when there
    // is no current row, no such field or the value is NULL.
    const char *pgCell(int index, unsigned *type = nullptr, int *length = nullptr) const;
    void pgExec();
    QString protectedOnWorkstation(const QString &sql);
    bool plainWrite() const;
    void pgSendDeferred();
    bool pgNext();
    void pgDiscard();

    Connection &m_connection;
    QSqlQuery m_query;
    QString m_sql;
    bool m_prepared = false;
    QStringList m_paramNames; // upper case
    mutable qsizetype m_nextParam = 0; // where paramIndex() starts looking
    QStringList m_placeholders; // as written, with ':'
    QVector<QVariant> m_values;
    QVector<bool> m_bound;
    QVector<bool> m_protected; // protected on the workstation as bound (PostgreSQL)
    QVector<FieldInfo> m_fields;
    QHash<QString, int> m_fieldIndex;
    QString m_pgSql; // the statement with $n placeholders (PostgreSQL)
    mutable int m_plainWrite = -1; // plainWrite() once known
    std::unique_ptr<PgRows> m_pg;
};

} // namespace insa::db
