#pragma once

// What the filing-file tests share: the fixture company of the expected files of
// tests/settlement/golden/ and the reading of those files.

#include "database/procs/settlement/FilingFile.h"

#include <QFile>
#include <QString>

namespace insa::test {

// The company of tests/settlement/golden/filing_fields.py.
inline procs::settlement::FilingCompany filingTestCompany()
{
    return { QStringLiteral("하린리조트"), QStringLiteral("김하린"), QStringLiteral("1234567890"),
        QStringLiteral("1101110123456"), QStringLiteral("225") };
}

inline QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An expected file of tests/settlement/golden/; with `today` (yyyy-mm-dd) as the submission date
// of its record A (bytes 7 to 14).
inline QByteArray goldenFile(const char *name, const QString &today = {})
{
    QByteArray bytes = readBytes(QStringLiteral(INSA_SETTLEMENT_GOLDEN "/") + QLatin1String(name));
    if (!today.isEmpty())
        bytes.replace(6, 8, QString(today).remove(u'-').toLatin1());
    return bytes;
}

} // namespace insa::test
