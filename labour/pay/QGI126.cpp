/*
 * Sets up a LabourEntryForm for the QG121DT rows of a labourer, keyed by month. adjustments()
 * gives the base form the columns, detailSql() reads them, and the constructor offers the
 * deduction and its reason for entry while the inputs of three other amounts are built but hidden.
 */
#include "labour/pay/QGI126.h"

#include "platform/widgets/DBControls.h"
#include "platform/widgets/MaskEdit.h"

using namespace insa;

namespace {

LabourEntryForm::Settings adjustments()
{
    LabourEntryForm::Settings s;
    // DEDU_REM is missing from the last list because it holds the reason as text; the other five
    // value columns are amounts.
    s.table = { QStringLiteral("QG121DT"), { QStringLiteral("LAB_NO"), QStringLiteral("OCCU_MONT") },
        { QStringLiteral("RETR_PAYM"), QStringLiteral("ALLW_AMOU"), QStringLiteral("DEDU_AMOU"),
            QStringLiteral("ALLW_ADD_AMOU"), QStringLiteral("DEDU_ADD_AMOU"), QStringLiteral("DEDU_REM") },
        { QStringLiteral("RETR_PAYM"), QStringLiteral("ALLW_AMOU"), QStringLiteral("DEDU_AMOU"),
            QStringLiteral("ALLW_ADD_AMOU"), QStringLiteral("DEDU_ADD_AMOU") } };
    return s;
}

} // namespace

TfrmQGI126::TfrmQGI126(QWidget *parent)
    : LabourEntryForm(parent, adjustments())
{
    setObjectName(QStringLiteral("frmQGI126"));
    setWindowTitle(QStringLiteral("노무자 월별 조정"));
    buildDetail(QStringLiteral("rdgQG121DT"), QStringLiteral("cdsQG121DT"),
        { { "OCCUMONT", "적용월", 70 }, { "DEDU_AMOU", "공제금액", 80 }, { "DEDU_REM", "공제사유", 160 } });
    forms::Builder in = inputBuilder();
    medOccuMont = addMonthEdit(in, QStringLiteral("medOccuMont"), QStringLiteral("적용월"));
    setMonthEdit(medOccuMont);
    dbeDedu_Amou = addDbEdit(in, "dbeDedu_Amou", "기타공제액", "DEDU_AMOU", 100);
    dbeDEDU_REM = addDbEdit(in, "dbeDEDU_REM", "공제사유", "DEDU_REM", 170);
    dbeRetr_Paym = addDbEdit(in, "dbeRetr_Paym", "전월소급", "RETR_PAYM", 100);
    dbeAllw_Amou = addDbEdit(in, "dbeAllw_Amou", "수당액", "ALLW_AMOU", 100);
    dbeAllw_Add_Amou = addDbEdit(in, "dbeAllw_Add_Amou", "추가소득", "ALLW_ADD_AMOU", 100);
    for (widgets::DBEdit *e : { dbeRetr_Paym, dbeAllw_Amou, dbeAllw_Add_Amou }) {
        e->setEnabled(false);
        e->hide();
        // The label is found by its name, 'lbl' in place of the edit's 'dbe': dbeRetr_Paym leads
        // to lblRetr_Paym. Renaming an edit without its label would leave the caption standing
        // alone.
        if (QWidget *label = findChild<QWidget *>(QStringLiteral("lbl") + e->objectName().mid(3)))
            label->hide();
    }
}

QString TfrmQGI126::detailSql() const
{
    // Reads each value column that adjustments() names, even DEDU_ADD_AMOU, which has no input
    // here, so that the row carries the stored amounts along with the two that are entered.
    return QStringLiteral(
        "SELECT D.OCCU_MONT, D.LAB_NO, D.RETR_PAYM, D.ALLW_AMOU, D.DEDU_AMOU, D.ALLW_ADD_AMOU, D.DEDU_ADD_AMOU, "
        "D.DEDU_REM, D.U_EMP_NO, D.U_DATE, D.U_IP, SUBSTR(D.OCCU_MONT, 1, 4) || '-' || SUBSTR(D.OCCU_MONT, 5, 2) AS "
        "OCCUMONT FROM QG121DT D WHERE D.LAB_NO = :pLAB_NO ORDER BY D.OCCU_MONT DESC");
}
