/*
 * Runs the entry screen over QC040MS: one dataset, cdsDef, feeds the list, the input fields and
 * the report. LoadList fills it from ListSQL with the search conditions, and the bound edits then
 * work on its current row. DoSave checks the edits, flushes them into the row, writes the row by
 * SQL inside a transaction and posts it to cdsDef afterwards; DoDelete follows the same order. The
 * shared Mode decides between insert (3) and update, locks the key fields while a payment is
 * edited (2) and tells DoSearch to open an empty list. FormCreate has to run before use, since it
 * sets up the popups and the after-insert hook.
 */
#include "facilities/welfare/QCI020.h"

#include "facilities/welfare/QCP020.h"

#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/InfoValues.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Programs.h"
#include "framework/lib/ScreenGate.h"
#include "framework/lib/Validation.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "platform/data/DataSet.h"
#include "platform/db/DbError.h"
#include "platform/db/Like.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/RadioGroup.h"

#include <QBoxLayout>

using namespace insa;
using forms::Builder;

namespace {

// Bounds both the number of payments per employee and day and the running number itself in
// InsertPayment. The refusal text in DoSave spells the 9 out, so the two change together.
constexpr int kDailyLimit = 9;

} // namespace

// Builds the two search lines, the list columns and the input fields; the popups stay without a
// source until FormCreate. Field names given to the list and the edits have to be column names of
// ListSQL, because cdsDef is opened from that statement.
TfrmQCI020::TfrmQCI020(QWidget *parent)
    : TfrmRecordForm(parent)
{
    setObjectName(QStringLiteral("frmQCI020"));
    setWindowTitle(QStringLiteral("경조금 지급내역"));
    // Two lines of conditions; the second holds the radio groups.
    panSearch->setMinimumHeight(84);
    auto *lines = new QVBoxLayout;
    lines->setSpacing(2);
    Builder(panSearch).layout()->addLayout(lines);
    auto *first = new QHBoxLayout, *second = new QHBoxLayout;
    for (QHBoxLayout *line : { first, second }) {
        line->setSpacing(4);
        lines->addLayout(line);
    }
    Builder s1(panSearch, first);
    edtSearchEMP_NO = s1.edit(QStringLiteral("edtSearchEMP_NO"), QStringLiteral("사원번호"), 70, 8);
    ppwSearchEMP_NO = s1.add<TPopupBtn>(QStringLiteral("ppwSearchEMP_NO"));
    wlbSearchEMP_K_NAME = s1.label(QStringLiteral("wlbSearchEMP_K_NAME"), QString());
    wlbSearchEMP_K_NAME->setMinimumWidth(60);
    edtSearchCEXP_CODE = s1.edit(QStringLiteral("edtSearchCEXP_CODE"), QStringLiteral("경조구분"), 30, 2);
    ppwSearchCEXP_CODE = s1.add<TPopupBtn>(QStringLiteral("ppwSearchCEXP_CODE"));
    wlbSearchCEXP_NAME = s1.label(QStringLiteral("wlbSearchCEXP_NAME"), QString());
    wlbSearchCEXP_NAME->setMinimumWidth(80);
    medSearchCEXP_DATE_From = s1.dateEdit(QStringLiteral("medSearchCEXP_DATE_From"), QStringLiteral("경조일자"));
    medSearchCEXP_DATE_To = s1.dateEdit(QStringLiteral("medSearchCEXP_DATE_To"), QStringLiteral("~"));
    first->addStretch(1);
    Builder s2(panSearch, second);
    edtSearchCEXP_CONT = s2.edit(QStringLiteral("edtSearchCEXP_CONT"), QStringLiteral("경조내용"), 140);
    // The position of a caption is the number LoadList binds as :pKIND, so a new order here needs
    // new conditions in ListSQL. Choosing the fourth caption gives 3, which selects EMP_KIND_CODE
    // '02'.
    rgpSearchEMP_KIND = s2.radioGroup(QStringLiteral("rgpSearchEMP_KIND"), QStringLiteral("사원구분"),
        { QStringLiteral("전체"), QStringLiteral("임원"), QStringLiteral("임원+정규"), QStringLiteral("정규직"),
            QStringLiteral("계약직") },
        5);
    // Bound by position as well: the second caption gives :pSLIP = 1, the third gives 2.
    rgpSearchSLIP = s2.radioGroup(QStringLiteral("rgpSearchSLIP"), QStringLiteral("전표발생"),
        { QStringLiteral("전체"), QStringLiteral("발생"), QStringLiteral("미발생") }, 3);
    second->addStretch(1);

    const QString amount = QStringLiteral("#,##0"), days = QStringLiteral("#0");
    SetRecordList({ { QStringLiteral("EMP_NO"), QStringLiteral("사원번호"), 70 },
        { QStringLiteral("EMP_K_NAME"), QStringLiteral("성명"), 60 },
        { QStringLiteral("ANN_AFF_DEPT_NAME"), QStringLiteral("부서"), 110 },
        { QStringLiteral("ANN_KIND_NAME"), QStringLiteral("사원구분"), 60 },
        { QStringLiteral("ANN_POS_NAME"), QStringLiteral("직위"), 60 },
        { QStringLiteral("ANN_CLS_NAME"), QStringLiteral("직급"), 60 },
        { QStringLiteral("CEXP_DATE"), QStringLiteral("경조일자"), 80 },
        { QStringLiteral("CEXP_NAME"), QStringLiteral("경조구분"), 90 },
        { QStringLiteral("CEXP_CONT"), QStringLiteral("경조내용"), 140 },
        { QStringLiteral("CEXP_OWNER_AMT"), QStringLiteral("대표이사"), 70, amount },
        { QStringLiteral("CEXP_EMP_AMT"), QStringLiteral("임직원"), 70, amount },
        { QStringLiteral("CEXP_AID_AMT"), QStringLiteral("상조회"), 70, amount },
        { QStringLiteral("CEXP_HOLI"), QStringLiteral("휴일"), 40, days },
        { QStringLiteral("CEXP_SLIP_NO"), QStringLiteral("전표번호"), 110 },
        { QStringLiteral("CEXP_REM"), QStringLiteral("비고"), 120 },
        { QStringLiteral("U_K_NAME"), QStringLiteral("입력자"), 60 } });

    Builder in(panInput);
    Builder r1 = in.row();
    dedEMP_NO
        = r1.dbEdit(QStringLiteral("dedEMP_NO"), QStringLiteral("사원번호"), cdsDef, QStringLiteral("EMP_NO"), 70);
    // Also the required length: DoSave compares the typed number with maxLength(), so changing the
    // 8 changes both the check and its message.
    dedEMP_NO->setMaxLength(8);
    ppwEMP_NO = r1.add<TPopupBtn>(QStringLiteral("ppwEMP_NO"));
    dedEMP_K_NAME = r1.dbEdit(QStringLiteral("dedEMP_K_NAME"), {}, cdsDef, QStringLiteral("EMP_K_NAME"), 70);
    dedEMP_K_NAME->setReadOnly(true);
    medCEXP_DATE = in.dateEdit(QStringLiteral("medCEXP_DATE"), QStringLiteral("경조일자"));
    LookupCodesOnExit = true;
    Builder r2 = in.row();
    dedCEXP_CODE = r2.dbEdit(
        QStringLiteral("dedCEXP_CODE"), QStringLiteral("경조구분"), cdsDef, QStringLiteral("CEXP_CODE"), 30);
    dedCEXP_CODE->setMaxLength(2);
    ppwCEXP_CODE = r2.add<TPopupBtn>(QStringLiteral("ppwCEXP_CODE"));
    dedCEXP_NAME = r2.dbEdit(QStringLiteral("dedCEXP_NAME"), {}, cdsDef, QStringLiteral("CEXP_NAME"), 100);
    dedCEXP_NAME->setReadOnly(true);
    dedCEXP_CONT
        = in.dbEdit(QStringLiteral("dedCEXP_CONT"), QStringLiteral("경조내용"), cdsDef, QStringLiteral("CEXP_CONT"));
    dedCEXP_CONT->setMaxLength(100);
    dedCEXP_OWNER_AMT = in.dbEdit(
        QStringLiteral("dedCEXP_OWNER_AMT"), QStringLiteral("대표이사"), cdsDef, QStringLiteral("CEXP_OWNER_AMT"), 80);
    dedCEXP_EMP_AMT = in.dbEdit(
        QStringLiteral("dedCEXP_EMP_AMT"), QStringLiteral("임 직 원"), cdsDef, QStringLiteral("CEXP_EMP_AMT"), 80);
    dedCEXP_AID_AMT = in.dbEdit(
        QStringLiteral("dedCEXP_AID_AMT"), QStringLiteral("상 조 회"), cdsDef, QStringLiteral("CEXP_AID_AMT"), 80);
    for (widgets::DBEdit *e : { dedCEXP_OWNER_AMT, dedCEXP_EMP_AMT, dedCEXP_AID_AMT })
        e->setMaxLength(10);
    dedCEXP_HOLI = in.dbEdit(
        QStringLiteral("dedCEXP_HOLI"), QStringLiteral("휴    일"), cdsDef, QStringLiteral("CEXP_HOLI"), 40);
    dedCEXP_HOLI->setMaxLength(3);
    dedCEXP_SLIP_NO = in.dbEdit(
        QStringLiteral("dedCEXP_SLIP_NO"), QStringLiteral("전표번호"), cdsDef, QStringLiteral("CEXP_SLIP_NO"), 140);
    // DoSave takes this limit as the exact length of a voucher number that is not blank.
    dedCEXP_SLIP_NO->setMaxLength(20);
    dedCEXP_REM
        = in.dbEdit(QStringLiteral("dedCEXP_REM"), QStringLiteral("비    고"), cdsDef, QStringLiteral("CEXP_REM"));
    dedCEXP_REM->setMaxLength(200);
    // A kind reaching its two characters presets the payment from the kind's rule.
    connect(dedCEXP_CODE, &QLineEdit::textChanged, this, [this](const QString &text) {
        // textChanged also fires when a program sets the text, for instance when another row is
        // shown. Without the tests on Mode and isEditing, merely moving through the list could
        // overwrite stored amounts. While an existing payment is edited, a changed kind replaces
        // its amounts and days too.
        if (Mode >= 2 && cdsDef->isEditing() && text.trimmed().size() == 2)
            PresetFromRule(text.trimmed());
    });
}

