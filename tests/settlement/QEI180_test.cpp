/*
 * Runs the year-end declaration screen TfrmQEI180 against database rows and checks what an
 * employee may do there compared with HR staff. A test sets the year's periods, adds base rows
 * with baseRow() and persons with person(), then opens the screen through openAsSelf() or
 * openAsHr(). It acts through the driver's keys and clicks and reads the outcome from the widgets,
 * the recorded dialogs and the tables. The periods must be in place before the opening, because
 * the screen may close itself there. Several tests type a second employee's number to show that
 * the signed-in number wins.
 */
#include "framework/lib/DataModule.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Panel.h"
#include "settlement/QEI180.h"
#include "settlement/ReportViewers.h"
#include "settlement/YearEndSearch.h"
#include "tests/settlement/YearEndScreenFixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

using namespace insa;

namespace {

// The employee openAsSelf() signs in. Tests set it against 10200003, whose rows would change or
// show up if the screen went by the typed number.
const QString kSelf = QStringLiteral("10200002");

class QEI180Test : public test::YearEndScreenTest
{
protected:
    void SetUp() override
    {
        YearEndScreenTest::SetUp();
        m_year = selfServiceYear();
        // Both employees are made alike, each with a QD040MS row but no base row. Tests add base
        // rows themselves, so one can also start from an employee who has not registered.
        for (const char *empNo : { "10200002", "10200003" }) {
            employee(QLatin1String(empNo), "직원", "2010-01-01");
            exec(QStringLiteral("INSERT INTO QD040MS (EMP_NO) VALUES ('%1')").arg(QLatin1String(empNo)));
        }
        exec("INSERT INTO QH027MS (FROM_DATE, PARM_CODE, SEQ_NO, AMT_FROM, BASE_AMT) VALUES "
             "('2023-01-01', 'CHILD', 1, 8, 150000)");
        m_savedExeDir = ExeDir;
    }
    // The viewers are windows of their own, so they are deleted here; one left over would be
    // counted by viewer() in a later test. topLevelWidgets() returns its list by value, so the
    // loop runs over a copy while widgets go.
    void TearDown() override
    {
        ExeDir = m_savedExeDir;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TfrmQEP113 *>(w) || qobject_cast<TfrmQEP140_4 *>(w))
                delete w;
        YearEndScreenTest::TearDown();
    }
    // The year's periods, as days relative to the server's date.
    void periods(int inBgn, int inEnd, int reBgn, int reEnd)
    {
        // The old row goes first, so a test can call this again to move the periods of the same
        // year. With (-9, -5, -1, 1) the input ended five days ago, and the result period began
        // yesterday and ends tomorrow.
        exec(QStringLiteral("DELETE FROM QE050MS WHERE YCAL_YEAR = '%1'").arg(m_year));
        exec(QStringLiteral("INSERT INTO QE050MS (YCAL_YEAR, IN_BGN_DATE, IN_END_DATE, RE_BGN_DATE, RE_END_DATE) "
                            "VALUES ('%1', '%2', '%3', '%4', '%5')")
                 .arg(m_year, serverDay(inBgn), serverDay(inEnd), serverDay(reBgn), serverDay(reEnd)));
    }
    // Inserts a family row straight into the table, past the screen's own rules. Relation "0" is
    // the employee himself, as registration also writes it. The card amount is fixed at 100000,
    // which the test of the card sums counts on.
    void person(const QString &empNo, int seq, const char *relation, const char *basic = "1")
    {
        // Each arg() call fills the lowest numbered places still open: year and number take %1 and
        // %2, seq takes %3, and the last call %4 and %5. The calls must therefore stay in this
        // order.
        exec(QStringLiteral("INSERT INTO QE023DT (YCAL_YEAR, EMP_NO, YCAL_SEQ_NO, YCAL_RERA, YCAL_NAME, YCAL_RESI, "
                            "YCAL_BASI, YCAL_CARD_AMT) VALUES ('%1', '%2', %3, '%4', '가족', "
                            "FN_ZA010MS_03('8001011234567'), '%5', 100000)")
                 .arg(m_year, empNo)
                 .arg(seq)
                 .arg(QLatin1String(relation), QLatin1String(basic)));
    }
    // Signs in as the employee without the HR right, opens the screen and searches; null when the
    // screen closed itself at its opening.
    TfrmQEI180 *openAsSelf(const QString &typedEmpNo = {})
    {
        signInAs(kSelf);
        // A screen that closes itself may be waiting for its deferred delete, so the form is held
        // in a QPointer and those deletes are run at once. Afterwards it is either gone, which
        // leaves the pointer null, or still there and marked as closing; both count as not opened.
        QPointer<TfrmQEI180> f = forms::createForm<TfrmQEI180>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!f || f->isClosing()) {
            // Deleting a null pointer does nothing, so this branch serves both cases.
            delete f.data();
            return nullptr;
        }
        m_form = f.data();
        driver = std::make_unique<test::FormDriver>(f.data());
        // Typed after the opening and before F3, so the search has to deal with the foreign
        // number.
        if (!typedEmpNo.isEmpty())
            f->search->edtSearchEMP_NO->setText(typedEmpNo);
        driver->press(Qt::Key_F3);
        return f.data();
    }
    // Signs nobody in: after openAsSelf() the caller must first set SessionEmpNo to someone with
    // the HR right. It types the year as well as the number, where openAsSelf() relies on the year
    // the screen brings.
    TfrmQEI180 *openAsHr(const QString &empNo)
    {
        auto *f = open<TfrmQEI180>();
        f->search->medSearchYCAL_YEAR->setText(m_year);
        f->search->edtSearchEMP_NO->setText(empNo);
        driver->press(Qt::Key_F3);
        return f;
    }
    // The one viewer of its kind that is open (null when none or several are).
    template <class T> T *viewer()
    {
        T *found = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *v = qobject_cast<T *>(w)) {
                // A second match gives null, so a click that opens two viewers fails a test just
                // like one that opens none. Hidden windows count too, since topLevelWidgets()
                // lists them.
                if (found)
                    return nullptr;
                found = v;
            }
        return found;
    }
    // Used for the inserted rows and the expected texts alike; the tests expect the screen to
    // bring the same year for an employee.
    QString m_year;
    // Two tests point ExeDir at a temporary directory; TearDown() puts this value back.
    QString m_savedExeDir;
};

