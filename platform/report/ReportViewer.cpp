/*
 * Displays a report either as pages drawn by the program or as an address handed to the desktop
 * browser. Three child widgets share one layout and take turns: the address panel, the refusal
 * message and the page panel. showBuiltIn() and open() switch between them and replace m_builtIn,
 * which the page, print and PDF methods test before they do anything. Page and zoom changes end in
 * render(), which redraws from m_page and m_zoom. The settings read from insa.ini supply the
 * server address that open() checks before it starts the browser.
 */
#include "platform/report/ReportViewer.h"

#include "platform/widgets/Dialogs.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSettings>
#include <QUrl>
#include <QVBoxLayout>

namespace insa::report {

ReportServer ReportServer::fromSettings(const QSettings &settings)
{
    ReportServer server;
    server.host = settings.value(QStringLiteral("ReportServer/Host")).toString().trimmed();
    const QString scheme = settings.value(QStringLiteral("ReportServer/Scheme")).toString().trimmed().toLower();
    // An empty or absent Scheme keeps the default "http"; "HTTPS" in the file becomes "https".
    if (!scheme.isEmpty())
        server.scheme = scheme;
    server.builtIn = settings.value(QStringLiteral("ReportServer/BuiltIn")).toString().trimmed() != u"0";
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
    // An empty host is not caught here: the string is still built, and open() refuses it because
    // the URL has no host.
    return scheme + QStringLiteral("://") + host + QStringLiteral(":8080/") + folder + QStringLiteral("/인사급여/")
        + definition;
}

QString parameterString(const QStringList &values, const QString &separator)
{
    // The values "2024" and "01" give "/rp [2024][01]". An empty list gives "/rp []", the same
    // string as one empty value.
    return QStringLiteral("/rp [") + values.join(separator) + QStringLiteral("]");
}

ReportViewer::ReportViewer(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Rdviewer401"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_serverPanel = new QWidget(this);
    outer->addWidget(m_serverPanel);
    auto *layout = new QFormLayout(m_serverPanel);
    m_addressLabel = new QLabel(this);
    m_addressLabel->setObjectName(QStringLiteral("lblReportAddress"));
    m_parametersLabel = new QLabel(this);
    m_parametersLabel->setObjectName(QStringLiteral("lblReportParameters"));
    m_zoomLabel = new QLabel(this);
    m_zoomLabel->setObjectName(QStringLiteral("lblReportZoom"));
    // Plain text keeps markup characters in an address or parameter value visible as typed instead
    // of being read as rich text.
    for (QLabel *label : { m_addressLabel, m_parametersLabel, m_zoomLabel }) {
        label->setTextFormat(Qt::PlainText);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    layout->addRow(QStringLiteral("Report :"), m_addressLabel);
    layout->addRow(QStringLiteral("Parameter :"), m_parametersLabel);
    layout->addRow(QStringLiteral("Zoom :"), m_zoomLabel);
    m_zoomLabel->setText(QStringLiteral("%1%").arg(m_zoom));

    m_refusalLabel = new QLabel(this);
    m_refusalLabel->setObjectName(QStringLiteral("lblReportRefusal"));
    m_refusalLabel->setAlignment(Qt::AlignCenter);
    m_refusalLabel->setTextFormat(Qt::PlainText);
    m_refusalLabel->hide();
    outer->addWidget(m_refusalLabel, 1);

    m_builtInPanel = new QWidget(this);
    m_builtInPanel->hide();
    outer->addWidget(m_builtInPanel, 1);
    auto *panel = new QVBoxLayout(m_builtInPanel);
    panel->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QHBoxLayout();
    panel->addLayout(bar);
    auto button = [this, bar](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, m_builtInPanel);
        b->setObjectName(QLatin1String(name));
        bar->addWidget(b);
        return b;
    };
    m_prior = button("btnReportPrior", QStringLiteral("◀ 이전"));
    m_pageLabel = new QLabel(m_builtInPanel);
    m_pageLabel->setObjectName(QStringLiteral("lblReportPage"));
    bar->addWidget(m_pageLabel);
    m_next = button("btnReportNext", QStringLiteral("다음 ▶"));
    QPushButton *print = button("btnReportPrint", QStringLiteral("인쇄"));
    QPushButton *pdf = button("btnReportPdf", QStringLiteral("PDF"));
    bar->addStretch(1);
    connect(m_prior, &QPushButton::clicked, this, [this] { showPage(m_page - 1); });
    connect(m_next, &QPushButton::clicked, this, [this] { showPage(m_page + 1); });
    connect(print, &QPushButton::clicked, this, &ReportViewer::printClick);
    connect(pdf, &QPushButton::clicked, this, &ReportViewer::pdfClick);
    m_pageArea = new QScrollArea(m_builtInPanel);
    m_pageArea->setObjectName(QStringLiteral("scrReportPage"));
    m_pageArea->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_pageArea->setBackgroundRole(QPalette::Dark);
    m_pageView = new QLabel(m_pageArea);
    m_pageView->setObjectName(QStringLiteral("imgReportPage"));
    m_pageArea->setWidget(m_pageView);
    panel->addWidget(m_pageArea, 1);
}

void ReportViewer::showBuiltIn(BuiltInResult result)
{
    // The rows and the report arrive together and are kept together, because the report reads from
    // a source it does not own.
    m_builtIn = std::move(result);
    m_page = 0;
    m_serverPanel->hide();
    m_refusalLabel->setVisible(!m_builtIn.report);
    m_refusalLabel->setText(m_builtIn.refusal);
    m_builtInPanel->setVisible(bool(m_builtIn.report));
    // prepare() runs before render(), which asks the report for its page count and a page image.
    if (m_builtIn.report)
        m_builtIn.report->prepare();
    render();
}

int ReportViewer::pageCount() const
{
    return m_builtIn.report ? m_builtIn.report->pageCount() : 0;
}

void ReportViewer::showPage(int index)
{
    // With three pages, 0 to 2 are accepted. Without a report pageCount() is 0, so no index passes
    // and the call does nothing.
    if (index < 0 || index >= pageCount())
        return;
    m_page = index;
    render();
}

QImage ReportViewer::pageImage() const
{
    // The page test covers a report with no pages, where m_page is 0 and so is the count.
    if (!m_builtIn.report || m_page >= pageCount())
        return QImage();
    // Whole-number arithmetic: a zoom of 90 gives 96 * 90 / 100 = 86. The lower bound takes effect
    // from a zoom of 10 (9 before the bound) downwards, zero included.
    return m_builtIn.report->renderPage(m_page, std::max(10, 96 * m_zoom / 100));
}

void ReportViewer::render()
{
    if (!m_builtIn.report)
        return;
    m_pageLabel->setText(QStringLiteral("%1 / %2").arg(m_page + 1).arg(pageCount()));
    m_prior->setEnabled(m_page > 0);
    m_next->setEnabled(m_page + 1 < pageCount());
    const QImage page = pageImage();
    m_pageView->setPixmap(QPixmap::fromImage(page));
    // The scroll area does not resize its widget by itself, so the label has to take the image's
    // size after every page or zoom change.
    m_pageView->resize(page.size());
}

bool ReportViewer::exportPdf(const QString &path)
{
    return m_builtIn.report && m_builtIn.report->exportPdf(path);
}

void ReportViewer::pdfClick()
{
    if (!m_builtIn.report)
        return;
    const QString path = widgets::Dialogs::instance().saveFileName(
        this, QStringLiteral("PDF"), m_builtIn.report->title() + QStringLiteral(".pdf"), QStringLiteral("PDF (*.pdf)"));
    if (!path.isEmpty())
        exportPdf(path);
}

void ReportViewer::printClick()
{
    if (!m_builtIn.report)
        return;
    QPrinter printer;
    m_builtIn.report->printWithDialog(this, printer);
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
    // A built-in report on show is redrawn at once at the new ratio; without one render() returns
    // immediately.
    render();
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
    // The address and parameters take the place of a built-in report shown before.
    m_builtIn = BuiltInResult();
    m_builtInPanel->hide();
    m_refusalLabel->hide();
    m_serverPanel->show();
    m_address = address;
    m_parameters = parameters;
    // The labels are filled before the checks, so the address and parameters stay readable in the
    // control even when false is returned.
    m_addressLabel->setText(address);
    m_parametersLabel->setText(parameters);
    const QUrl url(address);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    // A resident registration number (13 digits) never travels in an address.
    static const QRegularExpression residentNo(QStringLiteral("\\d{6}-?\\d{7}"));
    // The pattern is not anchored, so it also matches inside a longer run of digits; the hyphen
    // after the sixth digit is optional. The parameters are not tested, since the browser does not
    // get them.
    if (address.contains(residentNo))
        return false;
    return QDesktopServices::openUrl(url);
}

} // namespace insa::report
