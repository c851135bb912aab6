/*
 * Runs the pop-up look-up button against four codes: opening, choosing, cancelling, finding, link
 * mode, parameter parsing, errors and window placement. SetUp gives btn a complete statement with
 * titles, widths and a blank pCODE, and a test changes only what it is about. It then queues an
 * answer that acts on the open window and clicks. The outcome is read afterwards from ReturnValue,
 * ModalResult and the counter `clicks`, which shows whether the button's click handler ran.
 */
#include "framework/lookup/PopupBtn.h"
#include "platform/data/DataSet.h"
#include "platform/data/Errors.h"
#include "platform/db/DbError.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Grid.h"
#include "tests/framework/lookup/LookupFixture.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <gtest/gtest.h>

using namespace insa;

namespace {

// Codes of group "T01" in ZX010MS: DETAIL, DETAIL_NAME and ITEM1 (NULL for "30").
const QStringList kCodeSql { QStringLiteral("select DETAIL,"), QStringLiteral("       DETAIL_NAME,"),
    QStringLiteral("       ITEM1"), QStringLiteral("  from ZX010MS"), QStringLiteral(" where HEAD = 'T01'"),
    QStringLiteral("   and DETAIL like COALESCE(CAST(:pCODE AS VARCHAR(20)), '') || '%'"),
    QStringLiteral("   and 1 = 1"), QStringLiteral(" order by DETAIL") };

class PopupBtnTest : public test::LookupFixture<test::DbTest, TPopupBtn>
{
protected:
    void SetUp() override
    {
        LookupFixture::SetUp();
        // The names contain characters with a meaning in SQL, "%" and "'", and "100 percent"
        // shares its start with "100%", so a find that treats "%" as a wildcard gives a visibly
        // different list.
        for (const auto &[code, name, item] : { std::tuple { "10", "100%", "a" }, std::tuple { "20", "O'Neil", "b" },
                 std::tuple { "30", "100 percent", "" }, std::tuple { "40", "abc", "c" } }) {
            db::Query q(db(),
                QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM1)"
                               " VALUES ('T01', :pDETAIL, :pNAME, :pITEM1)"));
            q.bindAll({ { "pDETAIL", code }, { "pNAME", QString::fromUtf8(name) }, { "pITEM1", item } });
            q.exec();
        }
        btn->setObjectName(QStringLiteral("ppwCODE"));
        btn->setSQL(kCodeSql);
        btn->ColumnTitles = QStringList { QStringLiteral("코드"), QStringLiteral("코드명"), QStringLiteral("항목") };
        btn->ColumnWidths = QStringList { QStringLiteral("8"), QStringLiteral("20"), QStringLiteral("6") };
        // The parameters are built from the joined statement, and the value follows. A blank pCODE
        // turns the condition into LIKE '%', which lists the four codes.
        btn->Params.rebuild(kCodeSql.join(u'\n'));
        btn->Params.setValue(QStringLiteral("pCODE"), QString());
    }

    // The window's list as "code:name" entries.
    static QStringList rows(const TfrmPopupWnd &w)
    {
        QStringList out;
        for (int r = 0; r < w.cdsPopup->recordCount(); ++r)
            out << w.cdsPopup->textAt(r, 0) + u':' + w.cdsPopup->textAt(r, 1);
        return out;
    }
    static void key(QWidget *w, Qt::Key k)
    {
        QTest::keyClick(w, k);
        // Lets events queued by the key press run before the caller reads the window.
        QApplication::processEvents();
    }
    // Finds `text` in the column titled `title` and returns the rows left in the list.
    static QStringList find(TfrmPopupWnd &w, const QString &title, const QString &text)
    {
        // The column is chosen by its title, and Return in the edit runs the find. The window
        // stays open, so several finds can follow one another.
        w.ComboBox->setCurrentIndex(w.ComboBox->findText(title));
        w.Edit->setText(text);
        key(w.Edit, Qt::Key_Return);
        return rows(w);
    }
};

