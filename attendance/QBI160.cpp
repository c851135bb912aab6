/*
 * Lets HR users search, enter, change and delete the attendance exception periods in QB030MS, each
 * with a first day, an optional last day and three Y/N flags. DoSearch fills cdsDef; scrolling it
 * loads the current row into the input panel, and SetInputState works out from that row which
 * actions are open. DoAdd clears and DoEdit stores the old period, which DoSave needs to see what
 * changed and to find the stored row. DoSave finishes its checks before it begins the transaction,
 * and daily rows in QB040MS limit what may be entered, moved or deleted. Dates are compared as
 * 'YYYY-MM-DD' text, whose alphabetical order is also the order of the days.
 */
#include "attendance/QBI160.h"

#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/ScreenGate.h"
#include "framework/lib/SqlArg.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "platform/data/DataSet.h"
#include "platform/db/Like.h"
#include "platform/db/Query.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/MaskEdit.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

using namespace insa;
using forms::Builder;

namespace {

// An open-ended exception is read as ending on this day in every comparison.
const QString kOpenExceptionEnd = QStringLiteral("2100-01-01");

// The edit's date as 'YYYY-MM-DD', or empty when it holds no valid date.
QString exceptionDate(widgets::MaskEdit *edit)
{
    return sqltext::normalizedDate(edit->text());
}

// Tells an untouched date from a half-typed one, which exceptionDate reports alike as empty.
// Callers accept the first as "no limit" or "open end" and refuse the second.
bool isBlankExceptionDate(widgets::MaskEdit *edit)
{
    // The mask's hyphens and underscores are not input. '____-__-__' becomes empty and counts as
    // blank, while '2024-0_-__' leaves '20240' and does not.
    QString digits = edit->text();
    digits.remove(u'-').remove(u'_');
    return digits.trimmed().isEmpty();
}

// Makes an open end comparable: a blank end sorts before every date as text, so without this an
// open exception would look long finished. An end of only spaces counts as open too.
QString exceptionEndOrOpen(const QString &end)
{
    return end.trimmed().isEmpty() ? kOpenExceptionEnd : end;
}

} // namespace

