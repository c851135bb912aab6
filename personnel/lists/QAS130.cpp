/*
 * Runs an employee list whose columns the user picks. The constructor lays out the search fields,
 * the list grid and the column catalogue; FormCreate then checks access, fills the catalogue and
 * prepares a first query. DoSearch checks the input, lets BuildListQuery turn the catalogue ticks,
 * the block boxes and the search fields into SQL and grid columns, and loads the result into
 * cdsDef. m_catalogue and rgrFieldList hold the same list matched by row number, so both must keep
 * one order. The reports receive the search fields as a parameter string, while the photo export
 * runs a query of its own.
 */
#include "personnel/lists/QAS130.h"

#include "framework/binding/Binding.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/PhotoExport.h"
#include "framework/lib/Programs.h"
#include "framework/lib/ScreenGate.h"
#include "framework/lib/Validation.h"
#include "framework/lookup/DeptBtn.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "personnel/lists/QAP130.h"
#include "platform/db/Query.h"
#include "platform/widgets/Dialogs.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QPalette>
#include <QSettings>
#include <QVBoxLayout>

using namespace insa;
using forms::Builder;
using widgets::MemColumn;

namespace qas130 {

// Columns of the catalogue grid.
enum FieldListColumn { colFixed, colSelected, colCaption, colField, colSql, colWidth, colAlign };

// Maps the catalogue's one-letter alignment to Qt flags. Any letter other than L or R is centred,
// so an unknown or null character still gives a usable column.
Qt::Alignment alignmentOf(QChar align)
{
    if (align == u'L')
        return Qt::AlignLeft | Qt::AlignVCenter;
    if (align == u'R')
        return Qt::AlignRight | Qt::AlignVCenter;
    return Qt::AlignCenter;
}

} // namespace qas130

using namespace qas130;

