#pragma once

#include "framework/forms/ZQI020.h"
#include "framework/lookup/PopupBtn.h"

namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class Grid;
}

// HR screen rights: lists the serving employees and switches their right to the screens reserved
// to the HR department (EMP_AFF_YN of QA010MS) with a double click on the row.
class TfrmQJI060 : public TfrmZQI020
{
    Q_OBJECT
public:
    explicit TfrmQJI060(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void ControlEnter(QWidget *control) override;
    void ControlExit(QWidget *control) override;
    void ControlKeyDown(QWidget *control, int &key, Qt::KeyboardModifiers shift) override;

    insa::widgets::Edit *edtSearchEMP_NO;
    TPopupBtn *ppwSearchEMP_NO;
    insa::widgets::Label *wlbSearchEMP_K_NAME;
    insa::data::DataSet *cdsDef;
    insa::widgets::Grid *rgrDef;

public Q_SLOTS:
    void rgrDefDblClick();

private:
    void edtSearchEMP_NOChange(QObject *sender);
    void ppwSearchEMP_NOMouseUp(QObject *sender);
    void ppwSearchEMP_NOClick(QObject *sender);
};

// Whether the employee may grant and withdraw the HR right: an administrator (ZA010MS) or a
// serving employee who holds the right himself.
bool MayGrantHrRight(insa::db::Connection &db, const QString &empNo);
