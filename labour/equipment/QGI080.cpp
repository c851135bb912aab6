/*
 * Finds the departments with labourers who match the search, lists the labourers of the chosen
 * department and the certificates issued to the chosen labourer, and adds, changes, deletes and
 * prints those certificates in QG070MS. Each list feeds the next: DoSearch fills the departments
 * and calls LoadLabourers, which ends in LoadCertificates, and moving in an upper list restarts
 * the chain from there. m_loading holds the scroll handlers back while the upper lists are
 * refilled. Saving, deleting and counting a print run their own SQL, commit, then read the
 * certificates again. The issue date sits outside the bound fields and is shown and read
 * separately.
 */
#include "labour/equipment/QGI080.h"

#include "database/procs/common/LabourSql.h"
#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeListSql.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Programs.h"
#include "framework/lookup/PopupBtn.h"
#include "labour/equipment/QGP080.h"
#include "labour/equipment/ScreenHelpers.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Like.h"
#include "platform/db/Query.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/RadioGroup.h"
#include "workforce/Certificates.h"

#include <QHBoxLayout>
#include <memory>

using namespace insa;
using forms::Builder;

namespace {

// Compared with CERT_CODE in DoPrint and PrintValues. Both kinds can be printed, but only
// kKindCareer uses TfrmQGP081 and carries a leaving date.
const QString kKindEmployment = QStringLiteral("01");
const QString kKindCareer = QStringLiteral("02");

} // namespace

TfrmQGI080::TfrmQGI080(QWidget *parent)
    : TfrmLabourIssueForm(parent)
{
    setObjectName(QStringLiteral("frmQGI080"));
    setWindowTitle(QStringLiteral("노무자 재증명 발급"));
    Builder s(panSearch);
    addDateConditions(s, QStringLiteral("조건일자"));
    rgpSelectData = s.radioGroup(QStringLiteral("rgpSelectData"), QString(),
        { QStringLiteral("접수일자기준"), QStringLiteral("계약일자기준") }, 1);
    edtS_Name = s.edit(QStringLiteral("edtS_Name"), QStringLiteral("이름"), 70);
    edtS_Name->setAttribute(Qt::WA_InputMethodEnabled, true);
    edtBirth_Day = s.edit(QStringLiteral("edtBirth_Day"), QStringLiteral("주민등록번호"), 100, 14);
    chk_old = s.check(QStringLiteral("chk_old"), QStringLiteral("과거자료"));

    cdsQG070Dept = Builder::dataSet(this, QStringLiteral("cdsQG070Dept"));
    cdsQG070 = Builder::dataSet(this, QStringLiteral("cdsQG070"));
    cdsQG070MS = Builder::dataSet(this, QStringLiteral("cdsQG070MS"));
    auto *row = new QHBoxLayout;
    panDisp->contentLayout()->addLayout(row, 2);
    Builder lists(panDisp, row);
    rdgQG070Dept = lists.grid(QStringLiteral("rdgQG070Dept"), cdsQG070Dept,
        { { "AFFR_NAME", "부서", 170 }, { "LABCNT", "인원", 40, "#,##0" } });
    rdgQG070Dept->setFixedWidth(240);
    rdgQG070 = lists.grid(QStringLiteral("rdgQG070"), cdsQG070,
        { { "AFF_NAME", "부서명", 90 }, { "CLAS_NAME", "노무등급", 60 }, { "LAB_K_NAME", "이름", 60 },
            { "CONT_NAME", "계약종류", 60 }, { "RESI_NO", "주민등록번호", 110 }, { "LAB_SEX", "성별", 35 },
            { "LAB_BGN_DATE", "계약일자", 80 } });
    Builder disp(panDisp);
    rdgQG070MS = disp.grid(QStringLiteral("rdgQG070MS"), cdsQG070MS,
        { { "CERT_PUBL_DATE", "발행일자", 80 }, { "CERT_PUBL_NO", "발행번호", 75 }, { "CERT_NAME", "재증명구분", 90 },
            { "CERT_USE", "사용용도", 120 }, { "CERT_SUBM_NAME", "제출처", 120 },
            { "CERT_PUBL_CNT", "발행부수", 60, "#,##0" }, { "CERT_PUBL_EMP_NAME", "발행사원", 70 } });
    rdgQG070MS->setFixedHeight(170);
    // The grids only show rows; a certificate is changed through the input panel, so that DoSave
    // sees the change.
    for (widgets::Grid *g : { rdgQG070Dept, rdgQG070, rdgQG070MS })
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);

    panInput->setFixedWidth(260);
    Builder in(panInput);
    in.captionWidth(70);
    // Unlike the edits below it, this box gets no data set or field. showIssueDate must fill it
    // and DoSave must read it, or the date shown and the date saved drift apart from the record.
    medCert_Publ_Date = in.dateEdit(QStringLiteral("medCert_Publ_Date"), QStringLiteral("발행일자"));
    dbeCert_Publ_No = in.dbEdit(
        QStringLiteral("dbeCert_Publ_No"), QStringLiteral("발행번호"), cdsQG070MS, QStringLiteral("CERT_PUBL_NO"), 90);
    Builder kind = in.row();
    dbeCert_Code = kind.dbEdit(
        QStringLiteral("dbeCert_Code"), QStringLiteral("재증명구분"), cdsQG070MS, QStringLiteral("CERT_CODE"), 30);
    dbeCert_Code->setMaxLength(2);
    ppwCERT_CODE = kind.add<TPopupBtn>(QStringLiteral("ppwCERT_CODE"));
    dbeCert_Name = kind.dbEdit(QStringLiteral("dbeCert_Name"), QString(), cdsQG070MS, QStringLiteral("CERT_NAME"));
    dbeCert_Use
        = in.dbEdit(QStringLiteral("dbeCert_Use"), QStringLiteral("사용용도"), cdsQG070MS, QStringLiteral("CERT_USE"));
    dbeCert_Use->setMaxLength(100);
    dbeCert_Subm_Name = in.dbEdit(
        QStringLiteral("dbeCert_Subm_Name"), QStringLiteral("제출처"), cdsQG070MS, QStringLiteral("CERT_SUBM_NAME"));
    dbeCert_Subm_Name->setMaxLength(100);

    AllowPreview = AllowExcel = 0;
    for (QWidget *b : { bbtPreview, bbtExcel })
        b->hide();
    m_dateBasis = rgpSelectData;
    m_code = { cdsQG070MS, dbeCert_Code, ppwCERT_CODE, "CERT_CODE", "CERT_NAME" };
    setRecordLists(rdgQG070MS, { cdsQG070, cdsQG070Dept }, { dbeCert_Publ_No, dbeCert_Name },
        { rdgQG070Dept, rdgQG070, rdgQG070MS });
    // An edited certificate is saved under the issue date it had.
    KeepValueOf(QStringLiteral("CERT_PUBL_DATE"));
}

