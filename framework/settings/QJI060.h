#pragma once

#include "framework/settings/EmpFlagList.h"

// HR screen rights: lists the serving employees and switches their right to the screens reserved
// to the HR department (EMP_AFF_YN of QA010MS) with a double click on the row.
class TfrmQJI060 : public TfrmEmpFlagList
{
    Q_OBJECT
public:
    explicit TfrmQJI060(QWidget *parent = nullptr);

    void FormCreate() override;

public Q_SLOTS:
    void rgrDefDblClick() override;
};

// Whether the employee may grant and withdraw the HR right: an administrator (ZA010MS) or a
// serving employee who holds the right himself.
bool MayGrantHrRight(insa::db::Connection &db, const QString &empNo);
