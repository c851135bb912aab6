/*
 * Keeps the visit records of table QI170MS: a search loads a date range into the dataset cdsDef,
 * and the input controls add, change or delete one row at a time. DoAdd and DoEdit prepare the
 * row, ControlExit and checkVisit vet what was typed, and DoSave writes it to the table before
 * posting it to the dataset. Mode decides the path, with 3 for a new visit and 2 for a stored one.
 * A stored row is addressed by person, date and sequence number, so the first two are fixed once
 * it exists. Rows marked 'Y' in HAIR_PAY_YN can be neither updated nor deleted here, a rule held
 * in the SQL conditions themselves.
 */
#include "facilities/salon/QII170.h"

#include "facilities/salon/SalonPeople.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Validation.h"
#include "framework/lookup/PopupBtn.h"
#include "platform/data/DataSet.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/MaskEdit.h"

#include <QDate>
#include <tuple>

using namespace insa;
using forms::Builder;

namespace {

const QString kDateMask = QStringLiteral("9999-99-99;1;_");

// Removes just the separators and blanks of the masks and amounts; letters and other signs stay,
// so callers still have to check the result. "09:30" gives "0930", "12,000" gives "12000" and an
// unfilled "____-__-__" gives "".
QString digitsOf(QString text)
{
    text.remove(u':').remove(u'-').remove(u',').remove(u'_').remove(u' ');
    return text;
}

// A whole amount of 0 or more, digits with or without thousands separators ("" passes: the save
// refuses it).
bool isAmountText(const QString &text)
{
    // The second test refuses a text such as ",", which consists of separators alone and leaves no
    // digits to store.
    return text.isEmpty() || (IsNumber(text, NumZeroAllowed | NumComma) && !digitsOf(text).isEmpty());
}

// A typed date as 'YYYY-MM-DD', or `otherwise` when it is not a date.
QString dateOr(const QString &text, const QString &otherwise)
{
    // Both an unfilled mask and an impossible day take the fallback: "2024-02-30" strips to
    // "20240230", which is no valid QDate.
    const QDate date = QDate::fromString(digitsOf(text), QStringLiteral("yyyyMMdd"));
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : otherwise;
}

} // namespace

// A visit stores just the person's number, so the name and department come from three person
// tables, one per union branch. The inner join drops a visit from the branches that do not know
// its number; a number present in two tables would list the visit twice. The final order by goes
// by column position, 5, 1, 3 being USE_DATE, EMP_NO and SEQ_NO, so reordering the select list
// changes the sorting.
QString TfrmQII170::VisitListSql()
{
    const QString columns
        = QStringLiteral("select V.EMP_NO, P.NAME as EMP_K_NAME, V.SEQ_NO, D.AFF_DEPT_NAME as EMP_AFF_DEPT_NAME, "
                         "V.USE_DATE, V.USE_TIME, V.HAIR_KIND, V.HAIR_AMT, V.HAIR_PAY_YN, V.HAIR_REM from QI170MS V ");
    // The outer join keeps a visit whose department code has no match, with an empty department
    // name. Both ends of the range are included, and comparing as text works because 'YYYY-MM-DD'
    // sorts in date order.
    const QString rest = QStringLiteral(" left outer join QA160MS D on D.AFF_DEPT_CODE = P.DEPT "
                                        "where V.USE_DATE between :pFROM and :pTO");
    return columns
        + QStringLiteral("join (select EMP_NO as NO, EMP_K_NAME as NAME, EMP_AFF_DEPT_CODE as DEPT from QA010MS) P "
                         "on P.NO = V.EMP_NO")
        + rest + QStringLiteral(" union all ") + columns
        + QStringLiteral("join (select LAB_NO as NO, LAB_K_NAME as NAME, WORK_AREA as DEPT from QG010MS "
                         "where LAB_BGN_DATE is not null and LAB_BGN_DATE <> '') P on P.NO = V.EMP_NO")
        + rest + QStringLiteral(" union all ") + columns
        + QStringLiteral("join (select MPCM_NO as NO, MPCM_K_NAME as NAME, MPCM_ACC_DEPT_CODE as DEPT from QI120MS "
                         "where MPCM_BGN_DATE is not null and MPCM_BGN_DATE <> '') P on P.NO = V.EMP_NO")
        + rest + QStringLiteral(" order by 5, 1, 3");
}

