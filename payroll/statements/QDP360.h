#pragma once

#include "framework/forms/ReportViewerForm.h"

namespace insa::db {
class Connection;
}

// "급여명세서": the signed pay statement of one employee and pay run, opened with ReportParams.
// The definition depends on the pay month (ReportPayMonth): company information value 5E maps
// months to their own definitions ("202402=PAY_REP_sign_202402.mrd"); every other month, the
// empty one too, opens "PAY_REP_sign.mrd". Also opened by the year-end screens with the same
// fields.
class TfrmQDP360 : public insa::forms::TfrmReportViewer
{
    Q_OBJECT
public:
    explicit TfrmQDP360(QWidget *parent = nullptr);

    // Opens the statement of ReportPayMonth with ReportParams.
    void OpenStatement(insa::db::Connection &connection);
    // The definition of a pay month under the mapping read from information value 5E.
    static QString StatementDefinition(insa::db::Connection &connection, const QString &payMonth);

    QString ReportPayMonth;
};

// "daro청구서": the dorm bill of up to two employees of a pay run.
class TfrmQDP370 : public insa::forms::TfrmReportViewer
{
    Q_OBJECT
public:
    explicit TfrmQDP370(QWidget *parent = nullptr);
};
