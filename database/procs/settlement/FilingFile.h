#pragma once

#include "platform/text/FixedWidthRecord.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <stdexcept>

namespace insa::db {
class Connection;
class Query;
} // namespace insa::db

// What every electronic filing file of the settlement shares (docs/settlement.md "Filing files"):
// the company and contact values the records carry, the default file name, the header record A
// and the refusals of values that do not fit.
namespace insa::procs::settlement {

// The company's identity as the records carry it (the installation's [Company] settings).
struct FilingCompany
{
    QString name;
    QString repName;
    QString bizNo; // 10 digits
    QString corpNo; // 13 digits
    QString taxOfficeCode; // 3 digits
};

// The submitter of a file at the tax office's filing service and the contact who answers for it
// (company information values, docs/operations.md).
struct FilingContact
{
    QString submitterId; // "CLZW87" for the retirement income file, "VWOE66" for the others
    QString department;
    QString name;
    QString telephone;
};

// A file that cannot be written as it stands: the message goes to the user with the caption
// "생성불가" and nothing is written.
class FilingRefused : public std::runtime_error
{
public:
    explicit FilingRefused(const QString &message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// A stored amount in whole won, rounded half away from zero: the filing writer's one rounding
// rule for a stored decimal. NULL reads as 0.
qint64 filingAmount(const db::Query &q, const char *column);

// The default name of a file: the prefix, the first 7 characters of the business number, "." and
// its last 3 ("EA" and 1234567890 give "EA1234567.890").
QString filingFileName(const QString &prefix, const QString &bizNo);

// The refusal of a record whose field did not fit (too many digits, or a negative amount):
// "[C-78] 사원번호 : [10000001]" + CR + "항목의 값이 자리수를 넘으므로, 파일생성을 할수 없습니다."; for a
// text with a control character "항목에 줄바꿈이나 제어문자가 있으므로, 파일생성을 할수 없습니다.".
QString fieldRefusal(const text::FixedWidthRecord &record, const QString &empNo);
// Throws FilingRefused with fieldRefusal() when the record is invalid.
void requireValid(const text::FixedWidthRecord &record, const QString &empNo);

// How the company name and the contact's name and telephone of a submitter record stand in their
// fields: left-aligned in the settlement's files, right-aligned in the daily-income file.
enum class SubmitterTexts { Left, Right };

// The head that every submitter record A starts with: kind "A", the data code, the tax office,
// the submission date (yyyy-mm-dd or yyyymmdd), "2", the submitter's id padded to 20 bytes,
// "9000", the business number, the company name in `nameWidth` bytes, the contact's department
// (right-aligned), name and telephone (aligned as `texts` says).
text::FixedWidthRecord submitterHead(const QString &dataCode, const QString &submissionDate,
    const FilingCompany &company, const FilingContact &contact, int nameWidth,
    SubmitterTexts texts = SubmitterTexts::Left);
// Header record A of the retirement income and donation files: the head and "00001"; the caller
// appends the file's tail.
text::FixedWidthRecord submitterRecord(const QString &dataCode, const QString &submissionDate,
    const FilingCompany &company, const FilingContact &contact, int nameWidth);

// A text value that a written record carries other than it stands (cut to its field, or with
// characters CP949 lacks written as '?'): the employee of the record (empty for the records of
// the submitter and the totals), the field as the refusals name it ("C-12": the record's kind and
// the field's number) and what happened to the value. The file's writer hands them to a caller
// that asks (its last parameter) once the file is in place.
struct FilingWarning
{
    QString empNo;
    QString field;
    QString text;
    // The value as given, and whether it was cut (else written with '?').
    QString value;
    bool cut = true;
    bool operator==(const FilingWarning &) const = default;
};
using FilingWarnings = QVector<FilingWarning>;

// What the clerk is told once a file with warnings is in place (empty without warnings): a line
// per value in the form of the refusals ("[C-12] 사원번호 : [10000001]"), the value and what became
// of it, the first kFilingWarningLines of them and the number of the others.
constexpr int kFilingWarningLines = 20;
QString filingWarningsMessage(const FilingWarnings &warnings);

// The records of a file written one after the other (text::FixedWidthFile: a temporary file that
// replaces `path` only on close()). A record that is invalid throws FilingRefused naming the
// employee; a file error throws std::runtime_error. A writer destroyed unclosed drops the records.
class FilingWriter
{
public:
    FilingWriter(const QString &path, int recordLength);
    void write(const text::FixedWidthRecord &record, const QString &empNo = {});
    // Moves the file into place; then, given `warnings`, hands them the warnings().
    void close(FilingWarnings *warnings = nullptr);
    // The warnings of the records written, in the order of the file.
    const FilingWarnings &warnings() const { return m_warnings; }

private:
    text::FixedWidthFile m_file;
    FilingWarnings m_warnings;
};

// Runs `sql` once per chunk of up to 500 keys, ":pKEYS" in its text standing for the chunk's
// bound keys; `bind` binds its other parameters. Returns the rows changed.
int execForKeys(db::Connection &connection, const QString &sql, const QStringList &keys,
    const std::function<void(db::Query &)> &bind);

// A file's company values that a record cannot do without: the business number (10 digits) and
// the tax office (3 digits). Throws FilingRefused naming the setting.
void requireCompany(const FilingCompany &company);

} // namespace insa::procs::settlement
