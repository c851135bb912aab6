/*
 * Keeps the personal records of the part-timers: search, entry, change and deletion in QK010MS.
 * DoSearch reads the protected columns back in clear into cdsDef, and most edits are bound to that
 * row. The resident number and the two radio groups are not bound: RecordShown fills them from the
 * row, InputStateSet empties them, and DoSave reads them directly. DoSave checks all input first,
 * then writes the table and the row in cdsDef within one transaction, so the list need not be
 * searched again.
 */
#include "labour/pay/QKI010.h"

#include "database/procs/labour/pay/PartTimeStaff.h"
#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeListSql.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Validation.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "labour/pay/PartTimeLookups.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/RadioGroup.h"

#include <QLabel>
#include <QLayout>

using namespace insa;
using forms::Builder;

namespace {

// Codes of the radio groups, one character per button.
const QString kSexCodes = QStringLiteral("MF");
const QString kIoCodes = QStringLiteral("IO");

// Selects the button whose code is the value: "F" in "MF" gives index 1, and an unknown code gives
// -1, no button. The length test is needed because indexOf finds an empty text at position 0,
// which would select the first button for a person without a code.
void setRadio(widgets::RadioGroup *group, const QString &codes, const QString &value)
{
    group->setItemIndex(value.size() == 1 ? codes.indexOf(value) : -1);
}

// The reverse of setRadio. With no button selected the index is -1 and the result is empty, which
// DoSave stores as it is.
QString radioCode(widgets::RadioGroup *group, const QString &codes)
{
    const int i = group->itemIndex();
    return i >= 0 && i < codes.size() ? codes.mid(i, 1) : QString();
}

// The protected columns, stored through FN_ZA010MS_03 (an empty value as the protected blank).
const char *const kProtected[]
    = { "PART_FOREIGN", "PART_ADDR1", "PART_ADDR2", "PART_TEL", "PART_MOBI", "PART_EMAIL", "PART_BANK_ACCT_NO" };
// The columns stored as entered.
const char *const kPlain[] = { "PART_K_NAME", "PART_BANK_CODE", "PART_SCH_NAME", "PART_MJR_NAME", "PART_AREA" };

} // namespace

