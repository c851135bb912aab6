/*
 * Lists the regular employees in service on a date with their age, wage-peak dates and annual pay,
 * and sorts the rows in memory. DoSearch runs one query for the raw figures, has wagePeakAge and
 * wagePeakPay derive the rest row by row, orders the rows by birth date and then writes them into
 * cdsDef, whose fields it builds anew each time. The dataset is therefore not tied to the query,
 * which is closed before the first row is written. A title click later reorders cdsDef without
 * going back to the database.
 */
#include "settlement/QES090.h"

#include "database/procs/common/PaySql.h"
#include "database/procs/settlement/WagePeak.h"
#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/forms/ReportLauncher.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/ScreenGate.h"
#include "framework/lib/Validation.h"
#include "framework/lib/WorkPeriod.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"

#include <algorithm>

using namespace insa;
using forms::Builder;

namespace {

// The columns a title click sorts by.
const QStringList kSortable { QStringLiteral("ANN_AFF_DEPT_NAME"), QStringLiteral("EMP_NO"),
    QStringLiteral("EMP_K_NAME"), QStringLiteral("ANN_POS_NAME"), QStringLiteral("ANN_CLS_NAME"),
    QStringLiteral("EMP_SAL_CLS_NAME"), QStringLiteral("AGE"), QStringLiteral("END_DATE") };

// The fields of the in-memory dataset, grouped by type. DoSearch writes its rows by field name, so
// a key put into Row::values needs an entry in one of these three lists; AGE is the exception and
// is added on its own.
const char *const kTextFields[] = { "ANN_AFF_DEPT_NAME", "EMP_NO", "EMP_K_NAME", "ANN_POS_NAME", "ANN_CLS_NAME",
    "EMP_SAL_CLS_NAME", "EMP_SOCID", "BIRTH_DATE", "EMP_ENT_DATE", "PEAK1", "PEAK2", "PEAK3", "PEAK4", "END_DATE",
    "PEAK_YN", "EMP_LUNI_YN", "PSCL_SAL_CLS_CODE" };
const char *const kAmountFields[] = { "SCLS_BASIC_AMT", "ALLW_AMT", "BLLW_AMT", "BA_AMT", "BONUS_AMT", "YEAR_PAY" };
// In the same order as the shares array in DoSearch, since the two are paired by index.
const char *const kShareFields[] = { "YEAR_PAY_10", "YEAR_PAY_15", "YEAR_PAY_20" };

} // namespace

TfrmQES090::TfrmQES090(QWidget *parent)
    : TfrmListForm(parent)
{
    setObjectName(QStringLiteral("frmQES090"));
    setWindowTitle(QStringLiteral("임금피크대상자조회"));
    Builder s(panSearch);
    medSearch_DATE = s.dateEdit(QStringLiteral("medSearch_DATE"), QStringLiteral("조회일자"));
    s.layout()->addStretch(1);
    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    AddList(cdsDef, AtBrowseEnd::Keep);
    rgrDef = Builder(panDisp).grid(QStringLiteral("rgrDef"), cdsDef,
        { { "ANN_AFF_DEPT_NAME", "부서", 100 }, { "EMP_NO", "사원번호", 68 }, { "EMP_K_NAME", "성명", 60 },
            { "ANN_POS_NAME", "직위", 55 }, { "ANN_CLS_NAME", "직급", 60 }, { "EMP_SAL_CLS_NAME", "호봉", 64 },
            { "EMP_SOCID", "주민등록번호", 111 }, { "BIRTH_DATE", "생년월일", 81 }, { "EMP_ENT_DATE", "입사일자", 89 },
            { "AGE", "나이", 54 }, { "YEAR_PAY", "연봉", 100, "#,##0" }, { "YEAR_PAY_10", "연봉10%", 100, "#,##0" },
            { "YEAR_PAY_15", "연봉15%", 100, "#,##0" }, { "YEAR_PAY_20", "연봉20%", 100, "#,##0" },
            { "PEAK2", "만57세", 80 }, { "PEAK3", "만58세", 80 }, { "PEAK4", "만59세", 80 },
            { "END_DATE", "정년일자", 80 }, { "PEAK_YN", "피크적용", 64 }, { "EMP_LUNI_YN", "조합여부", 64 } });
    // The columns from department to pay step stay in view while the grid is scrolled sideways.
    rgrDef->setFixedColumns(6);
    HideRecordTools(this);
}

