/*
 * Searches labourers by date, contract state, name and missing papers, lists them in a grid and
 * lets the user correct the selected one; adding, deleting and printing are switched off. Text
 * fields are bound to the list row, while dates, radio groups, combos and check boxes are not:
 * fillControls copies the row into them and DoSave reads them back. One set of conditions, taken
 * from the search panel, feeds both the list query and the photo export. A save updates the
 * master, login and member records in one transaction and then runs the search again, standing on
 * the saved labourer.
 */
#include "labour/lists/QGS040.h"

#include "database/procs/common/LabourSql.h"
#include "database/procs/labour/records/LabourerSideRows.h"
#include "database/procs/labour/records/ListConditions.h"
#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeListSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/PhotoExport.h"
#include "framework/lib/Validation.h"
#include "framework/lookup/DeptBtn.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/image/Jpeg.h"
#include "platform/widgets/Dialogs.h"

#include <QDate>
#include <QFrame>
#include <QHBoxLayout>
#include <QPixmap>
#include <QVBoxLayout>

using namespace insa;
using forms::Builder;
using forms::CodeItems;

namespace {

// Each pair is the text shown and the code stored, so picking "일용직" saves "2". fillControls finds
// the entry again by its code.
const CodeItems kContTypes { { "A/B", "0" }, { "계절A/B", "1" }, { "일용직", "2" }, { "실습", "3" },
    { "연수생", "4" } };
const CodeItems kNoYes { { "N", "N" }, { "Y", "Y" } };

// Columns the save writes as the list row holds them, and the dates it takes from the date edits.
const QStringList kRowColumns { "LAB_CLAS", "WORK_GRAD", "LAB_WORK_GRP", "LAB_WORK_DUTY", "LAB_WORK_CODE", "DEPT_CODE",
    "WORK_AREA", "EDUC_TERM", "LAB_K_NAME", "LAB_C_NAME", "LAB_E_NAME", "MIL_CODE", "MIL_ARMY_CODE", "MIL_GRADE_CODE",
    "MIL_EXEM_REAS", "HLTH_HGHT", "HLTH_WGHT", "HLTH_EYE_L", "HLTH_EYE_R", "PLED_PAPE_DATE", "CONT_PAPE_DATE",
    "MEDI_GRADE", "NPNS_GRADE", "BANK_CODE", "LAB_RET_CODE", "LAB_SCH_CODE" };
// Each column here needs a date edit named "med" plus the column, because fillControls and DoSave
// find the controls by that name.
const QStringList kDates { "REQU_DATE", "EDUC_DATE", "LAB_BGN_DATE", "LAB_END_DATE", "INSU_ENTE_DATE", "INSU_LEAV_DATE",
    "INSU_IN_DATE", "INSU_OUT_DATE" };
// Read through FN_ZA010MS_04 and written through FN_ZA010MS_03. A column moved into or out of this
// list changes on both sides at once, as openList and DoSave both use it.
const QStringList kProtected { "LAB_TEL", "LAB_MOBI", "LAB_EMAIL", "BANK_ACCT_NO" };
// Kept apart from kProtected because the write goes through FN_ZA010MS_10 with room for 1000
// characters instead of 100; the read uses the same FN_ZA010MS_04.
const QStringList kAddresses { "LAB_ADDR1", "LAB_ADDR2" };
// Master columns the list reads as stored.
const QStringList kPlain = QStringList { "LAB_NO", "REQU_DATE", "EDUC_DATE", "LAB_BGN_DATE", "LAB_END_DATE",
    "INSU_ENTE_DATE", "INSU_LEAV_DATE", "INSU_IN_DATE", "INSU_OUT_DATE", "LAB_SEX", "LAB_CNTRY_IO_TYPE", "LAB_ZIP",
    "RLF_YN", "LAB_OBS_YN", "CONT_TYPE", "MEDI_YN", "NPNS_YN", "EINS_YN" }
    + kRowColumns;

// Gives the text back unchanged when it is a valid date and an empty string otherwise, so a
// half-typed date is saved as empty instead of reaching the database as it stands.
QString dateText(const QString &text)
{
    return IsValidDate(text, false) ? text : QString();
}

} // namespace

// The data set comes first because the grid and the input fields bind to it, and SetRecordList
// needs both the set and the grid. LAB_NO is registered as the kept value, which DoSave uses to
// find the row to update.
TfrmQGS040::TfrmQGS040(QWidget *parent)
    : TfrmRecordForm(parent)
{
    setObjectName(QStringLiteral("frmQGS040"));
    setWindowTitle(QStringLiteral("노무자 리스트"));
    AllowAdd = AllowDelete = AllowPrint = AllowPreview = 0;
    cdsQG010MS = Builder::dataSet(this, QStringLiteral("cdsQG010MS"));
    buildSearch();
    // Field names here must match the output names of the query in openList. Several are not
    // master columns: RESINO, AGE, LABZIP and CONT_NAME are computed there, and the department,
    // grade and schooling names come from joins.
    rdgQG020 = Builder(panDisp).grid(QStringLiteral("rdgQG020"), cdsQG010MS,
        { { "LAB_NO", "노무번호", 72 }, { "AFF_NAME", "인사부서", 80 }, { "DEPT_NAME", "회계부서", 80 },
            { "CLAS_NAME", "노무등급", 60 }, { "LAB_K_NAME", "이름", 60 }, { "CONT_NAME", "계약종류", 60 },
            { "LAB_SEX", "성별", 35 }, { "RESINO", "주민등록번호", 118 }, { "AGE", "나이", 35 },
            { "REQU_DATE", "접수일자", 82 }, { "LAB_BGN_DATE", "입사일자", 82 }, { "LAB_END_DATE", "퇴사일자", 82 },
            { "LABZIP", "우편번호", 60 }, { "LAB_ADDR1", "주소1", 200 }, { "LAB_ADDR2", "상세주소", 120 },
            { "LAB_SCH_NAME", "학력", 60 } });
    buildInput();
    SetRecordList(cdsQG010MS, rdgQG020);
    KeepValueOf(QStringLiteral("LAB_NO"));
}

