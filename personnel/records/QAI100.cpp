/*
 * Lists and edits the rows of QA090MS, each identified by employee and start date. The search
 * statement varies: the radio groups for date type and refund decide which boxes are visible,
 * which conditions SearchSQL adds and so which parameters BindSearch finds to fill, and a new
 * option has to be handled in all these places. Amounts change form on their way: SearchOpened
 * shows them with commas, ControlKeyPress filters what is typed, CheckSave tests the text and
 * BindSave turns it into a number or NULL. The start date may be edited, so UpdateSQL looks the
 * row up by its old value.
 */
#include "personnel/records/QAI100.h"

#include "database/procs/personnel/rules/TopicRules.h"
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

// These three lists pair a caption with its stored code. Each serves both an input combo and a
// DecodeSQL column in SearchSQL, so a new code added here appears in both.
const CodeItems kEducTypes { { "교육", "1" }, { "훈련", "2" } };
const CodeItems kEducIoTypes { { "내부", "I" }, { "외부", "O" } };
const CodeItems kEducFinished { { "수료", "Y" }, { "미수료", "N" } };
const QString kEducDateMask = QStringLiteral("9999-99-99;1;_");

// Names the buttons of a radio group.
void nameButtons(widgets::RadioGroup *group, const QStringList &names)
{
    // Names are matched to buttons by position, so the list must follow the order of the captions
    // and must not be longer than the group.
    for (int b = 0; b < names.size(); ++b)
        group->button(b)->setObjectName(names.at(b));
}

// An amount as written: digits without commas, or NULL when empty.
QVariant amountValue(const QString &text)
{
    // QString::remove changes the string in place, so it works on a copy. "1,234,500" becomes
    // "1234500".
    const QString digits = QString(text).remove(u',').trimmed();
    // An empty text becomes NULL rather than 0, which keeps "no amount" apart from an amount of
    // zero. toLongLong returns 0 for text it can't read, so the text has to be checked before it
    // gets here, as CheckSave does.
    return digits.isEmpty() ? QVariant() : QVariant(digits.toLongLong());
}

} // namespace

