#pragma once

#include "framework/forms/ZZI090.h"

#include <QString>
#include <QVector>

// A picker that chooses only by a double-click (conversion numbers, outlets, menus): the
// double-click copies the current row's first columns into PickedCode, PickedName and
// PickedPrice and closes; Close and Enter hand back nothing. Only Search, Cancel and Close.
// Callers set LookupKind (and LookupFilter), show it modally, copy the results (also empty ones)
// and free it. A picker asked for another kind has no statement and its search stops with the
// grid form's message.
class TfrmListPicker : public TfrmZZI090
{
    Q_OBJECT
public:
    TfrmListPicker(const QString &name, const QString &title, const QVector<insa::widgets::MemColumn> &columns,
        QWidget *parent = nullptr);

    QString LookupKind;
    QString LookupFilter;
    QString PickedCode;
    QString PickedName;
    QString PickedPrice;

    void rgrGridDblClick();
};
