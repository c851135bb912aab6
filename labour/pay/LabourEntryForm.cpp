/*
 * Runs an entry screen of three linked lists: departments, the labourers of the current department
 * and the entries of the current labourer. A move in one list closes and reloads those below it,
 * and m_loading keeps the scroll handlers quiet while the data sets are closed and opened. A
 * derived screen must call buildDetail, set m_monthEdit and supply detailSql before anything is
 * searched or entered. Saving and deleting commit to the database first and then bring the listed
 * row up to date without a new query.
 */
#include "labour/pay/LabourEntryForm.h"

#include "database/procs/common/LabourSql.h"
#include "database/procs/labour/pay/LabourMonth.h"
#include "database/procs/labour/records/ListConditions.h"
#include "framework/binding/Binding.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/MsgBox.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/RadioGroup.h"

#include <QApplication>
#include <QDate>
#include <QHBoxLayout>

using namespace insa;
using forms::Builder;
namespace pay = insa::labour::pay;

// Builds the search line and the first two lists; the third has to wait for buildDetail, since its
// columns depend on the screen.
LabourEntryForm::LabourEntryForm(QWidget *parent, const Settings &settings)
    : TfrmRecordForm(parent)
    , m_settings(settings)
{
    Builder s(panSearch);
    m_selection = LabourSelection::build(s, true);
    medOptBgnDate = m_selection.medOptBgnDate;
    medOptEndDate = m_selection.medOptEndDate;
    chbDate_Stan = m_selection.chbDate_Stan;
    rgpSelectData = m_selection.rgpSelectData;
    edtS_Name = m_selection.edtS_Name;
    edtBirth_Day = m_selection.edtBirth_Day;

    cdsDept = Builder::dataSet(this, QStringLiteral("cdsDept"));
    cdsLabour = Builder::dataSet(this, QStringLiteral("cdsLabour"));
    // The grids stand side by side in this row in the order they are added, so buildDetail puts
    // the entries to the right of the labourers.
    m_dispRow = new QHBoxLayout;
    panDisp->contentLayout()->addLayout(m_dispRow, 1);
    Builder disp(panDisp, m_dispRow);
    rdgDept = disp.grid(QStringLiteral("rdgDept"), cdsDept, { { "R_NAME", "부서", 150 }, { "LABCNT", "인원", 40 } });
    rdgDept->setMaximumWidth(215);
    rdgLabour = disp.grid(QStringLiteral("rdgLabour"), cdsLabour,
        { { "DEPT_NAME", "부서명", 80 }, { "CLAS_NAME", "노무등급", 60 }, { "LAB_K_NAME", "이름", 60 },
            { "CONT_NAME", "계약종류", 60 }, { "RESINO", "주민등록번호", 105 }, { "LAB_SEX", "성별", 35 },
            { "LAB_BGN_DATE", "계약일자", 80 } });
    rdgLabour->setMaximumWidth(360);
    for (widgets::Grid *g : { rdgDept, rdgLabour })
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);

    AllowPrint = AllowPreview = AllowExcel = 0;
    for (QWidget *button : { bbtPrint, bbtPreview, bbtExcel })
        button->hide();
    if (m_settings.stanHandler)
        connect(chbDate_Stan, &QCheckBox::clicked, this, widgets::handler(this, [this] { chbDate_StanClick(); }));
    // Opening or closing a data set can move its cursor. Without the m_loading test a
    // half-finished reload would start another one.
    connect(cdsDept, &data::DataSet::afterScroll, this, widgets::handler(this, [this] {
        if (!m_loading)
            deptRowChange();
    }));
    connect(cdsLabour, &data::DataSet::afterScroll, this, widgets::handler(this, [this] {
        if (!m_loading)
            labourerRowChange();
    }));
}

// To be called once from the derived constructor: cdsDetail is null until then, and the methods
// below use it without a test.
void LabourEntryForm::buildDetail(
    const QString &gridName, const QString &dataSetName, const QVector<widgets::GridColumn> &columns)
{
    cdsDetail = Builder::dataSet(this, dataSetName);
    Builder disp(panDisp, m_dispRow);
    rdgDetail = disp.grid(gridName, cdsDetail, columns);
    rdgDetail->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SetRecordList(cdsDetail, rdgDetail);
    // A labourer without entries must keep an open, empty list, because DoAdd refuses to start on
    // a closed one.
    CloseEmptyList = false;
    // A new row starts from the month edits of the row shown.
    ClearInputOnNew = false;
}

void LabourEntryForm::cdsDefAfterScroll()
{
    // During editing the month edit holds what the user typed; detailRowChange would overwrite it
    // with the stored month.
    if (!m_loading && !cdsDetail->isEditing())
        detailRowChange();
}

