/*
 * Drives the labourer list by keys against the fixture's database: F3 searches, F5 starts an edit,
 * F2 saves and F8 steps back. Mode ties the steps together: conditions are entered in 0, a saved
 * or cancelled edit ends in 1, and 2 is editing. Tests prepare rows with SQL, go through search()
 * or edit(), and compare both the screen's dataset and the stored tables. The save tests also
 * follow the labourer's login in ZA010MS and member row in BA040MS, which a save keeps in step
 * with the master QG010MS.
 */
#include "labour/lists/QGS040.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/RadioGroup.h"
#include "tests/labour/lists/ListScreenFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace insa;

namespace {

class LabourerListTest : public test::ListScreenFixture<TfrmQGS040>
{
protected:
    void SetUp() override
    {
        ListScreenFixture::SetUp();
        open();
    }
    // The defaults find 16250001 to 16250005 in number order, so a test states only the condition
    // it is about.
    struct Search
    {
        QString from = QStringLiteral("2025-05-01");
        QString to = QStringLiteral("2025-05-31");
        bool stan = false;
        int basis = 0;
        int contract = 0;
        QString name;
        bool insu = false, pled = false, cont = false;
        int sort = 2;
    };
    // Writes every field of Search to the screen, the unchanged ones too, so that no condition of
    // an earlier search in the same test stays behind. The numbers come back in row order, which
    // lets the sort test use it as well.
    QStringList search(const Search &s)
    {
        // One F8 leads from Mode 1 back to the conditions. From an edit the same key goes only as
        // far as 1, so an edit has to be finished before the next search.
        if (f()->Mode != 0)
            driver->press(Qt::Key_F8);
        f()->medOptBgnDate->setText(s.from);
        f()->medOptEndDate->setText(s.to);
        f()->chbDate_Stan->setChecked(s.stan);
        f()->rgpSelectData->setItemIndex(s.basis);
        f()->rgpContract->setItemIndex(s.contract);
        f()->edt_S_Name->setText(s.name);
        f()->chbInsu->setChecked(s.insu);
        f()->chbPled->setChecked(s.pled);
        f()->chbCont->setChecked(s.cont);
        f()->rgpSortOrd->setItemIndex(s.sort);
        driver->press(Qt::Key_F3);
        return column(f()->cdsQG010MS, "LAB_NO");
    }
    // Edits the labourer's row: `change` sets the controls, then F2.
    void edit(const QString &labNo, const std::function<void()> &change)
    {
        Search s;
        // The period of 2020 to 2030 replaces the May default, so that a labourer received in
        // another month can be edited too.
        s.from = QStringLiteral("2020-01-01");
        s.to = QStringLiteral("2030-12-31");
        search(s);
        // A failed ASSERT returns from this helper only, not from the test that called it. The
        // test then goes on, and its later expectations report the unchanged data.
        ASSERT_TRUE(f()->cdsQG010MS->locate(QStringLiteral("LAB_NO"), { labNo }));
        driver->press(Qt::Key_F5);
        ASSERT_EQ(f()->Mode, 2);
        change();
        driver->press(Qt::Key_F2);
        // The dialog texts are added to the failure message, since a refused save would give its
        // reason there.
        EXPECT_EQ(f()->Mode, 1) << dialogs.texts().join(u' ').toStdString();
    }
    // Gives the labourer a usable login whose EMP_NO is the labourer number. The name 'x' differs
    // from the labourer's own, so a save that carries the name over can be seen.
    void login(const QString &labNo)
    {
        run(QStringLiteral("INSERT INTO ZA010MS (EMP_NO, EMP_NAME, USE_YN, ADMIN_YN) VALUES (:pNO, 'x', 'Y', 'N')"),
            { { "pNO", labNo } });
    }
};

TEST_F(LabourerListTest, PeriodModesAndBoxesSelectTheLabourers)
{
    // Each update gives one box a single labourer to leave out: with the insurance date on
    // 16250002, "no insurance" lists the other four.
    run(QStringLiteral("UPDATE QG010MS SET INSU_ENTE_DATE = '2025-05-10' WHERE LAB_NO = '16250002'"));
    run(QStringLiteral("UPDATE QG010MS SET PLED_PAPE_DATE = '2025-05-10' WHERE LAB_NO = '16250004'"));
    run(QStringLiteral("UPDATE QG010MS SET CONT_PAPE_DATE = '2025-05-10' WHERE LAB_NO = '16250005'"));
    struct Case
    {
        const char *what;
        Search search;
        QStringList expected;
    };
    // Builds a case from the default search, so that each entry shows just what differs from it.
    auto with = [](auto set) {
        Search s;
        set(s);
        return s;
    };
    const QList<Case> cases {
        { "reception", {}, { "16250001", "16250002", "16250003", "16250004", "16250005" } },
        // Under contract: a start and no end before the end date (16250004 ends in September).
        { "under contract", with([](Search &s) { s.contract = 1; }),
            { "16250001", "16250002", "16250004", "16250005" } },
        { "before contract", with([](Search &s) { s.contract = 2; }), { "16250003" } },
        // The contract basis ignores the contract radio.
        { "contract start", with([](Search &s) {
             // Contract 2 alone would leave 16250003, the one without a start. With basis 1 the
             // starts within May come back instead; 16250001 is out because its start is later
             // than May.
             s.basis = 1;
             s.contract = 2;
         }),
            { "16250002", "16250004", "16250005" } },
        { "on the day", with([](Search &s) {
             // The end date becomes the day looked at. On 2025-12-31 the contract of 16250004 has
             // ended and 16250003 has no start, so both drop out.
             s.stan = true;
             s.to = QStringLiteral("2025-12-31");
         }),
            { "16250001", "16250002", "16250005" } },
        { "no insurance", with([](Search &s) { s.insu = true; }), { "16250001", "16250003", "16250004", "16250005" } },
        { "no pledge", with([](Search &s) { s.pled = true; }), { "16250001", "16250002", "16250003", "16250005" } },
        { "no contract paper", with([](Search &s) { s.cont = true; }),
            { "16250001", "16250002", "16250003", "16250004" } },
        // The name filter: resident-number digits, an HR department's name, a name; "%" is plain.
        { "resident digits", with([](Search &s) { s.name = QStringLiteral("950505"); }), { "16250002" } },
        { "HR department", with([](Search &s) { s.name = QStringLiteral("인사"); }), { "16250003" } },
        { "name", with([](Search &s) { s.name = QStringLiteral("계절"); }), { "16250004" } },
        { "percent", with([](Search &s) { s.name = QStringLiteral("%"); }), {} },
    };
    for (const Case &c : cases)
        EXPECT_EQ(search(c.search), c.expected) << c.what;
    // The label belongs to the last case run, the "%" that matches nobody, so that case has to
    // stay at the end of the list.
    EXPECT_EQ(f()->lblRecordCount->text(), QStringLiteral("RecordCount : 0"));

    // Missing dates: the message, nothing searched.
    dialogs.clear();
    Search s;
    // Only the start date is emptied; the end date keeps its default, so one missing date is
    // enough for the message.
    s.from.clear();
    search(s);
    EXPECT_EQ(dialogs.texts(), QStringList { QStringLiteral("조회 조건일자는 반드시 입력하세요") });
    // The F8 inside search() had already brought Mode to 0, and the refused F3 leaves it there.
    EXPECT_EQ(f()->Mode, 0);
}

TEST_F(LabourerListTest, EachSortOrder)
{
    // Makes 16250004 the row that the last order puts first; the others follow there by accounting
    // department, 2200 before 3300.
    run(QStringLiteral("UPDATE QG010MS SET LAB_SEX = 'F' WHERE LAB_NO = '16250004'"));
    // HR departments: 01 3300, 02 2200, 03 1100, 04 3300, 05 2200; accounting: 01 3300, 02 2200,
    // 03 3300, 04 3300, 05 2200; only 01 has a grade; starts 05 < 02 < 04 < 01, 03 none.
    const QList<QStringList> expected {
        { "16250003", "16250002", "16250005", "16250001", "16250004" },
        { "16250002", "16250005", "16250001", "16250003", "16250004" },
        { "16250001", "16250002", "16250003", "16250004", "16250005" },
        { "16250001", "16250002", "16250003", "16250004", "16250005" },
        { "16250005", "16250002", "16250004", "16250001", "16250003" },
        { "16250001", "16250002", "16250005", "16250003", "16250004" },
        { "16250004", "16250002", "16250005", "16250001", "16250003" },
    };
    // The position in the list is the item index of the sort radio. In order 0, for example,
    // department 1100 gives 16250003, then 2200 gives 16250002 and 16250005, then 3300 gives
    // 16250001 and 16250004. In order 4 the row without a start comes last.
    for (int sort = 0; sort < expected.size(); ++sort) {
        Search s;
        s.sort = sort;
        EXPECT_EQ(search(s), expected.at(sort)) << "sort " << sort;
    }
    // The readable columns and the age: a 7th digit '3' counts from the 2000s.
    Search s;
    search(s);
    ASSERT_TRUE(f()->cdsQG010MS->locate(QStringLiteral("LAB_NO"), { QStringLiteral("16250005") }));
    const int year = scalar(QStringLiteral("SELECT SUBSTR(SYS_DATE(), 1, 4)")).toInt();
    // The birth year is 2000 plus the leading 01 of the resident number, and the month and day
    // play no part: when the database's year is 2025, the age is 24. Taking the year from the
    // database keeps the expectation right in later years.
    EXPECT_EQ(f()->cdsQG010MS->fieldByName(QStringLiteral("AGE")).asInteger(), year - 2001);
    EXPECT_EQ(f()->cdsQG010MS->fieldByName(QStringLiteral("RESINO")).asString(), QStringLiteral("010101-3234567"));
    EXPECT_EQ(f()->cdsQG010MS->fieldByName(QStringLiteral("LAB_TEL")).asString(), QStringLiteral("033-123-4567"));
    EXPECT_EQ(f()->cdsQG010MS->fieldByName(QStringLiteral("LABZIP")).asString(), QStringLiteral("232-950"));
    EXPECT_EQ(f()->cdsQG010MS->fieldByName(QStringLiteral("CONT_NAME")).asString(), QStringLiteral("연수생"));
    EXPECT_EQ(f()->cdsQG010MS->fieldByName(QStringLiteral("AFF_NAME")).asString(), QStringLiteral("객실운영팀"));
    // The edit control has to follow the located row, not just the dataset.
    EXPECT_EQ(f()->medRESINO->text(), QStringLiteral("010101-3234567"));
}

TEST_F(LabourerListTest, SaveKeepsTheLoginInStepWithTheContractEnd)
{
    login(QStringLiteral("16250002"));
    struct Case
    {
        QString end;
        const char *useYn;
    };
    // The four ends are saved one after another on the same labourer, so each case starts from
    // what the last one left: the login closed by yesterday's end must open again for tomorrow's.
    // Today is the boundary and already counts as ended, while no end at all keeps the login
    // usable.
    for (const Case &c : { Case { dayFromToday(-1), "N" }, Case { dayFromToday(1), "Y" }, Case { QString(), "Y" },
             Case { dayFromToday(0), "N" } }) {
        edit(QStringLiteral("16250002"),
            [&] { f()->Component<widgets::MaskEdit>(QStringLiteral("medLAB_END_DATE"))->setText(c.end); });
        EXPECT_EQ(
            scalar(QStringLiteral("SELECT USE_YN FROM ZA010MS WHERE EMP_NO = '16250002'")), QLatin1String(c.useYn))
            << c.end.toStdString();
        // The end is stored as entered; for the blank case it reads back as an empty string.
        EXPECT_EQ(scalar(QStringLiteral("SELECT LAB_END_DATE FROM QG010MS WHERE LAB_NO = '16250002'")), c.end);
    }
}

TEST_F(LabourerListTest, SaveWritesTheMasterAndTheMemberRow)
{
    login(QStringLiteral("16250002"));
    // These two columns are not edited below; their values are there to show that a save leaves
    // them as they were.
    run(QStringLiteral("UPDATE QG010MS SET LAB_JOB = '안내', MEDI_AMT = 1000 WHERE LAB_NO = '16250002'"));
    edit(QStringLiteral("16250002"), [&] {
        driver->type(QStringLiteral("dedLAB_K_NAME"), QStringLiteral("나일용수정"));
        driver->type(QStringLiteral("dedLAB_TEL"), QStringLiteral("010-1111-2222"));
        driver->type(QStringLiteral("dedLAB_ADDR1"), QStringLiteral("강원도 평창군 대관령면"));
        driver->type(QStringLiteral("dedLABZIP"), QStringLiteral("123-456"));
        f()->rgpLAB_SEX->setItemIndex(1);
        f()->chkNPNS_YN->setChecked(true);
    });
    // The master: protected columns through their functions, the other columns untouched.
    EXPECT_EQ(scalar(QStringLiteral("SELECT FN_ZA010MS_04(LAB_TEL) FROM QG010MS WHERE LAB_NO = '16250002'")),
        QStringLiteral("010-1111-2222"));
    // All conditions stand in one WHERE, so a count of 1 needs each of them to hold. The dash
    // typed in 123-456 is gone from LAB_ZIP, the radio's item 1 is stored as 'F', and U_EMP_NO is
    // the SessionEmpNo set by the fixture.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM QG010MS WHERE LAB_NO = '16250002' AND "
                                    "LAB_ADDR1 = FN_ZA010MS_10('강원도 평창군 대관령면') AND LAB_ZIP = '123456' AND "
                                    "LAB_SEX = 'F' AND NPNS_YN = '1' AND MEDI_YN = '0' AND LAB_JOB = '안내' AND "
                                    "MEDI_AMT = 1000 AND U_EMP_NO = '10000001'")),
        QStringLiteral("1"));
    // The resident number was not edited. Reading it back as thirteen plain digits shows that the
    // save neither lost it nor protected it a second time.
    EXPECT_EQ(scalar(QStringLiteral("SELECT FN_ZA010MS_04(RESI_NO) FROM QG010MS WHERE LAB_NO = '16250002'")),
        QStringLiteral("9505051234567"));
    // The login's 'x' has been replaced by the labourer's new name.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT EMP_NAME FROM ZA010MS WHERE EMP_NO = '16250002'")), QStringLiteral("나일용수정"));
    // The first save inserts the member row with its own main and cap numbers; the HR department's name.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT MAIN_MEMBER_NO || ' ' || CAP_MEMBER_NO || ' ' || POST_NAME || ' ' || "
                              "OFFICE_POSITION || ' ' || USE_DATE_FROM || ' ' || USE_DATE_TO || ' ' || PASSWORD_NO "
                              "FROM BA040MS WHERE MEMBER_NO = '1625000200'")),
        QStringLiteral("1625000200 1625000200 객실팀 일용직 20250510 99991231 7302"));
    // The list row shows the saved values again.
    EXPECT_EQ(f()->cdsQG010MS->fieldByName(QStringLiteral("LAB_K_NAME")).asString(), QStringLiteral("나일용수정"));
    // edit() ended with F2, so the ticked box already shows as its text in the row without the
    // test searching again.
    EXPECT_EQ(f()->cdsQG010MS->fieldByName(QStringLiteral("NPNS_NAME")).asString(), QStringLiteral("미대상"));

    // The second save updates it.
    run(QStringLiteral("UPDATE BA040MS SET MAIN_MEMBER_NO = '9999999900' WHERE MEMBER_NO = '1625000200'"));
    // The 9999999900 set just before is a marker: an update leaves it alone, whereas writing the
    // row anew would put back the member's own number, 1625000200.
    edit(QStringLiteral("16250002"), [&] { driver->type(QStringLiteral("dedLAB_K_NAME"), QStringLiteral("나일용")); });
    EXPECT_EQ(scalar(QStringLiteral("SELECT MEMBER_NAME || ' ' || MAIN_MEMBER_NO FROM BA040MS WHERE MEMBER_NO = "
                                    "'1625000200'")),
        QStringLiteral("나일용 9999999900"));
    // The member number is the labourer number followed by 00, the same on both saves, so one row
    // remains.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BA040MS")), QStringLiteral("1"));
}

