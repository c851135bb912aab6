/*
 * Runs the application for facility tickets from entry to printed ticket. A search loads a
 * person's issued tickets, the remaining allowance and the applications of one day; saving and
 * issuing share one stored procedure, told apart by AU_CHK; an issued number then opens the ticket
 * viewer. facilityKinds() is the shared table behind the allowance, usage and issue queries, which
 * are read back by position, so its order matters throughout. The viewer also builds printable
 * gondola sheets, and a separate launcher reports usage over a period.
 */
#include "facilities/tickets/FacilityTickets.h"

#include "facilities/tickets/FacilityPerson.h"
#include "facilities/tickets/GondolaSheet.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/WorkPeriod.h"
#include "platform/data/Format.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Handlers.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPrinter>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QVBoxLayout>

using namespace insa;
using namespace insa::widgets;

namespace {

const QString kCountFormat = QStringLiteral("#,##0");

// The sum of an application flag ('1' applied) as a column.
QString flagSum(const QString &column)
{
    // Flags 1, 0, 1 add up to 2, and a null flag counts as 0. Over no rows at all SUM gives null,
    // which UsedSQL has to catch.
    return QStringLiteral("SUM(CASE WHEN ") + column + QStringLiteral(" = '1' THEN 1 ELSE 0 END)");
}

// The eight facilities: title, allowance column and the flags that use it.
struct Facility
{
    const char *title;
    const char *allowance;
    QStringList flags;
};
// The position in this list links everything: columns of the allowance and usage queries, limit
// labels, rows of the remaining list and columns of the issue list. A new entry also needs a title
// in the issue grid and a higher column count in loadIssues.
const QList<Facility> &facilityKinds()
{
    static const QList<Facility> list {
        { "리프트", "LIFT_CNT", { QStringLiteral("FACI_JOO_LIFT"), QStringLiteral("FACI_HOO_LIFT") } },
        { "렌탈", "RENTAL_CNT", { QStringLiteral("FACI_RENT_SKI"), QStringLiteral("FACI_RENT_BOARD") } },
        { "스키스쿨", "SCHOOL_CNT", { QStringLiteral("FACI_SCHOOL") } },
        { "눈썰매", "SN_SLED_CNT", { QStringLiteral("FACI_SN_SLED") } },
        { "곤도라", "GONDORA_CNT", { QStringLiteral("FACI_GONDORA") } },
        { "물썰매", "WA_SLED_CNT", { QStringLiteral("FACI_WA_SLED") } },
        { "회전목마", "HORSE_CNT", { QStringLiteral("FACI_HORSE") } },
        { "노천탕", "SAUNA_CNT", { QStringLiteral("FACI_SAUNA") } },
    };
    return list;
}

// "SUM(a) + SUM(b)" of a facility's flags.
QString facilitySum(const Facility &f)
{
    // A lift application with both the day and the night flag set counts as 2 against the lift
    // allowance, as would ski and board rental together.
    QStringList parts;
    for (const QString &flag : f.flags)
        parts << flagSum(flag);
    return parts.join(QStringLiteral(" + "));
}

// Accepts formatted numbers: "1,200" gives 1200. The text goes through a double, so "3.00" is read
// as 3 and a fraction is cut off; empty or unreadable text gives 0.
qint64 wholeNumber(const QString &text)
{
    return QString(text).remove(u',').trimmed().toDouble();
}

Label *caption(QWidget *parent, QBoxLayout *layout, const QString &text)
{
    auto *label = new Label(parent);
    label->setText(text);
    layout->addWidget(label);
    return label;
}

} // namespace

// ---- Allowance and remaining tickets

