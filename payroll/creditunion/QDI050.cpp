/*
 * Runs the entry screen for employees' credit-union contracts: a filtered list and an input panel
 * that share one record set, cdsDef. The constructor builds the controls, and FormCreate sets up
 * the look-ups and the start state. DoSearch turns the filters into one query and fills cdsDef.
 * DoSave brings the input controls into the current record, checks it and writes one QD080MS row.
 * DoDelete turns down a contract that has payments, and a double-click passes the contract's key
 * to QDI060 through HandOverParam1 and HandOverParam2.
 */
#include "payroll/creditunion/QDI050.h"

#include "database/procs/payroll/Kfcc.h"
#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Programs.h"
#include "framework/lib/Validation.h"
#include "framework/lib/WorkPeriod.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "framework/settings/SettingsKit.h"
#include "payroll/Columns.h"
#include "payroll/KfccColumn.h"
#include "payroll/RunSearch.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Like.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/MaskEdit.h"

#include <QAbstractItemView>
#include <QBoxLayout>
#include <QGroupBox>
#include <QRadioButton>

using namespace insa;
using forms::Builder;
using settings::column;

namespace {

// Contracts an employee may hold, terminated ones included.
constexpr int kContractLimit = 99;

} // namespace

// Builds two filter lines, the list and the input panel. The grid and the bound edits use the same
// cdsDef, so the current grid row is the one shown for editing. Signals are connected at the end,
// when the controls their handlers touch exist.
TfrmQDI050::TfrmQDI050(QWidget *parent)
    : TfrmKfccForm(parent)
{
    setObjectName(QStringLiteral("frmQDI050"));
    setWindowTitle(QStringLiteral("새마을금고 관리"));
    settings::dropButton(bbtPrint);
    settings::dropButton(bbtPreview);

    panSearch->setMinimumHeight(60);
    auto *lines = new QVBoxLayout;
    lines->setSpacing(2);
    Builder(panSearch).layout()->addLayout(lines);
    auto *first = new QHBoxLayout, *second = new QHBoxLayout;
    for (QHBoxLayout *line : { first, second }) {
        line->setSpacing(4);
        lines->addLayout(line);
    }
    // This builder fills the first filter line, and s2 further down fills the second. Controls
    // stand on a line in the order they are created here.
    Builder s(panSearch, first);
    edtSearchEMP_NO = s.edit(QStringLiteral("edtSearchEMP_NO"), QStringLiteral("사원번호"), 70, 8);
    ppwSearchEMP_NO = s.add<TPopupBtn>(QStringLiteral("ppwSearchEMP_NO"));
    wlbSearchEMP_K_NAME = s.label(QStringLiteral("wlbSearchEMP_K_NAME"), QString());
    wlbSearchEMP_K_NAME->setMinimumWidth(60);
    edtSearchKFCC_CODE = s.edit(QStringLiteral("edtSearchKFCC_CODE"), QStringLiteral("구    분"), 30, 2);
    ppwSearchKFCC_CODE = s.add<TPopupBtn>(QStringLiteral("ppwSearchKFCC_CODE"));
    wlbSearchKFCC_NAME = s.label(QStringLiteral("wlbSearchKFCC_NAME"), QString());
    wlbSearchKFCC_NAME->setMinimumWidth(60);
    edtSearchKFCC_ACCT_NO = s.edit(QStringLiteral("edtSearchKFCC_ACCT_NO"), QStringLiteral("계좌번호"), 40, 3);
    edtSearchKFCC_TERM_MON_From
        = s.edit(QStringLiteral("edtSearchKFCC_TERM_MON_From"), QStringLiteral("계약기간"), 35, 3);
    edtSearchKFCC_TERM_MON_To = s.edit(QStringLiteral("edtSearchKFCC_TERM_MON_To"), QStringLiteral("~"), 35, 3);
    auto *abandon = s.add<QGroupBox>(QStringLiteral("grpSearchKFCC_ABAN_DATE"), QStringLiteral("해지여부"));
    auto *abandonRow = new QHBoxLayout(abandon);
    abandonRow->setContentsMargins(4, 0, 4, 0);
    // The three buttons have the group box as parent, so Qt's automatic exclusion keeps one on at
    // a time without a button group. The Korean captions need fromUtf8, while the object names are
    // plain ASCII.
    auto radio = [&](const char *name, const char *caption) {
        auto *b = new QRadioButton(QString::fromUtf8(caption), abandon);
        b->setObjectName(QLatin1String(name));
        abandonRow->addWidget(b);
        return b;
    };
    rbtSearchKFCC_ABAN_DATE_All = radio("rbtSearchKFCC_ABAN_DATE_All", "전체");
    rbtSearchKFCC_ABAN_DATE_Y = radio("rbtSearchKFCC_ABAN_DATE_Y", "해지");
    rbtSearchKFCC_ABAN_DATE_N = radio("rbtSearchKFCC_ABAN_DATE_N", "미해지");
    first->addStretch(1);
    Builder s2(panSearch, second);
    medSearchKFCC_BGN_DATE_From
        = s2.dateEdit(QStringLiteral("medSearchKFCC_BGN_DATE_From"), QStringLiteral("계약시작일"));
    medSearchKFCC_BGN_DATE_To = s2.dateEdit(QStringLiteral("medSearchKFCC_BGN_DATE_To"), QStringLiteral("~"));
    medSearchKFCC_END_DATE_From
        = s2.dateEdit(QStringLiteral("medSearchKFCC_END_DATE_From"), QStringLiteral("계약종료일"));
    medSearchKFCC_END_DATE_To = s2.dateEdit(QStringLiteral("medSearchKFCC_END_DATE_To"), QStringLiteral("~"));
    medSearchKFCC_ABAN_DATE_From
        = s2.dateEdit(QStringLiteral("medSearchKFCC_ABAN_DATE_From"), QStringLiteral("해지일자"));
    medSearchKFCC_ABAN_DATE_To = s2.dateEdit(QStringLiteral("medSearchKFCC_ABAN_DATE_To"), QStringLiteral("~"));
    second->addStretch(1);

    // Each column named here must be in the SELECT that DoSearch builds. The employee's name,
    // department and position and the code's name are looked up, not stored with the contract,
    // which is why DoSave refreshes the department and position itself.
    rgrDef = Builder(panDisp).grid(QStringLiteral("rgrDef"), cdsDef,
        { column(QStringLiteral("EMP_NO"), QStringLiteral("사원번호"), 70, Qt::AlignCenter),
            column(QStringLiteral("EMP_K_NAME"), QStringLiteral("성명"), 60),
            column(QStringLiteral("EMP_AFF_DEPT_NAME"), QStringLiteral("부서"), 100),
            column(QStringLiteral("EMP_POS_NAME"), QStringLiteral("직위"), 50),
            column(QStringLiteral("KFCC_SEQ_NO"), QStringLiteral("순번"), 35, Qt::AlignRight),
            column(QStringLiteral("KFCC_NAME"), QStringLiteral("구분"), 70),
            column(QStringLiteral("KFCC_ACCT_NO"), QStringLiteral("계좌번호"), 100),
            column(QStringLiteral("KFCC_BGN_DATE"), QStringLiteral("계약시작일"), 80, Qt::AlignCenter),
            column(QStringLiteral("KFCC_END_DATE"), QStringLiteral("계약종료일"), 80, Qt::AlignCenter),
            column(QStringLiteral("KFCC_ABAN_DATE"), QStringLiteral("해지일자"), 80, Qt::AlignCenter),
            payroll::kfccColumn("KFCC_TERM_MON", "계약기간", "#0", 55),
            payroll::amountColumn("KFCC_CONT_AMT", "계약금액"), payroll::amountColumn("KFCC_PAYM_AMT", "월불입액"),
            payroll::kfccColumn("KFCC_RATE", "이율", "##0.00", 50),
            column(QStringLiteral("KFCC_REM"), QStringLiteral("비고"), 150) });

    Builder in(panInput);
    in.captionWidth(70);
    Builder emp = in.row();
    dedEMP_NO
        = emp.dbEdit(QStringLiteral("dedEMP_NO"), QStringLiteral("사원번호"), cdsDef, QStringLiteral("EMP_NO"), 70);
    dedEMP_NO->setMaxLength(8);
    ppwEMP_NO = emp.add<TPopupBtn>(QStringLiteral("ppwEMP_NO"));
    dedEMP_K_NAME = emp.dbEdit(QStringLiteral("dedEMP_K_NAME"), QString(), cdsDef, QStringLiteral("EMP_K_NAME"));
    Builder kind = in.row();
    dedKFCC_CODE = kind.dbEdit(
        QStringLiteral("dedKFCC_CODE"), QStringLiteral("구    분"), cdsDef, QStringLiteral("KFCC_CODE"), 30);
    dedKFCC_CODE->setMaxLength(2);
    ppwKFCC_CODE = kind.add<TPopupBtn>(QStringLiteral("ppwKFCC_CODE"));
    dedKFCC_NAME = kind.dbEdit(QStringLiteral("dedKFCC_NAME"), QString(), cdsDef, QStringLiteral("KFCC_NAME"));
    dedKFCC_ACCT_NO = in.dbEdit(
        QStringLiteral("dedKFCC_ACCT_NO"), QStringLiteral("계좌번호"), cdsDef, QStringLiteral("KFCC_ACCT_NO"));
    // Unlike the dbEdit controls, the three date edits are given neither cdsDef nor a field name.
    // DoSave therefore has to copy them into the record with MaskEditToField.
    medKFCC_BGN_DATE = in.dateEdit(QStringLiteral("medKFCC_BGN_DATE"), QStringLiteral("계약시작일"));
    medKFCC_END_DATE = in.dateEdit(QStringLiteral("medKFCC_END_DATE"), QStringLiteral("계약종료일"));
    medKFCC_ABAN_DATE = in.dateEdit(QStringLiteral("medKFCC_ABAN_DATE"), QStringLiteral("해지  일자"));
    Builder term = in.row();
    dedKFCC_TERM_MON = term.dbEdit(
        QStringLiteral("dedKFCC_TERM_MON"), QStringLiteral("계약기간"), cdsDef, QStringLiteral("KFCC_TERM_MON"), 40);
    term.label(QStringLiteral("lblKFCC_TERM_MON_Unit"), QStringLiteral("개월"));
    // The pay run reads a term of 0 as an empty one: no limit on the instalments.
    dedKFCC_TERM_MON->setToolTip(QStringLiteral("0 또는 빈칸: 기간 제한 없음 (계약종료일·해지일까지 급여에서 공제)"));
    dedKFCC_CONT_AMT = in.dbEdit(
        QStringLiteral("dedKFCC_CONT_AMT"), QStringLiteral("계약금액"), cdsDef, QStringLiteral("KFCC_CONT_AMT"), 100);
    dedKFCC_PAYM_AMT = in.dbEdit(
        QStringLiteral("dedKFCC_PAYM_AMT"), QStringLiteral("월불입액"), cdsDef, QStringLiteral("KFCC_PAYM_AMT"), 100);
    dedKFCC_RATE
        = in.dbEdit(QStringLiteral("dedKFCC_RATE"), QStringLiteral("이율"), cdsDef, QStringLiteral("KFCC_RATE"), 60);
    // Lengths are in characters, separators included: 99,999,999 just fills the 10 of an amount,
    // and 100.00 the 6 of the rate. The term stops at 999.
    for (const auto &[edit, length] : { std::pair { dedKFCC_TERM_MON, 3 }, std::pair { dedKFCC_CONT_AMT, 10 },
             std::pair { dedKFCC_PAYM_AMT, 10 }, std::pair { dedKFCC_RATE, 6 } }) {
        edit->setMaxLength(length);
        edit->setAlignment(Qt::AlignRight);
    }
    dmmKFCC_REM = in.dbMemo(QStringLiteral("dmmKFCC_REM"), QStringLiteral("비고"), cdsDef, QStringLiteral("KFCC_REM"));

    connect(cdsDef, &data::DataSet::afterInsert, this, widgets::handler(this, &TfrmQDI050::cdsDefAfterInsert));
    connect(rgrDef, &QAbstractItemView::doubleClicked, this, widgets::handler(this, &TfrmQDI050::rgrDefDblClick));
    for (QRadioButton *b : { rbtSearchKFCC_ABAN_DATE_All, rbtSearchKFCC_ABAN_DATE_Y, rbtSearchKFCC_ABAN_DATE_N })
        connect(b, &QRadioButton::clicked, this, widgets::handler(this, &TfrmQDI050::abandonClicked));
}

