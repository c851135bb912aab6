/*
 * Drives the organisation chart screen through function keys and typed fields, then compares the
 * form, the recorded dialogs and the stored rows with what each step should leave. Data builds up
 * page by page: management departments, personnel departments, versions with a start and an end
 * date, and the tree rows of a version, from which saves rebuild a flattened chart table with
 * levels, indented names and code paths. The tests share the fixture's form, keyboard driver,
 * dialog log and connection. A page is searched with F3 first; F4 starts a new row, F5 edits, F2
 * saves and F8 cancels. The form's Mode tells the outcome: 0 before a search, 1 browsing, 2
 * editing, 3 inserting.
 */
#include "OrgScreenFixture.h"

#include "database/procs/personnel/OrgChart.h"
#include "framework/lookup/PopupBtn.h"
#include "platform/db/StoredProc.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/RadioGroup.h"

using namespace insa;
using insa::test::OrgScreenTest;

namespace {

// Both screens, each on its own set of tables.
class OrgScreenBothSets : public OrgScreenTest, public ::testing::WithParamInterface<bool>
{
};

// Starts from empty tables and fills the pages in the order their rows depend on each other: a
// personnel department names a management department, and a tree row names a version and personnel
// departments. Running the steps in another order would leave look-ups without a match.
TEST_P(OrgScreenBothSets, BuildsAThreeLevelChartAndDrawsItsTree)
{
    open(GetParam());
    const TOrgTableSet s = set();
    // The set the opened screen does not use; its five tables are counted at the end to show that
    // no save strayed into them.
    const TOrgTableSet other = GetParam() ? TOrgTableSet::primary() : TOrgTableSet::secondary();
    EXPECT_EQ(f->windowTitle(), s.caption);

    // A management department.
    key(Qt::Key_F3);
    key(Qt::Key_F4);
    enter("dbe150MSDept_Code", "M100");
    enter("dbe150MSDept_Name", "본사");
    key(Qt::Key_F2);
    // Mode 1 means the save went through and the form browses again. The check is an ASSERT
    // because the later pages need this row, and it prints the dialog texts, which hold the reason
    // if the save was refused.
    ASSERT_EQ(f->Mode, 1) << dialogs.texts().join(u'\n').toStdString();
    EXPECT_EQ(scalar("SELECT DEPT_NAME || '/' || USE_YN || '/' || U_EMP_NO FROM " + s.management), "본사/Y/10000001");

    // Three personnel departments; the management department is looked up from its typed code.
    page(TfrmQAI180::Page160MS);
    // Code, name and type of each department. The type is also the index of the radio button
    // clicked below, so "2" clicks the third button and the saved row reads "2: 팀".
    const char *depts[][3] = { { "0000", "회사", "0" }, { "1000", "영업본부", "1" }, { "1100", "판매팀", "2" } };
    for (const auto &d : depts) {
        key(Qt::Key_F4);
        enter("dbe160MSAff_Dept_Code", d[0]);
        enter("dbe160MSAff_Dept_Name", QString::fromUtf8(d[1]));
        enter("dbe160MSDept_Code", "M100");
        // Checked before the save: the name is filled in by leaving the code field, not by reading
        // the row back.
        EXPECT_EQ(f->cdsQA160MS->fieldByName("DEPT_NAME").asString(), "본사");
        f->rgp160MSDept_Type->button(QString(d[2]).toInt())->click();
        key(Qt::Key_F2);
        ASSERT_EQ(f->Mode, 1) << dialogs.texts().join(u'\n').toStdString();
    }
    EXPECT_EQ(f->cdsQA160MS->fieldByName("TYPE_NAME").asString(), "2: 팀");
    // The four columns run together: management department M100, type 2, then Y for DEPT_AFF_YN
    // and Y for USE_YN. Neither Y was typed here, so both are what a new row starts with.
    EXPECT_EQ(scalar("SELECT DEPT_CODE || DEPT_TYPE || DEPT_AFF_YN || USE_YN FROM " + s.departments
                  + " WHERE AFF_DEPT_CODE = '1100'"),
        "M1002YY");

    // A version from 2024-01-01 and its tree.
    page(TfrmQAI180::Page170MS);
    key(Qt::Key_F4);
    enter("med170MSBgn_Date", "20240101");
    key(Qt::Key_F2);
    ASSERT_EQ(f->Mode, 1) << dialogs.texts().join(u'\n').toStdString();
    page(TfrmQAI180::Page170DT);
    // Code, parent and sort order. Parents come before their children, because a row is taken only
    // under a department its version already holds; the root has an empty parent.
    const char *tree[][3] = { { "0000", "", "1" }, { "1000", "0000", "1" }, { "1100", "1000", "1" } };
    for (const auto &t : tree) {
        key(Qt::Key_F4);
        // Nothing typed this date: a new tree row takes the start of the version it is added to.
        EXPECT_EQ(f->med170DTBgn_Date->text(), "2024-01-01");
        enter("dbe170DTAff_Dept_Code", t[0]);
        enter("dbe170DTUp_Aff_Dept_Code", t[1]);
        enter("dbe170DTSort_Ord", t[2]);
        key(Qt::Key_F2);
        ASSERT_EQ(f->Mode, 1) << dialogs.texts().join(u'\n').toStdString();
    }
    EXPECT_EQ(f->cdsQA170DT->fieldByName("UP_DEPT_NAME").asString(), "영업본부");
    EXPECT_EQ(f->lblRecordCount->text(), "RecordCount : 3");

    // The flattened chart follows each save; before the version there is no chart.
    EXPECT_EQ(chart(s.flattened, "2023-12-31"), QStringList());
    // Each line is level, indented name and path. The indent is one space per level below the
    // root, and the path joins the four-character codes from the root down: 판매팀 is level 3, has
    // two spaces and the path 0000 + 1000 + 1100.
    const QStringList v2024 = { "1|회사|0000", "2| 영업본부|00001000", "3|  판매팀|000010001100" };
    EXPECT_EQ(chart(s.flattened, "2024-01-01"), v2024);
    // The version was saved without an end date, so it still holds on a day far ahead.
    EXPECT_EQ(chart(s.flattened, "2099-12-31"), v2024);

    f->btnDeptReLoad->click();
    EXPECT_EQ(treeLines(), QStringList({ "회사", " 영업본부", "  판매팀" }));
    // Drawing leaves the root as the current item.
    EXPECT_EQ(f->trvDept->currentItem(), f->trvDept->topLevelItem(0));
    // No window opened during the whole build-up, so the typed codes were resolved without asking
    // the user.
    EXPECT_TRUE(dialogs.dialogs().isEmpty()) << dialogs.dialogs().join(u',').toStdString();

    // The other set stays as it was.
    for (const QString &table : { other.management, other.departments, other.versions, other.tree, other.flattened })
        EXPECT_EQ(count(table), "0") << table.toStdString();

    f->trvDept->expandAll();
    EXPECT_FALSE(screenshot(f, s.programId).isEmpty());
}

// New on the chart page without any version is refused: a chart row belongs to a version.
TEST_P(OrgScreenBothSets, NewOnTheChartNeedsAVersion)
{
    open(GetParam());
    page(TfrmQAI180::Page170DT);
    key(Qt::Key_F3);
    // Empties the log so that the texts compared next come from F4 alone and not from the search
    // before it.
    dialogs.clear();
    key(Qt::Key_F4);
    EXPECT_EQ(dialogs.texts(), QStringList({ "조직 일자를 먼저 등록하세요" }));
    ASSERT_FALSE(dialogs.shown().isEmpty());
    EXPECT_EQ(dialogs.shown().first().caption, "작업불가");
    // The refusal comes before the insert starts, so the form is still browsing and there is
    // nothing to cancel.
    EXPECT_EQ(f->Mode, 1);
    EXPECT_EQ(count(set().tree), "0");
}

// A version's days are no other version's, and it ends, if it ends, not before it begins: each
// refused save names the version it meets, writes nothing and keeps the form in its mode. What
// the screen saves to follow one version with the next lands: the version in force closed, the
// next one added, a start moved later (which leaves days between them to the user).
TEST_P(OrgScreenBothSets, AVersionSharesNoDayWithAnother)
{
    open(GetParam());
    seed(set(), true); // 2023-01-01..2023-12-31, 2024-01-01 in force
    page(TfrmQAI180::Page170MS);
    key(Qt::Key_F3);
    // The cases run in this order on the same tables, and the saved ones prepare those after them.
    // A version from 2025-01-01 is refused while the 2024 one is open, and is taken once that one
    // is closed on 2024-12-31; the case after it edits the version just added. Both ends of a
    // period count as its days: 2022-12-01 to 2023-01-01 shares a single day with the 2023 version
    // and is refused.
    const struct
    {
        const char *edited; // the version edited, or nullptr for a new one
        const char *bgn, *end;
        const char *message; // nullptr: saved
    } cases[] = {
        { nullptr, "20230601", "", "사용기간이 다른 조직 일자(2023-01-01 ~ 2023-12-31)와 겹칩니다" },
        { nullptr, "20221201", "20230101", "사용기간이 다른 조직 일자(2023-01-01 ~ 2023-12-31)와 겹칩니다" },
        { nullptr, "20250101", "", "사용기간이 다른 조직 일자(2024-01-01 ~ )와 겹칩니다" },
        { nullptr, "20220101", "20211231", "사용만료일은 사용시작일 이후로 입력하세요" },
        { "2023-01-01", "20230101", "20240101", "사용기간이 다른 조직 일자(2024-01-01 ~ )와 겹칩니다" },
        { "2023-01-01", "20230101", "", "사용기간이 다른 조직 일자(2024-01-01 ~ )와 겹칩니다" },
        { "2024-01-01", "20231231", "", "사용기간이 다른 조직 일자(2023-01-01 ~ 2023-12-31)와 겹칩니다" },
        { "2024-01-01", "20240101", "20241231", nullptr },
        { nullptr, "20250101", "", nullptr },
        { "2025-01-01", "20250201", "", nullptr },
        { nullptr, "20220101", "20221231", nullptr },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.edited ? c.edited : "new") + " " + c.bgn + " ~ " + c.end);
        if (c.edited) {
            select(f->cdsQA170MS, "BGN_DATE", c.edited);
            key(Qt::Key_F5);
        } else {
            key(Qt::Key_F4);
        }
        // Read rather than written as a number, since a refused save must keep 2 for an edited
        // version and 3 for a new one.
        const int mode = f->Mode;
        // A fingerprint of the table: number of versions, latest start, earliest end with an open
        // end as empty text, and number of ends that are not null. A refused save that added a row
        // or opened or closed a version would change it.
        const QString before = scalar("SELECT COUNT(*) || ' ' || MAX(BGN_DATE) || ' ' || MIN(COALESCE(END_DATE, ''))"
                                      " || ' ' || COUNT(END_DATE) FROM "
            + set().versions);
        driver->type("med170MSBgn_Date", QString::fromLatin1(c.bgn));
        // The end must be emptied by hand when the case has none: an edited version brings its
        // stored end along. Without this the 2023 version would keep 2023-12-31 and would not run
        // into the 2024 one.
        if (*c.end)
            driver->type("med170MSEnd_Date", QString::fromLatin1(c.end));
        else
            f->med170MSEnd_Date->setText(QString());
        // Cleared after the typing, so that the log holds what the save says and nothing earlier.
        dialogs.clear();
        key(Qt::Key_F2);
        if (!c.message) {
            EXPECT_EQ(f->Mode, 1) << dialogs.texts().join(u'\n').toStdString();
            // A saved case is already back in browse mode and needs no cancel.
            continue;
        }
        EXPECT_EQ(dialogs.texts(), QStringList({ QString::fromUtf8(c.message) }));
        EXPECT_EQ(dialogs.shown().value(0).caption, "입력오류");
        EXPECT_EQ(f->Mode, mode);
        EXPECT_EQ(scalar("SELECT COUNT(*) || ' ' || MAX(BGN_DATE) || ' ' || MIN(COALESCE(END_DATE, '')) || ' ' ||"
                         " COUNT(END_DATE) FROM "
                      + set().versions),
            before);
        // Drops the refused input; the next case begins with F4 or F5 from browse mode.
        key(Qt::Key_F8);
    }
    // What the four saved cases leave. The last version was added from 2025-01-01 and then moved
    // to 2025-02-01, so the days of January 2025 belong to no version.
    QStringList versions;
    db::Query q(db(),
        QStringLiteral("SELECT BGN_DATE || '~' || COALESCE(END_DATE, '') FROM %1 ORDER BY BGN_DATE")
            .arg(set().versions));
    q.exec();
    while (q.next())
        versions << q.str(0);
    EXPECT_EQ(versions,
        QStringList({ "2022-01-01~2022-12-31", "2023-01-01~2023-12-31", "2024-01-01~2024-12-31", "2025-02-01~" }));
}

