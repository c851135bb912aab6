/*
 * Runs the welfare forms from rules through payments to the monthly fund deduction and checks
 * messages, datasets, printed voucher fields and table rows. SetUp lays down kinds, one rule and
 * employees of three sorts, and the tests add payments or months on top. Input goes through the
 * keyboard driver where the control's behaviour matters and straight into dataset fields through
 * setField where it doesn't. F4 or F5 has to open a record before fields are set, F2 saves it, and
 * a refused save leaves it open for correction. Expected messages are compared as complete lists,
 * so an extra dialog also fails a test.
 */
#include "facilities/welfare/QCI010.h"
#include "facilities/welfare/QCI020.h"
#include "facilities/welfare/QCI030.h"
#include "facilities/welfare/QCP020.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/RadioGroup.h"
#include "tests/facilities/contractors/ContractorFixture.h"
#include "tests/platform/print/PdfText.h"

#include <QFile>
#include <iostream>

using namespace insa;

namespace {

// Event kinds 01 본인결혼 and 53 부모사망 (a wreath kind), listed 53 first by ITEM15; a rule for
// 01 only. Employees besides the two users: 10250003 a contract employee ('03'), 10250004 an
// executive ('01'), 10000002 regular.
class WelfareTest : public test::ContractorFixture
{
protected:
    // Types over a control's text; an empty text clears it.
    void put(const QString &name, const QString &text)
    {
        driver->type(name, text);
        if (text.isEmpty())
            driver->press(Qt::Key_Backspace);
    }

    // The base has to run first: the updates below address 10000001 and 10000002, which are not
    // created here. The changes of kind follow the user() calls for the same reason.
    void SetUp() override
    {
        ContractorFixture::SetUp();
        // The row with the blank detail is the heading of the code group. The rules test expects
        // 53 and 01 alone, so it must not be listed as a kind.
        exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM15) VALUES ('Q057', ' ', '경조구분', NULL)");
        exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM15) VALUES ('Q057', '01', '본인결혼', '2')");
        exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM15) VALUES ('Q057', '53', '부모사망', '1')");
        // The first set of amounts is for regular staff and executives, the second for contract
        // employees; the values differ so that a mix-up shows.
        exec("INSERT INTO QC030MS (CEXP_CODE, CEXP_1_OWNER_AMT, CEXP_1_EMP_AMT, CEXP_1_HOLI, CEXP_2_OWNER_AMT, "
             "CEXP_2_EMP_AMT, CEXP_2_HOLI) VALUES ('01', 300000, 200000, 5, 150000, 100000, 3)");
        user("10250003", "계약직", "3000", "N");
        user("10250004", "임원", "1000", "N");
        exec("UPDATE QA010MS SET EMP_KIND_CODE = '03' WHERE EMP_NO = '10250003'");
        exec("UPDATE QA010MS SET EMP_KIND_CODE = '01' WHERE EMP_NO = '10250004'");
        exec("UPDATE QA010MS SET EMP_KIND_CODE = '02' WHERE EMP_NO IN ('10000001', '10000002')");
        // Stored through the database function; the voucher is expected to print the last part,
        // 1234, as the extension.
        exec("UPDATE QA010MS SET EMP_OFFIC_NO = FN_ZA010MS_03('033-330-1234') WHERE EMP_NO = '10000001'");
    }

    // Writes to the dataset without going through a control, so input filters are skipped. The
    // dataset has to be in edit or insert state, which F5 or F4 brings about.
    void setField(data::DataSet *ds, const char *field, const QString &value)
    {
        ds->fieldByName(QLatin1String(field)).setAsString(value);
    }

    // Inserts a payment behind the forms' back, with fixed content, no staff amount and one day of
    // leave. An empty slip is stored as NULL, which is what the voucher filter takes as not yet
    // vouchered. The fixed U_DATE is the date the voucher test expects in print.
    void payment(const char *emp, const char *date, int seq, const char *kind, const char *owner, const char *slip = "")
    {
        db::Query q(db(),
            QStringLiteral("INSERT INTO QC040MS (EMP_NO, CEXP_DATE, CEXP_SEQ_NO, CEXP_CODE, CEXP_CONT, "
                           "CEXP_OWNER_AMT, CEXP_EMP_AMT, CEXP_HOLI, CEXP_SLIP_NO, U_EMP_NO, U_DATE) VALUES "
                           "(:pEMP, :pDATE, :pSEQ, :pKIND, '결혼', :pOWNER, 0, 1, :pSLIP, '10000001', "
                           "'2025-06-02 10:00:00')"));
        q.bindAll({ { "pEMP", emp }, { "pDATE", date }, { "pKIND", kind }, { "pOWNER", owner },
            { "pSLIP", *slip ? QVariant(QString::fromUtf8(slip)) : QVariant() } });
        q.bind(QStringLiteral("pSEQ"), seq);
        q.exec();
    }
};