TfrmQBI160::TfrmQBI160(QWidget *parent)
    : TfrmZQI020(parent)
{
    setObjectName(QStringLiteral("frmQBI160"));
    setWindowTitle(QStringLiteral("근태 예외자 관리"));
    // Controls
    Builder s(panSearch);
    edtSearchEMP_NO = s.edit(QStringLiteral("edtSearchEMP_NO"), QStringLiteral("사원번호"), 80, 8);
    ppwSearchEMP_NO = s.add<TPopupBtn>(QStringLiteral("ppwSearchEMP_NO"));
    wlbSearchEMP_K_NAME = s.label(QStringLiteral("wlbSearchEMP_K_NAME"), QString());
    wlbSearchEMP_K_NAME->setMinimumWidth(80);
    grpSearchDate = s.add<QGroupBox>(QStringLiteral("grpSearchDate"));
    grpSearchDate->setTitle(QStringLiteral("조회일자"));
    auto *dateLayout = new QHBoxLayout(grpSearchDate);
    // The shared parent grpSearchDate makes the radio buttons exclude one another. DoSearch also
    // puts their captions into its error messages.
    auto radio = [&](const char *name, const char *caption) {
        auto *r = new QRadioButton(QString::fromUtf8(caption), grpSearchDate);
        r->setObjectName(QLatin1String(name));
        dateLayout->addWidget(r);
        return r;
    };
    rbtSearchDateAll = radio("rbtSearchDateAll", "전체");
    rbtSearchDateBgn = radio("rbtSearchDateBgn", "시작일");
    rbtSearchDateEnd = radio("rbtSearchDateEnd", "종료일");
    medSearchDateFrom = s.maskEdit(QStringLiteral("medSearchDateFrom"), QString(), QStringLiteral("9999-99-99;1;_"), 90);
    lblSearchDateTilde = s.label(QStringLiteral("lblSearchDateTilde"), QStringLiteral("~"));
    medSearchDateTo = s.maskEdit(QStringLiteral("medSearchDateTo"), QString(), QStringLiteral("9999-99-99;1;_"), 90);

    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    // The field names here have to match the columns that DoSearch selects.
    rgrDef = Builder(panDisp).grid(QStringLiteral("rgrDef"), cdsDef,
        { { QStringLiteral("EMP_NO"), QStringLiteral("사원번호"), 70 },
            { QStringLiteral("EMP_K_NAME"), QStringLiteral("성명"), 70 },
            { QStringLiteral("ANN_AFF_DEPT_NAME"), QStringLiteral("부서"), 120 },
            { QStringLiteral("ANN_POS_NAME"), QStringLiteral("직위"), 70 },
            { QStringLiteral("ANN_CLS_NAME"), QStringLiteral("직급"), 70 },
            { QStringLiteral("WKEX_BGN_DATE"), QStringLiteral("근태예외시작일"), 100 },
            { QStringLiteral("WKEX_END_DATE"), QStringLiteral("근태예외종료일"), 100 },
            { QStringLiteral("WKEX_WORK_EXCP_YN"), QStringLiteral("근태예외"), 60 },
            { QStringLiteral("WKEX_HOLI_EXCP_YN"), QStringLiteral("휴무/휴가예외"), 90 },
            { QStringLiteral("WKEX_ACCU_EXCP_YN"), QStringLiteral("적치예외"), 60 },
            { QStringLiteral("WKEX_REM"), QStringLiteral("비고"), 200 } });
    // The grid only displays. Changes go through the input panel, so that they meet the checks in
    // DoSave.
    rgrDef->setEditTriggers(QAbstractItemView::NoEditTriggers);

    Builder in(panInput);
    Builder emp = in.row();
    dedEMP_NO = emp.dbEdit(QStringLiteral("dedEMP_NO"), QStringLiteral("사원번호"), cdsDef, QStringLiteral("EMP_NO"), 70);
    dedEMP_NO->setMaxLength(8);
    ppwEMP_NO = emp.add<TPopupBtn>(QStringLiteral("ppwEMP_NO"));
    dedEMP_K_NAME = emp.dbEdit(QStringLiteral("dedEMP_K_NAME"), QString(), cdsDef, QStringLiteral("EMP_K_NAME"), 80);
    dedEMP_K_NAME->setReadOnly(true);
    Builder dates = in.row();
    // The two dates are not bound to cdsDef, unlike the fields around them. cdsDefAfterScroll
    // loads them, and DoSave reads them from the controls and copies them back into the row.
    medWKEX_BGN_DATE = dates.dateEdit(QStringLiteral("medWKEX_BGN_DATE"), QStringLiteral("예외시작일"));
    medWKEX_END_DATE = dates.dateEdit(QStringLiteral("medWKEX_END_DATE"), QStringLiteral("예외종료일"));
    Builder flags = in.row();
    dckWKEX_WORK_EXCP_YN = flags.dbCheck(QStringLiteral("dckWKEX_WORK_EXCP_YN"), QStringLiteral("근태예외"), cdsDef,
        QStringLiteral("WKEX_WORK_EXCP_YN"));
    dckWKEX_HOLI_EXCP_YN = flags.dbCheck(QStringLiteral("dckWKEX_HOLI_EXCP_YN"), QStringLiteral("휴무/휴가예외"), cdsDef,
        QStringLiteral("WKEX_HOLI_EXCP_YN"));
    dckWKEX_ACCU_EXCP_YN = flags.dbCheck(QStringLiteral("dckWKEX_ACCU_EXCP_YN"), QStringLiteral("적치예외"), cdsDef,
        QStringLiteral("WKEX_ACCU_EXCP_YN"));
    dedWKEX_REM = in.dbEdit(QStringLiteral("dedWKEX_REM"), QStringLiteral("비고"), cdsDef, QStringLiteral("WKEX_REM"), 300);
    in.layout()->addStretch();

    // SetInputState does not touch the print and preview rights, so switching them off once here
    // is enough.
    bbtPrint->hide();
    bbtPreview->hide();
    AllowPrint = 0;
    AllowPreview = 0;
    // Hooks of the controls
    connect(cdsDef, &data::DataSet::afterInsert, this, widgets::handler(this, &TfrmQBI160::cdsDefAfterInsert));
    connect(cdsDef, &data::DataSet::afterScroll, this, widgets::handler(this, &TfrmQBI160::cdsDefAfterScroll));
    // One switch toggles two buttons, so the handler runs twice. That does no harm, because it
    // works out the visibility afresh from the buttons' current state.
    for (QRadioButton *r : { rbtSearchDateAll, rbtSearchDateBgn, rbtSearchDateEnd })
        connect(r, &QRadioButton::toggled, this, widgets::handler(this, &TfrmQBI160::rbtSearchDateAllClick));
}