// Runs each test of the class twice: false opens the primary tables and true the secondary ones.
// The generator puts those words in the test names in place of an index.
INSTANTIATE_TEST_SUITE_P(Sets, OrgScreenBothSets, ::testing::Values(false, true),
    [](const auto &info) { return info.param ? std::string("Second") : std::string("Primary"); });

// Moves 판매팀 (1100) under 관리본부 (2000) in the 2024 version and reads the flattened chart on a day of
// each version, since both versions hold a row for that department.
TEST_F(OrgScreenTest, ChangingAParentChangesThePathsFromThatVersionOn)
{
    seed(TOrgTableSet::primary(), true);
    open();
    page(TfrmQAI180::Page170DT);
    key(Qt::Key_F3);
    // The version is selected before the department: 1100 is in both versions, and the row edited
    // has to be the one of 2024.
    select(f->cdsQA170, "BGN_DATE", "2024-01-01");
    select(f->cdsQA170DT, "AFF_DEPT_CODE", "1100");
    key(Qt::Key_F5);
    enter("dbe170DTUp_Aff_Dept_Code", "2000");
    EXPECT_EQ(f->cdsQA170DT->fieldByName("UP_DEPT_NAME").asString(), "관리본부");
    key(Qt::Key_F2);
    ASSERT_EQ(f->Mode, 1) << dialogs.texts().join(u'\n').toStdString();

    EXPECT_EQ(chart("QA160MS_DATE", "2023-06-30"),
        QStringList({ "1|회사|0000", "2| 관리본부|00002000", "3|  판매팀|000020001100" }));
    // A department's line comes right after its parent's branch begins, not where its code would
    // sort it: 1100 now follows 2000, and its path is 0000 + 2000 + 1100.
    EXPECT_EQ(chart("QA160MS_DATE", "2024-06-30"),
        QStringList({ "1|회사|0000", "2| 영업본부|00001000", "2| 관리본부|00002000", "3|  판매팀|000020001100" }));
    EXPECT_EQ(
        scalar("SELECT R_CODE FROM QA160MS_DATE WHERE BGN_DATE = '2023-01-01' AND DEPT_CODE = '1100'"), "000020001100");

    // The tree is drawn for the selected version, on request only.
    select(f->cdsQA170, "BGN_DATE", "2023-01-01");
    EXPECT_EQ(f->trvDept->topLevelItemCount(), 0);
    f->btnDeptReLoad->click();
    EXPECT_EQ(treeLines(), QStringList({ "회사", " 관리본부", "  판매팀" }));
}

