/*
 * Tests the QEI113 screen, which keeps the persons of an employee's year in QE023DT and carries
 * their card amounts into the employee's QE020MS row. The fixture seeds the employee, a child
 * parameter and two months of premiums; person() inserts rows by SQL before searched() loads them,
 * while addPerson() enters them through the screen. The tests then follow saves, deletes and
 * renumbering into both tables, check the grid's groups and totals, and cover the refusals for a
 * filed year and for a closed input period.
 */
#include "framework/lib/DataModule.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "settlement/QEI113.h"
#include "settlement/ReportViewers.h"
#include "settlement/YearEndSearch.h"
#include "tests/settlement/YearEndScreenFixture.h"

#include <QApplication>

using namespace insa;

namespace {

class QEI113Test : public test::YearEndScreenTest
{
protected:
    void SetUp() override
    {
        YearEndScreenTest::SetUp();
        employee("10200001", "홍길동", "2010-01-01");
        baseRow("10200001", "2025");
        // AMT_FROM 8 is the age limit behind the child box cases: for 2025 a birth year of 2017
        // gives 8 and passes, 2018 gives 7 and does not.
        exec("INSERT INTO QH027MS (FROM_DATE, PARM_CODE, SEQ_NO, AMT_FROM, BASE_AMT) VALUES "
             "('2023-01-01', 'CHILD', 1, 8, 150000)");
        // The two months add up to the premiums expected on the employee's own row: 100000 +
        // 110000 = 210000 and 20000 + 21000 = 41000.
        exec("INSERT INTO QE021DT (EMP_NO, YCAL_YEAR, YCAL_PAY_YM, YCAL_HINS_AMT, YCAL_EINS_AMT) VALUES "
             "('10200001', '2025', '202501', 100000, 20000), ('10200001', '2025', '202502', 110000, 21000)");
    }
    TfrmQEI113 *searched()
    {
        auto *f = open<TfrmQEI113>();
        f->search->medSearchYCAL_YEAR->setText("2025");
        f->search->edtSearchEMP_NO->setText("10200001");
        driver->press(Qt::Key_F3);
        return f;
    }
    void person(int seq, const char *relation, const char *extra = "", const char *values = "")
    {
        // extra continues the column list and values the value list, so each has to begin with a
        // comma and both must name the same number of items. Left empty, they give a person
        // without amounts.
        exec(QStringLiteral("INSERT INTO QE023DT (YCAL_YEAR, EMP_NO, YCAL_SEQ_NO, YCAL_RERA, YCAL_NAME, YCAL_RESI%3)"
                            " VALUES ('2025', '10200001', %1, '%2', '가족', FN_ZA010MS_03('8001011234567')%4)")
                 .arg(seq)
                 .arg(QLatin1String(relation), QLatin1String(extra), QLatin1String(values)));
    }
    // Setting the index from code does not emit activated, which Qt reserves for a choice by the
    // user, so it is emitted by hand. Pending events are then processed before the next step looks
    // at the screen.
    static void choose(widgets::ComboBox *combo, int index)
    {
        combo->setCurrentIndex(index);
        Q_EMIT combo->activated(index);
        QApplication::processEvents();
    }
    // A new person with a resident number and a credit-card amount of each source.
    void addPerson(TfrmQEI113 *f, int relation, const char *card, const char *card2)
    {
        driver->press(Qt::Key_F4);
        choose(f->cmbYCAL_RERA, relation);
        driver->type("dbeYCAL_NAME", "가족");
        driver->type("medYCAL_RESI", "8001011234567");
        driver->type("dbeYCAL_CARD_AMT", card);
        driver->type("dbeYCAL_CARD2_AMT", card2);
        // The typed 999 must not survive the save: the employee's row ends with 210000 from the
        // monthly pay and the spouse's with 0.
        driver->type("dbeYCAL_INSU_12_AMT", "999");
        driver->press(Qt::Key_F2);
    }
    QString master(const char *column)
    {
        return scalar(QStringLiteral("SELECT %1 FROM QE020MS WHERE EMP_NO = '10200001' AND YCAL_YEAR = '2025'")
                          .arg(QLatin1String(column)));
    }
};

TEST_F(QEI113Test, NewPersonsTakeTheirPremiumsAndTheCardSumsFollowSaveAndDelete)
{
    auto *f = searched();
    EXPECT_TRUE(f->cdsDef->isEmpty());
    addPerson(f, 0, "1000000", "200000");
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().text, "도서공연비를 수정하였을경우 연말정산기초입력사항도 수정하시기 바랍니다.");
    EXPECT_EQ(dialogs.shown().first().caption, "입력확인");
    addPerson(f, 3, "300000", "0");
    // The employee's own row takes the premiums of his monthly pay, a spouse none.
    EXPECT_EQ(rows("SELECT YCAL_SEQ_NO, YCAL_RERA, YCAL_INSU_12_AMT, YCAL_INSU_14_AMT, FN_ZA010MS_04(YCAL_RESI) FROM "
                   "QE023DT ORDER BY YCAL_SEQ_NO"),
        (QStringList { "1|0|210000|41000|8001011234567", "2|3|0|0|8001011234567" }));
    expectAudited(QStringLiteral("QE023DT"), QStringLiteral("1 = 1"));
    // Both sources of both persons are added: 1000000 + 200000 + 300000 + 0 = 1500000.
    EXPECT_EQ(master("YCAL_NTXD_4_1_AMT"), "1500000");
    EXPECT_EQ(master("U_EMP_NO"), "10000001");
    EXPECT_EQ(f->cdsDef->recordCount(), 2);
    // The cursor stays on the person just saved, so the F9 below deletes number 2 and takes its
    // 300000 out of the sum, leaving 1200000.
    EXPECT_EQ(f->cdsDef->fieldByName("YCAL_SEQ_NO").asString(), "2");

