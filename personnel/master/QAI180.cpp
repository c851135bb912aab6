/*
 * Maintains department master data on four tabbed pages: management departments, personnel
 * departments, dated chart versions, and the rows of one version's chart. Table and procedure
 * names come from a TOrgTableSet, so the same code serves two parallel sets of tables. Showing a
 * page runs glPageSelect, which calls that page's llSel method; loadPage fills the data set, and
 * the data set's scroll events copy the current row into the controls that are not bound to
 * fields. A save or delete checks the input, opens a transaction, writes through the shared query
 * sqlDef, runs the rebuild procedure, commits, and then brings the data set in line. FormCreate
 * must have created sqlDef before that, and DoEdit must have stored the row's old key in OldKey
 * before an edit is saved.
 */
#include "personnel/master/QAI180.h"

#include "database/procs/personnel/OrgChart.h"

#include "framework/forms/FormBuilder.h"
#include "framework/lib/MsgBox.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Like.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Handlers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <stdexcept>

using namespace insa;
using forms::Builder;
using widgets::handler;

// The strings fill the fields of the set by position: program id, caption, management table,
// department table, version table, chart table, flattened chart table, rebuild procedure. Swapping
// two of them still compiles but sends the statements to the wrong table.
TOrgTableSet TOrgTableSet::primary()
{
    return { QStringLiteral("QAI180"), QStringLiteral("부서/조직 관리"), QStringLiteral("QA150MS"),
        QStringLiteral("QA160MS"), QStringLiteral("QA170MS"), QStringLiteral("QA170DT"), QStringLiteral("QA160MS_DATE"),
        QStringLiteral("PR_QAI180_01") };
}

// Uses the same positions as primary(). A form built with this set runs the same statements
// against the QA2 tables and its own rebuild procedure.
TOrgTableSet TOrgTableSet::secondary()
{
    return { QStringLiteral("QAI190"), QStringLiteral("부서/조직 관리(전산)"), QStringLiteral("QA250MS"),
        QStringLiteral("QA260MS"), QStringLiteral("QA270MS"), QStringLiteral("QA270DT"), QStringLiteral("QA260MS_DATE"),
        QStringLiteral("PR_QAI190_01") };
}

namespace {

// The first character is the stored code and the whole text is what the grid shows. The order
// counts too: useYn and the row-change handlers take index 0 as Y and index 1 as N.
const QStringList kUseItems = { QStringLiteral("Y: 사용"), QStringLiteral("N: 미사용") };
// The position of an item equals its code: llSav160MS stores the index as text, and
// rdgQA160MSRowChange turns the stored text back into an index. A new type therefore goes at the
// end. It must also stay a single digit, because decodeOf takes one character as the code.
const QStringList kTypeItems = { QStringLiteral("0: 상위"), QStringLiteral("1: 부문"), QStringLiteral("2: 팀"),
    QStringLiteral("3: 파트"), QStringLiteral("4: 재무부서") };
// The order Y, N, P is repeated as index tests in llSav160MS and rdgQA160MSRowChange, so a change
// here has to be made there as well.
const QStringList kAffItems
    = { QStringLiteral("Y: 인사부서"), QStringLiteral("N: 재무부서"), QStringLiteral("P: 판관부서") };
// The change handlers look at the index alone: 1 lists all departments, and anything else,
// including no selection, restricts the list to those in use.
const forms::CodeItems kDeptUseItems
    = { { QStringLiteral("사용부서"), QStringLiteral("0") }, { QStringLiteral("전체부서"), QStringLiteral("1") } };

// A plain char string, so each use converts it with QString::fromUtf8 to keep the Korean text
// intact.
const char *const kInputError = "입력오류";
// The root of every version's tree.
const QString kRootDept = QStringLiteral("0000");

// DECODE of a code column into the "code: text" items of its choice.
QString decodeOf(const QString &column, const QStringList &items)
{
    // For USE_YN and kUseItems the result is CASE USE_YN WHEN 'Y' THEN 'Y: 사용' WHEN 'N' THEN 'N:
    // 미사용' END.
    QString sql = QStringLiteral("CASE ") + column;
    // The items go into the statement as literals, so they must not contain a single quote.
    for (const QString &item : items)
        sql += QStringLiteral(" WHEN '%1' THEN '%2'").arg(item.left(1), item);
    // There is no ELSE branch: a code outside the items gives NULL, and the grid shows an empty
    // name for it.
    return sql + QStringLiteral(" END");
}

QString useYn(widgets::RadioGroup *choice)
{
    // With nothing chosen the index is not 0, so the answer is N.
    return choice->itemIndex() == 0 ? QStringLiteral("Y") : QStringLiteral("N");
}

// The item of a choice that a "code: text" value starts with.
int itemOfCode(const QStringList &items, const QString &code, int otherwise)
{
    // The colon is part of the match, so a code has to match in full: "N" finds "N: 재무부서" at index
    // 1. An empty code matches nothing and falls through to the caller's default.
    for (int i = 0; i < items.size(); ++i)
        if (!code.isEmpty() && items.at(i).startsWith(code + u':'))
            return i;
    return otherwise;
}

// A page of a page control whose controls stand one per line (endPage keeps them at the top).
widgets::Panel *addPage(QTabWidget *pages, const QString &name, const QString &caption)
{
    auto *page = new widgets::Panel(pages);
    page->setObjectName(name);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(4, 4, 4, 4);
    pages->addTab(page, caption);
    return page;
}

void endPage(Builder &page)
{
    // The stretch takes the spare height and must come after the last control; one added later
    // would land at the bottom of the page.
    page.layout()->addStretch(1);
}

// A page whose list fills it below its other controls.
widgets::Panel *addListPage(QTabWidget *pages, const QString &name, const QString &caption)
{
    // No stretch belongs on this kind of page, since it would compete with the list for the
    // height.
    auto *page = new widgets::Panel(pages);
    page->setObjectName(name);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(2, 2, 2, 2);
    pages->addTab(page, caption);
    return page;
}

} // namespace

TfrmQAI180::TfrmQAI180(QWidget *parent)
    : TfrmQAI180(TOrgTableSet::primary(), parent)
{
}

// The order of the steps matters. The data sets come first because the grids and bound edits are
// built on them. The controls come next because the page registration, the signal connections and
// the look-up hooks use their pointers.
TfrmQAI180::TfrmQAI180(const TOrgTableSet &set, QWidget *parent)
    : TfrmRecordForm(parent)
    , m_set(set)
{
    setObjectName(QStringLiteral("frm") + m_set.programId);
    setWindowTitle(m_set.caption);
    cdsQA150MS = Builder::dataSet(this, QStringLiteral("cdsQA150MS"));
    cdsQA160MS = Builder::dataSet(this, QStringLiteral("cdsQA160MS"));
    cdsQA170MS = Builder::dataSet(this, QStringLiteral("cdsQA170MS"));
    cdsQA170 = Builder::dataSet(this, QStringLiteral("cdsQA170"));
    cdsQA170DT = Builder::dataSet(this, QStringLiteral("cdsQA170DT"));
    buildDisplay();
    buildInput();
    bbtPrint->hide();
    bbtPreview->hide();
    // The list of each page with its input tab; an empty page stays open for New, and the input
    // tab follows its list (the mode enables it).
    data::DataSet *const lists[] = { cdsQA150MS, cdsQA160MS, cdsQA170MS, cdsQA170DT };
    widgets::Grid *const grids[] = { rdgQA150MS, rdgQA160MS, rdgQA170MS, rdgQA170DT };
    // The page constants serve as array index, as display tab index and as input tab index at
    // once. They must stay consecutive from 0 and match the order in which buildDisplay and
    // buildInput add their tabs.
    for (int page = Page150MS; page <= Page170DT; ++page)
        AddRecordPage(pgcDispStatus->widget(page), lists[page], grids[page], pgcInputStatus->widget(page));
    FollowPages(pgcDispStatus);
    CloseEmptyList = false;
    LoadUnboundControls = false;
    InputWhenIdle = IdleInput::FollowsList;

    // Hooks of the controls.
    connect(rgp150MSSortOrd, &widgets::RadioGroup::clicked, this, handler(this, &TfrmQAI180::glPageSelect));
    connect(RadioGroup1, &widgets::RadioGroup::clicked, this, handler(this, &TfrmQAI180::glPageSelect));
    // Radio groups and date edits are not bound to fields, so these scroll handlers copy the
    // current row into them.
    connect(cdsQA150MS, &data::DataSet::afterScroll, this, handler(this, &TfrmQAI180::rdgQA150MSRowChange));
    connect(cdsQA160MS, &data::DataSet::afterScroll, this, handler(this, &TfrmQAI180::rdgQA160MSRowChange));
    connect(cdsQA170MS, &data::DataSet::afterScroll, this, handler(this, &TfrmQAI180::rdgQA170MSRowChange));
    // This connection makes the version list the master of the chart rows: moving to another
    // version reloads cdsQA170DT through llSel170DT.
    connect(cdsQA170, &data::DataSet::afterScroll, this, handler(this, &TfrmQAI180::rdgQA170RowChange));
    connect(cdsQA170DT, &data::DataSet::afterScroll, this, handler(this, &TfrmQAI180::rdgQA170DTRowChange));
    connect(
        cmb160MSDept_Use, &QComboBox::currentIndexChanged, this, handler(this, &TfrmQAI180::cmb160MSDept_UseChange));
    connect(
        cmb170DTDept_Use, &QComboBox::currentIndexChanged, this, handler(this, &TfrmQAI180::cmb170DTDept_UseChange));
    connect(btnDeptReLoad, &QPushButton::clicked, this, handler(this, &TfrmQAI180::btnDeptReLoadClick));
    connect(btnFullColl, &QPushButton::clicked, trvDept, &QTreeWidget::collapseAll);
    connect(btnFullExp, &QPushButton::clicked, trvDept, &QTreeWidget::expandAll);
    connect(chkDeptTree, &QCheckBox::toggled, panDeptTree, &QWidget::setVisible);
    // Unchecking the box, instead of hiding the panel directly, keeps the box and the panel in
    // step, because the toggle above does the hiding.
    connect(btnDeptTreeClose, &QPushButton::clicked, chkDeptTree, [this] { chkDeptTree->setChecked(false); });

    // For the bound look-ups the picked code and name go into the fields of the row being edited,
    // and the edits follow the fields.
    hookLookupWriteBack(ppw160MSDept_Code, cdsQA160MS, QStringLiteral("DEPT_CODE"), QStringLiteral("DEPT_NAME"));
    hookLookupWriteBack(
        ppw170DTAff_Dept_Code, cdsQA170DT, QStringLiteral("AFF_DEPT_CODE"), QStringLiteral("AFF_DEPT_NAME"));
    hookLookupWriteBack(
        ppw170DTUp_Aff_Dept_Code, cdsQA170DT, QStringLiteral("UP_AFF_DEPT_CODE"), QStringLiteral("UP_DEPT_NAME"));
    ppwDept_Sear->LinkControl = edtDept_Sear_Code;
    // The finder belongs to no data set, so its result goes straight into the two search edits.
    ppwDept_Sear->OnClick = [this](QObject *) {
        // Both columns selected by setFinder are needed, the code at index 0 and the name at index
        // 1. A cancelled picker leaves the edits as they were.
        if (ppwDept_Sear->ModalResult != mrOk || ppwDept_Sear->ReturnValue.size() < 2)
            return;
        edtDept_Sear_Code->setText(ppwDept_Sear->ReturnValue.at(0).trimmed());
        edtDept_Sear_Name->setText(ppwDept_Sear->ReturnValue.at(1).trimmed());
    };
}

