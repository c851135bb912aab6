/*
 * Maintains the numbered lines that one table holds for the employee selected in cdsEmp and the
 * year in m_year. Each employee shown goes through loadLines, which fills cdsDef; New and Edit
 * open a line of it for input, and DoSave builds its SQL from the derived screen's LineColumns.
 * Save and delete write with their own statements rather than through cdsDef, so both end in
 * loadLines to bring the screen back in line with the table. InputStateSet works out which of
 * these actions are allowed.
 */
#include "settlement/YearEndLines.h"

#include "database/procs/settlement/YearEndRules.h"
#include "database/procs/settlement/YearSatellites.h"
#include "framework/forms/FormBuilder.h"
#include "framework/forms/FormFocus.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/ScreenGate.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/widgets/ControlKind.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Panel.h"
#include "settlement/YearEndSearch.h"

#include <QGroupBox>
#include <QVBoxLayout>

using namespace insa;
using forms::Builder;
namespace ps = insa::procs::settlement;

// Both names are inserted into the SQL text, since identifiers cannot be bound, so they must be
// fixed names given by the derived screen.
TfrmYearEndLines::TfrmYearEndLines(const QString &table, const QString &seqColumn, QWidget *parent)
    : TfrmYearEndForm(parent)
    , m_table(table)
    , m_seqColumn(seqColumn)
{
}

void TfrmYearEndLines::BuildLists(const QString &gridName, const QVector<widgets::GridColumn> &lineColumns)
{
    Builder lists = Builder(panDisp).row();
    auto *left = lists.panel(QStringLiteral("panEmp"));
    left->setMaximumWidth(230);
    {
        Builder emp(left);
        rgrEmp = emp.grid(QStringLiteral("rgrEmp"), cdsEmp,
            { { QStringLiteral("EMP_NO"), QStringLiteral("사원번호"), 70 },
                { QStringLiteral("EMP_K_NAME"), QStringLiteral("성명"), 60 },
                { QStringLiteral("YCAL_TYPE_NAME"), QStringLiteral("구분"), 45 } });
        rgrEmp->setEditTriggers(QAbstractItemView::NoEditTriggers);
        panDispEmp = emp.panel(QStringLiteral("panDispEmp"));
        Builder shown(panDispEmp);
        shown.captionWidth(40);
        const char *const fields[][2] = { { "ANN_AFF_DEPT_NAME", "부서" }, { "ANN_STAY_NAME", "재직" },
            { "ANN_KIND_NAME", "사원" }, { "ANN_POS_NAME", "직위" }, { "EMP_WORK_BGN_DATE", "근속" },
            { "EMP_ENT_DATE", "입사" }, { "EMP_RET_DATE", "퇴직" } };
        // Each pair is a column of cdsEmp and its caption: EMP_RET_DATE becomes the read-only edit
        // dedEMP_RET_DATE. Being bound to cdsEmp, the edits follow the selected employee without
        // further code.
        for (const auto &field : fields)
            shown
                .dbEdit(QStringLiteral("ded") + QLatin1String(field[0]), QString::fromUtf8(field[1]), cdsEmp,
                    QLatin1String(field[0]), 150)
                ->setReadOnly(true);
        emp.layout()->setStretchFactor(rgrEmp, 1);
    }
    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    rgrDef = lists.grid(gridName, cdsDef, lineColumns);
    rgrDef->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lists.layout()->setStretchFactor(rgrDef, 1);
    SetRecordList(cdsDef, rgrDef);
    for (QWidget *b :
        { static_cast<QWidget *>(bbtPrint), static_cast<QWidget *>(bbtPreview), static_cast<QWidget *>(bbtExcel) })
        b->hide();
    // Print and Preview are disallowed by the base's FormCreate; Excel is not, so it is turned off
    // here.
    AllowExcel = 0;
}

Builder TfrmYearEndLines::Group(Builder &in, const QString &name, const QString &title, int captionWidth)
{
    auto *group = new QGroupBox(title, in.container());
    group->setObjectName(name);
    in.layout()->addWidget(group);
    // The group has a layout of its own: the returned builder fills the group, while `in`
    // continues below it.
    Builder inside(group, new QVBoxLayout(group));
    inside.captionWidth(captionWidth);
    return inside;
}

