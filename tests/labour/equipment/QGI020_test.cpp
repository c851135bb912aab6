/*
 * Runs the equipment issue screen through key presses against a seeded test database and checks
 * what it lists, stores, refuses and prints. A test normally calls search(), which opens the form
 * when needed and sets the conditions, then standOn() to choose a labourer and perhaps one of his
 * items. Keys then act on that choice: F4 starts a new row, F5 edits, F2 saves, F8 backs out, F9
 * deletes and F11 prints. Results are read from the form's datasets, from the recorded dialogs, or
 * straight from QG014DT through row(). The last test builds the printed sheet directly, bypassing
 * the screen's print action.
 */
#include "labour/equipment/QGI020.h"
#include "labour/equipment/QGP020.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/RadioGroup.h"
#include "tests/labour/equipment/EquipmentScreenTest.h"
#include "tests/platform/print/PdfText.h"

#include <QFile>
#include <iostream>

using namespace insa;

namespace {

// The labourers of the fixture with issued items:
// - 16250004 라계절 (seasonal, 2025-05-20 to 2025-09-30): 안전화 '01' issued 3, returned 2, no return
//   date (outstanding); 유니폼 '21' issued 1, returned 1 on 2025-09-30; 방한복 '31' issued 2, none
//   returned (outstanding); two dorm stays, the latest in 가마을 3동 201호;
// - 16250001 강회차: 안전화 issued 3, returned 2 on 2025-09-01 (returned, one short);
// - 16250002 나일용: 유니폼 issued 2 and returned 2 without a return date (nothing outstanding);
// - 16250006 바이동 (HR department 3300, works in 1100): 안전화 issued 1 (outstanding).
class QGI020Test : public test::EquipmentScreenTest<TfrmQGI020>
{
protected:
    // The base SetUp has to run first: the updates below change a labourer and a code row that
    // this method does not insert itself.
    void SetUp() override
    {
        EquipmentScreenTest::SetUp();
        labourer("16250006", "바이동", "9101011234567", "0", "2025-06-01", "2025-06-10", "", "3300", "1100");
        run(QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM1, ITEM15) VALUES "
                           "('Q053', '31', '방한복', '시설팀', '99'), ('Q054', '01', '가', NULL, '1'), "
                           "('Q054', '02', '나', NULL, '2'), ('Q004', '02', '개인사정', NULL, '1')"));
        // Gives item '01' a department, which the printed sheet must show as 안전팀 beside the 시설팀 of
        // item '31'.
        run(QStringLiteral("UPDATE ZX010MS SET ITEM1 = '안전팀' WHERE HEAD = 'Q053'  AND DETAIL = '01'"));
        run(QStringLiteral("UPDATE QG010MS SET LAB_RET_CODE = '02' WHERE LAB_NO = '16250004'"));
        // The outstanding count is issued minus returned, here 3 - 2 = 1, and the total is price
        // times issued, 3 x 30000 = 90000.
        item("16250004", "01", 30000, "2025-05-20", 3, 2, "");
        item("16250004", "21", 45000, "2025-05-20", 1, 1, "2025-09-30");
        item("16250004", "31", 15000, "2025-06-01", 2, 0, "");
        // One item short but with a return date: the "미반납" search must leave this labourer out
        // because of the date.
        item("16250001", "01", 30000, "2025-06-01", 3, 2, "2025-09-01");
        // The counterpart of the row above: no return date, but 2 - 2 = 0 is outstanding, so "미반납"
        // must leave him out as well.
        item("16250002", "21", 45000, "2025-05-10", 2, 2, "");
        item("16250006", "01", 30000, "2025-06-10", 1, 0, "");
        // Two stays for one labourer, the first ended and the second open, so a join that takes
        // the wrong stay shows 나 1 101 instead of 가 3 201.
        run(QStringLiteral("INSERT INTO QI020MS (LODG_TOWN_CODE, LODG_BLD_NO, LODG_ROOM_NO, LODG_PERS, LODG_IN_DATE, "
                           "LODG_OUT_DATE) VALUES ('02', '1', '101', '16250004', '2025-05-20', '2025-06-30'), "
                           "('01', '3', '201', '16250004', '2025-07-01', NULL)"));
    }
    void item(const char *labNo, const char *code, int price, const char *date, int given, int returned,
        const char *returnDate)
    {
        run(QStringLiteral(
                "INSERT INTO QG014DT (LAB_NO, PROV_CODE, PROV_PRIC, PROV_DATE, PROV_CNT, RETU_CNT, RETU_DATE) "
                "VALUES (:pL, :pC, :pP, :pD, :pG, :pR, :pRD)"),
            { { "pL", labNo }, { "pC", code }, { "pP", price }, { "pD", date }, { "pG", given }, { "pR", returned },
                { "pRD", QString::fromUtf8(returnDate) } });
    }
    // Searches the contracts begun in 2025 (or under contract on `end` with "기준일자").
    void search(int retu = 0, int contract = 0, bool stand = false, const QString &name = {},
        const QString &end = QStringLiteral("2025-12-31"))
    {
        // The form is opened by the first search of a test and reused by later ones, so a test can
        // search repeatedly.
        if (!f)
            openForm();
        // Conditions are entered in Mode 0. From an open new row or edit, one F8 may get no
        // further than the list, which is why the same step follows again.
        if (f->Mode != 0)
            driver->press(Qt::Key_F8);
        if (f->Mode != 0)
            driver->press(Qt::Key_F8);
        // All conditions are written on each call, defaults included, so nothing from an earlier
        // search in the same test carries over.
        f->medOptBgnDate->setText(QStringLiteral("2025-01-01"));
        f->medOptEndDate->setText(end);
        // The contract choice is set after this box, which disables it when checked. Setting an
        // index from code does not depend on the control being enabled, and the cases with both
        // rely on that.
        f->chbDate_Stan->setChecked(stand);
        f->rgpContract->setItemIndex(contract);
        f->rgpRetu->setItemIndex(retu);
        f->edt_S_Name->setText(name);
        driver->press(Qt::Key_F3);
    }
    // Returns one field of all rows in display order, fetching rows by number instead of stepping
    // the current record. An inactive dataset gives an empty list, the same as an active one
    // without rows.
    QStringList column(data::DataSet *ds, const char *field)
    {
        QStringList values;
        if (!ds->isActive())
            return values;
        const int at = ds->fieldByName(QLatin1String(field)).index();
        for (int r = 0; r < ds->recordCount(); ++r)
            values << ds->textAt(r, at);
        return values;
    }
    // The labourer is located before the item because cdsQG014 holds the items of the labourer
    // currently chosen. A failed ASSERT returns from this helper, not from the calling test,
    // though it still fails that test.
    void standOn(const char *labNo, const char *code = nullptr)
    {
        ASSERT_TRUE(f->cdsQG020->locate(QStringLiteral("LAB_NO"), { QLatin1String(labNo) }));
        if (code) {
            ASSERT_TRUE(f->cdsQG014->locate(QStringLiteral("PROV_CODE"), { QLatin1String(code) }));
        }
    }
    // Packs a stored item into one string: code, issue date, return date, issued and returned, as
    // in "31|2025-07-01||2|0". COALESCE is needed because joining a NULL would make the whole
    // string NULL. It also makes a NULL return date look like an empty one. When the row is gone
    // the result is an empty string.
    QString row(const char *labNo, const char *code)
    {
        return scalar(
            QStringLiteral("SELECT PROV_CODE || '|' || COALESCE(PROV_DATE, '') || '|' || COALESCE(RETU_DATE, '') "
                           "|| '|' || PROV_CNT || '|' || COALESCE(RETU_CNT, 0) FROM QG014DT WHERE LAB_NO = '")
            + QLatin1String(labNo) + QStringLiteral("' AND PROV_CODE = '") + QLatin1String(code) + u'\'');
    }
    QString field(data::DataSet *ds, const char *name) { return ds->fieldByName(QLatin1String(name)).asString(); }
    // Takes the date from the database server, so the dates proposed by the screen are not
    // compared with this machine's clock.
    QString today() { return db().serverDate(); }
};

