#pragma once

#include "platform/db/Decimal.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <initializer_list>

namespace insa::db {

class Connection;

enum class ParamDir { In, Out, InOut };
enum class ParamType { Text, Integer, Decimal, Blob };

struct ProcParam
{
    QString name; // as declared, e.g. "pEMP_NO"
    ParamDir dir = ParamDir::In;
    ParamType type = ParamType::Text;
};

// Text inputs named in order: the parameters most procedures declare.
QList<ProcParam> textInputs(std::initializer_list<const char *> names);

class ProcCall;
using ProcBody = std::function<void(ProcCall &)>;

struct ProcDef
{
    QString name;
    QList<ProcParam> params;
    ProcBody body;
};

// The stored code of this program: procedures registered by name with their declared
// parameters. Each library of stored code registers its procedures explicitly
// (register<Subsystem>Procedures()); the program and the tests call registerProgramProcedures()
// (database/procs/Procedures.h) once before any procedure is looked up.
class ProcRegistry
{
public:
    static ProcRegistry &instance();
    // Registers (or replaces) a procedure. Names are matched without regard to case.
    void add(ProcDef def);
    const ProcDef *find(const QString &name) const;
    QStringList names() const;

private:
    QHash<QString, ProcDef> m_procs;
};

// What a procedure body sees: the caller's connection and the parameters by name.
class ProcCall
{
public:
    ProcCall(Connection &connection, const ProcDef &def, QHash<QString, QVariant> &values);

    Connection &db() const { return m_connection; }
    const QString &procName() const { return m_def.name; }

    // Input values (empty text / 0 when the caller left them NULL).
    QString str(const QString &name) const;
    qint64 int64(const QString &name) const;
    Decimal decimal(const QString &name) const;
    QVariant value(const QString &name) const;
    bool isNull(const QString &name) const;

    void setOut(const QString &name, const QVariant &value);
    void setOut(const QString &name, const QString &value) { setOut(name, QVariant(value)); }
    void setOut(const QString &name, qint64 value) { setOut(name, QVariant(static_cast<qlonglong>(value))); }
    void setOut(const QString &name, const Decimal &value) { setOut(name, QVariant(value.toString())); }

private:
    QString key(const QString &name) const;

    Connection &m_connection;
    const ProcDef &m_def;
    QHash<QString, QVariant> &m_values;
};

// The stored-procedure component of the forms (prcProc and the like): look a procedure up by
// name, bind its parameters by name, run it on the caller's connection.
//
// The call is atomic: inside the caller's transaction it runs under a savepoint (a failure
// undoes only the call, and the caller's rollback undoes it too); without a transaction it
// runs in one of its own that is committed on success.
class StoredProc
{
public:
    explicit StoredProc(Connection &connection, const QString &procName = QString());

    // Selects the procedure; throws DbError when no procedure has that name.
    void setProcName(const QString &name);
    const QString &procName() const { return m_name; }
    // Declared parameter names in order.
    QStringList paramNames() const;

    // Binds an input by name ("pEMP_NO" or "PEMP_NO"); throws DbError for an unknown name.
    void setParam(const QString &name, const QVariant &value);
    void setParam(const QString &name, const QString &value) { setParam(name, QVariant(value)); }
    void setParam(const QString &name, const char *value) { setParam(name, QString::fromUtf8(value)); }
    void setParam(const QString &name, qint64 value) { setParam(name, QVariant(static_cast<qlonglong>(value))); }
    void clearParams();

    void execProc();

    // Parameter values after the call (outputs) or as bound (inputs).
    QVariant param(const QString &name) const;
    QString paramStr(const QString &name) const;
    qint64 paramInt64(const QString &name) const;

private:
    QString keyOf(const QString &name) const;

    Connection &m_connection;
    QString m_name;
    const ProcDef *m_def = nullptr;
    QHash<QString, QVariant> m_values; // by upper-case parameter name
};

} // namespace insa::db
