/*
 * Lists employees whose birthday falls in a period, saves a Y/N choice for each, and opens the
 * birthday cake coupons in the embedded report viewer. The search keeps its criteria in m_first,
 * m_last and m_empNo, and the save hands those to the coupon report. A separate lookup mode,
 * switched by chkSearch, sets the period from a month and offers the issue list instead; saving is
 * refused there. Both reports go through openReport, which shows the viewer panel.
 */
#include "facilities/tickets/QII160.h"

#include "database/procs/common/BirthSql.h"
#include "database/procs/facilities/FamilyPasses.h"
#include "facilities/QIH151.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/CommonUtils.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/ExcelExport.h"
#include "framework/lib/MsgBox.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/report/ReportViewer.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/MemGrid.h"

#include <QDate>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <memory>

using namespace insa;
using namespace insa::widgets;

TfrmQII160::TfrmQII160(QWidget *parent)
    : TfrmZZI090(parent)
{
    setObjectName(QStringLiteral("frmQII160"));
    setWindowTitle(QStringLiteral("생일케익 쿠폰 발급"));
    bbtAdd->hide();
    bbtDelete->hide();

    forms::Builder s(panSearch);
    edtSearchEMP_NO = s.edit(QStringLiteral("edtSearchEMP_NO"), QStringLiteral("사원번호"), 80, 8);
    SpeedButton2 = s.button(QStringLiteral("SpeedButton2"), QStringLiteral("..."));
    SpeedButton2->setFixedWidth(28);
    wlbSearchEMP_K_NAME = s.label(QStringLiteral("wlbSearchEMP_K_NAME"), QString());
    wlbSearchEMP_K_NAME->setMinimumWidth(70);
    medOptBgnDate = s.dateEdit(QStringLiteral("medOptBgnDate"), QStringLiteral("조회일자"));
    s.label(QStringLiteral("lblOptDash"), QStringLiteral("-"));
    medOptEndDate = s.dateEdit(QStringLiteral("medOptEndDate"));
    chkSearch = s.check(QStringLiteral("chkSearch"), QStringLiteral("조회"));
    Panel11 = s.panel(QStringLiteral("Panel11"));
    {
        forms::Builder p(Panel11, new QHBoxLayout(Panel11));
        p.layout()->setContentsMargins(0, 0, 0, 0);
        medSearchWORK_MONT = p.maskEdit(
            QStringLiteral("medSearchWORK_MONT"), QStringLiteral("생일년월"), QStringLiteral("9999-99;0;_"), 70);
    }
    Panel11->hide();
    bbt_List_Print = addBarButton(QStringLiteral("bbt_List_Print"), QStringLiteral("생일케익발급리스트"));
    bbtExcel = addBarButton(QStringLiteral("bbtExcel"), QStringLiteral("EXCEL"));

    // The list above, the report viewer below.
    auto *inner = static_cast<QBoxLayout *>(Panel1->layout());
    // The grid is taken out of the inherited layout and put back so that the caption can stand
    // above it and the viewer below, sharing the height 3 to 2.
    inner->removeWidget(rgrGrid);
    auto caption = [&](const QString &text) {
        auto *label = new Label(Panel1);
        label->setText(text);
        inner->addWidget(label);
    };
    caption(QStringLiteral("생일쿠폰 지급대상자"));
    inner->addWidget(rgrGrid, 3);
    panViewer = new Panel(Panel1);
    panViewer->setObjectName(QStringLiteral("panViewer"));
    {
        auto *v = new QVBoxLayout(panViewer);
        v->setContentsMargins(0, 0, 0, 0);
        auto *title = new Label(panViewer);
        title->setText(QStringLiteral("출력(Print) 화면"));
        v->addWidget(title);
        Rdviewer401 = new report::ReportViewer(panViewer);
        Rdviewer401->setObjectName(QStringLiteral("Rdviewer401"));
        v->addWidget(Rdviewer401, 1);
    }
    inner->addWidget(panViewer, 2);
    panViewer->hide();

    // The columns stand in the order of the search's select list, from EMP_NO to APPLY_YN; a
    // change to one needs the same change in the other.
    QVector<MemColumn> grid { MemColumn(QStringLiteral("사원번호"), 70), MemColumn(QStringLiteral("인사부서"), 110),
        MemColumn(QStringLiteral("회계부서"), 110), MemColumn(QStringLiteral("직위"), 60),
        MemColumn(QStringLiteral("성  명"), 70), MemColumn(QStringLiteral("주민등록번호"), 90),
        MemColumn(QStringLiteral("주민등록생일"), 85), MemColumn(QStringLiteral("음/양"), 45),
        MemColumn(QStringLiteral("생년월일"), 80), MemColumn(QStringLiteral("생일"), 75),
        MemColumn(QStringLiteral("Y/N"), 35) };
    // Only the Y/N column can be edited; the other columns show what the search returned.
    for (int c = 0; c < grid.size(); ++c)
        grid[c].readOnly = c != ApplyYn;
    grid[ApplyYn].alignment = Qt::AlignCenter;
    rgrGrid->setColumns(grid);

    connect(SpeedButton2, &QPushButton::clicked, this, handler(this, &TfrmQII160::SpeedButton2Click));
    connect(chkSearch, &QCheckBox::clicked, this, handler(this, &TfrmQII160::chkSearchClick));
    connect(medSearchWORK_MONT, &QLineEdit::textChanged, this, handler(this, &TfrmQII160::medSearchWORK_MONTChange));
    connect(bbt_List_Print, &QPushButton::clicked, this, handler(this, &TfrmQII160::bbt_List_PrintClick));
    connect(bbtExcel, &QPushButton::clicked, this, handler(this, &TfrmQII160::bbtExcelClick));
    connect(edtSearchEMP_NO, &QLineEdit::returnPressed, this, handler(this, &TfrmQII160::edtSearchEMP_NOKeyDown));
    connect(rgrGrid, &QAbstractItemView::doubleClicked, this,
        handler(this, [this](const QModelIndex &index) { toggleApply(index.row()); }));
}

