/*
 * Drives the contractor staff screen and checks its lists, the numbers it gives to new people and
 * what a save writes besides the person. The person goes into QI120MS, a photo into QI120DT, and
 * with a start date a member row into BA040MS, keyed by the staff number plus "00", and the photo
 * into BX010MS. Most tests insert rows first, let form() open the screen on first use, act by keys
 * and then read the tables. One test calls the numbering procedure directly from two connections,
 * and the last one makes the member row fail to see the whole save undone.
 */
#include "database/procs/facilities/ContractorStaff.h"
#include "facilities/contractors/QII090.h"
#include "framework/lookup/PopupBtn.h"
#include "platform/data/DataSet.h"
#include "platform/db/DbError.h"
#include "platform/image/Jpeg.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/RadioGroup.h"
#include "tests/facilities/contractors/ContractorFixture.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QSet>
#include <QTemporaryDir>
#include <mutex>
#include <thread>

using namespace insa;

namespace {

// A resident number (13 digits) of someone born 1990-01-01 with the given sex digit, valid by
// its check digit (the foreigner rule for the digits 5 to 8).
QString residentNo(int sexDigit)
{
    // The twelve digits before the check digit. Apart from the sex digit they are fixed, so their
    // weighted sum is 98 + 8 * sexDigit.
    const QString first = QStringLiteral("900101") + QString::number(sexDigit) + QStringLiteral("12346");
    static constexpr int weights[12] = { 2, 3, 4, 5, 6, 7, 8, 9, 2, 3, 4, 5 };
    int s = 0;
    for (int i = 0; i < 12; ++i)
        s += weights[i] * first.at(i).digitValue();
    // For digit 1 the sum is 106, 106 % 11 is 7 and 11 - 7 gives the check digit 4. The last % 10
    // turns a difference of 10 or 11 into 0 or 1.
    int c = (11 - s % 11) % 10;
    if (sexDigit >= 5) {
        // For digit 5 the sum is 138, the remainder 6 and the difference 5, which the added 2
        // makes 7. Digit 7 gives remainder 0 and difference 11, so it needs the reduction to 1
        // before the 2 is added, ending in 3.
        c = 11 - s % 11;
        if (c >= 10)
            c -= 10;
        c = (c + 2) % 10;
    }
    return first + QString::number(c);
}

// The same picture as an Exif JPEG: the JFIF header replaced by an Exif one.
QByteArray exifJpeg()
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    const QByteArray jfif = image::encodeJpeg(image);
    // The two bytes after the APP0 marker are its length, high byte first. The uchar casts keep a
    // byte above 127 from being sign-extended.
    const int app0Length = (uchar(jfif[4]) << 8) | uchar(jfif[5]);
    // APP1 "Exif" with a bare TIFF header; the seventh byte of the file is then 'E', not 'J'.
    const QByteArray exif = QByteArray::fromHex("ffe10010") + QByteArray::fromHex("457869660000")
        + QByteArray::fromHex("4d4d002a00000008");
    // Keeps the two-byte start marker, puts the new segment in and resumes after the old one. The
    // length counts its own two bytes but not the marker, so the old segment ends at 2 + 2 +
    // app0Length. The new length 0x0010 is 16: 2 for itself, 6 for the Exif tag and 8 for the TIFF
    // header.
    return jfif.left(2) + exif + jfif.mid(4 + app0Length);
}

// Wraps the fixture around one staff form per test. The tests reach it through form(), which lets
// them insert rows before the screen exists.
class QII090Test : public test::ContractorFixture
{
protected:
    // The two-digit year inside staff numbers, taken from this machine's date.
    QString yy() const { return QDate::currentDate().toString(QStringLiteral("yy")); }

    // Opens the form on the first call and returns the same one afterwards. Calling open()
    // directly in a test would leave m_f pointing at the earlier form.
    TfrmQII090 *form()
    {
        if (!m_f)
            m_f = open<TfrmQII090>();
        return m_f;
    }

    // Search (F3) from the idle mode; Cancel (F8) first ends browsing.
    void search()
    {
        // Hides the fixture's search(), which expects an open form; going through form() opens it
        // when needed. The limit of two presses keeps a form that does not reach mode 0 from
        // looping for ever.
        for (int i = 0; i < 2 && form()->Mode != 0; ++i)
            driver->press(Qt::Key_F8);
        driver->press(Qt::Key_F3);
    }

