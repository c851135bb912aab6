/*
 * Lists employees with two flags, pay password set and signature stored, and runs two panels over
 * that list: one changes a password, the other stores a signature picture. The data set behind the
 * grid also feeds the input fields, so its current row decides whose signature is shown and stored
 * and, for the HR department, whose password is changed. DoSearch fills the list, and both panels
 * call it again after a successful change so that the flags follow the database. What a user may
 * see or change rests on payroll::seesEveryonesPay, asked again where data is read or written, and
 * not on which buttons are visible.
 */
#include "payroll/statements/QDI360.h"

#include "framework/binding/Binding.h"
#include "framework/binding/ControlEvents.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Validation.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "framework/settings/SettingsKit.h"
#include "payroll/PayPasswordEntry.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Like.h"
#include "platform/db/Query.h"
#include "platform/image/Jpeg.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/Panel.h"

#include <QFile>
#include <QLabel>
#include <QPixmap>
#include <stdexcept>

using namespace insa;
using forms::Builder;
using settings::column;

namespace {

// Shared by the three password edits and the length check in bbt_pwClick. The panel's caption and
// the refusal message spell the 6 out in their text, so a change here has to be made there too.
const int kPasswordLength = 6;

} // namespace

// Creates cdsDef before the grid and the data-bound edits because they take it as an argument; all
// of them then follow the same current row.
TfrmQDI360::TfrmQDI360(QWidget *parent)
    : TfrmRecordForm(parent)
{
    setObjectName(QStringLiteral("frmQDI360"));
    setWindowTitle(QStringLiteral("개인별 급여 비밀번호등록"));
    // Nothing is saved through the toolbar: bbt_pwClick and Button1Click write their change
    // themselves.
    for (QWidget *b : { bbtAdd, bbtSave, bbtDelete, bbtPrint, bbtPreview })
        settings::dropButton(b);

    Builder s(panSearch);
    edtSearchEMP_NO = s.edit(QStringLiteral("edtSearchEMP_NO"), QStringLiteral("사원번호"), 70, 8);
    ppwSearchEMP_NO = s.add<TPopupBtn>(QStringLiteral("ppwSearchEMP_NO"));
    wlbSearchEMP_K_NAME = s.label(QStringLiteral("wlbSearchEMP_K_NAME"), QString());
    wlbSearchEMP_K_NAME->setMinimumWidth(60);
    s.layout()->addStretch(1);

    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    auto centred = [](const char *f, const char *title, int width) {
        return column(QLatin1String(f), QString::fromUtf8(title), width, Qt::AlignCenter);
    };
    auto left = [](const char *f, const char *title, int width) {
        return column(QLatin1String(f), QString::fromUtf8(title), width);
    };

    Builder d(panDisp);
    // The password panel and the picture panel lie over the list until called.
    Pancheck_pw = d.panel(QStringLiteral("Pancheck_pw"), widgets::Panel::Bevel::Raised);
    {
        Builder p(Pancheck_pw);
        p.captionWidth(100);
        p.label(QStringLiteral("lblPancheck_pw"), QStringLiteral("비밀번호를 입력하세요(숫자6자리)"));
        pw_edit = p.edit(QStringLiteral("pw_edit"), QStringLiteral("현재 비밀번호"), 80, kPasswordLength);
        new_edit = p.edit(QStringLiteral("new_edit"), QStringLiteral("새로운 비밀번호"), 80, kPasswordLength);
        new2_edit = p.edit(QStringLiteral("new2_edit"), QStringLiteral("비빌번호 확인"), 80, kPasswordLength);
        for (widgets::Edit *e : { pw_edit, new_edit, new2_edit })
            e->setEchoMode(QLineEdit::Password);
        Builder buttons = p.row();
        bbt_pw = buttons.button(QStringLiteral("bbt_pw"), QStringLiteral("확인"));
        Button2 = buttons.button(QStringLiteral("Button2"), QStringLiteral("취소"));
        buttons.layout()->addStretch(1);
    }
    Pancheck_pw->setFixedHeight(150);
    Pancheck_pw->hide();
    pan_picture = d.panel(QStringLiteral("pan_picture"), widgets::Panel::Bevel::Raised);
    {
        Builder p(pan_picture);
        Builder row = p.row();
        imgEMP_SIGN = row.add<QLabel>(QStringLiteral("imgEMP_SIGN"), {}, 160);
        imgEMP_SIGN->setFixedHeight(80);
        // The label's size is set by the layout and the fixed height, so the picture is stretched
        // to the box, not the box to the picture.
        imgEMP_SIGN->setScaledContents(true);
        imgEMP_SIGN->setFrameShape(QFrame::Box);
        sbtEMP_PIC = row.button(QStringLiteral("sbtEMP_PIC"), QStringLiteral("서명 불러오기"));
        Button1 = row.button(QStringLiteral("Button1"), QStringLiteral("서명등록"));
        Button3 = row.button(QStringLiteral("Button3"), QStringLiteral("취소"));
        row.layout()->addStretch(1);
    }
    pan_picture->setFixedHeight(100);
    pan_picture->hide();
    // EMP_SIGN_YN and PAY_PW_YN are no table columns but texts computed by SearchSQL under these
    // names; renaming one there empties its column here.
    rgrDef = d.grid(QStringLiteral("rgrDef"), cdsDef,
        { centred("EMP_NO", "사원번호", 70), left("EMP_K_NAME", "성명", 70), left("EMP_AFF_DEPT_NAME", "부서", 150),
            left("EMP_POS_NAME", "직위", 70), left("EMP_CLS_NAME", "직급", 70), centred("EMP_SIGN_YN", "서명등록", 70),
            centred("PAY_PW_YN", "비밀번호", 70) });
    rgrDef->setFixedColumns(2);

    Builder in(panInput);
    in.captionWidth(70);
    Builder emp = in.row();
    dedEMP_NO
        = emp.dbEdit(QStringLiteral("dedEMP_NO"), QStringLiteral("사원  번호"), cdsDef, QStringLiteral("EMP_NO"), 70);
    dedEMP_NO->setMaxLength(8);
    ppwEMP_NO = emp.add<TPopupBtn>(QStringLiteral("ppwEMP_NO"));
    dedEMP_K_NAME = emp.dbEdit(QStringLiteral("dedEMP_K_NAME"), QString(), cdsDef, QStringLiteral("EMP_K_NAME"));
    // Whether a password is registered; the stored form is never read.
    dedPAY_PW
        = in.dbEdit(QStringLiteral("dedPAY_PW"), QStringLiteral("비밀 번호"), cdsDef, QStringLiteral("PAY_PW_YN"), 70);
    Builder pic = in.row();
    pic.label(QStringLiteral("lblEMP_PIC"), QStringLiteral("서   명"))->setFixedWidth(70);
    imgEMP_PIC = pic.add<QLabel>(QStringLiteral("imgEMP_PIC"), {}, 160);
    imgEMP_PIC->setFixedHeight(80);
    imgEMP_PIC->setScaledContents(true);
    imgEMP_PIC->setFrameShape(QFrame::Box);
    in.layout()->addStretch(1);

    bbtPW = addBarButton(QStringLiteral("bbtPW"), QStringLiteral("비밀번호변경"));
    bbt_SIGN = addBarButton(QStringLiteral("bbt_SIGN"), QStringLiteral("서명등록"));
    // Both buttons start hidden and are shown by InputStateSet, once a user of the HR department
    // has an open list.
    bbt_SIGN->hide();
    bbtExcel->hide();

    connect(bbtPW, &QPushButton::clicked, this, widgets::handler(this, &TfrmQDI360::bbtPWClick));
    connect(bbt_pw, &QPushButton::clicked, this, widgets::handler(this, &TfrmQDI360::bbt_pwClick));
    connect(Button2, &QPushButton::clicked, this, widgets::handler(this, &TfrmQDI360::Button2Click));
    connect(bbt_SIGN, &QPushButton::clicked, this, widgets::handler(this, &TfrmQDI360::bbt_SIGNClick));
    connect(sbtEMP_PIC, &QPushButton::clicked, this, widgets::handler(this, &TfrmQDI360::sbtEMP_PICClick));
    connect(Button1, &QPushButton::clicked, this, widgets::handler(this, &TfrmQDI360::Button1Click));
    connect(Button3, &QPushButton::clicked, this, widgets::handler(this, &TfrmQDI360::Button3Click));
    SetRecordList(cdsDef, rgrDef);
    SetKeyControls({ dedEMP_NO });
    LookupCodesOnExit = true;
    // Only the signature column's title orders the list.
    connect(rgrDef, &widgets::Grid::titleClicked, this, [this](int col) {
        // The column is recognised by its field and not by its position (now 5, counted from 0),
        // so moving columns in the grid leaves this working. A closed data set is left alone.
        if (cdsDef->isActive() && rgrDef->column(col).field == u"EMP_SIGN_YN")
            cdsDef->setIndexFieldNames(QStringLiteral("EMP_SIGN_YN"));
    });
}

