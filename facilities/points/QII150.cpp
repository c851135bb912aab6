/*
 * Lists employees with their rest days for a work month and lets the user convert, reverse, enter
 * or cancel points. bbtSearchClick fills the left grid in lump, lookup or single mode and queues
 * its rows for the save; the current row then drives loadEmployee, which fills the histories and
 * the balance on the right. The grid save runs from bbtSaveClick through the base class to
 * SaveAll, while the other actions go through callProc. Both paths share prcProc, so its
 * parameters are emptied before each use, and both end in refresh. FormCreate must run before any
 * of them, because it names the procedure.
 */
#include "facilities/points/QII150.h"

#include "database/procs/facilities/HolidayPoints.h"
#include "facilities/QIH151.h"
#include "facilities/points/QIH150.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CommonUtils.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/MsgBox.h"
#include "platform/data/Format.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/widgets/Handlers.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <memory>

using namespace insa;
using namespace insa::widgets;

namespace {

// Columns of the employee grid and of the conversion grid.
enum EmpColumn { EmpNo, PosName, ClsName, EmpName, RAccuHoli, PointHoli, CheckYn };
// The order is that of the SELECT in loadEmployee and of the columns given to rgrResult. The
// values index both the query fields and the grid cells, so all three have to change together.
enum ResultColumn { ResIssuNum, ResEmpNo, ResPlanMont, ResIssuDate, ResCode, ResDays, ResDanga, ResPoints };

const QString kAmount = QStringLiteral("#,##0");

// A number of a cell or an edit ("1,234", "2.5"); nothing when it is not one.
std::optional<Decimal> cellNumber(const QString &text)
{
    // Works on a copy, so the caller's text keeps its commas. Callers that sum cells turn a
    // missing result into zero with value_or.
    return Decimal::parse(QString(text).remove(u',').trimmed());
}

QString amountText(const Decimal &value)
{
    // The amount becomes a whole number before it becomes a double. A double holds whole numbers
    // exactly up to 2^53, so amounts below that keep all their digits: 1234567 is shown as
    // "1,234,567".
    return data::formatNumber(kAmount, double(value.toInt64()));
}

// The parent widget owns the label; the layout just places it, so nobody has to delete the
// returned pointer.
Label *captionLabel(QWidget *parent, QBoxLayout *layout, const QString &text)
{
    auto *label = new Label(parent);
    label->setText(text);
    layout->addWidget(label);
    return label;
}

} // namespace