void TfrmQCI020::FormCreate()
{
    TfrmRecordForm::FormCreate();
    InitFormControls(this, edtSearchEMP_NO, ppwSearchEMP_NO);
    // Has to be in place before the first row is added, as it is what fills a new row's starting
    // values.
    AfterInsert(cdsDef) = [this](QObject *) { cdsDefAfterInsert(); };
    // When the check fails, the popups get no source and the input state is not set.
    if (!CheckHrScreen(this))
        return;
    SetEmpPopup(ppwSearchEMP_NO, {}, RightAffiliation, 2, {}, false, {}, {}, {}, 2);
    // New entries choose among employees whose EMP_RET_DATE is empty. The search popup above has
    // no such condition, so payments of the others can still be looked up.
    SetEmpPopup(ppwEMP_NO, SqlExpr(" and EMP_RET_DATE is null "), RightAffiliation, 2, {}, false, {}, {}, {}, 2);
    // The same code group is joined in ListSQL to name the kind; a different group here would
    // offer codes the list cannot name.
    SetCodePopup(ppwSearchCEXP_CODE, 0, QStringLiteral("Q057"));
    SetCodePopup(ppwCEXP_CODE, 0, QStringLiteral("Q057"));
    SetInputState(0);
}

// Ignores the state passed in and goes by Mode. Employee and date are part of the key in the
// update's where clause, so changing them during an edit would make the update miss its row.
void TfrmQCI020::InputStateSet(int)
{
    // The key of a payment stays as it is while the payment is edited (by the mode: also while
    // the save that ends the edit shows the row).
    for (QWidget *key : std::initializer_list<QWidget *> { dedEMP_NO, ppwEMP_NO, medCEXP_DATE })
        SetControlEditable(key, Mode == 2, true);
    // The name is not a column of QC040MS: ListSQL reads it from QA010MS and neither the insert
    // nor the update writes it, so text typed here would be lost.
    dedEMP_K_NAME->setReadOnly(true);
    // This method clears the four permissions but does not set them again; granting them is left
    // to other code.
    if (!HasDeptRight(RightAffiliation, QString()))
        AllowAdd = AllowEdit = AllowDelete = AllowExcel = 0;
}

