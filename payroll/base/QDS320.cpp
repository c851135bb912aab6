/*
 * Puts an employee's previous, current and next salary step side by side in one grid row. The
 * constructor lays the grid over the inherited dataset cdsDef; DoSearch builds one SELECT whose
 * column aliases have to match the grid's field names. Both rely on the prefixes BEFORE_, SCLS_
 * and AFTER_: amountColumnsOf forms field names from them and amountSelect the aliases. The SQL
 * fragments share one parameter list, which grows while the statement is put together and goes to
 * openList with it.
 */
#include "payroll/base/QDS320.h"

#include "database/procs/payroll/Promotion.h"
#include "framework/binding/ControlEvents.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/CellStyle.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Grid.h"

#include <QDate>
#include <QSpinBox>

using namespace insa;
using forms::Builder;

namespace {

// The five amounts of the step table (suffix after "SCLS_") shown or selected for one side.
const char *const kStepAmounts[] = { "BASIC", "CLS", "TRA", "DEV", "BUSI" };

widgets::GridColumn listColumn(const char *field, const char *title, int width, Qt::Alignment align = Qt::AlignLeft)
{
    // Field names are plain ASCII, but the titles hold Korean text and so must be read as UTF-8.
    widgets::GridColumn c(QLatin1String(field), QString::fromUtf8(title), width);
    c.alignment = align;
    return c;
}

widgets::GridColumn amountColumn(const QString &field, const QString &title)
{
    widgets::GridColumn c(field, title, 80, QStringLiteral("#,##0"));
    c.alignment = Qt::AlignRight;
    return c;
}

// The amount columns of a side: "기본급", "직책", "개발", "상여" + the side's mark.
QVector<widgets::GridColumn> amountColumnsOf(const QString &prefix, const QString &mark)
{
    // With "BEFORE_" and "(전)" the first column is field BEFORE_BASIC_AMT titled "기본급(전)". A side
    // has four columns, and the column ranges in the colour handler count on that.
    return { amountColumn(prefix + QStringLiteral("BASIC_AMT"), QStringLiteral("기본급") + mark),
        amountColumn(prefix + QStringLiteral("CLS_AMT"), QStringLiteral("직책") + mark),
        amountColumn(prefix + QStringLiteral("DEV_AMT"), QStringLiteral("개발") + mark),
        amountColumn(prefix + QStringLiteral("BONUS_AMT"), QStringLiteral("상여") + mark) };
}

// The select list of one side's amounts from the step-table row under `alias`, and the bonus base
// (basic + class + development) named <prefix>BONUS_AMT.
QString amountSelect(const QString &alias, const QString &prefix)
{
    // For "BS" and "BEFORE_" the first piece is ", BS.SCLS_BASIC_AMT BEFORE_BASIC_AMT". The text
    // starts with a comma, so it has to follow another select item. TRA and BUSI are selected too,
    // although amountColumnsOf makes no column for them.
    QString sql;
    for (const char *a : kStepAmounts)
        sql += QStringLiteral(", %1.SCLS_%2_AMT %3%2_AMT").arg(alias, QLatin1String(a), prefix);
    // One NULL would make the whole sum NULL, so a missing amount counts as 0: 1000, NULL and 200
    // give 1200. Where the outer join finds no row, the bonus base is therefore 0 while the single
    // amounts stay NULL.
    sql += QStringLiteral(
        ", COALESCE(%1.SCLS_BASIC_AMT, 0) + COALESCE(%1.SCLS_CLS_AMT, 0) + COALESCE(%1.SCLS_DEV_AMT, 0)"
        " %2BONUS_AMT")
               .arg(alias, prefix);
    return sql;
}

} // namespace

