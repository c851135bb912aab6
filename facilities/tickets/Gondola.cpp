/*
 * Lists one person's gondola tickets from BB050MS, for a single day and for a whole season, and
 * issues, deletes, cancels and prints them. A search reads the person, day and year fields and
 * fills the day grid, the season grid and the allowance panel in turn. Save, delete and coupon
 * cancel share prcProc through callProc, where AU_CHK selects the action, and then refresh reloads
 * what is shown. Printing runs in a separate viewer window, whose signal leads to markPrinted;
 * that function opens its own procedure object and needs nothing from this form.
 */
#include "facilities/tickets/Gondola.h"

#include "database/procs/facilities/FacilityTickets.h"
#include "facilities/tickets/FacilityPerson.h"
#include "facilities/tickets/FacilityTickets.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/CommonUtils.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/MsgBox.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/widgets/Handlers.h"

#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace insa;
using namespace insa::widgets;

namespace {

// The order must match both the columns set in the constructor and the SELECT list of the day
// query.
enum DayColumn { DayEmpNo, DayIssueDate, DayCount, DayPrinted, DayFromDate };
// Also the SELECT order of the season query, whose fields are copied by position; SeasonCount is
// the column that is drawn bold and answers a double click.
enum SeasonColumn { SeasonEmpNo, SeasonIssueDate, SeasonPrinted, SeasonFrom, SeasonTo, SeasonCount };

// Marks the person's unprinted tickets of the day printed.
void markPrinted(const QString &empNo, const QString &day)
{
    // A local object instead of the form's prcProc, because the viewer that triggers this has no
    // parent and can still be open after the form is gone.
    db::StoredProc proc(TfrmZZI000::dbsDB(), QStringLiteral("PR_QII330MS_01"));
    // Every parameter gets an empty string first, so those not named below still go to the
    // procedure with a value.
    for (const QString &p : proc.paramNames())
        proc.setParam(p, QString());
    proc.setParam(QStringLiteral("AU_CHK"), QStringLiteral("P"));
    proc.setParam(QStringLiteral("AFACI_APPL_DATE"), day);
    proc.setParam(QStringLiteral("AEMP_NO"), empNo);
    proc.setParam(QStringLiteral("AU_EMP_NO"), SessionEmpNo);
    proc.setParam(QStringLiteral("AU_IP"), LocalIP);
    proc.execProc();
}

} // namespace