// Deletes and code changes of departments that other rows still use are refused; the rows stay.
TEST_F(OrgScreenTest, DepartmentsInUseCannotBeDeletedOrRecoded)
{
    seed(TOrgTableSet::primary());
    open();
    // One refused change on one page. The data set is a pointer to a member because the table of
    // cases is constant and is applied to the open form inside the loop.
    struct Case
    {
        int page;
        data::DataSet *TfrmQAI180::*dataSet;
        const char *field;
        const char *code;
        const char *newCode; // null: delete
        const char *message;
    } const cases[] = {
        { 0, &TfrmQAI180::cdsQA150MS, "DEPT_CODE", "M100", nullptr,
            "다른 자료에서 사용 중인 부서는 삭제할 수 없습니다." },
        { 0, &TfrmQAI180::cdsQA150MS, "DEPT_CODE", "M100", "M900",
            "다른 자료에서 사용 중인 부서의 코드는 변경할 수 없습니다." },
        { 1, &TfrmQAI180::cdsQA160MS, "AFF_DEPT_CODE", "1100", nullptr,
            "다른 자료에서 사용 중인 부서는 삭제할 수 없습니다." },
        { 1, &TfrmQAI180::cdsQA160MS, "AFF_DEPT_CODE", "1000", "1900",
            "다른 자료에서 사용 중인 부서의 코드는 변경할 수 없습니다." },
        { 3, &TfrmQAI180::cdsQA170DT, "AFF_DEPT_CODE", "1000", nullptr,
            "하위 부서가 있는 부서는 조직에서 삭제할 수 없습니다." },
        { 3, &TfrmQAI180::cdsQA170DT, "AFF_DEPT_CODE", "1000", "2000",
            "하위 부서가 있는 부서는 다른 부서로 바꿀 수 없습니다." },
    };
    const QStringList before = chart("QA160MS_DATE", "2024-06-30");
    // Since each case is refused and cancelled, the next one meets the same rows, and the counts
    // after the loop speak for the six cases together.
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.code) + (c.newCode ? " -> " + std::string(c.newCode) : " deleted"));
        dialogs.clear();
        page(c.page);
        // The form needs one search before it can browse; later cases find it already browsing.
        if (f->Mode == 0)
            key(Qt::Key_F3);
        data::DataSet *ds = f->*c.dataSet;
        select(ds, c.field, c.code);
        if (c.newCode) {
            key(Qt::Key_F5);
            // F5 puts the focus in the key field of the page, so typing into the focused control
            // serves the three pages without naming their fields.
            driver->type(driver->focused(), c.newCode);
            key(Qt::Key_F2);
            // A refused save stays in edit mode with the new code still in the field. F8 then
            // restores the row, which is why the field can be compared with the old code below.
            EXPECT_EQ(f->Mode, 2);
            key(Qt::Key_F8);
        } else {
            deleteCurrent();
        }
        // On a delete the refusal is the second text, after the one shown first by the delete
        // itself; on a recode it is the first.
        EXPECT_EQ(dialogs.texts().value(c.newCode ? 0 : 1), c.message);
        EXPECT_EQ(ds->fieldByName(c.field).asString(), c.code);
    }
    EXPECT_EQ(count("QA150MS"), "1");
    EXPECT_EQ(count("QA160MS"), "5");
    EXPECT_EQ(count("QA170DT"), "4");
    EXPECT_EQ(chart("QA160MS_DATE", "2024-06-30"), before);
    // A refusal must not leave a transaction open, or later work on this connection would fall
    // inside it.
    EXPECT_FALSE(db().inTransaction());
}

