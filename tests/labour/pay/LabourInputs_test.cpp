/*
 * Drives three labour-pay entry screens with simulated keys against a test database, then compares
 * what the screen shows with what the tables hold. A search with F3 fills the department list,
 * whose current row decides the labourers, whose current row decides the detail rows being edited.
 * F4 starts a new row, F5 edits, F2 saves, F8 backs out and F9 deletes; Mode reads 1 while
 * browsing, 2 while editing and 3 on a new row. Messages collect in the shared dialogs recorder,
 * so tests clear it before the step they check. The closed-month rule and the amount parser are
 * also called directly, without a screen.
 */
#include "LabourPayData.h"

#include "database/procs/common/WorkMonth.h"
#include "database/procs/labour/pay/LabourInputs.h"
#include "database/procs/labour/pay/LabourPayRun.h"
#include "labour/pay/QGI126.h"
#include "labour/pay/QGI127.h"
#include "labour/pay/QGI129.h"
#include "platform/data/DataSet.h"
#include "platform/db/DbError.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/RadioGroup.h"
#include "tests/support/LabourScreenFixture.h"

#include <QDate>

using namespace insa;
namespace pay = insa::labour::pay;

namespace {

const QString kMonthRefused = QStringLiteral("적용월을 제대로 입력하세요");

class LabourInputsTest : public test::LabourScreenFixture
{
protected:
    // The screen searched over 2025 by reception date, on the department `dept` and, when given,
    // the labourer `labNo`.
    template <class T> T *openOn(const QString &dept, const QString &labNo = {})
    {
        // The dates go in before F3 because the search takes its range from them. Mode 1
        // afterwards means the search went through.
        auto *f = open<T>();
        f->medOptBgnDate->setText(QStringLiteral("2025-01-01"));
        f->medOptEndDate->setText(QStringLiteral("2025-12-31"));
        driver->press(Qt::Key_F3);
        EXPECT_EQ(f->Mode, 1);
        // EXPECT is used because gtest's ASSERT macros need a function returning void. A failed
        // locate therefore marks the test as failed but still hands back the form, standing on
        // some other row.
        EXPECT_TRUE(f->cdsDept->locate(QStringLiteral("DEPT_CODE"), { dept }));
        if (!labNo.isEmpty()) {
            EXPECT_TRUE(f->cdsLabour->locate(QStringLiteral("LAB_NO"), { labNo }));
        }
        return f;
    }

    // Gives one string per row with the cells joined by '|', so a whole table compares with a
    // string list. A column without a value leaves an empty cell, as in "202504||2000". Rows keep
    // the order of the query, so statements expecting several rows need an ORDER BY.
    QStringList rows(const QString &sql)
    {
        db::Query q(db(), sql);
        q.exec();
        QStringList out;
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.fieldCount(); ++i)
                cells << q.str(i);
            out << cells.join(u'|');
        }
        return out;
    }

    // Walks the screen's own dataset, which moves the current labourer and with it the detail
    // rows. Locate the labourer again before editing. A dataset that is not open gives an empty
    // list.
    QStringList listed(LabourEntryForm *f)
    {
        QStringList out;
        if (!f->cdsLabour->isActive())
            return out;
        for (f->cdsLabour->first(); !f->cdsLabour->eof(); f->cdsLabour->next())
            out << f->cdsLabour->fieldByName(QStringLiteral("LAB_NO")).asString();
        return out;
    }

    // Returns -1 for a department that is not listed, to tell it from a listed one with a count of
    // 0. The locate leaves that department current, which changes the labourers shown.
    int count(LabourEntryForm *f, const QString &dept)
    {
        return f->cdsDept->locate(QStringLiteral("DEPT_CODE"), { dept })
            ? int(f->cdsDept->fieldByName(QStringLiteral("LABCNT")).asInteger())
            : -1;
    }

    // Replaces the whole text of the named editor directly, without key strokes. The tests use it
    // for the month editors, and driver->type for the data-bound ones.
    void setText(const QString &name, const QString &text) { driver->find<QLineEdit>(name)->setText(text); }

    // The closing row belongs to 16230001, while the tests enter for 16250002. One closed row of
    // anybody therefore closes the month for the others too.
    void closeMonth(const QString &month)
    {
        run(QStringLiteral("INSERT INTO QG120MS (OCCU_MONT, LAB_NO, PAY_CLOSE_YN) VALUES (:pM, '16230001', 'Y')"),
            { { "pM", month } });
    }
};

