/*
 * Lists stored settlements, retirement or interim by a flag fixed at construction, and hands them
 * on to printing, Excel, a receipt viewer or the entry screen. The flag picks columns, captions,
 * employee popup, query type and target screen. DoSearch checks the date range, loads cdsDef and
 * sets the field formats. Printing then works on that loaded list, while the receipt viewer reads
 * the search inputs afresh and needs no search. ListStateSet opens the print and Excel rights from
 * the mode, the loaded list, the user's right and the calculation choice.
 */
#include "settlement/SettlementQuery.h"

#include "database/procs/common/Calendar.h"
#include "database/procs/settlement/RetirementQueries.h"
#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/FlagMark.h"
#include "framework/lib/Programs.h"
#include "framework/lib/ScreenGate.h"
#include "framework/lib/Validation.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "framework/settings/SettingsKit.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Panel.h"
#include "settlement/ReportViewers.h"
#include "settlement/RetirementPrintRun.h"

#include <QGroupBox>
#include <QRadioButton>

using namespace insa;
using forms::Builder;

namespace {

// Besides the alignment in the grid, Amount decides the number format: DoSearch gives "#,##0" to
// right-aligned columns.
enum class Look { Centred, Amount, Left };

struct Column
{
    QString field;
    QString title;
    int width;
    Look look;
};

// The grid's columns in their order; the interim list names its department, position and class
// after the order of its date and has no bank columns.
QVector<Column> listColumns(bool interim)
{
    // The same start and end date columns serve both lists and differ only in title: "퇴직일자" for a
    // retirement, "정산일자" for an interim settlement.
    const QString kind = interim ? QStringLiteral("정산") : QStringLiteral("퇴직");
    const QString names = interim ? QStringLiteral("ANN_") : QStringLiteral("EMP_");
    QVector<Column> c { { QStringLiteral("EMP_NO"), QStringLiteral("사원번호"), 70, Look::Centred },
        { QStringLiteral("EMP_K_NAME"), QStringLiteral("성명"), 60, Look::Centred },
        { names + QStringLiteral("AFF_DEPT_NAME"), QStringLiteral("부서"), 100, Look::Left },
        { names + QStringLiteral("POS_NAME"), QStringLiteral("직위"), 60, Look::Centred },
        { names + QStringLiteral("CLS_NAME"), QStringLiteral("직급"), interim ? 64 : 60, Look::Centred },
        { QStringLiteral("EMP_SOCID"), QStringLiteral("주민번호"), 100, Look::Centred },
        { QStringLiteral("RCAL_CALC_OX"), QStringLiteral("정산여부"), 60, Look::Centred },
        { QStringLiteral("RCAL_BGN_DATE"), kind + QStringLiteral("기산일"), 80, Look::Centred },
        { QStringLiteral("RCAL_END_DATE"), kind + QStringLiteral("일자"), 80, Look::Centred },
        { QStringLiteral("RCAL_CONT_YEAR"), QStringLiteral("근속년수"), 60, Look::Centred },
        { QStringLiteral("RCAL_CONT_MON"), QStringLiteral("근속월수"), 60, Look::Centred },
        { QStringLiteral("RCAL_CONT_DAY"), QStringLiteral("근속일수"), 60, Look::Centred },
        { QStringLiteral("RCAL_PAY_AVG_AMT"), QStringLiteral("평균임금"), 70, Look::Amount },
        { QStringLiteral("RCAL_RET_REAL_AMT"), QStringLiteral("실퇴직금"), 70, Look::Amount } };
    for (int n = 1; n <= 3; ++n)
        c << Column { QStringLiteral("RCAL_SAL_%1_YM").arg(n), QStringLiteral("급여년월%1").arg(n), 65, Look::Centred }
          << Column { QStringLiteral("RCAL_SAL_%1_AMT").arg(n), QStringLiteral("급여%1").arg(n), 70, Look::Amount };
    c << Column { QStringLiteral("RCAL_SAL_TOT_AMT"), QStringLiteral("급여합계"), 70, Look::Amount }
      << Column { QStringLiteral("RCAL_SAL_AVG_AMT"), QStringLiteral("평균급여"), 70, Look::Amount };
    // Twelve bonus months of three columns each (month, amount and rate) give 36 columns.
    for (int n = 1; n <= 12; ++n)
        c << Column { QStringLiteral("RCAL_BON_%1_YM").arg(n), QStringLiteral("상여년월%1").arg(n), 65, Look::Centred }
          << Column { QStringLiteral("RCAL_BON_%1_AMT").arg(n), QStringLiteral("상여%1").arg(n), 70, Look::Amount }
          << Column { QStringLiteral("RCAL_BON_%1_RATE").arg(n), QStringLiteral("상여비율%1").arg(n), 70,
                 Look::Centred };
    // The titles are Korean UTF-8 text and need fromUtf8 below; the ASCII field names can go
    // through QLatin1String.
    const struct
    {
        const char *field, *title;
        int width;
        Look look;
    } rest[] = { { "RCAL_BON_TOT_AMT", "상여합계", 70, Look::Amount },
        { "RCAL_BON_CONV_AMT", "상여600%", 70, Look::Amount }, { "RCAL_MVAC_ALOW", "월차수당", 70, Look::Amount },
        { "RCAL_YVAC_ALOW", "년차수당", 70, Look::Amount },
        { "RCAL_HOLI_ALOW", "적치수당", interim ? 64 : 70, Look::Amount },
        { "RCAL_BON_YM_TOT_AMT", interim ? "합계(상여+년월차)" : "합계(상여+년월차+적치)", interim ? 110 : 150,
            Look::Amount },
        { "RCAL_BON_AVG_AMT", "평균상여", 70, Look::Amount }, { "RCAL_RET_AMT", "퇴직금", 70, Look::Amount },
        { "RCAL_HONR_AMT", "명예퇴직금", 70, Look::Amount }, { "RCAL_RET_INSU_AMT", "퇴직보험금", 70, Look::Amount },
        { "RCAL_OTH_PAYM_AMT", "기타지급금", 70, Look::Amount }, { "RCAL_RET_TOT_AMT", "퇴직금계", 70, Look::Amount },
        { "RCAL_MNG_NO", "관리번호", 70, Look::Centred }, { "RCAL_RPT_CONT_YEAR", "보고용근속년수", 90, Look::Centred },
        { "RCAL_RPT_CONT_MON", "보고용근속월수", 90, Look::Centred },
        { "RCAL_RET_DAMT", "퇴직소득공제", 80, Look::Amount },
        { "RCAL_ASSE_STND_AMT", "퇴직소득과세표준", 100, Look::Amount },
        { "RCAL_ASSE_YEAR_AVG_AMT", "연평균과세표준", 90, Look::Amount },
        { "RCAL_TAX_YEAR_AVG_AMT", "연평균산출세액", 90, Look::Amount },
        { "RCAL_TAX_AMT", "산출세액", 70, Look::Amount }, { "RCAL_TAX_DAMT", "세액공제", 70, Look::Amount },
        { "RCAL_TAX_CALC_AMT", "결정세액", 70, Look::Amount },
        // The retirement list shows the income tax withheld after the deferred tax.
        { interim ? "RCAL_TAX_CALC_INCM_AMT" : "RCAL_TAX_REAL_INCM_AMT", "결정소득세", 70, Look::Amount },
        { "RCAL_TAX_CALC_RESD_AMT", "결정주민세", 70, Look::Amount },
        { "RCAL_TAX_CALC_SPC_AMT", "결정농특세", 70, Look::Amount },
        { "RCAL_TAX_CALC_TOT_AMT", "원천징수액", 70, Look::Amount } };
    for (const auto &r : rest)
        c << Column { QLatin1String(r.field), QString::fromUtf8(r.title), r.width, r.look };
    // These four belong to the retirement list alone and stand before the remark and address,
    // which close both lists.
    if (!interim)
        c << Column { QStringLiteral("RCAL_BANK_AMT"), QStringLiteral("계좌입금금액"), 85, Look::Amount }
          << Column { QStringLiteral("RCAL_BANK_TAX"), QStringLiteral("이연퇴직소득세"), 99, Look::Amount }
          << Column { QStringLiteral("DIFF_INCM_AMT"), QStringLiteral("차감원천(소득)"), 107, Look::Amount }
          << Column { QStringLiteral("DIFF_RESD_AMT"), QStringLiteral("차감원천(지방소)"), 105, Look::Amount };
    c << Column { QStringLiteral("RCAL_REM"), QStringLiteral("비고"), 200, Look::Left }
      << Column { QStringLiteral("EMP_ADDR"), QStringLiteral("주소"), 300, Look::Left };
    return c;
}

// The count columns and rates shown "#0".
bool isCount(const QString &field)
{
    // Matches RCAL_CONT_YEAR, RCAL_RPT_CONT_MON and RCAL_BON_3_RATE, for example. These columns
    // are centred, so the test for right alignment in DoSearch would pass them by.
    return field.contains(QStringLiteral("_CONT_")) || field.endsWith(QStringLiteral("_RATE"));
}

} // namespace

