/*
 * Shows a month of contractor headcounts as a calendar of days and, for the day under the cursor,
 * the working and off-duty counts of ten fixed categories. DoSearch fills cdsDate through
 * LoadDays, and scrolling it makes LoadCategories rebuild cdsDef, a single row with numbered
 * columns. DoSave spreads that row back over one table row per category, and DoDelete removes the
 * category rows; both then reload through LoadDays and return to the same day. REG_YN in cdsDef
 * ties the steps together: it decides between insert and update and whether deletion is offered.
 */
#include "facilities/contractors/QII095.h"

#include "facilities/contractors/HeadcountDays.h"
#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Validation.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"

#include <QDate>

using namespace insa;
using forms::Builder;

// The position in this list plus one is the number at the end of the column and control names:
// code '03' sits at index 2 and feeds WORK_CNT3 and HOLI_CNT3. Grid, edits, select and save walk
// the list by index, so they stay in step with one another. The codes are pasted into SQL text in
// LoadCategories and DoDelete, so they must remain plain literals without quotes.
const QVector<QPair<QString, QString>> &TfrmQII095::Categories()
{
    static const QVector<QPair<QString, QString>> categories { { QStringLiteral("01"), QStringLiteral("경비") },
        { QStringLiteral("02"), QStringLiteral("셔틀") }, { QStringLiteral("03"), QStringLiteral("가족호텔") },
        { QStringLiteral("04"), QStringLiteral("케스타호텔") }, { QStringLiteral("05"), QStringLiteral("미화") },
        { QStringLiteral("06"), QStringLiteral("직원숙소") }, { QStringLiteral("07"), QStringLiteral("승강기") },
        { QStringLiteral("08"), QStringLiteral("가스/냉동") }, { QStringLiteral("09"), QStringLiteral("직원식당") },
        { QStringLiteral("10"), QStringLiteral("캐디") } };
    return categories;
}

TfrmQII095::TfrmQII095(QWidget *parent)
    : TfrmHeadcountForm(parent)
{
    setObjectName(QStringLiteral("frmQII095"));
    setWindowTitle(QStringLiteral("용역업체근무관리"));

    Builder lists = Builder(panDisp).row();
    cdsDate = Builder::dataSet(this, QStringLiteral("cdsDate"));
    rgrDate = lists.grid(QStringLiteral("rgrDate"), cdsDate,
        { { QStringLiteral("FDATE"), QStringLiteral("일자"), 80 },
            { QStringLiteral("DAY_OF_WEEK"), QStringLiteral("요일"), 35 },
            { QStringLiteral("WORK_CNT"), QStringLiteral("근무"), 45, QStringLiteral("#,##0") },
            { QStringLiteral("HOLI_CNT"), QStringLiteral("휴무"), 45, QStringLiteral("#,##0") },
            { QStringLiteral("TOT_CNT"), QStringLiteral("계"), 45, QStringLiteral("#,##0") } });
    rgrDate->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rgrDate->setMaximumWidth(280);
    facilities::colourWeekdays(rgrDate, cdsDate);
    // Index 0 gives WORK_CNT1 and HOLI_CNT1, and so on. These names must match the column aliases
    // that LoadCategories builds.
    QVector<widgets::GridColumn> columns;
    for (int i = 0; i < Categories().size(); ++i) {
        const QString n = QString::number(i + 1);
        columns.append({ QStringLiteral("WORK_CNT") + n, Categories()[i].second + QStringLiteral(" 근무"), 60 });
        columns.append({ QStringLiteral("HOLI_CNT") + n, Categories()[i].second + QStringLiteral(" 휴무"), 60 });
    }
    SetRecordList(columns, &lists);

    // The date edit is bound to cdsDate, not cdsDef, so it follows the calendar cursor;
    // InputStateSet keeps it disabled because the day is part of the key.
    Builder in(panInput);
    dedDateFDATE
        = in.dbEdit(QStringLiteral("dedDateFDATE"), QStringLiteral("근무일자"), cdsDate, QStringLiteral("FDATE"), 80);
    Builder head = in.row();
    // The empty label holds the place of the category captions, so that the two headings stand
    // above their edits: 90 for the caption, then 60 and 60.
    head.label(QStringLiteral("lblCategory"), QString())->setFixedWidth(90);
    head.label(QStringLiteral("lblWorkCnt"), QStringLiteral("근무인원"))->setFixedWidth(60);
    head.label(QStringLiteral("lblHoliCnt"), QStringLiteral("휴무인원"))->setFixedWidth(60);
    for (int i = 0; i < Categories().size(); ++i) {
        const QString n = QString::number(i + 1);
        Builder row = in.row();
        row.label(QStringLiteral("lblCategory") + n, Categories()[i].second)->setFixedWidth(90);
        WorkEdits << row.dbEdit(QStringLiteral("dedWORK_CNT") + n, {}, cdsDef, QStringLiteral("WORK_CNT") + n, 60);
        HoliEdits << row.dbEdit(QStringLiteral("dedHOLI_CNT") + n, {}, cdsDef, QStringLiteral("HOLI_CNT") + n, 60);
    }
    // Working edits come first, then off-duty edits; three characters limit a count to 999.
    CountEdits = WorkEdits + HoliEdits;
    for (widgets::DBEdit *e : CountEdits)
        e->setMaxLength(3);
    connect(cdsDate, &data::DataSet::afterScroll, this, widgets::handler(this, &TfrmQII095::cdsDateAfterScroll));
}

