/*
 * Maintains dorm rooms in a list beside the villages they belong to. DoSearch opens the villages,
 * and moving through them reloads the rooms of the current one, except in Mode 2 or 3, when a
 * record is being entered. DoAdd opens what is still closed and appends a row; DoSave checks it
 * and inserts in Mode 3 or updates otherwise. DoDelete first looks for other tables that name the
 * room. The village code comes from cdsTown for loading and saving, but from the room row itself
 * for deletion.
 */
#include "facilities/dorms/QII010.h"

#include "database/procs/facilities/DormRules.h"
#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Validation.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/MaskEdit.h"

using namespace insa;
using forms::Builder;

TfrmQII010::TfrmQII010(QWidget *parent)
    : TfrmRecordForm(parent)
{
    setObjectName(QStringLiteral("frmQII010"));
    setWindowTitle(QStringLiteral("숙소등록"));
    Builder lists = Builder(panDisp).row();
    cdsTown = Builder::dataSet(this, QStringLiteral("cdsTown"));
    rgrTown = lists.grid(
        QStringLiteral("rgrTown"), cdsTown, { { QStringLiteral("DETAIL_NAME"), QStringLiteral("마을"), 110 } });
    rgrTown->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rgrTown->setMaximumWidth(150);
    // These columns and the input controls share cdsDef, so the grid shows the record that is
    // being edited.
    SetRecordList({ { QStringLiteral("LODG_BLD_NO"), QStringLiteral("동"), 50 },
                      { QStringLiteral("LODG_ROOM_NO"), QStringLiteral("호"), 60 },
                      { QStringLiteral("LODG_POSS_CNT"), QStringLiteral("수용가능인원"), 80 },
                      { QStringLiteral("LODG_BGN_DATE"), QStringLiteral("사용시작일"), 80 },
                      { QStringLiteral("LODG_END_DATE"), QStringLiteral("사용종료일"), 80 },
                      { QStringLiteral("LODG_USE_YN"), QStringLiteral("사용여부"), 60 },
                      { QStringLiteral("LODG_REM"), QStringLiteral("비고"), 200 } },
        &lists);
    // The all-data export's columns; the grid is never shown.
    cdsExcel = Builder::dataSet(this, QStringLiteral("cdsExcel"));
    rgrExcel = new widgets::Grid(this);
    rgrExcel->setObjectName(QStringLiteral("rgrExcel"));
    rgrExcel->setDataSet(cdsExcel);
    rgrExcel->setColumns({ { QStringLiteral("LODG_TOWN_NAME"), QStringLiteral("마을") },
        { QStringLiteral("LODG_BLD_NO"), QStringLiteral("동") },
        { QStringLiteral("LODG_ROOM_NO"), QStringLiteral("호") },
        { QStringLiteral("LODG_POSS_CNT"), QStringLiteral("수용가능인원") },
        { QStringLiteral("LODG_BGN_DATE"), QStringLiteral("사용시작일") },
        { QStringLiteral("LODG_END_DATE"), QStringLiteral("사용종료일") },
        { QStringLiteral("LODG_USE_YN"), QStringLiteral("사용여부") },
        { QStringLiteral("LODG_REM"), QStringLiteral("비고") } });
    rgrExcel->hide();

    Builder in(panInput);
    dedLODG_BLD_NO
        = in.dbEdit(QStringLiteral("dedLODG_BLD_NO"), QStringLiteral("동"), cdsDef, QStringLiteral("LODG_BLD_NO"), 60);
    dedLODG_BLD_NO->setMaxLength(10);
    dedLODG_ROOM_NO = in.dbEdit(
        QStringLiteral("dedLODG_ROOM_NO"), QStringLiteral("호"), cdsDef, QStringLiteral("LODG_ROOM_NO"), 60);
    dedLODG_ROOM_NO->setMaxLength(10);
    // Building and room are the key: typed only for a new room.
    SetKeyControls({ dedLODG_BLD_NO, dedLODG_ROOM_NO });
    dedLODG_POSS_CNT = in.dbEdit(
        QStringLiteral("dedLODG_POSS_CNT"), QStringLiteral("수용인원"), cdsDef, QStringLiteral("LODG_POSS_CNT"), 40);
    // Two characters limit the capacity to 99.
    dedLODG_POSS_CNT->setMaxLength(2);
    // Unlike the edits around them, the two date edits are not bound to cdsDef. DoAdd has to clear
    // them and DoSave has to read them and write the values back to the row.
    medLODG_BGN_DATE = in.dateEdit(QStringLiteral("medLODG_BGN_DATE"), QStringLiteral("사용시작일"));
    medLODG_END_DATE = in.dateEdit(QStringLiteral("medLODG_END_DATE"), QStringLiteral("사용종료일"));
    dckLODG_USE_YN = in.dbCheck(
        QStringLiteral("dckLODG_USE_YN"), QStringLiteral("사용여부"), cdsDef, QStringLiteral("LODG_USE_YN"));
    dmmLODG_REM = in.dbMemo(QStringLiteral("dmmLODG_REM"), QStringLiteral("비고"), cdsDef, QStringLiteral("LODG_REM"));
    // This form offers no printing: both permissions are off and the buttons are hidden.
    AllowPrint = 0;
    AllowPreview = 0;
    bbtPrint->hide();
    bbtPreview->hide();
    connect(cdsTown, &data::DataSet::afterScroll, this, widgets::handler(this, &TfrmQII010::cdsTownAfterScroll));
    // Runs inside the append of DoAdd, so a new row has its starting values before the user types.
    connect(cdsDef, &data::DataSet::afterInsert, this, [this] { InitNewRecord(this, cdsDef); });
}