FacilityAllowance::FacilityAllowance(QWidget *parent, QBoxLayout *layout)
    : QObject(parent)
{
    caption(parent, layout, QStringLiteral("시설물 한도"));
    auto *grid = new QGridLayout;
    layout->addLayout(grid);
    // Two facilities share a row, each taking a title cell and a value cell. Index 5 lands in row
    // 2, with its title in column 2 and its value in column 3.
    for (int i = 0; i < facilityKinds().size(); ++i) {
        auto *title = new Label(parent);
        title->setText(QString::fromUtf8(facilityKinds().at(i).title));
        auto *value = new Label(parent);
        value->setObjectName(QStringLiteral("wlbLimit") + QString::fromLatin1(facilityKinds().at(i).allowance));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setMinimumWidth(40);
        grid->addWidget(title, i / 2, (i % 2) * 2);
        grid->addWidget(value, i / 2, (i % 2) * 2 + 1);
        // Labels are appended in facilityKinds() order because load() fills them by the same
        // index.
        limits << value;
    }
    caption(parent, layout, QStringLiteral("잔여 수량"));
    rgrResult = new MemGrid(parent);
    rgrResult->setObjectName(QStringLiteral("rgrResult"));
    rgrResult->setColumns({ MemColumn(QStringLiteral("구분"), 80),
        MemColumn(QStringLiteral("잔여"), 60, MemDataType::Float, kCountFormat) });
    rgrResult->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(rgrResult, 1);
}

// Blanks the labels instead of showing 0, so "nothing loaded" can be told from "none granted".
void FacilityAllowance::clear()
{
    rgrResult->clear();
    for (Label *l : limits)
        l->clear();
}

// The columns carry no aliases; load() relies on their order being that of facilityKinds().
QString FacilityAllowance::AllowanceSQL()
{
    QStringList allowances;
    for (const Facility &f : facilityKinds())
        allowances << QString::fromLatin1(f.allowance);
    return QStringLiteral("SELECT ") + allowances.join(QStringLiteral(", "))
        + QStringLiteral(" FROM QI300MS WHERE APP_GUBUN = :pCLS");
}

// Only rows with an issue number use up allowance, so applications still waiting do not reduce the
// rest. The sums have no GROUP BY, so a person without tickets still gives one row, and COALESCE
// turns its nulls into 0.
QString FacilityAllowance::UsedSQL()
{
    QStringList sums;
    for (const Facility &f : facilityKinds())
        sums << QStringLiteral("COALESCE(") + facilitySum(f) + QStringLiteral(", 0)");
    return QStringLiteral("SELECT ") + sums.join(QStringLiteral(", "))
        + QStringLiteral(" FROM QI320MS WHERE EMP_NO = :pEMP_NO AND COALESCE(FACI_PUBL_NO, '') <> ''");
}

// Shows the granted and the remaining count per facility. The class is the first two characters of
// the number, so "12345678" reads the allowance of class "12". If that class has no row, all
// fields stay blank.
void FacilityAllowance::load(const QString &empNo)
{
    clear();
    db::Query limit(TfrmZZI000::dbsDB(), AllowanceSQL());
    limit.bind(QStringLiteral("pCLS"), empNo.left(2)).exec();
    if (!limit.next())
        return;
    QList<qint64> granted;
    for (int i = 0; i < facilityKinds().size(); ++i)
        granted << wholeNumber(limit.str(i));
    limit.close();
    db::Query used(TfrmZZI000::dbsDB(), UsedSQL());
    used.bind(QStringLiteral("pEMP_NO"), empNo).exec();
    const bool any = used.next();
    for (int i = 0; i < facilityKinds().size(); ++i) {
        limits.at(i)->setText(data::formatNumber(kCountFormat, double(granted.at(i))));
        const int r = rgrResult->appendRow();
        rgrResult->setText(r, 0, QString::fromUtf8(facilityKinds().at(i).title));
        // With 10 granted and 3 issued the row shows 7. The result is not held at 0, so more
        // tickets than granted appear as a negative rest.
        rgrResult->setText(r, 1, QString::number(granted.at(i) - (any ? wholeNumber(used.str(i)) : 0)));
    }
}

// ---- Ticket viewer

TfrmQIR330::TfrmQIR330(QWidget *parent)
    : TfrmReportViewer(QStringLiteral("frmQIR330"), QStringLiteral("시설이용권 발급"),
        { { QStringLiteral("G"), QStringLiteral("gon_barcode_print.mrd") },
            { QString(forms::kAnyOtherKind), QStringLiteral("faci_print.mrd") } },
        parent)
{
}