    // New (F4), the name, the resident number and the start date, then Save (F2).
    void addPerson(const QString &name, const QString &resi, const QString &bgnDate)
    {
        // F4 follows a search, so one is made when the form is still idle. From browsing, New is
        // pressed at once and the current list stays.
        if (form()->Mode == 0)
            search();
        driver->press(Qt::Key_F4);
        // Every value is typed and then left for another control, since the checks and presets run
        // on exit. An empty resident number or start date is not entered at all, which is how a
        // person without a member row is made.
        enter(QStringLiteral("dbeMPCM_K_NAME"), name, QStringLiteral("dbeMPCM_E_NAME"));
        if (!resi.isEmpty())
            enter(QStringLiteral("medResiNo"), resi, QStringLiteral("dbeMPCM_K_NAME"));
        if (!bgnDate.isEmpty())
            enter(QStringLiteral("medMPCM_BGN_DATE"), bgnDate, QStringLiteral("dbeMPCM_K_NAME"));
        driver->press(Qt::Key_F2);
    }

    // Inserts a person directly, past the numbering and without a member row. Without an end date
    // the person counts as still working.
    void staff(const QString &no, const QString &name, const QString &endDate = {})
    {
        db::Query q(db(),
            QStringLiteral("INSERT INTO QI120MS (MPCM_NO, MPCM_K_NAME, MPCM_END_DATE) VALUES (:pNO, :pNAME, :pEND)"));
        q.bindAll({ { "pNO", no }, { "pNAME", name }, { "pEND", endDate } });
        q.exec();
    }

    // The staff numbers in the order the list shows them; a closed list gives none, like an empty
    // one.
    QStringList listed()
    {
        QStringList out;
        data::DataSet *ds = form()->cdsDef;
        if (!ds->isActive())
            return out;
        for (int i = 0; i < ds->recordCount(); ++i)
            out << ds->textAt(i, ds->findField(QStringLiteral("MPCM_NO"))->index());
        return out;
    }

    // Not owned: the fixture deletes the form in TearDown through m_form. Each test runs on a new
    // fixture object, so this starts as null again.
    TfrmQII090 *m_f = nullptr;
};

