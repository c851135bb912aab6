#pragma once

#include <QString>
#include <QStringList>

// The headcount of QAS140 without its widgets: the people working on a day (employees and
// labourers) counted per category of a grouping, split by class and position into the company's
// grades. Parameter :pDATE is the day ('YYYY-MM-DD').
namespace insa::headcount {

enum class Grouping { Department, Sex, Union, Age, School };

// Result columns after SELECT_SORT_ORD, SELECT_KIND_CODE and SELECT_KIND_NAME, in grid order.
QStringList countColumns();

// One row per category of the grouping, every category listed (zeros when nobody falls into it),
// ordered by SELECT_SORT_ORD. Department: each personnel department valid at the day counts its
// whole subtree, so the root counts everybody placed in a personnel department.
QString HeadcountSQL(Grouping grouping);

} // namespace insa::headcount
