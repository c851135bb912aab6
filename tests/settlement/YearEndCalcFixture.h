#pragma once

#include "database/procs/settlement/YearSatellites.h"
#include "platform/db/Connection.h"
#include "platform/db/Migrator.h"
#include "tests/settlement/YearEndFixture.h"

#include <QFile>
#include <gtest/gtest.h>

namespace insa::test {

// The worked examples of the year-end run as rows of the database: the seeded yearly figures,
// the monthly pay of QE021DT, the declaration of QE020MS and the persons of QE023DT.
template <class Base> class YearEndCalcData : public YearEndData<Base>
{
protected:
    using Base::db;
    using Base::exec;
    using Base::scalar;

    void SetUp() override
    {
        YearEndData<Base>::SetUp();
        // The schema's own figure rows are gone on PostgreSQL, whose test tables are emptied
        // between tests: they are loaded again like the seed's.
        exec("DELETE FROM QH027MS");
        for (const char *file : { INSA_SEED_DIR "/94-settlement-figures.sql", INSA_SEED_DIR "/94-statutory-figures.sql",
                 INSA_SEED_DIR "/94-statutory-limits-card-2020-2022.sql",
                 INSA_SEED_DIR "/../schema/A4-earned-credit-caps.sql",
                 INSA_SEED_DIR "/../schema/D0-year-end-statutory-figures.sql",
                 INSA_SEED_DIR "/../schema/D0-year-end-venture-bounds.sql" })
            load(QString::fromUtf8(file));
    }

    void load(const QString &path)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        for (const QString &statement : db::Migrator::splitStatements(QString::fromUtf8(file.readAll()))) {
            const QString sql = db::Migrator::adapt(db().engine(), statement);
            // The rows, and the corrections of the figures a later file makes.
            if (sql.contains(QLatin1String("INSERT")) || sql.contains(QLatin1String("UPDATE QH027MS")))
                exec(sql);
        }
    }

    // `count` pay months from January, each with the monthly amounts; the yearly taxes spread
    // over them with the remainder in the last month.
    void months(const QString &empNo, const QString &year, int count, qint64 sal, qint64 ftaxOth, qint64 npns,
        qint64 hins, qint64 eins, qint64 tax, qint64 resd, qint64 unin = 0)
    {
        for (int m = 1; m <= count; ++m) {
            const qint64 t = m < count ? tax / count : tax - tax / count * (count - 1);
            const qint64 r = m < count ? resd / count : resd - resd / count * (count - 1);
            exec(QStringLiteral("INSERT INTO QE021DT (EMP_NO, YCAL_YEAR, YCAL_PAY_YM, YCAL_SAL_AMT, YCAL_FTAX_OTH_AMT,"
                                " YCAL_NPNS_AMT, YCAL_HINS_AMT, YCAL_EINS_AMT, YCAL_TAX_INCM_AMT, YCAL_TAX_RESD_AMT,"
                                " YCAL_UNIN_AMT) VALUES ('%1', '%2', '%2%3', %4, %5, %6, %7, %8, %9, %10, %11)")
                     .arg(empNo, year, QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')))
                     .arg(sal)
                     .arg(ftaxOth)
                     .arg(npns)
                     .arg(hins)
                     .arg(eins)
                     .arg(t)
                     .arg(r)
                     .arg(unin));
        }
    }

    // Sets columns of the declaration ("YCAL_X = 1, YCAL_Y = 'Y'").
    void declare(const QString &empNo, const QString &year, const QString &assignments)
    {
        exec(QStringLiteral("UPDATE QE020MS SET %1 WHERE EMP_NO = '%2' AND YCAL_YEAR = '%3'")
                 .arg(assignments, empNo, year));
    }

    // One person row with the columns and values given after the key and relation.
    void person(const QString &empNo, const QString &year, int seq, const QString &relation,
        const QString &columns = {}, const QString &values = {})
    {
        exec(QStringLiteral("INSERT INTO QE023DT (YCAL_YEAR, EMP_NO, YCAL_SEQ_NO, YCAL_RERA%1) VALUES ('%2', '%3', %4,"
                            " '%5'%6)")
                 .arg(columns.isEmpty() ? QString() : QStringLiteral(", ") + columns, year, empNo)
                 .arg(seq)
                 .arg(relation, values.isEmpty() ? QString() : QStringLiteral(", ") + values));
    }

    qint64 column(const QString &empNo, const QString &year, const QString &name)
    {
        return scalar(
            QStringLiteral("SELECT %1 FROM QE020MS WHERE EMP_NO = '%2' AND YCAL_YEAR = '%3'").arg(name, empNo, year))
            .toLongLong();
    }

    // A single employee paid 3,000,000 a month with meals, cards, pension savings and insurance.
    void singleEmployee(const QString &empNo, const QString &year)
    {
        this->baseRow(empNo, year);
        months(empNo, year, 12, 3000000, 200000, 135000, 106380, 27000, 1000000, 100000);
        declare(empNo, year,
            QStringLiteral("YCAL_NTXD_4_1_AMT = 12000000, YCAL_NTXD_4_3_AMT = 3000000, YCAL_NTXD_4_7_AMT = 600000,"
                           " YCAL_NTXD_2_AMT = 2400000, YCAL_SPCD_1_GINS_1_AMT = 800000"));
    }

    // A mid-year leaver paid 3,500,000 a month for six months, nothing declared.
    void midYearLeaver(const QString &empNo, const QString &year)
    {
        this->baseRow(empNo, year, QStringLiteral("2"));
        months(empNo, year, 6, 3500000, 200000, 157500, 124000, 31500, 630000, 63000);
    }

    // Spouse and two children (only the elder one old enough for the child credit), housing
    // subscription, cards on the worker's person row, insurance, medical costs, a school and a
    // general donation.
    void family(const QString &empNo, const QString &year)
    {
        this->baseRow(empNo, year);
        months(empNo, year, 12, 5000000, 200000, 225000, 177300, 45000, 3600000, 360000);
        declare(empNo, year,
            QStringLiteral("YCAL_HM1D_MATE_YN = 'Y', YCAL_HM1D_FAM_20_CNT = 2, YCAL_HM1D_HOUSE_YN = 'Y',"
                           " YCAL_SPCD_4_1_1_AMT = 2400000, YCAL_SPCD_1_GINS_1_AMT = 1200000,"
                           " YCAL_SPCD_2_NORM_AMT = 2000000, YCAL_SPCD_2_OLD_AMT = 2500000,"
                           " YCAL_SPCD_5_KNOW_2_AMT = 1500000"));
        person(empNo, year, 1, QStringLiteral("0"),
            QStringLiteral("YCAL_BASI, YCAL_CARD_AMT, YCAL_DEBT_AMT, YCAL_MART_AMT, YCAL_TRAN_AMT"),
            QStringLiteral("'1', 20000000, 2000000, 500000, 400000"));
        person(empNo, year, 2, QStringLiteral("3"), QStringLiteral("YCAL_BASI"), QStringLiteral("'1'"));
        person(empNo, year, 3, QStringLiteral("4"),
            QStringLiteral("YCAL_BASI, YCAL_CHID, YCAL_EDUC, YCAL_EDUC_GUBUN, YCAL_EDUC_AMT"),
            QStringLiteral("'1', '1', '1', '3', 500000"));
        person(empNo, year, 4, QStringLiteral("4"), QStringLiteral("YCAL_BASI"), QStringLiteral("'1'"));
        procs::settlement::RefreshCardSums(db(), empNo, year, { QStringLiteral("10000001"), QStringLiteral("::1") });
    }
};

} // namespace insa::test