// The number look-up in link mode finds what was typed anywhere in the number or the name, a
// typed "_" or "%" as the character itself.
TEST_F(QII090Test, TheNumberLookUpTakesTypedWildcardsLiterally)
{
    // The names come in pairs that a wildcard would both match: 김_ taken as a pattern also fits
    // 김철수, and 이% also fits 이수박. Two matches would not be taken without a window, so a literal
    // search is what lets each case pass.
    staff(QStringLiteral("26010001"), QStringLiteral("김_철"));
    staff(QStringLiteral("26010002"), QStringLiteral("김철수"));
    staff(QStringLiteral("26010003"), QStringLiteral("이%박"));
    staff(QStringLiteral("26010004"), QStringLiteral("이수박"));
    const struct
    {
        const char *typed;
        QStringList chosen;
    } cases[] = {
        { "김_", { "26010001", "김_철" } },
        { "이%", { "26010003", "이%박" } },
        { "0004", { "26010004", "이수박" } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        dialogs.clear();
        form()->edtSearchMPCM_NO->setText(QString::fromUtf8(c.typed));
        form()->ppwSearchMPCM_NO->PopupClick();
        EXPECT_TRUE(dialogs.dialogs().isEmpty()) << "a single match is taken without a window";
        EXPECT_EQ(form()->ppwSearchMPCM_NO->ReturnValue, c.chosen);
    }
}

TEST_F(QII090Test, NewNumbersCountPerKindAndYearBelow7000AndStopAt6999)
{
    const QString y = yy();
    const QString last = QString::number(QDate::currentDate().year() - 1).right(2);
    // A number is the kind (17, or 13 for gondola staff), the year and four digits. In the third
    // case 7003 lies outside the counted range, 0042 belongs to last year and 0009 to the other
    // kind, so the highest that counts is 0005 and 0006 follows. The last case has used 6999 and
    // gets no number.
    const struct
    {
        QStringList existing;
        bool gondola;
        QString expected; // empty: refused
    } cases[] = {
        { {}, false, "17" + y + "0001" },
        { {}, true, "13" + y + "0001" },
        { { "17" + y + "0005", "17" + y + "7003", "17" + last + "0042", "13" + y + "0009" }, false, "17" + y + "0006" },
        { { "13" + y + "0011", "17" + y + "0030" }, true, "13" + y + "0012" },
        { { "17" + y + "6999" }, false, QString() },
    };
    for (const auto &c : cases) {
        exec(QStringLiteral("DELETE FROM QI120MS"));
        // ZX950MS keeps the last number given, so it is emptied along with the staff; otherwise
        // the count of one case could carry over into the next.
        exec(QStringLiteral("DELETE FROM ZX950MS"));
        for (const QString &no : c.existing)
            staff(no, QStringLiteral("기존"));
        dialogs.clear();
        // The box filters the list and also decides the kind of a new person, so it is set before
        // the search and the entry.
        form()->chkGondora->setChecked(c.gondola);
        search();
        addPerson(QStringLiteral("신규"), QString(), QString());
        const QStringList saved = rows(QStringLiteral("SELECT MPCM_NO FROM QI120MS WHERE MPCM_K_NAME = '신규'"));
        if (c.expected.isEmpty()) {
            EXPECT_EQ(saved, QStringList());
            EXPECT_EQ(texts(),
                QStringList { "용역근무자번호 17" + y + "0001 ~ 17" + y
                    + "6999 가 모두 사용되어 신규 용역근무자를 저장할 수 없습니다." });
            // The refused person stays in entry with nothing stored; F8 then gives the entry up.
            EXPECT_EQ(form()->Mode, 3);
            driver->press(Qt::Key_F8);
        } else {
            EXPECT_EQ(saved, QStringList { c.expected }) << c.expected.toStdString();
            EXPECT_EQ(form()->cdsDef->fieldByName(QStringLiteral("MPCM_NO")).asString(), c.expected);
        }
    }
}

TEST_F(QII090Test, TwoConnectionsSavingAtOnceGetDistinctNumbers)
{
    if (!onPostgres())
        GTEST_SKIP() << "SQLite's writer lock serialises the savers";
    const QString prefix = QStringLiteral("17") + yy();
    QSet<QString> seen;
    int duplicates = 0;
    QString failure;
    std::mutex lock;
    // One saver's work: twenty times a number is fetched and its row inserted in the same
    // transaction. The commit comes before the mutex is taken, so the mutex guards the shared set
    // and counter without serialising the database work under test.
    auto save = [&](db::Connection &c) {
        for (int i = 0; i < 20; ++i) {
            c.startTransaction();
            const auto no = facilities::nextContractorStaffNo(c, prefix, { QStringLiteral("10000001"), {} });
            db::Query q(c, QStringLiteral("INSERT INTO QI120MS (MPCM_NO, MPCM_K_NAME) VALUES (:pNO, '동시')"));
            q.bind(QStringLiteral("pNO"), no.value_or(QString()));
            q.exec();
            c.commit();
            std::lock_guard guard(lock);
            // A missing number counts as a duplicate too, so a refusal cannot pass unnoticed.
            if (!no || seen.contains(*no))
                ++duplicates;
            else
                seen.insert(*no);
        }
    };
    // The second connection is opened and used within the thread. Errors are caught there as well,
    // because an exception leaving a thread's function would end the whole program.
    std::thread t([&] {
        try {
            auto other = test::openSecondConnection(db());
            save(*other);
        } catch (const db::DbError &e) {
            std::lock_guard guard(lock);
            failure = e.message();
        }
    });
    try {
        save(db());
    } catch (const db::DbError &e) {
        failure = e.message();
    }
    // The other thread writes the failure text and the counters, so they are read only after it
    // has ended.
    t.join();
    EXPECT_EQ(failure, QString());
    EXPECT_EQ(duplicates, 0);
    // Two savers with twenty rows each.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM QI120MS")), "40");
}

TEST_F(QII090Test, TheMemberRowComesWithTheStartDateAndKeepsTheMembersOwnColumns)
{
    const QString resi = residentNo(1);
    // No start date is given, so the person is saved alone and BA040MS stays empty. The edit that
    // follows adds the date and with it the member row.
    addPerson(QStringLiteral("홍용역"), resi, QString());
    const QString no = QStringLiteral("17") + yy() + QStringLiteral("0001");
    ASSERT_EQ(rows(QStringLiteral("SELECT MPCM_NO FROM QI120MS")), QStringList { no });
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BA040MS")), "0");

    driver->press(Qt::Key_F5);
    enter(QStringLiteral("medMPCM_BGN_DATE"), QStringLiteral("20250301"), QStringLiteral("dbeMPCM_K_NAME"));
    driver->press(Qt::Key_F2);
    // The member number is the staff number with 00 appended, and the main and cap numbers repeat
    // it. Dates are stored without dashes, and a person without an end date gets 99991231. The
    // last value is blank because no mobile number was entered.
    const QStringList expected { no + "00", "홍용역", resi, "M", "7302", no + "00", no + "00", "(주)하린리조트", "용역",
        "20250301", "99991231", "17", "107", "" };
    EXPECT_EQ(rows(QStringLiteral(
                  "SELECT MEMBER_NO, MEMBER_NAME, FN_ZA010MS_04(ID_NO), SEX_CODE, PASSWORD_NO, "
                  "MAIN_MEMBER_NO, CAP_MEMBER_NO, COMPANY_NAME, OFFICE_POSITION, USE_DATE_FROM, "
                  "USE_DATE_TO, MEMBER_GROUP_CODE, GUEST_TYPE, TRIM(FN_ZA010MS_04(MOBILE_TEL)) FROM BA040MS")),
        QStringList { expected.join(u'|') });

    // The member changes the PIN and the mobile number in the member system; the next save keeps them.
    exec(QStringLiteral("UPDATE BA040MS SET PASSWORD_NO = '1234', MOBILE_TEL = FN_ZA010MS_03('010-2222-3333')"));
    driver->press(Qt::Key_F5);
    enter(QStringLiteral("dbeMPCM_K_NAME"), QStringLiteral("홍개명"), QStringLiteral("dbeMPCM_E_NAME"));
    enter(QStringLiteral("medMPCM_END_DATE"), QStringLiteral("20251231"), QStringLiteral("dbeMPCM_K_NAME"));
    driver->press(Qt::Key_F2);
    // The save carries the new name and end date over to the existing member row, while the two
    // columns changed by the member system keep their values.
    EXPECT_EQ(
        rows(QStringLiteral("SELECT MEMBER_NAME, PASSWORD_NO, FN_ZA010MS_04(MOBILE_TEL), USE_DATE_TO FROM BA040MS")),
        QStringList { "홍개명|1234|010-2222-3333|20251231" });

    // Deleting the person leaves the member row to the member system.
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F9);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM QI120MS")), "0");
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BA040MS")), "1");
}

