#pragma once

#include "framework/print/ZZP010.h"

// The values printed on an employment or career certificate.
struct CertificateValues
{
    QString title; // the kind's name, spaced
    QString number; // YYYY-NNNN
    QString name, socId, address, deptName, posName, use, submitTo;
    QString entDate, retDate; // "2015. 03. 02"
    QString date; // the issue date "2025.  06.  01."
    bool showRetDate = false;
};

// The employment certificate ("재직증명서"): one framed A4 page, filled by the caller (fill) and
// printed as many times as the request's copies.
class TfrmQAP120 : public TfrmZZP010
{
    Q_OBJECT
public:
    explicit TfrmQAP120(QWidget *parent = nullptr);

    insa::print::Report &qrpDef;
    void fill(const CertificateValues &values);

protected:
    TfrmQAP120(const QString &formName, QWidget *parent, bool career);

    insa::print::ReportBand *DetailBand1;
    insa::print::ReportItem *qrlTitleEMP_RET_DATE = nullptr;

private:
    void buildForm(bool career);
};

// The career certificate ("경력증명서"): the employment certificate's layout with the leaving date
// and its caption and the career statement.
class TfrmQAP121 : public TfrmQAP120
{
    Q_OBJECT
public:
    explicit TfrmQAP121(QWidget *parent = nullptr);
};
