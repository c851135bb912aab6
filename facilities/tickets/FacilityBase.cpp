/*
 * Maintains two sets of master data for the facility tickets: the counts granted per applicant
 * class, and the family members of a person. The first form mostly configures its base class and
 * adds a check on the counts as they were typed. The second runs its own SQL: a search fills
 * cdsEmp, each move in that list reloads the family into cdsDef, and add, edit and delete act on
 * the family of the current person. Every path there ends in SetInputState, which leads to
 * InputStateSet and so decides whether editing is offered.
 */
#include "facilities/tickets/FacilityBase.h"

#include "facilities/tickets/FacilityPerson.h"
#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/forms/FormFocus.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/MsgBox.h"
#include "framework/lookup/LookupConfig.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Handlers.h"

#include <QRegularExpression>

using namespace insa;
using forms::Builder;

// ---- Allowances

TfrmQII360::TfrmQII360(QWidget *parent)
    : TfrmCodeRegister(
        { QStringLiteral("QI300MS"), QStringLiteral("APP_GUBUN"),
            { QStringLiteral("APP_GUBUN_NAME"), QStringLiteral("LIFT_CNT"), QStringLiteral("RENTAL_CNT"),
                QStringLiteral("SCHOOL_CNT"), QStringLiteral("SN_SLED_CNT"), QStringLiteral("GONDORA_CNT"),
                QStringLiteral("WA_SLED_CNT"), QStringLiteral("HORSE_CNT"), QStringLiteral("SAUNA_CNT") },
            QStringLiteral("구분코드"), QStringLiteral("구분"), QStringLiteral("APP_GUBUN_NAME") },
        parent)
{
    setObjectName(QStringLiteral("frmQII360"));
    setWindowTitle(QStringLiteral("시설이용 기초등록"));
    // The order here must match the edits array below, because the loop pairs field, caption and
    // member pointer by index.
    const struct
    {
        const char *field, *caption;
    } columns[] = { { "LIFT_CNT", "리프트" }, { "RENTAL_CNT", "렌탈" }, { "SCHOOL_CNT", "스키스쿨" },
        { "SN_SLED_CNT", "눈썰매" }, { "GONDORA_CNT", "곤도라" }, { "WA_SLED_CNT", "물썰매" },
        { "HORSE_CNT", "회전목마" }, { "SAUNA_CNT", "사우나" } };
    QVector<widgets::GridColumn> grid { { QStringLiteral("APP_GUBUN"), QStringLiteral("구분코드"), 70 },
        { QStringLiteral("APP_GUBUN_NAME"), QStringLiteral("구분명"), 140 } };
    for (const auto &c : columns)
        grid.append({ QLatin1String(c.field), QString::fromUtf8(c.caption), 70 });
    SetRecordList(grid);
    dedAPP_GUBUN = AddCodeEdit(QStringLiteral("dedAPP_GUBUN"), QStringLiteral("구분코드"), 40);
    Builder in(panInput);
    dedAPP_GUBUN_NAME = in.dbEdit(
        QStringLiteral("dedAPP_GUBUN_NAME"), QStringLiteral("구분명"), cdsDef, QStringLiteral("APP_GUBUN_NAME"), 160);
    dedAPP_GUBUN_NAME->setMaxLength(50);
    widgets::DBEdit **edits[] = { &dedLIFT_CNT, &dedRENTAL_CNT, &dedSCHOOL_CNT, &dedSN_SLED_CNT, &dedGONDORA_CNT,
        &dedWA_SLED_CNT, &dedHORSE_CNT, &dedSAUNA_CNT };
    for (int i = 0; i < 8; ++i) {
        const QString field = QLatin1String(columns[i].field);
        *edits[i] = in.dbEdit(QStringLiteral("ded") + field, QString::fromUtf8(columns[i].caption), cdsDef, field, 80);
        (*edits[i])->setMaxLength(10);
        m_counts.append({ *edits[i], QString::fromUtf8(columns[i].caption) });
        widgets::DBEdit *edit = *edits[i];
        // textEdited fires for the user's typing but not for setText, so m_typed holds raw input
        // only. RecordShown empties it, which keeps text typed for one record from being checked
        // against the next.
        connect(edit, &QLineEdit::textEdited, this, [this, edit](const QString &text) { m_typed.insert(edit, text); });
    }
}