void TfrmQBI160::FormCreate()
{
    TfrmZQI020::FormCreate();
    InitFormControls(this, edtSearchEMP_NO, ppwSearchEMP_NO);
    // When the HR check fails, today's date, the popups and the first input state below are not
    // set up.
    if (!CheckHrScreen(this))
        return;
    rbtSearchDateAll->setChecked(true);
    // Called directly as well, because setChecked emits no signal when the button is already
    // checked.
    rbtSearchDateAllClick();
    // Read once when the form is created. Every test of whether an exception has ended uses this
    // day for as long as the form lives.
    ExceptionToday = GetToday(true);
    // The search popup offers just the employees who have at least one exception row.
    SetEmpPopup(ppwSearchEMP_NO, SqlExpr(" and EXISTS (SELECT 1 FROM QB030MS X WHERE X.EMP_NO = A.EMP_NO)"),
        RightAffiliation, 2, {}, false, {}, {}, {}, 2);
    // The entry popup leaves out employees of kind '01' and those with a retirement date. A number
    // typed by hand does not pass through this filter; DoSave checks it against the entry and
    // retirement dates instead.
    SetEmpPopup(ppwEMP_NO, SqlExpr(" and EMP_KIND_CODE <> '01' and EMP_RET_DATE is null "), RightAffiliation, 2, {},
        false, {}, {}, {}, 2);
    SetInputState(0);
}

void TfrmQBI160::rbtSearchDateAllClick()
{
    const bool dated = rbtSearchDateBgn->isChecked() || rbtSearchDateEnd->isChecked();
    medSearchDateFrom->setVisible(dated);
    lblSearchDateTilde->setVisible(dated);
    medSearchDateTo->setVisible(dated);
}

// The last day itself still counts as running. With today 2024-04-01, an end of 2024-03-31 has
// ended, 2024-04-01 has not, and a blank end reads as 2100-01-01 and has not either.
bool TfrmQBI160::currentRowEnded() const
{
    return exceptionEndOrOpen(cdsDef->fieldByName(QStringLiteral("WKEX_END_DATE")).asString()) < ExceptionToday;
}

// Sets the input panel and the buttons for a state: 0 nothing to show or a search starting, 1
// showing rows, 2 a new row, 3 changing a row. These numbers are not those of Mode: Mode 3 is a
// new row, as DoSave reads it, while state 3 is a change. Mode itself is left alone here.
void TfrmQBI160::SetInputState(int state)
{
    if (state == 0 || state == 2)
        SetPanelEditable(panInput, false, false);
    else if (state == 3) {
        SetPanelEditable(panInput, false, true);
        // The employee cannot change in an edit: the UPDATE in DoSave finds the row by EMP_NO and
        // does not write it. These controls are therefore set apart from the rest of the panel.
        for (QWidget *w : std::initializer_list<QWidget *> { dedEMP_NO, ppwEMP_NO, dedEMP_K_NAME })
            SetControlEditable(w, true, true);
    } else {
        SetPanelEditable(panInput, false, true);
    }
    // Comes after the panel calls so that the name ends up read-only in whichever state. It is
    // looked up from the number and is not stored in QB030MS.
    dedEMP_K_NAME->setReadOnly(true);
    ShowRecordCount(RecordCount, cdsDef, this, nullptr, Mode != 3);
    // The rights are withdrawn first and then granted one by one, so an inactive dataset or a user
    // without the HR right is left with none of the four.
    AllowAdd = 0;
    AllowEdit = 0;
    AllowDelete = 0;
    AllowExcel = 0;
    const bool hr = HasDeptRight(RightAffiliation, {});
    if (cdsDef->isActive() && hr)
        AllowAdd = 1;
    if (cdsDef->isActive() && hr) {
        // The emptiness test has to come first, because currentRowEnded reads the current row. An
        // empty result thus allows adding and Excel, but neither editing nor deleting.
        const bool open = !cdsDef->isEmpty() && !currentRowEnded();
        AllowEdit = open ? 1 : 0;
        AllowDelete = open ? 1 : 0;
        AllowExcel = 1;
    }
    SetButtonState();
}

