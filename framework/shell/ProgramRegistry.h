#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// The program registry: every program id that opens a screen as a tab, with its screen class,
// and the factories of the screen classes that exist in the build.
//
// Ids match exactly (case and length). An id whose class has no factory yet opens nothing, like
// an unknown id. A screen unit makes its class known by adding one line to the factory table in
// ScreenFactories.cpp (the one place that includes every screen's header).
class ProgramRegistry
{
public:
    using Factory = std::function<QWidget *(QWidget *parent)>;

    // The ids in the registry's order.
    static QStringList programIds();
    // The screen class of an id ("QII320" -> "TfrmQII330"); empty for an unknown id.
    static QString screenClass(const QString &programId);

    // The factory of a screen or hidden-form class; empty when the class is not built.
    static Factory factory(const QString &className);
    // Registers a factory in addition to the built-in table (tests); an empty one removes it.
    static void registerFactory(const QString &className, Factory factory);

    // Creates the screen of a program id with the given parent; nullptr for an unknown id or a
    // class without a factory. Errors of the screen's construction propagate.
    static QWidget *create(const QString &programId, QWidget *parent = nullptr);
};
