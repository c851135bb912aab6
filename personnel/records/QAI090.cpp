/*
 * Lists and edits the rows of QA060MS, with a search panel, a result grid and an input panel that
 * share the dataset cdsLang. The constructor builds the controls and hands grid and dataset to the
 * base form, and FormCreate then sets the starting state. A search rests on three methods that
 * must agree: CheckSearch vets the conditions, SearchSQL writes the statement and BindSearch fills
 * its parameters by name. A result is identified by employee and test date, so CheckSave looks for
 * duplicates of that pair, and UpdateSQL finds its row by the date held before the edit.
 */
#include "personnel/records/QAI090.h"

#include "framework/binding/Binding.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/Validation.h"
#include "framework/lib/WorkPeriod.h"
#include "framework/lookup/LookupConfig.h"
#include "platform/db/Query.h"

#include <QRadioButton>

using namespace insa;
using forms::Builder;
using forms::CodeItems;

namespace {

// Pairs of caption and stored code. The input combo and the DecodeSQL column of the list both use
// them, so a code reads the same in both places.
const CodeItems kLangBeforeAfter { { "전", "1" }, { "후", "2" } };
const QString kLangDateMask = QStringLiteral("9999-99-99;1;_");

} // namespace

TfrmQAI090::TfrmQAI090(QWidget *parent)
    : TfrmOneTopic(parent)
{
    setObjectName(QStringLiteral("frmQAI090"));
    setWindowTitle(QStringLiteral("어학 관리"));
    AddSearchEmployee();
    Builder s(panSearch);
    edtSearchLANG_CODE = s.edit(QStringLiteral("edtSearchLANG_CODE"), QStringLiteral("어학구분"), 30, 2);
    ppwSearchLANG_CODE = s.add<TPopupBtn>(QStringLiteral("ppwSearchLANG_CODE"));
    wlbSearchLANG_NAME = s.label(QStringLiteral("wlbSearchLANG_NAME"), QString());
    wlbSearchLANG_NAME->setMinimumWidth(70);
    medSearchLANG_DATE_From
        = s.maskEdit(QStringLiteral("medSearchLANG_DATE_From"), QStringLiteral("평가일자"), kLangDateMask);
    medSearchLANG_DATE_To = s.maskEdit(QStringLiteral("medSearchLANG_DATE_To"), QStringLiteral("~"), kLangDateMask);
    // The order of the buttons matters: BindSearch turns the index into a code through the string
    // " 12", so index 1 must stay 전 and index 2 must stay 후, as in kLangBeforeAfter.
    rdgSearchLANG_COMP_BA_TYPE = s.radioGroup(QStringLiteral("rdgSearchLANG_COMP_BA_TYPE"), QStringLiteral("입사전후"),
        { QStringLiteral("전체"), QStringLiteral("전"), QStringLiteral("후") });
    rbtSearchLANG_COMP_BA_TYPE_All = rdgSearchLANG_COMP_BA_TYPE->button(0);
    rbtSearchLANG_COMP_BA_TYPE_1 = rdgSearchLANG_COMP_BA_TYPE->button(1);
    rbtSearchLANG_COMP_BA_TYPE_2 = rdgSearchLANG_COMP_BA_TYPE->button(2);
    rbtSearchLANG_COMP_BA_TYPE_All->setObjectName(QStringLiteral("rbtSearchLANG_COMP_BA_TYPE_All"));
    rbtSearchLANG_COMP_BA_TYPE_1->setObjectName(QStringLiteral("rbtSearchLANG_COMP_BA_TYPE_1"));
    rbtSearchLANG_COMP_BA_TYPE_2->setObjectName(QStringLiteral("rbtSearchLANG_COMP_BA_TYPE_2"));

    cdsLang = Builder::dataSet(this, QStringLiteral("cdsLang"));
    rgrLang = Builder(panDisp).grid(QStringLiteral("rgrLang"), cdsLang,
        { { "EMP_NO", "사원번호", 70 }, { "EMP_K_NAME", "성명", 70 }, { "ANN_AFF_DEPT_NAME", "부서", 120 },
            { "ANN_POS_NAME", "직위", 60 }, { "ANN_CLS_NAME", "직급", 60 }, { "LANG_DATE", "평가일자", 80 },
            { "LANG_NAME", "어학구분", 70 }, { "LANG_READ_PNT", "독해(점수/총점)", 100 },
            { "LANG_HEAR_PNT", "듣기(점수/총점)", 100 }, { "LANG_TOT_PNT", "총점(점수/만점)", 100 },
            { "LANG_RANK", "석차(등위/총원)", 100 }, { "LANG_ORGN_NAME", "평가기관", 120 },
            { "LANG_COMP_BA_TYPE_NAME", "입사전후", 60 }, { "LANG_REMARKS", "비고", 150 } });
    // The two fixed columns are simply the first two of the list above, employee number and name.
    // Putting another column in front of them would change which ones are fixed.
    rgrLang->setFixedColumns(2);

    SetRecordList(cdsLang, rgrLang);
    Builder in(panInput);
    AddInputEmployee(in);
    medLANG_DATE = in.dateEdit(QStringLiteral("medLANG_DATE"), QStringLiteral("평가일자"));
    Builder code = in.row();
    dedLANG_CODE = code.dbEdit(
        QStringLiteral("dedLANG_CODE"), QStringLiteral("어학구분"), cdsLang, QStringLiteral("LANG_CODE"), 30);
    // Two characters is also the exact length that CheckSave demands of this code.
    dedLANG_CODE->setMaxLength(2);
    ppwLANG_CODE = code.add<TPopupBtn>(QStringLiteral("ppwLANG_CODE"));
    dedLANG_NAME = code.dbEdit(QStringLiteral("dedLANG_NAME"), QString(), cdsLang, QStringLiteral("LANG_NAME"), 90);
    // The name belongs to the code and is not typed: it comes from the LANG_NAME column, which
    // SearchSQL derives from LANG_CODE and which InsertSQL and UpdateSQL do not write.
    dedLANG_NAME->setReadOnly(true);
    dedLANG_NAME->setEnabled(false);
    // Ties an input box to a column of cdsLang. Captions are Korean and must go through fromUtf8,
    // while control and field names are plain ASCII, for which QLatin1String is enough.
    const auto edit = [&](const char *name, const char *caption, const char *field) {
        return in.dbEdit(QLatin1String(name), QString::fromUtf8(caption), cdsLang, QLatin1String(field));
    };
    dedLANG_READ_PNT = edit("dedLANG_READ_PNT", "독해(점수/만점)", "LANG_READ_PNT");
    dedLANG_HEAR_PNT = edit("dedLANG_HEAR_PNT", "듣기(점수/만점)", "LANG_HEAR_PNT");
    dedLANG_TOT_PNT = edit("dedLANG_TOT_PNT", "총점(점수/만점)", "LANG_TOT_PNT");
    dedLANG_RANK = edit("dedLANG_RANK", "석차(등위/총원)", "LANG_RANK");
    dedLANG_ORGN_NAME = edit("dedLANG_ORGN_NAME", "평가기관", "LANG_ORGN_NAME");
    cmbLANG_COMP_BA_TYPE
        = in.combo(QStringLiteral("cmbLANG_COMP_BA_TYPE"), QStringLiteral("입사전후"), kLangBeforeAfter);
    dedLANG_REMARKS = edit("dedLANG_REMARKS", "비고", "LANG_REMARKS");
    SetKeyControls({ dedEMP_NO, ppwEMP_NO, dedEMP_K_NAME });
    // The test date is part of the row's identity but not among the key controls above, so its
    // earlier value is kept for the pOld_LANG_DATE parameter of UpdateSQL.
    KeepValueOf(QStringLiteral("LANG_DATE"));
}

