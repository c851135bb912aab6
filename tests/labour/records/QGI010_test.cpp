/*
 * Drives the labourer record screen TfrmQGI010 by keys, clicks and focus changes and checks what
 * it shows and what it leaves in the tables. The fixture builds the form on the test database, and
 * ScriptedDialogs answers the dialogs, with answers queued before the key or click that needs
 * them. The form's Mode is the state the tests follow: 0 idle, 1 browsing, 2 editing, 3 adding. F3
 * searches, F4 adds, F5 edits, F2 saves, F8 steps back and F9 deletes. A save that succeeds
 * returns to mode 1.
 */
#include "framework/lib/DataModule.h"
#include "framework/lib/ExcelExport.h"
#include "framework/lib/PasswordHash.h"
#include "framework/lookup/PopupBtn.h"
#include "labour/records/QGI010.h"
#include "platform/data/DataSet.h"
#include "platform/db/DbError.h"
#include "platform/image/Jpeg.h"
#include "platform/office/Sheet.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/RadioGroup.h"
#include "tests/support/FormDriver.h"
#include "tests/support/LabourFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace insa;

namespace {

class RecordScreenTest : public test::LabourFixture
{
protected:
    void SetUp() override
    {
        LabourFixture::SetUp();
        // The module, the global pointer to it and the session values are set before the form is
        // created, so that code run while the form is built already finds them.
        m_module = std::make_unique<TfrmZZD000>();
        m_module->borrowConnection(db());
        frmZZD000 = m_module.get();
        SessionEmpNo = QStringLiteral("10000001");
        LocalIP = QStringLiteral("10.0.0.9");
        auto *form = forms::createForm<TfrmQGI010>();
        // A QPointer turns null when the form is destroyed elsewhere, so the delete in TearDown
        // cannot meet a dead object.
        m_form = form;
        driver = std::make_unique<test::FormDriver>(form);
    }
    void TearDown() override
    {
        // Taken down against the order of SetUp: the driver before the form it works on, the form
        // before the module, and the module before the fixture that lends it the connection.
        driver.reset();
        delete m_form.data();
        frmZZD000 = nullptr;
        m_module.reset();
        LabourFixture::TearDown();
    }
    TfrmQGI010 *f() const { return static_cast<TfrmQGI010 *>(m_form.data()); }
    data::DataSet *pers() const { return f()->TabDataSet(TfrmQGI010::Pers); }

    // Sets the conditions (from browse mode back to idle first) and searches.
    void search(const QString &from, const QString &to, int basis = 0, int contract = 0, bool stan = false,
        const QString &name = {}, bool old = false)
    {
        // One F8 leads from browsing to idle but from editing just back to browsing, so a test has
        // to save or give up its edit before it searches again.
        if (f()->Mode != 0)
            driver->press(Qt::Key_F8);
        f()->medOptBgnDate->setText(from);
        f()->medOptEndDate->setText(to);
        f()->rgpSelectData->setItemIndex(basis);
        f()->rgpContract->setItemIndex(contract);
        f()->chbDate_Stan->setChecked(stan);
        f()->edt_S_Name->setText(name);
        f()->chk_old->setChecked(old);
        driver->press(Qt::Key_F3);
    }
    QStringList listed() const
    {
        // The rows are read by index and nothing here moves the current record, so the form keeps
        // standing where it was.
        QStringList out;
        data::DataSet *ds = f()->cdsQG010;
        for (int r = 0; r < ds->recordCount(); ++r)
            out << ds->textAt(r, ds->fieldByName(QStringLiteral("LAB_NO")).index());
        return out;
    }
    // Moving in the list also loads the personal tab, so pers() can be read right after this call.
    // A failed ASSERT leaves this helper and not the test that called it.
    void standOn(const QString &labNo) { ASSERT_TRUE(f()->cdsQG010->locate(QStringLiteral("LAB_NO"), { labNo })); }
    void showTab(int tab) { f()->pgcDispStatus->setCurrentIndex(tab); }
    // Leaves a control the way a user does: focus in, then on to another control.
    void leave(const QString &name, const QString &text)
    {
        // The rules under test run when a control loses the focus, so setting the text alone would
        // not trigger them. The focus goes on to the Korean name, or to LAB_C_NAME when the Korean
        // name is the control being left, because it has to move somewhere else.
        auto *edit = f()->Component<widgets::MaskEdit>(name);
        driver->focus(name);
        edit->setText(text);
        driver->focus(QStringLiteral("dedPersLAB_K_NAME") == name ? QStringLiteral("dedPersLAB_C_NAME")
                                                                  : QStringLiteral("dedPersLAB_K_NAME"));
    }
    // A date edit's text, empty when blank.
    QString date(const QString &field) const
    {
        // A blank date edit still shows the dashes of its mask, which after trimming read "-  -";
        // that is taken as empty.
        const QString text = f()->Component<widgets::MaskEdit>(QStringLiteral("medPers") + field)->text();
        return text.trimmed() == QLatin1String("-  -") ? QString() : text;
    }
    QString row(const QString &sql) { return scalar(sql); }
    // Messages pile up until dialogs.clear(), so a test that has to prove a new message clears the
    // list before the action.
    QString lastMessage() const { return dialogs.shown().isEmpty() ? QString() : dialogs.shown().last().text; }
    QString photoFile(Qt::GlobalColor colour, QSize size = QSize(12, 16))
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        // The name comes from the colour, so a second photo of the same colour overwrites the
        // first. The file is closed when this function returns, and its content is complete before
        // the path is used.
        const QString path = m_dir.filePath(QStringLiteral("photo%1.jpg").arg(int(colour)));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(image::encodeJpeg(image));
        return path;
    }
    // A new labourer on the personal tab with the required fields.
    void addLabourer(const QString &name, const QString &contType)
    {
        // Leaves the form in mode 3 with the row unsaved, so that a caller can fill in more before
        // pressing F2. The reception date is not set here, because a new record brings one along.
        search(QStringLiteral("2025-01-01"), QStringLiteral("2025-12-31"));
        showTab(TfrmQGI010::Pers);
        driver->press(Qt::Key_F4);
        ASSERT_EQ(f()->Mode, 3);
        driver->type(QStringLiteral("dedPersLAB_K_NAME"), name);
        driver->type(QStringLiteral("dedPersLAB_CLAS"), QStringLiteral("01"));
        // Moving on makes the class control lose the focus, which completes the typed code.
        driver->focus(QStringLiteral("dedPersLAB_C_NAME"));
        // The two departments are written to the data set directly, past their controls and the
        // look-ups on them.
        pers()->fieldByName(QStringLiteral("DEPT_CODE")).setAsString(QStringLiteral("3300"));
        pers()->fieldByName(QStringLiteral("WORK_AREA")).setAsString(QStringLiteral("3300"));
        // Setting the index does not send activated, so the rules that hang on choosing a contract
        // type do not run here.
        f()->cmbCont_Type->setCurrentIndex(f()->cmbCont_Type->indexOfCode(contType));
    }
    // The server's date and not the machine's, because the screen's dates and the labourer numbers
    // are compared with it.
    QString today() { return db().serverDate(); }

