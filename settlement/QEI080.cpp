/*
 * Lists the settlements of a retirement year and creates or cancels the filing file for them.
 * DoSearch checks the year, fetches the rows and copies them into a list data set built from
 * kColumns, keeping the year in m_shownYear. Creating and cancelling then work on that remembered
 * year and not on what the year box holds by now. The creation goes through the shared FilingRun,
 * which gets one callback to write the file and another to search again.
 */
#include "settlement/QEI080.h"

#include "database/procs/settlement/RetirementFiling.h"
#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/FlagMark.h"
#include "framework/lib/InfoValues.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/ScreenGate.h"
#include "framework/lib/Validation.h"
#include "framework/settings/SettingsKit.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Panel.h"

#include <QDate>

using namespace insa;
using forms::Builder;
namespace filing = procs::settlement;

namespace {

const QString kYearCaption = QStringLiteral("퇴직년도 : ");

// The file's three employee lists (information values, docs/operations.md).
filing::RetirementFilingLists retirementLists(db::Connection &c)
{
    // The braces fill the struct by position, so exchanging two of the calls would still compile
    // but hand the wrong list to the queries.
    return { lib::infoList(c, QStringLiteral("77"), QString()), lib::infoList(c, QStringLiteral("78"), QString()),
        lib::infoList(c, QStringLiteral("79"), QString()) };
}

QString employeeColumns()
{
    // The fragment depends on the aliases of the query it is put into: B has to be the employee's
    // table and A the one that holds RCAL_RET_DATE.
    return EmpColumnsSQL(EmpColsBasic, QStringLiteral("B"), SqlExpr("A.RCAL_RET_DATE"), true);
}

// The list's columns.
const FilingListColumn kColumns[] = { { "EMP_NO", "사원번호", 70, false }, { "EMP_K_NAME", "성명", 60, false },
    { "ANN_AFF_DEPT_NAME", "부서", 100, false }, { "EMP_ACC_DEPT_NAME", "회계부서", 64, false },
    { "ANN_POS_NAME", "직위", 60, false }, { "ANN_CLS_NAME", "직급", 60, false },
    { "RCAL_MNG_NO", "관리번호", 70, false }, { "RCAL_TYPE_NAME", "구분", 60, false },
    { "RCAL_CALC_OX", "정산여부", 60, false }, { "RCAL_CLOSE_OX", "파일생성", 60, false },
    { "RCAL_BGN_DATE", "퇴직기산일", 80, false }, { "RCAL_END_DATE", "퇴직일자", 80, false },
    { "RCAL_RET_TOT_AMT", "퇴직금계", 70, true }, { "RCAL_TAX_CALC_TOT_AMT", "원천징수액", 70, true },
    { "RCAL_INSU_NAME", "연금적용", 64, false }, { "RCAL_TAX_AMT_2016", "특례", 97, true, {}, false },
    { "RCAL_REAL_TAX_AMT", "신고대상세액", 88, true }, { "RCAL_RET_REAL_AMT", "실퇴직금", 70, true },
    { "RCAL_TAX_CALC_INCM_AMT", "결정소득세", 87, true }, { "RCAL_TAX_CALC_RESD_AMT", "결정주민세", 64, true },
    { "RCAL_BANK_DATE", "입금일", 101, false } };

} // namespace

FilingRun &TfrmQEI080::filing()
{
    // A function-local static is built at the first call, so it exists when the constructor passes
    // it to the base class, before this object's own members do.
    static FilingRun run;
    return run;
}

TfrmQEI080::TfrmQEI080(QWidget *parent)
    : FilingForm(parent, filing(), QStringLiteral("RCAL"))
{
    setObjectName(QStringLiteral("frmQEI080"));
    setWindowTitle(QStringLiteral("퇴직 전산매체 파일 생성"));
    m_company = installedFilingCompany();
    for (QWidget *b : { static_cast<QWidget *>(bbtAdd), static_cast<QWidget *>(bbtEdit),
             static_cast<QWidget *>(bbtDelete), static_cast<QWidget *>(bbtSave) })
        settings::dropButton(b);
    panInput->hide();

    Builder s(panSearch);
    medSearchRCAL_RET_DATE_Year = s.maskEdit(
        QStringLiteral("medSearchRCAL_RET_DATE_Year"), QStringLiteral("퇴직년도"), QStringLiteral("9999;0;_"), 50);

    // Second names for controls the base class has already created; no new widgets are made here.
    lblRCAL_CLOSE_OX = m_fileMarkLabel;
    edtRCAL_CLOSE_OX = m_fileMark;

    // A flag that is not set stands out; the special-case tax stays out of view.
    rgrDef = buildList(kColumns, { QStringLiteral("RCAL_CALC_OX"), QStringLiteral("RCAL_CLOSE_OX") });
    cdsDef = m_list;
}

void TfrmQEI080::FormCreate()
{
    FilingForm::FormCreate();
    AllowAdd = AllowEdit = AllowDelete = 0;
    InitFormControls(this);
    // A user who fails the HR check gets no default year, and the file buttons are not set either.
    if (!CheckHrScreen(this))
        return;
    medSearchRCAL_RET_DATE_Year->setText(GetToday().left(4));
    SetFileButtons();
}

QString TfrmQEI080::year() const
{
    return medSearchRCAL_RET_DATE_Year->text().trimmed();
}

