/*
 * Keeps detailed health check results in QA180DT, where employee number and first check date
 * together identify a row, on top of the list and save flow of TfrmOneTopic. One column list
 * drives the select, insert and update statements, so the three stay in agreement. The constructor
 * builds most inputs from a table and enters them in Inputs under their column names, which is how
 * the second check's inputs are found again for locking. selectSQL serves both the list and the
 * all-data export: it adds a condition only for a filter that is filled, and BindSearch binds
 * those optional parameters only where the statement has them.
 */
#include "personnel/records/QAI230.h"

#include "framework/binding/Binding.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/Validation.h"
#include "framework/lib/WorkPeriod.h"
#include "framework/lookup/LookupConfig.h"
#include "platform/db/Like.h"
#include "platform/db/Query.h"

#include <QScrollArea>

using namespace insa;
using forms::Builder;
using forms::CodeItems;

namespace {

// Every data column of QA180DT in the order of the statements: header, measurements, judgement.
const QStringList kDetailColumns = [] {
    // EMP_NO must stay first: UpdateSQL skips the first entry because the employee number belongs
    // to the where clause and is not set.
    QStringList c { "EMP_NO", "MEXA_1_DATE", "MEXA_2_DATE", "MEXA_CNT", "MEXA_RESULT1", "MEXA_RESULT2",
        "MEXA_HOSP_CODE", "MEXA_HEIGHT", "MEXA_WEIGHT", "MEXA_WAIST", "MEXA_FAT_RATE", "MEXA_FAT", "MEXA_EYE_L",
        "MEXA_EYE_R", "MEXA_EAR_L", "MEXA_EAR_R" };
    // Builds the names from a stem and its numbers, so "CIRCLE" with 21 gives MEXA_CIRCLE_21. The
    // numbers are listed one by one because they have gaps.
    const auto numbered = [&](const char *stem, std::initializer_list<int> numbers) {
        for (int n : numbers)
            c << QStringLiteral("MEXA_%1_%2").arg(QLatin1String(stem)).arg(n);
    };
    // The numbers 21 and 22 hold the second check's blood pressure, beside 1 and 2 for the first.
    // GLYCO and BLOOD number their repeated values from 21 in the same way.
    numbered("CIRCLE", { 1, 2, 3, 4, 5, 6, 7, 8, 21, 22 });
    numbered("LIVER", { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13 });
    numbered("GLYCO", { 1, 2, 3, 21, 22 });
    numbered("BLOOD", { 1, 2, 3, 4, 21 });
    numbered("URIN", { 1, 2, 3, 4, 5, 6, 7, 8, 9 });
    numbered("CHEST", { 1, 2, 3, 4 });
    numbered("ETC", { 1, 2, 3 });
    numbered("MEDI", { 1, 2, 3, 4 });
    c << "MEXA_CHECKUP"
      << "MEXA_TEST";
    numbered("A", { 1, 2, 3, 4 });
    numbered("D", { 1, 2, 3, 4 });
    numbered("B", { 1, 2, 3, 4 });
    numbered("C", { 1, 2, 3, 4 });
    c << "MEXA_OPIN";
    return c;
}();

// The combo boxes' stored values (a name without a code stores the name itself).
CodeItems texts(std::initializer_list<const char *> names, bool emptyFirst = true)
{
    // The optional empty entry comes first and has neither name nor value, which lets the user
    // leave the field blank or clear it again. Name and value are otherwise the same text, so
    // rewording a name here also changes what is stored from then on.
    CodeItems items;
    if (emptyFirst)
        items.append({ QString(), QString() });
    for (const char *n : names)
        items.append({ QString::fromUtf8(n), QString::fromUtf8(n) });
    return items;
}

CodeItems results1()
{
    // Plain texts and short codes are mixed in one list: 정상A is stored as it reads, while 일반 질환의심
    // is stored as R1. The second call of texts passes false, since the list already starts with
    // an empty entry.
    CodeItems items = texts({ "정상A", "정상B" });
    items.append({ QStringLiteral("2차검진 대상자(질환의심자)"), QStringLiteral("R") });
    items.append({ QStringLiteral("일반 질환의심"), QStringLiteral("R1") });
    items += texts({ "건강주의", "일반질병" }, false);
    return items;
}

CodeItems results2()
{
    // The same name 일반 질환의심 is stored as R2 here but as R1 for the first check, so a stored code
    // also tells which check it came from. selectSQL relies on this when it names the codes for
    // the export.
    CodeItems items = texts({ "정상A", "정상B", "건강주의", "직업병유소견자", "일반질병유소견자", "단순요양",
        "휴무요양", "3차검진 대상자(질환의심자)" });
    items.append({ QStringLiteral("일반 질환의심"), QStringLiteral("R2") });
    return items;
}

// The names the list gives to the earlier result codes.
const CodeItems kOldResults { { "정상", "정상" }, { "건강주의", "C" }, { "직업병유소견자", "D1" },
    { "일반질병유소견자", "D2" }, { "단순요양", "F" }, { "휴무요양", "G" }, { "2차검진 대상자(질환의심자)", "R" } };

// The edits of the second check and the later tests, locked once the first check-up date is left.
const QStringList kSecondCheck { "MEXA_CIRCLE_3", "MEXA_CIRCLE_6", "MEXA_CIRCLE_7", "MEXA_CIRCLE_21", "MEXA_CIRCLE_22",
    "MEXA_LIVER_3", "MEXA_LIVER_5", "MEXA_LIVER_6", "MEXA_LIVER_7", "MEXA_LIVER_8", "MEXA_LIVER_10", "MEXA_LIVER_11",
    "MEXA_LIVER_12", "MEXA_LIVER_13", "MEXA_GLYCO_3", "MEXA_BLOOD_2", "MEXA_GLYCO_21", "MEXA_GLYCO_22", "MEXA_BLOOD_21",
    "MEXA_BLOOD_3", "MEXA_BLOOD_4", "MEXA_URIN_5", "MEXA_URIN_6", "MEXA_URIN_7", "MEXA_CHEST_2", "MEXA_CHEST_3",
    "MEXA_CHEST_4", "MEXA_ETC_1", "MEXA_ETC_2", "MEXA_ETC_3" };

// The all-data export: title and field.
const QVector<QPair<const char *, const char *>> kExcel { { "성명", "EMP_K_NAME" }, { "사원번호", "EMP_NO" },
    { "부서", "ANN_AFF_DEPT_NAME" }, { "직급", "ANN_CLS_NAME" }, { "직위", "ANN_POS_NAME" },
    { "1차검진", "MEXA_1_DATE" }, { "2차검진", "MEXA_2_DATE" }, { "회차", "MEXA_CNT" },
    { "1차검진결과", "MEXA_RESULT_NAME1" }, { "2차검진결과", "MEXA_RESULT_NAME2" }, { "검진기관", "MEXA_HOSP_NAME" },
    { "신장", "MEXA_HEIGHT" }, { "체중", "MEXA_WEIGHT" }, { "허리둘레", "MEXA_WAIST" },
    { "체질량지수", "MEXA_FAT_RATE" }, { "시력(좌)", "MEXA_EYE_L" }, { "시력(우)", "MEXA_EYE_R" },
    { "청력(좌)", "MEXA_EAR_L" }, { "청력(우)", "MEXA_EAR_R" }, { "과거병", "MEXA_MEDI_1" },
    { "생활습관", "MEXA_MEDI_2" }, { "외상 및 후유증", "MEXA_MEDI_3" }, { "일반상태", "MEXA_MEDI_4" },
    { "혈압(고)", "MEXA_CIRCLE_1" }, { "혈압(저)", "MEXA_CIRCLE_2" }, { "정밀안저", "MEXA_CIRCLE_3" },
    { "심전도검사", "MEXA_CIRCLE_4" }, { "총콜레스테", "MEXA_CIRCLE_5" }, { "트리글리세라이드", "MEXA_CIRCLE_6" },
    { "HDL", "MEXA_CIRCLE_7" }, { "LDL", "MEXA_CIRCLE_8" }, { "2차혈압(고)", "MEXA_CIRCLE_21" },
    { "2차혈압(저)", "MEXA_CIRCLE_22" }, { "SGOT", "MEXA_LIVER_1" }, { "SGPT", "MEXA_LIVER_2" },
    { "알부민", "MEXA_LIVER_3" }, { "감마GTP", "MEXA_LIVER_4" }, { "총단백", "MEXA_LIVER_5" },
    { "빌리루린", "MEXA_LIVER_6" }, { "알카리포스파타제", "MEXA_LIVER_7" }, { "유산화탈수효과", "MEXA_LIVER_8" },
    { "알파휘도단백", "MEXA_LIVER_9" }, { "간염", "MEXA_LIVER_10" }, { "간염항체", "MEXA_LIVER_11" },
    { "간염검사결과", "MEXA_LIVER_12" }, { "빌리루빈(직접)", "MEXA_LIVER_13" }, { "식전혈", "MEXA_GLYCO_1" },
    { "식후혈당", "MEXA_GLYCO_2" }, { "정밀안저검사", "MEXA_GLYCO_3" }, { "2차식전혈당", "MEXA_GLYCO_21" },
    { "2차식후혈당", "MEXA_GLYCO_22" }, { "혈색소", "MEXA_BLOOD_1" }, { "헤마토크리트", "MEXA_BLOOD_2" },
    { "백혈구", "MEXA_BLOOD_3" }, { "적혈수", "MEXA_BLOOD_4" }, { "2차혈색소", "MEXA_BLOOD_21" },
    { "요당", "MEXA_URIN_1" }, { "요단백", "MEXA_URIN_2" }, { "요잠혈", "MEXA_URIN_3" }, { "요.PH", "MEXA_URIN_4" },
    { "요침사", "MEXA_URIN_5" }, { "요소질소", "MEXA_URIN_6" }, { "크레아티닌", "MEXA_URIN_7" },
    { "요산", "MEXA_URIN_8" }, { "신사구체여과율", "MEXA_URIN_9" }, { "간접촬영", "MEXA_CHEST_1" },
    { "직접촬영", "MEXA_CHEST_2" }, { "결핵균밀집도", "MEXA_CHEST_3" }, { "균배양검사", "MEXA_CHEST_4" },
    { "소음", "MEXA_ETC_1" }, { "유기용제", "MEXA_ETC_2" }, { "기타", "MEXA_ETC_3" }, { "정상B_1", "MEXA_A_1" },
    { "정상B2", "MEXA_A_2" }, { "정상B_3", "MEXA_A_3" }, { "정상B_4", "MEXA_A_4" }, { "건강주의1", "MEXA_D_1" },
    { "건강주의2", "MEXA_D_2" }, { "일반질병_1", "MEXA_B_1" }, { "일반질병_2", "MEXA_B_2" },
    { "일반질병_3", "MEXA_B_3" }, { "일반질병4", "MEXA_B_4" }, { "질환의심자1", "MEXA_C_1" },
    { "질환의심자_2", "MEXA_C_2" }, { "질환의심자3", "MEXA_C_3" }, { "질환의심자4", "MEXA_C_4" },
    { "판정", "MEXA_OPIN" } };

} // namespace

