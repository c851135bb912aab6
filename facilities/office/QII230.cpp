/*
 * Keeps the night duty officers by date in QI180MS: a month is searched, single nights are added,
 * changed or deleted, and a whole month can come from a worksheet. SearchMonth guards both the
 * search and the import, and monthPrefix turns its month into the start of the date texts. cdsDef
 * feeds the list and the input fields, while DoSave and DoDelete write the table with their own
 * SQL and then bring cdsDef into line. The import works without the form, in importNightDutyRows,
 * as one transaction that keeps all rows or none.
 */
#include "facilities/office/QII230.h"

#include "framework/binding/Binding.h"
#include "framework/binding/ControlEvents.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/MsgBox.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/office/Workbook.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/MaskEdit.h"

#include <QDate>
#include <QFileInfo>

using namespace insa;
using forms::Builder;

namespace {

// 'YYYY-MM' of a month 'YYYYMM' when it is a month, else empty.
QString monthPrefix(const QString &month)
{
    // A first day is added to get a date that can be parsed: 202402 gives 2024-02, while 202413
    // gives an empty text.
    const QDate first = QDate::fromString(month + QStringLiteral("01"), QStringLiteral("yyyyMMdd"));
    return month.size() == 6 && first.isValid() ? first.toString(QStringLiteral("yyyy-MM")) : QString();
}

} // namespace

namespace insa::facilities {

// Returns an empty text on success, else the message to show. Counted from 1, the sheet's columns
// are the day (1), a text used only to name a failed row (2), the employee number (3), the mobile
// number (6) and the remark (7). Whether the month already has nights is for the caller to check.
QString importNightDutyRows(db::Connection &db, const QString &month, const QList<QStringList> &rows,
    const QString &userEmpNo, const QString &userIp)
{
    // A wrong month is not refused here: its empty prefix fails the first row that has a day.
    const QString prefix = monthPrefix(month);
    db::Transaction transaction(db);
    db::Query known(db, QStringLiteral("select 1 from QA010MS where EMP_NO = :pEMP_NO"));
    // The mobile number is written through FN_ZA010MS_03, here as in DoSave, and read through
    // FN_ZA010MS_04. A new statement on the column has to keep to this pair.
    db::Query insert(db,
        QStringLiteral("insert into QI180MS (NIGHT_DATE, EMP_NO, EMP_MOBIL_NO, NIGHT_REM, U_EMP_NO, "
                       "U_DATE, U_IP) values (:pNIGHT_DATE, :pEMP_NO, FN_ZA010MS_03(:pEMP_MOBIL_NO), "
                       ":pNIGHT_REM, :pU_EMP_NO, :pU_DATE, :pU_IP)"));
    // Read once, so that the rows of one import carry the same time.
    const QString now = db.serverNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Rows 1 to 3 are the sheet's headings.
    for (qsizetype r = 3; r < rows.size(); ++r) {
        const QStringList &row = rows.at(r);
        // Columns count from 1, the list from 0. value() gives an empty text past the end of a
        // short row, where at() would be out of range.
        const auto cell = [&row](int column) { return row.value(column - 1).trimmed(); };
        const QString day = cell(1);
        // A row without a day is skipped and is no error, so blank lines may stand between the
        // nights.
        if (day.isEmpty())
            continue;
        // With the prefix 2024-02, day 5 becomes 2024-02-05 and day 15 becomes 2024-02-15. Day 30
        // becomes 2024-02-30, which the check below turns down.
        const QString date = prefix + (day.size() == 1 ? QStringLiteral("-0") : QStringLiteral("-")) + day;
        QString reason;
        if (prefix.isEmpty() || !QDate::fromString(date, QStringLiteral("yyyy-MM-dd")).isValid()) {
            reason = QStringLiteral("날짜 [") + date + QStringLiteral("]가 올바르지 않습니다.");
        } else {
            // The employee is looked up only for a valid date, so the message names the first
            // thing wrong with the row.
            known.bind(QStringLiteral("pEMP_NO"), cell(3));
            known.exec();
            if (!known.next())
                reason = QStringLiteral("사원번호 [") + cell(3) + QStringLiteral("]가 등록되어 있지 않습니다.");
            known.close();
        }
        if (reason.isEmpty()) {
            // When the database refuses the row, its message becomes the reason, so this case ends
            // in the same rollback as a failed check.
            try {
                insert.bind(QStringLiteral("pNIGHT_DATE"), date)
                    .bind(QStringLiteral("pEMP_NO"), cell(3))
                    .bind(QStringLiteral("pEMP_MOBIL_NO"), cell(6))
                    .bind(QStringLiteral("pNIGHT_REM"), cell(7))
                    .bind(QStringLiteral("pU_EMP_NO"), userEmpNo)
                    .bind(QStringLiteral("pU_DATE"), now)
                    .bind(QStringLiteral("pU_IP"), userIp);
                insert.exec();
            } catch (const db::DbError &e) {
                reason = e.message();
            }
        }
        // The rollback also undoes the rows inserted before this one, so the corrected sheet can
        // be imported again from its start.
        if (!reason.isEmpty()) {
            transaction.rollback();
            return QStringLiteral("작업이 취소되었습니다. Data확인요망-") + cell(2) + QStringLiteral("\r") + reason;
        }
    }
    // Reached only when no row has failed, also when the sheet had no row with a day.
    transaction.commit();
    return {};
}

} // namespace insa::facilities

