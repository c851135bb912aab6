#pragma once

#include "framework/forms/ReportViewerForm.h"

#include <QString>

// "직원현황인쇄": the report viewer of the staff list's personnel card and photo list. The caller
// sets the parameter string and the mode and shows the window without waiting; on show the viewer,
// prepared as on every report form, opens the card ("1") or the list (any other mode) with the
// parameter string. The window is freed when it closes, independently of the screen that opened
// it, and opens, like every viewer window, centred at a readable size.
class TfrmQAP130 : public insa::forms::TfrmViewerWindow
{
    Q_OBJECT
public:
    explicit TfrmQAP130(QWidget *parent = nullptr);

    // The report definition of the mode.
    static QString definitionOf(const QString &mode);

    QString ParamString;
    QString Mode;

public Q_SLOTS:
    void FormShow();

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_shown = false;
};