TfrmQII170::TfrmQII170(QWidget *parent)
    : TfrmRecordForm(parent)
{
    setObjectName(QStringLiteral("frmQII170"));
    setWindowTitle(QStringLiteral("미용실관리"));
    Builder s(panSearch);
    medSearchWORK_DATE = s.maskEdit(QStringLiteral("medSearchWORK_DATE"), QStringLiteral("조회일자:"), kDateMask, 80);
    medSearchWORK_to_DATE = s.maskEdit(QStringLiteral("medSearchWORK_to_DATE"), QStringLiteral("~"), kDateMask, 80);

    const QString amount = QStringLiteral("#,##0");
    SetRecordList({ { QStringLiteral("EMP_NO"), QStringLiteral("사원번호"), 70 },
        { QStringLiteral("EMP_K_NAME"), QStringLiteral("성명"), 70 },
        { QStringLiteral("SEQ_NO"), QStringLiteral("순번"), 40 },
        { QStringLiteral("EMP_AFF_DEPT_NAME"), QStringLiteral("인사부서"), 120 },
        { QStringLiteral("USE_DATE"), QStringLiteral("이용일자"), 85 },
        { QStringLiteral("HAIR_KIND"), QStringLiteral("이용내역"), 150 },
        { QStringLiteral("HAIR_AMT"), QStringLiteral("이용금액"), 80, amount },
        { QStringLiteral("HAIR_PAY_YN"), QStringLiteral("급여공제여부"), 80 },
        { QStringLiteral("HAIR_REM"), QStringLiteral("비고"), 200 } });

    // The names must match the columns and aliases of VisitListSql. USE_TIME is loaded for the
    // input area although the list above does not show it, and HAIR_AMT is a number field, which
    // is why ControlExit has to hold back texts that are no amount.
    for (const auto &[name, type, size] :
        { std::tuple { "EMP_NO", data::FieldType::String, 8 }, std::tuple { "EMP_K_NAME", data::FieldType::String, 40 },
            std::tuple { "SEQ_NO", data::FieldType::LargeInt, 0 },
            std::tuple { "EMP_AFF_DEPT_NAME", data::FieldType::String, 100 },
            std::tuple { "USE_DATE", data::FieldType::String, 10 },
            std::tuple { "USE_TIME", data::FieldType::String, 4 },
            std::tuple { "HAIR_KIND", data::FieldType::String, 100 },
            std::tuple { "HAIR_AMT", data::FieldType::LargeInt, 0 },
            std::tuple { "HAIR_PAY_YN", data::FieldType::String, 1 },
            std::tuple { "HAIR_REM", data::FieldType::String, 200 } })
        cdsDef->addField(QLatin1String(name), type, size);
    // The time is kept as 'HHMM' and edited as HH:MM.
    cdsDef->fieldByName(QStringLiteral("USE_TIME")).setEditMask(QStringLiteral("99:99;0;_"));

    Builder in(panInput);
    Builder person = in.row();
    dedEMP_NO
        = person.dbEdit(QStringLiteral("dedEMP_NO"), QStringLiteral("사원번호"), cdsDef, QStringLiteral("EMP_NO"), 70);
    // Same length as the EMP_NO field defined above; HAIR_KIND below is limited to its field size
    // of 100 in the same way.
    dedEMP_NO->setMaxLength(8);
    ppwEMP_NO = person.add<TPopupBtn>(QStringLiteral("ppwEMP_NO"));
    dedEMP_K_NAME = person.dbEdit(QStringLiteral("dedEMP_K_NAME"), {}, cdsDef, QStringLiteral("EMP_K_NAME"), 80);
    dedEMP_K_NAME->setReadOnly(true);
    medUSE_DATE = in.dateEdit(QStringLiteral("medUSE_DATE"), QStringLiteral("이용일자"));
    dedUSE_TIME
        = in.dbEdit(QStringLiteral("dedUSE_TIME"), QStringLiteral("이용시간"), cdsDef, QStringLiteral("USE_TIME"), 50);
    dedHAIR_KIND = in.dbEdit(
        QStringLiteral("dedHAIR_KIND"), QStringLiteral("이용내역"), cdsDef, QStringLiteral("HAIR_KIND"), 200);
    dedHAIR_KIND->setMaxLength(100);
    dedHAIR_AMT
        = in.dbEdit(QStringLiteral("dedHAIR_AMT"), QStringLiteral("이용금액"), cdsDef, QStringLiteral("HAIR_AMT"), 90);
    // Ten characters hold 99,999,999 with separators or 9999999999 without; the latter exceeds 32
    // bits, hence the 64-bit conversions on saving.
    dedHAIR_AMT->setMaxLength(10);
    dmmHAIR_REM
        = in.dbMemo(QStringLiteral("dmmHAIR_REM"), QStringLiteral("비    고"), cdsDef, QStringLiteral("HAIR_REM"));

    AllowPrint = 0;
    AllowPreview = 0;
    bbtPrint->hide();
    bbtPreview->hide();
}

