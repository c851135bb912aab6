/*
 * Checks the room screen, the assignment screen and the printed assignment sheet of the dorms.
 * Most tests insert rooms and stays with the fixture's helpers, open a form, work it by keys and
 * fields, and compare dialog texts, data set columns and stored rows. Exports are read back
 * through sheet(), and the print test reads both the PDF and the prepared pages. The presence rule
 * is tested directly as SQL, without a form. The last test runs a second connection in a thread
 * and needs PostgreSQL.
 */
#include "database/procs/facilities/DormRules.h"
#include "facilities/dorms/QII010.h"
#include "facilities/dorms/QII020.h"
#include "facilities/dorms/QIP020.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/RadioGroup.h"
#include "tests/facilities/dorms/DormFixture.h"
#include "tests/platform/office/BiffReader.h"
#include "tests/platform/print/PdfText.h"
#include "tests/support/TestDatabase.h"

#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <iostream>
#include <thread>

using namespace insa;

namespace {

class DormsTest : public test::DormFixture
{
protected:
    // The cells of a written sheet, by row ("" for an empty cell).
    static QList<QStringList> sheet(const QString &path)
    {
        // A file that cannot be opened gives an empty list, so callers check the number of rows
        // before they read any with at().
        QFile f(path);
        QList<QStringList> rows;
        if (!f.open(QIODevice::ReadOnly))
            return rows;
        for (const QString &c : test::readBiff(f.readAll())) {
            // An entry is one leading character, the row, a comma, the column, a colon and the
            // text. With "3,0:하린" after the leading character, comma is 2 and colon 4, which gives
            // row 3, column 0 and the text 하린. The first colon ends the position, so later colons
            // stay in the text. Entries without a row digit or without a colon after the comma are
            // skipped.
            const int comma = c.indexOf(u','), colon = c.indexOf(u':');
            if (comma < 2 || colon < comma)
                continue;
            const int row = c.mid(1, comma - 1).toInt(), column = c.mid(comma + 1, colon - comma - 1).toInt();
            // Cells may leave gaps, so rows and columns are filled up to the one needed. A row
            // ends at its last written cell, and rows can therefore differ in length.
            while (rows.size() <= row)
                rows << QStringList();
            while (rows[row].size() <= column)
                rows[row] << QString();
            rows[row][column] = c.mid(colon + 1);
        }
        return rows;
    }

    // Opens the assignment screen and searches on the given day. Town index 0 is village 01, which
    // is why stays entered in these tests land there. The form is opened anew by each call, so a
    // test that calls it twice goes on with the second result.
    TfrmQII020 *assignment(const QString &date = QStringLiteral("2025-06-01"), int town = 0)
    {
        auto *f = open<TfrmQII020>();
        f->medSearch_DATE->setText(date);
        f->grpSearchLodgType->setItemIndex(town);
        search();
        return f;
    }

    // A new stay in the current room: kind, occupant (typed and left), move-in and end dates.
    void newStay(TfrmQII020 *f, const QString &kind, const QString &pers, const QString &in, const QString &out = {})
    {
        driver->press(Qt::Key_F4);
        // The kind is set before the number, because the look-up on leaving the number field
        // depends on it. After a refused save the new record stays open, and the caller presses F8
        // before it starts another one.
        f->cmbLODG_PERS_TYPE->setCode(kind);
        enter(QStringLiteral("dedEMP_NO"), pers, QStringLiteral("dedLODG_CAR_NUM"));
        f->medLODG_IN_DATE->setText(in);
        f->medLODG_OUT_DATE->setText(out);
        driver->press(Qt::Key_F2);
    }

