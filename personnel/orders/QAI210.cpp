/*
 * Searches, enters, changes and deletes hiring orders in QA220MS, where a row is found by resident
 * number and effective date. DoSearch reads the rows into cdsList, and showRecord passes the
 * values of the unbound inputs on to the screen; DoSave takes the opposite way, gathering them
 * into the record and binding the statement from its fields. The key itself may be corrected, so
 * DoEdit remembers the old number and date for the UPDATE to search by. Department look-ups depend
 * on the hire date, which setDeptDate must pass to the button before each of them.
 */
#include "personnel/orders/QAI210.h"

#include "framework/binding/Binding.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Programs.h"
#include "framework/lib/ScreenGate.h"
#include "framework/lib/Validation.h"
#include "framework/lib/WorkPeriod.h"
#include "framework/lookup/DeptBtn.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "personnel/orders/QAP210.h"
#include "platform/db/Query.h"

#include <QDate>
#include <tuple>
#include <type_traits>
#include <utility>

using namespace insa;
using namespace Qt::StringLiterals;
using forms::Builder;

namespace {

// The kinds of employment; the item index is EMP_ANN_CODE.
const char *const kHireKinds[] = { "정규직", "계약직", "아르바이트", "일용직" };
// The plain columns of QA220MS, written as they are.
const char *const kHireColumns[] = { "EMP_K_NAME", "EMP_AFF_DEPT_CODE", "EMP_DUTY_CODE", "EMP_ZIP", "EMP_CLS_CODE",
    "EMP_SAL_CLS_CODE", "EMP_A001_PAY", "EMP_B001_PAY", "EMP_B002_PAY", "EMP_A002_PAY", "EMP_B009_PAY", "EMP_B018_PAY",
    "EMP_B025_PAY", "EMP_C004_PAY", "EMP_REM", "EMP_OTH" };

// A LIKE pattern that finds the text anywhere, its wildcards taken literally (ESCAPE '\').
QString containsPattern(const QString &text)
{
    // The backslash has to be doubled first; done last, it would also double the ones just put
    // before % and _. The text 50%_a becomes 50\%\_a and, with the outer wildcards, %50\%\_a%.
    QString escaped = text;
    escaped.replace(u'\\', u"\\\\"_s).replace(u'%', u"\\%"_s).replace(u'_', u"\\_"_s);
    return u'%' + escaped + u'%';
}

} // namespace

// The terms handed to startNewRecord by DoAdd. Their numbering starts at 2, unlike openingTerms,
// which has a first line of its own about the pay.
QString TfrmQAI210::defaultTerms()
{
    return u"2. 근로조건 : 1일 8시간, 봉사료 및 시간외(16H/월) 포함, 초과근무 발생 시 별도정산\r"
           "3. 계약기간 : 2005.06.01 ~ 2005.09.30 (3개월)\r"
           "4. 휴일 및 휴가는 근로기준법을 따른다\r"
           "5. 계약기간 만료: 상호이의가 없을 시 동일기간,동일조건 자동갱신\r"
           "6. 상기 이외의 사항은 당사 계약직 관리기준 적용"_s;
}

// Shown in the memo when the screen opens, before a search or a new record; DoAdd does not use it.
// The lines are separated by a bare carriage return here too.
QString TfrmQAI210::openingTerms()
{
    return u"1. 급여: 연봉 2,280만원\r"
           "2. 1일 8시간 기준, 봉사료 포함 및 초과근로(16H)수당 포함, 초과그로 발생 시 별도정산\r"
           "3. 휴일 및 휴가는 근로기준법을 따른다\r"
           "4. 계약기간 만료: 상호이의가 없을 시 동일기간 자동갱신\r"
           "5. 상기 이외의 사항은 당사 계약직 관리기준 적용"_s;
}