void TfrmQAI090::FormCreate()
{
    TfrmOneTopic::FormCreate();
    HideOutput(false);
    // "All" is chosen before OpenOnOwnNumber at the end, so that the search conditions are already
    // in their starting state by then.
    rbtSearchLANG_COMP_BA_TYPE_All->setChecked(true);
    SetEmployeePopups(646, 2);
    // The search picker and the input picker use the same code list, Q034, from which SearchSQL
    // also takes the language name.
    for (TPopupBtn *button : { ppwSearchLANG_CODE, ppwLANG_CODE })
        SetCodePopup(button, 0, QStringLiteral("Q034"), {}, 2);
    SetInputState(0);
    OpenOnOwnNumber();
}

// Rights are only taken away here: without the department right the four flags drop to 0, and with
// it they keep the values they already had.
void TfrmQAI090::InputStateSet(int)
{
    if (!HasDeptRight(2, QString()))
        AllowAdd = AllowEdit = AllowDelete = AllowExcel = 0;
}

// ---- Search

bool TfrmQAI090::CheckSearch()
{
    const QString caption = QStringLiteral("조건오류");
    if (!CheckSearchEmpNo())
        return false;
    if (!IsValidDate(medSearchLANG_DATE_From->text(), true))
        return Refuse(medSearchLANG_DATE_From, QStringLiteral("평가일자(From)를 제대로 입력하세요."), caption);
    if (!IsValidDate(medSearchLANG_DATE_To->text(), true))
        return Refuse(medSearchLANG_DATE_To, QStringLiteral("평가일자(To)를 제대로 입력하세요."), caption);
    return true;
}

