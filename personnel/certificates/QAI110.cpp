/*
 * Lets an employee, or HR on the employee's behalf, ask for certificates and change or withdraw a
 * request until it is issued. The base class TfrmOneTopic drives search, save and delete and calls
 * the methods here for the conditions, checks and SQL of table QA130MS. A search fills cdsCert,
 * and every scroll recomputes the permissions from the current row. A new row gets its employee
 * and date on insert, its address in DoAdd and its sequence number only while the save binds its
 * parameters. The issue columns are only shown here; TfrmQAI120 fills them.
 */
#include "personnel/certificates/QAI110.h"

#include "framework/binding/Binding.h"
#include "framework/forms/FormFocus.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/CommonUtils.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Validation.h"
#include "framework/lib/WorkPeriod.h"
#include "framework/lookup/LookupConfig.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "workforce/Certificates.h"

using namespace insa;
using forms::Builder;

namespace {

// The same mask serves both ends of the date range. The 1 in its second part keeps the dashes in
// the edit's text, so the text reads like 2024-05-01.
const QString kRequestDateMask = QStringLiteral("9999-99-99;1;_");
// Requests per employee and application date.
constexpr int kDailyRequests = 10;
// The look-up's rights: the affiliation right, managing duties, the own number.
constexpr int kSearchRights = 902;
// Requests are changed by HR or by the employee who asks (affiliation right or own number).
constexpr int kRequestRights = 130;

} // namespace

TfrmQAI110::TfrmQAI110(QWidget *parent)
    : TfrmOneTopic(parent)
{
    setObjectName(QStringLiteral("frmQAI110"));
    setWindowTitle(QStringLiteral("재증명 신청"));
    AddSearchEmployee();
    Builder s(panSearch);
    medSearchCERT_APPL_DATE_From
        = s.maskEdit(QStringLiteral("medSearchCERT_APPL_DATE_From"), QStringLiteral("신청일자"), kRequestDateMask);
    medSearchCERT_APPL_DATE_To
        = s.maskEdit(QStringLiteral("medSearchCERT_APPL_DATE_To"), QStringLiteral("~"), kRequestDateMask);

    cdsCert = Builder::dataSet(this, QStringLiteral("cdsCert"));
    rgrCert = Builder(panDisp).grid(QStringLiteral("rgrCert"), cdsCert,
        { { "CERT_APPL_DATE", "신청일자", 80 }, { "CERT_NAME", "재증명구분", 110 }, { "CERT_USE", "사용용도", 120 },
            { "CERT_SUBM_NAME", "제출처", 120 }, { "CERT_APPL_CNT", "신청부수", 60 },
            { "CERT_PUBL_NO", "발행번호", 80 }, { "CERT_PUBL_DATE", "발행일자", 80 },
            { "CERT_PUBL_EMP_NO", "발행사번", 70 }, { "CERT_PUBL_EMP_K_NAME", "발행자명", 70 } });
    rgrCert->setFixedColumns(2);
    insa::personnel::MarkUnissued(rgrCert);

    // Binds the list before the input controls below are built, as the base class requires.
    SetRecordList(cdsCert, rgrCert);
    panInput->setFixedWidth(420);
    Builder in(panInput);
    // Captions hold Korean text and are read as UTF-8. Control and field names are plain ASCII,
    // for which Latin-1 is enough.
    const auto edit = [&](Builder &b, const char *name, const char *caption, const char *field, int width) {
        return b.dbEdit(QLatin1String(name), QString::fromUtf8(caption), cdsCert, QLatin1String(field), width);
    };
    dedCERT_APPL_DATE = edit(in, "dedCERT_APPL_DATE", "신청  일자", "CERT_APPL_DATE", 80);
    Builder kind = in.row();
    dedCERT_CODE = edit(kind, "dedCERT_CODE", "재증명구분", "CERT_CODE", 40);
    // Two characters is also the exact length CheckSave demands, so a longer code scheme needs
    // both places changed.
    dedCERT_CODE->setMaxLength(2);
    ppwCERT_CODE = kind.add<TPopupBtn>(QStringLiteral("ppwCERT_CODE"));
    dedCERT_NAME = edit(kind, "dedCERT_NAME", "", "CERT_NAME", 140);
    dedCERT_USE = edit(in, "dedCERT_USE", "사용용도", "CERT_USE", 0);
    dedCERT_SUBM_NAME = edit(in, "dedCERT_SUBM_NAME", "제 출 처", "CERT_SUBM_NAME", 0);
    dedCERT_APPL_CNT = edit(in, "dedCERT_APPL_CNT", "신청부수", "CERT_APPL_CNT", 40);
    // Two digits limit one request to 99 copies.
    dedCERT_APPL_CNT->setMaxLength(2);
    dedCERT_PUBL_NO = edit(in, "dedCERT_PUBL_NO", "발행번호", "CERT_PUBL_NO", 80);
    dedCERT_PUBL_DATE = edit(in, "dedCERT_PUBL_DATE", "발행일자", "CERT_PUBL_DATE", 80);
    dedCERT_PUBL_EMP_NO = edit(in, "dedCERT_PUBL_EMP_NO", "발행사번", "CERT_PUBL_EMP_NO", 80);
    dedCERT_PUBL_EMP_K_NAME = edit(in, "dedCERT_PUBL_EMP_K_NAME", "발행자명", "CERT_PUBL_EMP_K_NAME", 80);
    dedEMP_CERT_ADDR = edit(in, "dedEMP_CERT_ADDR", "주     소", "EMP_CERT_ADDR", 0);
    // None of these is typed: the application date is set in TopicAfterInsert, and the issue
    // fields are written when the certificate is issued. The daily limit and the row's key rely on
    // the date staying untouched.
    for (auto *e :
        { dedCERT_APPL_DATE, dedCERT_PUBL_NO, dedCERT_PUBL_DATE, dedCERT_PUBL_EMP_NO, dedCERT_PUBL_EMP_K_NAME })
        e->setReadOnly(true);
    // The name follows from the code beside it, so it is closed to input and never takes the
    // focus.
    dedCERT_NAME->setReadOnly(true);
    dedCERT_NAME->setEnabled(false);
}

