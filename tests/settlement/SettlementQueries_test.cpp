/*
 * Drives the settlement query and entry screens as a user would and checks what they list, ask,
 * print and open. Each test inserts its rows first, opens a screen, searches, then reads the
 * dataset, the recorded dialogs, the PDF text or the open viewers. Keys and clicks go through the
 * fixture's driver to the screen opened with open(); further screens are made with createForm,
 * held by a unique_ptr and called directly. Dialog answers have to be queued before the action
 * that asks. A small program host stands in for the main window when a list opens an entry screen.
 */
#include "framework/forms/ReportViewerForm.h"
#include "framework/lib/ProgramHost.h"
#include "framework/lib/Programs.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/MaskEdit.h"
#include "settlement/QEI010.h"
#include "settlement/QEI040.h"
#include "settlement/QES020.h"
#include "settlement/QES050.h"
#include "settlement/ReportViewers.h"
#include "tests/platform/print/PdfText.h"
#include "tests/settlement/RetirementPrintFixture.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QMessageBox>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QRadioButton>

using namespace insa;

namespace {

// The main window as the query screens see it: the settlement screens of the user's menu.
class SettlementHost : public ProgramHost
{
public:
    // QPointer turns null when its screen is deleted, wherever that happens, so a closed screen is
    // created anew on the next openProgram without removing its entry here.
    QHash<QString, QPointer<QWidget>> tabs;
    // Gets an id only when a screen is created, so a single entry after two openings proves that
    // the screen was reused.
    QStringList opened;

    // Returns the living screen for the id or creates it. An id other than the two known ones
    // gives nullptr and leaves no trace in tabs or opened.
    QWidget *openProgram(const QString &id) override
    {
        if (!tabs.value(id)) {
            if (id == u"QEI010")
                tabs[id] = forms::createForm<TfrmQEI010>();
            else if (id == u"QEI040")
                tabs[id] = forms::createForm<TfrmQEI040>();
            else
                return nullptr;
            opened << id;
        }
        return tabs.value(id);
    }
    QWidget *findProgram(const QString &id) const override { return tabs.value(id); }
    void closeProgram(QWidget *screen) override { delete screen; }
    ~SettlementHost() override
    {
        // Screens closed earlier read as null here, and deleting null does nothing.
        for (const QPointer<QWidget> &w : std::as_const(tabs))
            delete w.data();
    }
};

class SettlementQueryTest : public test::RetirementPrintTest
{
protected:
    void SetUp() override
    {
        RetirementPrintTest::SetUp();
        // The hand-over values carry the employee and date to the screen a double-click opens.
        // They start empty so that a test finding them empty afterwards knows that no older value
        // was involved.
        HandOverParam1.clear();
        HandOverParam2.clear();
    }
    void TearDown() override
    {
        // The viewers are top-level windows that nothing in the tests closes. One left behind
        // would be counted by the receipt viewer test, which collects every viewer still open. The
        // list is a copy, so deleting inside the loop does not upset the iteration.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<forms::TfrmReportViewer *>(w))
                delete w;
        RetirementPrintTest::TearDown();
    }

