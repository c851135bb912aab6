/*
 * Loads one report when the window is first shown: showEvent calls FormShow, which asks
 * CardDefinition for the definition to open. EmpNo, TabName and PrintAll must be set before that,
 * as later shows don't read them again.
 */
#include "personnel/master/QAP010.h"

#include "framework/forms/ZZI000.h"
#include "platform/report/OpenDefinition.h"
#include "platform/report/ReportViewer.h"

#include <QHash>

TfrmQAP010::TfrmQAP010(QWidget *parent)
    : TfrmViewerWindow(QStringLiteral("frmQAP010"), QStringLiteral("인사카드"), parent)
{
}

QString TfrmQAP010::CardDefinition(const QString &tabName, const QString &printAll)
{
    // Tested before the page, so "Educ" with "1" gives the _edit definition, not _3.
    if (printAll == QLatin1String("1"))
        return QStringLiteral("emp_info_net_card(2010)_edit.mrd");
    static const QHash<QString, QString> byPage = {
        { QStringLiteral("Emp"), QStringLiteral("emp_info_net_card(2010)_1.mrd") },
        { QStringLiteral("Awrd1"), QStringLiteral("emp_info_net_card(2009)_2.mrd") },
        { QStringLiteral("Educ"), QStringLiteral("emp_info_net_card(2009)_3.mrd") },
        { QStringLiteral("Mexa"), QStringLiteral("emp_info_net_card(2009)_4.mrd") },
        { QStringLiteral("Luni"), QStringLiteral("emp_info_net_card(2009)_5.mrd") },
        { QStringLiteral("Ann"), QStringLiteral("emp_info_net_card(2009)_6.mrd") },
    };
    // An unlisted name yields an empty string, on which FormShow returns early.
    return byPage.value(tabName);
}

void TfrmQAP010::FormShow()
{
    Rdviewer401->prepareReportForm();
    const QString parameters = insa::report::parameterString({ EmpNo });
    const QString definition = CardDefinition(TabName, PrintAll);
    if (definition.isEmpty())
        return;
    insa::report::openDefinition(*Rdviewer401, Server, definition, parameters, TfrmZZI000::dbsDB());
}

void TfrmQAP010::showEvent(QShowEvent *event)
{
    TfrmViewerWindow::showEvent(event);
    if (m_shown)
        return;
    // Set before FormShow, so a show event arriving during the load can't start another.
    m_shown = true;
    FormShow();
}