TfrmQAI100::TfrmQAI100(QWidget *parent)
    : TfrmOneTopic(parent)
{
    setObjectName(QStringLiteral("frmQAI100"));
    setWindowTitle(QStringLiteral("교육/훈련"));
    AddSearchEmployee();
    Builder s(panSearch);
    // The positions of these buttons are used as values: BindSearch maps them through " 12", so 교육
    // must stay at index 1 and 훈련 at index 2, as in kEducTypes.
    rdgSearchEDUC_TYPE = s.radioGroup(QStringLiteral("rdgSearchEDUC_TYPE"), QStringLiteral("교육／훈련구분"),
        { QStringLiteral("전체"), QStringLiteral("교육"), QStringLiteral("훈련") });
    nameButtons(rdgSearchEDUC_TYPE, { "rbtSearchEDUC_TYPE_All", "rbtSearchEDUC_TYPE_1", "rbtSearchEDUC_TYPE_2" });
    // One pair of date boxes serves both the start and the end date. The chosen index tells
    // SearchSQL which column the range applies to.
    rdgSearchDateType = s.radioGroup(QStringLiteral("rdgSearchDateType"), QStringLiteral("조회일자"),
        { QStringLiteral("전체"), QStringLiteral("시작일"), QStringLiteral("종료일") });
    nameButtons(rdgSearchDateType, { "rbtSearchDateTypeAll", "rbtSearchDateTypeBgn", "rbtSearchDateTypeEnd" });
    medSearchDateFrom = s.maskEdit(QStringLiteral("medSearchDateFrom"), QString(), kEducDateMask);
    lblSearchDateTilde = s.label(QStringLiteral("lblSearchDateTilde"), QStringLiteral("~"));
    medSearchDateTo = s.maskEdit(QStringLiteral("medSearchDateTo"), QString(), kEducDateMask);
    rdgSearchRetnType = s.radioGroup(QStringLiteral("rdgSearchRetnType"), QStringLiteral("환급구분"),
        { QStringLiteral("전체"), QStringLiteral("환급"), QStringLiteral("미환급") });
    nameButtons(rdgSearchRetnType, { "rbtSearchRetnTypeAll", "rbtSearchRetnTypeYes", "rbtSearchRetnTypeNo" });
    lblSearchEDUC_RETN_DATE = s.label(QStringLiteral("lblSearchEDUC_RETN_DATE"), QStringLiteral("환급일자"));
    medSearchEDUC_RETN_DATE_From = s.maskEdit(QStringLiteral("medSearchEDUC_RETN_DATE_From"), QString(), kEducDateMask);
    lblSearchEDUC_RETN_DATE_Tilde = s.label(QStringLiteral("lblSearchEDUC_RETN_DATE_Tilde"), QStringLiteral("~"));
    medSearchEDUC_RETN_DATE_To = s.maskEdit(QStringLiteral("medSearchEDUC_RETN_DATE_To"), QString(), kEducDateMask);

    cdsEduc = Builder::dataSet(this, QStringLiteral("cdsEduc"));
    rgrEduc = Builder(panDisp).grid(QStringLiteral("rgrEduc"), cdsEduc,
        { { "EMP_NO", "사원번호", 70 }, { "EMP_K_NAME", "성명", 70 }, { "ANN_AFF_DEPT_NAME", "부서", 120 },
            { "ANN_POS_NAME", "직위", 60 }, { "ANN_CLS_NAME", "직급", 60 }, { "EDUC_BGN_DATE", "시작일자", 80 },
            { "EDUC_END_DATE", "종료일자", 80 }, { "EDUC_TYPE_NAME", "교육/훈련구분", 90 },
            { "EDUC_COUR_NAME", "교육과정", 120 }, { "EDUC_ORGN_NAME", "교육기관", 120 },
            { "EDUC_PNT", "점수(점수/만점)", 100 }, { "EDUC_RANK", "석차(등위/총원)", 100 },
            { "EDUC_RSLT_NAME", "실적", 80 }, { "EDUC_IO_TYPE_NAME", "내/외부구분", 80 }, { "EDUC_EXP", "교육비", 80 },
            { "EDUC_RETN_DATE", "환급일자", 80 }, { "EDUC_RETN_AMT", "환급금", 80 },
            { "EDUC_FINI_YN_NAME", "수료구분", 60 }, { "EDUC_REM", "비고", 150 } });
    // Fixes employee number and name, the first two columns in the list above.
    rgrEduc->setFixedColumns(2);

    SetRecordList(cdsEduc, rgrEduc);
    Builder in(panInput);
    AddInputEmployee(in);
    medEDUC_BGN_DATE = in.dateEdit(QStringLiteral("medEDUC_BGN_DATE"), QStringLiteral("시작일자"));
    medEDUC_END_DATE = in.dateEdit(QStringLiteral("medEDUC_END_DATE"), QStringLiteral("종료일자"));
    cmbEDUC_TYPE = in.combo(QStringLiteral("cmbEDUC_TYPE"), QStringLiteral("교육／훈련구분"), kEducTypes);
    // Builds one line of code box, picker button and name box. The code box is the return value,
    // while the button and the name box come back through the two reference parameters, so one
    // call sets three members.
    const auto codeLine
        = [&](const char *code, const char *button, const char *name, const char *caption, const char *codeField,
              const char *nameField, TPopupBtn *&popup, widgets::DBEdit *&nameEdit) {
              Builder line = in.row();
              widgets::DBEdit *edit
                  = line.dbEdit(QLatin1String(code), QString::fromUtf8(caption), cdsEduc, QLatin1String(codeField), 30);
              edit->setMaxLength(2);
              popup = line.add<TPopupBtn>(QLatin1String(button));
              nameEdit = line.dbEdit(QLatin1String(name), QString(), cdsEduc, QLatin1String(nameField), 110);
              // The name is derived from the code by SearchSQL and is not a column of QA090MS, so
              // it can't be typed.
              nameEdit->setReadOnly(true);
              nameEdit->setEnabled(false);
              return edit;
          };
    dedEDUC_COUR_CODE = codeLine("dedEDUC_COUR_CODE", "ppwEDUC_COUR_CODE", "dedEDUC_COUR_NAME", "교육과정",
        "EDUC_COUR_CODE", "EDUC_COUR_NAME", ppwEDUC_COUR_CODE, dedEDUC_COUR_NAME);
    // A maxLength of 0 means that no limit is set here.
    const auto edit = [&](const char *name, const char *caption, const char *field, int maxLength) {
        widgets::DBEdit *e = in.dbEdit(QLatin1String(name), QString::fromUtf8(caption), cdsEduc, QLatin1String(field));
        if (maxLength > 0)
            e->setMaxLength(maxLength);
        return e;
    };
    dedEDUC_ORGN_NAME = edit("dedEDUC_ORGN_NAME", "교육기관", "EDUC_ORGN_NAME", 0);
    dedEDUC_PNT = edit("dedEDUC_PNT", "점수(점수/만점)", "EDUC_PNT", 0);
    dedEDUC_RANK = edit("dedEDUC_RANK", "석차(등위/총원)", "EDUC_RANK", 0);
    dedEDUC_RSLT_CODE = codeLine("dedEDUC_RSLT_CODE", "ppwEDUC_RSLT_CODE", "dedEDUC_RSLT_NAME", "실적",
        "EDUC_RSLT_CODE", "EDUC_RSLT_NAME", ppwEDUC_RSLT_CODE, dedEDUC_RSLT_NAME);
    cmbEDUC_IO_TYPE = in.combo(QStringLiteral("cmbEDUC_IO_TYPE"), QStringLiteral("내／외부구분"), kEducIoTypes);
    dedEDUC_EXP = edit("dedEDUC_EXP", "교육비", "EDUC_EXP", 10);
    medEDUC_RETN_DATE = in.dateEdit(QStringLiteral("medEDUC_RETN_DATE"), QStringLiteral("환급일자"));
    dedEDUC_RETN_AMT = edit("dedEDUC_RETN_AMT", "환급금", "EDUC_RETN_AMT", 10);
    cmbEDUC_FINI_YN = in.combo(QStringLiteral("cmbEDUC_FINI_YN"), QStringLiteral("수료구분"), kEducFinished);
    dedEDUC_REM = edit("dedEDUC_REM", "비고", "EDUC_REM", 40);
    SetKeyControls({ dedEMP_NO, ppwEMP_NO, dedEMP_K_NAME });
    // Keeps the start date as it was before editing, for pOld_EDUC_BGN_DATE in UpdateSQL. The date
    // is not among the key controls, yet it is part of what identifies the row.
    KeepValueOf(QStringLiteral("EDUC_BGN_DATE"));
}