    test::ScriptedDialogs dialogs;
    std::unique_ptr<test::FormDriver> driver;
    QTemporaryDir m_dir;

private:
    std::unique_ptr<TfrmZZD000> m_module;
    QPointer<QWidget> m_form;
};

// ---- Search

TEST_F(RecordScreenTest, SearchByReceptionContractAndDay)
{
    // Basis 0 filters on the reception date and basis 1 on the contract start. Contract 1 keeps
    // labourers with a contract and 2 those without, here 16250003, who has no start. With stan
    // set the end date alone counts: the last case has a start date in 2099 and contract 2 and
    // still lists the three under contract on 2025-10-01. 16250004 is missing there because his
    // contract ended on 2025-09-30.
    const struct
    {
        int basis, contract;
        bool stan;
        const char *from, *to;
        const char *expected;
    } cases[] = {
        { 0, 0, false, "2025-05-01", "2025-05-31", "16250001 16250002 16250003 16250004 16250005" },
        { 0, 1, false, "2025-05-01", "2025-05-31", "16250001 16250002 16250004 16250005" },
        { 0, 2, false, "2025-05-01", "2025-05-31", "16250003" },
        { 1, 0, false, "2025-05-01", "2025-05-31", "16250002 16250004 16250005" },
        // Under contract on the end date.
        { 0, 0, true, "2025-01-01", "2025-03-31", "16240001" },
        { 1, 2, true, "2099-01-01", "2025-10-01", "16250001 16250002 16250005" },
    };
    for (const auto &c : cases) {
        search(QLatin1String(c.from), QLatin1String(c.to), c.basis, c.contract, c.stan);
        // Sorted because the order of the list is not what is tested here.
        QStringList got = listed();
        got.sort();
        EXPECT_EQ(got.join(u' '), QLatin1String(c.expected)) << c.basis << c.contract << c.stan << c.to;
    }
    // Missing dates: the message, idle again.
    f()->medOptBgnDate->setText(QString());
    // F8 brings the form back to idle. The date is blanked once more after it, so the search
    // starts without a date whatever F8 did to the condition fields.
    driver->press(Qt::Key_F8);
    f()->medOptBgnDate->setText(QString());
    driver->press(Qt::Key_F3);
    EXPECT_EQ(lastMessage(), "조회 조건일자는 반드시 입력하세요");
    EXPECT_EQ(f()->Mode, 0);
}

TEST_F(RecordScreenTest, EngagementsGradeAndNameFilter)
{
    // 강회차 is engaged three times; his latest grade counts from the start date on.
    search(QStringLiteral("2023-01-01"), QStringLiteral("2025-12-31"));
    standOn(QStringLiteral("16250001"));
    EXPECT_EQ(f()->cdsQG010->fieldByName(QStringLiteral("CNT_NO")).asString(), "3");
    EXPECT_EQ(f()->cdsQG010->fieldByName(QStringLiteral("GRAD_NAME")).asString(), "보통");
    EXPECT_EQ(f()->cdsQG010->fieldByName(QStringLiteral("RESINO")).asString(), "700101-1234567");
    // With "기준일자" the start date still bounds the grade: from 2025-07-01 no start of his counts.
    search(QStringLiteral("2025-07-01"), QStringLiteral("2025-07-01"), 0, 0, true);
    standOn(QStringLiteral("16250001"));
    EXPECT_EQ(f()->cdsQG010->fieldByName(QStringLiteral("GRAD_NAME")).asString(), "");
    // An earlier start date takes in a start of his again, and the grade is back.
    search(QStringLiteral("2024-11-01"), QStringLiteral("2025-07-01"), 0, 0, true);
    standOn(QStringLiteral("16250001"));
    EXPECT_EQ(f()->cdsQG010->fieldByName(QStringLiteral("GRAD_NAME")).asString(), "보통");

    // The name filter: a name, a resident number, and an HR department name alone.
    search(QStringLiteral("2025-05-01"), QStringLiteral("2025-05-31"), 0, 0, false, QStringLiteral("인사"));
    EXPECT_EQ(listed(), QStringList { "16250003" });
    // A part of a name is enough: 리프트 finds 16250001, whose department is 리프트팀.
    search(QStringLiteral("2025-05-01"), QStringLiteral("2025-05-31"), 0, 0, false, QStringLiteral("리프트"));
    EXPECT_EQ(listed(), (QStringList { "16250001", "16250004" }));
    search(QStringLiteral("2025-05-01"), QStringLiteral("2025-05-31"), 0, 0, false, QStringLiteral("950505"));
    EXPECT_EQ(listed(), QStringList { "16250002" });
    // "%" and "_" typed are plain characters, not wildcards.
    for (const QString &typed : { QStringLiteral("%"), QStringLiteral("_"), QStringLiteral("9505%5") }) {
        // Used as a pattern, 9505%5 would match 16250002, whose number begins with 950505. The
        // empty list shows that the typed signs are taken literally.
        search(QStringLiteral("2025-05-01"), QStringLiteral("2025-05-31"), 0, 0, false, typed);
        EXPECT_EQ(listed(), QStringList()) << typed.toStdString();
    }
}

