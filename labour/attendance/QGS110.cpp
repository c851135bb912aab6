#include "labour/attendance/QGS110.h"

#include "attendance/QBP141.h"
#include "attendance/QBP142.h"
#include "attendance/QBP143.h"
#include "attendance/QBS090.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeListSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Programs.h"
#include "framework/lib/ScreenGate.h"
#include "labour/records/LabourSql.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Panel.h"

#include <QTabWidget>

using namespace insa;
using forms::Builder;

namespace {

const QColor kTotalBack(210, 210, 210);

// The name of the attendance kind W.WORK_KIND.
const QString kKindName = QStringLiteral("CASE W.WORK_KIND WHEN '0' THEN '근무' WHEN '1' THEN '휴무' WHEN '2' THEN '유급' "
                              "WHEN '3' THEN '무급' WHEN '4' THEN '반일근무' ELSE '' END");

// The labourer L is on the books on :pDAY: a missing start or end stands for 2999-12-31.
const char *const kOnBooks = "COALESCE(NULLIF(L.LAB_BGN_DATE, ''), '2999-12-31') <= :pDAY AND "
                             "COALESCE(NULLIF(L.LAB_END_DATE, ''), '2999-12-31') >= :pDAY";

// The labourers on the books on :pDAY with their department (AFF_DEPT of the wage row in force,
// else WORK_AREA), sex and record of the day (W, absent when none).
QString labourersOfDay(const QString &columns)
{
    return QStringLiteral("SELECT L.LAB_NO, L.LAB_K_NAME, L.LAB_SEX, %1 DEPT_CODE%2 FROM QG010MS L "
                          "LEFT JOIN QG100MS W ON W.LAB_NO = L.LAB_NO AND W.LAB_DATE = :pDAY WHERE %3")
        .arg(labour::LabDeptAtSql(QStringLiteral("L"), QStringLiteral(":pDAY")), columns, QLatin1String(kOnBooks));
}

QString countIf(const QString &condition, const QString &name)
{
    return QStringLiteral("SUM(CASE WHEN %1 THEN 1 ELSE 0 END) %2").arg(condition, name);
}

// The labourer columns of a day record.
QString dayColumns()
{
    return QStringLiteral(", W.WORK_KIND, %1 WORK_NAME, W.OT_TIME, W.NI_TIME, CASE WHEN W.LAB_NO IS NULL THEN NULL "
                          "WHEN W.TEAM_APPR_YN = 'Y' THEN 'Ｏ' ELSE 'Ｘ' END TEAM_APPR_OX, CASE WHEN W.LAB_NO IS NULL "
                          "THEN NULL WHEN W.AFF_APPR_YN = 'Y' THEN 'Ｏ' ELSE 'Ｘ' END AFF_APPR_OX, "
                          "(SELECT I.EMP_K_NAME FROM QA010MS I WHERE I.EMP_NO = W.INPUT_EMP_NO) INPUT_EMP_K_NAME")
        .arg(kKindName);
}

// Fills `to` (text fields) for a print form from the rows of `from`: each print field takes a field
// of the list, or a fixed text written "=text".
void copyForPrint(data::DataSet *from, data::DataSet *to, const QList<std::pair<const char *, const char *>> &fields)
{
    to->close();
    to->clearFields();
    for (const auto &f : fields)
        to->addField(QLatin1String(f.first), data::FieldType::String, 200);
    to->createDataSet();
    if (!from->isActive())
        return;
    for (int row = 0; row < from->recordCount(); ++row) {
        to->append();
        for (const auto &f : fields) {
            const QString source = QString::fromUtf8(f.second);
            const data::Field *field = source.startsWith(u'=') ? nullptr : from->findField(source);
            to->fieldByName(QLatin1String(f.first))
                .setAsString(field ? from->displayTextAt(row, field->index()) : source.mid(1));
        }
        to->post();
    }
    to->first();
}

} // namespace