QString TfrmYearEndLines::DecodeSQL(
    const QString &expr, const QVector<QPair<QString, QString>> &items, const QString &elseText)
{
    // Items are (name, code) pairs, and those without a name, such as a blank first choice, are
    // skipped. For items (A, 1) and (empty, 2) with else text X the result is CASE expr WHEN '1'
    // THEN 'A' ELSE 'X' END. At least one item needs a name for the SQL to be valid, and names and
    // codes must hold no apostrophe, as they are quoted as they stand.
    QString sql = QStringLiteral("CASE ") + expr;
    for (const auto &[name, code] : items)
        if (!name.isEmpty())
            sql += QStringLiteral(" WHEN '%1' THEN '%2'").arg(code, name);
    if (!elseText.isEmpty())
        sql += QStringLiteral(" ELSE '%1'").arg(elseText);
    return sql + QStringLiteral(" END");
}

QString TfrmYearEndLines::ResidentNumberSQL(const QString &column, const QString &display)
{
    // The readable number keeps the column's own name as its alias, so the field is found under
    // the name a save writes. A value of 1234561234567 is displayed as 123456-1234567.
    const QString plain = QStringLiteral("FN_ZA010MS_04(L.%1)").arg(column);
    return QStringLiteral("%1 %2, SUBSTR(%1, 1, 6) || '-' || SUBSTR(%1, 7) %3").arg(plain, column, display);
}

bool TfrmYearEndLines::InputPeriodOpen() const
{
    // Before the first search m_year is empty, and the year in the panel decides.
    return ps::yearEndPeriodOpen(dbsDB(), m_year.isEmpty() ? search->year() : m_year, ps::YearEndPeriod::Input);
}

void TfrmYearEndLines::InputStateSet(int)
{
    const bool hr = search->hrStaff();
    if (ClosesOutsidePeriod && !hr && !m_closing && !InputPeriodOpen()) {
        // Raised before the message, so that a state change while the message is open or the
        // screen is closing does not show it a second time.
        m_closing = true;
        MsgBox(QStringLiteral("조회기간이 아닙니다."), QStringLiteral("사용불가"), MsgError);
        CloseScreen(this);
        return;
    }
    // An employee is shown (his list of lines may be empty, and is then closed).
    const bool shown = Mode != 0 && cdsEmp->isActive() && !cdsEmp->isEmpty();
    // HR staff skip the period query here, and so does a state with no employee shown.
    const int allowed = shown && (hr || InputPeriodOpen()) ? 1 : 0;
    AllowAdd = AllowEdit = AllowDelete = allowed;
    // Without a line only New remains. A line being entered into an empty list counts as a line,
    // hence the isEditing test.
    if (!cdsDef->isActive() || (cdsDef->isEmpty() && !cdsDef->isEditing()))
        AllowEdit = AllowDelete = 0;
}

void TfrmYearEndLines::DoSearch()
{
    if (!StartSearch(ps::isSettlementYear))
        return;
    SearchEmployees(true, QStringLiteral(", B.YCAL_CALC_YN"));
}

void TfrmYearEndLines::EmployeeShown()
{
    loadLines();
}

void TfrmYearEndLines::loadLines(const QString &seqNo)
{
    db::Query q(dbsDB(),
        QStringLiteral("SELECT ") + LineSelectSQL()
            + QStringLiteral(" FROM %1 L WHERE L.YCAL_YEAR = :pYCAL_YEAR AND L.EMP_NO = :pEMP_NO ORDER BY L.%2")
                  .arg(m_table, m_seqColumn));
    q.bind(QStringLiteral("pYCAL_YEAR"), m_year).bind(QStringLiteral("pEMP_NO"), EmpNo());
    q.exec();
    cdsDef->open(q);
    q.close();
    SetNumericFormats(cdsDef);
    // The hook runs after the standard numeric formats, so a screen can replace them. The line is
    // located before cdsDefAfterScroll, so that the code lists are settled for the line finally
    // shown.
    LinesLoaded();
    if (!seqNo.isEmpty())
        cdsDef->locate(m_seqColumn, { seqNo });
    cdsDefAfterScroll();
    SetInputState(1);
}

