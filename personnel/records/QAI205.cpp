/*
 * Shows the appraisal periods, the departments and their employees in three linked lists and edits
 * the scores of one employee at a time. A move in cdsQA200MS works out the period's state and the
 * user's standing as evaluator and then loads the departments; a move in cdsQA200Dept loads the
 * employees. PeriodState, Evaluator and EvaluatorWorkCode are set in that first step and decide
 * both whom the later queries return and whether scores may be changed. A save inserts or updates
 * the row in QA200DT according to DATA_CHK, and a delete removes the score row but keeps the
 * employee in the list.
 */
#include "personnel/records/QAI205.h"

#include "database/procs/personnel/rules/TopicRules.h"
#include "framework/binding/Binding.h"
#include "framework/forms/FormFocus.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/MsgBox.h"
#include "platform/db/Query.h"
#include "platform/widgets/Dialogs.h"

#include <QApplication>
#include <QGroupBox>
#include <QVBoxLayout>

using namespace insa;
using forms::Builder;

namespace {

// Each name serves twice in DoSave: as a field of cdsQA200DT and, with a leading "p", as an SQL
// parameter, so CEO_EVAL_POIN is bound to :pCEO_EVAL_POIN. A further score would also need its
// place in the employee query and in both save statements.
const char *const kScoreFields[] = { "CEO_EVAL_POIN", "BON_EVAL_POIN", "TEAM_EVAL_POIN", "MEM_EVAL_POIN", "EVAL_POIN" };

// The part of a department path after its first "―" (the path without the company).
QString withoutCompany(const QString &path)
{
    // "Company―Sales―Team 1" becomes "Sales―Team 1", as only the first separator counts. A path
    // without one is returned whole.
    const int dash = path.indexOf(QStringLiteral("―"));
    return dash < 0 ? path : path.mid(dash + 1);
}

// A score field's value as written: a number, or NULL when empty.
QVariant scoreValue(const data::Field &field)
{
    // " 85.5 " gives 85.5 and blanks give NULL, so a score that was not entered stays distinct
    // from a score of 0. Text that is no number would turn into 0 here, which is why DoSave checks
    // the range first.
    const QString text = field.asString().trimmed();
    return text.isEmpty() ? QVariant() : QVariant(text.toDouble());
}

} // namespace

