#pragma once

#include "framework/forms/ZZI090.h"
#include "platform/widgets/Controls.h"

#include <QString>

// A picker of persons by a part of the name (employees, contractor staff): one name edit, a grid
// of number and name, and only Search, Cancel and Close. Callers create a fresh dialog, show it
// modally, copy PickedCode and PickedName (also empty ones) and free it:
//
//   const std::unique_ptr<TfrmQIH151> picker(insa::forms::createForm<TfrmQIH151>());
//   picker->ShowModal(this);
//   edtSearchEMP_NO->setText(picker->PickedCode);
//
// A double-click, Close (F12) and Enter in the grid all hand back the current row, so Close right
// after a search gives the first row and Close on an empty grid two empty values.
class TfrmNamePicker : public TfrmZZI090
{
    Q_OBJECT
public:
    TfrmNamePicker(const QString &name, const QString &title, QWidget *parent = nullptr);

    insa::widgets::Edit *edtSearchEMP_NO = nullptr;
    QString PickedCode;
    QString PickedName;

    void rgrGridDblClick();

public Q_SLOTS:
    void bbtSearchClick() override;
    // Closes the dialog and takes the current row.
    void bbtCloseClick() override;

protected:
    // The statement listing number and name, with the parameter :EMP_K_NAME bound to
    // "%" + typed text + "%" (LIKE with escape '!'), NULL for an empty text.
    virtual QString searchSql() const = 0;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pickCurrentRow();
};