TfrmQII230::TfrmQII230(QWidget *parent)
    : TfrmRecordForm(parent)
{
    setObjectName(QStringLiteral("frmQII230"));
    setWindowTitle(QStringLiteral("야간본부장 근무명령"));
    Builder s(panSearch);
    medSearchNIGHT_YM = s.maskEdit(
        QStringLiteral("medSearchNIGHT_YM"), QStringLiteral("조회년월"), QStringLiteral("9999-99;0;_"), 70);
    edtSearchEMP_NO = s.edit(QStringLiteral("edtSearchEMP_NO"), QStringLiteral("사원번호"), 80, 8);
    ppwSearchEMP_NO = s.add<TPopupBtn>(QStringLiteral("ppwSearchEMP_NO"));
    wlbSearchEMP_K_NAME = s.label(QStringLiteral("wlbSearchEMP_K_NAME"), QString());
    wlbSearchEMP_K_NAME->setMinimumWidth(70);

    SetRecordList({ { QStringLiteral("NIGHT_DATE"), QStringLiteral("날  짜"), 80 },
        { QStringLiteral("EMP_NO"), QStringLiteral("사 번"), 70 },
        { QStringLiteral("EMP_K_NAME"), QStringLiteral("성 명"), 60 },
        { QStringLiteral("ANN_AFF_DEPT_NAME"), QStringLiteral("인사부서"), 120 },
        { QStringLiteral("EMP_MOBIL_NO"), QStringLiteral("핸드폰번호"), 100 },
        { QStringLiteral("NIGHT_REM"), QStringLiteral("비      고"), 200 } });
    Builder in(panInput);
    medNIGHT_DATE = in.dateEdit(QStringLiteral("medNIGHT_DATE"), QStringLiteral("날 짜"));
    // The night is the row's key: fixed once the row exists, its loaded value kept for the update.
    SetKeyControls({ medNIGHT_DATE });
    KeepValueOf(QStringLiteral("NIGHT_DATE"));
    Builder emp = in.row();
    dedEMP_NO
        = emp.dbEdit(QStringLiteral("dedEMP_NO"), QStringLiteral("사원번호"), cdsDef, QStringLiteral("EMP_NO"), 80);
    dedEMP_NO->setMaxLength(8);
    ppwEMP_NO = emp.add<TPopupBtn>(QStringLiteral("ppwEMP_NO"));
    dedEMP_K_NAME
        = emp.dbEdit(QStringLiteral("dedEMP_K_NAME"), QStringLiteral("성명"), cdsDef, QStringLiteral("EMP_K_NAME"), 70);
    // The name is for display: DoSave writes the employee number and not the name.
    dedEMP_K_NAME->setReadOnly(true);
    dedEMP_K_NAME->setEnabled(false);
    dedEMP_MOBIL_NO = in.dbEdit(
        QStringLiteral("dedEMP_MOBIL_NO"), QStringLiteral("연락처"), cdsDef, QStringLiteral("EMP_MOBIL_NO"), 120);
    dedEMP_MOBIL_NO->setMaxLength(20);
    dmmNIGHT_REM
        = in.dbMemo(QStringLiteral("dmmNIGHT_REM"), QStringLiteral("비   고"), cdsDef, QStringLiteral("NIGHT_REM"));
    bbtExcelImport = addBarButton(QStringLiteral("bbtExcelImport"), QStringLiteral("Excel Import"));
    connect(bbtExcelImport, &QAbstractButton::clicked, this, widgets::handler(this, &TfrmQII230::bbtExcelImportClick));
    AllowPrint = 0;
    AllowPreview = 0;
    bbtPrint->hide();
    bbtPreview->hide();
}