TEST_F(PopupBtnTest, CancelGivesEmptyReturnValueAndStillFiresOnClick)
{
    // An old value is put in first to show that a cancel clears it and does not merely leave it
    // alone.
    btn->ReturnValue = QStringList { QStringLiteral("old") };
    dialogs.answerDialog([](QDialog &d) {
        auto &w = static_cast<TfrmPopupWnd &>(d);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("코드검색"));
        EXPECT_EQ(rows(w), (QStringList { "10:100%", "20:O'Neil", "30:100 percent", "40:abc" }));
        key(w.DBGrid, Qt::Key_Escape);
        return w.result();
    });
    btn->Click();
    EXPECT_EQ(dialogs.dialogs(), QStringList { QStringLiteral("TfrmPopupWnd") });
    EXPECT_TRUE(btn->ReturnValue.isEmpty());
    EXPECT_EQ(btn->ModalResult, mrCancel);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PopupBtnTest, ChosenRowReturnsEveryColumnWithNullAsBlank)
{
    btn->ColumnWidths = QStringList { QStringLiteral("8"), QStringLiteral("0") }; // ITEM1 hidden, DETAIL_NAME too
    dialogs.answerDialog([](QDialog &d) {
        auto &w = static_cast<TfrmPopupWnd &>(d);
        // Record numbers start at 1, unlike the row index of textAt, so 3 is the code "30", the
        // one whose ITEM1 is NULL.
        w.cdsPopup->setRecNo(3);
        key(w.DBGrid, Qt::Key_Return);
        return w.result();
    });
    btn->Click();
    EXPECT_EQ(btn->ModalResult, mrOk);
    // Hidden columns are returned as well, and the NULL becomes a single space.
    EXPECT_EQ(btn->ReturnValue, (QStringList { "30", "100 percent", " " }));
    EXPECT_EQ(clicks, 1);
}

TEST_F(PopupBtnTest, TitlesAndWidthsShowAndHideColumns)
{
    struct Case
    {
        QStringList widths;
        QList<bool> visible;
    };
    // An empty width list shows the three columns. Otherwise a column is hidden when its width is
    // "0" or when the list ends before it: with only "8", the second and third are hidden.
    const Case cases[] = {
        { {}, { true, true, true } },
        { { "8", "20", "6" }, { true, true, true } },
        { { "8", "0", "6" }, { true, false, true } },
        { { "8", "20" }, { true, true, false } },
        { { "8" }, { true, false, false } },
    };
    for (const Case &c : cases) {
        // Two titles for three columns: the third falls back to its field name, ITEM1.
        btn->ColumnTitles = QStringList { QStringLiteral("코드"), QStringLiteral("코드명") };
        btn->ColumnWidths = c.widths;
        QList<bool> visible;
        QStringList titles, combo;
        dialogs.answerDialog([&](QDialog &d) {
            auto &w = static_cast<TfrmPopupWnd &>(d);
            for (const widgets::GridColumn &col : w.DBGrid->columns()) {
                visible << col.visible;
                titles << col.title;
            }
            for (int i = 0; i < w.ComboBox->count(); ++i)
                combo << w.ComboBox->itemText(i);
            EXPECT_GE(w.width(), w.requiredClientWidth());
            return mrCancel;
        });
        btn->Click();
        EXPECT_EQ(visible, c.visible) << c.widths.join(u',').toStdString();
        EXPECT_EQ(titles, (QStringList { "코드", "코드명", "ITEM1" }));
        EXPECT_EQ(combo, titles); // hidden columns included
    }
}

TEST_F(PopupBtnTest, WidthThatIsNotANumberIsAConversionError)
{
    btn->ColumnWidths = QStringList { QStringLiteral("8"), QStringLiteral("wide") };
    // The width is converted before the window opens, so the error leaves no dialog behind and the
    // click handler does not run.
    EXPECT_THROW(btn->Click(), data::ConvertError);
    EXPECT_TRUE(dialogs.dialogs().isEmpty());
    EXPECT_EQ(clicks, 0);
}

