/*
 * Lists, edits, deletes and imports insurance notice amounts held per person and month, with one
 * database table behind each tab. Table names, SQL fragments, wording and widths come from the
 * `rows` description handed to the constructor, so the code itself stays neutral about how a
 * person's key is stored or shown. Searching, saving, deleting and importing work on the notice
 * that active() picks by the current tab. DoEdit notes the row's old key and month, and DoSave
 * later finds the row by them. After a change the list is read again through lpMain_Select, which
 * also appends a total row that exists in the dataset but in no table.
 */
#include "workforce/InsuranceNoticeForm.h"

#include "database/procs/payroll/Months.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/TotalRow.h"
#include "framework/lookup/PopupBtn.h"
#include "framework/settings/SettingsKit.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/MaskEdit.h"
#include "workforce/WorksheetImport.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace insa;
using forms::Builder;
using settings::column;

namespace {

// Both the label written into the key column of the total row and the text onTotalRow() looks for,
// so the two uses must stay the same.
const QString kNoticeTotal = QStringLiteral("합계");
const QString kNoticeBlank = QStringLiteral("　");
const QString kNoticeImportCaption = QStringLiteral("Data Import 오류");
const QString kMonth = QStringLiteral("PAY_YM");
// Column alias under which lpMain_Select carries the key as the table holds it; the grid has no
// column for it.
const QString kStoredKey = QStringLiteral("STORED_KEY");

} // namespace

// Pairs the three fixed amount columns and captions with the caller's tables and stems by
// position. The tab at `appliedTab` gets the "적용" captions; an index outside 0 to 2 leaves all
// three with the plain ones. A list shorter than three yields empty strings through value()
// instead of failing.
QList<payroll::NoticeKind> payroll::noticeKinds(const QStringList &tables, const QStringList &stems, int appliedTab)
{
    const QString amounts[]
        = { QStringLiteral("HEALTH_AMT"), QStringLiteral("RETIRE_AMT"), QStringLiteral("EMPLOY_AMT") };
    const QString captions[] = { QStringLiteral("건강보험"), QStringLiteral("국민연금"), QStringLiteral("고용보험") };
    QList<NoticeKind> kinds;
    for (int i = 0; i < 3; ++i) {
        const bool applied = i == appliedTab;
        kinds << NoticeKind { tables.value(i), amounts[i], stems.value(i), captions[i],
            applied ? QStringLiteral("적용월") : QStringLiteral("해당월"),
            applied ? QStringLiteral("적용금액") : QStringLiteral("금액") };
    }
    return kinds;
}

