/*
 * Shows the pay of one run, a month plus a pay code, summed per department and split by employee
 * kind, and lets that run be closed, reopened or have its ledger confirmed. A search loads the
 * month's dates and close flags, picks the date at which departments are resolved, then fills the
 * grid with one grouped query and a total row. The button states follow from the loaded flag.
 * WorkVar and PayCloseArray carry that state between the methods, so LoadCloseFlags has to run for
 * a month before closeFlag or the period dates mean anything for it. Closing and reopening both
 * end in a fresh search.
 */
#include "payroll/run/QDI200.h"

#include "database/procs/payroll/Months.h"
#include "database/procs/payroll/PayClosing.h"
#include "database/procs/payroll/PayRules.h"
#include "framework/binding/Binding.h"
#include "framework/binding/ControlEvents.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/FlagMark.h"
#include "framework/lib/InfoValues.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/ScreenGate.h"
#include "framework/lib/TotalRow.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "framework/settings/SettingsKit.h"
#include "payroll/RunSearch.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/widgets/CellStyle.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/MaskEdit.h"

#include <algorithm>

using namespace insa;
using forms::Builder;

namespace {

// The blocks of the grid: the field stem, the head count's title, the employee kind and colour.
struct Block
{
    // Part of the field name shared by the grid columns and the SQL aliases: stem "01" gives
    // EMP_01_CNT and EMP_01_PAY_REAL_AMT in both places.
    const char *stem;
    const char *title;
    // Compared with EMP_KIND_CODE and independent of the stem: the block with stem "03" counts
    // kind "06".
    const char *kind; // nullptr: every kind
    QColor colour;
};
// The order here is the order of the column groups on screen, and the draw handler finds a block's
// colour by its position in this array.
const Block kBlocks[]
    = { { "TOT", "총인원", nullptr, QColor(210, 210, 210) }, { "01", "임원인원", "01", QColor(220, 200, 200) },
          { "02", "정규직인원", "02", QColor(200, 215, 230) }, { "03", "촉탁직인원", "06", QColor(200, 230, 200) } };
// QD110MS columns summed for each block. With the head count they make four grid columns per
// block; the draw handler's division by 4 and its upper index 3 depend on the sizes of these two
// arrays.
const char *const kAmounts[][2]
    = { { "PAY_ALLW_TOT_AMT", "지급총액" }, { "PAY_DEDU_TOT_AMT", "공제총액" }, { "PAY_REAL_AMT", "실수령액" } };
const QColor kTotalRowColour(210, 210, 210);

} // namespace