void TfrmQGI080::FormCreate()
{
    TfrmRecordForm::FormCreate();
    InitFormControls(this);
    setDefaultDates();
    // Item 0 is the request date (REQU_DATE) and item 1 the contract date (LAB_BGN_DATE);
    // labourerCondition tests this index, so the order of the captions in the constructor matters.
    rgpSelectData->setItemIndex(0);
    // LoadCertificates names the codes from the same head, Q040. Change both together, or the
    // lookup and the list would draw on different code lists.
    setCodeLookup(QStringLiteral("Q040"));
    // Moving to another department rereads its labourers. Without the m_loading test, closing and
    // opening the lists inside DoSearch could start this load in the middle of the refill.
    connect(cdsQG070Dept, &data::DataSet::afterScroll, this, widgets::handler(this, [this] {
        if (!m_loading)
            LoadLabourers();
    }));
    connect(cdsQG070, &data::DataSet::afterScroll, this, widgets::handler(this, [this] {
        if (!m_loading)
            LoadCertificates();
    }));
    SetInputState(0);
}

// Callers take an empty LAB_NO from here to mean that no labourer is chosen.
QString TfrmQGI080::lab(const char *field) const
{
    return labour::currentRowText(cdsQG070, field);
}

QString TfrmQGI080::cert(const char *field) const
{
    return labour::currentRowText(cdsQG070MS, field);
}

// While a record is being edited, the box holds what the user typed and the data set still has the
// old date, so refreshing it then would lose the typing.
void TfrmQGI080::RecordShown()
{
    if (!cdsQG070MS->isEditing())
        showIssueDate();
}

