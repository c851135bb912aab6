#include "app/Screens.h"
#include "framework/shell/ProgramRegistry.h"
#include "framework/shell/StartupForms.h"
#include "tests/framework/shell/subsystem/Screens.h"

#include <QApplication>
#include <QDirIterator>
#include <QEvent>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(ProgramRegistry, HoldsEveryIdOnceInItsOrder)
{
    const QStringList ids = ProgramRegistry::programIds();
    EXPECT_EQ(ids.size(), 241);
    EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), 241);
    EXPECT_EQ(ids.first(), QStringLiteral("QAI010"));
    EXPECT_EQ(ids.last(), QStringLiteral("QMM222"));
    const struct
    {
        const char *id;
        const char *screenClass;
    } cases[] = { { "QII320", "TfrmQII330" }, { "QII350", "TfrmQII360" }, { "JGS020", "TfrmJGS020" },
        { "QAI010", "TfrmQAI010" }, { "QII330", "" }, { "QII360", "" }, { "qai010", "" }, { "QAI010 ", "" } };
    for (const auto &c : cases)
        EXPECT_EQ(ProgramRegistry::screenClass(QString::fromLatin1(c.id)), QString::fromLatin1(c.screenClass)) << c.id;
    for (const QString &id : ids)
        if (id != QLatin1String("QII320") && id != QLatin1String("QII350")) {
            EXPECT_EQ(ProgramRegistry::screenClass(id), QStringLiteral("Tfrm") + id);
        }
}

// Lists how many ids create their screen in this build; every such screen is its class's.
TEST(ProgramRegistry, IdsThatCreateTheirScreen)
{
    registerProgramScreens();
    QStringList creating;
    for (const QString &id : ProgramRegistry::programIds()) {
        std::unique_ptr<QWidget> screen(ProgramRegistry::create(id));
        if (!screen)
            continue;
        creating << id;
        EXPECT_EQ(QString::fromLatin1(screen->metaObject()->className()), ProgramRegistry::screenClass(id))
            << id.toStdString();
    }
    std::cout << "[ registry ] " << creating.size() << " of " << ProgramRegistry::programIds().size()
              << " ids create their screen: " << creating.join(QLatin1Char(' ')).toStdString() << std::endl;
    EXPECT_EQ(ProgramRegistry::create(QStringLiteral("qai010")), nullptr);
}

// Each subsystem's registration file makes its screens and hidden forms known; before the
// program registers them the registry knows no class.
TEST(ProgramRegistry, SubsystemsRegisterTheirScreensAtStartUp)
{
    const char *const classes[] = { "TfrmZZI090", "TfrmQJI010", "TfrmQAI010", "TfrmQAP010", "TfrmQBI010", "TfrmQBS095",
        "TfrmQBI065", "TfrmQBS115", "TfrmQEP142" };
    for (const char *cls : classes)
        ProgramRegistry::registerScreen(QString::fromLatin1(cls), {});
    for (const char *cls : classes)
        EXPECT_FALSE(ProgramRegistry::factory(QString::fromLatin1(cls))) << cls;
    EXPECT_EQ(ProgramRegistry::create(QStringLiteral("QAI010")), nullptr);

    registerProgramScreens();
    registerProgramScreens(); // again: changes nothing
    for (const char *cls : classes) {
        const ProgramRegistry::Factory make = ProgramRegistry::factory(QString::fromLatin1(cls));
        ASSERT_TRUE(make) << cls;
        std::unique_ptr<QWidget> form(make(nullptr));
        EXPECT_EQ(QString::fromLatin1(form->metaObject()->className()), QString::fromLatin1(cls));
    }
}

// A subsystem outside the program (here one built for the tests only) registers its screen
// through its own registration file; the shell needs no change for it.
TEST(ProgramRegistry, ATestOnlySubsystemRegistersItsScreen)
{
    EXPECT_FALSE(ProgramRegistry::factory(QStringLiteral("TfrmZZT010")));
    registerTestSubsystemScreens();
    const ProgramRegistry::Factory make = ProgramRegistry::factory(QStringLiteral("TfrmZZT010"));
    ASSERT_TRUE(make);
    QWidget parent;
    QWidget *screen = make(&parent);
    EXPECT_EQ(screen->parent(), &parent);
    EXPECT_STREQ(screen->metaObject()->className(), "TfrmZZT010");
    ProgramRegistry::registerScreen(QStringLiteral("TfrmZZT010"), {});
    EXPECT_FALSE(ProgramRegistry::factory(QStringLiteral("TfrmZZT010")));
}

