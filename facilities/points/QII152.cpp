/*
 * Fills a grid with lines an employee may pay for in points, prices them and turns them into a
 * printed coupon. The lines come from either the coupon base or a staged stay; both statements
 * yield the same sixteen columns, so pricing, totals and saving treat them alike. A search also
 * reads the balance through loadPoints, while showApplied adds up the grid, and issueCoupon goes
 * on only when the balance covers that sum. SaveAll then draws a number for the letter issueCoupon
 * holds in m_issueLetter. Issue and cancellation end in refresh, which rereads lines and balance.
 */
#include "facilities/points/QII152.h"

#include "database/procs/facilities/PointCodes.h"
#include "database/procs/facilities/PointCoupons.h"
#include "facilities/QIH151.h"
#include "facilities/points/PointUseDialogs.h"
#include "facilities/points/QIH152.h"
#include "facilities/points/QII151.h"
#include "facilities/points/QIR152.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/CommonUtils.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/MsgBox.h"
#include "platform/data/Format.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/widgets/Handlers.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <memory>

using namespace insa;
using namespace insa::widgets;

namespace {

// The positions are shared by three places: the column list built in the constructor and the
// SELECT lists of bbtSearchClick and sbtTypeRoomClick. All run in this order, from EMP_NO to
// CHK_YN, so a column added here needs its match in each of them.
enum CpColumn {
    CpEmpNo,
    CpIssueDate,
    CpUseDate,
    CpUpjangCode,
    CpUpjangName,
    CpMenuCode,
    CpMenuName,
    CpMenuItem1,
    CpSeasonName,
    CpMenuItem3,
    CpNights,
    CpUseQty,
    CpDcRate,
    CpDangaAmt,
    CpUseAmt,
    CpChkYn
};
// Positions in rgrIssue and in the coupon statement of loadPoints, which copies its fields 0 to 2
// straight into these columns.
enum CpIssueColumn { IssCouponNo, IssIssueDate, IssUseAmt };

const QString kCouponAmount = QStringLiteral("#,##0");

// A whole number of a cell ("1,000"); 0 when empty or not a number.
qint64 couponAmount(const QString &text)
{
    // The grouping commas are taken out before parsing. A fraction is cut, not rounded, so
    // "1,234.9" gives 1234.
    return Decimal::parse(QString(text).remove(u',').trimmed()).value_or(Decimal()).truncated(0).toInt64();
}

QString couponAmountText(qint64 value)
{
    return data::formatNumber(kCouponAmount, double(value));
}

Label *couponCaption(QWidget *parent, QBoxLayout *layout, const QString &text)
{
    auto *label = new Label(parent);
    label->setText(text);
    layout->addWidget(label);
    return label;
}

// The season name of a code, as a column of the statements below.
QString seasonNameSql(const QString &code)
{
    // The code is pasted in as SQL text, so it has to be a column name such as A.MENU_ITEM1, never
    // a typed value. MAX keeps the subquery to one row, and an unknown code gives a null name
    // instead of dropping the line.
    return QStringLiteral("(SELECT MAX(C.DETAIL_NAME) FROM ZX010MS C WHERE C.HEAD = 'C0012' AND C.DETAIL = ") + code
        + QStringLiteral(") AS SEASON_NAME");
}

QString outletNameSql(const QString &code)
{
    return QStringLiteral("(SELECT MAX(J.UPJANG_NAME) FROM JA010MS J WHERE J.UPJANG_CODE = ") + code
        + QStringLiteral(") AS UPJANG_NAME");
}

} // namespace