Builder LabourEntryForm::inputBuilder()
{
    panInput->setFixedWidth(260);
    Builder in(panInput);
    in.captionWidth(70);
    return in;
}

widgets::MaskEdit *LabourEntryForm::addMonthEdit(Builder &builder, const QString &name, const QString &caption)
{
    // The mask keeps the dash in the text, unlike the search edits of the cost screens; monthOf
    // looks for it in fifth place.
    return builder.maskEdit(name, caption, QStringLiteral("9999-99;1;_"), 70);
}

widgets::DBEdit *LabourEntryForm::addDbEdit(
    Builder &builder, const char *name, const char *caption, const char *field, int width)
{
    return builder.dbEdit(QLatin1String(name), QString::fromUtf8(caption), cdsDetail, QLatin1String(field), width);
}

void LabourEntryForm::FormCreate()
{
    TfrmRecordForm::FormCreate();
    InitFormControls(this);
    m_selection.reset();
    SetButtonState();
}

// Empty when no labourer is listed or the field is unknown; callers take an empty LAB_NO as nobody
// selected.
QString LabourEntryForm::labourer(const char *field) const
{
    const data::Field *f
        = cdsLabour->isActive() && !cdsLabour->isEmpty() ? cdsLabour->findField(QLatin1String(field)) : nullptr;
    return f ? f->asString() : QString();
}

QString LabourEntryForm::detail(const QString &field) const
{
    // Editing is asked for as well as emptiness, so that the first new row of an empty list can
    // already be read.
    const data::Field *f = cdsDetail->isActive() && (cdsDetail->isEditing() || !cdsDetail->isEmpty())
        ? cdsDetail->findField(field)
        : nullptr;
    return f ? f->asString() : QString();
}

// A field the list does not have is passed over, so DoSave can set OCCUMONT whether or not a
// screen's query returns it.
void LabourEntryForm::setDetail(const QString &field, const QString &value)
{
    if (data::Field *f = cdsDetail->findField(field))
        f->setAsString(value);
}

// An empty result stands for a month not properly typed, and DoSave refuses it.
QString LabourEntryForm::monthOf(const widgets::MaskEdit *edit)
{
    const QString text = edit->text().trimmed();
    // 'YYYY-MM' as typed; the month followed by "-01" must be a date.
    if (text.size() != 7 || text.at(4) != u'-')
        return {};
    return pay::LabourMonth::of(text).month;
}

void LabourEntryForm::chbDate_StanClick()
{
    m_selection.stanClicked();
}

// ---- Search

labour::ListConditions LabourEntryForm::conditions()
{
    // The birth date narrows the counts and the list alike.
    return m_selection.conditions(*this);
}

void LabourEntryForm::DoSearch()
{
    const labour::ListConditions c = conditions();
    // Checked before anything is closed, so a refused search leaves the former lists in place.
    if (!m_selection.checkDates(*this, c))
        return;
    m_loading = true;
    cdsDetail->close();
    cdsLabour->close();
    // With leaveOutType4 the count statement becomes the inner table X, and departments that have
    // type '4' on the end date are left out, first and last day of the type's period included. The
    // order is given again outside because the order of an inner query is not binding. :pEND_DATE
    // gets its value from BindListConditions, like the other conditions.
    QString sql = labour::LabDeptCountSql(c, m_settings.deptColumn, QStringLiteral("Y"));
    if (m_settings.leaveOutType4)
        sql = QStringLiteral("SELECT X.* FROM (%1) X WHERE NOT EXISTS (SELECT 1 FROM QA160MS_DATE T4 WHERE "
                             "T4.DEPT_CODE = X.DEPT_CODE AND T4.DEPT_TYPE = '4' AND :pEND_DATE BETWEEN T4.BGN_DATE "
                             "AND T4.END_DATE) ORDER BY X.SORT_ORD, X.DEPT_CODE")
                  .arg(sql);
    db::Query q(dbsDB(), sql);
    labour::BindListConditions(q, c);
    q.exec();
    cdsDept->open(q);
    // Released before first(), so that moves of the cursor count again.
    m_loading = false;
    if (!cdsDept->isEmpty())
        cdsDept->first();
    // Called for an empty result too: it then finds no department and clears the lists and edits
    // below.
    deptRowChange();
}

