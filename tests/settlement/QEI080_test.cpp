#include "settlement/QEI080.h"

#include "database/procs/settlement/RetirementFiling.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/EmpSql.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Controls.h"
#include "tests/framework/settings/SettingsFixture.h"
#include "workforce/QEP080.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>

using namespace insa;
namespace filing = procs::settlement;

namespace {

const filing::FilingCompany kCompany { QStringLiteral("하린리조트"), QStringLiteral("김하린"),
    QStringLiteral("1234567890"), QStringLiteral("1101110123456"), QStringLiteral("225") };

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The fixture company of tests/settlement/golden/retirement-2025.py: four settlements of 2025
// (R1 and R1b of the retirement settlement, R4 with its 2022 interim settlement joined, and a
// foreign retiree who started in 2024 with T = 12,345), an interim settlement of 2022 and a
// settlement of 20 December 2024 filed with the 2024 file.
class QEI080Test : public test::SettingsTest
{
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        TfrmQEI080::filing() = FilingRun();
        info("75", "홍길동");
        info("76", "033-330-1000");
        info("79", "10000013");
        employee("10000011", "김퇴직", "8001011234567", "Y", "I", "KR", "2018-03-01", "2025-06-30");
        employee("10000012", "이연금", "8102022345678", "Y", "I", "KR", "2018-03-01", "2025-06-30");
        employee("10000013", "박중간", "7503033456789", "Y", "I", "KR", "2016-01-01", "2025-06-30");
        employee("10000014", "스미스존", "8504045678901", "N", "O", "US", "2024-03-01", "2025-09-30");
        employee("10000015", "최작년", "7001011111111", "Y", "I", "KR", "2020-01-01", "2024-12-20");
        // R1.
        settlement("10000011", "2025-06-30", "1", "20250001", "2018-03-01",
            "RCAL_RPT_CONT_YEAR = 8, RCAL_RPT_CONT_MON = 88, RCAL_TOT_YEAR = 8, RCAL_TOT_MON = 88, RCAL_RET_AMT = "
            "27584464, RCAL_RET_TOT_AMT = 27584464, RCAL_RET_REAL_AMT = 27287444, RCAL_INTER_AMT = 0, "
            "RCAL_INTER_TAX = 0, RCAL_TAX_AMT = 270026, RCAL_TAX_CALC_INCM_AMT = 270026, RCAL_TAX_CALC_RESD_AMT = "
            "27000, RCAL_TAX_CALC_SPC_AMT = 0, RCAL_TAX_AMT_2016 = 270026, RCAL_TAX_AMT3 = 270026, "
            "RCAL_TAX_YEAR_AVG_AMT3 = 405040, RCAL_ASSE_STND_2016_AMT = 6750679, RCAL_YEAR_DAMT = 11000000, "
            "RCAL_CHANGE_AMT = 24876696, RCAL_CHANGE_DAMT = 18126017, RCAL_INSU_YN = 'N', RCAL_BANK_AMT = 0, "
            "RCAL_BANK_TAX = 0");
        // R1b: 20,000,000 into a pension account.
        settlement("10000012", "2025-06-30", "1", "20250002", "2018-03-01",
            "RCAL_RPT_CONT_YEAR = 8, RCAL_RPT_CONT_MON = 88, RCAL_TOT_YEAR = 8, RCAL_TOT_MON = 88, RCAL_RET_AMT = "
            "27584464, RCAL_RET_TOT_AMT = 27584464, RCAL_RET_REAL_AMT = 27502804, RCAL_INTER_AMT = 0, "
            "RCAL_INTER_TAX = 0, RCAL_TAX_AMT = 270026, RCAL_TAX_CALC_INCM_AMT = 270026, RCAL_TAX_CALC_RESD_AMT = "
            "7420, RCAL_TAX_CALC_SPC_AMT = 0, RCAL_TAX_AMT_2016 = 270026, RCAL_TAX_AMT3 = 270026, "
            "RCAL_TAX_YEAR_AVG_AMT3 = 405040, RCAL_ASSE_STND_2016_AMT = 6750679, RCAL_YEAR_DAMT = 11000000, "
            "RCAL_CHANGE_AMT = 24876696, RCAL_CHANGE_DAMT = 18126017, RCAL_INSU_YN = 'Y', RCAL_BANK_NAME = "
            "'하린은행', RCAL_BANK_NO = ' 088-12 ', RCAL_BANK_ACC = '110-234-567890', RCAL_BANK_DATE = "
            "'2025-07-14', RCAL_BANK_CR_DATE = '2025-07-01', RCAL_BANK_AMT = 20000000, RCAL_BANK_TAX = 195781");
        // R4, with the interim pay of 2022.
        settlement("10000013", "2025-06-30", "1", "20250003", "2023-01-01",
            "RCAL_RPT_CONT_YEAR = 3, RCAL_RPT_CONT_MON = 30, RCAL_TOT_YEAR = 10, RCAL_TOT_MON = 114, RCAL_RET_AMT = "
            "9390456, RCAL_RET_TOT_AMT = 9390456, RCAL_RET_REAL_AMT = 9296556, RCAL_INTER_AMT = 20000000, "
            "RCAL_INTER_TAX = 100000, RCAL_TAX_AMT = 185370, RCAL_TAX_CALC_INCM_AMT = 85370, RCAL_TAX_CALC_RESD_AMT "
            "= 8530, RCAL_TAX_CALC_SPC_AMT = 0, RCAL_TAX_AMT_2016 = 185370, RCAL_TAX_AMT3 = 185370, "
            "RCAL_TAX_YEAR_AVG_AMT3 = 222445, RCAL_ASSE_STND_2016_AMT = 3707419, RCAL_YEAR_DAMT = 15000000, "
            "RCAL_CHANGE_AMT = 17268547, RCAL_CHANGE_DAMT = 13561128, RCAL_INSU_YN = 'N', RCAL_BANK_AMT = 0, "
            "RCAL_BANK_TAX = 0");
        settlement("10000013", "2022-12-31", "2", "20220001", "2016-01-01",
            "RCAL_CLOSE_YN = 'Y', RCAL_RPT_CONT_YEAR = 7, RCAL_RPT_CONT_MON = 84");
        // Started in 2024; the stored months of the whole service are 0 (the list shows the
        // months of this settlement).
        settlement("10000014", "2025-09-30", "1", "20250004", "2024-03-01",
            "RCAL_RPT_CONT_YEAR = 2, RCAL_RPT_CONT_MON = 19, RCAL_TOT_YEAR = 2, RCAL_TOT_MON = 0, RCAL_RET_AMT = "
            "5000000, RCAL_RET_TOT_AMT = 5000000, RCAL_RET_REAL_AMT = 4986425, RCAL_INTER_AMT = 0, "
            "RCAL_INTER_TAX = 0, RCAL_TAX_AMT = 12345, RCAL_TAX_CALC_INCM_AMT = 12345, RCAL_TAX_CALC_RESD_AMT = "
            "1230, RCAL_TAX_CALC_SPC_AMT = 0, RCAL_TAX_AMT_2016 = 12345, RCAL_TAX_AMT3 = 12345, "
            "RCAL_TAX_YEAR_AVG_AMT3 = 74070, RCAL_ASSE_STND_2016_AMT = 1234500, RCAL_YEAR_DAMT = 2000000, "
            "RCAL_CHANGE_AMT = 18000000, RCAL_CHANGE_DAMT = 16766000, RCAL_INSU_YN = 'N', RCAL_BANK_AMT = 0, "
            "RCAL_BANK_TAX = 0");
        settlement("10000015", "2024-12-20", "1", "20240009", "2020-01-01", "RCAL_CLOSE_YN = 'Y'");
    }

