/*
 * Maintains one payment rule for each kind of event, where the kinds come from the code table
 * ZX010MS and the rules are stored in QC030MS. DoSearch lists all coded kinds under head Q057,
 * with or without a rule, and marks them by REG_YN. That mark steers the rest: DoSave updates or
 * inserts by it, and DoDelete and InputStateSet allow a deletion only for "Y". Saving and deleting
 * bring the current row up to date themselves, without a new search.
 */
#include "facilities/welfare/QCI010.h"

#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/ScreenGate.h"
#include "framework/lib/Validation.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/widgets/DBControls.h"

using namespace insa;
using forms::Builder;

namespace {

// DoDelete empties these fields in the listed row. A further rule column has to be added here, in
// the select of DoSearch and in both statements of DoSave.
const char *const kRuleFields[] = { "CEXP_1_OWNER_AMT", "CEXP_1_EMP_AMT", "CEXP_1_HOLI", "CEXP_2_OWNER_AMT",
    "CEXP_2_EMP_AMT", "CEXP_2_HOLI", "CEXP_DOC", "CEXP_REM" };

} // namespace

TfrmQCI010::TfrmQCI010(QWidget *parent)
    : TfrmRecordForm(parent)
{
    setObjectName(QStringLiteral("frmQCI010"));
    setWindowTitle(QStringLiteral("경조금 지급기준"));
    const QString amount = QStringLiteral("#,##0"), days = QStringLiteral("#0");
    SetRecordList({ { QStringLiteral("CEXP_NAME"), QStringLiteral("경조구분"), 140 },
        { QStringLiteral("CEXP_1_OWNER_AMT"), QStringLiteral("대표이사"), 90, amount },
        { QStringLiteral("CEXP_1_HOLI"), QStringLiteral("휴일"), 50, days },
        { QStringLiteral("CEXP_DOC"), QStringLiteral("증빙서류"), 260 },
        { QStringLiteral("CEXP_REM"), QStringLiteral("비고"), 240 } });
    Builder in(panInput);
    dedCEXP_NAME = in.dbEdit(
        QStringLiteral("dedCEXP_NAME"), QStringLiteral("경조구분"), cdsDef, QStringLiteral("CEXP_NAME"), 160);
    // The name belongs to ZX010MS, which this form reads but does not write.
    dedCEXP_NAME->setReadOnly(true);
    // Builds the three edits of one employment type: the stem "CEXP_1" gives
    // "dedCEXP_1_OWNER_AMT", bound to CEXP_1_OWNER_AMT. DoSave derives the field from the edit, so
    // the two names must keep matching.
    const auto amounts = [&](const QString &stem, const QString &caption) {
        Builder &line = in;
        auto *owner = line.dbEdit(QStringLiteral("ded") + stem + QStringLiteral("_OWNER_AMT"),
            caption + QStringLiteral("-대표이사"), cdsDef, stem + QStringLiteral("_OWNER_AMT"), 90);
        auto *emp = line.dbEdit(QStringLiteral("ded") + stem + QStringLiteral("_EMP_AMT"),
            caption + QStringLiteral("-임 직 원"), cdsDef, stem + QStringLiteral("_EMP_AMT"), 90);
        auto *holi = line.dbEdit(QStringLiteral("ded") + stem + QStringLiteral("_HOLI"),
            caption + QStringLiteral("-휴    일"), cdsDef, stem + QStringLiteral("_HOLI"), 40);
        // The commas count as well: 13 characters hold at most ten grouped digits, as in
        // 1,000,000,000.
        owner->setMaxLength(13);
        emp->setMaxLength(13);
        holi->setMaxLength(3);
        return std::tuple { owner, emp, holi };
    };
    std::tie(dedCEXP_1_OWNER_AMT, dedCEXP_1_EMP_AMT, dedCEXP_1_HOLI)
        = amounts(QStringLiteral("CEXP_1"), QStringLiteral("정규직"));
    std::tie(dedCEXP_2_OWNER_AMT, dedCEXP_2_EMP_AMT, dedCEXP_2_HOLI)
        = amounts(QStringLiteral("CEXP_2"), QStringLiteral("비정규직"));
    dedCEXP_DOC
        = in.dbEdit(QStringLiteral("dedCEXP_DOC"), QStringLiteral("증빙서류"), cdsDef, QStringLiteral("CEXP_DOC"));
    dedCEXP_DOC->setMaxLength(200);
    dedCEXP_REM
        = in.dbEdit(QStringLiteral("dedCEXP_REM"), QStringLiteral("비    고"), cdsDef, QStringLiteral("CEXP_REM"));
    dedCEXP_REM->setMaxLength(200);
    // Rows exist only for kinds in the code table, so none can be added here.
    AllowAdd = AllowPrint = AllowPreview = 0;
    bbtAdd->hide();
    bbtPrint->hide();
    bbtPreview->hide();
}