TfrmQII152::TfrmQII152(QWidget *parent)
    : TfrmZZI090(parent)
{
    setObjectName(QStringLiteral("frmQII152"));
    setWindowTitle(QStringLiteral("포인트 쿠폰 발행"));
    bbtAdd->hide();
    bbtDelete->hide();
    bbtSave->hide();

    forms::Builder s(panSearch);
    edtSearchEMP_NO = s.edit(QStringLiteral("edtSearchEMP_NO"), QStringLiteral("사원번호"), 80, 8);
    SpeedButton2 = s.button(QStringLiteral("SpeedButton2"), QStringLiteral("..."));
    SpeedButton2->setFixedWidth(28);
    wlbSearchEMP_K_NAME = s.label(QStringLiteral("wlbSearchEMP_K_NAME"), QString());
    wlbSearchEMP_K_NAME->setMinimumWidth(70);

    bbt_RoomCouponPrint = addBarButton(QStringLiteral("bbt_RoomCouponPrint"), QStringLiteral("객실이용쿠폰발급"));
    bbt_UpjangCouponPrint = addBarButton(QStringLiteral("bbt_UpjangCouponPrint"), QStringLiteral("시설이용쿠폰발급"));
    bbt_UpjangBasicResist = addBarButton(QStringLiteral("bbt_UpjangBasicResist"), QStringLiteral("시설이용기초등록"));
    bbt_FB_Use = addBarButton(QStringLiteral("bbt_FB_Use"), QStringLiteral("식음업장이용등록"));
    bbt_Belona_Use = addBarButton(QStringLiteral("bbt_Belona_Use"), QStringLiteral("벨로나/솔담골"));

    // The coupon lines on the left, the employee's points and coupons on the right.
    auto *inner = static_cast<QBoxLayout *>(Panel1->layout());
    // rgrGrid is created by the base form and already sits in the panel's layout; it leaves that
    // layout, without being destroyed, before it joins the new left column.
    inner->removeWidget(rgrGrid);
    auto *columns = new QHBoxLayout;
    inner->addLayout(columns);
    auto *left = new QVBoxLayout;
    auto *head = new QHBoxLayout;
    left->addLayout(head);
    couponCaption(Panel1, head, QStringLiteral("이용쿠폰 발행"));
    head->addStretch(1);
    forms::Builder types(Panel1, head);
    sbtTypeRoom = types.button(QStringLiteral("sbtTypeRoom"), QStringLiteral("객실"));
    sbtTypeUpjang = types.button(QStringLiteral("sbtTypeUpjang"), QStringLiteral("시설"));
    left->addWidget(rgrGrid, 1);
    columns->addLayout(left, 3);

    auto *right = new QVBoxLayout;
    couponCaption(Panel1, right, QStringLiteral("포인트 내역"));
    rgrResult = new MemGrid(Panel1);
    rgrResult->setObjectName(QStringLiteral("rgrResult"));
    rgrResult->setColumns({ MemColumn(QStringLiteral("일자"), 80),
        MemColumn(QStringLiteral("포인트금액"), 100, MemDataType::Float, kCouponAmount) });
    rgrResult->setEditTriggers(QAbstractItemView::NoEditTriggers);
    right->addWidget(rgrResult, 2);
    auto balance = [&](const QString &name, const QString &caption) {
        auto *line = new QHBoxLayout;
        right->addLayout(line);
        couponCaption(Panel1, line, caption);
        auto *l = new Label(Panel1);
        l->setObjectName(name);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        line->addWidget(l, 1);
        return l;
    };
    wlbPointTotal = balance(QStringLiteral("wlbPointTotal"), QStringLiteral("포인트   총금액"));
    wlbPointUse = balance(QStringLiteral("wlbPointUse"), QStringLiteral("포인트사용금액"));
    wlbPointRemain = balance(QStringLiteral("wlbPointRemain"), QStringLiteral("포인트잔여금액"));
    wlbPointApply = balance(QStringLiteral("wlbPointApply"), QStringLiteral("포인트적용금액"));
    {
        QPalette red = wlbPointApply->palette();
        red.setColor(QPalette::WindowText, QColor(192, 0, 0));
        wlbPointApply->setPalette(red);
    }
    couponCaption(Panel1, right, QStringLiteral("쿠폰발행 내역"));
    rgrIssue = new MemGrid(Panel1);
    rgrIssue->setObjectName(QStringLiteral("rgrIssue"));
    rgrIssue->setColumns({ MemColumn(QStringLiteral("쿠폰번호"), 90), MemColumn(QStringLiteral("발급일자"), 70),
        MemColumn(QStringLiteral("사용금액"), 80, MemDataType::Float, kCouponAmount) });
    rgrIssue->setEditTriggers(QAbstractItemView::NoEditTriggers);
    right->addWidget(rgrIssue, 2);
    auto *issueButtons = new QHBoxLayout;
    right->addLayout(issueButtons);
    forms::Builder ib(Panel1, issueButtons);
    bbt_RePrint = ib.button(QStringLiteral("bbt_RePrint"), QStringLiteral("재발급"));
    bbt_IssueCancel = ib.button(QStringLiteral("bbt_IssueCancel"), QStringLiteral("발급취소"));
    columns->addLayout(right, 1);

    QVector<MemColumn> grid {
        MemColumn(QStringLiteral("사원번호"), 70),
        MemColumn(QStringLiteral("발급일자"), 70),
        MemColumn(QStringLiteral("사용일자"), 70),
        MemColumn(QStringLiteral("업장코드"), 50),
        MemColumn(QStringLiteral("영업장명"), 100),
        MemColumn(QStringLiteral("메뉴코드"), 60),
        MemColumn(QStringLiteral("메뉴명"), 120),
        MemColumn(QStringLiteral("시즌"), 40),
        MemColumn(QStringLiteral("시즌구분"), 60),
        MemColumn(QStringLiteral("객실형"), 45),
        MemColumn(QStringLiteral("박수"), 40, MemDataType::Long),
        MemColumn(QStringLiteral("수량"), 40, MemDataType::Long),
        MemColumn(QStringLiteral("할인율"), 45, MemDataType::Float),
        MemColumn(QStringLiteral("단가"), 70, MemDataType::Float, kCouponAmount),
        MemColumn(QStringLiteral("포인트금액"), 80, MemDataType::Float, kCouponAmount),
        MemColumn(QStringLiteral("Chk YN"), 30),
    };
    // Only quantity and discount rate can be typed, the two columns rgrGridValueChanged reacts to.
    for (int c = 0; c < grid.size(); ++c)
        grid[c].readOnly = c != CpUseQty && c != CpDcRate;
    // Hidden columns still carry values: pricing reads the outlet, menu and season codes from
    // them, and issueCoupon sets the check flag there.
    for (int c : { CpEmpNo, CpUpjangCode, CpMenuCode, CpMenuItem1, CpNights, CpChkYn })
        grid[c].visible = false;
    rgrGrid->setColumns(grid);

    connect(rgrGrid, &MemGrid::valueChanged, this, handler(this, &TfrmQII152::rgrGridValueChanged));
    connect(SpeedButton2, &QPushButton::clicked, this, handler(this, &TfrmQII152::SpeedButton2Click));
    connect(edtSearchEMP_NO, &QLineEdit::returnPressed, this, handler(this, &TfrmQII152::edtSearchEMP_NOKeyDown));
    connect(sbtTypeRoom, &QPushButton::clicked, this, handler(this, &TfrmQII152::sbtTypeRoomClick));
    connect(sbtTypeUpjang, &QPushButton::clicked, this, handler(this, &TfrmQII152::sbtTypeUpjangClick));
    connect(bbt_RePrint, &QPushButton::clicked, this, handler(this, &TfrmQII152::bbt_RePrintClick));
    connect(bbt_IssueCancel, &QPushButton::clicked, this, handler(this, &TfrmQII152::bbtDeleteClick));
    connect(bbt_RoomCouponPrint, &QPushButton::clicked, this, handler(this, &TfrmQII152::bbt_RoomCouponPrintClick));
    connect(bbt_UpjangCouponPrint, &QPushButton::clicked, this, handler(this, &TfrmQII152::bbt_UpjangCouponPrintClick));
    connect(bbt_UpjangBasicResist, &QPushButton::clicked, this, handler(this, &TfrmQII152::bbt_UpjangBasicResistClick));
    connect(bbt_FB_Use, &QPushButton::clicked, this, handler(this, &TfrmQII152::bbt_FB_UseClick));
    connect(bbt_Belona_Use, &QPushButton::clicked, this, handler(this, &TfrmQII152::bbt_Belona_UseClick));
}