// The typed 9505 is matched against the start of the birth date, here 950505. It keeps 16250002
// and drops 16250005, so the count of 2200 must fall from 2 to 1 together with the list.
TEST_F(LabourInputsTest, BirthDateNarrowsCountsAndListAlike)
{
    auto *f = openOn<TfrmQGI126>(QStringLiteral("2200"));
    EXPECT_EQ(count(f, QStringLiteral("2200")), 2);
    EXPECT_EQ(listed(f), (QStringList { "16250002", "16250005" }));
    f->edtBirth_Day->setText(QStringLiteral("9505"));
    // F8 leaves the finished search so that F3 can run again with the new criterion.
    driver->press(Qt::Key_F8);
    driver->press(Qt::Key_F3);
    EXPECT_EQ(count(f, QStringLiteral("2200")), 1);
    EXPECT_EQ(count(f, QStringLiteral("3300")), 0);
    // The count of 3300 just above left that department current, so 2200 has to be chosen again
    // before its labourers are read.
    ASSERT_TRUE(f->cdsDept->locate(QStringLiteral("DEPT_CODE"), { QStringLiteral("2200") }));
    EXPECT_EQ(listed(f), QStringList { "16250002" });
    EXPECT_EQ(f->cdsLabour->fieldByName(QStringLiteral("RESINO")).asString(), "950505-*******");
}

TEST_F(LabourInputsTest, LabourersWithoutAStartDateAreNeverListed)
{
    // 16250003 (3300) was received in 2025 but has no contract start.
    struct Case
    {
        bool stan;
        int basis;
    } cases[] = { { false, 0 }, { false, 1 }, { true, 0 } };
    auto *f = open<TfrmQGI126>();
    f->medOptBgnDate->setText(QStringLiteral("2025-01-01"));
    f->medOptEndDate->setText(QStringLiteral("2025-12-31"));
    for (const Case &c : cases) {
        // Names the combination in a failure message, for example "01" for the unchecked box with
        // the second basis.
        SCOPED_TRACE(testing::Message() << c.stan << c.basis);
        f->chbDate_Stan->setChecked(c.stan);
        f->rgpSelectData->setItemIndex(c.basis);
        driver->press(Qt::Key_F8);
        driver->press(Qt::Key_F3);
        ASSERT_TRUE(f->cdsDept->locate(QStringLiteral("DEPT_CODE"), { QStringLiteral("3300") }));
        // The count and the list must apply the same filter. If one of them let 16250003 in and
        // the other did not, the two numbers would differ.
        EXPECT_EQ(f->cdsDept->fieldByName(QStringLiteral("LABCNT")).asInteger(), listed(f).size());
        EXPECT_FALSE(listed(f).contains(QStringLiteral("16250003")));
        // 16250001 of the same department must appear, so an empty list cannot pass for a correct
        // one.
        EXPECT_TRUE(listed(f).contains(QStringLiteral("16250001")));
    }
}

// The edit touches the deduction and its remark. The return pay of 70,000, whose editor is hidden,
// and the allowance of 30,000 must survive the save, which would fail if the update wrote blanks
// for fields the user cannot see.
TEST_F(LabourInputsTest, AdjustmentSavesTheDeductionAndKeepsTheOtherAmounts)
{
    run("INSERT INTO QG121DT (OCCU_MONT, LAB_NO, RETR_PAYM, ALLW_AMOU, DEDU_AMOU) VALUES ('202506', '16250002', "
        "70000, 30000, 1000)");
    auto *f = openOn<TfrmQGI126>(QStringLiteral("2200"), QStringLiteral("16250002"));
    EXPECT_EQ(f->RecordCount, 1);
    EXPECT_EQ(f->medOccuMont->text(), "2025-06");
    EXPECT_FALSE(f->dbeRetr_Paym->isVisible());
    driver->press(Qt::Key_F5);
    ASSERT_EQ(f->Mode, 2);
    driver->type(QStringLiteral("dbeDedu_Amou"), QStringLiteral("25000"));
    driver->type(QStringLiteral("dbeDEDU_REM"), QStringLiteral("작업복"));
    driver->press(Qt::Key_F2);
    EXPECT_EQ(f->Mode, 1);
    // The row was inserted without U_EMP_NO; the save stamps it with the employee number 10240001.
    EXPECT_EQ(rows("SELECT OCCU_MONT, RETR_PAYM, ALLW_AMOU, DEDU_AMOU, DEDU_REM, U_EMP_NO FROM QG121DT"),
        QStringList { "202506|70000|30000|25000|작업복|10240001" });
    // A new row of another month.
    driver->press(Qt::Key_F4);
    setText(QStringLiteral("medOccuMont"), QStringLiteral("2025-07"));
    driver->type(QStringLiteral("dbeDedu_Amou"), QStringLiteral("5000"));
    driver->press(Qt::Key_F2);
    EXPECT_EQ(f->Mode, 1);
    EXPECT_EQ(f->RecordCount, 2);
    // The dataset holds the month twice: OCCUMONT with the dash for display, OCCU_MONT as the six
    // digits stored. After the save the new row is the current one.
    EXPECT_EQ(f->cdsDetail->fieldByName(QStringLiteral("OCCUMONT")).asString(), "2025-07");
    // The new row has no return pay at all, hence the empty cell between the labourer and 5000
    // instead of a 0.
    EXPECT_EQ(rows("SELECT OCCU_MONT, LAB_NO, RETR_PAYM, DEDU_AMOU FROM QG121DT ORDER BY OCCU_MONT"),
        (QStringList { "202506|16250002|70000|25000", "202507|16250002||5000" }));
}