void TfrmQII160::FormCreate()
{
    TfrmZZI090::FormCreate();
    // The saving procedure is named only if the base form has created prcProc.
    if (prcProc)
        prcProc->setProcName(QStringLiteral("PR_QII160MS_01"));
    // The period: the first of the workstation's month to the last day of the server's month.
    medOptBgnDate->setText(QDate::currentDate().toString(QStringLiteral("yyyy-MM-01")));
    db::Query q(dbsDB(), QStringLiteral("SELECT LAST_DAY(SYS_DATE())"));
    q.exec();
    medOptEndDate->setText(q.next() ? q.str(0) : QString());
}

// Search

void TfrmQII160::bbtSearchClick()
{
    requireUsable(bbtSearch);
    // A blank date leaves that side of the period open; the binds below replace it with a bound
    // lower or higher than any date.
    const QString first = medOptBgnDate->isBlank() ? QString() : PlainDate(medOptBgnDate->text());
    const QString last = medOptEndDate->isBlank() ? QString() : PlainDate(medOptEndDate->text());
    const QString serverYear = GetToday(dbsDB()).left(4);
    // A period over the year end holds month-days of two years: each birthday is taken in the
    // year of the bound whose side of the year end holds it.
    const QString firstYear = !first.isEmpty() ? first.left(4) : !last.isEmpty() ? last.left(4) : serverYear;
    // If only one bound is given, both years are taken from it; with none, both are the server's
    // year, and every birthday of that year is listed.
    const QString lastYear = !last.isEmpty() ? last.left(4) : firstYear;
    // Dashes and blanks are removed so that the positions are fixed: characters 3 to 6 are the
    // month and day, '900315' giving '0315'.
    const QString soc = QStringLiteral("REPLACE(REPLACE(COALESCE(FN_ZA010MS_04(A.EMP_SOC_ID), ''), '-', ''), ' ', '')");
    const QString monthDay = QStringLiteral("SUBSTR(%1, 3, 4)").arg(soc);
    // The birthday entered in the master ('MM-DD'), as the user's role may read it.
    const QString birthMd = QStringLiteral("SUBSTR(B.BIRTH_DAY, 1, 2) || SUBSTR(B.BIRTH_DAY, 4, 2)");
    // The inner select reads the employees, the middle one places the month-day in a year, the
    // outer one forms the birthday. For 20241215 to 20250110, '1220' becomes 20241220, '0105'
    // becomes 20250105, and '0601' fits neither year and is dropped. The period is tested on the
    // registration number, not on the birthday entered. A lunar birthday is converted to solar;
    // one in lunar month 12 takes the previous year, as that month mostly ends in the next solar
    // year: with 2025, '1210' is converted from 20241210.
    const QString sql = QStringLiteral(
        "SELECT X.EMP_NO, X.EMP_AFF_DEPT_NAME, X.EMP_ACC_DEPT_NAME, X.EMP_POS_NAME, X.EMP_NAME, X.EMP_SOC_ID, "
        "X.JUMIN_BIR_DATE, X.BIRTH_TYPE, X.R_BIRTH_DATE, "
        "CASE WHEN X.LUNAR = '1' THEN SF_LUNAR_TO_SOLAR(CASE WHEN X.BIRTH_MD LIKE '12%' THEN :pPREV_YEAR ELSE :pYEAR "
        "END "
        "|| X.BIRTH_MD) WHEN X.BIRTH_MD = '' THEN '' ELSE SUBSTR(X.JUMIN_DATE, 1, 4) || X.BIRTH_MD END AS BIRTH_DATE, "
        "'N' AS APPLY_YN FROM (\n"
        "SELECT Y.*, CASE WHEN :pFIRST_YEAR || Y.MD BETWEEN :pLO AND :pHI THEN :pFIRST_YEAR || Y.MD "
        "WHEN :pLAST_YEAR || Y.MD BETWEEN :pLO AND :pHI THEN :pLAST_YEAR || Y.MD END AS JUMIN_DATE FROM (\n"
        "SELECT A.EMP_NO, (SELECT MAX(D.AFF_DEPT_NAME) FROM QA160MS D WHERE D.AFF_DEPT_CODE = A.EMP_AFF_DEPT_CODE) "
        "AS EMP_AFF_DEPT_NAME, (SELECT MAX(D.AFF_DEPT_NAME) FROM QA160MS D WHERE D.AFF_DEPT_CODE = "
        "A.EMP_ACC_DEPT_CODE) "
        "AS EMP_ACC_DEPT_NAME, (SELECT MAX(P.DETAIL_NAME) FROM ZX010MS P WHERE P.HEAD = 'Q005' AND P.DETAIL = "
        "A.EMP_POS_CODE) "
        "AS EMP_POS_NAME, A.EMP_K_NAME AS EMP_NAME, SUBSTR(%1, 1, 6) || '-' || SUBSTR(%1, 7, 1) AS EMP_SOC_ID, "
        "SUBSTR(%2, 1, 2) || '월' || SUBSTR(%2, 3, 2) || '일' AS JUMIN_BIR_DATE, "
        "CASE WHEN B.BIRTH_TYPE = '1' THEN '음력' ELSE '양력' END AS BIRTH_TYPE, "
        "CASE WHEN COALESCE(B.BIRTH_DAY, '') = '' THEN '' ELSE SUBSTR(B.BIRTH_DAY, 1, 2) || '월' "
        "|| SUBSTR(B.BIRTH_DAY, 4, 2) || '일' END AS R_BIRTH_DATE, "
        "COALESCE(B.BIRTH_TYPE, '') AS LUNAR, COALESCE(%3, '') AS BIRTH_MD, %2 AS MD "
        "FROM QA010MS A LEFT JOIN %4 B ON B.EMP_NO = A.EMP_NO "
        "WHERE A.EMP_RET_DATE IS NULL AND COALESCE(A.EMP_STAY_CODE, '') <> '' "
        "AND (A.EMP_NO = :pEMP_NO OR COALESCE(:pEMP_NO, '') = '')) Y) X WHERE X.JUMIN_DATE IS NOT NULL ORDER BY "
        "X.JUMIN_DATE, X.EMP_NO")
                            .arg(soc, monthDay, birthMd, EmpBirthsSql(dbsDB().engine()));
    // The criteria are kept as searched, because the user may change the fields before saving and
    // the coupons have to match the listed rows.
    m_first = first;
    m_last = last;
    m_empNo = edtSearchEMP_NO->text().trimmed();
    qryQuery->prepare(sql);
    qryQuery->bind(QStringLiteral("pYEAR"), serverYear);
    qryQuery->bind(QStringLiteral("pPREV_YEAR"), QString::number(serverYear.toInt() - 1));
    qryQuery->bind(QStringLiteral("pFIRST_YEAR"), firstYear);
    qryQuery->bind(QStringLiteral("pLAST_YEAR"), lastYear);
    qryQuery->bind(QStringLiteral("pLO"), first.isEmpty() ? QStringLiteral("00000000") : first);
    qryQuery->bind(QStringLiteral("pHI"), last.isEmpty() ? QStringLiteral("99999999") : last);
    // An empty employee number lifts the restriction and lists everyone in the period.
    qryQuery->bind(QStringLiteral("pEMP_NO"), m_empNo);
    // The base search runs after the statement and its values are set on qryQuery, and before the
    // loop, which needs the filled grid.
    TfrmZZI090::bbtSearchClick();
    // Every listed row goes to the save with its "Y/N".
    for (int r = 0; r < rgrGrid->rowCount(); ++r) {
        rgrGrid->setRowState(r, MemGrid::Existing);
        GridAfterPost(rgrGrid, r);
    }
    // The list counts as changed without any edit, so a save is possible even when all rows keep
    // their 'N'.
    if (rgrGrid->rowCount() > 0)
        Modified = true;
}

