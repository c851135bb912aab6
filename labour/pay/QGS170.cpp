/*
 * Shows two linked lists: the labourers matching a selection, and beside them the monthly pay of
 * the current one. A search opens the labourers and then loads the history; after that, moving
 * through the labourers reloads it for the row reached. m_loading keeps scrolling that happens
 * while the first list opens from starting such reloads. Excel exports the history grid and takes
 * its heading from the current labourer row.
 */
#include "labour/pay/QGS170.h"

#include "framework/forms/FormBuilder.h"
#include "framework/lib/DataModule.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/RadioGroup.h"

#include <QBoxLayout>
#include <QDate>

using namespace insa;
using forms::Builder;

namespace {

// The first entry is the month, which the constructor fixes, narrows and leaves with its default
// alignment; the others are right-aligned figures. OCCU_MONT therefore has to stay first.
const char *const kHistoryTitles[][2] = { { "OCCU_MONT", "지급월" }, { "TOT_PAYM_AMOU", "지급총액" },
    { "DEDU_AMOU", "공제액" }, { "PAYM_AMOU", "실지급액" }, { "DAY_COST", "일당" }, { "TOT_WORK_DAY", "총근무일수" },
    { "TOT_HOLI_DAY", "휴무일수" }, { "TOT_WORK_AMOU", "근무일지급액" }, { "TOT_HOLI_AMOU", "유급수당" },
    { "TOT_OT_TIME", "연장시간" }, { "TOT_OT_AMOU", "연근금액" }, { "TOT_NI_TIME", "심야시간" },
    { "TOT_NI_AMOU", "심야금액" }, { "ADD_BONUS_DAY", "가산일수" }, { "ADD_BONUS_AMOU", "가산수당" },
    { "ACCU_HOLI", "적치휴무일수" }, { "PAYM_HOLI", "적치휴무" }, { "YEAR_AMOU", "년차금액" },
    { "EDUC_DAY", "교육일수" }, { "EDUC_AMOU", "교육비" }, { "ALLW_AMOU", "수당지급액" }, { "RETR_PAYM", "노무비소급" },
    { "ALLW_ADD_AMOU", "추가소득" }, { "TAX_UNEM", "고용보험" }, { "RETR_UNEM", "고용보험 소급액" },
    { "TAX_ANNU", "국민연금" }, { "RETR_ANNU", "국민연금 소급액" }, { "TAX_MEDI", "건강보험" },
    { "RETR_MEDI", "건강보험 소급액" }, { "D_AMOU", "기타공제" }, { "EQUI_AMOU", "장비   미반납액" },
    { "DEDU_ADD_AMOU", "기타공제2" } };

} // namespace

TfrmQGS170::TfrmQGS170(QWidget *parent)
    : LabourCostForm(parent, QStringLiteral("QGS170"), QString())
{
    Builder s(panSearch);
    // The program's date edits ('YYYY-MM-DD').
    medOptBgnDate = s.dateEdit(QStringLiteral("medOptBgnDate"), QStringLiteral("조건일자"));
    medOptEndDate = s.dateEdit(QStringLiteral("medOptEndDate"), QStringLiteral("-"));
    chbDate_Stan = s.check(QStringLiteral("chbDate_Stan"), QStringLiteral("기준일자"));
    rgpSelectData = s.radioGroup(QStringLiteral("rgpSelectData"), QString(),
        { QStringLiteral("접수일자기준"), QStringLiteral("계약일자기준") }, 2);
    rgpContract = s.radioGroup(QStringLiteral("rgpContract"), QString(),
        { QStringLiteral("모든노무자"), QStringLiteral("계약중"), QStringLiteral("계약전") }, 3);
    addName();
    s.layout()->addStretch(1);
    dropButtons({ bbtPrint, bbtPreview });

    cdsQG170MS = Builder::dataSet(this, QStringLiteral("cdsQG170MS"));
    cdsQG170DT = Builder::dataSet(this, QStringLiteral("cdsQG170DT"));
    auto *row = new QHBoxLayout;
    panDisp->contentLayout()->addLayout(row, 1);
    Builder disp(panDisp, row);
    rdgQG170MS = disp.grid(QStringLiteral("rdgQG170MS"), cdsQG170MS,
        { { "LAB_NO", "노무번호", 65 }, { "RESINO", "주민등록번호", 105 }, { "LAB_K_NAME", "성명", 55 },
            { "AFF_DEPT_NAME", "인사부서", 80 }, { "SEX_NAME", "성별", 35 }, { "CONT_NAME", "계약종류", 60 },
            { "LAB_BGN_DATE", "계약시작일", 75 }, { "LAB_END_DATE", "계약만료일", 75 } });
    rdgQG170MS->setMaximumWidth(440);
    QVector<widgets::GridColumn> history;
    for (const auto &c : kHistoryTitles) {
        widgets::GridColumn column(QLatin1String(c[0]), QString::fromUtf8(c[1]), history.isEmpty() ? 70 : 75);
        if (!history.isEmpty())
            column.alignment = Qt::AlignRight | Qt::AlignVCenter;
        history << column;
    }
    rdgQG170DT = disp.grid(QStringLiteral("rdgQG170DT"), cdsQG170DT, history);
    rdgQG170DT->setFixedColumns(1);
    for (widgets::Grid *g : { rdgQG170MS, rdgQG170DT })
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);

    connect(chbDate_Stan, &QCheckBox::toggled, this, widgets::handler(this, [this] { chbDate_StanClick(); }));
    connect(cdsQG170MS, &data::DataSet::afterScroll, this, widgets::handler(this, [this] {
        if (!m_loading)
            cdsQG170MSAfterScroll();
    }));
}

