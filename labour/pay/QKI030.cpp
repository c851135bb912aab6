/*
 * Lists the part-time contract periods of one pay date with their settlements, and lets the clerk
 * settle a month, cancel that settlement, close it and reopen it. The month and pay date edits are
 * the shared key: the checks, the delete and the close flag update read them again at each click,
 * whatever row is current in the grid. Settling runs a stored procedure, while the other actions
 * write QK030MS directly. Each completed action goes back through DoSearch, so the grid shows what
 * the database holds. Mode and the open state of cdsDef tell whether a list is loaded.
 */
#include "labour/pay/QKI030.h"

#include "database/procs/labour/pay/PartTimePay.h"
#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeListSql.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Validation.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/MaskEdit.h"

#include <QDate>

using namespace insa;
using forms::Builder;

TfrmQKI030::TfrmQKI030(QWidget *parent)
    : TfrmListForm(parent)
{
    setObjectName(QStringLiteral("frmQKI030"));
    setWindowTitle(QStringLiteral("파트타임정산"));
    Builder s(panSearch);
    medSearch_YM
        = s.maskEdit(QStringLiteral("medSearch_YM"), QStringLiteral("정산년월"), QStringLiteral("!9999-99;1;_"), 60);
    medOptPAYDATE
        = s.maskEdit(QStringLiteral("medOptPAYDATE"), QStringLiteral("정산일"), QStringLiteral("!9999-99-99;1;_"), 80);
    medOptBgnDate = s.maskEdit(QStringLiteral("medOptBgnDate"), {}, QStringLiteral("!9999-99-99;1;_"), 80);
    medOptEndDate = s.maskEdit(QStringLiteral("medOptEndDate"), {}, QStringLiteral("!9999-99-99;1;_"), 80);
    // The settlement window is fixed when the screen opens.
    for (widgets::MaskEdit *e : { medOptBgnDate, medOptEndDate }) {
        // The hidden edits still carry values: DoSearch takes its department tree date from the
        // end date, and bbtCalcPayClick passes both dates to the closed check and to the
        // procedure.
        e->setEnabled(false);
        e->hide();
    }
    s.layout()->addStretch(1);

    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    // The titles are Korean literals and need fromUtf8; QLatin1String would garble them. It is
    // enough for the field names and formats, which are plain ASCII.
    const auto col = [](const char *f, const char *title, int width, const char *format = "") {
        return widgets::GridColumn(QLatin1String(f), QString::fromUtf8(title), width, QLatin1String(format));
    };
    // The field names must match the column names and aliases of the SELECT in DoSearch;
    // PART_AFF_DEPT_NAME, for instance, is the alias given there to N.AFF_NAME.
    rgrDef = Builder(panDisp).grid(QStringLiteral("rgrDef"), cdsDef,
        { col("PART_AFF_DEPT_NAME", "인사부서", 90), col("PART_ACC_DEPT_NAME", "회계부서", 90),
            col("PART_NO", "파트타임번호", 80), col("PART_K_NAME", "성명", 60), col("PAY_YM", "정산월", 55),
            col("WORK_FROM_DATE", "근무시작일", 75), col("WORK_TO_DATE", "근무종료일", 75),
            col("TOT_WORK_DAY", "총근무일", 55), col("TOT_WORK_TIME", "총근무시간", 65, "#0.0"),
            col("TOT_OT_TIME", "연장시간", 55, "#0.0"), col("TOT_NI_TIME", "심야시간", 55, "#0.0"),
            col("WORK_TIME_PAY", "시급", 60), col("TOT_PAY", "총지급액", 75), col("TOT_DEDU_PAY", "총공제액", 65),
            col("TOT_REAL_PAY", "실지급액", 75), col("WORK_PAY", "근무금액", 75), col("OT_PAY", "연장금액", 65),
            col("NI_PAY", "심야금액", 65), col("TRAF_PAY", "교통비", 65), col("SET_PAY", "조정수당", 65),
            col("TAX_INCM", "갑근세", 60), col("TAX_RESD", "주민세", 60), col("OTH_DEDU", "기타공제", 60) });
    panInput->hide();
    for (QWidget *b : { bbtAdd, bbtEdit, bbtSave, bbtDelete, bbtPrint, bbtPreview })
        b->hide();
    bbtCalcPay = addBarButton(QStringLiteral("bbtCalcPay"), QStringLiteral("정산"));
    bbtCanclePay = addBarButton(QStringLiteral("bbtCanclePay"), QStringLiteral("정산취소"));
    bbtCloseComplete = addBarButton(QStringLiteral("bbtCloseComplete"), QStringLiteral("마감"));
    bbtCloseCancel = addBarButton(QStringLiteral("bbtCloseCancel"), QStringLiteral("마감취소"));
    connect(bbtCalcPay, &QPushButton::clicked, this, widgets::handler(this, &TfrmQKI030::bbtCalcPayClick));
    connect(bbtCanclePay, &QPushButton::clicked, this, widgets::handler(this, &TfrmQKI030::bbtDeleteClick));
    connect(bbtCloseComplete, &QPushButton::clicked, this, widgets::handler(this, &TfrmQKI030::bbtCloseCompleteClick));
    connect(bbtCloseCancel, &QPushButton::clicked, this, widgets::handler(this, &TfrmQKI030::bbtCloseCancelClick));
}