void TfrmQAI110::FormCreate()
{
    TfrmOneTopic::FormCreate();
    HideOutput(true);
    SetEmpPopup(ppwSearchEMP_NO, {}, kSearchRights, 2, {}, false, {}, {}, {}, 2);
    // Q040 is the code list that SearchSQL also uses for CERT_NAME, so the look-up and the grid
    // show the same names.
    SetCodePopup(ppwCERT_CODE, 0, QStringLiteral("Q040"), {}, 2);
    // Without the affiliation right or a managing duty the screen opens on the own number, its
    // name shown as after typing it.
    OpenOnOwnNumber();
    if (!edtSearchEMP_NO->text().isEmpty())
        ControlExit(edtSearchEMP_NO);
}

// ---- States

void TfrmQAI110::InputStateSet(int)
{
    // Everything starts forbidden and is granted again below, so an early return leaves no
    // permission over from the previous row.
    AllowAdd = AllowEdit = AllowDelete = 0;
    if (Mode == 0)
        return;
    // HR, or the employee who asks for the own certificates (also the first request).
    const bool mayRequest = HasDeptRight(kRequestRights, edtSearchEMP_NO->text());
    AllowAdd = mayRequest ? 1 : 0;
    // Edit and delete need a current row that is not issued yet, while adding needs only the
    // right. An employee with an empty list can therefore still enter a first request.
    if (mayRequest && cdsCert->isActive() && !cdsCert->isEmpty()) {
        const bool unissued = cdsCert->fieldByName(QStringLiteral("CERT_PUBL_DATE")).asString().isEmpty();
        AllowEdit = AllowDelete = unissued ? 1 : 0;
    }
}

void TfrmQAI110::TopicAfterInsert()
{
    TfrmOneTopic::TopicAfterInsert();
    // The employee is taken from the search panel because this screen has no employee field in its
    // input panel.
    cdsCert->fieldByName(QStringLiteral("EMP_NO")).setAsString(edtSearchEMP_NO->text());
    // The date is asked for through the database connection. It decides which day the request
    // counts against and which sequence numbers apply.
    cdsCert->fieldByName(QStringLiteral("CERT_APPL_DATE")).setAsString(GetToday(dbsDB()));
    // The insert statement writes a literal 0 for this column, so this value only makes the local
    // row agree with the stored one.
    cdsCert->fieldByName(QStringLiteral("CERT_PUBL_CNT")).setAsString(QStringLiteral("0"));
}