// Builds the search row, the two read-only marks, the grid and the three action buttons. Column
// names are composed from kBlocks and kAmounts exactly as DoSearch composes its aliases, so a
// change to either naming has to be made in both.
TfrmQDI200::TfrmQDI200(QWidget *parent)
    : TfrmListForm(parent)
{
    setObjectName(QStringLiteral("frmQDI200"));
    setWindowTitle(QStringLiteral("급상여 마감"));
    for (QWidget *b : { bbtAdd, bbtEdit, bbtSave, bbtDelete, bbtPrint, bbtPreview })
        settings::dropButton(b);

    Builder s(panSearch);
    m_search = payroll::RunSearch::build(
        s, medSearchPAY_YM, &ppwSearchPAY_YM, edtSearchPAY_CODE, ppwSearchPAY_CODE, wlbSearchPAY_NAME);
    s.layout()->addStretch(1);

    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    Builder disp(panDisp);
    Builder state = disp.row();
    edtPAY_CLOSE_OX = state.edit(QStringLiteral("edtPAY_CLOSE_OX"), QStringLiteral("마감여부"), 30);
    edtPAY_FIX_OX = state.edit(QStringLiteral("edtPAY_FIX_OX"), QStringLiteral("대장확정"), 30);
    for (widgets::Edit *e : { edtPAY_CLOSE_OX, edtPAY_FIX_OX }) {
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignCenter);
        lib::paintFlagMark(e);
    }
    QVector<widgets::GridColumn> columns { { QStringLiteral("R_NAME"), QStringLiteral("부서"), 160 } };
    for (const Block &b : kBlocks) {
        const QString stem = QStringLiteral("EMP_") + QLatin1String(b.stem);
        widgets::GridColumn count(stem + QStringLiteral("_CNT"), QString::fromUtf8(b.title), 60, QStringLiteral("#0"));
        count.alignment = Qt::AlignRight;
        columns << count;
        for (const auto &a : kAmounts) {
            widgets::GridColumn amount(
                stem + u'_' + QLatin1String(a[0]), QString::fromUtf8(a[1]), 90, QStringLiteral("#,##0"));
            amount.alignment = Qt::AlignRight;
            columns << amount;
        }
    }
    rgrDef = disp.grid(QStringLiteral("rgrDef"), cdsDef, columns);
    rgrDef->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The totals stay listed when browsing ends.
    AddList(cdsDef, AtBrowseEnd::Keep);
    CloseEmptyList = false;
    // The total row is recognised by the department code 'ZZZZ' that DoSearch gives it, and this
    // test comes first so the row has one colour throughout. Elsewhere column 0, the department
    // name, keeps its default and the rest map to blocks by (column - 1) / 4: columns 1 to 4 give
    // block 0, column 5 gives block 1, column 16 gives block 3.
    rgrDef->setDrawCellHandler([this](int row, int column, widgets::CellStyle &style) {
        const int code = cdsDef->fieldNames().indexOf(QStringLiteral("DEPT_CODE"));
        if (code >= 0 && cdsDef->textAt(row, code) == u"ZZZZ")
            style.background = kTotalRowColour;
        else if (column >= 1)
            style.background = kBlocks[std::min<int>((column - 1) / 4, 3)].colour;
    });

    panInput->hide();

    bbtCloseComplete = addBarButton(QStringLiteral("bbtCloseComplete"), QStringLiteral("마감"));
    bbtCloseCancel = addBarButton(QStringLiteral("bbtCloseCancel"), QStringLiteral("마감취소"));
    bbtFixAmt = addBarButton(QStringLiteral("bbtFixAmt"), QStringLiteral("대장 확정"));
    connect(bbtCloseComplete, &QPushButton::clicked, this, widgets::handler(this, &TfrmQDI200::bbtCloseCompleteClick));
    connect(bbtCloseCancel, &QPushButton::clicked, this, widgets::handler(this, &TfrmQDI200::bbtCloseCancelClick));
    connect(bbtFixAmt, &QPushButton::clicked, this, widgets::handler(this, &TfrmQDI200::bbtFixAmtClick));
    // The run look-up fills the month, the pay code and its name.
    OnClick(ppwSearchPAY_YM) = [this](QObject *sender) {
        LookupCodeNameDB(this, sender, edtSearchPAY_CODE, wlbSearchPAY_NAME, medSearchPAY_YM);
    };
}

// Sets the starting month and the look-ups. A refused screen check or a failed InitWorkVar returns
// early, leaving the month and both look-ups unset.
void TfrmQDI200::FormCreate()
{
    TfrmListForm::FormCreate();
    AllowAdd = AllowEdit = AllowDelete = AllowPrint = AllowPreview = 0;
    InitFormControls(this, edtSearchPAY_CODE, ppwSearchPAY_CODE);
    if (!CheckHrScreen(this))
        return;
    if (!InitWorkVar(WorkVar, QString(), this, -1))
        return;
    // Kept apart from WorkVar, which LoadCloseFlags fills again for each searched month;
    // ListStateSet compares period ends with this day.
    m_openedOn = WorkVar.Today;
    medSearchPAY_YM->setText(WorkVar.CurMonth);
    // Both look-ups are limited to codes below '70', compared as text.
    SetCodePopup(ppwSearchPAY_YM, 11, QString(), SqlExpr(" and PAY_CODE < '70' "), 2);
    SetCodePopup(ppwSearchPAY_CODE, 0, QStringLiteral("Q047"), SqlExpr(" and DETAIL < '70' "), 2);
    RefreshListState();
}

