/*
 * Builds four point screens: use per employee over a period, one employee's balance with the days
 * off it is worth, yearly totals, and a period report. Constructors lay out the search boxes and
 * result controls; FormCreate then fills in the defaults. In the first three, DoSearch binds the
 * search values to a query, opens cdsDef from it for the grid or edits to show, and refreshes the
 * list state. The fourth holds no rows itself: it builds a parameter string and opens a report
 * definition. The queries take points from QI150MS and uses from QI152MS.
 */
#include "facilities/points/PointReports.h"

#include "database/procs/facilities/HolidayPoints.h"
#include "database/procs/facilities/PointCodes.h"
#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/forms/ReportViewerForm.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Validation.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "platform/data/DataSet.h"
#include "platform/db/Decimal.h"
#include "platform/db/Like.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Panel.h"

#include <QDate>
#include <QHBoxLayout>
#include <QRegularExpression>

using namespace insa;
using forms::Builder;

namespace {

// Whole points with thousands separators: 1234567 shows as 1,234,567 and zero as 0.
const QString kReportAmount = QStringLiteral("#,##0");

// 'YYYYMMDD' of a date edit's text, and its 'YYYY-MM-DD' form.
QString reportDigits(const QString &text)
{
    // Strips whatever is not a digit, so mask separators and blanks vanish: '2024-03-05' gives
    // '20240305', '2024/03' gives '202403', and an unfilled mask gives an empty string. Callers
    // use that empty result to detect a missing date.
    QString d = text;
    d.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    return d;
}

QString reportDashed(const QString &digits)
{
    // Expects all eight digits, since the parts are cut by position: '20240305' becomes
    // '2024-03-05'.
    return digits.left(4) + u'-' + digits.mid(4, 2) + u'-' + digits.mid(6, 2);
}

// The rows shown here are sums over many records, with no single stored record behind a cell, so
// cells are not editable and a click selects the whole row.
void reportGrid(widgets::Grid *grid)
{
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
}

// The search was refused: back to idle.
void refuseSearch(TfrmZQI020 *form, const QString &text, QWidget *focus)
{
    // This shows the message and resets the form but does not stop the search; the caller has to
    // return right after it.
    TfrmZQI020::Refuse(focus, text, QStringLiteral("조건오류"));
    form->Mode = 0;
    form->SetButtonState();
}

} // namespace

// ---- Point use status

TfrmQIS153::TfrmQIS153(QWidget *parent)
    : TfrmListForm(parent)
{
    setObjectName(QStringLiteral("frmQIS153"));
    setWindowTitle(QStringLiteral("포인트 사용 현황"));
    Builder s(panSearch);
    medOptBgnDate
        = s.maskEdit(QStringLiteral("medOptBgnDate"), QStringLiteral("기준일자"), QStringLiteral("9999-99-99;1;_"), 80);
    medOptEndDate
        = s.maskEdit(QStringLiteral("medOptEndDate"), QStringLiteral("~"), QStringLiteral("9999-99-99;1;_"), 80);
    chbDate_Stan = s.check(QStringLiteral("chbDate_Stan"), QStringLiteral("기준일자"));
    chbDate_Ret = s.check(QStringLiteral("chbDate_Ret"), QStringLiteral("퇴직자제외"));
    edtSearchEMP_NO = s.edit(QStringLiteral("edtSearchEMP_NO"), QStringLiteral("사원번호"), 80, 8);
    ppwSearchEMP_NO = s.add<TPopupBtn>(QStringLiteral("ppwSearchEMP_NO"));
    wlbSearchEMP_K_NAME = s.label(QStringLiteral("wlbSearchEMP_K_NAME"), QString());
    wlbSearchEMP_K_NAME->setMinimumWidth(70);
    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    // The list is emptied when browsing ends.
    AddList(cdsDef);
    // An empty search shows the list open.
    CloseEmptyList = false;
    rgrDef = Builder(panDisp).grid(QStringLiteral("rgrDef"), cdsDef,
        { { QStringLiteral("EMP_NO"), QStringLiteral("사원번호"), 65 },
            { QStringLiteral("EMP_K_NAME"), QStringLiteral("성명"), 55 },
            { QStringLiteral("ANN_AFF_DEPT_NAME"), QStringLiteral("부서"), 100 },
            { QStringLiteral("ANN_POS_NAME"), QStringLiteral("직위"), 45 },
            { QStringLiteral("TOT_POINT"), QStringLiteral("총전환포인트"), 80, kReportAmount },
            { QStringLiteral("R_POINT"), QStringLiteral("전환휴무"), 65, kReportAmount },
            { QStringLiteral("USE_AMT_R"), QStringLiteral("사용_객실"), 65, kReportAmount },
            { QStringLiteral("USE_AMT_F"), QStringLiteral("사용_식음"), 65, kReportAmount },
            { QStringLiteral("USE_AMT_P"), QStringLiteral("사용_시설"), 65, kReportAmount },
            { QStringLiteral("USE_AMT_G"), QStringLiteral("골프연습장"), 65, kReportAmount },
            { QStringLiteral("USE_AMT_H"), QStringLiteral("벨로나"), 60, kReportAmount },
            { QStringLiteral("USE_AMT_V"), QStringLiteral("솔담골"), 60, kReportAmount },
            { QStringLiteral("USE_TOT"), QStringLiteral("사용_총실적"), 75, kReportAmount },
            { QStringLiteral("TOT_REM_POINT"), QStringLiteral("잔여포인트"), 75, kReportAmount } });
    reportGrid(rgrDef);
    HideRecordTools(this);
    // The clicked signal fires on the user's click and not on setChecked, so code that ticks the
    // box itself must also set the enabled state of the begin date.
    connect(chbDate_Stan, &QCheckBox::clicked, this, widgets::handler(this, &TfrmQIS153::chbDate_StanClick));
}

