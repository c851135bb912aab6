#pragma once

#include <QString>
#include <QWidget>

namespace insa::report {
class ReportViewer;
}

// "직원현황인쇄": the report viewer of the staff list's personnel card and photo list. The caller
// sets the parameter string and the mode and shows the window without waiting; on show the viewer,
// prepared as on every report form, opens the card ("1") or the list (any other mode) with the
// parameter string. The window is freed when it closes, independently of the screen that opened
// it.
class TfrmQAP130 : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmQAP130(QWidget *parent = nullptr);

    // The report definition of the mode.
    static QString definitionOf(const QString &mode);

    QString ParamString;
    QString Mode;
    insa::report::ReportViewer *Rdviewer401;

public Q_SLOTS:
    void FormShow();

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_shown = false;
};
