/*
 * Drives the hiring screen with key presses and checks access, input checks, key correction,
 * searching, deleting and the printed form. A hiring record has no employee number; it is found by
 * the resident number and the date, and the number and addresses are stored protected. hire()
 * therefore writes them through database functions, and the tests read them back through
 * FN_ZA010MS_04. openScreen() must run before search(), which works on the shared pointer f.
 */
#include "personnel/orders/QAI170.h"
#include "personnel/orders/QAI210.h"
#include "personnel/orders/QAP210.h"

#include "ActionFixture.h"
#include "platform/data/DataSet.h"
#include "tests/platform/print/PdfText.h"

#include <QFile>
#include <QPointer>
#include <iostream>

namespace {

// Both numbers carry a valid check digit. For the first, the weighted sum of twelve digits is 166,
// 166 mod 11 is 1, and 11 - 1 = 10 gives the digit 0. For the foreigner number the sum is 138,
// which gives 5, and the 2 added for foreigners makes 7.
const QString kResident = QStringLiteral("8503152123450");
const QString kForeigner = QStringLiteral("9001015123467");

class HireScreenTest : public insa::test::ActionFixture
{
protected:
    void openScreen() { f = open<TfrmQAI210>(); }

    // A hiring record as stored by an earlier session.
    void hire(const QString &soc, const char *date, const char *name, const char *kind = "1")
    {
        // The monthly amounts add up to 1,500,000 + 200,000 + 100,000 + 50,000 + 50,000 =
        // 1,900,000, which the print test relies on. The last amount, 400, is the bonus column.
        // The number and both address parts pass through the protecting functions, as plain values
        // would not read back correctly.
        exec(QStringLiteral(
            "INSERT INTO QA220MS (EMP_SOC_ID, EMP_DATE, EMP_K_NAME, EMP_AFF_DEPT_CODE, EMP_DUTY_CODE, "
            "EMP_SEX_TYPE, EMP_MARRY_TYPE, EMP_ZIP, EMP_ADDR1, EMP_ADDR2, EMP_RLF_CODE, EMP_OBS_CODE, "
            "EMP_CLS_CODE, EMP_SAL_CLS_CODE, EMP_A001_PAY, EMP_B001_PAY, EMP_B002_PAY, EMP_A002_PAY, "
            "EMP_B009_PAY, EMP_B018_PAY, EMP_B025_PAY, EMP_C004_PAY, EMP_ANN_CODE, EMP_REM, EMP_OTH) "
            "VALUES (FN_ZA010MS_03('%1'), '%2', '%3', '2000', '09', 'M', '1', '232100', "
            "FN_ZA010MS_10('강원도 평창군 '), FN_ZA010MS_10('대관령면 2'), '2', '1', '05', '01', 1500000, "
            "0, 0, 200000, 100000, 50000, 50000, 400, '%4', '%5', '수습 3개월')")
                 .arg(soc, QLatin1String(date), QString::fromUtf8(name), QLatin1String(kind),
                     TfrmQAI210::defaultTerms()));
    }

    // "name:date" of the listed rows.
    QString search(const char *date, const char *name)
    {
        // Done before the conditions are filled in, so that the search runs with the values set
        // below.
        if (f->Mode == 1)
            driver->press(Qt::Key_F8);
        // Both conditions are set on every call, so an empty argument also removes what an earlier
        // call left.
        f->medSearchEMP_DATE->setText(QString::fromUtf8(date));
        f->edtSearchEMP_K_NAME->setText(QString::fromUtf8(name));
        driver->press(Qt::Key_F3);
        QStringList rows;
        if (f->cdsList->isActive())
            for (f->cdsList->first(); !f->cdsList->eof(); f->cdsList->next())
                rows << f->cdsList->fieldByName("EMP_K_NAME").asString() + ":"
                        + f->cdsList->fieldByName("EMP_DATE").asString();
        return rows.join(' ');
    }

