/*
 * Shows and maintains one employee's master record on a basics page together with topic pages such
 * as family, education, career and awards. Static tables describe the controls, columns and keys;
 * the constructor builds the widgets from them, and loading and saving find those widgets again by
 * names put together from a prefix, a list or page stem and a column. DoSearch loads the employee
 * first, takes CurEmpNo from the record found and then fills the topic lists by that number.
 * DoSave checks the input, writes the basics or one topic row in a transaction and returns to
 * browsing. The input state and Mode decide which panels and buttons are open, and
 * UpdateTabButtons works that out again for the page shown.
 */
#include "personnel/master/QAI010.h"

#include "database/procs/personnel/rules/EmpMasterRules.h"
#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/forms/FormFocus.h"
#include "framework/forms/TabLock.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Programs.h"
#include "framework/lib/Validation.h"
#include "framework/lib/WorkPeriod.h"
#include "framework/lookup/DeptBtn.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "framework/lookup/QZA010.h"
#include "personnel/master/QAP010.h"
#include "platform/data/DataSet.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"
#include "platform/image/Jpeg.h"
#include "platform/widgets/ControlKind.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Handlers.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

using namespace insa;
using data::DataSet;
using forms::Builder;
using widgets::GridColumn;

namespace {

// ---- Pages and lists

// An input control of a list: kind 't' text, 'n' number, 'd' date, 'c' code with its look-up and
// name, 'b' combo box, 'k' check box, 'r' read-only text, 'z' zip code with its address line.
struct InputDef
{
    // The letter selects the branch in buildListPage and with it the prefix of the control's name:
    // 't', 'n' and 'r' give "ded", 'd' gives "med", 'k' gives "dck" and 'b' gives "cmb". Other
    // methods look controls up by these names, so changing a letter here can break a look-up
    // elsewhere.
    char kind;
    const char *field;
    const char *caption;
    int limit = 0;
};

// One topic list: its grid columns and the controls of its input panel. The two sets are
// independent. A grid shows names such as FAM_REL_NAME, while the panel edits the code
// FAM_REL_CODE behind it.
struct ListDef
{
    // The stem of the widgets and of the dataset, such as "cdsFam" and "rgrFam", and the key under
    // which listSql, setListFormats and topicTable know the list. A new name has to be added to
    // listSql too, since an unknown one throws there.
    const char *name;
    QVector<GridColumn> columns;
    QVector<InputDef> inputs;
};

// The field name is plain ASCII, but the title is Korean text in UTF-8, which is why the two are
// converted differently.
GridColumn col(const char *field, const char *title, int width = 80)
{
    return GridColumn(QString::fromLatin1(field), QString::fromUtf8(title), width);
}

// Built once on the first call and kept for the whole run, so the references handed out by listDef
// stay valid. The names have to match the page stems of pageTable, with 1 and 2 added for the
// pages that hold two lists.
const QVector<ListDef> &listDefs()
{
    static const QVector<ListDef> defs = {
        { "Fam",
            { col("FAM_REL_NAME", "관계", 60), col("FAM_NAME", "성명"), col("FAM_SOC_ID", "주민등록번호", 110),
                col("FAM_SCHS_NAME", "학력"), col("FAM_JOB_NAME", "직업"), col("FAM_COMP_NAME", "회사", 100),
                col("FAM_POS_NAME", "직위"), col("FAM_WITH_YN", "동거", 40), col("FAM_SUPT_YN", "부양", 40),
                col("FAM_INSU_YN", "보험", 40), col("FAM_OBS_YN", "장애인", 50), col("FAM_SCH_EXP_YN", "학자금", 50),
                col("FAM_PAY_YN", "가족수당", 60), col("FAM_REM", "비고", 120), col("FAM_AGE", "나이", 50) },
            { { 'c', "FAM_REL_CODE", "관계", 2 }, { 't', "FAM_NAME", "성명", 20 },
                { 't', "FAM_SOC_ID", "주민등록번호" }, { 'c', "FAM_SCHS_CODE", "학력", 2 },
                { 'c', "FAM_JOB_CODE", "직업", 2 }, { 't', "FAM_COMP_NAME", "회사", 50 },
                { 't', "FAM_POS_NAME", "직위", 20 }, { 'k', "FAM_WITH_YN", "동거여부" },
                { 'k', "FAM_SUPT_YN", "부양여부" }, { 'k', "FAM_INSU_YN", "보험여부" },
                { 'k', "FAM_OBS_YN", "장애인여부" }, { 'k', "FAM_SCH_EXP_YN", "학자금대상여부" },
                { 'k', "FAM_PAY_YN", "가족수당대상여부" }, { 't', "FAM_REM", "비고", 100 } } },
        { "Schs",
            { col("SCHS_ENT_YM", "입학년월", 70), col("SCHS_GRA_YM", "졸업년월", 70), col("SCHS_NAME", "학력"),
                col("SCHS_SCHL_CLAS_NAME", "학교종류"), col("SCHS_SCHL_AREA_NAME", "학교지역"),
                col("SCHS_SCHL_EDUC_NAME", "학교", 120), col("SCHS_MJR_CLAS_NAME", "전공계열"),
                col("SCHS_MJR_COUR_NAME", "전공분류", 100), col("SCHS_MJR_SUBJ_NAME", "전공학과", 100),
                col("SCHS_COMP_BA_TYPE_NAME", "입사전후", 60), col("SCHS_REM", "비고", 120) },
            { { 't', "SCHS_ENT_YM", "입학년월" }, { 't', "SCHS_GRA_YM", "졸업년월" }, { 'c', "SCHS_CODE", "학력", 2 },
                { 'c', "SCHS_SCHL_CLAS_CODE", "학교종류", 2 }, { 'c', "SCHS_SCHL_AREA_CODE", "학교지역", 2 },
                { 'c', "SCHS_SCHL_EDUC_CODE", "학교", 10 }, { 'c', "SCHS_MJR_CLAS_CODE", "전공계열", 2 },
                { 'c', "SCHS_MJR_COUR_CODE", "전공분류", 10 }, { 'c', "SCHS_MJR_SUBJ_CODE", "전공학과", 10 },
                { 'b', "SCHS_COMP_BA_TYPE", "입사전후" }, { 't', "SCHS_REM", "비고", 100 } } },
        { "Care",
            { col("CARE_ENT_DATE", "입사일자"), col("CARE_RET_DATE", "퇴사일자"), col("CARE_COMP_NAME", "회사", 120),
                col("CARE_DEPT_NAME", "부서", 100), col("CARE_WORK_NAME", "직무"), col("CARE_POS_NAME", "직위"),
                col("CARE_SAL", "급여"), col("CARE_YEAR", "경력년월", 60) },
            { { 'd', "CARE_ENT_DATE", "입사일자" }, { 'd', "CARE_RET_DATE", "퇴사일자" },
                { 't', "CARE_COMP_NAME", "회사", 50 }, { 't', "CARE_DEPT_NAME", "부서", 50 },
                { 't', "CARE_WORK_NAME", "직무", 50 }, { 't', "CARE_POS_NAME", "직위", 30 },
                { 'n', "CARE_SAL", "급여", 10 }, { 'n', "CARE_YEAR", "경력년월", 5 } } },
        { "Lice",
            { col("LICE_DATE", "취득일자"), col("LICE_CLAS_NAME", "자격/면허구분", 100),
                col("LICE_SPEC_NAME", "자격/면허분야", 100), col("LICE_CERT_NAME", "자격/면허", 120),
                col("LICE_GRADE", "등급"), col("LICE_NO", "증번호", 100), col("LICE_ORGN_NAME", "발행처", 100),
                col("LICE_COMP_BA_TYPE_NAME", "입사전후", 60) },
            { { 'd', "LICE_DATE", "취득일자" }, { 'c', "LICE_CLAS_CODE", "자격/면허구분", 2 },
                { 'c', "LICE_SPEC_CODE", "자격/면허분야", 10 }, { 'c', "LICE_CERT_CODE", "자격/면허", 10 },
                { 't', "LICE_GRADE", "등급", 20 }, { 't', "LICE_NO", "증번호", 30 },
                { 't', "LICE_ORGN_NAME", "발행처", 50 }, { 'b', "LICE_COMP_BA_TYPE", "입사전후" } } },
        { "Lang",
            { col("LANG_DATE", "평가일자"), col("LANG_NAME", "어학구분"), col("LANG_READ_PNT", "독해(점수/총점)", 100),
                col("LANG_HEAR_PNT", "듣기(점수/총점)", 100), col("LANG_TOT_PNT", "총점(점수/만점)", 100),
                col("LANG_RANK", "석차(등위/총원)", 100), col("LANG_ORGN_NAME", "평가기관", 100),
                col("LANG_COMP_BA_TYPE_NAME", "입사전후", 60), col("LANG_REMARKS", "비고", 120) },
            { { 'd', "LANG_DATE", "평가일자" }, { 'c', "LANG_CODE", "어학구분", 2 },
                { 't', "LANG_READ_PNT", "독해(점수/총점)", 20 }, { 't', "LANG_HEAR_PNT", "듣기(점수/총점)", 20 },
                { 't', "LANG_TOT_PNT", "총점(점수/만점)", 20 }, { 't', "LANG_RANK", "석차(등위/총원)", 20 },
                { 't', "LANG_ORGN_NAME", "평가기관", 50 }, { 'b', "LANG_COMP_BA_TYPE", "입사전후" },
                { 't', "LANG_REMARKS", "비고", 100 } } },
        { "Awrd1",
            { col("AWRD_DATE", "상일자"), col("AWRD_NAME", "상", 100), col("AWRD_DETAIL_CODE", "상세구분", 100),
                col("AWRD_REAS", "상벌사유", 150), col("AWRD_ORGN_NAME", "발령처(시행기관)", 120) },
            { { 'd', "AWRD_DATE", "상일자" }, { 'c', "AWRD_CODE", "상", 2 },
                { 't', "AWRD_DETAIL_CODE", "상세구분", 100 }, { 't', "AWRD_REAS", "상벌사유", 200 },
                { 't', "AWRD_ORGN_NAME", "발령처(시행기관)", 50 } } },
        { "Awrd2",
            { col("AWRD_DATE", "벌일자"), col("AWRD_NAME", "벌", 100), col("AWRD_DETAIL_CODE", "상세구분", 100),
                col("AWRD_REAS", "벌사유", 150), col("AWRD_ORGN_NAME", "발령처(시행기관)", 120),
                col("AWRD_END_DATE", "징계해제일자", 90) },
            { { 'd', "AWRD_DATE", "벌일자" }, { 'c', "AWRD_CODE", "벌", 2 },
                { 't', "AWRD_DETAIL_CODE", "상세구분", 100 }, { 't', "AWRD_REAS", "벌사유", 200 },
                { 't', "AWRD_ORGN_NAME", "발령처(시행기관)", 50 }, { 'd', "AWRD_END_DATE", "징계해제일자" } } },
        { "Assu",
            { col("ASSU_1_TYPE_NAME", "보증1구분"), col("ASSU_1_NAME", "보증1성명(보험사)", 110),
                col("ASSU_1_SOC_ID", "보증1주민번호", 110), col("ASSU_1_BGN_DATE", "보증1시작일자"),
                col("ASSU_1_END_DATE", "보증1만료일자"), col("ASSU_1_ZIP", "보증1우편번호", 70),
                col("ASSU_1_ADDR1", "보증1주소", 150), col("ASSU_1_ADDR2", "보증1상세주소", 120),
                col("ASSU_1_NO", "보증1증권번호", 100), col("ASSU_1_TAX", "보증1재산세(보험료)", 110),
                col("ASSU_1_AMT", "보증1금액", 90), col("ASSU_2_TYPE_NAME", "보증2구분"),
                col("ASSU_2_NAME", "보증2성명(보험사)", 110), col("ASSU_2_SOC_ID", "보증2주민번호", 110),
                col("ASSU_2_BGN_DATE", "보증2시작일자"), col("ASSU_2_END_DATE", "보증2만료일자"),
                col("ASSU_2_ZIP", "보증2우편번호", 70), col("ASSU_2_ADDR1", "보증2주소", 150),
                col("ASSU_2_ADDR2", "보증2상세주소", 120), col("ASSU_2_NO", "보증2증권번호", 100),
                col("ASSU_2_TAX", "보증2재산세(보험료)", 110), col("ASSU_2_AMT", "보증2금액", 90) },
            { { 'b', "ASSU_1_TYPE", "보증1구분" }, { 't', "ASSU_1_NAME", "보증1성명(보험사)", 50 },
                { 't', "ASSU_1_SOC_ID", "보증1주민번호" }, { 'd', "ASSU_1_BGN_DATE", "보증1시작일자" },
                { 'd', "ASSU_1_END_DATE", "보증1만료일자" }, { 'z', "ASSU_1_ZIP", "보증1주소" },
                { 't', "ASSU_1_ADDR2", "보증1상세주소", 100 }, { 't', "ASSU_1_NO", "보증1증권번호", 30 },
                { 'n', "ASSU_1_TAX", "보증1재산세(보험료)", 15 }, { 'n', "ASSU_1_AMT", "보증1금액", 15 },
                { 'b', "ASSU_2_TYPE", "보증2구분" }, { 't', "ASSU_2_NAME", "보증2성명(보험사)", 50 },
                { 't', "ASSU_2_SOC_ID", "보증2주민번호" }, { 'd', "ASSU_2_BGN_DATE", "보증2시작일자" },
                { 'd', "ASSU_2_END_DATE", "보증2만료일자" }, { 'z', "ASSU_2_ZIP", "보증2주소" },
                { 't', "ASSU_2_ADDR2", "보증2상세주소", 100 }, { 't', "ASSU_2_NO", "보증2증권번호", 30 },
                { 'n', "ASSU_2_TAX", "보증2재산세(보험료)", 15 }, { 'n', "ASSU_2_AMT", "보증2금액", 15 } } },
        { "Educ",
            { col("EDUC_BGN_DATE", "시작일자"), col("EDUC_END_DATE", "종료일자"),
                col("EDUC_TYPE_NAME", "교육/훈련구분"), col("EDUC_COUR_NAME", "교육과정", 120),
                col("EDUC_ORGN_NAME", "교육기관", 100), col("EDUC_PNT", "점수(점수/만점)", 100),
                col("EDUC_RANK", "석차(등위/총원)", 100), col("EDUC_RSLT_NAME", "실적"),
                col("EDUC_IO_TYPE_NAME", "내/외부구분"), col("EDUC_EXP", "교육비"), col("EDUC_RETN_DATE", "환급일자"),
                col("EDUC_RETN_AMT", "환급금"), col("EDUC_FINI_YN_NAME", "수료여부"), col("EDUC_REM", "비고", 120) },
            { { 'd', "EDUC_BGN_DATE", "시작일자" }, { 'd', "EDUC_END_DATE", "종료일자" },
                { 'b', "EDUC_TYPE", "교육/훈련구분" }, { 'c', "EDUC_COUR_CODE", "교육과정", 2 },
                { 't', "EDUC_ORGN_NAME", "교육기관", 50 }, { 't', "EDUC_PNT", "점수(점수/만점)", 20 },
                { 't', "EDUC_RANK", "석차(등위/총원)", 20 }, { 'c', "EDUC_RSLT_CODE", "실적", 2 },
                { 'b', "EDUC_IO_TYPE", "내/외부구분" }, { 'n', "EDUC_EXP", "교육비", 15 },
                { 'd', "EDUC_RETN_DATE", "환급일자" }, { 'n', "EDUC_RETN_AMT", "환급금", 15 },
                { 'b', "EDUC_FINI_YN", "수료여부" }, { 't', "EDUC_REM", "비고", 40 } } },
        { "Mexa",
            { col("MEXA_1_DATE", "1차검진일자"), col("MEXA_2_DATE", "2차 검진일자"),
                col("MEXA_HOSP_NAME", "의료기관", 100), col("MEXA_OPIN", "소견", 150),
                col("MEXA_RESULT1", "1차검진결과"), col("MEXA_RESULT2", "2차검진결과"), col("MEXA_A_1", "정상B_1"),
                col("MEXA_A_2", "정상B_2"), col("MEXA_A_3", "정상B_3"), col("MEXA_A_4", "정상B_4"),
                col("MEXA_D_1", "건강주의_1"), col("MEXA_D_2", "건강주의_2"), col("MEXA_B_1", "일반질병_1"),
                col("MEXA_B_2", "일반질병_2"), col("MEXA_B_3", "일반질병_3"), col("MEXA_B_4", "일반질병_4"),
                col("MEXA_C_1", "질환의심자_1"), col("MEXA_C_2", "질환의심자_2"), col("MEXA_C_3", "질환의심자_3"),
                col("MEXA_C_4", "질환의심자_4") },
            { { 'r', "MEXA_1_DATE", "1차검진일자" }, { 'r', "MEXA_2_DATE", "2차 검진일자" },
                { 'r', "MEXA_HOSP_NAME", "의료기관" }, { 'r', "MEXA_OPIN", "소견" } } },
        { "Trip",
            { col("TRIP_BGN_DATE", "출장시작일"), col("TRIP_END_DATE", "출장종료일"), col("TRIP_START_PLACE", "출발지"),
                col("TRIP_PLACE", "출장지"), col("TRIP_AIM", "출장목적", 150), col("TRIP_PASS_PLACE", "경유지"),
                col("TRIP_DAY", "출장일수", 60), col("TRIP_EXP", "출장비"), col("TRIP_REM", "비고", 120) },
            { { 'd', "TRIP_BGN_DATE", "출장시작일" }, { 'd', "TRIP_END_DATE", "출장종료일" },
                { 't', "TRIP_START_PLACE", "출발지", 50 }, { 'c', "TRIP_CNTRY_CODE", "출장국가", 2 },
                { 't', "TRIP_PLACE", "출장지", 50 }, { 't', "TRIP_AIM", "출장목적", 100 },
                { 't', "TRIP_PASS_PLACE", "경유지", 50 }, { 'n', "TRIP_DAY", "출장일수", 3 },
                { 'n', "TRIP_EXP", "출장비", 10 }, { 't', "TRIP_REM", "비고", 100 } } },
        { "Luni",
            { col("LUNI_BGN_DATE", "노조시작일자"), col("LUNI_END_DATE", "노조종료일자"),
                col("LUNI_DUTY_NAME", "노조직책"), col("LUNI_CONT", "노조내용", 150), col("LUNI_REM", "비고", 120) },
            { { 'd', "LUNI_BGN_DATE", "노조시작일자" }, { 'd', "LUNI_END_DATE", "노조종료일자" },
                { 'c', "LUNI_DUTY_CODE", "노조직책", 2 }, { 't', "LUNI_CONT", "노조내용", 200 },
                { 't', "LUNI_REM", "비고", 100 } } },
        { "Ann",
            { col("ANN_DATE", "발령일자"), col("ANN_NAME", "발령구분"), col("ANN_REAS_NAME", "발령사유"),
                col("ANN_NO", "발령번호"), col("ANN_FIX_DATE", "확정일자"), col("ANN_POS_NAME", "직위"),
                col("ANN_CLS_NAME", "직급"), col("ANN_DUTY_NAME", "직책"), col("ANN_WORK_NAME", "직무"),
                col("ANN_AFF_DEPT_NAME", "인사부서", 150), col("ANN_ACC_DEPT_NAME", "회계부서", 150),
                col("ANN_REIN_DATE", "복직예정일"), col("ANN_REM", "비고", 120) },
            { { 'r', "ANN_DATE", "발령일자" }, { 'r', "ANN_NAME", "발령구분" }, { 'r', "ANN_REAS_NAME", "발령사유" },
                { 'r', "ANN_NO", "발령번호" }, { 'r', "ANN_FIX_DATE", "확정일자" }, { 'r', "ANN_POS_NAME", "직위" },
                { 'r', "ANN_CLS_NAME", "직급" }, { 'r', "ANN_DUTY_NAME", "직책" }, { 'r', "ANN_WORK_NAME", "직무" },
                { 'r', "ANN_AFF_DEPT_NAME", "인사부서" }, { 'r', "ANN_ACC_DEPT_NAME", "회계부서" },
                { 'r', "ANN_REIN_DATE", "복직예정일" }, { 'r', "ANN_REM", "비고" } } },
        { "Park1",
            { col("AWRD_DATE", "위반일자"), col("AWRD_DETAIL_CODE", "위반장소", 150), col("AWRD_NAME", "위반횟수", 100),
                col("AWRD_REAS", "비고", 150) },
            { { 'd', "AWRD_DATE", "위반일자" }, { 'c', "AWRD_CODE", "위반횟수", 2 },
                { 't', "AWRD_DETAIL_CODE", "위반장소", 100 }, { 't', "AWRD_REAS", "비고", 200 } } },
        { "Park2",
            { col("AWRD_DATE", "발생일자"), col("AWRD_NAME", "구분", 100), col("AWRD_DETAIL_CODE", "내용", 150),
                col("AWRD_REAS", "비고", 150) },
            { { 'd', "AWRD_DATE", "발생일자" }, { 'c', "AWRD_CODE", "구분", 2 },
                { 't', "AWRD_DETAIL_CODE", "내용", 100 }, { 't', "AWRD_REAS", "비고", 200 } } },
    };
    return defs;
}

const ListDef &listDef(const QString &name)
{
    for (const ListDef &d : listDefs())
        if (name == QLatin1String(d.name))
            return d;
    // A name without an entry is a mistake in the tables, not a user error, so it stops the
    // construction of the screen at once instead of leaving a page without its list.
    throw std::invalid_argument("no list " + name.toStdString());
}

QString codeName(const char *head, const char *column)
{
    // Gives an expression for the select list, to be placed before the alias. The column must
    // carry the table alias of the surrounding statement, for example "A.FAM_SCHS_CODE", because
    // the expression is used inside that statement.
    return CodeNameSQL(QString::fromLatin1(head), SqlExpr(QString::fromLatin1(column)));
}

// "전"/"후" of a before/after-joining column.
QString beforeAfter(const char *column)
{
    // Any other value, and null, match no branch and give null, so the grid cell stays empty. The
    // codes '1' and '2' are the ones comboItems offers for these columns.
    return QStringLiteral("case %1 when '1' then '전' when '2' then '후' end").arg(QLatin1String(column));
}

// A family member's age from the resident number: whole years to the database's date and "세".
QString familyAgeSql()
{
    // The innermost select reads the number, the next one builds the birth date: the seventh digit
    // gives the century, so 900520 followed by 1 becomes 1990-05-20. The age is the difference of
    // the years, less 1 when fewer whole years have passed in months. On 2024-03-10 that is 2024 -
    // 1990 = 34, and as the months between are below 34 * 12 = 408, the result is 33. A number
    // shorter than 7 characters has no birth date and no age.
    return QStringLiteral(
        "(select case when AG2.M is null then null\n"
        "             else CAST(CAST(SUBSTR(AG2.T, 1, 4) AS INTEGER) - CAST(SUBSTR(AG2.B, 1, 4) AS INTEGER)\n"
        "                  - case when AG2.M < (CAST(SUBSTR(AG2.T, 1, 4) AS INTEGER)\n"
        "                                       - CAST(SUBSTR(AG2.B, 1, 4) AS INTEGER)) * 12\n"
        "                         then 1 else 0 end AS VARCHAR(10)) || '세'\n"
        "        end\n"
        "   from (select AG1.T, AG1.B, MONTHS_BETWEEN(AG1.T, AG1.B) M\n"
        "           from (select SYS_DATE() T,\n"
        "                        case when LENGTH(AG0.S) >= 7 then\n"
        "                        case SUBSTR(AG0.S, 7, 1) when '1' then '19' when '2' then '19'\n"
        "                                                 when '5' then '19' when '6' then '19'\n"
        "                                                 when '3' then '20' when '4' then '20'\n"
        "                                                 when '7' then '20' when '8' then '20' end\n"
        "                        || SUBSTR(AG0.S, 1, 2) || '-' || SUBSTR(AG0.S, 3, 2) || '-' || SUBSTR(AG0.S, 5, 2)\n"
        "                        end B\n"
        "                   from (select TRIM(FN_ZA010MS_04(A.FAM_SOC_ID)) S) AG0) AG1) AG2)");
}

// The rows of the employee `empNo` (an SQL value) in one of the master's tables whose columns only
// the HR and personnel groups read (QA010MS, QA120MS, QA140MS): on PostgreSQL through the server's
// insa_master_rows, which gives a user without those groups his own and his managed departments'
// rows, as the screen reaches them for him, and nothing else.
QString masterRows(const char *table, const QString &empNo, db::Engine engine)
{
    // NULL::table is a typed null that tells the server function which table's row type to return.
    // On another engine the plain table name comes back and nothing is filtered here, so the
    // statement around it still needs its own condition on EMP_NO.
    if (engine == db::Engine::Postgres)
        return QStringLiteral("insa_master_rows(NULL::%1, %2)").arg(QLatin1String(table), empNo);
    return QLatin1String(table);
}

// The statement of a list; :pEMP_NO is the employee shown.
QString listSql(const QString &name, db::Engine engine)
{
    // The inner join takes relations from code group Q018, so a family member whose relation code
    // is not in that group does not appear. The group's ITEM2 comes first in the order; the
    // relation code, resident number and sequence number settle ties.
    if (name == QLatin1String("Fam"))
        return QStringLiteral(
            "select B.ITEM2, A.FAM_SEQ_NO, FN_ZA010MS_04(A.FAM_SOC_ID) FAM_SOC_ID,\n%1 FAM_AGE,\n"
            "       A.FAM_REL_CODE, B.DETAIL_NAME FAM_REL_NAME, A.FAM_NAME,\n"
            "       A.FAM_SCHS_CODE, %2 FAM_SCHS_NAME, A.FAM_JOB_CODE, %3 FAM_JOB_NAME,\n"
            "       A.FAM_COMP_NAME, A.FAM_POS_NAME, A.FAM_WITH_YN, A.FAM_SUPT_YN, A.FAM_INSU_YN,\n"
            "       A.FAM_OBS_YN, A.FAM_SCH_EXP_YN, A.FAM_PAY_YN, A.FAM_REM\n"
            "  from QA020MS A\n"
            "  join (SELECT DETAIL, DETAIL_NAME, ITEM2 from ZX010MS where HEAD = 'Q018' and DETAIL > ' ') B\n"
            "    on B.DETAIL = A.FAM_REL_CODE\n"
            " where A.EMP_NO = :pEMP_NO\n"
            " order by ITEM2, FAM_REL_CODE, FAM_SOC_ID, FAM_SEQ_NO")
            .arg(familyAgeSql(), codeName("Q028", "A.FAM_SCHS_CODE"), codeName("Q029", "A.FAM_JOB_CODE"));
    // Schools, majors and subjects are numbered within their parents, so each name is looked up
    // with the full chain of codes: a subject needs class, course and subject code. A chain
    // without a match gives a null name but keeps the row.
    if (name == QLatin1String("Schs"))
        return QStringLiteral(
            "select A.SCHS_ENT_YM, A.SCHS_GRA_YM, A.SCHS_CODE, %1 SCHS_NAME,\n"
            "       A.SCHS_SCHL_CLAS_CODE, %2 SCHS_SCHL_CLAS_NAME, A.SCHS_SCHL_AREA_CODE, %3 SCHS_SCHL_AREA_NAME,\n"
            "       A.SCHS_SCHL_EDUC_CODE,\n"
            "       (select EDUC_NAME from QJ020MS where EDUC_CLAS = A.SCHS_SCHL_CLAS_CODE\n"
            "           and AREA_CODE = A.SCHS_SCHL_AREA_CODE and EDUC_CODE = A.SCHS_SCHL_EDUC_CODE) "
            "SCHS_SCHL_EDUC_NAME,\n"
            "       A.SCHS_MJR_CLAS_CODE, %4 SCHS_MJR_CLAS_NAME, A.SCHS_MJR_COUR_CODE,\n"
            "       (select COUR_NAME from QJ030MS where CLAS_CODE = A.SCHS_MJR_CLAS_CODE\n"
            "           and COUR_CODE = A.SCHS_MJR_COUR_CODE) SCHS_MJR_COUR_NAME,\n"
            "       A.SCHS_MJR_SUBJ_CODE,\n"
            "       (select SUBJ_NAME from QJ030DT where CLAS_CODE = A.SCHS_MJR_CLAS_CODE\n"
            "           and COUR_CODE = A.SCHS_MJR_COUR_CODE and SUBJ_CODE = A.SCHS_MJR_SUBJ_CODE) "
            "SCHS_MJR_SUBJ_NAME,\n"
            "       A.SCHS_COMP_BA_TYPE, %5 SCHS_COMP_BA_TYPE_NAME, A.SCHS_REM\n"
            "  from QA030MS A\n"
            " where A.EMP_NO = :pEMP_NO\n"
            " order by SCHS_ENT_YM desc, SCHS_GRA_YM desc")
            .arg(codeName("Q028", "A.SCHS_CODE"), codeName("Q064", "A.SCHS_SCHL_CLAS_CODE"),
                codeName("Q063", "A.SCHS_SCHL_AREA_CODE"), codeName("Q065", "A.SCHS_MJR_CLAS_CODE"),
                beforeAfter("A.SCHS_COMP_BA_TYPE"));
    if (name == QLatin1String("Care"))
        return QStringLiteral(
            "select CARE_ENT_DATE, CARE_RET_DATE, CARE_COMP_NAME, CARE_DEPT_NAME, CARE_POS_NAME, CARE_WORK_NAME,\n"
            "       CARE_SAL, CARE_YEAR\n"
            "  from QA040MS where EMP_NO = :pEMP_NO order by CARE_ENT_DATE desc");
    // Speciality and certificate are again looked up by their chain of parent codes. Two licences
    // of the same date are listed by descending sequence number, so the one entered later comes
    // first.
    if (name == QLatin1String("Lice"))
        return QStringLiteral(
            "select A.LICE_SEQ_NO, A.LICE_DATE, A.LICE_CLAS_CODE, %1 LICE_CLAS_NAME, A.LICE_SPEC_CODE,\n"
            "       (select SPEC_NAME from QJ040MS where CERT_CLAS = A.LICE_CLAS_CODE\n"
            "           and SPEC_CODE = A.LICE_SPEC_CODE) LICE_SPEC_NAME,\n"
            "       A.LICE_CERT_CODE,\n"
            "       (select CERT_NAME from QJ040DT where CERT_CLAS = A.LICE_CLAS_CODE\n"
            "           and SPEC_CODE = A.LICE_SPEC_CODE and CERT_CODE = A.LICE_CERT_CODE) LICE_CERT_NAME,\n"
            "       A.LICE_GRADE, A.LICE_NO, A.LICE_ORGN_NAME, A.LICE_COMP_BA_TYPE, %2 LICE_COMP_BA_TYPE_NAME\n"
            "  from QA050MS A where A.EMP_NO = :pEMP_NO order by LICE_DATE desc, LICE_SEQ_NO desc")
            .arg(codeName("Q066", "A.LICE_CLAS_CODE"), beforeAfter("A.LICE_COMP_BA_TYPE"));
    if (name == QLatin1String("Lang"))
        return QStringLiteral(
            "select A.LANG_DATE, A.LANG_CODE, %1 LANG_NAME, A.LANG_TOT_PNT, A.LANG_READ_PNT, A.LANG_HEAR_PNT,\n"
            "       A.LANG_RANK, A.LANG_ORGN_NAME, A.LANG_COMP_BA_TYPE, %2 LANG_COMP_BA_TYPE_NAME, A.LANG_REMARKS\n"
            "  from QA060MS A where A.EMP_NO = :pEMP_NO order by LANG_DATE desc")
            .arg(codeName("Q034", "A.LANG_CODE"), beforeAfter("A.LANG_COMP_BA_TYPE"));
    // The award lists and the incident lists are four views of the same table QA070MS, told apart
    // by AWRD_TYPE alone.
    if (name.startsWith(QLatin1String("Awrd")) || name.startsWith(QLatin1String("Park"))) {
        // The digit at the end of the list name is the type within its page, and the second page
        // adds 2: Awrd1 gives 1, Awrd2 gives 2, Park1 gives 3 and Park2 gives 4. awardType
        // computes the same number for saving and deleting, so the two have to change together.
        const int type = (name.startsWith(QLatin1String("Park")) ? 2 : 0) + name.right(1).toInt();
        return QStringLiteral(
            "select A.AWRD_DATE, A.AWRD_CODE, %1 AWRD_NAME, A.AWRD_DETAIL_CODE, A.AWRD_TYPE, A.AWRD_REAS,\n"
            "       A.AWRD_ORGN_NAME, A.AWRD_END_DATE\n"
            "  from QA070MS A where A.EMP_NO = :pEMP_NO and AWRD_TYPE = '%2' order by AWRD_DATE desc, AWRD_CODE")
            .arg(codeName("Q035", "A.AWRD_CODE"))
            .arg(type);
    }
    // No order is given, because DoAdd lets an employee have one guarantee row. Resident numbers
    // and addresses are read through FN_ZA010MS_04; topicValueSql wraps the same columns in the
    // matching functions when they are written.
    if (name == QLatin1String("Assu"))
        return QStringLiteral(
            "select ASSU_1_TYPE, case ASSU_1_TYPE when '1' then '인보증' when '2' then '보증보험' end "
            "ASSU_1_TYPE_NAME,\n"
            "       ASSU_1_NAME, FN_ZA010MS_04(ASSU_1_SOC_ID) ASSU_1_SOC_ID, ASSU_1_ZIP,\n"
            "       FN_ZA010MS_04(ASSU_1_ADDR1) ASSU_1_ADDR1, FN_ZA010MS_04(ASSU_1_ADDR2) ASSU_1_ADDR2,\n"
            "       ASSU_1_BGN_DATE, ASSU_1_END_DATE, ASSU_1_NO, ASSU_1_TAX, ASSU_1_AMT,\n"
            "       ASSU_2_TYPE, case ASSU_2_TYPE when '0' then '없음' when '1' then '인보험' when '2' then '보증보험' "
            "end\n"
            "       ASSU_2_TYPE_NAME,\n"
            "       ASSU_2_NAME, FN_ZA010MS_04(ASSU_2_SOC_ID) ASSU_2_SOC_ID, ASSU_2_ZIP,\n"
            "       FN_ZA010MS_04(ASSU_2_ADDR1) ASSU_2_ADDR1, FN_ZA010MS_04(ASSU_2_ADDR2) ASSU_2_ADDR2,\n"
            "       ASSU_2_BGN_DATE, ASSU_2_END_DATE, ASSU_2_NO, ASSU_2_TAX, ASSU_2_AMT\n"
            "  from QA080MS where EMP_NO = :pEMP_NO");
    if (name == QLatin1String("Educ"))
        return QStringLiteral(
            "select A.EDUC_BGN_DATE, A.EDUC_END_DATE, A.EDUC_TYPE,\n"
            "       case A.EDUC_TYPE when '1' then '교육' when '2' then '훈련' end EDUC_TYPE_NAME,\n"
            "       A.EDUC_COUR_CODE, %1 EDUC_COUR_NAME, A.EDUC_ORGN_NAME, A.EDUC_PNT, A.EDUC_RANK,\n"
            "       A.EDUC_RSLT_CODE, %2 EDUC_RSLT_NAME, A.EDUC_IO_TYPE,\n"
            "       case A.EDUC_IO_TYPE when 'I' then '내부' when 'O' then '외부' end EDUC_IO_TYPE_NAME,\n"
            "       A.EDUC_EXP, A.EDUC_RETN_DATE, A.EDUC_RETN_AMT, A.EDUC_FINI_YN,\n"
            "       case A.EDUC_FINI_YN when 'Y' then '수료' when 'N' then '미수료' end EDUC_FINI_YN_NAME,\n"
            "       A.EDUC_REM\n"
            "  from QA090MS A where A.EMP_NO = :pEMP_NO order by EDUC_BGN_DATE desc")
            .arg(codeName("Q033", "A.EDUC_COUR_CODE"), codeName("Q036", "A.EDUC_RSLT_CODE"));
    // A left join, so an examination whose hospital code has no entry is still listed, with an
    // empty hospital name.
    if (name == QLatin1String("Mexa"))
        return QStringLiteral(
            "select A.MEXA_1_DATE, A.MEXA_2_DATE, A.MEXA_HOSP_CODE, B.HOSP_NAME MEXA_HOSP_NAME, A.MEXA_OPIN,\n"
            "       A.MEXA_RESULT1, A.MEXA_RESULT2, A.MEXA_A_1, A.MEXA_A_2, A.MEXA_A_3, A.MEXA_A_4,\n"
            "       A.MEXA_B_1, A.MEXA_B_2, A.MEXA_B_3, A.MEXA_B_4, A.MEXA_C_1, A.MEXA_C_2, A.MEXA_C_3, A.MEXA_C_4,\n"
            "       A.MEXA_D_1, A.MEXA_D_2\n"
            "  from QA180DT A left join QA190MS B on A.MEXA_HOSP_CODE = B.HOSP_CODE\n"
            " where A.EMP_NO = :pEMP_NO order by MEXA_1_DATE desc");
    if (name == QLatin1String("Trip"))
        return QStringLiteral(
            "select A.TRIP_BGN_DATE, A.TRIP_END_DATE, A.TRIP_START_PLACE, A.TRIP_CNTRY_CODE, %1 TRIP_CNTRY_NAME,\n"
            "       A.TRIP_PLACE, A.TRIP_AIM, A.TRIP_PASS_PLACE, A.TRIP_DAY, A.TRIP_EXP, A.TRIP_REM\n"
            "  from QA110MS A where A.EMP_NO = :pEMP_NO order by TRIP_BGN_DATE desc")
            .arg(codeName("Q062", "A.TRIP_CNTRY_CODE"));
    // QA120MS is among the tables that masterRows restricts on PostgreSQL. The parameter :pEMP_NO
    // then stands twice in the statement, once inside the function call and once in the condition,
    // and is bound once by loadList.
    if (name == QLatin1String("Luni"))
        return QStringLiteral(
            "select A.LUNI_BGN_DATE, A.LUNI_END_DATE, A.LUNI_DUTY_CODE, %1 LUNI_DUTY_NAME, A.LUNI_CONT, A.LUNI_REM\n"
            "  from %2 A where A.EMP_NO = :pEMP_NO order by LUNI_BGN_DATE desc")
            .arg(codeName("Q039", "A.LUNI_DUTY_CODE"), masterRows("QA120MS", QStringLiteral(":pEMP_NO"), engine));
    // Position and class come from the history row C, the other codes from the order A itself. The
    // department name is the one valid on the order's date, not today's. The first arg call fills
    // %1 to %9 in one go; %10 is left for the second call, which replaces the lowest number still
    // there.
    if (name == QLatin1String("Ann"))
        return QStringLiteral(
            "select A.ANN_SEQ_NO, A.ANN_DATE, A.ANN_CODE, %1 ANN_NAME, A.ANN_REAS_CODE, %2 ANN_REAS_NAME,\n"
            "       A.ANN_NO, A.ANN_FIX_DATE, C.ANN_POS_CODE, %3 ANN_POS_NAME, C.ANN_CLS_CODE, %4 ANN_CLS_NAME,\n"
            "       A.ANN_SAL_CLS_CODE, %5 ANN_SAL_CLS_NAME, A.ANN_DUTY_CODE, %6 ANN_DUTY_NAME,\n"
            "       A.ANN_WORK_CODE, %7 ANN_WORK_NAME, A.ANN_AFF_DEPT_CODE, B.R_NAME ANN_AFF_DEPT_NAME,\n"
            "       A.ANN_ACC_DEPT_CODE, %8 ANN_ACC_DEPT_NAME, A.ANN_REIN_DATE, A.ANN_REM\n"
            "  from %10 A\n"
            "  join QA140HS C on A.EMP_NO = C.EMP_NO and A.ANN_SEQ_NO = C.ANN_SEQ_NO\n"
            "  left join %9 B\n"
            "    on A.ANN_AFF_DEPT_CODE = B.DEPT_CODE and A.ANN_DATE >= B.BGN_DATE and A.ANN_DATE <= B.END_DATE\n"
            " where A.EMP_NO = :pEMP_NO\n"
            " order by A.ANN_SEQ_NO desc")
            .arg(codeName("Q041", "A.ANN_CODE"), codeName("Q042", "A.ANN_REAS_CODE"),
                codeName("Q005", "C.ANN_POS_CODE"), codeName("Q006", "C.ANN_CLS_CODE"),
                codeName("Q007", "A.ANN_SAL_CLS_CODE"), codeName("Q008", "A.ANN_DUTY_CODE"),
                codeName("Q009", "A.ANN_WORK_CODE"),
                DeptPathSQL(SqlExpr("A.ANN_ACC_DEPT_CODE"), SqlExpr("A.ANN_DATE"), QStringLiteral("R_NAME"), true),
                DeptAsOfSQL(QStringLiteral("X"), true))
            .arg(masterRows("QA140MS", QStringLiteral(":pEMP_NO"), engine));
    // Reached when a page list has no branch above. Every name that buildListPage passes on must
    // therefore have its statement here.
    throw std::invalid_argument("no statement for list " + name.toStdString());
}

// Field formats of a list after it is opened.
void setListFormats(const QString &name, DataSet *ds)
{
    // The fields come with the result set, so this has to run after the dataset is opened. A field
    // that the statement does not return is passed over.
    auto mask = [ds](const char *field, const char *m) {
        if (data::Field *f = ds->findField(QString::fromLatin1(field)))
            f->setEditMask(QString::fromLatin1(m));
    };
    auto format = [ds](const char *field, const char *fmt) {
        if (data::Field *f = ds->findField(QString::fromLatin1(field)))
            f->setDisplayFormat(QString::fromLatin1(fmt));
    };
    if (name == QLatin1String("Fam")) {
        mask("FAM_SOC_ID", "999999-9999999;0;");
    } else if (name == QLatin1String("Schs")) {
        mask("SCHS_ENT_YM", "9999-99;0;");
        mask("SCHS_GRA_YM", "9999-99;0;");
    } else if (name == QLatin1String("Care")) {
        format("CARE_SAL", "#,##0");
        // The figure is years, a point and two digits of months, as CareerTerm writes it: 3.10
        // means three years and ten months. Two fixed decimals keep it from being shown as 3.1.
        format("CARE_YEAR", "#0.00");
    } else if (name == QLatin1String("Assu")) {
        for (const char *f : { "ASSU_1_SOC_ID", "ASSU_2_SOC_ID" })
            mask(f, "999999-9999999;0;");
        for (const char *f : { "ASSU_1_ZIP", "ASSU_2_ZIP" })
            mask(f, "999-999;0;");
        for (const char *f : { "ASSU_1_TAX", "ASSU_1_AMT", "ASSU_2_TAX", "ASSU_2_AMT" })
            format(f, "#,##0");
    } else if (name == QLatin1String("Educ")) {
        format("EDUC_EXP", "#,##0");
        format("EDUC_RETN_AMT", "#,##0");
    } else if (name == QLatin1String("Trip")) {
        format("TRIP_EXP", "#,##0");
    }
}

// Combo items of the input panels: (name, code).
forms::CodeItems comboItems(const QString &comboName)
{
    // The ending covers the three combo boxes for before or after joining, on the education,
    // licence and language pages. The codes are stored in the column as they stand and have to
    // agree with beforeAfter.
    if (comboName.endsWith(QLatin1String("COMP_BA_TYPE")))
        return { { QStringLiteral("전"), QStringLiteral("1") }, { QStringLiteral("후"), QStringLiteral("2") } };
    if (comboName == QLatin1String("cmbAssuASSU_1_TYPE"))
        return { { QStringLiteral("인보증"), QStringLiteral("1") },
            { QStringLiteral("보증보험"), QStringLiteral("2") } };
    // Guarantee 2 has the extra code "0" for none. cdsFamAfterInsert presets it, and
    // guarantee2Change locks the other controls of that guarantee while it is chosen.
    if (comboName == QLatin1String("cmbAssuASSU_2_TYPE"))
        return { { QStringLiteral("없음"), QStringLiteral("0") }, { QStringLiteral("인보증"), QStringLiteral("1") },
            { QStringLiteral("보증보험"), QStringLiteral("2") } };
    if (comboName == QLatin1String("cmbEducEDUC_TYPE"))
        return { { QStringLiteral("교육"), QStringLiteral("1") }, { QStringLiteral("훈련"), QStringLiteral("2") } };
    if (comboName == QLatin1String("cmbEducEDUC_IO_TYPE"))
        return { { QStringLiteral("내부"), QStringLiteral("I") }, { QStringLiteral("외부"), QStringLiteral("O") } };
    if (comboName == QLatin1String("cmbEducEDUC_FINI_YN"))
        return { { QStringLiteral("수료"), QStringLiteral("Y") }, { QStringLiteral("미수료"), QStringLiteral("N") } };
    // A combo box without an entry here is built with no items, so nothing can be chosen in it.
    return {};
}

// ---- The basics page

// A control of the basics page: kind 'e' edit, 'd' date, 'm' masked edit (extra: the mask), 'c'
// code with look-up (extra: the code head; "dept" for the department picker, "zip" for zips),
// 'l' label, 'k' check box ("YN"), 'h' household check box ("21"), 'r' radio group (extra:
// "caption:value,..."), 'n' number edit, 'o' memo. Hidden controls carry 'x' in `flags`.
struct EmpDef
{
    // The letter decides four things that have to fit together: the widget built in
    // buildBasicsPage, the prefix of its name, how FillEmpTab shows the value and how writeBasics
    // reads it back. A new letter needs a branch in all three methods.
    char kind;
    const char *column;
    const char *caption;
    int limit = 0;
    const char *extra = "";
    const char *flags = "";
};

// A titled box of the basics page. Its name becomes the object name of the box, and
// restrictBasicsEdit uses some of these names to lock a whole box at once.
struct EmpGroup
{
    const char *name;
    const char *caption;
    QVector<EmpDef> controls;
};

// The single description of the basics page, from which it is built, filled and saved. Apart from
// the labels, each column listed here is written to QA010MS, so an entry needs a column of that
// name in the table. The labels show values that are not written from this page.
const QVector<EmpGroup> &empGroups()
{
    static const QVector<EmpGroup> groups = {
        { "grpEmpPerson", "인적사항",
            { { 'e', "EMP_K_NAME", "성명(한글)", 10 }, { 'e', "EMP_C_NAME", "성명(한문)", 10 },
                { 'e', "EMP_E_NAME", "성명(영문)", 20 }, { 'e', "EMP_FIRST_NAME", "영문성", 20 },
                { 'm', "EMP_SOC_ID", "주민번호", 0, "999999-9999999;0;_" },
                { 'r', "EMP_SEX_TYPE", "성별", 0, "남:M,여:F" }, { 'd', "EMP_BIRTH_DATE", "생년월일" },
                { 'r', "EMP_BIRTH_TYPE", "음／양", 0, "음:1,양:2" }, { 'd', "EMP_LUNA_DATE", "음력생일" },
                { 'e', "EMP_OLD_EMP_NO", "구사번", 8 }, { 'k', "EMP_AFF_YN", "인사팀", 0, "", "x" },
                { 'k', "EMP_SAT_FULL_YN", "", 0, "", "x" }, { 'e', "EMP_PASS_NO", "여권번호", 8, "", "x" } } },
        { "grpEmpWork", "재직사항",
            { { 'l', "EMP_KIND_NAME", "사원구분" }, { 'l', "EMP_STAY_NAME", "재직구분" },
                { 'l', "EMP_POS_NAME", "직위" }, { 'l', "EMP_CLS_NAME", "직급" }, { 'l', "EMP_SAL_CLS_NAME", "호봉" },
                { 'l', "EMP_DUTY_NAME", "직책" }, { 'l', "EMP_AFF_DEPT_CODE", "인사부서" },
                { 'l', "EMP_AFF_DEPT_NAME", "" }, { 'l', "EMP_ENT_DATE", "입사일" }, { 'l', "EMP_RET_DATE", "퇴직일" },
                { 'c', "EMP_WORK_CODE", "직무", 2, "Q009" }, { 'c', "EMP_WORK_GRP_CODE", "근무조", 2, "Q043" },
                { 'c', "EMP_WORK_GRP_DUTY_CODE", "근무조직책", 2, "Q044" }, { 'o', "EMP_JOB", "담당업무", 100 },
                { 'c', "EMP_ACC_DEPT_CODE", "회계부서", 4, "dept" }, { 'c', "EMP_ENT_CODE", "입사구분", 2, "Q010" },
                { 'd', "EMP_GRP_ENT_DATE", "그룹입사일" }, { 'd', "EMP_WORK_BGN_DATE", "근속시작일" },
                { 'd', "EMP_RET_BGN_DATE", "퇴직기산일" }, { 'k', "EMP_PROBA_YN", "수습여부" },
                { 'd', "EMP_PROBA_END_DATE", "수습해지일" }, { 'd', "EMP_CONT_BGN_DATE", "계약시작일" },
                { 'd', "EMP_CONT_END_DATE", "계약종료일" },
                { 'r', "EMP_CON_TERM", "계약 기간", 0, "3개월:1,6개월:2,9개월:3,12개월:4,기타:5,15개월:6" },
                { 'k', "EMP_WORK_YN", "부서근태담당" }, { 'k', "EMP_LUNI_YN", "노조1" },
                { 'k', "EMP_NEWLUNI_YN", "노조2" }, { 'k', "EMP_HOLI_YN", "연봉계약직" },
                { 'k', "EMP_EXEPT_YN", "근무인원예외" }, { 'k', "EMP_RF_EXEPT_YN", "RF예외" },
                { 'k', "EMP_GATE_YN", "GATE" }, { 'k', "EMP_PAY_YN", "임금피크" },
                { 'c', "EMP_SCH_CODE", "학력", 2, "Q028" } } },
        { "grpEmpNation", "국적",
            { { 'r', "EMP_CNTRY_IO_TYPE", "내／외국인", 0, "내:I,외:O" }, { 'c', "EMP_CNTRY_CODE", "국가", 2, "Z0001" },
                { 'k', "EMP_RESIDENT_YN", "거주여부" } } },
        { "grpEmpFamily", "가족",
            { { 'e', "EMP_FAM_ORIG", "본관", 10 }, { 'e', "EMP_FAM_HEAD_NAME", "호주명", 10 },
                { 'c', "EMP_FAM_HEAD_REL_CODE", "호주와관계", 2, "Q011" },
                { 'r', "EMP_MARRY_TYPE", "혼인구분", 0, "미혼:1,기혼:2" }, { 'd', "EMP_MARRY_DATE", "결혼기념일" },
                { 'h', "EMP_HOUSE_HOLD_TYPE", "세대주" } } },
        { "grpEmpAbode", "주거",
            { { 'c', "EMP_ABODE_CODE", "주거구분", 2, "Q012" }, { 'c', "EMP_DOM_ZIP", "본적 주소", 0, "zip" },
                { 'e', "EMP_DOM_ADDR2", "", 60 }, { 'c', "EMP_ZIP", "현 주 소", 0, "zip" },
                { 'e', "EMP_ADDR2", "", 200 }, { 'e', "EMP_PHONE_NO", "자택 번호", 20 },
                { 'e', "EMP_MOBIL_NO", "휴대폰번호", 20 }, { 'e', "EMP_OFFIC_NO", "사무실번호", 20 },
                { 'e', "EMP_EMAIL", "E-MAIL", 50 } } },
        { "grpEmpPrivate", "개인사항",
            { { 'c', "EMP_RELIG_CODE", "종교", 2, "Q013" }, { 'c', "EMP_HOBBY_CODE", "취미", 2, "Q014" },
                { 'c', "EMP_SPC_CODE", "특기", 2, "Q014" } } },
        { "grpEmpLicence", "운전면허",
            { { 'e', "EMP_CAR_LICE", "면허종류", 30 }, { 'e', "EMP_CAR_NUM", "면허번호", 30 },
                { 'e', "EMP_CAR_REP", "상세설명", 50 } } },
        { "grpEmpRecom", "추천",
            { { 'r', "EMP_RECOM_IO_TYPE", "사내／외", 0, "무:X,내:I,외:O" }, { 'e', "EMP_RECOM_NAME", "추천인", 10 },
                { 'c', "EMP_RECOM_REL_CODE", "관계", 2, "Q016" }, { 'c', "EMP_RECOM_JOB_CODE", "직업", 2, "Q029" },
                { 'e', "EMP_RECOM_POS_NAME", "직위", 10 } } },
        { "grpEmpRelief", "보훈",
            { { 'c', "EMP_RLF_CODE", "보훈 구분", 2, "Q017" }, { 'c', "EMP_RLF_REL_CODE", "관계", 2, "Q018" },
                { 'e', "EMP_RLF_NO", "번호", 10 }, { 'c', "EMP_OBS_GRADE_CODE", "장애 등급", 2, "Q019" },
                { 'e', "EMP_OBS_NO", "유형", 10 } } },
        { "grpEmpMilitary", "병역",
            { { 'c', "EMP_MIL_CODE", "병역구분", 2, "Q020" }, { 'c', "EMP_MIL_STAT_CODE", "역종", 2, "Q021" },
                { 'c', "EMP_MIL_ARMY_CODE", "군별", 2, "Q022" }, { 'c', "EMP_MIL_BRNCH_CODE", "병과", 2, "Q023" },
                { 'c', "EMP_MIL_MOS_CODE", "주특기", 2, "Q024" }, { 'c', "EMP_MIL_GRADE_CODE", "계급", 2, "Q025" },
                { 'e', "EMP_MIL_NO", "군번", 10 }, { 'd', "EMP_MIL_ENT_DATE", "입대일" },
                { 'd', "EMP_MIL_END_DATE", "전역일" }, { 'c', "EMP_MIL_REAS_CODE", "전역사유", 2, "Q026" },
                { 'e', "EMP_MIL_EXEM_REAS", "면제사유", 100 } } },
        { "grpEmpCar", "차량",
            { { 'r', "EMP_CAR_OWN_YN", "차량 소유유무", 0, "유:Y,무:N" },
                { 'c', "EMP_CAR_OWN_REL_CODE", "소유주관계", 2, "Q027" }, { 'e', "EMP_CAR_OWN_NAME", "소유주", 10 },
                { 'e', "EMP_CAR_NO", "차량번호", 20 } } },
        { "grpEmpHealth", "신체",
            { { 'n', "EMP_HLTH_HGHT", "신장", 3 }, { 'n', "EMP_HLTH_WGHT", "체중", 3 },
                { 'n', "EMP_HLTH_EYE_L", "시력(좌)", 3 }, { 'n', "EMP_HLTH_EYE_R", "시력(우)", 3 },
                { 'c', "EMP_HLTH_CLR_BLIND_CODE", "색맹구분", 2, "Q037" },
                { 'c', "EMP_HLTH_BLOOD_CODE", "혈액형", 2, "Q038" } } },
    };
    return groups;
}

// Value characters of a radio group's buttons, in order ("MF").
QString radioValues(const char *extra)
{
    // From "남:M,여:F" this gives "MF". The order of the characters has to be that of the buttons,
    // since a group's value is set and read by comparing positions in this string, which is also
    // why each value is a single character.
    QString values;
    for (const QString &item : QString::fromUtf8(extra).split(u','))
        values += item.section(u':', 1);
    return values;
}

// The code name of a code column of the master record ("EMP_WORK_CODE" -> "EMP_WORK_NAME").
QString nameColumnOf(const QString &codeColumn)
{
    // Cuts the five characters of "_CODE" and adds "_NAME". The same rule names the widgets and
    // the aliases in listSql, so a code column's name column has to be called by it: SCHS_CODE
    // goes with SCHS_NAME.
    return codeColumn.endsWith(QLatin1String("_CODE"))
        ? codeColumn.left(codeColumn.size() - 5) + QStringLiteral("_NAME")
        : codeColumn + QStringLiteral("_NAME");
}

// The tab pages in page order.
const QVector<std::tuple<const char *, const char *, int>> &pageTable()
{
    // The numbers are the page codes used throughout the form and have nothing to do with the tab
    // index. 1 is left out because TabStem and TabDataName take it to mean the page shown. Codes 8
    // and 16 carry two lists each, 2 and 15 none.
    static const QVector<std::tuple<const char *, const char *, int>> pages
        = { { "Emp", "인사기본", 2 }, { "Fam", "가족", 3 }, { "Schs", "학력", 4 }, { "Care", "경력", 5 },
              { "Lice", "자격/면허", 6 }, { "Lang", "어학", 7 }, { "Awrd", "상/벌", 8 }, { "Assu", "보증", 9 },
              { "Educ", "교육/훈련", 10 }, { "Mexa", "건강검진", 11 }, { "Trip", "해외출장", 12 },
              { "Luni", "노조이력", 13 }, { "Ann", "발령", 14 }, { "Eval", "평가", 15 }, { "Park", "기타", 16 } };
    return pages;
}

} // namespace

