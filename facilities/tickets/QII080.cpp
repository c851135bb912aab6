/*
 * Lists departments, their employees and each employee's passes in three dependent grids, issues
 * new passes against the accumulated rest days, and prints them. A search fills the departments,
 * then openEmployees fills the second list and calls openPasses for the third, so a reload at one
 * level renews the levels below it. These loads share qryQuery, which is closed after each use,
 * and take their period from WorkVar, which FormCreate has to fill first. Issuing runs a stored
 * procedure and then prints; the print counts rise only once the print dialog has gone through.
 */
#include "facilities/tickets/QII080.h"

#include "facilities/tickets/QIP080.h"
#include "framework/binding/Binding.h"
#include "framework/binding/ControlEvents.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/ScreenGate.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/widgets/CellStyle.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/Panel.h"

#include <QHBoxLayout>
#include <QPrinter>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace insa;
using forms::Builder;

namespace {

// The employee's department by his latest confirmed order on or before the period's last day.
QString deptAtEndSql(const QString &empColumn)
{
    // The fragment refers to :pEND_DATE, so a statement that embeds it has to bind that name, as
    // DoSearch and openEmployees do.
    return AnnAsOfSQL(SqlExpr(empColumn), SqlExpr(":pEND_DATE"), QStringLiteral("ANN_AFF_DEPT_CODE"));
}

} // namespace

// A pass printed once stays plain. A count of 0 (not yet printed), 2 or more (printed again) or an
// empty cell is coloured.
void passCountCellStyle(const QString &text, widgets::CellStyle &style)
{
    if (text != QStringLiteral("1"))
        style.background = QColor(200, 220, 255);
}

