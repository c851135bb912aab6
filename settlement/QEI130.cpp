/*
 * Runs the year-end settlement over rows of QE020MS through a stored procedure, either for the
 * selected employee or for the whole list. DoSearch fills the list and records its year in
 * m_searchedYear, which the later checks and runs use even if another year has been typed since.
 * Both run handlers begin a transaction, call runRow for each employee and end with finishRun,
 * which commits and searches again. On the way runRow collects warning codes in m_flagged, which
 * the handlers clear beforehand and tellRunEnd reports once the wait window is gone.
 */
#include "settlement/QEI130.h"

#include "database/procs/settlement/YearEndCalc.h"
#include "database/procs/settlement/YearEndRules.h"
#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/CommonUtils.h"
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
#include "platform/db/StoredProc.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Panel.h"
#include "settlement/RetirementPrintRun.h"

#include <QGroupBox>
#include <QRadioButton>

using namespace insa;
using forms::Builder;
namespace yearend = procs::settlement;

namespace {

const QString kYearEndRunCaption = QStringLiteral("연말정산");
const QString kYearEndRunDone = QStringLiteral("연말정산이 완료 되었습니다.");

// One grid column. The field has to be a name or alias that the query in DoSearch returns; the
// title is converted from UTF-8.
struct RunListColumn
{
    const char *field, *title;
    int width;
};
// The order is that of the grid. The number and the name have to stay first, as the constructor
// fixes the first two columns against sideways scrolling.
const RunListColumn kRunListColumns[] = { { "EMP_NO", "사원번호", 70 }, { "EMP_K_NAME", "성명", 60 },
    { "ANN_AFF_DEPT_NAME", "부서", 120 }, { "ANN_KIND_NAME", "사원", 60 }, { "ANN_STAY_NAME", "재직", 50 },
    { "ANN_POS_NAME", "직위", 60 }, { "ANN_CLS_NAME", "직급", 60 }, { "YCAL_TYPE_NAME", "정산구분", 60 },
    { "YCAL_CALC_OX", "정산여부", 60 }, { "YCAL_CLOSE_OX", "파일생성", 60 }, { "YCAL_MNG_NO", "관리번호", 75 },
    { "YCAL_BGN_DATE", "귀속시작일", 80 }, { "YCAL_END_DATE", "귀속종료일", 80 }, { "YCAL_CHECK", "신고서확인", 70 } };

// The wait window of a run, hidden on every path out.
class RunWaitWindow
{
public:
    explicit RunWaitWindow(const QString &year)
    {
        ShowWaitWindow(QStringLiteral("[%1] 연말정산 처리중 입니다.").arg(year));
    }
    ~RunWaitWindow() { HideWaitWindow(); }
    // A copy would hide the window as soon as it was destroyed, while the run was still going on.
    RunWaitWindow(const RunWaitWindow &) = delete;
    RunWaitWindow &operator=(const RunWaitWindow &) = delete;
};

} // namespace