// A person's engagements are the records of his resident number, not of its stored text: the
// number stored in another form (with its dash, as a worksheet brings it) is the same person; a
// labourer without a number is no engagement of anyone.
TEST_F(RecordScreenTest, EngagementsPairByTheNumberNotByItsStoredText)
{
    // The new record carries the number of 16250002 with a dash in it. Both must then show two
    // engagements and the same grade.
    labourer("16250006", "나일용", "950505-1234567", "2", "2025-05-06", "2025-05-12", "", "2200", "2200", "01", "A1");
    labourer("16250007", "바무번", "", "2", "2025-05-07", "2025-05-12", "", "2200", "2200");
    search(QStringLiteral("2025-05-01"), QStringLiteral("2025-05-31"));
    // A labourer whose number occurs once counts 1, his own record, while one without a number
    // counts 0. If empty numbers were paired, 16250007 would count himself and everybody else
    // without one.
    const struct
    {
        const char *labNo, *count, *grade;
    } cases[] = {
        { "16250002", "2", "우수" },
        { "16250006", "2", "우수" },
        { "16250004", "1", "" },
        { "16250007", "0", "" },
    };
    for (const auto &c : cases) {
        standOn(QLatin1String(c.labNo));
        EXPECT_EQ(f()->cdsQG010->fieldByName(QStringLiteral("CNT_NO")).asString(), QString::fromUtf8(c.count))
            << c.labNo;
        EXPECT_EQ(f()->cdsQG010->fieldByName(QStringLiteral("GRAD_NAME")).asString(), QString::fromUtf8(c.grade))
            << c.labNo;
    }
}

TEST_F(RecordScreenTest, ThePersonalTabShowsTheRecordWithTheTreeOfTheEndDate)
{
    search(QStringLiteral("2025-05-01"), QStringLiteral("2025-05-31"));
    standOn(QStringLiteral("16250002"));
    EXPECT_EQ(pers()->fieldByName(QStringLiteral("R_NAME")).asString(), "회사―객실운영팀");
    EXPECT_EQ(pers()->fieldByName(QStringLiteral("CONT_NAME")).asString(), "일용직");
    EXPECT_EQ(pers()->fieldByName(QStringLiteral("LAB_TEL")).asString(), "033-123-4567");
    EXPECT_EQ(pers()->fieldByName(QStringLiteral("LABZIP")).asString(), "232-950");
    EXPECT_EQ(f()->cmbCont_Type->code(), "2");
    EXPECT_EQ(f()->medPersRESINO->text(), "950505-1234567");
    // Position 0 is male and 1 is female; the digit 1 after the dash makes this labourer male.
    EXPECT_EQ(f()->rgpPersLAB_SEX->itemIndex(), 0);
    // A picture of the screen for the documentation of the build (INSA_SCREEN_PNG_DIR).
    if (const QString dir = qEnvironmentVariable("INSA_SCREEN_PNG_DIR"); !dir.isEmpty()) {
        // A fixed size keeps the picture independent of the desktop the tests run on.
        f()->resize(1016, 640);
        f()->grab().save(QDir(dir).filePath(QStringLiteral("QGI010.png")));
    }
    // The department tree is read for the end date of the search, so the team called 객실운영팀 in May
    // 2025 has its older name 객실팀 at the end of 2024.
    search(QStringLiteral("2024-01-01"), QStringLiteral("2024-12-31"));
    standOn(QStringLiteral("16240001"));
    EXPECT_EQ(pers()->fieldByName(QStringLiteral("R_NAME")).asString(), "회사―객실팀");
}

// ---- Rules while editing

TEST_F(RecordScreenTest, RulesOnLeavingControls)
{
    search(QStringLiteral("2025-05-01"), QStringLiteral("2025-05-31"));
    standOn(QStringLiteral("16250004"));
    driver->press(Qt::Key_F5);
    ASSERT_EQ(f()->Mode, 2);

    // The start sets the three acquisition dates, the end the three loss dates.
    leave(QStringLiteral("medPersLAB_BGN_DATE"), QStringLiteral("2025-06-01"));
    EXPECT_EQ(date("INSU_IN_DATE") + date("NPNS_IN_DATE") + date("EINS_IN_DATE"), "2025-06-012025-06-012025-06-01");
    leave(QStringLiteral("medPersLAB_END_DATE"), QStringLiteral("2025-09-30"));
    // Insurance is lost on the day after the last working day, so an end of 2025-09-30 gives
    // 2025-10-01.
    EXPECT_EQ(date("INSU_OUT_DATE") + date("EINS_OUT_DATE"), "2025-10-012025-10-01");
    dialogs.clear();
    leave(QStringLiteral("medPersLAB_END_DATE"), QStringLiteral("2025-05-31"));
    EXPECT_EQ(lastMessage(), "근무 종료일은 근무 시작일 이후로 입력 입력하세요.");
    EXPECT_EQ(dialogs.shown().last().caption, "입력오류");
    // The helper had already moved the focus to the name, so finding it here shows that the
    // refusal brought it back to the wrong date.
    EXPECT_EQ(driver->focused(), "medPersLAB_END_DATE");
    // Equal dates pass.
    leave(QStringLiteral("medPersLAB_END_DATE"), QStringLiteral("2025-06-01"));
    // A single day of work is allowed: it begins and ends on 2025-06-01 and the loss date is
    // 2025-06-02.
    EXPECT_EQ(date("NPNS_OUT_DATE"), "2025-06-02");

    // Resident numbers: ages 59 / 60 / 64 / 65 today from 19xx and 20xx numbers, and the sex.
    const QDate now = QDate::fromString(today(), QStringLiteral("yyyy-MM-dd"));
    // The birthday is put on today's date, so the person reaches the given age exactly today and a
    // limit is met on its first day. The digit after the dash follows the birth year: 1 or 2
    // before 2000, 3 or 4 from 2000 on, with the even digit for a woman.
    auto resident = [&now](int age, bool female) {
        const QDate birth = now.addYears(-age);
        const bool twenties = birth.year() >= 2000;
        const QChar digit = twenties ? (female ? u'4' : u'3') : (female ? u'2' : u'1');
        return birth.toString(QStringLiteral("yyMMdd")) + u'-' + digit + QStringLiteral("234567");
    };
    // From 60 on the NPNS date is blanked and its box checked, and from 65 on the same happens to
    // EINS; 59 and 64 are the last ages before these limits. Below a limit the acquisition date is
    // the start of work, 2025-06-01. The case of age 20 comes after 65 to show that blanked dates
    // are filled in again.
    const struct
    {
        int age;
        bool female;
        const char *npns;
        const char *eins;
    } cases[] = {
        { 59, false, "2025-06-01", "2025-06-01" },
        { 60, true, "", "2025-06-01" },
        { 64, false, "", "2025-06-01" },
        { 65, true, "", "" },
        { 20, true, "2025-06-01", "2025-06-01" },
    };
    for (const auto &c : cases) {
        // Unchecked first, so that a box found checked was set by this number and not by the case
        // before.
        f()->chkPersNPNS_YN->setChecked(false);
        f()->chkPersEINS_YN->setChecked(false);
        leave(QStringLiteral("medPersRESINO"), resident(c.age, c.female));
        EXPECT_EQ(date("NPNS_IN_DATE"), QLatin1String(c.npns)) << c.age;
        EXPECT_EQ(date("EINS_IN_DATE"), QLatin1String(c.eins)) << c.age;
        EXPECT_EQ(f()->chkPersNPNS_YN->isChecked(), c.age >= 60) << c.age;
        EXPECT_EQ(f()->chkPersEINS_YN->isChecked(), c.age >= 65) << c.age;
        EXPECT_EQ(f()->rgpPersLAB_SEX->itemIndex(), c.female ? 1 : 0) << c.age;
    }

    // A trainee is not subject to the three insurances.
    f()->chkPersNPNS_YN->setChecked(false);
    f()->chkPersEINS_YN->setChecked(false);
    f()->chkPersMEDI_YN->setChecked(false);
    f()->cmbCont_Type->setCurrentIndex(f()->cmbCont_Type->indexOfCode(QStringLiteral("4")));
    // Qt sends activated for a choice made by the user and not for setCurrentIndex, so the signal
    // is sent by hand to run the rule.
    Q_EMIT f()->cmbCont_Type->activated(f()->cmbCont_Type->currentIndex());
    // A checked box means not subject, so all three are checked while the dates are blank.
    EXPECT_TRUE(
        f()->chkPersMEDI_YN->isChecked() && f()->chkPersNPNS_YN->isChecked() && f()->chkPersEINS_YN->isChecked());
    EXPECT_EQ(date("NPNS_IN_DATE") + date("EINS_IN_DATE") + date("NPNS_OUT_DATE"), "");

    // Codes: two characters look up, any other length clears code and name.
    driver->type(QStringLiteral("dedPersBANK_CODE"), QStringLiteral("04"));
    // The name is looked up when the code control loses the focus, so the focus has to move before
    // BANK_NAME is read.
    driver->focus(QStringLiteral("dedPersLAB_K_NAME"));
    EXPECT_EQ(pers()->fieldByName(QStringLiteral("BANK_NAME")).asString(), "국민은행");
    // Three characters are not looked up, and the name found for 04 must not stay beside a code it
    // does not belong to.
    driver->type(QStringLiteral("dedPersBANK_CODE"), QStringLiteral("044"));
    driver->focus(QStringLiteral("dedPersLAB_K_NAME"));
    EXPECT_EQ(pers()->fieldByName(QStringLiteral("BANK_CODE")).asString()
            + pers()->fieldByName(QStringLiteral("BANK_NAME")).asString(),
        "");
    // A code that does not exist opens the picker with an empty list.
    QString shown;
    // Returning 0 closes the picker without a choice. Its name is copied inside the handler, and a
    // name that is not empty proves that a picker was opened.
    dialogs.answerDialog([&shown](QDialog &dialog) {
        shown = dialog.objectName();
        return 0;
    });
    driver->type(QStringLiteral("dedPersBANK_CODE"), QStringLiteral("99"));
    driver->focus(QStringLiteral("dedPersLAB_K_NAME"));
    EXPECT_FALSE(shown.isEmpty());
}

