#pragma once

#include "framework/forms/RecordForm.h"
#include "platform/widgets/Grid.h"

#include <QList>
#include <QPair>
#include <QVector>
#include <functional>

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
class Button;
class DBEdit;
class Edit;
class Label;
} // namespace insa::widgets

// The extra rows of employees that the pay run reads (extra income, extra suspension days): a
// list of rows by employee (number, name, department, post, class, then the screen's columns) and
// the current row in panInput, entered one by one or imported from worksheets. Reserved to the
// HR department; Print and Preview are dropped, Add and Excel need the affiliation right.
//
// The screen declares its search line, columns and input controls, and answers its parts: the
// search statement, the save checks and statements, the delete question and statement. The record
// cycle is the record form's (a stored row keeps its employee: the employee is a key control);
// Save checks the employee number's full length first, writes, completes the local row with the
// employee's names and posts it.
class TfrmExtraRecordForm : public TfrmRecordForm
{
    Q_OBJECT
public:
    TfrmExtraRecordForm(QWidget *parent, const QString &name, const QString &title);

    void FormCreate() override;
    void DoSearch() override;
    // Both keep the row's key for the update (KeepKey: two fields on some screens).
    void DoAdd() override;
    void DoEdit() override;
    void DoSave() override;
    void DoDelete() override;
    void ControlKeyPress(QWidget *control, QChar &key) override;

    insa::widgets::Edit *edtSearchEMP_NO = nullptr;
    TPopupBtn *ppwSearchEMP_NO = nullptr;
    insa::widgets::Label *wlbSearchEMP_K_NAME = nullptr;

    insa::widgets::DBEdit *dedEMP_NO = nullptr, *dedEMP_K_NAME = nullptr;
    TPopupBtn *ppwEMP_NO = nullptr;

    // The number flags of an amount: not empty, zero and one minus sign allowed, thousands
    // separators, no decimals.
    static const int WholeNumberFlags;
    // The same for a count of days, which takes no minus sign.
    static const int DayCountFlags;

protected:
    // The employee of the search line (number, look-up, name).
    void AddSearchEmployee(insa::forms::Builder &line);
    // The record list with the employee's columns before `columns`, and panInput's employee line;
    // gives panInput's builder for the screen's controls.
    insa::forms::Builder SetEmployeeList(const QVector<insa::widgets::GridColumn> &columns);
    // A toolbar button that imports a worksheet.
    insa::widgets::Button *AddImport(const QString &name, const QString &caption, void (*import)(QWidget *));

    // The row's trimmed text of a field.
    QString field(const char *name) const;

    // After the HR check in FormCreate: the screen's own look-ups and defaults; false stops.
    virtual bool PrepareScreen() { return true; }
    virtual QString SearchSQL() = 0;
    virtual void BindSearch(insa::db::Query &query) = 0;
    virtual void SearchOpened() { }
    // Keeps the row's key for the update (editing) or forgets it (a new row).
    virtual void KeepKey(bool editing) = 0;
    // The screen's save checks after the employee number's; a check that refuses has shown its
    // message and returns false. `inserting` is Mode 3.
    virtual bool CheckSave(const QString &empNo, bool inserting) = 0;
    virtual QString InsertSQL() = 0;
    virtual QString UpdateSQL() = 0;
    virtual void BindSave(insa::db::Query &query, const QString &empNo, bool inserting) = 0;
    // The local row after its write, before the employee's names and the post.
    virtual void CompleteRow() { }
    // The row's identification before the delete question, and the delete.
    virtual QString DeleteText() = 0;
    virtual QString DeleteSQL() = 0;
    virtual void BindDelete(insa::db::Query &query) = 0;

    // Whether a stored row matches the statement's values (the duplicate check).
    bool RowExists(const QString &sql, std::initializer_list<std::pair<const char *, QString>> values);

    // The table whose EMP_NO width the employee number must have.
    QString EmpTable;
    // The edits whose text goes into the row before the checks of Save.
    QList<insa::widgets::DBEdit *> SaveEdits;
    // Locked on a stored row beside the employee; read-only companions (names).
    QList<QWidget *> KeyControls;
    QList<QWidget *> NameControls;
    // The whole-number edit (one minus sign, thousands separators).
    insa::widgets::DBEdit *NumberEdit = nullptr;

private:
    void InputStateSet(int state) override;
};
