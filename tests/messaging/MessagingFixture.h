#pragma once

// The SMS screens on a small company. Departments of the chart in force (from 2025-01-01):
// 1000 영업팀 (team) with the parts 1100 영업1파트 and 1200 영업2파트, 2000 관리팀 (team) with
// 2100 관리파트; in the chart of 2020 (closed) 2100 still hung under 1000. Duties Q008: 01 팀장,
// 05 파트장, 07 없음, 09 기타 (never offered). Users (ZA010MS):
//
//   10000001 관리자  HR (EMP_AFF_YN 'Y'), the signed-in user unless a test changes it
//   10000002 이담당  no HR right
//
// The SMS database (ZADOZARConn) is the test database itself with the SMS tables; ORAHXConn is the
// test database too. insa.ini names the gateway "test", the double of tests/support.

#include "database/procs/messaging/SmsDatabase.h"
#include "framework/forms/ZZI000.h"
#include "framework/lib/DataModule.h"
#include "platform/db/Query.h"
#include "platform/widgets/MemGrid.h"
#include "tests/messaging/ScreenPicture.h"
#include "tests/support/FormDriver.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/SmsGatewayDouble.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <memory>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace insa::test {

struct Employee
{
    const char *empNo, *name, *dept, *duty;
    const char *mobile = "";
    const char *birth = "";
    const char *stay = "01";
};

