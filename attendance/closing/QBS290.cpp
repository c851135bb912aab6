/*
 * Shows two linked lists: employees with their leave balance set against the planned annual-leave
 * days, and the weeks of the employee the first list stands on. DoSearch sets WorkVar and
 * m_rangeEnd before it opens the employee list, because opening fires the scroll handler that
 * loads the weeks from both values. The notice buttons read the current rows of these lists and
 * the month and deadline boxes, so what they print follows the selection. The personnel right
 * decides who may be searched and which actions are offered, and it is asked again inside the
 * restricted actions. Writing the entry limit runs apart from the lists in its own transaction.
 */
#include "attendance/closing/QBS290.h"

#include "attendance/closing/QBP290.h"
#include "database/procs/attendance/AttendanceRules.h"
#include "framework/binding/Binding.h"
#include "framework/binding/ControlEvents.h"
#include "framework/forms/FormBuilder.h"
#include "framework/forms/ReportLauncher.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/InfoValues.h"
#include "framework/lib/MsgBox.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "platform/data/DataSet.h"
#include "platform/db/Like.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Panel.h"

#include <QDate>
#include <QHBoxLayout>
#include <QRegularExpression>

using namespace insa;
using forms::Builder;

namespace {

// The work kind of annual leave.
const char *const kAnnualLeave = "32";

// The right is asked on every call and not kept in a member. The actions behind hidden buttons
// test it again themselves, so hiding a control is not their sole guard.
bool isHr()
{
    return HasDeptRight(RightAffiliation, {});
}

// 'MM-DD' of a real day (29 February included).
bool isMonthDay(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{2})-(\\d{2})$"));
    const QRegularExpressionMatch m = form.match(text);
    // The year 2000 is a leap year, so '02-29' passes while '02-30' and '13-01' fail. The pattern
    // wants two digits on both sides, so '3-12' is refused.
    return m.hasMatch() && QDate(2000, m.captured(1).toInt(), m.captured(2).toInt()).isValid();
}

} // namespace

