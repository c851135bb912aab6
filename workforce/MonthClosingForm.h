#pragma once

#include "database/procs/attendance/MonthClosing.h"
#include "framework/forms/ListForm.h"
#include "framework/lib/WorkPeriod.h"
#include "platform/widgets/Grid.h"

#include <QString>
#include <QStringList>
#include <QVector>

class QTabWidget;
namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class Button;
class Edit;
class MaskEdit;
class Panel;
class RadioGroup;
} // namespace insa::widgets

// What a monthly closing screen shows: its names, the choices of the search radio group, the
// columns of the attendance list and whether it closes overtime on a second page.
struct MonthClosingLayout
{
    QString objectName;
    QString caption;
    QString kindsCaption;
    QStringList kinds;
    QVector<insa::widgets::GridColumn> workColumns;
    bool overtime = true;
};

// A monthly closing screen: per department the month's figures on an attendance page (and an
// overtime page), the state of each closing flag, and the closing and reopening of the flag of the
// page in front for the whole month. The closing book (staff or labourers) and the lists come from
// the screen built on it. HR only.
class TfrmMonthClosing : public TfrmListForm
{
    Q_OBJECT
public:
    TfrmMonthClosing(QWidget *parent, const MonthClosingLayout &layout);

    void FormCreate() override;
    void DoSearch() override;
    void DoExcel() override;

    // 3 for the overtime page, 2 for the attendance page; the active page without a name.
    int ActivePageKind(const QString &pageName = {}) const;
    void LoadClosingState();
    bool CheckClosingAllowed(const QString &action);
    bool WriteClosingFlag(QChar kind, QChar value);
    void bbtCloseCompleteClick();
    void bbtCloseCancelClick();

    insa::widgets::MaskEdit *medSearchCLOS_MONT;
    insa::widgets::RadioGroup *grpSearchEMP_KIND_CODE;
    insa::widgets::Edit *edtWORK_CLOS_OX;
    insa::widgets::Edit *edtOT_CLOS_OX;
    QTabWidget *pgcClose;
    insa::widgets::Panel *tshWork;
    insa::widgets::Panel *tshOT;
    insa::data::DataSet *cdsWork;
    insa::data::DataSet *cdsOT;
    insa::widgets::Grid *rgrWork;
    insa::widgets::Grid *rgrOT;
    insa::widgets::Button *bbtCloseComplete;
    insa::widgets::Button *bbtCloseCancel;

protected:
    // The close buttons and Excel of the page in front.
    void ListStateSet() override;
    // The month's working record of the book.
    virtual TQWorkVarFields &ClosingVar() = 0;
    // Loads the record for a month ("" at opening: the current pay month); false when the screen
    // cannot work and has closed.
    virtual bool LoadClosingVar(const QString &month) = 0;
    virtual insa::attendance::ClosingVerdict PayRefusal(const QString &action) = 0;
    virtual insa::attendance::ClosingVerdict CloseRefusal(insa::attendance::ClosingFlag flag) = 0;
    virtual insa::attendance::ClosingVerdict ReopenRefusal(insa::attendance::ClosingFlag flag) = 0;
    virtual insa::attendance::ClosingVerdict ApplyClosing(insa::attendance::ClosingFlag flag, bool closed) = 0;
    // Fills cdsWork and cdsOT for the loaded month and the chosen radio item.
    virtual void OpenLists(int kindIndex) = 0;
    // The last part of the Excel subtitle; the caption of the page in front unless overridden.
    virtual QString ExcelPagePart() const;
    // A refusal found the flag already as the action would set it: another workstation acted.
    virtual void StateChangedBehind() { }

private:
    void pgcCloseChange();
    void edtWORK_CLOS_OXChange(insa::widgets::Edit *edit);
    void closeOrReopen(bool close);
    bool refused(const insa::attendance::ClosingVerdict &verdict, insa::attendance::ClosingFlag flag, bool close);
    bool searched() const;
};
