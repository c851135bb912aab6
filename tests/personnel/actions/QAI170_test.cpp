/*
 * Drives the personnel action screen with key presses against a seeded database and checks the
 * dataset, the dialogs, the stored rows and the printed form. Tests that need existing records
 * insert them with action() before F3 lists them; F4 starts a new record, F5 edits, F2 saves, F9
 * deletes and F11 prints. The helpers work through the shared pointer f, so openScreen() has to
 * run before amount() or search(). The print tests hand a clone of the listed records to a
 * separate report form and read its laid-out pages by item name. The final test checks the pay
 * arithmetic without a screen or a database.
 */
#include "personnel/orders/QAI170.h"
#include "personnel/orders/QAP170.h"

#include "ActionFixture.h"
#include "platform/data/DataSet.h"
#include "tests/platform/print/PdfText.h"

#include <QFile>
#include <iostream>

namespace {

// The order matters: action() takes its eight amounts in this sequence, and the save test reads
// them back in it. It runs basic, duty, development, overtime, service, adjustment, supplement,
// bonus.
const char *const kAmountColumns = "EMP_A001_PAY, EMP_B001_PAY, EMP_B002_PAY, EMP_A002_PAY, EMP_B009_PAY, "
                                   "EMP_B018_PAY, EMP_B025_PAY, EMP_C004_PAY";

class ActionScreenTest : public insa::test::ActionFixture
{
protected:
    // Keeps the screen in f as well as returning it, because amount() and search() dereference f
    // without a check.
    TfrmQAI170 *openScreen()
    {
        f = open<TfrmQAI170>();
        return f;
    }

    // An action as stored by an earlier session.
    void action(const char *emp, const char *date, const char *kind, const char *amounts, const char *from = "",
        const char *to = "")
    {
        // The amounts are spliced in unquoted, so the caller must pass exactly eight SQL values,
        // in the order of kAmountColumns. Class 05, step 01 and the other text are fixed. The from
        // and to texts go through fromUtf8 because tests pass Korean in them; the remaining
        // arguments from callers are plain ASCII.
        exec(QStringLiteral("INSERT INTO QA210MS (EMP_NO, EMP_DATE, EMP_CLS_CODE, EMP_SAL_CLS_CODE, %1, EMP_ANN_CODE, "
                            "EMP_REM, EMP_OTH, EMP_FROM, EMP_TO) VALUES ('%2', '%3', '05', '01', %4, '%5', '%6', "
                            "'2025-01-02 ~ 2025-12-31', '%7', '%8')")
                 .arg(QLatin1String(kAmountColumns), QLatin1String(emp), QLatin1String(date), QLatin1String(amounts),
                     QLatin1String(kind), TfrmQAI170::defaultTerms(), QString::fromUtf8(from), QString::fromUtf8(to)));
    }

    // Reads the current row of the dataset, not the edit control, so it shows what exit handling
    // has written there. An amount not yet set reads as an empty string, not "0".
    QString amount(const char *field) const { return f->cdsList->fieldByName(QLatin1String(field)).asString(); }

    // "emp:date" of the listed rows.
    QString search()
    {
        // A successful save also leaves the screen in Mode 1, so F8 is pressed first when a test
        // searches again.
        if (f->Mode == 1)
            driver->press(Qt::Key_F8);
        driver->press(Qt::Key_F3);
        QStringList rows;
        // A closed dataset and an open one without rows both give an empty string. After the loop
        // the cursor stands past the last row, so a caller that needs a row must move it with
        // first() or locate().
        if (f->cdsList->isActive())
            for (f->cdsList->first(); !f->cdsList->eof(); f->cdsList->next())
                rows << f->cdsList->fieldByName("EMP_NO").asString() + ":"
                        + f->cdsList->fieldByName("EMP_DATE").asString();
        return rows.join(' ');
    }