// The four tabs must be added in the order of the page constants, because visiblePage returns the
// tab index as the page. The data sets must already exist, as the grids are created on them.
void TfrmQAI180::buildDisplay()
{
    // The department finder.
    Builder disp(panDisp);
    Builder finder = disp.row();
    finder.label(QStringLiteral("lblDept_Sear"), QStringLiteral("부서코드 및 명칭 조회"));
    edtDept_Sear_Code = finder.edit(QStringLiteral("edtDept_Sear_Code"), {}, 60, 4);
    ppwDept_Sear = finder.add<TPopupBtn>(QStringLiteral("ppwDept_Sear"));
    edtDept_Sear_Name = finder.edit(QStringLiteral("edtDept_Sear_Name"), {}, 180);
    edtDept_Sear_Name->setReadOnly(true);

    pgcDispStatus = new QTabWidget(panDisp);
    pgcDispStatus->setObjectName(QStringLiteral("pgcDispStatus"));
    panDisp->contentLayout()->addWidget(pgcDispStatus, 1);

    Builder p0(addListPage(pgcDispStatus, QStringLiteral("tsh150MS"), QStringLiteral("관리부서")));
    rgp150MSSortOrd = p0.radioGroup(QStringLiteral("rgp150MSSortOrd"), QStringLiteral("Sort Order"),
        { QStringLiteral("부서코드"), QStringLiteral("부서명") }, 2);
    // Index 0 sorts by code. It is set before the constructor connects the clicked signal, so no
    // load starts while the form is being built.
    rgp150MSSortOrd->setItemIndex(0);
    // The use column shows USE_NAME, the text decoded in the statement of llSel150MS. The raw
    // USE_YN is selected too, but it feeds the radio group and not the grid.
    rdgQA150MS = p0.grid(QStringLiteral("rdgQA150MS"), cdsQA150MS,
        { { QStringLiteral("DEPT_CODE"), QStringLiteral("코드"), 60 },
            { QStringLiteral("DEPT_NAME"), QStringLiteral("관리부서명"), 180 },
            { QStringLiteral("USE_NAME"), QStringLiteral("사용여부"), 80 },
            { QStringLiteral("DEPT_REM"), QStringLiteral("비고"), 220 } });

    Builder p1(addListPage(pgcDispStatus, QStringLiteral("tsh160MS"), QStringLiteral("인사부서")));
    RadioGroup1 = p1.radioGroup(QStringLiteral("RadioGroup1"), QStringLiteral("Sort Order"),
        { QStringLiteral("부서코드"), QStringLiteral("부서명") }, 2);
    RadioGroup1->setItemIndex(0);
    rdgQA160MS = p1.grid(QStringLiteral("rdgQA160MS"), cdsQA160MS,
        { { QStringLiteral("AFF_DEPT_CODE"), QStringLiteral("부서코드"), 60 },
            { QStringLiteral("AFF_DEPT_NAME"), QStringLiteral("인사부서명"), 160 },
            { QStringLiteral("DEPT_NAME"), QStringLiteral("관리부서명"), 140 },
            { QStringLiteral("TYPE_NAME"), QStringLiteral("부서구분"), 90 },
            { QStringLiteral("AFF_YN_NAME"), QStringLiteral("소속부서"), 90 },
            { QStringLiteral("USE_NAME"), QStringLiteral("사용여부"), 80 },
            { QStringLiteral("DEPT_REM"), QStringLiteral("비고"), 160 } });

    Builder p2(addListPage(pgcDispStatus, QStringLiteral("tsh170MS"), QStringLiteral("조직 일자관리")));
    rdgQA170MS = p2.grid(QStringLiteral("rdgQA170MS"), cdsQA170MS,
        { { QStringLiteral("BGN_DATE"), QStringLiteral("사용시작일"), 100 },
            { QStringLiteral("END_DATE"), QStringLiteral("사용만료일"), 100 } });

    // The chart page: versions, the tree panel and the version's rows side by side.
    widgets::Panel *page3 = addListPage(pgcDispStatus, QStringLiteral("tsh170DT"), QStringLiteral("조직관리"));
    Builder p3(page3);
    chkDeptTree = p3.check(QStringLiteral("chkDeptTree"), QStringLiteral("조직도"));
    chkDeptTree->setChecked(true);
    auto *sides = new QHBoxLayout;
    sides->setSpacing(4);
    page3->contentLayout()->addLayout(sides, 1);
    // A second builder on the same page, working in the horizontal layout: what it adds lines up
    // from left to right as version list, tree panel and chart rows.
    Builder side(page3, sides);
    rdgQA170 = side.grid(QStringLiteral("rdgQA170"), cdsQA170,
        { { QStringLiteral("BGN_DATE"), QStringLiteral("사용시작일"), 85 },
            { QStringLiteral("END_DATE"), QStringLiteral("사용만료일"), 85 } });
    // The two date columns take 170 of these 200 pixels. The fixed width leaves the rest of the
    // row to the tree and the chart grid.
    rdgQA170->setFixedWidth(200);
    panDeptTree = side.panel(QStringLiteral("panDeptTree"), widgets::Panel::Bevel::Lowered);
    Builder tree(panDeptTree);
    Builder treeButtons = tree.row();
    btnFullColl = treeButtons.button(QStringLiteral("btnFullColl"), QStringLiteral("전체닫기"));
    btnFullExp = treeButtons.button(QStringLiteral("btnFullExp"), QStringLiteral("전체열기"));
    btnDeptReLoad = treeButtons.button(QStringLiteral("btnDeptReLoad"), QStringLiteral("불러오기/다시그리기"));
    btnDeptTreeClose = treeButtons.button(QStringLiteral("btnDeptTreeClose"), QStringLiteral("조직도 닫기"));
    trvDept = new QTreeWidget(panDeptTree);
    trvDept->setObjectName(QStringLiteral("trvDept"));
    trvDept->setHeaderHidden(true);
    trvDept->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree.layout()->addWidget(trvDept, 1);
    rdgQA170DT = side.grid(QStringLiteral("rdgQA170DT"), cdsQA170DT,
        { { QStringLiteral("AFF_DEPT_NAME"), QStringLiteral("부서명"), 140 },
            { QStringLiteral("UP_DEPT_NAME"), QStringLiteral("상위부서명"), 140 },
            { QStringLiteral("SORT_ORD"), QStringLiteral("정렬순서"), 70 } });
}

