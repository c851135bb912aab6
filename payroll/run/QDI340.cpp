/*
 * Supplies the base record form with the controls, SQL and checks for the QB110MS rows of one
 * month, at most one new row being accepted per employee and month. PrepareScreen loads the
 * current period and proposes its month, and BindSearch lists the month then in the box. The days
 * are read from their edit when checking and saving, while the month comes from the row in cdsDef.
 * The month is part of the key yet may be edited, so KeepKey holds the old one for the update.
 */
#include "payroll/run/QDI340.h"

#include "framework/forms/FormBuilder.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/Validation.h"
#include "framework/settings/SettingsKit.h"
#include "payroll/run/ExtraImports.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Like.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/MaskEdit.h"

using namespace insa;
using forms::Builder;
using settings::column;

TfrmQDI340::TfrmQDI340(QWidget *parent)
    : TfrmExtraRecordForm(parent, QStringLiteral("frmQDI340"), QStringLiteral("추가휴업관리"))
{
    Builder s(panSearch);
    // The 0 in the mask keeps the dash out of the text, so the box yields '202405', the form
    // WORK_MONT is compared with.
    medSearchPAY_YM
        = s.maskEdit(QStringLiteral("medSearchPAY_YM"), QStringLiteral("적용년월"), QStringLiteral("9999-99;0;_"), 60);
    AddSearchEmployee(s);

    Builder in
        = SetEmployeeList({ column(QStringLiteral("ADD_HOLI_DAY"), QStringLiteral("추가휴업일"), 70, Qt::AlignRight) });
    dedWORK_MONT = in.dbEdit(
        QStringLiteral("dedWORK_MONT"), QStringLiteral("급여적용월"), cdsDef, QStringLiteral("WORK_MONT"), 70);
    dedWORK_MONT->setMaxLength(6);
    dedADD_HOLI_DAY = in.dbEdit(
        QStringLiteral("dedADD_HOLI_DAY"), QStringLiteral("추가휴업일"), cdsDef, QStringLiteral("ADD_HOLI_DAY"), 70);
    dedADD_HOLI_DAY->setAlignment(Qt::AlignRight);

    bbtExcelImport3 = AddImport(
        QStringLiteral("bbtExcelImport3"), QStringLiteral("Excel Import(휴업)"), payroll::importSuspensionDays);

    EmpTable = QStringLiteral("QB110MS");
    SaveEdits = { dedEMP_NO, dedWORK_MONT };
}

// The days take digits and thousands separators, no minus sign.
void TfrmQDI340::ControlKeyPress(QWidget *control, QChar &key)
{
    // The filter comes first so that the base handler sees the key as the filter left it. It acts
    // on typing only; pasted text is judged in CheckSave.
    if (control == dedADD_HOLI_DAY)
        NumberKeyFilter(dedADD_HOLI_DAY->text(), key, DayCountFlags);
    TfrmExtraRecordForm::ControlKeyPress(control, key);
}

bool TfrmQDI340::PrepareScreen()
{
    // Without a loaded period there is no month to propose, and the caller is told so by false.
    if (!InitWorkVar(WorkVar, QString(), this, -1))
        return false;
    medSearchPAY_YM->setText(WorkVar.CurMonth);
    return true;
}

// The employee number matches by prefix but the month by equality, so a partly entered month such
// as '2024' does not list the whole year.
QString TfrmQDI340::SearchSQL()
{
    return QStringLiteral("SELECT ") + EmpColumnsSQL(EmpColsBasic, QStringLiteral("B"))
        + QStringLiteral(" A.WORK_MONT, A.ADD_HOLI_DAY FROM QB110MS A JOIN QA010MS B ON B.EMP_NO = A.EMP_NO"
                         " WHERE A.EMP_NO LIKE :pEMP_NO %1 AND A.WORK_MONT = :pWORK_MONT"
                         " ORDER BY A.WORK_MONT DESC, A.EMP_NO")
              .arg(QLatin1String(db::kLikeEscape));
}