void TfrmQAI110::cdsDefAfterScroll()
{
    TfrmOneTopic::cdsDefAfterScroll();
    // The permissions follow the current row.
    if (Mode != 0 && Mode != 3 && cdsCert->isActive() && !cdsCert->isEmpty())
        SetInputState(1);
}

// ---- Hooks

void TfrmQAI110::DoAdd()
{
    // The base may come back without a new row, for instance when the search it runs first is
    // refused. The test below then stops before a field of another row is written.
    TfrmOneTopic::DoAdd();
    if (Mode == 0 || !cdsCert->isEditing())
        return;
    // The address to print starts as the employee's address.
    db::Query q(dbsDB(),
        QStringLiteral("select TRIM(COALESCE(FN_ZA010MS_04(EMP_ADDR1, EMP_NO), '') || ' ' ||"
                       " COALESCE(FN_ZA010MS_04(EMP_ADDR2, EMP_NO), '')) EMP_CERT_ADDR"
                       "  from QA010MS where EMP_NO = :pEMP_NO"));
    q.bind(QStringLiteral("pEMP_NO"), edtSearchEMP_NO->text());
    q.exec();
    const QString address = q.next() ? q.str(0) : QString();
    ShowInfo(address);
    cdsCert->fieldByName(QStringLiteral("EMP_CERT_ADDR")).setAsString(address);
    forms::focusFirstIn(panInput);
}

void TfrmQAI110::DoEdit()
{
    // An issued request never reaches the base class's edit state. Mode goes back to 1 and the
    // input state is set again, so that the buttons match the current row.
    if (!insa::personnel::CheckNotIssued(dbsDB(), *cdsCert, QStringLiteral("수정"))) {
        Mode = 1;
        SetInputState(1);
        return;
    }
    TfrmOneTopic::DoEdit();
}

void TfrmQAI110::ControlKeyPress(QWidget *control, QChar &key)
{
    // The filter runs before the base handler, which therefore sees the key as the filter left it.
    if (control == dedCERT_APPL_CNT)
        NumberKeyFilter(dedCERT_APPL_CNT->text(), key, 0);
    TfrmOneTopic::ControlKeyPress(control, key);
}

// ---- Search

bool TfrmQAI110::CheckSearch()
{
    const QString caption = QStringLiteral("조건오류");
    // The employee number is checked first because this search is for one employee with an exact
    // match, unlike the prefix search of TfrmQAI120.
    if (!CheckEmpNo(edtSearchEMP_NO, caption))
        return false;
    if (!IsValidDate(medSearchCERT_APPL_DATE_From->text(), true))
        return Refuse(medSearchCERT_APPL_DATE_From, QStringLiteral("신청일자(From)를 제대로 입력하세요."), caption);
    if (!IsValidDate(medSearchCERT_APPL_DATE_To->text(), true))
        return Refuse(medSearchCERT_APPL_DATE_To, QStringLiteral("신청일자(To)를 제대로 입력하세요."), caption);
    return true;
}

// The text after DeptRightsFilter goes on with "and", so the filter has to supply the WHERE
// clause. Alias B exists for that filter, and the join on EMP_NO ties its restriction to the
// requests. The newest request comes first, and within a day the highest sequence number.
QString TfrmQAI110::SearchSQL()
{
    // Only the requests of employees the user may see: the own ones, or those of the user's rights.
    return QStringLiteral("select A.EMP_NO, A.CERT_APPL_DATE, A.CERT_APPL_SEQ_NO, A.CERT_CODE,\n       ")
        + CodeNameSQL(QStringLiteral("Q040"), SqlExpr("A.CERT_CODE"))
        + QStringLiteral(
            " CERT_NAME,\n"
            "       A.CERT_USE, A.CERT_SUBM_NAME, A.CERT_APPL_CNT, A.CERT_PUBL_CNT, A.CERT_PUBL_YN,\n"
            "       A.CERT_PUBL_NO, A.CERT_PUBL_DATE, A.EMP_CERT_ADDR, A.CERT_PUBL_EMP_NO,\n"
            "       (select P.EMP_K_NAME from QA010MS P where P.EMP_NO = A.CERT_PUBL_EMP_NO) CERT_PUBL_EMP_K_NAME\n"
            "  from QA130MS A, QA010MS B")
        + DeptRightsFilter(kSearchRights, 2, {}, false, {}, QStringLiteral("B"))
        + QStringLiteral("   and B.EMP_NO = A.EMP_NO\n"
                         "   and A.EMP_NO = :pEMP_NO\n"
                         "   and A.CERT_APPL_DATE >= :pCERT_APPL_DATE_From\n"
                         "   and A.CERT_APPL_DATE <= :pCERT_APPL_DATE_To\n"
                         " order by A.CERT_APPL_DATE desc, A.CERT_APPL_SEQ_NO desc");
}

