/*
 * Drives the monthly settlement screen, which settles, cancels, closes and reopens a month's pay,
 * and the pay history screen that reads the results. One table-driven test sets every combination
 * of previous and current month state against the four actions and compares dialogs, row counts
 * and buttons. Further tests cover an edited month, a close that fails, the department lists, the
 * tree layout and the history totals. SetUp registers the procedures the settlement needs and
 * loads a month of data. Tests that settle first remove the rows of 202505, and a scripted Yes has
 * to be queued before the action that asks.
 */
#include "database/procs/labour/Procedures.h"
#include "framework/lib/CommonUtils.h"
#include "labour/pay/QGI120.h"
#include "labour/pay/QGS130.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/TextFit.h"
#include "tests/labour/pay/LabourPayData.h"
#include "tests/support/LabourScreenFixture.h"

#include <QCoreApplication>

using namespace insa;

namespace {

// These texts are compared character by character, including the carriage return and the spaces
// after it.
const QString kExists = QStringLiteral("자료가 존재 합니다.\r   재정산을 원하실 경우 정산취소를 먼저 하시기 바랍니다.");
const QString kPrevOpen = QStringLiteral(" 전월 급여가 마감되지 않았습니다.\r   전월급여를 먼저 마감하세.");

class SettlementScreenTest : public test::LabourScreenFixture
{
protected:
    // The base fixture comes first because payMonth() writes to the database that it provides.
    void SetUp() override
    {
        LabourScreenFixture::SetUp();
        registerLabourProcedures();
        test::payMonth(db());
    }

    // The screen searched over 2025-06.
    TfrmQGI120 *searched(const QString &month = QStringLiteral("2025-06"))
    {
        auto *f = open<TfrmQGI120>();
        f->medSearch_YM->setText(month);
        driver->press(Qt::Key_F3);
        return f;
    }

    // The month's rows of the state: none, open ('N'), closed ('Y'), empty flags (NULL).
    void monthRows(const QString &month, const char *state)
    {
        // The state names are those used in the table of cases. For "none" nothing is written, and
        // "empty" falls through to the NULL flag.
        const QString s = QLatin1String(state);
        if (s == u"none")
            return;
        // The flag is put into the statement as an SQL literal, quotes included, so that NULL can
        // be written the same way as 'N' and 'Y'.
        const QString flag = s == u"open" ? QStringLiteral("'N'") : s == u"closed" ? QStringLiteral("'Y'") : "NULL";
        // Labourers of two departments (2200 and 3300).
        for (const char *no : { "16250002", "16259001" })
            run(QStringLiteral("INSERT INTO QG120MS (OCCU_MONT, LAB_NO, PAY_CLOSE_YN) VALUES (:pM, :pNO, %1)")
                    .arg(flag),
                { { "pM", month }, { "pNO", QLatin1String(no) } });
    }

    // Counts the month's rows whatever their flag, so two rows from monthRows() give 2.
    int rows(const QString &month = QStringLiteral("202506"))
    {
        return db::Query::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM QG120MS WHERE OCCU_MONT = :pM"),
            { { QStringLiteral("pM"), month } })
            .toInt();
    }

    // Reads the closing flag the pay close sets for 202506: "1" after a close, "0" after a
    // reopening.
    QString closeFlag()
    {
        return db::Query::scalar(db(), QStringLiteral("SELECT PAYM_CLOS FROM QG110MS WHERE CLOS_MONT = '202506'"));
    }

    // Joins caption and text with '|', so that one comparison covers both, and keeps the order in
    // which the dialogs appeared.
    QStringList shown() const
    {
        QStringList out;
        for (const auto &s : dialogs.shown())
            out << s.caption + u'|' + s.text;
        return out;
    }
};