TfrmQBS290::TfrmQBS290(QWidget *parent)
    : TfrmListForm(parent)
{
    setObjectName(QStringLiteral("frmQBS290"));
    setWindowTitle(QStringLiteral("개인별년차조회"));
    // Controls
    Builder s(panSearch);
    edtSearchEMP_NO = s.edit(QStringLiteral("edtSearchEMP_NO"), QStringLiteral("사원번호"), 80, 8);
    ppwSearchEMP_NO = s.add<TPopupBtn>(QStringLiteral("ppwSearchEMP_NO"));
    wlbSearchEMP_K_NAME = s.label(QStringLiteral("wlbSearchEMP_K_NAME"), QString());
    wlbSearchEMP_K_NAME->setMinimumWidth(70);
    // The 0 in the mask leaves the separator out of text(): '2025-03' on screen is '202503' there,
    // while editText() keeps the dash. DoSearch relies on both forms.
    medSearchPAY_YM
        = s.maskEdit(QStringLiteral("medSearchPAY_YM"), QStringLiteral("조회년월"), QStringLiteral("9999-99;0;_"), 70);
    // The limit's labels, edit and button sit in a panel of their own, so ListStateSet can take
    // them away together by hiding the panel.
    Panel2 = s.add<widgets::Panel>(QStringLiteral("Panel2"));
    auto *limitRow = new QHBoxLayout(Panel2);
    limitRow->setContentsMargins(0, 0, 0, 0);
    Builder limit(Panel2, limitRow);
    limit.label(QStringLiteral("Label1"), QStringLiteral("년차입력기한:"));
    edtYear_Date = limit.edit(QStringLiteral("edtYear_Date"), QString(), 50, 5);
    limit.label(QStringLiteral("Label2"), QStringLiteral("(예:03-12)"));
    Button2 = limit.button(QStringLiteral("Button2"), QStringLiteral("수정"));

    // The two lists side by side, the employees taking the room the weeks leave.
    auto *listRow = new QHBoxLayout;
    panDisp->contentLayout()->addLayout(listRow, 1);
    Builder lists(panDisp, listRow);
    cdsHPay = Builder::dataSet(this, QStringLiteral("cdsHPay"));
    // The column fields must match the aliases of the statement in DoSearch; a column renamed
    // there has to be renamed here too.
    rgrHPay = lists.grid(QStringLiteral("rgrHPay"), cdsHPay,
        { { QStringLiteral("WORK_MONT"), QStringLiteral("근태월"), 60 },
            { QStringLiteral("EMP_NO"), QStringLiteral("사원번호"), 70 },
            { QStringLiteral("EMP_K_NAME"), QStringLiteral("성명"), 70 },
            { QStringLiteral("EMP_ENT_DATE"), QStringLiteral("입사일자"), 80 },
            { QStringLiteral("ANN_CLS_NAME"), QStringLiteral("직급"), 70 },
            { QStringLiteral("ANN_AFF_DEPT_NAME"), QStringLiteral("인사부서"), 120 },
            { QStringLiteral("R_YEAR_HOLI"), QStringLiteral("잔여년차"), 60 },
            { QStringLiteral("YEAR_HOLI_CNT"), QStringLiteral("입력년차"), 60 },
            { QStringLiteral("RE_YEAR_HOLI_CNT"), QStringLiteral("차이"), 60 } });
    cdsHPayAllw = Builder::dataSet(this, QStringLiteral("cdsHPayAllw"));
    // YEAR_DATE comes empty from the weekly statement and is filled row by row in
    // cdsHPayAfterScroll.
    rgrHPayAllw = lists.grid(QStringLiteral("rgrHPayAllw"), cdsHPayAllw,
        { { QStringLiteral("TERM"), QStringLiteral("주단위 기간"), 170 },
            { QStringLiteral("YEAR_DATE"), QStringLiteral("지정년차일"), 260 } });
    rgrHPayAllw->setFixedWidth(420);
    listRow->setStretchFactor(rgrHPay, 1);
    for (widgets::Grid *g : { rgrHPay, rgrHPayAllw })
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The rows stay listed when browsing ends.
    AddList(cdsHPay, AtBrowseEnd::Keep);

    Builder buttons(panButtons);
    BitBtn1 = buttons.button(QStringLiteral("BitBtn1"), QStringLiteral("노무수령거부출력"));
    BitBtn2 = buttons.button(QStringLiteral("BitBtn2"), QStringLiteral("연차사용통보촉구서 출력"));
    bbt_print = buttons.button(QStringLiteral("bbt_print"), QStringLiteral("미사용연차지정통보서 출력"));
    medWork_YM = buttons.maskEdit(
        QStringLiteral("medWork_YM"), QStringLiteral("근태마감월"), QStringLiteral("9999-99;0;_"), 60);
    // The date separator of the deadline is "-": the notices take it as 'YYYY-MM-DD'.
    medSt_date = buttons.maskEdit(
        QStringLiteral("medSt_date"), QStringLiteral("제출기한"), QStringLiteral("!9999-99-99;1;_"), 80);

    HideRecordTools(this);
    // Hooks of the controls
    connect(rgrHPay, &widgets::Grid::titleClicked, this, widgets::handler(this, [this](int column) {
        // A title click sorts the list by that column. A column without a field name, or a list
        // not yet opened, leaves the order as it is.
        const QString name = rgrHPay->columns().value(column).field;
        if (cdsHPay->isActive() && !name.isEmpty())
            cdsHPay->setIndexFieldNames(name);
    }));
    // The notice methods return their viewer for callers in code; the lambdas drop that value,
    // which a click has no use for.
    connect(BitBtn1, &QAbstractButton::clicked, this, widgets::handler(this, [this] { BitBtn1Click(); }));
    connect(BitBtn2, &QAbstractButton::clicked, this, widgets::handler(this, [this] { BitBtn2Click(); }));
    connect(bbt_print, &QAbstractButton::clicked, this, widgets::handler(this, [this] { bbt_printClick(); }));
    connect(Button2, &QAbstractButton::clicked, this, widgets::handler(this, &TfrmQBS290::Button2Click));
}