void TfrmQCI010::FormCreate()
{
    TfrmRecordForm::FormCreate();
    InitFormControls(this);
    if (!CheckHrScreen(this))
        return;
    SetInputState(0);
}

void TfrmQCI010::InputStateSet(int)
{
    // All flags drop first and rise only with an active mode, an open list and the affiliation
    // right. A kind without a rule can still be edited, since saving it is what creates the rule;
    // only its deletion stays barred.
    AllowAdd = AllowEdit = AllowDelete = AllowExcel = 0;
    if (Mode != 0 && cdsDef->isActive() && HasDeptRight(RightAffiliation, QString())) {
        AllowEdit = AllowExcel = 1;
        AllowDelete = Value(QStringLiteral("REG_YN")) == u"Y" ? 1 : 0;
    }
}

// The outer join keeps kinds that have no rule yet: they come with REG_YN "N" and null amounts.
// ITEM15 being text, "10" sorts before "2". The input state is raised last because InputStateSet
// reads REG_YN from the loaded row.
void TfrmQCI010::DoSearch()
{
    SetInputState(0);
    cdsDef->close();
    // ITEM15 orders the kinds as stored (text).
    db::Query q(dbsDB(),
        QStringLiteral("select case when B.CEXP_CODE is null then 'N' else 'Y' end as REG_YN, A.DETAIL as CEXP_CODE, "
                       "       A.DETAIL_NAME as CEXP_NAME, B.CEXP_1_OWNER_AMT, B.CEXP_1_EMP_AMT, B.CEXP_1_HOLI, "
                       "       B.CEXP_2_OWNER_AMT, B.CEXP_2_EMP_AMT, B.CEXP_2_HOLI, B.CEXP_DOC, B.CEXP_REM "
                       "  from ZX010MS A "
                       "  left outer join QC030MS B on B.CEXP_CODE = A.DETAIL "
                       " where A.HEAD = 'Q057' and A.DETAIL > ' ' "
                       " order by A.ITEM15, A.DETAIL"));
    q.exec();
    cdsDef->open(q);
    q.close();
    cdsDefAfterScroll();
    SetInputState(1);
}

void TfrmQCI010::DoSave()
{
    // The edits' texts are checked before they reach the number fields.
    const struct
    {
        widgets::DBEdit *edit;
        // True for amounts, which may contain thousands commas; the days may not.
        bool amount;
        const char *message;
    } checks[] = {
        { dedCEXP_1_OWNER_AMT, true, "정규직-대표이사(경조금)를 제대로 입력하세요." },
        { dedCEXP_1_EMP_AMT, true, "정규직-임직원(경조금)를 제대로 입력하세요." },
        { dedCEXP_1_HOLI, false, "정규직-휴일을 제대로 입력하세요." },
        { dedCEXP_2_OWNER_AMT, true, "비정규직-대표이사(경조금)를 제대로 입력하세요." },
        { dedCEXP_2_EMP_AMT, true, "비정규직-임직원(경조금)를 제대로 입력하세요." },
        { dedCEXP_2_HOLI, false, "비정규직-휴일을 제대로 입력하세요." },
    };
    // The first bad text ends the save before the data set or the database is touched. An empty
    // edit is refused too, so "nothing" has to be entered as 0.
    for (const auto &c : checks) {
        const QString text = c.edit->text().trimmed();
        if (!IsNumber(text, NumNotEmpty | NumZeroAllowed | (c.amount ? NumComma : 0))) {
            Refuse(c.edit, QString::fromUtf8(c.message), QStringLiteral("입력오류"));
            return;
        }
    }
    // Value() below reads the data set, so the edits must be written to it first.
    FlushInput();
    const QString code = Value(QStringLiteral("CEXP_CODE"));
    const bool registered = Value(QStringLiteral("REG_YN")) == u"Y";
    db::Connection &db = dbsDB();
    db.beginIfNone();
    // REG_YN dates from the last load, so a rule stored by someone else since then is found only
    // by this query. In that case the transaction is rolled back and the typed values are not
    // stored.
    if (!registered) {
        db::Query exists(db, QStringLiteral("select 1 from QC030MS where CEXP_CODE = :pCEXP_CODE"));
        exists.bind(QStringLiteral("pCEXP_CODE"), code).exec();
        if (exists.next()) {
            exists.close();
            db.rollback();
            MsgBox(QStringLiteral("경조구분 : ") + Value(QStringLiteral("CEXP_NAME"))
                    + QStringLiteral("\r\r같은 자료가 이미 존재합니다.\r(해당 자료가 이미 등록하였습니다)"),
                QStringLiteral("중복"), MsgError);
            return;
        }
    }
    // Both statements use the same parameter names, so the bindings below serve either one.
    db::Query q(db,
        registered ? QStringLiteral(
            "update QC030MS set CEXP_1_OWNER_AMT = :pCEXP_1_OWNER_AMT, CEXP_1_EMP_AMT = :pCEXP_1_EMP_AMT, "
            "CEXP_1_HOLI = :pCEXP_1_HOLI, CEXP_2_OWNER_AMT = :pCEXP_2_OWNER_AMT, "
            "CEXP_2_EMP_AMT = :pCEXP_2_EMP_AMT, CEXP_2_HOLI = :pCEXP_2_HOLI, CEXP_DOC = :pCEXP_DOC, "
            "CEXP_REM = :pCEXP_REM, U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP "
            "where CEXP_CODE = :pCEXP_CODE")
                   : QStringLiteral(
                       "insert into QC030MS (CEXP_CODE, CEXP_1_OWNER_AMT, CEXP_1_EMP_AMT, CEXP_1_HOLI, "
                       "CEXP_2_OWNER_AMT, CEXP_2_EMP_AMT, CEXP_2_HOLI, CEXP_DOC, CEXP_REM, U_EMP_NO, U_DATE, U_IP) "
                       "values (:pCEXP_CODE, :pCEXP_1_OWNER_AMT, :pCEXP_1_EMP_AMT, :pCEXP_1_HOLI, "
                       ":pCEXP_2_OWNER_AMT, :pCEXP_2_EMP_AMT, :pCEXP_2_HOLI, :pCEXP_DOC, :pCEXP_REM, "
                       ":pU_EMP_NO, :pU_DATE, :pU_IP)"));
    q.bind(QStringLiteral("pCEXP_CODE"), code);
    // Amounts typed with thousands commas are stored as their number.
    for (const auto &c : checks) {
        const QString field = binding::stemOf(c.edit);
        // "1,500,000" becomes "1500000", which goes back into the row and is bound as a number.
        // toLongLong would turn unreadable text into 0, but the checks above have already refused
        // such text.
        const QString number = Value(field).trimmed().remove(u',');
        SetValue(field, number);
        q.bind(QStringLiteral("p") + field, number.toLongLong());
    }
    q.bind(QStringLiteral("pCEXP_DOC"), Value(QStringLiteral("CEXP_DOC")))
        .bind(QStringLiteral("pCEXP_REM"), Value(QStringLiteral("CEXP_REM")));
    forms::bindAudit(q);
    q.exec();
    // From here on the row counts as registered, so the next save takes the update and deletion
    // becomes possible.
    SetValue(QStringLiteral("REG_YN"), QStringLiteral("Y"));
    cdsDef->post();
    db.commit();
    SaveOk = 1;
    SetInputState(1);
}

