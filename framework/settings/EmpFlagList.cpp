/*
 * Lists the serving employees with one Y/N column of QA010MS shown as a check box, and switches
 * that column for the current row. The column name handed to the constructor runs through
 * everything: the grid column, the SELECT, the test for the new value and the UPDATE. DoSearch
 * fills cdsDef, a double click reaches the derived screen's rgrDefDblClick, and WriteFlag takes
 * the employee from the current row of cdsDef. That row must therefore still be the intended one
 * when WriteFlag is called.
 */
#include "framework/settings/EmpFlagList.h"

#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/MsgBox.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/settings/SettingsKit.h"
#include "platform/data/DataSet.h"
#include "platform/db/Like.h"
#include "platform/db/Query.h"

#include <QRegularExpression>

using namespace insa;
using forms::Builder;
using settings::column;

TfrmEmpFlagList::TfrmEmpFlagList(const QString &flagField, const QString &flagTitle, QWidget *parent)
    : TfrmListForm(parent)
    , m_flag(flagField)
{
    Builder s(panSearch);
    edtSearchEMP_NO = s.edit(QStringLiteral("edtSearchEMP_NO"), QStringLiteral("사원번호"), 80, 8);
    ppwSearchEMP_NO = s.add<TPopupBtn>(QStringLiteral("ppwSearchEMP_NO"));
    wlbSearchEMP_K_NAME = s.label(QStringLiteral("wlbSearchEMP_K_NAME"), QString());
    wlbSearchEMP_K_NAME->setMinimumWidth(80);

    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    auto check = column(flagField, flagTitle, 80, Qt::AlignCenter);
    // The same "Y" is what SwitchedFlag tests for, so the check box and the switch have to agree
    // on it.
    check.checkedValue = QStringLiteral("Y");
    rgrDef = Builder(panDisp).grid(QStringLiteral("rgrDef"), cdsDef,
        { column(QStringLiteral("EMP_NO"), QStringLiteral("사원번호"), 70, Qt::AlignCenter),
            column(QStringLiteral("EMP_K_NAME"), QStringLiteral("성명"), 60),
            column(QStringLiteral("R_NAME"), QStringLiteral("부서"), 250),
            column(QStringLiteral("EMP_POS_NAME"), QStringLiteral("직위"), 60, Qt::AlignCenter), check });
    // The rows stay listed when browsing ends; an empty search leaves the list open.
    AddList(cdsDef, AtBrowseEnd::Keep);
    CloseEmptyList = false;

    panInput->hide();
    // The casts give the braced list one element type, without which the loop could not deduce it
    // from differing button pointers.
    for (QWidget *b : { static_cast<QWidget *>(bbtSave), static_cast<QWidget *>(bbtDelete),
             static_cast<QWidget *>(bbtAdd), static_cast<QWidget *>(bbtEdit), static_cast<QWidget *>(bbtPrint),
             static_cast<QWidget *>(bbtPreview), static_cast<QWidget *>(bbtExcel) })
        settings::dropButton(b);
    connect(rgrDef, &QAbstractItemView::doubleClicked, this, widgets::handler(this, &TfrmEmpFlagList::rgrDefDblClick));
}

void TfrmEmpFlagList::FormCreate()
{
    TfrmListForm::FormCreate();
    AllowAdd = AllowEdit = AllowDelete = AllowPrint = AllowPreview = AllowExcel = 0;
    OnChange(edtSearchEMP_NO) = [this](QObject *sender) { ClearCodeName(this, qobject_cast<QWidget *>(sender)); };
    ppwSearchEMP_NO->OnMouseUp = [this](QObject *sender) { SetPopupParams(this, sender); };
    ppwSearchEMP_NO->OnClick = [this](QObject *sender) { ppwSearchEMP_NOClick(sender); };
    InitFormControls(this, edtSearchEMP_NO, ppwSearchEMP_NO);
}

void TfrmEmpFlagList::SetUpSearch()
{
    // The condition is appended to the look-up's own SQL, hence its leading "and" and the blanks
    // around it. It matches the EMP_RET_DATE test in DoSearch: if the two drift apart, the look-up
    // offers employees whom the list then leaves out.
    SetEmpPopup(ppwSearchEMP_NO, SqlExpr(" and EMP_RET_DATE is null "), RightAll, 2, {}, false, {}, {}, {}, 2);
    RefreshListState();
}

