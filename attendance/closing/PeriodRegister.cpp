/*
 * Runs the shared search, entry and save steps of screens that keep dated periods per employee.
 * The constructor builds the search panel and the data set, while a derived screen adds the list
 * and employee row through buildGrid and buildEmployeeRow. searchPeriods fills cdsDef, which the
 * list and the input panel both show, and moves the input state from 0 to 1 around the load. A
 * save runs its own statements first and then hands over to postSavedPeriod, which updates the
 * shown row and commits.
 */
#include "attendance/closing/PeriodRegister.h"

#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/MsgBox.h"
#include "framework/lookup/PopupBtn.h"
#include "platform/data/DataSet.h"
#include "platform/db/Like.h"
#include "platform/db/Query.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/MaskEdit.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

using namespace insa;
using forms::Builder;

TfrmPeriodRegister::TfrmPeriodRegister(QWidget *parent, const QString &name, const QString &title)
    : TfrmRecordForm(parent)
{
    setObjectName(name);
    setWindowTitle(title);
    // Controls
    Builder s(panSearch);
    edtSearchEMP_NO = s.edit(QStringLiteral("edtSearchEMP_NO"), QStringLiteral("사원번호"), 80, 8);
    ppwSearchEMP_NO = s.add<TPopupBtn>(QStringLiteral("ppwSearchEMP_NO"));
    wlbSearchEMP_K_NAME = s.label(QStringLiteral("wlbSearchEMP_K_NAME"), QString());
    wlbSearchEMP_K_NAME->setMinimumWidth(80);
    grpSearchDate = s.add<QGroupBox>(QStringLiteral("grpSearchDate"));
    grpSearchDate->setTitle(QStringLiteral("조회일자"));
    auto *dateLayout = new QHBoxLayout(grpSearchDate);
    auto radio = [&](const char *name, const char *caption) {
        auto *r = new QRadioButton(QString::fromUtf8(caption), grpSearchDate);
        r->setObjectName(QLatin1String(name));
        dateLayout->addWidget(r);
        return r;
    };
    rbtSearchDateAll = radio("rbtSearchDateAll", "전체");
    rbtSearchDateBgn = radio("rbtSearchDateBgn", "시작일");
    rbtSearchDateEnd = radio("rbtSearchDateEnd", "종료일");
    medSearchDateFrom
        = s.maskEdit(QStringLiteral("medSearchDateFrom"), QString(), QStringLiteral("9999-99-99;1;_"), 90);
    lblSearchDateTilde = s.label(QStringLiteral("lblSearchDateTilde"), QStringLiteral("~"));
    medSearchDateTo = s.maskEdit(QStringLiteral("medSearchDateTo"), QString(), QStringLiteral("9999-99-99;1;_"), 90);

    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    // A shown row leaves the toolbar as it is.
    ScrollSetsState = false;
    // These stay null until buildEmployeeRow runs. InputStateSet uses the name edit in every
    // state, so the derived screen has to build the row before the first state change.
    dedEMP_NO = nullptr;
    ppwEMP_NO = nullptr;
    dedEMP_K_NAME = nullptr;

    bbtPrint->hide();
    bbtPreview->hide();
    AllowPrint = 0;
    AllowPreview = 0;
    // Hooks of the controls
    connect(cdsDef, &data::DataSet::afterInsert, this, widgets::handler(this, &TfrmPeriodRegister::cdsDefAfterInsert));
    // A change of choice toggles two buttons, so the handler runs twice. That does no harm, as it
    // reads the buttons afresh instead of relying on which one sent the signal.
    for (QRadioButton *r : { rbtSearchDateAll, rbtSearchDateBgn, rbtSearchDateEnd })
        connect(r, &QRadioButton::toggled, this, widgets::handler(this, &TfrmPeriodRegister::rbtSearchDateAllClick));
}

void TfrmPeriodRegister::buildGrid(const QVector<widgets::GridColumn> &periodColumns)
{
    QVector<widgets::GridColumn> columns { { QStringLiteral("EMP_NO"), QStringLiteral("사원번호"), 70 },
        { QStringLiteral("EMP_K_NAME"), QStringLiteral("성명"), 70 },
        { QStringLiteral("ANN_AFF_DEPT_NAME"), QStringLiteral("부서"), 120 },
        { QStringLiteral("ANN_POS_NAME"), QStringLiteral("직위"), 70 },
        { QStringLiteral("ANN_CLS_NAME"), QStringLiteral("직급"), 70 } };
    columns += periodColumns;
    rgrDef = Builder(panDisp).grid(QStringLiteral("rgrDef"), cdsDef, columns);
    // Cells can't be typed into; rows change through the input panel, where the edit states apply.
    rgrDef->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SetRecordList(cdsDef, rgrDef);
}