TfrmQEI130::TfrmQEI130(QWidget *parent)
    : TfrmListForm(parent)
{
    setObjectName(QStringLiteral("frmQEI130"));
    setWindowTitle(QStringLiteral("연말정산 처리"));
    for (QWidget *b : { static_cast<QWidget *>(bbtAdd), static_cast<QWidget *>(bbtEdit),
             static_cast<QWidget *>(bbtDelete), static_cast<QWidget *>(bbtSave), static_cast<QWidget *>(bbtPrint),
             static_cast<QWidget *>(bbtPreview), static_cast<QWidget *>(bbtExcel) })
        settings::dropButton(b);
    AllowAdd = AllowEdit = AllowDelete = AllowPrint = AllowPreview = AllowExcel = 0;
    // The list is only looked at and run, so the panel for editing a record has no use here.
    panInput->hide();

    Builder s(panSearch);
    medSearchYCAL_YEAR
        = s.maskEdit(QStringLiteral("medSearchYCAL_YEAR"), QStringLiteral("정산년도"), QStringLiteral("9999;0;_"), 50);
    edtSearchEMP_NO = s.edit(QStringLiteral("edtSearchEMP_NO"), QStringLiteral("사원번호"), 70, 8);
    ppwSearchEMP_NO = s.add<TPopupBtn>(QStringLiteral("ppwSearchEMP_NO"));
    wlbSearchEMP_K_NAME = s.label(QStringLiteral("wlbSearchEMP_K_NAME"), QString());
    wlbSearchEMP_K_NAME->setMinimumWidth(70);
    // radioBox fills the three button members through the addresses passed here, so nothing may
    // read them earlier.
    grpSearchYCAL_TYPE
        = settlement::radioBox(s.container(), QStringLiteral("grpSearchYCAL_TYPE"), QStringLiteral("정산구분"),
            { { &rbtSearchYCAL_TYPE_All, "rbtSearchYCAL_TYPE_All", QStringLiteral("전체") },
                { &rbtSearchYCAL_TYPE_1, "rbtSearchYCAL_TYPE_1", QStringLiteral("연말") },
                { &rbtSearchYCAL_TYPE_2, "rbtSearchYCAL_TYPE_2", QStringLiteral("중도") } });
    s.layout()->addWidget(grpSearchYCAL_TYPE);
    s.layout()->addStretch(1);
    // The year may have been retyped since the last look-up, so the condition is rebuilt before
    // the pop-up takes its parameters.
    ppwSearchEMP_NO->OnMouseUp = [this](QObject *sender) {
        prepareLookup();
        SetPopupParams(this, sender);
    };

    bbtCalculation = addBarButton(QStringLiteral("bbtCalculation"), QStringLiteral("정산"));
    bbtReCalculation = addBarButton(QStringLiteral("bbtReCalculation"), QStringLiteral("재정산"));
    bbtTotCalc = addBarButton(QStringLiteral("bbtTotCalc"), QStringLiteral("전체정산"));
    // Settling and settling again share one handler, which tells them apart by the button passed
    // in; the signal itself does not hand that over.
    connect(bbtCalculation, &QPushButton::clicked, this,
        widgets::handler(this, [this] { bbtCalculationClick(bbtCalculation); }));
    connect(bbtReCalculation, &QPushButton::clicked, this, widgets::handler(this, &TfrmQEI130::bbtReCalculationClick));
    connect(bbtTotCalc, &QPushButton::clicked, this, widgets::handler(this, &TfrmQEI130::bbtTotCalcClick));

    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    AddList(cdsDef, AtBrowseEnd::Keep);
    QVector<widgets::GridColumn> columns;
    for (const RunListColumn &c : kRunListColumns) {
        widgets::GridColumn column(QLatin1String(c.field), QString::fromUtf8(c.title), c.width);
        column.alignment
            = std::string_view(c.field) == "ANN_AFF_DEPT_NAME" ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter;
        columns << column;
    }
    rgrDef = Builder(panDisp).grid(QStringLiteral("rgrDef"), cdsDef, columns);
    rgrDef->setFixedColumns(2);
    // What is not calculated, filed or confirmed stands out.
    rgrDef->setDrawCellHandler([this](int row, int column, widgets::CellStyle &style) {
        // Three columns are judged, each by its displayed text: YCAL_CHECK has to read "확인", the
        // other two lib::kMarkYes. Anything else, an empty text included, gets the colour.
        const QString &name = rgrDef->column(column).field;
        if (name != u"YCAL_CALC_OX" && name != u"YCAL_CLOSE_OX" && name != u"YCAL_CHECK")
            return;
        // Reads the row being drawn. field() would give the current record and colour every row
        // alike.
        const QString text = cdsDef->textAt(row, cdsDef->fieldByName(name).index());
        if (text != (name == u"YCAL_CHECK" ? QStringLiteral("확인") : lib::kMarkYes))
            style.background = lib::kMarkNoColor;
    });
}

