// The credit-union screens: interest rates, contracts, payments and the payment query.

#include "PayBaseFixture.h"

#include "database/procs/payroll/Kfcc.h"
#include "database/procs/payroll/PayRun.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/Programs.h"
#include "payroll/creditunion/QDI040.h"
#include "payroll/creditunion/QDI050.h"
#include "payroll/creditunion/QDI060.h"
#include "payroll/creditunion/QDS070.h"
#include "platform/data/DataSet.h"
#include "platform/db/DbError.h"
#include "platform/widgets/MaskEdit.h"
#include "tests/support/TestDatabase.h"

#include <QMessageBox>
#include <QRadioButton>
#include <atomic>
#include <chrono>
#include <thread>

using namespace insa;

namespace {

// Seeds contracts and payments straight into the tables, bypassing the screens and their checks,
// and gives the screen fixtures below a common way to save and to read the last dialog. A typical
// test seeds rows, opens a screen, drives it by keys or clicks, then compares the dialogs, the
// screen's Mode and the stored rows. Mode reads 1 with the list shown, 2 while editing a row, 3
// while entering a new one, and 0 when no search stands.
class KfccTest : public test::PayBaseTest
{
protected:
    void SetUp() override
    {
        PayBaseTest::SetUp();
        // The codes that the seeded rows refer to: Q048 holds the contract kinds and Q047 the pay
        // codes. Tests expect these names back on screen, such as 정기적금 for kind 01 in a delete
        // question. The first element spells out its type so that the list's type can be deduced;
        // the other braces are converted to it.
        for (const auto &c : { std::array<const char *, 3> { "Q048", "01", "정기적금" }, { "Q048", "02", "자유적금" },
                 { "Q047", "01", "급여" }, { "Q047", "02", "상여" } })
            code(c[0], c[1], c[2], c[1]);
    }
    // Inserts a contract under a number the test picks, so gaps, terminated contracts and a full
    // set of 99 can be set up without the screen's numbering. An empty aban means not terminated.
    // The end date is the same for each contract, so tests should tell rows apart by number, start
    // or termination date.
    void contract(const char *empNo, int seq, const char *bgn, const char *aban = "", const char *kind = "01")
    {
        db::Query q(db(),
            QStringLiteral("INSERT INTO QD080MS (EMP_NO, KFCC_SEQ_NO, KFCC_CODE, KFCC_ACCT_NO, KFCC_BGN_DATE,"
                           " KFCC_END_DATE, KFCC_ABAN_DATE, KFCC_TERM_MON, KFCC_CONT_AMT, KFCC_PAYM_AMT, KFCC_RATE)"
                           " VALUES (:pE, :pS, :pK, '123', :pB, '2030-12-31', :pA, 12, 1200000, 100000, 3.5)"));
        q.bindAll({ { "pE", empNo }, { "pS", QString::number(seq) }, { "pK", kind }, { "pB", bgn }, { "pA", aban } });
        q.exec();
    }
    // Inserts a payment whose yn tells its origin: Y is a deduction made by the pay run, N a
    // payment entered by hand. The screens lock Y rows, and removing a run deletes them. The
    // amount is fixed at 100000 and the interest at 0. The contract with this employee and number
    // should be seeded first.
    void payment(const char *empNo, int seq, const char *date, const char *yn, int cnt, const char *payCode = "01")
    {
        db::Query q(db(),
            QStringLiteral(
                "INSERT INTO QD080DT (EMP_NO, KFCC_SEQ_NO, KFCC_DEDU_DATE, PAY_CODE, KFCC_PAY_DEDU_YN,"
                " KFCC_PAYM_CNT, KFCC_PAYM_AMT, KFCC_I_AMT) VALUES (:pE, :pS, :pD, :pP, :pY, :pC, 100000, 0)"));
        q.bindAll({ { "pE", empNo }, { "pS", QString::number(seq) }, { "pD", date }, { "pP", payCode }, { "pY", yn },
            { "pC", QString::number(cnt) } });
        q.exec();
    }
    // Clearing first means that whatever dialogs.shown() holds afterwards came from this save. The
    // Yes has to be queued before F2, because a confirmation is answered while the key press is
    // still being handled. On success Mode returns to 1; a refused save stays in the entry, so the
    // caller has to cancel before starting another.
    void save()
    {
        dialogs.clear();
        dialogs.answer(QMessageBox::Yes);
        driver->press(Qt::Key_F2);
    }
    // The empty check matters because last() on an empty list is invalid; a save that showed
    // nothing gives an empty caption, and the comparison fails with a readable message.
    QString lastCaption() const { return dialogs.shown().isEmpty() ? QString() : dialogs.shown().last().caption; }
};

// ---- Interest rates

class QDI040Test : public KfccTest
{
protected:
    TfrmQDI040 *screen()
    {
        auto *f = open<TfrmQDI040>();
        driver->press(Qt::Key_F3);
        return f;
    }
    // New (or the edit already started), the values typed, F2; the dialogs shown.
    void enter(const char *date, const char *from, const char *to, const char *rate = "3.5", bool add = true)
    {
        // With add false the caller has already pressed F5 on the wanted row, and F4 here would
        // start a new row instead of changing that one.
        if (add)
            driver->press(Qt::Key_F4);
        put(QStringLiteral("medKFCC_RATE_DATE"), QLatin1String(date));
        put(QStringLiteral("dedKFCC_TERM_FROM"), QLatin1String(from));
        put(QStringLiteral("dedKFCC_TERM_TO"), QLatin1String(to));
        put(QStringLiteral("dedKFCC_RATE"), QLatin1String(rate));
        save();
    }
    QStringList ranges()
    {
        return rows(QStringLiteral("SELECT KFCC_RATE_DATE, KFCC_TERM_FROM, KFCC_TERM_TO FROM QD090MS"
                                   " ORDER BY KFCC_RATE_DATE, KFCC_TERM_FROM"));
    }
};

// Both ends of a range belong to it. 1~12 and 13~24 touch without sharing a month and are both
// accepted, while 12~24 shares month 12 with the first range and is refused.
TEST_F(QDI040Test, RangesOfOneBaseDateDoNotOverlap)
{
    auto *f = screen();
    enter("2024-01-01", "1", "12");
    // The dialog texts are streamed into the failure output, so a save that was refused
    // unexpectedly shows the reason given by the screen.
    ASSERT_EQ(f->Mode, 1) << dialogs.texts().join(u'|').toStdString();
    enter("2024-01-01", "13", "24");
    ASSERT_EQ(f->Mode, 1) << dialogs.texts().join(u'|').toStdString();
    enter("2024-01-01", "12", "24");
    expectMessage("해당 기준일자(2024-01-01)의\r계약기간(12~24)이 이미 등록된 다른 계약기간과 중복됩니다.\r\r"
                  "계약기간을 수정한 후 등록하시기 바랍니다.",
        "등록불가");
    // The refused entry is still open as a new row, which is why the cancel has to come before the
    // next F4.
    EXPECT_EQ(f->Mode, 3);
    driver->click(QStringLiteral("bbtCancel"));
    // Another base date never conflicts; From equal to To is a range.
    enter("2025-01-01", "12", "24");
    EXPECT_EQ(f->Mode, 1) << dialogs.texts().join(u'|').toStdString();
    enter("2025-07-01", "12", "12");
    EXPECT_EQ(f->Mode, 1) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(
        ranges(), (QStringList { "2024-01-01|1|12", "2024-01-01|13|24", "2025-01-01|12|24", "2025-07-01|12|12" }));
    expectAudited(QStringLiteral("QD090MS"), QStringLiteral("1 = 1"));
}

TEST_F(QDI040Test, TheCheckedValues)
{
    auto *f = screen();
    // Each case has one wrong value, so the expected text identifies the check that stopped it.
    // From 0, an empty To, To 5 below From 6 and a rate of 0 are all refused; unlike on the
    // contract screen, a zero rate is not allowed here.
    const struct
    {
        const char *date, *from, *to, *rate, *text;
    } cases[] = {
        { "2024-02-30", "1", "12", "3", "기준일자를 제대로 입력하세요." },
        { "2024-01-01", "0", "12", "3", "계약기간(From)을 제대로 입력하세요." },
        { "2024-01-01", "1", "", "3", "계약기간(To)을 제대로 입력하세요." },
        { "2024-01-01", "6", "5", "3", "계약기간(To)을 계약기간(From) 보다 크게 입력하세요." },
        { "2024-01-01", "1", "12", "0", "이율을 제대로 입력하세요." },
    };
    for (const auto &c : cases) {
        enter(c.date, c.from, c.to, c.rate);
        ASSERT_FALSE(dialogs.shown().isEmpty()) << c.text;
        EXPECT_EQ(dialogs.shown().last().text, QString::fromUtf8(c.text));
        EXPECT_EQ(lastCaption(), "입력오류");
        driver->click(QStringLiteral("bbtCancel"));
    }
    // None of the refused entries may have left a row behind. The first range and date are then
    // saved with a good rate, which also shows that the decimals of 2.75 survive.
    EXPECT_TRUE(ranges().isEmpty());
    enter("2024-01-01", "1", "12", "2.75");
    EXPECT_EQ(f->Mode, 1);
    EXPECT_EQ(rows(QStringLiteral("SELECT KFCC_RATE FROM QD090MS")), QStringList { "2.75" });
}

// Covers the comparison of an edited range with the stored ones, where the row's own old values
// must be left out. Shrinking 1~12 to 1~10 overlaps its own stored range and still has to be
// accepted.
TEST_F(QDI040Test, AnEditThatKeepsItsKeyIgnoresItself)
{
    exec("INSERT INTO QD090MS (KFCC_RATE_DATE, KFCC_TERM_FROM, KFCC_TERM_TO, KFCC_RATE) VALUES"
         " ('2024-01-01', 1, 12, 3), ('2024-01-01', 13, 24, 4)");
    auto *f = screen();
    ASSERT_TRUE(f->cdsDef->locate(QStringLiteral("KFCC_TERM_FROM"), { 1 }));
    driver->press(Qt::Key_F5);
    ASSERT_EQ(f->Mode, 2);
    enter("2024-01-01", "1", "10", "3.1", false);
    EXPECT_EQ(f->Mode, 1) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(ranges(), (QStringList { "2024-01-01|1|10", "2024-01-01|13|24" }));

    // Moving From onto the other row's From is a duplicate.
    ASSERT_TRUE(f->cdsDef->locate(QStringLiteral("KFCC_TERM_FROM"), { 1 }));
    driver->press(Qt::Key_F5);
    // 13~20 also overlaps the stored 13~24, yet the message expected is the duplicate one: base
    // date and From form the key, and an equal key is reported ahead of the overlap.
    enter("2024-01-01", "13", "20", "3.1", false);
    expectMessage("기준일자 : 2024-01-01\r기간From : 13\r\r같은 자료가 이미 존재합니다.", "중복");
    driver->click(QStringLiteral("bbtCancel"));
    // Reaching into the other range is an overlap; a new base date moves the row.
    driver->press(Qt::Key_F5);
    // The ranges 1~13 and 13~24 share month 13. The cursor stays on the edited row after a cancel,
    // so F5 can be pressed again without another locate.
    enter("2024-01-01", "1", "13", "3.1", false);
    EXPECT_EQ(lastCaption(), "등록불가");
    driver->click(QStringLiteral("bbtCancel"));
    driver->press(Qt::Key_F5);
    enter("2024-07-01", "1", "13", "3.1", false);
    EXPECT_EQ(f->Mode, 1) << dialogs.texts().join(u'|').toStdString();
    // The 2024-01-01 row starting at 1 is gone, so changing the key moved the row and did not add
    // a second one.
    EXPECT_EQ(ranges(), (QStringList { "2024-01-01|13|24", "2024-07-01|1|13" }));

    dialogs.clear();
    dialogs.answer(QMessageBox::Yes);
    ASSERT_TRUE(f->cdsDef->locate(QStringLiteral("KFCC_TERM_FROM"), { 13 }));
    driver->press(Qt::Key_F9);
    expectMessage("기준일자 : 2024-01-01\r계약기간 : 13~24\r\r삭제 하시겠습니까?", "삭제");
    EXPECT_EQ(ranges(), QStringList { "2024-07-01|1|13" });
    screenshot(f, QStringLiteral("QDI040"));
}

// ---- Contracts

class QDI050Test : public KfccTest
{
protected:
    TfrmQDI050 *screen() { return open<TfrmQDI050>(); }
    // The search starts from Mode 0, so an open list or entry is cancelled first. The dialogs are
    // cleared last, after the cancel and the change of focus, so that those left afterwards belong
    // to the search.
    void search(TfrmQDI050 *f)
    {
        if (f->Mode != 0)
            driver->click(QStringLiteral("bbtCancel"));
        f->bbtSearch->setFocus();
        dialogs.clear();
        driver->press(Qt::Key_F3);
    }
    // New, then the contract's values as typed.
    void enter(const char *empNo, const char *bgn, const char *end, const char *aban, const char *amount,
        const char *instalment = "100,000", const char *rate = "3.5")
    {
        driver->press(Qt::Key_F4);
        // An empty number leaves the employee alone, so the entry keeps the one New has preset
        // from the search condition.
        if (*empNo)
            put(QStringLiteral("dedEMP_NO"), QLatin1String(empNo));
        put(QStringLiteral("dedKFCC_CODE"), QStringLiteral("01"));
        put(QStringLiteral("medKFCC_BGN_DATE"), QLatin1String(bgn));
        put(QStringLiteral("medKFCC_END_DATE"), QLatin1String(end));
        put(QStringLiteral("medKFCC_ABAN_DATE"), QLatin1String(aban));
        put(QStringLiteral("dedKFCC_TERM_MON"), QStringLiteral("12"));
        put(QStringLiteral("dedKFCC_CONT_AMT"), QLatin1String(amount));
        put(QStringLiteral("dedKFCC_PAYM_AMT"), QLatin1String(instalment));
        put(QStringLiteral("dedKFCC_RATE"), QLatin1String(rate));
        save();
    }
    QStringList numbers(const char *empNo = "10190001")
    {
        return rows(QStringLiteral("SELECT KFCC_SEQ_NO FROM QD080MS WHERE EMP_NO = '%1' ORDER BY KFCC_SEQ_NO")
                        .arg(QLatin1String(empNo)));
    }
};

// The limit counts rows, not running contracts: all 99 seeded here ended in 2020, and a further
// one is still refused. After one is deleted 98 remain, and the next contract is accepted.
TEST_F(QDI050Test, NinetyNineContractsAtMostTerminatedOnesIncluded)
{
    for (int seq = 1; seq <= 99; ++seq)
        contract("10190001", seq, "2020-01-01", "2020-06-30");
    auto *f = screen();
    f->edtSearchEMP_NO->setText(QStringLiteral("10190001"));
    search(f);
    ASSERT_EQ(f->RecordCount, 99);
    enter("", "2024-01-01", "2024-12-31", "", "1,200,000");
    expectMessage("새마을금고 입력건수(99)를 초과 하였습니다.", "초과");
    EXPECT_EQ(f->Mode, 3);
    driver->click(QStringLiteral("bbtCancel"));

    // Deleting the highest number gives it again.
    ASSERT_TRUE(f->cdsDef->locate(QStringLiteral("KFCC_SEQ_NO"), { 99 }));
    dialogs.clear();
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F9);
    expectMessage("사원 : [10190001] 홍길동\r구분 : 정기적금\r\r삭제 하시겠습니까?", "삭제");
    ASSERT_EQ(numbers().size(), 98);
    enter("", "2024-01-01", "2024-12-31", "", "1,200,000");
    EXPECT_EQ(f->Mode, 1) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(numbers().last(), "99");
    // The amounts were typed with separators, as 1,200,000 and 100,000, and have to be stored as
    // plain numbers.
    EXPECT_EQ(rows(QStringLiteral("SELECT KFCC_CONT_AMT, KFCC_PAYM_AMT FROM QD080MS WHERE KFCC_SEQ_NO = 99")),
        QStringList { "1200000|100000" });
    expectAudited(QStringLiteral("QD080MS"), QStringLiteral("KFCC_SEQ_NO = 99"));
    EXPECT_EQ(f->cdsDef->fieldByName(QStringLiteral("EMP_AFF_DEPT_NAME")).asString(), "객실팀");
}