void TfrmQIS153::FormCreate()
{
    TfrmListForm::FormCreate();
    InitFormControls(this, edtSearchEMP_NO, ppwSearchEMP_NO);
    // addMonths keeps the day where it can and otherwise takes the month's last one: 31 July 2023
    // gives 28 February 2023.
    medOptBgnDate->setText(QDate::currentDate().addMonths(-5).toString(QStringLiteral("yyyy-MM-dd")));
    medOptEndDate->setText(GetToday(true));
    chbDate_Ret->setChecked(true);
    SetEmpPopup(ppwSearchEMP_NO, {}, RightAffiliation, 2, {}, false, {}, {}, {}, 2);
    SetButtonState();
}

void TfrmQIS153::chbDate_StanClick()
{
    // While the box is ticked DoSearch ignores the begin date and uses a fixed one, so the edit is
    // disabled to show that its content does not count.
    medOptBgnDate->setEnabled(!chbDate_Stan->isChecked());
}

// Builds the statement in three layers: P and U hold the sums of points and uses per employee, X
// joins them to the employees, and the outer select derives the totals. The flag changes only the
// retirement condition. With it set, an employee stays if no retirement date is stored or it is on
// or after the end date. Without it, those who retired on or after the begin date stay too, but
// none who retired before 2008-01-01. The parameter pBGN_DATE exists only in that second form.
QString TfrmQIS153::UseStatusSQL(bool excludeRetired)
{
    // Points and uses are summed once per employee before the employees are read.
    const QString use = QStringLiteral("                  SUM(CASE WHEN %1 THEN USE_AMT ELSE 0 END) AS %2");
    // The three special outlets get columns of their own and are shut out of the prefix groups, so
    // no use is counted twice. NOT binds tighter than AND, so it negates the IN test alone. A golf
    // use whose code starts with 40, for example, lands in USE_AMT_G and not in USE_AMT_P.
    const QString special = QStringLiteral("UPJANG_CODE IN (:pGOLF, :pLEISURE1, :pLEISURE2)");
    const QStringList uses {
        use.arg(QStringLiteral("UPJANG_CODE = :pGOLF"), QStringLiteral("USE_AMT_G")),
        use.arg(QStringLiteral("UPJANG_CODE = :pLEISURE1"), QStringLiteral("USE_AMT_H")),
        use.arg(QStringLiteral("UPJANG_CODE = :pLEISURE2"), QStringLiteral("USE_AMT_V")),
        use.arg(QStringLiteral("NOT ") + special + QStringLiteral(" AND SUBSTR(UPJANG_CODE, 1, 2) = '10'"),
            QStringLiteral("USE_AMT_R")),
        use.arg(QStringLiteral("NOT ") + special + QStringLiteral(" AND SUBSTR(UPJANG_CODE, 1, 2) = '30'"),
            QStringLiteral("USE_AMT_F")),
        use.arg(QStringLiteral("NOT ") + special + QStringLiteral(" AND SUBSTR(UPJANG_CODE, 1, 2) IN ('40', '50')"),
            QStringLiteral("USE_AMT_P")),
    };
    // Summing before the join matters: joining the raw rows would pair each point row with each
    // use row and multiply both sums. The left joins with COALESCE keep employees who have no
    // points or uses, with zeros. R points stay out of TOT_POINT and are added at the end:
    // TOT_POINT 50000, R_POINT 20000 and uses of 30000 leave 50000 - 30000 + 20000 = 40000.
    return QStringLiteral(
               "WITH P AS (SELECT EMP_NO, SUM(CASE WHEN CONVERSION_CODE <> 'R' THEN POINT_AMT ELSE 0 END) AS "
               "TOT_POINT,\n"
               "                  SUM(CASE WHEN CONVERSION_CODE = 'R' THEN POINT_AMT ELSE 0 END) AS R_POINT\n"
               "             FROM QI150MS WHERE ISSU_DATE >= :pBGN AND ISSU_DATE <= :pEND GROUP BY EMP_NO),\n"
               "     U AS (SELECT EMP_NO,\n")
        + uses.join(QStringLiteral(",\n"))
        + QStringLiteral("\n"
                         "             FROM QI152MS WHERE USE_DATE >= :pBGN AND USE_DATE <= :pEND GROUP BY EMP_NO)\n"
                         "SELECT X.*, X.USE_AMT_R + X.USE_AMT_F + X.USE_AMT_P + X.USE_AMT_G + X.USE_AMT_H + "
                         "X.USE_AMT_V AS USE_TOT,\n"
                         "       X.TOT_POINT - (X.USE_AMT_R + X.USE_AMT_F + X.USE_AMT_P + X.USE_AMT_G + X.USE_AMT_H\n"
                         "                      + X.USE_AMT_V) + X.R_POINT AS TOT_REM_POINT\n"
                         "  FROM (SELECT ")
        + EmpColumnsSQL(EmpColsBasic, QStringLiteral("A"), SqlExpr(":pEND_DATE"), true)
        + QStringLiteral("       COALESCE(P.TOT_POINT, 0) AS TOT_POINT, COALESCE(P.R_POINT, 0) AS R_POINT,\n"
                         "       COALESCE(U.USE_AMT_R, 0) AS USE_AMT_R, COALESCE(U.USE_AMT_F, 0) AS USE_AMT_F,\n"
                         "       COALESCE(U.USE_AMT_P, 0) AS USE_AMT_P, COALESCE(U.USE_AMT_G, 0) AS USE_AMT_G,\n"
                         "       COALESCE(U.USE_AMT_H, 0) AS USE_AMT_H, COALESCE(U.USE_AMT_V, 0) AS USE_AMT_V\n"
                         "          FROM QA010MS A\n"
                         "          LEFT JOIN P ON P.EMP_NO = A.EMP_NO\n"
                         "          LEFT JOIN U ON U.EMP_NO = A.EMP_NO\n"
                         "         WHERE A.EMP_NO LIKE :pEMP_NO ESCAPE '!' AND A.EMP_ENT_DATE <= :pEND_DATE\n")
        + (excludeRetired
                ? QStringLiteral("           AND (A.EMP_RET_DATE IS NULL OR A.EMP_RET_DATE >= :pEND_DATE)) X\n")
                : QStringLiteral("           AND (A.EMP_RET_DATE IS NULL OR (A.EMP_RET_DATE >= :pBGN_DATE\n"
                                 "                AND A.EMP_RET_DATE >= '2008-01-01'))) X\n"))
        + QStringLiteral(" ORDER BY X.ANN_AFF_DEPT_NAME, X.EMP_NO");
}