    // Gives one text per stay, such as 01A101|10250001|1|2025-06-01|-, joined by semicolons and
    // sorted by occupant and move-in date. COALESCE replaces NULL alone, so the "-" also proves
    // that an empty end date was not stored as an empty text.
    QString stays(const QString &where = QStringLiteral("1 = 1"))
    {
        return rows(QStringLiteral("SELECT LODG_TOWN_CODE || LODG_BLD_NO || LODG_ROOM_NO, LODG_PERS, LODG_PERS_TYPE, "
                                   "LODG_IN_DATE, COALESCE(LODG_OUT_DATE, '-') FROM QI020MS WHERE ")
            + where + QStringLiteral(" ORDER BY LODG_PERS, LODG_IN_DATE"))
            .join(u';');
    }
};

// ---- Rooms

TEST_F(DormsTest, ARoomNeedsBuildingRoomAndStartAndIsUniqueInItsVillageOnly)
{
    // The same building and room number in village 02. It must not get in the way of the room
    // entered in village 01 below.
    room("02", "A", "101");
    auto *f = open<TfrmQII010>();
    search();
    ASSERT_EQ(column(f->cdsTown, "DETAIL").size(), 6);
    const struct
    {
        // Each case has one wrong field, so the message shows which check refused it. The blank
        // building is a space and not an empty text.
        const char *bld, *room, *bgn, *end, *message;
    } cases[] = {
        { " ", "101", "20250101", "", "동을 입력하세요." },
        { "A", "", "20250101", "", "호를 입력하세요." },
        { "A", "101", "", "", "사용시작일을 제대로 입력하세요." },
        { "A", "101", "20250101", "20251399", "사용종료일을 제대로 입력하세요." },
    };
    for (const auto &c : cases) {
        dialogs.clear();
        // A refused save leaves the form in mode 3 with the new record, so F4 is needed for the
        // first case only.
        if (f->Mode != 3)
            driver->press(Qt::Key_F4);
        driver->type(QStringLiteral("dedLODG_BLD_NO"), QString::fromUtf8(c.bld));
        driver->type(QStringLiteral("dedLODG_ROOM_NO"), QString::fromUtf8(c.room));
        // The case before left 101 in the field, so for an empty room number the Delete key is
        // pressed as well.
        if (!*c.room)
            driver->press(Qt::Key_Delete);
        f->medLODG_BGN_DATE->setText(QString::fromUtf8(c.bgn));
        f->medLODG_END_DATE->setText(QString::fromUtf8(c.end));
        driver->press(Qt::Key_F2);
        EXPECT_EQ(texts(), QStringList { QString::fromUtf8(c.message) });
        EXPECT_EQ(f->Mode, 3);
    }
    // The same building and room in another village is accepted; a new room starts with "N" and
    // an empty end date is stored empty.
    dialogs.clear();
    // The end date was the one wrong field of the last case. Once it is empty, the record refused
    // four times can be saved.
    f->medLODG_END_DATE->setText(QString());
    driver->press(Qt::Key_F2);
    EXPECT_EQ(texts(), QStringList());
    EXPECT_EQ(
        rows(
            "SELECT LODG_TOWN_CODE, LODG_BGN_DATE, COALESCE(LODG_END_DATE, 'null'), LODG_USE_YN, U_EMP_NO FROM QI010MS "
            "WHERE LODG_TOWN_CODE = '01'"),
        QStringList { "01|2025-01-01|null|N|10000001" });
    // The same again in the village: a duplicate.
    driver->press(Qt::Key_F4);
    driver->type(QStringLiteral("dedLODG_BLD_NO"), QStringLiteral("A"));
    driver->type(QStringLiteral("dedLODG_ROOM_NO"), QStringLiteral("101"));
    f->medLODG_BGN_DATE->setText(QStringLiteral("20250101"));
    driver->press(Qt::Key_F2);
    EXPECT_EQ(texts(), QStringList { "마을 : 하린\r　동 : A\r　호 : 101\r\r같은 자료가 이미 존재합니다." });
    EXPECT_EQ(dialogs.shown().value(0).caption, "중복");
}

TEST_F(DormsTest, ARoomThatEverHadAStayOrAFixtureIsNotDeleted)
{
    room("01", "A", "101");
    room("01", "A", "102");
    room("01", "A", "103");
    // This stay ended in 2020 and still protects the room: the rule asks for any stay, not for a
    // present one. Room 102 is held by a fixture alone, and room 103 by nothing.
    stay("01", "A", "101", "10250001", "1", "2020-01-01", "2020-12-31");
    exec("INSERT INTO QI030MS (FIXT_CODE, FIXT_NAME) VALUES ('0001', 'TV')");
    exec("INSERT INTO QI040MS (LODG_TOWN_CODE, LODG_BLD_NO, LODG_ROOM_NO, FIXT_CODE, FIXT_PAYM_CNT) VALUES "
         "('01', 'A', '102', '0001', 1)");
    auto *f = open<TfrmQII010>();
    search();
    for (const char *no : { "101", "102" }) {
        dialogs.clear();
        ASSERT_TRUE(f->cdsDef->locate(QStringLiteral("LODG_ROOM_NO"), { QLatin1String(no) }));
        driver->press(Qt::Key_F9);
        // The refusal is the only dialog, so the question whether to delete must not come before
        // it.
        EXPECT_EQ(texts(),
            QStringList { QStringLiteral("마을 : 하린\r　동 : A\r　호 : %1\r\r해당 숙소를 다른곳에서 사용하고 "
                                         "있으므로, 삭제 할수 없습니다.")
                              .arg(QLatin1String(no)) });
    }
    ASSERT_TRUE(f->cdsDef->locate(QStringLiteral("LODG_ROOM_NO"), { QStringLiteral("103") }));
    // The answer has to be queued before F9, which opens the question.
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F9);
    EXPECT_EQ(rows("SELECT LODG_ROOM_NO FROM QI010MS ORDER BY 1"), (QStringList { "101", "102" }));
}