TEST_F(QDI050Test, TheCheckedValues)
{
    auto *f = screen();
    search(f);
    // The values after the one being tested are often 0 or empty, which fixes the order of the
    // checks as well: with amount, instalment and rate all 0, the amount is the one reported. An
    // empty instalment or rate is refused, while a typed 0 is accepted further down.
    const struct
    {
        const char *bgn, *end, *aban, *amount, *instalment, *rate, *text;
    } cases[] = {
        { "2024-01-01", "2023-12-31", "", "1000", "0", "0", "계약종료일을 계약시작일 이후로 입력하세요." },
        { "2024-01-01", "2024-12-31", "2023-12-31", "1000", "0", "0", "해지일자를 계약시작일 이후로 입력하세요." },
        { "2024-01-01", "2024-12-31", "", "0", "0", "0", "계약금액을 제대로 입력하세요." },
        { "2024-01-01", "2024-12-31", "", "1000", "", "0", "월불입액을 제대로 입력하세요." },
        { "2024-01-01", "2024-12-31", "", "1000", "0", "", "이율을 제대로 입력하세요." },
    };
    for (const auto &c : cases) {
        enter("10190001", c.bgn, c.end, c.aban, c.amount, c.instalment, c.rate);
        ASSERT_FALSE(dialogs.shown().isEmpty()) << c.text;
        EXPECT_EQ(dialogs.shown().last().text, QString::fromUtf8(c.text));
        EXPECT_EQ(lastCaption(), "입력오류");
        driver->click(QStringLiteral("bbtCancel"));
    }
    EXPECT_TRUE(numbers().isEmpty());
    // End and termination on the start day; an instalment and a rate of 0.
    enter("10190001", "2024-01-01", "2024-01-01", "2024-01-01", "1000", "0", "0");
    EXPECT_EQ(f->Mode, 1) << dialogs.texts().join(u'|').toStdString();
    enter("10190001", "2024-02-01", "2024-12-31", "", "5000", "0", "0");
    EXPECT_EQ(f->Mode, 1) << dialogs.texts().join(u'|').toStdString();
    // COALESCE turns a null into a dash, so the second row shows that an empty termination date is
    // stored as null and not as an empty string.
    EXPECT_EQ(rows(QStringLiteral("SELECT KFCC_SEQ_NO, KFCC_BGN_DATE, KFCC_END_DATE, COALESCE(KFCC_ABAN_DATE, '-')"
                                  " FROM QD080MS ORDER BY KFCC_SEQ_NO")),
        (QStringList { "1|2024-01-01|2024-01-01|2024-01-01", "2|2024-02-01|2024-12-31|-" }));
}

