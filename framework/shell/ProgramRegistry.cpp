/*
 * Turns a program id into a screen widget in two steps: a fixed table gives the class name for the
 * id, and a map gives the factory for the class name. The table is compiled in, while the
 * factories are registered at run time, so a screen's class must be registered before create() is
 * asked for it. A second map of factories is looked at first and can replace a registered one
 * without changing it. The maps have no lock, so registration and lookup must not run in different
 * threads at the same time.
 */
#include "framework/shell/ProgramRegistry.h"

#include <QHash>
#include <QWidget>

#include <iterator>

namespace {

// One row of the program table. The class is kept as text, so the table needs no header of any
// screen.
struct Entry
{
    // Both texts must end in a null character, since QString::fromUtf16 is called without a
    // length. The u"" literals of the table do.
    const char16_t *id;
    const char16_t *screenClass;
};

// Program id -> screen class, in the registry's order.
const Entry Programs[] = {
    // QA
    { u"QAI010", u"TfrmQAI010" },
    { u"QAI070", u"TfrmQAI070" },
    { u"QAI080", u"TfrmQAI080" },
    { u"QAI090", u"TfrmQAI090" },
    { u"QAI100", u"TfrmQAI100" },
    { u"QAI110", u"TfrmQAI110" },
    { u"QAI120", u"TfrmQAI120" },
    { u"QAS130", u"TfrmQAS130" },
    { u"QAS140", u"TfrmQAS140" },
    { u"QAI150", u"TfrmQAI150" },
    { u"QAS160", u"TfrmQAS160" },
    { u"QAI170", u"TfrmQAI170" },
    { u"QAI180", u"TfrmQAI180" },
    { u"QAI190", u"TfrmQAI190" },
    { u"QAS190", u"TfrmQAS190" },
    { u"QAI200", u"TfrmQAI200" },
    { u"QAI205", u"TfrmQAI205" },
    { u"QAI210", u"TfrmQAI210" },
    { u"QAS210", u"TfrmQAS210" },
    { u"QAI220", u"TfrmQAI220" },
    { u"QAI230", u"TfrmQAI230" },
    { u"QAI240", u"TfrmQAI240" },
    { u"QAI250", u"TfrmQAI250" },
    { u"QAI260", u"TfrmQAI260" },
    // QB
    { u"QBI010", u"TfrmQBI010" },
    { u"QBI020", u"TfrmQBI020" },
    { u"QBI021", u"TfrmQBI021" },
    { u"QBS030", u"TfrmQBS030" },
    { u"QBI040", u"TfrmQBI040" },
    { u"QBI050", u"TfrmQBI050" },
    { u"QBI060", u"TfrmQBI060" },
    { u"QBI065", u"TfrmQBI065" },
    { u"QBI070", u"TfrmQBI070" },
    { u"QBI075", u"TfrmQBI075" },
    { u"QBI080", u"TfrmQBI080" },
    { u"QBS090", u"TfrmQBS090" },
    { u"QBS095", u"TfrmQBS095" },
    { u"QBI100", u"TfrmQBI100" },
    { u"QBS110", u"TfrmQBS110" },
    { u"QBS115", u"TfrmQBS115" },
    { u"QBI130", u"TfrmQBI130" },
    { u"QBS140", u"TfrmQBS140" },
    { u"QBS150", u"TfrmQBS150" },
    { u"QBI160", u"TfrmQBI160" },
    { u"QBI090", u"TfrmQBI090" },
    { u"QBS160", u"TfrmQBS160" },
    { u"QBS170", u"TfrmQBS170" },
    { u"QBS190", u"TfrmQBS190" },
    { u"QBS210", u"TfrmQBS210" },
    { u"QBS220", u"TfrmQBS220" },
    { u"QBI250", u"TfrmQBI250" },
    { u"QBI270", u"TfrmQBI270" },
    { u"QBS230", u"TfrmQBS230" },
    { u"QBI280", u"TfrmQBI280" },
    { u"QBS290", u"TfrmQBS290" },
    { u"QBS300", u"TfrmQBS300" },
    { u"QBS310", u"TfrmQBS310" },
    // QC
    { u"QCI010", u"TfrmQCI010" },
    { u"QCI020", u"TfrmQCI020" },
    { u"QCI030", u"TfrmQCI030" },
    // QD
    { u"QDI010", u"TfrmQDI010" },
    { u"QDI020", u"TfrmQDI020" },
    { u"QDI030", u"TfrmQDI030" },
    { u"QDI040", u"TfrmQDI040" },
    { u"QDI050", u"TfrmQDI050" },
    { u"QDI060", u"TfrmQDI060" },
    { u"QDS070", u"TfrmQDS070" },
    { u"QDI080", u"TfrmQDI080" },
    { u"QDI090", u"TfrmQDI090" },
    { u"QDS100", u"TfrmQDS100" },
    { u"QDI110", u"TfrmQDI110" },
    { u"QDI120", u"TfrmQDI120" },
    { u"QDS130", u"TfrmQDS130" },
    { u"QDI140", u"TfrmQDI140" },
    { u"QDS150", u"TfrmQDS150" },
    { u"QDS160", u"TfrmQDS160" },
    { u"QDS170", u"TfrmQDS170" },
    { u"QDS180", u"TfrmQDS180" },
    { u"QDS185", u"TfrmQDS185" },
    { u"QDS190", u"TfrmQDS190" },
    { u"QDI200", u"TfrmQDI200" },
    { u"QDI210", u"TfrmQDI210" },
    { u"QDS210", u"TfrmQDS210" },
    { u"QDI220", u"TfrmQDI220" },
    { u"QDI230", u"TfrmQDI230" },
    { u"QDS240", u"TfrmQDS240" },
    { u"QDS250", u"TfrmQDS250" },
    { u"QDI260", u"TfrmQDI260" },
    { u"QDS270", u"TfrmQDS270" },
    { u"QDS280", u"TfrmQDS280" },
    { u"QDS290", u"TfrmQDS290" },
    { u"QDS300", u"TfrmQDS300" },
    { u"QDS310", u"TfrmQDS310" },
    { u"QDS320", u"TfrmQDS320" },
    { u"QDS330", u"TfrmQDS330" },
    { u"QDI340", u"TfrmQDI340" },
    { u"QDI350", u"TfrmQDI350" },
    { u"QDI360", u"TfrmQDI360" },
    // QE
    { u"QEI010", u"TfrmQEI010" },
    { u"QES020", u"TfrmQES020" },
    { u"QEI030", u"TfrmQEI030" },
    { u"QEI040", u"TfrmQEI040" },
    { u"QES050", u"TfrmQES050" },
    { u"QES060", u"TfrmQES060" },
    { u"QES070", u"TfrmQES070" },
    { u"QEI080", u"TfrmQEI080" },
    { u"QES090", u"TfrmQES090" },
    { u"QEI114", u"TfrmQEI114" },
    { u"QEI117", u"TfrmQEI117" },
    { u"QEI110", u"TfrmQEI110" },
    { u"QEI111", u"TfrmQEI111" },
    { u"QEI112", u"TfrmQEI112" },
    { u"QEI113", u"TfrmQEI113" },
    { u"QEI115", u"TfrmQEI115" },
    { u"QEI120", u"TfrmQEI120" },
    { u"QEI130", u"TfrmQEI130" },
    { u"QES140", u"TfrmQES140" },
    { u"QEI150", u"TfrmQEI150" },
    { u"QES160", u"TfrmQES160" },
    { u"QEI160", u"TfrmQEI160" },
    { u"QEI170", u"TfrmQEI170" },
    { u"QEI180", u"TfrmQEI180" },
    { u"QES190", u"TfrmQES190" },
    // QG
    { u"QGI010", u"TfrmQGI010" },
    { u"QGS015", u"TfrmQGS015" },
    { u"QGI020", u"TfrmQGI020" },
    { u"QGI030", u"TfrmQGI030" },
    { u"QGI035", u"TfrmQGI035" },
    { u"QGS040", u"TfrmQGS040" },
    { u"QGS050", u"TfrmQGS050" },
    { u"QGI060", u"TfrmQGI060" },
    { u"QGI080", u"TfrmQGI080" },
    { u"QGI100", u"TfrmQGI100" },
    { u"QGI105", u"TfrmQGI105" },
    { u"QGS110", u"TfrmQGS110" },
    { u"QGI115", u"TfrmQGI115" },
    { u"QGI116", u"TfrmQGI116" },
    { u"QGI118", u"TfrmQGI118" },
    { u"QGI119", u"TfrmQGI119" },
    { u"QGI120", u"TfrmQGI120" },
    { u"QGS120", u"TfrmQGS120" },
    { u"QGI125", u"TfrmQGI125" },
    { u"QGI126", u"TfrmQGI126" },
    { u"QGI127", u"TfrmQGI127" },
    { u"QGI128", u"TfrmQGI128" },
    { u"QGI129", u"TfrmQGI129" },
    { u"QGS130", u"TfrmQGS130" },
    { u"QGS140", u"TfrmQGS140" },
    { u"QGS150", u"TfrmQGS150" },
    { u"QGS160", u"TfrmQGS160" },
    { u"QGS270", u"TfrmQGS270" },
    { u"QGS170", u"TfrmQGS170" },
    { u"QGS180", u"TfrmQGS180" },
    { u"QGS190", u"TfrmQGS190" },
    { u"QGS200", u"TfrmQGS200" },
    { u"QGS210", u"TfrmQGS210" },
    { u"QGI210", u"TfrmQGI210" },
    { u"QGS220", u"TfrmQGS220" },
    { u"QGI230", u"TfrmQGI230" },
    { u"QGI240", u"TfrmQGI240" },
    { u"QGS250", u"TfrmQGS250" },
    { u"QGS260", u"TfrmQGS260" },
    { u"QGI270", u"TfrmQGI270" },
    { u"QGI275", u"TfrmQGI275" },
    { u"QGI280", u"TfrmQGI280" },
    { u"QGI290", u"TfrmQGI290" },
    { u"QGI295", u"TfrmQGI295" },
    { u"QGS295", u"TfrmQGS295" },
    { u"QGI271", u"TfrmQGI271" },
    { u"QGI273", u"TfrmQGI273" },
    { u"QGI272", u"TfrmQGI272" },
    { u"QGP108", u"TfrmQGP108" },
    { u"QGI301", u"TfrmQGI301" },
    { u"QGI310", u"TfrmQGI310" },
    { u"QGI330", u"TfrmQGI330" },
    { u"QGS340", u"TfrmQGS340" },
    { u"QGS350", u"TfrmQGS350" },
    { u"QGI360", u"TfrmQGI360" },
    { u"QGI340", u"TfrmQGI340" },
    // QK
    { u"QKI010", u"TfrmQKI010" },
    { u"QKI020", u"TfrmQKI020" },
    { u"QKI021", u"TfrmQKI021" },
    { u"QKI030", u"TfrmQKI030" },
    { u"QKS040", u"TfrmQKS040" },
    { u"QKS050", u"TfrmQKS050" },
    { u"QKS060", u"TfrmQKS060" },
    { u"QKS070", u"TfrmQKS070" },
    { u"QKS080", u"TfrmQKS080" },
    // QH
    { u"QHI010", u"TfrmQHI010" },
    { u"QHI020", u"TfrmQHI020" },
    // QI
    { u"QII010", u"TfrmQII010" },
    { u"QII020", u"TfrmQII020" },
    { u"QII030", u"TfrmQII030" },
    { u"QII040", u"TfrmQII040" },
    { u"QII050", u"TfrmQII050" },
    { u"QIS060", u"TfrmQIS060" },
    { u"QIS070", u"TfrmQIS070" },
    { u"QII070", u"TfrmQII070" },
    { u"QII075", u"TfrmQII075" },
    { u"QII095", u"TfrmQII095" },
    { u"QII080", u"TfrmQII080" },
    { u"QIS090", u"TfrmQIS090" },
    { u"QII090", u"TfrmQII090" },
    { u"QII100", u"TfrmQII100" },
    { u"QII130", u"TfrmQII130" },
    { u"QII140", u"TfrmQII140" },
    { u"QIS150", u"TfrmQIS150" },
    { u"QII150", u"TfrmQII150" },
    { u"QII152", u"TfrmQII152" },
    { u"QII210", u"TfrmQII210" },
    { u"QII230", u"TfrmQII230" },
    { u"QII260", u"TfrmQII260" },
    { u"QII220", u"TfrmQII220" },
    { u"QIS153", u"TfrmQIS153" },
    { u"QIS154", u"TfrmQIS154" },
    { u"QIS155", u"TfrmQIS155" },
    { u"QIS156", u"TfrmQIS156" },
    { u"QII160", u"TfrmQII160" },
    { u"QIS200", u"TfrmQIS200" },
    { u"JGS020", u"TfrmJGS020" },
    { u"QIS210", u"TfrmQIS210" },
    { u"QIS220", u"TfrmQIS220" },
    { u"QII320", u"TfrmQII330" },
    { u"QII340", u"TfrmQII340" },
    { u"QII350", u"TfrmQII360" },
    { u"QII370", u"TfrmQII370" },
    { u"QII170", u"TfrmQII170" },
    { u"QII180", u"TfrmQII180" },
    { u"QIS190", u"TfrmQIS190" },
    // QJ
    { u"QJI010", u"TfrmQJI010" },
    { u"QJI020", u"TfrmQJI020" },
    { u"QJI030", u"TfrmQJI030" },
    { u"QJI040", u"TfrmQJI040" },
    { u"QJI050", u"TfrmQJI050" },
    { u"QJI060", u"TfrmQJI060" },
    // QM
    { u"QMS010", u"TfrmQMS010" },
    { u"QMS020", u"TfrmQMS020" },
    { u"QMS030", u"TfrmQMS030" },
    { u"QMS040", u"TfrmQMS040" },
    { u"QMM111", u"TfrmQMM111" },
    { u"QMM222", u"TfrmQMM222" },
};

// The classes the subsystems registered.
QHash<QString, ProgramRegistry::Factory> &registeredFactories()
{
    // A static inside the function is created on first use, so a registration finds the map ready
    // even if it runs during the start-up of another source file.
    static QHash<QString, ProgramRegistry::Factory> map;
    return map;
}

// Factories that tests put over the registered ones.
QHash<QString, ProgramRegistry::Factory> &extraFactories()
{
    // Kept apart from the registered factories, so that removing an entry here brings the
    // registered one back into use.
    static QHash<QString, ProgramRegistry::Factory> map;
    return map;
}

// The program table as a hash, so that looking up an id needs no walk through the rows. The class
// name can't be worked out from the id: QII320 stands for TfrmQII330 and QII350 for TfrmQII360.
const QHash<QString, QString> &classById()
{
    // Filled by the lambda on the first call and constant from then on; the language guarantees
    // that this happens once, even with several threads.
    static const QHash<QString, QString> map = [] {
        QHash<QString, QString> m;
        // insert() replaces an existing value, so if an id were entered twice the later row would
        // decide its class. Ids must be unique in the table.
        for (const Entry &e : Programs)
            m.insert(QString::fromUtf16(e.id), QString::fromUtf16(e.screenClass));
        return m;
    }();
    return map;
}

} // namespace