// Checks what was typed if there is any, else what the edit shows. "12" passes, while "-1", "1.5"
// and "1,000" are refused with the caption of the count in the message. A blank passes here
// because ColumnValue turns it into "0".
bool TfrmQII360::CheckColumns()
{
    static const QRegularExpression whole(QStringLiteral("^[0-9]+$"));
    for (const auto &[edit, caption] : m_counts) {
        const QString text = m_typed.value(edit, edit->text()).trimmed();
        if (!text.isEmpty() && !whole.match(text).hasMatch())
            return Refuse(
                edit, QStringLiteral("수량을 제대로 입력하세요. (") + caption + u')', QStringLiteral("입력오류"));
    }
    return true;
}

// The "_CNT" ending picks out exactly the eight count columns; the class name goes through with
// its blanks trimmed and may stay empty here.
QString TfrmQII360::ColumnValue(const QString &column) const
{
    const QString text = Value(column).trimmed();
    // An empty count is none granted.
    if (column.endsWith(QLatin1String("_CNT")) && text.isEmpty())
        return QStringLiteral("0");
    return text;
}

// ---- Family register

TfrmQII340::TfrmQII340(QWidget *parent)
    : TfrmRecordForm(parent)
{
    setObjectName(QStringLiteral("frmQII340"));
    setWindowTitle(QStringLiteral("시설 사용가족등록"));
    // DoSave finds the row to update through KeptValue(), so the sequence number has to be the
    // kept field.
    KeepValueOf(QStringLiteral("FAM_SEQ_NO"));
    AllowPrint = AllowPreview = AllowExcel = 0;
    bbtPrint->hide();
    bbtPreview->hide();
    bbtExcel->hide();
    if (grpExcel)
        grpExcel->hide();

    Builder s(panSearch);
    person = new FacilityPersonSearch(this, s, bbtSearch);

    // The people list has its own data set; cdsDef of the base class holds the family, which is
    // the record being edited.
    cdsEmp = Builder::dataSet(this, QStringLiteral("cdsEmp"));
    Builder disp(panDisp);
    Builder line = disp.row();
    rgrEmp = line.grid(QStringLiteral("rgrEmp"), cdsEmp,
        { { QStringLiteral("EMP_NO"), QStringLiteral("사원번호"), 80 },
            { QStringLiteral("EMP_K_NAME"), QStringLiteral("성명"), 90 },
            { QStringLiteral("AFF_DEPT_NAME"), QStringLiteral("소속"), 120 } });
    rgrEmp->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SetRecordList({ { QStringLiteral("FAM_SEQ_NO"), QStringLiteral("일련번호"), 70 },
                      { QStringLiteral("FAM_REL_NAME"), QStringLiteral("관계"), 90 },
                      { QStringLiteral("FAM_NAME"), QStringLiteral("성명"), 120 } },
        &line);
    // This is a second name for the grid of the base class, not another grid; changes made through
    // either pointer affect the same widget.
    rdgQE113MS = rgrDef;
    rdgQE113MS->setObjectName(QStringLiteral("rdgQE113MS"));

    Builder in(panInput);
    dbeFAM_SEQ_NO = in.dbEdit(
        QStringLiteral("dbeFAM_SEQ_NO"), QStringLiteral("일련번호"), cdsDef, QStringLiteral("FAM_SEQ_NO"), 50);
    dbeFAM_SEQ_NO->setReadOnly(true);
    dbeFAM_NAME
        = in.dbEdit(QStringLiteral("dbeFAM_NAME"), QStringLiteral("성  명"), cdsDef, QStringLiteral("FAM_NAME"), 120);
    dbeFAM_NAME->setMaxLength(50);
    Builder rel = in.row();
    dedFamFAM_REL_CODE = rel.dbEdit(
        QStringLiteral("dedFamFAM_REL_CODE"), QStringLiteral("관   계"), cdsDef, QStringLiteral("FAM_REL_CODE"), 30);
    dedFamFAM_REL_CODE->setMaxLength(2);
    ppwFamFAM_REL_CODE = rel.add<TPopupBtn>(QStringLiteral("ppwFamFAM_REL_CODE"));
    dedFamFAM_REL_NAME
        = rel.dbEdit(QStringLiteral("dedFamFAM_REL_NAME"), QString(), cdsDef, QStringLiteral("FAM_REL_NAME"), 100);
    // The relation name is display only. It comes from the code table in loadFamily's query, and
    // DoSave stores just the code.
    dedFamFAM_REL_NAME->setReadOnly(true);
    dedFamFAM_REL_NAME->setEnabled(false);

    // Moving to another person reloads the family at once, so the list on the right belongs to the
    // current row on the left.
    connect(cdsEmp, &data::DataSet::afterScroll, this, widgets::handler(this, &TfrmQII340::loadFamily));
}

