/*
 * Keeps the contractor staff register: it searches the list, shows the chosen person in the input
 * panel, and inserts, updates or deletes that person together with a photo. The constructor builds
 * the widgets, and FormCreate then attaches the look-ups and sets the first input state. DoSearch
 * fills cdsDef; RecordShown fills the controls that are not bound to it, namely the resident
 * number, the radio groups and the photo. DoSave collects those controls and the dataset fields
 * into one transaction, where Mode 3 inserts and other modes update. Two photo buffers are shared
 * by these steps: m_picBytes holds only a newly chosen picture, m_shownPic whatever is displayed,
 * and they are stored in different tables.
 */
#include "facilities/contractors/QII090.h"

#include "database/procs/facilities/ContractorStaff.h"
#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeListSql.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/InfoValues.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Validation.h"
#include "framework/lookup/DeptBtn.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/image/Jpeg.h"
#include "platform/widgets/Dialogs.h"

#include <QDate>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QPixmap>
#include <stdexcept>

using namespace insa;
using forms::Builder;

namespace {

// Codes of the radio groups, one character per button.
const QString kSexCodes = QStringLiteral("MF");
// A character's position is the index of its button, so the order must match the captions given in
// the constructor: Y is the first button (발급, 반납), N the second (미발급, 미반납).
const QString kYesNo = QStringLiteral("YN");

// Ticks the button whose code equals the value, or none when the value is empty, longer than one
// character or unknown.
void setRadio(widgets::RadioGroup *group, const QString &codes, const QString &value)
{
    // The size test matters because indexOf finds an empty string at position 0: without it a
    // person with no stored sex would be shown as "M". An unknown letter gives -1 from indexOf
    // itself.
    group->setItemIndex(value.size() == 1 ? codes.indexOf(value) : -1);
}

// Inverse of setRadio: with "MF", button 1 gives "F". No button ticked gives an empty string,
// which DoSave stores as the column's value.
QString radioCode(widgets::RadioGroup *group, const QString &codes)
{
    const int i = group->itemIndex();
    return i >= 0 && i < codes.size() ? codes.mid(i, 1) : QString();
}

} // namespace

