#include "ApprovalFixture.h"

#include "attendance/daily/QBI090.h"
#include "attendance/daily/QBP090.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"
#include "tests/platform/print/PdfText.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

class QBI090Test : public ApprovalFixture
{
protected:
    void SetUp() override
    {
        ApprovalFixture::SetUp();
        for (const char *day : { "2024-12-20", "2025-01-06", "2025-01-15" })
            dayRows(day);
    }
    void openAt(const QString &user, const QString &dept = "3100", const QString &month = "202501")
    {
        signIn(user);
        f = open<TfrmQBI090>();
        ASSERT_TRUE(driver);
        f->medSearchWORK_MONT->setText(month);
        driver->press(Qt::Key_F3);
        if (!dept.isEmpty()) {
            ASSERT_TRUE(f->cdsDept->locate("DEPT_CODE", { dept })) << dept.toStdString();
        }
        EXPECT_TRUE(dialogs.dialogs().isEmpty()) << dialogs.dialogs().join(u' ').toStdString();
        dialogs.clear();
    }
    void close()
    {
        delete f;
        f = nullptr;
    }
    QString said() const { return dialogs.texts().join("|"); }
    // The team flag of each staff row of the period, "employee:flag" by day.
    QString teamFlags()
    {
        return rows("SELECT WORK_DATE || ' ' || EMP_NO || ':' || COALESCE(TEAM_APPR_YN, '-') FROM QB040MS "
                    "ORDER BY WORK_DATE, EMP_NO")
            .join(u' ');
    }
    QStringList depts()
    {
        QStringList out;
        for (int row = 0; row < f->cdsDept->recordCount(); ++row)
            out << f->cdsDept->textAt(row, f->cdsDept->fieldByName("DEPT_CODE").index());
        return out;
    }
    QString cell(int row, const char *field) { return f->cdsDef->textAt(row, f->cdsDef->fieldByName(field).index()); }

    TfrmQBI090 *f = nullptr;
};

TEST_F(QBI090Test, TheMonthGridWithItsRestDaysAndTotals)
{
    exec("UPDATE QB040MS SET WORK_KIND = '21' WHERE EMP_NO = '10000011' AND WORK_DATE = '2024-12-20'");
    exec("UPDATE QB040MS SET WORK_KIND = '22' WHERE EMP_NO = '10000011' AND WORK_DATE = '2025-01-06'");
    exec("UPDATE QB040MS SET WORK_KIND = '23' WHERE EMP_NO = '10000012' AND WORK_DATE = '2025-01-06'");
    exec("INSERT INTO QB100MS (WORK_MONT, EMP_NO, WEEK_HOLI, SAT_HOLI, PAY_HOLI) VALUES "
         "('202501', '10000011', 4, 4, 1.5), ('202501', '10000012', 1, 1, 1), ('202412', '10000012', 5, 5, 5)");
    openAt("10240001");
    // HR sees every team and section, never the units above.
    EXPECT_EQ(depts(), QStringList({ "3000", "3100", "3200", "4000", "4100" }));
    EXPECT_EQ(f->edtAFF_APPR_OX->text(), "Ｘ");
    // 31 days between the name columns and the two totals.
    EXPECT_EQ(f->rgrDef->columns().size(), 2 + 31 + 2);
    EXPECT_EQ(f->rgrDef->column(2).title, "16  (월)");
    EXPECT_EQ(f->rgrDef->column(33).title, "발생휴무");
    EXPECT_EQ(f->rgrDef->column(34).title, "사용휴무");
    EXPECT_EQ(f->cdsDef->recNo(), 1);
    ASSERT_TRUE(f->cdsDef->locate("EMP_NO", { "10000011" }));
    const int row = f->cdsDef->recNo() - 1;
    EXPECT_EQ(cell(row, "WORK_KIND_NAME_1220"), "휴무");
    EXPECT_EQ(cell(row, "WORK_KIND_NAME_0106"), "오전");
    EXPECT_EQ(cell(row, "WORK_KIND_NAME_0115"), ""); // '01' shows blank unless "전체근태" is ticked
    EXPECT_EQ(cell(row, "WORK_HOLI_CNT"), "9.5");
    EXPECT_EQ(cell(row, "USE_HOLI"), "1.5");
    // The totals row comes last: whole parts added (9 + 3; 1 + 0).
    const int last = f->cdsDef->recordCount() - 1;
    EXPECT_EQ(cell(last, "EMP_NO"), "합계");
    EXPECT_EQ(cell(last, "WORK_HOLI_CNT"), "12");
    EXPECT_EQ(cell(last, "USE_HOLI"), "1");

    f->chkAllWork->setChecked(true);
    ASSERT_TRUE(f->cdsDef->locate("EMP_NO", { "10000011" }));
    EXPECT_EQ(cell(f->cdsDef->recNo() - 1, "WORK_KIND_NAME_0115"), "근무");
    snapshot(f, "QBI090");
}

