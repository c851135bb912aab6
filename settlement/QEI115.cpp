/*
 * Keeps the earlier employers of an employee in QE022DT, with nearly everything derived from one
 * column table. The constructor turns that table into list columns and input boxes, and
 * LineSelectSQL and LineColumns turn it into the read and write columns for the base form. A
 * column added to the table therefore appears in all four places without further code.
 */
#include "settlement/QEI115.h"

#include "framework/forms/FormBuilder.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Grid.h"

using namespace insa;
using forms::Builder;

namespace {

// The columns of a previous employer with their captions, in the order of the list.
const char *const kEmployerColumns[][2] = { { "YCAL_SEQ_NO", "일련번호" }, { "YCAL_COMP_NAME", "근무처명" },
    { "YCAL_BUSN_NO", "사업자등록번호" }, { "YCAL_SAL_TOT_AMT", "급여총액" }, { "YCAL_BON1_TOT_AMT", "상여총액" },
    { "YCAL_BON2_TOT_AMT", "인정상여총액" }, { "YCAL_TAX_INCM_AMT", "소득세" }, { "YCAL_TAX_RESD_AMT", "주민세" },
    { "YCAL_TAX_SPC_AMT", "농특세" }, { "YCAL_NPNS_AMT", "국민연금" }, { "YCAL_HINS_AMT", "건강보험" },
    { "YCAL_EINS_AMT", "고용보험" }, { "YCAL_FTAX_FORG_AMT", "국외근로비과세" },
    { "YCAL_FTAX_NIGHT_AMT", "야간근로비과세" }, { "YCAL_FTAX_OTH_AMT", "기타비과세" },
    { "YCAL_BGN_DATE", "당해근무시작일" }, { "YCAL_END_DATE", "당해근무종료일" } };

// The name's ending decides format and widths: YCAL_HINS_AMT is an amount, YCAL_BUSN_NO isn't. An
// amount column named otherwise would appear without thousands separators.
bool isEmployerAmount(const char *column)
{
    return QLatin1String(column).endsWith(QLatin1String("_AMT"));
}

} // namespace

TfrmQEI115::TfrmQEI115(QWidget *parent)
    : TfrmYearEndLines(QStringLiteral("QE022DT"), QStringLiteral("YCAL_SEQ_NO"), parent)
{
    setObjectName(QStringLiteral("frmQEI115"));
    setWindowTitle(QStringLiteral("연말정산 종전근무지내역"));
    ClosesOutsidePeriod = true;
    QVector<widgets::GridColumn> columns;
    for (const auto &c : kEmployerColumns) {
        const bool amount = isEmployerAmount(c[0]);
        // The list's title of the night-work column is the system's own.
        const QString title
            = qstrcmp(c[0], "YCAL_FTAX_NIGHT_AMT") == 0 ? QStringLiteral("야근근로비과세") : QString::fromUtf8(c[1]);
        // Amounts get 90 and the money format, the line number 55 and the rest 100.
        columns.append({ QLatin1String(c[0]), title, amount ? 90 : (qstrcmp(c[0], "YCAL_SEQ_NO") == 0 ? 55 : 100),
            amount ? QStringLiteral("#,##0") : QString() });
    }
    BuildLists(QStringLiteral("rdgQE113MS"), columns);

    panInput->setMinimumWidth(300);
    QWidget *area = ScrollingInput();
    // The cast is unchecked, so the layout of the scrolling area has to be a QVBoxLayout.
    Builder in(area, static_cast<QVBoxLayout *>(area->layout()));
    in.captionWidth(110);
    for (const auto &c : kEmployerColumns) {
        // The object name is "dbe" plus the column name; the findChild calls below depend on this
        // pattern.
        auto *edit = in.dbEdit(QStringLiteral("dbe") + QLatin1String(c[0]), QString::fromUtf8(c[1]), cdsDef,
            QLatin1String(c[0]), isEmployerAmount(c[0]) ? 110 : 150);
        if (qstrcmp(c[0], "YCAL_TAX_INCM_AMT") == 0)
            edit->setToolTip(QStringLiteral("(결정세)"));
    }
    in.layout()->addStretch(1);
    // The loop keeps no pointers, so the two boxes that FirstInput needs are fetched by name. A
    // renamed column would leave a null pointer here.
    dbeYCAL_SEQ_NO = findChild<widgets::DBEdit *>(QStringLiteral("dbeYCAL_SEQ_NO"));
    dbeYCAL_COMP_NAME = findChild<widgets::DBEdit *>(QStringLiteral("dbeYCAL_COMP_NAME"));
}

QWidget *TfrmQEI115::FirstInput() const
{
    // A new line starts at the employer's name, an existing one at its number.
    return Mode == 3 ? dbeYCAL_COMP_NAME : dbeYCAL_SEQ_NO;
}

// Builds "L.YCAL_SEQ_NO, L.YCAL_COMP_NAME, ..." with no trailing comma; L is the alias the base's
// query has to give the line table.
QString TfrmQEI115::LineSelectSQL() const
{
    QStringList columns;
    for (const auto &c : kEmployerColumns)
        columns << QStringLiteral("L.") + QLatin1String(c[0]);
    return columns.join(QStringLiteral(", "));
}

QList<TfrmYearEndLines::LineColumn> TfrmQEI115::LineColumns() const
{
    QList<LineColumn> columns;
    for (const auto &c : kEmployerColumns)
        columns.append({ QLatin1String(c[0]) });
    return columns;
}

// The masks belong to the dataset's fields, so they are set once lines are loaded, and a field
// that isn't there is skipped.
void TfrmQEI115::LinesLoaded()
{
    for (const char *date : { "YCAL_BGN_DATE", "YCAL_END_DATE" })
        if (data::Field *field = cdsDef->findField(QLatin1String(date)))
            field->setEditMask(QStringLiteral("9999-99-99;1;_"));
}