TEST_F(QDI050Test, NewWithoutASearchPresetsOnlyATypedEmployee)
{
    // A search that found nothing leaves the list closed; New searches again.
    auto *f = screen();
    search(f);
    ASSERT_FALSE(f->cdsDef->isActive());
    driver->press(Qt::Key_F4);
    ASSERT_EQ(f->Mode, 3);
    EXPECT_EQ(f->cdsDef->state(), data::DataSet::State::Insert) << "the list opens empty";
    EXPECT_EQ(f->dedEMP_NO->text(), "");
    driver->click(QStringLiteral("bbtCancel"));
    // The table is no longer empty, but the employee searched for next has no contract, so the
    // list stays closed. The preset number and name must therefore come from the search fields and
    // not from a listed row.
    contract("10190001", 1, "2024-01-01");
    f->edtSearchEMP_NO->setText(QStringLiteral("10190003"));
    f->wlbSearchEMP_K_NAME->setText(QStringLiteral("이무급"));
    search(f);
    ASSERT_FALSE(f->cdsDef->isActive());
    driver->press(Qt::Key_F4);
    EXPECT_EQ(f->cdsDef->state(), data::DataSet::State::Insert);
    EXPECT_EQ(f->cdsDef->fieldByName(QStringLiteral("EMP_NO")).asString(), "10190003");
    EXPECT_EQ(f->cdsDef->fieldByName(QStringLiteral("EMP_K_NAME")).asString(), "이무급");
}

