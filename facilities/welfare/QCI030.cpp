/*
 * Lists the monthly rows of QC050MS and lets the user change one number in them, the additional
 * head count of a month. DoSearch loads the rows into cdsDef, DoEdit moves the focus to the single
 * writable edit, and DoSave checks the typed text, refuses a change in a month closed for pay,
 * updates the table and repeats the new numbers in the dataset. The amounts are just read here, so
 * a changed count ends with a message asking for a new pay settlement.
 */
#include "facilities/welfare/QCI030.h"

#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/ScreenGate.h"
#include "framework/lib/Validation.h"
#include "framework/lib/WorkPeriod.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/MaskEdit.h"

#include <QDate>

using namespace insa;
using forms::Builder;

TfrmQCI030::TfrmQCI030(QWidget *parent)
    : TfrmRecordForm(parent)
{
    setObjectName(QStringLiteral("frmQCI030"));
    setWindowTitle(QStringLiteral("경조금 급여공제 관리"));
    // DoSave gets this field's earlier value back through KeptValue() and compares it with the
    // typed one to tell a changed count from an unchanged one.
    KeepValueOf(QStringLiteral("CEXP_DEDU_ADD_PERS_CNT"));
    medSearchCEXP_YM = Builder(panSearch).maskEdit(
        QStringLiteral("medSearchCEXP_YM"), QStringLiteral("공제년월"), QStringLiteral("9999-99;0;_"), 70);
    const QString amount = QStringLiteral("#,##0"), count = QStringLiteral("#0");
    SetRecordList({ { QStringLiteral("CEXP_YM_TEXT"), QStringLiteral("공제년월"), 70 },
        { QStringLiteral("CEXP_PREV_AMT"), QStringLiteral("이월금액"), 90, amount },
        { QStringLiteral("CEXP_TOT_AMT"), QStringLiteral("당월경조금"), 90, amount },
        { QStringLiteral("CEXP_DEDU_PERS_CNT"), QStringLiteral("공제인원"), 60, count },
        { QStringLiteral("CEXP_DEDU_ADD_PERS_CNT"), QStringLiteral("추가공제인원"), 80, count },
        { QStringLiteral("CEXP_DEDU_TOT_PERS_CNT"), QStringLiteral("총공제인원"), 70, count },
        { QStringLiteral("CEXP_DEDU_PERS_AMT"), QStringLiteral("1인당공제금액"), 90, amount },
        { QStringLiteral("CEXP_DEDU_AMT"), QStringLiteral("공제금액"), 90, amount },
        { QStringLiteral("CEXP_DEDU_ADD_AMT"), QStringLiteral("추가공제금액"), 90, amount },
        { QStringLiteral("CEXP_DEDU_TOT_AMT"), QStringLiteral("총공제금액"), 90, amount },
        { QStringLiteral("CEXP_REMD_AMT"), QStringLiteral("잔액"), 90, amount } });
    Builder in(panInput);
    const struct
    {
        // The third row has three fields; the null pair fills its fourth place and the loop below
        // skips it.
        const char *field, *caption;
    } shown[][4] = {
        { { "CEXP_YM_TEXT", "공제년월" }, { "CEXP_PREV_AMT", "이월금액" }, { "CEXP_TOT_AMT", "당월금액" },
            { "CEXP_REMD_AMT", "잔액" } },
        { { "CEXP_DEDU_PERS_CNT", "공제인원" }, { "CEXP_DEDU_ADD_PERS_CNT", "추가인원" },
            { "CEXP_DEDU_TOT_PERS_CNT", "총 인 원" }, { "CEXP_DEDU_PERS_AMT", "1인당공제금액" } },
        { { "CEXP_DEDU_AMT", "공제금액" }, { "CEXP_DEDU_ADD_AMT", "추가금액" }, { "CEXP_DEDU_TOT_AMT", "총 금 액" },
            { nullptr, nullptr } },
    };
    // Every edit is bound to cdsDef and named "ded" plus its field. The additional count alone
    // stays writable, and with three characters it can reach 999 at most.
    for (const auto &line : shown) {
        Builder &row = in;
        for (const auto &c : line) {
            if (!c.field)
                continue;
            const QString field = QLatin1String(c.field);
            auto *edit = row.dbEdit(QStringLiteral("ded") + field, QString::fromUtf8(c.caption), cdsDef, field, 90);
            if (field == u"CEXP_DEDU_ADD_PERS_CNT") {
                dedCEXP_DEDU_ADD_PERS_CNT = edit;
                edit->setMaxLength(3);
            } else {
                edit->setReadOnly(true);
            }
        }
    }
    AllowAdd = AllowDelete = AllowPrint = AllowPreview = 0;
    bbtAdd->hide();
    bbtDelete->hide();
    bbtPrint->hide();
    bbtPreview->hide();
}

