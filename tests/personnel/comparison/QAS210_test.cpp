#include "personnel/lists/QAS210.h"

#include "framework/lib/CodeSql.h"
#include "tests/personnel/orders/OrderScreenFixture.h"
#include "tests/support/QtPrinters.h"

namespace {

// Pay changes on 2025-03-01 (the day before: 2025-02-28). The salary table holds classes 05/06,
// steps 01/02, in the versions 2024-01-01, 2025-03-01 and one far in the future.
//  10250001  promoted to class 06, step 02, by a confirmed order on the date; basic and overtime
//            pay of 0 (completed from the salary table), no overtime row before
//  10250002  new rows on the date, but the earlier ones ended on 2025-01-31
//  10250003  a pay change without an order on the date
//  10250004  retired by a confirmed order on the date
//  10250005  a pay change and an order on the date, but no salary step
class ComparisonTest : public insa::test::OrderScreenFixture
{
protected:
    void SetUp() override
    {
        OrderScreenFixture::SetUp();
        for (const char *code : { "A001", "A002", "B001", "B018", "B024" })
            exec(QStringLiteral("INSERT INTO QD020MS (ALLW_CODE, ALLW_NAME) VALUES ('%1', '%1')").arg(code));
        const char *table[] = { "2024-01-01:05:01:2000000:120000", "2024-01-01:06:02:2400000:140000",
            "2025-03-01:05:01:2100000:125000", "2025-03-01:06:02:2600000:160000", "2999-01-01:06:02:9000000:900000" };
        for (const char *row : table) {
            const QStringList p = QString::fromLatin1(row).split(':');
            exec(QStringLiteral("INSERT INTO QD010MS (SCLS_BGN_DATE, SCLS_EMP_CLS_CODE, SCLS_SAL_CLS_CODE, "
                                "SCLS_BASIC_AMT, SCLS_OT_AMT) VALUES ('%1', '%2', '%3', %4, %5)")
                     .arg(p[0], p[1], p[2], p[3], p[4]));
        }

        employee("10250001", "01", "06", "1000", "2024-01-02");
        exec("UPDATE QA010MS SET EMP_K_NAME = '김변동', EMP_DUTY_CODE = '03', "
             "EMP_SOC_ID = FN_ZA010MS_03('8001011234560') WHERE EMP_NO = '10250001'");
        confirmedOrder({ "10250001", "2024010201", "2024-01-02", "01", "1000", "1000", "11", "05" });
        confirmedOrder({ "10250001", "2025030101", "2025-03-01", "02", "1000", "1000", "10", "06" });
        step("10250001", "2024-01-02", "01");
        step("10250001", "2025-03-01", "02");
        allowance("10250001", "01", "A001", "2024-01-02", "2025-02-28", "0");
        allowance("10250001", "01", "A001", "2025-03-01", "", "0");
        allowance("10250001", "01", "A002", "2025-03-01", "", "0");
        allowance("10250001", "01", "B001", "2024-01-02", "2025-02-28", "100000");
        allowance("10250001", "01", "B001", "2025-03-01", "", "150000");
        allowance("10250001", "01", "B018", "2025-03-01", "", "3000000000");
        allowance("10250001", "02", "B024", "2024-01-02", "2025-02-28", "30000");

        changedEmployee("10250002", "2025-01-31");
        changedEmployee("10250003", "2025-02-28", false);
        changedEmployee("10250004", "2025-02-28");
        exec("UPDATE QA010MS SET EMP_STAY_CODE = '02', EMP_RET_DATE = '2025-03-01' WHERE EMP_NO = '10250004'");
        changedEmployee("10250005", "2025-02-28");
        exec("DELETE FROM QD050MS WHERE EMP_NO = '10250005'");
    }

    // Class 05, step 01 since 2024, a basic pay raised from 1,900,000 on 2025-03-01 after the old
    // row ended on `oldEnd`; with `ordered` a confirmed order on the date.
    void changedEmployee(const char *emp, const char *oldEnd, bool ordered = true)
    {
        employee(emp, "01", "05", "1000", "2024-01-02");
        const QString e = QString::fromLatin1(emp);
        const QString seq = e.right(2);
        confirmedOrder({ emp, qPrintable("20240102" + seq), "2024-01-02", "01", "1000", "1000", "11", "05" });
        if (ordered)
            confirmedOrder({ emp, qPrintable("20250301" + seq), "2025-03-01", "04", "1000", "1000", "11", "05" });
        step(emp, "2024-01-02", "01");
        allowance(emp, "01", "A001", "2024-01-02", oldEnd, "1900000");
        allowance(emp, "01", "A001", "2025-03-01", "", "1950000");
    }

