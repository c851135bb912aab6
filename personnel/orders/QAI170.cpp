/*
 * Searches, enters, changes and deletes personnel actions in QA210MS, where a row is found by
 * employee number and effective date. DoSearch joins these rows to the employee table QA010MS and
 * opens them in cdsList, to which the grid and the ded inputs are bound; the date and the kind
 * list are copied into the record by code before a save. DoAdd and DoEdit prepare a record, DoSave
 * checks its key and builds the INSERT or UPDATE, and finishSave receives the statement. While a
 * record is being edited, ControlExit derives the table amounts from class and step and the bonus
 * from the basic pay.
 */
#include "personnel/orders/QAI170.h"

#include "framework/binding/Binding.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Programs.h"
#include "framework/lib/ScreenGate.h"
#include "framework/lib/Validation.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "personnel/orders/QAP170.h"
#include "platform/db/Query.h"
#include "platform/widgets/TextFit.h"

#include <algorithm>
#include <tuple>
#include <utility>

using namespace insa;
using namespace Qt::StringLiterals;
using forms::Builder;

namespace {

// The kinds of action; the item index is EMP_ANN_CODE.
const char *const kActionKinds[] = { "신분전환", "계약연장", "급여인상", "기타" };

} // namespace

namespace insa::personnel {

// A version counts from its SCLS_BGN_DATE until the next one begins: with versions starting in
// January and July, a date in March gets the January amounts. When no version had begun by the
// date, MAX yields NULL, the comparison cannot be true and the query returns no row.
std::optional<SalaryTableAmounts> salaryTableAmounts(
    const QString &clsCode, const QString &salClsCode, const QString &date)
{
    db::Query query(TfrmZZI000::dbsDB(),
        QStringLiteral("SELECT S.SCLS_BASIC_AMT, S.SCLS_CLS_AMT, S.SCLS_DEV_AMT, S.SCLS_OT_AMT\n"
                       "  FROM QD010MS S\n"
                       " WHERE S.SCLS_EMP_CLS_CODE = :pCLS_CODE\n"
                       "   AND S.SCLS_SAL_CLS_CODE = :pSAL_CLS_CODE\n"
                       "   AND S.SCLS_BGN_DATE = (SELECT MAX(V.SCLS_BGN_DATE) FROM QD010MS V\n"
                       "                           WHERE V.SCLS_EMP_CLS_CODE = S.SCLS_EMP_CLS_CODE\n"
                       "                             AND V.SCLS_SAL_CLS_CODE = S.SCLS_SAL_CLS_CODE\n"
                       "                             AND V.SCLS_BGN_DATE <= :pDATE)"));
    query.bind(QStringLiteral("pCLS_CODE"), clsCode)
        .bind(QStringLiteral("pSAL_CLS_CODE"), salClsCode)
        .bind(QStringLiteral("pDATE"), date)
        .exec();
    if (!query.next())
        return std::nullopt;
    // The columns are read by position, so the SELECT list must keep the order of the members of
    // SalaryTableAmounts.
    return SalaryTableAmounts { query.int64(0), query.int64(1), query.int64(2), query.int64(3) };
}

// The version valid today decides, not the one at the action's effective date. The bonus
// EMP_C004_PAY is not written here; ControlExit computes it when the focus leaves the basic pay.
void fillFromSalaryTable(data::DataSet &record, const QString &clsCode, const QString &salClsCode)
{
    const auto amounts = salaryTableAmounts(clsCode, salClsCode, GetToday(TfrmZZI000::dbsDB()));
    // Without a table row the amounts already in the record stay as they are instead of turning to
    // zero. A record that is not being edited is not written to.
    if (!amounts || !record.isEditing())
        return;
    record.fieldByName(QStringLiteral("EMP_A001_PAY")).setAsInteger(amounts->basic);
    record.fieldByName(QStringLiteral("EMP_B001_PAY")).setAsInteger(amounts->duty);
    record.fieldByName(QStringLiteral("EMP_B002_PAY")).setAsInteger(amounts->development);
    record.fieldByName(QStringLiteral("EMP_A002_PAY")).setAsInteger(amounts->overtime);
}

} // namespace insa::personnel

