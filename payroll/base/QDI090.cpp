/*
 * Shows and maintains the pay data of one employee on eight tabs: a pay base record held in plain
 * controls, four lists with row editing, and three that offer export alone. A search loads the
 * tabs; a save writes its row with SQL in a transaction and then brings the in-memory row into
 * line. Tabs, datasets, grids and panels find one another by object names made from a short
 * suffix, so those names are part of the logic. The methods share Mode (1 browse, 2 edit, 3
 * insert, 0 after a refused search), the row in cdsPay and the OldKey strings. Add or Edit has to
 * come before Save, because they set the old keys that Save compares and updates by.
 */
#include "payroll/base/QDI090.h"

#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/forms/TabLock.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Programs.h"
#include "framework/lib/ScreenGate.h"
#include "framework/lib/Validation.h"
#include "framework/lookup/DeptBtn.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "framework/settings/SettingsKit.h"
#include "payroll/Columns.h"
#include "payroll/PayPasswordEntry.h"
#include "platform/data/DataSet.h"
#include "platform/data/Format.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/RadioGroup.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QGroupBox>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace insa;
using forms::Builder;
using settings::column;

namespace {

// Dynamic property that marks a control as display-only. SetPanelEditable opens a whole input
// panel at once, so tabPanels afterwards looks for this property and locks the marked controls
// again. A new control that shows a derived value needs the mark, or it becomes typeable during an
// edit.
const char kAlwaysReadOnly[] = "insaAlwaysReadOnly";

// The toolbar of each tab: New, Edit, Delete, Excel.
struct TabRights
{
    // Compared with the tab's object name without its leading "tsh", so it has to match the suffix
    // given to the page in the constructor.
    const char *suffix;
    bool add, edit, remove, excel;
};
// ListStateSet looks up the front tab here. The pay base can be edited but not added or deleted,
// since it is one record per employee. The last three tabs allow nothing but the export. A suffix
// that is not in the table gets no rights, because the flags are zeroed before the lookup.
const TabRights kTabRights[] = {
    { "Pay", false, true, false, false },
    { "Club", true, true, true, true },
    { "Scls", true, true, true, true },
    { "Allw", true, true, true, true },
    { "Dedu", true, true, true, true },
    { "Kfcc", false, false, false, true },
    { "HPay", false, false, false, true },
    { "Retr", false, false, false, true },
};

// Turns a check box into the Y/N text of the flag columns. fillPay does the reverse and ticks a
// box for exactly "Y", so a column that was null or blank shows unticked and becomes "N" at the
// next save.
QString yn(const QCheckBox *check)
{
    return check->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
}

// A group box of one-per-line controls.
Builder groupBox(QWidget *parent, QBoxLayout *into, const QString &name, const QString &title)
{
    // The box is owned by its parent widget and the layout by the box, so the returned Builder is
    // just a handle for adding controls and may go out of scope when the tab has been built.
    auto *box = new QGroupBox(title, parent);
    box->setObjectName(name);
    into->addWidget(box);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(2);
    return Builder(box, layout).captionWidth(70);
}

// Digits only, up to `digits` of them.
void numeric(QLineEdit *edit, int digits)
{
    // The pattern also accepts an empty edit. With digits = 2 the user can type "", "7" or "12",
    // but not "123" or "-1". The validator restrains typing alone: text set by fillPay through
    // setText is not checked against it.
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(digits)), edit));
    edit->setAlignment(Qt::AlignRight);
}

// The pay base record: the employee columns, the pay base without the insurance bases and the
// password, the bank name, the readable account number and the open dorm stay.
QString payBaseSql()
{
    // Common tail of the two subselects on the dorm stay. Ordering by the newest entry date with
    // LIMIT 1 keeps each of them to a single row when an employee has several open stays; a scalar
    // subselect that returned two rows would make the whole query fail.
    const QString dorm = QStringLiteral("FROM QI020MS L WHERE L.LODG_PERS = A.EMP_NO AND L.LODG_OUT_DATE IS NULL"
                                        " ORDER BY L.LODG_IN_DATE DESC LIMIT 1");
    // The inner join means an employee missing from QD040MS or QA010MS yields no row at all. The
    // arg call at the end binds to the last literal alone, and both %1 marks are in that literal,
    // so the dorm tail lands in LODG_NAME and LODG_AMT. Without an open stay the name is null and
    // the amount 0. The account number is read through FN_ZA010MS_04, the counterpart of
    // FN_ZA010MS_03 used in savePay, so the two must change together.
    return QStringLiteral("SELECT ")
        + EmpColumnsSQL(
            EmpColsKey | EmpColsPersonnel | EmpColsStep | EmpColsEmployment | EmpColsUnion, QStringLiteral("B"))
        + QStringLiteral(" B.EMP_STAY_CODE STAY_CODE, ")
        + DeptPathSQL(SqlExpr("B.EMP_AFF_DEPT_CODE"), SqlExpr("B.EMP_RET_DATE"), QStringLiteral("R_NAME"))
        + QStringLiteral(" AFF_DEPT_PATH_NAME,"
                         " A.PAY_HMND_MATE_YN, A.PAY_HMND_PRNT_CNT, A.PAY_HMND_CHLD_CNT, A.PAY_HMND_BRTH_CNT,"
                         " A.PAY_HMND_OLD_CNT, A.PAY_HMND_OBS_CNT, A.PAY_HMND_WOMN_YN, A.PAY_HMND_REAR_CNT,"
                         " A.PAY_SPEC_PRT_YN, A.PAY_RET_CALC_YN, A.PAY_CEXP_DEDU_YN, A.PAY_HINS_NO, A.PAY_HINS_GRADE,"
                         " A.PAY_HINS_YN, A.PAY_HINS_REDUCE_YN, A.PAY_HINS_DATE, A.PAY_HINS_AMT, A.PAY_HINS_OLD_AMT,"
                         " A.PAY_NPNS_GRADE, A.PAY_NPNS_DATE, A.PAY_NPNS_AMT, A.PAY_EINS_YN, A.PAY_EINS_DATE,"
                         " A.PAY_EINS_AMT, A.PAY_BANK_CODE, ")
        + CodeNameSQL(QStringLiteral("Q058"), SqlExpr("A.PAY_BANK_CODE"))
        + QStringLiteral(
            " PAY_BANK_NAME, FN_ZA010MS_04(A.PAY_BANK_ACCT_NO) PAY_BANK_ACCT_NO, A.PAY_REM, A.PAY_TAX_RATE,"
            " (SELECT ")
        + CodeNameSQL(QStringLiteral("Q054"), SqlExpr("L.LODG_TOWN_CODE"))
        + QStringLiteral(" || ' ' || L.LODG_BLD_NO || '동' || ' ' || L.LODG_ROOM_NO || '호' %1) LODG_NAME,"
                         " COALESCE((SELECT L.LODG_AMT %1), 0) LODG_AMT"
                         " FROM QD040MS A JOIN QA010MS B ON B.EMP_NO = A.EMP_NO WHERE A.EMP_NO = :pEMP_NO")
              .arg(dorm);
}

} // namespace

// Builds the whole screen in a fixed order: pages first, then their contents, then the
// registration of each page as a record list. The build methods put widgets on the pages, and the
// registration finds those widgets by name, so neither step can move ahead of the one before it.
TfrmQDI090::TfrmQDI090(QWidget *parent)
    : TfrmRecordForm(parent)
{
    setObjectName(QStringLiteral("frmQDI090"));
    setWindowTitle(QStringLiteral("급여기본 관리"));
    settings::dropButton(bbtPrint);
    settings::dropButton(bbtPreview);

    Builder s(panSearch);
    edtSearchEMP_NO = s.edit(QStringLiteral("edtSearchEMP_NO"), QStringLiteral("사원번호"), 70, 8);
    ppwSearchEMP_NO = s.add<TPopupBtn>(QStringLiteral("ppwSearchEMP_NO"));
    wlbSearchEMP_K_NAME = s.label(QStringLiteral("wlbSearchEMP_K_NAME"), QString());
    wlbSearchEMP_K_NAME->setMinimumWidth(80);

    // The display and input panels that come with the base form give way to the tab control,
    // because each tab brings its own controls.
    panDisp->hide();
    panInput->hide();
    pgcMain = new QTabWidget(panMain);
    pgcMain->setObjectName(QStringLiteral("pgcMain"));
    panMain->layout()->addWidget(pgcMain);
    const struct
    {
        // Address of the member pointer, so the loop below can store the new page in tshPay,
        // tshClub and the rest.
        QWidget **tab;
        const char *suffix, *caption;
    } pages[] = {
        { &tshPay, "Pay", "급여기본" },
        { &tshClub, "Club", "동호회" },
        { &tshScls, "Scls", "호봉" },
        { &tshAllw, "Allw", "지급항목" },
        { &tshDedu, "Dedu", "공제항목" },
        { &tshKfcc, "Kfcc", "새마을금고" },
        { &tshHPay, "HPay", "급상여내역" },
        { &tshRetr, "Retr", "소급내역" },
    };
    for (const auto &p : pages) {
        *p.tab = new QWidget;
        (*p.tab)->setObjectName(QStringLiteral("tsh") + QLatin1String(p.suffix));
        // The tab control takes ownership of the page. The order of the pages array is the order
        // on screen, and tabs() returns the same order.
        pgcMain->addTab(*p.tab, QString::fromUtf8(p.caption));
    }
    buildPayTab();
    buildClubTab();
    buildSclsTab();
    // One method builds both item tabs, true for the allowances and false for the deductions;
    // loadItemDates, saveItem and deleteItem use the same flag.
    buildItemTab(true);
    buildItemTab(false);
    buildHistoryTabs();
    // Each tab's list is the record list while the tab is in front.
    for (QWidget *tab : tabs()) {
        const TabParts p = partsOf(tab);
        AddRecordPage(tab, p.ds, p.grid, tab == tshPay ? panPayInput : p.input);
    }

    // The tab stays while a row is edited or inserted.
    forms::lockTabsWhileEditing(
        pgcMain, [this] { return Mode == 2 || Mode == 3; }, widgets::handler(this, [this] {
            // On a change of tab the record list follows, so that the toolbar works on the rows in
            // view. The list state is refreshed once something has been searched; in Mode 0 there
            // is no list to describe.
            SetCurrentList(pageList(pgcMain->currentWidget()));
            if (Mode != 0)
                RefreshListState();
        }));
    // These four lists copy their current row into the input controls on scroll and prepare a new
    // row on insert. cdsPay is left out because its controls are filled by fillPay instead.
    for (data::DataSet *ds : { cdsClub, cdsScls, cdsAllw, cdsDedu }) {
        connect(ds, &data::DataSet::afterScroll, this, widgets::handler(this, [this, ds] { dataSetAfterScroll(ds); }));
        connect(ds, &data::DataSet::afterInsert, this, [this, ds] { InitNewRecord(this, ds); });
    }
}

