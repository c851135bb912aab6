/*
 * Runs the search-independent part of a code-and-name list screen: reloading dependent lists,
 * adding, editing, saving and deleting rows. Each step first asks activeList() which ReferenceList
 * is on show, and builds its SQL from that list's table, keys and name field, so a derived form
 * supplies descriptions and no statements for these steps. DoEdit keeps the old code, and DoSave
 * needs it both to look for child rows and to address the row. Saving and deleting change the
 * database first and the row on the screen afterwards.
 */
#include "framework/settings/ReferenceForm.h"

#include "framework/lib/MsgBox.h"
#include "framework/settings/SettingsKit.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/widgets/DBControls.h"

using insa::data::DataSet;

namespace insa::settings {

namespace {

// Trimmed, so that spaces around a stored or typed value do not count: " 10 " is compared and
// bound as "10".
QString keyValue(const ReferenceList &list, const QString &field)
{
    return list.rows->fieldByName(field).asString().trimmed();
}

} // namespace

ReferenceForm::ReferenceForm(QWidget *parent)
    : TfrmRecordForm(parent)
{
    CloseEmptyList = false;
    InputWhenIdle = IdleInput::FollowsList;
    // The lists have no print and no export.
    for (QWidget *b :
        { static_cast<QWidget *>(bbtExcel), static_cast<QWidget *>(bbtPrint), static_cast<QWidget *>(bbtPreview) })
        dropButton(b);
}

// lists() is pure virtual here and returns members of the derived form, so it can't be called from
// this class's constructor. The column widths are therefore read at this point, when the whole
// form exists.
void ReferenceForm::FormCreate()
{
    TfrmRecordForm::FormCreate();
    // Set after the base call, so the zeros hold whatever that call assigned.
    AllowPrint = AllowPreview = AllowExcel = 0;
    for (ReferenceList *list : lists()) {
        list->dedCode->setMaxLength(dbsDB().columnSize(list->table, list->codeField()));
        list->dedName->setMaxLength(dbsDB().columnSize(list->table, list->nameField));
    }
}

// Finds the description by comparing data set pointers with the current record list. The reference
// stays valid after the local vector is gone, because the vector holds only pointers to the lists.
ReferenceList &ReferenceForm::activeList()
{
    const QVector<ReferenceList *> all = lists();
    for (ReferenceList *list : all)
        if (list->rows == recordList())
            return *list;
    // Fallback when no description matches the record list. It requires lists() to return at least
    // one entry.
    return *all.first();
}

void ReferenceForm::loadList(DataSet *list, const QString &sql, std::initializer_list<ParentKey> keys)
{
    db::Query q(dbsDB(), sql);
    for (const ParentKey &key : keys) {
        // A field is read from the parent only when it is open and has a row. Otherwise the
        // parameter is still bound, so the query runs and the list is opened rather than left
        // closed.
        const bool selected = key.parent->isActive() && !key.parent->isEmpty();
        q.bind(key.field, selected ? key.parent->fieldByName(key.field).asString() : QString());
    }
    q.exec();
    list->open(q);
    q.close();
    // A list behind another tab may be reloaded too; the count shown must stay that of the active
    // list.
    if (list == activeList().rows)
        showActiveCount();
}

void ReferenceForm::showActiveCount()
{
    CountList(false);
    SetButtonState();
}

// The new row takes its parent keys from the selected parent rows; the code is entered first.
void ReferenceForm::DoAdd()
{
    ReferenceList &list = activeList();
    TfrmRecordForm::DoAdd();
    // The base class may not have started a new row. Stopping here keeps the inherited values from
    // being written over an existing one.
    if (!list.rows->isEditing())
        return;
    // Covers display names as well as keys, so the read-only edits of the panel are filled at
    // once. With no selected parent row the fields are emptied.
    for (const ReferenceList::Inherit &in : list.inherits) {
        const bool selected = in.from->isActive() && !in.from->isEmpty();
        list.rows->fieldByName(in.field).setAsString(
            selected ? in.from->fieldByName(in.fromField).asString() : QString());
    }
    list.dedCode->setFocus(Qt::OtherFocusReason);
}

// The old code is kept for the UPDATE's WHERE.
void ReferenceForm::DoEdit()
{
    ReferenceList &list = activeList();
    // Must come before editing starts, while the field still holds the stored code.
    KeepValueOf(list.codeField());
    TfrmRecordForm::DoEdit();
    list.dedCode->setFocus(Qt::OtherFocusReason);
}

// Counts the child rows by this list's own key columns, which the child table must carry under the
// same names. With keys A and B the query is SELECT COUNT(*) FROM child WHERE 1 = 1 AND A = :pA
// AND B = :pB. The code is a parameter of its own because during an edit the row already holds the
// new one.
bool ReferenceForm::hasChildren(const ReferenceList &list, const QString &code)
{
    if (list.childTable.isEmpty())
        return false;
    // The condition 1 = 1 lets each key be appended with the same " AND " prefix.
    QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + list.childTable + QStringLiteral(" WHERE 1 = 1");
    for (const QString &key : list.keys)
        sql += QStringLiteral(" AND ") + key + QStringLiteral(" = :p") + key;
    db::Query q(dbsDB(), sql);
    for (const QString &key : list.parentKeys())
        q.bind(QStringLiteral("p") + key, keyValue(list, key));
    q.bind(QStringLiteral("p") + list.codeField(), code);
    q.exec();
    return q.next() && q.int64(0) > 0;
}

void ReferenceForm::DoSave()
{
    ReferenceList &list = activeList();
    list.dedCode->updateField();
    list.dedName->updateField();
    const QString code = keyValue(list, list.codeField());
    const QString name = list.rows->fieldByName(list.nameField).asString().trimmed();
    if (code.isEmpty())
        return refuseInput(list.dedCode, list.emptyCodeText);
    if (name.isEmpty())
        return refuseInput(list.dedName, list.emptyNameText);
    const bool inserting = list.rows->state() == DataSet::State::Insert;
    const QString oldCode = KeptValue();
    // Only a changed code can orphan children. With children under 10, a new name for 10 is saved,
    // but changing 10 to 20 is refused.
    if (!inserting && code != oldCode && hasChildren(list, oldCode))
        return refuseInput(list.dedCode, list.orphanEditText, QStringLiteral("작업불가"));

    dbsDB().beginIfNone();
    QString sql;
    if (inserting) {
        // The keys already end with the code, so adding the name field completes the columns the
        // user fills; the audit columns follow in the SQL text.
        QStringList columns = list.keys, values;
        columns << list.nameField;
        for (const QString &c : columns)
            values << QStringLiteral(":p") + c;
        sql = QStringLiteral("INSERT INTO ") + list.table + QStringLiteral(" (") + columns.join(QStringLiteral(", "))
            + QStringLiteral(", U_EMP_NO, U_DATE, U_IP) VALUES (") + values.join(QStringLiteral(", "))
            + QStringLiteral(", :pU_EMP_NO, :pU_DATE, :pU_IP)");
    } else {
        // The code column occurs twice with different values: :p is the new code in SET, :OLD_ the
        // stored one in WHERE. Changing 10 to 20 sets 20 where the code is 10.
        sql = QStringLiteral("UPDATE ") + list.table + QStringLiteral(" SET ") + list.codeField()
            + QStringLiteral(" = :p") + list.codeField() + QStringLiteral(", ") + list.nameField
            + QStringLiteral(" = :p") + list.nameField
            + QStringLiteral(", U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP WHERE 1 = 1");
        for (const QString &key : list.parentKeys())
            sql += QStringLiteral(" AND ") + key + QStringLiteral(" = :p") + key;
        sql += QStringLiteral(" AND ") + list.codeField() + QStringLiteral(" = :OLD_") + list.codeField();
    }
    db::Query q(dbsDB(), sql);
    // These bindings serve both statements; only the UPDATE has the additional :OLD_ parameter.
    for (const QString &key : list.parentKeys())
        q.bind(QStringLiteral("p") + key, keyValue(list, key));
    q.bind(QStringLiteral("p") + list.codeField(), code);
    q.bind(QStringLiteral("p") + list.nameField, name);
    if (!inserting)
        q.bind(QStringLiteral("OLD_") + list.codeField(), oldCode);
    forms::bindAudit(q);
    q.exec();
    // The trimmed values go back into the row before it is posted, so the list shows what was
    // stored.
    list.rows->fieldByName(list.codeField()).setAsString(code);
    list.rows->fieldByName(list.nameField).setAsString(name);
    list.rows->post();
    showActiveCount();
    dbsDB().commit();
    SaveOk = 1;
}

void ReferenceForm::DoDelete()
{
    ReferenceList &list = activeList();
    // Checked before the question, so the user isn't asked to confirm a delete that will be
    // refused.
    if (hasChildren(list, keyValue(list, list.codeField())))
        return refuseInput(nullptr, list.orphanDeleteText, QStringLiteral("작업불가"));
    if (MsgBox(QStringLiteral("선택된 자료를 삭제하시겠습니까?"), QStringLiteral("삭제"), MsgQuestion) != MsgYes)
        return;
    dbsDB().beginIfNone();
    QString sql = QStringLiteral("DELETE FROM ") + list.table + QStringLiteral(" WHERE 1 = 1");
    for (const QString &key : list.keys)
        sql += QStringLiteral(" AND ") + key + QStringLiteral(" = :p") + key;
    db::Query q(dbsDB(), sql);
    // Every key is bound, parents and code, so one row's full key addresses the delete. The values
    // come from the current row, which must therefore stay in the list until the statement has
    // run.
    for (const QString &key : list.keys)
        q.bind(QStringLiteral("p") + key, keyValue(list, key));
    q.exec();
    dbsDB().commit();
    list.rows->deleteRecord();
    showActiveCount();
    SaveOk = 1;
}

} // namespace insa::settings
