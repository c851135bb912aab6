/*
 * Exercises the list and record screen bases through three small screens that differ in the
 * options they set. A search loads the lists from test tables and enters Mode 1; cancel then ends
 * browsing with Mode 0, while cancel from an edited or new row returns to Mode 1. The tests call
 * the button handlers directly and read back the mode, the record count, the open lists and the
 * input controls. Options are set before the step they influence, since the bases consult them
 * during that step. The screens declare Q_OBJECT in a source file, which is why the moc output is
 * included at the end.
 */
#include "FormFixture.h"

#include "framework/forms/FormBuilder.h"
#include "framework/forms/ListForm.h"
#include "framework/forms/RecordForm.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/MaskEdit.h"
#include "tests/support/FormDriver.h"

#include <QTabWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace insa;
using insa::forms::Builder;
using insa::test::FormDriver;

namespace {

// Reloads a list from one table. The table name is joined into the SQL because an identifier
// cannot be bound as a parameter, so callers pass literals. Ordering by CODE fixes which row is
// current after loading, for example A1 of A1 and A2.
void openRows(db::Connection &db, data::DataSet *list, const char *table)
{
    list->close();
    db::Query q(
        db, QStringLiteral("SELECT CODE, NAME FROM ") + QLatin1String(table) + QStringLiteral(" ORDER BY CODE"));
    q.exec();
    list->open(q);
}

// A list screen on the base, for these tests only: ZT_A rows in the counted list, which closes
// when browsing ends, and ZT_B rows in a list kept then. Export only while `exportable`.
class TfrmZQT003 : public TfrmListForm
{
    Q_OBJECT
public:
    explicit TfrmZQT003(QWidget *parent = nullptr)
        : TfrmListForm(parent)
    {
        setObjectName(QStringLiteral("frmZQT003"));
        cdsA = Builder::dataSet(this, QStringLiteral("cdsA"));
        cdsB = Builder::dataSet(this, QStringLiteral("cdsB"));
        Builder(panDisp).grid(QStringLiteral("rgrA"), cdsA, { { QStringLiteral("CODE"), QStringLiteral("코드"), 80 } });
        // The first list registered is the counted one unless SetCountedList names another, so the
        // order of these two calls matters.
        AddList(cdsA);
        AddList(cdsB, AtBrowseEnd::Keep);
    }

    // Refreshing once at creation gives the count and the buttons a defined state before the first
    // search, and is why stateSets is already at least 1 then.
    void FormCreate() override
    {
        TfrmListForm::FormCreate();
        RefreshListState();
    }

    // Both lists are loaded before the refresh, so that the count and the buttons reflect the new
    // rows whichever list is counted.
    void DoSearch() override
    {
        openRows(dbsDB(), cdsA, "ZT_A");
        openRows(dbsDB(), cdsB, "ZT_B");
        RefreshListState();
    }

    void keepEmptyList() { CloseEmptyList = false; }
    // Makes the second list the counted one. The flag says whether it is closed when a search
    // finds nothing.
    void countB(bool closeWhenEmpty) { SetCountedList(cdsB, closeWhenEmpty); }

