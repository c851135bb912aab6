#include "platform/report/ReportViewer.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QSettings>
#include <QUrl>

namespace insa::report {

ReportServer ReportServer::fromSettings(const QSettings &settings)
{
    ReportServer server;
    server.host = settings.value(QStringLiteral("ReportServer/Host")).toString().trimmed();
    const QString scheme = settings.value(QStringLiteral("ReportServer/Scheme")).toString().trimmed().toLower();
    if (!scheme.isEmpty())
        server.scheme = scheme;
    return server;
}

ReportServer ReportServer::installed()
{
    const QSettings settings(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("insa.ini")), QSettings::IniFormat);
    return fromSettings(settings);
}

QString ReportServer::address(const QString &definition, const QString &folder) const
{
    return scheme + QStringLiteral("://") + host + QStringLiteral(":8080/") + folder + QStringLiteral("/인사급여/")
        + definition;
}

QString parameterString(const QStringList &values, const QString &separator)
{
    return QStringLiteral("/rp [") + values.join(separator) + QStringLiteral("]");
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
    m_zoomLabel = new QLabel(this);
    m_zoomLabel->setObjectName(QStringLiteral("lblReportZoom"));
    for (QLabel *label : { m_addressLabel, m_parametersLabel, m_zoomLabel }) {
        label->setTextFormat(Qt::PlainText);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    layout->addRow(QStringLiteral("Report :"), m_addressLabel);
    layout->addRow(QStringLiteral("Parameter :"), m_parametersLabel);
    layout->addRow(QStringLiteral("Zoom :"), m_zoomLabel);
    m_zoomLabel->setText(QStringLiteral("%1%").arg(m_zoom));
}

void ReportViewer::prepare(int value)
{
    m_operations << QStringLiteral("93(%1)").arg(value);
}

void ReportViewer::setViewOption(int value)
{
    m_operations << QStringLiteral("77(%1)").arg(value);
}

void ReportViewer::setAutoAdjust(int value)
{
    m_autoAdjust = value;
    m_operations << QStringLiteral("AutoAdjust=%1").arg(value);
}

void ReportViewer::setZoomRatio(int percent)
{
    m_zoom = percent;
    m_operations << QStringLiteral("ZoomRatio=%1").arg(percent);
    m_zoomLabel->setText(QStringLiteral("%1%").arg(percent));
}

void ReportViewer::prepareReportForm()
{
    prepare(0);
    setAutoAdjust(0);
    setZoomRatio(90);
}

bool ReportViewer::open(const QString &address, const QString &parameters)
{
    m_operations << QStringLiteral("14(%1, %2)").arg(address, parameters);
    m_address = address;
    m_parameters = parameters;
    m_addressLabel->setText(address);
    m_parametersLabel->setText(parameters);
    const QUrl url(address);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    // A resident registration number (13 digits) never travels in an address.
    static const QRegularExpression residentNo(QStringLiteral("\\d{6}-?\\d{7}"));
    if (address.contains(residentNo))
        return false;
    return QDesktopServices::openUrl(url);
}

} // namespace insa::report
