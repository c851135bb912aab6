/*
 * Drives three report screens through the screen fixture and compares the calls their viewer
 * Rdviewer401 records with the calls expected. A screen turns its date boxes, radio buttons, check
 * boxes or employee number into a report definition and a "/rp" parameter string. The recorded
 * calls pile up over the life of a form, so a test either compares the whole list after a first
 * opening or notes the count and looks only at what follows. Refusals are read from the captured
 * dialogs and from a call list that did not grow.
 */
#include "attendance/reports/QBS210.h"
#include "attendance/reports/QBS230.h"
#include "attendance/reports/QBS300.h"
#include "framework/lib/CodeSql.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/MaskEdit.h"
#include "tests/attendance/leaveview/LeaveViewFixture.h"

#include <QRadioButton>

namespace {

// Builds the expected call list in one place, so a change to the way a report is opened is made in
// opening() and not in each test. Both helpers read the form's own Server and viewer, so they need
// a form that is still alive.
class ReportLauncherTest : public LeaveViewFixture
{
protected:
    // The viewer's calls of one opening: prepare, AutoAdjust, ZoomRatio, then the definition.
    static QStringList opening(TfrmReportLauncher *f, const QString &definition, const QString &parameters)
    {
        // Four calls make one opening, which is why a call count of 8 stands for two openings in
        // the tests below.
        return { "93(0)", "AutoAdjust=0", "ZoomRatio=90",
            QStringLiteral("14(%1, %2)").arg(f->Server.address(definition), parameters) };
    }
    // The calls made since the given count.
    static QStringList since(TfrmReportLauncher *f, int count) { return f->Rdviewer401->operations().mid(count); }
};

TEST_F(ReportLauncherTest, TheDepartmentReportsOpenForTheDay)
{
    auto *f = open<TfrmQBS210>();
    const QString today = GetToday(true);
    EXPECT_EQ(f->medSearchWORK_DATE->text(), today);
    EXPECT_TRUE(f->rbtCls->isChecked());
    // No search has been made yet: opening the screen already opens the report of the radio button
    // checked at the start, rbtCls, for today.
    EXPECT_EQ(f->Rdviewer401->operations(), opening(f, "worker.mrd", "/rp [" + today + "]"));
    snapshot(f, QStringLiteral("QBS210"));
    for (QWidget *hidden : std::initializer_list<QWidget *> {
             f->bbtExcel, f->bbtPrint, f->bbtPreview, f->bbtAdd, f->bbtEdit, f->bbtDelete, f->bbtSave, f->panInput })
        EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();

    // Each radio button is paired with the definition it must open; the buttons are found by
    // object name, so the names here have to match the form's.
    const struct
    {
        const char *button, *definition;
    } cases[] = {
        { "rbtCls", "worker.mrd" },
        { "rbtwork", "work_team2.mrd" },
        { "rbtwork_com", "work_team_COM.mrd" },
        { "rbtwork_inwon", "tavo_inwon.mrd" },
        { "rbtCls_old", "worker_old.mrd" },
        { "rbtwork_inwon_old", "tavo_inwon_old.mrd" },
        { "rbtwork_inwon_pl", "PL_tavo_inwon.mrd" },
        { "rbtwork_inwon_rp", "PL_tavo_inwon_sum.mrd" },
        { "rbtwork_cnt", "DAY_WORK_RESULT.mrd" },
        { "rbtwork_cnt_pay", "DAY_WORK_RESULT_new.mrd" },
    };
    // A fixed day other than the default shows that the parameter comes from the box and not from
    // the workstation's date.
    f->medSearchWORK_DATE->setText(QStringLiteral("2025-03-04"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.button);
        driver->find<QRadioButton>(QLatin1String(c.button))->setChecked(true);
        // The viewer still holds the calls of the earlier passes, so the count is taken before the
        // search and only the calls after it are compared.
        const int before = f->Rdviewer401->operations().size();
        f->DoSearch();
        EXPECT_EQ(since(f, before), opening(f, QLatin1String(c.definition), "/rp [2025-03-04]"));
    }
    EXPECT_TRUE(dialogs.texts().isEmpty()) << messages();
}

TEST_F(ReportLauncherTest, TheHrStaffReportClosesTheScreenForOtherUsers)
{
    setHr(false);
    auto *f = open<TfrmQBS210>();
    f->rbtwork_cnt->setChecked(true);
    driver->press(Qt::Key_F3);
    // Four calls from opening the screen and four from F3: rbtwork_cnt stays open to a user
    // without the personnel right.
    EXPECT_EQ(f->Rdviewer401->operations().size(), 8);
    EXPECT_FALSE(f->isClosing());

    f->rbtwork_cnt_pay->setChecked(true);
    // The F3 above was a search, and the toolbar takes another one only after Cancel.
    driver->click("bbtCancel");
    driver->click("bbtSearch");
    EXPECT_EQ(dialogs.texts(), QStringList { "인사부서에서만 사용이 가능한 화면입니다." });
    // The refusal may already have destroyed the form. The null test comes first so that f is not
    // touched in that case.
    EXPECT_TRUE(m_form.isNull() || f->isClosing() || !f->isVisible());
}

TEST_F(ReportLauncherTest, ThePeriodReportsFollowTheCheckBoxes)
{
    // The pay box wins over the plan box: with both checked the definition is WORK_EXCEPT.mrd.
    // That report takes no work code, so "3]" passes there, while the WORK_KIND reports refuse a
    // code holding a bracket, the character that delimits their parameters. An empty code is
    // allowed and gives "[]". A null definition marks a case in which nothing may open.
    const struct
    {
        bool pay, plan;
        const char *code, *definition, *parameters, *message;
    } cases[] = {
        { false, false, "32", "WORK_KIND.mrd", "/rp [2025-03-01][2025-03-31][32]", "" },
        { false, true, "32", "WORK_KIND_Plan.mrd", "/rp [2025-03-01][2025-03-31][32]", "" },
        { true, false, "32", "WORK_EXCEPT.mrd", "/rp [2025-03-01][2025-03-31]", "" },
        { true, true, "32", "WORK_EXCEPT.mrd", "/rp [2025-03-01][2025-03-31]", "" },
        { false, false, "", "WORK_KIND.mrd", "/rp [2025-03-01][2025-03-31][]", "" },
        { false, true, "3]", nullptr, nullptr, "근태코드를 확인하세요." },
        { false, false, "[", nullptr, nullptr, "근태코드를 확인하세요." },
        { true, false, "3]", "WORK_EXCEPT.mrd", "/rp [2025-03-01][2025-03-31]", "" },
    };
    auto *f = open<TfrmQBS230>();
    const QString today = GetToday(true);
    EXPECT_EQ(f->medSearchWORK_FROM_DATE->text(), today);
    EXPECT_EQ(f->medSearchWORK_TO_DATE->text(), today);
    EXPECT_FALSE(f->Chk_pay->isChecked());
    EXPECT_FALSE(f->Chk_plan->isChecked());
    // Unlike QBS210, this screen opens no report until a search is made.
    EXPECT_TRUE(f->Rdviewer401->operations().isEmpty());
    f->medSearchWORK_FROM_DATE->setText(QStringLiteral("2025-03-01"));
    f->medSearchWORK_TO_DATE->setText(QStringLiteral("2025-03-31"));
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.code) + (c.pay ? " pay" : "") + (c.plan ? " plan" : ""));
        dialogs.clear();
        f->Chk_pay->setChecked(c.pay);
        f->Chk_plan->setChecked(c.plan);
        f->edtSearchWORK_CODE->setText(QLatin1String(c.code));
        const int before = f->Rdviewer401->operations().size();
        f->DoSearch();
        EXPECT_EQ(dialogs.texts().join(u' '), QString::fromUtf8(c.message));
        if (c.definition)
            EXPECT_EQ(since(f, before), opening(f, QLatin1String(c.definition), QLatin1String(c.parameters)));
        else
            EXPECT_TRUE(since(f, before).isEmpty());
    }
}