void TfrmQII340::FormCreate()
{
    // The base class goes first: applyRights may query the database for the user's name, and the
    // code popup is set up on the form it prepares.
    TfrmRecordForm::FormCreate();
    SetCodePopup(ppwFamFAM_REL_CODE, 0, QStringLiteral("Q018"), {}, 2);
    InitFormControls(this);
    person->applyRights();
    SetInputState(0);
}

// Returns an empty string when the people list is closed or has no rows. The other methods take
// that as "nobody chosen", so this test must stay ahead of findField.
QString TfrmQII340::currentPerson() const
{
    if (!cdsEmp->isActive() || cdsEmp->isEmpty())
        return QString();
    return cdsEmp->findField(QStringLiteral("EMP_NO"))->asString();
}

// A family list without a current person has no rows: it closes (the record count is already 0).
void TfrmQII340::InputStateSet(int state)
{
    if (state == 0 && cdsDef->isActive() && currentPerson().isEmpty())
        cdsDef->close();
    // Three conditions must hold together: the form has left mode 0, a person is current, and the
    // user has the HR right. Add, edit and delete are allowed or refused as one.
    const bool mayEdit = Mode != 0 && !currentPerson().isEmpty() && FacilityPersonSearch::mayChoosePerson();
    AllowAdd = AllowEdit = AllowDelete = mayEdit ? 1 : 0;
}

// Rebuilds the people list and then the family of its current row. DoSave calls it too, so after a
// save the screen shows what the database holds.
void TfrmQII340::DoSearch()
{
    SetInputState(0);
    cdsEmp->close();
    // A typed "0012" becomes the pattern "%0012%", and an empty box becomes "%%", which matches
    // every number. The characters % and _ are taken out of the text first, so they cannot act as
    // wildcards.
    const QString typed = person->empNo();
    // The contractor columns are renamed to the employee ones, so the grid and currentPerson read
    // EMP_NO whichever table was searched.
    const QString sql = person->contractors()
        ? QStringLiteral(
            "SELECT A.MPCM_NO AS EMP_NO, A.MPCM_K_NAME AS EMP_K_NAME, A.MPCM_AFF_DEPT_CODE AS EMP_AFF_DEPT_CODE, "
            "(SELECT MAX(D.AFF_DEPT_NAME) FROM QA160MS D WHERE D.AFF_DEPT_CODE = A.MPCM_AFF_DEPT_CODE) AS "
            "AFF_DEPT_NAME "
            "FROM QI120MS A WHERE A.MPCM_END_DATE IS NULL AND A.MPCM_NO LIKE :pEMP_NO ORDER BY A.MPCM_NO, "
            "A.MPCM_K_NAME")
        : QStringLiteral(
            "SELECT A.EMP_NO, A.EMP_K_NAME, A.EMP_AFF_DEPT_CODE, "
            "(SELECT MAX(D.AFF_DEPT_NAME) FROM QA160MS D WHERE D.AFF_DEPT_CODE = A.EMP_AFF_DEPT_CODE) AS AFF_DEPT_NAME "
            "FROM QA010MS A WHERE COALESCE(A.EMP_STAY_CODE, '') <> '02' AND A.EMP_NO LIKE :pEMP_NO "
            "ORDER BY A.EMP_NO, A.EMP_K_NAME");
    // A typed number limits the people to numbers containing it; the user without the HR right
    // sees exactly his own number.
    QString pattern = QStringLiteral("%") + QString(typed).replace(u'%', QString()).replace(u'_', QString()) + u'%';
    if (!FacilityPersonSearch::mayChoosePerson())
        pattern = SessionEmpNo;
    qryQuery->close();
    qryQuery->prepare(sql);
    qryQuery->bind(QStringLiteral("pEMP_NO"), pattern);
    qryQuery->exec();
    // cdsEmp goes on being used after the query is closed, so qryQuery is free for the next
    // statement.
    cdsEmp->open(*qryQuery);
    qryQuery->close();
    // InputStateSet allows editing only outside mode 0, so the mode is raised before loadFamily
    // sets the input state.
    if (Mode == 0)
        Mode = 1;
    // Called directly as well as through afterScroll, so the family side is also brought up to
    // date when the search found nobody.
    loadFamily();
}