void TfrmQIS153::DoSearch()
{
    QString end = medOptEndDate->text();
    // The check runs on the text as typed, before the separators are removed. An end date that
    // passes it but holds no digits is replaced below by today's date from the database.
    if (!IsValidDate(end, true)) {
        refuseSearch(this, QStringLiteral("조회일자를 제대로 입력하세요."), medOptEndDate);
        return;
    }
    end = reportDigits(end);
    if (end.isEmpty())
        end = GetToday(dbsDB()).remove(u'-');
    // With the box ticked, the period starts at a fixed day whatever the begin edit still holds.
    const QString begin = chbDate_Stan->isChecked() ? QStringLiteral("20040101") : reportDigits(medOptBgnDate->text());
    // The order of this list counts: the first outlet feeds USE_AMT_H and the second USE_AMT_V,
    // and at() requires that both entries exist.
    const QStringList leisure = facilities::leisureOutlets(dbsDB());
    qryQuery->prepare(UseStatusSQL(chbDate_Ret->isChecked()));
    // The begin date limits the retired only when they are not left out anyway.
    if (qryQuery->hasParam(QStringLiteral("pBGN_DATE")))
        qryQuery->bind(QStringLiteral("pBGN_DATE"), reportDashed(begin));
    // Each bound date is passed in the form its column is compared in: eight digits for ISSU_DATE
    // and USE_DATE, dashes for the employee's entry and retirement dates. These are text
    // comparisons, so mixing the forms would select the wrong rows without raising an error.
    qryQuery->bind(QStringLiteral("pBGN"), begin)
        .bind(QStringLiteral("pEND"), end)
        .bind(QStringLiteral("pEND_DATE"), reportDashed(end))
        .bind(QStringLiteral("pEMP_NO"), db::likePrefix(edtSearchEMP_NO->text().trimmed()))
        .bind(QStringLiteral("pGOLF"), facilities::golfRangeOutlet(dbsDB()))
        .bind(QStringLiteral("pLEISURE1"), leisure.at(0))
        .bind(QStringLiteral("pLEISURE2"), leisure.at(1));
    qryQuery->exec();
    // The data set is filled before the query is closed and keeps its rows afterwards, so qryQuery
    // is free for the next search.
    cdsDef->open(*qryQuery);
    qryQuery->close();
    SetNumericFormats(cdsDef);
    RefreshListState();
}

