/*
 * Lists pay runs with one column for each allowance and deduction item, closed by a total row.
 * FormCreate calls BuildItemColumns, which reads the items and sets both the grid's columns and
 * the lists m_allowances and m_deductions. DoSearch builds its SQL from those same lists, so it
 * relies on FormCreate having run and on lists and columns staying in step. A search covers either
 * one run or, for a single employee, several runs, and the two cases date the personal data
 * differently. The colours and the sums go by column position, counted from the constants below.
 */
#include "payroll/ledgers/QDS190.h"

#include "database/procs/payroll/Months.h"
#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/InfoValues.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/ScreenGate.h"
#include "framework/lib/TotalRow.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "framework/settings/SettingsKit.h"
#include "payroll/Columns.h"
#include "payroll/RunSearch.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/text/Cp949.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/RadioGroup.h"

#include <QBoxLayout>

using namespace insa;
using forms::Builder;
using payroll::amountColumn;
using payroll::textColumn;

namespace {

// Has to equal the number of columns in fixedColumns(): twelve text columns and four amounts. The
// item columns start at this index, and the colouring depends on it.
constexpr int kFixedColumns = 16;
// The first summed column (기본임금), 0-based.
constexpr int kFirstSummed = 12;

// The twelve text columns take indexes 0 to 11, which makes 기본임금 number 12, the value of
// kFirstSummed. A text column added among them moves both constants.
QVector<widgets::GridColumn> fixedColumns()
{
    return { textColumn("PAY_YM", "지급년월", 60), textColumn("PAY_NAME", "구분", 60),
        textColumn("ANN_AFF_DEPT_NAME", "부서", 120), textColumn("AFF_DEPT_NAME", "회계부서", 100),
        textColumn("EMP_NO", "사원번호", 70), textColumn("EMP_K_NAME", "성명", 60),
        textColumn("EMP_SOC_ID", "주민등록번호", 110), textColumn("EMP_ENT_DATE", "입사일자", 80),
        textColumn("EMP_WORK_BGN_DATE", "근속일자", 80), textColumn("ANN_POS_NAME", "직위", 60),
        textColumn("ANN_CLS_NAME", "직급", 60), textColumn("PSCL_SAL_CLS_NAME", "호봉", 50),
        amountColumn("PAY_NORM_AMT", "기본임금"), amountColumn("PAY_ALLW_TOT_AMT", "지급총액"),
        amountColumn("PAY_DEDU_TOT_AMT", "공제총액"), amountColumn("PAY_REAL_AMT", "실수령액") };
}

// 70 pixels for a name of at most 8 bytes, else 7 pixels a byte.
int itemWidth(const QString &name)
{
    // A Hangul syllable takes two bytes in this code page, so a name of four syllables has 8 bytes
    // and gets 70 pixels, and one of six has 12 bytes and gets 84. Only the first 99 characters
    // count, which limits the width for a very long name.
    const qsizetype bytes = text::cp949Size(name.left(99));
    return bytes <= 8 ? 70 : int(bytes) * 7;
}

} // namespace

TfrmQDS190::TfrmQDS190(QWidget *parent)
    : TfrmListForm(parent)
{
    setObjectName(QStringLiteral("frmQDS190"));
    setWindowTitle(QStringLiteral("급상여 지급/공제 조회"));
    for (QWidget *b : { bbtAdd, bbtEdit, bbtSave, bbtDelete, bbtPrint, bbtPreview })
        settings::dropButton(b);
    AllowAdd = AllowEdit = AllowDelete = AllowPrint = AllowPreview = 0;
    panInput->hide();
    Builder s(panSearch);
    edtSearchEMP_NO = s.edit(QStringLiteral("edtSearchEMP_NO"), QStringLiteral("사원번호"), 70, 8);
    ppwSearchEMP_NO = s.add<TPopupBtn>(QStringLiteral("ppwSearchEMP_NO"));
    wlbSearchEMP_K_NAME = s.label(QStringLiteral("wlbSearchEMP_K_NAME"), QString());
    wlbSearchEMP_K_NAME->setMinimumWidth(60);
    m_search = payroll::RunSearch::build(
        s, medSearchPAY_YM, &ppwSearchPAY_YM, edtSearchPAY_CODE, ppwSearchPAY_CODE, wlbSearchPAY_NAME);
    grpSearchEMP_KIND_CODE = s.radioGroup(QStringLiteral("grpSearchEMP_KIND_CODE"), QStringLiteral("사원구분"),
        { QStringLiteral("전체"), QStringLiteral("임원"), QStringLiteral("정규직"), QStringLiteral("계약직") }, 4);
    s.layout()->addStretch(1);
    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    AddList(cdsDef, AtBrowseEnd::Keep);
    rgrDef = Builder(panDisp).grid(QStringLiteral("rgrDef"), cdsDef, fixedColumns());
    // The first six columns, from the month to the employee's name, are the fixed ones.
    rgrDef->setFixedColumns(6);
    // The amounts grey, allowance items blue, deduction items red.
    rgrDef->setDrawCellHandler([this](int, int column, widgets::CellStyle &style) {
        // Tested from the right, since a deduction column also passes the two lower limits. With
        // 30 allowances, columns 12 to 15 are grey, 16 to 45 blue and those from 46 on red. The
        // list's size is read at drawing time, so the limits follow a rebuild of the columns.
        if (column >= kFixedColumns + m_allowances.size())
            style.background = QColor(220, 200, 200);
        else if (column >= kFixedColumns)
            style.background = QColor(200, 215, 230);
        else if (column >= kFirstSummed)
            style.background = QColor(210, 210, 210);
    });
    // One pick in the month's look-up names a whole run, so the pay code, its name and the month
    // are all handed over as targets.
    OnClick(ppwSearchPAY_YM) = [this](QObject *sender) {
        LookupCodeNameDB(this, sender, edtSearchPAY_CODE, wlbSearchPAY_NAME, medSearchPAY_YM);
    };
}

