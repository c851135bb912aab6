/*
 * Drives the screen that picks the employees for an interim settlement and checks its two lists,
 * candidates and targets, against the rows of QE010MS. The arrow buttons move employees between
 * the lists in memory only; the save button then brings the table in line, adding new targets and
 * deleting removed ones. Targets already saved or processed keep their figures throughout. Each
 * test starts from the search made in SetUp, so the lists are filled before its first step.
 */
#include "settlement/QEI030.h"

#include "platform/data/DataSet.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"
#include "tests/framework/settings/SettingsFixture.h"
#include "tests/settlement/RetirementFixture.h"
#include "tests/support/QtPrinters.h"

#include <QMessageBox>

using namespace insa;

namespace {

// The targets of the interim settlement of 2020-06-30. Candidates: 30000001 (twelve months to
// the day) and 30000007; not candidates: 30000002 (a day short), 30000003 (reckoned from the
// date), 30000008 (left). Targets: 30000004 saved with inputs, 30000005 processed, 30000006 blank.
class QEI030Test : public test::SettingsTest
{
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        const test::ExecSql sql = [this](const QString &text) { exec(text); };
        test::insertRetirementTables(sql);
        // The start dates lie around the twelve-month limit: 2019-07-01 to 2020-06-30 is a full
        // year, while a start on 2019-07-02 misses it by one day.
        const struct
        {
            const char *empNo;
            const char *workBgn;
            const char *retDate;
        } people[]
            = { { "30000001", "2019-07-01", "" }, { "30000002", "2019-07-02", "" }, { "30000003", "2015-01-01", "" },
                  { "30000004", "2015-01-01", "" }, { "30000005", "2015-01-01", "" }, { "30000006", "2015-01-01", "" },
                  { "30000007", "2016-03-01", "" }, { "30000008", "2015-01-01", "2020-05-31" } };
        for (const auto &p : people)
            test::insertServingEmployee(
                sql, QLatin1String(p.empNo), QLatin1String(p.workBgn), QLatin1String(p.retDate));
        // This employee has served long enough by his entry date. Only the later start of his
        // retirement period keeps him off the candidates.
        exec("UPDATE QA010MS SET EMP_RET_BGN_DATE = '2020-06-30' WHERE EMP_NO = '30000003'");
        exec("UPDATE QA010MS SET EMP_AFF_DEPT_CODE = '0000' WHERE EMP_NO = '10000001'");
        // The three rows differ in their flag: N for saved, Y for processed, and NULL for a target
        // without any input. The amounts 100 and 200 are markers that show later whether a row was
        // kept or written anew.
        exec("INSERT INTO QE010MS (EMP_NO, RCAL_RET_DATE, RCAL_TYPE, RCAL_CALC_YN, RCAL_MNG_NO, RCAL_BGN_DATE, "
             "RCAL_SAL_1_AMT) VALUES ('30000004', '2020-06-30', '2', 'N', '  ', '2015-01-01', 100), ('30000005', "
             "'2020-06-30', '2', 'Y', '20200001', '2015-01-01', 200), ('30000006', '2020-06-30', '2', NULL, NULL, "
             "'2015-01-01', 0)");
        // Another date's blank row is never touched.
        exec("INSERT INTO QE010MS (EMP_NO, RCAL_RET_DATE, RCAL_TYPE) VALUES ('30000006', '2019-06-30', '2')");
        // The date has to be in its field before F3, which searches with what the field holds.
        f = open<TfrmQEI030>();
        f->medSearchRCAL_RET_DATE->setText(QStringLiteral("2020-06-30"));
        driver->focus(QStringLiteral("medSearchRCAL_RET_DATE"));
        driver->press(Qt::Key_F3);
    }

