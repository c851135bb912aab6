/*
 * Helpers for a screen that lists the days of one month: one validates the month typed in, one
 * turns it into the SQL for its days, and one colours the weekend rows of the resulting grid.
 */
#include "facilities/HeadcountDays.h"

#include "framework/lib/MsgBox.h"
#include "framework/lib/WorkPeriod.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"

#include <QDate>

namespace insa::facilities {

// Returns the month as six digits, or an empty string after the message, which the caller must
// take as a refusal. Adding day "01" lets QDate judge the month: "2024-13" becomes "20241301" and
// fails.
QString checkedSearchMonth(widgets::MaskEdit *edit)
{
    const QString month = edit->text().remove(u'-').trimmed();
    if (month.size() == 6 && QDate::fromString(month + QStringLiteral("01"), QStringLiteral("yyyyMMdd")).isValid())
        return month;
    MsgBox(QStringLiteral("조회년월을 제대로 입력하세요."), QStringLiteral("조건오류"), MsgError);
    edit->setFocus();
    return QString();
}

void colourWeekdays(widgets::Grid *grid, data::DataSet *dataSet)
{
    // The handler keeps the dataset pointer, so the dataset must outlive its use by the grid. It
    // ignores the column, so the whole row is coloured, and it looks the field up per call because
    // the dataset may be closed.
    grid->setDrawCellHandler([dataSet](int row, int, widgets::CellStyle &style) {
        const data::Field *day = dataSet->isActive() ? dataSet->findField(QStringLiteral("DAY_OF_WEEK")) : nullptr;
        if (!day)
            return;
        const QString text = dataSet->textAt(row, day->index());
        if (text == u"토") {
            style.foreground = Qt::blue;
            style.background = QColor(200, 220, 255);
        } else if (text == u"일") {
            style.foreground = Qt::red;
            style.background = QColor(240, 220, 200);
        }
    });
}

QString calendarDaysSQL(const QString &month)
{
    // With the pay base day "01" a pay month covers the calendar month before it.
    const QDate first = QDate::fromString(month + QStringLiteral("01"), QStringLiteral("yyyyMMdd"));
    // Asking for the following month gives the wanted one: "202412" is passed as "202501", which
    // covers December 2024. An invalid month passes an empty string.
    return DateListSQL(first.isValid() ? first.addMonths(1).toString(QStringLiteral("yyyyMM")) : QString(),
        QStringLiteral("01"));
}

} // namespace insa::facilities
