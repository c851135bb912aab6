/*
 * Counts staff by the grouping chosen in a radio group and shows the counts in a read-only grid.
 * DoSearch asks HeadcountSQL for the statement of that grouping, opens cdsDef on the result and
 * adds a total row unless the grouping is by department. rgrDefDrawCell reads the same radio group
 * again while painting, so the listed rows and the checked button have to agree; the click handler
 * therefore closes an open list when the grouping changes.
 */
#include "personnel/lists/QAS140.h"

#include "framework/binding/Binding.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/ScreenGate.h"
#include "platform/db/Query.h"

#include <QRadioButton>

using namespace insa;
using forms::Builder;
using headcount::Grouping;

namespace qas140 {

const QColor kTotalGrey(210, 210, 210);
const QColor kMoneyGreen(192, 220, 192);

} // namespace qas140

using namespace qas140;

TfrmQAS140::TfrmQAS140(QWidget *parent)
    : TfrmListForm(parent)
{
    setObjectName(QStringLiteral("frmQAS140"));
    setWindowTitle(QStringLiteral("인원집계"));
    rdgSelectKind = Builder(panSearch).radioGroup(QStringLiteral("rdgSelectKind"), QStringLiteral("조회구분"),
        { QStringLiteral("부서"), QStringLiteral("성별"), QStringLiteral("노조"), QStringLiteral("연령"),
            QStringLiteral("학력") });
    // In the order of the radio captions above, with at least one entry per button, because the
    // loop below indexes this array by the button number.
    const char *names[] = { "rbtSelectKindEMP_AFF_DEPT_CODE", "rbtSelectKindEMP_SEX_TYPE", "rbtSelectKindEMP_LUNI_YN",
        "rbtSelectKindAGE", "rbtSelectKindSCHS_CODE" };
    for (int i = 0; i < rdgSelectKind->count(); ++i)
        rdgSelectKind->button(i)->setObjectName(QString::fromLatin1(names[i]));
    rbtSelectKindEMP_AFF_DEPT_CODE = rdgSelectKind->button(0);

    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    QVector<widgets::GridColumn> columns { { QStringLiteral("SELECT_KIND_NAME"), QStringLiteral("부서"), 150 } };
    const QStringList captions { "임원", "1갑-부장", "1을-차장", "2갑-과장", "2갑-대리", "2을-대리", "3갑-주임",
        "3을-사원", "4갑-사원", "4을-사원", "특별직", "촉탁직", "정규직계", "사원(별정)", "사원(인턴)", "상시직계",
        "노무자", "합계" };
    const QStringList fields = headcount::countColumns();
    for (int i = 0; i < fields.size(); ++i) {
        // The width follows the caption's length in characters: "1갑-부장" has 5 and gets 64, "특별직"
        // has 3 and gets 54. Fields and captions are paired by position, so a column added to
        // countColumns() needs its caption at the same place.
        widgets::GridColumn c(fields.at(i), captions.at(i), captions.at(i).size() > 4 ? 64 : 54);
        c.alignment = Qt::AlignCenter;
        columns << c;
    }
    rgrDef = Builder(panDisp).grid(QStringLiteral("rgrDef"), cdsDef, columns);
    rgrDef->setFixedColumns(1);
    rgrDef->setDrawCellHandler([this](int row, int column, widgets::CellStyle &style) {
        widgets::handler(this, &TfrmQAS140::rgrDefDrawCell)(row, column, style);
    });
    // The rows stay listed when browsing ends.
    AddList(cdsDef, AtBrowseEnd::Keep);
    panInput->hide();
    for (QWidget *b : { bbtAdd, bbtEdit, bbtSave, bbtDelete, bbtPrint, bbtPreview })
        b->hide();
}

void TfrmQAS140::FormCreate()
{
    TfrmListForm::FormCreate();
    OnClick(rbtSelectKindEMP_AFF_DEPT_CODE) = [this](QObject *sender) { rbtSelectKindEMP_AFF_DEPT_CODEClick(sender); };
    InitFormControls(this);
    // Reserved to the HR department, and closed without a word for anyone else.
    if (!HrScreenOpens(this, SessionEmpInfo)) {
        CloseScreen(this);
        return;
    }
    rbtSelectKindEMP_AFF_DEPT_CODE->setChecked(true);
    RefreshListState();
}

Grouping TfrmQAS140::checkedGrouping() const
{
    // Index 0 and whatever lies outside 1 to 4 fall back to the department grouping.
    switch (rdgSelectKind->itemIndex()) {
    case 1:
        return Grouping::Sex;
    case 2:
        return Grouping::Union;
    case 3:
        return Grouping::Age;
    case 4:
        return Grouping::School;
    default:
        return Grouping::Department;
    }
}