    insa::data::DataSet *cdsA = nullptr;
    insa::data::DataSet *cdsB = nullptr;
    // Read when the list state is next set, so a change shows on the buttons after the next
    // refresh and not at once.
    bool exportable = true;
    int stateSets = 0;
    int ended = 0;

protected:
    // The screen only gives permission here. The base combines it with the count: with AllowExcel
    // at 1 the button is still disabled while the counted list has no rows.
    void ListStateSet() override
    {
        ++stateSets;
        AllowExcel = exportable ? 1 : 0;
    }
    void BrowsingEnded() override { ++ended; }
};

// A record screen with a list per tab, for these tests only: ZT_A on the first page, ZT_B on the
// second, each with its own input panel and code edit.
class TfrmZQT004 : public TfrmRecordForm
{
    Q_OBJECT
public:
    explicit TfrmZQT004(QWidget *parent = nullptr)
        : TfrmRecordForm(parent)
    {
        setObjectName(QStringLiteral("frmZQT004"));
        pages = new QTabWidget(panDisp);
        panDisp->contentLayout()->addWidget(pages);
        // Builds both pages alike. Control names carry the index, so page 0 has dedCODE0, edtNOTE0
        // and rgr0, while the panels end in A and B, the names the tests look up.
        for (int i = 0; i < 2; ++i) {
            auto *page = new QWidget(pages);
            pages->addTab(page, i == 0 ? QStringLiteral("가") : QStringLiteral("나"));
            auto *list = Builder::dataSet(this, i == 0 ? QStringLiteral("cdsA") : QStringLiteral("cdsB"));
            auto *input = new widgets::Panel(page);
            input->setObjectName(i == 0 ? QStringLiteral("panInputA") : QStringLiteral("panInputB"));
            Builder in(input);
            auto *code = in.dbEdit(
                QStringLiteral("dedCODE%1").arg(i), QStringLiteral("코드"), list, QStringLiteral("CODE"), 80);
            // Not bound to the list, unlike the code edit, so its text changes only when a test or
            // the form sets it. That makes it the probe for clearing the input.
            notes[i] = in.edit(QStringLiteral("edtNOTE%1").arg(i), QStringLiteral("메모"), 80);
            auto *grid = Builder(page, new QVBoxLayout(page))
                             .grid(QStringLiteral("rgr%1").arg(i), list,
                                 { { QStringLiteral("CODE"), QStringLiteral("코드"), 80 } });
            // Ties the page to its list, grid and input panel. The edits in the last argument are
            // the key controls, which are locked while an existing row is edited.
            AddRecordPage(page, list, grid, input, { code });
            lists[i] = list;
            codes[i] = code;
        }
        // From here on a change of tab moves the record cycle, the count and the input to the list
        // of the page shown.
        FollowPages(pages);
    }

    // Loads both lists whichever page is shown, so switching tabs needs no new search. State 1
    // then shows the current row.
    void DoSearch() override
    {
        openRows(dbsDB(), lists[0], "ZT_A");
        openRows(dbsDB(), lists[1], "ZT_B");
        SetInputState(1);
    }

    insa::data::DataSet *current() const { return recordList(); }
    void keepInputOnNew() { ClearInputOnNew = false; }
    void noRowAtBrowseEnd() { RowShownAtBrowseEnd = false; }

    // Starts at a value that is none of the states the tests expect, so a hook that was never
    // called cannot pass for state 0.
    int lastState = -1;

protected:
    void InputStateSet(int state) override { lastState = state; }

public:
    QTabWidget *pages = nullptr;
    insa::data::DataSet *lists[2] = {};
    insa::widgets::DBEdit *codes[2] = {};
    insa::widgets::Edit *notes[2] = {};
};

// A record screen with an unbound date edit named after its field, for these tests only: ZT_D rows
// with their day, in a list that no grid of the display panel shows (Cancel in Mode 1 empties
// those).
class TfrmZQT005 : public TfrmRecordForm
{
    Q_OBJECT
public:
    explicit TfrmZQT005(QWidget *parent = nullptr)
        : TfrmRecordForm(parent)
    {
        setObjectName(QStringLiteral("frmZQT005"));
        cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
        SetRecordList(cdsDef, nullptr);
        // The control's name is "med" followed by the field name WORK_DATE; the base finds the
        // field for an unbound edit through that name.
        medWORK_DATE = Builder(panInput).dateEdit(QStringLiteral("medWORK_DATE"), QStringLiteral("일자"));
        edtNOTE = Builder(panInput).edit(QStringLiteral("edtNOTE"), QStringLiteral("메모"), 80);
    }

    // Has its own query because ZT_D holds WORK_DATE and has no NAME column, which openRows
    // selects.
    void DoSearch() override
    {
        cdsDef->close();
        db::Query q(dbsDB(), QStringLiteral("SELECT CODE, WORK_DATE FROM ZT_D ORDER BY CODE"));
        q.exec();
        cdsDef->open(q);
        SetInputState(1);
    }

    // Tells the base to leave the unbound controls alone, as a screen does that fills them itself.
    void loadOwnControls() { LoadUnboundControls = false; }
    void closeAtBrowseEnd() { CloseRecordListsAtBrowseEnd(); }
    using IdleInput = TfrmRecordForm::IdleInput;
    void inputWhenIdle(IdleInput rule) { InputWhenIdle = rule; }

