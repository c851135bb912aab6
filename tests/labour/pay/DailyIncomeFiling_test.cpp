#include "database/procs/labour/pay/DailyIncomeFiling.h"
#include "framework/forms/ZZI000.h"
#include "labour/pay/LabourPayReports.h"
#include "labour/pay/QGI230.h"
#include "labour/pay/QGS220.h"
#include "labour/pay/QGS260.h"
#include "platform/data/DataSet.h"
#include "platform/report/ReportViewer.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"
#include "tests/labour/ReportHelpers.h"
#include "tests/support/LabourScreenFixture.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QRadioButton>
#include <QTemporaryDir>

using namespace insa;
namespace pay = labour::pay;

namespace daily_income_test {

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The company of tests/labour/pay/golden/daily-income-2025-05.py.
CompanyIdentity company()
{
    CompanyIdentity c;
    c.name = QStringLiteral("하린리조트");
    c.repName = QStringLiteral("김하린");
    c.bizNo = QStringLiteral("1234567890");
    c.corpNo = QStringLiteral("1101110123456");
    c.taxOfficeCode = QStringLiteral("225");
    c.contactPhone = QStringLiteral("033-330-1000");
    c.payContactMail = QStringLiteral("pay@harinresort.co.kr");
    return c;
}

// The people of the golden file, paid in 2025-05 (the labourer company's own labourers have no
// pay results): labourers in QG120MS with their non-taxable amounts, part-timers in QK030MS.
class DailyIncomeTest : public test::LabourScreenFixture
{
protected:
    void SetUp() override
    {
        LabourScreenFixture::SetUp();
        TfrmQGI230::filing() = FilingRun();
        info("75", "홍길동");
        info("76", "033-330-1234");
    }

    void info(const QString &code, const QString &value)
    {
        run("DELETE FROM QJ050MS WHERE INFO_CODE = :pC", { { "pC", code } });
        run("INSERT INTO QJ050MS (INFO_CODE, INFO_VALUE) VALUES (:pC, :pV)", { { "pC", code }, { "pV", value } });
    }

    // A labourer of 3300 with a pay result of `month`.
    void paidLabourer(const QString &no, const QString &name, const QString &resi, const QString &month,
        const QString &workDays, const QString &holiDays, qint64 pay, qint64 tax, qint64 resd)
    {
        labourer(no, name, resi, "2", "2025-01-01", "2025-01-02", "", "3300", "3300");
        pay120(no, month, workDays, holiDays, pay, tax, resd);
    }
    void pay120(const QString &no, const QString &month, const QString &workDays, const QString &holiDays, qint64 pay,
        qint64 tax, qint64 resd)
    {
        run(QStringLiteral("INSERT INTO QG120MS (OCCU_MONT, LAB_NO, TOT_WORK_DAY, TOT_HOLI_DAY, TOT_PAYM_AMOU, "
                           "TAX_INCM, TAX_RESD) VALUES (:pM, :pNO, %1, %2, :pPAY, :pTAX, :pRESD)")
                .arg(workDays, holiDays),
            { { "pM", month }, { "pNO", no }, { "pPAY", pay }, { "pTAX", tax }, { "pRESD", resd } });
    }
    // A part-timer with one settlement of `month`.
    void partTimer(const QString &no, const QString &name, const QString &resi, const QString &month,
        const QString &days, qint64 pay, qint64 tax, qint64 resd, const QString &from = "2025-04-16")
    {
        run("INSERT INTO QK010MS (PART_NO, PART_K_NAME, PART_RESI_NO, PART_TEL, PART_MOBI) VALUES (:pNO, :pNAME, "
            "FN_ZA010MS_03(:pRESI), FN_ZA010MS_03('033-111-2222'), FN_ZA010MS_03(' '))",
            { { "pNO", no }, { "pNAME", name }, { "pRESI", resi } });
        settle(no, month, days, pay, tax, resd, from);
    }
    void settle(const QString &no, const QString &month, const QString &days, qint64 pay, qint64 tax, qint64 resd,
        const QString &from)
    {
        run(QStringLiteral(
                "INSERT INTO QK030MS (PAY_YM, PAY_DATE, PART_NO, WORK_FROM_DATE, WORK_TO_DATE, "
                "TOT_WORK_DAY, TOT_PAY, TAX_INCM, TAX_RESD) VALUES (:pM, '2025-05-20', :pNO, :pFROM, :pFROM, "
                "%1, :pPAY, :pTAX, :pRESD)")
                .arg(days),
            { { "pM", month }, { "pNO", no }, { "pFROM", from }, { "pPAY", pay }, { "pTAX", tax }, { "pRESD", resd } });
    }

