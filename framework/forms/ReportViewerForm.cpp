/*
 * Builds report parameter strings and opens definitions in a viewer control, either in a window of
 * its own or inside a screen. OpenReport resolves ReportKind to a file name, prepares the control,
 * records the opening and then either runs a built-in report or sends the server address to the
 * control. ReportParams, ReportKind and Zoom are read at that moment, so a caller sets them before
 * OpenReport.
 */
#include "framework/forms/ReportViewerForm.h"

#include "framework/forms/ZZI000.h"
#include "platform/widgets/WindowPlacement.h"

#include <QShowEvent>
#include <QVBoxLayout>

namespace insa::forms {

// The values "2024" and "A" give "/rp [2024][A]" when adjacent and "/rp [2024] [A]" when spaced;
// an empty list leaves just "/rp ".
QString ReportParamString(const QStringList &values, ParamJoin join)
{
    QStringList bracketed;
    bracketed.reserve(values.size());
    for (const QString &value : values)
        bracketed << u'[' + value + u']';
    return QStringLiteral("/rp ") + bracketed.join(join == ParamJoin::Spaced ? QStringLiteral(" ") : QString());
}

TfrmViewerWindow::TfrmViewerWindow(const QString &formName, const QString &caption, QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(formName);
    setWindowTitle(caption);
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Rdviewer401 = new report::ReportViewer(this);
    layout->addWidget(Rdviewer401);
}

void TfrmViewerWindow::showEvent(QShowEvent *event)
{
    // A viewer window opens at a readable size in the middle of the screen the first time.
    if (isWindow() && !m_placed && !event->spontaneous()) {
        // Set at the first showing only; an embedded viewer is no window and never gets here, and
        // spontaneous events come from the window system.
        m_placed = true;
        widgets::placeReadableCentred(this);
    }
    QWidget::showEvent(event);
}

TfrmReportViewer::TfrmReportViewer(
    const QString &formName, const QString &caption, QVector<ReportDefinition> definitions, QWidget *parent)
    : TfrmViewerWindow(formName, caption, parent)
    , Server(report::ReportServer::installed())
    , m_definitions(std::move(definitions))
{
}

QString TfrmReportViewer::DefinitionFile() const
{
    if (ReportKind.isEmpty() && m_definitions.size() == 1)
        return m_definitions.first().fileName;
    // An exact kind wins over the catch-all wherever the two stand in the list, which is why the
    // list is walked twice.
    for (const ReportDefinition &d : m_definitions)
        if (!ReportKind.isEmpty() && d.kind == ReportKind)
            return d.fileName;
    for (const ReportDefinition &d : m_definitions)
        if (d.kind == kAnyOtherKind)
            return d.fileName;
    return {};
}

bool TfrmReportViewer::OpenReport()
{
    const QString file = DefinitionFile();
    if (file.isEmpty())
        return false;
    PrepareViewer(Zoom);
    const QString address = Server.address(file, ReportFolder);
    dispatch(kDispOpen, { address, ReportParams });
    const report::BuiltInReport *builtIn = nullptr;
    // The form's own registry goes first, so its report replaces a program report of the same file
    // name.
    if (Server.builtIn) {
        builtIn = BuiltIns ? BuiltIns->find(file) : nullptr;
        if (!builtIn)
            builtIn = report::programReports().find(file);
    }
    if (builtIn) {
        Rdviewer401->showBuiltIn(report::BuiltInRegistry::run(*builtIn, TfrmZZI000::dbsDB(), ReportParams));
        return true;
    }
    // The control's own answer is not looked at: it shows whatever the server gives.
    Rdviewer401->open(address, ReportParams);
    return true;
}

void TfrmReportViewer::PrepareViewer(int zoom)
{
    dispatch(kDispReset, { QStringLiteral("0") });
    dispatch(kDispAutoAdjust, { QStringLiteral("0") });
    dispatch(kDispZoomRatio, { QString::number(zoom) });
}

void TfrmReportViewer::EmbedIn(QWidget *parent)
{
    // Cleared because closing the child would otherwise delete it while the screen still holds its
    // pointer.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setParent(parent, Qt::Widget);
}

void TfrmReportViewer::dispatch(int dispId, const QStringList &arguments)
{
    // Recorded before the control is touched, so an opening is listed also when a built-in report
    // is shown.
    m_calls << ViewerCall { dispId, arguments };
    // The preparation reaches the control; the opening (14) is made by OpenReport itself.
    if (dispId == kDispReset)
        Rdviewer401->prepare(arguments.value(0).toInt());
    else if (dispId == kDispAutoAdjust)
        Rdviewer401->setAutoAdjust(arguments.value(0).toInt());
    else if (dispId == kDispZoomRatio)
        Rdviewer401->setZoomRatio(arguments.value(0).toInt());
}

} // namespace insa::forms