// Opens a new form per case over the same base row and person; only the periods and the
// confirmation change in between.
TEST_F(QEI180Test, ThePeriodsDecideWhatAnEmployeeMayDo)
{
    // The four offsets go to periods() and confirmed decides whether YCAL_CHECK_DATE is filled.
    // The rest is expected: opens that the screen stays open, persons that add, edit and delete
    // are enabled, finalCheck that bbt_final_check is.
    struct Case
    {
        const char *name;
        int inBgn, inEnd, reBgn, reEnd;
        bool confirmed;
        bool opens, persons, finalCheck;
    };
    // The screen opens from the start of the input period to the end of the result period, the gap
    // between them included. With (-9, -5, 5, 9) it opens, but persons are locked because the
    // input ended five days ago. The final check needs both the result period and a confirmation,
    // which the last two cases separate.
    const Case cases[] = {
        { "before the input period", 1, 5, 6, 9, false, false, false, false },
        { "after the result period", -9, -6, -5, -1, true, false, false, false },
        { "inside the input period", -1, 1, 5, 9, false, true, true, false },
        { "between input and result", -9, -5, 5, 9, true, true, false, false },
        { "result period, confirmed", -9, -5, -1, 1, true, true, false, true },
        { "result period, not confirmed", -9, -5, -1, 1, false, true, false, false },
    };
    baseRow(kSelf, m_year);
    person(kSelf, 1, "0");
    for (const Case &c : cases) {
        // Without this, first() below could return the message of an earlier case.
        dialogs.clear();
        periods(c.inBgn, c.inEnd, c.reBgn, c.reEnd);
        exec(QStringLiteral("UPDATE QE020MS SET YCAL_CHECK_DATE = %1")
                 .arg(c.confirmed ? QStringLiteral("'2024-01-01 10:00:00'") : QStringLiteral("NULL")));
        auto *f = openAsSelf();
        EXPECT_EQ(f != nullptr, c.opens) << c.name;
        if (!f) {
            // first() is read next, so an empty list has to end the test here.
            ASSERT_FALSE(dialogs.shown().isEmpty()) << c.name;
            EXPECT_EQ(dialogs.shown().first().text, "이용기간이 아닙니다.") << c.name;
            EXPECT_EQ(dialogs.shown().first().caption, "사용불가") << c.name;
            continue;
        }
        EXPECT_TRUE(dialogs.shown().isEmpty()) << c.name;
        ASSERT_EQ(f->cdsEmp->recordCount(), 1) << c.name;
        EXPECT_EQ(f->bbtAdd->isEnabled(), c.persons) << c.name;
        EXPECT_EQ(f->bbtEdit->isEnabled(), c.persons) << c.name;
        EXPECT_EQ(f->bbtDelete->isEnabled(), c.persons) << c.name;
        if (c.persons) {
            EXPECT_FALSE(f->Pan_gongge->isVisible()) << c.name;
        }
        EXPECT_EQ(f->bbt_final_check->isEnabled(), c.finalCheck) << c.name;
        // The bar's buttons keep their own rules in every period.
        EXPECT_TRUE(f->BitBtn_print->isEnabled()) << c.name;
        EXPECT_TRUE(f->BitBtn2->isEnabled()) << c.name;
        // Depends on the confirmation alone: offered until the declaration is confirmed, whatever
        // the period.
        EXPECT_EQ(f->BitBtn_FIX->isEnabled(), !c.confirmed) << c.name;
        // The next case needs a form opened under its own periods, because they are judged at the
        // opening.
        delete f;
    }
    // HR staff pass every period.
    SessionEmpNo = QStringLiteral("10000001");
    // The same periods as in the first case, which shut the employee out.
    periods(1, 5, 6, 9);
    dialogs.clear();
    auto *f = openAsHr(kSelf);
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_TRUE(f->bbtAdd->isEnabled());
    // The last case left the declaration unconfirmed and the result period is still ahead, so an
    // employee would have neither condition for this button.
    EXPECT_TRUE(f->bbt_final_check->isEnabled());
    // Registration is not offered, because this employee already has a base row.
    EXPECT_FALSE(f->BitBtn1->isEnabled());
}

