/*
 * Lists the certificate requests of the employees a user may see and issues them by printing. A
 * search fills cdsCert, and the permissions are worked out again for each row scrolled to. DoPrint
 * reserves an issue number in an open transaction, lets printRequest choose and run the form for
 * the certificate code, and commits only when that succeeds. It then writes the issue data into
 * the local row instead of reading the list again. Requests are entered in TfrmQAI110; here they
 * can only be issued or deleted.
 */
#include "personnel/certificates/QAI120.h"

#include "database/procs/settlement/YearEndRows.h"
#include "framework/forms/FormFocus.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Programs.h"
#include "framework/lib/Validation.h"
#include "framework/lib/WorkPeriod.h"
#include "framework/lookup/LookupConfig.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/widgets/RadioGroup.h"
#include "settlement/QEP142.h"
#include "settlement/QEP144.h"
#include "workforce/Certificates.h"
#include "workforce/QAP120.h"

#include <QLabel>
#include <QRadioButton>

using namespace insa;
using forms::Builder;
using insa::personnel::CertRequest;

namespace {

const QString kIssueDateMask = QStringLiteral("9999-99-99;1;_");
// The look-up's and the list's rights: the affiliation right or the own number.
constexpr int kListRights = 130;

// A column that the list does not contain reads as an empty string instead of failing.
// printCertificate relies on this for EMP_CERT_ADDR, which need not be part of every list.
QString certField(const data::DataSet *ds, const char *name)
{
    const data::Field *f = ds->findField(QLatin1String(name));
    return f ? f->asString() : QString();
}

} // namespace

TfrmQAI120::TfrmQAI120(QWidget *parent)
    : TfrmQAI120(parent, true)
{
}

