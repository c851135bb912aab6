#pragma once

#include <QString>
#include <memory>

namespace insa::data {
class DataSet;
}
namespace insa::db {
class Connection;
}

namespace insa::settlement {

// The shapes of the year-end rows (QE020MS A with the employee E, names as of A.YCAL_END_DATE):
// - Query: the year-end query's rows and the receipt's: previous employers 1, 2, 3 and the tax
//   union (QE022DT B, C, G, D), the totals of employers 2 and 3 computed, the year's card sums of
//   the persons (F), and the resident number with its dash for the list (EMP_SOC_ID_SHOWN);
// - Combined: part A of the combined ledger sheet: employers 1, 2 and the tax union only, the
//   total of employer 2 from QE020MS, the family count without siblings, and the sheet's own
//   columns YCAL_PENS_DAMT_DISP, YCAL_NTXD_5_AMT_D, YCAL_SPCD_4_1_AMT.
enum class YearEndShape { Query, Combined };

// "select ... from ... where A.EMP_NO = E.EMP_NO\n": every QE020MS column (those the statement
// derives under the same name replaced by the derived value), the employee, country, address,
// flags as "Ｏ"/"Ｘ" and the derived totals. The caller appends condition lines over A and an
// order; the Query shape reads the card sums of the year :pYCAL_YEAR, which the conditions bind. Reads the columns of
// QE020MS from the database.
QString yearEndRowsSql(insa::db::Connection &db, YearEndShape shape);

// The year-end withholding receipt's row of the employee for the year: the year-end query's row
// (empty when the employee has no row that year).
std::unique_ptr<insa::data::DataSet> YearEndReceiptRows(
    insa::db::Connection &db, const QString &empNo, const QString &year);

} // namespace insa::settlement