TfrmQKI010::TfrmQKI010(QWidget *parent)
    : TfrmRecordForm(parent)
{
    setObjectName(QStringLiteral("frmQKI010"));
    setWindowTitle(QStringLiteral("파트타임인적사항"));
    Builder s(panSearch);
    edtSearchPART_NO = s.edit(QStringLiteral("edtSearchPART_NO"), QStringLiteral("파트타임번호"), 80, 8);
    ppwSearchPART_NO = s.add<TPopupBtn>(QStringLiteral("ppwSearchPART_NO"));
    wlbSearchPART_K_NAME = s.add<widgets::Label>(QStringLiteral("wlbSearchPART_K_NAME"), {}, 90);
    SetRecordList({ { QStringLiteral("PART_NO"), QStringLiteral("파트타임번호"), 85 },
        { QStringLiteral("PART_K_NAME"), QStringLiteral("성명"), 70 },
        { QStringLiteral("PART_RESINO"), QStringLiteral("주민등록번호"), 105 },
        { QStringLiteral("PART_FOREIGN"), QStringLiteral("외국인등록번호"), 105 } });
    // A click on the number or name title orders the list by that column.
    connect(rgrDef, &widgets::Grid::titleClicked, this, [this](int column) {
        // Only these two columns change the order; a click on another title leaves the list as it
        // was.
        const QString field = rgrDef->column(column).field;
        if (field == u"PART_NO" || field == u"PART_K_NAME")
            cdsDef->setIndexFieldNames(field);
    });

    Builder in(panInput);
    in.captionWidth(90);
    // Binds an edit to a field of cdsDef. The builder is a parameter because some edits share a
    // row with a button or a second edit.
    const auto edit = [&](Builder &b, const char *name, const char *caption, const char *field, int width = 0) {
        return b.dbEdit(QLatin1String(name), QString::fromUtf8(caption), cdsDef, QLatin1String(field), width);
    };
    dbePART_NO = edit(in, "dbePART_NO", "파트타임번호", "PART_NO", 90);
    // The number is never typed: DoSave draws it for a new record, and it is the key of the update
    // and the delete.
    dbePART_NO->setReadOnly(true);
    dbePART_K_NAME = edit(in, "dbePART_K_NAME", "성명(한글)", "PART_K_NAME", 120);
    // Not bound to cdsDef. The list shows the masked PART_RESINO, while this edit holds the full
    // number, so it has to be filled and read by hand.
    medResiNo = in.maskEdit(
        QStringLiteral("medResiNo"), QStringLiteral("주민등록번호"), QStringLiteral("999999-9999999;0;_"), 120);
    dbePART_FOREIGN = edit(in, "dbePART_FOREIGN", "외국인등록번호", "PART_FOREIGN", 120);
    Builder sex = in.row();
    sex.label(QStringLiteral("lblPART_Sex"), QStringLiteral("성별"))->setFixedWidth(90);
    rgpPART_Sex = sex.radioGroup(QStringLiteral("rgpPART_Sex"), {}, { QStringLiteral("남"), QStringLiteral("여") }, 2);
    Builder io = in.row();
    io.label(QStringLiteral("lblPART_IO"), QStringLiteral("내외국인구분"))->setFixedWidth(90);
    rgpPART_IO = io.radioGroup(QStringLiteral("rgpPART_IO"), {}, { QStringLiteral("내"), QStringLiteral("외") }, 2);
    for (widgets::RadioGroup *g : { rgpPART_Sex, rgpPART_IO }) {
        g->setFlat(true);
        g->setFixedSize(120, 24);
        g->setStyleSheet(QStringLiteral("QGroupBox { border: 0; margin: 0; padding: 0; }"));
        if (g->layout())
            g->layout()->setContentsMargins(0, 0, 0, 0);
    }
    Builder zip = in.row();
    // Bound to PARTZIP, the form with the dash, and not to the stored PART_ZIP. DoSave converts it
    // back with storedZip.
    dbePART_ZIP = edit(zip, "dbePART_ZIP", "우편번호", "PARTZIP", 70);
    ppwPART_Zip = zip.add<TPopupBtn>(QStringLiteral("ppwPART_Zip"));
    dbePART_ADDR1 = edit(in, "dbePART_ADDR1", "주소", "PART_ADDR1");
    dbePART_ADDR2 = edit(in, "dbePART_ADDR2", "상세주소", "PART_ADDR2");
    dbePART_TEL = edit(in, "dbePART_TEL", "전화번호", "PART_TEL", 120);
    dbePART_MOBI = edit(in, "dbePART_MOBI", "H·P", "PART_MOBI", 120);
    dbePART_EMAIL = edit(in, "dbePART_EMAIL", "E-Mail", "PART_EMAIL");
    Builder bank = in.row();
    dbePART_Bank_Code = edit(bank, "dbePART_Bank_Code", "은행명", "PART_BANK_CODE", 40);
    ppwPART_Bank_Code = bank.add<TPopupBtn>(QStringLiteral("ppwPART_Bank_Code"));
    dbePART_Bank_Name = edit(bank, "dbePART_Bank_Name", "", "PART_BANK_NAME", 110);
    dbePART_Bank_Name->setReadOnly(true);
    dbePART_BANK_ACCT_NO = edit(in, "dbePART_BANK_ACCT_NO", "계좌번호", "PART_BANK_ACCT_NO", 160);
    // These two captions sit in rows of their own, so they get the width of the other captions
    // here. A label that is not found is passed over.
    for (const char *caption : { "lblPART_ZIP", "lblPART_Bank_Code" })
        if (auto *label = findChild<QLabel *>(QLatin1String(caption)))
            label->setFixedWidth(90);
    dbePART_SCH_NAME = edit(in, "dbePART_SCH_NAME", "최종학교", "PART_SCH_NAME");
    dbePART_MJR_NAME = edit(in, "dbePART_MJR_NAME", "전공", "PART_MJR_NAME");
    dbePART_AREA = edit(in, "dbePART_AREA", "생활지역", "PART_AREA");
    for (QWidget *b :
        { static_cast<QWidget *>(bbtPrint), static_cast<QWidget *>(bbtPreview), static_cast<QWidget *>(bbtExcel) })
        b->hide();
    AllowPrint = AllowPreview = AllowExcel = 0;
}