TEST_F(DormsTest, TheAllRoomsExportHasTheVillageColumn)
{
    room("01", "A", "101");
    room("02", "B", "201");
    auto *f = open<TfrmQII010>();
    search();
    f->chkExcelAllData->setChecked(true);
    const QString path = nextExport(QStringLiteral("rooms"));
    f->bbtExcel->click();
    const QList<QStringList> cells = sheet(path);
    // Two rows stand above the headings in row 2, so the two rooms fill rows 3 and 4 and the sheet
    // has at least five rows.
    ASSERT_GE(cells.size(), 5);
    EXPECT_EQ(cells.at(2).mid(0, 3), (QStringList { "마을", "동", "호" }));
    EXPECT_EQ(cells.at(3).mid(0, 3), (QStringList { "하린", "A", "101" }));
    EXPECT_EQ(cells.at(4).mid(0, 3), (QStringList { "솔", "B", "201" }));
}

// ---- The presence rule

TEST_F(DormsTest, AStayIsPresentFromItsMoveInThroughItsEndDay)
{
    const struct
    {
        // The day asked for is 2025-06-01 in each case. Both ends count: moving in on that day and
        // ending on that day are both present.
        const char *in, *out;
        bool present;
    } cases[] = {
        { "2025-06-01", "", true }, // moved in on D
        { "2025-01-01", "2025-06-01", true }, // ends on D
        { "2025-01-01", "2025-05-31", false }, // ended the day before
        { "2024-01-01", "", true }, // open
        { "2025-06-02", "", false }, // moves in after D
    };
    for (const auto &c : cases) {
        // Empties the table for each case, so the count can be 0 or 1 only. No room is inserted,
        // as the condition reads the stay alone.
        exec("DELETE FROM QI020MS");
        stay("01", "A", "101", "10250001", "1", QLatin1String(c.in), QLatin1String(c.out));
        db::Query q(db(),
            QStringLiteral("SELECT COUNT(*) FROM QI020MS S WHERE ")
                + facilities::StayPresentSQL(QStringLiteral("S"), QStringLiteral("pDATE")));
        // The name bound here must be the one given to StayPresentSQL, which writes it into the
        // condition.
        q.bind(QStringLiteral("pDATE"), QStringLiteral("2025-06-01"));
        q.exec();
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.str(0) == u"1", c.present) << c.in << " " << c.out;
    }
}

// ---- Assignment