    // A deleted person leaves the sums at once.
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F9);
    EXPECT_EQ(rows("SELECT YCAL_SEQ_NO FROM QE023DT"), QStringList { "1" });
    EXPECT_EQ(master("YCAL_NTXD_4_1_AMT"), "1200000");
}

// The person grid groups its columns under the captions of the declaration; every column shows a
// field of the person rows.
TEST_F(QEI113Test, PersonGridGroupsItsColumns)
{
    person(1, "0");
    auto *f = searched();
    ASSERT_EQ(f->cdsDef->recordCount(), 1);
    // Each group is written as caption:first field-last field, so a column moved across a border
    // changes the text.
    QStringList groups;
    for (const widgets::GridBand &b : f->rgrDef->bands())
        groups << b.caption + u':' + f->rgrDef->column(b.first).field + u'-' + f->rgrDef->column(b.last).field;
    EXPECT_EQ(groups,
        (QStringList { "기본정보:YCAL_SEQ_NO-YCAL_ONE_TYPE", "공제여부:YCAL_INSU_YN-YCAL_INSU_20_YN",
            "국세청자료:YCAL_INSU_AMT-YCAL_INSU_21_AMT", "기타 자료:YCAL_INSU2_AMT-YCAL_INSU_22_AMT",
            "신용카드외(국세청):YCAL_CARD_AMT-YCAL_TRAN_AMT", "신용카드외(기타):YCAL_CARD2_AMT-YCAL_BOOK2_3M_AMT",
            "사용액 합계:YCAL_CARD_TOT_AMT-YCAL_TRAN_TOT_AMT" }));
    // A column bound to a name the dataset does not have is caught here, with the field name in
    // the message.
    for (const widgets::GridColumn &c : f->rgrDef->columns())
        EXPECT_NE(f->cdsDef->findField(c.field), nullptr) << c.field.toStdString();
    // The last group ends at YCAL_TRAN_TOT_AMT, so this closing column stands outside the groups.
    EXPECT_EQ(f->rgrDef->columns().constLast().field, "YCAL_MART2_PRE_YEAR_AMT");
}