void TfrmQII010::FormCreate()
{
    TfrmRecordForm::FormCreate();
    InitFormControls(this);
    SetInputState(0);
}

// Empty when no village list is open or it has no rows. LoadRooms would then bind an empty code.
QString TfrmQII010::TownCode() const
{
    return cdsTown->isActive() && !cdsTown->isEmpty() ? cdsTown->fieldByName(QStringLiteral("DETAIL")).asString()
                                                      : QString();
}

QString TfrmQII010::TownName() const
{
    return cdsTown->isActive() && !cdsTown->isEmpty() ? cdsTown->fieldByName(QStringLiteral("DETAIL_NAME")).asString()
                                                      : QString();
}

// In Mode 3 only the rooms are read again, which leaves the village list and its cursor where they
// are. Otherwise both lists are closed and rebuilt, starting from state 0, because
// cdsTownAfterScroll loads nothing in Mode 2 or 3.
void TfrmQII010::DoSearch()
{
    if (Mode == 3) {
        LoadRooms();
        return;
    }
    SetInputState(0);
    cdsDef->close();
    cdsTown->close();
    db::Query q(dbsDB(), facilities::VillagesSQL());
    q.exec();
    cdsTown->open(q);
    if (cdsTown->isEmpty()) {
        // An empty village list is closed again, so that an active cdsTown means there is a
        // village to work with. DoAdd relies on this.
        cdsTown->close();
        SetInputState(0);
        return;
    }
    // Called directly so that the rooms of the first village and state 1 are in place when the
    // search ends.
    cdsTownAfterScroll();
}

void TfrmQII010::cdsTownAfterScroll()
{
    // Reloading the rooms here would close cdsDef and drop the record being entered.
    if (Mode == 2 || Mode == 3)
        return;
    LoadRooms();
    cdsDefAfterScroll();
    SetInputState(1);
}

// Sorted by building and room within the village. LODG_TOWN_CODE is selected although no grid
// column shows it, because DoDelete takes the key from the row.
void TfrmQII010::LoadRooms()
{
    cdsDef->close();
    db::Query q(dbsDB(),
        QStringLiteral("select LODG_TOWN_CODE, LODG_BLD_NO, LODG_ROOM_NO, LODG_POSS_CNT, LODG_BGN_DATE, "
                       "LODG_END_DATE, LODG_USE_YN, LODG_REM from QI010MS where LODG_TOWN_CODE = :pTOWN "
                       "order by LODG_BLD_NO, LODG_ROOM_NO"));
    q.bind(QStringLiteral("pTOWN"), TownCode());
    q.exec();
    cdsDef->open(q);
}

void TfrmQII010::DoAdd()
{
    // Adding may come before any search, so the villages are opened first. If there are none,
    // cdsTown is still closed afterwards and nothing is added, since a room needs a village.
    if (!cdsTown->isActive())
        DoSearch();
    if (!cdsTown->isActive())
        return;
    if (!cdsDef->isActive())
        LoadRooms();
    // The state changes before the append, so a scroll of the village list from here on no longer
    // reloads the rooms.
    SetInputState(2);
    cdsDef->append();
    // Clears the dates of the room shown before, which would otherwise be saved with the new one.
    medLODG_BGN_DATE->clear();
    medLODG_END_DATE->clear();
    dedLODG_BLD_NO->setFocus();
}

