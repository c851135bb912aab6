#pragma once

#include "framework/lib/DataModule.h"
#include "tests/support/ScriptedDialogs.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace insa::test {

// A database fixture (`Base`, a DbTest) with the data module on its connection, scripted dialogs
// and one look-up button of type `Button` on a host widget; `clicks` counts its OnClick.
template <class Base, class Button> class LookupFixture : public Base
{
protected:
    void SetUp() override
    {
        Base::SetUp();
        module = std::make_unique<TfrmZZD000>();
        module->borrowConnection(this->db());
        frmZZD000 = module.get();
        btn = new Button(&host);
        btn->OnClick = [this](QObject *sender) {
            ++clicks;
            EXPECT_EQ(sender, btn);
        };
    }
    void TearDown() override
    {
        frmZZD000 = nullptr;
        module.reset();
        Base::TearDown();
    }

    ScriptedDialogs dialogs;
    std::unique_ptr<TfrmZZD000> module;
    QWidget host;
    Button *btn = nullptr;
    int clicks = 0;
};

} // namespace insa::test
