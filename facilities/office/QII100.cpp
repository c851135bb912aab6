/*
 * Maintains clubs with a code, a name and a fee on top of TfrmCodeRegister, which learns the
 * table, the key, the columns and the captions from the constructor. The overrides add the rules
 * of clubs: CheckColumns refuses a blank name or a fee that is no number, ColumnValue hands the
 * fee on without commas, and CheckDelete keeps a club that has members. The first two belong
 * together, as the check lets commas through that the other takes out.
 */
#include "facilities/office/QII100.h"

#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Validation.h"
#include "platform/db/Query.h"
#include "platform/widgets/DBControls.h"

using namespace insa;
using forms::Builder;

TfrmQII100::TfrmQII100(QWidget *parent)
    : TfrmCodeRegister({ QStringLiteral("QI110MS"), QStringLiteral("CLUB_CODE"),
                           { QStringLiteral("CLUB_NAME"), QStringLiteral("CLUB_AMT") }, QStringLiteral("동호회코드"),
                           QStringLiteral("동호회코드"), QStringLiteral("CLUB_NAME") },
        parent)
{
    setObjectName(QStringLiteral("frmQII100"));
    setWindowTitle(QStringLiteral("동호회 관리"));
    SetRecordList({ { QStringLiteral("CLUB_CODE"), QStringLiteral("동호회코드"), 80 },
        { QStringLiteral("CLUB_NAME"), QStringLiteral("동호회명"), 200 },
        { QStringLiteral("CLUB_AMT"), QStringLiteral("동호회비"), 100, QStringLiteral("#,##0") } });
    dedCLUB_CODE = AddCodeEdit(QStringLiteral("dedCLUB_CODE"), QStringLiteral("동호회코드"), 60);
    Builder in(panInput);
    dedCLUB_NAME
        = in.dbEdit(QStringLiteral("dedCLUB_NAME"), QStringLiteral("동호회명칭"), cdsDef, QStringLiteral("CLUB_NAME"));
    dedCLUB_AMT = in.dbEdit(
        QStringLiteral("dedCLUB_AMT"), QStringLiteral("회      비"), cdsDef, QStringLiteral("CLUB_AMT"), 100);
    // The limit counts commas too: 10,000,000 just fits.
    dedCLUB_AMT->setMaxLength(10);
}

bool TfrmQII100::CheckColumns()
{
    if (Value(QStringLiteral("CLUB_NAME")).trimmed().isEmpty())
        return Refuse(dedCLUB_NAME, QStringLiteral("동호회명칭을 입력하세요."), QStringLiteral("입력오류"));
    // A fee of 0 passes, an empty one does not.
    if (!IsNumber(Value(QStringLiteral("CLUB_AMT")).trimmed(), NumNotEmpty | NumZeroAllowed | NumComma))
        return Refuse(dedCLUB_AMT, QStringLiteral("회비를 제대로 입력하세요."), QStringLiteral("입력오류"));
    return true;
}

QString TfrmQII100::ColumnValue(const QString &column) const
{
    QString value = TfrmCodeRegister::ColumnValue(column);
    // 10,000 becomes 10000; other columns stay as the base class gives them.
    return column == u"CLUB_AMT" ? value.remove(u',') : value;
}

bool TfrmQII100::CheckDelete(const QString &code)
{
    // (On PostgreSQL the memberships are the pay group's: the server says whether the club has any.)
    db::Query q(dbsDB(),
        dbsDB().engine() == db::Engine::Postgres
            ? QStringLiteral("select 1 where insa_club_has_members(:pCLUB_CODE)")
            : QStringLiteral("select 1 from QD060MS where CLUB_CODE = :pCLUB_CODE"));
    q.bind(QStringLiteral("pCLUB_CODE"), code);
    q.exec();
    // One row is enough to refuse, so the members are not counted.
    if (q.next()) {
        MsgBox(QStringLiteral("동호회코드 : [") + code + QStringLiteral("] ") + Value(QStringLiteral("CLUB_NAME"))
                + QStringLiteral("\r\r해당 동호회에 가입된 사원이 있으므로, 삭제 할수 없습니다."),
            QStringLiteral("삭제불가"), MsgError);
        return false;
    }
    // A club without members still has to pass the base class's own check.
    return TfrmCodeRegister::CheckDelete(code);
}

void TfrmQII100::ControlKeyPress(QWidget *control, QChar &key)
{
    // The key is a reference: the number filter below works on what the base class has left in it.
    TfrmCodeRegister::ControlKeyPress(control, key);
    if (control == dedCLUB_AMT)
        NumberKeyFilter(GetControlProp(control, 1), key, NumZeroAllowed);
}