QString TfrmQDI200::month() const
{
    return m_search.monthText();
}

QString TfrmQDI200::payCode() const
{
    return m_search.codeText();
}

QString TfrmQDI200::payName() const
{
    return wlbSearchPAY_NAME->text();
}

// Looks only in the array loaded last, so the answer is as old as the latest LoadCloseFlags.
QString TfrmQDI200::closeFlag() const
{
    return FindPayClose(PayCloseArray, payCode());
}

// Refreshes WorkVar and the close flags for the month in the search field, then repaints the mark.
// Besides the search, both closing actions call it just before testing the flag, so they decide on
// a fresh value instead of the one on screen.
void TfrmQDI200::LoadCloseFlags()
{
    InitWorkVar(WorkVar, month(), this);
    LoadPayClose(PayCloseArray, month());
    edtPAY_CLOSE_OX->setText(lib::flagMark(closeFlag()));
    lib::paintFlagMark(edtPAY_CLOSE_OX);
}

// Starts with export and both closing buttons off and turns them on only for an open list. At most
// one of the closing buttons is enabled, depending on the flag.
void TfrmQDI200::ListStateSet()
{
    AllowExcel = 0;
    bbtCloseComplete->setEnabled(false);
    bbtCloseCancel->setEnabled(false);
    if (Mode != 0 && cdsDef->isActive()) {
        AllowExcel = 1;
        // Regular pay can be closed or reopened only once its period has ended: with a period
        // ending on the 31st and the form opened on the 30th, both buttons stay off. Other pay
        // codes have no such wait.
        const bool monthOver = payCode() != procs::payroll::kRegularPay || WorkVar.ToDate <= m_openedOn;
        if (HasDeptRight(RightAffiliation, QString()) && monthOver) {
            const bool closed = closeFlag() == u"Y";
            bbtCloseComplete->setEnabled(!closed);
            bbtCloseCancel->setEnabled(closed);
        }
    }
    bbtFixAmt->setEnabled(true);
}

// Tells whether the given month has rows with PAY_RCAL_YN 'N' for the pay code now in the search
// field. The month is a parameter because closing asks about the previous month too.
bool TfrmQDI200::hasRegularResults(const QString &ym) const
{
    return db::Query::scalar(dbsDB(),
               QStringLiteral("SELECT COUNT(*) FROM QD110MS WHERE PAY_YM = :pPAY_YM AND PAY_CODE = :pPAY_CODE AND "
                              "PAY_RCAL_YN = 'N'"),
               { { QStringLiteral("pPAY_YM"), ym }, { QStringLiteral("pPAY_CODE"), payCode() } })
        != u"0";
}

