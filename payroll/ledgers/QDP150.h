#pragma once

#include "framework/print/ZZP020.h"

// The pay ledger print forms ("급상여 대장 출력"), on Ledger paper (431.8 × 279.4 mm): per
// employee a block of four lines of 20 columns; by department (TfrmQDP150_01) or by position
// (TfrmQDP150_02) each group starts a page and ends with a footer of its head count and sums; in
// employee-number order (TfrmQDP150_03) there are no groups. The summary holds the grand totals.
// The caller loads cdsQuery with the ledger's columns, sorted by the group column, may switch to
// A3 (setA3), sets qrlTitle and runs the report.
class TfrmQDP150 : public TfrmZZP020
{
    Q_OBJECT
public:
    enum Layout { ByDept, ByPosition, ByEmpNo };

    Layout layout() const { return m_layout; }
    // A3 landscape with 40 mm side margins instead of the form's Ledger paper.
    void setA3();

    insa::print::ReportBand *qrbColumnHeader;
    insa::print::ReportBand *qrbGroupHeader = nullptr;
    insa::print::ReportBand *DetailBand1;
    insa::print::ReportBand *qrbGrpFoot = nullptr;
    insa::print::ReportBand *QRBand1;

protected:
    TfrmQDP150(Layout layout, const QString &formName);

private:
    // Keeps the title box centred and the footer's company on the right after a change of paper.
    void fitToPaper();

    Layout m_layout;
    double m_width;
};

class TfrmQDP150_01 : public TfrmQDP150
{
    Q_OBJECT
public:
    TfrmQDP150_01();
};

class TfrmQDP150_02 : public TfrmQDP150
{
    Q_OBJECT
public:
    TfrmQDP150_02();
};

class TfrmQDP150_03 : public TfrmQDP150
{
    Q_OBJECT
public:
    TfrmQDP150_03();
};
