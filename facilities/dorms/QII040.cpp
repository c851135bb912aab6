/*
 * Drives three linked lists, the villages, their rooms and the fixtures of a room, with a sheet to
 * add, change and delete those fixtures. DoSearch opens the villages, and control then runs down
 * through cdsTownAfterScroll, LoadRooms, cdsRoomAfterScroll and LoadFixtures; moving within a list
 * enters the same chain at its own level. Whether cdsTown, cdsRoom and cdsDef are open and filled
 * is the shared state that InputStateSet turns into permitted actions. While Mode is 2 or 3 the
 * scroll handlers stand still, and DoSave inserts in Mode 3 and updates otherwise. The export
 * covers either the current room or, by a query of its own, all rooms with fixtures.
 */
#include "facilities/dorms/QII040.h"

#include "database/procs/facilities/DormRules.h"
#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/forms/FormFocus.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Validation.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"

using namespace insa;
using forms::Builder;

namespace {

// The occupants of a room (alias R) present on :pDATE.
QString useCountSQL()
{
    // A correlated count: the outer query must call the room table R and bind pDATE. A room
    // without stays gives 0 and is not dropped from the result.
    return QStringLiteral("(select COUNT(*) from QI020MS S where S.LODG_TOWN_CODE = R.LODG_TOWN_CODE "
                          "and S.LODG_BLD_NO = R.LODG_BLD_NO and S.LODG_ROOM_NO = R.LODG_ROOM_NO and %1)")
        .arg(facilities::StayPresentSQL(QStringLiteral("S"), QStringLiteral("pDATE")));
}

// Gives an empty string for a closed or empty set and for an unknown field, so that captions and
// bindings can be built without testing the list first.
QString text(const data::DataSet *ds, const QString &field)
{
    if (!ds->isActive() || ds->isEmpty())
        return QString();
    const data::Field *f = ds->findField(field);
    return f ? f->asString() : QString();
}

} // namespace