    insa::widgets::MaskEdit *medWORK_DATE = nullptr;
    insa::widgets::Edit *edtNOTE = nullptr;
    int shown = 0;

protected:
    // Counts the rows shown, which goes on even when the base does not fill the unbound controls.
    void RecordShown() override { ++shown; }
};

class ListFormTest : public FormFixture
{
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        for (const char *table : { "ZT_A", "ZT_B" })
            db().execute(QStringLiteral("CREATE TABLE ") + QLatin1String(table)
                + QStringLiteral(" (CODE VARCHAR(10) NOT NULL PRIMARY KEY, NAME VARCHAR(40))"));
    }
    // Inserts rows that have a code and a NULL name. The codes are joined into the SQL as they
    // are, so they must not contain a quote.
    void rows(const char *table, std::initializer_list<const char *> codes)
    {
        for (const char *code : codes)
            db().execute(QStringLiteral("INSERT INTO ") + QLatin1String(table) + QStringLiteral(" VALUES ('")
                + QLatin1String(code) + QStringLiteral("', NULL)"));
    }
    // ZT_D: codes with a day.
    void days()
    {
        db().execute(
            QStringLiteral("CREATE TABLE ZT_D (CODE VARCHAR(10) NOT NULL PRIMARY KEY, WORK_DATE VARCHAR(10))"));
        // Only the second date contains "04", which is how a test tells whether the edit followed
        // the list from D1 to D2.
        db().execute(QStringLiteral("INSERT INTO ZT_D VALUES ('D1', '2026-03-02'), ('D2', '2026-04-01')"));
    }
};

TEST_F(ListFormTest, TheCountedListGivesTheCountAndBrowsingsEndClosesOnlyTheListsThatClose)
{
    rows("ZT_A", { "A1", "A2", "A3" });
    rows("ZT_B", { "B1" });
    auto *f = keep(forms::createForm<TfrmZQT003>());
    FormDriver d(f);
    f->bbtSearchClick();
    EXPECT_EQ(f->RecordCount, 3);
    EXPECT_EQ(f->lblRecordCount->text(), "RecordCount : 3");
    EXPECT_TRUE(f->bbtExcel->isEnabled());

    // Cancel in Mode 1 ends browsing. The count falls to 0 because the counted list is closed,
    // although the other list stays open with its row.
    f->bbtCancelClick();
    EXPECT_EQ(f->Mode, 0);
    EXPECT_FALSE(f->cdsA->isActive());
    EXPECT_TRUE(f->cdsB->isActive());
    EXPECT_EQ(f->ended, 1);
    EXPECT_EQ(f->RecordCount, 0);
    EXPECT_EQ(f->lblRecordCount->text(), "RecordCount : 0");
    EXPECT_TRUE(f->bbtSearch->isEnabled());
}

TEST_F(ListFormTest, AnEmptySearchClosesTheCountedListAndTheScreensStateDecidesTheButtons)
{
    rows("ZT_A", { "A1" });
    auto *f = keep(forms::createForm<TfrmZQT003>());
    FormDriver d(f);
    // Taken after creation, so the check below covers the one refresh made by the search and does
    // not depend on how many creation needs.
    const int created = f->stateSets;
    EXPECT_GE(created, 1);
    f->exportable = false;
    f->bbtSearchClick();
    EXPECT_EQ(f->stateSets, created + 1);
    EXPECT_EQ(f->RecordCount, 1);
    // One row was found, so it is the screen's refusal alone that disables Excel. Print does not
    // depend on that permission and stays enabled.
    EXPECT_FALSE(f->bbtExcel->isEnabled());
    EXPECT_TRUE(f->bbtPrint->isEnabled());

    db().execute(QStringLiteral("DELETE FROM ZT_A"));
    // Leaves Mode 1 first, so that the next search starts from the idle screen again.
    f->bbtCancelClick();
    f->exportable = true;
    f->bbtSearchClick();
    EXPECT_EQ(f->RecordCount, 0);
    EXPECT_FALSE(f->cdsA->isActive());
    // The opposite case: the screen permits the export, but there are no rows.
    EXPECT_FALSE(f->bbtExcel->isEnabled());
}

TEST_F(ListFormTest, AScreenThatAddsIntoAnEmptyListKeepsItOpen)
{
    auto *f = keep(forms::createForm<TfrmZQT003>());
    FormDriver d(f);
    f->keepEmptyList();
    // ZT_A has no rows here, so the search enters Mode 1 with an open list and a count of 0.
    f->bbtSearchClick();
    EXPECT_EQ(f->Mode, 1);
    EXPECT_EQ(f->RecordCount, 0);
    EXPECT_TRUE(f->cdsA->isActive());
    // Browsing's end still closes it.
    f->bbtCancelClick();
    EXPECT_FALSE(f->cdsA->isActive());
}

