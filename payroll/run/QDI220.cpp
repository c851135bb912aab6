/*
 * Lists the employees of one pay run with basic pay, allowance total and total paid, and lets the
 * user change the accounting department of a row. DoSearch keeps the month and pay code it ran
 * with, and the reference date and the save work from those, since the search fields may have been
 * changed after the list was filled. An edit goes from DoEdit through the department popup or the
 * typed code to DoSave, which updates QD110MS and then searches again.
 */
#include "payroll/run/QDI220.h"

#include "database/procs/payroll/Months.h"
#include "database/procs/payroll/PayRules.h"
#include "framework/binding/Binding.h"
#include "framework/binding/ControlEvents.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/MsgBox.h"
#include "framework/lookup/DeptBtn.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "framework/settings/SettingsKit.h"
#include "payroll/Columns.h"
#include "payroll/RunSearch.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/RadioGroup.h"

#include <QDate>
#include <algorithm>

using namespace insa;
using forms::Builder;
using settings::column;

namespace {

// The allowance items left out of "수당총액".
const QString kNotInAllowances = QStringLiteral("'B022', 'B026', 'B028', 'B032', 'B033', 'C001'");

} // namespace

TfrmQDI220::TfrmQDI220(QWidget *parent)
    : TfrmRecordForm(parent)
{
    setObjectName(QStringLiteral("frmQDI220"));
    setWindowTitle(QStringLiteral("frmQDI220"));
    for (QWidget *b : { bbtAdd, bbtDelete, bbtPrint, bbtPreview })
        settings::dropButton(b);

    Builder s(panSearch);
    // The month and code fields are made here into the members passed in; FormCreate and
    // ControlExit rely on them.
    m_search = payroll::RunSearch::build(
        s, medSearchPAY_YM, nullptr, edtSearchPAY_CODE, ppwSearchPAY_CODE, wlbSearchPAY_NAME);
    // The index of the choice picks the entry of EmpKindFlags in DoSearch, so the order here must
    // match that table.
    rdgSearchEMP_KIND = s.radioGroup(QStringLiteral("rdgSearchEMP_KIND"), QStringLiteral("사원구분"),
        { QStringLiteral("전체"), QStringLiteral("임원"), QStringLiteral("정규직"), QStringLiteral("계약직") }, 4);
    s.layout()->addStretch(1);

    cdsQD220 = Builder::dataSet(this, QStringLiteral("cdsQD220"));
    rdgQD220 = Builder(panDisp).grid(QStringLiteral("rdgQD220"), cdsQD220,
        { column(QStringLiteral("R_NAME"), QStringLiteral("회계부서"), 140),
            column(QStringLiteral("EMP_NO"), QStringLiteral("사원번호"), 70, Qt::AlignCenter),
            column(QStringLiteral("EMP_K_NAME"), QStringLiteral("성명"), 70),
            column(QStringLiteral("EMP_SOC_ID"), QStringLiteral("주민번호"), 110, Qt::AlignCenter),
            column(QStringLiteral("EMP_ENT_DATE"), QStringLiteral("입사일자"), 80, Qt::AlignCenter),
            column(QStringLiteral("ANN_POS_NAME"), QStringLiteral("직위"), 70),
            column(QStringLiteral("ANN_CLS_NAME"), QStringLiteral("직급"), 70),
            column(QStringLiteral("PSCL_SAL_CLS_NAME"), QStringLiteral("호봉"), 60),
            payroll::amountColumn("ALLW_A001_AMT", "기본급"), payroll::amountColumn("ALLW_Y_AMT", "수당총액"),
            payroll::amountColumn("PAY_ALLW_TOT_AMT", "지급총액"),
            column(QStringLiteral("ANN_AFF_DEPT_NAME"), QStringLiteral("인사부서"), 140) });
    // Rows are not edited in the grid; a change goes through the input panel and DoSave.
    rdgQD220->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The run's list stays open, also empty and when browsing ends.
    SetRecordList(cdsQD220, rdgQD220);
    CloseEmptyList = false;

    Builder in(panInput);
    in.captionWidth(70);
    Builder dept = in.row();
    dbeDept_Code = dept.dbEdit(
        QStringLiteral("dbeDept_Code"), QStringLiteral("회계  부서"), cdsQD220, QStringLiteral("DEPT_CODE"), 50);
    ppdACC_DEPT_CODE = dept.add<TDeptBtn>(QStringLiteral("ppdACC_DEPT_CODE"));
    dbeR_Name = dept.dbEdit(QStringLiteral("dbeR_Name"), QString(), cdsQD220, QStringLiteral("R_NAME"), 130);
    // The name cannot be typed: it comes from the popup or, after a save, from the reloaded list.
    dbeR_Name->setReadOnly(true);
    // Each entry is widget name, caption and field. These fields are for reading only, which
    // leaves the department as the one value to change.
    const char *const shown[][3] = { { "dbeEMP_NO", "사원번호", "EMP_NO" },
        { "dbeEMP_K_NAME", "성    명", "EMP_K_NAME" }, { "dbeEMP_SOC_ID", "주민번호", "EMP_SOC_ID" },
        { "dbeANN_AFF_DEPT_NAME", "인사부서", "ANN_AFF_DEPT_NAME" },
        { "dbeALLW_A001_AMT", "기 본 급", "ALLW_A001_AMT" }, { "dbeALLW_Y_AMT", "수당총액", "ALLW_Y_AMT" },
        { "dbePAY_ALLW_TOT_AMT", "지급총액", "PAY_ALLW_TOT_AMT" } };
    for (const auto &f : shown)
        in.dbEdit(QLatin1String(f[0]), QString::fromUtf8(f[1]), cdsQD220, QLatin1String(f[2]), 150)->setReadOnly(true);
    in.layout()->addStretch(1);

    OnClick(ppdACC_DEPT_CODE) = [this](QObject *) {
        const QStringList &picked = ppdACC_DEPT_CODE->ReturnValue;
        // The code is taken from entry 0 and the name from entry 6, so fewer than seven entries or
        // an empty code count as no choice. Outside an edit the click changes nothing, as the
        // fields may be set only while the dataset is editing.
        if (picked.size() < 7 || picked.at(0).isEmpty() || !cdsQD220->isEditing())
            return;
        cdsQD220->fieldByName(QStringLiteral("DEPT_CODE")).setAsString(picked.at(0));
        cdsQD220->fieldByName(QStringLiteral("R_NAME")).setAsString(picked.at(6));
        dbeDept_Code->setFocus(Qt::OtherFocusReason);
    };
}