TfrmQAI210::TfrmQAI210(QWidget *parent)
    : TfrmContractScreen(parent)
{
    setObjectName(QStringLiteral("frmQAI210"));
    setWindowTitle(u"신규채용명령"_s);

    Builder s(panSearch);
    medSearchEMP_DATE = s.dateEdit(QStringLiteral("medSearchEMP_DATE"), u"적용일자"_s);
    edtSearchEMP_K_NAME = s.edit(QStringLiteral("edtSearchEMP_K_NAME"), u"성명"_s, 90, 10);
    s.layout()->addStretch();

    cdsList = Builder::dataSet(this, QStringLiteral("cdsList"));
    rgrList = Builder(panDisp).grid(QStringLiteral("rgrList"), cdsList,
        { { "EMP_SOC_ID", u"주민등록번호"_s, 110 }, { "EMP_K_NAME", u"성명"_s, 70 },
            { "EMP_AFF_DEPT_NAME", u"인사부서"_s, 110 }, { "EMP_DUTY_NAME", u"직책"_s, 60 },
            { "EMP_DATE", u"명령일자"_s, 80 }, { "EMP_CLS_NAME", u"직급"_s, 60 }, { "EMP_SAL_CLS_NAME", u"호봉"_s, 50 },
            { "EMP_A001_PAY", u"기본급"_s, 80 }, { "EMP_B001_PAY", u"직책수당"_s, 70 },
            { "EMP_B002_PAY", u"개발수당"_s, 70 }, { "EMP_A002_PAY", u"시간외수당"_s, 70 },
            { "EMP_B009_PAY", u"봉사료"_s, 70 }, { "EMP_B018_PAY", u"조정수당"_s, 70 },
            { "EMP_B025_PAY", u"상여가급"_s, 70 }, { "EMP_C004_PAY", u"상여금"_s, 70 } });
    rgrList->setFixedColumns(2);

    panListInput = Builder(panInput).panel(QStringLiteral("panListInput"));
    Builder in(panListInput);
    // Builds a row of code edit, look-up button and read-only name. The button parameter is
    // generic because the department row needs a TDeptBtn and the other rows a TPopupBtn; the
    // member passed in decides which type is created.
    const auto code = [&](const char *stem, const char *nameField, const QString &caption, int length, auto *&button) {
        Builder line = in.row();
        auto *edit = line.dbEdit(u"ded"_s + QLatin1String(stem), caption, cdsList, QLatin1String(stem), 60);
        edit->setMaxLength(length);
        using Button = std::remove_reference_t<decltype(*button)>;
        // The object name follows the button type: EMP_AFF_DEPT_CODE gets ppdEMP_AFF_DEPT_CODE,
        // EMP_DUTY_CODE gets ppwEMP_DUTY_CODE. The test is on the static type, so it is settled
        // when the lambda is instantiated.
        button = line.add<Button>((std::is_same_v<Button, TDeptBtn> ? u"ppd"_s : u"ppw"_s) + QLatin1String(stem));
        auto *name = line.dbEdit(u"ded"_s + QLatin1String(nameField), QString(), cdsList, QLatin1String(nameField));
        name->setReadOnly(true);
        return std::pair { edit, name };
    };
    // This input is not bound to cdsList: showRecord fills it from the record, and DoSave reads it
    // back after its check.
    medEMP_SOC_ID
        = in.maskEdit(QStringLiteral("medEMP_SOC_ID"), u"주민등록번호"_s, QStringLiteral("999999-9999999;0;_"));
    medEMP_DATE = in.dateEdit(QStringLiteral("medEMP_DATE"), u"적용일자"_s);
    dedEMP_K_NAME = in.dbEdit(QStringLiteral("dedEMP_K_NAME"), u"성  명"_s, cdsList, QStringLiteral("EMP_K_NAME"));
    dedEMP_K_NAME->setMaxLength(10);
    std::tie(dedEMP_AFF_DEPT_CODE, dedEMP_AFF_DEPT_NAME)
        = code("EMP_AFF_DEPT_CODE", "EMP_AFF_DEPT_NAME", u"인사부서"_s, 4, ppdEMP_AFF_DEPT_CODE);
    std::tie(dedEMP_DUTY_CODE, dedEMP_DUTY_NAME)
        = code("EMP_DUTY_CODE", "EMP_DUTY_NAME", u"직책"_s, 2, ppwEMP_DUTY_CODE);
    // The order of the items is part of the data format. DoSave and showRecord pair them with the
    // letters of "MF", so the first item stands for M and the second for F; the three groups below
    // of this kind use "12" in the same way. Reordering the items would change the meaning of
    // stored rows.
    rdgEMP_SEX_TYPE = in.radioGroup(QStringLiteral("rdgEMP_SEX_TYPE"), u"성별"_s, { u"남"_s, u"여"_s }, 2);
    rdgEMP_MARRY_TYPE = in.radioGroup(QStringLiteral("rdgEMP_MARRY_TYPE"), u"결혼유무"_s, { u"미혼"_s, u"기혼"_s }, 2);
    {
        Builder line = in.row();
        dedEMP_ZIP = line.dbEdit(QStringLiteral("dedEMP_ZIP"), u"우편번호"_s, cdsList, QStringLiteral("EMP_ZIP"), 60);
        dedEMP_ZIP->setMaxLength(6);
        ppwEMP_ZIP = line.add<TPopupBtn>(QStringLiteral("ppwEMP_ZIP"));
    }
    dedEMP_ADDR1 = in.dbEdit(QStringLiteral("dedEMP_ADDR1"), u"상세주소"_s, cdsList, QStringLiteral("EMP_ADDR1"));
    dedEMP_ADDR2 = in.dbEdit(QStringLiteral("dedEMP_ADDR2"), QString(), cdsList, QStringLiteral("EMP_ADDR2"));
    rdgEMP_RLF_CODE = in.radioGroup(QStringLiteral("rdgEMP_RLF_CODE"), u"보훈유무"_s, { u"유"_s, u"무"_s }, 2);
    rdgEMP_OBS_CODE = in.radioGroup(QStringLiteral("rdgEMP_OBS_CODE"), u"장애여부"_s, { u"유"_s, u"무"_s }, 2);
    std::tie(dedEMP_CLS_CODE, dedEMP_CLS_NAME) = code("EMP_CLS_CODE", "EMP_CLS_NAME", u"직급"_s, 2, ppwEMP_CLS_CODE);
    std::tie(dedEMP_SAL_CLS_CODE, dedEMP_SAL_CLS_NAME)
        = code("EMP_SAL_CLS_CODE", "EMP_SAL_CLS_NAME", u"호봉"_s, 2, ppwEMP_SAL_CLS_CODE);
    // The order ties each caption to its amount and must stay that of the amount columns in the
    // grid, basic pay first and bonus last.
    const QString captions[] = { u"기본급"_s, u"직책수당"_s, u"개발수당"_s, u"시간외수당"_s, u"봉사료"_s, u"기타수당"_s,
        u"상여가급"_s, u"상여금"_s };
    addTermsInputs(in, captions, kHireKinds, u"채용구분"_s);
    in.layout()->addStretch();
}