TfrmQII080::TfrmQII080(QWidget *parent)
    : TfrmListForm(parent)
{
    setObjectName(QStringLiteral("frmQII080"));
    setWindowTitle(QStringLiteral("직원가족 시설이용권 발급"));

    Builder s(panSearch);
    edtSearchEMP_NO = s.edit(QStringLiteral("edtSearchEMP_NO"), QStringLiteral("사원번호"), 80, 8);
    ppwSearchEMP_NO = s.add<TPopupBtn>(QStringLiteral("ppwSearchEMP_NO"));
    wlbSearchEMP_K_NAME = s.label(QStringLiteral("wlbSearchEMP_K_NAME"), QString());
    wlbSearchEMP_K_NAME->setMinimumWidth(70);

    Builder disp(panDisp);
    auto lists = disp.row();
    // Each list gets a panel with its own vertical layout. A width of 0 sets no maximum, which
    // leaves the remaining space to the passes.
    auto listPanel = [&](const char *name, int width) {
        widgets::Panel *panel = lists.panel(QLatin1String(name));
        if (width > 0)
            panel->setMaximumWidth(width);
        return Builder(panel, new QVBoxLayout(panel));
    };
    cdsDept = Builder::dataSet(this, QStringLiteral("cdsDept"));
    rgrDept = listPanel("Panel1", 300)
                  .grid(QStringLiteral("rgrDept"), cdsDept,
                      { { QStringLiteral("R_NAME"), QStringLiteral("부서"), 200 },
                          { QStringLiteral("EMP_CNT"), QStringLiteral("인원"), 45 } });
    cdsEmp = Builder::dataSet(this, QStringLiteral("cdsEmp"));
    widgets::GridColumn rest(QStringLiteral("R_ACCU_HOLI"), QStringLiteral("잔여적치휴무"), 85, QStringLiteral("#0.0"));
    rest.alignment = Qt::AlignRight | Qt::AlignVCenter;
    rgrEmp = listPanel("Panel2", 400)
                 .grid(QStringLiteral("rgrEmp"), cdsEmp,
                     { { QStringLiteral("EMP_NO"), QStringLiteral("사원번호"), 75 },
                         { QStringLiteral("EMP_K_NAME"), QStringLiteral("성명"), 70 },
                         { QStringLiteral("ANN_POS_NAME"), QStringLiteral("직위"), 70 }, rest });
    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    widgets::GridColumn count(QStringLiteral("ISSU_CNT"), QStringLiteral("발급횟수"), 70);
    count.alignment = Qt::AlignCenter;
    rgrDef = listPanel("Panel3", 0)
                 .grid(QStringLiteral("rgrDef"), cdsDef,
                     { { QStringLiteral("ISSU_DATE"), QStringLiteral("발급일자"), 90 },
                         { QStringLiteral("ISSU_NO"), QStringLiteral("발급번호"), 90 }, count });
    for (widgets::Grid *g : { rgrDept, rgrEmp, rgrDef })
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The lists stay listed when browsing ends; the passes give the count.
    for (data::DataSet *list : { cdsDept, cdsEmp, cdsDef })
        AddList(list, AtBrowseEnd::Keep);
    SetCountedList(cdsDef);
    panInput->hide();

    // Passes come into being only through "신규발급", so the toolbar's editing, preview and export
    // buttons are both hidden and disabled, and their Allow flags are cleared as well.
    for (widgets::Button *b : { bbtSave, bbtDelete, bbtAdd, bbtEdit, bbtPreview, bbtExcel }) {
        b->hide();
        b->setEnabled(false);
    }
    AllowAdd = AllowEdit = AllowDelete = AllowPreview = AllowExcel = 0;
    bbtPrint->setText(QStringLiteral("재발급"));
    // The copies and "신규발급" beside the toolbar.
    speCopies = new QSpinBox(panButtons);
    speCopies->setObjectName(QStringLiteral("speCopies"));
    speCopies->setRange(1, 99);
    speCopies->setValue(1);
    auto *copiesCaption = new widgets::Label(panButtons);
    copiesCaption->setText(QStringLiteral("발급부수"));
    // Each insertion goes directly before the close button, so the later one lands to the right of
    // the earlier: caption, spin box, close.
    QBoxLayout *bar = panButtons->contentLayout();
    bar->insertWidget(bar->indexOf(bbtClose), copiesCaption);
    bar->insertWidget(bar->indexOf(bbtClose), speCopies);
    bbtNewPrint = addBarButton(QStringLiteral("bbtNewPrint"), QStringLiteral("신규발급"));

    // Column 2 is ISSU_CNT in the column list given to rgrDef above; moving that column means
    // changing this number too. The row is checked against the dataset before its text is read.
    rgrDef->setDrawCellHandler([this](int row, int column, widgets::CellStyle &style) {
        if (column == 2 && cdsDef->isActive() && row >= 0 && row < cdsDef->recordCount())
            passCountCellStyle(cdsDef->textAt(row, cdsDef->fieldByName(QStringLiteral("ISSU_CNT")).index()), style);
    });
    connect(bbtNewPrint, &QAbstractButton::clicked, this, widgets::handler(this, &TfrmQII080::bbtNewPrintClick));
}

// The pay month is found in two steps: InitWorkVar without a month yields CurMonth, and the second
// call loads the values for that month. If the HR check or either call fails, the method returns
// before the popup and the list state are set up.
void TfrmQII080::FormCreate()
{
    TfrmListForm::FormCreate();
    // The flags are cleared again here so that they are 0 whatever the base's FormCreate did with
    // them.
    AllowAdd = AllowEdit = AllowDelete = AllowPreview = AllowExcel = 0;
    AfterScroll(cdsDef) = [this](QObject *sender) { cdsDefAfterScroll(sender); };
    OnMouseUp(ppwSearchEMP_NO) = [this](QObject *) { ppwSearchEMP_NOMouseUp(); };
    InitFormControls(this, edtSearchEMP_NO, ppwSearchEMP_NO, nullptr, nullptr, cdsDef);
    if (!CheckHrScreen(this))
        return;
    // The working month of the current pay month, for every check and list of this screen.
    if (!InitWorkVar(WorkVar, QString(), this) || !InitWorkVar(WorkVar, WorkVar.CurMonth, this))
        return;
    speCopies->setValue(1);
    SetEmpPopup(ppwSearchEMP_NO, {}, 1, 2, {}, false, {}, {}, {}, 2);
    RefreshListState();
}

