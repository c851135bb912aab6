/*
 * Drives the step that turns a web application, a row of QG910MS with its photo, into a labourer,
 * and checks the rows it leaves in the master, detail, login and photo tables. A test usually
 * inserts an application, reads it back through the screen's own select with rowOf, and passes
 * that row to confirm, which runs the import in a transaction and ends it by the outcome. The
 * checks then query the database directly, mostly by the number the outcome returns. Numbers come
 * from a yearly counter, so within one test the order of confirmations decides which number each
 * applicant gets.
 */
#include "database/procs/labour/applicants/ApplicantSql.h"
#include "database/procs/labour/applicants/ImportApplicants.h"
#include "framework/lib/PasswordHash.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "tests/labour/applicants/ApplicantFixture.h"

#include <mutex>
#include <thread>

using namespace insa;

namespace {

// Holds the helpers that stand in for the screen: one reads the row, one confirms it. Both take an
// optional connection, so that the concurrency test can act as a second workstation, and a null
// pointer means the fixture's own connection.
class ImportTest : public test::ApplicantFixture
{
protected:
    // The list row of an application as the screen holds it.
    labour::ApplicantValues rowOf(const QString &no, db::Connection *connection = nullptr)
    {
        db::Connection &c = connection ? *connection : db();
        db::Query q(c, labour::ApplicationSelectSql() + QStringLiteral(" WHERE A.LAB_NO = :pNO"));
        // The shared select text takes pTODAY itself, while pNO belongs to the condition appended
        // above; both must be bound before exec.
        q.bind(QStringLiteral("pTODAY"), c.serverDate()).bind(QStringLiteral("pNO"), no);
        q.exec();
        labour::ApplicantValues values;
        // The number is expected to match one application. An unknown number gives an empty map,
        // not a failure, so a misspelt one shows up only in the outcome of the import.
        if (q.next())
            for (int i = 0; i < q.fieldCount(); ++i)
                values.insert(q.field(i).name, q.str(i));
        return values;
    }
    // Confirms inside a transaction of its own, as "등록(F4)" does.
    labour::ImportOutcome confirm(const labour::ApplicantValues &row, db::Connection *connection = nullptr,
        const QHash<QString, QString> &hashes = {})
    {
        // The photo lookup, the import and the commit or rollback must all use this one
        // connection, or they would not share a transaction.
        db::Connection &c = connection ? *connection : db();
        c.beginIfNone();
        const labour::ImportOutcome outcome = labour::ImportApplicants(c, row,
            labour::ApplicationPhoto(c, row.value(QStringLiteral("LAB_NO"))), { "10000001", "10.0.0.9" }, hashes);
        // Everything except Confirmed is rolled back. The tests that look for leftovers after a
        // refusal therefore check the import and this rollback together, as the caller of the
        // import has to do both.
        if (outcome.result == labour::ImportResult::Confirmed)
            c.commit();
        else
            c.rollback();
        return outcome;
    }
    // Reads the row afresh just before confirming, so the import sees the stored flag; tests that
    // need a stale or edited row call the longer form.
    labour::ImportOutcome confirm(const QString &no) { return confirm(rowOf(no)); }
    // The number is "16", the third and fourth characters of the server date and a four-digit
    // count: a date in 2026 gives 16260001. The checks with LIKE '1626%' count labourers of that
    // same year prefix.
    QString firstNumber() { return QStringLiteral("16") + db().serverDate().mid(2, 2) + QStringLiteral("0001"); }
    int count(const QString &sql) { return scalar(sql).toInt(); }
};

// One application with as many parts filled as possible, followed table by table. Some slots are
// deliberately incomplete, so the test shows both what is carried over and what is left out.
TEST_F(ImportTest, AFullApplicantBecomesALabourer)
{
    const QByteArray photoBytes = jpeg();
    // The gaps matter as much as the values: family slot 2 has only blanks as its name,
    // certificate 1 has a name but no codes, and language 1 has a code without date or points.
    // None of these may produce a detail row, while their complete neighbours must.
    application(QStringLiteral("W0000001"),
        { { "LAB_TEL", "0331234567" }, { "LAB_MOBI", "01012345678" }, { "LAB_EMAIL", "a@b.kr" },
            { "LAB_ADDR1", "강원도 평창군" }, { "LAB_DOM_ADDR1", "서울시" }, { "FORLIVE", "내국인" },
            { "LAB_RLF_YN", "Y" }, { "MIL_EXE_MOT", "질병" }, { "HLTH_HGHT", "175" }, { "RESI_NO", "0001013234567" },
            { "SCHS_CODE", "05" }, { "UNI_SCHL_TRM_FROM", "2019-03-01" }, { "UNI_SCHL_TRM_TO", "2023-02-28" },
            { "SCHL_CLAS_CODE", "01" }, { "FAM_RET1", "00" }, { "FAM_NAME1", "부모" }, { "FAM_AGE1", "55" },
            { "FAM_NAME2", "  " }, { "FAM_RET3", "02" }, { "FAM_NAME3", "형제" }, { "CAR_DEPT1", "가" },
            { "CAR_DEPT2", "나" }, { "CAR_DEPT3", "다" }, { "CAR_DEPT4", "라" }, { "CERT_NAME1", "운전면허" },
            { "LICE_CLAS2_CODE", "01" }, { "LICE_SPEC2_CODE", "E1" }, { "LICE_CERT2_CODE", "L01" },
            { "ACQU_DATE2", "2020-05-05" }, { "LANG_CODE1", "01" }, { "LANG_CODE2", "02" },
            { "LANG_DATE2", "2021-01-01" }, { "LANG_PNT2", "800" } });
    photo(QStringLiteral("W0000001"), photoBytes);
    // A name corrected on the screen and not saved goes to the labourer only.
    labour::ApplicantValues row = rowOf(QStringLiteral("W0000001"));
    // Changes only the map handed to the import. The labourer and the login must show this name,
    // while the application row checked further down must still hold 지원자01.
    row.insert(QStringLiteral("LAB_K_NAME"), QStringLiteral("고친이름"));
    const labour::ImportOutcome outcome = confirm(row);
    ASSERT_EQ(outcome.result, labour::ImportResult::Confirmed) << outcome.message.toStdString();
    const QString no = outcome.labNo;
    EXPECT_EQ(no, firstNumber());
    const auto one = [&](const QString &sql) {
        db::Query q(db(), sql);
        q.bind(QStringLiteral("pNO"), no);
        q.exec();
        return q.next() ? q.str(0) : QStringLiteral("<none>");
    };
    // The seventh digit of the resident number 0001013234567 is 3, which gives M, and 내국인 becomes
    // the type I.
    EXPECT_EQ(one("SELECT LAB_K_NAME || '|' || LAB_SEX || '|' || REQU_DATE || '|' || LAB_CNTRY_IO_TYPE || '|' || "
                  "RLF_YN || '|' || MIL_EXEM_REAS || '|' || HLTH_HGHT FROM QG010MS WHERE LAB_NO = :pNO"),
        QStringLiteral("고친이름|M|2025-04-02|I|Y|질병|175"));
    // These columns are read through FN_ZA010MS_04, not directly. Telephone numbers gain their
    // hyphens on the way: 0331234567 becomes 033-123-4567. Fields left empty come back as blanks,
    // one for LAB_ADDR2 and two for BANK_ACCT_NO, so the spaces in the expected text count.
    // COALESCE is needed because a NULL LAB_CLAS would make the whole concatenation NULL.
    EXPECT_EQ(one("SELECT FN_ZA010MS_04(RESI_NO) || '|' || FN_ZA010MS_04(LAB_TEL) || '|' || FN_ZA010MS_04(LAB_MOBI) "
                  "|| '|' || FN_ZA010MS_04(LAB_EMAIL) || '|' || FN_ZA010MS_04(LAB_ADDR1) || '|' || "
                  "FN_ZA010MS_04(LAB_ADDR2) || '|' || FN_ZA010MS_04(BANK_ACCT_NO) || '|' || "
                  "COALESCE(LAB_CLAS, '-') FROM QG010MS WHERE LAB_NO = :pNO"),
        QStringLiteral("0001013234567|033-123-4567|010-1234-5678|a@b.kr|강원도 평창군| |  |-"));
    // The application itself changes in its flag, now A, and keeps the name it was sent with.
    EXPECT_EQ(
        scalar("SELECT LAB_K_NAME || ACCEPT_FLAG FROM QG910MS WHERE LAB_NO = 'W0000001'"), QStringLiteral("지원자01A"));
    // School dates are cut to year and month: 2019-03-01 becomes 201903 and 2023-02-28 becomes
    // 202302.
    EXPECT_EQ(one("SELECT ENT_YM || '-' || GRA_YM || '-' || SCHS_CODE || '-' || SCHL_CLAS_CODE FROM QG016DT WHERE "
                  "LAB_NO = :pNO"),
        QStringLiteral("201903-202302-05-01"));
    // The relation code is translated, not copied: 00 in the application arrives as 99.
    EXPECT_EQ(one("SELECT SEQ_NO || ':' || REL_CODE || ':' || NAME || ':' || AGE FROM QG015DT WHERE LAB_NO = :pNO "
                  "AND SEQ_NO = 1"),
        QStringLiteral("1:99:부모:55"));
    // Two rows with a highest SEQ_NO of 3 show that a detail row keeps the number of its slot;
    // skipping the blank slot 2 does not move slot 3 up.
    EXPECT_EQ(one("SELECT COUNT(*) || ',' || MAX(SEQ_NO) FROM QG015DT WHERE LAB_NO = :pNO"), QStringLiteral("2,3"));
    // The four careers were given without dates, so the import supplies one per slot, from
    // 1999-01-01 for the first to 1999-01-04 for the fourth.
    EXPECT_EQ(one("SELECT COUNT(*) || ',' || MIN(ENT_DATE) || ',' || MAX(ENT_DATE) FROM QG012DT WHERE LAB_NO = :pNO"),
        QStringLiteral("4,1999-01-01,1999-01-04"));
    // Reads as slot 2, class 01, field E1, licence L01 and the date of acquisition. Certificate 1,
    // which had only a name, would show up here as a row of its own.
    EXPECT_EQ(one("SELECT SEQ_NO || CLAS_CODE || SPEC_CODE || CERT_CODE || ACQU_DATE FROM QG013DT WHERE LAB_NO = :pNO"),
        QStringLiteral("201E1L012020-05-05"));
    // Only language 2 is carried, again under its slot number, because language 1 had nothing but
    // its code.
    EXPECT_EQ(one("SELECT COUNT(*) || ',' || MAX(SEQ_NO) || ',' || MAX(LANG_PNT) FROM QG017DT WHERE LAB_NO = :pNO"),
        QStringLiteral("1,2,800"));
    // Nothing in the application asks for these two rows, 01 and 21; the import adds them by
    // itself.
    EXPECT_EQ(one("SELECT COUNT(*) || ',' || MIN(PROV_CODE) || ',' || MAX(PROV_CODE) || ',' || MAX(PROV_PRIC) FROM "
                  "QG014DT WHERE LAB_NO = :pNO"),
        QStringLiteral("2,01,21,5000"));
    // The first password of the new login is the labourer number itself.
    const QString hash = one("SELECT PASSWORD_HASH FROM ZA010MS WHERE EMP_NO = :pNO");
    EXPECT_TRUE(security::verifyPassword(no, hash));
    EXPECT_EQ(
        one("SELECT EMP_NAME || USE_YN || ADMIN_YN FROM ZA010MS WHERE EMP_NO = :pNO"), QStringLiteral("고친이름YN"));
    db::Query photos(db(),
        QStringLiteral("SELECT (SELECT LAB_IMG FROM QG011DT WHERE LAB_NO = :pNO), (SELECT MEMBER_PHOTO FROM BX010MS "
                       "WHERE MEMBER_NO = :pMEMBER)"));
    // The member number is the labourer number followed by "00", so 16260001 has the member photo
    // 1626000100.
    photos.bind(QStringLiteral("pNO"), no).bind(QStringLiteral("pMEMBER"), no + QStringLiteral("00"));
    photos.exec();
    ASSERT_TRUE(photos.next());
    // Stored re-encoded, as the staff photos are.
    EXPECT_EQ(image::decodeJpeg(photos.bytes(0)).image.size(), image::decodeJpeg(photoBytes).image.size());
    EXPECT_EQ(photos.bytes(1), photos.bytes(0));
    EXPECT_EQ(count("SELECT COUNT(*) FROM BA040MS"), 0);
}

// Three ways to be refused: already confirmed, a caddie, and no number left. After each one the
// tables must look as if the confirmation had never been tried.
TEST_F(ImportTest, RefusalsWriteNothing)
{
    application(QStringLiteral("R0000001"), { { "ACCEPT_FLAG", "A" } });
    // The flag Y marks an applicant selected for work, so it is the work form alone that causes
    // this refusal.
    application(QStringLiteral("R0000002"), { { "WORK_FORM", "경기도우미" }, { "ACCEPT_FLAG", "Y" } });
    const labour::ImportOutcome twice = confirm(QStringLiteral("R0000001"));
    EXPECT_EQ(twice.result, labour::ImportResult::AlreadyConfirmed);
    EXPECT_EQ(twice.caption, QStringLiteral("중복"));
    EXPECT_EQ(twice.message, QStringLiteral("성명 : [지원자01] \r은 이미 등록되었습니다."));
    const labour::ImportOutcome caddie = confirm(QStringLiteral("R0000002"));
    EXPECT_EQ(caddie.result, labour::ImportResult::Caddie);
    EXPECT_EQ(caddie.caption, QStringLiteral("경기도우미"));
    EXPECT_EQ(caddie.message, QStringLiteral("성명 : [경기도우미] \r은 확정시킬 수 없습니다."));
    EXPECT_EQ(count("SELECT COUNT(*) FROM QG010MS WHERE LAB_NO LIKE '1626%'"), 0);
    EXPECT_EQ(scalar("SELECT ACCEPT_FLAG FROM QG910MS WHERE LAB_NO = 'R0000002'"), QStringLiteral("Y"));
    // No counter row may remain either, otherwise a refusal would use up a labourer number.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ZX950MS"), 0);

    // A full year: the number's error text, and nothing written.
    application(QStringLiteral("R0000003"));
    // The counter is kept per kind and prefix, and the prefix is the first four characters of the
    // number, such as 1626. With 9999 already used, the next number would not fit the four digits.
    run(QStringLiteral("INSERT INTO ZX950MS (SEQ_KIND, SEQ_PREFIX, LAST_NO) VALUES ('QL', :pPREFIX, 9999)"),
        { { "pPREFIX", firstNumber().left(4) } });
    const labour::ImportOutcome full = confirm(QStringLiteral("R0000003"));
    EXPECT_EQ(full.result, labour::ImportResult::NumberFailed);
    EXPECT_TRUE(full.message.startsWith(QStringLiteral("ERR"))) << full.message.toStdString();
    EXPECT_EQ(full.caption, QStringLiteral("관리번호"));
    // The flag was never set, and a NULL is shown as "-"; the failed attempt must not have turned
    // it into A.
    EXPECT_EQ(scalar("SELECT COALESCE(ACCEPT_FLAG, '-') FROM QG910MS WHERE LAB_NO = 'R0000003'"), QStringLiteral("-"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM QG010MS WHERE LAB_NO LIKE '1626%'"), 0);
}

TEST_F(ImportTest, SexSlotsAndPhotos)
{
    // Digit -> sex; nothing carried from slots without their key; no photo, no photo rows.
    const struct
    {
        char digit;
        const char *sex;
    } cases[] = { { '3', "M" }, { '2', "F" }, { '4', "F" }, { '1', "M" } };
    // The four confirmations are committed, so they use up the numbers 0001 to 0004 of the year.
    // The part after the loop relies on this when it expects 0005.
    int n = 0;
    for (const auto &c : cases) {
        const QString app = QStringLiteral("S00000%1").arg(++n, 2, 10, QLatin1Char('0'));
        // QString::arg reads up to two digits after the percent sign, so the marker here is %11
        // and not %1. For the digit 3 the result is 990101, 3 and 234567, which makes the thirteen
        // digits of a resident number.
        application(app,
            { { "RESI_NO", QStringLiteral("990101%11234567").arg(QLatin1Char(c.digit)) }, { "UNI_SCHL_NAME", "대학" },
                { "CERT_NAME1", "자격" }, { "LICE_CLAS1_CODE", "01" }, { "LANG_CODE1", "01" } });
        const labour::ImportOutcome outcome = confirm(app);
        ASSERT_EQ(outcome.result, labour::ImportResult::Confirmed);
        EXPECT_EQ(scalar(QStringLiteral("SELECT LAB_SEX FROM QG010MS WHERE LAB_NO = '%1'").arg(outcome.labNo)),
            QString::fromLatin1(c.sex));
    }
    // A member photo of the next number that exists already stays.
    const QString next = firstNumber().left(4) + QStringLiteral("0005");
    // Takes the member number that the fifth labourer is going to need, 0005 followed by "00",
    // before that labourer exists.
    run(QStringLiteral("INSERT INTO BX010MS (MEMBER_NO, MEMBER_PHOTO) VALUES (:pNO, :pIMG)"),
        { { "pNO", next + QStringLiteral("00") }, { "pIMG", jpeg(Qt::blue) } });
    application(QStringLiteral("S0000009"));
    // Bytes that are no picture do not stop the confirmation: the number is still drawn and only
    // the photo is dropped.
    photo(QStringLiteral("S0000009"), QByteArray("not a picture"));
    EXPECT_EQ(confirm(QStringLiteral("S0000009")).labNo, next);
    EXPECT_EQ(count("SELECT COUNT(*) FROM QG011DT"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM BX010MS"), 1);
    // Covers all five labourers made above, so a single row from any incomplete slot fails the
    // check.
    for (const char *table : { "QG016DT", "QG013DT", "QG017DT", "QG015DT", "QG012DT" })
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))), 0) << table;
    // The telephone left empty is the protected blank.
    EXPECT_EQ(
        scalar(
            QStringLiteral("SELECT '[' || FN_ZA010MS_04(LAB_TEL) || ']' FROM QG010MS WHERE LAB_NO = '%1'").arg(next)),
        QStringLiteral("[ ]"));
}

// A web application's photo is stored as the staff photos are: decoded within the pixel limit and
// re-encoded within 600 x 750; one that only starts like a JPEG is not stored.
TEST_F(ImportTest, ApplicationPhotosAreStoredReencodedWithinBounds)
{
    // Twice the limit in both directions, so the expected 600 x 750 also shows that the
    // proportions are kept. The small picture of 8 x 10 must come back at its own size and not be
    // enlarged.
    QImage big(1200, 1500, QImage::Format_RGB32);
    big.fill(Qt::green);
    const struct
    {
        const char *app;
        QByteArray bytes;
        QSize stored; // invalid: no photo stored
    } cases[] = {
        { "P0000001", image::encodeJpeg(big), QSize(600, 750) },
        { "P0000002", jpeg(), QSize(8, 10) },
        { "P0000003", QByteArray("\xFF\xD8\xFF\xE0 not a picture"), QSize() },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.app);
        application(QString::fromLatin1(c.app));
        photo(QString::fromLatin1(c.app), c.bytes);
        const labour::ImportOutcome outcome = confirm(QString::fromLatin1(c.app));
        ASSERT_EQ(outcome.result, labour::ImportResult::Confirmed) << outcome.message.toStdString();
        db::Query q(db(), QStringLiteral("SELECT LAB_IMG FROM QG011DT WHERE LAB_NO = :pNO"));
        q.bind(QStringLiteral("pNO"), outcome.labNo).exec();
        // A default QSize is invalid, so the third case expects no photo row at all, although its
        // confirmation has just succeeded.
        ASSERT_EQ(q.next(), c.stored.isValid());
        if (c.stored.isValid()) {
            EXPECT_EQ(image::decodeJpeg(q.bytes(0)).image.size(), c.stored);
        }
    }
}

