#pragma once

// Cards on the labourer company: card rows as the registration leaves them, lift-access rows of
// the gate system, and gate passages.

#include "tests/support/LabourFixture.h"

namespace insa::test {

class CardFixture : public LabourFixture
{
protected:
    // A card with a serial number; `labNo` is its holder number (one blank when none).
    void card(const QString &acceptNo, const QString &memberNo, const QString &rf,
        const QString &labNo = QStringLiteral(" "), const QString &name = QStringLiteral(" "))
    {
        run(QStringLiteral(
                "INSERT INTO QG310MS (ACCEPT_NO, RF_NUMBER, MEMBER_NO, LAB_NO, LAB_K_NAME, WORK_NAME, "
                "LAB_BGN_DATE, LAB_END_DATE, USE_YN, JOO_YN, HOO_YN) VALUES (:pA, :pRF, :pM, :pL, :pN, '인사', "
                "'20141201', '20151231', 'Y', 'Y', 'N')"),
            { { "pA", acceptNo }, { "pRF", rf }, { "pM", memberNo }, { "pL", labNo }, { "pN", name } });
    }
    void access(const QString &memberNo, int seqNo, const QString &rf, const QString &use = QStringLiteral("Y"))
    {
        run(QStringLiteral("INSERT INTO BB020MS (MEMBER_NO, SEQ_NO, RF_NUMBER, USE_YN) VALUES (:pM, :pS, :pRF, :pU)"),
            { { "pM", memberNo }, { "pS", seqNo }, { "pRF", rf }, { "pU", use } });
    }
    void passage(const QString &rf, const QString &time)
    {
        run(QStringLiteral("INSERT INTO GATELOG2 (SERIALNO, PASSTIME) VALUES (:pS, :pT)"),
            { { "pS", rf }, { "pT", time } });
    }
    QString cell(const QString &sql, const QVariantMap &values = {})
    {
        db::Query q(db(), sql);
        for (auto it = values.begin(); it != values.end(); ++it)
            q.bind(it.key(), it.value());
        q.exec();
        return q.next() ? q.str(0) : QStringLiteral("<none>");
    }
};

} // namespace insa::test
