#pragma once

#include "database/procs/settlement/FilingFile.h"

#include <QString>
#include <functional>
#include <memory>

class QWidget;
class TfrmQEP080;

// The writing of an electronic filing file on a settlement screen, shared by its filing files:
// the confirmation, the save dialog with the default name, the overwrite question, the wait
// window, the writing, the file's closing steps and the completion message; and the screen state
// of its filing: the last chosen file, whether a file was written, whether the searched year
// carries the file-created mark. The guards on the settlement data run before (the screen's).
class FilingRun
{
public:
    struct Spec
    {
        QString prefix; // of the default file name ("EA")
        QString yearCaption; // "퇴직년도 : " or "정산년도 : "
        QString year;
        QString waitText; // "퇴직소득 전산매체 파일생성중 입니다."
        QString bizNo; // the company's business number (default name)
    };

    // The path chosen in the save dialog of the latest attempt ("" after a cancelled dialog).
    QString LastFileName;
    // A file was written on the screen (since its last Cancel or cancelled creation).
    bool FileCreated = false;
    // The searched year carries the file-created mark.
    bool FileClosed = false;

    // Runs the sequence; the save dialog is owned by `owner` (the screen). `write` writes the file at the path (all or
    // nothing, see FixedWidthFile) and sets its mark; a procs::settlement::FilingRefused from it is shown with the
    // caption "생성불가", any other error goes on to the screen's error dialog. `closing` runs the screen's closing
    // steps (its search again) after FileCreated was set. True when the file was written.
    bool run(QWidget *owner, const Spec &spec, const std::function<void(const QString &path)> &write,
        const std::function<void()> &closing);

    // The sample print of LastFileName (Print asks first; Preview does not): each record on its
    // lines in a fixed-pitch Korean font, on the screen's sample form (TfrmQEP080 unless given).
    void printSample(QWidget *owner, bool preview,
        const std::function<std::unique_ptr<TfrmQEP080>(QWidget *owner)> &sampleForm = {}) const;
};

// The company's identity of the installation as the records carry it.
insa::procs::settlement::FilingCompany installedFilingCompany();