void TfrmQDI050::FormCreate()
{
    TfrmKfccForm::FormCreate();
    // The employee is the part of the key that a user enters; the contract number is given out on
    // insert. The look-up button is registered along with the edit because it is a second way to
    // change the number.
    SetKeyControls({ dedEMP_NO, ppwEMP_NO });
    AllowPrint = AllowPreview = 0;
    InitFormControls(this, edtSearchEMP_NO, ppwSearchEMP_NO);
    // setChecked does not emit clicked, so the handler is called by hand. Without that call the
    // termination dates would not follow the initial "전체" choice.
    rbtSearchKFCC_ABAN_DATE_All->setChecked(true);
    abandonClicked();
    // The search look-up offers employees who have at least one contract, since others would give
    // an empty list.
    SetEmpPopup(ppwSearchEMP_NO, SqlExpr(" and exists (select EMP_NO from QD080MS where EMP_NO = A.EMP_NO) "),
        RightEverything, 2, {}, false, {}, {}, {}, 2);
    // New contracts are offered for kinds 01, 02 and 06 with no retirement date. The search
    // look-up has no such condition, so contracts of people who have since retired can still be
    // found.
    SetEmpPopup(ppwEMP_NO, SqlExpr(" and A.EMP_KIND_CODE in ('01', '02', '06') and A.EMP_RET_DATE is null "),
        RightEverything, 2, {}, false, {}, {}, {}, 2);
    // Both look-ups use list Q048, the one DoSearch uses to turn KFCC_CODE into KFCC_NAME. They
    // must stay on the same list, or the grid would show another name than the one picked.
    for (TPopupBtn *b : { ppwSearchKFCC_CODE, ppwKFCC_CODE })
        SetCodePopup(b, 0, QStringLiteral("Q048"));
    SetInputState(0);
}

