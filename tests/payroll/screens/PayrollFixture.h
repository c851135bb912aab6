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

    // Searches a screen of one pay run from idle as a user does: month, pay code and its name, F3.
    template <class Form> void searchRun(Form *f, const char *month, const char *code, const char *name)
    {
        if (f->Mode != 0)
            driver->click(QStringLiteral("bbtCancel"));
        f->medSearchPAY_YM->setText(QLatin1String(month));
        f->edtSearchPAY_CODE->setText(QLatin1String(code));
        f->wlbSearchPAY_NAME->setText(QString::fromUtf8(name));
        f->bbtSearch->setFocus();
        dialogs.clear();
        driver->press(Qt::Key_F3);
    }

    void expectMessage(const char *text, const char *caption)
    {
        ASSERT_FALSE(dialogs.shown().isEmpty()) << text;
        EXPECT_EQ(dialogs.shown().last().text, QString::fromUtf8(text));
        EXPECT_EQ(dialogs.shown().last().caption, QString::fromUtf8(caption));
        // A completion is shown as information, never as an error.
        if (QString::fromUtf8(caption).endsWith(QStringLiteral("완료"))) {
            EXPECT_EQ(dialogs.shown().last().icon, QMessageBox::Information) << text;
        }
    }
};

} // namespace insa::test
