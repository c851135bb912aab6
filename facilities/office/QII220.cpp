/*
 * Lists the passages of one day with employee and department, for reading only. FormCreate sets
 * today as the day and takes the other rights away. Enter or the search button leads to DoSearch,
 * which turns the day into a range of time texts, runs PassagesSQL and fills cdsDef, the data set
 * behind the grid. Departments are taken as of today, not as of the day searched.
 */
#include "facilities/office/QII220.h"

#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Validation.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"

using namespace insa;
using forms::Builder;

TfrmQII220::TfrmQII220(QWidget *parent)
    : TfrmListForm(parent)
{
    setObjectName(QStringLiteral("frmQII220"));
    setWindowTitle(QStringLiteral("사무실 입출입 조회"));
    medSearchWORK_DATE
        = Builder(panSearch).dateEdit(QStringLiteral("medSearchWORK_DATE"), QStringLiteral("입출입일자"));
    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    // The passages stay listed when browsing ends.
    AddList(cdsDef, AtBrowseEnd::Keep);
    // An empty search shows the list open.
    CloseEmptyList = false;
    rgrDef = Builder(panDisp).grid(QStringLiteral("rgrDef"), cdsDef,
        { { QStringLiteral("PASSDATE"), QStringLiteral("입출입 일자"), 80 },
            { QStringLiteral("R_NAME"), QStringLiteral("부서"), 220 },
            { QStringLiteral("EMP_POS_NAME"), QStringLiteral("직위"), 60 },
            { QStringLiteral("EMP_NO"), QStringLiteral("사번"), 70 },
            { QStringLiteral("EMP_K_NAME"), QStringLiteral("성명"), 60 },
            { QStringLiteral("DIRECTION"), QStringLiteral("입출입"), 60 },
            { QStringLiteral("PASSTIME"), QStringLiteral("입출입시간"), 140 } });
    rgrDef->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rgrDef->setSelectionBehavior(QAbstractItemView::SelectRows);
    panInput->hide();
    for (QWidget *b :
        std::initializer_list<QWidget *> { bbtSave, bbtDelete, bbtAdd, bbtEdit, bbtPrint, bbtPreview, bbtExcel })
        b->hide();
}

void TfrmQII220::FormCreate()
{
    TfrmListForm::FormCreate();
    // Set after the base class's FormCreate, so that nothing set there overrides it.
    AllowAdd = AllowEdit = AllowDelete = AllowPrint = AllowPreview = AllowExcel = 0;
    InitFormControls(this);
    medSearchWORK_DATE->setText(GetToday(true));
    RefreshListState();
}

// P cuts the employee number out of MEMBER_NO: 20240001A counts as 20240001. E is built from those
// numbers and joined back to P, so EmpColumnsSQL has to supply EMP_NO and EMP_K_NAME and end with
// a comma. The left join keeps an employee whose department is not found. Passages of the same
// second go by department and position, and the CASE terms put nulls last whatever the database's
// own rule is.
QString TfrmQII220::PassagesSQL()
{
    // PASSTIME is 'YYYY-MM-DD HH:MM:SS': the day's passages are one range of its index. The
    // employee columns are made once per employee of the day, not once per passage.
    return QStringLiteral("WITH P AS (SELECT MEMBER_NO, SUBSTR(MEMBER_NO, 1, 8) AS CARD_EMP_NO, DIRECTION, PASSTIME\n"
                          "             FROM QI220MS WHERE PASSTIME >= :pFROM_TIME AND PASSTIME <= :pTO_TIME),\n"
                          "     E AS MATERIALIZED (SELECT B.SORT_ORD, B.DEPT_CODE, B.DEPT_NAME, B.R_NAME,\n")
        + EmpColumnsSQL(EmpColsBasic, QStringLiteral("A"))
        + QStringLiteral("       A.EMP_POS_CODE AS POS_ORDER\n"
                         "  FROM QA010MS A\n"
                         "  LEFT JOIN ")
        + DeptAsOfSQL(SqlExpr(QStringLiteral(":pDEPT_DATE")), false, true, true)
        + QStringLiteral(
            " B ON B.DEPT_CODE = A.EMP_AFF_DEPT_CODE\n"
            " WHERE A.EMP_NO IN (SELECT CARD_EMP_NO FROM P))\n"
            "SELECT E.*, REPLACE(SUBSTR(P.PASSTIME, 1, 10), '-', '') AS PASSDATE, P.DIRECTION, P.PASSTIME\n"
            "  FROM P JOIN E ON E.EMP_NO = P.CARD_EMP_NO\n"
            " ORDER BY P.PASSTIME, CASE WHEN E.SORT_ORD IS NULL THEN 1 ELSE 0 END, E.SORT_ORD, E.DEPT_CODE,\n"
            "          CASE WHEN E.POS_ORDER IS NULL THEN 1 ELSE 0 END, E.POS_ORDER, E.EMP_K_NAME, P.MEMBER_NO, "
            "P.DIRECTION");
}

void TfrmQII220::DoSearch()
{
    QString day;
    GetDateText(medSearchWORK_DATE, day);
    // An empty day means that the edit holds no usable date.
    if (day.isEmpty()) {
        MsgBox(QStringLiteral("기준일자를 제대로 입력하세요."), QStringLiteral("조건오류"), MsgError);
        medSearchWORK_DATE->setFocus();
        Mode = 0;
        SetButtonState();
        return;
    }
    qryQuery->prepare(PassagesSQL());
    // The bounds are compared as texts: '2024-01-15' sorts before '2024-01-15 00:00:00', and no
    // time of that day sorts after '2024-01-15 99:99:99'.
    qryQuery->bind(QStringLiteral("pDEPT_DATE"), GetToday())
        .bind(QStringLiteral("pFROM_TIME"), day)
        .bind(QStringLiteral("pTO_TIME"), day + QStringLiteral(" 99:99:99"));
    qryQuery->exec();
    cdsDef->open(*qryQuery);
    qryQuery->close();
    RefreshListState();
}

void TfrmQII220::ControlKeyDown(QWidget *control, int &key, Qt::KeyboardModifiers shift)
{
    // The base class may change the key, which is a reference; the test below sees what is left of
    // it.
    TfrmZQI020::ControlKeyDown(control, key, shift);
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        bbtSearchClick();
}
