/*
 * Drives the wage screen through searching, adding, changing and deleting a labourer's dated wage
 * rows, and checks how the labourer's master row follows them. Departments, labourers and wage
 * rows are three linked datasets, so openOn() places the department before it looks for the
 * labourer. The tests work with the function keys and read the result from the tables with cell(),
 * master() and stanDates() as well as from the form. Mode is 0 before a search, 1 after one, 2
 * while changing and 3 while adding. Confirmations are scripted before the key that raises them.
 */
#include "database/procs/labour/pay/WageRows.h"
#include "labour/pay/QGI060.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/MaskEdit.h"
#include "tests/support/LabourScreenFixture.h"

#include <QDate>

using namespace insa;

namespace {

class WageMasterTest : public test::LabourScreenFixture
{
protected:
    // The screen searched over 2025 with the labourer 나일용 (16250002, HR department 2200, wage
    // rows from 2025-05-10 in 2200 and from 2025-07-01 in 3300) chosen.
    TfrmQGI060 *openOn(const QString &labNo = QStringLiteral("16250002"))
    {
        auto *f = open<TfrmQGI060>();
        f->medOptBgnDate->setText(QStringLiteral("2025-01-01"));
        f->medOptEndDate->setText(QStringLiteral("2025-12-31"));
        driver->press(Qt::Key_F3);
        EXPECT_EQ(f->Mode, 1);
        // The department comes first, since the list of labourers belongs to the department the
        // dataset stands on.
        EXPECT_TRUE(f->cdsQG060Dept->locate(QStringLiteral("AFF_CODE"), { QStringLiteral("2200") }));
        EXPECT_TRUE(f->cdsQG060->locate(QStringLiteral("LAB_NO"), { labNo }));
        return f;
    }

    QString cell(const QString &sql)
    {
        db::Query q(db(), sql);
        q.exec();
        return q.next() ? q.str(0) : QStringLiteral("<none>");
    }

    // Gives WORK_AREA and DEPT_CODE as one text, for example "3300/2200". The first part follows
    // the latest wage row's affiliation, as the tests on saving and deleting show.
    QString master(const QString &labNo = QStringLiteral("16250002"))
    {
        return cell(QStringLiteral("SELECT WORK_AREA || '/' || DEPT_CODE FROM QG010MS WHERE LAB_NO = '%1'").arg(labNo));
    }

    // The order is set in the query, so the lists compared in the tests run from the oldest date
    // to the newest, the reverse of the grid.
    QStringList stanDates(const QString &labNo = QStringLiteral("16250002"))
    {
        db::Query q(db(), QStringLiteral("SELECT STAN_DATE FROM QG060MS WHERE LAB_NO = :pNO ORDER BY STAN_DATE"));
        q.bind(QStringLiteral("pNO"), labNo);
        q.exec();
        QStringList out;
        while (q.next())
            out << q.str(0);
        return out;
    }

