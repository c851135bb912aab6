/*
 * Drives the screen TfrmQDI360, on which pay passwords are changed and signature pictures
 * registered, against a test database. Tests search through search(), change a password through
 * change(), then check the message, the screen and the stored row. The session the fixture leaves
 * acts as HR; employeeUser() has to be called before the screen opens to play an employee, who
 * gets just his own row. Signatures go from a chosen file to a preview and are stored by a second
 * button.
 */
#include "PayBaseFixture.h"

#include "framework/lib/EmpInfo.h"
#include "payroll/PayPasswordEntry.h"
#include "payroll/statements/QDI360.h"
#include "platform/image/Jpeg.h"
#include "platform/widgets/Panel.h"

#include <QLabel>
#include <QTemporaryDir>

using namespace insa;
using payroll::PayPassword;

namespace {

// Of the fixture's employees 10190001 alone gets a pay password here; 10190003 stays without one
// until a test sets it.
class QDI360Test : public test::PayBaseTest
{
protected:
    void SetUp() override
    {
        PayBaseTest::SetUp();
        exec("INSERT INTO QJ010MS (PAY_DATE) VALUES ('16')");
        // 10190004 is marked out of the head count, 10190005 has no mark: neither is listed.
        member("10190004", "예외자", "01", "3100", "3100", nullptr);
        member("10190005", "무표시", "01", "3100", "3100", nullptr);
        // The mark has to be an explicit N to be listed. 10190002 gets it too, yet the HR list
        // expected below holds 10190001 and 10190003, so the mark alone is not enough.
        exec("UPDATE QA010MS SET EMP_EXEPT_YN = 'N' WHERE EMP_NO IN ('10190001', '10190002', '10190003')");
        exec("UPDATE QA010MS SET EMP_EXEPT_YN = 'Y' WHERE EMP_NO = '10190004'");
        payroll::setPayPassword(db(), QStringLiteral("10190001"), QStringLiteral("135791"), 1000);
    }
    // Signed in as a user outside the HR department.
    void employeeUser() { SessionEmpNo = QStringLiteral("10190001"); }
    // Returns the first grid column, the employee numbers, in the order shown on the screen.
    QStringList search(TfrmQDI360 *f, const QString &empNo)
    {
        // A list is open; Cancel leads back to the conditions first.
        if (f->Mode != 0)
            driver->click(QStringLiteral("bbtCancel"));
        // The number is set with the focus away from the edit, so that no look-up replaces it.
        f->bbtSearch->setFocus();
        QCoreApplication::processEvents();
        f->edtSearchEMP_NO->setText(empNo);
        dialogs.clear();
        driver->press(Qt::Key_F3);
        return column(f->rgrDef, 0);
    }
    // Types the three passwords and presses "확인".
    void change(TfrmQDI360 *f, const char *current, const char *typed, const char *again)
    {
        // Opens the password panel, whose edits are filled next. The change applies to the current
        // row of the list, so a search has to come before.
        driver->click(QStringLiteral("bbtPW"));
        f->pw_edit->setText(QString::fromUtf8(current));
        f->new_edit->setText(QString::fromUtf8(typed));
        f->new2_edit->setText(QString::fromUtf8(again));
        dialogs.clear();
        driver->click(QStringLiteral("bbt_pw"));
    }
    // Writes a small picture of one colour, which can be recognised by its pixels after it has
    // been stored and read back.
    QString jpegFile(const QString &name, QColor colour)
    {
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = m_dir.filePath(name);
        // EXPECT and not ASSERT, because a function that returns a value cannot use ASSERT.
        EXPECT_TRUE(image::saveJpeg(path, image));
        return path;
    }
    // Removes the picture files together with the fixture.
    QTemporaryDir m_dir;
};

TEST_F(QDI360Test, PasswordRulesAndTheChange)
{
    employeeUser();
    auto *f = open<TfrmQDI360>();
    EXPECT_EQ(f->edtSearchEMP_NO->text(), "10190001");
    EXPECT_EQ(f->wlbSearchEMP_K_NAME->text(), "홍길동");
    EXPECT_EQ(search(f, QStringLiteral("10190001")), QStringList { "10190001" });
    EXPECT_EQ(column(f->rgrDef, 6), QStringList { "등록" });
    // The last field tells whether the screen empties the confirmation box. It does so when the
    // new password is at fault, and keeps the text when the current one is wrong.
    const struct
    {
        const char *current, *typed, *again, *message;
        bool confirmCleared;
    } refused[] = {
        { "135791", "12345", "12345", "비밀번호는 6자리입니다.\r다시 입력해주세요", true },
        { "135791", "12a456", "12a456", "비밀번호는 숫자만 가능합니다.\r다시 입력해주세요", true },
        { "135791", "000000", "000000", "비밀번호는 숫자만 가능합니다.\r다시 입력해주세요", true },
        // The current password is checked before the two new ones are compared.
        { "999999", "246802", "246803", "비밀번호가 일치하지 않습니다\r다시 입력해주세요", false },
        { "", "246802", "246802", "비밀번호가 일치하지 않습니다\r다시 입력해주세요", false },
        { "135791", "246802", "246803", "새로운 비밀번호와 확인 비밀번호가 일치하지 않습니다.\r다시 입력해주세요",
            true },
    };
    for (const auto &r : refused) {
        change(f, r.current, r.typed, r.again);
        expectMessage(r.message, "오류");
        EXPECT_EQ(f->new2_edit->text().isEmpty(), r.confirmCleared) << r.message;
        EXPECT_TRUE(f->Pancheck_pw->isVisible());
        // After each refusal the old password still has to work, so nothing was stored on the way
        // to the message.
        EXPECT_TRUE(PayPassword::verify(db(), QStringLiteral("10190001"), QStringLiteral("135791")));
    }
    change(f, "135791", "246802", "246802");
    expectMessage("비빌번호가 변경되었습니다. ", "변경완료");
    EXPECT_FALSE(f->Pancheck_pw->isVisible());
    EXPECT_TRUE(PayPassword::verify(db(), QStringLiteral("10190001"), QStringLiteral("246802")));
    // The new password replaces the old one; the two are never valid side by side.
    EXPECT_FALSE(PayPassword::verify(db(), QStringLiteral("10190001"), QStringLiteral("135791")));
    // The change also records who made it and from which workstation.
    EXPECT_EQ(one(QStringLiteral("SELECT U_EMP_NO || '|' || U_IP FROM QD040MS WHERE EMP_NO = '10190001'")),
        "10190001|10.1.2.3");
    // Neither password stays in an edit, in the list or in the stored column.
    for (QLineEdit *e : f->findChildren<QLineEdit *>())
        for (const char *pw : { "135791", "246802" })
            EXPECT_FALSE(e->text().contains(QLatin1String(pw))) << e->objectName().toStdString();
    // Looks through all fields of the current row, so a password carried in a column the grid does
    // not show is found as well.
    for (int c = 0; c < f->cdsDef->fieldCount(); ++c)
        EXPECT_FALSE(f->cdsDef->field(c).asString().contains(QStringLiteral("246802")));
    // The stored text must not even contain the typed password, which is stricter than not being
    // equal to it.
    EXPECT_FALSE(
        one(QStringLiteral("SELECT PAY_PW FROM QD040MS WHERE EMP_NO = '10190001'")).contains(QStringLiteral("246802")));
}

TEST_F(QDI360Test, AnEmployeeWithoutAPasswordNeverPasses)
{
    auto *f = open<TfrmQDI360>();
    search(f, QStringLiteral("10190003"));
    EXPECT_EQ(column(f->rgrDef, 6), QStringList { "미등록" });
    // An empty current password meets an employee with none stored. The two must not count as
    // equal, or anybody could set a first password here.
    change(f, "", "246802", "246802");
    expectMessage("비밀번호가 일치하지 않습니다\r다시 입력해주세요", "오류");
    // Two states count as still having no password: a row with an empty column, or no row at all.
    EXPECT_TRUE(one(QStringLiteral("SELECT COALESCE(PAY_PW, '') FROM QD040MS WHERE EMP_NO = '10190003'")).isEmpty()
        || one(QStringLiteral("SELECT COUNT(*) FROM QD040MS WHERE EMP_NO = '10190003'")) == "0");
}

TEST_F(QDI360Test, AnEmployeeSeesAndChangesHisOwnRowOnly)
{
    payBase("10190003", "N", 1, 1);
    // With a valid password for 10190003, the refusal below cannot come from a missing one.
    payroll::setPayPassword(db(), QStringLiteral("10190003"), QStringLiteral("111111"), 1000);
    employeeUser();
    auto *f = open<TfrmQDI360>();
    // The typed number narrows the list but never widens it beyond his own row. The prefix 1019
    // fits both employees and gives 10190001 alone; the full number of the other gives nothing.
    for (const QString &typed : { QString(), QStringLiteral("1019"), QStringLiteral("10190003") })
        EXPECT_EQ(search(f, typed), typed == u"10190003" ? QStringList() : QStringList { "10190001" })
            << typed.toStdString();
    EXPECT_FALSE(f->bbt_SIGN->isVisible());
    EXPECT_FALSE(f->bbtExcel->isVisible());
    // Another employee's password, though right, does not change anything.
    search(f, QString());
    // The current row is 10190001, so 111111 is checked against his password and not searched
    // among those of others.
    change(f, "111111", "222222", "222222");
    expectMessage("비밀번호가 일치하지 않습니다\r다시 입력해주세요", "오류");
    EXPECT_TRUE(PayPassword::verify(db(), QStringLiteral("10190003"), QStringLiteral("111111")));
    // Called directly, past the hidden button, and for his own number. The right is checked where
    // the signature is stored, not just on the screen.
    EXPECT_THROW(
        TfrmQDI360::StoreSignature(QStringLiteral("10190001"), image::encodeJpeg(QImage(4, 4, QImage::Format_RGB32))),
        std::runtime_error);
}

TEST_F(QDI360Test, HrListsTheServingEmployeesAndRegistersSignatures)
{
    auto *f = open<TfrmQDI360>();
    EXPECT_TRUE(f->edtSearchEMP_NO->text().isEmpty());
    EXPECT_FALSE(f->bbt_SIGN->isVisible());
    // Nothing found: the button stays hidden.
    exec("UPDATE QA010MS SET EMP_EXEPT_YN = 'Y' WHERE EMP_NO LIKE '1019%'");
    EXPECT_TRUE(search(f, QString()).isEmpty());
    EXPECT_FALSE(f->bbt_SIGN->isVisible());
    exec("UPDATE QA010MS SET EMP_EXEPT_YN = 'N' WHERE EMP_NO IN ('10190001', '10190002', '10190003')");
    QStringList found = search(f, QStringLiteral("1019"));
    // 10190004 is marked out and 10190005 has no mark, so two of the five numbers that begin with
    // 1019 remain.
    EXPECT_EQ(found, (QStringList { "10190001", "10190003" }));
    EXPECT_TRUE(f->bbt_SIGN->isVisible());
    EXPECT_EQ(column(f->rgrDef, 5), (QStringList { "미등록", "미등록" }));

    // 10190001 has a signature password and a stored picture that is no JPEG.
    exec("INSERT INTO QD180MS (EMP_NO, EMP_PW) VALUES ('10190001', 'kept-hash')");
    // The bytes are bound as a parameter, so they reach the column as they are.
    db::Query bad(db(), QStringLiteral("UPDATE QD180MS SET EMP_SIGN = :pS WHERE EMP_NO = '10190001'"));
    bad.bind(QStringLiteral("pS"), QByteArray("GIF89a not a jpeg"));
    bad.exec();
    search(f, QStringLiteral("10190001"));
    EXPECT_EQ(column(f->rgrDef, 5), QStringList { "등록" });
    // The row counts as registered, but bytes that cannot be read as a JPEG leave the picture
    // empty instead of stopping the search.
    EXPECT_TRUE(f->imgEMP_PIC->pixmap().isNull());

    driver->click(QStringLiteral("bbt_SIGN"));
    EXPECT_TRUE(f->pan_picture->isVisible());
    // The file has to be queued before the click, because the click opens the file dialog and
    // waits for it.
    dialogs.answerFile(jpegFile(QStringLiteral("sign.jpg"), Qt::blue));
    driver->click(QStringLiteral("sbtEMP_PIC"));
    // Choosing a file fills the preview; storing is left to Button1.
    EXPECT_FALSE(f->imgEMP_SIGN->pixmap().isNull());
    dialogs.clear();
    driver->click(QStringLiteral("Button1"));
    expectMessage("서명이미지가 변경되었습니다. ", "변경완료");
    EXPECT_TRUE(f->pan_picture->isVisible());
    // The row existed already, and storing the picture must leave its signature password as it
    // was.
    EXPECT_EQ(one(QStringLiteral("SELECT EMP_PW FROM QD180MS WHERE EMP_NO = '10190001'")), "kept-hash");
    expectAudited(QStringLiteral("QD180MS"), QStringLiteral("EMP_NO = '10190001'"));
    EXPECT_FALSE(f->imgEMP_PIC->pixmap().isNull());

    // A row is inserted for an employee without one; moving through the rows shows each one's.
    search(f, QStringLiteral("1019"));
    // The second row is 10190003. No file is chosen again: the panel is still open, and Button1
    // stores the picture in its preview.
    f->cdsDef->setRecNo(2);
    driver->click(QStringLiteral("Button1"));
    EXPECT_EQ(
        one(QStringLiteral("SELECT COUNT(*) FROM QD180MS WHERE EMP_NO = '10190003' AND EMP_SIGN IS NOT NULL")), "1");
    search(f, QStringLiteral("1019"));
    EXPECT_TRUE(f->imgEMP_PIC->pixmap().isNull()); // a prefix: no signature
    f->cdsDef->setRecNo(2);
    // ASSERT, because the next line reads a pixel, which an empty picture does not have.
    ASSERT_FALSE(f->imgEMP_PIC->pixmap().isNull());
    // JPEG loses some colour, so the blue is compared with a limit and not with exactly 255.
    EXPECT_GT(f->imgEMP_PIC->pixmap().toImage().pixelColor(2, 2).blue(), 200);
    screenshot(f, QStringLiteral("QDI360"));
}

} // namespace