TEST_F(SettlementScreenTest, MonthStatesAgainstTheFourActions)
{
    // The standard confirmation carries the program's title.
    const QString ask = ApplicationTitle();
    // Expected dialogs by action and outcome. An outcome without an entry would look up an empty
    // list, that is, expect no dialog at all, so a misspelt key shows up as a failed comparison.
    const QMap<QString, QStringList> outcomes {
        { "settle:exists", { "정산오류|" + kExists } },
        { "settle:prev", { "정산오류|" + kPrevOpen } },
        { "settle:done", { ask + "|해당월의 정산을 하시겠습니까?", "정산완료|정산이 완료되었습니다." } },
        { "cancel:closed", { "마감불가|당월의 급여가 마감되었습니다.\r당월 정산 취소를 할수 없습니다." } },
        { "cancel:done", { ask + "|선택된 자료의 정산을 취소하시겠습니까?" } },
        { "close:prev",
            { "마감불가|[2025-05] 전월급여가 마감되지 않았습니다.\r(전월 급여 먼저 마감하시기 바랍니다)" } },
        { "close:none", { "마감불가|[2025-06] 의 급여 지급 자료가 존재하지 않습니다." } },
        { "close:closed", { "마감불가|[2025-06] 의 급여가 이미 마감되었습니다." } },
        { "close:done",
            { "마감|마감년월 : 2025-06\r\r마감 하시겠습니까?", "마감완료|[2025-06] 의 급여 마감이 완료 되었습니다." } },
        { "reopen:done",
            { "마감취소|마감년월 : 2025-06\r\r급여 마감취소 하시겠습니까?",
                "마감취소완료|[2025-06] 의 급여 마감취소가 완료 되었습니다." } },
    };
    // One row for each pair of the four previous states and three current ones. Settling is
    // refused first for existing rows, then for a previous month with open or NULL flags. Closing
    // is stopped by an open previous month before anything else, even when the current month is
    // closed, but NULL flags there do not stop it. A previous month without rows stops neither.
    const struct
    {
        // States as monthRows() takes them, first for 202505 and then for 202506.
        const char *prev, *month;
        // The outcome names, which form the second half of the keys in the map above.
        const char *settle, *cancel, *close;
        int rowsAfter[3]; // the month's rows after settle, cancel, close
    } cases[] = {
        { "none", "none", "done", "done", "none", { 3, 0, 0 } },
        { "none", "open", "exists", "done", "done", { 2, 0, 2 } },
        { "none", "closed", "exists", "closed", "closed", { 2, 2, 2 } },
        { "empty", "none", "prev", "done", "none", { 0, 0, 0 } },
        { "empty", "open", "exists", "done", "done", { 2, 0, 2 } },
        { "empty", "closed", "exists", "closed", "closed", { 2, 2, 2 } },
        { "open", "none", "prev", "done", "prev", { 0, 0, 0 } },
        { "open", "open", "exists", "done", "prev", { 2, 0, 2 } },
        { "open", "closed", "exists", "closed", "prev", { 2, 2, 2 } },
        { "closed", "none", "done", "done", "none", { 3, 0, 0 } },
        { "closed", "open", "exists", "done", "done", { 2, 0, 2 } },
        { "closed", "closed", "exists", "closed", "closed", { 2, 2, 2 } },
    };
    const char *actions[] = { "settle", "cancel", "close", "reopen" };
    for (const auto &c : cases) {
        // Every action starts from freshly written rows, because the one before may have deleted
        // or closed them.
        for (int a = 0; a < 4; ++a) {
            const QString name = QStringLiteral("%1/%2 %3").arg(c.prev, c.month, actions[a]);
            run("DELETE FROM QG120MS");
            // The closing row goes too, otherwise a flag from an earlier pass could pass for the
            // result of this one.
            run("DELETE FROM QG110MS");
            monthRows(QStringLiteral("202505"), c.prev);
            monthRows(QStringLiteral("202506"), c.month);
            auto *f = searched();
            // The buttons follow the month's rows.
            const bool closed = QLatin1String(c.month) == u"closed";
            EXPECT_EQ(f->bbtCalcPay->isEnabled(), !closed) << name.toStdString();
            EXPECT_EQ(f->bbtCanclePay->isEnabled(), !closed) << name.toStdString();
            EXPECT_EQ(f->bbtCloseComplete->isEnabled(), !closed) << name.toStdString();
            EXPECT_EQ(f->bbtCloseCancel->isEnabled(), closed) << name.toStdString();
            // The department chosen does not limit the cancel.
            ASSERT_TRUE(f->cdsQG120Dept->locate(QStringLiteral("DEPT_CODE"), { QStringLiteral("2200") }));
            // Cleared after the search, so that shown() holds just the dialogs of the action.
            dialogs.clear();
            dialogs.answer(QMessageBox::Yes);
            // Reopening has a single outcome in all cases. The handler is called directly, so a
            // disabled button does not stop it.
            const char *outcome[] = { c.settle, c.cancel, c.close, "done" };
            switch (a) {
            case 0:
                f->bbtCalcPayClick();
                break;
            case 1:
                f->bbtDeleteClick();
                break;
            case 2:
                f->bbtCloseCompleteClick();
                break;
            default:
                f->bbtCloseCancelClick();
            }
            EXPECT_EQ(shown(), outcomes.value(QStringLiteral("%1:%2").arg(actions[a], outcome[a])))
                << name.toStdString();
            // A completion informs; refusals warn, questions ask.
            for (const auto &s : dialogs.shown())
                EXPECT_EQ(s.icon,
                    s.text.endsWith(u'?')            ? QMessageBox::Question
                        : s.caption.endsWith("완료") ? QMessageBox::Information
                                                     : QMessageBox::Critical)
                    << name.toStdString() << ' ' << s.text.toStdString();
            // Reopening has no row count in the table; index 3 would lie past the end of
            // rowsAfter.
            if (a < 3) {
                EXPECT_EQ(rows(), c.rowsAfter[a]) << name.toStdString();
            }
            if (a >= 2 && QLatin1String(outcome[a]) == u"done") {
                // The labourer closing's pay flag and the buttons follow the close and reopen.
                EXPECT_EQ(closeFlag(), a == 2 ? "1" : "0") << name.toStdString();
                // After a close the month can be reopened, as it has closed rows. After a
                // reopening the button is off again.
                EXPECT_EQ(f->bbtCloseCancel->isEnabled(), a == 2 && rows() > 0) << name.toStdString();
                EXPECT_FALSE(dialogs.waitWindowShown());
            }
        }
    }
}

