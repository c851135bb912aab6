#include "PayBaseFixture.h"

#include "payroll/run/QDI340.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/MaskEdit.h"

#include <QDate>

using namespace insa;

namespace {

class QDI340Test : public test::PayBaseTest
{
protected:
    TfrmQDI340 *opened(int payDay)
    {
        exec(QStringLiteral("DELETE FROM QJ010MS"));
        exec(QStringLiteral("INSERT INTO QJ010MS (PAY_DATE) VALUES ('%1')").arg(payDay, 2, 10, QLatin1Char('0')));
        return open<TfrmQDI340>();
    }
    QStringList stored()
    {
        return rows("SELECT EMP_NO, WORK_MONT, ADD_HOLI_DAY FROM QB110MS ORDER BY EMP_NO, WORK_MONT");
    }
    void enter(const char *empNo, const char *month, const char *days)
    {
        driver->press(Qt::Key_F4);
        put(QStringLiteral("dedEMP_NO"), QLatin1String(empNo));
        put(QStringLiteral("dedWORK_MONT"), QLatin1String(month));
        put(QStringLiteral("dedADD_HOLI_DAY"), QLatin1String(days));
    }
    void save()
    {
        dialogs.clear();
        driver->press(Qt::Key_F2);
    }
};

// The search proposes the pay month before the current one: on the pay day the current pay
// month moves on to the next calendar month.
TEST_F(QDI340Test, ProposesThePreviousPayMonth)
{
    const QDate today = QDate::currentDate();
    if (today.day() > 27)
        GTEST_SKIP() << "a pay day after today is needed";
    EXPECT_EQ(opened(today.day())->medSearchPAY_YM->text(), today.toString(QStringLiteral("yyyyMM")));
    EXPECT_EQ(opened(today.day() + 1)->medSearchPAY_YM->text(), today.addMonths(-1).toString(QStringLiteral("yyyyMM")));
}

TEST_F(QDI340Test, SavesWholeDaysOfAPayMonthOnce)
{
    exec("INSERT INTO QB110MS (EMP_NO, WORK_MONT, ADD_HOLI_DAY) VALUES ('10190001', '202402', 1)");
    auto *f = opened(25);
    f->medSearchPAY_YM->setText(QStringLiteral("202403"));
    driver->press(Qt::Key_F3);
    EXPECT_EQ(f->RecordCount, 0);
    // The list shows March; the duplicate is the February row.
    enter("10190001", "202402", "3");
    save();
    expectMessage("해당 월 휴업일수를 이미 등록하였습니다. ", "중복");
    put(QStringLiteral("dedWORK_MONT"), QStringLiteral("2024-03"));
    save();
    expectMessage("급여적용월을 제대로 입력하세요.", "입력오류");
    put(QStringLiteral("dedWORK_MONT"), QStringLiteral("202403"));
    // Days but whole, and days below zero (which would pay the fixed allowances beyond their
    // whole), are refused; set directly, as the key filter stops them being typed.
    for (const char *days : { "1.5", "-3" }) {
        f->dedADD_HOLI_DAY->setText(QLatin1String(days));
        dialogs.clear();
        f->DoSave();
        expectMessage("추가휴업일을 제대로 입력하세요.", "입력오류");
        EXPECT_EQ(stored(), QStringList { "10190001|202402|1" }) << days;
    }
    put(QStringLiteral("dedADD_HOLI_DAY"), QStringLiteral("0"));
    save();
    EXPECT_EQ(f->Mode, 1) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(stored(), (QStringList { "10190001|202402|1", "10190001|202403|0" }));
    expectAudited(QStringLiteral("QB110MS"), QStringLiteral("WORK_MONT = '202403'"));

    // The month of a row can move.
    driver->press(Qt::Key_F5);
    ASSERT_EQ(f->Mode, 2);
    put(QStringLiteral("dedWORK_MONT"), QStringLiteral("202404"));
    put(QStringLiteral("dedADD_HOLI_DAY"), QStringLiteral("2"));
    save();
    EXPECT_EQ(f->Mode, 1) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(stored(), (QStringList { "10190001|202402|1", "10190001|202404|2" }));
    screenshot(f, QStringLiteral("QDI340"));
}

} // namespace
