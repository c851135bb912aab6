/*
 * Checks which report each payroll query screen opens and with what parameters, by reading the
 * calls its viewer records instead of a rendered report. A test opens a screen with a fixed server
 * host, fills in the conditions, and runs search(), which presses F3. It then compares the last
 * recorded call with the expected address and parameter string, or checks that a refused condition
 * added no call. The last test covers who may open the screens at all.
 */
#include "PayListFixture.h"

#include "payroll/ledgers/QDS160.h"
#include "payroll/statements/QDS170.h"
#include "payroll/statistics/QDS250.h"
#include "payroll/statistics/QDS280.h"
#include "payroll/statistics/QDS330.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/RadioGroup.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QPointer>
#include <functional>

using namespace insa;

namespace {

class ReportQueryTest : public test::PayListTest
{
protected:
    void SetUp() override
    {
        PayListTest::SetUp();
        browser.install();
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp, while the base fixture is still in place.
        browser.uninstall();
        PayListTest::TearDown();
    }

    // Sets the host before any search, since the report address is built from it; address()
    // expects the same host.
    template <class T> T *screen()
    {
        T *f = open<T>();
        f->Viewer->Server.host = QStringLiteral("reports.example");
        return f;
    }
    // Does nothing when the current form is not a TfrmZQI020, as the cast then gives null.
    void f_focusSearch()
    {
        if (auto *f = qobject_cast<TfrmZQI020 *>(m_form.data()))
            f->bbtSearch->setFocus();
    }
    // The last call as "dispatch id|arguments...".
    static QString lastCall(TfrmPayReportQuery *f)
    {
        const auto &calls = f->Viewer->ViewerCalls();
        return calls.isEmpty() ? QString()
                               : QString::number(calls.last().dispId) + u'|' + calls.last().arguments.join(u'|');
    }
    // The expected form of lastCall() for opening a report: dispatch id 14, then the address and
    // the parameters, joined by '|'.
    static QString openCall(const char *definition, const QString &params)
    {
        return QStringLiteral("14|") + address(definition) + u'|' + params;
    }
    static QString address(const char *definition)
    {
        return QStringLiteral("http://reports.example:8080/report/인사급여/") + QLatin1String(definition);
    }
    // Leaves the result of an earlier search first, so that one screen can be searched repeatedly.
    // The dialogs are cleared before F3, so a message checked afterwards comes from this search.
    void search()
    {
        if (auto *f = qobject_cast<TfrmZQI020 *>(m_form.data()); f && f->Mode != 0)
            driver->click(QStringLiteral("bbtCancel"));
        f_focusSearch();
        dialogs.clear();
        driver->press(Qt::Key_F3);
    }