TEST_F(ImportTest, LoginHashesMadeAheadServeTheNumbersDrawn)
{
    application(QStringLiteral("H0000001"));
    application(QStringLiteral("H0000002"));
    // Works out the coming number without drawing it: the checks below want no open transaction
    // and no labourer afterwards, and the first confirmation still gets that same number.
    const QHash<QString, QString> hashes = labour::LoginHashesAhead(db(), 1);
    ASSERT_EQ(hashes.keys(), QStringList({ firstNumber() }));
    EXPECT_TRUE(security::verifyPassword(firstNumber(), hashes.value(firstNumber())));
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(count("SELECT COUNT(*) FROM QG010MS WHERE LAB_NO LIKE '1626%'"), 0);
    // The first confirmation takes the hash made ahead; the next one, without one, makes its own.
    const QString first = confirm(rowOf(QStringLiteral("H0000001")), nullptr, hashes).labNo;
    const QString second = confirm(rowOf(QStringLiteral("H0000002")), nullptr, hashes).labNo;
    EXPECT_EQ(first, firstNumber());
    // Compared as text, because verifyPassword would also accept a hash made afresh for the same
    // number.
    EXPECT_EQ(scalar(QStringLiteral("SELECT PASSWORD_HASH FROM ZA010MS WHERE EMP_NO = '%1'").arg(first)),
        hashes.value(first));
    EXPECT_TRUE(security::verifyPassword(
        second, scalar(QStringLiteral("SELECT PASSWORD_HASH FROM ZA010MS WHERE EMP_NO = '%1'").arg(second))));
}