    // A template because it needs the concrete screen's search fields. The clicks and keys go to
    // the driver by widget name, so f has to be the screen the driver is working on.
    template <class T> T *search(T *f, const char *empNo, const char *from, const char *to, QRadioButton *calc)
    {
        // A finished search leaves Mode at 1, so a repeated search first cancels back to 0 before
        // the conditions are typed.
        if (f->Mode != 0)
            driver->click(QStringLiteral("bbtCancel"));
        f->edtSearchEMP_NO->setText(QLatin1String(empNo));
        f->medSearchRCAL_RET_DATE_From->setText(QLatin1String(from));
        f->medSearchRCAL_RET_DATE_To->setText(QLatin1String(to));
        calc->setChecked(true);
        // Cleared after the cancel and before F3, so dialogs.shown() holds the messages of this
        // search alone.
        dialogs.clear();
        driver->focus(QStringLiteral("edtSearchEMP_NO"));
        driver->press(Qt::Key_F3);
        return f;
    }
    // Joins the asked fields of each row with "|" in dataset order, for example
    // "10200001|2025-06-30". The walk moves the current row and leaves the dataset at its end, so
    // position it again before relying on the current row.
    QStringList listed(TfrmSettlementQuery *f, const QStringList &fields)
    {
        QStringList out;
        // A dataset that was never opened counts as an empty list, the same result as a search
        // without hits.
        if (!f->cdsDef->isActive())
            return out;
        for (f->cdsDef->first(); !f->cdsDef->eof(); f->cdsDef->next()) {
            QStringList values;
            for (const QString &field : fields)
                values << f->cdsDef->fieldByName(field).asString();
            out << values.join(u'|');
        }
        return out;
    }
};

TEST_F(SettlementQueryTest, RetirementListByDatesAndTheCalculatedOnesPrint)
{
    // An interim row (type 2) that is calculated. Only the first case below, with empty dates and
    // every calculation state, would list it if the type were not filtered.
    exec("INSERT INTO QE010MS (EMP_NO, RCAL_RET_DATE, RCAL_TYPE, RCAL_CALC_YN, RCAL_BGN_DATE, RCAL_END_DATE) VALUES "
         "('10000001', '2025-01-31', '2', 'Y', '2020-01-01', '2025-01-31')");
    test::insertLeaver(sql(), QStringLiteral("10200002"), QStringLiteral("2019-01-01"));
    // Not calculated and dated one day after the other retirement, so the one-day range 2025-06-30
    // to 2025-06-30 has to leave it out.
    exec("INSERT INTO QE010MS (EMP_NO, RCAL_RET_DATE, RCAL_TYPE, RCAL_CALC_YN, RCAL_BGN_DATE, RCAL_END_DATE) VALUES "
         "('10200002', '2025-07-01', '1', 'N', '2019-01-01', '2025-07-01')");
    auto *f = open<TfrmQES020>();
    EXPECT_TRUE(f->rbtSearchRCAL_CALC_YN_All->isChecked());
    EXPECT_TRUE(f->rbtPrintCalc->isChecked());
    EXPECT_EQ(f->rgrDef->columns().size(), 90);
    // Printing needs both the "calculated" choice and a hit: the first case lists a calculated row
    // too, yet print stays off because the choice is "all". Excel needs rows only. The newest
    // retirement comes first.
    const struct
    {
        const char *from, *to;
        QRadioButton *calc;
        QStringList rows;
        bool print, excel;
    } cases[] = {
        // Empty dates search every date; the interim row is not listed.
        { "", "", f->rbtSearchRCAL_CALC_YN_All, { "10200002|2025-07-01", "10200001|2025-06-30" }, false, true },
        { "2025-06-30", "2025-06-30", f->rbtSearchRCAL_CALC_YN_All, { "10200001|2025-06-30" }, false, true },
        { "2025-06-30", "", f->rbtSearchRCAL_CALC_YN_Y, { "10200001|2025-06-30" }, true, true },
        { "", "2025-07-01", f->rbtSearchRCAL_CALC_YN_N, { "10200002|2025-07-01" }, false, true },
        { "2025-07-02", "", f->rbtSearchRCAL_CALC_YN_Y, {}, false, false },
    };
    for (const auto &c : cases) {
        search(f, "", c.from, c.to, c.calc);
        SCOPED_TRACE(std::string(c.from) + "~" + c.to);
        // Holds for the last case as well: a search without hits still completes and leaves the
        // search mode.
        EXPECT_EQ(f->Mode, 1);
        EXPECT_EQ(listed(f, { "EMP_NO", "RCAL_RET_DATE" }), c.rows);
        EXPECT_EQ(f->bbtPrint->isEnabled(), c.print);
        EXPECT_EQ(f->bbtPreview->isEnabled(), c.print);
        EXPECT_EQ(f->bbtExcel->isEnabled(), c.excel);
    }
    // A malformed date stops the search.
    search(f, "", "2025-13-01", "", f->rbtSearchRCAL_CALC_YN_All);
    // An ASSERT, because last() on an empty list is not allowed.
    ASSERT_FALSE(dialogs.shown().isEmpty());
    EXPECT_EQ(dialogs.shown().last().text, "퇴직일자(From)를 제대로 입력하세요.");
    EXPECT_EQ(dialogs.shown().last().caption, "조건오류");
    EXPECT_EQ(f->Mode, 0);
    // 30 February has a month and day in the usual ranges but does not exist, so the check has to
    // know the calendar. The From date is empty and therefore passes, which leaves the To message
    // as the first one.
    search(f, "", "", "2025-02-30", f->rbtSearchRCAL_CALC_YN_All);
    EXPECT_EQ(dialogs.shown().value(0).text, "퇴직일자(To)를 제대로 입력하세요.");

    // The number works as a prefix: "1020" finds 10200001 and 10200002.
    search(f, "1020", "", "", f->rbtSearchRCAL_CALC_YN_All);
    EXPECT_EQ(f->cdsDef->recordCount(), 2);
    EXPECT_EQ(f->rgrDef->cellText(1, 6), "Ｏ");
    screenshot(f, QStringLiteral("QES020"));
}

// One row per retirement: the mid-year settlement of its attribution year only, the final pay and
// the salary months of its own dates.
TEST_F(SettlementQueryTest, RetirementRowsTakeTheirOwnMidYearFinalPayAndMonths)
{
    // 10200002 has no mid-year settlement (only a year-end one); 10200003 was rehired.
    leaver("10200002", "이순신", "7001011234567");
    // Only the first row may appear in the list. The 2024 row has the wrong year for a 2025
    // retirement and the row of 10200002 has the wrong type; their odd amounts 999 and 777 would
    // show up at once if joined.
    exec("INSERT INTO QE020MS (YCAL_YEAR, EMP_NO, YCAL_TYPE, YCAL_TAX_RSLT_INCM_AMT, YCAL_TAX_RSLT_RESD_AMT) VALUES "
         "('2025', '10200001', '2', -50000, -5000), ('2024', '10200001', '2', 999, 99), "
         "('2025', '10200002', '1', 777, 77)");
    r1Pay("10200002", "2025", "04", 2);
    leaver("10200003", "강감찬", "7101011234567");
    // The last argument scales the pay: 2 gives an A001 of 3000000 and 1 gives 1500000. The two
    // retirements of this employee get different sizes, so swapped months or final pay would be
    // noticed.
    r1Pay("10200003", "2024", "05", 2);
    r1Pay("10200003", "2025", "05", 1);
    // A retirement from 16 December belongs to the next year's mid-year settlement.
    test::insertLeaver(sql(), QStringLiteral("10200004"), QStringLiteral("2019-01-01"));
    exec("INSERT INTO QE020MS (YCAL_YEAR, EMP_NO, YCAL_TYPE, YCAL_TAX_RSLT_INCM_AMT) VALUES ('2026', '10200004', '2', "
         "12340)");
    exec("INSERT INTO QE010MS (EMP_NO, RCAL_RET_DATE, RCAL_TYPE, RCAL_BGN_DATE, RCAL_END_DATE) VALUES ('10200004', "
         "'2025-12-16', '1', '2019-01-01', '2025-12-16')");

    const auto rows = listRows(false);
    QStringList got;
    for (rows->first(); !rows->eof(); rows->next()) {
        QStringList v;
        for (const char *f : { "EMP_NO", "RCAL_RET_DATE", "YCAL_TAX_RSLT_INCM_AMT", "YCAL_TAX_RSLT_RESD_AMT", "A001",
                 "OTH_AMT", "C002", "A021", "B011B012", "OTH_DEDUAMT", "A001_AMT1", "OTH_AMT1", "A001_AMT3" })
            v << rows->fieldByName(QLatin1String(f)).asString();
        got << v.join(u'|');
    }
    // Sorted by date, newest first, then by employee number within a date. 10200004 has no pay
    // rows, so its pay columns are blank except B011B012, which comes out as 0.
    const QStringList expected {
        "10200004|2025-12-16|12340||||||0||||",
        "10200001|2025-06-30|-50000|-5000|1500000|100000|480000|9000|35000|3000|1500000|630000|3000000",
        "10200002|2025-06-30|||3000000|200000|960000|18000|70000|6000|3000000|1260000|3000000",
        "10200003|2025-06-30|||1500000|100000|480000|9000|35000|3000|1500000|630000|3000000",
        "10200003|2024-06-30|||3000000|200000|960000|18000|70000|6000|3000000|1260000|3000000",
    };
    EXPECT_EQ(got, expected);
    // The decided income tax column of the grid shows the withheld income tax.
    rows->first();
    // The second row is 10200001, after the later retirement of 10200004.
    rows->next();
    EXPECT_EQ(rows->fieldByName(QStringLiteral("RCAL_TAX_REAL_INCM_AMT")).asString(), "270020");
}

TEST_F(SettlementQueryTest, ReceiptViewerTakesTheTypedNumberAndTheDates)
{
    interimSettlement("10300001");
    auto *f = open<TfrmQES020>();
    search(f, "", "2025-01-01", "", f->rbtSearchRCAL_CALC_YN_All);
    // A prefix as typed, not the employee of the current row.
    f->edtSearchEMP_NO->setText(QStringLiteral("1020"));
    const struct
    {
        QRadioButton *kind;
        const char *copy;
    } kinds[] = { { f->rbtPrintCalc, "1" }, { f->rbtPrintReceiptTake, "2" }, { f->rbtPrintReceiptGive, "" } };
    // Each click opens another viewer, and all of them stay open until they are collected below.
    for (const auto &k : kinds) {
        k.kind->setChecked(true);
        driver->click(QStringLiteral("BitBtn1"));
    }
    // With the From date emptied, the next two buttons still work: their viewers take the number
    // alone, as in "/rp [1020]".
    f->medSearchRCAL_RET_DATE_From->setText(QString());
    driver->click(QStringLiteral("BitBtn2"));
    driver->click(QStringLiteral("BitBtn3"));

    auto *g = forms::createForm<TfrmQES050>();
    std::unique_ptr<TfrmQES050> owner(g);
    EXPECT_EQ(g->rgrDef->columns().size(), 86);
    g->edtSearchEMP_NO->setText(QString());
    // The From date stays empty here and the To date is set, the reverse of the first screen, so
    // both default dates get covered.
    g->medSearchRCAL_RET_DATE_To->setText(QStringLiteral("2025-12-31"));
    for (QRadioButton *kind : { g->rbtPrintReceiptTake, g->rbtPrintReceiptGive, g->rbtPrintReceiptRpt }) {
        kind->setChecked(true);
        g->BitBtn1Click();
    }

    QStringList got;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *v = qobject_cast<forms::TfrmReportViewer *>(w)) {
            // Stops the test before last() is called on a viewer without calls.
            ASSERT_FALSE(v->ViewerCalls().isEmpty());
            got << QString::fromLatin1(v->metaObject()->className()) + u' ' + v->ReportKind + u' '
                    + v->ViewerCalls().last().arguments.value(1);
        }
    // Qt promises no order for the top-level widgets, so both lists are sorted before they are
    // compared.
    got.sort();
    // Eight viewers: three and two from the first screen, three from the second. The second
    // parameter is 1 for retirements and 2 for interim settlements. An empty From becomes
    // 1900-01-01 and an empty To 2100-01-01. The double space belongs to the kind whose ReportKind
    // is empty.
    QStringList expected { "TfrmQEP014 1 /rp [1020] [1] [2025-01-01] [2100-01-01]",
        "TfrmQEP014 2 /rp [1020] [1] [2025-01-01] [2100-01-01]", "TfrmQEP014  /rp [1020] [1] [2025-01-01] [2100-01-01]",
        "TfrmQEP015 1 /rp [1020]", "TfrmQEP015 2 /rp [1020]", "TfrmQEP014 1 /rp [] [2] [1900-01-01] [2025-12-31]",
        "TfrmQEP014 2 /rp [] [2] [1900-01-01] [2025-12-31]", "TfrmQEP014 3 /rp [] [2] [1900-01-01] [2025-12-31]" };
    expected.sort();
    EXPECT_EQ(got, expected);
    EXPECT_EQ(forms::ReportParamString({ QStringLiteral("10200001") }, forms::ParamJoin::Spaced), "/rp [10200001]");
}

