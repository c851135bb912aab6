/*
 * Describes the income-tax tables as data and leaves reading, editing and saving them to
 * TfrmRateTables. taxLayout builds one layout of period fields, view lines and detail pages; the
 * constructor hands it to the base class, then finds the finished tab sheets by object name ("ts"
 * plus the page's stem) to add what the layout does not express. withholdingFields serves both the
 * QH026MS page and withholdingImport, so the grid, the INSERT statement and the worksheet cells
 * keep one field order. The import works on the base's current period and afterwards rereads the
 * active tab through lpMain_Select.
 */
#include "payroll/insurance/QHI020.h"

#include "framework/forms/FormBuilder.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/MsgBox.h"
#include "framework/settings/SettingsKit.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/Panel.h"
#include "workforce/WorksheetImport.h"

#include <QBoxLayout>

using namespace insa;
using payroll::RateField;
using payroll::RatePage;

namespace {

const QString kTaxRate = QStringLiteral("#,##0.#0");
// The group keys tie a page to its parent tab: they must match the first members of layout.groups,
// and they also end up in the object name of the nested tab widget ("pgcSalary").
const QString kSalary = QStringLiteral("Salary");
const QString kResign = QStringLiteral("Resign");

RateField taxAmount(const char *field, const char *title, int width = 90)
{
    return { QLatin1String(field), QString::fromUtf8(title), width };
}
RateField taxRate(const char *field, const char *title)
{
    return { QLatin1String(field), QString::fromUtf8(title), 60, kTaxRate };
}

// Builds a page for a table of bands. The first two fields must be the band's lower and upper
// bound, because they become the row's key and the required input, and the first one also sets the
// sort order. For QH022MS that makes TAX_BASI_FROM and TAX_BASI_TO the key.
RatePage taxPage(
    const char *stem, const char *caption, const QString &group, QList<RateField> fields, const QString &message)
{
    RatePage p;
    p.stem = QLatin1String(stem);
    p.table = p.stem;
    p.caption = QString::fromUtf8(caption);
    p.group = group;
    // The parameter is moved from here, so the lines below read p.fields instead.
    p.fields = std::move(fields);
    p.keyFields = { p.fields.at(0).field, p.fields.at(1).field };
    p.orderBy = p.fields.at(0).field;
    p.required = { { p.keyFields, message } };
    return p;
}

// The simplified withholding table's amounts for 1 to 11 dependants, from 3 on two per count.
QList<RateField> withholdingFields()
{
    // The order matters beyond the screen: withholdingImport derives its cell parameters from this
    // list. It holds 2 band fields, 11 single amounts and 9 "DA" amounts (n = 3 to 11), 22 in
    // total, which matches worksheet columns A to V.
    QList<RateField> fields { taxAmount("TAX_FAM_FROM", "월급여액 천원이상", 110),
        taxAmount("TAX_FAM_TO", "월급여액 천원미만", 110) };
    for (int n = 1; n <= 11; ++n) {
        fields << RateField { QStringLiteral("TAX_FAM_%1").arg(n), QStringLiteral("%1인").arg(n), 70 };
        // For n = 2 only TAX_FAM_2 is added; for n = 3 both TAX_FAM_3 and TAX_FAM_3DA, next to
        // each other.
        if (n >= 3)
            fields << RateField { QStringLiteral("TAX_FAM_%1DA").arg(n),
                n == 10 ? QStringLiteral("10안_다") : QStringLiteral("%1인_다").arg(n), 70 };
    }
    return fields;
}

// A sub-tab of the pay rates over the rows of one code of QH027MS.
RatePage figurePage(const char *code, const char *caption, QList<RateField> fields)
{
    // Several pages can share QH027MS, so the code serves twice: as the stem that keeps data set
    // and control names distinct, and as the PARM_CODE that selects the page's rows. The key, sort
    // order and required fields are left to the caller, which must set them before the page is
    // used.
    RatePage p;
    p.stem = QLatin1String(code);
    p.parmCode = p.stem;
    p.caption = QString::fromUtf8(caption);
    p.group = kSalary;
    p.table = QStringLiteral("QH027MS");
    p.fields = std::move(fields);
    return p;
}

payroll::RateLayout taxLayout()
{
    payroll::RateLayout layout;
    layout.periodTable = QStringLiteral("QH020MS");
    layout.periodCaption = QStringLiteral("기초세율");
    // A field marked as no input (INSU_RATE, UNCONF_YN) gets no edit box but must stay in this
    // list: the base selects the listed columns and writes them back on saving, so its stored
    // value is carried through unchanged.
    layout.periodFields
        = { taxRate("LABO_RATE", "노조비 공제요율(%)"), taxAmount("EXCE_DAIL", "일용근로자 근로소득 종제 금액 1일(원)"),
              taxAmount("PENS_LIMI", "근로소득 세액공제 한도액(원)"), taxAmount("EDUC_KIDR", "교육비 유치원생(원)"),
              taxAmount("EDUC_GRAD", "교육비 초, 중, 고생(원)"), taxAmount("EDUC_UNVE", "교육비 대학생(원)"),
              taxRate("MEDI_RATE", "의료비 총급여액의 %"), taxAmount("MEDI_LIMI", "의료비 한도 공제(원)"),
              taxAmount("INSU_LIMI", "보장성 보험 소득공제 한도액(원)"),
              taxAmount("HOUS_LIMI", "장기주택저당차입금 이자상환액 소득공제 한도액(원)"),
              RateField { QStringLiteral("INSU_RATE"), QString(), 60, kTaxRate, false },
              taxRate("SPCO_RATE", "특례기부금 요율(%)"), taxRate("ASCO_RATE", "지정기부금 요율(%)"),
              taxRate("CRED_BASI", "신용카드 연 급여의 % 초과사용분"), taxRate("CRED_CRED", "신용카드 공제율(%)"),
              taxRate("CRED_DEBI", "직불카드 공제율(%)"), taxAmount("CRED_LIMI", "신용카드 공제 한도액(원)"),
              taxRate("CRED_RATE", "공제 한도율 : 총급여액의 %"), taxRate("RESD_RATE", "지방소득세율(%)"),
              taxAmount("CHLD_DEDU_1", "자녀공제 1명"), taxAmount("CHLD_DEDU_2", "자녀공제 2명"),
              taxAmount("CHLD_DEDU_ADD", "자녀공제 3명이상 1명당"),
              // 'Y': the period holds a figure no source confirms yet; shown, kept as loaded.
              RateField { QStringLiteral("UNCONF_YN"), QString(), 50, QString(), false, false } };
    // Checked in this order, the first empty field stopping the save. Each field named here needs
    // an edit box, since the refusal points at it.
    layout.periodRequired
        = { { QStringLiteral("EXCE_DAIL"), QStringLiteral("일용근로자 면제 금액은 반드시 입력하세요") },
              { QStringLiteral("LABO_RATE"), QStringLiteral("노조비 공제요율은 반드시 입력하세요") } };
    // The view boxes the figures by deduction, each rate inside the sentence that states it.
    const QString education = QStringLiteral("교육비(인당 공제 한도액)");
    const QString medical = QStringLiteral("의료비");
    const QString donation = QStringLiteral("기부금");
    const QString card = QStringLiteral("신용카드 사용금액 소득공제");
    // A part that starts with '@' names a column of the period and becomes a read-only box; other
    // parts are shown as text. The parts "노조비 공제요율", "@LABO_RATE", "%" therefore read as caption,
    // figure, unit.
    auto line = [](const QString &group, std::initializer_list<const char *> parts) {
        payroll::RateViewLine l;
        l.group = group;
        for (const char *p : parts)
            l.parts << QString::fromUtf8(p);
        return l;
    };
    // Lines of one group must stand next to each other, because a change of group starts a new
    // box. The '@' names must be FROM_DATE, TODA_DATE or one of the period fields above, as no
    // other columns are loaded.
    layout.periodView = {
        line({}, { "적용시작일", "@FROM_DATE" }),
        line({}, { "적용만료일", "@TODA_DATE" }),
        line({}, { "노조비 공제요율", "@LABO_RATE", "%" }),
        line({}, { "일용근로자 근로소득 종제 금액 1일", "@EXCE_DAIL", "원" }),
        line({}, { "근로소득 세액공제 한도액", "@PENS_LIMI", "원" }),
        line(education, { "유치원생", "@EDUC_KIDR", "원" }),
        line(education, { "초, 중, 고생", "@EDUC_GRAD", "원" }),
        line(education, { "대학생", "@EDUC_UNVE", "원" }),
        line(medical, { "총급여액의 ", "@MEDI_RATE", "% 를 초과한" }),
        line(medical, { "금액에 대하여 ", "@MEDI_LIMI", "원", "한도 공제" }),
        line({}, { "보장성 보험 소득공제 한도액", "@INSU_LIMI", "원" }),
        line({}, { "장기주택저당차입금 이자상환액 소득공제 한도액", "@HOUS_LIMI", "원" }),
        line(donation, { "법정기부금", "전액" }),
        line(donation, { "특례기부금 요율 : (근로소득 금액 - 법정기부금) * ", "@SPCO_RATE", "%" }),
        line(donation, { "지정기부금 요율 : (근로소득 금액 - 법정기부금 -" }),
        line(donation, { "특례기부금) *", "@ASCO_RATE", "%" }),
        line(card, { "연 급여의", "@CRED_BASI", "% 초과사용분" }),
        line(card, { "신용카드 공제율", "@CRED_CRED", "%" }),
        line(card, { "직불카드 공제율", "@CRED_DEBI", "%" }),
        line(card, { "공제 한도액", "@CRED_LIMI", "원" }),
        line(card, { "공제 한도율 : 총급여액의", "@CRED_RATE", "%" }),
        line({}, { "지방소득세율", "@RESD_RATE", "%" }),
        line({}, { "자녀공제 1명", "@CHLD_DEDU_1", "원" }),
        line({}, { "자녀공제 2명", "@CHLD_DEDU_2", "원" }),
        line({}, { "자녀공제 3명이상 1명당", "@CHLD_DEDU_ADD", "원" }),
    };
    layout.groups = { { kSalary, QStringLiteral("급여/연말정산 세율") }, { kResign, QStringLiteral("퇴직정산세율") } };

    // The statutory figures of QH027MS kept here: the tiers above the withholding table, by
    // period and numbered; the minimum wages, one row per date and of no period.
    RatePage top = figurePage("WTAX_TOP", "1천만원초과",
        { taxAmount("AMT_FROM", "월급여액 초과", 110), taxAmount("AMT_TO", "월급여액 이하", 110),
            taxAmount("BASE_AMT", "기본세액", 110), taxRate("RATE", "세율") });
    // SEQ_NO is the key although it is not among the fields: the user never types it, the base
    // numbers a new row and reads the column for pages that have a PARM_CODE.
    top.keyFields = { QStringLiteral("SEQ_NO") };
    top.orderBy = QStringLiteral("SEQ_NO");
    top.required = { { { QStringLiteral("AMT_FROM") }, QStringLiteral("월급여액 초과는 반드시 입력하세요") } };
    RatePage wage = figurePage("MIN_WAGE", "최저임금",
        { RateField { QStringLiteral("FROM_DATE"), QStringLiteral("적용시작일"), 90, QString(), true, false },
            taxAmount("BASE_AMT", "시간급", 90) });
    // Not being of a period, the wages are listed whichever period is selected, and they are
    // neither re-dated nor deleted along with one.
    wage.ofPeriod = false;
    // The date is an editable key here. The base remembers the old date when editing starts, so a
    // wage's date can be corrected in place.
    wage.keyFields = { QStringLiteral("FROM_DATE"), QStringLiteral("SEQ_NO") };
    wage.orderBy = QStringLiteral("FROM_DATE DESC");
    wage.required = { { { QStringLiteral("FROM_DATE") }, QStringLiteral("적용시작일은 반드시 입력하세요") },
        { { QStringLiteral("BASE_AMT") }, QStringLiteral("시간급은 반드시 입력하세요") } };

    // The position in this list fixes a page's leaf number (index + 1), which links its tab, data
    // set and input panel. The first page of a group also decides where the group's tab appears.
    layout.pages = {
        taxPage("QH021MS", "근로소득공제", kSalary,
            { taxAmount("Y_SALA_FROM", "연간급여액FROM", 110), taxAmount("Y_SALA_TO", "연간급여액TO", 110),
                taxAmount("PENS_BASI", "기본공제액"), taxAmount("ADD_PENS", "추가공제액 시작금액", 110),
                taxRate("TAX_RATE", "세율") },
            QStringLiteral("연간급여액은 반드시 입력하세요")),
        taxPage("QH022MS", "과세표준세율", kSalary,
            { taxAmount("TAX_BASI_FROM", "과세표준FROM", 110), taxAmount("TAX_BASI_TO", "과세표준TO", 110),
                taxRate("TAX_RATE", "세율"), taxAmount("SUCC_AMOU", "누진공제액") },
            QStringLiteral("과세표준은 반드시 입력하세요")),
        taxPage("QH023MS", "근로소득 세액공제", kSalary,
            { taxAmount("TAX_CALC_FROM", "산출세액FROM", 110), taxAmount("TAX_CALC_TO", "산출세액TO", 110),
                taxAmount("PENS_BASI", "기본공제액"), taxAmount("ADD_PENS", "추가공제액 시작금액", 110),
                taxRate("TAX_RATE", "세율") },
            QStringLiteral("산출세액은 반드시 입력하세요")),
        taxPage(
            "QH026MS", "간이세액 조견표", kSalary, withholdingFields(), QStringLiteral("산출세액은 반드시 입력하세요")),
        top,
        wage,
        taxPage("QH024MS", "퇴직소득공제", kResign,
            { taxAmount("WORK_YEAR_FROM", "근속년수FROM"), taxAmount("WORK_YEAR_TO", "근속년수TO"),
                taxAmount("PENS_BASI", "기본공제액"), taxAmount("ADD_PENS", "추가공제액 시작금액", 110),
                taxAmount("EXCE_YEAR", "제외근속년수") },
            QStringLiteral("근속년수 반드시 입력하세요")),
        taxPage("QH025MS", "퇴직과세표준세율", kResign,
            { taxAmount("TAX_BASI_FROM", "과세표준FROM", 110), taxAmount("TAX_BASI_TO", "과세표준TO", 110),
                taxRate("TAX_RATE", "세율"), taxAmount("SUCC_AMOU", "누진공제액") },
            QStringLiteral("과세표준은 반드시 입력하세요")),
    };
    return layout;
}

} // namespace