// The flag decides only whether the grid gets an address column. The select list is built
// separately by ListColumnsSQL, so the two have to be kept in step.
TfrmQAI120::TfrmQAI120(QWidget *parent, bool withAddress)
    : TfrmOneTopic(parent)
{
    setObjectName(QStringLiteral("frmQAI120"));
    setWindowTitle(QStringLiteral("재증명 발급"));
    AddSearchEmployee();
    Builder s(panSearch);
    edtSearchCERT_CODE = s.edit(QStringLiteral("edtSearchCERT_CODE"), QStringLiteral("재증명구분"), 30, 2);
    ppwSearchCERT_CODE = s.add<TPopupBtn>(QStringLiteral("ppwSearchCERT_CODE"));
    wlbSearchCERT_NAME = s.label(QStringLiteral("wlbSearchCERT_NAME"), QString());
    wlbSearchCERT_NAME->setMinimumWidth(90);
    medSearchCERT_APPL_DATE_From
        = s.maskEdit(QStringLiteral("medSearchCERT_APPL_DATE_From"), QStringLiteral("신청일자"), kIssueDateMask);
    medSearchCERT_APPL_DATE_To
        = s.maskEdit(QStringLiteral("medSearchCERT_APPL_DATE_To"), QStringLiteral("~"), kIssueDateMask);
    grpSearchCERT_PUBL_YN = s.radioGroup(QStringLiteral("grpSearchCERT_PUBL_YN"), QStringLiteral("발행  여부"),
        { QStringLiteral("전체"), QStringLiteral("발행"), QStringLiteral("미발행") }, 3);
    // The button order follows the captions above: all, issued, not issued. Reordering the
    // captions would silently swap the meaning of the three pointers used by the search.
    rbtSearchCERT_PUBL_YN_All = grpSearchCERT_PUBL_YN->button(0);
    rbtSearchCERT_PUBL_YN_Y = grpSearchCERT_PUBL_YN->button(1);
    rbtSearchCERT_PUBL_YN_N = grpSearchCERT_PUBL_YN->button(2);
    rbtSearchCERT_PUBL_YN_All->setObjectName(QStringLiteral("rbtSearchCERT_PUBL_YN_All"));
    rbtSearchCERT_PUBL_YN_Y->setObjectName(QStringLiteral("rbtSearchCERT_PUBL_YN_Y"));
    rbtSearchCERT_PUBL_YN_N->setObjectName(QStringLiteral("rbtSearchCERT_PUBL_YN_N"));
    medSearchCERT_PUBL_DATE_From
        = s.maskEdit(QStringLiteral("medSearchCERT_PUBL_DATE_From"), QStringLiteral("발행일자"), kIssueDateMask);
    medSearchCERT_PUBL_DATE_To
        = s.maskEdit(QStringLiteral("medSearchCERT_PUBL_DATE_To"), QStringLiteral("~"), kIssueDateMask);
    // The labels are found by the names that maskEdit gives them, so the look-up has to come
    // before the renaming below. If that naming changes, findChild returns null and the next lines
    // dereference it.
    lblSearchCERT_PUBL_DATE = panSearch->findChild<QLabel *>(QStringLiteral("lblSearchCERT_PUBL_DATE_From"));
    lblSearchCERT_PUBL_DATE_Period = panSearch->findChild<QLabel *>(QStringLiteral("lblSearchCERT_PUBL_DATE_To"));
    lblSearchCERT_PUBL_DATE->setObjectName(QStringLiteral("lblSearchCERT_PUBL_DATE"));
    lblSearchCERT_PUBL_DATE_Period->setObjectName(QStringLiteral("lblSearchCERT_PUBL_DATE_Period"));
    connect(grpSearchCERT_PUBL_YN, &widgets::RadioGroup::clicked, this,
        widgets::handler(this, &TfrmQAI120::rbtSearchCERT_PUBL_YN_AllClick));

    cdsCert = Builder::dataSet(this, QStringLiteral("cdsCert"));
    QVector<widgets::GridColumn> columns { { "EMP_NO", "사원번호", 70 }, { "EMP_K_NAME", "성명", 60 },
        { "ANN_AFF_DEPT_NAME", "부서", 100 }, { "ANN_POS_NAME", "직위", 50 }, { "ANN_CLS_NAME", "직급", 50 },
        { "CERT_APPL_DATE", "신청일자", 80 }, { "CERT_NAME", "재증명구분", 100 }, { "CERT_USE", "사용용도", 110 },
        { "CERT_SUBM_NAME", "제출처", 110 }, { "CERT_APPL_CNT", "신청부수", 60 }, { "CERT_PUBL_NO", "발행번호", 80 },
        { "CERT_PUBL_DATE", "발행일자", 80 }, { "CERT_PUBL_EMP_NO", "발행사번", 70 },
        { "CERT_PUBL_EMP_K_NAME", "발행자명", 70 } };
    // The address goes last, so the other columns keep their positions whether it is shown or not.
    if (withAddress)
        columns.append({ "EMP_CERT_ADDR", "주소", 250 });
    rgrCert = Builder(panDisp).grid(QStringLiteral("rgrCert"), cdsCert, columns);
    rgrCert->setFixedColumns(2);
    insa::personnel::MarkUnissued(rgrCert);
    SetRecordList(cdsCert, rgrCert);
    // Requests are not entered or changed here, so the input panel and its buttons are removed
    // from view.
    panInput->hide();
    for (auto *b : { bbtAdd, bbtEdit, bbtSave, bbtPreview })
        b->hide();
}

void TfrmQAI120::FormCreate()
{
    TfrmOneTopic::FormCreate();
    // Checking a Qt button from code does not emit clicked, so the handler is called directly to
    // hide the issue dates at the start.
    rbtSearchCERT_PUBL_YN_All->setChecked(true);
    rbtSearchCERT_PUBL_YN_AllClick();
    SetEmpPopup(ppwSearchEMP_NO, {}, kListRights, 2, {}, false, {}, {}, {}, 2);
    SetCodePopup(ppwSearchCERT_CODE, 0, QStringLiteral("Q040"), {}, 2);
    // No list is open yet, so this leaves every permission off until a search finds rows.
    SetInputState(1);
    OpenOnOwnNumber();
    // Leaving the edit is simulated so that the name appears beside the preset number, as it does
    // after typing.
    if (!edtSearchEMP_NO->text().isEmpty())
        ControlExit(edtSearchEMP_NO);
}

