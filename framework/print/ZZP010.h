#pragma once

#include "framework/lib/CompanyIdentity.h"
#include "framework/print/DataSetSource.h"
#include "platform/print/Report.h"

#include <QWidget>

// Base of the built-in print forms (portrait): the title box with its shadow and the search
// conditions at the top of the first page, and on every page the footer with the print date,
// "page / pages", the program id and the company's logo and names. A print form is never shown;
// it carries the report. Derived forms add their bands to qrpReport, load their rows into
// cdsQuery (whose fields the report's field items name), or give the report other records
// (qrpReport.setSource), and preview or print it (RunReport).
class TfrmZZP010 : public QWidget
{
    Q_OBJECT

public:
    // formName is "frm" + the program id ("frmQBP141").
    explicit TfrmZZP010(const QString &formName = QStringLiteral("frmZZP010"), QWidget *parent = nullptr);

    insa::print::Report qrpReport;
    // The report's rows (the report's source unless a derived form sets another).
    insa::data::DataSet *cdsQuery;

    insa::print::ReportBand *qrbHeader;
    insa::print::ReportItem *qrsTitleShadow;
    insa::print::ReportItem *qrsTitle;
    insa::print::ReportItem *qrlTitle;
    insa::print::ReportItem *qrlCondition;

    insa::print::ReportBand *qrbFooter;
    insa::print::ReportItem *qrlDateLabel;
    insa::print::ReportItem *qrlDate;
    insa::print::ReportItem *qrlPageCurrent;
    insa::print::ReportItem *qrlPageSlash;
    insa::print::ReportItem *qrlPageTotal;
    insa::print::ReportItem *qrlProgramID;
    insa::print::ReportItem *qriLogo;
    insa::print::ReportItem *qrlCompany;
    insa::print::ReportItem *qrlCompanyEng;

    // The company shown in the footer (the installation's settings unless set here).
    void setCompany(const CompanyIdentity &company);

    // The report's before-print handler: nothing here; derived forms call it first from theirs.
    virtual void qrpReportBeforePrint();

protected:
    // The landscape base passes its orientation before the bands are laid out.
    TfrmZZP010(const QString &formName, QWidget *parent, QPageLayout::Orientation orientation);

    void FormCreate();

private:
    void buildBands();

    DataSetSource m_cdsQuerySource;
};
