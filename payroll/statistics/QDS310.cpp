/*
 * Lists pay results by month and pay code in a read-only grid with a total row. The constructor
 * builds the conditions and the grid; FormCreate checks the user's right and only then reads the
 * opening month from the database. DoSearch validates the conditions, runs one grouped query,
 * loads cdsDef from it and appends the total. DoExcel exports the grid under a subtitle taken from
 * the conditions. An employee number changes the rules of the search: it needs less of the months
 * and resets the employee kind.
 */
#include "payroll/statistics/QDS310.h"

#include "database/procs/payroll/Months.h"
#include "database/procs/payroll/PaidMonth.h"
#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/ScreenGate.h"
#include "framework/lib/TotalRow.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "framework/settings/SettingsKit.h"
#include "payroll/RunSearch.h"
#include "platform/data/DataSet.h"
#include "platform/db/Like.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"

#include <QRadioButton>

using namespace insa;
using forms::Builder;
using settings::column;

TfrmQDS310::TfrmQDS310(QWidget *parent)
    : TfrmListForm(parent)
{
    setObjectName(QStringLiteral("frmQDS310"));
    setWindowTitle(QStringLiteral("기간별 급여조회"));
    // A screen that only reads has no use for these buttons; FormCreate also sets the matching
    // Allow flags to 0.
    for (QWidget *b : { bbtAdd, bbtEdit, bbtSave, bbtDelete, bbtPrint, bbtPreview })
        settings::dropButton(b);

    Builder s(panSearch);
    edtSearchEMP_NO = s.edit(QStringLiteral("edtSearchEMP_NO"), QStringLiteral("사원번호"), 70, 8);
    ppwSearchEMP_NO = s.add<TPopupBtn>(QStringLiteral("ppwSearchEMP_NO"));
    wlbSearchEMP_K_NAME = s.label(QStringLiteral("wlbSearchEMP_K_NAME"), QString());
    wlbSearchEMP_K_NAME->setMinimumWidth(60);
    medSearchPAY_YM = s.maskEdit(
        QStringLiteral("medSearchPAY_YM"), QStringLiteral("급상여년월"), QStringLiteral("9999-99;0;_"), 70);
    ppwSearchPAY_YM = s.add<TPopupBtn>(QStringLiteral("ppwSearchPAY_YM"));
    ppwSearchPAY_YM->hide();
    medSearch2PAY_YM
        = s.maskEdit(QStringLiteral("medSearch2PAY_YM"), QStringLiteral("~"), QStringLiteral("9999-99;0;_"), 70);
    edtSearchPAY_CODE = s.edit(QStringLiteral("edtSearchPAY_CODE"), QStringLiteral("급상여구분"), 30, 2);
    ppwSearchPAY_CODE = s.add<TPopupBtn>(QStringLiteral("ppwSearchPAY_CODE"));
    wlbSearchPAY_NAME = s.label(QStringLiteral("wlbSearchPAY_NAME"), QString());
    wlbSearchPAY_NAME->setMinimumWidth(60);
    kinds = payroll::KindRadios::build(s);
    s.layout()->addStretch(1);

    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    AddList(cdsDef, AtBrowseEnd::Keep);
    QVector<widgets::GridColumn> columns { column(
                                               QStringLiteral("PAY_YM"), QStringLiteral("지급월"), 60, Qt::AlignCenter),
        column(QStringLiteral("PAY_NAME"), QStringLiteral("구분"), 70) };
    columns += payroll::lineStatColumns(false);
    rgrdef = Builder(panDisp).grid(QStringLiteral("rgrdef"), cdsDef, columns);
    rgrdef->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rgrdef->setFixedColumns(2);
    // Column numbers count from 0, and 0 and 1 are the fixed month and pay name. Columns 2 and 22
    // share one colour, 3 to 6 and 7 to 21 have their own. A column added or removed in
    // lineStatColumns shifts these ranges, so both must change together.
    payroll::setColumnColours(rgrdef,
        { { 2, 2, QColor(200, 200, 230) }, { 22, 22, QColor(200, 200, 230) }, { 3, 6, QColor(220, 200, 200) },
            { 7, 21, QColor(200, 215, 230) } });
    panInput->hide();
}