    TfrmQAI170 *f = nullptr;
};

// Follows one new record from F4 to the stored row. Lookups and calculations happen when a control
// is left, so the steps move the focus on purpose, and the order of the moves is part of what is
// tested.
TEST_F(ActionScreenTest, ANewActionTakesTheSalaryTableAmountsAndTheBonus)
{
    openScreen();
    // The terms use carriage returns as line breaks while the edit gives line feeds, hence the
    // replacement. The dataset field checked after F4 keeps the carriage returns.
    EXPECT_EQ(f->dmmEMP_REM->text(), TfrmQAI170::defaultTerms().replace('\r', '\n'));
    driver->press(Qt::Key_F3);
    driver->press(Qt::Key_F4);
    EXPECT_EQ(f->Mode, 3);
    EXPECT_EQ(f->cdsList->fieldByName("EMP_REM").asString(), TfrmQAI170::defaultTerms());
    EXPECT_EQ(f->cmbEMP_ANN_CODE->currentIndex(), 0);

    enter("dedEMP_NO", "10250001", "medEMP_DATE");
    EXPECT_EQ(f->dedEMP_K_NAME->text(), "김계약");
    enter("medEMP_DATE", "20250301", "dedEMP_CLS2_CODE");
    enter("dedEMP_CLS2_CODE", "05", "dedEMP_SAL_CLS2_CODE");
    EXPECT_EQ(f->dedEMP_CLS2_NAME->text(), "5급");
    // A step the salary table lacks for the class leaves the amounts alone.
    enter("dedEMP_SAL_CLS2_CODE", "02", "dedEMP_B009_PAY");
    EXPECT_EQ(amount("EMP_A001_PAY"), "");
    // A known pair: the 2024 version (the latest on or before today), not the future one.
    enter("dedEMP_SAL_CLS2_CODE", "01", "dedEMP_B009_PAY");
    EXPECT_EQ(f->dedEMP_SAL_CLS2_NAME->text(), "1호봉");
    // The salary table row lists basic, overtime, class, development (2000000, 120000, 150000,
    // 60000), while the screen spreads them over other columns: the class amount goes to B001,
    // development to B002 and overtime to A002.
    EXPECT_EQ(amount("EMP_A001_PAY") + "/" + amount("EMP_B001_PAY") + "/" + amount("EMP_B002_PAY") + "/"
            + amount("EMP_A002_PAY"),
        "2000000/150000/60000/120000");
    // The bonus follows only when the basic pay is left.
    EXPECT_EQ(amount("EMP_C004_PAY"), "");
    // Nothing is typed here: entering and leaving the basic pay is enough to compute the bonus,
    // 2,000,000 × 1.5 = 3,000,000.
    driver->focus("dedEMP_A001_PAY");
    driver->focus("dedEMP_B009_PAY");
    EXPECT_EQ(amount("EMP_C004_PAY"), "3000000");
    // An odd amount shows the rounding: 2,000,001 × 1.5 = 3,000,001.5, and the half won is
    // dropped.
    enter("dedEMP_A001_PAY", "2000001", "dedEMP_B009_PAY");
    EXPECT_EQ(amount("EMP_C004_PAY"), "3000001");
    enter("dedEMP_B009_PAY", "100000", "dedEMP_FROM");
    // "기타" takes the employee's contract period as the other text.
    driver->focus("cmbEMP_ANN_CODE");
    // The focus was already on dedEMP_FROM, so the combo must take it first; otherwise the next
    // focus call would leave nothing and the combo's exit handling would not run.
    f->cmbEMP_ANN_CODE->setCurrentIndex(3);
    driver->focus("dedEMP_FROM");
    EXPECT_EQ(f->cdsList->fieldByName("EMP_OTH").asString(), "2025-01-02 ~ 2025-12-31");

    driver->press(Qt::Key_F2);
    EXPECT_EQ(dialogs.texts(), QStringList());
    EXPECT_EQ(f->Mode, 1);
    // The two empty places before the bonus are the adjustment and the supplement, which were not
    // entered and are stored without a value. The date typed as 20250301 is found under its dashed
    // form.
    EXPECT_EQ(row("QA210MS",
                  QStringLiteral("EMP_CLS_CODE, EMP_SAL_CLS_CODE, %1, EMP_ANN_CODE, EMP_OTH, U_EMP_NO, U_IP")
                      .arg(QLatin1String(kAmountColumns)),
                  "EMP_NO = '10250001' AND EMP_DATE = '2025-03-01'"),
        "05|01|2000001|150000|60000|120000|100000|||3000001|3|2025-01-02 ~ 2025-12-31|10200001|10.0.0.9");
    EXPECT_EQ(scalar("SELECT EMP_REM FROM QA210MS"), TfrmQAI170::defaultTerms());
    EXPECT_EQ(f->cdsList->fieldByName("EMP_ANN_NAME").asString(), "기타");
}

// Checks that a refused save keeps the new record open, puts the focus on the offending control
// and stores nothing.
TEST_F(ActionScreenTest, SaveRefusesAnUnknownEmployeeOrAnInvalidDate)
{
    openScreen();
    driver->press(Qt::Key_F3);
    // Each case has one bad input beside a good one: an empty and an unknown number, then an empty
    // date and 31 February. This ties each message to a single cause.
    const struct
    {
        const char *emp;
        const char *date;
        const char *message;
        const char *focus;
    } cases[] = {
        { "", "20250301", "사원번호를 제대로 입력하세요.", "dedEMP_NO" },
        { "10259999", "20250301", "사원번호를 제대로 입력하세요.", "dedEMP_NO" },
        { "10250001", "", "적용일자를 제대로 입력하세요.", "medEMP_DATE" },
        { "10250001", "20250231", "적용일자를 제대로 입력하세요.", "medEMP_DATE" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.emp) + " " + c.date);
        dialogs.clear();
        driver->press(Qt::Key_F4);
        // setText fills the controls without the typing and focus moves of enter(), so the checks
        // made on saving are what gets tested.
        f->dedEMP_NO->setText(QString::fromUtf8(c.emp));
        f->medEMP_DATE->setText(QString::fromUtf8(c.date));
        driver->press(Qt::Key_F2);
        EXPECT_EQ(dialogs.texts(), QStringList { QString::fromUtf8(c.message) });
        EXPECT_EQ(dialogs.shown().value(0).caption, "입력오류");
        EXPECT_EQ(driver->focused(), c.focus);
        EXPECT_EQ(f->Mode, 3);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM QA210MS"), "0");
        // Drops the refused record so that the next F4 starts from a fresh one.
        driver->press(Qt::Key_F8);
    }
}

