#pragma once

#include "platform/print/RecordSource.h"
#include "platform/print/Report.h"

#include <QWidget>
#include <memory>

// "퇴직 전산매체 파일 샘플 출력": the sample print of a written filing file. Each record of the
// file is printed on lines of its own in a fixed-pitch Korean font (the workstation's statement
// font), so that the fields stand in columns as in the file.
class TfrmQEP080 : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmQEP080(QWidget *parent = nullptr);
    ~TfrmQEP080() override;

    // Loads the records of the file (CP949, each ended by CR); throws std::runtime_error when the
    // file cannot be read.
    void loadFile(const QString &path);
    // Previews, or prints on the workstation's printer.
    void RunReport(bool preview);

    // The printed lines of the file's bytes: each record cut into pieces of `columns` columns (a
    // Hangul syllable takes two).
    static QStringList sampleLines(const QByteArray &file, int columns);

    insa::print::Report qrpDef;
    insa::print::ReportBand *DetailBand1 = nullptr;
    insa::print::ReportItem *qrrSample = nullptr;

private:
    std::unique_ptr<insa::print::TableSource> m_lines;
};