// Relies on the base constructor having built panSearch, Panel1, rgrGrid and the standard buttons.
// It rearranges those, adds its own controls and connects the signals last, so that no handler
// runs on a control that does not exist yet.
TfrmQII150::TfrmQII150(QWidget *parent)
    : TfrmZZI090(parent)
{
    setObjectName(QStringLiteral("frmQII150"));
    setWindowTitle(QStringLiteral("휴무 포인트 전환"));
    // Rows come from the search alone, so the inherited add and delete buttons have no use here.
    bbtAdd->hide();
    bbtDelete->hide();

    forms::Builder s(panSearch);
    medSearchWORK_MONT = s.maskEdit(
        QStringLiteral("medSearchWORK_MONT"), QStringLiteral("작업년월"), QStringLiteral("9999-99;0;_"), 70);
    edtSearchEMP_NO = s.edit(QStringLiteral("edtSearchEMP_NO"), QStringLiteral("사원번호"), 80, 8);
    SpeedButton2 = s.button(QStringLiteral("SpeedButton2"), QStringLiteral("..."));
    SpeedButton2->setFixedWidth(28);
    wlbSearchEMP_K_NAME = s.label(QStringLiteral("wlbSearchEMP_K_NAME"), QString());
    wlbSearchEMP_K_NAME->setMinimumWidth(70);
    ChkLump = s.check(QStringLiteral("ChkLump"), QStringLiteral("일괄전환"));
    // Narrows a lump search to one group of employees. It stays hidden until ChkLump is ticked,
    // because bbtSearchClick reads the two radio buttons in lump mode only.
    gbx_Group = s.panel(QStringLiteral("gbx_Group"), Panel::Bevel::Lowered);
    {
        auto *box = new QHBoxLayout(gbx_Group);
        box->setContentsMargins(4, 0, 4, 0);
        rbt_manager = new QRadioButton(QStringLiteral("과장이상"), gbx_Group);
        rbt_manager->setObjectName(QStringLiteral("rbt_manager"));
        rbt_total = new QRadioButton(QStringLiteral("전체"), gbx_Group);
        rbt_total->setObjectName(QStringLiteral("rbt_total"));
        box->addWidget(rbt_manager);
        box->addWidget(rbt_total);
        rbt_manager->setChecked(true);
    }
    gbx_Group->hide();
    chkSearch = s.check(QStringLiteral("chkSearch"), QStringLiteral("조회"));
    // Holds the run number for lookup mode; chkSearchClick shows it and hides the action panels in
    // exchange.
    Panel11 = s.panel(QStringLiteral("Panel11"));
    {
        forms::Builder p(Panel11, new QHBoxLayout(Panel11));
        p.layout()->setContentsMargins(0, 0, 0, 0);
        edt_ChangeNum = p.edit(QStringLiteral("edt_ChangeNum"), QStringLiteral("전환순번"), 70, 10);
        SpeedButton5 = p.button(QStringLiteral("SpeedButton5"), QStringLiteral("..."));
        SpeedButton5->setFixedWidth(28);
    }
    Panel11->hide();

    // The employee list on the left, the actions in the middle, the employee's points on the right.
    auto *inner = static_cast<QBoxLayout *>(Panel1->layout());
    // removeWidget takes the inherited grid out of its layout without deleting it; it is added
    // again below, inside the left column. The cast above expects Panel1 to have a box layout.
    inner->removeWidget(rgrGrid);
    auto *columns = new QHBoxLayout;
    inner->addLayout(columns);
    auto *left = new QVBoxLayout;
    captionLabel(Panel1, left, QStringLiteral("포인트 전환 적치휴무"));
    left->addWidget(rgrGrid, 1);
    auto *counts = new QHBoxLayout;
    left->addLayout(counts);
    // Adds a caption and an empty value label to the row under the grid. It captures local
    // variables by reference, so it must not outlive the constructor.
    auto countLabel = [&](const QString &name, const QString &caption) {
        captionLabel(Panel1, counts, caption);
        auto *l = new Label(Panel1);
        l->setObjectName(name);
        l->setMinimumWidth(60);
        counts->addWidget(l);
        return l;
    };
    GridNum = countLabel(QStringLiteral("GridNum"), QStringLiteral("건수"));
    tot_sum = countLabel(QStringLiteral("tot_sum"), QStringLiteral("총갯수"));
    counts->addStretch(1);
    columns->addLayout(left, 5);

    auto *middle = new QVBoxLayout;
    // Each action gets a raised panel of its own, so that chkSearchClick can hide and show the
    // actions one by one.
    auto actionPanel = [&](const QString &name) {
        auto *panel = new Panel(Panel1, Panel::Bevel::Raised);
        panel->setObjectName(name);
        auto *layout = new QVBoxLayout(panel);
        layout->setContentsMargins(4, 4, 4, 4);
        middle->addWidget(panel);
        return panel;
    };
    Panel3 = actionPanel(QStringLiteral("Panel3"));
    SpeedButton1 = forms::Builder(Panel3).button(QStringLiteral("SpeedButton1"), QStringLiteral("포인트 전환"));
    Panel4 = actionPanel(QStringLiteral("Panel4"));
    {
        forms::Builder p(Panel4);
        p.label(QStringLiteral("lblPanel4"), QStringLiteral("휴무로 전환"));
        edt_Holyqty = p.edit(QStringLiteral("edt_Holyqty"), QStringLiteral("수량"), 60, 5);
        SpeedButton3 = p.button(QStringLiteral("SpeedButton3"), QStringLiteral("휴무로 전환"));
    }
    Panel10 = actionPanel(QStringLiteral("Panel10"));
    SpeedButton4 = forms::Builder(Panel10).button(QStringLiteral("SpeedButton4"), QStringLiteral("포인트 입력"));
    panPointAmt = actionPanel(QStringLiteral("panPointAmt"));
    {
        forms::Builder p(panPointAmt);
        p.captionWidth(70);
        edt_PointAmt = p.edit(QStringLiteral("edt_PointAmt"), QStringLiteral("포인트금액"), 90, 8);
        edtPointRemarks = p.edit(QStringLiteral("edtPointRemarks"), QStringLiteral("입 력 사 유"), 150, 50);
        bbt_PointAmtSave = p.button(QStringLiteral("bbt_PointAmtSave"), QStringLiteral("확인"));
        BitBtn1 = p.button(QStringLiteral("BitBtn1"), QStringLiteral("취소"));
    }
    // Opened by SpeedButton4Click, and closed by the cancel button or after an amount has been
    // stored.
    panPointAmt->hide();
    middle->addStretch(1);
    columns->addLayout(middle, 0);

    auto *right = new QVBoxLayout;
    captionLabel(Panel1, right, QStringLiteral("개인별 포인트 전환 실적 리스트"));
    rgrResult = new MemGrid(Panel1);
    rgrResult->setObjectName(QStringLiteral("rgrResult"));
    // The same order as ResultColumn. The later actions read the employee, month, run number,
    // days, price and points back from these cells.
    rgrResult->setColumns({ MemColumn(QStringLiteral("전환순번"), 60), MemColumn(QStringLiteral("사원번호"), 70),
        MemColumn(QStringLiteral("근태년월"), 60), MemColumn(QStringLiteral("전환일자"), 70),
        MemColumn(QStringLiteral("전환코드"), 50), MemColumn(QStringLiteral("휴무수량"), 55),
        MemColumn(QStringLiteral("단가"), 70, MemDataType::Float, kAmount),
        MemColumn(QStringLiteral("포인트금액"), 80, MemDataType::Float, kAmount) });
    // A double click on this grid cancels a conversion, so it must not open a cell editor as well.
    rgrResult->setEditTriggers(QAbstractItemView::NoEditTriggers);
    right->addWidget(rgrResult, 3);
    captionLabel(Panel1, right, QStringLiteral("개인별 포인트 사용 실적 리스트"));
    rgrIssue = new MemGrid(Panel1);
    rgrIssue->setObjectName(QStringLiteral("rgrIssue"));
    rgrIssue->setColumns({ MemColumn(QStringLiteral("쿠폰번호"), 110), MemColumn(QStringLiteral("발급일자"), 80),
        MemColumn(QStringLiteral("사용금액"), 90, MemDataType::Float, kAmount) });
    rgrIssue->setEditTriggers(QAbstractItemView::NoEditTriggers);
    right->addWidget(rgrIssue, 2);
    // Builds one line of the balance block, with the amount right-aligned and taking the width
    // left over by the caption.
    auto balance = [&](const QString &name, const QString &caption) {
        auto *line = new QHBoxLayout;
        right->addLayout(line);
        captionLabel(Panel1, line, caption);
        auto *l = new Label(Panel1);
        l->setObjectName(name);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        line->addWidget(l, 1);
        return l;
    };
    wlbPointTotal = balance(QStringLiteral("wlbPointTotal"), QStringLiteral("포인트   총금액"));
    wlbPointUse = balance(QStringLiteral("wlbPointUse"), QStringLiteral("포인트사용금액"));
    wlbPointRemain = balance(QStringLiteral("wlbPointRemain"), QStringLiteral("포인트잔여금액"));
    columns->addLayout(right, 5);

    QVector<MemColumn> grid { MemColumn(QStringLiteral("사원번호"), 70), MemColumn(QStringLiteral("직위"), 60),
        MemColumn(QStringLiteral("직급"), 60), MemColumn(QStringLiteral("성  명"), 70),
        MemColumn(QStringLiteral("적치휴무"), 60, MemDataType::Float),
        MemColumn(QStringLiteral("포인트전환 적치휴무"), 110, MemDataType::Float),
        MemColumn(QStringLiteral("Y/N"), 30) };
    // PointHoli alone can be edited. It starts out equal to the accumulated days, and the user can
    // lower it to convert part of them: with 5 days listed, typing 3 puts 3 in the cell that is
    // counted and saved.
    for (int c = 0; c < grid.size(); ++c)
        grid[c].readOnly = c != PointHoli;
    // The flag is set by bbtSearchClick and kept in the row for the save; the user does not see
    // it.
    grid[CheckYn].visible = false;
    rgrGrid->setColumns(grid);

    // Moving to another row reloads the right side. While m_marking is set the search is still
    // filling the grid, and loading then would run both history queries for rows passed on the
    // way.
    connect(rgrGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, handler(this, [this] {
        if (!m_marking)
            rgrGridRowChange();
    }));
    // Keeps the total in step when the user changes a number of days in the grid.
    connect(rgrGrid, &MemGrid::valueChanged, this, handler(this, &TfrmQII150::updateCounts));
    connect(rgrResult, &QAbstractItemView::doubleClicked, this, handler(this, &TfrmQII150::rgrResultDblClick));
    connect(SpeedButton1, &QPushButton::clicked, this, handler(this, &TfrmQII150::bbtSaveClick));
    connect(SpeedButton2, &QPushButton::clicked, this, handler(this, &TfrmQII150::SpeedButton2Click));
    connect(SpeedButton3, &QPushButton::clicked, this, handler(this, &TfrmQII150::SpeedButton3Click));
    connect(SpeedButton4, &QPushButton::clicked, this, handler(this, &TfrmQII150::SpeedButton4Click));
    connect(SpeedButton5, &QPushButton::clicked, this, handler(this, &TfrmQII150::SpeedButton5Click));
    connect(BitBtn1, &QPushButton::clicked, this, handler(this, &TfrmQII150::BitBtn1Click));
    connect(bbt_PointAmtSave, &QPushButton::clicked, this, handler(this, &TfrmQII150::bbt_PointAmtSaveClick));
    // Qt emits clicked for user actions and not for setChecked. The two mode handlers can
    // therefore change each other's box without calling each other in a loop, but have to call the
    // other handler themselves where its effect is wanted.
    connect(ChkLump, &QCheckBox::clicked, this, handler(this, &TfrmQII150::ChkLumpClick));
    connect(chkSearch, &QCheckBox::clicked, this, handler(this, &TfrmQII150::chkSearchClick));
    // textChanged also fires for setText, so a number that comes from the picker or from the name
    // search ends lump mode just as typing does. Clearing the text leaves lump mode alone, which
    // ChkLumpClick needs, since it clears this field while its box is ticked.
    connect(edtSearchEMP_NO, &QLineEdit::textChanged, this, handler(this, [this](const QString &text) {
        if (!text.isEmpty())
            ChkLump->setChecked(false);
        if (!ChkLump->isChecked())
            gbx_Group->hide();
    }));
    connect(edtSearchEMP_NO, &QLineEdit::returnPressed, this, handler(this, &TfrmQII150::edtSearchEMP_NOKeyDown));
}

