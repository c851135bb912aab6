/*
 * Runs the monthly pay settlement of the labourers: calculate, cancel, close and reopen a month. A
 * search fixes the month in WorkVar and fills the department tree, and the selected department
 * lists its labourers with their results for that month. The four actions check the month in the
 * entry field and its state, ask the clerk, let the database do the work and then search again.
 * Which actions are enabled after a search follows from whether the database holds the month as
 * closed.
 */
#include "labour/pay/QGI120.h"

#include "database/procs/common/LabourSql.h"
#include "database/procs/labour/pay/LabourMonth.h"
#include "database/procs/labour/pay/LabourPayRun.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeListSql.h"
#include "framework/lib/CommonUtils.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/MsgBox.h"
#include "framework/settings/SettingsKit.h"
#include "labour/pay/PayResultColumns.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/MaskEdit.h"

#include <QDate>
#include <QList>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>

using namespace insa;
using forms::Builder;
namespace pay = insa::labour::pay;

namespace {

// The result columns of the labourer grid after the labourer's own, in the grid's order.
const QStringList kResultFields = { QStringLiteral("PAYM_AMOU"), QStringLiteral("TOT_PAYM_AMOU"),
    QStringLiteral("TOT_WORK_DAY"), QStringLiteral("TOT_HOLI_DAY"), QStringLiteral("TOT_OT_TIME"),
    QStringLiteral("TOT_NI_TIME"), QStringLiteral("TOT_WORK_AMOU"), QStringLiteral("TOT_HOLI_AMOU"),
    QStringLiteral("TOT_OT_AMOU"), QStringLiteral("TOT_NI_AMOU"), QStringLiteral("ALLW_AMOU"),
    QStringLiteral("RETR_PAYM"), QStringLiteral("EDUC_DAY"), QStringLiteral("EDUC_AMOU"), QStringLiteral("ACCU_HOLI"),
    QStringLiteral("PAYM_HOLI"), QStringLiteral("ADD_BONUS_DAY"), QStringLiteral("ADD_BONUS_AMOU"),
    QStringLiteral("DAY_HOLI_CNT"), QStringLiteral("DAY_HOLI_AMOU"), QStringLiteral("TOT_OT_AMOU:연근금액"),
    QStringLiteral("TOT_NI_AMOU:심야금액"), QStringLiteral("ALLW_ADD_AMOU"), QStringLiteral("RETR_UNEM"),
    QStringLiteral("RETR_ANNU"), QStringLiteral("RETR_MEDI"), QStringLiteral("TAX_UNEM"), QStringLiteral("TAX_ANNU"),
    QStringLiteral("TAX_MEDI"), QStringLiteral("DEDU_AMOU"), QStringLiteral("EQUI_AMOU"),
    QStringLiteral("DEDU_ADD_AMOU") };

// Every result column the query reads (the grid shows two of them twice).
QString resultSelect()
{
    // Leaves out the entries with a caption, since they repeat fields that the list also holds
    // plainly: "TOT_OT_AMOU" becomes R.TOT_OT_AMOU, while "TOT_OT_AMOU:연근금액" is skipped and the
    // column is not selected twice. A field listed with a caption alone would therefore not be
    // read.
    QStringList columns;
    for (const QString &f : kResultFields)
        if (!f.contains(u':'))
            columns << QStringLiteral("R.") + f;
    return columns.join(QStringLiteral(", "));
}

QString shownOf(const QString &month)
{
    return pay::LabourMonth::of(month).shown();
}

} // namespace