// Opens the two termination dates for "해지" and locks them for the other two choices. DoSearch
// tests the same button before it adds the range, so dates left in locked boxes do not filter.
void TfrmQDI050::abandonClicked()
{
    const bool abandoned = rbtSearchKFCC_ABAN_DATE_Y->isChecked();
    SetControlEditable(medSearchKFCC_ABAN_DATE_From, !abandoned, abandoned);
    SetControlEditable(medSearchKFCC_ABAN_DATE_To, !abandoned, abandoned);
}

// Reads a column of the current row without surrounding blanks, so that length checks and keys
// work on the bare value. A value of spaces comes back empty.
QString TfrmQDI050::field(const char *name) const
{
    return cdsDef->fieldByName(QLatin1String(name)).asString().trimmed();
}

// The two names follow from the employee number and the code, so they are locked in whatever state
// is passed; the argument is not used.
void TfrmQDI050::InputStateSet(int)
{
    for (QWidget *w : { dedEMP_K_NAME, dedKFCC_NAME })
        SetControlEditable(w, true, true);
}

// Starts a new row with the employee of the search filter, so that several contracts of one person
// can be entered one after another. The filter may hold part of a number, such as 1234; it is
// copied as it is, and DoSave refuses it until the full 8 characters are there. The prefill
// follows InitNewRecord so that the defaults cannot overwrite it.
void TfrmQDI050::cdsDefAfterInsert()
{
    InitNewRecord(this, cdsDef);
    const QString empNo = edtSearchEMP_NO->text().trimmed();
    if (empNo.isEmpty())
        return;
    cdsDef->fieldByName(QStringLiteral("EMP_NO")).setAsString(empNo);
    cdsDef->fieldByName(QStringLiteral("EMP_K_NAME")).setAsString(wlbSearchEMP_K_NAME->text());
}