// Reads the family of the current person afresh. Without a person it binds an empty number and
// does not keep the former family on show. The relation name is worked out inside the SELECT, so
// it follows the code table and not a stored copy.
void TfrmQII340::loadFamily()
{
    cdsDef->close();
    db::Query q(dbsDB(),
        QStringLiteral("SELECT A.FAM_SEQ_NO, A.FAM_REL_CODE, ")
            + CodeNameSQL(QStringLiteral("Q018"), SqlExpr("A.FAM_REL_CODE"))
            + QStringLiteral(" FAM_REL_NAME, A.FAM_NAME "
                             "FROM QI310MS A WHERE A.EMP_NO = :pEMP_NO ORDER BY A.FAM_SEQ_NO"));
    q.bind(QStringLiteral("pEMP_NO"), currentPerson()).exec();
    cdsDef->open(q);
    q.close();
    SetNumericFormats(cdsDef);
    cdsDefAfterScroll();
    SetInputState(1);
}

// Opens a new record with a provisional sequence number for display. For members 1, 2 and 4 it
// shows 5, and for a person without family the COALESCE gives 0 and so 1. DoSave draws the number
// again, so the one shown here can still change.
void TfrmQII340::DoAdd()
{
    if (currentPerson().isEmpty()) {
        MsgBox(QStringLiteral("입력할 사람을 선택하세요."), QStringLiteral("입력오류"), MsgError);
        return;
    }
    db::Query q(dbsDB(),
        QStringLiteral("SELECT COALESCE(MAX(COALESCE(FAM_SEQ_NO, 0)), 0) + 1 FROM QI310MS WHERE EMP_NO = :pEMP_NO"));
    q.bind(QStringLiteral("pEMP_NO"), currentPerson()).exec();
    const qint64 next = q.next() ? q.int64(0) : 1;
    q.close();
    // InputStateSet may have closed the family list, and append needs an active data set.
    if (!cdsDef->isActive())
        loadFamily();
    SetInputState(2);
    cdsDef->append();
    SetValue(QStringLiteral("FAM_SEQ_NO"), QString::number(next));
    LoadRecordToControls(this, cdsDef);
    dbeFAM_NAME->setFocus();
}

void TfrmQII340::DoEdit()
{
    TfrmRecordForm::DoEdit();
    dbeFAM_NAME->setFocus();
}