    void goldenPeople()
    {
        paidLabourer("16259101", "가나다라마", "8001011234567", "202505", "20.5", "1", 2000000, 10000, 1000);
        run("UPDATE QG010MS SET LAB_MOBI = FN_ZA010MS_03('010-1111-2222') WHERE LAB_NO = '16259101'");
        paidLabourer("16259102", "스미스", "9001015234567", "202505", "8", "2", 1000000, 5000, 500);
        run("UPDATE QG010MS SET LAB_CNTRY_IO_TYPE = 'O' WHERE LAB_NO = '16259102'");
        paidLabourer("16259103", "김겸직", "8502021234567", "202505", "18", "NULL", 1800000, 9000, 900);
        partTimer("18259103", "김겸직", "8502021234567", "202505", "15", 600000, 1200, 120);
        partTimer("18259104", "박파트", "9203032234567", "202505", "31", 900000, 0, 0);
        // No attendance in the window: listed all the same.
        paidLabourer("16259105", "이무출", "7703031234567", "202505", "5", "0", 500000, 0, 0);
        paidLabourer("16259106", "최비과", "8804041234567", "202505", "10", "NULL", 1500000, 3000, 300);
        run("INSERT INTO QG200MS (LAB_NO, PAY_YM, FREETAX_FOREIN, FREETAX_RETIRE, FREETAX_HEALTH, FREETAX_UNEM, "
            "FREETAX_MEAL, FREETAX_ETC) VALUES ('16259106', '202505', 50000, 10000, 5000, 2000, 100000, 0), "
            "('16259106', '202505', NULL, 12000, 4000, NULL, 100000, 5000)");
        // Neither a labourer paid nothing nor another month is filed.
        paidLabourer("16259107", "하영원", "8905051234567", "202505", "3", "0", 0, 0, 0);
        pay120("16259101", "202504", "10", "0", 700000, 100, 10);
    }

    TfrmQGI230 *search(const QString &year, int quarter, const QString &month)
    {
        TfrmQGI230 *f = m_screen ? m_screen : (m_screen = open<TfrmQGI230>());
        f->setCompany(company());
        if (f->Mode != 0)
            driver->click(QStringLiteral("bbtCancel"));
        f->medSearchYCAL_YEAR->setText(year);
        QRadioButton *button = QList<QRadioButton *> { f->rbtSearchYCAL_TYPE_1, f->rbtSearchYCAL_TYPE_2,
            f->rbtSearchYCAL_TYPE_3, f->rbtSearchYCAL_TYPE_4 }
                                   .at(quarter - 1);
        button->click();
        f->cmbMONTH->setEditText(month);
        driver->press(Qt::Key_F3);
        return f;
    }
    void createFile(const QString &path, bool overwrite = false)
    {
        dialogs.clear();
        dialogs.answer(QMessageBox::Yes);
        dialogs.answerFile(path);
        if (overwrite)
            dialogs.answer(QMessageBox::Yes);
        driver->click(QStringLiteral("bbtCreateFile"));
    }
    QString listed(const char *field)
    {
        QStringList out;
        const int index = m_screen->cdsDef->fieldByName(QLatin1String(field)).index();
        for (int row = 0; row < m_screen->cdsDef->recordCount(); ++row)
            out << m_screen->cdsDef->displayTextAt(row, index);
        return out.join(u' ');
    }
    QString path() const { return m_dir.filePath(QStringLiteral("I1234567.890")); }