// ---- Construction

TfrmQAI010::TfrmQAI010(QWidget *parent)
    : TfrmRecordForm(parent)
{
    setObjectName(QStringLiteral("frmQAI010"));
    setWindowTitle(QStringLiteral("인사기본"));

    // Search panel.
    Builder s(panSearch);
    // The limit of 8 characters is read back through maxLength() for the message in DoSearch, and
    // a number of 8 characters is what starts a search straight after the look-up.
    edtSearchEMP_NO = s.edit(QStringLiteral("edtSearchEMP_NO"), QStringLiteral("사원번호"), 80, 8);
    ppwSearchEMP_NO = s.add<TPopupBtn>(QStringLiteral("ppwSearchEMP_NO"));
    wlbSearchEMP_K_NAME = s.label(QStringLiteral("wlbSearchEMP_K_NAME"), QString());
    wlbSearchEMP_K_NAME->setMinimumWidth(80);

    // Toolbar: no print or preview; the Excel group, the card button and its print group.
    bbtPrint->hide();
    bbtPreview->hide();
    grpExcel->setTitle(QStringLiteral("엑셀"));
    grpExcel->show();
    grpPrint = new QGroupBox(QStringLiteral("인쇄"), panButtons);
    grpPrint->setObjectName(QStringLiteral("grpPrint"));
    auto *printRow = new QHBoxLayout(grpPrint);
    printRow->setContentsMargins(4, 0, 4, 0);
    chkPrintAllData = new widgets::CheckBox(grpPrint);
    chkPrintAllData->setObjectName(QStringLiteral("chkPrintAllData"));
    chkPrintAllData->setText(QStringLiteral("전체"));
    printRow->addWidget(chkPrintAllData);
    BitBtn1 = addBarButton(QStringLiteral("BitBtn1"), QStringLiteral("인사카드출력"));
    // The button was added to the bar first, so the group is inserted at the button's own position
    // and thereby lands in front of it.
    panButtons->contentLayout()->insertWidget(panButtons->contentLayout()->indexOf(BitBtn1), grpPrint);
    connect(chkPrintAllData, &QCheckBox::clicked, this, widgets::handler(this, [this] { chkExcelAllDataClick(); }));
    connect(BitBtn1, &QPushButton::clicked, this, widgets::handler(this, &TfrmQAI010::BitBtn1Click));

    // The page control fills the form; the record count of the basics page stands on that page.
    panDisp->hide();
    panInput->hide();
    pgcEmp = new QTabWidget(panMain);
    pgcEmp->setObjectName(QStringLiteral("pgcEmp"));
    panMain->layout()->addWidget(pgcEmp);

    // The employee, the photo and the concurrent posts have datasets of their own and no entry in
    // m_lists. They have to exist before the pages are built, because the basics page puts a grid
    // on cdsEmpAnn.
    cdsEmp = Builder::dataSet(this, QStringLiteral("cdsEmp"));
    cdsPic = Builder::dataSet(this, QStringLiteral("cdsPic"));
    cdsEmpAnn = Builder::dataSet(this, QStringLiteral("cdsEmpAnn"));

    for (const auto &[stem, caption, code] : pageTable()) {
        PageInfo info;
        info.stem = QString::fromLatin1(stem);
        info.caption = QString::fromUtf8(caption);
        info.code = code;
        // Pages 8 and 16 hold two lists, whose names are the stem with 1 and 2. The basics page
        // and page 15 are left without a list, and buildListPage then makes an empty tab.
        if (code == 8 || code == 16)
            info.lists = { info.stem + u'1', info.stem + u'2' };
        else if (code != 2 && code != 15)
            info.lists = { info.stem };
        auto *tab = new QWidget;
        // TabCodeOf reads the page code back from this object name by taking off "tsh", so the
        // prefix must keep its three letters.
        tab->setObjectName(QStringLiteral("tsh") + info.stem);
        pgcEmp->addTab(tab, info.caption);
        if (code == 2)
            buildBasicsPage(tab);
        else
            buildListPage(info, tab);
        // Tabs and m_pages grow in step, which is what lets pageIndexOf use the position in
        // m_pages as the tab index. Whoever removes or moves one has to do the same with the
        // other, as FormCreate does for page 15.
        m_pages << info;
    }
    // These shortcuts point to parts that the loop above has just created, so they cannot be set
    // any earlier.
    cdsFam = m_lists.value(QStringLiteral("Fam"))->ds;
    cmbSchsSCHS_COMP_BA_TYPE = Component<widgets::ComboBox>(QStringLiteral("cmbSchsSCHS_COMP_BA_TYPE"));
    rbtAwrd1 = m_lists.value(QStringLiteral("Awrd1"))->radio;
    rbtAwrd2 = m_lists.value(QStringLiteral("Awrd2"))->radio;
    rbtPark1 = m_lists.value(QStringLiteral("Park1"))->radio;
    rbtPark2 = m_lists.value(QStringLiteral("Park2"))->radio;

    // The page stays while a row is edited or inserted.
    forms::lockTabsWhileEditing(
        pgcEmp, [this] { return Mode == 2 || Mode == 3; }, widgets::handler(this, [this] { pgcEmpChange(); }));

    // Each page is a record page: the employee with the basics page's controls, a topic list with
    // its input panel. The panels follow their lists' rows and the screen's own states; a shown
    // row fills the page's controls through the screen; every page empties when browsing ends.
    for (const PageInfo &page : std::as_const(m_pages)) {
        QWidget *tab = pgcEmp->widget(pageIndexOf(page.code));
        if (page.code == 2)
            AddRecordPage(tab, cdsEmp, nullptr, panEmpInput);
        for (const QString &name : page.lists) {
            // On a page with two lists both are registered with the same tab. The radio buttons
            // then choose which of them is current, through followChosenList.
            ListPart *part = m_lists.value(name);
            AddRecordPage(tab, part->ds, part->grid, part->input);
            if (part->radio)
                connect(
                    part->radio, &QRadioButton::toggled, this, widgets::handler(this, [this] { followChosenList(); }));
        }
    }
    FollowPages(pgcEmp);
    CloseRecordListsAtBrowseEnd();
    // These two have no page of their own and are therefore added to the form separately.
    AddLists({ cdsPic, cdsEmpAnn });
    InputWhenIdle = IdleInput::FollowsList;
    // The screen fills its controls itself: RecordShown sends the employee to FillEmpTab and the
    // rows of the lists to cdsFamAfterScroll.
    LoadUnboundControls = false;
    ScrollSetsState = false;
    RowShownAtBrowseEnd = false;
    // The signal comes from the whole application, so a focus change outside this form, or to no
    // widget at all, is dropped first. When the focus enters the half of a two-list page that is
    // not chosen, that half's radio button is checked, so buttons and saving act on the list the
    // user is working in. Passing this as the context ends the connection with the form.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (!now || !isAncestorOf(now))
            return;
        for (ListPart *part : std::as_const(m_lists))
            if (part->client && part->client->isAncestorOf(now) && part->radio && !part->radio->isChecked())
                widgets::guard(this, [&] { panAwrd1ClientEnter(part->client); });
    });
}