// The popup is set up anew on each use so that its search runs over the period now in WorkVar.
// ControlExit calls this as well, which gives a typed number and the popup the same conditions.
void TfrmQII080::ppwSearchEMP_NOMouseUp()
{
    SetEmpPopup(ppwSearchEMP_NO, SqlExpr(" and A.EMP_KIND_CODE <> '01' "), 1, 2, {}, true, {}, WorkVar.FromDate,
        WorkVar.ToDate, 2);
    SetPopupParams(this, ppwSearchEMP_NO);
}

// The search number is looked up among the employees in service during the pay period.
void TfrmQII080::ControlExit(QWidget *control)
{
    TfrmZQI020::ControlExit(control);
    // The popup's settings are renewed before the binding handles the exit, so that the lookup of
    // the typed number uses the current period.
    if (control == edtSearchEMP_NO)
        ppwSearchEMP_NOMouseUp();
    binding::controlExit(this, control);
}

void TfrmQII080::ControlKeyDown(QWidget *control, int &key, Qt::KeyboardModifiers shift)
{
    TfrmZQI020::ControlKeyDown(control, key, shift);
    // Enter inside the search panel starts the search, but only while the search button is
    // enabled. Elsewhere the key keeps its normal effect.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && control && panSearch->isAncestorOf(control)
        && bbtSearch->isEnabled()) {
        // The key is passed by reference; setting it to 0 marks it as used up before the search
        // runs.
        key = 0;
        bbtSearchClick();
    }
}

// Gives an empty text when the employee list is closed or has no rows. Callers rely on this: an
// empty EMP_NO means that no employee is chosen, and an empty balance converts to 0.
QString TfrmQII080::emp(const char *field) const
{
    return cdsEmp->isActive() && !cdsEmp->isEmpty() ? cdsEmp->fieldByName(QLatin1String(field)).asString() : QString();
}

// In service during the current pay period, executives left out, only the typed employee.
QString TfrmQII080::employeeConditions() const
{
    // The fragment expects QA010MS under the alias B and values for :pBGN_DATE and :pEND_DATE.
    QString sql = InServiceSQL(SqlExpr(":pBGN_DATE"), SqlExpr(":pEND_DATE"), {}, QStringLiteral("B"), true)
        + EmpKindFilter(EmpKindRegular, QStringLiteral("B"), false);
    // :pEMP_NO appears in the statement only when a number was typed. The callers therefore repeat
    // this same test before binding it; the conditions must be changed together.
    if (!edtSearchEMP_NO->text().trimmed().isEmpty())
        sql += QStringLiteral(" AND B.EMP_NO = :pEMP_NO ");
    return sql;
}

