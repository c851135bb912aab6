/*
 * Supplies TfrmOneTopic with what is particular to the health check records in QA180MS: the search
 * and input controls, the checks before searching and saving, and the SQL for listing, inserting,
 * updating and deleting. The SQL methods only return text with named parameters; those of the
 * search are filled by BindSearch. The code tables at the top feed both the decoded columns of the
 * list and the combo boxes, so a code has the same name in both. The constructor builds the combo
 * boxes empty and FormCreate fills them.
 */
#include "personnel/records/QAI220.h"

#include "framework/lib/EmpSql.h"
#include "framework/lib/Validation.h"
#include "framework/lib/WorkPeriod.h"
#include "platform/db/Query.h"

using namespace insa;
using forms::Builder;
using forms::CodeItems;

namespace {

// In each pair the shown name comes first and the stored code second. A row stored with MEXA_YN
// '2' is listed as 미대상, and choosing 미대상 in the combo box stands for '2'. Changing a code here
// would cut rows already stored under the old code off from their name.
const CodeItems kTargets { { "대상", "1" }, { "미대상", "2" }, { "제외", "3" } };
const CodeItems kJobTypes { { "관리", "1" }, { "영업", "2" }, { "특수직", "3" }, { "기타", "4" } };
const CodeItems kResults { { "완료", "1" }, { "1차미실시", "2" }, { "2차미실시", "3" }, { "제외", "4" } };
const QString kDateMask = QStringLiteral("9999-99-99;1;_");

} // namespace

TfrmQAI220::TfrmQAI220(QWidget *parent)
    : TfrmOneTopic(parent)
{
    setObjectName(QStringLiteral("frmQAI220"));
    setWindowTitle(QStringLiteral("건강검진 기본사항"));
    AddSearchEmployee();
    Builder s(panSearch);
    medSearchMEXA_DATE_From
        = s.maskEdit(QStringLiteral("medSearchMEXA_DATE_From"), QStringLiteral("검진일자"), kDateMask);
    medSearchMEXA_DATE_To = s.maskEdit(QStringLiteral("medSearchMEXA_DATE_To"), QStringLiteral("~"), kDateMask);

    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    // The fields must match the columns and aliases of SearchSQL. The grid shows the decoded
    // columns ending in _NAME, while the codes themselves are selected alongside them.
    rgrDef = Builder(panDisp).grid(QStringLiteral("rgrDef"), cdsDef,
        { { "EMP_NO", "사원번호", 70 }, { "EMP_K_NAME", "성명", 70 }, { "ANN_AFF_DEPT_NAME", "부서", 120 },
            { "ANN_POS_NAME", "직위", 60 }, { "ANN_CLS_NAME", "직급", 60 }, { "MEXA_DATE", "검진일자", 80 },
            { "MEXA_YN_NAME", "대상여부", 60 }, { "MEXA_JOB_TYPE_NAME", "직종", 60 },
            { "MEXA_RESULT_NAME", "처리결과", 80 } });
    rgrDef->setFixedColumns(2);

    SetRecordList(cdsDef, rgrDef);
    Builder in(panInput);
    AddInputEmployee(in);
    medMEXA_DATE = in.dateEdit(QStringLiteral("medMEXA_DATE"), QStringLiteral("검진일자"));
    cmbMEXA_YN = in.combo(QStringLiteral("cmbMEXA_YN"), QStringLiteral("대상여부"));
    cmbMEXA_JOB_TYPE = in.combo(QStringLiteral("cmbMEXA_JOB_TYPE"), QStringLiteral("직종"));
    cmbMEXA_RESULT = in.combo(QStringLiteral("cmbMEXA_RESULT"), QStringLiteral("최종검진여부"));
    SetKeyControls({ dedEMP_NO, ppwEMP_NO, dedEMP_K_NAME });
}