void TfrmQKI010::FormCreate()
{
    TfrmRecordForm::FormCreate();
    InitFormControls(this);
    // Set again after the base FormCreate and InitFormControls, so that nothing those two set for
    // these three flags remains.
    AllowPrint = AllowPreview = AllowExcel = 0;
    dbePART_FOREIGN->setMaxLength(20);
    // Seven characters leave room for a six-digit code with its dash, as in 123-456.
    dbePART_ZIP->setMaxLength(7);
    SetPartTimerPopup(ppwSearchPART_NO, edtSearchPART_NO, wlbSearchPART_K_NAME);
    ppwPART_Bank_Code->setSQL(
        GetCodeListSql(QStringLiteral("Q058"), QStringLiteral("PART_BANK_CODE"), QStringLiteral("PART_BANK_NAME")));
    ppwPART_Bank_Code->setLinkSQL(
        GetCodeListLikeSql(QStringLiteral("Q058"), QStringLiteral("PART_BANK_CODE"), QStringLiteral("PART_BANK_NAME")));
    ppwPART_Bank_Code->ColumnTitles = { QStringLiteral("은행코드"), QStringLiteral("은행명") };
    ppwPART_Bank_Code->ColumnWidths = { QStringLiteral("10"), QStringLiteral("30") };
    ppwPART_Bank_Code->LinkControl = dbePART_Bank_Code;
    // The choice is taken only after OK, with both columns present and the record open for
    // editing. Code and name are set together so that the name shown belongs to the code.
    ppwPART_Bank_Code->OnClick = [this](QObject *) {
        const QStringList &row = ppwPART_Bank_Code->ReturnValue;
        if (ppwPART_Bank_Code->ModalResult != mrOk || row.size() < 2 || !cdsDef->isEditing())
            return;
        SetValue(QStringLiteral("PART_BANK_CODE"), row.at(0).trimmed());
        SetValue(QStringLiteral("PART_BANK_NAME"), row.at(1).trimmed());
    };
    SetZipPopup(ppwPART_Zip, 1);
    ppwPART_Zip->OnMouseUp = [this](QObject *) { SetPopupParams(this, ppwPART_Zip); };
    ppwPART_Zip->OnClick = [this](QObject *) {
        const QStringList &row = ppwPART_Zip->ReturnValue;
        // The row is read up to index 3, so a shorter one is ignored, as is a choice made while
        // the record is not being edited.
        if (ppwPART_Zip->ModalResult != mrOk || row.size() < 4 || !cdsDef->isEditing())
            return;
        // The dash is removed first so that shownZip gets the bare code, whichever way the popup
        // returns it.
        SetValue(QStringLiteral("PARTZIP"), labour::pay::shownZip(row.at(3).trimmed().remove(u'-')));
        QStringList parts;
        // The address is put together from columns 1, 2 and 0 in that order: a row starting "A",
        // "B", "C" gives "B C A". Blank parts are left out, so no double spaces appear. PART_ADDR2
        // is not touched.
        for (int i : { 1, 2, 0 })
            if (!row.at(i).trimmed().isEmpty())
                parts << row.at(i).trimmed();
        SetValue(QStringLiteral("PART_ADDR1"), parts.join(u' '));
    };
    SetInputState(0);
}

// Empties the controls that are not bound to cdsDef. Without this they would go on showing the
// previous person's number, sex and nationality in states 0 and 2.
void TfrmQKI010::InputStateSet(int state)
{
    if (state == 0 || state == 2) {
        rgpPART_Sex->setItemIndex(-1);
        rgpPART_IO->setItemIndex(-1);
        medResiNo->clear();
    }
}

// Copies the current row into the unbound controls. It takes the full PART_RESI_NO and not the
// masked PART_RESINO, because DoSave writes back what the edit holds.
void TfrmQKI010::RecordShown()
{
    medResiNo->setText(Value(QStringLiteral("PART_RESI_NO")));
    setRadio(rgpPART_Sex, kSexCodes, Value(QStringLiteral("PART_SEX")));
    setRadio(rgpPART_IO, kIoCodes, Value(QStringLiteral("PART_CNTRY_IO_TYPE")));
}