TEST_F(QDI050Test, TerminationConditions)
{
    // One contract ended in 2021, one in 2023 and one is still running, so each condition below
    // gives a different list.
    contract("10190001", 1, "2020-01-01", "2021-03-31");
    contract("10190001", 2, "2022-01-01", "2023-05-31");
    contract("10190001", 3, "2024-01-01");
    auto *f = screen();
    // The range is typed while "전체" is checked, and ignored.
    f->medSearchKFCC_ABAN_DATE_From->setText(QStringLiteral("2023-01-01"));
    // Reads the contract numbers from the grid's column 4 and not from the data set, so the test
    // covers what the user sees. Pending events are processed first to let the grid catch up with
    // the search.
    auto listed = [&] {
        search(f);
        QCoreApplication::processEvents();
        QStringList out;
        for (int r = 0; r < f->rgrDef->model()->rowCount(); ++r)
            out << f->rgrDef->cellText(r, 4);
        return out;
    };
    EXPECT_EQ(listed(), (QStringList { "3", "2", "1" }));
    driver->click(QStringLiteral("bbtCancel"));
    f->rbtSearchKFCC_ABAN_DATE_N->click();
    EXPECT_FALSE(f->medSearchKFCC_ABAN_DATE_From->isEnabled());
    EXPECT_EQ(listed(), QStringList { "3" });
    driver->click(QStringLiteral("bbtCancel"));
    f->rbtSearchKFCC_ABAN_DATE_Y->click();
    ASSERT_TRUE(f->medSearchKFCC_ABAN_DATE_From->isEnabled());
    f->medSearchKFCC_ABAN_DATE_From->setText(QStringLiteral("2023-01-01"));
    // With From at 2023-01-01 and To left open, 2023-05-31 is inside and 2021-03-31 outside.
    EXPECT_EQ(listed(), QStringList { "2" });
    driver->click(QStringLiteral("bbtCancel"));
    f->medSearchKFCC_ABAN_DATE_From->setText(QString());
    // With both ends empty the terminated condition still applies, so contract 3 without a
    // termination date stays out.
    EXPECT_EQ(listed(), (QStringList { "2", "1" }));
}

