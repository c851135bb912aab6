#pragma once

#include "framework/forms/RecordForm.h"

#include <functional>

class TDeptBtn;
namespace insa::widgets {
class DBEdit;
class MaskEdit;
} // namespace insa::widgets

// 식권발급: requests for paper meal tickets of an accounting department for one day (QI130MS),
// and their issue: the stored code creates one ticket per meal (QI130DT) and the tickets are
// printed twelve to an A4 sheet. A request is issued once; an issued request is neither changed
// nor deleted. Tickets that exist but were never printed (a failed or cancelled print) are
// printed again by the print button.
class TfrmQII130 : public TfrmRecordForm
{
    Q_OBJECT
public:
    explicit TfrmQII130(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoAdd() override;
    void DoEdit() override;
    void DoSave() override;
    void DoDelete() override;
    void DoPrint() override;
    void DoPreview() override;
    void ControlKeyPress(QWidget *control, QChar &key) override;

    // Prints the tickets of the request on the default printer; after the job completed, adds 1
    // to the print count of every printed ticket. False (with a message) when nothing printed.
    bool PrintMealTickets(const QString &foodNo);

    // The server's date ('YYYY-MM-DD') whose year and month begin new request numbers.
    std::function<QString()> ServerDate;

    insa::widgets::MaskEdit *medSearchAPPL_DAY;
    insa::widgets::DBEdit *dbeFOOD_NO;
    insa::widgets::MaskEdit *medFOOD_APPL_DATE;
    insa::widgets::DBEdit *dedFOOD_ACC_DEPT_CODE;
    TDeptBtn *ppwFOOD_ACC_DEPT_CODE;
    insa::widgets::DBEdit *dbeFOOD_ACC_DEPT_NAME;
    insa::widgets::DBEdit *dedFOOD_BREAKFAST_CNT;
    insa::widgets::DBEdit *dedFOOD_LUNCH_CNT;
    insa::widgets::DBEdit *dedFOOD_DINNER_CNT;

private:
    // The request's tickets: how many, and how many were printed at least once.
    struct TicketState
    {
        int tickets = 0;
        int printed = 0;
    };
    TicketState ticketState(const QString &foodNo);
    // Refuses changing or deleting an issued request; true when refused.
    bool refuseIssued(const QString &foodNo, const QString &caption);
    void searchAndLocate(const QString &foodNo);
};