void TfrmQDS190::FormCreate()
{
    TfrmListForm::FormCreate();
    InitFormControls(this, edtSearchEMP_NO, ppwSearchEMP_NO);
    // The check comes before the item tables are read and the look-ups are set, so a refused user
    // gets an empty screen.
    if (!CheckHrScreen(this))
        return;
    if (!InitWorkVar(WorkVar, QString(), this, -1))
        return;
    grpSearchEMP_KIND_CODE->setItemIndex(0);
    BuildItemColumns();
    SetCodePopup(ppwSearchPAY_YM, 11, QString(), {}, 2);
    SetCodePopup(ppwSearchPAY_CODE, 0, QStringLiteral("Q047"), {}, 2);
    // The regular pay to start with, so that a search lists a run.
    m_search.openOnRegularPay(this, WorkVar);
    // Limits the look-up to employees with at least one row in QD040MS; A is the alias of the
    // employee table in the look-up's own query.
    SetEmpPopup(ppwSearchEMP_NO, SqlExpr(" and exists (select EMP_NO from QD040MS where EMP_NO = A.EMP_NO) "),
        RightAffiliation, 2, {}, false, {}, {}, {}, 2);
    RefreshListState();
}

// Rebuilds the grid's columns and both item lists from the item tables. Columns and lists are
// filled in the same pass, so each item in a list has its column in the grid.
void TfrmQDS190::BuildItemColumns()
{
    QVector<widgets::GridColumn> columns = fixedColumns();
    // Cleared first, so that a repeated call doesn't enter the items twice.
    m_allowances.clear();
    m_deductions.clear();
    // Both passes share qryQuery, so each closes it at its end before the next one prepares it.
    auto read = [&](const QString &sql, bool allowance) {
        qryQuery->prepare(sql);
        qryQuery->exec();
        while (qryQuery->next()) {
            const payroll::LedgerItem item { qryQuery->str(0), qryQuery->str(1) };
            const QString field = payroll::itemColumnName(allowance, item.code);
            // Skipping before both appends leaves the item out of the grid and out of the query
            // alike, which keeps the two matched.
            if (field.isEmpty())
                continue; // a code that cannot name a column
            widgets::GridColumn c(field, item.name, itemWidth(item.name), QStringLiteral("#,##0"));
            c.alignment = Qt::AlignRight | Qt::AlignVCenter;
            columns << c;
            (allowance ? m_allowances : m_deductions) << item;
        }
        qryQuery->close();
    };
    // The allowances have to be read first: the colouring takes the columns after the fixed ones
    // as allowances, as many as m_allowances holds, and the rest as deductions. Equal sort numbers
    // are settled by the code, which keeps the order stable.
    read(QStringLiteral("SELECT ALLW_CODE, ALLW_NAME, ALLW_SORT_ORD FROM QD020MS ORDER BY ALLW_SORT_ORD, ALLW_CODE"),
        true);
    read(QStringLiteral("SELECT DEDU_CODE, DEDU_NAME, DEDU_SORT_ORD FROM QD030MS ORDER BY DEDU_SORT_ORD, DEDU_CODE"),
        false);
    rgrDef->setColumns(columns);
}

