/*
 * Makes the labour pay programs known to the rest of the application in one call. It first adds
 * the reports of this area to the common report collection, then registers every screen class
 * under a text key equal to its class name. It keeps no state of its own and opens no form. The
 * code that needs a screen can then work from the key, without including the screen's header.
 */
#include "labour/pay/Screens.h"

#include "framework/shell/ProgramRegistry.h"
#include "labour/pay/LabourPayReports.h"
#include "labour/pay/PartTimeReports.h"
#include "labour/pay/QGI060.h"
#include "labour/pay/QGI120.h"
#include "labour/pay/QGS130.h"
#include "labour/pay/QKI010.h"
#include "labour/pay/QKI020.h"
#include "labour/pay/QKI030.h"
// Labour-cost reports.
#include "labour/pay/LabourCostReports.h"
#include "labour/pay/QGS140.h"
#include "labour/pay/QGS160.h"
#include "labour/pay/QGS170.h"
#include "labour/pay/QGS190.h"
// The monthly inputs.
#include "labour/pay/QGI125.h"
#include "labour/pay/QGI126.h"
#include "labour/pay/QGI127.h"
#include "labour/pay/QGI129.h"
#include "labour/pay/QGI210.h"
#include "labour/pay/QGI330.h"
// The labourers' insurance notices, inquiries and settlement at leaving.
#include "labour/pay/QGI128.h"
#include "labour/pay/QGI240.h"
#include "labour/pay/QGI340.h"
#include "labour/pay/QGS150.h"
#include "labour/pay/QGS250.h"
// The daily-income filing.
#include "labour/pay/QGI230.h"
#include "labour/pay/QGS220.h"
#include "labour/pay/QGS260.h"

// Has to run before the first look-up of one of these keys, since a screen is unknown to the
// registry until its line here has been executed.
void registerLabourPayScreens()
{
    // The reports come as one bundle from labourPayReports(), so a new report inside that bundle
    // needs no line here, while a new screen does.
    insa::report::programReports().add(insa::labour::pay::labourPayReports());
    // The class is a template argument and is checked by the compiler, which also needs its header
    // above. The key is plain text and is not checked: a misspelt one still compiles, and a search
    // for the class name then finds nothing.
    ProgramRegistry::registerScreen<TfrmQGI060>(QStringLiteral("TfrmQGI060"));
    ProgramRegistry::registerScreen<TfrmQGI120>(QStringLiteral("TfrmQGI120"));
    ProgramRegistry::registerScreen<TfrmQGS130>(QStringLiteral("TfrmQGS130"));
    ProgramRegistry::registerScreen<TfrmQKI010>(QStringLiteral("TfrmQKI010"));
    ProgramRegistry::registerScreen<TfrmQKI020>(QStringLiteral("TfrmQKI020"));
    // Not every class has a header of its own name here: TfrmQKI021, for one, is declared through
    // one of the other includes.
    ProgramRegistry::registerScreen<TfrmQKI021>(QStringLiteral("TfrmQKI021"));
    ProgramRegistry::registerScreen<TfrmQKI030>(QStringLiteral("TfrmQKI030"));
    ProgramRegistry::registerScreen<TfrmQKS040>(QStringLiteral("TfrmQKS040"));
    ProgramRegistry::registerScreen<TfrmQKS050>(QStringLiteral("TfrmQKS050"));
    ProgramRegistry::registerScreen<TfrmQKS060>(QStringLiteral("TfrmQKS060"));
    ProgramRegistry::registerScreen<TfrmQKS070>(QStringLiteral("TfrmQKS070"));
    ProgramRegistry::registerScreen<TfrmQKS080>(QStringLiteral("TfrmQKS080"));
    // Labour-cost reports.
    ProgramRegistry::registerScreen<TfrmQGS140>(QStringLiteral("TfrmQGS140"));
    ProgramRegistry::registerScreen<TfrmQGS160>(QStringLiteral("TfrmQGS160"));
    ProgramRegistry::registerScreen<TfrmQGS170>(QStringLiteral("TfrmQGS170"));
    ProgramRegistry::registerScreen<TfrmQGS180>(QStringLiteral("TfrmQGS180"));
    ProgramRegistry::registerScreen<TfrmQGS190>(QStringLiteral("TfrmQGS190"));
    ProgramRegistry::registerScreen<TfrmQGS270>(QStringLiteral("TfrmQGS270"));
    ProgramRegistry::registerScreen<TfrmQGS340>(QStringLiteral("TfrmQGS340"));
    ProgramRegistry::registerScreen<TfrmQGS350>(QStringLiteral("TfrmQGS350"));
    // The monthly inputs.
    ProgramRegistry::registerScreen<TfrmQGI125>(QStringLiteral("TfrmQGI125"));
    ProgramRegistry::registerScreen<TfrmQGI126>(QStringLiteral("TfrmQGI126"));
    ProgramRegistry::registerScreen<TfrmQGI127>(QStringLiteral("TfrmQGI127"));
    ProgramRegistry::registerScreen<TfrmQGI129>(QStringLiteral("TfrmQGI129"));
    ProgramRegistry::registerScreen<TfrmQGI210>(QStringLiteral("TfrmQGI210"));
    ProgramRegistry::registerScreen<TfrmQGI330>(QStringLiteral("TfrmQGI330"));
    // The labourers' insurance notices, inquiries and settlement at leaving.
    ProgramRegistry::registerScreen<TfrmQGI128>(QStringLiteral("TfrmQGI128"));
    ProgramRegistry::registerScreen<TfrmQGI240>(QStringLiteral("TfrmQGI240"));
    ProgramRegistry::registerScreen<TfrmQGI340>(QStringLiteral("TfrmQGI340"));
    ProgramRegistry::registerScreen<TfrmQGS150>(QStringLiteral("TfrmQGS150"));
    ProgramRegistry::registerScreen<TfrmQGS250>(QStringLiteral("TfrmQGS250"));
    // The daily-income filing.
    ProgramRegistry::registerScreen<TfrmQGI230>(QStringLiteral("TfrmQGI230"));
    ProgramRegistry::registerScreen<TfrmQGS220>(QStringLiteral("TfrmQGS220"));
    ProgramRegistry::registerScreen<TfrmQGS260>(QStringLiteral("TfrmQGS260"));
}
