/*
 * Carries the add, cancel, save and delete steps shared by forms that edit one list, cdsDef. Input
 * state 2 goes with a new record, 1 with an open list and 0 with a closed one.
 */
#include "payroll/KfccForm.h"

#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/DataModule.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/widgets/Handlers.h"

using namespace insa;

TfrmKfccForm::TfrmKfccForm(QWidget *parent)
    : TfrmZQI020(parent)
{
    cdsDef = forms::Builder::dataSet(this, QStringLiteral("cdsDef"));
    connect(cdsDef, &data::DataSet::afterScroll, this, widgets::handler(this, [this] { cdsDefAfterScroll(); }));
}

void TfrmKfccForm::DoAdd()
{
    // A record can only be appended to an open list, so a search opens it first; if it is still
    // closed after that, nothing is added.
    if (!cdsDef->isActive())
        DoSearch();
    if (!cdsDef->isActive())
        return;
    SetInputState(2);
    cdsDef->append();
    firstInput()->setFocus(Qt::OtherFocusReason);
}

void TfrmKfccForm::DoCancel()
{
    if (cdsDef->isActive()) {
        if (cdsDef->isEditing())
            cdsDef->cancel();
        cdsDefAfterScroll();
    }
    if (Mode == 0) {
        cdsDef->close();
        SetInputState(0);
        return;
    }
    SetInputState(1);
}

void TfrmKfccForm::DoExcel()
{
    ExportDataSetToExcel(rgrDef);
}

void TfrmKfccForm::ControlExit(QWidget *control)
{
    TfrmZQI020::ControlExit(control);
    binding::controlExit(this, control);
}

void TfrmKfccForm::finishSave()
{
    // The caller must have written its changes already, since the commit here ends the
    // transaction.
    cdsDef->post();
    dbsDB().commit();
    SaveOk = 1;
    Mode = 1;
    SetInputState(1);
}

// Expects the delete statement with its values bound.
void TfrmKfccForm::removeRow(db::Query &remove)
{
    dbsDB().beginIfNone();
    remove.exec();
    cdsDef->deleteRecord();
    dbsDB().commit();
    SaveOk = 1;
    SetInputState(1);
    cdsDefAfterScroll();
}