// Joins each payment to its employee, its entering user and the name of its kind. The ANN_ names
// are taken as of the event date, while the kind condition tests EMP_KIND_CODE of the employee's
// row in QA010MS. A payment can therefore show one kind of staff and be found under another if the
// employee has changed since.
QString TfrmQCI020::ListSQL()
{
    // Gives one select item with its alias and a trailing comma, so the calls can be strung
    // together: ann("ANN_POS_NAME") ends in " as ANN_POS_NAME, ". The fixed text that follows must
    // begin with a further column.
    const auto ann = [](const char *field) {
        return AnnAsOfSQL(
                   SqlExpr(QStringLiteral("A.EMP_NO")), SqlExpr(QStringLiteral("A.CEXP_DATE")), QLatin1String(field))
            + QStringLiteral(" as ") + QLatin1String(field) + QStringLiteral(", ");
    };
    // The user and the kind's name are outer joined, so a payment stays listed when either has no
    // row; one without an employee row drops out. COALESCE turns a null kind or content into a
    // blank, because null never satisfies LIKE, not even with a pattern that accepts everything. A
    // null or blank voucher number counts as no voucher.
    return QStringLiteral("select A.EMP_NO, B.EMP_K_NAME, B.EMP_KIND_CODE, ") + ann("ANN_AFF_DEPT_NAME")
        + ann("ANN_KIND_NAME") + ann("ANN_POS_NAME") + ann("ANN_CLS_NAME")
        + QStringLiteral(
            "       A.CEXP_DATE, A.CEXP_SEQ_NO, A.CEXP_CODE, Z.DETAIL_NAME as CEXP_NAME, A.CEXP_CONT, "
            "A.CEXP_OWNER_AMT, "
            "       A.CEXP_EMP_AMT, A.CEXP_AID_AMT, A.CEXP_HOLI, A.CEXP_SLIP_NO, A.CEXP_REM, A.U_EMP_NO, "
            "       C.EMP_K_NAME as U_K_NAME, FN_ZA010MS_04(C.EMP_OFFIC_NO) as EMP_OFFIC_NO, "
            "       SUBSTR(A.U_DATE, 1, 10) as U_DATE "
            "  from QC040MS A "
            "  join QA010MS B on B.EMP_NO = A.EMP_NO "
            "  left outer join QA010MS C on C.EMP_NO = A.U_EMP_NO "
            "  left outer join ZX010MS Z on Z.HEAD = 'Q057' and Z.DETAIL = A.CEXP_CODE "
            " where A.EMP_NO like :pEMP_NO ESCAPE '!' and A.CEXP_DATE >= :pFROM and A.CEXP_DATE <= :pTO "
            "   and COALESCE(A.CEXP_CODE, ' ') like :pCODE ESCAPE '!' and COALESCE(A.CEXP_CONT, ' ') like :pCONT "
            "ESCAPE '!' "
            "   and (:pKIND = 0 or (:pKIND = 1 and B.EMP_KIND_CODE = '01') "
            "        or (:pKIND = 2 and B.EMP_KIND_CODE in ('01', '02')) or (:pKIND = 3 and B.EMP_KIND_CODE = '02') "
            "        or (:pKIND = 4 and B.EMP_KIND_CODE = '03')) "
            "   and (:pSLIP = 0 or (:pSLIP = 1 and COALESCE(A.CEXP_SLIP_NO, ' ') > ' ') "
            "        or (:pSLIP = 2 and COALESCE(A.CEXP_SLIP_NO, ' ') <= ' ')) "
            " order by A.CEXP_DATE desc, A.EMP_NO, A.CEXP_SEQ_NO");
}