// Runs the base setup first, then names the procedure and proposes the latest month that has rest
// day data.
void TfrmQII150::FormCreate()
{
    TfrmZZI090::FormCreate();
    if (prcProc)
        prcProc->setProcName(QStringLiteral("PR_QII150MS_01"));
    db::Query q(dbsDB(), QStringLiteral("SELECT MAX(WORK_MONT) AS WORK_MONT FROM QB100MS"));
    q.exec();
    medSearchWORK_MONT->setText(q.next() ? q.str(0) : QString());
}

// Search

void TfrmQII150::bbtSearchClick()
{
    requireUsable(bbtSearch);
    edt_Holyqty->clear();
    const QString month = medSearchWORK_MONT->text().trimmed();
    const QString empNo = edtSearchEMP_NO->text().trimmed();
    const bool lump = ChkLump->isChecked();
    // Lump wins when both boxes are ticked, so the two modes never mix in one statement.
    const bool lookup = !lump && chkSearch->isChecked();
    // A single search needs a full number of 8 characters. Without this check an empty field would
    // be bound as null, and null means all employees.
    if (!lump && !lookup && empNo.size() != 8) {
        MsgBox(QStringLiteral("사원번호가 입력되지 않았습니다. 확인바랍니다."), QStringLiteral("조회불가"), MsgError);
        return;
    }
    // R_ACCU_HOLI is selected twice: once as the fixed figure and once as POINT_HOLI, the editable
    // proposal. An employee with no record for the month gets 0 through COALESCE. The inner query
    // is wrapped as X so that the lump conditions can be appended to the outer WHERE, where these
    // names are known.
    QString sql = QStringLiteral(
        "SELECT X.EMP_NO, X.EMP_POS_NAME, X.EMP_CLS_NAME, X.EMP_NAME, X.R_ACCU_HOLI, X.POINT_HOLI FROM (\n"
        "SELECT A.EMP_NO, (SELECT MAX(P.DETAIL_NAME) FROM ZX010MS P WHERE P.HEAD = 'Q005' AND P.DETAIL = "
        "A.EMP_POS_CODE) "
        "AS EMP_POS_NAME, (SELECT MAX(C.DETAIL_NAME) FROM ZX010MS C WHERE C.HEAD = 'Q006' AND C.DETAIL = "
        "A.EMP_CLS_CODE) "
        "AS EMP_CLS_NAME, A.EMP_K_NAME AS EMP_NAME, B.R_ACCU_HOLI, B.R_ACCU_HOLI AS POINT_HOLI, A.EMP_CLS_CODE AS "
        "SORT_CLS, "
        "A.EMP_POS_CODE AS POS_CODE\nFROM QA010MS A\n"
        "JOIN (SELECT E.EMP_NO, COALESCE((SELECT MAX(H.R_ACCU_HOLI) FROM QB100MS H WHERE H.EMP_NO = E.EMP_NO "
        "AND H.WORK_MONT = :WORK_MONT), 0) AS R_ACCU_HOLI FROM QA010MS E) B ON B.EMP_NO = A.EMP_NO\n");
    // An empty run number is bound as null and then matches any run. The placeholder exists in
    // this mode only, which is why its bind below is conditional too.
    if (lookup)
        sql += QStringLiteral("JOIN QI150MS R ON R.EMP_NO = A.EMP_NO AND (R.ISSU_NUM = CAST(:ISSU_NUM AS NUMERIC(10)) "
                              "OR CAST(:ISSU_NUM AS NUMERIC(10)) IS NULL)\n");
    sql += QStringLiteral("WHERE (A.EMP_NO = :EMP_NO OR CAST(:EMP_NO AS VARCHAR(8)) IS NULL)) X\nWHERE 1 = 1");
    if (lump) {
        // Employees with nothing left to convert are dropped in lump mode; a single search still
        // lists them with 0.
        sql += QStringLiteral(" AND X.R_ACCU_HOLI > 0");
        if (rbt_manager->isChecked())
            sql += QStringLiteral(" AND X.POS_CODE <= '15'");
    }
    sql += QStringLiteral("\nORDER BY X.SORT_CLS, X.EMP_NAME, X.EMP_NO");
    qryQuery->prepare(sql);
    qryQuery->bind(QStringLiteral("WORK_MONT"), month);
    // Null turns the employee condition off; an empty string would be compared with EMP_NO
    // instead.
    qryQuery->bind(QStringLiteral("EMP_NO"), empNo.isEmpty() ? QVariant() : QVariant(empNo));
    if (lookup) {
        const QString issuNum = edt_ChangeNum->text().trimmed();
        qryQuery->bind(QStringLiteral("ISSU_NUM"), issuNum.isEmpty() ? QVariant() : QVariant(issuNum.toLongLong()));
    }
    m_marking = true;
    {
        // Resets the flag when the block is left, also by an exception from the query. Otherwise
        // row changes would stay ignored from then on.
        const auto done = qScopeGuard([this] { m_marking = false; });
        TfrmZZI090::bbtSearchClick();
        // Every listed row goes to the save; the last one stays current.
        const QString mark = lump ? QStringLiteral("Y") : QStringLiteral("N");
        for (int r = 0; r < rgrGrid->rowCount(); ++r) {
            rgrGrid->setText(r, CheckYn, mark);
            // The row is marked as existing before GridAfterPost hands it on, so it is queued as a
            // change to a listed row and not as a new one.
            rgrGrid->setRowState(r, MemGrid::Existing);
            GridAfterPost(rgrGrid, r);
        }
        if (rgrGrid->rowCount() > 0) {
            Modified = true;
            // This move happens with m_marking still set and loads nothing; the call after the
            // block loads the final row once.
            rgrGrid->setCurrentRow(rgrGrid->rowCount() - 1);
        }
    }
    updateCounts();
    rgrGridRowChange();
}