// A department hangs under a department of its version that the root reaches: not under itself,
// not below itself, not under a department the version lacks (the chart would drop it and all below
// it). The refused saves leave the tree as it was; a parent of the version is taken.
TEST_F(OrgScreenTest, AParentOutsideTheVersionOrBelowTheDepartmentIsRefused)
{
    seed(TOrgTableSet::primary());
    // 3000 exists as a personnel department but has no tree row, so it passes as a department and
    // fails as a parent.
    exec(QStringLiteral("INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME, DEPT_CODE, DEPT_TYPE, DEPT_AFF_YN, USE_YN)"
                        " VALUES ('3000', '기획본부', 'M100', '1', 'Y', 'Y')"));
    open();
    page(TfrmQAI180::Page170DT);
    key(Qt::Key_F3);
    const QStringList before = chart("QA160MS_DATE", "2024-06-30");
    // The department itself, its own child, and the department that is not in the version; the
    // three get the same message.
    for (const char *up : { "1000", "1100", "3000" }) {
        SCOPED_TRACE(up);
        dialogs.clear();
        select(f->cdsQA170DT, "AFF_DEPT_CODE", "1000");
        key(Qt::Key_F5);
        enter("dbe170DTUp_Aff_Dept_Code", up);
        key(Qt::Key_F2);
        EXPECT_EQ(dialogs.texts(), QStringList({ procs::chartParentRefusal() }));
        EXPECT_EQ(f->Mode, 2);
        key(Qt::Key_F8);
    }
    EXPECT_EQ(scalar("SELECT UP_AFF_DEPT_CODE FROM QA170DT WHERE AFF_DEPT_CODE = '1000'"), "0000");
    EXPECT_EQ(chart("QA160MS_DATE", "2024-06-30"), before);

    dialogs.clear();
    select(f->cdsQA170DT, "AFF_DEPT_CODE", "1000");
    key(Qt::Key_F5);
    enter("dbe170DTUp_Aff_Dept_Code", "2000");
    key(Qt::Key_F2);
    ASSERT_EQ(f->Mode, 1) << dialogs.texts().join(u'\n').toStdString();
    // The row of 1100 was not touched, yet its path grows from 000010001100 to 0000200010001100:
    // moving 1000 under 2000 takes the branch below it along.
    EXPECT_EQ(scalar("SELECT R_CODE FROM QA160MS_DATE WHERE DEPT_CODE = '1100'"), "0000200010001100");
}