    QTemporaryDir m_dir;
    TfrmQGI230 *m_screen = nullptr;
};

// ---- The file

// The whole file, byte for byte; record B agrees with the C records; the file is one line to a
// reader splitting on LF.
TEST_F(DailyIncomeTest, WritesTheGoldenFileOfTheMonth)
{
    goldenPeople();
    TfrmQGI230 *f = search("2025", 2, "05");
    ASSERT_EQ(f->cdsDef->recordCount(), 6);
    EXPECT_EQ(listed("LAB_K_NAME"), "가나다라마 김겸직 박파트 스미스 이무출 최비과");
    EXPECT_EQ(listed("TOT_DAY"), "22 31 30 10 5 10");
    EXPECT_EQ(listed("MAX_WORK_DATE"), "31 31  31 31 31");
    EXPECT_EQ(listed("LAB_CNTRY_IO_TYPE").split(u' ').indexOf(QStringLiteral("○")), 3);
    EXPECT_TRUE(f->bbtCreateFile->isEnabled());
    EXPECT_FALSE(f->bbtCancelFile->isEnabled());
    f->medSubm_Date->setText(QStringLiteral("2025/07/10"));
    createFile(path());
    EXPECT_EQ(dialogs.texts(),
        QStringList({ QStringLiteral("정산년도 : 2025\r\r파일생성 하시겠습니까?"),
            QStringLiteral("파일생성이 완료 되었습니다.") }));
    EXPECT_EQ(dialogs.waitTexts(), QStringList { QStringLiteral("연말정산 전산매체 파일생성중 입니다.") });

    const QByteArray written = readFile(path());
    EXPECT_EQ(written, readFile(QStringLiteral(INSA_LABOUR_PAY_GOLDEN "/daily-income-2025-05.rec")));
    EXPECT_EQ(written.split('\n').size(), 1);
    const QList<QByteArray> records = written.split('\r');
    ASSERT_EQ(records.size(), 9); // A, B, six C and the empty rest after the last CR
    qint64 income = 0, tax = 0, resd = 0;
    for (int i = 0; i < 8; ++i) {
        ASSERT_EQ(records.at(i).size(), 240) << i;
        if (i >= 2) {
            income += records.at(i).mid(87, 13).toLongLong();
            tax += records.at(i).mid(113, 13).toLongLong();
            resd += records.at(i).mid(126, 13).toLongLong();
        }
    }
    const QByteArray &b = records.at(1);
    EXPECT_EQ(b.mid(165, 6), "000006");
    EXPECT_EQ(b.mid(171, 6), "000006");
    EXPECT_EQ(b.mid(177, 15).toLongLong(), income);
    EXPECT_EQ(b.mid(207, 15).toLongLong(), tax);
    EXPECT_EQ(b.mid(222, 15).toLongLong(), resd);
    // The search ran again; a second file overwrites the first with the same records.
    EXPECT_EQ(f->cdsDef->recordCount(), 6);
    createFile(path(), true);
    EXPECT_EQ(readFile(path()), written);
}

TEST_F(DailyIncomeTest, TheDefaultNameComesFromTheBusinessNumber)
{
    const struct
    {
        const char *bizNo, *name;
    } cases[] = { { "1234567890", "I1234567.890" }, { "2258100123", "I2258100.123" } };
    for (const auto &c : cases)
        EXPECT_EQ(pay::dailyIncomeFileName(QString::fromLatin1(c.bizNo)), QString::fromLatin1(c.name));
}

// Days are added, capped at the month's days and rounded half away from zero; part-time rows of
// 31 count 30; the labourer of the information value is reported with 1 day.
TEST_F(DailyIncomeTest, ReportsTheDaysOfTheMonthAtMost)
{
    paidLabourer("16259201", "가이월", "8001011234567", "202502", "30", "0", 100000, 0, 0);
    pay120("16259201", "202402", "30", "0", 100000, 0, 0);
    pay120("16259201", "202501", "20.5", "0", 100000, 0, 0);
    pay120("16259201", "202503", "12.25", "0.25", 100000, 0, 0);
    paidLabourer("16259202", "나고정", "8002021234567", "202502", "12", "3", 100000, 0, 0);
    partTimer("18259203", "다파트", "8003031234567", "202502", "31", 100000, 0, 0);
    settle("18259203", "202502", "30", 100000, 0, 0, "2025-02-01");
    info("88", "16259202");
    const struct
    {
        const char *year, *month;
        const char *days; // of 가이월, 나고정, 다파트 as listed
    } cases[] = {
        { "2025", "02", "28 1 28" }, // 30 of February 2025 -> 28; the fixed labourer 1; 30 + 30 -> 28
        { "2024", "02", "29" }, // a leap year
        { "2025", "01", "21" }, // a half day rounds up
        { "2025", "03", "13" }, // 12.5 -> 13
        { "2025", "13", "" }, // no month
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.month);
        QStringList days;
        for (const pay::DailyIncomeRow &r :
            pay::dailyIncomeRows(db(), QLatin1String(c.year), QLatin1String(c.month), QStringLiteral("16259202")))
            days << QString::number(r.days);
        EXPECT_EQ(days.join(u' '), QLatin1String(c.days));
    }
    // The screen takes the fixed labourer from the information value.
    search("2025", 1, "02");
    EXPECT_EQ(listed("TOT_DAY"), "28 1 28");
    EXPECT_EQ(listed("MAX_WORK_DATE"), "28 28 ");
}

// Every non-taxable row of a labourer and month is income: amounts split over rows are added,
// and so are two equal rows (the table has no key that tells a copy from a second entry); the
// foreign workers' column is not income. Record B counts the earners by resident number.
TEST_F(DailyIncomeTest, FilesTheNonTaxableAmountsOfEveryRow)
{
    paidLabourer("16259401", "가분할", "8001011234567", "202505", "10", "0", 1000000, 0, 0);
    paidLabourer("16259402", "나동일", "8002021234567", "202505", "10", "0", 1000000, 0, 0);
    paidLabourer("16259403", "다없음", "8003031234567", "202505", "10", "0", 1000000, 0, 0);
    paidLabourer("16259404", "라번호", "", "202505", "10", "0", 1000000, 0, 0);
    run("INSERT INTO QG200MS (LAB_NO, PAY_YM, FREETAX_FOREIN, FREETAX_RETIRE, FREETAX_HEALTH, FREETAX_UNEM, "
        "FREETAX_MEAL, FREETAX_ETC) VALUES ('16259401', '202505', 70000, 10000, NULL, NULL, 60000, NULL), "
        "('16259401', '202505', NULL, NULL, 3000, 1000, 40000, 500), "
        "('16259402', '202505', NULL, NULL, NULL, NULL, 100000, NULL), "
        "('16259402', '202505', NULL, NULL, NULL, NULL, 100000, NULL), "
        "('16259403', '202504', NULL, NULL, NULL, NULL, 100000, NULL)");
    const QVector<pay::DailyIncomeRow> rows = pay::dailyIncomeRows(db(), "2025", "05", {});
    QStringList incomes;
    for (const pay::DailyIncomeRow &r : rows)
        incomes << r.name + u' ' + QString::number(r.income);
    EXPECT_EQ(incomes, QStringList({ "가분할 1114500", "나동일 1200000", "다없음 1000000", "라번호 1000000" }));

    pay::DailyIncomeFiling filing;
    filing.year = QStringLiteral("2025");
    filing.quarter = QStringLiteral("2");
    filing.month = QStringLiteral("05");
    const QByteArray b = pay::dailyIncomeRecordB(filing, rows).bytes();
    EXPECT_EQ(b.mid(165, 6), "000003"); // earners: the labourer without a resident number is none
    EXPECT_EQ(b.mid(171, 6), "000004"); // C records
    EXPECT_EQ(b.mid(177, 15).toLongLong(), 4314500);
}