// Heads the duplicate and delete messages with the room's key. The village name comes from
// cdsTown, building and room from the current row, so it must be called while that row still
// exists.
QString TfrmQII010::RoomLines() const
{
    return QStringLiteral("마을 : ") + TownName() + QStringLiteral("\r　동 : ") + Value(QStringLiteral("LODG_BLD_NO"))
        + QStringLiteral("\r　호 : ") + Value(QStringLiteral("LODG_ROOM_NO")) + QStringLiteral("\r\r");
}

// The checks and the duplicate search come before the transaction begins, so a refused save leaves
// nothing to roll back. Building and room are trimmed, so input of blanks counts as empty and '
// 101 ' is stored as '101'.
void TfrmQII010::DoSave()
{
    FlushInput();
    const QString bld = Value(QStringLiteral("LODG_BLD_NO")).trimmed();
    const QString room = Value(QStringLiteral("LODG_ROOM_NO")).trimmed();
    if (bld.isEmpty()) {
        Refuse(dedLODG_BLD_NO, QStringLiteral("동을 입력하세요."), QStringLiteral("입력오류"));
        return;
    }
    if (room.isEmpty()) {
        Refuse(dedLODG_ROOM_NO, QStringLiteral("호를 입력하세요."), QStringLiteral("입력오류"));
        return;
    }
    QString bgn, end;
    // The texts for the table are taken here, but the checks below run on what the controls show.
    GetDateText(medLODG_BGN_DATE, bgn);
    GetDateText(medLODG_END_DATE, end);
    if (!IsValidDate(medLODG_BGN_DATE->text(), false)) {
        Refuse(medLODG_BGN_DATE, QStringLiteral("사용시작일을 제대로 입력하세요."), QStringLiteral("입력오류"));
        return;
    }
    if (!IsValidDate(medLODG_END_DATE->text(), true)) {
        Refuse(medLODG_END_DATE, QStringLiteral("사용종료일을 제대로 입력하세요."), QStringLiteral("입력오류"));
        return;
    }
    const QString town = TownCode();
    // Checked for new rooms only, because an existing one keeps its key. The village belongs to
    // the key, so building 101 room 1203 may exist once in each village.
    if (Mode == 3) {
        db::Query q(dbsDB(),
            QStringLiteral("select 1 from QI010MS where LODG_TOWN_CODE = :pTOWN and LODG_BLD_NO = :pBLD "
                           "and LODG_ROOM_NO = :pROOM"));
        q.bindAll({ { "pTOWN", town }, { "pBLD", bld }, { "pROOM", room } });
        q.exec();
        if (q.next()) {
            Refuse(
                dedLODG_BLD_NO, RoomLines() + QStringLiteral("같은 자료가 이미 존재합니다."), QStringLiteral("중복"));
            return;
        }
    }
    dbsDB().beginIfNone();
    // The new row does not have its village yet. Without this a later DoDelete in the same list
    // would look for the room under the wrong key.
    if (Mode == 3)
        SetValue(QStringLiteral("LODG_TOWN_CODE"), town);
    db::Query q(dbsDB(),
        Mode == 3
            ? QStringLiteral(
                "insert into QI010MS (LODG_TOWN_CODE, LODG_BLD_NO, LODG_ROOM_NO, LODG_POSS_CNT, LODG_BGN_DATE, "
                "LODG_END_DATE, LODG_USE_YN, LODG_REM, U_EMP_NO, U_DATE, U_IP) values (:pTOWN, :pBLD, :pROOM, "
                ":pLODG_POSS_CNT, :pLODG_BGN_DATE, :pLODG_END_DATE, :pLODG_USE_YN, :pLODG_REM, :pU_EMP_NO, "
                ":pU_DATE, :pU_IP)")
            : QStringLiteral("update QI010MS set LODG_POSS_CNT = :pLODG_POSS_CNT, LODG_BGN_DATE = :pLODG_BGN_DATE, "
                             "LODG_END_DATE = :pLODG_END_DATE, LODG_USE_YN = :pLODG_USE_YN, LODG_REM = :pLODG_REM, "
                             "U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP "
                             "where LODG_TOWN_CODE = :pTOWN and LODG_BLD_NO = :pBLD and LODG_ROOM_NO = :pROOM"));
    // Insert and update use the same parameter names, so these binds fit both; in the update the
    // first three select the row and are never changed.
    q.bindAll({ { "pTOWN", town }, { "pBLD", bld }, { "pROOM", room },
        { "pLODG_POSS_CNT", Value(QStringLiteral("LODG_POSS_CNT")).trimmed() }, { "pLODG_BGN_DATE", bgn },
        { "pLODG_END_DATE", end }, { "pLODG_USE_YN", Value(QStringLiteral("LODG_USE_YN")) },
        { "pLODG_REM", Value(QStringLiteral("LODG_REM")) } });
    // Supplies the three remaining parameters: pU_EMP_NO, pU_DATE and pU_IP.
    forms::bindAudit(q);
    q.exec();
    // Brings the unbound dates into the row, so that the grid shows what was stored without
    // reading the rooms again.
    SetValue(QStringLiteral("LODG_BGN_DATE"), bgn);
    SetValue(QStringLiteral("LODG_END_DATE"), end);
    cdsDef->post();
    dbsDB().commit();
    // Mode picks the statement above, so the state is changed only after the commit.
    SaveOk = 1;
    SetInputState(1);
}