// Runs the search from the number prefix and the chosen date range. A date that is filled in but
// invalid stops it before the present result is touched.
void TfrmQBI160::DoSearch()
{
    QString from, to;
    const bool byStart = rbtSearchDateBgn->isChecked();
    const bool dated = byStart || rbtSearchDateEnd->isChecked();
    if (dated) {
        const QString caption = byStart ? rbtSearchDateBgn->text() : rbtSearchDateEnd->text();
        for (auto [edit, side, value] : { std::tuple { medSearchDateFrom, "(From)", &from },
                 std::tuple { medSearchDateTo, "(To)", &to } }) {
            *value = exceptionDate(edit);
            // A blank side is allowed and means no limit on that side; only a date that was begun
            // and is not valid is refused.
            if (value->isEmpty() && !isBlankExceptionDate(edit)) {
                MsgBox(caption + QLatin1String(side) + QStringLiteral("을 제대로 입력하세요."), QStringLiteral("조건오류"),
                    MsgError);
                edit->setFocus();
                Mode = 0;
                SetButtonState();
                return;
            }
        }
    }
    SetInputState(0);
    const QString prefix = edtSearchEMP_NO->text().trimmed();
    // Department, position and class as of the exception's last day.
    QString sql = QStringLiteral("SELECT ")
        + EmpColumnsSQL(EmpColsBasic, QStringLiteral("B"), SqlExpr("A.WKEX_END_DATE"), true)
        + QStringLiteral("A.WKEX_BGN_DATE, A.WKEX_END_DATE, A.WKEX_WORK_EXCP_YN, A.WKEX_HOLI_EXCP_YN, "
                         "A.WKEX_ACCU_EXCP_YN, A.WKEX_REM FROM QB030MS A JOIN QA010MS B ON B.EMP_NO = A.EMP_NO "
                         "WHERE 1 = 1");
    // Each optional condition adds its placeholders to the SQL, and the tests after prepare bind
    // them again under the same conditions. Change both places together.
    if (!prefix.isEmpty())
        sql += QStringLiteral(" AND A.EMP_NO LIKE :pEMP_NO ") + QLatin1String(db::kLikeEscape);
    if (dated)
        sql += byStart ? QStringLiteral(" AND A.WKEX_BGN_DATE BETWEEN :pFROM AND :pTO")
                       : QStringLiteral(" AND A.WKEX_END_DATE BETWEEN :pFROM AND :pTO");
    sql += QStringLiteral(" ORDER BY A.WKEX_BGN_DATE DESC, A.EMP_NO");
    qryQuery->prepare(sql);
    if (!prefix.isEmpty())
        qryQuery->bind(QStringLiteral("pEMP_NO"), db::likePrefix(prefix));
    if (dated) {
        // A blank side falls back to 1900-01-01 or 2100-01-01. In a search by last day, open
        // exceptions do not appear, since a blank or null end lies outside even this widest range.
        qryQuery->bind(QStringLiteral("pFROM"), from.isEmpty() ? QStringLiteral("1900-01-01") : from);
        qryQuery->bind(QStringLiteral("pTO"), to.isEmpty() ? kOpenExceptionEnd : to);
    }
    qryQuery->exec();
    cdsDef->open(*qryQuery);
    qryQuery->close();
    SetInputState(1);
}

// Starts a new row, searching first if no result is open, since append needs an active dataset.
// The old period is cleared so that DoSave sees both dates as new, and the state is set before
// append sets off cdsDefAfterInsert.
void TfrmQBI160::DoAdd()
{
    if (!cdsDef->isActive())
        DoSearch();
    OldExceptionStart.clear();
    OldExceptionEnd.clear();
    SetInputState(2);
    cdsDef->append();
    dedEMP_NO->setFocus();
}

// Fills a new row with its starting values, after InitNewRecord so that these are the ones that
// stand.
void TfrmQBI160::cdsDefAfterInsert()
{
    InitNewRecord(this, cdsDef);
    for (const char *flag : { "WKEX_WORK_EXCP_YN", "WKEX_HOLI_EXCP_YN", "WKEX_ACCU_EXCP_YN" })
        cdsDef->fieldByName(QLatin1String(flag)).setAsString(QStringLiteral("N"));
    // Takes over the searched employee. The search box may hold just the start of a number, such
    // as '2019'; that is copied too, with an empty name, and DoSave refuses it for not having 8
    // characters.
    const QString empNo = edtSearchEMP_NO->text().trimmed();
    if (!empNo.isEmpty()) {
        cdsDef->fieldByName(QStringLiteral("EMP_NO")).setAsString(empNo);
        cdsDef->fieldByName(QStringLiteral("EMP_K_NAME")).setAsString(wlbSearchEMP_K_NAME->text());
    }
}

