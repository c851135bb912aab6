/*
 * Searches the insurance data that employees have in the pay base (QD040MS) and lets one record at
 * a time be changed. DoSearch checks the conditions, joins each employee to the pension and health
 * grade bands in force on the relevant day, and loads cdsDef, which feeds both the grid and the
 * input fields. DoEdit remembers the two grades of the current row, and DoSave compares against
 * them, so an edit has to start through DoEdit. DoSave writes the pay base row first and then
 * brings the loaded row up to date, without a new search. InputStateSet decides from the dataset
 * and the user's rights whether editing and export are offered.
 */
#include "payroll/insurance/QDI120.h"

#include "database/procs/payroll/StandardIncome.h"
#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/ScreenGate.h"
#include "framework/lib/Validation.h"
#include "framework/lib/WorkPeriod.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "framework/settings/SettingsKit.h"
#include "payroll/RunSearch.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Like.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/RadioGroup.h"

#include <QBoxLayout>
#include <QDate>
#include <tuple>

using namespace insa;
using forms::Builder;
using procs::payroll::InsuranceTable;

namespace {

// ISO text such as 2024-03-05 sorts in the same order as the dates themselves, which lets the SQL
// compare dates as strings.
QString today()
{
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

// Every band of an insurance's grade table with its period, premium and standard monthly income.
QString bandsSql(const procs::payroll::StandardIncomeRule &rule, InsuranceTable table)
{
    // Returns a bracketed subquery that the caller joins under its own alias. A period without an
    // end date counts as running to 2100-01-01, so a plain range test also finds the open band.
    // The inner join leaves out grades whose FROM_DATE has no period in QH010MS. The two-argument
    // arg fills both marks in one pass, so a percent sign inside the inserted expression is not
    // taken for a mark.
    return QStringLiteral(
        "(SELECT G.FROM_DATE, COALESCE(P.TODA_DATE, '2100-01-01') TODA_DATE, G.CLAS_GRAD, G.PENS_AMOU, %1 STND_AMT"
        " FROM %2 G JOIN QH010MS P ON P.FROM_DATE = G.FROM_DATE)")
        .arg(rule.incomeSql(table, QStringLiteral("G")), procs::payroll::gradeTable(table));
}

} // namespace

TfrmQDI120::TfrmQDI120(QWidget *parent)
    : TfrmRecordForm(parent)
{
    setObjectName(QStringLiteral("frmQDI120"));
    setWindowTitle(QStringLiteral("4대보험 관리"));
    settings::dropButton(bbtAdd);
    settings::dropButton(bbtDelete);
    settings::dropButton(bbtPrint);
    settings::dropButton(bbtPreview);

    // Two lines of conditions; the first holds the radio groups.
    panSearch->setMinimumHeight(84);
    auto *lines = new QVBoxLayout;
    lines->setSpacing(2);
    // The layouts are created without a parent; adding them to the panel's layout hands their
    // ownership to Qt.
    Builder(panSearch).layout()->addLayout(lines);
    auto *first = new QHBoxLayout, *second = new QHBoxLayout;
    for (QHBoxLayout *line : { first, second }) {
        line->setSpacing(4);
        lines->addLayout(line);
    }
    // This builder fills the first line and s2 below fills the second, so the order of the calls
    // is the order on screen.
    Builder s(panSearch, first);
    edtSearchEMP_NO = s.edit(QStringLiteral("edtSearchEMP_NO"), QStringLiteral("사원번호"), 80, 8);
    ppwSearchEMP_NO = s.add<TPopupBtn>(QStringLiteral("ppwSearchEMP_NO"));
    wlbSearchEMP_K_NAME = s.label(QStringLiteral("wlbSearchEMP_K_NAME"), QString());
    wlbSearchEMP_K_NAME->setMinimumWidth(60);
    edtSearchEMP_KIND_CODE = s.edit(QStringLiteral("edtSearchEMP_KIND_CODE"), QStringLiteral("사원구분"), 30, 2);
    ppwSearchEMP_KIND_CODE = s.add<TPopupBtn>(QStringLiteral("ppwSearchEMP_KIND_CODE"));
    // The position of a caption is its meaning elsewhere: 0 is everyone, 1 in service, 2 left.
    // FormCreate, stayClicked and DoSearch work with these indexes, so reordering the captions
    // changes the search.
    rdgSearchEMP_STAY = s.radioGroup(QStringLiteral("rdgSearchEMP_STAY"), QStringLiteral("재직구분"),
        { QStringLiteral("전체"), QStringLiteral("재직"), QStringLiteral("퇴  직") }, 3);
    // Here too DoSearch goes by the index: 0 sets no condition, 1 asks for the flag Y and 2 for N.
    rdgSearchPAY_EINS_YN = s.radioGroup(QStringLiteral("rdgSearchPAY_EINS_YN"), QStringLiteral("고용보험"),
        { QStringLiteral("전체"), QStringLiteral("가입"), QStringLiteral("미가입") }, 3);
    first->addStretch(1);
    Builder s2(panSearch, second);
    edtSearchPAY_NPNS_GRADE = s2.edit(QStringLiteral("edtSearchPAY_NPNS_GRADE"), QStringLiteral("국민연금등급"), 30, 2);
    edtSearchPAY_HINS_GRADE = s2.edit(QStringLiteral("edtSearchPAY_HINS_GRADE"), QStringLiteral("건강보험등급"), 30, 2);
    medSearchBGN_FROM_DATE = s2.dateEdit(QStringLiteral("medSearchBGN_FROM_DATE"), QStringLiteral("근속시작일"));
    medSearchBGN_TO_DATE = s2.dateEdit(QStringLiteral("medSearchBGN_TO_DATE"), QStringLiteral("~"));
    medSearchRET_FROM_DATE = s2.dateEdit(QStringLiteral("medSearchRET_FROM_DATE"), QStringLiteral("퇴  직  일"));
    medSearchRET_TO_DATE = s2.dateEdit(QStringLiteral("medSearchRET_TO_DATE"), QStringLiteral("~"));
    second->addStretch(1);

    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    // A column given a number format is aligned right, one without is centred. The name column is
    // built apart because it needs left alignment.
    auto col = [](const char *field, const char *title, int width, const char *format = "") {
        widgets::GridColumn c(QLatin1String(field), QString::fromUtf8(title), width, QLatin1String(format));
        c.alignment = *format ? Qt::AlignRight : Qt::AlignCenter;
        return c;
    };
    widgets::GridColumn name = col("EMP_K_NAME", "성명", 60);
    name.alignment = Qt::AlignLeft;
    rgrDef = Builder(panDisp).grid(QStringLiteral("rgrDef"), cdsDef,
        { col("EMP_NO", "사원번호", 70), name, col("EMP_SOCID", "주민번호", 110), col("EMP_AFF_DEPT_NAME", "부서", 100),
            col("EMP_STAY_NAME", "재직", 45), col("EMP_POS_NAME", "직위", 60),
            col("EMP_WORK_BGN_DATE", "근속시작일", 80), col("EMP_RET_DATE", "퇴직일자", 80),
            col("PAY_EINS_YN", "고용보험가입", 75), col("PAY_EINS_DATE", "고용보험 취득일", 90),
            col("PAY_EINS_AMT", "고용보험 부담액", 90, "#,##0"), col("PAY_EINS_MONT", "고용보험 월급여", 90, "#,##0"),
            col("PAY_NPNS_DATE", "국민연금 취득일", 90), col("PAY_NPNS_AMT", "국민연금 부담액", 90, "#,##0"),
            col("PAY_NPNS_MONT", "국민연금 월급여", 90, "#,##0"), col("PAY_HINS_YN", "건강보험가입", 75),
            col("PAY_HINS_DATE", "건강보험 취득일", 90), col("PAY_HINS_MONT", "건강보험 월급여", 90, "#,##0"),
            col("PAY_HINS_AMT", "건강보험 부담액", 90, "#,##0"),
            col("PAY_HINS_OLD_AMT", "장기요양보험-부담", 100, "#,##0"), col("PAY_HINS_NO", "건강보험증번호", 100),
            col("PAY_REM", "비고", 150) });
    // Employee number and name stay in view while the many insurance columns are scrolled
    // sideways.
    rgrDef->setFixedColumns(2);
    // Employment insurance, the pension's date and contribution, then the pension's pay up to
    // the card number.
    rgrDef->setDrawCellHandler([](int, int column, widgets::CellStyle &style) {
        // The numbers are positions in the column list above, counted from 0: PAY_EINS_YN is 8,
        // PAY_NPNS_DATE 12 and PAY_HINS_NO 20. A column inserted before any of them shifts the
        // colours unless the ranges move with it. Columns 0 to 7 and the remark at 21 keep the
        // normal background.
        if (column >= 8 && column <= 11)
            style.background = QColor(220, 200, 200);
        else if (column >= 12 && column <= 13)
            style.background = QColor(200, 215, 230);
        else if (column >= 14 && column <= 20)
            style.background = QColor(200, 230, 200);
    });

    Builder in(panInput);
    in.captionWidth(110);
    QList<widgets::DBEdit *> employee;
    for (const auto &[field, caption] : { std::pair { "EMP_NO", "사원번호" }, std::pair { "EMP_K_NAME", "성    명" },
             std::pair { "EMP_AFF_DEPT_NAME", "부    서" }, std::pair { "EMP_KIND_NAME", "사원구분" },
             std::pair { "EMP_STAY_NAME", "재직구분" }, std::pair { "EMP_WORK_BGN_DATE", "근속시작일" },
             std::pair { "EMP_RET_DATE", "퇴 직 일" } })
        employee << in.dbEdit(QStringLiteral("ded") + QLatin1String(field), QString::fromUtf8(caption), cdsDef,
            QLatin1String(field), 120);
    // These fields come from the employee master and are for display. DoSave relies on the
    // read-only mark to pass them over when it collects the edits.
    for (widgets::DBEdit *e : employee) {
        e->setReadOnly(true);
        e->setEnabled(false);
    }
    dckPAY_EINS_YN = in.dbCheck(
        QStringLiteral("dckPAY_EINS_YN"), QStringLiteral("고용보험-가  입"), cdsDef, QStringLiteral("PAY_EINS_YN"));
    // The three date fields are created without a dataset, unlike the edits around them, so DoSave
    // has to copy them into cdsDef itself.
    medPAY_EINS_DATE = in.dateEdit(QStringLiteral("medPAY_EINS_DATE"), QStringLiteral("고용보험-취득일"));
    dedPAY_EINS_AMT = in.dbEdit(QStringLiteral("dedPAY_EINS_AMT"), QStringLiteral("고용보험-부담액"), cdsDef,
        QStringLiteral("PAY_EINS_AMT"), 100);
    dedPAY_EINS_MONT = in.dbEdit(QStringLiteral("dedPAY_EINS_MONT"), QStringLiteral("고용보험-월급여"), cdsDef,
        QStringLiteral("PAY_EINS_MONT"), 100);
    medPAY_NPNS_DATE = in.dateEdit(QStringLiteral("medPAY_NPNS_DATE"), QStringLiteral("국민연금-취득일"));
    dedPAY_NPNS_AMT = in.dbEdit(QStringLiteral("dedPAY_NPNS_AMT"), QStringLiteral("국민연금-부담액"), cdsDef,
        QStringLiteral("PAY_NPNS_AMT"), 100);
    dedPAY_NPNS_MONT = in.dbEdit(QStringLiteral("dedPAY_NPNS_MONT"), QStringLiteral("국민연금-월급여"), cdsDef,
        QStringLiteral("PAY_NPNS_MONT"), 100);
    dckPAY_HINS_YN = in.dbCheck(
        QStringLiteral("dckPAY_HINS_YN"), QStringLiteral("건강보험-가  입"), cdsDef, QStringLiteral("PAY_HINS_YN"));
    dedPAY_HINS_NO = in.dbEdit(QStringLiteral("dedPAY_HINS_NO"), QStringLiteral("건강보험-증번호"), cdsDef,
        QStringLiteral("PAY_HINS_NO"), 100);
    medPAY_HINS_DATE = in.dateEdit(QStringLiteral("medPAY_HINS_DATE"), QStringLiteral("건강보험-취득일"));
    dedPAY_HINS_AMT = in.dbEdit(QStringLiteral("dedPAY_HINS_AMT"), QStringLiteral("건강보험-부담액"), cdsDef,
        QStringLiteral("PAY_HINS_AMT"), 100);
    dedPAY_HINS_OLD_AMT = in.dbEdit(QStringLiteral("dedPAY_HINS_OLD_AMT"), QStringLiteral("장기요양-부담액"), cdsDef,
        QStringLiteral("PAY_HINS_OLD_AMT"), 100);
    dedPAY_HINS_MONT = in.dbEdit(QStringLiteral("dedPAY_HINS_MONT"), QStringLiteral("건강보험-월급여"), cdsDef,
        QStringLiteral("PAY_HINS_MONT"), 100);
    dedPAY_REM = in.dbEdit(QStringLiteral("dedPAY_REM"), QStringLiteral("비  고"), cdsDef, QStringLiteral("PAY_REM"));
    // The grades belong to the pay base; kept here for the save.
    dedPAY_NPNS_GRADE
        = in.dbEdit(QStringLiteral("dedPAY_NPNS_GRADE"), QString(), cdsDef, QStringLiteral("PAY_NPNS_GRADE"), 40);
    dedPAY_HINS_GRADE
        = in.dbEdit(QStringLiteral("dedPAY_HINS_GRADE"), QString(), cdsDef, QStringLiteral("PAY_HINS_GRADE"), 40);
    // Hidden but still bound to cdsDef, so DoSave finds the grades of the current row in the
    // dataset and writes them back with the rest.
    for (widgets::DBEdit *e : { dedPAY_NPNS_GRADE, dedPAY_HINS_GRADE }) {
        e->setMaxLength(10);
        e->hide();
    }

    SetRecordList(cdsDef, rgrDef);
    // An empty search keeps its list open.
    CloseEmptyList = false;
    LookupCodesOnExit = true;
    connect(rdgSearchEMP_STAY, &widgets::RadioGroup::clicked, this, widgets::handler(this, &TfrmQDI120::stayClicked));
    // A changed grade has no premium or standard income until the save finds its band.
    for (const auto &[edit, amount, standard] : { std::tuple { dedPAY_NPNS_GRADE, "NPNS_AMT", "NPNS_STND_AMT" },
             std::tuple { dedPAY_HINS_GRADE, "HINS_AMT", "HINS_STND_AMT" } }) {
        // Plain copies, because a lambda could not capture structured bindings before C++20. The
        // signal textEdited comes from typing and not from setText, so loading another row does
        // not clear the amounts.
        const char *premium = amount, *income = standard;
        connect(edit, &QLineEdit::textEdited, this, [this, premium, income] {
            if (!cdsDef->isEditing())
                return;
            cdsDef->fieldByName(QLatin1String(premium)).setAsString(QStringLiteral("0"));
            cdsDef->fieldByName(QLatin1String(income)).setAsString(QStringLiteral("0"));
        });
    }
}

// Sets up flags and controls first, then passes the screen check, and only then fills in the
// search defaults and lookups. When CheckHrScreen refuses, the rest is left undone.
void TfrmQDI120::FormCreate()
{
    TfrmRecordForm::FormCreate();
    AllowAdd = AllowDelete = AllowPrint = AllowPreview = 0;
    InitFormControls(this, edtSearchEMP_NO, ppwSearchEMP_NO);
    if (!CheckHrScreen(this))
        return;
    rdgSearchEMP_STAY->setItemIndex(1);
    rdgSearchPAY_EINS_YN->setItemIndex(0);
    // Called directly so that the leaving-date fields fit the preset choice before the user has
    // clicked anything.
    stayClicked();
    // DoSearch starts from QD040MS, so an employee without a row there could not be found; the
    // lookup therefore does not offer one.
    SetEmpPopup(ppwSearchEMP_NO, SqlExpr(" and exists (select EMP_NO from QD040MS where EMP_NO = A.EMP_NO) "), 2, 2, {},
        false, {}, {}, {}, 2);
    SetCodePopup(ppwSearchEMP_KIND_CODE, 0, QStringLiteral("Q001"), {}, 2);
    SetInputState(0);
}

// The leaving dates count only when the leavers are searched.
void TfrmQDI120::stayClicked()
{
    // Index 2 is the choice for leavers. The two dates are opened for input with it and locked
    // with the other two.
    const bool left = rdgSearchEMP_STAY->itemIndex() == 2;
    SetControlEditable(medSearchRET_FROM_DATE, !left, left);
    SetControlEditable(medSearchRET_TO_DATE, !left, left);
}

// Goes by the leaving date and not by the stay code that the search filters on, so a row with a
// date counts as left whatever its code. The checks for an open, non-empty dataset come first,
// because the field is read from the current row.
bool TfrmQDI120::hasLeft() const
{
    return cdsDef->isActive() && !cdsDef->isEmpty()
        && !cdsDef->fieldByName(QStringLiteral("EMP_RET_DATE")).asString().isEmpty();
}

// Starts from nothing allowed and grants editing and export together, so a closed or empty list
// offers neither. The state passed in is not used; the decision rests on Mode, the dataset and the
// right to the department.
void TfrmQDI120::InputStateSet(int)
{
    AllowEdit = AllowExcel = 0;
    // Edit stays enabled on a leaver's row: pressing it says why it cannot be done.
    if (Mode != 0 && cdsDef->isActive() && !cdsDef->isEmpty() && HasDeptRight(RightAffiliation, QString())) {
        AllowEdit = 1;
        AllowExcel = 1;
    }
}

void TfrmQDI120::DoSearch()
{
    auto refuse = [this](QWidget *control, const QString &text) { payroll::refuseSearch(this, control, text); };
    // An empty grade passes and later sets no condition. Zero is accepted because the search uses
    // it for employees without a grade.
    if (!IsNumber(edtSearchPAY_NPNS_GRADE->text().trimmed(), NumZeroAllowed))
        return refuse(edtSearchPAY_NPNS_GRADE, QStringLiteral("국민연금등급을 제대로 입력하세요."));
    if (!IsNumber(edtSearchPAY_HINS_GRADE->text().trimmed(), NumZeroAllowed))
        return refuse(edtSearchPAY_HINS_GRADE, QStringLiteral("건강보험등급을 제대로 입력하세요."));
    for (const auto &[edit, text] : { std::pair { medSearchBGN_FROM_DATE, "근속시작일(From)을 제대로 입력하세요." },
             std::pair { medSearchBGN_TO_DATE, "근속시작일(To)을 제대로 입력하세요." },
             std::pair { medSearchRET_FROM_DATE, "퇴직일(From)을 제대로 입력하세요." },
             std::pair { medSearchRET_TO_DATE, "퇴직일(To)을 제대로 입력하세요." } })
        if (!IsValidDate(edit->text(), true))
            return refuse(edit, QString::fromUtf8(text));
    // The old list is cleared only after every condition has passed its check, just before the new
    // query is built.
    SetInputState(0);
    cdsDef->close();

    // Read again for each search, so the standard incomes follow the rule as the database holds it
    // at that moment.
    const procs::payroll::StandardIncomeRule rule = procs::payroll::StandardIncomeRule::read(dbsDB());
    // R gives each employee a reference day: the leaving date, or today for those without one. C
    // (health) and D (pension) are the bands of the employee's grade on that day; someone who left
    // on 2019-03-31 gets the band running from 2018-07-01 to 2019-06-30. The left joins keep
    // employees without a band and show 0 for them. Bands of one grade must not overlap, or the
    // employee would be listed twice. A missing leaving date is replaced by 2100-01-01 for the
    // lower bound and 1900-01-01 for the upper, so it does not shut anyone out.
    QString sql = QStringLiteral("SELECT ") + EmpColumnsSQL(EmpColsBasic, QStringLiteral("B"))
        + QStringLiteral(
            " A.PAY_EINS_YN, A.PAY_EINS_DATE, A.PAY_EINS_AMT, A.PAY_EINS_MONT, COALESCE(A.PAY_NPNS_GRADE, 0) "
            "PAY_NPNS_GRADE,"
            " A.PAY_NPNS_DATE, A.PAY_NPNS_AMT, A.PAY_NPNS_MONT, A.PAY_HINS_YN, COALESCE(A.PAY_HINS_GRADE, 0) "
            "PAY_HINS_GRADE,"
            " A.PAY_HINS_NO, A.PAY_HINS_DATE, A.PAY_HINS_AMT, A.PAY_HINS_OLD_AMT, A.PAY_HINS_MONT, A.PAY_REM,"
            " COALESCE(C.PENS_AMOU, 0) HINS_AMT, COALESCE(C.STND_AMT, 0) HINS_STND_AMT,"
            " COALESCE(D.PENS_AMOU, 0) NPNS_AMT, COALESCE(D.STND_AMT, 0) NPNS_STND_AMT"
            " FROM QD040MS A JOIN (SELECT E.EMP_NO RET_EMP_NO, COALESCE(E.EMP_RET_DATE, :pSYSDATE) RET_DATE FROM "
            "QA010MS E)"
            " R ON R.RET_EMP_NO = A.EMP_NO"
            " JOIN QA010MS B ON B.EMP_NO = A.EMP_NO"
            " LEFT JOIN %1 C ON C.CLAS_GRAD = COALESCE(A.PAY_HINS_GRADE, 0) AND C.FROM_DATE <= R.RET_DATE AND "
            "C.TODA_DATE >= R.RET_DATE"
            " LEFT JOIN %2 D ON D.CLAS_GRAD = COALESCE(A.PAY_NPNS_GRADE, 0) AND D.FROM_DATE <= R.RET_DATE AND "
            "D.TODA_DATE >= R.RET_DATE"
            " WHERE B.EMP_NO LIKE :pEMP_NO ESCAPE '!' AND B.EMP_KIND_CODE LIKE :pEMP_KIND_CODE ESCAPE '!'"
            " AND B.EMP_WORK_BGN_DATE BETWEEN :pBGN_FROM_DATE AND :pBGN_TO_DATE"
            " AND COALESCE(B.EMP_RET_DATE, '2100-01-01') >= :pRET_FROM_DATE AND COALESCE(B.EMP_RET_DATE, '1900-01-01') "
            "<= :pRET_TO_DATE")
              .arg(bandsSql(rule, InsuranceTable::Health), bandsSql(rule, InsuranceTable::Pension));
    // Code '02' stands for having left. A row with no stay code satisfies neither comparison and
    // shows up only under the first choice.
    if (rdgSearchEMP_STAY->itemIndex() == 1)
        sql += QStringLiteral(" AND B.EMP_STAY_CODE <> '02'");
    else if (rdgSearchEMP_STAY->itemIndex() == 2)
        sql += QStringLiteral(" AND B.EMP_STAY_CODE = '02'");
    if (rdgSearchPAY_EINS_YN->itemIndex() == 1)
        sql += QStringLiteral(" AND A.PAY_EINS_YN = 'Y'");
    else if (rdgSearchPAY_EINS_YN->itemIndex() == 2)
        sql += QStringLiteral(" AND A.PAY_EINS_YN = 'N'");
    // Each grade condition is added just when its field is filled, and the binding further down
    // repeats the same test, so placeholder and value come in pairs. Searching for 0 also finds
    // rows whose grade is NULL.
    const QString npns = edtSearchPAY_NPNS_GRADE->text().trimmed(), hins = edtSearchPAY_HINS_GRADE->text().trimmed();
    if (!npns.isEmpty())
        sql += QStringLiteral(" AND COALESCE(A.PAY_NPNS_GRADE, 0) = :pPAY_NPNS_GRADE");
    if (!hins.isEmpty())
        sql += QStringLiteral(" AND COALESCE(A.PAY_HINS_GRADE, 0) = :pPAY_HINS_GRADE");
    sql += QStringLiteral(" ORDER BY B.EMP_K_NAME, B.EMP_SOC_ID, B.EMP_ENT_DATE DESC, B.EMP_NO");

    db::Query q(dbsDB(), sql);
    q.bind(QStringLiteral("pSYSDATE"), today())
        .bind(QStringLiteral("pEMP_NO"), db::likePrefix(edtSearchEMP_NO->text().trimmed()))
        .bind(QStringLiteral("pEMP_KIND_CODE"), db::likePrefix(edtSearchEMP_KIND_CODE->text().trimmed()))
        .bind(QStringLiteral("pBGN_FROM_DATE"), DateOrDefault(medSearchBGN_FROM_DATE->text(), 2))
        .bind(QStringLiteral("pBGN_TO_DATE"), DateOrDefault(medSearchBGN_TO_DATE->text(), 3))
        .bind(QStringLiteral("pRET_FROM_DATE"), DateOrDefault(medSearchRET_FROM_DATE->text(), 2))
        .bind(QStringLiteral("pRET_TO_DATE"), DateOrDefault(medSearchRET_TO_DATE->text(), 3));
    if (!npns.isEmpty())
        q.bind(QStringLiteral("pPAY_NPNS_GRADE"), npns.toLongLong());
    if (!hins.isEmpty())
        q.bind(QStringLiteral("pPAY_HINS_GRADE"), hins.toLongLong());
    q.exec();
    cdsDef->open(q);
    q.close();
    cdsDef->fieldByName(QStringLiteral("EMP_SOC_ID")).setEditMask(QStringLiteral("999999-9999999;0;"));
    // Set after the open, on the fields of the new result, and therefore repeated with each
    // search.
    for (const char *f : { "NPNS_AMT", "HINS_AMT", "PAY_EINS_AMT", "PAY_NPNS_AMT", "PAY_HINS_AMT", "PAY_HINS_OLD_AMT",
             "PAY_EINS_MONT", "PAY_NPNS_MONT", "PAY_HINS_MONT" })
        cdsDef->fieldByName(QLatin1String(f)).setDisplayFormat(QStringLiteral("#,##0"));
    SetInputState(1);
}

void TfrmQDI120::DoEdit()
{
    // The edit button stays enabled for leavers, so the refusal has to happen here. Mode and input
    // state go back to browsing before the method returns.
    if (hasLeft()) {
        MsgBox(QStringLiteral("퇴직자는 수정 할수 없습니다."), QStringLiteral("수정불가"), MsgError);
        Mode = 1;
        SetInputState(1);
        return;
    }
    // Taken before editing starts; DoSave needs the old grades to tell whether a band has to be
    // looked up.
    m_npnsGrade = cdsDef->fieldByName(QStringLiteral("PAY_NPNS_GRADE")).asString();
    m_hinsGrade = cdsDef->fieldByName(QStringLiteral("PAY_HINS_GRADE")).asString();
    TfrmRecordForm::DoEdit();
    dckPAY_EINS_YN->setFocus(Qt::OtherFocusReason);
}

// Collects the input, checks it, writes the pay base and then adjusts the loaded row. A failed
// check returns before the transaction begins, so nothing has been written and the edit stays
// open.
void TfrmQDI120::DoSave()
{
    // The edit that has the focus may hold text that has not reached its field yet, so each
    // writable edit on cdsDef is pushed into the dataset before anything is read from it.
    for (widgets::DBEdit *e : findChildren<widgets::DBEdit *>())
        if (e->field() && e->field()->dataSet() == cdsDef && !e->isReadOnly())
            e->updateField();
    for (widgets::MaskEdit *e : { medPAY_EINS_DATE, medPAY_NPNS_DATE, medPAY_HINS_DATE })
        MaskEditToField(this, e, cdsDef);
    // Reads from the dataset and not from the controls, which is why the two loops above must run
    // first.
    auto text = [this](const char *f) { return cdsDef->fieldByName(QLatin1String(f)).asString().trimmed(); };
    // Unlike in the search, a grade may not be empty here. An employee stored without one passes,
    // because DoSearch loads NULL as 0, and the save then writes that 0.
    if (!IsNumber(text("PAY_NPNS_GRADE"), NumNotEmpty | NumZeroAllowed))
        return settings::refuseInput(dedPAY_NPNS_GRADE, QStringLiteral("국민연금-등급을 제대로 입력하세요."));
    if (!IsNumber(text("PAY_HINS_GRADE"), NumNotEmpty | NumZeroAllowed))
        return settings::refuseInput(dedPAY_HINS_GRADE, QStringLiteral("건강보험-등급을 제대로 입력하세요."));

    dbsDB().beginIfNone();
    // Writes the full set of insurance columns for one employee, changed or not. Numbers travel as
    // text and are converted by TO_NUM in the database.
    db::Query q(dbsDB(),
        QStringLiteral(
            "UPDATE QD040MS SET PAY_HINS_NO = :pPAY_HINS_NO, PAY_HINS_GRADE = TO_NUM(:pPAY_HINS_GRADE),"
            " PAY_NPNS_GRADE = TO_NUM(:pPAY_NPNS_GRADE), PAY_EINS_YN = :pPAY_EINS_YN, PAY_REM = :pPAY_REM,"
            " PAY_HINS_YN = :pPAY_HINS_YN, PAY_HINS_DATE = :pPAY_HINS_DATE, PAY_HINS_AMT = TO_NUM(:pPAY_HINS_AMT),"
            " PAY_HINS_OLD_AMT = TO_NUM(:pPAY_HINS_OLD_AMT), PAY_HINS_MONT = TO_NUM(:pPAY_HINS_MONT),"
            " PAY_NPNS_DATE = :pPAY_NPNS_DATE, PAY_NPNS_AMT = TO_NUM(:pPAY_NPNS_AMT), PAY_NPNS_MONT = "
            "TO_NUM(:pPAY_NPNS_MONT),"
            " PAY_EINS_DATE = :pPAY_EINS_DATE, PAY_EINS_AMT = TO_NUM(:pPAY_EINS_AMT), PAY_EINS_MONT = "
            "TO_NUM(:pPAY_EINS_MONT),"
            " U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP WHERE EMP_NO = :pEMP_NO"));
    // Parameter names are the field names with a p in front, so a column added to the UPDATE must
    // be added to this list as well. EMP_NO is the key of the WHERE clause; the three U_ values
    // are left to bindAudit.
    for (const char *f : { "PAY_HINS_NO", "PAY_HINS_GRADE", "PAY_NPNS_GRADE", "PAY_EINS_YN", "PAY_REM", "PAY_HINS_YN",
             "PAY_HINS_DATE", "PAY_HINS_AMT", "PAY_HINS_OLD_AMT", "PAY_HINS_MONT", "PAY_NPNS_DATE", "PAY_NPNS_AMT",
             "PAY_NPNS_MONT", "PAY_EINS_DATE", "PAY_EINS_AMT", "PAY_EINS_MONT", "EMP_NO" })
        q.bind(QStringLiteral("p") + QLatin1String(f), text(f));
    forms::bindAudit(q);
    q.exec();
    // Premium and standard income are joined in by the search and are not columns of this UPDATE.
    // They are corrected in the loaded row alone, so the list stays right without searching again.
    if (cdsDef->isEditing()) {
        // A changed grade takes the premium and standard income of its band in force today.
        for (const auto &[field, old, table, amount, standard] :
            { std::tuple { "PAY_NPNS_GRADE", m_npnsGrade, InsuranceTable::Pension, "NPNS_AMT", "NPNS_STND_AMT" },
                std::tuple { "PAY_HINS_GRADE", m_hinsGrade, InsuranceTable::Health, "HINS_AMT", "HINS_STND_AMT" } }) {
            // Grades are compared as text. Going from 7 to 9 leads to a lookup, while an untouched
            // 7 keeps its amounts.
            const QString grade = text(field);
            if (grade == old)
                continue;
            // Today is the right day here because DoEdit turns leavers away, and for everyone else
            // the search uses today as well.
            const procs::payroll::GradeBand band = procs::payroll::gradeBandAt(dbsDB(), table, grade, today());
            // A grade without a band in force leaves both amounts in the row as they stand.
            if (!band.found)
                continue;
            cdsDef->fieldByName(QLatin1String(amount)).setAsString(QString::number(band.premium));
            cdsDef->fieldByName(QLatin1String(standard)).setAsString(QString::number(band.standardIncome));
        }
        cdsDef->post();
    }
    // Comes after the row has been posted, so the band lookups still run inside the transaction of
    // the update.
    dbsDB().commit();
    // Set only once the commit is through; the early returns above leave it untouched.
    SaveOk = 1;
    Mode = 1;
    SetInputState(1);
}

void TfrmQDI120::ControlKeyPress(QWidget *control, QChar &key)
{
    // The pointer comparison settles the type, which makes the static_cast valid: the search
    // fields are Edit, the record fields DBEdit. The key is passed by reference, so the base class
    // receives it as the filter left it.
    if (control == edtSearchPAY_NPNS_GRADE || control == edtSearchPAY_HINS_GRADE)
        NumberKeyFilter(static_cast<widgets::Edit *>(control)->text(), key, NumZeroAllowed);
    else if (control == dedPAY_NPNS_GRADE || control == dedPAY_HINS_GRADE)
        NumberKeyFilter(static_cast<widgets::DBEdit *>(control)->text(), key, NumZeroAllowed);
    TfrmRecordForm::ControlKeyPress(control, key);
}
