#pragma once

#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/reports/ReportRows.h"
#include "platform/data/DataSet.h"
#include "platform/print/Report.h"
#include "tests/platform/print/PdfText.h"
#include "tests/support/BuiltInReports.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace insa::test {

// The signed-in user of a built-in report test: an HR user (his own post sees every department)
// or an employee outside HR; the session is given back when the test ends.
class ReportSession
{
public:
    explicit ReportSession(const QString &empNo, bool hr)
        : m_posts(SessionEmpInfo)
        , m_empNo(SessionEmpNo)
    {
        TQEmpInfo post;
        post.AffYN = hr;
        SessionEmpInfo = { post };
        SessionEmpNo = empNo;
    }
    ~ReportSession()
    {
        SessionEmpInfo = m_posts;
        SessionEmpNo = m_empNo;
    }

private:
    QList<TQEmpInfo> m_posts;
    QString m_empNo;
};

// Makes a definition of a registry from the parameter string as its caller writes it.
inline report::BuiltInResult makeReport(
    const report::BuiltInRegistry &registry, db::Connection &c, const char *definition, const QString &params)
{
    const report::BuiltInReport *r = registry.find(QString::fromUtf8(definition));
    EXPECT_NE(r, nullptr) << definition;
    return r ? report::BuiltInRegistry::run(*r, c, params) : report::BuiltInResult();
}

// The text of the report's first page as its PDF holds it; also writes the page as the picture
// report_<definition without ".mrd">.
inline QString reportFirstPage(report::BuiltInResult &made, const char *definition)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    EXPECT_TRUE(made.report->exportPdf(path));
    QString picture = QStringLiteral("report_") + QString::fromUtf8(definition);
    picture.chop(4);
    writePagePng(*made.report, 0, picture);
    return pdfPageTexts(path).value(0);
}

} // namespace insa::test
