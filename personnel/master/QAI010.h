#pragma once

#include "framework/forms/RecordForm.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QGroupBox;
class QRadioButton;
class QTabWidget;
class TPopupBtn;
class TDeptBtn;
class TfrmQAP010;

namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class ComboBox;
class Grid;
class Label;
class MaskEdit;
class Panel;
} // namespace insa::widgets

// "인사기본": one employee on tab pages: the basics page (the master record, the photo and the
// concurrent posts) and one page per topic with its list and input panel. The user searches an
// employee by number, browses the pages and prints the personnel card. Each page is a record page
// of the record form (cdsEmp with the controls of panEmpInput on the basics page; on the pages of
// two lists the list whose radio button is chosen): the record cycle works on the page shown.
// Add, Edit, Delete, Excel and the card button follow the page, the employee's state and the
// user's rights (UpdateTabButtons).
//
// The write hooks (DoAdd, DoEdit, DoSave, DoDelete) work on the current page: its dataset cds +
// TabDataName(), the key of the edited row in OldKey1/OldKey2 and the photo file in PicFileName.
class TfrmQAI010 : public TfrmRecordForm
{
    Q_OBJECT
public:
    // Tab codes besides a page's: 0 the basics page's stem, 1 the page shown.
    enum { AllPages = 0, CurrentPage = 1 };

    explicit TfrmQAI010(QWidget *parent = nullptr);

    void FormCreate() override;
    // Shows the employee that another screen handed over (HandOverParam1).
    Q_INVOKABLE void FormShow();

    // Tab code of a page name ("tshFam", "Fam", "Awrd2"); of the active page without a name.
    int TabCodeOf(const QString &name = QString()) const;
    // Stem of a tab code (0 and 2: "Emp", 1: the active page's); data name with the list number
    // of the two-list pages.
    QString TabStem(int code = CurrentPage) const;
    QString TabDataName(int code = CurrentPage) const;
    bool HasHireOrder() const;

    void LoadEmpRecord();
    void FillEmpTab();
    void UpdateTabButtons();
    void ShowTabRecordCount();

    void DoSearch() override;
    void DoAdd() override;
    void DoEdit() override;
    void DoSave() override;
    void DoDelete() override;
    void DoExcel() override;
    void DoPrint() override { }
    void DoPreview() override { }
    void ControlExit(QWidget *control) override;
    void ControlEnter(QWidget *control) override;
    void ControlKeyDown(QWidget *control, int &key, Qt::KeyboardModifiers shift) override;
    void ControlKeyPress(QWidget *control, QChar &key) override;

    // Event handlers.
    void pgcEmpChange();
    void rbtAwrd1Click(QObject *sender);
    void panAwrd1ClientEnter(QWidget *panel);
    void cdsFamAfterInsert(QObject *sender);
    void cdsFamAfterScroll(QObject *sender);
    void cmbSchsSCHS_COMP_BA_TYPEChange(QObject *sender);
    void rbtEmpEMP_MARRY_TYPE_1Click(QObject *sender);
    void rbtEmpEMP_RECOM_IO_TYPE_XClick(QObject *sender);
    void rbtEmpEMP_CAR_OWN_YN_YClick(QObject *sender);
    void sbtEMP_PICClick();
    void bbt_help_searchEMP_DOM_ZIPClick();
    void bbt_help_searchEMP_ZIPClick();
    void bbt_help_search_ASSU1_ZIPClick();
    void bbt_help_search_ASSU2_ZIPClick();
    void edtSearchEMP_NOChange(QObject *sender);
    void ppwSearchEMP_NOClick(QObject *sender);
    void ppwSearchEMP_NOMouseUp(QObject *sender);
    void BitBtn1Click();

    // The career length "years.months" of two dates as typed (empty when either is no date).
    static QString CareerTerm(insa::db::Connection &db, const QString &entDate, const QString &retDate);

    // State of the screen.
    QString CurEmpNo;
    QString OldKey1;
    QString OldKey2;
    // The photo file picked since Add or Edit (empty: the stored photo stays).
    QString PicFileName;
    // The personnel card opened last.
    QPointer<TfrmQAP010> LastCard;

