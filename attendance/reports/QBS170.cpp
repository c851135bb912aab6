#include "attendance/reports/QBS170.h"

#include "attendance/reports/QBP170.h"
#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/InfoValues.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Programs.h"
#include "framework/lib/ScreenGate.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Panel.h"

#include <QBoxLayout>

#include <stdexcept>

using namespace insa;
using forms::Builder;

namespace {

WeeklyHeadcountSettings::Mapping parseMapping(const QString &text)
{
    WeeklyHeadcountSettings::Mapping mapping;
    for (const QString &pair : text.split(u',', Qt::SkipEmptyParts)) {
        const QStringList parts = pair.split(u':');
        if (parts.size() == 2 && !parts[0].trimmed().isEmpty())
            mapping << qMakePair(parts[0].trimmed(), parts[1].trimmed());
    }
    return mapping;
}

QString mappingText(const WeeklyHeadcountSettings::Mapping &mapping)
{
    QStringList pairs;
    for (const auto &[from, to] : mapping)
        pairs << from + u':' + to;
    return pairs.join(u',');
}

QString dateText(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

// The mapped HR department of an order: a CASE whose codes are bound parameters.
QString mappedDeptSql(const QString &column, const WeeklyHeadcountSettings::Mapping &mapping, const QString &prefix,
    QList<QPair<QString, QString>> &binds)
{
    if (mapping.isEmpty())
        return column;
    QString sql = QStringLiteral("CASE ") + column;
    for (int i = 0; i < mapping.size(); ++i) {
        const QString name = QStringLiteral("p%1%2").arg(prefix).arg(i);
        sql += QStringLiteral(" WHEN :%1F THEN :%1T").arg(name);
        binds << qMakePair(name + u'F', mapping[i].first) << qMakePair(name + u'T', mapping[i].second);
    }
    return sql + QStringLiteral(" ELSE ") + column + QStringLiteral(" END");
}

// The staff at a date (`date` is its parameter) tagged by figure: the latest order
// of each employee in service, its kind deciding the figure.
QString staffSql(const QString &date, const QString &affDept, const QString &accDept, const QString &regularTag,
    const QString &longTag, const QString &shortTag)
{
    return QStringLiteral("SELECT %2 AFF, %3 ACC, CASE WHEN H.ANN_KIND_CODE IN ('01', '02') THEN '%4' "
                          "WHEN A.EMP_ENT_DATE > ADD_MONTHS(%1, -12) THEN '%6' ELSE '%5' END TAG "
                          "FROM QA140HS H JOIN QA010MS A ON A.EMP_NO = H.EMP_NO "
                          "WHERE H.ANN_KIND_CODE IN ('01', '02', '03') "
                          "AND H.ANN_SEQ_NO = (SELECT MAX(X.ANN_SEQ_NO) FROM QA140HS X WHERE X.EMP_NO = H.EMP_NO "
                          "AND X.ANN_DATE <= %1 AND X.ANN_CODE NOT IN ('16', '17', '18', '19', '32')) "
                          "AND (COALESCE(A.EMP_STAY_CODE, ' ') <> '02' OR A.EMP_RET_DATE > %1)")
        .arg(date, affDept, accDept, regularTag, longTag, shortTag);
}

// The labourers under contract at a date, tagged part-time, seasonal or day labourer (the latter
// only with a day's attendance row). `after` counts a contract ending on the date as ended.
QString labourerSql(const QString &date, bool after, const QString &suffix)
{
    const QString ends = QStringLiteral("(G.LAB_END_DATE IS NULL OR G.LAB_END_DATE = '' OR G.LAB_END_DATE %1 %2)")
                             .arg(after ? QStringLiteral(">") : QStringLiteral(">="), date);
    // A contract that begins after the date does not count yet.
    const QString started
        = QStringLiteral("G.LAB_BGN_DATE IS NOT NULL AND G.LAB_BGN_DATE <> '' AND G.LAB_BGN_DATE <= %1").arg(date);
    return QStringLiteral("SELECT G.WORK_AREA AFF, G.DEPT_CODE ACC, CASE G.CONT_TYPE WHEN '0' THEN 'AB_%1' "
                          "ELSE 'SEASON_%1' END TAG FROM QG010MS G WHERE %2 AND %3 AND G.CONT_TYPE IN ('0', '1', '3') "
                          "UNION ALL SELECT G.WORK_AREA, G.DEPT_CODE, 'DAY_LAB_%1' FROM QG100MS D "
                          "JOIN QG010MS G ON G.LAB_NO = D.LAB_NO WHERE D.LAB_DATE = %4 AND %2 AND %3 "
                          "AND G.CONT_TYPE = '2'")
        .arg(suffix, started, ends, date);
}

// One figure of a pair: the count of its tag, 0 when the pair has none (a whole number on both
// engines).
QString figureSql(const QString &tag)
{
    return QStringLiteral("CAST(COALESCE(SUM(CASE WHEN U.TAG = '%1' THEN U.CNT END), 0) AS INTEGER) %1").arg(tag);
}

} // namespace

WeeklyHeadcountSettings WeeklyHeadcountSettings::read(db::Connection &connection)
{
    WeeklyHeadcountSettings s;
    s.deptMapping = parseMapping(lib::infoValue(connection, QStringLiteral("31"), mappingText(s.deptMapping)));
    s.yearDeptMapping = parseMapping(lib::infoValue(connection, QStringLiteral("32"), mappingText(s.yearDeptMapping)));
    s.yearPastDeptMapping
        = parseMapping(lib::infoValue(connection, QStringLiteral("33"), mappingText(s.yearPastDeptMapping)));
    s.subtotalDepts = lib::infoList(connection, QStringLiteral("34"), s.subtotalDepts.join(u','));
    s.teamNameAlways = lib::infoValue(connection, QStringLiteral("35"), s.teamNameAlways);
    s.teamNameNever = lib::infoValue(connection, QStringLiteral("36"), s.teamNameNever);
    return s;
}

TfrmQBS170::TfrmQBS170(QWidget *parent)
    : TfrmQBS170(parent, false)
{
}

TfrmQBS170::TfrmQBS170(QWidget *parent, bool yearly)
    : TfrmListForm(parent)
    , m_yearly(yearly)
{
    setObjectName(yearly ? QStringLiteral("frmQBS190") : QStringLiteral("frmQBS170"));
    setWindowTitle(QStringLiteral("주간보고"));
    medSearchWORK_DATE = Builder(panSearch).maskEdit(
        QStringLiteral("medSearchWORK_DATE"), QStringLiteral("기준일자"), QStringLiteral("9999-99-99;1;_"), 90);

    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    QList<widgets::GridColumn> columns = { { QStringLiteral("AFF_DEPT_NAME"), QStringLiteral("인사부서"), 110 },
        { QStringLiteral("ACC_DEPT_NAME"), QStringLiteral("회계부서"), 110 } };
    if (yearly)
        columns.prepend({ QStringLiteral("DEPT_NAME"), QStringLiteral("TEAM"), 110 });
    const QStringList titles = { QStringLiteral("정규"), QStringLiteral("1년이상"), QStringLiteral("1년미만"),
        QStringLiteral("계약직합계"), QStringLiteral("A/B"), QStringLiteral("시즌직"), QStringLiteral("일용직"),
        QStringLiteral("합계"), QStringLiteral("정규직"), QStringLiteral("계약직"), QStringLiteral("A/B"),
        QStringLiteral("시즌직"), QStringLiteral("일용직"), QStringLiteral("합계"), QStringLiteral("정규-차이"),
        QStringLiteral("계약_차이"), QStringLiteral("A/B차이"), QStringLiteral("시즌직_차이"),
        QStringLiteral("일용직_차이"), QStringLiteral("합계_차이"), QStringLiteral("노조") };
    const QStringList &figures = TfrmQBP170::Figures();
    for (int i = 0; i < figures.size(); ++i)
        columns.append({ figures[i], titles[i], 60 });
    rgrDef = Builder(panDisp).grid(QStringLiteral("rgrDef"), cdsDef, columns);
    rgrDef->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The rows stay listed when browsing ends.
    AddList(cdsDef, AtBrowseEnd::Keep);
    // The departments stay in view while the figures scroll.
    rgrDef->setFixedColumns(yearly ? 3 : 2);

    panInput->hide();
    for (QWidget *b : std::initializer_list<QWidget *> { bbtAdd, bbtEdit, bbtSave, bbtDelete })
        b->hide();
}

void TfrmQBS170::FormCreate()
{
    TfrmListForm::FormCreate();
    AllowAdd = 0;
    AllowEdit = 0;
    AllowDelete = 0;
    if (m_yearly) {
        AllowPrint = 0;
        AllowPreview = 0;
        AllowExcel = 0;
    }
    InitFormControls(this, nullptr, nullptr);
    medSearchWORK_DATE->setText(GetToday(true));
    if (!CheckHrScreen(this))
        return;
    Settings = WeeklyHeadcountSettings::read(dbsDB());
    FormOpened();
    RefreshListState();
}

void TfrmQBS170::ListStateSet()
{
    if (!HasDeptRight(RightAffiliation, {}))
        AllowExcel = 0;
}

QDate TfrmQBS170::SearchDate() const
{
    const QString text = medSearchWORK_DATE->text();
    const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        throw std::runtime_error(QStringLiteral("'%1' is not a valid date").arg(text).toStdString());
    return date;
}

void TfrmQBS170::LoadComparison(const QDate &date)
{
    QList<QPair<QString, QString>> binds;
    const WeeklyHeadcountSettings::Mapping nowMapping
        = m_yearly ? Settings.yearDeptMapping + Settings.deptMapping : Settings.deptMapping;
    const WeeklyHeadcountSettings::Mapping pastMapping = m_yearly
        ? Settings.yearDeptMapping + Settings.yearPastDeptMapping + Settings.deptMapping
        : Settings.deptMapping;
    const QString nowDept
        = mappedDeptSql(QStringLiteral("H.ANN_AFF_DEPT_CODE"), nowMapping, QStringLiteral("M1_"), binds);
    const QString pastDept
        = mappedDeptSql(QStringLiteral("H.ANN_AFF_DEPT_CODE"), pastMapping, QStringLiteral("M2_"), binds);
    const QString tagged = staffSql(QStringLiteral(":pD1"), nowDept, QStringLiteral("A.EMP_ACC_DEPT_CODE"),
                               QStringLiteral("REGULAR"), QStringLiteral("CONTRACT"), QStringLiteral("CONTRACT1"))
        + QStringLiteral(" UNION ALL ")
        + staffSql(QStringLiteral(":pD2"), pastDept,
            m_yearly ? QStringLiteral("H.ANN_ACC_DEPT_CODE") : QStringLiteral("A.EMP_ACC_DEPT_CODE"),
            QStringLiteral("L_REGULAR"), QStringLiteral("L_CONTRACT"), QStringLiteral("L_CONTRACT"))
        + QStringLiteral(" UNION ALL ") + labourerSql(QStringLiteral(":pD1"), m_yearly, QStringLiteral("1"))
        + QStringLiteral(" UNION ALL ") + labourerSql(QStringLiteral(":pD2"), m_yearly, QStringLiteral("2"))
        + QStringLiteral(" UNION ALL SELECT A.EMP_AFF_DEPT_CODE, A.EMP_ACC_DEPT_CODE, 'CNT' FROM QA010MS A "
                         "WHERE A.EMP_LUNI_YN = 'Y' AND COALESCE(A.EMP_STAY_CODE, ' ') <> '02'");
    QStringList spread;
    for (const char *tag : { "REGULAR", "CONTRACT", "CONTRACT1", "AB_1", "SEASON_1", "DAY_LAB_1", "L_REGULAR",
             "L_CONTRACT", "AB_2", "SEASON_2", "DAY_LAB_2", "CNT" })
        spread << figureSql(QLatin1String(tag));
    // A department valid at D1 outside the types '0' and '1'.
    const auto valid = [](const QString &alias) {
        return QStringLiteral("%1.BGN_DATE <= :pD1 AND %1.END_DATE >= :pD1 AND %1.DEPT_TYPE NOT IN ('0', '1')")
            .arg(alias);
    };
    const QString sql = QStringLiteral(
        "SELECT V.AFF ANN_AFF_DEPT_CODE, P.DEPT_NAME AFF_DEPT_NAME, V.ACC EMP_ACC_DEPT_CODE, Q.DEPT_NAME "
        "ACC_DEPT_NAME, "
        "T.R_CODE R_TEAM_CODE, T.DEPT_NAME DEPT_NAME, V.REGULAR, V.CONTRACT, V.CONTRACT1, "
        "V.CONTRACT + V.CONTRACT1 SUMCON, V.AB_1, V.SEASON_1, V.DAY_LAB_1, "
        "V.REGULAR + V.CONTRACT + V.CONTRACT1 + V.AB_1 + V.DAY_LAB_1 + V.SEASON_1 TOT1, "
        "V.L_REGULAR, V.L_CONTRACT, V.AB_2, V.SEASON_2, V.DAY_LAB_2, "
        "V.L_REGULAR + V.L_CONTRACT + V.AB_2 + V.DAY_LAB_2 + V.SEASON_2 TOT2, "
        "V.REGULAR - V.L_REGULAR D_REG, V.CONTRACT + V.CONTRACT1 - V.L_CONTRACT D_CON, V.AB_1 - V.AB_2 D_LAB, "
        "V.SEASON_1 - V.SEASON_2 D_SEASON, V.DAY_LAB_1 - V.DAY_LAB_2 D_DAY, "
        "(V.REGULAR + V.CONTRACT + V.CONTRACT1 + V.AB_1 + V.DAY_LAB_1 + V.SEASON_1) "
        "- (V.L_REGULAR + V.L_CONTRACT + V.AB_2 + V.DAY_LAB_2 + V.SEASON_2) D_TOT, V.CNT "
        "FROM (SELECT U.AFF, U.ACC, %1 FROM (SELECT S.AFF, S.ACC, S.TAG, COUNT(*) CNT FROM (%2) S "
        "GROUP BY S.AFF, S.ACC, S.TAG) U GROUP BY U.AFF, U.ACC) V "
        "JOIN QA160MS_DATE P ON P.DEPT_CODE = V.AFF AND %3 "
        "JOIN QA160MS_DATE Q ON Q.DEPT_CODE = V.ACC AND %4 "
        // The team: 16 characters of the path at section level, 12 otherwise.
        "JOIN QA160MS_DATE T ON T.R_CODE = CASE WHEN (LENGTH(P.R_CODE) >= 16 AND P.DEPT_TYPE = '2') "
        "OR LENGTH(P.R_CODE) > 16 THEN SUBSTR(P.R_CODE, 1, 16) ELSE SUBSTR(P.R_CODE, 1, 12) END AND %5 "
        "ORDER BY P.SORT_ORD, P.DEPT_CODE, V.ACC")
                            .arg(spread.join(QStringLiteral(", ")), tagged, valid(QStringLiteral("P")),
                                valid(QStringLiteral("Q")), valid(QStringLiteral("T")));
    qryQuery->prepare(sql);
    qryQuery->bind(QStringLiteral("pD1"), dateText(date));
    qryQuery->bind(QStringLiteral("pD2"), dateText(EarlierDate(date)));
    for (const auto &[name, value] : binds)
        qryQuery->bind(name, value);
    qryQuery->exec();
    cdsDef->open(*qryQuery);
    qryQuery->close();
}

void TfrmQBS170::DoSearch()
{
    const QDate date = SearchDate();
    LoadComparison(date);
    RefreshListState();
}

void TfrmQBS170::DoPrint()
{
    if (PreviewFlag == 0 && MsgBox(QStringLiteral("출력 하시겠습니까?"), QStringLiteral("출력"), MsgQuestion) != MsgYes)
        return;
    TfrmQBP170 *p = CreateReport();
    RunReport(p->qrpReport, PreviewFlag == 1);
    p->close();
}

TfrmQBP170 *TfrmQBS170::CreateReport()
{
    const QDate date = SearchDate();
    const QDate earlier = EarlierDate(date);
    auto *p = new TfrmQBP170();
    p->SetData(*cdsDef);
    p->SEARCH_DATE->setText(QStringLiteral("(") + medSearchWORK_DATE->text() + QStringLiteral(") "));
    p->print_date->setText(QStringLiteral("As Of ") + date.toString(QStringLiteral("yyyy.MM.dd")));
    p->current_title->setText(
        QStringLiteral("Current (") + date.toString(QStringLiteral("MM/dd")) + QStringLiteral(" ①)"));
    p->last_title->setText(
        QStringLiteral("Last Week (") + earlier.toString(QStringLiteral("MM/dd")) + QStringLiteral(" ②)"));
    p->ApplySettings(Settings);
    p->qrpReport.setZoom(70);
    return p;
}

void TfrmQBS170::DoPreview()
{
    DoPrint();
}

void TfrmQBS170::DoExcel()
{
    ExportDataSetToExcel(rgrDef);
}

void TfrmQBS170::ControlKeyDown(QWidget *control, int &key, Qt::KeyboardModifiers shift)
{
    TfrmZQI020::ControlKeyDown(control, key, shift);
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        bbtSearch->click();
}

TfrmQBS190::TfrmQBS190(QWidget *parent)
    : TfrmQBS170(parent, true)
{
    // The report fills the display area; the rows stay in the hidden grid.
    rgrDef->hide();
    Rdviewer401 = new report::ReportViewer(panDisp);
    Rdviewer401->setObjectName(QStringLiteral("Rdviewer401"));
    panDisp->contentLayout()->addWidget(Rdviewer401, 1);
    for (QWidget *b : std::initializer_list<QWidget *> { bbtPrint, bbtPreview, bbtExcel })
        b->hide();
}

void TfrmQBS190::FormOpened()
{
    OpenReport(SearchDate());
}

void TfrmQBS190::OpenReport(const QDate &date)
{
    Rdviewer401->prepareReportForm();
    if (Server.host.isEmpty())
        return;
    Rdviewer401->open(Server.address(QStringLiteral("주간보고.mrd")),
        report::parameterString({ dateText(date), dateText(EarlierDate(date)) }, QStringLiteral("] [")));
}

void TfrmQBS190::DoSearch()
{
    const QDate date = SearchDate();
    LoadComparison(date);
    AddTotals();
    OpenReport(date);
    RefreshListState();
}

void TfrmQBS190::AddTotals()
{
    struct Row
    {
        QVariantList values;
        bool total = false;
    };
    const QStringList &figures = TfrmQBP170::Figures();
    const int teamField = cdsDef->fieldByName(QStringLiteral("DEPT_NAME")).index();
    const int affField = cdsDef->fieldByName(QStringLiteral("AFF_DEPT_NAME")).index();
    QList<int> figureFields;
    for (const QString &f : figures)
        figureFields << cdsDef->fieldByName(f).index();
    QList<Row> rows;
    QList<qint64> team(figures.size(), 0), grand(figures.size(), 0);
    const auto totalRow = [&](const QVariant &teamName, const QString &label, const QList<qint64> &sums) {
        Row row;
        row.values = QVariantList(cdsDef->fieldCount());
        row.values[teamField] = teamName;
        row.values[affField] = label;
        for (int i = 0; i < figureFields.size(); ++i)
            row.values[figureFields[i]] = sums[i];
        return row;
    };
    const int count = cdsDef->recordCount();
    for (int r = 0; r < count; ++r) {
        Row row;
        for (int c = 0; c < cdsDef->fieldCount(); ++c)
            row.values << cdsDef->valueAt(r, c);
        for (int i = 0; i < figureFields.size(); ++i) {
            team[i] += row.values[figureFields[i]].toLongLong();
            grand[i] += row.values[figureFields[i]].toLongLong();
        }
        rows << row;
        if (r + 1 == count || cdsDef->valueAt(r + 1, teamField) != row.values[teamField]) {
            rows << totalRow(row.values[teamField], QStringLiteral("Total"), team);
            team.fill(0);
        }
    }
    if (count > 0)
        rows << totalRow(QVariant(), QStringLiteral("Grand"), grand);
    cdsDef->disableControls();
    cdsDef->emptyDataSet();
    for (const Row &row : rows) {
        cdsDef->append();
        for (int c = 0; c < row.values.size(); ++c)
            cdsDef->field(c).setValue(row.values[c]);
        cdsDef->post();
    }
    cdsDef->first();
    cdsDef->enableControls();
}