// Reloads the labourers of the current department and passes on to labourerRowChange. With no
// department the query is skipped, but the chain still runs to its end, so no entries of the
// former selection stay on screen.
void LabourEntryForm::deptRowChange()
{
    m_loading = true;
    cdsDetail->close();
    cdsLabour->close();
    RecordCount = 0;
    const QString path = cdsDept->isActive() && !cdsDept->isEmpty()
        ? cdsDept->fieldByName(QStringLiteral("R_CODE")).asString()
        : QString();
    if (!path.isEmpty()) {
        const labour::ListConditions c = conditions();
        const QString resino = m_settings.sexDigit ? labour::ResiNoSexDigitSql(QStringLiteral("MAI.RESI_NO"))
                                                   : labour::ResiNoMaskedSql(QStringLiteral("MAI.RESI_NO"));
        // The extra columns go into the statement as they are, after a comma that is added only
        // when there are some; they must therefore be a valid select list without a leading comma.
        // The aliases MAI and LT come from the members' FROM part, and Q from the join passed to
        // it.
        db::Query q(dbsDB(),
            QStringLiteral("SELECT MAI.LAB_NO, LT.R_CODE, LT.DEPT_NAME, MAI.LAB_BGN_DATE, MAI.LAB_CLAS, "
                           "Q.DETAIL_NAME AS CLAS_NAME, %1 AS RESINO, MAI.LAB_K_NAME, %2 AS CONT_NAME, "
                           "(CASE MAI.LAB_SEX WHEN 'M' THEN '남' WHEN 'F' THEN '여' END) AS LAB_SEX%3")
                    .arg(resino, labour::ContNameSql(QStringLiteral("MAI.CONT_TYPE")),
                        m_settings.extraLabourerColumns.isEmpty()
                            ? QString()
                            : QStringLiteral(", ") + m_settings.extraLabourerColumns)
                + labour::LabDeptMembersFromSql(c, m_settings.deptColumn, QStringLiteral("Y"),
                    QStringLiteral("LEFT JOIN ZX010MS Q ON Q.HEAD = 'Q051' AND Q.DETAIL = MAI.LAB_CLAS"))
                + QStringLiteral("ORDER BY LT.SORT_ORD, Q.ITEM15, MAI.LAB_K_NAME, MAI.LAB_NO"));
        labour::BindListConditions(q, c);
        labour::BindDeptPath(q, path);
        q.exec();
        cdsLabour->open(q);
    }
    m_loading = false;
    if (cdsLabour->isActive() && !cdsLabour->isEmpty())
        cdsLabour->first();
    labourerRowChange();
}

// Loads the entries of the current labourer with the screen's own statement, which must take
// :pLAB_NO. Without a labourer the list stays closed, yet the steps after loading still run.
void LabourEntryForm::labourerRowChange()
{
    m_loading = true;
    cdsDetail->close();
    const QString lab = labourer("LAB_NO");
    if (!lab.isEmpty()) {
        db::Query q(dbsDB(), detailSql());
        q.bind(QStringLiteral("pLAB_NO"), lab);
        q.exec();
        cdsDetail->open(q);
        SetNumericFormats(cdsDetail);
    }
    m_loading = false;
    if (cdsDetail->isActive() && !cdsDetail->isEmpty())
        cdsDetail->first();
    // The hooks are called without a labourer or entry as well, so a derived screen has to cope
    // with empty values here.
    labourerShown();
    detailRowChange();
    CountList();
    SetButtonState();
}

void LabourEntryForm::detailRowChange()
{
    const bool row = cdsDetail->isActive() && !cdsDetail->isEmpty();
    // The month edit is not bound to the data set, so it is filled by hand for each row, and
    // emptied when there is none.
    if (m_monthEdit)
        m_monthEdit->setText(row ? pay::LabourMonth::of(detail(m_settings.monthColumn)).shown() : QString());
    showDetailExtra(row);
}

// ---- Record hooks

void LabourEntryForm::DoAdd()
{
    if (labourer("LAB_NO").isEmpty() || !cdsDetail->isActive()) {
        MsgBox(QStringLiteral("입력할 사람을 선택하세요."), QStringLiteral("입력오류"), MsgError);
        Mode = 1;
        SetButtonState();
        return;
    }
    // A new row has no stored key, so DoSave finds no month being left and checks only the month
    // written.
    m_oldKey.clear();
    TfrmRecordForm::DoAdd();
    // Set after the base has started the new row, so that the current month replaces the month of
    // the row shown before.
    m_monthEdit->setText(QDate::currentDate().toString(QStringLiteral("yyyy-MM")));
    m_monthEdit->setFocus(Qt::OtherFocusReason);
}

void LabourEntryForm::DoEdit()
{
    if (!cdsDetail->isActive() || cdsDetail->isEmpty()) {
        Mode = 1;
        SetButtonState();
        return;
    }
    // The stored key is noted before editing starts, because the month is part of what may be
    // changed. When an entry moves from 2024-03 to 2024-04, saveInputRow needs the old key to find
    // the row.
    m_oldKey.clear();
    for (const QString &k : m_settings.table.keyColumns)
        m_oldKey.append({ k, detail(k) });
    TfrmRecordForm::DoEdit();
    m_monthEdit->setFocus(Qt::OtherFocusReason);
}