TEST_F(PopupBtnTest, FindTextIsMatchedLiterally)
{
    struct Case
    {
        QString title;
        QString text;
        QStringList rows;
    };
    // As wildcards, "%" and "_" would match the four names; taken literally they match one and
    // none. The quote does no harm because the text is bound as a parameter and not written into
    // the statement.
    const Case cases[] = {
        { "코드명", "%", { "10:100%" } },
        { "코드명", "'", { "20:O'Neil" } },
        { "코드명", "100", { "10:100%", "30:100 percent" } },
        { "코드명", "_", {} },
        { "코드명", "", { "10:100%", "20:O'Neil", "30:100 percent", "40:abc" } },
        { "항목", "", { "10:100%", "20:O'Neil", "40:abc" } }, // an empty find drops NULLs
        { "코드", "4", { "40:abc" } },
    };
    QStringList found[std::size(cases)];
    dialogs.answerDialog([&](QDialog &d) {
        auto &w = static_cast<TfrmPopupWnd &>(d);
        // The finds run one after another in the same window. After "%" has left one row, "'"
        // still finds O'Neil, so a find starts from the full statement and not from the rows last
        // shown.
        for (size_t i = 0; i < std::size(cases); ++i)
            found[i] = find(w, cases[i].title, cases[i].text);
        // The condition lands after the last AND line, ahead of ORDER BY, and binds the text.
        EXPECT_EQ(w.openedSql().at(7), QStringLiteral("AND DETAIL LIKE :pPOPUP_FIND_TEXT ESCAPE '!'"));
        return mrCancel;
    });
    btn->Click();
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(found[i], cases[i].rows) << cases[i].text.toStdString();
}

TEST_F(PopupBtnTest, FindPlacesItsConditionByTheStatementsKeywords)
{
    struct Case
    {
        QStringList sql;
        QStringList rows; // after finding "0" in the first column ("10", "20" ... all contain 0)
        QString condition; // the line added, or empty
    };
    const QString base = QStringLiteral("select DETAIL, DETAIL_NAME from ZX010MS");
    const Case cases[] = {
        // WHERE without AND: left unchanged.
        { { base, " where HEAD = 'T01'" }, { "10:100%", "20:O'Neil", "30:100 percent", "40:abc" }, {} },
        // The last AND between the last FROM and the last WHERE: unchanged.
        { { "select DETAIL, DETAIL_NAME", "  from ZX010MS", "  /* and */", " where HEAD = 'T01'" },
            { "10:100%", "20:O'Neil", "30:100 percent", "40:abc" }, {} },
        // No WHERE (keywords on the first line do not count): before ORDER BY.
        { { "select DETAIL, DETAIL_NAME from (select DETAIL, DETAIL_NAME from ZX010MS where HEAD = 'T01'"
            " and DETAIL <> '20') T",
              " order by DETAIL desc" },
            { "40:abc", "30:100 percent", "10:100%" }, "WHERE DETAIL LIKE :pPOPUP_FIND_TEXT ESCAPE '!'" },
    };
    for (const Case &c : cases) {
        btn->setSQL(c.sql);
        // These statements have no parameters, so the ones left from SetUp are removed. The
        // cleared widths make both columns visible.
        btn->Params.clear();
        btn->ColumnWidths.clear();
        QStringList found, sql;
        dialogs.answerDialog([&](QDialog &d) {
            auto &w = static_cast<TfrmPopupWnd &>(d);
            found = find(w, QStringLiteral("코드"), QStringLiteral("0"));
            // The find text "0" occurs in the four codes, so the rows alone cannot show whether a
            // condition was added. The statement that was opened does.
            sql = w.openedSql();
            return mrCancel;
        });
        btn->Click();
        EXPECT_EQ(found, c.rows) << c.sql.join(u'|').toStdString();
        // Where no place for the condition is found, the statement has to stay the same line for
        // line.
        if (c.condition.isEmpty())
            EXPECT_EQ(sql, c.sql);
        else
            EXPECT_TRUE(sql.contains(c.condition)) << sql.join(u'|').toStdString();
    }
}