// A number too wide refuses the whole file and leaves the older file as it was.
TEST_F(DailyIncomeTest, AnIncomeTooWideLeavesTheOldFile)
{
    paidLabourer("16259301", "가부자", "8001011234567", "202505", "10", "0", 12345678901234LL, 0, 0);
    TfrmQGI230 *f = search("2025", 2, "05");
    f->medSubm_Date->setText(QStringLiteral("2025/07/10"));
    writeFile(path(), "the older file\r");
    createFile(path(), true);
    EXPECT_EQ(dialogs.texts().value(2),
        QStringLiteral("[C-13] 사원번호 : [16259301]\r항목의 값이 자리수를 넘으므로, 파일생성을 할수 없습니다."));
    EXPECT_EQ(dialogs.shown().value(2).caption, "생성불가");
    EXPECT_EQ(readFile(path()), "the older file\r");
    EXPECT_FALSE(TfrmQGI230::filing().FileCreated);
}

// The file is written from the last search: any change of its conditions (the search panel
// is closed while browsing, but the boxes can still be set) disables "파일생성" until the next
// search; an empty search leaves it disabled.
TEST_F(DailyIncomeTest, TheFileFollowsOnlyTheLastSearch)
{
    goldenPeople();
    const std::function<void(TfrmQGI230 *)> changes[] = {
        [](TfrmQGI230 *f) { f->cmbMONTH->setEditText(QStringLiteral("06")); },
        [](TfrmQGI230 *f) { f->medSearchYCAL_YEAR->setText(QStringLiteral("2024")); },
        [](TfrmQGI230 *f) { f->rbtSearchYCAL_TYPE_3->setChecked(true); },
    };
    int changed = 0;
    for (const auto &change : changes) {
        SCOPED_TRACE(++changed);
        TfrmQGI230 *f = search("2025", 2, "05");
        ASSERT_TRUE(f->bbtCreateFile->isEnabled());
        change(f);
        EXPECT_FALSE(f->bbtCreateFile->isEnabled());
    }
    TfrmQGI230 *f = search("2025", 2, "06");
    EXPECT_EQ(f->RecordCount, 0);
    EXPECT_FALSE(f->cdsDef->isActive());
    EXPECT_FALSE(f->bbtCreateFile->isEnabled());
    EXPECT_FALSE(f->bbtCancelFile->isEnabled());
}

// A month outside the quarter or a submission date that is no date is refused before anything
// is asked or written.
TEST_F(DailyIncomeTest, RefusesABadMonthOrSubmissionDate)
{
    goldenPeople();
    const struct
    {
        int quarter;
        const char *month, *date, *refusal;
    } cases[] = {
        { 2, "05", "    /  /  ", "제출년월일을 제대로 입력하세요." },
        { 2, "05", "2025/02/30", "제출년월일을 제대로 입력하세요." },
        { 1, "05", "2025/07/10", "지급월을 제대로 입력하세요." },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.refusal);
        TfrmQGI230 *f = search("2025", c.quarter, QString::fromLatin1(c.month));
        f->medSubm_Date->setText(QString::fromLatin1(c.date));
        dialogs.clear();
        driver->click(QStringLiteral("bbtCreateFile"));
        EXPECT_EQ(dialogs.texts(), QStringList { QString::fromUtf8(c.refusal) });
        EXPECT_EQ(dialogs.shown().value(0).caption, "생성불가");
        EXPECT_FALSE(QFile::exists(path()));
    }
}

TEST_F(DailyIncomeTest, TheMonthMustBeOneOfTheQuarters)
{
    const struct
    {
        const char *quarter, *month;
        bool refused;
    } cases[] = { { "1", "01", false }, { "1", "03", false }, { "1", "04", true }, { "4", "10", false },
        { "4", "12", false }, { "4", "09", true }, { "2", "5", true }, { "2", "5월", true }, { "", "05", true } };
    for (const auto &c : cases) {
        pay::DailyIncomeFiling f;
        f.quarter = QString::fromUtf8(c.quarter);
        f.month = QString::fromUtf8(c.month);
        f.submissionDate = QStringLiteral("20250710");
        EXPECT_EQ(pay::dailyIncomeRefusal(f), c.refused ? QStringLiteral("지급월을 제대로 입력하세요.") : QString())
            << c.quarter << " " << c.month;
    }
}