TEST_F(LabourInputsTest, AChangedMonthMovesTheRowFoundByItsOldKey)
{
    // The amount of 70,000 marks the row. Finding it under 202505 later shows that the stored row
    // was updated, with its hidden amount, and not replaced by a fresh one.
    run("INSERT INTO QG121DT (OCCU_MONT, LAB_NO, RETR_PAYM, DEDU_AMOU) VALUES ('202506', '16250002', 70000, 1000)");
    run("INSERT INTO QG121DT (OCCU_MONT, LAB_NO, DEDU_AMOU) VALUES ('202504', '16250002', 2000)");
    auto *f = openOn<TfrmQGI126>(QStringLiteral("2200"), QStringLiteral("16250002"));
    // Months are listed newest first, so the 202506 row is current and 202504 is the bystander
    // that must stay as it is.
    ASSERT_EQ(f->medOccuMont->text(), "2025-06");
    driver->press(Qt::Key_F5);
    setText(QStringLiteral("medOccuMont"), QStringLiteral("2025-05"));
    driver->press(Qt::Key_F2);
    EXPECT_EQ(f->Mode, 1);
    EXPECT_EQ(rows("SELECT OCCU_MONT, RETR_PAYM, DEDU_AMOU FROM QG121DT ORDER BY OCCU_MONT"),
        (QStringList { "202504||2000", "202505|70000|1000" }));
    EXPECT_EQ(f->cdsDetail->fieldByName(QStringLiteral("OCCU_MONT")).asString(), "202505");
}

TEST_F(LabourInputsTest, AMonthThatIsNoneIsRefused)
{
    auto *f = openOn<TfrmQGI129>(QStringLiteral("2200"), QStringLiteral("16250002"));
    // Covers an empty month, months 13 and 00, and a year of two digits. The message must be the
    // same for the four of them.
    for (const char *month : { "", "2025-13", "2025-00", "25-06" }) {
        SCOPED_TRACE(month);
        dialogs.clear();
        driver->press(Qt::Key_F4);
        ASSERT_EQ(f->Mode, 3);
        setText(QStringLiteral("medOccuMont"), QString::fromLatin1(month));
        driver->type(QStringLiteral("dbeHAIR_PAYM"), QStringLiteral("1000"));
        driver->press(Qt::Key_F2);
        EXPECT_EQ(dialogs.texts(), QStringList { kMonthRefused });
        // A refused save stays in the new row, so the user can correct the month and save again.
        EXPECT_EQ(f->Mode, 3);
        // F8 drops the refused row; the next round needs F4 to start from browsing.
        driver->press(Qt::Key_F8);
    }
    EXPECT_TRUE(rows("SELECT * FROM QG124DT").isEmpty());
    // Nobody to enter for: the new row is refused.
    f->edtS_Name->setText(QStringLiteral("없는사람"));
    driver->press(Qt::Key_F8);
    driver->press(Qt::Key_F3);
    // Forgets whatever the search without a hit may have reported, so that the comparison below
    // sees the answer to F4 alone.
    dialogs.clear();
    driver->press(Qt::Key_F4);
    EXPECT_EQ(dialogs.texts(), QStringList { "입력할 사람을 선택하세요." });
}