// Defined here, where GondolaSheet is a complete type, as destroying the object owned by Sheet
// requires.
TfrmQIR330::~TfrmQIR330() = default;

// Opens the report and, for kind "G", also builds the gondola sheet with its own bar of buttons.
// ReportKind and ReportParams must be set before the call, since both the choice of definition and
// the sheet's data depend on them.
void TfrmQIR330::OpenTickets()
{
    OpenReport();
    if (ReportKind != QLatin1String("G"))
        return;
    // Reads person and day back out of the report parameters: "/rp [12345678][20240115]" gives
    // "12345678" and "20240115". If the text has another shape, both stay empty and are passed on
    // that way.
    static const QRegularExpression params(QStringLiteral("^/rp \\[([^\\]]*)\\]\\[([^\\]]*)\\]"));
    const QRegularExpressionMatch m = params.match(ReportParams);
    const QString empNo = m.hasMatch() ? m.captured(1).trimmed() : QString();
    const QString day = m.hasMatch() ? m.captured(2).trimmed() : QString();
    Sheet = std::make_unique<facilities::GondolaSheet>(facilities::facilityPersonName(TfrmZZI000::dbsDB(), empNo),
        facilities::gondolaTickets(TfrmZZI000::dbsDB(), empNo, day));
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("panSheet"));
    auto *line = new QHBoxLayout(bar);
    auto *count = new Label(bar);
    count->setText(QStringLiteral("곤도라 이용권 ") + QString::number(Sheet->ticketCount()) + QStringLiteral("장"));
    line->addWidget(count);
    line->addStretch(1);
    forms::Builder b(bar, line);
    btnSheetPreview = b.button(QStringLiteral("btnSheetPreview"), QStringLiteral("미리보기"));
    btnSheetPrint = b.button(QStringLiteral("btnSheetPrint"), QStringLiteral("인쇄"));
    btnSheetPdf = b.button(QStringLiteral("btnSheetPdf"), QStringLiteral("PDF 저장"));
    // Position 0 puts the bar above the report. The static_cast relies on the viewer's main layout
    // being a box layout.
    static_cast<QBoxLayout *>(layout())->insertWidget(0, bar);
    // With no tickets the bar still appears and shows a count of 0, but its buttons are off. The
    // print and PDF methods test the count again because they can be called without the buttons.
    const bool any = Sheet->ticketCount() > 0;
    btnSheetPreview->setEnabled(any);
    btnSheetPrint->setEnabled(any);
    btnSheetPdf->setEnabled(any);
    connect(btnSheetPreview, &QPushButton::clicked, this, [this] { PreviewGondolaSheet(); });
    connect(btnSheetPrint, &QPushButton::clicked, this, [this] { PrintGondolaSheet(); });
    connect(btnSheetPdf, &QPushButton::clicked, this, [this] { SaveGondolaPdf(); });
}

// Returns true and emits GondolaSheetPrinted only when printWithDialog reports success. A missing
// or empty sheet returns false before any dialog opens.
bool TfrmQIR330::PrintGondolaSheet()
{
    if (!Sheet || Sheet->ticketCount() == 0)
        return false;
    QPrinter printer;
    if (!Sheet->report.printWithDialog(this, printer))
        return false;
    Q_EMIT GondolaSheetPrinted();
    return true;
}

// A given path is used as it is; an empty one asks the user, and leaving that dialog without a
// name returns false. A written PDF emits the same signal as a printout, so listeners treat both
// as printed.
bool TfrmQIR330::SaveGondolaPdf(const QString &path)
{
    if (!Sheet || Sheet->ticketCount() == 0)
        return false;
    const QString file = path.isEmpty()
        ? Dialogs::instance().saveFileName(this, QStringLiteral("PDF 저장"), QString(), QStringLiteral("PDF (*.pdf)"))
        : path;
    if (file.isEmpty() || !Sheet->report.exportPdf(file))
        return false;
    Q_EMIT GondolaSheetPrinted();
    return true;
}