TEST_F(DailyIncomeTest, TheQuarterFillsTheMonthList)
{
    TfrmQGI230 *f = open<TfrmQGI230>();
    const auto months = [f] {
        QStringList out;
        for (int i = 0; i < f->cmbMONTH->count(); ++i)
            out << f->cmbMONTH->itemText(i);
        return out.join(u' ');
    };
    EXPECT_TRUE(f->rbtSearchYCAL_TYPE_1->isChecked());
    EXPECT_EQ(months(), "01 02 03");
    EXPECT_EQ(f->medSearchYCAL_YEAR->text(), QString::number(QDate::currentDate().year()));
    f->rbtSearchYCAL_TYPE_4->click();
    EXPECT_EQ(months(), "10 11 12");
    f->rbtSearchYCAL_TYPE_2->click();
    EXPECT_EQ(months(), "04 05 06");
}

// ---- The non-taxable amounts

class QGS260Test : public DailyIncomeTest
{
};

// Per labourer the greatest value of each column; per department of the tree of the 25th the
// sums; a labourer outside the tree in a row of his own; the exact total row last.
TEST_F(QGS260Test, SumsTheGreatestAmountsPerDepartment)
{
    // A department that the dated tree does not hold.
    run("INSERT INTO QA150MS (DEPT_CODE, DEPT_NAME, USE_YN) VALUES ('4400', '외부팀', 'Y')");
    run("INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME, DEPT_CODE, DEPT_TYPE, DEPT_AFF_YN, USE_YN) VALUES ('4400', "
        "'외부팀', '4400', '2', 'Y', 'Y')");
    labourer("16259401", "가외부", "8001011234567", "2", "2025-01-01", "2025-01-02", "", "4400", "4400");
    run("INSERT INTO QG200MS (LAB_NO, PAY_YM, FREETAX_FOREIN, FREETAX_RETIRE, FREETAX_HEALTH, FREETAX_UNEM, "
        "FREETAX_MEAL, FREETAX_ETC) VALUES "
        "('16250002', '202505', 100, 10000, 5000, 2000, 100000, 0), "
        "('16250002', '202505', NULL, 12000, 4000, NULL, 100000, 5000), "
        "('16250004', '202505', 0, 1000, 1000, 1000, 1000, 1000), "
        "('16250001', '202505', 0, 7, 0, 0, 0, 0), "
        "('16259401', '202505', 0, 0, 0, 0, 50000, 0), "
        "('16250004', '202504', 0, 99999, 0, 0, 0, 0)");
    TfrmQGS260 *f = open<TfrmQGS260>();
    f->medSearchPAY_YM->setText(QStringLiteral("202505"));
    driver->press(Qt::Key_F3);
    QStringList rows;
    data::DataSet *d = f->cdsDef;
    for (d->first(); !d->eof(); d->next()) {
        QStringList cells;
        for (const char *field : { "AFF_NAME", "LAB_CNT", "FREETAX_FOREIN", "FREETAX_RETIRE", "FREETAX_HEALTH",
                 "FREETAX_UNEM", "FREETAX_MEAL", "FREETAX_ETC", "TOT_NO", "TOT" })
            cells << d->fieldByName(QLatin1String(field)).asString();
        rows << cells.join(u'|');
    }
    EXPECT_EQ(rows,
        QStringList({ "객실운영팀|1|100|12000|5000|2000|100000|5000|124000|124100",
            "리프트팀|2|0|1007|1000|1000|1000|1000|5007|5007", "|1|0|0|0|0|50000|0|50000|50000",
            "합계|4|100|13007|6000|3000|151000|6000|179007|179107" }));
    EXPECT_TRUE(f->bbtExcel->isEnabled());
}

// The amounts stand under their groups: the foreign workers' pay, the welfare amounts with their
// sum, and the grand total.
TEST_F(QGS260Test, TheAmountsStandUnderTheirGroups)
{
    TfrmQGS260 *f = open<TfrmQGS260>();
    QStringList groups;
    for (const widgets::GridBand &b : f->rgrDef->bands())
        groups << b.caption + u':' + f->rgrDef->column(b.first).field + u'-' + f->rgrDef->column(b.last).field;
    EXPECT_EQ(groups,
        (QStringList { "급여(비과세):FREETAX_FOREIN-FREETAX_FOREIN", "비과세근로소득(복리후생):FREETAX_RETIRE-TOT_NO",
            "계:TOT-TOT" }));
    EXPECT_EQ(f->rgrDef->bandOf(f->rgrDef->columnOf("LAB_CNT")), -1);
}

TEST_F(QGS260Test, AnEmptyMonthShowsNoTotal)
{
    TfrmQGS260 *f = open<TfrmQGS260>();
    f->medSearchPAY_YM->setText(QStringLiteral("202505"));
    driver->press(Qt::Key_F3);
    EXPECT_TRUE(!f->cdsDef->isActive() || f->cdsDef->isEmpty());
    EXPECT_EQ(f->RecordCount, 0);
}