void TfrmQIS153::DoExcel()
{
    ExportDataSetToExcel(rgrDef);
}

// Codes get their names and date edits write their fields when left.
void TfrmQIS153::ControlExit(QWidget *control)
{
    TfrmZQI020::ControlExit(control);
    binding::controlExit(this, control);
}

void TfrmQIS153::ControlEnter(QWidget *control)
{
    TfrmZQI020::ControlEnter(control);
    EnterControl(this, control);
}

// ---- Personal status

TfrmQIS154::TfrmQIS154(QWidget *parent)
    : TfrmListForm(parent)
{
    setObjectName(QStringLiteral("frmQIS154"));
    setWindowTitle(QStringLiteral("개인별 포인트 현황조회"));
    Builder s(panSearch);
    edtSearchEMP_NO = s.edit(QStringLiteral("edtSearchEMP_NO"), QStringLiteral("사원번호"), 80, 8);
    ppwSearchEMP_NO = s.add<TPopupBtn>(QStringLiteral("ppwSearchEMP_NO"));
    wlbSearchEMP_K_NAME = s.label(QStringLiteral("wlbSearchEMP_K_NAME"), QString());
    wlbSearchEMP_K_NAME->setMinimumWidth(70);
    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    // The list is emptied when browsing ends.
    AddList(cdsDef);
    // An empty search shows the list open.
    CloseEmptyList = false;
    Builder d(panDisp);
    d.captionWidth(130);
    dbeEMP_No
        = d.dbEdit(QStringLiteral("dbeEMP_No"), QStringLiteral("- 사원번호 :"), cdsDef, QStringLiteral("EMP_NO"), 120);
    dbeANN_KIND_NAME = d.dbEdit(QStringLiteral("dbeANN_KIND_NAME"), QStringLiteral("- 사원구분 :"), cdsDef,
        QStringLiteral("ANN_KIND_NAME"), 120);
    dbeANN_AFF_DEPT_NAME = d.dbEdit(QStringLiteral("dbeANN_AFF_DEPT_NAME"), QStringLiteral("- 부    서 :"), cdsDef,
        QStringLiteral("ANN_AFF_DEPT_NAME"), 200);
    dbeANN_POS_NAME = d.dbEdit(
        QStringLiteral("dbeANN_POS_NAME"), QStringLiteral("- 직    위 :"), cdsDef, QStringLiteral("ANN_POS_NAME"), 120);
    dbeEMP_K_NAME = d.dbEdit(
        QStringLiteral("dbeEMP_K_NAME"), QStringLiteral("- 성    명 :"), cdsDef, QStringLiteral("EMP_K_NAME"), 120);
    {
        // A row of its own puts the unit label beside the edit. It is a separate builder, so the
        // caption width is set again to line up with the fields above.
        Builder line = d.row();
        line.captionWidth(130);
        dbeTOT_REM_POINT = line.dbEdit(QStringLiteral("dbeTOT_REM_POINT"), QStringLiteral("- 총잔여포인트 :"), cdsDef,
            QStringLiteral("TOT_REM_POINT"), 120);
        line.label(QStringLiteral("lblPoint"), QStringLiteral("Point"));
    }
    {
        Builder line = d.row();
        line.captionWidth(130);
        line.label(QStringLiteral("lblHOLI_CAPTION"), QStringLiteral("- 전환가능휴무 :"));
        Panel1 = line.panel(QStringLiteral("Panel1"), widgets::Panel::Bevel::Lowered);
        Panel1->setFixedSize(120, 24);
        auto *inPanel = new QHBoxLayout(Panel1);
        inPanel->setContentsMargins(4, 2, 4, 2);
        // This label is not bound to cdsDef, unlike the edits around it. DoSearch fills it and
        // BrowsingEnded clears it, so a new path that changes the shown employee must update it as
        // well.
        lblHOLI_CNT = new widgets::Label(Panel1);
        lblHOLI_CNT->setObjectName(QStringLiteral("lblHOLI_CNT"));
        lblHOLI_CNT->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        inPanel->addWidget(lblHOLI_CNT);
        line.label(QStringLiteral("lblDays"), QStringLiteral("일"));
        line.layout()->addStretch(1);
    }
    d.layout()->addStretch(1);
    for (widgets::DBEdit *e :
        { dbeEMP_No, dbeANN_KIND_NAME, dbeANN_AFF_DEPT_NAME, dbeANN_POS_NAME, dbeEMP_K_NAME, dbeTOT_REM_POINT })
        e->setReadOnly(true);
    HideRecordTools(this);
    bbtExcel->hide();
    // There is no grid to export on this screen, so the button is hidden and the export is
    // switched off as well.
    AllowExcel = 0;
}

