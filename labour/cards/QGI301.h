#pragma once

#include "framework/forms/FormBuilder.h"
#include "framework/forms/RecordForm.h"

class QTimer;

namespace insa::serial {
class CardReader;
}

// 출퇴근카드 등록 (registration): new attendance cards with their management and member numbers,
// and each card's serial number read on the RF card reader (or typed) in edit mode. The reader's
// port is group [CardReader] key Port of insa.ini; it is opened at the first Edit and stays open
// until the screen closes.
class TfrmQGI301 : public TfrmRecordForm
{
    Q_OBJECT
public:
    explicit TfrmQGI301(QWidget *parent = nullptr);
    ~TfrmQGI301() override;
    void FormCreate() override;
    void FormClose() override;

    void DoSearch() override;
    void DoAdd() override;
    void DoEdit() override;
    void DoSave() override;
    void DoDelete() override;

    // Opens the reader's port; a port that cannot be opened is reported on the status bar and the
    // number can still be typed.
    void InitRF15693();
    void FinishRF15693();
    // A serial number handed over by the reader.
    void tmrRF15693Timer(const QString &number);

    insa::widgets::Label *lblComPort = nullptr;
    insa::widgets::DBEdit *dedMPCM_CODE = nullptr;
    insa::widgets::DBEdit *dedMPCM_NAME = nullptr;
    insa::widgets::DBMemo *dmmMPCM_REM = nullptr;
    insa::widgets::Edit *Edit_Accept_No = nullptr;
    insa::widgets::Edit *Edit_Member_No = nullptr;
    insa::serial::CardReader *posRF15693 = nullptr;
    QTimer *tmrRF15693 = nullptr;

protected:
    // The panel is read only outside New and Edit; the proposed numbers show only while a card is
    // added.
    void InputStateSet(int state) override;

private:
    void searchAndSelect(const QString &acceptNo);
};
