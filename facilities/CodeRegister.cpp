/*
 * Runs the list, save and delete of one code table on the dataset cdsDef, with SQL built from the
 * names in m_texts. A search fills cdsDef through qryQuery; save and delete change the table with
 * their own statement, then bring the current row of cdsDef in line and commit, without reading
 * the list again. AddCodeEdit has to run before FormCreate, which uses dedCode without a null
 * test. Mode 3 inserts, and every other mode updates.
 */
#include "facilities/CodeRegister.h"

#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/forms/FormFocus.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/MsgBox.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

using namespace insa;

TfrmCodeRegister::TfrmCodeRegister(Texts texts, QWidget *parent)
    : TfrmRecordForm(parent)
    , m_texts(std::move(texts))
{
    AllowPrint = 0;
    AllowPreview = 0;
    bbtPrint->hide();
    bbtPreview->hide();
}

widgets::DBEdit *TfrmCodeRegister::AddCodeEdit(const QString &name, const QString &caption, int width)
{
    dedCode = forms::Builder(panInput).dbEdit(name, caption, cdsDef, m_texts.code, width);
    return dedCode;
}

void TfrmCodeRegister::FormCreate()
{
    TfrmRecordForm::FormCreate();
    // The code fills its column: the edit takes exactly the column's width.
    dedCode->setMaxLength(dbsDB().columnSize(m_texts.table, m_texts.code));
    InitFormControls(this);
    SetInputState(0);
}

void TfrmCodeRegister::SetInputState(int state)
{
    TfrmRecordForm::SetInputState(state);
    // The key is editable only in state 3, a new row: the update finds its row by this code, so a
    // changed key would miss it.
    SetControlEditable(dedCode, state == 3, true);
}

void TfrmCodeRegister::DoSearch()
{
    SetInputState(0);
    cdsDef->close();
    qryQuery->close();
    // Names cannot be bound as parameters, so they go into the text. The columns list needs at
    // least one name, or the comma before "from" breaks the statement.
    qryQuery->prepare(QStringLiteral("select %1, %2 from %3 order by %1")
                          .arg(m_texts.code, m_texts.columns.join(QStringLiteral(", ")), m_texts.table));
    qryQuery->exec();
    cdsDef->open(*qryQuery);
    qryQuery->close();
    cdsDefAfterScroll();
    SetInputState(1);
}

void TfrmCodeRegister::DoSave()
{
    FlushInput();
    const QString code = Value(m_texts.code).trimmed();
    const int width = dedCode->maxLength();
    // The maximum length is the column width set in FormCreate. With a width of 3, "01 " trims to
    // two characters and is refused.
    if (code.size() != width) {
        Refuse(dedCode,
            m_texts.codeWord + QStringLiteral("(") + QString::number(width)
                + QStringLiteral("자리)를 제대로 입력하세요."),
            QStringLiteral("입력오류"));
        return;
    }
    if (!CheckColumns())
        return;
    // Only an insert can collide; on an update the row found would be the one being saved. A
    // duplicate returns before the transaction is begun.
    if (Mode == 3) {
        db::Query q(dbsDB(), QStringLiteral("select 1 from %1 where %2 = :pCODE").arg(m_texts.table, m_texts.code));
        q.bind(QStringLiteral("pCODE"), code);
        q.exec();
        if (q.next()) {
            Refuse(dedCode,
                m_texts.codeWord + QStringLiteral(" : ") + code + QStringLiteral("\r\r같은 자료가 이미 존재합니다."),
                QStringLiteral("중복"));
            return;
        }
    }
    // For columns A and B, params joins to ":pA, :pB" and sets to "A = :pA, B = :pB". The binding
    // loop below builds the same names, so both must change together.
    QStringList params;
    QStringList sets;
    for (const QString &column : m_texts.columns) {
        params << QStringLiteral(":p") + column;
        sets << column + QStringLiteral(" = :p") + column;
    }
    dbsDB().beginIfNone();
    db::Query q(dbsDB(),
        Mode == 3 ? QStringLiteral(
            "insert into %1 (%2, %3, U_EMP_NO, U_DATE, U_IP) values (:pCODE, %4, :pU_EMP_NO, :pU_DATE, :pU_IP)")
                        .arg(m_texts.table, m_texts.code, m_texts.columns.join(QStringLiteral(", ")),
                            params.join(QStringLiteral(", ")))
                  : QStringLiteral(
                      "update %1 set %2, U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP where %3 = :pCODE")
                        .arg(m_texts.table, sets.join(QStringLiteral(", ")), m_texts.code));
    q.bind(QStringLiteral("pCODE"), code);
    for (const QString &column : m_texts.columns)
        q.bind(QStringLiteral("p") + column, ColumnValue(column));
    forms::bindAudit(q);
    q.exec();
    // The trimmed code goes back into the row, so the list shows the key as it was written.
    SetValue(m_texts.code, code);
    cdsDef->post();
    dbsDB().commit();
    SaveOk = 1;
    SetInputState(1);
}

void TfrmCodeRegister::DoDelete()
{
    const QString code = Value(m_texts.code);
    // Comes before the question, so an empty code, refused by the default check, never prompts.
    if (!CheckDelete(code))
        return;
    if (MsgBox(m_texts.deleteWord + QStringLiteral(" : [") + code + QStringLiteral("] ") + Value(m_texts.deleteName)
                + QStringLiteral("\r\r삭제 하시겠습니까?"),
            QStringLiteral("삭제"), MsgQuestion)
        != MsgYes)
        return;
    dbsDB().beginIfNone();
    db::Query q(dbsDB(), QStringLiteral("delete from %1 where %2 = :pCODE").arg(m_texts.table, m_texts.code));
    q.bind(QStringLiteral("pCODE"), code);
    q.exec();
    cdsDef->deleteRecord();
    dbsDB().commit();
    SaveOk = 1;
    SetInputState(1);
}