void TfrmQIS154::FormCreate()
{
    TfrmListForm::FormCreate();
    InitFormControls(this, edtSearchEMP_NO, ppwSearchEMP_NO);
    // Users without the right start with their own number in the box. This is only a default; the
    // limit on whose points are read is applied again in DoSearch.
    if (!HasDeptRight(RightAffiliation | RightSelf, {}))
        edtSearchEMP_NO->setText(SessionEmpNo);
    SetEmpPopup(ppwSearchEMP_NO, {}, RightAffiliation | RightSelf, 2, {}, false, {}, {}, {}, 2);
    SetButtonState();
}

// Converts a point balance into days off, rounded down to half days. With a day worth 100000
// points, 270000 gives '2.5' and 240000 gives '2.0'. A day value of zero gives an empty string,
// which avoids the division and leaves the label blank.
QString TfrmQIS154::HoliCount(qint64 remaining, qint64 dayValue)
{
    if (dayValue == 0)
        return {};
    // Whole numbers keep the quotient exact: TRUNC(q) and the first decimal of TRUNC(q, 1).
    const qint64 whole = remaining / dayValue;
    // Takes the first decimal by scaling before dividing: 270000 * 10 / 100000 is 27, less 2 * 10
    // leaves 7, so the half day is reached. Floating point could fall just below .5 and lose it.
    const qint64 tenths = remaining * 10 / dayValue - whole * 10;
    return QString::number(whole) + (tenths >= 5 ? QStringLiteral(".5") : QStringLiteral(".0"));
}

