// The read-only history tabs of the pay base screen: "새마을금고" (the credit-union contracts and
// their payments), "급상여내역" (every pay and bonus with its lines) and "소급내역" (the retroactive
// runs with the amounts as first paid, as recomputed and the difference).

#include "database/procs/payroll/Kfcc.h"
#include "database/procs/payroll/Months.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/settings/SettingsKit.h"
#include "payroll/Columns.h"
#include "payroll/KfccColumn.h"
#include "payroll/base/QDI090.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/RadioGroup.h"

#include <QBoxLayout>
#include <QRadioButton>

using namespace insa;
using forms::Builder;
using settings::column;

namespace {

// The pay-code buttons of the pay history; "전체" has no code.
const struct
{
    // The position in this table is the button index: buildHistoryTabs hangs each code on its
    // button as the tooltip, and loadPayHistory reads it back from there. "전체" has to stay last,
    // because the first selection is taken as the last button.
    const char *caption, *code;
} kHistoryPayCodes[] = {
    { "급여", "01" },
    { "상여", "02" },
    { "소급", "03" },
    { "년차", "04" },
    { "적치휴무", "05" },
    { "봉사료", "06" },
    { "특별상여", "09" },
    { "전체", "" },
};

// The figures of a retroactive run: as first paid (codes 7x, "(전)"), as recomputed (8x, "(후)")
// and the difference (9x, "(차)").
const struct
{
    // The digit is compared with the first character of PAY_CODE. The prefix goes in front of a
    // column name both in the SQL and in the grid fields, so "B_" with PAY_REAL_AMT gives
    // B_PAY_REAL_AMT in either place. tintDifferences tests for "C_" literally, so a changed
    // prefix must be changed there too.
    const char *prefix, *digit, *caption;
} kRetroFigures[] = { { "A_", "7", "(전)" }, { "B_", "8", "(후)" }, { "C_", "9", "(차)" } };

const QColor kDifferenceTint(210, 210, 210);

// The name of the accounting department as of the pay date.
QString accountingDeptName(const char *alias)
{
    // The alias must be a table or subquery that offers both PAY_ACC_DEPT_CODE and PAY_DATE. That
    // is one reason the subquery S in loadRetroRuns selects and groups by these two columns.
    return DeptPathSQL(SqlExpr(QStringLiteral("%1.PAY_ACC_DEPT_CODE").arg(QLatin1String(alias))),
        SqlExpr(QStringLiteral("%1.PAY_DATE").arg(QLatin1String(alias))), QStringLiteral("R_NAME"), true);
}

// The three sums of `column` over the retroactive codes by their first digit, each named with
// its prefix (A_column, B_column, C_column).
QString figureSums(const QString &column)
{
    // For ALLW_AMT the first piece reads SUM(CASE WHEN SUBSTR(PAY_CODE, 1, 1) = '7' THEN ALLW_AMT
    // ELSE 0 END) A_ALLW_AMT, followed by the same for 8 as B_ and 9 as C_. Through ELSE 0, a
    // group without a row of some digit shows 0 there, not null.
    QStringList sums;
    for (const auto &f : kRetroFigures)
        sums << QStringLiteral("SUM(CASE WHEN SUBSTR(PAY_CODE, 1, 1) = '%1' THEN %2 ELSE 0 END) %3%2")
                    .arg(QLatin1String(f.digit), column, QLatin1String(f.prefix));
    return sums.join(QStringLiteral(", "));
}

// The twelve sums of a run, as the summary of the runs (alias S) names them.
QString figureColumns()
{
    // Runs through the same prefixes as figureSums, so S.A_PAY_NORM_AMT, S.B_PAY_NORM_AMT and so
    // on name exactly what the subquery of loadRetroRuns produces. A total added here also needs
    // its figureSums call there and its grid columns in buildHistoryTabs.
    QStringList columns;
    for (const char *total : { "PAY_NORM_AMT", "PAY_ALLW_TOT_AMT", "PAY_DEDU_TOT_AMT", "PAY_REAL_AMT" })
        for (const auto &f : kRetroFigures)
            columns << QStringLiteral("S.") + QLatin1String(f.prefix) + QLatin1String(total);
    return columns.join(QStringLiteral(", "));
}

// Tints the difference columns of a grid.
void tintDifferences(widgets::Grid *grid)
{
    // Goes by the field name, not the column position, so the tint follows a difference column
    // wherever it stands. Other columns keep the style they came with.
    grid->setDrawCellHandler([grid](int, int column, widgets::CellStyle &style) {
        if (grid->column(column).field.startsWith(QLatin1String("C_")))
            style.background = kDifferenceTint;
    });
}

} // namespace

