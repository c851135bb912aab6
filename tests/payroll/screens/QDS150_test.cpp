#include "LedgerFixture.h"

#include "payroll/ledgers/QDP150.h"
#include "payroll/ledgers/QDS150.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/RadioGroup.h"

#include <QDir>
#include <QMessageBox>

using namespace insa;

namespace {

class QDS150Test : public test::LedgerTest
{
protected:
    TfrmQDS150 *searched(const char *month = "202604", const char *payCode = "01", int kind = 0, int order = 0)
    {
        auto *f = m_screen ? m_screen : (m_screen = open<TfrmQDS150>());
        if (f->Mode != 0)
            driver->click(QStringLiteral("bbtCancel"));
        f->medSearchPAY_YM->setText(QLatin1String(month));
        f->edtSearchPAY_CODE->setText(QLatin1String(payCode));
        f->wlbSearchPAY_NAME->setText(QStringLiteral("급여"));
        f->grpSearchEMP_KIND_CODE->setItemIndex(kind);
        f->grpDataKind->setItemIndex(order);
        f->bbtSearch->setFocus();
        dialogs.clear();
        driver->press(Qt::Key_F3);
        return f;
    }

    TfrmQDS150 *m_screen = nullptr;
};

// The totals and leave columns by the leave rules, marked lines, grouped and unlisted items, the
// unit rates with their floor, the work counts, the department at the period's end and the rows
// never listed.
TEST_F(QDS150Test, ListsTheRunByTheLedgerRules)
{
    regularRun();
    TfrmQDS150 *f = searched();
    const auto rows = byEmployee(f->cdsDef);
    ASSERT_EQ(rows.keys(), QStringList({ "10000011", "10000012", "10000013" }));
    const struct
    {
        const char *emp, *field, *value;
    } cases[] = {
        // ('N', 'N'): stored totals; the marked B013 is left out of its column only.
        { "10000011", "PAY_ALLW_TOT_AMT", "2200000" },
        { "10000011", "PAY_DEDU_TOT_AMT", "300000" },
        { "10000011", "PAY_REAL_AMT", "1900000" },
        { "10000011", "ALLW_B013_AMT", "0" },
        { "10000011", "ALLW_C002_AMT", "100000" },
        { "10000011", "ALLW_C002_REM", "2" },
        { "10000011", "ALLW_C003_AMT", "30000" },
        { "10000011", "ALLW_C003_REM", "1.5" },
        { "10000011", "ALLW_OTH_AMT", "50000" },
        { "10000011", "ALLW_B033_REM", "3.5" },
        { "10000011", "ALLW_C005_REM", "2" },
        { "10000011", "DEDU_D02_AMT", "10000" },
        { "10000011", "ALLW_B022_REM", "0" }, // a remark that is no number
        { "10000011", "DEDU_B01_AMT", "40000" },
        { "10000011", "DEDU_OTH_AMT", "0" },
        { "10000011", "FIX_AMT", "2050000" },
        { "10000011", "ALLW_B033_1H_AMT", "14350" },
        { "10000011", "ALLW_B022_1H_AMT", "4780" },
        { "10000011", "WORK_01_CNT", "2.5" },
        { "10000011", "WORK_02_CNT", "1" },
        { "10000011", "WORK_04_05_CNT", "0" },
        // ('Y', 'N', 'Y'): without C002 and the marked lines; C003 kept.
        { "10000012", "PAY_ALLW_TOT_AMT", "1050000" },
        { "10000012", "PAY_DEDU_TOT_AMT", "10000" },
        { "10000012", "PAY_REAL_AMT", "1040000" },
        { "10000012", "ALLW_C002_AMT", "0" },
        { "10000012", "ALLW_C003_AMT", "50000" },
        { "10000012", "ALLW_C003_REM", "2" },
        { "10000012", "ALLW_B001_AMT", "0" },
        { "10000012", "ALLW_C005_REM", "0" },
        { "10000012", "ALLW_B033_1H_AMT", "7290" },
        { "10000012", "ALLW_B022_1H_AMT", "2430" },
        // ('N', 'Y'): neither leave line.
        { "10000013", "PAY_ALLW_TOT_AMT", "1500000" },
        { "10000013", "PAY_REAL_AMT", "1480000" },
        { "10000013", "ALLW_C002_AMT", "0" },
        { "10000013", "ALLW_C003_AMT", "0" },
        { "10000013", "ALLW_C003_REM", "0" },
        // The department at the period's end (2026-04-15), not at the pay date.
        { "10000013", "DEPT_CODE", "0100" },
        { "10000013", "WORK_TERM", "6년1월" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(rows.value(QLatin1String(c.emp)).value(QLatin1String(c.field)), QString::fromUtf8(c.value))
            << c.emp << " " << c.field;
    // Department order; the grid shows amounts formatted.
    EXPECT_EQ(column(f->cdsDef, "EMP_NO"), QStringList({ "10000011", "10000013", "10000012" }));
    EXPECT_EQ(f->RecordCount, 3);
    const auto shown = [f](const char *field) {
        const auto columns = f->rgrDef->columns();
        for (int c = 0; c < columns.size(); ++c)
            if (columns.at(c).field == QLatin1String(field))
                return f->rgrDef->cellText(0, c);
        return QStringLiteral("no column ") + QLatin1String(field);
    };
    EXPECT_EQ(shown("PAY_ALLW_TOT_AMT"), QStringLiteral("2,200,000"));
    EXPECT_EQ(shown("ALLW_A001_AMT"), QStringLiteral("2,000,000"));
    EXPECT_EQ(shown("EMP_NO"), QStringLiteral("10000011"));
    EXPECT_EQ(shown("ALLW_C005_REM"), QStringLiteral("2"));

    // "계약직" is kind '06'; "임원+정규" leaves it out.
    f = searched("202604", "01", 3);
    EXPECT_EQ(column(f->cdsDef, "EMP_NO"), QStringList({ "10000012" }));
    f = searched("202604", "01", 4);
    EXPECT_EQ(column(f->cdsDef, "EMP_NO"), QStringList({ "10000011", "10000013" }));

    // The floor of the unit rates is a company value.
    exec("INSERT INTO QJ050MS (INFO_CODE, INFO_VALUE) VALUES ('66', '2090000')");
    f = searched();
    const auto floored = byEmployee(f->cdsDef).value(QStringLiteral("10000012"));
    EXPECT_EQ(floored.value(QStringLiteral("ALLW_B033_1H_AMT")), QStringLiteral("15000"));
    EXPECT_EQ(floored.value(QStringLiteral("ALLW_B022_1H_AMT")), QStringLiteral("5000"));
}

// A bonus run has no unit rates and no work counts; its date is the run's pay date.
TEST_F(QDS150Test, BonusRunHasNoRatesNorCounts)
{
    regularRun();
    payRow("04", "10000011", "N", "N", "N", 2000000, 500000, 0);
    lines("04", "10000011", QStringLiteral("C004:500000"));
    TfrmQDS150 *f = searched("202604", "04");
    const auto rows = byEmployee(f->cdsDef);
    ASSERT_EQ(rows.size(), 1);
    for (const char *field : { "ALLW_B033_1H_AMT", "ALLW_B022_1H_AMT", "WORK_01_CNT", "WORK_02_CNT", "WORK_04_05_CNT" })
        EXPECT_EQ(rows.first().value(QLatin1String(field)), QStringLiteral("0")) << field;
    EXPECT_EQ(rows.first().value(QStringLiteral("ALLW_C004_AMT")), QStringLiteral("500000"));
}

// The length of service counts whole months from the work start to the as-of date (a bonus run's
// pay date here): a month is complete on the same day of the next month, or at a month end when it
// began at one; under a month, or a start after the date, is "0년0월"; no start, no length. The
// birth date comes from the resident number and its century digit.
TEST_F(QDS150Test, WorkTermAndBirthDate)
{
    regularRun();
    payRow("04", "10000011", "N", "N", "N", 2000000, 500000, 0);
    const struct
    {
        const char *asOf, *start, *term;
    } terms[] = {
        { "2026-04-25", "2020-03-02", "6년1월" },
        { "2026-04-25", "2025-04-25", "1년0월" },
        { "2026-04-25", "2025-04-26", "0년11월" },
        { "2026-04-25", "2026-04-01", "0년0월" },
        { "2026-04-25", "2026-05-01", "0년0월" },
        { "2026-02-28", "2025-01-31", "1년1월" }, // both month ends
        { "2026-02-28", "2025-01-30", "1년0월" },
        { "2028-02-29", "2027-11-30", "0년3월" },
        { "2026-04-30", "2026-03-31", "0년1월" },
        { "2026-04-25", "    -  -  ", "" },
        { "2026-04-25", "", "" },
        { "2026-04-25", nullptr, "" },
    };
    for (const auto &t : terms) {
        exec(QStringLiteral("UPDATE QD110MS SET PAY_DATE = '%1' WHERE PAY_CODE = '04'").arg(QLatin1String(t.asOf)));
        const QString start
            = QStringLiteral("UPDATE QA010MS SET EMP_WORK_BGN_DATE = %1 WHERE EMP_NO = '10000011'")
                  .arg(t.start ? QStringLiteral("'%1'").arg(QLatin1String(t.start)) : QStringLiteral("NULL"));
        // A blank start the table no longer takes, as rows kept from before its check hold it.
        if (t.start && QString::fromLatin1(t.start).remove(u'-').trimmed().isEmpty())
            execKept(start, QStringLiteral("QA010MS"), QStringLiteral("EMP_WORK_BGN_DATE"));
        else
            exec(start);
        const auto rows = byEmployee(searched("202604", "04")->cdsDef);
        EXPECT_EQ(rows.value(QStringLiteral("10000011")).value(QStringLiteral("WORK_TERM")), QString::fromUtf8(t.term))
            << t.asOf << " " << (t.start ? t.start : "no start");
    }

    const struct
    {
        const char *soc, *birth;
    } births[] = {
        { "8501011234567", "1985-01-01" },
        { "0502284234567", "2005-02-28" },
        { "9001019234567", "" },
        { nullptr, "" },
    };
    for (const auto &b : births) {
        exec(
            QStringLiteral("UPDATE QA010MS SET EMP_SOC_ID = %1 WHERE EMP_NO = '10000011'")
                .arg(b.soc ? QStringLiteral("FN_ZA010MS_03('%1')").arg(QLatin1String(b.soc)) : QStringLiteral("NULL")));
        const auto rows = byEmployee(searched("202604", "04")->cdsDef);
        EXPECT_EQ(
            rows.value(QStringLiteral("10000011")).value(QStringLiteral("EMP_BIRTH_DATE")), QLatin1String(b.birth))
            << (b.soc ? b.soc : "no number");
    }
}

// The conditions are checked; a month without rows lists nothing.
TEST_F(QDS150Test, RefusesBadConditions)
{
    regularRun();
    TfrmQDS150 *f = searched("2026", "01");
    expectMessage("급상여년월을 제대로 입력하세요.", "조건오류");
    EXPECT_EQ(f->Mode, 0);
    searched("202604", "1");
    expectMessage("급상여구분을 제대로 입력하세요.", "조건오류");
    f = searched("202605", "01");
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_EQ(f->RecordCount, 0);
}

// Printing asks first, "[A3] " in front on A3; preview asks nothing.
TEST_F(QDS150Test, PrintAsksAndPreviewDoesNot)
{
    regularRun();
    TfrmQDS150 *f = searched();
    f->rbtPrintA3->setChecked(true);
    dialogs.clear();
    dialogs.answer(QMessageBox::No);
    driver->press(Qt::Key_F11);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().text, QStringLiteral("[A3] 출력 하시겠습니까?"));
    EXPECT_EQ(dialogs.shown().first().caption, QStringLiteral("출력"));
    dialogs.clear();
    dialogs.answerDialog([](QDialog &) { return 0; });
    driver->click(QStringLiteral("bbtPreview"));
    for (const auto &shown : dialogs.shown())
        EXPECT_NE(shown.text, QStringLiteral("[A3] 출력 하시겠습니까?"));
    screenshot(f, QStringLiteral("QDS150"));
}

} // namespace