    TfrmQAI210 *f = nullptr;
};

// Opens both screens as a user outside the HR department and expects one message and no visible
// form.
TEST_F(HireScreenTest, OnlyTheHrDepartmentMayOpenTheContractScreens)
{
    user("10200002", "N");
    // Must be set before the forms are created, because the refusal is expected as a result of
    // creating them.
    SessionEmpNo = QStringLiteral("10200002");
    const std::function<QWidget *()> screens[] = { [] { return insa::forms::createForm<TfrmQAI170>(); },
        [] { return insa::forms::createForm<TfrmQAI210>(); } };
    for (const auto &create : screens) {
        dialogs.clear();
        // The pointer turns null if the form is destroyed while events are processed. Either
        // outcome, destroyed or merely hidden, is accepted, and deleting a null pointer afterwards
        // does nothing.
        QPointer<QWidget> form = create();
        EXPECT_EQ(dialogs.texts(), QStringList { "인사부서에서만 사용이 가능한 화면입니다." });
        EXPECT_EQ(dialogs.shown().value(0).caption, "사용불가");
        QApplication::processEvents();
        EXPECT_TRUE(form.isNull() || !form->isVisible());
        delete form.data();
    }
}

TEST_F(HireScreenTest, SavesAValidResidentOrForeignerNumberProtected)
{
    openScreen();
    EXPECT_EQ(f->dmmEMP_REM->text(), TfrmQAI210::openingTerms().replace('\r', '\n'));
    driver->press(Qt::Key_F3);
    // The first number differs from kResident only in its check digit. The third case pairs a
    // valid number with 31 June, so only the date can be refused; the other cases take the default
    // date.
    const struct
    {
        QString soc;
        const char *message; // empty: stored
        const char *date = "20250601";
    } cases[] = {
        { "8503152123451", "주민번호를 제대로 입력하세요." },
        { "", "주민번호를 제대로 입력하세요." },
        { kResident, "적용일자를 제대로 입력하세요.", "20250631" },
        { kResident, "" },
        { kForeigner, "" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.soc.toStdString());
        dialogs.clear();
        driver->press(Qt::Key_F4);
        EXPECT_TRUE(
            f->cdsList->fieldByName("EMP_REM").asString().contains("3. 계약기간 : 2005.06.01 ~ 2005.09.30 (3개월)"));
        enter("medEMP_SOC_ID", c.soc, "dedEMP_K_NAME");
        enter("medEMP_DATE", QString::fromLatin1(c.date), "dedEMP_K_NAME");
        enter("dedEMP_K_NAME", "박신입", "dedEMP_AFF_DEPT_CODE");
        enter("dedEMP_AFF_DEPT_CODE", "2000", "dedEMP_DUTY_CODE");
        enter("dedEMP_DUTY_CODE", "09", "dedEMP_ADDR1");
        enter("dedEMP_ADDR1", "서울시 ", "dedEMP_ADDR2");
        enter("dedEMP_A001_PAY", "1500000", "dedEMP_B001_PAY");
        // The stored codes relate to the indexes in different ways: sex index 1 is stored as F,
        // marital status and the next two groups as index + 1, and the kind as the index itself.
        // The row compared below shows F, 1, 2, 2 and 2.
        f->rdgEMP_SEX_TYPE->setItemIndex(1);
        f->rdgEMP_MARRY_TYPE->setItemIndex(0);
        f->rdgEMP_RLF_CODE->setItemIndex(1);
        f->rdgEMP_OBS_CODE->setItemIndex(1);
        f->cmbEMP_ANN_CODE->setCurrentIndex(2);
        driver->press(Qt::Key_F2);
        // The last dialog is compared because there may be more than one. If none was shown,
        // value() yields an empty string and the check fails without an index error.
        if (*c.message) {
            // (An impossible date is also refused by the date edit itself when it is left.)
            EXPECT_EQ(dialogs.texts().value(dialogs.texts().size() - 1), QString::fromUtf8(c.message));
            EXPECT_EQ(f->Mode, 3);
            EXPECT_EQ(scalar("SELECT COUNT(*) FROM QA220MS"), "0");
            driver->press(Qt::Key_F8);
            continue;
        }
        EXPECT_EQ(dialogs.texts(), QStringList());
        EXPECT_EQ(f->Mode, 1);
        EXPECT_EQ(f->cdsList->fieldByName("EMP_AFF_DEPT_NAME").asString(), "관리본부");
        // Stored protected, read back in plain.
        EXPECT_EQ(row("QA220MS", "EMP_SOC_ID", "EMP_K_NAME = '박신입'").contains(c.soc), false);
        // The number and address are compared after FN_ZA010MS_04 has turned them back; the
        // trailing space of the address must survive the round trip.
        EXPECT_EQ(row("QA220MS",
                      "FN_ZA010MS_04(EMP_SOC_ID), EMP_DATE, EMP_AFF_DEPT_CODE, EMP_DUTY_CODE, EMP_SEX_TYPE, "
                      "EMP_MARRY_TYPE, EMP_RLF_CODE, EMP_OBS_CODE, FN_ZA010MS_04(EMP_ADDR1), EMP_A001_PAY, "
                      "EMP_ANN_CODE, U_EMP_NO",
                      "EMP_K_NAME = '박신입'"),
            c.soc + "|2025-06-01|2000|09|F|1|2|2|서울시 |1500000|2|10200001");
        // Both stored cases use the same name, and the row is looked up by name, so the table is
        // emptied to leave one match for the next case.
        exec("DELETE FROM QA220MS");
    }
}

// Unlike the action screen, this one lets both key parts be edited, so the save has to find the
// row by its old key.
TEST_F(HireScreenTest, AKeyCorrectionUpdatesTheRowInPlace)
{
    hire(kResident, "2025-06-01", "박신입");
    openScreen();
    EXPECT_EQ(search("", ""), "박신입:2025-06-01");
    EXPECT_EQ(f->medEMP_SOC_ID->text(), kResident);
    // The stored code is 1 in both fields, but the radio group counts from code 1 and the combo
    // from code 0, hence the indexes 0 and 1.
    EXPECT_EQ(f->rdgEMP_OBS_CODE->itemIndex(), 0);
    EXPECT_EQ(f->cmbEMP_ANN_CODE->currentIndex(), 1);
    driver->press(Qt::Key_F5);
    enter("medEMP_SOC_ID", kForeigner, "dedEMP_K_NAME");
    enter("medEMP_DATE", "20250701", "dedEMP_K_NAME");
    driver->press(Qt::Key_F2);
    EXPECT_EQ(dialogs.texts(), QStringList());
    // A count of one shows that the corrected key replaced the old one and did not add a second
    // record.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QA220MS"), "1");
    EXPECT_EQ(row("QA220MS", "FN_ZA010MS_04(EMP_SOC_ID), EMP_DATE, EMP_K_NAME, FN_ZA010MS_04(EMP_ADDR2)", "1 = 1"),
        kForeigner + "|2025-07-01|박신입|대관령면 2");

    // Delete asks with the name and the date.
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F9);
    EXPECT_EQ(dialogs.texts().value(0), "성명 : 박신입\r명령일자 : 2025-07-01\r삭제 하시겠습니까?");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QA220MS"), "0");
}

