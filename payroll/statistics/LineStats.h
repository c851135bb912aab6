#pragma once

#include "database/procs/payroll/LineStatSql.h"
#include "platform/widgets/Grid.h"

#include <QColor>
#include <QString>
#include <QVector>

class QGroupBox;
class QRadioButton;
namespace insa::forms {
class Builder;
}

namespace insa::payroll {

// The grid columns of the figures, after the name columns: "인원" .. "소계"; with `sixDayWeek`
// the six-day-week columns before "소계", titled "주6일근무.." with `workTitles` (else "주6일근로..").
QVector<widgets::GridColumn> lineStatColumns(bool sixDayWeek, bool workTitles = false);

// Background colours of column ranges (numbered from 0, both ends included).
struct ColumnColour
{
    int from;
    int to;
    QColor colour;
};
void setColumnColours(widgets::Grid *grid, const QVector<ColumnColour> &colours);

// The radio group "사원구분" of the pay statistics: "전체", "임원", "정규직", "촉탁직".
struct KindRadios
{
    QGroupBox *group = nullptr; // grpSearchEMP_KIND_CODE
    QRadioButton *all = nullptr; // rbtSearchEMP_KIND_CODE_All
    QRadioButton *kind01 = nullptr; // rbtSearchEMP_KIND_CODE_01
    QRadioButton *kind02 = nullptr; // rbtSearchEMP_KIND_CODE_02
    QRadioButton *kind03 = nullptr; // rbtSearchEMP_KIND_CODE_03

    static KindRadios build(forms::Builder &line);
    // The checked button's index (0 "전체" .. 3 "촉탁직") and caption.
    int index() const;
    QString caption() const;
};

} // namespace insa::payroll
