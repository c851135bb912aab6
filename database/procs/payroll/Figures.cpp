/*
 * Dated figures are found in two steps: a first query picks the greatest FROM_DATE on or before
 * the asked date, a second reads the rows of exactly that date. The three lookups of the class
 * share one reader, so a set has the same form whichever way it was asked for. An empty fromDate
 * means that no date was found, and the strict lookup turns it into error 20501. The free
 * functions do the same date search on other tables and compose the text that tells the user where
 * to enter a missing figure.
 */
#include "database/procs/payroll/Figures.h"

#include "platform/db/DbError.h"
#include "platform/db/Query.h"

namespace insa::procs::payroll {

namespace {

// NULL is tested before the conversion, so an empty column stays distinct from a stored 0; an open
// AMT_TO depends on this.
std::optional<Decimal> valueOf(const db::Query &q, const char *column)
{
    const QString name = QString::fromLatin1(column);
    if (q.isNull(name))
        return std::nullopt;
    return q.decimal(name);
}

FigureSet read(db::Connection &connection, const QString &fromDate, const QString &code)
{
    FigureSet set;
    // Set before the query runs, so a set read through at() carries its date even with no rows;
    // there isEmpty() is the test, not fromDate.
    set.fromDate = fromDate;
    db::Query q(connection,
        QStringLiteral("SELECT SEQ_NO, AMT_FROM, AMT_TO, BASE_AMT, LIMIT_AMT, RATE, PARM_REM, UNCONF_YN FROM QH027MS"
                       " WHERE FROM_DATE = :pFROM_DATE AND PARM_CODE = :pPARM_CODE ORDER BY SEQ_NO"));
    q.bind(QStringLiteral("pFROM_DATE"), fromDate).bind(QStringLiteral("pPARM_CODE"), code);
    q.exec();
    while (q.next()) {
        FigureRow row;
        row.seqNo = int(q.int64(QStringLiteral("SEQ_NO")));
        row.amtFrom = valueOf(q, "AMT_FROM");
        row.amtTo = valueOf(q, "AMT_TO");
        row.baseAmt = valueOf(q, "BASE_AMT");
        row.limitAmt = valueOf(q, "LIMIT_AMT");
        row.rate = valueOf(q, "RATE");
        row.remark = q.str(QStringLiteral("PARM_REM"));
        row.unconfirmed = q.str(QStringLiteral("UNCONF_YN")) == u"Y";
        // One unconfirmed row marks the whole set, whatever rows follow.
        set.unconfirmed = set.unconfirmed || row.unconfirmed;
        set.rows << row;
    }
    return set;
}

} // namespace

Figures::Figures(db::Connection &connection)
    : m_connection(connection)
{
}

FigureSet Figures::inForce(const QString &date, const QString &code) const
{
    FigureSet set = inForceIfAny(date, code);
    if (set.fromDate.isEmpty())
        db::DbError::raise(20501,
            QStringLiteral("법정 기준값 %1 이(가) %2 에 없습니다.").arg(code, date)
                + loadGuidance(QStringLiteral("QH027MS %1").arg(code), date, figurePlace(code)));
    return set;
}

FigureSet Figures::inForceIfAny(const QString &date, const QString &code) const
{
    // With rows dated 20240101 and 20250101, the date 20241231 takes the 2024 rows. MAX gives one
    // row even when nothing matches, so the text has to be tested for emptiness as well.
    db::Query q(m_connection,
        QStringLiteral("SELECT MAX(FROM_DATE) FROM QH027MS WHERE PARM_CODE = :pPARM_CODE AND FROM_DATE <= :pDATE"));
    q.bind(QStringLiteral("pPARM_CODE"), code).bind(QStringLiteral("pDATE"), date);
    q.exec();
    const QString fromDate = q.next() ? q.str(0) : QString();
    if (fromDate.isEmpty())
        return {};
    return read(m_connection, fromDate, code);
}

FigureSet Figures::at(const QString &fromDate, const QString &code) const
{
    return read(m_connection, fromDate, code);
}

QString tableFromDate(db::Connection &connection, const QString &table, const QString &date)
{
    // The table name is one of the program's own constants, never a typed value.
    db::Query q(connection, QStringLiteral("SELECT MAX(FROM_DATE) FROM %1 WHERE FROM_DATE <= :pDATE").arg(table));
    q.bind(QStringLiteral("pDATE"), date).exec();
    return q.next() ? q.str(0) : QString();
}

std::optional<Decimal> periodFigure(db::Connection &connection, const QString &column, const QString &date)
{
    // A column name cannot be bound, so it is put into the SQL text in both places and must be a
    // constant of the program. When no period sets the column, the inner MAX is NULL, the
    // comparison matches no row and the result is nullopt.
    db::Query q(connection,
        QStringLiteral("SELECT %1 FROM QH020MS WHERE FROM_DATE = (SELECT MAX(FROM_DATE) FROM QH020MS WHERE "
                       "FROM_DATE <= :pDATE AND %1 IS NOT NULL)")
            .arg(column));
    q.bind(QStringLiteral("pDATE"), date).exec();
    if (!q.next() || q.isNull(0))
        return std::nullopt;
    return q.decimal(0);
}

QString loadGuidance(const QString &table, const QString &date, const QString &place)
{
    // The leading "\r" sets the guidance apart from the refusal text it is appended to.
    return QStringLiteral("\r%1 을(를) %2 이전의 적용시작일로 %3").arg(table, date, place);
}

QString rateScreenPlace()
{
    return QStringLiteral("소득세율 화면(QHI020)에서 등록하세요.");
}

QString figureInsertPlace()
{
    return QStringLiteral("입력하세요(법정 기준값 QH027MS, 운영 문서의 입력 방법).");
}

QString figurePlace(const QString &code)
{
    // The tiers above the simplified table and the minimum wages have pages on the rate screen.
    if (code == u"WTAX_TOP" || code == u"MIN_WAGE")
        return rateScreenPlace();
    return figureInsertPlace();
}

} // namespace insa::procs::payroll
