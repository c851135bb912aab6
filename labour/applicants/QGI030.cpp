/*
 * Handles the job applications of one recruitment intake: HR searches them, codes schooling and
 * licences, sets the acceptance flag, prints, deletes and confirms them. A Settings value fixes
 * the table, the work forms and the permitted actions, so the same class can serve a screening or
 * an archive table. The constructor builds the controls, FormCreate wires them, and DoSearch fills
 * cdsDef, the data set that grid, detail pages, saving, printing and confirmation share. Code
 * fields go through setCode, which keeps a code, its name and the codes below it in step. Writes
 * address the current row by LAB_NO inside a transaction.
 */
#include "labour/applicants/QGI030.h"

#include "database/procs/common/LabourSql.h"
#include "database/procs/labour/applicants/ApplicantSql.h"
#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/forms/FormFocus.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Programs.h"
#include "framework/lib/Validation.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "labour/applicants/ApplicationViewers.h"
#include "labour/applicants/QGP031.h"
#include "labour/applicants/QGP032.h"
#include "platform/data/DataSet.h"
#include "platform/db/Like.h"
#include "platform/db/Query.h"
#include "platform/widgets/Dialogs.h"

#include <QFrame>
#include <QMenu>
#include <QScrollArea>
#include <QTabWidget>

using namespace insa;
using forms::Builder;

namespace {

// The positions are the case numbers of the switch in DoSearch: 0 adds no condition, 1 to 4 stand
// for the flags N, Y, X and A. Reordering the captions without the switch would search for the
// wrong flag.
const QStringList kFlags { "ALL", "미선택", "선택", "불가", "확정" };
// DoSearch goes by position here too: 1 applies maleDigits, 2 femaleDigits, and anything else
// leaves the sex open.
const QStringList kSexes { "ALL", "남", "여" };

} // namespace

// Collects what distinguishes this screen from another one built on the same class. Members not
// assigned here keep the defaults that Settings gives them.
TfrmQGI030::Settings TfrmQGI030::screeningSettings()
{
    Settings s;
    s.programId = QStringLiteral("QGI030");
    s.caption = QStringLiteral("인적사항일괄등록");
    s.table = QStringLiteral("QG910MS");
    s.photoTable = QStringLiteral("QG911DT");
    // "A/B" and "주말근무" list the same rows: every form but the four exact values.
    const QString other = QStringLiteral("A.WORK_FORM NOT IN ('사원', '계절직', '산학실습', '경기도우미')");
    // Each pair is a radio caption and the SQL condition behind it. DoSearch picks the pair by the
    // radio's index and pastes the condition into the WHERE clause as it stands, so it has to be
    // fixed SQL text over the alias A, not user input.
    s.forms = { { QStringLiteral("사원"), QStringLiteral("A.WORK_FORM LIKE '사원%'") },
        { QStringLiteral("A/B"), other }, { QStringLiteral("계절직"), QStringLiteral("A.WORK_FORM LIKE '계절직%'") },
        { QStringLiteral("주말근무"), other } };
    // Ready-made IN lists for the seventh digit of the resident number, kept as text because
    // DoSearch inserts them behind IN. With "('1', '3')" a number whose seventh digit is 3 is
    // found under "남".
    s.maleDigits = QStringLiteral("('1', '3')");
    s.femaleDigits = QStringLiteral("('2', '4')");
    // These captions double as keys: PrintParams and DoPrint compare them literally. A caption
    // that matches none of their named cases is printed as the interview sheet, so rewording one
    // here changes which report opens.
    s.printKinds = QStringList { "입사지원서", "자기소개서", "개인정보제공동의서", "면접표" };
    return s;
}

TfrmQGI030::TfrmQGI030(QWidget *parent)
    : TfrmQGI030(screeningSettings(), parent)
{
}

// Everything below reads m_settings, since the parameter has been moved from by then. The data set
// has to come first, because the grid and the detail fields bind to it, and buildDetail also fills
// m_codes, which FormCreate needs later.
TfrmQGI030::TfrmQGI030(Settings settings, QWidget *parent)
    : TfrmRecordForm(parent)
    , m_settings(std::move(settings))
{
    setObjectName(QStringLiteral("frm") + m_settings.programId);
    setWindowTitle(m_settings.caption);
    AllowAdd = 0;
    AllowPreview = 0;
    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    buildSearch();
    // The order counts: the leading columns are the ones setFixedColumns keeps in place, so a
    // column inserted near the front pushes another out of the fixed part.
    QVector<widgets::GridColumn> columns { { "ACCEPT_NAME", "채용", 50 }, { "LAB_NO", "접수번호", 70 },
        { "PRE_YN", "참석여부", 55 }, { "WRI_DATE2", "접수일시", 125 }, { "LAB_K_NAME", "성명", 60 },
        { "RESINO", "주민등록번호", 105 }, { "EMP_AGE", "나이", 35 }, { "SEX_TYPE", "성별", 35 },
        { "SCHL_EDUC_NAME_IN", "최종학교", 100 }, { "MJR_SUBJ_NAME_IN", "전공학과", 90 },
        { "SCHL_EDUC_DIV", "최종학력", 60 }, { "LAB_TEL", "전화번호", 95 }, { "LAB_MOBI", "휴대전화", 100 },
        { "WORK_AREA1", "지원부문1", 80 }, { "WORK_AREA2", "지원부문2", 80 }, { "WORK_AREA3", "지원부문3", 80 },
        { "WORK_DAY_FROM", "시작일", 75 }, { "WORK_DAY_TO", "마지막일", 75 }, { "PRE_DEPT", "예비부서", 80 },
        { "CNT_NO", "회차", 40 }, { "WISH_CNT", "희망회차", 55 }, { "CERT_NAME1", "자격사항1", 80 },
        { "CERT_NAME2", "자격사항2", 80 }, { "CERT_NAME3", "자격사항3", 80 }, { "CAREER", "경력", 35 },
        { "LIFE_AREA", "생활지역", 70 }, { "MIL_NAME", "병역", 50 }, { "TRAINING_YN", "연수유무", 55 },
        { "EQUIPMENT", "장비보유", 55 }, { "LAB_EMAIL", "E-MAIL", 120 }, { "LAB_RLF_YN", "보훈여부", 55 },
        { "LAB_OBS_YN", "장애여부", 55 }, { "LANG_NAME1", "외국어명1", 65 }, { "LANG_EXAM_NAME1", "시험종류1", 65 },
        { "LANG_PNT1", "취득점수1", 65 }, { "LANG_NAME2", "외국어명2", 65 }, { "LANG_EXAM_NAME2", "시험종류2", 65 },
        { "LANG_PNT2", "취득점수2", 65 }, { "LANG_NAME3", "외국어명3", 65 }, { "LANG_EXAM_NAME3", "시험종류3", 65 },
        { "LANG_PNT3", "취득점수3", 65 }, { "LANG_NAME4", "외국어명4", 65 }, { "LANG_EXAM_NAME4", "시험종류4", 65 },
        { "LANG_PNT4", "취득점수4", 65 }, { "HLTH_HGHT", "신장", 40 }, { "HLTH_WGHT", "체중", 40 } };
    if (m_settings.archiveColumns) {
        // No reception time and age; the resident number as stored, through its mask.
        columns.removeIf([](const widgets::GridColumn &c) { return c.field == "WRI_DATE2" || c.field == "EMP_AGE"; });
        // Swapping the field name alone keeps the heading, width and position of the column.
        for (widgets::GridColumn &c : columns)
            if (c.field == QLatin1String("RESINO"))
                c.field = QStringLiteral("RESI_NO");
    }
    rgrDef = Builder(panDisp).grid(QStringLiteral("rgrDef"), cdsDef, columns);
    // On the screening table the fixed columns run from "채용" to "성명". With archive columns "접수일시"
    // has been removed from among them, so "주민등록번호" moves up and becomes the fifth.
    rgrDef->setFixedColumns(5);
    SetRecordList(cdsDef, rgrDef);
    CloseRecordListsAtBrowseEnd();
    CloseEmptyList = false;
    buildDetail();

    Builder buttons(panButtons);
    bbtCreateData = buttons.button(QStringLiteral("bbtCreateData"), QStringLiteral("등록(F4)"));
    // Both buttons are inserted at index 1 below, this one first, so the later insert pushes it
    // right and "등록(F4)" ends up ahead of "전체".
    bbtCreateaAllData = buttons.button(QStringLiteral("bbtCreateaAllData"), QStringLiteral("전체"));
    // After the box "면접표", ahead of the toolbar.
    for (QWidget *b : { static_cast<QWidget *>(bbtCreateaAllData), static_cast<QWidget *>(bbtCreateData) })
        panButtons->contentLayout()->insertWidget(1, b);

    // The flag letter travels as the item's data, and FlagMenuClick receives that, not the
    // caption. The letter A of a confirmed application is not offered, and rows carrying it are
    // refused there.
    popFlag = new QMenu(this);
    popFlag->setObjectName(QStringLiteral("popFlag"));
    for (const auto &[flag, caption] :
        { std::pair { "N", "[N] 미선택" }, std::pair { "Y", "[Y] 선택" }, std::pair { "X", "[X] 불가" } }) {
        QAction *item = popFlag->addAction(QString::fromUtf8(caption));
        item->setData(QLatin1String(flag));
    }
}