void TfrmQAI110::BindSearch(db::Query &query)
{
    // SearchEmpNo gives "*" while a new row is being started. That matches nobody, so the list
    // opens empty and receives the new row.
    query.bind(QStringLiteral("pEMP_NO"), SearchEmpNo());
    query.bind(QStringLiteral("pCERT_APPL_DATE_From"), DateOrDefault(medSearchCERT_APPL_DATE_From->text(), 2));
    query.bind(QStringLiteral("pCERT_APPL_DATE_To"), DateOrDefault(medSearchCERT_APPL_DATE_To->text(), 3));
}

void TfrmQAI110::SearchOpened()
{
    // The 0 in the second part keeps the dash out of the value: a stored 20240001 is shown as
    // 2024-0001. The mask is set after each opening, when the field belongs to the list just read.
    cdsCert->fieldByName(QStringLiteral("CERT_PUBL_NO")).setEditMask(QStringLiteral("9999-9999;0;"));
}

// ---- Save and delete

bool TfrmQAI110::CheckSave()
{
    const QString caption = QStringLiteral("입력오류");
    if (dedCERT_CODE->text().trimmed().size() != 2)
        return Refuse(dedCERT_CODE, QStringLiteral("재증명구분을 입력하세요."), caption);
    if (dedCERT_USE->text().trimmed().isEmpty())
        return Refuse(dedCERT_USE, QStringLiteral("사용용도를 입력하세요."), caption);
    if (dedCERT_SUBM_NAME->text().trimmed().isEmpty())
        return Refuse(dedCERT_SUBM_NAME, QStringLiteral("제출처를 입력하세요."), caption);
    if (!IsNumber(dedCERT_APPL_CNT->text(), NumNotEmpty))
        return Refuse(dedCERT_APPL_CNT, QStringLiteral("신청부수를 제대로 입력하세요."), caption);
    // The right is tested against the employee stored in the row, not the search edit, whose text
    // may have changed since the row was created.
    const QString empNo = cdsCert->fieldByName(QStringLiteral("EMP_NO")).asString();
    if (!HasDeptRight(kRequestRights, empNo))
        return Refuse(
            nullptr, QStringLiteral("본인 또는 인사부서만 재증명을 신청할 수 있습니다."), QStringLiteral("작업불가"));
    // The query counts the request about to be saved as well. With nine stored rows CNT is 10 and
    // the save goes on; with ten it is 11, which exceeds kDailyRequests, and the save is refused.
    // Edits add no row and skip this test.
    if (Mode == 3) {
        db::Query q(dbsDB(),
            QStringLiteral("select count(*) + 1 CNT from QA130MS"
                           " where EMP_NO = :pEMP_NO and CERT_APPL_DATE = :pCERT_APPL_DATE"));
        q.bind(QStringLiteral("pEMP_NO"), empNo);
        q.bind(QStringLiteral("pCERT_APPL_DATE"), cdsCert->fieldByName(QStringLiteral("CERT_APPL_DATE")).asString());
        q.exec();
        if (q.next() && q.int64(0) > kDailyRequests)
            return Refuse(dedCERT_CODE,
                QStringLiteral("하루 재증명 신청건수(%1)를 초과 하였습니다.").arg(kDailyRequests),
                QStringLiteral("초과"));
    }
    // The request may have been issued since editing began, so its state is checked once more
    // before the update.
    if (Mode == 2)
        return insa::personnel::CheckNotIssued(dbsDB(), *cdsCert, QStringLiteral("저장"));
    return true;
}

