/*
 * Shows contractors on the left and the days of the searched month for the selected one on the
 * right, and edits that contractor's headcount per day in QI090MS. DoSearch fills cdsMpcm, and
 * moving in it runs cdsMpcmAfterScroll, which has LoadDays refill cdsDef. REG_YN ties the rest
 * together: LoadDays sets it to Y for days that have a row, and it then decides between insert and
 * update, permits deletion, and is kept current by save and delete. The days depend on m_month and
 * WorkVar, so StartSearch and InitWorkVar must precede LoadDays.
 */
#include "facilities/contractors/QII075.h"

#include "facilities/contractors/HeadcountDays.h"
#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Validation.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"

using namespace insa;
using forms::Builder;

TfrmQII075::TfrmQII075(QWidget *parent)
    : TfrmHeadcountForm(parent)
{
    setObjectName(QStringLiteral("frmQII075"));
    setWindowTitle(QStringLiteral("용역인원 관리"));
    LookupCodesOnExit = true;
    Builder s(panSearch);
    edtSearchMPCM_CODE = s.edit(QStringLiteral("edtSearchMPCM_CODE"), QStringLiteral("용역업체"), 50, 4);
    ppwSearchMPCM_CODE = s.add<TPopupBtn>(QStringLiteral("ppwSearchMPCM_CODE"));
    wlbSearchMPCM_NAME = s.add<widgets::Label>(QStringLiteral("wlbSearchMPCM_NAME"), {}, 140);

    // Both grids go into this one row; passing it to SetRecordList places the day list beside the
    // contractors.
    Builder lists = Builder(panDisp).row();
    cdsMpcm = Builder::dataSet(this, QStringLiteral("cdsMpcm"));
    rgrMpcm = lists.grid(QStringLiteral("rgrMpcm"), cdsMpcm,
        { { QStringLiteral("MPCM_CODE"), QStringLiteral("업체코드"), 60 },
            { QStringLiteral("MPCM_NAME"), QStringLiteral("용역 업체명"), 140 } });
    rgrMpcm->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rgrMpcm->setMaximumWidth(240);
    SetRecordList({ { QStringLiteral("FDATE"), QStringLiteral("근무일자"), 80 },
                      { QStringLiteral("DAY_OF_WEEK"), QStringLiteral("요일"), 40 },
                      { QStringLiteral("MPCM_WORK_CNT"), QStringLiteral("근무인원"), 60 },
                      { QStringLiteral("MPCM_HOLI_CNT"), QStringLiteral("휴무인원"), 60 },
                      { QStringLiteral("MPCM_REM"), QStringLiteral("비고"), 200 } },
        &lists);
    facilities::colourWeekdays(rgrDef, cdsDef);

    Builder in(panInput);
    dedMpcmMPCM_NAME = in.dbEdit(
        QStringLiteral("dedMpcmMPCM_NAME"), QStringLiteral("용역업체"), cdsMpcm, QStringLiteral("MPCM_NAME"));
    dedMpcmMPCM_NAME->setReadOnly(true);
    // Shows FDATE of the day list and not MPCM_DATE, which is null on a day without a headcount
    // row.
    dedFDATE = in.dbEdit(QStringLiteral("dedFDATE"), QStringLiteral("근무일자"), cdsDef, QStringLiteral("FDATE"), 80);
    dedMPCM_WORK_CNT = in.dbEdit(
        QStringLiteral("dedMPCM_WORK_CNT"), QStringLiteral("근무인원"), cdsDef, QStringLiteral("MPCM_WORK_CNT"), 40);
    dedMPCM_HOLI_CNT = in.dbEdit(
        QStringLiteral("dedMPCM_HOLI_CNT"), QStringLiteral("휴무인원"), cdsDef, QStringLiteral("MPCM_HOLI_CNT"), 40);
    // Registers the two edits with the base class, whose ControlKeyPress filters keys for the
    // members of this list.
    CountEdits = { dedMPCM_WORK_CNT, dedMPCM_HOLI_CNT };
    for (widgets::DBEdit *e : CountEdits)
        e->setMaxLength(3);
    dedMPCM_REM
        = in.dbEdit(QStringLiteral("dedMPCM_REM"), QStringLiteral("비   고"), cdsDef, QStringLiteral("MPCM_REM"));
    connect(cdsMpcm, &data::DataSet::afterScroll, this, widgets::handler(this, &TfrmQII075::cdsMpcmAfterScroll));
}