// Opens the current row for changes unless its last day has passed.
void TfrmQBI160::DoEdit()
{
    if (currentRowEnded()) {
        MsgBox(QStringLiteral("종료된 근태예외 자료는 수정 할수 없습니다."), QStringLiteral("수정불가"), MsgError);
        // Back to Mode 1, the one in which cdsDefAfterScroll keeps the buttons in step with the
        // current row.
        Mode = 1;
        SetInputState(1);
        return;
    }
    // Taken before editing begins. The old start is the key by which DoSave finds the stored row,
    // and both dates tell it which end of the period moved.
    OldExceptionStart = cdsDef->fieldByName(QStringLiteral("WKEX_BGN_DATE")).asString();
    OldExceptionEnd = cdsDef->fieldByName(QStringLiteral("WKEX_END_DATE")).asString();
    SetInputState(3);
    cdsDef->edit();
    medWKEX_BGN_DATE->setFocus();
}

// Shows the message, moves the focus if a usable control is given, and returns false. The focus
// may be null, as in DoDelete.
bool TfrmQBI160::refuse(const QString &text, QWidget *focus, const QString &caption)
{
    MsgBox(text, caption, MsgError);
    if (focus && focus->isEnabled())
        focus->setFocus();
    return false;
}

// Whether the employee has a daily attendance row of whatever kind from the first to the last day,
// both included.
bool TfrmQBI160::hasDailyRow(const QString &empNo, const QString &from, const QString &to)
{
    db::Query q(dbsDB(),
        QStringLiteral("SELECT COUNT(*) FROM QB040MS WHERE EMP_NO = :pEMP_NO AND WORK_DATE BETWEEN :pFROM AND :pTO"));
    q.bind(QStringLiteral("pEMP_NO"), empNo).bind(QStringLiteral("pFROM"), from).bind(QStringLiteral("pTO"), to);
    q.exec();
    return q.next() && q.int64(0) > 0;
}