// Lays out the pay base in three columns of group boxes. The controls are not bound to cdsPay:
// fillPay copies the row into them and savePay reads them back. A new field therefore needs four
// changes: the control here, the column in payBaseSql, an entry in fillPay and a parameter in
// savePay.
void TfrmQDI090::buildPayTab()
{
    auto *outer = new QVBoxLayout(tshPay);
    outer->setContentsMargins(2, 2, 2, 2);
    cdsPay = Builder::dataSet(this, QStringLiteral("cdsPay"));
    panPayInput = new widgets::Panel(tshPay);
    panPayInput->setObjectName(QStringLiteral("panPayInput"));
    outer->addWidget(panPayInput);
    auto *columns = new QHBoxLayout(panPayInput);
    columns->setContentsMargins(2, 2, 2, 2);
    QVBoxLayout *col[3];
    for (auto &c : col) {
        c = new QVBoxLayout;
        columns->addLayout(c, 1);
    }
    // Sunken label for a value that is shown but not typed. The property keeps it locked when
    // tabPanels opens the panel for editing.
    auto label = [](Builder &b, const char *name, const char *caption) {
        auto *l = b.add<widgets::Label>(QString::fromLatin1(name), QString::fromUtf8(caption));
        l->setProperty(kAlwaysReadOnly, true);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        return l;
    };

    Builder emp = groupBox(panPayInput, col[0], QStringLiteral("grpEmp"), QStringLiteral("사원정보"));
    wlbEMP_KIND_NAME = label(emp, "wlbEMP_KIND_NAME", "사원  구분");
    wlbEMP_STAY_NAME = label(emp, "wlbEMP_STAY_NAME", "재직구분");
    wlbEMP_POS_NAME = label(emp, "wlbEMP_POS_NAME", "직      위");
    wlbEMP_CLS_NAME = label(emp, "wlbEMP_CLS_NAME", "직    급");
    wlbEMP_SAL_CLS_NAME = label(emp, "wlbEMP_SAL_CLS_NAME", "호    봉");
    Builder aff = emp.row();
    wlbEMP_AFF_DEPT_CODE = label(aff, "wlbEMP_AFF_DEPT_CODE", "인사부서");
    wlbEMP_AFF_DEPT_CODE->setFixedWidth(40);
    wlbEMP_AFF_DEPT_NAME = label(aff, "wlbEMP_AFF_DEPT_NAME", "");
    Builder acc = emp.row();
    edtEMP_ACC_DEPT_CODE = acc.edit(QStringLiteral("edtEMP_ACC_DEPT_CODE"), QStringLiteral("회계부서"), 40, 4);
    ppdEMP_ACC_DEPT_CODE = acc.add<TDeptBtn>(QStringLiteral("ppdEMP_ACC_DEPT_CODE"));
    wlbEMP_ACC_DEPT_NAME = label(acc, "wlbEMP_ACC_DEPT_NAME", "");
    wlbEMP_GRP_ENT_DATE = label(emp, "wlbEMP_GRP_ENT_DATE", "그룹입사일");
    wlbEMP_ENT_DATE = label(emp, "wlbEMP_ENT_DATE", "입사일자");
    wlbEMP_WORK_BGN_DATE = label(emp, "wlbEMP_WORK_BGN_DATE", "근속시작일");
    wlbEMP_RET_DATE = label(emp, "wlbEMP_RET_DATE", "퇴직일자");
    wlbEMP_SOC_ID = label(emp, "wlbEMP_SOC_ID", "주민번호");
    wlbEMP_SEX_TYPE_NAME = label(emp, "wlbEMP_SEX_TYPE_NAME", "성    별");
    col[0]->addStretch(1);

    Builder apply = groupBox(panPayInput, col[1], QStringLiteral("grpApply"), QStringLiteral("적용"));
    Builder apply1 = apply.row();
    chkPAY_RET_CALC_YN = apply1.check(QStringLiteral("chkPAY_RET_CALC_YN"), QStringLiteral("퇴직금대상"));
    chkPAY_SPEC_PRT_YN = apply1.check(QStringLiteral("chkPAY_SPEC_PRT_YN"), QStringLiteral("급여명세서"));
    chkPAY_CEXP_DEDU_YN = apply1.check(QStringLiteral("chkPAY_CEXP_DEDU_YN"), QStringLiteral("경조비공제"));
    Builder apply2 = apply.row();
    chkEMP_LUNI_YN = apply2.check(QStringLiteral("chkEMP_LUNI_YN"), QStringLiteral("제1노조가입"));
    chkEMP_NEWLUNI_YN = apply2.check(QStringLiteral("chkEMP_NEWLUNI_YN"), QStringLiteral("제2노조가입"));

    Builder family = groupBox(panPayInput, col[1], QStringLiteral("grpFamily"), QStringLiteral("인적공제"));
    // Head counts are limited to two digits, so 99 is the highest that can be typed.
    auto count = [](Builder &b, const char *name, const char *caption) {
        auto *e = b.edit(QString::fromLatin1(name), QString::fromUtf8(caption), 40, 2);
        numeric(e, 2);
        return e;
    };
    Builder family1 = family.row();
    chkPAY_HMND_MATE_YN = family1.check(QStringLiteral("chkPAY_HMND_MATE_YN"), QStringLiteral("배우자"));
    chkPAY_HMND_WOMN_YN = family1.check(QStringLiteral("chkPAY_HMND_WOMN_YN"), QStringLiteral("부녀자"));
    Builder family2 = family.row();
    edtPAY_HMND_PRNT_CNT = count(family2, "edtPAY_HMND_PRNT_CNT", "부  모");
    edtPAY_HMND_CHLD_CNT = count(family2, "edtPAY_HMND_CHLD_CNT", "자  녀");
    Builder family3 = family.row();
    edtPAY_HMND_BRTH_CNT = count(family3, "edtPAY_HMND_BRTH_CNT", "형  제");
    edtPAY_HMND_OLD_CNT = count(family3, "edtPAY_HMND_OLD_CNT", "경  로");
    Builder family4 = family.row();
    edtPAY_HMND_OBS_CNT = count(family4, "edtPAY_HMND_OBS_CNT", "장  애");
    edtPAY_HMND_REAR_CNT = count(family4, "edtPAY_HMND_REAR_CNT", "자녀(7세~20세)");

    Builder bank = groupBox(panPayInput, col[1], QStringLiteral("grpBank"), QStringLiteral("급여지급은행"));
    Builder bank1 = bank.row();
    edtPAY_BANK_CODE = bank1.edit(QStringLiteral("edtPAY_BANK_CODE"), QStringLiteral("은행"), 30, 2);
    ppwPAY_BANK_CODE = bank1.add<TPopupBtn>(QStringLiteral("ppwPAY_BANK_CODE"));
    wlbPAY_BANK_NAME = label(bank1, "wlbPAY_BANK_NAME", "");
    edtPAY_BANK_ACCT_NO = bank.edit(QStringLiteral("edtPAY_BANK_ACCT_NO"), QStringLiteral("계좌"), 160, 20);

    Builder dorm = groupBox(panPayInput, col[1], QStringLiteral("grpDorm"), QStringLiteral("숙소"));
    wlbLODG_NAME = label(dorm, "wlbLODG_NAME", "숙소");
    wlbLODG_AMT = label(dorm, "wlbLODG_AMT", "숙소비");
    wlbLODG_AMT->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    col[1]->addStretch(1);

    // Amounts take up to eight digits, so 99999999 is the highest that can be typed, and no sign
    // or separator. savePay binds the text as it stands.
    auto money = [](Builder &b, const char *name, const char *caption) {
        auto *e = b.edit(QString::fromLatin1(name), QString::fromUtf8(caption), 90, 8);
        numeric(e, 8);
        return e;
    };
    Builder health = groupBox(panPayInput, col[2], QStringLiteral("grpHins"), QStringLiteral("건강보험"));
    health.captionWidth(120);
    Builder health1 = health.row();
    edtPAY_HINS_GRADE = health1.edit(QStringLiteral("edtPAY_HINS_GRADE"), QStringLiteral("등  급"), 40, 3);
    numeric(edtPAY_HINS_GRADE, 3);
    chkPAY_HINS_YN = health1.check(QStringLiteral("chkPAY_HINS_YN"), QStringLiteral("가입"));
    chkPAY_HINS_REDUCE_YN = health1.check(QStringLiteral("chkPAY_HINS_REDUCE_YN"), QStringLiteral("경감"));
    edtPAY_HINS_NO = health.edit(QStringLiteral("edtPAY_HINS_NO"), QStringLiteral("증번호"), 100, 10);
    medPAY_HINS_DATE = health.dateEdit(QStringLiteral("medPAY_HINS_DATE"), QStringLiteral("취득일"));
    edtPAY_HINS_AMT = money(health, "edtPAY_HINS_AMT", "월정액");
    edtPAY_HINS_OLD_AMT = money(health, "edtPAY_HINS_OLD_AMT", "장기요양보험월정액");

    Builder pension = groupBox(panPayInput, col[2], QStringLiteral("grpNpns"), QStringLiteral("국민연금"));
    edtPAY_NPNS_GRADE = pension.edit(QStringLiteral("edtPAY_NPNS_GRADE"), QStringLiteral("등  급"), 40, 3);
    numeric(edtPAY_NPNS_GRADE, 3);
    medPAY_NPNS_DATE = pension.dateEdit(QStringLiteral("medPAY_NPNS_DATE"), QStringLiteral("취득일"));
    edtPAY_NPNS_AMT = money(pension, "edtPAY_NPNS_AMT", "월정액");

    Builder employment = groupBox(panPayInput, col[2], QStringLiteral("grpEins"), QStringLiteral("고용보험"));
    chkPAY_EINS_YN = employment.check(QStringLiteral("chkPAY_EINS_YN"), QStringLiteral("가  입"));
    edtPAY_EINS_AMT = money(employment, "edtPAY_EINS_AMT", "월정액");
    medPAY_EINS_DATE = employment.dateEdit(QStringLiteral("medPAY_EINS_DATE"), QStringLiteral("취득일"));

    Builder other = groupBox(panPayInput, col[2], QStringLiteral("grpOther"), QString());
    other.captionWidth(120);
    edtPAY_REM = other.edit(QStringLiteral("edtPAY_REM"), QStringLiteral("비  고"), 0, 100);
    // Starts empty and is cleared by fillPay and after a save. Text in it at save time means a new
    // password, which is why the stored one is not loaded here.
    edtPAY_PW = other.edit(QStringLiteral("edtPAY_PW"), QStringLiteral("급여확인비밀번호"), 0, 100);
    edtPAY_PW->setEchoMode(QLineEdit::Password);
    // The index of the chosen button is what PAY_TAX_RATE holds: 0 for 80%, 1 for 100%, 2 for
    // 120%. Reordering the captions would change the meaning of stored rows, and a fourth choice
    // would also need the range test in fillPay widened.
    rdgPAY_TAX_RATE = other.radioGroup(QStringLiteral("rdgPAY_TAX_RATE"), QStringLiteral("원천징수 세액 선택"),
        { QStringLiteral("80%"), QStringLiteral("100%"), QStringLiteral("120%") }, 3);
    col[2]->addStretch(1);
}

