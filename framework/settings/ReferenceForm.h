#pragma once

#include "framework/forms/RecordForm.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <initializer_list>

namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class DBEdit;
}

namespace insa::settings {

// One list of a reference screen that the user keeps: the rows of `table` under the selected
// parent row, each a code and a name. `keys` are the parent key columns followed by the code.
struct ReferenceList
{
    QString table;
    QStringList keys;
    QString nameField;
    QString emptyCodeText; // "학교코드는 반드시 입력하세요"
    QString emptyNameText;
    data::DataSet *rows = nullptr;
    widgets::DBEdit *dedCode = nullptr;
    widgets::DBEdit *dedName = nullptr;

    // The fields a new row takes from the selected parent rows: (field, parent list, parent field).
    struct Inherit
    {
        QString field;
        data::DataSet *from;
        QString fromField;
    };
    QVector<Inherit> inherits;

    // Rows of another table that stand under a row of this list (its keys begin with this list's
    // keys): a change of code or a delete that would leave them without their row is refused.
    QString childTable;
    QString orphanEditText;
    QString orphanDeleteText;

    QString codeField() const { return keys.last(); }
    QStringList parentKeys() const { return keys.mid(0, keys.size() - 1); }
};

// The standard form for reference lists: code lists on the left select the parent, the rows of
// the parent are listed beside them, and the input panel shows the current row. The record cycle
// works on the record list (one, or one per tab); its ReferenceList (activeList()) gives the
// table, keys and messages. A list stays open, empty, while a parent has no selected row, so that
// a row can be added to it; a code changed while editing is saved by an UPDATE of the row
// addressed by its old code.
class ReferenceForm : public TfrmRecordForm
{
    Q_OBJECT
public:
    explicit ReferenceForm(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoAdd() override;
    void DoEdit() override;
    void DoSave() override;
    void DoDelete() override;

protected:
    // The ReferenceList of the current record list.
    ReferenceList &activeList();
    // Every list of the screen (the edits take their maximum lengths from the table's columns).
    virtual QVector<ReferenceList *> lists() = 0;

    // A parameter of a dependent list: the field of that name of the selected parent row.
    struct ParentKey
    {
        QString field;
        data::DataSet *parent;
    };
    // Reloads a dependent list (open and empty while a parent has no selected row); the record
    // count and the buttons follow when it is the active list.
    void loadList(data::DataSet *list, const QString &sql, std::initializer_list<ParentKey> keys);
    // The record count of the active list and the buttons.
    void showActiveCount();

private:
    bool hasChildren(const ReferenceList &list, const QString &code);
};

} // namespace insa::settings