// The adjacent literals form one string whose lines are separated by a bare carriage return.
// FormCreate shows it in the memo, and DoAdd hands it to startNewRecord.
QString TfrmQAI170::defaultTerms()
{
    return u"2. 근로조건:1일 8시간 기준, 주40시간, 초과근로 발생 시 별도정산\r"
           "3. 휴일 및 휴가는 별도의 정한 바에 따른다\r"
           "4. 상여금: 지급은 별도의 정한바에 따른다\r"
           "5. 기간 만료: 상호이의가 없을 시 동일기간, 동일조건 자동갱신\r"
           "6. 상기 이외의 사항은 당사 계약직 관리기준 적용"_s;
}

TfrmQAI170::TfrmQAI170(QWidget *parent)
    : TfrmContractScreen(parent)
{
    setObjectName(QStringLiteral("frmQAI170"));
    setWindowTitle(u"개인인사명령"_s);

    // Search: employee, effective date, kind of action.
    Builder s(panSearch);
    edtSearchEMP_NO = s.edit(QStringLiteral("edtSearchEMP_NO"), u"사원번호"_s, 70, 8);
    ppwSearchEMP_NO = s.add<TPopupBtn>(QStringLiteral("ppwSearchEMP_NO"));
    wlbSearchEMP_K_NAME = s.label(QStringLiteral("wlbSearchEMP_K_NAME"), QString());
    medSearchEMP_DATE = s.dateEdit(QStringLiteral("medSearchEMP_DATE"), u"적용일자"_s);
    // The item positions matter: 0 to 3 are the codes stored in EMP_ANN_CODE, while the fifth
    // item, index 4, means no restriction. DoSearch relies on this split.
    rdgSearchANN_KIND = s.radioGroup(QStringLiteral("rdgSearchANN_KIND"), QString(),
        { QString::fromUtf8(kActionKinds[0]), QString::fromUtf8(kActionKinds[1]), QString::fromUtf8(kActionKinds[2]),
            QString::fromUtf8(kActionKinds[3]), u"전체"_s },
        5);
    s.layout()->addStretch();

    cdsList = Builder::dataSet(this, QStringLiteral("cdsList"));
    rgrList = Builder(panDisp).grid(QStringLiteral("rgrList"), cdsList,
        { { "EMP_NO", u"사원번호"_s, 70 }, { "EMP_K_NAME", u"성명"_s, 70 }, { "EMP_AFF_DEPT_NAME", u"인사부서"_s, 110 },
            { "EMP_DUTY_NAME", u"직책"_s, 60 }, { "EMP_KIND_NAME", u"사원구분"_s, 70 },
            { "EMP_DATE", u"명령일자"_s, 80 }, { "EMP_CLS2_NAME", u"직급"_s, 60 },
            { "EMP_SAL_CLS2_NAME", u"호봉"_s, 50 }, { "EMP_A001_PAY", u"기본급"_s, 80 },
            { "EMP_B001_PAY", u"직책수당"_s, 70 }, { "EMP_B002_PAY", u"개발수당"_s, 70 },
            { "EMP_A002_PAY", u"시간외수당"_s, 70 }, { "EMP_B009_PAY", u"봉사료"_s, 70 },
            { "EMP_B018_PAY", u"조정수당"_s, 70 }, { "EMP_B025_PAY", u"상여가급"_s, 70 },
            { "EMP_C004_PAY", u"상여금"_s, 80 }, { "EMP_ANN_NAME", u"발령구분"_s, 70 } });
    rgrList->setFixedColumns(2);

    // One action, bound to the grid's row.
    panListInput = Builder(panInput).panel(QStringLiteral("panListInput"));
    Builder in(panListInput);
    // Builds one input row of code edit, popup button and read-only name, and derives the object
    // names from the field names: EMP_CLS2_CODE gives dedEMP_CLS2_CODE and ppwEMP_CLS2_CODE. The
    // button comes back through the reference parameter, the two edits as a pair that std::tie
    // spreads over the members.
    const auto code
        = [&](const char *stem, const char *nameField, const char *caption, int length, TPopupBtn *&button) {
              Builder line = in.row();
              auto *edit = line.dbEdit(QStringLiteral("ded") + QLatin1String(stem), QString::fromUtf8(caption), cdsList,
                  QLatin1String(stem), 60);
              edit->setMaxLength(length);
              // As wide as its longest code: an eight-digit employee number shows whole.
              edit->setFixedWidth(std::max(60, widgets::textWidth(edit, QString(length, u'0')) + 12));
              button = line.add<TPopupBtn>(QStringLiteral("ppw") + QLatin1String(stem));
              auto *name = line.dbEdit(
                  QStringLiteral("ded") + QLatin1String(nameField), QString(), cdsList, QLatin1String(nameField));
              name->setReadOnly(true);
              return std::pair { edit, name };
          };
    std::tie(dedEMP_NO, dedEMP_K_NAME) = code("EMP_NO", "EMP_K_NAME", "사원번호", 8, ppwEMP_NO);
    medEMP_DATE = in.dateEdit(QStringLiteral("medEMP_DATE"), u"적용일자"_s);
    std::tie(dedEMP_CLS2_CODE, dedEMP_CLS2_NAME) = code("EMP_CLS2_CODE", "EMP_CLS2_NAME", "직급", 2, ppwEMP_CLS2_CODE);
    std::tie(dedEMP_SAL_CLS2_CODE, dedEMP_SAL_CLS2_NAME)
        = code("EMP_SAL_CLS2_CODE", "EMP_SAL_CLS2_NAME", "호봉", 2, ppwEMP_SAL_CLS2_CODE);
    // The captions carry no field names, so their order counts: it is that of the amount columns
    // in the grid above, from EMP_A001_PAY to EMP_C004_PAY.
    const QString captions[] = { u"기본급"_s, u"직책수당"_s, u"개발수당"_s, u"시간외수당"_s, u"봉사료"_s, u"조정수당"_s,
        u"상여가급"_s, u"상여금"_s };
    addTermsInputs(in, captions, kActionKinds, u"발령구분"_s);
    dedEMP_FROM = in.dbEdit(QStringLiteral("dedEMP_FROM"), u"변동전"_s, cdsList, QStringLiteral("EMP_FROM"));
    dedEMP_TO = in.dbEdit(QStringLiteral("dedEMP_TO"), u"변동후"_s, cdsList, QStringLiteral("EMP_TO"));
    in.layout()->addStretch();
}

