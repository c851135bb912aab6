/*
 * Holds the part-timers' contract periods and their work days as two screens over a common base.
 * The base TfrmPartTimeWork lists the people in cdsPart and calls LoadPartRows whenever another
 * one is chosen. TfrmQKI020 loads the periods into cdsDef and edits them; TfrmQKI021 loads them
 * into cdsDate and edits the days of the chosen period in cdsDef. m_loading keeps the scroll
 * handlers quiet while a list is being opened, so each load is then started once by hand. Both
 * screens refuse to change what belongs to a settled period.
 */
#include "labour/pay/QKI020.h"

#include "database/procs/labour/pay/PartTimeStaff.h"
#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Validation.h"
#include "framework/lookup/DeptBtn.h"
#include "framework/lookup/PopupBtn.h"
#include "labour/pay/PartTimeLookups.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/MaskEdit.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace insa;
using forms::Builder;

namespace {

// The 1 in the second part keeps the dashes in the text, so a date is read as 2024-03-01, the form
// in which it is compared and bound.
const QString kWorkDateMask = QStringLiteral("!9999-99-99;1;_");

// A date edit's value: the date, or empty for a blank edit.
QString dateOf(widgets::MaskEdit *edit)
{
    // The text of a blank edit still contains the mask's dashes, so it is not empty itself. They
    // are removed only for the test; a filled edit returns its text with the dashes. A half-filled
    // one is returned as typed and has to be checked by the caller.
    const QString text = edit->text();
    return QString(text).remove(u'-').trimmed().isEmpty() ? QString() : text;
}

} // namespace

// ---- The part-timers

TfrmPartTimeWork::TfrmPartTimeWork(QWidget *parent)
    : TfrmRecordForm(parent)
{
    Builder s(panSearch);
    edtSearchPART_NO = s.edit(QStringLiteral("edtSearchPART_NO"), QStringLiteral("파트타임번호"), 80, 8);
    ppwSearchPART_NO = s.add<TPopupBtn>(QStringLiteral("ppwSearchPART_NO"));
    wlbSearchPART_K_NAME = s.add<widgets::Label>(QStringLiteral("wlbSearchPART_K_NAME"), {}, 90);
    medOptBgnDate = s.maskEdit(QStringLiteral("medOptBgnDate"), QStringLiteral("조건일자"), kWorkDateMask, 80);
    s.label(QStringLiteral("lblOptTilde"), QStringLiteral("-"));
    medOptEndDate = s.maskEdit(QStringLiteral("medOptEndDate"), {}, kWorkDateMask, 80);
    cdsPart = Builder::dataSet(this, QStringLiteral("cdsPart"));
    AllowPrint = AllowPreview = 0;
    bbtPrint->hide();
    bbtPreview->hide();
    // Choosing another person reloads his rows. While DoSearch opens the list the flag is set, as
    // the rows would otherwise be loaded during the opening and again after it.
    connect(cdsPart, &data::DataSet::afterScroll, this, widgets::handler(this, [this] {
        if (!m_loading)
            LoadPartRows();
    }));
}

void TfrmPartTimeWork::FormCreate()
{
    TfrmRecordForm::FormCreate();
    InitFormControls(this);
    SetPartTimerPopup(ppwSearchPART_NO, edtSearchPART_NO, wlbSearchPART_K_NAME);
    SetInputState(0);
}

// The number of the person selected in the list, or empty when the list is closed or has no rows.
// DoSearch and OpenPeriods test for the empty result before they load anything.
QString TfrmPartTimeWork::PartNo() const
{
    return cdsPart->isActive() && !cdsPart->isEmpty() ? cdsPart->fieldByName(QStringLiteral("PART_NO")).asString()
                                                      : QString();
}

// The lower limit of the periods listed. A blank edit becomes a date early enough to leave the
// range open, so the query needs no second form without limits.
QString TfrmPartTimeWork::WindowFrom() const
{
    const QString d = dateOf(medOptBgnDate);
    return d.isEmpty() ? QStringLiteral("1900-01-01") : d;
}

// The upper limit, open in the same way: with both edits blank the range is 1900-01-01 to
// 2100-01-01.
QString TfrmPartTimeWork::WindowTo() const
{
    const QString d = dateOf(medOptEndDate);
    return d.isEmpty() ? QStringLiteral("2100-01-01") : d;
}

