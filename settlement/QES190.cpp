/*
 * Lists the employees of one settlement year with the state of their year-end registration, in a
 * single grid. FormCreate settles once, in m_hr, whether the user has the HR right; the search,
 * the button state and the Excel export all branch on it. Each search first holds other users to
 * their own number and year, then checks the year and fills cdsHPay from one query, which the grid
 * displays. The field names of the grid must match the aliases of that query.
 */
#include "settlement/QES190.h"

#include "database/procs/settlement/YearEndRules.h"
#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Validation.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "framework/settings/SettingsKit.h"
#include "platform/data/DataSet.h"
#include "platform/db/Like.h"
#include "platform/db/Query.h"
#include "platform/widgets/CellStyle.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Panel.h"

#include <QDate>

using namespace insa;
using forms::Builder;
namespace ps = insa::procs::settlement;

TfrmQES190::TfrmQES190(QWidget *parent)
    : TfrmListForm(parent)
{
    setObjectName(QStringLiteral("frmQES190"));
    setWindowTitle(QStringLiteral("연말정산 등록여부"));
    for (QWidget *b : { bbtAdd, bbtEdit, bbtSave, bbtDelete, bbtPrint, bbtPreview })
        settings::dropButton(b);
    panInput->hide();

    Builder s(panSearch);
    edtSearchEMP_NO = s.edit(QStringLiteral("edtSearchEMP_NO"), QStringLiteral("사원번호"), 70, 8);
    ppwSearchEMP_NO = s.add<TPopupBtn>(QStringLiteral("ppwSearchEMP_NO"));
    wlbSearchEMP_K_NAME = s.label(QStringLiteral("wlbSearchEMP_K_NAME"), QString());
    wlbSearchEMP_K_NAME->setMinimumWidth(70);
    medSearchYCAL_YEAR
        = s.maskEdit(QStringLiteral("medSearchYCAL_YEAR"), QStringLiteral("정산년도"), QStringLiteral("9999;0;_"), 44);
    s.layout()->addStretch(1);

    cdsHPay = Builder::dataSet(this, QStringLiteral("cdsHPay"));
    AddList(cdsHPay, AtBrowseEnd::Keep);
    rgrHPay = Builder(panDisp).grid(QStringLiteral("rgrHPay"), cdsHPay,
        { { QStringLiteral("EMP_NO"), QStringLiteral("사원번호"), 70 },
            { QStringLiteral("EMP_K_NAME"), QStringLiteral("성명"), 70 },
            { QStringLiteral("EMP_ENT_DATE"), QStringLiteral("입사일자"), 80 },
            { QStringLiteral("ANN_CLS_NAME"), QStringLiteral("직급"), 70 },
            { QStringLiteral("ANN_AFF_DEPT_NAME"), QStringLiteral("인사부서"), 130 },
            { QStringLiteral("YCAL_YEAR"), QStringLiteral("정산년도"), 60 },
            { QStringLiteral("YCAL_TYPE"), QStringLiteral("연말정산구분"), 80 },
            { QStringLiteral("YCAL_INSERT"), QStringLiteral("연말정산등록"), 80 },
            { QStringLiteral("YCAL_CHECK"), QStringLiteral("신고서 확인"), 75 },
            { QStringLiteral("YCAL_CHECK_DATE"), QStringLiteral("신고서 확정시간"), 130 },
            { QStringLiteral("YCAL_CALC_YN"), QStringLiteral("정산"), 40 } });
    // Only a confirmed declaration stands out.
    rgrHPay->setDrawCellHandler([this](int row, int column, widgets::CellStyle &style) {
        // The handler compares the displayed text, so the word here must stay the same as the one
        // the CASE in DoSearch yields; "미확인" is a different whole text and keeps the plain style.
        if (rgrHPay->column(column).field == u"YCAL_CHECK" && rgrHPay->cellText(row, column) == u"확인") {
            style.background = QColor(200, 220, 255);
            style.foreground = QColor(0, 0, 255);
        }
    });
    connect(rgrHPay, &widgets::Grid::titleClicked, this, widgets::handler(this, &TfrmQES190::rgrHPayColumnTitleClick));
}

void TfrmQES190::FormCreate()
{
    TfrmListForm::FormCreate();
    InitFormControls(this, edtSearchEMP_NO, ppwSearchEMP_NO);
    m_hr = HasDeptRight(RightAffiliation, QString());
    // The default year is that of the day 365 days back: on 2023-03-10 this gives 2022-03-10,
    // hence "2022". It has to be set before holdSelfService, which passes it on.
    medSearchYCAL_YEAR->setText(QDate::fromString(GetToday(), Qt::ISODate).addDays(-365).toString(Qt::ISODate).left(4));
    ppwSearchEMP_NO->OnClick = [this](QObject *sender) { LookupCodeNameDB(this, sender); };
    ppwSearchEMP_NO->OnMouseUp = [this](QObject *sender) {
        // Configured again at each opening so that the popup works with the current date, not that
        // of the form's creation.
        setLookup();
        SetPopupParams(this, sender);
    };
    setLookup();
    holdSelfService();
    RefreshListState();
}

void TfrmQES190::holdSelfService()
{
    if (m_hr)
        return;
    // The scope is asked with what the fields hold and its answer overwrites both, so whatever
    // reads them later, such as the year in DoSearch, gets the restricted values.
    const auto scope
        = ps::yearEndScope(dbsDB(), false, SessionEmpNo, medSearchYCAL_YEAR->text(), edtSearchEMP_NO->text());
    medSearchYCAL_YEAR->setText(scope.year);
    edtSearchEMP_NO->setText(scope.empNo);
    LookupCodeName(this, edtSearchEMP_NO);
}

