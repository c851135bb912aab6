/*
 * Checks the screen on which the HR right, EMP_AFF_YN in QA010MS, is granted and withdrawn by
 * double-clicking an employee. SetUp builds one department, two positions and employees with
 * different rights, one of them retired. searched() lists them, rowOf() finds a grid row by
 * employee number, and right() reads the stored right back past the form. Mode is 0 while search
 * input is awaited and 1 once a list is shown.
 */
#include "SettingsFixture.h"

#include "framework/settings/QJI060.h"

using namespace insa;

namespace {

class QJI060Test : public test::SettingsTest
{
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        code("Q005", "06", "부장", "6");
        code("Q005", "09", "대리", "9");
        exec("INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME) VALUES ('1100', '인사팀')");
        // The validity period from 2000 to 2100 takes in the day of the test run.
        exec("INSERT INTO QA160MS_DATE (BGN_DATE, END_DATE, DEPT_CODE, DEPT_NAME, DEPT_AFF_YN, LVL, SORT_ORD, R_CODE, "
             "R_NAME,"
             " R_NAME2) VALUES ('2000-01-01', '2100-01-01', '1100', '인사팀', 'Y', 2, 3, '000010001100',"
             " '회사―경영지원본부―인사팀', '경영지원본부―인사팀')");
        // The signed-in employee already exists from the base SetUp, so the row is updated and not
        // inserted.
        exec("UPDATE QA010MS SET EMP_AFF_DEPT_CODE = '1100', EMP_POS_CODE = '06' WHERE EMP_NO = '10000001'");
        // The null right is bound as an empty string by employee(), yet right() later reports "-",
        // so the column holds NULL. That makes this the employee with no right recorded at all.
        employee("10000002", "이대리", nullptr, nullptr, "09");
        employee("10000003", "박사원", "N");
        // Retired but still holding 'Y'; this employee must appear neither in the list nor in the
        // look-up.
        employee("10000004", "최퇴직", "Y", "2020-12-31");
        employee("10200001", "정신입", "N");
    }
    TfrmQJI060 *searched(const QString &empNo = {})
    {
        auto *f = open<TfrmQJI060>();
        if (!empNo.isEmpty())
            driver->type(QStringLiteral("edtSearchEMP_NO"), empNo);
        driver->press(Qt::Key_F3);
        return f;
    }
    // NULL comes back as "-", which keeps a right never set apart from a withdrawn 'N'.
    QString right(const char *empNo)
    {
        return scalar(QStringLiteral("SELECT COALESCE(EMP_AFF_YN, '-') FROM QA010MS WHERE EMP_NO = '%1'")
                          .arg(QLatin1String(empNo)));
    }
    // Gives -1 when the number is not listed, so callers pass numbers that the search is known to
    // show.
    int rowOf(TfrmQJI060 *f, const QString &empNo) { return int(column(f->rgrDef, 0).indexOf(empNo)); }
};

TEST_F(QJI060Test, OnlyWhoHoldsTheRightOrAnAdministratorMayOpenIt)
{
    exec("UPDATE QA010MS SET EMP_AFF_YN = 'N' WHERE EMP_NO = '10000001'");
    QPointer<TfrmQJI060> f = forms::createForm<TfrmQJI060>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isNull());
    EXPECT_EQ(dialogs.texts(), QStringList { "인사부서에서만 사용이 가능한 화면입니다." });

    // EMP_AFF_YN is still 'N' here, so it is the administrator row alone that opens the screen.
    exec("INSERT INTO ZA010MS (EMP_NO, EMP_NAME, PASSWORD_HASH, USE_YN, ADMIN_YN) VALUES ('10000001', '관리자', 'x', "
         "'Y', 'Y')");
    dialogs.clear();
    auto *g = open<TfrmQJI060>();
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_TRUE(g->bbtSearch->isEnabled());
}

// Traced through the sort: 10000001 has a department and comes first, 10000002 has only a
// position, and the last two have neither and follow by name, 박사원 before 정신입.
TEST_F(QJI060Test, ListsServingEmployeesByTheTypedNumber)
{
    auto *f = searched();
    for (QWidget *hidden :
        { static_cast<QWidget *>(f->bbtSave), static_cast<QWidget *>(f->bbtAdd), static_cast<QWidget *>(f->bbtEdit),
            static_cast<QWidget *>(f->bbtDelete), static_cast<QWidget *>(f->panInput) })
        EXPECT_FALSE(hidden->isVisible());
    // By department (none last), position (none last) and name.
    EXPECT_EQ(column(f->rgrDef, 0), (QStringList { "10000001", "10000002", "10000003", "10200001" }));
    // The department is shown by its R_NAME2 path, without the company in front.
    EXPECT_EQ(f->rgrDef->cellText(0, 2), "경영지원본부―인사팀");
    EXPECT_EQ(f->rgrDef->cellText(0, 3), "부장");
    EXPECT_EQ(f->lblRecordCount->text(), "RecordCount : 4");
    screenshot(f, QStringLiteral("QJI060"));

    // F8 goes back to Mode 0 so that a new number can be typed.
    driver->press(Qt::Key_F8);
    EXPECT_EQ(f->Mode, 0);
    driver->type(QStringLiteral("edtSearchEMP_NO"), QStringLiteral("1000"));
    driver->press(Qt::Key_Return);
    EXPECT_EQ(f->Mode, 1);
    // Part of a number is enough: 1000 begins the first three numbers but not 10200001.
    EXPECT_EQ(column(f->rgrDef, 0), (QStringList { "10000001", "10000002", "10000003" }));
}