// Has two paths. In mode 3 the list of people stays as it is and only the rows of the selected one
// are loaded again; otherwise the list itself is searched anew.
void TfrmPartTimeWork::DoSearch()
{
    // New with the rows closed reloads the chosen part-timer's rows.
    if (Mode == 3) {
        // Without a selected person there is nothing a new record could belong to, so the mode
        // falls back to 0.
        if (PartNo().isEmpty()) {
            Mode = 0;
            return;
        }
        LoadPartRows();
        return;
    }
    SetInputState(0);
    // Set around the closing and opening of cdsPart and cleared before LoadPartRows, which then
    // runs exactly once for the first person.
    m_loading = true;
    cdsPart->close();
    qryQuery->close();
    // Nested because the mask is computed from the clear number, which exists only as an alias of
    // the inner select.
    qryQuery->prepare(
        QStringLiteral("select X.*, %1 as PART_RESINO from (select PART_NO, PART_K_NAME, "
                       "FN_ZA010MS_04(PART_RESI_NO) as PART_RESI_NO, PART_SEX, PART_CNTRY_IO_TYPE from QK010MS "
                       "where (CAST(:pPART_NO AS VARCHAR(8)) is null or PART_NO = :pPART_NO)) X order by X.PART_NO")
            .arg(PartResiNoMaskedSql(QStringLiteral("X.PART_RESI_NO"))));
    qryQuery->bind(QStringLiteral("pPART_NO"), edtSearchPART_NO->text().trimmed());
    qryQuery->exec();
    cdsPart->open(*qryQuery);
    qryQuery->close();
    m_loading = false;
    LoadPartRows();
    SetInputState(1);
}

// Opens the selected person's periods in the given data set, which is cdsDef on one screen and
// cdsDate on the other. It is closed first, so with nobody selected it stays closed. The order
// text becomes part of the SQL and is not bound, so callers pass fixed column lists.
void TfrmPartTimeWork::OpenPeriods(data::DataSet *periods, const QString &order)
{
    periods->close();
    const QString partNo = PartNo();
    if (partNo.isEmpty())
        return;
    qryQuery->close();
    // A period is listed only if it lies wholly inside the range: with a lower limit of
    // 2024-03-10, the period from 2024-03-01 to 2024-03-31 is left out. QA160MS is joined twice,
    // once for each department code, and by left joins so that a period with an unknown code still
    // appears.
    qryQuery->prepare(QStringLiteral(
        "select A.PART_NO, A.WORK_FROM_DATE, A.WORK_TO_DATE, A.PART_AFF_DEPT_CODE, "
        "F.AFF_DEPT_NAME as PART_AFF_DEPT_NAME, A.PART_ACC_DEPT_CODE, G.AFF_DEPT_NAME as PART_ACC_DEPT_NAME, "
        "A.WORK_TIME_PAY, A.WORK_TRAF_PAY, A.WORK_SET_PAY, A.WORK_OTH_PAY, A.PAY_DATE, A.WORK_TIME, A.WORK_OT_TIME, "
        "A.WORK_NI_TIME from QK020MS A "
        "left outer join QA160MS F on F.AFF_DEPT_CODE = A.PART_AFF_DEPT_CODE "
        "left outer join QA160MS G on G.AFF_DEPT_CODE = A.PART_ACC_DEPT_CODE "
        "where A.PART_NO = :pPART_NO and A.WORK_FROM_DATE >= :pFROM and A.WORK_TO_DATE <= :pTO order by %1, "
        "A.WORK_TO_DATE")
                          .arg(order));
    qryQuery->bind(QStringLiteral("pPART_NO"), partNo);
    qryQuery->bind(QStringLiteral("pFROM"), WindowFrom());
    qryQuery->bind(QStringLiteral("pTO"), WindowTo());
    qryQuery->exec();
    periods->open(*qryQuery);
    qryQuery->close();
    SetNumericFormats(periods);
    // Must follow SetNumericFormats, so that the hour fields end up with their own format.
    SetHourFormats(periods);
}

// Shows hours with one decimal: 8 as 8.0 and 7.5 as 7.5. Fields that are absent are skipped, so it
// serves the periods and the days alike.
void TfrmPartTimeWork::SetHourFormats(data::DataSet *dataSet)
{
    for (const char *f : { "WORK_TIME", "WORK_OT_TIME", "WORK_NI_TIME" })
        if (data::Field *field = dataSet->findField(QLatin1String(f)))
            field->setDisplayFormat(QStringLiteral("#0.0"));
}

// The opening lines shared by the messages about a period. They end with an empty line, after
// which the caller adds its own sentence. The name is read from the current row of cdsPart, so a
// person must be selected.
QString TfrmPartTimeWork::PeriodLines(const QString &from, const QString &to) const
{
    return QStringLiteral("성명: ") + cdsPart->fieldByName(QStringLiteral("PART_K_NAME")).asString()
        + QStringLiteral("\r번호: ") + PartNo() + QStringLiteral("\r시작일 : ") + from + QStringLiteral("\r종료일 : ")
        + to + QStringLiteral("\r\r");
}

