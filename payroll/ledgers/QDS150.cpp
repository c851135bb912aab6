/*
 * Builds and runs the pay ledger screen. The constructor lays out the visible grid and a second,
 * hidden one for the export, both on cdsDef. A search turns the month, pay code, employee kind and
 * sort order into one PayLedgerQuery, adding the period, the as-of date, the exclusions and the
 * rate floor, and passes the finished SQL to openLedger. The parts are tied together by field
 * names, so a column added to either grid needs a field of that name in the ledger's SQL. The
 * export runs no query and works on the rows of the last search.
 */
#include "payroll/ledgers/QDS150.h"

#include "database/procs/payroll/Months.h"
#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/InfoValues.h"
#include "framework/settings/SettingsKit.h"
#include "payroll/Columns.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/RadioGroup.h"

#include <QLabel>

using namespace insa;
using forms::Builder;
using payroll::amountColumn;
using payroll::textColumn;

namespace {

// The personal columns and "가족" keep their text; every other column is an amount or count.
const QStringList kPlainFields
    = { QStringLiteral("ANN_AFF_DEPT_NAME"), QStringLiteral("PAY_ACC_DEPT_NAME"), QStringLiteral("EMP_NO"),
          QStringLiteral("EMP_SEX_TYPE_NAME"), QStringLiteral("EMP_ENT_DATE"), QStringLiteral("ANN_CLS_NAME"),
          QStringLiteral("PSCL_SAL_CLS_NAME"), QStringLiteral("EMP_K_NAME"), QStringLiteral("ALLW_C005_REM") };

// Amount columns of items: (code part of the column, title).
QVector<widgets::GridColumn> items(
    const char *prefix, std::initializer_list<std::pair<const char *, const char *>> list)
{
    // The order of the list is the order of the columns on screen, and each column is 70 pixels
    // wide.
    QVector<widgets::GridColumn> out;
    for (const auto &[code, title] : list) {
        // Prefix "ALLW_" and code "B033" give ALLW_B033_AMT; a combined code such as "Z011_Z021"
        // gives the single column ALLW_Z011_Z021_AMT. The named variable keeps the bytes alive
        // while constData() is in use.
        const QByteArray field = QByteArray(prefix) + code + "_AMT";
        out << amountColumn(field.constData(), title, 70);
    }
    return out;
}

} // namespace

