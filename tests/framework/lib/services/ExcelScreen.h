/*
 * Shows employee rows in a grid and passes that grid to the Excel export. The constructor creates
 * the data set and builds the grid over it; DoSearch then runs the query, opens its rows in the
 * data set and refreshes the count and buttons. A second class collects the URLs its slot
 * receives, in order of arrival, so that a test can look at them later.
 */
#pragma once

// A search screen whose Excel button exports its grid, and a stand-in for the desktop's opening
// of files.

#include "framework/forms/FormBuilder.h"
#include "framework/forms/ZQI020.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/widgets/Grid.h"

#include <QUrl>

class TfrmQXS010 : public TfrmZQI020
{
    Q_OBJECT
public:
    explicit TfrmQXS010(QWidget *parent = nullptr)
        : TfrmZQI020(parent)
    {
        setObjectName(QStringLiteral("frmQXS010"));
        setWindowTitle(QStringLiteral("사원조회"));
        // Created before the grid, because the grid's builder takes this pointer.
        cdsList = insa::forms::Builder::dataSet(this, QStringLiteral("cdsList"));
        rgrList = insa::forms::Builder(panDisp).grid(QStringLiteral("rgrList"), cdsList,
            { { QStringLiteral("EMP_NO"), QStringLiteral("사번"), 80 },
                { QStringLiteral("EMP_K_NAME"), QStringLiteral("성명"), 100 },
                { QStringLiteral("PAY_AMT"), QStringLiteral("급여"), 100 } });
    }

    void DoSearch() override
    {
        insa::db::Query q(
            dbsDB(), QStringLiteral("SELECT EMP_NO, EMP_K_NAME, PAY_AMT FROM ZT_EXCEL_EMP ORDER BY EMP_NO"));
        q.exec();
        cdsList->open(q);
        SetNumericFormats(cdsList);
        RecordCount = cdsList->recordCount();
        SetButtonState();
    }

    void DoExcel() override { ExportDataSetToExcel(rgrList, subtitle); }

    insa::data::DataSet *cdsList;
    insa::widgets::Grid *rgrList;
    // Handed to the export as it stands; empty until someone sets it.
    QString subtitle;
};

// Receives what the program asks the desktop to open.
class OpenedUrls : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public Q_SLOTS:
    void open(const QUrl &url) { urls << url; }
};
