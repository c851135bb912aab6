/*
 * Shows a read-only list of employees' payroll base data, filtered by codes, departments, grades
 * and three-state check boxes. The constructor builds the controls, and FormCreate then equips
 * them with lookups and starting values. DoSearch reads the controls, grows the SQL text and its
 * parameter list side by side, and loads the result into cdsDef, which feeds the grid. A double
 * click passes the current row's employee number on to the program QDI090.
 */
#include "payroll/base/QDS100.h"

#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/FlagMark.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Programs.h"
#include "framework/lib/ScreenGate.h"
#include "framework/lib/Validation.h"
#include "framework/lookup/DeptBtn.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "framework/settings/SettingsKit.h"
#include "payroll/RunSearch.h"
#include "platform/data/DataSet.h"
#include "platform/db/Like.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"

#include <QCheckBox>
#include <QDate>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace insa;
using forms::Builder;
using settings::column;

namespace {

// The flag columns of the grid (alias, stem of the _YN column), shown as marks in <stem>_OX.
const char *const kFlagColumns[][2] = { { "A", "PAY_SPEC_PRT" }, { "A", "PAY_RET_CALC" }, { "A", "PAY_CEXP_DEDU" },
    { "B", "EMP_LUNI" }, { "A", "PAY_HMND_MATE" }, { "A", "PAY_HMND_WOMN" }, { "A", "PAY_EINS" } };

} // namespace

