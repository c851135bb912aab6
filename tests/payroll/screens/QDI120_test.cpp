/*
 * Checks the insurance screen from opening to saving: who may open it, whom a search lists, which
 * grade bands it shows, and what it refuses to search or edit. SetUp seeds employees, pay bases
 * and two years of bands, and each test then works through function keys: F3 searches, F8 returns
 * to the conditions, F5 edits and F2 saves. The form's Mode follows this path, with 0 for
 * conditions, 1 for the list and 2 for editing. Expected rows are read from the form's data set,
 * saved values from the table.
 */
#include "PayrollFixture.h"

#include "payroll/insurance/QDI120.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/RadioGroup.h"

#include <QPointer>

using namespace insa;

namespace {

class QDI120Test : public test::PayrollScreenTest
{
protected:
    void SetUp() override
    {
        PayrollScreenTest::SetUp();
        exec("INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME) VALUES ('0000', '회사')");
        // Without a WHERE it changes every employee present, so it has to come before the inserts
        // below, whose status and start dates differ.
        exec("UPDATE QA010MS SET EMP_AFF_DEPT_CODE = '0000', EMP_STAY_CODE = '01', EMP_WORK_BGN_DATE = '2010-01-01'");
        // 김재직 with grades, 이무등급 without, 박퇴사 left in 2025 under the old bands, 최기본 without a
        // pay base.
        exec("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_AFF_DEPT_CODE, EMP_STAY_CODE, EMP_WORK_BGN_DATE, "
             "EMP_RET_DATE) VALUES"
             " ('20000001', '김재직', '0000', '01', '2020-03-01', NULL), ('20000002', '이무등급', '0000', '01', "
             "'2021-03-01', NULL),"
             " ('20000003', '박퇴사', '0000', '02', '2019-03-01', '2025-06-30'), ('20000004', '최기본', '0000', '01', "
             "'2022-03-01', NULL)");
        // Runs after the inserts to give all of them a kind; a test that needs an employee without
        // one inserts him later.
        exec("UPDATE QA010MS SET EMP_KIND_CODE = '02'");
        // 20000004 gets no row here, which is what keeps him out of every list.
        exec("INSERT INTO QD040MS (EMP_NO, PAY_NPNS_GRADE, PAY_HINS_GRADE, PAY_EINS_YN, PAY_HINS_YN) VALUES"
             " ('20000001', 1, 1, 'Y', 'Y'), ('20000002', NULL, NULL, 'N', 'N'), ('20000003', 1, 1, 'Y', 'Y')");
        exec("INSERT INTO QH010MS (FROM_DATE, TODA_DATE, UNEM_RATE) VALUES ('2026-01-01', NULL, 0.9), ('2025-01-01', "
             "'2025-12-31', 0.9)");
        // The standard income shown for grade 1 is the middle of its band: (1000000 + 1040000) / 2
        // = 1020000. Grade 45 reaches up to 99999999 and shows 5680000 instead of a middle value.
        exec("INSERT INTO QH012MS (FROM_DATE, CLAS_GRAD, AMOU_FROM, AMOU_TO, PENS_AMOU) VALUES"
             " ('2026-01-01', 1, 1000000, 1040000, 45000), ('2026-01-01', 45, 5530000, 99999999, 248850),"
             " ('2025-01-01', 1, 900000, 939999, 40000)");
        // The bands for PAY_HINS_GRADE follow the same pattern; grade 100 is the one that shows a
        // figure of its own, 11000000.
        exec("INSERT INTO QH011MS (FROM_DATE, CLAS_GRAD, AMOU_FROM, AMOU_TO, PENS_AMOU) VALUES"
             " ('2026-01-01', 1, 1000000, 1040000, 35000), ('2026-01-01', 100, 10000000, 99999999, 354500),"
             " ('2025-01-01', 1, 900000, 939999, 31000)");
    }
    TfrmQDI120 *searched()
    {
        auto *f = open<TfrmQDI120>();
        driver->press(Qt::Key_F3);
        return f;
    }
    // Number, grades and the four values of the grade bands of every listed row.
    QStringList listed(TfrmQDI120 *f)
    {
        QStringList out;
        data::DataSet *d = f->cdsDef;
        // Gives an empty list when no search has opened the data set.
        if (!d->isActive())
            return out;
        // Walks the form's own data set, so the current record has moved after the call. A test
        // that edits a certain record has to check its position afterwards.
        for (d->first(); !d->eof(); d->next()) {
            QStringList cells;
            for (const char *field : { "EMP_NO", "PAY_NPNS_GRADE", "PAY_HINS_GRADE", "NPNS_AMT", "NPNS_STND_AMT",
                     "HINS_AMT", "HINS_STND_AMT" })
                cells << d->fieldByName(QLatin1String(field)).asString();
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
};

TEST_F(QDI120Test, OnlyTheHrDepartmentMayOpenIt)
{
    exec("UPDATE QA010MS SET EMP_AFF_YN = 'N' WHERE EMP_NO = '10000001'");
    // Held by a QPointer, which turns null once the refused form is destroyed.
    QPointer<QWidget> f = forms::createForm<TfrmQDI120>();
    // A deleteLater() would otherwise wait for an event loop to run; this carries it out at once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isNull());
    expectMessage("인사부서에서만 사용이 가능한 화면입니다.", "사용불가");
}

// Serving employees with a pay base, by name; a null grade is 0 and found by "0".
TEST_F(QDI120Test, ListsServingEmployeesWithAPayBaseAndTheirBands)
{
    auto *f = searched();
    // Without grades there is no band to take values from, so 20000002 shows zeros throughout.
    EXPECT_EQ(listed(f), (QStringList { "20000001|1|1|45000|1020000|35000|1020000", "20000002|0|0|0|0|0|0" }))
        << dialogs.texts().join(" ").toStdString() << f->Mode;
    // Left unsorted on purpose, since the order by name is part of the check.
    EXPECT_EQ(column(f->rgrDef, 1), (QStringList { "김재직", "이무등급" }));
    f->edtSearchPAY_NPNS_GRADE->setText(QStringLiteral("0"));
    // The condition is typed while the list is still shown and has to survive the return to the
    // conditions.
    driver->press(Qt::Key_F8);
    driver->press(Qt::Key_F3);
    EXPECT_EQ(listed(f), QStringList { "20000002|0|0|0|0|0|0" });
    screenshot(f, QStringLiteral("QDI120"));
}

// An employee without a kind matches no kind, not even the empty one, and one without an
// employment status is neither serving nor gone.
TEST_F(QDI120Test, AnEmployeeWithoutKindOrStatusMatchesNeither)
{
    exec("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_AFF_DEPT_CODE, EMP_KIND_CODE, EMP_STAY_CODE, "
         "EMP_WORK_BGN_DATE) VALUES ('20000005', '정무종', '0000', NULL, '01', '2020-03-01'), ('20000006', "
         "'한무상태', '0000', '02', NULL, '2020-03-01')");
    // Both need a pay base, or they would be missing for that reason and the cases would prove
    // nothing.
    exec("INSERT INTO QD040MS (EMP_NO, PAY_EINS_YN) VALUES ('20000005', 'Y'), ('20000006', 'Y')");
    auto *f = open<TfrmQDI120>();
    // Stay 0 lists everyone, 1 those serving, 2 those who left. 20000006 has no status and appears
    // under 0 alone; 20000005 has no kind and appears nowhere, although he is serving.
    const struct
    {
        int stay;
        const char *kind;
        QStringList numbers;
    } cases[] = {
        { 0, "", { "20000001", "20000002", "20000003", "20000006" } },
        { 1, "", { "20000001", "20000002" } },
        { 2, "", { "20000003" } },
        { 0, "02", { "20000001", "20000002", "20000003", "20000006" } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stay);
        f->rdgSearchEMP_STAY->setItemIndex(c.stay);
        f->edtSearchEMP_KIND_CODE->setText(QLatin1String(c.kind));
        driver->press(Qt::Key_F3);
        QStringList numbers = column(f->rgrDef, 0);
        numbers.sort();
        EXPECT_EQ(numbers, c.numbers);
        // Back to the conditions, so that the next case can set its own.
        driver->press(Qt::Key_F8);
    }
}

// A leaver is shown with the bands of his leaving date and cannot be edited.
TEST_F(QDI120Test, ALeaverShowsTheBandsOfHisLeavingDateAndIsNotEdited)
{
    auto *f = open<TfrmQDI120>();
    f->rdgSearchEMP_STAY->setItemIndex(2);
    driver->press(Qt::Key_F3);
    // He left on 2025-06-30, so the bands of 2025-01-01 apply: (900000 + 939999) / 2 = 919999.5,
    // shown as 920000.
    ASSERT_EQ(listed(f), QStringList { "20000003|1|1|40000|920000|31000|920000" });
    driver->press(Qt::Key_F5);
    expectMessage("퇴직자는 수정 할수 없습니다.", "수정불가");
    // The refusal leaves the screen on its list instead of entering the edit.
    EXPECT_EQ(f->Mode, 1);
    EXPECT_FALSE(f->cdsDef->isEditing());
}

TEST_F(QDI120Test, AnImpossibleSearchDateIsRefusedByItsEdit)
{
    auto *f = open<TfrmQDI120>();
    f->rdgSearchEMP_STAY->setItemIndex(2);
    // Raises the click as well, as a user's choice would, besides setting the index.
    f->rdgSearchEMP_STAY->clicked(2);
    const struct
    {
        widgets::MaskEdit *edit;
        const char *text;
    } cases[] = {
        { f->medSearchBGN_FROM_DATE, "근속시작일(From)을 제대로 입력하세요." },
        { f->medSearchBGN_TO_DATE, "근속시작일(To)을 제대로 입력하세요." },
        { f->medSearchRET_FROM_DATE, "퇴직일(From)을 제대로 입력하세요." },
        { f->medSearchRET_TO_DATE, "퇴직일(To)을 제대로 입력하세요." },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // Complete in form but not a day of the calendar, so a check of the length alone would let
        // it pass.
        c.edit->setText(QStringLiteral("2026-02-30"));
        driver->press(Qt::Key_F3);
        expectMessage(c.text, "조건오류");
        EXPECT_EQ(f->Mode, 0);
        // Emptied so that the next round's message can come from its own edit and not from this
        // one.
        c.edit->setText(QString());
    }
}

// A changed grade takes the premium and standard income of its band after the save.
TEST_F(QDI120Test, SavesTheInsuranceColumnsAndShowsTheNewGradesBand)
{
    auto *f = searched();
    // F5 edits the current record, so the test first makes sure that the list opens on this
    // employee.
    ASSERT_EQ(f->cdsDef->fieldByName("EMP_NO").asString(), QStringLiteral("20000001"));
    driver->press(Qt::Key_F5);
    ASSERT_EQ(f->Mode, 2);
    put(QStringLiteral("dedPAY_HINS_NO"), QStringLiteral("1234567890"));
    put(QStringLiteral("dedPAY_NPNS_AMT"), QStringLiteral("248850"));
    f->medPAY_NPNS_DATE->setText(QStringLiteral("2026-03-01"));
    // The grades come from the pay base; the record carries them.
    f->cdsDef->fieldByName("PAY_NPNS_GRADE").setAsString(QStringLiteral("45"));
    // Set on the record directly, not through a control, while the edit is open.
    f->cdsDef->fieldByName("PAY_HINS_GRADE").setAsString(QStringLiteral("100"));
    driver->press(Qt::Key_F2);
    // Mode 1 means the save went through; otherwise the dialog texts explain the failure.
    ASSERT_EQ(f->Mode, 1) << dialogs.texts().join(" ").toStdString();
    // PAY_EINS_YN was not touched and has to keep its Y.
    EXPECT_EQ(
        rows("SELECT PAY_NPNS_GRADE, PAY_HINS_GRADE, PAY_HINS_NO, PAY_NPNS_AMT, PAY_NPNS_DATE, PAY_EINS_YN FROM QD040MS"
             " WHERE EMP_NO = '20000001'"),
        QStringList { "45|100|1234567890|248850|2026-03-01|Y" });
    expectAudited(QStringLiteral("QD040MS"), QStringLiteral("EMP_NO = '20000001'"));
    // The premiums and standard incomes now belong to grades 45 and 100, so the save has refreshed
    // the list and not just the table.
    EXPECT_EQ(listed(f).first(), QStringLiteral("20000001|45|100|248850|5680000|354500|11000000"));
}

} // namespace
