/*
 * Keeps, per department and shift code, the QB010MS rows that say which hours apply from which
 * effective date on. A search fills the department list, and scrolling that list loads the
 * department's rows into the record list, whose current row feeds the input panel. The hours are
 * not typed: leaving the shift edit, and saving once more, copies them from the shift's Q043 code
 * row. Both lists are loaded through the shared qryQuery, so a result must be in its data set
 * before the next statement is prepared. Mode tells a new row (3) from browsing (1) and decides
 * between INSERT and UPDATE in the save.
 */
#include "attendance/plans/QBI010.h"

#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Validation.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "platform/db/Query.h"
#include "platform/widgets/Handlers.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

using namespace insa;
using forms::Builder;

// The data sets exist before the grids and edits that bind to them, and the record list gets its
// fields by hand before the input panel is built, because no query has described them yet. Calls
// on the builders also fix the order of the controls on the screen.
TfrmQBI010::TfrmQBI010(QWidget *parent)
    : TfrmRecordForm(parent)
{
    setObjectName(QStringLiteral("frmQBI010"));
    setWindowTitle(QStringLiteral("부서별 근무시간"));
    // Controls
    Builder s(panSearch);
    medSearchWORK_DATE = s.maskEdit(
        QStringLiteral("medSearchWORK_DATE"), QStringLiteral("기준일자"), QStringLiteral("9999-99-99;1;_"), 90);
    grpSearchLANG_COMP_BA_TYPE = s.add<QGroupBox>(QStringLiteral("grpSearchLANG_COMP_BA_TYPE"));
    grpSearchLANG_COMP_BA_TYPE->setTitle(QStringLiteral("사용 유무"));
    auto *useLayout = new QHBoxLayout(grpSearchLANG_COMP_BA_TYPE);
    auto radio = [&](const char *name, const char *caption) {
        auto *r = new QRadioButton(QString::fromUtf8(caption), grpSearchLANG_COMP_BA_TYPE);
        r->setObjectName(QLatin1String(name));
        useLayout->addWidget(r);
        return r;
    };
    rbtSearchUSE_YN_All = radio("rbtSearchUSE_YN_All", "전체");
    rbtSearchUSE_YN_Y = radio("rbtSearchUSE_YN_Y", "사용");
    rbtSearchUSE_YN_N = radio("rbtSearchUSE_YN_N", "미사용");

    Builder disp(panDisp);
    auto lists = disp.row();
    cdsDept = Builder::dataSet(this, QStringLiteral("cdsDept"));
    widgets::GridColumn sortOrd(QStringLiteral("SORT_ORD"), QString(), 0),
        deptCode(QStringLiteral("DEPT_CODE"), QString(), 0), deptName(QStringLiteral("DEPT_NAME"), QString(), 0);
    // Just R_NAME is seen in the grid. DEPT_CODE and DEPT_NAME are still read from the data set,
    // for the shift-hour query, the save and the Excel export, so the department query must go on
    // selecting them.
    sortOrd.visible = deptCode.visible = deptName.visible = false;
    rgrDept = lists.grid(QStringLiteral("rgrDept"), cdsDept,
        { sortOrd, deptCode, deptName, { QStringLiteral("R_NAME"), QStringLiteral("부서"), 220 } });
    rgrDept->setMaximumWidth(260);
    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    rgrDef = lists.grid(QStringLiteral("rgrDef"), cdsDef,
        { { QStringLiteral("WORK_DATE"), QStringLiteral("적용일자"), 80 },
            { QStringLiteral("WORK_PART"), QStringLiteral("근무조코드"), 70 },
            { QStringLiteral("WORK_PART_NAME"), QStringLiteral("근무조"), 100 },
            { QStringLiteral("WORK_S_TIME"), QStringLiteral("근무시작시간"), 85 },
            { QStringLiteral("WORK_E_TIME"), QStringLiteral("근무마감시간"), 85 },
            { QStringLiteral("WORK_O_TIME"), QStringLiteral("연장적용시간"), 85 },
            { QStringLiteral("WORK_N_TIME"), QStringLiteral("심야적용시간"), 85 } });
    rgrDef->setMinimumWidth(520);
    for (widgets::Grid *g : { rgrDept, rgrDef })
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SetRecordList(cdsDef, rgrDef);
    // Only browsing follows the row (RecordShown): an edit keeps its state while the list moves.
    ScrollSetsState = false;
    // The list's fields, so that the edits know their sizes before the first search.
    for (const auto &[name, size] :
        { std::pair { "WORK_DATE", 10 }, std::pair { "DEPT_CODE", 4 }, std::pair { "WORK_PART", 3 },
            std::pair { "WORK_PART_NAME", 100 }, std::pair { "WORK_S_TIME", 4 }, std::pair { "WORK_E_TIME", 4 },
            std::pair { "WORK_O_TIME", 10 }, std::pair { "WORK_N_TIME", 10 }, std::pair { "USE_YN", 1 } })
        cdsDef->addField(QLatin1String(name), data::FieldType::String, size);
    // The times are stored as four digits without the colon, which is why the fields have size 4
    // and the colon belongs to the mask: 0900 is shown as 09:00.
    for (const char *time : { "WORK_S_TIME", "WORK_E_TIME" })
        cdsDef->fieldByName(QLatin1String(time)).setEditMask(QStringLiteral("99:99;0;"));

    Builder in(panInput);
    medWORK_DATE = in.dateEdit(QStringLiteral("medWORK_DATE"), QStringLiteral("적용일자"));
    auto part = in.row();
    dedWORK_PART = part.dbEdit(
        QStringLiteral("dedWORK_PART"), QStringLiteral("근 무 조"), cdsDef, QStringLiteral("WORK_PART"), 50);
    ppwWORK_PART = part.add<TPopupBtn>(QStringLiteral("ppwWORK_PART"));
    dedWORK_PART_NAME
        = part.dbEdit(QStringLiteral("dedWORK_PART_NAME"), QString(), cdsDef, QStringLiteral("WORK_PART_NAME"), 110);
    auto hours = [&](const char *name, const char *caption, const char *example) {
        auto line = in.row();
        // The control name also gives the field name, by dropping its first three letters:
        // dedWORK_S_TIME binds to WORK_S_TIME and its example label becomes lblExWORK_S_TIME. A
        // control added through this helper must therefore be named after its field.
        auto *e = line.dbEdit(QLatin1String(name), QString::fromUtf8(caption), cdsDef, QLatin1String(name).mid(3), 60);
        line.label(QStringLiteral("lblEx") + QLatin1String(name).mid(3), QString::fromUtf8(example));
        return e;
    };
    dedWORK_S_TIME = hours("dedWORK_S_TIME", "시작시간", "ex) 09:00");
    dedWORK_E_TIME = hours("dedWORK_E_TIME", "마감시간", "ex) 18:00");
    dedWORK_O_TIME = hours("dedWORK_O_TIME", "연장시간", "ex) 2");
    dedWORK_N_TIME = hours("dedWORK_N_TIME", "심야시간", "ex) 2");
    // The hours come from the shift code only.
    for (widgets::DBEdit *e : { dedWORK_PART_NAME, dedWORK_S_TIME, dedWORK_E_TIME, dedWORK_O_TIME, dedWORK_N_TIME })
        e->setReadOnly(true);
    dckUSE_YN = in.dbCheck(QStringLiteral("dckUSE_YN"), QStringLiteral("사용유무"), cdsDef, QStringLiteral("USE_YN"));
    // An edit changes only the in-use flag: date and shift stay.
    SetKeyControls({ medWORK_DATE, dedWORK_PART });

    bbtPrint->hide();
    bbtPreview->hide();
    // Hooks of the controls
    connect(rgrDef, &widgets::Grid::titleClicked, this, widgets::handler(this, &TfrmQBI010::rgrDefColumnTitleClick));
}

