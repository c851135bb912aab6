#pragma once

#include "framework/print/DataSetSource.h"
#include "platform/print/Report.h"

#include <QHash>
#include <QWidget>
#include <memory>

namespace insa::data {
class DataSet;
}

// The registers of joiners ("입사자명부") and leavers ("퇴사자명부") on A3 landscape, over a clone of
// the cursor of the screen's list. Each row's printed texts (the resident number cut to its birth
// date, the amounts, the settlement's years, months and days) are set row by row by
// DetailBand1BeforePrint.
class TfrmQAP190Base : public QWidget
{
    Q_OBJECT
public:
    ~TfrmQAP190Base() override;
    // A shared cursor on the rows of `list`; the list's own cursor does not move.
    void setRows(const insa::data::DataSet &list);

    insa::print::Report qrpReport;
    insa::data::DataSet *cdsDef = nullptr;
    insa::print::ReportItem *qrlTitle = nullptr;
    insa::print::ReportBand *DetailBand1 = nullptr;

    // Sets the computed texts of the current row.
    virtual void DetailBand1BeforePrint();
    // The text of an item of the detail band: a computed text, else the field's display text.
    QString detailText(const QString &name) const;

protected:
    struct Column
    {
        const char *caption;
        const char *field; // a field of the list, or a computed name
        double width; // mm
        Qt::Alignment alignment = Qt::AlignCenter;
    };
    struct Group
    {
        const char *caption;
        int first; // index of the first column under it
        int count;
    };
    TfrmQAP190Base(const QString &name, const QString &caption, const QString &outputLabel, const QString &discardLabel,
        const QString &discardName);
    void buildBands(const QList<Column> &columns, const QList<Group> &groups);

    QHash<QString, QString> m_computed;

private:
    class Rows;
    std::unique_ptr<insa::data::DataSet> m_clone;
    std::unique_ptr<Rows> m_rows;
    QString m_outputLabel, m_discardLabel, m_discardName;
};

// "입사자명부".
class TfrmQAP190 : public TfrmQAP190Base
{
    Q_OBJECT
public:
    explicit TfrmQAP190(QWidget *parent = nullptr);
    insa::print::ReportItem *qrlDIS_date = nullptr;
};

// "퇴사자명부", with the retirement pay settlement.
class TfrmQAP190_2 : public TfrmQAP190Base
{
    Q_OBJECT
public:
    explicit TfrmQAP190_2(QWidget *parent = nullptr);
    void DetailBand1BeforePrint() override;
    insa::print::ReportItem *qrlDIS_DATE = nullptr;
};