void TfrmYearEndLines::DoAdd()
{
    // New may be pressed before any search, so it runs one first and gives up only if that leaves
    // no employee.
    if (!cdsEmp->isActive())
        DoSearch();
    if (!cdsEmp->isActive() || cdsEmp->isEmpty()) {
        MsgBox(QStringLiteral("입력할 사람을 선택하세요."), QStringLiteral("입력오류"), MsgError);
        Mode = cdsEmp->isActive() ? 1 : 0;
        SetButtonState();
        return;
    }
    // The employee's lines, closed when there were none, take the new line.
    if (!cdsDef->isActive())
        loadLines();
    // The base opens the new row first, because the proposed number is written into it.
    TfrmRecordForm::DoAdd();
    if (ProposesSeqNo) {
        const QString next = db::Query::scalar(dbsDB(),
            QStringLiteral("SELECT COALESCE(MAX(L.%1), 0) + 1 FROM %2 L WHERE L.YCAL_YEAR = :pYCAL_YEAR AND"
                           " L.EMP_NO = :pEMP_NO")
                .arg(m_seqColumn, m_table),
            { { QStringLiteral("pYCAL_YEAR"), m_year }, { QStringLiteral("pEMP_NO"), EmpNo() } });
        SetValue(m_seqColumn, next);
    }
    if (QWidget *first = FirstInput())
        first->setFocus(Qt::OtherFocusReason);
}

void TfrmYearEndLines::DoEdit()
{
    if (!settlement::allowUnlessFileCreated(m_year, QStringLiteral("수정"))) {
        Mode = 1;
        SetInputState(1);
        return;
    }
    KeepValueOf(m_seqColumn);
    TfrmRecordForm::DoEdit();
    if (QWidget *first = FirstInput())
        first->setFocus(Qt::OtherFocusReason);
}

void TfrmYearEndLines::cdsDefAfterScroll()
{
    TfrmRecordForm::cdsDefAfterScroll();
    // Only a blank first item is selected. A list that starts with a real code stays unselected,
    // so an unknown stored code is not displayed as that first one.
    for (auto *combo : panInput->findChildren<widgets::DBComboBox *>())
        if (combo->currentIndex() < 0 && combo->count() > 0
            && (combo->codeAt(0).isEmpty() || widgets::ComboBox::nameOf(combo->itemText(0)).trimmed().isEmpty()))
            combo->setCurrentIndex(0);
}

QWidget *TfrmYearEndLines::seqInput() const
{
    // Found by its bound field, so the derived screen may name the control as it likes, also
    // inside a scroll area, since findChildren searches all levels. Null when no DBEdit is bound
    // to the column.
    for (auto *edit : panInput->findChildren<widgets::DBEdit *>())
        if (edit->field() && edit->field()->name() == m_seqColumn)
            return edit;
    return nullptr;
}

QString TfrmYearEndLines::LineValue(const QString &column) const
{
    const data::Field *field = cdsDef->findField(column);
    const QString text = Value(column);
    // An amount shown as 1,234,567 is written as 1234567; commas in text columns are kept.
    return field && field->isNumeric() ? QString(text).remove(QLatin1Char(',')) : text;
}

