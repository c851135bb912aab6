/*
 * Maintains the salary table QD010MS through three chained lists: base dates, employee classes,
 * and the steps of the chosen date and class. Opening or moving in the date list reopens the class
 * list, whose row change in turn reopens the steps, so a single opening of cdsDate fills all
 * three. A save writes the basic pay of one step, then copies the five class allowances to all
 * steps of that date and class within the same transaction, and reads the steps again.
 * m_selectedDate remembers which date the shown steps belong to, so that a save can tell when the
 * date list has to be read again.
 */
#include "payroll/base/QDI010.h"

#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/ScreenGate.h"
#include "framework/lib/Validation.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "framework/settings/SettingsKit.h"
#include "payroll/Columns.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/MaskEdit.h"

using namespace insa;
using forms::Builder;
using settings::column;

namespace {

// The amounts of the class that every step of a base date and class shares.
const char *const kClassAmounts[] = { "SCLS_CLS_AMT", "SCLS_TRA_AMT", "SCLS_DEV_AMT", "SCLS_BUSI_AMT", "SCLS_ADJ_AMT" };

// The class whose overtime allowance the table leaves alone.
const QString kNoOtClass = QStringLiteral("91");

// Example with basic pay 2,000,000, position 100,000, transport 50,000, development 50,000 and the
// rest 0: the total is 2,200,000 and the bonus base 2,150,000. The bonus is then 15,050,000, the
// monthly pay 2,200,000 + 1,075,000 = 3,275,000 and the yearly pay 26,400,000 + 15,050,000 =
// 41,450,000.
QString stepsSql()
{
    // Derived values are empty when any amount in them is empty. Bonus 700 %, monthly pay over
    // 14 months, yearly pay.
    const QString total = QStringLiteral("(A.SCLS_BASIC_AMT + A.SCLS_OT_AMT + A.SCLS_CLS_AMT + A.SCLS_TRA_AMT"
                                         " + A.SCLS_DEV_AMT + A.SCLS_BUSI_AMT + A.SCLS_ADJ_AMT)");
    // Transport, business, adjustment and overtime amounts do not count towards the bonus. Both
    // sums need their brackets, since the statement multiplies them as a whole.
    const QString bonusBase = QStringLiteral("(A.SCLS_BASIC_AMT + A.SCLS_DEV_AMT + A.SCLS_CLS_AMT)");
    // arg() applies to the last literal only, so the text from CodeNameSQL is not searched for
    // place markers. Writing 14.0 keeps the division decimal where two whole numbers would give a
    // whole result.
    return QStringLiteral("SELECT A.SCLS_BGN_DATE, A.SCLS_EMP_CLS_CODE, A.SCLS_SAL_CLS_CODE, ")
        + CodeNameSQL(QStringLiteral("Q007"), SqlExpr("A.SCLS_SAL_CLS_CODE"))
        + QStringLiteral(" SCLS_SAL_CLS_NAME, A.SCLS_BASIC_AMT, A.SCLS_OT_AMT, A.SCLS_CLS_AMT, A.SCLS_TRA_AMT,"
                         " A.SCLS_DEV_AMT, A.SCLS_BUSI_AMT, A.SCLS_ADJ_AMT, %1 SCLS_TOT_AMT, %2 * 7 SCLS_BONUS_AMT,"
                         " %1 + %2 * 7 / 14.0 SCLS_MONT_AMT, %1 * 12 + %2 * 7 SCLS_YEAR_AMT"
                         " FROM QD010MS A WHERE A.SCLS_BGN_DATE = :pSCLS_BGN_DATE"
                         " AND A.SCLS_EMP_CLS_CODE = :pSCLS_EMP_CLS_CODE ORDER BY A.SCLS_SAL_CLS_CODE")
              .arg(total, bonusBase);
}

} // namespace