TfrmQAI205::TfrmQAI205(QWidget *parent)
    : TfrmRecordForm(parent)
{
    setObjectName(QStringLiteral("frmQAI205"));
    setWindowTitle(QStringLiteral("고과점수 관리"));
    cdsQA200MS = Builder::dataSet(this, QStringLiteral("cdsQA200MS"));
    cdsQA200Dept = Builder::dataSet(this, QStringLiteral("cdsQA200Dept"));
    cdsQA200DT = Builder::dataSet(this, QStringLiteral("cdsQA200DT"));
    Builder disp(panDisp);
    Builder lists = disp.row();
    rdgQA200MS = lists.grid(
        QStringLiteral("rdgQA200MS"), cdsQA200MS, { { "EVAL_DATE", "고가일자", 80 }, { "EVAL_TRG", "고가대상", 200 } });
    rdgQA200Dept = lists.grid(
        QStringLiteral("rdgQA200Dept"), cdsQA200Dept, { { "R_NAME", "부서명", 200 }, { "EMP_CNT", "인원", 50 } });
    rdgQA200MS->setFixedHeight(180);
    rdgQA200Dept->setFixedHeight(180);
    QVector<widgets::GridColumn> columns { { "EMP_NO", "사번", 70 }, { "EMP_K_NAME", "이름", 70 },
        { "ANN_CLS_NAME", "직급", 60 }, { "SEX_TYPE", "성별", 40 }, { "EMP_ENT_DATE", "입사일", 80 },
        { "EMP_RET_DATE", "퇴사일자", 80 }, { "SOC_ID", "주민등록 번호", 110 }, { "CEO_EVAL_POIN", "대표평가", 70 },
        { "BON_EVAL_POIN", "본부장평가", 70 }, { "TEAM_EVAL_POIN", "팀장평가", 70 },
        { "MEM_EVAL_POIN", "동료평가", 70 }, { "EVAL_POIN", "총점", 70 }, { "EVAL_GRADE", "고과등급", 60 },
        { "EVAL_REM", "비  고", 150 } };
    // The scores stand right-aligned.
    for (widgets::GridColumn &column : columns)
        if (column.field.endsWith(QLatin1String("EVAL_POIN")))
            column.alignment = Qt::AlignRight | Qt::AlignVCenter;
    rdgQA200DT = disp.grid(QStringLiteral("rdgQA200DT"), cdsQA200DT, columns);
    // The employees of the chosen department are the rows whose scores are edited.
    SetRecordList(cdsQA200DT, rdgQA200DT);

    Builder in(panInput);
    // These fields tell whose scores are shown. They are locked once here, and setScoresEditable
    // leaves them out, so they stay locked during an edit.
    const auto shown = [&](const char *name, const char *caption, data::DataSet *ds, const char *field) {
        widgets::DBEdit *e = in.dbEdit(QLatin1String(name), QString::fromUtf8(caption), ds, QLatin1String(field));
        e->setReadOnly(true);
        e->setEnabled(false);
        return e;
    };
    dedR_Name = shown("dedR_Name", "부서명", cdsQA200Dept, "R_NAME");
    dedEMP_NO = shown("dedEMP_NO", "사번", cdsQA200DT, "EMP_NO");
    dedEMP_K_NAME = shown("dedEMP_K_NAME", "이름", cdsQA200DT, "EMP_K_NAME");
    dedANN_POS_NAME = shown("dedANN_POS_NAME", "직위", cdsQA200DT, "ANN_POS_NAME");
    dedSEX_TYPE = shown("dedSEX_TYPE", "성별", cdsQA200DT, "SEX_TYPE");
    dedSOC_ID = shown("dedSOC_ID", "주민등록번호", cdsQA200DT, "SOC_ID");
    auto *group = in.add<QGroupBox>(QStringLiteral("grbEval"));
    group->setTitle(QStringLiteral("평 가"));
    Builder eval(group, new QVBoxLayout(group));
    // The score inputs are bound to the current row of cdsQA200DT; setScoresEditable opens and
    // locks them.
    const auto score = [&](const char *name, const char *caption, const char *field) {
        return eval.dbEdit(QLatin1String(name), QString::fromUtf8(caption), cdsQA200DT, QLatin1String(field));
    };
    dbeCEO_EVAL_POIN = score("dbeCEO_EVAL_POIN", "대표이사", "CEO_EVAL_POIN");
    dbeBON_EVAL_POIN = score("dbeBON_EVAL_POIN", "본부장", "BON_EVAL_POIN");
    dbeTEAM_EVAL_POIN = score("dbeTEAM_EVAL_POIN", "팀장", "TEAM_EVAL_POIN");
    dbe_MEM_EVAL_POIN = score("dbe_MEM_EVAL_POIN", "동료", "MEM_EVAL_POIN");
    dbeEval_Poin = score("dbeEval_Poin", "총점", "EVAL_POIN");
    dbeEVAL_GRADE = score("dbeEVAL_GRADE", "등급", "EVAL_GRADE");
    dbeEVAL_REM = score("dbeEVAL_REM", "비  고", "EVAL_REM");

    connect(cdsQA200MS, &data::DataSet::afterScroll, this, widgets::handler(this, [this] { rdgQA200MSRowChange(); }));
    // The flag holds the handler back while rdgQA200MSRowChange walks through the departments to
    // shorten their names. Without it, those moves would set off employee queries for rows that
    // are merely passed over.
    connect(cdsQA200Dept, &data::DataSet::afterScroll, this, widgets::handler(this, [this] {
        if (!m_loadingDepts && cdsQA200MS->isActive() && cdsQA200Dept->isActive())
            rdgRGrdiRowChange();
    }));
}