// Checks the input from the cheap tests to the ones that query the database, asks about dates in
// the past, and then writes the row and brings cdsDef into line. Each refusal returns with the row
// still in editing and nothing written.
void TfrmQBI160::DoSave()
{
    // Pushes typed text into the row first, since the remark is read from cdsDef further down and
    // the focus may still be in its edit.
    dedEMP_NO->updateField();
    dedWKEX_REM->updateField();
    const bool inserting = Mode == 3;
    const QString empNo = dedEMP_NO->text().trimmed();
    const int length = 8;
    if (empNo.size() != length)
        return (void)refuse(QStringLiteral("사원번호(%1자리)를 제대로 입력하세요.").arg(length), dedEMP_NO);
    const QString start = exceptionDate(medWKEX_BGN_DATE);
    if (start.isEmpty())
        return (void)refuse(QStringLiteral("근태예외시작일을 제대로 입력하세요."), medWKEX_BGN_DATE);
    const QString end = exceptionDate(medWKEX_END_DATE);
    if (end.isEmpty() && !isBlankExceptionDate(medWKEX_END_DATE))
        return (void)refuse(QStringLiteral("근태예외종료일을 제대로 입력하세요."), medWKEX_END_DATE);
    // From here e is the end used for comparing and end the one to be stored. A start of
    // 2024-05-01 with a blank end passes because e is 2100-01-01; an end equal to the start passes
    // as a one-day period.
    const QString e = exceptionEndOrOpen(end);
    if (start > e)
        return (void)refuse(
            QStringLiteral("근태예외종료일(%1)을 근태예외시작일(%2) 이후로 입력하세요.").arg(end, start), medWKEX_END_DATE);
    // Whatever is not 'Y', a null included, is stored as 'N'.
    const auto flag = [this](const char *field) {
        return cdsDef->fieldByName(QLatin1String(field)).asString() == u"Y" ? QStringLiteral("Y") : QStringLiteral("N");
    };
    const QString work = flag("WKEX_WORK_EXCP_YN"), holi = flag("WKEX_HOLI_EXCP_YN"), accu = flag("WKEX_ACCU_EXCP_YN");
    if (work != u"Y" && holi != u"Y" && accu != u"Y")
        return (void)refuse(QStringLiteral("[근태예외] 또는 [휴무/휴가예외]를 선택하세요."), dckWKEX_WORK_EXCP_YN);

    db::Query emp(dbsDB(), QStringLiteral("SELECT EMP_ENT_DATE, EMP_RET_DATE FROM QA010MS WHERE EMP_NO = :pEMP_NO"));
    emp.bind(QStringLiteral("pEMP_NO"), empNo).exec();
    // A typed number without an employee is no employee number.
    if (!emp.next())
        return (void)refuse(QStringLiteral("사원번호(%1자리)를 제대로 입력하세요.").arg(length), dedEMP_NO);
    const QString entered = emp.str(QStringLiteral("EMP_ENT_DATE")).trimmed();
    const QString retired = emp.str(QStringLiteral("EMP_RET_DATE")).trimmed();
    emp.close();
    if (!entered.isEmpty() && start < entered)
        return (void)refuse(
            QStringLiteral("근태예외시작일(%1)을 입사일(%2) 이후로 입력하세요.").arg(start, entered), medWKEX_BGN_DATE);
    // Both dates may fall on the retirement day itself. An open end is not compared with it; only
    // the start is.
    if (!retired.isEmpty()) {
        if (start > retired)
            return (void)refuse(
                QStringLiteral("근태예외시작일(%1)을 퇴직일(%2) 이전으로 입력하세요.").arg(start, retired), medWKEX_BGN_DATE);
        if (!end.isEmpty() && end > retired)
            return (void)refuse(
                QStringLiteral("근태예외종료일(%1)을 퇴직일(%2) 이전으로 입력하세요.").arg(end, retired), medWKEX_END_DATE);
    }
    // An employee may have one open exception at a time, so the running one must be given an end
    // before the next is added. The COALESCE catches ends stored as null as well as empty ones.
    if (inserting) {
        db::Query open(dbsDB(),
            QStringLiteral("SELECT COUNT(*) FROM QB030MS WHERE EMP_NO = :pEMP_NO AND COALESCE(WKEX_END_DATE, '') = ''"));
        open.bind(QStringLiteral("pEMP_NO"), empNo).exec();
        if (open.next() && open.int64(0) > 0)
            return (void)refuse(QStringLiteral("종료되지 않은 근태예외 자료가 존재합니다.\r\r"
                                               "먼저 해당 사원의 미종료 근태예외 자료를 종료하시기 바랍니다."),
                medWKEX_BGN_DATE, QStringLiteral("등록불가"));
        if (hasDailyRow(empNo, start, e))
            return (void)refuse(QStringLiteral("근태예외기간에 일근태 자료가 존재하므로, 등록 할수 없습니다."),
                medWKEX_BGN_DATE, QStringLiteral("등록불가"));
    }
    // No other ended exception of the employee may end on or after the new start. With 2024-01-01
    // to 2024-03-31 stored, a start of 2024-03-31 is refused and 2024-04-01 accepted. This is
    // stricter than a test for overlap: a period lying wholly before a stored one is refused too.
    // In an edit, the old start keeps the row from being compared with itself.
    db::Query later(dbsDB(),
        QStringLiteral("SELECT COUNT(*) FROM QB030MS WHERE EMP_NO = :pEMP_NO AND WKEX_END_DATE IS NOT NULL "
                       "AND WKEX_END_DATE >= :pSTART AND WKEX_BGN_DATE <> :pOLD_START"));
    // A new row has no remembered start; no stored start is blank.
    later.bind(QStringLiteral("pEMP_NO"), empNo)
        .bind(QStringLiteral("pSTART"), start)
        .bind(QStringLiteral("pOLD_START"), inserting ? QStringLiteral(" ") : OldExceptionStart);
    later.exec();
    if (later.next() && later.int64(0) > 0)
        return (void)refuse(QStringLiteral("근태예외시작일이 이미 등록된 근태예외종료일 이전 입니다.\r"
                                           "(기 등록된 근태예외종료일 보다 크게 입력하세요)\r\r"
                                           "근태예외시작일을 수정한 후 등록하시기 바랍니다."),
            medWKEX_BGN_DATE, QStringLiteral("등록불가"));
    if (!inserting) {
        // A moved start affects the days from the earlier of the two dates on. Moving it from
        // 2024-03-10 to 2024-03-01 looks for daily rows from 2024-03-01 onward. Changes to the
        // flags or the remark alone skip both of these tests.
        if (start != OldExceptionStart && hasDailyRow(empNo, qMin(start, OldExceptionStart), kOpenExceptionEnd))
            return (void)refuse(QStringLiteral("변경전 또는 변경후 근태예외시작일 이후로 일근태 자료가 존재합니다.\r"
                                               "(근태예외시작일을 변경 할수 없습니다)"),
                medWKEX_BGN_DATE, QStringLiteral("변경불가"));
        const QString oldE = exceptionEndOrOpen(OldExceptionEnd);
        // The same for the end: closing an open exception on 2024-06-30 compares that day with
        // 2100-01-01 and is refused if a daily row exists on 2024-06-30 or later.
        if (e != oldE && hasDailyRow(empNo, qMin(e, oldE), kOpenExceptionEnd))
            return (void)refuse(QStringLiteral("변경전 또는 변경후 근태예외종료일 이후로 일근태 자료가 존재합니다.\r"
                                               "(근태예외종료일을 변경 할수 없습니다)"),
                medWKEX_END_DATE, QStringLiteral("변경불가"));
    }
    const QString today = sqltext::workstationToday();
    // Asks because the saved row will count as ended, and DoEdit and DoDelete then refuse it. A
    // new row has an empty old end, so a past end asks there as well. At most one of the two
    // questions appears, this one first.
    if (e < ExceptionToday && end != OldExceptionEnd) {
        // The focus moves before the question, so that a user who declines is already in the field
        // to correct.
        medWKEX_END_DATE->setFocus();
        if (MsgBox(QStringLiteral("근태예외종료일을 현재날짜 전으로 입력하면 변경/삭제 할수 없습니다.\r\r저장 하시겠습니까?"),
                QStringLiteral("저장"), MsgQuestion)
            != MsgYes)
            return;
    } else if (start != OldExceptionStart && start < today) {
        medWKEX_BGN_DATE->setFocus();
        if (MsgBox(QStringLiteral("근태예외시작일(%1)이 현재일(%2) 보다 작습니다.\r\r저장 하시겠습니까?").arg(start, today),
                QStringLiteral("저장"), MsgQuestion)
            != MsgYes)
            return;
    }
    const QString remark = cdsDef->fieldByName(QStringLiteral("WKEX_REM")).asString();

    db::Connection &db = dbsDB();
    // Nothing has been written up to this point, so the returns above leave no transaction of this
    // method behind.
    db.beginIfNone();
    // The UPDATE looks for the old start, because the start may itself be among the changes.
    db::Query q(db,
        inserting ? QStringLiteral("INSERT INTO QB030MS (EMP_NO, WKEX_BGN_DATE, WKEX_END_DATE, WKEX_WORK_EXCP_YN, "
                                   "WKEX_HOLI_EXCP_YN, WKEX_ACCU_EXCP_YN, WKEX_REM, U_EMP_NO, U_DATE, U_IP) VALUES "
                                   "(:pEMP_NO, :pBGN, :pEND, :pWORK, :pHOLI, :pACCU, :pREM, :pU_EMP_NO, :pU_DATE, :pU_IP)")
                  : QStringLiteral("UPDATE QB030MS SET WKEX_BGN_DATE = :pBGN, WKEX_END_DATE = :pEND, "
                                   "WKEX_WORK_EXCP_YN = :pWORK, WKEX_HOLI_EXCP_YN = :pHOLI, WKEX_ACCU_EXCP_YN = :pACCU, "
                                   "WKEX_REM = :pREM, U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP "
                                   "WHERE EMP_NO = :pEMP_NO AND WKEX_BGN_DATE = :pOLD_START"));
    q.bind(QStringLiteral("pEMP_NO"), empNo)
        .bind(QStringLiteral("pBGN"), start)
        .bind(QStringLiteral("pEND"), end)
        .bind(QStringLiteral("pWORK"), work)
        .bind(QStringLiteral("pHOLI"), holi)
        .bind(QStringLiteral("pACCU"), accu)
        .bind(QStringLiteral("pREM"), remark);
    // Only the UPDATE has this placeholder.
    if (!inserting)
        q.bind(QStringLiteral("pOLD_START"), OldExceptionStart);
    // Supplies the U_ values, the only placeholders still unbound.
    forms::bindAudit(q);
    q.exec();
    // Brings the displayed row into line with what was stored, without a new search. The
    // department and position are read as of the exception's last day, as in DoSearch, or without
    // a date when the end is open.
    if (cdsDef->isEditing()) {
        db::Query names(db, EmpSQL(empNo, EmpColsBasic, {}, end.isEmpty() ? SqlArg() : SqlArg(end), true));
        names.exec();
        if (names.next()) {
            cdsDef->fieldByName(QStringLiteral("ANN_AFF_DEPT_NAME")).setAsString(names.str(QStringLiteral("ANN_AFF_DEPT_NAME")));
            cdsDef->fieldByName(QStringLiteral("ANN_POS_NAME")).setAsString(names.str(QStringLiteral("ANN_POS_NAME")));
        }
        names.close();
        cdsDef->fieldByName(QStringLiteral("EMP_NO")).setAsString(empNo);
        cdsDef->fieldByName(QStringLiteral("WKEX_BGN_DATE")).setAsString(start);
        cdsDef->fieldByName(QStringLiteral("WKEX_END_DATE")).setAsString(end);
        cdsDef->post();
    }
    db.commit();
    // Set after the commit, so a refused or declined save does not report success.
    SaveOk = 1;
    MsgBox(QStringLiteral("근태예외 등록이 완료 되었습니다."), QStringLiteral("등록완료"), MsgInformation);
    SetInputState(1);
}