// ---- Rules

TEST_F(WelfareTest, RulesAreListedPerKindInsertedThenUpdatedAndUnregisteredOnDelete)
{
    auto *f = open<TfrmQCI010>();
    search();
    ASSERT_EQ(column(f->cdsDef, "CEXP_CODE"), (QStringList { "53", "01" }));
    // Kind 53 has no rule yet but is listed all the same, marked N and with empty amounts.
    EXPECT_EQ(column(f->cdsDef, "REG_YN"), (QStringList { "N", "Y" }));
    EXPECT_EQ(f->cdsDef->fieldByName(QStringLiteral("CEXP_1_OWNER_AMT")).asString(), QString());
    EXPECT_FALSE(f->bbtDelete->isEnabled());
    // The button is disabled, so the method is called directly to reach its own check.
    f->DoDelete();
    EXPECT_EQ(texts(), QStringList { "미 등록된 자료입니다." });

    driver->press(Qt::Key_F5);
    // CEXP_1_HOLI is left out on purpose: it is the one missing value that the first save must
    // name.
    for (const char *field :
        { "CEXP_1_OWNER_AMT", "CEXP_1_EMP_AMT", "CEXP_2_OWNER_AMT", "CEXP_2_EMP_AMT", "CEXP_2_HOLI" })
        setField(f->cdsDef, field, QStringLiteral("0"));
    // The thousands separator is accepted and removed; the table holds 10000 afterwards.
    setField(f->cdsDef, "CEXP_1_OWNER_AMT", QStringLiteral("10,000"));
    dialogs.clear();
    driver->press(Qt::Key_F2);
    EXPECT_EQ(texts(), QStringList { "정규직-휴일을 제대로 입력하세요." });
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QC030MS WHERE CEXP_CODE = '53'"), "0");
    setField(f->cdsDef, "CEXP_1_HOLI", QStringLiteral("3"));
    dialogs.clear();
    driver->press(Qt::Key_F2);
    EXPECT_EQ(texts(), QStringList());
    // Zero counts as a value, unlike an empty field: the contract leave of 0 is stored.
    EXPECT_EQ(rows("SELECT CEXP_1_OWNER_AMT, CEXP_1_HOLI, CEXP_2_HOLI, U_EMP_NO FROM QC030MS WHERE CEXP_CODE = '53'"),
        QStringList { "10000|3|0|10000001" });
    EXPECT_TRUE(f->bbtDelete->isEnabled());

    // The kind now has a rule, so the same keys update the row where the first save inserted one.
    driver->press(Qt::Key_F5);
    setField(f->cdsDef, "CEXP_1_OWNER_AMT", QStringLiteral("100000"));
    driver->press(Qt::Key_F2);
    EXPECT_EQ(scalar("SELECT CEXP_1_OWNER_AMT FROM QC030MS WHERE CEXP_CODE = '53'"), "100000");

    dialogs.clear();
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F9);
    EXPECT_EQ(texts(), QStringList { "경조구분 : 부모사망\r\r삭제 하시겠습니까?" });
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QC030MS WHERE CEXP_CODE = '53'"), "0");
    // Deleting removes the rule and not the kind: 53 keeps its place in the list and returns to N
    // with empty amounts.
    EXPECT_EQ(column(f->cdsDef, "CEXP_CODE"), (QStringList { "53", "01" }));
    EXPECT_EQ(f->cdsDef->fieldByName(QStringLiteral("REG_YN")).asString(), "N");
    EXPECT_EQ(f->cdsDef->fieldByName(QStringLiteral("CEXP_1_OWNER_AMT")).asString(), QString());
    snapshot(f, QStringLiteral("QCI010"));
}