void TfrmQAI170::FormCreate()
{
    TfrmContractScreen::FormCreate();
    // The key of a stored action is locked while it is edited: the update finds the row by it.
    SetKeyControls({ dedEMP_NO, ppwEMP_NO, medEMP_DATE });
    // The form is wired up before the access check; when CheckHrScreen refuses, the popups below
    // stay unconfigured and the method ends.
    InitFormControls(this, edtSearchEMP_NO, ppwSearchEMP_NO, nullptr, nullptr, cdsList);
    if (!CheckHrScreen(this))
        return;

    SetEmpPopup(ppwSearchEMP_NO, {}, 646, 2, {}, false, {}, {}, {}, 2);
    // Unlike the search popup, the one for entry adds a condition and offers just employees whose
    // EMP_RET_DATE is null. Old actions of the others can thus still be searched for.
    SetEmpPopup(ppwEMP_NO, SqlExpr("  and A.EMP_RET_DATE is null "), RightAffiliation, 2, {}, false, {}, {}, {}, 2);
    // The code groups Q006 and Q007 must be the ones DoSearch uses for the name columns, or a
    // chosen code would show another name after the next search.
    SetCodePopup(ppwEMP_CLS2_CODE, 0, QStringLiteral("Q006"), {}, 2);
    SetCodePopup(ppwEMP_SAL_CLS2_CODE, 0, QStringLiteral("Q007"), {}, 2);
    rdgSearchANN_KIND->setItemIndex(4);
    SetInputState(0);
    dmmEMP_REM->setText(defaultTerms());
}

// Each call creates a new form that belongs to the caller.
std::unique_ptr<TfrmQAP170> TfrmQAI170::reportForm() const
{
    return std::make_unique<TfrmQAP170>();
}