void TfrmQES090::FormCreate()
{
    TfrmListForm::FormCreate();
    InitFormControls(this);
    // If this check or the next one fails, the form is left without a date and without the sorting
    // by title.
    if (!CheckHrScreen(this))
        return;
    if (!InitWorkVar(WorkVar, QString(), this, -1))
        return;
    medSearch_DATE->setText(GetToday());
    // A title click orders the rows in memory.
    connect(rgrDef, &widgets::Grid::titleClicked, this, widgets::handler(this, [this](int column) {
        // The grid reports a column index, while the dataset sorts by field name. Titles outside
        // kSortable, such as the annual pay, do nothing, and neither does a click before the first
        // search.
        const QString field = rgrDef->columns().value(column).field;
        if (cdsDef->isActive() && kSortable.contains(field))
            cdsDef->setIndexFieldNames(field);
    }));
    RefreshListState();
}

void TfrmQES090::DoSearch()
{
    const QString date = medSearch_DATE->text();
    if (!IsValidDate(date, false)) {
        Refuse(medSearch_DATE, QStringLiteral("조회일자를 제대로 입력하세요."), QStringLiteral("조건오류"));
        Mode = 0;
        SetButtonState();
        return;
    }
    const SqlExpr emp("A.EMP_NO");
    // The kind of employment as it stood on the search date, used in the WHERE clause below to
    // keep only the regular staff.
    const QString kind = AnnAsOfSQL(emp, SqlArg(date), QStringLiteral("ANN_KIND_NAME"));
    // There is no ELSE, so an employee with none of the codes gets NULL and not 0, while a
    // matching row with an empty amount counts as 0. The code sets used below are nested: with
    // A001 = 100, B001 = 50 and B005 = 30, ALLW_AMT is 180, BLLW_AMT 150 and BA_AMT 100. The three
    // sums overlap and must not be added together.
    auto sum = [](const QString &codes) {
        return QStringLiteral("SUM(CASE WHEN ALLW_CODE IN (%1) THEN COALESCE(PALW_AMT, 0) END)").arg(codes);
    };
    // The pay scale row is the latest one begun by the search date: with scales from 2021-01-01
    // and 2023-01-01, a search for 2022-06-30 takes the first. Both pay joins are LEFT JOINs, so
    // an employee without a scale or allowances is still listed. Someone whose retirement date is
    // the search date itself still counts as serving.
    db::Query q(dbsDB(),
        QStringLiteral("SELECT ") + EmpColumnsSQL(EmpColsBasic, QStringLiteral("A"), SqlArg(date), true)
            + QStringLiteral("A.EMP_LUNI_YN, P.PSCL_SAL_CLS_CODE, ")
            + CodeNameSQL(QStringLiteral("Q007"), SqlExpr("P.PSCL_SAL_CLS_CODE"))
            + QStringLiteral(" EMP_SAL_CLS_NAME, ")
            + procs::payroll::basicPaySql(dbsDB().engine(), QStringLiteral("A.EMP_NO"), QStringLiteral(":pSh_Date"))
            + QStringLiteral(
                " SCLS_BASIC_AMT, W.ALLW_AMT, W.BLLW_AMT, W.BA_AMT FROM QA010MS A LEFT JOIN "
                "QD050MS P ON P.EMP_NO = A.EMP_NO AND P.PSCL_BGN_DATE = (SELECT MAX(P2.PSCL_BGN_DATE) FROM QD050MS "
                "P2 WHERE P2.EMP_NO = A.EMP_NO AND P2.PSCL_BGN_DATE <= :pSh_Date) LEFT JOIN (SELECT EMP_NO, ")
            + sum(QStringLiteral("'A001', 'B001', 'B002', 'B005', 'B006', 'B008', 'B010', 'B013', 'B016', 'B017', "
                                 "'B052', 'B018', 'B019', 'B024', 'B011', 'B004', 'C005'"))
            + QStringLiteral(" ALLW_AMT, ") + sum(QStringLiteral("'A001', 'B001', 'B002'"))
            + QStringLiteral(" BLLW_AMT, ") + sum(QStringLiteral("'A001'"))
            + QStringLiteral(" BA_AMT FROM QD041DT WHERE PAY_CODE = '01' AND PALW_BGN_DATE <= :pSh_Date AND "
                             "(PALW_END_DATE IS NULL OR PALW_END_DATE >= :pSh_Date) GROUP BY EMP_NO) W ON W.EMP_NO "
                             "= A.EMP_NO WHERE (A.EMP_RET_DATE IS NULL OR A.EMP_RET_DATE >= :pSh_Date) AND "
                             "COALESCE(A.EMP_EXEPT_YN, 'N') <> 'Y' AND ")
            + kind + QStringLiteral(" = '정규직'"));
    // One bind serves every place where :pSh_Date occurs, including the one inside the basic pay
    // expression.
    q.bind(QStringLiteral("pSh_Date"), date).exec();

    // The rows with their derived figures, by birth date (rows without one last).
    struct Row
    {
        QHash<QString, QVariant> values;
        QString birth;
    };
    QList<Row> rows;
    while (q.next()) {
        Row row;
        for (const char *f : { "ANN_AFF_DEPT_NAME", "EMP_NO", "EMP_K_NAME", "ANN_POS_NAME", "ANN_CLS_NAME",
                 "EMP_SAL_CLS_NAME", "EMP_SOCID", "EMP_ENT_DATE", "EMP_LUNI_YN", "PSCL_SAL_CLS_CODE" })
            row.values.insert(QLatin1String(f), q.str(QLatin1String(f)));
        // Keeps "no value" apart from 0, so that the pay calculation can tell the two cases apart.
        auto amount = [&](const char *f) {
            return q.isNull(QLatin1String(f)) ? std::nullopt : std::optional(q.int64(QLatin1String(f)));
        };
        // The age figures come from EMP_SOC_ID, while the grid shows EMP_SOCID.
        const auto age = procs::settlement::wagePeakAge(q.str(QStringLiteral("EMP_SOC_ID")), date);
        const auto pay = procs::settlement::wagePeakPay(
            { amount("SCLS_BASIC_AMT"), amount("ALLW_AMT"), amount("BLLW_AMT"), amount("BA_AMT") });
        auto set = [&](const char *f, const std::optional<qint64> &v) {
            row.values.insert(QLatin1String(f), v ? QVariant(static_cast<qlonglong>(*v)) : QVariant());
        };
        set("ALLW_AMT", amount("ALLW_AMT"));
        set("BLLW_AMT", amount("BLLW_AMT"));
        set("BA_AMT", amount("BA_AMT"));
        set("SCLS_BASIC_AMT", pay.scaleBasic);
        set("BONUS_AMT", pay.bonus);
        set("YEAR_PAY", pay.yearPay);
        set("AGE", age.age ? std::optional<qint64>(*age.age) : std::nullopt);
        // A yearly pay of 40,000,000 gives 4,000,000, 6,000,000 and 8,000,000. Without a yearly
        // pay the three shares stay empty too.
        const double shares[] = { 0.1, 0.15, 0.2 };
        for (int i = 0; i < 3; ++i)
            row.values.insert(QLatin1String(kShareFields[i]),
                pay.yearPay ? QVariant(static_cast<double>(*pay.yearPay) * shares[i]) : QVariant());
        row.values.insert(QStringLiteral("BIRTH_DATE"), age.birthDate);
        row.values.insert(QStringLiteral("PEAK1"), age.peak55);
        row.values.insert(QStringLiteral("PEAK2"), age.peak57);
        row.values.insert(QStringLiteral("PEAK3"), age.peak58);
        row.values.insert(QStringLiteral("PEAK4"), age.peak59);
        row.values.insert(QStringLiteral("END_DATE"), age.endDate);
        row.values.insert(QStringLiteral("PEAK_YN"), age.peak ? QStringLiteral("Y") : QStringLiteral("N"));
        // The comparison is by text, so "9999" lands behind any birth date that begins with its
        // four-digit year.
        row.birth = age.birthDate.isEmpty() ? QStringLiteral("9999") : age.birthDate;
        rows << row;
    }
    q.close();
    // Stable, so employees born on the same day keep the order in which the query delivered them.
    std::stable_sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) { return a.birth < b.birth; });

    cdsDef->close();
    // The fields of the previous search must go first, or the ones added below would be there
    // twice. The fields have to be defined before createDataSet, and that must come before the
    // first append.
    cdsDef->clearFields();
    for (const char *f : kTextFields)
        cdsDef->addField(QLatin1String(f), data::FieldType::String, 20);
    cdsDef->addField(QStringLiteral("AGE"), data::FieldType::Integer);
    for (const char *f : kAmountFields)
        cdsDef->addField(QLatin1String(f), data::FieldType::LargeInt);
    for (const char *f : kShareFields)
        cdsDef->addField(QLatin1String(f), data::FieldType::Float);
    cdsDef->createDataSet();
    for (const Row &row : std::as_const(rows)) {
        cdsDef->append();
        // The hash has no fixed order, which does no harm because each value finds its field by
        // name.
        for (auto it = row.values.cbegin(); it != row.values.cend(); ++it)
            cdsDef->fieldByName(it.key()).setValue(it.value());
        cdsDef->post();
    }
    cdsDef->first();
    // Set on every search, because the field definitions were made anew above.
    for (const char *f : { "YEAR_PAY", "YEAR_PAY_10", "YEAR_PAY_15", "YEAR_PAY_20" })
        cdsDef->fieldByName(QLatin1String(f)).setDisplayFormat(QStringLiteral("#,##0"));
    RefreshListState();
}

void TfrmQES090::DoExcel()
{
    if (cdsDef->isActive())
        ExportDataSetToExcel(rgrDef);
}