void TfrmQDI090::buildHistoryTabs()
{
    // Gives a tab its outer layout and one named panel with a layout of its own, which the
    // Builders then fill. A Qt widget takes one layout, so this must run once per tab and on a tab
    // that has none yet.
    auto display = [](QWidget *tab, const QString &suffix) {
        auto *layout = new QVBoxLayout(tab);
        layout->setContentsMargins(2, 2, 2, 2);
        auto *panel = new widgets::Panel(tab);
        panel->setObjectName(QStringLiteral("pan") + suffix + QStringLiteral("Display"));
        new QVBoxLayout(panel);
        layout->addWidget(panel);
        return panel;
    };

    // "새마을금고".
    panKfccDisplay = display(tshKfcc, QStringLiteral("Kfcc"));
    // Contracts are the master list and payments the detail: the afterScroll connection at the end
    // of this method reloads cdsKfccPaym for the contract that becomes current.
    cdsKfcc = Builder::dataSet(this, QStringLiteral("cdsKfcc"));
    cdsKfccPaym = Builder::dataSet(this, QStringLiteral("cdsKfccPaym"));
    {
        Builder d(panKfccDisplay);
        rgrKfcc = d.grid(QStringLiteral("rgrKfcc"), cdsKfcc,
            { column(QStringLiteral("KFCC_SEQ_NO"), QStringLiteral("순번"), 35, Qt::AlignRight),
                column(QStringLiteral("KFCC_NAME"), QStringLiteral("구분"), 70),
                column(QStringLiteral("KFCC_ACCT_NO"), QStringLiteral("계좌번호"), 90),
                column(QStringLiteral("KFCC_BGN_DATE"), QStringLiteral("계약시작일"), 80, Qt::AlignCenter),
                column(QStringLiteral("KFCC_END_DATE"), QStringLiteral("계약종료일"), 80, Qt::AlignCenter),
                column(QStringLiteral("KFCC_ABAN_DATE"), QStringLiteral("해지일자"), 80, Qt::AlignCenter),
                payroll::kfccColumn("KFCC_TERM_MON", "계약기간", "#0", 55),
                payroll::amountColumn("KFCC_CONT_AMT", "계약금액"), payroll::amountColumn("KFCC_PAYM_AMT", "월불입액"),
                payroll::kfccColumn("KFCC_RATE", "이율", "##0.00", 50),
                column(QStringLiteral("KFCC_REM"), QStringLiteral("비고"), 150) });
        // The payments repeat the field names KFCC_PAYM_AMT and KFCC_REM of the contracts, but
        // they come from a separate data set and table. A change to one grid's columns does not
        // carry over to the other.
        rgrKfccPaym = d.grid(QStringLiteral("rgrKfccPaym"), cdsKfccPaym,
            { column(QStringLiteral("KFCC_DEDU_DATE"), QStringLiteral("공제일자"), 80, Qt::AlignCenter),
                column(QStringLiteral("PAY_NAME"), QStringLiteral("급상여구분"), 60),
                column(QStringLiteral("KFCC_PAY_DEDU_YN"), QStringLiteral("급여공제"), 55, Qt::AlignCenter),
                payroll::kfccColumn("KFCC_PAYM_CNT", "불입횟수", "#0", 55),
                payroll::amountColumn("KFCC_PAYM_AMT", "불입금액"), payroll::amountColumn("KFCC_I_AMT", "이자", 70),
                column(QStringLiteral("KFCC_REM"), QStringLiteral("비고"), 150) });
        lblKfccRecordCount = d.label(QStringLiteral("lblKfccRecordCount"), QString());
    }

    // "급상여내역".
    panHPayDisplay = display(tshHPay, QStringLiteral("HPay"));
    // One pay in cdsHPay has its allowance lines in cdsHPayAllw and its deduction lines in
    // cdsHPayDedu. Both are refilled together by loadPayLines.
    cdsHPay = Builder::dataSet(this, QStringLiteral("cdsHPay"));
    cdsHPayAllw = Builder::dataSet(this, QStringLiteral("cdsHPayAllw"));
    cdsHPayDedu = Builder::dataSet(this, QStringLiteral("cdsHPayDedu"));
    {
        Builder d(panHPayDisplay);
        QStringList captions;
        for (const auto &p : kHistoryPayCodes)
            captions << QString::fromUtf8(p.caption);
        rdgHPayPAY_CODE = d.radioGroup(QStringLiteral("rdgHPayPAY_CODE"), QString(), captions, int(captions.size()));
        // The tooltip doubles as the store for the pay code, so changing a tooltip to a friendlier
        // text would break the filter in loadPayHistory.
        for (int i = 0; i < rdgHPayPAY_CODE->count(); ++i)
            rdgHPayPAY_CODE->button(i)->setToolTip(QString::fromLatin1(kHistoryPayCodes[i].code));
        // Eight buttons give index 7, "전체", so the history starts unfiltered. The click handler is
        // connected further down, so this selection cannot start a query while the screen is still
        // being built.
        rdgHPayPAY_CODE->setItemIndex(rdgHPayPAY_CODE->count() - 1);
        Builder lists = settings::sideBySide(panHPayDisplay);
        widgets::GridColumn month
            = column(QStringLiteral("PAY_YM_DISP"), QStringLiteral("지급년월"), 60, Qt::AlignCenter);
        rgrHPay = lists.grid(QStringLiteral("rgrHPay"), cdsHPay,
            { month, column(QStringLiteral("PAY_NAME"), QStringLiteral("구분"), 60),
                column(QStringLiteral("PAY_DATE"), QStringLiteral("지급일자"), 80, Qt::AlignCenter),
                column(QStringLiteral("ANN_CLS_NAME"), QStringLiteral("직급"), 60),
                column(QStringLiteral("PSCL_SAL_CLS_NAME"), QStringLiteral("호봉"), 50, Qt::AlignCenter),
                column(QStringLiteral("PAY_ACC_DEPT_NAME"), QStringLiteral("회계부서"), 120),
                payroll::amountColumn("PAY_NORM_AMT", "기본임금"),
                payroll::amountColumn("PAY_ALLW_TOT_AMT", "지급총액"),
                payroll::amountColumn("PAY_DEDU_TOT_AMT", "공제총액"),
                payroll::amountColumn("PAY_REAL_AMT", "실수령액"),
                column(QStringLiteral("PAY_RCAL_YN"), QStringLiteral("퇴직정산"), 55, Qt::AlignCenter) });
        auto *lines = new QVBoxLayout;
        // The vertical layout joins the side-by-side row first and then gets its own Builder, so
        // the allowance grid and the deduction grid stack in one column to the right of the pay
        // list.
        lists.layout()->addLayout(lines);
        Builder l(lists.container(), lines);
        rgrHPayAllw = l.grid(QStringLiteral("rgrHPayAllw"), cdsHPayAllw,
            { column(QStringLiteral("ALLW_NAME"), QStringLiteral("지급명"), 90),
                payroll::amountColumn("ALLW_AMT", "지급금액"),
                column(QStringLiteral("ALLW_REM"), QStringLiteral("비고"), 80) });
        rgrHPayDedu = l.grid(QStringLiteral("rgrHPayDedu"), cdsHPayDedu,
            { column(QStringLiteral("DEDU_NAME"), QStringLiteral("공제명"), 90),
                payroll::amountColumn("DEDU_AMT", "공제금액"),
                column(QStringLiteral("DEDU_REM"), QStringLiteral("비고"), 80) });
        // Added through d, the Builder of the whole panel, and not through lists, so the count
        // does not become another item of the side-by-side row.
        lblHPayRecordCount = d.label(QStringLiteral("lblHPayRecordCount"), QString());
    }

    // "소급내역".
    panRetrDisplay = display(tshRetr, QStringLiteral("Retr"));
    // Three levels hang together here: a month in cdsRetrMonth opens its runs in cdsRetr, and a
    // run opens its lines in cdsRetrAllw and cdsRetrDedu. Each level takes its key from the
    // current row of the one above.
    cdsRetrMonth = Builder::dataSet(this, QStringLiteral("cdsRetrMonth"));
    cdsRetr = Builder::dataSet(this, QStringLiteral("cdsRetr"));
    cdsRetrAllw = Builder::dataSet(this, QStringLiteral("cdsRetrAllw"));
    cdsRetrDedu = Builder::dataSet(this, QStringLiteral("cdsRetrDedu"));
    {
        Builder d(panRetrDisplay);
        Builder lists = settings::sideBySide(panRetrDisplay);
        rgrRetrMonth = lists.grid(QStringLiteral("rgrRetrMonth"), cdsRetrMonth,
            { column(QStringLiteral("PAY_YM_DISP"), QStringLiteral("소급년월"), 60, Qt::AlignCenter) });
        // The grid has a single column of 60, so it is capped and the wide grid of the runs gets
        // the remaining room.
        rgrRetrMonth->setMaximumWidth(90);
        // Kept in a vector rather than written inline, because twelve figure columns, four totals
        // with three figures each, are appended to these four.
        QVector<widgets::GridColumn> runColumns { column(QStringLiteral("RETR_PAY_YM_DISP"), QStringLiteral("대상년월"),
                                                      60, Qt::AlignCenter),
            column(QStringLiteral("PAY_NAME"), QStringLiteral("구분"), 60),
            column(QStringLiteral("PAY_DATE"), QStringLiteral("지급일자"), 80, Qt::AlignCenter),
            column(QStringLiteral("PAY_ACC_DEPT_NAME"), QStringLiteral("회계부서"), 110) };
        const struct
        {
            const char *field, *caption;
        } totals[] = { { "PAY_NORM_AMT", "기본임금" }, { "PAY_ALLW_TOT_AMT", "지급총액" },
            { "PAY_DEDU_TOT_AMT", "공제총액" }, { "PAY_REAL_AMT", "실수령액" } };
        // The totals form the outer loop so that the three figures of one total stand next to each
        // other: 기본임금(전), 기본임금(후), 기본임금(차), then 지급총액(전) and so on. Swapping the loops would group
        // the columns by figure instead.
        for (const auto &t : totals)
            for (const auto &f : kRetroFigures) {
                // The names are put together at run time, so the column is made blank for its
                // number style and width, and field and title are filled in afterwards. The field
                // must match a result column of figureColumns, for example C_PAY_REAL_AMT.
                widgets::GridColumn c = payroll::amountColumn("", "", 85);
                c.field = QLatin1String(f.prefix) + QLatin1String(t.field);
                c.title = QString::fromUtf8(t.caption) + QString::fromUtf8(f.caption);
                runColumns << c;
            }
        rgrRetr = lists.grid(QStringLiteral("rgrRetr"), cdsRetr, runColumns);
        auto *lines = new QVBoxLayout;
        lists.layout()->addLayout(lines);
        Builder l(lists.container(), lines);
        // Both line grids have the same shape: a name, then the amount as first paid, as
        // recomputed and the difference. With "ALLW_AMT" the fields become A_ALLW_AMT, B_ALLW_AMT
        // and C_ALLW_AMT, the names loadRetroLines selects.
        auto lineColumns = [](const char *name, const char *nameCaption, const char *amount,
                               const char *amountCaption) {
            QVector<widgets::GridColumn> columns { column(QLatin1String(name), QString::fromUtf8(nameCaption), 90) };
            for (const auto &f : kRetroFigures) {
                widgets::GridColumn c = payroll::amountColumn("", "", 85);
                c.field = QLatin1String(f.prefix) + QLatin1String(amount);
                c.title = QString::fromUtf8(amountCaption) + QString::fromUtf8(f.caption);
                columns << c;
            }
            return columns;
        };
        rgrRetrAllw = l.grid(
            QStringLiteral("rgrRetrAllw"), cdsRetrAllw, lineColumns("ALLW_NAME", "지급명", "ALLW_AMT", "지급금액"));
        rgrRetrDedu = l.grid(
            QStringLiteral("rgrRetrDedu"), cdsRetrDedu, lineColumns("DEDU_NAME", "공제명", "DEDU_AMT", "공제금액"));
        // The month grid is left out because it has no difference column.
        for (widgets::Grid *g : { rgrRetr, rgrRetrAllw, rgrRetrDedu })
            tintDifferences(g);
        lblRetrRecordCount = d.label(QStringLiteral("lblRetrRecordCount"), QString());
    }

    // Selecting a row loads its details, except while a grid is exported.
    const struct
    {
        data::DataSet *ds;
        void (TfrmQDI090::*load)();
    } details[] = {
        { cdsKfcc, &TfrmQDI090::loadKfccPayments },
        { cdsHPay, &TfrmQDI090::loadPayLines },
        { cdsRetrMonth, &TfrmQDI090::loadRetroRuns },
        { cdsRetr, &TfrmQDI090::loadRetroLines },
    };
    for (const auto &d : details) {
        // Copied into a local so that the handler holds its own value. A handler that kept a
        // reference to d would point into the details array, which is gone once this method
        // returns.
        auto load = d.load;
        // The loads cascade: opening cdsRetrMonth loads the runs of its first month, opening
        // cdsRetr in turn loads the lines of its first run. The load methods for the lists
        // therefore do not call the detail loads themselves.
        connect(d.ds, &data::DataSet::afterScroll, this, widgets::handler(this, [this, load] {
            // The flag is read at each scroll, not once when connecting. While it is set, moving
            // through the rows runs no detail queries, and the detail grids keep what they showed
            // before.
            if (!Exporting)
                (this->*load)();
        }));
    }
    // A choice made while the pay base list is closed or empty changes nothing but the button; it
    // takes effect the next time loadPayHistory runs. With rows present, the history is queried
    // again and the tab goes back to its browsing state.
    connect(rdgHPayPAY_CODE, &widgets::RadioGroup::clicked, this, widgets::handler(this, [this] {
        if (cdsPay->isActive() && !cdsPay->isEmpty()) {
            loadPayHistory();
            SetPanelState(tshHPay, StateBrowse);
        }
    }));
}

