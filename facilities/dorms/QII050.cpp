/*
 * Keeps the costs of dorm villages, one row per village, date and item, with a search by these
 * three and a sheet for a single row. DoSearch checks the two dates, fills cdsDef and shows the
 * current row; a new row then takes over from the search edits whatever they pin down. DoSave runs
 * through date, codes, amount and duplicates in that order and writes only when all of them pass,
 * as an insert in Mode 3 and as an update otherwise. Table and list are changed together inside
 * one transaction, so no new search is needed after saving or deleting.
 */
#include "facilities/dorms/QII050.h"

#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Validation.h"
#include "framework/lib/WorkPeriod.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "platform/data/DataSet.h"
#include "platform/db/Like.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/MaskEdit.h"

using namespace insa;
using forms::Builder;

TfrmQII050::TfrmQII050(QWidget *parent)
    : TfrmRecordForm(parent)
{
    setObjectName(QStringLiteral("frmQII050"));
    setWindowTitle(QStringLiteral("숙소 발생비용"));
    Builder s(panSearch);
    edtSearchLODG_TOWN_CODE = s.edit(QStringLiteral("edtSearchLODG_TOWN_CODE"), QStringLiteral("마을"), 30, 2);
    ppwSearchLODG_TOWN_CODE = s.add<TPopupBtn>(QStringLiteral("ppwSearchLODG_TOWN_CODE"));
    wlbSearchLODG_TOWN_NAME = s.add<widgets::Label>(QStringLiteral("wlbSearchLODG_TOWN_NAME"), {}, 80);
    medSearchLEXP_DATE_From = s.dateEdit(QStringLiteral("medSearchLEXP_DATE_From"), QStringLiteral("발생일자"));
    s.label(QStringLiteral("lblSearchTilde"), QStringLiteral("~"));
    medSearchLEXP_DATE_To = s.dateEdit(QStringLiteral("medSearchLEXP_DATE_To"));
    edtSearchLEXP_ITEM_CODE = s.edit(QStringLiteral("edtSearchLEXP_ITEM_CODE"), QStringLiteral("품목"), 30, 2);
    ppwSearchLEXP_ITEM_CODE = s.add<TPopupBtn>(QStringLiteral("ppwSearchLEXP_ITEM_CODE"));
    wlbSearchLEXP_ITEM_NAME = s.add<widgets::Label>(QStringLiteral("wlbSearchLEXP_ITEM_NAME"), {}, 80);
    // Village and item appear by name only. Their codes are fetched along with them, because
    // saving and deleting identify the row by code.
    SetRecordList({ { QStringLiteral("LEXP_DATE"), QStringLiteral("발생일자"), 80 },
        { QStringLiteral("LODG_TOWN_NAME"), QStringLiteral("마을"), 90 },
        { QStringLiteral("LEXP_ITEM_NAME"), QStringLiteral("품목"), 90 },
        { QStringLiteral("LEXP_AMT"), QStringLiteral("발생비용"), 90, QStringLiteral("#,##0") },
        { QStringLiteral("LEXP_REM"), QStringLiteral("비고"), 200 } });
    Builder in(panInput);
    in.captionWidth(60);
    // Unlike the other inputs this edit is given no data set or field, so its text has to be
    // carried to LEXP_DATE by hand, as cdsDefAfterInsert and DoSave do.
    medLEXP_DATE = in.dateEdit(QStringLiteral("medLEXP_DATE"), QStringLiteral("발생일자"));
    // Builds one line of code edit, look-up button and name. The last three parameters are
    // references to the form's pointers, which are filled in here and can be used only after the
    // call.
    const auto codeLine
        = [&](const char *code, const char *button, const char *name, const QString &caption, const QString &field,
              const QString &nameField, widgets::DBEdit *&codeEdit, TPopupBtn *&popup, widgets::DBEdit *&nameEdit) {
              Builder line = in.row();
              codeEdit = line.dbEdit(QLatin1String(code), caption, cdsDef, field, 30);
              // This length is a rule as well as a limit: DoSave refuses a code that is shorter.
              codeEdit->setMaxLength(2);
              // The caption is found by its name, the edit's name with the first three letters
              // exchanged: dedLODG_TOWN_CODE leads to lblLODG_TOWN_CODE. It gets the panel's
              // caption width, as each line has a row builder of its own.
              if (auto *label = findChild<QLabel *>(QStringLiteral("lbl") + QLatin1String(code).mid(3)))
                  label->setFixedWidth(60);
              popup = line.add<TPopupBtn>(QLatin1String(button));
              nameEdit = line.dbEdit(QLatin1String(name), {}, cdsDef, nameField, 120);
              nameEdit->setReadOnly(true);
          };
    codeLine("dedLODG_TOWN_CODE", "ppwLODG_TOWN_CODE", "dedLODG_TOWN_NAME", QStringLiteral("마    을"),
        QStringLiteral("LODG_TOWN_CODE"), QStringLiteral("LODG_TOWN_NAME"), dedLODG_TOWN_CODE, ppwLODG_TOWN_CODE,
        dedLODG_TOWN_NAME);
    codeLine("dedLEXP_ITEM_CODE", "ppwLEXP_ITEM_CODE", "dedLEXP_ITEM_NAME", QStringLiteral("품    목"),
        QStringLiteral("LEXP_ITEM_CODE"), QStringLiteral("LEXP_ITEM_NAME"), dedLEXP_ITEM_CODE, ppwLEXP_ITEM_CODE,
        dedLEXP_ITEM_NAME);
    // Date, town and item are the row's key.
    SetKeyControls({ medLEXP_DATE, dedLODG_TOWN_CODE, ppwLODG_TOWN_CODE, dedLODG_TOWN_NAME, dedLEXP_ITEM_CODE,
        ppwLEXP_ITEM_CODE, dedLEXP_ITEM_NAME });
    LookupCodesOnExit = true;
    dedLEXP_AMT
        = in.dbEdit(QStringLiteral("dedLEXP_AMT"), QStringLiteral("발생비용"), cdsDef, QStringLiteral("LEXP_AMT"), 100);
    // Counts typed commas too: 1,250,000 takes nine of the ten characters.
    dedLEXP_AMT->setMaxLength(10);
    dmmLEXP_REM = in.dbMemo(QStringLiteral("dmmLEXP_REM"), QStringLiteral("비고"), cdsDef, QStringLiteral("LEXP_REM"));
    AllowPrint = 0;
    AllowPreview = 0;
    bbtPrint->hide();
    bbtPreview->hide();
    connect(cdsDef, &data::DataSet::afterInsert, this, widgets::handler(this, &TfrmQII050::cdsDefAfterInsert));
}