// Checks the filters, builds a SELECT with the conditions that apply, binds the matching values
// and loads the list. The first filter that fails gets the message and ends the search before a
// query is built.
void TfrmQDI050::DoSearch()
{
    auto refuse = [this](QWidget *control, const QString &text) { payroll::refuseSearch(this, control, text); };
    const QString termFrom = edtSearchKFCC_TERM_MON_From->text().trimmed(),
                  termTo = edtSearchKFCC_TERM_MON_To->text().trimmed();
    // NumNotEmpty is not passed, so a blank end is accepted and later adds no condition.
    if (!IsNumber(termFrom, NumZeroAllowed))
        return refuse(edtSearchKFCC_TERM_MON_From, QStringLiteral("계약기간(From)을 제대로 입력하세요."));
    if (!IsNumber(termTo, NumZeroAllowed))
        return refuse(edtSearchKFCC_TERM_MON_To, QStringLiteral("계약기간(To)을 제대로 입력하세요."));
    // The true argument lets a blank date through, while a half-typed one stops the search. The
    // termination dates are checked with the others, whichever radio button is on.
    for (const auto &[edit, text] :
        { std::pair { medSearchKFCC_BGN_DATE_From, "계약시작일(From)을 제대로 입력하세요." },
            std::pair { medSearchKFCC_BGN_DATE_To, "계약시작일(To)을 제대로 입력하세요." },
            std::pair { medSearchKFCC_END_DATE_From, "계약종료일(From)을 제대로 입력하세요." },
            std::pair { medSearchKFCC_END_DATE_To, "계약종료일(To)을 제대로 입력하세요." },
            std::pair { medSearchKFCC_ABAN_DATE_From, "해지일자(From)를 제대로 입력하세요." },
            std::pair { medSearchKFCC_ABAN_DATE_To, "해지일자(To)를 제대로 입력하세요." } })
        if (!IsValidDate(edit->text(), true))
            return refuse(edit, QString::fromUtf8(text));
    // Mode is read before SetInputState, which may change it. The answer decides which employee
    // pattern is bound further down.
    const bool fromNew = Mode == 3;
    SetInputState(0);

    // A date range applies when either end is a valid date.
    auto ranged = [](insa::widgets::MaskEdit *from, insa::widgets::MaskEdit *to) {
        // With false a blank does not count as a date, so one filled end is enough to switch the
        // range on. With a start date and no end, DateOrDefault supplies the upper limit when the
        // values are bound.
        return IsValidDate(from->text(), false) || IsValidDate(to->text(), false);
    };
    // The inner join leaves out contracts whose employee has no QA010MS row. A null code would
    // fail LIKE, so COALESCE turns it into a space, which the open pattern of a blank filter can
    // match. arg works on the last literal alone and fills both of its %1 marks; the pieces joined
    // before it are not touched.
    QString sql = QStringLiteral("SELECT ") + EmpColumnsSQL(EmpColsBasic, QStringLiteral("B"))
        + QStringLiteral(" A.KFCC_SEQ_NO, A.KFCC_CODE, ") + CodeNameSQL(QStringLiteral("Q048"), SqlExpr("A.KFCC_CODE"))
        + QStringLiteral(
            " KFCC_NAME, A.KFCC_ACCT_NO, A.KFCC_BGN_DATE, A.KFCC_END_DATE, A.KFCC_ABAN_DATE, A.KFCC_TERM_MON,"
            " A.KFCC_CONT_AMT, A.KFCC_PAYM_AMT, A.KFCC_RATE, A.KFCC_REM"
            " FROM QD080MS A JOIN QA010MS B ON B.EMP_NO = A.EMP_NO"
            " WHERE A.EMP_NO LIKE :pEMP_NO %1 AND COALESCE(A.KFCC_CODE, ' ') LIKE :pKFCC_CODE %1")
              .arg(QLatin1String(db::kLikeEscape));
    const QString acct = edtSearchKFCC_ACCT_NO->text().trimmed();
    // Each optional condition is added here and bound below under the same test. Change the two
    // together, because a placeholder without a value breaks the query. The account number is
    // matched whole, while the employee number and the code are matched by prefix.
    if (!acct.isEmpty())
        sql += QStringLiteral(" AND A.KFCC_ACCT_NO = :pKFCC_ACCT_NO");
    // Both ends are included: 12 to 24 keeps terms of 12 and of 24 months. The values are bound as
    // text, and TO_NUM makes the comparison numeric; as text, 9 would come after 12. A contract
    // with a null term drops out once either end is given.
    if (!termFrom.isEmpty())
        sql += QStringLiteral(" AND A.KFCC_TERM_MON >= TO_NUM(:pTERM_FROM)");
    if (!termTo.isEmpty())
        sql += QStringLiteral(" AND A.KFCC_TERM_MON <= TO_NUM(:pTERM_TO)");
    const bool bgnRange = ranged(medSearchKFCC_BGN_DATE_From, medSearchKFCC_BGN_DATE_To);
    const bool endRange = ranged(medSearchKFCC_END_DATE_From, medSearchKFCC_END_DATE_To);
    if (bgnRange)
        sql += QStringLiteral(" AND A.KFCC_BGN_DATE BETWEEN :pBGN_FROM AND :pBGN_TO");
    if (endRange)
        sql += QStringLiteral(" AND A.KFCC_END_DATE BETWEEN :pEND_FROM AND :pEND_TO");
    // "해지" adds its range even when both dates are blank, DateOrDefault then supplying both ends,
    // so contracts with a null termination date drop out. "미해지" treats null and an empty string
    // alike, and "전체" adds nothing.
    if (rbtSearchKFCC_ABAN_DATE_Y->isChecked())
        sql += QStringLiteral(" AND A.KFCC_ABAN_DATE BETWEEN :pABAN_FROM AND :pABAN_TO");
    else if (rbtSearchKFCC_ABAN_DATE_N->isChecked())
        sql += QStringLiteral(" AND COALESCE(A.KFCC_ABAN_DATE, '') = ''");
    sql += QStringLiteral(" ORDER BY A.KFCC_BGN_DATE DESC, A.EMP_NO, A.KFCC_SEQ_NO DESC");

    db::Query q(dbsDB(), sql);
    // From New with the list closed the list opens empty ("*" is no employee number).
    q.bind(QStringLiteral("pEMP_NO"), fromNew ? QStringLiteral("*") : db::likePrefix(edtSearchEMP_NO->text().trimmed()))
        .bind(QStringLiteral("pKFCC_CODE"), db::likePrefix(edtSearchKFCC_CODE->text().trimmed()));
    if (!acct.isEmpty())
        q.bind(QStringLiteral("pKFCC_ACCT_NO"), acct);
    if (!termFrom.isEmpty())
        q.bind(QStringLiteral("pTERM_FROM"), termFrom);
    if (!termTo.isEmpty())
        q.bind(QStringLiteral("pTERM_TO"), termTo);
    if (bgnRange)
        q.bind(QStringLiteral("pBGN_FROM"), DateOrDefault(medSearchKFCC_BGN_DATE_From->text(), 2))
            .bind(QStringLiteral("pBGN_TO"), DateOrDefault(medSearchKFCC_BGN_DATE_To->text(), 3));
    if (endRange)
        q.bind(QStringLiteral("pEND_FROM"), DateOrDefault(medSearchKFCC_END_DATE_From->text(), 2))
            .bind(QStringLiteral("pEND_TO"), DateOrDefault(medSearchKFCC_END_DATE_To->text(), 3));
    if (rbtSearchKFCC_ABAN_DATE_Y->isChecked())
        q.bind(QStringLiteral("pABAN_FROM"), DateOrDefault(medSearchKFCC_ABAN_DATE_From->text(), 2))
            .bind(QStringLiteral("pABAN_TO"), DateOrDefault(medSearchKFCC_ABAN_DATE_To->text(), 3));
    q.exec();
    cdsDef->open(q);
    q.close();
    payroll::setKfccFormats(cdsDef);
    SetInputState(1);
    // The row handler is called directly after the state is set, so that it runs for the first row
    // with state 1 in force.
    cdsDefAfterScroll();
}