void TfrmQEI130::FormCreate()
{
    TfrmListForm::FormCreate();
    InitFormControls(this, edtSearchEMP_NO, ppwSearchEMP_NO);
    // Disabled ahead of the rights check, so that they stay off when CheckHrScreen turns the user
    // away and the method returns early.
    bbtCalculation->setEnabled(false);
    bbtReCalculation->setEnabled(false);
    bbtTotCalc->setEnabled(false);
    if (!CheckHrScreen(this))
        return;
    medSearchYCAL_YEAR->setText(GetToday().left(4));
    rbtSearchYCAL_TYPE_All->setChecked(true);
    prepareLookup();
    RefreshListState();
}

// Limits the employee look-up to those with a QE020MS row in the typed year. Called at the start,
// on a click of the look-up button and on leaving the number field.
void TfrmQEI130::prepareLookup()
{
    // The year goes into the condition only as four digits.
    const QString typed = medSearchYCAL_YEAR->text().trimmed();
    // The year becomes part of the SQL text instead of a bound value, hence the test. An
    // unfinished entry such as "202" falls back to the current year.
    const QString year = yearend::isSettlementYear(typed) ? typed : GetToday().left(4);
    SetEmpPopup(ppwSearchEMP_NO,
        SqlExpr(QStringLiteral(" and exists (select EMP_NO from QE020MS where EMP_NO = A.EMP_NO and YCAL_YEAR = '%1') ")
                    .arg(year)),
        RightAffiliation, 2, {}, false, {}, {}, {}, 2);
}

// Reads the record the cursor is on, so callers have to position the list first and copy what they
// need before it is reopened.
QString TfrmQEI130::field(const char *name) const
{
    return cdsDef->fieldByName(QLatin1String(name)).asString();
}

QString TfrmQEI130::typeCaption() const
{
    return rbtSearchYCAL_TYPE_1->isChecked() ? rbtSearchYCAL_TYPE_1->text()
        : rbtSearchYCAL_TYPE_2->isChecked()  ? rbtSearchYCAL_TYPE_2->text()
                                             : rbtSearchYCAL_TYPE_All->text();
}

// The calculation buttons for an open year's rows, with the HR right.
void TfrmQEI130::ListStateSet()
{
    // The short-circuit order matters: field() is reached only once the list is known to be active
    // and not empty. The closing flag is that of the current row, so the two buttons can change
    // from row to row. The whole-list button is left to DoSearch.
    const bool open = Mode != 0 && cdsDef->isActive() && !cdsDef->isEmpty();
    const bool allowed = open && HasDeptRight(RightAffiliation, QString()) && field("YCAL_CLOSE_YN") != u"Y";
    bbtCalculation->setEnabled(allowed);
    bbtReCalculation->setEnabled(allowed);
}

