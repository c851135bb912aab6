#pragma once

#include <QString>
#include <functional>

class QPrinter;
class QWidget;

namespace insa::print {

class Report;

// How a print on the default printer ended.
struct PrintOutcome
{
    enum Result {
        Printed,
        // No default printer, and the user chose none in the printer dialog offered instead.
        NotChosen,
        // The printer or the file chosen refused the document.
        Failed,
    };
    Result result = NotChosen;
    // Why nothing was printed, in the user's words; empty once printed.
    QString reason;

    bool printed() const { return result == Printed; }
};

// Prints on the workstation's default printer without asking. Where there is none (a served
// session, a workstation without printers) the user is told so and offered the printer dialog, in
// which he picks a printer or a PDF file. `paint` draws the document on the printer it is given
// and answers false when the printer refused it.
PrintOutcome printOnDefaultPrinter(QWidget *parent, QPrinter &printer, const std::function<bool(QPrinter &)> &paint);
// The same for a report, on a printer set to its orientation and paper.
PrintOutcome printOnDefaultPrinter(QWidget *parent, Report &report);

} // namespace insa::print
