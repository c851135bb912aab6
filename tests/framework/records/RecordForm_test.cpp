/*
 * Drives a small record screen through search, new, edit, cancel and row changes, and checks its
 * mode, its controls and its dataset after each step. The tests call the button handlers directly;
 * these run the base's logic, which calls back into the screen's own search and its two hooks, and
 * the hooks record what they receive. Each test gets a fresh data module, placed in a global
 * before the screen is built, and the screen is deleted before the module goes. Dialogs are
 * scripted, so a refusal can be read back without a user.
 */
#include "framework/forms/FormBuilder.h"
#include "framework/forms/RecordForm.h"
#include "framework/lib/DataModule.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/MaskEdit.h"
#include "tests/support/FormDriver.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <QPointer>
#include <gtest/gtest.h>

using namespace insa;
using insa::test::FormDriver;
using insa::test::ScriptedDialogs;

namespace {

// A record screen on the base, used by these tests only: ZT_REC rows by code with a name and a
// plain date edit; the code is the key. A search for "거부" is refused.
class TfrmZQT002 : public TfrmRecordForm
{
    Q_OBJECT
public:
    // Q_OBJECT in a .cpp file needs the generated .moc file included at the end of this file;
    // without it the class does not link.
    explicit TfrmZQT002(QWidget *parent = nullptr)
        : TfrmRecordForm(parent)
    {
        using insa::forms::Builder;
        setObjectName(QStringLiteral("frmZQT002"));
        edtSearchNAME = Builder(panSearch).edit(QStringLiteral("edtSearchNAME"), QStringLiteral("이름"), 100);
        SetRecordList({ { QStringLiteral("CODE"), QStringLiteral("코드"), 80 },
            { QStringLiteral("NAME"), QStringLiteral("이름"), 150 },
            { QStringLiteral("BASE_DATE"), QStringLiteral("기준일"), 80 } });
        Builder in(panInput);
        dedCODE = in.dbEdit(QStringLiteral("dedCODE"), QStringLiteral("코드"), cdsDef, QStringLiteral("CODE"), 80);
        dedNAME = in.dbEdit(QStringLiteral("dedNAME"), QStringLiteral("이름"), cdsDef, QStringLiteral("NAME"), 150);
        // Unlike the two edits above, this one is given no dataset or field. The base has to carry
        // the text across: it fills the edit when a row is shown, and ControlExit() writes it
        // back.
        medBASE_DATE = in.dateEdit(QStringLiteral("medBASE_DATE"), QStringLiteral("기준일"));
        // The key control is locked while an existing row is edited and open for a new one. The
        // kept value is CODE as it stood when the edit began, and it is empty for a new row.
        SetKeyControls({ dedCODE });
        KeepValueOf(QStringLiteral("CODE"));
    }

    void DoSearch() override
    {
        // A refusal returns before the counter and the dataset are touched. It leaves Mode at 0,
        // and New, which runs this search when no list is open, then adds nothing.
        if (edtSearchNAME->text() == u"거부") {
            Refuse(edtSearchNAME, QStringLiteral("이름을 제대로 입력하세요."), QStringLiteral("조건오류"));
            Mode = 0;
            SetButtonState();
            return;
        }
        ++searches;
        // State 0 applies while the list is reloaded and state 1 once it is open again. An empty
        // result is left open here; closing it is up to the base, which keeps it open when New
        // asked for the search.
        SetInputState(0);
        cdsDef->close();
        // Sorting by code makes A1 the current row after a search, which the edit tests count on.
        db::Query q(dbsDB(), QStringLiteral("SELECT CODE, NAME, BASE_DATE FROM ZT_REC ORDER BY CODE"));
        q.exec();
        cdsDef->open(q);
        SetInputState(1);
    }

    QString kept() const { return KeptValue(); }
    QString value(const char *field) const { return Value(QLatin1String(field)); }

    insa::widgets::Edit *edtSearchNAME = nullptr;
    insa::widgets::DBEdit *dedCODE = nullptr;
    insa::widgets::DBEdit *dedNAME = nullptr;
    insa::widgets::MaskEdit *medBASE_DATE = nullptr;
    int searches = 0;
    // The states in the order the base reported them, so last() is the present one: 0 nothing
    // selected, 1 a row shown, 2 a new row, 3 a row being edited.
    QList<int> states;
    int shown = 0;

protected:
    void InputStateSet(int state) override { states << state; }
    void RecordShown() override { ++shown; }
};

class RecordFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_module = std::make_unique<TfrmZZD000>();
        m_module->setConnection(test::openTestDatabase());
        // The global has to be set before db() is first used below, because db() reaches the
        // connection through it.
        frmZZD000 = m_module.get();
        SessionEmpNo = QStringLiteral("1012345");
        db().execute(QStringLiteral("CREATE TABLE ZT_REC (CODE VARCHAR(10) NOT NULL PRIMARY KEY, NAME VARCHAR(40),"
                                    " BASE_DATE VARCHAR(10))"));
    }
    void TearDown() override
    {
        // The screen works on the module's connection, so it goes first, then the global, then the
        // module. Deleting a null pointer does nothing, so a screen that is already gone does no
        // harm here.
        delete m_form.data();
        frmZZD000 = nullptr;
        m_module.reset();
    }

    db::Connection &db() { return frmZZD000->dbsDB(); }
    void addRows()
    {
        db().execute(QStringLiteral("INSERT INTO ZT_REC VALUES ('A1', '가', '2026-01-01')"));
        db().execute(QStringLiteral("INSERT INTO ZT_REC VALUES ('B2', '나', NULL)"));
    }
    // One screen per test: m_form holds the latest one, and that is the one TearDown() deletes.
    TfrmZQT002 *screen()
    {
        auto *f = forms::createForm<TfrmZQT002>();
        m_form = f;
        return f;
    }

    ScriptedDialogs dialogs;
    std::unique_ptr<TfrmZZD000> m_module;
    QPointer<QWidget> m_form;
};