TfrmSettlementQuery::TfrmSettlementQuery(bool interim, QWidget *parent)
    : TfrmListForm(parent)
    , m_interim(interim)
{
    // The list is for reading only: the four buttons that change data are taken off and the input
    // panel is hidden.
    for (QWidget *b : { static_cast<QWidget *>(bbtAdd), static_cast<QWidget *>(bbtEdit),
             static_cast<QWidget *>(bbtDelete), static_cast<QWidget *>(bbtSave) })
        settings::dropButton(b);
    panInput->hide();

    Builder s(panSearch);
    edtSearchEMP_NO = s.edit(QStringLiteral("edtSearchEMP_NO"), QStringLiteral("사원번호"), 70, 8);
    ppwSearchEMP_NO = s.add<TPopupBtn>(QStringLiteral("ppwSearchEMP_NO"));
    wlbSearchEMP_K_NAME = s.label(QStringLiteral("wlbSearchEMP_K_NAME"), QString());
    wlbSearchEMP_K_NAME->setMinimumWidth(70);
    medSearchRCAL_RET_DATE_From = s.dateEdit(QStringLiteral("medSearchRCAL_RET_DATE_From"),
        interim ? QStringLiteral("정산일자") : QStringLiteral("퇴직일자"));
    s.label(QStringLiteral("lblSearchTilde"), QStringLiteral("~"));
    medSearchRCAL_RET_DATE_To = s.dateEdit(QStringLiteral("medSearchRCAL_RET_DATE_To"));
    // radioBox creates the buttons and writes their addresses into the members, so the members can
    // be used only after this call.
    s.layout()->addWidget(
        settlement::radioBox(s.container(), QStringLiteral("grpSearchRCAL_CALC_YN"), QStringLiteral("정산여부"),
            { { &rbtSearchRCAL_CALC_YN_All, "rbtSearchRCAL_CALC_YN_All", QStringLiteral("전체") },
                { &rbtSearchRCAL_CALC_YN_Y, "rbtSearchRCAL_CALC_YN_Y", QStringLiteral("정산") },
                { &rbtSearchRCAL_CALC_YN_N, "rbtSearchRCAL_CALC_YN_N", QStringLiteral("미정산") } }));
    s.layout()->addStretch(1);

    // The print kinds beside the toolbar, then the viewer button(s).
    const auto caption = [interim](const char *retirement, const char *interimCaption) {
        // The same members carry other captions in each list: rbtPrintReceiptTake reads "발행자보관용"
        // for a retirement but "영수증(수익자)" for an interim settlement. Go by the caption, not by the
        // member's name.
        return QString::fromUtf8(interim ? interimCaption : retirement);
    };
    QList<settlement::RadioItem> kinds { { &rbtPrintCalc, "rbtPrintCalc", caption("소득자보관용", "정산서") },
        { &rbtPrintReceiptTake, "rbtPrintReceiptTake", caption("발행자보관용", "영수증(수익자)") },
        { &rbtPrintReceiptGive, "rbtPrintReceiptGive", caption("발행자보고용", "영수증(발행자)") } };
    // The fourth button is created only for the interim list, so code must test m_interim before
    // it touches rbtPrintReceiptRpt, as BitBtn1Click does.
    if (interim)
        kinds.append({ &rbtPrintReceiptRpt, "rbtPrintReceiptRpt", QStringLiteral("영수증(보고)") });
    grpPrintKind = settlement::radioBox(panButtons, QStringLiteral("grpPrintKind"), QStringLiteral("출력구분"), kinds);
    panButtons->contentLayout()->insertWidget(0, grpPrintKind);
    BitBtn1 = addBarButton(QStringLiteral("BitBtn1"), QStringLiteral("영수증출력"));
    connect(BitBtn1, &QPushButton::clicked, this, widgets::handler(this, &TfrmSettlementQuery::BitBtn1Click));

    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    AddList(cdsDef, AtBrowseEnd::Keep);
    QVector<widgets::GridColumn> columns;
    for (const Column &c : listColumns(interim)) {
        widgets::GridColumn column(c.field, c.title, c.width);
        column.alignment = c.look == Look::Amount ? Qt::AlignRight | Qt::AlignVCenter
            : c.look == Look::Left                ? Qt::AlignLeft | Qt::AlignVCenter
                                                  : Qt::AlignCenter;
        columns << column;
    }
    rgrDef = Builder(panDisp).grid(QStringLiteral("rgrDef"), cdsDef, columns);
    // The first two columns, employee number and name, stay in place while the long row scrolls
    // sideways.
    rgrDef->setFixedColumns(2);
    // A settlement not calculated stands out.
    rgrDef->setDrawCellHandler([this](int row, int column, widgets::CellStyle &style) {
        // Painting covers many rows without moving the current record, so the text is read by row
        // number. Anything but the yes mark is coloured, an empty text too.
        if (rgrDef->column(column).field == u"RCAL_CALC_OX"
            && cdsDef->textAt(row, cdsDef->fieldByName(QStringLiteral("RCAL_CALC_OX")).index()) != lib::kMarkYes)
            style.background = lib::kMarkNoColor;
    });
    // The clicked index is ignored; rgrDefDblClick reads the dataset's current record.
    connect(rgrDef, &QAbstractItemView::doubleClicked, this,
        widgets::handler(this, [this](const QModelIndex &) { rgrDefDblClick(); }));
}