void TfrmQII075::FormCreate()
{
    TfrmHeadcountForm::FormCreate();
    InitFormControls(this, edtSearchMPCM_CODE, ppwSearchMPCM_CODE);
    SetCodePopup(ppwSearchMPCM_CODE, 15, QString(), {}, 2);
    if (!InitWorkVar(WorkVar, QString(), this))
        return;
    medSearchWORK_MONT->setText(WorkVar.CurMonth);
    SetInputState(0);
}

void TfrmQII075::InputStateSet(int)
{
    // The day and the contractor name identify the row and come from the two lists, so they stay
    // disabled in every state.
    dedFDATE->setEnabled(false);
    dedMpcmMPCM_NAME->setEnabled(false);
    AllowEdit = 0;
    AllowDelete = 0;
    // Editing and deleting start out forbidden and are granted again only if a search has given a
    // current day.
    if (Mode != 0 && cdsDef->isActive() && !cdsDef->isEmpty()) {
        // Users of an HR post change any day, others today's and later days only.
        const bool hr = SessionEmpInfo.value(0).AffYN;
        // The dates are compared as text, which gives calendar order because year, month and day
        // stand in that order with fixed width: "2024-05-09" sorts before "2024-05-10".
        if (hr || Value(QStringLiteral("FDATE")) >= GetToday(true)) {
            AllowEdit = 1;
            // A day without a row can be edited, which creates the row, but has nothing to delete.
            AllowDelete = Value(QStringLiteral("REG_YN")) == u"Y" ? 1 : 0;
        }
    }
}

void TfrmQII075::DoSearch()
{
    if (!StartSearch())
        return;
    SetInputState(0);
    // Recomputes the period for the searched month; the contractor query uses its FromDate and
    // ToDate, and LoadDays its PayDay.
    InitWorkVar(WorkVar, m_month, this);
    // Users outside HR without a manager post see the contractors they are in charge of.
    const bool limited = !SessionEmpInfo.value(0).AffYN && !HasDeptRight(RightManager, QString());
    const QString code = edtSearchMPCM_CODE->text().trimmed();
    // A null end date stands for a contract without an end, which the plain comparison alone would
    // leave out.
    QString sql = QStringLiteral(
        "select MPCM_CODE, MPCM_NAME, MPCM_BGN_DATE, MPCM_END_DATE, MPCM_PERS_CNT from QI080MS "
        " where MPCM_BGN_DATE <= :pFROM_DATE and (MPCM_END_DATE >= :pTO_DATE or MPCM_END_DATE is null)");
    // The two optional conditions are added under the same tests that later bind their parameters;
    // the pairs must stay in step, or a parameter is left unbound or bound without a place.
    if (limited)
        sql += QStringLiteral(" and MPCM_MANAGER = :pEMP_NO");
    if (!code.isEmpty())
        sql += QStringLiteral(" and MPCM_CODE = :pMPCM_CODE");
    sql += QStringLiteral(" order by MPCM_CODE");
    cdsMpcm->close();
    db::Query q(dbsDB(), sql);
    q.bind(QStringLiteral("pFROM_DATE"), WorkVar.FromDate).bind(QStringLiteral("pTO_DATE"), WorkVar.ToDate);
    if (limited)
        q.bind(QStringLiteral("pEMP_NO"), SessionEmpNo);
    if (!code.isEmpty())
        q.bind(QStringLiteral("pMPCM_CODE"), code);
    q.exec();
    cdsMpcm->open(q);
    // Even with no contractor found the days of the month are listed, without counts. The emptied
    // list is closed, and methods that read a contractor name test isActive for this case.
    if (cdsMpcm->isEmpty()) {
        LoadDays(QString());
        cdsMpcm->close();
    } else {
        cdsMpcmAfterScroll();
    }
    SetInputState(1);
}

