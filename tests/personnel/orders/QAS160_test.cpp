/*
 * Checks the order list screen: which orders each search condition selects, which conditions are
 * refused, and who may open it. Before each test three orders in two batches are stored and the
 * screen is opened, so a test only sets conditions and searches. A search first leaves browse mode
 * and then returns the rows as one string, which lets a single comparison cover both selection and
 * sort order.
 */
#include "personnel/orders/QAS160.h"

#include "OrderScreenFixture.h"
#include "framework/binding/Binding.h"

namespace {

// Orders of two batches: 10250001 hired (confirmed) and moved (unconfirmed) in 2025000001,
// 10250002 hired in 2025000002 (unconfirmed); 10250001 has a resident number.
class OrderListTest : public insa::test::OrderScreenFixture
{
protected:
    void SetUp() override
    {
        OrderScreenFixture::SetUp();
        employee("10250001", "02", "05", "1000", "2025-01-02");
        // The column holds the result of the database function, while the search case types the
        // plain number, so the screen has to match the two.
        exec("UPDATE QA010MS SET EMP_SOC_ID = FN_ZA010MS_03('8001011234560') WHERE EMP_NO = '10250001'");
        confirmedOrder({ "10250001", "2025010201", "2025-01-02", "01", "1000", "1000", "11", "05", "09" });
        order({ "10250001", "2025030101", "2025-03-01", "03", "2000", "2000", "11", "05" });
        employee("10250002");
        order({ "10250002", "2025040101", "2025-04-01", "01", "3000", "3000", "11", "05", "09", "2025000002" });
        // Opened last, once the orders and the signed-in user are in place.
        f = open<TfrmQAS160>();
    }

    // Back to the search conditions (Cancel in browse mode).
    void idle()
    {
        // Mode 1 is what a search leaves behind; in mode 0 the conditions are already open.
        if (f->Mode == 1)
            driver->press(Qt::Key_F8);
    }

    // "emp:seq" of the listed rows, in order.
    QString search()
    {
        idle();
        driver->press(Qt::Key_F3);
        QStringList rows;
        // A refused search leaves the data set closed, so an empty result can mean either no rows
        // or a refusal. The loop leaves the cursor at the end, and callers must reposition it
        // before reading fields.
        if (f->cdsList->isActive())
            for (f->cdsList->first(); !f->cdsList->eof(); f->cdsList->next())
                rows << f->cdsList->fieldByName("EMP_NO").asString() + ":"
                        + f->cdsList->fieldByName("ANN_SEQ_NO").asString();
        return rows.join(' ');
    }

    TfrmQAS160 *f = nullptr;
};

TEST_F(OrderListTest, ConditionsSelectTheOrders)
{
    // The latest order comes first.
    const QString all = "10250002:2025040101 10250001:2025030101 10250001:2025010201";
    EXPECT_EQ(search(), all);
    EXPECT_EQ(f->RecordCount, 3);
    f->cdsList->last();
    EXPECT_EQ(f->cdsList->fieldByName("HS_ANN_AFF_DEPT_NAME").asString(), "영업팀");
    EXPECT_EQ(f->cdsList->fieldByName("ANN_NAME").asString(), "채용");

    const struct
    {
        const char *control;
        const char *text;
        // The expected rows. The upper date limit is inclusive: "2025-03-01" still lists the order
        // of that day.
        QString rows;
    } cases[] = {
        { "edtSearchANN_NO", "2025000001", "10250001:2025030101 10250001:2025010201" },
        { "edtSearchEMP_NO", "10250002", "10250002:2025040101" },
        { "edtSearchANN_CODE", "03", "10250001:2025030101" },
        { "medSearchEMP_SOC_ID", "8001011234560", "10250001:2025030101 10250001:2025010201" },
        { "medSearchANN_DATE_From", "2025-02-01", "10250002:2025040101 10250001:2025030101" },
        { "medSearchANN_DATE_To", "2025-03-01", "10250001:2025030101 10250001:2025010201" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.control);
        auto *control = driver->find(QString::fromLatin1(c.control));
        SetControlProp(control, 0, QString::fromUtf8(c.text));
        EXPECT_EQ(search(), c.rows);
        // Emptied again so that each condition is tested alone.
        SetControlProp(control, 0, QString());
    }

    idle();
    f->rbtSearchANN_FIX_YN_Y->click();
    EXPECT_EQ(search(), "10250001:2025010201");
    // The hire was confirmed before this date, so nothing is left.
    f->medSearchANN_FIX_DATE_From->setText("2025-01-03");
    EXPECT_EQ(search(), "");
    idle();
    // The confirmation date set above is still filled in but must not filter the unconfirmed
    // orders.
    f->rbtSearchANN_FIX_YN_N->click();
    EXPECT_EQ(search(), "10250002:2025040101 10250001:2025030101");
}

TEST_F(OrderListTest, RefusedConditions)
{
    EXPECT_FALSE(f->medSearchANN_FIX_DATE_From->isVisible());
    f->rbtSearchANN_FIX_YN_Y->click();
    EXPECT_TRUE(f->medSearchANN_FIX_DATE_From->isVisible());
    EXPECT_TRUE(f->lblSearchANN_FIX_DATE_Tilde->isVisible());

    const struct
    {
        const char *control;
        const char *text;
        const char *message;
        // The mode after the refusal: most checks stop in the conditions (0), but the resident
        // number is refused with the screen already in mode 1.
        int mode;
    } cases[] = {
        { "edtSearchANN_NO", "202500000", "발령번호(10자리)를 제대로 입력하세요.", 0 },
        { "medSearchEMP_SOC_ID", "8001011234568", "주민번호를 제대로 입력하세요.", 1 },
        { "medSearchANN_DATE_From", "2025-02-30", "발령일자(From)를 제대로 입력하세요.", 0 },
        { "medSearchANN_FIX_DATE_To", "2025-13-01", "확정일자(To)를 제대로 입력하세요.", 0 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.control);
        dialogs.clear();
        // Needed after the resident number case, which leaves the screen in mode 1.
        driver->press(Qt::Key_F8);
        auto *control = driver->find(QString::fromLatin1(c.control));
        SetControlProp(control, 0, QString::fromUtf8(c.text));
        driver->press(Qt::Key_F3);
        EXPECT_EQ(dialogs.texts(), QStringList { QString::fromUtf8(c.message) });
        EXPECT_EQ(f->Mode, c.mode);
        EXPECT_FALSE(f->cdsList->isActive());
        SetControlProp(control, 0, QString());
    }

    // "전체" hides the confirmation dates again.
    idle();
    f->rbtSearchANN_FIX_YN_All->click();
    EXPECT_FALSE(f->medSearchANN_FIX_DATE_From->isVisible());
}

TEST_F(OrderListTest, OnlyTheHrDepartmentMayUseIt)
{
    // The form opened in SetUp belongs to the HR user and raised no message, so the single text
    // expected below comes from the second form.
    user("10200002", "N");
    SessionEmpNo = QStringLiteral("10200002");
    QPointer<TfrmQAS160> form = insa::forms::createForm<TfrmQAS160>();
    EXPECT_EQ(dialogs.texts(), QStringList { "인사부서에서만 사용이 가능한 화면입니다." });
    delete form.data();
}

} // namespace