// In insert mode the statement still runs, with an employee pattern that has no wildcard, so
// cdsDef gets its columns but no payments and a new row can be added to it.
void TfrmQCI020::LoadList(bool insertMode)
{
    // The hyphens belong to the edit's mask; taking them out lets a date that was left blank come
    // out as an empty string.
    const QString dateFrom = medSearchCEXP_DATE_From->text().remove(u'-').trimmed();
    const QString dateTo = medSearchCEXP_DATE_To->text().remove(u'-').trimmed();
    // An empty limit becomes a far-off date, so the statement needs no variant for open ranges:
    // with only the end date given, the search runs from 1900-01-01.
    const auto asDate = [](const QString &digits, const char *empty) {
        return digits.isEmpty() ? QString::fromLatin1(empty)
                                : FormatYMD(digits, QStringLiteral("-"), QStringLiteral("-"), false);
    };
    db::Query q(dbsDB(), ListSQL());
    // Typed text goes through likePrefix, so the ESCAPE '!' in ListSQL has to agree with the way
    // it escapes. A radio group with a negative index, meaning nothing chosen, is bound as 0 and
    // does not restrict the list.
    q.bind(QStringLiteral("pEMP_NO"),
         insertMode ? QStringLiteral("#") : db::likePrefix(edtSearchEMP_NO->text().trimmed()))
        .bind(QStringLiteral("pFROM"), asDate(dateFrom, "1900-01-01"))
        .bind(QStringLiteral("pTO"), asDate(dateTo, "2100-01-01"))
        .bind(QStringLiteral("pCODE"), db::likePrefix(edtSearchCEXP_CODE->text().trimmed()))
        .bind(QStringLiteral("pCONT"), db::likePrefix(edtSearchCEXP_CONT->text().trimmed()))
        .bind(QStringLiteral("pKIND"), qint64(qMax(0, rgpSearchEMP_KIND->itemIndex())))
        .bind(QStringLiteral("pSLIP"), qint64(qMax(0, rgpSearchSLIP->itemIndex())));
    q.exec();
    cdsDef->close();
    cdsDef->open(q);
    q.close();
}

