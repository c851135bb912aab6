#pragma once

#include "framework/forms/ListForm.h"
#include "framework/lib/WorkPeriod.h"

#include <QString>

class QSpinBox;
class TPopupBtn;
namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class Edit;
class Grid;
class Label;
struct CellStyle;
} // namespace insa::widgets

// Family facility passes (QII080), HR users only: the departments with their head count of the
// current pay period, their employees with the remaining accumulated rest of the current pay
// month, and each employee's passes. "신규발급" issues passes through PR_QII080_01 (2 rest days
// each) and prints them; "재발급" prints one pass again. A pass's print count rises only after
// its print job completed.
class TfrmQII080 : public TfrmListForm
{
    Q_OBJECT
public:
    // Rest days one pass costs.
    static constexpr int kDaysPerPass = 2;

    explicit TfrmQII080(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoPrint() override;
    void ControlExit(QWidget *control) override;
    void ControlKeyDown(QWidget *control, int &key, Qt::KeyboardModifiers shift) override;

    void bbtNewPrintClick();
    // Prints the employee's pass `issuNo`, or all his passes not yet printed when it is empty;
    // returns the number of pages printed (0 when nothing was printed).
    int PrintPasses(const QString &issuNo);

    TQWorkVar WorkVar;

    insa::widgets::Edit *edtSearchEMP_NO = nullptr;
    TPopupBtn *ppwSearchEMP_NO = nullptr;
    insa::widgets::Label *wlbSearchEMP_K_NAME = nullptr;
    QSpinBox *speCopies = nullptr;
    insa::widgets::Button *bbtNewPrint = nullptr;
    insa::data::DataSet *cdsDept = nullptr;
    insa::widgets::Grid *rgrDept = nullptr;
    insa::data::DataSet *cdsEmp = nullptr;
    insa::widgets::Grid *rgrEmp = nullptr;
    insa::data::DataSet *cdsDef = nullptr;
    insa::widgets::Grid *rgrDef = nullptr;

    // The employee and pass chosen last in this screen; a reload returns to them.
    QString RememberEmpNo;
    QString RememberIssuNo;

protected:
    // Issue and reprint follow the employee and his passes.
    void ListStateSet() override;

private:
    void cdsDefAfterScroll(QObject *sender);
    void openEmployees();
    void openPasses();
    void ppwSearchEMP_NOMouseUp();
    QString emp(const char *field) const;
    QString employeeConditions() const;
    QString teamName() const;
};

// Colours a pass-count cell: RGB(200,220,255) whenever its text is not "1".
void passCountCellStyle(const QString &text, insa::widgets::CellStyle &style);
