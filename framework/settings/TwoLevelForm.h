#pragma once

#include "framework/settings/ReferenceForm.h"

class QTabWidget;

namespace insa::widgets {
class Grid;
class Panel;
} // namespace insa::widgets

namespace insa::settings {

// A reference list of two levels under a common code: the code list (left) selects the masters,
// the selected master its details. Two tabs share the code list and the master list; each tab
// has its own input panel and its own table.
struct TwoLevelLayout
{
    QString codeHead; // the common-code group of the parent code ("Q065")
    QString codeKey; // its column in both tables ("CLAS_CODE")
    QString codeCaption; // "전공계열"

    struct Level
    {
        QString stem; // component stem ("Cour": cdsCour, rgrCour, panCourInput, dedCourCOUR_CODE)
        QString tab; // tab caption
        QString table;
        QString codeField, nameField;
        QString codeCaption, nameCaption; // grid titles and input captions
        QString orderBy; // the list's order
        QString emptyCodeText, emptyNameText;
    };
    Level master;
    Level detail;
    QString masterNameCaption; // the master's name column on the detail tab ("계열")
    QString orphanEditText, orphanDeleteText;
};

class TwoLevelForm : public ReferenceForm
{
    Q_OBJECT
public:
    TwoLevelForm(const TwoLevelLayout &layout, QWidget *parent = nullptr);

    void DoSearch() override;

    insa::data::DataSet *cdsClas;
    insa::data::DataSet *cdsMaster;
    insa::data::DataSet *cdsDetail;
    insa::widgets::Grid *rgrClas;
    QTabWidget *pgcMain;
    insa::widgets::Grid *rgrMaster; // master tab: code and name
    insa::widgets::Grid *rgrDetailMaster; // detail tab: the master's name
    insa::widgets::Grid *rgrDetail;
    insa::widgets::Panel *panMasterInput;
    insa::widgets::Panel *panDetailInput;

protected:
    // The tab's input panel; the detail tab lists the details of the selected master.
    void RecordPageShown() override;
    QVector<ReferenceList *> lists() override { return { &m_master, &m_detail }; }

private:
    void loadMasters();
    void loadDetails();

    TwoLevelLayout m_layout;
    ReferenceList m_master;
    ReferenceList m_detail;
};

} // namespace insa::settings