// Lays the conditions out in three rows, each closed by a stretch so its fields stay to the left.
// No condition triggers a search by itself; DoSearch reads them all when it runs.
void TfrmQGI030::buildSearch()
{
    auto *rows = new QVBoxLayout;
    rows->setSpacing(2);
    panSearch->contentLayout()->addLayout(rows, 1);
    auto *first = new QHBoxLayout;
    rows->addLayout(first);
    Builder s(panSearch, first);
    cmbCHK_GISU = s.combo(QStringLiteral("cmbCHK_GISU"), QStringLiteral("모집기수"), {}, 90);
    QStringList forms;
    for (const auto &form : m_settings.forms)
        forms << form.first;
    // The captions keep the order of m_settings.forms, which lets DoSearch use the radio's index
    // to find the condition.
    rgpWORK_FORM = s.radioGroup(QStringLiteral("rgpWORK_FORM"), QStringLiteral("지원형태"), forms, int(forms.size()));
    rgpACCEPT_FLAG = s.radioGroup(QStringLiteral("rgpACCEPT_FLAG"), QStringLiteral("채용"), kFlags, 5);
    first->addStretch(1);
    auto *second = new QHBoxLayout;
    rows->addLayout(second);
    Builder t(panSearch, second);
    rgpSEX = t.radioGroup(QStringLiteral("rgpSEX"), QStringLiteral("성별"), kSexes, 3);
    edtSearchWORK_AREA = t.edit(QStringLiteral("edtSearchWORK_AREA"), QStringLiteral("지원부문"), 70);
    edtSearchNAME = t.edit(QStringLiteral("edtSearchNAME"), QStringLiteral("성    명"), 60);
    edtSearchCNT_NO = t.edit(QStringLiteral("edtSearchCNT_NO"), QStringLiteral("회차"), 35, 10);
    // The hyphen of the mask does no harm to the search: DoSearch reduces the text to its digits,
    // so a partly typed number can be searched for as well.
    medSearchRESINO = t.maskEdit(
        QStringLiteral("medSearchRESINO"), QStringLiteral("주민등록번호"), QStringLiteral("999999-9999999;0;_"));
    medSearchWORK_DATE = t.dateEdit(QStringLiteral("medSearchWORK_DATE"), QStringLiteral("시작일자"));
    second->addStretch(1);
    auto *third = new QHBoxLayout;
    rows->addLayout(third);
    Builder u(panSearch, third);
    rgpPrintKind = u.radioGroup(QStringLiteral("rgpPrintKind"), QStringLiteral("출력구분"), m_settings.printKinds,
        int(m_settings.printKinds.size()));
    third->addStretch(1);
}

// Builds one coded field: caption, code edit, look-up button and read-only name. The object names
// are a contract, for the other methods find the controls and the code by prefix plus field name.
// SCHS_CODE, for example, yields dedSCHS_CODE, ppwSCHS_CODE and, for its name, dedSCHL_NAME.
void TfrmQGI030::codeRow(QWidget *page, QBoxLayout *layout, const QString &caption, const CodeDef &def)
{
    Builder line(page, new QHBoxLayout);
    layout->addLayout(line.layout());
    line.label(QStringLiteral("lbl") + def.code, caption)->setFixedWidth(60);
    line.dbEdit(QStringLiteral("ded") + def.code, QString(), cdsDef, def.code, 55)->setMaxLength(10);
    line.add<TPopupBtn>(QStringLiteral("ppw") + def.code);
    line.dbEdit(QStringLiteral("ded") + def.name, QString(), cdsDef, def.name, 120)->setReadOnly(true);
    // Registration is what makes the field a code for codeOf, setCode and configureLookups. codeOf
    // hands out pointers into this list, so rows are added during construction and not while such
    // a pointer is in use.
    m_codes << def;
}

