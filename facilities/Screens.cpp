/*
 * Makes the facilities module known to the program: it adds the module's reports to the shared
 * report collection and then registers each screen class under a text key. The function holds no
 * state of its own and only hands types and names on, so it has to run before a screen is asked
 * for by its key. A new screen needs both its header among the includes and a line in the
 * function.
 */
#include "facilities/Screens.h"

#include "facilities/QIH151.h"
#include "facilities/canteen/QII130.h"
#include "facilities/canteen/QII140.h"
#include "facilities/canteen/QIS150.h"
#include "facilities/canteen/QIS210.h"
#include "facilities/contractors/QII070.h"
#include "facilities/contractors/QII075.h"
#include "facilities/contractors/QII090.h"
#include "facilities/contractors/QII095.h"
#include "facilities/dorms/QII010.h"
#include "facilities/dorms/QII020.h"
#include "facilities/dorms/QII030.h"
#include "facilities/dorms/QII040.h"
#include "facilities/dorms/QII050.h"
#include "facilities/dorms/QIS060.h"
#include "facilities/dorms/QIS070.h"
#include "facilities/office/QII100.h"
#include "facilities/office/QII210.h"
#include "facilities/office/QII220.h"
#include "facilities/office/QII230.h"
#include "facilities/office/QII260.h"
#include "facilities/points/PointReports.h"
#include "facilities/points/PointUseDialogs.h"
#include "facilities/points/QIH150.h"
#include "facilities/points/QIH151A.h"
#include "facilities/points/QIH151B.h"
#include "facilities/points/QIH152.h"
#include "facilities/points/QII150.h"
#include "facilities/points/QII151.h"
#include "facilities/points/QII152.h"
#include "facilities/points/QIR152.h"
#include "facilities/points/StaffDiscount.h"
#include "facilities/reports/FacilityReports.h"
#include "facilities/salon/QII170.h"
#include "facilities/salon/QII180.h"
#include "facilities/salon/QIS190.h"
#include "facilities/tickets/FacilityBase.h"
#include "facilities/tickets/FacilityTickets.h"
#include "facilities/tickets/Gondola.h"
#include "facilities/tickets/QIH153.h"
#include "facilities/tickets/QII080.h"
#include "facilities/tickets/QII160.h"
#include "facilities/tickets/QIS090.h"
#include "facilities/welfare/QCI010.h"
#include "facilities/welfare/QCI020.h"
#include "facilities/welfare/QCI030.h"
#include "framework/shell/ProgramRegistry.h"