// The head count and the employee list are built from the same conditions and the same department
// expression, so EMP_CNT agrees with the rows openEmployees shows. If one of the two statements is
// changed, the other has to follow.
void TfrmQII080::DoSearch()
{
    // A new search starts afresh: without clearing these, the lists would try to return to the
    // employee and pass of the previous search.
    RememberEmpNo.clear();
    RememberIssuNo.clear();
    const QString rights = DeptRightsFilter(RightAll, 2, {}, false, QStringLiteral("A"));
    cdsDept->close();
    // COALESCE keeps departments without a type in the list, since NULL NOT IN (...) is not true
    // in SQL. The four texts are inserted by one arg call, so a percent sign inside an inserted
    // text is not taken for a place marker.
    qryQuery->prepare(QStringLiteral(
        "SELECT A.SORT_ORD, A.DEPT_CODE, A.DEPT_NAME, A.R_NAME, A.R_CODE, "
        "(SELECT COUNT(*) FROM QA010MS B WHERE %1 = A.DEPT_CODE %2) AS EMP_CNT "
        "FROM %3 A WHERE COALESCE(A.DEPT_TYPE, ' ') NOT IN ('0', '1') %4 ORDER BY A.SORT_ORD, A.DEPT_CODE")
                          .arg(deptAtEndSql(QStringLiteral("B.EMP_NO")), employeeConditions(),
                              DeptAsOfSQL(SqlExpr(":pEND_DATE"), false, true),
                              rights.trimmed().isEmpty() ? QString() : QStringLiteral(" AND ") + rights));
    qryQuery->bind(QStringLiteral("pBGN_DATE"), WorkVar.FromDate);
    qryQuery->bind(QStringLiteral("pEND_DATE"), WorkVar.ToDate);
    if (!edtSearchEMP_NO->text().trimmed().isEmpty())
        qryQuery->bind(QStringLiteral("pEMP_NO"), edtSearchEMP_NO->text().trimmed());
    qryQuery->exec();
    cdsDept->disableControls();
    cdsDept->open(*qryQuery);
    // The query object is released here because openEmployees prepares its own statement on it.
    qryQuery->close();
    cdsDept->enableControls();
    openEmployees();
    // An empty department list is closed only after openEmployees has run; that call has by then
    // closed the employees and passes of the previous search.
    if (cdsDept->isEmpty())
        cdsDept->close();
}

// A move in the departments reloads the employees, a move in the employees reloads the passes, and
// a move in the passes only notes the number. The order of the branches follows the dependence of
// the lists.
void TfrmQII080::cdsDefAfterScroll(QObject *sender)
{
    if (sender == cdsDept) {
        openEmployees();
    } else if (sender == cdsEmp) {
        if (cdsEmp->isActive() && !cdsEmp->isEmpty())
            RememberEmpNo = emp("EMP_NO");
        openPasses();
    } else if (sender == cdsDef && cdsDef->isActive() && !cdsDef->isEmpty()) {
        RememberIssuNo = cdsDef->fieldByName(QStringLiteral("ISSU_NO")).asString();
    }
}

// Without a current department the employee list stays closed, and openPasses then closes the
// passes as well.
void TfrmQII080::openEmployees()
{
    cdsEmp->close();
    if (cdsDept->isActive() && !cdsDept->isEmpty()) {
        // An employee without a QB100MS row for the month shows a balance of 0 here.
        // bbtNewPrintClick reads the table again and tells a missing row from a balance of 0.
        qryQuery->prepare(
            QStringLiteral("SELECT %1 B.EMP_RET_DATE AS RET_DATE, COALESCE((SELECT MAX(H.R_ACCU_HOLI) "
                           "FROM QB100MS H WHERE H.EMP_NO = B.EMP_NO AND H.WORK_MONT = :pMONTH), 0) AS R_ACCU_HOLI "
                           "FROM QA010MS B WHERE 1 = 1 %2 AND %3 = :pDEPT_CODE "
                           "ORDER BY B.EMP_POS_CODE, B.EMP_K_NAME, B.EMP_NO")
                .arg(EmpColumnsSQL(EmpColsBasic, QStringLiteral("B"), SqlExpr(":pEND_DATE"), true),
                    employeeConditions(), deptAtEndSql(QStringLiteral("B.EMP_NO"))));
        qryQuery->bind(QStringLiteral("pBGN_DATE"), WorkVar.FromDate);
        qryQuery->bind(QStringLiteral("pEND_DATE"), WorkVar.ToDate);
        qryQuery->bind(QStringLiteral("pMONTH"), WorkVar.CurMonth);
        qryQuery->bind(QStringLiteral("pDEPT_CODE"), cdsDept->fieldByName(QStringLiteral("DEPT_CODE")).asString());
        if (!edtSearchEMP_NO->text().trimmed().isEmpty())
            qryQuery->bind(QStringLiteral("pEMP_NO"), edtSearchEMP_NO->text().trimmed());
        qryQuery->exec();
        // Opening scrolls to the first row; the list returns to the employee remembered before.
        const QString keep = RememberEmpNo;
        cdsEmp->disableControls();
        cdsEmp->open(*qryQuery);
        qryQuery->close();
        if (!keep.isEmpty())
            cdsEmp->locate(QStringLiteral("EMP_NO"), { keep });
        cdsEmp->enableControls();
        // Both branches leave the number of the current row: the kept employee if he was found
        // again, otherwise the one the list now stands on, or an empty text if there are no rows.
        RememberEmpNo = keep.isEmpty() || emp("EMP_NO") != keep ? emp("EMP_NO") : keep;
    }
    openPasses();
}

