/*
 * Maintains the check-up institutions of QA190MS in a grid with an edit for each column. The
 * constructor puts grid and edits over one data set, cdsDef, so both show the same record. The
 * other methods give the base form its SQL and its checks: CheckSave refuses a malformed or
 * duplicate code before a save, and CheckDelete refuses to delete an institution that a health
 * check in QA180DT still names.
 */
#include "personnel/records/QAI240.h"

#include "framework/binding/Binding.h"
#include "platform/db/Query.h"

using namespace insa;
using forms::Builder;

TfrmQAI240::TfrmQAI240(QWidget *parent)
    : TfrmOneTopic(parent)
{
    setObjectName(QStringLiteral("frmQAI240"));
    setWindowTitle(QStringLiteral("건강검진기관"));
    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    rgrDef = Builder(panDisp).grid(QStringLiteral("rgrDef"), cdsDef,
        { { "HOSP_CODE", "검진기관코드", 90 }, { "HOSP_NAME", "검진기관명", 200 }, { "HOSP_PERSON", "담당자", 90 },
            { "HOSP_TEL", "연락처", 100 }, { "HOSP_AREA", "지역", 90 } });
    // The columns are taken out, changed and handed back, because changing the local variable
    // alone would not reach the grid. Index 3 counts from 0 and is HOSP_TEL, so reordering the
    // column list above means changing this index too.
    auto columns = rgrDef->columns();
    columns[3].alignment = Qt::AlignRight | Qt::AlignVCenter;
    rgrDef->setColumns(columns);

    SetRecordList(cdsDef, rgrDef);
    Builder in(panInput);
    dedHOSP_CODE = in.dbEdit(
        QStringLiteral("dedHOSP_CODE"), QStringLiteral("검진기관코드"), cdsDef, QStringLiteral("HOSP_CODE"), 60);
    dedHOSP_NAME
        = in.dbEdit(QStringLiteral("dedHOSP_NAME"), QStringLiteral("검진기관명"), cdsDef, QStringLiteral("HOSP_NAME"));
    dedHOSP_PERSON = in.dbEdit(
        QStringLiteral("dedHOSP_PERSON"), QStringLiteral("담당자"), cdsDef, QStringLiteral("HOSP_PERSON"), 100);
    dedHOSP_TEL
        = in.dbEdit(QStringLiteral("dedHOSP_TEL"), QStringLiteral("연락처"), cdsDef, QStringLiteral("HOSP_TEL"), 100);
    dedHOSP_AREA
        = in.dbEdit(QStringLiteral("dedHOSP_AREA"), QStringLiteral("지역"), cdsDef, QStringLiteral("HOSP_AREA"), 100);
    for (auto *e : { dedHOSP_PERSON, dedHOSP_TEL, dedHOSP_AREA })
        e->setMaxLength(10);
    // HOSP_CODE is the key: UpdateSQL and DeleteSQL find their row by it alone.
    SetKeyControls({ dedHOSP_CODE });
}

void TfrmQAI240::FormCreate()
{
    TfrmOneTopic::FormCreate();
    HideOutput(false);
}

QString TfrmQAI240::SearchSQL()
{
    return QStringLiteral("select HOSP_CODE, HOSP_NAME, HOSP_PERSON, HOSP_TEL, HOSP_AREA\n"
                          "  from QA190MS\n"
                          " order by HOSP_CODE");
}

// The required length is the edit's own maximum, so the check and its message follow the control.
// Blanks at the ends do not count: with a maximum of 4, "A12 " trims to 3 characters and is
// refused.
bool TfrmQAI240::CheckSave()
{
    const QString caption = QStringLiteral("입력오류");
    const int width = binding::maxLengthOf(dedHOSP_CODE);
    const QString code = dedHOSP_CODE->text().trimmed();
    if (code.size() != width)
        return Refuse(dedHOSP_CODE, QStringLiteral("검진기관코드(%1자리)를 제대로 입력하세요.").arg(width), caption);
    if (dedHOSP_NAME->text().trimmed().isEmpty())
        return Refuse(dedHOSP_NAME, QStringLiteral("검진기관명을 입력하세요."), caption);
    // The lookup runs in Mode 3 only. In another mode a row with this code may already be there,
    // namely the one being saved, and must not block the save.
    if (Mode == 3
        && RowExists(
            QStringLiteral("select HOSP_CODE from QA190MS where HOSP_CODE = :pHOSP_CODE"), { { "pHOSP_CODE", code } }))
        return Refuse(dedHOSP_CODE,
            QStringLiteral("검진기관코드 : ") + code + QStringLiteral("\r\r같은 자료가 이미 존재합니다."),
            QStringLiteral("중복"));
    return true;
}

QString TfrmQAI240::InsertSQL()
{
    return QStringLiteral("insert into QA190MS (HOSP_CODE, HOSP_NAME, HOSP_PERSON, HOSP_TEL, HOSP_AREA,\n"
                          "                     U_EMP_NO, U_DATE, U_IP)\n"
                          "values (:pHOSP_CODE, :pHOSP_NAME, :pHOSP_PERSON, :pHOSP_TEL, :pHOSP_AREA,\n"
                          "        :pU_EMP_NO, :pU_DATE, :pU_IP)");
}

// The code stands only in the where clause, so an update never renames an institution. A new
// column has to be added here as well as in SearchSQL and InsertSQL.
QString TfrmQAI240::UpdateSQL()
{
    return QStringLiteral("update QA190MS\n"
                          "   set HOSP_NAME = :pHOSP_NAME, HOSP_PERSON = :pHOSP_PERSON, HOSP_TEL = :pHOSP_TEL,\n"
                          "       HOSP_AREA = :pHOSP_AREA, U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP\n"
                          " where HOSP_CODE = :pHOSP_CODE");
}

// Gives the text that opens both delete messages, for example "검진기관코드 : [001] " and the name. The
// two carriage returns at its end set a blank line before whatever follows.
QString TfrmQAI240::identification() const
{
    return QStringLiteral("검진기관코드 : [") + dedHOSP_CODE->text() + QStringLiteral("] ") + dedHOSP_NAME->text()
        + QStringLiteral("\r\r");
}

// One matching row is enough to refuse, hence the limit 1. The code tested comes from the data
// set's current record, while the message is composed from the edits.
bool TfrmQAI240::CheckDelete()
{
    // An institution that a health-check result names stays.
    if (!RowExists(QStringLiteral("select EMP_NO from QA180DT where MEXA_HOSP_CODE = :pHOSP_CODE limit 1"),
            { { "pHOSP_CODE", cdsDef->fieldByName(QStringLiteral("HOSP_CODE")).asString() } }))
        return true;
    return Refuse(nullptr,
        identification() + QStringLiteral("해당 검진기관코드를 다른곳에서 사용하고 있으므로, 삭제 할수 없습니다."),
        QStringLiteral("삭제불가"));
}

QString TfrmQAI240::DeleteText()
{
    return identification();
}

QString TfrmQAI240::DeleteSQL()
{
    return QStringLiteral("delete from QA190MS where HOSP_CODE = :pHOSP_CODE");
}