    void info(const char *code, const char *value)
    {
        db::Query q(db(), QStringLiteral("INSERT INTO QJ050MS (INFO_CODE, INFO_VALUE) VALUES (:pC, :pV)"));
        q.bind(QStringLiteral("pC"), QString::fromUtf8(code)).bind(QStringLiteral("pV"), QString::fromUtf8(value));
        q.exec();
    }
    void employee(const char *empNo, const char *name, const char *socId, const char *resident, const char *io,
        const char *country, const char *entDate, const char *retDate)
    {
        db::Query q(db(),
            QStringLiteral("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_SOC_ID, EMP_RESIDENT_YN, EMP_CNTRY_IO_TYPE, "
                           "EMP_CNTRY_CODE, EMP_ENT_DATE, EMP_WORK_BGN_DATE, EMP_RET_DATE, EMP_EXEPT_YN) VALUES (:pNO, "
                           ":pNAME, FN_ZA010MS_03(:pSOC), :pRES, :pIO, :pCNTRY, :pENT, :pENT, :pRET, 'N')"));
        q.bindAll({ { "pNO", QString::fromUtf8(empNo) }, { "pNAME", QString::fromUtf8(name) },
            { "pSOC", QString::fromUtf8(socId) }, { "pRES", QString::fromUtf8(resident) },
            { "pIO", QString::fromUtf8(io) }, { "pCNTRY", QString::fromUtf8(country) },
            { "pENT", QString::fromUtf8(entDate) }, { "pRET", QString::fromUtf8(retDate) } });
        q.exec();
    }
    // A computed settlement, not filed; `values` sets its figures.
    void settlement(const char *empNo, const char *retDate, const char *type, const char *mngNo, const char *bgnDate,
        const char *values)
    {
        exec(QStringLiteral("INSERT INTO QE010MS (EMP_NO, RCAL_RET_DATE, RCAL_TYPE, RCAL_CALC_YN, RCAL_CLOSE_YN, "
                            "RCAL_RET_TYPE, RCAL_MNG_NO, RCAL_BGN_DATE, RCAL_END_DATE) VALUES ('%1', '%2', '%3', 'Y', "
                            "'N', '1', '%4', '%5', '%2')")
                 .arg(QLatin1String(empNo), QLatin1String(retDate), QLatin1String(type), QLatin1String(mngNo),
                     QLatin1String(bgnDate)));
        exec(QStringLiteral("UPDATE QE010MS SET %1 WHERE EMP_NO = '%2' AND RCAL_RET_DATE = '%3'")
                 .arg(QString::fromUtf8(values), QLatin1String(empNo), QLatin1String(retDate)));
    }