// Contrasts the plain search with "미반납". The first lists the labourers whatever they hold, even
// 16250005, for whom SetUp issues nothing; the second narrows both the labourers and the items
// shown.
TEST_F(QGI020Test, OutstandingListsOnlyLabourersWithUnreturnedItemsAndOnlyThoseItems)
{
    search();
    EXPECT_EQ(
        column(f->cdsQG020, "LAB_NO"), QStringList({ "16250001", "16250002", "16250004", "16250005", "16250006" }));
    standOn("16250004");
    EXPECT_EQ(field(f->cdsQG020, "RESINO"), "880808-2******");
    EXPECT_EQ(field(f->cdsQG020, "AFF_NAME"), "리프트팀");
    EXPECT_EQ(field(f->cdsQG020, "TOWN_NAME") + field(f->cdsQG020, "LODG_BLD_NO") + field(f->cdsQG020, "LODG_ROOM_NO"),
        "가3201");
    // Every item, by name, with the outstanding count and the total.
    EXPECT_EQ(column(f->cdsQG014, "PROV_NAME"), QStringList({ "방한복", "안전화", "유니폼" }));
    // Issued minus returned in name order: 2 - 0, 3 - 2 and 1 - 1.
    EXPECT_EQ(column(f->cdsQG014, "NOT_CNT"), QStringList({ "2", "1", "0" }));
    // Price times the issued count, whatever has come back: 2 x 15000, 3 x 30000 and 1 x 45000.
    EXPECT_EQ(column(f->cdsQG014, "TOT_PRICE"), QStringList({ "30000", "90000", "45000" }));
    // The count is that of the chosen labourer's items, not of the five labourers listed.
    EXPECT_EQ(f->RecordCount, 3);
    // The returned item one short still shows its outstanding count.
    standOn("16250001");
    EXPECT_EQ(column(f->cdsQG014, "NOT_CNT"), QStringList({ "1" }));
    // The department from where the labourer works, in "미반납" from his HR department.
    standOn("16250006");
    EXPECT_EQ(field(f->cdsQG020, "AFF_NAME"), "인사팀");

    search(1);
    // An item qualifies when it has no return date and fewer returned than issued. 16250001 fails
    // on the date and 16250002 on the count.
    EXPECT_EQ(column(f->cdsQG020, "LAB_NO"), QStringList({ "16250004", "16250006" }));
    standOn("16250004");
    // The returned item '21' disappears, and the rest stay in name order, 방한복 before 안전화, which is
    // not code order.
    EXPECT_EQ(column(f->cdsQG014, "PROV_CODE"), QStringList({ "31", "01" }));
    standOn("16250006");
    EXPECT_EQ(field(f->cdsQG020, "AFF_NAME"), "리프트팀");
}