TfrmQGI120::TfrmQGI120(QWidget *parent)
    : TfrmListForm(parent)
{
    setObjectName(QStringLiteral("frmQGI120"));
    setWindowTitle(QStringLiteral("노무자 급여정산"));
    // A month's results are made and removed as a whole, so the record buttons are dropped; the
    // four action buttons added further down take their place.
    for (QWidget *b : { bbtAdd, bbtEdit, bbtSave, bbtDelete, bbtPrint, bbtPreview, bbtExcel })
        settings::dropButton(b);
    grpExcel->hide();

    Builder s(panSearch);
    // The month's text includes the dash, as in "2024-05". Code that needs the digits cuts them
    // out as characters 0 to 3 and 5 to 6.
    medSearch_YM
        = s.maskEdit(QStringLiteral("medSearch_YM"), QStringLiteral("정산년월"), QStringLiteral("!9999-99;1;_"), 70);
    medPAY_DATE
        = s.maskEdit(QStringLiteral("medPAY_DATE"), QStringLiteral("급여지급일"), QStringLiteral("9999-99-99;1;_"), 90);
    s.layout()->addStretch(1);

    cdsQG120Dept = Builder::dataSet(this, QStringLiteral("cdsQG120Dept"));
    cdsQG120 = Builder::dataSet(this, QStringLiteral("cdsQG120"));
    auto *splitter = new QSplitter(Qt::Horizontal, panDisp);
    // fitDeptTree() finds the splitter by this name, so the two have to be changed together.
    splitter->setObjectName(QStringLiteral("splQG120"));
    panDisp->contentLayout()->addWidget(splitter, 1);
    auto *left = new QWidget(splitter);
    auto *right = new QWidget(splitter);
    for (QWidget *side : { left, right }) {
        auto *l = new QVBoxLayout(side);
        l->setContentsMargins(0, 0, 0, 0);
    }
    // The cast holds because both sides were given a QVBoxLayout in the loop above.
    Builder l(left, static_cast<QBoxLayout *>(left->layout()));
    rdgQG120Dept = l.grid(
        QStringLiteral("rdgQG120Dept"), cdsQG120Dept, { { "R_NAME", "부서", 215 }, { "LABCNT", "인원", 40, "#,##0" } });
    Builder r(right, static_cast<QBoxLayout *>(right->layout()));
    QVector<widgets::GridColumn> columns { { "DEPT_NAME", "부서명", 90 }, { "LAB_NAME", "노무등급", 60 },
        { "LAB_K_NAME", "이름", 60 }, { "CONT_NAME", "계약종류", 60 }, { "RESINO", "주민등록번호", 105 },
        { "LABSEX", "성별", 35 }, { "BANK_NAME", "거래은행", 70 }, { "BANK_ACCT_NO", "계좌번호", 110 },
        { "DAY_COST", "일급", 65 }, { "TIME_COST", "시급", 55 }, { "MEDI_TAYN", "건강보험", 55 } };
    // The grid and the SELECT both take their result columns from kResultFields, so a field added
    // there is read and shown alike.
    columns += payResultColumns(kResultFields);
    rdgQG120 = r.grid(QStringLiteral("rdgQG120"), cdsQG120, columns);
    rdgQG120->setFixedColumns(5);
    for (widgets::Grid *g : { rdgQG120Dept, rdgQG120 })
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // When the window grows, the extra width goes to the labourers and the tree keeps its own. The
    // sizes below apply until the first search fits the tree.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({ 275, 725 });

    panInput->hide();

    bbtCalcPay = addBarButton(QStringLiteral("bbtCalcPay"), QStringLiteral("정산"));
    bbtCanclePay = addBarButton(QStringLiteral("bbtCanclePay"), QStringLiteral("정산취소"));
    bbtCloseComplete = addBarButton(QStringLiteral("bbtCloseComplete"), QStringLiteral("마감"));
    bbtCloseCancel = addBarButton(QStringLiteral("bbtCloseCancel"), QStringLiteral("마감취소"));
    connect(bbtCalcPay, &QPushButton::clicked, this, widgets::handler(this, &TfrmQGI120::bbtCalcPayClick));
    // Cancelling a settlement is this form's delete, so the button runs the delete handler.
    connect(bbtCanclePay, &QPushButton::clicked, this, widgets::handler(this, [this] { bbtDeleteClick(); }));
    connect(bbtCloseComplete, &QPushButton::clicked, this, widgets::handler(this, &TfrmQGI120::bbtCloseCompleteClick));
    connect(bbtCloseCancel, &QPushButton::clicked, this, widgets::handler(this, &TfrmQGI120::bbtCloseCancelClick));
    // DoSearch() sets m_loading while it refills the tree and then loads the labourers itself;
    // without the test, opening the tree could already query them.
    connect(cdsQG120Dept, &data::DataSet::afterScroll, this, widgets::handler(this, [this] {
        if (!m_loading)
            cdsQG120DeptAfterScroll();
    }));
    connect(cdsQG120, &data::DataSet::afterScroll, this, widgets::handler(this, [this] { SetButtonState(); }));
}