// Reloads everything shown for the run. The flags come first because the base date starts from
// WorkVar.ToDate, which LoadCloseFlags sets for the searched month.
void TfrmQDI200::DoSearch()
{
    if (!m_search.check(this))
        return;
    const QString code = payCode();
    LoadCloseFlags();
    // Shared by the confirmation query and the pay date query; the list's values live as long as
    // this variable.
    const std::initializer_list<std::pair<QString, QVariant>> run
        = { { QStringLiteral("pPAY_YM"), month() }, { QStringLiteral("pPAY_CODE"), code } };
    // One QD310MS row for the run is enough to count as confirmed.
    const bool confirmed
        = db::Query::scalar(dbsDB(),
              QStringLiteral("SELECT COUNT(*) FROM QD310MS WHERE PAY_YM = :pPAY_YM AND PAY_CODE = :pPAY_CODE"), run)
        != u"0";
    edtPAY_FIX_OX->setText(confirmed ? lib::kMarkYes : lib::kMarkNo);
    lib::paintFlagMark(edtPAY_FIX_OX);

    // Departments as of the period's end for regular pay, else as of the run's pay date.
    QString baseDate = WorkVar.ToDate;
    if (code != procs::payroll::kRegularPay) {
        const QString payDate = db::Query::scalar(dbsDB(),
            QStringLiteral("SELECT MIN(PAY_DATE) FROM QD110MS WHERE PAY_YM = :pPAY_YM AND PAY_CODE = :pPAY_CODE AND "
                           "PAY_RCAL_YN = 'N'"),
            run);
        // MIN over no rows yields NULL, read here as empty text; the period's end then stays the
        // base date.
        if (!payDate.isEmpty())
            baseDate = payDate;
    }

    // Four aggregates per block, in the order of the grid columns.
    QStringList sums;
    for (const Block &b : kBlocks) {
        const QString stem = QStringLiteral("EMP_") + QLatin1String(b.stem);
        // The sum of a value over the block's kind.
        auto sum = [&b](const QString &value) {
            // For the block "03" the head count becomes SUM(CASE WHEN E.EMP_KIND_CODE = '06' THEN
            // 1 ELSE 0 END), so rows of other kinds add 0. The block without a kind sums every
            // row.
            return b.kind ? QStringLiteral("SUM(CASE WHEN E.EMP_KIND_CODE = '%1' THEN %2 ELSE 0 END)")
                                .arg(QLatin1String(b.kind), value)
                          : QStringLiteral("SUM(%1)").arg(value);
        };
        sums << sum(QStringLiteral("1")) + QStringLiteral(" %1_CNT").arg(stem);
        // COALESCE makes a missing amount count as 0.
        for (const auto &a : kAmounts)
            sums << sum(QStringLiteral("COALESCE(R.%1, 0)").arg(QLatin1String(a[0])))
                    + QStringLiteral(" %1_%2").arg(stem, QLatin1String(a[0]));
    }
    // Employees on the exclusion list are left out of counts and amounts alike.
    const QStringList excluded = lib::PayrollExclusions::read(dbsDB()).pay;
    QStringList holders;
    // One named placeholder per employee, :pEXCL0, :pEXCL1 and so on; the bind loop below must
    // walk the same list with the same numbering.
    for (int i = 0; i < excluded.size(); ++i)
        holders << QStringLiteral(":pEXCL%1").arg(i);
    // The inner query gives each pay row the employee's department as of the base date, and the
    // outer one groups by department. Both joins are inner, so a pay row without an employee
    // record or a matching department drops out of the totals. The NOT IN clause is omitted when
    // nobody is excluded, since an empty list is not valid in standard SQL.
    const QString sql = QStringLiteral(
        "SELECT D.SORT_ORD, D.DEPT_CODE, D.DEPT_NAME, D.R_NAME, %1 FROM (SELECT A.EMP_NO, A.PAY_ALLW_TOT_AMT, "
        "A.PAY_DEDU_TOT_AMT, A.PAY_REAL_AMT, %2 ANN_AFF_DEPT_CODE FROM QD110MS A WHERE A.PAY_YM = :pPAY_YM AND "
        "A.PAY_CODE = :pPAY_CODE%3) R JOIN QA010MS E ON E.EMP_NO = R.EMP_NO JOIN %4 D ON D.DEPT_CODE = "
        "R.ANN_AFF_DEPT_CODE GROUP BY D.SORT_ORD, D.DEPT_CODE, D.DEPT_NAME, D.R_NAME ORDER BY D.SORT_ORD, D.DEPT_CODE")
                            .arg(sums.join(QStringLiteral(", ")),
                                AnnAsOfSQL(
                                    SqlExpr("A.EMP_NO"), SqlExpr(":pBASE_DATE"), QStringLiteral("ANN_AFF_DEPT_CODE")),
                                holders.isEmpty() ? QString()
                                                  : QStringLiteral(" AND A.EMP_NO NOT IN (%1)")
                                                        .arg(holders.join(QStringLiteral(", "))),
                                DeptAsOfSQL(SqlExpr(":pBASE_DATE"), true));
    db::Query q(dbsDB(), sql);
    q.bind(QStringLiteral("pPAY_YM"), month()).bind(QStringLiteral("pPAY_CODE"), code);
    q.bind(QStringLiteral("pBASE_DATE"), baseDate);
    for (int i = 0; i < excluded.size(); ++i)
        q.bind(QStringLiteral("pEXCL%1").arg(i), excluded.at(i));
    q.exec();
    // Controls stay detached while the data set is closed, refilled and given its total, so the
    // grid does not follow the steps between.
    cdsDef->disableControls();
    // The fields' kinds come from this result (SQLite tells them from the first row's values).
    cdsDef->close();
    cdsDef->clearFields();
    cdsDef->open(q);
    q.close();
    lib::TotalRow total;
    total.labelField = QStringLiteral("R_NAME");
    // This code marks the row for the grid's draw handler, which paints it as the total.
    total.fixed.insert(QStringLiteral("DEPT_CODE"), QStringLiteral("ZZZZ"));
    if (lib::appendTotalRow(*cdsDef, total))
        cdsDef->first();
    cdsDef->enableControls();
    // Comes last because ListStateSet needs the open data set and the flags loaded above.
    RefreshListState();
}