TEST_F(QEI180Test, AnEmployeeWithoutTheHrRightRegistersAndSeesOnlyHimself)
{
    periods(-1, 1, 5, 9);
    // Only the other employee has a base row, so an active cdsEmp after the search would mean the
    // screen had found somebody else's data.
    baseRow("10200003", m_year);
    auto *f = openAsSelf(QStringLiteral("10200003"));
    // Another number typed: the search holds him to himself, who has no base row yet.
    EXPECT_EQ(f->search->edtSearchEMP_NO->text(), kSelf);
    EXPECT_EQ(f->search->medSearchYCAL_YEAR->text(), m_year);
    EXPECT_FALSE(f->cdsEmp->isActive());
    EXPECT_TRUE(f->BitBtn1->isEnabled());
    for (widgets::Button *b : { f->BitBtn2, f->BitBtn_print, f->BitBtn_FIX })
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    screenshot(f, QStringLiteral("QEI180-unregistered"));

    // Typed again after the search and without a new one, so the registration itself must ignore
    // the edit.
    f->search->edtSearchEMP_NO->setText(QStringLiteral("10200003"));
    f->chkYCAL_HM1D_MATE_YN->setChecked(true);
    // A count is one digit: of "23" the edit keeps the first.
    f->edYCAL_HM1D_FAM_20_CNT->setText(QStringLiteral("23"));
    driver->click("BitBtn1");
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().text, "기초입력 완료되었습니다. ");
    EXPECT_EQ(dialogs.shown().first().caption, "기초입력");
    // The other employee's declaration fields stay empty, which shows that the choices went to
    // 10200002 alone.
    EXPECT_EQ(rows("SELECT EMP_NO, YCAL_HM1D_MATE_YN, YCAL_HM1D_FAM_20_CNT, YCAL_TYPE FROM QE020MS ORDER BY EMP_NO"),
        (QStringList { "10200002|Y|2|1", "10200003|||1" }));
    // Registration also writes the employee's own person row, number 1 with relation 0.
    EXPECT_EQ(rows("SELECT EMP_NO, YCAL_SEQ_NO, YCAL_RERA FROM QE023DT"), QStringList { "10200002|1|0" });
    // The search ran again: registered, the panel shows what was declared.
    EXPECT_EQ(f->cdsEmp->fieldByName("EMP_NO").asString(), kSelf);
    EXPECT_FALSE(f->BitBtn1->isEnabled());
    EXPECT_TRUE(f->BitBtn_print->isEnabled());
    EXPECT_TRUE(f->chkYCAL_HM1D_MATE_YN->isChecked());
    EXPECT_EQ(f->edYCAL_HM1D_FAM_20_CNT->text(), "2");

    // A second registration fails on the key and writes nothing.
    f->BitBtn1->setEnabled(true);
    driver->click("BitBtn1");
    EXPECT_TRUE(dialogs.dialogs().contains(QStringLiteral("TFrmError")));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QE023DT"), "1");
    // The failed registration must have ended its transaction, or later statements on this
    // connection would fall into it.
    EXPECT_FALSE(db().inTransaction());
}