// Common frame of a list tab: the list on the left takes the spare width, the input panel on the
// right has a fixed one. The dataset and panels are not returned; callers fetch them with
// findChild by the names made here from the suffix, and partsOf relies on the same names later.
void TfrmQDI090::buildListTab(QWidget *tab, const QString &suffix)
{
    auto *layout = new QHBoxLayout(tab);
    layout->setContentsMargins(2, 2, 2, 2);
    auto *display = new widgets::Panel(tab);
    display->setObjectName(QStringLiteral("pan") + suffix + QStringLiteral("Display"));
    // Installs itself as the panel's layout and is owned by it, so the pointer need not be kept.
    new QVBoxLayout(display);
    auto *input = new widgets::Panel(tab, widgets::Panel::Bevel::Raised);
    input->setObjectName(QStringLiteral("pan") + suffix + QStringLiteral("Input"));
    input->setFixedWidth(313);
    auto *inputLayout = new QVBoxLayout(input);
    inputLayout->setAlignment(Qt::AlignTop);
    layout->addWidget(display, 1);
    layout->addWidget(input);
    Builder::dataSet(this, QStringLiteral("cds") + suffix);
}

// The club's name and fee belong to the club table QI110MS. The row of the employee holds just the
// code, so name and fee are shown in bound edits but marked display-only, and saveClub does not
// write them.
void TfrmQDI090::buildClubTab()
{
    buildListTab(tshClub, QStringLiteral("Club"));
    cdsClub = findChild<data::DataSet *>(QStringLiteral("cdsClub"));
    panClubDisplay = tshClub->findChild<widgets::Panel *>(QStringLiteral("panClubDisplay"));
    panClubInput = tshClub->findChild<widgets::Panel *>(QStringLiteral("panClubInput"));
    Builder display(panClubDisplay);
    rgrClub = display.grid(QStringLiteral("rgrClub"), cdsClub,
        { column(QStringLiteral("CLUB_NAME"), QStringLiteral("동호회"), 150),
            payroll::amountColumn("CLUB_AMT", "동호회비") });
    lblClubRecordCount = display.label(QStringLiteral("lblClubRecordCount"), QString());
    Builder in(panClubInput);
    Builder code = in.row();
    dedClubCLUB_CODE = code.dbEdit(
        QStringLiteral("dedClubCLUB_CODE"), QStringLiteral("동 호 회"), cdsClub, QStringLiteral("CLUB_CODE"), 50);
    ppwClubCLUB_CODE = code.add<TPopupBtn>(QStringLiteral("ppwClubCLUB_CODE"));
    dedClubCLUB_NAME = code.dbEdit(QStringLiteral("dedClubCLUB_NAME"), QString(), cdsClub, QStringLiteral("CLUB_NAME"));
    dedClubCLUB_AMT = in.dbEdit(
        QStringLiteral("dedClubCLUB_AMT"), QStringLiteral("동호회비"), cdsClub, QStringLiteral("CLUB_AMT"), 100);
    for (QWidget *w : { static_cast<QWidget *>(dedClubCLUB_NAME), static_cast<QWidget *>(dedClubCLUB_AMT) })
        w->setProperty(kAlwaysReadOnly, true);
}

// A step row stores a date and a step code. Class name, step name and basic pay are derived from
// other tables by loadSteps or on leaving an edit, hence the display-only marks at the end.
void TfrmQDI090::buildSclsTab()
{
    buildListTab(tshScls, QStringLiteral("Scls"));
    cdsScls = findChild<data::DataSet *>(QStringLiteral("cdsScls"));
    panSclsDisplay = tshScls->findChild<widgets::Panel *>(QStringLiteral("panSclsDisplay"));
    panSclsInput = tshScls->findChild<widgets::Panel *>(QStringLiteral("panSclsInput"));
    Builder display(panSclsDisplay);
    rgrScls = display.grid(QStringLiteral("rgrScls"), cdsScls,
        { column(QStringLiteral("PSCL_BGN_DATE"), QStringLiteral("기준일자"), 80, Qt::AlignCenter),
            column(QStringLiteral("ANN_CLS_NAME"), QStringLiteral("직급"), 80),
            column(QStringLiteral("PSCL_SAL_CLS_NAME"), QStringLiteral("호봉"), 70, Qt::AlignCenter),
            payroll::amountColumn("SCLS_BASIC_AMT", "기본급", 90) });
    lblSclsRecordCount = display.label(QStringLiteral("lblSclsRecordCount"), QString());
    Builder in(panSclsInput);
    // Unlike its neighbours this date edit is not bound to a dataset column, so saveStep has to
    // copy the date into the row itself.
    medSclsPSCL_BGN_DATE = in.dateEdit(QStringLiteral("medSclsPSCL_BGN_DATE"), QStringLiteral("기준일자"));
    dedSclsANN_CLS_NAME = in.dbEdit(QStringLiteral("dedSclsANN_CLS_NAME"), QStringLiteral("직    급"), cdsScls,
        QStringLiteral("ANN_CLS_NAME"), 100);
    Builder step = in.row();
    dedSclsPSCL_SAL_CLS_CODE = step.dbEdit(QStringLiteral("dedSclsPSCL_SAL_CLS_CODE"), QStringLiteral("호    봉"),
        cdsScls, QStringLiteral("PSCL_SAL_CLS_CODE"), 40);
    ppwSclsPSCL_SAL_CLS_CODE = step.add<TPopupBtn>(QStringLiteral("ppwSclsPSCL_SAL_CLS_CODE"));
    dedSclsPSCL_SAL_CLS_NAME = step.dbEdit(
        QStringLiteral("dedSclsPSCL_SAL_CLS_NAME"), QString(), cdsScls, QStringLiteral("PSCL_SAL_CLS_NAME"));
    dedSclsSCLS_BASIC_AMT = in.dbEdit(QStringLiteral("dedSclsSCLS_BASIC_AMT"), QStringLiteral("기 본 급"), cdsScls,
        QStringLiteral("SCLS_BASIC_AMT"), 100);
    for (QWidget *w : { static_cast<QWidget *>(dedSclsANN_CLS_NAME), static_cast<QWidget *>(dedSclsPSCL_SAL_CLS_NAME),
             static_cast<QWidget *>(dedSclsSCLS_BASIC_AMT) })
        w->setProperty(kAlwaysReadOnly, true);
}