// Builds the search field, the import bar and, for each kind in `rows`, a tab with its own
// dataset, grid and input panel. Notices are appended in the same order as the tabs, which is what
// lets active() use the tab index directly.
InsuranceNoticeForm::InsuranceNoticeForm(QWidget *parent, const payroll::NoticeRows &rows)
    : TfrmRecordForm(parent)
    , rows(rows)
{
    setWindowTitle(QStringLiteral("4대보험 고지내역"));
    settings::dropButton(bbtPrint);
    settings::dropButton(bbtPreview);
    const payroll::NoticeWidths &w = rows.widths;

    Builder s(panSearch);
    medSearchMonth = s.maskEdit(rows.names.search, QStringLiteral("조회년월"), QStringLiteral("9999-99;0;_"), 60);
    panSearch->contentLayout()->addStretch(1);

    Builder disp(panDisp);
    Builder bar = disp.row();
    edtImportMonth = bar.edit(rows.names.import, QStringLiteral("적용월"), 60, 6);
    bbtExcelImport = bar.button(QStringLiteral("bbtExcelImport"), QStringLiteral("Excel Import"));
    bbtExcelImport->setFixedWidth(110);
    pgcMain = disp.add<QTabWidget>(QStringLiteral("pgcMain"));
    disp.layout()->setStretchFactor(pgcMain, 1);

    for (const payroll::NoticeKind &k : rows.kinds) {
        Notice n;
        n.table = k.table;
        n.amount = k.amount;
        auto *sheet = new widgets::Panel(pgcMain);
        sheet->setObjectName(rows.names.sheet.arg(k.stem));
        auto *layout = new QVBoxLayout(sheet);
        layout->setContentsMargins(2, 2, 2, 2);
        sheet->setContentLayout(layout);
        pgcMain->addTab(sheet, k.caption);
        n.cds = Builder::dataSet(this, rows.names.dataSet.arg(k.stem));
        widgets::GridColumn amount = column(n.amount, QStringLiteral("적용금액"), w.listAmount, Qt::AlignRight);
        amount.format = QStringLiteral("#,##0");
        n.grid = Builder(sheet).grid(rows.names.grid.arg(k.stem), n.cds,
            { column(rows.key, rows.keyCaption, w.listKey, Qt::AlignCenter),
                column(rows.name, QStringLiteral("성명"), w.listName),
                column(kMonth, QStringLiteral("적용월"), w.listMonth, Qt::AlignCenter), amount });

        n.input = Builder(panInput).panel(rows.names.input.arg(k.stem));
        Builder in(n.input);
        in.captionWidth(w.inputCaption);
        Builder person = in.row();
        const QString prefix = rows.names.editPrefix.arg(k.stem);
        n.dedKey = person.dbEdit(prefix + rows.names.keyEdit, rows.keyCaption, n.cds, rows.key, w.key);
        n.dedKey->setMaxLength(w.keyLength);
        n.ppwKey = person.add<TPopupBtn>(QStringLiteral("ppw") + k.stem + rows.names.keyEdit);
        // Without a name caption the name shares the line of the key and its popup button; with
        // one it gets a line of its own.
        n.dedName = rows.nameCaption.isEmpty()
            ? person.dbEdit(prefix + rows.names.nameEdit, QString(), n.cds, rows.name)
            : in.dbEdit(prefix + rows.names.nameEdit, rows.nameCaption, n.cds, rows.name, w.name);
        // The name comes from the joined people source and is not among the columns DoSave writes.
        n.dedName->setReadOnly(true);
        n.dedMonth = in.dbEdit(prefix + kMonth, k.monthCaption, n.cds, kMonth, w.month);
        n.dedMonth->setMaxLength(6);
        n.dedAmount = in.dbEdit(prefix + n.amount, k.amountCaption, n.cds, n.amount, w.amount);
        n.dedAmount->setAlignment(Qt::AlignRight);
        AddRecordPage(sheet, n.cds, n.grid, n.input);
        notices << n;
    }
    CloseRecordListsAtBrowseEnd();
    // A tab without notices keeps its list open.
    CloseEmptyList = false;
    // Connected after the loop because QTabWidget already emits currentChanged when its first tab
    // is added, when `notices` would still be empty and active() would have nothing to return.
    connect(pgcMain, &QTabWidget::currentChanged, this, widgets::handler(this, &InsuranceNoticeForm::pgcMainChange));
    // The list is read again even when the import was refused, since lpExcelImport reports no
    // result.
    connect(bbtExcelImport, &QAbstractButton::clicked, this, widgets::handler(this, [this] {
        lpExcelImport();
        lpMain_Select();
    }));
}

void InsuranceNoticeForm::FormCreate()
{
    TfrmRecordForm::FormCreate();
    AllowPrint = AllowPreview = 0;
    InitFormControls(this, nullptr);
}

// Sets the month first, because pgcMainChange may search at once with it.
void InsuranceNoticeForm::start(const QString &month)
{
    medSearchMonth->setText(month);
    pgcMainChange();
}

// Here the text is bound unchanged. DoSave passes true for a newly typed key and false for the key
// of an existing row, and refuses the input with `rows.badKey` when the result is empty.
QString InsuranceNoticeForm::boundKey(const QString &text, bool) const
{
    return text;
}

// An empty result tells DoSave to look for the saved row by the key it already has.
QString InsuranceNoticeForm::shownKey(const QString &) const
{
    return {};
}