TEST_F(QEI180Test, PersonsOfTheEmployeeFollowTheRulesAndTheCardSums)
{
    periods(-1, 1, 5, 9);
    baseRow(kSelf, m_year);
    person(kSelf, 1, "0");
    baseRow("10200003", m_year);
    person("10200003", 1, "0");
    auto *f = openAsSelf(QStringLiteral("10200003"));
    driver->press(Qt::Key_F4);
    // The employee has person 1 already, so the new row is offered the next number.
    EXPECT_EQ(f->cdsDef->fieldByName("YCAL_SEQ_NO").asString(), "2");
    f->cmbYCAL_RERA->setCurrentIndex(1);
    // Qt sends activated() for a user's choice but not for setCurrentIndex(), so the test emits it
    // to run the screen's handler.
    Q_EMIT f->cmbYCAL_RERA->activated(1);
    driver->type("dbeYCAL_NAME", "부친");
    // The elderly box for a parent: born on or before the year less 70 at its end.
    const int elderYear = m_year.toInt() - 70;
    for (const auto &[resident, enabled] : { std::pair { QStringLiteral("%1-12-31").arg(elderYear), true },
             { QStringLiteral("%1-01-01").arg(elderYear + 1), false } }) {
        // Builds the 13 digits from the date: 1954-12-31 gives 541231 and then 1234567, whose
        // leading 1 places the birth in the 1900s.
        const QString digits = resident.mid(2, 2) + resident.mid(5, 2) + resident.mid(8, 2) + "1234567";
        driver->type("medYCAL_RESI", digits);
        // Moving the focus leaves the number edit, and the relation is then chosen again, so the
        // box is read only after both steps have followed the new number.
        driver->focus("dbeYCAL_NAME");
        Q_EMIT f->cmbYCAL_RERA->activated(1);
        EXPECT_EQ(f->chkYCAL_OLD_YN->isEnabled(), enabled) << resident.toStdString();
    }
    // Single parent and woman only on the employee's own row.
    EXPECT_FALSE(f->chkYCAL_ONE_YN->isEnabled());
    EXPECT_FALSE(f->chkYCAL_WOMN_YN->isEnabled());
    driver->click("chkYCAL_BASI_YN");
    EXPECT_TRUE(f->Pan_gongge->isVisible());
    driver->click("chkYCAL_MERRY_YN");
    screenshot(f, QStringLiteral("QEI180"));
    driver->press(Qt::Key_F2);
    // Only his own rows: the typed number plays no part.
    EXPECT_EQ(rows("SELECT EMP_NO, YCAL_SEQ_NO, YCAL_RERA, YCAL_BASI, YCAL_MERRY_YN FROM QE023DT ORDER BY EMP_NO, "
                   "YCAL_SEQ_NO"),
        (QStringList { "10200002|1|0|1|", "10200002|2|1|1|1", "10200003|1|0|1|" }));
    // Only person 1 has a card amount, the 100000 from person(); nothing was entered for the new
    // row.
    EXPECT_EQ(scalar("SELECT YCAL_NTXD_4_1_AMT FROM QE020MS WHERE EMP_NO = '10200002'"), "100000");
    // A delete refreshes the card sums too.
    exec("UPDATE QE023DT SET YCAL_CARD_AMT = 50000 WHERE YCAL_SEQ_NO = 2");
    // The delete takes the current row, so the cursor moves to the person just added.
    f->cdsDef->last();
    // The answer is queued before the key, because the question is put while the key press is
    // being handled.
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F9);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QE023DT WHERE EMP_NO = '10200002'"), "1");
    EXPECT_EQ(scalar("SELECT YCAL_NTXD_4_1_AMT FROM QE020MS WHERE EMP_NO = '10200002'"), "100000");
}

