/*
 * Edits time slots, each a code with a start and an end, on top of TfrmCodeRegister, which gets
 * the table, the key and the columns from the constructor. CheckColumns adds the one rule that
 * both times are filled in.
 */
#include "facilities/office/QII210.h"

#include "framework/forms/FormBuilder.h"
#include "platform/widgets/DBControls.h"

using namespace insa;
using forms::Builder;

TfrmQII210::TfrmQII210(QWidget *parent)
    : TfrmCodeRegister(
        { QStringLiteral("QI210MS"), QStringLiteral("OPEN_CODE"),
            { QStringLiteral("FROM_TIME"), QStringLiteral("TO_TIME") }, QStringLiteral("사무실 시간등록 코드"),
            QStringLiteral("사무실 오픈시간 코드"), QStringLiteral("FROM_TIME") },
        parent)
{
    setObjectName(QStringLiteral("frmQII210"));
    setWindowTitle(QStringLiteral("입출입 출입시간 관리"));
    SetRecordList({ { QStringLiteral("OPEN_CODE"), QStringLiteral("순번코드"), 80 },
        { QStringLiteral("FROM_TIME"), QStringLiteral("시작시간"), 100 },
        { QStringLiteral("TO_TIME"), QStringLiteral("종료시간"), 100 } });
    dedOPEN_CODE = AddCodeEdit(QStringLiteral("dedOPEN_CODE"), QStringLiteral("순번코드"), 40);
    Builder in(panInput);
    dedFROM_TIME = in.dbEdit(
        QStringLiteral("dedFROM_TIME"), QStringLiteral("시작시간"), cdsDef, QStringLiteral("FROM_TIME"), 100);
    dedTO_TIME
        = in.dbEdit(QStringLiteral("dedTO_TIME"), QStringLiteral("종료시간"), cdsDef, QStringLiteral("TO_TIME"), 100);
    // Only the length is limited here and only presence is checked in CheckColumns; the form of a
    // time is not.
    dedFROM_TIME->setMaxLength(10);
    dedTO_TIME->setMaxLength(10);
    // The button is disabled directly as well, as no refresh of the buttons follows here.
    AllowAdd = 0;
    bbtAdd->setEnabled(false);
}

bool TfrmQII210::CheckColumns()
{
    // Trimmed first, so blanks alone count as no time.
    if (Value(QStringLiteral("FROM_TIME")).trimmed().isEmpty())
        return Refuse(dedFROM_TIME, QStringLiteral("시작시간을 입력하세요."), QStringLiteral("입력오류"));
    if (Value(QStringLiteral("TO_TIME")).trimmed().isEmpty())
        return Refuse(dedTO_TIME, QStringLiteral("종료시간을 입력하세요."), QStringLiteral("입력오류"));
    return true;
}