void TfrmQAS140::rbtSelectKindEMP_AFF_DEPT_CODEClick(QObject *sender)
{
    auto *button = qobject_cast<QRadioButton *>(sender);
    if (!button || !button->isChecked())
        return;
    QVector<widgets::GridColumn> columns = rgrDef->columns();
    columns[0].title = button->text();
    rgrDef->setColumns(columns);
    if (cdsDef->isActive()) {
        cdsDef->close();
        RefreshListState();
    }
}

void TfrmQAS140::DoSearch()
{
    cdsDef->close();
    cdsDef->clearFields();
    qryQuery->close();
    const Grouping grouping = checkedGrouping();
    qryQuery->prepare(headcount::HeadcountSQL(grouping));
    qryQuery->bind(QStringLiteral("pDATE"), GetToday(false));
    qryQuery->exec();
    cdsDef->open(*qryQuery);
    qryQuery->close();
    // Each department row includes its subtree, so adding the rows up would count the same people
    // several times. An empty result gets no total row.
    if (grouping != Grouping::Department && cdsDef->recordCount() > 0) {
        // The total row adds up the category rows.
        const QStringList counts = headcount::countColumns();
        QVector<qint64> sums(counts.size(), 0);
        for (int row = 0; row < cdsDef->recordCount(); ++row)
            for (int i = 0; i < counts.size(); ++i)
                sums[i] += cdsDef->valueAt(row, cdsDef->fieldByName(counts.at(i)).index()).toLongLong();
        // The total has to be the last row, since rgrDefDrawCell recognises it by its position.
        // first() below then brings the cursor back to the top.
        cdsDef->append();
        cdsDef->fieldByName(QStringLiteral("SELECT_SORT_ORD")).setAsString(QStringLiteral("99"));
        cdsDef->fieldByName(QStringLiteral("SELECT_KIND_CODE")).setAsString(QStringLiteral("99"));
        cdsDef->fieldByName(QStringLiteral("SELECT_KIND_NAME")).setAsString(QStringLiteral("합계"));
        for (int i = 0; i < counts.size(); ++i)
            cdsDef->fieldByName(counts.at(i)).setAsInteger(sums.at(i));
        cdsDef->post();
        cdsDef->first();
    }
    RefreshListState();
}

void TfrmQAS140::ListStateSet()
{
    if (!HasDeptRight(RightAffiliation, QString()))
        AllowExcel = 0;
}

void TfrmQAS140::rgrDefDrawCell(int row, int column, widgets::CellStyle &style)
{
    if (!cdsDef->isActive() || column < 0 || column >= rgrDef->columnCount())
        return;
    const QString field = rgrDef->column(column).field;
    if (checkedGrouping() == Grouping::Department) {
        // Darker the higher the department: the root 150, each level 25 lighter (indentation
        // beyond 4 blanks stays at the lightest grey).
        const QString name = cdsDef->textAt(row, cdsDef->fieldByName(QStringLiteral("SELECT_KIND_NAME")).index());
        // Blanks at either end are counted: 2 of them give 150 + 25 * 2 = 200, and 4 or more give
        // 250.
        const int blanks = int(name.size() - name.trimmed().size());
        const int v = 150 + 25 * qMin(blanks, 4);
        style.background = QColor(v, v, v);
        style.bold = row == 0;
    } else if (row + 1 == cdsDef->recordCount()) {
        style.background = kTotalGrey;
        style.bold = true;
    }
    // Runs after the row colours, so the total columns are grey in every row. Green goes to a cell
    // that has no colour yet, hence not under the department grouping, where each cell has already
    // been given its grey.
    if (field == u"EMP_CNT_TOT" || field == u"CNT_TOT") {
        style.background = kTotalGrey;
        style.bold = true;
    } else if (field == u"EMP_CNT_81_1" && !style.background.isValid()) {
        style.background = kMoneyGreen;
    }
}

void TfrmQAS140::DoExcel()
{
    ExportDataSetToExcel(rgrDef);
}

void TfrmQAS140::ControlKeyDown(QWidget *control, int &key, Qt::KeyboardModifiers shift)
{
    // The base handler gets the key by reference and may change it, so the key pressed is kept
    // first. Setting it to 0 afterwards marks it as used once the search starts.
    const int pressed = key;
    TfrmZQI020::ControlKeyDown(control, key, shift);
    if ((pressed == Qt::Key_Return || pressed == Qt::Key_Enter) && bbtSearch->isEnabled()) {
        key = 0;
        bbtSearchClick();
    }
}
