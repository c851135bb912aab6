#pragma once

// The contractor screens on a small company: the dated chart of the order fixture (1000 영업팀,
// 2000 관리팀, 3000 시설팀), a pay base day, and two users:
//
//   10000001 관리자  2000  HR (the affiliation right), the signed-in user unless a test changes it
//   10000002 이담당  1000  no HR right, no manager post

#include "framework/forms/ZQI020.h"
#include "framework/forms/ZZI000.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "tests/personnel/OrderFixture.h"
#include "tests/support/FormDriver.h"
#include "tests/support/ScriptedDialogs.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QPointer>
#include <memory>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace insa::test {

class ContractorFixture : public OrderFixture
{
protected:
    void SetUp() override
    {
        OrderFixture::SetUp();
        exec(QStringLiteral("INSERT INTO QJ010MS (PAY_DATE) VALUES ('16')"));
        user("10000001", "관리자", "2000", "Y");
        user("10000002", "이담당", "1000", "N");
        m_module = std::make_unique<TfrmZZD000>();
        m_module->borrowConnection(db());
        frmZZD000 = m_module.get();
        SessionEmpNo = QStringLiteral("10000001");
        LocalIP = QStringLiteral("10.1.2.3");
    }

    void TearDown() override
    {
        driver.reset();
        delete m_form.data();
        frmZZD000 = nullptr;
        m_module.reset();
        SessionEmpInfo.clear();
        OrderFixture::TearDown();
    }

    void user(const char *empNo, const char *name, const char *dept, const char *affYn)
    {
        db::Query q(db(),
            QStringLiteral("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_AFF_DEPT_CODE, EMP_ACC_DEPT_CODE, "
                           "EMP_AFF_YN, EMP_ENT_DATE, EMP_WORK_BGN_DATE) VALUES (:pEMP_NO, :pNAME, :pDEPT, "
                           ":pDEPT, :pAFF, '2015-03-02', '2015-03-02')"));
        q.bindAll({ { "pEMP_NO", empNo }, { "pNAME", QString::fromUtf8(name) }, { "pDEPT", dept }, { "pAFF", affYn } });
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

    // Types into a control and leaves it for another one, so that its exit handling runs.
    void enter(const QString &name, const QString &text, const QString &next)
    {
        driver->type(name, text);
        driver->focus(next);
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

    QStringList texts() const { return dialogs.texts(); }

    // Search (F3) from the idle mode.
    void search()
    {
        for (int i = 0; i < 2 && static_cast<TfrmZQI020 *>(m_form.data())->Mode != 0; ++i)
            driver->press(Qt::Key_F8);
        driver->press(Qt::Key_F3);
    }

    // The texts of a field over the rows of a list (none when it is closed).
    static QStringList column(data::DataSet *ds, const char *field)
    {
        QStringList out;
        if (!ds->isActive())
            return out;
        const int index = ds->findField(QLatin1String(field))->index();
        for (int i = 0; i < ds->recordCount(); ++i)
            out << ds->textAt(i, index);
        return out;
    }

    // Saves a picture of the screen into INSA_SCREEN_PNG_DIR when it is set.
    void snapshot(QWidget *form, const QString &name)
    {
        const QString dir = qEnvironmentVariable("INSA_SCREEN_PNG_DIR");
        if (dir.isEmpty())
            return;
        QDir().mkpath(dir);
        form->resize(1024, 768);
        QApplication::processEvents();
        form->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
    }

    ScriptedDialogs dialogs;
    std::unique_ptr<FormDriver> driver;
    QPointer<QWidget> m_form;

private:
    std::unique_ptr<TfrmZZD000> m_module;
};

} // namespace insa::test
