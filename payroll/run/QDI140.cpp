/*
 * Registers, edits, deletes and calculates one pay run, identified by month and pay code, and
 * shows how many employees it concerns, excepts, targets and has calculated. DoSearch builds a
 * single row holding the run's header and all the counts, and the other actions work on that row.
 * InputStateSet decides from the loaded row and the closing flags what is offered, and
 * CheckRunOpen asks again before a change. DoEdit keeps the values the results depend on, so that
 * DoSave can tell whether existing results must go. Deleting, calculating and a save that removes
 * results end by searching again.
 */
#include "payroll/run/QDI140.h"

#include "database/procs/payroll/PaidMonth.h"
#include "database/procs/payroll/PayRules.h"
#include "database/procs/payroll/PayRun.h"
#include "framework/binding/Binding.h"
#include "framework/binding/ControlEvents.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/ScreenGate.h"
#include "framework/lib/Validation.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "framework/settings/SettingsKit.h"
#include "payroll/RunSearch.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/MaskEdit.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>

using namespace insa;
using forms::Builder;

namespace {

// The rows and kinds of the counts: EMP_<row>_<kind>_CNT.
const char *const kCountRows[] = { "ALL", "EXCP", "TARG", "CALC" };
const char *const kCountRowTitles[] = { "전  체", "예외자", "대상자", "정산자" };
// The index carries meaning: 0 is the total, and 1 to 5 match EMP_KIND_CODE '01' to '05', so index
// 3 is 'C' and code '03'. The titles follow the same order.
const char *const kCountKinds[] = { "T", "A", "B", "C", "D", "E" };
const char *const kCountKindTitles[] = { "총", "임원", "정규직", "계약직", "별정직", "인 턴" };

QString addDays(const QString &day, int n)
{
    // '2024-01-31' plus 1 gives '2024-02-01'. Text that is not an ISO date gives an empty string.
    return QDate::fromString(day, Qt::ISODate).addDays(n).toString(Qt::ISODate);
}

// The counts of a set of employees E per kind '01'..'05' (A..E) and in total (T).
QString kindCounts(const QString &prefix, const QString &from)
{
    // The loop starts at 1 because the total is a plain COUNT(*). An employee with a kind outside
    // '01' to '05' counts in the total alone, so the five kinds can add up to less. Over no
    // employees SUM gives NULL, which DoSearch turns into 0.
    QStringList cols;
    for (int i = 1; i < 6; ++i)
        cols << QStringLiteral("SUM(CASE WHEN E.EMP_KIND_CODE = '0%1' THEN 1 ELSE 0 END) %2_%3")
                    .arg(i)
                    .arg(prefix, QLatin1String(kCountKinds[i]));
    cols << QStringLiteral("COUNT(*) %1_T").arg(prefix);
    return QStringLiteral("(SELECT ") + cols.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + from + u')';
}

// The employees a pay code concerns (C), as a condition on QA010MS E.
QString concernedCondition(const QString &payCode)
{
    // The conditions differ in the parameters they use, so DoSearch has to bind by pay code as
    // well.
    if (payCode == u"01")
        return procs::payroll::regularPayInServiceCondition(QStringLiteral("E"));
    if (payCode == u"03")
        return procs::payroll::retroPayCondition();
    // The bonus codes count whom their run pays.
    return procs::payroll::bonusPayCondition(payCode);
}

// The exceptions of a pay code (D).
QString exceptionSql(const QString &payCode)
{
    // Retroactive pay, '03', takes the same exception query as the bonus codes, although its
    // employees are chosen by its own condition.
    if (payCode == u"01")
        return procs::payroll::regularPayExceptionSql();
    return procs::payroll::bonusPayExceptionSql();
}

} // namespace