QString TfrmSettlementQuery::dateKind() const
{
    return m_interim ? QStringLiteral("정산일자") : QStringLiteral("퇴직일자");
}

void TfrmSettlementQuery::FormCreate()
{
    TfrmListForm::FormCreate();
    InitFormControls(this, edtSearchEMP_NO, ppwSearchEMP_NO);
    if (!CheckHrScreen(this))
        return;
    // With "전체" as the start choice, ListStateSet keeps printing closed until "정산" is chosen.
    rbtSearchRCAL_CALC_YN_All->setChecked(true);
    rbtPrintCalc->setChecked(true);
    // Only employees with a settlement of the list's type.
    SetEmpPopup(ppwSearchEMP_NO,
        SqlExpr(QStringLiteral(" and exists (select EMP_NO from QE010MS where EMP_NO = A.EMP_NO and RCAL_TYPE = '%1') ")
                    .arg(m_interim ? QStringLiteral("2") : QStringLiteral("1"))),
        RightAffiliation, 2, {}, false, {}, {}, {}, 2);
    RefreshListState();
}

void TfrmSettlementQuery::ListStateSet()
{
    // All three start closed, so a failed condition below leaves them closed. Excel needs only an
    // open list, the mode and the right; printing also needs the "정산" choice.
    AllowPrint = AllowPreview = AllowExcel = 0;
    if (Mode != 0 && cdsDef->isActive() && HasDeptRight(RightAffiliation, QString())) {
        // Only calculated settlements print.
        AllowPrint = AllowPreview = rbtSearchRCAL_CALC_YN_Y->isChecked() ? 1 : 0;
        AllowExcel = 1;
    }
}