void TfrmQAI010::buildBasicsPage(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    // The counter is moved from its place in the base form onto this page; the topic lists have
    // counters of their own.
    panRecordCount->setParent(page);
    layout->addWidget(panRecordCount);
    auto *scroll = new QScrollArea(page);
    scroll->setObjectName(QStringLiteral("sbxEmp"));
    scroll->setWidgetResizable(true);
    layout->addWidget(scroll, 1);
    // Created without a parent, because the scroll area takes ownership of the widget it is given.
    panEmpInput = new widgets::Panel(nullptr, widgets::Panel::Bevel::None);
    panEmpInput->setObjectName(QStringLiteral("panEmpInput"));
    scroll->setWidget(panEmpInput);
    auto *grid = new QGridLayout(panEmpInput);

    // Counts the boxes placed so far. With four boxes to a row, box 5 goes to row 1, column 1. The
    // photo and the concurrent posts continue the same count after the loop.
    int index = 0;
    for (const EmpGroup &g : empGroups()) {
        auto *box = new QGroupBox(QString::fromUtf8(g.caption), panEmpInput);
        box->setObjectName(QString::fromLatin1(g.name));
        auto *boxLayout = new QVBoxLayout(box);
        boxLayout->setSpacing(2);
        Builder in(box, boxLayout);
        for (const EmpDef &d : g.controls) {
            const QString column = QString::fromLatin1(d.column);
            // Gives names such as "edtEmpEMP_K_NAME". The doubled look is intended: "Emp" is the
            // page stem and the rest is the column, the same pattern as in the topic pages.
            const QString stem = QStringLiteral("Emp") + column;
            const QString caption = QString::fromUtf8(d.caption);
            // Stands for the control that takes the hidden flag below. For a code field that is
            // the code edit and for a radio group the whole group box.
            QWidget *made = nullptr;
            switch (d.kind) {
            case 'e':
                made = in.edit(QStringLiteral("edt") + stem, caption, 0, d.limit);
                break;
            case 'd':
                made = in.dateEdit(QStringLiteral("med") + stem, caption);
                break;
            case 'm':
                made = in.maskEdit(QStringLiteral("med") + stem, caption, QString::fromLatin1(d.extra));
                break;
            case 'n':
                made = in.edit(QStringLiteral("wne") + stem, caption, 60, d.limit);
                break;
            case 'o':
                made = in.memo(QStringLiteral("mem") + stem, caption, 40);
                break;
            case 'l': {
                auto line = in.row();
                if (!caption.isEmpty())
                    line.label(QStringLiteral("lbl") + stem, caption)->setFixedWidth(90);
                made = line.label(QStringLiteral("wlb") + stem, QString());
                made->setMinimumWidth(100);
                break;
            }
            case 'k':
            case 'h':
                made = in.check(QStringLiteral("chk") + stem, caption);
                break;
            case 'r': {
                auto *group = new QGroupBox(caption, box);
                group->setObjectName(QStringLiteral("grp") + stem);
                auto *row = new QHBoxLayout(group);
                row->setContentsMargins(4, 0, 4, 0);
                for (const QString &item : QString::fromUtf8(d.extra).split(u',')) {
                    auto *b = new QRadioButton(item.section(u':', 0, 0), group);
                    // The value is part of the name, so the man button is "rbtEmpEMP_SEX_TYPE_M".
                    // Handlers and defaults find single buttons by it, which ties those names to
                    // the values in empGroups.
                    b->setObjectName(QStringLiteral("rbt") + stem + u'_' + item.section(u':', 1));
                    row->addWidget(b);
                }
                boxLayout->addWidget(group);
                made = group;
                break;
            }
            case 'c': {
                const QString extra = QString::fromLatin1(d.extra);
                auto line = in.row();
                // A zip code gets a masked edit named "med", any other code a plain edit named
                // "edt". FillEmpTab, writeBasics and the look-ups make the same distinction.
                QWidget *code = extra == QLatin1String("zip")
                    ? static_cast<QWidget *>(
                        line.maskEdit(QStringLiteral("med") + stem, caption, QStringLiteral("999-99;0;_"), 60))
                    : line.edit(QStringLiteral("edt") + stem, caption, 50, d.limit);
                if (extra == QLatin1String("dept")) {
                    line.add<TDeptBtn>(QStringLiteral("ppd") + stem);
                } else {
                    // The zip look-up button is created but hidden: the address button below opens
                    // the picker instead. It still has to exist, because configureLookups sets it
                    // up and lookupOnExit passes it on when a zip code was typed.
                    auto *button = line.add<TPopupBtn>(QStringLiteral("ppw") + stem);
                    if (extra == QLatin1String("zip"))
                        button->hide();
                }
                if (extra == QLatin1String("zip")) {
                    // Replaces the three letters "ZIP": EMP_DOM_ZIP becomes EMP_DOM_ADDR1. The
                    // label holds the first address line, and writeBasics saves that line from the
                    // label's text, so the label is more than decoration.
                    const QString addr = column.left(column.size() - 3) + QStringLiteral("ADDR1");
                    line.label(QStringLiteral("wlbEmp") + addr, QString())->setMinimumWidth(160);
                    auto *pick = line.button(QStringLiteral("bbt_help_search") + column, QStringLiteral("주소검색"));
                    connect(pick, &QPushButton::clicked, this,
                        widgets::handler(this,
                            column == QLatin1String("EMP_DOM_ZIP") ? &TfrmQAI010::bbt_help_searchEMP_DOM_ZIPClick
                                                                   : &TfrmQAI010::bbt_help_searchEMP_ZIPClick));
                } else {
                    // The name beside the code is a label of its own that is never written to the
                    // master; FillEmpTab fills it from the loaded record.
                    line.label(QStringLiteral("wlb") + QStringLiteral("Emp") + nameColumnOf(column), QString())
                        ->setMinimumWidth(100);
                }
                made = code;
                break;
            }
            default:
                break;
            }
            // A hidden control is still filled and saved like the others, so the stored value of
            // its column survives a save even though the user does not see it. The caption is
            // hidden along with it when there is one.
            if (made && QByteArray(d.flags).contains('x')) {
                made->hide();
                if (QWidget *label = box->findChild<QWidget *>(QStringLiteral("lbl") + stem))
                    label->hide();
            }
        }
        boxLayout->addStretch(1);
        // Integer division gives the row and the remainder the column.
        grid->addWidget(box, index / 4, index % 4);
        ++index;
    }
    // The sex follows the resident number; 3 and 9 months are kept for stored values only.
    Component(QStringLiteral("grpEmpEMP_SEX_TYPE"))->setEnabled(false);
    Component(QStringLiteral("rbtEmpEMP_CON_TERM_1"))->hide();
    Component(QStringLiteral("rbtEmpEMP_CON_TERM_3"))->hide();
    // Kept as members because later methods reach these three labels often: for the status colour,
    // for the rule on retired employees and for the department name.
    wlbEmpEMP_STAY_NAME = Component<widgets::Label>(QStringLiteral("wlbEmpEMP_STAY_NAME"));
    wlbEmpEMP_RET_DATE = Component<widgets::Label>(QStringLiteral("wlbEmpEMP_RET_DATE"));
    wlbEmpEMP_AFF_DEPT_NAME = Component<widgets::Label>(QStringLiteral("wlbEmpEMP_AFF_DEPT_NAME"));

    // Photo and concurrent posts.
    auto *photo = new QGroupBox(QStringLiteral("사진"), panEmpInput);
    photo->setObjectName(QStringLiteral("grpEmpPhoto"));
    auto *photoLayout = new QVBoxLayout(photo);
    Builder p(photo, photoLayout);
    imgEMP_PIC = p.label(QStringLiteral("imgEMP_PIC"), QString());
    imgEMP_PIC->setFixedSize(120, 150);
    imgEMP_PIC->setScaledContents(true);
    imgEMP_PIC->setFrameShape(QFrame::Box);
    sbtEMP_PIC = p.button(QStringLiteral("sbtEMP_PIC"), QStringLiteral("사진 불러오기"));
    connect(sbtEMP_PIC, &QPushButton::clicked, this, widgets::handler(this, &TfrmQAI010::sbtEMP_PICClick));
    // Twelve boxes precede, so the index is 12 here and the photo goes to row 3, column 0.
    grid->addWidget(photo, index / 4, index % 4);
    ++index;
    auto *ann = new QGroupBox(QStringLiteral("겸직/직무대리"), panEmpInput);
    ann->setObjectName(QStringLiteral("grpEmpAnn"));
    auto *annLayout = new QVBoxLayout(ann);
    rgrEmpAnn = Builder(ann, annLayout)
                    .grid(QStringLiteral("rgrEmpAnn"), cdsEmpAnn,
                        { col("ANN_KIND_NAME", "구분", 50), col("ANN_DUTY_NAME", "직책", 70),
                            col("ANN_AFF_DEPT_NAME", "부서", 200) });
    // At index 13 the box starts in column 1 of the same row and spans two columns, which gives
    // the department path more room.
    grid->addWidget(ann, index / 4, index % 4, 1, 2);
}