// The person grid's columns stand under the one column group "기본정보", also after a search.
TEST_F(QEI180Test, ThePersonGridIsOneColumnGroup)
{
    periods(-1, 1, 5, 9);
    baseRow(kSelf, m_year);
    person(kSelf, 1, "0");
    auto *f = openAsSelf();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->cdsDef->recordCount(), 1);
    // Each band is written as caption, first field and last field, so a single string proves that
    // there is one band and how far it reaches.
    QStringList groups;
    for (const widgets::GridBand &b : f->rgrDef->bands())
        groups << b.caption + u':' + f->rgrDef->column(b.first).field + u'-' + f->rgrDef->column(b.last).field;
    EXPECT_EQ(groups, QStringList { "기본정보:YCAL_SEQ_NO-YCAL_BON_TYPE" });
    // The band's last field is also the grid's last column, so no column stands outside the group
    // on the right.
    EXPECT_EQ(f->rgrDef->columns().constLast().field, "YCAL_BON_TYPE");
    EXPECT_TRUE(f->rgrDef->bandsVisible());
}

TEST_F(QEI180Test, TheChildBoxFollowsTheYearsWindowForTheEmployeeOnly)
{
    periods(-1, 1, 5, 9);
    baseRow(kSelf, m_year);
    person(kSelf, 1, "4");
    const int y = m_year.toInt();
    struct Case
    {
        QString birth;
        bool enabled;
    };
    // For the year 2024 the window runs from 2004-01-01 to 2016-12-31. The last two cases,
    // 2003-12-31 and 2017-01-01, miss it by one day on either side.
    const Case cases[]
        = { { QStringLiteral("%1-01-01").arg(y - 20), true }, { QStringLiteral("%1-12-31").arg(y - 8), true },
              { QStringLiteral("%1-12-31").arg(y - 21), false }, { QStringLiteral("%1-01-01").arg(y - 7), false } };
    // The seventh digit carries the century, 3 from 2000 on and 1 before: 2004-01-01 becomes
    // 0401013234567. With a fixed digit the births would land in the wrong century.
    auto digitsOf = [](const QString &birth) {
        return birth.mid(2, 2) + birth.mid(5, 2) + birth.mid(8, 2) + (birth.left(4).toInt() >= 2000 ? "3" : "1")
            + "234567";
    };
    auto *f = openAsSelf();
    driver->press(Qt::Key_F5);
    for (const Case &c : cases) {
        driver->type("medYCAL_RESI", digitsOf(c.birth));
        driver->focus("dbeYCAL_NAME");
        EXPECT_EQ(f->chkYCAL_CHID_YN->isEnabled(), c.enabled) << c.birth.toStdString();
    }
    driver->press(Qt::Key_F8);
    // HR staff are not held to the window.
    delete f;
    // Must come before openAsHr(), as openAsSelf() left the employee signed in.
    SessionEmpNo = QStringLiteral("10000001");
    f = openAsHr(kSelf);
    driver->press(Qt::Key_F5);
    // The birth one day too early, which kept the box disabled for the employee.
    driver->type("medYCAL_RESI", digitsOf(cases[2].birth));
    driver->focus("dbeYCAL_NAME");
    EXPECT_TRUE(f->chkYCAL_CHID_YN->isEnabled());
}