// Counts the rows and sums their PointHoli cells. A cell that is not a number counts as zero, so
// rows with 2.5, 1 and an empty cell give 3 rows and 3.5 days. An empty grid shows blanks instead
// of zeros.
void TfrmQII150::updateCounts()
{
    Decimal total;
    for (int r = 0; r < rgrGrid->rowCount(); ++r)
        total = total + cellNumber(rgrGrid->text(r, PointHoli)).value_or(Decimal());
    GridNum->setText(rgrGrid->rowCount() > 0 ? QString::number(rgrGrid->rowCount()) : QString());
    tot_sum->setText(rgrGrid->rowCount() > 0 ? total.toString() : QString());
}

// With no valid current row an empty number is passed on, which makes loadEmployee clear the right
// side and stop.
void TfrmQII150::rgrGridRowChange()
{
    const int row = rgrGrid->currentRow();
    loadEmployee(row >= 0 && row < rgrGrid->rowCount() ? rgrGrid->text(row, EmpNo) : QString());
}

// Clears the right side first, so that nothing of the previous employee remains when the new one
// has no data. Then it loads the conversions and the coupons and derives the balance from the two
// sums.
void TfrmQII150::loadEmployee(const QString &empNo)
{
    rgrResult->clear();
    rgrIssue->clear();
    wlbPointTotal->clear();
    wlbPointRemain->clear();
    wlbPointUse->setText(QStringLiteral("0"));
    if (empNo.isEmpty())
        return;
    db::Query conversions(dbsDB(),
        QStringLiteral(
            "SELECT ISSU_NUM, EMP_NO, PLAN_MONT, ISSU_DATE, CONVERSION_CODE, USE_ACCU_HOLI, DANGA_AMT, POINT_AMT "
            "FROM QI150MS WHERE EMP_NO = :pEMP_NO ORDER BY ISSU_NUM DESC"));
    conversions.bind(QStringLiteral("pEMP_NO"), empNo).exec();
    Decimal total;
    bool any = false;
    while (conversions.next()) {
        const int r = rgrResult->appendRow();
        // Copies the fields by position, so the SELECT order decides which column a value lands
        // in.
        for (int c = 0; c < conversions.fieldCount(); ++c)
            rgrResult->setText(r, c, conversions.str(c));
        total = total + cellNumber(conversions.str(ResPoints)).value_or(Decimal());
        any = true;
    }
    // The rows are sorted by descending run number, so the newest conversion becomes current.
    // SpeedButton3Click takes its employee and price from the current row.
    if (rgrResult->rowCount() > 0)
        rgrResult->setCurrentRow(0);
    // A coupon used several times appears as one line with the sum of its amounts and its latest
    // date.
    db::Query coupons(dbsDB(),
        QStringLiteral("SELECT COUPON_NO, MAX(ISSUE_DATE) AS ISSUE_DATE, SUM(USE_AMT) AS USE_AMT FROM QI152MS WHERE "
                       "EMP_NO = :pEMP_NO "
                       "GROUP BY COUPON_NO ORDER BY MAX(ISSUE_DATE), COUPON_NO"));
    coupons.bind(QStringLiteral("pEMP_NO"), empNo).exec();
    Decimal used;
    while (coupons.next()) {
        const int r = rgrIssue->appendRow();
        for (int c = 0; c < 3; ++c)
            rgrIssue->setText(r, c, coupons.str(c));
        used = used + cellNumber(coupons.str(2)).value_or(Decimal());
    }
    // Until coupons are found, the whole total counts as remaining.
    if (any) {
        wlbPointTotal->setText(amountText(total));
        wlbPointRemain->setText(amountText(total));
    }
    // Replaces the remaining amount set above. Points of 50,000 with coupons of 20,000 leave
    // 30,000; coupons without any conversion leave the total blank and give a negative remainder.
    if (rgrIssue->rowCount() > 0) {
        wlbPointUse->setText(amountText(used));
        wlbPointRemain->setText(amountText(total - used));
    }
}