    TfrmQEI080 *search(const char *year = "2025")
    {
        if (!m_screen) {
            m_screen = open<TfrmQEI080>();
            m_screen->setCompany(kCompany);
        }
        if (m_screen->Mode != 0)
            driver->click(QStringLiteral("bbtCancel"));
        m_screen->medSearchRCAL_RET_DATE_Year->setText(QLatin1String(year));
        dialogs.clear();
        driver->press(Qt::Key_F3);
        return m_screen;
    }
    // "파일생성" answered Yes, the file chosen, and Yes to an overwrite question.
    void createFile(const QString &path, bool overwrite = false)
    {
        dialogs.clear();
        dialogs.answer(QMessageBox::Yes);
        dialogs.answerFile(path);
        if (overwrite)
            dialogs.answer(QMessageBox::Yes);
        driver->click(QStringLiteral("bbtCreateFile"));
    }
    // The expected file with the workstation's date of today in record A.
    static QByteArray golden()
    {
        QByteArray bytes = readFile(QStringLiteral(INSA_SETTLEMENT_GOLDEN "/retirement-2025.rec"));
        return bytes.replace(6, 8, GetToday().remove(u'-').toLatin1());
    }
    QString marks()
    {
        return rows(QStringLiteral("SELECT EMP_NO || RCAL_TYPE || RCAL_CLOSE_YN FROM QE010MS ORDER BY EMP_NO, "
                                   "RCAL_RET_DATE"))
            .join(u' ');
    }
    QString lastMessage() const { return dialogs.shown().isEmpty() ? QString() : dialogs.shown().last().text; }