void TfrmQII230::FormCreate()
{
    TfrmRecordForm::FormCreate();
    InitFormControls(this, edtSearchEMP_NO, ppwSearchEMP_NO);
    // The defaults hang on the data set's insert event and not on DoAdd, so they apply whatever
    // starts the insert.
    AfterInsert(cdsDef) = [this](QObject *) { cdsDefAfterInsert(); };
    // Without the work variables the form stops here, with no month set and the pickers not set
    // up.
    if (!InitWorkVar(WorkVar, QString(), this))
        return;
    medSearchNIGHT_YM->setText(WorkVar.CurMonth);
    SetEmpPopup(ppwSearchEMP_NO, {}, RightEverything, 2, {}, false, {}, {}, {}, 2);
    // This picker offers only employees without an EMP_RET_DATE. The search picker above has no
    // such condition, so nights of the others can still be looked up.
    SetEmpPopup(ppwEMP_NO, SqlExpr(" and EMP_RET_DATE is null "), RightEverything, 2, {}, false, {}, {}, {}, 2);
    SetInputState(0);
}

QString TfrmQII230::SearchMonth()
{
    // Gives the month without a dash, 202402 for 2024-02. An empty result means that the message
    // has been shown and the caller only has to stop.
    const QString month = medSearchNIGHT_YM->text().remove(u'-').trimmed();
    if (monthPrefix(month).isEmpty()) {
        MsgBox(QStringLiteral("조회년월을 제대로 입력하세요."), QStringLiteral("조건오류"), MsgError);
        medSearchNIGHT_YM->setFocus();
        return {};
    }
    return month;
}

void TfrmQII230::DoSearch()
{
    const QString month = SearchMonth();
    if (month.isEmpty()) {
        Mode = 0;
        SetButtonState();
        return;
    }
    const QString prefix = monthPrefix(month);
    const QString empNo = edtSearchEMP_NO->text().trimmed();
    SetInputState(0);
    cdsDef->close();
    qryQuery->close();
    // NIGHT_DATE is 'YYYY-MM-DD' text: the month is a range of texts.
    qryQuery->prepare(QStringLiteral("select A.NIGHT_DATE, A.EMP_NO, B.EMP_K_NAME, ")
        + AnnAsOfSQL(SqlExpr(QStringLiteral("A.EMP_NO")), SqlExpr(QStringLiteral(":pFIRST_DATE")),
            QStringLiteral("ANN_AFF_DEPT_NAME"))
        + QStringLiteral(" as ANN_AFF_DEPT_NAME, FN_ZA010MS_04(A.EMP_MOBIL_NO, A.EMP_NO) as EMP_MOBIL_NO, A.NIGHT_REM "
                         "  from QI180MS A "
                         "  left outer join QA010MS B on B.EMP_NO = A.EMP_NO "
                         " where A.NIGHT_DATE >= :pFIRST_DATE and A.NIGHT_DATE <= :pLAST_DATE")
        + (empNo.isEmpty() ? QString() : QStringLiteral(" and A.EMP_NO = :pEMP_NO"))
        + QStringLiteral(" order by A.NIGHT_DATE"));
    // As the bounds are texts, -31 serves short months too: 2024-02-31 lies after 2024-02-29 and
    // before 2024-03-01. The first day is also the date for ANN_AFF_DEPT_NAME, so a change of
    // department within the month does not show.
    qryQuery->bind(QStringLiteral("pFIRST_DATE"), prefix + QStringLiteral("-01"))
        .bind(QStringLiteral("pLAST_DATE"), prefix + QStringLiteral("-31"));
    // The parameter is in the statement only when a number was entered, so it is bound under the
    // same condition.
    if (!empNo.isEmpty())
        qryQuery->bind(QStringLiteral("pEMP_NO"), empNo);
    qryQuery->exec();
    cdsDef->open(*qryQuery);
    qryQuery->close();
    cdsDefAfterScroll();
    SetInputState(1);
}

