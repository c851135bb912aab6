#pragma once

#include "framework/forms/RecordForm.h"
#include "framework/lib/WorkPeriod.h"

#include <QList>
#include <QStringList>

class TPopupBtn;
namespace insa::db {
class Connection;
}
namespace insa::widgets {
class Button;
class DBEdit;
class DBMemo;
class Edit;
class Label;
class MaskEdit;
} // namespace insa::widgets

namespace insa::facilities {

// Stores the night-duty rows of a worksheet for month 'YYYYMM': rows 4 on, the day in column 1
// (rows without one are skipped), the employee number in column 3, the contact in column 6 and the
// remark in column 7. All rows or none: the first bad row (an unknown employee, a day the month
// does not have, a night already taken) undoes the import. Empty on success, otherwise the
// failure message naming column 2 of that row.
QString importNightDutyRows(insa::db::Connection &db, const QString &month, const QList<QStringList> &rows,
    const QString &userEmpNo, const QString &userIp);

} // namespace insa::facilities

// Night-duty orders (QI180MS): one duty officer per night with a contact number (stored protected)
// and a remark; a month's roster is entered here or imported from a worksheet.
class TfrmQII230 : public TfrmRecordForm
{
    Q_OBJECT
public:
    explicit TfrmQII230(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoAdd() override;
    void DoSave() override;
    void DoDelete() override;
    void ControlExit(QWidget *control) override;

    insa::widgets::MaskEdit *medSearchNIGHT_YM;
    insa::widgets::Edit *edtSearchEMP_NO;
    TPopupBtn *ppwSearchEMP_NO;
    insa::widgets::Label *wlbSearchEMP_K_NAME;
    insa::widgets::MaskEdit *medNIGHT_DATE;
    insa::widgets::DBEdit *dedEMP_NO;
    TPopupBtn *ppwEMP_NO;
    insa::widgets::DBEdit *dedEMP_K_NAME;
    insa::widgets::DBEdit *dedEMP_MOBIL_NO;
    insa::widgets::DBMemo *dmmNIGHT_REM;
    insa::widgets::Button *bbtExcelImport;

    TQWorkVar WorkVar;

public Q_SLOTS:
    void bbtExcelImportClick();

private:
    void cdsDefAfterInsert();
    // The searched month 'YYYYMM', or empty after the refusal of one that is not a month.
    QString SearchMonth();
};