TEST_F(ListFormTest, TheCountedListNamedByTheScreenClosesWhenEmptyOnlyIfItSaysSo)
{
    rows("ZT_A", { "A1", "A2" });
    for (const bool closes : { true, false }) {
        SCOPED_TRACE(closes);
        auto *f = keep(forms::createForm<TfrmZQT003>());
        FormDriver d(f);
        f->countB(closes);
        f->bbtSearchClick();
        // The count is the named list's, not the first registered one's.
        EXPECT_EQ(f->RecordCount, 0);
        EXPECT_EQ(f->lblRecordCount->text(), "RecordCount : 0");
        EXPECT_EQ(f->cdsB->isActive(), !closes);
        // The first list has two rows and stays open; the closing rule looks at the counted list.
        EXPECT_TRUE(f->cdsA->isActive());
        EXPECT_FALSE(f->bbtExcel->isEnabled());

        rows("ZT_B", { "B1" });
        f->bbtCancelClick();
        f->bbtSearchClick();
        EXPECT_EQ(f->RecordCount, 1);
        EXPECT_TRUE(f->bbtExcel->isEnabled());
        // Empties the table again, because the first half of the next pass relies on a search that
        // finds nothing in ZT_B.
        db().execute(QStringLiteral("DELETE FROM ZT_B"));
    }
}

TEST_F(ListFormTest, TheRecordCycleWorksOnTheListOfThePageShown)
{
    rows("ZT_A", { "A1", "A2" });
    rows("ZT_B", { "B1" });
    auto *f = keep(forms::createForm<TfrmZQT004>());
    FormDriver d(f);
    f->bbtSearchClick();
    EXPECT_EQ(f->current(), f->lists[0]);
    EXPECT_EQ(f->RecordCount, 2);

    f->pages->setCurrentIndex(1);
    EXPECT_EQ(f->current(), f->lists[1]);
    EXPECT_EQ(f->RecordCount, 1);
    EXPECT_EQ(f->codes[1]->text(), "B1");

    // Edit locks the page's own key; cancel drops the change on that page's list only.
    f->bbtEditClick();
    EXPECT_TRUE(f->lists[1]->isEditing());
    EXPECT_FALSE(f->lists[0]->isEditing());
    // isEnabledTo asks about the edit and its parents below the panel. A plain isEnabled would
    // also be false if the panel or the page were disabled, and would not prove that the key
    // itself is locked.
    EXPECT_FALSE(f->codes[1]->isEnabledTo(f->findChild<QWidget *>(QStringLiteral("panInputB"))));
    EXPECT_TRUE(f->codes[0]->isEnabledTo(f->findChild<QWidget *>(QStringLiteral("panInputA"))));
    // Written to the field directly, since the bound edit is locked. Cancel has to bring back B1.
    f->lists[1]->fieldByName(QStringLiteral("CODE")).setAsString(QStringLiteral("BX"));
    f->bbtCancelClick();
    EXPECT_EQ(f->Mode, 1);
    EXPECT_EQ(f->lists[1]->fieldByName(QStringLiteral("CODE")).asString(), "B1");

    // New starts a row on the page shown.
    f->bbtAddClick();
    EXPECT_TRUE(f->lists[1]->isEditing());
    EXPECT_EQ(f->lists[0]->recordCount(), 2);
    f->bbtCancelClick();
    // Cancel drops the started row, so the count is back at 1.
    EXPECT_EQ(f->lists[1]->recordCount(), 1);

    f->pages->setCurrentIndex(0);
    EXPECT_EQ(f->RecordCount, 2);
    EXPECT_EQ(f->codes[0]->text(), "A1");
}

TEST_F(ListFormTest, ANewRowEmptiesTheInputUnlessTheScreenKeepsItsValues)
{
    rows("ZT_A", { "A1" });
    auto *f = keep(forms::createForm<TfrmZQT004>());
    FormDriver d(f);
    f->bbtSearchClick();
    f->notes[0]->setText(QStringLiteral("memo"));
    f->bbtAddClick();
    EXPECT_EQ(f->notes[0]->text(), "");
    f->bbtCancelClick();

    // With the option off, the new row leaves the unbound note alone. The code edit is bound and
    // still empties, because it shows the new row's field.
    f->keepInputOnNew();
    f->notes[0]->setText(QStringLiteral("memo"));
    f->bbtAddClick();
    EXPECT_TRUE(f->lists[0]->isEditing());
    EXPECT_EQ(f->notes[0]->text(), "memo");
    EXPECT_EQ(f->codes[0]->text(), "");
}