TfrmQDS100::TfrmQDS100(QWidget *parent)
    : TfrmListForm(parent)
{
    setObjectName(QStringLiteral("frmQDS100"));
    setWindowTitle(QStringLiteral("급여기본 조회"));

    auto *lines = new QVBoxLayout;
    lines->setSpacing(2);
    panSearch->contentLayout()->addLayout(lines);
    // Starts a new row of search controls: each call adds a horizontal layout under the previous
    // one and returns a builder that fills it. The calls for s1 to s4 therefore fix the order of
    // the rows from top to bottom.
    auto line = [&] {
        auto *l = new QHBoxLayout;
        l->setSpacing(4);
        lines->addLayout(l);
        return Builder(panSearch, l);
    };
    Builder s1 = line();
    edtSearchEMP_NO = s1.edit(QStringLiteral("edtSearchEMP_NO"), QStringLiteral("사원번호"), 70, 8);
    ppwSearchEMP_NO = s1.add<TPopupBtn>(QStringLiteral("ppwSearchEMP_NO"));
    s1.label(QStringLiteral("wlbSearchEMP_K_NAME"), QString())->setMinimumWidth(60);
    // Builds a code edit, its lookup button and its name label from one stem, which must end in
    // the four letters CODE. PAY_BANK_CODE gives edtSearchPAY_BANK_CODE, ppwSearchPAY_BANK_CODE
    // and, with the last four letters cut off and NAME added, wlbSearchPAY_BANK_NAME. A null
    // button pointer leaves the lookup button out.
    auto code = [](Builder &b, const QString &stem, const QString &caption, TPopupBtn **button) {
        auto *e = b.edit(QStringLiteral("edtSearch") + stem, caption, 30, 2);
        if (button)
            *button = b.add<TPopupBtn>(QStringLiteral("ppwSearch") + stem);
        b.label(QStringLiteral("wlbSearch") + stem.left(stem.size() - 4) + QStringLiteral("NAME"), QString())
            ->setMinimumWidth(60);
        return e;
    };
    edtSearchPAY_BANK_CODE
        = code(s1, QStringLiteral("PAY_BANK_CODE"), QStringLiteral("급여은행"), &ppwSearchPAY_BANK_CODE);
    // The same naming scheme for departments, with the button prefix ppdSearch: EMP_AFF_DEPT_CODE
    // gets the label wlbSearchEMP_AFF_DEPT_NAME. Here the button pointer is written without a
    // test, so it must not be null.
    auto dept = [](Builder &b, const QString &stem, const QString &caption, TDeptBtn **button) {
        auto *e = b.edit(QStringLiteral("edtSearch") + stem, caption, 40, 4);
        *button = b.add<TDeptBtn>(QStringLiteral("ppdSearch") + stem);
        b.label(QStringLiteral("wlbSearch") + stem.left(stem.size() - 4) + QStringLiteral("NAME"), QString())
            ->setMinimumWidth(80);
        return e;
    };
    edtSearchEMP_AFF_DEPT_CODE
        = dept(s1, QStringLiteral("EMP_AFF_DEPT_CODE"), QStringLiteral("인사부서"), &ppdSearchEMP_AFF_DEPT_CODE);
    edtSearchEMP_ACC_DEPT_CODE
        = dept(s1, QStringLiteral("EMP_ACC_DEPT_CODE"), QStringLiteral("회계부서"), &ppdSearchEMP_ACC_DEPT_CODE);

    Builder s2 = line();
    edtSearchEMP_STAY_CODE
        = code(s2, QStringLiteral("EMP_STAY_CODE"), QStringLiteral("재직구분"), &ppwSearchEMP_STAY_CODE);
    edtSearchEMP_KIND_CODE
        = code(s2, QStringLiteral("EMP_KIND_CODE"), QStringLiteral("사원구분"), &ppwSearchEMP_KIND_CODE);
    edtSearchEMP_CLS_CODE
        = code(s2, QStringLiteral("EMP_CLS_CODE"), QStringLiteral("직    급"), &ppwSearchEMP_CLS_CODE);
    edtSearchEMP_SAL_CLS_CODE
        = code(s2, QStringLiteral("EMP_SAL_CLS_CODE"), QStringLiteral("호    봉"), &ppwSearchEMP_SAL_CLS_CODE);
    // The two grades are typed freely, with no lookup or name label. ControlKeyPress filters their
    // keys and DoSearch checks the finished text.
    edtSearchPAY_NPNS_GRADE = s2.edit(QStringLiteral("edtSearchPAY_NPNS_GRADE"), QStringLiteral("국민연금등급"), 30, 2);
    edtSearchPAY_HINS_GRADE = s2.edit(QStringLiteral("edtSearchPAY_HINS_GRADE"), QStringLiteral("건강보험등급"), 30, 2);

    // The third state stands for "no condition" in DoSearch. Tristate mode lets the user click
    // back to it after having chosen checked or cleared.
    auto box = [](Builder &b, const char *name, const char *caption) {
        auto *c = b.check(QString::fromLatin1(name), QString::fromUtf8(caption));
        c->setTristate(true);
        return c;
    };
    Builder s3 = line();
    chkSearchPAY_SPEC_PRT_YN = box(s3, "chkSearchPAY_SPEC_PRT_YN", "급여명세서");
    chkSearchPAY_CEXP_DEDU_YN = box(s3, "chkSearchPAY_CEXP_DEDU_YN", "경조비공제");
    chkSearchPAY_RET_CALC_YN = box(s3, "chkSearchPAY_RET_CALC_YN", "퇴직금대상");
    chkSearchEMP_LUNI_YN = box(s3, "chkSearchEMP_LUNI_YN", "노조  가입");
    chkSearchPAY_HMND_MATE_YN = box(s3, "chkSearchPAY_HMND_MATE_YN", "배우자공제");
    chkSearchPAY_HMND_WOMN_YN = box(s3, "chkSearchPAY_HMND_WOMN_YN", "부녀자공제");
    chkSearchPAY_EINS_YN = box(s3, "chkSearchPAY_EINS_YN", "고용보험가입");
    Builder s4 = line();
    chkSearchPAY_HMND_PRNT_CNT = box(s4, "chkSearchPAY_HMND_PRNT_CNT", "부  모공제");
    chkSearchPAY_HMND_BRTH_CNT = box(s4, "chkSearchPAY_HMND_BRTH_CNT", "형  제공제");
    chkSearchPAY_HMND_CHLD_CNT = box(s4, "chkSearchPAY_HMND_CHLD_CNT", "자  녀공제");
    chkSearchPAY_HMND_OLD_CNT = box(s4, "chkSearchPAY_HMND_OLD_CNT", "경  로공제");
    chkSearchPAY_HMND_OBS_CNT = box(s4, "chkSearchPAY_HMND_OBS_CNT", "장애인공제");
    chkSearchPAY_HMND_REAR_CNT = box(s4, "chkSearchPAY_HMND_REAR_CNT", "양육비공제");

    // The data set has to exist before the grid below, which is built on it.
    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    AddList(cdsDef, AtBrowseEnd::Keep);
    auto centred = [](const char *field, const char *title, int width) {
        return column(QLatin1String(field), QString::fromUtf8(title), width, Qt::AlignCenter);
    };
    auto left = [](const char *field, const char *title, int width) {
        return column(QLatin1String(field), QString::fromUtf8(title), width);
    };
    auto right = [](const char *field, const char *title, int width) {
        return column(QLatin1String(field), QString::fromUtf8(title), width, Qt::AlignRight);
    };
    // Each field name here must match a column or alias of the SELECT in DoSearch. The fields
    // ending in _OX come from the entries in kFlagColumns, so a new flag column needs an entry
    // there as well as one here.
    rgrDef = Builder(panDisp).grid(QStringLiteral("rgrDef"), cdsDef,
        { centred("EMP_NO", "사원번호", 70), left("EMP_K_NAME", "성명", 60), left("EMP_AFF_DEPT_NAME", "인사부서", 150),
            left("EMP_ACC_DEPT_NAME", "회계부서", 150), left("EMP_KIND_NAME", "사원구분", 60),
            left("EMP_STAY_NAME", "재직", 50), left("EMP_CLS_NAME", "직급", 60), left("EMP_SAL_CLS_NAME", "호봉", 50),
            centred("PAY_SPEC_PRT_OX", "급여명세서", 70), centred("PAY_RET_CALC_OX", "퇴직금대상", 70),
            centred("PAY_CEXP_DEDU_OX", "경조비공제", 70), centred("EMP_LUNI_OX", "노조가입", 60),
            centred("PAY_HMND_MATE_OX", "인적공제-배우자여부", 120),
            right("PAY_HMND_PRNT_CNT", "인적공제-부모인원", 110), right("PAY_HMND_CHLD_CNT", "인적공제-자녀인원", 110),
            right("PAY_HMND_BRTH_CNT", "인적공제-형제인원", 110), right("PAY_HMND_OLD_CNT", "인적공제-경로인원", 110),
            right("PAY_HMND_OBS_CNT", "인적공제-장애인인원", 120),
            centred("PAY_HMND_WOMN_OX", "인적공제-부녀자여부", 120),
            right("PAY_HMND_REAR_CNT", "인적공제-양육비인원", 120), centred("PAY_EINS_OX", "고용보험가입", 80),
            right("PAY_NPNS_GRADE", "국민연금등급", 80), right("PAY_HINS_GRADE", "건강보험등급", 80),
            left("PAY_HINS_NO", "건강보험증번호", 100), left("PAY_BANK_NAME", "급여지급은행", 100),
            left("PAY_BANK_ACCT_NO", "급여지급계좌번호", 130), left("PAY_REM", "비고", 150) });
    rgrDef->setFixedColumns(2);
    // Nothing is edited on this screen, so the input panel is hidden and the buttons for changing
    // and printing are dropped.
    panInput->hide();
    for (QWidget *b : { bbtAdd, bbtEdit, bbtSave, bbtDelete, bbtPrint, bbtPreview })
        settings::dropButton(b);
    connect(rgrDef, &QAbstractItemView::doubleClicked, this, widgets::handler(this, &TfrmQDS100::rgrDefDblClick));
}

