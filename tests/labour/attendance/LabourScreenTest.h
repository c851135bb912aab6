#pragma once

// A labourer daily screen on the database of the fixture `Base`: the data module on its
// connection, scripted dialogs, the signed-in user 10240001 at 10.0.0.9, and `open()` creating
// the form `Form` with a driver. The attendance-book viewers a test opened are closed with it.

#include "attendance/ReportViewerForm.h"
#include "framework/lib/DataModule.h"
#include "tests/support/FormDriver.h"
#include "tests/support/ScriptedDialogs.h"

#include <QApplication>
#include <QPointer>
#include <memory>

template <class Base, class Form> class LabourScreenTest : public Base
{
protected:
    void SetUp() override
    {
        Base::SetUp();
        m_module = std::make_unique<TfrmZZD000>();
        m_module->borrowConnection(this->db());
        frmZZD000 = m_module.get();
        SessionEmpNo = QStringLiteral("10240001");
        LocalIP = QStringLiteral("10.0.0.9");
    }
    void TearDown() override
    {
        driver.reset();
        delete m_form.data();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<insa::attendance::TfrmReportViewer *>(w))
                delete w;
        frmZZD000 = nullptr;
        m_module.reset();
        Base::TearDown();
    }

    Form *open()
    {
        f = insa::forms::createForm<Form>();
        m_form = f;
        driver = std::make_unique<insa::test::FormDriver>(f);
        return f;
    }

    insa::test::ScriptedDialogs dialogs;
    std::unique_ptr<insa::test::FormDriver> driver;
    QPointer<QWidget> m_form;
    Form *f = nullptr;

private:
    std::unique_ptr<TfrmZZD000> m_module;
};