void TfrmQAI210::FormCreate()
{
    TfrmContractScreen::FormCreate();
    // The three handlers are set before InitFormControls, which receives this edit and button.
    // They are not limited to the duty code: each looks at its sender and treats the zip code or
    // the department apart.
    OnChange(dedEMP_DUTY_CODE) = [this](QObject *sender) { dedEMP_DUTY_CODEChange(sender); };
    OnClick(ppwEMP_DUTY_CODE) = [this](QObject *sender) { ppwEMP_DUTY_CODEClick(sender); };
    OnMouseUp(ppwEMP_DUTY_CODE) = [this](QObject *sender) { ppwEMP_DUTY_CODEMouseUp(sender); };
    InitFormControls(this, dedEMP_DUTY_CODE, ppwEMP_DUTY_CODE, nullptr, nullptr, cdsList);
    if (!CheckHrScreen(this))
        return;

    ppdEMP_AFF_DEPT_CODE->DeptAcc = false;
    SetZipPopup(ppwEMP_ZIP, 1, {}, {}, 2);
    // The groups Q008, Q006 and Q007 are the ones DoSearch takes the duty, class and step names
    // from; both places have to change together.
    SetCodePopup(ppwEMP_DUTY_CODE, 0, QStringLiteral("Q008"), {}, 2);
    SetCodePopup(ppwEMP_CLS_CODE, 0, QStringLiteral("Q006"), {}, 2);
    SetCodePopup(ppwEMP_SAL_CLS_CODE, 0, QStringLiteral("Q007"), {}, 2);
    SetInputState(0);
    dmmEMP_REM->setText(openingTerms());
}

