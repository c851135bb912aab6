/*
 * Tests the TfrmQAI230 screen, which lists and edits the check-up results in QA180DT. SetUp stores
 * four results of two employees, opens the form and clears the search number, so each test starts
 * from the same data with no employee filter. The tests then vary one search condition at a time,
 * compare the list with the Excel export, and change a date that is part of what identifies a row.
 * Expected lists follow from the dates and results in SetUp, so changing a row there affects
 * several tests.
 */
#include "personnel/records/QAI230.h"
#include "tests/personnel/health/HealthFixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace insa;

namespace {

class QAI230Test : public test::HealthFixture
{
protected:
    void SetUp() override
    {
        // The base class comes first, because the inserts below already use the test database.
        HealthFixture::SetUp();
        exec("INSERT INTO QA190MS (HOSP_CODE, HOSP_NAME) VALUES ('H001', '서울병원')");
        // The dates lie on month ends and month starts to test the range limits. The results cover
        // a code with a name (C), a code that the list shows as it is (R1), plain text (정상A) and
        // an empty value; only two rows have an institution.
        result("10000002", "2009-02-28", "C", "H001");
        result("10000002", "2009-05-31", "R1", "");
        result("10000003", "2009-05-01", "정상A", "H001");
        result("10000003", "2009-06-01", "", "");
        f = open<TfrmQAI230>();
        EXPECT_EQ(f->edtSearchEMP_NO->text(), "10000001"); // opens on the user's own number
        // With the user's own number left in, searches would be limited to 10000001, who has no
        // result here.
        type("edtSearchEMP_NO", "");
    }

    void result(const char *emp, const char *date, const char *result1, const char *hosp)
    {
        // The height is always 170, which the export test expects in each of its four rows.
        db::Query q(db(),
            QStringLiteral("INSERT INTO QA180DT (EMP_NO, MEXA_1_DATE, MEXA_RESULT1, MEXA_HOSP_CODE, "
                           "MEXA_HEIGHT) VALUES (:pEMP, :pDATE, :pR1, :pHOSP, '170')"));
        q.bindAll({ { "pEMP", emp }, { "pDATE", date }, { "pR1", result1 }, { "pHOSP", hosp } });
        q.exec();
    }

    // The first check-up dates that a search finds, in date order.
    QStringList search(const QString &from, const QString &to)
    {
        type("medSearchMEXA_DATE_From", from);
        type("medSearchMEXA_DATE_To", to);
        driver->press(Qt::Key_F3);
        // The index is set once the search has filled the list, so that the dates of both
        // employees come out in one sequence. They have to be read before F8 leaves the list.
        f->cdsDef->setIndexFieldNames("MEXA_1_DATE");
        QStringList dates = column(f->cdsDef, "MEXA_1_DATE");
        driver->press(Qt::Key_F8);
        return dates;
    }

