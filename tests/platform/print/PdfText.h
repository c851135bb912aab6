#pragma once

// Test helpers for print output: the text of a PDF's pages through pdftotext (poppler-utils),
// and a PNG of a page for looking at it.

#include "platform/print/Report.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <gtest/gtest.h>

namespace insa::test {

// The text of each page of the PDF; empty, and the test failed, when pdftotext is missing or fails
// (scripts/setup installs poppler-utils).
inline QStringList pdfPageTexts(const QString &pdf)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty()) {
        ADD_FAILURE() << "pdftotext is missing: install poppler-utils (scripts/setup does)";
        return {};
    }
    QProcess p;
    p.start(tool, { QStringLiteral("-layout"), pdf, QStringLiteral("-") });
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext could not read " << pdf.toStdString();
        return {};
    }
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// Writes the page as <name>.png into the test's working folder (the build tree) and returns the
// path, so that a developer can look at the layout.
inline QString writePagePng(print::Report &report, int page, const QString &name)
{
    // Into the pictures folder of the documentation when asked (INSA_SCREEN_PNG_DIR), else here.
    const QDir dir(qEnvironmentVariable("INSA_SCREEN_PNG_DIR", QDir::currentPath()));
    const QString path = dir.filePath(name + QStringLiteral(".png"));
    return report.renderPage(page, 96).save(path) ? path : QString();
}

} // namespace insa::test
