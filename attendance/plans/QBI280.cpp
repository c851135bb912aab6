/*
 * Keeps the Q043 rows of ZX010MS through one dataset, cdsDef, which the grid shows and the input
 * fields edit. DoSearch fills it, a new row gets its defaults in cdsDefAfterInsert, and DoSave and
 * DoDelete write the current row with their own SQL. An edit is addressed by the code remembered
 * through KeepValueOf, not by what the code field holds when it is saved. SetInputState and the
 * Allow flags decide which toolbar actions are open.
 */
#include "attendance/plans/QBI280.h"

#include "database/procs/attendance/NumericText.h"

#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/ScreenGate.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "platform/db/Like.h"
#include "platform/db/Query.h"
#include "platform/widgets/Handlers.h"

using namespace insa;
using forms::Builder;

TfrmQBI280::TfrmQBI280(QWidget *parent)
    : TfrmRecordForm(parent)
{
    setObjectName(QStringLiteral("frmQBI280"));
    setWindowTitle(QStringLiteral("근무조 관리"));
    // Controls
    Builder s(panSearch);
    edtSearchPART_CODE = s.edit(QStringLiteral("edtSearchPART_CODE"), QStringLiteral("근무조"), 50, 3);
    ppwSearchPART_CODE = s.add<TPopupBtn>(QStringLiteral("ppwSearchPART_CODE"));
    wlbSearchPART_NAME = s.label(QStringLiteral("wlbSearchPART_NAME"), QString());
    wlbSearchPART_NAME->setMinimumWidth(120);

    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    // Declared by hand so that the edit masks and the bound inputs find their fields before the
    // first search has run. The names have to match the select list of DoSearch. Size 4 is enough
    // for a time because the mask keeps the colon out: 08:30 is stored as 0830.
    for (const auto &[name, size] : { std::pair { "DETAIL", 3 }, std::pair { "DETAIL_NAME", 100 },
             std::pair { "ITEM1", 4 }, std::pair { "ITEM2", 4 }, std::pair { "ITEM4", 10 }, std::pair { "ITEM14", 1 },
             std::pair { "ITEM15", 10 } })
        cdsDef->addField(QLatin1String(name), data::FieldType::String, size);
    // Times are kept as 'HHMM' and shown as HH:MM.
    for (const char *time : { "ITEM1", "ITEM2" })
        cdsDef->fieldByName(QLatin1String(time)).setEditMask(QStringLiteral("99:99;0;"));
    rgrDef = Builder(panDisp).grid(QStringLiteral("rgrDef"), cdsDef,
        { { QStringLiteral("DETAIL"), QStringLiteral("근무조"), 60 },
            { QStringLiteral("DETAIL_NAME"), QStringLiteral("근무조명"), 150 },
            { QStringLiteral("ITEM1"), QStringLiteral("근무시작시간"), 90 },
            { QStringLiteral("ITEM2"), QStringLiteral("근무종료시간"), 90 },
            { QStringLiteral("ITEM4"), QStringLiteral("심야시간"), 70 },
            { QStringLiteral("ITEM14"), QStringLiteral("사용유무"), 60 },
            { QStringLiteral("ITEM15"), QStringLiteral("정열 순서"), 70 } });
    rgrDef->setEditTriggers(QAbstractItemView::NoEditTriggers);

    Builder in(panInput);
    dedDETAIL = in.dbEdit(QStringLiteral("dedDETAIL"), QStringLiteral("근무조"), cdsDef, QStringLiteral("DETAIL"), 60);
    dedDETAIL_NAME = in.dbEdit(
        QStringLiteral("dedDETAIL_NAME"), QStringLiteral("근무조명"), cdsDef, QStringLiteral("DETAIL_NAME"));
    dedITEM1 = in.dbEdit(QStringLiteral("dedITEM1"), QStringLiteral("시작시간"), cdsDef, QStringLiteral("ITEM1"), 60);
    dedITEM2 = in.dbEdit(QStringLiteral("dedITEM2"), QStringLiteral("마감시간"), cdsDef, QStringLiteral("ITEM2"), 60);
    dedITEM4 = in.dbEdit(QStringLiteral("dedITEM4"), QStringLiteral("심야시간"), cdsDef, QStringLiteral("ITEM4"), 60);
    dckITEM14 = in.dbCheck(QStringLiteral("dckITEM14"), QStringLiteral("사용유무"), cdsDef, QStringLiteral("ITEM14"));
    dedITEM15
        = in.dbEdit(QStringLiteral("dedITEM15"), QStringLiteral("정렬순서"), cdsDef, QStringLiteral("ITEM15"), 60);

    bbtPrint->hide();
    bbtPreview->hide();
    // Hooks of the controls
    connect(cdsDef, &data::DataSet::afterInsert, this, widgets::handler(this, &TfrmQBI280::cdsDefAfterInsert));
    SetRecordList(cdsDef, rgrDef);
    // A shown row leaves the toolbar as it is.
    ScrollSetsState = false;
    // The code of the row being edited: both updates of an edit address it.
    KeepValueOf(QStringLiteral("DETAIL"));
}