// The fragments have to fit together. The text of EmpColumnsSQL must end with a comma because
// another column follows it, and DeptRightsFilter must supply the "where", because the next
// condition starts with "and". An empty LANG_CODE or LANG_COMP_BA_TYPE parameter, or a NULL one
// through COALESCE, leaves the pattern '%', which matches every value that is not NULL; a language
// code of "1" would give '1%'.
QString TfrmQAI090::SearchSQL()
{
    const QString empNo = edtSearchEMP_NO->text();
    return QStringLiteral("select ") + EmpColumnsSQL(EmpColsBasic, QStringLiteral("B"), SqlExpr("A.LANG_DATE"), true)
        + QStringLiteral("       A.LANG_DATE, A.LANG_CODE,\n       ")
        + CodeNameSQL(QStringLiteral("Q034"), SqlExpr("A.LANG_CODE"))
        + QStringLiteral(" LANG_NAME,\n"
                         "       A.LANG_TOT_PNT, A.LANG_READ_PNT, A.LANG_HEAR_PNT, A.LANG_RANK, A.LANG_ORGN_NAME,\n"
                         "       A.LANG_COMP_BA_TYPE, ")
        + DecodeSQL(QStringLiteral("A.LANG_COMP_BA_TYPE"), kLangBeforeAfter)
        + QStringLiteral(" LANG_COMP_BA_TYPE_NAME,\n"
                         "       A.LANG_REMARKS\n"
                         "  from QA060MS A, QA010MS B\n")
        + DeptRightsFilter(646, empNo.isEmpty() ? 2 : 0, {}, true, {}, QStringLiteral("B"), empNo)
        + QStringLiteral("   and A.EMP_NO = B.EMP_NO\n   and ") + EmpNoLikeSQL(QStringLiteral("A.EMP_NO"))
        + QStringLiteral(
            "\n   and A.LANG_CODE like COALESCE(CAST(:pLANG_CODE AS VARCHAR(2)), '') || '%'\n"
            "   and A.LANG_DATE between :pLANG_DATE_From and :pLANG_DATE_To\n"
            "   and A.LANG_COMP_BA_TYPE like COALESCE(CAST(:pLANG_COMP_BA_TYPE AS VARCHAR(1)), '') || '%'\n"
            " order by A.LANG_DATE desc, A.EMP_NO");
}

