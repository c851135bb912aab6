#pragma once

// The worked examples of the part-time settlement (docs/labour-pay.md): EXCE_DAIL 150,000, the
// lowest bands 6 % and 55 %, RESD_RATE 10, premiums 150 / 50; 김하나 (18250001) works June 2025 in
// short days at 10,030 with transport 50,000, adjustment 20,000 and a deduction of 5,000, 이두리
// (18250002) three long days in July at 25,000; both are paid on 2025-07-10.

#include "platform/db/Connection.h"
#include "platform/db/Query.h"

namespace insa::test {

inline void partTimeExamples(db::Connection &c)
{
    const auto exec = [&c](const QString &sql) {
        db::Query q(c, sql);
        q.exec();
    };
    for (const char *sql : {
             "INSERT INTO QH010MS (FROM_DATE, TODA_DATE, UNEM_RATE) VALUES ('2025-01-01', NULL, 0.9)",
             "INSERT INTO QH020MS (FROM_DATE, TODA_DATE, EXCE_DAIL, RESD_RATE) VALUES ('2025-01-01', NULL, 150000, 10)",
             "INSERT INTO QH022MS (FROM_DATE, TAX_BASI_FROM, TAX_BASI_TO, TAX_RATE) VALUES ('2025-01-01', 0, "
             "14000000, 6), ('2025-01-01', 14000000, 50000000, 15)",
             "INSERT INTO QH023MS (FROM_DATE, TAX_CALC_FROM, TAX_CALC_TO, TAX_RATE) VALUES ('2025-01-01', 0, 1300000, "
             "55), ('2025-01-01', 1300000, 99999999, 30)",
             "DELETE FROM QH027MS WHERE PARM_CODE IN ('SMALL_TAX', 'LAB_PREM')",
             "INSERT INTO QH027MS (FROM_DATE, PARM_CODE, SEQ_NO, BASE_AMT, RATE) VALUES ('2020-01-01', 'SMALL_TAX', 1, "
             "1000, NULL), ('2018-03-20', 'LAB_PREM', 1, NULL, 150), ('2018-03-20', 'LAB_PREM', 2, NULL, 50), "
             "('2018-03-20', 'LAB_PREM', 3, NULL, 50)",
             "INSERT INTO QK010MS (PART_NO, PART_K_NAME) VALUES ('18250001', '김하나'), ('18250002', '이두리')",
             "INSERT INTO QK020MS (PART_NO, WORK_FROM_DATE, WORK_TO_DATE, PART_AFF_DEPT_CODE, WORK_TIME_PAY, "
             "WORK_TRAF_PAY, WORK_SET_PAY, WORK_OTH_PAY, PAY_DATE) VALUES ('18250001', '2025-06-01', '2025-06-30', "
             "'2200', 10030, 50000, 20000, 5000, '2025-07-10'), ('18250002', '2025-07-01', '2025-07-03', '3300', "
             "25000, NULL, NULL, NULL, '2025-07-10')",
         })
        exec(QString::fromUtf8(sql));
    for (int d = 2; d <= 13; ++d)
        exec(QStringLiteral("INSERT INTO QK021DT (PART_NO, WORK_DATE, WORK_TIME, WORK_OT_TIME, WORK_NI_TIME) "
                            "VALUES ('18250001', '2025-06-%1', 5.0, %2, %3)")
                 .arg(d, 2, 10, QLatin1Char('0'))
                 .arg(d == 5 ? "2.0" : "NULL", d == 5 ? "1.0" : "NULL"));
    // A day after the period is no day of it.
    exec(QStringLiteral("INSERT INTO QK021DT (PART_NO, WORK_DATE, WORK_TIME) VALUES ('18250001', '2025-07-01', 8.0)"));
    for (int d = 1; d <= 3; ++d)
        exec(QStringLiteral("INSERT INTO QK021DT (PART_NO, WORK_DATE, WORK_TIME, WORK_OT_TIME) "
                            "VALUES ('18250002', '2025-07-0%1', 8.0, 2.0)")
                 .arg(d));
}

} // namespace insa::test
