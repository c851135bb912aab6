#pragma once

#include "database/procs/overtime/OtHours.h"
#include "framework/forms/RecordForm.h"
#include "framework/lib/WorkPeriod.h"
#include "workforce/OtEntry.h"

#include <QString>
#include <QStringList>
#include <memory>

class QCheckBox;
class QToolButton;
namespace insa::data {
class DataSet;
}
namespace insa::forms {
class Builder;
}
namespace insa::widgets {
struct GridColumn;
class Button;
class DBEdit;
class Edit;
class Grid;
class MaskEdit;
} // namespace insa::widgets

// The base of the overtime entry screens that list departments, their people and one person's
// days, and enter a day through an input panel (the staff entry by employee, the labourers' entry
// by department): the components the screens share, the one scroll handler of the three lists,
// the hooks of the hour fields, the hours of the row being edited under the screen's rule set,
// the copy buffer with copy and fill-down, and the refusal of an edit. The screens create the
// components. The days are the record list of the record cycle (input states 0 nothing shown, 1 a
// day shown, 2 a day being pasted, 3 a day in edit); the three lists close when browsing ends,
// which shows nothing. The screens set their Allow flags in InputStateSet.
class TfrmOtEntry : public TfrmRecordForm
{
    Q_OBJECT
public:
    // `copied`: the columns of the copy buffer, DAY_E_OT among them.
    TfrmOtEntry(QWidget *parent, insa::overtime::OtRuleSet rules, QStringList copied);
    ~TfrmOtEntry() override;

    void ControlEnter(QWidget *control) override;
    void ControlExit(QWidget *control) override;
    void ControlKeyPress(QWidget *control, QChar &key) override;
    // Extended and night hours of the row being edited from its start, end and the break box.
    void CalcOtHours();
    void sbtCopyClick();
    virtual void sbtPasteClick() = 0;
    void sbtUp2DownClick();

    TQWorkVar WorkVar;

    insa::widgets::MaskEdit *medSearchWORK_MONT = nullptr;
    insa::widgets::Edit *edtAFF_APPR_OX = nullptr;
    insa::data::DataSet *cdsDept = nullptr;
    insa::data::DataSet *cdsEmp = nullptr;
    insa::widgets::Grid *rgrDept = nullptr;
    insa::widgets::Grid *rgrEmp = nullptr;
    QToolButton *sbtUp2Down = nullptr;
    QToolButton *sbtCopy = nullptr;
    QToolButton *sbtPaste = nullptr;
    insa::widgets::DBEdit *dedFDATE = nullptr;
    insa::widgets::DBEdit *dedDAY_OF_WEEK = nullptr;
    insa::widgets::DBEdit *dedWORK_KIND_NAME = nullptr;
    insa::widgets::DBEdit *dedWORK_PART_NAME = nullptr;
    QCheckBox *chkRest_Time_YN = nullptr;
    insa::widgets::DBEdit *dedBGN_TIME = nullptr;
    insa::widgets::DBEdit *dedEND_TIME = nullptr;
    insa::widgets::DBEdit *dedDAY_E_OT = nullptr;
    insa::widgets::DBEdit *dedDAY_N_OT = nullptr;
    insa::widgets::DBEdit *dedOT_REAS = nullptr;
    insa::widgets::DBEdit *dedSECT_APPR_OX = nullptr;
    insa::widgets::DBEdit *dedAFF_APPR_OX = nullptr;
    insa::widgets::Button *bbtCreatePlan = nullptr;

protected:
    // The day list `cdsDef` in `column` (the record list): the day, its weekday and kind (under
    // `kindCaption`), the times and the hours, then `further` columns; two fixed columns.
    void addDayList(
        insa::forms::Builder &column, const QString &kindCaption, const QVector<insa::widgets::GridColumn> &further);
    // The head of the input panel: the day and its weekday, the kind and the shift (shown only),
    // the break box, the times and the hours (5 characters).
    void addDayPanel(insa::forms::Builder &input);
    // Once the components exist: the hour fields (`otherHours` beside the extended and night
    // hours), the clicks of the copy tools and the lists closed when browsing ends.
    void initOtEntry(QList<insa::widgets::DBEdit *> otherHours);
    // The scroll handler of the three lists: a department reads its people, a person the days, a
    // day fills the input panel and the input state.
    void cdsDefAfterScroll(QObject *sender);
    // The days scrolled: cdsDefAfterScroll(cdsDef).
    void cdsDefAfterScroll() override;
    // Opens the departments of the statement prepared in qryQuery, with :pFROM and :pTO the searched
    // period, after closing the lists below; the first department is current.
    void openDepartments();
    virtual void readPeople() = 0;
    virtual void readDays() = 0;
    QString field(const char *name) const;
    void setField(const char *name, const QString &value);
    // An edit refused: the row's edit cancelled and the form back to browsing.
    void backToBrowse();
    // The day into edit: the input state `state`, a new day's `hours` preset to 0, the focus on the
    // start time.
    void startDayEdit(int state, const QStringList &hours);
    // Saves the day being edited under `key` (`extraColumns` beside the times, hours and reason;
    // a new row with SECT, AFF, PART and `insertFlags` 'N'), then SaveOk and browsing. A new day
    // that has got a row meanwhile, found by the look-up or by the key's violation, is refused
    // with the duplicate message naming `name`.
    void saveDay(const insa::overtime::OtRowKey &key, const QString &name, const QString &extended,
        const QString &night, const QStringList &extraColumns,
        const QStringList &insertFlags = insa::overtime::kOtUpperInsertFlags);
    // The start of a screen's InputStateSet: Edit, Delete and Excel off. True when a day is shown
    // while the form is not idle (the caller then grants what the day allows).
    bool beginRowState();
    // Deletes the registered day under `key` after the question (for a personnel user on a day
    // with the head's approval, the question says so), emptying the row and `extraColumns`; then
    // SaveOk and the row state.
    void deleteDay(const insa::overtime::OtRowKey &key, const QString &name, const QStringList &extraColumns);
    // The signed-in user belongs to the personnel department.
    bool isHr() const;
    // The end of a screen's InputStateSet: the copy tools while the row may be edited and no edit
    // runs (`state` neither 2 nor 3).
    void showRowState(int state);
    // The save's checks of the row (checkOtRow under the screen's rule set).
    bool checkRow(bool placeRequired, insa::overtime::OtSigns signs, QString &extended, QString &night);
    // The extended hours were left above their value on entering: Save stays refused.
    bool extendedRaised() const;
    void resetExtendedRaised();
    // Puts the current day into edit with the copy buffer's values.
    void pasteBuffer();
    bool bufferFilled() const;

private:
    insa::overtime::OtRuleSet m_rules;
    insa::overtime::OtCopyBuffer m_buffer;
    std::unique_ptr<insa::overtime::OtHourFields> m_hours;
};