void TfrmQIS154::DoSearch()
{
    // The empty check comes before the number is replaced, so a blank box is refused even for a
    // user who would get only their own points.
    QString empNo = edtSearchEMP_NO->text().trimmed();
    if (empNo.isEmpty()) {
        refuseSearch(this, QStringLiteral("조회할 사번을 입력하세요."), edtSearchEMP_NO);
        return;
    }
    // Outside the HR department only one's own points.
    if (!SessionEmpInfo.value(0).AffYN)
        empNo = SessionEmpNo;
    // Unlike the period screen, this adds up points and uses of all dates, and R points are part
    // of POINT_AMT. The inner join means an employee without any point record gives no row, while
    // one without uses still appears with zero used. The EXISTS test also demands one of the three
    // listed allowances in force today, where a null or empty end date counts as open-ended. Both
    // subqueries filter by employee themselves, so they do not group the whole tables.
    qryQuery->prepare(QStringLiteral("SELECT ")
        + EmpColumnsSQL(EmpColsBasic, QStringLiteral("A"), SqlExpr(":pTODAY"), true)
        + QStringLiteral(
            "       P.POINT_AMT, COALESCE(U.USE_AMT, 0) AS USE_AMT, P.POINT_AMT - COALESCE(U.USE_AMT, 0) AS "
            "TOT_REM_POINT\n"
            "  FROM QA010MS A\n"
            "  JOIN (SELECT EMP_NO, SUM(POINT_AMT) AS POINT_AMT FROM QI150MS WHERE EMP_NO = :pEMP_NO GROUP BY EMP_NO) "
            "P\n"
            "    ON P.EMP_NO = A.EMP_NO\n"
            "  LEFT JOIN (SELECT EMP_NO, SUM(USE_AMT) AS USE_AMT FROM QI152MS WHERE EMP_NO = :pEMP_NO GROUP BY EMP_NO) "
            "U\n"
            "    ON U.EMP_NO = A.EMP_NO\n"
            " WHERE A.EMP_NO = :pEMP_NO\n"
            "   AND EXISTS (SELECT 1 FROM QD041DT F WHERE F.EMP_NO = A.EMP_NO AND F.ALLW_CODE IN ('A001', 'B001', "
            "'B002')\n"
            "               AND F.PALW_BGN_DATE <= :pTODAY\n"
            "               AND (F.PALW_END_DATE IS NULL OR F.PALW_END_DATE = '' OR F.PALW_END_DATE >= :pTODAY))"));
    qryQuery->bind(QStringLiteral("pEMP_NO"), empNo).bind(QStringLiteral("pTODAY"), GetToday(dbsDB()));
    qryQuery->exec();
    cdsDef->open(*qryQuery);
    qryQuery->close();
    SetNumericFormats(cdsDef);
    // Cleared before the result is looked at, so a search that finds nobody does not leave the
    // previous employee's days on the screen.
    lblHOLI_CNT->clear();
    if (!cdsDef->isEmpty()) {
        const qint64 remaining = Decimal::parse(cdsDef->fieldByName(QStringLiteral("TOT_REM_POINT")).asString())
                                     .value_or(Decimal())
                                     .toInt64();
        lblHOLI_CNT->setText(HoliCount(remaining, facilities::PointDayValue(dbsDB(), empNo)));
    }
    RefreshListState();
}

void TfrmQIS154::BrowsingEnded()
{
    // The bound edits empty along with cdsDef, but this label has no field behind it and must be
    // cleared by hand.
    lblHOLI_CNT->clear();
}

// Codes get their names and date edits write their fields when left.
void TfrmQIS154::ControlExit(QWidget *control)
{
    TfrmZQI020::ControlExit(control);
    binding::controlExit(this, control);
}

void TfrmQIS154::ControlEnter(QWidget *control)
{
    TfrmZQI020::ControlEnter(control);
    EnterControl(this, control);
}

// ---- Yearly status

