/*
 * Keeps the card list of QG310MS: DoSearch loads it into cdsDef, to which the grid and the input
 * panel are bound. Mode steers the rest: 3 is a new card, 2 an edited one and 1 browsing, and
 * InputStateSet opens only the controls that belong to the mode. DoAdd proposes numbers and DoEdit
 * opens the card reader, whose readings go into the record. DoSave inserts or updates inside a
 * transaction, then reloads the list and returns to the saved card.
 */
#include "labour/cards/QGI301.h"

#include "database/procs/labour/cards/CardRules.h"
#include "framework/binding/Binding.h"
#include "framework/forms/FormFocus.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/MsgBox.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/serial/CardReader.h"

#include <QApplication>

using namespace insa;
using forms::Builder;
namespace cards = insa::labour::cards;

namespace {

// Native database error code that DoSave takes as a duplicate key.
constexpr int kUniqueViolation = 1;

// Built anew at each call, so every write carries the employee number and address of the session
// at that moment.
database::CounterUser sessionUser()
{
    return { SessionEmpNo, LocalIP };
}

} // namespace

TfrmQGI301::TfrmQGI301(QWidget *parent)
    : TfrmRecordForm(parent)
{
    setObjectName(QStringLiteral("frmQGI301"));
    setWindowTitle(QStringLiteral("출퇴근카드 등록"));
    Builder s(panSearch);
    lblComPort = s.label(QStringLiteral("lblComPort"), QString());
    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    rgrDef = Builder(panDisp).grid(QStringLiteral("rgrDef"), cdsDef,
        { { QStringLiteral("ACCEPT_NO"), QStringLiteral("관리번호"), 80 },
            { QStringLiteral("RF_NUMBER"), QStringLiteral("RF_카드번호"), 120 },
            { QStringLiteral("WORK_REM"), QStringLiteral("비   고"), 250 },
            { QStringLiteral("MEMBER_NO"), QStringLiteral("등록 번호"), 110 } });
    // Records change only through the input panel, where InputStateSet controls what is open.
    rgrDef->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SetRecordList(cdsDef, rgrDef);
    // An empty list stays open for New; an edited card is saved under the number it had.
    CloseEmptyList = false;
    KeepValueOf(QStringLiteral("ACCEPT_NO"));
    panInput->setFixedWidth(330);
    Builder in(panInput);
    in.captionWidth(90);
    dedMPCM_CODE = in.dbEdit(
        QStringLiteral("dedMPCM_CODE"), QStringLiteral("관리자번호"), cdsDef, QStringLiteral("ACCEPT_NO"), 80);
    dedMPCM_NAME = in.dbEdit(
        QStringLiteral("dedMPCM_NAME"), QStringLiteral("RF카드번호"), cdsDef, QStringLiteral("RF_NUMBER"), 120);
    dmmMPCM_REM
        = in.dbMemo(QStringLiteral("dmmMPCM_REM"), QStringLiteral("비    고"), cdsDef, QStringLiteral("WORK_REM"), 80);
    Edit_Accept_No = in.edit(QStringLiteral("Edit_Accept_No"), QStringLiteral("다음 관리번호"), 80);
    Edit_Member_No = in.edit(QStringLiteral("Edit_Member_No"), QStringLiteral("다음 등록번호"), 120);

    posRF15693 = new serial::CardReader(this);
    posRF15693->setObjectName(QStringLiteral("posRF15693"));
    // TfrmQGI310 cuts the card number to this same length when it looks up a card's history, so
    // both screens must keep using the one constant.
    posRF15693->setMaxLength(cards::kSerialLength);
    tmrRF15693 = posRF15693->timer();
    tmrRF15693->setObjectName(QStringLiteral("tmrRF15693"));
    connect(posRF15693, &serial::CardReader::cardRead, this,
        widgets::handler(this, [this](const QString &number) { tmrRF15693Timer(number); }));
    AllowPrint = AllowPreview = 0;
    bbtPrint->hide();
    bbtPreview->hide();
}

TfrmQGI301::~TfrmQGI301() = default;

void TfrmQGI301::FormCreate()
{
    TfrmRecordForm::FormCreate();
    InitFormControls(this);
    posRF15693->setPortName(serial::CardReader::portFromIni(ProgramIniPath(), QStringLiteral("CardReader")));
    // Read back from the reader, so the label shows the port it will really use, or a note that
    // none is set.
    const QString port = posRF15693->settings().portName;
    lblComPort->setText(QStringLiteral("카드리더 포트 : ") + (port.isEmpty() ? QStringLiteral("(설정 없음)") : port));
    SetInputState(0);
}

void TfrmQGI301::FormClose()
{
    FinishRF15693();
    TfrmRecordForm::FormClose();
}

// The panel is read only outside New and Edit; New opens the management number and the remark,
// Edit the card number and the remark. The two proposed numbers never open.
void TfrmQGI301::InputStateSet(int state)
{
    // DoSearch and DoDelete ask for this state; the proposals of an earlier New are dropped once
    // the list is back.
    if (state == 1) {
        Edit_Accept_No->clear();
        Edit_Member_No->clear();
    }
    // The first flag means read only. Everything is locked first and the lines below open single
    // controls for the mode; in the other order this call would lock them again.
    SetPanelEditable(panInput, true, true);
    if (Mode == 3)
        SetControlEditable(dedMPCM_CODE, false, true);
    if (Mode == 2)
        SetControlEditable(dedMPCM_NAME, false, true);
    if (Mode == 2 || Mode == 3)
        SetControlEditable(dmmMPCM_REM, false, true);
    Edit_Accept_No->setEnabled(false);
    Edit_Member_No->setEnabled(false);
}