// Drops the pending changes and reloads the controls through cdsDefAfterScroll. The reload is
// needed because the date edits are not bound to the row and would keep what was typed.
void TfrmQBI160::DoCancel()
{
    if (cdsDef->isEditing())
        cdsDef->cancel();
    cdsDefAfterScroll();
    SetInputState(1);
}

// Removes the current exception if it has not ended and no daily row lies within it. For an open
// one, that means no daily row from its first day on.
void TfrmQBI160::DoDelete()
{
    rgrDef->setFocus();
    // The key is read before anything is removed, since deleteRecord moves cdsDef off this row.
    const QString empNo = cdsDef->fieldByName(QStringLiteral("EMP_NO")).asString();
    const QString start = cdsDef->fieldByName(QStringLiteral("WKEX_BGN_DATE")).asString();
    const QString e = exceptionEndOrOpen(cdsDef->fieldByName(QStringLiteral("WKEX_END_DATE")).asString());
    if (e < ExceptionToday)
        return (void)refuse(QStringLiteral("종료된 근태예외 자료는 삭제 할수 없습니다."), nullptr, QStringLiteral("삭제불가"));
    if (hasDailyRow(empNo, start, e))
        return (void)refuse(QStringLiteral("근태예외기간에 일근태 자료가 존재하므로, 삭제 할수 없습니다."), nullptr,
            QStringLiteral("삭제불가"));
    QString question = QStringLiteral("사원번호 : [%1] %2\r시작일자 : %3\r\r")
                           .arg(empNo, cdsDef->fieldByName(QStringLiteral("EMP_K_NAME")).asString(), start);
    // An exception starting today already counts as under way, and the question says so.
    if (start <= ExceptionToday)
        question += QStringLiteral("근태예외가 이미 진행 중 입니다.\r");
    question += QStringLiteral("삭제 하시겠습니까?");
    if (MsgBox(question, QStringLiteral("삭제"), MsgQuestion) != MsgYes)
        return;
    db::Connection &db = dbsDB();
    db.beginIfNone();
    db::Query q(db, QStringLiteral("DELETE FROM QB030MS WHERE EMP_NO = :pEMP_NO AND WKEX_BGN_DATE = :pBGN"));
    q.bind(QStringLiteral("pEMP_NO"), empNo).bind(QStringLiteral("pBGN"), start);
    q.exec();
    cdsDef->deleteRecord();
    db.commit();
    SaveOk = 1;
    SetInputState(1);
}

