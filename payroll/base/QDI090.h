#pragma once

#include "framework/forms/RecordForm.h"
#include "framework/lib/PasswordHash.h"

#include <QList>
#include <QString>

class QCheckBox;
class QTabWidget;
class TPopupBtn;
class TDeptBtn;
namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class DBEdit;
class Edit;
class Grid;
class Label;
class MaskEdit;
class Panel;
class RadioGroup;
} // namespace insa::widgets

// "급여기본 관리": one employee's pay base on eight tabs. "급여기본" edits the pay base record
// (QD040MS) with the accounting department and the union flags of the employee master; "동호회"
// the club memberships (QD060MS); "호봉" the salary-step history (QD050MS), whose latest row is the
// employee's current step in the master. The credit-union, pay-history and retroactive-pay tabs
// are read-only lists. "지급항목" and
// "공제항목" keep the fixed allowances (QD041DT) and deductions (QD042DT) by pay code as time slices:
// the reference dates (months) at which the rows in force change, and the rows in force at the
// chosen one, with a summary of the regular pay in force.
//
// Every tab "tsh" + suffix owns the components named with its suffix (cds, rgr, pan..Display,
// pan..Input, lbl..RecordCount), so the tab machinery finds them by the tab's name. Each tab is a
// record page whose list is the record list while the tab is in front: the hooks act on the
// active tab; the tab cannot change while a row is edited or inserted. Reserved to the HR
// department.
class TfrmQDI090 : public TfrmRecordForm
{
    Q_OBJECT
public:
    // Panel states of a tab, as the record cycle's input states.
    enum PanelState { StateReset, StateBrowse, StateInsert, StateEdit };

    explicit TfrmQDI090(QWidget *parent = nullptr);

    void FormCreate() override;
    // Takes the employee another screen handed over (HandOverParam1) and searches him.
    Q_INVOKABLE void FormShow();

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

    // Puts one tab (all tabs for nullptr) into a panel state; the tab in front takes it as its
    // input state, which colours the status label and sets the toolbar for it.
    void SetPanelState(QWidget *tab, PanelState state);

    // PBKDF2 iterations of a newly stored pay password (tests use fewer).
    int PasswordIterations = insa::security::DefaultPasswordIterations;

    insa::widgets::Edit *edtSearchEMP_NO = nullptr;
    TPopupBtn *ppwSearchEMP_NO = nullptr;
    insa::widgets::Label *wlbSearchEMP_K_NAME = nullptr;
    QTabWidget *pgcMain = nullptr;
    QWidget *tshPay = nullptr, *tshClub = nullptr, *tshScls = nullptr, *tshAllw = nullptr, *tshDedu = nullptr,
            *tshKfcc = nullptr, *tshHPay = nullptr, *tshRetr = nullptr;

    // "급여기본".
    insa::data::DataSet *cdsPay = nullptr;
    insa::widgets::Panel *panPayInput = nullptr;
    insa::widgets::Label *wlbEMP_KIND_NAME = nullptr, *wlbEMP_STAY_NAME = nullptr, *wlbEMP_POS_NAME = nullptr,
                         *wlbEMP_CLS_NAME = nullptr, *wlbEMP_SAL_CLS_NAME = nullptr, *wlbEMP_AFF_DEPT_CODE = nullptr,
                         *wlbEMP_AFF_DEPT_NAME = nullptr, *wlbEMP_ACC_DEPT_NAME = nullptr,
                         *wlbEMP_GRP_ENT_DATE = nullptr, *wlbEMP_ENT_DATE = nullptr, *wlbEMP_WORK_BGN_DATE = nullptr,
                         *wlbEMP_RET_DATE = nullptr, *wlbEMP_SOC_ID = nullptr, *wlbEMP_SEX_TYPE_NAME = nullptr,
                         *wlbPAY_BANK_NAME = nullptr, *wlbLODG_NAME = nullptr, *wlbLODG_AMT = nullptr;
    insa::widgets::Edit *edtEMP_ACC_DEPT_CODE = nullptr;
    TDeptBtn *ppdEMP_ACC_DEPT_CODE = nullptr;
    QCheckBox *chkPAY_RET_CALC_YN = nullptr, *chkPAY_SPEC_PRT_YN = nullptr, *chkPAY_CEXP_DEDU_YN = nullptr,
              *chkEMP_LUNI_YN = nullptr, *chkEMP_NEWLUNI_YN = nullptr, *chkPAY_HMND_MATE_YN = nullptr,
              *chkPAY_HMND_WOMN_YN = nullptr, *chkPAY_HINS_YN = nullptr, *chkPAY_HINS_REDUCE_YN = nullptr,
              *chkPAY_EINS_YN = nullptr;
    insa::widgets::Edit *edtPAY_HMND_PRNT_CNT = nullptr, *edtPAY_HMND_CHLD_CNT = nullptr,
                        *edtPAY_HMND_BRTH_CNT = nullptr, *edtPAY_HMND_OLD_CNT = nullptr, *edtPAY_HMND_OBS_CNT = nullptr,
                        *edtPAY_HMND_REAR_CNT = nullptr;
    insa::widgets::Edit *edtPAY_BANK_CODE = nullptr, *edtPAY_BANK_ACCT_NO = nullptr;
    TPopupBtn *ppwPAY_BANK_CODE = nullptr;
    insa::widgets::Edit *edtPAY_HINS_GRADE = nullptr, *edtPAY_HINS_NO = nullptr, *edtPAY_HINS_AMT = nullptr,
                        *edtPAY_HINS_OLD_AMT = nullptr, *edtPAY_NPNS_GRADE = nullptr, *edtPAY_NPNS_AMT = nullptr,
                        *edtPAY_EINS_AMT = nullptr;
    insa::widgets::MaskEdit *medPAY_HINS_DATE = nullptr, *medPAY_NPNS_DATE = nullptr, *medPAY_EINS_DATE = nullptr;
    insa::widgets::Edit *edtPAY_REM = nullptr;
    // The new pay password; never filled from the database.
    insa::widgets::Edit *edtPAY_PW = nullptr;
    insa::widgets::RadioGroup *rdgPAY_TAX_RATE = nullptr;