void TfrmQDI090::FormCreate()
{
    TfrmRecordForm::FormCreate();
    // The constructor removed both buttons; the rights are zeroed to match.
    AllowPrint = AllowPreview = 0;
    OnChange(edtSearchEMP_NO) = [this](QObject *sender) { codeEditChange(sender); };
    InitFormControls(this, edtSearchEMP_NO);
    // A refused user leaves here, before the lookups are set up and the panels are put in their
    // first state.
    if (!CheckHrScreen(this))
        return;
    pgcMain->setCurrentIndex(0);
    // The condition limits the employee lookup to people who have a pay base row. payBaseSql joins
    // on that same row, so a person without one could be picked but would load nothing.
    SetEmpPopup(ppwSearchEMP_NO, SqlExpr(" and exists (select EMP_NO from QD040MS where EMP_NO = A.EMP_NO) "),
        RightAffiliation, 2, {}, false, {}, {}, {}, 2);
    SetCodePopup(ppwPAY_BANK_CODE, 0, QStringLiteral("Q058"));
    SetCodePopup(ppwSclsPSCL_SAL_CLS_CODE, 0, QStringLiteral("Q007"), SqlExpr("AND LENGTH(ITEM15)=2"));
    SetCodePopup(ppwClubCLUB_CODE, 14, QString());
    SetCodePopup(ppwAllwALLW_CODE, 9, QString());
    SetCodePopup(ppwDeduDEDU_CODE, 10, QString());
    // The department lookup is switched to accounting departments as of today. ControlExit sets
    // the date again, so a screen left open past midnight does not go on using yesterday.
    ppdEMP_ACC_DEPT_CODE->DeptAcc = true;
    ppdEMP_ACC_DEPT_CODE->RefeDate = QDate::currentDate();
    // No tab means all tabs, so the screen starts with every list closed and every input locked.
    SetPanelState(nullptr, StateReset);
}

// Opens straight on an employee handed over by another screen. The parameter is cleared before the
// search, so showing the form again later does not repeat it and replace what the user has
// searched since.
void TfrmQDI090::FormShow()
{
    if (HandOverParam1.isEmpty())
        return;
    edtSearchEMP_NO->setText(HandOverParam1);
    HandOverParam1.clear();
    bbtSearchClick();
}

// ---- Tab machinery

QList<QWidget *> TfrmQDI090::tabs() const
{
    return { tshPay, tshClub, tshScls, tshAllw, tshDedu, tshKfcc, tshHPay, tshRetr };
}

// Collects the parts of a tab by name. For "tshScls", mid(3) gives "Scls", which leads to cdsScls,
// rgrScls, panSclsDisplay, panSclsInput and lblSclsRecordCount. The dataset is looked up under the
// form, the widgets under the tab. A part that does not exist stays null, as the grid of the pay
// base does, so callers have to test before use.
TfrmQDI090::TabParts TfrmQDI090::partsOf(QWidget *tab) const
{
    TabParts p;
    if (!tab)
        return p;
    p.suffix = tab->objectName().mid(3);
    p.ds = findChild<data::DataSet *>(QStringLiteral("cds") + p.suffix);
    p.grid = tab->findChild<widgets::Grid *>(QStringLiteral("rgr") + p.suffix);
    p.display = tab->findChild<widgets::Panel *>(QStringLiteral("pan") + p.suffix + QStringLiteral("Display"));
    p.input = tab->findChild<widgets::Panel *>(QStringLiteral("pan") + p.suffix + QStringLiteral("Input"));
    p.count = tab->findChild<widgets::Label *>(QStringLiteral("lbl") + p.suffix + QStringLiteral("RecordCount"));
    return p;
}

// Three cases. Without a tab, every tab is set with its data included and the form state follows.
// For the tab in front, the form's own state change does the work through InputStateSet. For a tab
// behind, the panels are set directly and the list state is refreshed, leaving the form state
// alone.
void TfrmQDI090::SetPanelState(QWidget *tab, PanelState state)
{
    if (!tab) {
        for (QWidget *t : tabs())
            tabPanels(t, state, true);
        SetInputState(state);
    } else if (tab == currentPage()) {
        SetInputState(state);
    } else {
        tabPanels(tab, state, false);
        RefreshListState();
    }
}

// Applies a state to the panels of one tab. The flag says whether the state is meant for the whole
// screen: a reset then also closes the tab's rows, whereas a reset of a single list tab leaves its
// dataset open.
void TfrmQDI090::tabPanels(QWidget *t, PanelState state, bool all)
{
    const TabParts p = partsOf(t);
    // The list can be used while nothing is being edited. During an edit or insert it is disabled,
    // so the user cannot move to another row and leave the input panel describing the wrong one.
    if (p.display)
        p.display->setEnabled(state == StateReset || state == StateBrowse);
    if (p.input) {
        const bool open = state == StateInsert || state == StateEdit;
        SetPanelEditable(p.input, !open, state == StateBrowse || state == StateEdit);
        if (open)
            for (QWidget *w : p.input->findChildren<QWidget *>())
                if (w->property(kAlwaysReadOnly).toBool())
                    SetControlEditable(w, true, true);
    }
    if (state == StateReset && all && p.ds) {
        p.ds->close();
        // The reference lists and the summary go with the rows.
        if (t == tshAllw || t == tshDedu)
            (t == tshAllw ? cdsAllwDate : cdsDeduDate)->close();
        if (t == tshAllw)
            for (QLabel *l : { wlbAllwBASIC_AMT, wlbAllwOT_AMT, wlbAllwETC_AMT, wlbAllwTOT_AMT })
                l->clear();
        int n = 0;
        ShowRecordCount(n, p.ds, this, p.count ? p.count : lblRecordCount, false);
    }
    // The history tabs have their own way of closing, which is needed only when the whole screen
    // is reset.
    if (state == StateReset && all && (t == tshKfcc || t == tshHPay || t == tshRetr))
        closeHistory(t);
    // The pay base is emptied on any reset, whatever the flag says. The dataset is closed first
    // because fillPay blanks the controls when it finds no open row.
    if (t == tshPay && state == StateReset) {
        cdsPay->close();
        fillPay();
    }
}

// Hook for a state change of the form. The panels of the front tab follow the state first, then
// the toolbar rights are worked out again.
void TfrmQDI090::InputStateSet(int state)
{
    tabPanels(currentPage(), PanelState(state), false);
    ListStateSet();
}

void TfrmQDI090::ListStateSet()
{
    colourStatus();
    const TabParts p = partsOf(pgcMain->currentWidget());
    // Starting from zero, a tab without an entry in kTabRights offers nothing, and no right
    // carries over from the tab shown before.
    AllowAdd = AllowEdit = AllowDelete = AllowExcel = 0;
    for (const TabRights &r : kTabRights)
        if (p.suffix == QLatin1String(r.suffix)) {
            // A tab whose list is not built yet offers nothing.
            const bool built = p.ds != nullptr;
            AllowAdd = r.add && built ? 1 : 0;
            AllowEdit = r.edit && built ? 1 : 0;
            AllowDelete = r.remove && built ? 1 : 0;
            AllowExcel = r.excel && built ? 1 : 0;
        }
    // The tab's own count beside its list.
    if (p.count) {
        int n = 0;
        ShowRecordCount(n, p.ds, this, p.count, false);
    }
}

// Refills the controls while browsing only. In Mode 2 the same controls hold what the user is
// typing, and filling them would throw that away.
void TfrmQDI090::RecordShown()
{
    if (currentPage() == tshPay && Mode == 1)
        fillPay();
}

// Ending the browse state clears every tab, not just the one in front, because all of them show
// the same employee.
void TfrmQDI090::BrowsingEnded()
{
    for (QWidget *t : tabs())
        tabPanels(t, StateReset, true);
}

void TfrmQDI090::colourStatus()
{
    // Stay code "02" turns the status label red. In any other case, including no loaded row, the
    // form's normal text colour is put back, otherwise the red would remain for the next employee.
    const bool leaver = cdsPay->isActive() && !cdsPay->isEmpty()
        && cdsPay->fieldByName(QStringLiteral("STAY_CODE")).asString() == QLatin1String("02");
    QPalette pal = wlbEMP_STAY_NAME->palette();
    pal.setColor(QPalette::WindowText, leaver ? QColor(Qt::red) : palette().color(QPalette::WindowText));
    wlbEMP_STAY_NAME->setPalette(pal);
}

// ---- Loading

QString TfrmQDI090::searchedEmpNo() const
{
    // Loads, saves and deletes all take the employee from here, so they agree on the key without a
    // second copy of it.
    return edtSearchEMP_NO->text().trimmed();
}

// Reads the pay base row into cdsPay and, if asked, into the controls. An empty result is closed,
// so an active cdsPay means an employee was found. Passing false keeps the controls as the user
// left them, which savePay needs after writing them.
void TfrmQDI090::loadPay(bool fillControls)
{
    settings::openList(cdsPay, payBaseSql(), { { QStringLiteral("pEMP_NO"), searchedEmpNo() } });
    if (cdsPay->isEmpty())
        cdsPay->close();
    if (fillControls)
        fillPay();
}

