#pragma once

#include <QString>

#include <functional>

namespace insa::db {
class Query;
}

// The photo exports of the staff and labourer lists: one JPEG file per person, named by the
// person's number in upper case with ".JPEG", written unchanged into the installation's photo
// folder.

// The folder of [StaffList] PhotoFolder in insa.ini of the program folder (relative paths start at
// the program folder; default "img").
QString InstalledPhotoFolder();

struct PhotoExportCount
{
    int written = 0;
    int failed = 0;
};

// Writes the photo of every row of a query that has run (column 0 the number, column 1 the bytes)
// into the folder, which is created when missing; an existing file is overwritten. A number that
// `validNumber` refuses, or a file that cannot be written, is counted as failed and skipped.
PhotoExportCount WritePhotoFiles(
    insa::db::Query &rows, const QString &folder, const std::function<bool(const QString &)> &validNumber);