// Runs the base set-up first and then hangs the screen's own handlers on the two data sets. The
// department list's scroll hook is what loads the shift hours, so it has to be in place before the
// first search. The screen starts with today as reference date, no filter on the in-use flag and
// input state 0.
void TfrmQBI010::FormCreate()
{
    TfrmRecordForm::FormCreate();
    AfterScroll(cdsDept) = [this](QObject *) { cdsDeptAfterScroll(); };
    AfterInsert(cdsDef) = [this](QObject *sender) { cdsDefAfterInsert(sender); };
    InitFormControls(this, dedWORK_PART, ppwWORK_PART, nullptr, nullptr, cdsDef);
    medSearchWORK_DATE->setText(GetToday(true));
    SetCodePopup(ppwWORK_PART, 18, QString(), {}, 2);
    rbtSearchUSE_YN_All->setChecked(true);
    SetInputState(0);
}

QString TfrmQBI010::field(const char *name) const
{
    return cdsDef->fieldByName(QLatin1String(name)).asString();
}

// The shift's look-up is locked with the shift; the rights of HR and of managers.
void TfrmQBI010::InputStateSet(int state)
{
    // State 3 is the edit of a stored row, where the shift is part of the key. In the other states
    // the look-up stays open, so that a new row can pick its shift.
    ppwWORK_PART->setEnabled(state != 3);
    const bool hr = HasDeptRight(RightAffiliation, {});
    const bool manager = HasDeptRight(RightManager, {});
    // Rights are only taken away here, never given. Without HR or manager rights all four actions
    // go. A manager keeps the edit, which opens the in-use flag, but can neither add nor delete;
    // this second test also applies to a user who holds both rights.
    if (!hr && !manager) {
        AllowAdd = 0;
        AllowEdit = 0;
        AllowDelete = 0;
        AllowExcel = 0;
    }
    if (manager) {
        AllowAdd = 0;
        AllowDelete = 0;
    }
}