TfrmQII370::TfrmQII370(QWidget *parent)
    : TfrmZZI090(parent)
{
    setObjectName(QStringLiteral("frmQII370"));
    setWindowTitle(QStringLiteral("관광곤도라 바코드"));
    bbtAdd->hide();
    bbtDelete->setText(QStringLiteral("삭제(F9)"));

    forms::Builder s(panSearch);
    person = new FacilityPersonSearch(this, s, bbtSearch, 10);
    medSerchDate
        = s.maskEdit(QStringLiteral("medSerchDate"), QStringLiteral("신청일자"), QStringLiteral("9999-99-99;1;_"), 90);
    edt_serch_year = s.edit(QStringLiteral("edt_serch_year"), QStringLiteral("사용년도:"), 50, 4);

    Button1 = addBarButton(QStringLiteral("Button1"), QStringLiteral("곤도라 이용권 출력"));
    BitBtn2 = addBarButton(QStringLiteral("BitBtn2"), QStringLiteral("발급취소"));

    // The cast relies on the base form giving Panel1 a box layout. The grid is taken out of it and
    // put into the left column, above the boxes and the season list, while Panel1 stays its
    // parent.
    auto *inner = static_cast<QBoxLayout *>(Panel1->layout());
    inner->removeWidget(rgrGrid);
    auto *columns = new QHBoxLayout;
    inner->addLayout(columns);
    auto *left = new QVBoxLayout;
    left->addWidget(rgrGrid, 1);

    // The coupon-cancel box, shown by "발급취소", and the use check.
    auto *boxes = new QHBoxLayout;
    left->addLayout(boxes);
    auto *cancelBox = new QGroupBox(QStringLiteral("취소할 쿠폰번호 입력"), Panel1);
    cancelBox->setObjectName(QStringLiteral("Panel7"));
    Panel7 = cancelBox;
    auto *cancelLine = new QHBoxLayout(cancelBox);
    forms::Builder cb(cancelBox, cancelLine);
    Edit2 = cb.edit(QStringLiteral("Edit2"), QString(), 110, 12);
    Button2 = cb.button(QStringLiteral("Button2"), QStringLiteral("발급취소"));
    boxes->addWidget(cancelBox);
    // Hidden until BitBtn2Click shows it; a finished cancel, bbtCancelClick and therefore each
    // refresh hide it again.
    Panel7->hide();
    auto *checkBox = new QGroupBox(QStringLiteral("사용내역확인"), Panel1);
    checkBox->setObjectName(QStringLiteral("Panel8"));
    Panel8 = checkBox;
    auto *checkLine = new QHBoxLayout(checkBox);
    forms::Builder kb(checkBox, checkLine);
    Edit3 = kb.edit(QStringLiteral("Edit3"), QStringLiteral("쿠폰번호"), 110, 12);
    Button3 = kb.button(QStringLiteral("Button3"), QStringLiteral("사용내역확인"));
    boxes->addWidget(checkBox);
    boxes->addStretch(1);

    auto *seasonHead = new QHBoxLayout;
    left->addLayout(seasonHead);
    auto *seasonTitle = new Label(Panel1);
    seasonTitle->setText(QStringLiteral("사용 내역"));
    seasonHead->addWidget(seasonTitle);
    seasonHead->addStretch(1);
    // Builds into the heading line after its stretch, so the quantity field lands at the right end
    // of the season title.
    forms::Builder qb(Panel1, seasonHead);
    Edit1 = qb.edit(QStringLiteral("Edit1"), QStringLiteral("곤도라 수량"), 50, 3);
    rgrIssue = new MemGrid(Panel1);
    rgrIssue->setObjectName(QStringLiteral("rgrIssue"));
    QVector<MemColumn> season { MemColumn(QStringLiteral("사원번호"), 80), MemColumn(QStringLiteral("사용일자"), 80),
        MemColumn(QStringLiteral("출력여부"), 70), MemColumn(QStringLiteral("사용시작일"), 80),
        MemColumn(QStringLiteral("사용종료일"), 80), MemColumn(QStringLiteral("수량"), 50, MemDataType::Long) };
    rgrIssue->setColumns(season);
    rgrIssue->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rgrIssue->setDrawCellHandler([](int, int column, CellStyle &style) { style.bold = column == SeasonCount; });
    left->addWidget(rgrIssue, 1);
    columns->addLayout(left, 3);

    auto *right = new QVBoxLayout;
    allowance = new FacilityAllowance(Panel1, right);
    columns->addLayout(right, 1);

    QVector<MemColumn> day { MemColumn(QStringLiteral("사원번호"), 80), MemColumn(QStringLiteral("신청일자"), 80),
        MemColumn(QStringLiteral("신청수량"), 70, MemDataType::Long), MemColumn(QStringLiteral("출력여부"), 80),
        MemColumn(QStringLiteral("FROM_DATE"), 60) };
    for (MemColumn &c : day)
        c.readOnly = true;
    // The column is kept though hidden, since the day query returns FROM_DATE as its fifth field.
    day[DayFromDate].visible = false;
    rgrGrid->setColumns(day);

    connect(Button1, &QPushButton::clicked, this, handler(this, &TfrmQII370::Button1Click));
    connect(BitBtn2, &QPushButton::clicked, this, handler(this, &TfrmQII370::BitBtn2Click));
    connect(Button2, &QPushButton::clicked, this, handler(this, &TfrmQII370::Button2Click));
    connect(Button3, &QPushButton::clicked, this, handler(this, &TfrmQII370::Button3Click));
    connect(rgrIssue, &QAbstractItemView::doubleClicked, this,
        [this](const QModelIndex &index) { rgrIssueDblClick(index.row(), index.column()); });
}

void TfrmQII370::FormCreate()
{
    TfrmZZI090::FormCreate();
    // The one procedure serves save, delete and coupon cancel, so its name is set once here,
    // before callProc reads its parameter names.
    if (prcProc)
        prcProc->setProcName(QStringLiteral("PR_QII330MS_01"));
    person->applyRights();
    // The season follows the server's date.
    const QDate today = QDate::fromString(GetToday(true), QStringLiteral("yyyy-MM-dd"));
    medSerchDate->setText(today.toString(QStringLiteral("yyyy-MM-dd")));
    edt_serch_year->setText(SeasonYear(today));
}

