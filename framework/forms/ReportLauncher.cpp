#include "framework/forms/ReportLauncher.h"

#include "framework/forms/FormBuilder.h"
#include "framework/forms/ZZI000.h"
#include "platform/report/OpenDefinition.h"

void HideRecordTools(TfrmZQI020 *form)
{
    form->panInput->hide();
    for (QWidget *b : std::initializer_list<QWidget *> {
             form->bbtAdd, form->bbtEdit, form->bbtDelete, form->bbtSave, form->bbtPrint, form->bbtPreview })
        b->hide();
    form->AllowAdd = 0;
    form->AllowEdit = 0;
    form->AllowDelete = 0;
    form->AllowPrint = 0;
    form->AllowPreview = 0;
}

TfrmReportLauncher::TfrmReportLauncher(QWidget *parent)
    : TfrmZQI020(parent)
    , Server(insa::report::ReportServer::installed())
{
    Rdviewer401 = insa::forms::Builder(panDisp).add<insa::report::ReportViewer>(QStringLiteral("Rdviewer401"));
    HideRecordTools(this);
    panRecordCount->hide(); // a report has no rows of the screen's own
    bbtExcel->hide();
    grpExcel->hide();
    AllowExcel = 0;
}

void TfrmReportLauncher::OpenDefinition(const QString &definition, const QString &parameters)
{
    Rdviewer401->prepareReportForm();
    // A definition the program makes itself is shown built in, as on the report viewer forms.
    insa::report::openDefinition(*Rdviewer401, Server, definition, parameters, dbsDB());
}