void TfrmQDI220::FormCreate()
{
    TfrmRecordForm::FormCreate();
    AllowAdd = AllowDelete = AllowPrint = AllowPreview = 0;
    InitFormControls(this, edtSearchPAY_CODE, ppwSearchPAY_CODE);
    medSearchPAY_YM->setText(QDate::currentDate().toString(QStringLiteral("yyyyMM")));
    rdgSearchEMP_KIND->setItemIndex(0);
    SetCodePopup(ppwSearchPAY_CODE, 0, QStringLiteral("Q047"), {}, 2);
    ppdACC_DEPT_CODE->DeptAcc = true;
    SetButtonState();
}

// The month as the search field holds it now; work on the listed rows uses m_searchedMonth
// instead.
QString TfrmQDI220::month() const
{
    return m_search.monthText();
}

QString TfrmQDI220::payCode() const
{
    return m_search.codeText();
}

// The 15th of the searched month, as of which positions, salary steps and departments are read:
// 202403 gives 2024-03-15. It needs a completed check in DoSearch, which sets m_searchedMonth.
QString TfrmQDI220::referenceDate() const
{
    return m_searchedMonth.left(4) + u'-' + m_searchedMonth.mid(4) + QStringLiteral("-15");
}

// Fills the list for one run. PAY_RCAL_YN = 'N' leaves out the settlements of leavers, which are
// stored with 'Y'.
void TfrmQDI220::DoSearch()
{
    if (!m_search.check(this))
        return;
    // Set before the query is bound, because referenceDate() is built from the stored month. A
    // refused search returns above and leaves the earlier values with the earlier list.
    m_searchedMonth = month();
    m_searchedCode = payCode();
    // The clamp keeps the index inside the table's first four entries; -1, for no choice, becomes
    // 0.
    const int kind = EmpKindFlags[std::clamp(rdgSearchEMP_KIND->itemIndex(), 0, 3)];
    const SqlExpr emp("A.EMP_NO"), day(":pBASE_DATE");
    // Despite its name this sorts nothing: it returns the SQL for one field of the row's employee
    // as of the reference date.
    auto order = [&](const char *field) { return AnnAsOfSQL(emp, day, QLatin1String(field)); };
    // The value is cut into its first 6 and last 7 characters. With 13 characters the second part
    // starts at 13 - 6 = 7; with 14, a separator included, it starts at 8, so the separator is
    // dropped and both print alike.
    const QString soc = QStringLiteral("FN_ZA010MS_04(D.EMP_SOC_ID)");
    // All nine pieces go into one arg() call, so a percent sign inside an inserted piece is not
    // taken for a place marker. The sums fall back to 0 when an employee lacks the item. The
    // allowance total skips the codes in kNotInAllowances, so basic pay and allowances need not
    // add up to the stored PAY_ALLW_TOT_AMT. The join to E lists only rows whose accounting
    // department is found as of the reference date.
    const QString sql
        = QStringLiteral(
              "SELECT A.EMP_NO, D.EMP_K_NAME, SUBSTR(%1, 1, 6) || '-' || SUBSTR(%1, LENGTH(%1) - 6, 7) EMP_SOC_ID, "
              "%2 ANN_KIND_NAME, %3 ANN_STAY_NAME, %4 EMP_POS_CODE, %5 ANN_POS_NAME, %6 ANN_CLS_NAME, %7 "
              "ANN_AFF_DEPT_NAME, "
              "D.EMP_ENT_DATE, D.EMP_WORK_BGN_DATE, D.EMP_RET_BGN_DATE, D.EMP_RET_DATE, D.EMP_SEX_TYPE, "
              "CASE D.EMP_SEX_TYPE WHEN 'M' THEN '남' WHEN 'F' THEN '여' END EMP_SEX_TYPE_NAME, D.EMP_CNTRY_IO_TYPE, "
              "%8 PSCL_SAL_CLS_NAME, E.SORT_ORD, E.DEPT_CODE, E.R_NAME, "
              "COALESCE((SELECT SUM(B.ALLW_AMT) FROM QD111DT B WHERE B.PAY_YM = A.PAY_YM AND B.PAY_CODE = A.PAY_CODE "
              "AND "
              "B.EMP_NO = A.EMP_NO AND B.ALLW_CODE = 'A001'), 0) ALLW_A001_AMT, "
              "COALESCE((SELECT SUM(C.ALLW_AMT) FROM QD111DT C JOIN QD020MS I ON I.ALLW_CODE = C.ALLW_CODE WHERE "
              "C.PAY_YM = A.PAY_YM AND C.PAY_CODE = A.PAY_CODE AND C.EMP_NO = A.EMP_NO AND I.ALLW_YN = 'Y' AND "
              "C.ALLW_CODE NOT IN (%9)), 0) ALLW_Y_AMT, A.PAY_ALLW_TOT_AMT "
              "FROM QD110MS A JOIN QA010MS D ON D.EMP_NO = A.EMP_NO JOIN ")
              .arg(soc, order("ANN_KIND_NAME"), order("ANN_STAY_NAME"), order("ANN_POS_CODE"), order("ANN_POS_NAME"),
                  order("ANN_CLS_NAME"), order("ANN_AFF_DEPT_NAME"),
                  CodeNameSQL(QStringLiteral("Q007"),
                      SqlExpr(
                          procs::payroll::salaryStepSql(QStringLiteral("A.EMP_NO"), QStringLiteral(":pBASE_DATE")))),
                  kNotInAllowances)
        + DeptAsOfSQL(day, true, true)
        + QStringLiteral(" E ON E.DEPT_CODE = A.PAY_ACC_DEPT_CODE WHERE A.PAY_YM = :pPAY_YM AND A.PAY_CODE = "
                         ":pPAY_CODE AND A.PAY_RCAL_YN = 'N' ")
        + EmpKindFilter(kind, QStringLiteral("D."))
        + QStringLiteral(" ORDER BY E.SORT_ORD, E.DEPT_CODE, EMP_POS_CODE, D.EMP_K_NAME, D.EMP_NO");
    db::Query q(dbsDB(), sql);
    q.bindAll({ { QStringLiteral("pPAY_YM"), m_searchedMonth }, { QStringLiteral("pPAY_CODE"), m_searchedCode },
        { QStringLiteral("pBASE_DATE"), referenceDate() } });
    q.exec();
    // The fields' kinds come from this result (SQLite tells them from the first row's values).
    cdsQD220->close();
    cdsQD220->clearFields();
    cdsQD220->open(q);
    q.close();
    // Repeated after each open, since the fields have just been rebuilt.
    SetNumericFormats(cdsQD220);
    RefreshListState();
}

