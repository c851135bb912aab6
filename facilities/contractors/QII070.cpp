/*
 * Maintains the contractor company table QI080MS: a search loads the rows into cdsDef, the input
 * controls edit the current row, and save and delete write to the table first and then bring
 * cdsDef into line without a new search. Mode 3 marks a new row and decides between insert and
 * update. Both writes run in a transaction that is committed after cdsDef has been changed, and
 * SaveOk is set only after that commit. Refused input leaves the method before a transaction is
 * begun.
 */
#include "facilities/contractors/QII070.h"

#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Validation.h"
#include "framework/lookup/DeptBtn.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"

#include <QDate>

using namespace insa;
using forms::Builder;

TfrmQII070::TfrmQII070(QWidget *parent)
    : TfrmRecordForm(parent)
{
    setObjectName(QStringLiteral("frmQII070"));
    setWindowTitle(QStringLiteral("용역업체 관리"));
    SetRecordList({ { QStringLiteral("MPCM_CODE"), QStringLiteral("용역업체코드"), 80 },
        { QStringLiteral("MPCM_NAME"), QStringLiteral("용역업체명"), 140 },
        { QStringLiteral("MPCM_BGN_DATE"), QStringLiteral("계약시작일"), 80 },
        { QStringLiteral("MPCM_END_DATE"), QStringLiteral("계약만료일"), 80 },
        { QStringLiteral("MPCM_PERS_CNT"), QStringLiteral("1일 인원수"), 70 },
        { QStringLiteral("EMP_K_NAME"), QStringLiteral("담당자이름"), 70 },
        { QStringLiteral("MPCM_MANAGER"), QStringLiteral("담당자사번"), 70 },
        { QStringLiteral("DEPT_NAME"), QStringLiteral("담당부서"), 100 },
        { QStringLiteral("MPCM_REM"), QStringLiteral("비고"), 150 },
        { QStringLiteral("SORT_ORD"), QStringLiteral("정열순서"), 60 } });
    Builder in(panInput);
    dedMPCM_CODE = in.dbEdit(
        QStringLiteral("dedMPCM_CODE"), QStringLiteral("용역업체코드"), cdsDef, QStringLiteral("MPCM_CODE"), 60);
    dedMPCM_CODE->setMaxLength(4);
    // The code is the key: fixed once the row exists.
    SetKeyControls({ dedMPCM_CODE });
    dedMPCM_NAME = in.dbEdit(
        QStringLiteral("dedMPCM_NAME"), QStringLiteral("용역업 체 명"), cdsDef, QStringLiteral("MPCM_NAME"));
    // Unlike the dbEdits around them, the two date edits are given no data set column here; DoSave
    // checks their text but stores the column values.
    medMPCM_BGN_DATE = in.dateEdit(QStringLiteral("medMPCM_BGN_DATE"), QStringLiteral("계약  시작일"));
    medMPCM_END_DATE = in.dateEdit(QStringLiteral("medMPCM_END_DATE"), QStringLiteral("계약  만료일"));
    Builder count = in.row();
    dedMPCM_PERS_CNT = count.dbEdit(QStringLiteral("dedMPCM_PERS_CNT"), QStringLiteral("１일  인원수"), cdsDef,
        QStringLiteral("MPCM_PERS_CNT"), 40);
    dedMPCM_PERS_CNT->setMaxLength(3);
    count.label(QStringLiteral("lblPersUnit"), QStringLiteral("명"));
    dedMPCM_MANAGER = in.dbEdit(
        QStringLiteral("dedMPCM_MANAGER"), QStringLiteral("담당자 "), cdsDef, QStringLiteral("MPCM_MANAGER"), 80);
    dedMPCM_MANAGER->setMaxLength(8);
    Builder dept = in.row();
    dbeMPCM_DEPT = dept.dbEdit(
        QStringLiteral("dbeMPCM_DEPT"), QStringLiteral("담당부서"), cdsDef, QStringLiteral("MPCM_DEPT"), 45);
    ppwMPCM_DEPT_CODE = dept.add<TDeptBtn>(QStringLiteral("ppwMPCM_DEPT_CODE"));
    dbeDEPT_NAME = dept.dbEdit(QStringLiteral("dbeDEPT_NAME"), {}, cdsDef, QStringLiteral("DEPT_NAME"));
    // Code and name of the department are filled together by the picker, so typing is blocked in
    // both to keep them a matching pair.
    dbeMPCM_DEPT->setReadOnly(true);
    dbeDEPT_NAME->setReadOnly(true);
    dmmMPCM_REM
        = in.dbMemo(QStringLiteral("dmmMPCM_REM"), QStringLiteral("비        고"), cdsDef, QStringLiteral("MPCM_REM"));
    dedSort_ord = in.dbEdit(
        QStringLiteral("dedSort_ord"), QStringLiteral("정 열 순 서"), cdsDef, QStringLiteral("SORT_ORD"), 40);
    dedSort_ord->setMaxLength(3);
    AllowPrint = 0;
    AllowPreview = 0;
    bbtPrint->hide();
    bbtPreview->hide();
}