// Unused departments are deleted or recoded; the chart is rebuilt with the change.
TEST_F(OrgScreenTest, UnusedDepartmentsAndLeafRowsAreDeletedOrRecoded)
{
    seed(TOrgTableSet::primary());
    open();
    page(TfrmQAI180::Page160MS);
    key(Qt::Key_F3);
    // 9000 is a department without a tree row in the seeded chart, which is what lets it be
    // recoded and deleted.
    select(f->cdsQA160MS, "AFF_DEPT_CODE", "9000");
    key(Qt::Key_F5);
    EXPECT_EQ(driver->focused(), "dbe160MSAff_Dept_Code");
    driver->type("dbe160MSAff_Dept_Code", "9100");
    key(Qt::Key_F2);
    ASSERT_EQ(f->Mode, 1) << dialogs.texts().join(u'\n').toStdString();
    // Only the code changed; the name 재무팀 and the type 4 came along to the new key.
    EXPECT_EQ(scalar("SELECT AFF_DEPT_NAME || DEPT_TYPE FROM QA160MS WHERE AFF_DEPT_CODE = '9100'"), "재무팀4");
    // No select is needed: the save leaves the cursor on the recoded row.
    deleteCurrent();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QA160MS WHERE AFF_DEPT_CODE IN ('9000', '9100')"), "0");
    EXPECT_EQ(f->lblRecordCount->text(), "RecordCount : 4");

    // A leaf of the chart goes, and with it its line of the flattened chart.
    page(TfrmQAI180::Page170DT);
    // 1100 has nothing below it, so unlike 1000 it may leave the tree; the department itself stays
    // in its own table.
    select(f->cdsQA170DT, "AFF_DEPT_CODE", "1100");
    deleteCurrent();
    EXPECT_EQ(chart("QA160MS_DATE", "2024-06-30"),
        QStringList({ "1|회사|0000", "2| 영업본부|00001000", "2| 관리본부|00002000" }));
    EXPECT_EQ(f->cdsQA170DT->recordCount(), 3);
}