TfrmQDI140::TfrmQDI140(QWidget *parent)
    : TfrmRecordForm(parent)
{
    setObjectName(QStringLiteral("frmQDI140"));
    setWindowTitle(QStringLiteral("급상여 발생"));
    for (QWidget *b : { bbtAdd, bbtPrint, bbtPreview, bbtExcel })
        settings::dropButton(b);

    Builder s(panSearch);
    m_search = payroll::RunSearch::build(
        s, medSearchPAY_YM, &ppwSearchPAY_YM, edtSearchPAY_CODE, ppwSearchPAY_CODE, wlbSearchPAY_NAME);
    s.layout()->addStretch(1);

    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    // One row, shown in the counts and the input panel; closed when browsing ends.
    SetRecordList(cdsDef, nullptr);
    CloseRecordListsAtBrowseEnd();
    CloseEmptyList = false;

    // The counts: one read-only cell per row and kind.
    Builder disp(panDisp);
    grpCount = disp.add<QGroupBox>(QStringLiteral("grpCount"));
    grpCount->setTitle(QStringLiteral("인원"));
    auto *grid = new QGridLayout(grpCount);
    for (int k = 0; k < 6; ++k) {
        auto *title = new widgets::Label(grpCount);
        title->setText(QString::fromUtf8(kCountKindTitles[k]));
        title->setAlignment(Qt::AlignCenter);
        grid->addWidget(title, 0, k + 1);
    }
    for (int r = 0; r < 4; ++r) {
        auto *title = new widgets::Label(grpCount);
        title->setText(QString::fromUtf8(kCountRowTitles[r]));
        grid->addWidget(title, r + 1, 0);
        for (int k = 0; k < 6; ++k) {
            // The name must equal a column alias that DoSearch builds, such as EMP_TARG_B_CNT;
            // otherwise the cell has no field to show.
            const QString name
                = QStringLiteral("EMP_%1_%2_CNT").arg(QLatin1String(kCountRows[r]), QLatin1String(kCountKinds[k]));
            auto *cell = new widgets::DBEdit(grpCount);
            cell->setObjectName(QStringLiteral("ded") + name);
            cell->setDataField(cdsDef, name);
            cell->setReadOnly(true);
            cell->setAlignment(Qt::AlignRight);
            cell->setFixedWidth(70);
            grid->addWidget(cell, r + 1, k + 1);
        }
    }
    // Titles use column 0 and the kinds columns 1 to 6, so the empty column 7 takes the spare
    // width and keeps the cells together.
    grid->setColumnStretch(7, 1);
    disp.layout()->addStretch(1);

    Builder in(panInput);
    in.captionWidth(100);
    // The date edits are created without a dataset field, unlike the check boxes and memos; DoSave
    // copies their text into cdsDef itself.
    medPAY_DATE = in.dateEdit(QStringLiteral("medPAY_DATE"), QStringLiteral("급상여지급일"));
    dckPAY_ACCU_HOLI_YN = in.dbCheck(QStringLiteral("dckPAY_ACCU_HOLI_YN"), QStringLiteral("적치휴무지급"), cdsDef,
        QStringLiteral("PAY_ACCU_HOLI_YN"));
    dckPAY_MONT_HOLI_YN = in.dbCheck(QStringLiteral("dckPAY_MONT_HOLI_YN"), QStringLiteral("월차수당지급"), cdsDef,
        QStringLiteral("PAY_MONT_HOLI_YN"));
    dedPAY_OTH = in.dbEdit(
        QStringLiteral("dedPAY_OTH"), QStringLiteral("기        타"), cdsDef, QStringLiteral("PAY_OTH"), 200);
    medPAY_RETR_BGN_DATE = in.dateEdit(QStringLiteral("medPAY_RETR_BGN_DATE"), QStringLiteral("소급  시작일"));
    medPAY_RETR_END_DATE = in.dateEdit(QStringLiteral("medPAY_RETR_END_DATE"), QStringLiteral("소급  종료일"));
    medPAY_TAX_DATE = in.dateEdit(QStringLiteral("medPAY_TAX_DATE"), QStringLiteral("소득세신고일"));
    gpbContPay = in.add<QGroupBox>(QStringLiteral("gpbContPay"));
    gpbContPay->setTitle(QStringLiteral("계약직 지급여부"));
    {
        auto *box = new QHBoxLayout(gpbContPay);
        Builder cont(gpbContPay, box);
        dckCONT_PAY_YN = cont.dbCheck(
            QStringLiteral("dckCONT_PAY_YN"), QStringLiteral("지급여부"), cdsDef, QStringLiteral("CONT_PAY_YN"));
        dedCONT_PAY_RATE = cont.dbEdit(QStringLiteral("dedCONT_PAY_RATE"), QStringLiteral("지급비율"), cdsDef,
            QStringLiteral("CONT_PAY_RATE"), 60);
        box->addStretch(1);
    }
    dmmPAY_REM = in.dbMemo(QStringLiteral("dmmPAY_REM"), QStringLiteral("비고"), cdsDef, QStringLiteral("PAY_REM"), 50);
    dmmPAY_CONT = in.dbMemo(QStringLiteral("dmmPAY_CONT"), QStringLiteral("특이사항(급상여명세서)"), cdsDef,
        QStringLiteral("PAY_CONT"), 50);
    // Kept and passed, not shown.
    for (QWidget *hidden : { static_cast<QWidget *>(dckPAY_MONT_HOLI_YN), static_cast<QWidget *>(dedCONT_PAY_RATE) }) {
        hidden->hide();
        // The label's name is the control's name with 'lbl' in place of its first three letters:
        // dckPAY_MONT_HOLI_YN has lblPAY_MONT_HOLI_YN. A control without such a label is simply
        // hidden alone.
        if (QWidget *label = findChild<QWidget *>(QStringLiteral("lbl") + hidden->objectName().mid(3)))
            label->hide();
    }

    bbtCalcPay = addBarButton(QStringLiteral("bbtCalcPay"), QStringLiteral("정산"));
    connect(bbtCalcPay, &QPushButton::clicked, this, widgets::handler(this, &TfrmQDI140::bbtCalcPayClick));
    // The run look-up fills the month, the pay code and its name.
    OnClick(ppwSearchPAY_YM) = [this](QObject *sender) {
        LookupCodeNameDB(this, sender, edtSearchPAY_CODE, wlbSearchPAY_NAME, medSearchPAY_YM);
    };
}

