/*
 * Sets up the screen for medical-expense lines in QE021MS by filling in the hooks of
 * TfrmYearEndLines. The constructor builds the list and binds the inputs to the dataset cdsDef.
 * One column table feeds both LineSelectSQL and LineColumns, so what is read and what is written
 * stay in step. CheckLine decides whether a line may be saved, and DoAdd lays defaults over a new
 * line after the base has started it.
 */
#include "settlement/QEI111.h"

#include "framework/forms/FormBuilder.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Grid.h"

using namespace insa;
using forms::Builder;

namespace {

// Each pair is the shown text, then the stored code. The same list fills the relation combo and
// the decoding in the line select, so a code added here appears in both.
const forms::CodeItems kMedicalRelations { { QStringLiteral("본인"), QStringLiteral("0") },
    { QStringLiteral("소득자의 직계존속"), QStringLiteral("1") },
    { QStringLiteral("배우자의 직계존속"), QStringLiteral("2") }, { QStringLiteral("배우자"), QStringLiteral("3") },
    { QStringLiteral("직계비속"), QStringLiteral("4") }, { QStringLiteral("형제자매"), QStringLiteral("5") },
    { QStringLiteral("기타"), QStringLiteral("6") } };

// The evidence kinds; the display also knows "7", written by older data.
const forms::CodeItems kMedicalEvidence { { QString(), QStringLiteral("0") },
    { QStringLiteral("국세청장 의료비 자료"), QStringLiteral("1") },
    { QStringLiteral("국민건강보험공단자료"), QStringLiteral("2") },
    { QStringLiteral("계산서 자료"), QStringLiteral("3") },
    { QStringLiteral("장기요양비용명세서"), QStringLiteral("4") },
    { QStringLiteral("기타 영수증"), QStringLiteral("5") } };

// Columns selected and written under their own names. A column added here is read and saved at
// once, but still needs an input if users are to change it. The resident number is left out
// because both methods treat it apart.
const char *const kMedicalColumns[] = { "SEQ_NO", "PROV_RENO", "PROV_NAME", "PROV_COUN", "PROV_PAYM", "FAMI_RERA",
    "HAND_OLD", "PROV_MEDI_CODE", "PROV_COUN_CARD", "PROV_PAYM_CARD", "PROV_BABY_YN", "PROV_PRE_BABY_YN" };

} // namespace

TfrmQEI111::TfrmQEI111(QWidget *parent)
    : TfrmYearEndLines(QStringLiteral("QE021MS"), QStringLiteral("SEQ_NO"), parent)
{
    setObjectName(QStringLiteral("frmQEI111"));
    setWindowTitle(QStringLiteral("연말정산_의료비명세서"));
    const QString money = QStringLiteral("#,##0");
    // Some list columns are select aliases, not stored columns: FAMIRERA is the decoded text,
    // while FAMI_RERA holds the code that the combo edits. Renaming one here means renaming the
    // alias in LineSelectSQL.
    BuildLists(QStringLiteral("rdgQE111MS"),
        { { QStringLiteral("SEQ_NO"), QStringLiteral("일련번호"), 55 },
            { QStringLiteral("PROV_RENO"), QStringLiteral("사업자 등록번호"), 100 },
            { QStringLiteral("PROV_NAME"), QStringLiteral("지급처 상호"), 120 },
            { QStringLiteral("PROVMEDICODE"), QStringLiteral("의료비증빙"), 130 },
            { QStringLiteral("PROV_COUN"), QStringLiteral("지급건수"), 55, money },
            { QStringLiteral("PROV_PAYM"), QStringLiteral("지급금액"), 90, money },
            { QStringLiteral("FAMIRERA"), QStringLiteral("관계"), 110 },
            { QStringLiteral("FAMIRESI"), QStringLiteral("주민등록번호"), 105 },
            { QStringLiteral("HAND_OLD"), QStringLiteral("장애자(A)     경로우대(B)여부"), 170 },
            { QStringLiteral("PROV_BABY"), QStringLiteral("난임시술비해당여부"), 110 },
            { QStringLiteral("PROV_PRE_BABY"), QStringLiteral("미숙아,선청성이상아해당여부"), 160 } });

    panInput->setMinimumWidth(330);
    Builder in(panInput);
    in.captionWidth(100);
    dbeSEQ_NO
        = in.dbEdit(QStringLiteral("dbeSEQ_NO"), QStringLiteral("일련번호"), cdsDef, QStringLiteral("SEQ_NO"), 60);
    dbePROV_RENO = in.dbEdit(
        QStringLiteral("dbePROV_RENO"), QStringLiteral("사업자 등록번호"), cdsDef, QStringLiteral("PROV_RENO"), 120);
    in.dbEdit(QStringLiteral("dbePROV_NAME"), QStringLiteral("지급처 상호"), cdsDef, QStringLiteral("PROV_NAME"), 180);
    in.dbEdit(QStringLiteral("dbePROV_COUN"), QStringLiteral("지급건수"), cdsDef, QStringLiteral("PROV_COUN"), 60);
    dbePROV_PAYM = in.dbEdit(
        QStringLiteral("dbePROV_PAYM"), QStringLiteral("지급금액"), cdsDef, QStringLiteral("PROV_PAYM"), 110);
    cmbFAMI_RERA = in.dbCombo(QStringLiteral("cmbFAMI_RERA"), QStringLiteral("관계"), cdsDef,
        QStringLiteral("FAMI_RERA"), kMedicalRelations, 150);
    medFAMI_RESI = in.dbEdit(
        QStringLiteral("medFAMI_RESI"), QStringLiteral("주민등록번호"), cdsDef, QStringLiteral("FAMI_RESI"), 120);
    // "Not applicable" is stored as empty. The list shows the stored letter as it is, so its
    // column title explains A and B.
    cmbHAND_OLD
        = in.dbCombo(QStringLiteral("cmbHAND_OLD"), QStringLiteral("장애/경로"), cdsDef, QStringLiteral("HAND_OLD"),
            { { QStringLiteral("해당없음"), QString() }, { QStringLiteral("장애자"), QStringLiteral("A") },
                { QStringLiteral("경로우대자"), QStringLiteral("B") } },
            120);
    cmbPROV_MEDI_CODE = in.dbCombo(QStringLiteral("cmbPROV_MEDI_CODE"), QStringLiteral("의료비증빙"), cdsDef,
        QStringLiteral("PROV_MEDI_CODE"), kMedicalEvidence, 180);
    chkYCAL_BABY_YN = in.dbCheck(
        QStringLiteral("chkYCAL_BABY_YN"), QStringLiteral("난임시술비"), cdsDef, QStringLiteral("PROV_BABY_YN"));
    chkYCAL_PRE_BABY_YN = in.dbCheck(QStringLiteral("chkYCAL_PRE_BABY_YN"), QStringLiteral("미숙아및선청성이상아"),
        cdsDef, QStringLiteral("PROV_PRE_BABY_YN"));
    for (auto *box : { chkYCAL_BABY_YN, chkYCAL_PRE_BABY_YN })
        box->setValues(QStringLiteral("1"), QString());
    // The card payments have no input; they are written back as read.
    for (const char *card : { "PROV_COUN_CARD", "PROV_PAYM_CARD" })
        in.dbEdit(QStringLiteral("dbe") + QLatin1String(card), QString(), cdsDef, QLatin1String(card), 60)->hide();
    in.layout()->addStretch(1);
}

