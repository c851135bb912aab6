/*
 * Drives the TfrmQGI125 screen against a test database and compares the rows left in QG120DT.
 * BackPayTest opens the screen on one labourer and reads the table back as text. BackPayImportTest
 * adds workbook writing, the file dialog and the message checks, and runs its cases per workbook
 * format. An import either completes with kDone or is cancelled as a whole with kCancelled, so the
 * tests check both the message and the table.
 */
#include "labour/pay/QGI125.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/MaskEdit.h"
#include "tests/payroll/screens/Worksheets.h"
#include "tests/support/LabourScreenFixture.h"

using namespace insa;
using test::SheetRows;

namespace {

const QString kDone = QStringLiteral("작업을 완료 하였습니다.");
// Only the start of the message: the number of the labourer whose row stopped the import follows
// the dash.
const QString kCancelled = QStringLiteral("작업이 취소되었습니다. Data확인요망-");

class BackPayTest : public test::LabourScreenFixture
{
protected:
    // The F3 search has to come first, since it fills the departments and labourers that are then
    // located. The department is located before the labourer. A failed locate is reported, but the
    // form is still returned.
    TfrmQGI125 *openOn(const QString &labNo)
    {
        auto *f = open<TfrmQGI125>();
        f->medOptBgnDate->setText(QStringLiteral("2025-01-01"));
        f->medOptEndDate->setText(QStringLiteral("2025-12-31"));
        driver->press(Qt::Key_F3);
        EXPECT_TRUE(f->cdsDept->locate(QStringLiteral("DEPT_CODE"), { QStringLiteral("2200") }));
        EXPECT_TRUE(f->cdsLabour->locate(QStringLiteral("LAB_NO"), { labNo }));
        return f;
    }
    // Gives one "month|labourer|pension|health|employment" string per row. NULL reads as "-",
    // which keeps an amount that was not entered apart from a stored 0, and the sort makes the
    // result independent of insertion order.
    QStringList stored()
    {
        db::Query q(db(),
            QStringLiteral("SELECT OCCU_MONT, LAB_NO, COALESCE(CAST(RETR_ANNU AS VARCHAR(20)), '-'), "
                           "COALESCE(CAST(RETR_MEDI AS VARCHAR(20)), '-'), COALESCE(CAST(RETR_UNEM AS VARCHAR(20)), "
                           "'-') FROM QG120DT ORDER BY OCCU_MONT, LAB_NO"));
        q.exec();
        QStringList out;
        while (q.next())
            out << QStringList { q.str(0), q.str(1), q.str(2), q.str(3), q.str(4) }.join(u'|');
        return out;
    }
};

TEST_F(BackPayTest, ShowsTheLabourersGradesAndTheirPremiumsInForceToday)
{
    run("UPDATE QG010MS SET MEDI_GRADE = '25', NPNS_GRADE = '33', NPNS_YN = '1' WHERE LAB_NO = '16250002'");
    run("INSERT INTO QH010MS (FROM_DATE, TODA_DATE, UNEM_RATE) VALUES ('2020-01-01', '2024-12-31', 0.8), "
        "('2025-01-01', NULL, 0.9)");
    // Grade 25 has two amounts with different start dates and no end date; the screen must show
    // 177,250 from the later one, not 150,000.
    run("INSERT INTO QH011MS (FROM_DATE, CLAS_GRAD, AMOU_FROM, AMOU_TO, PENS_AMOU) VALUES ('2020-01-01', 25, 1, 2, "
        "150000), ('2025-01-01', 25, 1, 2, 177250)");
    run("INSERT INTO QH012MS (FROM_DATE, CLAS_GRAD, AMOU_FROM, AMOU_TO, PENS_AMOU) VALUES ('2025-01-01', 33, 1, 2, "
        "297000)");
    auto *f = openOn(QStringLiteral("16250002"));
    EXPECT_EQ(f->cdsLabour->fieldByName(QStringLiteral("RESINO")).asString(), "950505-1******");
    EXPECT_EQ(f->dbeMEDI_YN_NAME->text(), "대상");
    // The labourer is shown as not covered, yet the pension amount of grade 33 is still expected
    // below: the grade alone decides it.
    EXPECT_EQ(f->dbeNPNS_YN_NAME->text(), "미대상");
    EXPECT_EQ(f->dbeMEDI_GRAD->text(), "25");
    EXPECT_EQ(f->dbeMEDI_AMOU->text(), "177,250");
    EXPECT_EQ(f->debANNU_AMOU->text(), "297,000");
    // A labourer without grades shows none.
    ASSERT_TRUE(f->cdsLabour->locate(QStringLiteral("LAB_NO"), { QStringLiteral("16250005") }));
    EXPECT_EQ(f->dbeMEDI_GRAD->text(), "");
    EXPECT_EQ(f->dbeMEDI_AMOU->text(), "");
}

TEST_F(BackPayTest, RowsAreEnteredByHand)
{
    auto *f = openOn(QStringLiteral("16250002"));
    driver->press(Qt::Key_F4);
    driver->find<QLineEdit>(QStringLiteral("medOccuMont"))->setText(QStringLiteral("2025-06"));
    driver->type(QStringLiteral("dbeRetr_Annu"), QStringLiteral("4500"));
    driver->type(QStringLiteral("dbeRetr_Unem"), QStringLiteral("900"));
    driver->press(Qt::Key_F2);
    EXPECT_EQ(f->Mode, 1);
    // The month typed as 2025-06 is stored without its dash, and the health amount that was not
    // typed stays NULL.
    EXPECT_EQ(stored(), QStringList { "202506|16250002|4500|-|900" });
}

// The imports, each worksheet written as .xlsx and as .xls.
class BackPayImportTest : public BackPayTest, public testing::WithParamInterface<const char *>
{
protected:
    void SetUp() override
    {
        BackPayTest::SetUp();
        f = openOn(QStringLiteral("16250002"));
    }
    // Puts the heading above the given rows, so the first data row is row 2 of the sheet. The test
    // parameter is the file extension and selects the format.
    QString book(const char *name, const SheetRows &rows)
    {
        return test::writeWorkbook(dir, QString::fromLatin1(name), QString::fromLatin1(GetParam()), heading + rows);
    }
    // The file answer must be queued before the click opens the dialog. Clearing first leaves only
    // this run's messages in dialogs.texts().
    void import(const QString &file, bool correction = false)
    {
        dialogs.clear();
        dialogs.answerFile(file);
        (correction ? f->BitBtn1 : f->bbtExcelImport)->click();
    }
    // Also checks that no transaction is left open after the cancellation. The ASSERT leaves only
    // this helper; the calling test goes on.
    void expectCancelledAt(const QString &labNo)
    {
        ASSERT_EQ(dialogs.texts().size(), 1);
        EXPECT_TRUE(dialogs.texts().first().startsWith(kCancelled + labNo)) << dialogs.texts().first().toStdString();
        EXPECT_FALSE(db().inTransaction());
    }