void TfrmQGI080::showIssueDate()
{
    // The box is given digits without hyphens: 2024-03-05 is shown from 20240305.
    medCert_Publ_Date->setText(cert("CERT_PUBL_DATE").remove(u'-'));
}

// ---- Search

QString TfrmQGI080::masterTable() const
{
    // Both the department count and the labourer list take their table from here, so they read the
    // same source for the same setting of the check box.
    return chk_old->isChecked() ? QStringLiteral("QG010MS_2019") : QStringLiteral("QG010MS");
}

// Builds the WHERE part shared by DoSearch and LoadLabourers. It is read from the controls at each
// call, so a later LoadLabourers follows what the controls say then. Every placeholder added here
// needs its value in bindConditions. Labourers with a null or blank contract date are left out
// whichever date basis is chosen.
QString TfrmQGI080::labourerCondition() const
{
    QString where = QStringLiteral("COALESCE(TRIM(MAI.LAB_BGN_DATE), '') <> '' AND ");
    // With this box checked, the choice between request and contract date plays no part: the test
    // is whether the contract was in force, given the end date alone.
    if (chbDate_Stan->isChecked())
        where += labour::UnderContractSql(QStringLiteral("MAI"), QStringLiteral(":pEND_DATE"));
    else if (rgpSelectData->itemIndex() == 0)
        where += QStringLiteral("MAI.REQU_DATE BETWEEN :pBGN_DATE AND :pEND_DATE");
    else
        where += QStringLiteral("MAI.LAB_BGN_DATE BETWEEN :pBGN_DATE AND :pEND_DATE");
    if (!edtS_Name->text().trimmed().isEmpty())
        where += QStringLiteral(" AND MAI.LAB_K_NAME LIKE :pNAME ") + QLatin1String(db::kLikeEscape);
    // The readable number: the stored column is protected and never matches typed digits.
    if (!edtBirth_Day->text().trimmed().isEmpty())
        where += QStringLiteral(" AND FN_ZA010MS_04(MAI.RESI_NO) LIKE :pRESI ") + QLatin1String(db::kLikeEscape);
    return where;
}

// The number is searched without hyphens, so 123456-7 is looked up as 1234567. The tests for empty
// text here and in labourerCondition trim alike, so a box holding only blanks adds no condition.
void TfrmQGI080::bindConditions(db::Query &query) const
{
    TfrmLabourIssueForm::bindConditions(
        query, edtS_Name->text().trimmed(), edtBirth_Day->text().trimmed().remove(u'-'), false);
}

void TfrmQGI080::DoSearch()
{
    // Refused dates end the search before any list is closed, so the previous result stays on
    // screen.
    if (!searchDatesValid())
        return;
    // Counts the labourers per department. The inner join drops departments without a match as
    // well as labourers whose WORK_AREA is not in the department tree for the end date. SORT_ORD
    // is in the GROUP BY because the rows are ordered by it.
    const QString sql
        = QStringLiteral("SELECT A.AFF_CODE, A.AFFR_CODE, A.AFFR_NAME, A.SORT_ORD, COUNT(*) AS LABCNT "
                         "FROM %1 MAI JOIN (%2) A ON A.AFF_CODE = MAI.WORK_AREA "
                         "WHERE A.AFF_CODE <> '0000' AND %3 "
                         "GROUP BY A.AFF_CODE, A.AFFR_CODE, A.AFFR_NAME, A.SORT_ORD ORDER BY A.SORT_ORD, A.AFF_CODE")
              .arg(masterTable(), GetDeptTreeSql(medOptEndDate->text(), QStringLiteral("N")), labourerCondition());
    // Held until the departments are open, so the labourers are loaded once, by the call below,
    // and not from scroll events along the way.
    m_loading = true;
    cdsQG070MS->close();
    cdsQG070->close();
    cdsQG070Dept->close();
    db::Query q(dbsDB(), sql);
    bindConditions(q);
    q.exec();
    cdsQG070Dept->open(q);
    SetNumericFormats(cdsQG070Dept);
    m_loading = false;
    LoadLabourers();
    SetInputState(1);
}