    // Components.
    insa::widgets::Edit *edtSearchEMP_NO = nullptr;
    TPopupBtn *ppwSearchEMP_NO = nullptr;
    insa::widgets::Label *wlbSearchEMP_K_NAME = nullptr;
    insa::widgets::Button *BitBtn1 = nullptr;
    QGroupBox *grpPrint = nullptr;
    insa::widgets::CheckBox *chkPrintAllData = nullptr;
    QTabWidget *pgcEmp = nullptr;
    insa::data::DataSet *cdsEmp = nullptr;
    insa::data::DataSet *cdsPic = nullptr;
    insa::data::DataSet *cdsEmpAnn = nullptr;
    insa::widgets::Grid *rgrEmpAnn = nullptr;
    insa::widgets::Panel *panEmpInput = nullptr;
    insa::widgets::Label *imgEMP_PIC = nullptr;
    insa::widgets::Button *sbtEMP_PIC = nullptr;
    insa::widgets::Label *wlbEmpEMP_STAY_NAME = nullptr;
    insa::widgets::Label *wlbEmpEMP_RET_DATE = nullptr;
    insa::widgets::Label *wlbEmpEMP_AFF_DEPT_NAME = nullptr;
    QRadioButton *rbtAwrd1 = nullptr;
    QRadioButton *rbtAwrd2 = nullptr;
    QRadioButton *rbtPark1 = nullptr;
    QRadioButton *rbtPark2 = nullptr;
    insa::data::DataSet *cdsFam = nullptr;
    insa::widgets::ComboBox *cmbSchsSCHS_COMP_BA_TYPE = nullptr;

    // A component by name (nullptr when there is none).
    template <class T = QWidget> T *Component(const QString &name) const { return findChild<T *>(name); }

protected:
    // The page shown: its panels, the two lists' panels, the buttons of the page.
    void InputStateSet(int state) override;
    // The basics page fills its controls from the employee; a list page from its row.
    void RecordShown() override;
    // On a page of two lists the chosen list is the one worked on.
    void RecordPageShown() override;
    // Every page empties and its lists close; the two-list pages choose their first list.
    void BrowsingEnded() override;

private:
    // A list of a page: its dataset, grid, count label and panels.
    struct ListPart
    {
        int tabCode = 0;
        insa::data::DataSet *ds = nullptr;
        insa::widgets::Grid *grid = nullptr;
        insa::widgets::Label *count = nullptr;
        insa::widgets::Panel *display = nullptr;
        insa::widgets::Panel *input = nullptr;
        insa::widgets::Panel *left = nullptr; // two-list pages: the list's radio panel
        insa::widgets::Panel *client = nullptr; // two-list pages: display and input
        QRadioButton *radio = nullptr;
    };
    // A page: its stem, caption, tab code and lists (data names).
    struct PageInfo
    {
        QString stem;
        QString caption;
        int code = 0;
        QStringList lists;
    };

    void buildBasicsPage(QWidget *page);
    void buildListPage(const PageInfo &page, QWidget *tab);
    void configureLookups();
    void loadList(const QString &dataName);
    QList<QString> listsOf(int tabCode) const;
    // The state of the pages of these tab codes (`all`: every page at once, the lists close in
    // state 0); setEveryPage: the state of every page.
    void showPages(const QList<int> &codes, bool all, int state);
    void setEveryPage(int state);
    QList<int> pageCodes() const;
    void followChosenList();
    const PageInfo *pageOf(int tabCode) const;
    int pageIndexOf(int tabCode) const;
    void setListInputState(const QString &dataName, bool allScope, int state);
    void setTwoListPanels(int tabCode, int state);
    void showPhoto(const QByteArray &jpeg);
    void colourStatus();
    void guarantee2Change();
    void pickAddress(QWidget *zip, QWidget *address, bool toFields);
    void lookupOnExit(QWidget *control);
    // Save and delete.
    QString controlText(const QString &name) const;
    void flushInput(ListPart *part);
    void applyBasicsDefaults(int failedStep);
    bool isDuplicate(ListPart *part, const QString &dataName);
    void restrictBasicsEdit();
    QString saveBasics();
    void writeBasics(const QString &empNo, bool insert);
    void insertPayBase(const QString &empNo);
    void writePhoto(const QString &empNo);
    void saveTopic(ListPart *part, const QString &dataName);
    bool deleteEmployee();
    bool deleteTopicRow(ListPart *part, const QString &dataName);

    // The next state change concerns every page (setEveryPage, browsing's end).
    bool m_everyPage = false;
    QHash<QString, ListPart *> m_lists;
    std::vector<std::unique_ptr<ListPart>> m_listParts; // owns the parts m_lists names
    QList<PageInfo> m_pages;
};
