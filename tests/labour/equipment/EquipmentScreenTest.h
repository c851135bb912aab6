#pragma once

// The labourer company with the administrator 10000001 signed in on 10.0.0.9, the data module on
// the test database and one screen of this folder driven by keys, its dialogs scripted.
#include "framework/forms/FormBuilder.h"
#include "framework/lib/DataModule.h"
#include "tests/support/FormDriver.h"
#include "tests/support/LabourFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <memory>

namespace insa::test {

template <class Form> class EquipmentScreenTest : public LabourFixture
{
protected:
    void SetUp() override
    {
        LabourFixture::SetUp();
        run(QStringLiteral("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME) VALUES ('10000001', '관리자')"));
        m_module = std::make_unique<TfrmZZD000>();
        m_module->borrowConnection(db());
        frmZZD000 = m_module.get();
        SessionEmpNo = QStringLiteral("10000001");
        LocalIP = QStringLiteral("10.0.0.9");
    }
    void TearDown() override
    {
        driver.reset();
        delete m_form.data();
        frmZZD000 = nullptr;
        m_module.reset();
        LabourFixture::TearDown();
    }

    void openForm()
    {
        m_form = forms::createForm<Form>();
        f = m_form.data();
        driver = std::make_unique<FormDriver>(f);
    }
    // The default printer prints into <name>.pdf in the working folder; returns its path.
    QString printerFile(const QString &name)
    {
        const QString path = QDir::current().filePath(name + QStringLiteral(".pdf"));
        QFile::remove(path);
        dialogs.setDefaultPrinterFile(path);
        return path;
    }
    QString lastMessage() const { return dialogs.shown().isEmpty() ? QString() : dialogs.shown().last().text; }

    ScriptedDialogs dialogs;
    std::unique_ptr<FormDriver> driver;
    Form *f = nullptr;

private:
    std::unique_ptr<TfrmZZD000> m_module;
    QPointer<Form> m_form;
};

} // namespace insa::test