// Print asks first and prints the kind chosen; Preview asks nothing.
TEST_F(SettlementQueryTest, PrintAndPreviewOfTheLists)
{
    interimSettlement("10300001");
    const QString pdf = QDir::current().filePath(QStringLiteral("QES020_print.pdf"));
    // The print goes to this file, and the tests read its text back.
    dialogs.setDefaultPrinterFile(pdf);
    auto *f = open<TfrmQES020>();
    search(f, "", "", "", f->rbtSearchRCAL_CALC_YN_Y);
    ASSERT_TRUE(f->bbtPrint->isEnabled());
    const struct
    {
        QRadioButton *kind;
        const char *question, *text;
    } kinds[] = { { f->rbtPrintCalc, "출력구분 : 소득자보관용\r\r출력 하시겠습니까?", "퇴직급여 정산 내역" },
        { f->rbtPrintReceiptTake, "출력구분 : 발행자보관용\r\r출력 하시겠습니까?", "(소득자 보관용)" },
        { f->rbtPrintReceiptGive, "출력구분 : 발행자보고용\r\r출력 하시겠습니까?", "(발행자 보관용)" } };
    for (const auto &k : kinds) {
        // Without this, a print that never happened could be judged by the file of the round
        // before.
        QFile::remove(pdf);
        k.kind->setChecked(true);
        dialogs.clear();
        // Queued before the key press, because the question appears and is answered while the
        // press is being handled.
        dialogs.answer(QMessageBox::Yes);
        driver->press(Qt::Key_F11);
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_EQ(dialogs.shown().first().text, QString::fromUtf8(k.question));
        EXPECT_EQ(dialogs.shown().first().caption, "출력");
        EXPECT_TRUE(test::pdfPageTexts(pdf).value(0).contains(QString::fromUtf8(k.text))) << k.text;
    }
    // No: nothing printed.
    QFile::remove(pdf);
    dialogs.clear();
    dialogs.answer(QMessageBox::No);
    driver->press(Qt::Key_F11);
    EXPECT_FALSE(QFile::exists(pdf));
    // Preview: no question, the preview of the receipt.
    dialogs.clear();
    QString title;
    // Runs while the preview is open, the only time its title can be read, and returns Accepted so
    // that the dialog ends without a user.
    dialogs.answerDialog([&title](QDialog &d) {
        title = d.windowTitle();
        return int(QDialog::Accepted);
    });
    driver->press(Qt::Key_F11, Qt::ShiftModifier);
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_EQ(dialogs.dialogs(), QStringList { "QPrintPreviewDialog" });
    EXPECT_EQ(title, "퇴직소득원천징수영수증");

    // The interim list: the statement first; "영수증(보고)" asks and prints nothing.
    auto *g = forms::createForm<TfrmQES050>();
    std::unique_ptr<TfrmQES050> owner(g);
    g->show();
    g->rbtSearchRCAL_CALC_YN_Y->setChecked(true);
    g->bbtSearchClick();
    // One row although the retirement of 10200001 is calculated too: this list holds interim
    // settlements only.
    ASSERT_EQ(g->cdsDef->recordCount(), 1);
    EXPECT_EQ(g->cdsDef->fieldByName(QStringLiteral("DEPT_CODE")).asString(), "1111");
    EXPECT_EQ(g->cdsDef->fieldByName(QStringLiteral("ANN_AFF_DEPT_NAME")).asString(), "인사1팀");
    QFile::remove(pdf);
    dialogs.clear();
    dialogs.answer(QMessageBox::Yes);
    // DoPrint serves both buttons; 0 selects printing, with its question, instead of the preview.
    g->PreviewFlag = 0;
    g->DoPrint();
    EXPECT_TRUE(test::pdfPageTexts(pdf).value(0).contains(QStringLiteral("퇴직급여정산서")));
    QFile::remove(pdf);
    g->rbtPrintReceiptRpt->setChecked(true);
    dialogs.clear();
    dialogs.answer(QMessageBox::Yes);
    g->DoPrint();
    EXPECT_EQ(dialogs.texts(), QStringList { "출력구분 : 영수증(보고)\r\r출력 하시겠습니까?" });
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(dialogs.dialogs().isEmpty());
}