void TfrmQKI010::DoSearch()
{
    SetInputState(0);
    cdsDef->close();
    // The inner select turns the protected columns into clear text. The mask is applied one level
    // further out because it needs the clear number, and SQL does not let a select list refer to
    // its own alias. A stored zip code of 123456 is shown as 123-456, and one of another length
    // unchanged. A null search number lists everybody.
    QString sql = QStringLiteral(
        "select X.*, %1 as PART_RESINO from (select A.PART_NO, A.PART_K_NAME, "
        "FN_ZA010MS_04(A.PART_RESI_NO) as PART_RESI_NO, A.PART_SEX, FN_ZA010MS_04(A.PART_FOREIGN) as PART_FOREIGN, "
        "A.PART_ZIP, case when A.PART_ZIP is null then null when LENGTH(A.PART_ZIP) = 6 "
        "then SUBSTR(A.PART_ZIP, 1, 3) || '-' || SUBSTR(A.PART_ZIP, 4, 3) else A.PART_ZIP end as PARTZIP, "
        "FN_ZA010MS_04(A.PART_ADDR1) as PART_ADDR1, FN_ZA010MS_04(A.PART_ADDR2) as PART_ADDR2, "
        "FN_ZA010MS_04(A.PART_TEL) as PART_TEL, FN_ZA010MS_04(A.PART_MOBI) as PART_MOBI, "
        "FN_ZA010MS_04(A.PART_EMAIL) as PART_EMAIL, A.PART_BANK_CODE, B.PART_BANK_NAME, "
        "FN_ZA010MS_04(A.PART_BANK_ACCT_NO) as PART_BANK_ACCT_NO, A.PART_CNTRY_IO_TYPE, A.PART_SCH_NAME, "
        "A.PART_MJR_NAME, A.PART_AREA "
        "from QK010MS A left outer join (%2) B on B.PART_BANK_CODE = A.PART_BANK_CODE "
        "where (CAST(:pPART_NO AS VARCHAR(8)) is null or A.PART_NO = :pPART_NO)) X order by X.PART_NO")
                      .arg(PartResiNoMaskedSql(QStringLiteral("X.PART_RESI_NO")),
                          GetCodeListSql(QStringLiteral("Q058"), QStringLiteral("PART_BANK_CODE"),
                              QStringLiteral("PART_BANK_NAME")));
    qryQuery->close();
    qryQuery->prepare(sql);
    qryQuery->bind(QStringLiteral("pPART_NO"), edtSearchPART_NO->text().trimmed());
    qryQuery->exec();
    cdsDef->open(*qryQuery);
    qryQuery->close();
    cdsDefAfterScroll();
    // State 1 comes last, after the rows are open and the scroll handler has run.
    SetInputState(1);
}

// Shows the message first and then moves the focus, so the user is back in the edit concerned once
// the message is closed. The result is always false; DoSave ignores it and returns by itself.
bool TfrmQKI010::refuse(const QString &text, QWidget *focus)
{
    MsgBox(text, QStringLiteral("입력오류"), MsgError);
    focus->setFocus();
    return false;
}