// Lays out the three lists side by side with the input panel, then connects the row changes that
// chain them.
TfrmQDI010::TfrmQDI010(QWidget *parent)
    : TfrmRecordForm(parent)
{
    setObjectName(QStringLiteral("frmQDI010"));
    setWindowTitle(QStringLiteral("호봉"));
    settings::dropButton(bbtPrint);
    settings::dropButton(bbtPreview);
    cdsDate = Builder::dataSet(this, QStringLiteral("cdsDate"));
    cdsCls = Builder::dataSet(this, QStringLiteral("cdsCls"));
    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    Builder lists = settings::sideBySide(panDisp);
    rgrDate = lists.grid(QStringLiteral("rgrDate"), cdsDate,
        { column(QStringLiteral("SCLS_BGN_DATE"), QStringLiteral("기준일자"), 80, Qt::AlignCenter) });
    rgrDate->setMaximumWidth(110);
    rgrCls = lists.grid(
        QStringLiteral("rgrCls"), cdsCls, { column(QStringLiteral("DETAIL_NAME"), QStringLiteral("직급"), 80) });
    rgrCls->setMaximumWidth(110);
    // The overtime column is hidden, yet its amount is part of the total and of the monthly and
    // yearly pay shown.
    widgets::GridColumn ot = payroll::amountColumn("SCLS_OT_AMT", "시간외");
    ot.visible = false;
    rgrDef = lists.grid(QStringLiteral("rgrDef"), cdsDef,
        { column(QStringLiteral("SCLS_SAL_CLS_NAME"), QStringLiteral("호봉"), 60, Qt::AlignCenter),
            payroll::amountColumn("SCLS_BASIC_AMT", "기본급"), ot, payroll::amountColumn("SCLS_CLS_AMT", "직책수당"),
            payroll::amountColumn("SCLS_TRA_AMT", "교통보조"), payroll::amountColumn("SCLS_DEV_AMT", "개발수당"),
            payroll::amountColumn("SCLS_BUSI_AMT", "업무수당"), payroll::amountColumn("SCLS_ADJ_AMT", "조정수당"),
            payroll::amountColumn("SCLS_TOT_AMT", "합계", 90),
            payroll::amountColumn("SCLS_BONUS_AMT", "상여(700%)", 90),
            payroll::amountColumn("SCLS_MONT_AMT", "월급여", 90),
            payroll::amountColumn("SCLS_YEAR_AMT", "연봉", 100) });

    Builder in(panInput);
    // This edit is not bound to cdsDef: DoAdd fills it from the record and DoSave writes it back
    // by hand. The class is only a label, because it comes from the class list and cannot be
    // typed.
    medSCLS_BGN_DATE = in.dateEdit(QStringLiteral("medSCLS_BGN_DATE"), QStringLiteral("기준일자"));
    wlbSCLS_EMP_CLS_NAME = in.add<widgets::Label>(QStringLiteral("wlbSCLS_EMP_CLS_NAME"), QStringLiteral("직    급"));
    Builder step = in.row();
    dedSCLS_SAL_CLS_CODE = step.dbEdit(QStringLiteral("dedSCLS_SAL_CLS_CODE"), QStringLiteral("호    봉"), cdsDef,
        QStringLiteral("SCLS_SAL_CLS_CODE"), 40);
    ppwSCLS_SAL_CLS_CODE = step.add<TPopupBtn>(QStringLiteral("ppwSCLS_SAL_CLS_CODE"));
    dedSCLS_SAL_CLS_NAME
        = step.dbEdit(QStringLiteral("dedSCLS_SAL_CLS_NAME"), QString(), cdsDef, QStringLiteral("SCLS_SAL_CLS_NAME"));
    dedSCLS_SAL_CLS_NAME->setReadOnly(true);
    dedSCLS_BASIC_AMT = in.dbEdit(
        QStringLiteral("dedSCLS_BASIC_AMT"), QStringLiteral("기 본 급"), cdsDef, QStringLiteral("SCLS_BASIC_AMT"), 100);
    dbeSCLS_CLS_AMT = in.dbEdit(
        QStringLiteral("dbeSCLS_CLS_AMT"), QStringLiteral("직책수당"), cdsDef, QStringLiteral("SCLS_CLS_AMT"), 100);
    dbeSCLS_TRA_AMT = in.dbEdit(
        QStringLiteral("dbeSCLS_TRA_AMT"), QStringLiteral("교통보조"), cdsDef, QStringLiteral("SCLS_TRA_AMT"), 100);
    dbeSCLS_DEV_AMT = in.dbEdit(
        QStringLiteral("dbeSCLS_DEV_AMT"), QStringLiteral("개발수당"), cdsDef, QStringLiteral("SCLS_DEV_AMT"), 100);
    dbeSCLS_BUSI_AMT = in.dbEdit(
        QStringLiteral("dbeSCLS_BUSI_AMT"), QStringLiteral("업무수당"), cdsDef, QStringLiteral("SCLS_BUSI_AMT"), 100);
    dbeSCLS_ADJ_AMT = in.dbEdit(
        QStringLiteral("dbeSCLS_ADJ_AMT"), QStringLiteral("조정수당"), cdsDef, QStringLiteral("SCLS_ADJ_AMT"), 100);

    // These two connections form the chain from date to class to step; without the first the class
    // list would never be filled.
    connect(cdsDate, &data::DataSet::afterScroll, this, widgets::handler(this, &TfrmQDI010::cdsDateAfterScroll));
    connect(cdsCls, &data::DataSet::afterScroll, this, widgets::handler(this, &TfrmQDI010::cdsClsAfterScroll));
    SetRecordList(cdsDef, rgrDef);
    // Date and step, together with the class, identify a row: the update in DoSave finds its row
    // by these values and does not change them.
    SetKeyControls({ medSCLS_BGN_DATE, dedSCLS_SAL_CLS_CODE, ppwSCLS_SAL_CLS_CODE, dedSCLS_SAL_CLS_NAME });
    LookupCodesOnExit = true;
    // A new record takes the date selected in the date list. With no date listed, the field stays
    // as InitNewRecord left it.
    connect(cdsDef, &data::DataSet::afterInsert, this, [this] {
        InitNewRecord(this, cdsDef);
        if (cdsDate->isActive() && !cdsDate->isEmpty())
            cdsDef->fieldByName(QStringLiteral("SCLS_BGN_DATE"))
                .setAsString(cdsDate->fieldByName(QStringLiteral("SCLS_BGN_DATE")).asString());
    });
}