void TfrmQEI130::DoSearch()
{
    const QString year = medSearchYCAL_YEAR->text().trimmed();
    // The year is tested as the first of January, so an incomplete one is refused before any query
    // runs. m_searchedYear then still names the year of the previous search.
    if (!IsValidDate(year + QStringLiteral("-01-01"), false)) {
        Refuse(medSearchYCAL_YEAR, QStringLiteral("정산년도를 제대로 입력하세요."), QStringLiteral("조건오류"));
        Mode = 0;
        SetButtonState();
        return;
    }
    const QString empNo = edtSearchEMP_NO->text().trimmed();
    // A typed number looks for a person, whatever the settlement type. As the year-end button is
    // then no longer checked, this also keeps the whole-list run disabled.
    if (!empNo.isEmpty())
        rbtSearchYCAL_TYPE_All->setChecked(true);
    const QString type = rbtSearchYCAL_TYPE_1->isChecked() ? QStringLiteral("1")
        : rbtSearchYCAL_TYPE_2->isChecked()                ? QStringLiteral("2")
                                                           : QString();
    // The markers are numbered by argument, not by place: %5, the escape clause, stands before %4,
    // the type condition. All five are replaced in one call, so a percent sign inside an inserted
    // piece is not taken for a marker.
    qryQuery->prepare(QStringLiteral("SELECT %1 A.YCAL_YEAR, A.YCAL_TYPE,"
                                     " CASE A.YCAL_TYPE WHEN '1' THEN '연말' WHEN '2' THEN '중도' END YCAL_TYPE_NAME,"
                                     " A.YCAL_CALC_YN, %2, A.YCAL_CLOSE_YN, %3, A.YCAL_MNG_NO, A.YCAL_BGN_DATE,"
                                     " A.YCAL_END_DATE,"
                                     " CASE WHEN A.YCAL_CHECK_DATE IS NULL THEN '미확인' ELSE '확인' END YCAL_CHECK,"
                                     " COALESCE(A.YCAL_FORG_SMPL_RATE_YN, 'N') YCAL_FORG_SMPL_RATE_YN"
                                     " FROM QE020MS A JOIN QA010MS B ON B.EMP_NO = A.EMP_NO"
                                     " WHERE A.EMP_NO LIKE :pEMP_NO %5 AND A.YCAL_YEAR = :pYCAL_YEAR%4"
                                     " ORDER BY A.YCAL_TYPE, B.EMP_K_NAME, B.EMP_NO")
                          .arg(EmpColumnsSQL(EmpColsBasic, QStringLiteral("B"), SqlExpr("A.YCAL_END_DATE"), true),
                              lib::flagMarkSql(QStringLiteral("A.YCAL_CALC_YN"), QStringLiteral("YCAL_CALC_OX")),
                              lib::flagMarkSql(QStringLiteral("A.YCAL_CLOSE_YN"), QStringLiteral("YCAL_CLOSE_OX")),
                              type.isEmpty() ? QString() : QStringLiteral(" AND A.YCAL_TYPE = :pYCAL_TYPE"),
                              QLatin1String(db::kLikeEscape)));
    qryQuery->bind(QStringLiteral("pEMP_NO"), db::likePrefix(empNo)).bind(QStringLiteral("pYCAL_YEAR"), year);
    // The parameter exists in the text only when a type was chosen, so it is bound under the same
    // condition as %4.
    if (!type.isEmpty())
        qryQuery->bind(QStringLiteral("pYCAL_TYPE"), type);
    qryQuery->exec();
    cdsDef->open(*qryQuery);
    qryQuery->close();
    cdsDef->fieldByName(QStringLiteral("YCAL_MNG_NO")).setEditMask(QStringLiteral("9999-9999;0;"));
    // Set once the query has run, so that it names the year of the rows now listed.
    m_searchedYear = year;
    // The whole-list run is for year-end rows only.
    bbtTotCalc->setEnabled(rbtSearchYCAL_TYPE_1->isChecked() && !cdsDef->isEmpty());
    if (!cdsDef->isEmpty())
        cdsDef->first();
    // ListStateSet keeps the run buttons off while Mode is 0, so Mode has to be set before the
    // refresh.
    Mode = 1;
    RefreshListState();
}

// Rebuilds the look-up condition before binding::controlExit, because the year may have changed
// after the last look-up.
void TfrmQEI130::ControlExit(QWidget *control)
{
    if (control->isEnabled())
        TfrmListForm::ControlExit(control);
    // A typed number is looked up among the employees of the year typed now.
    if (control == edtSearchEMP_NO)
        prepareLookup();
    binding::controlExit(this, control);
}