// Creates and connects the controls; no data is read here. The catalogue rows and the query wait
// for FormCreate, which runs them after the access check.
TfrmQAS130::TfrmQAS130(QWidget *parent)
    : TfrmListForm(parent)
{
    setObjectName(QStringLiteral("frmQAS130"));
    setWindowTitle(QStringLiteral("직원 현황"));

    // Search conditions, in three lines.
    auto *lines = new QVBoxLayout;
    panSearch->contentLayout()->addLayout(lines);
    // Each call adds one more horizontal row under the earlier ones and returns a builder that
    // fills it, so the order of the calls is the order of the lines on screen.
    auto line = [&] {
        auto *l = new QHBoxLayout;
        l->setSpacing(4);
        lines->addLayout(l);
        return Builder(panSearch, l);
    };
    Builder s1 = line();
    edtSearchEMP_NO = s1.edit(QStringLiteral("edtSearchEMP_NO"), QStringLiteral("사원번호"), 70, 8);
    ppwSearchEMP_NO = s1.add<TPopupBtn>(QStringLiteral("ppwSearchEMP_NO"));
    wlbSearchEMP_K_NAME = s1.label(QStringLiteral("wlbSearchEMP_K_NAME"), QString());
    edtSearchEMP_K_NAME = s1.edit(QStringLiteral("edtSearchEMP_K_NAME"), QStringLiteral("성    명"), 70, 10);
    edtSearchEMP_AFF_DEPT_CODE
        = s1.edit(QStringLiteral("edtSearchEMP_AFF_DEPT_CODE"), QStringLiteral("부    서"), 40, 4);
    ppdSearchEMP_AFF_DEPT_CODE = s1.add<TDeptBtn>(QStringLiteral("ppdSearchEMP_AFF_DEPT_CODE"));
    wlbSearchEMP_AFF_DEPT_NAME = s1.label(QStringLiteral("wlbSearchEMP_AFF_DEPT_NAME"), QString());
    medSearchEMP_SOC_ID = s1.maskEdit(
        QStringLiteral("medSearchEMP_SOC_ID"), QStringLiteral("주민번호"), QStringLiteral("999999-9999999;0;_"), 110);

    Builder s2 = line();
    // Builds one code field: edit, popup button and name label, all named from the stem. The label
    // drops the last four letters of the stem, so EMP_KIND_CODE becomes wlbSearchEMP_KIND_NAME; a
    // stem must therefore end in CODE. The button comes back through the reference parameter, the
    // edit as the result.
    auto code = [&](const QString &stem, const QString &caption, TPopupBtn *&button) {
        auto *e = s2.edit(QStringLiteral("edtSearch") + stem, caption, 30, 2);
        button = s2.add<TPopupBtn>(QStringLiteral("ppwSearch") + stem);
        s2.label(QStringLiteral("wlbSearch") + stem.left(stem.size() - 4) + QStringLiteral("NAME"), QString());
        return e;
    };
    edtSearchEMP_KIND_CODE = code(QStringLiteral("EMP_KIND_CODE"), QStringLiteral("사원구분"), ppwSearchEMP_KIND_CODE);
    edtSearchEMP_STAY_CODE = code(QStringLiteral("EMP_STAY_CODE"), QStringLiteral("재직구분"), ppwSearchEMP_STAY_CODE);
    edtSearchEMP_POS_CODE = code(QStringLiteral("EMP_POS_CODE"), QStringLiteral("직위"), ppwSearchEMP_POS_CODE);
    edtSearchEMP_CLS_CODE = code(QStringLiteral("EMP_CLS_CODE"), QStringLiteral("직급"), ppwSearchEMP_CLS_CODE);
    edtSearchEMP_SAL_CLS_CODE
        = code(QStringLiteral("EMP_SAL_CLS_CODE"), QStringLiteral("호봉"), ppwSearchEMP_SAL_CLS_CODE);

    Builder s3 = line();
    // Builds a pair of date edits and stores them in the two members passed by reference. The stem
    // EMP_RET_DATE gives medSearchEMP_RET_DATE_From and medSearchEMP_RET_DATE_To.
    auto range = [&](const QString &stem, const QString &caption, widgets::MaskEdit *&from, widgets::MaskEdit *&to) {
        from = s3.dateEdit(QStringLiteral("medSearch") + stem + QStringLiteral("_From"), caption);
        to = s3.dateEdit(QStringLiteral("medSearch") + stem + QStringLiteral("_To"), QStringLiteral("~"));
    };
    range(QStringLiteral("EMP_WORK_BGN_DATE"), QStringLiteral("근속시작일"), medSearchEMP_WORK_BGN_DATE_From,
        medSearchEMP_WORK_BGN_DATE_To);
    range(QStringLiteral("EMP_RET_BGN_DATE"), QStringLiteral("퇴직기산일"), medSearchEMP_RET_BGN_DATE_From,
        medSearchEMP_RET_BGN_DATE_To);
    range(QStringLiteral("EMP_RET_DATE"), QStringLiteral("퇴  직  일"), medSearchEMP_RET_DATE_From,
        medSearchEMP_RET_DATE_To);
    // The blocks to add on a line of their own: beside the ranges they do not fit 1024 pixels.
    Builder s4 = line();
    // These boxes have no handler connected here; checkedBlocks reads them when the query is
    // built, so a tick takes effect with the next search.
    chkSearchANN = s4.check(QStringLiteral("chkSearchANN"), QStringLiteral("승진/승급"));
    chkSearchPAY = s4.check(QStringLiteral("chkSearchPAY"), QStringLiteral("급여 정보"));
    chkSearchCARE = s4.check(QStringLiteral("chkSearchCARE"), QStringLiteral("경력 정보"));
    chkSearchINCOME = s4.check(QStringLiteral("chkSearchINCOME"), QStringLiteral("전년도소득"));
    chkSearchMEXA = s4.check(QStringLiteral("chkSearchMEXA"), QStringLiteral("건강검진"));
    chkSearchWORK = s4.check(QStringLiteral("chkSearchWORK"), QStringLiteral("전년도근태"));

    // The list.
    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    rgrDef = Builder(panDisp).grid(QStringLiteral("rgrDef"), cdsDef);
    rgrDef->setFixedColumns(2);
    // The rows stay listed when browsing ends.
    AddList(cdsDef, AtBrowseEnd::Keep);

    // The column catalogue beside the list; it is edited before a search only.
    panInput->hide();
    panItem = new widgets::Panel(panMain, widgets::Panel::Bevel::Raised);
    panItem->setObjectName(QStringLiteral("panItem"));
    panItem->setFixedWidth(200);
    auto *itemLayout = new QVBoxLayout(panItem);
    itemLayout->setContentsMargins(2, 2, 2, 2);
    panMain->layout()->addWidget(panItem);
    Builder item(panItem, itemLayout);
    chkFieldListChk = item.check(QStringLiteral("chkFieldListChk"), QStringLiteral("전체"));
    // The columns must stand in the order of FieldListColumn, because the handlers and the query
    // builder address the cells by those numbers.
    MemColumn fixedCol(QStringLiteral("고정"), 30), selectedCol(QStringLiteral("선택"), 40),
        captionCol(QStringLiteral("항목"), 120), fieldCol(QStringLiteral("필드"), 0), sqlCol(QStringLiteral("SQL"), 0),
        widthCol(QStringLiteral("넓이"), 0), alignCol(QStringLiteral("정렬"), 0);
    // The hidden columns still hold data that the code needs, such as the fixed flag. Visibility,
    // read-only state and alignment are set before memGrid is called, since the braced list there
    // copies the column objects.
    for (MemColumn *c : { &fixedCol, &fieldCol, &sqlCol, &widthCol, &alignCol })
        c->visible = false;
    // No cell is typed into directly, not even the selection; its Y and N are written by
    // rgrFieldListClick and chkFieldListChkClick.
    for (MemColumn *c : { &fixedCol, &selectedCol, &captionCol, &fieldCol, &sqlCol, &widthCol, &alignCol })
        c->readOnly = true;
    selectedCol.alignment = Qt::AlignCenter;
    rgrFieldList = item.memGrid(
        QStringLiteral("rgrFieldList"), { fixedCol, selectedCol, captionCol, fieldCol, sqlCol, widthCol, alignCol });

    // Buttons of this screen; only Search, Cancel, Excel and Close of the toolbar are used.
    bbtSaveImg = addBarButton(QStringLiteral("bbtSaveImg"), QStringLiteral("사진저장"));
    BitBtn1 = addBarButton(QStringLiteral("BitBtn1"), QStringLiteral("인사카드출력"));
    BitBtn2 = addBarButton(QStringLiteral("BitBtn2"), QStringLiteral("직원현황(사진)"));
    // The cast is valid only while each pointer in this list really is a widgets::Button; check
    // that before adding another control.
    for (QWidget *b : { bbtAdd, bbtEdit, bbtSave, bbtDelete, bbtPrint, bbtPreview })
        static_cast<widgets::Button *>(b)->hide();

    connect(rgrDef, &widgets::Grid::titleClicked, this, widgets::handler(this, &TfrmQAS130::rgrDefColumnTitleClick));
    connect(rgrDef, &QAbstractItemView::doubleClicked, this, widgets::handler(this, &TfrmQAS130::rgrDefDblClick));
    // The view reports a model index while the slot takes a row and a column, so the lambda splits
    // the index before passing it on.
    connect(rgrFieldList, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        widgets::handler(this, &TfrmQAS130::rgrFieldListClick)(index.row(), index.column());
    });
    connect(chkFieldListChk, &QCheckBox::clicked, this, widgets::handler(this, &TfrmQAS130::chkFieldListChkClick));
    connect(bbtSaveImg, &QPushButton::clicked, this, widgets::handler(this, &TfrmQAS130::bbtSaveImgClick));
    connect(BitBtn1, &QPushButton::clicked, this, widgets::handler(this, &TfrmQAS130::BitBtn1Click));
    connect(BitBtn2, &QPushButton::clicked, this, widgets::handler(this, &TfrmQAS130::BitBtn2Click));
    // Fixed catalogue rows are drawn in the button-face colour.
    rgrFieldList->setDrawCellHandler([this](int row, int, widgets::CellStyle &style) {
        if (rgrFieldList->text(row, colFixed) == u"Y")
            style.background = palette().color(QPalette::Button);
    });

    PhotoFolder = InstalledPhotoFolder();
}

