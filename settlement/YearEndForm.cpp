/*
 * Turns a search into a list of employees and hands each one the user moves to over to the derived
 * screen. StartSearch checks the typed year and stores it in m_year; SearchEmployees binds that
 * stored year, so it has to run second. OpenEmployees fills cdsEmp, and from then on
 * cdsEmpAfterScroll calls EmployeeShown, where the derived screen loads its own data into cdsDef.
 */
#include "settlement/YearEndForm.h"

#include "database/procs/settlement/YearEndRules.h"
#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/MsgBox.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/widgets/ControlKind.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/Panel.h"
#include "settlement/YearEndSearch.h"

#include <QScrollArea>
#include <QVBoxLayout>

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
    // AllowAdd is only a starting value here: a derived InputStateSet may raise it again, as the
    // line screens do for the employee shown.
    AllowAdd = AllowPrint = AllowPreview = 0;
    InitFormControls(this, search->edtSearchEMP_NO, search->ppwSearchEMP_NO);
    search->start();
    SetInputState(0);
}

void TfrmYearEndForm::InputStateSet(int)
{
    ShowRecordCount(RecordCount, cdsEmp, this, nullptr, true);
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
    // The check reads the panel, not m_year, so a refused year leaves m_year and the opened lists
    // of the previous search as they were.
    if (!yearValid(search->year())) {
        Refuse(search->medSearchYCAL_YEAR, QStringLiteral("정산년도를 제대로 입력하세요."), QStringLiteral("조건오류"));
        Mode = 0;
        SetButtonState();
        return false;
    }
    // Later loads and saves use this copy, so retyping the year in the panel has no effect on them
    // until the next search.
    m_year = search->year();
    // Closed here so that a search finding nobody does not leave the previous employee's record on
    // display.
    cdsDef->close();
    return true;
}

QWidget *TfrmYearEndForm::ScrollingInput()
{
    auto *scroll = new QScrollArea(panInput);
    scroll->setObjectName(QStringLiteral("scrInput"));
    scroll->setWidgetResizable(true);
    scroll->setMinimumHeight(480);
    // The inputs stay the form's controls (enter, exit and key hooks) through the area.
    widgets::markScrollBox(scroll);
    Builder(panInput).layout()->addWidget(scroll, 1);
    auto *inner = new widgets::Panel(scroll);
    inner->setObjectName(QStringLiteral("panInputLines"));
    auto *lines = new QVBoxLayout(inner);
    lines->setSpacing(2);
    // The inner panel already has its layout, which QScrollArea needs in order to size it, and the
    // area now owns the panel. Callers build into the returned panel, not into panInput.
    scroll->setWidget(inner);
    return inner;
}

void TfrmYearEndForm::SearchEmployees(bool registeredOnly, const QString &extraColumns)
{
    namespace ps = procs::settlement;
    const QString typed = search->hrStaff() ? search->empNo() : SessionEmpNo;
    // The year stands in the ON clause because in WHERE it would drop the employees without a base
    // row that the LEFT JOIN is there to keep. Such an employee reads as YCAL_TYPE '9' with a null
    // type name, while type '1' reads as 연말.
    db::Query q(dbsDB(),
        QStringLiteral("SELECT ")
            + EmpColumnsSQL(EmpColsBasic, QStringLiteral("A"), SqlExpr(ps::leaverAsOfSql(QStringLiteral("A"))), true)
            + QStringLiteral(" COALESCE(B.YCAL_TYPE, '9') YCAL_TYPE, CASE B.YCAL_TYPE WHEN '1' THEN '연말' WHEN '2'"
                             " THEN '중도' END YCAL_TYPE_NAME")
            + extraColumns + QStringLiteral(" FROM QA010MS A ")
            + (registeredOnly ? QStringLiteral("JOIN") : QStringLiteral("LEFT JOIN"))
            + QStringLiteral(" QE020MS B ON B.EMP_NO = A.EMP_NO AND B.YCAL_YEAR = :pYCAL_YEAR WHERE 1 = 1")
            + ps::leaverWindowSql(QStringLiteral("A"))
            + (typed.isEmpty() ? QString() : QStringLiteral(" and A.EMP_NO = :pEMP_NO ")) + search->filters()
            + QStringLiteral(" ORDER BY B.YCAL_TYPE, A.EMP_K_NAME, A.EMP_NO"));
    q.bind(QStringLiteral("pYCAL_YEAR"), m_year);
    ps::bindLeaverWindow(q, m_year);
    // The same test decided whether the SQL holds :pEMP_NO, so the two must stay alike.
    if (!typed.isEmpty())
        q.bind(QStringLiteral("pEMP_NO"), typed);
    OpenEmployees(q);
}

void TfrmYearEndForm::OpenEmployees(db::Query &query)
{
    query.exec();
    cdsEmp->open(query);
    query.close();
    if (cdsEmp->isEmpty()) {
        // Closing the empty list lets isActive alone tell whether a search found anyone; New on
        // the line screens searches again when it is closed.
        cdsEmp->close();
        MsgBox(QStringLiteral("자료가 존재하지 않습니다."), QStringLiteral("자료없음"), MsgInformation);
        Mode = 0;
        SetInputState(1);
        return;
    }
    // Called directly, so the first employee is shown without relying on the opening to raise
    // afterScroll.
    cdsEmpAfterScroll();
}

QString TfrmYearEndForm::EmpValue(const char *field) const
{
    return cdsEmp->isActive() && !cdsEmp->isEmpty() ? cdsEmp->fieldByName(QLatin1String(field)).asString() : QString();
}

void TfrmYearEndForm::cdsEmpAfterScroll()
{
    // While cdsDef is being edited, a move in the employee list loads nothing, so the input is not
    // replaced.
    if (cdsEmp->isActive() && !cdsEmp->isEmpty() && !cdsDef->isEditing())
        EmployeeShown();
}
