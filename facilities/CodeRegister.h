#pragma once

#include "framework/forms/RecordForm.h"

#include <QStringList>

namespace insa::widgets {
class DBEdit;
}

// The small code registers of the staff facilities (clubs, office access slots): one table keyed
// by a code that fills its column, a few further columns, the list ordered by code. The base
// reads the list, checks the code's width and, on insert, that it is new, writes the row with the
// audit columns and deletes it after the question; a screen names its table and texts and checks
// its own columns (CheckColumns).
class TfrmCodeRegister : public TfrmRecordForm
{
    Q_OBJECT
public:
    struct Texts
    {
        QString table; // "QI110MS"
        QString code; // the key column, "CLUB_CODE"
        QStringList columns; // the further columns written, in the list's order
        QString codeWord; // the code in the width and duplicate messages, "동호회코드"
        QString deleteWord; // the code in the delete question
        QString deleteName; // the column named after the code in the delete question
    };

    TfrmCodeRegister(Texts texts, QWidget *parent = nullptr);

    void FormCreate() override;
    void SetInputState(int state) override;
    void DoSearch() override;
    void DoSave() override;
    void DoDelete() override;

    insa::widgets::DBEdit *dedCode = nullptr;

protected:
    // Checks the further columns of the row before it is written; refuses with Refuse().
    virtual bool CheckColumns() { return true; }
    // Whether the code may be deleted (asked before the question); refuses with its own message.
    virtual bool CheckDelete(const QString &code) { return !code.isEmpty(); }
    // The value written for a column (the row's text by default).
    virtual QString ColumnValue(const QString &column) const { return Value(column).trimmed(); }
    // Makes the code edit over the key column with the column's width as its length.
    insa::widgets::DBEdit *AddCodeEdit(const QString &name, const QString &caption, int width);

    const Texts m_texts;
};