TfrmQAI230::TfrmQAI230(QWidget *parent)
    : TfrmOneTopic(parent)
{
    setObjectName(QStringLiteral("frmQAI230"));
    setWindowTitle(QStringLiteral("건강검진상세"));
    AddSearchEmployee();
    Builder s(panSearch);
    // The period is entered in whole months; BindSearch widens it to the first and last day.
    const QString month = QStringLiteral("9999-99;0;_");
    medSearchMEXA_DATE_From
        = s.maskEdit(QStringLiteral("medSearchMEXA_DATE_From"), QStringLiteral("검진월"), month, 60);
    medSearchMEXA_DATE_To = s.maskEdit(QStringLiteral("medSearchMEXA_DATE_To"), QStringLiteral("~"), month, 60);
    cmbsearch_part = s.combo(QStringLiteral("cmbsearch_part"), QStringLiteral("부서"), {}, 110);
    cmdserch_age = s.combo(QStringLiteral("cmdserch_age"), QStringLiteral("연령"),
        texts({ "20대", "30대", "40대", "50대", "60대", "70대" }, false), 60);
    cmbserch_disease = s.combo(QStringLiteral("cmbserch_disease"), QStringLiteral("질병"),
        texts({ "폐결핵 및 기타 휴부질환", "고혈압", "고지혈증", "간장질환", "당뇨질환", "신장질환", "빈혈증" }, false),
        110);
    cmbsearch_jud = s.combo(QStringLiteral("cmbsearch_jud"), QStringLiteral("판정"),
        texts({ "정상A", "정상B", "건강주의", "직업병유소견자", "일반질병유소견자", "단순요양", "휴무요양",
            "2차검진대상자" }),
        110);
    // Filters: a typed or chosen text, empty for none.
    for (auto *combo : { cmbsearch_part, cmdserch_age, cmbserch_disease, cmbsearch_jud })
        combo->setEditable(true);

    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    rgrDef = Builder(panDisp).grid(QStringLiteral("rgrDef"), cdsDef,
        { { "EMP_NO", "사원번호", 70 }, { "EMP_K_NAME", "성명", 60 }, { "MEXA_1_DATE", "1차검진일자", 80 },
            { "ANN_AFF_DEPT_NAME", "부서명", 100 }, { "ANN_POS_NAME", "직위", 50 }, { "ANN_CLS_NAME", "직급", 50 },
            { "MEXA_CNT", "실시차수", 60 }, { "MEXA_RESULT_NAME1", "1차검진결과", 100 },
            { "MEXA_RESULT_NAME2", "2차검진결과", 100 }, { "MEXA_HOSP_NAME", "검진기관", 100 } });
    // The export has its own data set and a grid that stays hidden, so loading it leaves the rows
    // in cdsDef alone. The grid supplies the titles and the column order of kExcel.
    cdsExcel = Builder::dataSet(this, QStringLiteral("cdsExcel"));
    QVector<widgets::GridColumn> excel;
    // Each field must be a column or alias that selectSQL(true) returns, such as MEXA_RESULT_NAME1
    // for the decoded result. The titles are Korean and need fromUtf8, whereas the field names are
    // plain ASCII.
    for (const auto &[title, field] : kExcel)
        excel.append({ QLatin1String(field), QString::fromUtf8(title), 80 });
    rgrExcel = Builder(panDisp).grid(QStringLiteral("rgrExcel"), cdsExcel, excel);
    rgrExcel->hide();

    SetRecordList(cdsDef, rgrDef);
    panInput->setFixedWidth(640);
    Builder in(panInput);
    in.captionWidth(80);
    AddInputEmployee(in);
    Builder dates = in.row();
    medMEXA_1_DATE = dates.dateEdit(QStringLiteral("medMEXA_1_DATE"), QStringLiteral("1차검진일자"));
    medMEXA_2_DATE = dates.dateEdit(QStringLiteral("medMEXA_2_DATE"), QStringLiteral("2차검진일자"));
    Builder hosp = in.row();
    Inputs.insert(QStringLiteral("MEXA_CNT"),
        hosp.dbEdit(QStringLiteral("dedMEXA_CNT"), QStringLiteral("실시회차"), cdsDef, QStringLiteral("MEXA_CNT"), 40));
    dedMEXA_HOSP_CODE = hosp.dbEdit(
        QStringLiteral("dedMEXA_HOSP_CODE"), QStringLiteral("검진기관"), cdsDef, QStringLiteral("MEXA_HOSP_CODE"), 50);
    ppwMEXA_HOSP_CODE = hosp.add<TPopupBtn>(QStringLiteral("ppwMEXA_HOSP_CODE"));
    dedMEXA_HOSP_NAME
        = hosp.dbEdit(QStringLiteral("dedMEXA_HOSP_NAME"), QString(), cdsDef, QStringLiteral("MEXA_HOSP_NAME"));
    // The name comes from QA190MS through the join in selectSQL and is not a column of QA180DT. It
    // is therefore only displayed; the code beside it is what gets stored.
    dedMEXA_HOSP_NAME->setReadOnly(true);
    dedMEXA_HOSP_NAME->setEnabled(false);

    // The rest of the record, three items to a line: a text ("dbe"), a list ("cmb"), nothing
    // for the columns kept unchanged.
    struct Item
    {
        const char *column, *caption;
        // An empty list makes the item a text field bound to cdsDef, a filled one a combo box with
        // these entries.
        CodeItems items = {};
    };
    const CodeItems ear = texts({ "정상", "비정상" }, false);
    const CodeItems managed = texts({ "비만관리", "혈압관리", "콜레스테롤관리", "간기능관리", "당뇨관리",
        "신장기능관리", "빈혈관리", "기타질환관리" });
    const CodeItems diseases = texts(
        { "폐결핵 및 기타흉부질환", "고혈압", "이상지질혈증의심", "간장질환", "당뇨질환", "신장질환", "빈혈증" });
    const CodeItems suspected = texts({ "폐결핵의심", "기타흉부질환의심", "고혈압의심", "이상지질혈증의심",
        "간장질환의심", "당뇨질환의심", "신장질환의심", "빈혈증의심", "기타질환의심" });
    const QVector<Item> items { { "MEXA_RESULT1", "1차결과", results1() }, { "MEXA_RESULT2", "2차결과", results2() },
        { "MEXA_HEIGHT", "신장(Cm)" }, { "MEXA_WEIGHT", "체중(kg)" }, { "MEXA_WAIST", "허리둘레" },
        { "MEXA_FAT_RATE", "체질량지수" }, { "MEXA_EYE_L", "시력(좌)" }, { "MEXA_EYE_R", "시력(우)" },
        { "MEXA_EAR_L", "청력(좌)", ear }, { "MEXA_EAR_R", "청력(우)", ear }, { "MEXA_CIRCLE_1", "혈압(고)" },
        { "MEXA_CIRCLE_2", "혈압(저)" }, { "MEXA_CIRCLE_21", "2차혈압(고)" }, { "MEXA_CIRCLE_22", "2차혈압(저)" },
        { "MEXA_CIRCLE_3", "정밀안저" },
        { "MEXA_CIRCLE_4", "심전도검사",
            texts({ "정상", "부정맥", "협심증", "고혈압", "심장염", "전해질대사 이상", "기타" }) },
        { "MEXA_CIRCLE_5", "총콜레스테롤" }, { "MEXA_CIRCLE_6", "트리글리세" }, { "MEXA_CIRCLE_7", "HDL" },
        { "MEXA_CIRCLE_8", "LDL" }, { "MEXA_URIN_2", "요단백" }, { "MEXA_URIN_7", "크레아티닌" },
        { "MEXA_URIN_9", "신사구체" }, { "MEXA_CHEST_1", "간접촬영" }, { "MEXA_CHEST_2", "직접촬영" },
        { "MEXA_CHEST_3", "결핵균밀집" }, { "MEXA_CHEST_4", "균배양검사" }, { "MEXA_ETC_1", "소음" },
        { "MEXA_ETC_2", "유기용제" }, { "MEXA_ETC_3", "기타" }, { "MEXA_GLYCO_1", "식전혈당" },
        { "MEXA_GLYCO_2", "식후혈당" }, { "MEXA_GLYCO_21", "2차식전" }, { "MEXA_GLYCO_22", "2차식후" },
        { "MEXA_BLOOD_1", "혈색소" }, { "MEXA_BLOOD_21", "2차혈색소" }, { "MEXA_LIVER_1", "SGOT" },
        { "MEXA_LIVER_2", "SGPT" }, { "MEXA_LIVER_4", "감마GTP" }, { "MEXA_LIVER_10", "B형간염" },
        { "MEXA_LIVER_11", "간염항체" }, { "MEXA_LIVER_12", "검사 결과" }, { "MEXA_MEDI_1", "과거병력" },
        { "MEXA_MEDI_2", "생활습관" }, { "MEXA_MEDI_3", "외상후유증" }, { "MEXA_MEDI_4", "일반상태" },
        { "MEXA_CHECKUP", "진단여부" }, { "MEXA_TEST", "약물치료" }, { "MEXA_A_1", "정상B", managed },
        { "MEXA_A_2", "", managed }, { "MEXA_A_3", "", managed }, { "MEXA_A_4", "", managed },
        { "MEXA_D_1", "건강주의" }, { "MEXA_D_2", "" }, { "MEXA_D_3", "" }, { "MEXA_D_4", "" },
        { "MEXA_B_1", "일반질병", diseases }, { "MEXA_B_2", "", diseases }, { "MEXA_B_3", "", diseases },
        { "MEXA_B_4", "", diseases }, { "MEXA_C_1", "질환의심자", suspected }, { "MEXA_C_2", "", suspected },
        { "MEXA_C_3", "", suspected }, { "MEXA_C_4", "", suspected } };
    // Three measurements to a line; each judgement group of four on a line of its own.
    Builder line = in.row();
    int onLine = 0;
    for (const Item &item : items) {
        const QString column = QLatin1String(item.column);
        // A judgement column has eight characters with its group letter at index 5, as in
        // MEXA_A_1. MEXA_CNT would pass this test too, with its C at index 5, so it has to stay
        // out of this table; its input is built separately above.
        const bool judgement = column.size() == 8 && QStringLiteral("ADBC").contains(column.at(5));
        // An ordinary item opens a new line once three are placed: MEXA_RESULT1, MEXA_RESULT2 and
        // MEXA_HEIGHT fill the first, and MEXA_WEIGHT finds onLine at 3 and starts the next. A
        // judgement column does so only at _1, which keeps _1 to _4 together even though the count
        // passes 3.
        if (judgement ? column.endsWith(QLatin1String("_1")) : onLine == 3) {
            line = in.row();
            onLine = 0;
        }
        ++onLine;
        line.captionWidth(judgement ? 60 : 70);
        const QString caption = QString::fromUtf8(item.caption);
        // The key is the bare column name, without the "dbe" or "cmb" prefix of the control,
        // because lookups go by column. The cast gives both branches of the conditional one
        // pointer type.
        Inputs.insert(column,
            item.items.isEmpty()
                ? static_cast<QWidget *>(
                    line.dbEdit(QStringLiteral("dbe") + column, caption, cdsDef, column, judgement ? 120 : 80))
                : line.combo(QStringLiteral("cmb") + column, caption, item.items, judgement ? 120 : 80));
    }
    // The body-fat grade keeps its list, hidden.
    auto *fat = Builder(panInput).combo(QStringLiteral("cmbMEXA_FAT"), QString(),
        texts({ "저체중", "정상체중", "비만전단", "비만1단계", "비만2단계", "비만3단계" }));
    fat->hide();
    // The hidden combo box is registered like the visible inputs, as MEXA_FAT is among the columns
    // that the insert and update write.
    Inputs.insert(QStringLiteral("MEXA_FAT"), fat);
    Inputs.insert(QStringLiteral("MEXA_OPIN"),
        in.dbMemo(
            QStringLiteral("dmmMEXA_OPIN"), QStringLiteral("소견및조치"), cdsDef, QStringLiteral("MEXA_OPIN"), 40));
    SetKeyControls({ dedEMP_NO, ppwEMP_NO, dedEMP_K_NAME });
    // The first check date is part of what identifies a row and can itself be edited, so UpdateSQL
    // needs the date from before the edit to find the row.
    KeepValueOf(QStringLiteral("MEXA_1_DATE"));
}

