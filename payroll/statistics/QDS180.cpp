/*
 * Shows fourteen statistics of a pay run, such as pay totals, income tax, insurances, family
 * allowance and sums by department or grade, each on its own tab. The constructor describes the
 * grids and gives each tab a number, and that number, not the tab's position, selects the SQL.
 * After a search SearchRun fixes the run in m_run; LoadTab then asks payStatStatement for the
 * tab's statement, opens it through OpenTab and completes the total row. The colour ranges depend
 * on the column order.
 */
#include "payroll/statistics/QDS180.h"
#include "payroll/statistics/GridTabs.h"

#include "framework/forms/FormBuilder.h"
#include "framework/lib/TotalRow.h"
#include "framework/settings/SettingsKit.h"
#include "payroll/Columns.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/CellStyle.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Grid.h"

#include <QTabWidget>

using namespace insa;
using forms::Builder;
using settings::column;

namespace {

const QColor kGreyTotalRow(210, 210, 210);

widgets::GridColumn text(const char *field, const char *title, int width, Qt::Alignment align = Qt::AlignLeft)
{
    return column(QLatin1String(field), QString::fromUtf8(title), width, align);
}

// "부서", "사원번호", "성명".
QVector<widgets::GridColumn> who()
{
    return { text("ANN_AFF_DEPT_NAME", "부서", 150), text("EMP_NO", "사원번호", 70, Qt::AlignCenter),
        text("EMP_K_NAME", "성명", 60) };
}

QVector<widgets::GridColumn> whoWithSocId()
{
    return who() << text("EMP_SOCID", "주민번호", 100, Qt::AlignCenter);
}

} // namespace