void TfrmQAI120::rbtSearchCERT_PUBL_YN_AllClick()
{
    // An issue date range makes sense only for issued requests, so its edits and labels are shown
    // for that choice alone. CheckSearch and SearchSQL test the same button.
    const bool issued = rbtSearchCERT_PUBL_YN_Y->isChecked();
    for (QWidget *w : { lblSearchCERT_PUBL_DATE, static_cast<QWidget *>(medSearchCERT_PUBL_DATE_From),
             lblSearchCERT_PUBL_DATE_Period, static_cast<QWidget *>(medSearchCERT_PUBL_DATE_To) })
        w->setVisible(issued);
}

// ---- States

bool TfrmQAI120::MayIssue() const
{
    // The right is asked for without an employee number, so that half does not depend on the row.
    // Otherwise the current row must belong to the signed-in employee.
    return HasDeptRight(RightAffiliation, QString()) || certField(cdsCert, "EMP_NO") == SessionEmpNo;
}

void TfrmQAI120::InputStateSet(int)
{
    AllowAdd = AllowEdit = AllowPreview = 0;
    AllowDelete = AllowPrint = AllowExcel = 0;
    if (Mode == 0 || !cdsCert->isActive() || cdsCert->isEmpty())
        return;
    // An empty issue date is what marks a request as open. Holders of the affiliation right may
    // delete or print an open request and may export any non-empty list. Other users can only
    // print, and only their own open requests.
    const bool unissued = certField(cdsCert, "CERT_PUBL_DATE").isEmpty();
    if (HasDeptRight(RightAffiliation, QString())) {
        AllowDelete = AllowPrint = unissued ? 1 : 0;
        AllowExcel = 1;
    } else {
        AllowPrint = unissued && MayIssue() ? 1 : 0;
    }
}

void TfrmQAI120::cdsDefAfterScroll()
{
    TfrmOneTopic::cdsDefAfterScroll();
    // Print and delete depend on the row, so they are worked out again on every move through a
    // non-empty list.
    if (Mode != 0 && cdsCert->isActive() && !cdsCert->isEmpty())
        SetInputState(1);
}

// ---- Search

bool TfrmQAI120::CheckSearch()
{
    const QString caption = QStringLiteral("조건오류");
    // The table pairs each date edit with its message and tells whether it takes part in the
    // search. The issue dates count only while they are visible; otherwise a wrong date left in a
    // hidden edit would refuse the search with nothing on screen to correct.
    const struct
    {
        widgets::MaskEdit *edit;
        const char *text;
        bool used;
    } dates[] = {
        { medSearchCERT_APPL_DATE_From, "신청일자(From)를 제대로 입력하세요.", true },
        { medSearchCERT_APPL_DATE_To, "신청일자(To)를 제대로 입력하세요.", true },
        { medSearchCERT_PUBL_DATE_From, "발행일자(From)를 제대로 입력하세요.", rbtSearchCERT_PUBL_YN_Y->isChecked() },
        { medSearchCERT_PUBL_DATE_To, "발행일자(To)를 제대로 입력하세요.", rbtSearchCERT_PUBL_YN_Y->isChecked() },
    };
    for (const auto &d : dates)
        if (d.used && !IsValidDate(d.edit->text(), true))
            return Refuse(d.edit, QString::fromUtf8(d.text), caption);
    return true;
}

QString TfrmQAI120::ListColumnsSQL() const
{
    // The fragment is placed in the middle of the select list, so it must end with a comma.
    return QStringLiteral("       A.EMP_CERT_ADDR,\n");
}