TEST_F(LabourInputsTest, AClosedMonthRefusesSaveMoveAndDelete)
{
    closeMonth(QStringLiteral("202505"));
    run("INSERT INTO QG124DT (OCCU_MONT, LAB_NO, HAIR_PAYM) VALUES ('202505', '16250002', 9000), ('202506', "
        "'16250002', 8000)");
    // Taken before the first key stroke; after the four refused attempts the table must still
    // equal this snapshot.
    const QStringList before = rows("SELECT OCCU_MONT, HAIR_PAYM FROM QG124DT ORDER BY OCCU_MONT");
    auto *f = openOn<TfrmQGI129>(QStringLiteral("2200"), QStringLiteral("16250002"));
    const QString saveRefused = QStringLiteral("[2025-05] 급여가 마감되었으므로, 저장 할수 없습니다.");
    // A new row of the closed month.
    driver->press(Qt::Key_F4);
    // 16250002 already has a 202505 row, so this save would also break the key. The closed-month
    // refusal is the answer expected, which means the month is checked before the insert is tried.
    setText(QStringLiteral("medOccuMont"), QStringLiteral("2025-05"));
    driver->press(Qt::Key_F2);
    EXPECT_EQ(dialogs.texts(), QStringList { saveRefused });
    EXPECT_EQ(dialogs.shown().last().caption, "작업불가");
    driver->press(Qt::Key_F8);
    // The open month's row moved into the closed month.
    ASSERT_EQ(f->medOccuMont->text(), "2025-06");
    dialogs.clear();
    driver->press(Qt::Key_F5);
    setText(QStringLiteral("medOccuMont"), QStringLiteral("2025-05"));
    driver->press(Qt::Key_F2);
    EXPECT_EQ(dialogs.texts(), QStringList { saveRefused });
    driver->press(Qt::Key_F8);
    // The closed month's row changed or moved out of it.
    f->cdsDetail->last();
    ASSERT_EQ(f->medOccuMont->text(), "2025-05");
    dialogs.clear();
    driver->press(Qt::Key_F5);
    // The target 2025-04 is open, yet the refusal names 2025-05. A move is checked against the
    // month the row leaves as well as the month it enters.
    setText(QStringLiteral("medOccuMont"), QStringLiteral("2025-04"));
    driver->press(Qt::Key_F2);
    EXPECT_EQ(dialogs.texts(), QStringList { saveRefused });
    driver->press(Qt::Key_F8);
    // Deleted.
    f->cdsDetail->last();
    dialogs.clear();
    // The answer is queued before F9 because the question comes up while the key is being handled.
    // The user is asked first, and the closed month is reported after the Yes.
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F9);
    EXPECT_EQ(dialogs.texts(),
        (QStringList { "선택된 자료를 삭제하시겠습니까?", "[2025-05] 급여가 마감되었으므로, 삭제 할수 없습니다." }));
    EXPECT_EQ(rows("SELECT OCCU_MONT, HAIR_PAYM FROM QG124DT ORDER BY OCCU_MONT"), before);
    // A refusal must end its transaction too; one left open would take in whatever is written
    // next.
    EXPECT_FALSE(db().inTransaction());
    // The open month is still written.
    f->cdsDetail->first();
    dialogs.clear();
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F9);
    EXPECT_EQ(rows("SELECT OCCU_MONT FROM QG124DT"), QStringList { "202505" });
}

// Pairs a stored flag with a queried month. The month may come as 202505 or 2025-05, but 2025-5
// matches nothing, so callers have to pass two month digits. A flag of N or an empty one leaves
// the month open.
TEST_F(LabourInputsTest, ClosedMonthRuleReadsOnlyClosedRows)
{
    struct Case
    {
        const char *flag;
        const char *month;
        bool closed;
    } cases[] = { { "Y", "202505", true }, { "Y", "2025-05", true }, { "N", "202505", false }, { "", "202505", false },
        { "Y", "202506", false }, { "Y", "2025-5", false } };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.flag << " " << c.month);
        // Exactly one row exists per case; a 'Y' row left from an earlier round would close the
        // month for the later ones.
        run("DELETE FROM QG120MS");
        run(QStringLiteral("INSERT INTO QG120MS (OCCU_MONT, LAB_NO, PAY_CLOSE_YN) VALUES ('202505', '16230001', "
                           ":pF)"),
            { { "pF", QString::fromLatin1(c.flag) } });
        // The plain rule and the refusal text must agree: the text is empty exactly when the month
        // is open.
        EXPECT_EQ(IsLabPayClosed(db(), QString::fromLatin1(c.month)), c.closed);
        EXPECT_EQ(
            pay::closedMonthRefusal(db(), QString::fromLatin1(c.month), pay::InputAction::Delete).isEmpty(), !c.closed);
    }
}