TfrmQDS180::TfrmQDS180(QWidget *parent)
    : TfrmPayRunTabs(parent, &PayStatWorkVar)
{
    setObjectName(QStringLiteral("frmQDS180"));
    setWindowTitle(QStringLiteral("급상여 각종 조회"));

    auto amount = [](const char *field, const char *title, int width = 90) {
        return payroll::amountColumn(field, title, width);
    };
    // LoadTab passes the number to payStatStatement, so renumbering a tab would open another
    // statement in its grid. It is not the position: AccAff is 13 but stands before Aff2, which is
    // 12.
    buildTab("Emp", 2, "사원",
        whoWithSocId() << text("EMP_ENT_DATE", "입사일자", 80, Qt::AlignCenter) << text("ANN_POS_NAME", "직위", 60)
                       << text("ANN_CLS_NAME", "직급", 60) << text("PSCL_SAL_CLS_NAME", "호봉", 50)
                       << amount("ALLW_A001_AMT", "기본급") << amount("ALLW_Y_AMT", "수당총액")
                       << amount("PAY_ALLW_TOT_AMT", "지급총액"));
    buildTab("Incm", 3, "소득세",
        whoWithSocId() << amount("PAY_ALLW_TOT_AMT", "지급총액") << amount("DEDU_A011_AMT", "소득세")
                       << amount("DEDU_A012_AMT", "주민세") << amount("DEDU_INCM_TOT_AMT", "세액합계"));
    buildTab("Npns", 4, "국민연금",
        whoWithSocId() << amount("STND_AMT", "표준보수월액") << text("DEDU_NPNS_GRADE", "등급", 40, Qt::AlignCenter)
                       << amount("DEDU_B02_YM_AMT", "본인부담액") << amount("DEDU_B02_TOT_AMT", "국민연금누계액", 100));
    buildTab("Hins", 5, "건강보험",
        whoWithSocId() << text("PAY_HINS_NO", "증번호", 100, Qt::AlignCenter) << amount("STND_AMT", "표준보수월액")
                       << text("DEDU_HINS_GRADE", "등급", 40, Qt::AlignCenter)
                       << amount("DEDU_B01_YM_AMT", "본인부담액") << amount("DEDU_B01_TOT_AMT", "건강보험누계액", 100));
    {
        QVector<widgets::GridColumn> c = who();
        c << text("EMP_ENT_DATE", "입사일자", 80, Qt::AlignCenter)
          << amount("DEDU_A021_TOT_AMT", "고용보험누계액", 100);
        for (int m = 1; m <= 12; ++m) {
            // Fields carry a two-digit month and titles a plain one: m = 3 gives DEDU_A021_03_AMT
            // and 3월. The byte arrays are named locals so that constData() stays valid during the
            // call.
            const QByteArray field = QStringLiteral("DEDU_A021_%1_AMT").arg(m, 2, 10, QLatin1Char('0')).toLatin1();
            const QByteArray title = QStringLiteral("%1월").arg(m).toUtf8();
            c << payroll::amountColumn(field.constData(), title.constData(), 70);
        }
        buildTab("Eins", 6, "고용보험", c);
    }
    buildTab("Luni", 7, "노조비", who() << amount("DEDU_C001_AMT", "노조비"));
    buildTab("Aff1", 8, "인사과공제", who() << amount("DEDU_D_AMT", "인사과공제금액", 100));
    buildTab("Cont", 9, "근속수당대상",
        who() << text("EMP_WORK_BGN_DATE", "근속일자", 80, Qt::AlignCenter)
              << text("APPL_BGN_DATE", "적용시작일", 80, Qt::AlignCenter) << amount("ALLW_B005_AMT", "현근속수당")
              << amount("CONT_YEAR", "근속년수", 60));
    buildTab("Ftax", 10, "비과세",
        { text("R_NAME", "부서", 180), amount("EMP_CNT", "인원", 50), amount("FREETAX_NIGHT", "숙직비"),
            amount("FREETAX_FOREIN", "외국인근로자"), amount("FREETAX_FOOD", "식대"), amount("TOT_PAY", "계"),
            amount("FREETAX_RETIRE", "국민연금"), amount("FREETAX_HEALTH", "건강보험"),
            amount("FREETAX_UNEM", "고용보험"), amount("FREETAX_DRIVE", "자가운전"), amount("FREETAX_MEAL", "식비"),
            amount("FREETAX_ETC", "기타"), amount("TOT_NO", "계"), amount("TOT", "총계") });
    {
        auto count = [](const char *f, const char *t) {
            widgets::GridColumn c = payroll::amountColumn(f, t, 60);
            c.format = QStringLiteral("#0");
            return c;
        };
        auto hours = [](const char *f, const char *t) {
            widgets::GridColumn c = payroll::amountColumn(f, t, 70);
            c.format = QStringLiteral("#,##0.0");
            return c;
        };
        QVector<widgets::GridColumn> c { text("R_NAME", "회계부서", 180), text("ACC_DEPT_TYPE_NAME", "구분", 40),
            count("Y_01_CNT", "임원인원"), amount("Y_01_A001_AMT", "임원기본급"),
            amount("Y_01_OTH_AMT", "임원기타금액"), amount("Y_01_TOT_AMT", "임원지급총액") };
        // Adds the same ten columns for each kind, and four more for 02 alone. By position, 02
        // fills 6 to 15 with its extras at 16 to 19, and 03 fills 20 to 29.
        for (const char *k : { "02", "03" }) {
            const bool regular = QLatin1String(k) == u"02";
            // Inside the loop this name hides the function who() and holds the start of the
            // titles.
            const QString who = regular ? QStringLiteral("정규직") : QStringLiteral("계약직");
            // The stem is joined as it stands: for 02, CNT gives Y_02_CNT and B022033AMT gives
            // Y_02_B022033AMT, with no underscore before AMT.
            auto f = [k](const char *stem) {
                return QStringLiteral("Y_%1_%2").arg(QLatin1String(k), QLatin1String(stem));
            };
            auto col = [](const QString &field, const QString &title, const QString &format, int width = 90) {
                widgets::GridColumn g(field, title, width, format);
                g.alignment = Qt::AlignRight;
                return g;
            };
            const QString n = QStringLiteral("#,##0");
            c << col(f("CNT"), who + QStringLiteral("인원"), QStringLiteral("#0"), 60)
              << col(f("A001_AMT"), who + QStringLiteral("기본급"), n)
              << col(f("B009_AMT"), who + QStringLiteral("봉사료"), n)
              << col(f("B022033AMT"), who + QStringLiteral("O/T수당"), n)
              << col(f("B022033REM"), regular ? QStringLiteral("정규직O/T시간") : QStringLiteral("비정규직 O/T시간"),
                     QStringLiteral("#,##0.0"))
              << col(f("C004_AMT"), who + QStringLiteral("상여"), n)
              << col(f("C003_AMT"), who + QStringLiteral("적치금액"), n)
              << col(f("C003_REM"),
                     regular ? QStringLiteral("정규직적치휴무갯수") : QStringLiteral("계약직 적치휴무갯수"),
                     QStringLiteral("#,##0.0"))
              << col(f("OTH_AMT"), who + QStringLiteral("기타금액"), n)
              << col(f("TOT_AMT"), who + QStringLiteral("지급총액"), n);
            if (regular)
                c << count("N_02_B023_CNT", "정규직포상금인원") << amount("N_02_B023_AMT", "정규직포상금")
                  << count("N_02_B024_CNT", "정규직통신비인원") << amount("N_02_B024_AMT", "정규직통신비");
        }
        widgets::GridColumn labCount = amount("L_LAB_CNT", "노무자 인원", 70);
        c << amount("Y_TOT_A021AMT", "고용보험") << amount("Y_TOT_B021AMT", "국민연금")
          << amount("Y_TOT_B011AMT", "건강보험") << labCount << amount("L_PAY_BASI", "노무자 기본급")
          << amount("L_PAY_OVER", "노무자 연장근로비") << hours("L_OT_TIME", "노무자   O/T시간")
          << amount("L_PENS_ANNU", "노무자 국민연금") << amount("L_PENS_MEDI", "노무자 건강보험")
          << amount("L_PENS_UNEM", "노무자 고용보험") << hours("L_WORK_DAY", "노무자 근무일자")
          << amount("Y_Z012AMT", "추가소득") << amount("Y_Z013AMT", "추가소득1") << amount("Y_Z014AMT", "추가소득2");
        buildTab("Acc", 11, "회계부서별집계", c);
    }
    // The two name columns push the figures right by two, so 인원 stands at 2 and 소계 at 26. Aff2 has
    // one name column, which is why its colour ranges below are one lower.
    buildTab("AccAff", 13, "인사회계부서별집계",
        QVector<widgets::GridColumn> { text("AFF_DEPT_NAME", "인사부서", 150), text("ACC_DEPT_NAME", "회계부서", 150) }
            + payroll::lineStatColumns(true));
    buildTab("FamPay", 14, "가족수당현황",
        who() << text("FAM_REL_NAME", "관계", 60) << text("FAM_NAME", "이름", 60)
              << text("FAM_SOC_ID", "생년월일", 80, Qt::AlignCenter) << amount("FAM_AGE", "나이", 40)
              << text("FAM_PAY_YN", "가족수당 여부", 80, Qt::AlignCenter)
              << text("PAY_YN", "급여수당지급", 80, Qt::AlignCenter));
    buildTab("Aff2", 12, "인사부서별집계",
        QVector<widgets::GridColumn> { text("AFF_DEPT_NAME", "인사부서", 150) } + payroll::lineStatColumns(true, true));
    buildTab("ClsCode", 15, "직급별조회",
        QVector<widgets::GridColumn> { text("ANN_CLS_NAME", "직급", 100) } + payroll::lineStatColumns(true));

    // Column colours of the aggregate grids.
    const QColor red(220, 200, 200), blue(200, 215, 230), violet(200, 200, 230), green(200, 230, 200),
        olive(200, 215, 200), teal(200, 215, 215);
    // Red covers kind 01, blue 02, violet the extras of 02 and green 03. Columns 0, 1 and 33 to 40
    // are in no range and keep their style. A column added to this grid means shifting the ranges
    // after it.
    payroll::setColumnColours(tabGrid(QStringLiteral("Acc")),
        { { 2, 5, red }, { 6, 15, blue }, { 16, 19, violet }, { 20, 29, green }, { 30, 32, olive }, { 41, 43, teal } });
    payroll::setColumnColours(
        tabGrid(QStringLiteral("Aff2")), { { 2, 6, red }, { 7, 24, blue }, { 1, 1, violet }, { 25, 25, violet } });
    payroll::setColumnColours(
        tabGrid(QStringLiteral("AccAff")), { { 3, 7, red }, { 8, 25, blue }, { 2, 2, violet }, { 26, 26, violet } });
    payroll::setColumnColours(
        tabGrid(QStringLiteral("ClsCode")), { { 3, 6, red }, { 7, 24, blue }, { 1, 2, violet }, { 25, 25, violet } });
    // The total row of the pay totals is grey.
    widgets::Grid *emp = tabGrid(QStringLiteral("Emp"));
    emp->setDrawCellHandler([this](int row, int, widgets::CellStyle &style) {
        data::DataSet *d = tabData(QStringLiteral("Emp"));
        // The total row is recognised by its place as the last record: with 20 employees and the
        // total, recordCount is 21 and row 20 turns grey. The open test comes first because the
        // grid can be painted before a search has opened the dataset.
        if (d->isActive() && row + 1 == d->recordCount())
            style.background = kGreyTotalRow;
    });
}