// Any text other than 'Y' turns into 'Y'. An index outside the list is ignored. The row is marked
// and posted as after the search, so the changed value goes to the save.
void TfrmQII160::toggleApply(int row)
{
    if (row < 0 || row >= rgrGrid->rowCount())
        return;
    rgrGrid->setText(
        row, ApplyYn, rgrGrid->text(row, ApplyYn) == QStringLiteral("Y") ? QStringLiteral("N") : QStringLiteral("Y"));
    rgrGrid->setRowState(row, MemGrid::Existing);
    GridAfterPost(rgrGrid, row);
    Modified = true;
}

// Issue

void TfrmQII160::bbtSaveClick()
{
    // In lookup mode nothing is saved and no coupon is opened.
    if (chkSearch->isChecked()) {
        ShowInfo(QStringLiteral("조회일때는 생일쿠폰 출력이 불가합니다."));
        return;
    }
    TfrmZZI010::bbtSaveClick();
    requireUsable(bbtSave);
    // The coupons open only after the save was committed.
    if (!SaveChanges())
        return;
    // The report gets the criteria of the last search, not the current content of the fields; an
    // open bound goes as an empty value.
    openReport(QStringLiteral("생일케익쿠폰.mrd"),
        report::parameterString({ m_first, m_last, m_empNo }, QStringLiteral("] [")));
}