void TfrmQII095::FormCreate()
{
    TfrmHeadcountForm::FormCreate();
    InitFormControls(this);
    medSearchWORK_MONT->setText(QDate::currentDate().toString(QStringLiteral("yyyyMM")));
    SetInputState(0);
}

// Empty when no calendar is open or it has no days, so callers can ask at any time.
QString TfrmQII095::currentDay() const
{
    return cdsDate->isActive() && !cdsDate->isEmpty() ? cdsDate->fieldByName(QStringLiteral("FDATE")).asString()
                                                      : QString();
}

// The decision rests on Mode and the loaded row, not on the argument. Both permissions start at 0,
// so Mode 0 or a missing detail row leaves neither.
void TfrmQII095::InputStateSet(int)
{
    dedDateFDATE->setEnabled(false);
    AllowEdit = 0;
    AllowDelete = 0;
    if (Mode != 0 && cdsDef->isActive() && !cdsDef->isEmpty()) {
        AllowEdit = 1;
        // Days are compared as text, which needs the same year-first layout on both sides. If
        // today is 2024-05-10, a registered 2024-05-10 or 2024-05-11 may be deleted, while
        // 2024-05-09 can still be edited but not deleted.
        AllowDelete = currentDay() >= GetToday(true) && Value(QStringLiteral("REG_YN")) == u"Y" ? 1 : 0;
    }
}

void TfrmQII095::DoSearch()
{
    if (!StartSearch())
        return;
    // State 0 applies during the load; LoadCategories sets state 1 itself only when Mode is not 0,
    // so the final call is needed here.
    SetInputState(0);
    LoadDays(QString());
    SetInputState(1);
}