TEST_F(RecordFormTest, NewBeforeSearchSearchesFirstAndStartsAnOpenRow)
{
    TfrmZQT002 *f = screen();
    FormDriver d(f);
    f->bbtSearchClick();
    // Nothing found: the empty list closes, New stays possible.
    EXPECT_FALSE(f->cdsDef->isActive());
    EXPECT_TRUE(f->bbtAdd->isEnabled());
    f->bbtAddClick();
    // One search came from the button and one from New, which has to search by itself because the
    // empty list was closed.
    EXPECT_EQ(f->searches, 2);
    EXPECT_EQ(f->Mode, 3);
    // The empty list stays open for the new row.
    ASSERT_TRUE(f->cdsDef->isActive());
    EXPECT_TRUE(f->cdsDef->isEditing());
    EXPECT_EQ(f->states.last(), 2);
    // isEnabledTo() looks at the control and its parents below the panel, so the answer shows the
    // key lock alone, whatever the panel's own state.
    EXPECT_TRUE(f->dedCODE->isEnabledTo(f->panInput));
    EXPECT_EQ(f->kept(), "");
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(RecordFormTest, NewAfterARefusedSearchAddsNothing)
{
    TfrmZQT002 *f = screen();
    FormDriver d(f);
    f->bbtSearchClick();
    // The first search was accepted but found nothing and closed the list. New therefore has to
    // search again, and this time it meets the refusal.
    f->edtSearchNAME->setText(QStringLiteral("거부"));
    f->bbtAddClick();
    EXPECT_EQ(f->Mode, 0);
    EXPECT_FALSE(f->cdsDef->isActive());
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().at(0).caption, "조건오류");
    EXPECT_FALSE(f->cdsDef->isEditing());
}

TEST_F(RecordFormTest, EditLocksTheKeyAndKeepsItsValueCancelShowsTheRowAgain)
{
    addRows();
    TfrmZQT002 *f = screen();
    FormDriver d(f);
    f->bbtSearchClick();
    EXPECT_EQ(f->RecordCount, 2);
    EXPECT_TRUE(f->dedCODE->isEnabledTo(f->panInput));
    f->bbtEditClick();
    EXPECT_EQ(f->states.last(), 3);
    EXPECT_FALSE(f->dedCODE->isEnabledTo(f->panInput));
    EXPECT_EQ(f->kept(), "A1");
    // The change goes straight into the dataset, so cancelling has to restore the field as well as
    // the edits that show it.
    f->cdsDef->fieldByName(QStringLiteral("NAME")).setAsString(QStringLiteral("바뀜"));
    f->bbtCancelClick();
    EXPECT_EQ(f->Mode, 1);
    EXPECT_EQ(f->value("NAME"), "가");
    EXPECT_EQ(f->dedNAME->text(), "가");
    EXPECT_EQ(f->medBASE_DATE->text(), "2026-01-01");
    EXPECT_EQ(f->states.last(), 1);
    EXPECT_TRUE(f->dedCODE->isEnabledTo(f->panInput));
    // A new row forgets the kept key.
    f->bbtAddClick();
    EXPECT_EQ(f->kept(), "");
}

TEST_F(RecordFormTest, ScrollShowsTheRowAndAnEmptyListIsNothingSelected)
{
    addRows();
    TfrmZQT002 *f = screen();
    FormDriver d(f);
    f->bbtSearchClick();
    // The search has already shown a row, so the check counts from here: one move, one more call.
    const int shown = f->shown;
    f->cdsDef->next();
    EXPECT_EQ(f->shown, shown + 1);
    EXPECT_EQ(f->dedNAME->text(), "나");
    EXPECT_EQ(f->states.last(), 1);

    db().execute(QStringLiteral("DELETE FROM ZT_REC"));
    f->bbtCancelClick();
    // Cleared so that the 0 looked for below comes from this search and not from the first one.
    f->states.clear();
    f->bbtSearchClick();
    // The empty list closes: nothing selected.
    EXPECT_FALSE(f->cdsDef->isActive());
    EXPECT_EQ(f->RecordCount, 0);
    EXPECT_TRUE(f->states.contains(0));
}

TEST_F(RecordFormTest, DateEditWritesItsFieldOnlyWhileARowIsEntered)
{
    addRows();
    TfrmZQT002 *f = screen();
    FormDriver d(f);
    f->bbtSearchClick();
    f->medBASE_DATE->setText(QStringLiteral("2026-03-04"));
    // Called by hand in place of the focus leaving the edit. While a row is merely shown, the
    // typed date stays out of the field, which keeps 2026-01-01; after Edit the same two steps
    // store 2026-03-04.
    f->ControlExit(f->medBASE_DATE);
    EXPECT_EQ(f->value("BASE_DATE"), "2026-01-01");

    f->bbtEditClick();
    f->medBASE_DATE->setText(QStringLiteral("2026-03-04"));
    f->ControlExit(f->medBASE_DATE);
    EXPECT_EQ(f->value("BASE_DATE"), "2026-03-04");
}

} // namespace

#include "RecordForm_test.moc"