// Returns true when the period is settled and the user has been told, so callers stop on true.
// This is the opposite sense of RefuseInput, which returns false. The period is looked up by its
// stored dates, so pass those and not freshly typed ones.
bool TfrmPartTimeWork::RefuseSettled(const QString &from, const QString &to)
{
    if (!labour::pay::partTimePeriodSettled(dbsDB(), { PartNo(), from, to }))
        return false;
    MsgBox(PeriodLines(from, to) + QStringLiteral("의 정산 데이타가 있으므로, 수정 할수 없습니다."),
        QStringLiteral("수정불가"), MsgError);
    return true;
}

// Reports an input error and then puts the focus on the edit to be corrected. The result is always
// false; the DoSave methods here ignore it and return by themselves.
bool TfrmPartTimeWork::RefuseInput(const QString &text, QWidget *edit)
{
    MsgBox(text, QStringLiteral("입력오류"), MsgError);
    edit->setFocus();
    return false;
}

void TfrmPartTimeWork::ControlExit(QWidget *control)
{
    TfrmRecordForm::ControlExit(control);
    if (control == edtSearchPART_NO)
        PartTimerSearchExit(ppwSearchPART_NO, edtSearchPART_NO, wlbSearchPART_K_NAME);
}

// ---- The contract periods

TfrmQKI020::TfrmQKI020(QWidget *parent)
    : TfrmPartTimeWork(parent)
{
    setObjectName(QStringLiteral("frmQKI020"));
    setWindowTitle(QStringLiteral("파트타임근무현황"));
    // People on the left, periods on the right: both grids are put into this one row, the second
    // through the builder handed to SetRecordList.
    auto *row = new QHBoxLayout;
    panDisp->contentLayout()->addLayout(row, 1);
    Builder disp(panDisp, row);
    rgrPart = disp.grid(QStringLiteral("rgrPart"), cdsPart,
        { { "PART_NO", "파트타임번호", 80 }, { "PART_K_NAME", "성명", 60 }, { "PART_RESINO", "주민등록번호", 105 } });
    rgrPart->setMaximumWidth(270);
    SetRecordList(
        { { "WORK_FROM_DATE", "시작일자", 75 }, { "WORK_TO_DATE", "종료일자", 75 },
            { "PART_AFF_DEPT_NAME", "인사부서", 90 }, { "PART_ACC_DEPT_NAME", "회계부서", 90 },
            { "WORK_TIME_PAY", "시간급", 60 }, { "WORK_TRAF_PAY", "교통비", 60 }, { "WORK_SET_PAY", "조정수당", 60 },
            { "WORK_OTH_PAY", "기타공제", 60 }, { "WORK_TIME", "근무시간", 55 }, { "WORK_OT_TIME", "연장시간", 55 },
            { "WORK_NI_TIME", "심야시간", 55 } },
        &disp);

    panInput->setFixedWidth(250);
    Builder in(panInput);
    in.captionWidth(70);
    // The two dates and the settlement date below are edits without a binding, so DoSave reads
    // their text and writes it into the row itself.
    medWORK_FROM_DATE = in.maskEdit(
        QStringLiteral("medWORK_FROM_DATE"), QStringLiteral("근무시작일"), QStringLiteral("9999-99-99;1;_"), 80);
    medWORK_TO_DATE = in.maskEdit(
        QStringLiteral("medWORK_TO_DATE"), QStringLiteral("근무종료일"), QStringLiteral("9999-99-99;1;_"), 80);
    // Builds one department line: code, button, name. The button comes back through the reference
    // parameter and the two edits as a pair, which std::tie assigns in the order code, name. Both
    // edits are read-only, so a department can only be chosen with the button, and code and name
    // cannot drift apart.
    const auto deptLine = [&](const char *code, const char *caption, const char *codeField, TDeptBtn *&button,
                              const char *buttonName, const char *name, const char *nameField) {
        Builder line = in.row();
        widgets::DBEdit *edit
            = line.dbEdit(QLatin1String(code), QString::fromUtf8(caption), cdsDef, QLatin1String(codeField), 45);
        button = line.add<TDeptBtn>(QLatin1String(buttonName));
        widgets::DBEdit *shown = line.dbEdit(QLatin1String(name), {}, cdsDef, QLatin1String(nameField), 90);
        edit->setReadOnly(true);
        shown->setReadOnly(true);
        return std::make_pair(edit, shown);
    };
    std::tie(dbePART_AFF_DEPT_CODE, dbePART_AFF_DEPT_NAME)
        = deptLine("dbePART_AFF_DEPT_CODE", "인사부서", "PART_AFF_DEPT_CODE", ppwPART_AFF_DEPT_CODE,
            "ppwPART_AFF_DEPT_CODE", "dbePART_AFF_DEPT_NAME", "PART_AFF_DEPT_NAME");
    std::tie(dbePART_ACC_DEPT_CODE, dbePART_ACC_DEPT_NAME)
        = deptLine("dbePART_ACC_DEPT_CODE", "회계부서", "PART_ACC_DEPT_CODE", ppwPART_ACC_DEPT_CODE,
            "ppwPART_ACC_DEPT_CODE", "dbePART_ACC_DEPT_NAME", "PART_ACC_DEPT_NAME");
    // The captions of the department lines are outside the width set for the panel's builder, so
    // they are aligned with the others here.
    for (const char *caption : { "lblPART_AFF_DEPT_CODE", "lblPART_ACC_DEPT_CODE" })
        if (auto *label = findChild<QLabel *>(QLatin1String(caption)))
            label->setFixedWidth(70);
    const auto amount = [&](const char *name, const char *caption, const char *field) {
        return in.dbEdit(QLatin1String(name), QString::fromUtf8(caption), cdsDef, QLatin1String(field), 90);
    };
    dbeWORK_TIME_PAY = amount("dbeWORK_TIME_PAY", "시급", "WORK_TIME_PAY");
    dbeWORK_TRAF_PAY = amount("dbeWORK_TRAF_PAY", "교통비", "WORK_TRAF_PAY");
    dbeWORK_SET_PAY = amount("dbeWORK_SET_PAY", "조정수당", "WORK_SET_PAY");
    dbeWORK_OTH_PAY = amount("dbeWORK_OTH_PAY", "기타공제", "WORK_OTH_PAY");
    medPAY_DATE
        = in.maskEdit(QStringLiteral("medPAY_DATE"), QStringLiteral("정산일"), QStringLiteral("9999-99-99;1;_"), 80);
    AllowExcel = 0;
    bbtExcel->hide();
}

