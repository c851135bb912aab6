#include "database/procs/settlement/DonationFiling.h"
#include "database/procs/settlement/EarnedIncomeRecords.h"
#include "framework/lib/EmpSql.h"
#include "platform/db/Query.h"
#include "platform/text/Cp949.h"
#include "tests/support/TestDatabase.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace insa;
namespace filing = procs::settlement;

// Named, as the tests of one folder are compiled together.
namespace earned_income_details_test {

const filing::FilingCompany kCompany { QStringLiteral("하린리조트"), QStringLiteral("김하린"),
    QStringLiteral("1234567890"), QStringLiteral("1101110123456"), QStringLiteral("225") };
const filing::FilingContact kContact { QStringLiteral("VWOE66"), QStringLiteral("인사총무팀"), QStringLiteral("홍길동"),
    QStringLiteral("033-330-1000") };

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A text right-aligned in `width` bytes of CP949.
QByteArray rightAligned(const QString &text, int width)
{
    const QByteArray bytes = text::toCp949(text).bytes;
    return QByteArray(width - bytes.size(), ' ') + bytes;
}

QByteArray golden(const char *name)
{
    return readFile(QStringLiteral(INSA_SETTLEMENT_GOLDEN "/") + QLatin1String(name));
}

// The fixture files of tests/settlement/golden and the files written from them.
class EarnedIncomeDetailsTest : public test::DbTest
{
protected:
    // Inserts the rows of every table of a fixture file: resident numbers stored protected,
    // whole numbers bound as such and fractions as decimals.
    void load(const char *fixture)
    {
        static const QStringList kProtected { QStringLiteral("EMP_SOC_ID"), QStringLiteral("YCAL_RESI"),
            QStringLiteral("PROV_RESI_NO"), QStringLiteral("MONT_RESI_NO"), QStringLiteral("LENDER_RESI_NO"),
            QStringLiteral("LESSOR_RESI_NO") };
        const QJsonObject tables = QJsonDocument::fromJson(golden(fixture)).object();
        ASSERT_FALSE(tables.isEmpty()) << fixture;
        // Masters before the rows that hang off them.
        for (const char *table : { "QA010MS", "QE020MS", "QE022DT", "QE023DT", "QE024MS", "QE027MS", "QE023MS" }) {
            for (const QJsonValue &value : tables.value(QLatin1String(table)).toArray()) {
                const QJsonObject row = value.toObject();
                QStringList columns, params;
                for (const QString &column : row.keys()) {
                    columns << column;
                    params << (kProtected.contains(column) ? QStringLiteral("FN_ZA010MS_03(:p%1)")
                                                           : QStringLiteral(":p%1"))
                                  .arg(column);
                }
                db::Query q(db(),
                    QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(QLatin1String(table), columns.join(u','), params.join(u',')));
                for (const QString &column : columns) {
                    const QJsonValue v = row.value(column);
                    const QString name = QStringLiteral("p") + column;
                    if (!v.isDouble())
                        q.bind(name, v.toString());
                    else if (v.toDouble() == double(qint64(v.toDouble())))
                        q.bind(name, qint64(v.toDouble()));
                    else
                        q.bind(name, *Decimal::parse(QString::number(v.toDouble())));
                }
                q.exec();
            }
        }
    }

    QVector<filing::EarnedIncomeRow> listed()
    {
        return filing::earnedIncomeRows(db(), QStringLiteral("2025"),
            EmpColumnsSQL(EmpColsBasic, QStringLiteral("B"), SqlExpr("A.YCAL_END_DATE"), true));
    }

    // The earned-income file of 2025 written on 2026-01-15 from the listed settlements.
    QByteArray earnedIncomeFile()
    {
        const filing::EarnedIncomeFilingRun run { path(), QStringLiteral("2025"), QStringLiteral("2026-01-15"),
            kCompany, kContact, QStringLiteral("10000001"), QStringLiteral("10.1.2.3") };
        filing::EarnedIncomeDetails details = filing::earnedIncomeDetails();
        filing::writeEarnedIncomeFile(db(), run, listed(), details);
        return readFile(path());
    }

    // The kinds of the records of a file, one letter each.
    static QByteArray kinds(const QByteArray &file, int recordLength)
    {
        QByteArray out;
        for (qsizetype at = 0; at < file.size(); at += recordLength + 1)
            out += file.at(at);
        return out;
    }

    QString path() const { return m_dir.filePath(QStringLiteral("C1234567.890")); }

