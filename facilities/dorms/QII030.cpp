/*
 * Supplies a code register form with the table, key and columns of one kind of record and adds the
 * checks that belong to them, while loading and storing are left to the base class. The
 * constructor hands the column names to TfrmCodeRegister and builds the edits on the shared record
 * set cdsDef. CheckColumns judges the text as typed, commas included, whereas ColumnValue gives
 * the same columns without commas. CheckDelete looks for rooms that hold the code before the base
 * class has its say.
 */
#include "facilities/dorms/QII030.h"

#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Validation.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/widgets/DBControls.h"

using namespace insa;
using forms::Builder;

TfrmQII030::TfrmQII030(QWidget *parent)
    : TfrmCodeRegister({ QStringLiteral("QI030MS"), QStringLiteral("FIXT_CODE"),
                           { QStringLiteral("FIXT_NAME"), QStringLiteral("FIXT_CNT"), QStringLiteral("FIXT_PRICE"),
                               QStringLiteral("FIXT_USE_YN"), QStringLiteral("FIXT_REM") },
                           QStringLiteral("비품코드"), QStringLiteral("비품코드"), QStringLiteral("FIXT_NAME") },
        parent)
{
    setObjectName(QStringLiteral("frmQII030"));
    setWindowTitle(QStringLiteral("비품관리"));
    SetRecordList({ { QStringLiteral("FIXT_CODE"), QStringLiteral("비품코드"), 70 },
        { QStringLiteral("FIXT_NAME"), QStringLiteral("비품명"), 160 },
        { QStringLiteral("FIXT_CNT"), QStringLiteral("비품수량"), 70, QStringLiteral("#,##0") },
        { QStringLiteral("FIXT_PRICE"), QStringLiteral("비품가격"), 90, QStringLiteral("#,##0") },
        { QStringLiteral("FIXT_USE_YN"), QStringLiteral("사용여부"), 60 },
        { QStringLiteral("FIXT_REM"), QStringLiteral("비고"), 200 } });
    dedFIXT_CODE = AddCodeEdit(QStringLiteral("dedFIXT_CODE"), QStringLiteral("비품코드"), 60);
    Builder in(panInput);
    dedFIXT_NAME
        = in.dbEdit(QStringLiteral("dedFIXT_NAME"), QStringLiteral("비 품 명"), cdsDef, QStringLiteral("FIXT_NAME"));
    dedFIXT_CNT
        = in.dbEdit(QStringLiteral("dedFIXT_CNT"), QStringLiteral("비품수량"), cdsDef, QStringLiteral("FIXT_CNT"), 70);
    // The limit counts typed characters, commas too: 1,234 fits, but 12,345 has six characters and
    // fits only as 12345.
    dedFIXT_CNT->setMaxLength(5);
    dedFIXT_PRICE = in.dbEdit(
        QStringLiteral("dedFIXT_PRICE"), QStringLiteral("비품가격"), cdsDef, QStringLiteral("FIXT_PRICE"), 100);
    dedFIXT_PRICE->setMaxLength(10);
    dckFIXT_USE_YN = in.dbCheck(
        QStringLiteral("dckFIXT_USE_YN"), QStringLiteral("사용여부"), cdsDef, QStringLiteral("FIXT_USE_YN"));
    dmmFIXT_REM
        = in.dbMemo(QStringLiteral("dmmFIXT_REM"), QStringLiteral("비    고"), cdsDef, QStringLiteral("FIXT_REM"));
    // A new kind starts not in use.
    connect(cdsDef, &data::DataSet::afterInsert, this, [this] { InitNewRecord(this, cdsDef); });
}

// Stops at the first column that fails, so the user gets one message at a time, tied to the edit
// concerned. A name of blanks only counts as empty. Zero is accepted as quantity and price, an
// empty text is not.
bool TfrmQII030::CheckColumns()
{
    if (Value(QStringLiteral("FIXT_NAME")).trimmed().isEmpty())
        return Refuse(dedFIXT_NAME, QStringLiteral("비품명을 입력하세요."), QStringLiteral("입력오류"));
    if (!IsNumber(Value(QStringLiteral("FIXT_CNT")).trimmed(), NumNotEmpty | NumZeroAllowed | NumComma))
        return Refuse(dedFIXT_CNT, QStringLiteral("비품수량을 제대로 입력하세요."), QStringLiteral("입력오류"));
    if (!IsNumber(Value(QStringLiteral("FIXT_PRICE")).trimmed(), NumNotEmpty | NumZeroAllowed | NumComma))
        return Refuse(dedFIXT_PRICE, QStringLiteral("비품가격을 제대로 입력하세요."), QStringLiteral("입력오류"));
    return true;
}

QString TfrmQII030::ColumnValue(const QString &column) const
{
    // A quantity of 1,250 becomes 1250. Columns other than the two numbers pass unchanged, so a
    // comma in the name or the remark stays.
    QString value = TfrmCodeRegister::ColumnValue(column);
    // Typed with thousands commas, stored as a number.
    return column == u"FIXT_CNT" || column == u"FIXT_PRICE" ? value.remove(u',') : value;
}

bool TfrmQII030::CheckDelete(const QString &code)
{
    // One row is enough to block the delete, whatever quantity it holds, even zero.
    db::Query q(dbsDB(), QStringLiteral("select 1 from QI040MS where FIXT_CODE = :pFIXT_CODE"));
    q.bind(QStringLiteral("pFIXT_CODE"), code);
    q.exec();
    if (q.next()) {
        MsgBox(QStringLiteral("비품코드 : [") + code + QStringLiteral("] ") + Value(QStringLiteral("FIXT_NAME"))
                + QStringLiteral("\r\r해당 비품코드를 다른곳에서 사용하고 있으므로, 삭제 할수 없습니다."),
            QStringLiteral("삭제불가"), MsgError);
        return false;
    }
    return TfrmCodeRegister::CheckDelete(code);
}

void TfrmQII030::ControlKeyPress(QWidget *control, QChar &key)
{
    // The key is passed by reference, so the filter below works on what the base class left in it.
    TfrmCodeRegister::ControlKeyPress(control, key);
    if (control == dedFIXT_CNT || control == dedFIXT_PRICE)
        NumberKeyFilter(GetControlProp(control, 1), key, NumZeroAllowed);
}
