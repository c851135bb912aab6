#pragma once

#include "framework/forms/FormBuilder.h"
#include "framework/forms/ZQI020.h"
#include "workforce/MonthGrid.h"

#include <QVector>

class TPopupBtn;
class QMenu;

// The weekly-holiday and annual-leave days of labourers: the labourers of a labour-pay month, the
// selected labourer's attendance of the month before and of the month as one-row calendars, and
// the days recorded for the month, chosen from the right-click menu of the month's calendar and
// written at once. The two screens differ only by their settings.
class PayDaysForm : public TfrmZQI020
{
    Q_OBJECT
public:
    struct Settings
    {
        QString table; // QG122DT or QG125DT
        QString dayColumn; // the days recorded
        QString amountColumn; // written 0; the settlement fills it
        QString menuWord; // "주휴" or "년차"
        bool halfDay = false; // the item "[1.5]"
        QString preTitle, nowTitle; // titles of the day-count columns
        // The days of the month before from YEAR_HOLI of its pay result instead of the table.
        bool preFromResult = false;
        // The listing shows the contract start.
        bool startColumn = false;
    };

    PayDaysForm(QWidget *parent, const Settings &settings);
    void FormCreate() override;
    void DoSearch() override;
    void DoCancel() override;
    void ControlExit(QWidget *control) override;

    void cdsDefAfterScroll();
    void ppwSearchLAB_NOClick();
    // A menu item of the month's calendar: the labourer's days of the month become `days`.
    void popWorkClick(double days);

    insa::widgets::MaskEdit *medSearchWORK_MONT = nullptr;
    insa::widgets::MaskEdit *medSearchPre_MONT = nullptr;
    insa::widgets::RadioGroup *rgpSearchCONT_TYPE = nullptr;
    insa::widgets::Edit *edtSearchLAB_NO = nullptr;
    TPopupBtn *ppwSearchLAB_NO = nullptr;
    insa::widgets::Label *wlbSearchLAB_K_NAME = nullptr;

    insa::data::DataSet *cdsDef = nullptr;
    insa::widgets::Grid *rgrDef = nullptr;
    insa::widgets::Label *lblPre_Month = nullptr;
    insa::data::DataSet *cdsPreWork = nullptr;
    insa::widgets::Grid *rgrPreWork = nullptr;
    insa::widgets::Label *lblWork_Month = nullptr;
    insa::data::DataSet *cdsNowWork = nullptr;
    insa::widgets::Grid *rgrNowWork = nullptr;
    QMenu *popWork = nullptr;

private:
    void buildDayColumns();
    void loadCalendar(insa::data::DataSet *target, const QString &labNo, const QString &month, bool previous);
    Settings m_settings;
    QString m_month; // the searched month 'YYYYMM'
    insa::attendance::MonthGrid m_preGrid, m_nowGrid;
    QVector<insa::attendance::DayColumn> m_preDays, m_nowDays;
    bool m_loading = false;
};
