#pragma once

#include "framework/forms/RecordForm.h"

#include <QString>

#include <initializer_list>

class TPopupBtn;
namespace insa::data {
class DataSet;
}
namespace insa::db {
class Query;
}
namespace insa::forms {
class Builder;
}
namespace insa::widgets {
class CheckBox;
class DBEdit;
class MaskEdit;
class RadioGroup;
} // namespace insa::widgets

// The registers of what is issued to a labourer, the equipment handed out (QGI020) and the
// certificates (QGI080): labourers searched by a date range, name and resident number, and below
// them the labourer's records, kept one at a time with a common code typed or looked up. The
// record list (the lowest) works the record cycle; its dates are unbound edits that the screen
// shows (RecordShown). While a record is written the search panel and the lists above are locked;
// when browsing ends every list closes.
class TfrmLabourIssueForm : public TfrmRecordForm
{
    Q_OBJECT
public:
    // A code typed into the record's code edit is looked up on leaving it.
    void ControlExit(QWidget *control) override;
    // "기준일자": the labourers as of the end date, without the start and the date basis.
    void chbDate_StanClick();

    insa::widgets::MaskEdit *medOptBgnDate = nullptr;
    insa::widgets::MaskEdit *medOptEndDate = nullptr;
    insa::widgets::CheckBox *chbDate_Stan = nullptr;

protected:
    explicit TfrmLabourIssueForm(QWidget *parent);

    // The record's code: its dataset, edit, look-up and the code and name fields.
    struct CodeInput
    {
        insa::data::DataSet *rows = nullptr;
        insa::widgets::DBEdit *edit = nullptr;
        TPopupBtn *lookup = nullptr;
        const char *codeField = nullptr;
        const char *nameField = nullptr;
    };

    // The date range and "기준일자" on the search panel, the range captioned `caption`.
    void addDateConditions(insa::forms::Builder &search, const QString &caption);
    // The end date today and the start five months before.
    void setDefaultDates();
    // The look-up of the common codes of `head` for the record's code.
    void setCodeLookup(const QString &head);
    // A date edit's value as 'YYYY-MM-DD'; empty when nothing is typed or the typed date is not a
    // real one; `valid` tells whether a typed date is a real one.
    static QString typedDate(const insa::widgets::MaskEdit *edit, bool &valid);
    // The search dates; false, after the message with the focus on the start, when one is not a date.
    bool searchDatesValid();
    // Binds the conditions the statement holds: the dates, the name and the resident number (as
    // contained in the value or, without `contains`, at its start).
    void bindConditions(insa::db::Query &query, const QString &name, const QString &resi, bool contains) const;
    // The record list (`m_code.rows`) in `grid`, below the lists `above` (closed too when browsing
    // ends); the input panel's `readOnly` controls are never edited; the search panel and the
    // grids `locked` are disabled while writing.
    void setRecordLists(insa::widgets::Grid *grid, std::initializer_list<insa::data::DataSet *> above,
        std::initializer_list<QWidget *> readOnly, std::initializer_list<QWidget *> locked);
    // False, back in browse mode, when the record list has no current row with a `key`.
    bool editableRecord(const char *key);

    // The input panel open only while writing.
    void InputStateSet(int state) override;

    // The control disabled with the start date by "기준일자".
    QWidget *m_dateBasis = nullptr;
    CodeInput m_code;
    bool m_loading = false;

private:
    QList<QWidget *> m_readOnly;
    QList<QWidget *> m_locked;
};