TEST_F(QDI050Test, AContractWithPaymentsStays)
{
    contract("10190001", 1, "2024-01-01");
    contract("10190001", 2, "2024-02-01");
    payment("10190001", 1, "2024-01-25", "N", 1);
    payment("10190001", 2, "2024-02-25", "Y", 1);
    auto *f = screen();
    search(f);
    // One contract has a hand payment and the other a run deduction; either kind blocks the
    // delete. No answer is queued because the screen refuses outright and does not ask.
    for (int seq : { 1, 2 }) {
        ASSERT_TRUE(f->cdsDef->locate(QStringLiteral("KFCC_SEQ_NO"), { seq }));
        dialogs.clear();
        driver->press(Qt::Key_F9);
        expectMessage(
            "사원 : [10190001] 홍길동\r구분 : 정기적금\r\r해당 자료에 대한 불입 내역이 존재하므로, 삭제 할수 없습니다.",
            "삭제불가");
    }
    EXPECT_EQ(numbers(), (QStringList { "1", "2" }));
    screenshot(f, QStringLiteral("QDI050"));
}

// Holds one insert in an open transaction while a second connection adds a contract for the same
// employee. Both must succeed with different numbers: if the second took its number without regard
// to the uncommitted row, it would also get 1.
TEST_F(QDI050Test, TwoWorkstationsNumberTheirContractsInTurn)
{
    if (!onPostgres())
        GTEST_SKIP() << "SQLite test databases are private to their connection";
    // Builds the callback that binds the entered values. The employee and the contract number are
    // not among them, since insertContract receives the first as an argument and returns the
    // second. The start date differs between the two calls so that the final rows show which
    // insert got which number.
    const auto values = [](const char *bgn) {
        return [bgn](db::Query &q) {
            q.bindAll({ { "pKFCC_CODE", "01" }, { "pKFCC_ACCT_NO", "1" }, { "pKFCC_BGN_DATE", bgn },
                { "pKFCC_END_DATE", "2030-12-31" }, { "pKFCC_ABAN_DATE", "" }, { "pKFCC_TERM_MON", "12" },
                { "pKFCC_CONT_AMT", "1000" }, { "pKFCC_PAYM_AMT", "100" }, { "pKFCC_RATE", "1" }, { "pKFCC_REM", "" },
                { "pU_EMP_NO", "10000001" }, { "pU_DATE", "2024-01-01 00:00:00" }, { "pU_IP", "1.1.1.1" } });
        };
    };
    db().startTransaction();
    ASSERT_EQ(payroll::insertContract(db(), QStringLiteral("10190001"), values("2024-01-01")), "1");
    QString second, failure;
    // Tells the main thread that the second insert is about to run. It is set again after the try
    // block, because otherwise a failed connection would leave the main thread looping forever.
    std::atomic_bool saving = false;
    std::thread t([&] {
        try {
            auto other = test::openSecondConnection(db());
            other->startTransaction();
            saving = true;
            second = payroll::insertContract(*other, QStringLiteral("10190001"), values("2024-02-01"));
            other->commit();
        } catch (const db::DbError &e) {
            failure = e.message();
        }
        saving = true;
    });
    while (!saving)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Gives the second insert time to reach the database while the first is still uncommitted.
    // Should it arrive later, the expected number is still 2.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // The commit has to come before the join: a second insert waiting for this transaction could
    // not finish, and the join would never return. After the join, second and failure can be read
    // without a lock.
    db().commit();
    t.join();
    EXPECT_EQ(failure, "");
    EXPECT_EQ(second, "2");
    EXPECT_EQ(rows(QStringLiteral("SELECT KFCC_SEQ_NO, KFCC_BGN_DATE FROM QD080MS ORDER BY KFCC_SEQ_NO")),
        (QStringList { "1|2024-01-01", "2|2024-02-01" }));
}