TEST_F(PopupBtnTest, LinkModeReturnsASingleMatchWithoutAWindow)
{
    auto *edit = new widgets::Edit(&host);
    btn->LinkControl = edit;
    btn->setLinkSQL(kCodeSql);
    btn->Params.clear(); // every parameter comes from the edit

    // The text of the edit fills pCODE, giving LIKE '2%'. Only code 20 fits, so its row is
    // returned at once, with the same mrOk and handler call as a choice in the window.
    edit->setText(QStringLiteral("2"));
    btn->PopupClick();
    EXPECT_TRUE(dialogs.dialogs().isEmpty());
    EXPECT_EQ(btn->ModalResult, mrOk);
    EXPECT_EQ(btn->ReturnValue, (QStringList { "20", "O'Neil", "b" }));
    EXPECT_EQ(clicks, 1);

    // No match and several matches open the window; a find there starts again from SQL.
    btn->setSQL(QStringList { kCodeSql.mid(0, 5) } << QStringLiteral("   and 1 = 1") << kCodeSql.last());
    QList<QStringList> shown;
    // "9" fits no code and the empty text fits four, so both open the window. The SQL set above
    // has no pCODE condition, so a find for "abc" gets code 40 even when the list started empty.
    for (const QString &typed : { QStringLiteral("9"), QString() }) {
        edit->setText(typed);
        dialogs.answerDialog([&](QDialog &d) {
            auto &w = static_cast<TfrmPopupWnd &>(d);
            shown << rows(w);
            shown << find(w, QStringLiteral("코드명"), QStringLiteral("abc"));
            return mrCancel;
        });
        btn->PopupClick();
    }
    EXPECT_EQ(dialogs.dialogs().size(), 2);
    // An assertion that stops the test, because the lines below index the four lists: the opening
    // rows and the find result of each round.
    ASSERT_EQ(shown.size(), 4);
    EXPECT_TRUE(shown[0].isEmpty());
    EXPECT_EQ(shown[1], QStringList { "40:abc" });
    EXPECT_EQ(shown[2].size(), 4);
    EXPECT_EQ(shown[3], QStringList { "40:abc" });

    // The next look-up is a normal one again.
    btn->Params.setValue(QStringLiteral("pCODE"), QString());
    dialogs.answerDialog([&](QDialog &d) {
        EXPECT_EQ(rows(static_cast<TfrmPopupWnd &>(d)).size(), 4);
        return mrCancel;
    });
    btn->Click();
    EXPECT_EQ(dialogs.dialogs().size(), 3);
}

TEST_F(PopupBtnTest, LinkModeWithoutAUsableControlEndsAtOnce)
{
    btn->setLinkSQL(kCodeSql);
    btn->Params.clear();
    btn->ReturnValue = QStringList { QStringLiteral("kept") };
    btn->ModalResult = mrOk;
    // The casts give both entries one type, which the braced list needs. Neither a missing control
    // nor a label provides text to look up, so PopupClick returns without touching ReturnValue or
    // ModalResult and without running the handler.
    for (QWidget *control : { static_cast<QWidget *>(nullptr), static_cast<QWidget *>(new widgets::Label(&host)) }) {
        btn->LinkControl = control;
        btn->PopupClick();
        EXPECT_TRUE(dialogs.dialogs().isEmpty());
        EXPECT_EQ(btn->ReturnValue, QStringList { QStringLiteral("kept") });
        EXPECT_EQ(btn->ModalResult, mrOk);
        EXPECT_EQ(clicks, 0);
    }
    // Back in normal mode.
    btn->Params.setValue(QStringLiteral("pCODE"), QStringLiteral("1"));
    // With pCODE set to "1" the normal statement leaves only code 10, which shows that the link
    // statement and the label are no longer used.
    dialogs.answerDialog([](QDialog &d) {
        EXPECT_EQ(rows(static_cast<TfrmPopupWnd &>(d)), QStringList { "10:100%" });
        return mrCancel;
    });
    btn->Click();
    EXPECT_EQ(clicks, 1);
}