// Both dates are checked before anything is loaded, so a refused search leaves the present list as
// it was, with Mode set back to 0.
void TfrmQCI020::DoSearch()
{
    const struct
    {
        widgets::MaskEdit *edit;
        const char *message;
    } dates[] = { { medSearchCEXP_DATE_From, "경조일자(From)를 제대로 입력하세요." },
        { medSearchCEXP_DATE_To, "경조일자(To)를 제대로 입력하세요." } };
    for (const auto &d : dates) {
        // True lets an empty date pass, which LoadList then treats as an open limit; DoSave passes
        // false because a payment must have its date.
        if (!IsValidDate(d.edit->text(), true)) {
            MsgBox(QString::fromUtf8(d.message), QStringLiteral("조건오류"), MsgError);
            d.edit->setFocus();
            Mode = 0;
            SetButtonState();
            return;
        }
    }
    SetInputState(0);
    // Mode 3 means a new payment is being entered, which starts from an empty list.
    LoadList(Mode == 3);
    cdsDefAfterScroll();
    SetInputState(1);
}

void TfrmQCI020::DoAdd()
{
    TfrmRecordForm::DoAdd();
    // The cursor goes to the first field still to be filled: the date if cdsDefAfterInsert has
    // already taken the employee from the search line, otherwise the employee number. The cast is
    // needed because the two edits have different pointer types. Without a row in editing there is
    // nothing to focus.
    if (cdsDef->isEditing())
        (dedEMP_NO->text().isEmpty() ? static_cast<QWidget *>(dedEMP_NO) : medCEXP_DATE)->setFocus();
}

// Runs for each row added to cdsDef. The search line's number is copied as typed, even if it is
// only a beginning; DoSave insists on the full length later.
void TfrmQCI020::cdsDefAfterInsert()
{
    InitNewRecord(this, cdsDef);
    if (!edtSearchEMP_NO->text().trimmed().isEmpty()) {
        SetValue(QStringLiteral("EMP_NO"), edtSearchEMP_NO->text().trimmed());
        SetValue(QStringLiteral("EMP_K_NAME"), wlbSearchEMP_K_NAME->text());
    }
}

// Reads the rule and the employee in one query. For kind '03' the CEXP_2_ columns are taken, for
// others the CEXP_1_ columns. The employee is outer joined, so with no employee entered yet
// EMP_KIND_CODE is null and the case falls to the CEXP_1_ set. The aid amount is not part of a
// rule and stays untouched.
void TfrmQCI020::PresetFromRule(const QString &kind)
{
    db::Query q(dbsDB(),
        QStringLiteral("select case when E.EMP_KIND_CODE = '03' then R.CEXP_2_OWNER_AMT else R.CEXP_1_OWNER_AMT end, "
                       "       case when E.EMP_KIND_CODE = '03' then R.CEXP_2_EMP_AMT else R.CEXP_1_EMP_AMT end, "
                       "       case when E.EMP_KIND_CODE = '03' then R.CEXP_2_HOLI else R.CEXP_1_HOLI end "
                       "  from QC030MS R "
                       "  left outer join QA010MS E on E.EMP_NO = :pEMP_NO "
                       " where R.CEXP_CODE = :pCEXP_CODE"));
    q.bind(QStringLiteral("pEMP_NO"), Value(QStringLiteral("EMP_NO")).trimmed())
        .bind(QStringLiteral("pCEXP_CODE"), kind);
    q.exec();
    // A kind without a rule leaves the row's amounts and days as they are, including those preset
    // by a kind entered before.
    if (!q.next())
        return;
    SetValue(QStringLiteral("CEXP_OWNER_AMT"), q.str(0));
    SetValue(QStringLiteral("CEXP_EMP_AMT"), q.str(1));
    SetValue(QStringLiteral("CEXP_HOLI"), q.str(2));
}

// Serves both the insert and the update, so a column added here needs its parameter in both
// statements. The running number is left to the caller: InsertPayment works it out, while the
// update takes it from the row.
void TfrmQCI020::BindValues(db::Query &q)
{
    q.bind(QStringLiteral("pEMP_NO"), Value(QStringLiteral("EMP_NO")).trimmed())
        .bind(QStringLiteral("pCEXP_DATE"), Value(QStringLiteral("CEXP_DATE")))
        .bind(QStringLiteral("pCEXP_CODE"), Value(QStringLiteral("CEXP_CODE")).trimmed())
        .bind(QStringLiteral("pCEXP_CONT"), Value(QStringLiteral("CEXP_CONT")))
        .bind(QStringLiteral("pCEXP_SLIP_NO"), Value(QStringLiteral("CEXP_SLIP_NO")).trimmed())
        .bind(QStringLiteral("pCEXP_REM"), Value(QStringLiteral("CEXP_REM")));
    for (const char *field : { "CEXP_OWNER_AMT", "CEXP_EMP_AMT", "CEXP_AID_AMT", "CEXP_HOLI" }) {
        // Amounts may carry grouping commas, which toLongLong does not accept: "1,200,000" becomes
        // 1200000. An empty field is bound as an empty QVariant rather than 0, which keeps "not
        // given" apart from zero for the optional aid amount. Text that is no whole number would
        // turn into 0, so the checks in DoSave have to come first.
        const QString number = Value(QLatin1String(field)).trimmed().remove(u',');
        q.bind(
            QStringLiteral("p") + QLatin1String(field), number.isEmpty() ? QVariant() : QVariant(number.toLongLong()));
    }
    forms::bindAudit(q);
}

