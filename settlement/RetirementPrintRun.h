#pragma once

#include "database/procs/settlement/RetirementQueries.h"

#include <QList>
#include <QString>
#include <memory>

class QGroupBox;
class QRadioButton;
class QWidget;
namespace insa::data {
class DataSet;
}
namespace insa::db {
class Connection;
}

// Printing a retirement document from a settlement screen or query: the question before a real
// print, and the built-in form that prints every row of the caller's result.
namespace insa::settlement {

enum class RetirementDocument {
    Statement, // TfrmQEP011 "퇴직급여정산서"
    Receipt, // TfrmQEP012, the withholding receipt in the copy of copyKind
    DetailedStatement, // TfrmQEP013 "퇴직급여 정산 내역"
};

// Before a print (not a preview): "출력구분 : " + the caption of the checked print kind + "\r\r" +
// "출력 하시겠습니까?"; false when the user says no.
bool confirmRetirementPrint(int previewFlag, QGroupBox *printKinds);

// A titled box of radio buttons side by side (the print kinds beside the toolbar, a search
// choice), each button created into its member with its component name and caption.
struct RadioItem
{
    QRadioButton **button;
    const char *name;
    QString caption;
};
QGroupBox *radioBox(QWidget *parent, const QString &name, const QString &title, const QList<RadioItem> &items);

// The rows every retirement document prints: the stored settlements of the retirement (or the
// interim) query's list for the search, so that a settlement screen, a query and a report print
// the same figures of the same row.
std::unique_ptr<data::DataSet> retirementPrintRows(
    db::Connection &c, bool interim, const procs::settlement::SettlementSearch &search);

// Prints (or previews) the document over a clone of every row of `rows` (filters not kept).
void printRetirementDocument(
    RetirementDocument document, const data::DataSet &rows, bool preview, const QString &copyKind = {});

} // namespace insa::settlement