TEST_F(LabourerListTest, NoStartNoMemberRowAndTheTraineeKeepsItsKind)
{
    // The empty change still goes through F5 and F2, so this is a full save, yet without a
    // contract start it writes no member row.
    edit(QStringLiteral("16250003"), [] {});
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BA040MS")), QStringLiteral("0"));
    // A start entered later writes it, with the record screen's text of the contract type.
    edit(QStringLiteral("16250003"), [&] {
        f()->Component<widgets::MaskEdit>(QStringLiteral("medLAB_BGN_DATE"))->setText(QStringLiteral("2025-06-01"));
    });
    // The member row keeps its dates without dashes: 2025-06-01 becomes 20250601.
    EXPECT_EQ(scalar(QStringLiteral("SELECT OFFICE_POSITION || ' ' || USE_DATE_FROM FROM BA040MS WHERE MEMBER_NO = "
                                    "'1625000300'")),
        QStringLiteral("실습생 20250601"));
    // A save without changes must keep type 4 and not turn it into another type on its way through
    // the screen's controls. Its text here differs from the 실습생 of 16250003.
    edit(QStringLiteral("16250005"), [] {});
    EXPECT_EQ(scalar(QStringLiteral("SELECT CONT_TYPE FROM QG010MS WHERE LAB_NO = '16250005'")), QStringLiteral("4"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT OFFICE_POSITION FROM BA040MS WHERE MEMBER_NO = '1625000500'")),
        QStringLiteral("연수생"));
}

TEST_F(LabourerListTest, CancelRestoresTheLoadedValues)
{
    Search s;
    search(s);
    ASSERT_TRUE(f()->cdsQG010MS->locate(QStringLiteral("LAB_NO"), { QStringLiteral("16250002") }));
    driver->press(Qt::Key_F5);
    auto *name = driver->find<widgets::DBEdit>(QStringLiteral("dedLAB_K_NAME"));
    driver->type(QStringLiteral("dedLAB_K_NAME"), QStringLiteral("바뀐이름"));
    // Moves the typed text from the control into the dataset, as the next line confirms. Without
    // it the cancel would have nothing to undo in the dataset itself.
    Q_EMIT f()->cdsQG010MS->updateRecord();
    ASSERT_EQ(f()->cdsQG010MS->fieldByName(QStringLiteral("LAB_K_NAME")).asString(), QStringLiteral("바뀐이름"));
    f()->Component<widgets::MaskEdit>(QStringLiteral("medLAB_END_DATE"))->setText(QStringLiteral("2025-12-31"));
    f()->rgpLAB_SEX->setItemIndex(1);
    // F8 during an edit drops the changes and goes back to the list, not to the search conditions.
    driver->press(Qt::Key_F8);
    EXPECT_EQ(f()->Mode, 1);
    EXPECT_EQ(f()->cdsQG010MS->fieldByName(QStringLiteral("LAB_K_NAME")).asString(), QStringLiteral("나일용"));
    EXPECT_EQ(name->text(), QStringLiteral("나일용"));
    // The end was blank when the row was loaded, so blank is the restored value. The date and the
    // radio are set apart from the dataset's field, and the cancel has to reset them too.
    EXPECT_TRUE(f()->Component<widgets::MaskEdit>(QStringLiteral("medLAB_END_DATE"))->isBlank());
    EXPECT_EQ(f()->rgpLAB_SEX->itemIndex(), 0);
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT LAB_K_NAME FROM QG010MS WHERE LAB_NO = '16250002'")), QStringLiteral("나일용"));
}

TEST_F(LabourerListTest, PhotoExportWritesTheSelectedPhotos)
{
    // The length is passed because the data holds a zero byte, where a plain C string would be cut
    // off. The 17 bytes include the literal's closing zero.
    const QByteArray jpeg("\xFF\xD8\xFF\xE0\x00\x10JFIF photo", 17);
    // Each photo ends with its labourer's number, so that a file can be matched to its row.
    // 16230001 has a photo too but is not selected by the May period, and so gets no file.
    for (const char *no : { "16250002", "16250004", "16230001" })
        run(QStringLiteral("INSERT INTO QG011DT (LAB_NO, LAB_IMG) VALUES (:pNO, :pIMG)"),
            { { "pNO", QLatin1String(no) }, { "pIMG", jpeg + no } });
    QTemporaryDir dir;
    // Neither level of this path exists in the new temporary directory, so the export has to
    // create both.
    f()->PhotoFolder = dir.filePath(QStringLiteral("photos/labour"));
    f()->medOptBgnDate->setText(QStringLiteral("2025-05-01"));
    f()->medOptEndDate->setText(QStringLiteral("2025-05-31"));
    // No F3 comes before the click: the export works from the conditions on the screen and needs
    // no listed result.
    f()->bbtSaveImg->click();
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u' ').toStdString();
    const QDir folder(f()->PhotoFolder);
    EXPECT_EQ(folder.entryList(QDir::Files), (QStringList { "16250002.JPEG", "16250004.JPEG" }));
    QFile file(folder.filePath(QStringLiteral("16250004.JPEG")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), jpeg + "16250004");

    // A file that cannot be written is skipped and counted.
    QFile::remove(folder.filePath(QStringLiteral("16250002.JPEG")));
    // A directory under the photo's name blocks the file whatever the user's permissions are. The
    // message counts one failure, so writing over the existing 16250004.JPEG is not one.
    ASSERT_TRUE(folder.mkdir(QStringLiteral("16250002.JPEG")));
    f()->bbtSaveImg->click();
    EXPECT_EQ(dialogs.texts(), QStringList { QStringLiteral("사진 1건을 저장하지 못했습니다.") });
}

} // namespace
