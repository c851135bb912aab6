#include "personnel/lists/QAS210.h"

#include "framework/binding/Binding.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/ScreenGate.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QRegularExpression>

using namespace insa;
using forms::Builder;

namespace {

// The compared pay items (allowance codes) with their captions, in the grid's order.
struct PayItem
{
    const char *code;
    const char *caption;
};
constexpr PayItem kItems[] = { { "A001", "기본급" }, { "B001", "직책" }, { "B002", "개발" }, { "A002", "시간외" },
    { "B004", "교통보조" }, { "B013", "업무" }, { "B009", "봉사료" }, { "B005", "근속" }, { "B006", "기술" },
    { "B008", "보직" }, { "B010", "선임" }, { "B016", "자격" }, { "C005", "가족" }, { "B017", "전산" },
    { "B018", "조정" }, { "B021", "환경" }, { "B024", "통신비" }, { "B025", "상여가급" } };

// The employee columns in front of the amounts.
constexpr int kEmployeeColumns = 6;

// The amount of a pay item that the salary table completes when the allowance rows hold 0.
const char *salaryTableColumn(const QString &code)
{
    if (code == QLatin1String("A001"))
        return "SCLS_BASIC_AMT";
    if (code == QLatin1String("A002"))
        return "SCLS_OT_AMT";
    return nullptr;
}

// Per employee, the largest amount of each item among the allowance rows matching `where`.
QString amountsSQL(const QString &where)
{
    QString sql = QStringLiteral("select EMP_NO");
    for (const PayItem &item : kItems)
        sql += QStringLiteral(",\n         MAX(CASE WHEN ALLW_CODE = '%1' THEN PALW_AMT END) I%1")
                   .arg(QLatin1String(item.code));
    return sql + QStringLiteral("\n    from QD041DT\n   where ") + where + QStringLiteral("\n   group by EMP_NO");
}

// The latest salary step of the employee C among the QD050MS rows matching `condition`.
QString stepSQL(const char *condition)
{
    return QStringLiteral("(select P.PSCL_SAL_CLS_CODE from QD050MS P where P.EMP_NO = C.EMP_NO%1"
                          " order by P.PSCL_BGN_DATE desc limit 1)")
        .arg(QLatin1String(condition));
}

// The start of the salary-table version: the latest start matching `condition`.
QString versionSQL(const char *condition)
{
    return QStringLiteral("(select MAX(V.SCLS_BGN_DATE) from QD010MS V where V.SCLS_BGN_DATE %1)")
        .arg(QLatin1String(condition));
}

// The comparison of kind "발령" (`byOrders`) or "급여" for the reference date :pDATE and the day
// before it, :pPREV_DATE. Rows: the employees with an allowance starting on the date and one
// ending the day before, who have a salary-table row for their class and step on both sides.
QString comparisonSQL(bool byOrders)
{
    QString sql = QStringLiteral("select ")
        + EmpColumnsSQL(EmpColsKey | EmpColsPersonnel | EmpColsEmployment, QStringLiteral("C"));
    for (const QString &side : { QStringLiteral("A"), QStringLiteral("B") })
        for (const PayItem &item : kItems) {
            const QString code = QLatin1String(item.code);
            const QString amount = side + QStringLiteral(".I") + code;
            const char *completion = salaryTableColumn(code);
            sql += (completion ? QStringLiteral("CASE WHEN %1 = 0 THEN S%2.%3 ELSE %1 END")
                                     .arg(amount, side, QLatin1String(completion))
                               : amount)
                + u' ' + side + u'_' + code + QStringLiteral(",\n");
        }
    sql.chop(2);

    const QString after = byOrders
        ? QStringLiteral("PALW_BGN_DATE = :pDATE or (PAY_CODE = '01' and PALW_END_DATE is null)")
        : QStringLiteral("PALW_BGN_DATE = :pDATE or (PAY_CODE = '01' and (PALW_END_DATE is null"
                         " or PALW_END_DATE < :pDATE))");
    const QString before = QStringLiteral(
        "PALW_END_DATE = :pPREV_DATE or (PALW_END_DATE is null and PALW_BGN_DATE <> :pDATE and PAY_CODE = '01')");

    // Class, step and salary-table version on each side of the date.
    QString classAfter, classBefore, stepAfter, stepBefore, versionAfter;
    if (byOrders) {
        classAfter = AnnAsOfSQL(SqlExpr("C.EMP_NO"), SqlExpr(":pDATE"), QStringLiteral("ANN_CLS_CODE"), {},
            SqlExpr("   and ANH.ANN_DATE = :pDATE"));
        classBefore = AnnAsOfSQL(SqlExpr("C.EMP_NO"), SqlExpr(":pPREV_DATE"), QStringLiteral("ANN_CLS_CODE"));
        stepAfter = stepSQL(" and P.PSCL_BGN_DATE <= :pDATE");
        stepBefore = stepSQL(" and P.PSCL_BGN_DATE < :pPREV_DATE");
        versionAfter = versionSQL("<= SYS_DATE()");
    } else {
        classAfter = classBefore = QStringLiteral("C.EMP_CLS_CODE");
        stepAfter = stepBefore = stepSQL("");
        versionAfter = versionSQL("<= :pDATE");
    }
    const QString versionBefore = versionSQL("< :pPREV_DATE");
    const auto salaryRow = [](const QString &side, const QString &version, const QString &cls, const QString &step) {
        return QStringLiteral("  join QD010MS S%1 on S%1.SCLS_BGN_DATE = %2\n"
                              "   and S%1.SCLS_EMP_CLS_CODE = %3\n"
                              "   and S%1.SCLS_SAL_CLS_CODE = %4\n")
            .arg(side, version, cls, step);
    };

    sql += QStringLiteral("\n  from QA010MS C\n  join (") + amountsSQL(after)
        + QStringLiteral(") A on A.EMP_NO = C.EMP_NO\n  join (") + amountsSQL(before)
        + QStringLiteral(") B on B.EMP_NO = C.EMP_NO\n")
        + salaryRow(QStringLiteral("A"), versionAfter, classAfter, stepAfter)
        + salaryRow(QStringLiteral("B"), versionBefore, classBefore, stepBefore)
        + QStringLiteral(
            " where exists (select 1 from QD041DT N where N.EMP_NO = C.EMP_NO and N.PALW_BGN_DATE = :pDATE)\n"
            "   and exists (select 1 from QD041DT O where O.EMP_NO = C.EMP_NO and O.PALW_END_DATE = :pPREV_DATE)\n");
    if (!byOrders)
        sql += QStringLiteral("   and COALESCE(C.EMP_STAY_CODE, ' ') <> '02'\n");
    return sql + QStringLiteral(" order by C.EMP_NO");
}

} // namespace