// Works inside the transaction opened by DoSave and leaves commit and rollback to it. Returning
// false means that nothing was inserted.
bool TfrmQCI020::InsertPayment()
{
    db::Connection &db = dbsDB();
    // An aggregate without group by always yields exactly one row, so the result of next() needs
    // no test. A day without payments gives a count of 0 and the number 1.
    db::Query next(db,
        QStringLiteral("select COUNT(*), COALESCE(MAX(CEXP_SEQ_NO), 0) + 1 from QC040MS "
                       " where EMP_NO = :pEMP_NO and CEXP_DATE = :pCEXP_DATE"));
    db::Query insert(db,
        QStringLiteral(
            "insert into QC040MS (EMP_NO, CEXP_DATE, CEXP_SEQ_NO, CEXP_CODE, CEXP_CONT, CEXP_OWNER_AMT, CEXP_EMP_AMT, "
            "CEXP_AID_AMT, CEXP_HOLI, CEXP_SLIP_NO, CEXP_REM, U_EMP_NO, U_DATE, U_IP) values (:pEMP_NO, :pCEXP_DATE, "
            ":pCEXP_SEQ_NO, :pCEXP_CODE, :pCEXP_CONT, :pCEXP_OWNER_AMT, :pCEXP_EMP_AMT, :pCEXP_AID_AMT, :pCEXP_HOLI, "
            ":pCEXP_SLIP_NO, :pCEXP_REM, :pU_EMP_NO, :pU_DATE, :pU_IP)"));
    // Another workstation may take the same number between the read and the insert: the key
    // refuses the second one, and the number is read once more.
    for (int attempt = 0;; ++attempt) {
        next.bind(QStringLiteral("pEMP_NO"), Value(QStringLiteral("EMP_NO")).trimmed())
            .bind(QStringLiteral("pCEXP_DATE"), Value(QStringLiteral("CEXP_DATE")));
        next.exec();
        next.next();
        const int count = next.str(0).toInt();
        const int seq = next.str(1).toInt();
        next.close();
        // With payments 1 to 3 on the day, the count is 3 and the next number 4, so the insert
        // goes ahead. With 1 to 9 the count would become 10 and the payment is refused before the
        // insert is tried.
        if (count + 1 > kDailyLimit || seq > kDailyLimit)
            return false;
        BindValues(insert);
        insert.bind(QStringLiteral("pCEXP_SEQ_NO"), qint64(seq));
        try {
            insert.exec();
        } catch (const db::DbError &e) {
            // Error 1 on the first attempt leads to one more reading of the number; a second
            // failure or a different error goes up to the caller, so the loop runs at most twice.
            if (e.nativeCode() != 1 || attempt > 0)
                throw;
            continue;
        }
        // The row needs its number from now on: a later update or delete of the same row finds the
        // payment by employee, date and this number.
        SetValue(QStringLiteral("CEXP_SEQ_NO"), QString::number(seq));
        return true;
    }
}