// The start date is the key that ties tree rows to their version, so moving it has to rewrite the
// four tree rows and the flattened chart, and deleting a version has to remove both.
TEST_F(OrgScreenTest, AVersionGoesWithItsTreeAndANewStartDateTakesItAlong)
{
    seed(TOrgTableSet::primary(), true);
    open();
    page(TfrmQAI180::Page170MS);
    key(Qt::Key_F3);
    EXPECT_EQ(f->cdsQA170MS->fieldByName("BGN_DATE").asString(), "2024-01-01"); // newest first
    key(Qt::Key_F5);
    EXPECT_EQ(driver->focused(), "med170MSBgn_Date");
    driver->type("med170MSBgn_Date", "20240301");
    key(Qt::Key_F2);
    ASSERT_EQ(f->Mode, 1) << dialogs.texts().join(u'\n').toStdString();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QA170DT WHERE BGN_DATE = '2024-03-01'"), "4");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QA170MS WHERE BGN_DATE = '2024-01-01'"), "0");
    // 2024-02-01 now lies between the end of the 2023 version and the new start on 2024-03-01, so
    // no chart holds on that day.
    EXPECT_EQ(chart("QA160MS_DATE", "2024-02-01"), QStringList());
    EXPECT_EQ(chart("QA160MS_DATE", "2024-03-01").size(), 4);

    select(f->cdsQA170MS, "BGN_DATE", "2023-01-01");
    deleteCurrent();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QA170DT WHERE BGN_DATE = '2023-01-01'"), "0");
    EXPECT_EQ(chart("QA160MS_DATE", "2023-06-30"), QStringList());
    // Deleting the 2023 version rebuilds nothing away from the other one: its four lines are still
    // there.
    EXPECT_EQ(chart("QA160MS_DATE", "2024-06-30").size(), 4);
    EXPECT_EQ(f->cdsQA170MS->recordCount(), 1);
}

