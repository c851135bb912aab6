#pragma once

#include "framework/forms/ReportViewerForm.h"
#include "platform/report/ReportViewer.h"

#include <QString>

// The personnel card ("인사카드"): a report-viewer window opened by the employee master's card
// button. The caller sets EmpNo, TabName (the master's current data name) and PrintAll ("1" for
// the full card) and shows it without waiting; the window frees itself when it is closed and
// opens, like every viewer window, centred at a readable size.
class TfrmQAP010 : public insa::forms::TfrmViewerWindow
{
    Q_OBJECT
public:
    explicit TfrmQAP010(QWidget *parent = nullptr);

    QString EmpNo;
    QString TabName;
    QString PrintAll;

    // The report server of the installation (insa.ini).
    insa::report::ReportServer Server = insa::report::ReportServer::installed();

    // Opens the card's definition for the page, or leaves the viewer empty for a page without one.
    void FormShow();
    // The definition of a page ("" when the page has none).
    static QString CardDefinition(const QString &tabName, const QString &printAll);

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_shown = false;
};