TEST_F(QGI020Test, SearchConditions)
{
    // With `stand` off, the two dates bound the contract start. With it on, `end` is the day on
    // which the contract must run, so 16240001 appears for 2025-03-01 although the 2025 searches
    // do not list him. Contract choice 1 drops 16250004 even for 2025-08-01, a day inside his
    // season.
    const struct
    {
        bool stand;
        int contract;
        const char *name;
        const char *end;
        QStringList expected;
    } cases[] = {
        { false, 0, "라계", "2025-12-31", { "16250004" } },
        // Digits of the readable resident number, with or without the dash.
        { false, 0, "880808-2", "2025-12-31", { "16250004" } },
        // The department's name (where the labourer works).
        { false, 0, "리프트", "2025-12-31", { "16250001", "16250004" } },
        // Typed "%" is a plain character.
        { false, 0, "%", "2025-12-31", {} },
        { false, 1, "", "2025-12-31", { "16250001", "16250002", "16250005", "16250006" } },
        // Under contract on the day; "계약중" holds also while its choice is disabled.
        { true, 0, "", "2025-03-01", { "16240001" } },
        { true, 0, "", "2025-08-01", { "16250001", "16250002", "16250004", "16250005", "16250006" } },
        { true, 1, "", "2025-08-01", { "16250001", "16250002", "16250005", "16250006" } },
    };
    for (const auto &c : cases) {
        search(0, c.contract, c.stand, QString::fromUtf8(c.name), QLatin1String(c.end));
        EXPECT_EQ(column(f->cdsQG020, "LAB_NO"), c.expected) << c.name << " " << c.end << " " << c.contract;
        // isEnabledTo() ignores the state of panSearch itself, so this tests the control's own
        // setting even if the whole panel is disabled after a search.
        EXPECT_EQ(f->rgpContract->isEnabledTo(f->panSearch), !c.stand);
        EXPECT_EQ(f->medOptBgnDate->isEnabledTo(f->panSearch), !c.stand);
    }
    // Back to the conditions. The last case left `stand` checked, so the date being cleared is the
    // reference day, and the search cannot do without it.
    driver->press(Qt::Key_F8);
    f->medOptEndDate->setText(QString());
    driver->press(Qt::Key_F3);
    EXPECT_EQ(lastMessage(), "조회 조건일자는 반드시 입력하세요");
    EXPECT_EQ(dialogs.shown().last().caption, "입력오류");
}