void TfrmQGI080::LoadLabourers()
{
    m_loading = true;
    cdsQG070MS->close();
    cdsQG070->close();
    // With no department found, the labourer list stays closed. LoadCertificates still runs below,
    // finds no labourer and clears the certificates and the date box.
    if (cdsQG070Dept->isActive() && !cdsQG070Dept->isEmpty()) {
        // The department is matched by the start of AFFR_CODE: choosing AB also lists labourers of
        // ABC, but not those of A. The list can therefore be longer than the count beside the
        // department, which covers that one alone. Grades are ordered by the length of ITEM15 and
        // then its text, which puts 9 before 10; a grade without ITEM15 sorts as 99999.
        const QString sql = QStringLiteral(
            "SELECT MAI.LAB_NO, A.AFF_NAME, A.AFFR_CODE, MAI.LAB_CLAS, CLAS.DETAIL_NAME AS CLAS_NAME, MAI.LAB_K_NAME, "
            "%1 AS CONT_NAME, %2 AS RESI_NO, (CASE MAI.LAB_SEX WHEN 'M' THEN '남' WHEN 'F' THEN '여' END) AS LAB_SEX, "
            "MAI.LAB_BGN_DATE, MAI.LAB_END_DATE, TRIM(FN_ZA010MS_04(MAI.LAB_ADDR1)) AS LAB_ADDR1, "
            "TRIM(FN_ZA010MS_04(MAI.LAB_ADDR2)) AS LAB_ADDR2 "
            "FROM %3 MAI JOIN (%4) A ON A.AFF_CODE = MAI.WORK_AREA "
            "LEFT JOIN ZX010MS CLAS ON CLAS.HEAD = 'Q051' AND CLAS.DETAIL = MAI.LAB_CLAS "
            "WHERE A.AFF_CODE <> '0000' AND %5 "
            "AND SUBSTR(A.AFFR_CODE, 1, LENGTH(CAST(:pAFFR_CODE AS VARCHAR(40)))) = :pAFFR_CODE "
            "ORDER BY A.SORT_ORD, LENGTH(COALESCE(CLAS.ITEM15, '99999')), COALESCE(CLAS.ITEM15, '99999'), "
            "MAI.LAB_K_NAME, MAI.LAB_NO")
                                .arg(labour::ContNameSql(QStringLiteral("MAI.CONT_TYPE")),
                                    labour::ResiNoShownSql(QStringLiteral("MAI.RESI_NO")), masterTable(),
                                    GetDeptTreeSql(medOptEndDate->text(), QStringLiteral("N")), labourerCondition());
        db::Query q(dbsDB(), sql);
        bindConditions(q);
        q.bind(QStringLiteral("pAFFR_CODE"), labour::currentRowText(cdsQG070Dept, "AFFR_CODE"));
        q.exec();
        cdsQG070->open(q);
    }
    m_loading = false;
    LoadCertificates();
}

// Reads the certificates of the current labourer, latest issue date first. DoSave and DoPrint pass
// the number they worked on, so the user stays on that certificate after the reread.
void TfrmQGI080::LoadCertificates(const QString &standOnNumber)
{
    cdsQG070MS->close();
    const QString labNo = lab("LAB_NO");
    if (!labNo.isEmpty()) {
        // The left join keeps a certificate in the list when its issuer has no row in QA010MS;
        // only the name is then missing.
        db::Query q(dbsDB(),
            QStringLiteral(
                "SELECT C.LAB_NO, C.CERT_PUBL_DATE, C.CERT_PUBL_NO, C.CERT_CODE, %1 AS CERT_NAME, C.CERT_USE, "
                "C.CERT_SUBM_NAME, C.CERT_PUBL_CNT, C.CERT_PUBL_EMP_NO, E.EMP_K_NAME AS CERT_PUBL_EMP_NAME "
                "FROM QG070MS C LEFT JOIN QA010MS E ON E.EMP_NO = C.CERT_PUBL_EMP_NO WHERE C.LAB_NO = :pLAB_NO "
                "ORDER BY C.CERT_PUBL_DATE DESC, C.CERT_PUBL_NO DESC")
                .arg(CodeNameSQL(QStringLiteral("Q040"), SqlExpr("C.CERT_CODE"))));
        q.bind(QStringLiteral("pLAB_NO"), labNo);
        q.exec();
        cdsQG070MS->open(q);
        SetNumericFormats(cdsQG070MS);
        if (!standOnNumber.isEmpty())
            cdsQG070MS->locate(QStringLiteral("CERT_PUBL_NO"), { standOnNumber });
    }
    // Needed even when nothing was opened, or the box would go on showing the date of the previous
    // labourer's certificate.
    showIssueDate();
    RefreshListState();
}