// The input tabs follow the order of the display tabs, since showInputPage uses one index for
// both. Fields whose values need translating, such as radio groups and dates, are created unbound;
// the row-change handlers fill them and the save methods read them.
void TfrmQAI180::buildInput()
{
    pgcInputStatus = new QTabWidget(panInput);
    pgcInputStatus->setObjectName(QStringLiteral("pgcInputStatus"));
    panInput->contentLayout()->addWidget(pgcInputStatus);

    Builder in0(addPage(pgcInputStatus, QStringLiteral("tshInput150MS"), QStringLiteral("관리부서")));
    in0.captionWidth(70);
    dbe150MSDept_Code = in0.dbEdit(
        QStringLiteral("dbe150MSDept_Code"), QStringLiteral("부서코드"), cdsQA150MS, QStringLiteral("DEPT_CODE"), 60);
    dbe150MSDept_Name = in0.dbEdit(
        QStringLiteral("dbe150MSDept_Name"), QStringLiteral("관리부서명"), cdsQA150MS, QStringLiteral("DEPT_NAME"));
    rgp150MSUse_YN = in0.radioGroup(QStringLiteral("rgp150MSUse_YN"), QStringLiteral("사용여부"), kUseItems, 2);
    dbe150MSDept_Rem = in0.dbEdit(
        QStringLiteral("dbe150MSDept_Rem"), QStringLiteral("비고"), cdsQA150MS, QStringLiteral("DEPT_REM"));
    endPage(in0);

    Builder in1(addPage(pgcInputStatus, QStringLiteral("tshInput160MS"), QStringLiteral("인사부서")));
    in1.captionWidth(70);
    dbe160MSAff_Dept_Code = in1.dbEdit(QStringLiteral("dbe160MSAff_Dept_Code"), QStringLiteral("부서코드"), cdsQA160MS,
        QStringLiteral("AFF_DEPT_CODE"), 60);
    dbe160MSAff_Dept_Name = in1.dbEdit(QStringLiteral("dbe160MSAff_Dept_Name"), QStringLiteral("인사부서명"),
        cdsQA160MS, QStringLiteral("AFF_DEPT_NAME"));
    Builder mgmt = in1.row();
    dbe160MSDept_Code = mgmt.dbEdit(
        QStringLiteral("dbe160MSDept_Code"), QStringLiteral("관리부서"), cdsQA160MS, QStringLiteral("DEPT_CODE"), 50);
    ppw160MSDept_Code = mgmt.add<TPopupBtn>(QStringLiteral("ppw160MSDept_Code"));
    cmb160MSDept_Use = mgmt.combo(QStringLiteral("cmb160MSDept_Use"), {}, kDeptUseItems, 90);
    // The change handler is not connected yet at this point, so FormCreate calls it by hand to
    // give the picker its first list.
    cmb160MSDept_Use->setCurrentIndex(0);
    dbe160MSDept_Name
        = in1.dbEdit(QStringLiteral("dbe160MSDept_Name"), QStringLiteral(" "), cdsQA160MS, QStringLiteral("DEPT_NAME"));
    // The name belongs to the management table and reaches this data set through a join. It
    // changes only with the code, by the look-up, and llSav160MS does not store it.
    dbe160MSDept_Name->setReadOnly(true);
    rgp160MSDept_Type = in1.radioGroup(QStringLiteral("rgp160MSDept_Type"), QStringLiteral("부서구분"), kTypeItems, 3);
    rgp160MSDept_Aff_YN
        = in1.radioGroup(QStringLiteral("rgp160MSDept_Aff_YN"), QStringLiteral("소속부서"), kAffItems, 2);
    rgp160MSUse_YN = in1.radioGroup(QStringLiteral("rgp160MSUse_YN"), QStringLiteral("사용여부"), kUseItems, 2);
    dbe160MSDept_Rem = in1.dbEdit(
        QStringLiteral("dbe160MSDept_Rem"), QStringLiteral("비고"), cdsQA160MS, QStringLiteral("DEPT_REM"));
    endPage(in1);

    Builder in2(addPage(pgcInputStatus, QStringLiteral("tshInput170MS"), QStringLiteral("조직 일자관리")));
    in2.captionWidth(70);
    // Both dates are unbound: rdgQA170MSRowChange writes them and llSav170MS reads them back with
    // GetDateText.
    med170MSBgn_Date = in2.dateEdit(QStringLiteral("med170MSBgn_Date"), QStringLiteral("사용시작일"));
    med170MSEnd_Date = in2.dateEdit(QStringLiteral("med170MSEnd_Date"), QStringLiteral("사용만료일"));
    endPage(in2);

    Builder in3(addPage(pgcInputStatus, QStringLiteral("tshInput170DT"), QStringLiteral("조직관리")));
    in3.captionWidth(70);
    med170DTBgn_Date = in3.dateEdit(QStringLiteral("med170DTBgn_Date"), QStringLiteral("사용시작일"));
    // A chart row takes its start date from the version selected in the list, so the user can see
    // it but not type it.
    med170DTBgn_Date->setReadOnly(true);
    Builder dept = in3.row();
    dbe170DTAff_Dept_Code = dept.dbEdit(QStringLiteral("dbe170DTAff_Dept_Code"), QStringLiteral("부서"), cdsQA170DT,
        QStringLiteral("AFF_DEPT_CODE"), 50);
    ppw170DTAff_Dept_Code = dept.add<TPopupBtn>(QStringLiteral("ppw170DTAff_Dept_Code"));
    cmb170DTDept_Use = dept.combo(QStringLiteral("cmb170DTDept_Use"), {}, kDeptUseItems, 90);
    cmb170DTDept_Use->setCurrentIndex(0);
    dbe170DTAff_Dept_Name = in3.dbEdit(
        QStringLiteral("dbe170DTAff_Dept_Name"), QStringLiteral(" "), cdsQA170DT, QStringLiteral("AFF_DEPT_NAME"));
    dbe170DTAff_Dept_Name->setReadOnly(true);
    Builder up = in3.row();
    dbe170DTUp_Aff_Dept_Code = up.dbEdit(QStringLiteral("dbe170DTUp_Aff_Dept_Code"), QStringLiteral("상위부서"),
        cdsQA170DT, QStringLiteral("UP_AFF_DEPT_CODE"), 50);
    ppw170DTUp_Aff_Dept_Code = up.add<TPopupBtn>(QStringLiteral("ppw170DTUp_Aff_Dept_Code"));
    dbe170DTUp_Dept_Name = in3.dbEdit(
        QStringLiteral("dbe170DTUp_Dept_Name"), QStringLiteral(" "), cdsQA170DT, QStringLiteral("UP_DEPT_NAME"));
    // Like the department's own name, the parent's name is a joined column that the look-up fills
    // and the save leaves out.
    dbe170DTUp_Dept_Name->setReadOnly(true);
    dbe170DTSort_Ord = in3.dbEdit(
        QStringLiteral("dbe170DTSort_Ord"), QStringLiteral("정렬순서"), cdsQA170DT, QStringLiteral("SORT_ORD"), 60);
    endPage(in3);
    // The captions of the code lines line up with those of the single controls.
    for (const char *label : { "lbl160MSDept_Code", "lbl170DTAff_Dept_Code", "lbl170DTUp_Aff_Dept_Code" })
        findChild<QLabel *>(QLatin1String(label))->setFixedWidth(70);
}

// Does the setup that needs the database. The searches, saves and look-ups depend on what is
// prepared here.
void TfrmQAI180::FormCreate()
{
    TfrmRecordForm::FormCreate();
    // One query object serves the saves, the deletes and the tree load. Preparing a statement
    // replaces the one before, so a result has to be read out before the next use.
    sqlDef = createQuery();
    // Edits take the lengths of their columns.
    const struct
    {
        widgets::DBEdit *edit;
        // A reference into m_set, which lives as long as the form; the table name is not copied.
        const QString &table;
        const char *column;
    } lengths[] = { { dbe150MSDept_Code, m_set.management, "DEPT_CODE" },
        { dbe150MSDept_Name, m_set.management, "DEPT_NAME" }, { dbe150MSDept_Rem, m_set.management, "DEPT_REM" },
        { dbe160MSAff_Dept_Code, m_set.departments, "AFF_DEPT_CODE" },
        { dbe160MSAff_Dept_Name, m_set.departments, "AFF_DEPT_NAME" },
        { dbe160MSDept_Code, m_set.departments, "DEPT_CODE" }, { dbe160MSDept_Rem, m_set.departments, "DEPT_REM" },
        { dbe170DTAff_Dept_Code, m_set.tree, "AFF_DEPT_CODE" },
        { dbe170DTUp_Aff_Dept_Code, m_set.tree, "UP_AFF_DEPT_CODE" } };
    for (const auto &l : lengths) {
        const int size = dbsDB().columnSize(l.table, QLatin1String(l.column));
        // When no positive size comes back for a column, the edit keeps the length it had.
        if (size > 0)
            l.edit->setMaxLength(size);
    }
    // The sort order gets a fixed limit of five characters instead of its column's size.
    dbe170DTSort_Ord->setMaxLength(5);
    // The combos were set before their signals were connected, so without these two calls the
    // pickers would have no statements until the user changed a combo.
    cmb160MSDept_UseChange();
    cmb170DTDept_UseChange();
    ppwMan_Dept_Set();
    // Starts with one input tab visible; from here on each page load switches it.
    showInputPage(Page150MS);
}

// --- Pages ---

int TfrmQAI180::visiblePage() const
{
    return pgcDispStatus->currentIndex();
}

// On the chart page the answer is the chart rows, not the version list beside them, so New, Edit
// and Delete there act on a department's place in the chart.
data::DataSet *TfrmQAI180::pageDataSet(int page) const
{
    switch (page) {
    case Page150MS:
        return cdsQA150MS;
    case Page160MS:
        return cdsQA160MS;
    case Page170MS:
        return cdsQA170MS;
    default:
        return cdsQA170DT;
    }
}

void TfrmQAI180::showInputPage(int page)
{
    // The wanted tab is shown and made current before the others are hidden. In the opposite order
    // the tab widget would have to pick another current tab, or have none visible, for a moment.
    pgcInputStatus->setTabVisible(page, true);
    pgcInputStatus->setCurrentIndex(page);
    for (int i = 0; i < pgcInputStatus->count(); ++i)
        if (i != page)
            pgcInputStatus->setTabVisible(i, false);
}