void TfrmQII170::FormCreate()
{
    TfrmRecordForm::FormCreate();
    InitFormControls(this);
    // The order matters: the second call takes WorkVar.CurMonth, which is read only once the first
    // call has succeeded. If either fails, the dates, the look-up and the input state below are
    // not set.
    if (!InitWorkVar(WorkVar, QString(), this) || !InitWorkVar(WorkVar, WorkVar.CurMonth, this))
        return;
    medSearchWORK_DATE->setText(WorkVar.FromDate);
    medSearchWORK_to_DATE->setText(WorkVar.ToDate);
    facilities::setUpSalonPeopleLookup(ppwEMP_NO, dedEMP_NO, facilities::salonPeopleGoneAfter(dbsDB()));
    ppwEMP_NO->OnClick = [this](QObject *) {
        const QStringList &row = ppwEMP_NO->ReturnValue;
        // A choice counts only when confirmed, with at least number and name in the row, and while
        // a new visit is being entered. In any other mode it would change the key that DoSave uses
        // to find the stored row.
        if (ppwEMP_NO->ModalResult != mrOk || row.size() < 2 || !cdsDef->isEditing() || Mode != 3)
            return;
        SetValue(QStringLiteral("EMP_NO"), row.at(0).trimmed());
        SetValue(QStringLiteral("EMP_K_NAME"), row.at(1).trimmed());
    };
    SetInputState(0);
}

// The person of a stored visit stays: number, look-up and date address the row.
void TfrmQII170::InputStateSet(int)
{
    const bool fixed = Mode == 2;
    SetControlEditable(dedEMP_NO, fixed, true);
    SetControlEditable(medUSE_DATE, fixed, true);
    ppwEMP_NO->setEnabled(!fixed);
}

void TfrmQII170::DoSearch()
{
    // A visit being added is not in the table yet, so closing the dataset for a new search would
    // lose it.
    if (cdsDef->state() == data::DataSet::State::Insert)
        return;
    SetInputState(0);
    cdsDef->close();
    db::Query q(dbsDB(), VisitListSql());
    // A limit that is blank or no date opens the range on that side: with only "2024-03-01" typed
    // as the start, the search runs from that day to 2100-01-01.
    q.bind(QStringLiteral("pFROM"), dateOr(medSearchWORK_DATE->text(), QStringLiteral("1900-01-01")))
        .bind(QStringLiteral("pTO"), dateOr(medSearchWORK_to_DATE->text(), QStringLiteral("2100-01-01")));
    q.exec();
    cdsDef->open(q);
    q.close();
    cdsDefAfterScroll();
    SetInputState(1);
}

// A refused amount text belongs to the row it was typed in. If it outlived a change of row,
// checkVisit would judge it in place of the new row's HAIR_AMT and refuse a good visit.
void TfrmQII170::RecordShown()
{
    m_typedAmount.clear();
}

