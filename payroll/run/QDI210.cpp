/*
 * Builds the leaver list, runs its query and makes two writes for the current row: the pay
 * settlement through PR_QDI140_01 and the ledger mark on QD110MS. The constructor wires widgets
 * and handlers, FormCreate checks access and sets defaults, and search() fills cdsDef, from which
 * both click handlers read their employee through field(). m_empNo carries the selected leaver
 * over a reload: scrolling and a settlement set it, and a search started by the user clears it.
 * Both writes run in a transaction on the shared dbsDB() connection and are committed before their
 * result is shown.
 */
#include "payroll/run/QDI210.h"

#include "database/procs/payroll/PayRun.h"
#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/FlagMark.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/ScreenGate.h"
#include "framework/lib/Validation.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "framework/settings/SettingsKit.h"
#include "platform/data/DataSet.h"
#include "platform/db/Like.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/widgets/CellStyle.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/RadioGroup.h"

#include <QDate>
#include <QDateTime>

using namespace insa;
using forms::Builder;
using settings::column;

namespace {

// First choice of both radio groups; its index 0 adds no condition in search().
const QString kAll = QStringLiteral("전체");

} // namespace

TfrmQDI210::TfrmQDI210(QWidget *parent)
    : TfrmListForm(parent)
{
    setObjectName(QStringLiteral("frmQDI210"));
    setWindowTitle(QStringLiteral("퇴직자 급여 정산"));

    Builder s(panSearch);
    edtSearchEMP_NO = s.edit(QStringLiteral("edtSearchEMP_NO"), QStringLiteral("사원번호"), 70, 8);
    ppwSearchEMP_NO = s.add<TPopupBtn>(QStringLiteral("ppwSearchEMP_NO"));
    wlbSearchEMP_K_NAME = s.label(QStringLiteral("wlbSearchEMP_K_NAME"), QString());
    wlbSearchEMP_K_NAME->setMinimumWidth(60);
    // search() binds this text as it stands and compares it with dates written like 1900-01-01, so
    // the mask has to keep the dashes in the text.
    medSearchRCAL_RET_DATE_From = s.maskEdit(QStringLiteral("medSearchRCAL_RET_DATE_From"), QStringLiteral("퇴직일자"),
        QStringLiteral("9999-99-99;1;_"), 80);
    s.label(QStringLiteral("wlbSearchRCAL_RET_DATE"), QStringLiteral("~"));
    medSearchRCAL_RET_DATE_To
        = s.maskEdit(QStringLiteral("medSearchRCAL_RET_DATE_To"), QString(), QStringLiteral("9999-99-99;1;_"), 80);
    // The order of the choices is a contract with search(), which tests the index: 1 keeps the
    // rows with the property, 2 those without it. The same holds for the group below.
    rdgSearchRCAL_TARG = s.radioGroup(QStringLiteral("rdgSearchRCAL_TARG"), QStringLiteral("퇴직금대상"),
        { kAll, QStringLiteral("대상"), QStringLiteral("비대상") }, 3);
    rdgSearchCALC_PAY = s.radioGroup(QStringLiteral("rdgSearchCALC_PAY"), QStringLiteral("급여정산"),
        { kAll, QStringLiteral("정산"), QStringLiteral("미정산") }, 3);
    s.layout()->addStretch(1);

    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    AddList(cdsDef, AtBrowseEnd::Keep);
    auto centred = [](const char *f, const char *title, int width) {
        return column(QLatin1String(f), QString::fromUtf8(title), width, Qt::AlignCenter);
    };
    auto left = [](const char *f, const char *title, int width) {
        return column(QLatin1String(f), QString::fromUtf8(title), width);
    };
    // A hidden column only stays out of sight: the handlers read values from cdsDef by field name,
    // not from the grid.
    auto hidden = [&](const char *f, const char *title) {
        widgets::GridColumn c = centred(f, title, 80);
        c.visible = false;
        return c;
    };
    rgrDef = Builder(panDisp).grid(QStringLiteral("rgrDef"), cdsDef,
        { centred("EMP_NO", "사원번호", 70), left("EMP_K_NAME", "성명", 80), left("EMP_AFF_DEPT_NAME", "부서", 160),
            left("EMP_POS_NAME", "직위", 70), left("EMP_CLS_NAME", "직급", 70), centred("EMP_RET_DATE", "퇴직일자", 80),
            centred("RCAL_TARG_OX", "퇴직금대상", 70), centred("CALC_PAY_OX", "급여정산", 70),
            hidden("PAY_YM", "급여년월"), hidden("RCAL_C003_YN", "급여대장 적치반영") });
    // An unsettled leaver's cell light blue; a pending retirement settlement bold blue, else grey.
    OnDrawCell(rgrDef) = [this](QObject *, int row, int col, widgets::CellStyle &style) {
        // The rule goes by the column's field name, so columns can be moved or added without
        // touching it.
        const QString f = rgrDef->column(col).field;
        const QString mark = rgrDef->cellText(row, col);
        if (f == u"CALC_PAY_OX" && mark != lib::kMarkYes)
            style.background = lib::kMarkNoColor;
        if (f == u"RCAL_TARG_OX") {
            style.bold = mark == lib::kMarkYes;
            style.foreground = mark == lib::kMarkYes ? QColor(0, 0, 255) : QColor(170, 170, 170);
        }
    };
    panInput->hide();
    for (QWidget *b : { bbtAdd, bbtEdit, bbtSave, bbtDelete, bbtPrint, bbtPreview, bbtExcel })
        settings::dropButton(b);
    bbtCalcPay = addBarButton(QStringLiteral("bbtCalcPay"), QStringLiteral("정산"));
    bbtC003Complete = addBarButton(QStringLiteral("bbtC003Complete"), QStringLiteral("급여대장적치반영"));
    connect(bbtCalcPay, &QPushButton::clicked, this, widgets::handler(this, &TfrmQDI210::bbtCalcPayClick));
    connect(bbtC003Complete, &QPushButton::clicked, this, widgets::handler(this, &TfrmQDI210::bbtC003CompleteClick));
    // Remembers the leaver the user stands on. A closed or empty list has no row to read, so
    // m_empNo is then left as it was.
    connect(cdsDef, &data::DataSet::afterScroll, this, [this] {
        if (cdsDef->isActive() && !cdsDef->isEmpty())
            m_empNo = field("EMP_NO");
        RefreshListState();
    });
}

