/*
 * Maintains insurance rates by start date, with a grade table each for health insurance and
 * national pension under every date. The generic rate form does the browsing and editing from the
 * layout that insuranceLayout describes; added here is a worksheet import that fills the grade
 * table of the open tab for the chosen date. The import button follows the tab and the state of
 * the period list, so enableImport runs after each step that can change them.
 */
#include "payroll/insurance/QHI010.h"

#include "framework/forms/FormBuilder.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/MsgBox.h"
#include "framework/settings/SettingsKit.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Handlers.h"
#include "workforce/WorksheetImport.h"

using namespace insa;
using payroll::RateField;
using payroll::RatePage;

namespace {

const QString kInsuranceRate = QStringLiteral("#,##0.#0");

// The stem serves as the table name too. Both grade tables have the same columns, which is why
// lpExcelImport manages with one INSERT that differs only in the table.
RatePage gradePage(const QString &stem, const QString &caption)
{
    RatePage page;
    page.stem = stem;
    page.caption = caption;
    page.table = stem;
    page.fields = { { QStringLiteral("CLAS_GRAD"), QStringLiteral("등급"), 50 },
        { QStringLiteral("AMOU_FROM"), QStringLiteral("소득금액 From"), 110 },
        { QStringLiteral("AMOU_TO"), QStringLiteral("소득금액 To"), 110 },
        { QStringLiteral("PENS_AMOU"), QStringLiteral("원천징수 공제액"), 110 } };
    page.keyFields = { QStringLiteral("CLAS_GRAD") };
    page.orderBy = QStringLiteral("CLAS_GRAD");
    // Grade and deduction must be entered; the two income bounds may stay empty.
    page.required = { { { QStringLiteral("CLAS_GRAD") }, QStringLiteral("등급은 반드시 입력하세요") },
        { { QStringLiteral("PENS_AMOU") }, QStringLiteral("원천징수 공제액은 반드시 입력하세요") } };
    return page;
}

payroll::RateLayout insuranceLayout()
{
    payroll::RateLayout layout;
    layout.periodTable = QStringLiteral("QH010MS");
    layout.periodCaption = QStringLiteral("적용기준일");
    layout.periodFields
        = { { QStringLiteral("UNEM_RATE"), QStringLiteral("고용보험 원천 징수율(%)"), 80, kInsuranceRate } };
    layout.periodRequired
        = { { QStringLiteral("UNEM_RATE"), QStringLiteral("고용보험 원천 징수율은 반드시 입력하세요") } };
    // The order counts: bbtExcelImportClick takes leaf 1 for QH011MS and any later one for
    // QH012MS. Swapping the pages would send an import to the wrong table.
    layout.pages = { gradePage(QStringLiteral("QH011MS"), QStringLiteral("건강보험 조견표")),
        gradePage(QStringLiteral("QH012MS"), QStringLiteral("국민연금 조견표")) };
    return layout;
}

} // namespace

TfrmQHI010::TfrmQHI010(QWidget *parent)
    : TfrmRateTables(insuranceLayout(), parent)
{
    setObjectName(QStringLiteral("frmQHI010"));
    setWindowTitle(QStringLiteral("4대보험 요율"));
    settings::dropButton(bbtPrint);
    settings::dropButton(bbtPreview);
    settings::dropButton(bbtExcel);
    // Above the tabs.
    forms::Builder disp(panDisp);
    bbtExcelImport = disp.button(QStringLiteral("bbtExcelImport"), QStringLiteral("Excel Import"));
    bbtExcelImport->setFixedWidth(110);
    // The builder puts a new button last in the layout, so the last item is taken out and put in
    // front. This must directly follow the creation of the button, or another item would be moved.
    disp.layout()->insertItem(0, disp.layout()->takeAt(disp.layout()->count() - 1));
    connect(bbtExcelImport, &QAbstractButton::clicked, this, widgets::handler(this, &TfrmQHI010::bbtExcelImportClick));
}

void TfrmQHI010::FormCreate()
{
    TfrmRateTables::FormCreate();
    AllowPrint = AllowPreview = AllowExcel = 0;
    enableImport();
}

// Leaf 0 has no grade table to import into, and without an open period list there is no date to
// import for.
void TfrmQHI010::enableImport()
{
    bbtExcelImport->setEnabled(activeLeaf() != 0 && cdsPeriod->isActive());
}

void TfrmQHI010::DoSearch()
{
    TfrmRateTables::DoSearch();
    enableImport();
}

void TfrmQHI010::tabChanged()
{
    TfrmRateTables::tabChanged();
    enableImport();
}

// The tables are selected again after the import to show the new rows; this also happens when
// lpExcelImport refused.
void TfrmQHI010::bbtExcelImportClick()
{
    const int leaf = activeLeaf();
    if (leaf == 0)
        return;
    lpExcelImport(leaf == 1 ? QStringLiteral("011") : QStringLiteral("012"));
    lpMain_Select();
}

// Suffix "011" leads to table QH011MS. Without a chosen period it stops before any query, since
// each imported row is stored under that date.
void TfrmQHI010::lpExcelImport(const QString &suffix)
{
    const QString period = currentPeriod();
    if (period.isEmpty()) {
        MsgBox(QStringLiteral("적용기준일을 먼저 선택해 주십시오."), QStringLiteral("Data Import 오류"), MsgError);
        return;
    }
    // An import only fills an empty period.
    const QString table = QStringLiteral("QH") + suffix + QStringLiteral("MS");
    // A single row for the date is enough to refuse, so imported grades are never mixed with
    // existing ones. To import again, the rows of that date must be deleted first.
    if (!db::Query::scalar(dbsDB(), QStringLiteral("SELECT FROM_DATE FROM %1 WHERE FROM_DATE = :pFROM_DATE").arg(table),
            { { QStringLiteral("pFROM_DATE"), period } })
             .isEmpty()) {
        MsgBox(QStringLiteral("자료가 존재 합니다."), QStringLiteral("Data Import 오류"), MsgError);
        return;
    }
    // Four parameters come from the cells of a row, and the period is the same for all rows. The
    // pU_ parameters are in neither list, so importWorksheet has to supply them.
    payroll::WorksheetImport import;
    import.insertSql
        = QStringLiteral("INSERT INTO %1 (FROM_DATE, CLAS_GRAD, AMOU_FROM, AMOU_TO, PENS_AMOU, U_EMP_NO, U_DATE, U_IP)"
                         " VALUES (:pFROM_DATE, TO_NUM(:pCLAS_GRAD), TO_NUM(:pAMOU_FROM), TO_NUM(:pAMOU_TO),"
                         " TO_NUM(:pPENS_AMOU), :pU_EMP_NO, :pU_DATE, :pU_IP)")
              .arg(table);
    import.headingRows = 1;
    import.cellParams = { QStringLiteral("pCLAS_GRAD"), QStringLiteral("pAMOU_FROM"), QStringLiteral("pAMOU_TO"),
        QStringLiteral("pPENS_AMOU") };
    import.fixedParams = { { QStringLiteral("pFROM_DATE"), period } };
    payroll::importWorksheet(this, dbsDB(), import);
}