// The left join keeps days without any rows: they show zero counts and REG_YN 'N', since
// COUNT(B.MPCM_DATE) skips unmatched rows. The calendar must be reread after a save or delete
// because its totals are sums made by the database. A non-empty keepDay puts the cursor back on
// that day.
void TfrmQII095::LoadDays(const QString &keepDay)
{
    cdsDate->close();
    // The day totals cover every contractor code of the day.
    db::Query q(dbsDB(),
        QStringLiteral(
            "select D.FDATE, DAY_OF_WEEK(D.FDATE) as DAY_OF_WEEK, "
            "       case when COUNT(B.MPCM_DATE) > 0 then 'Y' else 'N' end as REG_YN, "
            "       COALESCE(SUM(B.MPCM_WORK_CNT), 0) as WORK_CNT, COALESCE(SUM(B.MPCM_HOLI_CNT), 0) as HOLI_CNT, "
            "       COALESCE(SUM(B.MPCM_WORK_CNT), 0) + COALESCE(SUM(B.MPCM_HOLI_CNT), 0) as TOT_CNT "
            "  from %1 D "
            "  left outer join QI090MS B on B.MPCM_DATE = D.FDATE "
            " group by D.FDATE order by D.FDATE")
            .arg(facilities::calendarDaysSQL(m_month)));
    q.exec();
    cdsDate->open(q);
    if (!keepDay.isEmpty())
        cdsDate->locate(QStringLiteral("FDATE"), { keepDay });
    if (cdsDate->isEmpty()) {
        // The detail is loaded without a day so that cdsDef does not keep the counts of an earlier
        // search.
        LoadCategories(QString());
        cdsDate->close();
    } else {
        // Loads the detail for the day the cursor now stands on, whether or not locate moved it.
        cdsDateAfterScroll();
    }
}

void TfrmQII095::cdsDateAfterScroll()
{
    if (cdsDate->isActive() && !cdsDate->isEmpty())
        LoadCategories(currentDay());
}

// An aggregate select without group by returns one row even when nothing matches, so cdsDef has a
// row to type into on an unregistered day. Take a day with code '01' at 5 working and 2 off duty,
// and another code outside the list with 3 working: the calendar shows 8, 2 and 10, while this row
// has WORK_CNT1 = 5, HOLI_CNT1 = 2 and 0 elsewhere. REG_YN counts rows of any code.
void TfrmQII095::LoadCategories(const QString &day)
{
    // One row: per category the counts of its row of the day, 0 when the day has rows but none of
    // the category, nothing when the day has no rows.
    QStringList columns { QStringLiteral("case when COUNT(*) > 0 then 'Y' else 'N' end as REG_YN") };
    for (int i = 0; i < Categories().size(); ++i) {
        const QString n = QString::number(i + 1);
        const QString code = Categories()[i].first;
        // For index 0 and "WORK" the inner case picks MPCM_WORK_CNT of code '01' and the alias
        // becomes WORK_CNT1. The outer case has no else, which is what leaves the count null on a
        // day without rows.
        for (const char *kind : { "WORK", "HOLI" })
            columns << QStringLiteral("case when COUNT(*) > 0 then COALESCE(SUM(case when MPCM_CODE = '%1' then "
                                      "MPCM_%2_CNT end), 0) end as %2_CNT%3")
                           .arg(code, QLatin1String(kind), n);
    }
    cdsDef->close();
    db::Query q(dbsDB(),
        QStringLiteral("select ") + columns.join(QStringLiteral(", "))
            + QStringLiteral(" from QI090MS where MPCM_DATE = :pMPCM_DATE"));
    q.bind(QStringLiteral("pMPCM_DATE"), day);
    q.exec();
    cdsDef->open(q);
    cdsDefAfterScroll();
    // The permissions depend on the day and its REG_YN, so the state is applied again for every
    // newly loaded day.
    if (Mode != 0)
        SetInputState(1);
}

