/*
 * Lists the salon visits of one pay month with their total and hands them to a pay transfer.
 * checkedMonth validates the typed month and fills WorkVar, whose FromDate and ToDate then bound
 * both the query in DoSearch and the transfer, so it has to run before either. The radio buttons
 * decide which people are queried and which of the two transfer buttons is enabled. transfer does
 * its work in one database transaction, reports the outcome and, after a success, runs DoSearch
 * again so that the list shows the stored state.
 */
#include "facilities/salon/QII180.h"

#include "database/procs/facilities/SalonCharges.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/FlagMark.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/ScreenGate.h"
#include "framework/lib/TotalRow.h"
#include "framework/lib/Validation.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QRadioButton>

using namespace insa;
using facilities::SalonPayee;
using forms::Builder;

namespace {

// One full-width space, not an empty string, so isEmpty() is false for it. DoSearch puts it into
// the text columns of the total row.
const QString kBlank = QStringLiteral("　");

// One kind's visits: `people` joined on the person number, its department code and the code whose
// name is shown.
QString visitsOf(const QString &people, const QString &deptCode, const QString &nameCode, bool nonZeroOnly)
{
    // The inner join on P drops visits whose number is not in the given people table, while the
    // outer join on D keeps a visit without a matching department and leaves its name null.
    // USE_DATE_TIME puts a colon into the stored time, so '0930' becomes '09:30' after the date; a
    // null time leaves the date alone, because joining null with || could make the whole text
    // null. With nonZeroOnly a null amount counts as 0 and the visit is left out.
    return QStringLiteral("select ") + deptCode
        + QStringLiteral(" as DEPT_CODE, D.AFF_DEPT_NAME as EMP_AFF_DEPT_NAME, "
                         "V.EMP_NO, P.NAME as EMP_K_NAME, V.USE_DATE, "
                         "case when V.USE_TIME is null then V.USE_DATE "
                         "else V.USE_DATE || ' ' || SUBSTR(V.USE_TIME, 1, 2) "
                         "|| ':' || SUBSTR(V.USE_TIME, 3, 2) end "
                         "as USE_DATE_TIME, V.SEQ_NO, V.HAIR_KIND, "
                         "V.HAIR_AMT, V.HAIR_PAY_YN, V.HAIR_REM "
                         "from QI170MS V join ")
        + people + QStringLiteral(" on P.NO = V.EMP_NO left outer join QA160MS D on D.AFF_DEPT_CODE = ") + nameCode
        + QStringLiteral(" where V.USE_DATE between :pFROM and :pTO")
        + (nonZeroOnly ? QStringLiteral(" and COALESCE(V.HAIR_AMT, 0) <> 0") : QString());
}

} // namespace

QString TfrmQII180::VisitListSql(bool employees, bool labourers)
{
    // Asking for both kinds gives false here and keeps visits of amount 0; asking for one kind
    // gives true and filters them out.
    const bool nonZeroOnly = !(employees && labourers);
    QStringList parts;
    if (employees)
        parts << visitsOf(QStringLiteral("(select EMP_NO as NO, EMP_K_NAME as NAME, EMP_AFF_DEPT_CODE as DEPT "
                                         "from QA010MS) P"),
            QStringLiteral("P.DEPT"), QStringLiteral("P.DEPT"), nonZeroOnly);
    // For labourers the two codes differ: DEPT_CODE, the first sort key, comes from DEPT, but the
    // department name shown is looked up by AREA. Rows sorted together can therefore show
    // different names.
    if (labourers)
        parts << visitsOf(QStringLiteral("(select LAB_NO as NO, LAB_K_NAME as NAME, DEPT_CODE as DEPT, WORK_AREA as "
                                         "AREA from QG010MS) P"),
            QStringLiteral("P.DEPT"), QStringLiteral("P.AREA"), nonZeroOnly);
    // The sort goes by column position across the union: 1 is DEPT_CODE, 3 EMP_NO, 5 USE_DATE and
    // 7 SEQ_NO. Adding or moving a column in visitsOf shifts these numbers. At least one kind must
    // be asked for, since with none the text would be an order by without a select.
    return parts.join(QStringLiteral(" union all ")) + QStringLiteral(" order by 1, 3, 5, 7");
}