TEST_F(DormsTest, OnePersonHasOneOpenStayInAllVillages)
{
    room("01", "A", "101");
    room("02", "A", "101");
    // The person's open stay is in village 02, while the new one is tried in village 01: the rule
    // holds across villages.
    stay("02", "A", "101", "10250001", "1", "2025-01-01");
    // Neither stay of 10250002 is open, as both have an end date, even though the second runs to
    // 2099. That is why a new stay is accepted for this person below.
    stay("02", "A", "101", "10250002", "1", "2024-01-01", "2024-12-31");
    stay("02", "A", "101", "10250002", "1", "2025-01-01", "2099-12-31"); // ends in the future
    auto *f = assignment();
    newStay(f, QStringLiteral("1"), QStringLiteral("10250001"), QStringLiteral("20250601"));
    EXPECT_EQ(texts(), QStringList { "입주자 : [10250001] 김사원\r\r해당 입주자는 이미 숙소배정이 되어 있습니다." });
    EXPECT_EQ(dialogs.shown().value(0).caption, "중복");
    driver->press(Qt::Key_F8);
    dialogs.clear();
    // A new stay with an end beside the open one is refused too.
    newStay(f, QStringLiteral("1"), QStringLiteral("10250001"), QStringLiteral("20250601"), QStringLiteral("20250630"));
    EXPECT_EQ(texts(), QStringList { "입주자 : [10250001] 김사원\r\r해당 입주자는 이미 숙소배정이 되어 있습니다." });
    // No row may be left behind in village 01 by the two refused saves.
    EXPECT_EQ(stays("LODG_TOWN_CODE = '01'"), "");
    driver->press(Qt::Key_F8);
    dialogs.clear();
    newStay(f, QStringLiteral("1"), QStringLiteral("10250002"), QStringLiteral("20250601"));
    EXPECT_EQ(texts(), QStringList());
    EXPECT_EQ(stays("LODG_TOWN_CODE = '01'"), "01A101|10250002|1|2025-06-01|-");
    // Clearing the end date of an old stay while another is open is refused alike.
    exec("UPDATE QI020MS SET LODG_OUT_DATE = '2025-12-31' WHERE LODG_TOWN_CODE = '01'");
    exec("UPDATE QI020MS SET LODG_OUT_DATE = NULL WHERE LODG_TOWN_CODE = '02' AND LODG_PERS = '10250002' "
         "AND LODG_IN_DATE = '2025-01-01'");
    stay("01", "A", "101", "10250003", "1", "2024-01-01", "2024-06-30");
    f = assignment(QStringLiteral("2024-03-01"));
    ASSERT_EQ(column(f->cdsDef, "LODG_PERS"), QStringList { "10250003" });
    // Inserted after the search, so the form still shows the old stay alone while the database
    // already holds a newer open one. The save must therefore look in the database.
    exec("INSERT INTO QI020MS (LODG_TOWN_CODE, LODG_BLD_NO, LODG_ROOM_NO, LODG_PERS, LODG_PERS_TYPE, LODG_IN_DATE) "
         "VALUES ('02', 'A', '101', '10250003', '1', '2024-07-01')");
    dialogs.clear();
    driver->press(Qt::Key_F5);
    f->medLODG_OUT_DATE->setText(QString());
    driver->press(Qt::Key_F2);
    EXPECT_EQ(texts(), QStringList { "입주자 : [10250003] 박사원\r\r해당 입주자는 이미 숙소배정이 되어 있습니다." });
}