void TfrmQBS290::FormCreate()
{
    // The hooks follow the base set-up and must be in place before the first search, because the
    // weekly list is loaded from nowhere but the scroll hook.
    TfrmListForm::FormCreate();
    AfterScroll(cdsHPay) = [this](QObject *sender) { cdsHPayAfterScroll(sender); };
    OnMouseUp(ppwSearchEMP_NO) = [this](QObject *sender) { ppwSearchEMP_NOMouseUp(sender); };
    InitFormControls(this, edtSearchEMP_NO, ppwSearchEMP_NO, nullptr, nullptr, cdsHPay);
    // Without the working-month record there is no current month to propose, so the form stays
    // without its defaults and locks.
    if (!InitWorkVar(WorkVar, QString(), this))
        return;
    medSearchPAY_YM->setText(WorkVar.CurMonth);
    // Other users get their own number, locked. Setting a text from code does not count as leaving
    // the box, so ControlExit is called by hand to aim the look-up and run the binding's exit for
    // the number.
    if (!isHr()) {
        edtSearchEMP_NO->setText(SessionEmpNo);
        ControlExit(edtSearchEMP_NO);
        edtSearchEMP_NO->setEnabled(false);
        ppwSearchEMP_NO->setEnabled(false);
        // The notices' closing month and deadline are information values (QJ050MS 21 and 22).
        medWork_YM->setText(lib::infoValue(dbsDB(), QStringLiteral("21"), QStringLiteral("202510")));
        medSt_date->setText(lib::infoValue(dbsDB(), QStringLiteral("22"), QStringLiteral("2025-10-27")));
        medWork_YM->setEnabled(false);
        medSt_date->setEnabled(false);
    }
    RefreshListState();
}

// Only HR exports, prints the refusal notice and sets the entry limit.
void TfrmQBS290::ListStateSet()
{
    // The controls are hidden here but not shown again by this method, so it suits a right that
    // stays the same while the form is open.
    const bool hr = isHr();
    AllowExcel = hr ? 1 : 0;
    if (!hr) {
        BitBtn1->hide();
        Panel2->hide();
    }
}

QString TfrmQBS290::current(const char *field) const
{
    // A closed or empty list gives an empty text, not an error. The scroll handler takes that as
    // "no employee", and the notices then carry empty brackets.
    return cdsHPay->isActive() && !cdsHPay->isEmpty() ? cdsHPay->fieldByName(QLatin1String(field)).asString()
                                                      : QString();
}

QString TfrmQBS290::LeaveYearEnd(const QString &month) const
{
    // For '202503' this asks for the pay period of '202512' and takes the last entry of its
    // comma-separated days. PayDay comes from WorkVar, so WorkVar has to be filled first.
    return PayPeriodDays(month.left(4) + QStringLiteral("12"), WorkVar.PayDay).split(u',').last();
}

void TfrmQBS290::ppwSearchEMP_NOMouseUp(QObject *sender)
{
    const QString today = GetToday();
    // Today is passed for both dates of the look-up, whatever month is being searched.
    SetEmpPopup(ppwSearchEMP_NO, {}, RightAffiliation | RightManager | RightSelf, 2, {}, false, {}, today, today, 2);
    SetPopupParams(this, sender);
}

// The search number sets its look-up; every control has the binding's exit.
void TfrmQBS290::ControlExit(QWidget *control)
{
    TfrmListForm::ControlExit(control);
    if (control == edtSearchEMP_NO)
        ppwSearchEMP_NOMouseUp(ppwSearchEMP_NO);
    binding::controlExit(this, control);
}