// Reads the table and not the hash, because QHash has no defined order and the ids are to come out
// in the order of the rows. An id is listed whether or not a factory exists for its class, so a
// listed program can still give null from create().
QStringList ProgramRegistry::programIds()
{
    QStringList ids;
    // The size is known from the array, so the list is allocated once.
    ids.reserve(qsizetype(std::size(Programs)));
    for (const Entry &e : Programs)
        ids << QString::fromUtf16(e.id);
    return ids;
}

QString ProgramRegistry::screenClass(const QString &programId)
{
    // An unknown id gives an empty string, which create() takes as the sign that there is no such
    // program. The id must match exactly, including upper and lower case.
    return classById().value(programId);
}

// Returns the factory by value, so the caller's copy stays usable when the maps change afterwards.
// For a class found in neither map it is empty and must be tested before it is called.
ProgramRegistry::Factory ProgramRegistry::factory(const QString &className)
{
    // The replacement is looked for first; if the order were turned round, it would have no effect
    // on a class that is already registered.
    if (const auto it = extraFactories().constFind(className); it != extraFactories().constEnd())
        return *it;
    return registeredFactories().value(className);
}

// Registering a class again replaces its factory, and an empty factory removes the entry. The
// class name is not checked against the program table: a name that no row carries is stored, but
// create() never reaches it.
void ProgramRegistry::registerScreen(const QString &className, Factory factory)
{
    // An empty factory is never stored, so an entry in the map can be called without further
    // doubt.
    if (factory)
        registeredFactories().insert(className, std::move(factory));
    else
        registeredFactories().remove(className);
}