TEST_F(LabourInputsTest, SalonTransferRowsAreCorrectedAndDeletedOneByOne)
{
    // Rows as the salon transfer writes them, without naming the columns.
    run("INSERT INTO QG124DT VALUES ('202506', '16250002', 15000, '미용실이용금액', '10240009', '2025-06-20 10:00:00', "
        "'10.0.0.1')");
    // The same month for another labourer. It has to keep its 7,000 and its employee number
    // 10240009 through the edit and the delete below, which shows that both statements use the
    // labourer as well as the month.
    run("INSERT INTO QG124DT VALUES ('202506', '16250005', 7000, '미용실이용금액', '10240009', '2025-06-20 10:00:00', "
        "'10.0.0.1')");
    auto *f = openOn<TfrmQGI129>(QStringLiteral("2200"), QStringLiteral("16250002"));
    EXPECT_EQ(f->cdsDetail->fieldByName(QStringLiteral("HAIR_REM")).asString(), "미용실이용금액");
    driver->press(Qt::Key_F5);
    driver->type(QStringLiteral("dbeHAIR_PAYM"), QStringLiteral("12000"));
    driver->press(Qt::Key_F2);
    EXPECT_EQ(f->Mode, 1);
    EXPECT_EQ(rows("SELECT LAB_NO, HAIR_PAYM, HAIR_REM, U_EMP_NO FROM QG124DT ORDER BY LAB_NO"),
        (QStringList { "16250002|12000|미용실이용금액|10240001", "16250005|7000|미용실이용금액|10240009" }));
    // A second row of the same month: the key refuses it and nothing is written.
    driver->press(Qt::Key_F4);
    setText(QStringLiteral("medOccuMont"), QStringLiteral("2025-06"));
    driver->type(QStringLiteral("dbeHAIR_PAYM"), QStringLiteral("3000"));
    driver->press(Qt::Key_F2);
    EXPECT_TRUE(dialogs.dialogs().contains(QStringLiteral("TFrmError")));
    // After the key error the screen stays in the entry, and the transaction is already ended.
    EXPECT_NE(f->Mode, 1);
    EXPECT_FALSE(db().inTransaction());
    driver->press(Qt::Key_F8);
    // Reads the detail rows again from the database, so the count of 1 speaks for the table and
    // not for what the failed entry left on the screen.
    f->labourerRowChange();
    ASSERT_EQ(f->RecordCount, 1);
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F9);
    EXPECT_EQ(f->RecordCount, 0);
    EXPECT_EQ(rows("SELECT LAB_NO FROM QG124DT"), QStringList { "16250005" });
}

// ---- Allowances

class AllowanceTest : public LabourInputsTest
{
protected:
    // The base set-up has to come first, since the insert needs its database. D010 is in the table
    // although the screen's look-up does not offer it, which the code test relies on.
    void SetUp() override
    {
        LabourInputsTest::SetUp();
        run("INSERT INTO QD020MS (ALLW_CODE, ALLW_NAME, ALLW_SORT_ORD) VALUES ('B041', '직책수당', 2), ('Z011', "
            "'노무비소급', 3), ('D010', '기타', 1)");
    }
    // COALESCE prints a missing end month as "(open)", so a NULL cannot be mistaken for an empty
    // text stored in the column.
    QStringList allowances()
    {
        return rows("SELECT LAB_NO, ALLW_CODE, PALW_BGN_MONT, COALESCE(PALW_END_MONT, '(open)'), PALW_AMOU FROM "
                    "QG123DT ORDER BY PALW_BGN_MONT, ALLW_CODE");
    }
    // The end month is written even when it is empty: a new row starts with the last month shown,
    // which would otherwise be saved. Nothing is asserted here, so callers check Mode or the
    // messages themselves.
    void enter(const QString &bgn, const QString &end, const QString &code, const QString &amount)
    {
        driver->press(Qt::Key_F4);
        setText(QStringLiteral("medOccuBgn_Mont"), bgn);
        setText(QStringLiteral("medOccuEnd_Mont"), end);
        driver->type(QStringLiteral("dbeAllw_Code"), code);
        driver->type(QStringLiteral("dbePalw_Amou"), amount);
        driver->press(Qt::Key_F2);
    }
};