    // Sets the text directly, without the key strokes that driver->type() sends. It also allows an
    // edit to be emptied.
    void setText(const QString &name, const QString &text) { driver->find<QLineEdit>(name)->setText(text); }
};

TEST_F(WageMasterTest, SearchRefusesAConditionDateThatIsNone)
{
    auto *f = open<TfrmQGI060>();
    // The click disables the date edits, yet their content is still checked by the search, and
    // month 13 is refused.
    driver->click(QStringLiteral("chbDate_Stan"));
    EXPECT_FALSE(f->medOptBgnDate->isEnabled());
    f->medOptBgnDate->setText(QStringLiteral("2025-13-01"));
    f->medOptEndDate->setText(QStringLiteral("2025-12-31"));
    driver->press(Qt::Key_F3);
    EXPECT_EQ(dialogs.texts(), QStringList { "조회 조건일자는 반드시 입력하세요" });
    EXPECT_EQ(f->Mode, 0);
    // The refusal comes before any query: the department dataset has not been opened.
    EXPECT_FALSE(f->cdsQG060Dept->isActive());
}

TEST_F(WageMasterTest, DepartmentsLabourersAndWageRowsFollowOneAnother)
{
    auto *f = openOn();
    // Department 0000 is not part of the list.
    EXPECT_FALSE(f->cdsQG060Dept->locate(QStringLiteral("AFF_CODE"), { QStringLiteral("0000") }));
    ASSERT_TRUE(f->cdsQG060Dept->locate(QStringLiteral("AFF_CODE"), { QStringLiteral("2200") }));
    // 나일용 and 마연수 work in 2200 and have started; the earlier engagements were received in 2023, 2024.
    EXPECT_EQ(f->cdsQG060Dept->fieldByName(QStringLiteral("LABCNT")).asInteger(), 2);
    ASSERT_TRUE(f->cdsQG060->locate(QStringLiteral("LAB_NO"), { QStringLiteral("16250002") }));
    EXPECT_EQ(f->cdsQG060->fieldByName(QStringLiteral("RESINO")).asString(), "950505-1234567");
    EXPECT_EQ(f->cdsQG060->fieldByName(QStringLiteral("CONT_NAME")).asString(), "일용직");
    EXPECT_EQ(f->cdsQG060MS->recordCount(), 2);
    EXPECT_EQ(f->RecordCount, 2);
    // Wage rows run from newest to oldest, so the record shown first is 2025-07-01 in 3300 and not
    // the row of May.
    EXPECT_EQ(f->cdsQG060MS->fieldByName(QStringLiteral("STAN_DATE")).asString(), "2025-07-01");
    EXPECT_EQ(f->cdsQG060MS->fieldByName(QStringLiteral("AFF_NAME")).asString(), "리프트팀");
    EXPECT_EQ(f->medStan_Date->text(), "2025-07-01");
    // A name condition matches names that begin with it.
    f->edtS_Name->setText(QStringLiteral("일용"));
    // The condition is entered before F8 and still applies to the search after it.
    driver->press(Qt::Key_F8);
    driver->press(Qt::Key_F3);
    ASSERT_TRUE(f->cdsQG060Dept->locate(QStringLiteral("AFF_CODE"), { QStringLiteral("2200") }));
    EXPECT_EQ(f->cdsQG060Dept->fieldByName(QStringLiteral("LABCNT")).asInteger(), 0);
}

TEST_F(WageMasterTest, NewNeedsALabourer)
{
    auto *f = open<TfrmQGI060>();
    f->medOptBgnDate->setText(QStringLiteral("2025-01-01"));
    f->medOptEndDate->setText(QStringLiteral("2025-12-31"));
    // Nobody has this name, so F4 meets an empty list of labourers and must not start an insert.
    f->edtS_Name->setText(QStringLiteral("없는사람"));
    driver->press(Qt::Key_F3);
    driver->press(Qt::Key_F4);
    EXPECT_EQ(dialogs.texts(), QStringList { "입력할 사람을 선택하세요." });
    EXPECT_FALSE(f->cdsQG060MS->isEditing());
}

TEST_F(WageMasterTest, NewTakesTheClassDefaultsAndTheDepartments)
{
    // The day and hour wage defaults come from ITEM1 and ITEM2 of the labourer's class, here '01'.
    // They are set to known values first.
    run("UPDATE ZX010MS SET ITEM1 = '90000', ITEM2 = '11250' WHERE HEAD = 'Q051' AND DETAIL = '01'");
    auto *f = openOn();
    driver->press(Qt::Key_F4);
    ASSERT_EQ(f->Mode, 3);
    // The proposed start date is today, hence the comparison with the clock instead of a fixed
    // text.
    EXPECT_EQ(f->medStan_Date->text(), QDate::currentDate().toString(Qt::ISODate));
    EXPECT_EQ(f->dbeDay_Cost->field()->asString(), "90000");
    EXPECT_EQ(f->dbeTime_Cost->field()->asString(), "11250");
    // The new row takes 2200, the labourer's HR department, although the latest wage row is in
    // 3300.
    EXPECT_EQ(f->dbeAcct_Dept->field()->asString(), "2200");
    EXPECT_EQ(f->dbeACCT_Name->field()->asString(), "객실운영팀");
    EXPECT_EQ(f->dbeAff_dept->field()->asString(), "2200");
    EXPECT_TRUE(f->chbADD_AMOU_Yn->isChecked());
}

TEST_F(WageMasterTest, HourWageClassTakesNoDefaultsAndItsHourWageFromTheDayWage)
{
    // Class '04' does have wages in the table, 70000 and 9000, so the empty fields expected below
    // show that they are ignored and not just absent.
    run("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM1, ITEM2) VALUES ('Q051', '04', '시급제', '70000', "
        "'9000')");
    run("UPDATE QG010MS SET LAB_CLAS = '04', NPNS_YN = '1' WHERE LAB_NO = '16250002'");
    // Bands of a period open since 2020: 3,000,030 lies in health grade 5 and pension grade 9.
    run("INSERT INTO QH010MS (FROM_DATE, UNEM_RATE) VALUES ('2020-01-01', 0.9)");
    run("INSERT INTO QH011MS (FROM_DATE, CLAS_GRAD, AMOU_FROM, AMOU_TO) VALUES ('2020-01-01', 5, 3000000, 3100000)");
    run("INSERT INTO QH012MS (FROM_DATE, CLAS_GRAD, AMOU_FROM, AMOU_TO) VALUES ('2020-01-01', 9, 3000000, 3100000)");
    auto *f = openOn();
    driver->press(Qt::Key_F4);
    ASSERT_EQ(f->Mode, 3);
    EXPECT_EQ(f->dbeDay_Cost->field()->asString(), "");
    EXPECT_EQ(f->dbeTime_Cost->field()->asString(), "");
    driver->type(QStringLiteral("dbeDay_Cost"), QStringLiteral("100001"));
    // Leaving the edit is what computes the hour wage and the grades.
    driver->focus(QStringLiteral("dbeBank_Acct_No"));
    // The hour wage is an eighth of the day wage rounded up: 100001 / 8 = 12500.125 gives 12501.
    // The grade uses thirty days, 100001 * 30 = 3000030, which falls in the band of grade 5.
    EXPECT_EQ(f->dbeTime_Cost->field()->asString(), "12501");
    EXPECT_EQ(f->dbeMedi_Grad->field()->asString(), "5");
    // Not subject to the pension: its grade stays as it was.
    EXPECT_EQ(f->dbeAnnu_Grad->field()->asString(), "");
    driver->type(QStringLiteral("dbeDay_Cost"), QStringLiteral("100000"));
    driver->focus(QStringLiteral("dbeBank_Acct_No"));
    // An exact division is not raised: 100000 / 8 stays 12500.
    EXPECT_EQ(f->dbeTime_Cost->field()->asString(), "12500");
}

TEST_F(WageMasterTest, SaveChecksInOrderThenInserts)
{
    auto *f = openOn();
    driver->press(Qt::Key_F4);
    // Each F2 stops at the first check that fails, so the three attempts give one message each, in
    // the order start date, day wage, hour wage.
    setText(QStringLiteral("medStan_Date"), QString());
    driver->press(Qt::Key_F2);
    setText(QStringLiteral("medStan_Date"), QStringLiteral("2025-09-01"));
    driver->press(Qt::Key_F2);
    driver->type(QStringLiteral("dbeDay_Cost"), QStringLiteral("90000"));
    // Emptied on purpose, so that the third attempt fails on the hour wage whatever the field held
    // before.
    setText(QStringLiteral("dbeTime_Cost"), QString());
    driver->press(Qt::Key_F2);
    EXPECT_EQ(dialogs.texts(),
        QStringList({ "적용시작일자는 반드시 입력하세요", "일급은 반드시 입력하세요", "시급은 반드시 입력하세요" }));
    // None of the refused attempts has written a row.
    EXPECT_EQ(stanDates(), QStringList({ "2025-05-10", "2025-07-01" }));
    driver->type(QStringLiteral("dbeTime_Cost"), QStringLiteral("11250"));
    driver->press(Qt::Key_F2);
    EXPECT_EQ(f->Mode, 1);
    EXPECT_EQ(stanDates(), QStringList({ "2025-05-10", "2025-07-01", "2025-09-01" }));
    EXPECT_EQ(cell("SELECT DAY_COST || '/' || TIME_COST || '/' || ADD_AMOU_YN || '/' || MEDI_TAYN || '/' || "
                   "U_EMP_NO FROM QG060MS WHERE LAB_NO = '16250002' AND STAN_DATE = '2025-09-01'"),
        "90000/11250/Y/0/10240001");
    // The new latest row gives the master its departments.
    EXPECT_EQ(master(), "2200/2200");
    EXPECT_EQ(f->RecordCount, 3);
}

TEST_F(WageMasterTest, AChangedStartDateUpdatesTheRowFoundByTheOldOne)
{
    auto *f = openOn();
    driver->press(Qt::Key_F5);
    ASSERT_EQ(f->Mode, 2);
    // The start date is part of what identifies the row. The update has to search with the date
    // before the edit, 2025-07-01, as no row has 2025-08-01 yet.
    setText(QStringLiteral("medStan_Date"), QStringLiteral("2025-08-01"));
    driver->press(Qt::Key_F2);
    EXPECT_EQ(f->Mode, 1);
    EXPECT_EQ(stanDates(), QStringList({ "2025-05-10", "2025-08-01" }));
    EXPECT_EQ(f->cdsQG060MS->fieldByName(QStringLiteral("STAN_DATE")).asString(), "2025-08-01");
    // The moved row is still the latest one, so the master stays on 3300.
    EXPECT_EQ(master(), "3300/2200");
}

TEST_F(WageMasterTest, MasterFollowsTheLatestRowOnSaveAndDelete)
{
    auto *f = openOn();
    // The older row moves to 1100: the master keeps the latest row's departments.
    f->cdsQG060MS->last();
    ASSERT_EQ(f->medStan_Date->text(), "2025-05-10");
    driver->press(Qt::Key_F5);
    driver->type(QStringLiteral("dbeAff_dept"), QStringLiteral("1100"));
    driver->press(Qt::Key_F2);
    ASSERT_EQ(f->Mode, 1);
    EXPECT_EQ(cell("SELECT AFF_DEPT FROM QG060MS WHERE LAB_NO = '16250002' AND STAN_DATE = '2025-05-10'"), "1100");
    EXPECT_EQ(master(), "3300/2200");
    // Deleting the latest row puts the master on the row before.
    f->cdsQG060MS->first();
    // The answer is queued before the key, because the question is raised inside the key press.
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F9);
    EXPECT_EQ(stanDates(), QStringList { "2025-05-10" });
    // The row left over is the one of May, which was moved to 1100 above, and the master takes
    // that value.
    EXPECT_EQ(master(), "1100/2200");
    EXPECT_EQ(f->RecordCount, 1);
    // The delete also stamps the master with the user number, as it changes that row.
    EXPECT_EQ(cell("SELECT U_EMP_NO FROM QG010MS WHERE LAB_NO = '16250002'"), "10240001");
    // No deletes without a yes.
    dialogs.answer(QMessageBox::No);
    driver->press(Qt::Key_F9);
    EXPECT_EQ(stanDates(), QStringList { "2025-05-10" });
}