TEST_F(DormsTest, TheOccupantIsCheckedByKindAndLookedUpAgainWhenTheKindChanges)
{
    room("01", "A", "101");
    auto *f = assignment();
    // Seven digits: the length of an employee number is checked.
    newStay(f, QStringLiteral("1"), QStringLiteral("9999999"), QStringLiteral("20250601"));
    EXPECT_EQ(texts(), QStringList { "사원번호(8자리)를 제대로 입력하세요." });
    driver->press(Qt::Key_F8);

    // An outside person's name of 20 characters, without a look-up.
    dialogs.clear();
    const QString name = QStringLiteral("가나다라마바사아자차카타파하가나다라마바");
    newStay(f, QStringLiteral("3"), name, QStringLiteral("20250601"));
    EXPECT_EQ(texts(), QStringList());
    // No dialog at all may appear, so the free name must not lead to a choice of persons either.
    EXPECT_EQ(dialogs.dialogs(), QStringList());
    EXPECT_EQ(stays(), QStringLiteral("01A101|%1|3|2025-06-01|-").arg(name));

    // A number typed under one kind is looked up again under the next.
    driver->press(Qt::Key_F4);
    // 17250001 belongs to contractor staff, kind 4. Under kind 2, labourers, it finds no name;
    // after the change to 4 the name has to appear without typing the number again.
    f->cmbLODG_PERS_TYPE->setCode(QStringLiteral("2"));
    enter(QStringLiteral("dedEMP_NO"), QStringLiteral("17250001"), QStringLiteral("dedLODG_CAR_NUM"));
    EXPECT_EQ(f->cdsDef->fieldByName(QStringLiteral("EMP_K_NAME")).asString(), QString());
    f->cmbLODG_PERS_TYPE->setCode(QStringLiteral("4"));
    EXPECT_EQ(f->cdsDef->fieldByName(QStringLiteral("EMP_K_NAME")).asString(), QStringLiteral("정용역"));
    // The new kind must be in the record as well as in the combo box, since the record is what
    // gets saved.
    EXPECT_EQ(f->cdsDef->fieldByName(QStringLiteral("LODG_PERS_TYPE")).asString(), QStringLiteral("4"));
    EXPECT_EQ(f->cdsDef->fieldByName(QStringLiteral("EMP_POS_NAME")).asString(), QStringLiteral("용역"));
    f->medLODG_IN_DATE->setText(QStringLiteral("20250601"));
    driver->press(Qt::Key_F2);
    EXPECT_EQ(stays("LODG_PERS = '17250001'"), "01A101|17250001|4|2025-06-01|-");
}

TEST_F(DormsTest, TheRoomListCountsEveryOccupantAndNamesEightDistinctNames)
{
    // Room 101 has nine occupants, one more than the names shown. Room 102 has two occupants who
    // will share a name, room 103 has no capacity and no stay, and room 104 holds two persons with
    // a capacity of one.
    room("01", "A", "101", "9");
    room("01", "A", "102", "2");
    room("01", "A", "103", "");
    room("01", "A", "104", "1");
    const char *names[] = { "가", "나", "다", "라", "마", "바", "사", "아", "자" };
    for (const char *name : names)
        stay("01", "A", "101", QString::fromUtf8(name), "3", "2025-01-01");
    stay("01", "A", "102", "10250001", "1", "2025-01-01");
    stay("01", "A", "102", "같은이름", "3", "2025-01-01");
    // Gives the employee the name of the outside person in the same room. The count stays 2, but
    // the name is listed once.
    exec("UPDATE QA010MS SET EMP_K_NAME = '같은이름' WHERE EMP_NO = '10250001'");
    stay("01", "A", "104", "10250002", "1", "2025-01-01");
    stay("01", "A", "104", "10250003", "1", "2025-01-01");
    stay("01", "A", "104", "16250001", "2", "2025-07-01"); // not yet present
    auto *f = assignment();
    // The counts take in each present occupant, so room 101 shows 9 although it lists eight names.
    // The third stay of room 104 begins in July and is not counted on 1 June.
    EXPECT_EQ(column(f->cdsRoom, "NUM_CNT"), (QStringList { "9", "2", "0", "2" }));
    EXPECT_EQ(
        column(f->cdsRoom, "LODG_CNT"), (QStringList { "자 아 사 바 마 라 다 나", "같은이름", "", "이과장 박사원" }));
    // Colours: full grey (capacity 9 and 2 equal the counts), none blue, above it white.
    const struct
    {
        // Grey needs a count equal to the capacity. A count of 2 is white with capacity 1 as well
        // as with capacity 3, and an empty room without a capacity is blue.
        const char *capacity, *count;
        QColor colour;
    } colours[] = { { "", "0", QColor(200, 220, 255) }, { "2", "2", QColor(210, 210, 210) }, { "1", "2", Qt::white },
        { "3", "2", Qt::white } };
    for (const auto &c : colours)
        EXPECT_EQ(TfrmQII020::RoomColour(QLatin1String(c.capacity), QLatin1String(c.count)), c.colour) << c.capacity;

    // A search text lists only the rooms with a matching stay.
    f->edtSearchCondition->setText(QStringLiteral("과장"));
    search();
    // Two persons live in room 104, but only 이과장 matches, so the list of stays is narrowed along
    // with the list of rooms.
    EXPECT_EQ(column(f->cdsRoom, "LODG_ROOM_NO"), QStringList { "104" });
    EXPECT_EQ(column(f->cdsDef, "LODG_PERS"), QStringList { "10250002" });
    f->edtSearchCondition->clear();
    search();
    snapshot(f, QStringLiteral("QII020"));
}