TfrmQDS150::TfrmQDS150(QWidget *parent)
    : LedgerForm(parent)
{
    setObjectName(QStringLiteral("frmQDS150"));
    setWindowTitle(QStringLiteral("급상여 대장"));
    // DoSearch passes the index of the choice, not its caption, to ledgerEmpKindFlags, so
    // reordering or inserting choices here changes which employees a search selects.
    grpSearchEMP_KIND_CODE
        = Builder(panSearch).radioGroup(QStringLiteral("grpSearchEMP_KIND_CODE"), QStringLiteral("사원구분"),
            { QStringLiteral("전체"), QStringLiteral("임원"), QStringLiteral("정규직"), QStringLiteral("계약직"),
                QStringLiteral("임원+정규") },
            5);
    grpSearchEMP_KIND_CODE->setItemIndex(0);
    // The nine text columns of this grid are the nine names in kPlainFields. A text column added
    // here needs an entry there too, or it is treated as an amount.
    QVector<widgets::GridColumn> cols
        = { textColumn("ANN_AFF_DEPT_NAME", "부서", 120), textColumn("PAY_ACC_DEPT_NAME", "회계부서", 100),
              textColumn("EMP_NO", "사원번호", 70), textColumn("EMP_SEX_TYPE_NAME", "성별", 40),
              textColumn("EMP_ENT_DATE", "입사일자", 80), textColumn("ANN_CLS_NAME", "직급", 60),
              textColumn("PSCL_SAL_CLS_NAME", "호봉", 50), textColumn("EMP_K_NAME", "성명", 60),
              textColumn("ALLW_C005_REM", "가족", 40), amountColumn("ALLW_A001_AMT", "기본급"),
              amountColumn("ALLW_C004_AMT", "상여금"), amountColumn("PAY_NORM_AMT", "기본임금"),
              amountColumn("ALLW_B033_1H_AMT", "연근단가", 60), amountColumn("ALLW_B022_1H_AMT", "야근단가", 60),
              amountColumn("WORK_01_CNT", "근무일수", 60), amountColumn("ALLW_C003_REM", "적치일수", 60),
              amountColumn("ALLW_B033_REM", "연장시간", 60), amountColumn("ALLW_B022_REM", "심야시간", 60),
              amountColumn("ALLW_B028_REM", "휴근일수", 60), amountColumn("ALLW_B051_REM", "가산일수", 60),
              amountColumn("WORK_02_CNT", "지각", 40), amountColumn("WORK_03_CNT", "조퇴", 40) };
    // Items without a column of their own fall under "OTH". 기본급 and 상여금 are missing here because
    // they already stand among the columns above, and listing them again would show them twice.
    cols << items("ALLW_",
        { { "B033", "연장수당" }, { "B001", "직책수당" }, { "B004", "교통보조비" }, { "B006", "기술수당" },
            { "B008", "보직수당" }, { "Z011_Z021", "전월소급" }, { "B047", "정기휴가비" }, { "B022", "심야수당" },
            { "B042", "보건수당" }, { "B005", "근속수당" }, { "B021", "환경수당" }, { "B017", "전산수당" },
            { "B051", "가산수당" }, { "B028", "휴근수당" }, { "B016", "자격수당" }, { "B002", "개발수당" },
            { "C005", "가족수당" }, { "B013", "업무수당" }, { "C002", "년  차" }, { "A002", "시간외수당" },
            { "B018", "조정수당" }, { "B010", "선임수당" }, { "B019", "출납수당" }, { "B011", "식    대" },
            { "B024", "통신비" }, { "OTH", "기타수당" }, { "B044", "성과급" }, { "C003", "적   치" } });
    // The deductions follow the allowances under their own prefix, so the same code may occur on
    // both sides without a clash: "OTH" becomes ALLW_OTH_AMT above and DEDU_OTH_AMT here.
    cols << items("DEDU_",
        { { "A011", "갑근세" }, { "X002", "사원카드" }, { "A021", "고용보험" }, { "Y002", "연말정산2" },
            { "A012", "주민세" }, { "D02", "동호회비" }, { "C001", "노조비" }, { "Y001", "연말정산" },
            { "B01", "건강보험" }, { "D031_D041", "인사공제1" }, { "E011_E021_E022_E032", "마을공제" },
            { "X001", "명  찰" }, { "B02", "국민연금" }, { "Z000", "추가소득" }, { "E031", "출자금" },
            { "OTH", "기타공제" } });
    cols << amountColumn("PAY_ALLW_TOT_AMT", "소득총액") << amountColumn("PAY_DEDU_TOT_AMT", "공제합계")
         << amountColumn("PAY_REAL_AMT", "실수령액");
    buildGrid(cols, QStringLiteral("ALLW_C005_REM"));
    // The eight fixed columns run from 부서 to 성명, which leaves 가족 as the first one after them.
    // Inserting or moving a column in that range means adapting this number.
    rgrDef->setFixedColumns(8);

    // The Excel columns: a hidden grid on the same rows.
    QVector<widgets::GridColumn> excel = { textColumn("ANN_AFF_DEPT_NAME", "부서", 120),
        textColumn("PAY_ACC_DEPT_NAME", "회계부서", 100), textColumn("EMP_NO", "사원번호", 70),
        textColumn("EMP_SEX_TYPE_NAME", "성별", 40), textColumn("EMP_BIRTH_DATE", "생년월일", 80),
        textColumn("EMP_ENT_DATE", "입사일자", 80), textColumn("EMP_RET_DATE", "퇴사일자", 80),
        textColumn("WORK_TERM", "근속년월", 70), textColumn("ANN_POS_NAME", "직위", 60),
        textColumn("ANN_CLS_NAME", "직급", 60), textColumn("ANN_DUTY_NAME", "직책", 60),
        textColumn("PSCL_SAL_CLS_NAME", "호봉", 50), textColumn("EMP_SCH_NAME", "학력", 60),
        textColumn("EMP_K_NAME", "성명", 60), amountColumn("PAY_NORM_AMT", "기본임금"),
        amountColumn("ALLW_B033_1H_AMT", "연근단가"), amountColumn("ALLW_B022_1H_AMT", "야근단가"),
        amountColumn("PAY_ALLW_TOT_AMT", "소득총액"), amountColumn("PAY_DEDU_TOT_AMT", "공제합계"),
        amountColumn("PAY_REAL_AMT", "실수령액"), amountColumn("ALLW_B033_REM", "연장시간"),
        amountColumn("ALLW_B033_AMT", "연장수당"), amountColumn("ALLW_B022_REM", "심야시간"),
        amountColumn("ALLW_B022_AMT", "심야수당"), amountColumn("ALLW_C003_REM", "적치일수"),
        amountColumn("ALLW_C003_AMT", "적치수당"), amountColumn("ALLW_B028_REM", "휴근일수"),
        amountColumn("ALLW_B028_AMT", "휴근수당"), amountColumn("ALLW_C002_REM", "년차"),
        amountColumn("ALLW_C002_AMT", "년차수당"), amountColumn("WORK_01_CNT", "근무일수"),
        amountColumn("WORK_04_05_CNT", "결근"), amountColumn("WORK_02_CNT", "지각"),
        amountColumn("WORK_03_CNT", "조퇴"), amountColumn("FIX_AMT", "고정급") };
    // Overtime, night work, holiday work, 적치 and 년차 are left out of this list because their
    // amounts already stand beside their quantities above. B050 comes last so that its day count,
    // added next, follows it directly. B050 and Z012 have columns in the export but none on
    // screen.
    excel << items("ALLW_",
        { { "A001", "기본급" }, { "B001", "직책수당" }, { "B002", "개발수당" }, { "B004", "교통보조비" },
            { "B013", "업무수당" }, { "B018", "조정수당" }, { "C004", "상여금" }, { "B042", "보건수당" },
            { "B005", "근속수당" }, { "B016", "자격수당" }, { "B006", "기술수당" }, { "B010", "선임수당" },
            { "B008", "보직수당" }, { "B017", "전산수당" }, { "B019", "출납수당" }, { "B024", "통신비" },
            { "B011", "식    대" }, { "Z011_Z021", "전월소급" }, { "B047", "정기휴가비" }, { "B021", "환경수당" },
            { "Z012", "추가소득" }, { "A002", "시간외수당" }, { "OTH", "기타수당" }, { "B044", "성과급" },
            { "B050", "휴업수당" } });
    excel << amountColumn("ALLW_B050_REM", "휴업일수") << amountColumn("ALLW_B051_AMT", "가산수당")
          << amountColumn("ALLW_B051_REM", "가산일수") << amountColumn("ALLW_C005_AMT", "가족수당")
          << textColumn("ALLW_C005_REM", "가족인원", 60);
    // Z001 and Z002 are exported as columns of their own, though the visible grid has none for
    // them.
    excel << items("DEDU_",
        { { "A011", "갑근세" }, { "A012", "주민세" }, { "B01", "건강보험" }, { "B02", "국민연금" },
            { "A021", "고용보험" }, { "Y001", "연말정산" }, { "Y002", "연말정산2" },
            { "E011_E021_E022_E032", "마을공제" }, { "E031", "출자금" }, { "C001", "노조비" },
            { "D031_D041", "인사공제1" }, { "D02", "동호회비" }, { "Z000", "추가소득" }, { "Z001", "추가소득1" },
            { "Z002", "추가소득2" }, { "X001", "명" }, { "X002", "사원카드" }, { "OTH", "기타공제" } });
    excel << textColumn("EMP_ADDR", "주소", 200);
    // Sharing cdsDef means one search fills both grids, so the export needs no second query and
    // has the same rows as the screen.
    rgrExcel = Builder(panDisp).grid(QStringLiteral("rgrExcel"), cdsDef, excel);
    rgrExcel->hide();
}

