/*
 * Drives the insurance notices screen with key presses and clicks, then compares what its lists
 * show with what its tables store. Notices are either inserted straight into a table or entered on
 * the screen, and two helpers read them back from opposite ends: one from the dataset behind a
 * tab, one from the table itself. Tabs 0, 1 and 2 belong to QG180MS, QG190MS and QG210MS, so tests
 * whose rows are in the last two switch the tab before they press a key. The parameterised tests
 * at the end bring rows in from a workbook and run once for each file format.
 */
#include "framework/lookup/PopupBtn.h"
#include "labour/pay/QGI240.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/MaskEdit.h"
#include "tests/payroll/screens/Worksheets.h"
#include "tests/support/LabourScreenFixture.h"

#include <QTabWidget>

using namespace insa;
using test::SheetRows;

namespace {

const QString kNoticesDone = QStringLiteral("작업을 완료 하였습니다.");

// Two labourers with valid resident numbers, one of them with a leading zero, and the notices
// screen on the health tab with every month listed.
class InsuranceNoticesTest : public test::LabourScreenFixture
{
protected:
    void SetUp() override
    {
        LabourScreenFixture::SetUp();
        // The last digit is a real check digit: for 900101123456 the weights 2 to 9 and then 2 to
        // 5 sum to 124, and 11 - 124 % 11 = 8. The tests that expect a refusal use the same number
        // ending in 7.
        labourer("16259101", "가고지", "9001011234568", "1", "2025-01-01", "2025-01-02", "", "2200", "2200");
        labourer("16259102", "나고지", "0501013234566", "2", "2025-01-01", "2025-01-02", "", "2200", "2200");
        f = open<TfrmQGI240>();
        f->medSearch_YM->setText(QString());
    }
    // Writes a notice behind the screen's back, so a search is needed before it is listed. The
    // table decides which amount column is filled, and a name other than the first two falls
    // through to EMPLOY_AMT. The number is given as 13 digits and goes through FN_ZA010MS_03, the
    // counterpart of the function stored() reads it with.
    void notice(const char *table, const char *resi, const char *month, int amount)
    {
        const QString column = QLatin1String(table) == u"QG180MS" ? QStringLiteral("HEALTH_AMT")
            : QLatin1String(table) == u"QG190MS"                  ? QStringLiteral("RETIRE_AMT")
                                                                  : QStringLiteral("EMPLOY_AMT");
        run(QStringLiteral("INSERT INTO %1 (RESI_NO, PAY_YM, %2) VALUES (FN_ZA010MS_03(:pR), :pM, :pA)")
                .arg(QLatin1String(table), column),
            { { "pR", QString::fromLatin1(resi) }, { "pM", QString::fromLatin1(month) }, { "pA", amount } });
    }
    // Gives each listed row as its cells joined by '|', total row included. Rows are read by
    // index, so the dataset's cursor stays where the test left it.
    QStringList listed(int tab)
    {
        QStringList out;
        data::DataSet *ds = f->notices.at(tab).cds;
        for (int r = 0; r < ds->recordCount(); ++r) {
            QStringList cells;
            // The stored number each row carries for an edit or a deletion is no cell of the list.
            for (int c = 0; c < ds->fieldCount(); ++c)
                if (ds->field(c).name() != QLatin1String("STORED_KEY"))
                    cells << ds->textAt(r, c);
            out << cells.join(u'|');
        }
        return out;
    }
    // Reads the table and not the screen, which shows whether a save or delete really reached the
    // database. The number comes back as 13 digits without a dash, unlike in listed(), and the
    // rows are ordered by that readable number and then by month.
    QStringList stored(const char *table)
    {
        const QString column = QLatin1String(table) == u"QG180MS" ? QStringLiteral("HEALTH_AMT")
            : QLatin1String(table) == u"QG190MS"                  ? QStringLiteral("RETIRE_AMT")
                                                                  : QStringLiteral("EMPLOY_AMT");
        db::Query q(db(),
            QStringLiteral("SELECT FN_ZA010MS_04(RESI_NO), PAY_YM, %1 FROM %2 ORDER BY 1, 2")
                .arg(column, QLatin1String(table)));
        q.exec();
        QStringList out;
        while (q.next())
            out << q.str(0) + u'|' + q.str(1) + u'|' + q.str(2);
        return out;
    }
    // Replaces the content of an editor by keystrokes. The old text is selected and deleted first,
    // because typing alone could add to it; an empty text leaves the editor cleared.
    void put(const QString &name, const QString &text)
    {
        driver->focus(name);
        driver->find<QLineEdit>(name)->selectAll();
        driver->press(Qt::Key_Backspace);
        if (!text.isEmpty())
            driver->type(name, text);
    }
    // Set anew by SetUp for each test; the tests use the screen but do not delete it.
    TfrmQGI240 *f = nullptr;
    // Holds the workbooks written for the imports and removes them when the test object is
    // destroyed.
    QTemporaryDir dir;
};

// The rows are inserted out of order, so the expected list also proves the sorting by number and
// then by month. The total is 300 + 1200 + 1000 = 2500; the 999 of the unknown person is missing
// from it as well as from the list.
TEST_F(InsuranceNoticesTest, ListsTheNoticesOfLabourersWithAScreenTotalLast)
{
    notice("QG180MS", "9001011234568", "202503", 1000);
    notice("QG180MS", "0501013234566", "202503", 300);
    notice("QG180MS", "9001011234568", "202502", 1200);
    // A person who is no labourer is stored but not listed.
    notice("QG180MS", "7707071234567", "202503", 999);
    driver->press(Qt::Key_F3);
    EXPECT_EQ(listed(0),
        (QStringList { "050101-3234566|나고지|202503|300", "900101-1234568|가고지|202502|1200",
            "900101-1234568|가고지|202503|1000", "합계|　|　|2500" }));
    EXPECT_EQ(f->RecordCount, 4);
    // The last row is the total, which stands for no stored notice, so it must offer neither edit
    // nor delete. Pending events are processed first to let the buttons follow the cursor.
    f->notices.at(0).cds->last();
    QCoreApplication::processEvents();
    EXPECT_FALSE(f->bbtEdit->isEnabled());
    EXPECT_FALSE(f->bbtDelete->isEnabled());

    // One month; an empty tab has no total row.
    driver->click(QStringLiteral("bbtCancel"));
    f->medSearch_YM->setText(QStringLiteral("202502"));
    driver->press(Qt::Key_F3);
    EXPECT_EQ(listed(0), (QStringList { "900101-1234568|가고지|202502|1200", "합계|　|　|1200" }));
    f->pgcMain->setCurrentIndex(2);
    EXPECT_TRUE(listed(2).isEmpty());
}

// A notice names the labourer of its number once, whatever form each of his records stores the
// number in (with its dash, as a worksheet brings it).
TEST_F(InsuranceNoticesTest, NamesTheLabourerOfTheNumberOnceWhateverItsStoredForm)
{
    // 가고지 now has two records for one number, one stored with the dash and one without. Matching
    // notices to records one by one would list his notice twice and bring the total to 2999
    // instead of 1999.
    labourer("16259103", "가고지", "900101-1234568", "1", "2025-03-01", "2025-03-02", "", "2200", "2200");
    labourer("16259104", "다고지", "770707-1234567", "1", "2025-03-01", "2025-03-02", "", "2200", "2200");
    notice("QG180MS", "9001011234568", "202503", 1000);
    notice("QG180MS", "7707071234567", "202503", 999);
    driver->press(Qt::Key_F3);
    EXPECT_EQ(listed(0),
        (QStringList { "770707-1234567|다고지|202503|999", "900101-1234568|가고지|202503|1000", "합계|　|　|1999" }));
}

// The resident-number picker lists each person once, whatever form each of his engagements stores
// the number in, and no labourer without a number; a pick fills the number and the name.
TEST_F(InsuranceNoticesTest, ThePickerListsEachPersonOnce)
{
    labourer("16259103", "가고지", "900101-1234568", "1", "2025-03-01", "2025-03-02", "", "2200", "2200");
    labourer("16259105", "무번호", "", "1", "2025-03-01", "2025-03-02", "", "2200", "2200");
    TPopupBtn *picker = f->notices.at(0).ppwKey;
    // Runs one of the picker's statements, held as a list of lines, and returns number and name of
    // each row. A null `find` means the statement has no parameter, so nothing is bound.
    const auto picked = [this](const QStringList &lines, const QString &find) {
        db::Query q(db(), lines.join(u'\n'));
        if (!find.isNull())
            q.bind(QStringLiteral("pRESI_NO"), find);
        q.exec();
        QStringList out;
        while (q.next())
            out << q.str(0) + u'|' + q.str(1);
        return out;
    };
    // Two of the seven people come from this fixture's SetUp and the other five from the base
    // fixture. 무번호 is absent, and 가고지 appears once despite his two records.
    EXPECT_EQ(picked(picker->SQL(), QString()),
        (QStringList { "010101-3234567|마연수", "030303-4234567|다실습", "050101-3234566|나고지",
            "700101-1234567|강회차", "880808-2234567|라계절", "900101-1234568|가고지", "950505-1234567|나일용" }));
    // The search text matches inside a name, here the end of two of them, and the next check shows
    // that it also matches part of a number written with its dash.
    EXPECT_EQ(picked(picker->LinkSQL(), QStringLiteral("고지")),
        (QStringList { "050101-3234566|나고지", "900101-1234568|가고지" }));
    EXPECT_EQ(picked(picker->LinkSQL(), QStringLiteral("900101-12")), QStringList { "900101-1234568|가고지" });

    driver->press(Qt::Key_F3);
    driver->press(Qt::Key_F4);
    // The typed part of a name fits 가고지 alone, so the pick has one person to take the number and
    // the name from.
    put(QStringLiteral("dbe160MSLAB_NO"), QStringLiteral("가고"));
    picker->PopupClick();
    data::DataSet *cds = f->notices.at(0).cds;
    EXPECT_EQ(cds->fieldByName(QStringLiteral("RESI_NO")).asString(), QStringLiteral("900101-1234568"));
    EXPECT_EQ(cds->fieldByName(QStringLiteral("LAB_K_NAME")).asString(), QStringLiteral("가고지"));
}

TEST_F(InsuranceNoticesTest, SavesNewRowsWithCheckedNumbersAndMonths)
{
    f->pgcMain->setCurrentIndex(1);
    driver->press(Qt::Key_F3);
    // Each case breaks one thing: a missing number, a missing month, a wrong check digit, 11
    // digits instead of 13, month 13, and a month that is not six digits. The other field is valid
    // in each, so the message can only come from the one under test.
    const struct
    {
        const char *resi, *month, *message;
    } refused[] = { { "", "202503", "사원번호를 반드시 입력하세요" }, { "900101-1234568", "", "해당월을 입력하세요" },
        { "900101-1234567", "202503", "주민등록번호를 제대로 입력하세요." },
        { "90010112345", "202503", "주민등록번호를 제대로 입력하세요." },
        { "900101-1234568", "202513", "해당월을 제대로 입력하세요." },
        { "900101-1234568", "2025-3", "해당월을 제대로 입력하세요." } };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.message);
        driver->press(Qt::Key_F4);
        put(QStringLiteral("dbe170MSLAB_NO"), QLatin1String(c.resi));
        put(QStringLiteral("dbe170MSPAY_YM"), QLatin1String(c.month));
        // Cleared just before the save, so the comparison covers this save's messages alone and
        // also fails when a second one follows.
        dialogs.clear();
        driver->press(Qt::Key_F2);
        EXPECT_EQ(dialogs.texts(), QStringList { QString::fromUtf8(c.message) });
        // Drops the refused row, so the next case starts from a fresh one.
        driver->click(QStringLiteral("bbtCancel"));
    }
    EXPECT_TRUE(stored("QG190MS").isEmpty());
    // A number typed without its dash is stored as the 13 digits.
    driver->press(Qt::Key_F4);
    put(QStringLiteral("dbe170MSLAB_NO"), QStringLiteral("9001011234568"));
    put(QStringLiteral("dbe170MSPAY_YM"), QStringLiteral("202503"));
    put(QStringLiteral("dbe170MSRETIRE_AMT"), QStringLiteral("4500"));
    dialogs.clear();
    driver->press(Qt::Key_F2);
    // Mode 1 is the state a successful save returns to. When it is not reached, the dialog texts
    // are printed to tell why.
    EXPECT_EQ(f->Mode, 1) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(stored("QG190MS"), QStringList { "9001011234568|202503|4500" });
}