// A season is named after the year it ends in: 2024-12-05 gives 2025, and so does 2025-03-10.
QString TfrmQII370::SeasonYear(const QDate &day)
{
    return QString::number(day.month() == 12 ? day.year() + 1 : day.year());
}

// Both ends are inclusive and written as YYYYMMDD text to compare with FROM_DATE: "2025" gives
// 20241201 and 20251130. This has to agree with the December switch in SeasonYear.
std::pair<QString, QString> TfrmQII370::SeasonBounds(const QString &year)
{
    const int y = year.trimmed().toInt();
    return { QString::number(y - 1) + QStringLiteral("1201"), QString::number(y) + QStringLiteral("1130") };
}

// Spreads the numbers over four lines of five, so index 7 goes to the second line (7 / 5 = 1).
// Numbers after the twentieth are left out, and an empty list gives four empty lines, which the
// caller tests for.
QStringList TfrmQII370::CouponLines(const QStringList &numbers)
{
    QStringList lines(4);
    for (int i = 0; i < numbers.size() && i < 20; ++i)
        lines[i / 5] += (i == 0 ? QString() : QStringLiteral(", ")) + numbers.at(i);
    return lines;
}

// Turns the masked text into the form the queries and the procedure take, for example 2025-01-15
// into 20250115.
QString TfrmQII370::searchedDay() const
{
    return QString(medSerchDate->text()).remove(u'-').trimmed();
}

// Accepts a number of exactly eight characters. It shows the error box itself, so callers just
// return when it gives false.
bool TfrmQII370::checkPerson()
{
    if (person->empNo().size() == 8)
        return true;
    MsgBox(QStringLiteral("사원번호가 입력되지 않았습니다. 확인바랍니다."), QStringLiteral("조회불가"), MsgError);
    return false;
}

void TfrmQII370::bbtSearchClick()
{
    requireUsable(bbtSearch);
    if (!checkPerson())
        return;
    const QString empNo = person->empNo();
    // Grouping by FROM_DATE can give several rows for one day: tickets not yet printed have it
    // empty and are counted apart from printed ones. The statement is bound before the base search
    // is called.
    qryQuery->prepare(QStringLiteral(
        "SELECT EMP_NO, ISSUE_DATE, COUNT(*) AS CNT, CASE WHEN COALESCE(FROM_DATE, '') = '' THEN '미출력' ELSE "
        "'출력완료' END AS PRN_YN, "
        "FROM_DATE FROM BB050MS WHERE EMP_NO = :pEMP_NO AND ISSUE_DATE = :pDAY GROUP BY EMP_NO, ISSUE_DATE, FROM_DATE "
        "ORDER BY FROM_DATE"));
    qryQuery->bind(QStringLiteral("pEMP_NO"), empNo).bind(QStringLiteral("pDAY"), searchedDay());
    TfrmZZI090::bbtSearchClick();

    rgrIssue->clear();
    const auto [from, to] = SeasonBounds(edt_serch_year->text());
    // The period is tested on FROM_DATE, not on the issue date. A ticket with an empty FROM_DATE
    // fails the lower bound, so it appears in the day grid but not here.
    db::Query season(dbsDB(),
        QStringLiteral(
            "SELECT EMP_NO, ISSUE_DATE, CASE WHEN COALESCE(FROM_DATE, '') = '' THEN '미발행' ELSE '발행' END AS PR_YN, "
            "FROM_DATE, "
            "MIN(TO_DATE), COUNT(*) FROM BB050MS WHERE EMP_NO = :pEMP_NO AND FROM_DATE >= :pFROM AND FROM_DATE <= :pTO "
            "GROUP BY EMP_NO, ISSUE_DATE, FROM_DATE ORDER BY ISSUE_DATE, PR_YN, FROM_DATE"));
    season.bind(QStringLiteral("pEMP_NO"), empNo)
        .bind(QStringLiteral("pFROM"), from)
        .bind(QStringLiteral("pTO"), to)
        .exec();
    while (season.next()) {
        const int r = rgrIssue->appendRow();
        // Copies the six fields by position, in the order of SeasonColumn.
        for (int c = 0; c < 6; ++c)
            rgrIssue->setText(r, c, season.str(c));
    }
    allowance->load(empNo);
    Edit1->setFocus();
}

