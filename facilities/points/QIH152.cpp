/*
 * Prices a hotel stay night by night and stages the rows for saving. The chosen hotel determines
 * the room types, and the search combines hotel, room type, date, nights and rooms into one row
 * per calendar night. The search then marks its rows for saving, and a successful save closes the
 * dialog. Closing with an empty grid instead runs the same procedure to clear what was staged.
 */
#include "facilities/points/QIH152.h"

#include "database/procs/facilities/PointCoupons.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/CommonUtils.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/MsgBox.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/widgets/Handlers.h"

#include <QKeyEvent>

using namespace insa;
using namespace insa::widgets;

namespace {

// Grid column positions, in the same order as the constructor's columns and the SELECT list of
// bbtSearchClick.
enum NtColumn { NtUpjangCode, NtUseDate, NtSeasonCode, NtRoomCode, NtRoomCnt, NtDangaAmt, NtSumAmt, NtChkYn, NtSeqNum };

} // namespace

TfrmQIH152::TfrmQIH152(QWidget *parent)
    : TfrmZZI090(parent)
{
    setObjectName(QStringLiteral("frmQIH152"));
    setWindowTitle(QStringLiteral("객실 숙박 등록"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(760, 480);
    bbtAdd->hide();
    bbtDelete->hide();
    forms::Builder s(panSearch);
    wcbUpjangCode = s.combo(QStringLiteral("wcbUpjangCode"), QStringLiteral("호텔구분"), {}, 120);
    wcbRoomType = s.combo(QStringLiteral("wcbRoomType"), QStringLiteral("객실유형"), {}, 100);
    wmeCheckInDate = s.maskEdit(
        QStringLiteral("wmeCheckInDate"), QStringLiteral("숙박일자"), QStringLiteral("9999-99-99;0;_"), 80);
    wlbCheckInDate = s.label(QStringLiteral("wlbCheckInDate"), QString());
    wlbCheckInDate->setMinimumWidth(45);
    wedNights = s.edit(QStringLiteral("wedNights"), QString(), 30, 3);
    s.label(QStringLiteral("lblNights"), QStringLiteral("박"));
    wedRoomCnt = s.edit(QStringLiteral("wedRoomCnt"), QStringLiteral("객실수"), 30, 3);
    wedNights->setText(QStringLiteral("1"));
    wedRoomCnt->setText(QStringLiteral("1"));

    QVector<MemColumn> columns {
        MemColumn(QStringLiteral("업장코드"), 60),
        MemColumn(QStringLiteral("사용일자"), 80),
        MemColumn(QStringLiteral("시즌코드"), 60),
        MemColumn(QStringLiteral("객실형"), 60),
        MemColumn(QStringLiteral("객실수"), 60, MemDataType::Long),
        MemColumn(QStringLiteral("단가"), 90, MemDataType::Float, QStringLiteral("#,##0")),
        MemColumn(QStringLiteral("합계금액"), 100, MemDataType::Float, QStringLiteral("#,##0")),
        MemColumn(QStringLiteral("Chk YN"), 30),
        MemColumn(QStringLiteral("순번"), 30),
    };
    // The rows are results of the search and are not edited by hand; a different stay needs a new
    // search.
    for (MemColumn &c : columns)
        c.readOnly = true;
    columns[NtChkYn].visible = false;
    columns[NtSeqNum].visible = false;
    rgrGrid->setColumns(columns);

    // Keeps the weekday label in step with the date, including when FormCreate sets it from code.
    connect(wmeCheckInDate, &QLineEdit::textChanged, this,
        [this] { wlbCheckInDate->setText(WeekdayName(wmeCheckInDate->text().remove(u'-').trimmed())); });
    connect(wcbUpjangCode, &QComboBox::currentIndexChanged, this, handler(this, &TfrmQIH152::loadRoomTypes));
}

void TfrmQIH152::FormCreate()
{
    TfrmZZI090::FormCreate();
    if (prcProc)
        prcProc->setProcName(QStringLiteral("PR_QII152MS_03"));
    db::Query hotels(dbsDB(),
        QStringLiteral(
            "SELECT A.UPJANG_CODE, A.UPJANG_NAME FROM JA010MS A WHERE A.UPJANG_TYPE = '10' "
            "AND EXISTS (SELECT 1 FROM DZ010MS D WHERE D.UPJANG_CODE = A.UPJANG_CODE) ORDER BY A.UPJANG_NAME, "
            "A.UPJANG_CODE"));
    hotels.exec();
    {
        // Filling the combo would change its current index and fire loadRoomTypes through the
        // connected signal. Signals are blocked until the list is complete, and the room types are
        // then loaded once below.
        const QSignalBlocker quiet(wcbUpjangCode);
        while (hotels.next())
            wcbUpjangCode->addCodeItem(hotels.str(1), hotels.str(0));
        wcbUpjangCode->setCurrentIndex(wcbUpjangCode->count() > 0 ? 0 : -1);
    }
    loadRoomTypes();
    wmeCheckInDate->setText(GetToday().remove(u'-'));
}

// Refills the room types for the selected hotel. It runs on each hotel change, so a room type
// chosen earlier is lost.
void TfrmQIH152::loadRoomTypes()
{
    wcbRoomType->clear();
    db::Query types(dbsDB(),
        QStringLiteral(
            "SELECT DETAIL, DETAIL_NAME FROM ZX010MS WHERE HEAD = 'DA009' AND ITEM9 = :pHOTEL ORDER BY ITEM7, DETAIL"));
    types.bind(QStringLiteral("pHOTEL"), wcbUpjangCode->code()).exec();
    while (types.next())
        wcbRoomType->addCodeItem(types.str(1), types.str(0));
    // The second entry is preselected when there are several; a single entry gives index 0 and an
    // empty list gives -1.
    wcbRoomType->setCurrentIndex(wcbRoomType->count() > 1 ? 1 : wcbRoomType->count() - 1);
}

// Builds the nights from the check-in date on and prices each by its season. Nights missing from
// the hotel's calendar drop out, while a night without a price stays with empty amounts. A unit
// price of 100000 for 2 rooms gives a sum of 200000, and if the highest staged number is 3, the
// new rows are numbered from 4.
void TfrmQIH152::bbtSearchClick()
{
    requireUsable(bbtSearch);
    const QString checkIn = wmeCheckInDate->text().remove(u'-').trimmed();
    // One row per night of the stay that the hotel's calendar holds, each with its own number
    // after the nights already staged.
    qryQuery->prepare(QStringLiteral(
        "WITH RECURSIVE N (I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I + 1 < CAST(:pNIGHTS AS INTEGER)),\n"
        "D AS (SELECT I, REPLACE(ADD_DAYS(CAST(:pCHECK_IN AS VARCHAR(10)), I), '-', '') AS USE_DATE FROM N)\n"
        "SELECT C.UPJANG_CODE, D.USE_DATE, C.SEASON_CODE, CAST(:pROOM AS VARCHAR(10)) AS ROOM_CODE,\n"
        "       CAST(:pROOM_CNT AS INTEGER) AS ROOM_CNT, P.UNIT_AMT AS DANGA_AMT,\n"
        "       P.UNIT_AMT * CAST(:pROOM_CNT AS INTEGER) AS SUM_AMT, 'N' AS CHK_YN,\n"
        "       (SELECT COALESCE(MAX(SEQ_NUM), 0) FROM QI152VE) + ROW_NUMBER() OVER (ORDER BY D.USE_DATE) AS SEQ_NUM\n"
        "  FROM D JOIN CX011MS C ON C.UPJANG_CODE = :pHOTEL AND C.USE_DATE = D.USE_DATE\n"
        "  LEFT JOIN (SELECT M.MENU_ITEM1, MAX(M.UNIT_AMT) AS UNIT_AMT FROM JB010MS M WHERE M.UPJANG_CODE = :pHOTEL\n"
        "               AND M.MENU_ITEM2 = '109' AND M.MENU_ITEM3 = :pROOM AND M.MENU_ITEM4 = '1'\n"
        "               AND M.MENU_ITEM5 = '1' GROUP BY M.MENU_ITEM1) P ON P.MENU_ITEM1 = C.SEASON_CODE\n"
        " ORDER BY D.USE_DATE"));
    // The date arithmetic in the statement gets a dashed date, so 20240305 becomes 2024-03-05.
    // Input that is not eight characters long is passed on unchanged.
    const QString dashed
        = checkIn.size() == 8 ? checkIn.left(4) + u'-' + checkIn.mid(4, 2) + u'-' + checkIn.mid(6, 2) : checkIn;
    // Text that is no number converts to 0, and negative input is raised to 0.
    qryQuery->bind(QStringLiteral("pNIGHTS"), qMax(0, wedNights->text().trimmed().toInt()))
        .bind(QStringLiteral("pCHECK_IN"), dashed)
        .bind(QStringLiteral("pROOM"), wcbRoomType->code())
        .bind(QStringLiteral("pROOM_CNT"), qMax(0, wedRoomCnt->text().trimmed().toInt()))
        .bind(QStringLiteral("pHOTEL"), wcbUpjangCode->code());
    try {
        // Runs ahead of the search inside the same try, so a database error in either step ends in
        // the same message and the rows are not marked.
        facilities::ensureStagedStay(dbsDB());
        TfrmZZI090::bbtSearchClick();
    } catch (const db::DbError &e) {
        MsgBox(QStringLiteral("에러내용:\r") + e.message(), QStringLiteral("조회불가"), MsgError);
        return;
    }
    // Every night goes to the save.
    for (int r = 0; r < rgrGrid->rowCount(); ++r) {
        // The query delivers each row with 'N'. Setting 'Y' and posting the row by hand hands it
        // to the save although the user edited nothing.
        rgrGrid->setText(r, NtChkYn, QStringLiteral("Y"));
        GridAfterPost(rgrGrid, r);
    }
    // Loaded nights count as unsaved changes even before the user touches them; an empty result
    // leaves nothing to save.
    Modified = rgrGrid->rowCount() > 0;
}

// Calls the TfrmZZI010 handler directly, passing over the one of TfrmZZI090, then saves. The
// dialog closes only if SaveChanges succeeds, and it does so through the base class, so the
// clearing step in this class's bbtCloseClick is not run after a save.
void TfrmQIH152::bbtSaveClick()
{
    TfrmZZI010::bbtSaveClick();
    requireUsable(bbtSave);
    if (SaveChanges())
        TfrmZZI090::bbtCloseClick();
}

void TfrmQIH152::bbtCancelClick()
{
    TfrmZZI090::bbtCancelClick();
}

void TfrmQIH152::bbtCloseClick()
{
    if (rgrGrid->rowCount() == 0 && prcProc) {
        // Every parameter is emptied first so that no value from an earlier call goes along; only
        // the user, the address and the edit status are then filled.
        for (const QString &p : prcProc->paramNames())
            prcProc->setParam(p, QString());
        prcProc->setParam(QStringLiteral("AU_EMP_NO"), SessionEmpNo);
        prcProc->setParam(QStringLiteral("AU_IP"), LocalIP);
        prcProc->setParam(QStringLiteral("AEDITSTATUS"), QStringLiteral("3"));
        prcProc->execProc();
    }
    TfrmZZI090::bbtCloseClick();
}

bool TfrmQIH152::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == rgrGrid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter in the grid acts as the save button, but only while that button is enabled;
        // otherwise the key goes on to the base class.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && bbtSave->isEnabled()) {
            bbtSaveClick();
            return true;
        }
    }
    return TfrmZZI090::eventFilter(watched, event);
}