void TfrmQDS100::FormCreate()
{
    TfrmListForm::FormCreate();
    // Set after the base class has run, so these values replace whatever it put there.
    AllowAdd = AllowEdit = AllowDelete = AllowPrint = AllowPreview = 0;
    InitFormControls(this, edtSearchEMP_NO, ppwSearchEMP_NO);
    // If the screen check fails, the lookups and starting values below are not set up.
    if (!CheckHrScreen(this))
        return;
    // The added condition limits the lookup to employees with a row in QD040MS, the table DoSearch
    // starts from, so employees without payroll base data are not offered.
    SetEmpPopup(ppwSearchEMP_NO, SqlExpr(" and exists (select EMP_NO from QD040MS where EMP_NO = A.EMP_NO) "),
        RightAffiliation, 2, {}, false, {}, {}, {}, 2);
    SetCodePopup(ppwSearchPAY_BANK_CODE, 0, QStringLiteral("Q058"));
    SetCodePopup(ppwSearchEMP_STAY_CODE, 0, QStringLiteral("Q002"));
    SetCodePopup(ppwSearchEMP_KIND_CODE, 0, QStringLiteral("Q001"));
    SetCodePopup(ppwSearchEMP_CLS_CODE, 0, QStringLiteral("Q006"));
    SetCodePopup(ppwSearchEMP_SAL_CLS_CODE, 0, QStringLiteral("Q007"));
    // Only this button is switched to accounting departments; the other keeps its default. Both
    // take today as their reference date, the same day DoSearch uses when it looks up the path of
    // a typed department.
    ppdSearchEMP_ACC_DEPT_CODE->DeptAcc = true;
    for (TDeptBtn *b : { ppdSearchEMP_AFF_DEPT_CODE, ppdSearchEMP_ACC_DEPT_CODE })
        b->RefeDate = QDate::currentDate();
    // The first search is thus narrowed to status codes beginning with 01, until the user changes
    // or empties this edit.
    edtSearchEMP_STAY_CODE->setText(QStringLiteral("01"));
    // Every box starts undecided.
    for (QCheckBox *c : panSearch->findChildren<QCheckBox *>())
        c->setCheckState(Qt::PartiallyChecked);
    RefreshListState();
}