// Saves in three stages: controls into the record, then the checks, where the first failure ends
// the save, then the write. The transaction is begun after the last check, so a refusal leaves
// none begun here.
void TfrmQDI050::DoSave()
{
    // A control that still has the focus may hold text that has not reached the record. Without
    // these calls the checks and the binding below could work on the old value.
    for (widgets::DBEdit *e : { dedEMP_NO, dedKFCC_CODE, dedKFCC_ACCT_NO, dedKFCC_TERM_MON, dedKFCC_CONT_AMT,
             dedKFCC_PAYM_AMT, dedKFCC_RATE })
        e->updateField();
    dmmKFCC_REM->updateField();
    for (widgets::MaskEdit *e : { medKFCC_BGN_DATE, medKFCC_END_DATE, medKFCC_ABAN_DATE })
        MaskEditToField(this, e, cdsDef);
    auto refuse = [](QWidget *control, const QString &text) { Refuse(control, text, QStringLiteral("입력오류")); };
    const QString empNo = field("EMP_NO");
    const int empWidth = binding::maxLengthOf(dedEMP_NO);
    // The required length is the edit's own limit, 8 from the constructor, so the check and its
    // message follow if that limit changes.
    if (empNo.size() != empWidth)
        return refuse(dedEMP_NO, QStringLiteral("사원번호(%1자리)를 제대로 입력하세요.").arg(empWidth));
    if (field("KFCC_CODE").size() != 2)
        return refuse(dedKFCC_CODE, QStringLiteral("구분을 입력하세요."));
    const QString bgn = medKFCC_BGN_DATE->text(), end = medKFCC_END_DATE->text(), aban = medKFCC_ABAN_DATE->text();
    if (!IsValidDate(bgn, false))
        return refuse(medKFCC_BGN_DATE, QStringLiteral("계약시작일을 제대로 입력하세요."));
    if (!IsValidDate(end, false))
        return refuse(medKFCC_END_DATE, QStringLiteral("계약종료일을 제대로 입력하세요."));
    // The dates are compared as text, which gives calendar order as long as the year comes first
    // and the parts have a fixed width. An end equal to the start passes.
    if (end < bgn)
        return refuse(medKFCC_END_DATE, QStringLiteral("계약종료일을 계약시작일 이후로 입력하세요."));
    if (!IsValidDate(aban, true))
        return refuse(medKFCC_ABAN_DATE, QStringLiteral("해지일자를 제대로 입력하세요."));
    // A blank termination date means the contract is still running. It must skip the comparison,
    // because blank text could sort before the start date and be refused.
    if (!medKFCC_ABAN_DATE->isBlank() && aban < bgn)
        return refuse(medKFCC_ABAN_DATE, QStringLiteral("해지일자를 계약시작일 이후로 입력하세요."));
    if (!IsNumber(field("KFCC_TERM_MON"), NumNotEmpty | NumZeroAllowed))
        return refuse(dedKFCC_TERM_MON, QStringLiteral("계약기간을 제대로 입력하세요."));
    // The contract amount is the one number here checked without NumZeroAllowed; term, instalment
    // and rate may be 0. The two amounts may contain commas, and the rate a decimal point.
    if (!IsNumber(field("KFCC_CONT_AMT"), NumNotEmpty | NumComma))
        return refuse(dedKFCC_CONT_AMT, QStringLiteral("계약금액을 제대로 입력하세요."));
    if (!IsNumber(field("KFCC_PAYM_AMT"), NumNotEmpty | NumZeroAllowed | NumComma))
        return refuse(dedKFCC_PAYM_AMT, QStringLiteral("월불입액을 제대로 입력하세요."));
    if (!IsNumber(field("KFCC_RATE"), NumNotEmpty | NumZeroAllowed | NumDot))
        return refuse(dedKFCC_RATE, QStringLiteral("이율을 제대로 입력하세요."));

    const bool inserting = Mode == 3;
    if (inserting) {
        db::Query count(dbsDB(), QStringLiteral("SELECT COUNT(*) FROM QD080MS WHERE EMP_NO = :pEMP_NO"));
        count.bind(QStringLiteral("pEMP_NO"), empNo);
        count.exec();
        // With 98 contracts on file, 98 + 1 = 99 is not above the limit and the new one goes in;
        // with 99 on file the sum is 100 and it is refused. An edit adds no row, so it skips the
        // count.
        if (count.next() && count.int64(0) + 1 > kContractLimit)
            return settings::refuseInput(dedEMP_NO,
                QStringLiteral("새마을금고 입력건수(%1)를 초과 하였습니다.").arg(kContractLimit),
                QStringLiteral("초과"));
    }

    dbsDB().beginIfNone();
    if (inserting) {
        // insertContract returns the contract number, and the callback supplies the other columns.
        // The number has to go back into the record, because a later edit, delete or double-click
        // finds the row by it.
        const QString seqNo = payroll::insertContract(dbsDB(), empNo, [this](db::Query &row) {
            payroll::bindContract(row, cdsDef);
            forms::bindAudit(row);
        });
        cdsDef->fieldByName(QStringLiteral("KFCC_SEQ_NO")).setAsString(seqNo);
    } else {
        // The employee and the contract number stand in the WHERE and not in the SET, so an edit
        // never renumbers a contract. bindContract and bindAudit bind by name, so the placeholders
        // here must keep the names those two use.
        db::Query row(dbsDB(),
            QStringLiteral(
                "UPDATE QD080MS SET KFCC_CODE = :pKFCC_CODE, KFCC_ACCT_NO = :pKFCC_ACCT_NO,"
                " KFCC_BGN_DATE = :pKFCC_BGN_DATE, KFCC_END_DATE = :pKFCC_END_DATE, KFCC_ABAN_DATE = :pKFCC_ABAN_DATE,"
                " KFCC_TERM_MON = TO_NUM(:pKFCC_TERM_MON), KFCC_CONT_AMT = TO_NUM(:pKFCC_CONT_AMT),"
                " KFCC_PAYM_AMT = TO_NUM(:pKFCC_PAYM_AMT), KFCC_RATE = TO_NUM(:pKFCC_RATE), KFCC_REM = :pKFCC_REM,"
                " U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP"
                " WHERE EMP_NO = :pEMP_NO AND KFCC_SEQ_NO = TO_NUM(:pKFCC_SEQ_NO)"));
        row.bind(QStringLiteral("pEMP_NO"), empNo).bind(QStringLiteral("pKFCC_SEQ_NO"), field("KFCC_SEQ_NO"));
        payroll::bindContract(row, cdsDef);
        forms::bindAudit(row);
        row.exec();
    }
    // The list row's department and position as the employee's record has them.
    QStringList names { QString(), QString() };
    // Without this step a new row would show no department or position until the next search.
    // value() gives an empty string for a missing index, so a short answer from the query leaves
    // blanks.
    SplitText(names,
        GetQueryValues(
            EmpSQL(empNo, EmpColsBasic), QStringLiteral("EMP_AFF_DEPT_NAME,EMP_POS_NAME"), QStringLiteral("\t")),
        QStringLiteral("\t"));
    cdsDef->fieldByName(QStringLiteral("EMP_AFF_DEPT_NAME")).setAsString(names.value(0));
    cdsDef->fieldByName(QStringLiteral("EMP_POS_NAME")).setAsString(names.value(1));
    finishSave();
}