void TfrmEmpFlagList::DoSearch()
{
    // m_flag is joined into the text because a column name cannot be a bound parameter, so it has
    // to be a column of QA010MS named by the program and never text from the user. The LEFT JOIN
    // keeps employees whose department is not found as of today; an inner join would drop them
    // from the list.
    const QString sql = QStringLiteral("SELECT B.SORT_ORD, B.DEPT_CODE, B.DEPT_NAME, B.R_NAME,\n")
        + EmpColumnsSQL(EmpColsBasic, QStringLiteral("A")) + QStringLiteral("       A.") + m_flag
        + QStringLiteral("\n"
                         "  FROM QA010MS A\n"
                         "  LEFT JOIN ")
        + DeptAsOfSQL(GetToday(), false, true, true)
        + QStringLiteral(" B ON B.DEPT_CODE = A.EMP_AFF_DEPT_CODE\n"
                         " WHERE A.EMP_NO LIKE :pEMP_NO ")
        + QLatin1String(db::kLikeEscape)
        + QStringLiteral("\n   AND A.EMP_RET_DATE IS NULL\n"
                         // Employees without a valid department or a position come last on either engine.
                         " ORDER BY CASE WHEN B.SORT_ORD IS NULL THEN 1 ELSE 0 END, B.SORT_ORD, B.DEPT_CODE,\n"
                         "          CASE WHEN A.EMP_POS_CODE IS NULL THEN 1 ELSE 0 END, A.EMP_POS_CODE, A.EMP_K_NAME,\n"
                         "          A.EMP_NO");
    qryQuery->prepare(sql);
    // The typed text is a prefix: "12" finds 1200 and 1234 but not 3120. likePrefix and the
    // kLikeEscape clause in the SQL belong together, so change neither alone.
    qryQuery->bind(QStringLiteral("pEMP_NO"), db::likePrefix(edtSearchEMP_NO->text().trimmed()));
    qryQuery->exec();
    // The dataset is filled from the executed query, so the query may be closed only afterwards.
    cdsDef->open(*qryQuery);
    qryQuery->close();
    RefreshListState();
}

void TfrmEmpFlagList::ppwSearchEMP_NOClick(QObject *sender)
{
    LookupCodeNameDB(this, sender);
    auto *button = qobject_cast<TPopupBtn *>(sender);
    // A cancelled look-up, or one that returned nothing, must not start a search. The cast result
    // is tested first because it is null for a sender that is not a TPopupBtn.
    const bool chosen = button && button->ModalResult == mrOk && !button->ReturnValue.isEmpty();
    // Only a number that fills the edit identifies one employee; a shorter one would start a wider
    // prefix search that nobody asked for.
    if (chosen && edtSearchEMP_NO->text().size() == edtSearchEMP_NO->maxLength())
        bbtSearchClick();
}

void TfrmEmpFlagList::ControlEnter(QWidget *control)
{
    TfrmListForm::ControlEnter(control);
    EnterControl(this, control);
}

// A partial employee number stays as typed: the search lists every number starting with it.
void TfrmEmpFlagList::ControlExit(QWidget *control)
{
    TfrmListForm::ControlExit(control);
    const QString typed = edtSearchEMP_NO->text().trimmed();
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    // With a maximum length of 8, "1234" is partial and is left alone, while "12345678", "12A" and
    // an empty edit still go through the look-up. The first test limits the exception to the
    // number edit, so leaving another control with a look-up is unaffected.
    const bool partialNumber
        = control == edtSearchEMP_NO && typed.size() < edtSearchEMP_NO->maxLength() && digits.match(typed).hasMatch();
    if (HasLookup(this, control) && !partialNumber)
        LookupCodeName(this, control);
}

void TfrmEmpFlagList::ControlKeyDown(QWidget *control, int &key, Qt::KeyboardModifiers shift)
{
    TfrmListForm::ControlKeyDown(control, key, shift);
    // The key arrives by reference and the base handler runs first, so this tests the value the
    // base leaves in it. Enter searches from whichever control reports the key, not just from the
    // number edit.
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        bbtSearchClick();
}

QString TfrmEmpFlagList::RowValue(const QString &field) const
{
    return cdsDef->fieldByName(field).asString();
}

// The comparison is exact: a null, blank or lower-case value counts as not set, so the first
// switch turns it into "Y".
QString TfrmEmpFlagList::SwitchedFlag() const
{
    return RowValue(m_flag) == u"Y" ? QStringLiteral("N") : QStringLiteral("Y");
}

// extraWhere is appended directly after :pEMP_NO, so it has to begin with a blank or line break
// and "AND". Any parameter it named would stay unbound, since only the flag, the employee number
// and the audit values are bound here.
void TfrmEmpFlagList::WriteFlag(const QString &value, const QString &extraWhere)
{
    // Joins a transaction that is already open; the commit below then ends that one too, along
    // with whatever the caller did in it.
    dbsDB().beginIfNone();
    db::Query q(dbsDB(),
        QStringLiteral("UPDATE QA010MS\n   SET ") + m_flag
            + QStringLiteral(" = :pFLAG, U_EMP_NO = :pU_EMP_NO,\n"
                             "       U_DATE = :pU_DATE, U_IP = :pU_IP\n"
                             " WHERE EMP_NO = :pEMP_NO")
            + extraWhere);
    q.bind(QStringLiteral("pFLAG"), value);
    q.bind(QStringLiteral("pEMP_NO"), RowValue(QStringLiteral("EMP_NO")));
    forms::bindAudit(q);
    q.exec();
    dbsDB().commit();

    // The row is changed in place after the commit, so the list keeps its position and needs no
    // new search.
    cdsDef->edit();
    cdsDef->fieldByName(m_flag).setAsString(value);
    cdsDef->post();
}