void TfrmQEI080::DoSearch()
{
    // An empty result means that the year was refused. The rows on show and m_shownYear then stay
    // as they were.
    const QString y = searchedYear(medSearchRCAL_RET_DATE_Year, QStringLiteral("퇴직년도를 제대로 입력하세요."));
    if (y.isEmpty())
        return;
    db::Connection &c = dbsDB();
    showFileMark(filing::retirementFileMarked(c, y));

    const QVector<filing::RetirementFilingRow> rows
        = filing::retirementFilingRows(c, y, retirementLists(c), employeeColumns());
    // From here on the file buttons act on this year, even when the user types another one without
    // searching.
    m_shownYear = y;
    // RCAL_RET_DATE and RCAL_TYPE are not in kColumns, so they are named here for the set calls
    // below to find them.
    startList(kColumns, { { QStringLiteral("RCAL_RET_DATE"), 10 }, { QStringLiteral("RCAL_TYPE"), 1 } });
    for (const filing::RetirementFilingRow &r : rows) {
        cdsDef->append();
        auto set = [&](const char *field, const QVariant &value) {
            cdsDef->fieldByName(QLatin1String(field)).setValue(value);
        };
        set("EMP_NO", r.empNo);
        set("EMP_K_NAME", r.empName);
        set("ANN_AFF_DEPT_NAME", r.deptName);
        set("EMP_ACC_DEPT_NAME", r.accDeptName);
        set("ANN_POS_NAME", r.posName);
        set("ANN_CLS_NAME", r.clsName);
        set("RCAL_MNG_NO", managementNoText(r.mngNo));
        set("RCAL_TYPE_NAME",
            r.type == u"1"       ? QStringLiteral("퇴직")
                : r.type == u"2" ? QStringLiteral("중간")
                                 : QString());
        set("RCAL_CALC_OX", flagMark(r.calcYn));
        set("RCAL_CLOSE_OX", flagMark(r.closeYn));
        set("RCAL_BGN_DATE", r.bgnDate);
        set("RCAL_END_DATE", r.endDate(y));
        set("RCAL_RET_TOT_AMT", r.retTotAmt);
        // The total may have no value. A null then leaves the cell empty, where a 0 would read as
        // a computed tax of nothing.
        const std::optional<qint64> withheld = r.taxCalcTotAmt();
        set("RCAL_TAX_CALC_TOT_AMT", withheld ? QVariant(*withheld) : QVariant());
        set("RCAL_INSU_NAME", r.pension() ? QStringLiteral("이연") : QString());
        set("RCAL_TAX_AMT_2016", r.taxAmt2016);
        set("RCAL_REAL_TAX_AMT", r.realTaxAmt());
        set("RCAL_RET_REAL_AMT", r.retRealAmt);
        set("RCAL_TAX_CALC_INCM_AMT", r.taxCalcIncmAmt);
        set("RCAL_TAX_CALC_RESD_AMT", r.taxCalcResdAmt);
        set("RCAL_BANK_DATE", r.bankDate);
        set("RCAL_RET_DATE", r.retDate);
        set("RCAL_TYPE", r.type);
        cdsDef->post();
    }
    finishList();
}

void TfrmQEI080::ListStateSet()
{
    FilingForm::ListStateSet();
    AllowExcel = RecordCount > 0;
}

void TfrmQEI080::bbtCreateFileClick()
{
    db::Connection &c = dbsDB();
    const QString y = m_shownYear;
    const filing::RetirementFilingLists lists = retirementLists(c);
    // The guard returns the reason for a refusal, or an empty text when the file may be written.
    // It runs before the filing state is touched.
    const QString refusal = filing::retirementFilingGuard(c, y, lists.guard);
    if (!refusal.isEmpty()) {
        MsgBox(refusal, QStringLiteral("생성불가"), MsgError);
        return;
    }
    const filing::FilingCompany company = m_company;
    FilingRun::Spec spec { QStringLiteral("EA"), kYearCaption, y,
        QStringLiteral("퇴직소득 전산매체 파일생성중 입니다."), company.bizNo };
    // The callback captures local variables by reference, so it has to run before this method
    // returns.
    filing().run(
        this, spec,
        [&](const QString &path, filing::FilingWarnings &warnings) {
            filing::RetirementFilingRun run { path, y, GetToday(), company, filingContact(c, 0, 0), SessionEmpNo,
                LocalIP };
            // SaveOk becomes 1 only after the writer has returned; an exception on the way leaves
            // it at 0.
            SaveOk = 0;
            // The rows are queried again instead of being taken from the list, so the file holds
            // the data as they are at the time of writing.
            filing::writeRetirementFile(
                c, run, filing::retirementFilingRows(c, y, lists, employeeColumns()), &warnings);
            SaveOk = 1;
        },
        [this] { DoSearch(); });
}

void TfrmQEI080::bbtCancelFileClick()
{
    db::Connection &c = dbsDB();
    const QString y = m_shownYear;
    // The mark is read from the database when the callback runs, not from the edit box, which
    // shows the state at the last search.
    cancelFileCreation(
        kYearCaption, y, QStringLiteral("파일생성이 되지 않았으므로, 생성취소 할수 없습니다."),
        [&] { return filing::retirementFileMarked(c, y); },
        [&] { filing::cancelRetirementFiling(c, y, SessionEmpNo, LocalIP); });
}

void TfrmQEI080::DoExcel()
{
    ExportDataSetToExcel(rgrDef, medSearchRCAL_RET_DATE_Year->text() + QStringLiteral("년 퇴직자 현황 "));
}
