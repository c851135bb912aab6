#pragma once

#include "database/procs/settlement/FilingFile.h"

#include <QString>
#include <QVector>
#include <optional>

namespace insa::db {
class Connection;
}

// The medical expense filing file of a settlement year (screens QEI150 and QEI160): one record
// per medical expense line of the employees whose year-end settlement is computed and claims a
// medical deduction. Rules in docs/settlement.md "Medical expense file".
namespace insa::procs::settlement {

// The two shapes of the file: the filing screen's, 237 bytes with the lines of code '1' merged per
// patient and baby flag; and the half-year screen's copy, 251 bytes with every line on its own.
enum class MedicalFileVariant { PerPatient, PerLine };

// One medical line as the record reads it: readable resident numbers, amounts as whole won.
struct MedicalLine
{
    QString empNo, empSocId, empName, cntryIoType;
    int seqNo = 0; // 0 for a merged line
    QString provReno, provName, mediCode, famiResi, famiRera, handOld, babyYn, preBabyYn;
    qint64 provCoun = 0, provPaym = 0;
};

// The lines of the year in file order, of the employees with a computed settlement whose medical
// deductions (YCAL_TAXD_13_MEDI_LDAMT + YCAL_TAXD_13_MEDI_OBS_LDAMT) are above 0.
QVector<MedicalLine> medicalLines(db::Connection &connection, const QString &year, MedicalFileVariant variant);

// The submission date of the records from the text of the edit "의료비 지급명세 제출년월일"
// ("yyyy/mm/dd"): "" when nothing is typed (eight blanks in the record), yyyymmdd for a valid
// date, nullopt for any other text.
std::optional<QString> medicalSubmissionDate(const QString &text);

int medicalRecordLength(MedicalFileVariant variant);

// The record of a line; `serial` is its place in the file, from 1; `submissionDate` yyyymmdd or "".
text::FixedWidthRecord medicalRecord(const MedicalLine &line, int serial, const QString &submissionDate,
    const QString &year, const FilingCompany &company, MedicalFileVariant variant);

// Writes the year's file to `path`, all or nothing (a temporary file replaces `path` on success).
// Throws FilingRefused for a record whose value does not fit, std::runtime_error for a file error.
// Returns the records written.
int writeMedicalFile(db::Connection &connection, const QString &path, const QString &year,
    const QString &submissionDate, const FilingCompany &company, MedicalFileVariant variant,
    FilingWarnings *warnings = nullptr);

} // namespace insa::procs::settlement