TEST_F(QGS260Test, UsersOutsideHrAreTurnedAway)
{
    setUser(false);
    dialogs.clear();
    QPointer<TfrmQGS260> g = forms::createForm<TfrmQGS260>();
    QApplication::processEvents();
    EXPECT_EQ(dialogs.texts(), QStringList { "인사부서에서만 사용이 가능한 화면입니다." });
    EXPECT_EQ(dialogs.shown().value(0).caption, "사용불가");
    EXPECT_TRUE(g.isNull() || g->isClosing());
    delete g.data();
}

// ---- The statements and receipts

class QGS220Test : public DailyIncomeTest
{
protected:
    TfrmQGS220 *screen()
    {
        TfrmQGS220 *f = open<TfrmQGS220>();
        // The report server's address and parameters as the screen hands them over (the built-in
        // reports are made from the same string).
        f->Server.builtIn = false;
        f->medSearchYCAL_YEAR->setText(QStringLiteral("2025"));
        return f;
    }
    // Chooses the labourer through the look-up of the typed number.
    void choose(TfrmQGS220 *f, const QString &labNo)
    {
        f->edtSearchLAB_NO->setText(labNo);
        f->ControlExit(f->edtSearchLAB_NO);
    }
};

TEST_F(QGS220Test, OpensEachDocumentWithItsParameters)
{
    const struct
    {
        int document;
        const char *definition, *parameters;
    } cases[] = {
        { 0, "일용근로소득(갑).mrd", "/rp [2025] [05]" },
        { 1, "일용근로소득(을).mrd", "/rp [2025] [05]" },
        { 2, "원천징수영수증.mrd", "/rp [2025] [05] [9505051234567]" },
        { 3, "원천징수영수증_발행자.mrd", "/rp [2025] [05] [9505051234567]" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.definition);
        TfrmQGS220 *f = screen();
        choose(f, QStringLiteral("16250002"));
        EXPECT_EQ(f->wlbSearchLAB_K_NAME->text(), "나일용");
        EXPECT_EQ(f->Edit1->text(), "950505-1234567");
        f->cmb_Month->setCurrentIndex(4);
        QList<QRadioButton *> { f->rbtSearchPrint_TYPE_1, f->rbtSearchPrint_TYPE_2, f->rbtSearchPrint_TYPE_3,
            f->rbtSearchPrint_TYPE_4 }
            .at(c.document)
            ->setChecked(true);
        driver->press(Qt::Key_F3);
        EXPECT_EQ(f->Rdviewer401->parameters(), QString::fromUtf8(c.parameters));
        EXPECT_TRUE(f->Rdviewer401->address().endsWith(QStringLiteral("/인사급여/") + QString::fromUtf8(c.definition)))
            << f->Rdviewer401->address().toStdString();
        // The resident number never enters the address.
        EXPECT_FALSE(f->Rdviewer401->address().contains(QStringLiteral("9505051234567")));
    }
}

TEST_F(QGS220Test, OpensNothingWithoutADocumentAndRefusesMissingChoices)
{
    TfrmQGS220 *f = screen();
    f->cmb_Month->setCurrentIndex(4);
    driver->press(Qt::Key_F3);
    EXPECT_TRUE(f->Rdviewer401->operations().isEmpty());
    EXPECT_TRUE(dialogs.texts().isEmpty());

    const struct
    {
        int month;
        QRadioButton *TfrmQGS220::*document;
        const char *refusal;
    } cases[] = {
        { 4, &TfrmQGS220::rbtSearchPrint_TYPE_3, "노무자를 선택하세요." },
        { 4, &TfrmQGS220::rbtSearchPrint_TYPE_4, "노무자를 선택하세요." },
        { -1, &TfrmQGS220::rbtSearchPrint_TYPE_1, "지급월을 선택하세요." },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.refusal);
        f = screen();
        f->cmb_Month->setCurrentIndex(c.month);
        (f->*c.document)->setChecked(true);
        dialogs.clear();
        driver->press(Qt::Key_F3);
        EXPECT_EQ(dialogs.texts(), QStringList { QString::fromUtf8(c.refusal) });
        EXPECT_EQ(dialogs.shown().value(0).caption, "조건오류");
        EXPECT_TRUE(f->Rdviewer401->operations().isEmpty());
    }
}

// ---- The built-in statements and receipts

class DailyIncomeReportsTest : public QGS220Test
{
protected:
    static report::BuiltInResult make(db::Connection &c, const QString &definition, const QString &params)
    {
        return test::makeReport(pay::labourPayReports(), c, definition, params);
    }
    static QStringList rowsOf(report::BuiltInResult &made, const QStringList &fields)
    {
        return test::reportRows(made, fields, false, false);
    }
    // The definition and parameter string QGS220 opens for a document, a month and a labourer.
    QPair<QString, QString> opened(int document, int month, const QString &labNo)
    {
        TfrmQGS220 *f = screen();
        if (!labNo.isEmpty())
            choose(f, labNo);
        f->cmb_Month->setCurrentIndex(month);
        QList<QRadioButton *> { f->rbtSearchPrint_TYPE_1, f->rbtSearchPrint_TYPE_2, f->rbtSearchPrint_TYPE_3,
            f->rbtSearchPrint_TYPE_4 }
            .at(document)
            ->setChecked(true);
        driver->press(Qt::Key_F3);
        return { f->Rdviewer401->address().section(u'/', -1), f->Rdviewer401->parameters() };
    }
    // The screen's listed sum of a column of QGI230 for the month.
    qint64 listedSum(const char *field)
    {
        qint64 sum = 0;
        const int index = m_screen->cdsDef->fieldByName(QLatin1String(field)).index();
        for (int row = 0; row < m_screen->cdsDef->recordCount(); ++row)
            sum += m_screen->cdsDef->textAt(row, index).toLongLong();
        return sum;
    }