// Runs the form's procedure with the action code in check: "2" issues, "3" deletes a day's
// application and "4" cancels one coupon. The person, user and address are filled in here, and
// values adds what the action needs.
void TfrmQII370::callProc(const QString &check, const QList<std::pair<QString, QString>> &values)
{
    // The object is reused between actions, so old values are blanked first; otherwise the coupon
    // number of a cancel would still be set in the next save.
    for (const QString &p : prcProc->paramNames())
        prcProc->setParam(p, QString());
    prcProc->setParam(QStringLiteral("AU_CHK"), check);
    prcProc->setParam(QStringLiteral("AEMP_NO"), person->empNo());
    prcProc->setParam(QStringLiteral("AU_EMP_NO"), SessionEmpNo);
    prcProc->setParam(QStringLiteral("AU_IP"), LocalIP);
    // Applied last, so an entry in values wins over the common parameters set above.
    for (const auto &[name, value] : values)
        prcProc->setParam(name, value);
    prcProc->execProc();
}

// Reloads after a change. Modified is lowered first, so the cancel and the search run with no edit
// pending; the cancel empties the lists before the search fills them again.
void TfrmQII370::refresh()
{
    Modified = false;
    bbtCancelClick();
    bbtSearchClick();
}

void TfrmQII370::bbtSaveClick()
{
    requireUsable(bbtSave);
    if (!checkPerson())
        return;
    bool ok = false;
    // An empty or non-numeric text leaves ok false, and zero or a negative number is refused by
    // the same test.
    const int count = Edit1->text().trimmed().toInt(&ok);
    if (!ok || count <= 0) {
        MsgBox(QStringLiteral("곤도라 수량을 입력하세요."), QStringLiteral("입력오류"), MsgError);
        Edit1->setFocus();
        return;
    }
    // The limit is the shared constant, while the message spells out 10 as text, so the two must
    // be changed together.
    if (count > facilities::kMostGondolaTickets) {
        ShowInfo(QStringLiteral("관광곤도라는 1회 출력시 10장까지 출력 가능합니다."));
        Edit1->setFocus();
        return;
    }
    callProc(QStringLiteral("2"),
        { { QStringLiteral("AFACI_APPL_DATE"), searchedDay() },
            { QStringLiteral("AEMP_K_NAME"), person->wlbSearchEMP_K_NAME->text() },
            { QStringLiteral("AGONDORA_CNT"), QString::number(count) } });
    ShowInfo(QStringLiteral("신청이 완료되었습니다."));
    Edit1->clear();
    refresh();
}

void TfrmQII370::bbtDeleteClick()
{
    requireUsable(bbtDelete);
    // An empty day grid ends the action without a question or a message.
    if (rgrGrid->rowCount() == 0 || !AskYesNo(QStringLiteral("현재 자료를 삭제하시겠습니까?")))
        return;
    // The call names the person and the day of the search fields, not a grid row, so the current
    // row has no influence on what is deleted.
    callProc(QStringLiteral("3"),
        { { QStringLiteral("AFACI_APPL_DATE"), searchedDay() },
            { QStringLiteral("AEMP_K_NAME"), person->wlbSearchEMP_K_NAME->text() } });
    ShowInfo(QStringLiteral("신청이 취소되었습니다."));
    Edit1->clear();
    refresh();
}

void TfrmQII370::Button1Click()
{
    if (!checkPerson())
        return;
    const QString empNo = person->empNo();
    const QString day = searchedDay();
    // Created without a parent, so the window lives independently of this form. The number and day
    // are copied into the signal handler, so later changes to the search fields do not alter which
    // tickets are marked.
    auto *viewer = new TfrmQIR330();
    viewer->ReportKind = QStringLiteral("G");
    viewer->ReportParams = QStringLiteral("/rp [") + empNo + QStringLiteral("][") + day + u']';
    viewer->OpenTickets();
    // The tickets count as printed once their sheet went to a printer or into a PDF file.
    connect(viewer, &TfrmQIR330::GondolaSheetPrinted, viewer, [empNo, day] { markPrinted(empNo, day); });
    viewer->show();
    Edit1->clear();
}

void TfrmQII370::BitBtn2Click()
{
    Panel7->show();
    Edit2->setFocus();
}

