/*
 * Sets up the company, pay data and rest-day balances that the holiday point tests count on, and
 * gives them short writers for more of the same. SetUp first lets ContractorFixture prepare its
 * data, then adds pay steps, names, staff and balances through staff() and balance(). coupon()
 * spends points, and restDays() reads a balance back as text. RecordedProc stands apart from the
 * fixture: a test keeps one in scope while a form runs, then looks at the parameters the form
 * sent.
 */
#pragma once

// Holiday points on the contractor fixture's company, with pay data that values a rest day:
//
//   10000011 김과장  position 15, class 02 step 05: A001 2,000,000 + step 90,000 = 2,090,000
//                    (120,000 points a day); rest days 202511 4.0, 202512 5.0
//   10000012 김사원  position 30: A001 1,045,000 (60,000 a day); 202512 3.0
//   10000013 박부장  position 10: A001 2,090,000; 202512 0.0
//   10000014 김퇴직  retired 2024-12-31, position 12; no balance
//
// Balances of 202512 are the newest. Information value 50 is not set (209).

#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "tests/facilities/contractors/ContractorFixture.h"

namespace insa::test {

// Replaces a procedure by one that records the parameters of every call and then runs the real
// body; the real one comes back at the end of the test.
class RecordedProc
{
public:
    // Copies the registered definition, so it survives the replacement made below. The name must
    // be registered, since the result of find() is dereferenced at once.
    explicit RecordedProc(const QString &name)
        : m_original(*db::ProcRegistry::instance().find(name))
    {
        db::ProcDef recording = m_original;
        // The body captures this object, so it must stay in place until the destructor has put the
        // original back. Calls are noted before the real body runs, so one that ends in an error
        // is recorded too.
        recording.body = [this](db::ProcCall &call) {
            QHash<QString, QString> values;
            for (const db::ProcParam &p : m_original.params)
                values.insert(p.name.toUpper(), call.str(p.name));
            calls << values;
            m_original.body(call);
        };
        db::ProcRegistry::instance().add(recording);
    }
    ~RecordedProc() { db::ProcRegistry::instance().add(m_original); }

    // In call order. Keys are upper case whatever the declaration uses, so look up "AISSU_NUM",
    // not "aISSU_NUM".
    QList<QHash<QString, QString>> calls;

private:
    db::ProcDef m_original;
};

class PointsFixture : public ContractorFixture
{
protected:
    void SetUp() override
    {
        ContractorFixture::SetUp();
        exec(QStringLiteral("INSERT INTO QD020MS (ALLW_CODE, ALLW_NAME) VALUES ('A001', '기본급')"));
        // Two start dates for the same class and step: the expected 2,090,000 uses 90,000, the
        // amount of the later one.
        exec(QStringLiteral("INSERT INTO QD010MS (SCLS_BGN_DATE, SCLS_EMP_CLS_CODE, SCLS_SAL_CLS_CODE, SCLS_BASIC_AMT) "
                            "VALUES ('2020-01-01', '02', '05', 50000), ('2024-01-01', '02', '05', 90000)"));
        for (const auto &[code, name] :
            { std::pair { "10", "부장" }, { "12", "차장" }, { "15", "과장" }, { "30", "사원" } })
            exec(QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Q005', '%1', '%2')")
                     .arg(QLatin1String(code), QString::fromUtf8(name)));
        exec(QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Q006', '02', '2급')"));
        staff("10000011", "김과장", "15", "02", "05", "", 2000000);
        staff("10000012", "김사원", "30", "03", "01", "", 1045000);
        staff("10000013", "박부장", "10", "01", "01", "", 2090000);
        staff("10000014", "김퇴직", "12", "02", "01", "2024-12-31", 0);
        balance("202511", "10000011", "4.0");
        balance("202512", "10000011", "5.0");
        balance("202512", "10000012", "3.0");
        balance("202512", "10000013", "0.0");
    }

    // An empty retDate means still employed and gives stay code 01, other text gives 03; it must
    // not be null, as its first character is read. With basic 0 no allowance row is written,
    // which, with no pay step for its class either, leaves 10000014 at a day value of 0.
    void staff(const char *empNo, const char *name, const char *pos, const char *cls, const char *step,
        const char *retDate, qint64 basic)
    {
        db::Query q(db(),
            QStringLiteral(
                "INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_POS_CODE, EMP_CLS_CODE, EMP_SAL_CLS_CODE, EMP_STAY_CODE, "
                "EMP_AFF_DEPT_CODE, EMP_ACC_DEPT_CODE, EMP_ENT_DATE, EMP_WORK_BGN_DATE, EMP_RET_DATE, EMP_KIND_CODE, "
                "EMP_AFF_YN) VALUES (:pEMP_NO, :pNAME, :pPOS, :pCLS, :pSTEP, :pSTAY, '1000', '1000', '2015-03-02', "
                "'2015-03-02', :pRET, '02', 'N')"));
        q.bindAll({ { "pEMP_NO", empNo }, { "pNAME", QString::fromUtf8(name) }, { "pPOS", pos }, { "pCLS", cls },
            { "pSTEP", step }, { "pSTAY", *retDate ? "03" : "01" }, { "pRET", retDate } });
        q.exec();
        if (basic > 0) {
            db::Query a(db(),
                QStringLiteral("INSERT INTO QD041DT (EMP_NO, PAY_CODE, ALLW_CODE, PALW_BGN_DATE, PALW_AMT) "
                               "VALUES (:pEMP_NO, '01', 'A001', '2024-01-01', :pAMT)"));
            a.bind(QStringLiteral("pEMP_NO"), QString::fromLatin1(empNo)).bind(QStringLiteral("pAMT"), basic);
            a.exec();
        }
    }

    // days goes into the SQL unquoted, so it has to be a number as text, such as "4.0".
    void balance(const char *month, const char *empNo, const char *days)
    {
        exec(QStringLiteral(
            "INSERT INTO QB100MS (WORK_MONT, EMP_NO, R_ACCU_HOLI, N_ACCU_HOLI) VALUES ('%1', '%2', %3, 0)")
                 .arg(QLatin1String(month), QLatin1String(empNo), QLatin1String(days)));
    }

    // The one date serves as both issue and use date.
    void coupon(const char *couponNo, const char *empNo, qint64 amount, const char *date = "20251220")
    {
        db::Query q(db(),
            QStringLiteral("INSERT INTO QI152MS (COUPON_NO, SEQ_NO, EMP_NO, ISSUE_DATE, USE_DATE, "
                           "UPJANG_CODE, USE_AMT) VALUES (:pNO, 1, :pEMP_NO, :pDATE, :pDATE, '4001', :pAMT)"));
        q.bindAll({ { "pNO", couponNo }, { "pEMP_NO", empNo }, { "pDATE", date } });
        q.bind(QStringLiteral("pAMT"), amount);
        q.exec();
    }

    QString restDays(const char *month, const char *empNo)
    {
        return scalar(QStringLiteral("SELECT R_ACCU_HOLI FROM QB100MS WHERE WORK_MONT = '%1' AND EMP_NO = '%2'")
                          .arg(QLatin1String(month), QLatin1String(empNo)));
    }
};

} // namespace insa::test
