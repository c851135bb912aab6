/*
 * Drives TfrmQBI280, which maintains shift codes as ZX010MS rows under HEAD 'Q043'. A change of
 * hours is also carried into the QB010MS rows that use the code, while a deletion leaves those
 * rows alone. SetUp seeds both tables before the form opens, and the tests then search by prefix,
 * edit, add or delete with the function keys. Mode is 0 before a search, 1 with a list, 2 while
 * editing and 3 while adding. The last test replaces the form to check that a user without access
 * is turned away.
 */
#include "ScreenFixture.h"

#include "attendance/plans/QBI280.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Grid.h"

#include <gtest/gtest.h>

namespace {

class QBI280Test : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // The row with a blank DETAIL belongs to the head itself and must not be listed. ITEM15 is
        // the sort order held as text: '10' comes before '2' and '9' as text but after them as a
        // number. A_1 and AB tell a literal underscore from a wildcard.
        exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM1, ITEM2, ITEM3, ITEM4, ITEM14, ITEM15) VALUES "
             "('Q043', ' ', '근무조', NULL, NULL, NULL, NULL, NULL, NULL), "
             "('Q043', '01', '주간', '0900', '1800', '0', '0', 'Y', '9'), "
             "('Q043', 'A_1', '에이', '0700', '1600', '0', '0', 'Y', '10'), "
             "('Q043', 'AB', '에이비', '1300', '2200', '0', '1', 'N', '2'), "
             "('Q043', 'NT1', '야간', '2200', '0700', '1', '7', 'Y', NULL)");
        // Shift 01 in two departments, with a past and a current effective date.
        exec(
            "INSERT INTO QB010MS (WORK_DATE, DEPT_CODE, WORK_PART, WORK_S_TIME, WORK_E_TIME, WORK_O_TIME, WORK_N_TIME, "
            "USE_YN) VALUES ('2020-01-01', '2300', '01', '0900', '1800', '2', '0', 'N'), "
            "('2024-01-01', '2300', '01', '0900', '1800', '2', '0', 'Y'), "
            "('2024-03-01', '2400', '01', '0900', '1800', NULL, NULL, 'Y'), "
            "('2024-03-01', '2400', 'NT1', '2200', '0700', '1', '7', 'Y')");
        f = open<TfrmQBI280>();
    }

    // Reads the codes in list order and leaves the cursor past the last row. The data set must be
    // open, so a caller that may have found nothing checks isActive() first.
    QStringList listed()
    {
        QStringList out;
        for (f->cdsDef->first(); !f->cdsDef->eof(); f->cdsDef->next())
            out << f->cdsDef->fieldByName("DETAIL").asString();
        return out;
    }
    // Needs the search state; from a list, F8 has to come first.
    void search(const QString &prefix)
    {
        driver->type("edtSearchPART_CODE", prefix);
        driver->press(Qt::Key_F3);
    }

    TfrmQBI280 *f = nullptr;
};

TEST_F(QBI280Test, ATypedPrefixListsTheCodesBeginningWithItInNumericOrder)
{
    const struct
    {
        const char *prefix;
        QStringList codes;
    } cases[] = {
        { "", { "AB", "01", "A_1", "NT1" } }, // 2, 9, 10, then a shift without an order
        { "A", { "AB", "A_1" } },
        { "A_", { "A_1" } }, // "_" is a character, not a wildcard
        { "%", {} },
    };
    for (const auto &c : cases) {
        // A search leaves Mode at 1 even when nothing was found, so each later pass has to step
        // back first.
        if (f->Mode != 0)
            driver->press(Qt::Key_F8);
        search(QString::fromLatin1(c.prefix));
        EXPECT_EQ(f->Mode, 1);
        // A prefix without a match may leave the data set closed or open and empty; both count as
        // no codes.
        EXPECT_EQ(f->cdsDef->isActive() ? listed() : QStringList(), c.codes) << c.prefix;
    }
    // A whole code shows its name and stays.
    driver->press(Qt::Key_F8);
    driver->type("edtSearchPART_CODE", "nt1");
    // Moving the focus away triggers the lookup, which also turns the code into upper case.
    driver->focus("rgrDef");
    EXPECT_EQ(f->edtSearchPART_CODE->text(), "NT1");
    EXPECT_EQ(f->wlbSearchPART_NAME->text(), "야간");
}

// 0900 -> 0830: the shift's code row and every department shift-hour row of it, past effective
// dates included, are written and committed together; an overtyped code is not taken over.
TEST_F(QBI280Test, ChangingTheStartRewritesEveryShiftHourRowOfTheRememberedCode)
{
    search("");
    f->cdsDef->locate("DETAIL", { "01" });
    driver->press(Qt::Key_F5);
    ASSERT_EQ(f->Mode, 2);
    // Typed to show that the row keeps the code it was opened with; nothing may be stored under
    // ZZ.
    driver->type("dedDETAIL", "ZZ");
    driver->type("dedITEM1", "0830");
    driver->type("dedITEM4", "1");
    driver->focus("dckITEM14");
    // Space clears the tick, so ITEM14 goes from Y to N.
    driver->press(Qt::Key_Space);
    EXPECT_FALSE(f->dckITEM14->isChecked());
    driver->press(Qt::Key_F2);

    EXPECT_EQ(dialogs.texts(), QStringList { "근무조가 등록 되었습니다." });
    EXPECT_EQ(dialogs.shown().last().caption, "등록완료");
    EXPECT_EQ(f->Mode, 1);
    // The save must have ended its transaction by the time it reports success.
    EXPECT_FALSE(db().inTransaction());
    // Asking for both codes and getting one row shows that 01 was neither renamed nor copied.
    EXPECT_EQ(rows("SELECT DETAIL, ITEM1, ITEM2, ITEM4, ITEM14, U_EMP_NO, U_IP FROM ZX010MS WHERE HEAD = 'Q043' AND "
                   "DETAIL IN ('01', 'ZZ')"),
        QStringList { "01|0830|1800|1|N|10240001|10.1.2.3" });
    // WORK_S_TIME becomes 0830 and WORK_N_TIME 1 in all three rows of shift 01. WORK_O_TIME keeps
    // its 2 or null, because ITEM3 was not changed, and USE_YN does not follow ITEM14. The NT1 row
    // has no U_EMP_NO, so it was not written.
    EXPECT_EQ(rows("SELECT WORK_DATE, DEPT_CODE, WORK_S_TIME, WORK_E_TIME, WORK_O_TIME, WORK_N_TIME, USE_YN, U_EMP_NO "
                   "FROM QB010MS ORDER BY WORK_PART, DEPT_CODE, WORK_DATE"),
        (QStringList { "2020-01-01|2300|0830|1800|2|1|N|10240001", "2024-01-01|2300|0830|1800|2|1|Y|10240001",
            "2024-03-01|2400|0830|1800||1|Y|10240001", "2024-03-01|2400|2200|0700|1|7|Y|" }));
    EXPECT_EQ(f->cdsDef->fieldByName("DETAIL").asString(), "01");
}