    QTemporaryDir m_dir;
    TfrmQEI080 *m_screen = nullptr;
};

// The whole file of the fixture, byte for byte: A, B, C per settlement in the list's order and D
// after the pension transfer's C; then the written computed settlements carry the mark, the
// 2022 and 2024 ones stay as they were, and a second run writes the same records.
TEST_F(QEI080Test, WritesTheYearsFileAndMarksTheWrittenSettlements)
{
    TfrmQEI080 *f = search();
    ASSERT_EQ(f->cdsDef->recordCount(), 4);
    EXPECT_EQ(f->edtRCAL_CLOSE_OX->text(), "Ｘ");
    EXPECT_TRUE(f->bbtCreateFile->isEnabled());
    EXPECT_FALSE(f->bbtCancelFile->isEnabled());
    EXPECT_FALSE(f->bbtPrint->isEnabled());
    const QString path = m_dir.filePath(QStringLiteral("EA1234567.890"));
    createFile(path);
    ASSERT_EQ(dialogs.texts(),
        QStringList({ QStringLiteral("퇴직년도 : 2025\r\r파일생성 하시겠습니까?"),
            QStringLiteral("파일생성이 완료 되었습니다.") }));
    EXPECT_EQ(dialogs.waitTexts(), QStringList { QStringLiteral("퇴직소득 전산매체 파일생성중 입니다.") });
    EXPECT_FALSE(dialogs.waitWindowShown());

    const QByteArray written = readFile(path);
    EXPECT_EQ(written, golden());
    EXPECT_TRUE(written.endsWith('\r'));
    EXPECT_EQ(written.split('\n').size(), 1); // a reader splitting on line feeds sees one line
    EXPECT_EQ(marks(), "100000111Y 100000121Y 100000132Y 100000131Y 100000141Y 100000151Y");
    expectAudited(QStringLiteral("QE010MS"), QStringLiteral("RCAL_RET_DATE >= '2025-01-01'"));
    EXPECT_EQ(TfrmQEI080::filing().LastFileName, path);
    EXPECT_TRUE(TfrmQEI080::filing().FileCreated);
    EXPECT_EQ(f->edtRCAL_CLOSE_OX->text(), "Ｏ");
    EXPECT_TRUE(f->bbtCancelFile->isEnabled());
    EXPECT_TRUE(f->bbtPrint->isEnabled());
    screenshot(f, QStringLiteral("QEI080"));

    createFile(path, true);
    EXPECT_EQ(dialogs.texts().at(1), "파일 : EA1234567.890\r\r덮어쓰기 하시겠습니까?");
    EXPECT_EQ(lastMessage(), "파일생성이 완료 되었습니다.");
    EXPECT_EQ(readFile(path), written);
    // A year without settlements offers neither file button nor the print.
    search("2023");
    EXPECT_EQ(f->RecordCount, 0);
    EXPECT_FALSE(f->bbtCreateFile->isEnabled());
    EXPECT_FALSE(f->bbtCancelFile->isEnabled());
    EXPECT_FALSE(f->bbtPrint->isEnabled());
}

// The list's derived columns of the fixture's rows, in the list's order.
TEST_F(QEI080Test, ListsTheYearWithItsDerivedColumns)
{
    TfrmQEI080 *f = search();
    auto column = [&](const char *field) {
        QStringList out;
        for (int row = 0; row < f->cdsDef->recordCount(); ++row)
            out << f->cdsDef->displayTextAt(row, f->cdsDef->fieldByName(QLatin1String(field)).index());
        return out.join(u' ');
    };
    EXPECT_EQ(column("EMP_NO"), "10000014 10000013 10000012 10000011");
    EXPECT_EQ(column("RCAL_MNG_NO"), "2025-0004 2025-0003 2025-0002 2025-0001");
    EXPECT_EQ(column("RCAL_TYPE_NAME"), "퇴직 퇴직 퇴직 퇴직");
    EXPECT_EQ(column("RCAL_CALC_OX"), "Ｏ Ｏ Ｏ Ｏ");
    EXPECT_EQ(column("RCAL_RET_TOT_AMT"), "5,000,000 9,390,456 27,584,464 27,584,464");
    EXPECT_EQ(column("RCAL_TAX_CALC_TOT_AMT"), "13,575 93,900 277,446 297,026");
    EXPECT_EQ(column("RCAL_REAL_TAX_AMT"), "12,345 85,370 270,026 270,026");
    EXPECT_EQ(column("RCAL_INSU_NAME"), "  이연 ");
    EXPECT_EQ(column("RCAL_BANK_DATE"), "2025-10-14 2025-07-14 2025-07-14 2025-07-14");
}