void TfrmQII152::FormCreate()
{
    TfrmZZI090::FormCreate();
    if (prcProc)
        prcProc->setProcName(QStringLiteral("PR_QII152MS_01"));
}

// Search

void TfrmQII152::bbtSearchClick()
{
    requireUsable(bbtSearch);
    const QString empNo = edtSearchEMP_NO->text().trimmed();
    if (empNo.size() != 8) {
        MsgBox(QStringLiteral("사원번호가 입력되지 않았습니다. 확인바랍니다."), QStringLiteral("조회불가"), MsgError);
        return;
    }
    // One line per active row of the coupon base, with the employee and today's date as constants.
    // Quantity, rate and amount start at 0, so a fresh search applies no points until a quantity
    // is typed; pTODAY serves as both issue and use date.
    qryQuery->prepare(
        QStringLiteral("SELECT CAST(:pEMP_NO AS VARCHAR(8)) AS EMP_NO, CAST(:pTODAY AS VARCHAR(8)) AS ISSUE_DATE, "
                       "CAST(:pTODAY AS VARCHAR(8)) AS USE_DATE, A.UPJANG_CODE, ")
        + outletNameSql(QStringLiteral("A.UPJANG_CODE"))
        + QStringLiteral(", A.MENU_CODE, (SELECT MAX(M.MENU_NAME) FROM JB010MS M WHERE M.UPJANG_CODE = A.UPJANG_CODE "
                         "AND M.MENU_CODE = A.MENU_CODE) AS MENU_NAME, A.MENU_ITEM1, ")
        + seasonNameSql(QStringLiteral("A.MENU_ITEM1"))
        + QStringLiteral(", '1' AS MENU_ITEM3, 0 AS NIGHTS, 0 AS USE_QTY, 0 AS DC_RATE, A.DANGA_AMT, 0 AS USE_AMT, "
                         "'N' AS CHK_YN FROM QI151MS A WHERE A.USE_YN = 'Y' ORDER BY A.UPJANG_CODE, A.MENU_CODE"));
    qryQuery->bind(QStringLiteral("pEMP_NO"), empNo).bind(QStringLiteral("pTODAY"), GetToday(dbsDB()).remove(u'-'));
    TfrmZZI090::bbtSearchClick();
    loadPoints(empNo);
    // Menus without a single point entry cannot be paid for, so the screen is emptied again. With
    // no menus either, the search ends with an empty grid and an applied total of 0.
    if (rgrGrid->rowCount() > 0 && rgrResult->rowCount() == 0) {
        ShowInfo(QStringLiteral("포인트 내역이 존재하지 않습니다."));
        bbtCancelClick();
        return;
    }
    showApplied();
}

