/*
 * Checks a from and a to date, adds an optional department name and opens one of two report
 * definitions, by person or by department. The department picker carries a reference date that
 * setDeptReferenceDate takes from the to date: at start, when the to date or the picker is left,
 * and when the mouse is released on the picker. The report receives the text of the department
 * label and not the code, so the label must match the code before DoSearch runs.
 */
#include "facilities/canteen/QIS210.h"

#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Validation.h"
#include "framework/lookup/DeptBtn.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/MaskEdit.h"

#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

using namespace insa;
using forms::Builder;

TfrmQIS210::TfrmQIS210(QWidget *parent)
    : TfrmReportLauncher(parent)
{
    setObjectName(QStringLiteral("frmQIS210"));
    setWindowTitle(QStringLiteral("간편식 신청 현황"));
    Builder s(panSearch);
    // Both period masks keep the dashes in the text; setDeptReferenceDate parses the to date as
    // yyyy-MM-dd and depends on them.
    medSearchWORK_FROM_DATE = s.maskEdit(
        QStringLiteral("medSearchWORK_FROM_DATE"), QStringLiteral("조회기간"), QStringLiteral("9999-99-99;1;_"), 80);
    medSearchWORK_TO_DATE = s.maskEdit(
        QStringLiteral("medSearchWORK_TO_DATE"), QStringLiteral("~"), QStringLiteral("9999-99-99;1;_"), 80);
    edtSearchEMP_AFF_DEPT_CODE
        = s.edit(QStringLiteral("edtSearchEMP_AFF_DEPT_CODE"), QStringLiteral("부    서"), 40, 4);
    ppdSearchEMP_AFF_DEPT_CODE = s.add<TDeptBtn>(QStringLiteral("ppdSearchEMP_AFF_DEPT_CODE"));
    wlbSearchEMP_AFF_DEPT_NAME = s.label(QStringLiteral("wlbSearchEMP_AFF_DEPT_NAME"), QString());
    wlbSearchEMP_AFF_DEPT_NAME->setMinimumWidth(100);
    auto *kind = s.add<QGroupBox>(QStringLiteral("grpKind"));
    kind->setTitle(QStringLiteral("조회구분"));
    auto *kinds = new QHBoxLayout(kind);
    rbtCls = new QRadioButton(QStringLiteral("부서별"), kind);
    rbtCls->setObjectName(QStringLiteral("rbtCls"));
    rbtCls_old = new QRadioButton(QStringLiteral("개인별"), kind);
    rbtCls_old->setObjectName(QStringLiteral("rbtCls_old"));
    kinds->addWidget(rbtCls);
    kinds->addWidget(rbtCls_old);
}

void TfrmQIS210::FormCreate()
{
    TfrmReportLauncher::FormCreate();
    OnMouseUp(ppdSearchEMP_AFF_DEPT_CODE) = [this](QObject *) { setDeptReferenceDate(); };
    InitFormControls(this, edtSearchEMP_AFF_DEPT_CODE, ppdSearchEMP_AFF_DEPT_CODE);
    const QString today = GetToday(true);
    medSearchWORK_FROM_DATE->setText(today);
    medSearchWORK_TO_DATE->setText(today);
    rbtCls->setChecked(true);
    // Gives the picker a reference date before any control has been left.
    setDeptReferenceDate();
}

void TfrmQIS210::setDeptReferenceDate()
{
    const QDate to = QDate::fromString(medSearchWORK_TO_DATE->text(), QStringLiteral("yyyy-MM-dd"));
    // An incomplete or impossible date leaves RefeDate alone, so the picker keeps the last valid
    // one.
    if (to.isValid())
        ppdSearchEMP_AFF_DEPT_CODE->RefeDate = to;
}

void TfrmQIS210::DoSearch()
{
    const QString from = medSearchWORK_FROM_DATE->text();
    const QString to = medSearchWORK_TO_DATE->text();
    if (!IsValidDate(from, false) || !IsValidDate(to, false)) {
        MsgBox(QStringLiteral("조회기간을 제대로 입력하세요."), QStringLiteral("조건오류"), MsgError);
        medSearchWORK_TO_DATE->setFocus();
        return;
    }
    // A blank code passes an empty department, even if the label still shows a name from before.
    const QString dept = edtSearchEMP_AFF_DEPT_CODE->text().trimmed().isEmpty()
        ? QString()
        : wlbSearchEMP_AFF_DEPT_NAME->text().trimmed();
    // Testing one button is enough: both share a parent, so Qt lets only one of them be checked.
    OpenDefinition(
        rbtCls_old->isChecked() ? QStringLiteral("MEAL_RESULT.mrd") : QStringLiteral("MEAL_RESULT_GUBUN.mrd"),
        report::parameterString({ from, to, dept }));
}

// Codes get their names, dates their fields; the end date and the department picker set the chart's date.
void TfrmQIS210::ControlExit(QWidget *control)
{
    // The base class and the binding handle the exit first, so the to date is read after they have
    // finished with it.
    TfrmReportLauncher::ControlExit(control);
    binding::controlExit(this, control);
    if (control == medSearchWORK_TO_DATE || control == ppdSearchEMP_AFF_DEPT_CODE)
        setDeptReferenceDate();
}