void TfrmQES190::setLookup()
{
    const QString today = GetToday();
    SetEmpPopup(ppwSearchEMP_NO, {}, RightAffiliation | RightSelf, 2, {}, false, {}, today, today, 2);
}

void TfrmQES190::ListStateSet()
{
    // Excel is only withdrawn here; DoExcel tests the right again on its own.
    if (!m_hr)
        AllowExcel = 0;
}

void TfrmQES190::DoSearch()
{
    // Repeated for each search, since the fields may have been changed after the form was created.
    holdSelfService();
    const QString year = medSearchYCAL_YEAR->text().trimmed();
    // Completing the year to a full date lets the date check judge it: "2023" becomes
    // "2023-01-01", while an empty field leaves "-01-01", which is no date. On refusal the list
    // already loaded is left as it is.
    if (!IsValidDate(year + QStringLiteral("-01-01"), false)) {
        Refuse(medSearchYCAL_YEAR, QStringLiteral("정산년도를 제대로 입력하세요."), QStringLiteral("조건오류"));
        Mode = 0;
        SetButtonState();
        return;
    }
    // Class and department as of the year's last day; only affiliated departments list.
    const QString yearEnd = year + QStringLiteral("-12-31");
    const SqlExpr emp("A.EMP_NO");
    // Used twice in the statement, as the shown code and as the join key, so that the department
    // name belongs to the code beside it.
    const QString dept = AnnAsOfSQL(emp, SqlArg(yearEnd), QStringLiteral("ANN_AFF_DEPT_CODE"));
    // The year stands in the ON clause of the LEFT JOIN, so an employee without a base row stays
    // in the list as "미등록"; in the WHERE clause it would drop him. The plain JOIN does drop those
    // whose department is not found as of the year's end. For 2023 the date limits keep whoever
    // entered by 2023-12-15 and left on 2023-12-31 or later, or not at all.
    db::Query q(dbsDB(),
        QStringLiteral("SELECT A.EMP_NO, A.EMP_K_NAME, A.EMP_ENT_DATE, ")
            + AnnAsOfSQL(emp, SqlArg(yearEnd), QStringLiteral("ANN_CLS_NAME")) + QStringLiteral(" ANN_CLS_NAME, ")
            + AnnAsOfSQL(emp, SqlArg(yearEnd), QStringLiteral("ANN_CLS_CODE")) + QStringLiteral(" ANN_CLS_CODE, ")
            + dept
            + QStringLiteral(
                " ANN_AFF_DEPT_CODE, D.DEPT_NAME ANN_AFF_DEPT_NAME, D.SORT_ORD, B.YCAL_YEAR, CASE B.YCAL_TYPE"
                " WHEN '1' THEN '연말' WHEN '2' THEN '중도' END YCAL_TYPE, CASE WHEN B.EMP_NO IS NULL THEN '미등록'"
                " ELSE '등록' END YCAL_INSERT, CASE WHEN B.YCAL_CHECK_DATE IS NULL THEN '미확인' ELSE '확인' END"
                " YCAL_CHECK, B.YCAL_CHECK_DATE, B.YCAL_CALC_YN FROM QA010MS A LEFT JOIN QE020MS B"
                " ON B.EMP_NO = A.EMP_NO AND B.YCAL_YEAR = :pYCAL_YEAR JOIN ")
            + DeptAsOfSQL(SqlArg(yearEnd)) + QStringLiteral(" D ON D.DEPT_CODE = ") + dept
            + QStringLiteral(" WHERE A.EMP_NO LIKE :pEMP_NO ") + QLatin1String(db::kLikeEscape)
            + QStringLiteral(" AND A.EMP_EXEPT_YN = 'N'"
                             " AND A.EMP_ENT_DATE <= :pST_BGN_DATE AND (A.EMP_RET_DATE IS NULL"
                             " OR A.EMP_RET_DATE >= :pST_DATE) ORDER BY D.SORT_ORD, ANN_CLS_CODE DESC, A.EMP_NO"));
    // A user without the HR right finds his own row only; the number is no pattern for him.
    const QString typed = edtSearchEMP_NO->text().trimmed();
    q.bind(QStringLiteral("pEMP_NO"), m_hr ? db::likePrefix(typed) : db::likeEscaped(SessionEmpNo))
        .bind(QStringLiteral("pYCAL_YEAR"), year)
        .bind(QStringLiteral("pST_BGN_DATE"), year + QStringLiteral("-12-15"))
        .bind(QStringLiteral("pST_DATE"), yearEnd);
    q.exec();
    cdsHPay->open(q);
    q.close();
    RefreshListState();
}

void TfrmQES190::DoExcel()
{
    if (m_hr && cdsHPay->isActive())
        ExportDataSetToExcel(rgrHPay, medSearchYCAL_YEAR->text() + QStringLiteral("년도 연말정산 "));
}

void TfrmQES190::ControlExit(QWidget *control)
{
    TfrmListForm::ControlExit(control);
    if (control == edtSearchEMP_NO) {
        setLookup();
        LookupCodeName(this, edtSearchEMP_NO);
    }
}

void TfrmQES190::rgrHPayColumnTitleClick(int column)
{
    // Sorts the rows already loaded by the clicked column, without a new query.
    if (cdsHPay->isActive())
        cdsHPay->setIndexFieldNames(rgrHPay->column(column).field);
}
