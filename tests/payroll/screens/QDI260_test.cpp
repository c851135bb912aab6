#include "PayBaseFixture.h"
#include "Worksheets.h"

#include "payroll/run/QDI260.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/MaskEdit.h"

#include <QMessageBox>

using namespace insa;
using test::SheetRows;

namespace {

const QString kImported = QStringLiteral("작업을 완료 하였습니다.");
const QString kImportCancelled = QStringLiteral("작업이 취소되었습니다. Data확인요망-");

class QDI260Test : public test::PayBaseTest
{
protected:
    void SetUp() override
    {
        PayBaseTest::SetUp();
        for (const auto &c : { std::array<const char *, 3> { "Q047", "01", "급여" }, { "Q047", "02", "상여" } })
            code(c[0], c[1], c[2], c[1]);
        for (const char *item : { "A001", "Z012", "Z013", "Z014" })
            exec(QStringLiteral("INSERT INTO QD020MS (ALLW_CODE, ALLW_NAME) VALUES ('%1', '항목%1')")
                     .arg(QLatin1String(item)));
        exec("INSERT INTO QD030MS (DEDU_CODE, DEDU_NAME) VALUES ('C001', '공제')");
    }
    void allowance(const char *item, const char *bgn, const char *amount = "1000")
    {
        exec(QStringLiteral("INSERT INTO QD041DT (EMP_NO, PAY_CODE, ALLW_CODE, PALW_BGN_DATE, PALW_AMT) VALUES"
                            " ('10190001', '01', '%1', '%2', %3)")
                 .arg(QLatin1String(item), QLatin1String(bgn), QLatin1String(amount)));
    }
    QStringList stored()
    {
        return rows("SELECT ALLW_CODE, PALW_BGN_DATE, COALESCE(PALW_END_DATE, '-'), PALW_AMT FROM QD041DT"
                    " ORDER BY ALLW_CODE, PALW_BGN_DATE");
    }
    // New with the key typed; the amount and dates follow.
    void enter(const char *item, const char *bgn)
    {
        driver->press(Qt::Key_F4);
        put(QStringLiteral("dedEMP_NO"), QStringLiteral("10190001"));
        put(QStringLiteral("dedPAY_CODE"), QStringLiteral("01"));
        put(QStringLiteral("dedALLW_CODE"), QLatin1String(item));
        f->medPALW_BGN_DATE->setText(QLatin1String(bgn));
    }
    void save()
    {
        dialogs.clear();
        driver->press(Qt::Key_F2);
    }
    TfrmQDI260 *f = nullptr;
};

TEST_F(QDI260Test, ListsTheExtraItemsAndChecksTheInput)
{
    allowance("A001", "2024-01-01");
    allowance("Z012", "2024-01-01");
    f = open<TfrmQDI260>();
    EXPECT_FALSE(f->bbtAdd->isEnabled());
    EXPECT_FALSE(f->bbtExcel->isEnabled());
    driver->press(Qt::Key_F3);
    EXPECT_EQ(f->RecordCount, 1);
    EXPECT_EQ(f->cdsDef->fieldByName(QStringLiteral("ALLW_CODE")).asString(), "Z012");
    EXPECT_TRUE(f->bbtAdd->isEnabled());
    EXPECT_TRUE(f->bbtExcel->isEnabled());

    enter("Z013", "2024-03-01");
    f->medPALW_END_DATE->setText(QStringLiteral("2024-02-29"));
    put(QStringLiteral("dedPALW_AMT"), QStringLiteral("100"));
    save();
    expectMessage("지급종료일(2024-02-29)을 지급시작일(2024-03-01) 이후로 입력하세요.", "입력오류");
    f->medPALW_END_DATE->setText(QStringLiteral("2024-03-01"));
    // The key filter drops a typed dot; a text that comes in otherwise is refused by the save.
    for (const char *bad : { "1.5", "" }) {
        f->dedPALW_AMT->setText(QLatin1String(bad));
        dialogs.clear();
        f->DoSave();
        expectMessage("지급금액을 제대로 입력하세요.", "입력오류");
        EXPECT_EQ(f->Mode, 3);
    }
    put(QStringLiteral("dedPALW_AMT"), QStringLiteral("-1,000"));
    save();
    EXPECT_EQ(f->Mode, 1) << dialogs.texts().join(u'|').toStdString();
    // An empty end and a zero amount; a row of another item is written but not listed.
    for (const char *item : { "Z014", "A001" }) {
        enter(item, "2024-04-01");
        put(QStringLiteral("dedPALW_AMT"), QStringLiteral("0"));
        save();
        EXPECT_EQ(f->Mode, 1) << dialogs.texts().join(u'|').toStdString();
    }
    EXPECT_EQ(stored(),
        (QStringList { "A001|2024-01-01|-|1000", "A001|2024-04-01|-|0", "Z012|2024-01-01|-|1000",
            "Z013|2024-03-01|2024-03-01|-1000", "Z014|2024-04-01|-|0" }));
    expectAudited(QStringLiteral("QD041DT"), QStringLiteral("ALLW_CODE = 'Z013'"));
    driver->click(QStringLiteral("bbtCancel"));
    driver->press(Qt::Key_F3);
    EXPECT_EQ(f->RecordCount, 3);
    screenshot(f, QStringLiteral("QDI260"));
}

TEST_F(QDI260Test, DuplicatesAreRefusedOnInsertAndLeftToTheDatabaseOnEdit)
{
    allowance("Z012", "2024-01-01");
    allowance("Z013", "2024-01-01");
    f = open<TfrmQDI260>();
    driver->press(Qt::Key_F3);
    enter("Z012", "2024-01-01");
    put(QStringLiteral("dedPALW_AMT"), QStringLiteral("5"));
    save();
    expectMessage(
        "구분 : 급여\r항목 : 항목Z012\r일자 : 2024-01-01\r\r해당 지급항목/지급시작일이 이미 존재합니다.", "중복");
    driver->click(QStringLiteral("bbtCancel"));

    ASSERT_TRUE(f->cdsDef->locate(QStringLiteral("ALLW_CODE"), { QStringLiteral("Z013") }));
    QCoreApplication::processEvents();
    driver->press(Qt::Key_F5);
    ASSERT_EQ(f->Mode, 2);
    EXPECT_EQ(f->medPALW_BGN_DATE->text(), "2024-01-01");
    put(QStringLiteral("dedALLW_CODE"), QStringLiteral("Z012"));
    save();
    EXPECT_TRUE(dialogs.dialogs().contains(QStringLiteral("TFrmError")));
    EXPECT_EQ(f->Mode, 2);
    EXPECT_EQ(stored(), (QStringList { "Z012|2024-01-01|-|1000", "Z013|2024-01-01|-|1000" }));
    // Moved onto a free key, the row follows.
    f->medPALW_BGN_DATE->setText(QStringLiteral("2024-02-01"));
    save();
    EXPECT_EQ(f->Mode, 1) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(stored(), (QStringList { "Z012|2024-01-01|-|1000", "Z012|2024-02-01|-|1000" }));
}

// The three imports, each with a worksheet written as .xlsx and as .xls.
class QDI260ImportTest : public QDI260Test, public testing::WithParamInterface<const char *>
{
protected:
    void SetUp() override
    {
        QDI260Test::SetUp();
        f = open<TfrmQDI260>();
    }
    QString book(const char *name, const SheetRows &rows)
    {
        return test::writeWorkbook(dir, QString::fromLatin1(name), QString::fromLatin1(GetParam()), rows);
    }
    void import(widgets::Button *button, const QString &file)
    {
        dialogs.clear();
        if (!file.isNull())
            dialogs.answerFile(file);
        button->click();
    }
    QTemporaryDir dir;
};

TEST_P(QDI260ImportTest, ImportsEveryRowWithAKeyInOneTransaction)
{
    // Before any search; a row without its first cell is skipped, the rows after it still come.
    const SheetRows allowances { { "사번", "구분", "항목", "시작", "종료", "금액", "비고" },
        { "10190001", "01", "Z012", "2024-01-01", "", "1500", "a" }, { "", "01", "Z013", "2024-01-01", "", "1" },
        { "10190003", "01", "Z013", "2024-02-01", "2024-12-31", "-20", "" } };
    import(f->bbtExcelImport, book("allowances", allowances));
    EXPECT_EQ(dialogs.texts(), QStringList { kImported });
    EXPECT_EQ(rows("SELECT EMP_NO, ALLW_CODE, PALW_BGN_DATE, COALESCE(PALW_END_DATE, '-'), PALW_AMT FROM QD041DT ORDER "
                   "BY EMP_NO"),
        (QStringList { "10190001|Z012|2024-01-01|-|1500", "10190003|Z013|2024-02-01|2024-12-31|-20" }));
    expectAudited(QStringLiteral("QD041DT"), QStringLiteral("1 = 1"));

    // A key conflict rolls the whole file back and names the row by its second cell.
    const SheetRows again { allowances.first(), { "10190002", "02", "Z014", "2024-01-01", "", "7" },
        { "10190001", "01", "Z012", "2024-01-01", "", "9" } };
    import(f->bbtExcelImport, book("again", again));
    ASSERT_EQ(dialogs.texts().size(), 1);
    // (the pay code cell holds a number, read as "1")
    EXPECT_TRUE(dialogs.texts().first().startsWith(kImportCancelled + QStringLiteral("1ORA-")))
        << dialogs.texts().first().toStdString();
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QD041DT"), QStringList { "2" });

    // A cancelled dialog writes and shows nothing.
    import(f->BitBtn1, QString());
    EXPECT_TRUE(dialogs.texts().isEmpty());

    // A sheet whose used range starts at row 3 (no heading): every row comes.
    const SheetRows deductions { { "" }, { "" }, { "10190001", "01", "C001", "202401", "", "300", "" },
        { "10190003", "01", "C001", "202402", "202412", "400" } };
    import(f->BitBtn1, book("deductions", deductions));
    EXPECT_EQ(dialogs.texts(), QStringList { kImported });
    EXPECT_EQ(rows("SELECT EMP_NO, PDED_BGN_YM, COALESCE(PDED_END_YM, '-'), PDED_AMT FROM QD042DT ORDER BY EMP_NO"),
        (QStringList { "10190001|202401|-|300", "10190003|202402|202412|400" }));
}

TEST_P(QDI260ImportTest, SuspensionDaysNeedAMonthThePayRunFinds)
{
    const SheetRows heading { { "사번", "급여적용월", "휴업일" } };
    import(f->bbtExcelImport3, book("dashed", heading + SheetRows { { "10190001", "202403", "2" }, {
                                                                       "10190003",
                                                                       "2024-03",
                                                                       "1"
                                                                   } }));
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_EQ(dialogs.texts().first(), kImportCancelled + QStringLiteral("2024-03급여적용월을 제대로 입력하세요."));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QB110MS"), QStringList { "0" });
    import(f->bbtExcelImport3, book("good", heading + SheetRows { { "10190001", "202403", "2" }, {
                                                                     "10190003",
                                                                     "202403",
                                                                     "0"
                                                                 } }));
    EXPECT_EQ(dialogs.texts(), QStringList { kImported });
    EXPECT_EQ(rows("SELECT EMP_NO, WORK_MONT, ADD_HOLI_DAY FROM QB110MS ORDER BY EMP_NO"),
        (QStringList { "10190001|202403|2", "10190003|202403|0" }));
    // Days but whole, as the screen's entry refuses them, roll the file back.
    for (const char *days : { "1.5", "", "x" }) {
        import(f->bbtExcelImport3, book("days", heading + SheetRows { { "10190002", "202404", "1" }, {
                                                                         "10190004",
                                                                         "202404",
                                                                         days
                                                                     } }));
        ASSERT_EQ(dialogs.texts().size(), 1) << days;
        EXPECT_EQ(dialogs.texts().first(), kImportCancelled + QStringLiteral("202404추가휴업일을 제대로 입력하세요."))
            << days;
        EXPECT_EQ(rows("SELECT COUNT(*) FROM QB110MS"), QStringList { "2" }) << days;
    }
}

INSTANTIATE_TEST_SUITE_P(Workbooks, QDI260ImportTest, testing::Values("xlsx", "xls"));

} // namespace