TEST_F(DormsTest, AnEditedMoveInDateIsStoredAndARoomMarkedNTakesNoStay)
{
    room("01", "A", "101");
    room("01", "A", "102", "2", "N");
    stay("01", "A", "101", "10250001", "1", "2025-01-01");
    auto *f = assignment();
    ASSERT_EQ(column(f->cdsDef, "LODG_PERS"), QStringList { "10250001" });
    driver->press(Qt::Key_F5);
    f->medLODG_IN_DATE->setText(QStringLiteral("20250215"));
    enter(QStringLiteral("dedLODG_CAR_NUM"), QStringLiteral("12가3456"), QStringLiteral("dedEMP_MOBIL_NO"));
    driver->press(Qt::Key_F2);
    EXPECT_EQ(texts(), QStringList());
    // One row is expected: the changed move-in date must update the stay and not add a second one.
    EXPECT_EQ(stays(), "01A101|10250001|1|2025-02-15|-");
    // Searches again so that the values compared next come from the database and not from the
    // edited record.
    search();
    EXPECT_EQ(column(f->cdsDef, "LODG_IN_DATE"), QStringList { "2025-02-15" });
    EXPECT_EQ(column(f->cdsDef, "LODG_CAR_NUM"), QStringList { "12가3456" });

    // The room marked "N": warned when it becomes current and refused at save.
    ASSERT_TRUE(f->cdsRoom->locate(QStringLiteral("LODG_ROOM_NO"), { QStringLiteral("102") }));
    dialogs.clear();
    newStay(f, QStringLiteral("1"), QStringLiteral("10250002"), QStringLiteral("20250601"));
    // Both the warning and the refusal have the same text; the caption of the second one marks it
    // as the refusal at save.
    EXPECT_EQ(texts(), (QStringList { "배정불가 객실입니다.", "배정불가 객실입니다." }));
    EXPECT_EQ(dialogs.shown().value(1).caption, "입력오류");
    EXPECT_EQ(stays("LODG_ROOM_NO = '102'"), QString());
}

TEST_F(DormsTest, DeletingAStayRemovesEveryStayOfThatOccupantInThatRoom)
{
    room("01", "A", "101");
    room("01", "A", "102");
    // An earlier stay of the same person in the same room. It is not present on the searched day
    // and so not listed, yet the deletion takes it too.
    stay("01", "A", "101", "10250001", "1", "2023-01-01", "2023-12-31");
    stay("01", "A", "101", "10250001", "1", "2025-01-01");
    stay("01", "A", "102", "10250001", "1", "2024-01-01", "2024-12-31");
    auto *f = assignment();
    ASSERT_EQ(f->RecordCount, 1);
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F9);
    EXPECT_EQ(texts(),
        QStringList { "마　을 : 하린\r　　동 : A\r　　호 : 101\r입주자 : [10250001] 김사원\r\r삭제 하시겠습니까?" });
    // The stay in room 102 is left, so the deletion is limited to the room of the current stay and
    // does not reach the person's history elsewhere.
    EXPECT_EQ(stays(), "01A102|10250001|1|2024-01-01|2024-12-31");
}

