#pragma once

#include "database/procs/personnel/rules/RegisterQuery.h"
#include "framework/forms/FormBuilder.h"
#include "framework/forms/ListForm.h"

#include <QRadioButton>
#include <memory>

class TfrmQAP190Base;

// "입/퇴사자명부": the employees hired or leaving within a period, from their personnel orders, with
// the pay at hire or at leaving; printed as the joiners' or leavers' register on A3 landscape.
// Reserved to the HR department; it only reads.
class TfrmQAS190 : public TfrmListForm
{
    Q_OBJECT
public:
    explicit TfrmQAS190(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoPrint() override;
    void DoPreview() override;
    void DoExcel() override;
    void ControlKeyDown(QWidget *control, int &key, Qt::KeyboardModifiers shift) override;

    // The register of the searched rows, ready to print: its title and discard date are set.
    std::unique_ptr<TfrmQAP190Base> CreateRegister();

    insa::widgets::MaskEdit *medOptBgnDate, *medOptEndDate, *medSearchInOut_YM;
    QRadioButton *rbtSearchYCAL_TYPE_IN, *rbtSearchYCAL_TYPE_OUT;
    insa::data::DataSet *cdsDef;
    insa::widgets::Grid *rgrDef;

public Q_SLOTS:
    void rgrDefColumnTitleClick(int column);
    void rbtSearchYCAL_TYPEClick();

protected:
    void ListStateSet() override;

private:
    insa::registers::Kind checkedKind() const;
    // The kind of the rows in the list (the one searched last).
    insa::registers::Kind m_searchedKind = insa::registers::Kind::Joiners;
};
