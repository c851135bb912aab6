/*
 * Turns a meal request into numbered ticket rows and hands out the request numbers themselves.
 * PR_QII130_01 checks the request and its earlier tickets first, then the three counts through
 * mealCount, and inserts only when all of them have passed, so a refusal leaves no ticket behind.
 * nextMealRequestNo builds the eight-character number that the ticket numbers later extend by
 * three digits.
 */
#include "database/procs/facilities/MealTickets.h"
#include "database/procs/facilities/Procedures.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

#include <QDate>

namespace insa::facilities {

namespace {

// Raised both for a single unreadable count and for a total above the ticket limit.
const QString kCountError = QStringLiteral("신청수를 제대로 입력하세요.");

// Turns mealCount's empty result into error 20000, so the caller works with plain numbers. A blank
// parameter passes as 0 and issues no tickets of that meal.
int requireCount(const db::ProcCall &call, const QString &name)
{
    const std::optional<int> count = mealCount(call.str(name));
    if (!count)
        db::DbError::raise(20000, kCountError);
    return *count;
}

} // namespace

// Issues the tickets of a request: one QI130DT row per meal, breakfasts, then lunches, then
// dinners, numbered request number + three-digit serial, never printed yet. A request that does
// not exist or already has tickets is refused.
db::ProcDef PR_QII130_01()
{
    return { QStringLiteral("PR_QII130_01"),
        db::textInputs({ "pFOOD_NO", "pFOOD_APPL_DATE", "pFOOD_ACC_DEPT_CODE", "pFOOD_BREAKFAST_CNT", "pFOOD_LUNCH_CNT",
            "pFOOD_DINNER_CNT", "pU_EMP_NO", "pU_IP" }),
        [](db::ProcCall &call) {
            db::Connection &connection = call.db();
            // Trimmed once, so that the lookups, the stored FOOD_NO and the ticket numbers all use
            // the same text.
            const QString foodNo = call.str(QStringLiteral("pFOOD_NO")).trimmed();
            const QString number = QStringLiteral("신청번호[") + foodNo + u']';
            db::Query request(connection, QStringLiteral("SELECT 1 FROM QI130MS WHERE FOOD_NO = :pFOOD_NO"));
            request.bind(QStringLiteral("pFOOD_NO"), foodNo).exec();
            if (foodNo.isEmpty() || !request.next())
                db::DbError::raise(20945, number + QStringLiteral(" 신청 자료가 존재하지 않습니다."));
            request.close();
            db::Query issued(connection, QStringLiteral("SELECT 1 FROM QI130DT WHERE FOOD_NO = :pFOOD_NO"));
            issued.bind(QStringLiteral("pFOOD_NO"), foodNo).exec();
            if (issued.next())
                db::DbError::raise(20946, number + QStringLiteral(" 관련 식권은 이미 발급되었습니다."));
            issued.close();
            // The array order fixes the ticket order, and reading the counts here refuses a bad
            // one before the first insert.
            const struct
            {
                QString kind;
                int count;
            } meals[] = {
                { QStringLiteral("조식"), requireCount(call, QStringLiteral("pFOOD_BREAKFAST_CNT")) },
                { QStringLiteral("중식"), requireCount(call, QStringLiteral("pFOOD_LUNCH_CNT")) },
                { QStringLiteral("석식"), requireCount(call, QStringLiteral("pFOOD_DINNER_CNT")) },
            };
            // A 1000th ticket would need a four-digit serial and break the fixed width of the
            // ticket number. 400 + 400 + 199 = 999 still passes.
            if (meals[0].count + meals[1].count + meals[2].count > kMostTicketsPerRequest)
                db::DbError::raise(20000, kCountError);
            db::Query insert(connection,
                QStringLiteral(
                    "INSERT INTO QI130DT (FOOD_NO_SEQ, FOOD_NO, FOOD_APPL_DATE, FOOD_KIND, PRN_CNT, U_EMP_NO, U_DATE, "
                    "U_IP) "
                    "VALUES (:pFOOD_NO_SEQ, :pFOOD_NO, :pFOOD_APPL_DATE, :pFOOD_KIND, 0, :pU_EMP_NO, :pU_DATE, "
                    ":pU_IP)"));
            const QString now = connection.serverNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            int serial = 0;
            // The serial runs on across the meals: request 24030007 with two breakfasts and one
            // lunch gives 24030007001 and 24030007002 for 조식, then 24030007003 for 중식.
            for (const auto &meal : meals) {
                for (int i = 0; i < meal.count; ++i) {
                    insert
                        .bind(
                            QStringLiteral("pFOOD_NO_SEQ"), foodNo + QString::number(++serial).rightJustified(3, u'0'))
                        .bind(QStringLiteral("pFOOD_NO"), foodNo)
                        .bind(QStringLiteral("pFOOD_APPL_DATE"), call.str(QStringLiteral("pFOOD_APPL_DATE")))
                        .bind(QStringLiteral("pFOOD_KIND"), meal.kind)
                        .bind(QStringLiteral("pU_EMP_NO"), call.str(QStringLiteral("pU_EMP_NO")))
                        .bind(QStringLiteral("pU_DATE"), now)
                        .bind(QStringLiteral("pU_IP"), call.str(QStringLiteral("pU_IP")));
                    insert.exec();
                }
            }
        } };
}

std::optional<int> mealCount(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0;
    // Five digits keep each count, and the sum of three, well inside an int. The length is taken
    // after trimming but includes leading zeros.
    if (trimmed.size() > 5)
        return std::nullopt;
    // Only the ASCII digits pass, so "-1", "1.5" and "1,000" are all refused.
    for (QChar c : trimmed)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    return trimmed.toInt();
}

std::optional<QString> nextMealRequestNo(
    db::Connection &connection, const QString &day, const database::CounterUser &user)
{
    const QDate date = QDate::fromString(day.left(10), QStringLiteral("yyyy-MM-dd"));
    const QString prefix = date.toString(QStringLiteral("yyMM"));
    // Characters 5 to 8 of a request number are its serial: "24030007" yields 7 under prefix
    // "2403". Numbers of another length are left out.
    const database::CounterSeed seed { QStringLiteral(
        "SELECT MAX(CAST(SUBSTR(FOOD_NO, 5, 4) AS INTEGER)) FROM QI130MS "
        "WHERE SUBSTR(FOOD_NO, 1, 4) = :pPREFIX AND LENGTH(FOOD_NO) = 8") };
    const auto serial = database::nextCounterValue(
        connection, { QStringLiteral("QI130"), prefix }, seed, kLastMealRequestSerial, user);
    if (!serial)
        return std::nullopt;
    // Padding keeps the number at eight characters, the length the seed query looks for.
    return prefix + QString::number(*serial).rightJustified(4, u'0');
}

} // namespace insa::facilities
