/*
 * Runs a day-by-day attendance entry screen whose lists are chained: a scroll in the days reopens
 * the departments, a scroll in the departments reopens the people, and a scroll in the people
 * refreshes the input panel. FRemember breaks that chain while a list is being reopened, and the
 * remembered department and row are updated only while it is on. Changes to stored rows go through
 * the shared connection from dbsDB(): a transaction is begun if none is open, the work is done,
 * then the commit is followed by SaveOk = 1. The DayRows settings supply the table, column and
 * title names, so one set of statements serves different tables.
 */
#include "workforce/DayEntryForm.h"

#include "workforce/DayGrids.h"

#include "framework/binding/Binding.h"
#include "framework/binding/ControlEvents.h"
#include "framework/forms/DailyLists.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/FlagMark.h"
#include "framework/lib/MsgBox.h"
#include "framework/lookup/PopupBtn.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Panel.h"

#include <QMenu>
#include <QVBoxLayout>

using namespace insa;
using forms::Builder;

TDayEntryForm::TDayEntryForm(QWidget *parent, attendance::DayRows rows)
    : TfrmRecordForm(parent)
    , FRows(std::move(rows))
{
    Builder s(panSearch);
    medSearchWORK_MONT = attendance::addMonthEdit(s);
    Builder disp(panDisp);
    chkAllView = disp.check(QStringLiteral("chkAllView"), QStringLiteral("전체보기"));
    cdsDate = Builder::dataSet(this, QStringLiteral("cdsDate"));
    cdsDept = Builder::dataSet(this, QStringLiteral("cdsDept"));
    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    cdsNon = Builder::dataSet(this, QStringLiteral("cdsNon"));
}

void TDayEntryForm::addListPanel(Builder &disp, const QList<widgets::GridColumn> &columns)
{
    panResult = disp.panel(QStringLiteral("panResult"), widgets::Panel::Bevel::Raised);
    Builder result(panResult, new QVBoxLayout(panResult));
    rgrNon = result.grid(QStringLiteral("rgrNon"), cdsNon, columns);
    bbt_Cal_Cancel = result.button(QStringLiteral("bbt_Cal_Cancel"), QStringLiteral("취소(F8)"));
    panResult->hide();
    // rgrDate and rgrDept start out null and this loop dereferences them, so the derived
    // constructor must have assigned them, and rgrDef, by this point.
    for (widgets::Grid *g : { rgrDate, rgrDept, rgrDef, rgrNon })
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SetRecordList(cdsDef, rgrDef);
    connect(bbt_Cal_Cancel, &QPushButton::clicked, this, widgets::handler(this, &TDayEntryForm::bbt_Cal_CancelClick));
    connect(chkAllView, &QCheckBox::toggled, this, widgets::handler(this, &TDayEntryForm::chkAllViewClick));
    connect(rgrDef, &QAbstractItemView::doubleClicked, this, widgets::handler(this, &TDayEntryForm::rgrDefDblClick));
}

void TDayEntryForm::addShiftInputs(Builder &in)
{
    const workforce::ShiftLine shift = workforce::addShiftLine(in, cdsDef);
    dedWORK_PART = shift.code;
    ppwWORK_PART = shift.lookup;
    dedWORK_PART_NAME = shift.name;
    dedATTE_TIME = in.dbEdit(
        QStringLiteral("dedATTE_TIME"), QStringLiteral("출근시간"), cdsDef, QStringLiteral("ATTE_TIME"), 60);
    dedLEAV_TIME = in.dbEdit(
        QStringLiteral("dedLEAV_TIME"), QStringLiteral("퇴근시간"), cdsDef, QStringLiteral("LEAV_TIME"), 60);
}

