#pragma once

// The payroll reference screens on a small company: the HR user, the class and step codes, the
// settings fixture's driving, checks and pictures.

#include "tests/framework/settings/SettingsFixture.h"
#include "tests/support/QtPrinters.h"

#include <array>

namespace insa::test {

class PayrollScreenTest : public SettingsTest
{
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        for (const auto &c : { std::array<const char *, 3> { "Q006", "05", "5급" }, { "Q006", "11", "1직급" },
                 { "Q006", "12", "2직급" }, { "Q006", "91", "임원직" }, { "Q006", "98", "기타" },
                 { "Q007", "01", "1호봉" }, { "Q007", "02", "2호봉" }, { "Q007", "03", "3호봉" } })
            code(c[0], c[1], c[2], c[1]);
    }

    // Types into an edit as a user does; an empty text clears it.
    void put(const QString &name, const QString &text)
    {
        driver->focus(name);
        if (auto *e = qobject_cast<QLineEdit *>(driver->find(name)))
            e->selectAll();
        driver->press(Qt::Key_Backspace);
        if (!text.isEmpty())
            driver->type(name, text);
    }

    void expectMessage(const char *text, const char *caption)
    {
        ASSERT_FALSE(dialogs.shown().isEmpty()) << text;
        EXPECT_EQ(dialogs.shown().last().text, QString::fromUtf8(text));
        EXPECT_EQ(dialogs.shown().last().caption, QString::fromUtf8(caption));
    }
};

} // namespace insa::test
