#pragma once

#include "framework/print/DataSetSource.h"

#include <QFont>

// The rows of an application print data set for the built-in print forms, with the texts those
// forms compose: the date of the application (WRI_YMD), the marks and labels that follow the form
// of employment (MARK1, MARK2, FORM1_LABEL, WISH3_LABEL, GRADE_LABEL, ADDR_LABEL), the birth date
// of the resident number (BIRTH), the domicile, address, postal code, telephone and mobile as
// printed (DOMICILE, ADDRESS, ZIP, HOME, MOBILE), the periods of schooling and career
// (HGH_PERIOD, UNI_PERIOD, GUNI_PERIOD, CAR_PERIOD1..4) and the family's workplace and position
// (FAM_WORK1..5). Every other name is the data set's field.
class ApplicationPrintSource : public DataSetSource
{
public:
    using DataSetSource::DataSetSource;
    QString fieldText(const QString &name) const override;
};

// The font of the application prints at a size in points.
QFont ApplicationPrintFont(int points, bool bold = false);