TfrmQIS155::TfrmQIS155(QWidget *parent)
    : TfrmListForm(parent)
{
    setObjectName(QStringLiteral("frmQIS155"));
    setWindowTitle(QStringLiteral("연간 포인트 현황조회"));
    Builder s(panSearch);
    medSearchYCAL_BGN_YEAR = s.maskEdit(
        QStringLiteral("medSearchYCAL_BGN_YEAR"), QStringLiteral("조회기간:"), QStringLiteral("9999;1;_"), 50);
    medSearchYCAL_END_YEAR
        = s.maskEdit(QStringLiteral("medSearchYCAL_END_YEAR"), QStringLiteral("~"), QStringLiteral("9999;1;_"), 50);
    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    // The list is emptied when browsing ends.
    AddList(cdsDef);
    // An empty search shows the list open.
    CloseEmptyList = false;
    rgrDef = Builder(panDisp).grid(QStringLiteral("rgrDef"), cdsDef,
        { { QStringLiteral("YYYY"), QStringLiteral("년도"), 60 },
            { QStringLiteral("POINT_T"), QStringLiteral("총발생포인트"), 110, kReportAmount },
            { QStringLiteral("POINT_R"), QStringLiteral("총휴무전환포인트"), 110, kReportAmount },
            { QStringLiteral("USE_POINT"), QStringLiteral("총사용포인트"), 110, kReportAmount },
            { QStringLiteral("POINT_REM"), QStringLiteral("잔여포인트"), 110, kReportAmount } });
    reportGrid(rgrDef);
    HideRecordTools(this);
}

void TfrmQIS155::FormCreate()
{
    TfrmListForm::FormCreate();
    InitFormControls(this);
    // Going back 365 days normally lands in the year before: 15 March 2024 gives 16 March 2023, so
    // the range reads 2023 to 2024.
    medSearchYCAL_BGN_YEAR->setText(QString::number(QDate::currentDate().addDays(-365).year()));
    medSearchYCAL_END_YEAR->setText(QString::number(QDate::currentDate().year()));
    SetButtonState();
}

void TfrmQIS155::DoSearch()
{
    // Points and uses are each reduced to one row per year before they are joined, so neither sum
    // is multiplied by the other. The inner join shows only years that have both issued points and
    // uses. POINT_T takes the codes I, P and T and POINT_R takes R; a point with another code
    // enters neither column, nor the remainder. Each year's remainder stands alone, with nothing
    // carried over from the year before.
    qryQuery->prepare(QStringLiteral(
        "SELECT P.YYYY, P.POINT_T, P.POINT_R, U.USE_POINT, P.POINT_T + P.POINT_R - U.USE_POINT AS POINT_REM\n"
        "  FROM (SELECT SUBSTR(ISSU_DATE, 1, 4) AS YYYY,\n"
        "               SUM(CASE WHEN CONVERSION_CODE IN ('I', 'P', 'T') THEN POINT_AMT ELSE 0 END) AS POINT_T,\n"
        "               SUM(CASE WHEN CONVERSION_CODE = 'R' THEN POINT_AMT ELSE 0 END) AS POINT_R\n"
        "          FROM QI150MS WHERE ISSU_DATE >= :pBGN AND ISSU_DATE <= :pEND GROUP BY SUBSTR(ISSU_DATE, 1, 4)) P\n"
        "  JOIN (SELECT SUBSTR(USE_DATE, 1, 4) AS YYYY, SUM(USE_AMT) AS USE_POINT\n"
        "          FROM QI152MS WHERE USE_DATE >= :pBGN AND USE_DATE <= :pEND GROUP BY SUBSTR(USE_DATE, 1, 4)) U\n"
        "    ON U.YYYY = P.YYYY\n"
        " ORDER BY P.YYYY"));
    // The years are widened to whole-year bounds in the eight-digit form of the columns: 2023 to
    // 2024 becomes 20230101 to 20241231.
    qryQuery->bind(QStringLiteral("pBGN"), reportDigits(medSearchYCAL_BGN_YEAR->text()) + QStringLiteral("0101"))
        .bind(QStringLiteral("pEND"), reportDigits(medSearchYCAL_END_YEAR->text()) + QStringLiteral("1231"));
    qryQuery->exec();
    cdsDef->open(*qryQuery);
    qryQuery->close();
    SetNumericFormats(cdsDef);
    // Without this test an empty search would show a lone total row of zeros instead of an empty
    // list.
    if (!cdsDef->isEmpty()) {
        // The total row is the screen's only; it is never stored.
        const QStringList amounts { QStringLiteral("POINT_T"), QStringLiteral("POINT_R"), QStringLiteral("USE_POINT"),
            QStringLiteral("POINT_REM") };
        // The sums are finished before the total row is appended, so that row never counts itself.
        // Summing the yearly remainders gives the same figure as the other totals: years with 100
        // + 20 - 50 = 70 and 200 + 0 - 80 = 120 total 190, which is 300 + 20 - 130.
        QList<qint64> sums(amounts.size(), 0);
        for (int r = 0; r < cdsDef->recordCount(); ++r)
            for (int i = 0; i < amounts.size(); ++i)
                sums[i] += cdsDef->valueAt(r, cdsDef->fieldByName(amounts.at(i)).index()).toLongLong();
        cdsDef->append();
        // The year column also carries the caption of the total, so code that reads YYYY from the
        // last row must not expect a number there.
        cdsDef->fieldByName(QStringLiteral("YYYY")).setAsString(QStringLiteral("합계"));
        for (int i = 0; i < amounts.size(); ++i)
            cdsDef->fieldByName(amounts.at(i)).setAsInteger(sums.at(i));
        cdsDef->post();
        // Appending leaves the cursor on the total row; this takes it back to the earliest year.
        cdsDef->first();
    }
    RefreshListState();
}