// The base class sets the form up first, then the flags and popups are narrowed for this form.
// When InitWorkVar fails the form stops here, with the popups not configured.
void TfrmQDI360::FormCreate()
{
    TfrmRecordForm::FormCreate();
    AllowAdd = AllowDelete = AllowPrint = AllowPreview = 0;
    InitFormControls(this, edtSearchEMP_NO, ppwSearchEMP_NO);
    if (!InitWorkVar(WorkVar, QString(), this, -1))
        return;
    const QString today = GetToday();
    // Employees in service today, within the user's rights: a user outside the HR department is
    // offered only himself.
    for (TPopupBtn *b : { ppwSearchEMP_NO, ppwEMP_NO })
        SetEmpPopup(b, {}, RightAffiliation | RightSelf, 2, {}, false, {}, today, today, 2);
    // Setting the text in code moves no focus, so the exit handling of the field is called by hand
    // for the number filled in.
    if (!payroll::seesEveryonesPay()) {
        edtSearchEMP_NO->setText(SessionEmpNo);
        ControlExit(edtSearchEMP_NO);
    }
    SetInputState(0);
}

// Gives an empty string when the list is closed or has no row, which ReadSignature answers with no
// picture and StoreSignature with an exception. The number is trimmed because ReadSignature
// compares it for equality with SessionEmpNo.
QString TfrmQDI360::rowEmpNo() const
{
    if (!cdsDef->isActive() || cdsDef->isEmpty())
        return QString();
    return cdsDef->fieldByName(QStringLiteral("EMP_NO")).asString().trimmed();
}