void TfrmQKI020::FormCreate()
{
    TfrmPartTimeWork::FormCreate();
    // Repeated after the base FormCreate, so that the export stays off whatever was set there.
    AllowExcel = 0;
    for (TDeptBtn *b : { ppwPART_AFF_DEPT_CODE, ppwPART_ACC_DEPT_CODE }) {
        b->DeptAcc = true;
        // The date is taken once, when the screen is set up. It does not follow the dates of the
        // period being edited.
        b->RefeDate = QDate::currentDate();
    }
    ppwPART_AFF_DEPT_CODE->OnClick = [this](QObject *) {
        deptChosen(ppwPART_AFF_DEPT_CODE, QStringLiteral("PART_AFF_DEPT_CODE"), QStringLiteral("PART_AFF_DEPT_NAME"));
    };
    ppwPART_ACC_DEPT_CODE->OnClick = [this](QObject *) {
        deptChosen(ppwPART_ACC_DEPT_CODE, QStringLiteral("PART_ACC_DEPT_CODE"), QStringLiteral("PART_ACC_DEPT_NAME"));
    };
}

// Takes over a chosen department. A cancelled popup, a short row, a blank code or a record that is
// not being edited leaves both fields as they were. Code and name are set together, as the list
// shows the name and the table stores the code.
void TfrmQKI020::deptChosen(TDeptBtn *button, const QString &codeField, const QString &nameField)
{
    if (button->ModalResult != mrOk || button->ReturnValue.size() < 2 || button->ReturnValue.at(0).trimmed().isEmpty()
        || !cdsDef->isEditing())
        return;
    SetValue(codeField, button->ReturnValue.at(0).trimmed());
    SetValue(nameField, button->ReturnValue.at(1).trimmed());
}

void TfrmQKI020::LoadPartRows()
{
    OpenPeriods(cdsDef, QStringLiteral("A.PART_NO, A.WORK_FROM_DATE"));
    // Called by hand in every case, also when nobody is selected and OpenPeriods has left cdsDef
    // closed.
    cdsDefAfterScroll();
}

void TfrmQKI020::DoEdit()
{
    // A settled period keeps the dates and amounts it was paid by.
    if (RefuseSettled(Value(QStringLiteral("WORK_FROM_DATE")), Value(QStringLiteral("WORK_TO_DATE")))) {
        // Back to mode 1, as the edit was refused before the base could start it.
        Mode = 1;
        return;
    }
    // The dates are part of the key by which DoSave finds the row, and the user may change them.
    // They are therefore kept before the base opens the record for editing.
    m_oldFrom = Value(QStringLiteral("WORK_FROM_DATE"));
    m_oldTo = Value(QStringLiteral("WORK_TO_DATE"));
    TfrmPartTimeWork::DoEdit();
}