TEST_F(QII090Test, TheDigitAfterTheDashPresetsTheSex)
{
    search();
    driver->press(Qt::Key_F4);
    for (int digit = 1; digit <= 8; ++digit) {
        // Clears the choice before each number, so that a preset left over from the previous digit
        // cannot satisfy the check.
        form()->rgpMPCM_Sex->setItemIndex(-1);
        enter(QStringLiteral("medResiNo"), residentNo(digit), QStringLiteral("dbeMPCM_K_NAME"));
        EXPECT_EQ(form()->rgpMPCM_Sex->itemIndex(), digit == 1 || digit == 3 ? 0 : 1) << digit;
    }
    // No message appeared, so the screen accepted all eight numbers, those built by the foreigner
    // rule included.
    EXPECT_EQ(texts(), QStringList());
}

TEST_F(QII090Test, AnInvalidResidentNumberKeepsTheFocusAndPersonalDataAreStoredProtected)
{
    search();
    driver->press(Qt::Key_F4);
    QString wrong = residentNo(1);
    // Raises the check digit by one and wraps 9 to 0, which leaves every other digit valid. For
    // residentNo(1) the final 4 becomes 5.
    wrong[12] = QChar(u'0' + (wrong.at(12).digitValue() + 1) % 10);
    enter(QStringLiteral("medResiNo"), wrong, QStringLiteral("dbeMPCM_K_NAME"));
    EXPECT_EQ(texts(), QStringList { QStringLiteral("주민번호를 제대로 입력하세요.") });
    EXPECT_EQ(driver->focused(), QStringLiteral("medResiNo"));

    const QString resi = residentNo(2);
    // The focus was held in the field, so the correct number is typed over the wrong one. Its sex
    // digit 2 is also what stores the F read below, as nothing else sets the sex here.
    enter(QStringLiteral("medResiNo"), resi, QStringLiteral("dbeMPCM_K_NAME"));
    enter(QStringLiteral("dbeMPCM_K_NAME"), QStringLiteral("김용역"), QStringLiteral("dbeMPCM_MOBI"));
    enter(QStringLiteral("dbeMPCM_MOBI"), QStringLiteral("010-1234-5678"), QStringLiteral("dbeMPCM_K_NAME"));
    driver->press(Qt::Key_F2);
    EXPECT_EQ(rows(QStringLiteral("SELECT MPCM_SEX, FN_ZA010MS_04(RESI_NO), FN_ZA010MS_04(MPCM_MOBI) FROM QI120MS")),
        QStringList { "F|" + resi + "|010-1234-5678" });
    // Looks at the raw columns, without the reading function: neither the resident number nor a
    // number beginning with 010 may be found there in plain text.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) FROM QI120MS WHERE RESI_NO = '") + resi + "' OR MPCM_MOBI LIKE '010%'"),
        "0");
    // Read back through the protecting function.
    search();
    // The control shows the number with a dash, which is taken out for the comparison.
    EXPECT_EQ(form()->medResiNo->text().remove(u'-'), resi);
}