// ---- Payments

class QDI060Test : public KfccTest
{
protected:
    // Opens the payment screen and searches for one employee. The screen works with two linked
    // sets: cdsKFCC lists the contracts, starting at the newest, and cdsDef holds the payments of
    // the current contract.
    TfrmQDI060 *searched(const char *empNo = "10190001")
    {
        auto *f = open<TfrmQDI060>();
        f->edtSearchEMP_NO->setText(QLatin1String(empNo));
        f->bbtSearch->setFocus();
        driver->press(Qt::Key_F3);
        return f;
    }
    // The pay code and the origin are not typed; the screen stores a hand payment with code 01 and
    // N, as the rows read back by payments() show.
    void enter(const char *date, const char *cnt, const char *amount, const char *interest)
    {
        driver->press(Qt::Key_F4);
        put(QStringLiteral("medKFCC_DEDU_DATE"), QLatin1String(date));
        put(QStringLiteral("dedKFCC_PAYM_CNT"), QLatin1String(cnt));
        put(QStringLiteral("dedKFCC_PAYM_AMT"), QLatin1String(amount));
        put(QStringLiteral("dedKFCC_I_AMT"), QLatin1String(interest));
        save();
    }
    QStringList payments()
    {
        return rows(QStringLiteral("SELECT KFCC_SEQ_NO, KFCC_DEDU_DATE, PAY_CODE, KFCC_PAY_DEDU_YN, KFCC_PAYM_CNT,"
                                   " KFCC_PAYM_AMT, KFCC_I_AMT FROM QD080DT ORDER BY KFCC_SEQ_NO, KFCC_DEDU_DATE"));
    }
};

TEST_F(QDI060Test, OpenedFromTheContractScreenWithTheContract)
{
    contract("10190001", 1, "2023-01-01");
    contract("10190001", 2, "2024-01-01");
    payment("10190001", 1, "2023-01-25", "Y", 1);
    test::ScreenHost<TfrmQDI060> host;
    host.menu = { QStringLiteral("QDI060") };
    // The instance points to a local object, so it is reset to null at the end of the test, before
    // the host goes out of scope.
    ProgramHost::setInstance(&host);
    auto *f = open<TfrmQDI050>();
    driver->press(Qt::Key_F3);
    ASSERT_EQ(f->RecordCount, 2);
    // The older contract is the second row.
    clickRow(f->rgrDef, 1, true);
    auto *target = static_cast<TfrmQDI060 *>(host.findProgram(QStringLiteral("QDI060")));
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->edtSearchEMP_NO->text(), "10190001");
    EXPECT_EQ(target->wlbSearchEMP_K_NAME->text(), "홍길동");
    // An ordinary search would stop at contract 2, the newest, so number 1 shows that the clicked
    // contract was handed over.
    EXPECT_EQ(target->cdsKFCC->fieldByName(QStringLiteral("KFCC_SEQ_NO")).asString(), "1");
    EXPECT_EQ(target->cdsDef->recordCount(), 1);
    // The hand-over values are globals shared between screens. The target has to empty them once
    // used, or the next screen opened could pick up an old contract.
    EXPECT_TRUE(HandOverParam1.isEmpty());
    EXPECT_TRUE(HandOverParam2.isEmpty());
    // A later search starts from the newest contract.
    target->bbtCancelClick();
    target->bbtSearchClick();
    EXPECT_EQ(target->cdsKFCC->fieldByName(QStringLiteral("KFCC_SEQ_NO")).asString(), "2");
    ProgramHost::setInstance(nullptr);
    HandOverParam1.clear();
    HandOverParam2.clear();
}