// The guards count the year's settlements outside the guard list (and not of a leaver with
// less than 12 months); an uncomputed settlement of a guarded employee is written as it stands.
TEST_F(QEI080Test, GuardsRefuseAYearWithoutOrWithOpenSettlements)
{
    const struct
    {
        const char *name;
        const char *setup;
        const char *guardList;
        const char *refusal;
    } cases[] = {
        { "onlyUncomputed", "UPDATE QE010MS SET RCAL_CALC_YN = 'N'", "",
            "정산 자료가 존재하지 않으므로, 파일생성을 할수 없습니다." },
        { "newInterimTargetBesideComputed",
            "INSERT INTO QE010MS (EMP_NO, RCAL_RET_DATE, RCAL_TYPE) VALUES ('10000011', '2025-03-31', '2')", "",
            "미정산 자료가 존재하므로, 파일생성을 할수 없습니다." },
        { "uncomputedOfGuardedEmployee", "UPDATE QE010MS SET RCAL_CALC_YN = 'N' WHERE EMP_NO = '10000014'", "10000014",
            "" },
        { "uncomputedOfShortService",
            "UPDATE QA010MS SET EMP_ENT_DATE = '2025-01-01' WHERE EMP_NO = '10000014'; UPDATE QE010MS SET "
            "RCAL_CALC_YN = 'N' WHERE EMP_NO = '10000014'",
            "", "" },
        // Entered on 29 February 2024, his year of service ends on 28 February 2025.
        { "uncomputedOfALeapDayYear",
            "UPDATE QA010MS SET EMP_ENT_DATE = '2024-02-29', EMP_RET_DATE = '2025-02-28' WHERE EMP_NO = '10000014'; "
            "UPDATE QE010MS SET RCAL_CALC_YN = 'N' WHERE EMP_NO = '10000014'",
            "", "미정산 자료가 존재하므로, 파일생성을 할수 없습니다." },
        { "uncomputedOfADayShortOfALeapDayYear",
            "UPDATE QA010MS SET EMP_ENT_DATE = '2024-02-29', EMP_RET_DATE = '2025-02-27' WHERE EMP_NO = '10000014'; "
            "UPDATE QE010MS SET RCAL_CALC_YN = 'N' WHERE EMP_NO = '10000014'",
            "", "" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        db::Transaction undone(db()); // rolled back at the end of the case
        for (const QString &statement : QString::fromUtf8(c.setup).split(u';'))
            exec(statement);
        const QStringList guard = QString::fromUtf8(c.guardList).split(u',', Qt::SkipEmptyParts);
        EXPECT_EQ(filing::retirementFilingGuard(db(), QStringLiteral("2025"), guard), QString::fromUtf8(c.refusal));
    }

    // Written with its current values, and left unmarked.
    info("77", "10000014");
    exec("UPDATE QE010MS SET RCAL_CALC_YN = 'N' WHERE EMP_NO = '10000014'");
    search();
    const QString path = m_dir.filePath(QStringLiteral("EA1234567.890"));
    createFile(path);
    EXPECT_EQ(lastMessage(), "파일생성이 완료 되었습니다.");
    EXPECT_EQ(readFile(path).size(), 7 * 762);
    EXPECT_EQ(marks(), "100000111Y 100000121Y 100000132Y 100000131Y 100000141N 100000151Y");

    // Computed by someone else after the rows were read: written uncomputed, so left unmarked.
    exec("UPDATE QE010MS SET RCAL_CLOSE_YN = 'N' WHERE RCAL_RET_DATE >= '2025-01-01'");
    const QVector<filing::RetirementFilingRow> rows = filing::retirementFilingRows(db(), QStringLiteral("2025"), {},
        EmpColumnsSQL(EmpColsBasic, QStringLiteral("B"), SqlExpr("A.RCAL_RET_DATE"), true));
    exec("UPDATE QE010MS SET RCAL_CALC_YN = 'Y' WHERE EMP_NO = '10000014'");
    const filing::RetirementFilingRun run { path, QStringLiteral("2025"), QStringLiteral("2026-01-15"), kCompany, {},
        QStringLiteral("10000001"), QStringLiteral("10.1.2.3") };
    EXPECT_EQ(filing::writeRetirementFile(db(), run, rows), 3);
    EXPECT_EQ(marks(), "100000111Y 100000121Y 100000132Y 100000131Y 100000141N 100000151Y");
}

// Nothing half-done: a No, a cancelled dialog, a value that does not fit or a database error in
// the middle leave an existing file as it was, no other file beside it, and no mark.
TEST_F(QEI080Test, ARefusedOrFailedRunLeavesTheOldFileAndNoMark)
{
    const QString path = m_dir.filePath(QStringLiteral("EA1234567.890"));
    const QByteArray old("old file\r");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    const QString before = marks();
    auto unchanged = [&] {
        EXPECT_EQ(readFile(path), old);
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList { QStringLiteral("EA1234567.890") });
        EXPECT_EQ(marks(), before);
        EXPECT_FALSE(TfrmQEI080::filing().FileCreated);
    };
    search();

    // No to the overwrite question.
    dialogs.clear();
    dialogs.answer(QMessageBox::Yes);
    dialogs.answerFile(path);
    dialogs.answer(QMessageBox::No);
    driver->click(QStringLiteral("bbtCreateFile"));
    EXPECT_EQ(lastMessage(), "파일 : EA1234567.890\r\r덮어쓰기 하시겠습니까?");
    unchanged();

    // A cancelled save dialog.
    dialogs.clear();
    dialogs.answer(QMessageBox::Yes);
    driver->click(QStringLiteral("bbtCreateFile"));
    EXPECT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(TfrmQEI080::filing().LastFileName.isEmpty());
    unchanged();

    // A negative amount in an amount field: the record, field and employee are named.
    exec("UPDATE QE010MS SET RCAL_INTER_TAX = 200000 WHERE EMP_NO = '10000013' AND RCAL_TYPE = '1'");
    createFile(path, true);
    EXPECT_EQ(lastMessage(), "[C-69] 사원번호 : [10000013]\r항목의 값이 자리수를 넘으므로, 파일생성을 할수 없습니다.");
    EXPECT_EQ(dialogs.shown().last().caption, "생성불가");
    EXPECT_FALSE(dialogs.waitWindowShown());
    unchanged();
    exec("UPDATE QE010MS SET RCAL_INTER_TAX = 100000 WHERE EMP_NO = '10000013' AND RCAL_TYPE = '1'");

    // A database error while the mark is set, after every record was written.
    filing::RetirementFilingRun run { path, QStringLiteral("2025"), QStringLiteral("2026-01-15"), kCompany, {},
        QStringLiteral("10000001"), QStringLiteral("10.1.2.3") };
    const QVector<filing::RetirementFilingRow> rows
        = filing::retirementFilingRows(db(), QStringLiteral("2025"), { {}, {}, { QStringLiteral("10000013") } },
            EmpColumnsSQL(EmpColsBasic, QStringLiteral("B"), SqlExpr("A.RCAL_RET_DATE"), true));
    exec("ALTER TABLE QE010MS RENAME TO QE010MS_AWAY");
    EXPECT_ANY_THROW(filing::writeRetirementFile(db(), run, rows));
    exec("ALTER TABLE QE010MS_AWAY RENAME TO QE010MS");
    unchanged();
}