void TfrmQAI180::DoSearch()
{
    glPageSelect();
}

// Turning to a page takes the same path as a search, so the page is read from the database again
// each time this is called.
void TfrmQAI180::RecordPageShown()
{
    glPageSelect();
}

// Export is open on the chart page alone, because DoExcel writes the chart grid whatever page is
// visible.
void TfrmQAI180::ListStateSet()
{
    AllowExcel = visiblePage() == Page170DT ? 1 : 0;
}

// Loads the visible page and, on the two department pages, points the finder at the matching
// table, so that a search there picks codes of the kind being listed. The version and chart pages
// leave the finder as it was last set.
void TfrmQAI180::glPageSelect()
{
    switch (visiblePage()) {
    case Page150MS:
        llSel150MS();
        ppwMan_Dept_Set();
        break;
    case Page160MS:
        llSel160MS();
        ppwAff_Dept_Set();
        break;
    case Page170MS:
        llSel170MS();
        break;
    default:
        // This reads the versions only; the chart rows follow from the scroll event of that list.
        llSel170();
        break;
    }
    RefreshListState();
}

void TfrmQAI180::loadPage(data::DataSet *dataSet, const QString &sql, const QString &bgnDate)
{
    // Closed before the query runs: if the statement fails, the page is left without rows instead
    // of showing the old ones as if they were current.
    dataSet->close();
    db::Query q(dbsDB(), sql);
    // The loaders share this method, but only the chart statement has the parameter. Binding
    // depends on the statement and not on whether a date was passed.
    if (q.hasParam(QStringLiteral("pBGN_DATE")))
        q.bind(QStringLiteral("pBGN_DATE"), bgnDate);
    q.exec();
    dataSet->disableControls();
    // Its destructor switches the controls back on when the method ends, including when open
    // throws. Without it a failed load would leave the grid disconnected from its data set.
    struct Enable
    {
        data::DataSet *ds;
        ~Enable() { ds->enableControls(); }
    } enable { dataSet };
    dataSet->open(q);
}

void TfrmQAI180::llSel150MS()
{
    showInputPage(Page150MS);
    // The inserted parts go into a single arg call, which replaces the markers in one pass.
    // Chained calls would search the text already inserted for further markers. Sorting by name
    // adds the code, so that departments of the same name keep a fixed order.
    loadPage(cdsQA150MS,
        QStringLiteral("SELECT DEPT_CODE, DEPT_NAME, USE_YN, %1 AS USE_NAME, DEPT_REM FROM %2 ORDER BY %3")
            .arg(decodeOf(QStringLiteral("USE_YN"), kUseItems), m_set.management,
                rgp150MSSortOrd->itemIndex() == 1 ? QStringLiteral("DEPT_NAME, DEPT_CODE")
                                                  : QStringLiteral("DEPT_CODE")));
    RefreshListState();
}

void TfrmQAI180::llSel160MS()
{
    showInputPage(Page160MS);
    // The left join keeps personnel departments that have no management department or whose code
    // has no match; their DEPT_NAME stays empty. The M prefix is needed because both tables have
    // columns such as DEPT_CODE and USE_YN.
    loadPage(cdsQA160MS,
        QStringLiteral(
            "SELECT M.AFF_DEPT_CODE, M.AFF_DEPT_NAME, M.DEPT_CODE, S.DEPT_NAME, M.DEPT_TYPE, %1 AS TYPE_NAME,"
            " M.DEPT_AFF_YN, %2 AS AFF_YN_NAME, M.USE_YN, %3 AS USE_NAME, M.DEPT_REM"
            "  FROM %4 M LEFT JOIN %5 S ON S.DEPT_CODE = M.DEPT_CODE"
            " ORDER BY %6")
            .arg(decodeOf(QStringLiteral("M.DEPT_TYPE"), kTypeItems),
                decodeOf(QStringLiteral("M.DEPT_AFF_YN"), kAffItems), decodeOf(QStringLiteral("M.USE_YN"), kUseItems),
                m_set.departments, m_set.management,
                RadioGroup1->itemIndex() == 1 ? QStringLiteral("M.AFF_DEPT_NAME, M.AFF_DEPT_CODE")
                                              : QStringLiteral("M.AFF_DEPT_CODE")));
    RefreshListState();
}

void TfrmQAI180::llSel170MS()
{
    showInputPage(Page170MS);
    // The newest version comes first, so a freshly loaded list starts on it.
    loadPage(
        cdsQA170MS, QStringLiteral("SELECT BGN_DATE, END_DATE FROM %1 ORDER BY BGN_DATE DESC").arg(m_set.versions));
    RefreshListState();
}

void TfrmQAI180::llSel170()
{
    showInputPage(Page170DT);
    // Opening the list scrolls it to a row, and rdgQA170RowChange then loads that version's chart.
    // The chart rows refresh the list state themselves, which leaves the empty list to be handled
    // here.
    loadPage(cdsQA170, QStringLiteral("SELECT BGN_DATE, END_DATE FROM %1 ORDER BY BGN_DATE DESC").arg(m_set.versions));
    // Without versions there are no chart rows to show or count.
    if (cdsQA170->isEmpty())
        RefreshListState();
}

// Loads the chart of the version that is current in cdsQA170, so that list must be open with a
// row. The department table is joined twice, as A for the row's own name and as U for the
// parent's. Both joins are left joins, so a root without a parent still appears.
void TfrmQAI180::llSel170DT()
{
    const QString bgnDate = cdsQA170->fieldByName(QStringLiteral("BGN_DATE")).asString();
    loadPage(cdsQA170DT,
        QStringLiteral("SELECT MAI.BGN_DATE, MAI.AFF_DEPT_CODE, A.AFF_DEPT_NAME, MAI.UP_AFF_DEPT_CODE,"
                       " U.AFF_DEPT_NAME AS UP_DEPT_NAME, MAI.SORT_ORD"
                       "  FROM %1 MAI"
                       "  LEFT JOIN %2 A ON A.AFF_DEPT_CODE = MAI.AFF_DEPT_CODE"
                       "  LEFT JOIN %2 U ON U.AFF_DEPT_CODE = MAI.UP_AFF_DEPT_CODE"
                       " WHERE MAI.BGN_DATE = :pBGN_DATE"
                       " ORDER BY MAI.SORT_ORD, MAI.AFF_DEPT_CODE")
            .arg(m_set.tree, m_set.departments),
        bgnDate);
    // Set here as well as in rdgQA170DTRowChange, because that handler skips an empty chart. A
    // version without rows still shows its start date this way.
    med170DTBgn_Date->setText(bgnDate);
    RefreshListState();
}

// --- Row changes ---

void TfrmQAI180::rdgQA150MSRowChange()
{
    // Whatever is not Y, an empty value included, shows as not in use.
    rgp150MSUse_YN->setItemIndex(
        cdsQA150MS->fieldByName(QStringLiteral("USE_YN")).asString() == QStringLiteral("Y") ? 0 : 1);
}

void TfrmQAI180::rdgQA160MSRowChange()
{
    bool ok = false;
    // The code doubles as the item index: "3" selects the fourth item. Text that is not a number,
    // or an empty field, selects nothing.
    const int type = cdsQA160MS->fieldByName(QStringLiteral("DEPT_TYPE")).asString().toInt(&ok);
    rgp160MSDept_Type->setItemIndex(ok ? type : -1);
    // Only the first two items are searched. Y gives 0 and N gives 1, while P, an empty value or
    // an unknown code gives the default 2. llSav160MS applies the same rule in the other
    // direction.
    rgp160MSDept_Aff_YN->setItemIndex(
        itemOfCode(kAffItems.mid(0, 2), cdsQA160MS->fieldByName(QStringLiteral("DEPT_AFF_YN")).asString(), 2));
    rgp160MSUse_YN->setItemIndex(
        cdsQA160MS->fieldByName(QStringLiteral("USE_YN")).asString() == QStringLiteral("Y") ? 0 : 1);
}

void TfrmQAI180::rdgQA170MSRowChange()
{
    med170MSBgn_Date->setText(cdsQA170MS->fieldByName(QStringLiteral("BGN_DATE")).asString());
    med170MSEnd_Date->setText(cdsQA170MS->fieldByName(QStringLiteral("END_DATE")).asString());
}

void TfrmQAI180::rdgQA170RowChange()
{
    // Without a version the chart is closed, so the rows of a version shown earlier do not remain
    // on screen.
    if (cdsQA170->isEmpty()) {
        cdsQA170DT->close();
        med170DTBgn_Date->setText(QString());
        return;
    }
    llSel170DT();
}

void TfrmQAI180::rdgQA170DTRowChange()
{
    // An empty chart has no row to read the date from; it keeps the date llSel170DT has put there.
    if (cdsQA170DT->isActive() && !cdsQA170DT->isEmpty())
        med170DTBgn_Date->setText(cdsQA170DT->fieldByName(QStringLiteral("BGN_DATE")).asString());
}

// --- Look-ups ---