// Who approves what: HR without a manager post the whole company, a manager his team path,
// nobody else.
TEST_F(QBI090Test, ApprovalByUser)
{
    exec("INSERT INTO QB030MS (EMP_NO, WKEX_BGN_DATE, WKEX_END_DATE, WKEX_WORK_EXCP_YN) VALUES "
         "('10000021', '2025-01-15', NULL, 'Y')");
    exec("UPDATE QB040MS SET TEAM_APPR_YN = 'Y', U_EMP_NO = '10000001' WHERE EMP_NO = '10000031' AND WORK_DATE = "
         "'2025-01-06'");

    // A user without the HR right or a team leader's post sees no department to approve.
    openAt("10000012", "");
    EXPECT_FALSE(f->cdsDept->isActive());
    f->bbtApproveCompleteClick();
    EXPECT_EQ(said(), "");
    close();
    // An HR user who is also a manager approves only a team his post covers.
    exec("UPDATE QA010MS SET EMP_DUTY_CODE = '02' WHERE EMP_NO = '10240001'");
    openAt("10240001", "3100");
    f->bbtApproveCompleteClick();
    f->bbtApproveCancelClick();
    EXPECT_EQ(said(), "결재구분을 확인하세요.|결재구분을 확인하세요.");
    close();
    exec("UPDATE QA010MS SET EMP_DUTY_CODE = NULL WHERE EMP_NO = '10240001'");

    openAt("10000010");
    EXPECT_EQ(depts(), QStringList({ "3100" }));
    dialogs.answer(QMessageBox::Yes);
    f->bbtApproveCompleteClick();
    EXPECT_EQ(said(),
        "작업년월 : 2025-01\r결재부서 : 영업부\r\r일근태 결재 하시겠습니까?\r(사원구분에 상관없이 전체 결재 됩니다)|"
        "[2025-01] 일근태 결재가 완료 되었습니다.");
    EXPECT_EQ(teamFlags(),
        "2024-12-20 10000011:Y 2024-12-20 10000012:Y 2024-12-20 10000021:N 2024-12-20 10000031:N "
        "2025-01-06 10000011:Y 2025-01-06 10000012:Y 2025-01-06 10000021:N 2025-01-06 10000031:Y "
        "2025-01-15 10000011:Y 2025-01-15 10000012:Y 2025-01-15 10000021:N 2025-01-15 10000031:N");
    EXPECT_EQ(f->cdsDept->fieldByName("DEPT_CODE").asString(), "3100"); // the repeated search keeps it
    close();

    openAt("10240001", "4100");
    dialogs.answer(QMessageBox::Yes);
    f->bbtApproveCompleteClick();
    EXPECT_TRUE(said().startsWith("작업년월 : 2025-01\r결재부서 : \r\r")) << said().toStdString();
    // Every row of the month but the work-exception day; the approved row keeps its audit.
    EXPECT_EQ(teamFlags(),
        "2024-12-20 10000011:Y 2024-12-20 10000012:Y 2024-12-20 10000021:Y 2024-12-20 10000031:Y "
        "2025-01-06 10000011:Y 2025-01-06 10000012:Y 2025-01-06 10000021:Y 2025-01-06 10000031:Y "
        "2025-01-15 10000011:Y 2025-01-15 10000012:Y 2025-01-15 10000021:N 2025-01-15 10000031:Y");
    EXPECT_EQ(rows("SELECT U_EMP_NO FROM QB040MS WHERE EMP_NO = '10000031' ORDER BY WORK_DATE"),
        QStringList({ "10240001", "10000001", "10240001" }));
}