// Order matters here: the handlers are assigned first, then access is checked, and BuildFieldList
// runs before BuildListQuery, which reads the catalogue. When the check fails the method returns
// early, leaving the catalogue empty and the popups without their settings.
void TfrmQAS130::FormCreate()
{
    TfrmListForm::FormCreate();
    OnChange(edtSearchEMP_NO) = [this](QObject *sender) { edtSearchEMP_NOChange(sender); };
    OnClick(ppwSearchEMP_NO) = [this](QObject *sender) { ppwSearchEMP_NOClick(sender); };
    OnMouseUp(ppwSearchEMP_NO) = [this](QObject *sender) { ppwSearchEMP_NOMouseUp(sender); };
    InitFormControls(this, edtSearchEMP_NO, ppwSearchEMP_NO);
    if (!CheckHrScreen(this))
        return;
    BuildFieldList();
    // Prepares the statement and sets the grid columns without executing anything, so the list
    // shows its headings before the first search.
    BuildListQuery();
    SetEmpPopup(ppwSearchEMP_NO, {}, RightAffiliation, 2, {}, false, {}, {}, {}, 2);
    SetCodePopup(ppwSearchEMP_KIND_CODE, 0, QStringLiteral("Q001"), {}, 2);
    SetCodePopup(ppwSearchEMP_STAY_CODE, 0, QStringLiteral("Q002"), {}, 2);
    SetCodePopup(ppwSearchEMP_POS_CODE, 0, QStringLiteral("Q005"), {}, 2);
    SetCodePopup(ppwSearchEMP_CLS_CODE, 0, QStringLiteral("Q006"), {}, 2);
    SetCodePopup(ppwSearchEMP_SAL_CLS_CODE, 0, QStringLiteral("Q007"), {}, 2);
    RefreshListState();
    // Comes last so that the handler finds the form set up. As 01 is not 02, the handler puts the
    // retirement date fields in their state for employees who are not retired.
    edtSearchEMP_STAY_CODE->setText(QStringLiteral("01")); // its change handler runs
}