    test::SessionPosts m_posts;
};

// The statements of QGS220's parameters hold the people and figures QGI230 lists for the month:
// (갑) the agent's totals, (을) one line per earner with the totals after the last.
TEST_F(DailyIncomeReportsTest, TheStatementsAgreeWithTheFilingList)
{
    goldenPeople();
    auto [totalsName, totalsParams] = opened(0, 4, QString());
    EXPECT_EQ(totalsName, "일용근로소득(갑).mrd");
    EXPECT_EQ(totalsParams, "/rp [2025] [05]");
    auto [linesName, linesParams] = opened(1, 4, QString());
    EXPECT_EQ(linesName, "일용근로소득(을).mrd");
    EXPECT_EQ(linesParams, "/rp [2025] [05]");
    report::BuiltInResult totals = make(db(), totalsName, totalsParams);
    ASSERT_TRUE(totals.report) << totals.refusal.toStdString();
    report::BuiltInResult lines = make(db(), linesName, linesParams);
    ASSERT_TRUE(lines.report) << lines.refusal.toStdString();

    search("2025", 2, "05");
    ASSERT_EQ(m_screen->cdsDef->recordCount(), 6);
    const QString expected = QStringLiteral("05월|6|%1|%2|%3|%4")
                                 .arg(listedSum("TOT_DAY"))
                                 .arg(listedSum("TOT_PAYM_AMOU"))
                                 .arg(listedSum("TAX_INCM"))
                                 .arg(listedSum("TAX_RESD"));
    const QStringList amounts { "PAY_MONTH", "EARNERS", "WORK_DAYS", "INCOME", "INCOME_TAX", "RESIDENT_TAX" };
    EXPECT_EQ(rowsOf(totals, amounts), QStringList { expected });
    EXPECT_EQ(rowsOf(lines, { "NAME" }).join(u' '), listed("LAB_K_NAME"));
    const QStringList first = rowsOf(lines, { "RESI_NO", "FOREIGN", "PAY_MONTH", "WORK_DAYS", "INCOME" });
    EXPECT_EQ(first.value(0), "800101-1234567|내국인|05월|22|2000000");
    EXPECT_EQ(first.value(3).section(u'|', 1, 1), "외국인");
    // The totals under the last line are those of (갑).
    lines.report->prepare();
    const print::Report::Page &last = lines.report->pages().last();
    EXPECT_EQ(last.text(QStringLiteral("qrtINCOME")), QStringLiteral("8,538,000"));
    EXPECT_EQ(listedSum("TOT_PAYM_AMOU"), 8538000);
    EXPECT_EQ(last.text(QStringLiteral("qrtINCOME_TAX")), QStringLiteral("28,200"));
    EXPECT_EQ(listedSum("TAX_INCM"), 28200);

    // "13월" covers the year: a line per month, May's as above and April's one labourer.
    report::BuiltInResult year = make(db(), totalsName, QStringLiteral("/rp [2025] [13]"));
    ASSERT_TRUE(year.report);
    const QStringList months = rowsOf(year, amounts);
    ASSERT_EQ(months.size(), 12);
    EXPECT_EQ(months.at(3), "04월|1|10|700000|100|10");
    EXPECT_EQ(months.at(4), expected);
    EXPECT_EQ(months.at(0), "01월|0|0|0|0|0");
}

// The receipt holds the earner's months of the year up to the month, labourer and part-time pay
// added; the issuer's copy holds the same lines.
TEST_F(DailyIncomeReportsTest, TheReceiptHoldsTheEarnersMonths)
{
    goldenPeople();
    pay120("16250002", "202503", "3", "0", 300000, 0, 0);
    pay120("16250002", "202505", "4", "1", 500000, 2000, 200);
    const QStringList fields { "PAY_MONTH", "WORK_DAYS", "INCOME", "INCOME_TAX", "RESIDENT_TAX" };
    for (int document : { 2, 3 }) {
        auto [name, params] = opened(document, 4, QStringLiteral("16250002"));
        EXPECT_EQ(params, "/rp [2025] [05] [9505051234567]");
        report::BuiltInResult made = make(db(), name, params);
        ASSERT_TRUE(made.report) << made.refusal.toStdString();
        EXPECT_EQ(rowsOf(made, fields), (QStringList { "03월|3|300000|0|0", "05월|5|500000|2000|200" }));
        made.report->prepare();
        const QString page = test::reportPdfText(made);
        EXPECT_TRUE(page.contains(QStringLiteral("950505-1234567"))) << page.toStdString();
        EXPECT_TRUE(page.contains(document == 2 ? QStringLiteral("소득자 보관용") : QStringLiteral("발행자 보관용")))
            << page.toStdString();
    }
    // A person paid both ways: one line with both added (18 + 15 days capped at 31), as the filing
    // lists it.
    report::BuiltInResult both = make(db(), "원천징수영수증.mrd", QStringLiteral("/rp [2025] [05] [8502021234567]"));
    ASSERT_TRUE(both.report);
    EXPECT_EQ(rowsOf(both, fields), QStringList { "05월|31|2400000|10200|1020" });
    // The months after the asked one are not shown.
    report::BuiltInResult april = make(db(), "원천징수영수증.mrd", QStringLiteral("/rp [2025] [04] [8001011234567]"));
    ASSERT_TRUE(april.report);
    EXPECT_EQ(rowsOf(april, fields), QStringList { "04월|10|700000|100|10" });
}