void TfrmQBI010::DoSearch()
{
    if (Mode == 3) {
        // New before a list was open: only the selected department's rows are loaded.
        cdsDeptAfterScroll();
        return;
    }
    const QString date = medSearchWORK_DATE->text();
    if (!IsValidDate(date, false)) {
        // A refused date leaves the lists as they are. Mode goes back to 0 and the buttons are set
        // again by hand, because the search ends here without reaching SetInputState.
        Refuse(medSearchWORK_DATE, QStringLiteral("기준일자를 제대로 입력하세요."), QStringLiteral("조건오류"));
        Mode = 0;
        SetButtonState();
        return;
    }
    SetInputState(0);
    // The reference date is used twice: for the department tree as it stood on that day and for
    // the rights filter, so a user gets the departments open to them at that date and not today's.
    qryQuery->prepare(QStringLiteral("SELECT A.SORT_ORD, A.DEPT_CODE, A.DEPT_NAME, A.R_NAME FROM ")
        + DeptAsOfSQL(date, false, true, true) + QStringLiteral(" A WHERE ")
        + DeptRightsFilter(RightAll, 2, {}, false, QStringLiteral("A"), {}, {}, date, date)
        + QStringLiteral(" AND A.DEPT_TYPE <> '0' ORDER BY A.SORT_ORD, A.DEPT_CODE"));
    qryQuery->exec();
    cdsDept->open(*qryQuery); // its first row loads the department's shift hours
    qryQuery->close();
    // A list without rows is closed, so that the isActive() tests in the save and the export are
    // enough to tell whether there is a department to read.
    if (cdsDept->isEmpty())
        cdsDept->close();
    SetInputState(1);
}

void TfrmQBI010::cdsDeptAfterScroll()
{
    if (cdsDept->isActive() && !cdsDept->isEmpty()) {
        // The LEFT JOIN keeps a row whose shift code no longer exists in ZX010MS; it is then
        // listed with an empty shift name instead of disappearing.
        QString sql = QStringLiteral(
            "SELECT A.WORK_DATE, A.DEPT_CODE, A.WORK_PART, K.DETAIL_NAME AS WORK_PART_NAME, A.WORK_S_TIME, "
            "A.WORK_E_TIME, A.WORK_O_TIME, A.WORK_N_TIME, A.USE_YN FROM QB010MS A "
            "LEFT JOIN ZX010MS K ON K.HEAD = 'Q043' AND K.DETAIL = A.WORK_PART WHERE A.DEPT_CODE = :pDEPT_CODE");
        // An empty value stands for the choice of all rows. The condition and its bind below hang
        // on the same test and must stay together, since the parameter exists in the statement
        // only when the condition was added.
        const QString use = rbtSearchUSE_YN_Y->isChecked() ? QStringLiteral("Y")
            : rbtSearchUSE_YN_N->isChecked()               ? QStringLiteral("N")
                                                           : QString();
        if (!use.isEmpty())
            sql += QStringLiteral(" AND A.USE_YN = :pUSE_YN");
        qryQuery->prepare(sql + QStringLiteral(" ORDER BY A.WORK_DATE DESC, A.DEPT_CODE, A.WORK_PART"));
        qryQuery->bind(QStringLiteral("pDEPT_CODE"), cdsDept->fieldByName(QStringLiteral("DEPT_CODE")).asString());
        if (!use.isEmpty())
            qryQuery->bind(QStringLiteral("pUSE_YN"), use);
        qryQuery->exec();
        // Drops a sort chosen by a title click, so that the new department's rows appear in the
        // order of the query, latest effective date first.
        cdsDef->setIndexFieldNames(QString());
        cdsDef->open(*qryQuery); // scrolls the shift-hour list
        qryQuery->close();
    } else {
        cdsDef->close();
        // With no department the list is closed and the scroll step is run by hand, so that the
        // record state follows the now missing row.
        cdsDefAfterScroll();
    }
}

