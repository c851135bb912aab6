/*
 * Tests the medical expense file in its two shapes, first by calling the filing functions directly
 * and then through the screens TfrmQEI150 and TfrmQEI160. The fixture inserts the same employees,
 * settlements and expense lines before each test, and the written bytes are compared with golden
 * files that belong to exactly this data, so changing the fixture means changing those files as
 * well. Answers to the dialogs are queued before the action that opens them.
 */
#include "database/procs/settlement/MedicalFiling.h"

#include "settlement/QEI150.h"
#include "settlement/QEI160.h"
#include "tests/framework/settings/SettingsFixture.h"
#include "tests/settlement/FilingTestData.h"

#include <QBoxLayout>
#include <QMessageBox>
#include <QTemporaryDir>

using namespace insa;
namespace filing = procs::settlement;

// Named, as the tests of one folder are compiled together.
namespace medical_filing_test {

// The direct calls and both screens use this one company, because their output is compared with
// the same golden files.
const filing::FilingCompany kCompany = test::filingTestCompany();

// The fixture of tests/settlement/golden/medical-2025.py: a national with two code-'1' lines of
// one patient, two identical code-'2' lines of his own and a foreign patient's line; a computed
// employee without a medical deduction; a foreigner whose only deduction is the disabled
// person's.
class MedicalFilingTest : public test::SettingsTest
{
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        // The filing state belongs to the form class, not to one form, and outlives it. Without
        // the reset, a FileCreated left true by an earlier test would fail the checks that expect
        // false.
        TfrmQEI150::filing() = FilingRun();
        TfrmQEI160::filing() = FilingRun();
        person("10000031", "김의료", "8001011234567", "I");
        person("10000032", "이공제", "7701011234567", "I");
        person("10000033", "박외국", "8505055234567", "O");
        // All three start as calculated ('Y'), since a single row that is not makes the screen
        // refuse the year. The second has both deductions at 0, which keeps its expense line out
        // of the file.
        settlement("10000031", "Y", 100000, 0);
        settlement("10000032", "Y", 0, 0);
        settlement("10000033", "Y", 0, 20000);
        line("10000031", 1, "1234567890", "서울병원", "1", 2, 300000, "N", "N", "5001011234561", "1", "A");
        line("10000031", 2, "2222222222", "동네의원", "1", 1, 150000, "N", "N", "5001011234561", "1", "");
        // This line and the next differ only in SEQ_NO, which makes the second one the repeat that
        // the per-patient file drops.
        line("10000031", 3, "3333333333", "약국", "2", 1, 50000, "", "", "8001011234567", "0", "");
        line("10000031", 4, "3333333333", "약국", "2", 1, 50000, "", "", "8001011234567", "0", "");
        line("10000031", 5, "4444444444", "치과", "3", 1, 80000, "N", "Y", "9001015234567", "3", "");
        line("10000032", 1, "6666666666", "한방", "1", 1, 90000, "N", "N", "7701011234567", "0", "");
        line("10000033", 1, "5555555555", "외국병원", "1", 1, 70000, "N", "N", "8505055234567", "0", "B");
    }