void TfrmSettlementQuery::DoSearch()
{
    // Both ends are checked before anything is queried, and the first bad date stops the search.
    // The message names the list's date and the end, such as "퇴직일자(From)" for the first date of
    // the retirement list.
    for (const auto &[edit, bound] :
        { std::pair { medSearchRCAL_RET_DATE_From, "From" }, std::pair { medSearchRCAL_RET_DATE_To, "To" } })
        if (!IsValidDate(edit->text(), true)) {
            Refuse(edit, QStringLiteral("%1(%2)를 제대로 입력하세요.").arg(dateKind(), QLatin1String(bound)),
                QStringLiteral("조건오류"));
            // ListStateSet grants nothing while Mode is 0, so a list left from an earlier search
            // gives no print or Excel rights.
            Mode = 0;
            SetButtonState();
            return;
        }
    procs::settlement::SettlementSearch search;
    search.empNo = edtSearchEMP_NO->text().trimmed();
    // The check with false is the stricter one: a text that passed above but fails here becomes an
    // empty bound instead of a message.
    search.fromDate
        = IsValidDate(medSearchRCAL_RET_DATE_From->text(), false) ? medSearchRCAL_RET_DATE_From->text() : QString();
    search.toDate
        = IsValidDate(medSearchRCAL_RET_DATE_To->text(), false) ? medSearchRCAL_RET_DATE_To->text() : QString();
    // The "전체" button is not tested: whatever is neither "정산" nor "미정산" means All.
    search.calc = rbtSearchRCAL_CALC_YN_Y->isChecked() ? procs::settlement::CalcFilter::Calculated
        : rbtSearchRCAL_CALC_YN_N->isChecked()         ? procs::settlement::CalcFilter::NotCalculated
                                                       : procs::settlement::CalcFilter::All;
    // prepareSettlementList also serves retirementPrintRows, so a change to its result reaches the
    // documents printed from either.
    procs::settlement::prepareSettlementList(*qryQuery, m_interim, search, procs::storedPayDay(dbsDB()));
    qryQuery->exec();
    cdsDef->open(*qryQuery);
    qryQuery->close();

    cdsDef->fieldByName(QStringLiteral("EMP_SOC_ID")).setEditMask(QStringLiteral("999999-9999999;0;"));
    cdsDef->fieldByName(QStringLiteral("RCAL_MNG_NO")).setEditMask(QStringLiteral("9999-9999;0;"));
    // The first match wins: a name ending in _YM gets the month mask (202403 reads 2024-03),
    // counts and rates get "#0", and the remaining right-aligned columns get "#,##0" (1234567
    // reads 1,234,567). Other columns get no format in this loop.
    for (const widgets::GridColumn &c : rgrDef->columns()) {
        data::Field &f = cdsDef->fieldByName(c.field);
        if (c.field.endsWith(u"_YM"))
            f.setEditMask(QStringLiteral("9999-99;0;"));
        else if (isCount(c.field))
            f.setDisplayFormat(QStringLiteral("#0"));
        else if (c.alignment & Qt::AlignRight)
            f.setDisplayFormat(QStringLiteral("#,##0"));
    }
    RefreshListState();
}

