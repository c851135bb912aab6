/*
 * Makes the personnel screens and reports reachable by the rest of the program through a single
 * function. It first adds the personnel reports to the program's report collection, then registers
 * each screen class with ProgramRegistry under a text key. The includes are needed because the
 * template call takes the complete class, so a new screen needs both its header here and a
 * registration line below.
 */
#include "personnel/Screens.h"

#include "framework/shell/ProgramRegistry.h"
#include "personnel/certificates/QAI110.h"
#include "personnel/certificates/QAI120.h"
#include "personnel/certificates/QAI260.h"
#include "personnel/lists/QAS130.h"
#include "personnel/lists/QAS140.h"
#include "personnel/lists/QAS190.h"
#include "personnel/lists/QAS210.h"
#include "personnel/master/QAI010.h"
#include "personnel/master/QAI180.h"
#include "personnel/master/QAI190.h"
#include "personnel/master/QAP010.h"
#include "personnel/orders/QAI150.h"
#include "personnel/orders/QAI170.h"
#include "personnel/orders/QAI210.h"
#include "personnel/orders/QAI250.h"
#include "personnel/orders/QAS160.h"
#include "personnel/records/QAI070.h"
#include "personnel/records/QAI080.h"
#include "personnel/records/QAI090.h"
#include "personnel/records/QAI100.h"
#include "personnel/records/QAI200.h"
#include "personnel/records/QAI205.h"
#include "personnel/records/QAI220.h"
#include "personnel/records/QAI230.h"
#include "personnel/records/QAI240.h"
#include "personnel/reports/PersonnelReports.h"
#include "workforce/QAP120.h"

void registerPersonnelScreens()
{
    // The reports go in as one set built by personnelReports(), so a report added to that set
    // needs no further line here.
    insa::report::programReports().add(insa::personnel::personnelReports());
    // The class is given twice, as template argument and as text. The compiler checks only the
    // first, so a mistyped key still builds and the screen is then registered under the wrong
    // name. Rename both together.
    ProgramRegistry::registerScreen<TfrmQAI010>(QStringLiteral("TfrmQAI010"));
    ProgramRegistry::registerScreen<TfrmQAI070>(QStringLiteral("TfrmQAI070"));
    ProgramRegistry::registerScreen<TfrmQAI080>(QStringLiteral("TfrmQAI080"));
    ProgramRegistry::registerScreen<TfrmQAI090>(QStringLiteral("TfrmQAI090"));
    ProgramRegistry::registerScreen<TfrmQAI100>(QStringLiteral("TfrmQAI100"));
    ProgramRegistry::registerScreen<TfrmQAI110>(QStringLiteral("TfrmQAI110"));
    ProgramRegistry::registerScreen<TfrmQAI120>(QStringLiteral("TfrmQAI120"));
    ProgramRegistry::registerScreen<TfrmQAI150>(QStringLiteral("TfrmQAI150"));
    ProgramRegistry::registerScreen<TfrmQAI170>(QStringLiteral("TfrmQAI170"));
    ProgramRegistry::registerScreen<TfrmQAI180>(QStringLiteral("TfrmQAI180"));
    ProgramRegistry::registerScreen<TfrmQAI190>(QStringLiteral("TfrmQAI190"));
    ProgramRegistry::registerScreen<TfrmQAI200>(QStringLiteral("TfrmQAI200"));
    ProgramRegistry::registerScreen<TfrmQAI205>(QStringLiteral("TfrmQAI205"));
    ProgramRegistry::registerScreen<TfrmQAI210>(QStringLiteral("TfrmQAI210"));
    ProgramRegistry::registerScreen<TfrmQAI220>(QStringLiteral("TfrmQAI220"));
    ProgramRegistry::registerScreen<TfrmQAI230>(QStringLiteral("TfrmQAI230"));
    ProgramRegistry::registerScreen<TfrmQAI240>(QStringLiteral("TfrmQAI240"));
    ProgramRegistry::registerScreen<TfrmQAI250>(QStringLiteral("TfrmQAI250"));
    ProgramRegistry::registerScreen<TfrmQAI260>(QStringLiteral("TfrmQAI260"));
    ProgramRegistry::registerScreen<TfrmQAP010>(QStringLiteral("TfrmQAP010"));
    // This class comes from workforce/, not from personnel/. TfrmQAI120 also creates it directly
    // to print a certificate, so its constructor has to work for both uses.
    ProgramRegistry::registerScreen<TfrmQAP120>(QStringLiteral("TfrmQAP120"));
    ProgramRegistry::registerScreen<TfrmQAS130>(QStringLiteral("TfrmQAS130"));
    ProgramRegistry::registerScreen<TfrmQAS140>(QStringLiteral("TfrmQAS140"));
    ProgramRegistry::registerScreen<TfrmQAS160>(QStringLiteral("TfrmQAS160"));
    ProgramRegistry::registerScreen<TfrmQAS190>(QStringLiteral("TfrmQAS190"));
    ProgramRegistry::registerScreen<TfrmQAS210>(QStringLiteral("TfrmQAS210"));
}