// ---- Search fields

void TfrmQAS130::edtSearchEMP_NOChange(QObject *sender)
{
    // The sender may be any edit that shares this handler. Its looked-up name is cleared because
    // it belonged to the previous code; the rest concerns the employment status edit alone.
    auto *edit = qobject_cast<QWidget *>(sender);
    ClearCodeName(this, edit);
    if (edit != edtSearchEMP_STAY_CODE)
        return;
    // Retirement dates are a condition of retired employees only.
    const bool retired = edtSearchEMP_STAY_CODE->text() == u"02";
    for (QWidget *e : { medSearchEMP_RET_DATE_From, medSearchEMP_RET_DATE_To })
        SetControlEditable(e, !retired, retired);
}

void TfrmQAS130::ppwSearchEMP_NOClick(QObject *sender)
{
    LookupCodeNameDB(this, sender);
}

// Accepts any control and acts on the department edit or its button, so callers need not test
// first. The date is taken anew on each call, so a screen left open past midnight follows the new
// day.
void TfrmQAS130::setDeptReferenceDate(QObject *control)
{
    if (control == ppdSearchEMP_AFF_DEPT_CODE || control == edtSearchEMP_AFF_DEPT_CODE)
        ppdSearchEMP_AFF_DEPT_CODE->RefeDate = QDate::currentDate();
}

void TfrmQAS130::ppwSearchEMP_NOMouseUp(QObject *sender)
{
    // The reference date has to be in place before the popup's parameters are set.
    setDeptReferenceDate(sender);
    SetPopupParams(this, sender);
}

// The department of the search is looked up in today's chart before its name is taken.
void TfrmQAS130::ControlExit(QWidget *control)
{
    TfrmListForm::ControlExit(control);
    // Controls without a lookup are left alone, since there is no name to fetch for them.
    if (HasLookup(this, control)) {
        setDeptReferenceDate(control);
        LookupCodeName(this, control);
    }
}

void TfrmQAS130::ControlEnter(QWidget *control)
{
    TfrmListForm::ControlEnter(control);
    EnterControl(this, control);
}