void TfrmQDI140::FormCreate()
{
    TfrmRecordForm::FormCreate();
    // Nothing is added here: a run that has no header yet is registered by editing the searched
    // row and saving it.
    AllowAdd = AllowPrint = AllowPreview = AllowExcel = 0;
    InitFormControls(this, edtSearchPAY_CODE, ppwSearchPAY_CODE);
    if (!CheckHrScreen(this))
        return;
    if (!InitWorkVar(WorkVar, QString(), this, -1))
        return;
    // The month to run: last month, or the current one once last month's regular pay is closed;
    // with the regular pay's code.
    medSearchPAY_YM->setText(procs::payroll::monthToRun(dbsDB(), WorkVar.CurMonth, PayMonthOf(QString(), QString())));
    // Both look-ups leave out pay codes from '70' up; the comparison is on text, which works for
    // two-digit codes.
    SetCodePopup(ppwSearchPAY_YM, 11, QString(), SqlExpr(" and PAY_CODE < '70' "), 2);
    SetCodePopup(ppwSearchPAY_CODE, 0, QStringLiteral("Q047"), SqlExpr(" and DETAIL < '70' "), 2);
    // The code is set before the look-up, which fills the name that payName later puts into the
    // messages.
    edtSearchPAY_CODE->setText(procs::payroll::kRegularPay);
    LookupCodeName(this, edtSearchPAY_CODE);
    SetInputState(0);
}

QString TfrmQDI140::month() const
{
    // The mask's dash is dropped: '2024-05' becomes '202405', the form used in the database keys.
    return medSearchPAY_YM->text().remove(u'-').trimmed();
}

QString TfrmQDI140::shownMonth() const
{
    const QString m = month();
    // The reverse of month for messages: '202405' becomes '2024-05'.
    return m.left(4) + u'-' + m.mid(4);
}

QString TfrmQDI140::payCode() const
{
    return edtSearchPAY_CODE->text().trimmed();
}

QString TfrmQDI140::payName() const
{
    return wlbSearchPAY_NAME->text();
}

QString TfrmQDI140::field(const char *name) const
{
    return cdsDef->fieldByName(QLatin1String(name)).asString();
}

TfrmQDI140::TPay TfrmQDI140::current() const
{
    // These five values are the ones whose change makes existing results out of date. DoEdit
    // stores them and DoSave compares them, so a further value of that sort belongs here, in TPay
    // and in DoSave's comparison.
    return { field("PAY_DATE"), field("PAY_MONT_HOLI_YN"), field("PAY_ACCU_HOLI_YN"), field("PAY_RETR_BGN_DATE"),
        field("PAY_RETR_END_DATE") };
}

void TfrmQDI140::InputStateSet(int state)
{
    if (state == 0 || state == 2)
        SetPanelEditable(panInput, true, false);
    if (state == 3)
        SetPanelEditable(panInput, false, true);
    // Both are cleared first and granted again below. The calculation button reads AllowEdit, so
    // its line has to stay after this block.
    AllowEdit = AllowDelete = 0;
    // An unregistered run may be edited, since saving creates its header, but it offers no delete.
    // The closing flag used here is the one loaded last, not a fresh read.
    if (Mode != 0 && cdsDef->isActive() && FindPayClose(PayCloseArray, payCode()) != u"Y"
        && HasDeptRight(RightAffiliation, QString())) {
        AllowEdit = 1;
        AllowDelete = field("REG_YN") == u"Y" ? 1 : 0;
    }
    // The run pays on the shown pay date: it is offered while the date can be typed (editing) or
    // while a run that could be edited shows a pay date, never on a date the screen cannot take.
    bbtCalcPay->setEnabled(cdsDef->isActive()
        && (state == 3 || cdsDef->isEditing() || (AllowEdit && IsValidDate(field("PAY_DATE"), false))));
}

