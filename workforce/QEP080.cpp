/*
 * Prints a text file record by record in a fixed-pitch font. The constructor builds a detail band
 * with one field; loadFile cuts the file into lines and hands them to the report as a one-column
 * table, which RunReport then previews or prints. A file therefore has to be loaded before the
 * report is run.
 */
#include "workforce/QEP080.h"

#include "framework/lib/Programs.h"
#include "framework/print/StatementFont.h"
#include "platform/text/Cp949.h"

#include <QFile>
#include <stdexcept>

using namespace insa;

namespace {

// 13 pixels of a fixed-pitch font: 100 columns fill the 190 mm of A4 portrait between margins.
constexpr int kSampleColumns = 100;
constexpr double kSampleLineHeight = 4.2;

} // namespace

TfrmQEP080::TfrmQEP080(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmQEP080"));
    setWindowTitle(QStringLiteral("퇴직 전산매체 파일 샘플 출력"));
    hide();
    qrpDef.setTitle(windowTitle());
    qrpDef.setProgramId(QStringLiteral("QEP080"));
    qrpDef.setOrientation(QPageLayout::Portrait);
    qrpDef.setPageSize(QPageSize(QPageSize::A4));
    DetailBand1 = qrpDef.addBand(print::ReportBand::Detail, QStringLiteral("DetailBand1"), kSampleLineHeight);
    QFont font(print::statementFontFamily());
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSizeF(13 * 72.0 / 96.0);
    // LINE must match the column name of the table built in loadFile.
    qrrSample = DetailBand1->addField(QStringLiteral("qrrSample"),
        QRectF(0, 0, qrpDef.contentWidth(), kSampleLineHeight), QStringLiteral("LINE"), font);
}

TfrmQEP080::~TfrmQEP080() = default;

QStringList TfrmQEP080::sampleLines(const QByteArray &file, int columns)
{
    QStringList out;
    // A file that ends in CR yields an empty last piece, which is skipped like any other empty
    // record.
    for (const QByteArray &record : file.split('\r')) {
        if (record.isEmpty())
            continue;
        QString line;
        int width = 0;
        for (const QChar c : text::fromCp949(record).text) {
            const int w = c.unicode() < 0x80 ? 1 : 2;
            // The cut comes before the character that would not fit, so a wide one is never split:
            // at width 99 of 100 it moves to the next line. A record of 250 ASCII characters gives
            // lines of 100, 100 and 50.
            if (width + w > columns) {
                out << line;
                line.clear();
                width = 0;
            }
            line += c;
            width += w;
        }
        out << line;
    }
    return out;
}

void TfrmQEP080::loadFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("%1: %2").arg(path, file.errorString()).toStdString());
    QList<QStringList> rows;
    for (const QString &line : sampleLines(file.readAll(), kSampleColumns))
        rows << QStringList { line };
    m_lines = std::make_unique<print::TableSource>(QStringList { QStringLiteral("LINE") }, rows);
    // The report gets a plain pointer while m_lines keeps the ownership, so it has to be set anew
    // after every load.
    qrpDef.setSource(m_lines.get());
}

// The leading :: is needed, as the plain name would find this member instead of the free function.
void TfrmQEP080::RunReport(bool preview)
{
    ::RunReport(qrpDef, preview);
}
