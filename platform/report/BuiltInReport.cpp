/*
 * Keeps reports built in code under their lower-cased file names and runs them with values taken
 * from a parameter string. run() parses the string, lets the report refuse the values, and only
 * then builds; a refusal comes back as text in the result.
 */
#include "platform/report/BuiltInReport.h"

namespace insa::report {

// "/rp [A][ 12 ]" gives "A" and " 12 ", inner spaces kept, and "[]" gives an empty value. "/rp"
// alone is a valid empty list, unlike nullopt, which marks a malformed string such as "/rp[A]" (no
// space) or "/rp [A[B]".
std::optional<QStringList> parseParameterString(const QString &parameters)
{
    const QString text = parameters.trimmed();
    if (!text.startsWith(QStringLiteral("/rp"), Qt::CaseInsensitive))
        return std::nullopt;
    QStringList values;
    qsizetype i = 3;
    if (i < text.size() && !text.at(i).isSpace())
        return std::nullopt;
    while (i < text.size()) {
        if (text.at(i).isSpace()) {
            ++i;
            continue;
        }
        if (text.at(i) != u'[')
            return std::nullopt;
        const qsizetype close = text.indexOf(u']', i + 1);
        if (close < 0)
            return std::nullopt;
        const QString value = text.mid(i + 1, close - i - 1);
        if (value.contains(u'['))
            return std::nullopt;
        values << value;
        i = close + 1;
    }
    return values;
}

void BuiltInRegistry::add(BuiltInReport report)
{
    // Taken before the move, which may empty fileName.
    const QString key = report.fileName.toLower();
    m_reports.insert(key, std::move(report));
}

void BuiltInRegistry::add(const BuiltInRegistry &other)
{
    for (const BuiltInReport &r : other.m_reports)
        add(r);
}

BuiltInRegistry &programReports()
{
    // Created on the first call, so static initialisers elsewhere can already use it.
    static BuiltInRegistry registry;
    return registry;
}

const BuiltInReport *BuiltInRegistry::find(const QString &fileName) const
{
    const auto it = m_reports.constFind(fileName.toLower());
    // Points into the registry, so don't keep it across later add() calls.
    return it == m_reports.cend() ? nullptr : &it.value();
}

QStringList BuiltInRegistry::fileNames() const
{
    QStringList names;
    for (const BuiltInReport &r : m_reports)
        names << r.fileName;
    names.sort(Qt::CaseInsensitive);
    return names;
}

BuiltInResult BuiltInRegistry::run(const BuiltInReport &report, db::Connection &connection, const QString &parameters)
{
    BuiltInResult result;
    const std::optional<QStringList> values = parseParameterString(parameters);
    if (!values) {
        result.refusal = kBadParameters;
        return result;
    }
    // The check is optional; an empty answer means go on.
    if (report.refusal) {
        result.refusal = report.refusal(*values);
        if (!result.refusal.isEmpty())
            return result;
    }
    return report.build(connection, *values);
}

} // namespace insa::report
