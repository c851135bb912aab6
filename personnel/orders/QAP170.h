#pragma once

#include "framework/print/ZZP010.h"

#include <QHash>
#include <memory>

namespace insa::data {
class DataSet;
}

namespace insa::personnel {

// The eight monthly amounts of a personnel action or hiring record, whole won.
struct ContractPay
{
    qint64 basic = 0; // EMP_A001_PAY
    qint64 duty = 0; // EMP_B001_PAY
    qint64 development = 0; // EMP_B002_PAY
    qint64 overtime = 0; // EMP_A002_PAY
    qint64 service = 0; // EMP_B009_PAY
    qint64 adjustment = 0; // EMP_B018_PAY
    qint64 supplement = 0; // EMP_B025_PAY
    qint64 bonus = 0; // EMP_C004_PAY

    static ContractPay of(const data::DataSet &record);
    // Basic pay with the duty and development allowances, as item 11 prints it.
    qint64 basicSalary() const { return basic + duty + development; }
    // Every monthly amount but the bonus.
    qint64 monthlyTotal() const { return basicSalary() + overtime + service + adjustment + supplement; }
    // Twelve months and the bonus.
    qint64 annualPay() const { return 12 * monthlyTotal() + bonus; }
};

// An amount as the form prints it after "￦" ("#,###.#"): 2,280,000; zero prints nothing.
QString wonText(qint64 amount);
// The department line of the form: the department of the 16-character level of `deptCode`'s path
// as of `date`, a blank, and the one of the 20-character level when it is another department.
QString actionDeptLine(const QString &deptCode, const QString &date);
// A resident number as "123456-1234567"; a number of another length stays as it is.
QString socIdText(const QString &socId);

} // namespace insa::personnel

// The bilingual personnel action form ("개인 인사명령(Personnel Action Form)"), one A4 page per
// record: the personal and pay items, the commencement and status-change sections with their
// check boxes, the other and detail texts and the signature block. Filled from the records of the
// individual action screen; the hiring form (TfrmQAP210) fills the same form from hiring records.
class TfrmQAP170 : public TfrmZZP010
{
    Q_OBJECT
public:
    explicit TfrmQAP170(QWidget *parent = nullptr);
    ~TfrmQAP170() override;

    // The records to print (a clone of the screen's dataset, walked by the report).
    void setRecords(std::unique_ptr<insa::data::DataSet> records);

    insa::print::ReportBand *qrbDetail;
    insa::print::ReportItem *qriFormLogo;
    insa::print::ReportItem *qrlFormTitle;

protected:
    TfrmQAP170(const QString &formName, QWidget *parent);

    // The printed texts of the current record by the detail band's field names (PRT_...).
    virtual QHash<QString, QString> recordValues(const insa::data::DataSet &record) const;
    // The values both forms print the same way.
    QHash<QString, QString> commonValues(const insa::data::DataSet &record) const;

private:
    class Source;
    void buildForm();

    std::unique_ptr<Source> m_source;
};