TEST_F(DormsTest, TheRoomButtonsStoreCapacityAndRemarkWithTheAudit)
{
    room("01", "A", "101");
    auto *f = assignment();
    // The first button opens the room fields for editing and the second stores them. Leaving each
    // field through enter() hands its value to the record before the save.
    f->BitBtn1->click();
    enter(QStringLiteral("dedLODG_POSS_CNT"), QStringLiteral("4"), QStringLiteral("dedLODG_REM"));
    enter(QStringLiteral("dedLODG_REM"), QStringLiteral("확장"), QStringLiteral("dedLODG_POSS_CNT"));
    f->BitBtn2->click();
    EXPECT_EQ(texts(), QStringList());
    EXPECT_EQ(rows("SELECT LODG_POSS_CNT, LODG_REM, U_EMP_NO, U_IP FROM QI010MS"),
        QStringList { "4|확장|10000001|10.1.2.3" });
    // The time comes from the clock, so the test asks only that one is stored.
    EXPECT_FALSE(scalar("SELECT U_DATE FROM QI010MS").isEmpty());
}

TEST_F(DormsTest, TheAllDataExportListsEveryRoomOnce)
{
    room("01", "A", "101");
    room("01", "A", "102"); // no stay
    room("01", "A", "103"); // stays outside the date only
    room("02", "B", "201");
    stay("01", "A", "101", "10250001", "1", "2025-01-01");
    stay("01", "A", "101", "16250001", "2", "2025-01-01");
    // Both stays of room 103 miss 1 June 2025, one ended before and one begins later, so the room
    // must be exported like an empty one.
    stay("01", "A", "103", "10250002", "1", "2024-01-01", "2024-12-31");
    stay("01", "A", "103", "10250003", "1", "2025-07-01");
    auto *f = assignment();
    f->chkExcelAllData->setChecked(true);
    const QString path = nextExport(QStringLiteral("all"));
    f->bbtExcel->click();
    const QList<QStringList> cells = sheet(path);
    // Three rows up to the headings and five of data: room 101 takes two, one for each occupant,
    // and rooms 102, 103 and 201 take one each. The export covers village 02 although village 01
    // is on the screen.
    ASSERT_EQ(cells.size(), 3 + 5);
    EXPECT_EQ(cells.at(2).mid(0, 8),
        (QStringList { "마을", "호", "동", "수용가능인원", "입주자구분", "입주자", "성명", "주민등록번호" }));
    QStringList listed;
    // Columns 1, 5 and 7 are the room number, the occupant's number and the ID number. value() is
    // used because a row without an occupant may be shorter, and at() would then go out of range.
    for (int r = 3; r < cells.size(); ++r)
        listed << cells.at(r).value(1) + u'|' + cells.at(r).value(5) + u'|' + cells.at(r).value(7);
    EXPECT_EQ(listed,
        (QStringList { "101|10250001|800101-*******", "101|16250001|900101-*******", "102||", "103||", "201||" }));
}