void TfrmPeriodRegister::buildEmployeeRow(Builder &input, const QString &caption)
{
    Builder emp = input.row();
    dedEMP_NO = emp.dbEdit(QStringLiteral("dedEMP_NO"), caption, cdsDef, QStringLiteral("EMP_NO"), 70);
    dedEMP_NO->setMaxLength(8);
    ppwEMP_NO = emp.add<TPopupBtn>(QStringLiteral("ppwEMP_NO"));
    dedEMP_K_NAME = emp.dbEdit(QStringLiteral("dedEMP_K_NAME"), QString(), cdsDef, QStringLiteral("EMP_K_NAME"), 80);
    dedEMP_K_NAME->setReadOnly(true);
}

void TfrmPeriodRegister::FormCreate()
{
    TfrmRecordForm::FormCreate();
    InitFormControls(this, edtSearchEMP_NO, ppwSearchEMP_NO);
}

// The handler is called directly as well, because checking a button that is already checked emits
// no toggled signal and the date edits would keep their former visibility.
void TfrmPeriodRegister::resetSearchDates()
{
    rbtSearchDateAll->setChecked(true);
    rbtSearchDateAllClick();
}

void TfrmPeriodRegister::rbtSearchDateAllClick()
{
    const bool dated = rbtSearchDateBgn->isChecked() || rbtSearchDateEnd->isChecked();
    medSearchDateFrom->setVisible(dated);
    lblSearchDateTilde->setVisible(dated);
    medSearchDateTo->setVisible(dated);
}

QString TfrmPeriodRegister::validDate(widgets::MaskEdit *edit)
{
    return sqltext::normalizedDate(edit->text());
}

// Tells an untouched edit from a half-typed one, which validDate can't, as both give it no date.
// "____-__-__" strips to nothing and is blank; "2024-__-__" leaves "2024" and is not.
bool TfrmPeriodRegister::isBlankDate(widgets::MaskEdit *edit)
{
    QString digits = edit->text();
    digits.remove(u'-').remove(u'_');
    return digits.trimmed().isEmpty();
}

void TfrmPeriodRegister::InputStateSet(int state)
{
    if (state == 1 || state == 3)
        SetPanelEditable(panInput, false, true);
    // Has to follow the opening of the whole panel above, which would otherwise unlock the
    // employee again.
    if (state == 3)
        for (QWidget *w : std::initializer_list<QWidget *> { dedEMP_NO, ppwEMP_NO, dedEMP_K_NAME })
            SetControlEditable(w, true, true);
    dedEMP_K_NAME->setReadOnly(true);
}

// The conditions are appended as text, so `select` must name its main table A and end where an AND
// can follow. Column names can't be bound as parameters: startColumn and endColumn must be fixed
// names from the code, never typed text.
void TfrmPeriodRegister::searchPeriods(const QString &select, const QString &startColumn, const QString &endColumn)
{
    QString from, to;
    const bool byStart = rbtSearchDateBgn->isChecked();
    const bool dated = byStart || rbtSearchDateEnd->isChecked();
    if (dated) {
        const QString caption = byStart ? rbtSearchDateBgn->text() : rbtSearchDateEnd->text();
        for (auto [edit, side, value] :
            { std::tuple { medSearchDateFrom, "(From)", &from }, std::tuple { medSearchDateTo, "(To)", &to } }) {
            *value = validDate(edit);
            // A blank side is allowed and means an open end; only a partly typed or impossible
            // date is refused. The refusal returns before the state changes or the query runs, so
            // the rows already listed stay.
            if (value->isEmpty() && !isBlankDate(edit)) {
                Refuse(edit, caption + QLatin1String(side) + QStringLiteral("을 제대로 입력하세요."),
                    QStringLiteral("조건오류"));
                Mode = 0;
                SetButtonState();
                return;
            }
        }
    }
    SetInputState(0);
    const QString prefix = edtSearchEMP_NO->text().trimmed();
    QString sql = select;
    // The escape clause belongs to the pattern that db::likePrefix builds below; change the two
    // together.
    if (!prefix.isEmpty())
        sql += QStringLiteral(" AND A.EMP_NO LIKE :pEMP_NO ") + QLatin1String(db::kLikeEscape);
    if (dated)
        sql += QStringLiteral(" AND A.") + (byStart ? startColumn : endColumn)
            + QStringLiteral(" BETWEEN :pFROM AND :pTO");
    // The order is by start date even when the range applies to the end date.
    sql += QStringLiteral(" ORDER BY A.") + startColumn + QStringLiteral(" DESC, A.EMP_NO");
    qryQuery->prepare(sql);
    if (!prefix.isEmpty())
        qryQuery->bind(QStringLiteral("pEMP_NO"), db::likePrefix(prefix));
    if (dated) {
        // An open side gets a far date so that one BETWEEN serves all cases: blank to 2024-03-31
        // searches 1900-01-01 to 2024-03-31. Rows whose chosen column is null never match a dated
        // search.
        qryQuery->bind(QStringLiteral("pFROM"), from.isEmpty() ? QStringLiteral("1900-01-01") : from);
        qryQuery->bind(QStringLiteral("pTO"), to.isEmpty() ? QStringLiteral("2100-01-01") : to);
    }
    qryQuery->exec();
    cdsDef->open(*qryQuery);
    qryQuery->close();
    SetInputState(1);
}