void TfrmQII075::cdsMpcmAfterScroll()
{
    // The empty month covers a refused search: the contractors of the previous search may still be
    // listed, but moving among them loads nothing.
    if (!cdsMpcm->isActive() || cdsMpcm->isEmpty() || m_month.isEmpty())
        return;
    LoadDays(cdsMpcm->fieldByName(QStringLiteral("MPCM_CODE")).asString());
}

void TfrmQII075::LoadDays(const QString &code)
{
    cdsDef->close();
    // Contractor and date stand in the join condition, not in a where clause, so a day without a
    // headcount row survives with null counts and REG_YN N. In a where clause they would drop it,
    // and it could not be filled in.
    db::Query q(dbsDB(),
        QStringLiteral("select case when B.MPCM_CODE is null then 'N' else 'Y' end as REG_YN, B.MPCM_CODE, D.FDATE, "
                       "       DAY_OF_WEEK(D.FDATE) as DAY_OF_WEEK, B.MPCM_DATE, B.MPCM_WORK_CNT, B.MPCM_HOLI_CNT, "
                       "       B.MPCM_REM "
                       "  from %1 D "
                       "  left outer join QI090MS B on B.MPCM_CODE = :pMPCM_CODE and B.MPCM_DATE = D.FDATE "
                       " order by D.FDATE")
            .arg(DateListSQL(m_month, WorkVar.PayDay)));
    q.bind(QStringLiteral("pMPCM_CODE"), code);
    q.exec();
    cdsDef->open(q);
    cdsDefAfterScroll();
    // Moving to another contractor needs the permissions worked out again for the new current day;
    // during a search DoSearch does this itself at the end.
    if (Mode != 0)
        SetInputState(1);
}

QString TfrmQII075::contractorLine() const
{
    // With no contractor the brackets and the name stay empty, so the day can still be reported.
    const bool any = cdsMpcm->isActive() && !cdsMpcm->isEmpty();
    return QStringLiteral("용역업체 : [")
        + (any ? cdsMpcm->fieldByName(QStringLiteral("MPCM_CODE")).asString() : QString()) + QStringLiteral("] ")
        + (any ? cdsMpcm->fieldByName(QStringLiteral("MPCM_NAME")).asString() : QString()) + QStringLiteral("\r")
        + facilities::dayLine(Value(QStringLiteral("FDATE")));
}

