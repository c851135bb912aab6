/*
 * Lists payment rows joined to their contract and employee in one grid, for reading and export.
 * The constructor builds the search fields, the dataset and the grid; FormCreate then sets the
 * permission flags, the preset filter and the lookups. DoSearch reads the filters straight from
 * the controls, builds a single SELECT and opens cdsDef with it, and the grid shows what that
 * dataset holds. DoExcel exports the same grid, so it works on the result of the last search and
 * not on filters changed since.
 */
#include "payroll/creditunion/QDS070.h"

#include "database/procs/payroll/Kfcc.h"
#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Validation.h"
#include "framework/lib/WorkPeriod.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "framework/settings/SettingsKit.h"
#include "payroll/Columns.h"
#include "payroll/KfccColumn.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Like.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

using namespace insa;
using forms::Builder;
using settings::column;

TfrmQDS070::TfrmQDS070(QWidget *parent)
    : TfrmListForm(parent)
{
    setObjectName(QStringLiteral("frmQDS070"));
    setWindowTitle(QStringLiteral("새마을금고 공제내역 조회"));
    // FormCreate also clears the Allow flags for adding, editing, deleting, printing and
    // previewing, so buttons and flags have to be changed together.
    for (QWidget *b : { bbtAdd, bbtEdit, bbtSave, bbtDelete, bbtPrint, bbtPreview })
        settings::dropButton(b);
    panInput->hide();

    Builder s(panSearch);
    edtSearchEMP_NO = s.edit(QStringLiteral("edtSearchEMP_NO"), QStringLiteral("사원번호"), 70, 8);
    ppwSearchEMP_NO = s.add<TPopupBtn>(QStringLiteral("ppwSearchEMP_NO"));
    wlbSearchEMP_K_NAME = s.label(QStringLiteral("wlbSearchEMP_K_NAME"), QString());
    wlbSearchEMP_K_NAME->setMinimumWidth(60);
    edtSearchKFCC_CODE = s.edit(QStringLiteral("edtSearchKFCC_CODE"), QStringLiteral("구분"), 30, 2);
    ppwSearchKFCC_CODE = s.add<TPopupBtn>(QStringLiteral("ppwSearchKFCC_CODE"));
    wlbSearchKFCC_NAME = s.label(QStringLiteral("wlbSearchKFCC_NAME"), QString());
    wlbSearchKFCC_NAME->setMinimumWidth(60);
    medSearchKFCC_DEDU_DATE_From
        = s.dateEdit(QStringLiteral("medSearchKFCC_DEDU_DATE_From"), QStringLiteral("공제일자"));
    medSearchKFCC_DEDU_DATE_To = s.dateEdit(QStringLiteral("medSearchKFCC_DEDU_DATE_To"), QStringLiteral("~"));
    auto *origin = s.add<QGroupBox>(QStringLiteral("grpSearchKFCC_PAY_DEDU_YN"), QStringLiteral("공제구분"));
    auto *originRow = new QHBoxLayout(origin);
    originRow->setContentsMargins(4, 0, 4, 0);
    // Radio buttons with the same parent exclude one another in Qt, so passing origin as the
    // parent is what makes the three a single choice. The captions hold Korean text and need
    // fromUtf8; the object names are plain ASCII.
    auto radio = [&](const char *name, const char *caption) {
        auto *b = new QRadioButton(QString::fromUtf8(caption), origin);
        b->setObjectName(QLatin1String(name));
        originRow->addWidget(b);
        return b;
    };
    rbtSearchKFCC_PAY_DEDU_YN_All = radio("rbtSearchKFCC_PAY_DEDU_YN_All", "전체");
    rbtSearchKFCC_PAY_DEDU_YN_Y = radio("rbtSearchKFCC_PAY_DEDU_YN_Y", "급여");
    rbtSearchKFCC_PAY_DEDU_YN_N = radio("rbtSearchKFCC_PAY_DEDU_YN_N", "수기");

    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    AddList(cdsDef);
    // Each field name here must match a column or alias of the SELECT in DoSearch. KFCC_PAYM_AMT
    // is the monthly amount of the contract, KFCC_PAYM_AMT2 the amount of the single payment.
    rgrDef = Builder(panDisp).grid(QStringLiteral("rgrDef"), cdsDef,
        { column(QStringLiteral("EMP_NO"), QStringLiteral("사원번호"), 70, Qt::AlignCenter),
            column(QStringLiteral("EMP_K_NAME"), QStringLiteral("성명"), 60),
            column(QStringLiteral("EMP_AFF_DEPT_NAME"), QStringLiteral("부서"), 100),
            column(QStringLiteral("KFCC_NAME"), QStringLiteral("구분"), 70),
            column(QStringLiteral("KFCC_ACCT_NO"), QStringLiteral("계좌번호"), 90),
            column(QStringLiteral("KFCC_BGN_DATE"), QStringLiteral("계약시작일"), 80, Qt::AlignCenter),
            column(QStringLiteral("KFCC_END_DATE"), QStringLiteral("계약종료일"), 80, Qt::AlignCenter),
            payroll::amountColumn("KFCC_PAYM_AMT", "월불입액"),
            column(QStringLiteral("KFCC_DEDU_DATE"), QStringLiteral("공제일자"), 80, Qt::AlignCenter),
            column(QStringLiteral("PAY_NAME"), QStringLiteral("급상여구분"), 60),
            column(QStringLiteral("KFCC_PAY_DEDU_YN"), QStringLiteral("급여공제"), 55, Qt::AlignCenter),
            payroll::kfccColumn("KFCC_PAYM_CNT", "불입횟수", "#0", 55),
            payroll::amountColumn("KFCC_PAYM_AMT2", "불입금액"), payroll::amountColumn("KFCC_I_AMT", "이자", 70) });
}