    // Sorts the numbers so that the tests do not depend on the order of the list, and reads by row
    // index, which leaves the current row where it is.
    static QStringList numbers(data::DataSet *ds)
    {
        QStringList out;
        for (int r = 0; r < ds->recordCount(); ++r)
            out << ds->textAt(r, ds->fieldByName(QStringLiteral("EMP_NO")).index());
        out.sort();
        return out;
    }
    // NULL shows as a dash, while a management number of blanks shows as nothing. That keeps the
    // blank row of 30000004 apart from targets that never had a number.
    QStringList stored()
    {
        return rows(QStringLiteral(
            "SELECT EMP_NO, COALESCE(RCAL_CALC_YN, '-'), COALESCE(TRIM(RCAL_MNG_NO), '-'), COALESCE(RCAL_BGN_DATE, "
            "'-'), RCAL_SAL_1_AMT FROM QE010MS WHERE RCAL_RET_DATE = '2020-06-30' ORDER BY EMP_NO"));
    }
    // Clears the old dialogs so that lastMessage speaks of this click, and puts the answer in
    // place beforehand, because the confirmation appears during the click.
    void click(const char *button, bool answerYes = false)
    {
        dialogs.clear();
        if (answerYes)
            dialogs.answer(QMessageBox::Yes);
        driver->click(QLatin1String(button));
    }
    // The buttons for a single employee act on the current row, so it has to be set before they
    // are clicked.
    void select(data::DataSet *ds, const char *empNo)
    {
        ASSERT_TRUE(ds->locate(QStringLiteral("EMP_NO"), { QString::fromLatin1(empNo) })) << empNo;
    }
    // Joins caption and text with a colon, so that one comparison covers both; empty if no dialog
    // was shown.
    QString lastMessage() const
    {
        return dialogs.shown().isEmpty() ? QString()
                                         : dialogs.shown().last().caption + u':' + dialogs.shown().last().text;
    }

    TfrmQEI030 *f = nullptr;
};

TEST_F(QEI030Test, TheListsOfTheDate)
{
    ASSERT_EQ(f->Mode, 1);
    EXPECT_EQ(numbers(f->cdsEmp), (QStringList { "30000001", "30000007" }));
    EXPECT_EQ(numbers(f->cdsDef), (QStringList { "30000004", "30000005", "30000006" }));
    EXPECT_TRUE(f->bbtTargetSave->isEnabled());
    screenshot(f, QStringLiteral("QEI030"));
}

// The typed start of the numbers is plain text: "%" and "_" stand for themselves.
TEST_F(QEI030Test, TheTypedNumberIsTheStartOfTheCandidatesNumbers)
{
    // As a wildcard, "%" would list both candidates and "3000000_" would match their eight digits.
    // The empty results show that neither sign is treated as one.
    const struct
    {
        const char *typed;
        QStringList candidates;
    } cases[] = { { "3000000", { "30000001", "30000007" } }, { "30000007", { "30000007" } }, { "%", {} },
        { "3000000_", {} }, { "_", {} } };
    for (const auto &c : cases) {
        // F8 leaves the previous search, so the date has to be typed again for each case.
        driver->press(Qt::Key_F8);
        f->medSearchRCAL_RET_DATE->setText(QStringLiteral("2020-06-30"));
        f->edtSearchEMP_NO->setText(QLatin1String(c.typed));
        driver->focus(QStringLiteral("medSearchRCAL_RET_DATE"));
        driver->press(Qt::Key_F3);
        EXPECT_EQ(numbers(f->cdsEmp), c.candidates) << c.typed;
    }
}

