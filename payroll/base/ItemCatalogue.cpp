/*
 * Maintains one code table that is described by data: the Catalogue value supplies the table, the
 * column prefix, the captions and the written columns, and the SQL here is assembled from it.
 * DoSearch fills cdsDef; a save copies the edits into the current record, writes the row from that
 * record and then posts it; a delete first asks the tables in usedBy. FormCreate has to run before
 * a save, because it gives the code edit the length that DoSave compares with. SearchSQL,
 * InitControls and CheckSave are the points where a derived screen adds its own part.
 */
#include "payroll/base/ItemCatalogue.h"

#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/ScreenGate.h"
#include "framework/lib/Validation.h"
#include "framework/settings/SettingsKit.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"

using namespace insa;

// The three edits are still null here: the derived constructor builds them after this one has run,
// so whatever needs them waits for FormCreate.
TfrmItemCatalogue::TfrmItemCatalogue(QWidget *parent, Catalogue catalogue)
    : TfrmRecordForm(parent)
    , m_catalogue(std::move(catalogue))
{
    cdsDef = forms::Builder::dataSet(this, QStringLiteral("cdsDef"));
    settings::dropButton(bbtPrint);
    settings::dropButton(bbtPreview);
    connect(cdsDef, &data::DataSet::afterInsert, this, [this] { InitNewRecord(this, cdsDef); });
}

// With the prefix ALLW, the stem SORT_ORD gives ALLW_SORT_ORD.
QString TfrmItemCatalogue::field(const char *stem) const
{
    return m_catalogue.prefix + QLatin1Char('_') + QLatin1String(stem);
}

void TfrmItemCatalogue::FormCreate()
{
    SetRecordList(cdsDef, rgrDef);
    SetKeyControls({ dedCODE });
    // A shown row leaves the toolbar as it is; code look-ups get their names.
    ScrollSetsState = false;
    LookupCodesOnExit = true;
    TfrmRecordForm::FormCreate();
    AllowPrint = AllowPreview = 0;
    InitControls();
    if (!CheckHrScreen(this))
        return;
    // The code must fill its column; the sort position has three digits.
    dedCODE->setMaxLength(dbsDB().columnSize(m_catalogue.table, field("CODE")));
    dedSORT_ORD->setMaxLength(3);
    SetInputState(0);
}

void TfrmItemCatalogue::InitControls()
{
    InitFormControls(this);
}

QString TfrmItemCatalogue::SearchSQL() const
{
    // The condition 1 = 1 lets an override append parts that each start with AND. The code is
    // selected separately because columns does not contain it.
    return QStringLiteral("SELECT %1, %2 FROM %3 WHERE 1 = 1")
        .arg(field("CODE"), m_catalogue.columns.join(QStringLiteral(", ")), m_catalogue.table);
}

void TfrmItemCatalogue::DoSearch()
{
    settings::openList(cdsDef, SearchSQL() + QStringLiteral(" ORDER BY %1, %2").arg(field("SORT_ORD"), field("CODE")));
    SetInputState(1);
}