bool TfrmQDI140::CheckRunOpen(const QString &action)
{
    // The flags are read again when the run still looks open, which catches a closing made since
    // the search. A run already known as closed is refused without another read.
    if (FindPayClose(PayCloseArray, payCode()) != u"Y")
        LoadPayClose(PayCloseArray, month());
    if (FindPayClose(PayCloseArray, payCode()) == u"Y") {
        MsgBox(QStringLiteral("[%1] 의 [%2] 마감이 완료되었으므로, %3 할수 없습니다.")
                   .arg(shownMonth(), payName(), action),
            action + QStringLiteral("불가"), MsgError);
        return false;
    }
    return true;
}

void TfrmQDI140::DoSearch()
{
    if (!m_search.check(this))
        return;
    const QString code = payCode();
    // WorkVar is set for the searched month, since its ToDate becomes the default base date below.
    // The closing flags are loaded before the state changes because InputStateSet depends on them.
    InitWorkVar(WorkVar, month(), this);
    LoadPayClose(PayCloseArray, month());
    cdsDef->close();
    SetInputState(0);

    // The two leave flags can be changed for '01' and '05', and the retroactive dates for '03';
    // other codes show them read-only.
    const bool leaveFlags = code == u"01" || code == u"05";
    dckPAY_MONT_HOLI_YN->setReadOnly(!leaveFlags);
    dckPAY_ACCU_HOLI_YN->setReadOnly(!leaveFlags);
    for (widgets::MaskEdit *e : { medPAY_RETR_BGN_DATE, medPAY_RETR_END_DATE })
        e->setReadOnly(code != u"03");

    // The base date of the counts: the period's end, or the saved run's date (a bonus run's pay
    // date, a retroactive run's end); a bonus run also counts by its saved flags.
    QString baseDate = WorkVar.ToDate;
    QString monthlyLeave = QStringLiteral("N"), accumulatedLeave = QStringLiteral("N"),
            contractPay = QStringLiteral("N");
    // Regular pay keeps the period's end and the 'N' flags. For other codes the first column is
    // chosen by code, PAY_RETR_END_DATE for '03' and PAY_DATE otherwise, and a run without a saved
    // row keeps the defaults.
    if (code != u"01") {
        db::Query saved(dbsDB(),
            QStringLiteral("SELECT %1, PAY_MONT_HOLI_YN, PAY_ACCU_HOLI_YN, CONT_PAY_YN FROM QD100MS WHERE PAY_YM = "
                           ":pPAY_YM AND PAY_CODE = :pPAY_CODE")
                .arg(code == u"03" ? QStringLiteral("PAY_RETR_END_DATE") : QStringLiteral("PAY_DATE")));
        saved.bindAll({ { QStringLiteral("pPAY_YM"), month() }, { QStringLiteral("pPAY_CODE"), code } });
        saved.exec();
        if (saved.next()) {
            // A saved row with an empty date still supplies its flags, while the base date stays
            // at the period's end.
            if (!saved.str(0).trimmed().isEmpty())
                baseDate = saved.str(0).trimmed();
            monthlyLeave = saved.str(1);
            accumulatedLeave = saved.str(2);
            contractPay = saved.str(3);
        }
    }

    // The excepted employees are counted within this same set, so the subtraction below cannot go
    // under zero: 120 concerned and 5 excepted leave 115 targets.
    const QString concerned = QStringLiteral("QA010MS E WHERE ") + concernedCondition(code);
    QStringList counts;
    // C, D and X are the three count subqueries. X has the column prefix E, so its calculated
    // count for kind B is X.E_B.
    for (int k = 0; k < 6; ++k) {
        const QString kind = QLatin1String(kCountKinds[k]);
        counts << QStringLiteral(
            "COALESCE(C.C_%1, 0) EMP_ALL_%1_CNT, COALESCE(D.D_%1, 0) EMP_EXCP_%1_CNT, "
            "COALESCE(C.C_%1, 0) - COALESCE(D.D_%1, 0) EMP_TARG_%1_CNT, COALESCE(X.E_%1, 0) EMP_CALC_%1_CNT")
                      .arg(kind);
    }
    // The one-row table B keeps a row in the result even when QD100MS has none for this run; the
    // header columns are then NULL and REG_YN is 'N'. C, D and X are aggregates without grouping
    // and give one row each, so the cross joins do not multiply it.
    const QString sql = QStringLiteral(
        "SELECT CAST(:pPAY_YM AS VARCHAR(6)) PAY_YM, CAST(:pPAY_CODE AS VARCHAR(2)) PAY_CODE, A.PAY_DATE, "
        "A.PAY_MONT_HOLI_YN, A.PAY_ACCU_HOLI_YN, A.PAY_RETR_BGN_DATE, A.PAY_RETR_END_DATE, A.PAY_TAX_DATE, A.PAY_OTH, "
        "A.PAY_CONT, A.PAY_REM, A.PAY_CLOSE_YN, A.CONT_PAY_YN, A.CONT_PAY_RATE, "
        "CASE WHEN A.PAY_YM IS NULL THEN 'N' ELSE 'Y' END REG_YN, %1 "
        "FROM (SELECT 1 ONE_ROW) B LEFT JOIN QD100MS A ON A.PAY_YM = :pPAY_YM AND A.PAY_CODE = :pPAY_CODE "
        "CROSS JOIN %2 C CROSS JOIN %3 D CROSS JOIN %4 X")
                            .arg(counts.join(QStringLiteral(", ")), kindCounts(QStringLiteral("C"), concerned),
                                kindCounts(QStringLiteral("D"),
                                    concerned + QStringLiteral(" AND E.EMP_NO IN ") + exceptionSql(code)),
                                kindCounts(QStringLiteral("E"),
                                    QStringLiteral("QD110MS R JOIN QA010MS E ON E.EMP_NO = R.EMP_NO WHERE R.PAY_YM = "
                                                   ":pPAY_YM AND R.PAY_CODE = :pPAY_CODE AND R.PAY_RCAL_YN = 'N'")));
    db::Query q(dbsDB(), sql);
    procs::payroll::bindRegularPayScope(q, month(), GetPayDay().toInt());
    if (code != u"01" && code != u"03")
        procs::payroll::bindBonusPayScope(q, month(), code, baseDate, monthlyLeave, accumulatedLeave, contractPay);
    // Which of these names occur in the statement depends on the conditions chosen for the pay
    // code, so a name that is absent is skipped. The base date is also passed as its following
    // day.
    for (const auto &[name, value] : { std::pair { "pPAY_YM", month() }, std::pair { "pPAY_CODE", code },
             std::pair { "pBASE_DATE", baseDate }, std::pair { "pBASE_NEXT", addDays(baseDate, 1) } })
        if (q.hasParam(QLatin1String(name)))
            q.bind(QLatin1String(name), value);
    q.exec();
    cdsDef->open(q);
    q.close();
    // The contract payment group is open for pay codes '02' and '09' and disabled for the others.
    gpbContPay->setEnabled(code == u"02" || code == u"09");
    // This follows the open, because InputStateSet reads REG_YN and PAY_DATE from the row.
    SetInputState(1);
}