TfrmQII040::TfrmQII040(QWidget *parent)
    : TfrmRecordForm(parent)
{
    setObjectName(QStringLiteral("frmQII040"));
    setWindowTitle(QStringLiteral("숙소 비품지급"));
    Builder lists = Builder(panDisp).row();
    cdsTown = Builder::dataSet(this, QStringLiteral("cdsTown"));
    rgrTown = lists.grid(
        QStringLiteral("rgrTown"), cdsTown, { { QStringLiteral("DETAIL_NAME"), QStringLiteral("마을"), 100 } });
    rgrTown->setMaximumWidth(130);
    cdsRoom = Builder::dataSet(this, QStringLiteral("cdsRoom"));
    rgrRoom = lists.grid(QStringLiteral("rgrRoom"), cdsRoom,
        { { QStringLiteral("LODG_BLD_NO"), QStringLiteral("동"), 35 },
            { QStringLiteral("LODG_ROOM_NO"), QStringLiteral("호"), 50 },
            { QStringLiteral("LODG_POSS_CNT"), QStringLiteral("수용가능인원"), 85 },
            { QStringLiteral("LODG_USE_CNT"), QStringLiteral("현재사용인원"), 85 } });
    rgrRoom->setMaximumWidth(290);
    for (widgets::Grid *g : { rgrTown, rgrRoom })
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SetRecordList({ { QStringLiteral("FIXT_NAME"), QStringLiteral("비품"), 120 },
                      { QStringLiteral("FIXT_PAYM_CNT"), QStringLiteral("지급수량"), 60, QStringLiteral("#0") },
                      { QStringLiteral("FIXT_REM"), QStringLiteral("비고"), 150 } },
        &lists);

    // Used for the export of all rooms only. The grid stays hidden and lends the export its
    // columns and captions, so the lists on screen keep their contents and position.
    cdsExcel = Builder::dataSet(this, QStringLiteral("cdsExcel"));
    rgrExcel = new widgets::Grid(this);
    rgrExcel->setObjectName(QStringLiteral("rgrExcel"));
    rgrExcel->setDataSet(cdsExcel);
    rgrExcel->setColumns({ { QStringLiteral("LODG_TOWN_NAME"), QStringLiteral("마을") },
        { QStringLiteral("LODG_BLD_NO"), QStringLiteral("동") },
        { QStringLiteral("LODG_ROOM_NO"), QStringLiteral("호") },
        { QStringLiteral("LODG_POSS_CNT"), QStringLiteral("수용가능인원") },
        { QStringLiteral("LODG_USE_CNT"), QStringLiteral("현재사용인원") },
        { QStringLiteral("FIXT_NAME"), QStringLiteral("비품") },
        { QStringLiteral("FIXT_PAYM_CNT"), QStringLiteral("지급수량") },
        { QStringLiteral("FIXT_REM"), QStringLiteral("비고") } });
    rgrExcel->hide();

    Builder in(panInput);
    in.captionWidth(60);
    lblRoom = in.label(QStringLiteral("lblRoom"), QString());
    Builder code = in.row();
    dedFIXT_CODE
        = code.dbEdit(QStringLiteral("dedFIXT_CODE"), QStringLiteral("비품"), cdsDef, QStringLiteral("FIXT_CODE"), 50);
    // This caption sits in a row builder of its own, so it gets the panel's width of 60 by hand to
    // line up with the captions below it.
    if (auto *caption = findChild<QLabel *>(QStringLiteral("lblFIXT_CODE")))
        caption->setFixedWidth(60);
    ppwFIXT_CODE = code.add<TPopupBtn>(QStringLiteral("ppwFIXT_CODE"));
    dedFIXT_NAME = code.dbEdit(QStringLiteral("dedFIXT_NAME"), {}, cdsDef, QStringLiteral("FIXT_NAME"), 120);
    dedFIXT_NAME->setReadOnly(true);
    // The fixture is the row's key.
    SetKeyControls({ dedFIXT_CODE, ppwFIXT_CODE, dedFIXT_NAME });
    LookupCodesOnExit = true;
    dedFIXT_PAYM_CNT = in.dbEdit(
        QStringLiteral("dedFIXT_PAYM_CNT"), QStringLiteral("지급수량"), cdsDef, QStringLiteral("FIXT_PAYM_CNT"), 50);
    dedFIXT_PAYM_CNT->setMaxLength(3);
    dedFIXT_REM = in.dbEdit(QStringLiteral("dedFIXT_REM"), QStringLiteral("비고"), cdsDef, QStringLiteral("FIXT_REM"));
    dedFIXT_REM->setMaxLength(200);
    AllowPrint = 0;
    AllowPreview = 0;
    bbtPrint->hide();
    bbtPreview->hide();
    connect(cdsTown, &data::DataSet::afterScroll, this, widgets::handler(this, &TfrmQII040::cdsTownAfterScroll));
    connect(cdsRoom, &data::DataSet::afterScroll, this, widgets::handler(this, &TfrmQII040::cdsRoomAfterScroll));
}

void TfrmQII040::FormCreate()
{
    TfrmRecordForm::FormCreate();
    InitFormControls(this, dedFIXT_CODE, ppwFIXT_CODE);
    // The column size is not just an upper limit: DoSave demands a code of exactly this length.
    // With a column of three characters, 01 would be refused and 001 accepted.
    dedFIXT_CODE->setMaxLength(dbsDB().columnSize(QStringLiteral("QI030MS"), QStringLiteral("FIXT_CODE")));
    // Every fixture kind, whether in use or not.
    SetCodePopup(ppwFIXT_CODE, 13, QString(), {}, 2);
    ppwFIXT_CODE->OnMouseUp = [this](QObject *sender) { SetPopupParams(this, sender); };
    SetInputState(0);
}

QString TfrmQII040::Town(const QString &field) const
{
    return text(cdsTown, field);
}

QString TfrmQII040::Room(const QString &field) const
{
    return text(cdsRoom, field);
}

// Starts from nothing allowed and adds actions according to what is loaded. A village without
// rooms shows the effect: cdsTown has rows, cdsRoom is open but empty and cdsDef is closed, so
// only the export is allowed. A room without fixtures has an open cdsDef, which is why the state
// of cdsDef, not its row count, decides here.
void TfrmQII040::InputStateSet(int)
{
    dedFIXT_NAME->setReadOnly(true);
    AllowAdd = AllowEdit = AllowDelete = AllowExcel = 0;
    if (Mode != 0) {
        if (cdsTown->isActive() && !cdsTown->isEmpty())
            AllowExcel = 1;
        if (cdsRoom->isActive() && !cdsRoom->isEmpty())
            AllowAdd = 1;
        if (cdsDef->isActive())
            AllowEdit = AllowDelete = AllowExcel = 1;
    }
    lblRoom->setText(cdsRoom->isActive() && !cdsRoom->isEmpty()
            ? Town(QStringLiteral("DETAIL_NAME")) + u' ' + Room(QStringLiteral("LODG_BLD_NO")) + QStringLiteral("동 ")
                + Room(QStringLiteral("LODG_ROOM_NO")) + QStringLiteral("호")
            : QString());
}

