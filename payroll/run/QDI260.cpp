/*
 * Supplies the base record form with the controls, SQL, bindings and checks to list, add, change
 * and delete QD041DT rows. The row in hand lives in cdsDef, but CheckSave and BindSave take the
 * two dates and the amount from the controls, and CompleteRow writes those three back into the
 * row. Employee, pay code, item and start date identify a row. Because an edit may change the item
 * or the start date, KeepKey has to store the old pair before UpdateSQL is bound.
 */
#include "payroll/run/QDI260.h"

#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/Validation.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "framework/settings/SettingsKit.h"
#include "payroll/run/ExtraImports.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Like.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"

using namespace insa;
using forms::Builder;
using settings::column;

TfrmQDI260::TfrmQDI260(QWidget *parent)
    : TfrmExtraRecordForm(parent, QStringLiteral("frmQDI260"), QStringLiteral("추가소득관리"))
{
    Builder s(panSearch);
    AddSearchEmployee(s);
    edtSearchPAY_CODE = s.edit(QStringLiteral("edtSearchPAY_CODE"), QStringLiteral("급상여구분"), 30, 2);
    ppwSearchPAY_CODE = s.add<TPopupBtn>(QStringLiteral("ppwSearchPAY_CODE"));
    wlbSearchPAY_NAME = s.label(QStringLiteral("wlbSearchPAY_NAME"), QString());
    wlbSearchPAY_NAME->setMinimumWidth(60);

    // The format groups thousands, so 1500000 shows as 1,500,000; SearchOpened gives the data
    // field the same format.
    widgets::GridColumn amount = column(QStringLiteral("PALW_AMT"), QStringLiteral("지급금액"), 80, Qt::AlignRight);
    amount.format = QStringLiteral("#,##0");
    Builder in = SetEmployeeList({ column(QStringLiteral("PAY_NAME"), QStringLiteral("급상여구분"), 70),
        column(QStringLiteral("PALW_BGN_DATE"), QStringLiteral("지급시작일"), 80, Qt::AlignCenter),
        column(QStringLiteral("PALW_END_DATE"), QStringLiteral("지급종료일"), 80, Qt::AlignCenter), amount,
        column(QStringLiteral("PALW_REM"), QStringLiteral("비고"), 150) });
    Builder pay = in.row();
    dedPAY_CODE = pay.dbEdit(
        QStringLiteral("dedPAY_CODE"), QStringLiteral("급상여구분"), cdsDef, QStringLiteral("PAY_CODE"), 30);
    dedPAY_CODE->setMaxLength(2);
    ppwPAY_CODE = pay.add<TPopupBtn>(QStringLiteral("ppwPAY_CODE"));
    dedPAY_NAME = pay.dbEdit(QStringLiteral("dedPAY_NAME"), QString(), cdsDef, QStringLiteral("PAY_NAME"));
    Builder item = in.row();
    dedALLW_CODE = item.dbEdit(
        QStringLiteral("dedALLW_CODE"), QStringLiteral("지급  항목"), cdsDef, QStringLiteral("ALLW_CODE"), 50);
    dedALLW_CODE->setMaxLength(4);
    ppwALLW_CODE = item.add<TPopupBtn>(QStringLiteral("ppwALLW_CODE"));
    dedALLW_NAME = item.dbEdit(QStringLiteral("dedALLW_NAME"), QString(), cdsDef, QStringLiteral("ALLW_NAME"));
    medPALW_BGN_DATE = in.dateEdit(QStringLiteral("medPALW_BGN_DATE"), QStringLiteral("지급시작일"));
    medPALW_END_DATE = in.dateEdit(QStringLiteral("medPALW_END_DATE"), QStringLiteral("지급종료일"));
    dedPALW_AMT = in.dbEdit(
        QStringLiteral("dedPALW_AMT"), QStringLiteral("지급  금액"), cdsDef, QStringLiteral("PALW_AMT"), 90);
    dedPALW_AMT->setMaxLength(10);
    dedPALW_AMT->setAlignment(Qt::AlignRight);
    dedPALW_REM
        = in.dbEdit(QStringLiteral("dedPALW_REM"), QStringLiteral("비      고"), cdsDef, QStringLiteral("PALW_REM"));

    // Of the three imports only the allowances go to the table listed here; deductions and
    // suspension days land in other tables, so their rows do not appear in this list.
    bbtExcelImport = AddImport(
        QStringLiteral("bbtExcelImport"), QStringLiteral("Excel Import(지급)"), payroll::importExtraAllowances);
    BitBtn1
        = AddImport(QStringLiteral("BitBtn1"), QStringLiteral("Excel Import(공제)"), payroll::importExtraDeductions);
    bbtExcelImport3 = AddImport(
        QStringLiteral("bbtExcelImport3"), QStringLiteral("Excel Import(휴업)"), payroll::importSuspensionDays);

    EmpTable = QStringLiteral("QD041DT");
    SaveEdits = { dedEMP_NO, dedPAY_CODE, dedALLW_CODE, dedPALW_AMT, dedPALW_REM };
    // UpdateSQL does not set PAY_CODE but finds the row by its present value, so the pay code has
    // to stay as it is while an existing row is edited.
    KeyControls << dedPAY_CODE << ppwPAY_CODE;
    NameControls << dedPAY_NAME << dedALLW_NAME;
    NumberEdit = dedPALW_AMT;
}