void TfrmQDI360::InputStateSet(int)
{
    SetControlEditable(dedEMP_K_NAME, true, true);
    SetControlEditable(dedPAY_PW, true, true);
    // The signature shows in its colours whatever the panel's state.
    imgEMP_PIC->setEnabled(true);
    // The data set has to be open for the two buttons to appear; DoSearch opens it before it calls
    // SetInputState(3). Nothing here hides them again.
    if (Mode != 0) {
        AllowAdd = 0;
        if (cdsDef->isActive() && payroll::seesEveryonesPay()) {
            bbt_SIGN->show();
            bbtExcel->show();
        }
    }
    // Set on each call, whatever the mode; DoExcel asks the same question again before it exports.
    AllowExcel = payroll::seesEveryonesPay() ? 1 : 0;
    // The password button is not one of the toolbar's own: it stays usable in every state.
    bbtPW->setEnabled(true);
}

// Static and free of form state: the caller passes the rights and the kind of database and binds
// :pTODAY and :pEMP_NO, plus :pSELF only when `hr` is false. Someone whose EMP_RET_DATE is today
// is still listed, since the comparison is >=. An EMP_EXEPT_YN that is null or empty excludes the
// employee just as 'Y' does.
QString TfrmQDI360::SearchSQL(bool hr, bool server)
{
    // On the server no user reads a password's hash: whether one is set is its salt's answer.
    const QString unset = server ? QStringLiteral("insa_password_salt('PAYPW', B.EMP_NO) IS NULL")
                                 : QStringLiteral("COALESCE(C.PAY_PW, '') = ''");
    // The left joins keep employees who have neither a signature nor a password row; a missing
    // QD180MS row shows as a null A.EMP_NO and becomes '미등록'. The arg() call applies only to the
    // literal directly before it, so the text from EmpColumnsSQL is not searched for %1.
    return QStringLiteral("SELECT ") + EmpColumnsSQL(EmpColsBasic, QStringLiteral("B"))
        + QStringLiteral(" CASE WHEN A.EMP_NO IS NULL THEN '미등록' ELSE '등록' END EMP_SIGN_YN,"
                         " CASE WHEN %1 THEN '미등록' ELSE '등록' END PAY_PW_YN")
              .arg(unset)
        + QStringLiteral(" FROM QA010MS B LEFT JOIN QD180MS A ON A.EMP_NO = B.EMP_NO"
                         " LEFT JOIN QD040MS C ON C.EMP_NO = B.EMP_NO"
                         " WHERE (COALESCE(B.EMP_RET_DATE, '') = '' OR B.EMP_RET_DATE >= :pTODAY)"
                         " AND COALESCE(B.EMP_ENT_DATE, '') <> '' AND COALESCE(B.EMP_EXEPT_YN, '') NOT IN ('Y', '')"
                         " AND B.EMP_NO LIKE :pEMP_NO ")
        + QLatin1String(db::kLikeEscape) + (hr ? QString() : QStringLiteral(" AND B.EMP_NO = :pSELF"))
        + QStringLiteral(" ORDER BY B.EMP_NO");
}

