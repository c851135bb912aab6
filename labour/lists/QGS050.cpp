/*
 * Two linked grids built from SQL put together at run time: counts per department on the left, the
 * labourers behind the current department on the right. DoSearch checks the dates, fills the left
 * list, picks a starting row and calls LoadLabourers; later, scrolling the left list calls it
 * again. Both queries share labourersFrom and ListConditionSql and compare department path codes
 * by prefix, so a change to the selection belongs in the shared pieces, not in one query.
 * m_loading keeps scroll events quiet while the left list is being replaced.
 */
#include "labour/lists/QGS050.h"

#include "database/procs/common/LabourSql.h"
#include "database/procs/labour/records/ListConditions.h"
#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/forms/ReportLauncher.h"
#include "framework/lib/CodeListSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Validation.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/widgets/RadioGroup.h"

#include <QDate>
#include <QHBoxLayout>

using namespace insa;
using forms::Builder;

namespace {

// The labourers with their HR department (A: AFF_CODE, path code AFFR_CODE, order SORT_ORD) and
// its master row (D), which the name condition reads.
QString labourersFrom(const labour::ListConditions &c)
{
    // The inner join drops a labourer whose WORK_AREA is not in the department tree of the end
    // date, while the left join to D keeps him when the master row is missing. The aliases MAI, A
    // and D are used by the SQL around this fragment, so renaming one here breaks both queries.
    return QStringLiteral("FROM QG010MS MAI JOIN (%1) A ON A.AFF_CODE = MAI.WORK_AREA "
                          "LEFT JOIN QA160MS D ON D.AFF_DEPT_CODE = MAI.WORK_AREA ")
        .arg(GetDeptTreeSql(c.endDate, QStringLiteral("N")));
}

} // namespace

TfrmQGS050::TfrmQGS050(QWidget *parent)
    : TfrmListForm(parent)
{
    setObjectName(QStringLiteral("frmQGS050"));
    setWindowTitle(QStringLiteral("부서별 노무자 현황"));
    Builder s(panSearch);
    medOptBgnDate = s.dateEdit(QStringLiteral("medOptBgnDate"), QStringLiteral("조건일자"));
    s.label(QStringLiteral("lblOptTilde"), QStringLiteral("~"));
    medOptEndDate = s.dateEdit(QStringLiteral("medOptEndDate"));
    chbDate_Stan = s.check(QStringLiteral("chbDate_Stan"), QStringLiteral("기준일자"));
    rgpSelectData = s.radioGroup(QStringLiteral("rgpSelectData"), QString(),
        { QStringLiteral("접수일자기준"), QStringLiteral("계약일자기준") }, 1);
    rgpContract = s.radioGroup(QStringLiteral("rgpContract"), QString(),
        { QStringLiteral("모든노무자"), QStringLiteral("계약중"), QStringLiteral("계약전") }, 1);
    edt_S_Name = s.edit(QStringLiteral("edt_S_Name"), QStringLiteral("조회명"), 90);
    edt_S_Name->setAttribute(Qt::WA_InputMethodEnabled, true);

    cdsQG010MS = Builder::dataSet(this, QStringLiteral("cdsQG010MS"));
    cdsQG010DT = Builder::dataSet(this, QStringLiteral("cdsQG010DT"));
    auto *row = new QHBoxLayout;
    panDisp->contentLayout()->addLayout(row, 1);
    // Passing the row layout as well as the panel sets both grids side by side in it, in the order
    // they are created.
    Builder grids(panDisp, row);
    // The grid shows four columns, but the data set also carries AFFR_CODE, which LoadLabourers
    // needs; keep it in the select list although no column shows it.
    rdgQG010MS = grids.grid(QStringLiteral("rdgQG010MS"), cdsQG010MS,
        { { "AFFR_NAME", "부서", 240 }, { "MCNT", "남", 40, "#,##0" }, { "FCNT", "여", 40, "#,##0" },
            { "LABCNT", "계", 45, "#,##0" } });
    rdgQG010DT = grids.grid(QStringLiteral("rdgQG010DT"), cdsQG010DT,
        { { "AFF_NAME", "부서명", 80 }, { "DEPT_NAME", "회계부서", 80 }, { "CLAS_NAME", "노무등급", 60 },
            { "LAB_K_NAME", "이름", 60 }, { "RESINO", "주민등록번호", 118 }, { "AGE", "나이", 35 },
            { "LAB_SEX", "성별", 35 }, { "REQU_DATE", "접수일자", 82 }, { "LAB_BGN_DATE", "계약일자", 82 },
            { "LAB_END_DATE", "계약종료일", 82 }, { "LAB_TEL", "집전화", 90 }, { "LAB_MOBI", "핸드폰", 90 },
            { "SCHL_NAME", "학력", 60 }, { "SCHL_EDUC_NAME", "학교", 90 }, { "MJR_SUBJ_NAME", "전공", 90 },
            { "GRAD_NAME", "평가 등급", 60 } });
    HideRecordTools(this);
    AddList(cdsQG010MS, AtBrowseEnd::Keep);
    AddList(cdsQG010DT, AtBrowseEnd::Keep);
    CloseEmptyList = false;
}