QWidget *TfrmQEI111::FirstInput() const
{
    return dbePROV_RENO;
}

QString TfrmQEI111::LineSelectSQL() const
{
    QString sql;
    // Each column ends with a comma and a space, giving "L.SEQ_NO, L.PROV_RENO, " and so on, so
    // the next expression follows without a separator of its own.
    for (const char *column : kMedicalColumns)
        sql += QStringLiteral("L.") + QLatin1String(column) + QStringLiteral(", ");
    // The evidence list is copied before code 7 is appended, so the combo keeps offering only
    // codes 0 to 5. The Y and N columns are for display: null or any value other than 1 gives N,
    // while the check boxes work on the stored columns.
    return sql + ResidentNumberSQL(QStringLiteral("FAMI_RESI"), QStringLiteral("FAMIRESI")) + QStringLiteral(", ")
        + DecodeSQL(QStringLiteral("L.FAMI_RERA"), kMedicalRelations) + QStringLiteral(" FAMIRERA, ")
        + DecodeSQL(QStringLiteral("L.PROV_MEDI_CODE"),
            forms::CodeItems(kMedicalEvidence) << qMakePair(QStringLiteral("형제자매"), QStringLiteral("7")))
        + QStringLiteral(" PROVMEDICODE, CASE WHEN L.PROV_BABY_YN = '1' THEN 'Y' ELSE 'N' END PROV_BABY,"
                         " CASE WHEN L.PROV_PRE_BABY_YN = '1' THEN 'Y' ELSE 'N' END PROV_PRE_BABY");
}

QList<TfrmYearEndLines::LineColumn> TfrmQEI111::LineColumns() const
{
    QList<LineColumn> columns;
    for (const char *column : kMedicalColumns)
        columns.append({ QLatin1String(column) });
    columns.append({ QStringLiteral("FAMI_RESI"), true });
    return columns;
}

bool TfrmQEI111::CheckLine()
{
    // Spaces alone count as missing, but a typed 0 passes. The first failure ends the check, so
    // the amount is asked for before the resident number.
    if (Value(QStringLiteral("PROV_PAYM")).trimmed().isEmpty())
        return Refuse(dbePROV_PAYM, QStringLiteral("지급금액을 입력하세요"), QStringLiteral("입력오류"));
    if (Value(QStringLiteral("FAMI_RESI")).trimmed().isEmpty())
        return Refuse(medFAMI_RESI, QStringLiteral("주민등록 번호를 입력하세요"), QStringLiteral("입력오류"));
    return true;
}

void TfrmQEI111::LinesLoaded()
{
    if (data::Field *resi = cdsDef->findField(QStringLiteral("FAMI_RESI")))
        resi->setEditMask(QStringLiteral("999999-9999999;0;_"));
}

void TfrmQEI111::DoAdd()
{
    TfrmYearEndLines::DoAdd();
    // If the base call has not left the screen in mode 3 with an open edit, there is no new line
    // to fill and the defaults are skipped.
    if (Mode != 3 || !cdsDef->isEditing())
        return;
    SetValue(QStringLiteral("FAMI_RERA"), QStringLiteral("0"));
    SetValue(QStringLiteral("PROV_MEDI_CODE"), QStringLiteral("0"));
}