// Copies the pay base row into the unbound controls. With no row loaded, value returns an empty
// string for any field, so the same code blanks the texts, unticks the boxes and clears the tax
// choice; closing the dataset and calling this is how the tab is emptied.
void TfrmQDI090::fillPay()
{
    const bool loaded = cdsPay->isActive() && !cdsPay->isEmpty();
    auto value
        = [&](const char *field) { return loaded ? cdsPay->fieldByName(QLatin1String(field)).asString() : QString(); };
    const struct
    {
        QLabel *label;
        const char *field;
    } labels[] = {
        { wlbEMP_KIND_NAME, "EMP_KIND_NAME" },
        { wlbEMP_STAY_NAME, "EMP_STAY_NAME" },
        { wlbEMP_POS_NAME, "EMP_POS_NAME" },
        { wlbEMP_CLS_NAME, "EMP_CLS_NAME" },
        { wlbEMP_SAL_CLS_NAME, "EMP_SAL_CLS_NAME" },
        { wlbEMP_AFF_DEPT_CODE, "EMP_AFF_DEPT_CODE" },
        { wlbEMP_AFF_DEPT_NAME, "AFF_DEPT_PATH_NAME" },
        { wlbEMP_ACC_DEPT_NAME, "EMP_ACC_DEPT_NAME" },
        { wlbEMP_GRP_ENT_DATE, "EMP_GRP_ENT_DATE" },
        { wlbEMP_ENT_DATE, "EMP_ENT_DATE" },
        { wlbEMP_WORK_BGN_DATE, "EMP_WORK_BGN_DATE" },
        { wlbEMP_RET_DATE, "EMP_RET_DATE" },
        { wlbEMP_SEX_TYPE_NAME, "EMP_SEX_TYPE_NAME" },
        { wlbPAY_BANK_NAME, "PAY_BANK_NAME" },
        { wlbLODG_NAME, "LODG_NAME" },
    };
    for (const auto &l : labels)
        l.label->setText(value(l.field));
    const QString soc = value("EMP_SOC_ID");
    // A 13-character number is shown as six characters, a hyphen and the last seven: ABCDEF1234567
    // becomes ABCDEF-1234567. An empty value stays empty instead of showing a lone hyphen.
    wlbEMP_SOC_ID->setText(soc.isEmpty() ? QString() : soc.left(6) + QLatin1Char('-') + soc.right(7));
    // 150000 is shown as 150,000. Without a row the label is blank, which differs from the 0 shown
    // for an employee who has no open dorm stay.
    wlbLODG_AMT->setText(loaded ? data::formatNumberText(QStringLiteral("#,##0"), value("LODG_AMT")) : QString());

    const struct
    {
        QCheckBox *check;
        const char *field;
    } checks[] = {
        { chkPAY_RET_CALC_YN, "PAY_RET_CALC_YN" },
        { chkPAY_SPEC_PRT_YN, "PAY_SPEC_PRT_YN" },
        { chkPAY_CEXP_DEDU_YN, "PAY_CEXP_DEDU_YN" },
        { chkEMP_LUNI_YN, "EMP_LUNI_YN" },
        { chkEMP_NEWLUNI_YN, "EMP_NEWLUNI_YN" },
        { chkPAY_HMND_MATE_YN, "PAY_HMND_MATE_YN" },
        { chkPAY_HMND_WOMN_YN, "PAY_HMND_WOMN_YN" },
        { chkPAY_HINS_YN, "PAY_HINS_YN" },
        { chkPAY_HINS_REDUCE_YN, "PAY_HINS_REDUCE_YN" },
        { chkPAY_EINS_YN, "PAY_EINS_YN" },
    };
    for (const auto &c : checks)
        c.check->setChecked(value(c.field) == QLatin1String("Y"));

    const struct
    {
        QLineEdit *edit;
        const char *field;
    } edits[] = {
        { edtEMP_ACC_DEPT_CODE, "EMP_ACC_DEPT_CODE" },
        { edtPAY_HMND_PRNT_CNT, "PAY_HMND_PRNT_CNT" },
        { edtPAY_HMND_CHLD_CNT, "PAY_HMND_CHLD_CNT" },
        { edtPAY_HMND_BRTH_CNT, "PAY_HMND_BRTH_CNT" },
        { edtPAY_HMND_OLD_CNT, "PAY_HMND_OLD_CNT" },
        { edtPAY_HMND_OBS_CNT, "PAY_HMND_OBS_CNT" },
        { edtPAY_HMND_REAR_CNT, "PAY_HMND_REAR_CNT" },
        { edtPAY_BANK_CODE, "PAY_BANK_CODE" },
        { edtPAY_BANK_ACCT_NO, "PAY_BANK_ACCT_NO" },
        { edtPAY_HINS_GRADE, "PAY_HINS_GRADE" },
        { edtPAY_HINS_NO, "PAY_HINS_NO" },
        { edtPAY_HINS_AMT, "PAY_HINS_AMT" },
        { edtPAY_HINS_OLD_AMT, "PAY_HINS_OLD_AMT" },
        { edtPAY_NPNS_GRADE, "PAY_NPNS_GRADE" },
        { edtPAY_NPNS_AMT, "PAY_NPNS_AMT" },
        { edtPAY_EINS_AMT, "PAY_EINS_AMT" },
        { edtPAY_REM, "PAY_REM" },
        { medPAY_HINS_DATE, "PAY_HINS_DATE" },
        { medPAY_NPNS_DATE, "PAY_NPNS_DATE" },
        { medPAY_EINS_DATE, "PAY_EINS_DATE" },
    };
    for (const auto &e : edits) {
        // setText emits change signals. They are blocked while the row is copied, so that a
        // handler on a code edit does not take the loading for typing and clear the name that was
        // filled in above.
        const QSignalBlocker quiet(e.edit);
        e.edit->setText(value(e.field));
    }
    // The stored password is never shown; text typed here becomes the new one.
    edtPAY_PW->clear();
    const QString rate = value("PAY_TAX_RATE");
    // Only a single character from 0 to 2 selects a button: "1" gives 100%. Null, blank or
    // anything else gives -1, no choice, and savePay turns that back into an empty value.
    rdgPAY_TAX_RATE->setItemIndex(rate.size() == 1 && rate[0] >= u'0' && rate[0] <= u'2' ? rate.toInt() : -1);
}

// The left join keeps an employee's club in the list even if the club table no longer has it; name
// and fee are then empty, and the row can still be corrected or deleted.
void TfrmQDI090::loadClubs()
{
    settings::openList(cdsClub,
        QStringLiteral(
            "SELECT A.CLUB_CODE, B.CLUB_NAME, B.CLUB_AMT FROM QD060MS A"
            " LEFT JOIN QI110MS B ON B.CLUB_CODE = A.CLUB_CODE WHERE A.EMP_NO = :pEMP_NO ORDER BY A.CLUB_CODE"),
        { { QStringLiteral("pEMP_NO"), searchedEmpNo() } });
    cdsClub->fieldByName(QStringLiteral("CLUB_AMT")).setDisplayFormat(QStringLiteral("#,##0"));
}

// Class and basic pay are not columns of QD050MS but are worked out per row by nested subselects:
// the class expression is itself an argument of the step table lookup. The newest row comes first,
// matching the order by which syncCurrentStep picks the current step.
void TfrmQDI090::loadSteps()
{
    // The class as of each row's date (the latest order that is not a concurrent post) and the
    // basic pay of that class and step in the step table in force at the date.
    const QString cls = AnnAsOfSQL(SqlExpr("A.EMP_NO"), SqlExpr("A.PSCL_BGN_DATE"), QStringLiteral("ANN_CLS_CODE"));
    settings::openList(cdsScls,
        QStringLiteral("SELECT A.PSCL_BGN_DATE, ")
            + AnnAsOfSQL(SqlExpr("A.EMP_NO"), SqlExpr("A.PSCL_BGN_DATE"), QStringLiteral("ANN_CLS_NAME"))
            + QStringLiteral(" ANN_CLS_NAME, A.PSCL_SAL_CLS_CODE, ")
            + CodeNameSQL(QStringLiteral("Q007"), SqlExpr("A.PSCL_SAL_CLS_CODE"))
            + QStringLiteral(" PSCL_SAL_CLS_NAME, ")
            + RefTableSQL(1, SqlExpr("A.PSCL_BGN_DATE"), SqlExpr(cls), SqlExpr("A.PSCL_SAL_CLS_CODE"), {},
                QStringLiteral("SCLS_BASIC_AMT"))
            + QStringLiteral(" SCLS_BASIC_AMT FROM QD050MS A WHERE A.EMP_NO = :pEMP_NO ORDER BY A.PSCL_BGN_DATE DESC"),
        { { QStringLiteral("pEMP_NO"), searchedEmpNo() } });
    cdsScls->fieldByName(QStringLiteral("SCLS_BASIC_AMT")).setDisplayFormat(QStringLiteral("#,##0"));
}

// Copies the current row into the input controls. It is skipped during an insert, where there is
// no stored row to show, and for an empty list. It runs from the afterScroll signal and directly
// from DoDelete.
void TfrmQDI090::dataSetAfterScroll(QObject *sender)
{
    auto *ds = qobject_cast<data::DataSet *>(sender);
    if (!ds || !ds->isActive() || ds->state() == data::DataSet::State::Insert || ds->isEmpty())
        return;
    LoadRecordToControls(this, ds);
}

// Reacts to typing in a code edit by removing the name that belonged to the old code.
void TfrmQDI090::codeEditChange(QObject *sender)
{
    auto *edit = qobject_cast<QWidget *>(sender);
    ClearCodeName(this, edit);
    // A changed step or club also loses its amount.
    data::DataSet *ds = edit == dedSclsPSCL_SAL_CLS_CODE ? cdsScls : edit == dedClubCLUB_CODE ? cdsClub : nullptr;
    // Emptying the amount is what makes ControlExit look it up again, since it fetches an amount
    // only when the field is empty. The editing test keeps the dataset untouched when the text
    // changes merely because another row is shown.
    if (ds && ds->isEditing())
        ds->fieldByName(ds == cdsScls ? QStringLiteral("SCLS_BASIC_AMT") : QStringLiteral("CLUB_AMT")).clear();
}

// ---- Hooks