// Builds the four tabs of the detail side. Most fields are bound to cdsDef and follow the current
// row by themselves; the photo and the two work days are not, and cdsDefAfterScroll fills them.
void TfrmQGI030::buildDetail()
{
    panInput->setFixedWidth(340);
    pgcDetail = new QTabWidget(panInput);
    pgcDetail->setObjectName(QStringLiteral("pgcDetail"));
    panInput->contentLayout()->addWidget(pgcDetail, 1);
    // Makes a scrollable tab and returns its inner panel. The object name goes on the panel, not
    // on the scroll area, because FormCreate and DoEdit look the pages up by it.
    auto page = [this](const char *name, const QString &caption) {
        auto *scroll = new QScrollArea(pgcDetail);
        scroll->setWidgetResizable(true);
        auto *panel = new widgets::Panel(scroll);
        panel->setObjectName(QLatin1String(name));
        auto *layout = new QVBoxLayout(panel);
        layout->setSpacing(2);
        layout->setContentsMargins(2, 2, 2, 2);
        panel->setContentLayout(layout);
        scroll->setWidget(panel);
        pgcDetail->addTab(scroll, caption);
        return panel;
    };
    // The field name serves both the binding and the object name, "ded" plus field, which
    // ControlEnter and ControlExit take apart again. The captions are narrow literals in Korean,
    // hence fromUtf8.
    auto edit = [this](Builder &b, const char *field, const char *caption, int width = 0) {
        return b.dbEdit(QStringLiteral("ded") + QLatin1String(field), QString::fromUtf8(caption), cdsDef,
            QLatin1String(field), width);
    };

    // The application.
    widgets::Panel *top = page("panApplicant", QStringLiteral("지원자"));
    Builder in(top);
    in.captionWidth(80);
    Builder photoRow = in.row();
    imgLAB_IMG = photoRow.label(QStringLiteral("imgLAB_IMG"), QString());
    imgLAB_IMG->setFixedSize(90, 120);
    // Scaling stretches a photo of whatever size to the fixed frame, so the layout does not shift
    // from one applicant to the next.
    imgLAB_IMG->setScaledContents(true);
    imgLAB_IMG->setFrameShape(QFrame::Box);
    edit(in, "TRAINING_YN", "영어회화가능여부", 40)->setReadOnly(true);
    edit(in, "LAB_NO", "접수번호", 80)->setReadOnly(true);
    edit(in, "LAB_K_NAME", "성     명", 100);
    edit(in, "WORK_AREA1", "지원부문");
    edit(in, "WORK_AREA2", "");
    edit(in, "WORK_AREA3", "");
    // The two dates have no field binding: cdsDefAfterScroll shows them and ControlExit writes
    // them back after checking them.
    medWORK_DAY_FROM = in.dateEdit(QStringLiteral("medWORK_DAY_FROM"), QStringLiteral("시작일자"));
    medWORK_DAY_TO = in.dateEdit(QStringLiteral("medWORK_DAY_TO"), QStringLiteral("종료 일자"));
    edit(in, "LIFE_AREA", "생활지역");
    edit(in, "CAR_JOB", "경력사항");
    edit(in, "LAB_EMAIL", "E - MAIL");
    edit(in, "LAB_TEL", "전화번호", 110);
    edit(in, "LAB_MOBI", "휴 대 폰", 110)->setMaxLength(20);
    Builder body = in.row();
    body.dbEdit(QStringLiteral("dedHLTH_HGHT"), QStringLiteral("신    장"), cdsDef, QStringLiteral("HLTH_HGHT"), 40);
    body.label(QStringLiteral("lblCm"), QStringLiteral("cm"));
    body.dbEdit(QStringLiteral("dedHLTH_WGHT"), QStringLiteral("체    중"), cdsDef, QStringLiteral("HLTH_WGHT"), 40);
    body.label(QStringLiteral("lblKg"), QStringLiteral("Kg"));
    Builder eyes = in.row();
    eyes.dbEdit(QStringLiteral("dedHLTH_EYE_L"), QStringLiteral("시력(좌)"), cdsDef, QStringLiteral("HLTH_EYE_L"), 40);
    eyes.dbEdit(QStringLiteral("dedHLTH_EYE_R"), QStringLiteral("시력(우)"), cdsDef, QStringLiteral("HLTH_EYE_R"), 40);
    edit(in, "LAB_RLF_YN", "보훈여부", 40);
    edit(in, "LAB_OBS_YN", "장애여부", 40);
    edit(in, "PRE_DEPT", "예비부서")->setMaxLength(50);
    edit(in, "CNT_NO", "회    차", 60)->setMaxLength(10);
    // The two kinds of table differ in one attendance field, so each shows its own here.
    if (m_settings.archiveColumns)
        edit(in, "WISH_CNT", "희망회차", 60);
    else
        edit(in, "PRE_YN", "참석여부", 60);
    edit(in, "EQUIPMENT", "장비보유", 80);

    // Schooling: coded by HR, and what the applicant entered.
    widgets::Panel *school = page("panSchool", QStringLiteral("학력"));
    auto *schoolLayout = qobject_cast<QBoxLayout *>(school->contentLayout());
    // The values of a CodeDef are, in order, the code field, its name field, the look-up kind, the
    // code group, the parents and the dependants. Kind 0 looks in a code group such as Q028; the
    // kinds from 2 up have no group and are narrowed by their parents instead.
    codeRow(school, schoolLayout, QStringLiteral("학    력"), { "SCHS_CODE", "SCHL_NAME", 0, "Q028", {}, {} });
    codeRow(school, schoolLayout, QStringLiteral("학교종류"),
        { "SCHL_CLAS_CODE", "SCHL_CLAS_NAME", 0, "Q064", {}, { "SCHL_AREA_CODE", "SCHL_EDUC_CODE" } });
    codeRow(school, schoolLayout, QStringLiteral("학교지역"),
        { "SCHL_AREA_CODE", "SCHL_AREA_NAME", 0, "Q063", {}, { "SCHL_EDUC_CODE" } });
    // The order of the parents matters: lookupPressed pairs the first with pEDUC_CLAS and the
    // second with pAREA_CODE, and lookupChosen fills them by the same positions.
    codeRow(school, schoolLayout, QStringLiteral("학    교"),
        { "SCHL_EDUC_CODE", "SCHL_EDUC_NAME", 2, {}, { "SCHL_CLAS_CODE", "SCHL_AREA_CODE" }, {} });
    codeRow(school, schoolLayout, QStringLiteral("계열"),
        { "MJR_CLAS_CODE", "MJR_CLAS_NAME", 0, "Q065", {}, { "MJR_COUR_CODE", "MJR_SUBJ_CODE" } });
    codeRow(school, schoolLayout, QStringLiteral("분류"),
        { "MJR_COUR_CODE", "MJR_COUR_NAME", 3, {}, { "MJR_CLAS_CODE" }, { "MJR_SUBJ_CODE" } });
    codeRow(school, schoolLayout, QStringLiteral("학과"),
        { "MJR_SUBJ_CODE", "MJR_SUBJ_NAME", 4, {}, { "MJR_CLAS_CODE", "MJR_COUR_CODE" }, {} });
    Builder remark(school);
    remark.captionWidth(60);
    remark.dbMemo(QStringLiteral("dmmLAB_REM"), QStringLiteral("특이사항"), cdsDef, QStringLiteral("LAB_REM"), 50);
    remark.label(QStringLiteral("lblEntered"), QStringLiteral("입력사항"));
    for (const auto &[field, caption] : { std::pair { "SCHL_EDUC_DIV", "학    력" },
             std::pair { "SCHL_CLAS_NAME_IN", "학교종류" }, std::pair { "SCHL_AREA_NAME_IN", "학교지역" },
             std::pair { "SCHL_EDUC_NAME_IN", "학 교 명" }, std::pair { "MJR_SUBJ_NAME_IN", "전공학과" } })
        edit(remark, field, caption)->setReadOnly(true);

    // Licences: the typed name and the three codes of each slot.
    widgets::Panel *licences = page("panLicence", QStringLiteral("자격사항"));
    auto *licenceLayout = qobject_cast<QBoxLayout *>(licences->contentLayout());
    // The slot number is part of each field name: n = 3 gives LICE_CLAS3_CODE, LICE_SPEC3_CODE and
    // LICE_CERT3_CODE. DoSave builds its column list with the same range, so the two loops have to
    // change together.
    for (int n = 1; n <= 5; ++n) {
        Builder name(licences, new QHBoxLayout);
        licenceLayout->addLayout(name.layout());
        name.label(QStringLiteral("lblCERT_NAME%1").arg(n), QStringLiteral("자격%1").arg(n))->setFixedWidth(60);
        name.dbEdit(
                QStringLiteral("dedCERT_NAME%1").arg(n), QString(), cdsDef, QStringLiteral("CERT_NAME%1").arg(n), 180)
            ->setReadOnly(true);
        const QString clas = QStringLiteral("LICE_CLAS%1_CODE").arg(n);
        const QString spec = QStringLiteral("LICE_SPEC%1_CODE").arg(n);
        const QString cert = QStringLiteral("LICE_CERT%1_CODE").arg(n);
        // Class, field and licence form a chain within one slot: changing the class affects the
        // two below it, changing the field affects the licence, and other slots are untouched.
        codeRow(licences, licenceLayout, QStringLiteral("구분"),
            { clas, QStringLiteral("LICE_CLAS%1_NAME").arg(n), 0, "Q066", {}, { spec, cert } });
        codeRow(licences, licenceLayout, QStringLiteral("분야"),
            { spec, QStringLiteral("LICE_SPEC%1_NAME").arg(n), 5, {}, { clas }, { cert } });
        codeRow(licences, licenceLayout, QStringLiteral("자격"),
            { cert, QStringLiteral("LICE_CERT%1_NAME").arg(n), 6, {}, { clas, spec }, {} });
    }

    // Languages.
    widgets::Panel *languages = page("panLanguage", QStringLiteral("외국어"));
    Builder lang(languages);
    lang.captionWidth(60);
    for (int n = 1; n <= 4; ++n) {
        Builder line = lang.row();
        line.dbEdit(QStringLiteral("dedLANG_NAME%1").arg(n), QStringLiteral("외국어명"), cdsDef,
                QStringLiteral("LANG_NAME%1").arg(n), 50)
            ->setReadOnly(true);
        line.dbEdit(QStringLiteral("dedLANG_EXAM_NAME%1").arg(n), QStringLiteral("시험종류"), cdsDef,
                QStringLiteral("LANG_EXAM_NAME%1").arg(n), 60)
            ->setReadOnly(true);
        line.dbEdit(QStringLiteral("dedLANG_PNT%1").arg(n), QStringLiteral("취득점수"), cdsDef,
                QStringLiteral("LANG_PNT%1").arg(n), 40)
            ->setReadOnly(true);
    }
    // Without the closing stretch a page taller than its rows would spread them apart.
    for (widgets::Panel *p : { top, school, licences, languages })
        qobject_cast<QBoxLayout *>(p->contentLayout())->addStretch(1);
}

