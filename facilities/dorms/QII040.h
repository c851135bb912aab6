#pragma once

#include "framework/forms/RecordForm.h"

class TPopupBtn;
namespace insa::widgets {
class DBEdit;
class Label;
} // namespace insa::widgets

// Fixtures issued to dorm rooms (QI040MS): the villages, the rooms of the current one with the
// number of occupants present today, and the fixtures the current room holds. A room holds a
// fixture kind once; its quantity is changed by editing the row.
class TfrmQII040 : public TfrmRecordForm
{
    Q_OBJECT
public:
    explicit TfrmQII040(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoAdd() override;
    void DoSave() override;
    void DoDelete() override;
    void DoExcel() override;
    void ControlKeyPress(QWidget *control, QChar &key) override;

    // Every issued fixture of every room with the room's occupants present on :pDATE.
    static QString AllFixturesSQL();

    insa::data::DataSet *cdsTown;
    insa::widgets::Grid *rgrTown;
    insa::data::DataSet *cdsRoom;
    insa::widgets::Grid *rgrRoom;
    insa::data::DataSet *cdsExcel;
    insa::widgets::Grid *rgrExcel;

    insa::widgets::Label *lblRoom;
    insa::widgets::DBEdit *dedFIXT_CODE;
    TPopupBtn *ppwFIXT_CODE;
    insa::widgets::DBEdit *dedFIXT_NAME;
    insa::widgets::DBEdit *dedFIXT_PAYM_CNT;
    insa::widgets::DBEdit *dedFIXT_REM;

protected:
    void InputStateSet(int state) override;

private:
    void cdsTownAfterScroll();
    void cdsRoomAfterScroll();
    void LoadRooms();
    void LoadFixtures();
    QString Town(const QString &field) const;
    QString Room(const QString &field) const;
    QString Lines() const;
};