// Stacks two rows in the search panel, each filled by its own Builder. The stretch at the end of
// each row keeps the controls together at the left.
void TfrmQGS040::buildSearch()
{
    auto *lines = new QVBoxLayout;
    lines->setSpacing(2);
    panSearch->contentLayout()->addLayout(lines, 1);
    auto *first = new QHBoxLayout;
    auto *second = new QHBoxLayout;
    lines->addLayout(first);
    lines->addLayout(second);
    Builder s(panSearch, first);
    medOptBgnDate = s.dateEdit(QStringLiteral("medOptBgnDate"), QStringLiteral("조건일자"));
    s.label(QStringLiteral("lblOptTilde"), QStringLiteral("~"));
    medOptEndDate = s.dateEdit(QStringLiteral("medOptEndDate"));
    chbDate_Stan = s.check(QStringLiteral("chbDate_Stan"), QStringLiteral("기준일자"));
    // The positions of these items and of the contract items below are passed on as numbers in
    // ListConditions, so reordering the captions changes what a search means.
    rgpSelectData = s.radioGroup(QStringLiteral("rgpSelectData"), QString(),
        { QStringLiteral("접수일자기준"), QStringLiteral("계약일자기준") }, 2);
    rgpContract = s.radioGroup(QStringLiteral("rgpContract"), QString(),
        { QStringLiteral("모든노무자"), QStringLiteral("계약중"), QStringLiteral("계약전") }, 3);
    edt_S_Name = s.edit(QStringLiteral("edt_S_Name"), QStringLiteral("조회명"), 90);
    // Keeps the input method available in this edit, so that a Korean name can be composed in it.
    edt_S_Name->setAttribute(Qt::WA_InputMethodEnabled, true);
    first->addStretch(1);
    Builder t(panSearch, second);
    chbInsu = t.check(QStringLiteral("chbInsu"), QStringLiteral("보험 미 가입자"));
    chbPled = t.check(QStringLiteral("chbPled"), QStringLiteral("서약서 미 작성자"));
    chbCont = t.check(QStringLiteral("chbCont"), QStringLiteral("근로계약서 미 작성자"));
    // The item position picks the entry of the same position in the orders list of openList; an
    // item added or moved here needs the same change there.
    rgpSortOrd = t.radioGroup(QStringLiteral("rgpSortOrd"), QStringLiteral("Sort Order"),
        { QStringLiteral("인사부서"), QStringLiteral("회계부서"), QStringLiteral("이름"), QStringLiteral("접수일자"),
            QStringLiteral("계약일자"), QStringLiteral("작업평가등급"), QStringLiteral("성별") },
        7);
    bbtSaveImg = t.button(QStringLiteral("bbtSaveImg"), QStringLiteral("사진저장"));
    second->addStretch(1);
}

// Builds a line of code, popup button and name. Both edits are read only, so code and name can
// change just together, through the popup. The definition is remembered in m_codes, from which
// FormCreate sets up the button; a row added after FormCreate would have a button without a list.
void TfrmQGS040::codeRow(Builder &in, const CodeDef &def, const QString &caption)
{
    Builder line = in.row();
    line.dbEdit(QStringLiteral("ded") + def.code, caption, cdsQG010MS, def.code, 40)->setReadOnly(true);
    line.add<TPopupBtn>(QStringLiteral("ppw") + def.code);
    line.dbEdit(QStringLiteral("ded") + def.name, QString(), cdsQG010MS, def.name, 110)->setReadOnly(true);
    m_codes.append(def);
}

// Builds a department line whose code, name and path are filled from one choice in the department
// popup. allDepartments goes to the button's DeptAcc: true for the accounting department, false
// for the personnel one.
void TfrmQGS040::deptRow(Builder &in, const QString &code, const QString &name, const QString &path,
    const QString &caption, bool allDepartments)
{
    Builder line = in.row();
    line.dbEdit(QStringLiteral("ded") + code, caption, cdsQG010MS, code, 40)->setReadOnly(true);
    auto *button = line.add<TDeptBtn>(QStringLiteral("ppd") + code);
    button->DeptAcc = allDepartments;
    // The path name on a line of its own: a path of three levels does not fit beside the code.
    in.dbEdit(QStringLiteral("ded") + path, QString(), cdsQG010MS, path)->setReadOnly(true);
    // The field names are captured by value, since the parameters are references that end with
    // this call while the handler runs later.
    button->OnClick = [this, code, name, path](QObject *sender) {
        auto *b = qobject_cast<TDeptBtn *>(sender);
        // A popup closed without a choice, or a choice made while the row is not being edited,
        // changes nothing.
        if (!b || b->ReturnValue.isEmpty() || b->ReturnValue.at(0).trimmed().isEmpty() || !cdsQG010MS->isEditing())
            return;
        cdsQG010MS->fieldByName(code).setAsString(b->ReturnValue.value(0));
        cdsQG010MS->fieldByName(name).setAsString(b->ReturnValue.value(1));
        // Entry 6 of the choice is the full path, shown on the second line; entries 0 and 1 are
        // the code and its name.
        cdsQG010MS->fieldByName(path).setAsString(b->ReturnValue.value(6));
    };
}

