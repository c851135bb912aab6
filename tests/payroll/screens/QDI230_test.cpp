#include "PayBaseFixture.h"
#include "Worksheets.h"

#include "framework/lib/EmpInfo.h"
#include "framework/lookup/PopupBtn.h"
#include "payroll/insurance/QDI230.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/MaskEdit.h"

#include <QFile>
#include <QTabWidget>

using namespace insa;
using test::SheetRows;

namespace {

class QDI230Test : public test::PayBaseTest
{
protected:
    void SetUp() override
    {
        PayBaseTest::SetUp();
        exec("INSERT INTO QJ010MS (PAY_DATE) VALUES ('25')");
        f = open<TfrmQDI230>();
    }
    void notice(const char *table, const char *empNo, const char *month, int amount)
    {
        const char *column = QLatin1String(table) == u"QD130MS" ? "HEALTH_AMT"
            : QLatin1String(table) == u"QD140MS"                ? "RETIRE_AMT"
                                                                : "EMPLOY_AMT";
        exec(QStringLiteral("INSERT INTO %1 (EMP_NO, PAY_YM, %2) VALUES ('%3', '%4', %5)")
                 .arg(QLatin1String(table), QLatin1String(column), QLatin1String(empNo), QLatin1String(month))
                 .arg(amount));
    }
    QStringList listed(int tab)
    {
        QStringList out;
        data::DataSet *ds = f->notices.at(tab).cds;
        for (ds->first(); !ds->eof(); ds->next()) {
            QStringList cells;
            // The stored number each row carries for an edit or a deletion is no cell of the list.
            for (const QString &name : ds->fieldNames())
                if (name != QLatin1String("STORED_KEY"))
                    cells << ds->fieldByName(name).asString();
            out << cells.join(u'|');
        }
        return out;
    }
    // The health notices of 10190001 (1,200) and 10190003 (300) for 202403, every month listed.
    data::DataSet *searchTwoHealthNotices()
    {
        notice("QD130MS", "10190001", "202403", 1200);
        notice("QD130MS", "10190003", "202403", 300);
        f->medSearchPAY_YM->setText(QString());
        driver->press(Qt::Key_F3);
        return f->notices.at(0).cds;
    }
    TfrmQDI230 *f = nullptr;
    QTemporaryDir dir;
};

TEST_F(QDI230Test, ListsAMonthOrEveryMonthWithAScreenTotal)
{
    notice("QD130MS", "10190001", "202402", 1000);
    notice("QD130MS", "10190001", "202403", 1200);
    notice("QD130MS", "10190003", "202403", 300);
    f->medSearchPAY_YM->setText(QString());
    driver->press(Qt::Key_F3);
    EXPECT_EQ(listed(0),
        (QStringList { "10190001|홍길동|202402|1000", "10190001|홍길동|202403|1200", "10190003|이무급|202403|300",
            "합계|　|　|2500" }));
    EXPECT_EQ(f->RecordCount, 4);
    // The total row is neither edited nor deleted.
    f->notices.at(0).cds->last();
    QCoreApplication::processEvents();
    EXPECT_FALSE(f->bbtEdit->isEnabled());
    EXPECT_FALSE(f->bbtDelete->isEnabled());
    f->notices.at(0).cds->first();
    QCoreApplication::processEvents();
    EXPECT_TRUE(f->bbtEdit->isEnabled());

    driver->click(QStringLiteral("bbtCancel"));
    f->medSearchPAY_YM->setText(QStringLiteral("202403"));
    driver->press(Qt::Key_F3);
    EXPECT_EQ(
        listed(0), (QStringList { "10190001|홍길동|202403|1200", "10190003|이무급|202403|300", "합계|　|　|1500" }));
    // Another tab without rows has no total row.
    f->pgcMain->setCurrentIndex(2);
    EXPECT_EQ(f->RecordCount, 0);
    EXPECT_TRUE(listed(2).isEmpty());
    screenshot(f, QStringLiteral("QDI230"));
}

TEST_F(QDI230Test, SavesAndDeletesOnTheActiveTab)
{
    f->pgcMain->setCurrentIndex(1);
    driver->press(Qt::Key_F3);
    driver->press(Qt::Key_F4);
    put(QStringLiteral("ded140EMP_NO"), QStringLiteral("10190001"));
    put(QStringLiteral("ded140PAY_YM"), QString());
    dialogs.clear();
    driver->press(Qt::Key_F2);
    expectMessage("해당월을 입력하세요", "입력오류");
    put(QStringLiteral("ded140PAY_YM"), QStringLiteral("202403"));
    put(QStringLiteral("ded140RETIRE_AMT"), QStringLiteral("4500"));
    dialogs.clear();
    driver->press(Qt::Key_F2);
    EXPECT_EQ(f->Mode, 1) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(rows("SELECT EMP_NO, PAY_YM, RETIRE_AMT FROM QD140MS"), QStringList { "10190001|202403|4500" });
    expectAudited(QStringLiteral("QD140MS"), QStringLiteral("1 = 1"));
}

// A month is saved only as 'YYYYMM': anything else is refused and nothing is stored.
TEST_F(QDI230Test, RefusesAMonthThatIsNoYearAndMonth)
{
    driver->press(Qt::Key_F3);
    for (const char *month : { "202413", "202400", "2024-3", "24031", "2024ab", "０２４０３" }) {
        SCOPED_TRACE(month);
        driver->press(Qt::Key_F4);
        put(QStringLiteral("ded130EMP_NO"), QStringLiteral("10190001"));
        put(QStringLiteral("ded130PAY_YM"), QString::fromUtf8(month));
        put(QStringLiteral("ded130HEALTH_AMT"), QStringLiteral("1000"));
        dialogs.clear();
        driver->press(Qt::Key_F2);
        expectMessage("해당월을 제대로 입력하세요.", "입력오류");
        EXPECT_EQ(f->Mode, 3);
        driver->click(QStringLiteral("bbtCancel"));
    }
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QD130MS"), QStringList { "0" });
}

// A saved row takes its place among the rows listed, the total row staying last with the sum of
// what is stored; the saved row is the current one.
TEST_F(QDI230Test, TheTotalRowStaysLastAfterASaveOrADelete)
{
    data::DataSet *ds = searchTwoHealthNotices();
    auto current = [ds] {
        return ds->fieldByName(QStringLiteral("EMP_NO")).asString() + u'|'
            + ds->fieldByName(QStringLiteral("PAY_YM")).asString();
    };

    driver->press(Qt::Key_F4);
    put(QStringLiteral("ded130EMP_NO"), QStringLiteral("10190001"));
    put(QStringLiteral("ded130PAY_YM"), QStringLiteral("202402"));
    put(QStringLiteral("ded130HEALTH_AMT"), QStringLiteral("500"));
    dialogs.clear();
    driver->press(Qt::Key_F2);
    ASSERT_EQ(f->Mode, 1) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(current(), "10190001|202402");
    EXPECT_EQ(listed(0),
        (QStringList { "10190001|홍길동|202402|500", "10190001|홍길동|202403|1200", "10190003|이무급|202403|300",
            "합계|　|　|2000" }));
    EXPECT_EQ(f->RecordCount, 4);

    // An edited amount counts in the total at once.
    ds->first();
    QCoreApplication::processEvents();
    driver->press(Qt::Key_F5);
    put(QStringLiteral("ded130HEALTH_AMT"), QStringLiteral("700"));
    driver->press(Qt::Key_F2);
    ASSERT_EQ(f->Mode, 1);
    EXPECT_EQ(current(), "10190001|202402");
    EXPECT_EQ(listed(0).constLast(), "합계|　|　|2200");

    // A delete leaves the total of the rows that stay.
    ds->first();
    QCoreApplication::processEvents();
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F9);
    EXPECT_EQ(
        listed(0), (QStringList { "10190001|홍길동|202403|1200", "10190003|이무급|202403|300", "합계|　|　|1500" }));
    EXPECT_EQ(f->RecordCount, 3);
}

