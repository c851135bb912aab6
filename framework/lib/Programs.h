#pragma once

#include <QByteArray>
#include <QString>

class QLabel;

namespace insa::print {
class Report;
}

// Values a list screen hands to the program it opens (for example the employee of the clicked
// row): the caller sets them before RefreshProgram, the target screen reads them in its show
// handler, puts them into its search fields, empties them and searches.
extern QString HandOverParam1;
extern QString HandOverParam2;

// Opens the program as a tab of the main window, or activates its tab, and lets the screen read
// the hand-over values. A screen that was already open is first taken back to the idle mode by
// its Cancel button (clicked as long as it is enabled, without a question), so that an edit in
// progress is dropped before the screen searches again. The screen's show handler, a method
// "FormShow()" that it declares invokable (Q_INVOKABLE or a slot), is then called when it has one.
// A program the user's menu does not carry is not opened, and nothing happens without a main
// window.
void RefreshProgram(const QString &programId);

// Shows a print form's report: Qt's print preview when preview is set, otherwise prints on the
// workstation's default printer without asking; without one the user is told so and offered the
// printer dialog (a printer or a PDF file). A report that was not printed is an error naming why,
// so that the caller counts or keeps nothing of a print that did not happen. A preview opens in a
// window of its own at a readable size in the middle of the screen unless the form asks for a
// maximised one.
enum class PreviewWindow { Normal, Maximized };
void RunReport(insa::print::Report &report, bool preview, PreviewWindow window = PreviewWindow::Normal);

// Shows the photograph of a labourer (QG911DT.LAB_IMG) in the label and returns its bytes (empty
// when none is shown). The label is cleared first; only a number of exactly 8 characters is looked
// up, and only a JPEG (image::isJpeg) is shown. Database errors and a damaged JPEG reach the caller.
QByteArray LoadLabPhoto(const QString &labNo, QLabel *image);