// Runs the procedure for one employee inside the transaction the caller has begun; it neither
// begins nor commits one, so that a whole list can stand or fall together. A reCalc of "Y" asks
// for a settlement that is already done to be run again.
void TfrmQEI130::runRow(const QString &empNo, const QString &year, const QString &reCalc)
{
    // A year without figures of its own runs the engine under the main name, which refuses it.
    QString name = yearend::yearEndRunProcName(year);
    if (!db::ProcRegistry::instance().find(name))
        name = QStringLiteral("PR_QEI130_01_2024");
    db::StoredProc stpDef(dbsDB(), name);
    stpDef.setParam(QStringLiteral("pEMP_NO"), empNo);
    stpDef.setParam(QStringLiteral("pYCAL_YEAR"), year);
    // The type buttons carry no value: every settlement type.
    stpDef.setParam(QStringLiteral("pYCAL_TYPE"), QString());
    stpDef.setParam(QStringLiteral("pRE_CALC_YN"), reCalc);
    stpDef.setParam(QStringLiteral("pU_EMP_NO"), SessionEmpNo);
    stpDef.setParam(QStringLiteral("pU_IP"), LocalIP);
    stpDef.execProc();
    // The warnings arrive as one text joined by ", ", and an empty text yields no codes. Across a
    // run each code is kept once, in order of first appearance: "A, B" from one row and "B, C"
    // from the next leave A, B, C.
    for (const QString &code : stpDef.paramStr(QStringLiteral("pWARN")).split(QStringLiteral(", "), Qt::SkipEmptyParts))
        if (!m_flagged.contains(code))
            m_flagged << code;
}

// The commit comes before the search, which then lists the new state. The search follows the
// filter as it stands now and reopens cdsDef, so values taken from the old list have to be copied
// beforehand.
void TfrmQEI130::finishRun()
{
    dbsDB().commit();
    SaveOk = 1;
    DoSearch();
    RefreshListState();
}

// Called after the block holding the wait window has ended, so the messages do not appear while it
// is still up. The second message comes only when some row gave a warning.
void TfrmQEI130::tellRunEnd()
{
    MsgBox(kYearEndRunDone, QStringLiteral("정산완료"), MsgInformation);
    if (!m_flagged.isEmpty())
        MsgBox(QStringLiteral("확인되지 않은 기준값이 사용되었습니다.\r") + m_flagged.join(QStringLiteral(", ")),
            kYearEndRunCaption, MsgInformation);
}

void TfrmQEI130::bbtReCalculationClick()
{
    bbtCalculationClick(bbtReCalculation);
}

