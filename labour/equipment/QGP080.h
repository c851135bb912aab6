#pragma once

#include "workforce/QAP120.h"

// The labourer's employment certificate: the staff certificate's page with the labourer
// company's line and the labourer captions. Filled with CertificateValues.
class TfrmQGP080 : public TfrmQAP120
{
    Q_OBJECT
public:
    explicit TfrmQGP080(QWidget *parent = nullptr);

protected:
    TfrmQGP080(const QString &formName, QWidget *parent, bool career);
};

// The labourer's career certificate: the leaving date with its caption and the career statement.
class TfrmQGP081 : public TfrmQGP080
{
    Q_OBJECT
public:
    explicit TfrmQGP081(QWidget *parent = nullptr);
};
