/*
 * Checks how the error dialog turns an exception into text and what it does to the open
 * transaction. Database errors are mapped by native number, other exceptions by type, and each
 * gives a sentence for the label and, where there is something to list, detail lines behind the
 * info button. The cases pass a std::exception_ptr to the constructor or to ShowError, as a catch
 * block would. The last two tests use a real database: the dialog is given no connection, so they
 * publish a local module through the global frmZZD000 and set it back to nullptr before that
 * module is destroyed.
 */
#include "framework/forms/FrmError.h"
#include "framework/lib/DataModule.h"
#include "platform/data/Errors.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/widgets/MaskEdit.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace insa;

namespace {

// Expected text for a number with no sentence of its own, such as 904 below. The comparison is
// exact, so the runs of 17 and 15 spaces and the \r breaks count as part of the text.
const QString Advice = QStringLiteral("데이터베이스 오류입니다.\r사용절차대로 정확하게 작업을 하였는지,")
    + QString(17, u' ') + QStringLiteral("\r자료를 올바르게 입력했는지 확인하십시오.") + QString(15, u' ')
    + QStringLiteral("\r그래도 오류가 계속 있으면 시스템관리자에게 문의하십시오");

TEST(MapOracleError, SentenceByNativeNumber)
{
    // Most numbers give a fixed sentence whatever the message says. For 20001 and 1801 the message
    // itself is shown, without its "ORA-nnnnn: " prefix. With 20001 the text also stops before the
    // following "ORA-06512" line, but the line break in front of that line stays.
    const struct
    {
        int native;
        QString message;
        QString sentence;
    } cases[] = {
        { 1, "ORA-00001: unique constraint violated", "같은 키값을 가지는 자료가 이미 존재합니다." },
        { 54, "ORA-00054: resource busy",
            "다른 사용자가 같은 자료로 작업하고 있습니다. 잠시후에 다시 시도해 보십시오" },
        { 2291, "ORA-02291: integrity constraint violated",
            "자료를 저장할 수 없습니다\r이 자료가 참조해야 하는 기본자료가 없습니다." },
        { 2292, "ORA-02292: child record found",
            "자료를 수정하거나 삭제할 수 없습니다.\r이 자료를 참조하고 있는 자료가 있습니다." },
        { 1400, "ORA-01400: cannot insert NULL",
            "자료를 저장할 수 없습니다\r반드시 입력해야 하는 값을 넣지 않았습니다." },
        { 3113, "ORA-03113: end-of-file",
            "서버와의 연결이 끊어졌습니다.\r 프로그램을 종료한 후에 다시 로그인하십시오." },
        { 12541, "ORA-12541: no listener",
            "네트워크가 올바르게 동작하는지 확인하고 네트워크설정이 올바른지 확인하십시오." },
        { 20001, "ORA-20001: 기준일이 없습니다.\nORA-06512: at line 5", "기준일이 없습니다.\n" },
        { 20001, "ORA-20001: 기준일이 없습니다.", "기준일이 없습니다." },
        { 1801, "ORA-01801: date format is too long", "date format is too long" },
        { 911, "no colon here", "o colon here" },
        { 904, "ORA-00904: invalid identifier", Advice },
    };
    for (const auto &c : cases)
        EXPECT_EQ(TFrmError::MapOracleError(c.native, c.message), c.sentence) << c.native;
}

class ErrorDialogTest : public ::testing::Test
{
protected:
    static TFrmError make(std::exception_ptr e) { return TFrmError(nullptr, SharedTransDesc, e); }
    // make_exception_ptr stores a copy of the static type E, so callers pass the concrete
    // exception. Passed as a reference to a base class it would be sliced, and the dialog would
    // see another type.
    template <class E> static std::exception_ptr error(E e) { return std::make_exception_ptr(e); }
};

TEST_F(ErrorDialogTest, SentenceAndDetailsByKindOfError)
{
    {
        // Two entries: the last one's sentence; three detail lines per entry.
        TFrmError d(nullptr, SharedTransDesc,
            error(db::DbError({ { 1, "ORA-00001: unique constraint violated   ", "EDatabaseError" },
                { 2291, "ORA-02291: parent key not found", "EDatabaseError" } })));
        // The expected value comes from the mapper itself, so this checks which entry is chosen;
        // the wording is covered by the table test.
        EXPECT_EQ(d.sentence(), TFrmError::MapOracleError(2291, ""));
        // Each entry starts with a line break and a further one joins the entries, hence the blank
        // line between them. The trailing blanks of the first message are trimmed.
        EXPECT_EQ(d.details(),
            "\n☞ ErrorCode : $EDatabaseError\n☞ Message : ORA-00001: unique constraint violated\n"
            "☞ NativeError : 1\n\n☞ ErrorCode : $EDatabaseError\n"
            "☞ Message : ORA-02291: parent key not found\n☞ NativeError : 2291");
        // The sentence separates its lines with \r, while the label needs \n.
        EXPECT_EQ(d.lbl_Message->text(), "자료를 저장할 수 없습니다\n이 자료가 참조해야 하는 기본자료가 없습니다.");
    }
    {
        // An entry with native number 0 adds neither a sentence nor details.
        TFrmError d(nullptr, SharedTransDesc, error(db::DbError({ { 0, "nothing", "EDatabaseError" } })));
        EXPECT_EQ(d.sentence(), "");
        EXPECT_EQ(d.details(), "");
    }
    {
        TFrmError d(nullptr, SharedTransDesc, error(data::DivideByZero()));
        EXPECT_EQ(d.sentence(), "0으로 나누기를 할 수 없습니다.");
        EXPECT_TRUE(d.details().startsWith("\n☞ ErrorCode : $insa::data::DivideByZero\n☞ Message : "));
    }
    // A std::domain_error gives the same sentence as data::DivideByZero. A type without a sentence
    // of its own, like the runtime_error, falls back to its type name, \r and what().
    const QList<QPair<std::exception_ptr, QString>> kinds {
        { error(data::ConvertError("'x' is not a valid integer value")), "문자열의 형식이 올바르지 않습니다." },
        { error(widgets::MaskError("Invalid input value")),
            "입력한 값의 형식이 올바르지 않습니다.\r입력값을 확인하십시오." },
        { error(std::bad_alloc()),
            "메모리가 부족하여 작업을 계속할 수 없습니다. \r다른 프로그램이나 윈도우를 종료한 후에 작업을 "
            "계속하십시오." },
        { error(std::domain_error("division by zero")), "0으로 나누기를 할 수 없습니다." },
        { error(std::runtime_error("boom")), "std::runtime_error\rboom" },
    };
    for (const auto &k : kinds) {
        TFrmError d(nullptr, SharedTransDesc, k.first);
        EXPECT_EQ(d.sentence(), k.second);
    }
}

TEST_F(ErrorDialogTest, InfoButtonTogglesTheDetails)
{
    TFrmError d(nullptr, SharedTransDesc, error(std::runtime_error("boom")));
    EXPECT_EQ(d.height(), TFrmError::CollapsedHeight);
    EXPECT_EQ(d.windowTitle(), "Error Message");
    d.btnInfo->click();
    EXPECT_EQ(d.height(), TFrmError::ExpandedHeight);
    EXPECT_EQ(d.btnInfo->text(), "정보 <<");
    d.btnInfo->click();
    EXPECT_EQ(d.height(), TFrmError::CollapsedHeight);
    EXPECT_EQ(d.btnInfo->text(), "정보 >>");
    // A property that was not set also reads as 0, so this checks that no expanded state is left
    // over after the second click.
    EXPECT_EQ(d.btnInfo->property("tag").toInt(), 0);
}

TEST_F(ErrorDialogTest, PrintWritesTheDetailsOrSaysItCouldNot)
{
    test::ScriptedDialogs dialogs;
    {
        TFrmError d(nullptr, SharedTransDesc, error(std::runtime_error("boom")));
        d.btnPrint->click();
        // No printer file has been set yet, so printing fails with one message. The dialog still
        // ends as accepted.
        ASSERT_EQ(dialogs.texts(), QStringList { "Error Printing ListView" });
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    // The process id keeps test processes that run at the same time from writing the same file.
    const QString pdf
        = QDir::temp().filePath(QStringLiteral("insa_error_print_%1.pdf").arg(QCoreApplication::applicationPid()));
    dialogs.setDefaultPrinterFile(pdf);
    TFrmError d(nullptr, SharedTransDesc, error(std::runtime_error("boom")));
    d.btnPrint->click();
    // The one text is still the message of the first dialog: printing to the file added none.
    EXPECT_EQ(dialogs.texts().size(), 1);
    // QFileInfo reports size 0 for a missing file, so this covers both that the file exists and
    // that it has content.
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    QFile::remove(pdf);
}

TEST_F(ErrorDialogTest, ClosingRollsBackTheOpenTransaction)
{
    test::ScriptedDialogs dialogs;
    TfrmZZD000 module;
    module.setConnection(test::openTestDatabase());
    frmZZD000 = &module;
    // Created before the transaction begins, so the rollback takes the row but leaves the table
    // for the count below.
    module.dbsDB().execute("CREATE TABLE ZT_ERR (A VARCHAR(5))");
    module.dbsDB().beginIfNone();
    module.dbsDB().execute("INSERT INTO ZT_ERR (A) VALUES ('x')");
    TFrmError d(nullptr, SharedTransDesc, error(std::runtime_error("boom")));
    d.execute();
    EXPECT_FALSE(module.dbsDB().inTransaction());
    EXPECT_EQ(db::Query::scalar(module.dbsDB(), "SELECT COUNT(*) FROM ZT_ERR"), "0");
    frmZZD000 = nullptr;
}

// A failed save holds no lock while its dialog waits: the other workstation's write of the same
// key goes through at once (with no lock wait allowed) while the dialog is open.
TEST_F(ErrorDialogTest, FailedSaveReleasesItsLocksBeforeTheDialogShows)
{
    test::ScriptedDialogs dialogs;
    TfrmZZD000 module;
    QTemporaryDir dir;
    std::unique_ptr<db::Connection> other;
    if (test::testingPostgres()) {
        module.setConnection(test::openTestDatabase());
        other = test::openSecondConnection(module.dbsDB());
        // PostgreSQL would otherwise wait for a lock without limit, and a lock still held would
        // hang the test instead of failing it.
        other->execute("SET lock_timeout = '100ms'");
    } else {
        // Both connections have to see one database, so SQLite uses a shared file here.
        const db::ConnectionConfig config = db::ConnectionConfig::sqliteFile(QDir(dir.path()).filePath("shared.db"));
        module.setConnection(std::make_unique<db::Connection>(config));
        other = std::make_unique<db::Connection>(config);
        // With no busy timeout SQLite reports a locked database at once instead of retrying.
        other->execute("PRAGMA busy_timeout = 0");
    }
    frmZZD000 = &module;
    module.dbsDB().execute("CREATE TABLE ZT_LOCK (A VARCHAR(5) PRIMARY KEY, B VARCHAR(5) NOT NULL)");
    module.dbsDB().beginIfNone();
    // This row succeeds and keeps key 'x' locked for as long as the transaction stays open.
    module.dbsDB().execute("INSERT INTO ZT_LOCK (A, B) VALUES ('x', 'mine')");
    std::exception_ptr failure;
    try {
        // B is missing and NOT NULL, so this statement fails while the insert of 'x' before it is
        // still pending.
        module.dbsDB().execute("INSERT INTO ZT_LOCK (A) VALUES ('y')");
    } catch (const db::DbError &) {
        failure = std::current_exception();
    }
    ASSERT_TRUE(failure);
    bool shown = false;
    // The callback runs in place of the user while the dialog is up, so its checks see the state
    // during the wait and not after it.
    dialogs.answerDialog([&](QDialog &) {
        shown = true;
        EXPECT_FALSE(module.dbsDB().inTransaction());
        EXPECT_NO_THROW(other->execute("INSERT INTO ZT_LOCK (A, B) VALUES ('x', 'other')"));
        return int(QDialog::Accepted);
    });
    TFrmError::ShowError(nullptr, failure);
    // Without this the test would pass even if the dialog never appeared and the checks in the
    // callback never ran.
    EXPECT_TRUE(shown);
    // 'other' shows that the pending 'mine' was rolled back and that the second connection's row
    // stayed.
    EXPECT_EQ(db::Query::scalar(module.dbsDB(), "SELECT B FROM ZT_LOCK"), "other");
    frmZZD000 = nullptr;
}

} // namespace