// Works like openEmployees one level down: the remembered number is copied first, because opening
// the list scrolls and can overwrite it. The newest pass comes first. The closing RefreshListState
// also runs without an employee, so the buttons follow an emptied list.
void TfrmQII080::openPasses()
{
    cdsDef->close();
    const QString empNo = emp("EMP_NO");
    if (!empNo.isEmpty()) {
        qryQuery->prepare(QStringLiteral("SELECT ISSU_DATE, ISSU_NO, ISSU_CNT, EMP_NO, USE_ACCU_HOLI FROM QI100MS "
                                         "WHERE EMP_NO = :pEMP_NO ORDER BY ISSU_DATE DESC, ISSU_NO DESC"));
        qryQuery->bind(QStringLiteral("pEMP_NO"), empNo);
        qryQuery->exec();
        const QString keep = RememberIssuNo;
        cdsDef->disableControls();
        cdsDef->open(*qryQuery);
        qryQuery->close();
        if (!keep.isEmpty())
            cdsDef->locate(QStringLiteral("ISSU_NO"), { keep });
        cdsDef->enableControls();
        if (!cdsDef->isEmpty())
            RememberIssuNo = cdsDef->fieldByName(QStringLiteral("ISSU_NO")).asString();
    }
    RefreshListState();
}

void TfrmQII080::ListStateSet()
{
    // Issuing needs a chosen employee who has not left, the HR right and days for at least one
    // pass: a balance of 1.5 disables the button, 2.0 enables it. The number of copies is not
    // weighed here; bbtNewPrintClick does that.
    const bool hr = HasDeptRight(RightAffiliation, {});
    const bool issuable = Mode != 0 && !emp("EMP_NO").isEmpty() && hr && emp("R_ACCU_HOLI").toDouble() >= kDaysPerPass
        && emp("RET_DATE").trimmed().isEmpty();
    bbtNewPrint->setEnabled(issuable);
    speCopies->setEnabled(issuable);
    // Reprinting depends on the passes listed and on the HR right, not on the balance, since it
    // costs no rest days.
    AllowPrint = RecordCount > 0 && hr ? 1 : 0;
}