void TfrmQBI010::RecordShown()
{
    // Outside browsing nothing is done: a new row or an edit would otherwise lose its input state
    // when the list scrolls.
    if (Mode == 1)
        SetInputState(1);
}

void TfrmQBI010::cdsDefAfterInsert(QObject *sender)
{
    if (sender != cdsDef)
        return;
    // The date edit is not bound to the data set, unlike the other input controls, so the new
    // row's date is set twice: in the field and in the edit. The save copies the edit back into
    // the field.
    InitNewRecord(this, cdsDef);
    cdsDef->fieldByName(QStringLiteral("WORK_DATE")).setAsString(GetToday(false));
    medWORK_DATE->setText(GetToday(false));
}

// Only the in-use flag is open in an edit, so it takes the focus.
void TfrmQBI010::DoEdit()
{
    // The input state and Mode count differently: state 3 is an edit, while Mode 3 marks a new
    // row, which is what DoSave and DoSearch test.
    SetInputState(3);
    cdsDef->edit();
    dckUSE_YN->setFocus();
}

// Works on the open record only. The typed code is first moved from the edit into the field, then
// trimmed and put in capitals (" a1" becomes "A1"), and the code row is looked up with that value.
// DoSave relies on this having run, as it checks the resulting times.
void TfrmQBI010::copyShiftHours()
{
    if (!cdsDef->isEditing())
        return;
    dedWORK_PART->updateField();
    // Shift codes are kept in capitals, as the look-ups write them.
    data::Field &code = cdsDef->fieldByName(QStringLiteral("WORK_PART"));
    if (code.asString() != code.asString().trimmed().toUpper())
        code.setAsString(code.asString().trimmed().toUpper());
    db::Query q(dbsDB(),
        QStringLiteral(
            "SELECT DETAIL_NAME, ITEM1, ITEM2, ITEM3, ITEM4 FROM ZX010MS WHERE HEAD = 'Q043' AND DETAIL = :pDETAIL"));
    q.bind(QStringLiteral("pDETAIL"), field("WORK_PART")).exec();
    const bool found = q.next();
    // The order must match the SELECT above, because column i goes into field i: DETAIL_NAME to
    // the name, ITEM1 and ITEM2 to start and end, ITEM3 and ITEM4 to overtime and night hours. An
    // unknown code empties all five, so hours of a former code cannot remain.
    const char *fields[] = { "WORK_PART_NAME", "WORK_S_TIME", "WORK_E_TIME", "WORK_O_TIME", "WORK_N_TIME" };
    for (int i = 0; i < 5; ++i)
        cdsDef->fieldByName(QLatin1String(fields[i])).setAsString(found ? q.str(i) : QString());
}