// Builds the three parts of the form: search conditions, list and input panel. The bound edits
// take cdsDef as an argument, so the base constructor has to have created it by then.
TfrmQII090::TfrmQII090(QWidget *parent)
    : TfrmRecordForm(parent)
{
    setObjectName(QStringLiteral("frmQII090"));
    setWindowTitle(QStringLiteral("용역업체인원 관리"));
    // Search conditions
    Builder s(panSearch);
    edtSearchMPCM_NO = s.edit(QStringLiteral("edtSearchMPCM_NO"), QStringLiteral("용역근무자번호"), 80, 8);
    ppwSearchMPCM_NO = s.add<TPopupBtn>(QStringLiteral("ppwSearchMPCM_NO"));
    wlbSearchMPCM_K_NAME = s.add<widgets::Label>(QStringLiteral("wlbSearchMPCM_K_NAME"), {}, 90);
    chkEND = s.check(QStringLiteral("chkEND"), QStringLiteral("퇴직자 포함"));
    // Used twice: DoSearch picks the number kind from it, and DoSave passes it to the choice of
    // prefix for a new person. Its state at the moment of saving therefore decides which series a
    // new number comes from.
    chkGondora = s.check(QStringLiteral("chkGondora"), QStringLiteral("곤도라 카드"));
    // The list
    SetRecordList({ { QStringLiteral("MPCM_NO"), QStringLiteral("용역근무자번호"), 90 },
        { QStringLiteral("MPCM_K_NAME"), QStringLiteral("성명"), 70 },
        { QStringLiteral("MPCM_AFF_DEPT_NAME"), QStringLiteral("인사부서"), 100 },
        { QStringLiteral("MPCM_ACC_DEPT_NAME"), QStringLiteral("회계부서"), 100 },
        { QStringLiteral("MPCM_BGN_DATE"), QStringLiteral("계약시작일"), 80 },
        { QStringLiteral("MPCM_END_DATE"), QStringLiteral("계약종료일"), 80 },
        { QStringLiteral("MPCM_CARD_YN"), QStringLiteral("발급여부"), 60 },
        { QStringLiteral("MPCM_RETU_YN"), QStringLiteral("반납여부"), 60 },
        { QStringLiteral("MPCM_REM"), QStringLiteral("비고"), 150 } });
    // The input panel
    Builder in(panInput);
    in.captionWidth(80);
    dbeMPCM_NO
        = in.dbEdit(QStringLiteral("dbeMPCM_NO"), QStringLiteral("용역근무자번호"), cdsDef, QStringLiteral("MPCM_NO"));
    // The number is never typed: DoSave draws it for a new person and uses it as the key of the
    // update for an existing one.
    dbeMPCM_NO->setReadOnly(true);
    Builder aff = in.row();
    dbeMPCM_AFF_DEPT_CODE = aff.dbEdit(QStringLiteral("dbeMPCM_AFF_DEPT_CODE"), QStringLiteral("인사부서"), cdsDef,
        QStringLiteral("MPCM_AFF_DEPT_CODE"), 45);
    ppwMPCM_AFF_DEPT_CODE = aff.add<TDeptBtn>(QStringLiteral("ppwMPCM_AFF_DEPT_CODE"));
    dbeMPCM_AFF_DEPT_NAME
        = aff.dbEdit(QStringLiteral("dbeMPCM_AFF_DEPT_NAME"), {}, cdsDef, QStringLiteral("MPCM_AFF_DEPT_NAME"));
    Builder acc = in.row();
    dbeMPCM_ACC_DEPT_CODE = acc.dbEdit(QStringLiteral("dbeMPCM_ACC_DEPT_CODE"), QStringLiteral("회계부서"), cdsDef,
        QStringLiteral("MPCM_ACC_DEPT_CODE"), 45);
    ppwMPCM_ACC_DEPT_CODE = acc.add<TDeptBtn>(QStringLiteral("ppwMPCM_ACC_DEPT_CODE"));
    dbeMPCM_ACC_DEPT_NAME
        = acc.dbEdit(QStringLiteral("dbeMPCM_ACC_DEPT_NAME"), {}, cdsDef, QStringLiteral("MPCM_ACC_DEPT_NAME"));
    // Department codes and names change only through the pickers, which set both fields together
    // in deptChosen. Typing into one of them could leave a code beside the name of another
    // department.
    for (widgets::DBEdit *e :
        { dbeMPCM_AFF_DEPT_CODE, dbeMPCM_AFF_DEPT_NAME, dbeMPCM_ACC_DEPT_CODE, dbeMPCM_ACC_DEPT_NAME })
        e->setReadOnly(true);
    medMPCM_BGN_DATE = in.dateEdit(QStringLiteral("medMPCM_BGN_DATE"), QStringLiteral("계약시작일"));
    medMPCM_END_DATE = in.dateEdit(QStringLiteral("medMPCM_END_DATE"), QStringLiteral("계약만료일"));
    // Six digits, a dash and seven digits. The field is not bound to cdsDef: RecordShown fills it,
    // ControlExit checks it and DoSave reads it directly.
    medResiNo = in.maskEdit(
        QStringLiteral("medResiNo"), QStringLiteral("주민번호"), QStringLiteral("999999-9999999;0;_"), 110);
    dbeMPCM_K_NAME = in.dbEdit(
        QStringLiteral("dbeMPCM_K_NAME"), QStringLiteral("성명(한글)"), cdsDef, QStringLiteral("MPCM_K_NAME"));
    // Two short values share a line, their first caption aligned with the lines above.
    auto firstCaption = [this](const char *name) {
        // The caption is looked up by object name, so this works only after the edit that brings
        // the label has been added; a name that is not found is skipped.
        if (auto *l = findChild<QLabel *>(QLatin1String(name)))
            l->setFixedWidth(80);
    };
    Builder names = in.row();
    dbeMPCM_C_NAME = names.dbEdit(
        QStringLiteral("dbeMPCM_C_NAME"), QStringLiteral("성명(한문)"), cdsDef, QStringLiteral("MPCM_C_NAME"), 100);
    dbeMPCM_FIRST_NAME = names.dbEdit(
        QStringLiteral("dbeMPCM_FIRST_NAME"), QStringLiteral("영문성"), cdsDef, QStringLiteral("MPCM_FIRST_NAME"));
    firstCaption("lblMPCM_C_NAME");
    dbeMPCM_E_NAME = in.dbEdit(
        QStringLiteral("dbeMPCM_E_NAME"), QStringLiteral("성명(영문)"), cdsDef, QStringLiteral("MPCM_E_NAME"));
    Builder sex = in.row();
    sex.label(QStringLiteral("lblMPCM_Sex"), QStringLiteral("성별"))->setFixedWidth(80);
    rgpMPCM_Sex = sex.radioGroup(QStringLiteral("rgpMPCM_Sex"), {}, { QStringLiteral("남"), QStringLiteral("여") }, 2);
    Builder tel = in.row();
    dbeMPCM_TEL = tel.dbEdit(
        QStringLiteral("dbeMPCM_TEL"), QStringLiteral("전화번호"), cdsDef, QStringLiteral("MPCM_TEL"), 110);
    // The mobile number on the next line: beside the telephone number it is cut.
    dbeMPCM_MOBI = in.row().dbEdit(
        QStringLiteral("dbeMPCM_MOBI"), QStringLiteral("H·P"), cdsDef, QStringLiteral("MPCM_MOBI"), 110);
    firstCaption("lblMPCM_TEL");
    firstCaption("lblMPCM_MOBI");
    dbeMPCM_EMAIL
        = in.dbEdit(QStringLiteral("dbeMPCM_EMAIL"), QStringLiteral("E-Mail"), cdsDef, QStringLiteral("MPCM_EMAIL"));
    Builder zip = in.row();
    dbeMPCM_ZIP
        = zip.dbEdit(QStringLiteral("dbeMPCM_ZIP"), QStringLiteral("우편번호"), cdsDef, QStringLiteral("MPCM_ZIP"), 60);
    ppwMPCM_Zip = zip.add<TPopupBtn>(QStringLiteral("ppwMPCM_Zip"));
    dbeMPCM_ADDR_1
        = in.dbEdit(QStringLiteral("dbeMPCM_ADDR_1"), QStringLiteral("주소"), cdsDef, QStringLiteral("MPCM_ADDR_1"));
    dbeMPCM_ADDR_2 = in.dbEdit(
        QStringLiteral("dbeMPCM_ADDR_2"), QStringLiteral("상세주소"), cdsDef, QStringLiteral("MPCM_ADDR_2"));
    Builder card = in.row();
    card.label(QStringLiteral("lblMPCM_CARD"), QStringLiteral("식사카드관련"))->setFixedWidth(80);
    rgpMPCM_CARD
        = card.radioGroup(QStringLiteral("rgpMPCM_CARD"), {}, { QStringLiteral("발급"), QStringLiteral("미발급") }, 2);
    Builder retu = in.row();
    // An empty caption of the same width as the others keeps the 반납 buttons in line with the 발급
    // buttons above.
    retu.label(QStringLiteral("lblMPCM_RETU"), QString())->setFixedWidth(80);
    rgpMPCM_RETU
        = retu.radioGroup(QStringLiteral("rgpMPCM_RETU"), {}, { QStringLiteral("반납"), QStringLiteral("미반납") }, 2);
    // One line each, without a frame.
    for (widgets::RadioGroup *g : { rgpMPCM_Sex, rgpMPCM_CARD, rgpMPCM_RETU }) {
        g->setFlat(true);
        g->setFixedSize(160, 24);
        g->setStyleSheet(QStringLiteral("QGroupBox { border: 0; margin: 0; padding: 0; }"));
        // The layout's own margins would take space from the fixed 24-pixel height, so they are
        // removed where a layout exists.
        if (g->layout())
            g->layout()->setContentsMargins(0, 0, 0, 0);
    }
    dbeMPCM_REM
        = in.dbEdit(QStringLiteral("dbeMPCM_REM"), QStringLiteral("비  고"), cdsDef, QStringLiteral("MPCM_REM"));
    Builder pic = in.row();
    pic.label(QStringLiteral("lblMPCM_PIC"), QStringLiteral("사진"))->setFixedWidth(80);
    imgMPCM_PIC = pic.add<QLabel>(QStringLiteral("imgMPCM_PIC"), {}, 66);
    imgMPCM_PIC->setFixedHeight(82);
    // The pixmap is stretched to the label's fixed size, so a picture of other proportions still
    // fills the box.
    imgMPCM_PIC->setScaledContents(true);
    imgMPCM_PIC->setFrameShape(QFrame::Box);
    sbtEMP_PIC = pic.button(QStringLiteral("sbtEMP_PIC"), QStringLiteral("사진 불러오기"));
    // This form offers no printing: both permissions are cleared and the two buttons are hidden as
    // well.
    AllowPrint = 0;
    AllowPreview = 0;
    bbtPrint->hide();
    bbtPreview->hide();
    connect(sbtEMP_PIC, &QPushButton::clicked, this, widgets::handler(this, &TfrmQII090::sbtEMP_PICClick));
}