void TfrmQDS310::FormCreate()
{
    TfrmListForm::FormCreate();
    AllowAdd = AllowEdit = AllowDelete = AllowPrint = AllowPreview = 0;
    InitFormControls(this, edtSearchEMP_NO, ppwSearchEMP_NO);
    // A user who is refused here leaves before the database is read and before the look-ups are
    // set.
    if (!CheckHrScreen(this))
        return;
    if (!InitWorkVar(WorkVar, QString(), this, -1))
        return;
    // The latest month paid up to today's pay month.
    const QString month = procs::payroll::openingPayMonth(dbsDB(), WorkVar);
    // Both ends get the same month, so the screen opens on a span of one month.
    medSearchPAY_YM->setText(month);
    medSearch2PAY_YM->setText(month);
    kinds.all->setChecked(true);
    SetCodePopup(ppwSearchPAY_YM, 11, QString(), {}, 2);
    SetCodePopup(ppwSearchPAY_CODE, 0, QStringLiteral("Q047"), {}, 2);
    SetEmpPopup(ppwSearchEMP_NO, SqlExpr(" and exists (select EMP_NO from QD040MS where EMP_NO = A.EMP_NO) "),
        RightAffiliation, 2, {}, false, {}, {}, {}, 2);
    RefreshListState();
}

void TfrmQDS310::DoSearch()
{
    const QString empNo = edtSearchEMP_NO->text().trimmed();
    const QString from = medSearchPAY_YM->text().remove(u'-').trimmed();
    const QString to = medSearch2PAY_YM->text().remove(u'-').trimmed();
    // Holds the first month edit that fails, so that one refusal below serves both branches. The
    // from-month is tested first and wins when both are wrong.
    widgets::MaskEdit *wrong = nullptr;
    if (empNo.isEmpty()) {
        if (!payroll::validMonth(from))
            wrong = medSearchPAY_YM;
        else if (!payroll::validMonth(to))
            wrong = medSearch2PAY_YM;
    } else {
        // One employee: only a from-month is needed, and every kind counts.
        if (from.isEmpty())
            wrong = medSearchPAY_YM;
        // Must come before the query is bound, because kinds.index() is read there: a kind chosen
        // earlier would otherwise still narrow the employee's rows.
        kinds.all->setChecked(true);
    }
    if (wrong) {
        payroll::refuseMonth(this, wrong);
        return;
    }
    // With an employee number the from-month has only been tested for being empty, so WorkVar
    // moves only when the text is a real month.
    if (payroll::validMonth(from))
        InitWorkVar(WorkVar, from, nullptr, 0);

    // MonthAndCode selects the grouping, one row per month and pay code. Pay code, employee number
    // and kind are bound as prefixes, so a shorter employee number takes in each number that
    // begins with it.
    db::Query q(dbsDB(), payroll::lineStatSql(payroll::LineStatGroup::MonthAndCode));
    q.bind(QStringLiteral("pPAY_YM"), from)
        .bind(QStringLiteral("pPAY_YM2"), to)
        .bind(QStringLiteral("pPAY_CODE"), db::likePrefix(edtSearchPAY_CODE->text().trimmed()))
        .bind(QStringLiteral("pEMP_NO"), db::likePrefix(empNo))
        .bind(QStringLiteral("pSKIND_CODE"), db::likePrefix(payroll::kindPrefix(kinds.index())));
    q.exec();
    // The controls are switched off until the total row is in place, so the grid does not follow
    // the half-loaded list. The old fields are cleared so that the new query defines them.
    cdsDef->disableControls();
    cdsDef->close();
    cdsDef->clearFields();
    cdsDef->open(q);
    q.close();
    // The label stands in the month column. Pay code and name get fixed texts, as the total
    // belongs to no single code.
    lib::TotalRow total;
    total.labelField = QStringLiteral("PAY_YM");
    total.fixed.insert(QStringLiteral("PAY_CODE"), QStringLiteral("01"));
    total.fixed.insert(QStringLiteral("PAY_NAME"), QStringLiteral("　"));
    // Brings the cursor back to the first row once a total has been appended at the end.
    if (lib::appendTotalRow(*cdsDef, total))
        cdsDef->first();
    cdsDef->enableControls();
    RefreshListState();
}

void TfrmQDS310::DoExcel()
{
    const QString month = medSearchPAY_YM->text().remove(u'-').trimmed();
    const QString name = wlbSearchPAY_NAME->text().trimmed();
    // An empty month or pay name is shown as "전체"; with both empty the subtitle starts "전체 / 전체 /
    // " and ends with the kind.
    const QString subtitle = (month.isEmpty() ? QStringLiteral("전체") : payroll::shownMonth(month))
        + QStringLiteral(" / ") + (name.isEmpty() ? QStringLiteral("전체") : name) + QStringLiteral(" / ")
        + kinds.caption();
    ExportDataSetToExcel(rgrdef, subtitle);
}

// Code edits get their names on leaving while they can be typed.
void TfrmQDS310::ControlExit(QWidget *control)
{
    TfrmListForm::ControlExit(control);
    if (!control->isEnabled())
        return;
    binding::controlExit(this, control);
}