// The class and step of the action get the aliases EMP_CLS2_CODE and EMP_SAL_CLS2_CODE, which the
// inputs are bound to; DoSave maps them back to the table's own column names. The column helpers
// end their text with a comma, so the next column follows directly. Because of the inner join an
// action needs its employee in QA010MS to be listed.
void TfrmQAI170::DoSearch()
{
    SetInputState(0);
    cdsList->close();

    QString sql = QStringLiteral("select ") + EmpColumnsSQL(62, QStringLiteral("A"))
        + QStringLiteral("B.EMP_DATE,\nB.EMP_CLS_CODE EMP_CLS2_CODE,\n")
        + codeNameColumn("Q006", "B.EMP_CLS_CODE", "EMP_CLS2_NAME")
        + QStringLiteral("B.EMP_SAL_CLS_CODE EMP_SAL_CLS2_CODE,\n")
        + codeNameColumn("Q007", "B.EMP_SAL_CLS_CODE", "EMP_SAL_CLS2_NAME")
        + QStringLiteral("B.EMP_A001_PAY, B.EMP_B001_PAY, B.EMP_B002_PAY, B.EMP_A002_PAY, B.EMP_B009_PAY,\n"
                         "B.EMP_B018_PAY, B.EMP_B025_PAY, B.EMP_C004_PAY,\n"
                         "B.EMP_ANN_CODE,\n"
                         "CASE B.EMP_ANN_CODE WHEN '0' THEN '신분전환' WHEN '1' THEN '계약연장'\n"
                         "                    WHEN '2' THEN '급여인상' WHEN '3' THEN '기타' END EMP_ANN_NAME,\n"
                         "B.EMP_REM, B.EMP_OTH, B.EMP_FROM, B.EMP_TO\n"
                         "  from QA010MS A\n"
                         "  join QA210MS B on B.EMP_NO = A.EMP_NO\n"
                         " where 1 = 1\n");
    const QString empNo = edtSearchEMP_NO->text().trimmed();
    const QString date = medSearchEMP_DATE->text().trimmed();
    const int kind = rdgSearchANN_KIND->itemIndex();
    if (!empNo.isEmpty())
        sql += QStringLiteral("   AND A.EMP_NO = :pEMP_NO \n");
    // A date text that is not ten characters long adds no condition, so a partly typed date widens
    // the search to every date instead of failing.
    if (date.size() == 10)
        sql += QStringLiteral("   and B.EMP_DATE = :pEMP_DATE \n");
    // Index 4 (all kinds) and -1 (nothing chosen) both fall outside the range and leave the kind
    // open.
    if (kind >= 0 && kind < 4)
        sql += QStringLiteral("   and B.EMP_ANN_CODE = :pEMP_ANN_CODE \n");
    sql += QStringLiteral(" Order by A.EMP_NO, B.EMP_DATE ");

    // Parameters exist just for the conditions added above, hence the hasParam tests before
    // binding. A new optional condition needs its matching bind here.
    db::Query query(dbsDB(), sql);
    if (query.hasParam(QStringLiteral("pEMP_NO")))
        query.bind(QStringLiteral("pEMP_NO"), empNo);
    if (query.hasParam(QStringLiteral("pEMP_DATE")))
        query.bind(QStringLiteral("pEMP_DATE"), date);
    if (query.hasParam(QStringLiteral("pEMP_ANN_CODE")))
        query.bind(QStringLiteral("pEMP_ANN_CODE"), QString::number(kind));
    query.exec();
    cdsList->open(query);
    for (const char *amount : kAmountFields)
        cdsList->fieldByName(QLatin1String(amount)).setDisplayFormat(QStringLiteral("#,##0"));
    SetInputState(1);
    // Called directly so that the row on which the search lands is treated like one the user has
    // scrolled to.
    cdsDefAfterScroll();
}

void TfrmQAI170::DoAdd()
{
    startNewRecord(defaultTerms());
    // Must follow startNewRecord, since kindToField writes nothing unless the record is being
    // edited. The kind shown in the list thus reaches the record even if the user never visits it.
    kindToField();
    dedEMP_NO->setFocus();
}

void TfrmQAI170::DoEdit()
{
    SetInputState(3);
    cdsList->edit();
    // The key inputs are locked during a change, so the focus goes to the class, the first code
    // that can be altered.
    dedEMP_CLS2_CODE->setFocus();
}

