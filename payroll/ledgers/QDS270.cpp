/*
 * Shows the pay ledger of one month and pay code from whichever set of tables the derived form
 * hands to PlainLedgerForm. The constructor lays out the grid once from fixed lists, so the field
 * names used here must match the column names of the ledger statement. A search takes the month
 * from the screen, has InitWorkVar turn it into a pay period, and passes both to plainLedgerSql,
 * whose statement goes to openLedger.
 */
#include "payroll/ledgers/QDS270.h"

#include "database/procs/payroll/Months.h"
#include "framework/settings/SettingsKit.h"
#include "payroll/Columns.h"
#include "payroll/RunSearch.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"

using namespace insa;
using payroll::amountColumn;
using payroll::textColumn;

namespace {

// The fields of the grid's text and count columns; the remaining columns are amounts and are not
// listed. Keep this list in step with the constructor when such a column is added or renamed.
const QStringList kPlainLedgerTextFields
    = { QStringLiteral("ANN_AFF_DEPT_NAME"), QStringLiteral("EMP_NO"), QStringLiteral("EMP_SEX_TYPE_NAME"),
          QStringLiteral("EMP_ENT_DATE"), QStringLiteral("ANN_CLS_NAME"), QStringLiteral("PSCL_SAL_CLS_NAME"),
          QStringLiteral("EMP_K_NAME"), QStringLiteral("WORK_01_CNT"), QStringLiteral("ALLW_C003_REM"),
          QStringLiteral("ALLW_B033_REM"), QStringLiteral("ALLW_B022_REM"), QStringLiteral("ALLW_B028_REM"),
          QStringLiteral("WORK_04_05_CNT"), QStringLiteral("WORK_02_CNT"), QStringLiteral("WORK_03_CNT") };

widgets::GridColumn count(const char *field, const char *title)
{
    return settings::column(QLatin1String(field), QString::fromUtf8(title), 60, Qt::AlignRight);
}

} // namespace

