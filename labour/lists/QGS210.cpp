/*
 * Lists labourers whose start or end date falls within a period, using a single query whose date
 * column depends on the joined/left choice. FormCreate passes the HR check before it sets the
 * default period and wires sorting by column title. DoSearch validates the dates, builds the SQL
 * from shared fragments and refills cdsDef, the one data set behind the grid. DoExcel exports that
 * grid under a caption made from the same search controls.
 */
#include "labour/lists/QGS210.h"

#include "database/procs/common/LabourSql.h"
#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/forms/ReportLauncher.h"
#include "framework/lib/CodeListSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/ScreenGate.h"
#include "framework/lib/Validation.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/widgets/RadioGroup.h"

#include <QDate>

using namespace insa;
using forms::Builder;

TfrmQGS210::TfrmQGS210(QWidget *parent)
    : TfrmListForm(parent)
{
    setObjectName(QStringLiteral("frmQGS210"));
    setWindowTitle(QStringLiteral("노무입/퇴사명단"));
    Builder s(panSearch);
    medFromDate = s.dateEdit(QStringLiteral("medFromDate"), QStringLiteral("입/퇴사 일자"));
    s.label(QStringLiteral("lblTilde"), QStringLiteral("~"));
    medToDate = s.dateEdit(QStringLiteral("medToDate"));
    rgpGubun = s.radioGroup(
        QStringLiteral("rgpGubun"), QStringLiteral("조회구분"), { QStringLiteral("입사"), QStringLiteral("퇴사") }, 2);
    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    rgrDef = Builder(panDisp).grid(QStringLiteral("rgrDef"), cdsDef,
        { { "AFF_NAME", "부서명", 80 }, { "DEPT_NAME", "회계부서", 80 }, { "CLAS_NAME", "노무등급", 60 },
            { "LAB_NO", "노무번호", 72 }, { "LAB_K_NAME", "이름", 60 }, { "CONT_NAME", "계약종류", 60 },
            { "RESINO", "주민등록번호", 118 }, { "LAB_SEX", "성별", 35 }, { "EDUC_DATE", "교육일자", 82 },
            { "EDUC_TERM", "교육기간", 50, "#0.#" }, { "LAB_BGN_DATE", "근무시작일", 82 },
            { "LAB_END_DATE", "근무종료일", 82 }, { "DAY_COST", "일급", 70, "#,##0" },
            { "TIME_COST", "시급", 60, "#,##0" }, { "NPNS_GRADE", "국민연금등급", 60 },
            { "MEDI_GRADE", "건강보험등급", 60 }, { "NPNS_NAME", "국민연금 대상", 60 },
            { "MEDI_NAME", "건강보험 대상", 60 }, { "EINS_NAME", "고용보험 대상", 60 }, { "LAB_TEL", "전화번호", 90 },
            { "LAB_MOBI", "핸드폰", 90 }, { "LAB_ADDR", "주소", 220 }, { "SCHS_NAME", "학력", 60 },
            { "RET_NAME", "퇴직사유코드", 70 }, { "LAB_RET_REM", "퇴직사유", 120 } });
    HideRecordTools(this);
    AddList(cdsDef, AtBrowseEnd::Keep);
    CloseEmptyList = false;
}

void TfrmQGS210::FormCreate()
{
    TfrmListForm::FormCreate();
    InitFormControls(this);
    // When the check fails, the rest of the setup is skipped: no default period is set here and
    // title clicks stay unconnected. Code that must run for a refused user as well belongs above
    // this line.
    if (!CheckHrScreen(this))
        return;
    const QString today = dbsDB().serverDate();
    medToDate->setText(today);
    // One month back, clamped to the month's length: 31 March becomes the last day of February.
    medFromDate->setText(
        QDate::fromString(today, QStringLiteral("yyyy-MM-dd")).addMonths(-1).toString(QStringLiteral("yyyy-MM-dd")));
    rgpGubun->setItemIndex(0);
    // Sorting reorders the rows already loaded, without a new query. A column without a field
    // name, or a click before the first search, is ignored.
    connect(rgrDef, &widgets::Grid::titleClicked, this, widgets::handler(this, [this](int column) {
        const QString field = rgrDef->columns().value(column).field;
        if (cdsDef->isActive() && !field.isEmpty())
            cdsDef->setIndexFieldNames(field);
    }));
    SetButtonState();
}