TEST_F(QEI180Test, TheConfirmationChecksTheDeclarationAndTakesTheServersTime)
{
    periods(-1, 1, 5, 9);
    baseRow(kSelf, m_year);
    // Runs before the other employee's base row exists, so only 10200002 declares a spouse.
    exec("UPDATE QE020MS SET YCAL_HM1D_MATE_YN = 'Y'");
    person(kSelf, 1, "0");
    baseRow("10200003", m_year);
    auto *f = openAsSelf(QStringLiteral("10200003"));
    driver->click("BitBtn_FIX");
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().text, "배우자 공제 여부를 확인해주시기 바랍니다.");
    EXPECT_EQ(dialogs.shown().first().caption, "자료확인");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QE020MS WHERE YCAL_CHECK_DATE IS NOT NULL"), "0");

    // Relation 3 is what satisfies the declared spouse. The row goes in behind the open screen
    // without a new search, so the check at the next click has to see the table as it is then.
    person(kSelf, 2, "3");
    // No keeps the declaration open.
    dialogs.clear();
    dialogs.answer(QMessageBox::No);
    driver->click("BitBtn_FIX");
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().text, "[" + m_year + "년] 연말정산 소득공제 신고서를 \r확정 하시겠습니까?");
    EXPECT_EQ(dialogs.shown().first().caption, "신고서확인");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QE020MS WHERE YCAL_CHECK_DATE IS NOT NULL"), "0");

    // Changed just before the Yes, so that confirming by the typed number would mark the wrong
    // base row.
    f->search->edtSearchEMP_NO->setText(QStringLiteral("10200003"));
    dialogs.answer(QMessageBox::Yes);
    driver->click("BitBtn_FIX");
    EXPECT_EQ(dialogs.shown().last().text, "소득공제 신고서가  확인되었습니다. ");
    EXPECT_EQ(dialogs.shown().last().caption, "신고서확인");
    // Only the date part is compared, since the time of day cannot be known beforehand.
    EXPECT_EQ(rows("SELECT EMP_NO, SUBSTR(YCAL_CHECK_DATE, 1, 10) FROM QE020MS WHERE YCAL_CHECK_DATE IS NOT NULL"),
        QStringList { kSelf + "|" + db().serverDate() });
    EXPECT_FALSE(f->BitBtn_FIX->isEnabled());
    // The upload stays offered while the data are not in, also after the confirmation.
    EXPECT_TRUE(f->BitBtn2->isEnabled());
    exec("UPDATE QE020MS SET YCAL_PDF_YN = 'Y'");
    // The column was changed directly in the table, so the screen has to search again before the
    // button can follow it.
    driver->press(Qt::Key_F8);
    driver->press(Qt::Key_F3);
    EXPECT_FALSE(f->BitBtn2->isEnabled());
}

TEST_F(QEI180Test, TheViewersTakeTheEmployeesOwnNumber)
{
    // The final check is offered only in the result period and after a confirmation, so both are
    // set up here.
    periods(-9, -5, -1, 1);
    baseRow(kSelf, m_year);
    exec("UPDATE QE020MS SET YCAL_CHECK_DATE = '2024-01-01 10:00:00'");
    person(kSelf, 1, "0");
    auto *f = openAsSelf();
    // The search has already run; both viewers must take the number from the signed-in employee
    // and not from this edit.
    f->search->edtSearchEMP_NO->setText(QStringLiteral("10200003"));
    driver->click("BitBtn_print");
    ASSERT_NE(viewer<TfrmQEP113>(), nullptr);
    EXPECT_EQ(viewer<TfrmQEP113>()->ReportParams, "/rp [" + m_year + "] [" + kSelf + "]");
    // A click on a disabled button would open nothing, so this separates a wrong period rule from
    // a viewer that fails to open.
    ASSERT_TRUE(f->bbt_final_check->isEnabled());
    driver->click("bbt_final_check");
    ASSERT_NE(viewer<TfrmQEP140_4>(), nullptr);
    EXPECT_EQ(viewer<TfrmQEP140_4>()->ReportParams, "/rp [" + m_year + "] [" + kSelf + "] [] [1]");
    EXPECT_EQ(viewer<TfrmQEP140_4>()->CopyKind, "1");
}