void TfrmQGS050::FormCreate()
{
    TfrmListForm::FormCreate();
    InitFormControls(this);
    const QString today = dbsDB().serverDate();
    medOptEndDate->setText(today);
    // addMonths clamps to the end of a shorter month, so 31 July goes back to the last day of
    // February.
    medOptBgnDate->setText(
        QDate::fromString(today, QStringLiteral("yyyy-MM-dd")).addMonths(-5).toString(QStringLiteral("yyyy-MM-dd")));
    rgpSelectData->setItemIndex(0);
    rgpContract->setItemIndex(0);
    // Master and detail are tied together by this signal alone. Without the flag test, opening the
    // left list and moving its cursor in DoSearch could query labourers for rows the user never
    // chose.
    connect(cdsQG010MS, &data::DataSet::afterScroll, this, widgets::handler(this, [this] {
        if (!m_loading)
            LoadLabourers();
    }));
    connect(chbDate_Stan, &QCheckBox::toggled, this, widgets::handler(this, [this] { chbDate_StanClick(); }));
    connect(rgpSelectData, &widgets::RadioGroup::clicked, this,
        widgets::handler(this, [this](int) { chbDate_StanClick(); }));
    SetButtonState();
}

void TfrmQGS050::chbDate_StanClick()
{
    const bool stan = chbDate_Stan->isChecked();
    medOptBgnDate->setEnabled(!stan);
    rgpSelectData->setEnabled(!stan);
    // The contract choice is open only while the period is read by reception date (index 0) and
    // the reference-date box is off. A disabled control keeps its value, and conditions() still
    // passes that value on beside the stan flag.
    rgpContract->setEnabled(!stan && rgpSelectData->itemIndex() == 0);
}

labour::ListConditions TfrmQGS050::conditions() const
{
    labour::ListConditions c;
    c.bgnDate = medOptBgnDate->text();
    c.endDate = medOptEndDate->text();
    c.stan = chbDate_Stan->isChecked();
    c.basis = rgpSelectData->itemIndex();
    c.contract = rgpContract->itemIndex();
    c.name = edt_S_Name->text().trimmed();
    return c;
}