TEST_F(ReportLauncherTest, ThePhotoReportOpensForTheEmployeesTheLookUpOffers)
{
    employee("10000031");
    auto *f = open<TfrmQBS300>();
    const QString today = GetToday(true);
    driver->press(Qt::Key_F3);
    // With no employee typed the first parameter is an empty pair of brackets and the report opens
    // without a refusal; both dates start as today.
    EXPECT_EQ(
        f->Rdviewer401->operations(), opening(f, "EMP_NO_WORK_IMG.mrd", QStringLiteral("/rp [][%1][%1]").arg(today)));
    driver->click("bbtCancel");
    driver->click("bbtSearch");
    EXPECT_EQ(f->Rdviewer401->operations().size(), 8); // every search opens the report again
    // The driver goes before the form, and both go before the next open, so each pass starts on a
    // new screen with an empty call list.
    driver.reset();
    delete m_form.data();

    // The right decides before the number does: without it even the user's own number, 10240001,
    // is refused. With it the number must be a whole existing one, so 1000003, the first seven
    // digits of 10000031, is refused like the unknown 99999999.
    const struct
    {
        bool hr;
        const char *emp;
        bool opens;
    } cases[] = {
        { true, "10000031", true },
        { true, "10240001", true },
        // The look-up offers employees by the personnel right alone: nobody to other users.
        { false, "10240001", false },
        { false, "10000031", false },
        { true, "99999999", false },
        { true, "1000003", false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.emp) + (c.hr ? " HR" : ""));
        // Written before the screen is opened, so that the whole pass runs under one right.
        setHr(c.hr);
        dialogs.clear();
        auto *g = open<TfrmQBS300>();
        g->edtSearchEMP_NO->setText(QLatin1String(c.emp));
        g->medSearchWORK_FROM_DATE->setText(QStringLiteral("2025-03-01"));
        g->medSearchWORK_TO_DATE->setText(QStringLiteral("2025-03-31"));
        g->DoSearch();
        if (c.opens) {
            EXPECT_TRUE(dialogs.texts().isEmpty()) << messages();
            EXPECT_EQ(g->Rdviewer401->operations(),
                opening(g, "EMP_NO_WORK_IMG.mrd",
                    QStringLiteral("/rp [%1][2025-03-01][2025-03-31]").arg(QLatin1String(c.emp))));
        } else {
            EXPECT_EQ(dialogs.texts(), QStringList { "조회 권한이 없는 사원입니다." });
            // The form is new in each pass, so an empty list means that the refused search reached
            // no viewer call at all.
            EXPECT_TRUE(g->Rdviewer401->operations().isEmpty());
        }
        driver.reset();
        delete m_form.data();
    }
}

} // namespace