// An opened list (whose opening loaded the details of its first row): empty, it is closed and
// its details go with it.
static void keepOpen(data::DataSet *list, std::initializer_list<data::DataSet *> details)
{
    // The detail loads return early on an empty master and leave their own data sets untouched.
    // Without this step the payments or lines of the employee shown before would remain on screen
    // beside an empty list.
    if (list->isActive() && !list->isEmpty())
        return;
    list->close();
    for (data::DataSet *d : details)
        d->close();
}

void TfrmQDI090::closeHistory(QWidget *tab)
{
    // Picks the data sets by comparing the tab pointer. A tab that is none of the three history
    // tabs yields an empty list, so the call does nothing. A data set added to a history tab must
    // be entered here as well.
    const QList<data::DataSet *> lists = tab == tshKfcc ? QList<data::DataSet *> { cdsKfcc, cdsKfccPaym }
        : tab == tshHPay                                ? QList<data::DataSet *> { cdsHPay, cdsHPayAllw, cdsHPayDedu }
        : tab == tshRetr ? QList<data::DataSet *> { cdsRetrMonth, cdsRetr, cdsRetrAllw, cdsRetrDedu }
                         : QList<data::DataSet *> {};
    for (data::DataSet *d : lists)
        d->close();
}

void TfrmQDI090::loadHistories()
{
    // The three lists do not depend on each other, and each reads the employee through
    // searchedEmpNo() itself, so their order is free. Details follow from the scroll handlers.
    loadKfcc();
    loadPayHistory();
    loadRetroMonths();
}

