/*
 * Gives the headcount screens their month check, subtitle and digit filter, and two free functions
 * for lists of days. A derived form fills CountEdits and begins its search with StartSearch. After
 * a success m_month holds six digits; after a refusal it is empty, which later loading code can
 * test.
 */
#include "facilities/contractors/HeadcountDays.h"

#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Validation.h"
#include "framework/lib/WorkPeriod.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"

#include <QDate>

using namespace insa;

TfrmHeadcountForm::TfrmHeadcountForm(QWidget *parent)
    : TfrmRecordForm(parent)
{
    medSearchWORK_MONT = forms::Builder(panSearch).maskEdit(
        QStringLiteral("medSearchWORK_MONT"), QStringLiteral("조회년월"), QStringLiteral("9999-99;0;_"), 70);
    AllowAdd = 0;
    AllowPrint = 0;
    AllowPreview = 0;
    for (widgets::Button *b : { bbtAdd, bbtPrint, bbtPreview })
        b->hide();
}

bool TfrmHeadcountForm::StartSearch()
{
    const QString month = medSearchWORK_MONT->text().remove(u'-').trimmed();
    // The month is tested through its first day: 202405 becomes 20240501 and passes, 202413 fails
    // to parse.
    if (month.size() == 6 && QDate::fromString(month + QStringLiteral("01"), QStringLiteral("yyyyMMdd")).isValid()) {
        m_month = month;
        return true;
    }
    MsgBox(QStringLiteral("조회년월을 제대로 입력하세요."), QStringLiteral("조건오류"), MsgError);
    medSearchWORK_MONT->setFocus();
    m_month.clear();
    Mode = 0;
    SetButtonState();
    return false;
}

QString TfrmHeadcountForm::MonthSubtitle(const QString &tail) const
{
    const QString month = medSearchWORK_MONT->text().remove(u'-');
    // 202405 with the tail ABC gives "2024-05 /의 ABC".
    return month.left(4) + u'-' + month.mid(4, 2) + QStringLiteral(" /의 ") + tail;
}

void TfrmHeadcountForm::ControlKeyPress(QWidget *control, QChar &key)
{
    TfrmRecordForm::ControlKeyPress(control, key);
    auto *edit = qobject_cast<widgets::DBEdit *>(control);
    // The cast gives null for a control that is no DBEdit, and such a key gets no digit filter
    // here.
    if (edit && CountEdits.contains(edit))
        NumberKeyFilter(GetControlProp(control, 1), key, NumZeroAllowed);
}

namespace insa::facilities {

void colourWeekdays(widgets::Grid *grid, data::DataSet *dataSet)
{
    // The handler keeps the raw pointer, so the data set must outlive the grid's painting. It
    // looks the field up for each cell because the data set may be closed or reopened in between.
    // The column is ignored, so the whole row is coloured.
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

// Asks for the following month: 202412 becomes 202501, which with base day 01 yields the days of
// December 2024. A month that does not parse is passed on as an empty string.
QString calendarDaysSQL(const QString &month)
{
    // With the pay base day "01" a pay month covers the calendar month before it.
    const QDate first = QDate::fromString(month + QStringLiteral("01"), QStringLiteral("yyyyMMdd"));
    return DateListSQL(
        first.isValid() ? first.addMonths(1).toString(QStringLiteral("yyyyMM")) : QString(), QStringLiteral("01"));
}

} // namespace insa::facilities
