#pragma once

#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QList>
#include <QString>

namespace insa::test {

// Plays the gateway program on the send table SC_TRAN of an SMS database: a message waits
// (TR_SENDSTAT 0) until the gateway takes it and reports it sent (1), then done (2) with the
// carrier's result code (TR_RSLTSTAT, 6 delivered).
class SmsGatewaySimulator
{
public:
    explicit SmsGatewaySimulator(db::Connection &sms)
        : m_sms(sms)
    {
    }

    // A waiting message as the queue gateway leaves it, sent at `sendTime` ('YYYY-MM-DD HH:MM:SS');
    // returns its TR_NUM.
    qint64 queue(const QString &sender, const QString &sendTime, const QString &phone, const QString &name)
    {
        db::Query insert(m_sms,
            QStringLiteral("INSERT INTO SC_TRAN (TR_ID, TR_SENDDATE, TR_SENDSTAT, TR_PHONE, TR_CALLBACK, TR_MSG, "
                           "TR_MSGTYPE, TR_ETC2) VALUES (:pTR_ID, :pTR_SENDDATE, 0, :pTR_PHONE, '0333301000', "
                           "'안내 문자입니다', 0, :pTR_ETC2)"));
        insert.bindAll(
            { { "pTR_ID", sender }, { "pTR_SENDDATE", sendTime }, { "pTR_PHONE", phone }, { "pTR_ETC2", name } });
        insert.exec();
        return db::Query::scalar(m_sms, QStringLiteral("SELECT MAX(TR_NUM) FROM SC_TRAN")).toLongLong();
    }

    // The gateway takes the waiting message: sent, waiting for the receipt.
    void send(qint64 trNum) { move(trNum, 0, 1, QString()); }
    // The receipt of a sent message with its result code.
    void finish(qint64 trNum, int resultCode) { move(trNum, 1, 2, QString::number(resultCode)); }

    // One pass of the gateway over every waiting message, in TR_NUM order: each is sent and done
    // with the next code of `resultCodes` (in turn); returns how many it took.
    int pass(const QList<int> &resultCodes)
    {
        QList<qint64> waiting;
        db::Query q(m_sms, QStringLiteral("SELECT TR_NUM FROM SC_TRAN WHERE TR_SENDSTAT = 0 ORDER BY TR_NUM"));
        q.exec();
        while (q.next())
            waiting << q.int64(0);
        q.close();
        for (int i = 0; i < waiting.size(); ++i) {
            send(waiting[i]);
            finish(waiting[i], resultCodes.value(i % qMax(1, int(resultCodes.size())), 6));
        }
        return int(waiting.size());
    }

private:
    // Moves a message from one state to the next; a message in another state stays as it is.
    void move(qint64 trNum, int from, int to, const QString &resultCode)
    {
        db::Query update(m_sms,
            QStringLiteral("UPDATE SC_TRAN SET TR_SENDSTAT = CAST(:pTO AS INTEGER), TR_RSLTSTAT = :pRSLT "
                           "WHERE TR_NUM = :pTR_NUM AND TR_SENDSTAT = CAST(:pFROM AS INTEGER)"));
        update.bind(QStringLiteral("pTO"), to)
            .bind(QStringLiteral("pRSLT"), resultCode.isEmpty() ? QVariant() : QVariant(resultCode))
            .bind(QStringLiteral("pTR_NUM"), trNum)
            .bind(QStringLiteral("pFROM"), from);
        update.exec();
    }

    db::Connection &m_sms;
};

} // namespace insa::test