// Looks for payments before asking, so the user is not asked to confirm a delete that would then
// be turned down. One QD080DT row is enough to block it, hence LIMIT 1. The inner braces end that
// query before the question is shown and the DELETE is prepared.
void TfrmQDI050::DoDelete()
{
    rgrDef->setFocus(Qt::OtherFocusReason);
    const QString empNo = field("EMP_NO"), seqNo = field("KFCC_SEQ_NO");
    const QString who = QStringLiteral("사원 : [") + empNo + QStringLiteral("] ") + field("EMP_K_NAME")
        + QStringLiteral("\r구분 : ") + field("KFCC_NAME") + QStringLiteral("\r\r");
    {
        db::Query paid(dbsDB(),
            QStringLiteral("SELECT 1 FROM QD080DT WHERE EMP_NO = :pEMP_NO"
                           " AND KFCC_SEQ_NO = TO_NUM(:pSEQ) LIMIT 1"));
        paid.bind(QStringLiteral("pEMP_NO"), empNo).bind(QStringLiteral("pSEQ"), seqNo);
        paid.exec();
        if (paid.next()) {
            MsgBox(who + QStringLiteral("해당 자료에 대한 불입 내역이 존재하므로, 삭제 할수 없습니다."),
                QStringLiteral("삭제불가"), MsgError);
            return;
        }
    }
    if (MsgBox(who + QStringLiteral("삭제 하시겠습니까?"), QStringLiteral("삭제"), MsgQuestion) != MsgYes)
        return;
    db::Query q(dbsDB(), QStringLiteral("DELETE FROM QD080MS WHERE EMP_NO = :pEMP_NO AND KFCC_SEQ_NO = TO_NUM(:pSEQ)"));
    q.bind(QStringLiteral("pEMP_NO"), empNo).bind(QStringLiteral("pSEQ"), seqNo);
    // The DELETE is bound but not run here; removeRow takes it from this point.
    removeRow(q);
}