void TDayEntryForm::addQuickEntry()
{
    bbtPic_Del = addBarButton(QStringLiteral("bbtPic_Del"), QStringLiteral("사진삭제"));
    bbtPic_Del->hide();
    // FGridMenu is passed by address: addDayMenus puts the kind menu in it, and the context menu
    // handler reads it again at each request, so a later change in rgrDefMouseDown takes effect
    // without reconnecting.
    const workforce::DayMenus menus = workforce::addDayMenus(
        this, rgrDef, &FGridMenu, [this](int column) { rgrDefMouseDown(column); },
        [this](QAction *item) { PopupItemClick(item); });
    popWork = menus.work;
    popPart = menus.part;
    for (widgets::Grid *g : { rgrDef, rgrNon })
        connect(g, &widgets::Grid::titleClicked, this,
            widgets::handler(this, [this, g](int column) { rgrDefColumnTitleClick(g, column); }));
}

bool TDayEntryForm::hrUser() const
{
    return HasDeptRight(RightAffiliation, {});
}

QString TDayEntryForm::day() const
{
    // A closed or empty day list gives an empty string, which callers such as the after-scroll
    // handler take as "no day chosen".
    return cdsDate->isActive() && !cdsDate->isEmpty() ? cdsDate->fieldByName(QStringLiteral("FDATE")).asString()
                                                      : QString();
}

QString TDayEntryForm::dept(const char *field) const
{
    return cdsDept->isActive() && !cdsDept->isEmpty() ? cdsDept->fieldByName(QLatin1String(field)).asString()
                                                      : QString();
}

QString TDayEntryForm::cur(const char *field) const
{
    return cdsDef->fieldByName(QLatin1String(field)).asString();
}

void TDayEntryForm::setCur(const char *field, const QString &value)
{
    cdsDef->fieldByName(QLatin1String(field)).setAsString(value);
}

QString TDayEntryForm::rowLine() const
{
    return FRows.keyCaption + QStringLiteral(" : [") + cdsDef->fieldByName(FRows.key).asString() + QStringLiteral("] ")
        + cdsDef->fieldByName(FRows.name).asString() + QStringLiteral("\r");
}

void TDayEntryForm::watchDayLists()
{
    // cdsDef is not wired here, because its scroll has the overload without parameters, which
    // passes cdsDef on as the sender.
    for (data::DataSet *list : { cdsDate, cdsDept })
        AfterScroll(list) = [this](QObject *sender) { cdsDefAfterScroll(sender); };
}

void TDayEntryForm::cdsDefAfterScroll()
{
    cdsDefAfterScroll(cdsDef);
}

void TDayEntryForm::cdsDefAfterScroll(QObject *sender)
{
    if (sender == cdsDate) {
        // With FRemember off, the scrolls that a reopening list fires stop here instead of
        // reopening the departments for each position passed.
        if (FRemember)
            openDepts();
        return;
    }
    // Kept in a local because dept() takes a raw pointer, which must stay valid for both calls
    // below.
    const QByteArray deptKey = FRows.deptKey.toLatin1();
    if (sender == cdsDept) {
        if (FRemember) {
            // An empty key is not remembered: a day without departments leaves the earlier choice
            // in place for the next day that has it.
            if (!dept(deptKey.constData()).isEmpty())
                FRememberDept = dept(deptKey.constData());
            // The shift menu depends on the department, so it is refilled here, before the people
            // of that department are read.
            fillPartMenu();
            openRows();
        }
        return;
    }
    if (sender != cdsDef)
        return;
    FDateText->setText(day());
    // The weekday is read only when day() has a value, since cdsDate may be closed or empty when
    // the people's list scrolls.
    dtxDAY_OF_WEEK->setText(
        day().isEmpty() ? QString() : cdsDate->fieldByName(QStringLiteral("DAY_OF_WEEK")).asString());
    // Positions passed while FRemember is off are not recorded; otherwise reopening the list would
    // overwrite the very person it should return to.
    if (FRemember && cdsDef->isActive() && !cdsDef->isEmpty())
        FRememberRow = cdsDef->fieldByName(FRows.key).asString();
    TfrmRecordForm::cdsDefAfterScroll();
}

void TDayEntryForm::fillPartMenu()
{
    attendance::fillShiftMenu(popPart, dept(FRows.deptKey.toLatin1().constData()));
}