TEST_F(ListFormTest, AShownRowFillsTheUnboundDateEditsUnlessTheScreenFillsItsOwn)
{
    days();
    for (const bool own : { false, true }) {
        SCOPED_TRACE(own);
        auto *f = keep(forms::createForm<TfrmZQT005>());
        FormDriver d(f);
        if (own)
            f->loadOwnControls();
        // The search shows D1 and next() moves to D2. If the form fills the edit its text then
        // contains "04"; if the screen fills its own, the edit stays as it was.
        f->bbtSearchClick();
        f->cdsDef->next();
        EXPECT_EQ(f->medWORK_DATE->text().contains(QStringLiteral("04")), !own);
        // At least one call for the first row and one for the move, in both passes.
        EXPECT_GE(f->shown, 2);
    }
}

TEST_F(ListFormTest, TheRecordListStaysListedAtBrowsingsEndUnlessTheScreenClosesIt)
{
    days();
    for (const bool close : { false, true }) {
        SCOPED_TRACE(close);
        auto *f = keep(forms::createForm<TfrmZQT005>());
        FormDriver d(f);
        if (close)
            f->closeAtBrowseEnd();
        f->bbtSearchClick();
        f->bbtCancelClick();
        EXPECT_EQ(f->Mode, 0);
        EXPECT_EQ(f->cdsDef->isActive(), !close);
        // A list that is kept still counts its two rows in Mode 0; a closed one counts 0.
        EXPECT_EQ(f->RecordCount, close ? 0 : 2);
    }
}

TEST_F(ListFormTest, BrowsingsEndShowsTheRowOrNothingAsTheScreenChooses)
{
    rows("ZT_A", { "A1" });
    for (const bool rowShown : { true, false }) {
        SCOPED_TRACE(rowShown);
        auto *f = keep(forms::createForm<TfrmZQT004>());
        FormDriver d(f);
        if (!rowShown)
            f->noRowAtBrowseEnd();
        f->bbtSearchClick();
        f->bbtCancelClick();
        EXPECT_EQ(f->Mode, 0);
        // State 1 means that the row is shown again, state 0 that nothing is selected.
        EXPECT_EQ(f->lastState, rowShown ? 1 : 0);
        // Browsing's end from an edited row goes back to the row either way.
        f->bbtSearchClick();
        f->bbtEditClick();
        f->bbtCancelClick();
        EXPECT_EQ(f->Mode, 1);
        EXPECT_EQ(f->lastState, 1);
    }
}

TEST_F(ListFormTest, NothingSelectedOrANewRowEmptiesAndOpensTheInputAsTheScreenSays)
{
    using Rule = TfrmZQT005::IdleInput;
    // idleTouches applies to state 0 and newTouches to state 2. Touching means both emptying the
    // input and enabling it, so one flag decides both checks.
    struct Case
    {
        Rule rule;
        bool idleTouches, newTouches;
    };
    days();
    // KeptWhenIdle is the mixed rule: state 0 leaves "memo" and the disabled edit as they are,
    // while state 2 clears the text and enables the edit.
    for (const Case &c : { Case { Rule::Cleared, true, true }, Case { Rule::KeptWhenIdle, false, true },
             Case { Rule::FollowsList, false, false } }) {
        SCOPED_TRACE(int(c.rule));
        for (const int state : { 0, 2 }) {
            SCOPED_TRACE(state);
            const bool touches = state == 0 ? c.idleTouches : c.newTouches;
            auto *f = keep(forms::createForm<TfrmZQT005>());
            FormDriver d(f);
            f->inputWhenIdle(c.rule);
            f->bbtSearchClick();
            // Set after the search, because the search itself sets an input state. Text together
            // with a disabled edit makes either kind of change visible.
            f->edtNOTE->setText(QStringLiteral("memo"));
            f->edtNOTE->setEnabled(false);
            f->SetInputState(state);
            EXPECT_EQ(f->edtNOTE->text(), touches ? "" : "memo");
            // Asked relative to the panel, so that the panel's own enabled state does not decide
            // the result.
            EXPECT_EQ(f->edtNOTE->isEnabledTo(f->panInput), touches);
        }
    }
}

} // namespace

#include "ListForm_test.moc"