TEST_F(QDI060Test, RunDeductionsAndTerminatedContractsAreNotTouched)
{
    contract("10190001", 1, "2023-01-01", "2023-12-31");
    contract("10190001", 2, "2024-01-01");
    payment("10190001", 2, "2024-01-25", "Y", 1);
    auto *f = searched();
    ASSERT_EQ(f->cdsKFCC->fieldByName(QStringLiteral("KFCC_SEQ_NO")).asString(), "2");
    // The contract is running, so adding is allowed, but its one payment came from the pay run and
    // may be neither edited nor deleted.
    EXPECT_TRUE(f->bbtAdd->isEnabled());
    EXPECT_FALSE(f->bbtEdit->isEnabled());
    EXPECT_FALSE(f->bbtDelete->isEnabled());
    dialogs.clear();
    // Called directly because the button is disabled; the method has to refuse a run deduction by
    // itself.
    f->DoDelete();
    expectMessage("급여공제 처리된 자료이므로, 삭제 할수 없습니다.", "삭제불가");
    // The run's deduction date is taken, whatever the pay code.
    enter("2024-01-25", "2", "100000", "0");
    expectMessage("공제일자 : 2024-01-25\r\r같은 자료가 이미 존재합니다.", "중복");
    driver->click(QStringLiteral("bbtCancel"));
    f->cdsKFCC->locate(QStringLiteral("KFCC_SEQ_NO"), { 1 });
    // Moving to another contract changes the buttons, and pending events are processed so that the
    // new state is in place before it is checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(f->bbtAdd->isEnabled()) << "terminated";
    EXPECT_EQ(payments().size(), 1);
    screenshot(f, QStringLiteral("QDI060"));
}

// Delete starts by taking the payment grid back to its first column, on the same row.
TEST_F(QDI060Test, DeleteGoesToTheFirstColumnOfThePayment)
{
    contract("10190001", 1, "2024-01-01");
    payment("10190001", 1, "2024-01-10", "N", 1);
    payment("10190001", 1, "2024-01-25", "Y", 2);
    auto *f = searched();
    ASSERT_EQ(f->cdsDef->recordCount(), 2);
    // Starts in column 3 so that the return to column 0 can be seen. Payments are listed newest
    // first, so row 0 is the run deduction of 2024-01-25 and the delete ends in a refusal.
    const QModelIndex cell = f->rgrDef->model()->index(0, 3);
    f->rgrDef->setCurrentIndex(cell);
    const QString date = f->cdsDef->fieldByName(QStringLiteral("KFCC_DEDU_DATE")).asString();
    dialogs.clear();
    f->DoDelete();
    EXPECT_EQ(f->rgrDef->currentIndex().column(), 0);
    EXPECT_EQ(f->rgrDef->currentIndex().row(), 0);
    EXPECT_EQ(f->cdsDef->fieldByName(QStringLiteral("KFCC_DEDU_DATE")).asString(), date);
    expectMessage("급여공제 처리된 자료이므로, 삭제 할수 없습니다.", "삭제불가");
}

TEST_F(QDI060Test, HandPaymentsAndTheirChecks)
{
    contract("10190001", 1, "2024-01-01");
    auto *f = searched();
    // The contract starts on 2024-01-01, so this date is one day too early. The later entries show
    // that a count of 0 is refused while an amount and interest of 0 are accepted.
    enter("2023-12-31", "1", "0", "0");
    expectMessage("공제일자를 계약시작일 이후로 입력하세요.", "입력오류");
    driver->click(QStringLiteral("bbtCancel"));
    enter("2024-01-10", "0", "0", "0");
    expectMessage("불입횟수를 제대로 입력하세요.", "입력오류");
    driver->click(QStringLiteral("bbtCancel"));
    enter("2024-01-10", "1", "0", "0");
    ASSERT_EQ(f->Mode, 1) << dialogs.texts().join(u'|').toStdString();
    enter("2024-02-10", "2", "100,000", "1,500");
    ASSERT_EQ(f->Mode, 1) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(payments(), (QStringList { "1|2024-01-10|01|N|1|0|0", "1|2024-02-10|01|N|2|100000|1500" }));
    expectAudited(QStringLiteral("QD080DT"), QStringLiteral("1 = 1"));
    EXPECT_EQ(f->cdsDef->fieldByName(QStringLiteral("PAY_NAME")).asString(), "급여");
    // A hand row is edited and deleted here.
    EXPECT_TRUE(f->bbtEdit->isEnabled());
    // The list stands on the payment just saved, 2024-02-10, so the edit and the delete below need
    // no locate.
    driver->press(Qt::Key_F5);
    put(QStringLiteral("dedKFCC_I_AMT"), QStringLiteral("2000"));
    save();
    EXPECT_EQ(f->Mode, 1) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(payments().last(), "1|2024-02-10|01|N|2|100000|2000");
    dialogs.clear();
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F9);
    expectMessage("공제일자 : 2024-02-10\r불입횟수 : 2\r\r삭제 하시겠습니까?", "삭제");
    EXPECT_EQ(payments(), QStringList { "1|2024-01-10|01|N|1|0|0" });
}

