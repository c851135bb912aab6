/*
 * Keeps two lists side by side for one interim settlement date: employees who qualify, and the
 * targets stored in QE010MS under type '2'. DoSearch fills both from queries with the same column
 * order, and the buttons or a double-click carry rows between the two datasets in memory only. The
 * database changes when bbtTargetSaveClick compares the target list with the stored rows, deletes
 * and inserts the difference, commits and searches again. A filled RCAL_MNG_NO marks a processed
 * target, which the remove buttons leave in place.
 */
#include "settlement/QEI030.h"

#include "database/procs/settlement/RetirementCalc.h"
#include "database/procs/settlement/RetirementEstimate.h"
#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeListSql.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/FlagMark.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/ScreenGate.h"
#include "framework/lib/Validation.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "framework/settings/SettingsKit.h"
#include "platform/data/DataSet.h"
#include "platform/db/Like.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Panel.h"

#include <QHBoxLayout>
#include <QSet>
#include <QVBoxLayout>

using namespace insa;
using forms::Builder;

namespace {

QVector<widgets::GridColumn> listColumns(bool targets)
{
    QVector<widgets::GridColumn> out { { "EMP_NO", "사원번호", 70 }, { "EMP_K_NAME", "성명", 60 },
        { "ANN_AFF_DEPT_NAME", "부서", 95 }, { "ANN_POS_NAME", "직위", 55 }, { "ANN_CLS_NAME", "직급", 55 },
        { "EMP_RET_BGN_DATE", "퇴직기산일", 75 } };
    // Both queries return RCAL_CALC_OX, but only the target list shows it; among the candidates it
    // is just blanks.
    if (targets)
        out << widgets::GridColumn { "RCAL_CALC_OX", "정산여부", 60 };
    return out;
}

// The columns of both lists, in the same order so that a row moves across by position: the
// department's place in the tree, the employee as of the date, the department of his order then,
// and the settlement state (`state`).
QString listSql(const QString &date, const QString &state, const QString &from, const QString &where)
{
    // The same expression gives the department column and the join key below, so the code shown
    // and the place in the tree belong to one department. The left join keeps an employee whose
    // department is not in the tree.
    const QString dept = AnnAsOfSQL(SqlExpr("A.EMP_NO"), SqlArg(date), QStringLiteral("ANN_AFF_DEPT_CODE"));
    return QStringLiteral("SELECT B.SORT_ORD, B.DEPT_CODE, ")
        + EmpColumnsSQL(EmpColsBasic, QStringLiteral("A"), SqlArg(date), true) + dept
        + QStringLiteral(" ANN_AFF_DEPT_CODE, ") + state + QStringLiteral(" FROM ") + from
        + QStringLiteral(" LEFT JOIN (") + GetDeptTreeSql(date) + QStringLiteral(") B ON B.DEPT_CODE = ") + dept
        + QStringLiteral(" WHERE ") + where
        + QStringLiteral(" ORDER BY B.SORT_ORD, B.DEPT_CODE, A.EMP_POS_CODE, A.EMP_K_NAME, A.EMP_NO");
}

// Appends the current row of `from` to `to`, field by field in order.
void copyRow(data::DataSet *from, data::DataSet *to)
{
    to->append();
    // Values go across by position, not by name, so both datasets must come from listSql with the
    // three state columns in the same order. A column added to one query alone would shift the
    // values after it into wrong fields.
    for (int i = 0; i < from->fieldCount() && i < to->fieldCount(); ++i)
        to->field(i).setValue(from->field(i).value());
    to->post();
}

QString fieldOf(data::DataSet *ds, const char *name)
{
    return ds->fieldByName(QLatin1String(name)).asString();
}

} // namespace