void TfrmQII040::DoSearch()
{
    // In Mode 3 only the fixtures of the current room are read again; the village and room lists
    // keep their rows and position.
    if (Mode == 3) {
        LoadFixtures();
        return;
    }
    SetInputState(0);
    // Closed from the bottom up, so that no fixtures or rooms of the previous search remain when
    // there are no villages.
    cdsDef->close();
    cdsRoom->close();
    cdsTown->close();
    db::Query q(dbsDB(), facilities::VillagesSQL());
    q.exec();
    cdsTown->open(q);
    if (cdsTown->isEmpty()) {
        cdsTown->close();
        SetInputState(0);
        return;
    }
    // Called outright so that the rooms and fixtures of the first village are loaded without the
    // user having to move in the list.
    cdsTownAfterScroll();
}

void TfrmQII040::cdsTownAfterScroll()
{
    // Reloading would close cdsDef and drop the row that is being entered.
    if (Mode == 2 || Mode == 3)
        return;
    LoadRooms();
    // Also needed for a village without rooms: LoadFixtures then closes cdsDef, and the fixtures
    // of the previous room disappear.
    cdsRoomAfterScroll();
}

void TfrmQII040::LoadRooms()
{
    cdsRoom->close();
    db::Query q(dbsDB(),
        QStringLiteral("select R.LODG_TOWN_CODE, R.LODG_BLD_NO, R.LODG_ROOM_NO, R.LODG_POSS_CNT, "
                       "R.LODG_BGN_DATE, R.LODG_END_DATE, R.LODG_USE_YN, R.LODG_REM, %1 as LODG_USE_CNT "
                       "from QI010MS R where R.LODG_TOWN_CODE = :pTOWN order by R.LODG_BLD_NO, R.LODG_ROOM_NO")
            .arg(useCountSQL()));
    // The occupants are counted as of today, since this form has no reference date to choose.
    q.bindAll({ { "pTOWN", Town(QStringLiteral("DETAIL")) }, { "pDATE", GetToday(true) } });
    q.exec();
    cdsRoom->open(q);
}

void TfrmQII040::cdsRoomAfterScroll()
{
    if (Mode == 2 || Mode == 3)
        return;
    LoadFixtures();
    cdsDefAfterScroll();
    // Must come last, because InputStateSet reads whether LoadFixtures left cdsDef open.
    SetInputState(1);
}

void TfrmQII040::LoadFixtures()
{
    // Closing comes before the test on purpose: without a current room cdsDef stays closed, and
    // that is what InputStateSet takes as "no room".
    cdsDef->close();
    if (!cdsRoom->isActive() || cdsRoom->isEmpty())
        return;
    db::Query q(dbsDB(),
        QStringLiteral("select A.LODG_TOWN_CODE, A.LODG_BLD_NO, A.LODG_ROOM_NO, A.FIXT_CODE, %1 as FIXT_NAME, "
                       "A.FIXT_PAYM_CNT, A.FIXT_REM from QI040MS A where A.LODG_TOWN_CODE = :pTOWN "
                       "and A.LODG_BLD_NO = :pBLD and A.LODG_ROOM_NO = :pROOM order by A.FIXT_CODE")
            .arg(RefTableSQL(5, SqlExpr("A.FIXT_CODE"))));
    q.bindAll({ { "pTOWN", Room(QStringLiteral("LODG_TOWN_CODE")) }, { "pBLD", Room(QStringLiteral("LODG_BLD_NO")) },
        { "pROOM", Room(QStringLiteral("LODG_ROOM_NO")) } });
    q.exec();
    cdsDef->open(q);
}

void TfrmQII040::DoAdd()
{
    if (!cdsRoom->isActive() || cdsRoom->isEmpty())
        return;
    // A row can only be appended to an open set.
    if (!cdsDef->isActive())
        LoadFixtures();
    SetInputState(2);
    cdsDef->append();
    forms::focusFirstIn(panInput);
}