void TfrmPeriodRegister::cdsDefAfterInsert()
{
    InitNewRecord(this, cdsDef);
    // Runs before the employee is proposed, so a number typed in the search panel replaces
    // whatever the screen's own defaults put in EMP_NO.
    initNewPeriod();
    const QString empNo = edtSearchEMP_NO->text().trimmed();
    if (!empNo.isEmpty()) {
        cdsDef->fieldByName(QStringLiteral("EMP_NO")).setAsString(empNo);
        cdsDef->fieldByName(QStringLiteral("EMP_K_NAME")).setAsString(wlbSearchEMP_K_NAME->text());
    }
}

// Both end days count, and a range whose end lies before its start finds nothing. `condition` is
// joined with a plain AND, so one containing OR needs its own parentheses, and it must not come
// from typed text.
bool TfrmPeriodRegister::hasDailyRow(
    const QString &empNo, const QString &from, const QString &to, const QString &condition)
{
    QString sql
        = QStringLiteral("SELECT COUNT(*) FROM QB040MS WHERE EMP_NO = :pEMP_NO AND WORK_DATE BETWEEN :pFROM AND :pTO");
    if (!condition.isEmpty())
        sql += QStringLiteral(" AND ") + condition;
    db::Query q(dbsDB(), sql);
    q.bind(QStringLiteral("pEMP_NO"), empNo).bind(QStringLiteral("pFROM"), from).bind(QStringLiteral("pTO"), to);
    q.exec();
    return q.next() && q.int64(0) > 0;
}

// The caller's statements must have run on the dbsDB() connection, since that is the one committed
// here. When no row is being edited, only the commit, the message and the state change take place.
void TfrmPeriodRegister::postSavedPeriod(const QString &empNo, const QString &startColumn, const QString &start,
    const QString &endColumn, const QString &end, const SqlArg &asOf, const QString &doneText)
{
    db::Connection &db = dbsDB();
    if (cdsDef->isEditing()) {
        db::Query names(db, EmpSQL(empNo, EmpColsBasic, {}, asOf, true));
        names.exec();
        // If no names are found for that date, the row keeps the department and position it
        // already shows.
        if (names.next()) {
            cdsDef->fieldByName(QStringLiteral("ANN_AFF_DEPT_NAME"))
                .setAsString(names.str(QStringLiteral("ANN_AFF_DEPT_NAME")));
            cdsDef->fieldByName(QStringLiteral("ANN_POS_NAME")).setAsString(names.str(QStringLiteral("ANN_POS_NAME")));
        }
        names.close();
        cdsDef->fieldByName(QStringLiteral("EMP_NO")).setAsString(empNo);
        cdsDef->fieldByName(startColumn).setAsString(start);
        cdsDef->fieldByName(endColumn).setAsString(end);
        cdsDef->post();
    }
    // The commit comes before the message, so the transaction isn't held open while the user reads
    // it, and SaveOk is set only once the commit has returned.
    db.commit();
    SaveOk = 1;
    MsgBox(doneText, QStringLiteral("등록완료"), MsgInformation);
    SetInputState(1);
}

// The search number is looked up as a prefix; every other control has the binding's exit.
void TfrmPeriodRegister::ControlExit(QWidget *control)
{
    if (control && control->isEnabled())
        TfrmZQI020::ControlExit(control);
    // SearchNameCondition is appended directly after the number's condition, so a value that isn't
    // empty has to begin with a space and AND.
    if (control == edtSearchEMP_NO) {
        // The search number is a prefix: a whole number shows the name, a part of one stays as
        // typed (the usual look-up would replace or empty it).
        db::Query q(
            dbsDB(), QStringLiteral("SELECT EMP_K_NAME FROM QA010MS WHERE EMP_NO = :pEMP_NO") + SearchNameCondition);
        q.bind(QStringLiteral("pEMP_NO"), edtSearchEMP_NO->text().trimmed()).exec();
        wlbSearchEMP_K_NAME->setText(q.next() ? q.str(0) : QString());
        return;
    }
    binding::controlExit(this, control);
}
