/*
 * Maintains the code, value and remark rows of QJ050MS. DoSearch loads them into cdsDef; DoSave
 * and DoDelete write to the table with their own SQL inside a transaction and bring cdsDef into
 * step with post or deleteRecord, so no new search follows. InputStateSet ties the editing rights
 * to the session's employee and locks the code in state 3. FormCreate sets the edit lengths, and
 * DoSave relies on the one of the code.
 */
#include "framework/settings/QJI050.h"

#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/ScreenGate.h"
#include "framework/settings/SettingsKit.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

using namespace insa;
using forms::Builder;
using settings::column;

TfrmQJI050::TfrmQJI050(QWidget *parent)
    : TfrmRecordForm(parent)
{
    setObjectName(QStringLiteral("frmQJI050"));
    setWindowTitle(QStringLiteral("정보관리"));
    SetRecordList({ column(QStringLiteral("INFO_CODE"), QStringLiteral("정보코드"), 100, Qt::AlignCenter),
        column(QStringLiteral("INFO_VALUE"), QStringLiteral("정보내용"), 200, Qt::AlignCenter),
        column(QStringLiteral("INFO_REM"), QStringLiteral("비고"), 500) });
    Builder in(panInput);
    dedINFO_CODE = in.dbEdit(
        QStringLiteral("dedINFO_CODE"), QStringLiteral("정보코드"), cdsDef, QStringLiteral("INFO_CODE"), 60);
    dedINFO_VALUE
        = in.dbEdit(QStringLiteral("dedINFO_VALUE"), QStringLiteral("정보내용"), cdsDef, QStringLiteral("INFO_VALUE"));
    dedINFO_REM = in.dbEdit(QStringLiteral("dedINFO_REM"), QStringLiteral("비고"), cdsDef, QStringLiteral("INFO_REM"));
    for (QWidget *b :
        { static_cast<QWidget *>(bbtPrint), static_cast<QWidget *>(bbtPreview), static_cast<QWidget *>(bbtExcel) })
        settings::dropButton(b);
}

void TfrmQJI050::FormCreate()
{
    TfrmRecordForm::FormCreate();
    AllowPrint = AllowPreview = AllowExcel = 0;
    InitFormControls(this);
    // A refused screen stops here, without edit lengths or an input state; whatever needs access
    // belongs below this test.
    if (!CheckHrScreen(this))
        return;
    // The lengths come from the database columns. For INFO_CODE the length is also a rule, since
    // DoSave demands a code of exactly that size.
    for (auto [edit, column] : { std::pair { dedINFO_CODE, "INFO_CODE" }, std::pair { dedINFO_VALUE, "INFO_VALUE" },
             std::pair { dedINFO_REM, "INFO_REM" } })
        edit->setMaxLength(dbsDB().columnSize(QStringLiteral("QJ050MS"), QString::fromLatin1(column)));
    SetInputState(0);
}

void TfrmQJI050::InputStateSet(int state)
{
    // The UPDATE in DoSave finds its row by INFO_CODE, so a code changed while editing would hit
    // another row or none.
    dedINFO_CODE->setReadOnly(state == 3);
    // The empty test has to come first, because first() needs an element; without a session
    // employee all three rights are off.
    const bool hr = !SessionEmpInfo.isEmpty() && SessionEmpInfo.first().AffYN;
    AllowAdd = AllowEdit = AllowDelete = hr ? 1 : 0;
}

void TfrmQJI050::DoSearch()
{
    settings::openList(cdsDef,
        QStringLiteral("SELECT INFO_CODE, INFO_VALUE, INFO_REM\n"
                       "  FROM QJ050MS\n"
                       " ORDER BY INFO_CODE"));
    SetInputState(1);
}