TEST_F(SettlementScreenTest, ChecksReadTheMonthInTheEdit)
{
    // Leaves the two open rows of 202506 as the only pay results, so no previous month gets in the
    // way.
    run("DELETE FROM QG120MS");
    monthRows(QStringLiteral("202506"), "open");
    auto *f = searched();
    // The edit changed without a new search: the tests and writes take the edited month.
    f->medSearch_YM->setText(QStringLiteral("2025-08"));
    dialogs.clear();
    f->bbtCloseCompleteClick();
    EXPECT_EQ(dialogs.texts(), QStringList { "[2025-08] 의 급여 지급 자료가 존재하지 않습니다." });
    // A closed month after it keeps a month closed.
    f->medSearch_YM->setText(QStringLiteral("2025-06"));
    // Added after the search, so the refusal below must come from a query at the time of the
    // action.
    monthRows(QStringLiteral("202507"), "closed");
    dialogs.clear();
    f->bbtCloseCancelClick();
    EXPECT_EQ(
        dialogs.texts(), QStringList { "[2025-07] 다음월의 급여가 마감되었습니다.\r당월 마감취소를 할수 없습니다." });
    // No month: the search and the settlement refuse it and run nothing else.
    driver->press(Qt::Key_F8);
    f->medSearch_YM->setText(QStringLiteral("2025-13"));
    driver->press(Qt::Key_F3);
    EXPECT_EQ(f->Mode, 0);
    dialogs.clear();
    f->bbtCalcPayClick();
    EXPECT_EQ(dialogs.texts(), QStringList { "조회년월을 제대로 입력하세요." });
    EXPECT_EQ(dialogs.shown().first().caption, "조건오류");
    // The refused settlement has left the two rows of 202506 alone.
    EXPECT_EQ(rows(), 2);
}

TEST_F(SettlementScreenTest, AFailedCloseLeavesTheButtonsFromTheData)
{
    run("DELETE FROM QG120MS WHERE OCCU_MONT = '202505'");
    monthRows(QStringLiteral("202506"), "open");
    auto *f = searched();
    // Renaming the table makes the close fail at its write to QG110MS, after the question has been
    // answered.
    run("ALTER TABLE QG110MS RENAME TO QG110MS_GONE");
    dialogs.clear();
    dialogs.answer(QMessageBox::Yes);
    driver->click(QStringLiteral("bbtCloseComplete"));
    // Renamed back before the checks, so that the schema is whole again whatever they find.
    run("ALTER TABLE QG110MS_GONE RENAME TO QG110MS");
    EXPECT_FALSE(dialogs.waitWindowShown());
    EXPECT_EQ(dialogs.dialogs().size(), 1); // the error dialog
    EXPECT_TRUE(f->bbtCloseComplete->isEnabled());
    EXPECT_FALSE(f->bbtCloseCancel->isEnabled());
    // Not one pay row may keep the closed flag: the failure has to undo the flags as well as the
    // closing row.
    EXPECT_EQ(db::Query::scalar(db(), "SELECT COUNT(*) FROM QG120MS WHERE PAY_CLOSE_YN = 'Y'"), "0");
}

