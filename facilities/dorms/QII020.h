#pragma once

#include "framework/forms/RecordForm.h"

#include <QColor>

class TPopupBtn;
namespace insa::widgets {
class Button;
class ComboBox;
class DBEdit;
class Edit;
class Label;
class MaskEdit;
class RadioGroup;
} // namespace insa::widgets

// Dorm assignment (QI020MS): the rooms of one village with their occupants on the reference
// date, the stays of the current room, and the assignment sheet per occupant (TfrmQIP020).
// An occupant has at most one open stay (no end date) in all villages; a room marked "N" takes
// no stay.
class TfrmQII020 : public TfrmRecordForm
{
    Q_OBJECT
public:
    explicit TfrmQII020(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoAdd() override;
    void DoEdit() override;
    void DoSave() override;
    void DoCancel() override;
    void DoDelete() override;
    void DoPrint() override;
    void DoPreview() override;
    void DoExcel() override;
    void ControlExit(QWidget *control) override;
    void ControlKeyDown(QWidget *control, int &key, Qt::KeyboardModifiers shift) override;

    void cmbLODG_PERS_TYPEChange();
    void BitBtn1Click();
    void BitBtn2Click();

    // The village codes of the six radio buttons, in display order.
    static const QStringList &TownCodes();
    // The rooms of a village (:pTOWN) with NUM_CNT, the stays present on :pDATE, and LODG_CNT,
    // the names of their occupants ranked by name descending, equal names once, the first eight
    // joined by blanks. Only stays whose occupant number or name is like :pSER count; with
    // `matchingOnly` only rooms with such a stay are listed.
    static QString RoomListSQL(bool matchingOnly);
    // Every room of every village with its stays present on :pDATE (department names as of that
    // date), a room without one once with empty stay columns.
    static QString AllRoomsSQL(const QString &date);
    // The colour of a room row: light blue without a capacity, grey when exactly full (the
    // capacity's text equals the count's), white otherwise.
    static QColor RoomColour(const QString &capacity, const QString &count);

    insa::widgets::Edit *edtSearchCondition;
    insa::widgets::RadioGroup *grpSearchLodgType;
    insa::widgets::MaskEdit *medSearch_DATE;
    insa::widgets::Button *BitBtn1;
    insa::widgets::Button *BitBtn2;

    insa::data::DataSet *cdsRoom;
    insa::widgets::Grid *rgrRoom;
    insa::data::DataSet *cdsExcel;
    insa::widgets::Grid *rgrExcel;

    insa::widgets::Label *lblRoom;
    insa::widgets::DBEdit *dedLODG_POSS_CNT;
    insa::widgets::DBEdit *dedLODG_REM;
    insa::widgets::ComboBox *cmbLODG_PERS_TYPE;
    insa::widgets::DBEdit *dedEMP_NO;
    TPopupBtn *ppwEMP_NO;
    TPopupBtn *ppwLAB_NO;
    TPopupBtn *ppwMPCM_NO;
    insa::widgets::DBEdit *dedEMP_K_NAME;
    insa::widgets::MaskEdit *medLODG_IN_DATE;
    insa::widgets::MaskEdit *medLODG_OUT_DATE;
    insa::widgets::Label *lblLODG_BIGO;
    insa::widgets::ComboBox *dedLODG_BIGO;
    insa::widgets::DBEdit *dedEMP_MOBIL_NO;
    insa::widgets::DBEdit *dedLODG_CAR_NUM;

protected:
    void InputStateSet(int state) override;

private:
    void RecordShown() override;
    void cdsRoomAfterScroll();
    void LoadStays();
    void LoadPrintRows();
    void personChosen(TPopupBtn *button);
    void clearPerson();
    QString Room(const QString &field) const;
    QString TownCode() const;
    QString ReferenceDate() const;
    TPopupBtn *KindButton(const QString &kind) const;
    bool RoomClosed() const;
    void ShowRoomCaption();

    // The key of the stay as loaded, so that an edited move-in date finds its row.
    QString m_loadedInDate;
    bool m_inKindChange = false;
};