TfrmQAS210::TfrmQAS210(QWidget *parent)
    : TfrmListForm(parent)
{
    setObjectName(QStringLiteral("frmQAS210"));
    setWindowTitle(QStringLiteral("개인변동사항"));

    Builder s(panSearch);
    medSearchBASE_DATE = s.dateEdit(QStringLiteral("medSearchBASE_DATE"), QStringLiteral("기준일자"));
    rdgSearchKIND = s.radioGroup(QStringLiteral("rdgSearchKIND"), QStringLiteral("조회구분"),
        { QStringLiteral("발령"), QStringLiteral("급여") }, 2);
    s.layout()->addStretch();

    for (QWidget *hidden : { static_cast<QWidget *>(bbtAdd), static_cast<QWidget *>(bbtEdit),
             static_cast<QWidget *>(bbtSave), static_cast<QWidget *>(bbtDelete), static_cast<QWidget *>(bbtPrint),
             static_cast<QWidget *>(bbtPreview), static_cast<QWidget *>(bbtExcel), static_cast<QWidget *>(panInput) })
        hidden->setVisible(false);

    QList<widgets::GridColumn> columns = { { "EMP_NO", QStringLiteral("사번"), 70 },
        { "EMP_K_NAME", QStringLiteral("성명"), 60 }, { "EMP_SOCID", QStringLiteral("주민등록번호"), 100 },
        { "EMP_AFF_DEPT_NAME", QStringLiteral("인사부서"), 120 }, { "EMP_DUTY_NAME", QStringLiteral("직책"), 60 },
        { "EMP_ENT_DATE", QStringLiteral("입사일자"), 80 } };
    for (const auto &[side, suffix] : { std::pair { "A_", "(후)" }, std::pair { "B_", "(전)" } })
        for (const PayItem &item : kItems)
            columns.append(widgets::GridColumn(QLatin1String(side) + QLatin1String(item.code),
                QString::fromUtf8(item.caption) + QString::fromUtf8(suffix), 80));
    // The list holds the grid's fields only: the amounts as whole won, which the engines would
    // otherwise hand over without a declared type.
    cdsList = Builder::dataSet(this, QStringLiteral("cdsList"));
    for (int i = 0; i < columns.size(); ++i) {
        const bool amount = i >= kEmployeeColumns;
        data::Field &field
            = cdsList->addField(columns[i].field, amount ? data::FieldType::LargeInt : data::FieldType::String);
        if (amount)
            field.setDisplayFormat(QStringLiteral("#,##0"));
    }
    rgrList = Builder(panDisp).grid(QStringLiteral("rgrList"), cdsList, columns);
    rgrList->setFixedColumns(2);
    // The rows stay listed when browsing ends.
    AddList(cdsList, AtBrowseEnd::Keep);
}

void TfrmQAS210::FormCreate()
{
    TfrmListForm::FormCreate();
    InitFormControls(this);
    medSearchBASE_DATE->setText(GetToday(dbsDB()));
    rdgSearchKIND->setItemIndex(0);
    if (!CheckHrScreen(this))
        return;
    RefreshListState();
}

void TfrmQAS210::ListStateSet()
{
    if (!HasDeptRight(RightAffiliation, QString()))
        AllowExcel = 0;
}

void TfrmQAS210::DoSearch()
{
    // The date is bound as a 'YYYY-MM-DD' text and the day before it is computed here, so both
    // compare with the stored dates on either engine; a text that is no date is refused.
    const QString digits = QString(medSearchBASE_DATE->text()).remove(QRegularExpression(QStringLiteral("[^0-9]")));
    const QDate date = QDate::fromString(digits, QStringLiteral("yyyyMMdd"));
    if (digits.size() != 8 || !date.isValid()) {
        MsgBox(QStringLiteral("기준일자를 제대로 입력하세요."), QStringLiteral("조건오류"), MsgError);
        medSearchBASE_DATE->setFocus();
        Mode = 0;
        SetButtonState();
        return;
    }
    cdsList->close();
    db::Query query(dbsDB(), comparisonSQL(rdgSearchKIND->itemIndex() != 1));
    query.bind(QStringLiteral("pDATE"), date.toString(Qt::ISODate))
        .bind(QStringLiteral("pPREV_DATE"), date.addDays(-1).toString(Qt::ISODate))
        .exec();
    cdsList->open(query);
    RefreshListState();
}

void TfrmQAS210::ControlKeyDown(QWidget *control, int &key, Qt::KeyboardModifiers shift)
{
    const int pressed = key;
    TfrmZQI020::ControlKeyDown(control, key, shift);
    if ((pressed == Qt::Key_Return || pressed == Qt::Key_Enter) && bbtSearch->isEnabled()) {
        key = 0;
        bbtSearchClick();
    }
}