void TfrmQDI090::loadKfcc()
{
    {
        // Newest contract first; of two contracts with the same start date the higher number comes
        // first. The first row decides which payments are shown right after opening.
        settings::openList(cdsKfcc,
            QStringLiteral("SELECT A.KFCC_SEQ_NO, A.KFCC_CODE, ")
                + CodeNameSQL(QStringLiteral("Q048"), SqlExpr("A.KFCC_CODE"))
                + QStringLiteral(
                    " KFCC_NAME, A.KFCC_ACCT_NO, A.KFCC_BGN_DATE, A.KFCC_END_DATE, A.KFCC_ABAN_DATE,"
                    " A.KFCC_TERM_MON, A.KFCC_CONT_AMT, A.KFCC_PAYM_AMT, A.KFCC_RATE, A.KFCC_REM FROM QD080MS A"
                    " WHERE A.EMP_NO = :pEMP_NO ORDER BY A.KFCC_BGN_DATE DESC, A.KFCC_SEQ_NO DESC"),
            { { QStringLiteral("pEMP_NO"), searchedEmpNo() } });
        payroll::setKfccFormats(cdsKfcc);
    }
    // An employee without contracts ends with both data sets closed, so payments of the former
    // employee cannot linger.
    keepOpen(cdsKfcc, { cdsKfccPaym });
}