void TfrmQJI050::DoSave()
{
    // The checks and the binding read the dataset, so the texts still in the edits are moved there
    // first.
    dedINFO_CODE->updateField();
    dedINFO_VALUE->updateField();
    dedINFO_REM->updateField();
    const QString code = cdsDef->fieldByName(QStringLiteral("INFO_CODE")).asString().trimmed();
    const int width = dedINFO_CODE->maxLength();
    // The code has to fill the column: with a width of 4, "123" is refused and "1234" taken.
    // Blanks at the ends are trimmed before counting.
    if (code.size() != width)
        return settings::refuseInput(dedINFO_CODE, QStringLiteral("정보코드(%1자리)를 제대로 입력하세요.").arg(width));
    if (cdsDef->fieldByName(QStringLiteral("INFO_VALUE")).asString().trimmed().isEmpty())
        return settings::refuseInput(dedINFO_VALUE, QStringLiteral("정보내용을 입력하세요."));
    // Read before the post below, which ends the insert state; it decides both the duplicate test
    // and the statement.
    const bool inserting = cdsDef->state() == data::DataSet::State::Insert;
    if (inserting) {
        // Only a new row is tested, since an edited one would find itself.
        db::Query q(dbsDB(), QStringLiteral("SELECT INFO_CODE FROM QJ050MS WHERE INFO_CODE = :pINFO_CODE"));
        q.bind(QStringLiteral("pINFO_CODE"), code);
        q.exec();
        if (q.next())
            return settings::refuseInput(dedINFO_CODE,
                QStringLiteral("정보코드 : ") + code + QStringLiteral("\r\r같은 자료가 이미 존재합니다."),
                QStringLiteral("중복"));
    }

    // Comes after all the checks, so a refusal returns before this method opens a transaction.
    dbsDB().beginIfNone();
    db::Query q(dbsDB(),
        inserting ? QStringLiteral("INSERT INTO QJ050MS (INFO_CODE, INFO_VALUE, INFO_REM, U_EMP_NO, U_DATE, U_IP)\n"
                                   "VALUES (:pINFO_CODE, :pINFO_VALUE, :pINFO_REM, :pU_EMP_NO, :pU_DATE, :pU_IP)")
                  : QStringLiteral("UPDATE QJ050MS\n"
                                   "   SET INFO_VALUE = :pINFO_VALUE, INFO_REM = :pINFO_REM,\n"
                                   "       U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP\n"
                                   " WHERE INFO_CODE = :pINFO_CODE"));
    // The trimmed code goes back into the row before the loop reads it, so the table and the list
    // hold the same text.
    cdsDef->fieldByName(QStringLiteral("INFO_CODE")).setAsString(code);
    // Both statements use the same parameter names, "p" plus the field, such as :pINFO_CODE, so
    // one loop serves the insert and the update.
    for (const char *field : { "INFO_CODE", "INFO_VALUE", "INFO_REM" })
        q.bind(QStringLiteral("p") + QLatin1String(field), cdsDef->fieldByName(QLatin1String(field)).asString());
    forms::bindAudit(q);
    q.exec();
    cdsDef->post();
    dbsDB().commit();
    SaveOk = 1;
    SetInputState(1);
}

void TfrmQJI050::DoDelete()
{
    rgrDef->setFocus(Qt::OtherFocusReason);
    // Makes the row named in the question the current one in the grid. Records count from 1 and
    // model rows from 0, so record 3 is row 2.
    rgrDef->setCurrentIndex(rgrDef->model()->index(cdsDef->recNo() - 1, 0));
    const QString code = cdsDef->fieldByName(QStringLiteral("INFO_CODE")).asString();
    if (MsgBox(QStringLiteral("정보코드 : [") + code + QStringLiteral("] ")
                + cdsDef->fieldByName(QStringLiteral("INFO_VALUE")).asString()
                + QStringLiteral("\r\r삭제 하시겠습니까?"),
            QStringLiteral("삭제"), MsgQuestion)
        != MsgYes)
        return;
    // Begun only after the answer, so this method holds no transaction of its own open while the
    // question waits.
    dbsDB().beginIfNone();
    db::Query q(dbsDB(), QStringLiteral("DELETE FROM QJ050MS WHERE INFO_CODE = :pINFO_CODE"));
    q.bind(QStringLiteral("pINFO_CODE"), code);
    q.exec();
    // Removes the row from the list once the DELETE has run; code was read beforehand, while this
    // row was still current.
    cdsDef->deleteRecord();
    dbsDB().commit();
    SaveOk = 1;
    SetInputState(1);
}
