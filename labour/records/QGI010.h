#pragma once

#include "framework/forms/RecordForm.h"

#include <QString>
#include <QVector>

class QTabWidget;
class TPopupBtn;
class TDeptBtn;

namespace insa::data {
class DataSet;
}
namespace insa::db {
class Query;
}
namespace insa::forms {
class Builder;
}
namespace insa::widgets {
class CheckBox;
class ComboBox;
class Grid;
class Label;
class MaskEdit;
class RadioGroup;
} // namespace insa::widgets

// "노무자 인적사항 관리": HR finds labourers, keeps their master record and the six kinds of
// detail rows (schooling, career, licences, family, equipment, languages). The list on the left
// is searched by reception or contract date (or the contract in force on a day) and a name; the
// display tab chosen in the middle decides which dataset New, Edit, Save, Cancel and Delete act
// on (the record list follows the tab), and only its input tab shows on the right. "과거자료"
// reads the 2019 copy of the master, which is never written.
class TfrmQGI010 : public TfrmRecordForm
{
    Q_OBJECT
public:
    // The tabs, in display order.
    enum Tab { Pers = 0, Schs, Care, Lice, Fam, Prov, Lang, TabCount };

    explicit TfrmQGI010(QWidget *parent = nullptr);

    void FormCreate() override;

    void DoSearch() override;
    void DoAdd() override;
    void DoEdit() override;
    void DoSave() override;
    void DoDelete() override;
    void DoExcel() override;
    void ControlExit(QWidget *control) override;

    // The table the list reads: the 2019 copy while "과거자료" is ticked.
    QString MasterTable() const;
    // The statement (bound, not run) and title of the Excel sheet of the labourers found.
    void PrepareExcel(insa::db::Query &query, QString &title) const;
    // Loads the active tab for the current list row.
    void LoadActiveTab();
    int ActiveTab() const;
    insa::data::DataSet *TabDataSet(int tab) const { return m_tabs.at(tab).ds; }

    // Handlers.
    void chbDate_StanClick();
    void rgpSelectDataClick();
    void cbZoomClick();
    void cmbCont_TypeChange();
    void sbtLAB_IMGClick();
    void bbtPersLAB_ZIPClick();
    void insuranceBoxClick(insa::widgets::CheckBox *box);

    // Search conditions.
    insa::widgets::MaskEdit *medOptBgnDate = nullptr;
    insa::widgets::MaskEdit *medOptEndDate = nullptr;
    insa::widgets::CheckBox *chbDate_Stan = nullptr;
    insa::widgets::Edit *edt_S_Name = nullptr;
    insa::widgets::RadioGroup *rgpSelectData = nullptr;
    insa::widgets::RadioGroup *rgpContract = nullptr;
    insa::widgets::CheckBox *chk_old = nullptr;
    insa::widgets::CheckBox *cbZoom = nullptr;

    insa::data::DataSet *cdsQG010 = nullptr;
    insa::widgets::Grid *rdgQG010 = nullptr;
    QTabWidget *pgcDispStatus = nullptr;
    QTabWidget *pgcInputStatus = nullptr;

    // Controls of the personal tab that are not bound to a field.
    insa::widgets::ComboBox *cmbCont_Type = nullptr;
    insa::widgets::MaskEdit *medPersRESINO = nullptr;
    insa::widgets::RadioGroup *rgpPersLAB_SEX = nullptr;
    insa::widgets::RadioGroup *rgpPersLAB_CNTRY_IO_TYPE = nullptr;
    insa::widgets::ComboBox *cmbPersRLF_YN = nullptr;
    insa::widgets::ComboBox *cmbPersLAB_OBS_YN = nullptr;
    insa::widgets::CheckBox *chkPersMEDI_YN = nullptr;
    insa::widgets::CheckBox *chkPersMEDI_RED_YN = nullptr;
    insa::widgets::CheckBox *chkPersNPNS_YN = nullptr;
    insa::widgets::CheckBox *chkPersEINS_YN = nullptr;
    insa::widgets::Label *imgLAB_IMG = nullptr;
    insa::widgets::Button *sbtLAB_IMG = nullptr;
    insa::widgets::Button *bbtPersLAB_ZIP = nullptr;

    // State: the photo file chosen since the last save of the personal tab, and the key of the
    // detail row being edited as it was when Edit was pressed.
    QString PicFileName;
    QString OldKey;

    template <class T = QWidget> T *Component(const QString &name) const { return findChild<T *>(name); }

protected:
    // The tab shown gets its input tab and, while browsing, its rows.
    void RecordPageShown() override;
    // The row's unbound controls of the tab.
    void RecordShown() override;
    // Outside New and Edit the input panel follows "상세보기".
    void InputStateSet(int state) override;
    // The 2019 copy is read only.
    void ListStateSet() override;

private:
    struct TabDef
    {
        QString stem; // dataset cds + stem, input panel pan + stem + "Input"
        QString caption;
        QString table;
        QString key; // key column after LAB_NO (detail tabs)
        insa::data::DataSet *ds = nullptr;
        insa::widgets::Grid *grid = nullptr;
        QWidget *inputPage = nullptr;
    };
    // A code column with its picker: code edit ded + stem + code, name edit ded + stem + name.
    struct CodeDef
    {
        int tab;
        QString code;
        QString name;
        QString head; // common-code head; empty for a catalogue picker
    };

    void buildSearch();
    void buildDisplay();
    void buildPersInput(QWidget *page);
    void buildDetailInput(int tab, QWidget *page);
    void codeRow(insa::forms::Builder &in, int tab, const QString &code, const QString &name, const QString &caption,
        const QString &head);
    void deptRow(insa::forms::Builder &in, const QString &code, const QString &name, const QString &path,
        const QString &caption);
    void dateRow(insa::forms::Builder &in, int tab, const QString &field, const QString &caption);
    void configureLookups();
    void pickerChosen(const CodeDef &def, QObject *sender);
    void catalogueChosen(int tab, QObject *sender, const QStringList &fields);

    QString searchSql(bool forExcel) const;
    void bindSearch(insa::db::Query &query, bool forExcel) const;
    void openList(const QString &standOn);
    void loadPers(const QString &labNo);
    void loadDetail(int tab, const QString &labNo);
    void fillPersControls();
    void flushPers();
    void flushDetail(int tab);
    void loadDateEdits(int tab);
    void showActiveInput();
    QString currentLabNo() const;
    QString persValue(const QString &field) const;
    void setPersValue(const QString &field, const QString &value);
    void setPersDate(const QString &field, const QString &value);
    QString persDate(const QString &field) const;

    bool savePers();
    bool saveDetail(int tab);
    void writePhoto(const QString &labNo);

    QVector<TabDef> m_tabs;
    QVector<CodeDef> m_codes;
    bool m_loading = false;
    bool m_searchedOld = false;
};