void TfrmQAI205::SetButtonState()
{
    TfrmRecordForm::SetButtonState();
    // Back in browse mode, a locked input panel hands the focus to the list, so that the keys
    // keep working.
    QWidget *focused = QApplication::focusWidget();
    // After a save with the cursor in a score input, for example, the focus goes to the employee
    // list. A focus outside the panel is not moved.
    if (Mode <= 1 && (!focused || panInput->isAncestorOf(focused)))
        rdgQA200DT->setFocus(Qt::OtherFocusReason);
}

void TfrmQAI205::FormCreate()
{
    TfrmRecordForm::FormCreate();
    InitFormControls(this);
    for (auto *button : { bbtAdd, bbtPrint, bbtPreview, bbtExcel })
        button->hide();
    // Adding is switched off because the rows are employees found by the query; a first score is
    // entered by editing the employee's row.
    AllowAdd = AllowPrint = AllowPreview = AllowExcel = 0;
    PeriodState.clear();
    Evaluator = false;
    EvaluatorWorkCode.clear();
    // No period is chosen yet, so the scores start locked and the standing starts empty.
    setScoresEditable(false);
    SetButtonState();
}

void TfrmQAI205::ControlKeyDown(QWidget *control, int &key, Qt::KeyboardModifiers shift)
{
    // Up and Down move through the lists' rows.
    if ((key == Qt::Key_Up || key == Qt::Key_Down)
        && (control == rdgQA200MS || control == rdgQA200Dept || control == rdgQA200DT))
        return;
    TfrmRecordForm::ControlKeyDown(control, key, shift);
}

QString TfrmQAI205::evalDate() const
{
    // Without a selected period the result is an empty string, which rdgQA200MSRowChange takes as
    // the sign to load nothing.
    return cdsQA200MS->isActive() && !cdsQA200MS->isEmpty()
        ? cdsQA200MS->fieldByName(QStringLiteral("EVAL_DATE")).asString()
        : QString();
}

void TfrmQAI205::setScoresEditable(bool editable)
{
    // The second argument is the lock, hence the negation.
    for (QWidget *w : std::initializer_list<QWidget *> { dbeCEO_EVAL_POIN, dbeBON_EVAL_POIN, dbeTEAM_EVAL_POIN,
             dbe_MEM_EVAL_POIN, dbeEval_Poin, dbeEVAL_GRADE, dbeEVAL_REM })
        SetControlEditable(w, !editable, true);
}

// Scores are entered by an evaluator while the period is open, or with the affiliation right.
bool TfrmQAI205::mayChangeScores() const
{
    return topics::mayChangeScores(Evaluator, PeriodState, HasDeptRight(2, QString()));
}

void TfrmQAI205::InputStateSet(int state)
{
    setScoresEditable(state == 3);
    // The rights are worked out anew at each change of state, since they depend on the selected
    // period. Evaluator and PeriodState must therefore be up to date before the state is set.
    AllowEdit = AllowDelete = mayChangeScores() ? 1 : 0;
}

// ---- Lists

void TfrmQAI205::DoSearch()
{
    // The dependent lists are closed before the periods, so that no departments or employees of an
    // earlier search stay on show.
    cdsQA200DT->close();
    cdsQA200Dept->close();
    cdsQA200MS->close();
    qryQuery->close();
    qryQuery->prepare(QStringLiteral("select EVAL_DATE, EVAL_TRG, EVAL_FROM_DATE, EVAL_TO_DATE\n"
                                     "  from QA200MS\n"
                                     " order by EVAL_DATE desc"));
    qryQuery->exec();
    cdsQA200MS->open(*qryQuery);
    qryQuery->close();
    // Called directly so that an empty result also resets the standing and the buttons.
    rdgQA200MSRowChange();
}

