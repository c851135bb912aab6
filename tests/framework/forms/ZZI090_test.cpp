/*
 * Tests a grid editing screen from search to save against a stored procedure written in C++. A
 * search loads rows and numbers them with hidden RowIDs; posted edits collect in ChangeGrid, and a
 * save sends each entry to the procedure in one transaction. The procedure logs its arguments in
 * g_calls and writes ZT_GRID, so a test can compare both what was sent and what was stored. An
 * edit enters the change list only once its row is posted, by moving to another row or by saving,
 * which is why the order of edits matters in the cases.
 */
#include "framework/forms/ZZI090.h"
#include "framework/lib/DataModule.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/widgets/MaskEdit.h"
#include "tests/support/FormDriver.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"

#include <QKeyEvent>
#include <QPointer>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace insa;
using insa::test::FormDriver;
using insa::test::ScriptedDialogs;
using insa::widgets::MemColumn;
using insa::widgets::MemDataType;
using insa::widgets::MemGrid;

namespace {

// What the test procedure saw, one entry per call: "status code name amt grade note".
QStringList g_calls;
// The procedure fails for this code.
QString g_failCode;

// Writes ZT_GRID rows by AEDITSTATUS. ANOTE is an in/out parameter that the procedure
// overwrites, so that a value carried over from the previous row would show in the record.
const db::ProcDef gridProc { QStringLiteral("PR_ZZT090_01"),
    { { QStringLiteral("ACODE") }, { QStringLiteral("ANAME") }, { QStringLiteral("AAMT") },
        { QStringLiteral("AGRADE") }, { QStringLiteral("ANOTE"), db::ParamDir::InOut }, { QStringLiteral("AU_EMP_NO") },
        { QStringLiteral("AU_IP") }, { QStringLiteral("AEDITSTATUS") } },
    [](db::ProcCall &call) {
        // Logged before anything is written, so a failing call is recorded too. Empty values still
        // leave their blank: "1 A 병 150 G1 " ends with an empty note, and "2 E 마 550  " with an
        // empty grade and note.
        g_calls << QStringList { call.str("AEDITSTATUS"), call.str("ACODE"), call.str("ANAME"), call.str("AAMT"),
            call.str("AGRADE"), call.str("ANOTE") }
                       .join(u' ');
        call.setOut(QStringLiteral("ANOTE"), QStringLiteral("used"));
        // Status 2 inserts, 1 updates, and any other value deletes.
        const QString status = call.str("AEDITSTATUS");
        const char *sql = status == "2"
            ? "INSERT INTO ZT_GRID (CODE, NAME, AMT, GRADE, U_EMP_NO, U_IP) VALUES (:pCODE, :pNAME, :pAMT, :pGRADE,"
              " :pU_EMP_NO, :pU_IP)"
            : status == "1" ? "UPDATE ZT_GRID SET NAME = :pNAME, AMT = :pAMT, GRADE = :pGRADE, U_EMP_NO = :pU_EMP_NO,"
                              " U_IP = :pU_IP WHERE CODE = :pCODE"
                            : "DELETE FROM ZT_GRID WHERE CODE = :pCODE";
        db::Query q(call.db(), QString::fromLatin1(sql));
        q.bind("pCODE", call.str("ACODE"));
        // The delete statement has no placeholder except the code, so nothing else may be bound to
        // it.
        if (status != "3")
            q.bind("pNAME", call.str("ANAME"))
                .bind("pAMT", call.str("AAMT"))
                .bind("pGRADE", call.str("AGRADE"))
                .bind("pU_EMP_NO", call.str("AU_EMP_NO"))
                .bind("pU_IP", call.str("AU_IP"));
        q.exec();
        // Fails after the row was written, so the save has to undo real changes and not just stop.
        if (call.str("ACODE") == g_failCode)
            db::DbError::raise(20001, QStringLiteral("잘못된 코드입니다."));
    } };

// A grid editing screen over ZT_GRID: code, name, amount (summed in the footer), a read-only grade.
class TfrmZZT090 : public TfrmZZI090
{
    Q_OBJECT
public:
    // Sets up four visible columns in the field order of the query. The base form appends a fifth,
    // hidden column for the RowID.
    explicit TfrmZZT090(QWidget *parent = nullptr)
        : TfrmZZI090(parent)
    {
        setObjectName(QStringLiteral("frmZZT090"));
        MemColumn grade(QStringLiteral("등급"), 50);
        // Read-only columns are skipped by Return and left unchanged by a Ctrl+Down fill.
        grade.readOnly = true;
        rgrGrid->setColumns({ MemColumn(QStringLiteral("코드"), 80), MemColumn(QStringLiteral("이름"), 120),
            MemColumn(
                QStringLiteral("금액"), 120, MemDataType::Long, QStringLiteral("#,##0"), widgets::FooterKind::Sum),
            grade });
        rgrGrid->setFooterVisible(true);
        // Must equal the name under which gridProc is registered, or a save finds no procedure.
        prcProc->setProcName(QStringLiteral("PR_ZZT090_01"));
    }