void TfrmYearEndLines::DoSave()
{
    // Comes first because the checks and the bound values below are read from the line. The checks
    // precede the transaction, so a refusal writes nothing.
    FlushInput();
    if (!settlement::allowUnlessFileCreated(m_year, QStringLiteral("저장")))
        return;
    if (Value(m_seqColumn).trimmed().isEmpty()) {
        Refuse(seqInput(), QStringLiteral("일련번호를 입력하세요"), QStringLiteral("입력오류"));
        return;
    }
    if (!CheckLine())
        return;
    const bool inserting = Mode == 3;
    const QList<LineColumn> columns = LineColumns();
    QStringList names, values, sets;
    // One pass prepares both statements. A plain column X gives the value :pX and the assignment X
    // = :pX; a resident number gives FN_ZA010MS_03(:pX) in both places. The parameter is always p
    // plus the column name, which the binding loop below relies on.
    for (const LineColumn &c : columns) {
        const QString param = QStringLiteral(":p") + c.name;
        const QString value = c.residentNumber ? QStringLiteral("FN_ZA010MS_03(%1)").arg(param) : param;
        names << c.name;
        values << value;
        sets << c.name + QStringLiteral(" = ") + value;
    }
    dbsDB().beginIfNone();
    db::Query q(dbsDB(),
        inserting ? QStringLiteral("INSERT INTO %1 (YCAL_YEAR, EMP_NO, %2, U_EMP_NO, U_DATE, U_IP) VALUES"
                                   " (:pYCAL_YEAR, :pEMP_NO, %3, :pU_EMP_NO, :pU_DATE, :pU_IP)")
                        .arg(m_table, names.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")))
                  : QStringLiteral("UPDATE %1 SET %2, U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP"
                                   " WHERE YCAL_YEAR = :pYCAL_YEAR AND EMP_NO = :pEMP_NO AND %3 = :pOLD_SEQ_NO")
                        .arg(m_table, sets.join(QStringLiteral(", ")), m_seqColumn));
    for (const LineColumn &c : columns)
        q.bind(QStringLiteral("p") + c.name, LineValue(c.name));
    q.bind(QStringLiteral("pYCAL_YEAR"), m_year).bind(QStringLiteral("pEMP_NO"), EmpNo());
    // Only the UPDATE text holds this parameter.
    if (!inserting)
        q.bind(QStringLiteral("pOLD_SEQ_NO"), KeptValue());
    forms::bindAudit(q);
    q.exec();
    // The mark and the hook come before the commit, so they are stored together with the line.
    // cdsDef still holds the entered values when LineWritten runs.
    markYearToRecalculate();
    LineWritten();
    // Read before the cancel, which discards the entered row and its number. The row can be
    // discarded because the query has already written it.
    const QString seqNo = LineValue(m_seqColumn);
    cdsDef->cancel();
    dbsDB().commit();
    SaveOk = 1;
    Mode = 1;
    loadLines(seqNo);
}

void TfrmYearEndLines::markYearToRecalculate()
{
    insa::procs::settlement::MarkYearToRecalculate(dbsDB(), EmpNo(), m_year, { SessionEmpNo, LocalIP });
}

void TfrmYearEndLines::DoDelete()
{
    if (!cdsDef->isActive() || cdsDef->isEmpty())
        return;
    // Asked before the confirmation, so that the user does not confirm a deletion that is then
    // refused.
    if (!settlement::allowUnlessFileCreated(m_year, QStringLiteral("삭제")))
        return;
    if (MsgBox(QStringLiteral("선택된 자료를 삭제하시겠습니까?"), QStringLiteral("삭제"), MsgQuestion) != MsgYes) {
        SaveOk = 1;
        return;
    }
    dbsDB().beginIfNone();
    db::Query q(dbsDB(),
        QStringLiteral("DELETE FROM %1 WHERE YCAL_YEAR = :pYCAL_YEAR AND EMP_NO = :pEMP_NO AND %2 = :pSEQ_NO")
            .arg(m_table, m_seqColumn));
    q.bind(QStringLiteral("pYCAL_YEAR"), m_year)
        .bind(QStringLiteral("pEMP_NO"), EmpNo())
        .bind(QStringLiteral("pSEQ_NO"), Value(m_seqColumn));
    q.exec();
    markYearToRecalculate();
    // The row is gone from the table but still current in cdsDef, so the hook can read the deleted
    // line's values.
    LineDeleted();
    dbsDB().commit();
    SaveOk = 1;
    // With no number given the first remaining line is shown; when none remains, InputStateSet
    // withdraws Edit and Delete.
    loadLines();
}