// Rebuilds both lists on the right and the balance from them, starting at zero so that repeated
// searches do not add up. With conversions of 300,000 and 50,000 and coupons of 120,000 and 0,
// PointTotal is 350,000, PointUse 120,000 and PointRemain 230,000.
void TfrmQII152::loadPoints(const QString &empNo)
{
    rgrResult->clear();
    rgrIssue->clear();
    PointTotal = PointUse = PointRemain = 0;
    db::Query conversions(dbsDB(),
        QStringLiteral(
            "SELECT ISSU_DATE, POINT_AMT FROM QI150MS WHERE EMP_NO = :pEMP_NO ORDER BY ISSU_DATE, ISSU_NUM"));
    conversions.bind(QStringLiteral("pEMP_NO"), empNo).exec();
    while (conversions.next()) {
        const int r = rgrResult->appendRow();
        rgrResult->setText(r, 0, conversions.str(0));
        rgrResult->setText(r, 1, conversions.str(1));
        PointTotal += couponAmount(conversions.str(1));
    }
    // A coupon may have several lines; grouping gives one row per number with its summed amount. A
    // sum of 0 is what bbtDeleteClick takes for a cancelled coupon, and it uses no points.
    db::Query coupons(dbsDB(),
        QStringLiteral("SELECT COUPON_NO, MAX(ISSUE_DATE) AS ISSUE_DATE, SUM(USE_AMT) AS USE_AMT FROM QI152MS WHERE "
                       "EMP_NO = :pEMP_NO "
                       "GROUP BY COUPON_NO ORDER BY MAX(ISSUE_DATE), COUPON_NO"));
    coupons.bind(QStringLiteral("pEMP_NO"), empNo).exec();
    while (coupons.next()) {
        const int r = rgrIssue->appendRow();
        for (int c = 0; c < 3; ++c)
            rgrIssue->setText(r, c, coupons.str(c));
        PointUse += couponAmount(coupons.str(IssUseAmt));
    }
    PointRemain = PointTotal - PointUse;
    wlbPointTotal->setText(rgrResult->rowCount() > 0 ? couponAmountText(PointTotal) : QString());
    wlbPointUse->setText(couponAmountText(PointUse));
    wlbPointRemain->setText(
        rgrResult->rowCount() > 0 || rgrIssue->rowCount() > 0 ? couponAmountText(PointRemain) : QString());
}