void TfrmQCI010::DoDelete()
{
    if (!cdsDef->isActive() || cdsDef->isEmpty())
        return;
    if (Value(QStringLiteral("REG_YN")) != u"Y") {
        MsgBox(QStringLiteral("미 등록된 자료입니다."), QStringLiteral("삭제불가"), MsgError);
        return;
    }
    if (MsgBox(QStringLiteral("경조구분 : ") + Value(QStringLiteral("CEXP_NAME"))
                + QStringLiteral("\r\r삭제 하시겠습니까?"),
            QStringLiteral("삭제"), MsgQuestion)
        != MsgYes)
        return;
    db::Connection &db = dbsDB();
    db.beginIfNone();
    db::Query q(db, QStringLiteral("delete from QC030MS where CEXP_CODE = :pCEXP_CODE"));
    q.bind(QStringLiteral("pCEXP_CODE"), Value(QStringLiteral("CEXP_CODE"))).exec();
    // The row itself stays, because its kind still exists in ZX010MS. With "N" and emptied rule
    // fields it stands like a kind that never had a rule, and the next save inserts again.
    cdsDef->edit();
    SetValue(QStringLiteral("REG_YN"), QStringLiteral("N"));
    for (const char *field : kRuleFields)
        SetValue(QLatin1String(field), QString());
    cdsDef->post();
    db.commit();
    SaveOk = 1;
    cdsDefAfterScroll();
    // Sets the buttons anew for the changed mark: with REG_YN now "N", deletion is no longer
    // allowed.
    SetInputState(1);
}

// Filters single keys in the six number edits before the base sees them; key is passed by
// reference, so the base gets what the filter leaves. The text as a whole is checked only in
// DoSave.
void TfrmQCI010::ControlKeyPress(QWidget *control, QChar &key)
{
    for (QWidget *number : std::initializer_list<QWidget *> { dedCEXP_1_OWNER_AMT, dedCEXP_1_EMP_AMT, dedCEXP_1_HOLI,
             dedCEXP_2_OWNER_AMT, dedCEXP_2_EMP_AMT, dedCEXP_2_HOLI })
        if (control == number)
            NumberKeyFilter(GetControlProp(control, 1), key, NumZeroAllowed);
    TfrmRecordForm::ControlKeyPress(control, key);
}
