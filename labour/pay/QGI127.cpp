/*
 * Sets up a LabourEntryForm for allowances that run over a range of months. The first month is
 * part of the key and is handed to the base form, while the last month is an unbound edit that
 * this class carries itself: showDetailExtra() fills it, checkExtra() tests it, adjustValues()
 * puts it among the values to save and afterSave() writes it back to the row. The allowance code
 * is typed or picked through ppwAllw_Code, which brings the name with it.
 */
#include "labour/pay/QGI127.h"

#include "database/procs/labour/pay/LabourMonth.h"
#include "framework/lookup/PopupBtn.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/MaskEdit.h"

using namespace insa;
namespace pay = insa::labour::pay;

namespace {

const QString kEndColumn = QStringLiteral("PALW_END_MONT");

LabourEntryForm::Settings allowances()
{
    LabourEntryForm::Settings s;
    // With the item in the key, a labourer can have B011 and B041 both starting in 202403, and
    // B011 again from a later month.
    s.table = { QStringLiteral("QG123DT"),
        { QStringLiteral("LAB_NO"), QStringLiteral("PALW_BGN_MONT"), QStringLiteral("ALLW_CODE") },
        { kEndColumn, QStringLiteral("PALW_AMOU"), QStringLiteral("PALW_REM") }, { QStringLiteral("PALW_AMOU") } };
    s.monthColumn = QStringLiteral("PALW_BGN_MONT");
    s.deptColumn = QStringLiteral("WORK_AREA");
    s.leaveOutType4 = true;
    s.stanHandler = false;
    // A range spans months: a change applies to the months settled after it.
    s.closedMonthRule = false;
    return s;
}

// The five allowance items of labourers, in the catalogue's order.
const QString kItems = QStringLiteral("SELECT ALLW_CODE, ALLW_NAME FROM QD020MS WHERE ALLW_CODE IN ('B011', 'B041', "
                                      "'Z011', 'Z012', 'B050')");

} // namespace

TfrmQGI127::TfrmQGI127(QWidget *parent)
    : LabourEntryForm(parent, allowances())
{
    setObjectName(QStringLiteral("frmQGI127"));
    setWindowTitle(QStringLiteral("노무자 수당 지급"));
    buildDetail(QStringLiteral("rdgQG123DT"), QStringLiteral("cdsQG123DT"),
        { { "PALW_BGN_MONT", "적용시작월", 75 }, { "PALW_END_MONT", "적용종료월", 75 }, { "ALLW_NAME", "수당명", 90 },
            { "PALW_AMOU", "수당금액", 80 } });
    forms::Builder in = inputBuilder();
    medOccuBgn_Mont = addMonthEdit(in, QStringLiteral("medOccuBgn_Mont"), QStringLiteral("적용시작월"));
    setMonthEdit(medOccuBgn_Mont);
    medOccuEnd_Mont = addMonthEdit(in, QStringLiteral("medOccuEnd_Mont"), QStringLiteral("적용종료월"));
    forms::Builder line = in.row();
    dbeAllw_Code = addDbEdit(line, "dbeAllw_Code", "수당코드", "ALLW_CODE", 45);
    ppwAllw_Code = line.add<TPopupBtn>(QStringLiteral("ppwAllw_Code"));
    dbeAllw_Name = addDbEdit(line, "dbeAllw_Name", "", "ALLW_NAME", 0);
    dbeAllw_Name->setReadOnly(true);
    dbePalw_Amou = addDbEdit(in, "dbePalw_Amou", "수당액", "PALW_AMOU", 100);
    dbePALW_REM = addDbEdit(in, "dbePALW_REM", "비고", "PALW_REM", 170);
}