// Checks the employee, the copies and the balance, asks for confirmation, runs the procedure and
// prints. The balance is read again from the table because the one in the grid dates from the last
// reload.
void TfrmQII080::bbtNewPrintClick()
{
    const QString empNo = emp("EMP_NO");
    if (empNo.isEmpty())
        return;
    if (!emp("RET_DATE").trimmed().isEmpty()) {
        MsgBox(QStringLiteral("퇴직자는 신규발급이 불가 합니다."), QStringLiteral("발급불가"), MsgError);
        return;
    }
    const int copies = speCopies->value();
    if (copies < 1) {
        MsgBox(QStringLiteral("발급부수를 1장 이상으로 입력하세요."), QStringLiteral("입력오류"), MsgError);
        speCopies->setFocus();
        return;
    }
    db::Query balance(dbsDB(),
        QStringLiteral("SELECT COUNT(*), MAX(R_ACCU_HOLI) FROM QB100MS "
                       "WHERE WORK_MONT = :pMONTH AND EMP_NO = :pEMP_NO"));
    balance.bind(QStringLiteral("pMONTH"), WorkVar.CurMonth).bind(QStringLiteral("pEMP_NO"), empNo).exec();
    // An aggregate without GROUP BY gives exactly one row, even when nothing matches. The count
    // therefore shows whether the month has a row at all, and a NULL maximum counts as 0.
    balance.next();
    const bool hasRow = balance.int64(0) > 0;
    const QString remaining = balance.isNull(1) ? QStringLiteral("0") : balance.str(1);
    balance.close();
    if (!hasRow) {
        MsgBox(QStringLiteral("휴무/휴가 자료가 존재하지 않습니다.\r(먼저 휴무/휴가 자료를 생성하세요)"),
            QStringLiteral("발급불가"), MsgError);
        return;
    }
    // Three copies need 3 * 2 = 6 days: a balance of 5.5 is refused, 6 is enough.
    const int needed = copies * kDaysPerPass;
    if (needed > remaining.toDouble()) {
        MsgBox(QStringLiteral("잔여적치휴무(") + remaining + QStringLiteral(")가 발급에 필요한 휴무(")
                + QString::number(needed) + QStringLiteral(") 보다 작습니다."),
            QStringLiteral("발급불가"), MsgError);
        return;
    }
    if (MsgBox(QStringLiteral("사원번호 : [") + empNo + QStringLiteral("] ") + emp("EMP_K_NAME")
                + QStringLiteral("\r발급부수 : ") + QString::number(copies)
                + QStringLiteral(" 장\r\r발급 하시겠습니까?"),
            QStringLiteral("발급"), MsgQuestion)
        != MsgYes)
        return;
    // The lists are reloaded also when the issue fails; its error goes on to the error dialog.
    db::StoredProc proc(dbsDB(), QStringLiteral("PR_QII080_01"));
    proc.setParam(QStringLiteral("pWORK_MONT"), WorkVar.CurMonth);
    proc.setParam(QStringLiteral("pEMP_NO"), empNo);
    // The procedure receives the days per pass and the number of copies separately, not their
    // product.
    proc.setParam(QStringLiteral("pUSE_ACCU_HOLI"), QString::number(kDaysPerPass));
    proc.setParam(QStringLiteral("pCOPIES"), QString::number(copies));
    proc.setParam(QStringLiteral("pU_EMP_NO"), SessionEmpNo);
    proc.setParam(QStringLiteral("pU_IP"), LocalIP);
    db::Connection &db = dbsDB();
    // A transaction is opened only if none is running, and only its opener commits or rolls back.
    // Inside a caller's transaction that decision stays with the caller.
    const bool own = db.beginIfNone();
    try {
        proc.execProc();
        if (own)
            db.commit();
    } catch (...) {
        // The rollback comes before the reload, so the lists show the state without the failed
        // issue.
        if (own)
            db.rollback();
        openEmployees();
        throw;
    }
    openEmployees();
    // With an empty number all passes with a count of 0 are printed, so passes whose earlier print
    // was cancelled come out together with new ones. The issue is not undone if the print dialog
    // is cancelled now.
    PrintPasses(QString());
}

// Prints only the pass the list stands on, whatever its count, after a confirmation.
void TfrmQII080::DoPrint()
{
    if (!cdsDef->isActive() || cdsDef->isEmpty())
        return;
    const QString issuNo = cdsDef->fieldByName(QStringLiteral("ISSU_NO")).asString();
    if (MsgBox(QStringLiteral("사원번호 : [") + emp("EMP_NO") + QStringLiteral("] ") + emp("EMP_K_NAME")
                + QStringLiteral("\r발급번호 : ") + issuNo + QStringLiteral("\r\r재발급 하시겠습니까?"),
            QStringLiteral("재발급"), MsgQuestion)
        != MsgYes)
        return;
    PrintPasses(issuNo);
}