void TfrmQAI090::BindSearch(db::Query &query)
{
    query.bind(QStringLiteral("pEMP_NO"), SearchEmpNo());
    query.bind(QStringLiteral("pLANG_CODE"), edtSearchLANG_CODE->text());
    // DateOrDefault fills in for an end of the range left empty, since "between" with a NULL bound
    // would find no rows.
    query.bind(QStringLiteral("pLANG_DATE_From"), DateOrDefault(medSearchLANG_DATE_From->text(), 2));
    query.bind(QStringLiteral("pLANG_DATE_To"), DateOrDefault(medSearchLANG_DATE_To->text(), 3));
    // Index 0 picks the blank in " 12", which trimmed() makes empty, so the pattern becomes '%'.
    // Index 2 picks "2" and the pattern '2%'.
    query.bind(
        QStringLiteral("pLANG_COMP_BA_TYPE"), RadioValue(rdgSearchLANG_COMP_BA_TYPE, QStringLiteral(" 12")).trimmed());
}

// ---- Save and delete

bool TfrmQAI090::CheckSave()
{
    const QString caption = QStringLiteral("입력오류");
    if (!CheckEmpAndDate(medLANG_DATE, QStringLiteral("평가일자")))
        return false;
    if (dedLANG_CODE->text().trimmed().size() != 2)
        return Refuse(dedLANG_CODE, QStringLiteral("어학구분을 입력하세요."), caption);
    if (cmbLANG_COMP_BA_TYPE->code().isEmpty())
        return Refuse(cmbLANG_COMP_BA_TYPE, QStringLiteral("입사전후를 선택하세요."), caption);
    // Comes last, when employee and date have already passed their own check. UpdateSQL and
    // DeleteSQL find a row by these two values alone, so a second row with the same pair could not
    // be told apart from the first.
    return CheckDateDuplicate(
        medLANG_DATE, QStringLiteral("QA060MS"), QStringLiteral("LANG_DATE"), QStringLiteral("평가일자"));
}

QString TfrmQAI090::InsertSQL()
{
    return QStringLiteral(
        "insert into QA060MS (EMP_NO, LANG_DATE, LANG_CODE, LANG_TOT_PNT, LANG_READ_PNT, LANG_HEAR_PNT, LANG_RANK,\n"
        "                     LANG_ORGN_NAME, LANG_COMP_BA_TYPE, LANG_REMARKS, U_EMP_NO, U_DATE, U_IP)\n"
        "values (:pEMP_NO, :pLANG_DATE, :pLANG_CODE, :pLANG_TOT_PNT, :pLANG_READ_PNT, :pLANG_HEAR_PNT, :pLANG_RANK,\n"
        "        :pLANG_ORGN_NAME, :pLANG_COMP_BA_TYPE, :pLANG_REMARKS, :pU_EMP_NO, :pU_DATE, :pU_IP)");
}

// The "set" part may change LANG_DATE itself, so the "where" part must use the old date. With the
// new one, moving a result to another day would match no row.
QString TfrmQAI090::UpdateSQL()
{
    return QStringLiteral(
        "update QA060MS\n"
        "   set LANG_DATE = :pLANG_DATE, LANG_CODE = :pLANG_CODE, LANG_TOT_PNT = :pLANG_TOT_PNT,\n"
        "       LANG_READ_PNT = :pLANG_READ_PNT, LANG_HEAR_PNT = :pLANG_HEAR_PNT, LANG_RANK = :pLANG_RANK,\n"
        "       LANG_ORGN_NAME = :pLANG_ORGN_NAME, LANG_COMP_BA_TYPE = :pLANG_COMP_BA_TYPE,\n"
        "       LANG_REMARKS = :pLANG_REMARKS, U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP\n"
        " where EMP_NO = :pEMP_NO\n"
        "   and LANG_DATE = :pOld_LANG_DATE");
}

void TfrmQAI090::CompleteRow()
{
    // Passes the test date, the same date that SearchSQL gives to EmpColumnsSQL for the list.
    CompleteEmpNames(medLANG_DATE->text(), true);
}

QString TfrmQAI090::DeleteText()
{
    // The text is taken from the input panel, not from the grid, and \r separates its lines.
    return EmpIdentification() + QStringLiteral("\r어학 : [") + medLANG_DATE->text() + QStringLiteral("] ")
        + dedLANG_NAME->text() + QStringLiteral("\r\r");
}

QString TfrmQAI090::DeleteSQL()
{
    return QStringLiteral("delete from QA060MS where EMP_NO = :pEMP_NO and LANG_DATE = :pLANG_DATE");
}
