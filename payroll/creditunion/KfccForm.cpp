/*
 * Gives record screens a shared dataset, created in the constructor so that a derived constructor
 * can bind its grid and inputs to it, and one common ending for saves and deletes.
 */
#include "payroll/creditunion/KfccForm.h"

#include "framework/forms/FormBuilder.h"
#include "framework/lib/DataModule.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

using namespace insa;

TfrmKfccForm::TfrmKfccForm(QWidget *parent)
    : TfrmRecordForm(parent)
{
    cdsDef = forms::Builder::dataSet(this, QStringLiteral("cdsDef"));
    LookupCodesOnExit = true;
}

void TfrmKfccForm::FormCreate()
{
    // rgrDef must exist by now; the derived constructor builds it.
    SetRecordList(cdsDef, rgrDef);
    TfrmRecordForm::FormCreate();
}

void TfrmKfccForm::finishSave()
{
    cdsDef->post();
    dbsDB().commit();
    SaveOk = 1;
    Mode = 1;
    SetInputState(1);
}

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