// A preview emits no signal, so looking at the sheet does not count as printing it.
void TfrmQIR330::PreviewGondolaSheet()
{
    if (Sheet)
        Sheet->report.preview(this);
}

// ---- Usage report

TfrmQIS220::TfrmQIS220(QWidget *parent)
    : TfrmReportLauncher(parent)
{
    setObjectName(QStringLiteral("frmQIS220"));
    setWindowTitle(QStringLiteral("직원가족시설물사용현황"));
    forms::Builder s(panSearch);
    medSearchWORK_FROM_DATE = s.maskEdit(
        QStringLiteral("medSearchWORK_FROM_DATE"), QStringLiteral("조회기간"), QStringLiteral("9999-99-99;1;_"), 90);
    medSearchWORK_TO_DATE = s.maskEdit(
        QStringLiteral("medSearchWORK_TO_DATE"), QStringLiteral("~"), QStringLiteral("9999-99-99;1;_"), 90);
}

void TfrmQIS220::FormCreate()
{
    TfrmReportLauncher::FormCreate();
    // If the work variables cannot be set up, the dates are left unfilled and the button state is
    // not refreshed.
    if (!InitWorkVar(WorkVar, QString(), this))
        return;
    const QString today = GetToday(true);
    medSearchWORK_FROM_DATE->setText(today);
    medSearchWORK_TO_DATE->setText(today);
    SetButtonState();
}

void TfrmQIS220::DoSearch()
{
    // The report takes dates as plain digits, so "2024-01-15" is passed as "20240115", first the
    // start and then the end of the period.
    OpenDefinition(QStringLiteral("EMP_LIFT_RESULT.mrd"),
        forms::ReportParamString(
            { medSearchWORK_FROM_DATE->text().remove(u'-'), medSearchWORK_TO_DATE->text().remove(u'-') },
            forms::ParamJoin::Adjacent));
    SetButtonState();
}

void TfrmQIS220::ControlKeyDown(QWidget *control, int &key, Qt::KeyboardModifiers shift)
{
    // The base class gets the key by reference and may change it, so the key is kept before the
    // call and tested afterwards.
    const int pressed = key;
    TfrmReportLauncher::ControlKeyDown(control, key, shift);
    if ((pressed == Qt::Key_Return || pressed == Qt::Key_Enter) && bbtSearch->isEnabled() && bbtSearch->isVisible())
        bbtSearchClick();
}

// ---- Applications

bool TfrmQII330::isCheckColumn(int column)
{
    // The season pass number stands between the two lift columns and the rental columns and holds
    // text, which is why the test is not one continuous range.
    return column == JooLift || column == HooLift || (column >= RentSki && column <= Sauna);
}

