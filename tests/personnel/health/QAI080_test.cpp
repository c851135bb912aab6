/*
 * Drives the TfrmQAI080 screen by simulated keys and typed fields, then checks the cdsAssu list,
 * the QA080MS table and the messages shown. A test first stores the guarantee rows it needs, then
 * opens the form and searches with F3. From there F4 starts a new row, F5 edits the listed one, F2
 * saves, and F8 leaves a list so that the next search starts afresh. Messages pile up in dialogs,
 * so a test clears them before it expects silence.
 */
#include "personnel/records/QAI080.h"
#include "tests/personnel/health/HealthFixture.h"

#include <QRadioButton>
#include <gtest/gtest.h>

using namespace insa;

namespace {

// guarantee() needs only the database and runs before the form is opened. search() and rdg() work
// through driver, so they come after open().
class QAI080Test : public test::HealthFixture
{
protected:
    // A guarantee row: type, name and expiry of each guarantee.
    void guarantee(const char *emp, const char *type1, const char *end1, const char *type2, const char *end2)
    {
        // Tax 1000 and amount 5000000 are fixed for the first guarantee; the list test relies on
        // the amount when it expects "5,000,000". The second guarantee gets neither.
        db::Query q(db(),
            QStringLiteral("INSERT INTO QA080MS (EMP_NO, ASSU_1_TYPE, ASSU_1_NAME, ASSU_1_END_DATE, "
                           "ASSU_1_TAX, ASSU_1_AMT, ASSU_2_TYPE, ASSU_2_NAME, ASSU_2_END_DATE) VALUES "
                           "(:pEMP, :pT1, '보증인', :pE1, 1000, 5000000, :pT2, :pN2, :pE2)"));
        // The second name depends on the second expiry: a date gives 서울보증, an empty string gives
        // an empty name. end2 is dereferenced here, so pass "" and not a null pointer for a
        // missing date.
        q.bindAll({ { "pEMP", emp }, { "pT1", type1 }, { "pE1", end1 }, { "pT2", type2 },
            { "pN2", *end2 ? "서울보증" : "" }, { "pE2", end2 } });
        q.exec();
    }

    void search(int endType, const QString &date)
    {
        // The option and the date must be set before F3, because the key starts the search with
        // whatever the controls hold. endType must be an id of the group, as the button is used
        // without a null check.
        rdg("rdgSearchEndType")->button(endType)->setChecked(true);
        type("medSelectEndDateFrom", date);
        driver->press(Qt::Key_F3);
    }

    widgets::RadioGroup *rdg(const QString &name) { return driver->find<widgets::RadioGroup>(name); }