void TfrmQDI140::DoEdit()
{
    // A refused edit goes back to browsing, with Mode 1 and its input state, and the row is left
    // untouched.
    if (!CheckRunOpen(QStringLiteral("수정"))) {
        Mode = 1;
        SetInputState(1);
        return;
    }
    // Taken before editing starts, so it holds the stored values that DoSave compares with.
    m_pay = current();
    TfrmRecordForm::DoEdit();
    medPAY_DATE->setFocus(Qt::OtherFocusReason);
}

void TfrmQDI140::DoSave()
{
    // The dates go into the row first: the duplicate check and the comparison with m_pay read the
    // fields, not the edits.
    for (widgets::MaskEdit *e : { medPAY_DATE, medPAY_RETR_BGN_DATE, medPAY_RETR_END_DATE, medPAY_TAX_DATE })
        MaskEditToField(this, e, cdsDef);
    const QString code = payCode();
    if (!IsValidDate(medPAY_DATE->text(), false))
        return settings::refuseInput(medPAY_DATE, QStringLiteral("급상여지급일을 제대로 입력하세요."));
    if (code == u"03") {
        // ISO dates sort as text in date order, so plain string comparison is enough: '2024-02-01'
        // is greater than '2024-01-31'. A start of today passes, and so does an end equal to the
        // start.
        const QString begin = medPAY_RETR_BGN_DATE->text(), end = medPAY_RETR_END_DATE->text();
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        if (!IsValidDate(begin, false))
            return settings::refuseInput(medPAY_RETR_BGN_DATE, QStringLiteral("소급시작일을 제대로 입력하세요."));
        if (begin > today)
            return settings::refuseInput(
                medPAY_RETR_BGN_DATE, QStringLiteral("소급시작일을 현재날짜(%1) 이전으로 입력하세요.").arg(today));
        if (!IsValidDate(end, false))
            return settings::refuseInput(medPAY_RETR_END_DATE, QStringLiteral("소급종료일을 제대로 입력하세요."));
        if (end < begin)
            return settings::refuseInput(medPAY_RETR_END_DATE,
                QStringLiteral("소급종료일(%1)을 소급시작일(%2) 이후로 입력하세요.").arg(end, begin));
    }
    // Asked after the input checks and before the first write, since the run may have been closed
    // while it was being edited.
    if (!CheckRunOpen(QStringLiteral("저장")))
        return;
    const bool registered = field("REG_YN") == u"Y";
    // Runs a COUNT statement for this month and pay code, with further values where the statement
    // has them, and gives 0 if no row comes back.
    auto count = [&](const QString &sql, const QList<std::pair<QString, QVariant>> &extra = {}) {
        db::Query q(dbsDB(), sql);
        q.bind(QStringLiteral("pPAY_YM"), month()).bind(QStringLiteral("pPAY_CODE"), code);
        for (const auto &[name, value] : extra)
            q.bind(name, value);
        q.exec();
        return q.next() ? q.int64(0) : 0;
    };
    // REG_YN dates from the search, so a run that was unregistered then is looked up again:
    // another user may have saved it in the meantime, and the INSERT would then meet an existing
    // row.
    if (!registered
        && count(QStringLiteral("SELECT COUNT(*) FROM QD100MS WHERE PAY_YM = :pPAY_YM AND PAY_CODE = :pPAY_CODE"))
            > 0) {
        MsgBox(QStringLiteral("급상여년월 : %1\r급상여구분 : %2\r\r같은 자료가 이미 존재합니다.\r(다른 사용자가 해당 "
                              "자료를 이미 등록하였습니다)")
                   .arg(shownMonth(), payName()),
            QStringLiteral("중복"), MsgError);
        return;
    }
    const QString payDate = field("PAY_DATE");
    // One pay code may not use the same pay date in two months: with 2024-05-24 saved under
    // 202404, the same date for 202405 is refused. Other pay codes may share it.
    if (count(QStringLiteral("SELECT COUNT(*) FROM QD100MS WHERE PAY_YM <> :pPAY_YM AND PAY_CODE = :pPAY_CODE AND "
                             "PAY_DATE = :pPAY_DATE"),
            { { QStringLiteral("pPAY_DATE"), payDate } })
        > 0) {
        MsgBox(QStringLiteral(
                   "급상여년　월 : %1\r급상여구　분 : %2\r급상여지급일 : %3\r\r같은 급상여지급일이 이미 존재합니다.")
                   .arg(shownMonth(), payName(), payDate),
            QStringLiteral("중복"), MsgError);
        return;
    }
    bool removeResults = false, refresh = false;
    const TPay now = current();
    // The results are counted last, so the database is asked only when one of the five values has
    // changed. A save that changes just a remark leaves the results alone.
    if (registered
        && (now.PAY_DATE != m_pay.PAY_DATE || now.PAY_MONT_HOLI_YN != m_pay.PAY_MONT_HOLI_YN
            || now.PAY_ACCU_HOLI_YN != m_pay.PAY_ACCU_HOLI_YN || now.PAY_RETR_BGN_DATE != m_pay.PAY_RETR_BGN_DATE
            || now.PAY_RETR_END_DATE != m_pay.PAY_RETR_END_DATE)
        && count(QStringLiteral("SELECT COUNT(*) FROM QD110MS WHERE PAY_YM = :pPAY_YM AND PAY_CODE = :pPAY_CODE AND "
                                "PAY_RCAL_YN = 'N'"))
            > 0) {
        // Answering no leaves the method before the transaction begins, so nothing is written and
        // the row stays in editing.
        if (MsgBox(QStringLiteral(
                       "급상여 정보가 변경 되었으므로, 기 발생된 급상여 자료는 삭제 됩니다.\r변경 하시겠습니까?"),
                QStringLiteral("변경"), MsgQuestion)
            != MsgYes)
            return;
        removeResults = true;
        refresh = code == u"02" || code == u"03" || code == u"04";
    }

    // Removing the results and writing the header share one transaction, so results do not
    // disappear without the change that made them out of date. The header is kept, because the
    // UPDATE below needs it.
    dbsDB().beginIfNone();
    if (removeResults)
        DeleteRunResults(false);
    // This one list feeds the SET part, the column list, the placeholders and the binding, which
    // keeps them in step. A column added here must also be selected in DoSearch, since its value
    // is read from cdsDef.
    const QStringList columns = { QStringLiteral("PAY_DATE"), QStringLiteral("PAY_MONT_HOLI_YN"),
        QStringLiteral("PAY_ACCU_HOLI_YN"), QStringLiteral("PAY_RETR_BGN_DATE"), QStringLiteral("PAY_RETR_END_DATE"),
        QStringLiteral("PAY_TAX_DATE"), QStringLiteral("PAY_OTH"), QStringLiteral("PAY_CONT"),
        QStringLiteral("PAY_REM"), QStringLiteral("CONT_PAY_YN"), QStringLiteral("CONT_PAY_RATE") };
    QStringList sets, holders;
    for (const QString &c : columns) {
        // PAY_DATE gives 'PAY_DATE = :pPAY_DATE', while CONT_PAY_RATE is bound as text and
        // converted: 'CONT_PAY_RATE = TO_NUM(:pCONT_PAY_RATE)'.
        const QString value
            = c == u"CONT_PAY_RATE" ? QStringLiteral("TO_NUM(:p%1)").arg(c) : QStringLiteral(":p%1").arg(c);
        sets << c + QStringLiteral(" = ") + value;
        holders << value;
    }
    // A new run starts with PAY_CLOSE_YN 'N'; an update does not touch the closing flag.
    const QString sql = registered
        ? QStringLiteral(
            "UPDATE QD100MS SET %1, U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP WHERE PAY_YM = "
            ":pPAY_YM AND PAY_CODE = :pPAY_CODE")
              .arg(sets.join(QStringLiteral(", ")))
        : QStringLiteral("INSERT INTO QD100MS (PAY_YM, PAY_CODE, %1, PAY_CLOSE_YN, U_EMP_NO, U_DATE, U_IP) VALUES "
                         "(:pPAY_YM, :pPAY_CODE, %2, 'N', :pU_EMP_NO, :pU_DATE, :pU_IP)")
              .arg(columns.join(QStringLiteral(", ")), holders.join(QStringLiteral(", ")));
    db::Query q(dbsDB(), sql);
    q.bind(QStringLiteral("pPAY_YM"), month()).bind(QStringLiteral("pPAY_CODE"), code);
    for (const QString &c : columns) {
        QString value = cdsDef->fieldByName(c).asString();
        // A run without a header has NULL flags, which read as empty text, so they are stored as
        // 'N' unless checked.
        if ((c == u"PAY_MONT_HOLI_YN" || c == u"PAY_ACCU_HOLI_YN" || c == u"CONT_PAY_YN") && value.isEmpty())
            value = QStringLiteral("N");
        q.bind(QStringLiteral("p") + c, value);
    }
    forms::bindAudit(q);
    q.exec();
    if (cdsDef->isEditing()) {
        // Marks the local row as registered after the write, so that the next save updates instead
        // of inserting and deletion can be offered.
        cdsDef->fieldByName(QStringLiteral("REG_YN")).setAsString(QStringLiteral("Y"));
        cdsDef->post();
    }
    dbsDB().commit();
    SaveOk = 1;
    Mode = 1;
    // With the results gone the calculated counts on screen are out of date, so the run is read
    // again after the commit.
    if (removeResults || refresh)
        DoSearch();
    SetInputState(1);
}