// A double-click opens the settlement screen on the row's employee (and date), also when that
// screen is open already.
TEST_F(SettlementQueryTest, DoubleClickOpensTheSettlementScreen)
{
    SettlementHost host;
    ProgramHost::setInstance(&host);
    interimSettlement("10300001");
    // A second, older interim settlement of the same employee. With two rows under one number, the
    // entry screen can find the right one only by the date handed over.
    exec("INSERT INTO QE010MS (EMP_NO, RCAL_RET_DATE, RCAL_TYPE, RCAL_CALC_YN, RCAL_BGN_DATE, RCAL_END_DATE, "
         "RCAL_SAL_1_AMT) VALUES ('10300001', '2023-01-31', '2', 'N', '2016-03-01', '2023-01-31', 2222222)");
    leaver("10200002", "이순신", "7001011234567");
    r1Pay("10200002", "2025", "04", 2);

    auto *f = open<TfrmQES020>();
    search(f, "", "", "", f->rbtSearchRCAL_CALC_YN_All);
    ASSERT_EQ(f->cdsDef->recordCount(), 2);
    // Both retirements have the same date, so they stand in order of employee number: row 1 is
    // 10200002 and row 0 is 10200001.
    clickRow(f->rgrDef, 1, true);
    auto *qei010 = qobject_cast<TfrmQEI010 *>(host.findProgram(QStringLiteral("QEI010")));
    ASSERT_NE(qei010, nullptr);
    EXPECT_EQ(qei010->edtSearchEMP_NO->text(), "10200002");
    EXPECT_EQ(qei010->Mode, 1);
    // Empty again once the screen has opened, so the number cannot steer a later opening.
    EXPECT_TRUE(HandOverParam1.isEmpty());
    // Open and editing: taken back and searched again for the other row's employee.
    qei010->bbtEditClick();
    clickRow(f->rgrDef, 0, true);
    // Still one entry: the second double-click used the open screen.
    EXPECT_EQ(host.opened, QStringList { "QEI010" });
    EXPECT_EQ(qei010->edtSearchEMP_NO->text(), "10200001");
    EXPECT_EQ(qei010->Mode, 1);
    // The loaded name shows that the record was fetched again, not just the number retyped.
    EXPECT_EQ(qei010->cdsDef->fieldByName(QStringLiteral("EMP_K_NAME")).asString(), "홍길동");

    auto *g = forms::createForm<TfrmQES050>();
    std::unique_ptr<TfrmQES050> owner(g);
    g->show();
    g->bbtSearchClick();
    ASSERT_EQ(g->cdsDef->recordCount(), 2);
    // The first round creates the entry screen, the second finds it open with the other date on
    // show.
    for (const char *date : { "2023-01-31", "2025-01-31" }) {
        // The double-click handler is called without a mouse position, so the dataset's current
        // row decides what opens.
        g->cdsDef->locate(QStringLiteral("RCAL_RET_DATE"), { QLatin1String(date) });
        g->rgrDefDblClick();
        auto *qei040 = qobject_cast<TfrmQEI040 *>(host.findProgram(QStringLiteral("QEI040")));
        ASSERT_NE(qei040, nullptr);
        EXPECT_EQ(qei040->edtSearchEMP_NO->text(), "10300001");
        EXPECT_EQ(qei040->cdsDef->fieldByName(QStringLiteral("RCAL_RET_DATE")).asString(), QLatin1String(date));
        EXPECT_TRUE(HandOverParam2.isEmpty());
    }
    // Withdraws the pointer to host, which lives on this test's stack.
    ProgramHost::setInstance(nullptr);
}

