#pragma once

#include "attendance/status/QBP141.h"
#include "framework/print/ZZP020.h"

// The daily attendance report by department ("출근 보고서 (부서)"), A4 landscape: per department
// (as its tree line) the head count and the workers by sex, then the count of every other staff
// attendance kind.
class TfrmQBP142 : public TfrmZZP020
{
    Q_OBJECT
public:
    // `rows`: L_NAME, EMP_M_CNT, EMP_F_CNT, EMP_CNT, WORK_KIND_01_M, WORK_KIND_01_F, WORK_KIND_01 and
    // WORK_KIND_02 to WORK_KIND_36.
    explicit TfrmQBP142(insa::data::DataSet *rows, QWidget *parent = nullptr);

    insa::print::ReportBand *qrbColumnHeader;
    insa::print::ReportBand *qrbDetail;

private:
    insa::attendance::StatusPrintRows m_rows;
};