    // Public so that a test can replace or empty the statement before it clicks Search.
    QString sql = QStringLiteral("SELECT CODE, NAME, AMT, GRADE FROM ZT_GRID ORDER BY CODE");

    void bbtSearchClick() override
    {
        // The statement must be in place before the base handler, which runs it and reports a
        // missing one.
        qryQuery->prepare(sql);
        TfrmZZI090::bbtSearchClick();
    }
};

class GridFormTest : public test::DbTest
{
public:
    void SetUp() override
    {
        DbTest::SetUp();
        db::ProcRegistry::instance().add(gridProc);
        m_module = std::make_unique<TfrmZZD000>();
        // The screen works on the test's own connection, so db() sees its transaction state as
        // well as its rows.
        m_module->borrowConnection(db());
        frmZZD000 = m_module.get();
        // These two reach the procedure as AU_EMP_NO and AU_IP without being columns of the grid.
        SessionEmpNo = QStringLiteral("1012345");
        LocalIP = QStringLiteral("10.1.2.3");
        // Both are globals and would carry over from the previous test.
        g_calls.clear();
        g_failCode.clear();
        exec("CREATE TABLE ZT_GRID (CODE VARCHAR(10) NOT NULL PRIMARY KEY, NAME VARCHAR(40), AMT NUMERIC(15),"
             " GRADE VARCHAR(2), U_EMP_NO VARCHAR(10), U_IP VARCHAR(40))");
        seed();
    }
    // A 가 100 G1, B 나 200 G2, C 다 300 G3, D 라 400 G4.
    void seed()
    {
        // Emptying first allows reseeding within one test, as the case table does before every
        // save.
        exec("DELETE FROM ZT_GRID");
        exec("INSERT INTO ZT_GRID (CODE, NAME, AMT, GRADE) VALUES ('A', '가', 100, 'G1'), ('B', '나', 200, 'G2'),"
             " ('C', '다', 300, 'G3'), ('D', '라', 400, 'G4')");
    }
    void TearDown() override
    {
        // The form goes first because it uses the module and the connection. The QPointer is null
        // if no form exists, and deleting null does nothing.
        delete m_form.data();
        frmZZD000 = nullptr;
        m_module.reset();
        DbTest::TearDown();
    }

    // A shown screen after a search.
    TfrmZZT090 *searched()
    {
        auto *f = forms::createForm<TfrmZZT090>();
        // grid(), form() and TearDown all go through m_form, so a test holds one form at a time
        // and deletes it before making another.
        m_form = f;
        m_driver = std::make_unique<FormDriver>(f);
        m_driver->click("bbtSearch");
        return f;
    }
    TfrmZZT090 *form() const { return m_form.data(); }
    MemGrid *grid() const { return m_form->rgrGrid; }

    // A user's edit of one cell; the row is posted when the current row moves or on save.
    void edit(int row, int column, const QString &text)
    {
        // Moving first posts whatever row was being edited before. The value then goes through the
        // model, the way a cell editor hands it over.
        grid()->setCurrentCell(row, column);
        grid()->model()->setData(grid()->model()->index(row, column), text);
    }
    // Finds a row by its code, since positions shift after a deletion or a sort. Returns -1 when
    // the code is absent.
    int rowOf(const QString &code) const
    {
        for (int r = 0; r < grid()->rowCount(); ++r)
            if (grid()->text(r, 0) == code)
                return r;
        return -1;
    }
    void deleteRow(const QString &code)
    {
        grid()->setCurrentRow(rowOf(code));
        dialogs.answer(QMessageBox::Yes);
        m_driver->click("bbtDelete");
    }
    void newRow(const QStringList &cells)
    {
        m_driver->click("bbtAdd");
        // Read after the click, because Add decides where the new row stands. Empty texts are
        // skipped, so newRow({}) leaves the row untouched.
        const int r = grid()->currentRow();
        for (int c = 0; c < cells.size(); ++c)
            if (!cells.at(c).isEmpty())
                edit(r, c, cells.at(c));
    }
    void save()
    {
        dialogs.answer(QMessageBox::Yes);
        m_driver->click("bbtSave");
    }
    // Reads the table, not the grid, so it shows what has really been stored.
    QString rows()
    {
        db::Query q(db(), QStringLiteral("SELECT CODE, NAME, AMT FROM ZT_GRID ORDER BY CODE"));
        q.exec();
        QStringList out;
        while (q.next())
            out << q.str(0) + u':' + q.str(1) + u':' + q.str(2);
        return out.join(u' ');
    }