    // "동호회".
    insa::data::DataSet *cdsClub = nullptr;
    insa::widgets::Grid *rgrClub = nullptr;
    insa::widgets::Panel *panClubDisplay = nullptr, *panClubInput = nullptr;
    insa::widgets::Label *lblClubRecordCount = nullptr;
    insa::widgets::DBEdit *dedClubCLUB_CODE = nullptr, *dedClubCLUB_NAME = nullptr, *dedClubCLUB_AMT = nullptr;
    TPopupBtn *ppwClubCLUB_CODE = nullptr;

    // "호봉".
    insa::data::DataSet *cdsScls = nullptr;
    insa::widgets::Grid *rgrScls = nullptr;
    insa::widgets::Panel *panSclsDisplay = nullptr, *panSclsInput = nullptr;
    insa::widgets::Label *lblSclsRecordCount = nullptr;
    insa::widgets::MaskEdit *medSclsPSCL_BGN_DATE = nullptr;
    insa::widgets::DBEdit *dedSclsANN_CLS_NAME = nullptr, *dedSclsPSCL_SAL_CLS_CODE = nullptr,
                          *dedSclsPSCL_SAL_CLS_NAME = nullptr, *dedSclsSCLS_BASIC_AMT = nullptr;
    TPopupBtn *ppwSclsPSCL_SAL_CLS_CODE = nullptr;

    // "지급항목": the pay-code buttons (hint = code), the reference dates, the rows in force at the
    // chosen date and the summary of the regular pay in force.
    insa::widgets::RadioGroup *rdgAllwPAY_CODE = nullptr;
    insa::data::DataSet *cdsAllw = nullptr, *cdsAllwDate = nullptr;
    insa::widgets::Grid *rgrAllw = nullptr, *rgrAllwDate = nullptr;
    insa::widgets::Panel *panAllwDisplay = nullptr, *panAllwInput = nullptr;
    insa::widgets::Label *lblAllwRecordCount = nullptr;
    insa::widgets::Label *wlbAllwBASIC_AMT = nullptr, *wlbAllwOT_AMT = nullptr, *wlbAllwETC_AMT = nullptr,
                         *wlbAllwTOT_AMT = nullptr;
    insa::widgets::DBEdit *dedAllwALLW_CODE = nullptr, *dedAllwALLW_NAME = nullptr, *dedAllwPALW_AMT = nullptr,
                          *dedAllwPALW_REM = nullptr;
    TPopupBtn *ppwAllwALLW_CODE = nullptr;
    insa::widgets::MaskEdit *medAllwPALW_BGN_DATE = nullptr, *medAllwPALW_END_DATE = nullptr;

    // "공제항목": the same by months.
    insa::widgets::RadioGroup *rdgDeduPAY_CODE = nullptr;
    insa::data::DataSet *cdsDedu = nullptr, *cdsDeduDate = nullptr;
    insa::widgets::Grid *rgrDedu = nullptr, *rgrDeduDate = nullptr;
    insa::widgets::Panel *panDeduDisplay = nullptr, *panDeduInput = nullptr;
    insa::widgets::Label *lblDeduRecordCount = nullptr;
    insa::widgets::DBEdit *dedDeduDEDU_CODE = nullptr, *dedDeduDEDU_NAME = nullptr, *dedDeduPDED_AMT = nullptr,
                          *dedDeduPDED_REM = nullptr, *dedDeduPDED_BGN_YM = nullptr, *dedDeduPDED_END_YM = nullptr;
    TPopupBtn *ppwDeduDEDU_CODE = nullptr;

    // "새마을금고": the contracts and the payments of the selected one (read-only).
    insa::data::DataSet *cdsKfcc = nullptr, *cdsKfccPaym = nullptr;
    insa::widgets::Grid *rgrKfcc = nullptr, *rgrKfccPaym = nullptr;
    insa::widgets::Panel *panKfccDisplay = nullptr;
    insa::widgets::Label *lblKfccRecordCount = nullptr;