// Writes the record with its own INSERT or UPDATE in one transaction, then posts the data set,
// commits and searches again. An error thrown by a statement leaves the method before post and
// commit, so SaveOk is not set by it.
void TfrmQII340::DoSave()
{
    FlushInput();
    if (Value(QStringLiteral("FAM_NAME")).trimmed().isEmpty()) {
        MsgBox(QStringLiteral("성명을 입력하세요"), QStringLiteral("입력오류"), MsgError);
        dbeFAM_NAME->setFocus();
        return;
    }
    // Person, name and relation are read once before the transaction, so a retry of the insert
    // stores the same values and differs only in the number.
    const QString empNo = currentPerson();
    const QString name = Value(QStringLiteral("FAM_NAME")).trimmed();
    const QString rel = Value(QStringLiteral("FAM_REL_CODE")).trimmed();
    dbsDB().beginIfNone();
    if (Mode == 3) {
        // The number is drawn inside the save: max + 1, with the key as guard and one retry
        // when another workstation took it meanwhile.
        for (int attempt = 0;; ++attempt) {
            // With a highest number of 3, two workstations can both draw 4. The later insert then
            // fails on the key, and the second pass reads the maximum again and tries 5.
            db::Query next(dbsDB(),
                QStringLiteral(
                    "SELECT COALESCE(MAX(COALESCE(FAM_SEQ_NO, 0)), 0) + 1 FROM QI310MS WHERE EMP_NO = :pEMP_NO"));
            next.bind(QStringLiteral("pEMP_NO"), empNo).exec();
            const qint64 seq = next.next() ? next.int64(0) : 1;
            next.close();
            db::Query insert(dbsDB(),
                QStringLiteral(
                    "INSERT INTO QI310MS (EMP_NO, FAM_SEQ_NO, FAM_REL_CODE, FAM_NAME, U_EMP_NO, U_DATE, U_IP) "
                    "VALUES (:pEMP_NO, :pSEQ, :pREL, :pNAME, :pU_EMP_NO, :pU_DATE, :pU_IP)"));
            insert.bind(QStringLiteral("pEMP_NO"), empNo)
                .bind(QStringLiteral("pSEQ"), seq)
                .bind(QStringLiteral("pREL"), rel)
                .bind(QStringLiteral("pNAME"), name);
            forms::bindAudit(insert);
            try {
                // The retry runs inside the same outer transaction, so a failed insert has to be
                // undone on its own, without losing that transaction.
                dbsDB().runAtomically([&] { insert.exec(); });
                // The record still carries the provisional number from DoAdd; the one really
                // stored replaces it before the post.
                SetValue(QStringLiteral("FAM_SEQ_NO"), QString::number(seq));
                break;
            } catch (const db::DbError &) {
                // Any database error gets one more try, not just a duplicate key. The second
                // failure goes on to the caller.
                if (attempt > 0)
                    throw;
            }
        }
    } else {
        db::Query update(dbsDB(),
            QStringLiteral(
                "UPDATE QI310MS SET FAM_REL_CODE = :pREL, FAM_NAME = :pNAME, U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, "
                "U_IP = :pU_IP WHERE EMP_NO = :pEMP_NO AND FAM_SEQ_NO = :pSEQ"));
        // The key uses the kept number, not the present content of the field, so the update goes
        // to the row that was loaded.
        update.bind(QStringLiteral("pREL"), rel)
            .bind(QStringLiteral("pNAME"), name)
            .bind(QStringLiteral("pEMP_NO"), empNo)
            .bind(QStringLiteral("pSEQ"), KeptValue().toLongLong());
        forms::bindAudit(update);
        update.exec();
    }
    cdsDef->post();
    dbsDB().commit();
    SaveOk = 1;
    SetButtonState();
    DoSearch();
    SetInputState(1);
}

void TfrmQII340::DoDelete()
{
    // Without a current family row there is nothing to delete, and the user is not asked.
    if (!cdsDef->isActive() || cdsDef->isEmpty())
        return;
    if (AskYesNo(QStringLiteral("선택된 자료를 삭제하시겠습니까?"))) {
        dbsDB().beginIfNone();
        db::Query del(dbsDB(), QStringLiteral("DELETE FROM QI310MS WHERE EMP_NO = :pEMP_NO AND FAM_SEQ_NO = :pSEQ"));
        del.bind(QStringLiteral("pEMP_NO"), currentPerson())
            .bind(QStringLiteral("pSEQ"), Value(QStringLiteral("FAM_SEQ_NO")).toLongLong())
            .exec();
        // The row leaves the screen list only after the deletion is committed, so a failed DELETE
        // leaves it visible.
        dbsDB().commit();
        cdsDef->deleteRecord();
    }
    // Reached after a "no" as well, so the form returns to its browsing state whichever answer was
    // given.
    SaveOk = 1;
    SetInputState(1);
}