void TfrmQII050::FormCreate()
{
    TfrmRecordForm::FormCreate();
    InitFormControls(this, edtSearchLODG_TOWN_CODE, ppwSearchLODG_TOWN_CODE);
    // The search button and the sheet button share one code list. The heads Q054 and Q061 appear
    // again in DoSearch for the names and in DoSave for the check, and must agree in all three
    // places.
    for (TPopupBtn *b : { ppwSearchLODG_TOWN_CODE, ppwLODG_TOWN_CODE })
        SetCodePopup(b, 0, QStringLiteral("Q054"), {}, 2);
    for (TPopupBtn *b : { ppwSearchLEXP_ITEM_CODE, ppwLEXP_ITEM_CODE })
        SetCodePopup(b, 0, QStringLiteral("Q061"), {}, 2);
    SetInputState(0);
}

void TfrmQII050::InputStateSet(int)
{
    // The names only illustrate the codes and are not stored in QI050MS, so they stay closed to
    // typing whatever the state.
    dedLODG_TOWN_NAME->setReadOnly(true);
    dedLEXP_ITEM_NAME->setReadOnly(true);
}

void TfrmQII050::DoSearch()
{
    // Both dates are checked before anything is closed, so after a refusal the rows of the
    // previous search are still in cdsDef. The focus goes to the first date that fails.
    for (widgets::MaskEdit *edit : { medSearchLEXP_DATE_From, medSearchLEXP_DATE_To }) {
        if (!IsValidDate(edit->text(), true)) {
            MsgBox(edit == medSearchLEXP_DATE_From ? QStringLiteral("발생일자(From)를 제대로 입력하세요.")
                                                   : QStringLiteral("발생일자(To)를 제대로 입력하세요."),
                QStringLiteral("조건오류"), MsgError);
            edit->setFocus();
            Mode = 0;
            SetButtonState();
            return;
        }
    }
    SetInputState(0);
    cdsDef->close();
    // The codes are compared as prefixes, so 0 finds 01 as well as 02. The third argument appears
    // twice in the text, since each like needs its own escape clause. Both end dates belong to the
    // range, and the newest costs come first.
    db::Query q(dbsDB(),
        QStringLiteral("select A.LODG_TOWN_CODE, %1 as LODG_TOWN_NAME, A.LEXP_DATE, A.LEXP_ITEM_CODE, %2 as "
                       "LEXP_ITEM_NAME, A.LEXP_AMT, "
                       "       A.LEXP_REM "
                       "  from QI050MS A "
                       " where A.LODG_TOWN_CODE like :pTOWN %3 and A.LEXP_ITEM_CODE like :pITEM %3 "
                       "   and A.LEXP_DATE between :pFROM and :pTO "
                       " order by A.LEXP_DATE desc, A.LODG_TOWN_CODE, A.LEXP_ITEM_CODE")
            .arg(CodeNameSQL(QStringLiteral("Q054"), SqlExpr("A.LODG_TOWN_CODE")),
                CodeNameSQL(QStringLiteral("Q061"), SqlExpr("A.LEXP_ITEM_CODE")), QLatin1String(db::kLikeEscape)));
    q.bindAll({ { "pTOWN", db::likePrefix(edtSearchLODG_TOWN_CODE->text().trimmed()) },
        { "pITEM", db::likePrefix(edtSearchLEXP_ITEM_CODE->text().trimmed()) },
        { "pFROM", DateOrDefault(medSearchLEXP_DATE_From->text(), 2) },
        { "pTO", DateOrDefault(medSearchLEXP_DATE_To->text(), 3) } });
    q.exec();
    cdsDef->open(q);
    // Called outright so that the sheet follows the new result, also when it is empty.
    cdsDefAfterScroll();
    SetInputState(1);
}