void TfrmQIS155::DoExcel()
{
    ExportDataSetToExcel(rgrDef);
}

// ---- Period report

TfrmQIS156::TfrmQIS156(QWidget *parent)
    : TfrmReportLauncher(parent)
{
    setObjectName(QStringLiteral("frmQIS156"));
    setWindowTitle(QStringLiteral("기간별 포인트현황"));
    Builder s(panSearch);
    medSearch_BGN_YM
        = s.maskEdit(QStringLiteral("medSearch_BGN_YM"), QStringLiteral("조회기준"), QStringLiteral("9999/99;1;_"), 60);
    medSearch_END_YM
        = s.maskEdit(QStringLiteral("medSearch_END_YM"), QStringLiteral("~"), QStringLiteral("9999/99;1;_"), 60);
}

void TfrmQIS156::FormCreate()
{
    TfrmReportLauncher::FormCreate();
    const QDate today = QDate::currentDate();
    // Both end months are included, so the default covers thirteen months: in March 2024 it runs
    // from 2023/03 to 2024/03.
    medSearch_BGN_YM->setText(today.addMonths(-12).toString(QStringLiteral("yyyy/MM")));
    medSearch_END_YM->setText(today.toString(QStringLiteral("yyyy/MM")));
    SetButtonState();
}

// Expects months as 'YYYYMM' and returns four values in a fixed order: begin month, end month,
// first day of the begin month in eight digits, and last day of the end month with dashes. For
// 202301 and 202402 these are 202301, 202402, 20230101 and 2024-02-29, the leap day coming from
// daysInMonth. An end month that does not exist, such as 202413, gives an empty last value.
QString TfrmQIS156::ReportParams(const QString &beginMonth, const QString &endMonth)
{
    const QDate endFirst = QDate::fromString(endMonth + QStringLiteral("01"), QStringLiteral("yyyyMMdd"));
    const QString last = endFirst.isValid()
        ? QDate(endFirst.year(), endFirst.month(), endFirst.daysInMonth()).toString(QStringLiteral("yyyy-MM-dd"))
        : QString();
    return forms::ReportParamString(
        { beginMonth, endMonth, beginMonth + QStringLiteral("01"), last }, forms::ParamJoin::Adjacent);
}

void TfrmQIS156::DoSearch()
{
    // The slash of the month masks is removed first, because ReportParams appends the day straight
    // to the digits.
    OpenDefinition(QStringLiteral("holi_point2.mrd"),
        ReportParams(reportDigits(medSearch_BGN_YM->text()), reportDigits(medSearch_END_YM->text())));
    SetButtonState();
}