// Each person's six totals add both sources and every period split, also those without an input
// here; the previous year's market amounts stay out. Worked case of the first person:
// card 100,000 + 20,000 + 3,000 + 400 + 50 + 6 = 123,456; debit 1,000 + 2 = 1,002; cash
// 500 + 60 + 7 = 567; books 10,000 + 2,000 + 300 = 12,300; market 7,000 + 800 = 7,800 (not the
// 999,999 of last year); transit 40,000 + 5,000 = 45,000. The second person has no amount: 0.
TEST_F(QEI113Test, EachPersonShowsTheSixYearTotals)
{
    // The amounts of one total occupy different digits, so a wrong sum points to its field:
    // without YCAL_CARD2_3M_AMT the card total would read 123,406. The columns and the values pair
    // up by position.
    person(1, "0",
        ", YCAL_CARD_AMT, YCAL_CARD_3M_AMT, YCAL_CARD_7M_AMT, YCAL_CARD2_AMT, YCAL_CARD2_3M_AMT, YCAL_CARD2_7M_AMT"
        ", YCAL_DEBT_AMT, YCAL_DEBT2_7M_AMT, YCAL_CASH_AMT, YCAL_CASH_3M_AMT, YCAL_CASH_7M_AMT"
        ", YCAL_BOOK_AMT, YCAL_BOOK_3M_AMT, YCAL_BOOK2_7M_AMT, YCAL_MART_3M_AMT, YCAL_MART2_AMT"
        ", YCAL_MART_PRE_YEAR_AMT, YCAL_TRAN_AMT, YCAL_TRAN2_3M_AMT",
        ", 100000, 20000, 3000, 400, 50, 6, 1000, 2, 500, 60, 7, 10000, 2000, 300, 7000, 800, 999999, 40000, 5000");
    person(2, "3");
    auto *f = searched();
    ASSERT_EQ(f->cdsDef->recordCount(), 2);
    const struct
    {
        const char *field, *title, *first;
    } totals[] = { { "YCAL_CARD_TOT_AMT", "신용카드", "123,456" }, { "YCAL_DEBT_TOT_AMT", "직불카드", "1,002" },
        { "YCAL_CASH_TOT_AMT", "현금영수증", "567" }, { "YCAL_BOOK_TOT_AMT", "도서공연", "12,300" },
        { "YCAL_MART_TOT_AMT", "전통시장", "7,800" }, { "YCAL_TRAN_TOT_AMT", "대중교통", "45,000" } };
    for (const auto &t : totals) {
        // The column is looked up by field, so the test does not depend on its position. The
        // assertion stops a negative result from being used as an index.
        const int c = f->rgrDef->columnOf(QLatin1String(t.field));
        ASSERT_GE(c, 0) << t.field;
        EXPECT_EQ(f->rgrDef->column(c).title, QString::fromUtf8(t.title));
        EXPECT_EQ(column(f->rgrDef, c), (QStringList { QString::fromUtf8(t.first), "0" })) << t.field;
    }
}

TEST_F(QEI113Test, EditRenumbersThroughTheOldNumberAndSavesADisabilityOfTwoAsOne)
{
    person(1, "0");
    person(2, "4", ", YCAL_OBST", ", '2'");
    auto *f = searched();
    ASSERT_EQ(f->cdsDef->recordCount(), 2);
    // F5 edits the current row, so the cursor first moves to person 2, the one stored with a
    // disability of 2.
    f->cdsDef->last();
    EXPECT_TRUE(f->chkYCAL_OBST_YN->isChecked());
    EXPECT_EQ(column(f->rgrDef, f->rgrDef->columnOf("YCAL_OBST_YN")).last(), "공제");
    driver->press(Qt::Key_F5);
    driver->type("dbeYCAL_SEQ_NO", "5");
    driver->press(Qt::Key_F2);
    // The row is found by its old number 2 and becomes 5, with no second row left behind. The
    // check box only knows on and off, so the stored 2 is shown as checked and written back as 1.
    // Person 1 stays as it was.
    EXPECT_EQ(rows("SELECT YCAL_SEQ_NO, YCAL_OBST FROM QE023DT ORDER BY YCAL_SEQ_NO"), (QStringList { "1|", "5|1" }));
    EXPECT_EQ(f->Mode, 1);
}

TEST_F(QEI113Test, TheChildBoxFollowsTheBirthYearAndTheRelation)
{
    person(1, "3");
    auto *f = searched();
    driver->press(Qt::Key_F5);
    // The seventh digit 3 or 4 marks a birth from 2000 on, so the numbers stand for 2017, 2018 and
    // 2005. The birth in 2005 shows that being well above the age limit does not disable the box.
    for (const auto &[number, enabled] :
        { std::pair { "1712314234567", true }, { "1801014234567", false }, { "0501013234567", true } }) {
        driver->type("medYCAL_RESI", number);
        // Leaving the field completes the entry of the number before the box is examined.
        driver->focus("dbeYCAL_NAME");
        EXPECT_EQ(f->chkYCAL_CHID_YN->isEnabled(), enabled) << number;
    }
    // A spouse is no child.
    driver->click("chkYCAL_CHID_YN");
    // The last number entered was the one of 2005, which leaves the box enabled, so this refusal
    // comes from the relation alone.
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().text, "7세이상,7세미만 취학 아동 경우에만 선택 가능합니다 ");
    EXPECT_EQ(dialogs.shown().first().caption, "조건오류");
    EXPECT_FALSE(f->chkYCAL_CHID_YN->isChecked());
    choose(f->cmbYCAL_RERA, 4);
    driver->click("chkYCAL_CHID_YN");
    // The count is still 1: with relation 4 the same click passes without a message.
    EXPECT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(f->chkYCAL_CHID_YN->isChecked());
    driver->press(Qt::Key_F2);
    EXPECT_EQ(rows("SELECT YCAL_RERA, YCAL_CHID FROM QE023DT"), QStringList { "4|1" });
    screenshot(f, QStringLiteral("QEI113"));
}