TEST_F(QJI060Test, ADoubleClickSwitchesTheRightAfterTheQuestion)
{
    auto *f = searched();
    const int row = rowOf(f, QStringLiteral("10000002")); // EMP_AFF_YN is NULL
    dialogs.answer(QMessageBox::No);
    clickRow(f->rgrDef, row, true);
    EXPECT_EQ(dialogs.texts(), QStringList { "사원번호 : [10000002] 이대리\r\r권한을 부여하시겠습니까?" });
    EXPECT_EQ(dialogs.shown().first().caption, "권한변경");
    EXPECT_EQ(dialogs.shown().first().defaultButton, QMessageBox::No);
    EXPECT_EQ(right("10000002"), "-");

    dialogs.clear();
    dialogs.answer(QMessageBox::Yes);
    clickRow(f->rgrDef, row, true);
    EXPECT_EQ(right("10000002"), "Y");
    expectAudited(QStringLiteral("QA010MS"), QStringLiteral("EMP_NO = '10000002'"));
    // The loaded data set and the check box in column 4 follow the change without a new search,
    // and the row keeps its place for the next double click.
    EXPECT_EQ(f->cdsDef->fieldByName(QStringLiteral("EMP_AFF_YN")).asString(), "Y");
    EXPECT_EQ(f->rgrDef->model()->index(row, 4).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    // The question and the closing notice make two dialogs.
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown().last().text, "권한 변경이 완료 되었습니다.");
    EXPECT_EQ(dialogs.shown().last().caption, "권한변경");
    EXPECT_EQ(dialogs.shown().last().icon, QMessageBox::Information);

    dialogs.clear();
    dialogs.answer(QMessageBox::Yes);
    clickRow(f->rgrDef, row, true);
    EXPECT_EQ(dialogs.texts().first(), "사원번호 : [10000002] 이대리\r\r권한을 해제하시겠습니까?");
    // Withdrawing writes 'N'; the column does not return to NULL.
    EXPECT_EQ(right("10000002"), "N");
}

TEST_F(QJI060Test, NoOneChangesHisOwnRightAndAWithdrawnGranterIsRefused)
{
    auto *f = searched();
    clickRow(f->rgrDef, rowOf(f, QStringLiteral("10000001")), true);
    // The refusal is the only dialog, so it comes before the question and no answer is needed.
    EXPECT_EQ(dialogs.texts(), QStringList { "본인의 권한은 변경할 수 없습니다." });
    EXPECT_EQ(right("10000001"), "Y");

    // The right withdrawn by someone else while the screen is open.
    exec("UPDATE QA010MS SET EMP_AFF_YN = 'N' WHERE EMP_NO = '10000001'");
    dialogs.clear();
    // The form was opened with the right in place, so this refusal shows that the right is read
    // again at the moment of the change.
    clickRow(f->rgrDef, rowOf(f, QStringLiteral("10000003")), true);
    EXPECT_EQ(dialogs.texts(), QStringList { "인사부서에서만 사용이 가능한 화면입니다." });
    EXPECT_EQ(right("10000003"), "N");
}

TEST_F(QJI060Test, AnEmployeeChosenInTheLookUpIsSearchedAtOnce)
{
    auto *f = open<TfrmQJI060>();
    driver->type(QStringLiteral("edtSearchEMP_NO"), QStringLiteral("10000003"));
    // Moving the focus away fills in the name, but the search does not start by itself and Mode
    // stays 0.
    driver->focus(QStringLiteral("bbtSearch"));
    EXPECT_EQ(f->wlbSearchEMP_K_NAME->text(), "박사원");
    EXPECT_EQ(f->Mode, 0);

    // Set before the click because the look-up opens during it. The handler moves the data set to
    // 10000002 and returns mrOk, which makes that row the chosen one.
    dialogs.answerDialog([](QDialog &dialog) {
        auto &wnd = dynamic_cast<TfrmPopupWnd &>(dialog);
        EXPECT_EQ(wnd.rowCount(), 4); // serving employees only
        wnd.cdsPopup->locate(QStringLiteral("EMP_NO"), { QStringLiteral("10000002") });
        return mrOk;
    });
    driver->click(QStringLiteral("ppwSearchEMP_NO"));
    EXPECT_EQ(f->edtSearchEMP_NO->text(), "10000002");
    EXPECT_EQ(f->wlbSearchEMP_K_NAME->text(), "이대리");
    EXPECT_EQ(f->Mode, 1);
    EXPECT_EQ(column(f->rgrDef, 0), QStringList { "10000002" });
}

} // namespace