void TfrmQBI280::FormCreate()
{
    TfrmRecordForm::FormCreate();
    // The look-up button's usual handlers: LookupCodeNameDB on a pick, SetPopupParams before it.
    InitFormControls(this, nullptr, ppwSearchPART_CODE);
    if (!CheckHrScreen(this))
        return;
    SetCodePopup(ppwSearchPART_CODE, 0, QStringLiteral("Q043"), {}, 2);
    SetInputState(0);
}

// The state passed in is not looked at: without the affiliation right the four actions are closed
// in whichever state the form enters. With the right, the flags stay as they were before this
// call.
void TfrmQBI280::InputStateSet(int)
{
    if (!HasDeptRight(RightAffiliation, {})) {
        AllowAdd = 0;
        AllowEdit = 0;
        AllowDelete = 0;
        AllowExcel = 0;
    }
}

void TfrmQBI280::DoSearch()
{
    SetInputState(0);
    const QString prefix = edtSearchPART_CODE->text().trimmed();
    // The condition on DETAIL leaves out rows of the head with a blank code; the query for the
    // next order uses the same one.
    QString sql = QStringLiteral("SELECT DETAIL, DETAIL_NAME, ITEM1, ITEM2, ITEM4, ITEM14, ITEM15 FROM ZX010MS"
                                 " WHERE HEAD = 'Q043' AND DETAIL > ' '");
    // An empty box lists the whole head; otherwise A finds A, A1 and AB. The escape clause belongs
    // to the pattern that likePrefix builds, so the two have to change together.
    if (!prefix.isEmpty())
        sql += QStringLiteral(" AND DETAIL LIKE :pDETAIL ") + QLatin1String(db::kLikeEscape);
    // ITEM15 is text; the order reads it as a number.
    sql += QStringLiteral(" ORDER BY ") + attendance::numericOrderSql(QStringLiteral("ITEM15"))
        + QStringLiteral(", DETAIL");
    qryQuery->prepare(sql);
    // The parameter stands in the SQL only for a non-empty prefix, so it is bound under the same
    // test.
    if (!prefix.isEmpty())
        qryQuery->bind(QStringLiteral("pDETAIL"), db::likePrefix(prefix));
    qryQuery->exec();
    cdsDef->open(*qryQuery);
    qryQuery->close();
    SetInputState(1);
}