// Takes the chosen department's path, picks the code at level 1 and looks up its name. The path is
// that of today's date on the server, while the lists use the end of the pay period. Without a
// department or a code at that level the name is empty.
QString TfrmQII080::teamName() const
{
    if (!cdsDept->isActive() || cdsDept->isEmpty())
        return {};
    const QString today = GetToday(dbsDB());
    const QString path = GetQueryValues(
        DeptPathSQL(cdsDept->fieldByName(QStringLiteral("DEPT_CODE")).asString(), today, QStringLiteral("R_CODE")),
        QStringLiteral("R_CODE"));
    const QString team = DeptLevelCode(path, 1, false, today);
    if (team.isEmpty())
        return {};
    return GetQueryValues(DeptPathSQL(team, today, QStringLiteral("DEPT_NAME")), QStringLiteral("DEPT_NAME"));
}

int TfrmQII080::PrintPasses(const QString &issuNo)
{
    const QString empNo = emp("EMP_NO");
    if (empNo.isEmpty())
        return 0;
    db::Query rows(dbsDB(),
        issuNo.isEmpty()
            ? QStringLiteral("SELECT EMP_NO, ISSU_DATE, ISSU_NO FROM QI100MS WHERE EMP_NO = :pEMP_NO AND ISSU_CNT = 0 "
                             "ORDER BY ISSU_DATE, ISSU_NO")
            : QStringLiteral(
                "SELECT EMP_NO, ISSU_DATE, ISSU_NO FROM QI100MS WHERE EMP_NO = :pEMP_NO AND ISSU_NO = :pISSU_NO"));
    rows.bind(QStringLiteral("pEMP_NO"), empNo);
    if (!issuNo.isEmpty())
        rows.bind(QStringLiteral("pISSU_NO"), issuNo);
    rows.exec();
    // The rows are held in memory, so the loop below counts exactly the passes that were printed,
    // even if others were added in the meantime.
    auto passes = std::make_unique<data::DataSet>();
    passes->open(rows);
    rows.close();
    if (passes->isEmpty())
        return 0;

    int pages = 0;
    {
        const auto form = std::make_unique<TfrmQIP080>();
        form->TeamName = teamName();
        form->EmpName = emp("EMP_K_NAME");
        form->cdsDef = passes->cloneCursor();
        QPrinter printer(QPrinter::HighResolution);
        // The printer dialog starts on the workstation's default printer; a cancel prints nothing.
        widgets::Dialogs::instance().defaultPrinter(&printer);
        // A cancelled dialog leaves before any count is touched; an unprinted pass thus keeps its
        // 0 and is chosen again next time.
        if (!form->qrpDef.printWithDialog(this, printer))
            return 0;
        pages = form->qrpDef.pageCount();
    }

    // The printed passes count one print more.
    db::Connection &db = dbsDB();
    // The counts of one print job rise together or not at all, under the same rule of ownership as
    // in bbtNewPrintClick.
    const bool own = db.beginIfNone();
    try {
        const int noAt = passes->fieldByName(QStringLiteral("ISSU_NO")).index();
        const int dateAt = passes->fieldByName(QStringLiteral("ISSU_DATE")).index();
        for (int r = 0; r < passes->recordCount(); ++r) {
            // The increase is made in the database from the stored value, not from the list, so a
            // count changed elsewhere is not overwritten. A NULL count becomes 1.
            db::Query up(db,
                QStringLiteral("UPDATE QI100MS SET ISSU_CNT = COALESCE(ISSU_CNT, 0) + 1, U_EMP_NO = :pU_EMP_NO, "
                               "U_DATE = :pU_DATE, U_IP = :pU_IP WHERE EMP_NO = :pEMP_NO AND ISSU_DATE = :pISSU_DATE "
                               "AND ISSU_NO = :pISSU_NO"));
            up.bind(QStringLiteral("pEMP_NO"), empNo)
                .bind(QStringLiteral("pISSU_DATE"), passes->textAt(r, dateAt))
                .bind(QStringLiteral("pISSU_NO"), passes->textAt(r, noAt));
            forms::bindAudit(up);
            up.exec();
        }
        if (own)
            db.commit();
    } catch (...) {
        if (own)
            db.rollback();
        throw;
    }
    // Reloading brings the new counts into the grid and, through them, the cell colours.
    openPasses();
    return pages;
}