void TfrmQAI180::setDeptList(
    TPopupBtn *button, const QString &table, const QString &code, const QString &name, bool inUse, const QString &extra)
{
    // Two statements are built from one base: the full list, and the list narrowed by a typed
    // code. The condition 1 = 1 matches every row and lets the optional conditions that follow
    // start with "and".
    QStringList sql = { QStringLiteral("select %1, %2").arg(code, name), QStringLiteral("  from %1").arg(table),
        QStringLiteral(" where 1 = 1") };
    if (inUse)
        sql << QStringLiteral("   and USE_YN = 'Y'");
    if (!extra.isEmpty())
        sql << extra;
    // Copied before the order clause is added, since the extra LIKE condition has to stand in
    // front of it.
    QStringList link = sql;
    // The column name also forms the parameter name: DEPT_CODE gives DEPT_CODE LIKE '%' ||
    // CAST(:pDEPT_CODE AS VARCHAR(80)) || '%', which finds the typed text anywhere in the code.
    // The percent signs in quotes are no markers for arg, as no digit follows them.
    link << QStringLiteral("   and %1 LIKE '%' || CAST(:p%1 AS VARCHAR(80)) || '%' ").arg(code)
            + QLatin1String(db::kLikeEscape);
    const QString order = QStringLiteral(" order by %1, %2").arg(name, code);
    button->setSQL(sql << order);
    button->setLinkSQL(link << order);
    // The parameters come from the linked statement, the one of the two that has a parameter.
    button->Params.rebuild(link.join(u'\n'));
}

// Runs at start-up and whenever the combo changes. It rebuilds the whole picker, so a switch
// between departments in use and all departments takes effect the next time it is opened.
void TfrmQAI180::cmb160MSDept_UseChange()
{
    setDeptList(ppw160MSDept_Code, m_set.management, QStringLiteral("DEPT_CODE"), QStringLiteral("DEPT_NAME"),
        cmb160MSDept_Use->currentIndex() != 1, {});
    // Titles and widths go by position and must follow the order of the selected columns, code
    // before name.
    ppw160MSDept_Code->ColumnTitles = { QStringLiteral("부서코드"), QStringLiteral("관리부서명") };
    ppw160MSDept_Code->ColumnWidths = { QStringLiteral("10"), QStringLiteral("20") };
    ppw160MSDept_Code->LinkControl = dbe160MSDept_Code;
}

// One combo controls two pickers, the department and its parent. Both list personnel departments,
// and the parent's list carries one more condition.
void TfrmQAI180::cmb170DTDept_UseChange()
{
    const bool inUse = cmb170DTDept_Use->currentIndex() != 1;
    setDeptList(ppw170DTAff_Dept_Code, m_set.departments, QStringLiteral("AFF_DEPT_CODE"),
        QStringLiteral("AFF_DEPT_NAME"), inUse, {});
    // A finance department is never a parent.
    setDeptList(ppw170DTUp_Aff_Dept_Code, m_set.departments, QStringLiteral("AFF_DEPT_CODE"),
        QStringLiteral("AFF_DEPT_NAME"), inUse, QStringLiteral("   and DEPT_TYPE <> '4'"));
    for (TPopupBtn *b : { ppw170DTAff_Dept_Code, ppw170DTUp_Aff_Dept_Code }) {
        b->ColumnTitles = { QStringLiteral("부서코드"), QStringLiteral("인사부서명") };
        b->ColumnWidths = { QStringLiteral("10"), QStringLiteral("20") };
    }
    ppw170DTAff_Dept_Code->LinkControl = dbe170DTAff_Dept_Code;
    ppw170DTUp_Aff_Dept_Code->LinkControl = dbe170DTUp_Aff_Dept_Code;
}

namespace {

// Prepares a picker that searches by code or by name, unlike setDeptList, which filters on the
// code alone. Departments not in use are listed too, as no USE_YN condition is added.
void setFinder(TPopupBtn *button, const QString &table, const QString &code, const QString &name,
    const QString &codeTitle, const QString &nameTitle)
{
    const QStringList head
        = { QStringLiteral("select %1, %2").arg(code, name), QStringLiteral("  from %1").arg(table) };
    const QString order = QStringLiteral(" order by %1, %2").arg(name, code);
    button->setSQL(QStringList(head) << QStringLiteral(" where 1 = 1") << order);
    // The same parameter stands in both LIKE conditions, so one typed text is tried against the
    // code and the name. The parentheses hold the OR together should another condition be added.
    // The escape text is repeated because it belongs to a single LIKE.
    const QStringList link = QStringList(head)
        << QStringLiteral(" where (%1 LIKE '%' || CAST(:pDEPT AS VARCHAR(120)) || '%' %3"
                          "     or %2 LIKE '%' || CAST(:pDEPT AS VARCHAR(120)) || '%' %3)")
               .arg(code, name, QLatin1String(db::kLikeEscape))
        << order;
    button->setLinkSQL(link);
    button->Params.rebuild(link.join(u'\n'));
    button->ColumnTitles = { codeTitle, nameTitle };
    button->ColumnWidths = { QStringLiteral("10"), QStringLiteral("20") };
}

} // namespace

// Called at start-up and when the management page loads. It replaces the finder's statements and
// titles but leaves the text in the search edits alone.
void TfrmQAI180::ppwMan_Dept_Set()
{
    setFinder(ppwDept_Sear, m_set.management, QStringLiteral("DEPT_CODE"), QStringLiteral("DEPT_NAME"),
        QStringLiteral("관리부서"), QStringLiteral("관리부서명"));
}

void TfrmQAI180::ppwAff_Dept_Set()
{
    setFinder(ppwDept_Sear, m_set.departments, QStringLiteral("AFF_DEPT_CODE"), QStringLiteral("AFF_DEPT_NAME"),
        QStringLiteral("인사부서"), QStringLiteral("인사부서명"));
}

// Connects a picker to two fields of a data set. The lambda holds copies of the pointers and field
// names, because it runs long after this call has returned.
void TfrmQAI180::hookLookupWriteBack(
    TPopupBtn *button, data::DataSet *dataSet, const QString &codeField, const QString &nameField)
{
    button->OnClick = [button, dataSet, codeField, nameField](QObject *) {
        const QStringList &row = button->ReturnValue;
        // A picker can be opened while the row is only being viewed; the choice is then dropped,
        // since the fields can be written only while the data set is editing.
        if (button->ModalResult != mrOk || row.size() < 2 || !dataSet->isEditing())
            return;
        // Counted from the end of the row: the last column is the name and the one before it the
        // code. With the two columns of setDeptList these are indexes 1 and 0.
        dataSet->fieldByName(codeField).setAsString(row.at(row.size() - 2).trimmed());
        dataSet->fieldByName(nameField).setAsString(row.last().trimmed());
    };
}

// The search department opens its picker; a chart row's four-digit department opens it too, a shorter one is emptied.
void TfrmQAI180::ControlExit(QWidget *control)
{
    TfrmRecordForm::ControlExit(control);
    // The search edit is handled before the mode test, because a search is possible while no
    // record is being edited.
    if (control == edtDept_Sear_Code) {
        if (edtDept_Sear_Code->text().trimmed().isEmpty()) {
            edtDept_Sear_Code->clear();
            edtDept_Sear_Name->clear();
        } else {
            ppwDept_Sear->PopupClick();
        }
        return;
    }
    // Mode 2 is an edit and 3 a new record. In other modes leaving a code edit changes nothing.
    if (Mode != 2 && Mode != 3)
        return;
    // One line per code edit: its picker, its data set and the fields for code and name. Another
    // code edit with a picker needs a line here and a hookLookupWriteBack call in the constructor.
    struct
    {
        widgets::DBEdit *edit;
        TPopupBtn *button;
        data::DataSet *dataSet;
        const char *code;
        const char *name;
    } const codes[] = { { dbe160MSDept_Code, ppw160MSDept_Code, cdsQA160MS, "DEPT_CODE", "DEPT_NAME" },
        { dbe170DTAff_Dept_Code, ppw170DTAff_Dept_Code, cdsQA170DT, "AFF_DEPT_CODE", "AFF_DEPT_NAME" },
        { dbe170DTUp_Aff_Dept_Code, ppw170DTUp_Aff_Dept_Code, cdsQA170DT, "UP_AFF_DEPT_CODE", "UP_DEPT_NAME" } };
    for (const auto &c : codes) {
        if (control != c.edit)
            continue;
        // Moves the typed text into the field first, so that the edit and the data set agree
        // before the picker opens or the fields are cleared.
        c.edit->updateField();
        if (c.edit->text().trimmed().size() == 4) {
            c.button->PopupClick();
        } else if (c.dataSet->isEditing()) {
            // Code and name are cleared together, so a name cannot stay behind with a code it does
            // not belong to. Typing "12" empties both, while "1200" opens the picker.
            c.dataSet->fieldByName(QLatin1String(c.code)).clear();
            c.dataSet->fieldByName(QLatin1String(c.name)).clear();
        }
        return;
    }
}

// --- New, edit, cancel ---