void TfrmQAI010::buildListPage(const PageInfo &page, QWidget *tab)
{
    auto *layout = new QVBoxLayout(tab);
    layout->setContentsMargins(2, 2, 2, 2);
    // A page with two lists stacks two halves, each with a radio button on its left. A page with
    // one list has neither these panels nor a radio button, so left, client and radio stay unset
    // there and have to be tested before use.
    const bool two = page.lists.size() == 2;
    const QStringList radioCaptions = page.code == 8 ? QStringList { QStringLiteral("상"), QStringLiteral("벌") }
                                                     : QStringList { QStringLiteral("주차"), QStringLiteral("기타") };
    for (int i = 0; i < page.lists.size(); ++i) {
        const QString name = page.lists.at(i);
        const ListDef &def = listDef(name);
        // m_listParts owns the part and m_lists keeps only the plain pointer under the list's
        // name. The part lives behind a unique_ptr, so its address does not change when
        // m_listParts grows.
        auto *part = m_listParts.emplace_back(std::make_unique<ListPart>()).get();
        part->tabCode = page.code;
        QWidget *host = tab;
        QBoxLayout *hostLayout = layout;
        if (two) {
            auto *half = new QHBoxLayout;
            layout->addLayout(half, 1);
            part->left = new widgets::Panel(tab, widgets::Panel::Bevel::Raised);
            part->left->setObjectName(QStringLiteral("pan") + name + QStringLiteral("Left"));
            auto *leftLayout = new QVBoxLayout(part->left);
            part->radio = new QRadioButton(radioCaptions.at(i), part->left);
            part->radio->setObjectName(QStringLiteral("rbt") + name);
            // The two buttons sit in different panels, and Qt's automatic exclusion works among
            // buttons of the same parent. It would not link them, so it is switched off and
            // rbtAwrd1Click unchecks the other button.
            part->radio->setAutoExclusive(false);
            // The first list of a pair is the chosen one from the start, in line with TabDataName,
            // which answers with the first list unless the second is checked.
            part->radio->setChecked(i == 0);
            leftLayout->addWidget(part->radio);
            leftLayout->addStretch(1);
            half->addWidget(part->left);
            part->client = new widgets::Panel(tab);
            part->client->setObjectName(QStringLiteral("pan") + name + QStringLiteral("Client"));
            half->addWidget(part->client, 1);
            host = part->client;
            hostLayout = new QHBoxLayout(part->client);
            hostLayout->setContentsMargins(0, 0, 0, 0);
        } else {
            auto *row = new QHBoxLayout;
            layout->addLayout(row, 1);
            hostLayout = row;
        }
        part->ds = Builder::dataSet(this, QStringLiteral("cds") + name);
        part->display = new widgets::Panel(host, widgets::Panel::Bevel::Lowered);
        part->display->setObjectName(QStringLiteral("pan") + name + QStringLiteral("Display"));
        auto *displayLayout = new QVBoxLayout(part->display);
        displayLayout->setContentsMargins(2, 2, 2, 2);
        part->count = new widgets::Label(part->display);
        part->count->setObjectName(QStringLiteral("lbl") + name + QStringLiteral("RecordCount"));
        part->count->setText(QStringLiteral("RecordCount : 0"));
        displayLayout->addWidget(part->count);
        part->grid = Builder(part->display, displayLayout).grid(QStringLiteral("rgr") + name, part->ds, def.columns);
        hostLayout->addWidget(part->display, 1);

        part->input = new widgets::Panel(host, widgets::Panel::Bevel::Lowered);
        part->input->setObjectName(QStringLiteral("pan") + name + QStringLiteral("Input"));
        part->input->setFixedWidth(330);
        auto *inputLayout = new QVBoxLayout(part->input);
        inputLayout->setSpacing(2);
        Builder in(part->input, inputLayout);
        for (const InputDef &d : def.inputs) {
            const QString field = QString::fromLatin1(d.field);
            const QString stem = name + field;
            const QString caption = QString::fromUtf8(d.caption);
            switch (d.kind) {
            case 't':
            case 'n':
            case 'r': {
                // Bound to the dataset field, so typed text goes to the row without further code.
                // A limit of 0 in the table means none is set; passing it on would forbid any
                // input.
                auto *e = in.dbEdit(QStringLiteral("ded") + stem, caption, part->ds, field);
                if (d.limit > 0)
                    e->setMaxLength(d.limit);
                e->setReadOnly(d.kind == 'r');
                break;
            }
            case 'd':
                // Not bound to a field, unlike the text edits. The date gets to the row through
                // MaskEditToField, either when the control is left or in flushInput just before a
                // save.
                in.dateEdit(QStringLiteral("med") + stem, caption);
                break;
            case 'k':
                in.dbCheck(QStringLiteral("dck") + stem, caption, part->ds, field);
                break;
            case 'b':
                // Not bound either: cmbSchsSCHS_COMP_BA_TYPEChange writes the chosen code to the
                // row, and it does so only for the combo boxes named there.
                in.combo(QStringLiteral("cmb") + stem, caption, comboItems(QStringLiteral("cmb") + stem));
                break;
            case 'c': {
                auto line = in.row();
                // The code edit and the read-only name edit are both bound to the row, so the
                // statement in listSql has to return the code column and its name column.
                auto *code = line.dbEdit(QStringLiteral("ded") + stem, caption, part->ds, field, 60);
                code->setMaxLength(d.limit);
                line.add<TPopupBtn>(QStringLiteral("ppw") + stem);
                const QString nameField = nameColumnOf(field);
                auto *nameEdit = line.dbEdit(QStringLiteral("ded") + name + nameField, QString(), part->ds, nameField);
                nameEdit->setReadOnly(true);
                break;
            }
            case 'z': {
                auto line = in.row();
                line.dbEdit(QStringLiteral("ded") + stem, caption, part->ds, field, 60);
                // As on the basics page, the look-up button is hidden but needed by
                // configureLookups and lookupOnExit; the address button is the visible way in.
                line.add<TPopupBtn>(QStringLiteral("ppw") + stem)->hide();
                // From ASSU_1_ZIP this makes ASSU_1_ADDR1. The edit is read-only because the first
                // address line is meant to come from the picked address, while the second line can
                // be typed.
                const QString addr = field.left(field.size() - 3) + QStringLiteral("ADDR1");
                line.dbEdit(QStringLiteral("ded") + name + addr, QString(), part->ds, addr)->setReadOnly(true);
                // There are two zip codes on this page, one for each guarantee. The field name
                // decides which button name and which click handler this one gets.
                const bool first = field.startsWith(QLatin1String("ASSU_1"));
                auto *pick = line.button(
                    QStringLiteral("bbt_help_search_ASSU") + (first ? u'1' : u'2') + QStringLiteral("_ZIP"),
                    QStringLiteral("주소검색"));
                connect(pick, &QPushButton::clicked, this,
                    widgets::handler(this,
                        first ? &TfrmQAI010::bbt_help_search_ASSU1_ZIPClick
                              : &TfrmQAI010::bbt_help_search_ASSU2_ZIPClick));
                break;
            }
            default:
                break;
            }
        }
        inputLayout->addStretch(1);
        hostLayout->addWidget(part->input);
        // The health and order lists are for reading only.
        if (name == QLatin1String("Mexa")) {
            // The health page keeps its input panel with the controls in it, but none of them is
            // visible.
            for (QWidget *w : part->input->findChildren<QWidget *>())
                w->hide();
        }
        // From here on the list can be found by its name; listsOf gives the names that belong to a
        // page.
        m_lists.insert(name, part);
    }
}

// ---- Creation

void TfrmQAI010::FormCreate()
{
    TfrmRecordForm::FormCreate();
    // The basics page scrolls: its controls get the form's control handling here.
    ApplyToControls(panEmpInput, ControlOp::Hook);

    // The shared handlers of the templates.
    OnChange(edtSearchEMP_NO) = [this](QObject *sender) { edtSearchEMP_NOChange(sender); };
    OnClick(ppwSearchEMP_NO) = [this](QObject *sender) { ppwSearchEMP_NOClick(sender); };
    OnMouseUp(ppwSearchEMP_NO) = [this](QObject *sender) { ppwSearchEMP_NOMouseUp(sender); };
    // A handler assigned to this one combo box serves as the template for the others after
    // InitFormControls, so it sorts out by name which combo box called it. The same goes for the
    // number edit, its button and cdsFam.
    OnChange(cmbSchsSCHS_COMP_BA_TYPE) = [this](QObject *sender) { cmbSchsSCHS_COMP_BA_TYPEChange(sender); };
    AfterInsert(cdsFam) = [this](QObject *sender) { cdsFamAfterInsert(sender); };
    AfterScroll(cdsFam) = [this](QObject *sender) { cdsFamAfterScroll(sender); };
    OnClick(Component(QStringLiteral("rbtEmpEMP_MARRY_TYPE_1")))
        = [this](QObject *sender) { rbtEmpEMP_MARRY_TYPE_1Click(sender); };
    OnClick(Component(QStringLiteral("rbtEmpEMP_RECOM_IO_TYPE_X")))
        = [this](QObject *sender) { rbtEmpEMP_RECOM_IO_TYPE_XClick(sender); };
    OnClick(Component(QStringLiteral("rbtEmpEMP_CAR_OWN_YN_Y")))
        = [this](QObject *sender) { rbtEmpEMP_CAR_OWN_YN_YClick(sender); };
    OnClick(rbtAwrd1) = [this](QObject *sender) { rbtAwrd1Click(sender); };
    OnClick(rbtPark1) = [this](QObject *sender) { rbtAwrd1Click(sender); };
    // Comes after the assignments above, since the controls handed over here are the templates
    // whose handlers are to be shared.
    InitFormControls(this, edtSearchEMP_NO, ppwSearchEMP_NO, nullptr, cmbSchsSCHS_COMP_BA_TYPE, cdsFam);

    // Fourteen pages: the appraisal page is not used.
    pgcEmp->setCurrentIndex(0);
    for (int i = 0; i < m_pages.size(); ++i)
        if (m_pages.at(i).code == 15) {
            // Deleting the page widget also takes its tab out of the tab widget. The entry in
            // m_pages has to go at the same moment or the positions of all later pages would be
            // off by one. The loop stops at once because the list it runs over has changed.
            delete pgcEmp->widget(i);
            m_pages.removeAt(i);
            break;
        }
    // The second button of each pair shares the handler of the first; rbtAwrd1Click goes by its
    // sender.
    OnClick(rbtAwrd2) = OnClick(rbtAwrd1);
    OnClick(rbtPark2) = OnClick(rbtPark1);

    configureLookups();
    // Brings every page to the idle state, with empty lists and locked panels, before the user
    // sees the screen.
    setEveryPage(0);
    // A user without this right finds his own number already entered. The field is only preset
    // here; which employees may be loaded is decided by the rights condition in LoadEmpRecord.
    if (!HasDeptRight(0x006, QString()))
        edtSearchEMP_NO->setText(SessionEmpNo);
    pgcEmp->setCurrentIndex(0);
}

void TfrmQAI010::configureLookups()
{
    SetEmpPopup(ppwSearchEMP_NO, {}, 902, 2, {}, false, {}, {}, {}, 2);
    // Each pair ties a look-up button to the code group it offers. The button names are built in
    // buildBasicsPage and buildListPage, so a column renamed in the tables has to be renamed here
    // as well. For the topic pages the group has to be the one listSql uses for the name, or the
    // look-up and the list would show different texts.
    const QList<std::pair<const char *, const char *>> codes = { { "ppwEmpEMP_ENT_CODE", "Q010" },
        { "ppwEmpEMP_WORK_GRP_CODE", "Q043" }, { "ppwEmpEMP_WORK_GRP_DUTY_CODE", "Q044" },
        { "ppwEmpEMP_WORK_CODE", "Q009" }, { "ppwEmpEMP_FAM_HEAD_REL_CODE", "Q011" },
        { "ppwEmpEMP_CNTRY_CODE", "Z0001" }, { "ppwEmpEMP_ABODE_CODE", "Q012" }, { "ppwEmpEMP_RELIG_CODE", "Q013" },
        { "ppwEmpEMP_HOBBY_CODE", "Q014" }, { "ppwEmpEMP_SPC_CODE", "Q014" }, { "ppwEmpEMP_OBS_GRADE_CODE", "Q019" },
        { "ppwEmpEMP_HLTH_CLR_BLIND_CODE", "Q037" }, { "ppwEmpEMP_HLTH_BLOOD_CODE", "Q038" },
        { "ppwEmpEMP_RLF_CODE", "Q017" }, { "ppwEmpEMP_RLF_REL_CODE", "Q018" }, { "ppwFamFAM_REL_CODE", "Q018" },
        { "ppwEmpEMP_RECOM_REL_CODE", "Q016" }, { "ppwEmpEMP_RECOM_JOB_CODE", "Q029" },
        { "ppwFamFAM_JOB_CODE", "Q029" }, { "ppwEmpEMP_MIL_CODE", "Q020" }, { "ppwEmpEMP_MIL_STAT_CODE", "Q021" },
        { "ppwEmpEMP_MIL_ARMY_CODE", "Q022" }, { "ppwEmpEMP_MIL_BRNCH_CODE", "Q023" },
        { "ppwEmpEMP_MIL_MOS_CODE", "Q024" }, { "ppwEmpEMP_MIL_GRADE_CODE", "Q025" },
        { "ppwEmpEMP_MIL_REAS_CODE", "Q026" }, { "ppwEmpEMP_CAR_OWN_REL_CODE", "Q027" },
        { "ppwEmpEMP_SCH_CODE", "Q028" }, { "ppwFamFAM_SCHS_CODE", "Q028" }, { "ppwSchsSCHS_CODE", "Q028" },
        { "ppwSchsSCHS_SCHL_CLAS_CODE", "Q064" }, { "ppwSchsSCHS_SCHL_AREA_CODE", "Q063" },
        { "ppwSchsSCHS_MJR_CLAS_CODE", "Q065" }, { "ppwLiceLICE_CLAS_CODE", "Q066" }, { "ppwLangLANG_CODE", "Q034" },
        { "ppwEducEDUC_COUR_CODE", "Q033" }, { "ppwEducEDUC_RSLT_CODE", "Q036" }, { "ppwTripTRIP_CNTRY_CODE", "Q062" },
        { "ppwLuniLUNI_DUTY_CODE", "Q039" } };
    for (const auto &[button, head] : codes)
        SetCodePopup(Component<TPopupBtn>(QLatin1String(button)), 0, QLatin1String(head), {}, 2);
    // The two zip buttons of the basics page are hidden, yet they are configured like the others
    // because the look-up on leaving the zip edit works through them.
    SetZipPopup(Component<TPopupBtn>(QStringLiteral("ppwEmpEMP_DOM_ZIP")), 1, {}, {}, 2);
    SetZipPopup(Component<TPopupBtn>(QStringLiteral("ppwEmpEMP_ZIP")), 1, {}, {}, 2);
    // These buttons do not draw on a code group; the number selects the kind of look-up. Some of
    // them depend on parent codes, which ppwSearchEMP_NOMouseUp passes on when the button is used.
    const QList<std::pair<const char *, int>> references = { { "ppwSchsSCHS_SCHL_EDUC_CODE", 2 },
        { "ppwSchsSCHS_MJR_COUR_CODE", 3 }, { "ppwSchsSCHS_MJR_SUBJ_CODE", 4 }, { "ppwLiceLICE_SPEC_CODE", 5 },
        { "ppwLiceLICE_CERT_CODE", 6 }, { "ppwAssuASSU_1_ZIP", 1 }, { "ppwAssuASSU_2_ZIP", 1 } };
    for (const auto &[button, kind] : references)
        SetCodePopup(Component<TPopupBtn>(QLatin1String(button)), kind, {}, {}, 2);
    // All four lists take their codes from group Q035 and differ by range: 00 to 49 for awards, 50
    // to 70 for penalties, 71 to 90 for parking and 91 to 99 for the rest. The ranges do not
    // overlap, so a code offered in one list is not offered in another.
    const QList<std::pair<const char *, const char *>> incidents
        = { { "ppwAwrd1AWRD_CODE", "and DETAIL >= '00' and DETAIL <= '49'" },
              { "ppwAwrd2AWRD_CODE", "and DETAIL >= '50' and DETAIL <= '70'" },
              { "ppwPark1AWRD_CODE", "and DETAIL >= '71' and DETAIL <= '90'" },
              { "ppwPark2AWRD_CODE", "and DETAIL >= '91' and DETAIL <= '99'" } };
    for (const auto &[button, condition] : incidents)
        SetCodePopup(Component<TPopupBtn>(QLatin1String(button)), 0, QStringLiteral("Q035"), SqlExpr(condition), 2);
}

void TfrmQAI010::FormShow()
{
    // Another screen can hand over an employee number. Without one, showing the form starts
    // nothing.
    if (HandOverParam1.isEmpty())
        return;
    edtSearchEMP_NO->setText(HandOverParam1);
    // Cleared before the search, so that showing the form again does not repeat the search and
    // replace whatever has been opened since.
    HandOverParam1.clear();
    bbtSearchClick();
}

// ---- Pages

int TfrmQAI010::TabCodeOf(const QString &name) const
{
    // Accepts a page's object name, a page stem or a list name, and an empty name stands for the
    // page shown. "tshAwrd", "Awrd" and "Awrd2" all give 8.
    QString stem = name;
    if (stem.isEmpty()) {
        QWidget *page = pgcEmp->currentWidget();
        stem = page ? page->objectName() : QString();
    }
    if (stem.startsWith(QLatin1String("tsh")))
        stem = stem.mid(3);
    // Tested by content, since the list names Awrd1 and Awrd2 are not in pageTable and would not
    // be found by the loop below.
    if (stem.contains(QLatin1String("Awrd")))
        return 8;
    if (stem.contains(QLatin1String("Park")))
        return 16;
    for (const auto &[pageStem, caption, code] : pageTable())
        if (stem == QLatin1String(pageStem))
            return code;
    // A name that is not known, or no current page at all, is treated as the basics page.
    return 2;
}

QString TfrmQAI010::TabStem(int code) const
{
    // Code 1 means the page shown and is translated before the search; the loop would not find it,
    // because no page has that code.
    if (code == 1)
        code = TabCodeOf();
    for (const auto &[pageStem, caption, pageCode] : pageTable())
        if (pageCode == code)
            return QString::fromLatin1(pageStem);
    return QStringLiteral("Emp");
}

QString TfrmQAI010::TabDataName(int code) const
{
    if (code == 1)
        code = TabCodeOf();
    // On the pages with two lists the stem alone names no list, so the digit of the chosen half is
    // added. For the basics page the result is "Emp", which is not in m_lists: callers looking it
    // up there get a null pointer and have to test it.
    const QString stem = TabStem(code);
    if (code == 8)
        return stem + (rbtAwrd2->isChecked() ? u'2' : u'1');
    if (code == 16)
        return stem + (rbtPark2->isChecked() ? u'2' : u'1');
    return stem;
}

bool TfrmQAI010::HasHireOrder() const
{
    // A personnel department in the loaded record is taken as the sign of a hire order. The delete
    // rules rest on it. With no employee loaded the answer is no.
    return cdsEmp->isActive() && !cdsEmp->isEmpty()
        && !cdsEmp->fieldByName(QStringLiteral("EMP_AFF_DEPT_CODE")).asString().isEmpty();
}

const TfrmQAI010::PageInfo *TfrmQAI010::pageOf(int tabCode) const
{
    // The pointer goes into m_pages and is valid until that list changes; page 15 gives null once
    // FormCreate has taken it out.
    for (const PageInfo &p : m_pages)
        if (p.code == tabCode)
            return &p;
    return nullptr;
}

int TfrmQAI010::pageIndexOf(int tabCode) const
{
    for (int i = 0; i < m_pages.size(); ++i)
        if (m_pages.at(i).code == tabCode)
            return i;
    // DoExcel tests for this value before it uses the index.
    return -1;
}

QList<QString> TfrmQAI010::listsOf(int tabCode) const
{
    const PageInfo *page = pageOf(tabCode);
    // The basics page and a page that does not exist both give an empty list, so loops over the
    // result simply do nothing.
    return page ? page->lists : QStringList();
}

// ---- States

// One pass over the pages a state change concerns: a second pass would give a locked panel's
// controls the editable look again.
void TfrmQAI010::InputStateSet(int state)
{
    // The flag holds for one state change. It is read and reset before anything else, so a further
    // state change set off by the work below concerns just the page shown again.
    const bool every = m_everyPage;
    m_everyPage = false;
    showPages(every ? pageCodes() : QList<int> { TabCodeOf() }, every, state);
    UpdateTabButtons();
}

QList<int> TfrmQAI010::pageCodes() const
{
    QList<int> codes;
    for (const PageInfo &p : m_pages)
        codes << p.code;
    return codes;
}

void TfrmQAI010::setEveryPage(int state)
{
    // Has to be set before the call: SetInputState leads to InputStateSet, which picks the flag up
    // and clears it.
    m_everyPage = true;
    SetInputState(state);
}

// The state 0 that follows concerns every page.
void TfrmQAI010::BrowsingEnded()
{
    m_everyPage = true;
}

void TfrmQAI010::showPages(const QList<int> &codes, bool all, int state)
{
    // State 0 is idle, 1 browsing, 2 a new record and 3 a change. Note that Mode counts the last
    // two the other way round: 2 is a change and 3 a new record.
    for (int code : codes) {
        if (code == 2) {
            panSearch->setEnabled(state <= 1);
            // A new employee starts from an empty page just like the idle screen, so both states
            // close the record and remove the photo. The list of concurrent posts is closed in the
            // idle state alone.
            if (state == 0 || state == 2) {
                if (state == 0)
                    cdsEmpAnn->close();
                cdsEmp->close();
                cdsPic->close();
                SetPanelEditable(panEmpInput, false, false);
                imgEMP_PIC->setPixmap(QPixmap());
                // Set again after SetPanelEditable, so that the sex stays locked whatever that
                // call does to the group.
                Component(QStringLiteral("grpEmpEMP_SEX_TYPE"))->setEnabled(false);
            }
            panEmpInput->setEnabled(state >= 2);
            colourStatus();
            continue;
        }
        const QStringList lists = listsOf(code);
        const bool two = lists.size() == 2;
        // When the whole screen goes idle, a page with two lists returns to its first one, so the
        // next employee is shown with the same choice as at the start.
        if (state == 0 && all && two) {
            m_lists.value(lists.at(0))->radio->setChecked(true);
            m_lists.value(lists.at(1))->radio->setChecked(false);
        }
        panSearch->setEnabled(state <= 1);
        for (const QString &name : lists) {
            ListPart *part = m_lists.value(name);
            // On a page with a single list that list always counts as chosen. Of two lists, the
            // unchosen one is left alone unless the change concerns every page.
            const bool selected = !two || part->radio->isChecked();
            if (all || selected)
                setListInputState(name, all, state);
        }
        if (two)
            setTwoListPanels(code, state);
    }
}

void TfrmQAI010::setListInputState(const QString &dataName, bool allScope, int state)
{
    ListPart *part = m_lists.value(dataName);
    // The grid and the input panel take turns: while a row is entered or changed the grid is
    // locked, so the user cannot move to another row with unsaved input; otherwise the input panel
    // is locked.
    switch (state) {
    case 0:
        part->display->setEnabled(true);
        SetPanelEditable(part->input, false, false);
        part->input->setEnabled(false);
        // Rows are thrown away only when the whole screen goes idle. When a single list has become
        // empty, cdsFamAfterScroll comes here too, and its dataset stays open so that a row can
        // still be added.
        if (allScope) {
            part->ds->close();
            // The count is wanted just for the label; this local variable keeps the call from
            // changing RecordCount, which belongs to the page shown.
            int count = 0;
            ShowRecordCount(count, part->ds, this, part->count, false);
        }
        break;
    case 1:
        part->display->setEnabled(true);
        part->input->setEnabled(false);
        break;
    default:
        part->display->setEnabled(false);
        part->input->setEnabled(true);
        break;
    }
}