TfrmQII330::TfrmQII330(QWidget *parent)
    : TfrmZZI090(parent)
{
    setObjectName(QStringLiteral("frmQII330"));
    setWindowTitle(QStringLiteral("시설이용권 신청_"));
    // Rows are not added with a button here: a double-click copies an existing row through
    // rgrGridDblClick.
    bbtAdd->hide();
    bbtDelete->hide();

    forms::Builder s(panSearch);
    person = new FacilityPersonSearch(this, s, bbtSearch);
    medSerchDate
        = s.maskEdit(QStringLiteral("medSerchDate"), QStringLiteral("신청일자"), QStringLiteral("9999-99-99;1;_"), 90);
    Edit1 = s.edit(QStringLiteral("Edit1"), QStringLiteral("곤도라일자"), 80, 8);

    BitBtn1 = addBarButton(QStringLiteral("BitBtn1"), QStringLiteral("이용권 발급"));
    Button1 = addBarButton(QStringLiteral("Button1"), QStringLiteral("곤도라출력"));

    // The base class has already placed rgrGrid in Panel1. It is taken out and put into a new row,
    // so that allowance and issued tickets can stand beside it at a quarter of the width.
    auto *inner = static_cast<QBoxLayout *>(Panel1->layout());
    inner->removeWidget(rgrGrid);
    auto *columns = new QHBoxLayout;
    inner->addLayout(columns);
    columns->addWidget(rgrGrid, 3);
    auto *right = new QVBoxLayout;
    allowance = new FacilityAllowance(Panel1, right);
    caption(Panel1, right, QStringLiteral("사용 내역"));
    rgrIssue = new MemGrid(Panel1);
    rgrIssue->setObjectName(QStringLiteral("rgrIssue"));
    // Number and date come first, followed by the eight facilities in facilityKinds() order,
    // because loadIssues writes the query's columns by position.
    QVector<MemColumn> issue { MemColumn(QStringLiteral("발행번호"), 90), MemColumn(QStringLiteral("사용일자"), 80) };
    for (const char *title : { "리프트", "렌탈", "스키스쿨", "눈썰매", "곤도라", "물썰매", "회전목마", "사우나" })
        issue.append(MemColumn(QString::fromUtf8(title), 45, MemDataType::Long));
    rgrIssue->setColumns(issue);
    rgrIssue->setEditTriggers(QAbstractItemView::NoEditTriggers);
    right->addWidget(rgrIssue, 1);
    forms::Builder ib(Panel1, right);
    bbt_RePrint = ib.button(QStringLiteral("bbt_RePrint"), QStringLiteral("재발급"));
    columns->addLayout(right, 1);

    // These twenty columns follow the SELECT list of ApplicationsSQL one for one, and the column
    // constants such as ChkYn and PublNo count the same positions. A column added or moved here
    // must be moved in all three places.
    QVector<MemColumn> grid {
        MemColumn(QStringLiteral("출력"), 35),
        MemColumn(QStringLiteral("사용일자"), 80),
        MemColumn(QStringLiteral("사원번호"), 70),
        MemColumn(QStringLiteral("가족관계코드"), 40),
        MemColumn(QStringLiteral("가족관계"), 60),
        MemColumn(QStringLiteral("가족 성명"), 70),
        MemColumn(QStringLiteral("주간권"), 45),
        MemColumn(QStringLiteral("후야권"), 45),
        MemColumn(QStringLiteral("시즌권번호"), 80),
        MemColumn(QStringLiteral("스키렌탈"), 55),
        MemColumn(QStringLiteral("보드렌탈"), 55),
        MemColumn(QStringLiteral("스키학교"), 55),
        MemColumn(QStringLiteral("눈썰매"), 45),
        MemColumn(QStringLiteral("관광곤도라"), 65),
        MemColumn(QStringLiteral("물썰매"), 45),
        MemColumn(QStringLiteral("회전목마"), 55),
        MemColumn(QStringLiteral("노천탕"), 45),
        MemColumn(QStringLiteral("발급일자"), 80),
        MemColumn(QStringLiteral("발급번호"), 90),
        MemColumn(QStringLiteral("FACI_APPL_SEQ_NO"), 40),
    };
    // Only the date, the family member's name and the season pass number can be typed. The Y/N
    // cells are read-only to the editor because ToggleCheck changes them on a click.
    for (int c = 0; c < grid.size(); ++c) {
        grid[c].readOnly = c != ApplDate && c != FamName && c != LiftNum;
        if (isCheckColumn(c) || c == ChkYn)
            grid[c].alignment = Qt::AlignCenter;
    }
    // Hidden columns still carry data: person and relation code are copied into added rows, and
    // the issue number is read back after issuing.
    for (int c : { EmpNo, RelCode, PublDate, PublNo, ApplSeqNo })
        grid[c].visible = false;
    rgrGrid->setColumns(grid);
    // The usual drawing comes first, then the first column gets its own colours: red on grey for
    // an issued row, black on red for one still open.
    rgrGrid->setDrawCellHandler([this](int row, int column, CellStyle &style) {
        GridDrawCell(rgrGrid, row, column, style);
        if (column != ChkYn)
            return;
        if (rgrGrid->text(row, ChkYn) == QLatin1String("Y")) {
            style.foreground = QColor(Qt::red);
            style.background = QColor(128, 128, 128);
        } else {
            style.foreground = QColor(Qt::black);
            style.background = QColor(Qt::red);
        }
    });

    connect(rgrGrid, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (isCheckColumn(index.column()))
            ToggleCheck(index.row(), index.column());
    });
    connect(rgrGrid, &QAbstractItemView::doubleClicked, this, handler(this, &TfrmQII330::rgrGridDblClick));
    connect(rgrGrid->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { currentRowChanged(); });
    connect(BitBtn1, &QPushButton::clicked, this, handler(this, &TfrmQII330::BitBtn1Click));
    connect(Button1, &QPushButton::clicked, this, handler(this, &TfrmQII330::Button1Click));
    connect(bbt_RePrint, &QPushButton::clicked, this, handler(this, &TfrmQII330::bbt_RePrintClick));
}

