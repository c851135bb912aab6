/*
 * Saves a sheet as an .xls file in two ways that share forceXlsExtension, the limit check and
 * BiffWriter. exportToXls talks to the user at each step and reports how far it got through its
 * outcome; exportXlsQuiet asks at most for a name and packs path or failure into one string. In
 * both, the extension is fixed before the path is used, and the limits are checked before anything
 * is written.
 */
#include "platform/office/XlsExport.h"

#include "platform/office/BiffWriter.h"
#include "platform/widgets/Dialogs.h"

#include <QDir>
#include <QFileInfo>

namespace insa::office {

using widgets::Dialogs;

namespace xls {

QString overwriteQuestion(const QString &fileName)
{
    return QStringLiteral("이미 존재하는 파일(") + fileName + QStringLiteral(") 입니다.") + u'\r' + u'\r'
        + QStringLiteral("새 내용으로 덮어쓰겠습니까?");
}

QString openQuestion(const QString &fileName)
{
    return QStringLiteral("저장한 파일(") + fileName + QStringLiteral(")을 Excel로 불러 오겠습니까?");
}

QString notOpenedText(const QString &path)
{
    return kNotInstalled + u'\r' + u'\r' + QStringLiteral("저장한 파일: ") + QDir::toNativeSeparators(path);
}

QString exportFileName(const QString &caption, const QDate &day, const QString &fallback)
{
    QString name = caption.trimmed();
    if (name.isEmpty())
        return fallback;
    // Replacement is one for one, so the length stays: caption "a/b:c" on 15 December 2026 gives
    // "a_b_c_20261215". Control characters below the space are replaced too.
    for (QChar &c : name)
        if (c < u' ' || QStringView(u"/\\:*?\"<>|").contains(c))
            c = u'_';
    return name + u'_' + day.toString(QStringLiteral("yyyyMMdd"));
}

QString substitutedNote(int cells)
{
    return QStringLiteral("Excel 파일에 쓸 수 없는 글자를 '?'로 바꾸어 저장했습니다. (%L1칸)").arg(cells);
}

} // namespace xls

QString forceXlsExtension(const QString &path)
{
    const QFileInfo info(path);
    if (info.suffix().toLower() == QLatin1String("xls"))
        return path;
    // The suffix is what follows the last dot. For "plan.v2.xlsx" the cut removes its four letters
    // and the dot, leaving "plan.v2" and giving "plan.v2.xls".
    const QString suffix = info.suffix();
    // Only the file name's own extension is replaced, never a dot in a folder name.
    const QString base = suffix.isEmpty() ? path : path.left(path.size() - suffix.size() - 1);
    return base + QStringLiteral(".xls");
}

XlsExportOutcome exportToXls(const Sheet &sheet, const XlsExportContext &context)
{
    Dialogs &dialogs = Dialogs::instance();
    auto status = [&](const QString &text) {
        if (context.showStatus)
            context.showStatus(text);
    };
    // Checked before the save dialog, so nobody picks a name for a sheet that cannot be written.
    const QString tooLarge = BiffWriter::checkLimits(sheet);
    if (!tooLarge.isEmpty()) {
        dialogs.messageBox(
            context.owner, QMessageBox::Critical, xls::kWriteErrorCaption, tooLarge, QMessageBox::Ok, QMessageBox::Ok);
        return XlsExportOutcome::TooLarge;
    }
    QString path = dialogs.saveFileName(context.owner, QString(), context.defaultFileName, xls::kFilter);
    if (path.isEmpty()) {
        status(xls::kNoFileName);
        return XlsExportOutcome::Cancelled;
    }
    // Must come before the existence test: for a chosen "plan", the question and the write both
    // have to concern "plan.xls".
    path = forceXlsExtension(path);
    const QString name = QFileInfo(path).fileName();
    if (QFileInfo::exists(path)
        && dialogs.messageBox(context.owner, QMessageBox::Question, xls::kOverwriteCaption,
               xls::overwriteQuestion(name), QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
            != QMessageBox::Yes)
        return XlsExportOutcome::OverwriteDeclined;

    const BiffWriter::Result written = BiffWriter::writeFile(path, sheet);
    if (!written.ok) {
        dialogs.messageBox(context.owner, QMessageBox::Critical, xls::kWriteErrorCaption, xls::kWriteError,
            QMessageBox::Ok, QMessageBox::Ok);
        return XlsExportOutcome::WriteFailed;
    }
    // Substitutions do not change the outcome, since the file is complete; the user only gets a
    // note.
    if (written.substitutedCells > 0)
        status(xls::substitutedNote(written.substitutedCells));

    if (dialogs.messageBox(context.owner, QMessageBox::Question, xls::kOpenCaption, xls::openQuestion(name),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return XlsExportOutcome::Written;
    // A context with an empty `open` counts as a failed opening. The file stays, and the message
    // names its path.
    if (!context.open || !context.open(path)) {
        dialogs.messageBox(context.owner, QMessageBox::Critical, xls::kNotInstalledCaption, xls::notOpenedText(path),
            QMessageBox::Ok, QMessageBox::Ok);
        return XlsExportOutcome::OpenFailed;
    }
    return XlsExportOutcome::Opened;
}

QString exportXlsQuiet(QWidget *owner, Sheet sheet, bool askFileName, const QString &fileName)
{
    QString path = fileName;
    if (askFileName)
        path = Dialogs::instance().saveFileName(owner, QString(), fileName, xls::kFilter);
    if (path.isEmpty())
        return xls::kQuietNoFileName;
    path = forceXlsExtension(path);
    // `sheet` is a copy, so the caller's flag is untouched. It is set first so that the limit
    // check and the writer see the same sheet.
    sheet.hasTitle = !sheet.title.isEmpty();
    const QString tooLarge = BiffWriter::checkLimits(sheet);
    if (!tooLarge.isEmpty())
        return QStringLiteral("^") + tooLarge;
    if (!BiffWriter::writeFile(path, sheet).ok)
        return xls::kQuietWriteError;
    return QFileInfo(path).absoluteFilePath();
}

} // namespace insa::office