void TfrmQDI210::FormCreate()
{
    TfrmListForm::FormCreate();
    AllowAdd = AllowEdit = AllowDelete = AllowPrint = AllowPreview = AllowExcel = 0;
    InitFormControls(this, edtSearchEMP_NO, ppwSearchEMP_NO);
    // A refusal here or from InitWorkVar ends the set-up, so the filter defaults and the employee
    // lookup below are never reached.
    if (!CheckHrScreen(this))
        return;
    // WorkVar has to be filled before a settlement, because bbtCalcPayClick takes PayDay from it
    // to find the leaver's pay month.
    if (!InitWorkVar(WorkVar, QString(), this, 0))
        return;
    rdgSearchRCAL_TARG->setItemIndex(0);
    rdgSearchCALC_PAY->setItemIndex(0);
    // The condition limits the lookup to employees with a retirement date, the same people the
    // list can show, since its BETWEEN drops a null EMP_RET_DATE.
    SetEmpPopup(
        ppwSearchEMP_NO, SqlExpr(" and EMP_RET_DATE is not null "), RightAffiliation, 2, {}, false, {}, {}, {}, 2);
    RefreshListState();
}

// Reads the current row of cdsDef. Callers first make sure that the list is open and not empty,
// and copy what they still need after a reload.
QString TfrmQDI210::field(const char *name) const
{
    return cdsDef->fieldByName(QLatin1String(name)).asString();
}