void TfrmQDI010::FormCreate()
{
    TfrmRecordForm::FormCreate();
    AllowPrint = AllowPreview = 0;
    InitFormControls(this, dedSCLS_SAL_CLS_CODE, ppwSCLS_SAL_CLS_CODE);
    if (!CheckHrScreen(this))
        return;
    // Set only after the HR check, so a refused user gets no step look-up.
    SetCodePopup(ppwSCLS_SAL_CLS_CODE, 0, QStringLiteral("Q007"), {}, 2);
    SetInputState(0);
}

// Works from Mode and ignores its parameter. Adding needs a class to add to, while editing and
// deleting need only an open step list; in mode 0 all three are off. A missing date does not block
// adding, so the first base date can be entered into an empty table.
void TfrmQDI010::InputStateSet(int)
{
    wlbSCLS_EMP_CLS_NAME->setText(className());
    AllowAdd = AllowEdit = AllowDelete = 0;
    if (Mode != 0) {
        AllowAdd = cdsCls->isActive() && !cdsCls->isEmpty() ? 1 : 0;
        AllowEdit = AllowDelete = cdsDef->isActive() ? 1 : 0;
    }
}

// Empty when no class is available; the class list may be closed because cdsDateAfterScroll closes
// it when it has no rows.
QString TfrmQDI010::className() const
{
    return cdsCls->isActive() && !cdsCls->isEmpty() ? cdsCls->fieldByName(QStringLiteral("DETAIL_NAME")).asString()
                                                    : QString();
}