// Finishes what the constructor built: it hooks the controls, connects the signals and sets the
// opening state. The base runs first, and the lookups are configured once all code rows exist.
void TfrmQGI030::FormCreate()
{
    TfrmRecordForm::FormCreate();
    InitFormControls(this);
    bbtAdd->hide();
    bbtPreview->hide();
    // The framework's Excel box is reused for printing: its check box chkExcelAllData tells
    // PrintParams to leave the application number empty and so cover every applicant.
    grpExcel->setTitle(QStringLiteral("면접표"));
    grpExcel->show();
    // The names are those given to the pages in buildDetail. A page added there needs an entry
    // here as well, or its controls are not hooked.
    for (const char *name : { "panApplicant", "panSchool", "panLicence", "panLanguage" })
        ApplyToControls(Component(QLatin1String(name)), ControlOp::Hook);
    configureLookups();
    rgrDef->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position of a context menu request on a scrolling view is relative to its viewport, so
    // it is mapped from there; mapping from the grid itself would shift the menu by the headers.
    connect(rgrDef, &QWidget::customContextMenuRequested, this,
        [this](const QPoint &at) { popFlag->popup(rgrDef->viewport()->mapToGlobal(at)); });
    connect(popFlag, &QMenu::triggered, this,
        widgets::handler(this, [this](QAction *item) { FlagMenuClick(item->data().toString()); }));
    connect(rgrDef, &widgets::Grid::titleClicked, this, widgets::handler(this, &TfrmQGI030::rgrDefTitleClick));
    connect(bbtCreateData, &QPushButton::clicked, this, widgets::handler(this, &TfrmQGI030::bbtCreateDataClick));
    connect(
        bbtCreateaAllData, &QPushButton::clicked, this, widgets::handler(this, &TfrmQGI030::bbtCreateaAllDataClick));

    rgpACCEPT_FLAG->setItemIndex(0);
    // The preselected form is found by caption because its position depends on the settings. If
    // the settings have no such form, nothing is selected here, and with no selection DoSearch
    // adds no form condition.
    for (int i = 0; i < m_settings.forms.size(); ++i)
        if (m_settings.forms.at(i).first == QStringLiteral("계절직"))
            rgpWORK_FORM->setItemIndex(i);
    rgpSEX->setItemIndex(0);
    rgpPrintKind->setItemIndex(0);
    // Confirmation needs a list to work on, so both buttons stay off until DoSearch turns them on;
    // BrowsingEnded turns them off again.
    bbtCreateData->setEnabled(false);
    bbtCreateaAllData->setEnabled(false);
    if (!m_settings.confirms) {
        bbtCreateData->hide();
        bbtCreateaAllData->hide();
    }
    if (!m_settings.exports) {
        AllowExcel = 0;
        bbtExcel->hide();
    }
    cmbCHK_GISU->addItems(IntakeList());
    // Adding items to an empty combo box selects the first one. Resetting the index makes the user
    // choose the intake.
    cmbCHK_GISU->setCurrentIndex(-1);
    refresh();
}

// Decides which intakes the user may pick. A list set up for this program and employee wins, in
// its own sort order. Failing that, a user with the affiliation right gets every intake found in
// the table, in descending order, and anyone else gets an empty list.
QStringList TfrmQGI030::IntakeList() const
{
    db::Query configured(dbsDB(),
        QStringLiteral("SELECT CHK_GISU FROM QG920MS WHERE PROGRAM_ID = :pPROGRAM_ID AND EMP_NO = :pEMP_NO "
                       "ORDER BY SORT_ORD, CHK_GISU"));
    configured.bind(QStringLiteral("pEMP_NO"), SessionEmpNo).bind(QStringLiteral("pPROGRAM_ID"), m_settings.programId);
    configured.exec();
    QStringList intakes;
    while (configured.next())
        intakes << configured.str(0);
    if (!intakes.isEmpty() || !HasDeptRight(RightAffiliation, QString()))
        return intakes;
    // A table name cannot be a bind parameter, so it is put into the text; it comes from the
    // settings and not from input.
    db::Query all(dbsDB(),
        QStringLiteral("SELECT DISTINCT CHK_GISU FROM %1 WHERE CHK_GISU IS NOT NULL ORDER BY CHK_GISU DESC")
            .arg(m_settings.table));
    all.exec();
    while (all.next())
        intakes << all.str(0);
    return intakes;
}

// ---- Look-ups

const TfrmQGI030::CodeDef *TfrmQGI030::codeOf(const QString &field) const
{
    for (const CodeDef &def : m_codes)
        if (def.code == field)
            return &def;
    return nullptr;
}

// Gives each button made by codeRow its query and its two handlers: the press fills the parameters
// before the look-up, the click takes over the result. Both handlers capture their own copy of the
// definition, so they do not depend on where m_codes keeps it.
void TfrmQGI030::configureLookups()
{
    for (const CodeDef &def : std::as_const(m_codes)) {
        auto *button = Component<TPopupBtn>(QStringLiteral("ppw") + def.code);
        SetCodePopup(button, def.kind, def.head, {}, 0);
        // This copies the SQL that SetCodePopup has just put on the button, so it has to follow
        // that call.
        button->setLinkSQL(button->SQL());
        button->OnMouseUp = [this, def](QObject *) { lookupPressed(def); };
        button->OnClick = [this, def](QObject *) { lookupChosen(def); };
    }
}

void TfrmQGI030::lookupPressed(const CodeDef &def)
{
    // The levels above go to the look-up; the code itself lists every entry under them.
    auto *button = Component<TPopupBtn>(QStringLiteral("ppw") + def.code);
    // Parameters keep their values between look-ups. Without emptying them, the code ControlExit
    // sets for a typed entry would still narrow the list the next time the button is pressed.
    for (int i = 0; i < button->Params.count(); ++i)
        button->Params.setValue(i, QString());
    // These are the query's names for the levels above, the upper one first. Kind 3 has one parent
    // and uses just pCLAS_CODE, while kind 4 has two and fills pCOUR_CODE as well.
    const QStringList names = def.kind == 2 ? QStringList { "pEDUC_CLAS", "pAREA_CODE" }
        : def.kind == 3 || def.kind == 4    ? QStringList { "pCLAS_CODE", "pCOUR_CODE" }
                                            : QStringList { "pCERT_CLAS", "pSPEC_CODE" };
    // A definition may have at most two parents, as each name list has two entries. Kind 0 stands
    // alone and passes nothing.
    if (def.kind >= 2)
        for (int i = 0; i < def.parents.size(); ++i)
            button->Params.setValue(names.at(i), value(def.parents.at(i)));
}

