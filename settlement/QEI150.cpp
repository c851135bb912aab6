/*
 * Shows the computed settlements of one year and writes the filing files that go with them. A
 * search reads the rows into m_rows, remembers their year in m_shownYear and copies them into the
 * base class's list for display. The earned-income file and the dependant update then work from
 * m_rows, not from the grid, so a search has to come first. The base class supplies the list, the
 * file mark and the shared steps of creating and cancelling a file; the queries and file writers
 * are called from procs::settlement.
 */
#include "settlement/QEI150.h"

#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/CommonUtils.h"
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
#include "settlement/QEP150.h"

#include <QDate>

using namespace insa;
using forms::Builder;
namespace filing = procs::settlement;

namespace {

const QString kSettlementYearCaption = QStringLiteral("정산년도 : ");

// The list's columns.
const FilingListColumn kSettlementColumns[] = { { "EMP_NO", "사원번호", 70, false, Qt::AlignCenter },
    { "EMP_K_NAME", "성명", 60, false, Qt::AlignCenter }, { "ANN_AFF_DEPT_NAME", "부서", 100, false, Qt::AlignLeft },
    { "ANN_KIND_NAME", "사원", 60, false, Qt::AlignCenter }, { "ANN_POS_NAME", "직위", 80, false, Qt::AlignCenter },
    { "ANN_CLS_NAME", "직급", 60, false, Qt::AlignCenter }, { "YCAL_MNG_NO", "관리번호", 70, false, Qt::AlignCenter },
    { "YCAL_TYPE_NAME", "정산구분", 60, false, Qt::AlignCenter },
    { "YCAL_CALC_OX", "정산여부", 60, false, Qt::AlignCenter },
    { "YCAL_CLOSE_OX", "파일생성", 60, false, Qt::AlignCenter },
    { "YCAL_BGN_DATE", "귀속시작일", 80, false, Qt::AlignCenter },
    { "YCAL_END_DATE", "귀속종료일", 80, false, Qt::AlignCenter },
    { "YCAL_TAX_RSLT_INCM_AMT", "차감징수액", 80, true, Qt::AlignRight },
    // The effective rate as the file carries it: 35 is 3.5 % of the total pay.
    { "REAL_RATE", "실효세율(0.1%)", 113, true, Qt::AlignLeft },
    { "YCAL_TAXD_11_PRAS_DAMT", "연금저축 공제대상액", 120, true, Qt::AlignLeft } };

} // namespace

// The function-local static lives as long as the program, so a screen opened again finds the state
// the last one left. It can be handed to the base constructor because it needs none of this
// object's members.
FilingRun &TfrmQEI150::filing()
{
    static FilingRun run;
    return run;
}

TfrmQEI150::TfrmQEI150(QWidget *parent)
    : FilingForm(parent, filing(), QStringLiteral("YCAL"))
{
    setObjectName(QStringLiteral("frmQEI150"));
    setWindowTitle(QStringLiteral("연말정산 전산매체 파일 생성"));
    // The installation's company is the default; a later setCompany() replaces it, and
    // FormCreate() leaves it alone.
    m_company = installedFilingCompany();
    // The casts give the braced list one element type, without which the range-for could not
    // deduce it.
    for (QWidget *b : { static_cast<QWidget *>(bbtAdd), static_cast<QWidget *>(bbtEdit),
             static_cast<QWidget *>(bbtDelete), static_cast<QWidget *>(bbtSave), static_cast<QWidget *>(bbtExcel) })
        settings::dropButton(b);
    panInput->hide();

    Builder s(panSearch);
    medSearchYCAL_YEAR
        = s.maskEdit(QStringLiteral("medSearchYCAL_YEAR"), QStringLiteral("정산년도"), QStringLiteral("9999;0;_"), 50);

    bbtCreateMediFile = addFileButton(QStringLiteral("bbtCreateMediFile"), QStringLiteral("의료파일"));
    connect(
        bbtCreateMediFile, &QPushButton::clicked, this, widgets::handler(this, &TfrmQEI150::bbtCreateMediFileClick));
    // The donation file follows, hidden, enabled with the file buttons.
    bbtCreateProvFile = addFileButton(QStringLiteral("bbtCreateProvFile"), QStringLiteral("기부금파일"));
    bbtCreateProvFile->hide();
    connect(
        bbtCreateProvFile, &QPushButton::clicked, this, widgets::handler(this, &TfrmQEI150::bbtCreateProvFileClick));
    // The other-income file is never offered here: its button is not shown, nor enabled with the
    // file buttons.
    bbtCreateEtcFile = addBarButton(QStringLiteral("bbtCreateEtcFile"), QStringLiteral("기타소득"));
    bbtCreateEtcFile->hide();
    connect(bbtCreateEtcFile, &QPushButton::clicked, this, widgets::handler(this, &TfrmQEI150::bbtCreateEtcFileClick));
    medSubm_Date = addSubmissionDateEdit();

    Button1 = addBarButton(QStringLiteral("Button1"), QStringLiteral("부양가족 update"));
    connect(Button1, &QPushButton::clicked, this, widgets::handler(this, &TfrmQEI150::Button1Click));
    lblYCAL_CLOSE_OX = m_fileMarkLabel;
    edtYCAL_CLOSE_OX = m_fileMark;

    // A flag that is not set stands out.
    rgrDef = buildList(kSettlementColumns, { QStringLiteral("YCAL_CALC_OX"), QStringLiteral("YCAL_CLOSE_OX") });
    // A second pointer to the base class's list, as edtYCAL_CLOSE_OX is to its file mark; neither
    // is a separate object to fill or free.
    cdsDef = m_list;
}