void TfrmQDI010::DoSearch()
{
    // Started from New: only the step list of the current class is opened.
    if (Mode == 3 && !cdsDef->isActive()) {
        // Returning here skips SetInputState(0) below, which would end the insert that is under
        // way.
        cdsClsAfterScroll();
        return;
    }
    SetInputState(0);
    // The descending order puts the latest date first. This one call also fills the other two
    // lists through their row changes.
    settings::openList(
        cdsDate, QStringLiteral("SELECT DISTINCT SCLS_BGN_DATE FROM QD010MS ORDER BY SCLS_BGN_DATE DESC"));
    // Opening a list fires its row change, also when it is empty; an empty date list is closed
    // after it has filled the class list.
    if (cdsDate->isEmpty())
        cdsDate->close();
}

// A base date lists the classes; the class list does not depend on the date.
void TfrmQDI010::cdsDateAfterScroll()
{
    // The classes are the same for every date, but reopening the list is what fires
    // cdsClsAfterScroll. Without it the steps of the previous date would stay on screen.
    settings::openList(cdsCls,
        CodeNameSQL(QStringLiteral("Q006"), {}, SqlExpr(" AND DETAIL >= '11' AND DETAIL <> '98'"),
            QStringLiteral("DETAIL,DETAIL_NAME"), false)
            + QStringLiteral(" ORDER BY DETAIL"));
    if (cdsCls->isEmpty())
        cdsCls->close();
}

void TfrmQDI010::cdsClsAfterScroll()
{
    // Kept for DoSave, which compares the saved date with it. It is empty while no date is listed,
    // so the first row saved into an empty table counts as a new date.
    m_selectedDate = cdsDate->isActive() && !cdsDate->isEmpty()
        ? cdsDate->fieldByName(QStringLiteral("SCLS_BGN_DATE")).asString()
        : QString();
    const QString cls = cdsCls->isActive() && !cdsCls->isEmpty()
        ? cdsCls->fieldByName(QStringLiteral("DETAIL")).asString()
        : QString();
    // The statement runs even without a date or a class, so cdsDef is opened in that case too and
    // a record can be inserted into it.
    settings::openList(cdsDef, stepsSql(),
        { { QStringLiteral("pSCLS_BGN_DATE"), m_selectedDate }, { QStringLiteral("pSCLS_EMP_CLS_CODE"), cls } });
}

// The base method comes first, as the lines after it read and fill the new record. The date edit
// is then set from the field that the insert handler has filled.
void TfrmQDI010::DoAdd()
{
    TfrmRecordForm::DoAdd();
    medSCLS_BGN_DATE->setText(cdsDef->fieldByName(QStringLiteral("SCLS_BGN_DATE")).asString());
    // The class's position, transport and development allowances as the table holds them.
    db::Query q(dbsDB(),
        QStringLiteral(
            "SELECT SCLS_CLS_AMT, SCLS_TRA_AMT, SCLS_DEV_AMT FROM QD010MS WHERE SCLS_BGN_DATE = :pSCLS_BGN_DATE"
            " AND SCLS_EMP_CLS_CODE = :pSCLS_EMP_CLS_CODE ORDER BY SCLS_SAL_CLS_CODE"));
    q.bind(QStringLiteral("pSCLS_BGN_DATE"), cdsDef->fieldByName(QStringLiteral("SCLS_BGN_DATE")).asString());
    q.bind(QStringLiteral("pSCLS_EMP_CLS_CODE"),
        cdsCls->isActive() ? cdsCls->fieldByName(QStringLiteral("DETAIL")).asString() : QString());
    q.exec();
    // One row is enough: DoSave keeps these amounts equal on all steps of a date and class, so the
    // lowest step speaks for the others. When the class has no step on this date yet, the three
    // fields are cleared.
    const bool found = q.next();
    for (const char *f : { "SCLS_CLS_AMT", "SCLS_TRA_AMT", "SCLS_DEV_AMT" })
        cdsDef->fieldByName(QLatin1String(f)).setAsString(found ? q.str(QLatin1String(f)) : QString());
}

