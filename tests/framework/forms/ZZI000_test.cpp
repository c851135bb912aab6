/*
 * Checks the two base forms on which screens are built: the status bar filled from the role
 * settings, and the switch between searching and editing. The fixture points the global data
 * module and ExeDir at a test database and a temporary folder, so an ini file written by a test is
 * what the next form reads. Since that happens when the form is created, the file and the session
 * globals must be set first.
 */
#include "framework/forms/ZZI010.h"
#include "framework/lib/DataModule.h"
#include "tests/support/FormDriver.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"

#include <QBoxLayout>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace insa;

namespace {

class BaseFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_module = std::make_unique<TfrmZZD000>();
        m_module->setConnection(test::openTestDatabase());
        // The forms take no module as an argument, so the global has to be set before any of them
        // is created.
        frmZZD000 = m_module.get();
        m_savedExeDir = ExeDir;
        // ExeDir ends with a slash, because paths are formed by appending to it.
        ExeDir = m_dir.path() + u'/';
    }
    void TearDown() override
    {
        // The globals outlive the test. The pointer is cleared before the module is destroyed so
        // that it never dangles.
        ExeDir = m_savedExeDir;
        frmZZD000 = nullptr;
        m_module.reset();
    }
    void writeRole(const QString &body)
    {
        QFile f(TfrmZZI000::ProgramIniPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(body.toUtf8());
    }

    test::ScriptedDialogs dialogs;
    QTemporaryDir m_dir;
    QString m_savedExeDir;
    std::unique_ptr<TfrmZZD000> m_module;
};

// Types 1 and 3 put a label before the name; an empty name or type 9 leaves the panel empty.
TEST_F(BaseFormTest, StatusBarShowsProgramUserAndRole)
{
    const struct
    {
        QString ini;
        QString panel3;
    } cases[] = {
        { "[Role]\nType=1\nCode=S01\nName=본사\n", "사업장 - 본사" },
        { "[Role]\nType=2\nCode=T07\nName=\n", "" },
        { "[Role]\nType=3\nCode=O02\nName=매점\n", "영업장 - 매점" },
        { "[Role]\nType=9\nCode=X\nName=무엇\n", "" },
        { "", "" },
    };
    SessionUserName = QStringLiteral("김철수");
    for (const auto &c : cases) {
        // Removing the file first makes the last case one with no file at all, not one with an
        // empty file.
        QFile::remove(TfrmZZI000::ProgramIniPath());
        if (!c.ini.isEmpty())
            writeRole(c.ini);
        std::unique_ptr<TfrmZZI000> form(new TfrmZZI000);
        // The unique_ptr owns the form, so closing must not delete it as well.
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        form->setObjectName("frmQBI040");
        form->create();
        EXPECT_EQ(form->stbMessage->panelText(0), "QBI040");
        EXPECT_EQ(form->stbMessage->panelText(2), "사용자 : 김철수");
        EXPECT_EQ(form->stbMessage->panelText(3), c.panel3) << c.ini.toStdString();
        // An empty panel must also take no width.
        EXPECT_EQ(form->stbMessage->panelWidth(3) == 0, c.panel3.isEmpty());
    }
    // The role globals outlast the form that read them: T07 comes from the second case and the
    // site name from the first, untouched by the cases that follow.
    EXPECT_EQ(RoleTeamCode, "T07");
    EXPECT_EQ(RoleSiteName, "본사");
}

// Pins how deep the walk up from a control goes when deciding whether it belongs to panMain.
TEST_F(BaseFormTest, SearchModeEnablesOneSideOnly)
{
    auto *form = forms::createForm<TfrmZZI010>();
    QPointer<QWidget> guard(form);
    // Panels nested inside panMain: a control six levels down counts as inside, seven as outside.
    QWidget *parent = form->panMain;
    QList<QWidget *> chain;
    for (int level = 1; level <= 6; ++level) {
        auto *p = new widgets::Panel(parent);
        p->setObjectName(QStringLiteral("panLevel%1").arg(level));
        chain << p;
        parent = p;
    }
    // chain.at(4) is the fifth panel, so this edit is six levels below panMain and the next one
    // seven.
    auto *six = new widgets::Edit(chain.at(4));
    six->setObjectName("edtSix");
    auto *seven = new widgets::Edit(chain.at(5));
    seven->setObjectName("edtSeven");
    auto *cond = new widgets::Edit(form->panSearch);
    cond->setObjectName("edtSearchCODE");

    form->SetSearchMode(false);
    EXPECT_TRUE(six->isEnabled());
    EXPECT_FALSE(seven->isEnabled());
    EXPECT_FALSE(cond->isEnabled());
    EXPECT_TRUE(form->bbtSave->isEnabled());
    EXPECT_TRUE(form->bbtCancel->isEnabled());
    EXPECT_TRUE(form->bbtClose->isEnabled());

    form->SetSearchMode(true);
    // isEnabled() is also false when merely a parent is disabled. This Qt attribute is set only on
    // the widget that was disabled itself, which tells the two edits apart.
    EXPECT_TRUE(six->testAttribute(Qt::WA_ForceDisabled));
    EXPECT_FALSE(seven->testAttribute(Qt::WA_ForceDisabled));
    EXPECT_TRUE(cond->isEnabled());
    EXPECT_FALSE(form->bbtSave->isEnabled());
    EXPECT_TRUE(form->bbtClose->isEnabled());
    EXPECT_TRUE(form->panMain->isEnabled());
    delete guard.data();
}

// F8 while searching and a second F3 while editing meet disabled buttons, so the state must stay
// as it is.
TEST_F(BaseFormTest, SearchAndCancelKeysSwitchStatesOnlyWhenUsable)
{
    auto *form = forms::createForm<TfrmZZI010>();
    QPointer<QWidget> guard(form);
    auto *cond = new widgets::Edit(form->panSearch);
    cond->setObjectName("edtSearchCODE");
    form->panSearch->contentLayout()->addWidget(cond);
    test::FormDriver d(form);
    d.focus("edtSearchCODE");
    d.press(Qt::Key_F8);
    EXPECT_TRUE(form->isSearching());
    d.press(Qt::Key_F3);
    EXPECT_FALSE(form->isSearching());
    d.press(Qt::Key_F3);
    EXPECT_FALSE(form->isSearching());
    d.press(Qt::Key_F8);
    EXPECT_TRUE(form->isSearching());
    EXPECT_EQ(d.focused(), "edtSearchCODE");
    delete guard.data();
}

} // namespace