void TfrmQGS170::FormCreate()
{
    LabourCostForm::FormCreate();
    // Printing is off for this screen, matching the two buttons dropped in the constructor.
    AllowPrint = AllowPreview = 0;
    const QDate today = QDate::currentDate();
    // The window starts five months back: on 15 August it begins at 15 March. addMonths falls back
    // to the month's last day where needed, so 31 July gives 28 or 29 February.
    medOptBgnDate->setText(today.addMonths(-5).toString(QStringLiteral("yyyyMMdd")));
    medOptEndDate->setText(today.toString(QStringLiteral("yyyyMMdd")));
    rgpSelectData->setItemIndex(0);
    rgpContract->setItemIndex(0);
    SetButtonState();
}

void TfrmQGS170::chbDate_StanClick()
{
    // With the box ticked the end date alone is the day the contracts are judged on, so the begin
    // date, the basis and the contract choice are greyed. They keep their values and can be used
    // again when it is cleared.
    const bool free = !chbDate_Stan->isChecked();
    for (QWidget *w : { static_cast<QWidget *>(medOptBgnDate), static_cast<QWidget *>(rgpSelectData),
             static_cast<QWidget *>(rgpContract) })
        w->setEnabled(free);
}

void TfrmQGS170::DoSearch()
{
    labour::pay::LabHistorySelection selection;
    selection.bgnDate = labCostIsoDate(medOptBgnDate->text());
    selection.endDate = labCostIsoDate(medOptEndDate->text());
    // Both dates are required, whatever the state of chbDate_Stan; a refusal leaves the lists as
    // they were.
    if (selection.bgnDate.isEmpty() || selection.endDate.isEmpty()) {
        Refuse(medOptBgnDate, QStringLiteral("조회 조건일자는 반드시 입력하세요"), QStringLiteral("입력오류"));
        return;
    }
    selection.stan = chbDate_Stan->isChecked();
    // No chosen button gives the index -1, which falls back to the first choice here and in the
    // next line.
    selection.basis = rgpSelectData->itemIndex() == 1 ? 1 : 0;
    selection.contract = std::max(0, rgpContract->itemIndex());
    selection.name = edt_S_Name->text().trimmed();
    // Set before the lists are touched, so scrolls raised while they close and open do not load a
    // history for a passing row.
    m_loading = true;
    cdsQG170DT->close();
    openList(cdsQG170MS, labour::pay::labHistoryLabourersSql(selection));
    m_loading = false;
    if (!cdsQG170MS->isEmpty())
        cdsQG170MS->first();
    // Called directly, since the scrolls of loading were ignored and an empty list may raise none.
    cdsQG170MSAfterScroll();
}

void TfrmQGS170::cdsQG170MSAfterScroll()
{
    // An empty number stands for no current labourer; the history is opened with it all the same,
    // so rows of an earlier labourer do not stay on screen.
    const QString labNo = cdsQG170MS->isActive() && !cdsQG170MS->isEmpty()
        ? cdsQG170MS->fieldByName(QStringLiteral("LAB_NO")).asString()
        : QString();
    openList(cdsQG170DT, labour::pay::labPayHistorySql(labNo));
    // The total row's day wage is 0.
    appendTotal(cdsQG170DT, QStringLiteral("OCCU_MONT"), QStringLiteral("총  계"),
        labour::pay::labPayHistorySummedFields(), {}, { QStringLiteral("DAY_COST") });
    searched(cdsQG170DT);
}

void TfrmQGS170::DoExcel()
{
    // The heading below reads the current labourer's fields, so without a row there is nothing to
    // export.
    if (!cdsQG170MS->isActive() || cdsQG170MS->isEmpty())
        return;
    const auto value = [this](const char *field) { return cdsQG170MS->fieldByName(QLatin1String(field)).asString(); };
    ExportDataSetToExcel(rdgQG170DT,
        QStringLiteral("노무비 지급 내역 - 주민번호 : ") + value("RESINO") + QStringLiteral(" - ") + value("LAB_K_NAME")
            + QStringLiteral(" - 계약 종류 : ") + value("CONT_NAME") + QStringLiteral(" - 계약 시작일 : ")
            + value("LAB_BGN_DATE") + QStringLiteral("   계약 종료일 : ") + value("LAB_END_DATE"));
}
