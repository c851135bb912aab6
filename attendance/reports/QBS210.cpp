/*
 * Offers a choice of one-day reports as radio buttons and opens the checked one in the inherited
 * viewer, with the date text as its only parameter. The constructor records each button with its
 * definition in m_reports, and both the opening of the screen and a search look the choice up
 * there. One definition is reserved to HR users, which a search checks before it opens anything.
 */
#include "attendance/reports/QBS210.h"

#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/MsgBox.h"
#include "platform/widgets/MaskEdit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>

using namespace insa;
using forms::Builder;

namespace {

// The HR version of the staff-on-duty report.
const char *const kHrOnlyDefinition = "DAY_WORK_RESULT_new.mrd";

} // namespace

TfrmQBS210::TfrmQBS210(QWidget *parent)
    : TfrmReportLauncher(parent)
{
    setObjectName(QStringLiteral("frmQBS210"));
    setWindowTitle(QStringLiteral("부서별/직급별인원현황"));
    Builder s(panSearch);
    medSearchWORK_DATE = s.maskEdit(
        QStringLiteral("medSearchWORK_DATE"), QStringLiteral("조회일자"), QStringLiteral("9999-99-99;1;_"), 80);
    grpPrintKind = s.add<QGroupBox>(QStringLiteral("grpPrintKind"));
    grpPrintKind->setTitle(QStringLiteral("조회구분"));
    auto *grid = new QGridLayout(grpPrintKind);
    // Each entry holds the address of a member pointer, so the loop creates the button and stores
    // it in its member; a new report needs one entry here.
    const struct
    {
        QRadioButton **button;
        const char *name, *caption, *definition;
    } choices[] = {
        { &rbtCls, "rbtCls", "부서/직급", "worker.mrd" },
        { &rbtwork, "rbtwork", "부서/근태", "work_team2.mrd" },
        { &rbtwork_com, "rbtwork_com", "부서/근태(비교)", "work_team_COM.mrd" },
        { &rbtwork_inwon, "rbtwork_inwon", "인원 현황", "tavo_inwon.mrd" },
        { &rbtCls_old, "rbtCls_old", "부서/직급_old", "worker_old.mrd" },
        { &rbtwork_inwon_old, "rbtwork_inwon_old", "인원 현황_old", "tavo_inwon_old.mrd" },
        { &rbtwork_inwon_pl, "rbtwork_inwon_pl", "인원 현황(계획)", "PL_tavo_inwon.mrd" },
        { &rbtwork_inwon_rp, "rbtwork_inwon_rp", "인원 보고(계획)", "PL_tavo_inwon_sum.mrd" },
        { &rbtwork_cnt, "rbtwork_cnt", "근무자현황", "DAY_WORK_RESULT.mrd" },
        { &rbtwork_cnt_pay, "rbtwork_cnt_pay", "근무자현황(인사)", kHrOnlyDefinition },
    };
    int i = 0;
    for (const auto &c : choices) {
        auto *r = new QRadioButton(QString::fromUtf8(c.caption), grpPrintKind);
        r->setObjectName(QLatin1String(c.name));
        // Five buttons to a row: the sixth choice, i = 5, lands in row 1, column 0.
        grid->addWidget(r, i / 5, i % 5);
        *c.button = r;
        m_reports.append({ r, QString::fromUtf8(c.definition) });
        ++i;
    }
}

// If InitWorkVar fails, no date is set and no report opens. Otherwise date and choice must be set
// before openChecked, which reads both.
void TfrmQBS210::FormCreate()
{
    TfrmReportLauncher::FormCreate();
    InitFormControls(this);
    if (!InitWorkVar(WorkVar, QString(), this))
        return;
    medSearchWORK_DATE->setText(GetToday(true));
    rbtCls->setChecked(true);
    openChecked();
}

// Empty when no button is checked, in which case openChecked opens nothing.
QString TfrmQBS210::CheckedDefinition() const
{
    for (const auto &[button, definition] : m_reports)
        if (button->isChecked())
            return definition;
    return {};
}

// Does not look at the user's rights: DoSearch does so first, and FormCreate has just checked
// rbtCls, which is not reserved.
void TfrmQBS210::openChecked()
{
    const QString definition = CheckedDefinition();
    if (!definition.isEmpty())
        OpenDefinition(definition, report::parameterString({ medSearchWORK_DATE->text() }));
}

// An empty SessionEmpInfo counts as not HR, and is tested before first(), which needs a non-empty
// list. A refused user gets the message and the screen is closed.
void TfrmQBS210::DoSearch()
{
    if (CheckedDefinition() == QLatin1String(kHrOnlyDefinition)
        && !(!SessionEmpInfo.isEmpty() && SessionEmpInfo.first().AffYN)) {
        MsgBox(QStringLiteral("인사부서에서만 사용이 가능한 화면입니다."), QStringLiteral("사용불가"), MsgError);
        bbtClose->click();
        return;
    }
    openChecked();
}
