#pragma once

#include "labour/equipment/IssueForm.h"

class TPopupBtn;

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

// "지급장비 관리": the equipment and uniform items handed out to labourers (QG014DT) and their
// return. The upper list holds labourers (all, or those with outstanding items), the lower one the
// items of the labourer chosen above; New, Edit, Save, Cancel and Delete keep one item. Print and
// Preview give the leaving settlement sheet (TfrmQGP020) of the chosen labourer.
class TfrmQGI020 : public TfrmLabourIssueForm
{
    Q_OBJECT
public:
    explicit TfrmQGI020(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoAdd() override;
    void DoEdit() override;
    void DoSave() override;
    void DoDelete() override;
    void DoPrint() override;
    void DoPreview() override;
    void ControlKeyDown(QWidget *control, int &key, Qt::KeyboardModifiers shift) override;

    // Reads the items of the current labourer ("미반납": only those without a return date) and
    // stands on `standOnCode` when given.
    void LoadItems(const QString &standOnCode = {});

    insa::widgets::RadioGroup *rgpContract = nullptr;
    insa::widgets::RadioGroup *rgpRetu = nullptr;
    insa::widgets::Edit *edt_S_Name = nullptr;

    insa::data::DataSet *cdsQG020 = nullptr;
    insa::widgets::Grid *rdgQG020 = nullptr;
    insa::data::DataSet *cdsQG014 = nullptr;
    insa::widgets::Grid *rdgQG014 = nullptr;

    insa::widgets::DBEdit *dbeProv_Code = nullptr;
    TPopupBtn *ppwProv_Code = nullptr;
    insa::widgets::DBEdit *dbeProv_Name = nullptr;
    insa::widgets::DBEdit *dbePROV_PRIC = nullptr;
    insa::widgets::MaskEdit *medProv_Date = nullptr;
    insa::widgets::MaskEdit *medRetu_Date = nullptr;
    insa::widgets::DBEdit *dbePROV_CNT = nullptr;
    insa::widgets::DBEdit *dbeRETU_CNT = nullptr;
    insa::widgets::DBEdit *dbePROV_REM = nullptr;

protected:
    // The item's unbound dates (not while it is written).
    void RecordShown() override;

private:
    bool outstandingOnly() const;
    QString labourerSql() const;
    void loadLabourers(const QString &standOnLabNo);
    QString lab(const char *field) const;
    QString item(const char *field) const;
    void showItemDates();
    void printSheet(bool preview);
};