// Attaches SQL and handlers to the look-ups built by the constructor. SetInputState(0) comes last,
// so the panel starts blank with everything connected.
void TfrmQII090::FormCreate()
{
    TfrmRecordForm::FormCreate();
    InitFormControls(this);
    // Look-ups
    ppwSearchMPCM_NO->ColumnTitles = { QStringLiteral("용역번호"), QStringLiteral("성명") };
    ppwSearchMPCM_NO->ColumnWidths = { QStringLiteral("10"), QStringLiteral("12") };
    // The column order is relied on by searchNumberChosen, which takes the number from position 0
    // and the name from position 1. The link SQL below has to keep the same order.
    ppwSearchMPCM_NO->setSQL(
        QStringList { QStringLiteral("select MPCM_NO, MPCM_K_NAME"), QStringLiteral("  from QI120MS"),
            QStringLiteral(" where 1 = 1"), QStringLiteral("   and 1 = 1"), QStringLiteral(" order by MPCM_NO") });
    // One typed text is compared with both number and name, so the search field accepts either. In
    // both comparisons "!" is the escape character for % and _.
    ppwSearchMPCM_NO->setLinkSQL(
        QStringList { QStringLiteral("select MPCM_NO, MPCM_K_NAME"), QStringLiteral("  from QI120MS"),
            QStringLiteral(" where (MPCM_NO like '%' || :pMPCM_NO ESCAPE '!' or MPCM_K_NAME like '%' || :pMPCM_NO "
                           "ESCAPE '!')"),
            QStringLiteral(" order by MPCM_NO") });
    ppwSearchMPCM_NO->LinkControl = edtSearchMPCM_NO;
    ppwSearchMPCM_NO->OnClick = [this](QObject *) { searchNumberChosen(); };
    SetZipPopup(ppwMPCM_Zip, 1);
    ppwMPCM_Zip->OnMouseUp = [this](QObject *) { SetPopupParams(this, ppwMPCM_Zip); };
    ppwMPCM_Zip->OnClick = [this](QObject *) { zipChosen(); };
    // Both department pickers share these settings. The reference date is read once, when the form
    // is created.
    for (TDeptBtn *b : { ppwMPCM_AFF_DEPT_CODE, ppwMPCM_ACC_DEPT_CODE }) {
        b->DeptAcc = true;
        b->RefeDate = QDate::currentDate();
    }
    ppwMPCM_AFF_DEPT_CODE->OnClick = [this](QObject *) {
        deptChosen(ppwMPCM_AFF_DEPT_CODE, QStringLiteral("MPCM_AFF_DEPT_CODE"), QStringLiteral("MPCM_AFF_DEPT_NAME"));
    };
    ppwMPCM_ACC_DEPT_CODE->OnClick = [this](QObject *) {
        deptChosen(ppwMPCM_ACC_DEPT_CODE, QStringLiteral("MPCM_ACC_DEPT_CODE"), QStringLiteral("MPCM_ACC_DEPT_NAME"));
    };
    SetInputState(0);
}

