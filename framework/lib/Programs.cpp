#include "framework/lib/Programs.h"

#include "framework/lib/DataModule.h"
#include "framework/lib/ProgramHost.h"
#include "platform/db/Query.h"
#include "platform/image/Jpeg.h"
#include "platform/print/DefaultPrinter.h"
#include "platform/print/Report.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/WindowPlacement.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMetaObject>
#include <QPixmap>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <stdexcept>

QString HandOverParam1;
QString HandOverParam2;

namespace {

// Cancel takes a screen from insert or edit to browse and from browse to idle; a screen whose
// Cancel stays enabled beyond that is not clicked for ever.
constexpr int kMaxCancelClicks = 3;

void callShowHandler(QWidget *screen)
{
    if (screen->metaObject()->indexOfMethod("FormShow()") >= 0)
        QMetaObject::invokeMethod(screen, "FormShow", Qt::DirectConnection);
}

} // namespace

void RefreshProgram(const QString &programId)
{
    ProgramHost *host = ProgramHost::instance();
    if (!host)
        return;
    const bool wasOpen = host->findProgram(programId) != nullptr;
    QWidget *screen = host->openProgram(programId);
    if (!screen)
        return;
    if (wasOpen) {
        if (auto *cancel = screen->findChild<QAbstractButton *>(QStringLiteral("bbtCancel"))) {
            for (int i = 0; i < kMaxCancelClicks && cancel->isEnabled(); ++i)
                cancel->click();
        }
    }
    // Tabs have no show event of their own when they are opened or activated: the show handler is
    // called here, for a newly opened screen as well as for one that was open.
    callShowHandler(screen);
}

void RunReport(insa::print::Report &report, bool preview, PreviewWindow window)
{
    using insa::widgets::Dialogs;
    if (preview) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageOrientation(report.orientation());
        printer.setPageSize(report.pageSize());
        QPrintPreviewDialog dialog(&printer, QApplication::activeWindow());
        dialog.setWindowTitle(report.title());
        if (window == PreviewWindow::Maximized)
            dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
        else
            insa::widgets::placeReadableCentred(&dialog);
        QObject::connect(
            &dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&report](QPrinter *p) { report.print(*p); });
        Dialogs::instance().execDialog(&dialog);
        return;
    }
    const insa::print::PrintOutcome outcome = insa::print::printOnDefaultPrinter(QApplication::activeWindow(), report);
    if (!outcome.printed())
        throw std::runtime_error(outcome.reason.toStdString());
}

QByteArray LoadLabPhoto(const QString &labNo, QLabel *image)
{
    image->clear();
    if (labNo.size() != 8)
        return {};
    if (!frmZZD000->dbsDB().isOpen() && !frmZZD000->ConnectDB())
        return {};
    insa::db::Query &query = frmZZD000->qryQuery();
    query.close();
    struct Close
    {
        insa::db::Query &query;
        ~Close() { query.close(); }
    } close { query };
    query.prepare(QStringLiteral("SELECT  LAB_NO, LAB_IMG  \n"
                                 "FROM    QG911DT          \n"
                                 "WHERE   LAB_NO = :pLAB_NO   "));
    query.bind(QStringLiteral("pLAB_NO"), labNo);
    query.exec();
    if (!query.next() || query.str(QStringLiteral("LAB_NO")).isEmpty())
        return {};
    const QByteArray bytes = query.bytes(QStringLiteral("LAB_IMG"));
    if (!insa::image::isJpeg(bytes))
        return {};
    // Decoded at the size the label shows it at when it scales its picture.
    const insa::image::JpegDecoded decoded
        = insa::image::decodeJpeg(bytes, image->hasScaledContents() ? image->size() : QSize());
    if (!decoded.ok())
        throw std::runtime_error("사진을 읽을 수 없습니다. (" + decoded.error.toStdString() + ")");
    image->setPixmap(QPixmap::fromImage(decoded.image));
    return bytes;
}