// Uses three records of different kinds so that every filter result can be told apart, then edits
// one record and deletes it.
TEST_F(ActionScreenTest, SearchEditAndDelete)
{
    employee("10250002", "02", "05", "1000", "2025-01-02");
    action("10250001", "2025-01-02", "0", "1, 2, 3, 4, 5, 6, 7, 8");
    action("10250001", "2025-03-01", "2", "1, 2, 3, 4, 5, 6, 7, 8");
    action("10250002", "2025-03-01", "1", "1, 2, 3, 4, 5, 6, 7, 8");
    openScreen();

    // The expected text also fixes the order of the list: by employee number, then by date.
    EXPECT_EQ(search(), "10250001:2025-01-02 10250001:2025-03-01 10250002:2025-03-01");
    f->cdsList->first();
    EXPECT_EQ(f->cdsList->fieldByName("EMP_AFF_DEPT_NAME").asString(), "영업팀");
    EXPECT_EQ(f->cdsList->fieldByName("EMP_CLS2_NAME").asString(), "5급");
    EXPECT_EQ(f->cdsList->fieldByName("EMP_ANN_NAME").asString(), "신분전환");
    // Kind 4 does not restrict the kind: with it, the first case lists records of kinds 0 and 2.
    // Conditions combine, so the last case is empty, as 10250002 has only a record of kind 1.
    const struct
    {
        const char *emp;
        const char *date;
        int kind;
        const char *rows;
    } conditions[] = {
        { "10250001", "", 4, "10250001:2025-01-02 10250001:2025-03-01" },
        { "", "20250301", 4, "10250001:2025-03-01 10250002:2025-03-01" },
        { "", "", 1, "10250002:2025-03-01" },
        { "", "", 2, "10250001:2025-03-01" },
        { "10250002", "", 0, "" },
    };
    for (const auto &c : conditions) {
        SCOPED_TRACE(std::string(c.emp) + " " + c.date + " " + std::to_string(c.kind));
        driver->press(Qt::Key_F8);
        f->edtSearchEMP_NO->setText(QString::fromUtf8(c.emp));
        f->medSearchEMP_DATE->setText(QString::fromUtf8(c.date));
        f->rdgSearchANN_KIND->setItemIndex(c.kind);
        EXPECT_EQ(search(), c.rows);
    }

    // Edit the pay increase of 10250001: the key stays, the amount changes in place.
    driver->press(Qt::Key_F8);
    // The last case left a combination that matches nothing, so the conditions are cleared before
    // the full list is fetched again.
    f->edtSearchEMP_NO->setText(QString());
    f->medSearchEMP_DATE->setText(QString());
    f->rdgSearchANN_KIND->setItemIndex(4);
    search();
    // search() left the cursor past the end. Editing and deleting below act on the current row, so
    // the test stops here if the row is not found.
    ASSERT_TRUE(f->cdsList->locate("EMP_NO;EMP_DATE", { "10250001", "2025-03-01" }));
    EXPECT_EQ(f->cmbEMP_ANN_CODE->currentIndex(), 2);
    driver->press(Qt::Key_F5);
    EXPECT_FALSE(f->dedEMP_NO->isEnabled());
    EXPECT_FALSE(f->medEMP_DATE->isEnabled());
    enter("dedEMP_B009_PAY", "50000", "dedEMP_FROM");
    driver->press(Qt::Key_F2);
    EXPECT_EQ(dialogs.texts(), QStringList());
    EXPECT_EQ(
        row("QA210MS", "EMP_B009_PAY, EMP_ANN_CODE", "EMP_NO = '10250001' AND EMP_DATE = '2025-03-01'"), "50000|2");
    // Still three rows, so the save updated the record instead of inserting a second one.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QA210MS"), "3");

    // Delete asks with the name and the date; No keeps the row.
    dialogs.answer(QMessageBox::No);
    driver->press(Qt::Key_F9);
    EXPECT_EQ(dialogs.texts().value(0), "성명 : 김계약\r명령일자 : 2025-03-01\r삭제 하시겠습니까?");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QA210MS"), "3");
    // The answer is set before the key press because the question appears while F9 is being
    // handled. The refused delete left the same row current, so this one removes 2025-03-01.
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F9);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QA210MS WHERE EMP_NO = '10250001'"), "1");
    EXPECT_EQ(f->RecordCount, 2);
}

