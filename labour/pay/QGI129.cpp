/*
 * Sets up a LabourEntryForm for one salon deduction per labourer and month in QG124DT.
 * salonDeductions() names the columns, the constructor builds grid and inputs, and detailSql()
 * reads the rows; the rest is left to the base form.
 */
#include "labour/pay/QGI129.h"

#include "platform/widgets/DBControls.h"
#include "platform/widgets/MaskEdit.h"

using namespace insa;

namespace {

LabourEntryForm::Settings salonDeductions()
{
    LabourEntryForm::Settings s;
    // HAIR_REM is a remark, so the last list, that of the amounts, has HAIR_PAYM alone.
    s.table = { QStringLiteral("QG124DT"), { QStringLiteral("LAB_NO"), QStringLiteral("OCCU_MONT") },
        { QStringLiteral("HAIR_PAYM"), QStringLiteral("HAIR_REM") }, { QStringLiteral("HAIR_PAYM") } };
    s.stanHandler = false;
    return s;
}

} // namespace

TfrmQGI129::TfrmQGI129(QWidget *parent)
    : LabourEntryForm(parent, salonDeductions())
{
    setObjectName(QStringLiteral("frmQGI129"));
    setWindowTitle(QStringLiteral("미용실공제"));
    buildDetail(QStringLiteral("rdgQG129DT"), QStringLiteral("cdsQG129DT"),
        { { "OCCUMONT", "적용월", 70 }, { "HAIR_PAYM", "이용금액", 80 }, { "HAIR_REM", "비고", 160 } });
    forms::Builder in = inputBuilder();
    medOccuMont = addMonthEdit(in, QStringLiteral("medOccuMont"), QStringLiteral("적용월"));
    setMonthEdit(medOccuMont);
    dbeHAIR_PAYM = addDbEdit(in, "dbeHAIR_PAYM", "미용실공제액", "HAIR_PAYM", 100);
    dbeHAIR_REM = addDbEdit(in, "dbeHAIR_REM", "비고", "HAIR_REM", 170);
}

QString TfrmQGI129::detailSql() const
{
    // The grid shows OCCUMONT, '2024-03' for a stored '202403', while the key OCCU_MONT is read
    // unchanged and puts the newest month on top.
    return QStringLiteral("SELECT SUBSTR(D.OCCU_MONT, 1, 4) || '-' || SUBSTR(D.OCCU_MONT, 5, 2) AS OCCUMONT, "
                          "D.OCCU_MONT, D.LAB_NO, D.HAIR_PAYM, D.HAIR_REM FROM QG124DT D WHERE D.LAB_NO = :pLAB_NO "
                          "ORDER BY D.OCCU_MONT DESC");
}
