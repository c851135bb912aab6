/*
 * Adapts the certificate page inherited from TfrmQAP120 to labourers by replacing three texts;
 * both public constructors go through the protected one and differ in form name and career flag.
 */
#include "labour/equipment/QGP080.h"

TfrmQGP080::TfrmQGP080(QWidget *parent)
    : TfrmQGP080(QStringLiteral("frmQGP080"), parent, false)
{
}

TfrmQGP080::TfrmQGP080(const QString &formName, QWidget *parent, bool career)
    : TfrmQAP120(formName, parent, career)
{
    const auto set = [this](const char *name, const char *text) {
        DetailBand1->item(QLatin1String(name))->setText(QString::fromUtf8(text));
    };
    set("QRLabel7", "직        위:");
    set("QRLabel9", "제   출   처:");
    set("QRLabel13", "(주) 하린서하산리조트");
}

TfrmQGP081::TfrmQGP081(QWidget *parent)
    : TfrmQGP080(QStringLiteral("frmQGP081"), parent, true)
{
}
