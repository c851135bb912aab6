#include "database/procs/messaging/SmsSend.h"

#include "database/procs/messaging/Procedures.h"
#include "database/procs/messaging/SmsGateway.h"
#include "database/procs/messaging/SmsText.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"

namespace insa::messaging {

namespace {

// The ways a number is written: digits only, and with its hyphens (02-xxxx-xxxx for Seoul,
// 3-3-4 for ten digits, 3-4-4 for eleven).
QStringList writtenForms(const QString &digits)
{
    QStringList forms { digits };
    if (digits.size() == 11)
        forms << digits.left(3) + u'-' + digits.mid(3, 4) + u'-' + digits.mid(7);
    else if (digits.size() == 10) {
        forms << digits.left(3) + u'-' + digits.mid(3, 3) + u'-' + digits.mid(6);
        if (digits.startsWith(QLatin1String("02")))
            forms << digits.left(2) + u'-' + digits.mid(2, 4) + u'-' + digits.mid(6);
    }
    while (forms.size() < 3)
        forms << forms.last();
    return forms;
}

} // namespace

QString mobileOwnerName(db::Connection &connection, const QString &digits)
{
    const QStringList forms = writtenForms(digits);
    // The protected values first, so that the look-up compares stored texts with constants.
    db::Query protect(connection,
        QStringLiteral("SELECT FN_ZA010MS_03(:pN1) AS N1, FN_ZA010MS_03(:pN2) AS N2, FN_ZA010MS_03(:pN3) AS N3"));
    protect.bind(QStringLiteral("pN1"), forms[0])
        .bind(QStringLiteral("pN2"), forms[1])
        .bind(QStringLiteral("pN3"), forms[2]);
    protect.exec();
    if (!protect.next())
        return {};
    const QString p1 = protect.str(0), p2 = protect.str(1), p3 = protect.str(2);
    protect.close();
    // One indexed look-up per kind of person (a compound statement costs more than the three).
    static const char *const owners[] = {
        "SELECT EMP_K_NAME FROM QA010MS WHERE EMP_MOBIL_NO IN (:pP1, :pP2, :pP3)",
        "SELECT LAB_K_NAME FROM QG010MS WHERE LAB_MOBI IN (:pP1, :pP2, :pP3)",
        "SELECT PART_K_NAME FROM QK010MS WHERE PART_MOBI IN (:pP1, :pP2, :pP3)",
    };
    QString name;
    int count = 0;
    for (const char *sql : owners) {
        db::Query q(connection, QString::fromLatin1(sql));
        q.bind(QStringLiteral("pP1"), p1).bind(QStringLiteral("pP2"), p2).bind(QStringLiteral("pP3"), p3);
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