void TfrmQII050::cdsDefAfterInsert()
{
    // Comes first, so that the initial values cannot replace those taken from the search edits
    // below.
    InitNewRecord(this, cdsDef);
    const QString from = medSearchLEXP_DATE_From->text(), to = medSearchLEXP_DATE_To->text();
    // The date is taken over only if the search names one single day; a range such as a whole
    // month leaves it open. The texts are compared after conversion, so that a different way of
    // writing the same day does not matter.
    if (IsValidDate(from, false) && IsValidDate(to, false) && DateOrDefault(from, 0) == DateOrDefault(to, 0)) {
        SetValue(QStringLiteral("LEXP_DATE"), DateOrDefault(from, 0));
        // The field alone would not show, as the edit is not bound to it.
        medLEXP_DATE->setText(DateOrDefault(from, 0));
    }
    if (!edtSearchLODG_TOWN_CODE->text().trimmed().isEmpty()) {
        SetValue(QStringLiteral("LODG_TOWN_CODE"), edtSearchLODG_TOWN_CODE->text().trimmed());
        // The name goes along with the code, because the list and the sheet show LODG_TOWN_NAME
        // from the record.
        SetValue(QStringLiteral("LODG_TOWN_NAME"), wlbSearchLODG_TOWN_NAME->text());
    }
    if (!edtSearchLEXP_ITEM_CODE->text().trimmed().isEmpty()) {
        SetValue(QStringLiteral("LEXP_ITEM_CODE"), edtSearchLEXP_ITEM_CODE->text().trimmed());
        SetValue(QStringLiteral("LEXP_ITEM_NAME"), wlbSearchLEXP_ITEM_NAME->text());
    }
}

void TfrmQII050::ControlKeyPress(QWidget *control, QChar &key)
{
    TfrmRecordForm::ControlKeyPress(control, key);
    if (control == dedLEXP_AMT)
        NumberKeyFilter(GetControlProp(control, 1), key, NumZeroAllowed);
}

// Names the row by its key for the duplicate message and the delete question. It reads the record,
// so a typed date appears only after DoSave has stored it there.
QString TfrmQII050::Lines() const
{
    return QStringLiteral("일자 : ") + Value(QStringLiteral("LEXP_DATE")) + QStringLiteral("\r마을 : ")
        + Value(QStringLiteral("LODG_TOWN_NAME")) + QStringLiteral("\r품목 : ")
        + Value(QStringLiteral("LEXP_ITEM_NAME")) + QStringLiteral("\r\r");
}