void TfrmQAI170::DoSave()
{
    // Pending input goes into the record first, because the checks and binds below read fields.
    // The date and the kind list need their own copy steps; the kind is copied again here as the
    // save may come before the list has lost the focus.
    updateInputFields();
    MaskEditToField(this, medEMP_DATE, cdsList);
    kindToField();

    const QString empNo = dedEMP_NO->text().trimmed();
    // The length is tested first, so a number such as "1234567" is refused without asking the
    // database. The count comes back as text and must be exactly "1".
    if (empNo.size() != 8
        || db::Query::scalar(dbsDB(), QStringLiteral("SELECT COUNT(*) FROM QA010MS WHERE EMP_NO = :pEMP_NO"),
               { { QStringLiteral("pEMP_NO"), empNo } })
            != QLatin1String("1")) {
        Refuse(dedEMP_NO, u"사원번호를 제대로 입력하세요."_s, u"입력오류"_s);
        return;
    }
    const QString date = field(QStringLiteral("EMP_DATE"));
    if (!IsValidDate(date, false)) {
        Refuse(medEMP_DATE, u"적용일자를 제대로 입력하세요."_s, u"입력오류"_s);
        return;
    }

    // Both refusals lie before this point, so a rejected entry starts no transaction.
    dbsDB().beginIfNone();
    // Mode 3 stores a new action; any other Mode updates. The UPDATE names employee and date in
    // its WHERE clause and not in SET, so a change can never move a row to another key. Both
    // statements use the same parameter names, which lets one set of binds serve either.
    db::Query write(dbsDB(),
        Mode == 3
            ? QStringLiteral("INSERT INTO QA210MS (EMP_NO, EMP_DATE, EMP_CLS_CODE, EMP_SAL_CLS_CODE, EMP_A001_PAY, "
                             "EMP_B001_PAY, EMP_B002_PAY, EMP_A002_PAY, EMP_B009_PAY, EMP_B018_PAY, EMP_B025_PAY, "
                             "EMP_C004_PAY, EMP_ANN_CODE, EMP_REM, EMP_OTH, EMP_FROM, EMP_TO, U_EMP_NO, U_DATE, U_IP) "
                             "VALUES (:pEMP_NO, :pEMP_DATE, :pEMP_CLS_CODE, :pEMP_SAL_CLS_CODE, :pEMP_A001_PAY, "
                             ":pEMP_B001_PAY, :pEMP_B002_PAY, :pEMP_A002_PAY, :pEMP_B009_PAY, :pEMP_B018_PAY, "
                             ":pEMP_B025_PAY, :pEMP_C004_PAY, :pEMP_ANN_CODE, :pEMP_REM, :pEMP_OTH, :pEMP_FROM, "
                             ":pEMP_TO, :pU_EMP_NO, :pU_DATE, :pU_IP)")
            : QStringLiteral("UPDATE QA210MS SET EMP_CLS_CODE = :pEMP_CLS_CODE, EMP_SAL_CLS_CODE = :pEMP_SAL_CLS_CODE, "
                             "EMP_A001_PAY = :pEMP_A001_PAY, EMP_B001_PAY = :pEMP_B001_PAY, EMP_B002_PAY = "
                             ":pEMP_B002_PAY, EMP_A002_PAY = :pEMP_A002_PAY, EMP_B009_PAY = :pEMP_B009_PAY, "
                             "EMP_B018_PAY = :pEMP_B018_PAY, EMP_B025_PAY = :pEMP_B025_PAY, EMP_C004_PAY = "
                             ":pEMP_C004_PAY, EMP_ANN_CODE = :pEMP_ANN_CODE, EMP_REM = :pEMP_REM, EMP_OTH = :pEMP_OTH, "
                             "EMP_FROM = :pEMP_FROM, EMP_TO = :pEMP_TO, U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, "
                             "U_IP = :pU_IP WHERE EMP_NO = :pEMP_NO AND EMP_DATE = :pEMP_DATE"));
    write.bind(QStringLiteral("pEMP_NO"), empNo).bind(QStringLiteral("pEMP_DATE"), date);
    write.bind(QStringLiteral("pEMP_CLS_CODE"), field(QStringLiteral("EMP_CLS2_CODE")));
    write.bind(QStringLiteral("pEMP_SAL_CLS_CODE"), field(QStringLiteral("EMP_SAL_CLS2_CODE")));
    // These twelve columns have the same name in the record and in the table, so the parameter is
    // "p" plus the field name. Class and step are bound separately above because their aliases
    // differ.
    for (const char *name : { "EMP_A001_PAY", "EMP_B001_PAY", "EMP_B002_PAY", "EMP_A002_PAY", "EMP_B009_PAY",
             "EMP_B018_PAY", "EMP_B025_PAY", "EMP_C004_PAY", "EMP_REM", "EMP_OTH", "EMP_FROM", "EMP_TO" })
        write.bind(QStringLiteral("p") + QLatin1String(name), field(QLatin1String(name)));
    write.bind(QStringLiteral("pEMP_ANN_CODE"), QString::number(cmbEMP_ANN_CODE->currentIndex()));
    // The statement is handed over unexecuted, with pU_EMP_NO, pU_DATE and pU_IP still without
    // values.
    finishSave(write);
}