void TfrmQKI030::FormCreate()
{
    TfrmListForm::FormCreate();
    AllowAdd = AllowEdit = AllowDelete = AllowPrint = AllowPreview = 0;
    InitFormControls(this);
    // The defaults come from the workstation's date.
    const QDate today = QDate::currentDate();
    medSearch_YM->setText(today.toString(QStringLiteral("yyyy-MM")));
    medOptPAYDATE->setText(today.toString(QStringLiteral("yyyy-MM-dd")));
    // Opened on 15 March 2024, the screen gets the month 2024-03, the pay date 2024-03-15 and the
    // window 2024-03-01 to 2024-03-15.
    medOptBgnDate->setText(QDate(today.year(), today.month(), 1).toString(QStringLiteral("yyyy-MM-dd")));
    medOptEndDate->setText(today.toString(QStringLiteral("yyyy-MM-dd")));
    refreshState();
}

// The month as the settled check, the closed check, the delete and the flag update use it. The
// stored procedure and the messages take the text of the edit instead.
QString TfrmQKI030::month() const
{
    return labour::pay::partTimeMonth(medSearch_YM->text());
}

// Callers that change Mode do so before calling this, so that the buttons are set for the new
// state.
void TfrmQKI030::refreshState()
{
    ShowRecordCount(RecordCount, cdsDef, this, nullptr, true);
    SetButtonState();
}

// Adds a day to the month so that the date check can judge it: 2024-03 becomes 2024-03-01 and
// passes, 2024-13 becomes 2024-13-01 and fails. This relies on the edit's text keeping its hyphen.
// On failure it has already told the user and moved the focus, so callers just return.
bool TfrmQKI030::monthChecked()
{
    if (IsValidDate(medSearch_YM->text() + QStringLiteral("-01"), false))
        return true;
    MsgBox(labour::pay::partTimeBadMonthText(), QStringLiteral("조건오류"), MsgError);
    medSearch_YM->setFocus();
    Mode = 0;
    refreshState();
    return false;
}

// Used when a settlement run is refused. With cdsDef closed, the next click on the settle button
// searches again before it checks anything.
void TfrmQKI030::closeList()
{
    cdsDef->close();
    Mode = 0;
    refreshState();
}

void TfrmQKI030::DoSearch()
{
    if (!monthChecked())
        return;
    // Every period of the pay date with its day totals and its settlement in any month; the
    // departments from the trees valid at the window's end.
    const QString treeDate = medOptEndDate->text();
    // The outer joins keep a period that has no settlement yet; its columns from C are then null.
    // A period settled in two months gives two rows. The hour totals come from the day sums in E,
    // not from the settlement. The three-argument arg() fills the places in one pass, so a percent
    // sign followed by a digit inside an inserted subquery is not taken for a place.
    const QString sql = QStringLiteral(
        "SELECT N.AFF_NAME AS PART_AFF_DEPT_NAME, D.DEPT_NAME AS PART_ACC_DEPT_NAME, A.PART_NO, B.PART_K_NAME, "
        "C.PAY_YM, C.WORK_FROM_DATE, C.WORK_TO_DATE, C.TOT_WORK_DAY, E.HOURS AS TOT_WORK_TIME, "
        "E.OT_HOURS AS TOT_OT_TIME, E.NI_HOURS AS TOT_NI_TIME, A.WORK_TIME_PAY, C.TOT_PAY, C.TOT_DEDU_PAY, "
        "C.TOT_REAL_PAY, C.WORK_PAY, C.OT_PAY, C.NI_PAY, C.TRAF_PAY, C.SET_PAY, C.TAX_INCM, C.TAX_RESD, C.OTH_DEDU "
        "FROM QK020MS A "
        "LEFT OUTER JOIN QK010MS B ON B.PART_NO = A.PART_NO "
        "LEFT OUTER JOIN QK030MS C ON C.PART_NO = A.PART_NO AND C.WORK_FROM_DATE = A.WORK_FROM_DATE "
        "  AND C.WORK_TO_DATE = A.WORK_TO_DATE "
        "LEFT OUTER JOIN (%1) E ON E.PART_NO = A.PART_NO AND E.WORK_FROM_DATE = A.WORK_FROM_DATE "
        "  AND E.WORK_TO_DATE = A.WORK_TO_DATE "
        "LEFT OUTER JOIN (%2) D ON D.DEPT_CODE = A.PART_ACC_DEPT_CODE "
        "LEFT OUTER JOIN (%3) N ON N.AFF_CODE = A.PART_AFF_DEPT_CODE "
        "WHERE A.PAY_DATE = :pPAY_DATE "
        "ORDER BY N.ROWCNT, D.ROWCNT, A.PART_NO, A.WORK_FROM_DATE")
                            .arg(labour::pay::partTimeDaySumsSql(), GetDeptTreeSql(treeDate, QStringLiteral("Y")),
                                GetDeptTreeSql(treeDate, QStringLiteral("N")));
    cdsDef->close();
    qryQuery->close();
    qryQuery->prepare(sql);
    qryQuery->bind(QStringLiteral("pPAY_DATE"), medOptPAYDATE->text());
    qryQuery->exec();
    cdsDef->open(*qryQuery);
    qryQuery->close();
    SetNumericFormats(cdsDef);
    // Set after the general numeric formats so that these remain: 8 hours show as 8.0 and 7.5 as
    // 7.5.
    for (const char *f : { "TOT_WORK_TIME", "TOT_OT_TIME", "TOT_NI_TIME" })
        cdsDef->fieldByName(QLatin1String(f)).setDisplayFormat(QStringLiteral("#0.0"));
    // Set even when the search finds no rows; 0 stands for a rejected month or a closed list.
    Mode = 1;
    refreshState();
}