// The text ends inside a WHERE clause, so callers may append only further "and" conditions or what
// follows a WHERE. "Latest" means the highest ANN_SEQ_NO, not the latest date, and an employee
// without a matching order drops out. For an appraisal on 2024-06-15, the employee must have
// joined by 2024-03-15 and not have left before 2024-06-15; an empty leaving date counts as
// 9999-12-31.
QString TfrmQAI205::latestOrderJoin() const
{
    // The employee's latest confirmed order on or before the appraisal date, concurrent and
    // acting posts aside.
    return QStringLiteral("  join QA140HS H on H.EMP_NO = E.EMP_NO\n"
                          "   and H.ANN_SEQ_NO = (select max(H2.ANN_SEQ_NO) from QA140HS H2\n"
                          "                        where H2.EMP_NO = E.EMP_NO\n"
                          "                          and H2.ANN_DATE <= :pEVAL_DATE\n"
                          "                          and H2.ANN_CODE not in ('16', '17', '18', '19')\n"
                          "                          and H2.ANN_KIND_CODE <> '01')\n"
                          " where E.EMP_ENT_DATE <= add_months(:pEVAL_DATE, -3)\n"
                          "   and COALESCE(NULLIF(E.EMP_RET_DATE, ''), '9999-12-31') >= :pEVAL_DATE\n");
}

// Gives the condition that narrows the employees to those the user may see. With fromOrders the
// position and work code come from the order (H), otherwise from the employee's own row (E). Both
// callers use the aliases E and H, which this text relies on.
QString TfrmQAI205::scopeCondition(bool fromOrders) const
{
    const bool hr = HasDeptRight(6, QString());
    switch (topics::appraisalScope(Evaluator, PeriodState, hr)) {
    case topics::AppraisalScope::WorkCode:
        return fromOrders ? QStringLiteral("   and H.ANN_POS_CODE > '15' and H.ANN_WORK_CODE = :pWORK_CODE\n")
                          : QStringLiteral("   and E.EMP_POS_CODE > '15' and E.EMP_WORK_CODE = :pWORK_CODE\n");
    case topics::AppraisalScope::Self:
        return QStringLiteral("   and E.EMP_NO = :pSESSION_EMP_NO\n");
    case topics::AppraisalScope::All:
        break;
    }
    // Full scope adds no condition, so the query keeps its other limits alone.
    return QString();
}

void TfrmQAI205::bindScope(db::Query &query) const
{
    query.bind(QStringLiteral("pEVAL_DATE"), evalDate());
    // scopeCondition puts at most one of these two parameters into the SQL, so each is bound only
    // where the text has it.
    if (query.hasParam(QStringLiteral("pWORK_CODE")))
        query.bind(QStringLiteral("pWORK_CODE"), EvaluatorWorkCode);
    if (query.hasParam(QStringLiteral("pSESSION_EMP_NO")))
        query.bind(QStringLiteral("pSESSION_EMP_NO"), SessionEmpNo);
}