void TfrmQII170::DoAdd()
{
    m_typedAmount.clear();
    TfrmRecordForm::DoAdd();
    // The base class may leave the dataset out of editing, and then there is no new row to take
    // the defaults.
    if (!cdsDef->isEditing())
        return;
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    SetValue(QStringLiteral("USE_DATE"), today);
    // For display only: insertVisit writes 'N' as a literal, whatever the row holds.
    SetValue(QStringLiteral("HAIR_PAY_YN"), QStringLiteral("N"));
    medUSE_DATE->setText(today);
    dedEMP_NO->setFocus();
}

void TfrmQII170::DoEdit()
{
    if (!cdsDef->isActive() || cdsDef->isEmpty())
        return;
    m_typedAmount.clear();
    TfrmRecordForm::DoEdit();
    // Person and date are fixed for a stored visit, so the time is the first field left to change.
    dedUSE_TIME->setFocus();
}

// Checks new and changed visits alike and stops at the first fault, handing the control concerned
// to Refuse. DoSave writes nothing unless this returns true.
bool TfrmQII170::checkVisit()
{
    const QString caption = QStringLiteral("입력오류");
    // The number may have been typed without choosing from the look-up, so it is checked against
    // the database under the same cut-off the look-up uses.
    if (!facilities::isSalonPerson(
            dbsDB(), Value(QStringLiteral("EMP_NO")).trimmed(), facilities::salonPeopleGoneAfter(dbsDB())))
        return Refuse(dedEMP_NO, QStringLiteral("사원번호를 제대로 입력하세요."), caption);
    if (!IsValidDate(medUSE_DATE->text(), false))
        return Refuse(medUSE_DATE, QStringLiteral("이용일자를 제대로 입력하세요."), caption);
    // The time is optional, but if given it needs all four digits: "09:30" becomes "0930" and goes
    // on to the time check, while "9:30" leaves three digits and is refused.
    const QString time = digitsOf(Value(QStringLiteral("USE_TIME")));
    if (!time.isEmpty() && (time.size() != 4 || !IsNumber(time, NumZeroAllowed) || !IsValidTime(time, false)))
        return Refuse(dedUSE_TIME, QStringLiteral("이용시간을 제대로 입력하세요."), caption);
    // A text set aside by ControlExit takes precedence. After "12a" was typed the field itself is
    // empty, and the kept text is what gets refused here. An amount of 0 is accepted, a blank one
    // is not.
    const QString amount = m_typedAmount.isEmpty() ? Value(QStringLiteral("HAIR_AMT")).trimmed() : m_typedAmount;
    if (amount.isEmpty() || !isAmountText(amount))
        return Refuse(dedHAIR_AMT, QStringLiteral("이용금액을 제대로 입력하세요."), caption);
    return true;
}

// Stores the current row as a new visit and returns the sequence number it received. Numbers run
// per person and day: the first visit gets 1, and with 1 and 3 stored the next gets 4. The loop
// ends only by returning or throwing.
qint64 TfrmQII170::insertVisit(const QString &empNo, const QString &useDate)
{
    db::Query insert(dbsDB(),
        QStringLiteral("insert into QI170MS (EMP_NO, SEQ_NO, USE_DATE, USE_TIME, HAIR_KIND, HAIR_AMT, HAIR_PAY_YN, "
                       "HAIR_REM, U_EMP_NO, U_DATE, U_IP) values (:pEMP_NO, :pSEQ_NO, :pUSE_DATE, :pUSE_TIME, "
                       ":pHAIR_KIND, :pHAIR_AMT, 'N', :pHAIR_REM, :pU_EMP_NO, :pU_DATE, :pU_IP)"));
    // Two workstations may draw the same number: the key refuses the second, which draws again.
    for (int attempt = 0;; ++attempt) {
        const qint64 seq = db::Query::scalar(dbsDB(),
            QStringLiteral("select COALESCE(MAX(SEQ_NO), 0) + 1 from QI170MS "
                           "where EMP_NO = :pEMP_NO and USE_DATE = :pUSE_DATE"),
            { { QStringLiteral("pEMP_NO"), empNo }, { QStringLiteral("pUSE_DATE"), useDate } })
                               .toLongLong();
        insert.bind(QStringLiteral("pSEQ_NO"), seq);
        // Parameter names are "p" plus the column name, so a column added here must follow that
        // pattern in the insert text too.
        for (const char *field : { "EMP_NO", "USE_DATE", "USE_TIME", "HAIR_KIND", "HAIR_REM" })
            insert.bind(QStringLiteral("p") + QLatin1String(field), Value(QLatin1String(field)));
        // Relies on DoSave having removed the separators, because toLongLong turns "12,000" into
        // 0.
        insert.bind(QStringLiteral("pHAIR_AMT"), Value(QStringLiteral("HAIR_AMT")).toLongLong());
        forms::bindAudit(insert);
        try {
            insert.exec();
            return seq;
        } catch (const db::DbError &e) {
            // Only native code 1 on the first attempt leads to a second draw; another error, or a
            // second collision, goes to the caller, and DoSave then neither posts nor commits.
            if (attempt > 0 || e.nativeCode() != 1)
                throw;
        }
    }
}