void TfrmQBI280::cdsDefAfterInsert()
{
    // Runs first, so that the values set below stand over the general defaults.
    InitNewRecord(this, cdsDef);
    // A new shift is not offered by the look-ups until it is ticked.
    cdsDef->fieldByName(QStringLiteral("ITEM14")).setAsString(QStringLiteral("N"));
    // The next order after the largest numeric one; "1" for the first shift.
    db::Query q(dbsDB(),
        QStringLiteral(
            "SELECT COALESCE(MAX(%1), 0) + 1 AS NEXT_ORDER FROM ZX010MS WHERE HEAD = 'Q043' AND DETAIL > ' '")
            .arg(attendance::numericValueSql(QStringLiteral("ITEM15"))));
    // Orders 9, 10 and 20 give 20 + 1 = 21; compared as text, 9 would be the largest and the next
    // order would be 10. The number is a proposal the user can overwrite. DoSearch puts equal
    // orders in DETAIL order.
    q.exec();
    if (q.next())
        cdsDef->fieldByName(QStringLiteral("ITEM15")).setAsString(q.str(0));
    dedDETAIL->setFocus();
}

// True when the field holds more than blanks. Otherwise the answer is whatever Refuse returns, so
// DoSave can use the call directly as a condition.
bool TfrmQBI280::requireField(const QString &field, QWidget *control, const QString &message)
{
    return !cdsDef->fieldByName(field).asString().trimmed().isEmpty()
        || Refuse(control, message, QStringLiteral("입력오류"));
}

void TfrmQBI280::DoSave()
{
    // The checks and the SQL read cdsDef, not the controls, so text still sitting in an edit is
    // moved into its field first. Without this the value typed last could be missing from the
    // save.
    for (widgets::DBEdit *e : { dedDETAIL, dedDETAIL_NAME, dedITEM1, dedITEM2, dedITEM4, dedITEM15 })
        e->updateField();
    // The chain stops at the first refused field, so one message appears at a time. Night hours,
    // order and the tick are not tested here.
    if (!requireField(QStringLiteral("DETAIL"), dedDETAIL, QStringLiteral("코드명을 입력하세요"))
        || !requireField(QStringLiteral("DETAIL_NAME"), dedDETAIL_NAME, QStringLiteral("코드명을 제대로 입력하세요."))
        || !requireField(QStringLiteral("ITEM1"), dedITEM1, QStringLiteral("근무시작 시간을 제대로 입력하세요."))
        || !requireField(QStringLiteral("ITEM2"), dedITEM2, QStringLiteral("근무종료 시간을 제대로 입력하세요.")))
        return;

    auto value = [this](const char *field) { return cdsDef->fieldByName(QLatin1String(field)).asString(); };
    db::Connection &db = dbsDB();
    // Starts a transaction unless one is already open. The two updates of an edit share it and the
    // single commit below, so a shift and its department rows do not end up with different times.
    db.beginIfNone();
    // Mode 3 is a new row, the one case in which the typed code is written. Otherwise the code is
    // the key and is missing from the SET list.
    if (Mode == 3) {
        db::Query q(db,
            QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM1, ITEM2, ITEM4, ITEM14, ITEM15, "
                           "U_EMP_NO, U_DATE, U_IP) VALUES ('Q043', :pDETAIL, :pDETAIL_NAME, :pITEM1, :pITEM2, "
                           ":pITEM4, :pITEM14, :pITEM15, :pU_EMP_NO, :pU_DATE, :pU_IP)"));
        q.bind(QStringLiteral("pDETAIL"), value("DETAIL"));
        q.bind(QStringLiteral("pDETAIL_NAME"), value("DETAIL_NAME"))
            .bind(QStringLiteral("pITEM1"), value("ITEM1"))
            .bind(QStringLiteral("pITEM2"), value("ITEM2"))
            .bind(QStringLiteral("pITEM4"), value("ITEM4"))
            .bind(QStringLiteral("pITEM14"), value("ITEM14"))
            .bind(QStringLiteral("pITEM15"), value("ITEM15"));
        // Fills the three U_ parameters, which the binds above leave open, so it has to come
        // before exec.
        forms::bindAudit(q);
        q.exec();
    } else {
        db::Query code(db,
            QStringLiteral("UPDATE ZX010MS SET DETAIL_NAME = :pDETAIL_NAME, ITEM1 = :pITEM1, ITEM2 = :pITEM2, "
                           "ITEM4 = :pITEM4, ITEM14 = :pITEM14, ITEM15 = :pITEM15, U_EMP_NO = :pU_EMP_NO, "
                           "U_DATE = :pU_DATE, U_IP = :pU_IP WHERE HEAD = 'Q043' AND DETAIL = :pOLD_DETAIL"));
        code.bind(QStringLiteral("pDETAIL_NAME"), value("DETAIL_NAME"))
            .bind(QStringLiteral("pITEM1"), value("ITEM1"))
            .bind(QStringLiteral("pITEM2"), value("ITEM2"))
            .bind(QStringLiteral("pITEM4"), value("ITEM4"))
            .bind(QStringLiteral("pITEM14"), value("ITEM14"))
            .bind(QStringLiteral("pITEM15"), value("ITEM15"))
            .bind(QStringLiteral("pOLD_DETAIL"), KeptValue());
        forms::bindAudit(code);
        code.exec();
        // One set of times per shift: every department's rows of the shift, past ones too.
        db::Query hours(db,
            QStringLiteral("UPDATE QB010MS SET WORK_S_TIME = :pITEM1, WORK_E_TIME = :pITEM2, WORK_N_TIME = :pITEM4, "
                           "U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP WHERE WORK_PART = :pOLD_DETAIL"));
        // Start, end and night hours are copied to the rows whose WORK_PART is the remembered
        // code; name, tick and order do not go there. A shift without such rows updates nothing
        // and the save goes on.
        hours.bind(QStringLiteral("pITEM1"), value("ITEM1"))
            .bind(QStringLiteral("pITEM2"), value("ITEM2"))
            .bind(QStringLiteral("pITEM4"), value("ITEM4"))
            .bind(QStringLiteral("pOLD_DETAIL"), KeptValue());
        forms::bindAudit(hours);
        hours.exec();
        // The list shows what is stored: the remembered code.
        cdsDef->fieldByName(QStringLiteral("DETAIL")).setAsString(KeptValue());
    }
    // The commit comes before the post, so the list takes over the values after they are stored.
    db.commit();
    cdsDef->post();
    SaveOk = 1;
    MsgBox(QStringLiteral("근무조가 등록 되었습니다."), QStringLiteral("등록완료"), MsgInformation);
    SetInputState(1);
}