TEST_F(AllowanceTest, TheCodeIsLookedUpOnlyWithFourCharacters)
{
    auto *f = openOn<TfrmQGI127>(QStringLiteral("2200"), QStringLiteral("16250002"));
    driver->press(Qt::Key_F4);
    ASSERT_EQ(f->Mode, 3);
    // Three and five characters clear the item; four run the look-up over the five items, which
    // does not know D010: its window opens, and cancelled it leaves the row as it was.
    struct Case
    {
        const char *typed, *code, *name;
    } cases[] = { { "B04", "", "" }, { "B0411", "", "" }, { "B041", "B041", "직책수당" }, { "D010", "D010", "이전" } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // A known name is planted each round. Finding it cleared, replaced or still there tells
        // the three outcomes apart.
        f->cdsDetail->fieldByName(QStringLiteral("ALLW_NAME")).setAsString(QStringLiteral("이전"));
        dialogs.clear();
        // Returning 0 is QDialog's Rejected, so a look-up window that opens is cancelled.
        dialogs.answerDialog([](QDialog &) { return 0; });
        driver->type(QStringLiteral("dbeAllw_Code"), QString::fromLatin1(c.typed));
        // Moves the focus off the code editor, so that its text is taken over before the fields
        // are read.
        driver->focus(QStringLiteral("dbePalw_Amou"));
        EXPECT_EQ(f->cdsDetail->fieldByName(QStringLiteral("ALLW_CODE")).asString(), QString::fromLatin1(c.code));
        EXPECT_EQ(f->cdsDetail->fieldByName(QStringLiteral("ALLW_NAME")).asString(), QString::fromUtf8(c.name));
        EXPECT_EQ(dialogs.dialogs().contains(QStringLiteral("TfrmPopupWnd")), QLatin1String(c.typed) == "D010");
    }
}

TEST_F(AllowanceTest, RangesAreSavedWithAnOpenEndAndAnEndBeforeTheStartIsRefused)
{
    auto *f = openOn<TfrmQGI127>(QStringLiteral("2200"), QStringLiteral("16250002"));
    // The end 2025-02 lies one month before the start 2025-03.
    enter(QStringLiteral("2025-03"), QStringLiteral("2025-02"), QStringLiteral("B041"), QStringLiteral("50000"));
    EXPECT_EQ(dialogs.texts(), QStringList { "적용종료월을 제대로 입력하세요." });
    EXPECT_EQ(dialogs.shown().last().caption, "입력오류");
    EXPECT_TRUE(allowances().isEmpty());
    driver->press(Qt::Key_F8);
    enter(QStringLiteral("2025-03"), QString(), QStringLiteral("B041"), QStringLiteral("50000"));
    EXPECT_EQ(f->Mode, 1);
    // A second range of the same item overlapping the first, with another start month.
    enter(QStringLiteral("2025-05"), QStringLiteral("2025-08"), QStringLiteral("B041"), QStringLiteral("20000"));
    EXPECT_EQ(f->Mode, 1);
    // Overlap is no reason to refuse: both ranges cover 202505 to 202508, and the differing start
    // months keep the rows apart.
    EXPECT_EQ(allowances(), (QStringList { "16250002|B041|202503|(open)|50000", "16250002|B041|202505|202508|20000" }));
    // The grid shows the stored row.
    EXPECT_EQ(f->cdsDetail->fieldByName(QStringLiteral("PALW_END_MONT")).asString(), "202508");
    // Edited: the end opened again and the start moved, found by the old key.
    driver->press(Qt::Key_F5);
    setText(QStringLiteral("medOccuBgn_Mont"), QStringLiteral("2025-06"));
    setText(QStringLiteral("medOccuEnd_Mont"), QString());
    driver->press(Qt::Key_F2);
    EXPECT_EQ(f->Mode, 1);
    EXPECT_EQ(allowances(), (QStringList { "16250002|B041|202503|(open)|50000", "16250002|B041|202506|(open)|20000" }));
    // Reloads from the table, so the editors below show the stored range and not the text typed a
    // moment ago.
    f->labourerRowChange();
    EXPECT_EQ(f->medOccuBgn_Mont->text(), "2025-06");
    EXPECT_TRUE(f->medOccuEnd_Mont->isBlank());
}