// The settlement screens print the statement and the receipt of the shown row.
TEST_F(SettlementQueryTest, SettlementScreensPrintTheStatementAndTheReceipt)
{
    interimSettlement("10300001");
    const QString pdf = QDir::current().filePath(QStringLiteral("QEI010_print.pdf"));
    dialogs.setDefaultPrinterFile(pdf);
    auto *f = open<TfrmQEI010>();
    f->edtSearchEMP_NO->setText(QStringLiteral("10200001"));
    f->bbtSearchClick();
    ASSERT_TRUE(f->bbtPrint->isEnabled());
    QString title;
    dialogs.clear();
    dialogs.answerDialog([&title](QDialog &d) {
        title = d.windowTitle();
        return int(QDialog::Accepted);
    });
    // No kind has been chosen yet, so the title below also shows that the statement is the
    // default.
    f->bbtPreviewClick();
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_EQ(title, "퇴직급여정산서");
    f->rbtPrintReceiptTake->setChecked(true);
    dialogs.clear();
    dialogs.answer(QMessageBox::Yes);
    f->bbtPrintClick();
    EXPECT_EQ(dialogs.texts(), QStringList { "출력구분 : 영수증(수익자)\r\r출력 하시겠습니까?" });
    EXPECT_TRUE(test::pdfPageTexts(pdf).value(0).contains(QStringLiteral("(소득자 보관용)")));

    auto *g = forms::createForm<TfrmQEI040>();
    std::unique_ptr<TfrmQEI040> owner(g);
    g->show();
    g->edtSearchEMP_NO->setText(QStringLiteral("10300001"));
    g->bbtSearchClick();
    g->rbtPrintReceiptGive->setChecked(true);
    // Both screens print to the same path; removing the first receipt makes sure the text read
    // below comes from this print.
    QFile::remove(pdf);
    dialogs.clear();
    dialogs.answer(QMessageBox::Yes);
    g->bbtPrintClick();
    // value(0) gives an empty text when there is no page, so the checks fail instead of crashing.
    const QString text = test::pdfPageTexts(pdf).value(0);
    EXPECT_TRUE(text.contains(QStringLiteral("(발행자 보관용)")));
    // The copy label would fit any employee's receipt; the name ties the page to the row on show.
    EXPECT_TRUE(text.contains(QStringLiteral("김중간")));
}

} // namespace