// Checks the input, picks the one-run or the several-run form of the query, loads the rows and
// appends the totals. The refusals come before cdsDef is closed, so the old list stays in view
// after one.
void TfrmQDS190::DoSearch()
{
    const QString empNo = edtSearchEMP_NO->text().trimmed();
    const QString ym = m_search.monthText();
    const QString code = m_search.codeText();
    // Without an employee number a valid month is required. With one the month may stay empty,
    // which widens the search to several months, but a month that was typed still has to be valid.
    if ((empNo.isEmpty() || !ym.isEmpty()) && !payroll::validMonth(ym)) {
        payroll::refuseMonth(this, medSearchPAY_YM);
        return;
    }
    if (empNo.isEmpty() && code.size() != 2) {
        payroll::refuseSearch(this, edtSearchPAY_CODE, QStringLiteral("급상여구분을 제대로 입력하세요."));
        return;
    }
    // A search for one employee goes back to 전체, so that an employee kind left over from an
    // earlier search can't hide him.
    if (!empNo.isEmpty())
        grpSearchEMP_KIND_CODE->setItemIndex(0);
    const lib::PayrollExclusions excluded = lib::PayrollExclusions::read(dbsDB());
    payroll::ItemQuery q;
    q.payYm = ym;
    q.payCode = code;
    q.empNo = empNo;
    q.empKindFlags = payroll::ledgerEmpKindFlags(grpSearchEMP_KIND_CODE->itemIndex());
    q.excludedEmpNos = excluded.itemQuery;
    q.allowances = m_allowances;
    q.deductions = m_deductions;
    // Month 202403 with a two-character code is one run, with or without an employee number. With
    // either of them missing, which the checks above allow just for a single employee, the rows
    // may come from several runs.
    if (!ym.isEmpty() && code.size() == 2) {
        // One run: the run's date.
        if (!InitWorkVar(WorkVar, ym, this, 0))
            return;
        q.asOfDate = payroll::ledgerAsOfDate(dbsDB(), ym, code, WorkVar.ToDate, false, excluded.pay);
        if (q.asOfDate.isEmpty())
            q.asOfDate = QStringLiteral("0000-00-00"); // no row of the run: nothing to list
    } else {
        // Several runs: each row's own date.
        q.payDay = WorkVar.PayDay;
    }
    const payroll::LedgerStatement st = payroll::itemQuerySql(q);
    cdsDef->close();
    qryQuery->prepare(st.sql);
    for (const auto &p : st.params)
        qryQuery->bind(p.first, p.second);
    qryQuery->exec();
    cdsDef->open(*qryQuery);
    qryQuery->close();
    // The month is held as six digits, so the mask shows 202403 as 2024-03.
    cdsDef->fieldByName(QStringLiteral("PAY_YM")).setEditMask(QStringLiteral("9999-99;0;"));
    cdsDef->fieldByName(QStringLiteral("EMP_SOC_ID")).setEditMask(QStringLiteral("999999-9999999;0;"));
    QStringList summed;
    // Runs from 기본임금 to the last column, so the items read from the tables are formatted and
    // summed without being named here. A column with no field in the data set is passed over for
    // the format.
    for (int c = kFirstSummed; c < rgrDef->columnCount(); ++c) {
        summed << rgrDef->column(c).field;
        if (data::Field *f = cdsDef->findField(rgrDef->column(c).field))
            f->setDisplayFormat(QStringLiteral("#,##0"));
    }
    lib::TotalRow total;
    total.labelField = QStringLiteral("PAY_NAME");
    total.label = QStringLiteral("합  계");
    total.summed = summed;
    const QString blanks = QStringLiteral(" \u3000");
    // The fields that can't be summed get fixed values in the form of their columns: six digits
    // for the month, a full date for the dates. The loop below gives the text fields blanks.
    total.fixed = { { QStringLiteral("PAY_YM"), QStringLiteral("000000") },
        { QStringLiteral("DEPT_CODE"), QStringLiteral("0000") },
        { QStringLiteral("EMP_ENT_DATE"), QStringLiteral("1900-01-01") },
        { QStringLiteral("EMP_WORK_BGN_DATE"), QStringLiteral("1900-01-01") },
        { QStringLiteral("EMP_SOCID"), QStringLiteral("\u3000 ") } };
    for (const char *f : { "ANN_AFF_DEPT_NAME", "AFF_DEPT_NAME", "EMP_NO", "EMP_K_NAME", "ANN_POS_NAME", "ANN_CLS_NAME",
             "PSCL_SAL_CLS_NAME" })
        total.fixed.insert(QLatin1String(f), blanks);
    // Keeps the grid from following the data set while the total row goes in; enableControls below
    // has to be reached for it to update again.
    cdsDef->disableControls();
    // Appending moves away from the start of the list, so the first row is made current again.
    if (lib::appendTotalRow(*cdsDef, total))
        cdsDef->first();
    cdsDef->enableControls();
    rgrDef->setColumns(rgrDef->columns());
    RefreshListState();
}

void TfrmQDS190::DoExcel()
{
    const QString ym = m_search.monthText();
    const QString pay = wlbSearchPAY_NAME->text().trimmed();
    const int kind = grpSearchEMP_KIND_CODE->itemIndex();
    // An empty month or pay name is written as 전체, which suits a search for one employee over his
    // runs: the heading then reads "전체 / 전체 / 전체", since that search also resets the employee
    // kind.
    ExportDataSetToExcel(rgrDef,
        (ym.isEmpty() ? QStringLiteral("전체") : payroll::shownMonth(ym)) + QStringLiteral(" / ")
            + (pay.isEmpty() ? QStringLiteral("전체") : pay) + QStringLiteral(" / ")
            + (kind >= 0 ? grpSearchEMP_KIND_CODE->items().value(kind) : QString()));
}

// Code edits with a look-up get their names while usable; the month is left to the search.
void TfrmQDS190::ControlExit(QWidget *control)
{
    TfrmListForm::ControlExit(control);
    if (control == medSearchPAY_YM || !control->isEnabled())
        return;
    if (HasLookup(this, control))
        binding::controlExit(this, control);
}

void TfrmQDS190::ControlEnter(QWidget *control)
{
    TfrmListForm::ControlEnter(control);
    EnterControl(this, control);
}