// Each failed check returns before the transaction begins. The row is posted after its SQL has
// succeeded, so a refusal or an exception from the statement leaves it unposted.
void TfrmQCI020::DoSave()
{
    // The edits' texts are checked before they reach the row's (number) fields.
    const QString empNo = dedEMP_NO->text().trimmed();
    if (empNo.size() != dedEMP_NO->maxLength()) {
        Refuse(dedEMP_NO,
            QStringLiteral("사원번호(") + QString::number(dedEMP_NO->maxLength())
                + QStringLiteral("자리)를 제대로 입력하세요."),
            QStringLiteral("입력오류"));
        return;
    }
    if (!IsValidDate(medCEXP_DATE->text(), false)) {
        Refuse(medCEXP_DATE, QStringLiteral("경조일자를 제대로 입력하세요."), QStringLiteral("입력오류"));
        return;
    }
    if (dedCEXP_CODE->text().trimmed().size() != 2) {
        Refuse(dedCEXP_CODE, QStringLiteral("경조구분을 입력하세요."), QStringLiteral("입력오류"));
        return;
    }
    if (dedCEXP_CONT->text().trimmed().isEmpty()) {
        Refuse(dedCEXP_CONT, QStringLiteral("경조내용을 입력하세요."), QStringLiteral("입력오류"));
        return;
    }
    // The order of the entries decides which message comes first when several are wrong. The
    // amounts accept commas, the days do not, and the aid amount lacks NumNotEmpty because it may
    // stay blank.
    const struct
    {
        widgets::DBEdit *edit;
        int flags;
        const char *message;
    } numbers[] = {
        { dedCEXP_OWNER_AMT, NumNotEmpty | NumZeroAllowed | NumComma, "대표이사(경조금)를 제대로 입력하세요." },
        { dedCEXP_EMP_AMT, NumNotEmpty | NumZeroAllowed | NumComma, "임직원(경조금)를 제대로 입력하세요." },
        { dedCEXP_HOLI, NumNotEmpty | NumZeroAllowed, "휴일을 제대로 입력하세요." },
        // The aid amount is optional, but a whole number of 0 or more when given.
        { dedCEXP_AID_AMT, NumZeroAllowed | NumComma, "상조회(경조금)를 제대로 입력하세요." },
    };
    for (const auto &n : numbers) {
        if (!IsNumber(n.edit->text().trimmed(), n.flags)) {
            Refuse(n.edit, QString::fromUtf8(n.message), QStringLiteral("입력오류"));
            return;
        }
    }
    // From here on the row is read through Value() instead of the edits, so the flush must come
    // before the voucher check and BindValues.
    FlushInput();
    const QString slip = Value(QStringLiteral("CEXP_SLIP_NO")).trimmed();
    // A payment may be saved without a voucher number, but a given one must fill all 20
    // characters.
    if (!slip.isEmpty() && slip.size() != dedCEXP_SLIP_NO->maxLength()) {
        Refuse(dedCEXP_SLIP_NO,
            QStringLiteral("전표번호(") + QString::number(dedCEXP_SLIP_NO->maxLength())
                + QStringLiteral("자리)를 제대로 입력하세요."),
            QStringLiteral("입력오류"));
        return;
    }
    db::Connection &db = dbsDB();
    // Puts the reading of the next number, the write and the reading of the names below into one
    // transaction.
    db.beginIfNone();
    if (Mode == 3) {
        if (!InsertPayment()) {
            // Ends the transaction before the message box, so it is not held open while the user
            // reads. The row is not posted, and the user can choose another employee or date.
            db.rollback();
            MsgBox(QStringLiteral("하루 경조금 입력건수(9)를 초과 하였습니다."), QStringLiteral("초과"), MsgError);
            dedEMP_NO->setFocus();
            return;
        }
    } else {
        // The key columns appear in the where clause alone; employee, date and number of a stored
        // payment are never changed by this statement.
        db::Query q(db,
            QStringLiteral("update QC040MS set CEXP_CODE = :pCEXP_CODE, CEXP_CONT = :pCEXP_CONT, CEXP_OWNER_AMT = "
                           ":pCEXP_OWNER_AMT, "
                           "CEXP_EMP_AMT = :pCEXP_EMP_AMT, CEXP_AID_AMT = :pCEXP_AID_AMT, CEXP_HOLI = :pCEXP_HOLI, "
                           "CEXP_SLIP_NO = :pCEXP_SLIP_NO, CEXP_REM = :pCEXP_REM, U_EMP_NO = :pU_EMP_NO, U_DATE = "
                           ":pU_DATE, U_IP = :pU_IP "
                           "where EMP_NO = :pEMP_NO and CEXP_DATE = :pCEXP_DATE and CEXP_SEQ_NO = :pCEXP_SEQ_NO"));
        BindValues(q);
        q.bind(QStringLiteral("pCEXP_SEQ_NO"), Value(QStringLiteral("CEXP_SEQ_NO")).toLongLong());
        q.exec();
    }
    // Refreshes the names held in the row, so the list shows them for the saved employee and date
    // without a reload. They are worked out as of the event date, as in ListSQL. If the employee
    // is not found, the row keeps the names it has.
    db::Query ann(db,
        QStringLiteral("select ")
            + AnnAsOfSQL(SqlExpr(QStringLiteral("E.EMP_NO")), SqlExpr(QStringLiteral(":pDATE")),
                QStringLiteral("ANN_AFF_DEPT_NAME"))
            + QStringLiteral(", ")
            + AnnAsOfSQL(
                SqlExpr(QStringLiteral("E.EMP_NO")), SqlExpr(QStringLiteral(":pDATE")), QStringLiteral("ANN_KIND_NAME"))
            + QStringLiteral(", ")
            + AnnAsOfSQL(
                SqlExpr(QStringLiteral("E.EMP_NO")), SqlExpr(QStringLiteral(":pDATE")), QStringLiteral("ANN_POS_NAME"))
            + QStringLiteral(", E.EMP_K_NAME from QA010MS E where E.EMP_NO = :pEMP_NO"));
    ann.bind(QStringLiteral("pEMP_NO"), empNo).bind(QStringLiteral("pDATE"), Value(QStringLiteral("CEXP_DATE")));
    ann.exec();
    if (ann.next()) {
        SetValue(QStringLiteral("ANN_AFF_DEPT_NAME"), ann.str(0));
        SetValue(QStringLiteral("ANN_KIND_NAME"), ann.str(1));
        SetValue(QStringLiteral("ANN_POS_NAME"), ann.str(2));
        SetValue(QStringLiteral("EMP_K_NAME"), ann.str(3));
    }
    ann.close();
    cdsDef->post();
    db.commit();
    SaveOk = 1;
    SetInputState(1);
}