void TfrmQDS100::DoSearch()
{
    // Returns nothing, which lets the checks below show the message and leave the method in one
    // statement. They come before any SQL is built, so a refused search leaves the loaded list
    // alone.
    auto refuse = [this](QWidget *edit, const QString &text) { payroll::refuseSearch(this, edit, text); };
    const QString npns = edtSearchPAY_NPNS_GRADE->text().trimmed();
    const QString hins = edtSearchPAY_HINS_GRADE->text().trimmed();
    if (!IsNumber(npns, NumZeroAllowed))
        return refuse(edtSearchPAY_NPNS_GRADE, QStringLiteral("국민연금등급을 제대로 입력하세요."));
    if (!IsNumber(hins, NumZeroAllowed))
        return refuse(edtSearchPAY_HINS_GRADE, QStringLiteral("건강보험등급을 제대로 입력하세요."));
    // The accounting department wins over the HR department.
    const QString acc = edtSearchEMP_ACC_DEPT_CODE->text().trimmed();
    // This must happen before aff is read: the cleared edit makes aff empty, and the screen then
    // shows the one department filter that is really applied.
    if (!acc.isEmpty() && !edtSearchEMP_AFF_DEPT_CODE->text().isEmpty())
        edtSearchEMP_AFF_DEPT_CODE->clear();
    const QString aff = edtSearchEMP_AFF_DEPT_CODE->text().trimmed();
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));

    QList<QPair<QString, QString>> params;
    QString sql = QStringLiteral("SELECT ")
        + EmpColumnsSQL(EmpColsKey | EmpColsPersonnel | EmpColsStep | EmpColsEmployment, QStringLiteral("B"))
        + QStringLiteral(" C.BGN_DATE, C.SORT_ORD, C.DEPT_CODE, C.DEPT_NAME, ");
    // Adds one mark column per flag, each followed by a comma because the next piece of the SELECT
    // list begins directly with a column name.
    for (const auto &flag : kFlagColumns)
        sql += lib::flagMarkColumnSql(QLatin1String(flag[0]), QLatin1String(flag[1])) + QStringLiteral(", ");
    // C is the department row valid on the employee's retirement date, or today if that date is
    // NULL. Someone who retired on 2015-03-31 is matched to the row whose BGN_DATE to END_DATE
    // span holds that day, even if the department was changed later. The department code compared
    // is the accounting one when acc is filled, otherwise the HR one. The call to arg belongs to
    // the last literal only, so %1 is replaced there and the pieces before it are untouched.
    sql += QStringLiteral(
               "A.PAY_HMND_PRNT_CNT, A.PAY_HMND_CHLD_CNT, A.PAY_HMND_BRTH_CNT, A.PAY_HMND_OLD_CNT,"
               " A.PAY_HMND_OBS_CNT, A.PAY_HMND_REAR_CNT, A.PAY_NPNS_GRADE, A.PAY_HINS_GRADE, A.PAY_HINS_NO, ")
        + CodeNameSQL(QStringLiteral("Q058"), SqlExpr("A.PAY_BANK_CODE"))
        + QStringLiteral(" PAY_BANK_NAME, FN_ZA010MS_04(A.PAY_BANK_ACCT_NO) PAY_BANK_ACCT_NO, A.PAY_REM"
                         " FROM QD040MS A JOIN QA010MS B ON B.EMP_NO = A.EMP_NO LEFT JOIN ")
        + DeptAsOfSQL(QStringLiteral("X"), !acc.isEmpty())
        + QStringLiteral(" C ON C.DEPT_CODE = %1 AND C.BGN_DATE <= COALESCE(B.EMP_RET_DATE, :pTODAY)"
                         " AND C.END_DATE >= COALESCE(B.EMP_RET_DATE, :pTODAY) WHERE 1 = 1")
              .arg(acc.isEmpty() ? QStringLiteral("B.EMP_AFF_DEPT_CODE") : QStringLiteral("B.EMP_ACC_DEPT_CODE"));
    // Bound once by name, although the join uses :pTODAY twice.
    params << qMakePair(QStringLiteral("pTODAY"), today);

    // Prefixes typed by the user match as plain characters.
    auto prefix = [&](const QString &expr, const QString &param, const QString &typed) {
        // The condition and its parameter are added together so that neither can be missing.
        // Typing 01 as the status adds B.EMP_STAY_CODE LIKE :pEMP_STAY_CODE and binds a pattern
        // for codes that begin with 01. Each call needs its own parameter name, since values are
        // bound by name.
        sql += QStringLiteral(" AND %1 LIKE :%2 %3").arg(expr, param, QLatin1String(db::kLikeEscape));
        params << qMakePair(param, db::likePrefix(typed.trimmed()));
    };
    prefix(QStringLiteral("B.EMP_NO"), QStringLiteral("pEMP_NO"), edtSearchEMP_NO->text());
    // NULL never satisfies LIKE, so without COALESCE an employee with no bank code would vanish
    // even when this edit is empty. The blank put in its place passes an empty prefix but not a
    // typed code. The salary step below is wrapped for the same reason.
    prefix(QStringLiteral("COALESCE(A.PAY_BANK_CODE, ' ')"), QStringLiteral("pPAY_BANK_CODE"),
        edtSearchPAY_BANK_CODE->text());
    prefix(QStringLiteral("B.EMP_STAY_CODE"), QStringLiteral("pEMP_STAY_CODE"), edtSearchEMP_STAY_CODE->text());
    prefix(QStringLiteral("B.EMP_KIND_CODE"), QStringLiteral("pEMP_KIND_CODE"), edtSearchEMP_KIND_CODE->text());
    prefix(QStringLiteral("B.EMP_CLS_CODE"), QStringLiteral("pEMP_CLS_CODE"), edtSearchEMP_CLS_CODE->text());
    prefix(QStringLiteral("COALESCE(B.EMP_SAL_CLS_CODE, ' ')"), QStringLiteral("pEMP_SAL_CLS_CODE"),
        edtSearchEMP_SAL_CLS_CODE->text());

    // Flags: checked 'Y', cleared 'N' (an empty flag counts as 'N'), undecided no condition.
    const QList<QPair<QCheckBox *, const char *>> flags { { chkSearchPAY_SPEC_PRT_YN, "A.PAY_SPEC_PRT_YN" },
        { chkSearchPAY_CEXP_DEDU_YN, "A.PAY_CEXP_DEDU_YN" }, { chkSearchPAY_RET_CALC_YN, "A.PAY_RET_CALC_YN" },
        { chkSearchEMP_LUNI_YN, "B.EMP_LUNI_YN" }, { chkSearchPAY_HMND_MATE_YN, "A.PAY_HMND_MATE_YN" },
        { chkSearchPAY_HMND_WOMN_YN, "A.PAY_HMND_WOMN_YN" }, { chkSearchPAY_EINS_YN, "A.PAY_EINS_YN" } };
    for (const auto &[box, col] : flags) {
        if (box->checkState() == Qt::PartiallyChecked)
            continue;
        const QString c = QLatin1String(col);
        // Cuts off the table alias and the dot, since a parameter name cannot contain a dot:
        // A.PAY_EINS_YN becomes pPAY_EINS_YN. This relies on aliases of exactly one letter.
        const QString param = QStringLiteral("p") + c.mid(2);
        sql += QStringLiteral(" AND COALESCE(%1, 'N') = :%2").arg(c, param);
        params << qMakePair(param, box->checkState() == Qt::Checked ? QStringLiteral("Y") : QStringLiteral("N"));
    }
    // Counts: checked above 0, cleared 0 (empty counts as 0), undecided no condition.
    const QList<QPair<QCheckBox *, const char *>> counts { { chkSearchPAY_HMND_PRNT_CNT, "A.PAY_HMND_PRNT_CNT" },
        { chkSearchPAY_HMND_BRTH_CNT, "A.PAY_HMND_BRTH_CNT" }, { chkSearchPAY_HMND_CHLD_CNT, "A.PAY_HMND_CHLD_CNT" },
        { chkSearchPAY_HMND_OLD_CNT, "A.PAY_HMND_OLD_CNT" }, { chkSearchPAY_HMND_OBS_CNT, "A.PAY_HMND_OBS_CNT" },
        { chkSearchPAY_HMND_REAR_CNT, "A.PAY_HMND_REAR_CNT" } };
    // No parameter is needed because only the operator varies and it is chosen here, not typed.
    // For an employee with 2 children, a checked box tests 2 > 0 and keeps the row, while a
    // cleared one tests 2 = 0 and drops it.
    for (const auto &[box, col] : counts)
        if (box->checkState() != Qt::PartiallyChecked)
            sql += QStringLiteral(" AND COALESCE(%1, 0) %2 0")
                       .arg(QLatin1String(col),
                           box->checkState() == Qt::Checked ? QStringLiteral(">") : QStringLiteral("="));

    // The accounting department is matched exactly, without the departments under it. The test on
    // C.DEPT_CODE also removes employees for whom the left join found no valid department row, as
    // NULL equals nothing.
    if (!acc.isEmpty()) {
        sql += QStringLiteral(" AND C.DEPT_CODE = :pACC_DEPT_CODE AND B.EMP_ACC_DEPT_CODE = :pACC_DEPT_CODE");
        params << qMakePair(QStringLiteral("pACC_DEPT_CODE"), acc);
    } else if (!aff.isEmpty()) {
        // The department and every department under it: its path as the department button left it
        // in the edit's hint, or as of today for a typed code.
        QString path = edtSearchEMP_AFF_DEPT_CODE->toolTip();
        // The hint is empty when the code was typed rather than picked, so the path is then
        // queried.
        if (path.isEmpty())
            path = GetQueryValues(DeptPathSQL(aff, today, QStringLiteral("R_CODE"), true));
        // With no path found, the code itself serves as the prefix, so the search still has a
        // department condition and does not widen to all departments.
        if (path.isEmpty())
            path = aff;
        // A department's own path and the paths that continue it share the same beginning, which
        // is how the prefix match takes in the whole branch. Employees without a department row
        // have a NULL R_CODE and drop out.
        sql += QStringLiteral(" AND C.R_CODE LIKE :pR_CODE ") + QLatin1String(db::kLikeEscape);
        params << qMakePair(QStringLiteral("pR_CODE"), db::likePrefix(path));
    }
    // Unlike the code edits, a grade is compared for equality, so 1 does not find 10. An empty
    // edit must add no condition, because comparing with an empty value would not mean "any
    // grade".
    if (!npns.isEmpty()) {
        sql += QStringLiteral(" AND A.PAY_NPNS_GRADE = :pPAY_NPNS_GRADE");
        params << qMakePair(QStringLiteral("pPAY_NPNS_GRADE"), npns);
    }
    if (!hins.isEmpty()) {
        sql += QStringLiteral(" AND A.PAY_HINS_GRADE = :pPAY_HINS_GRADE");
        params << qMakePair(QStringLiteral("pPAY_HINS_GRADE"), hins);
    }
    // The employee number comes last to give people with the same department, position and name a
    // fixed order.
    sql += QStringLiteral(" ORDER BY C.BGN_DATE DESC, C.SORT_ORD, C.DEPT_CODE, B.EMP_POS_CODE, B.EMP_K_NAME, B.EMP_NO");

    qryQuery->prepare(sql);
    // Reading the list through as_const keeps the loop from detaching, and so copying, the Qt
    // container. Each placeholder added to the text above has its value in this list.
    for (const auto &[name, value] : std::as_const(params))
        qryQuery->bind(name, value);
    qryQuery->exec();
    // The data set is filled from the executed query, so it has to be opened before the query is
    // closed; the list state is refreshed last, when the new rows are in place.
    cdsDef->open(*qryQuery);
    qryQuery->close();
    RefreshListState();
}

