#pragma once

#include "framework/forms/ZZI000.h"
#include "framework/lib/ExcelExport.h"
#include "platform/widgets/Handlers.h"

#include <QColor>
#include <QGroupBox>
#include <exception>

class QAction;

namespace insa::data {
class DataSet;
}
namespace insa::db {
class Query;
}
namespace insa::widgets {
class MaskEdit;
class MemGrid;
} // namespace insa::widgets

// The transaction descriptor of the standard forms' saves (kept for the error dialog; the
// connection runs every transaction read committed).
struct TTransactionDesc
{
    int TransactionID = 2;
    enum { ReadCommitted = 0 } IsolationLevel = ReadCommitted;
};
extern TTransactionDesc SharedTransDesc;

// The standard business form: search conditions in panSearch, rows in panDisp, one record in
// panInput, and a toolbar enabled by Mode (0 idle, 1 browse, 2 edit, 3 insert), RecordCount and
// the Allow flags. Screens override the Do* hooks; the form runs the mode machine, the save
// transaction pattern and the routing of unhandled errors to the error dialog, and installs the
// keyboard navigation, the focus colours and the date check on the screen's controls.
class TfrmZQI020 : public TfrmZZI000, public insa::widgets::ErrorSink
{
    Q_OBJECT
public:
    enum class ControlOp { Hook, Clear };

    explicit TfrmZQI020(QWidget *parent = nullptr);

    void FormCreate() override;

    // Hooks.
    virtual void SetButtonState();
    virtual void DoAdd() { }
    virtual void DoEdit() { }
    virtual void DoSave() { }
    virtual void DoCancel() { }
    virtual void DoDelete() { }
    virtual void DoSearch() { }
    virtual void DoPrint() { }
    virtual void DoPreview() { }
    virtual void DoExcel() { }
    virtual void ControlExit(QWidget *control);
    virtual void ControlEnter(QWidget *control);
    virtual void ControlRestoreColor(QWidget *control);
    // `key` may be set to 0 to swallow it.
    virtual void ControlKeyDown(QWidget *control, int &key, Qt::KeyboardModifiers shift);
    // `key` may be set to a null character to swallow it.
    virtual void ControlKeyPress(QWidget *control, QChar &key);
    virtual void GetDateText(insa::widgets::MaskEdit *edit, QString &text);
    virtual void SetNumericFormats(insa::data::DataSet *dataSet);
    virtual void StripNumberText(const QString &text, QString &out);

    // Excel export of what the screen shows, as a rule from DoExcel. The sheet's title is the
    // screen's caption, followed by " - " and the subtitle when one is given; the save dialog
    // proposes the program id. Sources: a data-aware grid, an in-memory grid or a dataset, or a
    // query that has run.
    void ExportDataSetToExcel(QObject *source, const QString &subtitle = QString());
    void ExportDataSetToExcel(insa::db::Query &query, const QString &subtitle = QString());
    void ExportGridToExcel(insa::widgets::MemGrid *grid, const QString &subtitle = QString());
    void ExportToXls(QObject *source, const QString &subtitle);
    void ExportToXls(insa::db::Query &query, const QString &subtitle);
    // The rows of a SELECT on the shared connection in a new workbook that the desktop opens.
    void ExportSqlToExcelOle(const QString &sql, const QString &title);

    // A refused input or condition: the message box (error kind) with the caption, then the focus
    // on the control (none when null). Writes nothing and returns false, so that a check reads
    // `return Refuse(edit, "...", "입력오류");`.
    static bool Refuse(QWidget *control, const QString &text, const QString &caption);

    static bool lfDateChk(QString &text);
    static QString gpTrimSpace(const QString &text);

    void ApplyToControls(QWidget *container, ControlOp op);
    void ApplyToControl(QWidget *control, ControlOp op);
    void ClearInputPanel();

    // ErrorSink: Save re-enabled in modes 2 and 3, the error dialog, the rollback.
    void ShowErrorDialog(QObject *sender, std::exception_ptr error) override;
    bool acceptsErrors() const override { return !isClosing(); }

    // Fields of the form. The Allow flags start allowed; what a screen sets in its constructor
    // stays (the creation does not reset them).
    int Mode = 0;
    int AllowAdd = 1;
    int AllowEdit = 1;
    int AllowDelete = 1;
    int AllowPrint = 1;
    int AllowPreview = 1;
    int AllowExcel = 1;
    int RecordCount = 0;
    int PreviewFlag = 0;
    int SaveOk = 0;

    insa::widgets::Panel *panSearch = nullptr;
    insa::widgets::Button *bbtSearch = nullptr;
    insa::widgets::Panel *panDisp = nullptr;
    insa::widgets::Panel *panRecordCount = nullptr;
    insa::widgets::Label *lblRecordCount = nullptr;
    insa::widgets::Panel *panInput = nullptr;
    QGroupBox *grpExcel = nullptr;
    insa::widgets::CheckBox *chkExcelAllData = nullptr;
    insa::widgets::Button *bbtExcel = nullptr;
    insa::widgets::Button *bbtPrint = nullptr;
    insa::widgets::Button *bbtPreview = nullptr;
    insa::widgets::Button *bbtAdd = nullptr;
    insa::widgets::Button *bbtEdit = nullptr;
    insa::widgets::Button *bbtDelete = nullptr;
    insa::widgets::Button *bbtSave = nullptr;
    insa::widgets::Button *bbtCancel = nullptr;
    QAction *popHotkeySearch = nullptr;
    QAction *popHotkeySave = nullptr;
    QAction *popHotkeyAdd = nullptr;
    QAction *popHotkeyEdit = nullptr;
    QAction *popHotkeyDelete = nullptr;
    QAction *popHotkeyCancel = nullptr;
    QAction *popHotkeyPrint = nullptr;
    QAction *popHotkeyPreview = nullptr;
    QAction *popHotkeyExcel = nullptr;
    QAction *popHotkeyFormPrint = nullptr;

public Q_SLOTS:
    virtual void bbtSearchClick();
    virtual void bbtAddClick();
    virtual void bbtEditClick();
    virtual void bbtSaveClick();
    virtual void bbtCancelClick();
    virtual void bbtDeleteClick();
    virtual void bbtPrintClick();
    virtual void bbtPreviewClick();
    virtual void bbtExcelClick();
    virtual void chkExcelAllDataClick();
    virtual void popHotkeyFormPrintClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The start of every toolbar handler.
    void startButton(QWidget *button);
    void rollbackOpen();
    void moveFocus(QWidget *from, bool forward);
    insa::excel::ExportForm excelForm();
};

namespace insa::forms {

// Binds the audit parameters that the statement has: :pU_EMP_NO (the signed-in employee),
// :pU_IP (the workstation address) and :pU_DATE (the server's time, 'YYYY-MM-DD HH:MM:SS').
void bindAudit(insa::db::Query &query);
// The server's time as written into U_DATE.
QString auditNow();

} // namespace insa::forms