TfrmQII180::TfrmQII180(QWidget *parent)
    : TfrmListForm(parent)
{
    setObjectName(QStringLiteral("frmQII180"));
    setWindowTitle(QStringLiteral("미용실 급여반영"));
    for (QWidget *b : { bbtAdd, bbtEdit, bbtDelete, bbtSave, bbtPrint, bbtPreview })
        b->hide();
    // Visits are not entered or changed on this screen, so the permissions are cleared along with
    // the hidden buttons and input panel.
    AllowAdd = AllowEdit = AllowDelete = AllowPrint = AllowPreview = AllowExcel = 0;
    panInput->hide();

    Builder s(panSearch);
    medSearchPAY_YM = s.maskEdit(
        QStringLiteral("medSearchPAY_YM"), QStringLiteral("급상여년월"), QStringLiteral("9999-99;0;_"), 70);
    grpSearchEMP_KIND_CODE = s.add<QGroupBox>(QStringLiteral("grpSearchEMP_KIND_CODE"));
    grpSearchEMP_KIND_CODE->setTitle(QStringLiteral("사원구분"));
    auto *kinds = new QHBoxLayout(grpSearchEMP_KIND_CODE);
    const auto radio = [&](const char *name, const char *caption) {
        auto *b = new QRadioButton(QString::fromUtf8(caption), grpSearchEMP_KIND_CODE);
        b->setObjectName(QLatin1String(name));
        kinds->addWidget(b);
        // toggled also fires when setChecked changes a button from code, so the transfer buttons
        // follow the choice made in FormCreate as well as a user's click.
        connect(b, &QRadioButton::toggled, this, widgets::handler(this, [this] { SetButtonState(); }));
        return b;
    };
    rbtSearchEMP_KIND_CODE_All = radio("rbtSearchEMP_KIND_CODE_All", "전체");
    rbtSearchEMP_KIND_CODE_01 = radio("rbtSearchEMP_KIND_CODE_01", "상시");
    rbtSearchEMP_KIND_CODE_02 = radio("rbtSearchEMP_KIND_CODE_02", "A/B");
    s.layout()->addStretch(1);

    // The closing state stands beside the record count.
    auto *strip = qobject_cast<QBoxLayout *>(panRecordCount->layout());
    auto *closeCaption = new widgets::Label(panRecordCount);
    closeCaption->setObjectName(QStringLiteral("lblPAY_CLOSE_OX"));
    closeCaption->setText(QStringLiteral("마감여부"));
    edtPAY_CLOSE_OX = new widgets::Edit(panRecordCount);
    edtPAY_CLOSE_OX->setObjectName(QStringLiteral("edtPAY_CLOSE_OX"));
    edtPAY_CLOSE_OX->setReadOnly(true);
    edtPAY_CLOSE_OX->setAlignment(Qt::AlignCenter);
    edtPAY_CLOSE_OX->setFixedWidth(30);
    // The cast above gives null unless the layout of panRecordCount is a box layout, so that panel
    // has to keep one.
    strip->addWidget(closeCaption);
    strip->addWidget(edtPAY_CLOSE_OX);

    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    // The visits are emptied when browsing ends.
    AddList(cdsDef);
    const QString amount = QStringLiteral("#,##0");
    rgrDef = Builder(panDisp).grid(QStringLiteral("rgrDef"), cdsDef,
        { { QStringLiteral("EMP_AFF_DEPT_NAME"), QStringLiteral("부서"), 140 },
            { QStringLiteral("EMP_NO"), QStringLiteral("사번"), 70 },
            { QStringLiteral("EMP_K_NAME"), QStringLiteral("성명"), 70 },
            { QStringLiteral("USE_DATE_TIME"), QStringLiteral("이용일자"), 120 },
            { QStringLiteral("HAIR_KIND"), QStringLiteral("종류"), 150 },
            { QStringLiteral("HAIR_AMT"), QStringLiteral("금액"), 80, amount },
            { QStringLiteral("HAIR_PAY_YN"), QStringLiteral("급여반영여부"), 80 },
            { QStringLiteral("HAIR_REM"), QStringLiteral("비고"), 200 } });
    rgrDef->setEditTriggers(QAbstractItemView::NoEditTriggers);

    bbtComplete = addBarButton(QStringLiteral("bbtComplete"), QStringLiteral("상시직적용"));
    bbtComplete_AB = addBarButton(QStringLiteral("bbtComplete_AB"), QStringLiteral("AB적용"));
    connect(bbtComplete, &QPushButton::clicked, this, widgets::handler(this, &TfrmQII180::bbtCompleteClick));
    connect(bbtComplete_AB, &QPushButton::clicked, this, widgets::handler(this, &TfrmQII180::bbtComplete_ABClick));
}

void TfrmQII180::FormCreate()
{
    TfrmListForm::FormCreate();
    InitFormControls(this);
    // If either check fails, the form stops here with no month filled in and no kind chosen.
    if (!CheckHrScreen(this) || !InitWorkVar(WorkVar, QString(), this, -1))
        return;
    medSearchPAY_YM->setText(WorkVar.CurMonth);
    rbtSearchEMP_KIND_CODE_All->setChecked(true);
    SetButtonState();
}

void TfrmQII180::SetButtonState()
{
    TfrmListForm::SetButtonState();
    if (!bbtComplete)
        return;
    // Each transfer is open only while its own kind is chosen. With "전체" chosen both buttons are
    // disabled.
    bbtComplete->setEnabled(rbtSearchEMP_KIND_CODE_01->isChecked());
    bbtComplete_AB->setEnabled(rbtSearchEMP_KIND_CODE_02->isChecked());
}