TEST_F(QDI060Test, DeletingThePayRunTakesItsDeductionsOnly)
{
    contract("10190001", 1, "2024-01-01");
    // Both payments fall in January 2024 under pay code 01, the same as the run, so the origin
    // flag is what separates the row that stays from the one that goes.
    payment("10190001", 1, "2024-01-10", "N", 1);
    payment("10190001", 1, "2024-01-25", "Y", 2);
    exec("INSERT INTO QD100MS (PAY_YM, PAY_CODE) VALUES ('202401', '01')");
    exec("INSERT INTO QD110MS (PAY_YM, PAY_CODE, EMP_NO, PAY_DATE, PAY_RCAL_YN) VALUES ('202401', '01', '10190001',"
         " '2024-01-25', 'N')");
    procs::payroll::RemoveRunProducts(db(), QStringLiteral("202401"), QStringLiteral("01"), QString(),
        QStringLiteral("10000001"), QStringLiteral("1.1.1.1"));
    EXPECT_EQ(
        rows(QStringLiteral("SELECT KFCC_DEDU_DATE, KFCC_PAY_DEDU_YN FROM QD080DT")), QStringList { "2024-01-10|N" });
}

// ---- Payment query

class QDS070Test : public KfccTest
{
protected:
    // The base set-up comes first because it prepares the codes these rows refer to. The data is
    // chosen so that the conditions can be told apart: two payments are from the run and two by
    // hand, one contract has kind 02, and just one payment falls in 2023.
    void SetUp() override
    {
        KfccTest::SetUp();
        contract("10190001", 1, "2024-01-01");
        contract("10190002", 1, "2023-01-01", "", "02");
        contract("10190003", 1, "2022-01-01");
        payment("10190001", 1, "2024-01-10", "N", 1);
        payment("10190001", 1, "2024-01-25", "Y", 2);
        payment("10190002", 1, "2023-01-25", "Y", 1);
        payment("10190003", 1, "2022-02-25", "N", 1);
    }
    QStringList listed(TfrmQDS070 *f)
    {
        // The search itself: leaving the number's edit would look it up and empty a partial one.
        if (f->Mode != 0)
            f->bbtCancelClick();
        dialogs.clear();
        // DoSearch is called without the search button, so Mode is set here by hand. A refused
        // condition puts it back to 0, which the last check of the test relies on.
        f->Mode = 1;
        f->DoSearch();
        QStringList out;
        // A search without a result leaves the set closed, and the rows can be read just when it
        // is open.
        if (!f->cdsDef->isActive())
            return out;
        for (f->cdsDef->first(); !f->cdsDef->eof(); f->cdsDef->next())
            out << f->cdsDef->fieldByName(QStringLiteral("EMP_NO")).asString() + u'|'
                    + f->cdsDef->fieldByName(QStringLiteral("KFCC_DEDU_DATE")).asString();
        return out;
    }
};

TEST_F(QDS070Test, ConditionsAndOrigins)
{
    auto *f = open<TfrmQDS070>();
    // Employees come in ascending order, and the payments of one employee newest first, so
    // 2024-01-25 stands before 2024-01-10.
    EXPECT_EQ(listed(f),
        (QStringList { "10190001|2024-01-25", "10190001|2024-01-10", "10190002|2023-01-25", "10190003|2022-02-25" }));
    EXPECT_EQ(f->cdsDef->fieldByName(QStringLiteral("KFCC_PAYM_AMT2")).asString(), "100000");
    f->rbtSearchKFCC_PAY_DEDU_YN_Y->setChecked(true);
    EXPECT_EQ(listed(f), (QStringList { "10190001|2024-01-25", "10190002|2023-01-25" }));
    f->rbtSearchKFCC_PAY_DEDU_YN_N->setChecked(true);
    EXPECT_EQ(listed(f), (QStringList { "10190001|2024-01-10", "10190003|2022-02-25" }));
    f->rbtSearchKFCC_PAY_DEDU_YN_All->setChecked(true);
    // A partial number is a prefix; "_" is a character, not a wildcard.
    f->edtSearchEMP_NO->setText(QStringLiteral("1019000"));
    EXPECT_EQ(listed(f).size(), 4);
    // If the underscore reached a LIKE pattern unescaped, it would match the last digit of each
    // number and list all four payments again.
    f->edtSearchEMP_NO->setText(QStringLiteral("1019000_"));
    EXPECT_TRUE(listed(f).isEmpty());
    f->edtSearchEMP_NO->clear();
    f->edtSearchKFCC_CODE->setText(QStringLiteral("02"));
    EXPECT_EQ(listed(f), QStringList { "10190002|2023-01-25" });
    f->edtSearchKFCC_CODE->clear();
    f->medSearchKFCC_DEDU_DATE_From->setText(QStringLiteral("2023-01-01"));
    f->medSearchKFCC_DEDU_DATE_To->setText(QStringLiteral("2023-12-31"));
    EXPECT_EQ(listed(f), QStringList { "10190002|2023-01-25" });
    // Month 13 does not exist. From is still valid, so the message has to name To, and the search
    // must not run.
    f->medSearchKFCC_DEDU_DATE_To->setText(QStringLiteral("2023-13-01"));
    listed(f);
    expectMessage("공제일자(To)를 제대로 입력하세요.", "조건오류");
    EXPECT_EQ(f->Mode, 0);
    screenshot(f, QStringLiteral("QDS070"));
}

} // namespace
