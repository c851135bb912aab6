/*
 * Keeps the holidays of QG100TS in a list with an input panel bound to the same dataset, so the
 * current row of cdsDef is both what the grid shows and what is edited. DoSearch fills it; DoSave
 * and DoDelete write to the table by their own SQL, with LAB_DATE as the key, and make the same
 * change in cdsDef, so no new search is needed. The dataset's state decides in DoSave between
 * INSERT and UPDATE.
 */
#include "labour/monthly/QGI119.h"

#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Validation.h"
#include "platform/data/DataSet.h"
#include "platform/db/Like.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/MaskEdit.h"

#include <QDate>

using namespace insa;
using forms::Builder;

TfrmQGI119::TfrmQGI119(QWidget *parent)
    : TfrmRecordForm(parent)
{
    setObjectName(QStringLiteral("frmQGI119"));
    setWindowTitle(QStringLiteral("임시직 공휴일 등록"));
    Builder s(panSearch);
    medSearchWORK_MONT
        = s.maskEdit(QStringLiteral("medSearchWORK_MONT"), QStringLiteral("조회년도"), QStringLiteral("9999;0;_"), 50);

    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    // The fields are declared by hand because the bound edits below name them before a query has
    // run.
    for (const auto &[name, size] :
        { std::pair { "LAB_DATE", 10 }, std::pair { "HOLI_NAME", 10 }, std::pair { "HOLI_CNT", 5 } })
        cdsDef->addField(QLatin1String(name), data::FieldType::String, size);
    rgrDef = Builder(panDisp).grid(QStringLiteral("rgrDef"), cdsDef,
        { { QStringLiteral("LAB_DATE"), QStringLiteral("날짜"), 90 },
            { QStringLiteral("HOLI_NAME"), QStringLiteral("공휴일명"), 150 },
            { QStringLiteral("HOLI_CNT"), QStringLiteral("휴일수"), 60 } });
    rgrDef->setEditTriggers(QAbstractItemView::NoEditTriggers);

    Builder in(panInput);
    dedLAB_DATE
        = in.dbEdit(QStringLiteral("dedLAB_DATE"), QStringLiteral("날짜"), cdsDef, QStringLiteral("LAB_DATE"), 90);
    dedHOLI_NAME
        = in.dbEdit(QStringLiteral("dedHOLI_NAME"), QStringLiteral("공휴일"), cdsDef, QStringLiteral("HOLI_NAME"), 150);
    // Equal to the size of 10 given to the HOLI_NAME field above; the two have to change together.
    dedHOLI_NAME->setMaxLength(10);
    dedHOLI_CNT
        = in.dbEdit(QStringLiteral("dedHOLI_CNT"), QStringLiteral("휴일수"), cdsDef, QStringLiteral("HOLI_CNT"), 60);

    bbtPrint->hide();
    bbtPreview->hide();
    SetRecordList(cdsDef, rgrDef);
    // A shown row leaves the toolbar as it is.
    ScrollSetsState = false;
}

void TfrmQGI119::FormCreate()
{
    TfrmRecordForm::FormCreate();
    InitFormControls(this);
    medSearchWORK_MONT->setText(QString::number(QDate::currentDate().year()));
    SetInputState(0);
}

// Reads the current row of cdsDef. Text still being typed counts only after updateField(), which
// DoSave therefore calls first.
QString TfrmQGI119::value(const char *field) const
{
    return cdsDef->fieldByName(QLatin1String(field)).asString();
}

void TfrmQGI119::DoSearch()
{
    SetInputState(0);
    qryQuery->prepare(
        QStringLiteral("SELECT LAB_DATE, HOLI_NAME, HOLI_CNT FROM QG100TS WHERE SUBSTR(LAB_DATE, 1, 4) LIKE :pYEAR ")
        + QLatin1String(db::kLikeEscape) + QStringLiteral(" ORDER BY LAB_DATE"));
    // The text is looked for within the first four characters of the date, so '2024' finds one
    // year and '202' finds years such as 2020 to 2029.
    qryQuery->bind(QStringLiteral("pYEAR"), db::likeContains(medSearchWORK_MONT->text().trimmed()));
    qryQuery->exec();
    cdsDef->open(*qryQuery);
    qryQuery->close();
    SetInputState(1);
}