void registerFacilitiesScreens()
{
    // The reports go into the one collection returned by programReports(), next to whatever else
    // is added there, and not into ProgramRegistry.
    insa::report::programReports().add(insa::facilities::facilityReports());
    // Each key repeats the class name letter for letter, including the "Tfrm" prefix. The compiler
    // checks only the template argument, so a typing error in the string still builds and the
    // screen is then missing under its expected key. When a class is renamed, change both places.
    ProgramRegistry::registerScreen<TfrmQCI010>(QStringLiteral("TfrmQCI010"));
    ProgramRegistry::registerScreen<TfrmQCI020>(QStringLiteral("TfrmQCI020"));
    ProgramRegistry::registerScreen<TfrmQCI030>(QStringLiteral("TfrmQCI030"));
    ProgramRegistry::registerScreen<TfrmQII010>(QStringLiteral("TfrmQII010"));
    ProgramRegistry::registerScreen<TfrmQII020>(QStringLiteral("TfrmQII020"));
    ProgramRegistry::registerScreen<TfrmQII030>(QStringLiteral("TfrmQII030"));
    ProgramRegistry::registerScreen<TfrmQII040>(QStringLiteral("TfrmQII040"));
    ProgramRegistry::registerScreen<TfrmQII050>(QStringLiteral("TfrmQII050"));
    ProgramRegistry::registerScreen<TfrmQIS060>(QStringLiteral("TfrmQIS060"));
    ProgramRegistry::registerScreen<TfrmQIS070>(QStringLiteral("TfrmQIS070"));
    ProgramRegistry::registerScreen<TfrmQII070>(QStringLiteral("TfrmQII070"));
    ProgramRegistry::registerScreen<TfrmQII075>(QStringLiteral("TfrmQII075"));
    ProgramRegistry::registerScreen<TfrmQII090>(QStringLiteral("TfrmQII090"));
    ProgramRegistry::registerScreen<TfrmQII095>(QStringLiteral("TfrmQII095"));
    ProgramRegistry::registerScreen<TfrmQII100>(QStringLiteral("TfrmQII100"));
    ProgramRegistry::registerScreen<TfrmQII210>(QStringLiteral("TfrmQII210"));
    ProgramRegistry::registerScreen<TfrmQII220>(QStringLiteral("TfrmQII220"));
    ProgramRegistry::registerScreen<TfrmQII230>(QStringLiteral("TfrmQII230"));
    ProgramRegistry::registerScreen<TfrmQII260>(QStringLiteral("TfrmQII260"));
    // A picker dialog registered like the full screens, so it can be reached by key as well as
    // created directly by a caller.
    ProgramRegistry::registerScreen<TfrmQIH153>(QStringLiteral("TfrmQIH153"));
    ProgramRegistry::registerScreen<TfrmQII150>(QStringLiteral("TfrmQII150"));
    ProgramRegistry::registerScreen<TfrmQII151>(QStringLiteral("TfrmQII151"));
    ProgramRegistry::registerScreen<TfrmQIH150>(QStringLiteral("TfrmQIH150"));
    // Only the concrete picker is registered. Its base TfrmNamePicker has a pure virtual
    // searchSql() and cannot be instantiated.
    ProgramRegistry::registerScreen<TfrmQIH151>(QStringLiteral("TfrmQIH151"));
    // The suffix letter is part of the key: TfrmQIH151, TfrmQIH151A and TfrmQIH151B are three
    // separate classes, and so are TfrmQIH152, TfrmQIH152A and TfrmQIH152E further down.
    ProgramRegistry::registerScreen<TfrmQIH151A>(QStringLiteral("TfrmQIH151A"));
    ProgramRegistry::registerScreen<TfrmQIH151B>(QStringLiteral("TfrmQIH151B"));
    ProgramRegistry::registerScreen<TfrmQII152>(QStringLiteral("TfrmQII152"));
    ProgramRegistry::registerScreen<TfrmQIR152F>(QStringLiteral("TfrmQIR152F"));
    ProgramRegistry::registerScreen<TfrmQIH152>(QStringLiteral("TfrmQIH152"));
    ProgramRegistry::registerScreen<TfrmQIH152A>(QStringLiteral("TfrmQIH152A"));
    ProgramRegistry::registerScreen<TfrmQIH152E>(QStringLiteral("TfrmQIH152E"));
    // From here to TfrmQII370 no include is named after its class, since some headers declare
    // several screens. Search for the class name and not for a file name.
    ProgramRegistry::registerScreen<TfrmQIS153>(QStringLiteral("TfrmQIS153"));
    ProgramRegistry::registerScreen<TfrmQIS154>(QStringLiteral("TfrmQIS154"));
    ProgramRegistry::registerScreen<TfrmQIS155>(QStringLiteral("TfrmQIS155"));
    ProgramRegistry::registerScreen<TfrmQIS156>(QStringLiteral("TfrmQIS156"));
    ProgramRegistry::registerScreen<TfrmQIS200>(QStringLiteral("TfrmQIS200"));
    ProgramRegistry::registerScreen<TfrmJGS020>(QStringLiteral("TfrmJGS020"));
    ProgramRegistry::registerScreen<TfrmQII360>(QStringLiteral("TfrmQII360"));
    ProgramRegistry::registerScreen<TfrmQII340>(QStringLiteral("TfrmQII340"));
    ProgramRegistry::registerScreen<TfrmQII330>(QStringLiteral("TfrmQII330"));
    ProgramRegistry::registerScreen<TfrmQIS220>(QStringLiteral("TfrmQIS220"));
    ProgramRegistry::registerScreen<TfrmQII370>(QStringLiteral("TfrmQII370"));
    ProgramRegistry::registerScreen<TfrmQII080>(QStringLiteral("TfrmQII080"));
    ProgramRegistry::registerScreen<TfrmQIS090>(QStringLiteral("TfrmQIS090"));
    ProgramRegistry::registerScreen<TfrmQII160>(QStringLiteral("TfrmQII160"));
    ProgramRegistry::registerScreen<TfrmQII130>(QStringLiteral("TfrmQII130"));
    ProgramRegistry::registerScreen<TfrmQII140>(QStringLiteral("TfrmQII140"));
    // The middle letters distinguish screens with the same number: TfrmQIS150, TfrmQII150 and
    // TfrmQIH150 are all registered here as different classes.
    ProgramRegistry::registerScreen<TfrmQIS150>(QStringLiteral("TfrmQIS150"));
    ProgramRegistry::registerScreen<TfrmQIS210>(QStringLiteral("TfrmQIS210"));
    // The beauty salon.
    ProgramRegistry::registerScreen<TfrmQII170>(QStringLiteral("TfrmQII170"));
    ProgramRegistry::registerScreen<TfrmQII180>(QStringLiteral("TfrmQII180"));
    ProgramRegistry::registerScreen<TfrmQIS190>(QStringLiteral("TfrmQIS190"));
}