// Heads both the duplicate message and the question before a delete. The step name is read from
// the record, so DoSave has to copy the edits into cdsDef before it calls this.
QString TfrmQDI010::keyBlock() const
{
    return QStringLiteral("기준일자 : ") + medSCLS_BGN_DATE->text() + QStringLiteral("\r직　　급 : ") + className()
        + QStringLiteral("\r호　　봉 : ") + cdsDef->fieldByName(QStringLiteral("SCLS_SAL_CLS_NAME")).asString()
        + QStringLiteral("\r\r");
}

// Checks the typed text, moves it into cdsDef, looks for a duplicate when inserting and then
// writes from the record. The refusals all come before the transaction is opened.
void TfrmQDI010::DoSave()
{
    QString date;
    GetDateText(medSCLS_BGN_DATE, date);
    // The date is part of the key, so an empty one is refused as well as an invalid one.
    if (!IsValidDate(medSCLS_BGN_DATE->text(), false) || date.isEmpty())
        return settings::refuseInput(medSCLS_BGN_DATE, QStringLiteral("기준일자를 제대로 입력하세요."));
    if (dedSCLS_SAL_CLS_CODE->text().trimmed().size() != 2)
        return settings::refuseInput(dedSCLS_SAL_CLS_CODE, QStringLiteral("호봉을 입력하세요."));
    // Separators are accepted, so 2,000,000 passes as it is displayed; an empty amount does not,
    // while 0 does.
    if (!IsNumber(dedSCLS_BASIC_AMT->text().trimmed(), NumNotEmpty | NumZeroAllowed | NumComma))
        return settings::refuseInput(dedSCLS_BASIC_AMT, QStringLiteral("기본급을 제대로 입력하세요."));
    // From here on the values are read from cdsDef, so an edit missing from this list would be
    // saved with its old value.
    for (widgets::DBEdit *e : { dedSCLS_SAL_CLS_CODE, dedSCLS_SAL_CLS_NAME, dedSCLS_BASIC_AMT, dbeSCLS_CLS_AMT,
             dbeSCLS_TRA_AMT, dbeSCLS_DEV_AMT, dbeSCLS_BUSI_AMT, dbeSCLS_ADJ_AMT })
        e->updateField();
    cdsDef->fieldByName(QStringLiteral("SCLS_BGN_DATE")).setAsString(date);
    const QString step = cdsDef->fieldByName(QStringLiteral("SCLS_SAL_CLS_CODE")).asString().trimmed();
    const bool inserting = Mode == 3;
    // The class comes from the class list only for a new row; an existing row keeps the class it
    // was read with. The duplicate check covers the whole key, so the same step may exist under
    // another class or date.
    if (inserting) {
        cdsDef->fieldByName(QStringLiteral("SCLS_EMP_CLS_CODE"))
            .setAsString(cdsCls->fieldByName(QStringLiteral("DETAIL")).asString());
        db::Query q(dbsDB(),
            QStringLiteral("SELECT 1 FROM QD010MS WHERE SCLS_BGN_DATE = :pSCLS_BGN_DATE AND SCLS_EMP_CLS_CODE = "
                           ":pSCLS_EMP_CLS_CODE"
                           " AND SCLS_SAL_CLS_CODE = :pSCLS_SAL_CLS_CODE"));
        q.bind(QStringLiteral("pSCLS_BGN_DATE"), date)
            .bind(QStringLiteral("pSCLS_EMP_CLS_CODE"),
                cdsDef->fieldByName(QStringLiteral("SCLS_EMP_CLS_CODE")).asString())
            .bind(QStringLiteral("pSCLS_SAL_CLS_CODE"), step);
        q.exec();
        if (q.next()) {
            MsgBox(keyBlock() + QStringLiteral("같은 자료가 이미 존재합니다."), QStringLiteral("중복"), MsgError);
            return;
        }
    }
    // Read after the insert branch, which has only just filled this field for a new record.
    const QString cls = cdsDef->fieldByName(QStringLiteral("SCLS_EMP_CLS_CODE")).asString();
    auto text = [this](const char *f) { return cdsDef->fieldByName(QLatin1String(f)).asString(); };

    // The row, the class allowances and the overtime amount are written in one transaction, so
    // other users do not get the new basic pay committed without the matching allowances.
    dbsDB().beginIfNone();
    // Neither statement writes the five allowances. The update that follows sets them, and it
    // reaches a newly inserted row too because that row has the same date and class.
    db::Query row(dbsDB(),
        inserting ? QStringLiteral(
            "INSERT INTO QD010MS (SCLS_BGN_DATE, SCLS_EMP_CLS_CODE, SCLS_SAL_CLS_CODE, SCLS_BASIC_AMT,"
            " U_EMP_NO, U_DATE, U_IP) VALUES (:pSCLS_BGN_DATE, :pSCLS_EMP_CLS_CODE, :pSCLS_SAL_CLS_CODE,"
            " :pSCLS_BASIC_AMT, :pU_EMP_NO, :pU_DATE, :pU_IP)")
                  : QStringLiteral(
                      "UPDATE QD010MS SET SCLS_BASIC_AMT = :pSCLS_BASIC_AMT, U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE,"
                      " U_IP = :pU_IP WHERE SCLS_BGN_DATE = :pSCLS_BGN_DATE AND SCLS_EMP_CLS_CODE = :pSCLS_EMP_CLS_CODE"
                      " AND SCLS_SAL_CLS_CODE = :pSCLS_SAL_CLS_CODE"));
    row.bind(QStringLiteral("pSCLS_BGN_DATE"), date)
        .bind(QStringLiteral("pSCLS_EMP_CLS_CODE"), cls)
        .bind(QStringLiteral("pSCLS_SAL_CLS_CODE"), step)
        .bind(QStringLiteral("pSCLS_BASIC_AMT"), text("SCLS_BASIC_AMT"));
    forms::bindAudit(row);
    row.exec();
    // Every step of the date and class takes the class's allowances of the saved row.
    db::Query amounts(dbsDB(),
        QStringLiteral("UPDATE QD010MS SET SCLS_CLS_AMT = :pSCLS_CLS_AMT, SCLS_TRA_AMT = :pSCLS_TRA_AMT,"
                       " SCLS_DEV_AMT = :pSCLS_DEV_AMT, SCLS_BUSI_AMT = :pSCLS_BUSI_AMT, SCLS_ADJ_AMT = :pSCLS_ADJ_AMT"
                       " WHERE SCLS_BGN_DATE = :pSCLS_BGN_DATE AND SCLS_EMP_CLS_CODE = :pSCLS_EMP_CLS_CODE"));
    // The parameter names are the column names with a leading p, so SCLS_TRA_AMT fills
    // :pSCLS_TRA_AMT. If a class has steps 01 to 03 and step 02 is saved with a transport amount
    // of 60,000, all three steps get 60,000, while only step 02 gets the new basic pay.
    for (const char *f : kClassAmounts)
        amounts.bind(QStringLiteral("p") + QLatin1String(f), text(f));
    amounts.bind(QStringLiteral("pSCLS_BGN_DATE"), date).bind(QStringLiteral("pSCLS_EMP_CLS_CODE"), cls);
    amounts.exec();
    // The fixed overtime allowance: trunc((basic + position + development) / 209 x hours x 1.5, -1)
    // with 0 fixed hours, so 0 on a step whose three amounts are present and empty otherwise.
    if (cls != kNoOtClass) {
        // Has to follow the update of the allowances, because it reads the position and
        // development amounts just written. With 2,000,000, 100,000 and 50,000 the result is 0; if
        // one of them is NULL the result is NULL, and the total and the pay derived from it are
        // then empty as well.
        db::Query ot(dbsDB(),
            QStringLiteral("UPDATE QD010MS SET SCLS_OT_AMT = (SCLS_BASIC_AMT + SCLS_CLS_AMT + SCLS_DEV_AMT) * 0"
                           " WHERE SCLS_BGN_DATE = :pSCLS_BGN_DATE AND SCLS_EMP_CLS_CODE = :pSCLS_EMP_CLS_CODE"));
        ot.bind(QStringLiteral("pSCLS_BGN_DATE"), date).bind(QStringLiteral("pSCLS_EMP_CLS_CODE"), cls);
        ot.exec();
    }
    cdsDef->post();
    dbsDB().commit();
    SaveOk = 1;
    SetInputState(1);
    // The save may have changed the other steps, and the totals are computed by the SELECT, so the
    // list is read again instead of being patched. The call also sets m_selectedDate from the date
    // list. Any other saved date, even one already listed, then leads to a full search.
    cdsClsAfterScroll();
    // A new base date is listed: the date list is read again and stands on its latest date.
    if (date != m_selectedDate)
        DoSearch();
}