TfrmQEI030::TfrmQEI030(QWidget *parent)
    : TfrmListForm(parent)
{
    setObjectName(QStringLiteral("frmQEI030"));
    setWindowTitle(QStringLiteral("중간정산 대상자 관리"));
    // Rows are changed here only through the move buttons and the target save, so the buttons for
    // single records are dropped and their flags set to 0.
    for (QWidget *b : { static_cast<QWidget *>(bbtAdd), static_cast<QWidget *>(bbtEdit),
             static_cast<QWidget *>(bbtDelete), static_cast<QWidget *>(bbtSave), static_cast<QWidget *>(bbtPrint),
             static_cast<QWidget *>(bbtPreview), static_cast<QWidget *>(bbtExcel) })
        settings::dropButton(b);
    AllowAdd = AllowEdit = AllowDelete = AllowPrint = AllowPreview = AllowExcel = 0;
    panInput->hide();

    Builder s(panSearch);
    medSearchRCAL_RET_DATE = s.dateEdit(QStringLiteral("medSearchRCAL_RET_DATE"), QStringLiteral("정산일자"));
    ppwSearchRCAL_RET_DATE = s.add<TPopupBtn>(QStringLiteral("ppwSearchRCAL_RET_DATE"));
    edtSearchEMP_NO = s.edit(QStringLiteral("edtSearchEMP_NO"), QStringLiteral("사원번호"), 70, 8);
    ppwSearchEMP_NO = s.add<TPopupBtn>(QStringLiteral("ppwSearchEMP_NO"));
    wlbSearchEMP_K_NAME = s.label(QStringLiteral("wlbSearchEMP_K_NAME"), QString());
    wlbSearchEMP_K_NAME->setMinimumWidth(80);
    s.layout()->addStretch(1);
    bbtTargetSave = addBarButton(QStringLiteral("bbtTargetSave"), QStringLiteral("대상저장"));

    // The candidates, the move buttons and the targets side by side.
    cdsEmp = Builder::dataSet(this, QStringLiteral("cdsEmp"));
    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    // The targets are counted; both lists close when browsing ends, an empty one stays open before.
    AddLists({ cdsDef, cdsEmp });
    CloseEmptyList = false;
    auto *lists = new QWidget(panDisp);
    lists->setObjectName(QStringLiteral("panLists"));
    auto *row = new QHBoxLayout(lists);
    row->setContentsMargins(0, 0, 0, 0);
    panDisp->contentLayout()->addWidget(lists, 1);
    // Builds one titled grid in a column of its own. The stretch factors 41 and 47 match the
    // column widths: 70 + 60 + 95 + 55 + 55 + 75 = 410 for the candidates, and 60 more for the
    // settlement mark makes 470 for the targets.
    auto list = [&](const char *name, const char *title, data::DataSet *ds, bool targets) {
        auto *column = new QVBoxLayout;
        // Each list takes room after its columns' widths.
        row->addLayout(column, targets ? 47 : 41);
        Builder b(lists, column);
        b.label(QStringLiteral("lbl") + QLatin1String(name), QString::fromUtf8(title));
        return b.grid(QStringLiteral("rgr") + QLatin1String(name), ds, listColumns(targets));
    };
    rgrEmp = list("Emp", "사원", cdsEmp, false);
    auto *buttons = new QVBoxLayout;
    // The order of the calls sets the order on screen: the candidates already stand at index 0,
    // the buttons go to 1, and the target list, created further down, follows them.
    row->insertLayout(1, buttons);
    Builder b(lists, buttons);
    buttons->addStretch(1);
    sbtMoveOne = b.button(QStringLiteral("sbtMoveOne"), QStringLiteral("한명 추가"));
    sbtMoveAll = b.button(QStringLiteral("sbtMoveAll"), QStringLiteral("전체 추가"));
    sbtRemoveOne = b.button(QStringLiteral("sbtRemoveOne"), QStringLiteral("한명 삭제"));
    sbtRemoveAll = b.button(QStringLiteral("sbtRemoveAll"), QStringLiteral("전체 삭제"));
    buttons->addStretch(1);
    rgrDef = list("Def", "중간정산 대상자", cdsDef, true);
    // A target is coloured unless its mark is kMarkYes. That includes a row just moved over from
    // the candidates, whose mark is two blanks.
    rgrDef->setDrawCellHandler([this](int r, int column, widgets::CellStyle &style) {
        if (column == rgrDef->columnOf(QStringLiteral("RCAL_CALC_OX")) && rgrDef->cellText(r, column) != lib::kMarkYes)
            style.background = lib::kMarkNoColor;
    });

    // The button is passed as the sender because the single moves also serve the "all" buttons: a
    // refusal is explained in a message only when the sender is the single button.
    connect(sbtMoveOne, &QPushButton::clicked, this, widgets::handler(this, [this] { sbtMoveOneClick(sbtMoveOne); }));
    connect(sbtMoveAll, &QPushButton::clicked, this, widgets::handler(this, &TfrmQEI030::sbtMoveAllClick));
    connect(
        sbtRemoveOne, &QPushButton::clicked, this, widgets::handler(this, [this] { sbtRemoveOneClick(sbtRemoveOne); }));
    connect(sbtRemoveAll, &QPushButton::clicked, this, widgets::handler(this, &TfrmQEI030::sbtRemoveAllClick));
    connect(bbtTargetSave, &QPushButton::clicked, this, widgets::handler(this, &TfrmQEI030::bbtTargetSaveClick));
    // A double-click moves the row to the other list.
    connect(rgrEmp, &QAbstractItemView::doubleClicked, this,
        widgets::handler(this, [this] { sbtMoveOneClick(sbtMoveOne); }));
    connect(rgrDef, &QAbstractItemView::doubleClicked, this,
        widgets::handler(this, [this] { sbtRemoveOneClick(sbtRemoveOne); }));
}