void TfrmQDI090::loadKfccPayments()
{
    // Without a current contract there is no KFCC_SEQ_NO to query with. The payments are not
    // closed here; keepOpen does that after the contracts are loaded.
    if (!cdsKfcc->isActive() || cdsKfcc->isEmpty())
        return;
    // The sequence number travels as text and TO_NUM turns it back into a number for the
    // comparison. The highest payment count comes first, so the latest instalment is on top.
    settings::openList(cdsKfccPaym,
        QStringLiteral("SELECT A.KFCC_DEDU_DATE, A.PAY_CODE, ")
            + CodeNameSQL(QStringLiteral("Q047"), SqlExpr("A.PAY_CODE"))
            + QStringLiteral(" PAY_NAME, A.KFCC_PAY_DEDU_YN, A.KFCC_PAYM_CNT, A.KFCC_PAYM_AMT, A.KFCC_I_AMT, A.KFCC_REM"
                             " FROM QD080DT A WHERE A.EMP_NO = :pEMP_NO AND A.KFCC_SEQ_NO = TO_NUM(:pSEQ)"
                             " ORDER BY A.KFCC_PAYM_CNT DESC, A.KFCC_DEDU_DATE DESC, A.PAY_CODE"),
        { { QStringLiteral("pEMP_NO"), searchedEmpNo() },
            { QStringLiteral("pSEQ"), cdsKfcc->fieldByName(QStringLiteral("KFCC_SEQ_NO")).asString() } });
    payroll::setKfccFormats(cdsKfccPaym);
}

