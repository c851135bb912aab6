/*
 * Maps the class name of a screen or hidden form to a function that builds it. builtScreenFactory
 * is the only entry point: it looks the name up in one constant table whose entries come from the
 * make template, and hands back the factory without creating a widget. The widget comes into being
 * only when the caller invokes that factory with a parent. The keys are class names such as
 * "TfrmQBI021", not program ids such as "QBI021", so an id must be turned into its class name
 * first. The table is fixed at compile time, and nothing here adds to it or changes it later.
 */
#include "framework/shell/ScreenFactories.h"

#include "attendance/QBI010.h"
#include "attendance/QBI080.h"
#include "attendance/QBI040.h"
#include "attendance/QBI130.h"
#include "attendance/QBI160.h"
#include "attendance/QBS030.h"
#include "attendance/QBS150.h"
#include "attendance/QBS160.h"
#include "attendance/QBI270.h"
#include "attendance/QBI100.h"
#include "attendance/QBI280.h"
#include "attendance/QBS210.h"
#include "attendance/QBS230.h"
#include "attendance/QBS290.h"
#include "attendance/QBS300.h"
#include "framework/forms/ZZI090.h"
#include "overtime/QBI065.h"
#include "overtime/QBI070.h"
#include "overtime/QBI075.h"
#include "overtime/QBS110.h"
#include "framework/settings/QJI010.h"
#include "framework/settings/QJI020.h"
#include "framework/settings/QJI030.h"
#include "framework/settings/QJI040.h"
#include "framework/settings/QJI050.h"
#include "framework/settings/QJI060.h"
#include "personnel/QAI070.h"
#include "personnel/QAI080.h"
#include "personnel/QAI090.h"
#include "personnel/QAI100.h"
#include "personnel/QAI200.h"
#include "personnel/QAI205.h"
#include "personnel/QAI150.h"
#include "personnel/QAI170.h"
#include "personnel/QAP120.h"
#include "settlement/QEP142.h"
#include "personnel/QAI210.h"
#include "personnel/QAI220.h"
#include "personnel/QAI230.h"
#include "personnel/QAI240.h"
#include "personnel/QAI250.h"
#include "personnel/QAI110.h"
#include "personnel/QAI120.h"
#include "personnel/QAI260.h"
#include "personnel/QAS160.h"
#include "personnel/QAI180.h"
#include "personnel/QAI190.h"
#include "personnel/QAI010.h"
#include "personnel/QAP010.h"
#include "personnel/QAS130.h"
#include "personnel/QAS140.h"
#include "personnel/QAS190.h"
#include "personnel/QAS210.h"
#include "overtime/QBI060.h"
#include "overtime/QBI250.h"
#include "attendance/QBI050.h"
#include "attendance/QBI090.h"
#include "attendance/QBS170.h"
#include "attendance/QBS220.h"
#include "attendance/QBS310.h"
#include "attendance/QBS090.h"
#include "attendance/QBS140.h"

#include "attendance/QBI020.h"
#include "attendance/QBI021.h"

#include "facilities/QII070.h"
#include "facilities/QII075.h"
#include "facilities/QII090.h"
#include "facilities/QII095.h"
#include "facilities/QIH153.h"

#include <QHash>
#include <QWidget>

