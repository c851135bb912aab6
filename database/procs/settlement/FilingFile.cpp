/*
 * Holds the steps that the filing files share: checking the company's numbers, building the head
 * of record A, and writing records while collecting what was altered in them. FilingWriter
 * validates each record before it writes it, so a refused record never reaches the file, and it
 * hands over its warnings after the file has closed. filingWarningsMessage() then turns those into
 * the text for the clerk. execForKeys() stands apart and runs a statement over a long key list in
 * chunks.
 */
#include "database/procs/settlement/FilingFile.h"

#include "platform/db/Query.h"

#include <QRegularExpression>

namespace insa::procs::settlement {

qint64 filingAmount(const db::Query &q, const char *column)
{
    return q.decimal(QLatin1String(column)).rounded(0).toInt64();
}

QString filingFileName(const QString &prefix, const QString &bizNo)
{
    // The two parts meet without overlap or gap at exactly ten characters, the length
    // requireCompany() insists on.
    return prefix + bizNo.left(7) + u'.' + bizNo.right(3);
}

namespace {

// A field of a record as the messages name it: the record's kind (its first byte), "-" and the
// field's number ("C-78").
QString recordField(const text::FixedWidthRecord &record, int field)
{
    return QString::fromLatin1(record.bytes().left(1)) + u'-' + QString::number(field);
}

} // namespace

QString fieldRefusal(const text::FixedWidthRecord &record, const QString &empNo)
{
    // Both values go into one arg() call, so a percent sign in the employee number is not taken
    // for another placeholder.
    return (record.errorIsControlCharacter()
            ? QStringLiteral("[%1] 사원번호 : [%2]\r항목에 줄바꿈이나 제어문자가 있으므로, 파일생성을 할수 없습니다.")
            : QStringLiteral("[%1] 사원번호 : [%2]\r항목의 값이 자리수를 넘으므로, 파일생성을 할수 없습니다."))
        .arg(recordField(record, record.errorField()), empNo);
}

void requireValid(const text::FixedWidthRecord &record, const QString &empNo)
{
    if (!record.isValid())
        throw FilingRefused(fieldRefusal(record, empNo));
}

text::FixedWidthRecord submitterHead(const QString &dataCode, const QString &submissionDate,
    const FilingCompany &company, const FilingContact &contact, int nameWidth, SubmitterTexts texts)
{
    // The alignment is captured once for the three fields that vary. The record is returned so
    // that a call can continue the chain; the department is right-aligned in both cases.
    const auto text
        = [right = texts == SubmitterTexts::Right](text::FixedWidthRecord &r, const QString &value,
              int width) -> text::FixedWidthRecord & { return right ? r.right(value, width) : r.left(value, width); };
    text::FixedWidthRecord r;
    r.literal(QStringLiteral("A"))
        .literal(dataCode)
        .right(company.taxOfficeCode, 3)
        .date(submissionDate)
        .literal(QStringLiteral("2"))
        .filler(6)
        .left(contact.submitterId, 20)
        .literal(QStringLiteral("9000"))
        .right(company.bizNo, 10);
    text(r, company.name, nameWidth).right(contact.department, 30);
    text(text(r, contact.name, 30), contact.telephone, 15);
    return r;
}

text::FixedWidthRecord submitterRecord(const QString &dataCode, const QString &submissionDate,
    const FilingCompany &company, const FilingContact &contact, int nameWidth)
{
    text::FixedWidthRecord r = submitterHead(dataCode, submissionDate, company, contact, nameWidth);
    r.literal(QStringLiteral("00001"));
    return r;
}

FilingWriter::FilingWriter(const QString &path, int recordLength)
{
    if (!m_file.open(path, recordLength))
        throw std::runtime_error(m_file.errorString().toStdString());
}

void FilingWriter::write(const text::FixedWidthRecord &record, const QString &empNo)
{
    requireValid(record, empNo);
    if (!m_file.write(record))
        throw std::runtime_error(m_file.errorString().toStdString());
    // The warnings and their details are parallel lists, read by the same index. They are kept
    // once the record has been written, so they describe records that are in the file.
    for (qsizetype i = 0; i < record.warnings().size(); ++i) {
        const auto &detail = record.warningDetails().at(i);
        m_warnings.push_back(
            { empNo, recordField(record, detail.field), record.warnings().at(i), detail.value, detail.cut });
    }
}

void FilingWriter::close(FilingWarnings *warnings)
{
    // When closing fails the exception leaves the caller's list untouched.
    if (!m_file.close())
        throw std::runtime_error(m_file.errorString().toStdString());
    if (warnings)
        *warnings = m_warnings;
}

QString filingWarningsMessage(const FilingWarnings &warnings)
{
    if (warnings.isEmpty())
        return {};
    QStringList lines { QStringLiteral("파일은 생성되었으나, 다음 항목은 입력된 값 그대로 기록되지 않았습니다."),
        QString() };
    // 23 warnings give 20 lines and a last one saying "외 3건".
    for (qsizetype i = 0; i < warnings.size() && i < kFilingWarningLines; ++i) {
        const FilingWarning &w = warnings.at(i);
        QString line = QStringLiteral("[%1]").arg(w.field);
        if (!w.empNo.isEmpty())
            line += QStringLiteral(" 사원번호 : [%1]").arg(w.empNo);
        // Each piece fills its own placeholder before it is appended, so "%1" inside a filed value
        // stays as it is.
        line += QStringLiteral(" \"%1\" ").arg(w.value);
        line += w.cut ? QStringLiteral("자리수를 넘어 잘림") : QStringLiteral("파일에 쓸 수 없는 글자를 '?'로 기록");
        lines << line;
    }
    if (warnings.size() > kFilingWarningLines)
        lines << QStringLiteral("외 %1건").arg(warnings.size() - kFilingWarningLines);
    return lines.join(u'\r');
}

// 1200 keys run as 500, 500 and 200; an empty list runs nothing and returns 0. No transaction is
// opened here, so the chunks stand or fall together only if the caller holds one.
int execForKeys(db::Connection &connection, const QString &sql, const QStringList &keys,
    const std::function<void(db::Query &)> &bind)
{
    constexpr int kChunk = 500;
    int changed = 0;
    for (qsizetype from = 0; from < keys.size(); from += kChunk) {
        const QStringList chunk = keys.mid(from, kChunk);
        QStringList params;
        // The names pK0, pK1 and so on are taken by the keys, so the statement's other parameters
        // must not use them.
        for (qsizetype i = 0; i < chunk.size(); ++i)
            params << QStringLiteral(":pK%1").arg(i);
        // replace() changes the string in place, and the next chunk needs the marker again, hence
        // the copy.
        QString text = sql;
        db::Query q(connection, text.replace(QStringLiteral(":pKEYS"), params.join(QStringLiteral(", "))));
        // Each chunk has a new query, so the other parameters are bound again every time.
        bind(q);
        for (qsizetype i = 0; i < chunk.size(); ++i)
            q.bind(QStringLiteral("pK%1").arg(i), chunk.at(i));
        q.exec();
        changed += q.rowsAffected();
    }
    return changed;
}

void requireCompany(const FilingCompany &company)
{
    // Digits alone pass: a number written with hyphens, such as 123-45-67890, is refused.
    static const QRegularExpression bizNo(QStringLiteral("^[0-9]{10}$"));
    static const QRegularExpression office(QStringLiteral("^[0-9]{3}$"));
    if (!bizNo.match(company.bizNo).hasMatch())
        throw FilingRefused(QStringLiteral("사업자등록번호([Company] BizNo)를 10자리 숫자로 설정하세요."));
    if (!office.match(company.taxOfficeCode).hasMatch())
        throw FilingRefused(QStringLiteral("세무서코드([Company] TaxOfficeCode)를 3자리 숫자로 설정하세요."));
}

} // namespace insa::procs::settlement
