/*
 * Runs the search, edit, save and delete cycle of a list of employee rows, leaving the statements
 * and their values to the derived screen. The derived screen builds its controls through
 * AddSearchEmployee and SetEmployeeList before FormCreate runs, because FormCreate uses the
 * controls and lists they set. KeepKey remembers the stored key when editing starts, and DoSave
 * then checks, writes, completes the local row and commits, in that order. Mode 3 marks a new row
 * and selects the INSERT.
 */
#include "payroll/run/ExtraRecordForm.h"

#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/ScreenGate.h"
#include "framework/lib/Validation.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "framework/settings/SettingsKit.h"
#include "payroll/run/ExtraImports.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"

using namespace insa;
using forms::Builder;
using settings::column;

const int TfrmExtraRecordForm::WholeNumberFlags = NumNotEmpty | NumZeroAllowed | NumMinus | NumComma;
const int TfrmExtraRecordForm::DayCountFlags = NumNotEmpty | NumZeroAllowed | NumComma;

TfrmExtraRecordForm::TfrmExtraRecordForm(QWidget *parent, const QString &name, const QString &title)
    : TfrmRecordForm(parent)
{
    setObjectName(name);
    setWindowTitle(title);
    settings::dropButton(bbtPrint);
    settings::dropButton(bbtPreview);
}

void TfrmExtraRecordForm::AddSearchEmployee(Builder &line)
{
    edtSearchEMP_NO = line.edit(QStringLiteral("edtSearchEMP_NO"), QStringLiteral("사원번호"), 70, 8);
    ppwSearchEMP_NO = line.add<TPopupBtn>(QStringLiteral("ppwSearchEMP_NO"));
    wlbSearchEMP_K_NAME = line.label(QStringLiteral("wlbSearchEMP_K_NAME"), QString());
    wlbSearchEMP_K_NAME->setMinimumWidth(60);
}

Builder TfrmExtraRecordForm::SetEmployeeList(const QVector<widgets::GridColumn> &columns)
{
    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    rgrDef = Builder(panDisp).grid(QStringLiteral("rgrDef"), cdsDef,
        QVector<widgets::GridColumn> {
            column(QStringLiteral("EMP_NO"), QStringLiteral("사원번호"), 70, Qt::AlignCenter),
            column(QStringLiteral("EMP_K_NAME"), QStringLiteral("성명"), 60),
            column(QStringLiteral("EMP_AFF_DEPT_NAME"), QStringLiteral("부서"), 110),
            column(QStringLiteral("EMP_POS_NAME"), QStringLiteral("직위"), 50),
            column(QStringLiteral("EMP_CLS_NAME"), QStringLiteral("직급"), 50) }
            + columns);
    // The employee number and name stay in view while the other columns scroll.
    rgrDef->setFixedColumns(2);
    SetRecordList(cdsDef, rgrDef);
    LookupCodesOnExit = true;
    connect(cdsDef, &data::DataSet::afterInsert, this, widgets::handler(this, [this] { InitNewRecord(this, cdsDef); }));

    Builder in(panInput);
    in.captionWidth(80);
    Builder emp = in.row();
    dedEMP_NO
        = emp.dbEdit(QStringLiteral("dedEMP_NO"), QStringLiteral("사원  번호"), cdsDef, QStringLiteral("EMP_NO"), 70);
    dedEMP_NO->setMaxLength(8);
    ppwEMP_NO = emp.add<TPopupBtn>(QStringLiteral("ppwEMP_NO"));
    dedEMP_K_NAME = emp.dbEdit(QStringLiteral("dedEMP_K_NAME"), QString(), cdsDef, QStringLiteral("EMP_K_NAME"));
    // Both lists are assigned, not appended to, so a screen adds its own key or name controls
    // after this call.
    KeyControls = { dedEMP_NO, ppwEMP_NO };
    NameControls = { dedEMP_K_NAME };
    return in;
}

widgets::Button *TfrmExtraRecordForm::AddImport(const QString &name, const QString &caption, void (*import)(QWidget *))
{
    widgets::Button *b = addBarButton(name, caption);
    connect(b, &QAbstractButton::clicked, this, widgets::handler(this, [this, import] { import(this); }));
    return b;
}

void TfrmExtraRecordForm::FormCreate()
{
    TfrmRecordForm::FormCreate();
    SetKeyControls(KeyControls);
    AllowPrint = AllowPreview = 0;
    OnChange(edtSearchEMP_NO) = [this](QObject *sender) { ClearCodeName(this, qobject_cast<QWidget *>(sender)); };
    InitFormControls(this, edtSearchEMP_NO);
    // PrepareScreen runs after the HR check has passed. If either returns false, the look-ups
    // below stay unset and the input state is not started.
    if (!CheckHrScreen(this) || !PrepareScreen())
        return;
    SetEmpPopup(ppwSearchEMP_NO, {}, 646, 2, {}, false, {}, {}, {}, 2);
    // New rows are picked among employees without a retirement date; the search look-up above has
    // no such condition, so rows of retired employees can still be found.
    SetEmpPopup(ppwEMP_NO, SqlExpr(" and EMP_RET_DATE is null "), RightAffiliation, 2, {}, false, {}, {}, {}, 2);
    SetInputState(0);
}