TEST(ProgramRegistry, FactoryRegisteredForAClassServesItsId)
{
    int made = 0;
    ProgramRegistry::registerFactory(QStringLiteral("TfrmQII330"), [&made](QWidget *p) {
        ++made;
        return new QWidget(p);
    });
    std::unique_ptr<QWidget> screen(ProgramRegistry::create(QStringLiteral("QII320")));
    EXPECT_NE(screen, nullptr);
    EXPECT_EQ(ProgramRegistry::create(QStringLiteral("QII330")), nullptr);
    EXPECT_EQ(made, 1);
    ProgramRegistry::registerFactory(QStringLiteral("TfrmQII330"), {});
    // Without the override the id opens the registered screen (when one is), never the override's.
    const std::unique_ptr<QWidget> again(ProgramRegistry::create(QStringLiteral("QII320")));
    EXPECT_EQ(made, 1);
    if (again) {
        EXPECT_STREQ(again->metaObject()->className(), "TfrmQII330");
    }
}

// A form that counts how often it is polished (a form runs its creation code when polished).
class PolishCounter : public QWidget
{
public:
    using QWidget::QWidget;
    int polished = 0;

protected:
    bool event(QEvent *e) override
    {
        polished += e->type() == QEvent::Polish ? 1 : 0;
        return QWidget::event(e);
    }
};

TEST(StartupForms, CreatesTheBuiltClassesInOrderAndKeepsTheLastInstance)
{
    registerProgramScreens();
    const QStringList list = StartupFormClasses();
    EXPECT_EQ(list.size(), 61);
    EXPECT_EQ(QSet<QString>(list.begin(), list.end()).size(), 57);
    EXPECT_EQ(list.first(), QStringLiteral("TfrmZZI090"));
    EXPECT_EQ(list.last(), QStringLiteral("TfrmQEI117"));

    int serial = 0;
    for (const char *cls : { "TfrmQGI271", "TfrmQBI020" })
        ProgramRegistry::registerFactory(QString::fromLatin1(cls), [&serial](QWidget *p) {
            auto *w = new PolishCounter(p);
            w->setProperty("serial", ++serial);
            return w;
        });
    {
        StartupForms forms;
        // Screens of the subsystems that exist in the build are created as well; these are the
        // classes this test controls.
        QStringList created = forms.create();
        created.removeIf(
            [](const QString &cls) { return cls != u"TfrmZZI090" && cls != u"TfrmQGI271" && cls != u"TfrmQBI020"; });
        EXPECT_EQ(created,
            (QStringList { QStringLiteral("TfrmZZI090"), QStringLiteral("TfrmQGI271"), QStringLiteral("TfrmQGI271"),
                QStringLiteral("TfrmQBI020") }));
        ASSERT_NE(forms.form(QStringLiteral("TfrmQGI271")), nullptr);
        EXPECT_EQ(forms.form(QStringLiteral("TfrmQGI271"))->property("serial").toInt(), 2);
        EXPECT_FALSE(forms.form(QStringLiteral("TfrmQBI020"))->isVisible());
        ASSERT_NE(forms.form(QStringLiteral("TfrmZZI090")), nullptr);
        EXPECT_FALSE(forms.form(QStringLiteral("TfrmZZI090"))->isVisible());
        // A hidden form is not polished (its creation code does not run) until it is shown.
        QApplication::processEvents();
        auto *hidden = static_cast<PolishCounter *>(forms.form(QStringLiteral("TfrmQBI020")));
        EXPECT_EQ(hidden->polished, 0);
        hidden->show();
        EXPECT_EQ(hidden->polished, 1);
        hidden->hide();
    }
    for (const char *cls : { "TfrmQGI271", "TfrmQBI020" })
        ProgramRegistry::registerFactory(QString::fromLatin1(cls), {});
}

// The form classes the sources define: "class TfrmX" in a header of the program (tests and build
// folders aside), not a forward declaration.
QSet<QString> definedFormClasses()
{
    const QString root = QStringLiteral(INSA_SOURCE_DIR);
    static const QRegularExpression definition(
        QStringLiteral("^class (Tfrm\\w+)\\b[^;\\n]*$"), QRegularExpression::MultilineOption);
    QSet<QString> out;
    QDirIterator it(root, { QStringLiteral("*.h") }, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = path.mid(root.size() + 1);
        if (relative.startsWith(u"tests/") || relative.startsWith(u"build") || relative.startsWith(u'.'))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (auto m = definition.globalMatch(text); m.hasNext();)
            out << m.next().captured(1);
    }
    return out;
}

// Start-up creates only registered classes, so a listed class that is built but not registered
// would be skipped without a word.
TEST(StartupForms, EveryBuiltClassOfTheListIsRegistered)
{
    registerProgramScreens();
    const QSet<QString> defined = definedFormClasses();
    ASSERT_TRUE(defined.contains(QStringLiteral("TfrmZZI090"))) << "the sources are found";
    QStringList missing;
    for (const QString &cls : StartupFormClasses())
        if (defined.contains(cls) && !ProgramRegistry::factory(cls) && !missing.contains(cls))
            missing << cls;
    EXPECT_TRUE(missing.isEmpty()) << missing.join(u' ').toStdString();
}

} // namespace