// ---- New, edit, save, cancel, delete

void TfrmQGI080::DoAdd()
{
    // A certificate belongs to a labourer, so New is turned down without one. Mode goes back to 1,
    // the value DoSave also leaves behind, and the buttons are set to match.
    if (lab("LAB_NO").isEmpty()) {
        MsgBox(QStringLiteral("입력할 사람을 선택하세요."), QStringLiteral("입력오류"), MsgError);
        Mode = 1;
        SetButtonState();
        return;
    }
    if (!cdsQG070MS->isActive())
        LoadCertificates();
    // The name is fetched for display only: the INSERT in DoSave stores the issuer's number and
    // LoadCertificates joins the name again. An unknown number gives an empty name.
    db::Query issuer(dbsDB(), QStringLiteral("SELECT EMP_K_NAME FROM QA010MS WHERE EMP_NO = :pEMP_NO"));
    issuer.bind(QStringLiteral("pEMP_NO"), SessionEmpNo);
    issuer.exec();
    const QString issuerName = issuer.next() ? issuer.str(0) : QString();
    // Comes before the SetValue calls, which fill the record it starts.
    TfrmRecordForm::DoAdd();
    SetValue(QStringLiteral("LAB_NO"), lab("LAB_NO"));
    // A new certificate has no printed copies. DoPrint adds one for each print, and DoDelete asks
    // an extra question once the count is no longer 0.
    SetValue(QStringLiteral("CERT_PUBL_CNT"), QStringLiteral("0"));
    SetValue(QStringLiteral("CERT_PUBL_EMP_NO"), SessionEmpNo);
    SetValue(QStringLiteral("CERT_PUBL_EMP_NAME"), issuerName);
    // Today's date comes from the database server, so the workstation's clock has no influence on
    // it.
    medCert_Publ_Date->setText(dbsDB().serverDate().remove(u'-'));
    medCert_Publ_Date->setFocus(Qt::OtherFocusReason);
}

void TfrmQGI080::DoEdit()
{
    if (!editableRecord("CERT_PUBL_NO"))
        return;
    TfrmRecordForm::DoEdit();
    medCert_Publ_Date->setFocus(Qt::OtherFocusReason);
}