// Checks dates, deduction, settlement and overlap in turn, and only then begins the transaction,
// so a refusal leaves nothing open. The new values are then written to QK020MS and copied into the
// row of cdsDef before the commit.
void TfrmQKI020::DoSave()
{
    FlushInput();
    // Both dates are compared as text further down. That gives the order of the calendar because
    // year, month and day have fixed widths: 2024-03-31 comes before 2024-04-01. Equal dates pass,
    // so a period may be a single day.
    const QString from = medWORK_FROM_DATE->text();
    const QString to = medWORK_TO_DATE->text();
    const QString payDate = dateOf(medPAY_DATE);
    if (!IsValidDate(from, false)) {
        RefuseInput(QStringLiteral("근무시작일을 제대로 입력하세요."), medWORK_FROM_DATE);
        return;
    }
    // An open end would hide the period from every list and from the settlement.
    if (!IsValidDate(to, false) || to < from) {
        RefuseInput(QStringLiteral("근무종료일을 제대로 입력하세요."), medWORK_TO_DATE);
        return;
    }
    // The settlement date may stay blank; only a date that was entered is checked.
    if (!payDate.isEmpty() && !IsValidDate(payDate, false)) {
        RefuseInput(QStringLiteral("정산일을 제대로 입력하세요."), medPAY_DATE);
        return;
    }
    // The function answers with the text of the refusal, and an empty text means that the amount
    // is accepted.
    if (const QString refusal = labour::pay::partTimeDeductionRefusal(Value(QStringLiteral("WORK_OTH_PAY")));
        !refusal.isEmpty()) {
        RefuseInput(refusal, dbeWORK_OTH_PAY);
        return;
    }
    const bool inserting = Mode == 3;
    // Names the stored row being changed, so that it is not taken for another period. If
    // 2024-03-01 to 2024-03-31 is extended to 2024-04-05, the new dates overlap the old ones of
    // the same row. A new period has no stored row, hence the empty dates.
    const labour::pay::PartTimePeriod oldKey { PartNo(), inserting ? QString() : m_oldFrom,
        inserting ? QString() : m_oldTo };
    // Tested again although DoEdit has done so, since the period may have been settled while it
    // was being edited. The old dates are used because the stored period still has them.
    if (!inserting && RefuseSettled(m_oldFrom, m_oldTo))
        return;
    // A day inside two periods would be paid twice.
    if (const auto other = labour::pay::overlappingPeriod(dbsDB(), { PartNo(), from, to }, oldKey)) {
        RefuseInput(QStringLiteral("[%1 ~ %2] 다른 계약기간과 겹칩니다.").arg(other->fromDate, other->toDate),
            medWORK_FROM_DATE);
        return;
    }
    dbsDB().beginIfNone();
    qryQuery->close();
    // The update finds its row by the old dates and sets the new ones in the same statement.
    // pOLD_FROM and pOLD_TO occur only there.
    qryQuery->prepare(inserting
            ? QStringLiteral(
                "insert into QK020MS (PART_NO, WORK_FROM_DATE, WORK_TO_DATE, PART_AFF_DEPT_CODE, PART_ACC_DEPT_CODE, "
                "WORK_TIME_PAY, WORK_TRAF_PAY, WORK_SET_PAY, WORK_OTH_PAY, PAY_DATE, U_EMP_NO, U_DATE, U_IP) values "
                "(:pPART_NO, :pWORK_FROM_DATE, :pWORK_TO_DATE, :pPART_AFF_DEPT_CODE, :pPART_ACC_DEPT_CODE, "
                ":pWORK_TIME_PAY, :pWORK_TRAF_PAY, :pWORK_SET_PAY, :pWORK_OTH_PAY, :pPAY_DATE, :pU_EMP_NO, :pU_DATE, "
                ":pU_IP)")
            : QStringLiteral(
                "update QK020MS set WORK_FROM_DATE = :pWORK_FROM_DATE, WORK_TO_DATE = :pWORK_TO_DATE, "
                "PART_AFF_DEPT_CODE = :pPART_AFF_DEPT_CODE, PART_ACC_DEPT_CODE = :pPART_ACC_DEPT_CODE, "
                "WORK_TIME_PAY = :pWORK_TIME_PAY, WORK_TRAF_PAY = :pWORK_TRAF_PAY, WORK_SET_PAY = :pWORK_SET_PAY, "
                "WORK_OTH_PAY = :pWORK_OTH_PAY, PAY_DATE = :pPAY_DATE, U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, "
                "U_IP = :pU_IP where PART_NO = :pPART_NO and WORK_FROM_DATE = :pOLD_FROM and WORK_TO_DATE = :pOLD_TO"));
    // Each parameter is named "p" plus its column, so a column added to this list must be in both
    // statements under that name.
    for (const char *c : { "PART_AFF_DEPT_CODE", "PART_ACC_DEPT_CODE", "WORK_TIME_PAY", "WORK_TRAF_PAY", "WORK_SET_PAY",
             "WORK_OTH_PAY" })
        qryQuery->bind(QStringLiteral("p") + QLatin1String(c), Value(QLatin1String(c)));
    qryQuery->bind(QStringLiteral("pPART_NO"), PartNo());
    qryQuery->bind(QStringLiteral("pWORK_FROM_DATE"), from);
    qryQuery->bind(QStringLiteral("pWORK_TO_DATE"), to);
    qryQuery->bind(QStringLiteral("pPAY_DATE"), payDate);
    // The insert has no such parameters, so they are bound for the update only.
    if (!inserting) {
        qryQuery->bind(QStringLiteral("pOLD_FROM"), m_oldFrom);
        qryQuery->bind(QStringLiteral("pOLD_TO"), m_oldTo);
    }
    forms::bindAudit(*qryQuery);
    qryQuery->exec();
    // A new row does not have its number yet; it comes from the person selected on the left. The
    // dates are copied because their edits are not bound to the row.
    SetValue(QStringLiteral("PART_NO"), PartNo());
    SetValue(QStringLiteral("WORK_FROM_DATE"), from);
    SetValue(QStringLiteral("WORK_TO_DATE"), to);
    SetValue(QStringLiteral("PAY_DATE"), payDate);
    cdsDef->post();
    dbsDB().commit();
    SaveOk = 1;
    SetInputState(1);
}