void TfrmQGI120::FormCreate()
{
    TfrmListForm::FormCreate();
    AllowAdd = AllowEdit = AllowDelete = AllowPrint = AllowPreview = AllowExcel = 0;
    InitFormControls(this);
    if (!InitWorkVar(WorkVar, QString(), this))
        return;
    medSearch_YM->setText(QDate::currentDate().toString(QStringLiteral("yyyy-MM")));
    medPAY_DATE->setText(QString());
    // Before a search the state of the month is not known, so all four are enabled. The actions
    // check the state themselves, and ApplyCloseButtons() narrows the choice after a search.
    for (widgets::Button *b : { bbtCalcPay, bbtCanclePay, bbtCloseComplete, bbtCloseCancel })
        b->setEnabled(true);
    SetButtonState();
}

QString TfrmQGI120::shown() const
{
    return medSearch_YM->text().trimmed();
}

// Turns the entry field into the six-digit month, "2024-05" into "202405". A month that is no
// calendar month, such as "2024-13", or that LabourMonth rejects is refused on the field, and the
// empty result tells the caller to stop. Mode 0 lets bbtCalcPayClick() see that its search was
// refused.
QString TfrmQGI120::checkedMonth()
{
    const QString text = medSearch_YM->text();
    const QString month = text.mid(0, 4) + text.mid(5, 2);
    if (!QDate::fromString(text.left(7) + QStringLiteral("-01"), Qt::ISODate).isValid()
        || !pay::LabourMonth::of(month).isValid()) {
        Refuse(medSearch_YM, pay::labPayBadMonthText(), QStringLiteral("조건오류"));
        Mode = 0;
        SetButtonState();
        return {};
    }
    return month;
}

void TfrmQGI120::DoSearch()
{
    const QString month = checkedMonth();
    if (month.isEmpty())
        return;
    // Fixes the month of this search. The labourer list reads it from WorkVar, so changing the
    // entry field afterwards does not change the month whose labourers are listed.
    InitWorkVar(WorkVar, month, this);
    const pay::LabourMonth m = pay::LabourMonth::of(month);
    m_loading = true;
    cdsQG120->close();
    cdsQG120Dept->close();
    // The labourers whose contract overlaps the period, and does not start and end on one day,
    // counted in every department above theirs.
    db::Query q(dbsDB(),
        QStringLiteral("WITH TREE AS (%1), LABS AS (SELECT LT.R_CODE FROM QG010MS L JOIN TREE LT ON LT.DEPT_CODE = "
                       "L.DEPT_CODE WHERE L.LAB_BGN_DATE <= :pTO_DATE AND COALESCE(L.LAB_END_DATE, '2999-12-31') >= "
                       ":pFROM_DATE AND L.LAB_BGN_DATE <> COALESCE(L.LAB_END_DATE, '2999-12-31')) "
                       "SELECT T.SORT_ORD, T.DEPT_CODE, T.R_NAME, T.R_CODE, (SELECT COUNT(*) FROM LABS X WHERE "
                       "SUBSTR(X.R_CODE, 1, LENGTH(T.R_CODE)) = T.R_CODE) AS LABCNT FROM TREE T WHERE T.DEPT_CODE <> "
                       "'0000' ORDER BY T.SORT_ORD")
            .arg(GetDeptTreeSql(m.toDate, QStringLiteral("Y"))));
    // The count compares codes by their beginning: a labourer whose department has R_CODE "AB"
    // counts for "AB" and also for "A", because the first LENGTH('A') characters agree. An open
    // contract end is taken as 2999-12-31, so such a contract overlaps every later period.
    q.bind(QStringLiteral("pFROM_DATE"), m.fromDate).bind(QStringLiteral("pTO_DATE"), m.toDate);
    q.exec();
    cdsQG120Dept->open(q);
    m_loading = false;
    fitDeptTree();
    if (!cdsQG120Dept->isEmpty())
        cdsQG120Dept->first();
    // Called outright so that an empty tree also closes the old labourer list and sets the buttons
    // for the month.
    cdsQG120DeptAfterScroll();
}

void TfrmQGI120::fitDeptTree()
{
    // The present width is the lower limit: with 215 set and contents of 300 the column becomes
    // 300, with contents of 180 it stays 215. A column widened by one search is therefore not
    // narrowed by the next.
    const int declared = rdgQG120Dept->columnWidth(0);
    rdgQG120Dept->resizeColumnToContents(0);
    rdgQG120Dept->setColumnWidth(0, std::max(declared, rdgQG120Dept->columnWidth(0)));
    auto *splitter = findChild<QSplitter *>(QStringLiteral("splQG120"));
    const QList<int> sizes = splitter->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    // Before the splitter is laid out its sizes can add up to nothing, and then there is no width
    // to divide.
    if (total <= 0)
        return;
    // The tree gets the width it asks for, up to half. Of 1000, a wish of 320 gives 320 and 680,
    // while a wish of 700 gives 500 and 500.
    const int tree = std::min(rdgQG120Dept->sizeHint().width(), total / 2);
    splitter->setSizes({ tree, total - tree });
}

