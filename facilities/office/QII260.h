#pragma once

#include "framework/settings/EmpFlagList.h"

// Office key rights: lists the serving employees and grants or withdraws the key right of the
// office door (EMP_OFFICE_YN of QA010MS) with a double click on the row. Only HR users change it,
// and each change is asked first.
class TfrmQII260 : public TfrmEmpFlagList
{
    Q_OBJECT
public:
    explicit TfrmQII260(QWidget *parent = nullptr);

    void FormCreate() override;

public Q_SLOTS:
    void rgrDefDblClick() override;
};