// ---- Look-ups

void TfrmQII090::searchNumberChosen()
{
    // Acts only on a confirmed choice that has both columns; after a cancel the typed text and the
    // name shown stay as they were.
    if (ppwSearchMPCM_NO->ModalResult != mrOk || ppwSearchMPCM_NO->ReturnValue.size() < 2)
        return;
    edtSearchMPCM_NO->setText(ppwSearchMPCM_NO->ReturnValue.at(0).trimmed());
    wlbSearchMPCM_K_NAME->setText(ppwSearchMPCM_NO->ReturnValue.at(1).trimmed());
}

// Shared by the two department pickers, which differ only in the fields they fill. The code and
// the name are written together, so that they keep describing the same department.
void TfrmQII090::deptChosen(TDeptBtn *button, const QString &codeField, const QString &nameField)
{
    // Besides a cancelled or short result, a blank code is refused, and so is a choice made while
    // cdsDef is not being edited, since SetValue would then have no open record to change.
    if (button->ModalResult != mrOk || button->ReturnValue.size() < 2 || button->ReturnValue.at(0).trimmed().isEmpty()
        || !cdsDef->isEditing())
        return;
    SetValue(codeField, button->ReturnValue.at(0).trimmed());
    SetValue(nameField, button->ReturnValue.at(1).trimmed());
}

// Turns the chosen postal row into the zip code and the first address line. The detailed address,
// MPCM_ADDR_2, is left as it is.
void TfrmQII090::zipChosen()
{
    const QStringList &row = ppwMPCM_Zip->ReturnValue;
    if (ppwMPCM_Zip->ModalResult != mrOk || row.size() < 4 || !cdsDef->isEditing())
        return;
    const QString code = row.at(3).trimmed();
    // Six characters are split by a dash, so "123456" becomes "123-456"; a code of any other
    // length, such as "12345", is stored unchanged.
    SetValue(QStringLiteral("MPCM_ZIP"), code.size() == 6 ? code.left(3) + u'-' + code.mid(3) : code);
    // The address is joined in the column order 1, 2, 0 and blank parts are skipped, so that no
    // double spaces appear. A row of "C", "A", "B" and a code gives "A B C"; with "B" blank it
    // gives "A C".
    QStringList parts;
    for (int i : { 1, 2, 0 })
        if (!row.at(i).trimmed().isEmpty())
            parts << row.at(i).trimmed();
    SetValue(QStringLiteral("MPCM_ADDR_1"), parts.join(u' '));
}

// ---- The input panel

// A chosen photo belongs to the input under way: every change of state drops it (a new input
// starts without one; a shown row, a save or a cancel ends it).
void TfrmQII090::InputStateSet(int state)
{
    m_picFile.clear();
    m_picBytes.clear();
    // States 0 and 2 blank the controls that cdsDef does not drive. Clearing m_shownPic matters
    // beyond the display: DoSave writes it as the member photo, so a leftover would be stored
    // under the next person. Other states leave the displayed picture alone.
    if (state == 0 || state == 2) {
        for (widgets::RadioGroup *g : { rgpMPCM_Sex, rgpMPCM_CARD, rgpMPCM_RETU })
            g->setItemIndex(-1);
        medResiNo->clear();
        imgMPCM_PIC->setPixmap(QPixmap());
        m_shownPic.clear();
    }
    // Mode decides here, not the state argument, by the same test that sbtEMP_PICClick makes.
    sbtEMP_PIC->setEnabled(Mode == 2 || Mode == 3);
}

// Copies the current record into the unbound controls. A photo chosen earlier is dropped first,
// because otherwise the next save could store it under the person now shown.
void TfrmQII090::RecordShown()
{
    m_picFile.clear();
    m_picBytes.clear();
    medResiNo->setText(Value(QStringLiteral("RESI_NO")));
    setRadio(rgpMPCM_Sex, kSexCodes, Value(QStringLiteral("MPCM_SEX")));
    setRadio(rgpMPCM_CARD, kYesNo, Value(QStringLiteral("MPCM_FOOD_CARD")));
    setRadio(rgpMPCM_RETU, kYesNo, Value(QStringLiteral("MPCM_FOOD_RETU")));
    LoadPhoto(Value(QStringLiteral("MPCM_NO")));
}