void TfrmQGI120::cdsQG120DeptAfterScroll()
{
    // Closed before the month is tested, so that an early return leaves no labourers of another
    // department on screen.
    cdsQG120->close();
    const QString path = cdsQG120Dept->isActive() && !cdsQG120Dept->isEmpty()
        ? cdsQG120Dept->fieldByName(QStringLiteral("R_CODE")).asString()
        : QString();
    // The month of the last search.
    const pay::LabourMonth m = pay::LabourMonth::of(WorkVar.Month);
    if (!m.isValid())
        return;
    // The results are joined from the left, so labourers of the month are listed even before it is
    // calculated, with empty result columns. Their wages are those in force on the last day of the
    // period.
    db::Query q(dbsDB(),
        QStringLiteral("SELECT L.LAB_NO, LT.DEPT_NAME, %1, (CASE WHEN L.MEDI_YN = '0' THEN '공제' ELSE '미공제' END) "
                       "AS MEDI_TAYN, BANK.DETAIL_NAME AS BANK_NAME, %2 AS BANK_ACCT_NO, W.DAY_COST, W.TIME_COST, %3 "
                       "FROM QG010MS L JOIN (%4) LT ON LT.DEPT_CODE = L.DEPT_CODE "
                       "LEFT JOIN ZX010MS BANK ON BANK.HEAD = 'Q058' AND BANK.DETAIL = L.BANK_CODE %5 "
                       "LEFT JOIN QG120MS R ON R.LAB_NO = L.LAB_NO AND R.OCCU_MONT = :pMONT "
                       "WHERE L.LAB_BGN_DATE <= :pTO_DATE AND COALESCE(L.LAB_END_DATE, '2999-12-31') >= :pFROM_DATE "
                       "AND SUBSTR(LT.R_CODE, 1, CAST(:pR_LENGTH AS INTEGER)) = CAST(:pR_CODE AS VARCHAR(200)) "
                       "ORDER BY LT.SORT_ORD, L.LAB_NO")
            .arg(pay::labPayLabourerColumnsSql(QStringLiteral("L")),
                labour::BankAcctShownSql(QStringLiteral("L.BANK_ACCT_NO")), resultSelect(),
                GetDeptTreeSql(m.toDate, QStringLiteral("Y")),
                labour::LabWageAsOfSQL(QStringLiteral("L.LAB_NO"), QStringLiteral(":pTO_DATE"))));
    // The department's whole R_CODE is matched against the beginning of the labourers' codes,
    // which brings in the departments below it. With no department the length is 0, and the empty
    // piece cut from a code cannot equal "\x01", so the list opens with its columns but no rows.
    q.bind(QStringLiteral("pMONT"), m.month)
        .bind(QStringLiteral("pFROM_DATE"), m.fromDate)
        .bind(QStringLiteral("pTO_DATE"), m.toDate)
        .bind(QStringLiteral("pR_LENGTH"), static_cast<qint64>(path.size()))
        // Without a department no labourer is listed.
        .bind(QStringLiteral("pR_CODE"), path.isEmpty() ? QStringLiteral("\x01") : path);
    q.exec();
    cdsQG120->open(q);
    SetNumericFormats(cdsQG120);
    // These two day counts are shown with one decimal. This has to follow SetNumericFormats(),
    // which would otherwise set their format again.
    for (const char *field : { "TOT_WORK_DAY", "EDUC_DAY" })
        cdsQG120->fieldByName(QLatin1String(field)).setDisplayFormat(QStringLiteral("#0.0"));
    RecordCount = cdsQG120->recordCount();
    SetButtonState();
    // Comes after SetButtonState(), so that the state of the month has the last word on the four
    // action buttons.
    ApplyCloseButtons();
}

// An open month can be calculated, cancelled or closed; a closed one can only be reopened.
void TfrmQGI120::setCloseButtons(bool closed)
{
    bbtCloseComplete->setEnabled(!closed);
    bbtCalcPay->setEnabled(!closed);
    bbtCanclePay->setEnabled(!closed);
    bbtCloseCancel->setEnabled(closed);
}