// Tells why an update or delete touched no row: true means the visit exists but is marked 'Y',
// false that it is unmarked or no longer there.
bool TfrmQII170::isDeducted(const QString &empNo, const QString &useDate, const QString &seqNo)
{
    return !db::Query::scalar(dbsDB(),
        QStringLiteral("select 1 from QI170MS where EMP_NO = :pEMP_NO and USE_DATE = :pUSE_DATE "
                       "and SEQ_NO = :pSEQ_NO and HAIR_PAY_YN = 'Y'"),
        { { QStringLiteral("pEMP_NO"), empNo }, { QStringLiteral("pUSE_DATE"), useDate },
            { QStringLiteral("pSEQ_NO"), seqNo.toLongLong() } })
                .isEmpty();
}

void TfrmQII170::DoSave()
{
    if (!cdsDef->isEditing())
        return;
    // Comes before the check because checkVisit and the SQL take most values from the dataset
    // rather than from the controls.
    FlushInput();
    if (!checkVisit())
        return;
    // The row holds the typed texts: the time as 'HHMM', the amount as a whole number.
    SetValue(QStringLiteral("USE_TIME"), digitsOf(Value(QStringLiteral("USE_TIME"))));
    // "12,000" is stored as 12000. checkVisit has made sure that digits are present, so the
    // conversion does not hide a bad text as 0.
    SetValue(QStringLiteral("HAIR_AMT"), QString::number(digitsOf(Value(QStringLiteral("HAIR_AMT"))).toLongLong()));
    const QString empNo = Value(QStringLiteral("EMP_NO")).trimmed();
    const QString useDate = Value(QStringLiteral("USE_DATE"));
    db::Connection &db = dbsDB();
    db.beginIfNone();
    if (Mode == 3) {
        // The drawn number goes back into the row, since a later change or deletion in the same
        // list needs it to find the record.
        SetValue(QStringLiteral("SEQ_NO"), QString::number(insertVisit(empNo, useDate)));
    } else {
        const QString seqNo = Value(QStringLiteral("SEQ_NO"));
        db::Query q(db,
            QStringLiteral("update QI170MS set USE_TIME = :pUSE_TIME, HAIR_KIND = :pHAIR_KIND, HAIR_AMT = :pHAIR_AMT, "
                           "HAIR_REM = :pHAIR_REM, U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP "
                           "where EMP_NO = :pEMP_NO and USE_DATE = :pUSE_DATE and SEQ_NO = :pSEQ_NO "
                           "and COALESCE(HAIR_PAY_YN, 'N') <> 'Y'"));
        for (const char *field : { "USE_TIME", "HAIR_KIND", "HAIR_REM" })
            q.bind(QStringLiteral("p") + QLatin1String(field), Value(QLatin1String(field)));
        q.bind(QStringLiteral("pHAIR_AMT"), Value(QStringLiteral("HAIR_AMT")).toLongLong())
            .bind(QStringLiteral("pEMP_NO"), empNo)
            .bind(QStringLiteral("pUSE_DATE"), useDate)
            .bind(QStringLiteral("pSEQ_NO"), seqNo.toLongLong());
        forms::bindAudit(q);
        q.exec();
        // The update's own condition guards the mark, so a deduction entered after the search
        // still blocks the change. The return comes before the post, which leaves the row in
        // editing with the typed values.
        if (q.rowsAffected() == 0 && isDeducted(empNo, useDate, seqNo)) {
            db.rollback();
            Refuse(dedHAIR_AMT, QStringLiteral("급여정산에 반영된 내용은 수정할 수 없습니다."), QStringLiteral("불가"));
            return;
        }
    }
    // Posted only after the SQL has succeeded, so a database error leaves the row open for
    // editing; the commit follows last.
    cdsDef->post();
    db.commit();
    SaveOk = 1;
    SetInputState(1);
}