void TfrmQAI100::FormCreate()
{
    TfrmOneTopic::FormCreate();
    HideOutput(false);
    // Done before the signals are connected, so these first selections do not run the handlers.
    // The two direct calls after the loop set the starting visibility instead.
    for (auto *group : { rdgSearchEDUC_TYPE, rdgSearchDateType, rdgSearchRetnType })
        group->button(0)->setChecked(true);
    // Changing the selection toggles two buttons, the one switched off and the one switched on, so
    // a handler can run twice. That does no harm, because it works out the visibility from the
    // group's index and not from the button that sent the signal.
    for (int b = 0; b < 3; ++b) {
        connect(rdgSearchDateType->button(b), &QRadioButton::toggled, this,
            widgets::handler(this, [this] { rbtSearchDateTypeClick(); }));
        connect(rdgSearchRetnType->button(b), &QRadioButton::toggled, this,
            widgets::handler(this, [this] { rbtSearchRetnTypeClick(); }));
    }
    rbtSearchDateTypeClick();
    rbtSearchRetnTypeClick();
    SetEmployeePopups(646, 2);
    SetCodePopup(ppwEDUC_COUR_CODE, 0, QStringLiteral("Q033"), {}, 2);
    SetCodePopup(ppwEDUC_RSLT_CODE, 0, QStringLiteral("Q036"), {}, 2);
    SetInputState(0);
    OpenOnOwnNumber();
}