void TfrmQAI170::DoDelete()
{
    if (!confirmDelete())
        return;
    // The question comes before the transaction, so declining leaves the database untouched.
    // Unlike a save, the statement is executed here and finishDelete follows it.
    dbsDB().beginIfNone();
    db::Query del(dbsDB(), QStringLiteral("DELETE FROM QA210MS WHERE EMP_NO = :pEMP_NO AND EMP_DATE = :pEMP_DATE"));
    del.bind(QStringLiteral("pEMP_NO"), field(QStringLiteral("EMP_NO")))
        .bind(QStringLiteral("pEMP_DATE"), field(QStringLiteral("EMP_DATE")))
        .exec();
    finishDelete();
}

// The step fills the amounts of the salary table, the base pay its bonus, the kind "기타" the contract period.
void TfrmQAI170::ControlExit(QWidget *control)
{
    TfrmContractScreen::ControlExit(control);
    if (!control || !control->isEnabled())
        return;
    // The derived values below belong to a record being edited; merely moving through the inputs
    // while browsing must not change amounts.
    if (cdsList->isEditing()) {
        if (control == dedEMP_SAL_CLS2_CODE) {
            // The step look-up: the four amounts of the salary table for the class and step.
            dedEMP_SAL_CLS2_CODE->updateField();
            // The class is read from the record as well. Changing the class alone fetches nothing;
            // the amounts are replaced when the step is left again.
            personnel::fillFromSalaryTable(
                *cdsList, field(QStringLiteral("EMP_CLS2_CODE")), field(QStringLiteral("EMP_SAL_CLS2_CODE")));
        } else if (control == dedEMP_A001_PAY) {
            // The typed amount must reach the field first, or the bonus would be computed from the
            // previous basic pay. A basic pay of 1,500,001 gives 4,500,003 / 2, cut to 2,250,001,
            // and overwrites a bonus entered earlier.
            dedEMP_A001_PAY->updateField();
            cdsList->fieldByName(QStringLiteral("EMP_C004_PAY"))
                .setAsInteger(personnel::bonusOf(cdsList->fieldByName(QStringLiteral("EMP_A001_PAY")).asInteger()));
        } else if (control == cmbEMP_ANN_CODE) {
            kindToField();
            // "기타": the employee's contract period as the other text.
            if (cmbEMP_ANN_CODE->currentIndex() == 3) {
                db::Query contract(dbsDB(),
                    QStringLiteral("SELECT EMP_CONT_BGN_DATE, EMP_CONT_END_DATE FROM QA010MS WHERE EMP_NO = :pEMP_NO"));
                contract.bind(QStringLiteral("pEMP_NO"), dedEMP_NO->text().trimmed()).exec();
                const bool found = contract.next();
                // Replaces what EMP_OTH held whenever the list is left with this kind chosen. If
                // the employee is not found, just the separator " ~ " remains.
                cdsList->fieldByName(QStringLiteral("EMP_OTH"))
                    .setAsString((found ? contract.str(0) : QString()) + QStringLiteral(" ~ ")
                        + (found ? contract.str(1) : QString()));
            }
        }
    }
    // Runs for enabled controls whether or not a record is being edited, after the derived fields
    // have been set.
    binding::controlExit(this, control);
}

// The range test guards the array access below and skips the -1 of an empty selection. The name is
// set along with the code because EMP_ANN_NAME is computed by the SELECT and would otherwise keep
// its old text until the next search.
void TfrmQAI170::kindToField()
{
    const int kind = cmbEMP_ANN_CODE->currentIndex();
    if (!cdsList->isEditing() || kind < 0 || kind > 3)
        return;
    cdsList->fieldByName(QStringLiteral("EMP_ANN_CODE")).setAsString(QString::number(kind));
    cdsList->fieldByName(QStringLiteral("EMP_ANN_NAME")).setAsString(QString::fromUtf8(kActionKinds[kind]));
}
