#pragma once

#include "platform/office/Sheet.h"

#include <QString>
#include <QStringList>

class QIODevice;

namespace insa::office {

// The .xls worksheet of the Excel buttons: a stream of BIFF records (beginning of file, code
// page, LABEL and NUMBER cells, end of file; layout in docs/formats.md). Row 0 holds the title,
// row 1 the captions of column groups when there are any, row 2 the column titles, rows 3 on the
// records. Texts are CP949, which the code-page record (949) names.
class BiffWriter
{
public:
    // Row and column numbers are 16-bit words.
    static constexpr int kMaxRow = 0xFFFF;
    static constexpr int kMaxColumn = 0xFFFF;
    // Row of the column groups' captions, of the column titles and of the first record.
    static constexpr int kBandRow = 1;
    static constexpr int kTitleRow = 2;
    static constexpr int kFirstRecordRow = 3;
    // The most records a sheet can take.
    static constexpr int kMaxRecords = kMaxRow - kFirstRecordRow + 1;
    // The longest text a LABEL record's word length can carry (record length n + 8).
    static constexpr int kMaxTextBytes = 0xFFFF - 8;

    struct Result
    {
        bool ok = false;
        // Why nothing (or not everything) was written; empty on success.
        QString error;
        // Cells (and the title) with characters CP949 lacks, written with '?'.
        int substitutedCells = 0;
        // Cells whose text was cut to kMaxTextBytes.
        int cutCells = 0;
    };

    // Checks the 16-bit limits before anything is written, so that a sheet too large for the
    // format gives an error and no file rather than a corrupt one. Empty when the sheet fits.
    static QString checkLimits(const Sheet &sheet);

    // Writes the whole sheet to the device; stops at the first write error (what was written
    // stays).
    static Result write(QIODevice &device, const Sheet &sheet);
    // Creates or truncates the file and writes the sheet. Nothing is created when the sheet
    // exceeds the limits.
    static Result writeFile(const QString &path, const Sheet &sheet);
};

} // namespace insa::office