// Creates the input controls from top to bottom in the order of the calls. The helper edit()
// derives the control name from the column, for example "dedLAB_K_NAME", which DoEdit later looks
// up; renaming a column here therefore renames its control.
void TfrmQGS040::buildInput()
{
    Builder in(panInput);
    in.captionWidth(78);
    data::DataSet *ds = cdsQG010MS;
    auto edit = [&](const char *field, const char *caption, int width = 0) {
        return in.dbEdit(
            QStringLiteral("ded") + QLatin1String(field), QString::fromUtf8(caption), ds, QLatin1String(field), width);
    };
    edit("LAB_NO", "노무번호", 80)->setReadOnly(true);
    edit("LAB_K_NAME", "성명(한글)");
    edit("LAB_C_NAME", "성명(한문)");
    // Not bound to the data set: fillControls puts the shown number in and DoSave takes out its
    // digits, six before the dash and seven after it.
    medRESINO = in.maskEdit(
        QStringLiteral("medRESINO"), QStringLiteral("주민등록번호"), QStringLiteral("999999-9999999;1;_"));
    // Position 0 stands for "M" and 1 for "F"; for the next group 0 is "I" and 1 is "O".
    // fillControls and DoSave both rely on this order.
    rgpLAB_SEX = in.radioGroup(
        QStringLiteral("rgpLAB_SEX"), QStringLiteral("성별"), { QStringLiteral("남"), QStringLiteral("여") }, 2);
    rgpLAB_CNTRY_IO_TYPE = in.radioGroup(QStringLiteral("rgpLAB_CNTRY_IO_TYPE"), QStringLiteral("내외국인구분"),
        { QStringLiteral("내"), QStringLiteral("외") }, 2);
    edit("LAB_TEL", "전화번호")->setMaxLength(20);
    edit("LAB_MOBI", "H.P")->setMaxLength(20);
    // Bound to LABZIP, the form computed for display. The stored column is LAB_ZIP, which DoSave
    // fills with the digits of this field, so "123-456" is saved as "123456".
    edit("LABZIP", "우편번호", 60)->setMaxLength(7);
    edit("LAB_ADDR1", "주소");
    edit("LAB_ADDR2", "상세주소")->setMaxLength(200);
    edit("LAB_EMAIL", "E-Mail")->setMaxLength(50);
    deptRow(in, QStringLiteral("DEPT_CODE"), QStringLiteral("DEPT_NAME"), QStringLiteral("R_NAME"),
        QStringLiteral("회계부서"), true);
    deptRow(in, QStringLiteral("WORK_AREA"), QStringLiteral("AFF_NAME"), QStringLiteral("AFFR_NAME"),
        QStringLiteral("인사부서"), false);
    codeRow(in, { QStringLiteral("LAB_CLAS"), QStringLiteral("CLAS_NAME"), QStringLiteral("Q051"), {} },
        QStringLiteral("노무등급"));
    cmbCONT_TYPE = in.combo(QStringLiteral("cmbCONT_TYPE"), QStringLiteral("계약종류"), kContTypes);
    codeRow(in, { QStringLiteral("LAB_SCH_CODE"), QStringLiteral("LAB_SCH_NAME"), QStringLiteral("Q028"), {} },
        QStringLiteral("학력"));
    Builder educ = in.row();
    educ.dateEdit(QStringLiteral("medEDUC_DATE"), QStringLiteral("교육일자"));
    educ.dbEdit(QStringLiteral("dedEDUC_TERM"), QString(), ds, QStringLiteral("EDUC_TERM"), 40);
    educ.label(QStringLiteral("lblEDUC_DAYS"), QStringLiteral("일"));
    in.dateEdit(QStringLiteral("medREQU_DATE"), QStringLiteral("접수일자"));
    in.dateEdit(QStringLiteral("medLAB_BGN_DATE"), QStringLiteral("계약시작일"));
    in.dateEdit(QStringLiteral("medLAB_END_DATE"), QStringLiteral("계약만료일"));
    cmbRLF_YN = in.combo(QStringLiteral("cmbRLF_YN"), QStringLiteral("보훈대상"), kNoYes);
    cmbLAB_OBS_YN = in.combo(QStringLiteral("cmbLAB_OBS_YN"), QStringLiteral("장애여부"), kNoYes);
    codeRow(in, { QStringLiteral("MIL_CODE"), QStringLiteral("MIL_NAME"), QStringLiteral("Q020"), {} },
        QStringLiteral("병역구분"));
    codeRow(in, { QStringLiteral("MIL_ARMY_CODE"), QStringLiteral("ARMY_NAME"), QStringLiteral("Q022"), {} },
        QStringLiteral("군별"));
    codeRow(in, { QStringLiteral("MIL_GRADE_CODE"), QStringLiteral("MIL_GRAD_NAME"), QStringLiteral("Q025"), {} },
        QStringLiteral("계급"));
    edit("MIL_EXEM_REAS", "면제사유");
    Builder health = in.row();
    health.dbEdit(QStringLiteral("dedHLTH_HGHT"), QStringLiteral("신장"), ds, QStringLiteral("HLTH_HGHT"), 40);
    health.dbEdit(QStringLiteral("dedHLTH_WGHT"), QStringLiteral("체중"), ds, QStringLiteral("HLTH_WGHT"), 40);
    Builder eyes = in.row();
    eyes.dbEdit(QStringLiteral("dedHLTH_EYE_L"), QStringLiteral("시력(좌)"), ds, QStringLiteral("HLTH_EYE_L"), 40);
    eyes.dbEdit(QStringLiteral("dedHLTH_EYE_R"), QStringLiteral("시력(우)"), ds, QStringLiteral("HLTH_EYE_R"), 40);
    codeRow(in, { QStringLiteral("BANK_CODE"), QStringLiteral("BANK_NAME"), QStringLiteral("Q058"), {} },
        QStringLiteral("은행명"));
    edit("BANK_ACCT_NO", "계좌번호")->setMaxLength(30);
    // Only the leaving reasons of a labourer's own leaving are offered.
    codeRow(in,
        { QStringLiteral("LAB_RET_CODE"), QStringLiteral("LAB_RET_NAME"), QStringLiteral("Q004"),
            QStringLiteral(" and DETAIL IN ('23', '26', '27', '99')") },
        QStringLiteral("퇴직사유"));
    in.dateEdit(QStringLiteral("medINSU_ENTE_DATE"), QStringLiteral("취득신고일"));
    in.dateEdit(QStringLiteral("medINSU_LEAV_DATE"), QStringLiteral("상실신고일"));
    in.dateEdit(QStringLiteral("medINSU_IN_DATE"), QStringLiteral("보험취득일"));
    in.dateEdit(QStringLiteral("medINSU_OUT_DATE"), QStringLiteral("보험상실일"));
    // These three boxes are negative: a tick means the labourer is not subject to that insurance
    // and is stored as "1", no tick as "0".
    chkMEDI_YN = in.check(QStringLiteral("chkMEDI_YN"), QStringLiteral("건강보험 미대상"));
    chkNPNS_YN = in.check(QStringLiteral("chkNPNS_YN"), QStringLiteral("국민연금 미대상"));
    chkEINS_YN = in.check(QStringLiteral("chkEINS_YN"), QStringLiteral("고용보험 미대상"));
    edit("NPNS_GRADE", "국민연금등급", 60);
    in.dbMemo(QStringLiteral("dbmINSU_REAS"), QStringLiteral("특이 사항"), ds, QStringLiteral("INSU_REAS"), 40);
    imgLAB_IMG = in.label(QStringLiteral("imgLAB_IMG"), QString());
    imgLAB_IMG->setFixedSize(90, 120);
    // Stretches the photo to the fixed 90 by 120 box whatever its own proportions are.
    imgLAB_IMG->setScaledContents(true);
    imgLAB_IMG->setFrameShape(QFrame::Box);
}

