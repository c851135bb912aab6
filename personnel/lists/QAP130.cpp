#include "personnel/lists/QAP130.h"

#include "framework/forms/ZZI000.h"
#include "platform/report/OpenDefinition.h"
#include "platform/report/ReportViewer.h"

TfrmQAP130::TfrmQAP130(QWidget *parent)
    : TfrmViewerWindow(QStringLiteral("frmQAP130"), QStringLiteral("직원현황인쇄"), parent)
{
}

QString TfrmQAP130::definitionOf(const QString &mode)
{
    return mode == u"1" ? QStringLiteral("emp_info_net_card_7.mrd") : QStringLiteral("emp_info_list.mrd");
}

void TfrmQAP130::showEvent(QShowEvent *event)
{
    TfrmViewerWindow::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    FormShow();
}

void TfrmQAP130::FormShow()
{
    Rdviewer401->prepareReportForm();
    const insa::report::ReportServer server = insa::report::ReportServer::installed();
    insa::report::openDefinition(*Rdviewer401, server, definitionOf(Mode), ParamString, TfrmZZI000::dbsDB());
}