TEST_F(QEI113Test, AFiledYearRefusesChangesAndChecksComeFirst)
{
    person(1, "0");
    auto *f = searched();
    driver->press(Qt::Key_F4);
    EXPECT_EQ(f->cdsDef->fieldByName("YCAL_SEQ_NO").asString(), "2");
    driver->type("dbeYCAL_NAME", "");
    driver->press(Qt::Key_F2);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().text, "성명을 입력하세요");
    // F8 drops the unsaved person 2, so the edit and delete below meet person 1 and the table
    // still holds one row.
    driver->press(Qt::Key_F8);

    // The year is closed behind the open screen and no new search follows, so F5 and F9 have to
    // look at the stored flag when they are pressed.
    exec("UPDATE QE020MS SET YCAL_CLOSE_YN = 'Y'");
    driver->press(Qt::Key_F5);
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown().last().text, "파일생성이 완료되었으므로, 수정 할수 없습니다.");
    EXPECT_EQ(dialogs.shown().last().caption, "수정불가");
    driver->press(Qt::Key_F9);
    EXPECT_EQ(dialogs.shown().last().text, "파일생성이 완료되었으므로, 삭제 할수 없습니다.");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QE023DT"), QStringList { "1" });
}

TEST_F(QEI113Test, TheDeclarationOpensWithTheSearchFieldsEvenEmpty)
{
    // No search is run, so the parameters come from the search fields and not from a loaded
    // employee. An empty number still keeps its brackets: /rp [2025] [].
    for (const char *empNo : { "10200001", "" }) {
        auto *f = open<TfrmQEI113>();
        f->search->medSearchYCAL_YEAR->setText("2025");
        f->search->edtSearchEMP_NO->setText(QLatin1String(empNo));
        driver->click("BitBtn1");
        TfrmQEP113 *viewer = nullptr;
        // The button hands back no pointer, so the viewer is picked out of the application's
        // top-level windows by its type.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *v = qobject_cast<TfrmQEP113 *>(w))
                viewer = v;
        ASSERT_NE(viewer, nullptr);
        EXPECT_EQ(viewer->ReportParams, QStringLiteral("/rp [2025] [%1]").arg(QLatin1String(empNo)));
        // Both windows go before the next round; a viewer left over could otherwise be found in
        // place of the new one.
        delete viewer;
        delete f;
    }
}

TEST_F(QEI113Test, ASelfServiceUserOutsideTheInputPeriodOnlyBrowses)
{
    const QString year = selfServiceYear();
    employee("10200002", "김철수", "2010-01-01");
    baseRow("10200002", year);
    // The user is switched before the screen opens, because the year field is expected to be
    // locked right after open().
    signInAs("10200002");
    // The period runs from ten days ago to yesterday on the server's calendar, so it has just
    // ended. The search still finds the user's own row without a number being typed, but adding
    // and editing stay disabled.
    inputPeriod(year, serverDay(-10), serverDay(-1));
    auto *f = open<TfrmQEI113>();
    EXPECT_FALSE(f->search->medSearchYCAL_YEAR->isEnabled());
    driver->press(Qt::Key_F3);
    EXPECT_EQ(f->cdsEmp->fieldByName("EMP_NO").asString(), "10200002");
    EXPECT_FALSE(f->bbtAdd->isEnabled());
    EXPECT_FALSE(f->bbtEdit->isEnabled());
    // Yesterday to tomorrow includes today. The same window takes up the new period after F8 and
    // another search, without being reopened.
    inputPeriod(year, serverDay(-1), serverDay(1));
    driver->press(Qt::Key_F8);
    driver->press(Qt::Key_F3);
    EXPECT_TRUE(f->bbtAdd->isEnabled());
}

} // namespace