// A row still being inserted has no contract number to hand over, so it is skipped along with a
// closed or empty list. Both parameters are set before RefreshProgram because QDI060 reads them
// when it is shown: the first fills its employee box, the second picks the contract in its list.
void TfrmQDI050::rgrDefDblClick()
{
    if (!cdsDef->isActive() || cdsDef->isEmpty() || cdsDef->state() == data::DataSet::State::Insert)
        return;
    HandOverParam1 = field("EMP_NO");
    HandOverParam2 = field("KFCC_SEQ_NO");
    RefreshProgram(QStringLiteral("QDI060"));
}

// Filters keystrokes by the same number rules that DoSave and DoSearch check later, so a wrong
// character is caught while typing. Whether a field may stay empty is left to those checks. The
// base class then gets the key as the filter left it, for numeric and other controls alike.
void TfrmQDI050::ControlKeyPress(QWidget *control, QChar &key)
{
    auto text = [control] {
        if (auto *e = qobject_cast<widgets::MaskEdit *>(control))
            return e->text();
        if (auto *e = qobject_cast<QLineEdit *>(control))
            return e->text();
        return QString();
    };
    if (control == edtSearchKFCC_TERM_MON_From || control == edtSearchKFCC_TERM_MON_To || control == dedKFCC_TERM_MON)
        NumberKeyFilter(text(), key, NumZeroAllowed);
    else if (control == dedKFCC_CONT_AMT)
        NumberKeyFilter(text(), key, NumComma);
    else if (control == dedKFCC_PAYM_AMT)
        NumberKeyFilter(text(), key, NumZeroAllowed | NumComma);
    else if (control == dedKFCC_RATE)
        NumberKeyFilter(text(), key, NumZeroAllowed | NumDot);
    TfrmKfccForm::ControlKeyPress(control, key);
}