void TfrmSettlementQuery::DoPrint()
{
    using settlement::RetirementDocument;
    // The order matters: without an open list the user is not asked the question.
    if (!cdsDef->isActive() || !settlement::confirmRetirementPrint(PreviewFlag, grpPrintKind))
        return;
    const bool preview = PreviewFlag == 1;
    // The first kind prints a different document in each list: the statement for interim
    // settlements, the detailed one for retirements. All loaded rows are passed on, not just the
    // current one.
    if (rbtPrintCalc->isChecked())
        settlement::printRetirementDocument(
            m_interim ? RetirementDocument::Statement : RetirementDocument::DetailedStatement, *cdsDef, preview);
    else if (rbtPrintReceiptTake->isChecked() || rbtPrintReceiptGive->isChecked())
        settlement::printRetirementDocument(RetirementDocument::Receipt, *cdsDef, preview,
            rbtPrintReceiptTake->isChecked() ? QStringLiteral("1") : QStringLiteral("2"));
    // "영수증(보고)" has no built-in receipt: the receipt viewer shows the report copy.
}

void TfrmSettlementQuery::DoPreview()
{
    // Printing and preview share one path and are told apart by PreviewFlag alone, which must be
    // set before this call.
    DoPrint();
}

void TfrmSettlementQuery::DoExcel()
{
    ExportDataSetToExcel(rgrDef);
}