    // "급상여내역": the pay-code buttons (hint = code; "전체" none), the pays below the retroactive
    // codes and the selected pay's allowance and deduction lines (read-only).
    insa::widgets::RadioGroup *rdgHPayPAY_CODE = nullptr;
    insa::data::DataSet *cdsHPay = nullptr, *cdsHPayAllw = nullptr, *cdsHPayDedu = nullptr;
    insa::widgets::Grid *rgrHPay = nullptr, *rgrHPayAllw = nullptr, *rgrHPayDedu = nullptr;
    insa::widgets::Panel *panHPayDisplay = nullptr;
    insa::widgets::Label *lblHPayRecordCount = nullptr;

    // "소급내역": the months of retroactive pay, the runs of the selected month with their
    // figures before, after and the difference, and the selected run's lines (read-only).
    insa::data::DataSet *cdsRetrMonth = nullptr, *cdsRetr = nullptr, *cdsRetrAllw = nullptr, *cdsRetrDedu = nullptr;
    insa::widgets::Grid *rgrRetrMonth = nullptr, *rgrRetr = nullptr, *rgrRetrAllw = nullptr, *rgrRetrDedu = nullptr;
    insa::widgets::Panel *panRetrDisplay = nullptr;
    insa::widgets::Label *lblRetrRecordCount = nullptr;

    // Key values of the row being edited (empty for a new row).
    QString OldKey1, OldKey2, OldKey3;
    // Suppression flags, cleared by a full search: the allowance and deduction lists do not reload
    // their details while the screen repositions them; the re-search after a salary-step change;
    // the credit-union and history tabs do not load details while a grid is exported.
    bool NoAllwDetail = false, NoDeduDetail = false, SclsResearch = false, Exporting = false;

protected:
    // The tab in front's panels, then ListStateSet.
    void InputStateSet(int state) override;
    // The toolbar permissions and record count of the active tab, the status colour.
    void ListStateSet() override;
    // The pay base tab shows the row again (Cancel of its edit).
    void RecordShown() override;
    // The Cancel that ends browsing empties every tab.
    void BrowsingEnded() override;

private:
    // The components of a tab, found from its name.
    struct TabParts
    {
        QString suffix;
        insa::data::DataSet *ds = nullptr;
        insa::widgets::Grid *grid = nullptr;
        insa::widgets::Panel *display = nullptr;
        insa::widgets::Panel *input = nullptr;
        insa::widgets::Label *count = nullptr;
    };
    TabParts partsOf(QWidget *tab) const;
    QList<QWidget *> tabs() const;
    // One tab's panels in a state; `all` for the reset of every tab, which also closes its lists.
    void tabPanels(QWidget *tab, PanelState state, bool all);
    void buildPayTab();
    void buildListTab(QWidget *tab, const QString &suffix);
    void buildClubTab();
    void buildSclsTab();

    QString searchedEmpNo() const;
    void loadPay(bool fillControls);
    void fillPay();
    void loadClubs();
    void loadSteps();
    void colourStatus();
    void dataSetAfterScroll(QObject *sender);
    void codeEditChange(QObject *sender);

    bool savePay();
    bool saveStep();
    bool saveClub();
    // Keeps the employee master's current step (EMP_SAL_CLS_CODE) on the latest history row after
    // a write of the row dated `date` (and, for an edit that moved it, of the row dated `oldDate`).
    void syncCurrentStep(const QString &date, const QString &oldDate);

    // Fixed allowances and deductions (QDI090Items.cpp). `Allw` picks the tab.
    void buildItemTab(bool allw);
    // The control that takes the focus when a row of the list is added or edited.
    QWidget *firstInput(insa::data::DataSet *ds) const;
    QString chosenPayCode(bool allw) const;
    QString chosenPayCaption(bool allw) const;
    // The reference dates (months) of the employee and chosen pay code, from the database.
    QStringList referenceDates(bool allw) const;
    // Rebuilds the reference list and selects the newest; an empty list closes the rows.
    void loadItemDates(bool allw);
    // The rows in force at the selected reference date.
    void loadItemRows(bool allw);
    void dateListAfterScroll(bool allw);
    void allwSummary();
    bool saveItem(bool allw);
    void deleteItem(bool allw);
    // After a save or delete: keeps the shown lists when the row's start and the day (month)
    // after its end are still reference dates shown and in force on the selected one; else
    // rebuilds them.
    bool keepsItemList(bool allw, const QString &start, const QString &end);
    // The history tabs (QDI090History.cpp).
    void buildHistoryTabs();
    void loadHistories();
    // Closes the lists of a history tab.
    void closeHistory(QWidget *tab);
    void loadKfcc();
    void loadKfccPayments();
    void loadPayHistory();
    void loadPayLines();
    void loadRetroMonths();
    void loadRetroRuns();
    void loadRetroLines();
    // The reference lists as loaded.
    QStringList ShownAllwDates, ShownDeduMonths;
};