void TfrmQGI120::ApplyCloseButtons()
{
    // Cuts the month out as checkedMonth() does, but without its refusal message, so that it can
    // also run in the clean-up of payClose(). The state is asked of the database, not taken from
    // the rows loaded.
    const QString text = medSearch_YM->text();
    setCloseButtons(pay::labPayHas(dbsDB(), text.mid(0, 4) + text.mid(5, 2), pay::PayRows::Closed));
}

void TfrmQGI120::bbtCalcPayClick()
{
    // The first calculation after opening the form searches by itself. Mode 0 afterwards means the
    // month was refused and the clerk has already been told.
    if (!cdsQG120->isActive()) {
        bbtSearchClick();
        if (Mode == 0)
            return;
    }
    const QString month = checkedMonth();
    if (month.isEmpty())
        return;
    const QString caption = QStringLiteral("정산오류");
    // A month that has results is not calculated over; they have to be cancelled first. After that
    // the month before is tested, and the run is refused while that one counts as open or empty.
    // Both tests come before the question.
    if (pay::labPayHas(dbsDB(), month, pay::PayRows::Any)) {
        MsgBox(pay::labPayExistsText(), caption, MsgError);
        return;
    }
    if (pay::labPayHas(dbsDB(), pay::LabourMonth::of(month).prevMonth, pay::PayRows::OpenOrEmpty)) {
        MsgBox(pay::labPayPrevOpenText(), caption, MsgError);
        return;
    }
    if (!AskYesNo(QStringLiteral("해당월의 정산을 하시겠습니까?")))
        return;
    db::StoredProc spcQGI120(dbsDB(), QStringLiteral("PR_QGI120_01"));
    // The procedure takes the month as shown, "2024-05", and not the six digits used for the
    // checks above.
    spcQGI120.setParam("pPAY_YM", shown());
    spcQGI120.setParam("pPAY_DATE", medPAY_DATE->text());
    spcQGI120.setParam("pU_EMP_NO", SessionEmpNo);
    spcQGI120.setParam("pU_IP", LocalIP);
    spcQGI120.execProc();
    // The lists show the run's results before the clerk is told it is done.
    refreshAfterRun();
    MsgBox(QStringLiteral("정산이 완료되었습니다."), QStringLiteral("정산완료"), MsgInformation);
}

void TfrmQGI120::refreshAfterRun()
{
    // Remembered before DoSearch(), which closes the tree and goes to the first department again.
    const QString dept = cdsQG120Dept->isActive() && !cdsQG120Dept->isEmpty()
        ? cdsQG120Dept->fieldByName(QStringLiteral("DEPT_CODE")).asString()
        : QString();
    DoSearch();
    // Back on the department the clerk was on: its after-scroll lists its labourers.
    if (!dept.isEmpty() && cdsQG120Dept->isActive())
        cdsQG120Dept->locate(QStringLiteral("DEPT_CODE"), { dept });
}

void TfrmQGI120::bbtDeleteClick()
{
    const QString month = checkedMonth();
    if (month.isEmpty())
        return;
    const QString closed = QStringLiteral("당월의 급여가 마감되었습니다.\r당월 정산 취소를 할수 없습니다.");
    // Tested before the question so that the clerk is not asked in vain. The same text serves
    // again below when the cancel itself is turned down.
    if (pay::labPayHas(dbsDB(), month, pay::PayRows::Closed)) {
        MsgBox(closed, QStringLiteral("마감불가"), MsgError);
        return;
    }
    if (AskYesNo(QStringLiteral("선택된 자료의 정산을 취소하시겠습니까?"))) {
        // Every row of the month, whatever department is selected; a close meanwhile refuses it.
        if (!pay::cancelLabourPay(dbsDB(), month))
            MsgBox(closed, QStringLiteral("마감불가"), MsgError);
    }
    // Holds for a declined question and for a refused cancel too. If a search has been made, the
    // lists are read again in these cases as well, so they show what the database holds now.
    SaveOk = 1;
    if (cdsQG120Dept->isActive())
        refreshAfterRun();
}