void TfrmQAI180::DoAdd()
{
    const int page = visiblePage();
    // A page that has not been loaded is read first, because the new record goes into its open
    // data set.
    if (!pageDataSet(page)->isActive())
        glPageSelect();
    if (page == Page170DT && (!cdsQA170->isActive() || cdsQA170->isEmpty())) {
        // A chart row belongs to a version: there is none to add it to.
        MsgBox(QStringLiteral("조직 일자를 먼저 등록하세요"), QStringLiteral("작업불가"), MsgError);
        // The base DoAdd is skipped here, so the mode and the buttons are set back by hand;
        // otherwise the form could look as if a new record had been started.
        Mode = 1;
        SetButtonState();
        return;
    }
    // The defaults follow the base call, because they write to the new row's fields and to
    // controls that the row-change handlers also set.
    TfrmRecordForm::DoAdd();
    switch (page) {
    case Page150MS:
        rgp150MSUse_YN->setItemIndex(0);
        dbe150MSDept_Code->setFocus();
        break;
    case Page160MS:
        // If the combo showed all departments, going back to index 0 fires its change handler and
        // limits the picker to those in use.
        cmb160MSDept_Use->setCurrentIndex(0);
        rgp160MSDept_Type->setItemIndex(0);
        rgp160MSDept_Aff_YN->setItemIndex(0);
        rgp160MSUse_YN->setItemIndex(0);
        dbe160MSAff_Dept_Code->setFocus();
        break;
    case Page170MS:
        med170MSBgn_Date->setText(QString());
        med170MSEnd_Date->setText(QString());
        break;
    default: {
        // A new chart row belongs to the version selected in the list. The date goes into the
        // field and also into the edit, from which llSav170DT reads it.
        const QString bgnDate = cdsQA170->fieldByName(QStringLiteral("BGN_DATE")).asString();
        cdsQA170DT->fieldByName(QStringLiteral("BGN_DATE")).setAsString(bgnDate);
        med170DTBgn_Date->setText(bgnDate);
        cmb170DTDept_Use->setCurrentIndex(0);
        dbe170DTAff_Dept_Code->setFocus();
        break;
    }
    }
}

// The row's key as it was is kept: a save may change it.
void TfrmQAI180::DoEdit()
{
    const int page = visiblePage();
    // Both arrays are indexed by page and must keep the order of the page constants. For a chart
    // row the department code is enough as key, since its start date cannot be edited.
    static const char *const keys[] = { "DEPT_CODE", "AFF_DEPT_CODE", "BGN_DATE", "AFF_DEPT_CODE" };
    QWidget *const keyControls[]
        = { dbe150MSDept_Code, dbe160MSAff_Dept_Code, med170MSBgn_Date, dbe170DTAff_Dept_Code };
    // Read before the base call starts the edit, while the field still holds the stored key. The
    // saves compare against it to notice a changed key.
    OldKey = pageDataSet(page)->fieldByName(QLatin1String(keys[page])).asString();
    TfrmRecordForm::DoEdit();
    keyControls[page]->setFocus();
}

// --- Save ---

void TfrmQAI180::DoSave()
{
    // The toolbar button has taken the focus: the control being left has run its exit handling.
    switch (visiblePage()) {
    // These methods return nothing. Success shows in SaveOk, which finishWrite sets; a save that
    // is refused returns before that and leaves the row unposted.
    case Page150MS:
        llSav150MS();
        break;
    case Page160MS:
        llSav160MS();
        break;
    case Page170MS:
        llSav170MS();
        break;
    default:
        llSav170DT();
        break;
    }
}

namespace {

// The first required field that is empty: shows its message, focuses it and returns true.
bool missing(const QString &value, QWidget *control, const QString &message)
{
    // Blanks count as empty. The callers join their tests with ||, so the first missing field ends
    // the check and the user sees one message at a time.
    if (!value.trimmed().isEmpty())
        return false;
    MsgBox(message, QString::fromUtf8(kInputError), MsgError);
    control->setFocus();
    return true;
}

} // namespace

// Runs a prepared statement and turns a foreign-key refusal into a message and false. On false the
// caller has to return before the rebuild and the commit. Other database errors are thrown on to
// the caller.
bool TfrmQAI180::writeUnlessReferenced(db::Query &query, bool deleting)
{
    try {
        query.exec();
        return true;
    } catch (const db::DbError &e) {
        // Only a foreign key can refuse this statement: rows of other tables hold the code.
        if (e.nativeCode() != 2291 && e.nativeCode() != 2292)
            throw;
    }
    // The same refusal has two causes for the user: deleting a department that is in use, or
    // changing its code.
    MsgBox(deleting ? QStringLiteral("다른 자료에서 사용 중인 부서는 삭제할 수 없습니다.")
                    : QStringLiteral("다른 자료에서 사용 중인 부서의 코드는 변경할 수 없습니다."),
        QStringLiteral("작업불가"), MsgError);
    return false;
}

// Returns true when the action must stop, after telling the user why. It counts the rows of this
// version that name the department as their parent: with three such rows the answer is true, with
// none it is false. It uses a query of its own and leaves sqlDef alone.
bool TfrmQAI180::refuseChartParent(const QString &bgnDate, const QString &code, bool deleting)
{
    db::Query q(dbsDB(),
        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE BGN_DATE = :pBGN_DATE AND UP_AFF_DEPT_CODE = :pAFF_DEPT_CODE")
            .arg(m_set.tree));
    q.bind(QStringLiteral("pBGN_DATE"), bgnDate).bind(QStringLiteral("pAFF_DEPT_CODE"), code);
    q.exec();
    if (!q.next() || q.int64(0) == 0)
        return false;
    MsgBox(deleting ? QStringLiteral("하위 부서가 있는 부서는 조직에서 삭제할 수 없습니다.")
                    : QStringLiteral("하위 부서가 있는 부서는 다른 부서로 바꿀 수 없습니다."),
        QStringLiteral("작업불가"), MsgError);
    return true;
}

void TfrmQAI180::rebuildChart()
{
    db::StoredProc proc(dbsDB(), m_set.rebuildProc);
    proc.execProc();
}

// The common end of the save methods, called once their statements have succeeded and the fields
// of the data set hold the saved values.
void TfrmQAI180::finishWrite(data::DataSet *dataSet)
{
    // The rebuild runs before the commit, so that its work and the saved change are confirmed
    // together. An exception from it skips the commit, the post and SaveOk.
    rebuildChart();
    dbsDB().commit();
    if (dataSet->isEditing())
        dataSet->post();
    RefreshListState();
    SaveOk = 1;
}

void TfrmQAI180::llSav150MS()
{
    data::DataSet *ds = cdsQA150MS;
    // The focus may still be in one of these edits; this moves the text into the fields that are
    // read below.
    dbe150MSDept_Code->updateField();
    dbe150MSDept_Name->updateField();
    dbe150MSDept_Rem->updateField();
    const QString code = ds->fieldByName(QStringLiteral("DEPT_CODE")).asString();
    if (missing(code, dbe150MSDept_Code, QStringLiteral("부서코드는 반드시 입력하세요"))
        || missing(ds->fieldByName(QStringLiteral("DEPT_NAME")).asString(), dbe150MSDept_Name,
            QStringLiteral("관리부서명은 반드시 입력하세요")))
        return;
    const QString use = useYn(rgp150MSUse_YN);
    dbsDB().beginIfNone();
    // A changed code is written by a statement of its own, because the main UPDATE below finds the
    // row by the new code. With OldKey 1000 and code 1200, this one turns 1000 into 1200 and the
    // next one updates the row 1200. Both belong to one transaction.
    if (Mode == 2 && code != OldKey) {
        sqlDef->prepare(QStringLiteral("UPDATE %1 SET DEPT_CODE = :pDEPT_CODE WHERE DEPT_CODE = :pOLD_DEPT_CODE")
                            .arg(m_set.management));
        sqlDef->bind(QStringLiteral("pDEPT_CODE"), code).bind(QStringLiteral("pOLD_DEPT_CODE"), OldKey);
        if (!writeUnlessReferenced(*sqlDef, false))
            return;
    }
    // Insert and update use the same parameter names, so one chain of binds serves both. A
    // parameter added to one statement must be in the other too, or be bound under a condition as
    // llSav170DT does.
    sqlDef->prepare(Mode == 3
            ? QStringLiteral("INSERT INTO %1 (DEPT_CODE, DEPT_NAME, DEPT_REM, USE_YN, U_EMP_NO, U_DATE, U_IP)"
                             " VALUES (:pDEPT_CODE, :pDEPT_NAME, :pDEPT_REM, :pUSE_YN, :pU_EMP_NO, :pU_DATE, :pU_IP)")
                  .arg(m_set.management)
            : QStringLiteral("UPDATE %1 SET DEPT_NAME = :pDEPT_NAME, DEPT_REM = :pDEPT_REM, USE_YN = :pUSE_YN,"
                             " U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP WHERE DEPT_CODE = :pDEPT_CODE")
                  .arg(m_set.management));
    sqlDef->bind(QStringLiteral("pDEPT_CODE"), code)
        .bind(QStringLiteral("pDEPT_NAME"), ds->fieldByName(QStringLiteral("DEPT_NAME")).asString())
        .bind(QStringLiteral("pDEPT_REM"), ds->fieldByName(QStringLiteral("DEPT_REM")).asString())
        .bind(QStringLiteral("pUSE_YN"), use);
    // Supplies the parameters left open above: the user, the time and the address of the change.
    forms::bindAudit(*sqlDef);
    sqlDef->exec();
    // USE_NAME is computed by the select and is no column of the table. It is set by hand so that
    // the grid shows the new text without a reload.
    ds->fieldByName(QStringLiteral("USE_NAME")).setAsString(kUseItems.at(rgp150MSUse_YN->itemIndex() == 0 ? 0 : 1));
    ds->fieldByName(QStringLiteral("USE_YN")).setAsString(use);
    finishWrite(ds);
}