// ---- Saving the personal tab

TEST_F(RecordScreenTest, SaveRefusalsAndRequiredFields)
{
    // Planned work is in QG115MS, overtime in QG106MS and actual work in QG100MS. 16250004 gets a
    // row in the first two, which calls for the combined message and not for one of the single
    // ones.
    run("INSERT INTO QG115MS (PLAN_MONT, LAB_NO, PLAN_DATE) VALUES ('202507', '16250002', '2025-07-02')");
    run("INSERT INTO QG106MS (LAB_DATE, LAB_NO) VALUES ('2025-07-03', '16250001')");
    run("INSERT INTO QG115MS (PLAN_MONT, LAB_NO, PLAN_DATE) VALUES ('202507', '16250004', '2025-07-02')");
    run("INSERT INTO QG106MS (LAB_DATE, LAB_NO) VALUES ('2025-07-03', '16250004')");
    run("INSERT INTO QG100MS (LAB_NO, LAB_DATE) VALUES ('16250005', '2025-07-01')");
    // Rows are in the way when they lie after the end date, not on it: the work of 16250005 on
    // 2025-07-01 refuses an end of 2025-06-30 and lets 2025-07-01 pass.
    const struct
    {
        const char *no;
        const char *end;
        const char *message;
    } cases[] = {
        { "16250002", "2025-07-01", "퇴사일 이후에 입력한 계획근태가 있습니다.\r자료를 확인 하시기 바랍니다" },
        { "16250001", "2025-07-01", "퇴사일 이후에 입력한 연장신청이 있습니다.\r자료를 확인 하시기 바랍니다" },
        { "16250004", "2025-07-01",
            "퇴사일 이후에 입력한 계획근태와 연장자료가 있습니다.\r자료를 확인 하시기 바랍니다" },
        { "16250005", "2025-06-30", "퇴사일 이후에 입력한 실제 근태가 있습니다.\r자료를 확인 하시기 바랍니다" },
        { "16250005", "2025-07-01", nullptr },
    };
    search(QStringLiteral("2025-05-01"), QStringLiteral("2025-05-31"));
    for (const auto &c : cases) {
        standOn(QLatin1String(c.no));
        driver->press(Qt::Key_F5);
        // The date is set without leaving its control, so the message that follows belongs to the
        // save and not to the rule on leaving.
        f()->Component<widgets::MaskEdit>(QStringLiteral("medPersLAB_END_DATE"))->setText(QLatin1String(c.end));
        dialogs.clear();
        driver->press(Qt::Key_F2);
        if (c.message) {
            EXPECT_EQ(lastMessage(), QString::fromUtf8(c.message)) << c.no;
            EXPECT_EQ(dialogs.shown().last().caption, "출력오류");
            EXPECT_EQ(f()->Mode, 2);
            // A refused save must not touch the stored end date: '-' stands for NULL, and 16250004
            // still has the date he had before.
            EXPECT_EQ(
                row("SELECT COALESCE(LAB_END_DATE, '-') FROM QG010MS WHERE LAB_NO = '" + QLatin1String(c.no) + "'"),
                c.no == QLatin1String("16250004") ? "2025-09-30" : "-");
            // Gives up the edit, so that the next case can move to another labourer.
            driver->press(Qt::Key_F8);
        } else {
            EXPECT_EQ(f()->Mode, 1) << dialogs.texts().join(u'|').toStdString();
            EXPECT_EQ(row("SELECT LAB_END_DATE FROM QG010MS WHERE LAB_NO = '16250005'"), "2025-07-01");
        }
    }

    // Required, in order.
    driver->press(Qt::Key_F4);
    // A new record comes with a reception date, so it has to be blanked to reach the first
    // message.
    f()->Component<widgets::MaskEdit>(QStringLiteral("medPersREQU_DATE"))->setText(QString());
    const struct
    {
        const char *control;
        const char *message;
    } required[] = { { "medPersREQU_DATE", "접수일자는 반드시 입력하세요" },
        { "dedPersLAB_CLAS", "노무등급은 반드시 입력하세요" }, { "dedPersDEPT_CODE", "노무부서는 반드시 입력하세요" } };
    // A save names the first missing field and puts the focus on it. The loop then fills that
    // field and saves again, which leads to the next message; this is why the order of the table
    // matters.
    for (const auto &r : required) {
        dialogs.clear();
        driver->press(Qt::Key_F2);
        EXPECT_EQ(lastMessage(), QString::fromUtf8(r.message));
        EXPECT_EQ(driver->focused(), QLatin1String(r.control));
        if (QLatin1String(r.control) == QLatin1String("medPersREQU_DATE"))
            f()->Component<widgets::MaskEdit>(QStringLiteral("medPersREQU_DATE"))
                ->setText(QStringLiteral("2025-06-01"));
        else
            pers()->fieldByName(QStringLiteral("LAB_CLAS")).setAsString(QStringLiteral("01"));
    }
    // The department is still missing after the last round, so the record remains unsaved in
    // adding mode.
    EXPECT_EQ(f()->Mode, 3);
}

