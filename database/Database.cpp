#include "database/Database.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/ErrorMap.h"
#include "platform/db/Migrator.h"
#include "platform/db/PersonalData.h"
#include "platform/db/Query.h"
#include "platform/db/Roles.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>

#include <algorithm>
#include <iterator>

namespace insa::database {

namespace {

// The columns whose value the tables' checks on PostgreSQL keep: a day or month in its one format
// (the day formats' files) or one of a fixed choice (the entry values). SQLite cannot add a check
// to a table, so triggers of the same list refuse there what the checks refuse; on PostgreSQL a
// trigger of the check's own condition refuses it first, so that on both engines the refusal says
// in Korean which values the column of the table takes, rather than naming the check.
const QStringList kCheckFiles { QStringLiteral(":/insa/schema/C1-day-formats.sql"),
    QStringLiteral(":/insa/schema/C2-plan-day-formats.sql"), QStringLiteral(":/insa/schema/C4-entry-day-formats.sql"),
    QStringLiteral(":/insa/schema/C4-entry-values.sql"), QStringLiteral(":/insa/schema/C5-screen-day-formats.sql"),
    QStringLiteral(":/insa/schema/C7-labour-day-formats.sql"),
    QStringLiteral(":/insa/schema/C7-second-chart-day-formats.sql"),
    QStringLiteral(":/insa/schema/C7-duty-cost-allowance-formats.sql"),
    QStringLiteral(":/insa/schema/C8-labour-input-month-formats.sql"),
    QStringLiteral(":/insa/schema/C8-pay-exception-months.sql"),
    QStringLiteral(":/insa/schema/C8-record-day-formats.sql"), QStringLiteral(":/insa/schema/C9-wage-row-values.sql"),
    QStringLiteral(":/insa/schema/C9-labour-deduction-values.sql"),
    QStringLiteral(":/insa/schema/D0-order-and-institution-values.sql"),
    QStringLiteral(":/insa/schema/D1-part-time-values.sql"), QStringLiteral(":/insa/schema/D2-pay-base-values.sql"),
    QStringLiteral(":/insa/schema/D2-entry-choice-values.sql"),
    QStringLiteral(":/insa/schema/D3-credit-payment-values.sql"),
    QStringLiteral(":/insa/schema/D3-labour-holiday-day-formats.sql"),
    QStringLiteral(":/insa/schema/D3-suspension-day-values.sql") };
const QString kDayPattern = QStringLiteral("^[0-9]{4}-(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])$");
const QString kMonthPattern = QStringLiteral("^[0-9]{4}(0[1-9]|1[0-2])$");
// A day typed without its hyphens ('YYYYMMDD': the cards' days).
const QString kPlainDayPattern = QStringLiteral("^[0-9]{4}(0[1-9]|1[0-2])(0[1-9]|[12][0-9]|3[01])$");
// A month, or '000000' for none (the labourers' schooling made from an application without its
// start).
const QString kMonthOrNonePattern = QStringLiteral("^([0-9]{4}(0[1-9]|1[0-2])|000000)$");
// A code that fills a column of four characters, as the screens' code edits take it (no space at
// either end: they trim what is typed before they count it).
const QString kFourCharacterCodePattern = QStringLiteral("^[^ ].{2}[^ ]$");
// A clock time typed without its colon ('HHMM': the cards' windows).
const QString kClockTimePattern = QStringLiteral("^([01][0-9]|2[0-3])[0-5][0-9]$");

struct CheckedColumn
{
    enum Kind { Day, Month, PlainDay, MonthOrNone, FourCharacterCode, ClockTime, Choice, NotNegative, Required };
    QString table;
    QString column;
    QString condition; // the check's own condition on the column
    Kind kind;
    QStringList values; // of a choice
};

QList<CheckedColumn> checkedColumns()
{
    static const QRegularExpression check(
        QStringLiteral("ALTER TABLE (\\w+) ADD CONSTRAINT \\w+ CHECK \\(((\\w+)"
                       " (?:~ '([^']*)'|IN \\(((?:'[^']*'(?:, )?)+)\\)|(>= 0)|(IS NOT NULL)))\\) NOT VALID$"));
    static const QRegularExpression quoted(QStringLiteral("'([^']*)'"));
    QList<CheckedColumn> columns;
    for (const QString &name : kCheckFiles) {
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly))
            db::DbError::raise(db::native::Generic, QStringLiteral("%1: cannot be read").arg(name));
        for (const QString &statement : db::Migrator::splitStatements(QString::fromUtf8(file.readAll()))) {
            const QRegularExpressionMatch m = check.match(statement.trimmed());
            // A check of another form would be refused on PostgreSQL alone, in its own words: none
            // is left unmirrored.
            static const std::pair<QString, CheckedColumn::Kind> patterns[] = { { kDayPattern, CheckedColumn::Day },
                { kMonthPattern, CheckedColumn::Month }, { kPlainDayPattern, CheckedColumn::PlainDay },
                { kMonthOrNonePattern, CheckedColumn::MonthOrNone },
                { kFourCharacterCodePattern, CheckedColumn::FourCharacterCode },
                { kClockTimePattern, CheckedColumn::ClockTime } };
            const bool choice = m.hasMatch() && m.capturedLength(5) > 0;
            const bool notNegative = m.hasMatch() && m.capturedLength(6) > 0;
            const bool required = m.hasMatch() && m.capturedLength(7) > 0;
            const auto pattern = std::find_if(std::begin(patterns), std::end(patterns),
                [&](const auto &p) { return m.hasMatch() && p.first == m.captured(4); });
            if (!m.hasMatch() || (!choice && !notNegative && !required && pattern == std::end(patterns)))
                db::DbError::raise(
                    db::native::Generic, QStringLiteral("%1: no trigger mirrors %2").arg(name, statement.trimmed()));
            CheckedColumn c { m.captured(1), m.captured(3), m.captured(2),
                choice            ? CheckedColumn::Choice
                    : notNegative ? CheckedColumn::NotNegative
                    : required    ? CheckedColumn::Required
                                  : pattern->second,
                {} };
            for (auto it = quoted.globalMatch(m.captured(5)); it.hasNext();)
                c.values << it.next().captured(1);
            columns.append(c);
        }
    }
    return columns;
}