// Hides the buttons this screen does not use, sets the search defaults and connects the popups
// that buildInput created. The search itself is not run here.
void TfrmQGS040::FormCreate()
{
    TfrmRecordForm::FormCreate();
    bbtAdd->hide();
    bbtDelete->hide();
    bbtPrint->hide();
    bbtPreview->hide();
    InitFormControls(this);
    PhotoFolder = InstalledPhotoFolder();
    // Today is taken from the database server, so a wrong clock on the workstation does not shift
    // the default period or the department reference date.
    const QString today = dbsDB().serverDate();
    medOptEndDate->setText(today);
    // Starts the period five months back. Where the target month is shorter, addMonths falls back
    // to its last day: 31 July gives the last day of February.
    medOptBgnDate->setText(
        QDate::fromString(today, QStringLiteral("yyyy-MM-dd")).addMonths(-5).toString(QStringLiteral("yyyy-MM-dd")));
    rgpSelectData->setItemIndex(0);
    rgpContract->setItemIndex(0);
    rgpSortOrd->setItemIndex(0);
    for (const CodeDef &def : std::as_const(m_codes)) {
        auto *button = Component<TPopupBtn>(QStringLiteral("ppw") + def.code);
        // The extra condition narrows the offered codes and is set only for the leaving reason;
        // the other rows pass an empty expression.
        SetCodePopup(button, 0, def.head, def.extra.isEmpty() ? SqlExpr() : SqlExpr(def.extra), 2);
        // def is copied into the handler, and the choice is written to the row only while it is
        // being edited. Code and name are set together so that the line stays consistent before
        // the list is read again.
        button->OnClick = [this, def](QObject *sender) {
            auto *b = qobject_cast<TPopupBtn *>(sender);
            if (!b || b->ReturnValue.isEmpty() || !cdsQG010MS->isEditing())
                return;
            cdsQG010MS->fieldByName(def.code).setAsString(b->ReturnValue.value(0).trimmed());
            cdsQG010MS->fieldByName(def.name).setAsString(b->ReturnValue.value(1).trimmed());
        };
    }
    for (auto *dept : findChildren<TDeptBtn *>())
        dept->RefeDate = QDate::fromString(today, QStringLiteral("yyyy-MM-dd"));
    connect(chbDate_Stan, &QCheckBox::toggled, this, widgets::handler(this, [this] { chbDate_StanClick(); }));
    connect(bbtSaveImg, &QPushButton::clicked, this, widgets::handler(this, [this] { bbtSaveImgClick(); }));
    SetButtonState();
}