bool TfrmQDI260::PrepareScreen()
{
    // The limit compares text, so '08' and '69' are offered and '70' is not. It governs only what
    // the two look-ups offer: SearchSQL has no such limit.
    for (TPopupBtn *b : { ppwSearchPAY_CODE, ppwPAY_CODE })
        SetCodePopup(b, 0, QStringLiteral("Q047"), SqlExpr(" and DETAIL < '70' "));
    SetCodePopup(ppwALLW_CODE, 9, QString());
    return true;
}

// The final arg() works on the last literal only, where it replaces both %1 marks with the same
// escape clause; the helper texts joined in front are not searched for marks. The join to QA010MS
// is an inner one, so a row whose employee is not found there is not listed.
QString TfrmQDI260::SearchSQL()
{
    return QStringLiteral("SELECT ") + EmpColumnsSQL(EmpColsBasic, QStringLiteral("B"))
        + QStringLiteral(" A.PAY_CODE, ") + CodeNameSQL(QStringLiteral("Q047"), SqlExpr("A.PAY_CODE"))
        + QStringLiteral(
            " PAY_NAME, A.ALLW_CODE, (SELECT ALLW_NAME FROM QD020MS WHERE ALLW_CODE = A.ALLW_CODE) ALLW_NAME,"
            " A.PALW_BGN_DATE, A.PALW_END_DATE, A.PALW_AMT, A.PALW_REM"
            " FROM QD041DT A JOIN QA010MS B ON B.EMP_NO = A.EMP_NO"
            " WHERE A.ALLW_CODE IN ('Z012', 'Z013', 'Z014')"
            " AND A.EMP_NO LIKE :pEMP_NO %1 AND A.PAY_CODE LIKE :pPAY_CODE %1"
            " ORDER BY A.PALW_BGN_DATE DESC, A.PAY_CODE, A.EMP_NO, A.ALLW_CODE")
              .arg(QLatin1String(db::kLikeEscape));
}

// Both boxes search by prefix, so pay code '0' also finds '01'. The patterns belong with the
// escape clause in SearchSQL, and the two should change together.
void TfrmQDI260::BindSearch(db::Query &query)
{
    query.bind(QStringLiteral("pEMP_NO"), db::likePrefix(edtSearchEMP_NO->text().trimmed()))
        .bind(QStringLiteral("pPAY_CODE"), db::likePrefix(edtSearchPAY_CODE->text().trimmed()));
}

