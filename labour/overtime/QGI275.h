#pragma once

#include "workforce/OtDayApproval.h"

#include <QString>

namespace insa::procs::labour {
struct DayLevel;
}
namespace insa::widgets {
class Button;
class DBEdit;
} // namespace insa::widgets

// "근로자 OT결재": the labourers' overtime applications (QG105MS) of one day, approved and
// withdrawn level by level over a department subtree: the days of the month with the personnel
// and final marks, the departments of the day with their counted labourers and marks, and the
// department's labourers with their application and a total row. Personnel users may delete one
// labourer's application and result of the day; three buttons print the day's overtime.
class TfrmQGI275 : public TfrmOtDayApproval
{
    Q_OBJECT
public:
    explicit TfrmQGI275(QWidget *parent = nullptr);

    void DoDelete() override;

    // The record count, the personnel boxes, the delete button and the toolbar.
    void ListStateSet() override;
    void bbtApproveCompleteClick();
    void bbtApproveCancelClick();

    // The statements of the department list (pDAY; `rightsFilter` over alias A) and of the
    // labourer rows (pDAY, pDEPT_CODE).
    static QString DepartmentsSQL(const QString &rightsFilter);
    static QString LabourerRowsSQL();

    insa::widgets::DBEdit *dedDAY_E_OT;
    insa::widgets::DBEdit *dedDAY_N_OT;
    insa::widgets::Button *bbtOTOLDPrint;

protected:
    insa::lib::ApprovalUsers readUsers() const override;
    QString dateListSQL(const QString &month) const override;
    void prepareDepartments() override;
    void prepareRows(const QString &dept) override;
    QList<std::pair<QString, QString>> totalRowFields() const override;
    void openReport(const QString &params, const QString &kind) override;

private:
    QString shownMonth() const;
    insa::procs::labour::DayLevel level(bool approving) const;
    // Whether a row of the day carries 'Y' in the flag.
    bool dayHas(const QString &column) const;
    QString question(const insa::procs::labour::DayLevel &level, const QString &head, const QString &verb) const;
    void rgrDefColumnTitleClick(int column);
};