// The pay calculation button by the list.
void TfrmQDI210::ListStateSet()
{
    // Mode 0, which search() sets when it refuses a date, keeps the button off even over a filled
    // list.
    bbtCalcPay->setEnabled(
        Mode != 0 && cdsDef->isActive() && !cdsDef->isEmpty() && HasDeptRight(RightAffiliation, QString()));
}

void TfrmQDI210::DoSearch()
{
    search(true);
}

// Runs the list query. With byUser the remembered leaver is dropped and the new list stays where
// it opens; bbtCalcPayClick passes false after setting m_empNo, so the reload goes back to the
// leaver just settled.
void TfrmQDI210::search(bool byUser)
{
    const QString from = medSearchRCAL_RET_DATE_From->text();
    const QString to = medSearchRCAL_RET_DATE_To->text();
    // A date field left unfilled still holds the dashes of its mask, so they are removed before
    // the test for emptiness.
    auto blank = [](QString d) { return d.remove(u'-').trimmed().isEmpty(); };
    // Both dates valid or empty.
    const std::pair<widgets::MaskEdit *, const char *> dates[]
        = { { medSearchRCAL_RET_DATE_From, "From" }, { medSearchRCAL_RET_DATE_To, "To" } };
    // The first bad date ends the search with one message and the focus on its field. The query is
    // not run and the rows already listed stay.
    for (const auto &[edit, name] : dates)
        if (!IsValidDate(edit->text(), true)) {
            MsgBox(QStringLiteral("퇴직일자(%1)를 제대로 입력하세요.").arg(QLatin1String(name)),
                QStringLiteral("조건오류"), MsgError);
            edit->setFocus(Qt::OtherFocusReason);
            Mode = 0;
            RefreshListState();
            return;
        }
    const QString emp = edtSearchEMP_NO->text().trimmed();
    // A typed employee number sets both filters back to index 0, so that the person is found
    // whether settled or not. The date range still applies.
    if (!emp.isEmpty()) {
        rdgSearchRCAL_TARG->setItemIndex(0);
        rdgSearchCALC_PAY->setItemIndex(0);
    }
    if (byUser)
        m_empNo.clear();
    // Copied before the list is reopened, because the afterScroll handler overwrites m_empNo with
    // whatever row becomes current.
    const QString remembered = m_empNo;

    // B is the leaver's settled regular pay and C his unfinished retirement settlement; the left
    // joins keep leavers who have neither, and a null EMP_NO on either side becomes 'N'. DISTINCT
    // stops several QE010MS rows from repeating a leaver. RCAL_ACC_YN is the reverse of
    // RCAL_TARG_YN: with a B row and no C row the flags are CALC_PAY_YN 'Y', RCAL_TARG_YN 'N' and
    // RCAL_ACC_YN 'Y'.
    QString sql = QStringLiteral("SELECT ") + EmpColumnsSQL(EmpColsBasic, QStringLiteral("A"))
        + QStringLiteral(" COALESCE(B.PAY_YM, ' ') PAY_YM, COALESCE(B.PAY_C003_YN, 'N') RCAL_C003_YN, "
                         "CASE WHEN B.EMP_NO IS NULL THEN 'N' ELSE 'Y' END CALC_PAY_YN, ")
        + lib::flagMarkSql(
            QStringLiteral("CASE WHEN B.EMP_NO IS NULL THEN 'N' ELSE 'Y' END"), QStringLiteral("CALC_PAY_OX"))
        + QStringLiteral(", CASE WHEN C.EMP_NO IS NULL THEN 'N' ELSE 'Y' END RCAL_TARG_YN, ")
        + lib::flagMarkSql(
            QStringLiteral("CASE WHEN C.EMP_NO IS NULL THEN 'N' ELSE 'Y' END"), QStringLiteral("RCAL_TARG_OX"))
        + QStringLiteral(", CASE WHEN C.EMP_NO IS NULL THEN 'Y' ELSE 'N' END RCAL_ACC_YN FROM QA010MS A "
                         "LEFT JOIN QD110MS B ON B.EMP_NO = A.EMP_NO AND B.PAY_CODE = '01' AND B.PAY_RCAL_YN = 'Y' "
                         "LEFT JOIN (SELECT DISTINCT EMP_NO FROM QE010MS WHERE RCAL_TYPE = '1' AND "
                         "COALESCE(RCAL_CALC_YN, 'N') = 'N') C ON C.EMP_NO = A.EMP_NO "
                         "WHERE A.EMP_RET_DATE BETWEEN :pFROM AND :pTO AND A.EMP_NO LIKE :pEMP_NO ")
        + QLatin1String(db::kLikeEscape);
    const int targ = rdgSearchRCAL_TARG->itemIndex();
    const int calc = rdgSearchCALC_PAY->itemIndex();
    if (targ == 1)
        sql += QStringLiteral(" AND C.EMP_NO IS NOT NULL");
    else if (targ == 2)
        sql += QStringLiteral(" AND C.EMP_NO IS NULL");
    // The join takes only B rows whose PAY_RCAL_YN is 'Y', so the column is null exactly when no
    // settled pay was found, and the two choices split the list without overlap.
    if (calc == 1)
        sql += QStringLiteral(" AND B.PAY_RCAL_YN = 'Y'");
    else if (calc == 2)
        sql += QStringLiteral(" AND B.PAY_RCAL_YN IS NULL");
    sql += QStringLiteral(" ORDER BY A.EMP_RET_DATE DESC, A.EMP_K_NAME, A.EMP_NO");
    qryQuery->prepare(sql);
    // An empty date becomes a far bound, so the BETWEEN needs no variants: with only a start of
    // 2024-03-01 the range runs from there to 2100-01-01.
    qryQuery->bind(QStringLiteral("pFROM"), blank(from) ? QStringLiteral("1900-01-01") : from);
    qryQuery->bind(QStringLiteral("pTO"), blank(to) ? QStringLiteral("2100-01-01") : to);
    qryQuery->bind(QStringLiteral("pEMP_NO"), db::likePrefix(emp));
    qryQuery->exec();
    cdsDef->open(*qryQuery);
    qryQuery->close();
    bbtC003Complete->setEnabled(cdsDef->isActive() && !cdsDef->isEmpty() && field("RCAL_C003_YN") != u"Y");
    // A leaver who no longer matches the filters is simply not found, and an empty value skips the
    // step.
    if (!remembered.isEmpty())
        cdsDef->locate(QStringLiteral("EMP_NO"), { remembered });
    RefreshListState();
}