    // Null until a test opens the form itself, which lets it insert rows or change the user first.
    TfrmQAI080 *f = nullptr;
};

// The list names a personal guarantor of the first guarantee 인보증, of the second 인보험 (as the
// employee master does); the pick lists keep their items.
TEST_F(QAI080Test, TheListNamesTheSecondPersonalGuarantee)
{
    // Both guarantees get the same type "1", so the different names checked below can only come
    // from the position.
    guarantee("10000002", "1", "2011-06-30", "1", "2011-06-30");
    f = open<TfrmQAI080>();
    driver->press(Qt::Key_F3);
    // The field reads below take the current row, so the test stops here if the employee is not
    // listed.
    ASSERT_TRUE(f->cdsAssu->locate("EMP_NO", { "10000002" }));
    EXPECT_EQ(f->cdsAssu->fieldByName("ASSU_1_TYPE_NAME").asString(), "인보증");
    EXPECT_EQ(f->cdsAssu->fieldByName("ASSU_2_TYPE_NAME").asString(), "인보험");
}

TEST_F(QAI080Test, NotPassedAndPassedBothListAnEmployeeThroughDifferentGuarantees)
{
    guarantee("10000002", "1", "2009-06-30", "2", "2011-06-30"); // 1 expired, 2 running
    guarantee("10000003", "2", "2011-01-01", "0", "2009-01-01"); // 2 is none: its date does not count
    f = open<TfrmQAI080>();

    // The default search lists every serving employee, with or without guarantees, by expiry.
    driver->press(Qt::Key_F3);
    // 10000002 leads with 2009-06-30 and 10000003 follows with 2011-01-01; the two employees
    // without a guarantee row come last. If the 2009-01-01 of the unused second guarantee counted,
    // 10000003 would come first.
    EXPECT_EQ(column(f->cdsAssu, "EMP_NO"), QStringList({ "10000002", "10000003", "10000001", "10000005" }));
    // Type "0" is named 없음, while an employee with no row at all has an empty name.
    EXPECT_EQ(column(f->cdsAssu, "ASSU_2_TYPE_NAME"), QStringList({ "보증보험", "없음", "", "" }));
    EXPECT_EQ(f->cdsAssu->fieldByName("ASSU_1_AMT").displayText(), "5,000,000");
    driver->press(Qt::Key_F8);

    // At 2010-01-01 option 2 finds 10000002 by its second guarantee (2011-06-30) and 10000003 by
    // its first (2011-01-01). Option 3 finds 10000002 by its first (2009-06-30), but not 10000003,
    // whose only earlier date belongs to type "0". At 2009-01-01 no counted guarantee has expired
    // yet.
    const struct
    {
        int option;
        const char *date;
        QStringList found;
    } cases[] = {
        { 2, "20100101", { "10000002", "10000003" } }, // 미경과
        { 3, "20100101", { "10000002" } }, // 경과
        { 3, "20090101", {} },
    };
    for (const auto &c : cases) {
        search(c.option, c.date);
        EXPECT_EQ(column(f->cdsAssu, "EMP_NO"), c.found) << c.option << " " << c.date;
        driver->press(Qt::Key_F8);
    }
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(',').toStdString();
    // These options compare with one reference date, so only the first date field shows, under its
    // own label.
    EXPECT_TRUE(f->medSelectEndDateFrom->isVisible());
    EXPECT_FALSE(f->medSelectEndDateTo->isVisible());
    EXPECT_EQ(f->lblSearchEndDate->text(), "기준일자");

    // An empty reference date stops the search before it lists anything. No message has come up so
    // far, so the whole list of texts can be compared without clearing it.
    search(2, "");
    EXPECT_EQ(dialogs.texts(), QStringList { "기준일자를 제대로 입력하세요." });
    EXPECT_EQ(f->Mode, 0);
}

TEST_F(QAI080Test, GuaranteeTwoNoneLocksItsFields)
{
    f = open<TfrmQAI080>();
    type("edtSearchEMP_NO", "10000003");
    driver->press(Qt::Key_F3);
    driver->press(Qt::Key_F8); // Edit needs a listed row; New needs browse mode
    driver->press(Qt::Key_F3);
    f->cdsAssu->first();
    driver->press(Qt::Key_F4);
    ASSERT_EQ(f->Mode, 3);
    EXPECT_EQ(f->dedEMP_NO->text(), "10000003");
    EXPECT_EQ(f->g2.cmbTYPE->code(), "0");
    EXPECT_EQ(f->cdsAssu->fieldByName("ASSU_2_TYPE").asString(), "0");
    // dedADDR1 is not in this list because it stays disabled even when guarantee 2 is open, so it
    // would prove nothing.
    for (QWidget *w : std::initializer_list<QWidget *> {
             f->g2.dedNAME, f->g2.dedSOC_ID, f->g2.medEND_DATE, f->g2.dedTAX, f->g2.dedAMT, f->g2.ppwZIP })
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(f->g1.dedNAME->isEnabled());

    choose("cmbASSU_1_TYPE", "1");
    type("dedASSU_1_NAME", "김보증");
    type("dedASSU_1_SOC_ID", "1234567890123");
    type("medASSU_1_END_DATE", "20271231");
    type("dedASSU_1_TAX", "1000");
    type("dedASSU_1_AMT", "30000000");
    // For a personal guarantor the save checks the resident number and refuses these 13 digits. An
    // empty number passes, as the later save shows, so clearing the field is enough to go on.
    driver->press(Qt::Key_F2);
    EXPECT_EQ(lastText(), "보증1주민번호를 제대로 입력하세요.");
    type("dedASSU_1_SOC_ID", "");

    // 인보증 opens guarantee 2, whose checks then apply.
    choose("cmbASSU_2_TYPE", "1");
    EXPECT_TRUE(f->g2.dedNAME->isEnabled());
    EXPECT_FALSE(f->g2.dedADDR1->isEnabled()); // read-only: filled by the address look-ups only
    driver->press(Qt::Key_F2);
    EXPECT_EQ(lastText(), "보증2성명(보험사)을 입력하세요.");

    // Back to 없음: guarantee 2 is skipped and saved empty.
    type("dedASSU_2_NAME", "이보증");
    // Choosing "0" also clears the name just typed, so no leftover text reaches the table.
    choose("cmbASSU_2_TYPE", "0");
    EXPECT_EQ(f->g2.dedNAME->text(), "");
    dialogs.clear();
    driver->press(Qt::Key_F2);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(',').toStdString();
    // FN_ZA010MS_04 turns the protected columns back into readable text. Both come back as one
    // blank, although the raw column is not equal to a blank, as the count below shows.
    EXPECT_EQ(rows("SELECT ASSU_1_TYPE, ASSU_1_NAME, ASSU_1_END_DATE, ASSU_1_TAX, ASSU_1_AMT, ASSU_2_TYPE, "
                   "ASSU_2_NAME, FN_ZA010MS_04(ASSU_1_SOC_ID), FN_ZA010MS_04(ASSU_2_ADDR1), U_EMP_NO FROM QA080MS"),
        QStringList { "1|김보증|2027-12-31|1000|30000000|0|| | |10000001" }); // empty: a protected blank
    // Personal values are stored protected.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QA080MS WHERE ASSU_1_SOC_ID = ' '"), QStringList { "0" });
    snapshot("QAI080");
}

TEST_F(QAI080Test, EditOnAnEmployeeWithoutAGuaranteeInsertsTheRow)
{
    f = open<TfrmQAI080>();
    type("edtSearchEMP_NO", "10000002");
    driver->press(Qt::Key_F3);
    // The employee is listed although QA080MS holds no row yet, which gives F5 something to work
    // on.
    ASSERT_EQ(column(f->cdsAssu, "EMP_NO"), QStringList { "10000002" });
    driver->press(Qt::Key_F5);
    choose("cmbASSU_1_TYPE", "2");
    type("dedASSU_1_NAME", "서울보증보험");
    type("dedASSU_1_SOC_ID", "1234567890123"); // not checked for insurance
    type("medASSU_1_END_DATE", "20261231");
    type("dedASSU_1_TAX", "0500"); // the key filter refuses the leading zero
    type("dedASSU_1_AMT", "1000");
    driver->press(Qt::Key_F2);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(',').toStdString();
    EXPECT_EQ(rows("SELECT EMP_NO, ASSU_1_TYPE, ASSU_1_NAME, FN_ZA010MS_04(ASSU_1_SOC_ID), ASSU_1_TAX FROM QA080MS"),
        QStringList { "10000002|2|서울보증보험|1234567890123|500" });
    // The department name is in the list straight after the save, without another search.
    EXPECT_EQ(column(f->cdsAssu, "EMP_AFF_DEPT_NAME"), QStringList { "영업팀" });

    // A second New for the same employee is a duplicate.
    driver->press(Qt::Key_F4);
    choose("cmbASSU_1_TYPE", "2");
    type("dedASSU_1_NAME", "다른보험");
    type("medASSU_1_END_DATE", "20261231");
    type("dedASSU_1_TAX", "1");
    type("dedASSU_1_AMT", "1");
    // The employee number was not typed again: New keeps 10000002, for whom the edit above has
    // just stored a row.
    driver->press(Qt::Key_F2);
    EXPECT_EQ(lastCaption(), "중복");
}

TEST_F(QAI080Test, AUserWithoutTheAffiliationRightCanOnlySearch)
{
    guarantee("10000005", "1", "2027-01-01", "0", "");
    // The user must be set before the form opens, since the search field is already filled with
    // this number when open() returns.
    SessionEmpNo = QStringLiteral("10000005");
    f = open<TfrmQAI080>();
    EXPECT_EQ(f->edtSearchEMP_NO->text(), "10000005");
    driver->press(Qt::Key_F3);
    EXPECT_EQ(column(f->cdsAssu, "EMP_NO"), QStringList { "10000005" });
    for (auto *b : { f->bbtAdd, f->bbtEdit, f->bbtDelete, f->bbtExcel })
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
}

} // namespace