// Narrows validMonth to the ASCII digits 0 to 9, so other Unicode digits, such as full-width ones,
// are refused. The digit test alone is true for an empty text, so that case rests on validMonth.
bool payroll::isNoticeMonth(const QString &text)
{
    return payroll::validMonth(text)
        && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Checks the second cell, the month, and returns the message for a bad one or an empty text when
// there is no objection. A row with fewer cells is judged as having an empty month.
QString InsuranceNoticeForm::importRefusal(const QStringList &cells) const
{
    if (!payroll::isNoticeMonth(cells.value(1).trimmed()))
        return u' ' + rows.badMonth;
    return {};
}

// The result is placed after JOIN in lpMain_Select under the alias B, so it must offer the key and
// name columns. The notice's table is passed in but makes no difference here.
QString InsuranceNoticeForm::peopleSql(const QString &) const
{
    return rows.peopleSql;
}

// The index is clamped, so a tab index of -1 gives the first notice. There must be at least one
// notice; SetButtonState checks that before it gets here.
InsuranceNoticeForm::Notice &InsuranceNoticeForm::active()
{
    return notices[qBound(0, pgcMain->currentIndex(), int(notices.size()) - 1)];
}

// Tests for the browse state first, so a key being typed into a row under edit is never taken for
// the total label.
bool InsuranceNoticeForm::onTotalRow()
{
    const Notice &n = active();
    return n.cds->isActive() && !n.cds->isEmpty() && n.cds->state() == data::DataSet::State::Browse
        && n.cds->fieldByName(rows.key).asString() == kNoticeTotal;
}

void InsuranceNoticeForm::SetButtonState()
{
    TfrmRecordForm::SetButtonState();
    // The total row is no row of a table.
    if (!notices.isEmpty() && onTotalRow()) {
        bbtEdit->setEnabled(false);
        bbtDelete->setEnabled(false);
    }
    // Mode 2 is editing a stored row: its key stays locked then and is unlocked again in the other
    // modes, on all tabs and not just the current one.
    if (rows.keyFixedInEdit)
        for (Notice &n : notices) {
            n.dedKey->setEnabled(Mode != 2);
            n.ppwKey->setEnabled(Mode != 2);
        }
}

// Makes the tab's dataset the current list before anything is searched, and shows only that tab's
// input panel, as the panels share one parent. In mode 0 the tab changes without a search.
void InsuranceNoticeForm::pgcMainChange()
{
    SetCurrentList(active().cds);
    for (Notice &n : notices)
        n.input->setVisible(&n == &active());
    bbtExcelImport->setEnabled(true);
    if (Mode != 0)
        lpMain_Select();
}

// Reads the active table joined to the people source; being an inner join, it leaves out notices
// whose key has no match there. An empty month lists all months. Rows are sorted by the first
// column, the key as shown, then by month.
void InsuranceNoticeForm::lpMain_Select()
{
    Notice &n = active();
    const QString month = medSearchMonth->text().trimmed();
    // The stored key beside the shown one: an edit or a deletion finds its row by it (a protected
    // number is stored under an IV of its own and may be shown masked).
    QString sql = QStringLiteral("SELECT %1 AS %2, B.%3, A.PAY_YM, A.%4, A.%2 AS %7 FROM %5 A JOIN %6 B ON B.%2 = A.%2")
                      .arg(rows.keyShownSql.arg(QStringLiteral("A.") + rows.key), rows.key, rows.name, n.amount,
                          n.table, peopleSql(n.table), kStoredKey);
    if (!month.isEmpty())
        sql += QStringLiteral(" WHERE A.PAY_YM = :pPAY_YM");
    sql += QStringLiteral(" ORDER BY 1, A.PAY_YM");
    db::Query q(dbsDB(), sql);
    // Bound under the same condition that added the WHERE clause, so that the parameter exists in
    // the statement.
    if (!month.isEmpty())
        q.bind(QStringLiteral("pPAY_YM"), month);
    q.exec();
    n.cds->open(q);
    q.close();
    lib::TotalRow total;
    total.labelField = rows.key;
    total.label = kNoticeTotal;
    total.summed = { n.amount };
    total.fixed = { { rows.name, kNoticeBlank }, { kMonth, kNoticeBlank } };
    // The total goes in after the sorted rows, and the cursor is then put on the first row so that
    // the user does not start on the total.
    if (lib::appendTotalRow(*n.cds, total))
        n.cds->first();
    SetNumericFormats(n.cds);
    RefreshListState();
}

void InsuranceNoticeForm::DoSearch()
{
    lpMain_Select();
}

// Drops the key and month remembered from an earlier edit before the new row is opened.
void InsuranceNoticeForm::DoAdd()
{
    OldKey.clear();
    OldStoredKey.clear();
    OldPayYm.clear();
    TfrmRecordForm::DoAdd();
    active().dedKey->setFocus(Qt::OtherFocusReason);
}

void InsuranceNoticeForm::DoEdit()
{
    Notice &n = active();
    // Nothing can be stored for the total row, so the mode is set back to 1 and the buttons follow
    // it.
    if (onTotalRow()) {
        Mode = 1;
        SetButtonState();
        return;
    }
    // Taken before editing starts, because the month may be changed. Moving a notice from 202401
    // to 202402 must still find the row WHERE PAY_YM is 202401.
    OldKey = n.cds->fieldByName(rows.key).asString();
    OldStoredKey = n.cds->fieldByName(kStoredKey).asString();
    OldPayYm = n.cds->fieldByName(kMonth).asString();
    TfrmRecordForm::DoEdit();
    n.dedAmount->setFocus(Qt::OtherFocusReason);
}

// `key` and `month` are SQL expressions, not values: DoSave and the import each wrap the
// parameters in their own conversion. Whoever runs the statement must supply :pKEY, :pPAY_YM,
// :pAMT and the three U_ parameters.
QString InsuranceNoticeForm::insertSql(const Notice &n, const QString &key, const QString &month) const
{
    return QStringLiteral("INSERT INTO %1 (%2, PAY_YM, %3, U_EMP_NO, U_DATE, U_IP)"
                          " VALUES (%4, %5, TO_NUM(:pAMT), :pU_EMP_NO, :pU_DATE, :pU_IP)")
        .arg(n.table, rows.key, n.amount, key, month);
}

// Checks the input, writes one row in a transaction, then lists again. The checks come before
// beginIfNone, so refused input opens no transaction, and SaveOk is set only after the commit and
// the new search.
void InsuranceNoticeForm::DoSave()
{
    Notice &n = active();
    // The values below are read from the dataset, so text still sitting in the edits has to be
    // moved there first.
    for (widgets::DBEdit *e : { n.dedKey, n.dedMonth, n.dedAmount })
        e->updateField();
    const bool inserting = Mode == 3;
    const QString key = inserting || !rows.keyFixedInEdit ? n.cds->fieldByName(rows.key).asString().trimmed() : OldKey;
    const QString month = n.cds->fieldByName(kMonth).asString().trimmed();
    if (key.isEmpty())
        return settings::refuseInput(n.dedKey, QStringLiteral("사원번호를 반드시 입력하세요"));
    if (month.isEmpty())
        return settings::refuseInput(n.dedMonth, QStringLiteral("해당월을 입력하세요"));
    // A new row binds the key typed, a stored row the key it is stored under.
    const QString bound = inserting ? boundKey(key, true) : boundKey(OldKey, false);
    if (bound.isEmpty())
        return settings::refuseInput(n.dedKey, rows.badKey);
    if (!payroll::isNoticeMonth(month))
        return settings::refuseInput(n.dedMonth, rows.badMonth);
    dbsDB().beginIfNone();
    const QString storedKey = rows.keyStoredSql.arg(QStringLiteral(":pKEY"));
    db::Query row(dbsDB(),
        inserting
            ? insertSql(n, storedKey, QStringLiteral(":pPAY_YM"))
            : QStringLiteral("UPDATE %1 SET PAY_YM = :pPAY_YM, %2 = TO_NUM(:pAMT), U_EMP_NO = :pU_EMP_NO,"
                             " U_DATE = :pU_DATE, U_IP = :pU_IP WHERE %3 = :pSTORED_KEY AND PAY_YM = :pOLD_PAY_YM")
                  .arg(n.table, n.amount, rows.key));
    row.bindAll({ { "pPAY_YM", month }, { "pAMT", n.cds->fieldByName(n.amount).asString() } });
    // The two statements name different parameters: an insert binds the converted key, an update
    // the stored key and old month taken by DoEdit.
    if (inserting)
        row.bind(QStringLiteral("pKEY"), bound);
    else
        row.bind(QStringLiteral("pSTORED_KEY"), OldStoredKey).bind(QStringLiteral("pOLD_PAY_YM"), OldPayYm);
    forms::bindAudit(row);
    row.exec();
    n.cds->post();
    dbsDB().commit();
    // The list may show the key in another form than the one bound, and relist searches by the
    // shown form.
    const QString shown = shownKey(bound);
    relist(shown.isEmpty() ? key : shown, month);
    SaveOk = 1;
}

// Searches again and returns to the row with this key and month. With an empty key, or when the
// row is not listed, it goes to `recNo` instead; a notice saved for 202402 while the search month
// is 202401 is such a case.
void InsuranceNoticeForm::relist(const QString &key, const QString &month, int recNo)
{
    lpMain_Select();
    data::DataSet &ds = *active().cds;
    if (key.isEmpty() || !ds.locate(rows.key + u';' + kMonth, { key, month }))
        ds.setRecNo(recNo);
}

void InsuranceNoticeForm::DoDelete()
{
    Notice &n = active();
    if (onTotalRow())
        return;
    if (MsgBox(QStringLiteral("선택된 자료를 삭제하시겠습니까?"), QStringLiteral("삭제"), MsgQuestion) != MsgYes)
        return;
    dbsDB().beginIfNone();
    // Both columns are needed, since one person can have a notice in several months.
    db::Query q(
        dbsDB(), QStringLiteral("DELETE FROM %1 WHERE %2 = :pSTORED_KEY AND PAY_YM = :pPAY_YM").arg(n.table, rows.key));
    q.bindAll({ { "pSTORED_KEY", n.cds->fieldByName(kStoredKey).asString() },
        { "pPAY_YM", n.cds->fieldByName(kMonth).asString() } });
    q.exec();
    dbsDB().commit();
    // The row that took the deleted one's place.
    relist({}, {}, n.cds->recNo());
    SaveOk = 1;
}

// Loads a worksheet into the active tab's table, refusing when no month was typed or the table
// already has a row for it. The first three cells of a row feed :pKEY, :pPAY_YM and :pAMT in that
// order, so the order of `cellParams` is the column order of the sheet.
void InsuranceNoticeForm::lpExcelImport()
{
    Notice &n = active();
    const QString month = edtImportMonth->text().trimmed();
    if (month.isEmpty()) {
        MsgBox(QStringLiteral("입력할 기간을 입력하세요."), kNoticeImportCaption, MsgError);
        return;
    }
    db::Query has(dbsDB(), QStringLiteral("SELECT 1 FROM %1 WHERE PAY_YM = :pPAY_YM").arg(n.table));
    has.bind(QStringLiteral("pPAY_YM"), month);
    has.exec();
    if (has.next()) {
        MsgBox(QStringLiteral("자료가 존재 합니다."), kNoticeImportCaption, MsgError);
        return;
    }
    // Each row keeps the month of its own column B; the month typed only guards against loading a
    // month twice.
    payroll::WorksheetImport import;
    import.insertSql = insertSql(
        n, rows.importKeySql.arg(QStringLiteral(":pKEY")), rows.importMonthSql.arg(QStringLiteral(":pPAY_YM")));
    import.cellParams = { QStringLiteral("pKEY"), QStringLiteral("pPAY_YM"), QStringLiteral("pAMT") };
    import.keyColumn = 0;
    // Set only when `rows` asks for it; the failure column is then the key's column, the first of
    // the sheet.
    if (rows.importReportsKey)
        import.failureColumn = 0;
    import.checkRow = [this](const QStringList &cells) { return importRefusal(cells);
};
payroll::importWorksheet(this, dbsDB(), import);
}