void TfrmQGS210::DoSearch()
{
    const QString from = medFromDate->text();
    const QString to = medToDate->text();
    // Checked before cdsDef is closed, so a refused search keeps the previous result on show.
    if (!IsValidDate(from, false) || !IsValidDate(to, false)) {
        Refuse(medFromDate, QStringLiteral("조회 조건일자는 반드시 입력하세요"), QStringLiteral("입력오류"));
        Mode = 0;
        SetButtonState();
        return;
    }
    // A bound parameter can stand for a value but not for a column name, so the column goes into
    // the SQL text, chosen from two fixed names. Index 1 means leavers; any other index, including
    // no choice, falls to joiners.
    const QString dateColumn
        = rgpGubun->itemIndex() == 1 ? QStringLiteral("LAB_END_DATE") : QStringLiteral("LAB_BGN_DATE");
    // Arguments match markers by number, not by place: %10 stands before %9 in the text yet takes
    // the tenth argument, the wage join that supplies alias W. Both department trees are taken as
    // of the period's last day. Left joins keep labourers whose codes find no match, and a missing
    // department sorts last through 999999. COALESCE around each address part is needed because
    // one NULL would otherwise blank the whole concatenated address.
    const QString sql = QStringLiteral(
        "SELECT AFF.AFF_NAME, ACC.DEPT_NAME, CLAS.DETAIL_NAME AS CLAS_NAME, MAI.LAB_NO, MAI.LAB_K_NAME, "
        "%1 AS CONT_NAME, %2 AS RESINO, MAI.LAB_SEX, MAI.EDUC_DATE, COALESCE(MAI.EDUC_TERM, 0) AS EDUC_TERM, "
        "MAI.LAB_BGN_DATE, MAI.LAB_END_DATE, W.DAY_COST, W.TIME_COST, MAI.NPNS_GRADE, MAI.MEDI_GRADE, "
        "%3 AS NPNS_NAME, %4 AS MEDI_NAME, %5 AS EINS_NAME, TRIM(FN_ZA010MS_04(MAI.LAB_TEL)) AS LAB_TEL, "
        "TRIM(FN_ZA010MS_04(MAI.LAB_MOBI)) AS LAB_MOBI, "
        "TRIM(COALESCE(%6, '') || ' ' || COALESCE(TRIM(FN_ZA010MS_04(MAI.LAB_ADDR1)), '') || ' ' || "
        "COALESCE(TRIM(FN_ZA010MS_04(MAI.LAB_ADDR2)), '')) AS LAB_ADDR, SCHS.DETAIL_NAME AS SCHS_NAME, "
        "RET.DETAIL_NAME AS RET_NAME, MAI.LAB_RET_REM "
        "FROM QG010MS MAI LEFT JOIN (%7) AFF ON AFF.AFF_CODE = MAI.WORK_AREA "
        "LEFT JOIN (%8) ACC ON ACC.DEPT_CODE = MAI.DEPT_CODE "
        "%10"
        "LEFT JOIN ZX010MS CLAS ON CLAS.HEAD = 'Q051' AND CLAS.DETAIL = MAI.LAB_CLAS "
        "LEFT JOIN ZX010MS SCHS ON SCHS.HEAD = 'Q028' AND SCHS.DETAIL = MAI.LAB_SCH_CODE "
        "LEFT JOIN ZX010MS RET ON RET.HEAD = 'Q004' AND RET.DETAIL = MAI.LAB_RET_CODE "
        "WHERE MAI.%9 BETWEEN :pFROM AND :pTO "
        "ORDER BY COALESCE(AFF.SORT_ORD, 999999), MAI.LAB_K_NAME, MAI.LAB_NO")
                            .arg(labour::ContNameSql(QStringLiteral("MAI.CONT_TYPE")),
                                labour::ResiNoShownSql(QStringLiteral("MAI.RESI_NO")),
                                labour::NotSubjectNameSql(QStringLiteral("MAI.NPNS_YN")),
                                labour::NotSubjectNameSql(QStringLiteral("MAI.MEDI_YN")),
                                labour::NotSubjectNameSql(QStringLiteral("MAI.EINS_YN")),
                                labour::ZipShownSql(QStringLiteral("MAI.LAB_ZIP")),
                                GetDeptTreeSql(to, QStringLiteral("N")), GetDeptTreeSql(to, QStringLiteral("Y")),
                                dateColumn, labour::LabWageAsOfSQL(QStringLiteral("MAI.LAB_NO"), QString()));
    cdsDef->close();
    db::Query q(dbsDB(), sql);
    // BETWEEN includes both days, so equal dates list a single day. A labourer whose LAB_END_DATE
    // is NULL does not match and is therefore missing from the leavers.
    q.bind(QStringLiteral("pFROM"), from).bind(QStringLiteral("pTO"), to);
    q.exec();
    cdsDef->open(q);
    SetNumericFormats(cdsDef);
    // Set after SetNumericFormats so that the general format does not replace this one; the term
    // can carry a decimal, as in 2.5.
    if (data::Field *f = cdsDef->findField(QStringLiteral("EDUC_TERM")))
        f->setDisplayFormat(QStringLiteral("#0.#"));
    RefreshListState();
}

void TfrmQGS210::DoExcel()
{
    if (!cdsDef->isActive())
        return;
    // The caption is the two dates joined by a tilde with the list's name directly after them. It
    // tests for index 1 just as DoSearch does, so a further choice in rgpGubun has to be handled
    // in both places.
    ExportDataSetToExcel(rgrDef,
        medFromDate->text() + QStringLiteral("~") + medToDate->text()
            + (rgpGubun->itemIndex() == 1 ? QStringLiteral("퇴사자명단") : QStringLiteral("입사자명단")));
}