void TfrmQII095::DoSave()
{
    // Text still in an edit must reach cdsDef before Value reads it.
    FlushInput();
    const QString day = currentDay();
    // REG_YN dates from when the day was loaded. For a day that looked empty then, the table is
    // asked again, so that rows added since are reported instead of inserted a second time.
    if (Value(QStringLiteral("REG_YN")) != u"Y") {
        db::Query q(dbsDB(), QStringLiteral("select 1 from QI090MS where MPCM_DATE = :pMPCM_DATE"));
        q.bind(QStringLiteral("pMPCM_DATE"), day);
        q.exec();
        if (q.next()) {
            MsgBox(facilities::dayLine(day)
                    + QStringLiteral(
                        "\r\r같은 자료가 이미 존재합니다.\r(다른 사용자가 해당 자료를 이미 등록하였습니다)"),
                QStringLiteral("중복"), MsgError);
            return;
        }
    }
    // The statements for the ten categories share one transaction, so the day is committed as a
    // whole.
    dbsDB().beginIfNone();
    // A new day gets a row for every category; a registered day changes the rows it has and
    // creates none (a day the monthly entry registered for a few codes keeps only those). The
    // remark that the monthly entry keeps stays.
    const bool registered = Value(QStringLiteral("REG_YN")) == u"Y";
    // Both statements use the same parameter names, so one set of binds serves either. An update
    // for a category without a row matches nothing and passes quietly.
    for (int i = 0; i < Categories().size(); ++i) {
        const QString n = QString::number(i + 1);
        db::Query q(dbsDB(),
            registered ? QStringLiteral("update QI090MS set MPCM_WORK_CNT = :pMPCM_WORK_CNT, MPCM_HOLI_CNT = "
                                        ":pMPCM_HOLI_CNT, U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP "
                                        "where MPCM_CODE = :pMPCM_CODE and MPCM_DATE = :pMPCM_DATE")
                       : QStringLiteral("insert into QI090MS (MPCM_CODE, MPCM_DATE, MPCM_WORK_CNT, MPCM_HOLI_CNT, "
                                        "U_EMP_NO, U_DATE, U_IP) values (:pMPCM_CODE, :pMPCM_DATE, :pMPCM_WORK_CNT, "
                                        ":pMPCM_HOLI_CNT, :pU_EMP_NO, :pU_DATE, :pU_IP)"));
        q.bind(QStringLiteral("pMPCM_CODE"), Categories()[i].first).bind(QStringLiteral("pMPCM_DATE"), day);
        q.bind(QStringLiteral("pMPCM_WORK_CNT"), Value(QStringLiteral("WORK_CNT") + n).trimmed());
        q.bind(QStringLiteral("pMPCM_HOLI_CNT"), Value(QStringLiteral("HOLI_CNT") + n).trimmed());
        forms::bindAudit(q);
        q.exec();
    }
    // Set after the loop, since REG_YN has already chosen the statement; the row is posted before
    // LoadDays closes cdsDef.
    SetValue(QStringLiteral("REG_YN"), QStringLiteral("Y"));
    cdsDef->post();
    dbsDB().commit();
    SaveOk = 1;
    LoadDays(day);
    SetInputState(1);
}

// Needs a registered day and a confirmation. After the reload the day can still read REG_YN 'Y'
// with zero counts, when rows of codes outside the category list remain.
void TfrmQII095::DoDelete()
{
    const QString day = currentDay();
    if (Value(QStringLiteral("REG_YN")) != u"Y") {
        MsgBox(QStringLiteral("삭제할 자료가 없습니다."), QStringLiteral("조건오류"), MsgError);
        return;
    }
    if (MsgBox(facilities::dayLine(day) + QStringLiteral("\r\r삭제 하시겠습니까?"), QStringLiteral("삭제"), MsgQuestion)
        != MsgYes)
        return;
    dbsDB().beginIfNone();
    // Only the category rows: the rows that the monthly entry keeps for contractors stay.
    QStringList codes;
    for (const auto &c : Categories())
        codes << QStringLiteral("'") + c.first + QStringLiteral("'");
    db::Query q(dbsDB(),
        QStringLiteral("delete from QI090MS where MPCM_DATE = :pMPCM_DATE and MPCM_CODE in (%1)")
            .arg(codes.join(u',')));
    q.bind(QStringLiteral("pMPCM_DATE"), day);
    q.exec();
    dbsDB().commit();
    SaveOk = 1;
    LoadDays(day);
    SetInputState(1);
}

void TfrmQII095::DoExcel()
{
    // rgrDef holds the category counts of the chosen day; the calendar of totals is not exported.
    ExportDataSetToExcel(rgrDef, MonthSubtitle(QStringLiteral("근무현황")));
}