// Closes the old list before the query and opens the new one before the state changes, since
// InputStateSet looks at whether cdsDef is active. Also serves as the refresh after a password or
// signature was stored.
void TfrmQDI360::DoSearch()
{
    SetInputState(0);
    cdsDef->close();
    const bool hr = payroll::seesEveryonesPay();
    db::Query q(dbsDB(), SearchSQL(hr, dbsDB().isPostgres()));
    q.bind(QStringLiteral("pTODAY"), GetToday(dbsDB()));
    // likePrefix goes together with the kLikeEscape clause in SearchSQL; change neither alone. An
    // empty search field is an empty prefix and so restricts nothing, but a user outside the HR
    // department still gets at most his own row through :pSELF, and no row if the typed prefix
    // does not fit his number.
    q.bind(QStringLiteral("pEMP_NO"), db::likePrefix(edtSearchEMP_NO->text().trimmed()));
    // The placeholder is in the statement only when `hr` is false, so both calls must use the same
    // value of `hr`.
    if (!hr)
        q.bind(QStringLiteral("pSELF"), SessionEmpNo);
    q.exec();
    cdsDef->open(q);
    q.close();
    // The signature of the number typed in the search panel (none for a prefix).
    showSignature(imgEMP_PIC, ReadSignature(edtSearchEMP_NO->text().trimmed()));
    SetInputState(3);
    if (dedEMP_NO->isVisible())
        dedEMP_NO->setFocus(Qt::OtherFocusReason);
}

// The list carries only the flag, not the picture, so each row's signature is fetched by its own
// query when the row is shown.
void TfrmQDI360::RecordShown()
{
    showSignature(imgEMP_PIC, ReadSignature(rowEmpNo()));
}

void TfrmQDI360::DoEdit()
{
    SetInputState(3);
    // Without a current row there is nothing to put into edit mode; the input state and the focus
    // change all the same.
    if (cdsDef->isActive() && !cdsDef->isEmpty())
        cdsDef->edit();
    dedEMP_NO->setFocus(Qt::OtherFocusReason);
}

void TfrmQDI360::DoExcel()
{
    if (payroll::seesEveryonesPay())
        ExportDataSetToExcel(rgrDef);
}

QByteArray TfrmQDI360::ReadSignature(const QString &empNo)
{
    // The check comes before the query, so a foreign number never reaches the database. A refused
    // request, an empty number and an employee without a row all give the same empty array.
    if (empNo.isEmpty() || (!payroll::seesEveryonesPay() && empNo != SessionEmpNo))
        return QByteArray();
    // The number must match exactly: a prefix typed in the search panel, such as 12 for 1234,
    // finds no row and shows no picture.
    db::Query q(dbsDB(), QStringLiteral("SELECT EMP_SIGN FROM QD180MS WHERE EMP_NO = :pEMP_NO"));
    q.bind(QStringLiteral("pEMP_NO"), empNo);
    q.exec();
    return q.next() ? q.bytes(0) : QByteArray();
}

