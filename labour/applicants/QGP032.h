#pragma once

#include "framework/print/ZZP010.h"

#include <memory>

class ApplicationPrintSource;

namespace insa::data {
class DataSet;
}

// "입사지원서" with the photograph: one A4 page per application of the print data set, the
// applicant, schooling, career, licences, languages, family, other, body and military blocks and
// the closing declaration. The marks and labels follow the form of employment ("사원" relabels and
// blanks a few); the photograph is the application's JPEG in QG911DT. An empty data set prints its
// page with the title.
class TfrmQGP032 : public TfrmZZP010
{
    Q_OBJECT
public:
    // Reads `rows` through a cursor of its own (the caller's print data set is not moved).
    explicit TfrmQGP032(insa::data::DataSet *rows, QWidget *parent = nullptr);
    ~TfrmQGP032() override;

private:
    std::unique_ptr<insa::data::DataSet> m_rows;
    std::unique_ptr<ApplicationPrintSource> m_source;
};
