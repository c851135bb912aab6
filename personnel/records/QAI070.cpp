/*
 * Maintains the health-check records of employees, one row per employee and check-up date. The
 * base form runs the flow of searching, editing, saving and deleting, and calls the overrides here
 * for the checks, the SQL texts and the parameters. Most input controls are bound to the list's
 * dataset, but the check-up date is a plain edit whose text is read directly. Because that date is
 * part of the key, its former value is kept so that an update still finds its row.
 */
#include "personnel/records/QAI070.h"

#include "framework/lib/EmpInfo.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/Validation.h"
#include "framework/lib/WorkPeriod.h"
#include "platform/db/Query.h"

using namespace insa;
using forms::Builder;

TfrmQAI070::TfrmQAI070(QWidget *parent)
    : TfrmOneTopic(parent)
{
    setObjectName(QStringLiteral("frmQAI070"));
    setWindowTitle(QStringLiteral("건강검진 관리"));
    AddSearchEmployee();
    Builder s(panSearch);
    const QString mask = QStringLiteral("9999-99-99;1;_");
    medSearchMEXA_DATE_From = s.maskEdit(QStringLiteral("medSearchMEXA_DATE_From"), QStringLiteral("검진일자"), mask);
    medSearchMEXA_DATE_To = s.maskEdit(QStringLiteral("medSearchMEXA_DATE_To"), QStringLiteral("~"), mask);

    cdsMexa = Builder::dataSet(this, QStringLiteral("cdsMexa"));
    rgrMexa = Builder(panDisp).grid(QStringLiteral("rgrMexa"), cdsMexa,
        { { "EMP_NO", "사원번호", 70 }, { "EMP_K_NAME", "성명", 70 }, { "ANN_AFF_DEPT_NAME", "부서", 120 },
            { "ANN_POS_NAME", "직위", 60 }, { "ANN_CLS_NAME", "직급", 60 }, { "MEXA_DATE", "검진일자", 80 },
            { "MEXA_JUDG", "종합판정", 100 }, { "MEXA_HOSP_NAME", "의료기관", 120 }, { "MEXA_OPIN", "소견", 150 },
            { "MEXA_RESULT", "처리결과", 150 } });
    rgrMexa->setFixedColumns(2);

    // Makes this dataset and grid the record list of the base form; both must exist by now, and
    // the bound controls below use the same dataset.
    SetRecordList(cdsMexa, rgrMexa);
    Builder in(panInput);
    AddInputEmployee(in);
    // Not bound to the dataset, unlike the edits and memos below. CheckSave(), CompleteRow() and
    // DeleteText() therefore take the date from this control.
    medMEXA_DATE = in.dateEdit(QStringLiteral("medMEXA_DATE"), QStringLiteral("검진일자"));
    dedMEXA_JUDG
        = in.dbEdit(QStringLiteral("dedMEXA_JUDG"), QStringLiteral("종합판정"), cdsMexa, QStringLiteral("MEXA_JUDG"));
    dedMEXA_HOSP_NAME = in.dbEdit(
        QStringLiteral("dedMEXA_HOSP_NAME"), QStringLiteral("의료기관"), cdsMexa, QStringLiteral("MEXA_HOSP_NAME"));
    dmmMEXA_OPIN
        = in.dbMemo(QStringLiteral("dmmMEXA_OPIN"), QStringLiteral("소견"), cdsMexa, QStringLiteral("MEXA_OPIN"), 120);
    dmmMEXA_RESULT = in.dbMemo(
        QStringLiteral("dmmMEXA_RESULT"), QStringLiteral("처리 결과"), cdsMexa, QStringLiteral("MEXA_RESULT"), 120);
    for (auto *memo : { dmmMEXA_OPIN, dmmMEXA_RESULT })
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SetKeyControls({ dedEMP_NO, ppwEMP_NO, dedEMP_K_NAME });
    // Keeps the date the row had before editing; UpdateSQL() needs it as pOld_MEXA_DATE.
    KeepValueOf(QStringLiteral("MEXA_DATE"));
}

// The base form is set up first, and the opening on the user's own number comes last, when the
// output settings and employee popups are in place.
void TfrmQAI070::FormCreate()
{
    TfrmOneTopic::FormCreate();
    HideOutput(true);
    SetEmployeePopups(662, 2);
    OpenOnOwnNumber();
}

// Stops at the first condition that fails, with the focus on its field, so the user sees one
// message at a time.
bool TfrmQAI070::CheckSearch()
{
    const QString caption = QStringLiteral("조건오류");
    if (!CheckSearchEmpNo())
        return false;
    if (!IsValidDate(medSearchMEXA_DATE_From->text(), true))
        return Refuse(medSearchMEXA_DATE_From, QStringLiteral("검진일자(From)를 제대로 입력하세요."), caption);
    if (!IsValidDate(medSearchMEXA_DATE_To->text(), true))
        return Refuse(medSearchMEXA_DATE_To, QStringLiteral("검진일자(To)를 제대로 입력하세요."), caption);
    return true;
}