void TfrmQDI260::SearchOpened()
{
    cdsDef->fieldByName(QStringLiteral("PALW_AMT")).setDisplayFormat(QStringLiteral("#,##0"));
}

// Must run before the user can touch the row. When an edit moves a row from Z012 to Z013, the
// update sets Z013 but still has to search for Z012, which by then is kept only here.
void TfrmQDI260::KeepKey(bool editing)
{
    OldAllwCode = editing ? field("ALLW_CODE") : QString();
    OldBgnDate = editing ? field("PALW_BGN_DATE") : QString();
}

// Stops at the first failing check, so the later ones can rely on the earlier: the date comparison
// has two valid dates, and the database is asked about duplicates only once the input is well
// formed.
bool TfrmQDI260::CheckSave(const QString &empNo, bool inserting)
{
    const QString input = QStringLiteral("입력오류");
    const QString payCode = field("PAY_CODE");
    if (payCode.size() != 2)
        return Refuse(dedPAY_CODE, QStringLiteral("급상여구분을 입력하세요."), input);
    const QString bgn = medPALW_BGN_DATE->text().trimmed(), end = medPALW_END_DATE->text().trimmed();
    if (medPALW_BGN_DATE->isBlank() || !IsValidDate(bgn, false))
        return Refuse(medPALW_BGN_DATE, QStringLiteral("지급시작일을 제대로 입력하세요."), input);
    // A blank end date is allowed and means the allowance has no end; BindSave stores it as an
    // empty text.
    const bool noEnd = medPALW_END_DATE->isBlank();
    if (!noEnd && !IsValidDate(end, false))
        return Refuse(medPALW_END_DATE, QStringLiteral("지급종료일을 제대로 입력하세요."), input);
    // Comparing as text is enough because valid dates are written year first at a fixed width:
    // '2024-05-31' sorts before '2024-06-01'. Equal dates pass, which allows a period of one day.
    if (!noEnd && bgn > end)
        return Refuse(medPALW_END_DATE,
            QStringLiteral("지급종료일(%1)을 지급시작일(%2) 이후로 입력하세요.").arg(end, bgn), input);
    if (!IsNumber(dedPALW_AMT->text().trimmed(), WholeNumberFlags))
        return Refuse(dedPALW_AMT, QStringLiteral("지급금액을 제대로 입력하세요."), input);
    // Only a new row is looked up, since an edited row with an unchanged key would find itself.
    // The end date is not part of the key: starts on 2024-01-01 and 2024-02-01 count as different
    // rows, even when the first has no end.
    if (inserting
        && RowExists(QStringLiteral("SELECT EMP_NO FROM QD041DT WHERE EMP_NO = :pEMP_NO AND PAY_CODE = :pPAY_CODE"
                                    " AND ALLW_CODE = :pALLW_CODE AND PALW_BGN_DATE = :pPALW_BGN_DATE"),
            { { "pEMP_NO", empNo }, { "pPAY_CODE", payCode }, { "pALLW_CODE", field("ALLW_CODE") },
                { "pPALW_BGN_DATE", bgn } }))
        return Refuse(dedALLW_CODE,
            QStringLiteral("구분 : %1\r항목 : %2\r일자 : %3\r\r해당 지급항목/지급시작일이 이미 존재합니다.")
                .arg(field("PAY_NAME"), field("ALLW_NAME"), bgn),
            QStringLiteral("중복"));
    return true;
}

// BindSave fills the parameters except pU_EMP_NO, pU_DATE and pU_IP, which the caller has to bind.
// The amount arrives as text and TO_NUM converts it.
QString TfrmQDI260::InsertSQL()
{
    return QStringLiteral("INSERT INTO QD041DT (EMP_NO, PAY_CODE, ALLW_CODE, PALW_BGN_DATE, PALW_END_DATE, PALW_AMT,"
                          " PALW_REM, U_EMP_NO, U_DATE, U_IP) VALUES (:pEMP_NO, :pPAY_CODE, :pALLW_CODE,"
                          " :pPALW_BGN_DATE, :pPALW_END_DATE, TO_NUM(:pPALW_AMT), :pPALW_REM, :pU_EMP_NO, :pU_DATE,"
                          " :pU_IP)");
}