TEST_F(QII090Test, FiltersOfEndedAndGondolaStaffAndNewUnderTheGondolaCard)
{
    const QString y = yy();
    staff("17" + y + "0001", "근무중");
    staff("17" + y + "0002", "퇴직자", "2025-01-31");
    staff("13" + y + "0001", "곤도라");
    // A typed part of a name or number that one person matches is looked up without a window.
    form();
    // 근무 fits one person only. Leaving the field replaces the typed text by the number and fills
    // in the name beside it.
    enter(QStringLiteral("edtSearchMPCM_NO"), QStringLiteral("근무"), QStringLiteral("chkEND"));
    EXPECT_EQ(form()->edtSearchMPCM_NO->text(), "17" + y + "0001");
    EXPECT_EQ(form()->wlbSearchMPCM_K_NAME->text(), QStringLiteral("근무중"));
    driver->focus(QStringLiteral("edtSearchMPCM_NO"));
    // Once the number is cleared and the field left, the name goes too, and the searches below are
    // not narrowed to one person.
    form()->edtSearchMPCM_NO->clear();
    driver->focus(QStringLiteral("chkEND"));
    EXPECT_EQ(form()->wlbSearchMPCM_K_NAME->text(), QString());
    search();
    // Neither box is ticked: the person who has ended is left out, and so is the gondola number
    // beginning with 13.
    EXPECT_EQ(listed(), QStringList { "17" + y + "0001" });
    form()->chkEND->setChecked(true);
    search();
    EXPECT_EQ(listed(), (QStringList { "17" + y + "0001", "17" + y + "0002" }));
    form()->chkGondora->setChecked(true);
    search();
    // The box for ended staff is still ticked, yet neither 17 number is listed: the gondola box
    // switches to the other kind and does not add to the list.
    EXPECT_EQ(listed(), QStringList { "13" + y + "0001" });
    addPerson(QStringLiteral("곤도라신규"), QString(), QString());
    EXPECT_EQ(rows(QStringLiteral("SELECT MPCM_NO FROM QI120MS WHERE MPCM_K_NAME = '곤도라신규'")),
        QStringList { "13" + y + "0002" });
}