// Does nothing without a current row. The statement takes its key from that row, so it has to run
// before deleteRecord moves on to another one; if it throws, the row stays in the list.
void TfrmQCI020::DoDelete()
{
    if (!cdsDef->isActive() || cdsDef->isEmpty())
        return;
    if (MsgBox(QStringLiteral("사원 : [") + Value(QStringLiteral("EMP_NO")) + QStringLiteral("] ")
                + Value(QStringLiteral("EMP_K_NAME")) + QStringLiteral("\r경조 : [")
                + Value(QStringLiteral("CEXP_DATE")) + QStringLiteral("] ") + Value(QStringLiteral("CEXP_NAME"))
                + QStringLiteral("\r\r삭제 하시겠습니까?"),
            QStringLiteral("삭제"), MsgQuestion)
        != MsgYes)
        return;
    db::Connection &db = dbsDB();
    db.beginIfNone();
    db::Query q(db,
        QStringLiteral("delete from QC040MS where EMP_NO = :pEMP_NO and CEXP_DATE = :pCEXP_DATE "
                       "and CEXP_SEQ_NO = :pCEXP_SEQ_NO"));
    q.bind(QStringLiteral("pEMP_NO"), Value(QStringLiteral("EMP_NO")))
        .bind(QStringLiteral("pCEXP_DATE"), Value(QStringLiteral("CEXP_DATE")))
        .bind(QStringLiteral("pCEXP_SEQ_NO"), Value(QStringLiteral("CEXP_SEQ_NO")).toLongLong());
    q.exec();
    cdsDef->deleteRecord();
    db.commit();
    SaveOk = 1;
    // Another row, or none, is current after the deletion, so the display that depends on the row
    // is brought up to date.
    cdsDefAfterScroll();
    SetInputState(1);
}

// Serves printing and preview alike; a preview skips the question.
void TfrmQCI020::DoPrint()
{
    if (PreviewFlag != 1 && MsgBox(QStringLiteral("출력 하시겠습니까?"), QStringLiteral("출력"), MsgQuestion) != MsgYes)
        return;
    // Loads the list again from the search line, so the report follows the conditions as they
    // stand now, not those of the last search.
    LoadList(false);
    cdsDefAfterScroll();
    TfrmQCP020 form;
    db::Connection &db = dbsDB();
    TfrmQCP020::Settings settings;
    settings.wreathAmount = lib::infoValue(db, QStringLiteral("FI"), QStringLiteral("100000")).toLongLong();
    settings.florist = lib::infoValue(db, QStringLiteral("FJ"), QString());
    // The kinds are kept as one comma-separated text. Trimming each part allows blanks after the
    // commas: "51, 52,,53" gives "51", "52" and "53". This has to happen before setSettings.
    settings.wreathKinds
        = lib::infoValue(db, QStringLiteral("FK"), QStringLiteral("51,52,53,54,55,56")).split(u',', Qt::SkipEmptyParts);
    for (QString &kind : settings.wreathKinds)
        kind = kind.trimmed();
    form.setSettings(settings);
    form.setRecords(cdsDef->cloneCursor());
    // The form and its report are local to this method and are destroyed when it returns.
    RunReport(form.qrpReport, PreviewFlag == 1);
}

// Does not set PreviewFlag itself: unless it is already 1, this call asks the question and prints.
void TfrmQCI020::DoPreview()
{
    DoPrint();
}

// Filters single keystrokes after the base class has seen them. Text pasted with the mouse does
// not come through here, so the number checks in DoSave remain necessary.
void TfrmQCI020::ControlKeyPress(QWidget *control, QChar &key)
{
    TfrmRecordForm::ControlKeyPress(control, key);
    if (control == dedCEXP_OWNER_AMT || control == dedCEXP_EMP_AMT || control == dedCEXP_HOLI)
        NumberKeyFilter(GetControlProp(control, 1), key, NumZeroAllowed);
}