void TfrmQBI280::DoDelete()
{
    db::Connection &db = dbsDB();
    db.beginIfNone();
    db::Query q(db, QStringLiteral("DELETE FROM ZX010MS WHERE HEAD = 'Q043' AND DETAIL = :pDETAIL"));
    // The code is read from the current row before deleteRecord removes that row. The statement
    // touches the code row alone; QB010MS is not changed.
    q.bind(QStringLiteral("pDETAIL"), cdsDef->fieldByName(QStringLiteral("DETAIL")).asString());
    q.exec();
    cdsDef->deleteRecord();
    db.commit();
    SaveOk = 1;
    SetInputState(1);
}

// The search code is a prefix: a whole code shows its name, a part stays as typed (no look-up).
void TfrmQBI280::ControlExit(QWidget *control)
{
    TfrmRecordForm::ControlExit(control);
    if (control != edtSearchPART_CODE)
        return;
    // The box is rewritten trimmed and in capitals, so a1 becomes A1 before the exact comparison
    // below.
    const QString code = edtSearchPART_CODE->text().trimmed().toUpper();
    edtSearchPART_CODE->setText(code);
    db::Query q(dbsDB(), QStringLiteral("SELECT DETAIL_NAME FROM ZX010MS WHERE HEAD = 'Q043' AND DETAIL = :pDETAIL"));
    q.bind(QStringLiteral("pDETAIL"), code).exec();
    // Without an exact match the name is cleared, so that the name of an earlier code does not
    // stay beside a new prefix.
    wlbSearchPART_NAME->setText(q.next() ? q.str(0) : QString());
}