PlainLedgerForm::PlainLedgerForm(
    const payroll::LedgerTables &tables, const QString &programId, const QString &caption, QWidget *parent)
    : LedgerForm(parent)
    , m_tables(tables)
{
    // The object name follows the program id, so QDS270 becomes frmQDS270, the same as the class
    // name.
    setObjectName(QStringLiteral("frm") + programId);
    setWindowTitle(caption);
    QVector<widgets::GridColumn> cols
        = { textColumn("ANN_AFF_DEPT_NAME", "부서", 120), textColumn("EMP_NO", "사원번호", 70),
              textColumn("EMP_SEX_TYPE_NAME", "성별", 40), textColumn("EMP_ENT_DATE", "입사일자", 80),
              textColumn("ANN_CLS_NAME", "직급", 60), textColumn("PSCL_SAL_CLS_NAME", "호봉", 50),
              textColumn("EMP_K_NAME", "성명", 60), amountColumn("ALLW_A001_AMT", "기본급"),
              amountColumn("ALLW_C004_AMT", "상여금"), amountColumn("PAY_NORM_AMT", "기본임금"),
              amountColumn("ALLW_B033_1H_AMT", "연근단가", 60), amountColumn("ALLW_B022_1H_AMT", "야근단가", 60),
              count("WORK_01_CNT", "근무일수"), count("ALLW_C003_REM", "적치일수"), count("ALLW_B033_REM", "연근시간"),
              count("ALLW_B022_REM", "야근시간"), count("ALLW_B028_REM", "휴근일수"), count("WORK_04_05_CNT", "결근"),
              count("WORK_02_CNT", "지각"), count("WORK_03_CNT", "조퇴") };
    // Each code becomes a field name by adding _AMT. Some codes stand for several items in one
    // column: ALLW_Z011_Z021 gives ALLW_Z011_Z021_AMT. The order here is the order on screen.
    for (const auto &[code, title] :
        std::initializer_list<std::pair<const char *, const char *>> { { "ALLW_B033", "연근수당" },
            { "ALLW_B001", "직책수당" }, { "ALLW_B004", "교통보조비" }, { "ALLW_B006", "기술수당" },
            { "ALLW_B008", "보직수당" }, { "ALLW_Z011_Z021", "전월(+/-)" }, { "ALLW_B009", "봉사료" },
            { "ALLW_B022", "야근수당" }, { "ALLW_B042", "보건수당" }, { "ALLW_B005", "근속수당" },
            { "ALLW_B021", "환경수당" }, { "ALLW_B017", "전산수당" }, { "ALLW_Z012", "추가소득" },
            { "ALLW_B028", "휴근수당" }, { "ALLW_B016", "자격수당" }, { "ALLW_B002", "개발수당" },
            { "ALLW_C005", "가족수당" }, { "ALLW_B013", "업무수당" }, { "ALLW_C002", "년차" },
            { "ALLW_A002", "시간외수당" }, { "ALLW_B018", "조정수당" }, { "ALLW_B010", "선임수당" },
            { "ALLW_B019", "출납수당" }, { "ALLW_B011", "식    대" }, { "ALLW_B024", "통신비" },
            { "ALLW_OTH", "기타수당" }, { "ALLW_B044", "성과급" }, { "ALLW_C003", "적치수당" },
            { "DEDU_A011", "갑근세" }, { "DEDU_Z002", "추가소득2" }, { "DEDU_A021", "고용보험" },
            { "DEDU_F001", "경조비" }, { "DEDU_A012", "주민세" }, { "DEDU_D02", "동호회비" }, { "DEDU_C001", "노조비" },
            { "DEDU_Y001", "년말정산" }, { "DEDU_B01", "건강보험" }, { "DEDU_D031_D041", "인사공제1" },
            { "DEDU_E011_E021_E022_E032", "마을공제" }, { "DEDU_Z001", "추가소득1" }, { "DEDU_B02", "국민연금" },
            { "DEDU_Z000", "추가소득" }, { "DEDU_E031", "출자금" }, { "DEDU_OTH", "기타공제" } }) {
        // The byte array needs a name of its own because constData() points into it and must stay
        // valid during the amountColumn call.
        const QByteArray field = QByteArray(code) + "_AMT";
        cols << amountColumn(field.constData(), title, 70);
    }
    cols << amountColumn("PAY_ALLW_TOT_AMT", "소득총액") << amountColumn("PAY_DEDU_TOT_AMT", "공제합계")
         << amountColumn("PAY_REAL_AMT", "실수령액");
    buildGrid(cols, QStringLiteral("ALLW_A001_AMT"));
    // Seven is the number of leading text columns, department to name. Adding or removing one of
    // them means changing this number too.
    rgrDef->setFixedColumns(7);
}

void PlainLedgerForm::DoSearch()
{
    const QString ym = month();
    // A month that is no month cannot give a pay period.
    if (!payroll::validMonth(ym)) {
        payroll::refuseMonth(this, medSearchPAY_YM);
        return;
    }
    // This fills WorkVar, whose FromDate and ToDate go into the query below, so it has to come
    // first. When it returns false the search ends and no new ledger is opened.
    if (!InitWorkVar(WorkVar, ym, this, 0))
        return;
    payroll::PlainLedgerQuery q;
    q.tables = m_tables;
    q.payYm = ym;
    q.payCode = payCode();
    q.fromDate = WorkVar.FromDate;
    q.toDate = WorkVar.ToDate;
    openLedger(payroll::plainLedgerSql(q), kPlainLedgerTextFields);
}

void PlainLedgerForm::DoExcel()
{
    ExportDataSetToExcel(rgrDef);
}

// The two forms differ just in their tables, program id and caption; searching and exporting are
// inherited.
TfrmQDS270::TfrmQDS270(QWidget *parent)
    : PlainLedgerForm(
        payroll::LedgerTables::confirmed(), QStringLiteral("QDS270"), QStringLiteral("확정급여대장"), parent)
{
}

TfrmQDS290::TfrmQDS290(QWidget *parent)
    : PlainLedgerForm(payroll::LedgerTables::live(), QStringLiteral("QDS290"), QStringLiteral("급여대장(전체)"), parent)
{
}