void TfrmQDI090::DoSearch()
{
    // The number has to fill the edit completely; a shorter one is refused before any query. Mode
    // 0 and the button update then take the screen out of browsing.
    const int width = binding::maxLengthOf(edtSearchEMP_NO);
    if (searchedEmpNo().size() != width) {
        Refuse(edtSearchEMP_NO,
            QStringLiteral("사원번호(") + QString::number(width) + QStringLiteral("자리)를 제대로 입력하세요."),
            QStringLiteral("조건오류"));
        Mode = 0;
        SetButtonState();
        return;
    }
    // The reload after a pay base save keeps the controls as they are.
    if (Mode == 2) {
        loadPay(false);
        return;
    }
    // Per-search flags are cleared here, after the early return above, so the reload that follows
    // a pay base save does not disturb them.
    NoAllwDetail = NoDeduDetail = SclsResearch = Exporting = false;
    repaint();
    // The lists stay open while they are loaded; the browse state at the end closes an empty one.
    CloseEmptyList = false;
    {
        // The guard sets the flag back when the block is left, also if one of the loads throws;
        // otherwise empty lists would stay open from then on.
        const auto restore = qScopeGuard([this] { CloseEmptyList = true; });
        // Mode 3 means the search follows an insert. Then just the list in front is read again and
        // the other tabs keep their rows; in the remaining modes everything is loaded.
        if (Mode != 3)
            loadPay(true);
        QWidget *active = pgcMain->currentWidget();
        if (Mode != 3 || active == tshClub)
            loadClubs();
        if (Mode != 3 || active == tshScls)
            loadSteps();
        if (Mode != 3 || active == tshAllw) {
            // The dates of the allowances are loaded before the summary is worked out.
            loadItemDates(true);
            allwSummary();
        }
        if (Mode != 3 || active == tshDedu)
            loadItemDates(false);
        if (Mode != 3)
            loadHistories();
    }
    // Puts all tabs into the browse state together, after the guard has restored the closing of
    // empty lists.
    SetPanelState(nullptr, StateBrowse);
}

// Empty old keys mark a new row: saveStep and saveClub compare the typed key with OldKey1, and
// against an empty string any typed key counts as changed and is checked for a duplicate. They are
// cleared before the base class starts the insert.
void TfrmQDI090::DoAdd()
{
    OldKey1.clear();
    OldKey2.clear();
    OldKey3.clear();
    TfrmRecordForm::DoAdd();
    // The focus moves only if the base class really went into insert mode.
    if (Mode == 3)
        firstInput(recordList())->setFocus(Qt::OtherFocusReason);
}

void TfrmQDI090::DoEdit()
{
    QWidget *tab = pgcMain->currentWidget();
    if (tab == tshPay) {
        // The pay base is edited in its own controls, not in its row.
        SetInputState(StateEdit);
        edtEMP_ACC_DEPT_CODE->setFocus(Qt::OtherFocusReason);
        return;
    }
    const TabParts p = partsOf(tab);
    auto value = [&p](const char *field) { return p.ds->fieldByName(QLatin1String(field)).asString(); };
    // The key is remembered before editing starts, because the user may change it. The update then
    // finds the stored row by the old value, and the duplicate check is skipped if the key is
    // unchanged. Steps and clubs need one part, the item tabs three: code, begin and end. Unused
    // parts are emptied so that nothing remains from another tab.
    OldKey2.clear();
    OldKey3.clear();
    if (p.ds == cdsScls) {
        OldKey1 = value("PSCL_BGN_DATE");
    } else if (p.ds == cdsClub) {
        OldKey1 = value("CLUB_CODE");
    } else if (p.ds == cdsAllw) {
        OldKey1 = value("ALLW_CODE");
        OldKey2 = value("PALW_BGN_DATE");
        OldKey3 = value("PALW_END_DATE");
    } else {
        OldKey1 = value("DEDU_CODE");
        OldKey2 = value("PDED_BGN_YM");
        OldKey3 = value("PDED_END_YM");
    }
    TfrmRecordForm::DoEdit();
    firstInput(p.ds)->setFocus(Qt::OtherFocusReason);
}

// Sends the save to the method of the front tab. The history tabs have no branch, so a save there
// does nothing.
void TfrmQDI090::DoSave()
{
    QWidget *tab = pgcMain->currentWidget();
    if (tab == tshPay)
        savePay();
    else if (tab == tshScls)
        saveStep();
    else if (tab == tshClub)
        saveClub();
    else if (tab == tshAllw || tab == tshDedu)
        saveItem(tab == tshAllw);
}

// Edit that gets the focus when a row is added or edited. The club code is the fallback for any
// other list, so a new list tab needs its own case.
QWidget *TfrmQDI090::firstInput(data::DataSet *ds) const
{
    if (ds == cdsScls)
        return medSclsPSCL_BGN_DATE;
    if (ds == cdsAllw)
        return dedAllwALLW_CODE;
    if (ds == cdsDedu)
        return dedDeduDEDU_CODE;
    return dedClubCLUB_CODE;
}

// Writes the pay base in one transaction: the QD040MS row, the password if one was typed, then the
// accounting department and union flags, which live in the employee master QA010MS. One commit at
// the end makes these changes visible together. Returns false, through Refuse, if the department
// code is not four characters long.
bool TfrmQDI090::savePay()
{
    const QString acc = edtEMP_ACC_DEPT_CODE->text().trimmed();
    if (acc.size() != 4)
        return Refuse(
            edtEMP_ACC_DEPT_CODE, QStringLiteral("회계부서를 제대로 입력하세요."), QStringLiteral("입력오류"));
    const QString empNo = searchedEmpNo();
    // Gives the date text if the edit passes IsValidDate and an empty string if it does not, so a
    // half-typed date does not reach the column.
    auto date = [this](widgets::MaskEdit *edit) {
        QString text;
        GetDateText(edit, text);
        return IsValidDate(edit->text(), false) ? text : QString();
    };
    dbsDB().beginIfNone();
    db::Query pay(dbsDB(),
        QStringLiteral(
            "UPDATE QD040MS SET PAY_HMND_MATE_YN = :pPAY_HMND_MATE_YN, PAY_HMND_PRNT_CNT = :pPAY_HMND_PRNT_CNT,"
            " PAY_HMND_CHLD_CNT = :pPAY_HMND_CHLD_CNT, PAY_HMND_BRTH_CNT = :pPAY_HMND_BRTH_CNT,"
            " PAY_HMND_OLD_CNT = :pPAY_HMND_OLD_CNT, PAY_HMND_OBS_CNT = :pPAY_HMND_OBS_CNT,"
            " PAY_HMND_WOMN_YN = :pPAY_HMND_WOMN_YN, PAY_HMND_REAR_CNT = :pPAY_HMND_REAR_CNT,"
            " PAY_SPEC_PRT_YN = :pPAY_SPEC_PRT_YN, PAY_RET_CALC_YN = :pPAY_RET_CALC_YN,"
            " PAY_CEXP_DEDU_YN = :pPAY_CEXP_DEDU_YN, PAY_HINS_NO = :pPAY_HINS_NO, PAY_HINS_GRADE = :pPAY_HINS_GRADE,"
            " PAY_NPNS_GRADE = :pPAY_NPNS_GRADE, PAY_EINS_YN = :pPAY_EINS_YN, PAY_EINS_DATE = :pPAY_EINS_DATE,"
            " PAY_EINS_AMT = :pPAY_EINS_AMT, PAY_HINS_YN = :pPAY_HINS_YN, PAY_HINS_REDUCE_YN = :pPAY_HINS_REDUCE_YN,"
            " PAY_HINS_DATE = :pPAY_HINS_DATE, PAY_HINS_AMT = :pPAY_HINS_AMT, PAY_HINS_OLD_AMT = :pPAY_HINS_OLD_AMT,"
            " PAY_NPNS_DATE = :pPAY_NPNS_DATE, PAY_NPNS_AMT = :pPAY_NPNS_AMT, PAY_BANK_CODE = :pPAY_BANK_CODE,"
            " PAY_BANK_ACCT_NO = FN_ZA010MS_03(:pPAY_BANK_ACCT_NO), PAY_REM = :pPAY_REM, PAY_TAX_RATE = :pPAY_TAX_RATE,"
            " U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP WHERE EMP_NO = :pEMP_NO"));
    // Pairs each parameter of the statement above with its control. The names must match the SQL
    // exactly. The three audit parameters are not listed because bindAudit supplies them.
    const struct
    {
        const char *param;
        QString value;
    } values[] = {
        { "pPAY_HMND_MATE_YN", yn(chkPAY_HMND_MATE_YN) },
        { "pPAY_HMND_PRNT_CNT", edtPAY_HMND_PRNT_CNT->text().trimmed() },
        { "pPAY_HMND_CHLD_CNT", edtPAY_HMND_CHLD_CNT->text().trimmed() },
        { "pPAY_HMND_BRTH_CNT", edtPAY_HMND_BRTH_CNT->text().trimmed() },
        { "pPAY_HMND_OLD_CNT", edtPAY_HMND_OLD_CNT->text().trimmed() },
        { "pPAY_HMND_OBS_CNT", edtPAY_HMND_OBS_CNT->text().trimmed() },
        { "pPAY_HMND_WOMN_YN", yn(chkPAY_HMND_WOMN_YN) },
        { "pPAY_HMND_REAR_CNT", edtPAY_HMND_REAR_CNT->text().trimmed() },
        { "pPAY_SPEC_PRT_YN", yn(chkPAY_SPEC_PRT_YN) },
        { "pPAY_RET_CALC_YN", yn(chkPAY_RET_CALC_YN) },
        { "pPAY_CEXP_DEDU_YN", yn(chkPAY_CEXP_DEDU_YN) },
        { "pPAY_HINS_NO", edtPAY_HINS_NO->text().trimmed() },
        { "pPAY_HINS_GRADE", edtPAY_HINS_GRADE->text().trimmed() },
        { "pPAY_NPNS_GRADE", edtPAY_NPNS_GRADE->text().trimmed() },
        { "pPAY_EINS_YN", yn(chkPAY_EINS_YN) },
        { "pPAY_EINS_DATE", date(medPAY_EINS_DATE) },
        { "pPAY_EINS_AMT", edtPAY_EINS_AMT->text().trimmed() },
        { "pPAY_HINS_YN", yn(chkPAY_HINS_YN) },
        { "pPAY_HINS_REDUCE_YN", yn(chkPAY_HINS_REDUCE_YN) },
        { "pPAY_HINS_DATE", date(medPAY_HINS_DATE) },
        { "pPAY_HINS_AMT", edtPAY_HINS_AMT->text().trimmed() },
        { "pPAY_HINS_OLD_AMT", edtPAY_HINS_OLD_AMT->text().trimmed() },
        { "pPAY_NPNS_DATE", date(medPAY_NPNS_DATE) },
        { "pPAY_NPNS_AMT", edtPAY_NPNS_AMT->text().trimmed() },
        { "pPAY_BANK_CODE", edtPAY_BANK_CODE->text().trimmed() },
        { "pPAY_BANK_ACCT_NO", edtPAY_BANK_ACCT_NO->text().trimmed() },
        { "pPAY_REM", edtPAY_REM->text() },
        { "pPAY_TAX_RATE",
            rdgPAY_TAX_RATE->itemIndex() < 0 ? QString() : QString::number(rdgPAY_TAX_RATE->itemIndex()) },
        { "pEMP_NO", empNo },
    };
    for (const auto &v : values)
        pay.bind(QLatin1String(v.param), v.value);
    forms::bindAudit(pay);
    pay.exec();
    // A typed password replaces the stored one; an empty edit keeps it.
    if (!edtPAY_PW->text().isEmpty())
        payroll::setPayPassword(dbsDB(), empNo, edtPAY_PW->text(), PasswordIterations);
    db::Query master(dbsDB(),
        QStringLiteral("UPDATE QA010MS SET EMP_ACC_DEPT_CODE = :pEMP_ACC_DEPT_CODE, EMP_LUNI_YN = :pEMP_LUNI_YN,"
                       " EMP_NEWLUNI_YN = :pEMP_NEWLUNI_YN, U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP"
                       " WHERE EMP_NO = :pEMP_NO"));
    master.bind(QStringLiteral("pEMP_ACC_DEPT_CODE"), acc)
        .bind(QStringLiteral("pEMP_LUNI_YN"), yn(chkEMP_LUNI_YN))
        .bind(QStringLiteral("pEMP_NEWLUNI_YN"), yn(chkEMP_NEWLUNI_YN))
        .bind(QStringLiteral("pEMP_NO"), empNo);
    forms::bindAudit(master);
    master.exec();
    // Nothing is committed before all three writes have run.
    dbsDB().commit();
    SaveOk = 1;
    edtPAY_PW->clear();
    // Reads the stored row again while the controls keep what was typed. The password edit was
    // emptied just before, so a second save does not set the same password again. Mode returns to
    // browse only after the reload.
    loadPay(false);
    Mode = 1;
    SetPanelState(tshPay, StateBrowse);
    return true;
}