void TfrmQAI180::llSav160MS()
{
    data::DataSet *ds = cdsQA160MS;
    // The look-up name is left out of this list, because it is read-only and not saved.
    for (widgets::DBEdit *e : { dbe160MSAff_Dept_Code, dbe160MSAff_Dept_Name, dbe160MSDept_Code, dbe160MSDept_Rem })
        e->updateField();
    const QString code = ds->fieldByName(QStringLiteral("AFF_DEPT_CODE")).asString();
    if (missing(code, dbe160MSAff_Dept_Code, QStringLiteral("부서코드는 반드시 입력하세요"))
        || missing(ds->fieldByName(QStringLiteral("AFF_DEPT_NAME")).asString(), dbe160MSAff_Dept_Name,
            QStringLiteral("인사부서명은 반드시 입력하세요")))
        return;
    // The length has to match exactly, and it is tested before the transaction begins, so a
    // refusal leaves nothing open.
    if (code.size() != procs::kDeptCodeLength) {
        MsgBox(procs::deptCodeLengthRefusal(), QString::fromUtf8(kInputError), MsgError);
        dbe160MSAff_Dept_Code->setFocus();
        return;
    }
    // No selection gives -1 and is saved as type 0; the index also has to be valid for the item
    // text set further down.
    const int typeIndex = qMax(0, rgp160MSDept_Type->itemIndex());
    const int affIndex = rgp160MSDept_Aff_YN->itemIndex();
    const QString type = QString::number(typeIndex);
    // Index 0 is Y, 1 is N, and anything else, no selection included, is P. This mirrors the
    // default in rdgQA160MSRowChange.
    const QString aff = affIndex == 0 ? QStringLiteral("Y") : affIndex == 1 ? QStringLiteral("N") : QStringLiteral("P");
    const QString use = useYn(rgp160MSUse_YN);
    dbsDB().beginIfNone();
    // Renames the key first, as in llSav150MS, so that the UPDATE below can find the row by its
    // new code.
    if (Mode == 2 && code != OldKey) {
        sqlDef->prepare(
            QStringLiteral("UPDATE %1 SET AFF_DEPT_CODE = :pAFF_DEPT_CODE WHERE AFF_DEPT_CODE = :pOLD_AFF_DEPT_CODE")
                .arg(m_set.departments));
        sqlDef->bind(QStringLiteral("pAFF_DEPT_CODE"), code).bind(QStringLiteral("pOLD_AFF_DEPT_CODE"), OldKey);
        if (!writeUnlessReferenced(*sqlDef, false))
            return;
    }
    sqlDef->prepare(Mode == 3
            ? QStringLiteral("INSERT INTO %1 (AFF_DEPT_CODE, AFF_DEPT_NAME, DEPT_CODE, DEPT_TYPE, DEPT_AFF_YN, USE_YN,"
                             " DEPT_REM, U_EMP_NO, U_DATE, U_IP)"
                             " VALUES (:pAFF_DEPT_CODE, :pAFF_DEPT_NAME, :pDEPT_CODE, :pDEPT_TYPE, :pDEPT_AFF_YN,"
                             " :pUSE_YN, :pDEPT_REM, :pU_EMP_NO, :pU_DATE, :pU_IP)")
                  .arg(m_set.departments)
            : QStringLiteral("UPDATE %1 SET AFF_DEPT_NAME = :pAFF_DEPT_NAME, DEPT_CODE = :pDEPT_CODE,"
                             " DEPT_TYPE = :pDEPT_TYPE, DEPT_AFF_YN = :pDEPT_AFF_YN, USE_YN = :pUSE_YN,"
                             " DEPT_REM = :pDEPT_REM, U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP"
                             " WHERE AFF_DEPT_CODE = :pAFF_DEPT_CODE")
                  .arg(m_set.departments));
    sqlDef->bind(QStringLiteral("pAFF_DEPT_CODE"), code)
        .bind(QStringLiteral("pAFF_DEPT_NAME"), ds->fieldByName(QStringLiteral("AFF_DEPT_NAME")).asString())
        .bind(QStringLiteral("pDEPT_CODE"), ds->fieldByName(QStringLiteral("DEPT_CODE")).asString())
        .bind(QStringLiteral("pDEPT_TYPE"), type)
        .bind(QStringLiteral("pDEPT_AFF_YN"), aff)
        .bind(QStringLiteral("pUSE_YN"), use)
        .bind(QStringLiteral("pDEPT_REM"), ds->fieldByName(QStringLiteral("DEPT_REM")).asString());
    forms::bindAudit(*sqlDef);
    sqlDef->exec();
    // The three decoded texts are set along with their codes. The grid shows the texts, while the
    // codes drive the radio groups when the user returns to this row.
    ds->fieldByName(QStringLiteral("TYPE_NAME")).setAsString(kTypeItems.at(typeIndex));
    ds->fieldByName(QStringLiteral("AFF_YN_NAME")).setAsString(kAffItems.at(affIndex == 0 ? 0 : affIndex == 1 ? 1 : 2));
    ds->fieldByName(QStringLiteral("USE_NAME")).setAsString(kUseItems.at(use == QStringLiteral("Y") ? 0 : 1));
    ds->fieldByName(QStringLiteral("DEPT_TYPE")).setAsString(type);
    ds->fieldByName(QStringLiteral("DEPT_AFF_YN")).setAsString(aff);
    ds->fieldByName(QStringLiteral("USE_YN")).setAsString(use);
    finishWrite(ds);
}

void TfrmQAI180::llSav170MS()
{
    data::DataSet *ds = cdsQA170MS;
    QString bgnDate, endDate;
    // The dates are taken from the unbound edits, so the data set does not have them yet; they are
    // put into its fields after the statements have run.
    GetDateText(med170MSBgn_Date, bgnDate);
    GetDateText(med170MSEnd_Date, endDate);
    // A version is found by its start date: it cannot be saved without a valid one.
    if (missing(bgnDate, med170MSBgn_Date, QStringLiteral("사용시작일은 반드시 입력하세요")))
        return;
    // On an edit the check also gets the old start date, which identifies the version being
    // changed. A new version passes an empty string. The answer is the message to show, and an
    // empty one lets the save go on.
    const QString refusal
        = procs::chartVersionRefusal(dbsDB(), m_set.versions, bgnDate, endDate, Mode == 2 ? OldKey : QString());
    if (!refusal.isEmpty()) {
        MsgBox(refusal, QString::fromUtf8(kInputError), MsgError);
        med170MSEnd_Date->setFocus();
        return;
    }
    dbsDB().beginIfNone();
    // A new start date on an existing version is written as a new row, not as an update. Going
    // from start A to start B inserts B, moves the chart rows from A to B and then deletes A, so
    // the chart rows have a version row at every step.
    if (Mode == 3 || bgnDate != OldKey) {
        sqlDef->prepare(QStringLiteral("INSERT INTO %1 (BGN_DATE, END_DATE, U_EMP_NO, U_DATE, U_IP)"
                                       " VALUES (:pBGN_DATE, :pEND_DATE, :pU_EMP_NO, :pU_DATE, :pU_IP)")
                            .arg(m_set.versions));
    } else {
        // The start date is unchanged here, so it finds the row and the end date is the only value
        // the user can have altered.
        sqlDef->prepare(QStringLiteral("UPDATE %1 SET END_DATE = :pEND_DATE, U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE,"
                                       " U_IP = :pU_IP WHERE BGN_DATE = :pBGN_DATE")
                            .arg(m_set.versions));
    }
    sqlDef->bind(QStringLiteral("pBGN_DATE"), bgnDate).bind(QStringLiteral("pEND_DATE"), endDate);
    forms::bindAudit(*sqlDef);
    sqlDef->exec();
    if (Mode == 2 && bgnDate != OldKey) {
        // A new start date takes the version's tree along.
        sqlDef->prepare(
            QStringLiteral("UPDATE %1 SET BGN_DATE = :pBGN_DATE WHERE BGN_DATE = :pOLD_BGN_DATE").arg(m_set.tree));
        sqlDef->bind(QStringLiteral("pBGN_DATE"), bgnDate).bind(QStringLiteral("pOLD_BGN_DATE"), OldKey);
        sqlDef->exec();
        // Comes last, once no chart row carries the old start date any longer.
        sqlDef->prepare(QStringLiteral("DELETE FROM %1 WHERE BGN_DATE = :pOLD_BGN_DATE").arg(m_set.versions));
        sqlDef->bind(QStringLiteral("pOLD_BGN_DATE"), OldKey);
        sqlDef->exec();
    }
    ds->fieldByName(QStringLiteral("BGN_DATE")).setAsString(bgnDate);
    ds->fieldByName(QStringLiteral("END_DATE")).setAsString(endDate);
    finishWrite(ds);
}

