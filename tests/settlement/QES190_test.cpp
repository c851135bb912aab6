/*
 * Drives the TfrmQES190 screen as a user would: the fixture writes a small company to the
 * database, a test opens the form, enters a year and perhaps an employee number, and presses F3.
 * What the grid, the dataset or the dialog then holds is compared with that seed, so a changed
 * employee, department or QE020MS row also changes the expected lists and their order. The tests
 * cover the full list for 2024, a signed-in employee who gets just his own row, and a year the
 * screen refuses.
 */
#include "framework/lib/DataModule.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"
#include "settlement/QES190.h"
#include "tests/settlement/YearEndScreenFixture.h"

#include <QColor>

using namespace insa;

namespace {

class QES190Test : public test::YearEndScreenTest
{
protected:
    void SetUp() override
    {
        YearEndScreenTest::SetUp();
        // The sort numbers put 영업팀 (1) ahead of 관리팀 (2) in the expected list, and the 'N' of 1300
        // is what keeps 10500007 out of it.
        dept("1100", "영업팀", 1, "Y");
        dept("1200", "관리팀", 2, "Y");
        dept("1300", "파견", 3, "N");
        // Listed: served through the year's end in an affiliated department.
        staff("10500001", "가관리", "1200", "03", "2010-01-01");
        staff("10500002", "나영업", "1100", "03", "2010-01-01");
        staff("10500004", "라입사", "1100", "05", "2024-12-15");
        staff("10500005", "마퇴직", "1100", "01", "2010-01-01", "2024-12-31");
        // Not listed: joined after 12-15, left before 12-31, a department that is not affiliated,
        // no department at all, excepted from the lists, no exception flag at all.
        staff("10500003", "다입사", "1100", "03", "2024-12-16");
        staff("10500006", "바퇴직", "1100", "03", "2010-01-01", "2024-12-30");
        staff("10500007", "사파견", "1300", "03", "2010-01-01");
        staff("10500008", "아무소속", nullptr, "03", "2010-01-01");
        staff("10500009", "자제외", "1100", "03", "2010-01-01");
        // Has no WHERE, so it must follow the employees it is meant to cover. 10500010 is added
        // afterwards and has its flag set to NULL on its own.
        exec("UPDATE QA010MS SET EMP_EXEPT_YN = 'N'");
        exec("UPDATE QA010MS SET EMP_EXEPT_YN = 'Y' WHERE EMP_NO = '10500009'");
        staff("10500010", "차미정", "1100", "03", "2010-01-01");
        exec("UPDATE QA010MS SET EMP_EXEPT_YN = NULL WHERE EMP_NO = '10500010'");
        // Two of the four listed employees get a registration: 10500001 is type 1, calculated and
        // confirmed, and 10500005 is type 2, neither calculated nor confirmed. The other two have
        // no row here and must still be listed, as 미등록.
        exec("INSERT INTO QE020MS (YCAL_YEAR, EMP_NO, YCAL_TYPE, YCAL_CALC_YN, YCAL_CHECK_DATE) VALUES "
             "('2024', '10500001', '1', 'Y', '2025-01-10 09:30:00'), ('2024', '10500005', '2', 'N', NULL)");
    }
    // Writes a department twice: its code and name in QA160MS, and a dated row, valid from 2020 to
    // 2100, that carries the sort order and the affiliation flag.
    void dept(const char *code, const char *name, int sort, const char *affiliated)
    {
        exec(QStringLiteral("INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME) VALUES ('%1', '%2')")
                 .arg(QLatin1String(code), QString::fromUtf8(name)));
        // The first arg call fills %1 and %2 wherever they occur, and the next two fill the lowest
        // marker left, so sort must come before affiliated although %4 stands earlier in the text.
        // For 1100 the R_CODE becomes 00001100.
        exec(
            QStringLiteral("INSERT INTO QA160MS_DATE (BGN_DATE, END_DATE, DEPT_CODE, DEPT_NAME, DEPT_TYPE, DEPT_AFF_YN,"
                           " LVL, SORT_ORD, L_NAME, R_CODE, R_NAME, R_NAME2) VALUES ('2020-01-01', '2100-01-01', '%1',"
                           " '%2', '2', '%4', 1, %3, '%2', '0000%1', '회사―%2', '%2')")
                .arg(QLatin1String(code), QString::fromUtf8(name))
                .arg(sort)
                .arg(QLatin1String(affiliated)));
    }
    void staff(const char *empNo, const char *name, const char *deptCode, const char *cls, const char *entDate,
        const char *retDate = nullptr)
    {
        employee(QLatin1String(empNo), QString::fromUtf8(name), QLatin1String(entDate),
            retDate ? QString::fromLatin1(retDate) : QString());
        // Without a department code the employee exists but has no announcement rows, which is the
        // "no department at all" case.
        if (!deptCode)
            return;
        exec(QStringLiteral("INSERT INTO QA140MS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE) VALUES ('%1', '2020010101',"
                            " '2020-01-01', '01')")
                 .arg(QLatin1String(empNo)));
        // Repeats the number, sequence and date of the QA140MS row above, so the two must be
        // changed together. The one code serves as both the affiliated and the accounting
        // department.
        exec(QStringLiteral("INSERT INTO QA140HS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_AFF_DEPT_CODE,"
                            " ANN_ACC_DEPT_CODE, ANN_CLS_CODE) VALUES ('%1', '2020010101', '2020-01-01', '01', '%2',"
                            " '%2', '%3')")
                 .arg(QLatin1String(empNo), QLatin1String(deptCode), QLatin1String(cls)));
    }
    // Opens a new form on each call, so a form searched earlier keeps its own rows. An empty
    // number searches the whole year.
    TfrmQES190 *searched(const QString &empNo = {})
    {
        auto *f = open<TfrmQES190>();
        f->medSearchYCAL_YEAR->setText("2024");
        f->edtSearchEMP_NO->setText(empNo);
        driver->press(Qt::Key_F3);
        return f;
    }
    // Finds cells by field name, so the order of the grid's columns does not matter. An empty cell
    // still leaves its separator: an employee without a registration reads
    // "10500004|영업팀|||미등록|미확인||".
    static QStringList shown(TfrmQES190 *f, const QStringList &fields)
    {
        QStringList out;
        for (int row = 0; row < f->rgrHPay->model()->rowCount(); ++row) {
            QStringList cells;
            for (const QString &field : fields)
                cells << f->rgrHPay->cellText(row, f->rgrHPay->columnOf(field));
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
};

TEST_F(QES190Test, TheYearsServingStaffWithTheirRegistrationAndConfirmation)
{
    auto *f = searched();
    // Department sort order comes first; within 영업팀 the seeded classes run 05, 03, 01, which puts
    // 10500004 before 10500002 and 10500005.
    EXPECT_EQ(shown(f,
                  { "EMP_NO", "ANN_AFF_DEPT_NAME", "YCAL_YEAR", "YCAL_TYPE", "YCAL_INSERT", "YCAL_CHECK",
                      "YCAL_CHECK_DATE", "YCAL_CALC_YN" }),
        (QStringList { "10500004|영업팀|||미등록|미확인||", "10500002|영업팀|||미등록|미확인||",
            "10500005|영업팀|2024|중도|등록|미확인||N", "10500001|관리팀|2024|연말|등록|확인|2025-01-10 09:30:00|Y" }));
    EXPECT_EQ(f->RecordCount, 4);
    // Only the confirmed cells stand out.
    const int check = f->rgrHPay->columnOf("YCAL_CHECK");
    // Relies on the order just checked, where row 3 is 10500001. The rows must not be sorted by a
    // title before this loop.
    for (int row = 0; row < 4; ++row) {
        const QVariant background
            = f->rgrHPay->model()->data(f->rgrHPay->model()->index(row, check), Qt::BackgroundRole);
        const QVariant foreground
            = f->rgrHPay->model()->data(f->rgrHPay->model()->index(row, check), Qt::ForegroundRole);
        const bool confirmed = row == 3;
        // Comparing the match with `confirmed` checks both directions: row 3 must have the colour
        // and rows 0 to 2 must not.
        EXPECT_EQ(background.value<QColor>() == QColor(200, 220, 255), confirmed) << row;
        EXPECT_EQ(foreground.value<QColor>() == QColor(0, 0, 255), confirmed) << row;
    }
    // A title orders by its column.
    Q_EMIT f->rgrHPay->titleClicked(f->rgrHPay->columnOf("EMP_K_NAME"));
    EXPECT_EQ(shown(f, { "EMP_K_NAME" }), (QStringList { "가관리", "나영업", "라입사", "마퇴직" }));
    // A number typed is the start of the numbers listed, as plain text: "%" and "_" stand for
    // themselves.
    const struct
    {
        const char *typed;
        int rows;
    } typed[] = { { "10500001", 1 }, { "%", 0 }, { "1050000_", 0 }, { "_", 0 }, { "1050000", 4 } };
    // "1050000" finds the four listed numbers 10500001, 10500002, 10500004 and 10500005.
    // "1050000_" would find the same four if the underscore acted as a wildcard, so its 0 is the
    // telling case.
    for (const auto &t : typed) {
        TfrmQES190 *g = searched(QString::fromLatin1(t.typed));
        // A search that finds nothing may leave the dataset closed; that counts as 0 rows here.
        EXPECT_EQ(g->cdsHPay->isActive() ? g->cdsHPay->recordCount() : 0, t.rows) << t.typed;
    }
    EXPECT_TRUE(f->bbtExcel->isEnabled());
    screenshot(f, QStringLiteral("QES190"));
}

TEST_F(QES190Test, AUserWithoutTheHrRightSeesHisOwnRowWithoutExcel)
{
    // Registered under selfServiceYear(), the year the form is expected to open with, because the
    // 2024 seed has no registration for 10500002.
    exec(QStringLiteral("INSERT INTO QE020MS (YCAL_YEAR, EMP_NO, YCAL_TYPE) VALUES ('%1', '10500002', '1')")
             .arg(selfServiceYear()));
    // Signs in before the form is opened, since the year and number it starts with are checked
    // straight afterwards.
    signInAs("10500002");
    auto *f = open<TfrmQES190>();
    EXPECT_EQ(f->medSearchYCAL_YEAR->text(), selfServiceYear());
    EXPECT_EQ(f->edtSearchEMP_NO->text(), "10500002");
    // Neither a colleague's number nor an empty box may widen the search: both must still give the
    // user's own row.
    for (const char *typed : { "10500001", "" }) {
        f->edtSearchEMP_NO->setText(QLatin1String(typed));
        driver->press(Qt::Key_F3);
        EXPECT_EQ(shown(f, { "EMP_NO", "YCAL_INSERT" }), QStringList { "10500002|등록" }) << typed;
        EXPECT_FALSE(f->bbtExcel->isEnabled()) << typed;
    }
}

TEST_F(QES190Test, AWrongYearIsRefused)
{
    auto *f = open<TfrmQES190>();
    f->medSearchYCAL_YEAR->setText("20");
    driver->press(Qt::Key_F3);
    // Stops the test if no dialog came, because first() must not be called on an empty list.
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().text, "정산년도를 제대로 입력하세요.");
    EXPECT_EQ(dialogs.shown().first().caption, "조건오류");
    // The refusal has to come before the query, so the dataset is never opened.
    EXPECT_FALSE(f->cdsHPay->isActive());
}

} // namespace