// Reads the stored photo with a query of its own, since the search does not select it. When there
// is no row, the empty bytes passed on clear the previous person's picture.
void TfrmQII090::LoadPhoto(const QString &mpcmNo)
{
    QByteArray bytes;
    // Staff numbers have eight characters. Anything else, such as the empty number of an empty
    // list, skips the query and simply blanks the picture.
    if (mpcmNo.size() == 8) {
        db::Query q(dbsDB(), QStringLiteral("select MPCM_PIC from QI120DT where MPCM_NO = :pMPCM_NO"));
        q.bind(QStringLiteral("pMPCM_NO"), mpcmNo);
        q.exec();
        if (q.next())
            bytes = q.bytes(0);
    }
    ShowPhoto(bytes);
}

// Shows the picture and remembers its bytes for DoSave.
void TfrmQII090::ShowPhoto(const QByteArray &jpeg)
{
    // A photo is recognised by decoding it, so that any JPEG (JFIF or Exif) is shown; data that
    // is no JPEG shows no picture.
    const image::JpegDecoded decoded
        = jpeg.isEmpty() ? image::JpegDecoded() : image::decodeJpeg(jpeg, imgMPCM_PIC->size());
    imgMPCM_PIC->setPixmap(decoded.ok() ? QPixmap::fromImage(decoded.image) : QPixmap());
    // The original bytes are kept rather than the decoded image, and only when decoding worked, so
    // unreadable data is not carried on into the member photo.
    m_shownPic = decoded.ok() ? jpeg : QByteArray();
}

// Takes a photo file into the input under way; nothing reaches the database before DoSave. The
// buffers are set only after every check has passed, so a rejected file leaves the earlier picture
// and bytes in place.
void TfrmQII090::sbtEMP_PICClick()
{
    if (Mode != 2 && Mode != 3)
        return;
    const QString file = widgets::Dialogs::instance().openFileName(
        this, QStringLiteral("직원사진"), QString(), QStringLiteral("JPEG Image File (*.jpg *.jpeg)"));
    if (file.isEmpty())
        return;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("사진 파일을 읽을 수 없습니다: %1").arg(file).toStdString());
    // The size is tested before readAll, so an oversized file is refused without being loaded into
    // memory.
    if (f.size() > image::kMaxJpegFileBytes)
        throw std::runtime_error(QStringLiteral("사진 파일이 너무 큽니다: %1").arg(file).toStdString());
    // What is kept for storing is the picture re-encoded within bounds, whatever the file holds.
    QString error;
    const QByteArray bytes = image::boundedJpeg(f.readAll(), image::kStoredPhotoBounds, 90, &error);
    if (bytes.isEmpty())
        throw std::runtime_error(error.toStdString());
    const image::JpegDecoded decoded = image::decodeJpeg(bytes, imgMPCM_PIC->size());
    imgMPCM_PIC->setPixmap(QPixmap::fromImage(decoded.image));
    // Both buffers receive the same re-encoded bytes, so a save stores the identical picture in
    // QI120DT and BX010MS.
    m_shownPic = bytes;
    m_picFile = file;
    m_picBytes = bytes;
}

// ---- Hooks

QString TfrmQII090::SearchSQL(const QString &today, bool includeEnded)
{
    // Personal data are read through the protecting function; the department names come from
    // the department trees valid on the date.
    return QStringLiteral(
        "select X.*, case when X.RESI_NO is null then null "
        "            else SUBSTR(X.RESI_NO, 1, 6) || '-' || SUBSTR(X.RESI_NO, 7, 7) end as RESINO "
        "  from (select A.MPCM_NO, A.MPCM_CODE, A.MPCM_AFF_DEPT_CODE, A.MPCM_ACC_DEPT_CODE, A.MPCM_BGN_DATE, "
        "               A.MPCM_END_DATE, FN_ZA010MS_04(A.RESI_NO) as RESI_NO, A.MPCM_K_NAME, A.MPCM_C_NAME, "
        "               A.MPCM_FIRST_NAME, A.MPCM_E_NAME, A.MPCM_SEX, FN_ZA010MS_04(A.MPCM_TEL) as MPCM_TEL, "
        "               FN_ZA010MS_04(A.MPCM_MOBI) as MPCM_MOBI, FN_ZA010MS_04(A.MPCM_EMAIL) as MPCM_EMAIL, "
        "               A.MPCM_ZIP, FN_ZA010MS_04(A.MPCM_ADDR_1) as MPCM_ADDR_1, "
        "               FN_ZA010MS_04(A.MPCM_ADDR_2) as MPCM_ADDR_2, A.MPCM_FOOD_CARD, A.MPCM_FOOD_RETU, A.MPCM_REM, "
        "               case when A.MPCM_FOOD_CARD = 'Y' then '발급' else '미발급' end as MPCM_CARD_YN, "
        "               case when A.MPCM_FOOD_RETU = 'Y' then '반납' else '미반납' end as MPCM_RETU_YN, "
        "               N.AFF_NAME as MPCM_AFF_DEPT_NAME, D.DEPT_NAME as MPCM_ACC_DEPT_NAME "
        "          from QI120MS A "
        "          left outer join (%1) D on A.MPCM_ACC_DEPT_CODE = D.DEPT_CODE "
        "          left outer join (%2) N on A.MPCM_AFF_DEPT_CODE = N.AFF_CODE "
        "         where (CAST(:pMPCM_NO AS VARCHAR(8)) is null or A.MPCM_NO = :pMPCM_NO) "
        "           %3 "
        "           and SUBSTR(A.MPCM_NO, 1, 2) = :pKIND) X "
        " order by X.MPCM_NO")
        .arg(GetDeptTreeSql(today, QStringLiteral("Y")), GetDeptTreeSql(today, QStringLiteral("N")),
            includeEnded ? QString() : QStringLiteral("and A.MPCM_END_DATE is null"));
}