TEST_F(ActionScreenTest, PrintsOneFormPerRecordWithTheAnnualPay)
{
    // Monthly 2,500,000 (basic 2,000,000 + duty 150,000 + development 60,000 + overtime 120,000 +
    // service 100,000 + adjustment 30,000 + supplement 40,000), bonus 3,000,000.
    action("10250001", "2025-01-02", "0", "2000000, 150000, 60000, 120000, 100000, 30000, 40000, 3000000", "계약직",
        "정규직");
    action("10250001", "2025-03-01", "2", "2100000, 150000, 60000, 120000, 100000, 30000, 40000, 3150000", "2,000,000",
        "2,100,000");
    openScreen();
    driver->press(Qt::Key_F3);
    ASSERT_EQ(f->RecordCount, 2);

    // Print asks first; No prints nothing.
    const QString pdf = outputPath(QStringLiteral("QAP170.pdf"));
    // The file stays in the build tree between runs; without removing it, an old copy would
    // satisfy or break the existence checks.
    QFile::remove(pdf);
    dialogs.setDefaultPrinterFile(pdf);
    dialogs.answer(QMessageBox::No);
    driver->press(Qt::Key_F11);
    EXPECT_EQ(dialogs.texts(), QStringList { "출력 하시겠습니까?" });
    EXPECT_FALSE(QFile::exists(pdf));
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F11);
    ASSERT_TRUE(QFile::exists(pdf));

    // The laid-out pages of the same records.
    TfrmQAP170 form;
    form.setRecords(f->cdsList->cloneCursor());
    // prepare() returns the number of pages, one per record here, in the order of the list.
    ASSERT_EQ(form.qrpReport.prepare(), 2);
    const auto &pages = form.qrpReport.pages();
    const QString box = "■", empty = "□";
    // The printed basic pay is a sum: 2,000,000 + 150,000 + 60,000 = 2,210,000 on the first page.
    // The kind decides where the from and to texts go: kind 0 prints them as titles, kind 2 as
    // pay, and the other pair stays blank.
    const struct
    {
        const char *item;
        QString first;
        QString second;
    } expected[] = {
        { "qrdEmpNo", "10250001", "10250001" },
        { "qrdDept", "영업팀 ", "영업팀 " },
        { "qrdDept2", "팀장", "팀장" },
        { "qrdSex", "2", "2" },
        { "qrdSocId", "800101-1234560", "800101-1234560" },
        { "qrdMarry", "2", "2" },
        { "qrdEntDate", "2025-01-02", "2025-01-02" },
        { "qrdRlf", "2", "2" },
        { "qrdObs", "2", "2" },
        { "qrdSalCls", "5급", "5급" },
        { "qrdSalCls2", "1호봉", "1호봉" },
        { "qrdBasic", "￦2,210,000", "￦2,310,000" },
        { "qrdAdjust", "￦30,000", "￦30,000" },
        { "qrdMonthly", "￦2,500,000", "￦2,600,000" },
        { "qrdBonus", "￦3,000,000", "￦3,150,000" },
        { "qrdAddr", "232-100 강원도 평창군 대관령면 1", "232-100 강원도 평창군 대관령면 1" },
        { "qrdEffDate", "2025-01-02", "2025-03-01" },
        { "qrdANN_BOX_ENT", empty, empty },
        { "qrdANN_BOX0", box, empty },
        { "qrdANN_BOX2", empty, box },
        { "qrdTITLE_FROM", "계약직", "" },
        { "qrdTITLE_TO", "정규직", "" },
        { "qrdPAY_FROM", "", "2,000,000" },
        { "qrdPAY_TO", "", "2,100,000" },
        { "qrdOtherHead", "■ 기    타", "■ 기    타" },
    };
    for (const auto &e : expected) {
        EXPECT_EQ(pages.at(0).text(QLatin1String(e.item)), e.first) << e.item;
        EXPECT_EQ(pages.at(1).text(QLatin1String(e.item)), e.second) << e.item;
    }
    // 12 × 2,500,000 + 3,000,000; 12 × 2,600,000 + 3,150,000.
    EXPECT_TRUE(pages.at(0).text("qrdDetails").startsWith("1. 임    금 : 연봉(￦33,000,000)\n2. 근로조건:1일 8시간"));
    EXPECT_TRUE(pages.at(1).text("qrdDetails").startsWith("1. 임    금 : 연봉(￦34,350,000)\n"));

    const QStringList texts = insa::test::pdfPageTexts(pdf);
    // When no text comes back from the PDF these checks are skipped; the laid-out pages have
    // already been compared.
    if (!texts.isEmpty()) {
        ASSERT_EQ(texts.size(), 2);
        EXPECT_TRUE(texts.at(0).contains("개인 인사명령(Personnel Action Form)"));
        EXPECT_TRUE(texts.at(0).contains("33,000,000")) << texts.at(0).toStdString();
        EXPECT_TRUE(texts.at(1).contains("34,350,000"));
    }
    const QString png = insa::test::writePagePng(form.qrpReport, 0, QStringLiteral("QAP170_page1"));
    ASSERT_FALSE(png.isEmpty());
    std::cout << "contract form: " << pdf.toStdString() << ", first page: " << png.toStdString() << "\n";
}