void TfrmQDI090::loadPayHistory()
{
    const int chosen = rdgHPayPAY_CODE->itemIndex();
    // Without a selected button the code stays empty, and the pattern becomes a bare '%', the same
    // result as "전체". For "상여" it is '02%'.
    const QString code = chosen < 0 ? QString() : rdgHPayPAY_CODE->button(chosen)->toolTip();
    {
        // The class and step as of the reference date: the pay date, or the 15th of its month
        // for the regular pay.
        settings::openList(cdsHPay,
            QStringLiteral("SELECT A.PAY_YM, ") + payroll::shownMonthSql(QStringLiteral("A.PAY_YM"))
                + QStringLiteral(" PAY_YM_DISP, A.PAY_CODE, ")
                + CodeNameSQL(QStringLiteral("Q047"), SqlExpr("A.PAY_CODE")) + QStringLiteral(" PAY_NAME, A.PAY_DATE, ")
                + AnnAsOfSQL(SqlExpr("A.EMP_NO"), SqlExpr("A.REF_DATE"), QStringLiteral("ANN_CLS_NAME"))
                + QStringLiteral(" ANN_CLS_NAME, ")
                + RefTableSQL(
                    2, SqlExpr("A.EMP_NO"), SqlExpr("A.REF_DATE"), {}, {}, QStringLiteral("PSCL_SAL_CLS_NAME"))
                + QStringLiteral(" PSCL_SAL_CLS_NAME, A.PAY_ACC_DEPT_CODE, ") + accountingDeptName("A")
                + QStringLiteral(
                    " PAY_ACC_DEPT_NAME, A.PAY_NORM_AMT, A.PAY_ALLW_TOT_AMT, A.PAY_DEDU_TOT_AMT, A.PAY_REAL_AMT,"
                    " A.PAY_RCAL_YN FROM (SELECT X.*, CASE WHEN X.PAY_CODE = '01'"
                    " THEN SUBSTR(X.PAY_DATE, 1, 8) || '15' ELSE X.PAY_DATE END REF_DATE FROM QD110MS X"
                    " WHERE X.EMP_NO = :pEMP_NO) A"
                    " WHERE A.PAY_CODE LIKE :pPAY_CODE AND A.PAY_CODE < '70'"
                    " ORDER BY A.PAY_YM DESC, A.PAY_DATE DESC, A.PAY_CODE"),
            { { QStringLiteral("pEMP_NO"), searchedEmpNo() }, { QStringLiteral("pPAY_CODE"), code + u'%' } });
        for (const char *f : { "PAY_NORM_AMT", "PAY_ALLW_TOT_AMT", "PAY_DEDU_TOT_AMT", "PAY_REAL_AMT" })
            cdsHPay->fieldByName(QLatin1String(f)).setDisplayFormat(QStringLiteral("#,##0"));
    }
    // Picking a pay kind the employee has had no pay of lands here with an empty list, and the
    // lines of the pay selected before are closed with it.
    keepOpen(cdsHPay, { cdsHPayAllw, cdsHPayDedu });
}