// Settles the selected row. The refusals, the question and the card check come before the
// transaction begins, so leaving at any of them changes nothing.
void TfrmQEI130::bbtCalculationClick(QObject *sender)
{
    if (!cdsDef->isActive() || cdsDef->isEmpty())
        return;
    const bool again = sender == bbtReCalculation;
    const QString work = QStringLiteral("정산");
    // One check for the whole year: once its file has been created, neither button runs, whatever
    // the selected row says.
    if (yearend::yearEndFileCreated(dbsDB(), m_searchedYear)) {
        MsgBox(yearend::fileCreatedRefusal(work), yearend::refusalCaption(work), MsgError);
        return;
    }
    const QString typed = edtSearchEMP_NO->text().trimmed();
    const QString year = field("YCAL_YEAR");
    // The run is for the selected row alone: the question names its employee. The refusal of a
    // filter with nothing left names the filter it looked at.
    const QString selected = QStringLiteral("사원번호 : [%1] %2").arg(field("EMP_NO"), field("EMP_K_NAME"));
    const QString who = typed.isEmpty() ? QStringLiteral("정산구분 : ") + typeCaption() : selected;
    if (!again) {
        // The search filter, not the selected row, decides whether anything is left to settle.
        const QString type = rbtSearchYCAL_TYPE_1->isChecked() ? QStringLiteral("1")
            : rbtSearchYCAL_TYPE_2->isChecked()                ? QStringLiteral("2")
                                                               : QString();
        // An empty type turns into NULL and COALESCE then compares YCAL_TYPE with itself, which
        // lets each type through; "1" or "2" keeps only that type. Number and type are read from
        // the search fields as they are now, the year from the last search.
        const QString pending = db::Query::scalar(dbsDB(),
            QStringLiteral("SELECT COUNT(*) FROM QE020MS WHERE EMP_NO LIKE :pEMP_NO %1 AND YCAL_YEAR = :pYCAL_YEAR"
                           " AND YCAL_TYPE = COALESCE(NULLIF(:pYCAL_TYPE, ''), YCAL_TYPE) AND YCAL_CALC_YN = 'N'")
                .arg(QLatin1String(db::kLikeEscape)),
            { { QStringLiteral("pEMP_NO"), db::likePrefix(typed) }, { QStringLiteral("pYCAL_YEAR"), m_searchedYear },
                { QStringLiteral("pYCAL_TYPE"), type } });
        if (pending.toInt() == 0) {
            MsgBox(QStringLiteral("정산년도 : %1\r%2\r\r%3")
                       .arg(year, who,
                           typed.isEmpty() ? QStringLiteral("연말정산 미처리 자료가 존재하지 않습니다.")
                                           : QStringLiteral("연말정산 처리가 이미 완료되어 있습니다.")),
                QStringLiteral("정산불가"), MsgError);
            return;
        }
    }
    if (MsgBox(QStringLiteral("정산년도 : %1\r%2\r\r연말정산 처리 하시겠습니까?\r%3")
                   .arg(year, selected,
                       again ? QStringLiteral("(정산여부에 상관없이 선택된 자료 1건만 처리 됩니다)")
                             : QStringLiteral("(선택된 자료만 재정산 처리합니다.)")),
            kYearEndRunCaption, MsgQuestion)
        != MsgYes)
        return;
    // Copied before the run, because finishRun reopens the list and moves the cursor to its first
    // row.
    const QString empNo = field("EMP_NO");
    const QString type = field("YCAL_TYPE");
    // An empty text means the card figures allow the run; any other text is the message to show.
    const QString cards = yearend::yearEndCardRefusal(dbsDB(), empNo, year);
    if (!cards.isEmpty()) {
        MsgBox(cards, QStringLiteral("데이타 오류"), MsgError);
        return;
    }
    m_flagged.clear();
    {
        // The inner block ends the wait window before tellRunEnd opens its messages, and also when
        // the run fails with an exception.
        RunWaitWindow wait(m_searchedYear);
        // Stays 0 unless finishRun is reached, so a failed run does not count as saved.
        SaveOk = 0;
        dbsDB().beginIfNone();
        runRow(empNo, year, again ? QStringLiteral("Y") : QStringLiteral("N"));
        finishRun();
        // The fresh list keeps the settled employee selected, so that his new state shows where
        // he was picked.
        if (cdsDef->isActive() && cdsDef->locate(QStringLiteral("EMP_NO;YCAL_TYPE"), { empNo, type }))
            RefreshListState();
    }
    tellRunEnd();
}

void TfrmQEI130::bbtTotCalcClick()
{
    if (!cdsDef->isActive() || cdsDef->isEmpty())
        return;
    cdsDef->first();
    if (MsgBox(QStringLiteral("정산년도 : %1\r연말정산 처리 하시겠습니까?\r(모든 자료 정산 처리 됩니다)")
                   .arg(field("YCAL_YEAR")),
            kYearEndRunCaption, MsgQuestion)
        != MsgYes)
        return;
    // Every listed row is run; the procedure refuses a filed year and any row whose card totals
    // differ, which rolls the whole run back and names that employee.
    QList<std::pair<QString, QString>> rows;
    // The rows are copied before the first run, so the loop below does not depend on the cursor.
    // Record numbers start at 1, hence i + 1.
    for (int i = 0; i < cdsDef->recordCount(); ++i) {
        cdsDef->setRecNo(i + 1);
        rows << std::pair { field("EMP_NO"), field("YCAL_CALC_YN") };
    }
    cdsDef->first();
    m_flagged.clear();
    {
        RunWaitWindow wait(m_searchedYear);
        SaveOk = 0;
        dbsDB().beginIfNone();
        int done = 0;
        for (const auto &[empNo, calc] : rows) {
            // The row's own YCAL_CALC_YN serves as the recalculation flag: a row marked "Y" is
            // settled again, one marked "N" for the first time, so a mixed list goes through in
            // one pass.
            runRow(empNo, m_searchedYear, calc);
            SetWaitProgress(++done, int(rows.size()));
        }
        // One commit for the whole list: an error in the 30th row never gets here, and the 29 rows
        // before it are not committed either.
        finishRun();
    }
    tellRunEnd();
}