void TDayEntryForm::exitControl(QWidget *control)
{
    TfrmEnabledExit::ControlExit(control);
    if (control == dedWORK_PART && (Mode == 2 || Mode == 3) && cdsDef->isEditing()) {
        // The typed text goes to the field first, so that fillShiftHours works from the new shift
        // code and not from the one the row held before.
        dedWORK_PART->updateField();
        fillShiftHours();
    }
}

bool TDayEntryForm::editRefused()
{
    if (CheckEditable(QStringLiteral("수정")))
        return false;
    // Mode has to go back together with the input state: exitControl tests Mode for 2 or 3 when it
    // decides whether to fill the shift's hours.
    Mode = 1;
    SetInputState(1);
    return true;
}

void TDayEntryForm::PopupItemClick(QAction *item)
{
    if (!item || !hrUser() || !cdsDef->isActive() || cdsDef->isEmpty())
        return;
    DoEdit();
    // DoEdit may end without opening the row, for instance after a refusal; the menu item is then
    // dropped.
    if (!cdsDef->isEditing())
        return;
    applyMenuItem(item);
    DoSave();
    // A row still being edited after DoSave was not saved. Its change is cancelled, so a quick
    // entry never leaves the row half edited.
    if (cdsDef->isEditing()) {
        cdsDef->cancel();
        SetInputState(1);
    }
}

void TDayEntryForm::applyMenuItem(QAction *) { }

void TDayEntryForm::generateRows(QString question, const std::function<void(db::Connection &)> &write)
{
    // The day is copied before anything is reread, so the question, the wait window and the final
    // message all name the same day.
    const QString d = day();
    question += QStringLiteral("\r미입력된 근태 자료를 생성 하시겠습니까?");
    if (MsgBox(question, QStringLiteral("근태생성"), MsgQuestion) != MsgYes)
        return;
    {
        // The inner block ends before the final message, which closes the wait window first. If
        // `write` throws, the commit, the reread and that message are skipped and SaveOk stays 0.
        widgets::WaitWindowGuard wait(QStringLiteral("[") + d + QStringLiteral("] 근태자료 생성중 입니다."));
        SaveOk = 0;
        db::Connection &db = dbsDB();
        db.beginIfNone();
        write(db);
        db.commit();
        SaveOk = 1;
        openDepts();
    }
    MsgBox(QStringLiteral("[") + d + QStringLiteral("] 근태자료 생성이 완료 되었습니다."), QStringLiteral("근태생성"),
        MsgInformation);
}

bool TDayEntryForm::deleteRow(const std::function<bool()> &refused, std::initializer_list<const char *> cleared,
    std::initializer_list<const char *> flags)
{
    // The list also holds people without a stored row for the day; only REG_YN "Y" means there is
    // something to delete.
    if (cur("REG_YN") != QLatin1String("Y")) {
        MsgBox(QStringLiteral("미 등록된 자료입니다."), QStringLiteral("삭제불가"), MsgError);
        return false;
    }
    if (!CheckEditable(QStringLiteral("삭제")))
        return false;
    if (refused && refused())
        return false;
    const QString date = cdsDef->fieldByName(FRows.date).asString();
    const QString head = rowLine() + QStringLiteral("근태일자 : ") + date + QStringLiteral("\r")
        + QStringLiteral("근태구분 : ") + cdsDef->fieldByName(FRows.kindName).asString() + QStringLiteral("\r\r");
    // The team leader's approval changes only the wording, and only for an hrUser: the question
    // then says that the row is already approved.
    const bool teamApproved = hrUser() && cur("TEAM_APPR_YN") == QLatin1String("Y");
    const QString question = teamApproved
        ? head + QStringLiteral("이미 팀장 결재가 완료 되었습니다.\r정말 삭제 하시겠습니까?")
        : head + QStringLiteral("삭제 하시겠습니까?");
    if (MsgBox(question, QStringLiteral("삭제"), MsgQuestion) != MsgYes)
        return false;
    db::Connection &db = dbsDB();
    db.beginIfNone();
    // Placeholders can stand for values but not for table or column names, so the names come from
    // FRows through arg() and the date and person are bound.
    db::Query q(
        db, QStringLiteral("DELETE FROM %1 WHERE %2 = :pDATE AND %3 = :pKEY").arg(FRows.table, FRows.date, FRows.key));
    q.bind(QStringLiteral("pDATE"), date).bind(QStringLiteral("pKEY"), cdsDef->fieldByName(FRows.key).asString());
    q.exec();
    // The person stays in the list after the delete. The row is turned back into an unregistered
    // one, so it can be entered again without rereading the list.
    cdsDef->edit();
    setCur("REG_YN", QStringLiteral("N"));
    for (const char *field : cleared)
        setCur(field, QString());
    for (const char *flag : flags) {
        setCur(flag, QStringLiteral("N"));
        // Each flag has a mark field of the same name with another ending: TEAM_APPR_YN, for
        // example, pairs with TEAM_APPR_OX. A flag passed here must have such a partner in the
        // list.
        setCur(QByteArray(flag).replace("_YN", "_OX").constData(), lib::kMarkNo);
    }
    rowWritten(db);
    return true;
}