void TfrmQAI205::rdgQA200MSRowChange()
{
    // Employees and departments belong to the period just left, so both lists are emptied before
    // anything is read for the new one.
    cdsQA200DT->close();
    cdsQA200Dept->close();
    const QString date = evalDate();
    if (date.isEmpty()) {
        PeriodState.clear();
        Evaluator = false;
        RefreshListState();
        return;
    }
    // The server's date decides the period's state, so a wrong clock on the user's PC has no
    // effect.
    PeriodState = topics::periodState(cdsQA200MS->fieldByName(QStringLiteral("EVAL_FROM_DATE")).asString(),
        cdsQA200MS->fieldByName(QStringLiteral("EVAL_TO_DATE")).asString(), dbsDB().serverDate());
    db::Query standing(dbsDB(),
        QStringLiteral("select count(*) CNT, max(B.EMP_WORK_CODE) EMP_WORK_CODE\n"
                       "  from QA205DT A\n"
                       "  join QA010MS B on B.EMP_NO = A.EMP_NO\n"
                       " where A.EVAL_DATE = :pEVAL_DATE\n"
                       "   and A.EMP_NO = :pEMP_NO"));
    standing.bind(QStringLiteral("pEVAL_DATE"), date);
    standing.bind(QStringLiteral("pEMP_NO"), SessionEmpNo);
    standing.exec();
    // An aggregate without GROUP BY returns one row even when nothing matches, so the result of
    // next() needs no test; a user who is not listed for this period gets a count of 0.
    standing.next();
    Evaluator = topics::isEvaluator(standing.str(0));
    EvaluatorWorkCode = standing.str(1);

    // The inner join on the counts leaves out departments without a matching employee. Departments
    // are taken as they stood on the appraisal date, by BGN_DATE and END_DATE, and the rights
    // filter gets that same date.
    const QString sql = QStringLiteral("select A.SORT_ORD, A.DEPT_CODE, A.DEPT_NAME, A.R_CODE, A.R_NAME, C.EMP_CNT\n"
                                       "  from QA160MS_DATE A\n"
                                       "  join (select H.ANN_AFF_DEPT_CODE DEPT_CODE, count(*) EMP_CNT\n"
                                       "          from QA010MS E\n")
        + latestOrderJoin() + scopeCondition(true)
        + QStringLiteral("         group by H.ANN_AFF_DEPT_CODE) C on C.DEPT_CODE = A.DEPT_CODE\n"
                         " where A.BGN_DATE <= :pEVAL_DATE and A.END_DATE >= :pEVAL_DATE\n"
                         "   and A.DEPT_AFF_YN = 'Y'\n"
                         "   and A.DEPT_TYPE <> '0'\n"
                         "   and ")
        + DeptRightsFilter(1, 2, {}, true, QStringLiteral("A"), {}, {}, date, date)
        + QStringLiteral("\n order by A.SORT_ORD, A.DEPT_CODE");
    qryQuery->close();
    qryQuery->prepare(sql);
    bindScope(*qryQuery);
    qryQuery->exec();
    // Set before open(), because opening, setRecNo() and first() can all move the current row.
    m_loadingDepts = true;
    cdsQA200Dept->open(*qryQuery);
    qryQuery->close();
    // The department names without the company.
    for (int row = 1; row <= cdsQA200Dept->recordCount(); ++row) {
        // Record numbers start at 1. The shortened name is written to the list's row in memory; no
        // SQL is run for it.
        cdsQA200Dept->setRecNo(row);
        cdsQA200Dept->edit();
        data::Field &name = cdsQA200Dept->fieldByName(QStringLiteral("R_NAME"));
        name.setAsString(withoutCompany(name.asString()));
        cdsQA200Dept->post();
    }
    if (!cdsQA200Dept->isEmpty())
        cdsQA200Dept->first();
    m_loadingDepts = false;
    // With the flag down again, the employees of the first department are loaded once. Without
    // departments there is nothing to load, and just the list state is refreshed.
    if (!cdsQA200Dept->isEmpty())
        rdgRGrdiRowChange();
    else
        RefreshListState();
}

