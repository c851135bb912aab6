/*
 * Each viewer only hands its name, title and table of report kinds to the common base, which opens
 * the definition matching the kind; a viewer with a single definition lists it under an empty
 * kind. openYearEndReceipt shows the use: create, set the parameters, open, show.
 */
#include "settlement/ReportViewers.h"

using insa::forms::kAnyOtherKind;

TfrmQEP014::TfrmQEP014(QWidget *parent)
    : TfrmReportViewer(QStringLiteral("frmQEP014"), QStringLiteral("퇴직소득원천징수영수증"),
        { { QStringLiteral("1"), QStringLiteral("emp_end(소득자)_2017.mrd") },
            { QStringLiteral("2"), QStringLiteral("emp_end_2017.mrd") },
            { kAnyOtherKind, QStringLiteral("emp_end_2017(보고).mrd") } },
        parent)
{
}

TfrmQEP015::TfrmQEP015(QWidget *parent)
    : TfrmReportViewer(QStringLiteral("frmQEP015"), QStringLiteral("퇴직급여 정산내역"),
        { { QStringLiteral("1"), QStringLiteral("emp_end_detail.mrd") },
            { kAnyOtherKind, QStringLiteral("emp_pay_end.mrd") } },
        parent)
{
}

TfrmQEP113::TfrmQEP113(QWidget *parent)
    : TfrmReportViewer(QStringLiteral("frmQEP113"), QStringLiteral("소득공제신고서"),
        { { QString(), QStringLiteral("tax_print.mrd") } }, parent)
{
    // Replaces the folder the base would use, early enough for any caller's OpenReport.
    ReportFolder = QStringLiteral("REPORT");
}

TfrmQEP140_4::TfrmQEP140_4(QWidget *parent)
    : TfrmReportViewer(QStringLiteral("frmQEP140_4"), QStringLiteral("영수증출력"),
        { { QString(), QStringLiteral("yearend.mrd") } }, parent)
{
    resize(1029, 724);
}

TfrmQEP165::TfrmQEP165(QWidget *parent)
    : TfrmReportViewer(QStringLiteral("frmQEP165"), QStringLiteral("근로소득 간이지급명세서"),
        { { QString(), QStringLiteral("간이지급명세서.mrd") } }, parent)
{
}

void insa::settlement::openYearEndReceipt(
    const QString &year, const QString &empNo, const QString &type, const QString &copy)
{
    auto *viewer = new TfrmQEP140_4();
    viewer->CopyKind = copy;
    // Year 2023, employee E0000001, type 1 and copy 2 give "/rp [2023] [E0000001] [1] [2]"; the
    // order is fixed by position, and the text must be complete before OpenReport.
    viewer->ReportParams = QStringLiteral("/rp [") + year + QStringLiteral("] [") + empNo + QStringLiteral("] [") + type
        + QStringLiteral("] [") + copy + QStringLiteral("]");
    viewer->OpenReport();
    viewer->show();
}
