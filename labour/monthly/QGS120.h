#pragma once

#include "framework/forms/ListForm.h"
#include "framework/lib/WorkPeriod.h"
#include "workforce/MonthGrid.h"

#include <QString>

class QGroupBox;
class QRadioButton;
class QTabWidget;
namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class Button;
class CheckBox;
class Grid;
class MaskEdit;
class Panel;
} // namespace insa::widgets

// A month of labourer attendance department by department, read only: the day-by-day grid of
// every labourer's kinds, and the summary with each labourer's holiday balance and his days.
// Opens the work-result reports, lists the days still awaiting the personnel approval and
// exports the sixth working days per week.
class TfrmQGS120 : public TfrmListForm
{
    Q_OBJECT
public:
    explicit TfrmQGS120(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoExcel() override;
    void DoAdd() override { }
    void DoEdit() override { }
    void DoSave() override { }
    void DoDelete() override { }
    void DoPrint() override { }
    void DoPreview() override { }

    // 2 on "일별근태", 3 on "집계근태".
    int ActivePageKind() const;
    // The page's list counted, the list state, and the export of all data while the page has rows
    // to export.
    void RefreshPageState();
    void BuildDayColumns();
    void pgcWorkChange();
    void cdsDeptAfterScroll(QObject *sender);
    void BitBtn2Click();
    void Button1Click();
    void BitBtn4Click();
    void bbtWeek6Click();
    void bbt_Cal_CancelClick();

    insa::widgets::MaskEdit *medSearchWORK_MONT;
    insa::widgets::CheckBox *chkAllView;
    insa::widgets::CheckBox *chkAllWork;
    insa::data::DataSet *cdsDept;
    insa::widgets::Grid *rgrDept;
    QTabWidget *pgcWork;
    insa::widgets::Panel *tshDayWork;
    insa::widgets::Panel *tshSumWork;
    insa::data::DataSet *cdsDayWork;
    insa::widgets::Grid *rgrDayWork;
    insa::data::DataSet *cdsSumWork;
    insa::widgets::Grid *rgrSumWork;
    insa::data::DataSet *cdsSumWorkList;
    insa::widgets::Grid *rgrSumWorkList;
    insa::data::DataSet *cdsExcel1;
    insa::widgets::Grid *rgrExcel1;
    insa::data::DataSet *cdsExcel2;
    insa::widgets::Grid *rgrExcel2;
    insa::data::DataSet *cdsWeek;
    insa::widgets::Grid *rgrWEEK;
    QGroupBox *grpExcelKind;
    QRadioButton *rbtExcelKindSum;
    QRadioButton *rbtExcelKindList;
    insa::widgets::Button *BitBtn2;
    insa::widgets::Button *Button1;
    insa::widgets::Button *BitBtn4;
    insa::widgets::Button *bbtWeek6;
    insa::widgets::Panel *panResult;
    insa::data::DataSet *cdsNon;
    insa::widgets::Grid *rgrNon;
    insa::widgets::Button *bbt_Cal_Cancel;

    TQWorkVar WorkVar;
    // The server's date read at opening: public holidays after it do not count.
    QString Today;

protected:
    // The export follows the page and what it lists.
    void ListStateSet() override;

private:
    // The page's rows may be exported (its list searched, the sum page by the HR user only).
    bool pageExportable(bool withRows) const;
    QString dept(const char *field) const;
    QString kindFilter(const QString &alias) const;
    // The period of the last search, or of the current pay month before any.
    void searchedPeriod();
    void openDayWork();
    void openSumWork();
    void openSumWorkList();
    void openExcel1();
    void openExcel2();
    // The departments the user may see as a condition on the work area `deptExpr`; empty for a
    // personnel user.
    QString visibleDepts(const QString &deptExpr) const;
    void openViewer(const QString &kind, const QStringList &values);

    insa::attendance::MonthGrid m_grid;
    QVector<insa::attendance::DayColumn> m_dayColumns;
    QString m_dayDept; // the department each page last loaded
    QString m_sumDept;
    QString m_searchedMonth;
    bool m_exporting = false;
};