void TfrmQII040::ControlKeyPress(QWidget *control, QChar &key)
{
    TfrmRecordForm::ControlKeyPress(control, key);
    if (control == dedFIXT_PAYM_CNT)
        NumberKeyFilter(GetControlProp(control, 1), key, NumZeroAllowed);
}

QString TfrmQII040::Lines() const
{
    // The heading of the duplicate message and of the delete question. Village and room come from
    // the lists, the fixture from the record, and the closing pair of line ends sets the heading
    // apart from the text that follows.
    return QStringLiteral("마을 : ") + Town(QStringLiteral("DETAIL_NAME")) + QStringLiteral("\r　동 : ")
        + Room(QStringLiteral("LODG_BLD_NO")) + QStringLiteral("\r　호 : ") + Room(QStringLiteral("LODG_ROOM_NO"))
        + QStringLiteral("\r비품 : ") + Value(QStringLiteral("FIXT_NAME")) + QStringLiteral("\r\r");
}

void TfrmQII040::DoSave()
{
    // Brings pending input into the record first, because the checks below read the record and not
    // the edits.
    FlushInput();
    const QString code = Value(QStringLiteral("FIXT_CODE")).trimmed();
    if (code.size() != dedFIXT_CODE->maxLength()) {
        Refuse(dedFIXT_CODE, QStringLiteral("비품코드(%1자리)를 제대로 입력하세요.").arg(dedFIXT_CODE->maxLength()),
            QStringLiteral("입력오류"));
        return;
    }
    const QString count = Value(QStringLiteral("FIXT_PAYM_CNT")).trimmed();
    // Commas are not among the permitted forms here, unlike in the fixture register, so the text
    // can be bound as it stands. Zero is accepted.
    if (!IsNumber(count, NumNotEmpty | NumZeroAllowed)) {
        Refuse(dedFIXT_PAYM_CNT, QStringLiteral("지급수량을 제대로 입력하세요."), QStringLiteral("입력오류"));
        return;
    }
    const QString town = Room(QStringLiteral("LODG_TOWN_CODE")), bld = Room(QStringLiteral("LODG_BLD_NO")),
                  room = Room(QStringLiteral("LODG_ROOM_NO"));
    // Only a new row can collide with an existing one; an update keeps its fixture code and would
    // find itself.
    if (Mode == 3) {
        db::Query q(dbsDB(),
            QStringLiteral("select 1 from QI040MS where LODG_TOWN_CODE = :pTOWN and LODG_BLD_NO = :pBLD "
                           "and LODG_ROOM_NO = :pROOM and FIXT_CODE = :pFIXT_CODE"));
        q.bindAll({ { "pTOWN", town }, { "pBLD", bld }, { "pROOM", room }, { "pFIXT_CODE", code } });
        q.exec();
        if (q.next()) {
            Refuse(
                dedFIXT_CODE, Lines() + QStringLiteral("해당 비품은 이미 등록 되어 있습니다."), QStringLiteral("중복"));
            return;
        }
    }
    dbsDB().beginIfNone();
    // The new row gets its room key in the record as well, because DoDelete takes the whole key
    // from the record and the list is not read again after saving.
    if (Mode == 3) {
        SetValue(QStringLiteral("LODG_TOWN_CODE"), town);
        SetValue(QStringLiteral("LODG_BLD_NO"), bld);
        SetValue(QStringLiteral("LODG_ROOM_NO"), room);
    }
    // Both statements use the same parameter names, so one set of bindings serves either. The
    // update changes quantity and remark only and uses the four key columns to find the row; the
    // three audit parameters are left to bindAudit.
    db::Query q(dbsDB(),
        Mode == 3
            ? QStringLiteral(
                "insert into QI040MS (LODG_TOWN_CODE, LODG_BLD_NO, LODG_ROOM_NO, FIXT_CODE, FIXT_PAYM_CNT, FIXT_REM, "
                "U_EMP_NO, U_DATE, U_IP) values (:pTOWN, :pBLD, :pROOM, :pFIXT_CODE, :pFIXT_PAYM_CNT, :pFIXT_REM, "
                ":pU_EMP_NO, :pU_DATE, :pU_IP)")
            : QStringLiteral(
                "update QI040MS set FIXT_PAYM_CNT = :pFIXT_PAYM_CNT, FIXT_REM = :pFIXT_REM, U_EMP_NO = :pU_EMP_NO, "
                "U_DATE = :pU_DATE, U_IP = :pU_IP where LODG_TOWN_CODE = :pTOWN and LODG_BLD_NO = :pBLD "
                "and LODG_ROOM_NO = :pROOM and FIXT_CODE = :pFIXT_CODE"));
    q.bindAll({ { "pTOWN", town }, { "pBLD", bld }, { "pROOM", room }, { "pFIXT_CODE", code },
        { "pFIXT_PAYM_CNT", count }, { "pFIXT_REM", Value(QStringLiteral("FIXT_REM")) } });
    forms::bindAudit(q);
    q.exec();
    // The row is posted on screen after the statement has run and before the commit, so the list
    // shows it without a new query.
    cdsDef->post();
    dbsDB().commit();
    SaveOk = 1;
    SetInputState(1);
}