// Price and amount

void TfrmQII152::rgrGridValueChanged(int row, int column)
{
    if (row < 0 || row >= rgrGrid->rowCount() || (column != CpUseQty && column != CpDcRate))
        return;
    const QString outlet = rgrGrid->text(row, CpUpjangCode).trimmed();
    const qint64 quantity = couponAmount(rgrGrid->text(row, CpUseQty));
    qint64 unit = couponAmount(rgrGrid->text(row, CpDangaAmt));
    // Outlets whose code starts with 10 or 20 keep the price already in the row, so a typed
    // discount does not alter their amount. Others are priced anew at each change.
    if (!outlet.startsWith(QLatin1String("10")) && !outlet.startsWith(QLatin1String("20"))) {
        // The sales system's price of the menu in the row's season, less the typed discount or the
        // outlet's largest staff rate.
        db::Query price(dbsDB(),
            QStringLiteral("SELECT MAX(UNIT_AMT) FROM JB010MS WHERE UPJANG_CODE = :pUPJANG AND MENU_CODE = :pMENU "
                           "AND MENU_ITEM1 = :pSEASON AND MENU_ITEM2 = '1' AND MENU_ITEM3 = '1' AND MENU_ITEM4 = '1' "
                           "AND MENU_ITEM5 = '1'"));
        price.bind(QStringLiteral("pUPJANG"), outlet)
            .bind(QStringLiteral("pMENU"), rgrGrid->text(row, CpMenuCode))
            .bind(QStringLiteral("pSEASON"), rgrGrid->text(row, CpMenuItem1))
            .exec();
        // MAX returns a row even without a match, so a missing price shows as null, not as an
        // empty result; isNull tells it from a price of 0.
        const std::optional<Decimal> unitAmt
            = price.next() && !price.isNull(0) ? std::optional(price.decimal(0)) : std::nullopt;
        price.close();
        std::optional<Decimal> rate = Decimal::parse(rgrGrid->text(row, CpDcRate).remove(u',').trimmed());
        // A blank, unreadable, zero or negative rate counts as not typed and is replaced by the
        // outlet's highest rate for guest type 100, so typing 0 brings the staff rate back.
        if (!rate || *rate <= Decimal()) {
            db::Query staff(dbsDB(),
                QStringLiteral("SELECT MAX(DC_RATE) FROM JC020MS WHERE UPJANG_CODE = :pUPJANG AND GUEST_TYPE = '100'"));
            staff.bind(QStringLiteral("pUPJANG"), outlet).exec();
            rate = staff.next() && !staff.isNull(0) ? std::optional(staff.decimal(0)) : std::nullopt;
        }
        if (!unitAmt || !rate) {
            MsgBox(QStringLiteral("메뉴 단가가 등록되어 있지 않습니다."), QStringLiteral("조회불가"), MsgError);
            return;
        }
        // The fraction is cut per unit, before the quantity is applied: 33,333 at 10 percent is
        // 29,999.7 and becomes 29,999, and a quantity of 3 then gives 89,997.
        unit = (*unitAmt * (Decimal::fromInt64(100) - *rate) / Decimal::fromInt64(100)).truncated(0).toInt64();
        // The rate used goes back into the row, so a later change of the quantity finds it there
        // and treats it like a typed one.
        rgrGrid->setText(row, CpDcRate, rate->toString());
        rgrGrid->setText(row, CpDangaAmt, QString::number(unit));
    }
    // The room line of a staged stay keeps the stay's amount.
    if (outlet != facilities::roomLineOutlet(dbsDB()))
        rgrGrid->setText(row, CpUseAmt, QString::number(unit * quantity));
    showApplied();
}