    QTemporaryDir m_dir;
};

// The whole file of the fixture, byte for byte, as earned-income-details-2025.py writes it from
// the layouts: previous employers 1 and 2 (not 9), dependants three to a record with the
// settlement's standard credit and union dues on dependant 1, six of seven accounts, the second
// contract alone, donation groups and donations of the year, and an employee with his C alone.
TEST_F(EarnedIncomeDetailsTest, WritesTheDetailRecordsOfEachEmployeeAfterHisSettlement)
{
    load("earned-income-details-2025.json");
    const QByteArray written = earnedIncomeFile();
    EXPECT_EQ(kinds(written, filing::kEarnedIncomeRecordLength), "ABCDDEECDEEFCGHHHIIIC");
    QByteArray expected = golden("earned-income-details-2025.rec");
    ASSERT_EQ(written.size(), expected.size());
    for (qsizetype at = 0; at < expected.size(); at += 2011)
        EXPECT_EQ(written.mid(at, 2011), expected.mid(at, 2011)) << "record " << at / 2011 + 1;
}

// The counts of the list that decide the records: the highest dependant number from 1 to 9 (E),
// the contracts numbered 1 and 2 (G). Sequence numbers compare as numbers: a row numbered 10 is
// neither a dependant of the file nor a previous employer below 9, and a dependant numbered 3
// takes the third slot, not one numbered 10.
TEST_F(EarnedIncomeDetailsTest, DecidesTheRecordsByTheNumbersOfTheRows)
{
    load("earned-income-details-2025.json");
    exec("INSERT INTO QE023DT (YCAL_YEAR, EMP_NO, YCAL_SEQ_NO, YCAL_NAME) VALUES ('2025', '10000034', 1, '최하나'), "
         "('2025', '10000034', 3, '최셋째'), ('2025', '10000034', 10, '최열째')");
    exec("INSERT INTO QE022DT (EMP_NO, YCAL_YEAR, YCAL_SEQ_NO, YCAL_COMP_NAME) VALUES ('10000034', '2025', 3, '셋째'), "
         "('10000034', '2025', 10, '열째')");
    exec("INSERT INTO QE027MS (YCAL_YEAR, EMP_NO, SEQ_NO, MONT_NAME) VALUES ('2025', '10000031', 3, '셋째계약')");
    const QVector<filing::EarnedIncomeRow> rows = listed();
    ASSERT_EQ(rows.size(), 4);
    auto counts = [](const filing::EarnedIncomeRow &r) {
        QStringList out;
        for (const char *c : { "YCAL_FAM_LAST_NO", "YCAL_HOUS_FILE_CNT", "YCAL_ANNU_CNT", "YCAL_PROV_CNT" })
            out << QString::number(r.amount(QLatin1String(c)));
        return out.join(u' ');
    };
    EXPECT_EQ(counts(rows.at(0)), "5 0 0 0"); // contract 3 alone gives no G
    EXPECT_EQ(counts(rows.at(1)), "5 0 7 0");
    EXPECT_EQ(counts(rows.at(2)), "0 1 0 4");
    EXPECT_EQ(counts(rows.at(3)), "3 0 0 0");

    const QByteArray written = earnedIncomeFile();
    EXPECT_EQ(kinds(written, filing::kEarnedIncomeRecordLength), "ABCDDEECDEEFCGHHHIIICDE");
    EXPECT_EQ(written.mid(2011 + 136, 7), "0000004"); // B 11: the row numbered 10 is not read
    const QByteArray d = written.mid(21 * 2011, 2010);
    EXPECT_EQ(d.mid(730, 2), "03");
    const QByteArray e = written.mid(22 * 2011, 2010);
    auto slotName = [&](int n) { return e.mid(35 + 472 * (n - 1) + 2, 30); };
    EXPECT_EQ(slotName(1), rightAligned(QStringLiteral("최하나"), 30));
    EXPECT_EQ(slotName(2), QByteArray(30, ' '));
    EXPECT_EQ(slotName(3), rightAligned(QStringLiteral("최셋째"), 30));
    EXPECT_EQ(e.mid(1451, 2), "01");
}

TEST(EarnedIncomeDependantRecords, FollowTheHighestDependantNumber)
{
    const struct
    {
        qint64 highest;
        QVector<int> records;
    } cases[] = {
        { 0, {} },
        { 1, { 1 } },
        { 3, { 1 } },
        { 4, { 1, 2 } },
        { 5, { 1, 2 } }, // dependants 1, 2 and 5: dependant 5 has its record
        { 6, { 1, 2 } },
        { 7, { 1, 2, 3 } },
        { 9, { 1, 2, 3 } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.highest);
        EXPECT_EQ(filing::dependantRecordNumbers(c.highest), c.records);
    }
}

filing::EarnedIncomeRow employee()
{
    filing::EarnedIncomeRow row;
    row.empNo = QStringLiteral("10000031");
    row.socId = QStringLiteral("7702021234567");
    row.cntryIoType = QStringLiteral("I");
    return row;
}

// The stored decimals of a contract round half away from zero (the filing writer's one rule); the
// area is written in the first slot only.
TEST(EarnedIncomeHousingRecord, RoundsStoredDecimalsHalfAwayFromZero)
{
    const struct
    {
        const char *rate, *space;
        const char *rateField, *spaceField;
    } cases[] = {
        { "4.5", "84.5", "0005", "00085" },
        { "4.499", "84.49", "0004", "00084" },
        { "2.5", "59.5", "0003", "00060" }, // not to the even neighbour
        { "0.5", "0.5", "0001", "00001" },
        { "3", "120", "0003", "00120" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rate);
        filing::SlotValues contract;
        contract.setNumber("LENDER_RATE", *Decimal::parse(QString::fromLatin1(c.rate)));
        contract.setNumber("HOUSE_SPACE", *Decimal::parse(QString::fromLatin1(c.space)));
        const filing::SlotValues both[] = { contract, contract };
        const text::FixedWidthRecord g = filing::earnedIncomeRecordG(employee(), 1, kCompany, both);
        ASSERT_TRUE(g.isValid());
        ASSERT_EQ(g.size(), 2010);
        const QByteArray bytes = g.bytes();
        for (int slot : { 0, 1 }) {
            const qsizetype at = 37 + 653 * slot;
            EXPECT_EQ(bytes.mid(at + 354, 4), c.rateField);
            EXPECT_EQ(bytes.mid(at + 74, 5), slot == 0 ? QByteArray(c.spaceField) : QByteArray("00000"));
        }
    }
}

// Donee names are trimmed and cut to 30 characters, the donee number stays empty for code '20',
// and the name stands right-aligned in 60 bytes.
TEST(EarnedIncomeDonationRecord, CutsTheDoneeNameAndLeavesCode20WithoutNumber)
{
    const QString thirty = QStringLiteral("가나다라마바사아자차카타파하거너더러머버서어저처커터퍼허고노");
    const struct
    {
        const char *name;
        QString stored, rera;
        QByteArray numberField;
        QString nameField;
    } cases[] = {
        { "longHangul", u' ' + thirty + QStringLiteral("도로 "), QStringLiteral("40"), "   1048212345", thirty },
        { "exactHangul", thirty, QStringLiteral("20"), QByteArray(13, ' '), thirty },
        { "short", QStringLiteral("  한빛재단 "), QStringLiteral("41"), "   1048212345", QStringLiteral("한빛재단") },
        { "latin", QString(40, u'A'), QStringLiteral("20"), QByteArray(13, ' '), QString(30, u'A') },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(filing::doneeName(c.stored), c.nameField);
        filing::Donation d;
        d.rera = c.rera;
        d.reno = QStringLiteral("1048212345");
        d.name = filing::doneeName(c.stored);
        const text::FixedWidthRecord i = filing::earnedIncomeRecordI(employee(), 1, kCompany, d, 1);
        ASSERT_TRUE(i.isValid());
        EXPECT_TRUE(i.warnings().isEmpty());
        EXPECT_EQ(i.bytes().mid(38, 13), c.numberField);
        EXPECT_EQ(i.bytes().mid(51, 60), rightAligned(c.nameField, 60));
    }
}

// The donation file, byte for byte, as donation-2025.py writes it from the layouts: donors
// numbered by employee number, groups numbered within the employee, donations numbered across
// his codes, none for a group carried over from 2023, B over what was written.
TEST_F(EarnedIncomeDetailsTest, WritesTheDonationFile)
{
    load("donation-2025.json");
    const filing::FilingContact contact { QStringLiteral("VWOE66"), QStringLiteral("총무부 인사팀"),
        QStringLiteral("홍길동"), QStringLiteral("033-330-1000") };
    const QString file = m_dir.filePath(QStringLiteral("H1234567.890"));
    const filing::DonationTotals totals = filing::writeDonationFile(
        db(), { file, QStringLiteral("2025"), QStringLiteral("2026-01-15"), kCompany, contact });
    EXPECT_EQ(totals.groups, 4);
    EXPECT_EQ(totals.donations, 4);
    const QByteArray written = readFile(file);
    EXPECT_EQ(kinds(written, filing::kDonationRecordLength), "ABCDCCDCDD");
    EXPECT_EQ(written, golden("donation-2025.rec"));

    // A settlement reopened meanwhile: its donations are neither written nor counted.
    exec("UPDATE QE020MS SET YCAL_CALC_YN = 'N' WHERE EMP_NO = '10000040'");
    const filing::DonationTotals fewer = filing::writeDonationFile(
        db(), { file, QStringLiteral("2025"), QStringLiteral("2026-01-15"), kCompany, contact });
    EXPECT_EQ(fewer.groups, 3);
    EXPECT_EQ(fewer.donations, 3);
    const QByteArray rest = readFile(file);
    EXPECT_EQ(kinds(rest, filing::kDonationRecordLength), "ABCCDCDD");
    EXPECT_EQ(rest.mid(191 + 62, 7 + 7), "00000030000003");
    EXPECT_EQ(rest.mid(2 * 191 + 6, 6), "000001"); // the remaining donor is the first
}

} // namespace earned_income_details_test
