#pragma once

#include "platform/report/BuiltInReport.h"

#include <QString>
#include <QStringList>
#include <QWidget>

class QLabel;
class QPushButton;
class QScrollArea;
class QSettings;

namespace insa::report {

// The HTTP report server that keeps the report definitions (.mrd). Group [ReportServer] of
// insa.ini in the program folder: Host (empty: no report server, nothing is opened) and Scheme
// ("http" when not set; "https" is recommended wherever the server offers it), and BuiltIn:
// "0" sends the definitions that the program makes itself to the report server as well; any
// other value, or none, shows them built in.
struct ReportServer
{
    QString host;
    QString scheme = QStringLiteral("http");
    bool builtIn = true;

    static ReportServer fromSettings(const QSettings &settings);
    static ReportServer installed();

    // scheme + "://" + host + ":8080/" + folder + "/인사급여/" + the definition's file name. A few
    // forms name the folder "REPORT".
    QString address(const QString &definition, const QString &folder = QStringLiteral("report")) const;
};

// The parameter string of a report: "/rp " followed by each value in square brackets, the values
// as the form holds them. `separator` joins them: "][" (most forms) or "] [" (a few).
QString parameterString(const QStringList &values, const QString &separator = QStringLiteral("]["));

// Stand-in for the report-viewer control of the report forms ("Rdviewer401"). The control
// fetched a definition by its address and ran it with a parameter string ("/rp [v1][v2]..."); the
// stand-in takes the same calls, records them in order (operations()), shows the address, the
// parameter string and the zoom exactly as given, and hands the address to the desktop's browser
// (QDesktopServices) when it names a report server, where the report server shows the report.
// The parameters never become part of the address the browser gets.
//
// A report the program makes itself (showBuiltIn) is shown in the control instead: its pages at
// the zoom ratio, with page navigation, print and PDF; a refused report shows its message.
class ReportViewer : public QWidget
{
    Q_OBJECT
public:
    explicit ReportViewer(QWidget *parent = nullptr);

    // Operation 93: called with 0 before a report is opened.
    void prepare(int value);
    // Operation 77: called with 13 and then 14 by a few forms, before operation 93.
    void setViewOption(int value);
    // The AutoAdjust and ZoomRatio properties (ZoomRatio in per cent).
    void setAutoAdjust(int value);
    int autoAdjust() const { return m_autoAdjust; }
    void setZoomRatio(int percent);
    int zoomRatio() const { return m_zoom; }
    // What every report form does before it opens a report: operation 93 with 0, AutoAdjust 0
    // and ZoomRatio 90.
    void prepareReportForm();

    // Operation 14: opens a definition with its parameter string; false when no browser was
    // started (no report server in the address, or the desktop could not open it).
    bool open(const QString &address, const QString &parameters);
    QString address() const { return m_address; }
    QString parameters() const { return m_parameters; }

    // Shows a built-in report's pages (the first one), or its refusal when it was not made.
    void showBuiltIn(BuiltInResult result);
    // The built-in report shown; nullptr when none is (the stand-in or a refusal).
    print::Report *builtInReport() const { return m_builtIn.report.get(); }
    // The refusal shown; empty when none is.
    QString refusal() const { return m_builtIn.refusal; }
    // The page shown (0-based) and the page count of the built-in report.
    int currentPage() const { return m_page; }
    int pageCount() const;
    void showPage(int index);
    // The shown page as drawn at the zoom ratio (a null image without a built-in report).
    QImage pageImage() const;
    // Writes the built-in report as a PDF file; false when there is none or it cannot be written.
    bool exportPdf(const QString &path);
    // The buttons of the built-in report's bar: PDF asks for a file through the Dialogs service,
    // print for a printer.
    void pdfClick();
    void printClick();

    // The calls so far, in order: "93(0)", "77(13)", "AutoAdjust=0", "ZoomRatio=90",
    // "14(<address>, <parameters>)".
    const QStringList &operations() const { return m_operations; }

private:
    void render();

    QWidget *m_serverPanel;
    QWidget *m_builtInPanel;
    QLabel *m_refusalLabel;
    QLabel *m_pageLabel;
    QLabel *m_pageView;
    QScrollArea *m_pageArea;
    QPushButton *m_prior;
    QPushButton *m_next;
    BuiltInResult m_builtIn;
    int m_page = 0;
    QLabel *m_addressLabel;
    QLabel *m_parametersLabel;
    QLabel *m_zoomLabel;
    QString m_address;
    QString m_parameters;
    int m_autoAdjust = 1;
    int m_zoom = 100;
    QStringList m_operations;
};

} // namespace insa::report