void TfrmQAI180::llSav170DT()
{
    data::DataSet *ds = cdsQA170DT;
    for (widgets::DBEdit *e : { dbe170DTAff_Dept_Code, dbe170DTUp_Aff_Dept_Code, dbe170DTSort_Ord })
        e->updateField();
    const QString code = ds->fieldByName(QStringLiteral("AFF_DEPT_CODE")).asString();
    // Every department but the root hangs under a parent: the rebuild leaves one without any out
    // of the chart, and all below it.
    if (missing(code, dbe170DTAff_Dept_Code, QStringLiteral("부서는 반드시 입력하세요"))
        || missing(ds->fieldByName(QStringLiteral("SORT_ORD")).asString(), dbe170DTSort_Ord,
            QStringLiteral("정렬순서는 반드시 입력하세요"))
        || (code.trimmed() != kRootDept
            && missing(ds->fieldByName(QStringLiteral("UP_AFF_DEPT_CODE")).asString(), dbe170DTUp_Aff_Dept_Code,
                QStringLiteral("상위부서는 반드시 입력하세요"))))
        return;
    // The date comes from the read-only edit, which holds the start date of the version being
    // shown.
    QString bgnDate;
    GetDateText(med170DTBgn_Date, bgnDate);
    // Replacing the department of a row that others name as parent would leave those rows pointing
    // to a code that is gone from this version. The old code is tested, since the children refer
    // to that one.
    if (Mode == 2 && code != OldKey && refuseChartParent(bgnDate, OldKey, false))
        return;
    // The root has no parent to check. For other departments the chosen parent has to lead up to
    // the root within this version; on an edit the old code tells the check which row is being
    // replaced.
    if (code.trimmed() != kRootDept
        && !procs::chartParentReachesRoot(dbsDB(), m_set.tree, bgnDate, code, Mode == 2 ? OldKey : QString(),
            ds->fieldByName(QStringLiteral("UP_AFF_DEPT_CODE")).asString())) {
        MsgBox(procs::chartParentRefusal(), QString::fromUtf8(kInputError), MsgError);
        dbe170DTUp_Aff_Dept_Code->setFocus();
        return;
    }
    dbsDB().beginIfNone();
    // Unlike the department saves, one UPDATE changes the code together with the other columns. It
    // therefore finds the row by the old code and the start date.
    sqlDef->prepare(Mode == 3
            ? QStringLiteral(
                "INSERT INTO %1 (AFF_DEPT_CODE, BGN_DATE, UP_AFF_DEPT_CODE, SORT_ORD, U_EMP_NO, U_DATE, U_IP)"
                " VALUES (:pAFF_DEPT_CODE, :pBGN_DATE, :pUP_AFF_DEPT_CODE, :pSORT_ORD, :pU_EMP_NO, :pU_DATE,"
                " :pU_IP)")
                  .arg(m_set.tree)
            : QStringLiteral("UPDATE %1 SET AFF_DEPT_CODE = :pAFF_DEPT_CODE, UP_AFF_DEPT_CODE = :pUP_AFF_DEPT_CODE,"
                             " SORT_ORD = :pSORT_ORD, U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP"
                             " WHERE BGN_DATE = :pBGN_DATE AND AFF_DEPT_CODE = :pOLD_AFF_DEPT_CODE")
                  .arg(m_set.tree));
    sqlDef->bind(QStringLiteral("pAFF_DEPT_CODE"), code)
        .bind(QStringLiteral("pBGN_DATE"), bgnDate)
        .bind(QStringLiteral("pUP_AFF_DEPT_CODE"), ds->fieldByName(QStringLiteral("UP_AFF_DEPT_CODE")).asString())
        .bind(QStringLiteral("pSORT_ORD"), ds->fieldByName(QStringLiteral("SORT_ORD")).asString());
    // The old code appears in the UPDATE alone, so it is bound only when that statement was
    // prepared.
    if (Mode != 3)
        sqlDef->bind(QStringLiteral("pOLD_AFF_DEPT_CODE"), OldKey);
    forms::bindAudit(*sqlDef);
    sqlDef->exec();
    // llDelete reads the start date from the row, so the row has to carry it even when it was just
    // added.
    ds->fieldByName(QStringLiteral("BGN_DATE")).setAsString(bgnDate);
    finishWrite(ds);
}

// --- Delete ---

void TfrmQAI180::DoDelete()
{
    // Any answer other than yes ends the delete before the data is touched.
    if (MsgBox(QStringLiteral("선택된 자료를 삭제하시겠습니까?"), QStringLiteral("삭제"), MsgQuestion) != MsgYes)
        return;
    llDelete(pageDataSet(visiblePage()));
}

// Deletes the current row of the given data set, with the rules of its table. The database comes
// first: the row leaves the data set after the commit, so a refused or failed delete still shows
// it.
void TfrmQAI180::llDelete(data::DataSet *dataSet)
{
    if (!dataSet->isActive() || dataSet->isEmpty())
        return;
    sqlDef->close();
    const auto value = [dataSet](const char *field) { return dataSet->fieldByName(QLatin1String(field)).asString(); };
    // A department that others hang under stays in the chart. This is tested before the
    // transaction begins, so a refusal has nothing to undo.
    if (dataSet == cdsQA170DT && refuseChartParent(value("BGN_DATE"), value("AFF_DEPT_CODE"), true))
        return;
    dbsDB().beginIfNone();
    if (dataSet == cdsQA150MS || dataSet == cdsQA160MS) {
        const bool management = dataSet == cdsQA150MS;
        // The key name forms both the column and the parameter. For the management page the
        // statement ends in WHERE DEPT_CODE = :pDEPT_CODE, and the bind below builds the same
        // name.
        const char *key = management ? "DEPT_CODE" : "AFF_DEPT_CODE";
        sqlDef->prepare(QStringLiteral("DELETE FROM %1 WHERE %2 = :p%2")
                            .arg(management ? m_set.management : m_set.departments, QLatin1String(key)));
        sqlDef->bind(QStringLiteral("p") + QLatin1String(key), value(key));
        // A department still used elsewhere is refused by the database; the method then ends
        // before the rebuild, the commit and the removal of the row.
        if (!writeUnlessReferenced(*sqlDef, true))
            return;
    } else if (dataSet == cdsQA170MS) {
        // A version goes with its tree.
        for (const QString &table : { m_set.tree, m_set.versions }) {
            // The chart table comes first in the list, so the rows are gone before the version
            // they belong to.
            sqlDef->prepare(QStringLiteral("DELETE FROM %1 WHERE BGN_DATE = :pBGN_DATE").arg(table));
            sqlDef->bind(QStringLiteral("pBGN_DATE"), value("BGN_DATE"));
            sqlDef->exec();
        }
    } else {
        // Both conditions are needed: a department can stand in the charts of several versions,
        // and only its row in this one may go.
        sqlDef->prepare(QStringLiteral("DELETE FROM %1 WHERE AFF_DEPT_CODE = :pAFF_DEPT_CODE AND BGN_DATE = :pBGN_DATE")
                            .arg(m_set.tree));
        sqlDef->bind(QStringLiteral("pAFF_DEPT_CODE"), value("AFF_DEPT_CODE"))
            .bind(QStringLiteral("pBGN_DATE"), value("BGN_DATE"));
        sqlDef->exec();
    }
    // The same order as in finishWrite, with the row removed instead of posted.
    rebuildChart();
    dbsDB().commit();
    dataSet->deleteRecord();
    RefreshListState();
    SaveOk = 1;
}

// --- Excel and the tree ---

void TfrmQAI180::DoExcel()
{
    ExportDataSetToExcel(rdgQA170DT, QStringLiteral("조직"));
}

void TfrmQAI180::btnDeptReLoadClick()
{
    // The tree is drawn for the selected version, so the version list has to be loaded first.
    if (!cdsQA170->isActive()) {
        MsgBox(QStringLiteral("조회를 먼저 하세요"), QStringLiteral("조회오류"), MsgError);
        return;
    }
    // Takes the lines whose period includes the start date of the selected version. The parameter
    // appears twice but is bound once by name. The order matters for fillTree, which needs a
    // department's line before those of its children.
    sqlDef->prepare(QStringLiteral("SELECT L_NAME, DEPT_TYPE FROM %1"
                                   " WHERE BGN_DATE <= :pBGN_DATE AND END_DATE >= :pBGN_DATE"
                                   " ORDER BY SORT_ORD")
                        .arg(m_set.flattened));
    sqlDef->bind(QStringLiteral("pBGN_DATE"),
        cdsQA170->isEmpty() ? QString() : cdsQA170->fieldByName(QStringLiteral("BGN_DATE")).asString());
    sqlDef->exec();
    // The lines are collected and the shared query is closed before the tree is filled, because
    // fillTree can throw and would otherwise leave the result open.
    QStringList lines;
    while (sqlDef->next())
        lines << sqlDef->str(0);
    sqlDef->close();
    fillTree(lines);
}

// Builds the tree from indented lines in one pass. The nodes belong to the tree widget; path only
// points to them, so clearing the tree and starting with an empty path go together.
void TfrmQAI180::fillTree(const QStringList &lines)
{
    trvDept->clear();
    // A line's level is its count of leading blanks or tabs; path[level] is the latest node there.
    QList<QTreeWidgetItem *> path;
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        int level = 0;
        while (level < line.size() && (line.at(level) == u' ' || line.at(level) == u'\t'))
            ++level;
        // A line may be at most one level below the line before it. With nodes at levels 0 and 1
        // in path, two leading blanks are accepted and three are refused. The first line must have
        // none, as path is still empty.
        if (level > path.size()) {
            // The nodes made before the bad line stay visible with the first one selected, and the
            // exception then tells the user which line is wrong, counted from 1.
            if (trvDept->topLevelItemCount() > 0)
                trvDept->setCurrentItem(trvDept->topLevelItem(0));
            throw std::runtime_error(QStringLiteral("조직도의 %1번째 줄(%2)이 윗줄보다 두 단계 이상 아래에 있습니다.")
                                         .arg(i + 1)
                                         .arg(line.trimmed())
                                         .toStdString());
        }
        // Keeps the ancestors of the new line, the last of which is its parent. After A, B and C
        // at levels 0, 1 and 2, a line D at level 1 cuts path to A and becomes a sibling of B. At
        // level 0 path is empty, so last() is not called.
        path = path.mid(0, level);
        auto *item = level == 0 ? new QTreeWidgetItem(trvDept) : new QTreeWidgetItem(path.last());
        // Removes the leading blanks or tabs that gave the level.
        item->setText(0, line.mid(level));
        path << item;
    }
    if (trvDept->topLevelItemCount() > 0)
        trvDept->setCurrentItem(trvDept->topLevelItem(0));
}