// A stored row keeps its employee number: the number and its look-up are closed in edit mode, and
// a number changed behind them is neither written nor shown.
// Excel writes the list of the tab in front.
TEST_F(QDI230Test, ExcelWritesTheListOfTheTabInFront)
{
    notice("QD130MS", "10190001", "202403", 1200);
    notice("QD140MS", "10190003", "202403", 4500);
    f->medSearchPAY_YM->setText(QString());
    f->pgcMain->setCurrentIndex(1);
    driver->press(Qt::Key_F3);
    ASSERT_TRUE(f->bbtExcel->isEnabled());
    const QString file = dir.filePath(QStringLiteral("notices.xls"));
    dialogs.answerFile(file);
    driver->click(QStringLiteral("bbtExcel"));
    // The employee numbers stand in the sheet as their texts.
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    EXPECT_TRUE(bytes.contains("10190003"));
    EXPECT_FALSE(bytes.contains("10190001"));
}

// The employee look-up lists every serving employee, whatever departments the user has rights
// over: the notices are the company's.
TEST_F(QDI230Test, TheLookUpListsEveryServingEmployee)
{
    const QList<TQEmpInfo> posts = SessionEmpInfo;
    exec("UPDATE QA010MS SET EMP_AFF_YN = 'N', EMP_AFF_DEPT_CODE = '4000' WHERE EMP_NO = '10000001'");
    LoadEmpInfo(QString());
    driver.reset();
    delete f;
    f = open<TfrmQDI230>();
    for (const auto &n : f->notices) {
        db::Query q(db(), n.ppwKey->SQL().join(u'\n'));
        q.bind(QStringLiteral("pEMP_NO"), QString()).bind(QStringLiteral("pEMP_K_NAME"), QString()).exec();
        QStringList listed;
        while (q.next())
            listed << q.str(QStringLiteral("EMP_NO"));
        EXPECT_TRUE(listed.contains(QStringLiteral("10190001"))) << listed.join(u' ').toStdString();
        EXPECT_TRUE(listed.contains(QStringLiteral("10190003"))) << listed.join(u' ').toStdString();
        EXPECT_FALSE(listed.contains(QStringLiteral("10190002"))) << listed.join(u' ').toStdString();
    }
    SessionEmpInfo = posts;
}