// Collects the search values into a PayLedgerQuery and opens the ledger with it. Each early return
// comes before openLedger, so a refused search leaves the rows already listed in place.
void TfrmQDS150::DoSearch()
{
    if (!m_search.check(this))
        return;
    const QString ym = month();
    const QString code = payCode();
    // Sets the period in WorkVar for the chosen month. It has to come before the query is filled,
    // because fromDate, toDate and the as-of date below are all taken from it.
    if (!InitWorkVar(WorkVar, ym, this, 0))
        return;
    payroll::PayLedgerQuery q;
    q.payYm = ym;
    q.payCode = code;
    q.fromDate = WorkVar.FromDate;
    q.toDate = WorkVar.ToDate;
    // The personal data are shown as of this date, which is worked out from the run and the
    // period's last day.
    q.asOfDate = payroll::ledgerAsOfDate(dbsDB(), ym, code, WorkVar.ToDate, true);
    q.empKindFlags = payroll::ledgerEmpKindFlags(grpSearchEMP_KIND_CODE->itemIndex());
    // The index is passed on unchanged as the sort order, so the choices of grpDataKind and the
    // orders known to payLedgerSql have to stay in step.
    q.order = grpDataKind->itemIndex();
    // Of the exclusion lists this screen applies the one for the ledger; the bank-transfer screen
    // takes its own from the same settings.
    q.excludedEmpNos = lib::PayrollExclusions::read(dbsDB()).ledger;
    // The floor is read from the settings under its code, with a built-in default handed along.
    q.rateFloor = lib::infoValue(dbsDB(), payroll::kLedgerRateFloorCode, payroll::kLedgerRateFloorDefault);
    openLedger(payroll::payLedgerSql(q), kPlainFields);
}

// Exports through the hidden grid, so the file gets its column list and not the visible one. The
// heading joins month, pay name and employee kind: with 정규직 chosen, index 2, it ends in " / 정규직".
// Without a choice the index is negative and the last part stays empty, while its separator
// remains.
void TfrmQDS150::DoExcel()
{
    const int kind = grpSearchEMP_KIND_CODE->itemIndex();
    ExportDataSetToExcel(rgrExcel,
        payroll::shownMonth(month()) + QStringLiteral(" / ") + wlbSearchPAY_NAME->text() + QStringLiteral(" / ")
            + (kind >= 0 ? grpSearchEMP_KIND_CODE->items().value(kind) : QString()));
}
