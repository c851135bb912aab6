/*
 * Base for screens that only show a server report: the constructor embeds the viewer and switches
 * off record editing, printing and export, and OpenDefinition loads one report into it.
 */
#include "attendance/ReportLauncher.h"

#include "framework/forms/FormBuilder.h"

TfrmReportLauncher::TfrmReportLauncher(QWidget *parent)
    : TfrmZQI020(parent)
    , Server(insa::report::ReportServer::installed())
{
    Rdviewer401 = insa::forms::Builder(panDisp).add<insa::report::ReportViewer>(QStringLiteral("Rdviewer401"));
    panInput->hide();
    panRecordCount->hide(); // a report has no rows of the screen's own
    for (QWidget *b : std::initializer_list<QWidget *> { bbtExcel, grpExcel, bbtPrint, bbtPreview, bbtAdd, bbtEdit,
             bbtDelete, bbtSave })
        b->hide();
    AllowAdd = 0;
    AllowEdit = 0;
    AllowDelete = 0;
    AllowPrint = 0;
    AllowPreview = 0;
    AllowExcel = 0;
}

// Can be called again for another report, since it prepares the viewer and sets its zoom each
// time.
void TfrmReportLauncher::OpenDefinition(const QString &definition, const QString &parameters)
{
    Rdviewer401->prepare(0);
    Rdviewer401->setAutoAdjust(0);
    Rdviewer401->setZoomRatio(90);
    Rdviewer401->open(Server.address(definition), parameters);
}