// Writes flag 'Y' to close the run or 'N' to reopen it. SaveOk is 0 until the procedure has
// succeeded; on failure the user is told here, so callers only need to stop.
bool TfrmQDI200::SetRunClosed(const QString &flag)
{
    SaveOk = 0;
    if (!procs::payroll::setRunClosed(dbsDB(), month(), payCode(), flag, SessionEmpNo, LocalIP)) {
        MsgBox(QStringLiteral("[%1] 의 [%2] 급상여 자료가 등록되지 않았습니다.")
                   .arg(payroll::shownMonth(month()), payName()),
            payName() + (flag == u"Y" ? QStringLiteral("마감불가") : QStringLiteral("마감취소불가")), MsgError);
        return false;
    }
    SaveOk = 1;
    return true;
}

// Closes the run after a chain of checks, each ending the action with its own message. The user is
// asked only when all have passed.
void TfrmQDI200::bbtCloseCompleteClick()
{
    const QString shown = payroll::shownMonth(month());
    const QString name = payName();
    const QString caption = name + QStringLiteral("마감불가");
    auto refuse = [&](const QString &text) { Refuse(nullptr, text, caption); };
    // Only regular pay depends on the attendance and overtime closings. Each must be closed both
    // in the loaded WorkVar and according to IsWorkClosed, where 0 asks for attendance and 1 for
    // overtime.
    if (payCode() == procs::payroll::kRegularPay) {
        if (!WorkVar.WorkClosed || !IsWorkClosed(month(), 0))
            return refuse(QStringLiteral("[%1] 월근태 미마감 상태 이므로, [%2] 마감 할수 없습니다.").arg(shown, name));
        if (!WorkVar.OtClosed || !IsWorkClosed(month(), 1))
            return refuse(QStringLiteral("[%1] 월OT 미마감 상태 이므로, [%2] 마감 할수 없습니다.").arg(shown, name));
    }
    // Months are closed in order, but an unclosed previous month blocks only if it has results. A
    // bonus code that was not paid last month can therefore be closed right away.
    if (!IsPayClosed(WorkVar.PrevMonth, payCode()) && hasRegularResults(WorkVar.PrevMonth))
        return refuse(QStringLiteral("[%1] 전월 [%2] 마감되지 않았습니다.\r(전월 [%2] 먼저 마감하시기 바랍니다)")
                          .arg(payroll::shownMonth(WorkVar.PrevMonth), name));
    if (!hasRegularResults(month()))
        return refuse(QStringLiteral("[%1] 의 [%2] 지급 자료가 존재하지 않습니다.").arg(shown, name));
    // Read again so that a run closed since the last search is noticed before the question is
    // asked.
    LoadCloseFlags();
    if (closeFlag() == u"Y") {
        refuse(QStringLiteral("[%1] 이미 [%2] 마감이 완료 되었습니다.").arg(shown, name));
        CloseScreen(this);
        return;
    }
    if (MsgBox(QStringLiteral("마감년월 : %1\r\r[%2] 마감 하시겠습니까?").arg(shown, name),
            name + QStringLiteral("마감"), MsgQuestion)
        != MsgYes)
        return;
    {
        // The inner block ends the wait window before the completion message appears.
        widgets::WaitWindowGuard wait(QStringLiteral("[%1] 의 [%2] 마감 처리중 입니다.").arg(shown, name));
        const bool closed = SetRunClosed(QStringLiteral("Y"));
        // Searched again whether or not the closing succeeded, so the mark and the buttons show
        // the stored state.
        DoSearch();
        if (!closed)
            return;
    }
    MsgBox(QStringLiteral("[%1] 의 [%2] 마감이 완료 되었습니다.").arg(shown, name), name + QStringLiteral("마감완료"),
        MsgInformation);
}