void TfrmQDI010::DoDelete()
{
    rgrDef->setFocus(Qt::OtherFocusReason);
    // The grid is set on the record that will be deleted; recNo() starts at 1 and model rows at 0,
    // so record 1 is row 0.
    rgrDef->setCurrentIndex(rgrDef->model()->index(cdsDef->recNo() - 1, 0));
    if (MsgBox(keyBlock() + QStringLiteral("삭제 하시겠습니까?"), QStringLiteral("삭제"), MsgQuestion) != MsgYes)
        return;
    dbsDB().beginIfNone();
    db::Query q(dbsDB(),
        QStringLiteral(
            "DELETE FROM QD010MS WHERE SCLS_BGN_DATE = :pSCLS_BGN_DATE AND SCLS_EMP_CLS_CODE = :pSCLS_EMP_CLS_CODE"
            " AND SCLS_SAL_CLS_CODE = :pSCLS_SAL_CLS_CODE"));
    // The key is taken from the record and not from the edits, and the same names serve for field
    // and parameter. Only this one step is removed.
    for (const char *f : { "SCLS_BGN_DATE", "SCLS_EMP_CLS_CODE", "SCLS_SAL_CLS_CODE" })
        q.bind(QStringLiteral("p") + QLatin1String(f), cdsDef->fieldByName(QLatin1String(f)).asString());
    q.exec();
    // Each row's totals depend on its own amounts alone, so dropping the record is enough and the
    // remaining steps need no new read.
    cdsDef->deleteRecord();
    dbsDB().commit();
    SaveOk = 1;
    SetInputState(1);
}

void TfrmQDI010::DoExcel()
{
    // The export is titled with date and class, joined by " / "; either part is empty when its
    // list has no current row.
    const QString date = cdsDate->isActive() && !cdsDate->isEmpty()
        ? cdsDate->fieldByName(QStringLiteral("SCLS_BGN_DATE")).asString()
        : QString();
    ExportDataSetToExcel(rgrDef, date + QStringLiteral(" / ") + className());
}

void TfrmQDI010::ControlKeyPress(QWidget *control, QChar &key)
{
    // The filter is not given NumComma, unlike the check in DoSave, which judges the whole text
    // with its separators.
    if (control == dedSCLS_BASIC_AMT)
        NumberKeyFilter(dedSCLS_BASIC_AMT->text(), key, NumZeroAllowed);
    TfrmRecordForm::ControlKeyPress(control, key);
}