TEST_F(SettlementScreenTest, DepartmentsAndLabourersOfTheMonth)
{
    // A contract that starts and ends on one day counts in no department but is listed.
    run("UPDATE QG010MS SET LAB_BGN_DATE = '2025-06-01', LAB_END_DATE = '2025-06-01' WHERE LAB_NO = '16250002'");
    run("DELETE FROM QG120MS WHERE OCCU_MONT = '202505'");
    auto *f = searched();
    // The question answered No settles nothing.
    f->bbtCalcPayClick();
    EXPECT_EQ(rows(), 0);
    // Behind the success the lists are searched again, on the department chosen.
    ASSERT_TRUE(f->cdsQG120Dept->locate(QStringLiteral("DEPT_CODE"), { QStringLiteral("3300") }));
    QString behind;
    // The callback runs while the dialog is on show, the one moment at which the state behind it
    // can be seen. If the labourer is not in the list by then, behind stays empty and the
    // comparison below fails.
    dialogs.whenShown([&](const test::ScriptedDialogs::Shown &s) {
        if (s.icon == QMessageBox::Information
            && f->cdsQG120->locate(QStringLiteral("LAB_NO"), { QStringLiteral("16259001") }))
            behind = f->cdsQG120Dept->fieldByName(QStringLiteral("DEPT_CODE")).asString() + u' '
                + f->cdsQG120->fieldByName(QStringLiteral("PAYM_AMOU")).asString();
    });
    dialogs.answer(QMessageBox::Yes);
    f->bbtCalcPayClick();
    // Removed because the callback holds references to local variables of this test.
    dialogs.whenShown({});
    EXPECT_EQ(behind, "3300 4301460");
    EXPECT_EQ(rows(), 3);
    ASSERT_TRUE(f->cdsQG120Dept->locate(QStringLiteral("DEPT_CODE"), { QStringLiteral("2200") }));
    // The head count is 1 while the list has 2 rows; the difference is 16250002 with the one-day
    // contract.
    EXPECT_EQ(f->cdsQG120Dept->fieldByName(QStringLiteral("LABCNT")).asInteger(), 1); // 16250005
    EXPECT_EQ(f->RecordCount, 2);
    EXPECT_TRUE(f->cdsQG120->locate(QStringLiteral("LAB_NO"), { QStringLiteral("16250002") }));
    ASSERT_TRUE(f->cdsQG120Dept->locate(QStringLiteral("DEPT_CODE"), { QStringLiteral("3300") }));
    ASSERT_TRUE(f->cdsQG120->locate(QStringLiteral("LAB_NO"), { QStringLiteral("16259001") }));
    const data::DataSet &g = *f->cdsQG120;
    EXPECT_EQ(g.fieldByName(QStringLiteral("DEPT_NAME")).asString(), "리프트팀");
    EXPECT_EQ(g.fieldByName(QStringLiteral("CONT_NAME")).asString(), "계절A/B");
    EXPECT_EQ(g.fieldByName(QStringLiteral("MEDI_TAYN")).asString(), "공제");
    EXPECT_EQ(g.fieldByName(QStringLiteral("DAY_COST")).asString(), "200000");
    EXPECT_EQ(g.fieldByName(QStringLiteral("PAYM_AMOU")).asString(), "4301460");
    // displayText() applies the display format with one decimal, where asString() gives plain 19
    // for the same value in the history test.
    EXPECT_EQ(g.fieldByName(QStringLiteral("TOT_WORK_DAY")).displayText(), "19.0");
    // A department without labourers lists none.
    ASSERT_TRUE(f->cdsQG120Dept->locate(QStringLiteral("DEPT_CODE"), { QStringLiteral("1100") }));
    // The department is still found in the tree, and its labourer list has to be emptied instead
    // of keeping the rows of 3300.
    EXPECT_EQ(f->RecordCount, 0);
    EXPECT_EQ(f->lblRecordCount->text(), "RecordCount : 0");
}