// Point conversion

void TfrmQII150::bbtSaveClick()
{
    LumpKind = !ChkLump->isChecked() ? QStringLiteral("P")
        : rbt_total->isChecked()     ? QStringLiteral("T")
                                     : QStringLiteral("M");
    if (prcProc) {
        // callProc uses the same procedure object, so values of an earlier action are wiped before
        // the common ones are set. The run number is among the wiped parameters; SaveAll sets it
        // later.
        for (const QString &p : prcProc->paramNames())
            prcProc->setParam(p, QString());
        prcProc->setParam(QStringLiteral("aWORK_MONTH"), medSearchWORK_MONT->text().trimmed());
        prcProc->setParam(QStringLiteral("aCHK_LUMP"), LumpKind);
        prcProc->setParam(QStringLiteral("aHOLY_QTY"), edt_Holyqty->text());
        prcProc->setParam(QStringLiteral("aPOINTAMT"), edt_PointAmt->text());
        prcProc->setParam(QStringLiteral("aREMARKS"), edtPointRemarks->text());
    }
    // Stays false when the base save ends without getting through SaveAll, and the grid then keeps
    // the user's edits.
    m_saved = false;
    TfrmZZI090::bbtSaveClick();
    if (m_saved)
        refresh();
}

void TfrmQII150::SaveAll()
{
    // One run number for all rows of the save, drawn inside the save's transaction.
    prcProc->setParam(QStringLiteral("aISSU_NUM"),
        QString::number(facilities::nextConversionNumber(dbsDB(), { SessionEmpNo, LocalIP })));
    // Comes after the run number is set, since the rows are written in here and share it. An
    // exception skips the next line, so m_saved then stays false.
    TfrmZZI090::SaveAll();
    m_saved = true;
}

