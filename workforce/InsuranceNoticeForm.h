#pragma once

#include "framework/forms/RecordForm.h"

#include <QList>
#include <QString>
#include <QStringList>

class QTabWidget;
class TPopupBtn;
namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class Button;
class DBEdit;
class Edit;
class Grid;
class MaskEdit;
class Panel;
} // namespace insa::widgets

namespace insa::payroll {

// One insurance of the notices: its table (one of the fixed tables, never typed text), amount
// column, the stem of its widgets' names and its captions.
struct NoticeKind
{
    QString table, amount, stem, caption, monthCaption, amountCaption;
};

// The three insurances in tab order: health insurance (HEALTH_AMT), national pension
// (RETIRE_AMT) and employment insurance (EMPLOY_AMT), in the given tables with the given stems of
// their widgets' names. The input page of `appliedTab` captions its month and amount "적용월" and
// "적용금액", the others "해당월" and "금액".
QList<NoticeKind> noticeKinds(const QStringList &tables, const QStringList &stems, int appliedTab);

// The names of a notice screen's widgets: the search and import months; of each tab's widgets,
// "%1" being the stem; the suffixes of the key and name edits (the look-up is "ppw" + stem + the
// key's suffix).
struct NoticeNames
{
    QString search, import, sheet, dataSet, grid, input, editPrefix, keyEdit, nameEdit;
};

// The widths of a notice tab's list columns and of its input page.
struct NoticeWidths
{
    int listKey = 0, listName = 0, listMonth = 0, listAmount = 0;
    int inputCaption = 0, key = 0, keyLength = 0, month = 0, amount = 0;
    // The name's input on a line of its own (with a caption); the name after the key fills the line.
    int name = 0;
};

// What tells the notices of the staff (per employee number) from those of the labourers (per
// protected resident number): the tabs, the key, the people the names come from and the names of
// the widgets. The SQL pieces are fixed text of the screen; typed values are always bound.
struct NoticeRows
{
    QList<NoticeKind> kinds;
    // The key column of the tables, which is also the list's key field, and its caption.
    QString key, keyCaption;
    // The list's name field and the caption of its input ("" puts the name after the key).
    QString name, nameCaption;
    // The listed key over the stored one ("%1" is `A.<key>`).
    QString keyShownSql = QStringLiteral("%1");
    // The people whose names are listed, joined as B on the key.
    QString peopleSql;
    // What stores a bound key on save ("%1" the parameter), and a worksheet's key and month cells.
    QString keyStoredSql = QStringLiteral("%1");
    QString importKeySql = QStringLiteral("%1");
    QString importMonthSql = QStringLiteral("TRIM(%1)");
    // When set, a failing worksheet row is reported with its key cell first.
    bool importReportsKey = false;
    // A stored row keeps its key in edit mode (the key edit and the look-up are disabled).
    bool keyFixedInEdit = false;
    // The refusals of a key and a month that `boundKey` and `validMonth` refuse ("입력오류").
    QString badKey;
    QString badMonth = QStringLiteral("해당월을 제대로 입력하세요.");
    NoticeNames names;
    NoticeWidths widths;
};

// A notice month 'YYYYMM': six digits that form a month.
bool isNoticeMonth(const QString &text);

} // namespace insa::payroll

// What the insurance-notice screens of the staff (TfrmQDI230) and of the labourers (TfrmQGI240)
// share: "4대보험 고지내역", the amounts the insurance agencies notice per person and month, one tab
// and table each for health insurance, national pension and employment insurance with only the
// tab in front's input page shown; its list ends with a total row ("합계") that exists only on
// the screen, on which Edit and Delete are disabled. Rows are entered by hand or imported from a
// worksheet (column A the key, B the row's own month, C the amount) for a month ("적용월") whose
// table has no rows yet; a month typed or imported must be 'YYYYMM'. A save or delete lists the tab
// again, so that the total row stays last and sums what is stored. The differences are the
// NoticeRows settings and the key hooks; each screen sets up its look-up of people itself. Each
// tab's list is the record list while its tab is in front; the Cancel that ends browsing closes
// them all.
class InsuranceNoticeForm : public TfrmRecordForm
{
    Q_OBJECT
public:
    void FormCreate() override;
    void SetButtonState() override;
    void DoSearch() override;
    void DoAdd() override;
    void DoEdit() override;
    void DoSave() override;
    void DoDelete() override;

    // One insurance: its table, amount column and widgets.
    struct Notice
    {
        QString table, amount;
        insa::data::DataSet *cds = nullptr;
        insa::widgets::Grid *grid = nullptr;
        insa::widgets::Panel *input = nullptr;
        insa::widgets::DBEdit *dedKey = nullptr, *dedName = nullptr, *dedMonth = nullptr, *dedAmount = nullptr;
        TPopupBtn *ppwKey = nullptr;
    };

    insa::widgets::MaskEdit *medSearchMonth = nullptr;
    insa::widgets::Edit *edtImportMonth = nullptr;
    insa::widgets::Button *bbtExcelImport = nullptr;
    QTabWidget *pgcMain = nullptr;
    QList<Notice> notices;

    // The key of the row being edited, as listed, and its month.
    QString OldKey, OldStoredKey, OldPayYm;

    Notice &active();
    // Lists the active tab.
    void lpMain_Select();
    // Imports a worksheet into the active tab's table.
    void lpExcelImport();

protected:
    InsuranceNoticeForm(QWidget *parent, const insa::payroll::NoticeRows &rows);

    // The value bound for a key: typed into a new row (empty refuses it with `badKey`) or listed
    // for a stored row.
    virtual QString boundKey(const QString &text, bool typed) const;
    // The key a saved row shows for its bound key; empty keeps what the row holds.
    virtual QString shownKey(const QString &bound) const;
    // The refusal of a worksheet row (its cells from column A on), empty when it may be inserted;
    // here a month (column B) that is no 'YYYYMM'.
    virtual QString importRefusal(const QStringList &cells) const;
    // The people whose names a notice table's rows list, joined as B on the key; here
    // `rows.peopleSql`.
    virtual QString peopleSql(const QString &noticeTable) const;

    // Starts the screen on the month searched for.
    void start(const QString &month);

    const insa::payroll::NoticeRows rows;

private:
    void pgcMainChange();
    bool onTotalRow();
    // Lists the active tab again and makes the row of the key and month current when it is listed,
    // else the row at `recNo` (1-based).
    void relist(const QString &key, const QString &month, int recNo = 1);
    // The INSERT of a row whose key and month are the given expressions.
    QString insertSql(const Notice &n, const QString &key, const QString &month) const;
};