    ScriptedDialogs dialogs;
    std::unique_ptr<TfrmZZD000> m_module;
    std::unique_ptr<FormDriver> m_driver;
    QPointer<TfrmZZT090> m_form;
};

TEST_F(GridFormTest, SearchLoadsRowsWithRowIdsAndSetsUpTheChangeList)
{
    auto *f = searched();
    ASSERT_EQ(grid()->rowCount(), 4);
    // The fifth text is the RowID: numbering starts at 1, so the second row has "2".
    EXPECT_EQ(grid()->rowTexts(1), (QStringList { "B", "나", "200", "G2", "2" }));
    EXPECT_EQ(grid()->rowState(3), MemGrid::Existing);
    EXPECT_TRUE(grid()->isColumnHidden(4));
    EXPECT_EQ(grid()->columns().at(3).color, QColor(236, 236, 236));
    EXPECT_EQ(f->FieldNameList, (QStringList { "CODE", "NAME", "AMT", "GRADE" }));
    QStringList titles;
    // Each title is the field name with "A" in front, which is also the name of the procedure's
    // parameter. The RowID column has no title.
    for (const MemColumn &c : f->ChangeGrid->columns())
        titles << c.title;
    EXPECT_EQ(titles, (QStringList { "ACODE", "ANAME", "AAMT", "AGRADE", "" }));
    EXPECT_EQ(f->RowIdCounter, 4);
    EXPECT_FALSE(f->Modified);
    EXPECT_FALSE(f->bbtSearch->isEnabled());
    EXPECT_TRUE(f->bbtSave->isEnabled());
}

// Each case edits a freshly loaded grid (A 가 100, B 나 200, C 다 300, D 라 400) and saves;
// `calls` is what the procedure receives, in order: status code name amount grade note.
TEST_F(GridFormTest, SaveSendsEachChangedRowOnceInFirstChangeOrder)
{
    const struct
    {
        const char *name;
        std::function<void(GridFormTest &)> act;
        QStringList calls;
        QString rows;
    } cases[] = {
        { "row changed twice: once, latest values",
            [](GridFormTest &t) {
                // Moving to row 1 posts A and moving back posts B, which fixes the order A, B. The
                // later edits of A update its entry in place, so one call carries 병 and 150.
                t.edit(0, 1, "갑");
                t.edit(1, 1, "을");
                t.edit(0, 1, "병");
                t.edit(0, 2, "150");
            },
            { "1 A 병 150 G1 ", "1 B 을 200 G2 " }, "A:병:150 B:을:200 C:다:300 D:라:400" },
        { "deleted loaded row: values at deletion", [](GridFormTest &t) { t.deleteRow("C"); }, { "3 C 다 300 G3 " },
            "A:가:100 B:나:200 D:라:400" },
        { "changed, posted, deleted: 1 then 3",
            [](GridFormTest &t) {
                // The edit in row 2 gives C the text it already has. It serves to post B, and C
                // itself is not sent.
                t.edit(1, 1, "을");
                t.edit(2, 1, "다");
                t.deleteRow("B");
            },
            { "1 B 을 200 G2 ", "3 B 을 200 G2 " }, "A:가:100 C:다:300 D:라:400" },
        { "changed while being deleted: 3 only",
            [](GridFormTest &t) {
                // The current row does not move between edit and deletion, so no update is posted,
                // but the delete call carries the unsaved 999.
                t.edit(3, 2, "999");
                t.deleteRow("D");
            },
            { "3 D 라 999 G4 " }, "A:가:100 B:나:200 C:다:300" },
        { "new row edited again: once as new",
            [](GridFormTest &t) {
                // E stays a new row even though it is edited again after being posted: one insert
                // with 550, still ahead of A.
                t.newRow({ "E", "마", "500" });
                t.edit(0, 1, "갑");
                t.edit(t.rowOf("E"), 2, "550");
            },
            { "2 E 마 550  ", "1 A 갑 100 G1 " }, "A:갑:100 B:나:200 C:다:300 D:라:400 E:마:550" },
        { "all-empty new row: dropped",
            [](GridFormTest &t) {
                t.newRow({});
                t.edit(0, 1, "갑");
            },
            { "1 A 갑 100 G1 " }, "A:갑:100 B:나:200 C:다:300 D:라:400" },
        { "new row deleted before saving: never sent",
            [](GridFormTest &t) {
                // The edit in row 2 posts F into the change list; the deletion must take it out
                // again, as the database never knew it.
                t.newRow({ "F", "바" });
                t.edit(2, 1, "하");
                t.deleteRow("F");
            },
            { "1 C 하 300 G3 " }, "A:가:100 B:나:200 C:하:300 D:라:400" },
        { "calls follow the first change, not the grid order",
            [](GridFormTest &t) {
                // D, B, A and C are touched in that order. Deleting B moves C from row 2 to row 1,
                // hence the lookup by code.
                t.edit(3, 1, "넷");
                t.deleteRow("B");
                t.edit(0, 1, "하나");
                t.edit(t.rowOf("C"), 1, "셋");
            },
            { "1 D 넷 400 G4 ", "3 B 나 200 G2 ", "1 A 하나 100 G1 ", "1 C 셋 300 G3 " },
            "A:하나:100 C:셋:300 D:넷:400" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        seed();
        // A new form per case gives empty change lists and fresh RowIDs; the old one must go
        // before searched() replaces the pointer.
        delete m_form.data();
        g_calls.clear();
        searched();
        c.act(*this);
        save();
        EXPECT_EQ(g_calls, c.calls);
        EXPECT_EQ(rows(), c.rows);
        EXPECT_EQ(form()->ChangeGrid->rowCount(), 0);
        EXPECT_FALSE(form()->Modified);
        EXPECT_EQ(form()->stbMessage->panelText(1), "자료를 저장했습니다.");
    }
}

// A saved row exists in the table from then on, so E is sent with 2 the first time and with 1 the
// second.
TEST_F(GridFormTest, AfterASaveEveryRowIsSentAsChanged)
{
    searched();
    newRow({ "E", "마", "500" });
    edit(0, 1, "갑");
    save();
    ASSERT_EQ(g_calls, (QStringList { "2 E 마 500  ", "1 A 갑 100 G1 " }));
    EXPECT_EQ(scalar("SELECT U_EMP_NO || ' ' || U_IP FROM ZT_GRID WHERE CODE = 'E'"), "1012345 10.1.2.3");
    for (int r = 0; r < grid()->rowCount(); ++r)
        EXPECT_EQ(grid()->rowState(r), MemGrid::None) << r;

    g_calls.clear();
    edit(rowOf("E"), 1, "마마");
    edit(rowOf("A"), 2, "110");
    save();
    EXPECT_EQ(g_calls, (QStringList { "1 E 마마 500  ", "1 A 갑 110 G1 " }));
    EXPECT_EQ(rows(), "A:갑:110 B:나:200 C:다:300 D:라:400 E:마마:500");
}

// Four rows are changed and the third one fails.
TEST_F(GridFormTest, AFailingRowRollsBackTheWholeSaveAndARetrySavesEverything)
{
    auto *f = searched();
    edit(0, 1, "갑");
    edit(1, 1, "을");
    edit(2, 1, "병");
    edit(3, 1, "정");
    g_failCode = "C";
    save();
    // A, B and C were called and D was not reached. A and B had succeeded, so the unchanged table
    // shows that they were rolled back.
    EXPECT_EQ(g_calls.size(), 3);
    EXPECT_EQ(rows(), "A:가:100 B:나:200 C:다:300 D:라:400");
    EXPECT_FALSE(db().inTransaction());
    ASSERT_FALSE(dialogs.texts().isEmpty());
    EXPECT_TRUE(
        dialogs.texts().last().startsWith("자료를 저장하지 못했습니다.\r\r에러내용:\rORA-20001: 잘못된 코드입니다."))
        << dialogs.texts().last().toStdString();
    EXPECT_EQ(dialogs.dialogs(), QStringList { "TFrmError" });
    // The change list is kept whole, including A and B, which is what lets the retry send all four
    // again.
    EXPECT_EQ(f->ChangeGrid->rowCount(), 4);
    EXPECT_TRUE(f->Modified);

    g_failCode.clear();
    g_calls.clear();
    save();
    EXPECT_EQ(g_calls, (QStringList { "1 A 갑 100 G1 ", "1 B 을 200 G2 ", "1 C 병 300 G3 ", "1 D 정 400 G4 " }));
    EXPECT_EQ(rows(), "A:갑:100 B:을:200 C:병:300 D:정:400");
}

// ANOTE has no grid column, so its value comes from what the screen set on prcProc. With the
// preset 일괄 both calls must end in that word and not in "used".
TEST_F(GridFormTest, ParametersWithoutAColumnStartEveryRowFromTheScreensValue)
{
    auto *f = searched();
    edit(0, 1, "갑");
    edit(1, 1, "을");
    // The procedure overwrites ANOTE after each call; the next row must not see that.
    for (const QString &preset : { QString(), QStringLiteral("일괄") }) {
        g_calls.clear();
        f->prcProc->setParam("ANOTE", preset);
        // The amounts differ between the rounds because a cell set to the text it already holds is
        // no change and would not be sent.
        edit(0, 2, preset.isEmpty() ? "101" : "102");
        edit(1, 2, preset.isEmpty() ? "201" : "202");
        // Leaves row 1 so that its edit is posted.
        grid()->setCurrentRow(2);
        save();
        ASSERT_EQ(g_calls.size(), 2);
        for (const QString &call : g_calls)
            EXPECT_TRUE(call.endsWith(u' ' + preset)) << call.toStdString();
        f->prcProc->clearParams();
    }
}

// Walks one form through the messages in order; clearing dialogs between steps keeps each
// comparison to its own step.
TEST_F(GridFormTest, MessagesOfSaveSearchAndCancel)
{
    auto *f = searched();
    // Nothing changed.
    m_driver->click("bbtSave");
    // With nothing changed the user gets this notice and no question.
    EXPECT_EQ(dialogs.texts(), QStringList { "변경된 데이타가 존재하지 않습니다." });
    // The question answered No keeps the changes.
    edit(0, 1, "갑");
    dialogs.clear();
    dialogs.answer(QMessageBox::No);
    m_driver->click("bbtSave");
    EXPECT_EQ(dialogs.texts(), QStringList { "저장 하시겠습니까?" });
    EXPECT_TRUE(g_calls.isEmpty());
    // The edit was posted before the question, so it stays in the list when the answer is No.
    EXPECT_EQ(f->ChangeGrid->rowCount(), 1);
    // Cancel refused keeps everything; accepted empties both grids and restarts the numbering.
    dialogs.clear();
    dialogs.answer(QMessageBox::No);
    m_driver->click("bbtCancel");
    EXPECT_EQ(dialogs.texts(), QStringList { "변경된 자료가 있습니다. 정말 취소하시겠습니까?" });
    EXPECT_EQ(grid()->rowCount(), 4);
    EXPECT_FALSE(f->isSearching());
    dialogs.answer(QMessageBox::Yes);
    m_driver->click("bbtCancel");
    EXPECT_TRUE(f->isSearching());
    EXPECT_EQ(grid()->rowCount(), 0);
    EXPECT_EQ(f->ChangeGrid->rowCount(), 0);
    EXPECT_EQ(f->RowIdCounter, 0);
    EXPECT_FALSE(f->bbtSave->isEnabled());

    // A search without a statement: the message, and the screen is in its edit state.
    dialogs.clear();
    // The form has gone back to searching, so the button works again and runs into the empty
    // statement.
    f->sql.clear();
    m_driver->click("bbtSearch");
    EXPECT_EQ(dialogs.texts(), QStringList { "qryQuery의 쿼리문이 없습니다." });
    EXPECT_FALSE(f->isSearching());

    // A search that finds nothing says so in the status bar.
    m_driver->click("bbtCancel");
    // A valid statement without a match has to be told apart from the missing one: no dialog, only
    // the status bar.
    f->sql = QStringLiteral("SELECT CODE, NAME, AMT, GRADE FROM ZT_GRID WHERE CODE = 'Z'");
    m_driver->click("bbtSearch");
    EXPECT_EQ(grid()->rowCount(), 0);
    EXPECT_EQ(f->stbMessage->panelText(1), "조회할 내용이 없습니다.");
}

// Five fields meet four columns. searched() cannot be used, because the statement must be replaced
// before the first search.
TEST_F(GridFormTest, AStatementWithMoreFieldsThanColumnsStopsTheFirstSearch)
{
    auto *f = forms::createForm<TfrmZZT090>();
    m_form = f;
    m_driver = std::make_unique<FormDriver>(f);
    f->sql = QStringLiteral("SELECT CODE, NAME, AMT, GRADE, U_IP FROM ZT_GRID");
    m_driver->click("bbtSearch");
    EXPECT_EQ(dialogs.dialogs(), QStringList { "TFrmError" });
    EXPECT_EQ(grid()->rowCount(), 0);
    // No field names are kept from the failed attempt.
    EXPECT_TRUE(f->FieldNameList.isEmpty());
}

// Follows a fill range from the first key to the release of Ctrl, then saves to see which rows
// were recorded.
TEST_F(GridFormTest, CtrlDownFillsTheRowBelowSkippingReadOnlyColumns)
{
    auto *f = searched();
    newRow({ "E" });
    // Puts E into the change list first; the flag is then reset so that Modified below can only
    // come from the fill.
    grid()->post();
    f->Modified = false;
    const int e = rowOf("E");
    grid()->setCurrentCell(0, 1);
    // Raw key events with Ctrl held (QTest would press and release Ctrl around every key).
    auto key = [&](QTest::KeyAction action, Qt::Key k) {
        QKeyEvent event(action == QTest::Press ? QEvent::KeyPress : QEvent::KeyRelease, k, Qt::ControlModifier);
        QApplication::sendEvent(grid(), &event);
    };
    // Ctrl+Right widens the range to the amount and the grade; Ctrl+Down fills row 1 and row 2.
    key(QTest::Press, Qt::Key_Right);
    key(QTest::Release, Qt::Key_Right);
    // The range starts in column 1, so two steps to the right give 2 and then 3.
    EXPECT_EQ(f->FillEndCol, 2);
    key(QTest::Press, Qt::Key_Right);
    key(QTest::Release, Qt::Key_Right);
    EXPECT_EQ(f->FillEndCol, 3);
    for (int i = 0; i < 2; ++i) {
        key(QTest::Press, Qt::Key_Down);
        key(QTest::Release, Qt::Key_Down);
    }
    EXPECT_EQ(f->FillStartRow, 0);
    EXPECT_EQ(f->FillEndRow, 2);
    // Name and amount are copied from row 0, while the grade lies in the range and still keeps G2.
    EXPECT_EQ(grid()->rowTexts(1).mid(0, 4), (QStringList { "B", "가", "100", "G2" }));
    EXPECT_EQ(grid()->rowTexts(2).mid(0, 4), (QStringList { "C", "가", "100", "G3" }));
    EXPECT_EQ(grid()->rowState(2), MemGrid::Existing);
    EXPECT_TRUE(f->Modified);
    EXPECT_EQ(f->ChangeGrid->rowCount(), 3) << "E, then B and C";
    widgets::CellStyle inRange;
    f->GridDrawCell(grid(), 1, 2, inRange);
    EXPECT_EQ(inRange.background, f->FillColor);
    key(QTest::Release, Qt::Key_Control);
    // Releasing Ctrl ends the range, and -1 stands for no range.
    EXPECT_EQ(f->FillStartRow, -1);
    EXPECT_EQ(f->FillEndCol, -1);

    // A new range starts at the current row; a row without a RowID is left alone.
    const int loose = grid()->appendRow();
    // Appended directly to the grid and not through Add, so it has no RowID and cannot be tracked
    // as a change.
    grid()->setText(loose, 0, "X");
    grid()->setCurrentCell(e, 1);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::ControlModifier);
    // Key press and release are separate steps: the press marks the start row, and the release
    // fills the row that is current by then. Calling the handlers directly lets the test choose
    // that row.
    f->GridKeyDown(grid(), &down);
    EXPECT_EQ(f->FillStartRow, e);
    grid()->setCurrentCell(loose, 1);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Down, Qt::ControlModifier);
    f->GridKeyUp(grid(), &up);
    EXPECT_EQ(grid()->rowTexts(loose).mid(0, 3), (QStringList { "X", "", "" }));
    EXPECT_EQ(f->ChangeGrid->rowCount(), 3);