void TfrmQKI020::DoDelete()
{
    const QString from = Value(QStringLiteral("WORK_FROM_DATE"));
    const QString to = Value(QStringLiteral("WORK_TO_DATE"));
    // Asks directly and does not use RefuseSettled, whose text speaks of changing and not of
    // deleting.
    if (labour::pay::partTimePeriodSettled(dbsDB(), { PartNo(), from, to })) {
        MsgBox(PeriodLines(from, to) + QStringLiteral("의 정산 데이타가 있으므로, 삭제 할수 없습니다."),
            QStringLiteral("삭제불가"), MsgError);
        return;
    }
    if (MsgBox(PeriodLines(from, to) + QStringLiteral("삭제 하시겠습니까?"), QStringLiteral("삭제"), MsgQuestion)
        != MsgYes)
        return;
    // The period's days stay: a period entered again with corrected dates finds them.
    dbsDB().beginIfNone();
    // The person and both dates together identify the period, so another period of the same person
    // is not touched.
    db::Query q(dbsDB(),
        QStringLiteral("delete from QK020MS where PART_NO = :pPART_NO and WORK_FROM_DATE = :pFROM "
                       "and WORK_TO_DATE = :pTO"));
    q.bind(QStringLiteral("pPART_NO"), PartNo());
    q.bind(QStringLiteral("pFROM"), from);
    q.bind(QStringLiteral("pTO"), to);
    q.exec();
    cdsDef->deleteRecord();
    dbsDB().commit();
    SaveOk = 1;
    SetInputState(1);
}

// ---- The work days