TEST_F(QBI280Test, ANewShiftIsProposedTheNextNumericOrderAndNeedsItsFourFields)
{
    search("");
    driver->press(Qt::Key_F4);
    ASSERT_EQ(f->Mode, 3);
    // The highest number is 10, so 11 follows. Compared as text, '9' would be the highest and 10
    // would be proposed a second time. The shift with a null order does not disturb this.
    EXPECT_EQ(f->cdsDef->fieldByName("ITEM15").asString(), "11"); // after 10, not after "9"
    EXPECT_EQ(driver->focused(), "dedDETAIL");

    const struct
    {
        const char *control, *text, *message;
    } steps[] = {
        { "dedDETAIL", "F10", "코드명을 입력하세요" },
        { "dedDETAIL_NAME", "10시근무", "코드명을 제대로 입력하세요." },
        { "dedITEM1", "1000", "근무시작 시간을 제대로 입력하세요." },
        { "dedITEM2", "1900", "근무종료 시간을 제대로 입력하세요." },
    };
    for (const auto &s : steps) {
        dialogs.clear();
        // Saves before filling in the field: the message and the focus must point to this step's
        // control, which is then typed so that the next pass gets one field further.
        driver->press(Qt::Key_F2);
        EXPECT_EQ(dialogs.texts(), QStringList { QString::fromUtf8(s.message) });
        EXPECT_EQ(dialogs.shown().value(0).caption, "입력오류");
        EXPECT_EQ(driver->focused(), QLatin1String(s.control));
        EXPECT_EQ(f->Mode, 3);
        driver->type(QLatin1String(s.control), QString::fromUtf8(s.text));
    }
    dialogs.clear();
    driver->press(Qt::Key_F2);
    EXPECT_EQ(dialogs.texts(), QStringList { "근무조가 등록 되었습니다." });
    // ITEM3 was never typed and stays empty, and ITEM14 is stored as N without being touched.
    EXPECT_EQ(
        rows("SELECT DETAIL_NAME, ITEM1, ITEM2, ITEM3, ITEM14, ITEM15, U_EMP_NO FROM ZX010MS WHERE DETAIL = 'F10'"),
        QStringList { "10시근무|1000|1900||N|11|10240001" });
}

TEST_F(QBI280Test, TheFirstShiftOfAnEmptyHeadIsNumberedOne)
{
    // With no rows there is no highest order to count from, so the proposal must fall back to 1.
    exec("DELETE FROM ZX010MS WHERE HEAD = 'Q043'");
    driver->press(Qt::Key_F3);
    driver->press(Qt::Key_F4);
    EXPECT_EQ(f->cdsDef->fieldByName("ITEM15").asString(), "1");
}

TEST_F(QBI280Test, DeletingAShiftLeavesItsShiftHourRows)
{
    search("");
    f->cdsDef->locate("DETAIL", { "NT1" });
    driver->press(Qt::Key_F9);
    EXPECT_TRUE(dialogs.texts().isEmpty()); // no question
    EXPECT_EQ(listed(), (QStringList { "AB", "01", "A_1" }));
    EXPECT_TRUE(rows("SELECT DETAIL FROM ZX010MS WHERE DETAIL = 'NT1'").isEmpty());
    // Department 2400 keeps its hours for a code that no longer exists in ZX010MS.
    EXPECT_EQ(rows("SELECT DEPT_CODE FROM QB010MS WHERE WORK_PART = 'NT1'"), QStringList { "2400" });
    snapshot(f, "QBI280");
}

TEST_F(QBI280Test, AUserOutsideHrIsRefusedAndTheScreenCloses)
{
    // The form from SetUp was opened by a permitted user, so it goes before the user is changed.
    delete m_form.data();
    setUser(false);
    dialogs.clear();
    // Created directly instead of through open(), because this form is expected to close itself.
    // The QPointer turns null if the form is destroyed along the way.
    QPointer<TfrmQBI280> form = insa::forms::createForm<TfrmQBI280>();
    QApplication::processEvents();
    // processEvents() does not carry out deleteLater() requests here, so they are sent explicitly
    // before the form is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dialogs.texts(), QStringList { "인사부서에서만 사용이 가능한 화면입니다." });
    EXPECT_EQ(dialogs.shown().value(0).caption, "사용불가");
    EXPECT_TRUE(form.isNull() || !form->isVisible());
    // Does nothing if the form has already destroyed itself; otherwise it frees the hidden one.
    delete form.data();
}

} // namespace
