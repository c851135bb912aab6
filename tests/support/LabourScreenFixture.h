#pragma once

// The labourer company of LabourFixture with the data module on its database, the signed-in user
// 10240001 (a personnel user of 1100 unless setUser says otherwise), the pay day 16 and scripted
// dialogs. A screen is created with open<T>() and driven with `driver`.

#include "framework/forms/ZZI000.h"
#include "framework/lib/DataModule.h"
#include "tests/support/FormDriver.h"
#include "tests/support/LabourFixture.h"
#include "tests/support/ScriptedDialogs.h"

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

namespace insa::test {

class LabourScreenFixture : public LabourFixture
{
protected:
    void SetUp() override
    {
        LabourFixture::SetUp();
        m_module = std::make_unique<TfrmZZD000>();
        m_module->borrowConnection(db());
        frmZZD000 = m_module.get();
        SessionEmpNo = QStringLiteral("10240001");
        LocalIP = QStringLiteral("10.0.0.9");
        run("INSERT INTO QJ010MS (PAY_DATE) VALUES ('16')");
        setUser(true);
    }
    void TearDown() override
    {
        driver.reset();
        delete m_form.data();
        frmZZD000 = nullptr;
        m_module.reset();
        LabourFixture::TearDown();
    }

    // The signed-in user: a personnel user of 1100, or a user of 3300 holding the duty `duty`.
    void setUser(bool hr, const QString &duty = {})
    {
        run("DELETE FROM QA010MS WHERE EMP_NO = '10240001'");
        run(QStringLiteral("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_AFF_DEPT_CODE, EMP_AFF_YN, EMP_DUTY_CODE, "
                           "EMP_ENT_DATE) VALUES ('10240001', '홍길동', :pDEPT, :pAFF, :pDUTY, '2010-01-01')"),
            { { "pDEPT", hr ? QStringLiteral("1100") : QStringLiteral("3300") },
                { "pAFF", hr ? QStringLiteral("Y") : QStringLiteral("N") }, { "pDUTY", duty } });
    }

    // A new screen in place of the one open.
    template <class T> T *open()
    {
        driver.reset();
        delete m_form.data();
        T *form = forms::createForm<T>();
        m_form = form;
        driver = std::make_unique<FormDriver>(form);
        return form;
    }

    ScriptedDialogs dialogs;
    std::unique_ptr<FormDriver> driver;
    QPointer<QWidget> m_form;

private:
    std::unique_ptr<TfrmZZD000> m_module;
};

} // namespace insa::test