    // The resident number goes through FN_ZA010MS_03 here as in line(), so an employee's own
    // number and a patient's are stored in the same form.
    void person(const char *empNo, const char *name, const char *socId, const char *io)
    {
        db::Query q(db(),
            QStringLiteral("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_SOC_ID, EMP_CNTRY_IO_TYPE, EMP_ENT_DATE) "
                           "VALUES (:pNO, :pNAME, FN_ZA010MS_03(:pSOC), :pIO, '2015-01-01')"));
        q.bindAll({ { "pNO", QString::fromUtf8(empNo) }, { "pNAME", QString::fromUtf8(name) },
            { "pSOC", QString::fromUtf8(socId) }, { "pIO", QString::fromUtf8(io) } });
        q.exec();
    }
    // YCAL_CLOSE_YN starts as 'N' on each row, so a later count of 'Y' rows shows whether writing
    // the file set a mark.
    void settlement(const char *empNo, const char *calcYn, qint64 medical, qint64 disabled)
    {
        // Each arg() call fills the lowest markers still left: the two texts take %1 and %2
        // together, then the amounts take %3 and %4. Swapping the last two calls would swap the
        // deductions.
        exec(QStringLiteral("INSERT INTO QE020MS (YCAL_YEAR, EMP_NO, YCAL_TYPE, YCAL_CALC_YN, YCAL_CLOSE_YN, "
                            "YCAL_BGN_DATE, YCAL_END_DATE, YCAL_TAXD_13_MEDI_LDAMT, YCAL_TAXD_13_MEDI_OBS_LDAMT) "
                            "VALUES ('2025', '%1', '1', '%2', 'N', '2025-01-01', '2025-12-31', %3, %4)")
                 .arg(QLatin1String(empNo), QLatin1String(calcYn))
                 .arg(medical)
                 .arg(disabled));
    }
    void line(const char *empNo, int seq, const char *reno, const char *name, const char *code, int count,
        qint64 amount, const char *preBaby, const char *baby, const char *resi, const char *rera, const char *hand)
    {
        db::Query q(db(),
            QStringLiteral("INSERT INTO QE021MS (YCAL_YEAR, EMP_NO, SEQ_NO, PROV_RENO, PROV_NAME, PROV_MEDI_CODE, "
                           "PROV_COUN, PROV_PAYM, PROV_PRE_BABY_YN, PROV_BABY_YN, FAMI_RESI, FAMI_RERA, HAND_OLD) "
                           "VALUES ('2025', :pEMP, :pSEQ, :pRENO, :pNAME, :pCODE, :pCOUN, :pPAYM, :pPRE, :pBABY, "
                           "FN_ZA010MS_03(:pRESI), :pRERA, :pHAND)"));
        q.bindAll({ { "pEMP", QString::fromUtf8(empNo) }, { "pSEQ", seq }, { "pRENO", QString::fromUtf8(reno) },
            { "pNAME", QString::fromUtf8(name) }, { "pCODE", QString::fromUtf8(code) }, { "pCOUN", count },
            { "pPAYM", amount }, { "pPRE", QString::fromUtf8(preBaby) }, { "pBABY", QString::fromUtf8(baby) },
            { "pRESI", QString::fromUtf8(resi) }, { "pRERA", QString::fromUtf8(rera) },
            { "pHAND", QString::fromUtf8(hand) } });
        q.exec();
    }

    // Opens the filing screen with the year 2025 searched by F3, which is what enables the file
    // button. A test that opens the form again deletes the earlier one itself.
    TfrmQEI150 *searchQEI150()
    {
        auto *f = open<TfrmQEI150>();
        f->setCompany(kCompany);
        f->medSearchYCAL_YEAR->setText(QStringLiteral("2025"));
        driver->press(Qt::Key_F3);
        return f;
    }
    // "의료파일" answered Yes with the file chosen.
    void createMedicalFile(const QString &path)
    {
        // Clearing first means that dialogs.texts() afterwards holds only what this run showed.
        // The answers are queued in the order the dialogs come: the question, then the file
        // choice.
        dialogs.clear();
        dialogs.answer(QMessageBox::Yes);
        dialogs.answerFile(path);
        driver->click(QStringLiteral("bbtCreateMediFile"));
    }

    // GoogleTest builds a new fixture object for each test, so each gets its own empty folder,
    // removed with the object.
    QTemporaryDir m_dir;
};