// The hiring form is returned through a pointer to TfrmQAP170, its base type, so the contract
// screen can handle either report the same way. The caller owns it.
std::unique_ptr<TfrmQAP170> TfrmQAI210::reportForm() const
{
    return std::make_unique<TfrmQAP210>();
}

// The number and address columns are read through FN_ZA010MS_04, the counterpart of the functions
// DoSave writes them with, and keep their names as aliases so that fields can be found by them.
// The department name is resolved for the EMP_DATE of the row, so an old order is not labelled by
// today's chart. codeNameColumn supplies its own trailing comma, whereas DeptPathSQL needs the
// alias and comma added here.
void TfrmQAI210::DoSearch()
{
    SetInputState(0);
    cdsList->close();

    QString sql = u"select FN_ZA010MS_04(A.EMP_SOC_ID) EMP_SOC_ID, A.EMP_DATE, A.EMP_K_NAME,\n"
                  "A.EMP_AFF_DEPT_CODE,\n"_s
        + DeptPathSQL(SqlExpr("A.EMP_AFF_DEPT_CODE"), SqlExpr("A.EMP_DATE"), QStringLiteral("DEPT_NAME"))
        + u" EMP_AFF_DEPT_NAME,\nA.EMP_DUTY_CODE,\n"_s + codeNameColumn("Q008", "A.EMP_DUTY_CODE", "EMP_DUTY_NAME")
        + u"A.EMP_SEX_TYPE, A.EMP_MARRY_TYPE, A.EMP_ZIP,\n"
          "FN_ZA010MS_04(A.EMP_ADDR1) EMP_ADDR1, FN_ZA010MS_04(A.EMP_ADDR2) EMP_ADDR2,\n"
          "A.EMP_RLF_CODE, A.EMP_OBS_CODE,\n"
          "A.EMP_CLS_CODE,\n"_s
        + codeNameColumn("Q006", "A.EMP_CLS_CODE", "EMP_CLS_NAME") + u"A.EMP_SAL_CLS_CODE,\n"_s
        + codeNameColumn("Q007", "A.EMP_SAL_CLS_CODE", "EMP_SAL_CLS_NAME")
        + u"A.EMP_A001_PAY, A.EMP_B001_PAY, A.EMP_B002_PAY, A.EMP_A002_PAY, A.EMP_B009_PAY,\n"
          "A.EMP_B018_PAY, A.EMP_B025_PAY, A.EMP_C004_PAY,\n"
          "A.EMP_ANN_CODE, A.EMP_REM, A.EMP_OTH\n"
          "  from QA220MS A\n"_s;
    const QString date = medSearchEMP_DATE->text().trimmed();
    const QString empName = edtSearchEMP_K_NAME->text().trimmed();
    // Conditions are collected first so that WHERE appears just when there is one, and AND just
    // between two. With neither a full date nor a name the whole table is listed.
    QStringList conditions;
    if (date.size() == 10)
        conditions << u"A.EMP_DATE = :pEMP_DATE"_s;
    if (!empName.isEmpty())
        conditions << u"A.EMP_K_NAME LIKE :pEMP_K_NAME ESCAPE '\\'"_s;
    if (!conditions.isEmpty())
        sql += u"   WHERE "_s + conditions.join(u"\n   AND "_s) + u'\n';
    sql += u" Order by A.EMP_DATE, A.EMP_K_NAME, A.EMP_SOC_ID "_s;

    // The statement holds a parameter just for each condition in use. The name is bound as an
    // escaped pattern, never pasted into the SQL, so a typed % searches for that character.
    db::Query query(dbsDB(), sql);
    if (query.hasParam(QStringLiteral("pEMP_DATE")))
        query.bind(QStringLiteral("pEMP_DATE"), date);
    if (query.hasParam(QStringLiteral("pEMP_K_NAME")))
        query.bind(QStringLiteral("pEMP_K_NAME"), containsPattern(empName));
    query.exec();
    cdsList->open(query);
    // The masks add the separators for display: a zip code stored as 123456 appears as 123-456.
    cdsList->fieldByName(QStringLiteral("EMP_SOC_ID")).setEditMask(QStringLiteral("999999-9999999;0;"));
    cdsList->fieldByName(QStringLiteral("EMP_ZIP")).setEditMask(QStringLiteral("999-999;0;"));
    // The bonus is a percentage and keeps its plain form.
    for (const char *amount : kAmountFields)
        if (qstrcmp(amount, "EMP_C004_PAY") != 0)
            cdsList->fieldByName(QLatin1String(amount)).setDisplayFormat(QStringLiteral("#,##0"));
    SetInputState(1);
    cdsDefAfterScroll();
}

