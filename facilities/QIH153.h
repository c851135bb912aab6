#pragma once

#include "framework/forms/ZZI090.h"
#include "platform/widgets/Controls.h"

#include <QString>

// The contractor staff picker: active contractor staff (QI120MS without an end date) by name.
// Callers create a fresh dialog, show it modally and read PickedCode and PickedName (empty when
// nothing was shown):
//
//   auto picker = std::unique_ptr<TfrmQIH153>(insa::forms::createForm<TfrmQIH153>());
//   picker->ShowModal(this);
//   edtEMP_NO->setText(picker->PickedCode);
class TfrmQIH153 : public TfrmZZI090
{
    Q_OBJECT
public:
    explicit TfrmQIH153(QWidget *parent = nullptr);

    insa::widgets::Edit *edtSearchEMP_NO = nullptr;
    QString PickedCode;
    QString PickedName;

    void rgrGridDblClick();

public Q_SLOTS:
    void bbtSearchClick() override;
    // Closes the dialog and takes the current row.
    void bbtCloseClick() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pickCurrentRow();
};
