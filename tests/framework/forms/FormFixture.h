#pragma once

// A data module on a fresh test database, the signed-in session and scripted dialogs; the form
// that a test creates (through `keep`) is deleted after it.

#include "framework/lib/DataModule.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"

#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

class FormFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_module = std::make_unique<TfrmZZD000>();
        m_module->setConnection(insa::test::openTestDatabase());
        frmZZD000 = m_module.get();
        SessionEmpNo = QStringLiteral("1012345");
        SessionUserName = QStringLiteral("홍길동");
        LocalIP = QStringLiteral("10.1.2.3");
    }
    void TearDown() override
    {
        delete m_form.data();
        frmZZD000 = nullptr;
        m_module.reset();
    }

    insa::db::Connection &db() { return frmZZD000->dbsDB(); }
    QString scalar(const QString &sql) { return insa::db::Query::scalar(db(), sql); }
    template <class T> T *keep(T *form)
    {
        m_form = form;
        return form;
    }

    insa::test::ScriptedDialogs dialogs;
    std::unique_ptr<TfrmZZD000> m_module;
    QPointer<QWidget> m_form;
};