// Gathers the conditions for BuildListQuery. Typed texts are trimmed, while the dates are passed
// as the mask edits return them.
stafflist::Search TfrmQAS130::searchFields() const
{
    stafflist::Search s;
    s.empNo = edtSearchEMP_NO->text().trimmed();
    s.kName = edtSearchEMP_K_NAME->text().trimmed();
    s.deptCode = edtSearchEMP_AFF_DEPT_CODE->text().trimmed();
    // The department path is carried in the edit's tooltip, which ReportParams reads as well.
    // Putting another hint text there would change the search condition.
    s.deptPath = edtSearchEMP_AFF_DEPT_CODE->toolTip();
    s.socId = medSearchEMP_SOC_ID->text().trimmed();
    s.kindCode = edtSearchEMP_KIND_CODE->text().trimmed();
    s.stayCode = edtSearchEMP_STAY_CODE->text().trimmed();
    s.posCode = edtSearchEMP_POS_CODE->text().trimmed();
    s.clsCode = edtSearchEMP_CLS_CODE->text().trimmed();
    s.salClsCode = edtSearchEMP_SAL_CLS_CODE->text().trimmed();
    s.workBgnFrom = medSearchEMP_WORK_BGN_DATE_From->text();
    s.workBgnTo = medSearchEMP_WORK_BGN_DATE_To->text();
    s.retBgnFrom = medSearchEMP_RET_BGN_DATE_From->text();
    s.retBgnTo = medSearchEMP_RET_BGN_DATE_To->text();
    s.retFrom = medSearchEMP_RET_DATE_From->text();
    s.retTo = medSearchEMP_RET_DATE_To->text();
    return s;
}

// Combines the ticked boxes into one bit mask. With promotion and pay ticked the result is
// BlockPromotion | BlockPay; with none ticked it is 0.
int TfrmQAS130::checkedBlocks() const
{
    int blocks = 0;
    const QList<QPair<QCheckBox *, int>> boxes { { chkSearchANN, stafflist::BlockPromotion },
        { chkSearchPAY, stafflist::BlockPay }, { chkSearchCARE, stafflist::BlockCareer },
        { chkSearchINCOME, stafflist::BlockIncome }, { chkSearchMEXA, stafflist::BlockHealth },
        { chkSearchWORK, stafflist::BlockLateness } };
    for (const auto &[box, bit] : boxes)
        if (box->isChecked())
            blocks |= bit;
    return blocks;
}

// ---- Catalogue

void TfrmQAS130::AddFieldListRow(
    bool fixed, bool selected, const QString &caption, const QString &field, const QString &sql, int width, QChar align)
{
    const int row = rgrFieldList->appendRow();
    // The texts follow the order of FieldListColumn, since the loop index is also the column
    // number. The grid stores text, so the flags become Y or N and the width a decimal string.
    const QStringList texts { fixed ? QStringLiteral("Y") : QStringLiteral("N"),
        selected ? QStringLiteral("Y") : QStringLiteral("N"), caption, field, sql, QString::number(width),
        QString(align) };
    for (int c = 0; c < texts.size(); ++c)
        rgrFieldList->setText(row, c, texts.at(c));
}

// Reloads the catalogue and refills the grid from it in the same order, which BuildListQuery
// relies on. Selections made by the user are replaced by the catalogue's own defaults.
void TfrmQAS130::BuildFieldList()
{
    m_catalogue = stafflist::catalogue(GetToday(false));
    rgrFieldList->clear();
    for (const stafflist::CatalogueEntry &e : std::as_const(m_catalogue))
        AddFieldListRow(e.fixed, e.selected, e.caption, e.field, e.sql, e.width, e.align);
}

void TfrmQAS130::chkFieldListChkClick()
{
    const QString value = chkFieldListChk->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    // Fixed rows are skipped and keep the selection they were loaded with, whichever way the box
    // is set.
    for (int row = 0; row < rgrFieldList->rowCount(); ++row)
        if (rgrFieldList->text(row, colFixed) != u"Y")
            rgrFieldList->setText(row, colSelected, value);
}

void TfrmQAS130::rgrFieldListClick(int row, int column)
{
    // Clicks outside the selection column and on fixed rows change nothing. The row is tested
    // before its text is read, as an invalid index has row -1.
    if (column != colSelected || row < 0 || rgrFieldList->text(row, colFixed) == u"Y")
        return;
    rgrFieldList->setText(
        row, colSelected, rgrFieldList->text(row, colSelected) == u"Y" ? QStringLiteral("N") : QStringLiteral("Y"));
}