// Settles the current leaver's last regular pay. The refusals come first, then the question, then
// the header and the procedure in one transaction, and last the reload. The row's values are
// copied at the start because search(false) replaces the rows.
void TfrmQDI210::bbtCalcPayClick()
{
    if (!cdsDef->isActive() || cdsDef->isEmpty())
        return;
    const QString empNo = field("EMP_NO");
    const QString name = field("EMP_K_NAME");
    const QString retDate = field("EMP_RET_DATE");
    const QString month = PayMonthOf(retDate, WorkVar.PayDay);
    InitWorkVar(WorkVar, month, this);
    // The month is six digits: 202403 is shown as 2024-03, and the header's pay date below is made
    // from the same text as 2024-03-25.
    const QString shown = month.left(4) + u'-' + month.mid(4);
    // True when the statement returns at least one row. Only the parameters that the statement
    // names are bound, so a check may use the employee, the month or both.
    auto exists = [&](const QString &sql) {
        db::Query q(dbsDB(), sql);
        // Inside this loop name is the parameter's name and hides the leaver's name declared
        // above.
        for (const auto &[name, value] : { std::pair { "pEMP_NO", empNo }, std::pair { "pPAY_YM", month } })
            if (q.hasParam(QLatin1String(name)))
                q.bind(QLatin1String(name), value);
        q.exec();
        return q.next();
    };
    // The list's flag dates from the last search, while the query reads the table as it is now, so
    // a settlement finished in between still blocks the pay. A leaver listed without a pending
    // settlement skips the query.
    if (field("RCAL_TARG_YN") == u"Y"
        && exists(QStringLiteral(
            "SELECT 1 FROM QE010MS WHERE EMP_NO = :pEMP_NO AND RCAL_TYPE = '1' AND RCAL_CALC_YN = 'Y'"))) {
        MsgBox(QStringLiteral("퇴직 정산이 완료되었으므로, 급여를 정산 할수 없습니다."), QStringLiteral("정산불가"),
            MsgError);
        return;
    }
    // Executives (kind '01') are settled without leave balances.
    if (!exists(QStringLiteral("SELECT 1 FROM QA010MS WHERE EMP_NO = :pEMP_NO AND EMP_KIND_CODE = '01'"))
        && !exists(QStringLiteral("SELECT 1 FROM QB100MS WHERE WORK_MONT = :pPAY_YM AND EMP_NO = :pEMP_NO"))) {
        // The days off are looked up for the month worked out from the retirement date, so QB100MS
        // must hold a row of that very month for the leaver.
        MsgBox(QStringLiteral("[%1] 휴무/휴가 자료가 존재하지 않으므로, 급여를 정산 할수 없습니다.").arg(shown),
            QStringLiteral("정산불가"), MsgError);
        return;
    }
    // A closed month is not settled (the procedure refuses it too).
    if (exists(QStringLiteral("SELECT 1 FROM QD100MS WHERE PAY_YM = :pPAY_YM AND PAY_CODE = '01' AND PAY_CLOSE_YN = "
                              "'Y'"))) {
        const QString payName = db::Query::scalar(
            dbsDB(), QStringLiteral("SELECT DETAIL_NAME FROM ZX010MS WHERE HEAD = 'Q047' AND DETAIL = '01'"));
        MsgBox(QStringLiteral("[%1] 의 [%2] 마감이 완료되었으므로, 정산 할수 없습니다.").arg(shown, payName),
            QStringLiteral("정산불가"), MsgError);
        return;
    }
    // Asked only after the checks have passed; up to this answer the handler has written no row.
    if (MsgBox(QStringLiteral("사원번호 : [%1] %2\r\r해당 사원의 급여를 정산 하시겠습니까?").arg(empNo, name),
            QStringLiteral("급여정산"), MsgQuestion)
        != MsgYes)
        return;
    ShowWaitWindow(QStringLiteral("[%1(%2)] 급여 정산 처리중 입니다.").arg(name, empNo));
    // Stays 0 until the commit has succeeded, so an exception before that leaves the save marked
    // as not done.
    SaveOk = 0;
    try {
        dbsDB().beginIfNone();
        // A month without a regular-pay header gets one, dated the 25th, in the settlement's
        // transaction: answering No or failing leaves none behind.
        if (!exists(QStringLiteral("SELECT 1 FROM QD100MS WHERE PAY_YM = :pPAY_YM AND PAY_CODE = '01'"))) {
            // The new header starts open, with PAY_CLOSE_YN 'N', and with both holiday flags 'N'.
            db::Query header(dbsDB(),
                QStringLiteral("INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_DATE, PAY_MONT_HOLI_YN, PAY_ACCU_HOLI_YN, "
                               "PAY_CLOSE_YN, U_EMP_NO, U_DATE, U_IP) VALUES (:pPAY_YM, '01', :pPAY_DATE, 'N', 'N', "
                               "'N', :pU_EMP_NO, :pU_DATE, :pU_IP)"));
            header.bindAll(
                { { QStringLiteral("pPAY_YM"), month }, { QStringLiteral("pPAY_DATE"), shown + QStringLiteral("-25") },
                    { QStringLiteral("pU_EMP_NO"), SessionEmpNo },
                    { QStringLiteral("pU_DATE"),
                        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) },
                    { QStringLiteral("pU_IP"), LocalIP } });
            header.exec();
        }
        // The pay date handed over is the retirement date, not the header's 25th. PAY_RCAL_YN 'Y'
        // is the value by which search() and bbtC003CompleteClick find settled pay.
        // PAY_MONT_HOLI_YN gets RCAL_ACC_YN, so it is 'N' for a leaver listed with a pending
        // retirement settlement and 'Y' otherwise.
        db::StoredProc stpDef(dbsDB(), QStringLiteral("PR_QDI140_01"));
        for (const auto &[param, value] : { std::pair { "pPAY_YM", month },
                 std::pair { "pPAY_CODE", QStringLiteral("01") }, std::pair { "pEMP_NO", empNo },
                 std::pair { "pPAY_DATE", retDate }, std::pair { "pPAY_RCAL_YN", QStringLiteral("Y") },
                 std::pair { "pPAY_MONT_HOLI_YN", field("RCAL_ACC_YN") },
                 std::pair { "pPAY_ACCU_HOLI_YN", QStringLiteral("N") }, std::pair { "pPAY_RETR_BGN_DATE", QString() },
                 std::pair { "pPAY_RETR_END_DATE", QString() }, std::pair { "pU_EMP_NO", SessionEmpNo },
                 std::pair { "pU_IP", LocalIP } })
            stpDef.setParam(QLatin1String(param), value);
        stpDef.execProc();
        dbsDB().commit();
        SaveOk = 1;
        m_empNo = empNo;
        // The reload stays inside the try so that a failing query also closes the wait window; by
        // now the settlement is committed and such an error no longer undoes it.
        search(false);
    } catch (...) {
        // The window must go before the exception travels on, or it would stay over the error.
        HideWaitWindow();
        throw;
    }
    HideWaitWindow();
    MsgBox(QStringLiteral("정산이 완료 되었습니다. 연말정산을 꼭 확인해주세요."), QStringLiteral("정산완료"),
        MsgInformation);
}