// Lists the records with the newest check-up first. The check-up date is passed to the employee
// columns, so department, position and grade are those of that day and not the present ones.
QString TfrmQAI070::SearchSQL()
{
    const QString empNo = edtSearchEMP_NO->text();
    // The two tables are listed with a comma, and the condition that joins them follows the rights
    // filter. The filter must therefore open the where clause; without the join condition each
    // record would pair with every employee.
    return QStringLiteral("select ") + EmpColumnsSQL(EmpColsBasic, QStringLiteral("B"), SqlExpr("A.MEXA_DATE"), true)
        + QStringLiteral("       A.MEXA_DATE, A.MEXA_JUDG, A.MEXA_HOSP_NAME, A.MEXA_OPIN, A.MEXA_RESULT\n"
                         "  from QA100MS A, QA010MS B\n")
        + DeptRightsFilter(662, empNo.isEmpty() ? 2 : 0, {}, true, {}, QStringLiteral("B"), empNo)
        + QStringLiteral("   and A.EMP_NO = B.EMP_NO\n   and ") + EmpNoLikeSQL(QStringLiteral("A.EMP_NO"))
        + QStringLiteral("\n   and A.MEXA_DATE between :pMEXA_DATE_From and :pMEXA_DATE_To\n"
                         " order by A.MEXA_DATE desc, A.EMP_NO");
}

// Has to supply the employee number and both date bounds, since SearchSQL() always names these
// parameters.
void TfrmQAI070::BindSearch(db::Query &query)
{
    BindEmpAndDates(query, medSearchMEXA_DATE_From, medSearchMEXA_DATE_To);
}

// The field checks run before the duplicate check, which has to ask the database. The judgement
// and the institution are required, and blanks alone do not count; findings and result may stay
// empty.
bool TfrmQAI070::CheckSave()
{
    const QString caption = QStringLiteral("입력오류");
    if (!CheckEmpAndDate(medMEXA_DATE))
        return false;
    if (dedMEXA_JUDG->text().trimmed().isEmpty())
        return Refuse(dedMEXA_JUDG, QStringLiteral("종합판정을 입력하세요."), caption);
    if (dedMEXA_HOSP_NAME->text().trimmed().isEmpty())
        return Refuse(dedMEXA_HOSP_NAME, QStringLiteral("의료기관을 입력하세요."), caption);
    return CheckDateDuplicate(medMEXA_DATE, QStringLiteral("QA100MS"), QStringLiteral("MEXA_DATE"));
}

QString TfrmQAI070::InsertSQL()
{
    return QStringLiteral("insert into QA100MS (EMP_NO, MEXA_DATE, MEXA_JUDG, MEXA_HOSP_NAME, MEXA_OPIN, MEXA_RESULT,\n"
                          "                     U_EMP_NO, U_DATE, U_IP)\n"
                          "values (:pEMP_NO, :pMEXA_DATE, :pMEXA_JUDG, :pMEXA_HOSP_NAME, :pMEXA_OPIN, :pMEXA_RESULT,\n"
                          "        :pU_EMP_NO, :pU_DATE, :pU_IP)");
}

// The date itself can be changed, so the row is found by its old date. With the new date in the
// where clause, a corrected date would match no row, or another one.
QString TfrmQAI070::UpdateSQL()
{
    return QStringLiteral(
        "update QA100MS\n"
        "   set MEXA_DATE = :pMEXA_DATE, MEXA_JUDG = :pMEXA_JUDG, MEXA_HOSP_NAME = :pMEXA_HOSP_NAME,\n"
        "       MEXA_OPIN = :pMEXA_OPIN, MEXA_RESULT = :pMEXA_RESULT,\n"
        "       U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP\n"
        " where EMP_NO = :pEMP_NO\n"
        "   and MEXA_DATE = :pOld_MEXA_DATE");
}

// Fills in the employee columns as of the check-up date, in line with what SearchSQL() returns for
// the row.
void TfrmQAI070::CompleteRow()
{
    CompleteEmpNames(medMEXA_DATE->text(), true);
}

QString TfrmQAI070::DeleteText()
{
    return EmpIdentification() + QStringLiteral("\r검진 : [") + medMEXA_DATE->text() + QStringLiteral("] ")
        + dedMEXA_JUDG->text() + QStringLiteral("\r\r");
}

// Employee and date together name one record; the number alone would remove the employee's whole
// history.
QString TfrmQAI070::DeleteSQL()
{
    return QStringLiteral("delete from QA100MS where EMP_NO = :pEMP_NO and MEXA_DATE = :pMEXA_DATE");
}