void TfrmQAI210::DoAdd()
{
    // Drops the key remembered by an earlier change, so that a new record carries no old number or
    // date.
    m_oldSocId.clear();
    m_oldDate.clear();
    startNewRecord(defaultTerms());
    medEMP_SOC_ID->setFocus();
}

void TfrmQAI210::DoEdit()
{
    SetInputState(3);
    // The key is kept before editing starts, because DoSave overwrites both fields with the new
    // values and the UPDATE still has to find the stored row. The focus goes to the number, which
    // can be changed here.
    m_oldSocId = field(QStringLiteral("EMP_SOC_ID"));
    m_oldDate = field(QStringLiteral("EMP_DATE"));
    cdsList->edit();
    medEMP_SOC_ID->setFocus();
}

void TfrmQAI210::DoSave()
{
    updateInputFields();

    // The hyphen of the mask is removed, so the check and the stored value see bare digits.
    const QString socId = medEMP_SOC_ID->text().trimmed().remove(u'-');
    if (!CheckResidentNo(socId, false)) {
        Refuse(medEMP_SOC_ID, u"주민번호를 제대로 입력하세요."_s, u"입력오류"_s);
        return;
    }
    // The date is held in a local variable until it has been checked. Number and date are assigned
    // to the record just after both checks have passed, and a refusal returns before a transaction
    // is begun.
    QString date;
    GetDateText(medEMP_DATE, date);
    if (!IsValidDate(date, false)) {
        Refuse(medEMP_DATE, u"적용일자를 제대로 입력하세요."_s, u"입력오류"_s);
        return;
    }

    dbsDB().beginIfNone();
    // Every unbound input has to be in the record before the bind loop below, which reads nothing
    // but fields. An input left out here would be saved with the value the record had before.
    cdsList->fieldByName(QStringLiteral("EMP_SOC_ID")).setAsString(socId);
    cdsList->fieldByName(QStringLiteral("EMP_DATE")).setAsString(date);
    const int kind = cmbEMP_ANN_CODE->currentIndex();
    cdsList->fieldByName(QStringLiteral("EMP_ANN_CODE")).setAsString(QString::number(kind));
    // The chosen item becomes the letter at its position: the second item of the sex group gives
    // F. showRecord reverses this with the same strings.
    cdsList->fieldByName(QStringLiteral("EMP_SEX_TYPE")).setAsString(RadioValue(rdgEMP_SEX_TYPE, u"MF"_s));
    cdsList->fieldByName(QStringLiteral("EMP_MARRY_TYPE")).setAsString(RadioValue(rdgEMP_MARRY_TYPE, u"12"_s));
    cdsList->fieldByName(QStringLiteral("EMP_RLF_CODE")).setAsString(RadioValue(rdgEMP_RLF_CODE, u"12"_s));
    cdsList->fieldByName(QStringLiteral("EMP_OBS_CODE")).setAsString(RadioValue(rdgEMP_OBS_CODE, u"12"_s));

    // The resident number and the address lines are stored protected; the old key is found by the
    // blind index of the number (EMP_SOC_ID_PDX, whatever the IV of the stored text), so a
    // corrected number or date updates the row in place.
    db::Query write(dbsDB(),
        Mode == 3 ? u"INSERT INTO QA220MS (EMP_SOC_ID, EMP_DATE, EMP_K_NAME, EMP_AFF_DEPT_CODE, EMP_DUTY_CODE, "
                    "EMP_SEX_TYPE, EMP_MARRY_TYPE, EMP_ZIP, EMP_ADDR1, EMP_ADDR2, EMP_RLF_CODE, EMP_OBS_CODE, "
                    "EMP_CLS_CODE, EMP_SAL_CLS_CODE, EMP_A001_PAY, EMP_B001_PAY, EMP_B002_PAY, EMP_A002_PAY, "
                    "EMP_B009_PAY, EMP_B018_PAY, EMP_B025_PAY, EMP_C004_PAY, EMP_ANN_CODE, EMP_REM, EMP_OTH, "
                    "U_EMP_NO, U_DATE, U_IP) VALUES (FN_ZA010MS_03(:pEMP_SOC_ID), :pEMP_DATE, :pEMP_K_NAME, "
                    ":pEMP_AFF_DEPT_CODE, :pEMP_DUTY_CODE, :pEMP_SEX_TYPE, :pEMP_MARRY_TYPE, :pEMP_ZIP, "
                    "FN_ZA010MS_10(:pEMP_ADDR1), FN_ZA010MS_10(:pEMP_ADDR2), :pEMP_RLF_CODE, :pEMP_OBS_CODE, "
                    ":pEMP_CLS_CODE, :pEMP_SAL_CLS_CODE, :pEMP_A001_PAY, :pEMP_B001_PAY, :pEMP_B002_PAY, "
                    ":pEMP_A002_PAY, :pEMP_B009_PAY, :pEMP_B018_PAY, :pEMP_B025_PAY, :pEMP_C004_PAY, "
                    ":pEMP_ANN_CODE, :pEMP_REM, :pEMP_OTH, :pU_EMP_NO, :pU_DATE, :pU_IP)"_s
                  : u"UPDATE QA220MS SET EMP_SOC_ID = FN_ZA010MS_03(:pEMP_SOC_ID), EMP_DATE = :pEMP_DATE, "
                    "EMP_K_NAME = :pEMP_K_NAME, EMP_AFF_DEPT_CODE = :pEMP_AFF_DEPT_CODE, EMP_DUTY_CODE = "
                    ":pEMP_DUTY_CODE, EMP_SEX_TYPE = :pEMP_SEX_TYPE, EMP_MARRY_TYPE = :pEMP_MARRY_TYPE, EMP_ZIP = "
                    ":pEMP_ZIP, EMP_ADDR1 = FN_ZA010MS_10(:pEMP_ADDR1), EMP_ADDR2 = FN_ZA010MS_10(:pEMP_ADDR2), "
                    "EMP_RLF_CODE = :pEMP_RLF_CODE, EMP_OBS_CODE = :pEMP_OBS_CODE, EMP_CLS_CODE = :pEMP_CLS_CODE, "
                    "EMP_SAL_CLS_CODE = :pEMP_SAL_CLS_CODE, EMP_A001_PAY = :pEMP_A001_PAY, EMP_B001_PAY = "
                    ":pEMP_B001_PAY, EMP_B002_PAY = :pEMP_B002_PAY, EMP_A002_PAY = :pEMP_A002_PAY, EMP_B009_PAY = "
                    ":pEMP_B009_PAY, EMP_B018_PAY = :pEMP_B018_PAY, EMP_B025_PAY = :pEMP_B025_PAY, EMP_C004_PAY = "
                    ":pEMP_C004_PAY, EMP_ANN_CODE = :pEMP_ANN_CODE, EMP_REM = :pEMP_REM, EMP_OTH = :pEMP_OTH, "
                    "U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP "
                    "WHERE EMP_SOC_ID_PDX = INSA_PD_INDEX(:poldEMP_SOC_ID) AND EMP_DATE = :poldEMP_DATE"_s);
    // The names arrive in capitals. Dropping the leading P gives the field, so PEMP_ZIP takes its
    // value from EMP_ZIP; a further column needs just its parameter in both statements and a field
    // of that name. The prefix test passes over the PU_ parameters and the POLDEMP_ ones of the
    // old key.
    for (const QString &param : write.paramNames()) {
        if (param.startsWith(QLatin1String("PEMP_")))
            write.bind(param, field(param.mid(1)));
    }
    // Just the UPDATE contains the old key; the INSERT has no such parameters to bind.
    if (Mode != 3)
        write.bind(QStringLiteral("poldEMP_SOC_ID"), m_oldSocId).bind(QStringLiteral("poldEMP_DATE"), m_oldDate);
    // The statement has not been executed yet, and its three pU_ parameters are still open when
    // finishSave receives it.
    finishSave(write);
}