void TfrmQAI230::FormCreate()
{
    TfrmOneTopic::FormCreate();
    HideOutput(false);
    grpExcel->show();
    SetEmployeePopups(146, 146);
    // The search starts out on the user's own number. While this field is filled, selectSQL also
    // passes a different mode to DeptRightsFilter than for an empty one.
    edtSearchEMP_NO->setText(SessionEmpNo);
    SetCodePopup(ppwMEXA_HOSP_CODE, 16, {}, {}, 2);
    // The departments of the organisation chart in force, in chart order.
    db::Query q(dbsDB(),
        QStringLiteral("select C.AFF_DEPT_NAME\n"
                       "  from QA170MS A\n"
                       "  join QA170DT B on B.BGN_DATE = A.BGN_DATE\n"
                       "  join QA160MS C on C.AFF_DEPT_CODE = B.AFF_DEPT_CODE\n"
                       " where A.BGN_DATE <= :pTODAY\n"
                       "   and A.END_DATE is null\n"
                       "   and C.DEPT_TYPE in ('2', '3')\n"
                       " order by B.SORT_ORD, B.AFF_DEPT_CODE"));
    // The first ten characters are the date without the time, in the form yyyy-mm-dd.
    q.bind(QStringLiteral("pTODAY"), forms::auditNow().left(10));
    q.exec();
    while (q.next())
        cmbsearch_part->addItem(q.str(0));
    // Qt selects the first item added to an empty combo box. Without this reset the first
    // department would count as a chosen filter in selectSQL.
    cmbsearch_part->setCurrentIndex(-1);
}