// Moves the chosen row into the record. Parents are written before the code itself, since setCode
// on a changed parent may empty everything below it: writing the school first and its kind
// afterwards would wipe the school again.
void TfrmQGI030::lookupChosen(const CodeDef &def)
{
    auto *button = Component<TPopupBtn>(QStringLiteral("ppw") + def.code);
    const QStringList r = button->ReturnValue;
    // A cancelled window, an empty result or a record not being edited leaves the fields as they
    // are.
    if (button->ModalResult != mrOk || r.isEmpty() || !cdsDef->isEditing())
        return;
    // Reading past the end of the row gives an empty string, so a short result does not break the
    // cases below.
    auto at = [&r](int i) { return r.value(i).trimmed(); };
    // A window accepted on an empty list hands back no code.
    if (r.join(QString()).trimmed().isEmpty())
        return;
    // The kinds return their columns in different orders, so each case maps positions to fields.
    // For kind 2, a row of name, 1, kind name, 02, area name, S7 sets the kind to 1, then the area
    // to 02, and last the school to S7.
    switch (def.kind) {
    case 2: // name, kind, kind name, area, area name, school
        setCode(def.parents.at(0), at(1), at(2));
        setCode(def.parents.at(1), at(3), at(4));
        setCode(def.code, at(5), at(0));
        break;
    case 3: // field, field name, course, course name
    case 5:
        setCode(def.parents.at(0), at(0), at(1));
        setCode(def.code, at(2), at(3));
        break;
    case 4: // subject name, field, field name, course, course name, subject
        setCode(def.parents.at(0), at(1), at(2));
        setCode(def.parents.at(1), at(3), at(4));
        setCode(def.code, at(5), at(0));
        break;
    case 6: // class, class name, field, field name, licence, licence name
        setCode(def.parents.at(0), at(0), at(1));
        setCode(def.parents.at(1), at(2), at(3));
        setCode(def.code, at(4), at(5));
        break;
    // Counting from the end works for rows of different width: with three columns the code is
    // taken from index 1 and the name from index 2.
    default: // code second to last, name last
        setCode(def.code, at(r.size() - 2), at(r.size() - 1));
        break;
    }
}

// Writes a code together with its name and, where the settings ask for it, empties what hangs
// below. It does nothing for a field that codeRow did not register or outside an edit.
void TfrmQGI030::setCode(const QString &code, const QString &newValue, const QString &name)
{
    const CodeDef *def = codeOf(code);
    if (!def || !cdsDef->isEditing())
        return;
    // The comparison needs the old value, so it precedes the write. The call recurses down the
    // chain: a new school kind empties the area, which in turn empties the school. It ends because
    // dependants point only downwards. Choosing the same code again keeps the lower levels and
    // just renews the name.
    if (m_settings.clearsDependants && cdsDef->fieldByName(code).asString() != newValue)
        for (const QString &dependant : def->dependants)
            setCode(dependant, QString(), QString());
    cdsDef->fieldByName(code).setAsString(newValue);
    cdsDef->fieldByName(def->name).setAsString(name);
}

// ---- Hooks of the controls

void TfrmQGI030::ControlEnter(QWidget *control)
{
    TfrmRecordForm::ControlEnter(control);
    const QString name = control->objectName();
    // Keeps the code as it was on entry so that ControlExit can tell an edit from a mere visit.
    // Other controls, name fields such as dedSCHL_NAME included, leave it empty because codeOf
    // does not know them.
    m_enterValue
        = name.startsWith(QLatin1String("ded")) && codeOf(name.mid(3)) && rowShown() ? value(name.mid(3)) : QString();
}

// Work days go into their fields; a changed code clears the codes below it and looks itself up.
void TfrmQGI030::ControlExit(QWidget *control)
{
    TfrmRecordForm::ControlExit(control);
    const QString name = control->objectName();
    // Leaving a control matters just while a record is being edited, which is Mode 2; when
    // browsing, the checks and look-ups below must not touch the row.
    if (Mode != 2 || !cdsDef->isEditing())
        return;
    if (auto *edit = qobject_cast<widgets::MaskEdit *>(control);
        edit && (edit == medWORK_DAY_FROM || edit == medWORK_DAY_TO)) {
        // A date that is incomplete or impossible is stored as empty, so the field holds a valid
        // date or nothing.
        cdsDef->fieldByName(edit == medWORK_DAY_FROM ? QStringLiteral("WORK_DAY_FROM") : QStringLiteral("WORK_DAY_TO"))
            .setAsString(IsValidDate(edit->text(), false) ? edit->text() : QString());
        return;
    }
    const CodeDef *def = name.startsWith(QLatin1String("ded")) ? codeOf(name.mid(3)) : nullptr;
    if (!def)
        return;
    // Makes the bound edit hand its text to the field now; otherwise value() below could still
    // return the old code.
    Q_EMIT cdsDef->updateRecord();
    const QString typed = value(def->code).trimmed();
    // An unchanged code ends here, which keeps its name and the codes below it and avoids a
    // needless look-up.
    if (typed == m_enterValue)
        return;
    // A changed code: its name and the codes below it go; a typed code is looked up.
    cdsDef->fieldByName(def->code).setAsString(m_enterValue);
    // The line above puts the old code back for a reason: the edit has already written the typed
    // text, so setCode would see equal values and leave the codes below untouched. With the old
    // one restored, going from 10 to 20 counts as a change and clears them.
    setCode(def->code, typed, QString());
    // Makes the typed code the new starting point, so a second exit without a change, such as the
    // one DoSave forces, does not look it up again.
    m_enterValue = typed;
    if (typed.isEmpty())
        return;
    // The typed code looks itself up: one match fills it, several open the look-up window.
    auto *button = Component<TPopupBtn>(QStringLiteral("ppw") + def->code);
    // This comes before the code's own parameter is set, because it empties all parameters before
    // filling in the parents.
    lookupPressed(*def);
    // The parameter that takes the typed code differs by kind. One name can play two parts:
    // pCOUR_CODE is the code itself for kind 3 but a parent for kind 4, and pSPEC_CODE does the
    // same for kinds 5 and 6.
    const QString own = def->kind == 0 ? QStringLiteral("pCODE_NO")
        : def->kind == 2               ? QStringLiteral("pEDUC_CODE")
        : def->kind == 3               ? QStringLiteral("pCOUR_CODE")
        : def->kind == 4               ? QStringLiteral("pSUBJ_CODE")
        : def->kind == 5               ? QStringLiteral("pSPEC_CODE")
                                       : QStringLiteral("pCERT_CODE");
    button->Params.setValue(own, typed);
    button->PopupClick(button);
}

void TfrmQGI030::ControlKeyDown(QWidget *control, int &key, Qt::KeyboardModifiers shift)
{
    // The base handles the key first. After that the main and the keypad Enter are treated alike,
    // limited to controls inside panSearch, and the search goes through the button so that its
    // disabled state counts.
    TfrmRecordForm::ControlKeyDown(control, key, shift);
    // Enter in a search condition searches.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && panSearch->isAncestorOf(control) && bbtSearch->isEnabled())
        bbtSearch->click();
}

// ---- Search and the current row

