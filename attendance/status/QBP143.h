#pragma once

#include "attendance/status/QBP141.h"

#include <QVector>

// The daily attendance report by employee ("출근 보고서 (사원)"), A4 portrait: the employees
// grouped by department, each numbered "[overall:within the department]" with his attendance
// kind and remark.
class TfrmQBP143 : public TfrmZZP010
{
    Q_OBJECT
public:
    // `rows`: DEPT_CODE, DEPT_NAME, EMP_NO, EMP_K_NAME, ANN_POS_NAME, WORK_KIND_NAME, WORK_REM, in
    // department order.
    explicit TfrmQBP143(insa::data::DataSet *rows, QWidget *parent = nullptr);

    void qrpReportBeforePrint() override;

    insa::print::ReportBand *qrbColumnHeader;
    insa::print::ReportBand *qrbGroupHeader;
    insa::print::ReportBand *qrbDetail;
    insa::print::ReportBand *qrbGroupFooter;

private:
    insa::attendance::StatusPrintRows m_rows;
    // The running number of each row within its department.
    QVector<int> m_inGroup;
};