void TfrmQDS070::FormCreate()
{
    TfrmListForm::FormCreate();
    AllowAdd = AllowEdit = AllowDelete = AllowPrint = AllowPreview = 0;
    InitFormControls(this, edtSearchEMP_NO, ppwSearchEMP_NO);
    // Without a choice by the user the search covers both origins; DoSearch tests just the other
    // two buttons.
    rbtSearchKFCC_PAY_DEDU_YN_All->setChecked(true);
    // The lookup offers employees with at least one contract in QD080MS. The condition refers to
    // the employee table of the lookup's own query by the alias A.
    SetEmpPopup(ppwSearchEMP_NO, SqlExpr(" and exists (select EMP_NO from QD080MS where EMP_NO = A.EMP_NO) "),
        RightEverything, 2, {}, false, {}, {}, {}, 2);
    SetCodePopup(ppwSearchKFCC_CODE, 0, QStringLiteral("Q048"));
    RefreshListState();
}

void TfrmQDS070::DoSearch()
{
    // Both dates are checked before any SQL is built. The first bad one ends the search with Mode
    // 0, and cdsDef is not reopened.
    for (const auto &[edit, text] : { std::pair { medSearchKFCC_DEDU_DATE_From, "공제일자(From)를 제대로 입력하세요." },
             std::pair { medSearchKFCC_DEDU_DATE_To, "공제일자(To)를 제대로 입력하세요." } })
        if (!IsValidDate(edit->text(), true)) {
            Refuse(edit, QString::fromUtf8(text), QStringLiteral("조건오류"));
            Mode = 0;
            SetButtonState();
            return;
        }
    // The text from EmpColumnsSQL has to end in a comma, because the next piece starts with a
    // column name. The inner joins drop a payment that has no contract or no employee row.
    // COALESCE turns a missing contract code into a blank, since NULL matches no LIKE pattern, not
    // even a bare '%'. The arg call belongs to the last literal alone and fills both of its %1
    // marks.
    QString sql = QStringLiteral("SELECT ") + EmpColumnsSQL(EmpColsBasic, QStringLiteral("E"))
        + QStringLiteral(" B.KFCC_SEQ_NO, B.KFCC_CODE, ") + CodeNameSQL(QStringLiteral("Q048"), SqlExpr("B.KFCC_CODE"))
        + QStringLiteral(
            " KFCC_NAME, B.KFCC_ACCT_NO, B.KFCC_BGN_DATE, B.KFCC_END_DATE, B.KFCC_ABAN_DATE, B.KFCC_TERM_MON,"
            " B.KFCC_CONT_AMT, B.KFCC_PAYM_AMT, B.KFCC_RATE, A.KFCC_DEDU_DATE, A.PAY_CODE, ")
        + CodeNameSQL(QStringLiteral("Q047"), SqlExpr("A.PAY_CODE"))
        + QStringLiteral(" PAY_NAME, A.KFCC_PAY_DEDU_YN, A.KFCC_PAYM_CNT, A.KFCC_PAYM_AMT KFCC_PAYM_AMT2, A.KFCC_I_AMT,"
                         " A.KFCC_REM FROM QD080DT A"
                         " JOIN QD080MS B ON B.EMP_NO = A.EMP_NO AND B.KFCC_SEQ_NO = A.KFCC_SEQ_NO"
                         " JOIN QA010MS E ON E.EMP_NO = A.EMP_NO"
                         " WHERE B.EMP_NO LIKE :pEMP_NO %1 AND COALESCE(B.KFCC_CODE, ' ') LIKE :pKFCC_CODE %1"
                         " AND A.KFCC_DEDU_DATE BETWEEN :pFROM AND :pTO")
              .arg(QLatin1String(db::kLikeEscape));
    // With the first button chosen neither branch runs, so rows whose flag is empty are listed
    // too; the other two choices leave them out.
    if (rbtSearchKFCC_PAY_DEDU_YN_Y->isChecked())
        sql += QStringLiteral(" AND A.KFCC_PAY_DEDU_YN = 'Y'");
    else if (rbtSearchKFCC_PAY_DEDU_YN_N->isChecked())
        sql += QStringLiteral(" AND A.KFCC_PAY_DEDU_YN = 'N'");
    // Contracts with the latest start come first, and inside a contract the highest payment count.
    // Date and pay code settle the order where counts are equal.
    sql += QStringLiteral(" ORDER BY B.KFCC_BGN_DATE DESC, B.EMP_NO, B.KFCC_SEQ_NO DESC, A.KFCC_PAYM_CNT DESC,"
                          " A.KFCC_DEDU_DATE DESC, A.PAY_CODE");
    // The names in this list must match the placeholders in the SQL. DateOrDefault has to supply a
    // bound for a blank date, because BETWEEN with a NULL bound selects nothing.
    settings::openList(cdsDef, sql,
        { { QStringLiteral("pEMP_NO"), db::likePrefix(edtSearchEMP_NO->text().trimmed()) },
            { QStringLiteral("pKFCC_CODE"), db::likePrefix(edtSearchKFCC_CODE->text().trimmed()) },
            { QStringLiteral("pFROM"), DateOrDefault(medSearchKFCC_DEDU_DATE_From->text(), 2) },
            { QStringLiteral("pTO"), DateOrDefault(medSearchKFCC_DEDU_DATE_To->text(), 3) } });
    // Comes after the open, since the formats are meant for the fields of the result just loaded.
    payroll::setKfccFormats(cdsDef);
    RefreshListState();
}

void TfrmQDS070::DoExcel()
{
    ExportDataSetToExcel(rgrDef);
}

// Code edits get their names on leaving.
void TfrmQDS070::ControlExit(QWidget *control)
{
    TfrmListForm::ControlExit(control);
    binding::controlExit(this, control);
}