TEST_F(QGI020Test, NewItemIsCheckedSavedAndStaysChosen)
{
    search();
    standOn("16250002");
    driver->press(Qt::Key_F4);
    EXPECT_EQ(f->medProv_Date->text(), today());
    EXPECT_EQ(driver->focused(), "dbeProv_Code");
    // One character clears code and name on leaving the field.
    f->cdsQG014->fieldByName(QStringLiteral("PROV_NAME")).setAsString(QStringLiteral("안전화"));
    // The name was filled in beforehand so that its clearing can be seen. The check runs when the
    // field loses focus, hence the move to the price field next.
    driver->type(QStringLiteral("dbeProv_Code"), QStringLiteral("0"));
    driver->focus(QStringLiteral("dbePROV_PRIC"));
    EXPECT_EQ(field(f->cdsQG014, "PROV_CODE"), "");
    EXPECT_EQ(field(f->cdsQG014, "PROV_NAME"), "");
    driver->press(Qt::Key_F2);
    EXPECT_EQ(lastMessage(), "지급장비는 반드시 선택하세요");
    EXPECT_EQ(driver->focused(), "dbeProv_Code");
    // Two characters look the item up.
    driver->type(QStringLiteral("dbeProv_Code"), QStringLiteral("31"));
    driver->focus(QStringLiteral("dbePROV_PRIC"));
    EXPECT_EQ(field(f->cdsQG014, "PROV_NAME"), "방한복");
    f->medProv_Date->setText(QString());
    driver->press(Qt::Key_F2);
    EXPECT_EQ(lastMessage(), "지급일자는 반드시 선택하세요");
    EXPECT_EQ(dialogs.shown().last().caption, "입력오류");
    // A refused save leaves the new row open in Mode 3, so the test goes on correcting the same
    // row.
    EXPECT_EQ(f->Mode, 3);
    // Typed as bare digits; the row checked below holds it with dashes, 2025-07-01.
    f->medProv_Date->setText(QStringLiteral("20250701"));
    // A return date that is no real date is not stored as typed.
    f->medRetu_Date->setText(QStringLiteral("20251345"));
    // 20251345 would be month 13, day 45. Emptying the field afterwards is accepted, since a
    // return date is optional.
    driver->press(Qt::Key_F2);
    EXPECT_EQ(lastMessage(), "반납일자를 제대로 입력하세요");
    f->medRetu_Date->setText(QString());
    f->cdsQG014->fieldByName(QStringLiteral("PROV_PRIC")).setAsString(QStringLiteral("15000"));
    f->cdsQG014->fieldByName(QStringLiteral("PROV_CNT")).setAsString(QStringLiteral("2"));
    driver->press(Qt::Key_F2);
    // The empty part is the missing return date; the final 0 comes from COALESCE in row(), as no
    // returned count was entered.
    EXPECT_EQ(row("16250002", "31"), "31|2025-07-01||2|0");
    // The stamp of the last change: the employee number 10000001 followed directly by the
    // workstation's IP address.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT U_EMP_NO || U_IP FROM QG014DT WHERE LAB_NO = '16250002' AND PROV_CODE = '31'")),
        "1000000110.0.0.9");
    // The labourer (not the first listed) and the new item stay chosen.
    EXPECT_EQ(f->Mode, 1);
    EXPECT_EQ(field(f->cdsQG020, "LAB_NO"), "16250002");
    EXPECT_EQ(field(f->cdsQG014, "PROV_CODE"), "31");
    // 2 x 15000, worked out anew after the save.
    EXPECT_EQ(field(f->cdsQG014, "TOT_PRICE"), "30000");
}

TEST_F(QGI020Test, ASecondRowOfTheSameItemIsRefused)
{
    search();
    // Kept for comparison, to show that a refused save leaves the existing row of item '31' alone.
    const QString before = row("16250004", "31");
    // A new row and an edit to another item's code alike.
    for (const int key : { int(Qt::Key_F4), int(Qt::Key_F5) }) {
        // Standing on '21' matters for F5, where typing '31' would turn this row into a second
        // '31'.
        standOn("16250004", "21");
        dialogs.clear();
        driver->press(key);
        driver->type(QStringLiteral("dbeProv_Code"), QStringLiteral("31"));
        driver->focus(QStringLiteral("dbePROV_PRIC"));
        // A count of 9 occurs nowhere in the fixture, so it would stand out if either attempt
        // reached the table.
        f->cdsQG014->fieldByName(QStringLiteral("PROV_CNT")).setAsString(QStringLiteral("9"));
        driver->press(Qt::Key_F2);
        ASSERT_EQ(dialogs.shown().size(), 1) << key;
        EXPECT_EQ(dialogs.shown().first().text, "[31] 방한복\r\r같은 지급장비가 이미 등록되어 있습니다.");
        EXPECT_EQ(dialogs.shown().first().caption, "중복");
        // The refused row stays open as it was, Mode 3 for a new one and 2 for an edit, until F8
        // drops it and lets the next pass start from the list.
        EXPECT_EQ(f->Mode, key == Qt::Key_F4 ? 3 : 2);
        driver->press(Qt::Key_F8);
    }
    EXPECT_EQ(row("16250004", "31"), before);
    EXPECT_EQ(row("16250004", "21"), "21|2025-05-20|2025-09-30|1|1");
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM QG014DT WHERE LAB_NO = '16250004'")), "3");
}