// "생성취소" of 2025 takes the mark off the year's settlements only: the 2024 file's December
// settlement keeps its mark (the file of a year covers that year alone).
TEST_F(QEI080Test, CancellingTheFileUnmarksItsYearOnly)
{
    TfrmQEI080 *f = search();
    EXPECT_FALSE(f->bbtCancelFile->isEnabled()); // nothing to cancel yet
    createFile(m_dir.filePath(QStringLiteral("EA1234567.890")));
    ASSERT_TRUE(f->bbtCancelFile->isEnabled());

    dialogs.clear();
    dialogs.answer(QMessageBox::Yes);
    driver->click(QStringLiteral("bbtCancelFile"));
    EXPECT_EQ(dialogs.texts(),
        QStringList({ QStringLiteral("퇴직년도 : 2025\r\r생성취소 하시겠습니까?"),
            QStringLiteral("생성취소가 완료 되었습니다.") }));
    EXPECT_EQ(marks(), "100000111N 100000121N 100000132Y 100000131N 100000141N 100000151Y");
    EXPECT_FALSE(TfrmQEI080::filing().FileCreated);
    EXPECT_FALSE(f->bbtPrint->isEnabled());
    EXPECT_EQ(f->edtRCAL_CLOSE_OX->text(), "Ｘ");

    // A year without a mark is refused.
    exec("UPDATE QE010MS SET RCAL_CLOSE_YN = 'Y' WHERE RCAL_RET_DATE = '2025-06-30'");
    search("2025");
    exec("UPDATE QE010MS SET RCAL_CLOSE_YN = 'N'");
    dialogs.clear();
    driver->click(QStringLiteral("bbtCancelFile"));
    EXPECT_EQ(lastMessage(), "파일생성이 되지 않았으므로, 생성취소 할수 없습니다.");
    EXPECT_EQ(dialogs.shown().last().caption, "취소불가");
}

