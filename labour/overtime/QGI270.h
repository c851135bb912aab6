#pragma once

#include "framework/lib/WorkPeriod.h"
#include "overtime/OtEntryForm.h"

#include <QString>
#include <QStringList>

class QCheckBox;
class QToolButton;
namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class Button;
class DBEdit;
class Edit;
class Grid;
class MaskEdit;
} // namespace insa::widgets

// Labourers' overtime applications (QG105MS) entered by department: for a month the departments
// with their labourer counts, the selected department's labourers and the days of the pay period
// of the selected labourer up to today and his contract end, each with the day's kind and shift.
// Start and end are typed; the hours follow from them, the shift and the break box. A day can be
// copied onto others, and the night shift's own overtime is created in one step.
class TfrmQGI270 : public TfrmOtEntry
{
    Q_OBJECT
public:
    explicit TfrmQGI270(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoEdit() override;
    void DoSave() override;
    void DoCancel() override;
    void DoDelete() override;
    void DoExcel() override;

    // The row state: 0 resets the input panel, 1 browses, 2 and 3 are the refreshes of an edit
    // (the copy buttons stay off).
    void RefreshRowState(int state);
    void sbtPasteClick() override;
    // Creates the night shift's own overtime of the current day ("심야생성").
    void bbtCreatePlanClick();

    TQWorkVar WorkVar;

    insa::widgets::MaskEdit *medSearchWORK_MONT;
    insa::widgets::Edit *edtAFF_APPR_OX;
    insa::data::DataSet *cdsDept;
    insa::widgets::Grid *rgrDept;
    insa::data::DataSet *cdsEmp;
    insa::widgets::Grid *rgrEmp;
    insa::data::DataSet *cdsDef;
    insa::widgets::Grid *rgrDef;
    QToolButton *sbtUp2Down;
    QToolButton *sbtCopy;
    QToolButton *sbtPaste;
    insa::widgets::DBEdit *dedFDATE;
    insa::widgets::DBEdit *dedDAY_OF_WEEK;
    insa::widgets::DBEdit *dedWORK_KIND_NAME;
    insa::widgets::DBEdit *dedWORK_PART_NAME;
    QCheckBox *chkRest_Time_YN;
    insa::widgets::DBEdit *dedBGN_TIME;
    insa::widgets::DBEdit *dedEND_TIME;
    insa::widgets::DBEdit *dedDAY_E_OT;
    insa::widgets::DBEdit *dedDAY_N_OT;
    insa::widgets::DBEdit *dedOT_REAS;
    insa::widgets::DBEdit *dedSECT_APPR_OX;
    insa::widgets::DBEdit *dedAFF_APPR_OX;
    insa::widgets::Button *bbtCreatePlan;

protected:
    void rowStateChanged(int kind) override { RefreshRowState(kind); }

private:
    void cdsDefAfterScroll(QObject *sender);
    void readLabourers();
    void readDays();
    QString day() const;
    QString labField(const char *name) const;
    QString deptField(const char *name) const;
    bool isHr() const;
    // The day lock: some labourer's application of the day carries the personnel approval.
    bool dayLocked(const QString &day);
};