// Used for the stored signature and for the one just chosen. The pixmap is set in every case, so
// an employee without a signature clears the picture of the one shown before.
void TfrmQDI360::showSignature(QLabel *image, const QByteArray &jpeg)
{
    // A stored image that is no JPEG shows nothing.
    const image::JpegDecoded decoded
        = image::isJpeg(jpeg) ? image::decodeJpeg(jpeg, image->size()) : image::JpegDecoded();
    image->setPixmap(decoded.ok() ? QPixmap::fromImage(decoded.image) : QPixmap());
}

// ---- The pay password

void TfrmQDI360::clearPasswordEdits()
{
    // Called on cancel and after a successful change, so that no typed password waits in the
    // hidden panel for the next person who opens it.
    for (widgets::Edit *e : { pw_edit, new_edit, new2_edit })
        e->clear();
}

void TfrmQDI360::bbtPWClick()
{
    Pancheck_pw->show();
    // The panel shares its space with the list, so it has to be brought to the front as well as
    // shown.
    Pancheck_pw->raise();
    pw_edit->setFocus(Qt::OtherFocusReason);
}

void TfrmQDI360::Button2Click()
{
    clearPasswordEdits();
    Pancheck_pw->setFixedHeight(150);
    Pancheck_pw->hide();
}

// Checks the form of the new password first, then the current password, then the confirmation, and
// leaves at the first failure with the panel still open. Only when all of them hold are the edits
// cleared, the panel hidden and the list read again.
void TfrmQDI360::bbt_pwClick()
{
    // A user outside the HR department changes his own password whatever row is current.
    const QString empNo = payroll::seesEveryonesPay() ? rowEmpNo() : SessionEmpNo;
    const QString typed = new_edit->text();
    // A wrong current password keeps the new one and its confirmation, so only the first field has
    // to be typed again; faults in the new password clear the confirmation instead.
    auto refuse = [this](const QString &text, widgets::Edit *focus, bool clearConfirm) {
        MsgBox(text, QStringLiteral("오류"), MsgError);
        if (clearConfirm)
            new2_edit->clear();
        focus->setFocus(Qt::OtherFocusReason);
    };
    if (typed.size() != kPasswordLength)
        return refuse(QStringLiteral("비밀번호는 6자리입니다.\r다시 입력해주세요"), new_edit, true);
    if (!IsNumber(typed, NumNotEmpty))
        return refuse(QStringLiteral("비밀번호는 숫자만 가능합니다.\r다시 입력해주세요"), new_edit, true);
    // The current password is checked first (and stored over only when it matches); while tries
    // are refused the message says from when the next one is accepted.
    const bool confirmed = typed == new2_edit->text();
    // Both branches check the current password, but only the first one stores. With 123456 as the
    // new password and 123457 as its confirmation, check() runs alone: a wrong current password is
    // reported first, a right one leads to the mismatch message below, and nothing is changed.
    const payroll::PayPassword::Check current = confirmed
        ? payroll::changePayPassword(dbsDB(), empNo, pw_edit->text(), typed)
        : payroll::PayPassword::check(dbsDB(), empNo, pw_edit->text());
    if (!current.right)
        return refuse(
            security::AttemptLimit::refusal(current, QStringLiteral("비밀번호가 일치하지 않습니다\r다시 입력해주세요")),
            pw_edit, false);
    if (!confirmed)
        return refuse(
            QStringLiteral("새로운 비밀번호와 확인 비밀번호가 일치하지 않습니다.\r다시 입력해주세요"), new_edit, true);
    SaveOk = 1;
    clearPasswordEdits();
    Pancheck_pw->setFixedHeight(150);
    Pancheck_pw->hide();
    MsgBox(QStringLiteral("비빌번호가 변경되었습니다. "), QStringLiteral("변경완료"), MsgInformation);
    // Reads the list again so that PAY_PW_YN shows a password registered for the first time.
    DoSearch();
}

