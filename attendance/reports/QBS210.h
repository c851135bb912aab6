#pragma once

#include "framework/forms/ReportLauncher.h"

#include <QVector>

class QGroupBox;
class QRadioButton;
namespace insa::widgets {
class MaskEdit;
}

// "부서별/직급별인원현황": ten department, grade, attendance and headcount reports of one day,
// shown in the screen's own viewer. The department/grade report of today opens with the screen;
// the HR version of the staff-on-duty report is reserved to HR users.
class TfrmQBS210 : public TfrmReportLauncher
{
    Q_OBJECT
public:
    explicit TfrmQBS210(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;

    // The definition of the checked report.
    QString CheckedDefinition() const;

    insa::widgets::MaskEdit *medSearchWORK_DATE;
    QGroupBox *grpPrintKind;
    QRadioButton *rbtCls, *rbtwork, *rbtwork_com, *rbtwork_inwon, *rbtCls_old, *rbtwork_inwon_old, *rbtwork_inwon_pl,
        *rbtwork_inwon_rp, *rbtwork_cnt, *rbtwork_cnt_pay;

private:
    void openChecked();

    QVector<QPair<QRadioButton *, QString>> m_reports; // each choice and its definition
};