// Inserts or updates a step row, then brings the employee's current step into line within the same
// transaction. All checks come before the transaction starts, so a refusal leaves nothing to undo.
bool TfrmQDI090::saveStep()
{
    QString date;
    GetDateText(medSclsPSCL_BGN_DATE, date);
    if (!IsValidDate(medSclsPSCL_BGN_DATE->text(), false) || date.isEmpty())
        return Refuse(
            medSclsPSCL_BGN_DATE, QStringLiteral("기준일자를 제대로 입력하세요."), QStringLiteral("입력오류"));
    const QString empNo = searchedEmpNo();
    // Employee and date identify a step row. The search for a duplicate is needed only for a new
    // or moved date; for an unchanged date it would find the row being edited and refuse every
    // save.
    if (date != OldKey1) {
        db::Query q(dbsDB(),
            QStringLiteral("SELECT 1 FROM QD050MS WHERE EMP_NO = :pEMP_NO AND PSCL_BGN_DATE = :pPSCL_BGN_DATE"));
        q.bind(QStringLiteral("pEMP_NO"), empNo).bind(QStringLiteral("pPSCL_BGN_DATE"), date);
        q.exec();
        if (q.next())
            return Refuse(medSclsPSCL_BGN_DATE,
                QStringLiteral("기준일자 : ") + date + QStringLiteral("\r\r해당 기준일자가 이미 존재합니다."),
                QStringLiteral("중복"));
    }
    // Pushes the text of the bound edits into the row first, so that the step code read below is
    // the one on screen, even if its edit still has the focus.
    for (widgets::DBEdit *e : { dedSclsPSCL_SAL_CLS_CODE, dedSclsPSCL_SAL_CLS_NAME, dedSclsANN_CLS_NAME })
        e->updateField();
    cdsScls->fieldByName(QStringLiteral("PSCL_BGN_DATE")).setAsString(date);
    const QString step = cdsScls->fieldByName(QStringLiteral("PSCL_SAL_CLS_CODE")).asString().trimmed();
    const bool inserting = Mode == 3;
    dbsDB().beginIfNone();
    db::Query row(dbsDB(),
        inserting
            ? QStringLiteral("INSERT INTO QD050MS (EMP_NO, PSCL_BGN_DATE, PSCL_SAL_CLS_CODE, U_EMP_NO, U_DATE, U_IP)"
                             " VALUES (:pEMP_NO, :pPSCL_BGN_DATE, :pPSCL_SAL_CLS_CODE, :pU_EMP_NO, :pU_DATE, :pU_IP)")
            : QStringLiteral("UPDATE QD050MS SET PSCL_BGN_DATE = :pPSCL_BGN_DATE,"
                             " PSCL_SAL_CLS_CODE = :pPSCL_SAL_CLS_CODE, U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE,"
                             " U_IP = :pU_IP WHERE EMP_NO = :pEMP_NO AND PSCL_BGN_DATE = :pOLD_DATE"));
    row.bind(QStringLiteral("pEMP_NO"), empNo)
        .bind(QStringLiteral("pPSCL_BGN_DATE"), date)
        .bind(QStringLiteral("pPSCL_SAL_CLS_CODE"), step);
    // The old date is a parameter of the UPDATE alone; the INSERT text has no place for it.
    if (!inserting)
        row.bind(QStringLiteral("pOLD_DATE"), OldKey1);
    forms::bindAudit(row);
    row.exec();
    // Has to run after the row is written and before the commit: its queries must see the new
    // state, and the row and the current step belong in one transaction.
    syncCurrentStep(date, inserting ? QString() : OldKey1);
    dbsDB().commit();
    SaveOk = 1;
    // The in-memory row is posted after the commit. If a statement throws, the row is still in
    // editing and the typed values are not lost.
    cdsScls->post();
    Mode = 1;
    SetPanelState(tshScls, StateBrowse);
    return true;
}

// Keeps EMP_SAL_CLS_CODE equal to the step of the newest row, after a save or a delete. Example:
// rows of 1 March and 1 May. Adding 1 April changes nothing, because May is later. Moving May to 1
// February leaves March as the newest: February has a later row but the old date, May, has none,
// so the update runs and takes March's step. If the last row is deleted, the subselect finds
// nothing and the step becomes null.
void TfrmQDI090::syncCurrentStep(const QString &date, const QString &oldDate)
{
    const QString empNo = searchedEmpNo();
    // Strictly later, so the row just written does not count as its own successor.
    auto hasLater = [&](const QString &day) {
        db::Query q(dbsDB(),
            QStringLiteral("SELECT 1 FROM QD050MS WHERE EMP_NO = :pEMP_NO AND PSCL_BGN_DATE > :pDATE LIMIT 1"));
        q.bind(QStringLiteral("pEMP_NO"), empNo).bind(QStringLiteral("pDATE"), day);
        q.exec();
        return q.next();
    };
    // Only a write of the latest row (or an edit that moved the latest row) changes the current
    // step; it then is the step of the latest row that remains.
    if (hasLater(date) && (oldDate.isEmpty() || oldDate == date || hasLater(oldDate)))
        return;
    db::Query q(dbsDB(),
        QStringLiteral("UPDATE QA010MS SET EMP_SAL_CLS_CODE = (SELECT S.PSCL_SAL_CLS_CODE FROM QD050MS S"
                       " WHERE S.EMP_NO = :pEMP_NO ORDER BY S.PSCL_BGN_DATE DESC LIMIT 1),"
                       " U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP WHERE EMP_NO = :pEMP_NO"));
    // The name occurs twice in the statement, in the subselect and in the outer condition; one
    // bind by name serves both.
    q.bind(QStringLiteral("pEMP_NO"), empNo);
    forms::bindAudit(q);
    q.exec();
    // The pay base tab shows the new current step.
    loadPay(true);
}