// Two confirmations of one application overlap. The first is held open before its commit, the
// second has to wait for it and must then find the applicant already confirmed.
TEST_F(ImportTest, TwoWorkstationsMakeOneLabourer)
{
    if (!db().isPostgres())
        GTEST_SKIP() << "SQLite serialises writers";
    application(QStringLiteral("T0000001"));
    // Read once and used by both sides, so the second workstation holds a row that does not yet
    // show the flag A. It can learn of the first confirmation only from the database.
    const labour::ApplicantValues row = rowOf(QStringLiteral("T0000001"));
    db().beginIfNone();
    // Called directly and not through confirm, which would commit at once and leave nothing to
    // wait for.
    const labour::ImportOutcome first = labour::ImportApplicants(db(), row, {}, { "10000001", "10.0.0.9" });
    ASSERT_EQ(first.result, labour::ImportResult::Confirmed);
    // Both variables are written by the other thread and read only after join, so they need no
    // lock.
    labour::ImportOutcome second;
    QString failure;
    std::thread other([&] {
        // An exception that leaves a thread's function ends the whole program, so it is kept as
        // text and checked after the join.
        try {
            auto connection = test::openSecondConnection(db());
            second = confirm(row, connection.get());
        } catch (const std::exception &e) {
            failure = QString::fromUtf8(e.what());
        }
    });
    auto observer = test::openSecondConnection(db());
    // Committing before the second confirmation is really blocked would turn this into two
    // confirmations in sequence. EXPECT is used on purpose: an ASSERT would return here while the
    // thread is still joinable, and destroying it then terminates the program.
    EXPECT_TRUE(test::waitForLockWaiter(*observer));
    db().commit();
    other.join();
    EXPECT_EQ(failure, QString());
    EXPECT_EQ(second.result, labour::ImportResult::AlreadyConfirmed);
    EXPECT_EQ(count("SELECT COUNT(*) FROM QG010MS WHERE LAB_NO LIKE '1626%'"), 1);
}

} // namespace
