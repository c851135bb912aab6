#pragma once

// The pay statistics screens: the closing fixture's company with four staff of the kinds '01',
// '02' and '06' in two HR departments, their regular pay of April 2026 and accounting
// departments of their own.

#include "ClosingFixture.h"

#include "platform/data/DataSet.h"

namespace insa::test {

class PayStatTest : public ClosingScreenTest
{
protected:
    // 10000031 ('02', 3100, the example's employee), 10000040 ('02', 4100), 10000050 ('06',
    // 4100), 10000060 ('01', 3100); each order carries the employee's kind and class '11'.
    void company()
    {
        staff("10000040", "02", "4100");
        staff("10000050", "06", "4100");
        staff("10000060", "01", "3100");
        exec("UPDATE QA140HS SET ANN_KIND_CODE = (SELECT Q.EMP_KIND_CODE FROM QA010MS Q WHERE Q.EMP_NO = "
             "QA140HS.EMP_NO), ANN_CLS_CODE = '11'");
    }
    // An accounting department ('N' cost, 'P' sales and administration).
    void accDept(const char *code, const char *name, int sort, const char *type = "N")
    {
        dept(code, name, sort);
        exec(QStringLiteral("UPDATE QA160MS_DATE SET DEPT_AFF_YN = '%1' WHERE DEPT_CODE = '%2'")
                 .arg(QLatin1String(type), QLatin1String(code)));
    }
    // The item in its catalogue when missing.
    void item(const char *table, const char *column, const char *code)
    {
        exec(QStringLiteral("INSERT INTO %1 (%2_CODE, %2_NAME) SELECT '%3', '%3' WHERE NOT EXISTS (SELECT 1 FROM %1 "
                            "WHERE %2_CODE = '%3')")
                 .arg(QLatin1String(table), QLatin1String(column), QLatin1String(code)));
    }
    void line(const char *ym, const char *code, const char *empNo, const char *item, qint64 amount, const char *rem)
    {
        this->item("QD020MS", "ALLW", item);
        exec(QStringLiteral("INSERT INTO QD111DT (PAY_YM, PAY_CODE, EMP_NO, ALLW_CODE, ALLW_AMT, ALLW_REM) VALUES "
                            "('%1', '%2', '%3', '%4', %5, '%6')")
                 .arg(QLatin1String(ym), QLatin1String(code), QLatin1String(empNo), QLatin1String(item))
                 .arg(amount)
                 .arg(QString::fromUtf8(rem)));
    }
    void deductionRem(
        const char *ym, const char *code, const char *empNo, const char *item, qint64 amount, const char *rem)
    {
        this->item("QD030MS", "DEDU", item);
        exec(QStringLiteral("INSERT INTO QD112DT (PAY_YM, PAY_CODE, EMP_NO, DEDU_CODE, DEDU_AMT, DEDU_REM) VALUES "
                            "('%1', '%2', '%3', '%4', %5, '%6')")
                 .arg(QLatin1String(ym), QLatin1String(code), QLatin1String(empNo), QLatin1String(item))
                 .arg(amount)
                 .arg(QLatin1String(rem)));
    }
    // The rows of a list as "field|field|..." in list order.
    static QStringList listed(data::DataSet *d, const QStringList &fields)
    {
        QStringList out;
        if (!d->isActive())
            return out;
        for (d->first(); !d->eof(); d->next()) {
            QStringList cells;
            for (const QString &name : fields)
                cells << d->fieldByName(name).asString();
            out << cells.join(u'|');
        }
        d->first();
        return out;
    }
};

} // namespace insa::test