void TfrmQAI100::rbtSearchDateTypeClick()
{
    // Index 1 (start date) and index 2 (end date) both need the range; index 0 applies no date
    // condition. Hiding the boxes does not clear them, so CheckSearch and SearchSQL go by the
    // index, not by the text.
    const bool range = rdgSearchDateType->itemIndex() > 0;
    // The list type is spelled out because the boxes and the label are different widget classes,
    // from which no common element type could be deduced.
    for (QWidget *w : std::initializer_list<QWidget *> { medSearchDateFrom, lblSearchDateTilde, medSearchDateTo })
        w->setVisible(range);
}

void TfrmQAI100::rbtSearchRetnTypeClick()
{
    // Only index 1, refunded, has a date to search by. Index 2 looks for rows without a refund
    // date, so a range would have no meaning there.
    const bool range = rdgSearchRetnType->itemIndex() == 1;
    for (QWidget *w : std::initializer_list<QWidget *> { lblSearchEDUC_RETN_DATE, medSearchEDUC_RETN_DATE_From,
             lblSearchEDUC_RETN_DATE_Tilde, medSearchEDUC_RETN_DATE_To })
        w->setVisible(range);
}

void TfrmQAI100::InputStateSet(int)
{
    if (!HasDeptRight(2, QString()))
        AllowAdd = AllowEdit = AllowDelete = AllowExcel = 0;
}

void TfrmQAI100::ControlKeyPress(QWidget *control, QChar &key)
{
    // The filter gets the key by reference and can clear it. A cleared key counts as used up and
    // is not passed on to the base class, while keys in other controls go straight there.
    if (control == dedEDUC_EXP || control == dedEDUC_RETN_AMT)
        NumberKeyFilter(GetControlProp(control, 1), key, 0);
    if (!key.isNull())
        TfrmOneTopic::ControlKeyPress(control, key);
}

// ---- Search

bool TfrmQAI100::CheckSearch()
{
    const QString caption = QStringLiteral("조건오류");
    if (!CheckSearchEmpNo())
        return false;
    // The range is checked only when a date type is chosen, so text left in the hidden boxes can't
    // block a search. The button's caption opens the message, which gives "시작일(From)…" for index
    // 1.
    if (const int option = rdgSearchDateType->itemIndex(); option > 0) {
        const QString name = rdgSearchDateType->button(option)->text();
        if (!IsValidDate(medSearchDateFrom->text(), true))
            return Refuse(medSearchDateFrom, name + QStringLiteral("(From)을 제대로 입력하세요."), caption);
        if (!IsValidDate(medSearchDateTo->text(), true))
            return Refuse(medSearchDateTo, name + QStringLiteral("(To)을 제대로 입력하세요."), caption);
    }
    return true;
}

