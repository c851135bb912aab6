#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QSettings;

namespace insa::report {

// The HTTP report server that keeps the report definitions (.mrd). Its host is a setting of the
// installation: group [ReportServer], key Host of insa.ini in the program folder.
struct ReportServer
{
    QString host;

    static ReportServer fromSettings(const QSettings &settings);
    static ReportServer installed();

    // "http://" + host + ":8080/report/인사급여/" + the definition's file name.
    QString address(const QString &definition) const;
};

// Stand-in for the report-viewer control of the report forms ("Rdviewer401"). The control
// fetched a definition by its address and ran it with a parameter string ("/rp [v1][v2]..."); the
// stand-in shows the address and the parameter string exactly as given, and hands the address to
// the desktop's browser (QDesktopServices), where the report server shows the report.
class ReportViewer : public QWidget
{
    Q_OBJECT
public:
    explicit ReportViewer(QWidget *parent = nullptr);

    // Opens a definition with its parameter string; false when the browser could not be started.
    bool open(const QString &address, const QString &parameters);
    QString address() const { return m_address; }
    QString parameters() const { return m_parameters; }

private:
    QLabel *m_addressLabel;
    QLabel *m_parametersLabel;
    QString m_address;
    QString m_parameters;
};

} // namespace insa::report