    save();
    // "2 E" is followed by four blanks for the empty name, amount, grade and note. The row without
    // a RowID does not appear.
    EXPECT_EQ(g_calls, (QStringList { "2 E    ", "1 B 가 100 G2 ", "1 C 가 100 G3 " }));
}

TEST_F(GridFormTest, FooterSumsAboveTheIntegerRangeShowInFull)
{
    exec("UPDATE ZT_GRID SET AMT = 2147483647 WHERE CODE IN ('A', 'B')");
    searched();
    // 2 × 2147483647 + 300 + 400 = 4294967994, which a 32-bit sum could not hold. Replacing the
    // 300 of C by 9000000000000 then gives 9004294967694.
    EXPECT_EQ(grid()->footerText(2), "4,294,967,994");
    edit(2, 2, "9000000000000");
    EXPECT_EQ(grid()->footerText(2), "9,004,294,967,694");
}

// A first click on a title sorts upwards, a second click on it downwards, and another title starts
// upwards again.
TEST_F(GridFormTest, TitleClicksSortAndNavigationButtonsMoveTheCurrentRow)
{
    auto *f = searched();
    f->GridColumnTitleClick(grid(), 1);
    EXPECT_EQ(grid()->text(0, 0), "A");
    EXPECT_EQ(grid()->sortColumn(), 1);
    f->GridColumnTitleClick(grid(), 1);
    EXPECT_EQ(grid()->text(0, 0), "D");
    EXPECT_EQ(grid()->sortOrder(), Qt::DescendingOrder);
    f->GridColumnTitleClick(grid(), 2);
    EXPECT_EQ(grid()->text(0, 0), "A");
    EXPECT_EQ(grid()->sortColumn(), 2);

    const struct
    {
        const char *button;
        int from;
        int to;
    } moves[] = { { "sbtLast", 0, 3 }, { "sbtPrior", 3, 2 }, { "sbtPrior", 0, 0 }, { "sbtNext", 2, 3 },
        { "sbtNext", 3, 3 }, { "sbtFirst", 2, 0 } };
    // Prior on row 0 and Next on row 3 stay where they are instead of wrapping round.
    for (const auto &m : moves) {
        grid()->setCurrentRow(m.from);
        m_driver->click(m.button);
        EXPECT_EQ(grid()->currentRow(), m.to) << m.button << " from " << m.from;
    }
    // Moving away posts an edited row.
    edit(1, 1, "을");
    m_driver->click("sbtLast");
    EXPECT_EQ(f->ChangeGrid->rowCount(), 1);
    dialogs.answer(QMessageBox::Yes);
    m_driver->click("bbtCancel");
    // Cancelling also drops the sort, so the next search shows the order of its statement.
    EXPECT_EQ(grid()->sortColumn(), -1);
}

