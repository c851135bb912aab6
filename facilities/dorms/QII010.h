#pragma once

#include "framework/forms/RecordForm.h"

namespace insa::widgets {
class DBCheckBox;
class DBEdit;
class DBMemo;
class MaskEdit;
} // namespace insa::widgets

// The dorm room register (QI010MS): the villages of Q054 beside the rooms of the current one.
// A room that any stay (QI020MS) or issued fixture (QI040MS) names is never deleted.
class TfrmQII010 : public TfrmRecordForm
{
    Q_OBJECT
public:
    explicit TfrmQII010(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoAdd() override;
    void DoSave() override;
    void DoDelete() override;
    void DoExcel() override;

    // Every room of every village with the village's name, by village, building and room.
    static QString AllRoomsSQL();

    insa::data::DataSet *cdsTown;
    insa::widgets::Grid *rgrTown;
    insa::data::DataSet *cdsExcel;
    insa::widgets::Grid *rgrExcel;

    insa::widgets::DBEdit *dedLODG_BLD_NO;
    insa::widgets::DBEdit *dedLODG_ROOM_NO;
    insa::widgets::DBEdit *dedLODG_POSS_CNT;
    insa::widgets::MaskEdit *medLODG_BGN_DATE;
    insa::widgets::MaskEdit *medLODG_END_DATE;
    insa::widgets::DBCheckBox *dckLODG_USE_YN;
    insa::widgets::DBMemo *dmmLODG_REM;

private:
    void cdsTownAfterScroll();
    void LoadRooms();
    QString TownCode() const;
    QString TownName() const;
    QString RoomLines() const;
};