// At 1024x768 a department tree of long names shows every name whole and its head count in view.
TEST_F(SettlementScreenTest, TheDepartmentTreeShowsWholeNamesAndItsCount)
{
    // Written before the form is opened and searched, so that the columns are sized for the long
    // name.
    run("UPDATE QA160MS_DATE SET R_NAME = '하린그룹―하린리조트―리조트운영본부―고객서비스팀' WHERE DEPT_CODE = '2200'");
    auto *f = open<TfrmQGI120>();
    f->resize(1024, 768);
    // Lets the layout take on the new size before the search fills the tree; the call after the
    // search does the same for the column widths.
    QCoreApplication::processEvents();
    f->medSearch_YM->setText(QStringLiteral("2025-06"));
    driver->press(Qt::Key_F3);
    QCoreApplication::processEvents();
    widgets::Grid *tree = f->rdgQG120Dept;
    ASSERT_GE(tree->model()->rowCount(), 3);
    for (int row = 0; row < tree->model()->rowCount(); ++row) {
        const QString name = tree->cellText(row, 0);
        // Strictly greater, because a column exactly as wide as its text would leave no room for
        // the cell's margins.
        EXPECT_GT(tree->columnWidth(0), widgets::textWidth(tree, name)) << name.toStdString();
    }
    // The count column ends inside the tree's view, which leaves the labourers the larger side.
    EXPECT_LE(tree->columnViewportPosition(1) + tree->columnWidth(1), tree->viewport()->width());
    EXPECT_LT(tree->width(), f->rdgQG120->width());
}

TEST_F(SettlementScreenTest, PayHistoryWithItsTotalsRow)
{
    run("DELETE FROM QG120MS WHERE OCCU_MONT = '202505'");
    auto *s = searched();
    dialogs.answer(QMessageBox::Yes);
    s->bbtCalcPayClick();
    // Goes in after the settlement, because a row of 202505 without the closed flag would have
    // made the settlement refuse.
    run("INSERT INTO QG120MS (OCCU_MONT, LAB_NO, TOT_PAYM_AMOU, PAYM_AMOU, TOT_WORK_DAY) VALUES "
        "('202505', '16259001', 1000000, 900000, 5.5)");
    auto *f = open<TfrmQGS130>();
    f->medSearch_YM->setText(QStringLiteral("2025-06-10"));
    // 정산 is the end of the name 가정산, so this screen finds a name by a part that is not its
    // beginning.
    f->edt_S_Name->setText(QStringLiteral("정산"));
    driver->press(Qt::Key_F3);
    ASSERT_EQ(f->cdsQG130Pers->recordCount(), 1);
    EXPECT_EQ(f->cdsQG130Pers->fieldByName(QStringLiteral("LAB_K_NAME")).asString(), "가정산");
    QStringList months;
    // A reference to the form's own dataset, so after the second search it shows the new rows.
    data::DataSet &h = *f->cdsQG130;
    for (h.first(); !h.eof(); h.next())
        months << h.fieldByName(QStringLiteral("OCCU_MONT")).asString() + u'='
                + h.fieldByName(QStringLiteral("PAYM_AMOU")).asString() + u'/'
                + h.fieldByName(QStringLiteral("TOT_WORK_DAY")).asString();
    // Newest month first, with the totals as the last row: 4301460 + 900000 = 5201460 and 19 + 5.5
    // = 24.5. The label counts the months and starts with a space.
    EXPECT_EQ(months, QStringList({ "2025-06=4301460/19", "2025-05=900000/5.5", " 2개월-총액=5201460/24.5" }));
    // The totals row is included in the count: two months and one total.
    EXPECT_EQ(f->RecordCount, 3);
    // A labourer without results: the totals row alone.
    f->edt_S_Name->setText(QStringLiteral("일용"));
    driver->press(Qt::Key_F8);
    driver->press(Qt::Key_F3);
    ASSERT_EQ(f->cdsQG130Pers->recordCount(), 1);
    ASSERT_EQ(h.recordCount(), 1);
    h.first();
    EXPECT_EQ(h.fieldByName(QStringLiteral("OCCU_MONT")).asString(), " 0개월-총액");
    // With no months to add up the total is empty, not 0.
    EXPECT_EQ(h.fieldByName(QStringLiteral("PAYM_AMOU")).asString(), "");
    EXPECT_EQ(f->RecordCount, 1);
    // A day outside every contract lists nobody.
    f->medSearch_YM->setText(QStringLiteral("2025-13-01"));
    driver->press(Qt::Key_F8);
    dialogs.clear();
    driver->press(Qt::Key_F3);
    EXPECT_EQ(dialogs.texts(), QStringList { "조회년월을 제대로 입력하세요." });
}

} // namespace