void TfrmQEI030::FormCreate()
{
    TfrmListForm::FormCreate();
    // Set once more after the base class's FormCreate, so that these values hold whatever it does
    // to the flags.
    AllowAdd = AllowEdit = AllowDelete = AllowPrint = AllowPreview = AllowExcel = 0;
    InitFormControls(this, edtSearchEMP_NO, ppwSearchEMP_NO);
    // Without this check passed the form stays without its start date and look-ups.
    if (!CheckHrScreen(this))
        return;
    // The form starts on the newest interim date on record, or on today when there is none yet.
    const QString latest = db::Query::scalar(
        dbsDB(), QStringLiteral("SELECT MAX(RCAL_RET_DATE) FROM QE010MS WHERE RCAL_TYPE = '2'"), {});
    medSearchRCAL_RET_DATE->setText(latest.isEmpty() ? GetToday() : latest);
    SetCodePopup(ppwSearchRCAL_RET_DATE, 12, QString());
    SetEmpPopup(ppwSearchEMP_NO, {}, RightAll, 2, {}, false, {}, {}, {}, 2);
    // A chosen interim date is searched at once.
    ppwSearchRCAL_RET_DATE->OnClick = [this](QObject *sender) {
        LookupCodeNameDB(this, sender, medSearchRCAL_RET_DATE);
        // Only an accepted choice with a ten-character date starts the search, and only while the
        // search button is enabled; a cancelled look-up leaves the lists as they are.
        if (ppwSearchRCAL_RET_DATE->ModalResult == mrOk && medSearchRCAL_RET_DATE->text().size() == 10
            && bbtSearch->isEnabled())
            bbtSearchClick();
    };
    // The employee look-up offers the serving employees with twelve months of service at the date.
    ppwSearchEMP_NO->OnMouseUp = [this](QObject *sender) {
        // The look-up is set up anew each time because its condition contains the date then in the
        // field. A date that is not valid is replaced by today, so the SQL text gets a real date
        // either way.
        const QString text = medSearchRCAL_RET_DATE->text();
        const QString date = IsValidDate(text, false) ? text : GetToday();
        SetEmpPopup(ppwSearchEMP_NO,
            SqlExpr(QStringLiteral(" and ")
                + procs::settlement::twelveMonthsServedSql(
                    sqltext::dateLiteral(date), QStringLiteral("A.EMP_WORK_BGN_DATE"))
                + QStringLiteral(" and EMP_RET_DATE is null ")),
            RightAffiliation, 2, {}, false, {}, date, date, 2);
        SetPopupParams(this, sender);
    };
    RefreshListState();
}

void TfrmQEI030::ListStateSet()
{
    const bool hr = HasDeptRight(RightAffiliation, QString());
    const bool browsing = Mode != 0;
    // The active test comes first, so isEmpty is asked only of an open dataset.
    auto filled = [](data::DataSet *ds) { return ds->isActive() && !ds->isEmpty(); };
    sbtMoveOne->setEnabled(browsing && hr && filled(cdsEmp));
    sbtMoveAll->setEnabled(browsing && hr && filled(cdsEmp));
    sbtRemoveOne->setEnabled(browsing && hr && filled(cdsDef));
    sbtRemoveAll->setEnabled(browsing && hr && filled(cdsDef));
    // Saving needs an open list, not a filled one: an emptied target list is also something to
    // save, as it removes the date's unprocessed rows.
    bbtTargetSave->setEnabled(browsing && hr && (cdsEmp->isActive() || cdsDef->isActive()));
}