void TfrmQKI030::DoExcel()
{
    ExportDataSetToExcel(rgrDef);
}

// Asks about the month and pay date now in the edits, not about the rows in the grid. With
// closedOnly it asks for closed settlements only.
bool TfrmQKI030::exists(bool closedOnly)
{
    return labour::pay::partTimeSettled(dbsDB(), month(), medOptPAYDATE->text(), closedOnly);
}

// The refusals come first, then the question, then the run, so the clerk is not asked to confirm
// something that cannot go ahead. A refusal for an existing or closed settlement also empties the
// list.
void TfrmQKI030::bbtCalcPayClick()
{
    if (!cdsDef->isActive()) {
        if (!bbtSearch->isVisible() || !bbtSearch->isEnabled())
            return;
        bbtSearch->click();
        // Without this return, monthChecked below would show the same message a second time.
        if (Mode == 0 && !IsValidDate(medSearch_YM->text() + QStringLiteral("-01"), false))
            return; // the search has said why
    }
    // Needed even when a list is open, because the month may have been edited since the search.
    if (!monthChecked())
        return;
    // A settled month and pay date cannot be settled over; bbtDeleteClick has to remove the old
    // rows first.
    if (exists(false)) {
        MsgBox(labour::pay::partTimeSettledText(), QStringLiteral("정산오류"), MsgError);
        closeList();
        return;
    }
    // The closed check reads the window, not the pay date.
    if (labour::pay::partTimeWindowClosed(dbsDB(), month(), medOptBgnDate->text(), medOptEndDate->text())) {
        MsgBox(labour::pay::partTimeClosedText(), QStringLiteral("정산오류"), MsgError);
        closeList();
        return;
    }
    if (MsgBox(QStringLiteral("해당월의 정산을 하시겠습니까?"), QStringLiteral("정산"), MsgQuestion) != MsgYes)
        return;
    db::StoredProc spcQKI030(dbsDB(), QStringLiteral("PR_QKI030_01"));
    spcQKI030.setParam(QStringLiteral("pPAY_YM"), medSearch_YM->text());
    spcQKI030.setParam(QStringLiteral("pPAY_FROM_DATE"), medOptBgnDate->text());
    spcQKI030.setParam(QStringLiteral("pPAY_TO_DATE"), medOptEndDate->text());
    spcQKI030.setParam(QStringLiteral("pPAY_DATE"), medOptPAYDATE->text());
    spcQKI030.setParam(QStringLiteral("pU_EMP_NO"), SessionEmpNo);
    spcQKI030.setParam(QStringLiteral("pU_IP"), LocalIP);
    spcQKI030.execProc();
    // The list shows the run's results before the clerk is told it is done.
    DoSearch();
    MsgBox(QStringLiteral("정산이 완료되었습니다."), QStringLiteral("정산완료"), MsgInformation);
}