TEST_F(GridFormTest, EnterMovesToTheNextEditableCellAndEditsTakeTheFormsKeys)
{
    auto *f = searched();
    grid()->setFocus();
    grid()->setCurrentCell(0, 1);
    const struct
    {
        int row;
        int column;
    } stops[] = { { 0, 2 }, { 1, 0 }, { 1, 1 } }; // the grade and the RowID are skipped
    for (const auto &s : stops) {
        // From the amount in column 2 the next stop is the code of the following row, since
        // columns 3 and 4 take no input.
        QTest::keyClick(grid(), Qt::Key_Return);
        EXPECT_EQ(grid()->currentRow(), s.row);
        EXPECT_EQ(grid()->currentColumn(), s.column);
    }

    auto *med = new widgets::MaskEdit(f->Panel1);
    med->setObjectName("medSearchCODE");
    auto *sbt = new widgets::Button(f->Panel1);
    // The button shares the edit's name after the three-letter prefix, and F1 in the edit presses
    // it.
    sbt->setObjectName("sbtSearchCODE");
    int pressed = 0;
    QObject::connect(sbt, &QPushButton::clicked, [&] { ++pressed; });
    f->hookEdit(med);
    QTest::keyClicks(med, "12a-b3");
    // The hook lets digits and the dash through and drops the letters: "12a-b3" becomes "12-3".
    EXPECT_EQ(med->text(), "12-3");
    QTest::keyClick(med, Qt::Key_F1);
    EXPECT_EQ(pressed, 1);
}

} // namespace

#include "ZZI090_test.moc"