void TfrmQDI090::loadPayLines()
{
    if (!cdsHPay->isActive() || cdsHPay->isEmpty())
        return;
    // Month, pay code and employee identify one pay, and both line queries bind the same three by
    // name. The list is initialised directly from the braces, so its elements live as long as key
    // does; do not build it in a helper and return it.
    const std::initializer_list<std::pair<QString, QVariant>> key {
        { QStringLiteral("pEMP_NO"), searchedEmpNo() },
        { QStringLiteral("pPAY_YM"), cdsHPay->fieldByName(QStringLiteral("PAY_YM")).asString() },
        { QStringLiteral("pPAY_CODE"), cdsHPay->fieldByName(QStringLiteral("PAY_CODE")).asString() },
    };
    // The left join keeps a line whose code has no entry in QD020MS; it appears with its amount
    // and no name. Lines follow the catalogue's sort order, then the code.
    settings::openList(cdsHPayAllw,
        QStringLiteral("SELECT A.ALLW_CODE, B.ALLW_NAME, A.ALLW_AMT, A.ALLW_REM FROM QD111DT A"
                       " LEFT JOIN QD020MS B ON B.ALLW_CODE = A.ALLW_CODE"
                       " WHERE A.PAY_YM = :pPAY_YM AND A.PAY_CODE = :pPAY_CODE AND A.EMP_NO = :pEMP_NO"
                       " ORDER BY B.ALLW_SORT_ORD, A.ALLW_CODE"),
        key);
    // Same pattern as the allowances, with QD112DT for the lines and QD030MS for names and sort
    // order.
    settings::openList(cdsHPayDedu,
        QStringLiteral("SELECT A.DEDU_CODE, B.DEDU_NAME, A.DEDU_AMT, A.DEDU_REM FROM QD112DT A"
                       " LEFT JOIN QD030MS B ON B.DEDU_CODE = A.DEDU_CODE"
                       " WHERE A.PAY_YM = :pPAY_YM AND A.PAY_CODE = :pPAY_CODE AND A.EMP_NO = :pEMP_NO"
                       " ORDER BY B.DEDU_SORT_ORD, A.DEDU_CODE"),
        key);
    cdsHPayAllw->fieldByName(QStringLiteral("ALLW_AMT")).setDisplayFormat(QStringLiteral("#,##0"));
    cdsHPayDedu->fieldByName(QStringLiteral("DEDU_AMT")).setDisplayFormat(QStringLiteral("#,##0"));
}

void TfrmQDI090::loadRetroMonths()
{
    {
        // A month is offered when the employee has a pay of code '03' in it. The latest month
        // comes first, so its runs are the ones loaded on opening.
        settings::openList(cdsRetrMonth,
            QStringLiteral("SELECT PAY_YM, ") + payroll::shownMonthSql(QStringLiteral("PAY_YM"))
                + QStringLiteral(
                    " PAY_YM_DISP FROM QD110MS WHERE EMP_NO = :pEMP_NO AND PAY_CODE = '03' ORDER BY PAY_YM DESC"),
            { { QStringLiteral("pEMP_NO"), searchedEmpNo() } });
    }
    // All levels below are named, because closing the runs alone would leave the lines of the last
    // run on screen.
    keepOpen(cdsRetrMonth, { cdsRetr, cdsRetrAllw, cdsRetrDedu });
}