// ---- The signature

void TfrmQDI360::bbt_SIGNClick()
{
    // The button is hidden from other users, but the handler does not rely on that; StoreSignature
    // asks once more before writing.
    if (!payroll::seesEveryonesPay())
        return;
    pan_picture->show();
    pan_picture->raise();
}

void TfrmQDI360::Button3Click()
{
    pan_picture->setFixedHeight(100);
    pan_picture->hide();
}

// Only prepares the picture: it is kept in m_chosenSign and shown in the panel, and nothing
// reaches the database before Button1Click.
void TfrmQDI360::sbtEMP_PICClick()
{
    const QString file = widgets::Dialogs::instance().openFileName(
        this, QStringLiteral("직원사진"), QString(), QStringLiteral("JPEG Image File (*.jpg *.jpeg)"));
    // A cancelled dialog leaves the picture chosen earlier in place.
    if (file.isEmpty())
        return;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("서명 파일을 읽을 수 없습니다: %1").arg(file).toStdString());
    // The size is checked before readAll, so an oversized file is refused without being loaded
    // into memory.
    if (f.size() > image::kMaxJpegFileBytes)
        throw std::runtime_error(QStringLiteral("서명 파일이 너무 큽니다: %1").arg(file).toStdString());
    // What is stored is the picture re-encoded within bounds, whatever the file holds.
    QString error;
    const QByteArray bytes = image::boundedJpeg(f.readAll(), image::kStoredPhotoBounds, 90, &error);
    // An empty result means the picture could not be converted, with the reason in `error`. The
    // member is assigned only after this point, so a failed attempt keeps the former choice.
    if (bytes.isEmpty())
        throw std::runtime_error(error.toStdString());
    m_chosenSign = bytes;
    showSignature(imgEMP_SIGN, bytes);
}

// Static and callable without the form, so it checks the user's rights and the image itself,
// before any transaction is begun.
void TfrmQDI360::StoreSignature(const QString &empNo, const QByteArray &jpeg)
{
    if (!payroll::seesEveryonesPay())
        throw std::runtime_error("서명은 인사부서에서만 등록할 수 있습니다.");
    if (empNo.isEmpty() || !image::isJpeg(jpeg))
        throw std::runtime_error("등록할 서명 이미지가 없습니다.");
    db::Connection &db = dbsDB();
    db.beginIfNone();
    // In place, so that the signature password of the row survives.
    db::Query up(db,
        QStringLiteral("UPDATE QD180MS SET EMP_SIGN = :pEMP_SIGN, U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE,"
                       " U_IP = :pU_IP WHERE EMP_NO = :pEMP_NO"));
    up.bind(QStringLiteral("pEMP_SIGN"), jpeg).bind(QStringLiteral("pEMP_NO"), empNo);
    // Fills the parameters for the changing user, date and address, which both statements name
    // alike; the form's own values are bound separately.
    forms::bindAudit(up);
    up.exec();
    // No row touched means the employee has none yet: a first signature gives 0 here and is
    // inserted, a second one gives 1 and is done. Both statements run before the one commit.
    if (up.rowsAffected() == 0) {
        db::Query ins(db,
            QStringLiteral("INSERT INTO QD180MS (EMP_NO, EMP_SIGN, U_EMP_NO, U_DATE, U_IP)"
                           " VALUES (:pEMP_NO, :pEMP_SIGN, :pU_EMP_NO, :pU_DATE, :pU_IP)"));
        ins.bind(QStringLiteral("pEMP_SIGN"), jpeg).bind(QStringLiteral("pEMP_NO"), empNo);
        forms::bindAudit(ins);
        ins.exec();
    }
    db.commit();
}

// The target is the row current in the list at this click. If StoreSignature throws, neither the
// success message nor the new search is reached.
void TfrmQDI360::Button1Click()
{
    StoreSignature(rowEmpNo(), m_chosenSign);
    SaveOk = 1;
    MsgBox(QStringLiteral("서명이미지가 변경되었습니다. "), QStringLiteral("변경완료"), MsgInformation);
    DoSearch();
}