TEST_F(RecordScreenTest, ANewDailyLabourerAndHisSideRows)
{
    addLabourer(QStringLiteral("신일용"), QStringLiteral("2"));
    // The year is taken from the server's date. The count 0001 holds as long as the fixture has no
    // labourer numbered in that year.
    const QString no = QStringLiteral("16") + today().mid(2, 2) + QStringLiteral("0001");
    driver->press(Qt::Key_F2);
    ASSERT_EQ(f()->Mode, 1) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(row("SELECT LAB_K_NAME || LAB_CLAS || DEPT_CODE || CONT_TYPE FROM QG010MS WHERE LAB_NO = '" + no + "'"),
        "신일용0133002");
    // The list stands on him although his reception date lies outside the conditions.
    EXPECT_EQ(f()->cdsQG010->fieldByName(QStringLiteral("LAB_NO")).asString(), no);
    // The contract type picks the article given out: 01 for a daily labourer, dated on the day of
    // the save.
    EXPECT_EQ(row("SELECT PROV_CODE || PROV_PRIC || PROV_CNT || PROV_DATE FROM QG014DT WHERE LAB_NO = '" + no + "'"),
        "0150001" + today());
    // PASSWORD_CODE stays NULL, shown as '-', because the login keeps a hash. The hash is checked
    // through verifyPassword, against which the labourer number itself must pass.
    EXPECT_EQ(row("SELECT EMP_NAME || USE_YN || ADMIN_YN || COALESCE(PASSWORD_CODE, '-') FROM ZA010MS WHERE EMP_NO = '"
                  + no + "'"),
        "신일용YN-");
    EXPECT_TRUE(security::verifyPassword(no, row("SELECT PASSWORD_HASH FROM ZA010MS WHERE EMP_NO = '" + no + "'")));
    // Without a start of work no member row is written.
    EXPECT_EQ(row("SELECT COUNT(*) FROM BA040MS"), "0");

    // A start date later inserts the member row, a second save updates it.
    driver->press(Qt::Key_F5);
    f()->Component<widgets::MaskEdit>(QStringLiteral("medPersLAB_BGN_DATE"))->setText(QStringLiteral("2025-06-01"));
    f()->medPersRESINO->setText(QStringLiteral("950505-1234568"));
    driver->press(Qt::Key_F2);
    ASSERT_EQ(f()->Mode, 1) << dialogs.texts().join(u'|').toStdString();
    // The member number is the labourer number with 00 behind it. Dates are stored without dashes,
    // 2025-06-01 as 20250601, and a missing end becomes 99991231.
    EXPECT_EQ(row("SELECT MEMBER_NAME || USE_DATE_FROM || USE_DATE_TO || PASSWORD_NO || GUEST_TYPE || POST_NAME || "
                  "OFFICE_POSITION "
                  "|| MAIN_MEMBER_NO FROM BA040MS WHERE MEMBER_NO = '"
                  + no + "00'"),
        "신일용2025060199991231"
        "7302"
        "106리프트팀일용직"
            + no + "00");
    EXPECT_EQ(row("SELECT FN_ZA010MS_04(ID_NO) FROM BA040MS"), "9505051234568");
    // A changed value is put in so that the next save can show that an update leaves PASSWORD_NO
    // alone, whereas a new insert would set it afresh.
    run("UPDATE BA040MS SET PASSWORD_NO = '1111'");
    driver->press(Qt::Key_F5);
    f()->Component<widgets::MaskEdit>(QStringLiteral("medPersLAB_END_DATE"))->setText(today());
    // Inserted with the member number and in use, so that the save has a QG310MS row to switch
    // off.
    run("INSERT INTO QG310MS (ACCEPT_NO, MEMBER_NO, LAB_NO, USE_YN) VALUES ('0001', '9020140001', '" + no
        + "00', 'Y')");
    driver->press(Qt::Key_F2);
    ASSERT_EQ(f()->Mode, 1) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(row("SELECT USE_DATE_TO || PASSWORD_NO FROM BA040MS"), QString(today()).remove(u'-') + "1111");
    // An end date of today already takes the login out of use.
    EXPECT_EQ(row("SELECT USE_YN FROM ZA010MS WHERE EMP_NO = '" + no + "'"), "N");
    EXPECT_EQ(row("SELECT USE_YN FROM QG310MS"), "N");
    EXPECT_EQ(row("SELECT COUNT(*) FROM BA040MS"), "1");
    // An end date tomorrow keeps the login in use.
    driver->press(Qt::Key_F5);
    const QString tomorrow
        = QDate::fromString(today(), QStringLiteral("yyyy-MM-dd")).addDays(1).toString(QStringLiteral("yyyy-MM-dd"));
    f()->Component<widgets::MaskEdit>(QStringLiteral("medPersLAB_END_DATE"))->setText(tomorrow);
    // Switched on again, so that the N read below must come from this save. The QG310MS row is
    // switched off although the end is still a day away, while the login remains in use until that
    // day.
    run("UPDATE QG310MS SET USE_YN = 'Y'");
    driver->press(Qt::Key_F2);
    EXPECT_EQ(row("SELECT USE_YN FROM ZA010MS WHERE EMP_NO = '" + no + "'"), "Y");
    EXPECT_EQ(row("SELECT USE_YN FROM QG310MS"), "N");

    // The photo is replaced, stored re-encoded within 600 x 750 (a smaller one keeps its size).
    const struct
    {
        Qt::GlobalColor colour;
        QSize size;
        QSize stored;
    } photos[] = { { Qt::red, QSize(12, 16), QSize(12, 16) }, { Qt::green, QSize(1800, 1500), QSize(600, 500) } };
    // A large photo is scaled down with its proportions kept: 1800 x 1500 is divided by three to
    // reach the width of 600, which gives a height of 500, within the limit of 750.
    for (const auto &p : photos) {
        driver->press(Qt::Key_F5);
        dialogs.answerFile(photoFile(p.colour, p.size));
        driver->click(QStringLiteral("sbtLAB_IMG"));
        driver->press(Qt::Key_F2);
        ASSERT_EQ(f()->Mode, 1);
        db::Query q(db(), "SELECT LAB_IMG FROM QG011DT WHERE LAB_NO = '" + no + "'");
        q.exec();
        ASSERT_TRUE(q.next());
        const image::JpegDecoded stored = image::decodeJpeg(q.bytes(0));
        ASSERT_TRUE(stored.ok());
        EXPECT_EQ(stored.image.size(), p.stored);
        // JPEG does not keep colours exactly, so a threshold is used: pure green lies near 255 in
        // this channel and pure red near 0.
        EXPECT_EQ(QColor(stored.image.pixel(5, 5)).green() > 200, p.colour == Qt::green);
        // No second row may follow, because the new photo replaces the old one.
        EXPECT_FALSE(q.next());
    }
    EXPECT_FALSE(f()->imgLAB_IMG->pixmap().isNull());
    // A file that is no JPEG is refused at the save; the stored photo stays.
    {
        const QString path = m_dir.filePath(QStringLiteral("not.jpg"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        // The first two bytes are the start marker of a JPEG, so a look at the beginning would
        // accept the file; decoding it has to fail.
        file.write("\xFF\xD8 not a picture");
        // Closed here so that the content is on disk before the form reads it, as the file object
        // lives on to the end of the block.
        file.close();
        driver->press(Qt::Key_F5);
        dialogs.answerFile(path);
        driver->click(QStringLiteral("sbtLAB_IMG"));
        driver->press(Qt::Key_F2);
        EXPECT_NE(f()->Mode, 1) << "saved";
        // A transaction left open by the refused save would take in the statements that follow.
        EXPECT_FALSE(db().inTransaction());
        driver->press(Qt::Key_F8);
        db::Query q(db(), "SELECT LAB_IMG FROM QG011DT WHERE LAB_NO = '" + no + "'");
        q.exec();
        ASSERT_TRUE(q.next());
        EXPECT_EQ(image::decodeJpeg(q.bytes(0)).image.size(), QSize(600, 500));
    }

    // Another type gets the uniform.
    addLabourer(QStringLiteral("신계절"), QStringLiteral("1"));
    driver->press(Qt::Key_F2);
    // The second labourer added in this test, so the count in his number is 0002.
    EXPECT_EQ(row("SELECT PROV_CODE FROM QG014DT WHERE LAB_NO = '16" + today().mid(2, 2) + "0002'"), "21");
}

TEST_F(RecordScreenTest, AFailedWriteLeavesNothingOfTheSave)
{
    addLabourer(QStringLiteral("실패"), QStringLiteral("0"));
    // The start date is needed for the failure: without it the save would not write to BA040MS at
    // all.
    f()->Component<widgets::MaskEdit>(QStringLiteral("medPersLAB_BGN_DATE"))->setText(QStringLiteral("2025-06-01"));
    // With the table renamed the write of the member row fails, after the save has already begun
    // its transaction.
    exec(QStringLiteral("ALTER TABLE BA040MS RENAME TO BA040MS_AWAY"));
    dialogs.clear();
    driver->press(Qt::Key_F2);
    // Renamed back before the checks, so that the second save further down can succeed.
    exec(QStringLiteral("ALTER TABLE BA040MS_AWAY RENAME TO BA040MS"));
    // The form stays in adding mode with what was entered, so the user can save again.
    EXPECT_EQ(f()->Mode, 3);
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(row("SELECT COUNT(*) FROM QG010MS WHERE LAB_K_NAME = '실패'"), "0");
    EXPECT_EQ(row("SELECT COUNT(*) FROM ZA010MS"), "0");
    EXPECT_EQ(row("SELECT COUNT(*) FROM QG014DT"), "0");
    // The number goes back: the next save draws it again.
    driver->press(Qt::Key_F2);
    ASSERT_EQ(f()->Mode, 1) << dialogs.texts().join(u'|').toStdString();
    // The counter was rolled back together with the rows, so the number is 0001 again and not
    // 0002.
    EXPECT_EQ(row("SELECT LAB_NO FROM QG010MS WHERE LAB_K_NAME = '실패'"), "16" + today().mid(2, 2) + "0001");
}

// ---- Detail tabs

TEST_F(RecordScreenTest, DetailRowsAreAddedRekeyedAndDeleted)
{
    search(QStringLiteral("2025-05-01"), QStringLiteral("2025-05-31"));
    standOn(QStringLiteral("16250002"));
    showTab(TfrmQGI010::Care);
    // Choosing a tab in the upper control also switches the input side, where the page of that tab
    // is visible and the personal page is hidden.
    EXPECT_TRUE(f()->pgcInputStatus->isTabVisible(TfrmQGI010::Care));
    EXPECT_FALSE(f()->pgcInputStatus->isTabVisible(TfrmQGI010::Pers));
    data::DataSet *care = f()->TabDataSet(TfrmQGI010::Care);
    driver->press(Qt::Key_F4);
    ASSERT_EQ(f()->Mode, 3);
    // The new row takes its labourer from the record the list stands on.
    EXPECT_EQ(care->fieldByName(QStringLiteral("LAB_NO")).asString(), "16250002");
    dialogs.clear();
    driver->press(Qt::Key_F2);
    EXPECT_EQ(lastMessage(), "입사일자는 반드시 입력하세요");
    f()->Component<widgets::MaskEdit>(QStringLiteral("medCareENT_DATE"))->setText(QStringLiteral("2019-03-01"));
    driver->press(Qt::Key_F2);
    EXPECT_EQ(lastMessage(), "퇴사일자는 반드시 입력하세요");
    f()->Component<widgets::MaskEdit>(QStringLiteral("medCareRET_DATE"))->setText(QStringLiteral("2020-02-29"));
    driver->type(QStringLiteral("dedCareCOMP_NAME"), QStringLiteral("이전회사"));
    // The thousands separators are dropped on the way to the table, where the amount is 2000000.
    driver->type(QStringLiteral("dedCareSAL"), QStringLiteral("2,000,000"));
    driver->press(Qt::Key_F2);
    ASSERT_EQ(f()->Mode, 1) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(
        row("SELECT ENT_DATE || RET_DATE || COMP_NAME || SAL FROM QG012DT"), "2019-03-012020-02-29이전회사2000000");
    EXPECT_EQ(f()->RecordCount, 1);

    // Edit with a changed key: found by the old one.
    driver->press(Qt::Key_F5);
    f()->Component<widgets::MaskEdit>(QStringLiteral("medCareENT_DATE"))->setText(QStringLiteral("2019-04-01"));
    driver->press(Qt::Key_F2);
    ASSERT_EQ(f()->Mode, 1);
    // The text reads as the count 1 followed by the date 2019-04-01: the row was changed in place
    // and no second one was added.
    EXPECT_EQ(row("SELECT COUNT(*) || MAX(ENT_DATE) FROM QG012DT"), "12019-04-01");

    // Languages keep their order number.
    showTab(TfrmQGI010::Lang);
    driver->press(Qt::Key_F4);
    // A new language row starts with the server's date.
    EXPECT_EQ(f()->Component<widgets::MaskEdit>(QStringLiteral("medLangLANG_DATE"))->text(), today());
    driver->type(QStringLiteral("dedLangSEQ_NO"), QStringLiteral("1"));
    driver->type(QStringLiteral("dedLangLANG_CODE"), QStringLiteral("01"));
    driver->focus(QStringLiteral("dedLangLANG_EXAM_NAME"));
    EXPECT_EQ(f()->TabDataSet(TfrmQGI010::Lang)->fieldByName(QStringLiteral("LANG_NAME")).asString(), "영어");
    driver->press(Qt::Key_F2);
    ASSERT_EQ(f()->Mode, 1) << dialogs.texts().join(u'|').toStdString();
    driver->press(Qt::Key_F5);
    driver->type(QStringLiteral("dedLangSEQ_NO"), QStringLiteral("5"));
    driver->type(QStringLiteral("dedLangLANG_CODE"), QStringLiteral("02"));
    driver->focus(QStringLiteral("dedLangLANG_EXAM_NAME"));
    driver->press(Qt::Key_F2);
    // The text reads as number 1 and language 02: the new language was saved, the typed number 5
    // was not.
    EXPECT_EQ(row("SELECT SEQ_NO || LANG_CODE FROM QG017DT"), "102");

    // Licences: picked from the catalogue; a row naming no catalogue entry is not listed.
    run("INSERT INTO ZX900DT (GRP_NO, CODE_NO, CODE_NAME, SORT_ORD) VALUES ('Q066', '01', '국가기술', 1)");
    run("INSERT INTO QJ040MS (CERT_CLAS, SPEC_CODE, SPEC_NAME) VALUES ('01', 'IT', '정보')");
    run("INSERT INTO QJ040DT (CERT_CLAS, SPEC_CODE, CERT_CODE, CERT_NAME) VALUES ('01', 'IT', 'EIP', '정보처리기사')");
    run("INSERT INTO QG013DT (LAB_NO, SEQ_NO, CLAS_CODE, SPEC_CODE, CERT_CODE) VALUES ('16250002', 9, '09', 'XX', "
        "'YY')");
    showTab(TfrmQGI010::Lice);
    // The inserted row names no entry of the catalogue, so it exists in the table and is left out
    // of the list.
    EXPECT_EQ(f()->RecordCount, 0);
    driver->press(Qt::Key_F4);
    driver->type(QStringLiteral("dedLiceSEQ_NO"), QStringLiteral("1"));
    f()->Component<widgets::MaskEdit>(QStringLiteral("medLiceACQU_DATE"))->setText(QStringLiteral("2020-05-01"));
    // Accepts the picker only if it is the expected window and holds the single catalogue entry.
    // Otherwise the 0 closes it without a choice, and the certificate checks below fail.
    dialogs.answerDialog([](QDialog &dialog) {
        auto *wnd = qobject_cast<TfrmPopupWnd *>(&dialog);
        return wnd && wnd->rowCount() == 1 ? 1 : 0;
    });
    driver->click(QStringLiteral("ppwLiceLICENCE"));
    driver->press(Qt::Key_F2);
    ASSERT_EQ(f()->Mode, 1) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(f()->RecordCount, 1);
    EXPECT_EQ(f()->TabDataSet(TfrmQGI010::Lice)->fieldByName(QStringLiteral("CERT_NAME")).asString(), "정보처리기사");
    // The unlisted row with number 9 is still in the table, so the query names the new row by its
    // number.
    EXPECT_EQ(row("SELECT CLAS_CODE || SPEC_CODE || CERT_CODE || ACQU_DATE FROM QG013DT WHERE SEQ_NO = 1"),
        "01ITEIP2020-05-01");

    // Delete after the question.
    showTab(TfrmQGI010::Care);
    // The first answer shows that a No keeps the row, the second that the same key then removes
    // it.
    dialogs.answer(QMessageBox::No);
    driver->press(Qt::Key_F9);
    EXPECT_EQ(row("SELECT COUNT(*) FROM QG012DT"), "1");
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F9);
    EXPECT_EQ(row("SELECT COUNT(*) FROM QG012DT"), "0");
    EXPECT_EQ(f()->RecordCount, 0);
}

// ---- Delete, the 2019 copy, the address, Excel

TEST_F(RecordScreenTest, DeletingALabourer)
{
    run("INSERT INTO QG012DT (LAB_NO, ENT_DATE) VALUES ('16250005', '2020-01-01')");
    run("INSERT INTO QG014DT (LAB_NO, PROV_CODE) VALUES ('16250005', '21')");
    run("INSERT INTO QG011DT (LAB_NO) VALUES ('16250005')");
    run("INSERT INTO ZA010MS (EMP_NO, EMP_NAME) VALUES ('16250005', '마연수')");
    run("INSERT INTO BA040MS (MEMBER_NO, MEMBER_NAME) VALUES ('1625000500', '마연수')");
    search(QStringLiteral("2025-05-01"), QStringLiteral("2025-05-31"));
    // A labourer with a wage row is in use.
    standOn(QStringLiteral("16250002"));
    // The question is answered with Yes, so that the refusal and not the answer is what keeps the
    // record.
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F9);
    EXPECT_EQ(lastMessage(), "다른 자료에서 사용 중인 노무자는 삭제할 수 없습니다.");
    EXPECT_EQ(dialogs.shown().last().caption, "삭제불가");
    EXPECT_EQ(row("SELECT COUNT(*) FROM QG010MS WHERE LAB_NO = '16250002'"), "1");

    standOn(QStringLiteral("16250005"));
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F9);
    EXPECT_EQ(row("SELECT COUNT(*) FROM QG010MS WHERE LAB_NO = '16250005'"), "0");
    // The rows that hang on the labourer must go with him, or they would be left without a master.
    for (const char *table : { "QG011DT", "QG012DT", "QG014DT" })
        EXPECT_EQ(
            row(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE LAB_NO = '16250005'").arg(QLatin1String(table))), "0")
            << table;
    EXPECT_EQ(row("SELECT COUNT(*) FROM ZA010MS"), "0");
    // The member row outlives the labourer, unlike his login and his side rows.
    EXPECT_EQ(row("SELECT COUNT(*) FROM BA040MS"), "1");
    EXPECT_FALSE(listed().contains("16250005"));
}

TEST_F(RecordScreenTest, TheCopyOf2019IsReadOnly)
{
    run("INSERT INTO QG010MS_2019 (LAB_NO, LAB_K_NAME, REQU_DATE, DEPT_CODE) VALUES ('16190001', '옛노무', "
        "'2019-03-01', '2200')");
    // The last argument switches the search to the table of the copy; the other conditions work as
    // before.
    search(QStringLiteral("2019-01-01"), QStringLiteral("2019-12-31"), 0, 0, false, {}, true);
    EXPECT_EQ(listed(), QStringList { "16190001" });
    EXPECT_EQ(pers()->fieldByName(QStringLiteral("LAB_K_NAME")).asString(), "옛노무");
    for (const char *button : { "bbtAdd", "bbtEdit", "bbtDelete", "bbtSave" })
        EXPECT_FALSE(driver->enabled(QLatin1String(button))) << button;
    search(QStringLiteral("2025-05-01"), QStringLiteral("2025-05-31"));
    // The lock belongs to the listed records and not to the form, so a search in the current table
    // gives editing back.
    EXPECT_TRUE(driver->enabled(QStringLiteral("bbtEdit")));
}

TEST_F(RecordScreenTest, AClosedAddressPickerKeepsTheAddress)
{
    search(QStringLiteral("2025-05-01"), QStringLiteral("2025-05-31"));
    standOn(QStringLiteral("16250002"));
    driver->press(Qt::Key_F5);
    // Returning 0 closes the address picker without a choice, and the fields must not be emptied
    // by that.
    dialogs.answerDialog([](QDialog &) { return 0; });
    driver->click(QStringLiteral("bbtPersLAB_ZIP"));
    EXPECT_EQ(pers()->fieldByName(QStringLiteral("LABZIP")).asString(), "232-950");
    EXPECT_EQ(pers()->fieldByName(QStringLiteral("LAB_ADDR1")).asString(), "강원도 평창군");
    driver->press(Qt::Key_F2);
    // Saved as well, to show that the cancelled choice left nothing behind that a save would
    // write.
    EXPECT_EQ(row("SELECT LAB_ZIP || FN_ZA010MS_04(LAB_ADDR1) FROM QG010MS WHERE LAB_NO = '16250002'"),
        "232950강원도 평창군");
}

TEST_F(RecordScreenTest, TheExcelSheet)
{
    search(QStringLiteral("2025-05-01"), QStringLiteral("2025-05-31"));
    showTab(TfrmQGI010::Care);
    dialogs.clear();
    // Called directly, because this tab has no sheet and the message is all that is expected.
    f()->DoExcel();
    EXPECT_EQ(lastMessage(), "지원되지 않는 엑셀 출력입니다.");
    showTab(TfrmQGI010::Pers);
    const QString file = m_dir.filePath(QStringLiteral("labourers.xls"));
    dialogs.answerFile(file);
    driver->click(QStringLiteral("bbtExcel"));
    // The button is followed as far as a written file. The content is checked below on a sheet
    // built from the form's own query, without reading the file back.
    EXPECT_GT(QFileInfo(file).size(), 0);

    db::Query q(db());
    QString title;
    f()->PrepareExcel(q, title);
    // PrepareExcel sets the query and the title but does not run the query, so this has to come
    // before sheetOf.
    q.exec();
    const office::Sheet sheet = excel::sheetOf(q, title);
    EXPECT_EQ(sheet.title, "노무자 인적현황 (2025-05-01 ~ 2025-05-31)");
    const QStringList titles = sheet.columnTitles;
    EXPECT_EQ(titles.size(), 31);
    EXPECT_EQ(titles.mid(0, 5).join(u','), "노무번호,성명,주민등록번호,거주지,성별");
    EXPECT_EQ(titles.value(13), "노무부서명");
    EXPECT_EQ(titles.value(17), "인사부서명");
    EXPECT_EQ(titles.value(30), "근로계약서");
    // One row for each of the five labourers received in May, the same ones the search lists.
    ASSERT_EQ(sheet.rows.size(), 5);
    QStringList first;
    // A number cell holds a value and no text, so it is converted before the comparison.
    for (const office::Cell &cell : sheet.rows.first())
        first << (cell.kind == office::Cell::Number ? QString::number(cell.number) : cell.text);
    EXPECT_EQ(first.mid(0, 5).join(u','), "16250001,강회차,700101-1234567,강원도 평창군,남");
    // Cells and titles share their positions, so place 13 is the department under the title
    // checked above.
    EXPECT_EQ(first.value(13), "회사―리프트팀");
    EXPECT_EQ(first.value(14), "매표");
}

} // namespace