// F5 fills in the return date only when it is empty. Otherwise correcting a remark on an item
// returned earlier would move its return to today.
TEST_F(QGI020Test, EditKeepsAReturnDateAndProposesTodayForAnEmptyOne)
{
    search();
    standOn("16250004", "21");
    EXPECT_EQ(f->medRetu_Date->text(), "2025-09-30");
    driver->press(Qt::Key_F5);
    EXPECT_EQ(f->medRetu_Date->text(), "2025-09-30");
    // Changes a field that row() does not include, so the comparison after the save must give the
    // values from SetUp.
    f->cdsQG014->fieldByName(QStringLiteral("PROV_REM")).setAsString(QStringLiteral("세탁 후 반납"));
    driver->press(Qt::Key_F2);
    EXPECT_EQ(row("16250004", "21"), "21|2025-05-20|2025-09-30|1|1");
    standOn("16250004", "01");
    driver->press(Qt::Key_F5);
    EXPECT_EQ(f->medRetu_Date->text(), today());
    // Returning 3 of 3 brings the outstanding count from 1 to 0, checked at the end.
    f->cdsQG014->fieldByName(QStringLiteral("RETU_CNT")).setAsString(QStringLiteral("3"));
    driver->press(Qt::Key_F2);
    EXPECT_EQ(row("16250004", "01"), QStringLiteral("01|2025-05-20|") + today() + QStringLiteral("|3|3"));
    EXPECT_EQ(field(f->cdsQG014, "PROV_CODE"), "01");
    EXPECT_EQ(field(f->cdsQG014, "NOT_CNT"), "0");
}