void TfrmQGI127::FormCreate()
{
    LabourEntryForm::FormCreate();
    // Both queries extend kItems, which ends in its WHERE clause, so a further condition can
    // follow with AND. The link query narrows the items by the code typed: 'B04' leaves B041, and
    // a null code becomes '' and matches all five.
    ppwAllw_Code->setSQL(kItems + QStringLiteral(" ORDER BY ALLW_SORT_ORD, ALLW_CODE"));
    ppwAllw_Code->setLinkSQL(kItems
        + QStringLiteral(" AND ALLW_CODE LIKE '%' || COALESCE(CAST(:CODE_NO AS VARCHAR(20)), '') || '%' ESCAPE '!' "
                         "ORDER BY ALLW_SORT_ORD, ALLW_CODE"));
    ppwAllw_Code->ColumnTitles = { QStringLiteral("수당코드"), QStringLiteral("수당명") };
    ppwAllw_Code->ColumnWidths = { QStringLiteral("6"), QStringLiteral("40") };
    ppwAllw_Code->LinkControl = dbeAllw_Code;
    ppwAllw_Code->OnClick = [this](QObject *) { ppwAllw_CodeClick(); };
}

QString TfrmQGI127::detailSql() const
{
    // The left join keeps an allowance whose code is no longer in QD020MS; its name is then null.
    return QStringLiteral("SELECT D.LAB_NO, D.ALLW_CODE, I.ALLW_NAME, D.PALW_BGN_MONT, D.PALW_END_MONT, D.PALW_AMOU, "
                          "D.PALW_REM FROM QG123DT D LEFT JOIN QD020MS I ON I.ALLW_CODE = D.ALLW_CODE "
                          "WHERE D.LAB_NO = :pLAB_NO ORDER BY D.PALW_BGN_MONT DESC, D.ALLW_CODE");
}

void TfrmQGI127::showDetailExtra(bool row)
{
    medOccuEnd_Mont->setText(row ? pay::LabourMonth::of(detail(kEndColumn)).shown() : QString());
}

void TfrmQGI127::ppwAllw_CodeClick()
{
    // Without OK the row stays as it was. Code and name are read from positions 0 and 1, hence the
    // size test, and they are written just while the row is being edited.
    if (ppwAllw_Code->ModalResult != mrOk || ppwAllw_Code->ReturnValue.size() < 2 || !cdsDetail->isEditing())
        return;
    setDetail(QStringLiteral("ALLW_CODE"), ppwAllw_Code->ReturnValue.at(0).trimmed());
    setDetail(QStringLiteral("ALLW_NAME"), ppwAllw_Code->ReturnValue.at(1).trimmed());
}

void TfrmQGI127::ControlExit(QWidget *control)
{
    LabourEntryForm::ControlExit(control);
    if ((Mode != 2 && Mode != 3) || !cdsDetail->isEditing() || control != dbeAllw_Code)
        return;
    dbeAllw_Code->updateField();
    // Only a whole code of four characters is looked up; anything else clears the item.
    if (dbeAllw_Code->text().trimmed().size() == 4) {
        ppwAllw_Code->PopupClick();
    } else {
        // Code and name go together, so the name of the former item cannot stay beside an
        // incomplete code such as 'B04'.
        setDetail(QStringLiteral("ALLW_CODE"), QString());
        setDetail(QStringLiteral("ALLW_NAME"), QString());
    }
}

// An empty last month leaves the range open; a last month must be a month not before the first.
bool TfrmQGI127::checkExtra(const QString &month)
{
    if (medOccuEnd_Mont->isBlank())
        return true;
    const QString end = monthOf(medOccuEnd_Mont);
    // Months compare correctly as text because the year comes first and the month has two digits.
    // With a first month of 202403, 202402 is refused and 202403 itself passes as a range of one
    // month.
    if (end.isEmpty() || end < month) {
        Refuse(medOccuEnd_Mont, QStringLiteral("적용종료월을 제대로 입력하세요."), QStringLiteral("입력오류"));
        return false;
    }
    return true;
}

void TfrmQGI127::adjustValues(pay::ColumnValues &values)
{
    // The edit has no field behind it, so its month replaces whatever the list holds for the
    // column. The loop takes references; copies would lose the change.
    for (auto &[column, value] : values)
        if (column == kEndColumn)
            value = medOccuEnd_Mont->isBlank() ? QString() : monthOf(medOccuEnd_Mont);
}

void TfrmQGI127::afterSave(const pay::ColumnValues &values)
{
    // Puts the saved last month into the row too, so that the grid and showDetailExtra() show what
    // was stored.
    for (const auto &[column, value] : values)
        if (column == kEndColumn)
            setDetail(kEndColumn, value);
}