void TfrmQGS050::DoSearch()
{
    // Both dates are required, even when the reference-date box has disabled the first one. The
    // return comes before the data sets are closed, so a refused search leaves the earlier lists
    // as they were.
    if (!IsValidDate(medOptBgnDate->text(), false) || !IsValidDate(medOptEndDate->text(), false)) {
        Refuse(medOptBgnDate, QStringLiteral("조회 조건일자는 반드시 입력하세요"), QStringLiteral("입력오류"));
        Mode = 0;
        SetButtonState();
        return;
    }
    // A labourer at path 00010005 is counted for department 00010005 and also for 0001, because
    // the join compares only as many characters as the department's own path has. The left join
    // keeps departments without labourers. The CASEs have no ELSE, so such a department gets NULL
    // instead of 0, which the row loop below relies on. The multi-argument arg() fills all markers
    // in one pass, so a percent sign inside an inserted fragment is not taken for a marker.
    const labour::ListConditions c = conditions();
    // Each department counts the labourers of its whole subtree; a sex other than 'M' or 'F'
    // counts nowhere.
    const QString sql
        = QStringLiteral(
            "SELECT T.AFF_CODE, T.AFFR_CODE, T.AFFR_NAME, T.SORT_ORD, "
            "SUM(CASE WHEN L.LAB_SEX = 'M' THEN 1 END) AS MCNT, SUM(CASE WHEN L.LAB_SEX = 'F' THEN 1 END) AS FCNT, "
            "SUM(CASE WHEN L.LAB_SEX IN ('M', 'F') THEN 1 END) AS LABCNT "
            "FROM (%1) T LEFT JOIN (SELECT MAI.LAB_SEX, A.AFFR_CODE %2 WHERE %3) L "
            "ON SUBSTR(L.AFFR_CODE, 1, LENGTH(T.AFFR_CODE)) = T.AFFR_CODE "
            "WHERE T.AFF_CODE <> '0000' GROUP BY T.AFF_CODE, T.AFFR_CODE, T.AFFR_NAME, T.SORT_ORD "
            "ORDER BY T.SORT_ORD, T.AFF_CODE")
              .arg(GetDeptTreeSql(c.endDate, QStringLiteral("N")), labourersFrom(c), labour::ListConditionSql(c));
    // Raised before the lists are closed and lowered after the cursor is placed, so the detail
    // query runs once per search, through the direct call below.
    m_loading = true;
    cdsQG010DT->close();
    cdsQG010MS->close();
    db::Query q(dbsDB(), sql);
    labour::BindListConditions(q, c);
    q.exec();
    cdsQG010MS->open(q);
    SetNumericFormats(cdsQG010MS);
    // The list stands on the first department that counts labourers.
    for (int row = 0; row < cdsQG010MS->recordCount(); ++row) {
        // An empty text means nobody was counted; writing 0 in the SQL instead would make this
        // stop at the first row. Rows count from 0 and record numbers from 1, so a hit at row 3
        // becomes record 4. With no hit the cursor stays where open() left it.
        if (!cdsQG010MS->textAt(row, cdsQG010MS->fieldByName(QStringLiteral("LABCNT")).index()).isEmpty()) {
            cdsQG010MS->setRecNo(row + 1);
            break;
        }
    }
    m_loading = false;
    LoadLabourers();
    RefreshListState();
}