void TfrmQBI010::DoSave()
{
    MaskEditToField(this, medWORK_DATE, cdsDef);
    // Repeated here because a save can start while the shift edit still has the focus. It also
    // runs for an edit, so the UPDATE stores the hours the shift code has now together with the
    // flag.
    copyShiftHours();
    const QString date = medWORK_DATE->text();
    const QString dept = cdsDept->isActive() ? cdsDept->fieldByName(QStringLiteral("DEPT_CODE")).asString() : QString();
    const QString partCode = field("WORK_PART").trimmed();
    const QString input = QStringLiteral("입력오류");
    if (!IsValidDate(date, false))
        return (void)Refuse(medWORK_DATE, QStringLiteral("적용일자를 제대로 입력하세요."), input);
    if (partCode.size() != 2 && partCode.size() != 3)
        return (void)Refuse(dedWORK_PART, QStringLiteral("근무조를 입력하세요."), input);
    // The time edits are read-only, so a bad time sends the user back to the shift code, the place
    // where it can be changed.
    if (!IsValidTime(field("WORK_S_TIME"), false))
        return (void)Refuse(dedWORK_PART, QStringLiteral("시작시간을 제대로 입력하세요."), input);
    if (!IsValidTime(field("WORK_E_TIME"), false))
        return (void)Refuse(dedWORK_PART, QStringLiteral("마감시간을 제대로 입력하세요."), input);
    if (Mode == 3) {
        db::Query same(dbsDB(),
            QStringLiteral("SELECT COUNT(*) FROM QB010MS WHERE WORK_DATE = :pWORK_DATE AND DEPT_CODE = :pDEPT_CODE "
                           "AND WORK_PART = :pWORK_PART"));
        same.bind(QStringLiteral("pWORK_DATE"), date)
            .bind(QStringLiteral("pDEPT_CODE"), dept)
            .bind(QStringLiteral("pWORK_PART"), partCode);
        same.exec();
        if (same.next() && same.int64(0) > 0)
            return (void)Refuse(medWORK_DATE,
                QStringLiteral("적용일 : ") + date + QStringLiteral("\r근무조 : ") + field("WORK_PART_NAME")
                    + QStringLiteral("\r\r같은 자료가 이미 존재합니다."),
                QStringLiteral("중복"));
        // History may only grow forward. With a row effective from 1 March, a new one for 1
        // February is refused and one for 1 April is accepted. MAX gives one row even when nothing
        // matches, so the value itself is tested for being empty.
        db::Query later(dbsDB(),
            QStringLiteral(
                "SELECT MAX(WORK_DATE) FROM QB010MS WHERE DEPT_CODE = :pDEPT_CODE AND WORK_PART = :pWORK_PART "
                "AND WORK_DATE > :pWORK_DATE"));
        later.bind(QStringLiteral("pWORK_DATE"), date)
            .bind(QStringLiteral("pDEPT_CODE"), dept)
            .bind(QStringLiteral("pWORK_PART"), partCode);
        later.exec();
        if (later.next() && !later.str(0).isEmpty())
            return (void)Refuse(medWORK_DATE,
                QStringLiteral("입력하신 적용일(") + date + QStringLiteral(")이 기존의 등록된 적용일(") + later.str(0)
                    + QStringLiteral(")보다 작습니다.\r\r그 이후의 날짜로 변경하시기 바랍니다."),
                QStringLiteral("등록불가;/"));
    }

    db::Connection &db = dbsDB();
    db.beginIfNone();
    // The bind loop below reads the record's fields, so a new row must get its department before
    // it.
    if (Mode == 3)
        cdsDef->fieldByName(QStringLiteral("DEPT_CODE")).setAsString(dept);
    db::Query q(db,
        Mode == 3
            ? QStringLiteral("INSERT INTO QB010MS (WORK_DATE, DEPT_CODE, WORK_PART, WORK_S_TIME, WORK_E_TIME, "
                             "WORK_N_TIME, WORK_O_TIME, USE_YN, U_EMP_NO, U_DATE, U_IP) VALUES (:pWORK_DATE, "
                             ":pDEPT_CODE, :pWORK_PART, :pWORK_S_TIME, :pWORK_E_TIME, :pWORK_N_TIME, :pWORK_O_TIME, "
                             ":pUSE_YN, :pU_EMP_NO, :pU_DATE, :pU_IP)")
            : QStringLiteral("UPDATE QB010MS SET WORK_S_TIME = :pWORK_S_TIME, WORK_E_TIME = :pWORK_E_TIME, "
                             "WORK_N_TIME = :pWORK_N_TIME, WORK_O_TIME = :pWORK_O_TIME, USE_YN = :pUSE_YN, "
                             "U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP WHERE WORK_DATE = :pWORK_DATE "
                             "AND DEPT_CODE = :pDEPT_CODE AND WORK_PART = :pWORK_PART"));
    // Both statements use the same parameter names, which lets one loop serve INSERT and UPDATE.
    // In the UPDATE the date, department and shift select the row and are not changed.
    for (const char *name :
        { "WORK_DATE", "DEPT_CODE", "WORK_PART", "WORK_S_TIME", "WORK_E_TIME", "WORK_N_TIME", "WORK_O_TIME", "USE_YN" })
        q.bind(QStringLiteral("p") + QLatin1String(name), field(name).trimmed());
    forms::bindAudit(q);
    q.exec();
    cdsDef->post();
    db.commit();
    SaveOk = 1;
    SetInputState(1);
}