void TfrmQEI030::DoSearch()
{
    const QString date = medSearchRCAL_RET_DATE->text();
    if (!IsValidDate(date, false)) {
        Refuse(medSearchRCAL_RET_DATE, QStringLiteral("정산일자를 제대로 입력하세요."), QStringLiteral("조건오류"));
        // A refused date ends browsing. m_date is not touched on this path and keeps the date of
        // the last accepted search.
        Mode = 0;
        RefreshListState();
        return;
    }
    m_date = date;
    const QString prefix = edtSearchEMP_NO->text().trimmed();
    const QString blank = QStringLiteral("' ' RCAL_CALC_YN, '  ' RCAL_CALC_OX, '        ' RCAL_MNG_NO");
    // A candidate has served twelve months at the date, has a reckoning start before it, has not
    // retired and has no type '2' row on that same date. The last condition keeps the two lists
    // apart after a search; a row on another date does not exclude anyone.
    db::Query candidates(dbsDB(),
        listSql(date, blank, QStringLiteral("QA010MS A"),
            procs::settlement::twelveMonthsServedSql(
                QStringLiteral(":pRCAL_RET_DATE"), QStringLiteral("A.EMP_WORK_BGN_DATE"))
                + QStringLiteral(" AND A.EMP_RET_BGN_DATE < :pRCAL_RET_DATE AND A.EMP_RET_DATE IS NULL AND NOT EXISTS "
                                 "(SELECT 1 FROM QE010MS Q WHERE Q.EMP_NO = A.EMP_NO AND Q.RCAL_RET_DATE = "
                                 ":pRCAL_RET_DATE AND Q.RCAL_TYPE = '2')")
                + (prefix.isEmpty()
                        ? QString()
                        : QStringLiteral(" AND A.EMP_NO LIKE :pEMP_NO ") + QLatin1String(db::kLikeEscape))));
    candidates.bind(QStringLiteral("pRCAL_RET_DATE"), date);
    // The parameter exists in the SQL only when a prefix was typed, so it is bound under the same
    // condition.
    if (!prefix.isEmpty())
        candidates.bind(QStringLiteral("pEMP_NO"), db::likePrefix(prefix));
    candidates.exec();
    cdsEmp->open(candidates);
    candidates.close();

    // 'Y' becomes kMarkYes and 'N' kMarkNo; for other values the CASE has no branch and the mark
    // is null.
    const QString state = QStringLiteral("Q.RCAL_CALC_YN, CASE Q.RCAL_CALC_YN WHEN 'Y' THEN '%1' WHEN 'N' THEN '%2' "
                                         "END RCAL_CALC_OX, Q.RCAL_MNG_NO")
                              .arg(lib::kMarkYes, lib::kMarkNo);
    // The employee number typed in the search narrows the candidates but not this list. The save
    // deletes unprocessed rows of the date that are not listed here, so a narrowed list would lose
    // the targets left out of it.
    db::Query targets(dbsDB(),
        listSql(date, state, QStringLiteral("QE010MS Q JOIN QA010MS A ON A.EMP_NO = Q.EMP_NO"),
            QStringLiteral("Q.RCAL_TYPE = '2' AND Q.RCAL_RET_DATE = :pRCAL_RET_DATE")));
    targets.bind(QStringLiteral("pRCAL_RET_DATE"), date).exec();
    cdsDef->open(targets);
    targets.close();
    RefreshListState();
}

void TfrmQEI030::sbtMoveOneClick(QObject *sender)
{
    if (!cdsDef->isActive())
        return;
    // An edit still open on the receiving list is dropped before a row is appended to it.
    if (cdsDef->isEditing())
        cdsDef->cancel();
    if (!cdsEmp->isActive() || cdsEmp->isEmpty())
        return;
    // Works on the row under the cursor, which is how the loop of sbtMoveAllClick picks the row to
    // move.
    const QString empNo = fieldOf(cdsEmp, "EMP_NO");
    bool present = false;
    for (int r = 0; r < cdsDef->recordCount() && !present; ++r)
        present = cdsDef->textAt(r, cdsDef->fieldByName(QStringLiteral("EMP_NO")).index()) == empNo;
    // An employee already among the targets is not added twice; his row stays in the candidate
    // list.
    if (present) {
        if (sender == sbtMoveOne)
            MsgBox(QStringLiteral("사원번호 : [%1] %2\r\r대상자에 이미 존재합니다.")
                       .arg(empNo, fieldOf(cdsEmp, "EMP_K_NAME")),
                QStringLiteral("추가불가"), MsgError);
        return;
    }
    // The copy reads the current row, so it has to come before the delete.
    copyRow(cdsEmp, cdsDef);
    cdsEmp->deleteRecord();
    RefreshListState();
}