// Checks the name, the resident number and the zip code, then opens the transaction, draws a
// number for a new record, writes the table and brings the row in cdsDef into line. The checks
// stand before the transaction so that their early returns leave nothing open.
void TfrmQKI010::DoSave()
{
    // Has to come before the first Value() call, so that the text of the edit still in focus is
    // included.
    FlushInput();
    const QString resiNo = medResiNo->text().remove(u'-').trimmed();
    // The daily-income file groups people by resident number: a part-timer needs a valid one.
    if (Value(QStringLiteral("PART_K_NAME")).trimmed().isEmpty()) {
        refuse(QStringLiteral("성명(한글)을 입력하세요."), dbePART_K_NAME);
        return;
    }
    if (!CheckResidentNo(resiNo, false)) {
        refuse(QStringLiteral("주민번호를 제대로 입력하세요."), medResiNo);
        return;
    }
    // storedZip returns no value for a code it does not accept. That is different from an accepted
    // one, which is used through *zip below.
    const auto zip = labour::pay::storedZip(Value(QStringLiteral("PARTZIP")));
    if (!zip) {
        refuse(QStringLiteral("우편번호를 제대로 입력하세요."), dbePART_ZIP);
        return;
    }
    const QString sex = radioCode(rgpPART_Sex, kSexCodes);
    const QString io = radioCode(rgpPART_IO, kIoCodes);
    db::Connection &db = dbsDB();
    // Remembers whether the transaction was opened here. Only then may the branch without a free
    // number roll back; a transaction that was already running is left to whoever began it.
    const bool began = db.beginIfNone();
    QString partNo = Value(QStringLiteral("PART_NO"));
    if (Mode == 3) {
        // The number is drawn on the same connection and after the transaction has begun, so the
        // draw and the new row are committed together.
        const QString prefix = labour::pay::partTimePrefix(GetToday(true));
        const auto drawn = labour::pay::nextPartTimeNo(db, prefix, { SessionEmpNo, LocalIP });
        if (!drawn) {
            if (began)
                db.rollback();
            MsgBox(labour::pay::partTimeNumbersUsedUpText(prefix), QStringLiteral("입력오류"), MsgError);
            return;
        }
        partNo = *drawn;
    }
    // columns and values run in parallel: entry i of one belongs to entry i of the other. The
    // insert joins them separately and the update uses the pairs in sets, such as PART_AREA =
    // :pPART_AREA.
    QStringList columns, values, sets;
    for (const char *c : kPlain) {
        columns << QLatin1String(c);
        values << QStringLiteral(":p") + QLatin1String(c);
    }
    for (const char *c : kProtected) {
        columns << QLatin1String(c);
        // The COALESCE turns a null into a blank before it is protected, so PART_TEL becomes
        // FN_ZA010MS_03(COALESCE(:pPART_TEL, ' ')).
        values << QStringLiteral("FN_ZA010MS_03(COALESCE(:p%1, ' '))").arg(QLatin1String(c));
    }
    columns << QStringLiteral("PART_RESI_NO") << QStringLiteral("PART_SEX") << QStringLiteral("PART_CNTRY_IO_TYPE")
            << QStringLiteral("PART_ZIP") << QStringLiteral("U_EMP_NO") << QStringLiteral("U_DATE")
            << QStringLiteral("U_IP");
    // These seven must keep the order of the seven columns above; a swap would write one column's
    // value into another.
    values << QStringLiteral("FN_ZA010MS_03(:pPART_RESI_NO)") << QStringLiteral(":pPART_SEX")
           << QStringLiteral(":pPART_CNTRY_IO_TYPE") << QStringLiteral(":pPART_ZIP") << QStringLiteral(":pU_EMP_NO")
           << QStringLiteral(":pU_DATE") << QStringLiteral(":pU_IP");
    for (qsizetype i = 0; i < columns.size(); ++i)
        sets << columns.at(i) + QStringLiteral(" = ") + values.at(i);
    qryQuery->close();
    // Both statements use the same parameter names, pPART_NO included, so one set of binds serves
    // insert and update. Only the source of partNo differs: newly drawn, or taken from the row.
    qryQuery->prepare(Mode == 3
            ? QStringLiteral("insert into QK010MS (PART_NO, %1) values (:pPART_NO, %2)")
                  .arg(columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")))
            : QStringLiteral("update QK010MS set %1 where PART_NO = :pPART_NO").arg(sets.join(QStringLiteral(", "))));
    for (const char *c : kPlain)
        qryQuery->bind(QStringLiteral("p") + QLatin1String(c), Value(QLatin1String(c)));
    for (const char *c : kProtected)
        qryQuery->bind(QStringLiteral("p") + QLatin1String(c), Value(QLatin1String(c)));
    qryQuery->bind(QStringLiteral("pPART_NO"), partNo);
    qryQuery->bind(QStringLiteral("pPART_RESI_NO"), resiNo);
    qryQuery->bind(QStringLiteral("pPART_SEX"), sex);
    qryQuery->bind(QStringLiteral("pPART_CNTRY_IO_TYPE"), io);
    qryQuery->bind(QStringLiteral("pPART_ZIP"), *zip);
    // Fills the parameters of U_EMP_NO, U_DATE and U_IP, which have no bind of their own above.
    forms::bindAudit(*qryQuery);
    qryQuery->exec();
    // The row as it is read back: empty protected values as the protected blank.
    for (const char *c : kProtected)
        if (Value(QLatin1String(c)).isEmpty())
            SetValue(QLatin1String(c), QStringLiteral(" "));
    SetValue(QStringLiteral("PART_NO"), partNo);
    SetValue(QStringLiteral("PART_RESI_NO"), resiNo);
    // Rebuilds the masked form for the list: the first six digits stay and the other seven become
    // stars, so 9001011234567 is shown as 900101-*******.
    SetValue(QStringLiteral("PART_RESINO"), resiNo.left(6) + QStringLiteral("-*******"));
    SetValue(QStringLiteral("PART_SEX"), sex);
    SetValue(QStringLiteral("PART_CNTRY_IO_TYPE"), io);
    SetValue(QStringLiteral("PART_ZIP"), *zip);
    SetValue(QStringLiteral("PARTZIP"), labour::pay::shownZip(*zip));
    // The row is posted only after the statement has run, and with all derived fields set, so the
    // list shows the saved state without a new search.
    cdsDef->post();
    db.commit();
    SaveOk = 1;
    SetInputState(1);
}

// Refuses while other records still use the number, then asks, and only then opens the
// transaction. The table row goes first and the row in cdsDef after it, so the list follows the
// database.
void TfrmQKI010::DoDelete()
{
    const QString partNo = Value(QStringLiteral("PART_NO"));
    // His periods, days and settlements would lose their person (the daily-income file joins them).
    if (labour::pay::partTimerInUse(dbsDB(), partNo)) {
        MsgBox(QStringLiteral("계약기간 또는 정산 자료가 있으므로, 삭제 할수 없습니다."), QStringLiteral("삭제불가"),
            MsgError);
        return;
    }
    // Every answer other than yes leaves before the transaction is begun.
    if (MsgBox(
            QStringLiteral("성명 : ") + Value(QStringLiteral("PART_K_NAME")) + QStringLiteral("\r삭제 하시겠습니까?"),
            QStringLiteral("삭제"), MsgQuestion)
        != MsgYes)
        return;
    dbsDB().beginIfNone();
    db::Query q(dbsDB(), QStringLiteral("delete from QK010MS where PART_NO = :pPART_NO"));
    q.bind(QStringLiteral("pPART_NO"), partNo);
    q.exec();
    cdsDef->deleteRecord();
    dbsDB().commit();
    SaveOk = 1;
    SetInputState(1);
}

void TfrmQKI010::ControlExit(QWidget *control)
{
    TfrmRecordForm::ControlExit(control);
    if (control == edtSearchPART_NO) {
        PartTimerSearchExit(ppwSearchPART_NO, edtSearchPART_NO, wlbSearchPART_K_NAME);
        return;
    }
    // The resident number is looked at only in modes 2 and 3; leaving the edit while browsing must
    // neither complain nor change the row.
    if (control != medResiNo || (Mode != 2 && Mode != 3))
        return;
    const QString digits = medResiNo->text().remove(u'-').trimmed();
    // An emptied edit clears the field without a message, so the user can move on. DoSave still
    // refuses the record until a valid number is entered.
    if (digits.isEmpty()) {
        SetValue(QStringLiteral("PART_RESI_NO"), QString());
        return;
    }
    if (!CheckResidentNo(digits, false)) {
        MsgBox(QStringLiteral("주민번호를 제대로 입력하세요."), QStringLiteral("입력오류"), MsgError);
        medResiNo->setFocus();
        return;
    }
    SetValue(QStringLiteral("PART_RESI_NO"), digits);
    // Reads the seventh digit, which is there only because the number passed the check above. The
    // radio group is merely preset: it can be changed afterwards, and DoSave stores the button
    // selected then.
    const QChar sexDigit = digits.at(6);
    rgpPART_Sex->setItemIndex(sexDigit == u'1' || sexDigit == u'3' ? 0 : 1);
}

void TfrmQKI010::ControlKeyDown(QWidget *control, int &key, Qt::KeyboardModifiers shift)
{
    // Taken before the base handler runs, since that gets key by reference and may change it.
    // Enter with Ctrl does not count as a search.
    const bool enter = (key == Qt::Key_Return || key == Qt::Key_Enter) && !(shift & Qt::ControlModifier);
    TfrmRecordForm::ControlKeyDown(control, key, shift);
    // Enter works from any control that reaches this handler, but only while the search button is
    // enabled.
    if (enter && bbtSearch->isEnabled())
        bbtSearch->click();
}