// Emptying comes first and the given values last, so a parameter the caller leaves out goes in as
// an empty text and not with the value of the previous call.
void TfrmQII150::callProc(const QString &status, const QList<std::pair<QString, QString>> &values)
{
    for (const QString &p : prcProc->paramNames())
        prcProc->setParam(p, QString());
    prcProc->setParam(QStringLiteral("AEDITSTATUS"), status);
    prcProc->setParam(QStringLiteral("AU_EMP_NO"), SessionEmpNo);
    prcProc->setParam(QStringLiteral("AU_IP"), LocalIP);
    for (const auto &[name, value] : values)
        prcProc->setParam(name, value);
    prcProc->execProc();
}

// The order matters: Modified is dropped before the cancel, and the cancel comes before the
// search. Since bbtCancelClick unticks chkSearch, the new search runs in lump or single mode.
void TfrmQII150::refresh()
{
    Modified = false;
    bbtCancelClick();
    bbtSearchClick();
}

// Points back into rest days

void TfrmQII150::SpeedButton3Click()
{
    const QString text = edt_Holyqty->text().trimmed();
    if (text.isEmpty()) {
        MsgBox(QStringLiteral("전환휴무수량이 입력되지 않았습니다."), QStringLiteral("휴무전환불가"), MsgError);
        return;
    }
    const auto quantity = cellNumber(text);
    // Above 0, in half days.
    const Decimal halves = quantity.value_or(Decimal()) * Decimal::fromInt64(2);
    // Doubling a multiple of one half gives a whole number: 1.5 becomes 3 and passes, while 1.25
    // becomes 2.5, differs from its truncated value 2 and is refused. Text that is no number, zero
    // and negative values are refused as well.
    if (!quantity || *quantity <= Decimal() || halves.truncated(0) != halves) {
        MsgBox(QStringLiteral("전환휴무수량을 제대로 입력하세요."), QStringLiteral("휴무전환불가"), MsgError);
        return;
    }
    const int row = rgrResult->currentRow();
    if (row < 0 || row >= rgrResult->rowCount())
        return;
    const QString empNo = rgrResult->text(row, ResEmpNo);
    // Reads the balance from the database again, because the amounts on the screen date from the
    // last load. Each sum falls back to 0, as SUM without rows is null and would make the whole
    // difference null.
    db::Query q(dbsDB(),
        QStringLiteral("SELECT COALESCE((SELECT SUM(POINT_AMT) FROM QI150MS WHERE EMP_NO = :pEMP_NO), 0) "
                       "- COALESCE((SELECT SUM(USE_AMT) FROM QI152MS WHERE EMP_NO = :pEMP_NO), 0)"));
    q.bind(QStringLiteral("pEMP_NO"), empNo).exec();
    const Decimal remaining = q.next() && !q.isNull(0) ? q.decimal(0) : Decimal();
    q.close();
    const Decimal price = Decimal::fromInt64(cellNumber(rgrResult->text(row, ResDanga)).value_or(Decimal()).toInt64());
    // The days must be covered in full by the remaining points. At a price of 30,000, 1.5 days
    // need 45,000: a balance of 40,000 is refused, and exactly 45,000 is enough.
    if (remaining < price * *quantity) {
        MsgBox(QStringLiteral("잔여포인트 금액이 부족합니다."), QStringLiteral("휴무전환불가"), MsgError);
        return;
    }
    if (!AskYesNo(QStringLiteral("휴무로 전환하시겠습니까?")))
        return;
    callProc(QStringLiteral("3"),
        { { QStringLiteral("aHOLY_QTY"), text },
            { QStringLiteral("aWORK_MONTH"), medSearchWORK_MONT->text().trimmed() },
            { QStringLiteral("AEMP_NO"), empNo } });
    ShowInfo(QStringLiteral("휴무로 전환하였습니다."));
    refresh();
}