QString TfrmExtraRecordForm::field(const char *name) const
{
    return cdsDef->fieldByName(QLatin1String(name)).asString().trimmed();
}

void TfrmExtraRecordForm::InputStateSet(int)
{
    for (QWidget *w : NameControls)
        SetControlEditable(w, true, true);
    AllowExcel = 0;
    if (Mode != 0) {
        // Adding needs just the affiliation right, while Excel also needs an open list.
        AllowAdd = HasDeptRight(RightAffiliation, QString()) ? 1 : 0;
        AllowExcel = cdsDef->isActive() && HasDeptRight(RightAffiliation, QString()) ? 1 : 0;
    }
}

void TfrmExtraRecordForm::DoSearch()
{
    SetInputState(0);
    cdsDef->close();
    db::Query q(dbsDB(), SearchSQL());
    BindSearch(q);
    q.exec();
    cdsDef->open(q);
    // The query is closed here, so cdsDef must hold its rows by now. SearchOpened then runs before
    // the state changes to browsing.
    q.close();
    SearchOpened();
    SetInputState(1);
    cdsDefAfterScroll();
}

void TfrmExtraRecordForm::DoAdd()
{
    KeepKey(false);
    TfrmRecordForm::DoAdd();
}

void TfrmExtraRecordForm::DoEdit()
{
    // The key is taken before editing starts, while the row still holds its stored values; the
    // update can then find the row even if a key field is changed.
    KeepKey(true);
    TfrmRecordForm::DoEdit();
}

bool TfrmExtraRecordForm::RowExists(const QString &sql, std::initializer_list<std::pair<const char *, QString>> values)
{
    db::Query q(dbsDB(), sql);
    for (const auto &[name, value] : values)
        q.bind(QLatin1String(name), value);
    q.exec();
    return q.next();
}

void TfrmExtraRecordForm::DoSave()
{
    // Text still being typed is moved into the row first, since the checks and BindSave may read
    // the fields.
    for (widgets::DBEdit *e : SaveEdits)
        e->updateField();
    const QString empNo = field("EMP_NO");
    // The required length comes from the database column: with a width of 8, a number of 7
    // characters is refused.
    const int empWidth = dbsDB().columnSize(EmpTable, QStringLiteral("EMP_NO"));
    if (empNo.size() != empWidth) {
        Refuse(dedEMP_NO, QStringLiteral("사원번호(%1자리)를 제대로 입력하세요.").arg(empWidth),
            QStringLiteral("입력오류"));
        return;
    }
    // Taken once, because Mode goes back to 1 before this method ends.
    const bool inserting = Mode == 3;
    if (!CheckSave(empNo, inserting))
        return;
    dbsDB().beginIfNone();
    db::Query row(dbsDB(), inserting ? InsertSQL() : UpdateSQL());
    BindSave(row, empNo, inserting);
    forms::bindAudit(row);
    row.exec();
    // The local row is completed and posted after the statement has succeeded; if exec throws, it
    // is left unposted and SaveOk is not set.
    if (cdsDef->isEditing()) {
        CompleteRow();
        payroll::refillEmployeeNames(cdsDef, empNo);
        cdsDef->post();
    }
    dbsDB().commit();
    SaveOk = 1;
    Mode = 1;
    SetInputState(1);
}

void TfrmExtraRecordForm::DoDelete()
{
    if (MsgBox(DeleteText() + QStringLiteral("\r\r삭제 하시겠습니까?"), QStringLiteral("삭제"), MsgQuestion) != MsgYes)
        return;
    dbsDB().beginIfNone();
    db::Query q(dbsDB(), DeleteSQL());
    BindDelete(q);
    q.exec();
    // The row leaves the list after the database delete has run, so a failing statement keeps it
    // on screen.
    cdsDef->deleteRecord();
    dbsDB().commit();
    SaveOk = 1;
    SetInputState(1);
}

void TfrmExtraRecordForm::ControlKeyPress(QWidget *control, QChar &key)
{
    // The filter gets the text as it stands before the key, which lets it judge the new character
    // against what is already typed.
    if (NumberEdit && control == NumberEdit)
        NumberKeyFilter(NumberEdit->text(), key, WholeNumberFlags);
    TfrmRecordForm::ControlKeyPress(control, key);
}
