#pragma once

#include "framework/forms/ZZI090.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/Controls.h"

#include <QString>

// The address picker: the user picks a province and a city or county, types part of the road
// name, searches the addresses of ZX035MS and double-clicks a row; the dialog closes with the
// row's zip code and address in SelectedZip and SelectedAddress. Nothing is saved.
//
//   QString zip = edtZIP_CODE->text(), address = edtADDRESS->text();
//   if (TfrmQZA010::PickAddress(this, zip, address)) { ... }
class TfrmQZA010 : public TfrmZZI090
{
    Q_OBJECT
public:
    explicit TfrmQZA010(QWidget *parent = nullptr);

    // Shows a fresh picker modally. True when a row was chosen: zip and address then hold it;
    // otherwise they keep what the caller had.
    static bool PickAddress(QWidget *parent, QString &zip, QString &address);

    insa::widgets::ComboBox *cmbSearch1 = nullptr;
    insa::widgets::ComboBox *cmbSearch2 = nullptr;
    insa::widgets::Edit *edt_search_upjang_code = nullptr;

    // The chosen row; empty unless a row was double-clicked.
    QString SelectedZip;
    QString SelectedAddress;

    void cmbSearch1Click();
    void rgrGridDblClick();

public Q_SLOTS:
    void bbtSearchClick() override;
};