// Kinds 1 and 3 print the contract period heading, where kinds 0 and 2 in the test above print the
// other one.
TEST_F(ActionScreenTest, ContractAndStatusKindsHeadTheOtherText)
{
    action("10250001", "2025-01-02", "1", "0, 0, 0, 0, 0, 0, 0, 0");
    action("10250001", "2025-02-01", "3", "0, 0, 0, 0, 0, 0, 0, 0");
    openScreen();
    driver->press(Qt::Key_F3);
    TfrmQAP170 form;
    form.setRecords(f->cdsList->cloneCursor());
    ASSERT_EQ(form.qrpReport.prepare(), 2);
    for (int p = 0; p < 2; ++p) {
        EXPECT_EQ(form.qrpReport.pages().at(p).text("qrdOtherHead"), "■ 계약기간");
        // Amounts of 0 print the currency sign alone.
        EXPECT_EQ(form.qrpReport.pages().at(p).text("qrdMonthly"), "￦");
    }
    EXPECT_EQ(form.qrpReport.pages().at(0).text("qrdANN_BOX1"), "■");
    EXPECT_EQ(form.qrpReport.pages().at(1).text("qrdANN_BOX3"), "■");
}

TEST(ContractPay, SumsAndBonus)
{
    // The values are positional, in the order of kAmountColumns. Basic salary adds the first
    // three: 2,210,000. The month adds 120,000 + 100,000 + 30,000 + 40,000, giving 2,500,000, and
    // the year is twelve months plus the bonus, 33,000,000.
    insa::personnel::ContractPay pay { 2000000, 150000, 60000, 120000, 100000, 30000, 40000, 3000000 };
    EXPECT_EQ(pay.basicSalary(), 2210000);
    EXPECT_EQ(pay.monthlyTotal(), 2500000);
    EXPECT_EQ(pay.annualPay(), 33000000);
    EXPECT_EQ(insa::personnel::bonusOf(2000000), 3000000);
    EXPECT_EQ(insa::personnel::bonusOf(1000001), 1500001);
    // Zero gives an empty text, which fits the form printing the currency sign alone. The next
    // value lies far beyond 32 bits, so the amounts need a 64-bit type.
    EXPECT_EQ(insa::personnel::wonText(0), "");
    EXPECT_EQ(insa::personnel::wonText(123456789012345), "123,456,789,012,345");
}

} // namespace