TEST_F(WageMasterTest, AccountNumberStoredProtectedAndShownReadable)
{
    auto *f = openOn();
    driver->press(Qt::Key_F5);
    driver->type(QStringLiteral("dbeBank_Acct_No"), QStringLiteral("1002345678901"));
    driver->press(Qt::Key_F2);
    ASSERT_EQ(f->Mode, 1);
    const QString sql = QStringLiteral("SELECT %1 FROM QG060MS WHERE LAB_NO = '16250002' AND STAN_DATE = '2025-07-01'");
    // The column must not hold the number as typed; FN_ZA010MS_04 turns the stored form back into
    // it.
    EXPECT_NE(cell(sql.arg("BANK_ACCT_NO")), "1002345678901");
    EXPECT_EQ(cell(sql.arg("FN_ZA010MS_04(BANK_ACCT_NO)")), "1002345678901");
    // Runs the grid's row change handler after the save, after which the record must still show
    // the plain number and not the stored form.
    f->rdgQG060RowChange();
    EXPECT_EQ(f->cdsQG060MS->fieldByName(QStringLiteral("BANK_ACCT_NO")).asString(), "1002345678901");
}

TEST_F(WageMasterTest, ADuplicateStartDateWritesNothing)
{
    auto *f = openOn();
    // Taken before the attempt for comparison at the end. COALESCE makes an unset U_EMP_NO visible
    // as '-', so that a stamp written by a failed save would show.
    const QString before = cell("SELECT COALESCE(U_EMP_NO, '-') || WORK_AREA FROM QG010MS WHERE LAB_NO = '16250002'");
    driver->press(Qt::Key_F4);
    setText(QStringLiteral("medStan_Date"), QStringLiteral("2025-07-01"));
    driver->type(QStringLiteral("dbeDay_Cost"), QStringLiteral("95000"));
    driver->type(QStringLiteral("dbeTime_Cost"), QStringLiteral("12000"));
    driver->press(Qt::Key_F2);
    EXPECT_TRUE(dialogs.dialogs().contains(QStringLiteral("TFrmError")));
    // A failed save does not return to the browse state, so the entry is not treated as done.
    EXPECT_NE(f->Mode, 1);
    EXPECT_EQ(stanDates(), QStringList({ "2025-05-10", "2025-07-01" }));
    // The wage of the existing row must still be 80000, not the 95000 typed for the duplicate.
    EXPECT_EQ(cell("SELECT DAY_COST FROM QG060MS WHERE LAB_NO = '16250002' AND STAN_DATE = '2025-07-01'"), "80000");
    EXPECT_EQ(cell("SELECT COALESCE(U_EMP_NO, '-') || WORK_AREA FROM QG010MS WHERE LAB_NO = '16250002'"), before);
    // The failure must also end the transaction, or later statements would run inside it.
    EXPECT_FALSE(db().inTransaction());
}

} // namespace