void TfrmQGI119::DoEdit()
{
    TfrmRecordForm::DoEdit();
    dedHOLI_NAME->setFocus();
}

// The date stays while a row is edited: the row is addressed by it.
void TfrmQGI119::InputStateSet(int state)
{
    // Other states unlock the date again, so a new row can be given one.
    dedLAB_DATE->setReadOnly(state == 3);
}

void TfrmQGI119::DoSave()
{
    // Moves typed text into the row first; an edit that still has the focus may not have done so,
    // and value() would read the old content.
    for (widgets::DBEdit *e : { dedLAB_DATE, dedHOLI_NAME, dedHOLI_CNT })
        e->updateField();
    const QString date = value("LAB_DATE").trimmed();
    db::Connection &db = dbsDB();
    // Only a new row is checked, since a changed row keeps its stored date as the key.
    if (cdsDef->state() == data::DataSet::State::Insert) {
        // A stored date must be a real day, or no labourer's balance could count it.
        if (!IsValidDate(date, false) || date.size() != 10) {
            return (void)Refuse(dedLAB_DATE,
                QStringLiteral("공휴일 : ") + date + QStringLiteral("\r\r날짜를 제대로 입력하세요."),
                QStringLiteral("입력오류"));
        }
        // An empty answer means that no row has this date yet.
        if (!db::Query::scalar(db, QStringLiteral("SELECT 1 FROM QG100TS WHERE LAB_DATE = :pLAB_DATE"),
                { { QStringLiteral("pLAB_DATE"), date } })
                 .isEmpty()) {
            return (void)Refuse(dedLAB_DATE,
                QStringLiteral("공휴일 : ") + date + QStringLiteral("\r\r같은 자료가 이미 존재합니다."),
                QStringLiteral("중복"));
        }
    }
    db.beginIfNone();
    // The state has to be asked before post() below, which ends the insert.
    db::Query q(db,
        cdsDef->state() == data::DataSet::State::Insert
            ? QStringLiteral("INSERT INTO QG100TS (LAB_DATE, HOLI_CNT, HOLI_NAME, U_EMP_NO, U_DATE, U_IP) "
                             "VALUES (:pLAB_DATE, :pHOLI_CNT, :pHOLI_NAME, :pU_EMP_NO, :pU_DATE, :pU_IP)")
            : QStringLiteral(
                "UPDATE QG100TS SET HOLI_CNT = :pHOLI_CNT, HOLI_NAME = :pHOLI_NAME, U_EMP_NO = :pU_EMP_NO, "
                "U_DATE = :pU_DATE, U_IP = :pU_IP WHERE LAB_DATE = :pLAB_DATE"));
    // Both statements use these names, so one binding serves both; pLAB_DATE is a value in the
    // INSERT and the key in the UPDATE.
    q.bind(QStringLiteral("pLAB_DATE"), date)
        .bind(QStringLiteral("pHOLI_CNT"), value("HOLI_CNT").trimmed())
        .bind(QStringLiteral("pHOLI_NAME"), value("HOLI_NAME"));
    forms::bindAudit(q);
    q.exec();
    cdsDef->fieldByName(QStringLiteral("LAB_DATE")).setAsString(date);
    // Posted before the commit, so an error here leaves the database change uncommitted. DoDelete
    // keeps the same order.
    cdsDef->post();
    db.commit();
    SaveOk = 1;
    SetInputState(1);
}

void TfrmQGI119::DoDelete()
{
    rgrDef->setFocus();
    const QString date = value("LAB_DATE");
    if (MsgBox(QStringLiteral("공휴일: [") + date + QStringLiteral("] ") + value("HOLI_NAME")
                + QStringLiteral("\r\r삭제 하시겠습니까?"),
            QStringLiteral("삭제"), MsgQuestion)
        != MsgYes)
        return;
    db::Connection &db = dbsDB();
    db.beginIfNone();
    db::Query q(db, QStringLiteral("DELETE FROM QG100TS WHERE LAB_DATE = :pLAB_DATE"));
    q.bind(QStringLiteral("pLAB_DATE"), date).exec();
    cdsDef->deleteRecord();
    db.commit();
    SaveOk = 1;
    SetInputState(1);
}