class MessagingFixture : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The SMS tables of an earlier test are gone while their version row stays (PostgreSQL).
        exec("DELETE FROM ZZ_SCHEMA_VERSION WHERE VERSION LIKE 'schema/sms-%'");
        messaging::migrateSmsDatabase(db());
        for (const char *d : { "0000:회사:1", "1000:영업팀:2", "1100:영업1파트:3", "1200:영업2파트:3", "2000:관리팀:2",
                 "2100:관리파트:3" }) {
            const QStringList p = QString::fromUtf8(d).split(u':');
            db::Query q(db(),
                QStringLiteral("INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME, DEPT_TYPE, DEPT_AFF_YN) VALUES "
                               "(:pCODE, :pNAME, :pTYPE, 'Y')"));
            q.bindAll({ { "pCODE", p[0] }, { "pNAME", p[1] }, { "pTYPE", p[2] } });
            q.exec();
            db::Query valid(db(),
                QStringLiteral("INSERT INTO QA160MS_DATE (BGN_DATE, END_DATE, DEPT_CODE, DEPT_NAME, DEPT_TYPE, "
                               "DEPT_AFF_YN, LVL, SORT_ORD, R_CODE) VALUES ('2020-01-01', '2100-01-01', :pCODE, "
                               ":pNAME, :pTYPE, 'Y', 1, :pSORT, :pCODE)"));
            valid.bindAll({ { "pCODE", p[0] }, { "pNAME", p[1] }, { "pTYPE", p[2] }, { "pSORT", p[0] } });
            valid.exec();
        }
        exec("INSERT INTO QA170MS (BGN_DATE, END_DATE) VALUES ('2020-01-01', '2024-12-31')");
        exec("INSERT INTO QA170MS (BGN_DATE, END_DATE) VALUES ('2025-01-01', NULL)");
        for (const char *row : { "2020-01-01:1000:0000", "2020-01-01:1100:1000", "2020-01-01:2000:0000",
                 "2020-01-01:2100:1000", "2025-01-01:1000:0000", "2025-01-01:1100:1000", "2025-01-01:1200:1000",
                 "2025-01-01:2000:0000", "2025-01-01:2100:2000" }) {
            const QStringList p = QString::fromUtf8(row).split(u':');
            exec(QStringLiteral(
                "INSERT INTO QA170DT (BGN_DATE, AFF_DEPT_CODE, UP_AFF_DEPT_CODE) VALUES ('%1', '%2', '%3')")
                     .arg(p[0], p[1], p[2]));
        }
        for (const char *c :
            { "Q008:01:팀장", "Q008:05:파트장", "Q008:07:없음", "Q008:09:기타", "Q005:10:과장", "Q006:20:3급" }) {
            const QStringList p = QString::fromUtf8(c).split(u':');
            exec(QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('%1', '%2', '%3')")
                     .arg(p[0], p[1], p[2]));
        }
        for (const char *u : { "10000001:관리자", "10000002:이담당" }) {
            const QStringList p = QString::fromUtf8(u).split(u':');
            exec(QStringLiteral("INSERT INTO ZA010MS (EMP_NO, EMP_NAME) VALUES ('%1', '%2')").arg(p[0], p[1]));
        }
        employee({ "10000001", "관리자", "2000", "01" });
        employee({ "10000002", "이담당", "1000", "05" });
        exec("UPDATE QA010MS SET EMP_AFF_YN = 'Y' WHERE EMP_NO = '10000001'");

        m_module = std::make_unique<TfrmZZD000>();
        m_module->borrowConnection(db());
        frmZZD000 = m_module.get();
        frmZZD000->registerConnection(QStringLiteral("ORAHXConn"), &db());
        frmZZD000->registerConnection(QStringLiteral("ZADOZARConn"), &db());
        SessionEmpNo = QStringLiteral("10000001");
        LocalIP = QStringLiteral("10.1.2.3");
        m_savedExeDir = ExeDir;
        ExeDir = m_dir.path() + u'/';
        setGateway(QStringLiteral("test"));
    }

    void TearDown() override
    {
        driver.reset();
        delete m_form.data();
        frmZZD000 = nullptr;
        m_module.reset();
        ExeDir = m_savedExeDir;
        DbTest::TearDown();
    }

    // [Sms] Gateway of insa.ini (none when empty).
    void setGateway(const QString &name)
    {
        QFile ini(QDir(m_dir.path()).filePath(QStringLiteral("insa.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        if (!name.isEmpty())
            ini.write(QStringLiteral("[Sms]\nGateway=%1\n").arg(name).toUtf8());
    }

    void employee(const Employee &e)
    {
        db::Query q(db(),
            QStringLiteral("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_AFF_DEPT_CODE, EMP_ACC_DEPT_CODE, "
                           "EMP_DUTY_CODE, EMP_POS_CODE, EMP_CLS_CODE, EMP_STAY_CODE, EMP_MOBIL_NO, EMP_BIRTH_DATE) "
                           "VALUES (:pEMP_NO, :pNAME, :pDEPT, :pDEPT, :pDUTY, '10', '20', :pSTAY, "
                           "FN_ZA010MS_03(:pMOBIL), :pBIRTH)"));
        q.bindAll({ { "pEMP_NO", e.empNo }, { "pNAME", QString::fromUtf8(e.name) }, { "pDEPT", e.dept },
            { "pDUTY", e.duty }, { "pSTAY", e.stay }, { "pMOBIL", e.mobile }, { "pBIRTH", e.birth } });
        q.exec();
    }

    template <class T> T *open()
    {
        T *form = forms::createForm<T>();
        form->resize(1024, 700);
        m_form = form;
        driver = std::make_unique<FormDriver>(form);
        return form;
    }

    // The rows of a statement, each row's columns joined by "|".
    QStringList rows(const QString &sql)
    {
        db::Query q(db(), sql);
        q.exec();
        QStringList out;
        while (q.next()) {
            QStringList cols;
            for (int i = 0; i < q.fieldCount(); ++i)
                cols << q.str(i);
            out << cols.join(u'|');
        }
        return out;
    }

    // The texts of one grid column over its rows.
    static QStringList column(const widgets::MemGrid *grid, int c)
    {
        QStringList out;
        for (int r = 0; r < grid->rowCount(); ++r)
            out << grid->text(r, c);
        return out;
    }

    // Saves a picture of the screen into INSA_SCREEN_PNG_DIR when it is set.
    void snapshot(QWidget *form, const QString &name) { screenPicture(form, name); }

    QString dirPath(const QString &name) const { return QDir(m_dir.path()).filePath(name); }

    ScriptedDialogs dialogs;
    SmsGatewayDouble gateway;
    std::unique_ptr<FormDriver> driver;
    QPointer<QWidget> m_form;

private:
    QTemporaryDir m_dir;
    QString m_savedExeDir;
    std::unique_ptr<TfrmZZD000> m_module;
};

} // namespace insa::test