void TfrmQII152::showApplied()
{
    PointApply = 0;
    for (int r = 0; r < rgrGrid->rowCount(); ++r)
        PointApply += couponAmount(rgrGrid->text(r, CpUseAmt));
    wlbPointApply->setText(couponAmountText(PointApply));
}

// Issue, reprint and cancellation

void TfrmQII152::bbt_RoomCouponPrintClick()
{
    issueCoupon(u'H');
}

void TfrmQII152::bbt_UpjangCouponPrintClick()
{
    issueCoupon(u'F');
}

// Runs balance check, number check, save and print in that order; a refusal by either check leaves
// the lines in the grid for correction. An applied amount equal to the remaining one passes, so
// 180,000 left covers exactly 180,000.
void TfrmQII152::issueCoupon(QChar letter)
{
    // A cell still being edited has to be posted first, or its value would be missing from the sum
    // compared below.
    rgrGrid->post();
    showApplied();
    if (PointRemain < PointApply) {
        ShowInfo(QStringLiteral("포인트 잔여금액이 적용금액보다 적습니다. 확인바랍니다."));
        return;
    }
    if (facilities::couponNumbersUsedUp(dbsDB(), letter)) {
        MsgBox(facilities::couponNumbersUsedUpText(letter), QStringLiteral("발급불가"), MsgError);
        return;
    }
    // Every line joins the save, edited or not, those with quantity 0 included. Rows that are not
    // new are set to Existing, and GridAfterPost is called for each row as if it had just been
    // posted.
    for (int r = 0; r < rgrGrid->rowCount(); ++r) {
        rgrGrid->setText(r, CpChkYn, QStringLiteral("Y"));
        if (rgrGrid->rowState(r) != MemGrid::New)
            rgrGrid->setRowState(r, MemGrid::Existing);
        GridAfterPost(rgrGrid, r);
    }
    Modified = true;
    m_issueLetter = letter;
    bool committed = false;
    {
        // The letter is valid only during SaveChanges. The guard clears it on any way out, an
        // exception included, so that a later SaveAll cannot draw another number.
        const auto reset = qScopeGuard([this] { m_issueLetter = QChar(); });
        committed = SaveChanges();
    }
    if (!committed)
        return;
    const QString couponNo = IssuedCouponNo;
    refresh();
    openCoupon(couponNo);
}

// Puts the coupon number into the procedure before the base save writes the lines, so that they
// share one number. Without a letter nothing is drawn and the last IssuedCouponNo is used.
void TfrmQII152::SaveAll()
{
    // The number is drawn inside the save's transaction: a failed save gives it back.
    if (!m_issueLetter.isNull())
        IssuedCouponNo = facilities::nextCouponNumber(dbsDB(), m_issueLetter, { SessionEmpNo, LocalIP });
    prcProc->setParam(QStringLiteral("aCOUPON_NO"), IssuedCouponNo);
    TfrmZZI090::SaveAll();
}