void TfrmQAI220::FormCreate()
{
    TfrmOneTopic::FormCreate();
    HideOutput(false);
    SetEmployeePopups(146, 146);
    // The first element names std::pair so that the list's type can be deduced from it; nested
    // braces alone have no type.
    for (const auto &[combo, items] :
        { std::pair { cmbMEXA_YN, kTargets }, { cmbMEXA_JOB_TYPE, kJobTypes }, { cmbMEXA_RESULT, kResults } })
        for (const auto &[name, code] : items)
            combo->addCodeItem(name, code);
}

bool TfrmQAI220::CheckSearch()
{
    if (!CheckSearchEmpNo())
        return false;
    if (!IsValidDate(medSearchMEXA_DATE_From->text(), true))
        return Refuse(
            medSearchMEXA_DATE_From, QStringLiteral("검진일자(From)를 제대로 입력하세요."), QStringLiteral("조건오류"));
    return true;
}

QString TfrmQAI220::SearchSQL()
{
    // The text of EmpColumnsSQL is followed directly by another column, so it has to end with a
    // comma.
    return QStringLiteral("select ") + EmpColumnsSQL(EmpColsBasic, QStringLiteral("B"), SqlExpr("A.MEXA_DATE"), true)
        + QStringLiteral("       A.MEXA_DATE,\n"
                         "       A.MEXA_YN, ")
        + DecodeSQL(QStringLiteral("A.MEXA_YN"), kTargets) + QStringLiteral(" MEXA_YN_NAME,\n       A.MEXA_JOB_TYPE, ")
        + DecodeSQL(QStringLiteral("A.MEXA_JOB_TYPE"), kJobTypes)
        + QStringLiteral(" MEXA_JOB_TYPE_NAME,\n       A.MEXA_RESULT, ")
        + DecodeSQL(QStringLiteral("A.MEXA_RESULT"), kResults)
        + QStringLiteral(" MEXA_RESULT_NAME\n"
                         "  from QA180MS A\n"
                         "  join QA010MS B on B.EMP_NO = A.EMP_NO\n"
                         " where ")
        + EmpNoLikeSQL(QStringLiteral("A.EMP_NO"))
        + QStringLiteral("\n   and A.MEXA_DATE >= :pMEXA_DATE_From\n"
                         "   and A.MEXA_DATE <= :pMEXA_DATE_To\n"
                         " order by A.EMP_NO");
}

void TfrmQAI220::BindSearch(db::Query &query)
{
    // Both ends of the date range are inclusive in SearchSQL, so the same day in both fields finds
    // the checks of that day.
    BindEmpAndDates(query, medSearchMEXA_DATE_From, medSearchMEXA_DATE_To);
}

bool TfrmQAI220::CheckSave()
{
    return CheckEmpAndDate(medMEXA_DATE);
}

QString TfrmQAI220::InsertSQL()
{
    return QStringLiteral("insert into QA180MS (EMP_NO, MEXA_DATE, MEXA_YN, MEXA_JOB_TYPE, MEXA_RESULT,\n"
                          "                     U_EMP_NO, U_DATE, U_IP)\n"
                          "values (:pEMP_NO, :pMEXA_DATE, :pMEXA_YN, :pMEXA_JOB_TYPE, :pMEXA_RESULT,\n"
                          "        :pU_EMP_NO, :pU_DATE, :pU_IP)");
}

// The employee number alone picks the row, so the check date is an ordinary value here and can be
// changed by an edit.
QString TfrmQAI220::UpdateSQL()
{
    return QStringLiteral(
        "update QA180MS\n"
        "   set MEXA_DATE = :pMEXA_DATE, MEXA_YN = :pMEXA_YN, MEXA_JOB_TYPE = :pMEXA_JOB_TYPE,\n"
        "       MEXA_RESULT = :pMEXA_RESULT, U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP\n"
        " where EMP_NO = :pEMP_NO");
}

void TfrmQAI220::CompleteRow()
{
    // The check date goes along because SearchSQL also hands A.MEXA_DATE to EmpColumnsSQL; keep
    // the two in step.
    CompleteEmpNames(medMEXA_DATE->text(), true);
}

QString TfrmQAI220::DeleteSQL()
{
    return QStringLiteral("delete from QA180MS where EMP_NO = :pEMP_NO");
}
