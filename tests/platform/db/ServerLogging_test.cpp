#include "platform/db/ServerLogging.h"

#include <gtest/gtest.h>

namespace {

using insa::db::parameterLoggingOf;

// The server's error log carries a failing row's values unless errors are logged tersely to a text
// log: csvlog and jsonlog write the detail whatever the verbosity. A server whose settings cannot
// be changed by a session (log_destination) is judged from what it reports alone.
TEST(ServerLogging, ErrorsReachTheLogWithTheirRowsUnlessTerseInATextLog)
{
    const QHash<QString, QString> terse { { QStringLiteral("log_error_verbosity"), QStringLiteral("terse") } };
    struct Case
    {
        QString destination; // empty: not reported
        QString minMessages; // empty: not reported (warning)
        const char *named; // the setting refused, "" none
    };
    const Case cases[] = {
        { QString(), QString(), "" },
        { QStringLiteral("stderr"), QString(), "" },
        { QStringLiteral("syslog"), QString(), "" },
        { QStringLiteral("csvlog"), QString(), "log_destination=csvlog" },
        { QStringLiteral("stderr,jsonlog"), QString(), "log_destination=stderr,jsonlog" },
        { QStringLiteral("csvlog"), QStringLiteral("error"), "log_destination=csvlog" },
        // A server that logs no error logs no error's detail either.
        { QStringLiteral("csvlog"), QStringLiteral("fatal"), "" },
        { QStringLiteral("jsonlog"), QStringLiteral("log"), "" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.destination + u'/' + c.minMessages).toStdString());
        QHash<QString, QString> settings = terse;
        if (!c.destination.isEmpty())
            settings.insert(QStringLiteral("log_destination"), c.destination);
        if (!c.minMessages.isEmpty())
            settings.insert(QStringLiteral("log_min_messages"), c.minMessages);
        const auto logging = parameterLoggingOf(settings);
        if (!*c.named) {
            EXPECT_FALSE(logging.has_value()) << logging->setting.toStdString();
            continue;
        }
        ASSERT_TRUE(logging.has_value());
        EXPECT_EQ(logging->setting.toStdString(), c.named);
        EXPECT_EQ(logging->safe, QStringLiteral("log_destination=stderr or syslog"));
        EXPECT_FALSE(logging->coversKey);
    }
    // Not terse: the verbosity is named first, whatever the destination.
    EXPECT_EQ(parameterLoggingOf({ { QStringLiteral("log_destination"), QStringLiteral("csvlog") } })->setting,
        QStringLiteral("log_error_verbosity="));
}

} // namespace