TfrmQDS320::TfrmQDS320(QWidget *parent)
    : PromotionForm(parent)
{
    setObjectName(QStringLiteral("frmQDS320"));
    setWindowTitle(QStringLiteral("승호조회"));
    bbtPromote->hide();

    // The order here fixes the column numbers used for colouring: 7 and 8 are the service dates, 9
    // to 14 the step before, 15 to 20 the present one, 21 to 25 the one after. Adding or moving a
    // column means adapting those limits.
    QVector<widgets::GridColumn> columns { listColumn("EMP_NO", "사원번호", 70, Qt::AlignCenter),
        listColumn("EMP_K_NAME", "성명", 60), listColumn("EMP_AFF_DEPT_NAME", "부서", 150),
        listColumn("EMP_STAY_NAME", "재직", 50), listColumn("EMP_POS_NAME", "직위", 60),
        listColumn("EMP_DUTY_NAME", "직책", 60), listColumn("EMP_CLS_NAME", "직급", 60),
        listColumn("EMP_WORK_BGN_DATE", "근속시작일", 80, Qt::AlignCenter),
        listColumn("EMP_ENT_DATE", "입사일자", 80, Qt::AlignCenter),
        listColumn("BEFORE_BGN_DATE2", "승호일(전)", 80, Qt::AlignCenter),
        listColumn("BEFORE_SAL_CLS_NAME", "승호(전)", 60) };
    columns += amountColumnsOf(QStringLiteral("BEFORE_"), QStringLiteral("(전)"));
    columns << listColumn("ST_BGN_DATE", "승호일(현)", 80, Qt::AlignCenter)
            << listColumn("EMP_SAL_CLS_NAME", "승호(현)", 60);
    QVector<widgets::GridColumn> now = amountColumnsOf(QStringLiteral("SCLS_"), QStringLiteral("(현)"));
    columns += now;
    columns << listColumn("AFTER_SAL_CLS_NAME", "승호(후)", 60);
    columns += amountColumnsOf(QStringLiteral("AFTER_"), QStringLiteral("(후)"));
    rgrDef = Builder(panDisp).grid(QStringLiteral("rgrDef"), cdsDef, columns);
    rgrDef->setFixedColumns(2);
    // Dates of service grey; before and after blue; now violet.
    OnDrawCell(rgrDef) = [](QObject *, int, int column, widgets::CellStyle &style) {
        // The last branch needs no upper limit because columns from 21 on are already taken by the
        // one before it. Columns 0 to 6 match no branch and keep their style.
        if (column == 7 || column == 8)
            style.background = QColor(210, 210, 210);
        else if ((column >= 9 && column <= 14) || column >= 21)
            style.background = QColor(200, 215, 230);
        else if (column >= 15)
            style.background = QColor(200, 200, 230);
    };
}

