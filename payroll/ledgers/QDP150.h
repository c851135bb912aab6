#pragma once

#include "framework/print/LedgerPrintForm.h"

// The pay ledger print forms ("급상여 대장 출력"), on Ledger paper (431.8 × 279.4 mm): per
// employee a block of four lines of 20 columns; by department (TfrmQDP150_01) or by position
// (TfrmQDP150_02) each group starts a page and ends with a footer of its head count and sums; in
// employee-number order (TfrmQDP150_03) there are no groups. The summary holds the grand totals.
// The caller loads cdsQuery with the ledger's columns, sorted by the group column, may switch to
// A3 (setA3, 40 mm side margins), sets qrlTitle and runs the report.
class TfrmQDP150 : public LedgerPrintForm
{
    Q_OBJECT
public:
    enum Layout { ByDept, ByPosition, ByEmpNo };

    Layout layout() const { return m_layout; }

protected:
    TfrmQDP150(Layout layout, const QString &formName);

private:
    Layout m_layout;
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
