#pragma once

#include "framework/forms/ReportViewerForm.h"

// The settlement's report-viewer prints. Each opens a definition of the report server's folder
// "인사급여" with the parameter string its caller sets; a caller creates one per request without
// an owner, sets ReportParams (and the form's kind), calls OpenReport and shows it beside itself.
// Their constructors read nothing of the database: the hidden start-up forms are built at every
// start.

// "퇴직소득원천징수영수증": the retirement income withholding receipt, one of three copies chosen
// by CopyKind: "1" the earner's copy, "2" the issuer's copy, anything else the report copy.
// ReportParams "/rp [employee] [type] [from] [to]".
class TfrmQEP014 : public insa::forms::TfrmReportViewer
{
    Q_OBJECT
public:
    explicit TfrmQEP014(QWidget *parent = nullptr);

    // The copy is the kind of definition the viewer opens.
    QString &CopyKind = ReportKind;
};

// "퇴직급여 정산내역": ReportKind "1" the settlement detail, anything else the payment statement.
// ReportParams "/rp [employee]".
class TfrmQEP015 : public insa::forms::TfrmReportViewer
{
    Q_OBJECT
public:
    explicit TfrmQEP015(QWidget *parent = nullptr);
};

// "소득공제신고서", the income-deduction declaration of a year, in the server's folder "REPORT":
// ReportParams "/rp [year] [employee]".
class TfrmQEP113 : public insa::forms::TfrmReportViewer
{
    Q_OBJECT
public:
    explicit TfrmQEP113(QWidget *parent = nullptr);
};

// "영수증출력", the earned-income withholding receipt of a year: ReportParams
// "/rp [year] [employee] [type] [copy]". CopyKind is carried for the caller only: the caller puts
// the copy into the parameters itself.
class TfrmQEP140_4 : public insa::forms::TfrmReportViewer
{
    Q_OBJECT
public:
    explicit TfrmQEP140_4(QWidget *parent = nullptr);

    QString CopyKind;
};

// "근로소득 간이지급명세서", the half-year simplified pay statement: ReportParams
// "/rp [first month] [last month] [half] [last day][first day][copy]".
class TfrmQEP165 : public insa::forms::TfrmReportViewer
{
    Q_OBJECT
public:
    explicit TfrmQEP165(QWidget *parent = nullptr);
};

namespace insa::settlement {

// Opens the year-end receipt of the report server in a new viewer window beside the caller:
// "/rp [year] [employee] [type] [copy]", the copy also kept as the viewer's CopyKind.
void openYearEndReceipt(const QString &year, const QString &empNo, const QString &type, const QString &copy);

} // namespace insa::settlement