void TfrmQCI030::FormCreate()
{
    // InitFormControls empties the edits of panSearch, so the default month has to be set after
    // it. When the screen check fails, the month stays empty and the input state is not set.
    TfrmRecordForm::FormCreate();
    InitFormControls(this);
    if (!CheckHrScreen(this))
        return;
    // The month just paid: the pay month of today, one month back.
    medSearchCEXP_YM->setText(PayMonthOf(QString(), QString(), -1).remove(u'-'));
    SetInputState(0);
}

// Rights are just taken away here, whatever the state: a user without the department right loses
// editing and the Excel export as well.
void TfrmQCI030::InputStateSet(int)
{
    AllowAdd = AllowDelete = 0;
    if (!HasDeptRight(RightAffiliation, QString()))
        AllowEdit = AllowExcel = 0;
}

void TfrmQCI030::DoSearch()
{
    // An empty month means all months. Otherwise six digits are needed that form a date with day
    // 01 added: "2024-05" becomes "202405" and passes as 20240501, while "202413" is refused
    // because there is no month 13. A refusal returns before cdsDef is closed, so the rows loaded
    // earlier stay.
    const QString month = medSearchCEXP_YM->text().remove(u'-').trimmed();
    const bool oneMonth = !month.isEmpty();
    if (oneMonth
        && (month.size() != 6
            || !QDate::fromString(month + QStringLiteral("01"), QStringLiteral("yyyyMMdd")).isValid())) {
        MsgBox(QStringLiteral("공제년월을 제대로 입력하세요."), QStringLiteral("조건오류"), MsgError);
        medSearchCEXP_YM->setFocus();
        Mode = 0;
        SetButtonState();
        return;
    }
    SetInputState(0);
    cdsDef->close();
    // One statement serves both searches: pALL = 'Y' makes the condition true for every row, 'N'
    // leaves the comparison with the month. COALESCE counts a null as 0, so 120 people and a null
    // additional count give a total of 120, not null.
    db::Query q(dbsDB(),
        QStringLiteral(
            "select CEXP_YM, SUBSTR(CEXP_YM, 1, 4) || '-' || SUBSTR(CEXP_YM, 5, 2) as CEXP_YM_TEXT, CEXP_PREV_AMT, "
            "CEXP_TOT_AMT, CEXP_DEDU_PERS_CNT, CEXP_DEDU_ADD_PERS_CNT, "
            "       COALESCE(CEXP_DEDU_PERS_CNT, 0) + COALESCE(CEXP_DEDU_ADD_PERS_CNT, 0) as CEXP_DEDU_TOT_PERS_CNT, "
            "       CEXP_DEDU_PERS_AMT, CEXP_DEDU_AMT, CEXP_DEDU_ADD_AMT, "
            "       COALESCE(CEXP_DEDU_AMT, 0) + COALESCE(CEXP_DEDU_ADD_AMT, 0) as CEXP_DEDU_TOT_AMT, CEXP_REMD_AMT "
            "  from QC050MS "
            " where (:pALL = 'Y' or CEXP_YM = :pCEXP_YM) "
            " order by CEXP_YM desc"));
    q.bind(QStringLiteral("pALL"), oneMonth ? QStringLiteral("N") : QStringLiteral("Y"))
        .bind(QStringLiteral("pCEXP_YM"), month);
    q.exec();
    cdsDef->open(q);
    q.close();
    cdsDefAfterScroll();
    SetInputState(1);
}