void TfrmQGS050::LoadLabourers()
{
    // Closing first means that no labourers of an earlier department stay on show when the left
    // list turns out closed or empty.
    cdsQG010DT->close();
    if (!cdsQG010MS->isActive() || cdsQG010MS->isEmpty())
        return;
    const labour::ListConditions c = conditions();
    // LabAgeSql is given the column already wrapped in this function, whereas ResiNoShownSql is
    // given the bare column; the two arguments are not interchangeable.
    const QString resi = QStringLiteral("FN_ZA010MS_04(MAI.RESI_NO)");
    // The subquery picks the schooling row with the highest ENT_YM, and the left joins keep a
    // labourer who has no schooling or an unknown code. ITEM15 is text, so it is sorted by length
    // first and then by value: 9 comes before 10, which plain text order would reverse. A missing
    // ITEM15 counts as 99999 and so follows the shorter values.
    const QString sql = QStringLiteral(
        "SELECT MAI.LAB_NO, A.AFF_NAME, QA.AFF_DEPT_NAME AS DEPT_NAME, CLAS.DETAIL_NAME AS CLAS_NAME, MAI.LAB_K_NAME, "
        "%1 AS RESINO, %2 AS AGE, (CASE MAI.LAB_SEX WHEN 'M' THEN '남' WHEN 'F' THEN '여' END) AS LAB_SEX, "
        "MAI.REQU_DATE, MAI.LAB_BGN_DATE, MAI.LAB_END_DATE, TRIM(FN_ZA010MS_04(MAI.LAB_TEL)) AS LAB_TEL, "
        "TRIM(FN_ZA010MS_04(MAI.LAB_MOBI)) AS LAB_MOBI, E.ENT_YM, E.SCHS_CODE, SCHS.DETAIL_NAME AS SCHL_NAME, "
        "E.MJR_CLAS_CODE, MJR.DETAIL_NAME AS CLAS_NAME2, E.MJR_COUR_CODE, COUR.COUR_NAME, E.MJR_SUBJ_CODE, "
        "SUBJ.SUBJ_NAME AS MJR_SUBJ_NAME, E.SCHL_CLAS_CODE, E.SCHL_AREA_CODE, E.SCHL_EDUC_CODE, "
        "SCHL.EDUC_NAME AS SCHL_EDUC_NAME, GRAD.DETAIL_NAME AS GRAD_NAME "
        "%3 LEFT JOIN QA160MS QA ON QA.AFF_DEPT_CODE = MAI.DEPT_CODE "
        "LEFT JOIN QG016DT E ON E.LAB_NO = MAI.LAB_NO AND E.ENT_YM = "
        "  (SELECT MAX(E2.ENT_YM) FROM QG016DT E2 WHERE E2.LAB_NO = MAI.LAB_NO) "
        "LEFT JOIN ZX010MS SCHS ON SCHS.HEAD = 'Q028' AND SCHS.DETAIL = E.SCHS_CODE "
        "LEFT JOIN ZX010MS MJR ON MJR.HEAD = 'Q065' AND MJR.DETAIL = E.MJR_CLAS_CODE "
        "LEFT JOIN QJ030MS COUR ON COUR.CLAS_CODE = E.MJR_CLAS_CODE AND COUR.COUR_CODE = E.MJR_COUR_CODE "
        "LEFT JOIN QJ030DT SUBJ ON SUBJ.CLAS_CODE = E.MJR_CLAS_CODE AND SUBJ.COUR_CODE = E.MJR_COUR_CODE "
        "  AND SUBJ.SUBJ_CODE = E.MJR_SUBJ_CODE "
        "LEFT JOIN QJ020MS SCHL ON SCHL.EDUC_CLAS = E.SCHL_CLAS_CODE AND SCHL.AREA_CODE = E.SCHL_AREA_CODE "
        "  AND SCHL.EDUC_CODE = E.SCHL_EDUC_CODE "
        "LEFT JOIN ZX010MS CLAS ON CLAS.HEAD = 'Q051' AND CLAS.DETAIL = MAI.LAB_CLAS "
        "LEFT JOIN ZX010MS GRAD ON GRAD.HEAD = 'Q052' AND GRAD.DETAIL = MAI.WORK_GRAD "
        "WHERE %4 AND SUBSTR(A.AFFR_CODE, 1, LENGTH(CAST(:pAFFR_CODE AS VARCHAR(40)))) = :pAFFR_CODE "
        "ORDER BY A.SORT_ORD, LENGTH(COALESCE(CLAS.ITEM15, '99999')), COALESCE(CLAS.ITEM15, '99999'), "
        "MAI.LAB_K_NAME, MAI.LAB_NO")
                            .arg(labour::ResiNoShownSql(QStringLiteral("MAI.RESI_NO")), labour::LabAgeSql(resi),
                                labourersFrom(c), labour::ListConditionSql(c));
    db::Query q(dbsDB(), sql);
    labour::BindListConditions(q, c);
    // One bind serves both places where the marker stands in the SQL. For path 0001 the first four
    // characters of each labourer's path must be 0001, the same prefix rule as in the counts. Sex
    // is not tested here, so a labourer with neither M nor F is listed although LABCNT leaves him
    // out.
    q.bind(QStringLiteral("pAFFR_CODE"), cdsQG010MS->fieldByName(QStringLiteral("AFFR_CODE")).asString());
    q.exec();
    cdsQG010DT->open(q);
}

void TfrmQGS050::DoExcel()
{
    // The detail data set stays closed until a search has found departments, and until then the
    // button does nothing.
    if (cdsQG010DT->isActive())
        ExportDataSetToExcel(rdgQG010DT);
}
