#pragma once

#include "database/procs/personnel/rules/HeadcountQuery.h"
#include "framework/forms/FormBuilder.h"
#include "framework/forms/ListForm.h"

// "인원집계": the people working today, employees and labourers, counted per department (each
// with its subtree), sex, union membership, age band or school level, split into the company's
// grades with the regular, permanent and grand totals. Reserved to the HR department.
class TfrmQAS140 : public TfrmListForm
{
    Q_OBJECT
public:
    explicit TfrmQAS140(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoExcel() override;
    void ControlKeyDown(QWidget *control, int &key, Qt::KeyboardModifiers shift) override;

    insa::headcount::Grouping checkedGrouping() const;

    insa::widgets::RadioGroup *rdgSelectKind;
    QRadioButton *rbtSelectKindEMP_AFF_DEPT_CODE;
    insa::data::DataSet *cdsDef;
    insa::widgets::Grid *rgrDef;

public Q_SLOTS:
    void rbtSelectKindEMP_AFF_DEPT_CODEClick(QObject *sender);
    void rgrDefDrawCell(int row, int column, insa::widgets::CellStyle &style);

protected:
    void ListStateSet() override;
};