void TfrmQAI205::rdgRGrdiRowChange()
{
    cdsQA200DT->close();
    // The left join keeps employees who have no score for this date and marks them with DATA_CHK
    // 'N'; the others get 'Y'. DoSave and DoDelete rely on that mark. The column text from
    // EmpColumnsSQL has to end with a comma, as more columns follow it directly.
    const QString sql = QStringLiteral("select ")
        + EmpColumnsSQL(EmpColsBasic, QStringLiteral("E"), SqlExpr(":pEVAL_DATE"), true)
        + QStringLiteral("       H.ANN_AFF_DEPT_CODE DEPT_CODE, H.ANN_POS_CODE,\n"
                         "       CASE E.EMP_SEX_TYPE WHEN 'M' THEN '남' WHEN 'F' THEN '여' ELSE '' END SEX_TYPE,\n"
                         "       substr(FN_ZA010MS_04(E.EMP_SOC_ID), 1, 6) || '-' || "
                         "substr(FN_ZA010MS_04(E.EMP_SOC_ID), 7, 7) SOC_ID,\n"
                         "       S.EVAL_POIN, S.CEO_EVAL_POIN, S.BON_EVAL_POIN, S.TEAM_EVAL_POIN, S.MEM_EVAL_POIN,\n"
                         "       S.EVAL_GRADE, S.EVAL_REM,\n"
                         "       CASE WHEN S.EMP_NO IS NULL THEN 'N' ELSE 'Y' END DATA_CHK\n"
                         "  from QA010MS E\n"
                         "  left join QA200DT S on S.EMP_NO = E.EMP_NO and S.EVAL_DATE = :pEVAL_DATE\n")
        + latestOrderJoin() + QStringLiteral("   and H.ANN_AFF_DEPT_CODE = :pDEPT_CODE\n") + scopeCondition(false)
        + QStringLiteral(" order by E.EMP_DUTY_CODE, H.ANN_POS_CODE, E.EMP_NO, E.EMP_K_NAME");
    qryQuery->close();
    qryQuery->prepare(sql);
    bindScope(*qryQuery);
    qryQuery->bind(QStringLiteral("pDEPT_CODE"), cdsQA200Dept->fieldByName(QStringLiteral("DEPT_CODE")).asString());
    qryQuery->exec();
    cdsQA200DT->open(*qryQuery);
    qryQuery->close();
    // Two decimals are shown at all times: 85.5 appears as 85.50.
    cdsQA200DT->fieldByName(QStringLiteral("EVAL_POIN")).setDisplayFormat(QStringLiteral("#,##0.#0"));
    SetInputState(1);
}

// ---- Scores

void TfrmQAI205::DoEdit()
{
    // A refused edit sets Mode back to 1 and refreshes the buttons, so the screen does not stay in
    // an edit that never began.
    if (!cdsQA200DT->isActive() || cdsQA200DT->isEmpty() || !mayChangeScores()) {
        Mode = 1;
        SetButtonState();
        return;
    }
    TfrmRecordForm::DoEdit();
    dbeCEO_EVAL_POIN->setFocus(Qt::OtherFocusReason);
}