// Manual point amount

void TfrmQII150::SpeedButton4Click()
{
    panPointAmt->show();
    edt_PointAmt->setFocus();
}

void TfrmQII150::BitBtn1Click()
{
    panPointAmt->hide();
}

// Stores a typed amount for the current employee of the left grid with status 4. Refused input or
// a "no" returns early and leaves the panel open with the text in it.
void TfrmQII150::bbt_PointAmtSaveClick()
{
    static const QRegularExpression whole(QStringLiteral("^-?[0-9]+$"));
    const QString amount = edt_PointAmt->text().trimmed().remove(u',');
    // Signed whole numbers pass, so "-5,000" is taken as -5000, while "1.5" and 0 are refused.
    // toLongLong gives 0 for a number out of range, so that is refused too.
    if (!whole.match(amount).hasMatch() || amount.toLongLong() == 0) {
        MsgBox(QStringLiteral("포인트금액을 제대로 입력하세요."), QStringLiteral("입력오류"), MsgError);
        return;
    }
    const int row = rgrGrid->currentRow();
    if (row < 0 || row >= rgrGrid->rowCount())
        return;
    if (!AskYesNo(QStringLiteral("포인트 등록을 하시겠습니까?")))
        return;
    callProc(QStringLiteral("4"),
        { { QStringLiteral("aHOLY_QTY"), edt_Holyqty->text() },
            { QStringLiteral("aWORK_MONTH"), medSearchWORK_MONT->text().trimmed() },
            { QStringLiteral("AEMP_NO"), rgrGrid->text(row, EmpNo) }, { QStringLiteral("aPOINTAMT"), amount },
            { QStringLiteral("aREMARKS"), edtPointRemarks->text() } });
    ShowInfo(QStringLiteral("포인트 금액을 등록하였습니다."));
    refresh();
    panPointAmt->hide();
}

// Cancel of a conversion row