// Builds the fixed part first and then adds conditions by radio index. With date type 1 and refund
// type 2, for example, the statement gains a range on EDUC_BGN_DATE and "EDUC_RETN_DATE is null",
// and has no refund date parameters at all. The fixed part already holds the "where", so whatever
// is added must start with "and" and stand before the "order by".
QString TfrmQAI100::SearchSQL()
{
    const QString empNo = edtSearchEMP_NO->text();
    QString sql = QStringLiteral("select ")
        + EmpColumnsSQL(EmpColsBasic, QStringLiteral("B"), SqlExpr("A.EDUC_END_DATE"), true)
        + QStringLiteral("       A.EDUC_BGN_DATE, A.EDUC_END_DATE,\n       A.EDUC_TYPE, ")
        + DecodeSQL(QStringLiteral("A.EDUC_TYPE"), kEducTypes)
        + QStringLiteral(" EDUC_TYPE_NAME,\n       A.EDUC_COUR_CODE, ")
        + CodeNameSQL(QStringLiteral("Q033"), SqlExpr("A.EDUC_COUR_CODE"))
        + QStringLiteral(
            " EDUC_COUR_NAME,\n       A.EDUC_ORGN_NAME, A.EDUC_PNT, A.EDUC_RANK,\n       A.EDUC_RSLT_CODE, ")
        + CodeNameSQL(QStringLiteral("Q036"), SqlExpr("A.EDUC_RSLT_CODE"))
        + QStringLiteral(" EDUC_RSLT_NAME,\n       A.EDUC_IO_TYPE, ")
        + DecodeSQL(QStringLiteral("A.EDUC_IO_TYPE"), kEducIoTypes)
        + QStringLiteral(
            " EDUC_IO_TYPE_NAME,\n       A.EDUC_EXP, A.EDUC_RETN_DATE, A.EDUC_RETN_AMT,\n       A.EDUC_FINI_YN, ")
        + DecodeSQL(QStringLiteral("A.EDUC_FINI_YN"), kEducFinished)
        + QStringLiteral(" EDUC_FINI_YN_NAME,\n       A.EDUC_REM\n"
                         "  from QA090MS A, QA010MS B\n")
        + DeptRightsFilter(646, empNo.isEmpty() ? 2 : 0, {}, true, {}, QStringLiteral("B"), empNo)
        + QStringLiteral("   and A.EMP_NO = B.EMP_NO\n   and ") + EmpNoLikeSQL(QStringLiteral("A.EMP_NO"))
        + QStringLiteral("\n   and A.EDUC_TYPE like COALESCE(CAST(:pEDUC_TYPE AS VARCHAR(1)), '') || '%'\n");
    switch (rdgSearchDateType->itemIndex()) {
    case 1:
        sql += QStringLiteral("   and A.EDUC_BGN_DATE between :pEDUC_BGN_DATE_From and :pEDUC_BGN_DATE_To\n");
        break;
    case 2:
        sql += QStringLiteral("   and A.EDUC_END_DATE between :pEDUC_END_DATE_From and :pEDUC_END_DATE_To\n");
        break;
    default:
        break;
    }
    switch (rdgSearchRetnType->itemIndex()) {
    case 1:
        sql += QStringLiteral("   and A.EDUC_RETN_DATE between :pEDUC_RETN_DATE_From and :pEDUC_RETN_DATE_To\n");
        break;
    case 2:
        sql += QStringLiteral("   and A.EDUC_RETN_DATE is null\n");
        break;
    // "All" adds no condition instead of a very wide range, because "between" is not true for a
    // NULL date and would drop the rows without a refund.
    default:
        break;
    }
    return sql + QStringLiteral(" order by A.EDUC_BGN_DATE desc, A.EMP_NO");
}

void TfrmQAI100::BindSearch(db::Query &query)
{
    query.bind(QStringLiteral("pEMP_NO"), SearchEmpNo());
    query.bind(QStringLiteral("pEDUC_TYPE"), RadioValue(rdgSearchEDUC_TYPE, QStringLiteral(" 12")).trimmed());
    // At most one of the two columns is in the statement. hasParam finds out which, so the radio
    // index need not be tested again, and both columns take their range from the same pair of
    // boxes.
    for (const char *column : { "pEDUC_BGN_DATE", "pEDUC_END_DATE" }) {
        const QString from = QLatin1String(column) + QStringLiteral("_From");
        // Asking for _From is enough, since SearchSQL writes _From and _To together.
        if (query.hasParam(from)) {
            query.bind(from, DateOrDefault(medSearchDateFrom->text(), 2));
            query.bind(QLatin1String(column) + QStringLiteral("_To"), DateOrDefault(medSearchDateTo->text(), 3));
        }
    }
    if (query.hasParam(QStringLiteral("pEDUC_RETN_DATE_From"))) {
        query.bind(QStringLiteral("pEDUC_RETN_DATE_From"), DateOrDefault(medSearchEDUC_RETN_DATE_From->text(), 2));
        query.bind(QStringLiteral("pEDUC_RETN_DATE_To"), DateOrDefault(medSearchEDUC_RETN_DATE_To->text(), 3));
    }
}