TEST_F(WelfareTest, ARuleRegisteredMeanwhileElsewhereIsADuplicate)
{
    auto *f = open<TfrmQCI010>();
    search();
    driver->press(Qt::Key_F5);
    for (const char *field :
        { "CEXP_1_OWNER_AMT", "CEXP_1_EMP_AMT", "CEXP_1_HOLI", "CEXP_2_OWNER_AMT", "CEXP_2_EMP_AMT", "CEXP_2_HOLI" })
        setField(f->cdsDef, field, QStringLiteral("1"));
    // The form has loaded 53 as unregistered and will try an insert. Placing the row between F5
    // and F2 makes that insert meet an existing key.
    exec("INSERT INTO QC030MS (CEXP_CODE, CEXP_1_OWNER_AMT) VALUES ('53', 7)");
    driver->press(Qt::Key_F2);
    EXPECT_EQ(texts(),
        QStringList { "경조구분 : 부모사망\r\r같은 자료가 이미 존재합니다.\r(해당 자료가 이미 등록하였습니다)" });
    EXPECT_EQ(dialogs.shown().last().caption, QStringLiteral("중복"));
    // The 7 stored elsewhere survives; the 1 from the form did not overwrite it.
    EXPECT_EQ(scalar("SELECT CEXP_1_OWNER_AMT FROM QC030MS WHERE CEXP_CODE = '53'"), "7");
}

TEST_F(WelfareTest, TheWelfareScreensTurnAwayUsersOutsideHr)
{
    SessionEmpNo = QStringLiteral("10000002");
    // Takes a newly created form and expects it to be turned away. The message appears once events
    // are processed, and the form may delete itself then, so a QPointer watches it: it turns null
    // in that case, and deleting null does nothing.
    const auto refused = [this](QWidget *created) {
        QPointer<QWidget> form = created;
        QApplication::processEvents();
        EXPECT_EQ(texts(), QStringList { "인사부서에서만 사용이 가능한 화면입니다." });
        // value(0) gives an empty entry when no dialog came up, so the check fails without reading
        // past the list.
        EXPECT_EQ(dialogs.shown().value(0).caption, QStringLiteral("사용불가"));
        EXPECT_TRUE(form.isNull() || !form->isVisible());
        delete form.data();
        dialogs.clear();
    };
    refused(forms::createForm<TfrmQCI010>());
    refused(forms::createForm<TfrmQCI020>());
    refused(forms::createForm<TfrmQCI030>());
}

// ---- Payments

TEST_F(WelfareTest, APaymentIsPresetFromTheRuleOfItsKindAndTheEmployeesKind)
{
    // A second rule with other amounts, needed for the change of kind at the end.
    exec("INSERT INTO QC030MS (CEXP_CODE, CEXP_1_OWNER_AMT, CEXP_1_EMP_AMT, CEXP_1_HOLI, CEXP_2_OWNER_AMT, "
         "CEXP_2_EMP_AMT, CEXP_2_HOLI) VALUES ('53', 500000, 400000, 7, 250000, 200000, 4)");
    auto *f = open<TfrmQCI020>();
    // Contract employee 10250003 gets the second set of rule 01, while the executive and the
    // regular employee get the first.
    const struct
    {
        const char *emp, *owner, *staff, *days;
    } cases[] = { { "10250003", "150000", "100000", "3" }, { "10250004", "300000", "200000", "5" },
        { "10000002", "300000", "200000", "5" } };
    for (const auto &c : cases) {
        f->edtSearchEMP_NO->setText(QString::fromUtf8(c.emp));
        search();
        driver->press(Qt::Key_F4);
        ASSERT_EQ(f->Mode, 3);
        // The new payment takes its employee from the search box.
        EXPECT_EQ(f->cdsDef->fieldByName(QStringLiteral("EMP_NO")).asString(), QString::fromUtf8(c.emp));
        driver->type(QStringLiteral("dedCEXP_CODE"), QStringLiteral("01"));
        EXPECT_EQ(f->cdsDef->fieldByName(QStringLiteral("CEXP_OWNER_AMT")).asString(), QString::fromUtf8(c.owner))
            << c.emp;
        EXPECT_EQ(f->cdsDef->fieldByName(QStringLiteral("CEXP_EMP_AMT")).asString(), QString::fromUtf8(c.staff))
            << c.emp;
        EXPECT_EQ(f->cdsDef->fieldByName(QStringLiteral("CEXP_HOLI")).asString(), QString::fromUtf8(c.days)) << c.emp;
        // The rule has no amount for the mutual aid fund, so this field is left for the user to
        // fill.
        EXPECT_EQ(f->cdsDef->fieldByName(QStringLiteral("CEXP_AID_AMT")).asString(), QString());
        // Drops the unsaved payment, so that the next employee can be searched.
        driver->press(Qt::Key_F8);
    }
    // An existing payment whose kind changes takes the new kind's amounts.
    payment("10000002", "2025-06-01", 1, "01", "1");
    f->edtSearchEMP_NO->setText(QStringLiteral("10000002"));
    search();
    driver->press(Qt::Key_F5);
    // Holds if the date is either disabled or read-only; the date of a stored payment can't be
    // changed.
    EXPECT_FALSE(f->medCEXP_DATE->isEnabled() && !f->medCEXP_DATE->isReadOnly());
    driver->type(QStringLiteral("dedCEXP_CODE"), QStringLiteral("53"));
    driver->press(Qt::Key_F2);
    EXPECT_EQ(rows("SELECT CEXP_CODE, CEXP_OWNER_AMT, CEXP_EMP_AMT, CEXP_HOLI FROM QC040MS"),
        QStringList { "53|500000|400000|7" });
}