TfrmQKI021::TfrmQKI021(QWidget *parent)
    : TfrmPartTimeWork(parent)
{
    setObjectName(QStringLiteral("frmQKI021"));
    setWindowTitle(QStringLiteral("파트타임 근무현황 상세"));
    // Holds the periods on this screen, between the people in cdsPart and the days in cdsDef. A
    // move in one list reloads the list below it.
    cdsDate = Builder::dataSet(this, QStringLiteral("cdsDate"));
    auto *row = new QHBoxLayout;
    panDisp->contentLayout()->addLayout(row, 1);
    Builder disp(panDisp, row);
    rgrPart = disp.grid(QStringLiteral("rgrPart"), cdsPart,
        { { "PART_NO", "파트타임번호", 80 }, { "PART_K_NAME", "성명", 60 }, { "PART_RESINO", "주민등록번호", 105 } });
    rgrPart->setMaximumWidth(250);
    // The right side is a column of its own: the periods above and, through the builder passed to
    // SetRecordList, the days beneath them.
    auto *column = new QVBoxLayout;
    row->addLayout(column, 1);
    Builder right(panDisp, column);
    RealDBGrid1 = right.grid(QStringLiteral("RealDBGrid1"), cdsDate,
        { { "WORK_FROM_DATE", "시작일자", 75 }, { "WORK_TO_DATE", "종료일자", 75 },
            { "PART_AFF_DEPT_NAME", "인사부서", 90 }, { "PART_ACC_DEPT_NAME", "회계부서", 90 },
            { "WORK_TIME_PAY", "시간급", 60 }, { "WORK_TRAF_PAY", "교통비", 60 }, { "WORK_SET_PAY", "조정수당", 60 },
            { "WORK_OTH_PAY", "기타공제", 60 } });
    SetRecordList({ { "WORK_DATE", "근무일자", 80 }, { "WORK_TIME", "근무시간", 60 },
                      { "WORK_OT_TIME", "연장시간", 60 }, { "WORK_NI_TIME", "심야시간", 60 } },
        &right);
    panInput->setFixedWidth(170);
    Builder in(panInput);
    in.captionWidth(70);
    medWORK_DATE = in.maskEdit(
        QStringLiteral("medWORK_DATE"), QStringLiteral("근무시작일"), QStringLiteral("9999-99-99;1;_"), 80);
    const auto hours = [&](const char *name, const char *caption, const char *field) {
        return in.dbEdit(QLatin1String(name), QString::fromUtf8(caption), cdsDef, QLatin1String(field), 60);
    };
    dbeWORK_TIME = hours("dbeWORK_TIME", "근무시간", "WORK_TIME");
    dbeWORK_OT_TIME = hours("dbeWORK_OT_TIME", "연장근무", "WORK_OT_TIME");
    dbeWORK_NI_TIME = hours("dbeWORK_NI_TIME", "심야근무", "WORK_NI_TIME");
    // Keeps the date the row had before editing. DoSave gets it back from KeptValue() to find the
    // row when the user has changed the date itself.
    KeepValueOf(QStringLiteral("WORK_DATE"));
    // Choosing another period loads its days. The flag is the one the base uses, set here while
    // LoadPartRows opens the periods.
    connect(cdsDate, &data::DataSet::afterScroll, this, widgets::handler(this, [this] {
        if (!m_loading)
            loadDays();
    }));
}

// A field of the selected period, or empty when there is none. loadDays and DoSave use an empty
// start date as the sign that no period is selected.
QString TfrmQKI021::period(const char *field) const
{
    return cdsDate->isActive() && !cdsDate->isEmpty() ? cdsDate->fieldByName(QLatin1String(field)).asString()
                                                      : QString();
}

void TfrmQKI021::LoadPartRows()
{
    // Opening the periods moves the cursor of cdsDate, which would load the days through the
    // scroll handler. They are loaded once, after the opening.
    m_loading = true;
    OpenPeriods(cdsDate, QStringLiteral("A.WORK_FROM_DATE"));
    m_loading = false;
    loadDays();
}

// Lists the days of the selected period. Days carry no key of their period and are found by person
// and date range, both ends included, so a day appears under the period whose dates cover it. With
// no period selected cdsDef stays closed, and no days of the previous choice remain.
void TfrmQKI021::loadDays()
{
    cdsDef->close();
    const QString from = period("WORK_FROM_DATE");
    if (!from.isEmpty()) {
        // By date: the order the days were worked in.
        qryQuery->close();
        qryQuery->prepare(QStringLiteral("select PART_NO, WORK_DATE, WORK_TIME, WORK_OT_TIME, WORK_NI_TIME "
                                         "from QK021DT where PART_NO = :pPART_NO and WORK_DATE >= :pFROM "
                                         "and WORK_DATE <= :pTO order by WORK_DATE"));
        qryQuery->bind(QStringLiteral("pPART_NO"), PartNo());
        qryQuery->bind(QStringLiteral("pFROM"), from);
        qryQuery->bind(QStringLiteral("pTO"), period("WORK_TO_DATE"));
        qryQuery->exec();
        cdsDef->open(*qryQuery);
        qryQuery->close();
        SetHourFormats(cdsDef);
    }
    cdsDefAfterScroll();
}

void TfrmQKI021::DoEdit()
{
    // The settlement is made for the whole period, so one settled period locks all its days and
    // the test takes the period's dates, not the day's.
    if (RefuseSettled(period("WORK_FROM_DATE"), period("WORK_TO_DATE"))) {
        Mode = 1;
        return;
    }
    TfrmPartTimeWork::DoEdit();
}

