/*
 * Edits the single pay base day kept in QJ010MS. DoSearch loads the row into cdsQJ010MS, or adds
 * an empty one there, and two edits share its PAY_DATE: a read-only one for display and one for
 * input. DoSave checks the day, brings it to two digits and writes it to the table and the
 * dataset. FormCreate creates the query that DoSave uses, so it has to run before any save.
 */
#include "framework/settings/QJI010.h"

#include "framework/forms/FormBuilder.h"
#include "framework/lib/MsgBox.h"
#include "framework/settings/SettingsKit.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

using namespace insa;
using forms::Builder;

TfrmQJI010::TfrmQJI010(QWidget *parent)
    : TfrmRecordForm(parent)
{
    setObjectName(QStringLiteral("frmQJI010"));
    setWindowTitle(QStringLiteral("급여기준일"));
    cdsQJ010MS = Builder::dataSet(this, QStringLiteral("cdsQJ010MS"));
    dbeListPay_Date = Builder(panDisp).dbEdit(
        QStringLiteral("dbeListPay_Date"), QStringLiteral("급여 기준일"), cdsQJ010MS, QStringLiteral("PAY_DATE"), 60);
    dbeListPay_Date->setReadOnly(true);
    SetRecordList(cdsQJ010MS, nullptr);
    // The empty table's stand-in row is added to the open, empty list; the edit follows the row.
    CloseEmptyList = false;
    InputWhenIdle = IdleInput::FollowsList;
    Builder(panDisp).layout()->addStretch(1);
    dbePay_Date = Builder(panInput).captionWidth(110).dbEdit(
        QStringLiteral("dbePay_Date"), QStringLiteral("수정 급여 기준일"), cdsQJ010MS, QStringLiteral("PAY_DATE"), 60);
    panRecordCount->hide();
    for (QWidget *b :
        { static_cast<QWidget *>(bbtExcel), static_cast<QWidget *>(bbtPrint), static_cast<QWidget *>(bbtPreview) })
        settings::dropButton(b);
    AllowAdd = 0;
    AllowDelete = 0;
}

void TfrmQJI010::FormCreate()
{
    TfrmRecordForm::FormCreate();
    sqlDef = createQuery();
    // The limit follows the column's width in the database, so a typed day cannot exceed what the
    // column holds.
    dbePay_Date->setMaxLength(dbsDB().columnSize(QStringLiteral("QJ010MS"), QStringLiteral("PAY_DATE")));
    ControlRestoreColor(dbeListPay_Date);
    Mode = 1;
    // There is no search condition to enter, so the row is loaded as soon as the form is created.
    DoSearch();
}

void TfrmQJI010::DoSearch()
{
    settings::openList(cdsQJ010MS, QStringLiteral("SELECT PAY_DATE\r  FROM QJ010MS \r"));
    // The setting is one row: while the table has none, an empty row stands for it, so that
    // the day can be entered (the save writes the row).
    if (cdsQJ010MS->isEmpty()) {
        cdsQJ010MS->append();
        cdsQJ010MS->post();
    }
    SetInputState(1);
}

void TfrmQJI010::DoSave()
{
    // The day is read from the dataset below, so the text still in the edit has to reach the field
    // first.
    dbePay_Date->updateField();
    const QString day = cdsQJ010MS->fieldByName(QStringLiteral("PAY_DATE")).asString().trimmed();
    if (day.isEmpty())
        return settings::refuseInput(dbePay_Date, QStringLiteral("지급기준일은 반드시 입력하세요"));
    // Every working period is built from this day: only a day of the month is taken.
    bool number = false;
    // toInt clears the flag and returns 0 for text such as "abc", so letters are refused like 0
    // and 32.
    const int d = day.toInt(&number);
    if (!number || d < 1 || d > 31)
        return settings::refuseInput(dbePay_Date, QStringLiteral("지급기준일은 1일에서 31일 사이로 입력하세요"));
    // Stored with two digits: 5 becomes "05" and 25 stays "25".
    const QString payDate = QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0'));

    dbsDB().beginIfNone();
    // No WHERE is needed because the table holds one row; with more rows, each would receive the
    // same day.
    sqlDef->prepare(QStringLiteral("UPDATE QJ010MS\r   SET PAY_DATE = :PAY_DATE,\r       U_EMP_NO = :pU_EMP_NO,\r"
                                   "       U_DATE = :pU_DATE,\r       U_IP = :pU_IP\r"));
    sqlDef->bind(QStringLiteral("PAY_DATE"), payDate);
    forms::bindAudit(*sqlDef);
    sqlDef->exec();
    // No row updated means the table is still empty, so the first save inserts the row within the
    // same transaction.
    if (sqlDef->rowsAffected() == 0) {
        sqlDef->prepare(QStringLiteral("INSERT INTO QJ010MS (PAY_DATE, U_EMP_NO, U_DATE, U_IP)\r"
                                       "VALUES (:PAY_DATE, :pU_EMP_NO, :pU_DATE, :pU_IP)\r"));
        sqlDef->bind(QStringLiteral("PAY_DATE"), payDate);
        forms::bindAudit(*sqlDef);
        sqlDef->exec();
    }
    // Puts the padded form into the dataset, so both edits show "05" as stored and not "5" as
    // typed.
    cdsQJ010MS->fieldByName(QStringLiteral("PAY_DATE")).setAsString(payDate);
    cdsQJ010MS->post();
    dbsDB().commit();
    // Reached only after the commit; the refusals above return without touching SaveOk.
    SaveOk = 1;
}