void TfrmQBI160::DoExcel()
{
    ExportDataSetToExcel(rgrDef);
}

void TfrmQBI160::ControlExit(QWidget *control)
{
    if (control && control->isEnabled())
        TfrmZQI020::ControlExit(control);
    if (control == edtSearchEMP_NO) {
        // The search number is a prefix: a whole number shows the name, a part of one stays as
        // typed (the usual look-up would replace or empty it).
        db::Query q(dbsDB(), QStringLiteral("SELECT EMP_K_NAME FROM QA010MS WHERE EMP_NO = :pEMP_NO"));
        q.bind(QStringLiteral("pEMP_NO"), edtSearchEMP_NO->text().trimmed()).exec();
        // Clears the name when no employee has exactly this number, so cdsDefAfterInsert cannot
        // copy the name of an earlier one.
        wlbSearchEMP_K_NAME->setText(q.next() ? q.str(0) : QString());
        return;
    }
    binding::controlExit(this, control);
}

// Loads the row now current into the controls and refreshes the buttons, whose rights depend on
// whether that row has ended. A row being added to an empty result still counts as a row to load.
void TfrmQBI160::cdsDefAfterScroll()
{
    if (!cdsDef->isActive() || (cdsDef->isEmpty() && !cdsDef->isEditing()))
        SetInputState(0);
    else {
        LoadRecordToControls(this, cdsDef);
        // In other modes the state stays as it is; otherwise the scrolling that comes with a new
        // row could turn state 2 back into 1.
        if (Mode == 1)
            SetInputState(1);
    }
}