// Both shapes of the file, byte for byte: the filing screen's merges the code-'1' lines of a
// patient and drops the repeated line; the half-year copy writes every line with its provider.
TEST_F(MedicalFilingTest, WritesTheYearsLinesOfTheEmployeesWithAMedicalDeduction)
{
    // Of the seven lines inserted, the one of the employee without a deduction is left out, which
    // gives 6 records per line. Per patient, two code-'1' lines become one and the repeated
    // code-'2' line goes, so 6 - 1 - 1 = 4.
    const struct
    {
        filing::MedicalFileVariant variant;
        const char *golden;
        int records;
    } cases[] = { { filing::MedicalFileVariant::PerPatient, "medical-2025.rec", 4 },
        { filing::MedicalFileVariant::PerLine, "medical-lines-2025.rec", 6 } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.golden);
        const QString path = m_dir.filePath(QLatin1String(c.golden));
        EXPECT_EQ(filing::writeMedicalFile(
                      db(), path, QStringLiteral("2025"), QStringLiteral("20260210"), kCompany, c.variant),
            c.records);
        EXPECT_EQ(test::readBytes(path), test::goldenFile(c.golden));
    }
}

// The submission date typed: nothing gives blanks, a date its digits, anything else is refused.
TEST_F(MedicalFilingTest, ReadsTheSubmissionDateTyped)
{
    // An empty string and std::nullopt differ: the first is an accepted blank date, the second a
    // refusal. Separators without digits count as blank, but a date with only its day missing is
    // refused. 2024 is a leap year, so its 29 February passes.
    const struct
    {
        const char *text;
        std::optional<QString> date;
    } cases[] = { { "", QString() }, { "    /  /  ", QString() }, { "2026/02/10", QStringLiteral("20260210") },
        { "2024/02/29", QStringLiteral("20240229") }, { "2026/02/30", std::nullopt }, { "2026/02/  ", std::nullopt },
        { "2026/13/01", std::nullopt } };
    for (const auto &c : cases)
        EXPECT_EQ(filing::medicalSubmissionDate(QLatin1String(c.text)), c.date) << c.text;
}

// "의료파일" follows "파일생성" on the filing screen, is enabled with it and writes the merged file
// dated as typed, under the default name CA1234567.890; Print then prints its sample.
TEST_F(MedicalFilingTest, TheFilingScreenWritesTheFileDatedAsTyped)
{
    // Opened without a search, to see that the button is disabled until one is made.
    TfrmQEI150 *f = open<TfrmQEI150>();
    EXPECT_TRUE(f->bbtCreateMediFile->isVisible());
    EXPECT_FALSE(f->bbtCreateMediFile->isEnabled());
    EXPECT_FALSE(f->bbtCreateEtcFile->isVisible());
    QBoxLayout *bar = f->panButtons->contentLayout();
    EXPECT_EQ(bar->indexOf(f->bbtCreateMediFile), bar->indexOf(f->bbtCreateFile) + 1);
    delete f;

    f = searchQEI150();
    EXPECT_TRUE(f->bbtCreateMediFile->isEnabled());
    EXPECT_TRUE(f->medSubm_Date->isBlank());
    f->medSubm_Date->setText(QStringLiteral("2026/02/10"));
    const QString path = m_dir.filePath(QStringLiteral("CA1234567.890"));
    createMedicalFile(path);
    EXPECT_EQ(dialogs.texts(),
        QStringList({ QStringLiteral("정산년도 : 2025\r\r파일생성 하시겠습니까?"),
            QStringLiteral("파일생성이 완료 되었습니다.") }));
    EXPECT_EQ(dialogs.waitTexts(), QStringList { QStringLiteral("연말정산 전산매체 파일생성중 입니다.") });
    EXPECT_EQ(test::readBytes(path), test::goldenFile("medical-2025.rec"));
    EXPECT_TRUE(TfrmQEI150::filing().FileCreated);
    EXPECT_TRUE(f->bbtPrint->isEnabled());
    // No mark is set by this file.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QE020MS WHERE YCAL_CLOSE_YN = 'Y'"), "0");

    // A blank date gives eight blanks at bytes 13 to 20.
    f->medSubm_Date->setText(QString());
    // createMedicalFile is not used here: the file exists by now, so the question about
    // overwriting needs a third answer.
    dialogs.clear();
    dialogs.answer(QMessageBox::Yes);
    dialogs.answerFile(path);
    dialogs.answer(QMessageBox::Yes); // overwrite
    driver->click(QStringLiteral("bbtCreateMediFile"));
    // The expected bytes are the dated file with only the dates blanked. Records start every 238
    // bytes and the date 12 bytes into each, so the offsets are 12, 250, 488 and 726.
    QByteArray blank = test::goldenFile("medical-2025.rec");
    for (int record = 0; record < 4; ++record)
        blank.replace(record * 238 + 12, 8, "        ");
    EXPECT_EQ(test::readBytes(path), blank);
}

