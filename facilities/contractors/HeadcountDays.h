#pragma once

#include "framework/forms/RecordForm.h"

#include <QString>
#include <QVector>

namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class DBEdit;
class Grid;
class MaskEdit;
} // namespace insa::widgets

// The base of the two contractor headcount screens: the month "조회년월" in the search panel, no
// New, Print or Preview (an unregistered day is edited and its save inserts it), count edits that
// take digits only.
class TfrmHeadcountForm : public TfrmRecordForm
{
    Q_OBJECT
public:
    explicit TfrmHeadcountForm(QWidget *parent = nullptr);

    void ControlKeyPress(QWidget *control, QChar &key) override;

    insa::widgets::MaskEdit *medSearchWORK_MONT;

protected:
    // The searched month into m_month; a month that is no month refuses the search ("조회년월을
    // 제대로 입력하세요.", idle mode) and gives false.
    bool StartSearch();
    // The Excel subtitle: the month as 'YYYY-MM', " /의 " and the tail.
    QString MonthSubtitle(const QString &tail) const;

    // The count edits: at most 3 characters, digits only.
    QVector<insa::widgets::DBEdit *> CountEdits;
    QString m_month;
};

// What the two contractor headcount screens (by contractor, by category) share.
namespace insa::facilities {

// Saturdays in blue on light blue, Sundays in red on light orange, by the DAY_OF_WEEK of the row.
void colourWeekdays(widgets::Grid *grid, data::DataSet *dataSet);

// A row source with one column FDATE and one row per calendar day of the month 'YYYYMM'.
QString calendarDaysSQL(const QString &month);

// The message head of a day: "근무일자 : " + the day.
inline QString dayLine(const QString &day)
{
    return QStringLiteral("근무일자 : ") + day;
}

} // namespace insa::facilities
