#pragma once

// Pay statements of March 2024 on the pay list company (10190001 홍길동 and 10190003 with
// statements, 10190002 without), five labourers of 객실1팀 with results of March and a part-timer
// who is also the first labourer under the same resident number.
//
//   20240001 김일  one wage row (10,000 from 2024-01-01); also paid in February; part-timer 30000001;
//                  March paid on 2024-03-25, the others' results without a pay date
//   20240002 이<이>  two wage rows over the month (10,000, then 11,000 from 2024-03-01)
//   20240003 박삼, 20240004 최사, 20240005 정오  one wage row each
//   20240006 한육  a result of March but no wage row: no statement

#include "tests/payroll/screens/PayListFixture.h"

#include "framework/lib/CompanyIdentity.h"
#include "platform/text/Cp949.h"

#include <QFile>

namespace insa::test {

class StatementMailTest : public PayListTest
{
protected:
    void SetUp() override
    {
        PayListTest::SetUp();
        payRow("202403", "01", "10190001", "2024-03-25", 1050000, 33000);
        payRow("202403", "01", "10190003", "2024-03-25", 900000, 30000);
        for (const char *e : { "10190001", "10190003" }) {
            lines("QD111DT", "202403", "01", e, "A001:900000");
            lines("QD112DT", "202403", "01", e, "A011:30000");
        }
        email("10190001", "hong@harin.example");
        for (const char *l :
            { "20240001:김일:lab1@harin.example:9001011234567", "20240002:이<이>:lab2@harin.example:9102022234567",
                "20240003:박삼:lab3@harin.example:9203031234567", "20240004:최사:lab4@harin.example:9304042234567",
                "20240005:정오:lab5@harin.example:9405051234567", "20240006:한육:lab6@harin.example:9506061234567" }) {
            const QStringList f = QString::fromUtf8(l).split(u':');
            labourer(f[0], f[1], f[2], f[3]);
            if (f[0] != u"20240006")
                wage(f[0], "2024-01-01", 10000);
            result(f[0], "202403", 1000000);
        }
        // The settlement of March named its pay date; the other results carry none.
        run("UPDATE QG120MS SET PAY_DATE = '2024-03-25' WHERE OCCU_MONT = '202403' AND LAB_NO = '20240001'");
        wage(QStringLiteral("20240002"), "2024-03-01", 11000);
        result(QStringLiteral("20240001"), "202402", 800000);
        run("INSERT INTO QK010MS (PART_NO, PART_K_NAME, PART_RESI_NO, PART_ADDR1, PART_ADDR2, PART_EMAIL)"
            " VALUES ('30000001', '김일', FN_ZA010MS_03('9001011234567'), FN_ZA010MS_03('강원도 평창군'),"
            " FN_ZA010MS_03('101호'),"
            " FN_ZA010MS_03('part1@harin.example'))");
        for (const char *p : { "202401:2024-01-10:300000:3000:300", "202401:2024-01-25:200000:2000:200",
                 "202402:2024-02-10:100000:1000:100" }) {
            const QStringList f = QString::fromLatin1(p).split(u':');
            db::Query q(db(),
                QStringLiteral("INSERT INTO QK030MS (PAY_YM, PAY_DATE, PART_NO, WORK_FROM_DATE, WORK_TO_DATE,"
                               " TOT_PAY, TAX_INCM, TAX_RESD) VALUES (:pYM, :pDATE, '30000001', :pDATE, :pDATE,"
                               " :pPAY, :pINCM, :pRESD)"));
            q.bindAll({ { "pYM", f[0] }, { "pDATE", f[1] }, { "pPAY", f[2] }, { "pINCM", f[3] }, { "pRESD", f[4] } });
            q.exec();
        }
        m_company.contactPhone = QStringLiteral("033-330-1000");
        m_company.payContactMail = QStringLiteral("pay@example.com");
        m_company.imageServer = QStringLiteral("img.example.com");
    }

    void run(const QString &sql, const QList<std::pair<const char *, QString>> &binds = {})
    {
        db::Query q(db(), sql);
        for (const auto &[name, value] : binds)
            q.bind(QLatin1String(name), value);
        q.exec();
    }
    void email(const char *empNo, const char *address)
    {
        run(QStringLiteral("UPDATE QA010MS SET EMP_EMAIL = FN_ZA010MS_03(:pMAIL) WHERE EMP_NO = :pEMP_NO"),
            { { "pMAIL", QLatin1String(address) }, { "pEMP_NO", QLatin1String(empNo) } });
    }
    void labourer(const QString &labNo, const QString &name, const QString &mail, const QString &resiNo)
    {
        run(QStringLiteral(
                "INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, DEPT_CODE, WORK_AREA, CONT_TYPE, RESI_NO,"
                " LAB_ADDR1, LAB_ADDR2, LAB_EMAIL) VALUES (:pNO, :pNAME, '3100', '3100', '0',"
                " FN_ZA010MS_03(:pRESI), FN_ZA010MS_03('강원도'), FN_ZA010MS_03(' 평창군'), FN_ZA010MS_03(:pMAIL))"),
            { { "pNO", labNo }, { "pNAME", name }, { "pRESI", resiNo }, { "pMAIL", mail } });
    }
    void wage(const QString &labNo, const char *from, int hourly)
    {
        run(QStringLiteral("INSERT INTO QG060MS (LAB_NO, STAN_DATE, TIME_COST) VALUES (:pNO, :pDATE, :pCOST)"),
            { { "pNO", labNo }, { "pDATE", QLatin1String(from) }, { "pCOST", QString::number(hourly) } });
    }
    // A labourer's result: the pay, a tenth of it deducted, fixed hours and days.
    void result(const QString &labNo, const char *month, qint64 pay)
    {
        run(QStringLiteral(
                "INSERT INTO QG120MS (OCCU_MONT, LAB_NO, TOT_WORK_AMOU, TOT_HOLI_AMOU, PAYM_HOLI, TOT_OT_AMOU,"
                " TOT_OT_TIME, TOT_NI_TIME, TOT_HOLI_DAY, ACCU_HOLI, ADD_BONUS_DAY, YEAR_HOLI, DAY_HOLI_CNT,"
                " TAX_UNEM, TAX_INCM, TAX_RESD, DEDU_AMOU, TOT_PAYM_AMOU, PAYM_AMOU) VALUES (:pYM, :pNO, :pWORK,"
                " 50000, 1000, 0, 12.5, 3, 1.5, 1, 0, NULL, 4, 9000, 8000, 800, 0, :pPAY, :pNET)"),
            { { "pYM", QLatin1String(month) }, { "pNO", labNo }, { "pWORK", QString::number(pay - 51000) },
                { "pPAY", QString::number(pay) }, { "pNET", QString::number(pay - 17800) } });
    }

    // The document equals the golden file's CP949 bytes. With INSA_UPDATE_GOLDEN set the file is
    // written instead (review it before committing).
    void expectGolden(const QString &html, const char *name)
    {
        const text::Cp949Encoded encoded = text::toCp949(html);
        EXPECT_TRUE(encoded.complete()) << name; // every character has its CP949 code
        const QByteArray &bytes = encoded.bytes;
        const QString path = QStringLiteral(INSA_MAIL_GOLDEN "/") + QLatin1String(name);
        QFile f(path);
        if (qEnvironmentVariableIsSet("INSA_UPDATE_GOLDEN")) {
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
            return;
        }
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        EXPECT_EQ(f.readAll(), bytes) << name;
    }

    CompanyIdentity m_company;
};

} // namespace insa::test