TEST_F(QBI090Test, WithdrawalsAndTheirRefusals)
{
    exec("UPDATE QB040MS SET TEAM_APPR_YN = 'Y'");
    exec("UPDATE QB040MS SET AFF_APPR_YN = 'Y' WHERE EMP_NO = '10000012' AND WORK_DATE = '2025-01-15'");
    openAt("10000010");
    EXPECT_EQ(f->edtAFF_APPR_OX->text(), "Ｏ");
    f->bbtApproveCancelClick();
    EXPECT_EQ(said(), "[2025-01] 상위 결재가 완료되었으므로, 일근태 결재취소를 할수 없습니다.");
    close();

    // HR's approval lies in another team: the team leader withdraws his team.
    exec("UPDATE QB040MS SET AFF_APPR_YN = 'N'");
    exec("UPDATE QB040MS SET AFF_APPR_YN = 'Y' WHERE EMP_NO = '10000031'");
    openAt("10000010");
    dialogs.answer(QMessageBox::Yes);
    f->bbtApproveCancelClick();
    EXPECT_EQ(said(),
        "작업년월 : 2025-01\r\r일근태 결재취소 하시겠습니까?\r(사원구분에 상관없이 전체 결재취소 됩니다)|"
        "[202501] 일근태 결재취소가 완료 되었습니다.");
    EXPECT_EQ(rows("SELECT EMP_NO, COUNT(*) FROM QB040MS WHERE TEAM_APPR_YN = 'Y' GROUP BY EMP_NO ORDER BY EMP_NO"),
        QStringList({ "10000021|3", "10000031|3" }));
    // 객실2팀's rows of the same section are still team-approved: outside HR the month counts as
    // approved for the section and a new approval is refused.
    dialogs.clear();
    f->bbtApproveCompleteClick();
    EXPECT_EQ(said(), "[2025-01] 이미 팀장 일근태 결재가 완료 되었습니다.");
    close();

    exec("UPDATE QB040MS SET TEAM_APPR_YN = 'N'");
    openAt("10000010");
    f->bbtApproveCancelClick();
    EXPECT_EQ(said(), "[2025-01] 팀장 일근태 결재가 되어있지 않습니다.");
}

// The Excel export of every department: all employees of the month, department by department,
// without a totals row; offered to HR users only.
TEST_F(QBI090Test, TheExcelExportOfAllDepartments)
{
    exec("UPDATE QB040MS SET WORK_KIND = '21' WHERE EMP_NO = '10000031' AND WORK_DATE = '2025-01-06'");
    openAt("10000010");
    EXPECT_FALSE(f->chkExcelAllData->isEnabled());
    close();
    openAt("10240001");
    EXPECT_TRUE(f->chkExcelAllData->isEnabled());
    f->chkExcelAllData->setChecked(true);
    const QString file = QDir::temp().filePath(QStringLiteral("insa_qbi090_test.xls"));
    QFile::remove(file);
    dialogs.answerFile(file);
    f->DoExcel();
    EXPECT_TRUE(QFile::exists(file));
    QStringList lines;
    for (int row = 0; row < f->cdsExcel->recordCount(); ++row)
        lines << f->cdsExcel->textAt(row, f->cdsExcel->fieldByName("DEPT_CODE").index()) + u' '
                + f->cdsExcel->textAt(row, f->cdsExcel->fieldByName("EMP_NO").index());
    EXPECT_EQ(lines,
        QStringList({ "3000 10000009", "3000 10472915", "3100 10000010", "3100 10000011", "3100 10000012",
            "3100 10000013", "3200 10000021", "4100 10000031" }));
    ASSERT_TRUE(f->cdsExcel->locate("EMP_NO", { "10000031" }));
    EXPECT_EQ(f->cdsExcel->fieldByName("WORK_KIND_NAME_0106").asString(), "휴무");
    EXPECT_EQ(f->cdsExcel->fieldByName("DEPT_NAME").asString(), "식음1팀");
}