TEST_F(QDI230Test, AnEditKeepsTheEmployeeNumber)
{
    notice("QD160MS", "10190001", "202403", 50);
    f->pgcMain->setCurrentIndex(2);
    f->medSearchPAY_YM->setText(QString());
    driver->press(Qt::Key_F3);
    driver->press(Qt::Key_F5);
    EXPECT_FALSE(driver->enabled(QStringLiteral("ded160EMP_NO")));
    EXPECT_FALSE(driver->enabled(QStringLiteral("ppw160EMP_NO")));
    data::DataSet *ds = f->notices.at(2).cds;
    ds->fieldByName(QStringLiteral("EMP_NO")).setAsString(QStringLiteral("10190003"));
    put(QStringLiteral("ded160PAY_YM"), QStringLiteral("202404"));
    dialogs.clear();
    driver->press(Qt::Key_F2);
    ASSERT_EQ(f->Mode, 1) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(rows("SELECT EMP_NO, PAY_YM, EMPLOY_AMT FROM QD160MS"), QStringList { "10190001|202404|50" });
    EXPECT_EQ(listed(2).constFirst(), "10190001|홍길동|202404|50");
    driver->press(Qt::Key_F4);
    EXPECT_TRUE(driver->enabled(QStringLiteral("ded160EMP_NO")));
}