void TfrmQII050::DoSave()
{
    // The codes and the amount are read from the record below, so pending input has to reach it
    // first.
    FlushInput();
    if (!IsValidDate(medLEXP_DATE->text(), false)) {
        Refuse(medLEXP_DATE, QStringLiteral("발생일자를 제대로 입력하세요."), QStringLiteral("입력오류"));
        return;
    }
    const QString date = DateOrDefault(medLEXP_DATE->text(), 0);
    // Set before the remaining checks because Lines() takes the date for the duplicate message
    // from this field.
    SetValue(QStringLiteral("LEXP_DATE"), date);
    // The village and the item: a code of the look-up's list, of the edit's full width.
    const struct
    {
        widgets::DBEdit *edit;
        const char *field, *head, *caption;
    } codes[] = { { dedLODG_TOWN_CODE, "LODG_TOWN_CODE", "Q054", "마을" },
        { dedLEXP_ITEM_CODE, "LEXP_ITEM_CODE", "Q061", "품목" } };
    // The length is checked in each mode, the code list only for a new row. An existing row can
    // therefore still be corrected after its village or item has left the list. With a length of
    // 2, the code 1 is refused at once, while 01 goes on to the list. The count comes back as
    // text, hence the comparison with "0".
    for (const auto &c : codes) {
        const QString code = Value(QLatin1String(c.field)).trimmed();
        if (code.size() != c.edit->maxLength()
            || (Mode == 3
                && db::Query::scalar(dbsDB(),
                       QStringLiteral("select count(*) from ZX010MS where HEAD = :pHEAD and DETAIL > ' ' "
                                      "and DETAIL = :pCODE"),
                       { { QStringLiteral("pHEAD"), QLatin1String(c.head) }, { QStringLiteral("pCODE"), code } })
                    == u"0")) {
            Refuse(c.edit,
                QStringLiteral("%1코드(%2자리)를 제대로 입력하세요.")
                    .arg(QString::fromUtf8(c.caption))
                    .arg(c.edit->maxLength()),
                QStringLiteral("입력오류"));
            return;
        }
    }
    const QString town = Value(QStringLiteral("LODG_TOWN_CODE")).trimmed();
    const QString item = Value(QStringLiteral("LEXP_ITEM_CODE")).trimmed();
    QString amount = Value(QStringLiteral("LEXP_AMT")).trimmed();
    if (!IsNumber(amount, NumNotEmpty | NumZeroAllowed | NumComma)) {
        Refuse(dedLEXP_AMT, QStringLiteral("발생비용을 제대로 입력하세요."), QStringLiteral("입력오류"));
        return;
    }
    // The check allows commas, the column gets the bare number: 1,250,000 is bound as 1250000.
    amount.remove(u',');
    // An update would find its own row here, so only new rows are tested for a duplicate.
    if (Mode == 3) {
        db::Query q(dbsDB(),
            QStringLiteral("select 1 from QI050MS where LODG_TOWN_CODE = :pTOWN and LEXP_DATE = :pDATE "
                           "and LEXP_ITEM_CODE = :pITEM"));
        q.bindAll({ { "pTOWN", town }, { "pDATE", date }, { "pITEM", item } });
        q.exec();
        if (q.next()) {
            Refuse(medLEXP_DATE, Lines() + QStringLiteral("이미 등록 되어 있습니다."), QStringLiteral("중복"));
            return;
        }
    }
    dbsDB().beginIfNone();
    // The update finds its row by village, date and item as they now stand in the sheet and
    // changes none of them. These inputs must therefore stay locked while an existing row is
    // edited, or the statement would address a different row.
    db::Query q(dbsDB(),
        Mode == 3
            ? QStringLiteral(
                "insert into QI050MS (LODG_TOWN_CODE, LEXP_DATE, LEXP_ITEM_CODE, LEXP_AMT, LEXP_REM, U_EMP_NO, "
                "U_DATE, U_IP) values (:pTOWN, :pDATE, :pITEM, :pLEXP_AMT, :pLEXP_REM, :pU_EMP_NO, :pU_DATE, :pU_IP)")
            : QStringLiteral("update QI050MS set LEXP_AMT = :pLEXP_AMT, LEXP_REM = :pLEXP_REM, U_EMP_NO = :pU_EMP_NO, "
                             "U_DATE = :pU_DATE, U_IP = :pU_IP where LODG_TOWN_CODE = :pTOWN and LEXP_DATE = :pDATE "
                             "and LEXP_ITEM_CODE = :pITEM"));
    q.bindAll({ { "pTOWN", town }, { "pDATE", date }, { "pITEM", item }, { "pLEXP_AMT", amount },
        { "pLEXP_REM", Value(QStringLiteral("LEXP_REM")) } });
    // Supplies the three audit parameters that bindAll leaves open.
    forms::bindAudit(q);
    q.exec();
    // Puts the amount without commas into the record before it is posted, so that the list holds
    // the same value as the table.
    SetValue(QStringLiteral("LEXP_AMT"), amount);
    cdsDef->post();
    dbsDB().commit();
    SaveOk = 1;
    SetInputState(1);
}

void TfrmQII050::DoDelete()
{
    // Nothing is opened or changed unless the answer is yes.
    if (MsgBox(Lines() + QStringLiteral("삭제 하시겠습니까?"), QStringLiteral("삭제"), MsgQuestion) != MsgYes)
        return;
    dbsDB().beginIfNone();
    db::Query q(dbsDB(),
        QStringLiteral("delete from QI050MS where LODG_TOWN_CODE = :pTOWN and LEXP_DATE = :pDATE "
                       "and LEXP_ITEM_CODE = :pITEM"));
    // The key comes from the record and not from the sheet's edits, so the delete hits the row
    // that the question named.
    q.bindAll({ { "pTOWN", Value(QStringLiteral("LODG_TOWN_CODE")) }, { "pDATE", Value(QStringLiteral("LEXP_DATE")) },
        { "pITEM", Value(QStringLiteral("LEXP_ITEM_CODE")) } });
    q.exec();
    cdsDef->deleteRecord();
    dbsDB().commit();
    SaveOk = 1;
    SetInputState(1);
}