// Department and position are taken as of the leaving date, or the application date for someone
// still employed. A person who left on 2020-06-30 and applies in 2024 is thus listed with the
// department of 2020, the same rule printCertificate follows. An empty certificate code becomes
// the pattern "%" and does not narrow the list, while "0" finds each code that begins with 0.
QString TfrmQAI120::SearchSQL()
{
    QString sql = QStringLiteral("select ")
        + EmpColumnsSQL(EmpColsBasic, QStringLiteral("B"), SqlExpr("COALESCE(B.EMP_RET_DATE, A.CERT_APPL_DATE)"), true)
        + QStringLiteral("       A.CERT_APPL_DATE, A.CERT_APPL_SEQ_NO, A.CERT_CODE,\n       ")
        + CodeNameSQL(QStringLiteral("Q040"), SqlExpr("A.CERT_CODE")) + QStringLiteral(" CERT_NAME,\n")
        + ListColumnsSQL()
        + QStringLiteral(
            "       A.CERT_USE, A.CERT_SUBM_NAME, A.CERT_APPL_CNT, A.CERT_PUBL_CNT, A.CERT_PUBL_YN,\n"
            "       A.CERT_PUBL_NO, A.CERT_PUBL_DATE, A.CERT_PUBL_EMP_NO,\n"
            "       (select P.EMP_K_NAME from QA010MS P where P.EMP_NO = A.CERT_PUBL_EMP_NO) CERT_PUBL_EMP_K_NAME\n"
            "  from QA130MS A, QA010MS B")
        // Only the requests of employees the user may see.
        + DeptRightsFilter(kListRights, 2, {}, false, {}, QStringLiteral("B"))
        + QStringLiteral("   and B.EMP_NO = A.EMP_NO\n   and ") + EmpNoLikeSQL(QStringLiteral("A.EMP_NO"))
        + QStringLiteral("\n   and A.CERT_CODE like COALESCE(CAST(:pCERT_CODE AS VARCHAR(2)), '') || '%'\n"
                         "   and A.CERT_APPL_DATE between :pCERT_APPL_DATE_From and :pCERT_APPL_DATE_To\n");
    // Only the issued choice adds the two issue date parameters. BindSearch has to allow for
    // statements without them.
    if (rbtSearchCERT_PUBL_YN_Y->isChecked())
        sql += QStringLiteral("   and A.CERT_PUBL_YN = 'Y'\n"
                              "   and A.CERT_PUBL_DATE between :pCERT_PUBL_DATE_From and :pCERT_PUBL_DATE_To\n");
    else if (rbtSearchCERT_PUBL_YN_N->isChecked())
        sql += QStringLiteral("   and A.CERT_PUBL_YN = 'N'\n");
    return sql + QStringLiteral(" order by A.CERT_APPL_DATE desc, A.EMP_NO, A.CERT_APPL_SEQ_NO desc");
}

void TfrmQAI120::BindSearch(db::Query &query)
{
    query.bind(QStringLiteral("pEMP_NO"), edtSearchEMP_NO->text());
    query.bind(QStringLiteral("pCERT_CODE"), edtSearchCERT_CODE->text());
    query.bind(QStringLiteral("pCERT_APPL_DATE_From"), DateOrDefault(medSearchCERT_APPL_DATE_From->text(), 2));
    query.bind(QStringLiteral("pCERT_APPL_DATE_To"), DateOrDefault(medSearchCERT_APPL_DATE_To->text(), 3));
    // Asking the statement itself, not the radio button, keeps the binding in line with the SQL
    // that was actually built.
    if (query.hasParam(QStringLiteral("pCERT_PUBL_DATE_From"))) {
        query.bind(QStringLiteral("pCERT_PUBL_DATE_From"), DateOrDefault(medSearchCERT_PUBL_DATE_From->text(), 2));
        query.bind(QStringLiteral("pCERT_PUBL_DATE_To"), DateOrDefault(medSearchCERT_PUBL_DATE_To->text(), 3));
    }
}