void TfrmQII330::FormCreate()
{
    TfrmZZI090::FormCreate();
    // prcProc is tested because the base class may leave it unset. AU_CHK "1" stands for plain
    // saving and is the resting value that the issue step returns to.
    if (prcProc) {
        prcProc->setProcName(QStringLiteral("PR_QII320MS_01"));
        prcProc->setParam(QStringLiteral("AU_CHK"), QStringLiteral("1"));
    }
    person->applyRights();
    medSerchDate->setText(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
}

// Edit triggers belong to the whole grid and not to a row, so they are switched each time the
// current row changes. An issued row cannot be edited; row -1, when nothing is current, counts as
// not issued.
void TfrmQII330::currentRowChanged()
{
    const int row = rgrGrid->currentRow();
    const bool issued = row >= 0 && row < rgrGrid->rowCount() && rgrGrid->text(row, ChkYn) == QLatin1String("Y");
    rgrGrid->setEditTriggers(issued
            ? QAbstractItemView::NoEditTriggers
            : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
}

// Turns "Y" into "N" and anything else, an empty cell included, into "Y". Issued rows are refused
// here as well, because a click arrives without passing through the grid's edit triggers.
void TfrmQII330::ToggleCheck(int row, int column)
{
    if (row < 0 || row >= rgrGrid->rowCount() || !isCheckColumn(column)
        || rgrGrid->text(row, ChkYn) == QLatin1String("Y"))
        return;
    rgrGrid->setText(
        row, column, rgrGrid->text(row, column) == QLatin1String("Y") ? QStringLiteral("N") : QStringLiteral("Y"));
    // A row added by double-click must stay New; marked Existing, it would pass for an application
    // that is already stored.
    if (rgrGrid->rowState(row) != MemGrid::New)
        rgrGrid->setRowState(row, MemGrid::Existing);
    GridAfterPost(rgrGrid, row);
    Modified = true;
}

// Adds another application for the same family member by copying date, person, relation and name.
// Flags, issue number and sequence number are not copied and ChkYn becomes "N", so even a copy of
// an issued row starts as an open application.
void TfrmQII330::rgrGridDblClick()
{
    const int row = rgrGrid->currentRow();
    if (row < 0 || row >= rgrGrid->rowCount())
        return;
    const int added = rgrGrid->appendRow();
    for (int c : { ApplDate, EmpNo, RelCode, RelName, FamName })
        rgrGrid->setText(added, c, rgrGrid->text(row, c));
    rgrGrid->setText(added, ChkYn, QStringLiteral("N"));
    rgrGrid->setRowState(added, MemGrid::New);
    GridAfterPost(rgrGrid, added);
    Modified = true;
}

// Lists every family member of the person, with or without an application on the day. The left
// join gives a member without one a single row, where the flags become 'N' and the searched day
// stands in as the date; a member with two applications gets two rows. Applications are matched by
// person, day and member name. In the flag text arg() replaces both occurrences of %1, so column
// and alias stay the same.
QString TfrmQII330::ApplicationsSQL()
{
    QString flags;
    for (const char *flag : { "FACI_JOO_LIFT", "FACI_HOO_LIFT" })
        flags += QStringLiteral("CASE WHEN B.%1 = '1' THEN 'Y' ELSE 'N' END AS %1, ").arg(QLatin1String(flag));
    flags += QStringLiteral("B.FACI_LIFT_NUM, ");
    for (const char *flag : { "FACI_RENT_SKI", "FACI_RENT_BOARD", "FACI_SCHOOL", "FACI_SN_SLED", "FACI_GONDORA",
             "FACI_WA_SLED", "FACI_HORSE", "FACI_SAUNA" })
        flags += QStringLiteral("CASE WHEN B.%1 = '1' THEN 'Y' ELSE 'N' END AS %1, ").arg(QLatin1String(flag));
    return QStringLiteral(
               "SELECT CASE WHEN COALESCE(B.FACI_PUBL_NO, '') <> '' THEN 'Y' ELSE 'N' END AS CHK_YN, "
               "COALESCE(B.FACI_APPL_DATE, CAST(:pDATE AS VARCHAR(10))) AS FACI_APPL_DATE, A.EMP_NO, A.FAM_REL_CODE, ")
        + CodeNameSQL(QStringLiteral("Q018"), SqlExpr("A.FAM_REL_CODE"))
        + QStringLiteral(" AS FAM_REL_NAME, A.FAM_NAME, ") + flags
        + QStringLiteral("B.FACI_PUBL_DATE, B.FACI_PUBL_NO, CAST(B.FACI_APPL_SEQ_NO AS INTEGER) AS FACI_APPL_SEQ_NO "
                         "FROM QI310MS A LEFT JOIN QI320MS B ON B.EMP_NO = A.EMP_NO AND B.FACI_APPL_DATE = :pDATE "
                         "AND B.FACI_FAM_NAME = A.FAM_NAME WHERE A.EMP_NO = :pEMP_NO "
                         "ORDER BY A.FAM_SEQ_NO, B.FACI_APPL_SEQ_NO");
}

void TfrmQII330::bbtSearchClick()
{
    requireUsable(bbtSearch);
    const QString empNo = person->empNo();
    // The full 8 characters are needed: the queries compare the number for equality, and load()
    // takes the class from its first two characters.
    if (empNo.size() != 8) {
        MsgBox(QStringLiteral("사원번호가 입력되지 않았습니다. 확인바랍니다."), QStringLiteral("조회불가"), MsgError);
        return;
    }
    loadIssues(empNo);
    allowance->load(empNo);
    // The statement is prepared and its values bound before the base class runs its search, which
    // works on qryQuery.
    qryQuery->prepare(ApplicationsSQL());
    qryQuery->bind(QStringLiteral("pEMP_NO"), empNo).bind(QStringLiteral("pDATE"), medSerchDate->text());
    TfrmZZI090::bbtSearchClick();
    // Carries the searched day over without dashes, "2024-01-15" as "20240115", which is the form
    // Button1Click checks for.
    Edit1->setText(QString(medSerchDate->text()).remove(u'-'));
    currentRowChanged();
}

// Gives one row per issue number, however many applications were issued under it, with the latest
// date among them and the total of each facility.
QString TfrmQII330::IssuesSQL()
{
    QStringList sums;
    for (const Facility &f : facilityKinds())
        sums << facilitySum(f);
    return QStringLiteral("SELECT FACI_PUBL_NO, MAX(FACI_APPL_DATE), ") + sums.join(QStringLiteral(", "))
        + QStringLiteral(" FROM QI320MS WHERE EMP_NO = :pEMP_NO AND COALESCE(FACI_PUBL_NO, '') <> '' "
                         "GROUP BY FACI_PUBL_NO ORDER BY FACI_PUBL_NO, MAX(FACI_APPL_DATE)");
}

void TfrmQII330::loadIssues(const QString &empNo)
{
    rgrIssue->clear();
    db::Query q(dbsDB(), IssuesSQL());
    q.bind(QStringLiteral("pEMP_NO"), empNo).exec();
    while (q.next()) {
        const int r = rgrIssue->appendRow();
        // The 10 columns are the issue number, the date and one sum for each of the eight
        // facilities.
        for (int c = 0; c < 10; ++c)
            rgrIssue->setText(r, c, q.str(c));
    }
}

void TfrmQII330::bbtSaveClick()
{
    // Set again before each save, so that a save can never run with the issue value "P".
    prcProc->setParam(QStringLiteral("AU_CHK"), QStringLiteral("1"));
    TfrmZZI090::bbtSaveClick();
}

// Remembers the number the procedure returned. A call that returns none leaves the earlier number
// in place, so BitBtn1Click still finds it when several rows are saved.
void TfrmQII330::ExecSaveProc()
{
    TfrmZZI090::ExecSaveProc();
    const QString issued = prcProc->param(QStringLiteral("ACOUPON_NO")).toString();
    if (!issued.isEmpty())
        m_lastIssued = issued;
}

// Issues tickets by running the normal save with AU_CHK "P", then reloads the screen and opens the
// ticket. If the save is not committed, it stops with the grid as it was and shows no ticket.
void TfrmQII330::BitBtn1Click()
{
    requireUsable(BitBtn1);
    // The row position is noted now because the cancel and the search further down rebuild the
    // grid. The old issue number is cleared so that a ticket from an earlier run cannot be shown.
    m_issueRow = rgrGrid->currentRow();
    m_lastIssued.clear();
    prcProc->setParam(QStringLiteral("AU_CHK"), QStringLiteral("P"));
    bool committed = false;
    {
        // The guard puts "1" back even when SaveChanges throws; without it the parameter would
        // still say "P" after a failed issue.
        const auto reset = qScopeGuard([this] { prcProc->setParam(QStringLiteral("AU_CHK"), QStringLiteral("1")); });
        committed = SaveChanges();
    }
    if (!committed)
        return;
    const QString saved = m_lastIssued;
    // The changes are already committed, so the form must not count as modified when it is
    // cancelled and searched again.
    Modified = false;
    bbtCancelClick();
    bbtSearchClick();
    // The number in the reloaded row is preferred. If the noted row no longer exists or has no
    // number, the one returned by the procedure is used, and if that is empty too, no viewer
    // opens.
    QString number
        = m_issueRow >= 0 && m_issueRow < rgrGrid->rowCount() ? rgrGrid->text(m_issueRow, PublNo) : QString();
    if (number.isEmpty())
        number = saved;
    if (!number.isEmpty())
        showTicket(number);
}

// Parameters must be in place before OpenTickets. ReportKind is not set, so the viewer takes the
// general ticket definition and builds no gondola sheet.
void TfrmQII330::showTicket(const QString &issueNo)
{
    auto *viewer = new TfrmQIR330();
    viewer->ReportParams = QStringLiteral("/rp [") + issueNo + u']';
    viewer->OpenTickets();
    viewer->show();
}

void TfrmQII330::bbt_RePrintClick()
{
    const int row = rgrIssue->currentRow();
    // Does nothing without a selected row. Column 0 holds the issue number, so the stored ticket
    // is shown again and no new number is drawn.
    if (row < 0 || row >= rgrIssue->rowCount())
        return;
    showTicket(rgrIssue->text(row, 0));
}

void TfrmQII330::Button1Click()
{
    const QString day = Edit1->text().trimmed();
    // The text must be a real date and not just eight digits: "20240230" is refused and the cursor
    // returns to the field.
    if (!QDate::fromString(day, QStringLiteral("yyyyMMdd")).isValid()) {
        MsgBox(QStringLiteral("곤도라 출력일자(YYYYMMDD)를 제대로 입력하세요."), QStringLiteral("입력오류"), MsgError);
        Edit1->setFocus();
        return;
    }
    auto *viewer = new TfrmQIR330();
    // Kind "G" and the two bracketed values belong together, because OpenTickets takes person and
    // day for the sheet from exactly this form.
    viewer->ReportKind = QStringLiteral("G");
    viewer->ReportParams
        = QStringLiteral("/rp [") + person->edtSearchEMP_NO->text() + QStringLiteral("][") + day + u']';
    viewer->OpenTickets();
    viewer->show();
}

// The issued tickets and the allowance belong to the person searched last, so they are emptied
// along with the base class's own reset.
void TfrmQII330::bbtCancelClick()
{
    TfrmZZI090::bbtCancelClick();
    rgrIssue->clear();
    allowance->clear();
}