QString TfrmSettlementQuery::fromDateParam() const
{
    const QString date = medSearchRCAL_RET_DATE_From->text();
    // A missing or invalid date becomes a far lower end, so the report gets a real date where
    // DoSearch would pass an empty bound. toDateParam does the same for the upper end.
    return IsValidDate(date, false) ? date : QStringLiteral("1900-01-01");
}

QString TfrmSettlementQuery::toDateParam() const
{
    const QString date = medSearchRCAL_RET_DATE_To->text();
    return IsValidDate(date, false) ? date : QStringLiteral("2100-01-01");
}

void TfrmSettlementQuery::BitBtn1Click()
{
    // The viewer stays open after this method ends, because show() returns at once; it therefore
    // cannot be a local object.
    auto *viewer = new TfrmQEP014();
    // The copy code depends on the list as well as the button: rbtPrintReceiptTake gives "1" for
    // interim settlements and "2" for retirements. In the retirement list rbtPrintReceiptGive
    // leaves it empty.
    if (m_interim)
        viewer->CopyKind = rbtPrintReceiptTake->isChecked() ? QStringLiteral("1")
            : rbtPrintReceiptGive->isChecked()              ? QStringLiteral("2")
            : rbtPrintReceiptRpt->isChecked()               ? QStringLiteral("3")
                                                            : QString();
    else
        viewer->CopyKind = rbtPrintCalc->isChecked() ? QStringLiteral("1")
            : rbtPrintReceiptTake->isChecked()       ? QStringLiteral("2")
                                                     : QString();
    // The number as typed (a prefix or nothing), the settlement type and the dates.
    viewer->ReportParams
        = forms::ReportParamString({ edtSearchEMP_NO->text(), m_interim ? QStringLiteral("2") : QStringLiteral("1"),
                                       fromDateParam(), toDateParam() },
            forms::ParamJoin::Spaced);
    // The copy code and the parameters must be set before the report opens. With no number and no
    // dates, the retirement list passes an empty number, "1", 1900-01-01 and 2100-01-01.
    viewer->OpenReport();
    viewer->show();
}

void TfrmSettlementQuery::rgrDefDblClick()
{
    // A double click can come before any search or on an empty result, when there is no record to
    // hand over.
    if (!cdsDef->isActive() || cdsDef->isEmpty())
        return;
    HandOverParam1 = cdsDef->fieldByName(QStringLiteral("EMP_NO")).asString();
    // A retirement is handed over by employee number alone; an interim settlement takes its date
    // along. Both values must be in place before RefreshProgram is called.
    if (m_interim)
        HandOverParam2 = cdsDef->fieldByName(QStringLiteral("RCAL_RET_DATE")).asString();
    RefreshProgram(m_interim ? QStringLiteral("QEI040") : QStringLiteral("QEI010"));
}

void TfrmSettlementQuery::ControlExit(QWidget *control)
{
    // A disabled control skips the base handling, but the binding's exit handling runs in either
    // case.
    if (control->isEnabled())
        TfrmListForm::ControlExit(control);
    binding::controlExit(this, control);
}

void TfrmSettlementQuery::ControlEnter(QWidget *control)
{
    TfrmListForm::ControlEnter(control);
}

void TfrmSettlementQuery::ControlKeyDown(QWidget *control, int &key, Qt::KeyboardModifiers shift)
{
    TfrmListForm::ControlKeyDown(control, key, shift);
}

void TfrmSettlementQuery::ControlKeyPress(QWidget *control, QChar &key)
{
    TfrmListForm::ControlKeyPress(control, key);
}
