/*
 * Tests saving, cancelling and deleting on the employee master form against a test database. A
 * typical test adds rows, opens the form as a given user, searches an employee, then clicks, types
 * and presses F2 to save as a user would. It then looks at the form's Mode, the dialogs shown and
 * the rows written. In these tests Mode is 1 after a save or cancel, 2 while editing and 3 while
 * adding, so a refused save is recognised by a Mode that has not gone back to 1. Answers to
 * questions and file dialogs are queued before the click that raises them.
 */
#include "tests/personnel/master/MasterFixture.h"

#include "database/procs/personnel/rules/EmpMasterRules.h"
#include "platform/data/DataSet.h"
#include "platform/db/DbError.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/MaskEdit.h"

#include <QDate>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <thread>

using namespace insa;

namespace {

// Adds helpers for this form to the shared fixture, which supplies the form, the driver, the
// dialog recorder and the database.
class MasterSaveTest : public test::MasterFixture
{
protected:
    // Dates that a hired employee must have before the basics page saves.
    void completeDates(const char *empNo)
    {
        // All three dates are the same day, which satisfies the rule that the reckoning date must
        // not lie before the service start.
        insert(QStringLiteral("UPDATE QA010MS SET EMP_GRP_ENT_DATE = '2020-03-01', EMP_WORK_BGN_DATE = '2020-03-01', "
                              "EMP_RET_BGN_DATE = '2020-03-01' WHERE EMP_NO = :pNO"),
            { { "pNO", empNo } });
    }
    void showPage(const char *tab)
    {
        // Looks the page up by component name, so the tests don't depend on the order of the tabs.
        f()->pgcEmp->setCurrentIndex(f()->pgcEmp->indexOf(f()->Component(QLatin1String(tab))));
    }
    // Reads a single value as text. Tests that need several columns join them with || in the SQL,
    // and wrap columns that may be NULL in COALESCE, because one NULL makes the whole joined value
    // NULL.
    QString row(const QString &sql) { return scalar(sql); }
    QString photoFile()
    {
        // The file object goes out of scope on return, which flushes and closes the file before
        // the form reads it. The path is meant for dialogs.answerFile.
        const QString path = m_dir.filePath(QStringLiteral("photo.jpg"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(photo());
        return path;
    }
    // Adds a new employee on the basics page with a name and a resident number.
    void addEmployee(const QString &name, const QString &residentNo)
    {
        // The question raised by the click is answered while the click is still being handled, so
        // the answer has to be waiting.
        dialogs.answer(QMessageBox::Yes);
        driver->click(QStringLiteral("bbtAdd"));
        driver->type(QStringLiteral("edtEmpEMP_K_NAME"), name);
        driver->type(QStringLiteral("medEmpEMP_SOC_ID"), residentNo);
    }
    static QString thisYearsPrefix()
    {
        // Follows the form of EmpNoPrefix: in 2025 this gives "1025". It uses today's date because
        // the add tests enter no hire date.
        return QStringLiteral("10") + QDate::currentDate().toString(QStringLiteral("yy"));
    }

    // The directory and the photo in it are deleted when the fixture is destroyed at the end of
    // the test.
    QTemporaryDir m_dir;
};

// ---- Employee numbers

TEST_F(MasterSaveTest, EmployeeNumbersOfAYear)
{
    EXPECT_EQ(personnel::EmpNoPrefix(QStringLiteral("2025-03-01")), "1025");
    // With no number of that year in the table the serial starts at 0001.
    EXPECT_EQ(personnel::NextEmpNo(db(), QStringLiteral("1025")), "10250001");
    // The next number follows the highest counted serial and doesn't fill gaps: 0012 and 0015 lead
    // to 0016, not 0013.
    for (const char *no : { "10250012", "10250015", "10240099", "10257001" })
        insert(QStringLiteral("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME) VALUES (:pNO, '사원')"), { { "pNO", no } });
    // Other years and serials from 7000 up are not counted.
    EXPECT_EQ(personnel::NextEmpNo(db(), QStringLiteral("1025")), "10250016");
    // 6999 is the last serial that can be given out. After it the result is an empty string
    // instead of 7000.
    insert(QStringLiteral("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME) VALUES ('10256999', '사원')"));
    EXPECT_EQ(personnel::NextEmpNo(db(), QStringLiteral("1025")), "");
    // The insert function must not be called without a number, so it fails the test if it runs.
    EXPECT_EQ(personnel::InsertUnderNewEmpNo(db(), QStringLiteral("1025"), [](const QString &) { FAIL(); }), "");
}

// Both connections would take 10250001, and the second must end up with 10250002 instead of an
// error or a lost row.
TEST_F(MasterSaveTest, TwoWorkstationsSavingNewEmployeesGetTwoNumbers)
{
    if (!onPostgres())
        GTEST_SKIP() << "SQLite test databases are private to their connection";
    // The caller supplies only the insert. InsertUnderNewEmpNo picks the number and passes it in,
    // so the row has to be written with exactly that number.
    auto insertAs = [](db::Connection &c, const QString &name) {
        return personnel::InsertUnderNewEmpNo(c, QStringLiteral("1025"), [&c, &name](const QString &no) {
            db::Query q(c, QStringLiteral("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME) VALUES (:pNO, :pNAME)"));
            q.bind(QStringLiteral("pNO"), no).bind(QStringLiteral("pNAME"), name);
            q.exec();
        });
    };
    // The transaction stays open after the insert, which keeps the new key uncommitted while the
    // second thread tries it.
    db().startTransaction();
    EXPECT_EQ(insertAs(db(), QStringLiteral("첫째")), "10250001");
    // The second workstation computes the same number and waits on the key until the first commits.
    QString second;
    std::thread t([&] {
        // A connection belongs to the thread that opened it.
        try {
            auto other = test::openSecondConnection(db());
            other->startTransaction();
            second = insertAs(*other, QStringLiteral("둘째"));
            other->commit();
        } catch (const std::exception &e) {
            // An exception leaving the thread function would end the whole program. Its text goes
            // into the result instead, so the comparison below shows what went wrong.
            second = QString::fromUtf8(e.what());
        }
    });
    // Gives the second thread time to reach its insert and block there. If it is slower than that,
    // it finds the first row committed and the expected number is still the same.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    db().commit();
    // The result is shared without a lock, so it may be read only after the thread has ended.
    t.join();
    EXPECT_EQ(second, "10250002");
    EXPECT_EQ(row(QStringLiteral("SELECT EMP_K_NAME FROM QA010MS WHERE EMP_NO = '10250002'")), "둘째");
}

// Serials are counted per employee, so the two employees asked about here get independent numbers.
// The 3 is also the number that the family member added through the form receives further down.
TEST_F(MasterSaveTest, NumbersOfFamilyMembersAndLicences)
{
    EXPECT_EQ(
        personnel::NextSeqNo(db(), QStringLiteral("QA020MS"), QStringLiteral("FAM_SEQ_NO"), QStringLiteral("10190001")),
        "3");
    EXPECT_EQ(personnel::NextSeqNo(
                  db(), QStringLiteral("QA050MS"), QStringLiteral("LICE_SEQ_NO"), QStringLiteral("10190002")),
        "1");
}

// ---- The basics page

TEST_F(MasterSaveTest, ANewEmployeeGetsTheNextNumberTheDefaultsAndNoPhotoRow)
{
    // Gives code 99 a name. A new employee gets 99 as work group by default, and the label checked
    // near the end of this test shows that name.
    insert(QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Q043', '99', '미지정')"));
    open(QStringLiteral("10000001"));
    addEmployee(QStringLiteral("신입"), QStringLiteral("8501012234567"));
    // Drops the dialogs of the add step, so the ones checked below come from the save.
    dialogs.clear();
    driver->press(Qt::Key_F2);
    const QString no = thisYearsPrefix() + QStringLiteral("0001");
    // Stops here if no number was assigned, since the queries below need it. The dialog texts in
    // the output show which check refused the save.
    ASSERT_EQ(f()->CurEmpNo, no) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(f()->Mode, 1);
    EXPECT_EQ(dialogs.shown().last().caption, "저장완료");
    EXPECT_EQ(dialogs.shown().last().text, "사원번호 : [" + no + "] 신입\r\r신규사원 저장이 완료 되었습니다.");
    // Joined in column order: birth date 1985-01-01 taken from the resident number, then 99, 1, I,
    // KR, Y, X, N and 2. Only the name and the resident number were typed, so the others are
    // defaults.
    EXPECT_EQ(
        row("SELECT EMP_BIRTH_DATE || EMP_WORK_GRP_CODE || EMP_MARRY_TYPE || EMP_CNTRY_IO_TYPE || EMP_CNTRY_CODE || "
            "EMP_RESIDENT_YN || EMP_RECOM_IO_TYPE || EMP_CAR_OWN_YN || EMP_BIRTH_TYPE FROM QA010MS WHERE EMP_NO = '"
            + no + "'"),
        "1985-01-0199"
        "1IKRYXN2");
    // The function returns the readable text of columns that are not compared directly. The email
    // was left blank and reads back as one space, which the bars make visible.
    EXPECT_EQ(
        row("SELECT FN_ZA010MS_04(EMP_SOC_ID) || '|' || FN_ZA010MS_04(EMP_EMAIL) || '|' FROM QA010MS WHERE EMP_NO = '"
            + no + "'"),
        "8501012234567| |");
    // No photo was picked, so neither photo table may get a row, not even an empty one.
    EXPECT_EQ(row("SELECT COUNT(*) FROM QA010DT WHERE EMP_NO = '" + no + "'"), "0");
    EXPECT_EQ(row("SELECT COUNT(*) FROM BX010MS"), "0");
    // The new employee has a pay base row for the pay base screen to complete.
    EXPECT_EQ(
        row("SELECT PAY_SPEC_PRT_YN || PAY_RET_CALC_YN || PAY_CEXP_DEDU_YN || PAY_HMND_MATE_YN || PAY_HMND_WOMN_YN"
            " || PAY_HINS_YN || PAY_HINS_REDUCE_YN || PAY_EINS_YN || '|' || PAY_TAX_RATE || '|'"
            " || COALESCE(PAY_BANK_CODE, '') || COALESCE(PAY_PW, '') FROM QD040MS WHERE EMP_NO = '"
            + no + "'"),
        "NNNNNNNN|1|");
    EXPECT_EQ(f()->edtSearchEMP_NO->text(), no);
    EXPECT_EQ(f()->Component<QLabel>(QStringLiteral("wlbEmpEMP_WORK_GRP_NAME"))->text(), "미지정");

    // A photo picked while editing replaces both photo rows.
    dialogs.answerFile(photoFile());
    driver->click(QStringLiteral("bbtEdit"));
    driver->click(QStringLiteral("sbtEMP_PIC"));
    driver->press(Qt::Key_F2);
    EXPECT_EQ(f()->Mode, 1);
    // The member row is keyed by the employee number followed by "00". Reading both tables in one
    // joined query means a missing row on either side leaves no result, and the ASSERT below
    // catches it.
    db::Query q(db(),
        "SELECT A.EMP_PIC, B.MEMBER_PHOTO FROM QA010DT A, BX010MS B WHERE A.EMP_NO = '" + no + "' AND B.MEMBER_NO = '"
            + no + "00'");
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.bytes(0), photo());
    EXPECT_EQ(q.bytes(1), photo());
}

// The member row takes over a changed email, but the login row is written only when the name
// changes. The user number in U_EMP_NO serves as the trace of a write.
TEST_F(MasterSaveTest, AnEmailChangeUpdatesTheMemberRowAndNotTheLoginRow)
{
    completeDates("10190001");
    insert(QStringLiteral("INSERT INTO BA040MS (MEMBER_NO, MEMBER_NAME) VALUES ('1019000100', '홍길동')"));
    // Inserted without U_EMP_NO, so a value found there later can only come from the save.
    insert(QStringLiteral("INSERT INTO ZA010MS (EMP_NO, EMP_NAME) VALUES ('10190001', '홍길동')"));
    open(QStringLiteral("10000001"));
    search(QStringLiteral("10190001"));
    driver->click(QStringLiteral("bbtEdit"));
    driver->type(QStringLiteral("edtEmpEMP_EMAIL"), QStringLiteral("hong@example.com"));
    driver->press(Qt::Key_F2);
    ASSERT_EQ(f()->Mode, 1) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(row("SELECT FN_ZA010MS_04(EMP_EMAIL) FROM QA010MS WHERE EMP_NO = '10190001'"), "hong@example.com");
    EXPECT_EQ(row("SELECT FN_ZA010MS_04(E_MAIL) || '|' || MEMBER_NAME || '|' || U_EMP_NO FROM BA040MS"),
        "hong@example.com|홍길동|10000001");
    // The dash stands for NULL and shows that the login row was not touched at all, which
    // comparing its name alone could not prove.
    EXPECT_EQ(row("SELECT COALESCE(U_EMP_NO, '-') FROM ZA010MS WHERE EMP_NO = '10190001'"), "-");
    // The order columns stay as the confirmations left them.
    EXPECT_EQ(row("SELECT EMP_AFF_DEPT_CODE || EMP_STAY_CODE || EMP_ENT_DATE FROM QA010MS WHERE EMP_NO = '10190001'"),
        "2200012020-03-01");

    // A changed name reaches the login row.
    driver->click(QStringLiteral("bbtEdit"));
    driver->type(QStringLiteral("edtEmpEMP_K_NAME"), QStringLiteral("홍길순"));
    driver->press(Qt::Key_F2);
    EXPECT_EQ(row("SELECT EMP_NAME || U_EMP_NO FROM ZA010MS WHERE EMP_NO = '10190001'"), "홍길순10000001");
}

// completeDates is left out on purpose. The employee's group entry date is missing, and that is
// the first check to refuse.
TEST_F(MasterSaveTest, AFailedCheckShowsItsMessageAndWritesNothing)
{
    open(QStringLiteral("10000001"));
    search(QStringLiteral("10190001"));
    driver->click(QStringLiteral("bbtEdit"));
    dialogs.clear();
    driver->press(Qt::Key_F2);
    ASSERT_FALSE(dialogs.shown().isEmpty());
    EXPECT_EQ(dialogs.shown().last().caption, "입력오류");
    EXPECT_EQ(dialogs.shown().last().text, "그룹입사일을 제대로 입력하세요.");
    // The focus lands on the control named by the refusal, so the user can correct the field at
    // once.
    EXPECT_EQ(driver->focused(), "medEmpEMP_GRP_ENT_DATE");
    // The form stays in edit mode, so what was typed is not lost.
    EXPECT_EQ(f()->Mode, 2);
    EXPECT_EQ(row("SELECT COALESCE(U_EMP_NO, '-') FROM QA010MS WHERE EMP_NO = '10190001'"), "-");
}

// Master, photo and member photo are written in one transaction, so a failure at the last table
// must take back the earlier rows too.
TEST_F(MasterSaveTest, ADatabaseErrorInTheMiddleOfASaveLeavesNoRowOfIt)
{
    open(QStringLiteral("10000001"));
    addEmployee(QStringLiteral("신입"), QStringLiteral("8501012234567"));
    dialogs.answerFile(photoFile());
    driver->click(QStringLiteral("sbtEMP_PIC"));
    // The member photo table cannot be written: the save fails after the master and photo rows.
    exec(QStringLiteral("ALTER TABLE BX010MS RENAME TO BX010MS_AWAY"));
    driver->press(Qt::Key_F2);
    // Renamed back before the expectations, so the table has its own name again whatever they
    // find.
    exec(QStringLiteral("ALTER TABLE BX010MS_AWAY RENAME TO BX010MS"));
    EXPECT_TRUE(dialogs.dialogs().contains(QStringLiteral("TFrmError")));
    EXPECT_EQ(f()->Mode, 3);
    EXPECT_EQ(row("SELECT COUNT(*) FROM QA010MS WHERE EMP_NO LIKE '" + thisYearsPrefix() + "%'"), "0");
    // These two photo rows were there before the save. A third would mean that the new employee's
    // photo outlived the rollback.
    EXPECT_EQ(row(QStringLiteral("SELECT COUNT(*) FROM QA010DT")), "2");
}

// The user edits their own record here, as open and search get the same number. Besides address,
// phone and email, the open fields include the work group, the probation box, a contract term
// button and the photo.
TEST_F(MasterSaveTest, WithoutTheAffiliationRightOnlyContactDetailsAreOpen)
{
    open(QStringLiteral("10000002"));
    search(QStringLiteral("10000002"));
    driver->click(QStringLiteral("bbtEdit"));
    EXPECT_EQ(f()->Mode, 2);
    // The focus skips the name, which is disabled for this user, and goes to a field that can be
    // edited.
    EXPECT_EQ(driver->focused(), "edtEmpEMP_EMAIL");
    for (const char *name : { "edtEmpEMP_K_NAME", "medEmpEMP_SOC_ID", "edtEmpEMP_ACC_DEPT_CODE", "medEmpEMP_BIRTH_DATE",
             "chkEmpEMP_LUNI_YN", "edtEmpEMP_ABODE_CODE", "grpEmpMilitary" })
        EXPECT_FALSE(driver->enabled(QLatin1String(name))) << name;
    for (const char *name : { "edtEmpEMP_WORK_GRP_CODE", "chkEmpEMP_PROBA_YN", "rbtEmpEMP_CON_TERM_2", "medEmpEMP_ZIP",
             "edtEmpEMP_ADDR2", "edtEmpEMP_MOBIL_NO", "edtEmpEMP_EMAIL", "sbtEMP_PIC" })
        EXPECT_TRUE(driver->enabled(QLatin1String(name))) << name;
}

// ---- Topic pages

TEST_F(MasterSaveTest, AnAwardWhoseDateChangedUpdatesTheRowOfItsOldKey)
{
    open(QStringLiteral("10000001"));
    search(QStringLiteral("10190001"));
    showPage("tshAwrd");
    driver->click(QStringLiteral("bbtEdit"));
    // Edit remembers the key of the row as loaded. The update has to look for this old key,
    // because the date typed below is itself part of the key.
    EXPECT_EQ(f()->OldKey1, "2021-12-01");
    EXPECT_EQ(f()->OldKey2, "01");
    // The date is typed as bare digits and the mask adds the dashes, so 20211202 is stored as
    // 2021-12-02.
    driver->type(QStringLiteral("medAwrd1AWRD_DATE"), QStringLiteral("20211202"));
    driver->press(Qt::Key_F2);
    ASSERT_EQ(f()->Mode, 1) << dialogs.texts().join(u'|').toStdString();
    // Reads as date 2021-12-02, code 01 and user 10000001 joined together.
    EXPECT_EQ(row(QStringLiteral("SELECT AWRD_DATE || AWRD_CODE || U_EMP_NO FROM QA070MS WHERE AWRD_TYPE = '1'")),
        "2021-12-020110000001");
    // The count is unchanged, so the row was updated and not added a second time under the new
    // date.
    EXPECT_EQ(row(QStringLiteral("SELECT COUNT(*) FROM QA070MS")), "4");
}

// Cancel must bring back the stored values on screen, lock the input panel again and leave the
// table alone.
TEST_F(MasterSaveTest, CancelShowsTheRowAsItWas)
{
    open(QStringLiteral("10000001"));
    search(QStringLiteral("10190001"));
    showPage("tshCare");
    driver->click(QStringLiteral("bbtEdit"));
    driver->type(QStringLiteral("dedCareCARE_COMP_NAME"), QStringLiteral("다른회사"));
    driver->click(QStringLiteral("bbtCancel"));
    EXPECT_EQ(f()->Mode, 1);
    EXPECT_EQ(f()->Component<QLineEdit>(QStringLiteral("dedCareCARE_COMP_NAME"))->text(), "이전회사");
    EXPECT_FALSE(driver->enabled(QStringLiteral("panCareInput")));
    EXPECT_EQ(row(QStringLiteral("SELECT CARE_COMP_NAME FROM QA040MS")), "이전회사");
}

TEST_F(MasterSaveTest, ANewFamilyMemberGetsTheNextNumber)
{
    open(QStringLiteral("10000001"));
    search(QStringLiteral("10190001"));
    showPage("tshFam");
    driver->click(QStringLiteral("bbtAdd"));
    driver->type(QStringLiteral("dedFamFAM_REL_CODE"), QStringLiteral("02"));
    driver->type(QStringLiteral("dedFamFAM_NAME"), QStringLiteral("김씨"));
    driver->press(Qt::Key_F2);
    ASSERT_EQ(f()->Mode, 1) << dialogs.texts().join(u'|').toStdString();
    // The fields not typed get their defaults: N for FAM_WITH_YN, and a blank resident number that
    // reads back as one space before the bar.
    EXPECT_EQ(row(QStringLiteral("SELECT FAM_NAME || FAM_WITH_YN || FN_ZA010MS_04(FAM_SOC_ID) || '|' FROM QA020MS "
                                 "WHERE FAM_SEQ_NO = 3")),
        "김씨N |");
    // After the save the dataset stands on the new row and not on the first one of the list.
    EXPECT_EQ(f()->cdsFam->fieldByName(QStringLiteral("FAM_SEQ_NO")).asString(), "3");
}

// The graduation month identifies a schooling row of an employee. The search for duplicates must
// leave out the row being edited, or saving a changed remark would be refused.
TEST_F(MasterSaveTest, ASchoolingRowOfAnExistingGraduationMonthIsADuplicate)
{
    open(QStringLiteral("10000001"));
    search(QStringLiteral("10190001"));
    showPage("tshSchs");
    // Changing the row without changing its graduation month is no duplicate of itself.
    driver->click(QStringLiteral("bbtEdit"));
    driver->type(QStringLiteral("dedSchsSCHS_REM"), QStringLiteral("졸업"));
    driver->press(Qt::Key_F2);
    ASSERT_EQ(f()->Mode, 1) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(row(QStringLiteral("SELECT SCHS_REM FROM QA030MS")), "졸업");

    driver->click(QStringLiteral("bbtAdd"));
    // Entry in 2010-03 lies before graduation in 2012-02, so the new row passes the field checks
    // and only the existing month can stop it.
    driver->type(QStringLiteral("dedSchsSCHS_ENT_YM"), QStringLiteral("201003"));
    driver->type(QStringLiteral("dedSchsSCHS_GRA_YM"), QStringLiteral("201202"));
    driver->type(QStringLiteral("dedSchsSCHS_CODE"), QStringLiteral("05"));
    auto *kind = f()->cmbSchsSCHS_COMP_BA_TYPE;
    // A choice is needed here, because an empty one would be refused by the field check before the
    // duplicate is looked for.
    kind->setCurrentIndex(0);
    dialogs.clear();
    driver->press(Qt::Key_F2);
    ASSERT_FALSE(dialogs.shown().isEmpty());
    EXPECT_EQ(dialogs.shown().last().caption, "중복");
    EXPECT_EQ(dialogs.shown().last().text, "졸업년월 : 2012-02\r\r같은 자료가 이미 존재합니다.");
    // The form stays in add mode, so the user can correct the month and save again.
    EXPECT_EQ(f()->Mode, 3);
    EXPECT_EQ(row(QStringLiteral("SELECT COUNT(*) FROM QA030MS")), "1");
}

// ---- Delete

TEST_F(MasterSaveTest, DeletingAHireConfirmedSinceTheLoadIsRefused)
{
    // EMP_AFF_DEPT_CODE is left out, which marks the hire as not yet confirmed. The family row
    // added next shows later that dependent rows are deleted too.
    insert(QStringLiteral(
        "INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_ACC_DEPT_CODE) VALUES ('10250001', '신입', '2200')"));
    insert(QStringLiteral(
        "INSERT INTO QA020MS (EMP_NO, FAM_SEQ_NO, FAM_REL_CODE, FAM_NAME) VALUES ('10250001', 1, '01', '부')"));
    open(QStringLiteral("10000001"));
    search(QStringLiteral("10250001"));
    ASSERT_EQ(f()->CurEmpNo, "10250001");
    exec(QStringLiteral("UPDATE QA010MS SET EMP_AFF_DEPT_CODE = '2200' WHERE EMP_NO = '10250001'"));
    dialogs.clear();
    driver->click(QStringLiteral("bbtDelete"));
    // Exactly one dialog means that the refusal comes before the question. The form loaded the
    // employee before the update above, so the delete has to read the current state from the
    // database.
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().caption, "삭제불가");
    EXPECT_EQ(
        dialogs.shown().first().text, "발령 처리된 자료는 삭제가 불가합니다.\r(이미 채용발령 처리가 완료되었습니다)");
    EXPECT_EQ(row(QStringLiteral("SELECT COUNT(*) FROM QA010MS WHERE EMP_NO = '10250001'")), "1");

    // Before the confirmation the employee and every row under it go; the member rows stay.
    exec(QStringLiteral("UPDATE QA010MS SET EMP_AFF_DEPT_CODE = NULL WHERE EMP_NO = '10250001'"));
    insert(QStringLiteral("INSERT INTO BA040MS (MEMBER_NO, MEMBER_NAME) VALUES ('1025000100', '신입')"));
    dialogs.clear();
    dialogs.answer(QMessageBox::Yes);
    driver->click(QStringLiteral("bbtDelete"));
    // The question and the closing message, in that order.
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown().first().text, "사원 : [10250001] 신입\r\r삭제 하시겠습니까?");
    EXPECT_EQ(dialogs.shown().last().text, "삭제 되었습니다.");
    EXPECT_EQ(row(QStringLiteral("SELECT COUNT(*) FROM QA010MS WHERE EMP_NO = '10250001'")), "0");
    EXPECT_EQ(row(QStringLiteral("SELECT COUNT(*) FROM QA020MS WHERE EMP_NO = '10250001'")), "0");
    // The member number is the employee number followed by "00", so this row belongs to the
    // deleted employee and is still kept.
    EXPECT_EQ(row(QStringLiteral("SELECT COUNT(*) FROM BA040MS")), "1");
    // The form must not go on pointing at a deleted employee.
    EXPECT_TRUE(f()->CurEmpNo.isEmpty());
}

TEST_F(MasterSaveTest, DeletingAPenaltyRemovesOnlyThatRow)
{
    open(QStringLiteral("10000001"));
    search(QStringLiteral("10190001"));
    showPage("tshAwrd");
    // Awards and penalties share this page, and the radio button decides which of the two lists
    // the delete button acts on.
    f()->rbtAwrd2->setChecked(true);
    dialogs.answer(QMessageBox::Yes);
    driver->click(QStringLiteral("bbtDelete"));
    // The question names the row by its date and description, which shows that the penalty was
    // picked and not the award.
    EXPECT_EQ(dialogs.shown().first().text, "벌 : [2022-02-01] 견책\r\r삭제 하시겠습니까?");
    EXPECT_EQ(row(QStringLiteral("SELECT COUNT(*) FROM QA070MS WHERE AWRD_TYPE = '2'")), "0");
    // One of the four rows in the table is gone, so the awards and the rows of other types are
    // still there.
    EXPECT_EQ(row(QStringLiteral("SELECT COUNT(*) FROM QA070MS")), "3");
}

} // namespace