void TfrmQCI030::DoEdit()
{
    TfrmRecordForm::DoEdit();
    dedCEXP_DEDU_ADD_PERS_CNT->setFocus();
}

// Nothing is sent to the table before the typed text and the closed month have been checked. The
// dataset then gets the same numbers by hand, so the list is right without a new search.
void TfrmQCI030::DoSave()
{
    // The edit's text is checked before it reaches the number field.
    const QString count = dedCEXP_DEDU_ADD_PERS_CNT->text().trimmed();
    if (!IsNumber(count, NumNotEmpty | NumZeroAllowed)) {
        MsgBox(QStringLiteral("추가인원을 제대로 입력하세요."), QStringLiteral("입력오류"), MsgError);
        dedCEXP_DEDU_ADD_PERS_CNT->setFocus();
        return;
    }
    FlushInput();
    const QString month = Value(QStringLiteral("CEXP_YM"));
    const QString kept = KeptValue();
    // An empty kept value also turns into 0 in toInt(), so saving 0 over an empty count would look
    // unchanged; the second test makes it count as a change.
    const bool changed = count.toInt() != kept.toInt() || kept.trimmed().isEmpty();
    // A closed month is never settled again: its count and its amounts would disagree for good.
    if (changed && IsPayClosed(month, QStringLiteral("01"))) {
        MsgBox(u'[' + month.left(4) + u'-' + month.mid(4, 2)
                + QStringLiteral("] 급여마감이 완료되어 추가공제인원을 변경할 수 없습니다."),
            QStringLiteral("변경불가"), MsgError);
        dedCEXP_DEDU_ADD_PERS_CNT->setFocus();
        return;
    }
    db::Connection &db = dbsDB();
    db.beginIfNone();
    // An unchanged count passes even in a closed month; the same number is then written again
    // together with the audit columns, whose parameters are left to bindAudit.
    db::Query q(db,
        QStringLiteral("update QC050MS set CEXP_DEDU_ADD_PERS_CNT = :pCNT, U_EMP_NO = :pU_EMP_NO, "
                       "U_DATE = :pU_DATE, U_IP = :pU_IP where CEXP_YM = :pCEXP_YM"));
    q.bind(QStringLiteral("pCNT"), qint64(count.toInt())).bind(QStringLiteral("pCEXP_YM"), month);
    forms::bindAudit(q);
    q.exec();
    SetValue(QStringLiteral("CEXP_DEDU_ADD_PERS_CNT"), QString::number(count.toInt()));
    // The total is computed by the select and is no column of the table, so it is worked out again
    // here: 120 people and a typed 3 give 123.
    SetValue(QStringLiteral("CEXP_DEDU_TOT_PERS_CNT"),
        QString::number(Value(QStringLiteral("CEXP_DEDU_PERS_CNT")).toInt() + count.toInt()));
    cdsDef->post();
    db.commit();
    SaveOk = 1;
    SetInputState(1);
    if (changed)
        MsgBox(QStringLiteral("추가공제인원이 변경 되었으므로, 급여정산을 다시 하세요."), QStringLiteral("인원변경"),
            MsgInformation);
}

void TfrmQCI030::ControlKeyPress(QWidget *control, QChar &key)
{
    TfrmRecordForm::ControlKeyPress(control, key);
    if (control == dedCEXP_DEDU_ADD_PERS_CNT)
        NumberKeyFilter(GetControlProp(control, 1), key, NumZeroAllowed);
}
