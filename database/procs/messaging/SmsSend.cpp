#include "database/procs/messaging/SmsSend.h"

#include "database/procs/messaging/Procedures.h"
#include "database/procs/messaging/SmsGateway.h"
#include "database/procs/messaging/SmsText.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"

namespace insa::messaging {

namespace {

// Whether this caller has a typed value's index made: on PostgreSQL the HR group and the roles that
// are no user's (INSA_PD_INDEX refuses the others); on SQLite every caller, who reads every value.
bool mayMakeIndex(db::Connection &connection)
{
    if (!connection.isPostgres())
        return true;
    return db::Query::scalar(connection,
               QStringLiteral("SELECT CASE WHEN has_function_privilege('insa_pd_index(text)', 'EXECUTE') THEN 1 END"))
        == QLatin1String("1");
}

} // namespace

QString mobileOwnerName(db::Connection &connection, const QString &digits)
{
    // A caller who may not have a number's index made finds nobody: a number-to-name look-up
    // would let him test guessed numbers against the stored ones.
    if (!mayMakeIndex(connection))
        return {};
    const QString index = db::Query::scalar(
        connection, QStringLiteral("SELECT INSA_PD_INDEX(:pN)"), { { QStringLiteral("pN"), digits } });
    if (index.isEmpty())
        return {};
    // The index leaves out blanks and hyphens: every written form of the number has this one.
    // One indexed look-up per kind of person (a compound statement costs more than the three).
    static const char *const owners[] = {
        "SELECT EMP_K_NAME FROM QA010MS WHERE EMP_MOBIL_NO_PDX = :pX",
        "SELECT LAB_K_NAME FROM QG010MS WHERE LAB_MOBI_PDX = :pX",
        "SELECT PART_K_NAME FROM QK010MS WHERE PART_MOBI_PDX = :pX",
    };
    QString name;
    int count = 0;
    for (const char *sql : owners) {
        db::Query q(connection, QString::fromLatin1(sql));
        q.bind(QStringLiteral("pX"), index);
        q.exec();
        while (count < 2 && q.next()) {
            ++count;
            name = q.str(0);
        }
        if (count > 1)
            break;
    }
    return count == 1 ? name : QString();
}

db::ProcDef PR_QMI010_01()
{
    return { QStringLiteral("PR_QMI010_01"), db::textInputs({ "vSend_num", "vReci_num", "vMsg", "vGubun", "vEmp_no" }),
        [](db::ProcCall &call) {
            const QString phone = call.str(QStringLiteral("vSend_num")).trimmed();
            if (!isSmsNumber(phone))
                db::DbError::raise(20981, QStringLiteral("수신번호를 확인하세요."));
            const QString message = call.str(QStringLiteral("vMsg"));
            if (message.trimmed().isEmpty())
                db::DbError::raise(20982, QStringLiteral("보낼메세지를 입력하세요."));
            const QString kind = call.str(QStringLiteral("vGubun")).trimmed();
            if (!isSmsKind(kind))
                db::DbError::raise(20983, QStringLiteral("메세지 구분을 확인하세요."));
            // The sender is a user of the program, never a free text.
            const QString sender = call.str(QStringLiteral("vEmp_no")).trimmed();
            db::Query user(call.db(), QStringLiteral("SELECT 1 FROM ZA010MS WHERE EMP_NO = :pEMP_NO"));
            user.bind(QStringLiteral("pEMP_NO"), sender).exec();
            if (sender.isEmpty() || !user.next())
                db::DbError::raise(20985, QStringLiteral("보내는 사람을 확인하세요."));
            user.close();
            SmsGateway *gateway = SmsGateway::selected();
            if (!gateway)
                db::DbError::raise(20984, QStringLiteral("SMS 발송 요청을 처리할 수 없습니다."));
            const SmsHandOver handOver { phone, call.str(QStringLiteral("vReci_num")).trimmed(), message, kind, sender,
                mobileOwnerName(call.db(), phone) };
            try {
                gateway->handOver(handOver);
            } catch (const std::exception &) {
                db::DbError::raise(20984, QStringLiteral("SMS 발송 요청을 처리할 수 없습니다."));
            }
        } };
}

} // namespace insa::messaging