TfrmQGS110::TfrmQGS110(QWidget *parent)
    : TfrmZQI020(parent)
{
    setObjectName(QStringLiteral("frmQGS110"));
    setWindowTitle(QStringLiteral("일근태 현황"));
    medSearchWORK_MONT = Builder(panSearch).maskEdit(QStringLiteral("medSearchWORK_MONT"), QStringLiteral("작업년월"),
        QStringLiteral("9999-99;0;_"), 70);
    chkAllView = attendance::AddStripCheck(this, "chkAllView", "전체보기");
    chkAllWork = attendance::AddStripCheck(this, "chkAllWork", "전체근태");

    Builder disp(panDisp);
    auto lists = disp.row();
    cdsDate = Builder::dataSet(this, QStringLiteral("cdsDate"));
    rgrDate = lists.grid(QStringLiteral("rgrDate"), cdsDate,
        { { QStringLiteral("FDATE"), QStringLiteral("근태일자"), 80 }, { QStringLiteral("DAY_OF_WEEK"), QStringLiteral("요일"), 30 } });
    rgrDate->setMaximumWidth(140);
    pgcWork = lists.add<QTabWidget>(QStringLiteral("pgcWork"));
    tshSumWork = attendance::AddStatusPage(pgcWork, "tshSumWork", "집계근태");
    tshDeptWork = attendance::AddStatusPage(pgcWork, "tshDeptWork", "부서근태");
    tshEmpWork = attendance::AddStatusPage(pgcWork, "tshEmpWork", "사원근태", true);

    cdsSumWork = Builder::dataSet(this, QStringLiteral("cdsSumWork"));
    rgrSumWork = Builder(tshSumWork).grid(QStringLiteral("rgrSumWork"), cdsSumWork,
        { { QStringLiteral("WORK_NAME"), QStringLiteral("근태구분"), 120 }, { QStringLiteral("EMP_M_CNT"), QStringLiteral("남"), 60 },
            { QStringLiteral("EMP_F_CNT"), QStringLiteral("여"), 60 }, { QStringLiteral("EMP_T_CNT"), QStringLiteral("계"), 60 } });

    cdsDeptWork = Builder::dataSet(this, QStringLiteral("cdsDeptWork"));
    rgrDeptWork = Builder(tshDeptWork).grid(QStringLiteral("rgrDeptWork"), cdsDeptWork,
        { { QStringLiteral("AFFR_NAME"), QStringLiteral("부서"), 180 }, { QStringLiteral("EMP_M_CNT"), QStringLiteral("인원(남)"), 60 },
            { QStringLiteral("EMP_F_CNT"), QStringLiteral("인원(여)"), 60 }, { QStringLiteral("EMP_T_CNT"), QStringLiteral("인원(계)"), 60 },
            { QStringLiteral("WORK_KIND_0_M"), QStringLiteral("근무(남)"), 60 },
            { QStringLiteral("WORK_KIND_0_F"), QStringLiteral("근무(여)"), 60 },
            { QStringLiteral("WORK_KIND_0"), QStringLiteral("근무(계)"), 60 }, { QStringLiteral("WORK_KIND_1"), QStringLiteral("휴무"), 50 },
            { QStringLiteral("WORK_KIND_2"), QStringLiteral("공가(유급)"), 70 },
            { QStringLiteral("WORK_KIND_3"), QStringLiteral("병가(무급)"), 70 },
            { QStringLiteral("WORK_KIND_4"), QStringLiteral("반일근무"), 60 } });

    Builder emp(tshEmpWork);
    cdsDept = Builder::dataSet(this, QStringLiteral("cdsDept"));
    rgrDept = emp.grid(QStringLiteral("rgrDept"), cdsDept,
        { { QStringLiteral("AFFR_NAME"), QStringLiteral("부서"), 160 }, { QStringLiteral("EMP_CNT"), QStringLiteral("인원"), 40 } });
    rgrDept->setMaximumWidth(230);
    const QVector<widgets::GridColumn> labourerColumns { { QStringLiteral("LAB_NO"), QStringLiteral("노무번호"), 70 },
        { QStringLiteral("LAB_K_NAME"), QStringLiteral("성명"), 70 }, { QStringLiteral("WORK_NAME"), QStringLiteral("근태구분"), 70 },
        { QStringLiteral("OT_TIME"), QStringLiteral("연장근무"), 60 }, { QStringLiteral("NI_TIME"), QStringLiteral("심야근무"), 60 },
        { QStringLiteral("TEAM_APPR_OX"), QStringLiteral("팀장"), 40 }, { QStringLiteral("AFF_APPR_OX"), QStringLiteral("인사"), 40 },
        { QStringLiteral("INPUT_EMP_K_NAME"), QStringLiteral("입력사원"), 70 } };
    cdsEmpWork = Builder::dataSet(this, QStringLiteral("cdsEmpWork"));
    rgrEmpWork = emp.grid(QStringLiteral("rgrEmpWork"), cdsEmpWork, labourerColumns);
    cdsExcel = Builder::dataSet(this, QStringLiteral("cdsExcel"));
    QVector<widgets::GridColumn> all { { QStringLiteral("AFF_NAME"), QStringLiteral("부서"), 120 } };
    all += labourerColumns;
    rgrExcel = disp.grid(QStringLiteral("rgrExcel"), cdsExcel, all);
    rgrExcel->hide();
    cdsPrint = Builder::dataSet(this, QStringLiteral("cdsPrint"));

    // The weekend in the day list; the total and head-count rows in grey.
    for (widgets::Grid *g : { rgrDate, rgrSumWork, rgrDeptWork }) {
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setDrawCellHandler([g](int row, int column, widgets::CellStyle &style) {
            data::DataSet *ds = g->dataSet();
            if (!ds || !ds->isActive() || row >= ds->recordCount())
                return;
            const QString first = ds->displayTextAt(row, 0);
            const data::Field *kind = ds->findField(QStringLiteral("WORK_NAME"));
            const QString shown = kind ? ds->textAt(row, kind->index()) : first;
            if (shown == u"합계" || shown == u"총원") {
                style.background = kTotalBack;
            } else if (g->objectName() == u"rgrDate" && column == 1) {
                const QString day = ds->textAt(row, ds->fieldByName(QStringLiteral("DAY_OF_WEEK")).index());
                if (day == u"토") {
                    style.foreground = QColor(0, 0, 255);
                    style.background = QColor(200, 220, 255);
                } else if (day == u"일") {
                    style.foreground = QColor(255, 0, 0);
                    style.background = QColor(240, 220, 200);
                }
            }
        });
    }
    for (widgets::Grid *g : { rgrDept, rgrEmpWork, rgrExcel })
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);

    for (QWidget *b : std::initializer_list<QWidget *> { bbtAdd, bbtEdit, bbtDelete, bbtSave })
        b->hide();
    AllowAdd = AllowEdit = AllowDelete = 0;
    panInput->hide();

    connect(chkAllView, &QCheckBox::clicked, this, widgets::handler(this, &TfrmQGS110::chkAllViewClick));
    connect(chkAllWork, &QCheckBox::clicked, this, widgets::handler(this, &TfrmQGS110::chkAllWorkClick));
    connect(pgcWork, &QTabWidget::currentChanged, this, widgets::handler(this, &TfrmQGS110::pgcWorkChange));
    for (data::DataSet *d : { cdsDate, cdsDept, cdsEmpWork })
        connect(d, &data::DataSet::afterScroll, this, widgets::handler(this, [this, d] { cdsDateAfterScroll(d); }));
}