    TfrmQAI230 *f = nullptr;
};

TEST_F(QAI230Test, AMonthRangeRunsFromTheFirstToTheLastDayOfItsMonths)
{
    // An empty end leaves that side open: from 200903 on, the February row drops out and the other
    // three stay, while up to 200904 only the February row is left.
    const struct
    {
        const char *from, *to;
        QStringList found;
    } cases[] = {
        { "200902", "200902", { "2009-02-28" } }, // February ends on the 28th
        { "200905", "200905", { "2009-05-01", "2009-05-31" } }, // the 31st belongs to May
        { "200903", "", { "2009-05-01", "2009-05-31", "2009-06-01" } },
        { "", "200904", { "2009-02-28" } },
    };
    for (const auto &c : cases)
        EXPECT_EQ(search(c.from, c.to), c.found) << c.from << "~" << c.to;
}

TEST_F(QAI230Test, TheAgeFilterTakesTheDecadeOfTheReadableResidentNumber)
{
    // An employee appears once for each check-up, so a matching decade gives the same number
    // twice.
    const struct
    {
        const char *decade;
        QStringList found;
    } cases[] = { { "30대", { "10000002", "10000002" } }, { "50대", { "10000003", "10000003" } }, { "40대", {} } };
    for (const auto &c : cases) {
        f->cmdserch_age->setEditText(QString::fromUtf8(c.decade));
        driver->press(Qt::Key_F3);
        EXPECT_EQ(column(f->cdsDef, "EMP_NO"), c.found) << c.decade;
        driver->press(Qt::Key_F8);
    }
}

// The typed result is a prefix whose "%" and "_" are plain characters.
TEST_F(QAI230Test, TheResultPrefixTakesTypedWildcardsLiterally)
{
    // As a wildcard "_1" would match R1 and "%A" would match 정상A; finding nothing shows that they
    // are taken literally. "R" finds R1 because the start of the value is enough.
    const struct
    {
        const char *typed;
        QStringList found;
    } cases[] = { { "R", { "2009-05-31" } }, { "_1", {} }, { "%A", {} }, { "정상", { "2009-05-01" } } };
    for (const auto &c : cases) {
        f->cmbsearch_jud->setEditText(QString::fromUtf8(c.typed));
        driver->press(Qt::Key_F3);
        EXPECT_EQ(column(f->cdsDef, "MEXA_1_DATE"), c.found) << c.typed;
        driver->press(Qt::Key_F8);
    }
}

TEST_F(QAI230Test, ResultsAreNamedAndTheAllDataExportNamesTheNewCodes)
{
    // The department filter: both employees work in 영업팀, nobody of 시설팀 has a result.
    f->cmbsearch_part->setEditText("시설팀");
    driver->press(Qt::Key_F3);
    EXPECT_FALSE(f->cdsDef->isActive());
    driver->press(Qt::Key_F8);
    f->cmbsearch_part->setEditText("영업팀");
    driver->press(Qt::Key_F3);
    // By date the rows are C, 정상A, R1 and empty, which gives the order of the expected names here
    // and in the export.
    f->cdsDef->setIndexFieldNames("MEXA_1_DATE");
    EXPECT_EQ(column(f->cdsDef, "MEXA_RESULT_NAME1"), QStringList({ "건강주의", "정상A", "R1", "" }));
    EXPECT_EQ(column(f->cdsDef, "MEXA_HOSP_NAME"), QStringList({ "서울병원", "서울병원", "", "" }));

    QTemporaryDir dir;
    // The file answer must be ready before the click, since the dialog asks for it while the
    // export runs.
    dialogs.answerFile(dir.filePath("QAI230.xls"));
    f->chkExcelAllData->setChecked(true);
    // Ticking the box is followed by a refresh of the buttons, because Qt ignores click() on a
    // disabled button.
    f->SetButtonState();
    f->bbtExcel->click();
    f->cdsExcel->setIndexFieldNames("MEXA_1_DATE");
    // Only here does R1 get a name; the list above shows the bare code.
    EXPECT_EQ(column(f->cdsExcel, "MEXA_RESULT_NAME1"), QStringList({ "건강주의", "정상A", "일반 질환 의심", "" }));
    EXPECT_EQ(column(f->cdsExcel, "MEXA_HEIGHT"), QStringList(4, "170"));
    EXPECT_TRUE(QFile::exists(dir.filePath("QAI230.xls")));
    EXPECT_EQ(f->Mode, 1);
}

TEST_F(QAI230Test, AFirstCheckUpDateChangedOntoAnExistingOneIsRefused)
{
    driver->press(Qt::Key_F3);
    // The employee number alone would not do, as 10000002 has two rows; the date picks the one of
    // 2009-05-31.
    ASSERT_TRUE(f->cdsDef->locate("EMP_NO;MEXA_1_DATE", { "10000002", "2009-05-31" }));
    EXPECT_EQ(f->medMEXA_1_DATE->text(), "2009-05-31");
    EXPECT_EQ(qobject_cast<widgets::ComboBox *>(f->Inputs.value("MEXA_RESULT1"))->code(), "R1"); // not "R"

    driver->press(Qt::Key_F5);
    QWidget *second = f->Inputs.value("MEXA_CIRCLE_21");
    // What counts is leaving a date field, so each one is focused and then left for dedMEXA_CNT.
    // Leaving the second date enables the second check again, without a date being typed.
    driver->focus("medMEXA_1_DATE");
    driver->focus("dedMEXA_CNT");
    EXPECT_FALSE(second->isEnabled()); // leaving the first check-up date greys out the second check
    driver->focus("medMEXA_2_DATE");
    driver->focus("dedMEXA_CNT");
    EXPECT_TRUE(second->isEnabled());

    // 2009-02-28 is the date of this employee's other row, so the save is refused.
    type("medMEXA_1_DATE", "20090228");
    driver->press(Qt::Key_F2);
    EXPECT_EQ(lastCaption(), "중복");
    EXPECT_EQ(lastText(), "사원번호 : [10000002] 홍길동\r검진일자 : 2009-02-28\r\r같은 자료가 이미 존재합니다.");

    dialogs.clear();
    type("medMEXA_1_DATE", "20090615");
    driver->press(Qt::Key_F2);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(',').toStdString();
    // There are still two rows, and 2009-05-31 is gone: the save moved the row and kept its result
    // and height. Only the changed row carries the user, as the inserts in SetUp set none.
    EXPECT_EQ(rows("SELECT MEXA_1_DATE, MEXA_RESULT1, MEXA_HEIGHT, U_EMP_NO FROM QA180DT WHERE EMP_NO = '10000002' "
                   "ORDER BY MEXA_1_DATE"),
        QStringList({ "2009-02-28|C|170|", "2009-06-15|R1|170|10000001" }));
    snapshot("QAI230");
}

} // namespace