void TfrmQEI150::FormCreate()
{
    FilingForm::FormCreate();
    // Cleared after the base FormCreate(), so that nothing set there can turn them on again.
    AllowAdd = AllowEdit = AllowDelete = AllowExcel = 0;
    InitFormControls(this);
    // If the check fails, the year stays unset and SetFileButtons() is not reached from here.
    if (!CheckHrScreen(this))
        return;
    medSearchYCAL_YEAR->setText(GetToday().left(4));
    SetFileButtons();
}

QString TfrmQEI150::year() const
{
    return medSearchYCAL_YEAR->text().trimmed();
}

void TfrmQEI150::DoSearch()
{
    const QString y = searchedYear(medSearchYCAL_YEAR, QStringLiteral("정산년도를 제대로 입력하세요."));
    if (y.isEmpty())
        return;
    db::Connection &c = dbsDB();
    showFileMark(filing::earnedIncomeFileMarked(c, y));

    // The employee columns are built for table alias B with the row's own YCAL_END_DATE as their
    // date expression, not today's date.
    m_rows = filing::earnedIncomeRows(
        c, y, EmpColumnsSQL(EmpColsBasic, QStringLiteral("B"), SqlExpr("A.YCAL_END_DATE"), true));
    // Set after the read has returned: if the query throws, m_rows and m_shownYear both keep their
    // old values and still belong together.
    m_shownYear = y;
    startList(kSettlementColumns);
    // One list record per settlement, in the order of m_rows. A type other than 1 or 2 gets an
    // empty caption instead of stopping the search.
    for (const filing::EarnedIncomeRow &r : m_rows) {
        cdsDef->append();
        auto set = [&](const char *field, const QVariant &value) {
            cdsDef->fieldByName(QLatin1String(field)).setValue(value);
        };
        set("EMP_NO", r.empNo);
        set("EMP_K_NAME", r.empName);
        set("ANN_AFF_DEPT_NAME", r.deptName);
        set("ANN_KIND_NAME", r.kindName);
        set("ANN_POS_NAME", r.posName);
        set("ANN_CLS_NAME", r.clsName);
        set("YCAL_MNG_NO", managementNoText(r.mngNo));
        set("YCAL_TYPE_NAME",
            r.type == u"1"       ? QStringLiteral("연말")
                : r.type == u"2" ? QStringLiteral("중도")
                                 : QString());
        set("YCAL_CALC_OX", flagMark(r.calcYn));
        set("YCAL_CLOSE_OX", flagMark(r.closeYn));
        set("YCAL_BGN_DATE", r.bgnDate);
        set("YCAL_END_DATE", r.endDate);
        // Each name serves twice, as the key into the row's amounts and as the list's field, so a
        // renamed amount has to change in both.
        for (const char *amount : { "YCAL_TAX_RSLT_INCM_AMT", "REAL_RATE", "YCAL_TAXD_11_PRAS_DAMT" })
            set(amount, r.amount(QLatin1String(amount)));
        cdsDef->post();
    }
    finishList();
}

void TfrmQEI150::BrowsingEnded()
{
    FilingForm::BrowsingEnded();
    m_rows.clear();
}

void TfrmQEI150::bbtCreateFileClick()
{
    db::Connection &c = dbsDB();
    const QString y = m_shownYear;
    createYearFile(filing::earnedIncomeFilingGuard(c, y), QStringLiteral("C"), y, m_company.bizNo,
        [&](const QString &path, filing::FilingWarnings &warnings) {
            const filing::EarnedIncomeFilingRun run { path, y, GetToday(), m_company, filingContact(c, 1, 0),
                SessionEmpNo, LocalIP };
            filing::EarnedIncomeDetails details = filing::earnedIncomeDetails();
            // SaveOk goes back to 1 only when the writer returns; an exception on the way leaves
            // it at 0.
            SaveOk = 0;
            filing::writeEarnedIncomeFile(c, run, m_rows, details, &warnings);
            SaveOk = 1;
        });
}

void TfrmQEI150::bbtCreateProvFileClick()
{
    createDonationFile(m_shownYear, m_company);
}

// Works on the year now in the search box, while the file is created for the year last searched.
// The first function tells whether that year is marked, the second takes the mark off; both are
// handed over so that cancelFileCreation() can decide on the second by the first.
void TfrmQEI150::bbtCancelFileClick()
{
    db::Connection &c = dbsDB();
    const QString y = year();
    cancelFileCreation(
        kSettlementYearCaption, y, QStringLiteral("파일생성이 되지 않았으므로 생성취소 할수 없습니다."),
        [&] { return filing::earnedIncomeFileMarked(c, y); },
        [&] { filing::cancelEarnedIncomeFiling(c, y, SessionEmpNo, LocalIP); });
}

void TfrmQEI150::Button1Click()
{
    // The lambda lets the procedure bind the audit values without knowing the forms library. The
    // message is reached only if the update returns without an exception, and the search after it
    // goes by the year in the box.
    filing::updatePayDependants(dbsDB(), m_rows, [](db::Query &q) { forms::bindAudit(q); });
    ShowInfo(QStringLiteral("부양가족 처리완료"));
    DoSearch();
}

void TfrmQEI150::bbtCreateMediFileClick()
{
    // One of two variants of the medical file: this screen asks for PerPatient, the half-year
    // screen for PerLine.
    createMedicalFile(m_shownYear, medSubm_Date->text(), filing::MedicalFileVariant::PerPatient, m_company);
}

void TfrmQEI150::bbtCreateEtcFileClick()
{
    createOtherIncomeFile(m_shownYear, m_company);
}

std::unique_ptr<TfrmQEP080> TfrmQEI150::sampleForm()
{
    return std::make_unique<TfrmQEP150>(this);
}