void TfrmQII150::rgrResultDblClick()
{
    const int row = rgrResult->currentRow();
    if (row < 0 || row >= rgrResult->rowCount())
        return;
    if (!AskYesNo(QStringLiteral("포인트 전환을 취소하시겠습니까?")))
        return;
    // Month, run number, days and points are those stored in the row. The search fields may
    // meanwhile show another month, and the entry fields hold no data of this conversion.
    callProc(QStringLiteral("5"),
        { { QStringLiteral("aWORK_MONTH"), rgrResult->text(row, ResPlanMont) },
            { QStringLiteral("aISSU_NUM"), rgrResult->text(row, ResIssuNum) },
            { QStringLiteral("AEMP_NO"), rgrResult->text(row, ResEmpNo) },
            { QStringLiteral("aHOLY_QTY"), rgrResult->text(row, ResDays) },
            { QStringLiteral("aPOINTAMT"), rgrResult->text(row, ResPoints) } });
    ShowInfo(QStringLiteral("포인트 전환을 취소하였습니다."));
    refresh();
}

// Employee entry and the mode switches

void TfrmQII150::edtSearchEMP_NOKeyDown()
{
    const QString text = edtSearchEMP_NO->text().trimmed();
    db::Query q(dbsDB(),
        text.size() == 8
            ? QStringLiteral("SELECT EMP_NO, EMP_K_NAME FROM QA010MS WHERE EMP_NO = :pEMP_NO OR EMP_K_NAME = :pEMP_NO")
            : QStringLiteral("SELECT EMP_NO, EMP_K_NAME FROM QA010MS WHERE EMP_K_NAME = :pEMP_NO "
                             "ORDER BY EMP_STAY_CODE, EMP_NO"));
    q.bind(QStringLiteral("pEMP_NO"), text).exec();
    const bool found = q.next();
    const QString empNo = found ? q.str(0) : QString();
    const QString name = found ? q.str(1) : QString();
    q.close();
    edtSearchEMP_NO->setText(empNo);
    wlbSearchEMP_K_NAME->setText(name);
    // Moves the focus to the search button, so the user can start the search from the keyboard
    // right away.
    bbtSearch->setFocus();
}

// Runs the employee picker as a modal dialog and takes over its code and name. The unique_ptr
// keeps the dialog alive until its fields have been read and then deletes it.
void TfrmQII150::SpeedButton2Click()
{
    const std::unique_ptr<TfrmQIH151> picker(forms::createForm<TfrmQIH151>());
    picker->ShowModal(this);
    edtSearchEMP_NO->setText(picker->PickedCode);
    wlbSearchEMP_K_NAME->setText(picker->PickedName);
}

void TfrmQII150::SpeedButton5Click()
{
    const std::unique_ptr<TfrmQIH150> picker(forms::createForm<TfrmQIH150>());
    picker->ShowModal(this);
    edt_ChangeNum->setText(picker->PickedCode);
}

// Lump mode and a single employee exclude each other, so ticking the box clears the employee,
// preselects the manager group and leaves lookup mode.
void TfrmQII150::ChkLumpClick()
{
    if (ChkLump->isChecked()) {
        edtSearchEMP_NO->clear();
        wlbSearchEMP_K_NAME->clear();
        rbt_manager->setChecked(true);
        gbx_Group->show();
        chkSearch->setChecked(false);
        // Called by hand, as setChecked does not emit clicked; without it the run number panel
        // would stay visible and the actions hidden.
        chkSearchClick();
    } else {
        gbx_Group->hide();
    }
}

// Lookup mode swaps the action panels for the run number panel, so past runs can be viewed without
// the conversion buttons at hand.
void TfrmQII150::chkSearchClick()
{
    const bool lookup = chkSearch->isChecked();
    Panel11->setVisible(lookup);
    Panel3->setVisible(!lookup);
    Panel4->setVisible(!lookup);
    Panel10->setVisible(!lookup);
    // Must come before the lines below. ChkLumpClick calls this method with the box unticked, and
    // going on would untick ChkLump again.
    if (!lookup)
        return;
    ChkLump->setChecked(false);
    gbx_Group->hide();
    edtSearchEMP_NO->clear();
    wlbSearchEMP_K_NAME->clear();
    // Proposes the latest run; the user can clear the number to list the employees of all runs.
    db::Query q(dbsDB(), QStringLiteral("SELECT MAX(ISSU_NUM) AS ISSU_NUM FROM QI150MS"));
    q.exec();
    edt_ChangeNum->setText(q.next() ? q.str(0) : QString());
}

// After the base cancel it empties the grids and counts and puts the panels back as they are
// outside lookup mode. The panels are set directly because unticking chkSearch in code does not
// run chkSearchClick.
void TfrmQII150::bbtCancelClick()
{
    TfrmZZI090::bbtCancelClick();
    rgrGrid->clear();
    rgrResult->clear();
    GridNum->clear();
    tot_sum->clear();
    edt_Holyqty->clear();
    Panel11->hide();
    Panel3->show();
    Panel4->show();
    Panel10->show();
    chkSearch->setChecked(false);
}