TEST_F(QGI020Test, DeleteAsksFirst)
{
    search();
    standOn("16250004", "21");
    // The same key is answered No and then Yes. If No deleted as well, the second pass would
    // remove another item and the count would fall from 3 to 1 instead of 2.
    for (const auto answer : { QMessageBox::No, QMessageBox::Yes }) {
        dialogs.answer(answer);
        driver->press(Qt::Key_F9);
        EXPECT_EQ(lastMessage(), "선택된 자료를 삭제하시겠습니까?");
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM QG014DT WHERE LAB_NO = '16250004'")), "2");
    EXPECT_EQ(row("16250004", "21"), "");
    EXPECT_EQ(column(f->cdsQG014, "PROV_CODE"), QStringList({ "31", "01" }));
}

TEST_F(QGI020Test, PrintsTheLeavingSettlementSheet)
{
    // Attendance and overtime of the last period (2025-09-16 to the contract end 2025-09-30).
    const char *days[] = { "2025-09-15:0", "2025-09-16:0", "2025-09-17:0", "2025-09-18:4", "2025-09-19:1",
        "2025-09-20:2", "2025-09-21:3", "2025-09-30:7" };
    // Each entry is "date:kind". Inside the period, 0, 0 and 7 are worked days and 4 is half a day
    // of each sort, giving 3.5 worked. Kinds 1 and 2 with the other half give 2.5. Kind 3 adds to
    // neither, and 2025-09-15 lies one day too early.
    for (const char *d : days) {
        const QStringList p = QString::fromUtf8(d).split(u':');
        run(QStringLiteral("INSERT INTO QG100MS (LAB_NO, LAB_DATE, WORK_KIND) VALUES ('16250004', :pD, :pK)"),
            { { "pD", p[0] }, { "pK", p[1] } });
    }
    // Within the period DAY_E_OT adds up to 2 + 1.5 = 3.5 and DAY_N_OT to 1 + 0 = 1. The 4 and 4
    // of 2025-09-15 would show at once if the period began too soon.
    for (const char *d : { "2025-09-16:2:1", "2025-09-17:1.5:0", "2025-09-15:4:4" }) {
        const QStringList p = QString::fromUtf8(d).split(u':');
        run(QStringLiteral(
                "INSERT INTO QG106MS (LAB_DATE, LAB_NO, DAY_E_OT, DAY_N_OT) VALUES (:pD, '16250004', :pE, :pN)"),
            { { "pD", p[0] }, { "pE", p[1].toDouble() }, { "pN", p[2].toDouble() } });
    }
    // Chosen on purpose: this search hides item '21' on the screen, while the sheet must still
    // print it.
    search(1);
    standOn("16250004");
    // No: nothing printed.
    const QString pdf = printerFile(QStringLiteral("QGI020_QGP020"));
    // Answers are queued before the key press, because the question opens and closes while the key
    // is being handled.
    dialogs.answer(QMessageBox::No);
    driver->press(Qt::Key_F11);
    EXPECT_EQ(lastMessage(), "출력 하시겠습니까?");
    EXPECT_EQ(dialogs.shown().last().caption, "출력");
    EXPECT_FALSE(QFile::exists(pdf));
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F11);
    // All three items (also the returned one, hidden by "미반납"), the labourer and the figures.
    const QString text = test::pdfPageTexts(pdf).join("\f").remove(' ');
    // Blanks were removed from the PDF text, so the expected words are written without any, such
    // as 가마을3동201호.
    for (const char *expected : { "퇴직정산서", "16250004", "라계절", "880808-2******", "계절A/B", "리프트팀",
             "개인사정", "2025-05-20", "2025-09-30", "강원도평창군", "033-123-4567", "가마을3동201호", "방한복",
             "안전화", "유니폼", "안전팀", "시설팀", "45,000", "90,000", "근무일수", "3.5일", "2.5일", "3.5시간",
             "1시간", "제36조(금품청산)", "(인)" })
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    std::cout << "leaving settlement sheet: " << pdf.toStdString() << "\n";
    // A preview asks nothing.
    dialogs.clear();
    f->bbtPreviewClick();
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_EQ(dialogs.dialogs(), QStringList { "QPrintPreviewDialog" });
    // Without a printer the error is reported and the screen stays usable.
    dialogs.clear();
    dialogs.setDefaultPrinterFile(QString());
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F11);
    // Message boxes are recorded in shown() and other dialog windows in dialogs(), so the print
    // question answered with Yes does not appear in this list.
    EXPECT_EQ(dialogs.dialogs(), QStringList { "TFrmError" });
}

TEST_F(QGI020Test, TheSheetPageWithThreeItemsAndOvertime)
{
    search();
    standOn("16250004");
    TfrmQGP020 form;
    // The sheet asks for labourer fields by name, and each request reads the row cdsQG020 stands
    // on at that moment, so the screen must stay on this labourer until the export is done.
    form.setLabourer([this](const QString &name) { return f->cdsQG020->fieldByName(name).asString(); });
    form.setItems(f->cdsQG014->cloneCursor());
    // The overtime sums are text, unlike the day counts: "3.0" must print as 3, and an empty sum
    // must print as blank, not as 0.
    form.setFigures({ 10, 4.5, QStringLiteral("3.0"), QString() });
    ASSERT_TRUE(form.qrpDef.exportPdf(QDir::current().filePath("QGP020.pdf")));
    ASSERT_EQ(form.qrpDef.pages().size(), 1);
    const auto &page = form.qrpDef.pages().at(0);
    EXPECT_EQ(page.text("qrlTitle"), "퇴 직 정 산 서");
    EXPECT_EQ(page.text("qrdSignName2"), "라계절");
    EXPECT_EQ(page.text("qrdWorkCnt"), "10");
    EXPECT_EQ(page.text("qrdHoliCnt"), "4.5");
    EXPECT_EQ(page.text("qrdDayEOt"), "3");
    EXPECT_EQ(page.text("qrdDayNOt"), "");
    // The first item in name order is 방한복, and this is its unit price, not its total of 30,000.
    EXPECT_EQ(page.text("qrdProvPric"), "15,000");
    const QString png = test::writePagePng(form.qrpDef, 0, QStringLiteral("QGP020_page1"));
    EXPECT_FALSE(png.isEmpty());
    // The path is written out so that the page image can be found and looked at.
    std::cout << "leaving settlement sheet page: " << png.toStdString() << "\n";
}

} // namespace