void TfrmQAI205::DoSave()
{
    // Moving the focus on makes the active input run its exit handling before the values are read.
    if (QWidget *focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        if (QWidget *next = forms::nextControl(this, focused, true))
            next->setFocus(Qt::TabFocusReason);
    // Lets the bound inputs write to their fields; the statement below is filled from the fields,
    // not from the inputs.
    Q_EMIT cdsQA200DT->updateRecord();
    const QString caption = QStringLiteral("입력오류");
    // The total is required and is typed by the user; it is not computed from the four single
    // scores.
    if (dbeEval_Poin->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("평가점수는 반드시 입력하세요"), caption, MsgError);
        dbeEval_Poin->setFocus(Qt::OtherFocusReason);
        return;
    }
    for (widgets::DBEdit *edit :
        { dbeCEO_EVAL_POIN, dbeBON_EVAL_POIN, dbeTEAM_EVAL_POIN, dbe_MEM_EVAL_POIN, dbeEval_Poin }) {
        // The first score out of range stops the save and gets the focus. All checks come before
        // the transaction is begun.
        if (!topics::scoreInRange(edit->text())) {
            MsgBox(QStringLiteral("점수는 0에서 100 사이로 입력하세요"), caption, MsgError);
            edit->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    dbsDB().beginIfNone();
    // The mark from the employee query chooses the statement: 'N' leads to an INSERT, anything
    // else to an UPDATE.
    const bool exists = cdsQA200DT->fieldByName(QStringLiteral("DATA_CHK")).asString() != QLatin1String("N");
    db::Query q(dbsDB(),
        exists ? QStringLiteral("UPDATE QA200DT\n"
                                "   SET CEO_EVAL_POIN = :pCEO_EVAL_POIN, BON_EVAL_POIN = :pBON_EVAL_POIN,\n"
                                "       TEAM_EVAL_POIN = :pTEAM_EVAL_POIN, MEM_EVAL_POIN = :pMEM_EVAL_POIN,\n"
                                "       EVAL_POIN = :pEVAL_POIN, EVAL_GRADE = :pEVAL_GRADE, EVAL_REM = :pEVAL_REM,\n"
                                "       U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP\n"
                                " WHERE EVAL_DATE = :pEVAL_DATE AND EMP_NO = :pEMP_NO")
               : QStringLiteral(
                   "INSERT INTO QA200DT (EVAL_DATE, EMP_NO, CEO_EVAL_POIN, BON_EVAL_POIN, TEAM_EVAL_POIN,\n"
                   "                     MEM_EVAL_POIN, EVAL_POIN, EVAL_GRADE, EVAL_REM, U_EMP_NO, U_DATE, U_IP)\n"
                   "VALUES (:pEVAL_DATE, :pEMP_NO, :pCEO_EVAL_POIN, :pBON_EVAL_POIN, :pTEAM_EVAL_POIN,\n"
                   "        :pMEM_EVAL_POIN, :pEVAL_POIN, :pEVAL_GRADE, :pEVAL_REM, :pU_EMP_NO, :pU_DATE, :pU_IP)"));
    // Appraisal date and employee number together identify a score row; the date comes from the
    // period list, the number from the employee list.
    q.bind(QStringLiteral("pEVAL_DATE"), evalDate());
    q.bind(QStringLiteral("pEMP_NO"), cdsQA200DT->fieldByName(QStringLiteral("EMP_NO")).asString());
    for (const char *field : kScoreFields)
        q.bind(QStringLiteral("p") + QLatin1String(field), scoreValue(cdsQA200DT->fieldByName(QLatin1String(field))));
    q.bind(QStringLiteral("pEVAL_GRADE"), cdsQA200DT->fieldByName(QStringLiteral("EVAL_GRADE")).asString());
    q.bind(QStringLiteral("pEVAL_REM"), cdsQA200DT->fieldByName(QStringLiteral("EVAL_REM")).asString());
    forms::bindAudit(q);
    q.exec();
    // From now on the row exists in the table, so a second save without a new search must update
    // it instead of inserting it again.
    cdsQA200DT->fieldByName(QStringLiteral("DATA_CHK")).setAsString(QStringLiteral("Y"));
    cdsQA200DT->post();
    dbsDB().commit();
    SetInputState(1);
    SaveOk = 1;
}

void TfrmQAI205::DoDelete()
{
    // Only a score row that exists can be removed, by a user who may change scores.
    if (!cdsQA200DT->isActive() || cdsQA200DT->isEmpty()
        || cdsQA200DT->fieldByName(QStringLiteral("DATA_CHK")).asString() != QLatin1String("Y") || !mayChangeScores())
        return;
    if (widgets::Dialogs::instance().messageBox(this, QMessageBox::Question, QStringLiteral("확인"),
            QStringLiteral("선택된 자료를 삭제하시겠습니까?"), QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return;
    dbsDB().beginIfNone();
    db::Query q(dbsDB(), QStringLiteral("DELETE FROM QA200DT WHERE EVAL_DATE = :pEVAL_DATE AND EMP_NO = :pEMP_NO"));
    // The key is read from the current rows of both lists, as in DoSave.
    q.bind(QStringLiteral("pEVAL_DATE"), evalDate());
    q.bind(QStringLiteral("pEMP_NO"), cdsQA200DT->fieldByName(QStringLiteral("EMP_NO")).asString());
    q.exec();
    // The employee stays listed without a total.
    cdsQA200DT->edit();
    // With the mark back at 'N', the next save inserts a new score row and another delete returns
    // at once.
    cdsQA200DT->fieldByName(QStringLiteral("DATA_CHK")).setAsString(QStringLiteral("N"));
    cdsQA200DT->fieldByName(QStringLiteral("EVAL_POIN")).clear();
    cdsQA200DT->post();
    dbsDB().commit();
    SetInputState(1);
    SaveOk = 1;
}
