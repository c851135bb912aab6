#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace insa::data {
class DataSet;
}

// Kinds of MsgBox.
enum MsgBoxKind { MsgInformation = 0, MsgError = 1, MsgQuestion = 2 };
// The pressed button that MsgBox returns.
enum MsgBoxResult { MsgOk = 1, MsgYes = 6, MsgNo = 7 };

// The message box of the screens, modal to the whole program, on the active window: kind 0 the
// information icon with OK, 1 the error icon with OK, 2 the question icon with Yes and No (No is
// the default, so Enter at once answers No); any other kind plain OK. Returns 1 (OK), 6 (Yes) or
// 7 (No). Texts keep "\r" as line breaks.
int MsgBox(const QString &text, const QString &caption, int kind);

// The wait window of long operations; every show is paired with HideWaitWindow. Where the count
// of the work is known, SetWaitProgress shows how far it is.
void ShowWaitWindow(const QString &text);
void SetWaitProgress(int done, int total);
void HideWaitWindow();

// The record count of a search: count := the dataset's rows (0 when it is closed or absent); an
// empty dataset is closed when closeWhenEmpty is set; "RecordCount : 1,234" goes to the label,
// or without one to the form's "lblRecordCount" when it has one.
void ShowRecordCount(int &count, insa::data::DataSet *dataSet, QWidget *form, QLabel *label, bool closeWhenEmpty);
