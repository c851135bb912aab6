#pragma once

#include "workforce/OtDayApproval.h"

#include <QString>

class QGroupBox;
class QRadioButton;
namespace insa::widgets {
class Button;
class DBEdit;
} // namespace insa::widgets

// Overtime approval by date (QB060MS): the days of a pay month, the departments with overtime rows
// on the chosen day and their team and division marks, and the rows of the chosen department with
// their total. "결재" and "결재취소" set or clear one approval level for a department branch (or
// the whole company) on that day; the level and branch follow from the user's rights. Three print
// buttons open the overtime reports.
class TfrmQBI075 : public TfrmOtDayApproval
{
    Q_OBJECT
public:
    explicit TfrmQBI075(QWidget *parent = nullptr);

    void FormCreate() override;
    void ListStateSet() override;
    void bbtApproveCompleteClick();
    void bbtApproveCancelClick();

    QGroupBox *grpSearchEMP_KIND_CODE;
    QRadioButton *rbtSearchEMP_KIND_CODE_All;
    QRadioButton *rbtSearchEMP_KIND_CODE_02;
    QRadioButton *rbtSearchEMP_KIND_CODE_03;
    insa::widgets::DBEdit *dedWORK_O_TIME;
    insa::widgets::DBEdit *dedWORK_N_TIME;
    insa::widgets::Button *BitBtn1;

protected:
    void addSearchFilters(insa::forms::Builder &search) override;
    insa::lib::ApprovalUsers readUsers() const override;
    // The days end today at the latest.
    void periodRead() override;
    QString dateListSQL(const QString &month) const override;
    void prepareDepartments() override;
    void prepareRows(const QString &dept) override;
    QList<std::pair<QString, QString>> totalRowFields() const override;
    void openReport(const QString &params, const QString &kind) override;

private:
    QString dateField(const char *name) const;
    int kindFlags() const;
    insa::overtime::OtDayApprover approver() const;
    // Whether a row of the day has one of the flags at 'Y'; with a division path, only rows of
    // employees of that division.
    bool dayHasApproval(const QString &condition, const QString &division = {}) const;
    QString scopeName(const QString &scope) const;
    // The update of the level on the day; the search after it keeps tracking the lists.
    insa::overtime::OtApprovalRequest request(const insa::overtime::OtDayLevel &level) const;
};