void TfrmQAI120::SearchOpened()
{
    cdsCert->fieldByName(QStringLiteral("CERT_PUBL_NO")).setEditMask(QStringLiteral("9999-9999;0;"));
}

// ---- Delete

QString TfrmQAI120::RequestText() const
{
    // Names the employee and the request for both questions, delete and print. The text ends with
    // a blank line so that either question can be appended.
    return QStringLiteral("사원번호 : [") + certField(cdsCert, "EMP_NO") + QStringLiteral("] ")
        + certField(cdsCert, "EMP_K_NAME") + QStringLiteral("\r재 증  명 : [") + certField(cdsCert, "CERT_APPL_DATE")
        + QStringLiteral("] ") + certField(cdsCert, "CERT_NAME") + QStringLiteral("\r\r");
}

bool TfrmQAI120::CheckDelete()
{
    return insa::personnel::CheckNotIssued(dbsDB(), *cdsCert, QStringLiteral("삭제"));
}

QString TfrmQAI120::DeleteText()
{
    return RequestText();
}

QString TfrmQAI120::DeleteSQL()
{
    return insa::personnel::DeleteUnissuedSQL();
}

// ---- Issue

void TfrmQAI120::DoPrint()
{
    // The state is checked before anything else, because another user may have issued the request
    // since the list was read.
    if (!insa::personnel::CheckNotIssued(dbsDB(), *cdsCert, QStringLiteral("발행")))
        return;
    // Record numbers start at 1 and model rows at 0, so record 1 selects row 0. The column is the
    // first one after the fixed columns, index 2 here.
    if (cdsCert->recNo() > 0)
        rgrCert->setCurrentIndex(rgrCert->model()->index(cdsCert->recNo() - 1, rgrCert->fixedColumns()));
    rgrCert->setFocus(Qt::OtherFocusReason);
    if (!MayIssue()) {
        MsgBox(QStringLiteral("본인의 재증명만 발행할 수 있습니다."), QStringLiteral("발행불가"), MsgError);
        return;
    }
    // The question comes before the transaction is opened, so nothing is held in the database
    // while the user decides.
    if (MsgBox(RequestText() + QStringLiteral("출력 하시겠습니까?"), QStringLiteral("출력"), MsgQuestion) != MsgYes)
        return;
    const QString code = certField(cdsCert, "CERT_CODE");
    // Only these four codes have a form. The test must precede the reservation, since printRequest
    // treats whatever is not 01, 02 or 03 as 04.
    if (code != u"01" && code != u"02" && code != u"03" && code != u"04") {
        MsgBox(QStringLiteral("출력할 수 없는 재증명구분입니다."), QStringLiteral("발행불가"), MsgError);
        return;
    }
    // The number is reserved by recording the issue in an open transaction; the issue is committed
    // only after the print has gone to the printer, so a failed print leaves the request unissued.
    const QString today = GetToday();
    // Stays 0 on every early exit below and becomes 1 only after the commit.
    SaveOk = 0;
    dbsDB().beginIfNone();
    QString number;
    try {
        number = insa::personnel::ReserveIssueNumber(
            dbsDB(), CertRequest::of(*cdsCert), today.left(4), today, SessionEmpNo, LocalIP);
        // An empty number means that the request was already issued, for example by someone else
        // while the question was open. The transaction is closed before the message waits for the
        // user.
        if (number.isEmpty()) {
            dbsDB().rollback();
            MsgBox(QStringLiteral("발행된 자료입니다.\r(이미 발행이 완료되었으므로, 발행 할수 없습니다."),
                QStringLiteral("발행불가"), MsgError);
            return;
        }
        // On false the reason has already been shown by printRequest. The rollback gives up the
        // recorded issue together with its number.
        if (!printRequest(number)) {
            dbsDB().rollback();
            return;
        }
        dbsDB().commit();
    } catch (...) {
        // The failure may have come after the transaction had ended, so it is rolled back only if
        // still open. The exception is then passed on, and the local row stays unissued.
        if (dbsDB().inTransaction())
            dbsDB().rollback();
        throw;
    }
    SaveOk = 1;
    // The list shows the issuer's name through a subquery that is not run again, so the name is
    // fetched separately for the local row.
    const QString issuer = GetQueryValues(EmpSQL(SessionEmpNo, EmpColsKey), QStringLiteral("EMP_K_NAME"));
    cdsCert->edit();
    cdsCert->fieldByName(QStringLiteral("CERT_PUBL_YN")).setAsString(QStringLiteral("Y"));
    cdsCert->fieldByName(QStringLiteral("CERT_PUBL_NO")).setAsString(number);
    cdsCert->fieldByName(QStringLiteral("CERT_PUBL_DATE")).setAsString(today);
    cdsCert->fieldByName(QStringLiteral("CERT_PUBL_EMP_NO")).setAsString(SessionEmpNo);
    cdsCert->fieldByName(QStringLiteral("CERT_PUBL_EMP_K_NAME")).setAsString(issuer);
    cdsCert->post();
    // Posting does not move to another row, so the permissions are refreshed here. The issue date
    // is now filled, which turns print and delete off for this request.
    SetInputState(1);
}