// New starts the first month at the workstation's month and keeps the last month shown, which the
// new range is saved with.
TEST_F(AllowanceTest, NewKeepsTheLastMonthShown)
{
    auto *f = openOn<TfrmQGI127>(QStringLiteral("2200"), QStringLiteral("16250002"));
    enter(QStringLiteral("2025-03"), QStringLiteral("2025-08"), QStringLiteral("B041"), QStringLiteral("50000"));
    ASSERT_EQ(f->Mode, 1);
    // This open range becomes the current row after its save. The test has to go back to the
    // 202503 row to have an end month on show when F4 is pressed.
    enter(QStringLiteral("2025-01"), QString(), QStringLiteral("B041"), QStringLiteral("40000"));
    f->labourerRowChange();
    ASSERT_TRUE(f->cdsDetail->locate(QStringLiteral("PALW_BGN_MONT"), { QStringLiteral("202503") }));
    ASSERT_EQ(f->medOccuEnd_Mont->text(), "2025-08");
    driver->press(Qt::Key_F4);
    ASSERT_EQ(f->Mode, 3);
    EXPECT_EQ(f->medOccuBgn_Mont->text(), QDate::currentDate().toString(QStringLiteral("yyyy-MM")));
    EXPECT_EQ(f->medOccuEnd_Mont->text(), "2025-08");
    // Replaces the start taken from the clock, so the saved range does not depend on the day the
    // test runs.
    setText(QStringLiteral("medOccuBgn_Mont"), QStringLiteral("2025-04"));
    driver->type(QStringLiteral("dbeAllw_Code"), QStringLiteral("Z011"));
    driver->type(QStringLiteral("dbePalw_Amou"), QStringLiteral("10000"));
    driver->press(Qt::Key_F2);
    EXPECT_EQ(allowances(),
        (QStringList { "16250002|B041|202501|(open)|40000", "16250002|B041|202503|202508|50000",
            "16250002|Z011|202504|202508|10000" }));
}

TEST_F(AllowanceTest, AnOpenRangeIsPaidByTheRunOfALaterMonth)
{
    // Loads the rates, labourers and work days the pay run needs, before the screen searches for
    // them.
    test::payMonth(db());
    auto *f = open<TfrmQGI127>();
    // W3 16259003 starts 2025-01-01 in 3300 and was never received: the contract basis finds him.
    f->medOptBgnDate->setText(QStringLiteral("2024-12-01"));
    f->medOptEndDate->setText(QStringLiteral("2025-06-30"));
    f->rgpSelectData->setItemIndex(1);
    driver->press(Qt::Key_F3);
    ASSERT_TRUE(f->cdsDept->locate(QStringLiteral("DEPT_CODE"), { QStringLiteral("3300") }));
    ASSERT_TRUE(f->cdsLabour->locate(QStringLiteral("LAB_NO"), { QStringLiteral("16259003") }));
    enter(QStringLiteral("2025-03"), QString(), QStringLiteral("B041"), QStringLiteral("50000"));
    ASSERT_EQ(f->Mode, 1);
    pay::runLabourPay(
        db(), { QStringLiteral("2025-06"), QString(), { QStringLiteral("10240001"), QStringLiteral("10.0.0.9") } });
    // The month's data gives 16259003 no allowance of his own, so the 50,000 comes entirely from
    // the range that starts in 202503 and has no end.
    EXPECT_EQ(rows("SELECT ALLW_AMOU FROM QG120MS WHERE OCCU_MONT = '202506' AND LAB_NO = '16259003'"),
        QStringList { "50000" });
}

// Surrounding blanks and thousands commas are accepted, so " 5,000 " gives 5000, and so is a
// fraction of zero. A real fraction, an exponent, letters or an empty text give no value, which
// keeps an empty entry distinct from 0.
TEST(LabourInputAmounts, WholeNumbersOnly)
{
    struct Case
    {
        const char *text;
        std::optional<qint64> amount;
    } cases[] = { { "5000", 5000 }, { " 5,000 ", 5000 }, { "-300", -300 }, { "5000.0", 5000 }, { "5000.5", {} },
        { "", {} }, { "abc", {} }, { "1e3", {} } };
    for (const Case &c : cases)
        EXPECT_EQ(pay::inputAmount(QString::fromLatin1(c.text)), c.amount) << c.text;
}

} // namespace