namespace {

// Turns a class into a factory value, so that table entries of unrelated form types all share the
// one type ProgramRegistry::Factory. Form must be a complete type here, derive from QWidget and
// have a constructor that accepts a QWidget pointer; otherwise its table line does not compile.
// That is why the full headers are included above instead of forward declarations.
template<class Form>
ProgramRegistry::Factory make()
{
    // The lambda captures nothing, so a factory holds no state and can be copied and called any
    // number of times; each call builds a new instance. With a parent the usual Qt ownership
    // applies. With nullptr, as StartupForms::create passes, the caller owns the form and must
    // delete it. An exception from the form's constructor passes through to the caller.
    return [](QWidget *parent) -> QWidget * { return new Form(parent); };
}

// One line per screen or hidden-form class that exists in the build, for example
//     {QStringLiteral("TfrmQAI010"), make<TfrmQAI010>()},
// together with the include of its header above.
const QHash<QString, ProgramRegistry::Factory> &table()
{
    // Built on the first call, not at program load, so no other static object has to exist before
    // it; later calls reuse the same hash. The key is a plain string that the compiler does not
    // compare with the template argument, so both halves of a line must be changed together. If a
    // key appeared twice, the later line would win without a message. TfrmQBS095, TfrmQBS115 and
    // TfrmQBS190 have no header of their own name in the list above; their declarations arrive
    // through one of the other headers, so removing an include can break a line that seems
    // unrelated to it.
    static const QHash<QString, ProgramRegistry::Factory> map = {
        {QStringLiteral("TfrmZZI090"), make<TfrmZZI090>()},
        {QStringLiteral("TfrmQJI010"), make<TfrmQJI010>()},
        {QStringLiteral("TfrmQJI020"), make<TfrmQJI020>()},
        {QStringLiteral("TfrmQJI030"), make<TfrmQJI030>()},
        {QStringLiteral("TfrmQJI040"), make<TfrmQJI040>()},
        {QStringLiteral("TfrmQJI050"), make<TfrmQJI050>()},
        {QStringLiteral("TfrmQJI060"), make<TfrmQJI060>()},
        {QStringLiteral("TfrmQAI070"), make<TfrmQAI070>()},
        {QStringLiteral("TfrmQAI080"), make<TfrmQAI080>()},
        {QStringLiteral("TfrmQAI090"), make<TfrmQAI090>()},
        {QStringLiteral("TfrmQAI100"), make<TfrmQAI100>()},
        {QStringLiteral("TfrmQAI200"), make<TfrmQAI200>()},
        {QStringLiteral("TfrmQAI205"), make<TfrmQAI205>()},
        {QStringLiteral("TfrmQBI010"), make<TfrmQBI010>()},
        {QStringLiteral("TfrmQBI080"), make<TfrmQBI080>()},
        {QStringLiteral("TfrmQBI040"), make<TfrmQBI040>()},
        {QStringLiteral("TfrmQBI130"), make<TfrmQBI130>()},
        {QStringLiteral("TfrmQBI160"), make<TfrmQBI160>()},
        {QStringLiteral("TfrmQBS030"), make<TfrmQBS030>()},
        {QStringLiteral("TfrmQBS150"), make<TfrmQBS150>()},
        {QStringLiteral("TfrmQBS160"), make<TfrmQBS160>()},
        {QStringLiteral("TfrmQBI270"), make<TfrmQBI270>()},
        {QStringLiteral("TfrmQBI100"), make<TfrmQBI100>()},
        {QStringLiteral("TfrmQBI280"), make<TfrmQBI280>()},
        {QStringLiteral("TfrmQBI065"), make<TfrmQBI065>()},
        {QStringLiteral("TfrmQBI075"), make<TfrmQBI075>()},
        {QStringLiteral("TfrmQBI070"), make<TfrmQBI070>()},
        {QStringLiteral("TfrmQAI150"), make<TfrmQAI150>()},
        {QStringLiteral("TfrmQAI220"), make<TfrmQAI220>()},
        {QStringLiteral("TfrmQAI230"), make<TfrmQAI230>()},
        {QStringLiteral("TfrmQAI240"), make<TfrmQAI240>()},
        {QStringLiteral("TfrmQAS160"), make<TfrmQAS160>()},
        {QStringLiteral("TfrmQAI170"), make<TfrmQAI170>()},
        {QStringLiteral("TfrmQAP120"), make<TfrmQAP120>()},
        {QStringLiteral("TfrmQEP142"), make<TfrmQEP142>()},
        {QStringLiteral("TfrmQAI210"), make<TfrmQAI210>()},
        {QStringLiteral("TfrmQAI250"), make<TfrmQAI250>()},
        {QStringLiteral("TfrmQAI110"), make<TfrmQAI110>()},
        {QStringLiteral("TfrmQAI120"), make<TfrmQAI120>()},
        {QStringLiteral("TfrmQAI260"), make<TfrmQAI260>()},
        {QStringLiteral("TfrmQAI180"), make<TfrmQAI180>()},
        {QStringLiteral("TfrmQAI190"), make<TfrmQAI190>()},
        {QStringLiteral("TfrmQAI010"), make<TfrmQAI010>()},
        {QStringLiteral("TfrmQAP010"), make<TfrmQAP010>()},
        {QStringLiteral("TfrmQAS130"), make<TfrmQAS130>()},
        {QStringLiteral("TfrmQAS140"), make<TfrmQAS140>()},
        {QStringLiteral("TfrmQAS190"), make<TfrmQAS190>()},
        {QStringLiteral("TfrmQAS210"), make<TfrmQAS210>()},
        {QStringLiteral("TfrmQBI250"), make<TfrmQBI250>()},
        {QStringLiteral("TfrmQBI060"), make<TfrmQBI060>()},
        {QStringLiteral("TfrmQBI050"), make<TfrmQBI050>()},
        {QStringLiteral("TfrmQBI090"), make<TfrmQBI090>()},
        {QStringLiteral("TfrmQBI020"), make<TfrmQBI020>()},
        {QStringLiteral("TfrmQBS170"), make<TfrmQBS170>()},
        {QStringLiteral("TfrmQBS190"), make<TfrmQBS190>()},
        {QStringLiteral("TfrmQBS220"), make<TfrmQBS220>()},
        {QStringLiteral("TfrmQBS310"), make<TfrmQBS310>()},
        {QStringLiteral("TfrmQBS290"), make<TfrmQBS290>()},
        {QStringLiteral("TfrmQBS300"), make<TfrmQBS300>()},
        {QStringLiteral("TfrmQBS210"), make<TfrmQBS210>()},
        {QStringLiteral("TfrmQBS230"), make<TfrmQBS230>()},
        {QStringLiteral("TfrmQBS110"), make<TfrmQBS110>()},
        {QStringLiteral("TfrmQBS115"), make<TfrmQBS115>()},
        {QStringLiteral("TfrmQBS090"), make<TfrmQBS090>()},
        {QStringLiteral("TfrmQBS095"), make<TfrmQBS095>()},
        {QStringLiteral("TfrmQBS140"), make<TfrmQBS140>()},
        {QStringLiteral("TfrmQBI021"), make<TfrmQBI021>()},
        {QStringLiteral("TfrmQII070"), make<TfrmQII070>()},
        {QStringLiteral("TfrmQII075"), make<TfrmQII075>()},
        {QStringLiteral("TfrmQII090"), make<TfrmQII090>()},
        {QStringLiteral("TfrmQII095"), make<TfrmQII095>()},
        {QStringLiteral("TfrmQIH153"), make<TfrmQIH153>()},
    };
    // Returning a reference avoids copying the whole hash on each lookup. It stays valid because
    // the hash is static, and const keeps callers from adding entries.
    return map;
}

} // namespace

// Callers must test the result before using it: calling an empty std::function throws
// std::bad_function_call. For example, "TfrmQAI010" gives a factory that builds a TfrmQAI010,
// while "QAI010" or "tfrmqai010" gives an empty one, because the match is exact in length and
// case.
ProgramRegistry::Factory builtScreenFactory(const QString &className)
{
    // value() returns a default-constructed Factory, which is the empty one, when the key is
    // missing, and it does not insert the key. The result is a copy, so the caller can keep it
    // without referring to the table.
    return table().value(className);
}