// With the reference date ticked, the end date alone stays open for entry. The disabled controls
// keep their values, so unticking brings the former period and choices back.
void TfrmQGS040::chbDate_StanClick()
{
    const bool stan = chbDate_Stan->isChecked();
    medOptBgnDate->setEnabled(!stan);
    rgpSelectData->setEnabled(!stan);
    rgpContract->setEnabled(!stan);
}

// ---- Search

labour::ListConditions TfrmQGS040::conditions() const
{
    // Reads the search panel at the moment of the call. openList and ExportPhotos both use it, so
    // the export follows what the panel says now, which may differ from the list on screen if the
    // user changed it since the search.
    labour::ListConditions c;
    c.bgnDate = medOptBgnDate->text();
    c.endDate = medOptEndDate->text();
    c.stan = chbDate_Stan->isChecked();
    c.basis = rgpSelectData->itemIndex();
    c.contract = rgpContract->itemIndex();
    c.name = edt_S_Name->text().trimmed();
    c.noInsurance = chbInsu->isChecked();
    c.noPledge = chbPled->isChecked();
    c.noContractPaper = chbCont->isChecked();
    return c;
}

// Both dates must be valid; whichever one fails, the message is attached to the begin date.
bool TfrmQGS040::checkDates()
{
    if (IsValidDate(medOptBgnDate->text(), false) && IsValidDate(medOptEndDate->text(), false))
        return true;
    Refuse(medOptBgnDate, QStringLiteral("조회 조건일자는 반드시 입력하세요"), QStringLiteral("입력오류"));
    return false;
}

void TfrmQGS040::DoSearch()
{
    // A refused search leaves the loaded list as it is and only resets the mode and the buttons.
    if (!checkDates()) {
        Mode = 0;
        SetButtonState();
        return;
    }
    openList(QString());
}