TEST_F(QEI180Test, TheReaderStartsFromTheConfiguredPathWithTheEmployeeNumber)
{
    periods(-1, 1, 5, 9);
    baseRow(kSelf, m_year);
    person(kSelf, 1, "0");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString reader = dir.filePath(QStringLiteral("reader.sh"));
    const QString out = dir.filePath(QStringLiteral("arguments"));
    {
        // The block closes the file before anything runs it, and the owner's execute permission
        // lets it start as a program.
        QFile script(reader);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The script writes the number of its arguments and then each argument, all followed by a
        // bar. It writes to a temporary name and renames it, so the awaited file is complete as
        // soon as it exists.
        script.write(
            QStringLiteral("#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '%1.tmp'\nmv '%1.tmp' '%1'\n").arg(out).toUtf8());
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    ExeDir = dir.path() + u'/';
    // The QSettings object is local, so its destructor has written insa.ini when the call returns.
    // A second call replaces the path while the screen stays open.
    auto configure = [&](const QString &path) {
        QSettings ini(dir.filePath(QStringLiteral("insa.ini")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("YearEnd/TaxDataReader"), path);
    };
    configure(reader);
    auto *f = openAsSelf(QStringLiteral("10200003"));
    ASSERT_TRUE(f->BitBtn2->isEnabled());

    // No to either question starts nothing.
    for (const auto &answers : { QList { QMessageBox::No }, QList { QMessageBox::Yes, QMessageBox::No } }) {
        dialogs.clear();
        for (auto a : answers)
            dialogs.answer(a);
        driver->click("BitBtn2");
        EXPECT_EQ(dialogs.shown().size(), answers.size());
        EXPECT_EQ(dialogs.shown().first().caption, "자료 입력 확인");
    }
    // Gives a wrongly started script time to write its file before the check that there is none.
    QThread::msleep(300);
    EXPECT_FALSE(QFile::exists(out));

    dialogs.clear();
    dialogs.answer(QMessageBox::Yes);
    dialogs.answer(QMessageBox::Yes);
    driver->click("BitBtn2");
    EXPECT_EQ(dialogs.shown().size(), 2);
    QElapsedTimer waited;
    waited.start();
    // The script runs as a process of its own, so the test polls for its file, for ten seconds at
    // most.
    while (!QFile::exists(out) && waited.elapsed() < 10000)
        QThread::msleep(20);
    QFile written(out);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // One argument, the signed-in number, although 10200003 was typed at the opening.
    EXPECT_EQ(QString::fromUtf8(written.readAll()), "1|" + kSelf + "|");

    // A path that does not start says so.
    const QString missing = dir.filePath(QStringLiteral("없는프로그램.exe"));
    configure(missing);
    dialogs.clear();
    dialogs.answer(QMessageBox::Yes);
    dialogs.answer(QMessageBox::Yes);
    driver->click("BitBtn2");
    // The two questions come first; the third dialog is the failure, with the configured path on
    // its second line.
    ASSERT_EQ(dialogs.shown().size(), 3);
    EXPECT_EQ(dialogs.shown().last().text, "국세청 간소화자료 프로그램을 실행할 수 없습니다.\r" + missing);
    EXPECT_EQ(dialogs.shown().last().caption, "실행불가");
}

TEST_F(QEI180Test, TheReaderPathDefaultsToTheInstallationsProgram)
{
    QTemporaryDir dir;
    // The new directory holds no insa.ini, so no path is configured and the built-in one must come
    // back.
    ExeDir = dir.path() + u'/';
    EXPECT_EQ(TfrmQEI180::TaxDataReaderPath(), QStringLiteral("c:\\통합시스템\\NTS_Reader_CS.exe"));
}

} // namespace