void TfrmQAI100::SearchOpened()
{
    // Shows 1234500 as 1,234,500 and zero as 0. Only the display changes; the commas must be gone
    // again before saving, which amountValue sees to.
    for (const char *f : { "EDUC_EXP", "EDUC_RETN_AMT" })
        cdsEduc->fieldByName(QLatin1String(f)).setDisplayFormat(QStringLiteral("#,##0"));
}

// ---- Save and delete

bool TfrmQAI100::CheckSave()
{
    const QString caption = QStringLiteral("입력오류");
    if (!CheckEmpAndDate(medEDUC_BGN_DATE, QStringLiteral("시작일자")))
        return false;
    if (!IsValidDate(medEDUC_END_DATE->text(), false))
        return Refuse(medEDUC_END_DATE, QStringLiteral("종료일자를 제대로 입력하세요."), caption);
    // The dates are compared as text. This follows the calendar only while both have the form
    // year, month, day with leading zeros, so it comes after the date checks. Equal dates pass,
    // which allows a course of one day.
    if (medEDUC_BGN_DATE->text() > medEDUC_END_DATE->text())
        return Refuse(medEDUC_END_DATE, QStringLiteral("종료일자를 시작일자 보다 크게 입력하세요."), caption);
    if (cmbEDUC_TYPE->code().isEmpty())
        return Refuse(cmbEDUC_TYPE, QStringLiteral("교육／훈련구분을 선택하세요."), caption);
    if (dedEDUC_COUR_CODE->text().trimmed().size() != 2)
        return Refuse(dedEDUC_COUR_CODE, QStringLiteral("교육과정을 입력하세요."), caption);
    if (cmbEDUC_IO_TYPE->code().isEmpty())
        return Refuse(cmbEDUC_IO_TYPE, QStringLiteral("내／외부구분을 선택하세요."), caption);
    if (!IsNumber(dedEDUC_EXP->text(), NumComma))
        return Refuse(dedEDUC_EXP, QStringLiteral("교육비를 제대로 입력하세요."), caption);
    // Refund date and amount are judged together by a shared rule, and its result tells which of
    // the two boxes the message and the refusal belong to.
    switch (topics::refundFault(medEDUC_RETN_DATE->text(), dedEDUC_RETN_AMT->text())) {
    case topics::RefundFault::Date:
        return Refuse(medEDUC_RETN_DATE, QStringLiteral("환급일자를 제대로 입력하세요."), caption);
    case topics::RefundFault::Amount:
        return Refuse(dedEDUC_RETN_AMT, QStringLiteral("환급금을 제대로 입력하세요."), caption);
    case topics::RefundFault::None:
        break;
    }
    // The last check, after the start date itself has been accepted. It protects the pair of
    // employee and start date by which UpdateSQL and DeleteSQL find a row.
    return CheckDateDuplicate(
        medEDUC_BGN_DATE, QStringLiteral("QA090MS"), QStringLiteral("EDUC_BGN_DATE"), QStringLiteral("시작일자"));
}

