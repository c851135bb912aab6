#pragma once

#include "framework/forms/ListForm.h"
#include "framework/lookup/PopupBtn.h"

namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class Grid;
}

// The screens that switch an employee's flag of QA010MS with a double click on the row (the HR
// right, the office key right): the serving employees whose number starts with the searched one,
// by department order, position and name, with the flag as a check-box column. The search edit
// keeps a partial number as typed, Enter searches, and a full number chosen in the look-up is
// searched at once. The screen decides in rgrDefDblClick who may switch and asks, then calls
// WriteFlag.
class TfrmEmpFlagList : public TfrmListForm
{
    Q_OBJECT
public:
    TfrmEmpFlagList(const QString &flagField, const QString &flagTitle, QWidget *parent = nullptr);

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
    virtual void rgrDefDblClick() = 0;

protected:
    // The employee look-up (serving employees, all rights) and the empty list's state.
    void SetUpSearch();
    // The current row's field.
    QString RowValue(const QString &field) const;
    // The flag's new value: "N" for a row holding "Y", else "Y".
    QString SwitchedFlag() const;
    // Writes the flag of the current row's employee with the audit columns (`extraWhere`: further
    // conditions of the update, SQL of the program), commits, and shows the value in the row.
    void WriteFlag(const QString &value, const QString &extraWhere = {});

    const QString m_flag;

private:
    void ppwSearchEMP_NOClick(QObject *sender);
};
