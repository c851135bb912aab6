/*
 * Maintains one QF010MS row per person: the card number, the meals and meal counts allowed, the
 * start date and a remark. A search loads the rows of current people into cdsDef, and the input
 * controls work on its current row. New and Edit open the card reader, whose numbers land in the
 * same field as typed ones, and save() checks the row, frees the card from another holder and
 * writes it in one transaction. Mode steers the paths: 3 inserts a new row, 2 edits one whose
 * person is fixed. One SQL text defines who is current for the list, the look-ups and the check on
 * saving.
 */
#include "facilities/canteen/QII140.h"

#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Validation.h"
#include "framework/lookup/PopupBtn.h"
#include "platform/data/DataSet.h"
#include "platform/db/Like.h"
#include "platform/db/Query.h"
#include "platform/serial/CardReader.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/MaskEdit.h"

#include <QDate>

using namespace insa;
using forms::Builder;

namespace {

// One limit for the search box, the input field, the reader and the saved value; a longer number
// is cut to its first ten characters, so change all uses together.
constexpr int kCardLength = 10;

QString today()
{
    // The workstation's date. Year, month and day with leading zeros sort as text in date order,
    // which the text comparisons with :pTODAY in CurrentPeopleSql depend on.
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

// The canteen reader's line: 9600 baud, 8 data bits, no parity, one stop bit, DTR and RTS off.
serial::PortSettings canteenLine(const QString &port)
{
    serial::PortSettings settings;
    settings.portName = port;
    settings.baudRate = 9600;
    settings.dataBits = 8;
    settings.parity = serial::PortSettings::Parity::None;
    settings.stopBits = 1;
    settings.dtr = false;
    settings.rts = false;
    return settings;
}

} // namespace

// The first select names the columns for all three, so each must deliver number, name, HR
// department, accounting department and resident number in that order. An end date equal to today
// already excludes the person, because the comparison is strictly greater; a null or empty end
// date means still current. Labourers also need a start date. :pTODAY occurs once in each select.
QString TfrmQII140::CurrentPeopleSql()
{
    return QStringLiteral(
        "select EMP_NO, EMP_K_NAME, EMP_AFF_DEPT_CODE as AFF, EMP_ACC_DEPT_CODE as ACC, EMP_SOC_ID as RESI "
        "  from QA010MS where (EMP_RET_DATE is null or EMP_RET_DATE = '' or EMP_RET_DATE > :pTODAY) "
        "union "
        "select LAB_NO, LAB_K_NAME, WORK_AREA, DEPT_CODE, RESI_NO "
        "  from QG010MS where (LAB_END_DATE is null or LAB_END_DATE = '' or LAB_END_DATE > :pTODAY) "
        "   and LAB_BGN_DATE is not null and LAB_BGN_DATE <> '' "
        "union "
        "select MPCM_NO, MPCM_K_NAME, MPCM_AFF_DEPT_CODE, MPCM_ACC_DEPT_CODE, RESI_NO "
        "  from QI120MS where (MPCM_END_DATE is null or MPCM_END_DATE = '' or MPCM_END_DATE > :pTODAY)");
}

QString TfrmQII140::PeopleLookupSql(bool linked, bool birthPartOnly)
{
    // The stored value passes through the database function before it is cut up. Thirteen
    // characters become the first six, a hyphen and the last seven; with birthPartOnly the text
    // ends after the hyphen.
    const QString clear = QStringLiteral("FN_ZA010MS_04(P.RESI)");
    const QString resident = QStringLiteral("SUBSTR(") + clear + QStringLiteral(", 1, 6) || '-'")
        + (birthPartOnly ? QString() : QStringLiteral(" || SUBSTR(") + clear + QStringLiteral(", 7, 7)"));
    QString sql = QStringLiteral("select P.EMP_NO, P.EMP_K_NAME, ") + resident
        + QStringLiteral(" as RESI_NO, A.AFF_DEPT_NAME, B.AFF_DEPT_NAME as ACC_DEPT_NAME from (") + CurrentPeopleSql()
        + QStringLiteral(") P left outer join QA160MS A on A.AFF_DEPT_CODE = P.AFF "
                         "left outer join QA160MS B on B.AFF_DEPT_CODE = P.ACC");
    // The condition is in parentheses because it joins two alternatives with OR. Each LIKE needs
    // its own escape clause, and both use the same :pEMP_NO, so typing part of a name works as
    // well as part of a number.
    if (linked)
        sql += QStringLiteral(" where (P.EMP_NO like '%' || :pEMP_NO ") + QLatin1String(db::kLikeEscape)
            + QStringLiteral(" or P.EMP_K_NAME like '%' || :pEMP_NO ") + QLatin1String(db::kLikeEscape) + u')';
    return sql + QStringLiteral(" order by P.EMP_NO");
}

QString TfrmQII140::CardListSql()
{
    // The inner join drops people without a QF010MS row, while the outer joins keep a person whose
    // department code has no match, with an empty name. The _ALL switches are more than a
    // shortcut: a row whose CARDNO_RF is NULL never satisfies LIKE, so without :pCARD_ALL = 'Y'
    // people whose card was taken away would vanish from an unfiltered list.
    return QStringLiteral("select P.EMP_NO, P.EMP_K_NAME, A.AFF_DEPT_NAME as EMP_AFF_DEPT_NAME, B.AFF_DEPT_NAME as "
                          "EMP_ACC_DEPT_NAME, "
                          "       F.CARDNO_RF, F.FOOD10, F.FOOD30, F.FOOD50, F.FOOD60, F.FOODGBN, F.MONTCNT, F.DAYCNT, "
                          "F.LUNCHBOX, "
                          "       F.FOOD_BGN_DATE, F.FOOD_REM "
                          "  from (")
        + CurrentPeopleSql()
        + QStringLiteral(") P "
                         "  join QF010MS F on F.EMP_NO = P.EMP_NO "
                         "  left outer join QA160MS A on A.AFF_DEPT_CODE = P.AFF "
                         "  left outer join QA160MS B on B.AFF_DEPT_CODE = P.ACC "
                         " where (:pEMP_ALL = 'Y' or P.EMP_NO like :pEMP_NO ")
        + QLatin1String(db::kLikeEscape)
        + QStringLiteral(") "
                         "   and (:pCARD_ALL = 'Y' or F.CARDNO_RF like :pCARDNO_RF ")
        + QLatin1String(db::kLikeEscape)
        + QStringLiteral(") "
                         " order by P.EMP_NO");
}

TfrmQII140::TfrmQII140(QWidget *parent)
    : TfrmRecordForm(parent)
{
    setObjectName(QStringLiteral("frmQII140"));
    setWindowTitle(QStringLiteral("RFCARD 등록"));
    Builder s(panSearch);
    edtSearchEMP_NO = s.edit(QStringLiteral("edtSearchEMP_NO"), QStringLiteral("성   명 :"), 80, 10);
    ppwSearchEMP_NO = s.add<TPopupBtn>(QStringLiteral("ppwSearchEMP_NO"));
    wlbSearchEMP_K_NAME = s.label(QStringLiteral("wlbSearchEMP_K_NAME"), QString());
    wlbSearchEMP_K_NAME->setMinimumWidth(70);
    edtSearchRFCARD_NO = s.edit(QStringLiteral("edtSearchRFCARD_NO"), QStringLiteral("RFCARD번호:"), 90, kCardLength);
    // The field names must match the column names and aliases of CardListSql, since that query
    // fills the list.
    SetRecordList({ { QStringLiteral("EMP_NO"), QStringLiteral("사원번호"), 70 },
        { QStringLiteral("EMP_K_NAME"), QStringLiteral("성명"), 70 },
        { QStringLiteral("EMP_AFF_DEPT_NAME"), QStringLiteral("인사부서"), 110 },
        { QStringLiteral("EMP_ACC_DEPT_NAME"), QStringLiteral("회계부서"), 110 },
        { QStringLiteral("FOOD_BGN_DATE"), QStringLiteral("사용시작일자"), 85 },
        { QStringLiteral("CARDNO_RF"), QStringLiteral("RF카드번호"), 90 },
        { QStringLiteral("FOOD_REM"), QStringLiteral("비   고"), 150 } });
    Builder in(panInput);
    Builder person = in.row();
    dedEMP_NO
        = person.dbEdit(QStringLiteral("dedEMP_NO"), QStringLiteral("사원번호"), cdsDef, QStringLiteral("EMP_NO"), 70);
    dedEMP_NO->setMaxLength(8);
    ppwEMP_NO = person.add<TPopupBtn>(QStringLiteral("ppwEMP_NO"));
    dedEMP_K_NAME = person.dbEdit(QStringLiteral("dedEMP_K_NAME"), {}, cdsDef, QStringLiteral("EMP_K_NAME"), 70);
    dedEMP_K_NAME->setReadOnly(true);
    dbeCARDNO_RF = in.dbEdit(
        QStringLiteral("dbeCARDNO_RF"), QStringLiteral("RFCARD번호"), cdsDef, QStringLiteral("CARDNO_RF"), 100);
    dbeCARDNO_RF->setMaxLength(kCardLength);
    Builder meals = in.row();
    chkFOOD10 = meals.dbCheck(QStringLiteral("chkFOOD10"), QStringLiteral("조식"), cdsDef, QStringLiteral("FOOD10"));
    chkFOOD30 = meals.dbCheck(QStringLiteral("chkFOOD30"), QStringLiteral("중식"), cdsDef, QStringLiteral("FOOD30"));
    chkFOOD50 = meals.dbCheck(QStringLiteral("chkFOOD50"), QStringLiteral("석식"), cdsDef, QStringLiteral("FOOD50"));
    Builder more = in.row();
    chkFOOD60 = more.dbCheck(QStringLiteral("chkFOOD60"), QStringLiteral("야식"), cdsDef, QStringLiteral("FOOD60"));
    chkFOODGBN
        = more.dbCheck(QStringLiteral("chkFOODGBN"), QStringLiteral("복수급식"), cdsDef, QStringLiteral("FOODGBN"));
    dbemontcnt
        = in.dbEdit(QStringLiteral("dbemontcnt"), QStringLiteral("월이용급식"), cdsDef, QStringLiteral("MONTCNT"), 50);
    dbeDAYCNT
        = in.dbEdit(QStringLiteral("dbeDAYCNT"), QStringLiteral("일이용급식"), cdsDef, QStringLiteral("DAYCNT"), 50);
    for (widgets::DBEdit *count : { dbemontcnt, dbeDAYCNT })
        count->setMaxLength(5);
    dbeLUNCHBOX = in.dbEdit(
        QStringLiteral("dbeLUNCHBOX"), QStringLiteral("도시락 구분"), cdsDef, QStringLiteral("LUNCHBOX"), 40);
    dbeLUNCHBOX->setMaxLength(2);
    medFOOD_BGN_DATE = in.dateEdit(QStringLiteral("medFOOD_BGN_DATE"), QStringLiteral("사용시작일"));
    dbeFood_Rem
        = in.dbEdit(QStringLiteral("dbeFood_Rem"), QStringLiteral("비     고"), cdsDef, QStringLiteral("FOOD_REM"));
    dbeFood_Rem->setMaxLength(200);

    ComPort1 = new serial::CardReader(this);
    ComPort1->setObjectName(QStringLiteral("ComPort1"));
    ComPort1->setMaxLength(kCardLength);
    // Card numbers arrive through this signal, and ComPort1RxChar decides whether the current mode
    // accepts them.
    connect(ComPort1, &serial::CardReader::cardRead, this,
        widgets::handler(this, [this](const QString &number) { ComPort1RxChar(number); }));
    AllowPrint = 0;
    AllowPreview = 0;
    bbtPrint->hide();
    bbtPreview->hide();
}

TfrmQII140::~TfrmQII140() = default;

void TfrmQII140::FormCreate()
{
    TfrmRecordForm::FormCreate();
    InitFormControls(this);
    // Only the port name comes from the ini file; the line parameters are fixed in canteenLine.
    // The settings must be in place before openReader opens the port.
    ComPort1->setSettings(
        canteenLine(serial::CardReader::portFromIni(ProgramIniPath(), QStringLiteral("CanteenCardReader"))));
    for (TPopupBtn *b : { ppwEMP_NO, ppwSearchEMP_NO }) {
        // Five widths for the five columns of PeopleLookupSql, in the order of its select list;
        // the titles set below follow the same order.
        b->ColumnWidths = { QStringLiteral("9"), QStringLiteral("8"), QStringLiteral("15"), QStringLiteral("14"),
            QStringLiteral("14") };
        b->setSQL(PeopleLookupSql(false));
        b->setLinkSQL(PeopleLookupSql(true));
        // Renews the date parameter at each mouse click, so a form left open past midnight does
        // not list people by yesterday's date.
        b->OnMouseUp = [this, b](QObject *) { preparePeopleLookup(b); };
    }
    ppwEMP_NO->ColumnTitles = { QStringLiteral("사번"), QStringLiteral("이름"), QStringLiteral("주민번호"),
        QStringLiteral("인사부서"), QStringLiteral("회계부서") };
    ppwSearchEMP_NO->ColumnTitles = { QStringLiteral("사원번호"), QStringLiteral("이름"), QStringLiteral("주민번호"),
        QStringLiteral("인사부서"), QStringLiteral("회계부서") };
    ppwEMP_NO->LinkControl = dedEMP_NO;
    ppwSearchEMP_NO->LinkControl = edtSearchEMP_NO;
    ppwEMP_NO->OnClick = [this](QObject *) {
        const QStringList &row = ppwEMP_NO->ReturnValue;
        // The size test protects the access to row items 0 and 1. A picked person is taken over
        // only into a new row (Mode 3), because the number is the key by which save() finds an
        // existing row.
        if (ppwEMP_NO->ModalResult != mrOk || row.size() < 2 || !cdsDef->isEditing() || Mode != 3)
            return;
        SetValue(QStringLiteral("EMP_NO"), row.at(0).trimmed());
        SetValue(QStringLiteral("EMP_K_NAME"), row.at(1).trimmed());
    };
    ppwSearchEMP_NO->OnClick = [this](QObject *) {
        const QStringList &row = ppwSearchEMP_NO->ReturnValue;
        if (ppwSearchEMP_NO->ModalResult != mrOk || row.size() < 2)
            return;
        // DoSearch compares this text with the person number alone, so a typed name finds cards
        // only after the picker has replaced it with the number here.
        edtSearchEMP_NO->setText(row.at(0).trimmed());
        wlbSearchEMP_K_NAME->setText(row.at(1).trimmed());
    };
    for (TPopupBtn *b : { ppwEMP_NO, ppwSearchEMP_NO })
        preparePeopleLookup(b);
    SetInputState(0);
}

void TfrmQII140::FormClose()
{
    // Releases the port even when the form is closed in the middle of an entry.
    ComPort1->close();
    TfrmRecordForm::FormClose();
}

// The look-ups list the people current today; the typed text is the only other parameter.
void TfrmQII140::preparePeopleLookup(TPopupBtn *button)
{
    button->Params.clear();
    button->Params.setValue(QStringLiteral("pTODAY"), today());
}

void TfrmQII140::InputStateSet(int state)
{
    // The card reader is open only while a card is entered: a shown row or none ends the reading.
    if (state < 2)
        ComPort1->close();
    // Editing keeps the person: the number, its look-up and the name stay fixed.
    const bool fixed = Mode == 2;
    SetControlEditable(dedEMP_NO, fixed, true);
    ppwEMP_NO->setEnabled(!fixed);
}

void TfrmQII140::DoSearch()
{
    // Goes back to the state without a row before the old rows are closed, which also ends a
    // reading in progress; state 1 follows once the new rows are loaded.
    SetInputState(0);
    cdsDef->close();
    const QString empNo = edtSearchEMP_NO->text().trimmed();
    const QString cardNo = edtSearchRFCARD_NO->text().trimmed();
    db::Query q(dbsDB(), CardListSql());
    // An empty box switches its condition off with 'Y'. Typing 12 as the person number binds 'N'
    // and a pattern that finds the numbers containing 12; when both boxes are filled, both
    // conditions must hold.
    q.bind(QStringLiteral("pTODAY"), today())
        .bind(QStringLiteral("pEMP_ALL"), empNo.isEmpty() ? QStringLiteral("Y") : QStringLiteral("N"))
        .bind(QStringLiteral("pEMP_NO"), db::likeContains(empNo))
        .bind(QStringLiteral("pCARD_ALL"), cardNo.isEmpty() ? QStringLiteral("Y") : QStringLiteral("N"))
        .bind(QStringLiteral("pCARDNO_RF"), db::likeContains(cardNo));
    q.exec();
    cdsDef->open(q);
    q.close();
    cdsDefAfterScroll();
    SetInputState(1);
}

void TfrmQII140::openReader()
{
    // A port that cannot be opened is no error for the entry: the reason appears in the status
    // line and the card number can still be typed.
    if (!ComPort1->open())
        SetStatusMsg(ComPort1->statusMessage());
}

void TfrmQII140::DoAdd()
{
    TfrmRecordForm::DoAdd();
    // The base class may leave the dataset out of editing; then there is no row to take the
    // defaults and the reader stays closed.
    if (!cdsDef->isEditing())
        return;
    SetValue(QStringLiteral("FOOD_BGN_DATE"), today());
    // The date edit was built without a dataset field, unlike the dbEdit controls, so its text is
    // set along with the row's value.
    medFOOD_BGN_DATE->setText(today());
    // A new card starts with breakfast, lunch and dinner allowed; the night meal and multiple
    // meals have to be ticked.
    for (const char *field : { "FOOD10", "FOOD30", "FOOD50" })
        SetValue(QLatin1String(field), QStringLiteral("Y"));
    for (const char *field : { "FOOD60", "FOODGBN" })
        SetValue(QLatin1String(field), QStringLiteral("N"));
    SetValue(QStringLiteral("LUNCHBOX"), QStringLiteral("B"));
    openReader();
    dedEMP_NO->setFocus();
}

void TfrmQII140::DoEdit()
{
    // Without a current row there is nothing to edit: the base class is not called, the reader
    // stays closed, and Mode becomes 1, which is neither edit (2) nor new (3).
    if (!cdsDef->isActive() || cdsDef->isEmpty()) {
        Mode = 1;
        SetButtonState();
        return;
    }
    TfrmRecordForm::DoEdit();
    openReader();
    // The person is fixed while editing, so the focus goes to the card number, the first field
    // that can change.
    dbeCARDNO_RF->setFocus();
}

void TfrmQII140::ComPort1RxChar(const QString &number)
{
    // A card held to the reader outside an entry is dropped, so it cannot alter a row that is
    // merely shown.
    if ((Mode != 2 && Mode != 3) || !cdsDef->isEditing())
        return;
    SetValue(QStringLiteral("CARDNO_RF"), number.left(kCardLength));
}

bool TfrmQII140::isCurrentPerson(const QString &empNo)
{
    // Exact comparison over the same people the look-up offers, so a number typed without picking
    // a person is held to the same rule. No match, or an end date reached since the picking, gives
    // false.
    db::Query q(dbsDB(),
        QStringLiteral("select 1 from (") + CurrentPeopleSql() + QStringLiteral(") P where P.EMP_NO = :pEMP_NO"));
    q.bind(QStringLiteral("pTODAY"), today()).bind(QStringLiteral("pEMP_NO"), empNo).exec();
    return q.next();
}

bool TfrmQII140::hasCardRow(const QString &empNo)
{
    // Asks for the row, not for a card number: a person whose card went to someone else still has
    // a row with CARDNO_RF NULL, and must be edited rather than added again.
    db::Query q(dbsDB(), QStringLiteral("select 1 from QF010MS where EMP_NO = :pEMP_NO"));
    q.bind(QStringLiteral("pEMP_NO"), empNo).exec();
    return q.next();
}

void TfrmQII140::DoSave()
{
    // A refused input returns normally from save(), so the reader stays open and the user can
    // correct the row. Only an exception takes the path below, and it is passed on after the port
    // is closed.
    try {
        save();
    } catch (...) {
        // A failed save ends the reading; the error dialog rolls the transaction back.
        ComPort1->close();
        throw;
    }
}

void TfrmQII140::save()
{
    FlushInput();
    const QString empNo = Value(QStringLiteral("EMP_NO")).trimmed();
    if (empNo.isEmpty() || !isCurrentPerson(empNo)) {
        Refuse(dedEMP_NO, QStringLiteral("사원번호를 제대로 입력하세요."), QStringLiteral("입력오류"));
        return;
    }
    // Only a new row is tested, since an edited one finds itself. The test keeps QF010MS at one
    // row per person, which the update and delete by EMP_NO rely on.
    if (Mode == 3 && hasCardRow(empNo)) {
        Refuse(dedEMP_NO, QStringLiteral("해당 사원은 이미 RF카드가 등록되어 있습니다."), QStringLiteral("중복"));
        return;
    }
    if (!IsValidDate(medFOOD_BGN_DATE->text(), true)) {
        Refuse(medFOOD_BGN_DATE, QStringLiteral("사용시작일을 제대로 입력하세요."), QStringLiteral("입력오류"));
        return;
    }
    for (widgets::DBEdit *count : { dbemontcnt, dbeDAYCNT }) {
        if (!IsNumber(Value(binding::stemOf(count)).trimmed(), NumZeroAllowed)) {
            Refuse(count, QStringLiteral("급식 횟수를 제대로 입력하세요."), QStringLiteral("입력오류"));
            return;
        }
    }
    const QString card = Value(QStringLiteral("CARDNO_RF")).trimmed().left(kCardLength);
    db::Connection &db = dbsDB();
    // Begins after the checks, so a refusal never gets this far. Freeing the card, writing the row
    // and updating the dataset all come before the one commit.
    db.beginIfNone();
    // If A holds card 0012345678 and it is saved for B, this sets A's number to NULL first, and
    // B's row gets it afterwards. The condition on EMP_NO leaves B's own row alone when the card
    // is unchanged. The update goes to QF010MS directly, so it also frees the card of a holder who
    // is no longer current.
    if (!card.isEmpty()) {
        // The card leaves its former holder in this transaction: a failed save leaves it there.
        db::Query take(db,
            QStringLiteral("update QF010MS set CARDNO_RF = NULL, U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, "
                           "U_IP = :pU_IP where CARDNO_RF = :pCARDNO_RF and EMP_NO <> :pEMP_NO"));
        take.bind(QStringLiteral("pCARDNO_RF"), card).bind(QStringLiteral("pEMP_NO"), empNo);
        forms::bindAudit(take);
        take.exec();
    }
    // Both statements use the same parameter names, so the binds below serve either one. A column
    // added to one must be added to the other and bound.
    db::Query q(db,
        Mode == 3 ? QStringLiteral(
            "insert into QF010MS (EMP_NO, CARDNO_RF, FOOD10, FOOD30, FOOD50, FOOD60, FOODGBN, MONTCNT, "
            "DAYCNT, LUNCHBOX, FOOD_BGN_DATE, FOOD_REM, U_EMP_NO, U_DATE, U_IP) values (:pEMP_NO, "
            ":pCARDNO_RF, :pFOOD10, :pFOOD30, :pFOOD50, :pFOOD60, :pFOODGBN, :pMONTCNT, :pDAYCNT, "
            ":pLUNCHBOX, :pFOOD_BGN_DATE, :pFOOD_REM, :pU_EMP_NO, :pU_DATE, :pU_IP)")
                  : QStringLiteral("update QF010MS set CARDNO_RF = :pCARDNO_RF, FOOD10 = :pFOOD10, FOOD30 = :pFOOD30, "
                                   "FOOD50 = :pFOOD50, FOOD60 = :pFOOD60, FOODGBN = :pFOODGBN, MONTCNT = :pMONTCNT, "
                                   "DAYCNT = :pDAYCNT, LUNCHBOX = :pLUNCHBOX, FOOD_BGN_DATE = :pFOOD_BGN_DATE, "
                                   "FOOD_REM = :pFOOD_REM, U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP "
                                   "where EMP_NO = :pEMP_NO"));
    q.bind(QStringLiteral("pEMP_NO"), empNo)
        .bind(QStringLiteral("pCARDNO_RF"), card.isEmpty() ? QVariant() : QVariant(card));
    // Anything but "Y", such as a box never touched, is stored as "N", so these columns get no
    // third value.
    for (const char *field : { "FOOD10", "FOOD30", "FOOD50", "FOOD60", "FOODGBN" })
        q.bind(QStringLiteral("p") + QLatin1String(field),
            Value(QLatin1String(field)) == QStringLiteral("Y") ? QStringLiteral("Y") : QStringLiteral("N"));
    for (const char *field : { "MONTCNT", "DAYCNT" }) {
        const QString count = Value(QLatin1String(field)).trimmed();
        // An empty count is stored as NULL and stays distinct from a typed 0.
        q.bind(QStringLiteral("p") + QLatin1String(field), count.isEmpty() ? QVariant() : QVariant(count.toLongLong()));
    }
    for (const char *field : { "LUNCHBOX", "FOOD_BGN_DATE", "FOOD_REM" })
        q.bind(QStringLiteral("p") + QLatin1String(field), Value(QLatin1String(field)));
    forms::bindAudit(q);
    q.exec();
    // Puts the trimmed and shortened number into the row, so the list shows what was stored. The
    // dataset is posted before the commit: if posting throws, nothing has been committed yet.
    SetValue(QStringLiteral("CARDNO_RF"), card);
    cdsDef->post();
    db.commit();
    SaveOk = 1;
    SetInputState(1);
}

void TfrmQII140::DoDelete()
{
    if (!cdsDef->isActive() || cdsDef->isEmpty())
        return;
    const QString empNo = Value(QStringLiteral("EMP_NO"));
    if (MsgBox(QStringLiteral("사원번호 : ") + empNo + QStringLiteral("\r성명 : ") + Value(QStringLiteral("EMP_K_NAME"))
                + QStringLiteral("\r삭제 하시겠습니까?"),
            QStringLiteral("삭제"), MsgQuestion)
        != MsgYes)
        return;
    // The transaction starts after the question is answered, so none is opened here while the
    // dialog waits. The commit comes last, after the row has left both the table and the dataset.
    dbsDB().beginIfNone();
    db::Query q(dbsDB(), QStringLiteral("delete from QF010MS where EMP_NO = :pEMP_NO"));
    q.bind(QStringLiteral("pEMP_NO"), empNo).exec();
    cdsDef->deleteRecord();
    dbsDB().commit();
    SaveOk = 1;
    SetInputState(1);
}

// The employee numbers of the search and of a new card open the people picker.
void TfrmQII140::ControlExit(QWidget *control)
{
    TfrmRecordForm::ControlExit(control);
    if (control == edtSearchEMP_NO) {
        // Text of blanks counts as empty: the box and the name beside it are cleared, so no name
        // stays next to an empty search.
        if (edtSearchEMP_NO->text().trimmed().isEmpty()) {
            edtSearchEMP_NO->clear();
            wlbSearchEMP_K_NAME->clear();
        } else {
            // The picker is opened from code here, without a mouse click on its button, so the
            // date parameter is renewed first.
            preparePeopleLookup(ppwSearchEMP_NO);
            ppwSearchEMP_NO->PopupClick();
        }
        return;
    }
    // Applies to a new row only; while editing, the number is fixed and leaving the field must not
    // offer another person.
    if (control == dedEMP_NO && Mode == 3 && cdsDef->isEditing() && !dedEMP_NO->text().trimmed().isEmpty()) {
        preparePeopleLookup(ppwEMP_NO);
        ppwEMP_NO->PopupClick();
    }
}

void TfrmQII140::ControlKeyPress(QWidget *control, QChar &key)
{
    TfrmRecordForm::ControlKeyPress(control, key);
    // Filters keys in the two count fields as they are typed. The check in save() is still needed,
    // since pasted text does not arrive as single key presses.
    if (control == dbemontcnt || control == dbeDAYCNT)
        NumberKeyFilter(GetControlProp(control, 1), key, NumZeroAllowed);
}