void TfrmQGI080::DoSave()
{
    // Sent before cert() reads any field, so that text the bound edits write back in answer is
    // part of what gets saved.
    Q_EMIT cdsQG070MS->updateRecord();
    bool valid = false;
    const QString issueDate = typedDate(medCert_Publ_Date, valid);
    if (issueDate.isEmpty()) {
        Refuse(medCert_Publ_Date, QStringLiteral("발행일자를 제대로 입력하세요"), QStringLiteral("입력오류"));
        return;
    }
    const QString labNo = lab("LAB_NO");
    const QString now = dbsDB().serverNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Binds the eleven values that the INSERT and the UPDATE have in common; a parameter added to
    // one statement must be added to the other as well. The number is passed in because a new
    // record gets it only during the insert. A count that is empty or not a number is stored as 0.
    const auto bindRow = [&](db::Query &q, const QString &number) {
        q.bind(QStringLiteral("pLAB_NO"), labNo).bind(QStringLiteral("pDATE"), issueDate);
        q.bind(QStringLiteral("pNO"), number).bind(QStringLiteral("pCODE"), cert("CERT_CODE").trimmed());
        q.bind(QStringLiteral("pUSE"), cert("CERT_USE")).bind(QStringLiteral("pSUBM"), cert("CERT_SUBM_NAME"));
        q.bind(QStringLiteral("pCNT"), cert("CERT_PUBL_CNT").toInt());
        q.bind(QStringLiteral("pISSUER"), cert("CERT_PUBL_EMP_NO"));
        q.bind(QStringLiteral("pU_EMP_NO"), SessionEmpNo).bind(QStringLiteral("pU_DATE"), now);
        q.bind(QStringLiteral("pU_IP"), LocalIP);
    };
    dbsDB().beginIfNone();
    QString number = cert("CERT_PUBL_NO");
    // Mode 3 is a new record and anything else an edit. The year of the issue date goes into the
    // numbering: 2024-03-05 asks for a number under 2024.
    if (Mode == 3) {
        // The number is taken by the insert itself under the register's unique key, so two
        // workstations saving at once never share one.
        number = insa::personnel::ReserveNextNumber(
            dbsDB(), issueDate.left(4), insa::personnel::IssueRegister::Labourer, [&](const QString &candidate) {
                // The query is built inside the callback, so each candidate number offered gets a
                // fresh statement with that number bound.
                db::Query q(dbsDB(),
                    QStringLiteral("INSERT INTO QG070MS (LAB_NO, CERT_PUBL_DATE, CERT_PUBL_NO, CERT_CODE, CERT_USE, "
                                   "CERT_SUBM_NAME, "
                                   "CERT_PUBL_CNT, CERT_PUBL_EMP_NO, U_EMP_NO, U_DATE, U_IP) VALUES (:pLAB_NO, :pDATE, "
                                   ":pNO, :pCODE, "
                                   ":pUSE, :pSUBM, :pCNT, :pISSUER, :pU_EMP_NO, :pU_DATE, :pU_IP)"));
                bindRow(q, candidate);
                q.exec();
                return true;
            });
    } else {
        // The row is found by the date it had before the edit. If 2024-03-05 is changed to
        // 2024-03-07, pDATE carries the new date and pOLD_DATE the old one; searching by the new
        // date would match nothing. The number is not rewritten, even when the date moves to
        // another year.
        db::Query q(dbsDB(),
            QStringLiteral("UPDATE QG070MS SET CERT_PUBL_DATE = :pDATE, CERT_CODE = :pCODE, CERT_USE = :pUSE, "
                           "CERT_SUBM_NAME = :pSUBM, "
                           "CERT_PUBL_CNT = :pCNT, CERT_PUBL_EMP_NO = :pISSUER, U_EMP_NO = :pU_EMP_NO, U_DATE = "
                           ":pU_DATE, U_IP = :pU_IP "
                           "WHERE LAB_NO = :pLAB_NO AND CERT_PUBL_NO = :pNO AND CERT_PUBL_DATE = :pOLD_DATE"));
        bindRow(q, number);
        q.bind(QStringLiteral("pOLD_DATE"), KeptValue());
        q.exec();
    }
    dbsDB().commit();
    SaveOk = 1;
    // The row is already in the table through the SQL above, so the edit held by the data set is
    // dropped and the list is read again, with the cursor back on the saved number.
    cdsQG070MS->cancel();
    Mode = 1;
    LoadCertificates(number);
    SetInputState(1);
}

void TfrmQGI080::DoDelete()
{
    const QString number = cert("CERT_PUBL_NO");
    if (number.isEmpty())
        return;
    // A certificate with printed copies needs two confirmations, this one and the general one
    // below; one with a count of 0 needs only the second.
    if (cert("CERT_PUBL_CNT").toInt() != 0
        && MsgBox(QStringLiteral("이미 발급된 자료입니다. 삭제하시겠습니까?"), QStringLiteral("삭제"), MsgQuestion)
            != MsgYes)
        return;
    if (MsgBox(QStringLiteral("선택된 자료를 삭제하시겠습니까?"), QStringLiteral("삭제"), MsgQuestion) != MsgYes)
        return;
    dbsDB().beginIfNone();
    db::Query q(dbsDB(),
        QStringLiteral(
            "DELETE FROM QG070MS WHERE LAB_NO = :pLAB_NO AND CERT_PUBL_DATE = :pDATE AND CERT_PUBL_NO = :pNO"));
    q.bind(QStringLiteral("pLAB_NO"), lab("LAB_NO")).bind(QStringLiteral("pDATE"), cert("CERT_PUBL_DATE"));
    q.bind(QStringLiteral("pNO"), number);
    q.exec();
    dbsDB().commit();
    SaveOk = 1;
    LoadCertificates();
}

// ---- Print