void TfrmQAI010::setTwoListPanels(int tabCode, int state)
{
    const QStringList lists = listsOf(tabCode);
    for (const QString &name : lists) {
        ListPart *part = m_lists.value(name);
        const bool selected = part->radio->isChecked();
        // While one half is being edited, both radio buttons and the other half are locked, so the
        // edited list remains the chosen one until the save or the cancel.
        const bool editing = state >= 2;
        part->left->setEnabled(!editing);
        part->client->setEnabled(!editing || selected);
    }
}

void TfrmQAI010::colourStatus()
{
    if (!cdsEmp->isActive() || cdsEmp->isEmpty())
        return;
    const QString stay = cdsEmp->fieldByName(QStringLiteral("EMP_STAY_CODE")).asString();
    // Code "02" turns the labels red, any other code gives them the normal text colour of the
    // palette, so a colour left by the employee shown before is undone.
    const QColor colour = stay == QLatin1String("02") ? QColor(Qt::red) : palette().color(QPalette::WindowText);
    auto paint = [&colour](QLabel *label) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, colour);
        label->setPalette(p);
    };
    paint(wlbEmpEMP_STAY_NAME);
    // The retirement date is coloured together with the status for these two codes. With any other
    // code its label is not touched.
    if (stay == QLatin1String("01") || stay == QLatin1String("02"))
        paint(wlbEmpEMP_RET_DATE);
}

void TfrmQAI010::UpdateTabButtons()
{
    // Has to come first: it sets RecordCount, and the rule for page 9 below depends on that
    // number.
    ShowTabRecordCount();
    const int code = TabCodeOf();
    // The switch sets what the page allows, and the conditions after it take rights away or
    // replace them. Their order matters, because each one works on what the previous ones left.
    // Only at the end are the results handed to the form.
    int add = 1, edit = 1, del = 1, excel = 1;
    bool card = false;
    switch (code) {
    case 2:
        // An employee with a hire order cannot be deleted. The page has no grid to export, but the
        // personnel card can be printed from it.
        del = HasHireOrder() ? 0 : 1;
        excel = 0;
        card = true;
        break;
    case 8:
    case 10:
    case 13:
    case 16:
        card = true;
        break;
    case 9:
        // An employee has one guarantee row at most, so adding is closed as soon as it exists.
        // DoAdd checks the same again.
        add = RecordCount == 1 ? 0 : 1;
        break;
    case 11:
    case 14:
        // Health examinations and personnel orders are shown for reading; there is no entry for
        // them in topicTable either, so nothing could be saved.
        add = edit = del = 0;
        card = true;
        break;
    default:
        break;
    }
    // A topic row needs an employee to belong to. The basics page is exempt, because that is where
    // a new employee begins.
    if (!cdsEmp->isActive() && code != 2)
        add = 0;
    // Goes by the text of the label, thus by what is shown on the basics page: a retirement date
    // closes adding, changing and deleting on all pages.
    if (!wlbEmpEMP_RET_DATE->text().isEmpty())
        add = edit = del = 0;
    if (!HasDeptRight(0x002, QString())) {
        add = 0;
        // Without this right the basics page is the one place left to edit. DoEdit then narrows it
        // down further through restrictBasicsEdit.
        edit = code == 2 ? 1 : 0;
        del = 0;
        excel = 0;
        card = false;
    }
    AllowAdd = add;
    AllowEdit = edit;
    AllowDelete = del;
    AllowExcel = excel;
    BitBtn1->setEnabled(card);
    chkPrintAllData->setEnabled(card);
    grpPrint->setEnabled(card);
    SetButtonState();
}

// A user with the HR right registers a new employee from the idle basics page too.
void TfrmQAI010::SetButtonState()
{
    TfrmRecordForm::SetButtonState();
    if (Mode == 0 && TabCodeOf() == 2 && HasDeptRight(0x002, QString()))
        bbtAdd->setEnabled(true);
}

void TfrmQAI010::ShowTabRecordCount()
{
    const int code = TabCodeOf();
    if (code == 2) {
        // The employee's count goes straight into RecordCount. No label is passed, since this page
        // shows the form's own counter.
        ShowRecordCount(RecordCount, cdsEmp, this, nullptr, Mode != 3);
        return;
    }
    // Both lists of a pair get their counters refreshed, but RecordCount takes the number of the
    // chosen one, as the buttons refer to it.
    int selected = 0;
    for (const QString &name : listsOf(code)) {
        ListPart *part = m_lists.value(name);
        int count = 0;
        ShowRecordCount(count, part->ds, this, part->count, Mode != 3);
        if (!part->radio || part->radio->isChecked())
            selected = count;
    }
    RecordCount = selected;
}

void TfrmQAI010::pgcEmpChange()
{
    if (Mode != 0)
        UpdateTabButtons();
    else
        SetButtonState(); // 신규 of the idle screen belongs to the basics page
}

void TfrmQAI010::RecordPageShown()
{
    followChosenList();
}

void TfrmQAI010::followChosenList()
{
    // TabDataName gives the list the user sees as chosen. Nothing is done when it is already the
    // current one, or on the basics page, where no part is found.
    if (ListPart *part = m_lists.value(TabDataName()); part && part->ds != recordList())
        SetCurrentList(part->ds);
}

void TfrmQAI010::rbtAwrd1Click(QObject *sender)
{
    auto *clicked = qobject_cast<QRadioButton *>(sender);
    // Unchecking is ignored. This also ends the matter for the partner button that the loop below
    // unchecks.
    if (!clicked || !clicked->isChecked())
        return;
    // Only buttons of the same page are unchecked, so a choice on the awards page does not touch
    // the incidents page. The name without "rbt" is the list name, which leads to the page code of
    // the clicked button.
    for (ListPart *part : std::as_const(m_lists))
        if (part->radio && part->radio != clicked
            && part->tabCode == m_lists.value(clicked->objectName().mid(3))->tabCode)
            part->radio->setChecked(false);
    UpdateTabButtons();
}

void TfrmQAI010::panAwrd1ClientEnter(QWidget *panel)
{
    // Checking the button makes its toggled signal call followChosenList, and that switches the
    // form to the list of the half just entered.
    for (ListPart *part : std::as_const(m_lists))
        if (part->client == panel && part->radio)
            part->radio->setChecked(true);
}

// ---- Search and load

void TfrmQAI010::DoSearch()
{
    // Without a number there is nobody to show: the search is refused for every user, and a new
    // employee is registered with 신규 from the idle screen instead.
    if (edtSearchEMP_NO->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("사원번호(%1자리)를 제대로 입력하세요.").arg(edtSearchEMP_NO->maxLength()),
            QStringLiteral("조건오류"), MsgError);
        edtSearchEMP_NO->setFocus();
        // Puts the screen back to idle and brings the buttons in line, since no search takes
        // place.
        Mode = 0;
        SetButtonState();
        return;
    }
    // While an employee is being changed, only the master record, the posts and the photo are read
    // again; the topic lists and the page states are left as they are.
    if (Mode == 2) {
        LoadEmpRecord();
        return;
    }
    // Lets the window paint itself before the statements below, one for nearly every list, keep it
    // busy.
    repaint();
    QApplication::processEvents();
    const int current = TabCodeOf();
    // After a new record has been entered only the page shown is loaded; in the other modes all
    // pages are.
    const bool all = Mode != 3;
    if (all || current == 2) {
        LoadEmpRecord();
        // The number is taken from the record found, not from the text typed. If the employee does
        // not exist or is not covered by the user's rights, it is empty and the topic lists below
        // come back empty too.
        CurEmpNo = cdsEmp->isEmpty() ? QString() : cdsEmp->fieldByName(QStringLiteral("EMP_NO")).asString();
        FillEmpTab();
    }
    for (const PageInfo &page : std::as_const(m_pages)) {
        // The basics page has been dealt with above and has no list. The rest are skipped unless
        // everything is loaded or the page is the one shown.
        if (page.code == 2 || (!all && page.code != current) || (page.code == 14 && !all))
            continue;
        for (const QString &name : page.lists)
            loadList(name);
    }
    qryQuery->close();
    // Brings every page into the browsing state at once, so a page opened later already has its
    // panels set.
    setEveryPage(1);
}

void TfrmQAI010::loadList(const QString &dataName)
{
    // qryQuery is shared by all lists and by LoadEmpRecord, so it is closed before each new
    // statement. The dataset is closed too, before it takes the new result.
    ListPart *part = m_lists.value(dataName);
    part->ds->close();
    qryQuery->close();
    qryQuery->prepare(listSql(dataName, dbsDB().engine()));
    qryQuery->bind(QStringLiteral("pEMP_NO"), CurEmpNo);
    qryQuery->exec();
    part->ds->open(*qryQuery);
    // Needs the fields that open() has just created, hence the order.
    setListFormats(dataName, part->ds);
    int count = 0;
    ShowRecordCount(count, part->ds, this, part->count, false);
}

void TfrmQAI010::LoadEmpRecord()
{
    // Loads the employee, his concurrent posts and his photo, one after the other through the same
    // query object. It fills no controls apart from the picture; DoSearch calls FillEmpTab for
    // that.
    const QString empNo = edtSearchEMP_NO->text().trimmed();
    // Only an employee whom the user's data-level rights cover is loaded, as in the look-up.
    const SqlExpr rights(QStringLiteral("   and exists (select 1 from QA010MS RGT ")
        + DeptRightsFilter(902, 2, {}, false, {}, QStringLiteral("RGT"))
        + QStringLiteral(" and RGT.EMP_NO = A.EMP_NO)"));
    cdsEmp->close();
    qryQuery->close();
    // The number is part of the statement text here, not a bound parameter, so masterRows gets it
    // as a literal made by empNoLiteral. The other statements of the screen pass ":pEMP_NO"
    // instead.
    qryQuery->prepare(EmpSQL(empNo, EmpColsAllButBasic, rights, {}, false,
        masterRows("QA010MS", sqltext::empNoLiteral(empNo), dbsDB().engine())));
    qryQuery->exec();
    cdsEmp->open(*qryQuery);
    // Posts and photo are looked up by the number found. An employee outside the user's rights
    // gives an empty number, and with it no posts and no picture.
    const QString found = cdsEmp->isEmpty() ? QString() : cdsEmp->fieldByName(QStringLiteral("EMP_NO")).asString();

    cdsEmpAnn->close();
    qryQuery->close();
    // Shows orders of the codes 16 and 18 that are in force today: begun by now and not yet ended.
    // A missing end date counts as 2100-01-01, which keeps open posts in the list.
    qryQuery->prepare(
        QStringLiteral(
            "select case ANN_CODE when '16' then '직무' when '18' then '겸직' end ANN_KIND_NAME,\n"
            "       %1 ANN_DUTY_NAME,\n"
            "       %2 ANN_AFF_DEPT_NAME\n"
            "  from QA140HS A\n"
            " where EMP_NO = :pEMP_NO and ANN_DATE <= :pDATE and COALESCE(ANN_END_DATE, '2100-01-01') >= :pDATE\n"
            "   and ANN_CODE in ('16', '18')\n"
            " order by ANN_SEQ_NO desc")
            .arg(codeName("Q008", "A.ANN_DUTY_CODE"),
                DeptPathSQL(SqlExpr("A.ANN_AFF_DEPT_CODE"), SqlExpr("A.ANN_DATE"), QStringLiteral("R_NAME"), true)));
    qryQuery->bind(QStringLiteral("pEMP_NO"), found);
    qryQuery->bind(QStringLiteral("pDATE"), GetToday(false));
    qryQuery->exec();
    cdsEmpAnn->open(*qryQuery);

    cdsPic->close();
    qryQuery->close();
    qryQuery->prepare(QStringLiteral("select EMP_PIC from QA010DT where EMP_NO = :pEMP_NO"));
    qryQuery->bind(QStringLiteral("pEMP_NO"), found);
    qryQuery->exec();
    cdsPic->open(*qryQuery);
    qryQuery->close();
    // Employee without a photo row and photo without content end up the same way, as an empty byte
    // array that clears the picture.
    showPhoto(cdsPic->isEmpty() ? QByteArray() : cdsPic->fieldByName(QStringLiteral("EMP_PIC")).value().toByteArray());
}

void TfrmQAI010::showPhoto(const QByteArray &jpeg)
{
    // An empty array removes the picture of the employee shown before.
    if (jpeg.isEmpty()) {
        imgEMP_PIC->setPixmap(QPixmap());
        return;
    }
    // A stored photo that is not a JPEG shows no picture instead of stopping the search. It is
    // decoded at the size the picture box shows it at.
    const image::JpegDecoded decoded = image::decodeJpeg(jpeg, imgEMP_PIC->size());
    imgEMP_PIC->setPixmap(decoded.ok() ? QPixmap::fromImage(decoded.image) : QPixmap());
}

void TfrmQAI010::FillEmpTab()
{
    if (!cdsEmp->isActive() || cdsEmp->isEmpty()) {
        // Nothing loaded: the page shows no one (not the employee shown before).
        SetPanelEditable(panEmpInput, false, false);
        imgEMP_PIC->setPixmap(QPixmap());
        Component(QStringLiteral("grpEmpEMP_SEX_TYPE"))->setEnabled(false);
        // The screen still goes to browsing; it is the page that is empty.
        SetInputState(1);
        return;
    }
    // A column that the record does not contain reads as empty text, so the loops below need no
    // test for each control.
    auto value = [this](const QString &column) {
        const data::Field *f = cdsEmp->findField(column);
        return f ? f->asString() : QString();
    };
    // Radio groups first: their handlers lock or free the controls that depend on them.
    for (const EmpGroup &g : empGroups())
        for (const EmpDef &d : g.controls)
            if (d.kind == 'r')
                SetRadioFromValue(Component(QStringLiteral("grpEmp") + QLatin1String(d.column)),
                    value(QString::fromLatin1(d.column)), radioValues(d.extra));
    // The counterpart of writeBasics: each kind is shown here and read back there by the same
    // widget name. A change to one side needs the same change on the other.
    for (const EmpGroup &g : empGroups()) {
        for (const EmpDef &d : g.controls) {
            const QString column = QString::fromLatin1(d.column);
            const QString stem = QStringLiteral("Emp") + column;
            switch (d.kind) {
            case 'e':
                Component<QLineEdit>(QStringLiteral("edt") + stem)->setText(value(column));
                break;
            case 'd':
            case 'm':
                Component<widgets::MaskEdit>(QStringLiteral("med") + stem)->setText(value(column));
                break;
            case 'n':
                Component<QLineEdit>(QStringLiteral("wne") + stem)->setText(value(column));
                break;
            case 'o':
                Component<widgets::Memo>(QStringLiteral("mem") + stem)->setText(value(column));
                break;
            case 'l':
                Component<QLabel>(QStringLiteral("wlb") + stem)->setText(value(column));
                break;
            case 'k':
                SetCheckFromValue(Component<QCheckBox>(QStringLiteral("chk") + stem), value(column),
                    QStringLiteral("Y"), QStringLiteral("N"));
                break;
            case 'h':
                // The household check box stores "2" for checked and "1" for not checked, unlike
                // the other boxes with "Y" and "N". writeBasics writes the same pair.
                SetCheckFromValue(Component<QCheckBox>(QStringLiteral("chk") + stem), value(column),
                    QStringLiteral("2"), QStringLiteral("1"));
                break;
            case 'c': {
                if (QString::fromLatin1(d.extra) == QLatin1String("zip")) {
                    Component<widgets::MaskEdit>(QStringLiteral("med") + stem)->setText(value(column));
                    const QString addr = column.left(column.size() - 3) + QStringLiteral("ADDR1");
                    // An address that was stored empty comes back as one blank. Trimming keeps
                    // that blank out of the label, from which the line is saved again.
                    Component<QLabel>(QStringLiteral("wlbEmp") + addr)->setText(value(addr).trimmed());
                } else {
                    Component<QLineEdit>(QStringLiteral("edt") + stem)->setText(value(column));
                    // The name comes with the record, so showing an employee needs no look-up for
                    // each code.
                    Component<QLabel>(QStringLiteral("wlbEmp") + nameColumnOf(column))
                        ->setText(value(nameColumnOf(column)));
                }
                break;
            }
            default:
                break;
            }
        }
    }
    // Protected values that were stored empty read back as one blank.
    for (const char *column :
        { "EMP_DOM_ADDR2", "EMP_ADDR2", "EMP_PHONE_NO", "EMP_MOBIL_NO", "EMP_OFFIC_NO", "EMP_EMAIL" })
        if (auto *e = Component<QLineEdit>(QStringLiteral("edtEmp") + QLatin1String(column)))
            e->setText(e->text().trimmed());

    // The personnel department: "0351" by its stored name, any other by its path as of the
    // retirement date of a retired employee, else as of today.
    const QString dept = value(QStringLiteral("EMP_AFF_DEPT_CODE"));
    // Stays empty for an employee without a department, that is, one who has no hire order yet.
    QString deptName;
    if (dept == QLatin1String("0351")) {
        deptName = value(QStringLiteral("EMP_AFF_DEPT_NAME"));
    } else if (!dept.isEmpty()) {
        const QString retired = value(QStringLiteral("EMP_RET_DATE"));
        deptName = GetQueryValues(dbsDB(),
            DeptPathSQL(dept, retired.isEmpty() ? GetToday(false) : retired, QStringLiteral("R_NAME"), true),
            QStringLiteral("R_NAME"));
    }
    wlbEmpEMP_AFF_DEPT_NAME->setText(deptName);
    // The radio groups have been filled above; the lock on the sex is set again at the end, as it
    // has to hold in every state.
    Component(QStringLiteral("grpEmpEMP_SEX_TYPE"))->setEnabled(false);
    colourStatus();
    // Photos are in a dataset of their own, so the picture is renewed from there each time the
    // page is filled.
    if (cdsPic->isActive())
        showPhoto(
            cdsPic->isEmpty() ? QByteArray() : cdsPic->fieldByName(QStringLiteral("EMP_PIC")).value().toByteArray());
}

void TfrmQAI010::DoExcel()
{
    // The basics page has no part, so nothing is exported from it. On a page with two lists it is
    // the chosen one that goes out.
    ListPart *part = m_lists.value(TabDataName());
    if (!part)
        return;
    const int index = pageIndexOf(TabCodeOf());
    // The heading is the number, the name and the page in brackets, so the family page ends in
    // "[가족]".
    ExportDataSetToExcel(part->grid,
        edtSearchEMP_NO->text() + QStringLiteral(" / ") + wlbSearchEMP_K_NAME->text() + QStringLiteral(" / ") + u'['
            + (index >= 0 ? m_pages.at(index).caption : QString()) + u']');
}

// ---- Dataset and combo handlers

void TfrmQAI010::cdsFamAfterInsert(QObject *sender)
{
    // The one handler serves all topic lists and finds out from the sender which one got the new
    // row.
    auto *ds = qobject_cast<DataSet *>(sender);
    if (!ds || ds == cdsEmp || ds == cdsPic)
        return;
    InitNewRecord(this, ds);
    // A new guarantee row begins with no second guarantee. The combo box is set to code "0", and
    // the change handler is then called directly, so that the field gets the code and the controls
    // of guarantee 2 are locked.
    if (ds->objectName() == QLatin1String("cdsAssu")) {
        auto *kind = Component<QComboBox>(QStringLiteral("cmbAssuASSU_2_TYPE"));
        kind->setCurrentIndex(ComboIndexOfCode(kind, QStringLiteral("0")));
        cmbSchsSCHS_COMP_BA_TYPEChange(kind);
    }
}

// Every list's row fills its page's controls, the page shown or not; a new row in an empty list
// is a row.
void TfrmQAI010::cdsFamAfterScroll(QObject *sender)
{
    auto *ds = qobject_cast<DataSet *>(sender);
    if (!ds || ds == cdsEmp || ds == cdsPic || ds == cdsEmpAnn)
        return;
    // A list without rows puts its page back to state 0, which empties and locks the input panel.
    // A row just being inserted into an empty list is excluded by the second test, otherwise the
    // panel would be locked under the user's hands.
    if (ds->isEmpty() && !ds->isEditing()) {
        const QString name = binding::dataSetStemOf(ds);
        if (ListPart *part = m_lists.value(name)) {
            showPages({ part->tabCode }, false, 0);
            UpdateTabButtons();
        }
        return;
    }
    // Brings in the controls that are not bound to a field, such as the date edits.
    LoadRecordToControls(this, ds);
    // The kind of the second guarantee may differ from row to row, so the lock has to be worked
    // out again once the combo box shows the new row's kind.
    if (ds->objectName() == QLatin1String("cdsAssu"))
        guarantee2Change();
}

void TfrmQAI010::RecordShown()
{
    // The form calls this for the current list. The employee has a page filled from tables, the
    // topic rows share one handler.
    if (recordList() == cdsEmp)
        FillEmpTab();
    else
        cdsFamAfterScroll(recordList());
}

void TfrmQAI010::cmbSchsSCHS_COMP_BA_TYPEChange(QObject *sender)
{
    auto *combo = qobject_cast<QComboBox *>(sender);
    if (!combo)
        return;
    // Only these combo boxes write to a dataset. Any other combo box that shares the handler is
    // left alone.
    static const QStringList reacting = { QStringLiteral("cmbSchsSCHS_COMP_BA_TYPE"),
        QStringLiteral("cmbLiceLICE_COMP_BA_TYPE"), QStringLiteral("cmbLangLANG_COMP_BA_TYPE"),
        QStringLiteral("cmbAssuASSU_1_TYPE"), QStringLiteral("cmbAssuASSU_2_TYPE"), QStringLiteral("cmbEducEDUC_TYPE"),
        QStringLiteral("cmbEducEDUC_IO_TYPE"), QStringLiteral("cmbEducEDUC_FINI_YN") };
    if (!reacting.contains(combo->objectName()))
        return;
    // The dependent controls are locked or freed first, then the code itself goes to the row.
    if (combo->objectName() == QLatin1String("cmbAssuASSU_2_TYPE"))
        guarantee2Change();
    ComboToField(this, combo);
}

// Guarantee 2 of kind "0" (none) has nothing to enter.
void TfrmQAI010::guarantee2Change()
{
    auto *kind = Component<QComboBox>(QStringLiteral("cmbAssuASSU_2_TYPE"));
    // Reads the code from the control, not from the dataset, so it also holds while the new choice
    // has not been written to the row yet.
    const bool none = ComboCode(GetControlProp(kind, 1)) == QLatin1String("0");
    // All controls of guarantee 2 except its kind, which has to stay open so that the choice can
    // be changed back. A control added to that part of the page belongs in this list.
    for (const char *name :
        { "dedAssuASSU_2_NAME", "dedAssuASSU_2_SOC_ID", "medAssuASSU_2_BGN_DATE", "medAssuASSU_2_END_DATE",
            "dedAssuASSU_2_ZIP", "ppwAssuASSU_2_ZIP", "bbt_help_search_ASSU2_ZIP", "dedAssuASSU_2_ADDR1",
            "dedAssuASSU_2_ADDR2", "dedAssuASSU_2_TAX", "dedAssuASSU_2_AMT", "dedAssuASSU_2_NO" }) {
        QWidget *w = Component(QLatin1String(name));
        SetControlEditable(w, none, !none);
        // Push buttons are switched through their enabled state in addition.
        if (qobject_cast<QPushButton *>(w))
            w->setEnabled(!none);
    }
}

// ---- Radio groups of the basics page

void TfrmQAI010::rbtEmpEMP_MARRY_TYPE_1Click(QObject *)
{
    // Reads the button by name and ignores the sender, because applyBasicsDefaults calls this with
    // a null pointer after setting a default. A single person has no wedding date to enter.
    const bool single = Component<QRadioButton>(QStringLiteral("rbtEmpEMP_MARRY_TYPE_1"))->isChecked();
    SetControlEditable(Component(QStringLiteral("medEmpEMP_MARRY_DATE")), single, !single);
}