// An edit and a delete find the row by the employee number and month it was listed with.
TEST_F(QDI230Test, EditsAndDeletesTheRowItWasListedWith)
{
    data::DataSet *ds = searchTwoHealthNotices();
    ds->next();
    QCoreApplication::processEvents();
    driver->press(Qt::Key_F5);
    put(QStringLiteral("ded130PAY_YM"), QStringLiteral("202404"));
    put(QStringLiteral("ded130HEALTH_AMT"), QStringLiteral("350"));
    dialogs.clear();
    driver->press(Qt::Key_F2);
    EXPECT_EQ(f->Mode, 1) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(rows("SELECT EMP_NO, PAY_YM, HEALTH_AMT FROM QD130MS ORDER BY EMP_NO"),
        (QStringList { "10190001|202403|1200", "10190003|202404|350" }));

    // The question answered No keeps the row; Yes deletes only it.
    for (const auto answer : { QMessageBox::No, QMessageBox::Yes }) {
        ds->first();
        QCoreApplication::processEvents();
        dialogs.clear();
        dialogs.answer(answer);
        driver->press(Qt::Key_F9);
        EXPECT_EQ(dialogs.texts(), QStringList { QStringLiteral("선택된 자료를 삭제하시겠습니까?") });
    }
    EXPECT_EQ(rows("SELECT EMP_NO, PAY_YM, HEALTH_AMT FROM QD130MS"), QStringList { "10190003|202404|350" });
    EXPECT_EQ(f->RecordCount, 2);
}

class QDI230ImportTest : public QDI230Test, public testing::WithParamInterface<const char *>
{
};

TEST_P(QDI230ImportTest, ImportsOnlyIntoAMonthWithoutRows)
{
    notice("QD160MS", "10190001", "202403", 50);
    f->pgcMain->setCurrentIndex(2);
    const SheetRows sheet { { "사번", "월", "금액" }, { "10190001", "202404", "70" }, { "", "202404", "1" },
        { "10190003", "202405", "80" } };
    const QString file = test::writeWorkbook(dir, QStringLiteral("notices"), QString::fromLatin1(GetParam()), sheet);
    // A month that has rows is refused, whatever the sheet holds.
    f->edtImportPAY_YM->setText(QStringLiteral("202403"));
    dialogs.clear();
    dialogs.answerFile(file);
    f->bbtExcelImport->click();
    EXPECT_EQ(dialogs.texts(), QStringList { QStringLiteral("자료가 존재 합니다.") });
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QD160MS"), QStringList { "1" });

    // Each row keeps its own month; the row without an employee is skipped.
    f->edtImportPAY_YM->setText(QStringLiteral("202404"));
    dialogs.clear();
    dialogs.answerFile(file);
    f->bbtExcelImport->click();
    EXPECT_EQ(dialogs.texts(), QStringList { QStringLiteral("작업을 완료 하였습니다.") });
    EXPECT_EQ(rows("SELECT EMP_NO, PAY_YM, EMPLOY_AMT FROM QD160MS ORDER BY PAY_YM"),
        (QStringList { "10190001|202403|50", "10190001|202404|70", "10190003|202405|80" }));
}

TEST_P(QDI230ImportTest, ASheetWithAMonthThatIsNoYearAndMonthIsRolledBackWhole)
{
    f->pgcMain->setCurrentIndex(1);
    const SheetRows sheet { { "사번", "월", "금액" }, { "10190001", "202404", "70" }, { "10190003", "2024-05", "80" } };
    f->edtImportPAY_YM->setText(QStringLiteral("202404"));
    dialogs.clear();
    dialogs.answerFile(test::writeWorkbook(dir, QStringLiteral("badmonth"), QString::fromLatin1(GetParam()), sheet));
    f->bbtExcelImport->click();
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts().first().startsWith(QStringLiteral("작업이 취소되었습니다. Data확인요망-")))
        << dialogs.texts().first().toStdString();
    EXPECT_TRUE(dialogs.texts().first().contains(QStringLiteral("해당월을 제대로 입력하세요.")));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QD140MS"), QStringList { "0" });
}

INSTANTIATE_TEST_SUITE_P(Workbooks, QDI230ImportTest, testing::Values("xlsx", "xls"));

} // namespace