CertificateValues TfrmQGI080::PrintValues(const QString &today) const
{
    // Decides both whether the leaving date is filled and whether it is shown, so the two cannot
    // disagree.
    const bool career = cert("CERT_CODE") == kKindCareer;
    const QString number = cert("CERT_PUBL_NO");
    CertificateValues v;
    v.title = SpaceOutChars(cert("CERT_NAME"), QStringLiteral(" "));
    // Splits the number after its first four characters: 20240012 is printed as 2024-0012.
    v.number = number.left(4) + u'-' + number.mid(4);
    v.name = SpaceOutChars(lab("LAB_K_NAME"), QStringLiteral(" "));
    v.socId = lab("RESI_NO");
    v.address = lab("LAB_ADDR1") + u' ' + lab("LAB_ADDR2");
    v.deptName = lab("AFF_NAME");
    v.posName = lab("CONT_NAME");
    v.use = cert("CERT_USE");
    v.submitTo = cert("CERT_SUBM_NAME");
    v.entDate = FormatYMD(lab("LAB_BGN_DATE"), QStringLiteral("."), QStringLiteral(" "), false);
    v.retDate = career ? FormatYMD(lab("LAB_END_DATE"), QStringLiteral("."), QStringLiteral(" "), false) : QString();
    // The sheet carries the date passed in, which DoPrint takes from the server, and not the
    // certificate's own CERT_PUBL_DATE.
    v.date = FormatYMD(today, QStringLiteral("."), QStringLiteral("  "), true);
    v.showRetDate = career;
    return v;
}

void TfrmQGI080::DoPrint()
{
    const QString number = cert("CERT_PUBL_NO");
    if (number.isEmpty())
        return;
    const QString code = cert("CERT_CODE");
    // Only the two kinds with a print form print; another is refused before anything is counted.
    if (code != kKindEmployment && code != kKindCareer) {
        MsgBox(QStringLiteral("출력할 수 있는 재증명구분이 아닙니다."), QStringLiteral("출력불가"), MsgError);
        return;
    }
    if (MsgBox(QStringLiteral("노무번호 : [") + lab("LAB_NO") + QStringLiteral("] ") + lab("LAB_K_NAME")
                + QStringLiteral("\r재  증 명 : [") + code + QStringLiteral("] ") + cert("CERT_NAME")
                + QStringLiteral("\r\r출력 하시겠습니까?"),
            QStringLiteral("출력"), MsgQuestion)
        != MsgYes)
        return;
    {
        // Both forms are handled through TfrmQGP080, so fill and the report run are the same for
        // either kind. The inner block destroys the form before the count is written.
        std::unique_ptr<TfrmQGP080> form(code == kKindCareer ? new TfrmQGP081 : new TfrmQGP080);
        form->fill(PrintValues(dbsDB().serverDate()));
        RunReport(form->qrpDef, false);
    }
    // The copy counts once it has printed, in a transaction of its own.
    dbsDB().beginIfNone();
    // The database adds the one itself instead of storing the number shown on screen plus one. Two
    // workstations printing the same certificate at a count of 2 therefore end at 4, not 3. A null
    // count becomes 1.
    db::Query q(dbsDB(),
        QStringLiteral("UPDATE QG070MS SET CERT_PUBL_CNT = COALESCE(CERT_PUBL_CNT, 0) + 1, U_EMP_NO = :pU_EMP_NO, "
                       "U_DATE = :pU_DATE, "
                       "U_IP = :pU_IP WHERE LAB_NO = :pLAB_NO AND CERT_PUBL_DATE = :pDATE AND CERT_PUBL_NO = :pNO"));
    q.bind(QStringLiteral("pU_EMP_NO"), SessionEmpNo).bind(QStringLiteral("pU_IP"), LocalIP);
    q.bind(QStringLiteral("pU_DATE"), dbsDB().serverNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    q.bind(QStringLiteral("pLAB_NO"), lab("LAB_NO")).bind(QStringLiteral("pDATE"), cert("CERT_PUBL_DATE"));
    q.bind(QStringLiteral("pNO"), number);
    q.exec();
    dbsDB().commit();
    // Rereads the list so the new count is shown, and returns to the printed certificate.
    LoadCertificates(number);
}