void TfrmQII230::DoAdd()
{
    TfrmRecordForm::DoAdd();
    medNIGHT_DATE->setFocus();
}

void TfrmQII230::cdsDefAfterInsert()
{
    InitNewRecord(this, cdsDef);
    // An employee in the search panel is carried over to the new night, number and name together.
    // The contact is not filled here but when the number field is left.
    if (!edtSearchEMP_NO->text().trimmed().isEmpty()) {
        SetValue(QStringLiteral("EMP_NO"), edtSearchEMP_NO->text().trimmed());
        SetValue(QStringLiteral("EMP_K_NAME"), wlbSearchEMP_K_NAME->text());
    }
}

// The search picker gets its parameters; the officer's own mobile number becomes the night's contact.
void TfrmQII230::ControlExit(QWidget *control)
{
    TfrmRecordForm::ControlExit(control);
    if (control == edtSearchEMP_NO)
        SetPopupParams(this, ppwSearchEMP_NO);
    if (HasLookup(this, control))
        binding::controlExit(this, control);
    // The officer's own mobile number is the night's contact.
    if (control == dedEMP_NO && Mode >= 2 && cdsDef->isEditing()) {
        // This runs whenever the number field is left, changed or not. A number that is found
        // replaces the contact, while an unknown employee leaves it as it is.
        db::Query q(
            dbsDB(), QStringLiteral("select FN_ZA010MS_04(EMP_MOBIL_NO, EMP_NO) from QA010MS where EMP_NO = :pEMP_NO"));
        q.bind(QStringLiteral("pEMP_NO"), dedEMP_NO->text().trimmed());
        q.exec();
        if (q.next())
            SetValue(QStringLiteral("EMP_MOBIL_NO"), q.str(0));
    }
}

void TfrmQII230::DoSave()
{
    // Comes first, as the values bound below are read through Value and not from the controls.
    FlushInput();
    // An edit keeps the night it was loaded with.
    QString date = KeptValue();
    // Mode 3 adds a row; only then is the night read from its control.
    if (Mode == 3)
        GetDateText(medNIGHT_DATE, date);
    if (date.isEmpty()) {
        MsgBox(QStringLiteral("야간 당직일을 제대로 입력하세요."), QStringLiteral("입력오류"), MsgError);
        medNIGHT_DATE->setFocus();
        return;
    }
    if (Mode == 3) {
        // Only a new night can clash, as an edit keeps its key.
        db::Query q(dbsDB(), QStringLiteral("select 1 from QI180MS where NIGHT_DATE = :pNIGHT_DATE"));
        q.bind(QStringLiteral("pNIGHT_DATE"), date);
        q.exec();
        if (q.next()) {
            MsgBox(
                QStringLiteral("해당 일자는  : ") + date + QStringLiteral("\r\r이미 야간 당직자가 등록되어 있습니다."),
                QStringLiteral("중복"), MsgError);
            medNIGHT_DATE->setFocus();
            return;
        }
    }
    // Begun after the last check, so no return above leaves a transaction open that was begun
    // here.
    dbsDB().beginIfNone();
    // Both statements use the same parameter names, so one set of binds serves them. The update
    // has the night in its where clause only: an edit cannot move a row to another date.
    db::Query q(dbsDB(),
        Mode == 3
            ? QStringLiteral(
                "insert into QI180MS (NIGHT_DATE, EMP_NO, EMP_MOBIL_NO, NIGHT_REM, U_EMP_NO, U_DATE, U_IP) "
                "values (:pNIGHT_DATE, :pEMP_NO, FN_ZA010MS_03(:pEMP_MOBIL_NO), :pNIGHT_REM, :pU_EMP_NO, "
                ":pU_DATE, :pU_IP)")
            : QStringLiteral("update QI180MS set EMP_NO = :pEMP_NO, EMP_MOBIL_NO = FN_ZA010MS_03(:pEMP_MOBIL_NO), "
                             "NIGHT_REM = :pNIGHT_REM, U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP "
                             "where NIGHT_DATE = :pNIGHT_DATE"));
    q.bind(QStringLiteral("pNIGHT_DATE"), date);
    for (const char *column : { "EMP_NO", "EMP_MOBIL_NO", "NIGHT_REM" })
        q.bind(QStringLiteral("p") + QLatin1String(column), Value(QLatin1String(column)).trimmed());
    // Has to supply the three parameters still unbound: pU_EMP_NO, pU_DATE and pU_IP.
    forms::bindAudit(q);
    q.exec();
    // The data set follows only once the statement has gone through; an exception from exec leaves
    // its row unposted.
    SetValue(QStringLiteral("NIGHT_DATE"), date);
    cdsDef->post();
    dbsDB().commit();
    LoadRecordToControls(this, cdsDef);
    SaveOk = 1;
    SetInputState(1);
}