// Prepares the query and lays out the grid for the present choices, but leaves the execution to
// DoSearch. The open list is closed and its fields are dropped first, because the next result may
// have other columns.
void TfrmQAS130::BuildListQuery()
{
    cdsDef->close();
    cdsDef->clearFields(); // the columns follow the catalogue and the blocks
    // Works on a copy, so m_catalogue keeps its default selections. Row n of the grid sets entry
    // n, and the double bound stops at the shorter of the two.
    QVector<stafflist::CatalogueEntry> entries = m_catalogue;
    for (int row = 0; row < entries.size() && row < rgrFieldList->rowCount(); ++row)
        entries[row].selected = rgrFieldList->text(row, colSelected) == u"Y";
    const stafflist::ListQuery list
        = stafflist::BuildListQuery(entries, checkedBlocks(), searchFields(), GetToday(false), dbsDB().engine());
    qryQuery->prepare(list.sql);
    // The values are bound by name after prepare, as the statement must exist before its
    // parameters can be filled.
    for (const auto &[name, value] : list.params)
        qryQuery->bind(name, value);
    QVector<widgets::GridColumn> columns;
    // The grid columns come from the same ListQuery as the SQL, which keeps the headings and the
    // selected fields in step.
    for (const stafflist::ListColumn &c : list.columns) {
        widgets::GridColumn g(c.field, c.caption, c.width);
        g.alignment = alignmentOf(c.align);
        columns << g;
    }
    rgrDef->setColumns(columns);
}

// ---- Hooks

void TfrmQAS130::DoSearch()
{
    // Reports the faulty field and puts the screen back to Mode 0, the state in which ListStateSet
    // leaves the catalogue editable. It returns nothing, so the checks below can leave DoSearch
    // with a single return statement.
    auto refuse = [this](const QString &text, QWidget *field) {
        Refuse(field, text, QStringLiteral("조건오류"));
        Mode = 0;
        SetButtonState();
        RefreshListState();
    };
    const QString soc = medSearchEMP_SOC_ID->text().trimmed();
    // An empty number is no condition and passes. Otherwise one of the two checks is enough: a
    // number that fails as a resident number is still accepted when it passes as a foreigner
    // number.
    if (!soc.isEmpty() && !CheckResidentNo(soc, false) && !CheckForeignerNo(soc))
        return refuse(QStringLiteral("주민번호(외국인번호)를 제대로 입력하세요."), medSearchEMP_SOC_ID);
    const QList<QPair<widgets::MaskEdit *, const char *>> dates {
        { medSearchEMP_WORK_BGN_DATE_From, "근속시작일(From)" }, { medSearchEMP_WORK_BGN_DATE_To, "근속시작일(To)" },
        { medSearchEMP_RET_BGN_DATE_From, "퇴직기산일(From)" }, { medSearchEMP_RET_BGN_DATE_To, "퇴직기산일(To)" },
        { medSearchEMP_RET_DATE_From, "퇴직일(From)" }, { medSearchEMP_RET_DATE_To, "퇴직일(To)" }
    };
    // The dates are checked in the order of the list and the first bad one ends the search, so the
    // user sees one message at a time. The checks stand before BuildListQuery because that call
    // closes the list.
    for (const auto &[edit, caption] : dates)
        if (!IsValidDate(edit->text(), true))
            return refuse(QString::fromUtf8(caption) + QStringLiteral("을 제대로 입력하세요."), edit);

    BuildListQuery();
    qryQuery->exec();
    // The rows are loaded into cdsDef before the query is closed; sorting and the double click
    // then work on cdsDef.
    cdsDef->open(*qryQuery);
    qryQuery->close();
    // The formats are set after every open, since BuildListQuery has cleared the fields. A numeric
    // field with _EYE_ in its name keeps one decimal, so 0.8 shows as 0.8; other numbers are
    // grouped without decimals, so 1234567 shows as 1,234,567.
    for (int i = 0; i < cdsDef->fieldCount(); ++i) {
        data::Field &f = cdsDef->field(i);
        if (f.isNumeric())
            f.setDisplayFormat(
                f.name().contains(QStringLiteral("_EYE_")) ? QStringLiteral("0.0") : QStringLiteral("#,##0"));
        if (f.name() == u"EMP_SOC_ID")
            f.setEditMask(QStringLiteral("999999-9999999;0;"));
        else if (f.name().contains(QStringLiteral("_ZIP")))
            f.setEditMask(QStringLiteral("999-999;0;"));
    }
    RefreshListState();
}

void TfrmQAS130::DoExcel()
{
    ExportDataSetToExcel(rgrDef);
}

// The catalogue is edited only while the search is open (Mode 0).
void TfrmQAS130::ListStateSet()
{
    // Without the department right the three output permissions are taken away. With it they keep
    // the values they had, so this step never grants anything.
    if (!HasDeptRight(RightAffiliation, QString()))
        AllowPrint = AllowPreview = AllowExcel = 0;
    panItem->setEnabled(Mode == 0);
}

