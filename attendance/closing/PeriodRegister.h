#pragma once

#include "framework/forms/RecordForm.h"
#include "framework/lib/SqlArg.h"

#include <QString>
#include <QVector>

class QGroupBox;
class QRadioButton;
class TPopupBtn;
namespace insa::data {
class DataSet;
}
namespace insa::forms {
class Builder;
}
namespace insa::widgets {
class DBEdit;
class Edit;
class Grid;
class Label;
class MaskEdit;
struct GridColumn;
} // namespace insa::widgets

// The common part of the registers of one employee's periods: the search by a typed number
// prefix (whose name shows once the number is whole), the choice of searching by start or end
// date within a range, the employee row of the input panel and the panel's edit states.
class TfrmPeriodRegister : public TfrmRecordForm
{
    Q_OBJECT
public:
    TfrmPeriodRegister(QWidget *parent, const QString &name, const QString &title);

    void FormCreate() override;
    void DoPrint() override { }
    void DoPreview() override { }
    void ControlExit(QWidget *control) override;
    void rbtSearchDateAllClick();

    insa::widgets::Edit *edtSearchEMP_NO;
    TPopupBtn *ppwSearchEMP_NO;
    insa::widgets::Label *wlbSearchEMP_K_NAME;
    QGroupBox *grpSearchDate;
    QRadioButton *rbtSearchDateAll, *rbtSearchDateBgn, *rbtSearchDateEnd;
    insa::widgets::MaskEdit *medSearchDateFrom;
    insa::widgets::Label *lblSearchDateTilde;
    insa::widgets::MaskEdit *medSearchDateTo;
    insa::widgets::DBEdit *dedEMP_NO;
    TPopupBtn *ppwEMP_NO;
    insa::widgets::DBEdit *dedEMP_K_NAME;

protected:
    // The edit's date as 'YYYY-MM-DD', or empty when it holds no valid date.
    static QString validDate(insa::widgets::MaskEdit *edit);
    static bool isBlankDate(insa::widgets::MaskEdit *edit);

    // The list with the employee's number, name, department, position and class before `periodColumns`.
    void buildGrid(const QVector<insa::widgets::GridColumn> &periodColumns);
    // The line of the employee's number, look-up button and name.
    void buildEmployeeRow(insa::forms::Builder &input, const QString &caption);
    // Both search date edits shown only while a date range is chosen.
    void resetSearchDates();
    // Opens the rows of `select` (ending in a WHERE clause) that match the typed number prefix
    // and the chosen range of `startColumn` or `endColumn`, latest start first.
    void searchPeriods(const QString &select, const QString &startColumn, const QString &endColumn);
    // The input panel's edit states beyond the base's: shown and edited rows open the panel (the
    // employee locked while editing); the employee's name stays read only.
    void InputStateSet(int state) override;
    // Whether the employee has a daily row from `from` to `to` (that `condition` selects, if any).
    bool hasDailyRow(const QString &empNo, const QString &from, const QString &to, const QString &condition = {});
    // Ends a save whose statements ran in the open transaction: the row being edited takes the
    // department and position as of `asOf` and the saved dates, the transaction is committed and
    // `doneText` is shown.
    void postSavedPeriod(const QString &empNo, const QString &startColumn, const QString &start,
        const QString &endColumn, const QString &end, const SqlArg &asOf, const QString &doneText);
    // Fills a new row's fields of the screen's own before the searched employee is proposed.
    virtual void initNewPeriod() { }

    // Added to the name look-up of a whole search number.
    QString SearchNameCondition;

private:
    void cdsDefAfterInsert();
};