void TfrmQII230::DoDelete()
{
    const QString date = Value(QStringLiteral("NIGHT_DATE"));
    // Any answer but yes ends here, before a transaction is begun.
    if (MsgBox(QStringLiteral("야간당직일 : ") + date + QStringLiteral("\r야간당직자 : ")
                + Value(QStringLiteral("EMP_K_NAME")) + QStringLiteral("\r\r삭제 하시겠습니까?"),
            QStringLiteral("삭제"), MsgQuestion)
        != MsgYes)
        return;
    dbsDB().beginIfNone();
    // The officer has to match as well as the night, so a night given to someone else since the
    // search is not removed from the table. COALESCE makes two null numbers equal, where a plain =
    // would find no row.
    db::Query q(dbsDB(),
        QStringLiteral("delete from QI180MS where NIGHT_DATE = :pNIGHT_DATE "
                       "and COALESCE(EMP_NO, ' ') = COALESCE(CAST(:pEMP_NO AS VARCHAR(8)), ' ')"));
    q.bind(QStringLiteral("pNIGHT_DATE"), date).bind(QStringLiteral("pEMP_NO"), Value(QStringLiteral("EMP_NO")));
    q.exec();
    cdsDef->deleteRecord();
    dbsDB().commit();
    SaveOk = 1;
    SetInputState(1);
}

// Imports the month of the search panel from a worksheet: refused when the month has a night.
void TfrmQII230::bbtExcelImportClick()
{
    const QString month = SearchMonth();
    if (month.isEmpty())
        return;
    const QString prefix = monthPrefix(month);
    {
        // The block ends the query's life before the file dialog opens and the import begins its
        // transaction. One night is enough to refuse: an import fills an empty month and does not
        // merge.
        db::Query q(dbsDB(),
            QStringLiteral("select 1 from QI180MS where NIGHT_DATE >= :pFIRST_DATE and NIGHT_DATE <= :pLAST_DATE"));
        q.bind(QStringLiteral("pFIRST_DATE"), prefix + QStringLiteral("-01"))
            .bind(QStringLiteral("pLAST_DATE"), prefix + QStringLiteral("-31"));
        q.exec();
        if (q.next()) {
            MsgBox(QStringLiteral("자료가 존재 합니다."), QStringLiteral("Data Import 오류"), MsgError);
            return;
        }
    }
    const QString file = widgets::Dialogs::instance().openFileName(
        this, QStringLiteral("Excel Import"), QString(), QStringLiteral("Excel (*.xls *.xlsx)"));
    // A cancelled dialog ends the import without a message.
    if (file.isEmpty())
        return;
    // No cell is a date here: the day is a plain number.
    QString why;
    const std::optional<QList<QStringList>> rows = office::readFirstWorksheet(file, -1, &why);
    // No value means that the file could not be read. A sheet without rows is a value and goes on
    // to the import.
    if (!rows) {
        MsgBox(QStringLiteral("작업이 취소되었습니다. Data확인요망-") + QFileInfo(file).fileName()
                + QStringLiteral("\r") + (why.isEmpty() ? QStringLiteral("Excel 파일을 읽을 수 없습니다.") : why),
            QStringLiteral("작업 취소"), MsgError);
        return;
    }
    // By now the import is either committed or rolled back. The list is not reloaded, so the new
    // nights show at the next search.
    const QString failure = facilities::importNightDutyRows(dbsDB(), month, *rows, SessionEmpNo, LocalIP);
    if (!failure.isEmpty()) {
        MsgBox(failure, QStringLiteral("작업 취소"), MsgError);
        return;
    }
    MsgBox(QStringLiteral("작업을 완료 하였습니다."), QStringLiteral("작업 완료"), MsgInformation);
}