// Puts the reason into words for both closing and reopening. PrevOpen and NextClosed name the
// neighbouring month that stands in the way, the other refusals the month in the entry field.
void TfrmQGI120::showCloseRefusal(pay::CloseRefusal refusal, const QString &month)
{
    const pay::LabourMonth m = pay::LabourMonth::of(month);
    const QString caption = QStringLiteral("마감불가");
    const QString shownMonth = shown();
    switch (refusal) {
    case pay::CloseRefusal::PrevOpen:
        MsgBox(QStringLiteral("[%1] 전월급여가 마감되지 않았습니다.\r(전월 급여 먼저 마감하시기 바랍니다)")
                   .arg(shownOf(m.prevMonth)),
            caption, MsgError);
        break;
    case pay::CloseRefusal::NoRows:
        MsgBox(QStringLiteral("[%1] 의 급여 지급 자료가 존재하지 않습니다.").arg(shownMonth), caption, MsgError);
        break;
    case pay::CloseRefusal::Closed:
        MsgBox(QStringLiteral("[%1] 의 급여가 이미 마감되었습니다.").arg(shownMonth), caption, MsgError);
        break;
    case pay::CloseRefusal::NextClosed:
        MsgBox(QStringLiteral("[%1] 다음월의 급여가 마감되었습니다.\r당월 마감취소를 할수 없습니다.")
                   .arg(shownOf(m.nextMonth)),
            caption, MsgError);
        break;
    case pay::CloseRefusal::None:
        break;
    }
}

bool TfrmQGI120::UpdatePayClose(bool close)
{
    // Cleared first, so that a refusal or an exception leaves it at 0.
    SaveOk = 0;
    const QString text = medSearch_YM->text();
    const QString month = text.mid(0, 4) + text.mid(5, 2);
    // Can still refuse although payClose() has asked beforehand, because the month may have
    // changed while the question was open. This result is the one that counts.
    const pay::CloseRefusal refusal = pay::setLabourPayClosed(dbsDB(), month, close, { SessionEmpNo, LocalIP });
    if (refusal != pay::CloseRefusal::None) {
        showCloseRefusal(refusal, month);
        return false;
    }
    SaveOk = 1;
    return true;
}

void TfrmQGI120::payClose(bool close)
{
    const QString month = checkedMonth();
    if (month.isEmpty())
        return;
    // An early test without changing anything, so that the question appears only for a month that
    // could be closed or reopened at this moment.
    const pay::CloseRefusal refusal = pay::labPayCloseRefusal(dbsDB(), month, close);
    if (refusal != pay::CloseRefusal::None)
        return showCloseRefusal(refusal, month);
    const QString m = shown();
    if (MsgBox(QStringLiteral("마감년월 : %1\r\r").arg(m)
                + (close ? QStringLiteral("마감 하시겠습니까?") : QStringLiteral("급여 마감취소 하시겠습니까?")),
            close ? QStringLiteral("마감") : QStringLiteral("마감취소"), MsgQuestion)
        != MsgYes)
        return;
    bool done = false;
    {
        // Failed or not, the buttons come from the data afterwards (after the wait window).
        struct Buttons
        {
            TfrmQGI120 *form;
            ~Buttons()
            {
                // A destructor must not let an exception out: the program would be ended, above
                // all while an error of the close is already on its way up.
                try {
                    form->ApplyCloseButtons();
                } catch (...) {
                    // The error of the close itself is the one reported.
                }
            }
        } buttons { this };
        // Declared after the buttons object and therefore destroyed before it, as locals go in
        // reverse order. Swapping the two would query the state with the wait window still open.
        widgets::WaitWindowGuard wait((close ? QStringLiteral("[%1] 의 급여가  마감 처리중 입니다.")
                                             : QStringLiteral("[%1] 의 급여 마감취소 처리중 입니다."))
                                          .arg(m));
        done = UpdatePayClose(close);
        // Runs after a refusal as well, since a refusal at this point means the data differ from
        // what the lists show.
        DoSearch();
    }
    // Outside the block, so the wait window has gone and the buttons are set before the message
    // appears. A refusal has already been reported by UpdatePayClose().
    if (done)
        MsgBox((close ? QStringLiteral("[%1] 의 급여 마감이 완료 되었습니다.")
                      : QStringLiteral("[%1] 의 급여 마감취소가 완료 되었습니다."))
                   .arg(m),
            close ? QStringLiteral("마감완료") : QStringLiteral("마감취소완료"), MsgInformation);
}

void TfrmQGI120::bbtCloseCompleteClick()
{
    payClose(true);
}

void TfrmQGI120::bbtCloseCancelClick()
{
    payClose(false);
}