TEST_F(QII090Test, PhotosAreRecognisedByDecodingAndOnlyAChosenPhotoIsStored)
{
    const QString y = yy();
    staff("17" + y + "0001", "사진있음");
    db::Query pic(db(), QStringLiteral("INSERT INTO QI120DT (MPCM_NO, MPCM_PIC) VALUES (:pNO, :pPIC)"));
    // The stored picture has an Exif header in place of the JFIF one, so a check for the letters
    // JFIF would not recognise it; it has to be decoded to be shown.
    pic.bind(QStringLiteral("pNO"), "17" + y + "0001").bind(QStringLiteral("pPIC"), exifJpeg());
    pic.exec();
    search();
    EXPECT_FALSE(form()->imgMPCM_PIC->pixmap().isNull());
    snapshot(form(), QStringLiteral("QII090"));

    // Without a photo nothing goes into QI120DT or BX010MS.
    addPerson(QStringLiteral("사진없음"), QString(), QStringLiteral("20250301"));
    const QString second = "17" + y + "0002";
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM QI120DT WHERE MPCM_NO = '") + second + "'"), "0");
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BX010MS")), "0");
    // The start date did create the member row, so BX010MS is empty for want of a photo and not
    // for want of a member.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BA040MS")), "1");

    // A chosen photo goes into both, re-encoded within the stored photo's bounds.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("photo.jpg"));
    QImage image(20, 24, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image::saveJpeg(file, image));
    driver->press(Qt::Key_F5);
    // The file is queued before the click, which opens the file dialog and needs its answer at
    // once.
    dialogs.answerFile(file);
    driver->click(QStringLiteral("sbtEMP_PIC"));
    driver->press(Qt::Key_F2);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Builds the expected bytes from the same file with the same bounds. The comparison is byte
    // for byte, so both tables must hold this re-encoded form.
    const QByteArray bytes = image::boundedJpeg(f.readAll(), image::kStoredPhotoBounds);
    ASSERT_FALSE(bytes.isEmpty());
    // The two tables are not joined by a column, each is pinned to its own key. A row comes back
    // only when both photos exist.
    db::Query q(db(),
        QStringLiteral("SELECT A.MPCM_PIC, B.MEMBER_PHOTO FROM QI120DT A, BX010MS B "
                       "WHERE A.MPCM_NO = :pNO AND B.MEMBER_NO = :pMEMBER"));
    q.bind(QStringLiteral("pNO"), second).bind(QStringLiteral("pMEMBER"), second + "00");
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.bytes(0), bytes);
    EXPECT_EQ(q.bytes(1), bytes);
}

TEST_F(QII090Test, AFailedMemberRowLeavesNothingOfTheSave)
{
    // The member system refuses every new row.
    if (onPostgres()) {
        // PostgreSQL needs a function behind a trigger, whereas SQLite takes the refusal within
        // the trigger itself.
        exec(QStringLiteral(
            "CREATE FUNCTION TEST_REFUSE_MEMBER() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; "
            "END $$ LANGUAGE plpgsql"));
        exec(QStringLiteral("CREATE TRIGGER TEST_REFUSE_MEMBER BEFORE INSERT ON BA040MS FOR EACH ROW "
                            "EXECUTE FUNCTION TEST_REFUSE_MEMBER()"));
    } else {
        exec(QStringLiteral("CREATE TRIGGER TEST_REFUSE_MEMBER BEFORE INSERT ON BA040MS "
                            "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    }
    // The trigger outlives the emptied tables of the next test: it goes in any case.
    const std::shared_ptr<void> drop(nullptr, [this](void *) {
        // A shared_ptr runs its deleter even for a null pointer, so this happens when the test
        // body is left, before TearDown closes the fixture. PostgreSQL names the table when
        // dropping a trigger, and the function can go only after the trigger that uses it.
        exec(QStringLiteral("DROP TRIGGER TEST_REFUSE_MEMBER")
            + (onPostgres() ? QStringLiteral(" ON BA040MS") : QString()));
        if (onPostgres())
            exec(QStringLiteral("DROP FUNCTION TEST_REFUSE_MEMBER()"));
    });

    // The start date is what makes the save write a member row and so run into the trigger.
    addPerson(QStringLiteral("실패"), residentNo(1), QStringLiteral("20250301"));
    EXPECT_EQ(dialogs.dialogs(), QStringList { QStringLiteral("TFrmError") });
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM QI120MS")), "0");
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BA040MS")), "0");
    // The number counter is part of the same transaction: person, member row and advanced count
    // are undone together, and the failed save uses up no number.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ZX950MS WHERE LAST_NO > 0")), "0");
}

} // namespace