// A new row takes its place among the rows listed, shown with its readable number; the total row
// stays last and sums what is stored.
TEST_F(InsuranceNoticesTest, ASavedRowTakesItsPlaceBeforeTheTotalRow)
{
    notice("QG180MS", "9001011234568", "202503", 1000);
    driver->press(Qt::Key_F3);
    driver->press(Qt::Key_F4);
    put(QStringLiteral("dbe160MSLAB_NO"), QStringLiteral("0501013234566"));
    put(QStringLiteral("dbe160MSPAY_YM"), QStringLiteral("202503"));
    put(QStringLiteral("dbe160MSHEALTH_AMT"), QStringLiteral("300"));
    dialogs.clear();
    driver->press(Qt::Key_F2);
    ASSERT_EQ(f->Mode, 1) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(listed(0),
        (QStringList { "050101-3234566|나고지|202503|300", "900101-1234568|가고지|202503|1000", "합계|　|　|1300" }));
    // The saved row sorts before the older one, and the cursor has followed it to the first place.
    // The count of 3 below is two notices and the total row.
    EXPECT_EQ(f->notices.at(0).cds->recNo(), 1);
    EXPECT_EQ(f->RecordCount, 3);
}

// The month helps to identify a notice, yet it may be changed, while the number and its picker are
// locked during an edit. The single row expected at the end shows that the old month was replaced
// and not left beside a new row.
TEST_F(InsuranceNoticesTest, AnEditMovesTheRowToItsNewMonthAndKeepsTheNumber)
{
    notice("QG210MS", "9001011234568", "202503", 700);
    f->pgcMain->setCurrentIndex(2);
    driver->press(Qt::Key_F3);
    driver->press(Qt::Key_F5);
    EXPECT_FALSE(driver->enabled(QStringLiteral("dbe210MSLAB_NO")));
    EXPECT_FALSE(driver->enabled(QStringLiteral("ppw210MSLAB_NO")));
    put(QStringLiteral("dbe210MSPAY_YM"), QStringLiteral("202504"));
    put(QStringLiteral("dbe210MSEMPLOY_AMT"), QStringLiteral("750"));
    dialogs.clear();
    driver->press(Qt::Key_F2);
    EXPECT_EQ(f->Mode, 1) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(stored("QG210MS"), QStringList { "9001011234568|202504|750" });
}