void TfrmQGI030::DoSearch()
{
    // Conditions are gathered as a list and their values separately in binds. The intake is a
    // fixed first entry, so the WHERE clause is never empty.
    QStringList where { QStringLiteral("A.CHK_GISU = :pCHK_GISU") };
    // With no form selected the index lies outside the list, and applications of every form are
    // found.
    if (const int form = rgpWORK_FORM->itemIndex(); form >= 0 && form < m_settings.forms.size())
        where << m_settings.forms.at(form).second;
    // The cases follow kFlags. A row that has never been flagged holds null and counts as "미선택",
    // which an equality test alone would miss.
    switch (rgpACCEPT_FLAG->itemIndex()) {
    case 1:
        where << QStringLiteral("(A.ACCEPT_FLAG = 'N' OR A.ACCEPT_FLAG IS NULL)");
        break;
    case 2:
        where << QStringLiteral("A.ACCEPT_FLAG = 'Y'");
        break;
    case 3:
        where << QStringLiteral("A.ACCEPT_FLAG = 'X'");
        break;
    case 4:
        where << QStringLiteral("A.ACCEPT_FLAG = 'A'");
        break;
    default:
        break;
    }
    // This is an SQL expression giving the resident number's digits, not a column, so it can serve
    // in SUBSTR for the sex as well as in the LIKE further down.
    const QString resi = QLatin1String(labour::kApplicationResidentDigits);
    if (rgpSEX->itemIndex() == 1)
        where << QStringLiteral("SUBSTR(%1, 7, 1) IN %2").arg(resi, m_settings.maleDigits);
    else if (rgpSEX->itemIndex() == 2)
        where << QStringLiteral("SUBSTR(%1, 7, 1) IN %2").arg(resi, m_settings.femaleDigits);
    // The current date comes from the database server, so the clock of the workstation has no
    // influence.
    QVariantMap binds { { QStringLiteral("pCHK_GISU"), cmbCHK_GISU->currentText().trimmed() },
        { QStringLiteral("pTODAY"), dbsDB().serverDate() } };
    // Adds a "contains" condition unless the text is empty. Condition and value are added
    // together, and the escape clause belongs to the pattern that likeContains builds.
    auto contains = [&](const QString &text, const QString &column, const QString &param) {
        if (text.isEmpty())
            return;
        where << QStringLiteral("%1 LIKE :%2 %3").arg(column, param, QLatin1String(db::kLikeEscape));
        binds.insert(param, db::likeContains(text));
    };
    contains(edtSearchWORK_AREA->text().trimmed(), QStringLiteral("A.WORK_AREA1"), QStringLiteral("pWORK_AREA"));
    contains(edtSearchNAME->text().trimmed(), QStringLiteral("A.LAB_K_NAME"), QStringLiteral("pNAME"));
    // The text is cut at 13 digits, the length of a resident number, so the mask's hyphen and
    // blanks do not take part in the comparison.
    contains(labour::DigitsOf(medSearchRESINO->text()).left(13), resi, QStringLiteral("pRESINO"));
    // turnContains chooses how the turn is compared: typing 1 then also finds 10 and 21, while the
    // exact comparison finds turn 1 alone.
    if (const QString turn = edtSearchCNT_NO->text().trimmed(); m_settings.turnContains)
        contains(turn, QStringLiteral("A.CNT_NO"), QStringLiteral("pCNT_NO"));
    else if (!turn.isEmpty()) {
        where << QStringLiteral("A.CNT_NO = :pCNT_NO");
        binds.insert(QStringLiteral("pCNT_NO"), turn);
    }
    QString order = QStringLiteral("A.LAB_NO");
    // A single digit in the date is enough to apply the condition; a text that is no valid date
    // counts as 1900-01-01. Rows starting on or before the date are listed, latest start first and
    // then by number, instead of by number alone.
    if (!labour::DigitsOf(medSearchWORK_DATE->text()).isEmpty()) {
        const QString start = IsValidDate(medSearchWORK_DATE->text(), false) ? medSearchWORK_DATE->text()
                                                                             : QStringLiteral("1900-01-01");
        where << QStringLiteral("A.WORK_DAY_FROM <= :pWORK_DATE");
        binds.insert(QStringLiteral("pWORK_DATE"), start);
        order = QStringLiteral("A.WORK_DAY_FROM DESC, A.LAB_NO");
    }
    // The old rows and the old query are closed before the new statement is prepared on the same
    // objects.
    cdsDef->close();
    qryQuery->close();
    labour::ApplicationSqlOptions options;
    options.table = m_settings.table;
    options.archive = m_settings.archiveColumns;
    qryQuery->prepare(labour::ApplicationSelectSql(options) + QStringLiteral(" WHERE ")
        + where.join(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY ") + order);
    // Which parameters the statement has depends on the options and the conditions, so a value
    // without a matching parameter, possibly pTODAY, is passed over.
    for (auto it = binds.begin(); it != binds.end(); ++it)
        if (qryQuery->hasParam(it.key()))
            qryQuery->bind(it.key(), it.value());
    qryQuery->exec();
    // The rows move from the query into cdsDef, which everything else works on, so the query can
    // be closed at once.
    cdsDef->open(*qryQuery);
    qryQuery->close();
    // Depending on the options the select may lack a field, and the check for null lets both table
    // kinds share these lines. The mask affects how the value is shown.
    if (data::Field *f = cdsDef->findField(QStringLiteral("LAB_TEL")))
        f->setEditMask(QStringLiteral("999-999-9999;0;"));
    if (data::Field *f = cdsDef->findField(QStringLiteral("RESI_NO")))
        f->setEditMask(QStringLiteral("999999-9999999;0;"));
    m_searched = true;
    // Called by hand so that the dates and the photo match the first row of the new list, or are
    // emptied if nothing was found.
    cdsDefAfterScroll();
    // Both buttons are enabled before refresh on purpose: it ends in SetButtonState, which takes
    // them away again from users who may not confirm. The other way round they would stay enabled
    // for everyone.
    bbtCreateData->setEnabled(true);
    bbtCreateaAllData->setEnabled(true);
    refresh();
}

// Runs after a confirmation, so that the list shows what the table now holds.
void TfrmQGI030::openList()
{
    // Searching again keeps the screen's conditions.
    DoSearch();
}

// Brings the record count and the buttons in line with the data set; a closed one counts as 0
// records.
void TfrmQGI030::refresh()
{
    RecordCount = cdsDef->isActive() ? cdsDef->recordCount() : 0;
    ShowRecordCount(RecordCount, cdsDef, this, nullptr, false);
    SetButtonState();
}

// Adds to the base's rules the one for confirming. It takes the two buttons away but never enables
// them, which is left to DoSearch, so calling it at any time cannot offer confirmation too early.
void TfrmQGI030::SetButtonState()
{
    TfrmRecordForm::SetButtonState();
    // Confirmation is for the personnel department.
    if (!m_settings.confirms || !HasDeptRight(RightAffiliation, QString())) {
        if (bbtCreateData)
            bbtCreateData->setEnabled(false);
        if (bbtCreateaAllData)
            bbtCreateaAllData->setEnabled(false);
    }
}

// The common guard of the actions below: a closed data set and an empty one both mean there is no
// row to work on.
bool TfrmQGI030::rowShown() const
{
    return cdsDef->isActive() && !cdsDef->isEmpty();
}

// Returns an empty string when there is no row or no such field, so callers need no checks of
// their own but cannot tell those cases from an empty value.
QString TfrmQGI030::value(const QString &field) const
{
    if (!rowShown())
        return QString();
    const data::Field *f = cdsDef->findField(field);
    return f ? f->asString() : QString();
}

// Refreshes what is not bound to cdsDef. With no row, value() returns empty strings, so the same
// lines also clear the dates and ask for the photo of an empty number.
void TfrmQGI030::cdsDefAfterScroll()
{
    medWORK_DAY_FROM->setText(value(QStringLiteral("WORK_DAY_FROM")));
    medWORK_DAY_TO->setText(value(QStringLiteral("WORK_DAY_TO")));
    LoadLabPhoto(value(QStringLiteral("LAB_NO")), imgLAB_IMG);
    if (Mode != 0)
        SetButtonState();
}

// Sorting is held back during an edit, because it would reorder the rows around an open record.
void TfrmQGI030::rgrDefTitleClick(int column)
{
    if (cdsDef->isActive() && !cdsDef->isEditing())
        cdsDef->setIndexFieldNames(rgrDef->column(column).field);
}

// Copies the row as texts keyed by field name, the form in which confirmCurrent passes an
// applicant on. Without a row the result is empty.
labour::ApplicantValues TfrmQGI030::CurrentValues() const
{
    labour::ApplicantValues values;
    if (!rowShown())
        return values;
    for (const QString &name : cdsDef->fieldNames())
        values.insert(name, cdsDef->fieldByName(name).asString());
    return values;
}

// ---- Flag menu, edit, save, cancel, delete

namespace {

// The carriage return breaks the line in the message box. With the flag name "확정" and "수정" as the
// action, the text says that the application is already registered and cannot be changed.
QString confirmedText(const QString &flagName, const QString &what)
{
    return QStringLiteral("확정여부가 : [") + flagName + QStringLiteral("] \r은 이미 등록되었습니다. ") + what
        + QStringLiteral("할 수 없습니다");
}

} // namespace

// Sets the flag at once in the table, without waiting for a save. It can be used while browsing
// and during an edit: when browsing it opens and closes its own edit, during an edit it leaves the
// record open so that other pending changes survive.
void TfrmQGI030::FlagMenuClick(const QString &flag)
{
    if (!rowShown())
        return;
    if (!cdsDef->isEditing())
        cdsDef->edit();
    if (value(QStringLiteral("ACCEPT_FLAG")) == QLatin1String("A")) {
        MsgBox(confirmedText(value(QStringLiteral("ACCEPT_NAME")), QStringLiteral("수정")), QStringLiteral("불가"),
            MsgError);
        // Undoes the edit opened above. In Mode 2 the edit belongs to the user, and cancelling it
        // would throw away their input.
        if (Mode != 2)
            cdsDef->cancel();
        return;
    }
    const QString caption = flag == QLatin1String("Y") ? QStringLiteral("선택")
        : flag == QLatin1String("X")                   ? QStringLiteral("불가")
                                                       : QStringLiteral("미선택");
    // Flag and caption are set as a pair, since the grid shows ACCEPT_NAME and would otherwise
    // keep the old caption until the next search.
    cdsDef->fieldByName(QStringLiteral("ACCEPT_FLAG")).setAsString(flag);
    cdsDef->fieldByName(QStringLiteral("ACCEPT_NAME")).setAsString(caption);
    // Stays 0 until the commit has gone through, so a failure on the way is not reported as saved.
    SaveOk = 0;
    dbsDB().beginIfNone();
    db::Query q(dbsDB(),
        QStringLiteral("UPDATE %1 SET ACCEPT_FLAG = :pACCEPT_FLAG, U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, "
                       "U_IP = :pU_IP WHERE LAB_NO = :pLAB_NO")
            .arg(m_settings.table));
    q.bind(QStringLiteral("pACCEPT_FLAG"), flag).bind(QStringLiteral("pLAB_NO"), value(QStringLiteral("LAB_NO")));
    // Supplies the employee, date and address parameters that the statement above names.
    forms::bindAudit(q);
    q.exec();
    dbsDB().commit();
    SaveOk = 1;
    if (Mode != 2)
        cdsDef->post();
}

// Without a row there is nothing to edit, so the form goes to Mode 1 and the buttons are set for
// it.
void TfrmQGI030::DoEdit()
{
    if (!rowShown()) {
        Mode = 1;
        SetButtonState();
        return;
    }
    // The first tab has to be in front before the focus is moved to a field on it.
    pgcDetail->setCurrentIndex(0);
    TfrmRecordForm::DoEdit();
    forms::focusFirstIn(Component(QStringLiteral("panApplicant")));
}

void TfrmQGI030::DoSave()
{
    // Saving by shortcut does not move the focus, so the field being typed in has not been left
    // yet. Running its exit by hand stores a work day or looks up a typed code before the record
    // is written.
    if (QWidget *focused = focusWidget(); focused && isAncestorOf(focused))
        ControlExit(focused);
    if (!cdsDef->isEditing())
        return;
    Q_EMIT cdsDef->updateRecord();
    dbsDB().beginIfNone();
    // Each name serves three times: as table column, as field of cdsDef and, with a p in front, as
    // parameter. PRE_DEPT becomes "PRE_DEPT = :pPRE_DEPT", bound from the field of the same name.
    QStringList columns { "ACCEPT_FLAG", "SCHS_CODE", "MJR_CLAS_CODE", "MJR_COUR_CODE", "MJR_SUBJ_CODE",
        "SCHL_CLAS_CODE", "SCHL_AREA_CODE", "SCHL_EDUC_CODE", "PRE_DEPT", "CNT_NO", "LAB_REM" };
    // Five slots of three codes add 15 columns to the 11 above, from LICE_CLAS1_CODE to
    // LICE_CERT5_CODE.
    for (int n = 1; n <= 5; ++n)
        for (const char *p : { "LICE_CLAS%1_CODE", "LICE_SPEC%1_CODE", "LICE_CERT%1_CODE" })
            columns << QString::fromLatin1(p).arg(n);
    QStringList sets;
    for (const QString &c : columns)
        sets << c + QStringLiteral(" = :p") + c;
    // The mobile goes back as its digits, the form the application system stores.
    if (m_settings.savesMobile)
        sets << QStringLiteral("LAB_MOBI = FN_ZA010MS_03(:pLAB_MOBI)");
    db::Query q(dbsDB(),
        QStringLiteral(
            "UPDATE %1 SET %2, U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP WHERE LAB_NO = :pLAB_NO")
            .arg(m_settings.table, sets.join(QStringLiteral(", "))));
    // Binding runs over the same list that built the SET clause, so a column added there is
    // covered here without further change.
    for (const QString &c : columns)
        q.bind(QStringLiteral("p") + c, value(c));
    if (m_settings.savesMobile)
        q.bind(QStringLiteral("pLAB_MOBI"), labour::DigitsOf(value(QStringLiteral("LAB_MOBI"))));
    q.bind(QStringLiteral("pLAB_NO"), value(QStringLiteral("LAB_NO")));
    forms::bindAudit(q);
    q.exec();
    // The row is posted after the UPDATE has run, as the statement takes its values from the
    // record under edit.
    cdsDef->post();
    dbsDB().commit();
    SaveOk = 1;
    refresh();
}

// Once the list is closed there is no row, so the call empties the dates and the photo that no
// binding would clear. Confirmation then waits for the next search.
void TfrmQGI030::BrowsingEnded()
{
    cdsDefAfterScroll();
    bbtCreateData->setEnabled(false);
    bbtCreateaAllData->setEnabled(false);
}

void TfrmQGI030::DoDelete()
{
    // Takes the focus out of the detail fields before the row disappears.
    rgrDef->setFocus(Qt::OtherFocusReason);
    if (!rowShown())
        return;
    // A confirmed application is kept: the flag A bars deletion here just as it bars a change of
    // flag in FlagMenuClick.
    if (value(QStringLiteral("ACCEPT_FLAG")) == QLatin1String("A")) {
        MsgBox(confirmedText(value(QStringLiteral("ACCEPT_NAME")), QStringLiteral("삭제")), QStringLiteral("불가"),
            MsgError);
        return;
    }
    if (MsgBox(QStringLiteral("접수번호 : ") + value(QStringLiteral("LAB_NO")) + QStringLiteral("\r성    명 : ")
                + value(QStringLiteral("LAB_K_NAME")) + QStringLiteral("\r삭제 하시겠습니까?"),
            QStringLiteral("삭제"), MsgQuestion)
        != MsgYes)
        return;
    dbsDB().beginIfNone();
    // Photo and application go in one transaction, the photo first, so no photo row is left
    // without its application.
    for (const QString &table : { m_settings.photoTable, m_settings.table }) {
        db::Query q(dbsDB(), QStringLiteral("DELETE FROM %1 WHERE LAB_NO = :pLAB_NO").arg(table));
        q.bind(QStringLiteral("pLAB_NO"), value(QStringLiteral("LAB_NO")));
        q.exec();
    }
    // The row leaves the data set after both statements, because they read LAB_NO from it.
    cdsDef->deleteRecord();
    dbsDB().commit();
    SaveOk = 1;
    cdsDefAfterScroll();
    refresh();
}

// ---- Print and Excel

QString TfrmQGI030::PrintParams() const
{
    using forms::ParamJoin;
    using forms::ReportParamString;
    // Builds the parameter string for the chosen print. With intake 12, turn 1 and application 345
    // the application form gets "/rp [12][345]" and the interview sheet "/rp [12] [1] [345]"; the
    // brackets and blanks are what the report definitions expect.
    const QString intake = cmbCHK_GISU->currentText().trimmed();
    const QString number = value(QStringLiteral("LAB_NO"));
    // Ticking the box empties the number, which stands for all applicants. The application form
    // ignores it and uses the number of the current row.
    const QString chosen = chkExcelAllData->isChecked() ? QString() : number;
    const QString kind = m_settings.printKinds.value(rgpPrintKind->itemIndex());
    if (kind == QStringLiteral("입사지원서"))
        return ReportParamString({ intake, number }, ParamJoin::Adjacent);
    if (kind == QStringLiteral("개인정보제공동의서"))
        return ReportParamString({ intake, chosen }, ParamJoin::Adjacent);
    if (kind == QStringLiteral("자기소개서"))
        return QString();
    return ReportParamString({ intake, edtSearchCNT_NO->text().trimmed(), chosen }, ParamJoin::Spaced);
}

void TfrmQGI030::DoPrint()
{
    const QString kind = m_settings.printKinds.value(rgpPrintKind->itemIndex());
    // Printing asks first; a preview, with PreviewFlag set, goes straight on.
    if (PreviewFlag == 0
        && MsgBox(QStringLiteral("출력구분 : ") + kind + QStringLiteral("\r\r출력 하시겠습니까?"),
               QStringLiteral("출력"), MsgQuestion)
            != MsgYes)
        return;
    // Defined by exclusion, matching the last return of PrintParams, so the two methods agree on
    // what counts as an interview sheet.
    const bool interview = kind != QStringLiteral("입사지원서") && kind != QStringLiteral("자기소개서")
        && kind != QStringLiteral("개인정보제공동의서");
    // The turn goes into the interview sheet's parameter string between brackets.
    const QString turn = edtSearchCNT_NO->text();
    // A bracket typed into the turn would end or open a parameter too early and shift those after
    // it, so it is refused before the string is built.
    if (interview && (turn.contains(u'[') || turn.contains(u']'))) {
        MsgBox(QStringLiteral("회차를 확인하세요."), QStringLiteral("조건오류"), MsgError);
        return;
    }
    // Each report-viewer print opens a window of its own beside the screen. The built-in print
    // forms (the self-introduction, the archive's application form) are not opened here.
    if (kind == QStringLiteral("자기소개서") || (m_settings.archiveColumns && kind == QStringLiteral("입사지원서"))) {
        // The built-in prints over the current application read once more.
        labour::ApplicationSqlOptions options;
        options.table = m_settings.table;
        options.print = true;
        options.archive = m_settings.archiveColumns;
        db::Query q(dbsDB(), labour::ApplicationSelectSql(options) + QStringLiteral(" WHERE A.LAB_NO = :pLAB_NO"));
        q.bind(QStringLiteral("pLAB_NO"), value(QStringLiteral("LAB_NO")));
        q.exec();
        // The forms below receive a pointer to these rows, so the data set has to outlive them; it
        // is declared ahead of them and destroyed after them.
        data::DataSet rows;
        rows.open(q);
        // Their previews open maximised.
        if (kind == QStringLiteral("자기소개서")) {
            TfrmQGP031 form(&rows);
            RunReport(form.qrpReport, PreviewFlag == 1, PreviewWindow::Maximized);
        } else {
            TfrmQGP032 form(&rows);
            RunReport(form.qrpReport, PreviewFlag == 1, PreviewWindow::Maximized);
        }
        return;
    }
    // The viewer is created without a parent and is a window of its own, so the screen stays
    // usable and several prints can be open side by side.
    forms::TfrmReportViewer *viewer = nullptr;
    if (interview)
        viewer = new TfrmQGP033();
    else if (kind == QStringLiteral("입사지원서"))
        viewer = new TfrmQGP035();
    else
        viewer = new TfrmQGP034();
    // The parameters have to be in place before OpenReport, which starts the report with them.
    viewer->ReportParams = PrintParams();
    viewer->OpenReport();
    viewer->show();
}

// Shares the path of printing; PreviewFlag tells the two apart inside DoPrint.
void TfrmQGI030::DoPreview()
{
    DoPrint();
}

void TfrmQGI030::DoExcel()
{
    ExportDataSetToExcel(rgrDef);
}

// ---- Confirmation

bool TfrmQGI030::confirmCurrent(bool &confirmed, const QHash<QString, QString> &loginHashes)
{
    // Two answers are given: confirmed says whether this row went through, the return value
    // whether a bulk run may go on. A refused row gives false and true, a failed number false and
    // false, a success true and true.
    confirmed = false;
    const labour::ApplicantValues row = CurrentValues();
    dbsDB().beginIfNone();
    const labour::ImportOutcome outcome = labour::ImportApplicants(dbsDB(), row,
        labour::ApplicationPhoto(dbsDB(), row.value(QStringLiteral("LAB_NO"))), { SessionEmpNo, LocalIP }, loginHashes);
    if (outcome.result != labour::ImportResult::Confirmed) {
        // Rolling back before the message keeps the transaction from staying open while the dialog
        // waits for the user.
        dbsDB().rollback();
        MsgBox(outcome.message, outcome.caption, MsgError);
        // NumberFailed is the one result that stops a bulk run; any other refusal concerns this
        // row alone, and the next one can still be tried.
        return outcome.result != labour::ImportResult::NumberFailed;
    }
    if (cdsDef->isEditing())
        cdsDef->post();
    dbsDB().commit();
    confirmed = true;
    return true;
}

// The add button is hidden on this screen, so the add command is passed on to registering,
// provided that is allowed and enabled at the moment.
void TfrmQGI030::bbtAddClick()
{
    if (m_settings.confirms && bbtCreateData->isEnabled())
        bbtCreateData->click();
}

void TfrmQGI030::bbtCreateDataClick()
{
    SaveOk = 0;
    if (!rowShown())
        return;
    if (MsgBox(QStringLiteral("등록하시겠습니까?"), QStringLiteral("등록"), MsgQuestion) != MsgYes)
        return;
    bool confirmed = false;
    // Ends here on NumberFailed without reloading. Any other refusal has shown its message
    // already, so the list is read again but the completion message is left out.
    if (!confirmCurrent(confirmed))
        return;
    SaveOk = 1;
    openList();
    if (confirmed)
        MsgBox(QStringLiteral("등록완료."), QStringLiteral("완료"), MsgInformation);
}

void TfrmQGI030::bbtCreateaAllDataClick()
{
    if (!rowShown())
        return;
    {
        // The guard lives in a block of its own, so the wait window is gone before the list is
        // reloaded and the final message appears.
        widgets::WaitWindowGuard wait(QStringLiteral("전체 등록자료 생성중 입니다."));
        const int count = cdsDef->recordCount();
        // The login hashes are obtained once for the whole count and handed to every row, instead
        // of row by row inside each transaction.
        const QHash<QString, QString> hashes = labour::LoginHashesAhead(dbsDB(), count);
        // Record numbers start at 1. Moving to the record makes it the current row, which is what
        // confirmCurrent works on.
        for (int r = 1; r <= count; ++r) {
            cdsDef->setRecNo(r);
            bool confirmed = false;
            // Each row has its own transaction, so rows confirmed before the stop stay confirmed:
            // if the number fails at row 4, rows 1 to 3 are not taken back.
            if (!confirmCurrent(confirmed, hashes))
                return;
            wait.progress(r, count);
        }
    }
    openList();
    MsgBox(QStringLiteral("전체 등록자료 생성이 완료 되었습니다."), QStringLiteral("자료등록"), MsgInformation);
}