// The run number has to be on prcProc before the base sends the rows, so that they all carry the
// same one.
void TfrmQII160::SaveAll()
{
    // One run number for all rows of the save, drawn inside the save's transaction.
    prcProc->setParam(
        QStringLiteral("AINSA_SEQ"), QString::number(facilities::nextBirthdayRun(dbsDB(), { SessionEmpNo, LocalIP })));
    TfrmZZI090::SaveAll();
}

void TfrmQII160::openReport(const QString &definition, const QString &parameters)
{
    // The panel may still be hidden from the start, from lookup mode or from a cancel, so it is
    // shown before the report opens.
    panViewer->show();
    Rdviewer401->prepareReportForm();
    Rdviewer401->open(report::ReportServer::installed().address(definition, QStringLiteral("REPORT")), parameters);
}

// Lookup mode

void TfrmQII160::chkSearchClick()
{
    // The month panel and the viewer take turns. Turning lookup on also clears the employee and
    // proposes the latest month in QB100MS; setting that text triggers medSearchWORK_MONTChange,
    // which fills the period.
    const bool lookup = chkSearch->isChecked();
    Panel11->setVisible(lookup);
    panViewer->setVisible(!lookup);
    if (!lookup)
        return;
    edtSearchEMP_NO->clear();
    wlbSearchEMP_K_NAME->clear();
    db::Query q(dbsDB(), QStringLiteral("SELECT MAX(WORK_MONT) AS WORK_MONT FROM QB100MS"));
    q.exec();
    medSearchWORK_MONT->setText(q.next() ? q.str(0) : QString());
}