    test::Browser browser;
};

// The parameter strings exactly as the reports read them, pay day 16.
TEST_F(ReportQueryTest, ParameterStrings)
{
    auto *f250 = screen<TfrmQDS250>();
    // For 202401 to 202403 the dates are the 16th of the month before the first, the 15th of the
    // last month and that month's last day. The second case ends on a leap day. The third has its
    // months reversed and still opens the report.
    const struct
    {
        const char *from, *to, *params;
    } months[] = { { "202401", "202403", "/rp [202401][202403] [2023-12-16] [2024-03-15] [2024-03-31] " },
        { "202401", "202402", "/rp [202401][202402] [2023-12-16] [2024-02-15] [2024-02-29] " },
        { "202501", "202412", "/rp [202501][202412] [2024-12-16] [2024-12-15] [2024-12-31] " } };
    for (const auto &m : months) {
        f250->medSearchWORK_BGN_MONT->setText(QString::fromLatin1(m.from));
        f250->medSearchWORK_END_MONT->setText(QString::fromLatin1(m.to));
        search();
        EXPECT_EQ(lastCall(f250), openCall("pos_pay.mrd", QString::fromLatin1(m.params)));
    }
    // A from-month that is no month opens nothing.
    const int calls = int(f250->Viewer->ViewerCalls().size());
    f250->medSearchWORK_BGN_MONT->setText(QStringLiteral("202413"));
    search();
    expectMessage("조회년월을 제대로 입력하세요.", "조건오류");
    // The count is compared because lastCall() would still return the call of the previous search.
    EXPECT_EQ(f250->Viewer->ViewerCalls().size(), calls);
    screenshot(f250, QStringLiteral("QDS250"));

    auto *f280 = screen<TfrmQDS280>();
    f280->medSearchWORK_BGN_MONT->setText(QStringLiteral("202403"));
    search();
    // Without an employee the second pair of brackets stays, but empty.
    EXPECT_EQ(lastCall(f280), openCall("year_pay.mrd", QStringLiteral("/rp [202403][]")));
    f280->edtSearchEMP_NO->setText(QStringLiteral("10190001"));
    search();
    EXPECT_EQ(lastCall(f280), openCall("year_pay.mrd", QStringLiteral("/rp [202403][10190001]")));
    const auto before = f280->Viewer->ViewerCalls().size();
    // Brackets enclose each parameter, so one inside a typed value would end it early; the search
    // is refused instead.
    f280->edtSearchEMP_NO->setText(QStringLiteral("1019]"));
    search();
    expectMessage("검색조건에 [ ] 문자를 입력할 수 없습니다.", "조건오류");
    EXPECT_EQ(f280->Viewer->ViewerCalls().size(), before);
}

// The report by the checked "조회구분", whatever "노조비" says; prepared at 120 when created, each
// search at 90.
TEST_F(ReportQueryTest, PayByPeriodReports)
{
    auto *f = screen<TfrmQDS330>();
    // Compares the whole list, so creating the screen must make exactly these calls, in this
    // order.
    const QVector<forms::ViewerCall> created { { 93, { "0" } }, { 3, { "0" } }, { 1, { "120" } } };
    EXPECT_EQ(f->Viewer->ViewerCalls(), created);
    EXPECT_TRUE(f->rbtCls->isChecked());
    f->medSearchPAY_YM->setText(QStringLiteral("202401"));
    f->medSearch2PAY_YM->setText(QStringLiteral("202406"));
    f->edtSearchPAY_CODE->setText(QStringLiteral("01"));
    const struct
    {
        QRadioButton *button;
        const char *definition;
    } cases[] = { { f->rbtCls, "PAY_CLS.mrd" }, { f->rbtAFFACC, "PAY_ANN_ACC_GUBUN.mrd" },
        { f->rbtAFFDEPT, "PAY_ANN_GUBUN.mrd" } };
    for (const auto &c : cases) {
        // Both states of the check box have to give the same report and the same parameters.
        for (bool union_ : { false, true }) {
            c.button->setChecked(true);
            f->ChkUN_AMT->setChecked(union_);
            search();
            const auto &calls = f->Viewer->ViewerCalls();
            ASSERT_GE(calls.size(), 4);
            // The zoom is set just before the report is opened, so it is the last call but one.
            EXPECT_EQ(calls.at(calls.size() - 2), (forms::ViewerCall { 1, { "90" } }));
            EXPECT_EQ(lastCall(f), openCall(c.definition, QStringLiteral("/rp [202401] [202406] [01]")));
        }
    }
    EXPECT_EQ(f->Rdviewer401->zoomRatio(), 90); // the preparation reaches the control
    screenshot(f, QStringLiteral("QDS330"));
}

TEST_F(ReportQueryTest, HrOnlyButPayByPeriod)
{
    // Has to come before the screens are created, as the refusal happens during creation.
    exec("UPDATE QA010MS SET EMP_AFF_YN = 'N' WHERE EMP_NO = '10000001'");
    const std::function<QWidget *()> screens[] = {
        [] { return forms::createForm<TfrmQDS250>(); },
        [] { return forms::createForm<TfrmQDS280>(); },
        [] { return forms::createForm<TfrmQDS160>(); },
        [] { return forms::createForm<TfrmQDS170>(); },
    };
    for (const auto &create : screens) {
        dialogs.clear();
        QPointer<QWidget> f = create();
        // A refused form is deleted through a posted event, and no event loop runs here to deliver
        // it. Without this line the pointer would not be null yet.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(f.isNull());
        expectMessage("인사부서에서만 사용이 가능한 화면입니다.", "사용불가");
    }
    dialogs.clear();
    // This form is not refused and so does not delete itself; the unique_ptr does that at the end
    // of the test.
    std::unique_ptr<QWidget> open330(forms::createForm<TfrmQDS330>());
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

} // namespace