void TfrmQAI010::rbtEmpEMP_RECOM_IO_TYPE_XClick(QObject *)
{
    // With "X", no recommender, the name, relation, occupation and position are closed together
    // with their look-up buttons; any other choice opens them.
    const bool none = Component<QRadioButton>(QStringLiteral("rbtEmpEMP_RECOM_IO_TYPE_X"))->isChecked();
    for (const char *name : { "edtEmpEMP_RECOM_NAME", "edtEmpEMP_RECOM_REL_CODE", "ppwEmpEMP_RECOM_REL_CODE",
             "wlbEmpEMP_RECOM_REL_NAME", "edtEmpEMP_RECOM_JOB_CODE", "ppwEmpEMP_RECOM_JOB_CODE",
             "wlbEmpEMP_RECOM_JOB_NAME", "edtEmpEMP_RECOM_POS_NAME" })
        SetControlEditable(Component(QLatin1String(name)), none, !none);
}

void TfrmQAI010::rbtEmpEMP_CAR_OWN_YN_YClick(QObject *)
{
    // The owner's details can be entered only when "Y" is chosen. With "N", and also with nothing
    // chosen, they are locked.
    const bool owner = Component<QRadioButton>(QStringLiteral("rbtEmpEMP_CAR_OWN_YN_Y"))->isChecked();
    for (const char *name : { "edtEmpEMP_CAR_OWN_REL_CODE", "ppwEmpEMP_CAR_OWN_REL_CODE", "wlbEmpEMP_CAR_OWN_REL_NAME",
             "edtEmpEMP_CAR_OWN_NAME", "edtEmpEMP_CAR_NO" })
        SetControlEditable(Component(QLatin1String(name)), !owner, owner);
}

// ---- Photo and addresses

void TfrmQAI010::sbtEMP_PICClick()
{
    const QString file = widgets::Dialogs::instance().openFileName(
        this, QStringLiteral("직원사진"), QString(), QStringLiteral("JPEG Image File (*.jpg *.jpeg)"));
    if (file.isEmpty())
        return;
    // Decoded before anything is changed, so a file that cannot be read as a JPEG leaves the
    // present picture and the earlier choice as they are.
    const image::JpegDecoded decoded = image::loadJpeg(file, imgEMP_PIC->size());
    if (!decoded.ok())
        throw std::runtime_error(decoded.error.toStdString());
    imgEMP_PIC->setPixmap(QPixmap::fromImage(decoded.image));
    // Just the path is kept. The file is read again by writePhoto when the employee is saved, so
    // it has to be still there by then.
    PicFileName = file;
}

void TfrmQAI010::pickAddress(QWidget *zip, QWidget *address, bool toFields)
{
    // The present values go into the picker and come back changed when an address is chosen.
    QString zipCode = GetControlProp(zip, 1);
    QString text = GetControlProp(address, 1);
    // Closing the picker without a choice keeps the address shown.
    if (!TfrmQZA010::PickAddress(this, zipCode, text))
        return;
    // On the guarantee page the edits are bound, so the address is written to the row and the
    // edits follow. On the basics page there is no bound row and the controls themselves hold the
    // value.
    if (toFields) {
        DataSet *ds = m_lists.value(QStringLiteral("Assu"))->ds;
        // Outside of an edit the row must not be changed, so the choice is dropped.
        if (!ds->isEditing())
            return;
        // The stem is the control name without its prefix, and four more characters are the list
        // name: "AssuASSU_1_ZIP" becomes the field ASSU_1_ZIP.
        ds->fieldByName(binding::stemOf(zip).mid(4)).setAsString(zipCode);
        ds->fieldByName(binding::stemOf(address).mid(4)).setAsString(text);
        return;
    }
    SetControlProp(zip, 0, zipCode);
    SetControlProp(address, 0, text);
}

void TfrmQAI010::bbt_help_searchEMP_DOM_ZIPClick()
{
    pickAddress(
        Component(QStringLiteral("medEmpEMP_DOM_ZIP")), Component(QStringLiteral("wlbEmpEMP_DOM_ADDR1")), false);
}

void TfrmQAI010::bbt_help_searchEMP_ZIPClick()
{
    pickAddress(Component(QStringLiteral("medEmpEMP_ZIP")), Component(QStringLiteral("wlbEmpEMP_ADDR1")), false);
}

void TfrmQAI010::bbt_help_search_ASSU1_ZIPClick()
{
    pickAddress(Component(QStringLiteral("dedAssuASSU_1_ZIP")), Component(QStringLiteral("dedAssuASSU_1_ADDR1")), true);
}

void TfrmQAI010::bbt_help_search_ASSU2_ZIPClick()
{
    pickAddress(Component(QStringLiteral("dedAssuASSU_2_ZIP")), Component(QStringLiteral("dedAssuASSU_2_ADDR1")), true);
}

// ---- Code edits and look-up buttons

void TfrmQAI010::edtSearchEMP_NOChange(QObject *sender)
{
    auto *edit = qobject_cast<QWidget *>(sender);
    // Every code edit shares this handler. When a code changes, its name no longer fits, and
    // neither do the codes chosen below it: a new school class clears the area and the school, a
    // new area only the school. The controls named after the edit are those dependents; an edit
    // without dependents ends in the last branch.
    const QString stem = binding::stemOf(edit);
    auto c = [this](const char *name) { return Component(QLatin1String(name)); };
    if (stem == QLatin1String("EmpEMP_DOM_ZIP"))
        ClearCodeName(this, edit, c("wlbEmpEMP_DOM_ADDR1"));
    else if (stem == QLatin1String("EmpEMP_ZIP"))
        ClearCodeName(this, edit, c("wlbEmpEMP_ADDR1"));
    else if (stem == QLatin1String("SchsSCHS_SCHL_CLAS_CODE"))
        ClearCodeName(this, edit, c("dedSchsSCHS_SCHL_AREA_CODE"), c("dedSchsSCHS_SCHL_EDUC_CODE"));
    else if (stem == QLatin1String("SchsSCHS_SCHL_AREA_CODE"))
        ClearCodeName(this, edit, c("dedSchsSCHS_SCHL_EDUC_CODE"));
    else if (stem == QLatin1String("SchsSCHS_MJR_CLAS_CODE"))
        ClearCodeName(this, edit, c("dedSchsSCHS_MJR_COUR_CODE"), c("dedSchsSCHS_MJR_SUBJ_CODE"));
    else if (stem == QLatin1String("SchsSCHS_MJR_COUR_CODE"))
        ClearCodeName(this, edit, c("dedSchsSCHS_MJR_SUBJ_CODE"));
    else if (stem == QLatin1String("LiceLICE_CLAS_CODE"))
        ClearCodeName(this, edit, c("dedLiceLICE_SPEC_CODE"), c("dedLiceLICE_CERT_CODE"));
    else if (stem == QLatin1String("LiceLICE_SPEC_CODE"))
        ClearCodeName(this, edit, c("dedLiceLICE_CERT_CODE"));
    else if (stem == QLatin1String("AssuASSU_1_ZIP"))
        ClearCodeName(this, edit, c("dedAssuASSU_1_ADDR1"), c("dedAssuASSU_1_ADDR2"));
    else if (stem == QLatin1String("AssuASSU_2_ZIP"))
        ClearCodeName(this, edit, c("dedAssuASSU_2_ADDR1"), c("dedAssuASSU_2_ADDR2"));
    else
        ClearCodeName(this, edit);
}

void TfrmQAI010::ppwSearchEMP_NOClick(QObject *sender)
{
    // The shared click handler of the look-up buttons. It passes the controls that receive the
    // choice: first the button's own code and name, then those of the parents, so that picking a
    // school also fills in its class and area. Buttons without parents need no such list and go to
    // the last branch.
    const QString stem = binding::stemOf(sender);
    auto c = [this](const char *name) { return Component(QLatin1String(name)); };
    if (stem == QLatin1String("EmpEMP_DOM_ZIP"))
        LookupCodeNameDB(this, sender, c("medEmpEMP_DOM_ZIP"), c("wlbEmpEMP_DOM_ADDR1"));
    else if (stem == QLatin1String("EmpEMP_ZIP"))
        LookupCodeNameDB(this, sender, c("medEmpEMP_ZIP"), c("wlbEmpEMP_ADDR1"));
    else if (stem == QLatin1String("SchsSCHS_SCHL_EDUC_CODE"))
        LookupCodeNameDB(this, sender, c("dedSchsSCHS_SCHL_EDUC_CODE"), c("dedSchsSCHS_SCHL_EDUC_NAME"),
            c("dedSchsSCHS_SCHL_CLAS_CODE"), c("dedSchsSCHS_SCHL_CLAS_NAME"), c("dedSchsSCHS_SCHL_AREA_CODE"),
            c("dedSchsSCHS_SCHL_AREA_NAME"));
    else if (stem == QLatin1String("SchsSCHS_MJR_COUR_CODE"))
        LookupCodeNameDB(this, sender, c("dedSchsSCHS_MJR_COUR_CODE"), c("dedSchsSCHS_MJR_COUR_NAME"),
            c("dedSchsSCHS_MJR_CLAS_CODE"), c("dedSchsSCHS_MJR_CLAS_NAME"));
    else if (stem == QLatin1String("SchsSCHS_MJR_SUBJ_CODE"))
        LookupCodeNameDB(this, sender, c("dedSchsSCHS_MJR_SUBJ_CODE"), c("dedSchsSCHS_MJR_SUBJ_NAME"),
            c("dedSchsSCHS_MJR_CLAS_CODE"), c("dedSchsSCHS_MJR_CLAS_NAME"), c("dedSchsSCHS_MJR_COUR_CODE"),
            c("dedSchsSCHS_MJR_COUR_NAME"));
    else if (stem == QLatin1String("LiceLICE_SPEC_CODE"))
        LookupCodeNameDB(this, sender, c("dedLiceLICE_SPEC_CODE"), c("dedLiceLICE_SPEC_NAME"),
            c("dedLiceLICE_CLAS_CODE"), c("dedLiceLICE_CLAS_NAME"));
    else if (stem == QLatin1String("LiceLICE_CERT_CODE"))
        LookupCodeNameDB(this, sender, c("dedLiceLICE_CERT_CODE"), c("dedLiceLICE_CERT_NAME"),
            c("dedLiceLICE_CLAS_CODE"), c("dedLiceLICE_CLAS_NAME"), c("dedLiceLICE_SPEC_CODE"),
            c("dedLiceLICE_SPEC_NAME"));
    else if (stem == QLatin1String("AssuASSU_1_ZIP"))
        LookupCodeNameDB(this, sender, c("dedAssuASSU_1_ZIP"), c("dedAssuASSU_1_ADDR1"));
    else if (stem == QLatin1String("AssuASSU_2_ZIP"))
        LookupCodeNameDB(this, sender, c("dedAssuASSU_2_ZIP"), c("dedAssuASSU_2_ADDR1"));
    else
        LookupCodeNameDB(this, sender);
    // Choosing an employee starts the search straight away, but only if the picker was closed with
    // OK and a full number of 8 characters stands in the edit. The other look-up buttons stop
    // here.
    if (sender == ppwSearchEMP_NO && ppwSearchEMP_NO->ModalResult == mrOk && edtSearchEMP_NO->text().size() == 8)
        bbtSearchClick();
}

void TfrmQAI010::ppwSearchEMP_NOMouseUp(QObject *sender)
{
    const QString stem = binding::stemOf(sender);
    auto c = [this](const char *name) { return Component(QLatin1String(name)); };
    // Prepares a look-up button before its window opens. Departments are offered as of today; the
    // dependent codes get the parents' present codes as conditions, such as class and area for a
    // school.
    if (auto *dept = qobject_cast<TDeptBtn *>(sender))
        dept->RefeDate = QDate::currentDate();
    else if (stem == QLatin1String("SchsSCHS_SCHL_EDUC_CODE"))
        SetPopupParams(this, sender, c("dedSchsSCHS_SCHL_CLAS_CODE"), c("dedSchsSCHS_SCHL_AREA_CODE"));
    else if (stem == QLatin1String("SchsSCHS_MJR_COUR_CODE"))
        SetPopupParams(this, sender, c("dedSchsSCHS_MJR_CLAS_CODE"));
    else if (stem == QLatin1String("SchsSCHS_MJR_SUBJ_CODE"))
        SetPopupParams(this, sender, c("dedSchsSCHS_MJR_CLAS_CODE"), c("dedSchsSCHS_MJR_COUR_CODE"));
    else if (stem == QLatin1String("LiceLICE_SPEC_CODE"))
        SetPopupParams(this, sender, c("dedLiceLICE_CLAS_CODE"));
    else if (stem == QLatin1String("LiceLICE_CERT_CODE"))
        SetPopupParams(this, sender, c("dedLiceLICE_CLAS_CODE"), c("dedLiceLICE_SPEC_CODE"));
    else
        SetPopupParams(this, sender);
}

void TfrmQAI010::lookupOnExit(QWidget *control)
{
    const QString stem = binding::stemOf(control);
    auto c = [this](const char *name) { return Component(QLatin1String(name)); };
    if (stem == QLatin1String("EmpEMP_ACC_DEPT_CODE")) {
        // A typed code does not pass through the button's mouse handler, so the reference date has
        // to be set here as well.
        Component<TDeptBtn>(QStringLiteral("ppdEmpEMP_ACC_DEPT_CODE"))->RefeDate = QDate::currentDate();
        LookupCodeName(this, control, c("ppdEmpEMP_ACC_DEPT_CODE"), c("wlbEmpEMP_ACC_DEPT_NAME"));
    } else if (stem == QLatin1String("EmpEMP_DOM_ZIP")) {
        LookupCodeName(this, control, c("ppwEmpEMP_DOM_ZIP"), c("wlbEmpEMP_DOM_ADDR1"));
    } else if (stem == QLatin1String("EmpEMP_ZIP")) {
        LookupCodeName(this, control, c("ppwEmpEMP_ZIP"), c("wlbEmpEMP_ADDR1"));
    } else if (stem == QLatin1String("SchsSCHS_SCHL_EDUC_CODE")) {
        // For codes that depend on parents the parent edits are passed on, since the code alone
        // does not identify a school or subject. For the zip codes it is the button and the
        // control that receives the address.
        LookupCodeName(this, control, c("dedSchsSCHS_SCHL_CLAS_CODE"), c("dedSchsSCHS_SCHL_AREA_CODE"));
    } else if (stem == QLatin1String("SchsSCHS_MJR_COUR_CODE")) {
        LookupCodeName(this, control, c("dedSchsSCHS_MJR_CLAS_CODE"));
    } else if (stem == QLatin1String("SchsSCHS_MJR_SUBJ_CODE")) {
        LookupCodeName(this, control, c("dedSchsSCHS_MJR_CLAS_CODE"), c("dedSchsSCHS_MJR_COUR_CODE"));
    } else if (stem == QLatin1String("LiceLICE_SPEC_CODE")) {
        LookupCodeName(this, control, c("dedLiceLICE_CLAS_CODE"));
    } else if (stem == QLatin1String("LiceLICE_CERT_CODE")) {
        LookupCodeName(this, control, c("dedLiceLICE_CLAS_CODE"), c("dedLiceLICE_SPEC_CODE"));
    } else if (stem == QLatin1String("AssuASSU_1_ZIP")) {
        LookupCodeName(this, control, c("ppwAssuASSU_1_ZIP"), c("dedAssuASSU_1_ADDR1"));
    } else if (stem == QLatin1String("AssuASSU_2_ZIP")) {
        LookupCodeName(this, control, c("ppwAssuASSU_2_ZIP"), c("dedAssuASSU_2_ADDR1"));
    } else {
        LookupCodeName(this, control);
    }
}

// ---- Leaving controls and keys

QString TfrmQAI010::CareerTerm(db::Connection &db, const QString &entDate, const QString &retDate)
{
    db::Query q(db, QStringLiteral("select MONTHS_BETWEEN(:pCareCARE_RET_DATE, :pCareCARE_ENT_DATE) MONTHS"));
    q.bind(QStringLiteral("pCareCARE_RET_DATE"), retDate);
    q.bind(QStringLiteral("pCareCARE_ENT_DATE"), entDate);
    q.exec();
    // No result or a null, as when a date is missing, gives an empty term.
    if (!q.next() || q.value(0).isNull())
        return QString();
    // Whole years, a point and two digits of whole months, after 0.99 is added to the months.
    const double months = q.value(0).toString().toDouble() + 0.99;
    // 27.3 months become 28.29 with the added 0.99: 28.29 / 12 gives 2 whole years and the
    // remainder is 4 whole months, hence "2.04". Exactly 27 months become 27.99 and give "2.03",
    // so a begun month counts in full while a finished one adds nothing.
    const qint64 years = qint64(std::trunc(months / 12));
    const qint64 rest = qint64(std::trunc(std::fmod(months, 12)));
    // The months are padded to two digits. Without the zero, 4 months and 40 hundredths would look
    // alike.
    return QString::number(years) + u'.' + QStringLiteral("%1").arg(rest, 2, 10, QLatin1Char('0'));
}

// Own look-ups, the sex from the resident number, the contract end from its term, the career years.
void TfrmQAI010::ControlExit(QWidget *control)
{
    // The form's checks on enabled controls; the screen writes its date edits into their fields itself.
    TfrmEnabledExit::ControlExit(control);
    const QString name = control->objectName();
    // Leaving a code edit completes its name. The look-up button belongs to the same look-up and
    // is left out, or leaving it would run the look-up a second time.
    if (HasLookup(this, control) && !qobject_cast<lookup::LookupButton *>(control)) {
        lookupOnExit(control);
    } else if (name == QLatin1String("medEmpEMP_SOC_ID")) {
        const QString number = static_cast<widgets::MaskEdit *>(control)->text().trimmed();
        // The seventh character holds the sex. That it is at position 6 rests on the text having
        // no hyphen in it. A shorter number gives a null character, which matches none of the
        // digits below.
        const QChar digit = number.size() >= 7 ? number.at(6) : QChar();
        QString sex;
        if (Component<QRadioButton>(QStringLiteral("rbtEmpEMP_CNTRY_IO_TYPE_I"))->isChecked()
            && CheckResidentNo(number, false)) {
            // For nationals 1 and 3 are male, 2 and 4 female; the foreigners' branch below does
            // the same with 5 and 7, 6 and 8. The number is checked by the rule that fits the
            // nationality chosen on the page.
            sex = digit == u'1' || digit == u'3' ? QStringLiteral("M")
                : digit == u'2' || digit == u'4' ? QStringLiteral("F")
                                                 : QString();
        } else if (Component<QRadioButton>(QStringLiteral("rbtEmpEMP_CNTRY_IO_TYPE_O"))->isChecked()
            && CheckForeignerNo(number)) {
            sex = digit == u'5' || digit == u'7' ? QStringLiteral("M")
                : digit == u'6' || digit == u'8' ? QStringLiteral("F")
                                                 : QString();
        }
        QWidget *group = Component(QStringLiteral("grpEmpEMP_SEX_TYPE"));
        // A number that does not pass its check leaves no sex to show, so the buttons are reset
        // one by one instead of keeping the previous value.
        if (sex.isEmpty()) {
            for (QWidget *b : group->findChildren<QRadioButton *>())
                SetControlEditable(b, true, false);
        } else {
            SetRadioFromValue(group, sex, QStringLiteral("MF"));
        }
        group->setEnabled(false);
    } else if (name == QLatin1String("medEmpEMP_CONT_BGN_DATE")) {
        const QString start = static_cast<widgets::MaskEdit *>(control)->text();
        // Maps the stored term code to months. A code that is not in the table gives 0, and the
        // end date is then left as the user entered it.
        static const QHash<QString, int> months = { { QStringLiteral("1"), 3 }, { QStringLiteral("2"), 6 },
            { QStringLiteral("3"), 9 }, { QStringLiteral("4"), 12 } };
        const int term
            = months.value(RadioValue(Component(QStringLiteral("grpEmpEMP_CON_TERM")), QStringLiteral("123456")));
        const QDate from = QDate::fromString(start, QStringLiteral("yyyy-MM-dd"));
        // The last day of the term is the day before the same date some months later: a start on
        // 2024-03-01 with code "2", 6 months, gives 2024-09-01 less one day, so 2024-08-31. An
        // empty edit begins with a blank and is passed over.
        if (!start.startsWith(u' ') && term > 0 && from.isValid())
            Component<widgets::MaskEdit>(QStringLiteral("medEmpEMP_CONT_END_DATE"))
                ->setText(from.addMonths(term).addDays(-1).toString(QStringLiteral("yyyy-MM-dd")));
    } else if (auto *mask = qobject_cast<widgets::MaskEdit *>(control);
               mask && widgets::controlKind(control) == widgets::ControlKind::MaskEdit) {
        // The date edits of the topic pages are not bound to a field; this is where their text
        // goes to the row.
        MaskEditToField(this, mask);
    }
    // Stands outside the chain above, so the retirement date has already been written to its own
    // field when the term is worked out. The term is renewed when this date is left, not when the
    // entry date is.
    if ((Mode == 2 || Mode == 3) && name == QLatin1String("medCareCARE_RET_DATE")) {
        const QString ent = Component<widgets::MaskEdit>(QStringLiteral("medCareCARE_ENT_DATE"))->text();
        DataSet *care = m_lists.value(QStringLiteral("Care"))->ds;
        // Needs an entry date and a row that is open for input. The term is written to the field,
        // and the bound edit shows it from there.
        if (!ent.startsWith(u' ') && care->isEditing()) {
            const QString term = CareerTerm(dbsDB(), ent, static_cast<widgets::MaskEdit *>(control)->text());
            care->fieldByName(QStringLiteral("CARE_YEAR")).setAsString(term);
        }
    }
}

void TfrmQAI010::ControlEnter(QWidget *control)
{
    TfrmRecordForm::ControlEnter(control);
    EnterControl(this, control);
}

void TfrmQAI010::ControlKeyDown(QWidget *control, int &key, Qt::KeyboardModifiers shift)
{
    TfrmRecordForm::ControlKeyDown(control, key, shift);
    // The key is tested after the base handler has had it, so Enter starts a search only if the
    // base left the key as it was.
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        bbtSearchClick();
}

void TfrmQAI010::ControlKeyPress(QWidget *control, QChar &key)
{
    // These edits accept a number only, so each key passes through NumberKeyFilter first. The zip
    // codes get the additional flag NumZeroAllowed. The base handler then sees what the filter
    // made of the key.
    static const QStringList zips = { QStringLiteral("medEmpEMP_DOM_ZIP"), QStringLiteral("medEmpEMP_ZIP") };
    static const QStringList numbers = { QStringLiteral("dedCareCARE_SAL"), QStringLiteral("dedAssuASSU_1_TAX"),
        QStringLiteral("dedAssuASSU_1_AMT"), QStringLiteral("dedAssuASSU_2_TAX"), QStringLiteral("dedAssuASSU_2_AMT"),
        QStringLiteral("dedEducEDUC_EXP"), QStringLiteral("dedEducEDUC_RETN_AMT"), QStringLiteral("dedTripTRIP_DAY"),
        QStringLiteral("dedTripTRIP_EXP") };
    const QString name = control->objectName();
    if (zips.contains(name) || numbers.contains(name)) {
        // The filter needs the present text to judge the next key, and the two kinds of control
        // are read in different ways.
        const QString text = widgets::controlKind(control) == widgets::ControlKind::Edit
            ? static_cast<QLineEdit *>(control)->text()
            : static_cast<widgets::MaskEdit *>(control)->text().trimmed();
        NumberKeyFilter(text, key, zips.contains(name) ? NumZeroAllowed : 0);
    }
    TfrmRecordForm::ControlKeyPress(control, key);
}

// ---- Personnel card

void TfrmQAI010::BitBtn1Click()
{
    requireUsable(BitBtn1);
    auto *card = new TfrmQAP010;
    // The card gets its settings before it is shown: the number as it stands in the search field,
    // the list chosen on the present page and whether everything is to be printed.
    card->EmpNo = edtSearchEMP_NO->text();
    card->TabName = TabDataName();
    card->PrintAll = chkPrintAllData->isChecked() ? QStringLiteral("1") : QString();
    // show() returns at once, so the card outlives this function. LastCard keeps hold of the card
    // opened last.
    LastCard = card;
    card->show();
}

// ---- Save and delete