void TfrmQAI230::setSecondCheckEditable(bool editable)
{
    for (const QString &column : kSecondCheck)
        if (QWidget *w = Inputs.value(column))
            SetControlEditable(w, !editable, true);
}

// The first check date locks the second check's inputs, the second check date opens them again.
void TfrmQAI230::ControlExit(QWidget *control)
{
    // Leaving a field is what counts, not its content: tabbing through both dates first locks the
    // inputs and then opens them again.
    TfrmOneTopic::ControlExit(control);
    if (control == medMEXA_1_DATE)
        setSecondCheckEditable(false);
    else if (control == medMEXA_2_DATE)
        setSecondCheckEditable(true);
}

QString TfrmQAI230::selectSQL(bool allData) const
{
    const QString empNo = edtSearchEMP_NO->text();
    // Both start as copies, so the entries added for the export do not reach the shared table. R1
    // goes only to the first result and R2 only to the second, matching the codes that results1
    // and results2 store.
    CodeItems names1 = kOldResults, names2 = kOldResults;
    if (allData) {
        names1.append({ QStringLiteral("일반 질환 의심"), QStringLiteral("R1") });
        names2.append({ QStringLiteral("일반 질환 의심"), QStringLiteral("R2") });
    }
    QString sql
        = QStringLiteral("select ") + EmpColumnsSQL(EmpColsBasic, QStringLiteral("B"), SqlExpr("A.MEXA_1_DATE"), true);
    // Every column is followed by a comma, the last one too, because the decoded result names and
    // the hospital name come after them. EmpColumnsSQL before the loop has to end with a comma for
    // the same reason.
    for (const QString &c : kDetailColumns)
        sql += QStringLiteral("       A.") + c + QStringLiteral(",\n");
    sql += QStringLiteral("       ") + DecodeSQL(QStringLiteral("A.MEXA_RESULT1"), names1, true)
        + QStringLiteral(" MEXA_RESULT_NAME1,\n       ") + DecodeSQL(QStringLiteral("A.MEXA_RESULT2"), names2, true)
        + QStringLiteral(" MEXA_RESULT_NAME2,\n"
                         "       C.HOSP_NAME MEXA_HOSP_NAME\n"
                         "  from QA180DT A\n"
                         "  left join QA190MS C on C.HOSP_CODE = A.MEXA_HOSP_CODE,\n"
                         "       QA160MS D, QA010MS B\n")
        + DeptRightsFilter(150, empNo.isEmpty() ? 2 : 0, {}, true, {}, QStringLiteral("B"), empNo)
        + QStringLiteral("   and A.EMP_NO = B.EMP_NO\n"
                         "   and B.EMP_AFF_DEPT_CODE = D.AFF_DEPT_CODE\n"
                         "   and ")
        + EmpNoLikeSQL(QStringLiteral("A.EMP_NO"))
        + QStringLiteral("\n   and A.MEXA_1_DATE >= :pMEXA_DATE_From\n"
                         "   and A.MEXA_1_DATE <= :pMEXA_DATE_To\n");
    // D is the employee's present department, joined through B.EMP_AFF_DEPT_CODE, and its name
    // must match in full. The test uses the trimmed text, so a field with only blanks adds no
    // condition.
    if (!cmbsearch_part->currentText().trimmed().isEmpty())
        sql += QStringLiteral("   and D.AFF_DEPT_NAME = :pDEPT_NAME\n");
    // The age in whole years from the readable resident number.
    if (!cmdserch_age->currentText().trimmed().isEmpty())
        sql += QStringLiteral("   and ") + EmpExtraColumnSQL(0, QStringLiteral("B"))
            + QStringLiteral(" between CAST(:pAGE_FROM AS INTEGER) and CAST(:pAGE_TO AS INTEGER)\n");
    if (!cmbserch_disease->currentText().trimmed().isEmpty()) {
        QStringList any;
        // A disease may stand in any of the four columns MEXA_B_1 to MEXA_B_4, so one parameter is
        // compared with each. The parentheses around the joined terms are needed because "and"
        // binds tighter than "or"; without them a match in a later column would bypass the
        // department rights and the date range.
        for (int n = 1; n <= 4; ++n)
            any << QStringLiteral("A.MEXA_B_%1 like :pMEXA_DISEASE ").arg(n) + QLatin1String(db::kLikeEscape);
        sql += QStringLiteral("   and (") + any.join(QStringLiteral(" or ")) + QStringLiteral(")\n");
    }
    // The text is compared with the stored value of either result, not with the decoded name. As
    // it is a prefix, typing 정상 finds both 정상A and 정상B.
    if (!cmbsearch_jud->currentText().trimmed().isEmpty())
        sql += QStringLiteral("   and (A.MEXA_RESULT1 like :pMEXA_RESULT ") + QLatin1String(db::kLikeEscape)
            + QStringLiteral(" or A.MEXA_RESULT2 like :pMEXA_RESULT ") + QLatin1String(db::kLikeEscape)
            + QStringLiteral(")\n");
    return sql;
}

