#pragma once

class QProgressBar;
class QWidget;

namespace insa::widgets {
class CheckBox;
class Label;
class MemGrid;
} // namespace insa::widgets

// Reads the recipients of a worksheet chosen in the open dialog into an SMS screen's grid: the
// first worksheet (.xlsx or .xls), columns A to G of its used rows into grid columns 1 to 7 of rows
// 1 to n with "N" in column 0; row 0 holds the titles "선택/해제", "성   명", "전화번호", "비고란".
// The progress bar follows the rows, the select-all box is cleared and the count label says
// "<file>을 읽어들였습니다 n Line". Returns false, changing nothing, when the dialog is cancelled;
// a file that cannot be read is reported and changes nothing either.
bool ImportRecipientSheet(QWidget *parent, insa::widgets::MemGrid *grid, insa::widgets::Label *countLabel,
    insa::widgets::CheckBox *selectAll, QProgressBar *progress);
