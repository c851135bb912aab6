#include "platform/report/ReportViewer.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QSettings>
#include <QUrl>

namespace insa::report {

ReportServer ReportServer::fromSettings(const QSettings &settings)
{
    ReportServer server;
    server.host = settings.value(QStringLiteral("ReportServer/Host")).toString().trimmed();
    return server;
}

ReportServer ReportServer::installed()
{
    const QSettings settings(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("insa.ini")),
                             QSettings::IniFormat);
    return fromSettings(settings);
}

QString ReportServer::address(const QString &definition) const
{
    return QStringLiteral("http://") + host + QStringLiteral(":8080/report/인사급여/") + definition;
}

ReportViewer::ReportViewer(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Rdviewer401"));
    auto *layout = new QFormLayout(this);
    m_addressLabel = new QLabel(this);
    m_addressLabel->setObjectName(QStringLiteral("lblReportAddress"));
    m_parametersLabel = new QLabel(this);
    m_parametersLabel->setObjectName(QStringLiteral("lblReportParameters"));
    for (QLabel *label : {m_addressLabel, m_parametersLabel}) {
        label->setTextFormat(Qt::PlainText);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    layout->addRow(QStringLiteral("Report :"), m_addressLabel);
    layout->addRow(QStringLiteral("Parameter :"), m_parametersLabel);
}

bool ReportViewer::open(const QString &address, const QString &parameters)
{
    m_address = address;
    m_parameters = parameters;
    m_addressLabel->setText(address);
    m_parametersLabel->setText(parameters);
    return QDesktopServices::openUrl(QUrl(address));
}

} // namespace insa::report