void TfrmQGS110::FormCreate()
{
    TfrmZQI020::FormCreate();
    InitFormControls(this, nullptr, nullptr);
    if (!CheckHrScreen(this))
        return;
    if (!InitWorkVar(WorkVar, QString(), this))
        return;
    medSearchWORK_MONT->setText(WorkVar.CurMonth);
    pgcWork->setCurrentWidget(tshSumWork);
    pgcWorkChange();
    RefreshPageState();
}

void TfrmQGS110::ControlExit(QWidget *control)
{
    if (control && control->isEnabled())
        TfrmZQI020::ControlExit(control);
}

// 2 the totals, 3 the departments, 4 the labourers.
int TfrmQGS110::page() const
{
    if (pgcWork->currentWidget() == tshDeptWork)
        return 3;
    return pgcWork->currentWidget() == tshEmpWork ? 4 : 2;
}

QString TfrmQGS110::currentDay() const
{
    return cdsDate->isActive() && !cdsDate->isEmpty() ? cdsDate->fieldByName(QStringLiteral("FDATE")).asString() : QString();
}

void TfrmQGS110::DoSearch()
{
    if (!QDate::fromString(medSearchWORK_MONT->editText() + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd")).isValid()) {
        MsgBox(QStringLiteral("작업년월을 제대로 입력하세요."), QStringLiteral("조건오류"), MsgError);
        medSearchWORK_MONT->setFocus();
        Mode = 0;
        SetButtonState();
        return;
    }
    SumPageDate.clear();
    DeptPageDate.clear();
    EmpPageDate.clear();
    EmpPageDept.clear();
    EmpPageLab.clear();
    cdsExcel->close();
    InitWorkVar(WorkVar, medSearchWORK_MONT->text(), this);
    if (WorkVar.ToDate > WorkVar.Today)
        WorkVar.ToDate = WorkVar.Today;
    db::Query q(dbsDB(),
        QStringLiteral("SELECT D.FDATE, DAY_OF_WEEK(D.FDATE) DAY_OF_WEEK FROM ") + DateListSQL(WorkVar.Month, WorkVar.PayDay)
            + QStringLiteral(" D WHERE D.FDATE BETWEEN :pBGN_DATE AND :pEND_DATE ORDER BY D.FDATE"));
    q.bind(QStringLiteral("pBGN_DATE"), WorkVar.FromDate).bind(QStringLiteral("pEND_DATE"), WorkVar.ToDate);
    q.exec();
    cdsDate->open(q);
    if (cdsDate->isEmpty()) {
        cdsDateAfterScroll(cdsDate);
        cdsDate->close();
    } else if (!cdsDate->locate(QStringLiteral("FDATE"), { WorkVar.Today })) {
        loadActivePage();
    }
    RefreshPageState();
}

void TfrmQGS110::DoCancel()
{
    RefreshPageState();
}

void TfrmQGS110::cdsDateAfterScroll(data::DataSet *dataSet)
{
    if (dataSet == cdsDate) {
        cdsExcel->close();
        loadActivePage();
    } else if (dataSet == cdsDept) {
        if (m_tracking && cdsDept->isActive() && !cdsDept->isEmpty())
            EmpPageDept = cdsDept->fieldByName(QStringLiteral("AFF_CODE")).asString();
        loadLabourers();
    } else if (dataSet == cdsEmpWork && m_tracking && cdsEmpWork->isActive() && !cdsEmpWork->isEmpty()) {
        EmpPageLab = cdsEmpWork->fieldByName(QStringLiteral("LAB_NO")).asString();
    }
}

void TfrmQGS110::loadActivePage()
{
    switch (page()) {
    case 3:
        loadDeptPage();
        break;
    case 4:
        loadEmpPage();
        break;
    default:
        loadSumPage();
        break;
    }
    if (Mode != 0)
        RefreshPageState();
}

void TfrmQGS110::openList(data::DataSet *list, const QString &sql, const QString &day, const QString &dept)
{
    db::Query q(dbsDB(), sql);
    q.bind(QStringLiteral("pDAY"), day);
    if (!dept.isNull())
        q.bind(QStringLiteral("pDEPT"), dept);
    q.exec();
    list->open(q);
}

void TfrmQGS110::loadSumPage()
{
    SumPageDate = currentDay();
    cdsSumWork->close();
    if (SumPageDate.isEmpty())
        return;
    // One row per kind present among the day's records, whether or not the labourer is on the books.
    openList(cdsSumWork,
        QStringLiteral("SELECT W.WORK_KIND, %1 WORK_NAME, %2, %3, COUNT(*) EMP_T_CNT FROM QG100MS W JOIN QG010MS L ON "
                       "L.LAB_NO = W.LAB_NO WHERE W.LAB_DATE = :pDAY GROUP BY W.WORK_KIND ORDER BY W.WORK_KIND")
            .arg(kKindName, countIf(QStringLiteral("L.LAB_SEX = 'M'"), QStringLiteral("EMP_M_CNT")),
                countIf(QStringLiteral("L.LAB_SEX = 'F'"), QStringLiteral("EMP_F_CNT"))),
        SumPageDate);
    qint64 sums[3] = {};
    const char *const counts[3] = { "EMP_M_CNT", "EMP_F_CNT", "EMP_T_CNT" };
    for (cdsSumWork->first(); !cdsSumWork->eof(); cdsSumWork->next())
        for (int i = 0; i < 3; ++i)
            sums[i] += cdsSumWork->fieldByName(QLatin1String(counts[i])).asInteger();
    db::Query heads(dbsDB(),
        QStringLiteral("SELECT %1, %2, COUNT(*) FROM QG010MS L WHERE %3")
            .arg(countIf(QStringLiteral("L.LAB_SEX = 'M'"), QStringLiteral("M")),
                countIf(QStringLiteral("L.LAB_SEX = 'F'"), QStringLiteral("F")), QLatin1String(kOnBooks)));
    heads.bind(QStringLiteral("pDAY"), SumPageDate).exec();
    heads.next();
    qint64 onBooks[3] = { heads.value(0).toLongLong(), heads.value(1).toLongLong(), heads.value(2).toLongLong() };
    for (const auto &[kind, name, values] : { std::tuple { "8", "합계", sums }, std::tuple { "9", "총원", onBooks } }) {
        cdsSumWork->append();
        cdsSumWork->fieldByName(QStringLiteral("WORK_KIND")).setAsString(QLatin1String(kind));
        cdsSumWork->fieldByName(QStringLiteral("WORK_NAME")).setAsString(QString::fromUtf8(name));
        for (int i = 0; i < 3; ++i)
            cdsSumWork->fieldByName(QLatin1String(counts[i])).setValue(values[i]);
        cdsSumWork->post();
    }
    cdsSumWork->first();
}

void TfrmQGS110::loadDeptPage()
{
    DeptPageDate = currentDay();
    cdsDeptWork->close();
    if (DeptPageDate.isEmpty())
        return;
    QStringList columns { countIf(QStringLiteral("X.LAB_SEX = 'M'"), QStringLiteral("EMP_M_CNT")),
        countIf(QStringLiteral("X.LAB_SEX = 'F'"), QStringLiteral("EMP_F_CNT")), QStringLiteral("COUNT(X.LAB_NO) EMP_T_CNT"),
        countIf(QStringLiteral("X.WORK_KIND = '0' AND X.LAB_SEX = 'M'"), QStringLiteral("WORK_KIND_0_M")),
        countIf(QStringLiteral("X.WORK_KIND = '0' AND X.LAB_SEX = 'F'"), QStringLiteral("WORK_KIND_0_F")) };
    for (int kind = 0; kind <= 4; ++kind)
        columns << countIf(QStringLiteral("X.WORK_KIND = '%1'").arg(kind), QStringLiteral("WORK_KIND_%1").arg(kind));
    openList(cdsDeptWork,
        QStringLiteral("SELECT D.SORT_ORD, D.AFF_CODE, D.AFF_NAME, COALESCE(NULLIF(D.AFFR_NAME, ''), D.AFF_NAME) AFFR_NAME, "
                       "%1 FROM (%2) D LEFT JOIN (%3) X ON X.DEPT_CODE = D.AFF_CODE WHERE D.AFF_CODE <> '0000' AND "
                       "COALESCE(D.DEPT_TYPE, ' ') <> '0' GROUP BY D.SORT_ORD, D.AFF_CODE, D.AFF_NAME, D.AFFR_NAME "
                       "ORDER BY D.SORT_ORD, D.AFF_CODE")
            .arg(columns.join(QStringLiteral(", ")), GetDeptTreeSql(DeptPageDate, QStringLiteral("N")),
                labourersOfDay(QStringLiteral(", W.WORK_KIND"))),
        DeptPageDate);
}

void TfrmQGS110::loadEmpPage()
{
    EmpPageDate = currentDay();
    const bool tracking = m_tracking;
    m_tracking = false;
    cdsDept->close();
    if (!EmpPageDate.isEmpty()) {
        openList(cdsDept,
            QStringLiteral("SELECT D.SORT_ORD, D.AFF_CODE, D.AFF_NAME, COALESCE(NULLIF(D.AFFR_NAME, ''), D.AFF_NAME) "
                           "AFFR_NAME, COUNT(*) EMP_CNT FROM (%1) D JOIN (%2) X ON X.DEPT_CODE = D.AFF_CODE GROUP BY "
                           "D.SORT_ORD, D.AFF_CODE, D.AFF_NAME, D.AFFR_NAME ORDER BY D.SORT_ORD, D.AFF_CODE")
                .arg(GetDeptTreeSql(EmpPageDate, QStringLiteral("N")), labourersOfDay({})),
            EmpPageDate);
        if (!EmpPageDept.isEmpty())
            cdsDept->locate(QStringLiteral("AFF_CODE"), { EmpPageDept });
    }
    m_tracking = tracking;
    if (!cdsDept->isActive() || cdsDept->isEmpty()) {
        cdsDateAfterScroll(cdsDept);
        cdsDept->close();
    } else {
        loadLabourers();
    }
}

void TfrmQGS110::loadLabourers()
{
    const bool tracking = m_tracking;
    m_tracking = false;
    cdsEmpWork->close();
    if (cdsDept->isActive() && !cdsDept->isEmpty() && !EmpPageDate.isEmpty()) {
        openList(cdsEmpWork,
            QStringLiteral("SELECT X.* FROM (%1) X WHERE X.DEPT_CODE = :pDEPT%2 ORDER BY X.LAB_NO")
                .arg(labourersOfDay(dayColumns()),
                    chkAllWork->isChecked() ? QString() : QStringLiteral(" AND X.WORK_KIND <> '0'")),
            EmpPageDate, cdsDept->fieldByName(QStringLiteral("AFF_CODE")).asString());
        if (!EmpPageLab.isEmpty())
            cdsEmpWork->locate(QStringLiteral("LAB_NO"), { EmpPageLab });
    }
    m_tracking = tracking;
    if (Mode != 0)
        RefreshPageState();
}

void TfrmQGS110::loadAllLabourers()
{
    if (cdsExcel->isActive() || EmpPageDate.isEmpty())
        return;
    openList(cdsExcel,
        QStringLiteral("SELECT D.AFF_NAME, X.* FROM (%1) X LEFT JOIN (%2) D ON D.AFF_CODE = X.DEPT_CODE "
                       "ORDER BY D.SORT_ORD, X.DEPT_CODE, X.LAB_NO")
            .arg(labourersOfDay(dayColumns()), GetDeptTreeSql(EmpPageDate, QStringLiteral("N"))),
        EmpPageDate);
}

void TfrmQGS110::RefreshPageState()
{
    AllowPrint = AllowPreview = AllowExcel = 0;
    if (page() == 4) {
        ShowRecordCount(RecordCount, cdsEmpWork, this, nullptr, false);
        const bool listed = Mode != 0 && cdsDept->isActive() && !cdsDept->isEmpty();
        if (listed) {
            AllowExcel = 1;
            AllowPrint = AllowPreview = chkExcelAllData->isChecked() ? 1 : 0;
        }
        SetButtonState();
        if (!listed)
            chkExcelAllData->setEnabled(false);
        return;
    }
    data::DataSet *shown = page() == 3 ? cdsDeptWork : cdsSumWork;
    ShowRecordCount(RecordCount, shown, this, nullptr, true);
    if (Mode != 0 && shown->isActive())
        AllowPrint = AllowPreview = AllowExcel = 1;
    SetButtonState();
}

void TfrmQGS110::pgcWorkChange()
{
    const bool labourers = page() == 4;
    chkAllWork->setVisible(labourers);
    grpExcel->setVisible(labourers);
    if (Mode != 0 && cdsDate->isActive()) {
        const QString day = currentDay();
        const QString &loaded = page() == 3 ? DeptPageDate : page() == 4 ? EmpPageDate : SumPageDate;
        if (loaded != day)
            loadActivePage();
    }
    if (Mode != 0)
        RefreshPageState();
}

void TfrmQGS110::chkAllWorkClick()
{
    if (page() == 4 && cdsDept->isActive())
        loadLabourers();
}

void TfrmQGS110::chkAllViewClick()
{
    rgrDate->setVisible(!chkAllView->isChecked());
}

void TfrmQGS110::chkExcelAllDataClick()
{
    TfrmZQI020::chkExcelAllDataClick();
    if (page() == 4)
        RefreshPageState();
}

void TfrmQGS110::DoExcel()
{
    const QString subtitle = medSearchWORK_MONT->editText() + QStringLiteral(" / ") + pgcWork->tabText(pgcWork->currentIndex());
    switch (page()) {
    case 2:
        ExportDataSetToExcel(rgrSumWork, subtitle);
        break;
    case 3:
        ExportDataSetToExcel(rgrDeptWork, subtitle);
        break;
    default:
        if (chkExcelAllData->isChecked()) {
            loadAllLabourers();
            ExportDataSetToExcel(rgrExcel, subtitle);
        } else {
            ExportDataSetToExcel(rgrEmpWork, subtitle + QStringLiteral(" / ") + cdsDept->fieldByName(QStringLiteral("AFF_NAME")).asString());
        }
        break;
    }
}

void TfrmQGS110::DoPreview()
{
    DoPrint();
}

void TfrmQGS110::DoPrint()
{
    if (PreviewFlag != 1 && MsgBox(QStringLiteral("출력 하시겠습니까?"), QStringLiteral("출력"), MsgQuestion) != MsgYes)
        return;
    // The print forms take the labourers' rows under their own field names: the labourers'
    // columns of the totals, the department page's kinds under the staff kinds they stand for,
    // the department's labourers as listed.
    TfrmZZP010 *form = nullptr;
    switch (page()) {
    case 2:
        copyForPrint(cdsSumWork, cdsPrint,
            { { "WORK_KIND_NAME", "WORK_NAME" }, { "EMP_M_02_CNT", "=0" }, { "EMP_F_02_CNT", "=0" }, { "EMP_M_03_CNT", "=0" },
                { "EMP_F_03_CNT", "=0" }, { "EMP_T_CNT", "=0" }, { "LAB_M_CNT", "EMP_M_CNT" }, { "LAB_F_CNT", "EMP_F_CNT" },
                { "LAB_T_CNT", "EMP_T_CNT" }, { "TOT_T_CNT", "EMP_T_CNT" } });
        form = new TfrmQBP141(cdsPrint);
        break;
    case 3:
        copyForPrint(cdsDeptWork, cdsPrint,
            { { "L_NAME", "AFFR_NAME" }, { "EMP_M_CNT", "EMP_M_CNT" }, { "EMP_F_CNT", "EMP_F_CNT" }, { "EMP_CNT", "EMP_T_CNT" },
                { "WORK_KIND_01_M", "WORK_KIND_0_M" }, { "WORK_KIND_01_F", "WORK_KIND_0_F" }, { "WORK_KIND_01", "WORK_KIND_0" },
                { "WORK_KIND_21", "WORK_KIND_1" }, { "WORK_KIND_06", "WORK_KIND_2" }, { "WORK_KIND_04", "WORK_KIND_3" },
                { "WORK_KIND_23", "WORK_KIND_4" } });
        form = new TfrmQBP142(cdsPrint);
        break;
    default: {
        const QByteArray code = ("=" + cdsDept->fieldByName(QStringLiteral("AFF_CODE")).asString()).toUtf8();
        const QByteArray name = ("=" + cdsDept->fieldByName(QStringLiteral("AFF_NAME")).asString()).toUtf8();
        copyForPrint(cdsEmpWork, cdsPrint,
            { { "DEPT_CODE", code.constData() }, { "DEPT_NAME", name.constData() }, { "EMP_NO", "LAB_NO" },
                { "EMP_K_NAME", "LAB_K_NAME" }, { "ANN_POS_NAME", "=" }, { "WORK_KIND_NAME", "WORK_NAME" }, { "WORK_REM", "=" } });
        form = new TfrmQBP143(cdsPrint);
        break;
    }
    }
    form->qrlCondition->setText(QStringLiteral("일자 : ") + currentDay() + QStringLiteral(" (")
        + cdsDate->fieldByName(QStringLiteral("DAY_OF_WEEK")).asString() + QStringLiteral(")"));
    struct Close
    {
        TfrmZZP010 *form;
        ~Close() { form->close(); }
    } close { form };
    RunReport(form->qrpReport, PreviewFlag == 1);
}