// A delete finds the row by the protected number of the readable one listed.
TEST_F(InsuranceNoticesTest, DeletesTheListedRowUnderItsProtectedNumber)
{
    notice("QG190MS", "0501013234566", "202503", 300);
    notice("QG190MS", "9001011234568", "202503", 1000);
    f->pgcMain->setCurrentIndex(1);
    driver->press(Qt::Key_F3);
    // The refusal comes first on purpose. If No deleted the row anyway, the second pass would
    // delete the remaining one and the table would end up empty instead of keeping 가고지.
    for (const auto answer : { QMessageBox::No, QMessageBox::Yes }) {
        f->notices.at(1).cds->first();
        QCoreApplication::processEvents();
        dialogs.clear();
        dialogs.answer(answer);
        driver->press(Qt::Key_F9);
        EXPECT_EQ(dialogs.texts(), QStringList { QStringLiteral("선택된 자료를 삭제하시겠습니까?") });
    }
    EXPECT_EQ(stored("QG190MS"), QStringList { "9001011234568|202503|1000" });
    EXPECT_EQ(listed(1).first(), "900101-1234568|가고지|202503|1000");
}

class InsuranceNoticesImportTest : public InsuranceNoticesTest, public testing::WithParamInterface<const char *>
{
protected:
    // Writes a workbook with a header row above the given rows and imports it. The answer to the
    // file dialog has to be queued before the click, because the dialog opens while the click is
    // being handled.
    void import(const QString &month, const char *name, const SheetRows &rows)
    {
        const QString file = test::writeWorkbook(dir, QString::fromLatin1(name), QString::fromLatin1(GetParam()),
            SheetRows { { "주민번호", "월", "금액" } } + rows);
        f->Edit1->setText(month);
        dialogs.clear();
        dialogs.answerFile(file);
        f->bbtExcelImport->click();
    }
};