// Checks the day, its place in the selected period, the hours and the settlement before the
// transaction begins. A new day is then inserted, or the kept date is used to update the old row,
// and the row of cdsDef is brought into line.
void TfrmQKI021::DoSave()
{
    FlushInput();
    const QString day = medWORK_DATE->text();
    if (!IsValidDate(day, false)) {
        RefuseInput(QStringLiteral("근무시작일을 제대로 입력하세요."), medWORK_DATE);
        return;
    }
    // Read from the selected period. The day is compared with both as text, which works for the
    // fixed yyyy-mm-dd form; the first and the last day of the period are accepted.
    const QString from = period("WORK_FROM_DATE"), to = period("WORK_TO_DATE");
    // A day outside the period would never be listed nor paid.
    if (from.isEmpty() || day < from || day > to) {
        RefuseInput(QStringLiteral("근무일자가 선택한 계약기간을 벗어났습니다."), medWORK_DATE);
        return;
    }
    using Hours = labour::pay::PartTimeDayHours;
    // The order is work, overtime, night, the order of the fields in the structure. The values are
    // passed as read from the row and are judged together.
    const Hours hours { Value(QStringLiteral("WORK_TIME")), Value(QStringLiteral("WORK_OT_TIME")),
        Value(QStringLiteral("WORK_NI_TIME")) };
    if (const auto refusal = labour::pay::partTimeDayHoursRefusal(hours)) {
        // The refusal names the field concerned by a pointer to the member, which is turned into
        // the matching edit here. Whatever is neither work nor overtime leads to the night hours,
        // so a further field would need a branch of its own.
        RefuseInput(refusal->text,
            refusal->field == &Hours::work           ? dbeWORK_TIME
                : refusal->field == &Hours::overtime ? dbeWORK_OT_TIME
                                                     : dbeWORK_NI_TIME);
        return;
    }
    // Also covers new days, which do not pass through DoEdit, and a period that was settled while
    // the day was being edited.
    if (RefuseSettled(from, to))
        return;
    const bool inserting = Mode == 3;
    dbsDB().beginIfNone();
    qryQuery->close();
    qryQuery->prepare(inserting
            ? QStringLiteral(
                "insert into QK021DT (PART_NO, WORK_DATE, WORK_TIME, WORK_OT_TIME, WORK_NI_TIME, U_EMP_NO, "
                "U_DATE, U_IP) values (:pPART_NO, :pWORK_DATE, :pWORK_TIME, :pWORK_OT_TIME, "
                ":pWORK_NI_TIME, :pU_EMP_NO, :pU_DATE, :pU_IP)")
            : QStringLiteral("update QK021DT set WORK_DATE = :pWORK_DATE, WORK_TIME = :pWORK_TIME, "
                             "WORK_OT_TIME = :pWORK_OT_TIME, WORK_NI_TIME = :pWORK_NI_TIME, U_EMP_NO = :pU_EMP_NO, "
                             "U_DATE = :pU_DATE, U_IP = :pU_IP where PART_NO = :pPART_NO and WORK_DATE = :pOLD_DATE"));
    for (const char *c : { "WORK_TIME", "WORK_OT_TIME", "WORK_NI_TIME" })
        qryQuery->bind(QStringLiteral("p") + QLatin1String(c), Value(QLatin1String(c)));
    qryQuery->bind(QStringLiteral("pPART_NO"), PartNo());
    qryQuery->bind(QStringLiteral("pWORK_DATE"), day);
    // Only the update has this parameter. It holds the date before the change: moving a day from
    // 2024-03-04 to 2024-03-05 looks for the 4th and sets the 5th.
    if (!inserting)
        qryQuery->bind(QStringLiteral("pOLD_DATE"), KeptValue());
    forms::bindAudit(*qryQuery);
    qryQuery->exec();
    // The person and the date have no bound edits here, so they are put into the row before it is
    // posted.
    SetValue(QStringLiteral("PART_NO"), PartNo());
    SetValue(QStringLiteral("WORK_DATE"), day);
    cdsDef->post();
    dbsDB().commit();
    SaveOk = 1;
    SetInputState(1);
}

void TfrmQKI021::DoDelete()
{
    // The days of a settled period may not be removed either, so the test comes before the
    // transaction.
    if (RefuseSettled(period("WORK_FROM_DATE"), period("WORK_TO_DATE")))
        return;
    dbsDB().beginIfNone();
    db::Query q(dbsDB(), QStringLiteral("delete from QK021DT where PART_NO = :pPART_NO and WORK_DATE = :pWORK_DATE"));
    q.bind(QStringLiteral("pPART_NO"), PartNo());
    // Taken from the row and not from the edit, so the stored day is deleted whatever the edit
    // shows.
    q.bind(QStringLiteral("pWORK_DATE"), Value(QStringLiteral("WORK_DATE")));
    q.exec();
    cdsDef->deleteRecord();
    dbsDB().commit();
    SaveOk = 1;
    SetInputState(1);
}

void TfrmQKI021::DoExcel()
{
    // Exports the days of the selected period and hands over the person's number, which is not a
    // column of this grid.
    ExportDataSetToExcel(rgrDef, PartNo());
}