// Values that name no statement and users outside HR are refused before anything is read.
TEST_F(DailyIncomeReportsTest, RefusesBadValuesAndUsersOutsideHr)
{
    goldenPeople();
    const struct
    {
        const char *definition, *params, *refusal;
    } cases[] = {
        { "일용근로소득(갑).mrd", "/rp [2025] []", "정산년도와 지급월을 확인하세요." },
        { "일용근로소득(을).mrd", "/rp [25] [05]", "정산년도와 지급월을 확인하세요." },
        { "일용근로소득(을).mrd", "/rp [2025] [14]", "정산년도와 지급월을 확인하세요." },
        { "원천징수영수증.mrd", "/rp [2025] [05] []", "노무자를 선택하세요." },
        { "원천징수영수증_발행자.mrd", "/rp [2025] [05] [950505-123456]", "노무자를 선택하세요." },
        { "원천징수영수증.mrd", "/rp [2025] [05] [9912311234567]", "2025년 05월 지급한 일용근로소득이 없습니다." },
        { "원천징수영수증.mrd", "/rp [2025] [05] [8001011234567", "보고서 조건이 올바르지 않습니다." },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.params);
        report::BuiltInResult made = make(db(), QString::fromUtf8(c.definition), QString::fromUtf8(c.params));
        EXPECT_EQ(made.refusal, QString::fromUtf8(c.refusal));
        EXPECT_FALSE(made.report);
    }
    m_posts.setHr(false);
    for (const QString &definition : pay::labourPayReports().fileNames()) {
        SCOPED_TRACE(definition.toStdString());
        report::BuiltInResult made = make(db(), definition, QStringLiteral("/rp [2025] [05] [8001011234567]"));
        EXPECT_EQ(made.refusal, "인사부서에서만 볼 수 있는 보고서입니다.");
        EXPECT_FALSE(made.source);
    }
}

// Each statement renders with its Korean title and a known amount; the first pages go to the
// documentation's pictures. The screen shows a built-in report in its own viewer.
TEST_F(DailyIncomeReportsTest, EachStatementRendersAndTheScreenShowsIt)
{
    goldenPeople();
    const struct
    {
        const char *definition, *params, *title, *amount;
    } cases[] = {
        { "일용근로소득(갑).mrd", "/rp [2025] [05]", "일용근로소득 지급명세서(갑)", "8,538,000" },
        { "일용근로소득(을).mrd", "/rp [2025] [05]", "일용근로소득 지급명세서(을)", "1,738,000" },
        { "원천징수영수증.mrd", "/rp [2025] [05] [8001011234567]", "일용근로소득 원천징수영수증", "2,700,000" },
        { "원천징수영수증_발행자.mrd", "/rp [2025] [05] [8001011234567]", "발행자 보관용", "2,700,000" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.definition);
        report::BuiltInResult made = make(db(), QString::fromUtf8(c.definition), QString::fromUtf8(c.params));
        ASSERT_TRUE(made.report) << made.refusal.toStdString();
        const QString page = test::reportPdfText(made);
        EXPECT_TRUE(page.contains(QString::fromUtf8(c.title))) << page.toStdString();
        EXPECT_TRUE(page.contains(QString::fromUtf8(c.amount))) << page.toStdString();
        test::writeReportPicture(made, QString::fromUtf8(c.definition));
    }

    report::programReports().add(pay::labourPayReports());
    TfrmQGS220 *f = open<TfrmQGS220>();
    f->medSearchYCAL_YEAR->setText(QStringLiteral("2025"));
    f->cmb_Month->setCurrentIndex(4);
    f->rbtSearchPrint_TYPE_1->setChecked(true);
    driver->press(Qt::Key_F3);
    ASSERT_NE(f->Rdviewer401->builtInReport(), nullptr) << f->Rdviewer401->refusal().toStdString();
    EXPECT_EQ(f->Rdviewer401->builtInReport()->title(), "일용근로소득 지급명세서(갑)");
    EXPECT_TRUE(f->Rdviewer401->address().isEmpty());
}

} // namespace daily_income_test