void TfrmQDI090::loadRetroRuns()
{
    if (!cdsRetrMonth->isActive() || cdsRetrMonth->isEmpty())
        return;
    {
        // QD120MS gives the months and types a retroactive month covers; S supplies the figures. S
        // groups by the second digit of the code, so rows 71, 81 and 91 of one month, date and
        // department fold into one row of type '1' with its A_, B_ and C_ sums. The employee is
        // restricted inside S alone, and the inner join drops runs without such rows. The .arg
        // call applies to the last literal only, since it binds before the +.
        settings::openList(cdsRetr,
            QStringLiteral("SELECT R.RETR_PAY_YM, ") + payroll::shownMonthSql(QStringLiteral("R.RETR_PAY_YM"))
                + QStringLiteral(" RETR_PAY_YM_DISP, R.RETR_PAY_CODE, R.RETR_PAY_TYPE, ")
                + CodeNameSQL(QStringLiteral("Q047"), SqlExpr("R.RETR_PAY_CODE"))
                + QStringLiteral(" PAY_NAME, S.PAY_DATE, S.PAY_ACC_DEPT_CODE, ") + accountingDeptName("S")
                + QStringLiteral(" PAY_ACC_DEPT_NAME, ") + figureColumns()
                + QStringLiteral(
                    " FROM QD120MS R JOIN (SELECT PAY_YM S_PAY_YM,"
                    " SUBSTR(PAY_CODE, 2, 1) S_TYPE, PAY_DATE, PAY_ACC_DEPT_CODE, %1, %2, %3, %4"
                    " FROM QD110MS WHERE EMP_NO = :pEMP_NO AND PAY_CODE >= '71'"
                    " GROUP BY PAY_YM, SUBSTR(PAY_CODE, 2, 1), PAY_DATE, PAY_ACC_DEPT_CODE) S"
                    " ON S.S_PAY_YM = R.RETR_PAY_YM AND S.S_TYPE = R.RETR_PAY_TYPE"
                    " WHERE R.PAY_YM = :pPAY_YM ORDER BY R.RETR_PAY_YM DESC, S.PAY_DATE DESC, R.RETR_PAY_CODE,"
                    " S.PAY_ACC_DEPT_CODE")
                      .arg(figureSums(QStringLiteral("PAY_NORM_AMT")), figureSums(QStringLiteral("PAY_ALLW_TOT_AMT")),
                          figureSums(QStringLiteral("PAY_DEDU_TOT_AMT")), figureSums(QStringLiteral("PAY_REAL_AMT"))),
            { { QStringLiteral("pEMP_NO"), searchedEmpNo() },
                { QStringLiteral("pPAY_YM"), cdsRetrMonth->fieldByName(QStringLiteral("PAY_YM")).asString() } });
    }
    // A month without matching runs closes the run list and its lines, while the month list stays
    // open.
    keepOpen(cdsRetr, { cdsRetrAllw, cdsRetrDedu });
}

void TfrmQDI090::loadRetroLines()
{
    if (!cdsRetr->isActive() || cdsRetr->isEmpty())
        return;
    // The month bound here is the one the run corrects (RETR_PAY_YM), not the month in which the
    // retroactive pay was made.
    const std::initializer_list<std::pair<QString, QVariant>> key {
        { QStringLiteral("pEMP_NO"), searchedEmpNo() },
        { QStringLiteral("pPAY_YM"), cdsRetr->fieldByName(QStringLiteral("RETR_PAY_YM")).asString() },
        { QStringLiteral("pTYPE"), cdsRetr->fieldByName(QStringLiteral("RETR_PAY_TYPE")).asString() },
    };
    // Both line queries share this condition. For type '1' it takes the codes 71, 81 and 91, which
    // figureSums then spreads over the three amounts. The allowance query filters on C_ALLW_AMT
    // from outside its subquery, because that sum exists only after the grouping: 100,000 before
    // and after gives 0 and drops out.
    const QString own
        = QStringLiteral(" WHERE PAY_YM = :pPAY_YM AND SUBSTR(PAY_CODE, 2, 1) = :pTYPE AND PAY_CODE >= '71'"
                         " AND EMP_NO = :pEMP_NO");
    // Allowances whose difference is 0 are left out; every deduction is listed.
    settings::openList(cdsRetrAllw,
        QStringLiteral(
            "SELECT A.ALLW_CODE, B.ALLW_NAME, A.A_ALLW_AMT, A.B_ALLW_AMT, A.C_ALLW_AMT FROM (SELECT ALLW_CODE, %1"
            " FROM QD111DT%2 GROUP BY ALLW_CODE) A LEFT JOIN QD020MS B ON B.ALLW_CODE = A.ALLW_CODE"
            " WHERE A.C_ALLW_AMT <> 0 ORDER BY B.ALLW_SORT_ORD, A.ALLW_CODE")
            .arg(figureSums(QStringLiteral("ALLW_AMT")), own),
        key);
    // No filter on the difference here: a deduction of 50,000 before and after still appears, with
    // 0 as its difference.
    settings::openList(cdsRetrDedu,
        QStringLiteral(
            "SELECT A.DEDU_CODE, B.DEDU_NAME, A.A_DEDU_AMT, A.B_DEDU_AMT, A.C_DEDU_AMT FROM (SELECT DEDU_CODE, %1"
            " FROM QD112DT%2 GROUP BY DEDU_CODE) A LEFT JOIN QD030MS B ON B.DEDU_CODE = A.DEDU_CODE"
            " ORDER BY B.DEDU_SORT_ORD, A.DEDU_CODE")
            .arg(figureSums(QStringLiteral("DEDU_AMT")), own),
        key);
}
