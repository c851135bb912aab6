/*
 * Turns the personnel action form into a hiring form. The constructor lets the base class build
 * the page, then changes captions and shows the supplement items; recordValues() later supplies
 * the texts for one hiring record. It starts from the values common to both forms and overwrites
 * or adds the entries that differ for a hire.
 */
#include "personnel/orders/QAP210.h"

#include "platform/data/DataSet.h"

using namespace insa;
using namespace Qt::StringLiterals;

TfrmQAP210::TfrmQAP210(QWidget *parent)
    : TfrmQAP170(QStringLiteral("frmQAP210"), parent)
{
    setWindowTitle(u"신규채용출력"_s);
    qrbDetail->item(QStringLiteral("qrlEmpNo"))->setText(u"1.사번(Payrill No) : "_s);
    qrbDetail->item(QStringLiteral("qrlAdjust"))->setText(u"14.기타수당:"_s);
    qrbDetail->item(QStringLiteral("qrlBonus"))->setText(u"17.상여금(기본급의 년%)(Bonus%Annun):"_s);
    qrbDetail->item(QStringLiteral("qrlSupplement"))->setVisible(true);
    qrbDetail->item(QStringLiteral("qrdSupplement"))->setVisible(true);
}

QHash<QString, QString> TfrmQAP210::recordValues(const data::DataSet &record) const
{
    QHash<QString, QString> v = commonValues(record);
    // A field absent from the record prints as an empty text.
    const auto text = [&record](const char *name) {
        const data::Field *f = record.findField(QLatin1String(name));
        return f ? f->asString() : QString();
    };
    const personnel::ContractPay pay = personnel::ContractPay::of(record);
    const QString date = text("EMP_DATE");
    // A hiring record has no employee number and no entry date yet.
    v[QStringLiteral("PRT_EMP_NO")] = QString();
    v[QStringLiteral("PRT_ENT_DATE")] = QString();
    v[QStringLiteral("PRT_DEPT")] = personnel::actionDeptLine(text("EMP_AFF_DEPT_CODE"), date);
    v[QStringLiteral("PRT_RLF")] = text("EMP_RLF_CODE");
    v[QStringLiteral("PRT_OBS")] = text("EMP_OBS_CODE");
    v[QStringLiteral("PRT_CLS_NAME")] = text("EMP_CLS_NAME");
    v[QStringLiteral("PRT_SAL_CLS_NAME")] = text("EMP_SAL_CLS_NAME");
    // The bonus is a yearly percentage of the basic pay: printed as stored.
    v[QStringLiteral("PRT_BONUS")] = text("EMP_C004_PAY");
    v[QStringLiteral("PRT_START_DATE")] = date;
    const QString kind = text("EMP_ANN_CODE");
    // Code "2" fills box 2 and leaves boxes 0, 1 and 3 outlined; a code outside 0 to 3 fills none.
    for (int i = 0; i < 4; ++i)
        v[QStringLiteral("PRT_EMP_BOX%1").arg(i)] = kind == QString::number(i) ? u"■"_s : u"□"_s;
    v[QStringLiteral("PRT_ANN_BOX_ENT")] = u"■"_s;
    for (int i = 0; i < 4; ++i)
        v[QStringLiteral("PRT_ANN_BOX%1").arg(i)] = u"□"_s;
    v[QStringLiteral("PRT_OTH_HEAD")] = u"■ 기     타"_s;
    // annualPay() would not do here: the bonus of a hiring record is a percentage and would be
    // added as won. A basic pay of 2,000,000 with a duty allowance of 280,000 prints 2,280,000 and
    // 27,360,000.
    v[QStringLiteral("PRT_REM")] = u"1. 임    금 : 연봉(￦"_s + personnel::wonText(pay.monthlyTotal())
        + u"* 12(개월) = "_s + u"￦"_s + personnel::wonText(12 * pay.monthlyTotal()) + u')' + u'\n'
        + v.value(QStringLiteral("EMP_REM"));
    return v;
}
