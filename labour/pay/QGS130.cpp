/*
 * Shows the labourers under contract on a chosen day beside the monthly pay history of the
 * selected one. DoSearch fills the first list, and a move in it runs cdsQG130PersAfterScroll,
 * which reloads the history and closes it with a totals row. m_loading holds that reload back
 * while the list is being refilled, so DoSearch calls it directly at the end. kHistoryFields feeds
 * the query, the grid columns and the sums, so a field added there reaches all three.
 */
#include "labour/pay/QGS130.h"

#include "database/procs/labour/pay/LabourPayRun.h"
#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeListSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/TotalRow.h"
#include "framework/lib/Validation.h"
#include "framework/settings/SettingsKit.h"
#include "labour/pay/PayResultColumns.h"
#include "platform/data/DataSet.h"
#include "platform/db/Like.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/MaskEdit.h"

#include <QDate>
#include <QHBoxLayout>

using namespace insa;
using forms::Builder;

namespace {

// The month columns of the history, in the grid's order.
const QStringList kHistoryFields = { QStringLiteral("PAYM_AMOU"), QStringLiteral("TOT_PAYM_AMOU"),
    QStringLiteral("TOT_WORK_DAY"), QStringLiteral("TOT_OT_TIME"), QStringLiteral("TOT_NI_TIME"),
    QStringLiteral("TOT_WORK_AMOU"), QStringLiteral("TOT_OT_AMOU"), QStringLiteral("TOT_NI_AMOU"),
    QStringLiteral("ADD_BONUS_AMOU"), QStringLiteral("ALLW_AMOU"), QStringLiteral("RETR_PAYM"),
    QStringLiteral("EDUC_DAY"), QStringLiteral("EDUC_AMOU"), QStringLiteral("ACCU_HOLI"), QStringLiteral("PAYM_HOLI"),
    QStringLiteral("ALLW_ADD_AMOU"), QStringLiteral("RETR_UNEM"), QStringLiteral("RETR_ANNU"),
    QStringLiteral("RETR_MEDI"), QStringLiteral("TAX_UNEM"), QStringLiteral("TAX_ANNU"), QStringLiteral("TAX_MEDI"),
    QStringLiteral("DEDU_AMOU"), QStringLiteral("EQUI_AMOU"), QStringLiteral("DEDU_ADD_AMOU") };

} // namespace

TfrmQGS130::TfrmQGS130(QWidget *parent)
    : TfrmListForm(parent)
{
    setObjectName(QStringLiteral("frmQGS130"));
    setWindowTitle(QStringLiteral("노무자 급여내역"));
    for (QWidget *b : { bbtAdd, bbtEdit, bbtSave, bbtDelete, bbtPrint, bbtPreview, bbtExcel })
        settings::dropButton(b);
    grpExcel->hide();

    Builder s(panSearch);
    medSearch_YM = s.dateEdit(QStringLiteral("medSearch_YM"), QStringLiteral("기준일자"));
    edt_S_Name = s.edit(QStringLiteral("edt_S_Name"), QStringLiteral("성명"), 90);
    edt_S_Name->setAttribute(Qt::WA_InputMethodEnabled, true);
    s.layout()->addStretch(1);

    cdsQG130Pers = Builder::dataSet(this, QStringLiteral("cdsQG130Pers"));
    cdsQG130 = Builder::dataSet(this, QStringLiteral("cdsQG130"));
    auto *row = new QHBoxLayout;
    panDisp->contentLayout()->addLayout(row, 1);
    Builder disp(panDisp, row);
    rdgQG130Pers = disp.grid(QStringLiteral("rdgQG130Pers"), cdsQG130Pers,
        { { "DEPT_NAME", "부서명", 80 }, { "LAB_NAME", "노무등급", 55 }, { "LAB_K_NAME", "이름", 55 },
            { "CONT_NAME", "계약종류", 60 }, { "RESINO", "주민등록번호", 105 }, { "LABSEX", "성별", 35 } });
    rdgQG130Pers->setMaximumWidth(420);
    QStringList fields { QStringLiteral("OCCU_MONT") };
    fields += kHistoryFields;
    // Changes only this copy: the text after the colon is the caption, while kHistoryFields must
    // keep plain names for the query and the sums. replace needs a valid index, so EDUC_AMOU has
    // to stay in the list.
    fields.replace(fields.indexOf(QStringLiteral("EDUC_AMOU")), QStringLiteral("EDUC_AMOU:교육비"));
    QVector<widgets::GridColumn> columns = payResultColumns(fields);
    columns.first().width = 95; // the totals row's text
    rdgQG130 = disp.grid(QStringLiteral("rdgQG130"), cdsQG130, columns);
    rdgQG130->setFixedColumns(3);
    for (widgets::Grid *g : { rdgQG130Pers, rdgQG130 })
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    panInput->hide();

    connect(cdsQG130Pers, &data::DataSet::afterScroll, this, widgets::handler(this, [this] {
        if (!m_loading)
            cdsQG130PersAfterScroll();
    }));
    connect(cdsQG130, &data::DataSet::afterScroll, this, widgets::handler(this, [this] { SetButtonState(); }));
}