TEST_F(WelfareTest, APaymentIsCheckedAndTheNinthOfADayIsTheLast)
{
    auto *f = open<TfrmQCI020>();
    search();
    driver->press(Qt::Key_F4);
    // Each case has one fault: a number of seven digits, a day that February lacks, a blank
    // content and a negative aid amount.
    const struct
    {
        const char *emp, *date, *cont, *aid, *message;
    } cases[] = {
        { "1000000", "20250601", "결혼", "", "사원번호(8자리)를 제대로 입력하세요." },
        { "10000002", "20250231", "결혼", "", "경조일자를 제대로 입력하세요." },
        { "10000002", "20250601", " ", "", "경조내용을 입력하세요." },
        { "10000002", "20250601", "결혼", "-5", "상조회(경조금)를 제대로 입력하세요." },
    };
    // The same unsaved payment serves for all cases. Every field is written again in each pass, so
    // the fault of one case is not carried into the next.
    for (const auto &c : cases) {
        dialogs.clear();
        setField(f->cdsDef, "EMP_NO", QString::fromUtf8(c.emp));
        f->medCEXP_DATE->setText(QString::fromUtf8(c.date));
        setField(f->cdsDef, "CEXP_CODE", QStringLiteral("01"));
        setField(f->cdsDef, "CEXP_CONT", QString::fromUtf8(c.cont));
        setField(f->cdsDef, "CEXP_OWNER_AMT", QStringLiteral("300,000"));
        setField(f->cdsDef, "CEXP_EMP_AMT", QStringLiteral("0"));
        setField(f->cdsDef, "CEXP_HOLI", QStringLiteral("5"));
        setField(f->cdsDef, "CEXP_AID_AMT", QString::fromUtf8(c.aid));
        driver->press(Qt::Key_F2);
        EXPECT_EQ(texts(), QStringList { QString::fromUtf8(c.message) }) << c.message;
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QC040MS"), "0");

    for (int seq = 1; seq <= 8; ++seq)
        payment("10000002", "2025-06-01", seq == 4 ? 9 : seq, "01", "1");
    // Eight payments, the numbers 1 to 3 and 5 to 9: the ninth is accepted, and takes 10 only
    // if the key allowed it; the limit keeps the numbers within one digit.
    exec("DELETE FROM QC040MS WHERE CEXP_SEQ_NO = 9");
    // With 9 deleted and 4 added the numbers 1 to 8 are taken, so the save below has to assign 9.
    payment("10000002", "2025-06-01", 4, "01", "1");
    dialogs.clear();
    // The last case left -5 here; clearing it makes the open payment valid, and an empty aid
    // amount is allowed.
    setField(f->cdsDef, "CEXP_AID_AMT", QString());
    driver->press(Qt::Key_F2);
    EXPECT_EQ(texts(), QStringList());
    // The owner amount was entered as 300,000 and is stored without the comma.
    EXPECT_EQ(rows("SELECT CEXP_SEQ_NO, CEXP_OWNER_AMT, U_EMP_NO FROM QC040MS WHERE CEXP_SEQ_NO = 9"),
        QStringList { "9|300000|10000001" });

    // A tenth payment for the same employee and day is refused and the nine rows stay.
    driver->press(Qt::Key_F4);
    setField(f->cdsDef, "EMP_NO", QStringLiteral("10000002"));
    f->medCEXP_DATE->setText(QStringLiteral("20250601"));
    setField(f->cdsDef, "CEXP_CODE", QStringLiteral("01"));
    setField(f->cdsDef, "CEXP_CONT", QStringLiteral("결혼"));
    driver->press(Qt::Key_F2);
    EXPECT_EQ(texts(), QStringList { "하루 경조금 입력건수(9)를 초과 하였습니다." });
    EXPECT_EQ(dialogs.shown().last().caption, QStringLiteral("초과"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QC040MS"), "9");
}

TEST_F(WelfareTest, TheListFiltersByVoucherAndShowsTheDepartmentOfTheEventDate)
{
    // The employee is in department 01 from March 2024 and in 03 from February 2025, so one
    // payment falls into each period.
    confirmedOrder({ "10000002", "001", "2024-03-01", "01", "1000", "1000" });
    confirmedOrder({ "10000002", "002", "2025-02-01", "03", "3000", "3000" });
    payment("10000002", "2024-06-01", 1, "01", "100000", "2024060100012345678A");
    payment("10000002", "2025-06-01", 1, "53", "200000");
    auto *f = open<TfrmQCI020>();
    search();
    EXPECT_EQ(column(f->cdsDef, "CEXP_DATE"), (QStringList { "2025-06-01", "2024-06-01" }));
    // The payment of June 2025 shows the later department and that of June 2024 the earlier one,
    // though the employee has since moved.
    EXPECT_EQ(column(f->cdsDef, "ANN_AFF_DEPT_NAME"), (QStringList { "시설팀", "영업팀" }));
    EXPECT_EQ(column(f->cdsDef, "U_K_NAME"), (QStringList { "관리자", "관리자" }));
    // Index 1 keeps payments with a voucher number, 2 those without one, and 0 lifts the filter.
    f->rgpSearchSLIP->setItemIndex(1);
    search();
    EXPECT_EQ(column(f->cdsDef, "CEXP_DATE"), QStringList { "2024-06-01" });
    f->rgpSearchSLIP->setItemIndex(2);
    search();
    EXPECT_EQ(column(f->cdsDef, "CEXP_DATE"), QStringList { "2025-06-01" });
    f->rgpSearchSLIP->setItemIndex(0);
    // The one employee with payments is regular, so this choice leaves the list empty.
    f->rgpSearchEMP_KIND->setItemIndex(4);
    search();
    EXPECT_EQ(column(f->cdsDef, "CEXP_DATE"), QStringList());
    f->rgpSearchEMP_KIND->setItemIndex(0);
    // Month 13 has the right length but is no date, so the search is refused with a message.
    f->medSearchCEXP_DATE_From->setText(QStringLiteral("20251340"));
    search();
    EXPECT_EQ(texts(), QStringList { "경조일자(From)를 제대로 입력하세요." });
    f->medSearchCEXP_DATE_From->setText(QString());
    search();
    snapshot(f, QStringLiteral("QCI020"));
}

TEST_F(WelfareTest, TheVoucherOfAWreathKindAddsTheWreathToTheTotal)
{
    confirmedOrder({ "10000002", "001", "2024-03-01", "01", "1000", "1000" });
    payment("10000002", "2025-06-01", 1, "53", "300000");
    payment("10000002", "2025-05-01", 1, "01", "200000");
    auto *f = open<TfrmQCI020>();
    search();
    ASSERT_EQ(f->RecordCount, 2);
    const QString pdf = QDir::current().filePath(QStringLiteral("QCP020.pdf"));
    // A file left by an earlier run would satisfy the existence check below even if nothing was
    // printed.
    QFile::remove(pdf);
    // Both the target file and the Yes have to be set before F11, which prints at once after the
    // question.
    dialogs.setDefaultPrinterFile(pdf);
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F11);
    EXPECT_EQ(texts(), QStringList { "출력 하시겠습니까?" });
    ASSERT_TRUE(QFile::exists(pdf));

    // The report is built a second time without the form, with a known florist, so that single
    // fields can be read. Settings and records have to be in place before prepare().
    TfrmQCP020 form;
    TfrmQCP020::Settings settings;
    settings.florist = QStringLiteral("하린꽃집");
    form.setSettings(settings);
    // A cloned cursor has its own position, so the report can walk through the records without
    // moving the form's list.
    form.setRecords(f->cdsDef->cloneCursor());
    // One page per payment, newest event first as in the list.
    ASSERT_EQ(form.qrpReport.prepare(), 2);
    const auto &first = form.qrpReport.pages().at(0);
    EXPECT_EQ(first.text("qrdPayTo"), "이담당, 하린꽃집");
    EXPECT_EQ(first.text("qrdLine1Amt"), "￦300,000");
    EXPECT_EQ(first.text("qrdLine2Desc"), "조화비");
    EXPECT_EQ(first.text("qrdLine2Amt"), "￦100,000");
    // Kind 53 adds the wreath: 300,000 + 100,000 = 400,000, and the florist is named as a second
    // payee.
    EXPECT_EQ(first.text("qrdTotal"), "￦400,000");
    EXPECT_EQ(first.text("qrdTel"), "1234");
    // The date printed here is the day the payment was recorded; the event date stands in the
    // description.
    EXPECT_EQ(first.text("qrdDate"), "2025-06-02");
    EXPECT_EQ(first.text("qrdLine1Desc"), "결혼(2025-06-01)  영업팀");
    const auto &second = form.qrpReport.pages().at(1);
    EXPECT_EQ(second.text("qrdPayTo"), "이담당");
    // Kind 01 has no wreath, so the second line stays blank and the total is the owner amount
    // alone.
    EXPECT_EQ(second.text("qrdLine2Desc"), "");
    EXPECT_EQ(second.text("qrdLine2Amt"), "");
    EXPECT_EQ(second.text("qrdTotal"), "￦200,000");
    const QString png = test::writePagePng(form.qrpReport, 0, QStringLiteral("QCP020_page1"));
    ASSERT_FALSE(png.isEmpty());
    // Prints both paths, so that the voucher can be looked at by eye after the run.
    std::cout << "voucher: " << pdf.toStdString() << ", first page: " << png.toStdString() << "\n";
}

// ---- Fund deduction

TEST_F(WelfareTest, TheExtraHeadcountIsChangedOnlyWhileTheMonthIsOpenAndRemindsOfTheRun)
{
    // The three months differ in purpose: 202504 is open and has amounts, 202505 has counts alone,
    // and 202503 is closed by the payroll row below.
    exec("INSERT INTO QC050MS (CEXP_YM, CEXP_PREV_AMT, CEXP_TOT_AMT, CEXP_DEDU_PERS_CNT, CEXP_DEDU_ADD_PERS_CNT, "
         "CEXP_DEDU_PERS_AMT, CEXP_DEDU_AMT, CEXP_DEDU_ADD_AMT, CEXP_REMD_AMT) VALUES ('202504', 0, 500000, 100, 2, "
         "5000, "
         "500000, 10000, 10000)");
    exec("INSERT INTO QC050MS (CEXP_YM, CEXP_DEDU_PERS_CNT, CEXP_DEDU_ADD_PERS_CNT) VALUES ('202505', 90, 1)");
    exec("INSERT INTO QC050MS (CEXP_YM, CEXP_DEDU_PERS_CNT, CEXP_DEDU_ADD_PERS_CNT) VALUES ('202503', 80, 0)");
    exec("INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_CLOSE_YN) VALUES ('202503', '01', 'Y')");
    auto *f = open<TfrmQCI030>();
    // The month is preset on opening; without its hyphen it has six digits.
    EXPECT_EQ(f->medSearchCEXP_YM->text().remove(u'-').size(), 6);
    f->medSearchCEXP_YM->setText(QString());
    search();
    ASSERT_EQ(column(f->cdsDef, "CEXP_YM"), (QStringList { "202505", "202504", "202503" }));
    // The total is the regular plus the extra headcount: 90 + 1 = 91, 100 + 2 = 102 and 80 + 0 =
    // 80.
    EXPECT_EQ(column(f->cdsDef, "CEXP_DEDU_TOT_PERS_CNT"), (QStringList { "91", "102", "80" }));
    // 500000 + 10000 for April 2025.
    EXPECT_EQ(column(f->cdsDef, "CEXP_DEDU_TOT_AMT").at(1), "510000");

    f->medSearchCEXP_YM->setText(QStringLiteral("202504"));
    search();
    ASSERT_EQ(column(f->cdsDef, "CEXP_YM"), QStringList { "202504" });
    driver->press(Qt::Key_F5);
    dialogs.clear();
    // Saving with the count unchanged is accepted without the reminder. It also ends the edit,
    // which is why F5 follows again.
    driver->press(Qt::Key_F2);
    EXPECT_EQ(texts(), QStringList());
    driver->press(Qt::Key_F5);
    ASSERT_EQ(f->Mode, 2);
    // The edit takes digits only; an empty count is refused.
    driver->type(QStringLiteral("dedCEXP_DEDU_ADD_PERS_CNT"), QStringLiteral("a1"));
    EXPECT_EQ(f->dedCEXP_DEDU_ADD_PERS_CNT->text(), "1");
    put(QStringLiteral("dedCEXP_DEDU_ADD_PERS_CNT"), QString());
    driver->press(Qt::Key_F2);
    EXPECT_EQ(texts(), QStringList { "추가인원을 제대로 입력하세요." });
    EXPECT_EQ(scalar("SELECT CEXP_DEDU_ADD_PERS_CNT FROM QC050MS WHERE CEXP_YM = '202504'"), "2");
    dialogs.clear();
    driver->type(QStringLiteral("dedCEXP_DEDU_ADD_PERS_CNT"), QStringLiteral("5"));
    driver->press(Qt::Key_F2);
    EXPECT_EQ(texts(), QStringList { "추가공제인원이 변경 되었으므로, 급여정산을 다시 하세요." });
    EXPECT_EQ(dialogs.shown().last().caption, QStringLiteral("인원변경"));
    // The save changes the count and leaves the amount at 10000, since that is for the payroll run
    // to work out again; the reminder asks for that run.
    EXPECT_EQ(rows("SELECT CEXP_DEDU_ADD_PERS_CNT, CEXP_DEDU_ADD_AMT, U_EMP_NO FROM QC050MS WHERE CEXP_YM = '202504'"),
        QStringList { "5|10000|10000001" });
    // The total follows the new count at once: 100 + 5 = 105.
    EXPECT_EQ(f->cdsDef->fieldByName(QStringLiteral("CEXP_DEDU_TOT_PERS_CNT")).asString(), "105");

    f->medSearchCEXP_YM->setText(QStringLiteral("202503"));
    search();
    // A closed month can still be opened for editing; the refusal comes with the save, and the
    // stored 0 stays.
    driver->press(Qt::Key_F5);
    dialogs.clear();
    driver->type(QStringLiteral("dedCEXP_DEDU_ADD_PERS_CNT"), QStringLiteral("3"));
    driver->press(Qt::Key_F2);
    EXPECT_EQ(texts(), QStringList { "[2025-03] 급여마감이 완료되어 추가공제인원을 변경할 수 없습니다." });
    EXPECT_EQ(scalar("SELECT CEXP_DEDU_ADD_PERS_CNT FROM QC050MS WHERE CEXP_YM = '202503'"), "0");
    // Gives up the refused edit, so that the next month can be searched.
    driver->press(Qt::Key_F8);
    f->medSearchCEXP_YM->setText(QStringLiteral("202513"));
    dialogs.clear();
    search();
    EXPECT_EQ(texts(), QStringList { "공제년월을 제대로 입력하세요." });
    f->medSearchCEXP_YM->setText(QString());
    search();
    snapshot(f, QStringLiteral("QCI030"));
}

} // namespace
