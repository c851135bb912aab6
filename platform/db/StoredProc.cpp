/*
 * Runs stored procedures that are C++ functions looked up by name in a process-wide registry. A
 * StoredProc selects a definition, holds its parameter values under upper-case names, and passes a
 * copy of them to the body through a ProcCall. The body reads inputs and writes outputs in that
 * copy, which replaces the caller's values only after the commit. Procedures have to be registered
 * before one is selected, and selecting one resets the values bound so far.
 */
#include "platform/db/StoredProc.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/ErrorMap.h"

namespace insa::db {

namespace {

DbError unknownParam(const QString &proc, const QString &name)
{
    return DbError(
        native::Generic, DbError::oraMessage(6550, QStringLiteral("%1 has no parameter %2").arg(proc, name)));
}

QString toText(const QVariant &v)
{
    // NULL and empty text become the same thing here, which is why isNull() can simply test for
    // empty text.
    if (!v.isValid() || v.isNull())
        return QString();
    return v.toString();
}

} // namespace

QList<ProcParam> textInputs(std::initializer_list<const char *> names)
{
    QList<ProcParam> out;
    for (const char *name : names)
        out << ProcParam { QString::fromLatin1(name) };
    return out;
}

ProcRegistry &ProcRegistry::instance()
{
    static ProcRegistry registry;
    return registry;
}

void ProcRegistry::add(ProcDef def)
{
    // The key is taken first because the next line moves def, its name included.
    const QString key = def.name.toUpper();
    m_procs.insert(key, std::move(def));
}

const ProcDef *ProcRegistry::find(const QString &name) const
{
    // The result points into the registry's own hash, so registration should be finished before
    // anyone keeps it.
    const auto it = m_procs.constFind(name.toUpper());
    return it == m_procs.constEnd() ? nullptr : &*it;
}

QStringList ProcRegistry::names() const
{
    QStringList out;
    for (const ProcDef &d : m_procs)
        out << d.name;
    // QHash has no stable order; sorting makes the list repeatable.
    out.sort();
    return out;
}

ProcCall::ProcCall(Connection &connection, const ProcDef &def, QHash<QString, QVariant> &values)
    : m_connection(connection)
    , m_def(def)
    , m_values(values)
{
}

QString ProcCall::key(const QString &name) const
{
    // ":pEmp_No" and "pemp_no" both become "PEMP_NO". clearParams() inserted every declared name,
    // so a missing key means an undeclared parameter, not an unset one.
    QString k = name.toUpper();
    if (k.startsWith(QLatin1Char(':')))
        k.remove(0, 1);
    if (!m_values.contains(k))
        throw unknownParam(m_def.name, name);
    return k;
}

QString ProcCall::str(const QString &name) const
{
    return toText(m_values.value(key(name)));
}

qint64 ProcCall::int64(const QString &name) const
{
    // NULL reads as 0, but text that is not a number throws, unlike paramInt64(), which gives 0
    // for both.
    const QString s = str(name);
    if (s.isEmpty())
        return 0;
    const auto d = Decimal::parse(s);
    if (!d)
        throw DbError(native::InvalidNumber,
            DbError::oraMessage(native::InvalidNumber, QStringLiteral("invalid number in %1: %2").arg(name, s)));
    return d->toInt64();
}

Decimal ProcCall::decimal(const QString &name) const
{
    const QString s = str(name);
    if (s.isEmpty())
        return Decimal();
    const auto d = Decimal::parse(s);
    if (!d)
        throw DbError(native::InvalidNumber,
            DbError::oraMessage(native::InvalidNumber, QStringLiteral("invalid number in %1: %2").arg(name, s)));
    return *d;
}

QVariant ProcCall::value(const QString &name) const
{
    return m_values.value(key(name));
}

bool ProcCall::isNull(const QString &name) const
{
    return str(name).isEmpty();
}

void ProcCall::setOut(const QString &name, const QVariant &value)
{
    m_values[key(name)] = value;
}

StoredProc::StoredProc(Connection &connection, const QString &procName)
    : m_connection(connection)
{
    if (!procName.isEmpty())
        setProcName(procName);
}

void StoredProc::setProcName(const QString &name)
{
    // The lookup comes before any change, so an unknown name leaves the earlier selection and its
    // values in place.
    const ProcDef *def = ProcRegistry::instance().find(name);
    if (!def)
        throw DbError(6550, DbError::oraMessage(6550, QStringLiteral("identifier '%1' must be declared").arg(name)));
    m_name = def->name;
    m_def = def;
    clearParams();
}

QStringList StoredProc::paramNames() const
{
    QStringList out;
    if (m_def)
        for (const ProcParam &p : m_def->params)
            out << p.name;
    return out;
}

QString StoredProc::keyOf(const QString &name) const
{
    QString k = name.toUpper();
    if (k.startsWith(QLatin1Char(':')))
        k.remove(0, 1);
    if (!m_values.contains(k))
        throw unknownParam(m_name, name);
    return k;
}

void StoredProc::setParam(const QString &name, const QVariant &value)
{
    m_values[keyOf(name)] = value;
}

void StoredProc::clearParams()
{
    m_values.clear();
    // Each declared name gets a null entry, which is what keyOf() checks names against.
    if (m_def)
        for (const ProcParam &p : m_def->params)
            m_values.insert(p.name.toUpper(), QVariant());
}

void StoredProc::execProc()
{
    if (!m_def)
        throw DbError(6550, DbError::oraMessage(6550, QStringLiteral("no procedure selected")));
    // Outputs start empty on every call.
    for (const ProcParam &p : m_def->params)
        if (p.dir == ParamDir::Out)
            m_values[p.name.toUpper()] = QVariant();
    // The body works on a copy: if it throws, inputs stay as bound and pure outputs stay null.
    QHash<QString, QVariant> values = m_values;
    const bool wasBatch = m_connection.batchMode();
    Transaction tx(m_connection);
    m_connection.setBatchMode(true);
    try {
        ProcCall call(m_connection, *m_def, values);
        m_def->body(call);
        // The caller's batch mode is put back before the commit, and also when the body throws; in
        // that case tx is left uncommitted.
        m_connection.setBatchMode(wasBatch);
        tx.commit();
    } catch (...) {
        m_connection.setBatchMode(wasBatch);
        throw;
    }
    m_values = values;
}

QVariant StoredProc::param(const QString &name) const
{
    return m_values.value(keyOf(name));
}

QString StoredProc::paramStr(const QString &name) const
{
    return toText(param(name));
}

qint64 StoredProc::paramInt64(const QString &name) const
{
    const auto d = Decimal::parse(paramStr(name));
    return d ? d->toInt64() : 0;
}

} // namespace insa::db