TEST_F(QEI030Test, SavingKeepsTheWorkDoneAndDropsTheRemovedTargets)
{
    // 30000006 goes back to the candidates, 30000001 becomes a target.
    select(f->cdsDef, "30000006");
    click("sbtRemoveOne");
    select(f->cdsEmp, "30000001");
    click("sbtMoveOne");
    // The lists have changed already, but the table has not: it follows with the save below.
    EXPECT_EQ(numbers(f->cdsEmp), (QStringList { "30000006", "30000007" }));
    click("bbtTargetSave", true);
    EXPECT_EQ(lastMessage(), "저장완료:대상자 저장이 완료 되었습니다.");
    // The blank row of 30000006 is deleted and 30000001 is added with just his start date and an
    // amount of 0. The amounts 100 and 200 are still there, so the kept targets were not deleted
    // and inserted again.
    EXPECT_EQ(stored(),
        (QStringList {
            "30000001|-|-|2019-07-01|0", "30000004|N||2015-01-01|100", "30000005|Y|20200001|2015-01-01|200" }));
    expectAudited(QStringLiteral("QE010MS"), QStringLiteral("EMP_NO = '30000001'"));
    EXPECT_EQ(numbers(f->cdsDef), (QStringList { "30000001", "30000004", "30000005" }));
    // The same employee's row for 2019-06-30 survives, because the save deletes only rows of the
    // date searched.
    EXPECT_EQ(rows(QStringLiteral("SELECT EMP_NO FROM QE010MS WHERE RCAL_RET_DATE = '2019-06-30'")),
        QStringList { "30000006" });
}

TEST_F(QEI030Test, RemovingAllKeepsTheProcessedTarget)
{
    click("sbtRemoveAll", true);
    EXPECT_EQ(lastMessage(), "삭제완료:[사원◀대상자] 전체 삭제가 완료 되었습니다.");
    EXPECT_EQ(numbers(f->cdsDef), QStringList { "30000005" });
    // The removed targets join the candidates, including 30000004, whose saved inputs do not hold
    // him back. Only the processed 30000005 stays.
    EXPECT_EQ(numbers(f->cdsEmp), (QStringList { "30000001", "30000004", "30000006", "30000007" }));
    click("bbtTargetSave", true);
    // Saving after the removal deletes the rows of 30000004 and 30000006, so the inputs saved for
    // 30000004 are gone from the table.
    EXPECT_EQ(stored(), QStringList { "30000005|Y|20200001|2015-01-01|200" });

    // One processed target refuses its removal.
    select(f->cdsDef, "30000005");
    click("sbtRemoveOne");
    EXPECT_EQ(
        lastMessage(), "삭제불가:사원번호 : [30000005] 사원\r\r중간정산 처리된 사원은 대상자에서 삭제 할수 없습니다.");
    EXPECT_EQ(numbers(f->cdsDef), QStringList { "30000005" });
}

TEST_F(QEI030Test, ATargetIsNotAddedTwice)
{
    // A candidate that is a target already (as another workstation's save can leave the lists).
    f->cdsEmp->append();
    // The row is added to the list in memory only, which imitates the outdated list without a
    // second session.
    f->cdsEmp->fieldByName(QStringLiteral("EMP_NO")).setAsString(QStringLiteral("30000004"));
    f->cdsEmp->fieldByName(QStringLiteral("EMP_K_NAME")).setAsString(QStringLiteral("사원"));
    f->cdsEmp->post();
    select(f->cdsEmp, "30000004");
    click("sbtMoveOne");
    EXPECT_EQ(lastMessage(), "추가불가:사원번호 : [30000004] 사원\r\r대상자에 이미 존재합니다.");

    // Moving all skips him silently and moves the others.
    click("sbtMoveAll", true);
    EXPECT_EQ(lastMessage(), "추가완료:[사원▶대상자] 전체 추가가 완료 되었습니다.");
    // The skipped employee stays among the candidates instead of being dropped from the list.
    EXPECT_EQ(numbers(f->cdsEmp), QStringList { "30000004" });
    EXPECT_EQ(numbers(f->cdsDef), (QStringList { "30000001", "30000004", "30000005", "30000006", "30000007" }));
    click("bbtTargetSave", true);
    // 30000004 appears once and still has his amount of 100: the double entry has neither added a
    // second row nor reset the first. The new targets start without a flag.
    EXPECT_EQ(stored(),
        (QStringList { "30000001|-|-|2019-07-01|0", "30000004|N||2015-01-01|100", "30000005|Y|20200001|2015-01-01|200",
            "30000006|-|-|2015-01-01|0", "30000007|-|-|2016-03-01|0" }));
}

} // namespace