TEST_F(QBI090Test, AClosedMonthIsRefused)
{
    exec("INSERT INTO QB080MS (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS) VALUES ('202501', '1', '0', '0')");
    openAt("10240001");
    f->bbtApproveCompleteClick();
    f->bbtApproveCancelClick();
    EXPECT_EQ(said(),
        "[2025-01] 월근태 마감이 완료되었으므로, 근태 자료를 결재 할수 없습니다.|"
        "[2025-01] 월근태 마감이 완료되었으므로, 근태 자료를 결재취소 할수 없습니다.");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QB040MS WHERE TEAM_APPR_YN = 'Y'"), QStringList { "0" });
}

// With pay day 01 the pay period of 202503 is February 2025: 28 day columns, then "발생" and
// "사용", then five blank columns.
TEST_F(QBI090Test, ATwentyEightDayPeriodPrints)
{
    exec("UPDATE QJ010MS SET PAY_DATE = '01'");
    exec("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, TEAM_APPR_YN) VALUES ('2025-02-03', '10000011', '32', "
         "'N'), "
         "('2025-02-28', '10000012', '21', 'N')");
    exec("INSERT INTO QB100MS (WORK_MONT, EMP_NO, WEEK_HOLI, SAT_HOLI, PAY_HOLI) VALUES ('202503', '10000011', 4, 4, "
         "0)");
    openAt("10240001", "3100", "202503");
    EXPECT_EQ(f->rgrDef->columns().size(), 2 + 28 + 2);
    std::unique_ptr<TfrmQBP090> form = f->CreatePrintForm();
    form->qrpReport.setPrintDateTime(QDateTime(QDate(2025, 3, 4), QTime(9, 0)));
    ASSERT_EQ(form->qrpReport.prepare(), 1);
    const auto &page = form->qrpReport.pages().at(0);
    EXPECT_EQ(form->qrlTitle->text(), "객실1팀 (2025년03월)근무현황");
    EXPECT_EQ(page.text("WORK_DATE1"), "01\n토");
    EXPECT_EQ(page.text("WORK_DATE28"), "28\n금");
    EXPECT_EQ(page.text("WORK_DATE29"), "발\n생");
    EXPECT_EQ(page.text("WORK_DATE30"), "사\n용");
    for (int n = 31; n <= 35; ++n)
        EXPECT_EQ(page.text(QStringLiteral("WORK_DATE%1").arg(n)), "") << n;
    const QString pdf = QDir::current().filePath("QBP090.pdf");
    ASSERT_TRUE(form->qrpReport.exportPdf(pdf));
    const QStringList texts = insa::test::pdfPageTexts(pdf);
    if (!texts.isEmpty()) {
        EXPECT_TRUE(texts.at(0).contains("년차")) << texts.at(0).toStdString();
        EXPECT_TRUE(texts.at(0).contains("합계"));
    }
    EXPECT_FALSE(insa::test::writePagePng(form->qrpReport, 0, "QBP090_page1").isEmpty());
    // An employee without a balance row of the month shows no accrued days.
    ASSERT_TRUE(f->cdsDef->locate("EMP_NO", { "10000012" }));
    EXPECT_EQ(cell(f->cdsDef->recNo() - 1, "WORK_HOLI_CNT"), "");

    // Printing asks first; the print goes to the printer.
    const QString printed = QDir::current().filePath("QBP090_printed.pdf");
    QFile::remove(printed);
    dialogs.setDefaultPrinterFile(printed);
    dialogs.answer(QMessageBox::Yes);
    f->DoPrint();
    EXPECT_EQ(said(), "출력 하시겠습니까?");
    EXPECT_TRUE(QFile::exists(printed));
}

} // namespace