// Returns false only when a receipt has no data to print, after telling the user; certificates 01
// and 02 return true once the report has run. It is called inside DoPrint's transaction and must
// not commit or roll back itself.
bool TfrmQAI120::printRequest(const QString &number)
{
    const QString code = certField(cdsCert, "CERT_CODE");
    if (code == u"01" || code == u"02") {
        printCertificate(number, code == u"02");
        return true;
    }
    const CertRequest request = CertRequest::of(*cdsCert);
    const int copies = certField(cdsCert, "CERT_APPL_CNT").toInt();
    // Code 03 reads the year-end rows for the year of the application date, so a request dated
    // 2024-05-10 asks for 2024. Code 04 gets the whole request and the issue number.
    auto rows = code == u"03" ? insa::settlement::YearEndReceiptRows(dbsDB(), request.empNo, request.applDate.left(4))
                              : insa::personnel::MonthlyReceiptRows(dbsDB(), request, number);
    // The rows are tested before they are moved into a form, since the pointer is empty
    // afterwards.
    if (rows->isEmpty()) {
        MsgBox(code == u"03" ? QStringLiteral("해당 연도의 연말정산 자료가 없습니다.")
                             : QStringLiteral("해당 연도의 마감된 급여 자료가 없습니다."),
            QStringLiteral("발행불가"), MsgError);
        return false;
    }
    if (code == u"03") {
        // The form is local to this block, so copies and records have to be set and the report run
        // before the block ends.
        TfrmQEP142 form;
        form.CopyKind = QStringLiteral("1");
        form.qrpDef.setCopies(copies);
        form.setRecords(std::move(rows));
        RunReport(form.qrpDef, PreviewFlag == 1);
    } else {
        TfrmQEP144 form;
        form.qrpDef.setCopies(copies);
        form.setRecords(std::move(rows));
        RunReport(form.qrpDef, PreviewFlag == 1);
    }
    return true;
}