void TfrmQBI010::DoDelete()
{
    const QString date = field("WORK_DATE");
    // Finds the latest effective date from this row's date on. If it is the row's own date, no
    // later row replaces it and the question warns that it is in use. With rows for March and
    // April, deleting March asks the plain question and deleting April the warning one.
    db::Query latest(dbsDB(),
        QStringLiteral("SELECT MAX(WORK_DATE) FROM QB010MS WHERE DEPT_CODE = :pDEPT_CODE AND WORK_PART = :pWORK_PART "
                       "AND WORK_DATE >= :pWORK_DATE"));
    latest.bind(QStringLiteral("pDEPT_CODE"), cdsDept->fieldByName(QStringLiteral("DEPT_CODE")).asString())
        .bind(QStringLiteral("pWORK_PART"), field("WORK_PART"))
        .bind(QStringLiteral("pWORK_DATE"), date);
    latest.exec();
    const bool current = latest.next() && latest.str(0) == date;
    const QString text = QStringLiteral("적용일 : ") + date + QStringLiteral("\r근무조 : ") + field("WORK_PART_NAME")
        + (current ? QStringLiteral("\r\r현재 사용중인 자료 입니다. 삭제 하시겠습니까?")
                   : QStringLiteral("\r\r삭제 하시겠습니까?"));
    if (MsgBox(text, QStringLiteral("삭제"), MsgQuestion) != MsgYes)
        return;
    db::Connection &db = dbsDB();
    db.beginIfNone();
    db::Query q(db,
        QStringLiteral("DELETE FROM QB010MS WHERE WORK_DATE = :pWORK_DATE AND DEPT_CODE = :pDEPT_CODE AND WORK_PART = "
                       ":pWORK_PART"));
    q.bind(QStringLiteral("pWORK_DATE"), date)
        .bind(QStringLiteral("pDEPT_CODE"), field("DEPT_CODE"))
        .bind(QStringLiteral("pWORK_PART"), field("WORK_PART"));
    q.exec();
    cdsDef->deleteRecord();
    db.commit();
    SaveOk = 1;
    SetInputState(1);
}

void TfrmQBI010::DoExcel()
{
    ExportDataSetToExcel(
        rgrDef, cdsDept->isActive() ? cdsDept->fieldByName(QStringLiteral("DEPT_NAME")).asString() : QString());
}

// The shift fills its hours from its code; the date goes into its field also outside an entry.
void TfrmQBI010::ControlExit(QWidget *control)
{
    TfrmRecordForm::ControlExit(control);
    if (control == dedWORK_PART)
        copyShiftHours();
    else if (control == medWORK_DATE)
        MaskEditToField(this, medWORK_DATE, cdsDef);
}

void TfrmQBI010::ControlKeyDown(QWidget *control, int &key, Qt::KeyboardModifiers shift)
{
    // The key is passed by reference and the base may change it, so the pressed key is kept for
    // the test below.
    const int pressed = key;
    TfrmRecordForm::ControlKeyDown(control, key, shift);
    // Enter runs the search while the search is open to the user.
    if ((pressed == Qt::Key_Return || pressed == Qt::Key_Enter) && bbtSearch->isEnabled() && bbtSearch->isVisible())
        bbtSearchClick();
}

void TfrmQBI010::rgrDefColumnTitleClick(int column)
{
    // Sorting is offered for the shift name and the start time; other titles leave the order
    // alone. Loading another department clears the sort again.
    const QString name = rgrDef->columns().value(column).field;
    if (cdsDef->isActive() && (name == u"WORK_PART_NAME" || name == u"WORK_S_TIME"))
        cdsDef->setIndexFieldNames(name);
}
