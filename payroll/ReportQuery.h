#pragma once

#include "framework/forms/ListForm.h"
#include "framework/forms/ReportViewerForm.h"
#include "framework/lib/WorkPeriod.h"

#include <QList>

class QLineEdit;

// The payroll query screens whose report the report server lays out: the screen collects the
// search values and opens the report in its viewer, which fills the display panel (a
// TfrmReportViewer held as a child control, its control Rdviewer401). Search, Cancel and Close
// remain; the other buttons are dropped.
class TfrmPayReportQuery : public TfrmListForm
{
    Q_OBJECT
public:
    TfrmPayReportQuery(const QString &formName, const QString &caption,
        QVector<insa::forms::ReportDefinition> definitions, QWidget *parent = nullptr);

    // Opens the definition of `kind` (empty for a single-definition screen) with `params`.
    void OpenQueryReport(const QString &kind, const QString &params);

    insa::forms::TfrmReportViewer *Viewer = nullptr;
    insa::report::ReportViewer *Rdviewer401 = nullptr;
    TQWorkVar WorkVar;
};

namespace insa::payroll {

// A search value holding "[" or "]" would shift the report's bracketed parameters: the first
// such edit refuses it with "검색조건에 [ ] 문자를 입력할 수 없습니다." (caption "조건오류") and
// takes the focus; true when every value may go into a parameter string.
bool reportValuesAllowed(const QList<QLineEdit *> &edits);

} // namespace insa::payroll
