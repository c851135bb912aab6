#include "settlement/YearEndForm.h"

#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/MsgBox.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/widgets/Handlers.h"
#include "settlement/YearEndSearch.h"

using namespace insa;

TfrmYearEndForm::TfrmYearEndForm(QWidget *parent)
    : TfrmRecordForm(parent)
    , search(std::make_unique<settlement::YearEndSearch>(this))
    , cdsEmp(forms::Builder::dataSet(this, QStringLiteral("cdsEmp")))
{
    connect(cdsEmp, &data::DataSet::afterScroll, this, widgets::handler(this, &TfrmYearEndForm::cdsEmpAfterScroll));
}

TfrmYearEndForm::~TfrmYearEndForm() = default;

void TfrmYearEndForm::FormCreate()
{
    TfrmRecordForm::FormCreate();
    AllowAdd = AllowPrint = AllowPreview = 0;
    InitFormControls(this, search->edtSearchEMP_NO, search->ppwSearchEMP_NO);
    search->start();
    SetInputState(0);
}

void TfrmYearEndForm::SetInputState(int state)
{
    TfrmRecordForm::SetInputState(state);
    ShowRecordCount(RecordCount, cdsEmp, this, nullptr, true);
    SetButtonState();
}

void TfrmYearEndForm::ControlExit(QWidget *control)
{
    TfrmRecordForm::ControlExit(control);
    if (control != search->edtSearchEMP_NO || !control->isEnabled())
        return;
    search->prepareLookup();
    LookupCodeName(this, control);
}

bool TfrmYearEndForm::StartSearch(bool (*yearValid)(const QString &year))
{
    search->prepareSearch();
    if (!yearValid(search->year())) {
        Refuse(search->medSearchYCAL_YEAR, QStringLiteral("정산년도를 제대로 입력하세요."), QStringLiteral("조건오류"));
        Mode = 0;
        SetButtonState();
        return false;
    }
    m_year = search->year();
    cdsDef->close();
    return true;
}

void TfrmYearEndForm::OpenEmployees(db::Query &query)
{
    query.exec();
    cdsEmp->open(query);
    query.close();
    if (cdsEmp->isEmpty()) {
        cdsEmp->close();
        MsgBox(QStringLiteral("자료가 존재하지 않습니다."), QStringLiteral("자료없음"), MsgInformation);
        Mode = 0;
        SetInputState(1);
        return;
    }
    cdsEmpAfterScroll();
}

QString TfrmYearEndForm::EmpValue(const char *field) const
{
    return cdsEmp->isActive() && !cdsEmp->isEmpty() ? cdsEmp->fieldByName(QLatin1String(field)).asString() : QString();
}

void TfrmYearEndForm::cdsEmpAfterScroll()
{
    if (cdsEmp->isActive() && !cdsEmp->isEmpty() && !cdsDef->isEditing())
        EmployeeShown();
}
