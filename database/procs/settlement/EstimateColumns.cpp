/*
 * Builds the select list of a retirement pay estimate and, once the rows are loaded, gives their
 * fields edit masks and display formats. The two steps share nothing but the column names:
 * formatting goes by the RCAL_ prefix and the endings that the list produces, so how a new column
 * is named decides how it is shown.
 */
#include "database/procs/settlement/EstimateColumns.h"

#include "platform/data/DataSet.h"

namespace {

QStringList estimateColumnNames()
{
    QStringList out { QStringLiteral("RCAL_TYPE"), QStringLiteral("RCAL_RET_DATE"), QStringLiteral("RCAL_BGN_DATE"),
        QStringLiteral("RCAL_END_DATE"), QStringLiteral("RCAL_RPT_CONT_YEAR"), QStringLiteral("RCAL_RPT_CONT_MON"),
        QStringLiteral("RCAL_CONT_YEAR"), QStringLiteral("RCAL_CONT_MON"), QStringLiteral("RCAL_CONT_DAY") };
    for (int n = 1; n <= 4; ++n)
        out << QStringLiteral("RCAL_SAL_%1_YM").arg(n) << QStringLiteral("RCAL_SAL_%1_AMT").arg(n);
    out << QStringLiteral("RCAL_SAL_TOT_AMT") << QStringLiteral("RCAL_SAL_AVG_AMT");
    for (int n = 1; n <= 12; ++n)
        out << QStringLiteral("RCAL_BON_%1_YM").arg(n) << QStringLiteral("RCAL_BON_%1_AMT").arg(n)
            << QStringLiteral("RCAL_BON_%1_RATE").arg(n);
    out << QStringLiteral("RCAL_BON_TOT_AMT") << QStringLiteral("RCAL_BON_CONV_AMT") << QStringLiteral("RCAL_MVAC_ALOW")
        << QStringLiteral("RCAL_YVAC_ALOW") << QStringLiteral("RCAL_HOLI_ALOW");
    return out;
}

} // namespace

QString estimateColumnsSql(const QString &bonusTotal)
{
    QStringList out;
    for (const QString &c : estimateColumnNames())
        out << QStringLiteral("A.") + c;
    // The expression comes from the caller and gets no "A." here, so it must qualify its own
    // columns.
    out << bonusTotal + QStringLiteral(" RCAL_BON_YM_TOT_AMT") << QStringLiteral("A.RCAL_BON_AVG_AMT")
        << QStringLiteral("A.RCAL_PAY_AVG_AMT") << QStringLiteral("A.RCAL_RET_AMT");
    return out.join(QStringLiteral(", "));
}

void setEstimateFormats(insa::data::DataSet *ds)
{
    if (insa::data::Field *f = ds->findField(QStringLiteral("EMP_SOC_ID")))
        f->setEditMask(QStringLiteral("999999-9999999;0;"));
    // The endings decide: RCAL_BON_YM_TOT_AMT is an amount although it has _YM inside, and
    // RCAL_BON_CONV_AMT is one too, since CONV_ does not match CONT_. RCAL_TYPE and the _DATE
    // columns match no branch and keep the format they had.
    for (int i = 0; i < ds->fieldCount(); ++i) {
        insa::data::Field &f = ds->field(i);
        const QString name = f.name();
        if (!name.startsWith(u"RCAL_"))
            continue;
        if (name.endsWith(u"_YM"))
            f.setEditMask(QStringLiteral("9999-99;0;"));
        else if (name.contains(QStringLiteral("CONT_")) || name.endsWith(u"_RATE"))
            f.setDisplayFormat(QStringLiteral("#0"));
        else if (name.endsWith(u"_AMT") || name.endsWith(u"_ALOW"))
            f.setDisplayFormat(QStringLiteral("#,##0"));
    }
}