TEST_F(DormsTest, TheSheetsOfARoomPrintOnePagePerOccupant)
{
    room("01", "A", "101");
    stay("01", "A", "101", "10250001", "1", "2025-01-01");
    stay("01", "A", "101", "17250001", "4", "2025-02-01");
    auto *f = assignment();
    ASSERT_EQ(f->RecordCount, 2);
    const QString pdf = QDir::current().filePath(QStringLiteral("QIP020.pdf"));
    // A file left by an earlier run would make the check after the answer No fail.
    QFile::remove(pdf);
    dialogs.setDefaultPrinterFile(pdf);
    dialogs.answer(QMessageBox::No);
    driver->press(Qt::Key_F11);
    EXPECT_EQ(texts(), QStringList { "출력 하시겠습니까?" });
    EXPECT_FALSE(QFile::exists(pdf));
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F11);
    ASSERT_TRUE(QFile::exists(pdf));

    TfrmQIP020 form;
    form.setOffice(QStringLiteral("033-330-1100"), QStringLiteral("홍담당"));
    // The report is built a second time from a copy of the form's cursor, so that its fields can
    // be read by name, which the PDF does not allow. Moving through the copy leaves the form on
    // its current record.
    form.setRecords(f->cdsDef->cloneCursor());
    ASSERT_EQ(form.qrpReport.prepare(), 2);
    const auto &pages = form.qrpReport.pages();
    EXPECT_EQ(pages.at(0).text("qrdName"), "김사원");
    EXPECT_EQ(pages.at(0).text("qrdPersNo"), "(10250001)");
    EXPECT_EQ(pages.at(0).text("qrdSocId"), "800101-1*****");
    EXPECT_EQ(pages.at(0).text("qrdRoom"), "하린 A동");
    EXPECT_EQ(pages.at(0).text("qrdManagerName"), "최관리");
    EXPECT_EQ(pages.at(0).text("qrdTownAddr"), "(평창군 하린로 1)");
    EXPECT_EQ(pages.at(1).text("qrdName"), "정용역");
    // The number is printed for the employee on the first page but stays empty for contractor
    // staff.
    EXPECT_EQ(pages.at(1).text("qrdPersNo"), "");
    EXPECT_EQ(pages.at(1).text("qrdPos"), "용역");
    EXPECT_EQ(pages.at(1).text("qrdSocId"), "850505-2*****");
    const QStringList texts = test::pdfPageTexts(pdf);
    // The text of the PDF is compared only when some could be read from it; the fields checked
    // above do not depend on that.
    if (!texts.isEmpty()) {
        ASSERT_EQ(texts.size(), 2);
        EXPECT_TRUE(texts.at(0).contains("직원숙소 입주 배정표"));
        EXPECT_TRUE(texts.at(0).contains("(10250001)"));
        EXPECT_FALSE(texts.at(1).contains("(17250001)"));
    }
    const QString png = test::writePagePng(form.qrpReport, 0, QStringLiteral("QIP020_page1"));
    ASSERT_FALSE(png.isEmpty());
    std::cout << "assignment sheet: " << pdf.toStdString() << ", first page: " << png.toStdString() << "\n";
}

TEST_F(DormsTest, TwoWorkstationsAssigningOnePersonAtOnceSaveOnce)
{
    if (!db().isPostgres())
        GTEST_SKIP() << "one connection on SQLite";
    room("01", "A", "101");
    room("02", "A", "101");
    auto *f = assignment();
    // Tells the main thread that the insert is done or has failed. It is atomic because both
    // threads use it.
    std::atomic<bool> inserted { false };
    QString failure;
    std::thread other([&] {
        try {
            auto second = test::openSecondConnection(db());
            // The insert must stay in an open transaction until the main thread has run into its
            // lock. Committed earlier, it would be an ordinary open stay and the two saves would
            // not overlap.
            second->beginIfNone();
            db::Query q(*second,
                QStringLiteral("INSERT INTO QI020MS (LODG_TOWN_CODE, LODG_BLD_NO, LODG_ROOM_NO, LODG_PERS, "
                               "LODG_PERS_TYPE, LODG_IN_DATE) VALUES ('02', 'A', '101', '10250001', '1', "
                               "'2025-06-01')"));
            q.exec();
            inserted = true;
            // Waits until the save of the main thread is held up by this transaction, then
            // commits. The save goes on and has to find the stay that has just been committed.
            test::waitForLockWaiter(*second);
            second->commit();
        } catch (const db::DbError &e) {
            failure = e.message();
            // Set after a failure too, or the main thread would wait for ever.
            inserted = true;
        }
    });
    while (!inserted)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    newStay(f, QStringLiteral("1"), QStringLiteral("10250001"), QStringLiteral("20250601"));
    // The text in failure is written by the thread, so it may be read only after the join.
    other.join();
    EXPECT_EQ(failure, QString());
    EXPECT_EQ(texts(), QStringList { "입주자 : [10250001] 김사원\r\r해당 입주자는 이미 숙소배정이 되어 있습니다." });
    // One stay is left, the one from the second connection.
    EXPECT_EQ(stays(), "02A101|10250001|1|2025-06-01|-");
}

} // namespace
