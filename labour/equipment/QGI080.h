#pragma once

#include "labour/equipment/IssueForm.h"

class TPopupBtn;
struct CertificateValues;

namespace insa::data {
class DataSet;
}
namespace insa::db {
class Query;
}
namespace insa::widgets {
class CheckBox;
class DBEdit;
class Edit;
class Grid;
class MaskEdit;
class RadioGroup;
} // namespace insa::widgets

// "노무자 재증명 발급": the certificates issued to labourers (QG070MS). Departments with the count
// of labourers found, the labourers of the chosen department's subtree and the chosen labourer's
// certificates, newest first. New, Edit, Save, Cancel and Delete keep the register; Print prints
// an employment ("01") or career ("02") certificate and counts the copy once it has printed.
// "과거자료" reads the 2019 copy of the labourer master.
class TfrmQGI080 : public TfrmLabourIssueForm
{
    Q_OBJECT
public:
    explicit TfrmQGI080(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoAdd() override;
    void DoEdit() override;
    void DoSave() override;
    void DoDelete() override;
    void DoPrint() override;

    // Loads the labourers of the current department, then the certificates of the current labourer.
    void LoadLabourers();
    void LoadCertificates(const QString &standOnNumber = {});

    // The values the certificate of the current labourer and certificate prints; `today` is the
    // printing date 'YYYY-MM-DD'.
    CertificateValues PrintValues(const QString &today) const;

    insa::widgets::RadioGroup *rgpSelectData = nullptr;
    insa::widgets::Edit *edtS_Name = nullptr;
    insa::widgets::Edit *edtBirth_Day = nullptr;
    insa::widgets::CheckBox *chk_old = nullptr;

    insa::data::DataSet *cdsQG070Dept = nullptr;
    insa::widgets::Grid *rdgQG070Dept = nullptr;
    insa::data::DataSet *cdsQG070 = nullptr;
    insa::widgets::Grid *rdgQG070 = nullptr;
    insa::data::DataSet *cdsQG070MS = nullptr;
    insa::widgets::Grid *rdgQG070MS = nullptr;

    insa::widgets::MaskEdit *medCert_Publ_Date = nullptr;
    insa::widgets::DBEdit *dbeCert_Publ_No = nullptr;
    insa::widgets::DBEdit *dbeCert_Code = nullptr;
    TPopupBtn *ppwCERT_CODE = nullptr;
    insa::widgets::DBEdit *dbeCert_Name = nullptr;
    insa::widgets::DBEdit *dbeCert_Use = nullptr;
    insa::widgets::DBEdit *dbeCert_Subm_Name = nullptr;

protected:
    // The certificate's unbound issue date (not while it is written).
    void RecordShown() override;

private:
    void showIssueDate();
    QString masterTable() const;
    QString labourerCondition() const;
    void bindConditions(insa::db::Query &query) const;
    QString lab(const char *field) const;
    QString cert(const char *field) const;
};
