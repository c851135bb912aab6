#pragma once

#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "tests/personnel/OrderFixture.h"
#include "tests/support/FormDriver.h"
#include "tests/support/ScriptedDialogs.h"

#include <QPointer>
#include <memory>

namespace insa::test {

// The order screens on the order fixture's chart and order codes, signed in as an HR user
// (10200001, department 1000, the right over all departments), with the code groups that the
// order inputs look up.
class OrderScreenFixture : public OrderFixture
{
protected:
    void SetUp() override
    {
        OrderFixture::SetUp();
        m_module = std::make_unique<TfrmZZD000>();
        m_module->borrowConnection(db());
        frmZZD000 = m_module.get();
        SessionEmpNo = QStringLiteral("10200001");
        LocalIP = QStringLiteral("10.0.0.9");
        user("10200001", "Y");
        const char *codes[] = { "Q042:01:정기", "Q005:10:부장", "Q005:11:과장", "Q006:05:5급", "Q006:06:6급",
            "Q006:98:촉탁", "Q008:03:팀장", "Q008:09:없음", "Q009:01:인사" };
        for (const char *c : codes) {
            const QStringList p = QString::fromUtf8(c).split(':');
            exec(QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('%1', '%2', '%3')")
                     .arg(p[0], p[1], p[2]));
        }
    }

    void TearDown() override
    {
        driver.reset();
        delete m_form.data();
        SessionEmpInfo.clear();
        frmZZD000 = nullptr;
        m_module.reset();
        OrderFixture::TearDown();
    }

    // A serving employee who may use the screens when `hr` is "Y".
    void user(const char *emp, const char *hr)
    {
        employee(emp, "02", "05", "1000", "2020-01-01");
        exec(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = '%1', EMP_K_NAME = '인사' WHERE EMP_NO = '%2'")
                 .arg(QLatin1String(hr), QLatin1String(emp)));
    }

    template <class Form> Form *open()
    {
        auto *form = forms::createForm<Form>();
        m_form = form;
        driver = std::make_unique<FormDriver>(form);
        return form;
    }

    // Types into a control and leaves it (its exit handling runs).
    void enter(const QString &name, const QString &text)
    {
        driver->type(name, text);
        driver->focus(QStringLiteral("dedANN_REM"));
    }

    ScriptedDialogs dialogs;
    std::unique_ptr<FormDriver> driver;

private:
    std::unique_ptr<TfrmZZD000> m_module;
    QPointer<QWidget> m_form;
};

} // namespace insa::test