// The same person may have records on two dates, and two people may share a date, so each
// condition is seen to narrow the list by itself.
TEST_F(HireScreenTest, SearchByDateAndName)
{
    hire(kResident, "2025-06-01", "박신입");
    hire(kForeigner, "2025-06-01", "김하나");
    hire(kResident, "2025-07-01", "박신입");
    openScreen();
    // Rows come by date, then by name, whatever the order of insertion. The name matches anywhere
    // in the text: "신" finds 박신입.
    const struct
    {
        const char *date;
        const char *name;
        const char *rows;
    } cases[] = {
        { "", "", "김하나:2025-06-01 박신입:2025-06-01 박신입:2025-07-01" },
        { "20250601", "", "김하나:2025-06-01 박신입:2025-06-01" },
        { "20250601", "신", "박신입:2025-06-01" },
        { "", "신입", "박신입:2025-06-01 박신입:2025-07-01" },
        // A wildcard is taken as a character.
        { "", "%", "" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.date) + " " + c.name);
        EXPECT_EQ(search(c.date, c.name), c.rows);
    }
}

TEST_F(HireScreenTest, PrintsTheHiringForm)
{
    hire(kResident, "2025-06-01", "박신입", "1");
    hire(kForeigner, "2025-06-01", "김하나", "3");
    openScreen();
    search("", "");
    const QString pdf = outputPath(QStringLiteral("QAP210.pdf"));
    QFile::remove(pdf);
    dialogs.setDefaultPrinterFile(pdf);
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F11);
    ASSERT_TRUE(QFile::exists(pdf));

    TfrmQAP210 form;
    form.setRecords(f->cdsList->cloneCursor());
    ASSERT_EQ(form.qrpReport.prepare(), 2);
    // Index 1, because both records share a date and the list puts 김하나 before 박신입.
    const auto &first = form.qrpReport.pages().at(1); // 박신입, contract staff
    // The number and entry date are blank, as the record has no such values. The hiring box is
    // ticked where the action form leaves it empty, and the bonus prints as the bare 400 without a
    // currency sign.
    const struct
    {
        const char *item;
        const char *text;
    } expected[] = {
        { "qrlEmpNo", "1.사번(Payrill No) : " },
        { "qrdEmpNo", "" },
        { "qrdEntDate", "" },
        { "qrdName", "박신입" },
        { "qrdDept", "관리본부 " },
        { "qrdDept2", "" },
        { "qrdSex", "1" },
        { "qrdSocId", "850315-2123450" },
        { "qrdRlf", "2" },
        { "qrdObs", "1" },
        { "qrdSalCls", "5급" },
        { "qrdBasic", "￦1,500,000" },
        { "qrlAdjust", "14.기타수당:" },
        { "qrdAdjust", "￦50,000" },
        { "qrdSupplement", "￦50,000" },
        { "qrdMonthly", "￦1,900,000" },
        { "qrdBonus", "400" },
        { "qrdStartDate", "2025-06-01" },
        { "qrdEmpKindBox0", "□" },
        { "qrdEmpKindBox1", "■" },
        { "qrdANN_BOX_ENT", "■" },
        { "qrdANN_BOX0", "□" },
        { "qrdTITLE_FROM", "" },
        { "qrdOtherHead", "■ 기     타" },
        { "qrdOther", "수습 3개월" },
    };
    for (const auto &e : expected)
        EXPECT_EQ(first.text(QLatin1String(e.item)), QString::fromUtf8(e.text)) << e.item;
    // The year is 1,900,000 × 12 = 22,800,000; unlike on the action form, the bonus is not added.
    EXPECT_TRUE(
        first.text("qrdDetails").startsWith("1. 임    금 : 연봉(￦1,900,000* 12(개월) = ￦22,800,000)\n2. 근로조건"));
    EXPECT_EQ(form.qrpReport.pages().at(0).text("qrdEmpKindBox3"), "■");

    const QStringList texts = insa::test::pdfPageTexts(pdf);
    if (!texts.isEmpty()) {
        ASSERT_EQ(texts.size(), 2);
        EXPECT_TRUE(texts.at(1).contains("22,800,000")) << texts.at(1).toStdString();
    }
    const QString png = insa::test::writePagePng(form.qrpReport, 1, QStringLiteral("QAP210_page2"));
    ASSERT_FALSE(png.isEmpty());
    std::cout << "hiring form: " << pdf.toStdString() << ", page: " << png.toStdString() << "\n";
}

} // namespace