// Builds and runs the list query, then fills the controls for the current row. standOn is the
// LAB_NO to stand on afterwards, as after a save; empty means the set stays where it opened.
void TfrmQGS040::openList(const QString &standOn)
{
    QString columns;
    // Each column text ends in a comma and a space, as do the names below, so the three parts can
    // be set side by side at the head of the SELECT. The computed columns that follow close the
    // list.
    for (const QString &c : kPlain)
        columns += QStringLiteral("MAI.") + c + QStringLiteral(", ");
    for (const QString &c : kProtected + kAddresses)
        columns += QStringLiteral("TRIM(FN_ZA010MS_04(MAI.%1)) AS %1, ").arg(c);
    QString names, joins;
    // Each entry gives join alias, code group, master column and output name. The MIL entry
    // becomes "LEFT JOIN ZX010MS MIL ON MIL.HEAD = 'Q020' AND MIL.DETAIL = MAI.MIL_CODE" and
    // selects MIL.DETAIL_NAME AS MIL_NAME. Left joins keep labourers whose code is empty or
    // unknown. The groups must agree with those given to codeRow, or the popup would offer other
    // codes than the list can name.
    const QList<std::tuple<const char *, const char *, const char *, const char *>> codes {
        { "CLAS", "Q051", "LAB_CLAS", "CLAS_NAME" }, { "GRAD", "Q052", "WORK_GRAD", "GRAD_NAME" },
        { "GRP", "Q043", "LAB_WORK_GRP", "WORK_NAME" }, { "DUTY", "Q044", "LAB_WORK_DUTY", "DUTY_NAME" },
        { "WOCO", "Q009", "LAB_WORK_CODE", "WOCO_NAME" }, { "MIL", "Q020", "MIL_CODE", "MIL_NAME" },
        { "ARMY", "Q022", "MIL_ARMY_CODE", "ARMY_NAME" }, { "MGRD", "Q025", "MIL_GRADE_CODE", "MIL_GRAD_NAME" },
        { "BANK", "Q058", "BANK_CODE", "BANK_NAME" }, { "SCH", "Q028", "LAB_SCH_CODE", "LAB_SCH_NAME" },
        { "RET", "Q004", "LAB_RET_CODE", "LAB_RET_NAME" }
    };
    for (const auto &[alias, head, column, name] : codes) {
        names += QStringLiteral("%1.DETAIL_NAME AS %2, ").arg(QLatin1String(alias), QLatin1String(name));
        joins += QStringLiteral(" LEFT JOIN ZX010MS %1 ON %1.HEAD = '%2' AND %1.DETAIL = MAI.%3")
                     .arg(QLatin1String(alias), QLatin1String(head), QLatin1String(column));
    }
    const QString resi = QStringLiteral("FN_ZA010MS_04(MAI.RESI_NO)");
    // One entry per item of rgpSortOrd. The COALESCE defaults put missing values last: 999999 for
    // a department order, 'Z' after 'F' and 'M'. The grade order compares length before text
    // because ITEM15 is text: "9" then comes before "10", which plain text order would reverse.
    // The query appends LAB_NO, so rows that tie keep a fixed order.
    static const QStringList orders { "COALESCE(AFF.SORT_ORD, 999999), MAI.LAB_K_NAME",
        "COALESCE(ACC.SORT_ORD, 999999), MAI.LAB_K_NAME", "MAI.LAB_K_NAME, COALESCE(ACC.SORT_ORD, 999999)",
        "MAI.REQU_DATE, MAI.LAB_K_NAME, COALESCE(ACC.SORT_ORD, 999999)",
        "COALESCE(MAI.LAB_BGN_DATE, '9999-12-31'), MAI.LAB_K_NAME, COALESCE(ACC.SORT_ORD, 999999)",
        "LENGTH(COALESCE(GRAD.ITEM15, '99999')), COALESCE(GRAD.ITEM15, '99999'), COALESCE(ACC.SORT_ORD, 999999), "
        "MAI.LAB_K_NAME",
        "COALESCE(MAI.LAB_SEX, 'Z'), COALESCE(ACC.SORT_ORD, 999999), MAI.LAB_K_NAME" };
    const labour::ListConditions c = conditions();
    // Filled in two steps because one arg call takes nine texts here: the first replaces %1 to %9,
    // the second %10 to %15. The second call scans the result of the first, so a text put in by
    // the first must not itself contain a percent sign followed by a digit. Both department trees
    // are taken as of the end date of the search.
    const QString sql
        = QStringLiteral(
            "SELECT %1 %2 %3 AS RESI_NO, %4 AS RESINO, %5 AS AGE, %6 AS LABZIP, %7 AS CONT_NAME, "
            "%8 AS MEDI_NAME, %9 AS NPNS_NAME, %10 AS EINS_NAME, ACC.DEPT_NAME, ACC.R_NAME, AFF.AFF_NAME, "
            "AFF.AFFR_NAME FROM QG010MS MAI LEFT JOIN (%11) ACC ON ACC.DEPT_CODE = MAI.DEPT_CODE "
            "LEFT JOIN (%12) AFF ON AFF.AFF_CODE = MAI.WORK_AREA "
            "LEFT JOIN QA160MS D ON D.AFF_DEPT_CODE = MAI.WORK_AREA %13 WHERE %14 ORDER BY %15, MAI.LAB_NO")
              .arg(columns, names, resi, labour::ResiNoShownSql(QStringLiteral("MAI.RESI_NO")), labour::LabAgeSql(resi),
                  labour::ZipShownSql(QStringLiteral("MAI.LAB_ZIP")),
                  labour::ContNameSql(QStringLiteral("MAI.CONT_TYPE")),
                  labour::NotSubjectNameSql(QStringLiteral("MAI.MEDI_YN")),
                  labour::NotSubjectNameSql(QStringLiteral("MAI.NPNS_YN")))
              .arg(labour::NotSubjectNameSql(QStringLiteral("MAI.EINS_YN")),
                  GetDeptTreeSql(c.endDate, QStringLiteral("Y")), GetDeptTreeSql(c.endDate, QStringLiteral("N")), joins,
                  labour::ListConditionSql(c), orders.value(rgpSortOrd->itemIndex(), orders.first()));
    // Keeps cdsDefAfterScroll from filling the controls, and querying a photo, while the set is
    // closed, opened and positioned. fillControls then runs once for the final row.
    m_loading = true;
    cdsQG010MS->close();
    db::Query q(dbsDB(), sql);
    // The condition text and the bound values must come from the same ListConditions, hence the
    // one copy c for both.
    labour::BindListConditions(q, c);
    q.exec();
    cdsQG010MS->open(q);
    SetNumericFormats(cdsQG010MS);
    // Shows the training length with one decimal, so 12 appears as "12.0". Set after
    // SetNumericFormats so that the general format does not replace it.
    if (data::Field *f = cdsQG010MS->findField(QStringLiteral("EDUC_TERM")))
        f->setDisplayFormat(QStringLiteral("#0.0"));
    if (!standOn.isEmpty())
        cdsQG010MS->locate(QStringLiteral("LAB_NO"), { standOn });
    m_loading = false;
    fillControls();
    RecordCount = cdsQG010MS->recordCount();
    SetButtonState();
}

// Returns the current row's field as text, or an empty string when the set is closed, has no row
// or lacks the field. Callers need no checks of their own, and an empty list clears the controls.
QString TfrmQGS040::value(const QString &field) const
{
    if (!cdsQG010MS->isActive() || (cdsQG010MS->isEmpty() && !cdsQG010MS->isEditing()))
        return QString();
    const data::Field *f = cdsQG010MS->findField(field);
    return f ? f->asString() : QString();
}