void TDayEntryForm::deletePhotos(const QString &date)
{
    if (!CheckEditable(QStringLiteral("삭제")))
        return;
    if (MsgBox(
            rowLine() + QStringLiteral("근태일자 : ") + date + QStringLiteral("\r출퇴근 사진을\r\r삭제 하시겠습니까?"),
            QStringLiteral("삭제"), MsgQuestion)
        != MsgYes)
        return;
    const QString person = cdsDef->fieldByName(FRows.key).asString();
    db::Connection &db = dbsDB();
    db.beginIfNone();
    // Both tables are cleared in the same transaction with a single commit after the loop, so a
    // failure in the second delete does not leave the first one committed alone.
    for (const char *table : { "QB090MS", "QZ010MS" }) {
        db::Query q(db,
            QStringLiteral("DELETE FROM %1 WHERE WORK_DATE = :pWORK_DATE AND EMP_NO = :pEMP_NO")
                .arg(QLatin1String(table)));
        q.bind(QStringLiteral("pWORK_DATE"), date).bind(QStringLiteral("pEMP_NO"), person).exec();
    }
    db.commit();
    SaveOk = 1;
    SetInputState(1);
    // Nothing in cdsDef was edited, so the people are reread to show the row without its clock-in
    // data.
    openRows();
}

void TDayEntryForm::rowWritten(db::Connection &db)
{
    cdsDef->post();
    db.commit();
    SaveOk = 1;
    SetInputState(1);
}

void TDayEntryForm::bbt_Cal_CancelClick()
{
    cdsNon->close();
    panResult->hide();
}

void TDayEntryForm::chkAllViewClick()
{
    rgrDate->setVisible(!chkAllView->isChecked());
    rgrDept->setVisible(!chkAllView->isChecked());
}

void TDayEntryForm::rgrDefMouseDown(int column)
{
    // The column is recognised by its title, so the derived screen's titles must match these texts
    // exactly. A press in another column keeps the menu chosen before.
    const QString title = rgrDef->column(column).title;
    if (title == QStringLiteral("근태구분"))
        FGridMenu = popWork;
    else if (title == QStringLiteral("근무조"))
        FGridMenu = popPart;
}

void TDayEntryForm::rgrDefColumnTitleClick(widgets::Grid *grid, int column)
{
    const widgets::GridColumn &c = grid->column(column);
    // The condition picks a rule by grid: rgrDef sorts on the titles in FRows.sortTitles, the
    // other grid on "성명" alone. A click on another title leaves the order as it is.
    if (grid == rgrDef ? !FRows.sortTitles.contains(c.title) : c.title != QStringLiteral("성명"))
        return;
    grid->dataSet()->setIndexFieldNames(c.field);
}