void TfrmQAI120::printCertificate(const QString &number, bool career)
{
    const QString empNo = certField(cdsCert, "EMP_NO");
    db::Query master(dbsDB(), EmpSQL(empNo, EmpColsPersonnel | EmpColsEmployment));
    master.exec();
    master.next();
    // An empty leaving date means the employee still serves; the date for the department and the
    // date printed both depend on it.
    const QString retDate = master.str(QStringLiteral("EMP_RET_DATE"));
    // The department as of the leaving date, or the application date while the employee serves:
    // the team when the department lies below one, else the section.
    const QString asOf = retDate.isEmpty() ? certField(cdsCert, "CERT_APPL_DATE") : retDate;
    const QString dept = GetQueryValues(AnnAsOfSQL(SqlArg(empNo), SqlArg(asOf), QStringLiteral("ANN_AFF_DEPT_CODE")),
        QStringLiteral("ANN_AFF_DEPT_CODE"));
    // The name is looked up as of the same date as the code, so a department renamed later appears
    // under the name it had then.
    const auto deptName = [&](const QString &code) {
        return code.isEmpty() ? QString()
                              : GetQueryValues(DeptPathSQL(SqlArg(code), SqlArg(asOf), QStringLiteral("DEPT_NAME")),
                                  QStringLiteral("DEPT_NAME"));
    };
    const QString section = dept.isEmpty() ? QString() : DeptLevelCode(dept, 1, false, SqlArg(asOf));
    const QString team = dept.isEmpty() ? QString() : DeptLevelCode(dept, 2, false, SqlArg(asOf));
    const QString sectionName = deptName(section);
    // When both levels give the same code there is no separate team. The team name then stays
    // empty, and the section name is printed below.
    const QString teamName = team != section ? deptName(team) : QString();

    CertificateValues v;
    v.title = SpaceOutChars(certField(cdsCert, "CERT_NAME"), QStringLiteral(" "));
    v.number = FormatRegNo(number, 1);
    v.name = SpaceOutChars(certField(cdsCert, "EMP_K_NAME"), QStringLiteral(" "));
    v.socId = FormatRegNo(master.str(QStringLiteral("EMP_SOC_ID")), 0);
    v.address = certField(cdsCert, "EMP_CERT_ADDR");
    // Reached when the request has no address or the list has no such column. COALESCE keeps one
    // missing address line from making the whole joined text null.
    if (v.address.isEmpty()) {
        // The address lines alone of the personnel master's residence columns.
        db::Query address(dbsDB(),
            QStringLiteral("select COALESCE(FN_ZA010MS_04(EMP_ADDR1, EMP_NO), '') || ' ' ||"
                           " COALESCE(FN_ZA010MS_04(EMP_ADDR2, EMP_NO), '') from QA010MS where EMP_NO = :pEMP_NO"));
        address.bind(QStringLiteral("pEMP_NO"), empNo).exec();
        v.address = address.next() ? address.str(0) : QString();
    }
    v.deptName = teamName.isEmpty() ? sectionName : teamName;
    v.posName = certField(cdsCert, "ANN_POS_NAME");
    v.use = certField(cdsCert, "CERT_USE");
    v.submitTo = certField(cdsCert, "CERT_SUBM_NAME");
    // The two certificates count from different dates: code 02 prints EMP_WORK_BGN_DATE and code
    // 01 prints EMP_ENT_DATE. Only code 02 also asks for the leaving date to be shown.
    const QString entry = master.str(career ? QStringLiteral("EMP_WORK_BGN_DATE") : QStringLiteral("EMP_ENT_DATE"));
    v.entDate = FormatYMD(entry, QStringLiteral("."), QStringLiteral(" "), false);
    v.retDate = FormatYMD(retDate, QStringLiteral("."), QStringLiteral(" "), false);
    v.date = FormatYMD(GetToday(), QStringLiteral("."), QStringLiteral("  "), true);
    v.showRetDate = career;

    // Both forms are filled and run through the TfrmQAP120 interface, so the values are prepared
    // once. The pointer keeps the form alive until RunReport returns and then frees it.
    std::unique_ptr<TfrmQAP120> form(career ? new TfrmQAP121 : new TfrmQAP120);
    form->qrpDef.setCopies(certField(cdsCert, "CERT_APPL_CNT").toInt());
    form->fill(v);
    RunReport(form->qrpDef, PreviewFlag == 1);
}
