/*
 * Sets up a LabourEntryForm for one labourer's QG120DT rows: backPay() names the table and columns
 * to the base form, the constructor lays out the grid and inputs, and detailSql() supplies the
 * rows. Beside the month and the three amounts stands a disabled block about the labourer, whose
 * flags and grades come from cdsLabour and whose premiums labourerShown() works out from those
 * grades. The two import buttons hand their work to payroll::importWorksheet.
 */
#include "labour/pay/QGI125.h"

#include "database/procs/common/LabourSql.h"
#include "database/procs/payroll/StandardIncome.h"
#include "framework/lib/DataModule.h"
#include "labour/pay/BackPayImports.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/MaskEdit.h"

#include <QLocale>

using namespace insa;
namespace income = insa::procs::payroll;

namespace {

LabourEntryForm::Settings backPay()
{
    LabourEntryForm::Settings s;
    // The key is labourer and month. The three columns after it stand in both lists because each
    // of them is an amount.
    s.table = { QStringLiteral("QG120DT"), { QStringLiteral("LAB_NO"), QStringLiteral("OCCU_MONT") },
        { QStringLiteral("RETR_ANNU"), QStringLiteral("RETR_MEDI"), QStringLiteral("RETR_UNEM") },
        { QStringLiteral("RETR_ANNU"), QStringLiteral("RETR_MEDI"), QStringLiteral("RETR_UNEM") } };
    s.sexDigit = true;
    // The aliases MEDI_GRAD and ANNU_GRAD are the names that the disabled edits and
    // labourerShown() read, so they must change together. Both name expressions go in through one
    // arg() call, which does not search the text it has just inserted for further place markers.
    s.extraLabourerColumns = QStringLiteral("MAI.MEDI_YN, %1 AS MEDI_YN_NAME, MAI.NPNS_YN, %2 AS NPNS_YN_NAME, "
                                            "MAI.MEDI_GRADE AS MEDI_GRAD, MAI.NPNS_GRADE AS ANNU_GRAD")
                                 .arg(labour::InsuranceFlagNameSql(QStringLiteral("MAI.MEDI_YN")),
                                     labour::InsuranceFlagNameSql(QStringLiteral("MAI.NPNS_YN")));
    return s;
}

} // namespace

TfrmQGI125::TfrmQGI125(QWidget *parent)
    : LabourEntryForm(parent, backPay())
{
    setObjectName(QStringLiteral("frmQGI125"));
    setWindowTitle(QStringLiteral("노무자 보험급소급"));
    // On the button bar, enabled whatever the mode.
    bbtExcelImport = addBarButton(QStringLiteral("bbtExcelImport"), QStringLiteral("Excel Import"));
    BitBtn1 = addBarButton(QStringLiteral("BitBtn1"), QStringLiteral("Import(고용보험조정)"));
    connect(bbtExcelImport, &QAbstractButton::clicked, this, widgets::handler(this, [this] { bbtExcelImportClick(); }));
    connect(BitBtn1, &QAbstractButton::clicked, this, widgets::handler(this, [this] { BitBtn1Click(); }));

    buildDetail(QStringLiteral("rdgQG125MS"), QStringLiteral("cdsQG125MS"),
        { { "OCCUMONT", "적용월", 70 }, { "RETR_ANNU", "국민연금", 75 }, { "RETR_MEDI", "의료보험", 75 },
            { "RETR_UNEM", "고용보험", 75 } });
    forms::Builder in = inputBuilder();
    medOccuMont = addMonthEdit(in, QStringLiteral("medOccuMont"), QStringLiteral("적용월"));
    setMonthEdit(medOccuMont);
    dbeRetr_Annu = addDbEdit(in, "dbeRetr_Annu", "국민연금", "RETR_ANNU", 100);
    dbeRetr_Medi = addDbEdit(in, "dbeRetr_Medi", "의료보험", "RETR_MEDI", 100);
    dbeRetr_Unem = addDbEdit(in, "dbeRetr_Unem", "고용보험", "RETR_UNEM", 100);
    // These edits are bound to cdsLabour, the labourer's row, and not to the month rows, so they
    // are disabled and take no part in the entry.
    auto shown = [&](const char *name, const char *caption, const char *field) {
        auto *e = in.dbEdit(QLatin1String(name), QString::fromUtf8(caption), cdsLabour, QLatin1String(field), 100);
        e->setEnabled(false);
        return e;
    };
    dbeMEDI_YN_NAME = shown("dbeMEDI_YN_NAME", "의료보험대상", "MEDI_YN_NAME");
    dbeNPNS_YN_NAME = shown("dbeNPNS_YN_NAME", "국민연금대상", "NPNS_YN_NAME");
    dbeMEDI_GRAD = shown("dbeMEDI_GRAD", "의료등급", "MEDI_GRAD");
    dbeANNU_GRAD = shown("dbeANNU_GRAD", "연금등급", "ANNU_GRAD");
    // Plain edits without a field: the premiums are in no column of the query, and labourerShown()
    // writes them as text.
    dbeMEDI_AMOU = in.edit(QStringLiteral("dbeMEDI_AMOU"), QStringLiteral("의료보험료"), 100);
    debANNU_AMOU = in.edit(QStringLiteral("debANNU_AMOU"), QStringLiteral("연금보험료"), 100);
    for (widgets::Edit *e : { dbeMEDI_AMOU, debANNU_AMOU }) {
        e->setEnabled(false);
        e->setAlignment(Qt::AlignRight);
    }
}

QString TfrmQGI125::detailSql() const
{
    // OCCUMONT is for the grid, '202403' shown as '2024-03'; OCCU_MONT stays beside it unchanged
    // as the key. Sorting the stored form as text gives the newest month first.
    return QStringLiteral("SELECT SUBSTR(D.OCCU_MONT, 1, 4) || '-' || SUBSTR(D.OCCU_MONT, 5, 2) AS OCCUMONT, "
                          "D.OCCU_MONT, D.LAB_NO, D.RETR_ANNU, D.RETR_MEDI, D.RETR_UNEM FROM QG120DT D "
                          "WHERE D.LAB_NO = :pLAB_NO ORDER BY D.OCCU_MONT DESC");
}

// The premiums of the labourer's grades in the rate period in force at the server date.
void TfrmQGI125::labourerShown()
{
    // Read once, so that both premiums are taken for the same day.
    const QString day = dbsDB().serverDate();
    // An empty grade gives an empty text without a lookup, and so does a grade with no band on
    // that day; neither shows as 0. The English locale groups thousands with commas whatever the
    // machine's settings, 45000 as 45,000.
    auto premium = [&](income::InsuranceTable table, const char *gradeField) {
        const QString grade = labourer(gradeField);
        if (grade.isEmpty())
            return QString();
        const income::GradeBand band = income::gradeBandAt(dbsDB(), table, grade, day);
        return band.found ? QLocale(QLocale::English).toString(band.premium) : QString();
    };
    dbeMEDI_AMOU->setText(premium(income::InsuranceTable::Health, "MEDI_GRAD"));
    debANNU_AMOU->setText(premium(income::InsuranceTable::Pension, "ANNU_GRAD"));
}

void TfrmQGI125::bbtExcelImportClick()
{
    payroll::importWorksheet(this, dbsDB(), labour::pay::backPayImport(dbsDB()));
}

void TfrmQGI125::BitBtn1Click()
{
    // Differs from the other import in its definition alone, backPayCorrectionImport.
    payroll::importWorksheet(this, dbsDB(), labour::pay::backPayCorrectionImport(dbsDB()));
}