void TfrmQEI030::sbtMoveAllClick()
{
    if (!cdsDef->isActive() || !cdsEmp->isActive() || cdsEmp->isEmpty())
        return;
    if (MsgBox(QStringLiteral("사원 전체를 대상자에 추가 하시겠습니까?"), QStringLiteral("전체추가"), MsgQuestion)
        != MsgYes)
        return;
    ShowWaitWindow(QStringLiteral("[사원▶대상자] 전체 추가중 입니다."));
    try {
        // Each pass either takes a row out or steps past one that stayed, which is what ends the
        // loop. With A, B and C listed and B already a target, A and C move while B is stepped
        // over and remains.
        cdsEmp->first();
        while (!cdsEmp->eof() && !cdsEmp->isEmpty()) {
            const QString empNo = fieldOf(cdsEmp, "EMP_NO");
            sbtMoveOneClick(sbtMoveAll);
            // A moved row is gone and the cursor already stands on the next one.
            if (!cdsEmp->isEmpty() && fieldOf(cdsEmp, "EMP_NO") == empNo)
                cdsEmp->next();
        }
    } catch (...) {
        // The wait window has to be hidden on this way out too; the error then goes on to the
        // caller.
        HideWaitWindow();
        throw;
    }
    HideWaitWindow();
    MsgBox(QStringLiteral("[사원▶대상자] 전체 추가가 완료 되었습니다."), QStringLiteral("추가완료"), MsgInformation);
}

void TfrmQEI030::sbtRemoveOneClick(QObject *sender)
{
    if (!cdsEmp->isActive())
        return;
    if (cdsEmp->isEditing())
        cdsEmp->cancel();
    if (!cdsDef->isActive() || cdsDef->isEmpty())
        return;
    const QString empNo = fieldOf(cdsDef, "EMP_NO");
    // A filled number means the interim settlement was processed, so the row stays. During a
    // removal of all rows this happens without a message.
    if (!fieldOf(cdsDef, "RCAL_MNG_NO").trimmed().isEmpty()) {
        if (sender == sbtRemoveOne)
            MsgBox(QStringLiteral("사원번호 : [%1] %2\r\r중간정산 처리된 사원은 대상자에서 삭제 할수 없습니다.")
                       .arg(empNo, fieldOf(cdsDef, "EMP_K_NAME")),
                QStringLiteral("삭제불가"), MsgError);
        return;
    }
    bool present = false;
    for (int r = 0; r < cdsEmp->recordCount() && !present; ++r)
        present = cdsEmp->textAt(r, cdsEmp->fieldByName(QStringLiteral("EMP_NO")).index()) == empNo;
    // The target row is deleted in either case, but copied only when the employee is not yet a
    // candidate. The search conditions are not tested here; the next search applies them again.
    if (!present)
        copyRow(cdsDef, cdsEmp);
    cdsDef->deleteRecord();
    RefreshListState();
}

void TfrmQEI030::sbtRemoveAllClick()
{
    if (!cdsEmp->isActive() || !cdsDef->isActive() || cdsDef->isEmpty())
        return;
    if (MsgBox(QStringLiteral("대상자 전체를 삭제 하시겠습니까?\r(중간정산 처리된 대상자는 삭제되지 않습니다)"),
            QStringLiteral("전체삭제"), MsgQuestion)
        != MsgYes)
        return;
    ShowWaitWindow(QStringLiteral("[사원◀대상자] 전체 삭제중 입니다."));
    try {
        // Same stepping as in sbtMoveAllClick: an unchanged employee number after the call means
        // the row was refused, so the cursor moves on. Without that step a processed target would
        // keep the loop on the same row.
        cdsDef->first();
        while (!cdsDef->eof() && !cdsDef->isEmpty()) {
            const QString empNo = fieldOf(cdsDef, "EMP_NO");
            sbtRemoveOneClick(sbtRemoveAll);
            if (!cdsDef->isEmpty() && fieldOf(cdsDef, "EMP_NO") == empNo)
                cdsDef->next();
        }
    } catch (...) {
        HideWaitWindow();
        throw;
    }
    HideWaitWindow();
    MsgBox(QStringLiteral("[사원◀대상자] 전체 삭제가 완료 되었습니다."), QStringLiteral("삭제완료"), MsgInformation);
}