// Copies the current row into the controls that are not bound to the data set, and loads its
// photo. It must cover every unbound control that DoSave reads; one left out would keep the
// previous labourer's value and save it to this one.
void TfrmQGS040::fillControls()
{
    for (const QString &field : kDates)
        Component<widgets::MaskEdit>(QStringLiteral("med") + field)->setText(value(field));
    medRESINO->setText(value(QStringLiteral("RESINO")));
    const QString sex = value(QStringLiteral("LAB_SEX"));
    // Any other value leaves both buttons unselected, which DoSave writes back as an empty text.
    rgpLAB_SEX->setItemIndex(sex == QLatin1String("M") ? 0 : sex == QLatin1String("F") ? 1 : -1);
    const QString io = value(QStringLiteral("LAB_CNTRY_IO_TYPE"));
    rgpLAB_CNTRY_IO_TYPE->setItemIndex(io == QLatin1String("I") ? 0 : io == QLatin1String("O") ? 1 : -1);
    cmbCONT_TYPE->setCurrentIndex(cmbCONT_TYPE->indexOfCode(value(QStringLiteral("CONT_TYPE"))));
    cmbRLF_YN->setCurrentIndex(cmbRLF_YN->indexOfCode(value(QStringLiteral("RLF_YN"))));
    cmbLAB_OBS_YN->setCurrentIndex(cmbLAB_OBS_YN->indexOfCode(value(QStringLiteral("LAB_OBS_YN"))));
    chkMEDI_YN->setChecked(value(QStringLiteral("MEDI_YN")) == QLatin1String("1"));
    chkNPNS_YN->setChecked(value(QStringLiteral("NPNS_YN")) == QLatin1String("1"));
    chkEINS_YN->setChecked(value(QStringLiteral("EINS_YN")) == QLatin1String("1"));
    const QString labNo = value(QStringLiteral("LAB_NO"));
    QByteArray photo;
    if (!labNo.isEmpty()) {
        // The photo is read from its own table for the one row shown, which keeps the images out
        // of the list query.
        db::Query q(dbsDB(), QStringLiteral("SELECT LAB_IMG FROM QG011DT WHERE LAB_NO = :pLAB_NO"));
        q.bind(QStringLiteral("pLAB_NO"), labNo);
        q.exec();
        if (q.next())
            photo = q.bytes(0);
    }
    const image::JpegDecoded decoded = photo.isEmpty() ? image::JpegDecoded() : image::decodeJpeg(photo);
    // With no photo, or one that cannot be decoded, an empty pixmap removes the picture of the
    // previous labourer.
    imgLAB_IMG->setPixmap(decoded.ok() ? QPixmap::fromImage(decoded.image) : QPixmap());
}

// ---- Edit, save, cancel

void TfrmQGS040::DoEdit()
{
    if (!cdsQG010MS->isActive() || cdsQG010MS->isEmpty()) {
        Mode = 1;
        SetButtonState();
        return;
    }
    // The base class enters edit mode first; the focus then goes to the name, as the number before
    // it is read only.
    TfrmRecordForm::DoEdit();
    Component(QStringLiteral("dedLAB_K_NAME"))->setFocus(Qt::OtherFocusReason);
}

// Also after a cancel: the row's loaded values come back into the controls.
void TfrmQGS040::cdsDefAfterScroll()
{
    // Rows met while openList is still loading are skipped; openList fills the controls itself
    // when it is done.
    if (!m_loading)
        fillControls();
}