QString TfrmQII180::checkedMonth()
{
    // The dash is removed before the length test, so "2024-03" becomes "202403" and is tested as
    // the date 20240301. An incomplete month fails on its length, and "202413" fails as the date
    // 20241301.
    const QString month = medSearchPAY_YM->text().remove(u'-').trimmed();
    if (month.size() != 6 || !IsValidDate(month + QStringLiteral("01"), false)) {
        MsgBox(QStringLiteral("급상여년월을 제대로 입력하세요."), QStringLiteral("조건오류"), MsgError);
        medSearchPAY_YM->setFocus();
        return {};
    }
    // Refills WorkVar for the typed month. Without this the callers would go on using the period
    // of the month set before.
    InitWorkVar(WorkVar, month, this);
    return month;
}

void TfrmQII180::DoSearch()
{
    const QString month = checkedMonth();
    if (month.isEmpty()) {
        Mode = 0;
        SetButtonState();
        return;
    }
    // The closing mark is for display only: transfer does not read it but relies on the Closed
    // outcome of transferSalonCharges.
    LoadPayClose(PayClose, month);
    lib::showFlagMark(edtPAY_CLOSE_OX, FindPayClose(PayClose, QStringLiteral("01")));

    cdsDef->close();
    // Each kind is included unless the other one is chosen: "상시" gives (true, false), "A/B" gives
    // (false, true) and "전체" gives (true, true). The buttons exclude one another, so (false,
    // false) does not occur.
    db::Query q(
        dbsDB(), VisitListSql(!rbtSearchEMP_KIND_CODE_02->isChecked(), !rbtSearchEMP_KIND_CODE_01->isChecked()));
    // Both ends of the period are included, as the query uses between. With both kinds the names
    // pFROM and pTO occur in each half of the union.
    q.bind(QStringLiteral("pFROM"), WorkVar.FromDate).bind(QStringLiteral("pTO"), WorkVar.ToDate);
    q.exec();
    cdsDef->open(q);
    q.close();
    // The count leaves out the total row.
    CountList(false);
    lib::TotalRow total;
    total.labelField = QStringLiteral("EMP_AFF_DEPT_NAME");
    total.summed = { QStringLiteral("HAIR_AMT") };
    total.fixed = { { QStringLiteral("DEPT_CODE"), QStringLiteral("999") } };
    // The columns named here get the blank text in the total row; HAIR_AMT is left out because it
    // carries the sum.
    for (const char *text :
        { "EMP_NO", "EMP_K_NAME", "USE_DATE", "USE_DATE_TIME", "HAIR_KIND", "HAIR_PAY_YN", "HAIR_REM" })
        total.fixed.insert(QLatin1String(text), kBlank);
    // After a total row is added the list goes back to its first record, so it does not stay
    // wherever appending left it.
    if (lib::appendTotalRow(*cdsDef, total))
        cdsDef->first();
    Mode = 1;
    SetButtonState();
}

void TfrmQII180::BrowsingEnded()
{
    edtPAY_CLOSE_OX->clear();
    // Painted after the clear, because paintFlagMark is given nothing but the field and has to
    // find it already empty.
    lib::paintFlagMark(edtPAY_CLOSE_OX);
}

void TfrmQII180::transfer(SalonPayee payee)
{
    // The month is read from the input again, so the transfer follows what is typed now, even if
    // the list still shows another month.
    const QString month = checkedMonth();
    if (month.isEmpty())
        return;
    facilities::SalonTransfer done;
    {
        // The wait window lives only within this block, so it is gone before one of the message
        // boxes below opens.
        widgets::WaitWindowGuard wait(QStringLiteral("전체 등록자료 생성중 입니다."));
        db::Connection &db = dbsDB();
        db.beginIfNone();
        done = facilities::transferSalonCharges(
            db, payee, month, WorkVar.FromDate, WorkVar.ToDate, { SessionEmpNo, LocalIP }, forms::auditNow());
        // Only Done is committed. Closed and Nothing are rolled back, which ends the transaction
        // on these paths too.
        if (done.outcome == facilities::SalonTransfer::Outcome::Done)
            db.commit();
        else
            db.rollback();
    }
    switch (done.outcome) {
    case facilities::SalonTransfer::Outcome::Closed:
        MsgBox(facilities::salonMonthClosedText(payee, month), QStringLiteral("반영불가"), MsgError);
        return;
    case facilities::SalonTransfer::Outcome::Nothing:
        MsgBox(QStringLiteral("반영할 미용실 이용자료가 없습니다."), QStringLiteral("자료등록"), MsgInformation);
        return;
    case facilities::SalonTransfer::Outcome::Done:
        break;
    }
    // Read again before the message, so the list behind it already shows the new HAIR_PAY_YN
    // values. The two refusals above return without this, as their rollback left the data
    // unchanged.
    DoSearch();
    MsgBox(QStringLiteral("전체 등록자료 생성이 완료 되었습니다."), QStringLiteral("자료등록"), MsgInformation);
}

void TfrmQII180::bbtCompleteClick()
{
    transfer(SalonPayee::Regular);
}

void TfrmQII180::bbtComplete_ABClick()
{
    transfer(SalonPayee::Labourer);
}