void TfrmQDS320::DoSearch()
{
    // When conditions() returns false the search ends here, before any SQL is built, and the list
    // is left as it was.
    payroll::PromotionConditions c;
    if (!conditions(c))
        return;
    QList<QPair<QString, QString>> params;
    const QString steps = payroll::stepCodeTableSql(payroll::promotedStepCodes(dbsDB(), speSTEP_CNT->value()), params);
    // The same ISO date picks the departments through DeptAsOfSQL and the step table through
    // :pTODAY, so both are read as of one day.
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    params << qMakePair(QStringLiteral("pTODAY"), today);
    auto name
        = [](const char *head, const char *expr) { return CodeNameSQL(QString::fromLatin1(head), SqlExpr(expr)); };
    // This fragment names the aliases A and ST, so it can stand only in a statement that defines
    // both, and after the join that introduces ST.
    const QString beforeClass
        = AnnAsOfSQL(SqlExpr("A.EMP_NO"), SqlExpr("ST.ST_BGN_DATE"), QStringLiteral("ANN_CLS_CODE"));
    // The inner joins decide who is listed: an employee without a department row, an entry in M
    // for the present step or a row in today's step table drops out. The previous step and the
    // amounts after promotion use outer joins and may be blank. ST finds the latest QD050MS date
    // and B the latest one before it: with rows of 2020-01-01 and 2022-01-01, ST gives 2022 and B
    // 2020; with a single row B is empty, and so is BS.
    const QString sql = QStringLiteral("SELECT A.EMP_NO, A.EMP_K_NAME, D.DEPT_NAME EMP_AFF_DEPT_NAME, ")
        + name("Q002", "A.EMP_STAY_CODE") + QStringLiteral(" EMP_STAY_NAME, ") + name("Q005", "A.EMP_POS_CODE")
        + QStringLiteral(" EMP_POS_NAME, ") + name("Q008", "A.EMP_DUTY_CODE") + QStringLiteral(" EMP_DUTY_NAME, ")
        + name("Q006", "A.EMP_CLS_CODE")
        + QStringLiteral(" EMP_CLS_NAME, A.EMP_WORK_BGN_DATE, A.EMP_ENT_DATE,"
                         " B.PSCL_BGN_DATE BEFORE_BGN_DATE2, B.PSCL_SAL_CLS_CODE BEFORE_SAL_CLS_CODE, ")
        + name("Q007", "B.PSCL_SAL_CLS_CODE") + QStringLiteral(" BEFORE_SAL_CLS_NAME")
        + amountSelect(QStringLiteral("BS"), QStringLiteral("BEFORE_"))
        + QStringLiteral(", ST.ST_BGN_DATE, A.EMP_SAL_CLS_CODE, ") + name("Q007", "A.EMP_SAL_CLS_CODE")
        + QStringLiteral(" EMP_SAL_CLS_NAME") + amountSelect(QStringLiteral("NS"), QStringLiteral("SCLS_"))
        + QStringLiteral(", M.TO_CODE AFTER_SAL_CLS_CODE, ") + name("Q007", "M.TO_CODE")
        + QStringLiteral(" AFTER_SAL_CLS_NAME") + amountSelect(QStringLiteral("AS_"), QStringLiteral("AFTER_"))
        + QStringLiteral(" FROM QA010MS A JOIN ") + DeptAsOfSQL(today)
        + QStringLiteral(" D ON D.DEPT_CODE = A.EMP_AFF_DEPT_CODE JOIN ") + steps
        + QStringLiteral(
            " M ON M.FROM_CODE = A.EMP_SAL_CLS_CODE"
            // Today's step table: the current step must be in it.
            " JOIN QD010MS NS ON NS.SCLS_BGN_DATE = (SELECT MAX(V.SCLS_BGN_DATE) FROM QD010MS V"
            " WHERE V.SCLS_BGN_DATE <= :pTODAY) AND NS.SCLS_EMP_CLS_CODE = A.EMP_CLS_CODE"
            " AND NS.SCLS_SAL_CLS_CODE = A.EMP_SAL_CLS_CODE"
            " LEFT JOIN QD010MS AS_ ON AS_.SCLS_BGN_DATE = NS.SCLS_BGN_DATE AND AS_.SCLS_EMP_CLS_CODE = A.EMP_CLS_CODE"
            " AND AS_.SCLS_SAL_CLS_CODE = M.TO_CODE"
            " LEFT JOIN (SELECT EMP_NO, MAX(PSCL_BGN_DATE) ST_BGN_DATE FROM QD050MS GROUP BY EMP_NO) ST"
            " ON ST.EMP_NO = A.EMP_NO"
            " LEFT JOIN QD050MS B ON B.EMP_NO = A.EMP_NO AND B.PSCL_BGN_DATE = (SELECT MAX(X.PSCL_BGN_DATE)"
            " FROM QD050MS X WHERE X.EMP_NO = A.EMP_NO AND X.PSCL_BGN_DATE < ST.ST_BGN_DATE)"
            // The step table in force at the previous step's date, for the class of the orders.
            " LEFT JOIN QD010MS BS ON BS.SCLS_BGN_DATE = (SELECT MAX(W.SCLS_BGN_DATE) FROM QD010MS W"
            " WHERE W.SCLS_BGN_DATE <= B.PSCL_BGN_DATE) AND BS.SCLS_SAL_CLS_CODE = B.PSCL_SAL_CLS_CODE"
            " AND BS.SCLS_EMP_CLS_CODE = ")
        + beforeClass + QStringLiteral(" WHERE 1 = 1") + payroll::promotionEligibleSql(QStringLiteral("A"), c, params)
        + QStringLiteral(" ORDER BY A.EMP_POS_CODE, A.EMP_SAL_CLS_CODE DESC, D.SORT_ORD, A.EMP_K_NAME, A.EMP_NO");
    openList(sql, params);
}