int TfrmQDS180::PayTabNo(const QString &sheetName) const
{
    // An empty name means the sheet in front. The name may come with or without its prefix: tshAcc
    // and Acc both give 11. An unknown name, or no sheet at all, gives 2, the number of Emp.
    QString name = sheetName;
    if (name.isEmpty() && pgcPay->currentWidget())
        name = pgcPay->currentWidget()->objectName();
    const QString suffix = name.startsWith(QStringLiteral("tsh")) ? name.mid(3) : name;
    const Tab *t = payroll::tabBySuffix(tabs(), suffix);
    return t ? t->no : 2;
}

QString TfrmQDS180::PayTabSuffix(int tabNo) const
{
    // No tab is numbered 1, so 1 can mean the tab in front; mid(3) cuts the tsh prefix from its
    // sheet name. For 13 the loop below finds AccAff, and a number without a tab gives an empty
    // string.
    if (tabNo == 1)
        return pgcPay->currentWidget() ? pgcPay->currentWidget()->objectName().mid(3) : QString();
    for (const Tab &t : tabs())
        if (t.no == tabNo)
            return t.suffix;
    return QString();
}

void TfrmQDS180::SearchRun()
{
    // Tabs opened later read m_run and so stay on the searched run even if the search line is
    // edited meanwhile. The dates come from the pay period, which DoSearch initialises before this
    // call.
    m_run = payroll::PayStatRun::make(dbsDB(), m_search.monthText(), m_search.codeText(), kinds.index(),
        PayStatWorkVar.FromDate, PayStatWorkVar.ToDate);
    // Holds a piece of SQL, not a date: either a bind placeholder or a column.
    PayAsOfDate = m_run.asOfIsDate ? QStringLiteral(":pAS_OF_DATE") : QStringLiteral("A.PAY_DATE");
}