void TfrmQBS290::DoSearch()
{
    // Shared exit for refused conditions: it shows the message at the control and sets Mode back
    // to 0. It returns nothing, so "return stop(...)" ends the search before the lists are
    // touched.
    const auto stop = [this](const QString &text, QWidget *focus) {
        Refuse(focus, text, QStringLiteral("조건오류"));
        Mode = 0;
        SetButtonState();
    };
    const bool hr = isHr();
    const QString typed = edtSearchEMP_NO->text().trimmed();
    // A user without the personnel right sees only himself, whatever the box holds.
    const QString empNo = hr ? typed : SessionEmpNo;
    // An employee with an empty month is searched in the current pay month.
    if (!empNo.isEmpty() && medSearchPAY_YM->isBlank())
        medSearchPAY_YM->setText(WorkVar.CurMonth);
    // The month is tested as the first of the month: '2025-03' becomes '2025-03-01' and passes,
    // while '2025-13' or a half-filled box is no date and is refused.
    if (!QDate::fromString(medSearchPAY_YM->editText() + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd")).isValid())
        return stop(QStringLiteral("조회년월을 제대로 입력하세요."), medSearchPAY_YM);
    // This tests the typed text and not empNo, which already holds the user's own number when he
    // lacks the personnel right.
    if (!HasDeptRight(RightAffiliation | RightManager, {}) && typed.isEmpty())
        return stop(QStringLiteral("사원번호를 입력하세요."), edtSearchEMP_NO);
    const QString month = medSearchPAY_YM->text();
    // Reloads the period for the searched month. FromDate, ToDate, PrevMonth and PayDay below
    // belong to that month and no longer to the one set at the start.
    if (!InitWorkVar(WorkVar, month, this))
        return;
    // Kept in a member because cdsHPayAfterScroll needs the same end date, both when the list
    // opens and at later row changes.
    m_rangeEnd = LeaveYearEnd(month);
    // January reads its own balance row, every other month the previous month's; the carried-over
    // remainder counts except on a January row.
    const QString balanceMonth = month.mid(4, 2) == u"01" ? month : WorkVar.PrevMonth;
    const SqlExpr emp(QStringLiteral("A.EMP_NO"));
    // Builds one select column: the value of the field as of the period's last day, under the
    // field's own name, which the outer SELECT uses.
    const auto ann = [&](const char *field) {
        return AnnAsOfSQL(emp, WorkVar.ToDate, QLatin1String(field)) + u' ' + QLatin1String(field);
    };
    // The remainder is summed in the inner SELECT so that the outer one can subtract the planned
    // days by name: 12 left and 15 planned show as -3. March reads the February row with
    // TR_YEAR_HOLI; February reads the January row, where the CASE counts it as 0. Employees
    // without a balance row for that month are not listed, and those who left before the period's
    // first day are dropped.
    QString sql
        = QStringLiteral(
              "SELECT T.WORK_MONT, T.EMP_NO, T.EMP_K_NAME, T.EMP_ENT_DATE, T.ANN_AFF_DEPT_CODE, T.ANN_AFF_DEPT_NAME,\n"
              "       T.ANN_CLS_CODE, T.ANN_CLS_NAME, T.R_YEAR_HOLI, T.YEAR_HOLI_CNT,\n"
              "       T.R_YEAR_HOLI - T.YEAR_HOLI_CNT RE_YEAR_HOLI_CNT, D.SORT_ORD\n"
              "  FROM (SELECT CAST(:pWORK_MONT AS VARCHAR(6)) WORK_MONT, A.EMP_NO, A.EMP_K_NAME, A.EMP_ENT_DATE,\n")
        + ann("ANN_AFF_DEPT_CODE") + QStringLiteral(",\n") + ann("ANN_AFF_DEPT_NAME") + QStringLiteral(",\n")
        + ann("ANN_CLS_CODE") + QStringLiteral(",\n") + ann("ANN_CLS_NAME")
        + QStringLiteral(
            ",\n"
            "               COALESCE(B.R_YEAR_HOLI, 0) + COALESCE(B.R_MONT_HOLI, 0) + COALESCE(B.MONT_HOLI, 0)\n"
            "             + COALESCE(B.T_YEAR_HOLI, 0)\n"
            "             + CASE WHEN SUBSTR(B.WORK_MONT, 5, 2) = '01' THEN 0 ELSE COALESCE(B.TR_YEAR_HOLI, 0) END "
            "R_YEAR_HOLI,\n"
            "               (SELECT COUNT(*) FROM QB020MS P WHERE P.EMP_NO = A.EMP_NO AND P.WORK_KIND = :pKIND\n"
            "                   AND P.PLAN_DATE BETWEEN :pFROM AND :pEND) YEAR_HOLI_CNT\n"
            "          FROM QB100MS B JOIN QA010MS A ON A.EMP_NO = B.EMP_NO\n"
            "         WHERE B.WORK_MONT = :pBALANCE_MONT\n"
            "           AND (A.EMP_RET_DATE IS NULL OR A.EMP_RET_DATE = '' OR A.EMP_RET_DATE >= :pFROM)\n"
            "           AND A.EMP_EXEPT_YN <> 'Y'\n");
    // The condition and the bind further down hang on the same test, so :pEMP_NO is bound exactly
    // when the statement contains it.
    if (!empNo.isEmpty())
        sql += QStringLiteral("           AND A.EMP_NO LIKE :pEMP_NO ") + QLatin1String(db::kLikeEscape) + u'\n';
    // The join supplies the sort order of the departments and also drops rows whose department is
    // not in the department list of the period's last day.
    sql += QStringLiteral("       ) T JOIN ") + DeptAsOfSQL(WorkVar.ToDate, false, true)
        + QStringLiteral(" D ON D.DEPT_CODE = T.ANN_AFF_DEPT_CODE\n ORDER BY D.SORT_ORD, T.ANN_CLS_CODE, T.EMP_NO");
    qryQuery->prepare(sql);
    qryQuery->bind(QStringLiteral("pWORK_MONT"), month)
        .bind(QStringLiteral("pKIND"), QString::fromLatin1(kAnnualLeave))
        .bind(QStringLiteral("pFROM"), WorkVar.FromDate)
        .bind(QStringLiteral("pEND"), m_rangeEnd)
        .bind(QStringLiteral("pBALANCE_MONT"), balanceMonth);
    if (!empNo.isEmpty())
        qryQuery->bind(QStringLiteral("pEMP_NO"), db::likePrefix(empNo));
    qryQuery->exec();
    // Opening scrolls the list, which loads (or, when it is empty, closes) the weekly list.
    cdsHPay->open(*qryQuery);
    // The rows now live in cdsHPay, which frees the shared query for its next user.
    qryQuery->close();
    Mode = 1;
    RefreshListState();
}

void TfrmQBS290::cdsHPayAfterScroll(QObject *sender)
{
    // Scrolling of other data sets is ignored; the weeks depend on the employee list alone.
    if (sender != cdsHPay)
        return;
    const QString empNo = current("EMP_NO");
    // The week that holds the period's first day gives the number to start from. Without such a
    // week, or without an employee, the weekly list is closed so that no earlier employee's weeks
    // remain.
    const auto week = procs::attendance::weeklyPeriodOf(dbsDB(), WorkVar.FromDate);
    if (empNo.isEmpty() || !week) {
        cdsHPayAllw->close();
        return;
    }
    // The weeks from the one of the month's first day on that begin within the leave year.
    db::Query weeks(dbsDB(),
        QStringLiteral("SELECT W.PLAN_FROM_DATE, W.PLAN_TO_DATE, W.PLAN_FROM_DATE || ' ~ ' || W.PLAN_TO_DATE TERM,\n"
                       "       CAST(:pEMP_NO AS VARCHAR(8)) EMP_NO, CAST(NULL AS VARCHAR(100)) YEAR_DATE\n"
                       "  FROM QB023MS W\n"
                       " WHERE TO_NUM(W.WORK_CAHSU) >= TO_NUM(:pWORK_CAHSU) AND W.PLAN_FROM_DATE <= :pEND\n"
                       " ORDER BY W.PLAN_TO_DATE"));
    // The week numbers are compared through TO_NUM because as text '10' would come before '9'.
    // Weeks are chosen by their first day, so the last one may run past m_rangeEnd.
    weeks.bind(QStringLiteral("pEMP_NO"), empNo)
        .bind(QStringLiteral("pWORK_CAHSU"), week->number)
        .bind(QStringLiteral("pEND"), m_rangeEnd)
        .exec();
    // The statement returns YEAR_DATE as a typed null, which gives the data set a column of 100
    // characters for the loop below to write into.
    cdsHPayAllw->open(weeks);
    if (cdsHPayAllw->isEmpty()) {
        cdsHPayAllw->close();
        return;
    }
    // The same kind and date range as the YEAR_HOLI_CNT count in DoSearch, so the days shown add
    // up to that number as far as the weeks cover them. A first week that begins before FromDate
    // shows no leave from before that date.
    db::Query leave(dbsDB(),
        QStringLiteral("SELECT PLAN_DATE FROM QB020MS WHERE EMP_NO = :pEMP_NO AND WORK_KIND = :pKIND\n"
                       "   AND PLAN_DATE BETWEEN :pFROM AND :pEND ORDER BY PLAN_DATE"));
    leave.bind(QStringLiteral("pEMP_NO"), empNo)
        .bind(QStringLiteral("pKIND"), QString::fromLatin1(kAnnualLeave))
        .bind(QStringLiteral("pFROM"), WorkVar.FromDate)
        .bind(QStringLiteral("pEND"), m_rangeEnd)
        .exec();
    QStringList days;
    while (leave.next())
        days << leave.str(0);
    // Each week lists its leave days as " MM.DD, MM.DD, ...".
    cdsHPayAllw->disableControls();
    for (cdsHPayAllw->first(); !cdsHPayAllw->eof(); cdsHPayAllw->next()) {
        const QString from = cdsHPayAllw->fieldByName(QStringLiteral("PLAN_FROM_DATE")).asString();
        const QString to = cdsHPayAllw->fieldByName(QStringLiteral("PLAN_TO_DATE")).asString();
        // Dates are 'YYYY-MM-DD' texts, so comparing them as text gives date order. For the week
        // 2025-03-10 to 2025-03-16 the day '2025-03-12' lies inside and is shown as '03.12'.
        QStringList shown;
        for (const QString &day : std::as_const(days))
            if (day >= from && day <= to)
                shown << day.mid(5, 2) + u'.' + day.mid(8, 2);
        // A week without leave is not edited and keeps its null.
        if (shown.isEmpty())
            continue;
        cdsHPayAllw->edit();
        cdsHPayAllw->fieldByName(QStringLiteral("YEAR_DATE")).setAsString(u' ' + shown.join(QStringLiteral(", ")));
        cdsHPayAllw->post();
    }
    // The loop ends behind the last row. Going back to the first week gives BitBtn1Click a current
    // row to read, and the grid is switched on again after that.
    cdsHPayAllw->first();
    cdsHPayAllw->enableControls();
}

TfrmQBP290 *TfrmQBS290::openNotice(const QString &kind, const QString &parameters)
{
    // The viewer gets no parent, and show() does not wait for it, so several notices can stand
    // open at once. Kind and parameters must be set before it is shown.
    auto *viewer = new TfrmQBP290();
    viewer->ReportKind = kind;
    viewer->ReportParams = parameters;
    viewer->show();
    return viewer;
}

TfrmQBP290 *TfrmQBS290::BitBtn1Click()
{
    // The refusal notice is HR's: the button is not offered to other users.
    if (!isHr())
        return nullptr;
    // Without an open weekly list the two dates stay empty and the notice still opens, with empty
    // brackets.
    const bool week = cdsHPayAllw->isActive() && !cdsHPayAllw->isEmpty();
    const auto weekField
        = [&](const char *name) { return week ? cdsHPayAllw->fieldByName(QLatin1String(name)).asString() : QString(); };
    return openNotice(QString(),
        QStringLiteral("/rp [") + current("EMP_NO") + QStringLiteral("]") + QStringLiteral(" [")
            + weekField("PLAN_FROM_DATE") + QStringLiteral("]") + QStringLiteral("[") + weekField("PLAN_TO_DATE")
            + QStringLiteral("]"));
}

TfrmQBP290 *TfrmQBS290::BitBtn2Click()
{
    // With deadline 2025-10-27 and month 202510 the text is "/rp [employee]
    // [2025-10-27][202510][department]". The order and the single space after the employee belong
    // to the format; the deadline keeps its dashes through its mask, the month does not.
    return openNotice(QStringLiteral("1"),
        QStringLiteral("/rp [") + current("EMP_NO") + QStringLiteral("]") + QStringLiteral(" [") + medSt_date->text()
            + QStringLiteral("]") + QStringLiteral("[") + medWork_YM->text() + QStringLiteral("]") + QStringLiteral("[")
            + current("ANN_AFF_DEPT_CODE") + QStringLiteral("]"));
}

TfrmQBP290 *TfrmQBS290::bbt_printClick()
{
    // Takes the same four parameters in the same order as BitBtn2Click; the kind alone tells the
    // two notices apart.
    return openNotice(QStringLiteral("3"),
        QStringLiteral("/rp [") + current("EMP_NO") + QStringLiteral("]") + QStringLiteral(" [") + medSt_date->text()
            + QStringLiteral("]") + QStringLiteral("[") + medWork_YM->text() + QStringLiteral("]") + QStringLiteral("[")
            + current("ANN_AFF_DEPT_CODE") + QStringLiteral("]"));
}

void TfrmQBS290::Button2Click()
{
    // Tested again before the write although the panel is hidden from other users, because this
    // method is public and can be called from code.
    if (!isHr()) {
        MsgBox(QStringLiteral("인사부서에서만 변경이 가능합니다."), QStringLiteral("수정불가"), MsgError);
        return;
    }
    const QString limit = edtYear_Date->text().trimmed();
    if (!isMonthDay(limit)) {
        Refuse(edtYear_Date, QStringLiteral("년차 입력제한 일자를 제대로 입력하세요."), QStringLiteral("수정불가"));
        return;
    }
    // The limit is checked before the transaction begins, so a refused entry leaves nothing to
    // undo.
    dbsDB().beginIfNone();
    db::Query q(dbsDB(),
        QStringLiteral("UPDATE ZX010MS SET ITEM1 = :pITEM1, U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE,"
                       " U_IP = :pU_IP WHERE HEAD = 'Q045' AND DETAIL = :pKIND"));
    // The limit is ITEM1 of the code row for kind '32' under head 'Q045'. bindAudit supplies the
    // user, date and address parameters, so it has to come before exec.
    q.bind(QStringLiteral("pITEM1"), limit).bind(QStringLiteral("pKIND"), QString::fromLatin1(kAnnualLeave));
    forms::bindAudit(q);
    q.exec();
    dbsDB().commit();
    SaveOk = 1;
    MsgBox(QStringLiteral("년차 입력제한 일자가 변경되었습니다. "), QStringLiteral("변경완료"), MsgInformation);
}

void TfrmQBS290::DoExcel()
{
    if (!isHr())
        return;
    // The month goes into the title without its dash, as in "202503 년차현황".
    ExportDataSetToExcel(rgrHPay, medSearchPAY_YM->text() + QStringLiteral(" 년차현황"));
}