// Runs on each change of the text, so an incomplete or impossible month is passed over and the
// period stays as it was. '202502' gives 2025-02-01 to 2025-02-28, while '202513' changes nothing.
// The text is expected without the dash of the mask.
void TfrmQII160::medSearchWORK_MONTChange()
{
    const QString month = medSearchWORK_MONT->text().trimmed();
    const QDate first = QDate::fromString(month + QStringLiteral("01"), QStringLiteral("yyyyMMdd"));
    if (month.size() != 6 || !first.isValid())
        return;
    const QString firstText = first.toString(QStringLiteral("yyyy-MM-dd"));
    medOptBgnDate->setText(firstText);
    db::Query q(dbsDB(), QStringLiteral("SELECT LAST_DAY(:pDATE)"));
    q.bind(QStringLiteral("pDATE"), firstText).exec();
    medOptEndDate->setText(q.next() ? q.str(0) : QString());
}

void TfrmQII160::bbt_List_PrintClick()
{
    // The list is made for the month in Panel11, which can be seen only in lookup mode.
    if (!chkSearch->isChecked())
        return;
    openReport(QStringLiteral("생일케익쿠폰발급리스트.mrd"),
        report::parameterString({ medSearchWORK_MONT->text().trimmed() }));
}

// Excel

void TfrmQII160::bbtExcelClick()
{
    QString message;
    ExportRealGridToXls(rgrGrid, QStringLiteral("생일쿠폰지급자"), true, message, QStringLiteral("QII160"));
    // The export answers through message: an empty text or one that begins with '^' ends here, and
    // anything else is taken as the path of the saved file.
    if (message.isEmpty() || message.startsWith(u'^'))
        return;
    if (MsgBox(QStringLiteral("저장한 파일(") + message + QStringLiteral(")을 Excel로 불러올까요?"), windowTitle(),
            MsgQuestion)
        == MsgYes)
        OpenFile(message);
}

// Employee entry

void TfrmQII160::edtSearchEMP_NOKeyDown()
{
    // Eight characters are taken as an employee number, any other length as a full name. Employees
    // who have left are not found. Of several with the same name the lowest number is taken, and
    // without a match both the number and the name are cleared.
    const QString text = edtSearchEMP_NO->text().trimmed();
    db::Query q(dbsDB(),
        text.size() == 8
            ? QStringLiteral("SELECT EMP_NO, EMP_K_NAME FROM QA010MS WHERE EMP_RET_DATE IS NULL AND EMP_NO = :pTEXT")
            : QStringLiteral(
                "SELECT EMP_NO, EMP_K_NAME FROM QA010MS WHERE EMP_RET_DATE IS NULL AND EMP_K_NAME = :pTEXT "
                "ORDER BY EMP_NO"));
    q.bind(QStringLiteral("pTEXT"), text).exec();
    const bool found = q.next();
    edtSearchEMP_NO->setText(found ? q.str(0) : QString());
    wlbSearchEMP_K_NAME->setText(found ? q.str(1) : QString());
    bbtSearch->setFocus();
}

void TfrmQII160::SpeedButton2Click()
{
    const std::unique_ptr<TfrmQIH151> picker(forms::createForm<TfrmQIH151>());
    picker->ShowModal(this);
    edtSearchEMP_NO->setText(picker->PickedCode);
    wlbSearchEMP_K_NAME->setText(picker->PickedName);
}

// setChecked does not emit clicked, so chkSearchClick does not run here; both panels are therefore
// hidden directly. The period and the employee fields are not reset by this method.
void TfrmQII160::bbtCancelClick()
{
    TfrmZZI090::bbtCancelClick();
    rgrGrid->clear();
    Panel11->hide();
    panViewer->hide();
    chkSearch->setChecked(false);
}