// The refusals, each with caption "생성불가" and nothing written.
TEST_F(MedicalFilingTest, RefusesAYearNotReadyOrADateThatIsNoDate)
{
    // With no row calculated the year counts as having no data; with just one row not calculated
    // it is refused as unfinished, even though that employee has nothing to file. NULL has its own
    // case because in SQL a comparison such as <> 'Y' is not true for it.
    const struct
    {
        const char *change;
        const char *date;
        const char *message;
    } cases[] = {
        { "UPDATE QE020MS SET YCAL_CALC_YN = 'N'", "", "정산 자료가 존재하지 않으므로, 파일생성을 할수 없습니다." },
        { "UPDATE QE020MS SET YCAL_CALC_YN = 'N' WHERE EMP_NO = '10000032'", "",
            "미정산 자료가 존재하므로, 파일생성을 할수 없습니다." },
        { "UPDATE QE020MS SET YCAL_CALC_YN = NULL WHERE EMP_NO = '10000032'", "",
            "미정산 자료가 존재하므로, 파일생성을 할수 없습니다." },
        { nullptr, "2026/02/31", "의료비 지급명세 제출년월일을 제대로 입력하세요." },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        TfrmQEI150 *f = searchQEI150();
        // Changed after the search, so the refusal shows that the click looks at the settlements
        // as they are then.
        if (c.change)
            exec(QLatin1String(c.change));
        f->medSubm_Date->setText(QLatin1String(c.date));
        dialogs.clear();
        f->bbtCreateMediFileClick();
        // ASSERT rather than EXPECT, because first() below must not be called on an empty list.
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_EQ(dialogs.shown().first().caption, "생성불가");
        EXPECT_EQ(dialogs.shown().first().text, QString::fromUtf8(c.message));
        EXPECT_FALSE(TfrmQEI150::filing().FileCreated);
        // Puts the rows back for the next case; otherwise the first case's 'N' on all rows would
        // bring its message again in the second.
        exec("UPDATE QE020MS SET YCAL_CALC_YN = 'Y'");
        delete f;
    }
    EXPECT_TRUE(QDir(m_dir.path()).isEmpty());
}

// The half-year screen's copy writes the per-line shape (its button hidden and disabled there).
TEST_F(MedicalFilingTest, TheHalfYearScreensCopyWritesEveryLine)
{
    auto *f = open<TfrmQEI160>();
    f->setCompany(kCompany);
    EXPECT_FALSE(f->bbtCreateMediFile->isVisible());
    EXPECT_FALSE(f->bbtCreateMediFile->isEnabled());
    f->medSearchYCAL_YEAR->setText(QStringLiteral("2025"));
    // Has to be the date in the golden file, the same 20260210 that the first test passes
    // directly.
    f->medSubm_Date->setText(QStringLiteral("2026/02/10"));
    const QString path = m_dir.filePath(QStringLiteral("CA1234567.890"));
    dialogs.answer(QMessageBox::Yes);
    dialogs.answerFile(path);
    // Called directly, since a hidden and disabled button cannot be clicked. No search comes
    // before it: the typed year is enough.
    f->bbtCreateMediFileClick();
    EXPECT_EQ(dialogs.texts().last(), "파일생성이 완료 되었습니다.");
    EXPECT_EQ(test::readBytes(path), test::goldenFile("medical-lines-2025.rec"));
}

} // namespace medical_filing_test