// True means that the action is refused and the user has been told. Without closedMonthRule
// nothing is asked and nothing refused.
bool LabourEntryForm::refuseClosed(const QString &month, pay::InputAction action)
{
    if (!m_settings.closedMonthRule)
        return false;
    const QString refusal = pay::closedMonthRefusal(dbsDB(), month, action);
    if (refusal.isEmpty())
        return false;
    MsgBox(refusal, QStringLiteral("작업불가"), MsgError);
    return true;
}

void LabourEntryForm::DoSave()
{
    // The edit being typed in reaches the row first.
    if (QWidget *focused = QApplication::focusWidget(); focused && panInput->isAncestorOf(focused))
        ControlExit(focused);
    if (!cdsDetail->isEditing())
        return;
    // Asks the bound controls to write their contents into the row; detail() below would otherwise
    // read old values.
    Q_EMIT cdsDetail->updateRecord();
    const QString month = monthOf(m_monthEdit);
    if (month.isEmpty()) {
        Refuse(m_monthEdit, QStringLiteral("적용월을 제대로 입력하세요"), QStringLiteral("입력오류"));
        return;
    }
    // The derived screen's own checks; on false the save ends with the row still being edited.
    if (!checkExtra(month))
        return;
    pay::ColumnValues values;
    // The labourer and the month come from the list and the month edit, not from the row, where a
    // new entry may not hold them yet. The other columns are read from the row.
    for (const QString &c : m_settings.table.keyColumns + m_settings.table.valueColumns) {
        if (c == u"LAB_NO")
            values.append({ c, labourer("LAB_NO") });
        else if (c == m_settings.monthColumn)
            values.append({ c, month });
        else
            values.append({ c, detail(c) });
    }
    // Runs once all columns are present, so a derived screen can change or complete them before
    // they are written.
    adjustValues(values);
    // Neither the month written nor the month the row leaves may be closed.
    QString oldMonth;
    // Stays empty for a new row. For an entry moved from March to April, April is checked first
    // and then March, and either one can stop the save.
    for (const auto &[k, v] : m_oldKey)
        if (k == m_settings.monthColumn)
            oldMonth = v;
    if (refuseClosed(month, pay::InputAction::Save)
        || (!oldMonth.isEmpty() && refuseClosed(oldMonth, pay::InputAction::Save)))
        return;

    db::Connection &db = dbsDB();
    // beginIfNone joins a transaction that is already open; the commit then ends that one, with
    // whatever else it holds.
    db.beginIfNone();
    pay::saveInputRow(db, m_settings.table, values, m_oldKey, { SessionEmpNo, LocalIP });
    db.commit();

    // The list is not read again, so the values that no bound edit supplies are put into the row
    // here. OCCUMONT takes the month as typed, with its dash.
    setDetail(QStringLiteral("LAB_NO"), labourer("LAB_NO"));
    setDetail(m_settings.monthColumn, month);
    setDetail(QStringLiteral("OCCUMONT"), m_monthEdit->text().trimmed());
    // Before post, while the row can still be changed, so that a derived screen can fill in fields
    // shown from other tables.
    afterSave(values);
    cdsDetail->post();
    m_oldKey.clear();
    CountList();
    // Set only at the very end; the returns above leave SaveOk as it was.
    SaveOk = 1;
}

// Deletes the current entry after a question and the check of its month. SaveOk is set at the
// start, so it is 1 even when there is nothing to delete or the user declines.
void LabourEntryForm::DoDelete()
{
    SaveOk = 1;
    if (!cdsDetail->isActive() || cdsDetail->isEmpty())
        return;
    if (MsgBox(QStringLiteral("선택된 자료를 삭제하시겠습니까?"), QStringLiteral("삭제"), MsgQuestion) != MsgYes)
        return;
    if (refuseClosed(detail(m_settings.monthColumn), pay::InputAction::Delete))
        return;
    pay::ColumnValues key;
    // The key is read from the row before deleteRecord removes it.
    for (const QString &k : m_settings.table.keyColumns)
        key.append({ k, detail(k) });
    db::Connection &db = dbsDB();
    db.beginIfNone();
    pay::deleteInputRow(db, m_settings.table, key);
    db.commit();
    cdsDetail->deleteRecord();
    // Shows the entry that is current after the deletion, or empties the month edit when that was
    // the last one.
    detailRowChange();
    CountList();
}