void TfrmQDS180::LoadTab(Tab &tab)
{
    const payroll::PayStatStatement s = payroll::payStatStatement(dbsDB(), m_run, tab.no);
    OpenTab(tab, s.sql, s.params, [&](lib::TotalRow &total) {
        // A statement without a label field gets no total row, and OpenTab leaves the rows as they
        // were read.
        if (s.label.isEmpty())
            return false;
        total.labelField = s.label;
        total.summed = s.summed;
        total.fixed = s.fixed;
        // Follows the assignment of s.fixed, which would otherwise discard the value. The
        // full-width space looks blank but is not an empty string.
        if (tab.data->findField(QStringLiteral("EMP_NO")))
            total.fixed.insert(QStringLiteral("EMP_NO"), QStringLiteral("　"));
        // 힣 is the last Hangul syllable in Unicode, so by code point the total row comes after
        // names written in Hangul.
        for (const char *f : { "SORT_NAME" })
            if (tab.data->findField(QLatin1String(f)))
                total.fixed.insert(QLatin1String(f), QStringLiteral("힣"));
        // Compared as text, no two-digit value is above 99, so the total is not placed before such
        // rows in ascending order.
        if (tab.data->findField(QStringLiteral("SORT_CONT_YEAR")))
            total.fixed.insert(QStringLiteral("SORT_CONT_YEAR"), QStringLiteral("99"));
        return true;
    });
}

void TfrmQDS180::DoExcel()
{
    // ExportFront adds the tab's caption itself, so only the three search values are passed.
    ExportFront(m_search.monthText(), wlbSearchPAY_NAME->text().trimmed(), kinds.caption());
}