// The handler of the settlement cancel button. It removes all the settlements of the month and pay
// date, not just the current row, and refuses while closed ones exist, so a closed month must be
// reopened first.
void TfrmQKI030::bbtDeleteClick()
{
    if (exists(true)) {
        MsgBox(QStringLiteral("당월의 급여가 마감되었습니다.\r당월 정산 취소를 할수 없습니다."),
            QStringLiteral("마감불가"), MsgError);
        return;
    }
    if (MsgBox(QStringLiteral("선택된 자료의 정산을 취소하시겠습니까?"), QStringLiteral("정산취소"), MsgQuestion)
        != MsgYes)
        return;
    // Joins a transaction that is already open or starts one; the commit below ends it either way,
    // before the list is read again.
    dbsDB().beginIfNone();
    db::Query del(dbsDB(), QStringLiteral("DELETE FROM QK030MS WHERE PAY_YM = :pPAY_YM AND PAY_DATE = :pPAY_DATE"));
    del.bind(QStringLiteral("pPAY_YM"), month());
    del.bind(QStringLiteral("pPAY_DATE"), medOptPAYDATE->text());
    del.exec();
    dbsDB().commit();
    SaveOk = 1;
    DoSearch();
    MsgBox(QStringLiteral("정산이 취소되었습니다."), QStringLiteral("정산취소"), MsgInformation);
}

// Shared by closing and reopening: Y or N goes to every settlement of the month and pay date in
// one statement, so they change together.
void TfrmQKI030::SetCloseFlag(const QString &flag)
{
    dbsDB().beginIfNone();
    db::Query q(dbsDB(),
        QStringLiteral("UPDATE QK030MS SET CLOSE_YN = :pCLOSE_YN, U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, "
                       "U_IP = :pU_IP WHERE PAY_YM = :pPAY_YM AND PAY_DATE = :pPAY_DATE"));
    q.bind(QStringLiteral("pCLOSE_YN"), flag);
    q.bind(QStringLiteral("pPAY_YM"), month());
    q.bind(QStringLiteral("pPAY_DATE"), medOptPAYDATE->text());
    // Supplies the U_ parameters of the statement, which are not bound above; their names in the
    // SQL have to stay as the helper expects them.
    forms::bindAudit(q);
    q.exec();
    dbsDB().commit();
    SaveOk = 1;
}

void TfrmQKI030::bbtCloseCompleteClick()
{
    const QString shown = medSearch_YM->text();
    if (!exists(false)) {
        MsgBox(QStringLiteral("[%1] 의 급여 지급 자료가 존재하지 않습니다.").arg(shown), QStringLiteral("마감불가"),
            MsgError);
        return;
    }
    // Comes after the test for no settlements, so each case gets its own message.
    if (exists(true)) {
        MsgBox(QStringLiteral("[%1] 의 급여가 이미 마감되었습니다.").arg(shown), QStringLiteral("마감불가"), MsgError);
        return;
    }
    if (MsgBox(QStringLiteral("마감년월 : %1\r\r마감 하시겠습니까?").arg(shown), QStringLiteral("마감"), MsgQuestion)
        != MsgYes)
        return;
    ShowWaitWindow(QStringLiteral("[%1] 의 급여가  마감 처리중 입니다.").arg(shown));
    const auto done = [this] {
        HideWaitWindow();
        bbtCloseCancel->setEnabled(true);
        bbtCloseComplete->setEnabled(false);
    };
    // The wait window must come down on failure too, so done runs in the handler before the
    // exception is passed on unchanged.
    try {
        SetCloseFlag(QStringLiteral("Y"));
        DoSearch();
    } catch (...) {
        done();
        throw;
    }
    // Runs after DoSearch because that ends in SetButtonState; the states done gives the two close
    // buttons would otherwise be open to being overwritten.
    done();
    MsgBox(
        QStringLiteral("[%1] 의 급여 마감이 완료 되었습니다.").arg(shown), QStringLiteral("마감완료"), MsgInformation);
}

// The counterpart of bbtCloseCompleteClick: it writes N over the same rows, after which
// bbtDeleteClick can cancel the settlement.
void TfrmQKI030::bbtCloseCancelClick()
{
    const QString shown = medSearch_YM->text();
    if (MsgBox(QStringLiteral("마감년월 : %1\r\r급여 마감취소 하시겠습니까?").arg(shown), QStringLiteral("마감취소"),
            MsgQuestion)
        != MsgYes)
        return;
    ShowWaitWindow(QStringLiteral("[%1] 의 급여 마감취소 처리중 입니다.").arg(shown));
    const auto done = [this] {
        HideWaitWindow();
        bbtCloseCancel->setEnabled(false);
        bbtCloseComplete->setEnabled(true);
    };
    try {
        SetCloseFlag(QStringLiteral("N"));
        DoSearch();
    } catch (...) {
        done();
        throw;
    }
    done();
    MsgBox(QStringLiteral("[%1] 의 급여 마감취소가 완료 되었습니다.").arg(shown), QStringLiteral("마감취소완료"),
        MsgInformation);
    DoSearch();
}