// Same pattern as saveStep, with the club code as the key and no follow-up in the employee master.
// The required length comes from the database column, so the check and its message follow a change
// of the column.
bool TfrmQDI090::saveClub()
{
    const int width = dbsDB().columnSize(QStringLiteral("QD060MS"), QStringLiteral("CLUB_CODE"));
    dedClubCLUB_CODE->updateField();
    const QString code = dedClubCLUB_CODE->text().trimmed();
    if (code.size() != width)
        return Refuse(dedClubCLUB_CODE,
            QStringLiteral("동호회코드(") + QString::number(width) + QStringLiteral("자리)를 제대로 입력하세요."),
            QStringLiteral("입력오류"));
    const QString empNo = searchedEmpNo();
    // Runs for a new row or a changed code. An employee can be in a club once, and an unchanged
    // code would match its own row.
    if (code != OldKey1) {
        db::Query q(
            dbsDB(), QStringLiteral("SELECT 1 FROM QD060MS WHERE EMP_NO = :pEMP_NO AND CLUB_CODE = :pCLUB_CODE"));
        q.bind(QStringLiteral("pEMP_NO"), empNo).bind(QStringLiteral("pCLUB_CODE"), code);
        q.exec();
        if (q.next())
            return Refuse(dedClubCLUB_CODE,
                QStringLiteral("동호회 : ") + dedClubCLUB_NAME->text()
                    + QStringLiteral("\r\r같은 동호회 자료가 이미 존재합니다."),
                QStringLiteral("중복"));
    }
    const bool inserting = Mode == 3;
    dbsDB().beginIfNone();
    db::Query row(dbsDB(),
        inserting
            ? QStringLiteral("INSERT INTO QD060MS (EMP_NO, CLUB_CODE, U_EMP_NO, U_DATE, U_IP)"
                             " VALUES (:pEMP_NO, :pCLUB_CODE, :pU_EMP_NO, :pU_DATE, :pU_IP)")
            : QStringLiteral("UPDATE QD060MS SET CLUB_CODE = :pCLUB_CODE, U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE,"
                             " U_IP = :pU_IP WHERE EMP_NO = :pEMP_NO AND CLUB_CODE = :pOLD_CODE"));
    row.bind(QStringLiteral("pEMP_NO"), empNo).bind(QStringLiteral("pCLUB_CODE"), code);
    if (!inserting)
        row.bind(QStringLiteral("pOLD_CODE"), OldKey1);
    forms::bindAudit(row);
    row.exec();
    dbsDB().commit();
    SaveOk = 1;
    // Posted after the commit, so the list does not show a row the database has refused.
    cdsClub->post();
    Mode = 1;
    SetPanelState(tshClub, StateBrowse);
    return true;
}

// Deletes the current row of the front tab after a confirmation. The item tabs are handed to
// deleteItem. The row goes from the database first and from the list after the commit, so a failed
// delete leaves it visible.
void TfrmQDI090::DoDelete()
{
    QWidget *tab = pgcMain->currentWidget();
    const QString empNo = searchedEmpNo();
    if (tab == tshAllw || tab == tshDedu)
        return deleteItem(tab == tshAllw);
    if (tab == tshScls) {
        const QString date = cdsScls->fieldByName(QStringLiteral("PSCL_BGN_DATE")).asString();
        if (MsgBox(QStringLiteral("기준일자 : ") + date + QStringLiteral("\r호　　봉 : ")
                    + cdsScls->fieldByName(QStringLiteral("PSCL_SAL_CLS_NAME")).asString()
                    + QStringLiteral("\r\r삭제 하시겠습니까?"),
                QStringLiteral("삭제"), MsgQuestion)
            != MsgYes)
            return;
        dbsDB().beginIfNone();
        db::Query q(dbsDB(), QStringLiteral("DELETE FROM QD050MS WHERE EMP_NO = :pEMP_NO AND PSCL_BGN_DATE = :pDATE"));
        q.bind(QStringLiteral("pEMP_NO"), empNo).bind(QStringLiteral("pDATE"), date);
        q.exec();
        // No old date here: with the row gone, the deleted date counts as the written one. If a
        // later row exists, the current step stays; otherwise it falls back to the newest row that
        // remains.
        syncCurrentStep(date, QString());
        dbsDB().commit();
        cdsScls->deleteRecord();
    } else if (tab == tshClub) {
        const QString code = cdsClub->fieldByName(QStringLiteral("CLUB_CODE")).asString();
        if (MsgBox(QStringLiteral("동호회 : ") + cdsClub->fieldByName(QStringLiteral("CLUB_NAME")).asString()
                    + QStringLiteral("\r\r삭제 하시겠습니까?"),
                QStringLiteral("삭제"), MsgQuestion)
            != MsgYes)
            return;
        dbsDB().beginIfNone();
        db::Query q(dbsDB(), QStringLiteral("DELETE FROM QD060MS WHERE EMP_NO = :pEMP_NO AND CLUB_CODE = :pCLUB_CODE"));
        q.bind(QStringLiteral("pEMP_NO"), empNo).bind(QStringLiteral("pCLUB_CODE"), code);
        q.exec();
        dbsDB().commit();
        cdsClub->deleteRecord();
    } else {
        // The pay base and the history tabs have no row to delete.
        return;
    }
    SaveOk = 1;
    // Shows the row that is current after the delete in the input controls; with an empty list the
    // call does nothing.
    dataSetAfterScroll(partsOf(tab).ds);
    SetPanelState(tab, StateBrowse);
}

// Exports the grid of the front tab under a title of employee number, name and tab caption, the
// caption in square brackets. A tab without a grid, such as the pay base, is left at once. The
// name comes from the loaded row if there is one, else from the label beside the search edit.
void TfrmQDI090::DoExcel()
{
    QWidget *tab = pgcMain->currentWidget();
    const TabParts p = partsOf(tab);
    if (!p.grid)
        return;
    const QString name = cdsPay->isActive() && !cdsPay->isEmpty()
        ? cdsPay->fieldByName(QStringLiteral("EMP_K_NAME")).asString()
        : wlbSearchEMP_K_NAME->text();
    Exporting = true;
    try {
        ExportDataSetToExcel(p.grid,
            searchedEmpNo() + QStringLiteral(" / ") + name + QStringLiteral(" / [")
                + pgcMain->tabText(pgcMain->indexOf(tab)) + QStringLiteral("]"));
    } catch (...) {
        // The flag is taken back on failure as well, and the exception goes on to the caller.
        Exporting = false;
        throw;
    }
    Exporting = false;
}

// Code edits get their names; the salary step and the club code bring their amounts from the tables.
void TfrmQDI090::ControlExit(QWidget *control)
{
    TfrmRecordForm::ControlExit(control);
    // The reference date has to be current before the next call, which looks up the department
    // name for the code.
    if (control == edtEMP_ACC_DEPT_CODE)
        ppdEMP_ACC_DEPT_CODE->RefeDate = QDate::currentDate();
    binding::controlExit(this, control);
    if (control == medSclsPSCL_BGN_DATE && cdsScls->isEditing()) {
        // The class as of the date.
        QString date;
        GetDateText(medSclsPSCL_BGN_DATE, date);
        const bool valid = IsValidDate(medSclsPSCL_BGN_DATE->text(), false) && !date.isEmpty();
        // The class depends on the date, so it is looked up again each time the date edit is left.
        // An empty or invalid date clears it instead of leaving the class of the previous date.
        cdsScls->fieldByName(QStringLiteral("ANN_CLS_NAME"))
            .setAsString(
                valid ? GetQueryValues(AnnAsOfSQL(searchedEmpNo(), date, QStringLiteral("ANN_CLS_NAME"))) : QString());
    } else if (control == dedSclsPSCL_SAL_CLS_CODE && cdsScls->isEditing()) {
        QString date;
        GetDateText(medSclsPSCL_BGN_DATE, date);
        const QString step = dedSclsPSCL_SAL_CLS_CODE->text().trimmed();
        data::Field &basic = cdsScls->fieldByName(QStringLiteral("SCLS_BASIC_AMT"));
        // Basic pay needs a step and a usable date; if either is missing it is cleared. Otherwise
        // it is looked up in two stages: the class of the employee at that date, then the amount
        // for class and step.
        if (step.isEmpty() || !IsValidDate(medSclsPSCL_BGN_DATE->text(), false) || date.isEmpty()) {
            basic.clear();
        } else if (basic.asString().isEmpty()) {
            const QString cls = GetQueryValues(AnnAsOfSQL(searchedEmpNo(), date, QStringLiteral("ANN_CLS_CODE")));
            basic.setAsString(
                GetQueryValues(RefTableSQL(1, date, cls, step, {}, QStringLiteral("SCLS_BASIC_AMT"), false)));
        }
    } else if (control == dedClubCLUB_CODE && cdsClub->isEditing()) {
        const QString code = dedClubCLUB_CODE->text().trimmed();
        data::Field &fee = cdsClub->fieldByName(QStringLiteral("CLUB_AMT"));
        // Same rule for the club fee: no code, no fee, and a query only after the code was
        // changed.
        if (code.isEmpty())
            fee.clear();
        else if (fee.asString().isEmpty())
            fee.setAsString(GetQueryValues(RefTableSQL(6, code, {}, {}, {}, QStringLiteral("CLUB_AMT"), false)));
    }
}

void TfrmQDI090::ControlEnter(QWidget *control)
{
    TfrmRecordForm::ControlEnter(control);
    EnterControl(this, control);
}

void TfrmQDI090::ControlKeyPress(QWidget *control, QChar &key)
{
    // Amounts: digits and one minus sign.
    if (control == dedAllwPALW_AMT || control == dedDeduPDED_AMT)
        NumberKeyFilter(static_cast<widgets::DBEdit *>(control)->text(), key, NumZeroAllowed | NumMinus);
    TfrmRecordForm::ControlKeyPress(control, key);
}

// Enter on either the main keys or the keypad starts the search when the focus is in the search
// panel. The key is tested after the base class, which receives it by reference and may have
// changed it. A disabled search button also blocks this way of searching.
void TfrmQDI090::ControlKeyDown(QWidget *control, int &key, Qt::KeyboardModifiers shift)
{
    TfrmRecordForm::ControlKeyDown(control, key, shift);
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (bbtSearch->isEnabled() && panSearch->isAncestorOf(control))
            bbtSearchClick();
    }
}
