/*
 * Gives the report query screens their common frame: the list form is stripped to a display panel
 * filled by a report viewer, which OpenQueryReport loads and opens.
 */
#include "payroll/ReportQuery.h"

#include "framework/settings/SettingsKit.h"
#include "payroll/reports/PayrollReports.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Panel.h"

#include <QLineEdit>

using namespace insa;

TfrmPayReportQuery::TfrmPayReportQuery(
    const QString &formName, const QString &caption, QVector<forms::ReportDefinition> definitions, QWidget *parent)
    : TfrmListForm(parent)
{
    setObjectName(formName);
    setWindowTitle(caption);
    for (QWidget *b : { bbtAdd, bbtEdit, bbtSave, bbtDelete, bbtPrint, bbtPreview, bbtExcel })
        settings::dropButton(b);
    grpExcel->hide();
    panInput->hide();
    panRecordCount->hide(); // a report has no rows of the screen's own
    AllowAdd = AllowEdit = AllowDelete = AllowPrint = AllowPreview = AllowExcel = 0;
    Viewer = new forms::TfrmReportViewer(QStringLiteral("frmReportViewer"), caption, std::move(definitions));
    Viewer->BuiltIns = &payroll::payrollReports();
    Viewer->EmbedIn(panDisp);
    // Qt makes the viewer a child of the panel here, so it is deleted together with the screen.
    panDisp->contentLayout()->addWidget(Viewer, 1);
    Rdviewer401 = Viewer->Rdviewer401;
}

void TfrmPayReportQuery::OpenQueryReport(const QString &kind, const QString &params)
{
    // Kind and parameters must both be set before OpenReport(), which takes no arguments.
    Viewer->ReportKind = kind;
    Viewer->ReportParams = params;
    Viewer->OpenReport();
}

namespace insa::payroll {

bool reportValuesAllowed(const QList<QLineEdit *> &edits)
{
    // Stops at the first edit with a bracket: '12[3' is refused and later edits are not looked at.
    // An empty list gives true.
    for (QLineEdit *e : edits) {
        if (e->text().contains(u'[') || e->text().contains(u']')) {
            TfrmZQI020::Refuse(
                e, QStringLiteral("검색조건에 [ ] 문자를 입력할 수 없습니다."), QStringLiteral("조건오류"));
            return false;
        }
    }
    return true;
}

} // namespace insa::payroll