void TfrmQAI210::DoDelete()
{
    if (!confirmDelete())
        return;
    // Reached after confirmation alone. The row is found through the index of the number, as in
    // the UPDATE, because the stored text cannot be compared with the plain number.
    dbsDB().beginIfNone();
    db::Query del(dbsDB(),
        QStringLiteral(
            "DELETE FROM QA220MS WHERE EMP_SOC_ID_PDX = INSA_PD_INDEX(:pEMP_SOC_ID) AND EMP_DATE = :pEMP_DATE"));
    del.bind(QStringLiteral("pEMP_SOC_ID"), medEMP_SOC_ID->text().trimmed())
        .bind(QStringLiteral("pEMP_DATE"), field(QStringLiteral("EMP_DATE")))
        .exec();
    finishDelete();
}

// Called right before each department look-up instead of when the date changes, so the button
// works with the date now on the screen, saved or not. A text that is no ISO date would give an
// invalid QDate.
void TfrmQAI210::setDeptDate()
{
    ppdEMP_AFF_DEPT_CODE->RefeDate = QDate::fromString(DateOrDefault(medEMP_DATE->text(), 1), Qt::ISODate);
}

// The zip code fills the address, and the department is looked up in the chart of the hire date.
void TfrmQAI210::ControlExit(QWidget *control)
{
    TfrmContractScreen::ControlExit(control);
    if (!control || !control->isEnabled())
        return;
    if (control == dedEMP_ZIP) {
        // The result of the zip code goes to an address line and not to a name field, so the
        // target is passed explicitly. The early return keeps the general exit handling from
        // running for this control too.
        LookupCodeName(this, dedEMP_ZIP, ppwEMP_ZIP, dedEMP_ADDR1);
        return;
    }
    // Has to precede the call below, which would otherwise work with the reference date of an
    // earlier record.
    if (control == dedEMP_AFF_DEPT_CODE)
        setDeptDate();
    binding::controlExit(this, control);
}