// Puts a factory in front of the registered one for the same class. Passing an empty factory ends
// that: after registerFactory("TfrmQJI050", {}) the lookup falls through to the screen set by
// registerScreen().
void ProgramRegistry::registerFactory(const QString &className, Factory factory)
{
    // Removing matters here: an empty factory left in the map would be found first by factory()
    // and hide the registered one.
    if (factory)
        extraFactories().insert(className, std::move(factory));
    else
        extraFactories().remove(className);
}

// Goes from id to class to factory to widget; QJI050, for example, gives TfrmQJI050 and then
// whatever factory stands for that name. The result is null if the id is unknown, if the class has
// no factory, or if the factory itself returns null. The caller can't tell these cases apart and
// must check the result.
QWidget *ProgramRegistry::create(const QString &programId, QWidget *parent)
{
    const QString cls = screenClass(programId);
    if (cls.isEmpty())
        return nullptr;
    // A copy of its own, so the factory stays alive while it runs even if the screen being built
    // changes the registrations.
    const Factory make = factory(cls);
    // Calling an empty std::function would throw, hence the test for a class without a factory.
    QWidget *screen = make ? make(parent) : nullptr;
    // The id is attached after the factory has returned, so code that runs while the screen is
    // being constructed can't read the property yet. It records the id asked for, which the class
    // name alone would not reveal.
    if (screen)
        screen->setProperty(ProgramIdProperty, programId);
    return screen;
}
