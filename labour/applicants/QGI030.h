#pragma once

#include "database/procs/labour/applicants/ImportApplicants.h"
#include "framework/forms/RecordForm.h"

#include <QHash>
#include <QString>
#include <QStringList>

class QMenu;
class QTabWidget;
class TPopupBtn;

namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class ComboBox;
class Grid;
class Label;
class MaskEdit;
class RadioGroup;
} // namespace insa::widgets

// "인적사항일괄등록": HR screens the web applications of one recruitment intake. The list is
// filtered by form of employment, flag, sex, section, name, turn, resident number and work start;
// the current application shows with its photograph in the detail panel, where HR codes its
// schooling and licences and gives it a turn, a provisional department and a remark. The grid's
// menu marks it not selected, selected or rejected; "등록(F4)" confirms the current application
// into a labourer record and "전체" every listed one.
class TfrmQGI030 : public TfrmRecordForm
{
    Q_OBJECT
public:
    // What the screening screen and its archive twin (QGI035) do differently.
    struct Settings
    {
        QString programId;
        QString caption;
        QString table; // the applications
        QString photoTable; // the photographs the delete removes
        // The form-of-employment choices with their conditions on A.WORK_FORM.
        QList<std::pair<QString, QString>> forms;
        QString maleDigits; // of the 7th digit, as an SQL list
        QString femaleDigits;
        bool turnContains = false; // else the turn matches exactly
        bool archiveColumns = false;
        bool clearsDependants = true;
        bool savesMobile = true;
        bool confirms = true; // "등록(F4)" and "전체"
        bool exports = true; // Excel
        QStringList printKinds;
    };
    static Settings screeningSettings();

    explicit TfrmQGI030(QWidget *parent = nullptr);

    void FormCreate() override;
    void SetButtonState() override;

    void DoSearch() override;
    void DoEdit() override;
    void DoSave() override;
    void DoDelete() override;
    void DoPrint() override;
    void DoPreview() override;
    void DoExcel() override;
    void ControlEnter(QWidget *control) override;
    void ControlExit(QWidget *control) override;
    void ControlKeyDown(QWidget *control, int &key, Qt::KeyboardModifiers shift) override;

    // F4 is "등록(F4)" here (there is no new record).
    void bbtAddClick() override;
    void bbtCreateDataClick();
    void bbtCreateaAllDataClick();
    // The flag menu: 'N', 'Y' or 'X' for the current row.
    void FlagMenuClick(const QString &flag);
    void rgrDefTitleClick(int column);
    // The unbound dates and the photo of the row (also after a cancel).
    void cdsDefAfterScroll() override;

    // The intakes offered to the signed-in user, in order (rule of the intake-access table).
    QStringList IntakeList() const;
    // The parameter string of a report-viewer print of the checked kind; empty when refused.
    QString PrintParams() const;
    // The current row's values as the confirmation takes them.
    insa::labour::ApplicantValues CurrentValues() const;

    // Search conditions.
    insa::widgets::ComboBox *cmbCHK_GISU = nullptr;
    insa::widgets::RadioGroup *rgpWORK_FORM = nullptr;
    insa::widgets::RadioGroup *rgpACCEPT_FLAG = nullptr;
    insa::widgets::RadioGroup *rgpSEX = nullptr;
    insa::widgets::Edit *edtSearchWORK_AREA = nullptr;
    insa::widgets::Edit *edtSearchNAME = nullptr;
    insa::widgets::Edit *edtSearchCNT_NO = nullptr;
    insa::widgets::MaskEdit *medSearchRESINO = nullptr;
    insa::widgets::MaskEdit *medSearchWORK_DATE = nullptr;
    insa::widgets::RadioGroup *rgpPrintKind = nullptr;

    QMenu *popFlag = nullptr;
    QTabWidget *pgcDetail = nullptr;
    insa::widgets::Label *imgLAB_IMG = nullptr;
    insa::widgets::MaskEdit *medWORK_DAY_FROM = nullptr;
    insa::widgets::MaskEdit *medWORK_DAY_TO = nullptr;
    insa::widgets::Button *bbtCreateData = nullptr;
    insa::widgets::Button *bbtCreateaAllData = nullptr;

    template <class T = QWidget> T *Component(const QString &name) const { return findChild<T *>(name); }

protected:
    TfrmQGI030(Settings settings, QWidget *parent);
    // The row's controls are emptied and the generation buttons disabled.
    void BrowsingEnded() override;

private:
    // A coded value with its look-up: the code field, its name field, the look-up kind and head,
    // the codes above it (passed to the look-up and filled by a pick) and the codes it clears.
    struct CodeDef
    {
        QString code;
        QString name;
        int kind = 0;
        QString head;
        QStringList parents;
        QStringList dependants;
    };

    void buildSearch();
    void buildDetail();
    void codeRow(QWidget *page, QBoxLayout *layout, const QString &caption, const CodeDef &def);
    void configureLookups();
    void lookupPressed(const CodeDef &def);
    void lookupChosen(const CodeDef &def);
    // Sets a code (and its name); a changed code first clears the codes that depend on it.
    void setCode(const QString &code, const QString &value, const QString &name);
    const CodeDef *codeOf(const QString &field) const;
    void refresh();
    bool rowShown() const;
    QString value(const QString &field) const;
    void openList();
    // Confirms the current row in its own transaction; false when the run should stop.
    bool confirmCurrent(bool &confirmed, const QHash<QString, QString> &loginHashes = {});

    const Settings m_settings;
    QList<CodeDef> m_codes;
    QString m_enterValue;
    bool m_searched = false;
};