// Marks the settled pay by the same keys that joined it to the list. An unsettled leaver has a
// blank PAY_YM from the query's COALESCE, so the update matches no row and the user gets the
// refusal below.
void TfrmQDI210::bbtC003CompleteClick()
{
    if (!cdsDef->isActive() || cdsDef->isEmpty())
        return;
    dbsDB().beginIfNone();
    db::Query q(dbsDB(),
        QStringLiteral("UPDATE QD110MS SET PAY_C003_YN = 'Y', U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP "
                       "WHERE PAY_YM = :pPAY_YM AND EMP_NO = :pEMP_NO AND PAY_CODE = '01' AND PAY_RCAL_YN = 'Y'"));
    q.bindAll({ { QStringLiteral("pU_EMP_NO"), SessionEmpNo },
        { QStringLiteral("pU_DATE"), QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) },
        { QStringLiteral("pU_IP"), LocalIP }, { QStringLiteral("pPAY_YM"), field("PAY_YM") },
        { QStringLiteral("pEMP_NO"), field("EMP_NO") } });
    q.exec();
    const int changed = q.rowsAffected();
    // Committed before either message, so that no transaction stays open while the user reads it.
    dbsDB().commit();
    SaveOk = 1;
    if (changed == 0) {
        MsgBox(QStringLiteral("급여정산 자료가 존재하지 않습니다."), QStringLiteral("처리불가"), MsgError);
        return;
    }
    MsgBox(QStringLiteral("급여대장 적치휴무 반영이 완료되었습니다."), QStringLiteral("처리완료"), MsgInformation);
    // The list is not reloaded here and its RCAL_C003_YN still holds the old value, so the button
    // is turned off directly; the next search sets it from the data.
    bbtC003Complete->setEnabled(false);
}

// Code edits get their names on leaving.
void TfrmQDI210::ControlExit(QWidget *control)
{
    TfrmListForm::ControlExit(control);
    binding::controlExit(this, control);
}