// Refuses a room that a stay or an issued fixture still names, and looks for that before asking
// the user. One row from either half of the union is enough. The key values are copied from the
// row up front and serve both the search and the delete.
void TfrmQII010::DoDelete()
{
    const QString lines = RoomLines();
    db::Query used(dbsDB(),
        QStringLiteral(
            "select 1 from QI020MS where LODG_TOWN_CODE = :pTOWN and LODG_BLD_NO = :pBLD and LODG_ROOM_NO = :pROOM "
            "union all select 1 from QI040MS where LODG_TOWN_CODE = :pTOWN and LODG_BLD_NO = :pBLD and LODG_ROOM_NO = "
            ":pROOM"));
    const QString town = Value(QStringLiteral("LODG_TOWN_CODE")), bld = Value(QStringLiteral("LODG_BLD_NO")),
                  room = Value(QStringLiteral("LODG_ROOM_NO"));
    used.bindAll({ { "pTOWN", town }, { "pBLD", bld }, { "pROOM", room } });
    used.exec();
    if (used.next()) {
        MsgBox(lines + QStringLiteral("해당 숙소를 다른곳에서 사용하고 있으므로, 삭제 할수 없습니다."),
            QStringLiteral("삭제불가"), MsgError);
        return;
    }
    used.close();
    if (MsgBox(lines + QStringLiteral("삭제 하시겠습니까?"), QStringLiteral("삭제"), MsgQuestion) != MsgYes)
        return;
    dbsDB().beginIfNone();
    db::Query q(dbsDB(),
        QStringLiteral("delete from QI010MS where LODG_TOWN_CODE = :pTOWN and LODG_BLD_NO = :pBLD "
                       "and LODG_ROOM_NO = :pROOM"));
    q.bindAll({ { "pTOWN", town }, { "pBLD", bld }, { "pROOM", room } });
    q.exec();
    // Takes the row out of the open list as well, so the rooms need not be reloaded and the cursor
    // stays nearby.
    cdsDef->deleteRecord();
    dbsDB().commit();
    SaveOk = 1;
    SetInputState(1);
}

// The left join keeps rooms whose village code has no entry under Q054; they come out with a null
// village name.
QString TfrmQII010::AllRoomsSQL()
{
    return QStringLiteral(
        "select R.LODG_TOWN_CODE, T.DETAIL_NAME as LODG_TOWN_NAME, R.LODG_BLD_NO, R.LODG_ROOM_NO, R.LODG_POSS_CNT, "
        "       R.LODG_BGN_DATE, R.LODG_END_DATE, R.LODG_USE_YN, R.LODG_REM "
        "  from QI010MS R "
        "  left outer join ZX010MS T on T.HEAD = 'Q054' and T.DETAIL = R.LODG_TOWN_CODE "
        " order by R.LODG_TOWN_CODE, R.LODG_BLD_NO, R.LODG_ROOM_NO");
}

// Without the check box the rooms on screen are exported with the village name. With it the table
// is queried afresh through the hidden grid, so the export covers every village and does not
// depend on a search having been made.
void TfrmQII010::DoExcel()
{
    if (!chkExcelAllData->isChecked()) {
        ExportDataSetToExcel(rgrDef, TownName());
        return;
    }
    cdsExcel->close();
    db::Query q(dbsDB(), AllRoomsSQL());
    q.exec();
    cdsExcel->open(q);
    ExportDataSetToExcel(rgrExcel, QString());
}