void TfrmQDI140::DeleteRunResults(bool withHeader)
{
    // Both callers open the transaction before this and commit after it. The employee number is
    // passed empty, as it is for the calculation of the whole run.
    procs::payroll::RemoveRunProducts(dbsDB(), month(), payCode(), QString(), SessionEmpNo, LocalIP);
    // Regular pay keeps its header even when the user deletes the run: its results go, and the run
    // stays registered.
    if (withHeader && payCode() != procs::payroll::kRegularPay) {
        db::Query q(dbsDB(), QStringLiteral("DELETE FROM QD100MS WHERE PAY_YM = :pPAY_YM AND PAY_CODE = :pPAY_CODE"));
        q.bind(QStringLiteral("pPAY_YM"), month()).bind(QStringLiteral("pPAY_CODE"), payCode()).exec();
    }
}

void TfrmQDI140::DoDelete()
{
    if (field("REG_YN") != u"Y") {
        MsgBox(QStringLiteral("미 등록된 자료입니다."), QStringLiteral("삭제불가"), MsgError);
        return;
    }
    if (!CheckRunOpen(QStringLiteral("삭제")))
        return;
    // This counts all the result rows of the run, whatever their PAY_RCAL_YN, unlike the check in
    // DoSave. It changes the wording of the question, not what is deleted.
    const bool hasResults
        = db::Query::scalar(dbsDB(),
              QStringLiteral("SELECT COUNT(*) FROM QD110MS WHERE PAY_YM = :pPAY_YM AND PAY_CODE = :pPAY_CODE"),
              { { QStringLiteral("pPAY_YM"), month() }, { QStringLiteral("pPAY_CODE"), payCode() } })
        != u"0";
    const QString head = QStringLiteral("급상여년월 : %1\r급상여구분 : %2\r\r").arg(shownMonth(), payName());
    if (MsgBox(head
                + (hasResults ? QStringLiteral("급상여지급 내역이 존재합니다. 정말 삭제 하시겠습니까?")
                              : QStringLiteral("삭제 하시겠습니까?")),
            QStringLiteral("삭제"), MsgQuestion)
        != MsgYes)
        return;
    dbsDB().beginIfNone();
    DeleteRunResults(true);
    dbsDB().commit();
    SaveOk = 1;
    // Searching again shows what is left: an unregistered row for most codes, and the kept header
    // with new counts for regular pay.
    DoSearch();
    SetInputState(1);
    MsgBox(QStringLiteral("[%1] 의 [%2] 자료가 삭제 되었습니다.").arg(shownMonth(), payName()),
        QStringLiteral("삭제완료"), MsgInformation);
}