// Runs the search and shows its first record. The current input is ended before cdsDef is closed.
void TfrmQII090::DoSearch()
{
    SetInputState(0);
    cdsDef->close();
    const QString sql = SearchSQL(GetToday(false), chkEND->isChecked());
    qryQuery->close();
    qryQuery->prepare(sql);
    qryQuery->bind(QStringLiteral("pMPCM_NO"), edtSearchMPCM_NO->text().trimmed());
    // The kind is compared with the first two characters of the staff number, so one search lists
    // either gondola-card holders or the others, not both.
    qryQuery->bind(QStringLiteral("pKIND"), chkGondora->isChecked() ? QStringLiteral("13") : QStringLiteral("17"));
    qryQuery->exec();
    cdsDef->open(*qryQuery);
    qryQuery->close();
    // Called explicitly so that the panel follows the new result. It has to stay between the two
    // state changes: state 0 blanks the photo and radio groups, while state 1 keeps what is filled
    // here.
    cdsDefAfterScroll();
    SetInputState(1);
}

// Writes the register row, the photos and the member row, then copies the saved values into cdsDef
// and commits. SetInputState(1) must remain at the end, because it empties m_picBytes.
void TfrmQII090::DoSave()
{
    FlushInput();
    const QString sex = radioCode(rgpMPCM_Sex, kSexCodes);
    const QString card = radioCode(rgpMPCM_CARD, kYesNo);
    const QString retu = radioCode(rgpMPCM_RETU, kYesNo);
    const QString resiNo = medResiNo->text().remove(u'-').trimmed();
    db::Connection &db = dbsDB();
    const database::CounterUser user { SessionEmpNo, LocalIP };
    // Remembers whether this call opened the transaction; only then may the early return below
    // roll it back. One that was already open is left to whoever began it.
    const bool began = db.beginIfNone();
    QString mpcmNo = Value(QStringLiteral("MPCM_NO"));
    // Only a new person draws a number; an update keeps the one read from the record.
    if (Mode == 3) {
        const QString prefix = facilities::contractorStaffPrefix(chkGondora->isChecked(), GetToday(true));
        const auto drawn = facilities::nextContractorStaffNo(db, prefix, user);
        if (!drawn) {
            if (began)
                db.rollback();
            // Shown after the rollback, so a transaction begun here is not held open while the
            // message waits for the user.
            MsgBox(facilities::staffNumbersUsedUpText(prefix), QStringLiteral("입력오류"), MsgError);
            return;
        }
        mpcmNo = *drawn;
    }
    qryQuery->close();
    // Both statements use the same parameter names, so the binding below serves either one.
    // Personal columns are written through FN_ZA010MS_03, the two address lines through
    // FN_ZA010MS_10, and SearchSQL reads them all back through FN_ZA010MS_04; a new personal
    // column needs both sides.
    qryQuery->prepare(Mode == 3
            ? QStringLiteral(
                "insert into QI120MS (MPCM_NO, MPCM_CODE, MPCM_AFF_DEPT_CODE, MPCM_ACC_DEPT_CODE, MPCM_BGN_DATE, "
                "MPCM_END_DATE, RESI_NO, MPCM_K_NAME, MPCM_C_NAME, MPCM_FIRST_NAME, MPCM_E_NAME, MPCM_SEX, MPCM_TEL, "
                "MPCM_MOBI, MPCM_EMAIL, MPCM_ZIP, MPCM_ADDR_1, MPCM_ADDR_2, MPCM_FOOD_CARD, MPCM_FOOD_RETU, MPCM_REM, "
                "U_EMP_NO, U_DATE, U_IP) values (:pMPCM_NO, :pMPCM_CODE, :pMPCM_AFF_DEPT_CODE, :pMPCM_ACC_DEPT_CODE, "
                ":pMPCM_BGN_DATE, :pMPCM_END_DATE, FN_ZA010MS_03(:pRESI_NO), :pMPCM_K_NAME, :pMPCM_C_NAME, "
                ":pMPCM_FIRST_NAME, :pMPCM_E_NAME, :pMPCM_SEX, FN_ZA010MS_03(:pMPCM_TEL), FN_ZA010MS_03(:pMPCM_MOBI), "
                "FN_ZA010MS_03(:pMPCM_EMAIL), :pMPCM_ZIP, FN_ZA010MS_10(:pMPCM_ADDR_1), FN_ZA010MS_10(:pMPCM_ADDR_2), "
                ":pMPCM_FOOD_CARD, :pMPCM_FOOD_RETU, :pMPCM_REM, :pU_EMP_NO, :pU_DATE, :pU_IP)")
            : QStringLiteral(
                "update QI120MS set MPCM_CODE = :pMPCM_CODE, MPCM_AFF_DEPT_CODE = :pMPCM_AFF_DEPT_CODE, "
                "MPCM_ACC_DEPT_CODE = :pMPCM_ACC_DEPT_CODE, MPCM_BGN_DATE = :pMPCM_BGN_DATE, "
                "MPCM_END_DATE = :pMPCM_END_DATE, RESI_NO = FN_ZA010MS_03(:pRESI_NO), MPCM_K_NAME = :pMPCM_K_NAME, "
                "MPCM_C_NAME = :pMPCM_C_NAME, MPCM_FIRST_NAME = :pMPCM_FIRST_NAME, MPCM_E_NAME = :pMPCM_E_NAME, "
                "MPCM_SEX = :pMPCM_SEX, MPCM_TEL = FN_ZA010MS_03(:pMPCM_TEL), MPCM_MOBI = FN_ZA010MS_03(:pMPCM_MOBI), "
                "MPCM_EMAIL = FN_ZA010MS_03(:pMPCM_EMAIL), MPCM_ZIP = :pMPCM_ZIP, "
                "MPCM_ADDR_1 = FN_ZA010MS_10(:pMPCM_ADDR_1), MPCM_ADDR_2 = FN_ZA010MS_10(:pMPCM_ADDR_2), "
                "MPCM_FOOD_CARD = :pMPCM_FOOD_CARD, MPCM_FOOD_RETU = :pMPCM_FOOD_RETU, MPCM_REM = :pMPCM_REM, "
                "U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP where MPCM_NO = :pMPCM_NO"));
    // The column name also makes the parameter name: "MPCM_TEL" is bound to pMPCM_TEL. MPCM_CODE
    // has no control on this form, but it has to be in the list so that an update writes back the
    // value the search loaded. The number, the resident number and the three radio codes follow
    // separately, as they come from local variables.
    for (const char *column : { "MPCM_CODE", "MPCM_AFF_DEPT_CODE", "MPCM_ACC_DEPT_CODE", "MPCM_BGN_DATE",
             "MPCM_END_DATE", "MPCM_K_NAME", "MPCM_C_NAME", "MPCM_FIRST_NAME", "MPCM_E_NAME", "MPCM_TEL", "MPCM_MOBI",
             "MPCM_EMAIL", "MPCM_ZIP", "MPCM_ADDR_1", "MPCM_ADDR_2", "MPCM_REM" })
        qryQuery->bind(QStringLiteral("p") + QLatin1String(column), Value(QLatin1String(column)));
    qryQuery->bind(QStringLiteral("pMPCM_NO"), mpcmNo);
    qryQuery->bind(QStringLiteral("pRESI_NO"), resiNo);
    qryQuery->bind(QStringLiteral("pMPCM_SEX"), sex);
    qryQuery->bind(QStringLiteral("pMPCM_FOOD_CARD"), card);
    qryQuery->bind(QStringLiteral("pMPCM_FOOD_RETU"), retu);
    forms::bindAudit(*qryQuery);
    qryQuery->exec();

    // The photo chosen for this person, and the member photo from the picture shown.
    const QString memberNo = mpcmNo + QStringLiteral("00");
    // Each entry names a table, its key column, the remaining columns, the key and the bytes. The
    // columns must stay in the order picture, user, date, address to match the values of the
    // insert; BX010MS merely calls its date column U_SYS_DATE.
    const QList<std::tuple<const char *, const char *, const char *, QString, QByteArray>> photos
        = { { "QI120DT", "MPCM_NO", "MPCM_PIC, U_EMP_NO, U_DATE, U_IP", mpcmNo, m_picBytes },
              { "BX010MS", "MEMBER_NO", "MEMBER_PHOTO, U_EMP_NO, U_SYS_DATE, U_IP", memberNo, m_shownPic } };
    for (const auto &[table, key, columns, id, bytes] : photos) {
        // Without bytes the stored photo is left untouched. If only a telephone number was edited,
        // m_picBytes is empty and QI120DT is skipped, while the displayed picture is still written
        // to BX010MS.
        if (bytes.isEmpty())
            continue;
        // Deleting before inserting covers both a first photo and a replacement without asking
        // which it is. The table and column names put into the text come from the fixed list
        // above, and the key itself is bound.
        db::Query del(
            db, QStringLiteral("delete from %1 where %2 = :pKEY").arg(QLatin1String(table), QLatin1String(key)));
        del.bind(QStringLiteral("pKEY"), id);
        del.exec();
        db::Query ins(db,
            QStringLiteral("insert into %1 (%2, %3) values (:pKEY, :pPIC, :pU_EMP_NO, :pU_DATE, :pU_IP)")
                .arg(QLatin1String(table), QLatin1String(key), QLatin1String(columns)));
        ins.bind(QStringLiteral("pKEY"), id);
        ins.bind(QStringLiteral("pPIC"), bytes);
        forms::bindAudit(ins);
        ins.exec();
    }

    // The member row is written only for a person with a contract start date. Its key is the staff
    // number followed by "00", so 17000012 becomes 1700001200.
    if (!Value(QStringLiteral("MPCM_BGN_DATE")).isEmpty()) {
        const facilities::MemberDefaults defaults { lib::memberPin(db),
            lib::infoValue(db, QStringLiteral("F1"), QStringLiteral("(주)하린리조트")) };
        facilities::writeContractorMember(db,
            { memberNo, Value(QStringLiteral("MPCM_K_NAME")), Value(QStringLiteral("MPCM_E_NAME")), resiNo, sex,
                Value(QStringLiteral("MPCM_ACC_DEPT_NAME")), {}, Value(QStringLiteral("MPCM_BGN_DATE")),
                Value(QStringLiteral("MPCM_END_DATE")) },
            defaults, user);
    }

    // The values that did not come from cdsDef are put back into it, so the list and panel show
    // the saved state, including a newly drawn number, without another search.
    SetValue(QStringLiteral("MPCM_NO"), mpcmNo);
    SetValue(QStringLiteral("RESI_NO"), resiNo);
    SetValue(QStringLiteral("MPCM_SEX"), sex);
    SetValue(QStringLiteral("MPCM_FOOD_CARD"), card);
    SetValue(QStringLiteral("MPCM_FOOD_RETU"), retu);
    // Follows the rule of the case expressions in SearchSQL: anything but "Y", including no choice
    // at all, is shown as 미발급 or 미반납.
    SetValue(QStringLiteral("MPCM_CARD_YN"), card == u"Y" ? QStringLiteral("발급") : QStringLiteral("미발급"));
    SetValue(QStringLiteral("MPCM_RETU_YN"), retu == u"Y" ? QStringLiteral("반납") : QStringLiteral("미반납"));
    cdsDef->post();
    db.commit();
    SaveOk = 1;
    SetInputState(1);
}