void TfrmQAI110::BindSave(db::Query &query)
{
    // The number has to be in the dataset before the base method runs, since that method binds the
    // statement's parameters from the fields. The first request of a day gives 0 + 1 = 1. With
    // numbers 1 and 3 left after a delete the next is 4, so the maximum is used and not the row
    // count, which would give 3 again.
    if (Mode == 3) {
        // The next number of the employee's day, read inside the save's transaction.
        db::Query q(dbsDB(),
            QStringLiteral("select COALESCE(max(CERT_APPL_SEQ_NO), 0) + 1 MAX_CERT_APPL_SEQ_NO"
                           "  from QA130MS where EMP_NO = :pEMP_NO and CERT_APPL_DATE = :pCERT_APPL_DATE"));
        q.bind(QStringLiteral("pEMP_NO"), cdsCert->fieldByName(QStringLiteral("EMP_NO")).asString());
        q.bind(QStringLiteral("pCERT_APPL_DATE"), cdsCert->fieldByName(QStringLiteral("CERT_APPL_DATE")).asString());
        q.exec();
        cdsCert->fieldByName(QStringLiteral("CERT_APPL_SEQ_NO")).setAsString(q.next() ? q.str(0) : QStringLiteral("1"));
    }
    TfrmOneTopic::BindSave(query);
}

// The issue columns are written as literals, so a new request always starts unissued whatever the
// local row holds. TfrmQAI120 finds it by the 'N', and UpdateSQL by the empty issue date. Sequence
// number and copies are cast because the base class binds every value as text.
QString TfrmQAI110::InsertSQL()
{
    return QStringLiteral(
        "insert into QA130MS (EMP_NO, CERT_APPL_DATE, CERT_APPL_SEQ_NO, CERT_CODE, CERT_USE, CERT_SUBM_NAME,\n"
        "                     CERT_APPL_CNT, CERT_PUBL_CNT, CERT_PUBL_YN, CERT_PUBL_NO, CERT_PUBL_DATE,\n"
        "                     CERT_PUBL_EMP_NO, EMP_CERT_ADDR, U_EMP_NO, U_DATE, U_IP)\n"
        "values (:pEMP_NO, :pCERT_APPL_DATE, CAST(:pCERT_APPL_SEQ_NO AS INTEGER), :pCERT_CODE, :pCERT_USE,\n"
        "        :pCERT_SUBM_NAME, CAST(:pCERT_APPL_CNT AS INTEGER), 0, 'N', NULL, NULL, NULL, :pEMP_CERT_ADDR,\n"
        "        :pU_EMP_NO, :pU_DATE, :pU_IP)");
}

// Employee, date and sequence number form the key. None of them can be edited on this screen, so
// the current field values still find the stored row and no old values need to be kept.
QString TfrmQAI110::UpdateSQL()
{
    // An issued request is final, also when it was issued after the check.
    return QStringLiteral("update QA130MS\n"
                          "   set CERT_CODE = :pCERT_CODE, CERT_USE = :pCERT_USE, CERT_SUBM_NAME = :pCERT_SUBM_NAME,\n"
                          "       CERT_APPL_CNT = CAST(:pCERT_APPL_CNT AS INTEGER), EMP_CERT_ADDR = :pEMP_CERT_ADDR,\n"
                          "       U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP\n"
                          " where EMP_NO = :pEMP_NO and CERT_APPL_DATE = :pCERT_APPL_DATE\n"
                          "   and CERT_APPL_SEQ_NO = CAST(:pCERT_APPL_SEQ_NO AS INTEGER) and CERT_PUBL_DATE is null");
}

bool TfrmQAI110::CheckDelete()
{
    return insa::personnel::CheckNotIssued(dbsDB(), *cdsCert, QStringLiteral("삭제"));
}

// Replaces the base class's employee line with the request's date and certificate name. The base
// appends its question after the two line breaks.
QString TfrmQAI110::DeleteText()
{
    return QStringLiteral("재증명 : [") + cdsCert->fieldByName(QStringLiteral("CERT_APPL_DATE")).asString()
        + QStringLiteral("] ") + cdsCert->fieldByName(QStringLiteral("CERT_NAME")).asString() + QStringLiteral("\r\r");
}

// TfrmQAI120 deletes with the same statement, so a change to it affects both screens.
QString TfrmQAI110::DeleteSQL()
{
    return insa::personnel::DeleteUnissuedSQL();
}