// The fifth character of the number is its letter: F opens the facility coupon, anything else, a
// shorter number included, the room coupon. The number goes to the report in square brackets and
// must be set before OpenReport.
void TfrmQII152::openCoupon(const QString &couponNo)
{
    forms::TfrmReportViewer *viewer = couponNo.mid(4, 1) == QStringLiteral("F")
        ? static_cast<forms::TfrmReportViewer *>(new TfrmQIR152F())
        : new TfrmQIR152H();
    viewer->ReportParams = QStringLiteral("/rp [") + couponNo + u']';
    viewer->OpenReport();
    viewer->show();
}

void TfrmQII152::bbt_RePrintClick()
{
    const int row = rgrIssue->currentRow();
    if (row < 0 || row >= rgrIssue->rowCount())
        return;
    openCoupon(rgrIssue->text(row, IssCouponNo));
}

// Cancels the current coupon as a whole by its number. Its amount is checked first, so a coupon
// already at 0 is not sent again, and the user is asked before the procedure runs.
void TfrmQII152::bbtDeleteClick()
{
    requireUsable(bbt_IssueCancel);
    const int row = rgrIssue->currentRow();
    if (row < 0 || row >= rgrIssue->rowCount())
        return;
    if (couponAmount(rgrIssue->text(row, IssUseAmt)) == 0) {
        ShowInfo(QStringLiteral("이미 취소된 발급번호입니다. 확인바랍니다."));
        return;
    }
    if (!AskYesNo(QStringLiteral("현재 자료를 삭제하시겠습니까?")))
        return;
    // The procedure object is shared with the save, so values left from earlier lines are emptied
    // before the few parameters of a cancellation are set.
    for (const QString &p : prcProc->paramNames())
        prcProc->setParam(p, QString());
    prcProc->setParam(QStringLiteral("aCOUPON_NO"), rgrIssue->text(row, IssCouponNo));
    prcProc->setParam(QStringLiteral("AU_EMP_NO"), SessionEmpNo);
    prcProc->setParam(QStringLiteral("AU_IP"), LocalIP);
    prcProc->setParam(QStringLiteral("AEDITSTATUS"), QStringLiteral("3"));
    prcProc->execProc();
    ShowInfo(QStringLiteral("쿠폰발급을 취소하였습니다, 쿠폰을 폐기하세요."));
    refresh();
}

// Modified is cleared first so that Cancel meets no pending change. Cancel must come before the
// search, as it zeroes the totals and lists that the search fills.
void TfrmQII152::refresh()
{
    Modified = false;
    bbtCancelClick();
    bbtSearchClick();
}

// Rooms, facilities and the dialogs

void TfrmQII152::sbtTypeRoomClick()
{
    // The room-night dialog opens only over a filled grid; otherwise the stay already staged is
    // listed directly.
    if (rgrGrid->rowCount() > 0) {
        const std::unique_ptr<TfrmQIH152> nights(forms::createForm<TfrmQIH152>());
        nights->ShowModal(this);
    }
    facilities::ensureStagedStay(dbsDB());
    // Yields the columns of CpColumn like the menu statement, but takes use date, quantity, price
    // and amount from QI152VE instead of today's date and zeros.
    qryQuery->prepare(
        QStringLiteral(
            "SELECT CAST(:pEMP_NO AS VARCHAR(8)) AS EMP_NO, CAST(:pTODAY AS VARCHAR(8)) AS ISSUE_DATE, V.USE_DATE, "
            "V.UPJANG_CODE, ")
        + outletNameSql(QStringLiteral("V.UPJANG_CODE"))
        + QStringLiteral(", 'D1001' AS MENU_CODE, '객실료' AS MENU_NAME, V.SEASON_CODE AS MENU_ITEM1, ")
        + seasonNameSql(QStringLiteral("V.SEASON_CODE"))
        + QStringLiteral(", V.ROOM_CODE AS MENU_ITEM3, 1 AS NIGHTS, V.ROOM_CNT AS USE_QTY, 0 AS DC_RATE, V.DANGA_AMT, "
                         "V.SUM_AMT AS USE_AMT, 'N' AS CHK_YN FROM QI152VE V ORDER BY V.SEQ_NUM"));
    qryQuery->bind(QStringLiteral("pEMP_NO"), edtSearchEMP_NO->text().trimmed())
        .bind(QStringLiteral("pTODAY"), GetToday(dbsDB()).remove(u'-'));
    // Both grids are emptied so that no menu line, shown or listed as changed, remains beside the
    // room lines.
    rgrGrid->clear();
    ChangeGrid->clear();
    // The grid form loads rows from the search state.
    SetSearchMode(true);
    // The base search is called directly: this class's own would put the menu statement back into
    // qryQuery. The point lists and the balance stay as the last search left them.
    TfrmZZI090::bbtSearchClick();
    showApplied();
}

