#pragma once

// A database with the signed-in user 10240001 (HR unless a test says otherwise) in department
// 1100 of the 2024 tree, the data module on it, and scripted dialogs. A screen is created with
// open<T>() and driven with `driver`.

#include "framework/forms/ZZI000.h"
#include "framework/lib/DataModule.h"
#include "platform/db/Query.h"
#include "tests/support/FormDriver.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"

#include <QDir>
#include <QPointer>
#include <memory>
#include <ostream>

QT_BEGIN_NAMESPACE
// Texts in test failures.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

class ScreenFixture : public insa::test::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        m_module = std::make_unique<TfrmZZD000>();
        m_module->borrowConnection(db());
        frmZZD000 = m_module.get();
        SessionEmpNo = QStringLiteral("10240001");
        LocalIP = QStringLiteral("10.1.2.3");
        exec("INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME) VALUES ('1100', '인사팀'), ('2300', '식음팀'), "
             "('2400', '객실팀')");
        const struct
        {
            const char *code, *name, *path, *end;
            int order;
        } depts[] = { { "1100", "인사팀", "000010001100", "2100-01-01", 1 },
            { "2300", "식음팀", "000010002300", "2100-01-01", 3 },
            { "2400", "객실팀", "000010002400", "2100-01-01", 2 } };
        for (const auto &d : depts) {
            insa::db::Query q(db(),
                QStringLiteral("INSERT INTO QA160MS_DATE (BGN_DATE, END_DATE, DEPT_CODE, DEPT_NAME, DEPT_TYPE, "
                               "DEPT_AFF_YN, LVL, SORT_ORD, R_CODE, R_NAME, R_NAME2) VALUES ('2024-01-01', :pEND, "
                               ":pCODE, :pNAME, '1', 'Y', 2, :pORD, :pPATH, :pRNAME, :pNAME)"));
            q.bind("pEND", QString::fromLatin1(d.end))
                .bind("pCODE", QString::fromLatin1(d.code))
                .bind("pNAME", QString::fromUtf8(d.name))
                .bind("pORD", QString::number(d.order))
                .bind("pPATH", QString::fromLatin1(d.path))
                .bind("pRNAME", QStringLiteral("본사―") + QString::fromUtf8(d.name));
            q.exec();
        }
        setUser(true);
    }
    void TearDown() override
    {
        driver.reset();
        delete m_form.data();
        frmZZD000 = nullptr;
        m_module.reset();
        DbTest::TearDown();
    }

    // The signed-in user's master row: HR (EMP_AFF_YN 'Y') or not.
    void setUser(bool hr)
    {
        exec("DELETE FROM QA010MS WHERE EMP_NO = '10240001'");
        exec(QStringLiteral("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_AFF_DEPT_CODE, EMP_AFF_YN, EMP_ENT_DATE) "
                            "VALUES ('10240001', '홍길동', '1100', '%1', '2010-01-01')")
                 .arg(hr ? QStringLiteral("Y") : QStringLiteral("N")));
    }

    template <class T> T *open()
    {
        T *form = insa::forms::createForm<T>();
        m_form = form;
        if (!m_form.isNull() && !form->isClosing())
            driver = std::make_unique<insa::test::FormDriver>(form);
        else
            ADD_FAILURE() << "the screen closed: " << dialogs.texts().join(u' ').toStdString();
        return form;
    }

    // The rows of a statement, each row's columns joined by "|".
    QStringList rows(const QString &sql)
    {
        insa::db::Query q(db(), sql);
        q.exec();
        QStringList out;
        while (q.next()) {
            QStringList cols;
            for (int i = 0; i < q.fields().size(); ++i)
                cols << q.str(i);
            out << cols.join(u'|');
        }
        return out;
    }

    // Saves a stand-alone picture of the screen in the test's state (INSA_FORM_PNG_DIR). The
    // pictures of docs/screens/ are taken inside the main window (scripts/dev/screen-pictures).
    void snapshot(QWidget *form, const QString &name)
    {
        const QString dir = qEnvironmentVariable("INSA_FORM_PNG_DIR");
        if (dir.isEmpty())
            return;
        QDir().mkpath(dir);
        form->resize(1100, 560);
        form->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
    }

    insa::test::ScriptedDialogs dialogs;
    std::unique_ptr<insa::test::FormDriver> driver;
    QPointer<QWidget> m_form;

private:
    std::unique_ptr<TfrmZZD000> m_module;
};