    QTemporaryDir dir;
    TfrmQGI125 *f = nullptr;
    // Correction sheets get this heading too, although their third column is employment and their
    // fourth health: the columns count by position, not by title.
    const SheetRows heading { { "적용월", "노무번호", "국민연금", "의료보험", "고용보험" } };
};

TEST_P(BackPayImportTest, AHeadingRowOnlyImportsNothingAndCompletes)
{
    import(book("heading", {}));
    EXPECT_EQ(dialogs.texts(), QStringList { kDone });
    EXPECT_TRUE(stored().isEmpty());
    // A cancelled dialog ends silently.
    import(QString(""));
    EXPECT_EQ(dialogs.texts(), QStringList {});
}

TEST_P(BackPayImportTest, RowsWithAnEmptyFirstColumnAreSkipped)
{
    // The second row is complete except for its month, so it shows that an empty first cell skips
    // the row instead of cancelling the file. Blank amounts in the third row are stored as NULL.
    const QString file = book("skip",
        { { "202506", "16250002", "4500", "3000", "900" }, { "", "16250005", "1", "1", "1" },
            { "202506", "16250005", "", "2000", "" } });
    import(file);
    EXPECT_EQ(dialogs.texts(), QStringList { kDone });
    EXPECT_EQ(stored(), (QStringList { "202506|16250002|4500|3000|900", "202506|16250005|-|2000|-" }));
    // The user number and the IP address are joined without a separator.
    EXPECT_EQ(
        db::Query::scalar(db(), QStringLiteral("SELECT MIN(U_EMP_NO) || MAX(U_IP) FROM QG120DT")), "1024000110.0.0.9");
    // The same file again: the key refuses it.
    import(file);
    expectCancelledAt(QStringLiteral("16250002"));
    EXPECT_EQ(stored().size(), 2);
    // A file whose new first row is followed by a stored one: nothing of it stays.
    import(book("skip2", { { "202507", "16250005", "1", "1", "1" }, { "202506", "16250002", "4500", "3000", "900" } }));
    // The message names the labourer of the second row, and the count of 2 shows that the 202507
    // row before it was taken back.
    expectCancelledAt(QStringLiteral("16250002"));
    EXPECT_EQ(stored().size(), 2);
}

TEST_P(BackPayImportTest, ARowThatFailsItsCheckRollsTheWholeFileBack)
{
    // The closed row belongs to another labourer than the imported one, so a single closed row
    // closes the month for others as well.
    run("INSERT INTO QG120MS (OCCU_MONT, LAB_NO, PAY_CLOSE_YN) VALUES ('202505', '16230001', 'Y')");
    struct Case
    {
        const char *what;
        QStringList row;
    } cases[] = { { "a month with a dash", { "2025-06", "16250005", "1", "1", "1" } },
        { "a month 13", { "202513", "16250005", "1", "1", "1" } },
        { "an unknown labourer", { "202506", "16259999", "1", "1", "1" } },
        { "an amount that is no number", { "202506", "16250005", "1", "천원", "1" } },
        { "an amount with separators", { "202506", "16250005", "1", "1,000", "1" } },
        { "a closed month", { "202505", "16250005", "1", "1", "1" } } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The failing row is row 3; row 2 was good.
        import(book("bad", { { "202506", "16250002", "4500", "3000", "900" }, c.row }));
        // The good row has a different labourer number, so the message also proves which row
        // stopped the import.
        expectCancelledAt(c.row.at(1));
        EXPECT_TRUE(stored().isEmpty());
    }
}

TEST_P(BackPayImportTest, CorrectionsAddToStoredRowsOnly)
{
    run("INSERT INTO QG120DT (OCCU_MONT, LAB_NO, RETR_MEDI, RETR_UNEM) VALUES ('202506', '16250002', 3000, NULL), "
        "('202506', '16250005', 1000, 2000)");
    // Columns: month, labourer, employment, health.
    import(book("correction",
               { { "202506", "16250002", "5000", "-500" }, { "202507", "16250005", "100", "100" },
                   { "202506",
                       "16250005",
                       "",
                       "250" } }),
        true);
    EXPECT_EQ(dialogs.texts(), QStringList { kDone });
    // Health becomes 3000 - 500 = 2500, and employment goes from NULL to 5000. For the second
    // labourer health is 1000 + 250 = 1250, while the blank cell leaves employment at 2000. The
    // 202507 row has no stored counterpart, so it is passed over without being inserted or
    // cancelling the file.
    EXPECT_EQ(stored(), (QStringList { "202506|16250002|-|2500|5000", "202506|16250005|-|1250|2000" }));
}

// Runs the import tests once per extension; the plain BackPayTest cases are not repeated.
INSTANTIATE_TEST_SUITE_P(Workbooks, BackPayImportTest, testing::Values("xlsx", "xls"));

} // namespace