// Keeps the work already done: only the unprocessed rows of the date whose employee is no longer
// a target are deleted, and only targets without a row get a blank one.
void TfrmQEI030::bbtTargetSaveClick()
{
    if (!cdsEmp->isActive() || !cdsDef->isActive())
        return;
    if (MsgBox(QStringLiteral("대상자를 저장 하시겠습니까?"), QStringLiteral("대상저장"), MsgQuestion) != MsgYes)
        return;
    const QString date = searchedDate();
    // `targets` holds every listed employee and decides what is deleted; `blank` holds only the
    // unprocessed ones and decides what may be inserted. A processed target is thus protected from
    // deletion and never gets a new row.
    QSet<QString> targets;
    QList<std::pair<QString, QString>> blank; // employee and reckoning start of the unprocessed targets
    const int empNo = cdsDef->fieldByName(QStringLiteral("EMP_NO")).index();
    const int mngNo = cdsDef->fieldByName(QStringLiteral("RCAL_MNG_NO")).index();
    const int bgn = cdsDef->fieldByName(QStringLiteral("EMP_RET_BGN_DATE")).index();
    for (int r = 0; r < cdsDef->recordCount(); ++r) {
        targets.insert(cdsDef->textAt(r, empNo));
        if (cdsDef->textAt(r, mngNo).trimmed().isEmpty())
            blank << std::pair { cdsDef->textAt(r, empNo), cdsDef->textAt(r, bgn) };
    }

    ShowWaitWindow(QStringLiteral("대상자 저장중 입니다."));
    try {
        // SaveOk stays 0 until the commit has succeeded, and the deletes and inserts run in one
        // transaction up to it.
        SaveOk = 0;
        db::Connection &c = dbsDB();
        c.beginIfNone();
        // The stored rows are read afresh instead of relying on the search, so one that has
        // received a number since then is not picked for deletion. With 101, 102 and 103 stored
        // and 102 and 104 listed, 101 and 103 are deleted, 102 is kept and 104 gets a blank row.
        db::Query stored(c,
            QStringLiteral("SELECT EMP_NO FROM QE010MS WHERE RCAL_RET_DATE = :pRCAL_RET_DATE AND RCAL_TYPE = '2' AND "
                           "(RCAL_MNG_NO IS NULL OR TRIM(RCAL_MNG_NO) = '')"));
        stored.bind(QStringLiteral("pRCAL_RET_DATE"), date).exec();
        QStringList gone;
        while (stored.next())
            if (!targets.contains(stored.str(0)))
                gone << stored.str(0);
        // The employees were collected first, so this query is closed before the deletes change
        // the table it reads.
        stored.close();
        db::Query remove(c,
            QStringLiteral("DELETE FROM QE010MS WHERE EMP_NO = :pEMP_NO AND RCAL_RET_DATE = :pRCAL_RET_DATE AND "
                           "RCAL_TYPE = '2'"));
        for (const QString &e : gone)
            remove.bind(QStringLiteral("pEMP_NO"), e).bind(QStringLiteral("pRCAL_RET_DATE"), date).exec();
        db::Query exists(c,
            QStringLiteral("SELECT COUNT(*) FROM QE010MS WHERE EMP_NO = :pEMP_NO AND RCAL_RET_DATE = :pRCAL_RET_DATE "
                           "AND RCAL_TYPE = '2'"));
        for (const auto &[e, bgnDate] : std::as_const(blank)) {
            // Counts processed rows as well, so an employee settled since the search does not get
            // a second row for the date.
            exists.bind(QStringLiteral("pEMP_NO"), e).bind(QStringLiteral("pRCAL_RET_DATE"), date).exec();
            const bool has = exists.next() && exists.int64(0) > 0;
            exists.close();
            if (!has)
                procs::settlement::insertBlankSettlementRow(
                    c, e, date, QStringLiteral("2"), bgnDate, SessionEmpNo, LocalIP);
        }
        c.commit();
        SaveOk = 1;
        // Runs after the commit, so a failing search leaves the save in force with SaveOk at 1. It
        // replaces the rows moved in memory by those stored.
        DoSearch();
    } catch (...) {
        HideWaitWindow();
        throw;
    }
    HideWaitWindow();
    MsgBox(QStringLiteral("대상자 저장이 완료 되었습니다."), QStringLiteral("저장완료"), MsgInformation);
}

void TfrmQEI030::ControlExit(QWidget *control)
{
    // The base class handles the exit first, then the binding step runs for the same control.
    TfrmListForm::ControlExit(control);
    binding::controlExit(this, control);
}

void TfrmQEI030::ControlEnter(QWidget *control)
{
    // Same order as on exit: the base class first, then the shared step for the entered control.
    TfrmListForm::ControlEnter(control);
    EnterControl(this, control);
}
