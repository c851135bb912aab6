#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// The program registry: every program id that opens a screen as a tab, with its screen class,
// and the factories of the screen classes that exist in the build.
//
// Ids match exactly (case and length). An id whose class has no factory opens nothing, like an
// unknown id. The registry knows no screen class by itself: each subsystem has one registration
// function (personnel/Screens.cpp: registerPersonnelScreens()) that registers its screen and
// hidden-form classes with registerScreen, and the program calls them all at start-up
// (app/Screens.cpp: registerProgramScreens()) before the registry is used.
class ProgramRegistry
{
public:
    using Factory = std::function<QWidget *(QWidget *parent)>;

    // The ids in the registry's order.
    static QStringList programIds();
    // The screen class of an id ("QII320" -> "TfrmQII330"); empty for an unknown id.
    static QString screenClass(const QString &programId);

    // Makes a screen or hidden-form class known; a later registration of the same class replaces
    // the earlier one, an empty factory removes it.
    static void registerScreen(const QString &className, Factory factory);
    // The same for a class built with new Form(parent):
    //     ProgramRegistry::registerScreen<TfrmQAI010>(QStringLiteral("TfrmQAI010"));
    template <class Form> static void registerScreen(const QString &className)
    {
        registerScreen(className, [](QWidget *parent) -> QWidget * { return new Form(parent); });
    }

    // The factory of a screen or hidden-form class; empty when the class is not registered.
    static Factory factory(const QString &className);
    // Overrides the registered factory of a class (tests); an empty one removes the override.
    static void registerFactory(const QString &className, Factory factory);

    // The dynamic property of a screen that names the program it was created as (create), so that
    // a screen class serving several programs knows which one it serves (ScreenProgramProperty of
    // framework/lib/ScreenGate.h, which the shell holds equal to it).
    static constexpr const char *ProgramIdProperty = "programId";

    // Creates the screen of a program id with the given parent, its ProgramIdProperty set; nullptr
    // for an unknown id or a class without a factory. Errors of the screen's construction
    // propagate.
    static QWidget *create(const QString &programId, QWidget *parent = nullptr);
};