void TfrmQGS130::FormCreate()
{
    TfrmListForm::FormCreate();
    // Cleared after the base call, so that nothing it sets survives, and before SetButtonState.
    AllowAdd = AllowEdit = AllowDelete = AllowPrint = AllowPreview = AllowExcel = 0;
    InitFormControls(this);
    medSearch_YM->setText(QDate::currentDate().toString(Qt::ISODate));
    SetButtonState();
}

void TfrmQGS130::DoSearch()
{
    const QString date = medSearch_YM->text().trimmed();
    // A refused date returns before anything is closed, so both lists keep their last result.
    if (!IsValidDate(date, false)) {
        Refuse(medSearch_YM, labour::pay::labPayBadMonthText(), QStringLiteral("조건오류"));
        Mode = 0;
        SetButtonState();
        return;
    }
    const QString name = edt_S_Name->text().trimmed();
    m_loading = true;
    cdsQG130->close();
    cdsQG130Pers->close();
    // A labourer is listed while the day lies in his contract; one outside the tree of the day
    // is listed without a department, last.
    db::Query q(dbsDB(),
        QStringLiteral("SELECT L.LAB_NO, T.DEPT_NAME, %1 FROM QG010MS L LEFT JOIN (%2) T ON T.DEPT_CODE = L.DEPT_CODE "
                       "WHERE CAST(:pDATE AS VARCHAR(10)) BETWEEN COALESCE(L.LAB_BGN_DATE, '2999-12-31') AND "
                       "COALESCE(L.LAB_END_DATE, '2999-12-31')%3 ORDER BY COALESCE(T.SORT_ORD, 99999), L.LAB_NO")
            .arg(labour::pay::labPayLabourerColumnsSql(QStringLiteral("L")), GetDeptTreeSql(date, QStringLiteral("Y")),
                name.isEmpty() ? QString()
                               : QStringLiteral(" AND L.LAB_K_NAME LIKE :pNAME ") + QLatin1String(db::kLikeEscape)));
    // The dates are compared as text, which works because the year comes first. A missing end
    // counts as 2999-12-31, so an open contract from 2024-01-01 matches 2024-05-10; a missing
    // start counts the same and keeps the labourer out on any earlier day.
    q.bind(QStringLiteral("pDATE"), date);
    // The placeholder is in the SQL only when a name was given, so the binding must follow the
    // same test.
    if (!name.isEmpty())
        q.bind(QStringLiteral("pNAME"), db::likeContains(name));
    q.exec();
    cdsQG130Pers->open(q);
    m_loading = false;
    if (!cdsQG130Pers->isEmpty())
        cdsQG130Pers->first();
    // first() is skipped for an empty list; this call then still replaces the history of the
    // labourer shown before.
    cdsQG130PersAfterScroll();
}

void TfrmQGS130::cdsQG130PersAfterScroll()
{
    cdsQG130->close();
    // With no labourer listed the query still runs with an empty number, which gives the grid its
    // fields and a totals row.
    const QString labNo = cdsQG130Pers->isActive() && !cdsQG130Pers->isEmpty()
        ? cdsQG130Pers->fieldByName(QStringLiteral("LAB_NO")).asString()
        : QString();
    // 202403 becomes 2024-03, and ORDER BY 1 sorts on that text, newest month first.
    db::Query q(dbsDB(),
        QStringLiteral("SELECT SUBSTR(OCCU_MONT, 1, 4) || '-' || SUBSTR(OCCU_MONT, 5, 2) AS OCCU_MONT, %1 FROM QG120MS "
                       "WHERE LAB_NO = :pLAB_NO ORDER BY 1 DESC")
            .arg(kHistoryFields.join(QStringLiteral(", "))));
    q.bind(QStringLiteral("pLAB_NO"), labNo);
    q.exec();
    cdsQG130->open(q);
    // Counted before the totals row is added, or its label would name one month too many.
    const int months = cdsQG130->recordCount();
    // The totals row: a blank, the number of months and "개월-총액", so that it sorts last; a
    // labourer without results gets it alone, without sums.
    lib::TotalRow total;
    total.labelField = QStringLiteral("OCCU_MONT");
    total.label = QStringLiteral(" %1개월-총액").arg(months);
    total.summed = kHistoryFields;
    if (!lib::appendTotalRow(*cdsQG130, total)) {
        cdsQG130->append();
        cdsQG130->fieldByName(total.labelField).setAsString(total.label);
        cdsQG130->post();
    }
    // The append left the cursor on the totals row; this returns to the newest month.
    cdsQG130->first();
    SetNumericFormats(cdsQG130);
    // Comes after SetNumericFormats so that the general format does not replace it; 21 days show
    // as 21.0.
    cdsQG130->fieldByName(QStringLiteral("TOT_WORK_DAY")).setDisplayFormat(QStringLiteral("#0.0"));
    // Includes the totals row: 12 months give 13, a labourer without results gives 1.
    RecordCount = cdsQG130->recordCount();
    SetButtonState();
}
