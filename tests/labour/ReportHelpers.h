#pragma once

// What the tests of the labour subsystems' built-in reports share: making a definition of a
// registry from a parameter string, reading its rows back, the text of its first PDF page, and
// the signed-in user's posts set to the HR department or outside it.

#include "framework/lib/EmpInfo.h"
#include "platform/report/BuiltInReport.h"
#include "platform/report/TableReport.h"
#include "tests/platform/print/PdfText.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace insa::test {

inline report::BuiltInResult makeReport(
    const report::BuiltInRegistry &registry, db::Connection &c, const QString &definition, const QString &params)
{
    const report::BuiltInReport *r = registry.find(definition);
    EXPECT_NE(r, nullptr) << definition.toStdString();
    return r ? report::BuiltInRegistry::run(*r, c, params) : report::BuiltInResult();
}

// "field|field..." of every row of a made report, after the row's kind ("" listed, "S" subtotal,
// "T" total) with `withKind`; with `wholeNumbers` a number prints without a fraction of zeros.
inline QStringList reportRows(
    report::BuiltInResult &made, const QStringList &fields, bool withKind = true, bool wholeNumbers = true)
{
    QStringList out;
    if (!made.source || !made.source->first())
        return out;
    do {
        QStringList row;
        if (withKind)
            row << made.source->fieldText(report::kRowKindField);
        for (const QString &f : fields) {
            const QString text = made.source->fieldText(f);
            bool number = false;
            const double d = text.toDouble(&number);
            row << (wholeNumbers && number && !text.contains(u'-') ? QString::number(d, 'g', 12) : text);
        }
        out << row.join(u'|');
    } while (made.source->next());
    return out;
}

// Writes the report as a PDF and returns the text of its first page.
inline QString reportPdfText(report::BuiltInResult &made)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    EXPECT_TRUE(made.report->exportPdf(path));
    return pdfPageTexts(path).value(0);
}

// The report's first page as the documentation's picture report_<definition>.png.
inline void writeReportPicture(report::BuiltInResult &made, const QString &definition)
{
    QString picture = QStringLiteral("report_") + definition;
    picture.chop(4);
    writePagePng(*made.report, 0, picture);
}

// The signed-in user's posts for the test's length: one post, of the HR department or not.
class SessionPosts
{
public:
    SessionPosts()
        : m_saved(SessionEmpInfo)
    {
        setHr(true);
    }
    ~SessionPosts() { SessionEmpInfo = m_saved; }
    void setHr(bool hr)
    {
        TQEmpInfo post;
        post.AffYN = hr;
        SessionEmpInfo = { post };
    }

private:
    QList<TQEmpInfo> m_saved;
};

} // namespace insa::test