    void step(const char *emp, const char *date, const char *salCls)
    {
        exec(QStringLiteral("INSERT INTO QD050MS (EMP_NO, PSCL_BGN_DATE, PSCL_SAL_CLS_CODE) VALUES ('%1', '%2', '%3')")
                 .arg(emp, date, salCls));
    }

    void allowance(
        const char *emp, const char *pay, const char *code, const char *bgn, const char *end, const char *amount)
    {
        insa::db::Query q(db(),
            "INSERT INTO QD041DT (EMP_NO, PAY_CODE, ALLW_CODE, PALW_BGN_DATE, PALW_END_DATE, PALW_AMT) "
            "VALUES (:pEMP_NO, :pPAY_CODE, :pALLW_CODE, :pBGN, :pEND, :pAMT)");
        q.bindAll({ { "pEMP_NO", emp }, { "pPAY_CODE", pay }, { "pALLW_CODE", code }, { "pBGN", bgn }, { "pEND", end },
            { "pAMT", QString::fromLatin1(amount).toLongLong() } });
        q.exec();
    }

    // Searches `date` in kind 0 ("발령") or 1 ("급여"); the listed employees in order.
    QString search(const QString &date, int kind)
    {
        if (f->Mode == 1)
            driver->press(Qt::Key_F8);
        f->rdgSearchKIND->setItemIndex(kind);
        f->medSearchBASE_DATE->setText(date);
        driver->press(Qt::Key_F3);
        return listed();
    }

    QString listed()
    {
        QStringList rows;
        if (f->cdsList->isActive())
            for (f->cdsList->first(); !f->cdsList->eof(); f->cdsList->next())
                rows << f->cdsList->fieldByName("EMP_NO").asString();
        return rows.join(' ');
    }

    // The amounts of the current row, "after/before" per item; an absent amount is "-".
    QString amounts(const QStringList &items)
    {
        QStringList out;
        for (const QString &item : items) {
            QStringList pair;
            for (const char *side : { "A_", "B_" }) {
                const insa::data::Field &field = f->cdsList->fieldByName(QLatin1String(side) + item);
                pair << (field.isNull() ? QStringLiteral("-") : QString::number(field.asInteger()));
            }
            out << item + ':' + pair.join('/');
        }
        return out.join(' ');
    }

