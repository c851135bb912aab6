#pragma once

#include "framework/print/ZZP010.h"

#include <memory>

class ApplicationPrintSource;

namespace insa::data {
class DataSet;
}

// "자기소개서": one A4 page per application of the print data set: the title on every page, the
// applicant's name, the five framed answers with their side labels, the closing declaration with
// the date of the application and the applicant's name, and the company. An empty data set prints
// its page with the title.
class TfrmQGP031 : public TfrmZZP010
{
    Q_OBJECT
public:
    // Reads `rows` through a cursor of its own (the caller's print data set is not moved).
    explicit TfrmQGP031(insa::data::DataSet *rows, QWidget *parent = nullptr);
    ~TfrmQGP031() override;

private:
    std::unique_ptr<insa::data::DataSet> m_rows;
    std::unique_ptr<ApplicationPrintSource> m_source;
};
