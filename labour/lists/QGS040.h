#pragma once

#include "framework/forms/RecordForm.h"

#include <QString>

class TPopupBtn;
class TDeptBtn;

namespace insa::data {
class DataSet;
}
namespace insa::forms {
class Builder;
}
namespace insa::labour {
struct ListConditions;
}
namespace insa::widgets {
class CheckBox;
class ComboBox;
class Edit;
class Grid;
class Label;
class MaskEdit;
class RadioGroup;
} // namespace insa::widgets

// "노무자 리스트": the labourers of a reception or contract period with many filters and sort
// orders. One labourer after another is corrected in the list (personal, contract, insurance and
// bank columns); each save keeps his login and resort-member rows in step. "사진저장" writes the
// photos of the labourers the conditions select into the installation's photo folder. The list is
// the record list; the edit keeps the labourer's number for the update.
class TfrmQGS040 : public TfrmRecordForm
{
    Q_OBJECT
public:
    explicit TfrmQGS040(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoEdit() override;
    void DoSave() override;
    // The row's loaded values into the unbound controls (not while the list loads).
    void cdsDefAfterScroll() override;

    void chbDate_StanClick();
    void bbtSaveImgClick();
    // Writes the photos of the selected labourers into PhotoFolder; returns the number of failures
    // (-1 when the conditions were refused).
    int ExportPhotos();

    // Where the photo export writes (insa.ini [StaffList] PhotoFolder).
    QString PhotoFolder;

    insa::widgets::MaskEdit *medOptBgnDate = nullptr;
    insa::widgets::MaskEdit *medOptEndDate = nullptr;
    insa::widgets::CheckBox *chbDate_Stan = nullptr;
    insa::widgets::RadioGroup *rgpSelectData = nullptr;
    insa::widgets::RadioGroup *rgpContract = nullptr;
    insa::widgets::Edit *edt_S_Name = nullptr;
    insa::widgets::CheckBox *chbInsu = nullptr;
    insa::widgets::CheckBox *chbPled = nullptr;
    insa::widgets::CheckBox *chbCont = nullptr;
    insa::widgets::RadioGroup *rgpSortOrd = nullptr;
    insa::widgets::Button *bbtSaveImg = nullptr;

    insa::data::DataSet *cdsQG010MS = nullptr;
    insa::widgets::Grid *rdgQG020 = nullptr;

    // Input controls that are not bound to a field.
    insa::widgets::MaskEdit *medRESINO = nullptr;
    insa::widgets::RadioGroup *rgpLAB_SEX = nullptr;
    insa::widgets::RadioGroup *rgpLAB_CNTRY_IO_TYPE = nullptr;
    insa::widgets::ComboBox *cmbCONT_TYPE = nullptr;
    insa::widgets::ComboBox *cmbRLF_YN = nullptr;
    insa::widgets::ComboBox *cmbLAB_OBS_YN = nullptr;
    insa::widgets::CheckBox *chkMEDI_YN = nullptr;
    insa::widgets::CheckBox *chkNPNS_YN = nullptr;
    insa::widgets::CheckBox *chkEINS_YN = nullptr;
    insa::widgets::Label *imgLAB_IMG = nullptr;

    template <class T = QWidget> T *Component(const QString &name) const { return findChild<T *>(name); }

private:
    struct CodeDef
    {
        QString code;
        QString name;
        QString head;
        QString extra; // condition of the program on the head's codes
    };
    void buildSearch();
    void buildInput();
    void codeRow(insa::forms::Builder &in, const CodeDef &def, const QString &caption);
    void deptRow(insa::forms::Builder &in, const QString &code, const QString &name, const QString &path,
        const QString &caption, bool allDepartments);
    insa::labour::ListConditions conditions() const;
    bool checkDates();
    void openList(const QString &standOn);
    void fillControls();
    QString value(const QString &field) const;

    QList<CodeDef> m_codes;
    bool m_loading = false;
};