void TfrmQII040::DoDelete()
{
    // Any answer other than yes leaves the table and the list untouched.
    if (MsgBox(Lines() + QStringLiteral("삭제 하시겠습니까?"), QStringLiteral("삭제"), MsgQuestion) != MsgYes)
        return;
    dbsDB().beginIfNone();
    db::Query q(dbsDB(),
        QStringLiteral("delete from QI040MS where LODG_TOWN_CODE = :pTOWN and LODG_BLD_NO = :pBLD "
                       "and LODG_ROOM_NO = :pROOM and FIXT_CODE = :pFIXT_CODE"));
    q.bindAll({ { "pTOWN", Value(QStringLiteral("LODG_TOWN_CODE")) }, { "pBLD", Value(QStringLiteral("LODG_BLD_NO")) },
        { "pROOM", Value(QStringLiteral("LODG_ROOM_NO")) }, { "pFIXT_CODE", Value(QStringLiteral("FIXT_CODE")) } });
    q.exec();
    // Takes the row out of the list in step with the table; villages and rooms need no reload, as
    // their columns do not depend on fixtures.
    cdsDef->deleteRecord();
    dbsDB().commit();
    SaveOk = 1;
    SetInputState(1);
}

QString TfrmQII040::AllFixturesSQL()
{
    // Starts from the issued fixtures, so a room without any is absent. The outer join keeps a
    // room whose village has no entry in the code table, with an empty village name. The occupant
    // count repeats on each line of a room: two occupants and three fixtures give three lines with
    // 2 each, so the column must not be summed. Both arguments go into one arg call, which
    // replaces them in a single pass and leaves any percent sign inside them alone.
    return QStringLiteral(
        "select R.LODG_TOWN_CODE, T.DETAIL_NAME as LODG_TOWN_NAME, R.LODG_BLD_NO, R.LODG_ROOM_NO, R.LODG_POSS_CNT, "
        "       %1 as LODG_USE_CNT, A.FIXT_CODE, %2 as FIXT_NAME, A.FIXT_PAYM_CNT, A.FIXT_REM "
        "  from QI040MS A "
        "  join QI010MS R on R.LODG_TOWN_CODE = A.LODG_TOWN_CODE and R.LODG_BLD_NO = A.LODG_BLD_NO "
        "                and R.LODG_ROOM_NO = A.LODG_ROOM_NO "
        "  left outer join ZX010MS T on T.HEAD = 'Q054' and T.DETAIL = R.LODG_TOWN_CODE "
        " order by R.LODG_TOWN_CODE, R.LODG_BLD_NO, R.LODG_ROOM_NO, A.FIXT_CODE")
        .arg(useCountSQL(), RefTableSQL(5, SqlExpr("A.FIXT_CODE")));
}

void TfrmQII040::DoExcel()
{
    // Without the tick the visible fixture list is exported, under a title such as "A / 1 / 101"
    // for village, building and room.
    if (!chkExcelAllData->isChecked()) {
        ExportDataSetToExcel(rgrDef,
            QStringList { Town(QStringLiteral("DETAIL_NAME")), Room(QStringLiteral("LODG_BLD_NO")),
                Room(QStringLiteral("LODG_ROOM_NO")) }
                .join(QStringLiteral(" / ")));
        return;
    }
    cdsExcel->close();
    db::Query q(dbsDB(), AllFixturesSQL());
    // The statement contains the occupant count, whose date has to be bound here just as in
    // LoadRooms.
    q.bind(QStringLiteral("pDATE"), GetToday(true));
    q.exec();
    cdsExcel->open(q);
    ExportDataSetToExcel(rgrExcel, QString());
}