void TfrmQDI220::DoEdit()
{
    TfrmRecordForm::DoEdit();
    // The popup works as of the same day as the list, so both see the same departments.
    ppdACC_DEPT_CODE->RefeDate = QDate::fromString(referenceDate(), Qt::ISODate);
    dbeDept_Code->setFocus(Qt::OtherFocusReason);
}

void TfrmQDI220::DoSave()
{
    // Leaving the input field lets it hand its typed text to the dataset before DEPT_CODE is read.
    rdgQD220->setFocus(Qt::OtherFocusReason);
    const QString dept = cdsQD220->fieldByName(QStringLiteral("DEPT_CODE")).asString().trimmed();
    // Blanks alone count as empty. The refusal returns before any write or post, so the row stays
    // in editing.
    if (dept.isEmpty()) {
        Refuse(dbeDept_Code, QStringLiteral("회계부서는 반드시 입력하세요"), QStringLiteral("입력오류"));
        return;
    }
    dbsDB().beginIfNone();
    db::Query q(dbsDB(),
        QStringLiteral("UPDATE QD110MS SET PAY_ACC_DEPT_CODE = :pDEPT_CODE, U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, "
                       "U_IP = :pU_IP WHERE PAY_YM = :pPAY_YM AND PAY_CODE = :pPAY_CODE AND EMP_NO = :pEMP_NO"));
    // The run's keys are those of the listed rows, not of the search fields, so a month typed
    // since the search cannot redirect the update.
    q.bindAll({ { QStringLiteral("pDEPT_CODE"), dept }, { QStringLiteral("pPAY_YM"), m_searchedMonth },
        { QStringLiteral("pPAY_CODE"), m_searchedCode },
        { QStringLiteral("pEMP_NO"), cdsQD220->fieldByName(QStringLiteral("EMP_NO")).asString() } });
    // Supplies the three pU_ parameters that the list above leaves out.
    forms::bindAudit(q);
    q.exec();
    // Posted only once the update has run, so a failing statement does not leave the list showing
    // a department that was not stored.
    cdsQD220->post();
    dbsDB().commit();
    SaveOk = 1;
    // The list is sorted by department, so the changed row may move; the reload also brings the
    // name for a code typed by hand.
    DoSearch();
}

void TfrmQDI220::DoExcel()
{
    ExportDataSetToExcel(
        rdgQD220, payroll::shownMonth(m_searchedMonth) + QStringLiteral(" / ") + wlbSearchPAY_NAME->text());
}

// Only the searched pay code gets its name, and only when complete; a partial code is cleared.
void TfrmQDI220::ControlExit(QWidget *control)
{
    TfrmRecordForm::ControlExit(control);
    if (control == edtSearchPAY_CODE) {
        // A two-character code such as 01 is looked up; a single 1 is cleared together with the
        // name, so that no earlier name stands beside an empty code.
        if (payCode().size() == 2)
            binding::controlExit(this, control);
        else {
            edtSearchPAY_CODE->clear();
            wlbSearchPAY_NAME->clear();
        }
    }
}
