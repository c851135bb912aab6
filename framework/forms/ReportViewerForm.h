#pragma once

#include "platform/report/ReportViewer.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>

namespace insa::forms {

// One report definition that a viewer form can open: the kind the calling screen names in
// ReportKind and the definition's file name on the report server ("출퇴근.mrd"). A definition
// listed with the kind kAnyOtherKind serves every kind (the empty one too) that names no other.
inline constexpr QLatin1String kAnyOtherKind("*");

struct ReportDefinition
{
    QString kind;
    QString fileName;
};

// How the bracketed values of a parameter string follow each other: "[a][b]" or "[a] [b]".
// Each report names its own form; the definitions read the string as it is.
enum class ParamJoin { Adjacent, Spaced };

// "/rp " followed by each value in square brackets, joined as the report expects. Values pass as
// the screen holds them, without checking (the report server reads them by position).
QString ReportParamString(const QStringList &values, ParamJoin join);

// One call made on the viewer control, in the order made: dispatch id and arguments.
struct ViewerCall
{
    int dispId = 0;
    QStringList arguments;
    bool operator==(const ViewerCall &other) const = default;
};

// A report viewer in a window of its own: the viewer control Rdviewer401 fills it, the window is
// freed when it closes, and the first time it shows as a window it opens at a readable size,
// centred on the screen of the window it opens from (never in the corner over the main window's
// menu). The report-viewer forms below and the screens' own viewer windows (the personnel card,
// the staff list's prints) start from it.
class TfrmViewerWindow : public QWidget
{
    Q_OBJECT
public:
    TfrmViewerWindow(const QString &formName, const QString &caption, QWidget *parent = nullptr);

    report::ReportViewer *Rdviewer401 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_placed = false;
};

// The base of the report-viewer forms of every subsystem. A calling screen creates a viewer anew
// for every request, sets ReportParams (and ReportKind where the form serves several
// definitions), calls OpenReport and shows it modelessly beside itself; the form is freed when
// it closes; it opens at a readable size in the middle of the screen. The viewer control
// Rdviewer401 fills the form. A query screen that shows its reports
// inside itself holds one viewer as a child control instead (EmbedIn) and opens every search in it.
//
// OpenReport prepares the control (PrepareViewer: dispatch 93 with 0, AutoAdjust (3) := 0,
// ZoomRatio (1) := Zoom, 90 unless the form sets another) and opens the definition with the report
// address and ReportParams (dispatch 14). A kind that names no definition opens nothing and leaves
// the viewer empty, without a message.
//
// A definition that the program makes itself (found in BuiltIns, else among the program's
// built-in reports, report::programReports()) is made on the shared
// connection with ReportParams and shown in the control as pages, unless the installation sends
// reports to its report server ([ReportServer] BuiltIn=0); the calls made on the control are the
// same either way.
class TfrmReportViewer : public TfrmViewerWindow
{
    Q_OBJECT
public:
    // Dispatch ids of the viewer control that the forms use.
    static constexpr int kDispReset = 93;
    static constexpr int kDispAutoAdjust = 3;
    static constexpr int kDispZoomRatio = 1;
    static constexpr int kDispOpen = 14;

    TfrmReportViewer(const QString &formName, const QString &caption, QVector<ReportDefinition> definitions,
        QWidget *parent = nullptr);

    // The definition of ReportKind: the only one of a single-definition form when the kind is
    // empty; else the one listed for any other kind; empty when the kind names none.
    QString DefinitionFile() const;
    // Opens the definition of ReportKind with ReportParams; false when the kind names none.
    bool OpenReport();
    // The preparation alone: dispatch 93 with 0, AutoAdjust 0 and ZoomRatio `zoom` (a screen that
    // prepares its viewer once when it is created, at another zoom than its reports open at).
    void PrepareViewer(int zoom);
    // Makes the viewer a child control of `parent` (a screen's display panel, whose layout the
    // caller adds it to): no window of its own, not freed on close.
    void EmbedIn(QWidget *parent);

    const QVector<ReportDefinition> &Definitions() const { return m_definitions; }
    // Replaces the definitions (a form whose definitions come from settings read when it opens).
    void SetDefinitions(QVector<ReportDefinition> definitions) { m_definitions = std::move(definitions); }
    // The calls made on the control so far (the control records them as well, operations()).
    const QVector<ViewerCall> &ViewerCalls() const { return m_calls; }
    // The control's AutoAdjust and ZoomRatio.
    int AutoAdjust() const { return Rdviewer401->autoAdjust(); }
    int ZoomRatio() const { return Rdviewer401->zoomRatio(); }

    QString ReportParams;
    QString ReportKind;
    // The zoom (ZoomRatio) the definition opens at.
    int Zoom = 90;
    // The folder of the definitions on the report server; a few forms use "REPORT".
    QString ReportFolder = QStringLiteral("report");
    // The report server; the installation's setting unless a caller sets another.
    report::ReportServer Server;
    // Reports of the form's own, looked up before the program's (not owned); none by default.
    const report::BuiltInRegistry *BuiltIns = nullptr;

private:
    void dispatch(int dispId, const QStringList &arguments);

    QVector<ReportDefinition> m_definitions;
    QVector<ViewerCall> m_calls;
};

} // namespace insa::forms