void TfrmQII070::FormCreate()
{
    TfrmRecordForm::FormCreate();
    InitFormControls(this);
    // The picker works with today's date, whatever the contract period of the row.
    ppwMPCM_DEPT_CODE->RefeDate = QDate::currentDate();
    ppwMPCM_DEPT_CODE->OnClick = [this](QObject *) {
        const QStringList &row = ppwMPCM_DEPT_CODE->ReturnValue;
        // The choice is taken over only if the dialog was confirmed, returned both code and name
        // with a code that is not blank, and the row is being edited; otherwise the row keeps its
        // department.
        if (ppwMPCM_DEPT_CODE->ModalResult != mrOk || row.size() < 2 || row.at(0).trimmed().isEmpty()
            || !cdsDef->isEditing())
            return;
        SetValue(QStringLiteral("MPCM_DEPT"), row.at(0).trimmed());
        // DEPT_NAME comes from the join in DoSearch and is not a saved column; it is set here so
        // that the screen shows the new name at once.
        SetValue(QStringLiteral("DEPT_NAME"), row.at(1).trimmed());
    };
    SetInputState(0);
}

void TfrmQII070::DoSearch()
{
    SetInputState(0);
    cdsDef->close();
    qryQuery->close();
    // The outer joins keep companies whose manager or department is empty or no longer found; an
    // inner join would drop them from the list. SORT_ORD is only shown, while the rows come with
    // the highest code first.
    qryQuery->prepare(QStringLiteral(
        "select A.MPCM_CODE, A.MPCM_NAME, A.MPCM_BGN_DATE, A.MPCM_END_DATE, A.MPCM_PERS_CNT, A.MPCM_MANAGER, "
        "       B.EMP_K_NAME, A.MPCM_DEPT, C.AFF_DEPT_NAME as DEPT_NAME, A.MPCM_REM, A.SORT_ORD "
        "  from QI080MS A "
        "  left outer join QA010MS B on B.EMP_NO = A.MPCM_MANAGER "
        "  left outer join QA160MS C on C.AFF_DEPT_CODE = A.MPCM_DEPT "
        " order by A.MPCM_CODE desc"));
    qryQuery->exec();
    // The query is closed right after this, so cdsDef works on its own rows from here on.
    cdsDef->open(*qryQuery);
    qryQuery->close();
    cdsDefAfterScroll();
    SetInputState(1);
}