// The refusal of a value the column does not take, before and after the value (which it gives in
// quotes): which column of which table takes which values.
std::pair<QString, QString> refusalAround(const CheckedColumn &c)
{
    const QString place = QStringLiteral("(%1.%2: ").arg(c.table, c.column);
    static const QMap<CheckedColumn::Kind, QString> formats { { CheckedColumn::Day, QStringLiteral("YYYY-MM-DD") },
        { CheckedColumn::Month, QStringLiteral("YYYYMM") }, { CheckedColumn::PlainDay, QStringLiteral("YYYYMMDD") },
        { CheckedColumn::MonthOrNone, QStringLiteral("YYYYMM 또는 000000") } };
    if (c.kind == CheckedColumn::Required)
        return { QStringLiteral("값을 입력하세요") + place, QStringLiteral("빈 값은 저장되지 않습니다)") };
    if (c.kind == CheckedColumn::NotNegative)
        return { QStringLiteral("값이 올바르지 않습니다") + place, QStringLiteral(", 0 이상만 저장됩니다)") };
    if (c.kind == CheckedColumn::FourCharacterCode)
        return { QStringLiteral("값이 올바르지 않습니다") + place, QStringLiteral(", 4자리 코드만 저장됩니다)") };
    if (c.kind == CheckedColumn::ClockTime)
        return { QStringLiteral("시각 형식이 올바르지 않습니다") + place, QStringLiteral(", HHMM만 저장됩니다)") };
    if (c.kind != CheckedColumn::Choice)
        return { QStringLiteral("날짜 형식이 올바르지 않습니다") + place,
            QStringLiteral(", %1만 저장됩니다)").arg(formats.value(c.kind)) };
    QString values = c.values.first();
    for (qsizetype i = 1; i < c.values.size(); ++i)
        values += (i + 1 == c.values.size() ? QStringLiteral(" 또는 ") : QStringLiteral(", ")) + c.values.at(i);
    return { QStringLiteral("값이 올바르지 않습니다") + place, QStringLiteral(", %1만 저장됩니다)").arg(values) };
}

// The SQLite trigger `name` as `body` says, made again when an older program made it otherwise.
void keepTrigger(db::Connection &connection, const QString &name, const QString &body)
{
    const QString sql = QStringLiteral("CREATE TRIGGER %1 %2").arg(name, body);
    const QString kept = db::Query::scalar(connection,
        QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'trigger' AND name = :name"),
        { { QStringLiteral("name"), name } });
    if (kept == sql)
        return;
    connection.execute(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(name));
    connection.execute(sql);
}