void TfrmQDI340::BindSearch(db::Query &query)
{
    WorkVar.Month = medSearchPAY_YM->text().trimmed();
    query.bind(QStringLiteral("pEMP_NO"), db::likePrefix(edtSearchEMP_NO->text().trimmed()))
        .bind(QStringLiteral("pWORK_MONT"), WorkVar.Month);
}

// When a row moves from 202405 to 202406, the update must still search for 202405, which the row's
// field no longer holds.
void TfrmQDI340::KeepKey(bool editing)
{
    OldWorkMont = editing ? field("WORK_MONT") : QString();
}

bool TfrmQDI340::CheckSave(const QString &empNo, bool inserting)
{
    const QString input = QStringLiteral("입력오류");
    // A month the pay run would never find is refused.
    const QString month = field("WORK_MONT");
    if (!payroll::validWorkMonth(month))
        return Refuse(dedWORK_MONT, payroll::kWorkMonthFault, input);
    if (!payroll::validSuspensionDays(dedADD_HOLI_DAY->text()))
        return Refuse(dedADD_HOLI_DAY, payroll::kSuspensionDaysFault, input);
    // The look-up is for new rows only, because an edited row with an unchanged month would find
    // itself.
    if (inserting
        && RowExists(QStringLiteral("SELECT EMP_NO FROM QB110MS WHERE EMP_NO = :pEMP_NO AND WORK_MONT = :pWORK_MONT"),
            { { "pEMP_NO", empNo }, { "pWORK_MONT", month } }))
        return Refuse(
            dedADD_HOLI_DAY, QStringLiteral("해당 월 휴업일수를 이미 등록하였습니다. "), QStringLiteral("중복"));
    return true;
}

QString TfrmQDI340::InsertSQL()
{
    return QStringLiteral("INSERT INTO QB110MS (EMP_NO, WORK_MONT, ADD_HOLI_DAY, U_EMP_NO, U_DATE, U_IP)"
                          " VALUES (:pEMP_NO, :pWORK_MONT, TO_NUM(:pADD_HOLI_DAY), :pU_EMP_NO, :pU_DATE, :pU_IP)");
}

// EMP_NO only locates the row and is not set, so a row cannot pass to another employee by an edit.
QString TfrmQDI340::UpdateSQL()
{
    return QStringLiteral("UPDATE QB110MS SET ADD_HOLI_DAY = TO_NUM(:pADD_HOLI_DAY), WORK_MONT = :pWORK_MONT,"
                          " U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP"
                          " WHERE EMP_NO = :pEMP_NO AND WORK_MONT = :pOLD_WORK_MONT");
}

void TfrmQDI340::BindSave(db::Query &query, const QString &empNo, bool inserting)
{
    query.bindAll({ { "pEMP_NO", empNo }, { "pWORK_MONT", field("WORK_MONT") },
        { "pADD_HOLI_DAY", dedADD_HOLI_DAY->text().trimmed().remove(u',') } });
    // Only the update text contains this parameter.
    if (!inserting)
        query.bind(QStringLiteral("pOLD_WORK_MONT"), OldWorkMont);
}

// Only the days are copied back: the month that was saved was itself read from the row.
void TfrmQDI340::CompleteRow()
{
    cdsDef->fieldByName(QStringLiteral("ADD_HOLI_DAY")).setAsString(dedADD_HOLI_DAY->text().trimmed().remove(u','));
}

QString TfrmQDI340::DeleteText()
{
    return QStringLiteral("해당월 : %1\r휴업일수 : %2").arg(field("WORK_MONT"), field("ADD_HOLI_DAY"));
}

QString TfrmQDI340::DeleteSQL()
{
    return QStringLiteral("DELETE FROM QB110MS WHERE EMP_NO = :pEMP_NO AND WORK_MONT = :pWORK_MONT");
}

// Deletes by the month now in the row, not by OldWorkMont, which belongs to an edit.
void TfrmQDI340::BindDelete(db::Query &query)
{
    query.bindAll({ { "pEMP_NO", field("EMP_NO") }, { "pWORK_MONT", field("WORK_MONT") } });
}