// The refusals, including the one for a duplicate, come before the edits are copied into cdsDef
// and before a transaction is opened.
void TfrmItemCatalogue::DoSave()
{
    const QString &word = m_catalogue.word;
    const QString code = dedCODE->text().trimmed();
    // The edit's maximum length is also the required length: with a column of 4, "A001" passes and
    // "A01" is refused.
    const int width = dedCODE->maxLength();
    if (code.size() != width)
        return settings::refuseInput(
            dedCODE, QStringLiteral("%1코드(%2자리)를 제대로 입력하세요.").arg(word).arg(width));
    if (dedNAME->text().trimmed().isEmpty())
        return settings::refuseInput(dedNAME, word + QStringLiteral("명을 입력하세요."));
    // Checked as typed, before the text reaches the numeric field.
    if (!IsNumber(dedSORT_ORD->text().trimmed(), NumNotEmpty | NumZeroAllowed))
        return settings::refuseInput(dedSORT_ORD, QStringLiteral("정렬순서를 제대로 입력하세요."));
    // No message is shown here when the hook returns false, so an override has to tell the user
    // the reason itself.
    if (!CheckSave())
        return;
    const bool inserting = Mode == 3;
    // Only a new record is looked up; an edited one would find its own row and be refused.
    if (inserting) {
        db::Query q(
            dbsDB(), QStringLiteral("SELECT %1 FROM %2 WHERE %1 = :pCODE").arg(field("CODE"), m_catalogue.table));
        q.bind(QStringLiteral("pCODE"), code);
        q.exec();
        if (q.next())
            return settings::refuseInput(dedCODE,
                QStringLiteral("%1코드 : %2\r\r같은 자료가 이미 존재합니다.").arg(word, code), QStringLiteral("중복"));
    }
    // The values bound below come from cdsDef, so an edit not copied here would be saved with its
    // old value. Walking the panel also reaches the edits and memos a derived screen has added.
    for (QWidget *w : panInput->findChildren<QWidget *>()) {
        if (auto *e = qobject_cast<widgets::DBEdit *>(w))
            e->updateField();
        else if (auto *m = qobject_cast<widgets::DBMemo *>(w))
            m->updateField();
    }
    // Stores the trimmed code, so the listed record carries the same key as the written row.
    cdsDef->fieldByName(field("CODE")).setAsString(code);

    dbsDB().beginIfNone();
    QStringList params, sets;
    // For ALLW_NAME this gives ":pALLW_NAME" for the insert and "ALLW_NAME = :pALLW_NAME" for the
    // update.
    for (const QString &c : m_catalogue.columns) {
        params << QStringLiteral(":p") + c;
        sets << c + QStringLiteral(" = :p") + c;
    }
    const QString audit = QStringLiteral("U_EMP_NO, U_DATE, U_IP");
    // Both statements use the same parameter names, so one set of binds serves either. The update
    // has the code only in its WHERE and does not change the key.
    db::Query q(dbsDB(),
        inserting ? QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (:pCODE, %5, :pU_EMP_NO, :pU_DATE, :pU_IP)")
                        .arg(m_catalogue.table, field("CODE"), m_catalogue.columns.join(QStringLiteral(", ")), audit,
                            params.join(QStringLiteral(", ")))
                  : QStringLiteral(
                      "UPDATE %1 SET %2, U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP WHERE %3 = :pCODE")
                        .arg(m_catalogue.table, sets.join(QStringLiteral(", ")), field("CODE")));
    q.bind(QStringLiteral("pCODE"), code);
    for (const QString &c : m_catalogue.columns)
        q.bind(QStringLiteral("p") + c, cdsDef->fieldByName(c).asString());
    forms::bindAudit(q);
    q.exec();
    cdsDef->post();
    dbsDB().commit();
    SaveOk = 1;
    SetInputState(1);
}

// Stops at the first table with a matching row. A table named in usedBy must hold the code under
// the same column name as the catalogue; with no tables the answer is false.
bool TfrmItemCatalogue::used(const QString &code) const
{
    for (const QString &table : m_catalogue.usedBy) {
        db::Query q(dbsDB(), QStringLiteral("SELECT 1 FROM %1 WHERE %2 = :pCODE").arg(table, field("CODE")));
        q.bind(QStringLiteral("pCODE"), code);
        q.exec();
        if (q.next())
            return true;
    }
    return false;
}

void TfrmItemCatalogue::DoDelete()
{
    rgrDef->setFocus(Qt::OtherFocusReason);
    // recNo() counts from 1 and the model from 0, so record 3 is row 2.
    rgrDef->setCurrentIndex(rgrDef->model()->index(cdsDef->recNo() - 1, 0));
    const QString code = cdsDef->fieldByName(field("CODE")).asString();
    const QString head = QStringLiteral("%1코드 : [%2] %3\r\r")
                             .arg(m_catalogue.word, code, cdsDef->fieldByName(field("NAME")).asString());
    // Fixed items and pay results, even of an old month, keep their item.
    if (used(code)) {
        MsgBox(head
                + QStringLiteral("해당 %1을 다른곳에서 사용하고 있으므로, 삭제 할수 없습니다.")
                      .arg(m_catalogue.itemWord),
            QStringLiteral("삭제불가"), MsgError);
        return;
    }
    if (MsgBox(head + QStringLiteral("삭제 하시겠습니까?"), QStringLiteral("삭제"), MsgQuestion) != MsgYes)
        return;
    dbsDB().beginIfNone();
    db::Query q(dbsDB(), QStringLiteral("DELETE FROM %1 WHERE %2 = :pCODE").arg(m_catalogue.table, field("CODE")));
    q.bind(QStringLiteral("pCODE"), code);
    q.exec();
    cdsDef->deleteRecord();
    dbsDB().commit();
    SaveOk = 1;
    SetInputState(1);
}

void TfrmItemCatalogue::ControlKeyPress(QWidget *control, QChar &key)
{
    // The filter works on single keys; DoSave still checks the whole text, which may also be empty
    // or pasted.
    if (control == dedSORT_ORD)
        NumberKeyFilter(dedSORT_ORD->text(), key, NumZeroAllowed);
    TfrmRecordForm::ControlKeyPress(control, key);
}