// Each page refuses a save without its required fields (a chart row's parent but the root's);
// nothing is written and the form stays in insert mode.
TEST_F(OrgScreenTest, RequiredFieldsAreAskedForInOrder)
{
    seed(TOrgTableSet::primary());
    open();
    // The fields typed after F4, the message expected and the field that must get the focus.
    // Within a page the cases follow the order of the checks: on the chart page the department is
    // asked for first, then the sort order, then the parent. A department code of three characters
    // gets a message of its own, and 20241341, which is no date, counts as a missing start date.
    struct Case
    {
        int page;
        QList<QPair<QString, QString>> typed;
        const char *message;
        const char *focus;
    } const cases[] = {
        { 0, {}, "부서코드는 반드시 입력하세요", "dbe150MSDept_Code" },
        { 0, { { "dbe150MSDept_Code", "M200" } }, "관리부서명은 반드시 입력하세요", "dbe150MSDept_Name" },
        { 1, { { "dbe160MSAff_Dept_Name", "새부서" } }, "부서코드는 반드시 입력하세요", "dbe160MSAff_Dept_Code" },
        { 1, { { "dbe160MSAff_Dept_Code", "3000" } }, "인사부서명은 반드시 입력하세요", "dbe160MSAff_Dept_Name" },
        { 1, { { "dbe160MSAff_Dept_Code", "300" }, { "dbe160MSAff_Dept_Name", "새부서" } },
            "부서코드는 4자리로 입력하세요", "dbe160MSAff_Dept_Code" },
        { 2, { { "med170MSEnd_Date", "20241231" } }, "사용시작일은 반드시 입력하세요", "med170MSBgn_Date" },
        { 2, { { "med170MSBgn_Date", "20241341" } }, "사용시작일은 반드시 입력하세요", "med170MSBgn_Date" },
        { 3, { { "dbe170DTSort_Ord", "3" } }, "부서는 반드시 입력하세요", "dbe170DTAff_Dept_Code" },
        { 3, { { "dbe170DTAff_Dept_Code", "9000" } }, "정렬순서는 반드시 입력하세요", "dbe170DTSort_Ord" },
        { 3, { { "dbe170DTAff_Dept_Code", "9000" }, { "dbe170DTSort_Ord", "3" } }, "상위부서는 반드시 입력하세요",
            "dbe170DTUp_Aff_Dept_Code" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        page(c.page);
        if (f->Mode == 0)
            key(Qt::Key_F3);
        key(Qt::Key_F4);
        for (const auto &[name, text] : c.typed)
            enter(name, text);
        dialogs.clear();
        key(Qt::Key_F2);
        EXPECT_EQ(f->Mode, 3);
        // The last text is compared. With an empty log the index is -1, for which value() gives an
        // empty string, so the test fails here instead of stopping the program.
        EXPECT_EQ(dialogs.texts().value(dialogs.texts().size() - 1), c.message);
        EXPECT_EQ(dialogs.shown().value(0).caption, "입력오류");
        EXPECT_EQ(driver->focused(), c.focus);
        key(Qt::Key_F8);
    }
    // The counts of the seeded rows: a refused save that wrote anything would raise one of them.
    EXPECT_EQ(QStringList({ count("QA150MS"), count("QA160MS"), count("QA170MS"), count("QA170DT") }),
        QStringList({ "1", "5", "1", "4" }));
}

// Covers the look-up of a department from typed text: a full code with one match, a code without
// one, an incomplete code, the parent's pop-up list and the finder above the grid.
TEST_F(OrgScreenTest, DepartmentCodesAreLookedUpWhenComplete)
{
    seed(TOrgTableSet::primary());
    open();
    page(TfrmQAI180::Page170DT);
    key(Qt::Key_F3);
    key(Qt::Key_F4);
    // Four characters with one match fill code and name without a window.
    enter("dbe170DTAff_Dept_Code", "9000");
    EXPECT_EQ(f->cdsQA170DT->fieldByName("AFF_DEPT_NAME").asString(), "재무팀");
    // A typed "_" is no wildcard: no single match, the look-up window opens (and is cancelled).
    enter("dbe170DTAff_Dept_Code", "9_00");
    EXPECT_EQ(f->cdsQA170DT->fieldByName("AFF_DEPT_NAME").asString(), "");
    EXPECT_EQ(dialogs.dialogs().size(), 1);
    dialogs.clear();
    // Fills code and name again, so that the next entry has something to clear. The log was
    // emptied just before, so the check below covers both entries.
    enter("dbe170DTAff_Dept_Code", "9000");
    // Three characters clear both.
    enter("dbe170DTAff_Dept_Code", "900");
    EXPECT_EQ(f->cdsQA170DT->fieldByName("AFF_DEPT_CODE").asString(), "");
    EXPECT_EQ(f->cdsQA170DT->fieldByName("AFF_DEPT_NAME").asString(), "");
    EXPECT_TRUE(dialogs.dialogs().isEmpty());

    // A finance department is never offered as a parent, in either list choice.
    for (int use : { 0, 1 }) {
        f->cmb170DTDept_Use->setCurrentIndex(use);
        QStringList codes;
        // The handler runs inside the click further down, while the window is open, so it may hold
        // the local list by reference. It collects the first column of each row, with rows counted
        // from 1, and accepts the second row.
        dialogs.answerDialog([&](QDialog &dialog) {
            auto &wnd = dynamic_cast<TfrmPopupWnd &>(dialog);
            for (int i = 1; i <= wnd.rowCount(); ++i) {
                wnd.cdsPopup->setRecNo(i);
                codes << wnd.currentValues().at(0);
            }
            wnd.cdsPopup->setRecNo(2);
            return mrOk;
        });
        f->ppw170DTUp_Aff_Dept_Code->click();
        // Sorted because the order of the window is not what is tested; the finance department
        // 9000 must be missing from the list.
        codes.sort();
        EXPECT_EQ(codes, QStringList({ "0000", "1000", "1100", "2000" }));
    }
    // Which department the second row holds depends on the window's order, so the name is compared
    // with the table's own instead of a fixed text.
    EXPECT_FALSE(f->cdsQA170DT->fieldByName("UP_AFF_DEPT_CODE").asString().isEmpty());
    EXPECT_EQ(f->cdsQA170DT->fieldByName("UP_DEPT_NAME").asString(),
        scalar("SELECT AFF_DEPT_NAME FROM QA160MS WHERE AFF_DEPT_CODE = '"
            + f->cdsQA170DT->fieldByName("UP_AFF_DEPT_CODE").asString() + "'"));

    // The finder shows the department found, on the personnel page among personnel departments.
    key(Qt::Key_F8);
    page(TfrmQAI180::Page160MS);
    // Part of a name is enough: the finder replaces it with the code and shows the full name
    // beside it.
    enter("edtDept_Sear_Code", "판매");
    EXPECT_EQ(f->edtDept_Sear_Code->text(), "1100");
    EXPECT_EQ(f->edtDept_Sear_Name->text(), "판매팀");
}

// Checks the sort order of two pages, the input fields that follow the current row, and the
// buttons and tabs that change with the page.
TEST_F(OrgScreenTest, PagesSortTheirOwnWayAndOnlyTheChartExports)
{
    seed(TOrgTableSet::primary());
    // A100 is inserted last and sorts before M100, so finding it as the first row shows that the
    // page orders by code. Its N also selects the second button of the use group.
    exec("INSERT INTO QA150MS (DEPT_CODE, DEPT_NAME, USE_YN) VALUES ('A100', '지원', 'N')");
    open();
    key(Qt::Key_F3);
    EXPECT_EQ(f->cdsQA150MS->fieldByName("DEPT_CODE").asString(), "A100");
    EXPECT_EQ(f->cdsQA150MS->fieldByName("USE_NAME").asString(), "N: 미사용");
    EXPECT_EQ(f->rgp150MSUse_YN->itemIndex(), 1);
    EXPECT_FALSE(f->bbtExcel->isEnabled());
    EXPECT_FALSE(f->bbtPrint->isVisible());

    page(TfrmQAI180::Page160MS);
    f->RadioGroup1->button(1)->click();
    QStringList names;
    for (int i = 1; i <= f->cdsQA160MS->recordCount(); ++i) {
        f->cdsQA160MS->setRecNo(i);
        names << f->cdsQA160MS->fieldByName("AFF_DEPT_NAME").asString();
    }
    EXPECT_EQ(names, QStringList({ "관리본부", "영업본부", "재무팀", "판매팀", "회사" }));
    // The loop has left the cursor on the last row, 회사, and the type group shows that row. The
    // sort choice of the management page is its own and stays at its first entry.
    EXPECT_EQ(f->rgp160MSDept_Type->itemIndex(), 0);
    EXPECT_EQ(f->rgp150MSSortOrd->itemIndex(), 0);
    EXPECT_EQ(f->pgcInputStatus->currentIndex(), TfrmQAI180::Page160MS);
    EXPECT_FALSE(f->pgcInputStatus->isTabVisible(TfrmQAI180::Page150MS));

    page(TfrmQAI180::Page170DT);
    EXPECT_TRUE(f->bbtExcel->isEnabled());
    page(TfrmQAI180::Page170MS);
    EXPECT_FALSE(f->bbtExcel->isEnabled());
}

// Draws the tree twice: once before any search, which is refused, and once from a flattened chart
// changed by hand so that its indents no longer form a tree.
TEST_F(OrgScreenTest, TheTreeNeedsASearchAndStopsAtALineTooDeep)
{
    seed(TOrgTableSet::primary());
    open();
    f->btnDeptReLoad->click();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().at(0).caption, "조회오류");
    EXPECT_EQ(dialogs.shown().at(0).text, "조회를 먼저 하세요");

    // A line two levels below the one before it ends the drawing after the lines before it.
    exec("UPDATE QA160MS_DATE SET L_NAME = '   판매팀' WHERE DEPT_CODE = '1100'");
    // Puts 관리본부 behind the line that is too deep. Its own indent is fine, so its absence from the
    // tree shows that the drawing ends at the bad line and does not just skip it.
    exec("UPDATE QA160MS_DATE SET SORT_ORD = 9 WHERE DEPT_CODE = '2000'");
    page(TfrmQAI180::Page170DT);
    f->btnDeptReLoad->click();
    EXPECT_EQ(dialogs.dialogs(), QStringList({ "TFrmError" }));
    EXPECT_EQ(treeLines(), QStringList({ "회사", " 영업본부" }));

    // Closing the chart hides the tree panel.
    f->btnDeptTreeClose->click();
    EXPECT_FALSE(f->chkDeptTree->isChecked());
    EXPECT_FALSE(f->panDeptTree->isVisible());
}

} // namespace