// Cancels one coupon by its number. The count query decides whether the user may touch it: with
// pALL 'Y' any owner matches, otherwise the coupon must belong to the session's user. A foreign
// coupon and an unknown number therefore give the same message.
void TfrmQII370::Button2Click()
{
    const QString number = Edit2->text().trimmed();
    // Without the HR right only the user's own coupons.
    db::Query q(dbsDB(),
        QStringLiteral("SELECT COUNT(*) FROM BB050MS WHERE RF_NUMBER = :pRF AND (:pALL = 'Y' OR EMP_NO = :pEMP_NO)"));
    q.bind(QStringLiteral("pRF"), number)
        .bind(
            QStringLiteral("pALL"), FacilityPersonSearch::mayChoosePerson() ? QStringLiteral("Y") : QStringLiteral("N"))
        .bind(QStringLiteral("pEMP_NO"), SessionEmpNo)
        .exec();
    const qint64 found = q.next() ? q.int64(0) : 0;
    q.close();
    if (found == 0) {
        MsgBox(
            QStringLiteral("해당하는 쿠폰이 없습니다.\r쿠폰번호를 확인하세요."), QStringLiteral("번호 오류"), MsgError);
        return;
    }
    callProc(QStringLiteral("4"),
        { { QStringLiteral("ARF_NUMBER"), number },
            { QStringLiteral("AEMP_K_NAME"), person->wlbSearchEMP_K_NAME->text() } });
    Panel7->hide();
    Edit2->clear();
    MsgBox(QStringLiteral("발급이 취소되었습니다."), QStringLiteral("발급취소"), MsgInformation);
    // Without a full person number the search inside refresh would answer the successful cancel
    // with an error box.
    if (person->empNo().size() == 8)
        refresh();
}

void TfrmQII370::Button3Click()
{
    // On PostgreSQL the gate log is read through the server, which answers for the user's own
    // tickets (HR's for any).
    db::Query q(dbsDB(),
        dbsDB().engine() == db::Engine::Postgres
            ? QStringLiteral("SELECT PASSTIME FROM insa_ticket_used(:pSERIAL)")
            : QStringLiteral(
                "SELECT PASSTIME FROM GATELOG2 WHERE RF_CODE = 'B' AND COALESCE(REASON, '') = '' AND UPDOWN = '1' "
                "AND SERIALNO = :pSERIAL ORDER BY PASSTIME"));
    q.bind(QStringLiteral("pSERIAL"), Edit3->text().trimmed()).exec();
    // One row is enough to prove use, and only its time is shown; in the GATELOG2 query the
    // ordering makes that the earliest passage.
    if (q.next())
        MsgBox(QStringLiteral("이미 사용하였습니다.\r사용시간:") + q.str(0), QStringLiteral("이미사용"), MsgError);
    else
        MsgBox(QStringLiteral("사용 내역이 없습니다.\r쿠폰번호를 확인하세요."), QStringLiteral("번호 오류"), MsgError);
    q.close();
    Edit3->clear();
}

void TfrmQII370::rgrIssueDblClick(int row, int column)
{
    // Other columns do nothing, and the row is checked against the grid before its cells are read.
    if (column != SeasonCount || row < 0 || row >= rgrIssue->rowCount())
        return;
    // Filters by person and issue date alone, so the box lists that day's tickets from all
    // FROM_DATE groups, and may show more than the count in the clicked row.
    db::Query q(dbsDB(),
        QStringLiteral(
            "SELECT MEMBER_NO FROM BB050MS WHERE EMP_NO = :pEMP_NO AND ISSUE_DATE = :pDAY ORDER BY MEMBER_NO"));
    q.bind(QStringLiteral("pEMP_NO"), rgrIssue->text(row, SeasonEmpNo))
        .bind(QStringLiteral("pDAY"), rgrIssue->text(row, SeasonIssueDate))
        .exec();
    QStringList numbers;
    while (q.next())
        numbers << q.str(0);
    const QStringList lines = CouponLines(numbers);
    // The first line is empty when the query gave no numbers, and then no box is shown.
    if (lines.first().isEmpty())
        return;
    MsgBox(QStringLiteral("쿠폰번호: ") + lines.join(u'\r'), QStringLiteral("쿠폰번호"), MsgError);
}

// Adds to the base cancel what this form owns: the season list, the allowance panel and the open
// cancel box. It also runs as the first half of refresh.
void TfrmQII370::bbtCancelClick()
{
    TfrmZZI090::bbtCancelClick();
    rgrIssue->clear();
    allowance->clear();
    Panel7->hide();
}