    TfrmQAS210 *f = nullptr;
};

TEST_F(ComparisonTest, OpensOnTheServerDateAsAReadOnlyList)
{
    f = open<TfrmQAS210>();
    EXPECT_EQ(f->windowTitle(), "개인변동사항");
    EXPECT_EQ(f->medSearchBASE_DATE->text(), GetToday(db()));
    EXPECT_EQ(f->rdgSearchKIND->itemIndex(), 0);
    EXPECT_EQ(f->rdgSearchKIND->items(), (QStringList { "발령", "급여" }));
    for (QWidget *hidden :
        { static_cast<QWidget *>(f->bbtAdd), static_cast<QWidget *>(f->bbtEdit), static_cast<QWidget *>(f->bbtSave),
            static_cast<QWidget *>(f->bbtDelete), static_cast<QWidget *>(f->bbtPrint),
            static_cast<QWidget *>(f->bbtPreview), static_cast<QWidget *>(f->bbtExcel) })
        EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
    EXPECT_TRUE(f->bbtSearch->isVisible());

    // Captions: six employee columns, the items after, then the same items before.
    ASSERT_EQ(f->rgrList->columnCount(), 6 + 18 + 18);
    EXPECT_EQ(f->rgrList->column(2).title, "주민등록번호");
    EXPECT_EQ(f->rgrList->column(6).title, "기본급(후)");
    EXPECT_EQ(f->rgrList->column(9).title, "시간외(후)");
    EXPECT_EQ(f->rgrList->column(23).field, "A_B025");
    EXPECT_EQ(f->rgrList->column(23).title, "상여가급(후)");
    EXPECT_EQ(f->rgrList->column(24).title, "기본급(전)");
    EXPECT_EQ(f->rgrList->column(41).title, "상여가급(전)");
}

TEST_F(ComparisonTest, BothKindsListTheChangesWithTheSalaryTableCompletion)
{
    f = open<TfrmQAS210>();
    const QStringList items { "A001", "A002", "B001", "B018", "B024" };
    const struct
    {
        int kind;
        const char *employees;
        const char *changes; // of 10250001
    } cases[] = {
        // Orders: after by the order of the date (class 06, step 02, the version in force today),
        // before by the order before it (class 05) and the step before the day before (01).
        { 0, "10250001 10250004",
            "A001:2600000/2000000 A002:160000/- B001:150000/100000 B018:3000000000/- B024:-/30000" },
        // Pay: the master's class (06) and latest step (02) on both sides, the version before the
        // day before for the earlier amounts; retired employees drop out.
        { 1, "10250001 10250003",
            "A001:2600000/2400000 A002:160000/- B001:150000/100000 B018:3000000000/- B024:-/30000" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(search("2025-03-01", c.kind), c.employees);
        EXPECT_EQ(f->RecordCount, 2);
        ASSERT_TRUE(f->cdsList->locate("EMP_NO", { "10250001" }));
        EXPECT_EQ(amounts(items), c.changes);
    }
    EXPECT_EQ(f->cdsList->fieldByName("EMP_K_NAME").asString(), "김변동");
    EXPECT_EQ(f->cdsList->fieldByName("EMP_AFF_DEPT_NAME").asString(), "영업팀");
    EXPECT_EQ(f->cdsList->fieldByName("EMP_DUTY_NAME").asString(), "팀장");
    EXPECT_EQ(f->cdsList->fieldByName("EMP_ENT_DATE").asString(), "2024-01-02");
    EXPECT_EQ(f->cdsList->fieldByName("EMP_SOCID").asString(), "800101-123****");
    EXPECT_EQ(f->cdsList->fieldByName("A_B018").displayText(), "3,000,000,000");
    EXPECT_EQ(f->cdsList->fieldByName("B_A001").displayText(), "2,400,000");
    ASSERT_TRUE(f->cdsList->locate("EMP_NO", { "10250003" }));
    EXPECT_EQ(amounts({ "A001" }), "A001:1950000/1900000");
}

TEST_F(ComparisonTest, WhoIsLeftOut)
{
    f = open<TfrmQAS210>();
    // Without an order on the date 10250003 is left out of the order kind; the retired 10250004
    // only appears there. 10250002 (earlier rows not ending the day before) and 10250005 (no
    // salary step) never appear. Nobody's allowances start on 2025-04-01.
    const struct
    {
        const char *date;
        int kind;
        const char *employees;
    } cases[] = {
        { "2025-03-01", 0, "10250001 10250004" },
        { "2025-03-01", 1, "10250001 10250003" },
        { "2025-04-01", 0, "" },
        { "2025-04-01", 1, "" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.date).arg(c.kind).toStdString());
        EXPECT_EQ(search(c.date, c.kind), c.employees);
    }
    // An empty list is closed.
    EXPECT_FALSE(f->cdsList->isActive());
    EXPECT_EQ(f->RecordCount, 0);
}

TEST_F(ComparisonTest, TheReferenceDateIsChecked)
{
    f = open<TfrmQAS210>();
    for (const char *date : { "2025-02-30", "    -  -  ", "2025-13-01" }) {
        SCOPED_TRACE(date);
        dialogs.clear();
        f->medSearchBASE_DATE->setText(date);
        driver->press(Qt::Key_F3);
        EXPECT_EQ(dialogs.texts().value(dialogs.texts().size() - 1), "기준일자를 제대로 입력하세요.");
        EXPECT_EQ(f->Mode, 0);
        EXPECT_FALSE(f->cdsList->isActive());
    }
    // Enter in the date searches.
    dialogs.clear();
    driver->type("medSearchBASE_DATE", "20250301");
    driver->press(Qt::Key_Return);
    EXPECT_EQ(dialogs.texts(), QStringList());
    EXPECT_EQ(listed(), "10250001 10250004");
    EXPECT_EQ(f->Mode, 1);
}

TEST_F(ComparisonTest, OnlyTheHrDepartmentMayUseIt)
{
    user("10200002", "N");
    SessionEmpNo = QStringLiteral("10200002");
    QPointer<TfrmQAS210> form = insa::forms::createForm<TfrmQAS210>();
    EXPECT_EQ(dialogs.texts(), QStringList { "인사부서에서만 사용이 가능한 화면입니다." });
    delete form.data();
}

} // namespace
