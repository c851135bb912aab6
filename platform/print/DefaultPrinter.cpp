/*
 * Finds a printer, lets a callback paint on it and reports the end as an outcome with a Korean
 * reason. The report version only sets up a printer and passes Report::print() as that callback.
 */
#include "platform/print/DefaultPrinter.h"

#include "platform/print/Report.h"
#include "platform/widgets/Dialogs.h"

#include <QPrinter>

namespace insa::print {

namespace {

const QString kNoDefaultPrinter = QStringLiteral("기본 프린터가 지정되지 않았습니다.");

QString refusedBy(const QPrinter &printer)
{
    // Asked first, because a print to a file is named by its file and not by a printer.
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return QStringLiteral("PDF 파일[") + printer.outputFileName() + QStringLiteral("]을 만들지 못했습니다.");
    if (printer.printerName().isEmpty())
        return QStringLiteral("프린터에 출력하지 못했습니다.");
    return QStringLiteral("프린터[") + printer.printerName() + QStringLiteral("]에 출력하지 못했습니다.");
}

} // namespace

PrintOutcome printOnDefaultPrinter(QWidget *parent, QPrinter &printer, const std::function<bool(QPrinter &)> &paint)
{
    widgets::Dialogs &dialogs = widgets::Dialogs::instance();
    if (!dialogs.defaultPrinter(&printer)) {
        const bool offered
            = dialogs.messageBox(parent, QMessageBox::Question, QStringLiteral("출력"),
                  kNoDefaultPrinter + QStringLiteral("\r프린터를 선택하거나 PDF 파일로 저장하시겠습니까?"),
                  QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
            == QMessageBox::Yes;
        // The dialog opens only after a Yes. Declining the offer and cancelling the dialog both
        // end as NotChosen, before anything is painted.
        if (!offered || !dialogs.printerDialog(parent, &printer))
            return { PrintOutcome::NotChosen, kNoDefaultPrinter };
    }
    if (!paint(printer))
        return { PrintOutcome::Failed, refusedBy(printer) };
    return { PrintOutcome::Printed, QString() };
}

PrintOutcome printOnDefaultPrinter(QWidget *parent, Report &report)
{
    QPrinter printer(QPrinter::HighResolution);
    // The paper is set here so that a printer dialog starts from the report's own; Report::print()
    // sets it again afterwards.
    printer.setPageOrientation(report.orientation());
    printer.setPageSize(report.pageSize());
    // The printer dialog names the PDF file it offers after the document.
    printer.setDocName(report.title());
    return printOnDefaultPrinter(parent, printer, [&report](QPrinter &p) { return report.print(p); });
}

} // namespace insa::print