void TfrmQDS100::DoExcel()
{
    ExportDataSetToExcel(rgrDef);
}

void TfrmQDS100::rgrDefDblClick()
{
    // Before the first search, or after one that found nothing, there is no current row to read an
    // employee number from.
    if (!cdsDef->isActive() || cdsDef->isEmpty())
        return;
    // The employee number has to be in place before the program is called up, as it is handed over
    // through this shared variable and not as an argument.
    HandOverParam1 = cdsDef->fieldByName(QStringLiteral("EMP_NO")).asString();
    RefreshProgram(QStringLiteral("QDI090"));
}

// Code edits get their names on leaving.
void TfrmQDS100::ControlExit(QWidget *control)
{
    // The base class handles the exit first; the binding step then works on the control that was
    // left.
    TfrmListForm::ControlExit(control);
    binding::controlExit(this, control);
}

void TfrmQDS100::ControlKeyPress(QWidget *control, QChar &key)
{
    // The filter gets the text as it stands before the key is added, and the key by reference. It
    // runs before the base class, which therefore sees the key as the filter left it. The cast is
    // valid because control has just been found to be one of the two grade edits.
    if (control == edtSearchPAY_NPNS_GRADE || control == edtSearchPAY_HINS_GRADE)
        NumberKeyFilter(static_cast<QLineEdit *>(control)->text(), key, NumZeroAllowed);
    TfrmListForm::ControlKeyPress(control, key);
}