void TfrmQII152::sbtTypeUpjangClick()
{
    refresh();
}

void TfrmQII152::bbt_UpjangBasicResistClick()
{
    const std::unique_ptr<TfrmQII151> base(forms::createForm<TfrmQII151>());
    base->ShowModal(this);
    refresh();
}

// The dialog gets the employee of the search line; once it closes, refresh rereads the used and
// remaining points.
void TfrmQII152::bbt_FB_UseClick()
{
    const std::unique_ptr<TfrmQIH152A> use(forms::createForm<TfrmQIH152A>());
    use->CallerEmpNo = edtSearchEMP_NO->text().trimmed();
    use->CallerEmpName = wlbSearchEMP_K_NAME->text();
    use->ShowModal(this);
    refresh();
}

void TfrmQII152::bbt_Belona_UseClick()
{
    const std::unique_ptr<TfrmQIH152E> use(forms::createForm<TfrmQIH152E>());
    use->CallerEmpNo = edtSearchEMP_NO->text().trimmed();
    use->CallerEmpName = wlbSearchEMP_K_NAME->text();
    use->ShowModal(this);
    refresh();
}

// Employee entry and Cancel

void TfrmQII152::edtSearchEMP_NOKeyDown()
{
    // Enter resolves the text: eight characters are looked up as a number, anything else as a full
    // name, in both cases among employees without a retirement date. Of several people with one
    // name the lowest number is taken; no match empties both fields. The search is not started,
    // its button only gets the focus.
    const QString text = edtSearchEMP_NO->text().trimmed();
    db::Query q(dbsDB(),
        text.size() == 8
            ? QStringLiteral("SELECT EMP_NO, EMP_K_NAME FROM QA010MS WHERE EMP_NO = :pTEXT AND EMP_RET_DATE IS NULL")
            : QStringLiteral("SELECT EMP_NO, EMP_K_NAME FROM QA010MS WHERE EMP_K_NAME = :pTEXT "
                             "AND EMP_RET_DATE IS NULL ORDER BY EMP_NO"));
    q.bind(QStringLiteral("pTEXT"), text).exec();
    const bool found = q.next();
    edtSearchEMP_NO->setText(found ? q.str(0) : QString());
    wlbSearchEMP_K_NAME->setText(found ? q.str(1) : QString());
    bbtSearch->setFocus();
}

void TfrmQII152::SpeedButton2Click()
{
    const std::unique_ptr<TfrmQIH151> picker(forms::createForm<TfrmQIH151>());
    picker->ShowModal(this);
    edtSearchEMP_NO->setText(picker->PickedCode);
    wlbSearchEMP_K_NAME->setText(picker->PickedName);
}

// Adds to the base Cancel what this screen keeps itself. The totals must fall to 0 together with
// their labels, as issueCoupon compares the numbers, not the texts.
void TfrmQII152::bbtCancelClick()
{
    TfrmZZI090::bbtCancelClick();
    rgrResult->clear();
    rgrIssue->clear();
    for (Label *l : { wlbPointTotal, wlbPointUse, wlbPointRemain, wlbPointApply })
        l->clear();
    PointTotal = PointUse = PointRemain = PointApply = 0;
    edtSearchEMP_NO->setFocus();
}