TEST_F(PopupBtnTest, UserPressRefreshesParametersBeforeOpening)
{
    // Stands in for a form that refreshes its parameters when the button is pressed.
    btn->OnMouseUp = [this](QObject *) { btn->Params.setValue(QStringLiteral("pCODE"), QStringLiteral("4")); };
    QStringList listed;
    dialogs.answerDialog([&](QDialog &d) {
        auto &w = static_cast<TfrmPopupWnd &>(d);
        listed = rows(w);
        // Return in the combo box chooses the current row, whereas in the edit it starts a find.
        key(w.ComboBox, Qt::Key_Return);
        return w.result();
    });
    // click() is the press as a user makes it and passes through OnMouseUp before the query is
    // opened. The "4" set there replaces the blank value from SetUp and leaves one row.
    btn->click();
    EXPECT_EQ(listed, QStringList { "40:abc" });
    EXPECT_EQ(btn->ReturnValue, (QStringList { "40", "abc", "c" }));
}

TEST_F(PopupBtnTest, ParametersComeFromTheStatementInOrder)
{
    TPopupParams p;
    // The name inside the quoted text is not a parameter. pB occurs twice but is kept once, and
    // the order is that of first appearance: pB, then pA.
    p.rebuild(QStringLiteral("select ':pNOT' from T where A = :pB and C like :pA || '%' and D = :pB"));
    ASSERT_EQ(p.count(), 2);
    EXPECT_EQ(p.name(0), QStringLiteral("pB"));
    EXPECT_EQ(p.name(1), QStringLiteral("pA"));
    EXPECT_FALSE(p.hasValue(0));
    // A name is found with a leading colon and in other letter case. The empty string counts as a
    // value, so hasValue changes from false to true.
    p.setValue(QStringLiteral(":PB"), QString());
    EXPECT_TRUE(p.hasValue(0));
}

TEST_F(PopupBtnTest, DatabaseErrorsReachTheCaller)
{
    btn->setSQL(QStringLiteral("select NO_SUCH_COLUMN from ZX010MS"));
    // The error leaves Click() as an exception, and the handler is not run for a look-up that
    // failed.
    EXPECT_THROW(btn->Click(), db::DbError);
    EXPECT_EQ(clicks, 0);
}

TEST_F(PopupBtnTest, WindowIsPlacedByTheButtonsAlignment)
{
    host.setGeometry(100, 120, 500, 400);
    host.show();
    // The host's client area in screen coordinates, since the dialog's frame is measured on the
    // screen too. The host is placed and shown first so that its position is settled.
    const QRect client(host.mapToGlobal(host.contentsRect().topLeft()), host.contentsRect().size());
    for (TDialogAlign align : { daTopLeft, daTopRight }) {
        btn->ReferDialogAlign = align;
        QRect frame;
        dialogs.answerDialog([&](QDialog &d) {
            // Copied while the dialog is open, since `d` is only used inside the answer.
            // frameGeometry includes the title bar and borders, so the outer edge is what has to
            // line up.
            frame = d.frameGeometry();
            return mrCancel;
        });
        btn->Click();
        EXPECT_EQ(frame.top(), client.top());
        // The top edge agrees for both alignments; only the side differs. QRect::right() is left +
        // width - 1 on both sides of the comparison, so no correction by one is needed.
        if (align == daTopLeft)
            EXPECT_EQ(frame.left(), client.left());
        else
            EXPECT_EQ(frame.right(), client.right());
    }
}

} // namespace