// Reopens a closed run, using the same reload, question and search as closing.
void TfrmQDI200::bbtCloseCancelClick()
{
    const QString shown = payroll::shownMonth(month());
    const QString name = payName();
    const QString caption = name + QStringLiteral("마감취소불가");
    // Keeps closings in sequence: May cannot be reopened while June is closed for the same pay
    // code, so the later month has to be reopened first.
    if (IsPayClosed(WorkVar.NextMonth, payCode())) {
        MsgBox(QStringLiteral("[%1] 다음월의 [%2] 마감되었으므로, 당월 마감취소를 할수 없습니다.")
                   .arg(payroll::shownMonth(WorkVar.NextMonth), name),
            caption, MsgError);
        return;
    }
    LoadCloseFlags();
    if (closeFlag() == u"N") {
        MsgBox(QStringLiteral("[%1] 이미 [%2] 마감취소가 완료 되었습니다.").arg(shown, name), caption, MsgError);
        CloseScreen(this);
        return;
    }
    if (MsgBox(QStringLiteral("마감년월 : %1\r\r[%2] 마감취소 하시겠습니까?").arg(shown, name),
            name + QStringLiteral("마감취소"), MsgQuestion)
        != MsgYes)
        return;
    {
        widgets::WaitWindowGuard wait(QStringLiteral("[%1] 의 [%2] 마감취소 처리중 입니다.").arg(shown, name));
        const bool reopened = SetRunClosed(QStringLiteral("N"));
        DoSearch();
        if (!reopened)
            return;
    }
    MsgBox(QStringLiteral("[%1] 의 [%2] 마감취소가 완료 되었습니다.").arg(shown, name),
        name + QStringLiteral("마감취소완료"), MsgInformation);
}

void TfrmQDI200::bbtFixAmtClick()
{
    // A ledger is confirmed only for a run that has results, by the same test as for closing.
    if (!hasRegularResults(month())) {
        MsgBox(
            QStringLiteral("[%1] 의 [%2] 지급 자료가 존재하지 않습니다.").arg(payroll::shownMonth(month()), payName()),
            payName() + QStringLiteral("마감불가"), MsgError);
        return;
    }
    // SaveOk stays 0 if confirmLedger leaves by an exception, and the mark below is then not
    // changed.
    SaveOk = 0;
    procs::payroll::confirmLedger(dbsDB(), month(), payCode(), SessionEmpNo, LocalIP);
    SaveOk = 1;
    MsgBox(QStringLiteral("급여대장 확정이 완료되었습니다."), QStringLiteral("확정완료"), MsgInformation);
    // Set directly, without a new search; the next search derives the mark from QD310MS.
    edtPAY_FIX_OX->setText(lib::kMarkYes);
    lib::paintFlagMark(edtPAY_FIX_OX);
}

void TfrmQDI200::DoExcel()
{
    ExportDataSetToExcel(rgrDef);
}

// Code edits get their names while usable; the month is left to the search.
void TfrmQDI200::ControlExit(QWidget *control)
{
    TfrmListForm::ControlExit(control);
    if (control == medSearchPAY_YM || !control->isEnabled())
        return;
    binding::controlExit(this, control);
}