// The sample print of the written file: every record on lines of its own in the fixed-pitch
// font, as PDF and picture.
TEST_F(QEI080Test, PrintsTheWrittenFileAsASample)
{
    search();
    const QString path = m_dir.filePath(QStringLiteral("EA1234567.890"));
    createFile(path);
    const QStringList lines = TfrmQEP080::sampleLines(readFile(path), 100);
    ASSERT_EQ(lines.size(), 7 * 8);
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("A25225")));
    EXPECT_TRUE(lines.at(8 * 2).startsWith(QStringLiteral("C25225000001")));

    TfrmQEP080 form;
    form.loadFile(path);
    const QString dir = qEnvironmentVariable("INSA_SCREEN_PNG_DIR", QDir::currentPath());
    EXPECT_TRUE(form.qrpDef.exportPdf(QDir(dir).filePath(QStringLiteral("QEP080.pdf"))));
    EXPECT_EQ(form.qrpDef.pageCount(), 1);
    EXPECT_TRUE(form.qrpDef.renderPage(0).save(QDir(dir).filePath(QStringLiteral("QEP080.png"))));

    // Preview asks nothing; Print asks first.
    dialogs.clear();
    dialogs.answer(QMessageBox::No);
    driver->click(QStringLiteral("bbtPrint"));
    EXPECT_EQ(lastMessage(), "파일 샘플을 출력 하시겠습니까?");
}

TEST(FilingFileName, IsThePrefixAndTheBusinessNumberSplitBeforeItsLastThreeDigits)
{
    EXPECT_EQ(filing::filingFileName(QStringLiteral("EA"), QStringLiteral("1234567890")), "EA1234567.890");
    EXPECT_EQ(filing::filingFileName(QStringLiteral("SC"), QStringLiteral("1234567890")), "SC1234567.890");
}

} // namespace