void TfrmQGI301::DoSearch()
{
    // cdsDef is filled from the executed query, so qryQuery is closed only after the open below.
    cdsDef->close();
    qryQuery->close();
    qryQuery->prepare(
        QStringLiteral("SELECT ACCEPT_NO, RF_NUMBER, MEMBER_NO, WORK_REM FROM QG310MS ORDER BY ACCEPT_NO"));
    qryQuery->exec();
    cdsDef->open(*qryQuery);
    qryQuery->close();
    cdsDefAfterScroll();
    SetInputState(1);
}

// The reload loses the position in the list, so the card is found again by its management number.
void TfrmQGI301::searchAndSelect(const QString &acceptNo)
{
    DoSearch();
    cdsDef->locate(QStringLiteral("ACCEPT_NO"), { acceptNo });
}

// A new card proposes the next management and member numbers.
void TfrmQGI301::DoAdd()
{
    TfrmRecordForm::DoAdd();
    if (!cdsDef->isEditing())
        return;
    // Reached only when the base class really started a new record; otherwise there is nothing to
    // propose numbers for.
    const QString acceptNo = cards::nextAcceptNo(dbsDB());
    Edit_Accept_No->setText(acceptNo);
    Edit_Member_No->setText(cards::nextMemberNo(dbsDB()));
    // The management number also goes into the record, where the user may overwrite it. The member
    // number is only displayed, since DoSave draws the real one.
    SetValue(QStringLiteral("ACCEPT_NO"), acceptNo);
    dedMPCM_CODE->setFocus(Qt::OtherFocusReason);
}

// Edit reads the card on the reader.
void TfrmQGI301::DoEdit()
{
    // With no card to edit the mode falls back to browsing, and the reader is left alone.
    if (!cdsDef->isActive() || cdsDef->isEmpty()) {
        Mode = 1;
        return;
    }
    TfrmRecordForm::DoEdit();
    dedMPCM_NAME->setFocus(Qt::OtherFocusReason);
    InitRF15693();
}

void TfrmQGI301::DoSave()
{
    // Comes before the first Value call, so that text still being typed in a bound control reaches
    // the record.
    Q_EMIT cdsDef->updateRecord();
    db::Connection &db = dbsDB();
    const QString acceptNo = Value(QStringLiteral("ACCEPT_NO")).trimmed();
    const QString remark = Value(QStringLiteral("WORK_REM"));
    // A management number that is taken: the message names it, the focus goes to the code.
    const auto refuseDuplicate = [&] {
        Refuse(dedMPCM_CODE,
            QStringLiteral("관리번호코드 : ") + acceptNo + QStringLiteral("\r\r")
                + QStringLiteral("같은 번호가 이미 존재합니다."),
            QStringLiteral("중복"));
    };
    if (Mode == 3) {
        if (cards::acceptNoExists(db, acceptNo)) {
            refuseDuplicate();
            return;
        }
        db.beginIfNone();
        // The check above and the insert are separate steps, so the number can be taken in
        // between. A unique violation is reported as a duplicate only if acceptNoExists confirms
        // it; any other error is passed on to the caller.
        try {
            // The member number is drawn here, inside the transaction, and not taken from
            // Edit_Member_No, so the stored number can differ from the proposed one.
            cards::insertCard(db, acceptNo, cards::drawMemberNo(db, sessionUser()), remark, sessionUser());
        } catch (const db::DbError &e) {
            // Another workstation stored the same management number meanwhile.
            if (e.nativeCode() != kUniqueViolation || !cards::acceptNoExists(db, acceptNo))
                throw;
            // Ends the failed transaction before the message waits for the user.
            db.rollback();
            refuseDuplicate();
            return;
        }
    } else {
        db.beginIfNone();
        cards::updateCardNumber(db, KeptValue(), Value(QStringLiteral("RF_NUMBER")), remark, sessionUser());
    }
    db.commit();
    cdsDef->post();
    // Must be worked out before Mode goes back to 1 below, because it depends on whether a card
    // was added or edited.
    const QString saved = Mode == 3 ? acceptNo : KeptValue();
    SaveOk = 1;
    Mode = 1;
    searchAndSelect(saved);
}

void TfrmQGI301::DoDelete()
{
    if (!cdsDef->isActive() || cdsDef->isEmpty())
        return;
    const QString acceptNo = Value(QStringLiteral("ACCEPT_NO"));
    if (MsgBox(QStringLiteral("관리코드 : ") + acceptNo + QStringLiteral("\r") + QStringLiteral("삭제 하시겠습니까?"),
            QStringLiteral("삭제"), MsgQuestion)
        != MsgYes)
        return;
    // The database row goes first: if deleteCard throws, the row stays in the list. Afterwards the
    // list is not read again, only the one record is taken out.
    dbsDB().beginIfNone();
    cards::deleteCard(dbsDB(), acceptNo);
    cdsDef->deleteRecord();
    dbsDB().commit();
    SaveOk = 1;
    SetInputState(1);
}

void TfrmQGI301::InitRF15693()
{
    if (!posRF15693->open())
        SetStatusMsg(posRF15693->statusMessage());
}

void TfrmQGI301::FinishRF15693()
{
    posRF15693->close();
}

void TfrmQGI301::tmrRF15693Timer(const QString &number)
{
    // Only a card being edited takes a reading.
    if (Mode != 2 || !cdsDef->isEditing())
        return;
    // Written to the field and not to the edit, so DoSave finds the reading like a typed number.
    cdsDef->fieldByName(QStringLiteral("RF_NUMBER")).setAsString(number);
}