// A sheet can lose the leading zero of a number: the 12 digits 501013234566 must be stored as
// 0501013234566. The row without a number is skipped, so its amount of 1 is missing from the total
// of 1500. No search is pressed, so the list read at the end was filled by the import itself.
TEST_P(InsuranceNoticesImportTest, ImportsOnceAMonthWithTheLeadingZeroRestored)
{
    f->pgcMain->setCurrentIndex(0);
    import(QStringLiteral("202503"), "first",
        { { "501013234566", "202503", "300" }, { "", "202503", "1" },
            { "9001011234568",
                "202504",
                "1200" } });
    EXPECT_EQ(dialogs.texts(), QStringList { kNoticesDone });
    EXPECT_EQ(stored("QG180MS"), (QStringList { "0501013234566|202503|300", "9001011234568|202504|1200" }));
    // The month has rows: a second sheet is refused even with other months in it.
    import(QStringLiteral("202503"), "second", { { "9001011234568", "202505", "1" } });
    EXPECT_EQ(dialogs.texts(), QStringList { "자료가 존재 합니다." });
    EXPECT_EQ(stored("QG180MS").size(), 2);
    // The total row is never stored.
    EXPECT_EQ(listed(0).last(), "합계|　|　|1500");
}

// The valid row stands before the bad one in each sheet, so an import that kept what it had read
// so far would leave one notice behind. An empty table also keeps the next case from being refused
// because its month already has rows.
TEST_P(InsuranceNoticesImportTest, ASheetWithABadRowIsRolledBackWhole)
{
    // The fourteen digits are the valid 9001011234568 with a 0 added, so cutting the number to 13
    // would wrongly let it pass.
    const struct
    {
        const char *what;
        QStringList row;
    } cases[] = { { "a month 13", { "9001011234568", "202513", "1" } },
        { "a month with a dash", { "9001011234568", "2025-05", "1" } },
        { "a number that fails its check", { "9001011234567", "202505", "1" } },
        { "fourteen digits", { "90010112345680", "202505", "1" } } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        import(QStringLiteral("202505"), "bad", { { "501013234566", "202505", "300" }, c.row });
        // This must stop the test on failure, as the next line takes the first text of the list.
        ASSERT_EQ(dialogs.texts().size(), 1);
        EXPECT_TRUE(dialogs.texts().first().startsWith(QStringLiteral("작업이 취소되었습니다. Data확인요망-")))
            << dialogs.texts().first().toStdString();
        EXPECT_TRUE(stored("QG180MS").isEmpty());
    }
    // A cancelled file dialog ends silently; an empty Edit1 is refused.
    f->Edit1->setText(QStringLiteral("202505"));
    dialogs.clear();
    // An empty path is how the file dialog reports that it was cancelled.
    dialogs.answerFile(QString());
    f->bbtExcelImport->click();
    EXPECT_TRUE(dialogs.texts().isEmpty());
    f->Edit1->clear();
    // No file answer is queued this time, since the missing month is refused before a file is
    // asked for.
    f->bbtExcelImport->click();
    EXPECT_EQ(dialogs.texts(), QStringList { "입력할 기간을 입력하세요." });
}

// Runs both import tests for each format; the value becomes the extension of the workbook written
// by import().
INSTANTIATE_TEST_SUITE_P(Workbooks, InsuranceNoticesImportTest, testing::Values("xlsx", "xls"));

} // namespace