// ---- List

void TfrmQAS130::rgrDefColumnTitleClick(int column)
{
    // A title can be clicked before a search or outside the columns, hence the checks. The sort
    // key is the field name that BuildListQuery gave the column.
    if (cdsDef->isActive() && column >= 0 && column < rgrDef->columnCount())
        cdsDef->setIndexFieldNames(rgrDef->column(column).field);
}

void TfrmQAS130::rgrDefDblClick()
{
    if (!cdsDef->isActive() || cdsDef->isEmpty())
        return;
    // The employee number is handed over before the program is called, so that it is there when
    // QAI010 starts. The query must deliver EMP_NO whatever columns the user has picked.
    HandOverParam1 = cdsDef->fieldByName(QStringLiteral("EMP_NO")).asString();
    RefreshProgram(QStringLiteral("QAI010"));
}

// ---- Reports and photos

QString TfrmQAS130::ReportParams() const
{
    // The explicit return type makes a finished QString. Where QStringBuilder is enabled, a
    // deduced type would be an expression that refers to temporaries already gone.
    auto bracket = [](const QString &v) -> QString { return QStringLiteral("[") + v + QStringLiteral("]"); };
    // Values are identified by position, so an empty field still yields its brackets. Employee
    // number 1001, name Kim, kind 01 and nothing else gives "/rp [1001] [] [Kim][01][][][][]".
    // Only the first two brackets are followed by a space.
    return QStringLiteral("/rp ") + bracket(edtSearchEMP_NO->text()) + QStringLiteral(" ") + bracket(QString())
        + QStringLiteral(" ") + bracket(edtSearchEMP_K_NAME->text()) + bracket(edtSearchEMP_KIND_CODE->text())
        + bracket(edtSearchEMP_POS_CODE->text()) + bracket(edtSearchEMP_CLS_CODE->text())
        + bracket(edtSearchEMP_SAL_CLS_CODE->text()) + bracket(edtSearchEMP_AFF_DEPT_CODE->toolTip());
}

TfrmQAP130 *TfrmQAS130::OpenReportViewer(const QString &mode)
{
    auto *viewer = new TfrmQAP130();
    // The parameters and the mode are set before show, so the viewer has both when it appears.
    viewer->ParamString = ReportParams();
    viewer->Mode = mode;
    viewer->show();
    return viewer;
}

void TfrmQAS130::BitBtn1Click()
{
    OpenReportViewer(QStringLiteral("1"));
}

void TfrmQAS130::BitBtn2Click()
{
    OpenReportViewer(QStringLiteral("2"));
}

int TfrmQAS130::ExportPhotos()
{
    // The search fields play no part here. The status condition drops code 02 and, by the rules of
    // SQL comparison, also rows whose status is null; employees without a picture are left out
    // too.
    db::Query q(dbsDB(),
        QStringLiteral("select A.EMP_NO, A.EMP_PIC from QA010DT A"
                       " join QA010MS B on B.EMP_NO = A.EMP_NO"
                       " where B.EMP_STAY_CODE <> '02' and A.EMP_PIC is not null"
                       " order by A.EMP_NO"));
    // The guard is a local object, so the wait window lasts until the method returns, by whichever
    // way it leaves.
    widgets::WaitWindowGuard wait(QStringLiteral("사진을 저장하고 있습니다."));
    q.exec();
    // The query must be executed before this call, which walks its rows. The written count goes to
    // the status line and the failed count back to the caller.
    const PhotoExportCount count = WritePhotoFiles(q, PhotoFolder, &sqltext::isEmpNo);
    SetStatusMsg(QStringLiteral("사진 %1건을 저장했습니다.").arg(count.written));
    return count.failed;
}

void TfrmQAS130::bbtSaveImgClick()
{
    const int failed = ExportPhotos();
    // Nothing pops up when all went well, as the status line already shows the count. The folder
    // is filled in by the last arg call, so a percent sign in the path is not mistaken for a
    // placeholder.
    if (failed > 0)
        MsgBox(QStringLiteral("사진 %1건을 저장하지 못했습니다.\r저장 폴더 : %2")
                   .arg(failed)
                   .arg(QDir::toNativeSeparators(PhotoFolder)),
            QStringLiteral("사진저장"), MsgError);
}