namespace insa::payroll {

// Prepares the import without touching the database; the caller may still add a step that runs
// before the rows go in.
WorksheetImport withholdingImport(const QString &period)
{
    payroll::WorksheetImport import;
    QStringList names, values;
    for (const RateField &f : withholdingFields()) {
        names << f.field;
        import.cellParams << QStringLiteral("p") + f.field;
        // Only the band bounds are scaled: a cell of 1060 is stored as 1060000, while a tax amount
        // of 19060 stays 19060. The one argument fills the single %1 of whichever text was chosen.
        values << (f.field == u"TAX_FAM_FROM" || f.field == u"TAX_FAM_TO" ? QStringLiteral("TO_NUM(:p%1) * 1000")
                                                                          : QStringLiteral("TO_NUM(:p%1)"))
                      .arg(f.field);
    }
    import.insertSql = QStringLiteral("INSERT INTO QH026MS (FROM_DATE, %1, U_EMP_NO, U_DATE, U_IP) VALUES "
                                      "(:pFROM_DATE, %2, :pU_EMP_NO, :pU_DATE, :pU_IP)")
                           .arg(names.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
    import.headingRows = 3;
    import.fixedParams = { { QStringLiteral("pFROM_DATE"), period } };
    return import;
}

} // namespace insa::payroll

TfrmQHI020::TfrmQHI020(QWidget *parent)
    : TfrmRateTables(taxLayout(), parent)
{
    setObjectName(QStringLiteral("frmQHI020"));
    setWindowTitle(QStringLiteral("소득세 세율"));
    // The credit's limit above its grid; the import button above the withholding table.
    auto *credit = findChild<widgets::Panel *>(QStringLiteral("tsQH023MS"));
    // The limit belongs to the period row, not to QH023MS, so the box is bound to cdsPeriod and
    // follows the selected period. It is read-only because the figure is edited on the period's
    // own page.
    auto *limit = forms::Builder(credit).dbEdit(QStringLiteral("dedViewPENS_LIMI"),
        QStringLiteral("근로소득 세액공제 한도액"), cdsPeriod, QStringLiteral("PENS_LIMI"), 120);
    limit->setReadOnly(true);
    auto *table = findChild<widgets::Panel *>(QStringLiteral("tsQH026MS"));
    bbt26ExcelImport = forms::Builder(table).button(QStringLiteral("bbt26ExcelImport"), QStringLiteral("Excel Import"));
    // The builder has appended each control below the grid. Taking the last layout item and
    // inserting it at index 0 brings it above; this relies on nothing else being added to the
    // sheet in between.
    for (widgets::Panel *sheet : { credit, table })
        if (auto *column = qobject_cast<QBoxLayout *>(sheet->layout()))
            column->insertItem(0, column->takeAt(column->count() - 1));
    connect(
        bbt26ExcelImport, &QAbstractButton::clicked, this, widgets::handler(this, &TfrmQHI020::bbt26ExcelImportClick));

    // A period holding a figure no source confirms yet is ticked in the list and noted above its
    // figures, so that the clerk checks it against the published figures.
    widgets::GridColumn unconfirmed
        = settings::column(QStringLiteral("UNCONF_YN"), QStringLiteral("미확정"), 50, Qt::AlignCenter);
    unconfirmed.checkedValue = QStringLiteral("Y");
    unconfirmed.readOnly = true;
    // setColumns gets the whole list, so the two date columns of the base are copied and the new
    // one appended.
    rdgPeriod->setColumns(QVector<widgets::GridColumn>(rdgPeriod->columns()) << unconfirmed);
    // The base fixed the width at 190, which is also the minimum width read here; with the 50 of
    // the new column the list becomes 240 wide.
    rdgPeriod->setFixedWidth(rdgPeriod->minimumWidth() + unconfirmed.width);
    rdgPeriod->setToolTip(QStringLiteral("미확정: 공식 고시로 확인되지 않은 수치가 있는 기간"));
    lblUnconfirmed = forms::Builder(panPeriodView)
                         .label(QStringLiteral("lblUnconfirmed"),
                             QStringLiteral("미확정: 이 기간의 수치 중 공식 고시로 확인되지 않은 것이 있습니다. "
                                            "고시된 수치와 대조한 후 수정하십시오."));
    lblUnconfirmed->setWordWrap(true);
    lblUnconfirmed->setStyleSheet(QStringLiteral("color: #b00000;"));
    // Same move as above: the note was added after the scrolling view and has to stand over it.
    if (auto *column = qobject_cast<QBoxLayout *>(panPeriodView->layout()))
        column->insertItem(0, column->takeAt(column->count() - 1));
    lblUnconfirmed->hide();
    // Moving to another row, reopening the list and starting a new row can each change the answer,
    // so all three update the note. The tests for an open, non-empty set come first so that the
    // field is read only when there is a row.
    for (auto signal : { &data::DataSet::afterScroll, &data::DataSet::afterOpen, &data::DataSet::afterInsert })
        connect(cdsPeriod, signal, this, [this] {
            lblUnconfirmed->setVisible(cdsPeriod->isActive() && !cdsPeriod->isEmpty()
                && cdsPeriod->fieldByName(QStringLiteral("UNCONF_YN")).asString() == u"Y");
        });
}

// The three switches are set after the base's own FormCreate, so that these values are the ones
// left standing.
void TfrmQHI020::FormCreate()
{
    TfrmRateTables::FormCreate();
    AllowPrint = AllowPreview = AllowExcel = 0;
}

void TfrmQHI020::bbt26ExcelImportClick()
{
    // Empty when the list is closed, has no row, or stands on a new period not saved yet; imported
    // rows would then have no date to belong to.
    const QString period = currentPeriod();
    if (period.isEmpty()) {
        MsgBox(QStringLiteral("적용기준일을 먼저 선택해 주십시오."), QStringLiteral("Data Import 오류"), MsgError);
        return;
    }
    payroll::WorksheetImport import = payroll::withholdingImport(period);
    // The period's old table is replaced inside the import's transaction: a failed import keeps it.
    if (!db::Query::scalar(dbsDB(), QStringLiteral("SELECT FROM_DATE FROM QH026MS WHERE FROM_DATE = :pFROM_DATE"),
            { { QStringLiteral("pFROM_DATE"), period } })
             .isEmpty()) {
        // Any answer but yes leaves before anything is changed. When the period has no rows the
        // question is skipped and no delete step is set.
        if (MsgBox(
                QStringLiteral("자료가 존재 합니다. 기존자료를 삭제하시겠습니까?"), QStringLiteral("확인"), MsgQuestion)
            != MsgYes)
            return;
        import.before = [period](db::Connection & connection) {
            // Runs later, on the connection the import passes in, which is why the period is
            // captured by value.
            db::Query q(connection, QStringLiteral("DELETE FROM QH026MS WHERE FROM_DATE = :pFROM_DATE"));
        q.bind(QStringLiteral("pFROM_DATE"), period);
        q.exec();
    };
}
payroll::importWorksheet(this, dbsDB(), import);
// Rereads the table whatever came of the import; the button sits on that tab, so it is the active
// one.
lpMain_Select();
}