namespace {

// A topic table as the lists write it: the columns set from the list's row, the key of the row
// being changed and deleted, and the columns that hold protected values.
struct TopicTable
{
    // The entries below are filled in by position, so the order of these members is part of the
    // table's meaning. An empty string in one of the last three means that the topic has no
    // numbering or no duplicate check.
    const char *table;
    QStringList columns;
    // Update: the key columns besides EMP_NO; "Old_" marks a key kept when Edit was pressed.
    QStringList updateKey;
    // Delete: the key columns besides EMP_NO, from the current row.
    QStringList deleteKey;
    // Numbered rows: the column numbered by the save.
    const char *seqColumn = "";
    // Duplicate check: the key column and the label of the message.
    const char *dupColumn = "";
    // Used by isDuplicate, which builds its own text for the awards, so their label is left empty.
    const char *dupLabel = "";
};

QStringList cols(const char *list)
{
    // Turns a blank-separated list into its parts, which keeps the long column lists below
    // readable. Line breaks inside them need the blank at the end of each piece, or two names
    // would run together.
    return QString::fromLatin1(list).split(u' ', Qt::SkipEmptyParts);
}

const TopicTable *topicTable(const QString &dataName)
{
    // Update keys with "Old_" are columns the user may change in the form: the row has to be found
    // by the value it had when Edit was pressed. Numbered topics use their sequence number, which
    // the form does not offer for input, and need no old value.
    static const QHash<QString, TopicTable> tables = {
        { QStringLiteral("Fam"),
            { "QA020MS",
                cols("FAM_SOC_ID FAM_REL_CODE FAM_NAME FAM_SCHS_CODE FAM_JOB_CODE FAM_COMP_NAME FAM_POS_NAME "
                     "FAM_WITH_YN FAM_SUPT_YN FAM_INSU_YN FAM_OBS_YN FAM_SCH_EXP_YN FAM_PAY_YN FAM_REM"),
                cols("FAM_SEQ_NO"), cols("FAM_SEQ_NO"), "FAM_SEQ_NO" } },
        { QStringLiteral("Schs"),
            { "QA030MS",
                cols("SCHS_ENT_YM SCHS_GRA_YM SCHS_CODE SCHS_SCHL_CLAS_CODE SCHS_SCHL_AREA_CODE SCHS_SCHL_EDUC_CODE "
                     "SCHS_MJR_CLAS_CODE SCHS_MJR_COUR_CODE SCHS_MJR_SUBJ_CODE SCHS_COMP_BA_TYPE SCHS_REM"),
                cols("Old_SCHS_GRA_YM"), cols("SCHS_ENT_YM"), "", "SCHS_GRA_YM", "졸업년월 : " } },
        { QStringLiteral("Care"),
            { "QA040MS",
                cols("CARE_ENT_DATE CARE_RET_DATE CARE_COMP_NAME CARE_DEPT_NAME CARE_POS_NAME CARE_WORK_NAME CARE_SAL "
                     "CARE_YEAR"),
                cols("Old_CARE_ENT_DATE"), cols("CARE_ENT_DATE"), "", "CARE_ENT_DATE", "입사일자 : " } },
        { QStringLiteral("Lice"),
            { "QA050MS",
                cols("LICE_DATE LICE_CLAS_CODE LICE_SPEC_CODE LICE_CERT_CODE LICE_GRADE LICE_NO LICE_ORGN_NAME "
                     "LICE_COMP_BA_TYPE"),
                cols("LICE_SEQ_NO"), cols("LICE_SEQ_NO"), "LICE_SEQ_NO" } },
        { QStringLiteral("Lang"),
            { "QA060MS",
                cols("LANG_DATE LANG_CODE LANG_TOT_PNT LANG_READ_PNT LANG_HEAR_PNT LANG_RANK LANG_ORGN_NAME "
                     "LANG_COMP_BA_TYPE LANG_REMARKS"),
                cols("Old_LANG_DATE"), cols("LANG_DATE"), "", "LANG_DATE", "평가일자 : " } },
        { QStringLiteral("Awrd"),
            { "QA070MS", cols("AWRD_TYPE AWRD_DATE AWRD_CODE AWRD_DETAIL_CODE AWRD_REAS AWRD_ORGN_NAME AWRD_END_DATE"),
                cols("Old_AWRD_DATE Old_AWRD_CODE"), cols("AWRD_DATE AWRD_CODE AWRD_TYPE"), "", "AWRD_DATE", "" } },
        { QStringLiteral("Assu"),
            { "QA080MS",
                cols("ASSU_1_TYPE ASSU_1_NAME ASSU_1_SOC_ID ASSU_1_ZIP ASSU_1_ADDR1 ASSU_1_ADDR2 ASSU_1_BGN_DATE "
                     "ASSU_1_END_DATE ASSU_1_NO ASSU_1_TAX ASSU_1_AMT ASSU_2_TYPE ASSU_2_NAME ASSU_2_SOC_ID ASSU_2_ZIP "
                     "ASSU_2_ADDR1 ASSU_2_ADDR2 ASSU_2_BGN_DATE ASSU_2_END_DATE ASSU_2_NO ASSU_2_TAX ASSU_2_AMT"),
                {}, {} } },
        { QStringLiteral("Educ"),
            { "QA090MS",
                cols("EDUC_BGN_DATE EDUC_END_DATE EDUC_TYPE EDUC_COUR_CODE EDUC_ORGN_NAME EDUC_PNT EDUC_RANK "
                     "EDUC_RSLT_CODE EDUC_IO_TYPE EDUC_EXP EDUC_RETN_DATE EDUC_RETN_AMT EDUC_FINI_YN EDUC_REM"),
                cols("Old_EDUC_BGN_DATE"), cols("EDUC_BGN_DATE"), "", "EDUC_BGN_DATE", "시작일자 : " } },
        { QStringLiteral("Trip"),
            { "QA110MS",
                cols("TRIP_BGN_DATE TRIP_END_DATE TRIP_START_PLACE TRIP_CNTRY_CODE TRIP_PLACE TRIP_AIM TRIP_PASS_PLACE "
                     "TRIP_DAY TRIP_EXP TRIP_REM"),
                cols("Old_TRIP_BGN_DATE"), cols("TRIP_BGN_DATE"), "", "TRIP_BGN_DATE", "출장시작일 : " } },
        { QStringLiteral("Luni"),
            { "QA120MS", cols("LUNI_BGN_DATE LUNI_END_DATE LUNI_DUTY_CODE LUNI_CONT LUNI_REM"),
                cols("Old_LUNI_BGN_DATE"), cols("LUNI_BGN_DATE"), "", "LUNI_BGN_DATE", "시작일자 : " } },
    };
    // The four award and incident lists share one entry, because they are rows of the same table;
    // awardType supplies what sets them apart.
    QString key = dataName;
    if (key.startsWith(QLatin1String("Awrd")) || key.startsWith(QLatin1String("Park")))
        key = QStringLiteral("Awrd");
    const auto it = tables.constFind(key);
    // Lists that are only read, such as the health examinations and the orders, have no entry and
    // give null, which DoSave and deleteTopicRow take as a reason to stop. The pointer goes into a
    // static table and stays valid.
    return it == tables.constEnd() ? nullptr : &*it;
}

// AWRD_TYPE of an awards or incidents list: "1" awards, "2" penalties, "3" parking, "4" other.
QString awardType(const QString &dataName)
{
    // Has to give the same numbers as listSql, otherwise a saved row would turn up in a different
    // list: "Park1" gives 2 + 1 = 3.
    return QString::number((dataName.startsWith(QLatin1String("Park")) ? 2 : 0) + dataName.right(1).toInt());
}

// The value expression of a column: protected columns through the protection functions.
QString topicValueSql(const QString &column)
{
    // The expression serves both the insert and the update. Protected values go through the
    // function that belongs to them, with a missing value replaced by one blank, so the function
    // gets some text in any case. The other columns are plain parameters.
    const QString param = QStringLiteral(":p") + column;
    if (column.endsWith(QLatin1String("SOC_ID")))
        return QStringLiteral("FN_ZA010MS_03(COALESCE(CAST(%1 AS VARCHAR(20)), ' '))").arg(param);
    if (column.startsWith(QLatin1String("ASSU_")) && column.contains(QLatin1String("_ADDR")))
        return QStringLiteral("FN_ZA010MS_10(COALESCE(CAST(%1 AS VARCHAR(200)), ' '))").arg(param);
    return param;
}

// The master columns that the basics page writes, with their value expressions.
QString empValueSql(const QString &column)
{
    const QString param = QStringLiteral(":p") + column;
    static const QStringList phones = { QStringLiteral("EMP_PHONE_NO"), QStringLiteral("EMP_MOBIL_NO"),
        QStringLiteral("EMP_OFFIC_NO"), QStringLiteral("EMP_EMAIL") };
    static const QStringList addresses = { QStringLiteral("EMP_DOM_ADDR1"), QStringLiteral("EMP_DOM_ADDR2"),
        QStringLiteral("EMP_ADDR1"), QStringLiteral("EMP_ADDR2") };
    // Unlike the telephone numbers and addresses below, the resident number is passed on as it is,
    // without a blank in place of a missing value.
    if (column == QLatin1String("EMP_SOC_ID"))
        return QStringLiteral("FN_ZA010MS_03(%1)").arg(param);
    if (phones.contains(column))
        return QStringLiteral("FN_ZA010MS_03(COALESCE(CAST(%1 AS VARCHAR(50)), ' '))").arg(param);
    if (addresses.contains(column))
        return QStringLiteral("FN_ZA010MS_10(COALESCE(CAST(%1 AS VARCHAR(200)), ' '))").arg(param);
    return param;
}

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

QString TfrmQAI010::controlText(const QString &name) const
{
    // Names beginning with "@" are no controls but questions about the loaded record. The checking
    // rules get all they know through this one method, so such facts are offered under a made-up
    // name. The stored job is known only while an existing employee is being changed.
    if (name == QLatin1String("@STORED_JOB"))
        return Mode == 2 && cdsEmp->isActive() && !cdsEmp->isEmpty()
            ? cdsEmp->fieldByName(QStringLiteral("EMP_WORK_CODE")).asString()
            : QString();
    if (name == QLatin1String("@HIRED"))
        return HasHireOrder() ? QStringLiteral("Y") : QString();
    // A name without a control reads as empty text.
    QWidget *w = Component(name);
    if (!w)
        return QString();
    // A combo box answers with the code, not with the caption shown; nothing chosen gives empty
    // text. The more special kinds are asked first and GetControlProp takes what is left.
    if (auto *combo = qobject_cast<widgets::ComboBox *>(w))
        return combo->currentIndex() < 0 ? QString() : combo->code();
    if (auto *mask = qobject_cast<widgets::MaskEdit *>(w))
        return mask->text();
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        return edit->text();
    return GetControlProp(w, 1);
}

void TfrmQAI010::flushInput(ListPart *part)
{
    // Values typed into the page reach the row even when Save is pressed by its key.
    if (!part->ds->isEditing())
        return;
    // Asks the bound editors to put their text into the row. The date edits are not bound and are
    // therefore written one by one below.
    Q_EMIT part->ds->updateRecord();
    for (auto *edit : part->input->findChildren<widgets::MaskEdit *>())
        if (widgets::controlKind(edit) == widgets::ControlKind::MaskEdit)
            MaskEditToField(this, edit, part->ds);
}

// A topic page adds through the record form (the guarantee page takes one row); the basics page
// asks first and starts an empty employee.
void TfrmQAI010::DoAdd()
{
    if (TabCodeOf() != 2) {
        // The add button is already closed in this case; the check is repeated here for every
        // other way of starting an addition. Mode goes back to browsing, since no row is being
        // entered.
        if (TabCodeOf() == 9 && RecordCount == 1) {
            Mode = 1;
            UpdateTabButtons();
            MsgBox(u8("보증 자료는 한건만 입력이 가능합니다."), u8("입력불가"), MsgError);
            return;
        }
        // A new row has no earlier key. Old values left from a previous edit must not remain.
        OldKey1.clear();
        OldKey2.clear();
        TfrmRecordForm::DoAdd();
        return;
    }
    // From the idle screen (nobody loaded) a No goes back to it, from browsing back to browsing.
    const bool fromIdle = !cdsEmp->isActive();
    if (MsgBox(u8("신규 사원을 등록 하시겠습니까?"), u8("신규사원"), MsgQuestion) != MsgYes) {
        Mode = fromIdle ? 0 : 1;
        UpdateTabButtons();
        return;
    }
    CurEmpNo.clear();
    PicFileName.clear();
    // Empties all pages, since none of the lists belongs to the new person. The state 2 that
    // follows then opens the basics page alone for input; topic rows can be added once the
    // employee has a number.
    setEveryPage(0);
    edtSearchEMP_NO->clear();
    wlbSearchEMP_K_NAME->clear();
    OldKey1.clear();
    OldKey2.clear();
    SetInputState(2);
    // The check of the resident number in ControlExit goes by the nationality chosen, so one has
    // to be set from the start.
    Component<QRadioButton>(QStringLiteral("rbtEmpEMP_CNTRY_IO_TYPE_I"))->setChecked(true);
    forms::focusFirstIn(panEmpInput);
}

// A topic row keeps its old key (two columns for the awards) and edits through the record form;
// the employee is edited in the basics page's controls.
void TfrmQAI010::DoEdit()
{
    if (TabCodeOf() == 2) {
        SetInputState(3);
        // A picture chosen earlier but not saved must not be written to the employee edited now.
        // writePhoto does nothing while the name is empty.
        PicFileName.clear();
        forms::focusFirstIn(panEmpInput);
        if (!HasDeptRight(0x002, QString()))
            restrictBasicsEdit();
        return;
    }
    const TopicTable *t = topicTable(TabDataName());
    OldKey1.clear();
    OldKey2.clear();
    // The old key is read before the base form opens the row for input, so it holds what is in the
    // database. Only topics with a duplicate column have one; the numbered topics are found by
    // their number.
    if (t && t->dupColumn[0]) {
        OldKey1 = Value(QLatin1String(t->dupColumn));
        // More than one update key occurs for the awards alone, where the code is part of the key
        // beside the date.
        if (t->updateKey.size() > 1)
            OldKey2 = Value(QStringLiteral("AWRD_CODE"));
    }
    TfrmRecordForm::DoEdit();
}

void TfrmQAI010::restrictBasicsEdit()
{
    // Without the affiliation right only the contact details, the work group, probation,
    // contract term and photo stay open.
    static const char *const locked[] = { "edtEmpEMP_K_NAME", "edtEmpEMP_C_NAME", "edtEmpEMP_E_NAME",
        "medEmpEMP_SOC_ID", "edtEmpEMP_WORK_CODE", "ppwEmpEMP_WORK_CODE", "edtEmpEMP_OLD_EMP_NO",
        "edtEmpEMP_WORK_GRP_DUTY_CODE", "ppwEmpEMP_WORK_GRP_DUTY_CODE", "edtEmpEMP_ENT_CODE", "ppwEmpEMP_ENT_CODE",
        "edtEmpEMP_ACC_DEPT_CODE", "ppdEmpEMP_ACC_DEPT_CODE", "medEmpEMP_GRP_ENT_DATE", "medEmpEMP_WORK_BGN_DATE",
        "medEmpEMP_RET_BGN_DATE", "medEmpEMP_PROBA_END_DATE", "medEmpEMP_CONT_BGN_DATE", "medEmpEMP_CONT_END_DATE",
        "edtEmpEMP_FIRST_NAME", "grpEmpEMP_BIRTH_TYPE", "medEmpEMP_BIRTH_DATE", "medEmpEMP_LUNA_DATE",
        "grpEmpEMP_MARRY_TYPE", "medEmpEMP_MARRY_DATE", "edtEmpEMP_FAM_HEAD_REL_CODE", "ppwEmpEMP_FAM_HEAD_REL_CODE",
        "edtEmpEMP_FAM_HEAD_NAME", "edtEmpEMP_FAM_ORIG", "memEmpEMP_JOB", "edtEmpEMP_SCH_CODE", "ppwEmpEMP_SCH_CODE",
        "chkEmpEMP_LUNI_YN", "chkEmpEMP_NEWLUNI_YN", "chkEmpEMP_WORK_YN", "chkEmpEMP_HOLI_YN", "chkEmpEMP_EXEPT_YN",
        "chkEmpEMP_RF_EXEPT_YN", "chkEmpEMP_GATE_YN", "chkEmpEMP_PAY_YN", "grpEmpRelief", "edtEmpEMP_RELIG_CODE",
        "ppwEmpEMP_RELIG_CODE", "edtEmpEMP_HOBBY_CODE", "ppwEmpEMP_HOBBY_CODE", "edtEmpEMP_SPC_CODE",
        "ppwEmpEMP_SPC_CODE", "grpEmpNation", "edtEmpEMP_ABODE_CODE", "ppwEmpEMP_ABODE_CODE", "grpEmpLicence",
        "grpEmpHealth", "grpEmpRecom", "grpEmpMilitary", "grpEmpCar" };
    // The entries are single controls as well as whole boxes: disabling "grpEmpCar" closes
    // everything inside it. The method relies on the page having been opened for input just
    // before, and takes controls away from that.
    for (const char *name : locked)
        if (QWidget *w = Component(QLatin1String(name)))
            w->setEnabled(false);
    // The control that had the focus may just have been disabled, so the focus moves to one that
    // is open.
    Component(QStringLiteral("edtEmpEMP_EMAIL"))->setFocus(Qt::OtherFocusReason);
}

void TfrmQAI010::applyBasicsDefaults(int failedStep)
{
    // The checks run in numbered steps and stop at the first refusal. A default is set only if the
    // check got past its step: with a refusal at step 14, the defaults of steps 4 and 13 are set
    // and those of 14 and later are not. Step 0 means that nothing was refused, and all are set.
    auto reached = [failedStep](int step) { return failedStep == 0 || failedStep > step; };
    auto radio = [this](const char *name) { return Component<QRadioButton>(QLatin1String(name)); };
    auto chosen = [this](const char *group, const char *values) {
        return !RadioValue(Component(QLatin1String(group)), QLatin1String(values)).isEmpty();
    };
    // Leaves the edit as a user would, so the name beside the code is filled in too.
    auto setCode = [this](const char *name, const QString &code) {
        auto *edit = Component<QLineEdit>(QLatin1String(name));
        edit->setText(code);
        lookupOnExit(edit);
    };
    if (reached(4) && controlText(QStringLiteral("@STORED_JOB")) != QLatin1String("81")
        && controlText(QStringLiteral("edtEmpEMP_WORK_GRP_CODE")).trimmed().isEmpty())
        setCode("edtEmpEMP_WORK_GRP_CODE", QStringLiteral("99"));
    if (reached(13)) {
        auto *birth = Component<widgets::MaskEdit>(QStringLiteral("medEmpEMP_BIRTH_DATE"));
        // Only a date that fails the strict test and passes the lenient one is replaced, by the
        // birth date contained in the resident number. An entry that fails both tests is left for
        // the user to see.
        if (!IsValidDate(birth->text(), false) && IsValidDate(birth->text(), true))
            birth->setText(personnel::BirthDateOfResidentNo(controlText(QStringLiteral("medEmpEMP_SOC_ID"))));
        if (!chosen("grpEmpEMP_BIRTH_TYPE", "12"))
            radio("rbtEmpEMP_BIRTH_TYPE_2")->setChecked(true);
    }
    if (reached(14)) {
        if (!chosen("grpEmpEMP_MARRY_TYPE", "12")) {
            // With a valid wedding date the person is taken as married, otherwise as single. The
            // click handler is called directly afterwards, so the lock on the wedding date fits
            // the button just set.
            const bool married = IsValidDate(controlText(QStringLiteral("medEmpEMP_MARRY_DATE")), false);
            radio(married ? "rbtEmpEMP_MARRY_TYPE_2" : "rbtEmpEMP_MARRY_TYPE_1")->setChecked(true);
            rbtEmpEMP_MARRY_TYPE_1Click(nullptr);
        }
        if (!chosen("grpEmpEMP_CNTRY_IO_TYPE", "IO"))
            radio("rbtEmpEMP_CNTRY_IO_TYPE_I")->setChecked(true);
    }
    if (reached(15)) {
        if (controlText(QStringLiteral("edtEmpEMP_CNTRY_CODE")).trimmed().isEmpty())
            setCode("edtEmpEMP_CNTRY_CODE", QStringLiteral("KR"));
        // The residence box is preset for people without a hire order. Later the user's own choice
        // stands.
        if (controlText(QStringLiteral("edtEmpEMP_CNTRY_CODE")).trimmed() == QLatin1String("KR") && !HasHireOrder())
            Component<QCheckBox>(QStringLiteral("chkEmpEMP_RESIDENT_YN"))->setChecked(true);
        if (!chosen("grpEmpEMP_RECOM_IO_TYPE", "XIO")) {
            radio("rbtEmpEMP_RECOM_IO_TYPE_X")->setChecked(true);
            rbtEmpEMP_RECOM_IO_TYPE_XClick(nullptr);
        }
    }
    // Nothing chosen counts as no car, and the handler then locks the owner's details.
    if (reached(17) && !chosen("grpEmpEMP_CAR_OWN_YN", "YN")) {
        radio("rbtEmpEMP_CAR_OWN_YN_N")->setChecked(true);
        rbtEmpEMP_CAR_OWN_YN_YClick(nullptr);
    }
}

bool TfrmQAI010::isDuplicate(ListPart *part, const QString &dataName)
{
    const TopicTable *t = topicTable(dataName);
    // Numbered topics cannot collide, as each row gets its own number, and the incident lists may
    // hold several rows of one date. Neither is checked.
    if (!t || !t->dupColumn[0] || dataName.startsWith(QLatin1String("Park")))
        return false;
    const QString column = QLatin1String(t->dupColumn);
    const QString key = part->ds->fieldByName(column).asString();
    const bool awards = dataName.startsWith(QLatin1String("Awrd"));
    const QString code = awards ? part->ds->fieldByName(QStringLiteral("AWRD_CODE")).asString() : QString();
    // A changed row whose key is still the same would find itself in the table, so it is let
    // through without asking. For the awards both date and code have to be unchanged.
    if (Mode == 2 && key == OldKey1 && (!awards || code == OldKey2))
        return false;
    // Asks for the key columns under their own names. The awards add the code, so two different
    // awards on one date are allowed.
    db::Query q(dbsDB(),
        QStringLiteral("select EMP_NO from %1 where EMP_NO = :pEMP_NO and %2 = :p%2%3")
            .arg(QLatin1String(t->table), column, awards ? QStringLiteral(" and AWRD_CODE = :pAWRD_CODE") : QString()));
    q.bind(QStringLiteral("pEMP_NO"), CurEmpNo);
    q.bind(QStringLiteral("p") + column, key);
    if (awards)
        q.bind(QStringLiteral("pAWRD_CODE"), code);
    q.exec();
    if (!q.next())
        return false;
    QString label;
    if (dataName == QLatin1String("Schs"))
        label = QString::fromUtf8(t->dupLabel) + FormatYMD(key, QStringLiteral("-"), QString(), false);
    else if (awards)
        label = (dataName == QLatin1String("Awrd1") ? u8("상일자 : ") : u8("벌일자 : ")) + key + QStringLiteral("\r")
            + (dataName == QLatin1String("Awrd1") ? u8("상구분 : ") : u8("벌구분 : "))
            + part->ds->fieldByName(QStringLiteral("AWRD_NAME")).asString();
    else
        label = QString::fromUtf8(t->dupLabel) + key;
    // The key control of the education page is a text edit, that of the other checked topics a
    // date edit, and the prefix differs accordingly. Refuse needs the control to point the user to
    // it.
    const QString prefix = dataName == QLatin1String("Schs") ? QStringLiteral("ded") : QStringLiteral("med");
    Refuse(Component(prefix + dataName + column), label + QStringLiteral("\r\r") + u8("같은 자료가 이미 존재합니다."),
        u8("중복"));
    return true;
}

void TfrmQAI010::DoSave()
{
    const int code = TabCodeOf();
    const QString dataName = TabDataName();
    // Null on the basics page, whose values are read from the controls in saveBasics and not from
    // a list row.
    ListPart *part = m_lists.value(dataName);
    if (part)
        flushInput(part);
    const personnel::ControlText text = [this](const QString &name) { return controlText(name); };
    if (code == 2) {
        const personnel::Refusal r = personnel::CheckEmpBasics(text);
        // Comes before the refusal is shown, so that the user who returns to the page finds the
        // defaults of the steps already passed filled in.
        applyBasicsDefaults(r.step);
        if (r.failed()) {
            Refuse(Component(r.control), r.message, u8("입력오류"));
            return;
        }
    } else {
        if (!part || !topicTable(dataName))
            return;
        const personnel::Refusal r = personnel::CheckEmpTopic(dataName, text);
        if (r.failed()) {
            Refuse(Component(r.control), r.message, u8("입력오류"));
            return;
        }
        // The user has been told by then, and the row stays open for correction.
        if (isDuplicate(part, dataName))
            return;
    }
    // What follows is one transaction: for an employee that can be the master, the pay base row,
    // the photo and the dependent tables. The checks are all done before it begins.
    dbsDB().beginIfNone();
    QString empNo;
    if (code == 2) {
        empNo = saveBasics();
        // No number was free, and saveBasics has already said so.
        if (empNo.isEmpty())
            return;
    } else {
        saveTopic(part, dataName);
    }
    dbsDB().commit();
    SaveOk = 1;
    if (code == 2) {
        // Mode and the name are noted before DoSearch, which reloads the record and may change
        // both what the controls show and the state of the screen.
        const bool added = Mode == 3;
        const QString name = controlText(QStringLiteral("edtEmpEMP_K_NAME"));
        CurEmpNo = empNo;
        edtSearchEMP_NO->setText(CurEmpNo);
        wlbSearchEMP_K_NAME->setText(name);
        repaint();
        QApplication::processEvents();
        // Reads the employee back from the database, so the page shows what was stored, including
        // the values the statement itself converted.
        DoSearch();
        if (added)
            MsgBox(u8("사원번호 : [") + CurEmpNo + u8("] ") + name + QStringLiteral("\r\r")
                    + u8("신규사원 저장이 완료 되었습니다."),
                u8("저장완료"), MsgInformation);
    } else if (part->ds->isEditing()) {
        // The row in the list is completed only after the commit. Had the statement failed, it
        // would still be open for input.
        part->ds->post();
    }
    SetInputState(1);
}

QString TfrmQAI010::saveBasics()
{
    // Changing keeps the number. In that mode writeBasics is called once, while a new employee
    // goes through the number search below.
    if (Mode != 3) {
        writeBasics(CurEmpNo, false);
        return CurEmpNo;
    }
    const QString prefix = personnel::EmpNoPrefix(GetToday(false));
    // Calls the function back with a number under which to insert, so the number is settled by the
    // insert itself. An empty result means that all numbers of the prefix are in use.
    const QString empNo
        = personnel::InsertUnderNewEmpNo(dbsDB(), prefix, [this](const QString &no) { writeBasics(no, true); });
    if (!empNo.isEmpty())
        insertPayBase(empNo);
    if (empNo.isEmpty())
        MsgBox(u8("사원번호 ") + prefix + u8("0001 ~ ") + prefix
                + u8("6999 가 모두 사용되어 신규 사원을 저장할 수 없습니다."),
            u8("저장불가"), MsgError);
    return empNo;
}

// A new employee's pay base row, in the save's transaction: the flags 'N', the 100 % withholding
// level and the rest empty, for the pay base screen to complete.
void TfrmQAI010::insertPayBase(const QString &empNo)
{
    db::Query q(dbsDB(),
        QStringLiteral("insert into QD040MS (EMP_NO, PAY_HMND_MATE_YN, PAY_HMND_WOMN_YN, PAY_SPEC_PRT_YN,"
                       " PAY_RET_CALC_YN, PAY_CEXP_DEDU_YN, PAY_HINS_YN, PAY_HINS_REDUCE_YN, PAY_EINS_YN,"
                       " PAY_TAX_RATE, U_EMP_NO, U_DATE, U_IP) values (:pEMP_NO, 'N', 'N', 'N', 'N', 'N',"
                       " 'N', 'N', 'N', '1', :pU_EMP_NO, :pU_DATE, :pU_IP)"));
    q.bind(QStringLiteral("pEMP_NO"), empNo);
    // Supplies the three audit parameters :pU_EMP_NO, :pU_DATE and :pU_IP, the names every
    // statement of this screen uses for them.
    forms::bindAudit(q);
    q.exec();
}

void TfrmQAI010::writeBasics(const QString &empNo, bool insert)
{
    // Every master column of the page by its control; the order columns are not touched.
    QList<std::pair<QString, QString>> values;
    for (const EmpGroup &g : empGroups()) {
        for (const EmpDef &d : g.controls) {
            const QString column = QString::fromLatin1(d.column);
            const QString stem = QStringLiteral("Emp") + column;
            // Each kind is turned into the text that is stored. Hyphens come out of the resident
            // number and the zip codes, whereas a date passes through DateOrDefault.
            QString value;
            switch (d.kind) {
            case 'e':
                value = Component<QLineEdit>(QStringLiteral("edt") + stem)->text();
                break;
            case 'd':
                value = DateOrDefault(Component<widgets::MaskEdit>(QStringLiteral("med") + stem)->text(), 0);
                break;
            case 'm':
                value = Component<widgets::MaskEdit>(QStringLiteral("med") + stem)->text().remove(u'-').trimmed();
                break;
            case 'n':
                value = Component<QLineEdit>(QStringLiteral("wne") + stem)->text().trimmed();
                break;
            case 'o':
                value = Component<widgets::Memo>(QStringLiteral("mem") + stem)->toPlainText();
                break;
            case 'k':
                value = Component<QCheckBox>(QStringLiteral("chk") + stem)->isChecked() ? QStringLiteral("Y")
                                                                                        : QStringLiteral("N");
                break;
            case 'h':
                value = Component<QCheckBox>(QStringLiteral("chk") + stem)->isChecked() ? QStringLiteral("2")
                                                                                        : QStringLiteral("1");
                break;
            case 'r':
                value = RadioValue(Component(QStringLiteral("grp") + stem), radioValues(d.extra));
                break;
            case 'c':
                if (QString::fromLatin1(d.extra) == QLatin1String("zip")) {
                    value = Component<widgets::MaskEdit>(QStringLiteral("med") + stem)->text().remove(u'-').trimmed();
                    const QString addr = column.left(column.size() - 3) + QStringLiteral("ADDR1");
                    // The first address line has no entry of its own in empGroups; it is added
                    // here, next to its zip code, from the label that the address picker fills.
                    values.append({ addr, Component<QLabel>(QStringLiteral("wlbEmp") + addr)->text() });
                } else {
                    value = Component<QLineEdit>(QStringLiteral("edt") + stem)->text().trimmed();
                }
                break;
            default:
                // Labels fall in here: they show what the personnel orders have set, and skipping
                // them keeps those columns out of the statement.
                continue;
            }
            values.append({ column, value });
        }
    }
    // The three lists run in step with values. Names and expressions are used for the insert, the
    // assignments for the update; both use the same parameters, so the binding below does not
    // differ.
    QStringList names, exprs, sets;
    for (const auto &[column, value] : std::as_const(values)) {
        names << column;
        exprs << empValueSql(column);
        sets << column + QStringLiteral(" = ") + empValueSql(column);
    }
    const QString sql = insert
        ? QStringLiteral("insert into QA010MS (EMP_NO, %1, U_EMP_NO, U_DATE, U_IP) values (:pEMP_NO, %2, :pU_EMP_NO, "
                         ":pU_DATE, :pU_IP)")
              .arg(names.join(QStringLiteral(", ")), exprs.join(QStringLiteral(", ")))
        : QStringLiteral("update QA010MS set %1, U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP "
                         "where EMP_NO = :pEMP_NO")
              .arg(sets.join(QStringLiteral(", ")));
    db::Query q(dbsDB(), sql);
    q.bind(QStringLiteral("pEMP_NO"), empNo);
    for (const auto &[column, value] : std::as_const(values))
        q.bind(QStringLiteral("p") + column, value);
    forms::bindAudit(q);
    q.exec();

    // Writes a picture only if one has been chosen since the edit began.
    writePhoto(empNo);
    // The resort member and the login name are carried along for existing employees only.
    if (insert)
        return;

    // Looks up what has just been written to the master, so the dependent rows get the same values
    // without the controls being read a second time.
    auto value = [&values](const char *column) {
        for (const auto &[c, v] : values)
            if (c == QLatin1String(column))
                return v;
        return QString();
    };
    // The employee's resort-member row follows the master; a missing row is left missing.
    db::Query member(dbsDB(),
        QStringLiteral("update BA040MS set MEMBER_NAME = :pEMP_K_NAME, MEMBER_NAME_ENG = :pEMP_E_NAME, "
                       "ID_NO = FN_ZA010MS_03(:pEMP_SOC_ID), SEX_CODE = :pEMP_SEX_TYPE, BIRTH_DAY = :pBIRTH_DAY, "
                       "CALENDAR_CODE = :pEMP_BIRTH_TYPE, "
                       "E_MAIL = FN_ZA010MS_03(COALESCE(CAST(:pEMP_EMAIL AS VARCHAR(50)), ' ')), "
                       "HOME_TEL = FN_ZA010MS_03(COALESCE(CAST(:pEMP_PHONE_NO AS VARCHAR(50)), ' ')), "
                       "OFFICE_TEL = FN_ZA010MS_03(COALESCE(CAST(:pEMP_OFFIC_NO AS VARCHAR(50)), ' ')), "
                       "MOBILE_TEL = FN_ZA010MS_03(COALESCE(CAST(:pEMP_MOBIL_NO AS VARCHAR(50)), ' ')), "
                       "HOME_POST = :pEMP_ZIP, "
                       "HOME_ADDRESS1 = FN_ZA010MS_03(COALESCE(CAST(:pEMP_ADDR1 AS VARCHAR(200)), ' ')), "
                       "HOME_ADDRESS2 = FN_ZA010MS_03(COALESCE(CAST(:pEMP_ADDR2 AS VARCHAR(200)), ' ')), "
                       "U_SYS_DATE = :pU_DATE, U_EMP_NO = :pU_EMP_NO, U_IP = :pU_IP where MEMBER_NO = :pMEMBER_NO"));
    for (const char *column : { "EMP_K_NAME", "EMP_E_NAME", "EMP_SOC_ID", "EMP_SEX_TYPE", "EMP_BIRTH_TYPE", "EMP_EMAIL",
             "EMP_PHONE_NO", "EMP_OFFIC_NO", "EMP_MOBIL_NO", "EMP_ZIP", "EMP_ADDR1", "EMP_ADDR2" })
        member.bind(QStringLiteral("p") + QLatin1String(column), value(column));
    // This table keeps the birth date without hyphens: 1990-05-20 is written as 19900520.
    member.bind(QStringLiteral("pBIRTH_DAY"), value("EMP_BIRTH_DATE").remove(u'-'));
    // The employee himself has the member number made of his employee number and "00"; writePhoto
    // uses the same form.
    member.bind(QStringLiteral("pMEMBER_NO"), empNo + QStringLiteral("00"));
    forms::bindAudit(member);
    member.exec();

    const QString loadedName = cdsEmp->isActive() && !cdsEmp->isEmpty()
        ? cdsEmp->fieldByName(QStringLiteral("EMP_K_NAME")).asString()
        : QString();
    // The login row is touched only if the name differs from the one loaded, as the name is the
    // one thing copied to it.
    if (value("EMP_K_NAME") != loadedName) {
        db::Query login(dbsDB(),
            QStringLiteral("update ZA010MS set EMP_NAME = :pEMP_NAME, U_EMP_NO = :pU_EMP_NO, "
                           "U_DATE = :pU_DATE, U_IP = :pU_IP where EMP_NO = :pEMP_NO"));
        login.bind(QStringLiteral("pEMP_NAME"), value("EMP_K_NAME"));
        login.bind(QStringLiteral("pEMP_NO"), empNo);
        forms::bindAudit(login);
        login.exec();
    }
}

void TfrmQAI010::writePhoto(const QString &empNo)
{
    if (PicFileName.isEmpty())
        return;
    // Opened again at this point, since the choice of the picture kept just the path. An exception
    // from here on leaves DoSave before its commit.
    QFile file(PicFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QString(u8("사진 파일을 읽을 수 없습니다: ") + PicFileName).toStdString());
    // The size is tested before the file is read into memory.
    if (file.size() > image::kMaxJpegFileBytes)
        throw std::runtime_error(QString(u8("사진 파일이 너무 큽니다: ") + PicFileName).toStdString());
    // What is stored is the picture re-encoded within bounds, whatever the file holds.
    QString error;
    const QByteArray bytes = image::boundedJpeg(file.readAll(), image::kStoredPhotoBounds, 90, &error);
    if (bytes.isEmpty())
        throw std::runtime_error(
            QString(u8("사진 파일을 읽을 수 없습니다: ") + PicFileName + QStringLiteral(" ") + error).toStdString());
    // The picture is kept in two tables with different key and audit column names. The column list
    // is followed by the values in fixed order: picture, user, date, address, so a new target has
    // to name its columns in that order.
    const QList<std::tuple<const char *, const char *, const char *, QString>> targets
        = { { "QA010DT", "EMP_NO", "EMP_PIC, U_EMP_NO, U_DATE, U_IP", empNo },
              { "BX010MS", "MEMBER_NO", "MEMBER_PHOTO, U_EMP_NO, U_SYS_DATE, U_IP", empNo + QStringLiteral("00") } };
    for (const auto &[table, key, columns, id] : targets) {
        // Deleting first and inserting afterwards works the same whether or not a picture was
        // stored before.
        db::Query del(
            dbsDB(), QStringLiteral("delete from %1 where %2 = :pKEY").arg(QLatin1String(table), QLatin1String(key)));
        del.bind(QStringLiteral("pKEY"), id);
        del.exec();
        db::Query ins(dbsDB(),
            QStringLiteral("insert into %1 (%2, %3) values (:pKEY, :pPIC, :pU_EMP_NO, :pU_DATE, :pU_IP)")
                .arg(QLatin1String(table), QLatin1String(key), QLatin1String(columns)));
        ins.bind(QStringLiteral("pKEY"), id);
        ins.bind(QStringLiteral("pPIC"), bytes);
        forms::bindAudit(ins);
        ins.exec();
    }
}

void TfrmQAI010::saveTopic(ListPart *part, const QString &dataName)
{
    const TopicTable *t = topicTable(dataName);
    DataSet *ds = part->ds;
    const bool insert = Mode == 3;
    // Asked by table and not by list name, so it is true for the incident lists as well.
    const bool awards = QLatin1String(t->table) == QLatin1String("QA070MS");
    QStringList columns = t->columns;
    const QString seq = QLatin1String(t->seqColumn);
    QString seqNo;
    if (insert && !seq.isEmpty()) {
        // The next number for this employee is fetched inside the transaction of the save and
        // joins the columns, but only for a new row. When a row is changed, its number is part of
        // the condition instead.
        seqNo = personnel::NextSeqNo(dbsDB(), QLatin1String(t->table), seq, CurEmpNo);
        columns.prepend(seq);
    }
    QStringList exprs, sets, where { QStringLiteral("EMP_NO = :pEMP_NO") };
    for (const QString &c : std::as_const(columns)) {
        exprs << topicValueSql(c);
        sets << c + QStringLiteral(" = ") + topicValueSql(c);
    }
    // The parameter keeps the "Old_" while the column loses it: "LANG_DATE = :pOld_LANG_DATE".
    // This gives the old and the new value separate parameters, which is what allows a key to be
    // changed. The guarantee has no further key, so its update goes by the employee alone.
    for (const QString &k : t->updateKey) {
        const QString column = k.startsWith(QLatin1String("Old_")) ? k.mid(4) : k;
        where << column + QStringLiteral(" = :p") + k;
    }
    const QString sql = insert
        ? QStringLiteral(
            "insert into %1 (EMP_NO, %2, U_EMP_NO, U_DATE, U_IP) values (:pEMP_NO, %3, :pU_EMP_NO, :pU_DATE, "
            ":pU_IP)")
              .arg(QLatin1String(t->table), columns.join(QStringLiteral(", ")), exprs.join(QStringLiteral(", ")))
        : QStringLiteral("update %1 set %2, U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP where %3")
              .arg(QLatin1String(t->table), sets.join(QStringLiteral(", ")), where.join(QStringLiteral(" and ")));
    db::Query q(dbsDB(), sql);
    // Goes through the parameters the statement really has, so insert and update share one loop.
    // The names arrive in capitals, hence the comparison with "PEMP_NO" and "OLD_". Special values
    // come first and the row's own fields last; what is no field, such as the audit values, is
    // left for bindAudit.
    for (const QString &param : q.paramNames()) {
        const QString column = param.mid(1);
        if (param == QLatin1String("PEMP_NO"))
            q.bind(param, CurEmpNo);
        else if (column == QLatin1String("OLD_") + QLatin1String(t->dupColumn))
            q.bind(param, OldKey1);
        else if (column == QLatin1String("OLD_AWRD_CODE"))
            q.bind(param, OldKey2);
        else if (awards && column == QLatin1String("AWRD_TYPE"))
            q.bind(param, awardType(dataName));
        else if (column == seq && insert)
            q.bind(param, seqNo);
        else if (data::Field *f = ds->findField(column))
            q.bind(param, f->asString());
    }
    forms::bindAudit(q);
    q.exec();
    // The new number is entered in the row as well, so that a later change or deletion of this row
    // finds it without reloading the list.
    if (!seqNo.isEmpty() && ds->isEditing())
        ds->fieldByName(seq).setAsString(seqNo);
}

void TfrmQAI010::DoDelete()
{
    const int code = TabCodeOf();
    const QString dataName = TabDataName();
    ListPart *part = m_lists.value(dataName);
    if (code != 2 && part) {
        // Moves the grid to the record that is about to be deleted, so the user sees what the
        // question refers to. Records are counted from 1 and model rows from 0; the column is the
        // first one that is not fixed.
        if (part->grid->model() && part->ds->recNo() > 0)
            part->grid->setCurrentIndex(part->grid->model()->index(part->ds->recNo() - 1, part->grid->fixedColumns()));
        part->grid->setFocus(Qt::OtherFocusReason);
    }
    // Both methods ask the user themselves and return false when the answer is no or the deletion
    // is not possible. The state is then left unchanged.
    if (code == 2 ? !deleteEmployee() : !deleteTopicRow(part, dataName))
        return;
    SaveOk = 1;
    SetInputState(1);
}

bool TfrmQAI010::deleteEmployee()
{
    // The loaded record answers first, which saves the query when the case is already clear.
    if (HasHireOrder()) {
        MsgBox(u8("발령 처리된 자료는 삭제가 불가합니다."), u8("삭제불가"), MsgError);
        return false;
    }
    // The hire order may have been confirmed since the employee was loaded.
    db::Query fresh(dbsDB(), QStringLiteral("select EMP_AFF_DEPT_CODE from QA010MS where EMP_NO = :pEMP_NO"));
    fresh.bind(QStringLiteral("pEMP_NO"), CurEmpNo);
    fresh.exec();
    // No row at all passes this test; the deletion below then simply finds nothing in the master.
    if (fresh.next() && !fresh.value(0).toString().trimmed().isEmpty()) {
        MsgBox(u8("발령 처리된 자료는 삭제가 불가합니다.\r(이미 채용발령 처리가 완료되었습니다)"), u8("삭제불가"),
            MsgError);
        return false;
    }
    const QString name = cdsEmp->isActive() && !cdsEmp->isEmpty()
        ? cdsEmp->fieldByName(QStringLiteral("EMP_K_NAME")).asString()
        : QString();
    if (MsgBox(u8("사원 : [") + CurEmpNo + u8("] ") + name + QStringLiteral("\r\r") + u8("삭제 하시겠습니까?"),
            u8("삭제"), MsgQuestion)
        != MsgYes)
        return false;
    dbsDB().beginIfNone();
    // The tables are cleared by employee number within one transaction, with the master QA010MS
    // last, after the rows that belong to it.
    for (const char *table : { "QA010DT", "QA020MS", "QA030MS", "QA040MS", "QA050MS", "QA060MS", "QA070MS", "QA080MS",
             "QA090MS", "QA100MS", "QA110MS", "QA120MS", "QA010MS" }) {
        db::Query q(dbsDB(), QStringLiteral("delete from %1 where EMP_NO = :pEMP_NO").arg(QLatin1String(table)));
        q.bind(QStringLiteral("pEMP_NO"), CurEmpNo);
        q.exec();
    }
    dbsDB().commit();
    CurEmpNo.clear();
    edtSearchEMP_NO->clear();
    wlbSearchEMP_K_NAME->clear();
    // Nobody is loaded any more, so every page is emptied and not just the one shown.
    setEveryPage(0);
    MsgBox(u8("삭제 되었습니다."), u8("삭제완료"), MsgInformation);
    return true;
}

bool TfrmQAI010::deleteTopicRow(ListPart *part, const QString &dataName)
{
    const TopicTable *t = topicTable(dataName);
    // Covers lists without a table entry, lists not opened and lists without a row.
    if (!part || !t || !part->ds->isActive() || part->ds->isEmpty())
        return false;
    DataSet *ds = part->ds;
    // A field that the list does not have gives empty text, both in the question and among the key
    // values.
    auto f = [ds](const char *field) {
        const data::Field *x = ds->findField(QLatin1String(field));
        return x ? x->asString() : QString();
    };
    // The label and the two values of the question.
    static const QHash<QString, std::tuple<const char *, const char *, const char *>> questions = {
        { QStringLiteral("Fam"), { "가족 : [", "FAM_REL_NAME", "FAM_NAME" } },
        { QStringLiteral("Schs"), { "학교 : [", "SCHS_ENT_YM", "SCHS_SCHL_EDUC_NAME" } },
        { QStringLiteral("Care"), { "회사 : [", "CARE_ENT_DATE", "CARE_COMP_NAME" } },
        { QStringLiteral("Lice"), { "자격/면허 : [", "LICE_DATE", "LICE_CERT_NAME" } },
        { QStringLiteral("Lang"), { "어학 : [", "LANG_DATE", "LANG_NAME" } },
        { QStringLiteral("Awrd1"), { "상 : [", "AWRD_DATE", "AWRD_NAME" } },
        { QStringLiteral("Awrd2"), { "벌 : [", "AWRD_DATE", "AWRD_NAME" } },
        { QStringLiteral("Educ"), { "교육/훈련 : [", "EDUC_BGN_DATE", "EDUC_COUR_NAME" } },
        { QStringLiteral("Trip"), { "해외출장 : [", "TRIP_BGN_DATE", "TRIP_PLACE" } },
        { QStringLiteral("Luni"), { "노조 : [", "LUNI_BGN_DATE", "LUNI_DUTY_NAME" } },
        { QStringLiteral("Park1"), { "주차위반 : [", "AWRD_DATE", "AWRD_NAME" } },
        { QStringLiteral("Park2"), { "기타위반 : [", "AWRD_DATE", "AWRD_NAME" } },
    };
    QString question = u8("삭제 하시겠습니까?");
    // A list without an entry, as the guarantee, is asked about with the bare question. For a
    // family member the text names the relation in brackets and then the person.
    if (questions.contains(dataName)) {
        const auto &[label, first, second] = questions.value(dataName);
        question = u8(label) + f(first) + u8("] ") + f(second) + QStringLiteral("\r\r") + question;
    }
    if (MsgBox(question, u8("삭제"), MsgQuestion) != MsgYes)
        return false;
    dbsDB().beginIfNone();
    QStringList where { QStringLiteral("EMP_NO = :pEMP_NO") };
    // The key columns come from the table entry. The guarantee has none, so the employee number
    // alone selects its single row.
    for (const QString &k : t->deleteKey)
        where << k + QStringLiteral(" = :p") + k;
    db::Query q(dbsDB(),
        QStringLiteral("delete from %1 where %2").arg(QLatin1String(t->table), where.join(QStringLiteral(" and "))));
    q.bind(QStringLiteral("pEMP_NO"), CurEmpNo);
    // The type is worked out from the list name, the other keys are read from the current row.
    for (const QString &k : t->deleteKey)
        q.bind(QStringLiteral("p") + k,
            k == QLatin1String("AWRD_TYPE") ? awardType(dataName) : f(k.toLatin1().constData()));
    q.exec();
    dbsDB().commit();
    // The row leaves the list only after the commit, so list and table still agree if the
    // statement fails.
    ds->deleteRecord();
    return true;
}