// Removes the person after a confirmation; any answer but yes leaves before a transaction is
// begun.
void TfrmQII090::DoDelete()
{
    // Kept in a variable because both statements need it and deleteRecord takes the current row
    // away.
    const QString mpcmNo = Value(QStringLiteral("MPCM_NO"));
    if (MsgBox(
            QStringLiteral("성명 : ") + Value(QStringLiteral("MPCM_K_NAME")) + QStringLiteral("\r삭제 하시겠습니까?"),
            QStringLiteral("삭제"), MsgQuestion)
        != MsgYes)
        return;
    dbsDB().beginIfNone();
    // The member row and the member photo stay: the member system keeps them.
    for (const char *table : { "QI120DT", "QI120MS" }) {
        db::Query q(dbsDB(), QStringLiteral("delete from %1 where MPCM_NO = :pMPCM_NO").arg(QLatin1String(table)));
        q.bind(QStringLiteral("pMPCM_NO"), mpcmNo);
        q.exec();
    }
    // The row leaves the list only after both database deletes have run.
    cdsDef->deleteRecord();
    dbsDB().commit();
    SaveOk = 1;
    SetInputState(1);
}

// The search number opens its picker; the resident number is checked and gives the sex.
void TfrmQII090::ControlExit(QWidget *control)
{
    // The base handling runs first for every control; the special cases follow.
    TfrmRecordForm::ControlExit(control);
    if (control == edtSearchMPCM_NO) {
        // Emptying the number also clears the name beside it, which would otherwise still belong
        // to the previous choice.
        if (edtSearchMPCM_NO->text().trimmed().isEmpty()) {
            edtSearchMPCM_NO->clear();
            wlbSearchMPCM_K_NAME->clear();
        } else {
            ppwSearchMPCM_NO->PopupClick();
        }
        return;
    }
    // The resident number is examined only during input, so leaving the field while just viewing a
    // record changes nothing.
    if (control != medResiNo || (Mode != 2 && Mode != 3))
        return;
    const QString digits = medResiNo->text().remove(u'-').trimmed();
    // An empty number is accepted and stored as empty; the sex chosen by hand is kept.
    if (digits.isEmpty()) {
        SetValue(QStringLiteral("RESI_NO"), QString());
        return;
    }
    if (!CheckResidentNo(digits, false)) {
        MsgBox(QStringLiteral("주민번호를 제대로 입력하세요."), QStringLiteral("입력오류"), MsgError);
        medResiNo->setFocus();
        return;
    }
    SetValue(QStringLiteral("RESI_NO"), digits);
    const QChar sexDigit = digits.at(6);
    rgpMPCM_Sex->setItemIndex(sexDigit == u'1' || sexDigit == u'3' ? 0 : 1);
}

void TfrmQII090::ControlKeyDown(QWidget *control, int &key, Qt::KeyboardModifiers shift)
{
    // Evaluated before the base call, because key is passed by reference and the base may change
    // it. Ctrl+Enter does not count.
    const bool enter = (key == Qt::Key_Return || key == Qt::Key_Enter) && !(shift & Qt::ControlModifier);
    TfrmRecordForm::ControlKeyDown(control, key, shift);
    // Enter starts the search only from a control inside panSearch; elsewhere the key has just the
    // base behaviour.
    if (enter && bbtSearch->isEnabled() && panSearch->isAncestorOf(control))
        bbtSearch->click();
}