// Collects the values into a map from column to text, the bound ones from the row and the others
// from their controls, builds one UPDATE from it and passes the same values on to the login and
// member records. Does nothing unless the row is being edited.
void TfrmQGS040::DoSave()
{
    if (!cdsQG010MS->isEditing())
        return;
    // Must come before the first value() call, so that text still held in a bound control gets
    // into the row in time.
    Q_EMIT cdsQG010MS->updateRecord();
    // Prefers the number kept by the base class and falls back to the current row when none is
    // kept.
    const QString labNo = KeptValue().isEmpty() ? value(QStringLiteral("LAB_NO")) : KeptValue();
    QHash<QString, QString> v;
    for (const QString &c : kRowColumns + kProtected + kAddresses)
        v.insert(c, value(c));
    // Takes out thousands separators, so "1,200.5" is bound as "1200.5".
    v[QStringLiteral("EDUC_TERM")] = QString(v.value(QStringLiteral("EDUC_TERM"))).remove(u',').trimmed();
    for (const QString &c : kDates)
        v.insert(c, dateText(Component<widgets::MaskEdit>(QStringLiteral("med") + c)->text()));
    const QString resi = labour::DigitsOf(medRESINO->text());
    v.insert(QStringLiteral("LAB_ZIP"), labour::DigitsOf(value(QStringLiteral("LABZIP"))));
    v.insert(QStringLiteral("LAB_SEX"),
        rgpLAB_SEX->itemIndex() == 0       ? QStringLiteral("M")
            : rgpLAB_SEX->itemIndex() == 1 ? QStringLiteral("F")
                                           : QString());
    v.insert(QStringLiteral("LAB_CNTRY_IO_TYPE"),
        rgpLAB_CNTRY_IO_TYPE->itemIndex() == 0       ? QStringLiteral("I")
            : rgpLAB_CNTRY_IO_TYPE->itemIndex() == 1 ? QStringLiteral("O")
                                                     : QString());
    v.insert(QStringLiteral("RLF_YN"), cmbRLF_YN->code());
    v.insert(QStringLiteral("LAB_OBS_YN"), cmbLAB_OBS_YN->code());
    v.insert(QStringLiteral("CONT_TYPE"), cmbCONT_TYPE->code());
    v.insert(QStringLiteral("MEDI_YN"), chkMEDI_YN->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    v.insert(QStringLiteral("NPNS_YN"), chkNPNS_YN->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    v.insert(QStringLiteral("EINS_YN"), chkEINS_YN->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));

    QStringList sets;
    // The map keys serve both as column names and, with a "p" in front, as parameter names. Only
    // names fixed in this code get into the statement; what the user typed is bound. For the
    // converted columns COALESCE hands the function a blank instead of null, and the TRIM in
    // openList removes blanks again on reading.
    for (auto it = v.cbegin(); it != v.cend(); ++it) {
        const QString &c = it.key();
        if (kProtected.contains(c))
            sets << QStringLiteral("%1 = FN_ZA010MS_03(COALESCE(CAST(:p%1 AS VARCHAR(100)), ' '))").arg(c);
        else if (kAddresses.contains(c))
            sets << QStringLiteral("%1 = FN_ZA010MS_10(COALESCE(CAST(:p%1 AS VARCHAR(1000)), ' '))").arg(c);
        else
            sets << QStringLiteral("%1 = :p%1").arg(c);
    }
    // QHash has no fixed order, so sorting gives the same statement text on each save.
    sets.sort();
    // The master, login and member writes share this transaction up to the commit below, so they
    // are stored together.
    dbsDB().beginIfNone();
    db::Query write(dbsDB(),
        QStringLiteral("UPDATE QG010MS SET %1, RESI_NO = FN_ZA010MS_03(:pRESI_NO), U_EMP_NO = :pU_EMP_NO, "
                       "U_DATE = :pU_DATE, U_IP = :pU_IP WHERE LAB_NO = :pLAB_NO")
            .arg(sets.join(QStringLiteral(", "))));
    for (auto it = v.cbegin(); it != v.cend(); ++it)
        write.bind(QStringLiteral("p") + it.key(), it.value());
    write.bind(QStringLiteral("pRESI_NO"), resi);
    write.bind(QStringLiteral("pLAB_NO"), labNo);
    forms::bindAudit(write);
    write.exec();

    const labour::Writer writer { SessionEmpNo, LocalIP };
    const QString end = v.value(QStringLiteral("LAB_END_DATE"));
    labour::UpdateLabLogin(dbsDB(), labNo, v.value(QStringLiteral("LAB_K_NAME")), end, writer);
    database::MemberPerson member;
    member.memberNo = labour::MemberNoOf(labNo);
    member.name = v.value(QStringLiteral("LAB_K_NAME"));
    member.engName = v.value(QStringLiteral("LAB_E_NAME"));
    member.resiNo = resi;
    member.sex = v.value(QStringLiteral("LAB_SEX"));
    // The member record holds the department name and the contract type as text, so both are
    // derived from the codes just saved.
    member.postName = labour::HrDeptName(dbsDB(), v.value(QStringLiteral("WORK_AREA")));
    member.officePosition = labour::ContractListText(v.value(QStringLiteral("CONT_TYPE")));
    member.bgnDate = v.value(QStringLiteral("LAB_BGN_DATE"));
    member.endDate = end;
    labour::UpsertLabMember(dbsDB(), member, writer);
    // The values were written by the query above, so the edited row is dropped instead of posted.
    // Cancelling also refills the controls with the old values, which does no harm as v already
    // holds all that was needed.
    cdsQG010MS->cancel();
    dbsDB().commit();
    SaveOk = 1;
    // Reads the list again so that names, age and other computed columns match the saved data. A
    // labourer who no longer meets the search conditions drops out of it.
    openList(labNo);
}

// ---- Photos

int TfrmQGS040::ExportPhotos()
{
    // Returns -1 when the dates are refused, otherwise the number of photos that could not be
    // written, with 0 for full success.
    if (!checkDates())
        return -1;
    const labour::ListConditions c = conditions();
    // Labourers without a photo are left out. MAI and D are joined under the same aliases as in
    // openList because the same condition text is put into both queries.
    db::Query q(dbsDB(),
        QStringLiteral("SELECT MAI.LAB_NO, P.LAB_IMG FROM QG010MS MAI JOIN QG011DT P ON P.LAB_NO = MAI.LAB_NO "
                       "LEFT JOIN QA160MS D ON D.AFF_DEPT_CODE = MAI.WORK_AREA WHERE P.LAB_IMG IS NOT NULL AND %1 "
                       "ORDER BY MAI.LAB_NO")
            .arg(labour::ListConditionSql(c)));
    labour::BindListConditions(q, c);
    widgets::WaitWindowGuard wait(QStringLiteral("사진을 저장하고 있습니다."));
    q.exec();
    // A file is named only after a labourer number of 8 digits.
    const PhotoExportCount count = WritePhotoFiles(
        q, PhotoFolder, [](const QString &no) { return no.size() == 8 && labour::DigitsOf(no) == no; });
    SetStatusMsg(QStringLiteral("사진 %1건을 저장했습니다.").arg(count.written));
    return count.failed;
}

void TfrmQGS040::bbtSaveImgClick()
{
    const int failed = ExportPhotos();
    // Only a positive count gets this message: for -1 checkDates has already told the user, and
    // the number written stands in the status line.
    if (failed > 0)
        MsgBox(QStringLiteral("사진 %1건을 저장하지 못했습니다.").arg(failed), QStringLiteral("사진저장"), MsgError);
}