void TfrmQDI140::bbtCalcPayClick()
{
    if (!CheckRunOpen(QStringLiteral("정산")))
        return;
    // The run needs the dates it pays with; the screen names a missing one before asking.
    if (!IsValidDate(medPAY_DATE->text(), false))
        return settings::refuseInput(medPAY_DATE, QStringLiteral("급상여지급일을 제대로 입력하세요."));
    // For '03' both retroactive dates get the same strict check as the pay date; for other codes
    // the second argument is true.
    if (!IsValidDate(medPAY_RETR_BGN_DATE->text(), payCode() != u"03"))
        return settings::refuseInput(medPAY_RETR_BGN_DATE, QStringLiteral("소급시작일을 제대로 입력하세요."));
    if (!IsValidDate(medPAY_RETR_END_DATE->text(), payCode() != u"03"))
        return settings::refuseInput(medPAY_RETR_END_DATE, QStringLiteral("소급종료일을 제대로 입력하세요."));
    const QString what = QStringLiteral("[%1] 의 [%2] ").arg(shownMonth(), payName());
    if (MsgBox(what + QStringLiteral("정산 하시겠습니까?"), QStringLiteral("정산"), MsgQuestion) != MsgYes)
        return;
    ShowWaitWindow(what + QStringLiteral("정산 처리중 입니다."));
    // Cleared before the run and set after the commit, so a failing procedure leaves it at 0.
    SaveOk = 0;
    QList<QString> belowMinimum;
    try {
        dbsDB().beginIfNone();
        db::StoredProc stpDef(dbsDB(), QStringLiteral("PR_QDI140_01"));
        auto flag
            = [](widgets::DBCheckBox *box) { return box->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"); };
        // The procedure gets the dates and flags shown on screen, which during editing may differ
        // from the saved header. PAY_RCAL_YN 'N' is also the value by which DoSearch counts
        // calculated employees.
        for (const auto &[name, value] : { std::pair { "pPAY_YM", month() }, std::pair { "pPAY_CODE", payCode() },
                 std::pair { "pEMP_NO", QString() }, std::pair { "pPAY_DATE", medPAY_DATE->text() },
                 std::pair { "pPAY_RCAL_YN", QStringLiteral("N") },
                 std::pair { "pPAY_MONT_HOLI_YN", flag(dckPAY_MONT_HOLI_YN) },
                 std::pair { "pPAY_ACCU_HOLI_YN", flag(dckPAY_ACCU_HOLI_YN) },
                 std::pair { "pPAY_RETR_BGN_DATE", medPAY_RETR_BGN_DATE->text() },
                 std::pair { "pPAY_RETR_END_DATE", medPAY_RETR_END_DATE->text() },
                 std::pair { "pCONT_PAY_YN", flag(dckCONT_PAY_YN) }, std::pair { "pU_EMP_NO", SessionEmpNo },
                 std::pair { "pU_IP", LocalIP } })
            stpDef.setParam(QLatin1String(name), value);
        stpDef.execProc();
        dbsDB().commit();
        SaveOk = 1;
        // Read after the commit, so it works on the results just stored, and for regular pay only.
        if (payCode() == procs::payroll::kRegularPay)
            belowMinimum = procs::payroll::belowMinimumWage(dbsDB(), month());
        DoSearch();
        SetInputState(1);
    } catch (...) {
        // The wait window is closed on failure too, and the exception then goes on to the caller.
        HideWaitWindow();
        throw;
    }
    HideWaitWindow();
    QString text = what + QStringLiteral("정산이 완료 되었습니다.");
    // The completion message for regular pay ends with the number found below the minimum wage and
    // one line for each; with none found it shows 0 and no lines.
    if (payCode() == procs::payroll::kRegularPay)
        text += QStringLiteral("\r\r최저임금 미달 : %1명").arg(belowMinimum.size())
            + (belowMinimum.isEmpty() ? QString() : u'\r' + QStringList(belowMinimum).join(u'\r'));
    MsgBox(text, QStringLiteral("정산완료"), MsgInformation);
}

// Code edits get their names on leaving, all but the month.
void TfrmQDI140::ControlExit(QWidget *control)
{
    // The record form's own handling runs for the month edit too; just the name look-up below is
    // skipped for it.
    TfrmRecordForm::ControlExit(control);
    if (control == medSearchPAY_YM)
        return;
    binding::controlExit(this, control);
}