QString TfrmQAI230::SearchSQL()
{
    return selectSQL(false);
}

void TfrmQAI230::BindSearch(db::Query &query)
{
    query.bind(QStringLiteral("pEMP_NO"), SearchEmpNo());
    // A month range runs from the first day of the from-month to the last day of the to-month.
    const auto monthStart = [](const QString &month) {
        // A month that yields no days, such as an empty field, falls back to a date far in the
        // past, which leaves the range open at that end.
        return DaysInMonth(month) > 0 ? FormatYMD(month, QStringLiteral("-"), {}, false) + QStringLiteral("-01")
                                      : QStringLiteral("1900-01-01");
    };
    const auto monthEnd = [](const QString &month) {
        // February 2024 has 29 days and gives 2024-02-29. The day needs no zero padding, since a
        // month has 28 to 31 days. Without a usable month a far future date leaves the end open.
        const int days = DaysInMonth(month);
        return days > 0 ? FormatYMD(month, QStringLiteral("-"), {}, false) + QStringLiteral("-%1").arg(days)
                        : QStringLiteral("2100-01-01");
    };
    query.bind(QStringLiteral("pMEXA_DATE_From"), monthStart(medSearchMEXA_DATE_From->text()));
    query.bind(QStringLiteral("pMEXA_DATE_To"), monthEnd(medSearchMEXA_DATE_To->text()));
    // The optional parameters exist only if selectSQL found their filter filled. Asking the query
    // itself keeps this method right for both the list and the export, without repeating the
    // conditions.
    if (query.hasParam(QStringLiteral("pDEPT_NAME")))
        query.bind(QStringLiteral("pDEPT_NAME"), cmbsearch_part->currentText().trimmed());
    if (query.hasParam(QStringLiteral("pAGE_FROM"))) {
        // Only the first character counts: 30대 gives 3 and so 30, and the upper bound becomes 39.
        // The SQL uses between, which includes both ends.
        const int decade = cmdserch_age->currentText().left(1).toInt() * 10;
        query.bind(QStringLiteral("pAGE_FROM"), decade);
        query.bind(QStringLiteral("pAGE_TO"), decade + 9);
    }
    if (query.hasParam(QStringLiteral("pMEXA_DISEASE")))
        query.bind(QStringLiteral("pMEXA_DISEASE"), db::likePrefix(cmbserch_disease->currentText()));
    if (query.hasParam(QStringLiteral("pMEXA_RESULT")))
        query.bind(QStringLiteral("pMEXA_RESULT"), db::likePrefix(cmbsearch_jud->currentText()));
}