// The pOLD_ parameters find the row and the plain ones give its new values, so the item and the
// start date can change in one statement.
QString TfrmQDI260::UpdateSQL()
{
    return QStringLiteral("UPDATE QD041DT SET ALLW_CODE = :pALLW_CODE, PALW_BGN_DATE = :pPALW_BGN_DATE,"
                          " PALW_END_DATE = :pPALW_END_DATE, PALW_AMT = TO_NUM(:pPALW_AMT), PALW_REM = :pPALW_REM,"
                          " U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP WHERE EMP_NO = :pEMP_NO"
                          " AND PAY_CODE = :pPAY_CODE AND ALLW_CODE = :pOLD_ALLW_CODE"
                          " AND PALW_BGN_DATE = :pOLD_PALW_BGN_DATE");
}

// The amount goes in without separators, '1,500,000' as '1500000', because TO_NUM receives the
// bare digits.
void TfrmQDI260::BindSave(db::Query &query, const QString &empNo, bool inserting)
{
    query.bindAll({ { "pEMP_NO", empNo }, { "pPAY_CODE", field("PAY_CODE") }, { "pALLW_CODE", field("ALLW_CODE") },
        { "pPALW_BGN_DATE", medPALW_BGN_DATE->text().trimmed() },
        { "pPALW_END_DATE", medPALW_END_DATE->isBlank() ? QString() : medPALW_END_DATE->text().trimmed() },
        { "pPALW_AMT", dedPALW_AMT->text().trimmed().remove(u',') },
        { "pPALW_REM", cdsDef->fieldByName(QStringLiteral("PALW_REM")).asString() } });
    // The insert text has no pOLD_ parameters, so they are bound for an update only.
    if (!inserting)
        query.bind(QStringLiteral("pOLD_ALLW_CODE"), OldAllwCode)
            .bind(QStringLiteral("pOLD_PALW_BGN_DATE"), OldBgnDate);
}

// Puts the values bound by BindSave into the row, so that the list, a later KeepKey and BindDelete
// work with the stored start date without a new search.
void TfrmQDI260::CompleteRow()
{
    cdsDef->fieldByName(QStringLiteral("PALW_BGN_DATE")).setAsString(medPALW_BGN_DATE->text().trimmed());
    cdsDef->fieldByName(QStringLiteral("PALW_END_DATE"))
        .setAsString(medPALW_END_DATE->isBlank() ? QString() : medPALW_END_DATE->text().trimmed());
    cdsDef->fieldByName(QStringLiteral("PALW_AMT")).setAsString(dedPALW_AMT->text().trimmed().remove(u','));
}

QString TfrmQDI260::DeleteText()
{
    return QStringLiteral("구분 : %1\r항목 : %2\r일자 : %3")
        .arg(field("PAY_NAME"), field("ALLW_NAME"), field("PALW_BGN_DATE"));
}

// Names all four key columns, so rows of the same item with another start date stay.
QString TfrmQDI260::DeleteSQL()
{
    return QStringLiteral("DELETE FROM QD041DT WHERE EMP_NO = :pEMP_NO AND PAY_CODE = :pPAY_CODE"
                          " AND ALLW_CODE = :pALLW_CODE AND PALW_BGN_DATE = :pPALW_BGN_DATE");
}

// The key comes from the row's fields, not from the input controls, so what is deleted is the row
// that DeleteText describes.
void TfrmQDI260::BindDelete(db::Query &query)
{
    query.bindAll({ { "pEMP_NO", field("EMP_NO") }, { "pPAY_CODE", field("PAY_CODE") },
        { "pALLW_CODE", field("ALLW_CODE") }, { "pPALW_BGN_DATE", field("PALW_BGN_DATE") } });
}
