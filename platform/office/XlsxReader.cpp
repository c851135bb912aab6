#include "platform/office/XlsxReader.h"

#include <QDate>
#include <QFile>
#include <QHash>
#include <QXmlStreamReader>

#include <zip.h>

#include <memory>

namespace insa::office {

namespace {

struct ZipCloser
{
    void operator()(zip_t *z) const { zip_discard(z); }
};

std::optional<QByteArray> entry(zip_t *zip, const QString &name)
{
    zip_stat_t st;
    const QByteArray path = name.toUtf8();
    if (zip_stat(zip, path.constData(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        return std::nullopt;
    zip_file_t *f = zip_fopen(zip, path.constData(), 0);
    if (!f)
        return std::nullopt;
    QByteArray data(qsizetype(st.size), Qt::Uninitialized);
    const zip_int64_t read = zip_fread(f, data.data(), st.size);
    zip_fclose(f);
    if (read != zip_int64_t(st.size))
        return std::nullopt;
    return data;
}

// The text of the element the reader stands on, with the texts of its <t> children (rich text).
QString texts(QXmlStreamReader &xml)
{
    QString out;
    const QString endName = xml.name().toString();
    while (xml.readNext() != QXmlStreamReader::Invalid) {
        if (xml.isEndElement() && xml.name() == endName)
            break;
        if (xml.isStartElement() && xml.name() == QLatin1String("t"))
            out += xml.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    return out;
}

// "C12" -> column 2 (0-based).
int columnOf(const QString &ref)
{
    int column = 0;
    for (const QChar c : ref) {
        if (!c.isLetter())
            break;
        column = column * 26 + (c.toUpper().unicode() - 'A' + 1);
    }
    return column - 1;
}

int rowOf(const QString &ref)
{
    int i = 0;
    while (i < ref.size() && ref.at(i).isLetter())
        ++i;
    return ref.mid(i).toInt() - 1;
}

// The path of the first worksheet: workbook.xml names it, its relations give the part.
QString firstSheetPath(zip_t *zip)
{
    const QString fallback = QStringLiteral("xl/worksheets/sheet1.xml");
    const std::optional<QByteArray> book = entry(zip, QStringLiteral("xl/workbook.xml"));
    const std::optional<QByteArray> rels = entry(zip, QStringLiteral("xl/_rels/workbook.xml.rels"));
    if (!book || !rels)
        return fallback;
    QString id;
    QXmlStreamReader b(*book);
    while (!b.atEnd() && id.isEmpty())
        if (b.readNext() == QXmlStreamReader::StartElement && b.name() == QLatin1String("sheet"))
            for (const QXmlStreamAttribute &a : b.attributes())
                if (a.name() == QLatin1String("id"))
                    id = a.value().toString();
    QXmlStreamReader r(*rels);
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == QLatin1String("Relationship")
            && r.attributes().value(QStringLiteral("Id")) == id) {
            QString target = r.attributes().value(QStringLiteral("Target")).toString();
            return target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
        }
    return fallback;
}

} // namespace

std::optional<QList<QStringList>> readFirstSheet(const QString &file, int dateRow)
{
    int error = 0;
    std::unique_ptr<zip_t, ZipCloser> zip(zip_open(QFile::encodeName(file).constData(), ZIP_RDONLY, &error));
    if (!zip)
        return std::nullopt;
    QStringList shared;
    if (const std::optional<QByteArray> strings = entry(zip.get(), QStringLiteral("xl/sharedStrings.xml"))) {
        QXmlStreamReader xml(*strings);
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("si"))
                shared << texts(xml);
    }
    const std::optional<QByteArray> sheet = entry(zip.get(), firstSheetPath(zip.get()));
    if (!sheet)
        return std::nullopt;
    QList<QStringList> rows;
    QXmlStreamReader xml(*sheet);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("c"))
            continue;
        const QString ref = xml.attributes().value(QStringLiteral("r")).toString();
        const QString type = xml.attributes().value(QStringLiteral("t")).toString();
        QString value;
        while (!(xml.readNext() == QXmlStreamReader::EndElement && xml.name() == QLatin1String("c")) && !xml.atEnd()) {
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("v"))
                value = xml.readElementText();
            else if (xml.name() == QLatin1String("is"))
                value = texts(xml);
        }
        if (type == QLatin1String("s"))
            value = shared.value(value.toInt());
        const int row = rowOf(ref), column = columnOf(ref);
        if (row < 0 || column < 0)
            continue;
        bool whole = false;
        const int serial = value.toInt(&whole);
        if (row == dateRow && type.isEmpty() && whole && serial >= 20000)
            value = QDate(1899, 12, 30).addDays(serial).toString(QStringLiteral("yyyy-MM-dd"));
        while (rows.size() <= row)
            rows << QStringList();
        QStringList &cells = rows[row];
        while (cells.size() <= column)
            cells << QString();
        cells[column] = value;
    }
    if (xml.hasError())
        return std::nullopt;
    return rows;
}

} // namespace insa::office