void TfrmQII075::DoSave()
{
    FlushInput();
    const QString code = cdsMpcm->isActive() && !cdsMpcm->isEmpty()
        ? cdsMpcm->fieldByName(QStringLiteral("MPCM_CODE")).asString()
        : QString();
    const QString day = Value(QStringLiteral("FDATE"));
    const bool registered = Value(QStringLiteral("REG_YN")) == u"Y";
    // REG_YN dates from when the list was loaded, and another user may have entered the day since.
    // The table is asked again so that the insert does not run into that row.
    if (!registered) {
        db::Query q(
            dbsDB(), QStringLiteral("select 1 from QI090MS where MPCM_CODE = :pMPCM_CODE and MPCM_DATE = :pMPCM_DATE"));
        q.bind(QStringLiteral("pMPCM_CODE"), code).bind(QStringLiteral("pMPCM_DATE"), day);
        q.exec();
        if (q.next()) {
            MsgBox(contractorLine()
                    + QStringLiteral(
                        "\r\r같은 자료가 이미 존재합니다.\r(다른 사용자가 해당 자료를 이미 등록하였습니다)"),
                QStringLiteral("중복"), MsgError);
            return;
        }
    }
    dbsDB().beginIfNone();
    // Insert and update take the same parameters, so one set of binds serves both.
    db::Query q(dbsDB(),
        registered
            ? QStringLiteral("update QI090MS set MPCM_WORK_CNT = :pMPCM_WORK_CNT, MPCM_HOLI_CNT = :pMPCM_HOLI_CNT, "
                             "MPCM_REM = :pMPCM_REM, U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP "
                             "where MPCM_CODE = :pMPCM_CODE and MPCM_DATE = :pMPCM_DATE")
            : QStringLiteral("insert into QI090MS (MPCM_CODE, MPCM_DATE, MPCM_WORK_CNT, MPCM_HOLI_CNT, MPCM_REM, "
                             "U_EMP_NO, U_DATE, U_IP) values (:pMPCM_CODE, :pMPCM_DATE, :pMPCM_WORK_CNT, "
                             ":pMPCM_HOLI_CNT, :pMPCM_REM, :pU_EMP_NO, :pU_DATE, :pU_IP)"));
    q.bind(QStringLiteral("pMPCM_CODE"), code).bind(QStringLiteral("pMPCM_DATE"), day);
    for (const char *column : { "MPCM_WORK_CNT", "MPCM_HOLI_CNT", "MPCM_REM" })
        q.bind(QStringLiteral("p") + QLatin1String(column), Value(QLatin1String(column)).trimmed());
    forms::bindAudit(q);
    q.exec();
    // Brings the local row to the state a reload would give. Without Y in REG_YN a second save
    // would try to insert again and be refused as a duplicate, and the day could not be deleted.
    SetValue(QStringLiteral("MPCM_CODE"), code);
    SetValue(QStringLiteral("MPCM_DATE"), day);
    SetValue(QStringLiteral("REG_YN"), QStringLiteral("Y"));
    cdsDef->post();
    dbsDB().commit();
    SaveOk = 1;
    SetInputState(1);
}

void TfrmQII075::DoDelete()
{
    // Guards the deletion itself, in addition to AllowDelete from InputStateSet.
    if (Value(QStringLiteral("REG_YN")) != u"Y") {
        MsgBox(QStringLiteral("삭제할 자료가 없습니다."), QStringLiteral("조건오류"), MsgError);
        return;
    }
    if (MsgBox(contractorLine() + QStringLiteral("\r\r삭제 하시겠습니까?"), QStringLiteral("삭제"), MsgQuestion)
        != MsgYes)
        return;
    dbsDB().beginIfNone();
    db::Query q(
        dbsDB(), QStringLiteral("delete from QI090MS where MPCM_CODE = :pMPCM_CODE and MPCM_DATE = :pMPCM_DATE"));
    q.bind(QStringLiteral("pMPCM_CODE"), cdsMpcm->fieldByName(QStringLiteral("MPCM_CODE")).asString())
        .bind(QStringLiteral("pMPCM_DATE"), Value(QStringLiteral("FDATE")));
    q.exec();
    // The day stays listed, unregistered and without counts.
    cdsDef->edit();
    // Clears what came from the deleted row and leaves FDATE and DAY_OF_WEEK, which belong to the
    // calendar. With N in REG_YN the next save of this day inserts again.
    for (const char *column : { "MPCM_CODE", "MPCM_DATE", "MPCM_WORK_CNT", "MPCM_HOLI_CNT", "MPCM_REM" })
        SetValue(QLatin1String(column), QString());
    SetValue(QStringLiteral("REG_YN"), QStringLiteral("N"));
    cdsDef->post();
    dbsDB().commit();
    SaveOk = 1;
    // The current row has not moved, so the scroll handling is run by hand after its values
    // changed; SetInputState then withdraws the permission to delete.
    cdsDefAfterScroll();
    SetInputState(1);
}

void TfrmQII075::DoExcel()
{
    // Exports the days of the selected contractor only, with its name as the tail of the subtitle,
    // or an empty tail when there is none.
    ExportDataSetToExcel(rgrDef,
        MonthSubtitle(cdsMpcm->isActive() && !cdsMpcm->isEmpty()
                ? cdsMpcm->fieldByName(QStringLiteral("MPCM_NAME")).asString()
                : QString()));
}