void TfrmQAI210::ControlKeyPress(QWidget *control, QChar &key)
{
    TfrmContractScreen::ControlKeyPress(control, key);
    // A key the base class has already cleared is left alone; otherwise the filter judges it
    // against the text typed so far.
    if (control == dedEMP_ZIP && !key.isNull())
        NumberKeyFilter(dedEMP_ZIP->text(), key, NumZeroAllowed);
}

// A changed zip code empties both address lines, since they belong to the old code. For other
// senders ClearCodeName gets just the control and no explicit targets.
void TfrmQAI210::dedEMP_DUTY_CODEChange(QObject *sender)
{
    if (sender == dedEMP_ZIP)
        ClearCodeName(this, dedEMP_ZIP, dedEMP_ADDR1, dedEMP_ADDR2);
    else
        ClearCodeName(this, qobject_cast<QWidget *>(sender));
}

// Serves the look-up buttons by sender; the zip button again names its code edit and address line,
// while the others pass themselves alone.
void TfrmQAI210::ppwEMP_DUTY_CODEClick(QObject *sender)
{
    if (sender == ppwEMP_ZIP)
        LookupCodeNameDB(this, sender, dedEMP_ZIP, dedEMP_ADDR1);
    else
        LookupCodeNameDB(this, sender);
}

void TfrmQAI210::ppwEMP_DUTY_CODEMouseUp(QObject *sender)
{
    // The date must be on the button before SetPopupParams runs for it.
    if (sender == ppdEMP_AFF_DEPT_CODE)
        setDeptDate();
    SetPopupParams(this, sender);
}

// The inverse of the assignments in DoSave: it fills the inputs that are not bound to cdsList and
// uses the same strings "MF" and "12". A change to a string there needs the same change here, or a
// saved choice would come back as a different one.
void TfrmQAI210::showRecord()
{
    medEMP_SOC_ID->setText(field(QStringLiteral("EMP_SOC_ID")));
    SetRadioFromValue(rdgEMP_SEX_TYPE, field(QStringLiteral("EMP_SEX_TYPE")), u"MF"_s);
    SetRadioFromValue(rdgEMP_MARRY_TYPE, field(QStringLiteral("EMP_MARRY_TYPE")), u"12"_s);
    SetRadioFromValue(rdgEMP_RLF_CODE, field(QStringLiteral("EMP_RLF_CODE")), u"12"_s);
    SetRadioFromValue(rdgEMP_OBS_CODE, field(QStringLiteral("EMP_OBS_CODE")), u"12"_s);
}