// A row whose checked column is written with a value the check refuses is refused with ORA-20985
// and the refusal above, a day being a day of the calendar ('2026-02-30' is refused). On SQLite on
// insert and on a change of the column. On PostgreSQL on every insert and update as the check is
// asked, by the check's own condition (a day by insa_day_format_ok); the trigger is named after its
// table, so that it fires after the guards (insa_...), which refuse a user's write on his rights
// first.
void keepCheckedColumns(db::Connection &connection)
{
    for (const CheckedColumn &c : checkedColumns()) {
        const auto [before, after] = refusalAround(c);
        const QString kind = c.kind == CheckedColumn::Required                        ? QStringLiteral("SET")
            : c.kind == CheckedColumn::Choice || c.kind == CheckedColumn::NotNegative ? QStringLiteral("VALUES")
                                                                                      : QStringLiteral("FORMAT");
        if (connection.isPostgres()) {
            // A day of the calendar, as on SQLite: the check itself asks the format alone.
            QString ok = QStringLiteral("NEW.%1").arg(c.condition);
            if (c.kind == CheckedColumn::Day)
                ok = QStringLiteral("insa_day_format_ok('day', NEW.%1)").arg(c.column);
            if (c.kind == CheckedColumn::PlainDay)
                ok += QStringLiteral(" AND insa_day_format_ok('day', overlay(overlay(NEW.%1 PLACING '-' FROM 7 FOR 0)"
                                     " PLACING '-' FROM 5 FOR 0))")
                          .arg(c.column);
            connection.execute(
                QStringLiteral("CREATE OR REPLACE TRIGGER %1_%2_%3 BEFORE INSERT OR UPDATE ON %1 FOR EACH ROW"
                               " WHEN (NOT (%4)) EXECUTE FUNCTION insa_check_refused('%5', '%6', '%7')")
                    .arg(c.table, c.column, kind, ok, c.column.toLower(), before, after));
            continue;
        }
        const QString value = QStringLiteral("NEW.%1").arg(c.column);
        QString ok = QStringLiteral("NEW.%1").arg(c.condition);
        if (c.kind == CheckedColumn::Month)
            ok = QStringLiteral("%1 GLOB '[0-9][0-9][0-9][0-9][0-9][0-9]' AND substr(%1, 5, 2) BETWEEN '01' AND '12'")
                     .arg(value);
        if (c.kind == CheckedColumn::MonthOrNone)
            ok = QStringLiteral("%1 = '000000' OR (%1 GLOB '[0-9][0-9][0-9][0-9][0-9][0-9]' AND substr(%1, 5, 2)"
                                " BETWEEN '01' AND '12')")
                     .arg(value);
        if (c.kind == CheckedColumn::Day)
            ok = QStringLiteral("%1 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]' AND date(%1, '+0 days') IS %1")
                     .arg(value);
        // A number, as PostgreSQL's column takes nothing else (a text stays one in a NUMERIC column).
        if (c.kind == CheckedColumn::NotNegative)
            ok = QStringLiteral("typeof(%1) IN ('integer', 'real') AND %1 >= 0").arg(value);
        if (c.kind == CheckedColumn::FourCharacterCode)
            ok = QStringLiteral("%1 GLOB '[^ ]??[^ ]'").arg(value);
        if (c.kind == CheckedColumn::ClockTime)
            ok = QStringLiteral("%1 GLOB '[0-2][0-9][0-5][0-9]' AND %1 < '2400'").arg(value);
        if (c.kind == CheckedColumn::PlainDay)
            ok = QStringLiteral("%1 GLOB '[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]' AND strftime('%Y%m%d',"
                                " substr(%1, 1, 4) || '-' || substr(%1, 5, 2) || '-' || substr(%1, 7, 2), '+0 days')"
                                " IS %1")
                     .arg(value);
        // (A value left out is refused as missing, the refusal showing none.)
        const QString refuse = c.kind == CheckedColumn::Required
            ? QStringLiteral("WHEN %1 IS NULL BEGIN SELECT RAISE_APPLICATION_ERROR(-20985, '%2%3'); END")
                  .arg(value, before, after)
            : QStringLiteral("WHEN %1 IS NOT NULL AND NOT (%2) BEGIN SELECT RAISE_APPLICATION_ERROR(-20985,"
                             " '%3''' || %1 || '''%4'); END")
                  .arg(value, ok, before, after);
        keepTrigger(connection, QStringLiteral("%1_%2_%3_ADD").arg(c.table, c.column, kind),
            QStringLiteral("BEFORE INSERT ON %1 %2").arg(c.table, refuse));
        keepTrigger(connection, QStringLiteral("%1_%2_%3_CHANGE").arg(c.table, c.column, kind),
            QStringLiteral("BEFORE UPDATE OF %1 ON %2 %3").arg(c.column, c.table, refuse));
    }
}

} // namespace

void migrate(db::Connection &connection)
{
    db::Migrator migrator(connection);
    // Functions first: schema files may use them in views and defaults.
    if (connection.isPostgres())
        migrator.applyDirectory(QStringLiteral(":/insa/functions"), db::Migrator::Kind::Functions);
    migrator.applyDirectory(QStringLiteral(":/insa/schema"), db::Migrator::Kind::Schema);
    // Every function keeps the search path of the function files, those the schema files made too;
    // every number column refuses what is no number (PostgreSQL's 'NaN' and '±Infinity').
    if (connection.isPostgres()) {
        db::Query::scalar(connection, QStringLiteral("SELECT insa_pin_search_paths()"));
        db::Query::scalar(connection, QStringLiteral("SELECT insa_keep_finite_numbers()"));
    }
    // The grants and row rules cover every table, those the files above just added included.
    db::roles::applyGrants(connection);
    // The blind indexes follow their protected columns, those of older rows included.
    db::personal::keepIndexes(connection);
    // The checked columns' values are refused in Korean on both engines.
    keepCheckedColumns(connection);
}

} // namespace insa::database
