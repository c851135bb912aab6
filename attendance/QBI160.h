#pragma once

#include "framework/forms/ZQI020.h"

#include <QString>

class QGroupBox;
class QRadioButton;
class TPopupBtn;
namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class DBCheckBox;
class DBEdit;
class Edit;
class Grid;
class Label;
class MaskEdit;
} // namespace insa::widgets

// Attendance exceptions (QB030MS): periods in which an employee is left out of attendance, of the
// rest-day and leave balances or of accumulation. Reserved to the HR department. An exception
// that ended before the day the screen was opened is locked.
class TfrmQBI160 : public TfrmZQI020
{
    Q_OBJECT
public:
    explicit TfrmQBI160(QWidget *parent = nullptr);

    void FormCreate() override;
    void SetInputState(int state);
    void DoSearch() override;
    void DoAdd() override;
    void DoEdit() override;
    void DoSave() override;
    void DoCancel() override;
    void DoDelete() override;
    void DoExcel() override;
    void DoPrint() override {}
    void DoPreview() override {}
    void ControlExit(QWidget *control) override;
    void rbtSearchDateAllClick();

    insa::widgets::Edit *edtSearchEMP_NO;
    TPopupBtn *ppwSearchEMP_NO;
    insa::widgets::Label *wlbSearchEMP_K_NAME;
    QGroupBox *grpSearchDate;
    QRadioButton *rbtSearchDateAll, *rbtSearchDateBgn, *rbtSearchDateEnd;
    insa::widgets::MaskEdit *medSearchDateFrom;
    insa::widgets::Label *lblSearchDateTilde;
    insa::widgets::MaskEdit *medSearchDateTo;
    insa::data::DataSet *cdsDef;
    insa::widgets::Grid *rgrDef;
    insa::widgets::DBEdit *dedEMP_NO;
    TPopupBtn *ppwEMP_NO;
    insa::widgets::DBEdit *dedEMP_K_NAME;
    insa::widgets::MaskEdit *medWKEX_BGN_DATE;
    insa::widgets::MaskEdit *medWKEX_END_DATE;
    insa::widgets::DBCheckBox *dckWKEX_WORK_EXCP_YN;
    insa::widgets::DBCheckBox *dckWKEX_HOLI_EXCP_YN;
    insa::widgets::DBCheckBox *dckWKEX_ACCU_EXCP_YN;
    insa::widgets::DBEdit *dedWKEX_REM;

    // The server's date when the screen opened: exceptions that ended before it are locked.
    QString ExceptionToday;
    // The row's dates as they were when editing began; both empty for a new row.
    QString OldExceptionStart;
    QString OldExceptionEnd;

private:
    void cdsDefAfterInsert();
    void cdsDefAfterScroll();
    bool refuse(const QString &text, QWidget *focus, const QString &caption = QStringLiteral("입력오류"));
    // Whether the employee has daily attendance on a day from `from` to `to`.
    bool hasDailyRow(const QString &empNo, const QString &from, const QString &to);
    // Whether the current row's end (open read as far future) lies before ExceptionToday.
    bool currentRowEnded() const;
};
