#include "framework/shell/ScreenFactories.h"

#include "framework/forms/ZZI090.h"
#include "framework/settings/QJI010.h"
#include "framework/settings/QJI020.h"
#include "framework/settings/QJI030.h"
#include "framework/settings/QJI040.h"
#include "framework/settings/QJI050.h"
#include "framework/settings/QJI060.h"

#include <QHash>
#include <QWidget>

namespace {

template<class Form>
ProgramRegistry::Factory make()
{
    return [](QWidget *parent) -> QWidget * { return new Form(parent); };
}

// One line per screen or hidden-form class that exists in the build, for example
//     {QStringLiteral("TfrmQAI010"), make<TfrmQAI010>()},
// together with the include of its header above.
const QHash<QString, ProgramRegistry::Factory> &table()
{
    static const QHash<QString, ProgramRegistry::Factory> map = {
        {QStringLiteral("TfrmZZI090"), make<TfrmZZI090>()},
        {QStringLiteral("TfrmQJI010"), make<TfrmQJI010>()},
        {QStringLiteral("TfrmQJI020"), make<TfrmQJI020>()},
        {QStringLiteral("TfrmQJI030"), make<TfrmQJI030>()},
        {QStringLiteral("TfrmQJI040"), make<TfrmQJI040>()},
        {QStringLiteral("TfrmQJI050"), make<TfrmQJI050>()},
        {QStringLiteral("TfrmQJI060"), make<TfrmQJI060>()},
    };
    return map;
}

} // namespace

ProgramRegistry::Factory builtScreenFactory(const QString &className)
{
    return table().value(className);
}