QString TfrmQAI100::InsertSQL()
{
    return QStringLiteral(
        "insert into QA090MS (EMP_NO, EDUC_BGN_DATE, EDUC_END_DATE, EDUC_TYPE, EDUC_COUR_CODE, EDUC_ORGN_NAME,\n"
        "                     EDUC_PNT, EDUC_RANK, EDUC_RSLT_CODE, EDUC_IO_TYPE, EDUC_EXP, EDUC_RETN_DATE,\n"
        "                     EDUC_RETN_AMT, EDUC_FINI_YN, EDUC_REM, U_EMP_NO, U_DATE, U_IP)\n"
        "values (:pEMP_NO, :pEDUC_BGN_DATE, :pEDUC_END_DATE, :pEDUC_TYPE, :pEDUC_COUR_CODE, :pEDUC_ORGN_NAME,\n"
        "        :pEDUC_PNT, :pEDUC_RANK, :pEDUC_RSLT_CODE, :pEDUC_IO_TYPE, :pEDUC_EXP, :pEDUC_RETN_DATE,\n"
        "        :pEDUC_RETN_AMT, :pEDUC_FINI_YN, :pEDUC_REM, :pU_EMP_NO, :pU_DATE, :pU_IP)");
}

// EDUC_BGN_DATE appears twice with different parameters: the new value in "set" and the old one in
// "where". A course moved from one start date to another is therefore still found under its
// earlier date.
QString TfrmQAI100::UpdateSQL()
{
    return QStringLiteral(
        "update QA090MS\n"
        "   set EDUC_BGN_DATE = :pEDUC_BGN_DATE, EDUC_END_DATE = :pEDUC_END_DATE, EDUC_TYPE = :pEDUC_TYPE,\n"
        "       EDUC_COUR_CODE = :pEDUC_COUR_CODE, EDUC_ORGN_NAME = :pEDUC_ORGN_NAME, EDUC_PNT = :pEDUC_PNT,\n"
        "       EDUC_RANK = :pEDUC_RANK, EDUC_RSLT_CODE = :pEDUC_RSLT_CODE, EDUC_IO_TYPE = :pEDUC_IO_TYPE,\n"
        "       EDUC_EXP = :pEDUC_EXP, EDUC_RETN_DATE = :pEDUC_RETN_DATE, EDUC_RETN_AMT = :pEDUC_RETN_AMT,\n"
        "       EDUC_FINI_YN = :pEDUC_FINI_YN, EDUC_REM = :pEDUC_REM,\n"
        "       U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP\n"
        " where EMP_NO = :pEMP_NO\n"
        "   and EDUC_BGN_DATE = :pOld_EDUC_BGN_DATE");
}

void TfrmQAI100::BindSave(db::Query &query)
{
    // The base class binds first, so that the two amounts bound below are the values that stand.
    // In the reverse order it could put back the text with its commas.
    TfrmOneTopic::BindSave(query);
    // The amounts are numbers: without their thousands commas, and NULL when empty.
    query.bind(QStringLiteral("pEDUC_EXP"), amountValue(dedEDUC_EXP->text()));
    query.bind(QStringLiteral("pEDUC_RETN_AMT"), amountValue(dedEDUC_RETN_AMT->text()));
}

void TfrmQAI100::CompleteRow()
{
    // Uses the end date, as SearchSQL does for the employee columns, so a saved row and a searched
    // row take department and position by the same date.
    CompleteEmpNames(medEDUC_END_DATE->text(), true);
}

QString TfrmQAI100::DeleteText()
{
    // Reads the input panel. The spaces inside the first caption widen it to line up with the one
    // on the next line.
    return QStringLiteral("사         원 : [") + dedEMP_NO->text() + QStringLiteral("] ") + dedEMP_K_NAME->text()
        + QStringLiteral("\r교육／훈련 : [") + medEDUC_BGN_DATE->text() + QStringLiteral("] ")
        + dedEDUC_COUR_NAME->text() + QStringLiteral("\r\r");
}

QString TfrmQAI100::DeleteSQL()
{
    // Takes the plain start date parameter, not the old one of UpdateSQL, because a delete has no
    // new date to tell it from.
    return QStringLiteral("delete from QA090MS where EMP_NO = :pEMP_NO and EDUC_BGN_DATE = :pEDUC_BGN_DATE");
}
