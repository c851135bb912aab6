#pragma once

#include "platform/print/RecordSource.h"
#include "platform/print/Report.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace insa::db {
class Connection;
}

namespace insa::report {

// The values of a parameter string as the calling screens write it: "/rp " followed by each
// value in square brackets, the brackets adjacent or separated by blanks, blanks after the last
// one allowed. nullopt for a string that is not of that form: no "/rp", a bracket left open, text
// between or after the brackets, or a value holding a bracket (it would have shifted the values
// that follow it).
std::optional<QStringList> parseParameterString(const QString &parameters);

// A report made by the program: its pages laid out on the print engine over rows it read itself.
// Holds the records the report walks.
struct BuiltInResult
{
    // Why the report was not made; empty when made.
    QString refusal;
    std::unique_ptr<print::RecordSource> source;
    std::unique_ptr<print::Report> report;
};

// A report definition ("PAY_BANK.mrd") that the program makes itself instead of a report server.
// `refusal` is the right check of the calling screen, asked with the values before anything is
// read: empty lets the report be made. `build` reads with every value bound and lays the pages out.
struct BuiltInReport
{
    QString fileName;
    std::function<QString(const QStringList &values)> refusal;
    std::function<BuiltInResult(db::Connection &connection, const QStringList &values)> build;
};

// The message of a parameter string that cannot be read.
inline const QString kBadParameters = QStringLiteral("보고서 조건이 올바르지 않습니다.");

// The built-in reports of a subsystem, by definition file name (matched without regard to case,
// as the report server's file names were).
class BuiltInRegistry
{
public:
    void add(BuiltInReport report);
    // Adds every report of `other` (a subsystem's reports to the program's).
    void add(const BuiltInRegistry &other);
    const BuiltInReport *find(const QString &fileName) const;
    QStringList fileNames() const;

    // Parses the string, asks the right check, then builds: a refused or unreadable request reads
    // nothing.
    static BuiltInResult run(const BuiltInReport &report, db::Connection &connection, const QString &parameters);

private:
    QHash<QString, BuiltInReport> m_reports;
};

// The built-in reports of the whole program: each subsystem adds its own when its screens are
// registered, and every report viewer finds a definition there unless its form names its own.
BuiltInRegistry &programReports();

} // namespace insa::report