void TfrmQAI230::DoExcel()
{
    if (!chkExcelAllData->isChecked()) {
        TfrmOneTopic::DoExcel();
        return;
    }
    // Every column of the rows the conditions find, without touching the screen's state.
    db::Query q(dbsDB(), selectSQL(true));
    // The conditions are read from the search fields as they stand now, so the export can differ
    // from the list on screen if they were changed since the last search.
    BindSearch(q);
    q.exec();
    cdsExcel->open(q);
    ExportDataSetToExcel(rgrExcel, QString());
}

bool TfrmQAI230::CheckSave()
{
    // The duplicate check runs only after employee and date have passed, because it needs both to
    // look for an existing row in QA180DT.
    return CheckEmpAndDate(medMEXA_1_DATE)
        && CheckDateDuplicate(medMEXA_1_DATE, QStringLiteral("QA180DT"), QStringLiteral("MEXA_1_DATE"));
}

QString TfrmQAI230::InsertSQL()
{
    // Names and parameters are built from the same list in the same order, so the nth value always
    // belongs to the nth column. A column added to kDetailColumns therefore also needs a value for
    // its parameter, which is p plus the column name.
    QStringList params;
    for (const QString &c : kDetailColumns)
        params << QStringLiteral(":p") + c;
    return QStringLiteral("insert into QA180DT (%1, U_EMP_NO, U_DATE, U_IP)\nvalues (%2, :pU_EMP_NO, :pU_DATE, :pU_IP)")
        .arg(kDetailColumns.join(QStringLiteral(", ")), params.join(QStringLiteral(", ")));
}

QString TfrmQAI230::UpdateSQL()
{
    QStringList sets;
    // Skips EMP_NO, which only identifies the row. MEXA_1_DATE stays among the columns set, so
    // :pMEXA_1_DATE carries the new date while :pOld_MEXA_DATE in the where clause finds the row
    // under its previous one.
    for (const QString &c : kDetailColumns.mid(1))
        sets << c + QStringLiteral(" = :p") + c;
    return QStringLiteral("update QA180DT\n   set %1,\n       U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP\n"
                          " where EMP_NO = :pEMP_NO\n   and MEXA_1_DATE = :pOld_MEXA_DATE")
        .arg(sets.join(QStringLiteral(", ")));
}

void TfrmQAI230::CompleteRow()
{
    // Uses the first check date, the same date selectSQL gives to EmpColumnsSQL, so that a saved
    // row and a searched one are completed for the same day.
    CompleteEmpNames(medMEXA_1_DATE->text(), true);
}

QString TfrmQAI230::DeleteSQL()
{
    // Both parts of the key are needed: the employee number alone would remove all of the
    // employee's checks.
    return QStringLiteral("delete from QA180DT where EMP_NO = :pEMP_NO and MEXA_1_DATE = :pMEXA_1_DATE");
}
