#pragma once

#include <QString>
#include <QStringList>

namespace insa::data {
class DataSet;
}

// The columns of the work table QE010TM (alias A) that the expected retirement pay and the
// estimate of the staff show: the period and service, the four pay months, the twelve bonuses,
// the allowances, `bonusTotal` as RCAL_BON_YM_TOT_AMT, the average wage and the retirement pay.
// Each "A.column" or "expression NAME", joined by ", ".
QString estimateColumnsSql(const QString &bonusTotal);

// The formats of a loaded estimate: the resident number's mask, "#0" on the service counts and
// bonus rates, "9999-99;0;" on the months and "#,##0" on the amounts.
void setEstimateFormats(insa::data::DataSet *dataSet);