void TfrmQII070::DoSave()
{
    // Must come first, because the checks below and the binding read column values through Value,
    // and text still in an edit has to reach them.
    FlushInput();
    const QString code = Value(QStringLiteral("MPCM_CODE")).trimmed();
    // The checks run in the order of the input panel and stop at the first failure, so the user
    // gets one message at a time with the control it concerns.
    if (!IsNumber(code, NumNotEmpty)) {
        Refuse(dedMPCM_CODE, QStringLiteral("용역업체 코드를 제대로 입력하세요."), QStringLiteral("입력오류"));
        return;
    }
    if (Value(QStringLiteral("MPCM_NAME")).trimmed().isEmpty()) {
        Refuse(dedMPCM_NAME, QStringLiteral("용역업체명을 제대로 입력하세요."), QStringLiteral("입력오류"));
        return;
    }
    if (!IsValidDate(medMPCM_BGN_DATE->text(), false)) {
        Refuse(medMPCM_BGN_DATE, QStringLiteral("계약시작일을 제대로 입력하세요."), QStringLiteral("입력오류"));
        return;
    }
    // The flag is true here and false for the start date: the end of a contract may be open, and
    // the contractor list of QII075 accepts a null MPCM_END_DATE.
    if (!IsValidDate(medMPCM_END_DATE->text(), true)) {
        Refuse(medMPCM_END_DATE, QStringLiteral("계약만료일을 제대로 입력하세요."), QStringLiteral("입력오류"));
        return;
    }
    if (!IsNumber(Value(QStringLiteral("MPCM_PERS_CNT")).trimmed(), NumNotEmpty)) {
        Refuse(dedMPCM_PERS_CNT, QStringLiteral("계약 인원수를 제대로 입력하세요."), QStringLiteral("입력오류"));
        return;
    }
    // Only a new row can collide with an existing code, since the key is fixed afterwards. The
    // trimmed code is compared, the same form that is stored below, so surrounding blanks cannot
    // hide a duplicate.
    if (Mode == 3) {
        db::Query q(dbsDB(), QStringLiteral("select 1 from QI080MS where MPCM_CODE = :pMPCM_CODE"));
        q.bind(QStringLiteral("pMPCM_CODE"), code);
        q.exec();
        if (q.next()) {
            Refuse(dedMPCM_CODE,
                QStringLiteral("용역업체코드 : ") + code + QStringLiteral("\r\r같은 자료가 이미 존재합니다."),
                QStringLiteral("중복"));
            return;
        }
    }
    dbsDB().beginIfNone();
    qryQuery->close();
    // Both statements use the same parameter names, so the binding below serves either one. A new
    // column has to be added to the insert, the update and the list of names together.
    qryQuery->prepare(Mode == 3
            ? QStringLiteral(
                "insert into QI080MS (MPCM_CODE, MPCM_NAME, MPCM_BGN_DATE, MPCM_END_DATE, MPCM_PERS_CNT, "
                "MPCM_MANAGER, MPCM_DEPT, MPCM_REM, SORT_ORD, U_EMP_NO, U_DATE, U_IP) values (:pMPCM_CODE, "
                ":pMPCM_NAME, :pMPCM_BGN_DATE, :pMPCM_END_DATE, :pMPCM_PERS_CNT, :pMPCM_MANAGER, :pMPCM_DEPT, "
                ":pMPCM_REM, :pSORT_ORD, :pU_EMP_NO, :pU_DATE, :pU_IP)")
            : QStringLiteral("update QI080MS set MPCM_NAME = :pMPCM_NAME, MPCM_BGN_DATE = :pMPCM_BGN_DATE, "
                             "MPCM_END_DATE = :pMPCM_END_DATE, MPCM_PERS_CNT = :pMPCM_PERS_CNT, "
                             "MPCM_MANAGER = :pMPCM_MANAGER, MPCM_DEPT = :pMPCM_DEPT, MPCM_REM = :pMPCM_REM, "
                             "SORT_ORD = :pSORT_ORD, U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP "
                             "where MPCM_CODE = :pMPCM_CODE"));
    // The parameter name is the column name with a p in front: MPCM_NAME fills :pMPCM_NAME.
    for (const char *column : { "MPCM_NAME", "MPCM_BGN_DATE", "MPCM_END_DATE", "MPCM_PERS_CNT", "MPCM_MANAGER",
             "MPCM_DEPT", "MPCM_REM", "SORT_ORD" })
        qryQuery->bind(QStringLiteral("p") + QLatin1String(column), Value(QLatin1String(column)));
    // The code is bound apart from the loop to use the trimmed and checked value.
    qryQuery->bind(QStringLiteral("pMPCM_CODE"), code);
    // Fills the parameters for U_EMP_NO, U_DATE and U_IP, which nothing else here binds.
    forms::bindAudit(*qryQuery);
    qryQuery->exec();
    // The local row is posted only after the statement has run, so the list does not show a change
    // the table has not taken.
    cdsDef->post();
    dbsDB().commit();
    SaveOk = 1;
    SetInputState(1);
}

void TfrmQII070::DoDelete()
{
    const QString code = Value(QStringLiteral("MPCM_CODE"));
    // Built from the current row once and used for both the refusal and the question.
    const QString head = QStringLiteral("용역업체코드 : ") + code + QStringLiteral("\r용역업체명　 : ")
        + Value(QStringLiteral("MPCM_NAME")) + QStringLiteral("\r\r");
    // A single row in QI090MS blocks the deletion, because headcount rows refer to the company by
    // its code and would lose it. The user is told so before any question is asked.
    db::Query used(dbsDB(), QStringLiteral("select 1 from QI090MS where MPCM_CODE = :pMPCM_CODE"));
    used.bind(QStringLiteral("pMPCM_CODE"), code);
    used.exec();
    if (used.next()) {
        MsgBox(head + QStringLiteral("해당 용역회사를 다른곳에서 사용하고 있으므로, 삭제 할수 없습니다."),
            QStringLiteral("삭제불가"), MsgError);
        return;
    }
    // Closes the lookup before the question, so that no query stays open while the user decides.
    used.close();
    if (MsgBox(head + QStringLiteral("삭제 하시겠습니까?"), QStringLiteral("삭제"), MsgQuestion) != MsgYes)
        return;
    dbsDB().beginIfNone();
    db::Query q(dbsDB(), QStringLiteral("delete from QI080MS where MPCM_CODE = :pMPCM_CODE"));
    q.bind(QStringLiteral("pMPCM_CODE"), code);
    q.exec();
    // Takes the row out of the list locally instead of searching again.
    cdsDef->deleteRecord();
    dbsDB().commit();
    SaveOk = 1;
    SetInputState(1);
}

void TfrmQII070::ControlKeyPress(QWidget *control, QChar &key)
{
    TfrmRecordForm::ControlKeyPress(control, key);
    // The filter acts on typed keys only; DoSave checks both values again with IsNumber, which
    // also covers text that was pasted.
    if (control == dedMPCM_CODE || control == dedMPCM_PERS_CNT)
        NumberKeyFilter(GetControlProp(control, 1), key, NumZeroAllowed);
}