void TfrmQII170::DoDelete()
{
    if (!cdsDef->isActive() || cdsDef->isEmpty())
        return;
    const QString empNo = Value(QStringLiteral("EMP_NO"));
    const QString useDate = Value(QStringLiteral("USE_DATE"));
    const QString seqNo = Value(QStringLiteral("SEQ_NO"));
    if (MsgBox(QStringLiteral("사원번호 : ") + empNo + QStringLiteral("\r성명 : ") + Value(QStringLiteral("EMP_K_NAME"))
                + QStringLiteral("\r삭제 하시겠습니까?"),
            QStringLiteral("삭제"), MsgQuestion)
        != MsgYes)
        return;
    db::Connection &db = dbsDB();
    db.beginIfNone();
    db::Query q(db,
        QStringLiteral("delete from QI170MS where EMP_NO = :pEMP_NO and USE_DATE = :pUSE_DATE and SEQ_NO = :pSEQ_NO "
                       "and COALESCE(HAIR_PAY_YN, 'N') <> 'Y'"));
    q.bind(QStringLiteral("pEMP_NO"), empNo)
        .bind(QStringLiteral("pUSE_DATE"), useDate)
        .bind(QStringLiteral("pSEQ_NO"), seqNo.toLongLong())
        .exec();
    // A visit already deleted elsewhere also affects no row, but isDeducted finds nothing then,
    // and the row simply leaves the list below.
    if (q.rowsAffected() == 0 && isDeducted(empNo, useDate, seqNo)) {
        db.rollback();
        MsgBox(QStringLiteral(" 이미 급여적용된 자료는 삭제할 수 없습니다."), QStringLiteral("삭제불가"), MsgError);
        return;
    }
    cdsDef->deleteRecord();
    db.commit();
    SaveOk = 1;
    SetInputState(1);
}

void TfrmQII170::ControlExit(QWidget *control)
{
    // Runs before the edit hands its text to the number field, which cannot hold a text that is no
    // amount: such a text is kept aside for the save's refusal and the field stays empty.
    if (control == dedHAIR_AMT && cdsDef->isEditing()) {
        const QString typed = dedHAIR_AMT->text().trimmed();
        // "12a" is set aside and the edit emptied, while "12,000" or a blank text clears whatever
        // was kept before, so a corrected amount is no longer refused.
        m_typedAmount = isAmountText(typed) ? QString() : typed;
        if (!m_typedAmount.isEmpty())
            dedHAIR_AMT->setText(QString());
    }
    TfrmRecordForm::ControlExit(control);
    // Leaving a filled number field of a new visit opens the look-up, whose OnClick handler then
    // fills in number and name. The look-up is set up afresh first, so that its cut-off is current
    // even if the form has been open for long.
    if (control == dedEMP_NO && Mode == 3 && cdsDef->isEditing() && !dedEMP_NO->text().trimmed().isEmpty()) {
        facilities::setUpSalonPeopleLookup(ppwEMP_NO, dedEMP_NO, facilities::salonPeopleGoneAfter(dbsDB()));
        ppwEMP_NO->PopupClick();
    }
}

// Enter runs the search wherever it is pressed, while the search is offered.
void TfrmQII170::ControlKeyDown(QWidget *control, int &key, Qt::KeyboardModifiers shift)
{
    // Decided before the base class call, which receives the key by reference and may change it.
    // Ctrl+Enter does not count.
    const bool enter = (key == Qt::Key_Return || key == Qt::Key_Enter) && !(shift & Qt::ControlModifier);
    TfrmRecordForm::ControlKeyDown(control, key, shift);
    if (enter && bbtSearch->isEnabled())
        bbtSearch->click();
}
