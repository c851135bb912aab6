/*
 * Keeps the labourers' master records and their six kinds of detail rows on one screen. A search
 * fills the list cdsQG010; scrolling it or changing the tab loads the current labourer's rows into
 * that tab's own dataset, described by m_tabs. Bound edits follow the dataset, while dates and the
 * personal tab's combos, radio groups and check boxes are unbound: they are filled from the record
 * and must be flushed back before a save. Mode steers the work (1 browsing, 2 editing, 3 adding).
 * A save writes its own SQL in a transaction and then reloads what is shown.
 */
#include "labour/records/QGI010.h"

#include "database/procs/common/LabourSql.h"
#include "database/procs/labour/records/LabourerSideRows.h"
#include "framework/binding/Binding.h"
#include "framework/binding/ControlEvents.h"
#include "framework/forms/FormBuilder.h"
#include "framework/forms/FormFocus.h"
#include "framework/lib/CodeListSql.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Validation.h"
#include "framework/lookup/DeptBtn.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "framework/lookup/QZA010.h"
#include "platform/data/DataSet.h"
#include "platform/db/Like.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/image/Jpeg.h"
#include "platform/widgets/Dialogs.h"

#include <QDate>
#include <QFile>
#include <QFrame>
#include <QPixmap>
#include <QScrollArea>
#include <QTabWidget>

using namespace insa;
using forms::Builder;
using forms::CodeItems;

namespace {

// The shown text comes first, the stored code second. Codes "3" and "4" are the trainee kinds
// cmbCont_TypeChange tests, so renumbering here would change the insurance rules.
const CodeItems kContTypes { { "A/B", "0" }, { "계절A/B", "1" }, { "일용직", "2" }, { "실습생", "3" },
    { "연수생", "4" } };
// Holds the same two codes as kYesNo with N listed first. The combos using it are set by code, not
// by position, so the order matters to the drop-down list alone.
const CodeItems kNoYes { { "N", "N" }, { "Y", "Y" } };
const CodeItems kYesNo { { "Y", "Y" }, { "N", "N" } };

// Master columns the save writes as they stand in the record (the dates and flags after the
// screen's controls were written back), and the protected ones.
const QStringList kPlainColumns { "REQU_DATE", "LAB_CLAS", "WORK_GRAD", "LAB_WORK_GRP", "LAB_WORK_DUTY",
    "LAB_WORK_CODE", "DEPT_CODE", "WORK_AREA", "EDUC_DATE", "EDUC_TERM", "LAB_BGN_DATE", "LAB_END_DATE", "LAB_K_NAME",
    "LAB_C_NAME", "LAB_E_NAME", "LAB_FIRST_NAME", "LAB_SEX", "LAB_CNTRY_IO_TYPE", "LAB_ZIP", "RLF_YN", "LAB_OBS_YN",
    "MIL_CODE", "MIL_ARMY_CODE", "MIL_GRADE_CODE", "MIL_EXEM_REAS", "HLTH_HGHT", "HLTH_WGHT", "HLTH_EYE_L",
    "HLTH_EYE_R", "INSU_ENTE_DATE", "INSU_LEAV_DATE", "INSU_IN_DATE", "INSU_OUT_DATE", "NPNS_IN_DATE", "NPNS_OUT_DATE",
    "EINS_IN_DATE", "EINS_OUT_DATE", "MEDI_YN", "NPNS_YN", "EINS_YN", "MEDI_RED_YN", "MEDI_AMT", "NPNS_AMT", "EINS_AMT",
    "MEDI_GRADE", "NPNS_GRADE", "INSU_REAS", "LAB_REAS", "PLED_PAPE_DATE", "CONT_PAPE_DATE", "CONT_TYPE",
    "LAB_RET_CODE", "LAB_RET_REM", "BANK_CODE", "LAB_SCH_CODE", "LAB_JOB" };
// Master columns whose thousands separators are taken out before binding; isNumberColumn adds the
// number columns of the detail tabs.
const QStringList kNumberColumns { "EDUC_TERM", "MEDI_AMT", "NPNS_AMT", "EINS_AMT" };
// Read through FN_ZA010MS_04 and written through FN_ZA010MS_03. They cannot join kPlainColumns,
// which is read and written without either function.
const QStringList kProtectedColumns { "LAB_TEL", "LAB_MOBI", "LAB_EMAIL", "BANK_ACCT_NO" };
// Read like the protected columns but written through FN_ZA010MS_10, with room for 1000 characters
// instead of 100.
const QStringList kAddressColumns { "LAB_ADDR1", "LAB_ADDR2" };
// Dates shown in unbound mask edits named "medPers" plus the column. Loading and flushing walk
// this list and expect the control to exist, so a date added here also needs a row in
// buildPersInput, shown or hidden, and an entry in kPlainColumns to be saved.
const QStringList kPersDates { "REQU_DATE", "EDUC_DATE", "LAB_BGN_DATE", "LAB_END_DATE", "INSU_ENTE_DATE",
    "INSU_LEAV_DATE", "INSU_IN_DATE", "INSU_OUT_DATE", "NPNS_IN_DATE", "NPNS_OUT_DATE", "EINS_IN_DATE", "EINS_OUT_DATE",
    "PLED_PAPE_DATE", "CONT_PAPE_DATE" };

// Detail tabs: columns written, required fields in order (field, message), date fields.
struct DetailRule
{
    // Names that are table columns and dataset fields at once: saveDetail builds its statement and
    // its parameters from them. LAB_NO and the audit columns are added there.
    QStringList columns;
    // The first empty field in this order is the one reported, and it stops the save.
    QList<std::pair<QString, QString>> required;
};
// The table is built on the first call and kept. It has no entry for the personal tab and the
// lookup expects to find one, so callers must pass one of the six detail tabs; DoSave sends the
// personal tab to savePers instead.
const DetailRule &detailRule(int tab)
{
    static const QHash<int, DetailRule> rules {
        { TfrmQGI010::Schs,
            { { "ENT_YM", "GRA_YM", "SCHS_CODE", "MJR_CLAS_CODE", "MJR_COUR_CODE", "MJR_SUBJ_CODE", "SCHL_CLAS_CODE",
                  "SCHL_AREA_CODE", "SCHL_EDUC_CODE" },
                { { "SCHS_CODE", "학력은 반드시 입력하세요" } } } },
        { TfrmQGI010::Care,
            { { "ENT_DATE", "RET_DATE", "COMP_NAME", "DEPT_NAME", "POS_NAME", "WORK_NAME", "SAL" },
                { { "ENT_DATE", "입사일자는 반드시 입력하세요" }, { "RET_DATE", "퇴사일자는 반드시 입력하세요" } } } },
        { TfrmQGI010::Lice,
            { { "SEQ_NO", "ACQU_DATE", "CLAS_CODE", "SPEC_CODE", "CERT_CODE", "GRADE", "LICE_NO", "ORGN_NAME" },
                { { "SEQ_NO", "일련번호는 반드시 입력하세요" }, { "ACQU_DATE", "취득일자는 반드시 입력하세요" } } } },
        { TfrmQGI010::Fam,
            { { "SEQ_NO", "REL_CODE", "NAME", "AGE", "COMP_NAME", "POS_NAME", "WITH_YN" },
                { { "SEQ_NO", "일련번호는 반드시 입력하세요" } } } },
        { TfrmQGI010::Prov,
            { { "PROV_CODE", "PROV_PRIC", "PROV_DATE", "RETU_DATE", "PROV_REM", "RETU_CNT" },
                { { "PROV_CODE", "지급장비는 반드시 입력하세요" },
                    { "PROV_DATE", "지급일자는 반드시 입력하세요" } } } },
        { TfrmQGI010::Lang,
            { { "SEQ_NO", "LANG_CODE", "LANG_EXAM_NAME", "LANG_PNT", "LANG_DATE" },
                { { "SEQ_NO", "순번은 반드시 입력하세요" }, { "LANG_CODE", "어학코드는 반드시 입력하세요" } } } },
    };
    return rules.find(tab).value();
}

// Decides which values plainNumber cleans on their way into a parameter. The test knows the column
// name but not the table, so SEQ_NO counts as a number on whichever tab it stands.
bool isNumberColumn(const QString &column)
{
    return kNumberColumns.contains(column) || column == QLatin1String("SAL") || column == QLatin1String("SEQ_NO")
        || column == QLatin1String("AGE") || column == QLatin1String("PROV_PRIC")
        || column == QLatin1String("RETU_CNT");
}

// A number as typed, thousands separators removed.
QString plainNumber(const QString &text)
{
    // "1,250,000" becomes "1250000"; an empty text stays empty.
    return QString(text).remove(u',').trimmed();
}

// The insurances end on the day after the contract: "2024-12-31" gives "2025-01-01". A text that
// is no date gives an empty string, which setPersDate then writes as an empty date.
QString dayAfter(const QString &date)
{
    const QDate d = QDate::fromString(date, QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? d.addDays(1).toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

// A date edit's text when it is a date, else empty.
QString dateText(const QString &text)
{
    return IsValidDate(text, false) ? text : QString();
}

} // namespace

TfrmQGI010::TfrmQGI010(QWidget *parent)
    : TfrmRecordForm(parent)
{
    setObjectName(QStringLiteral("frmQGI010"));
    setWindowTitle(QStringLiteral("노무자 인적사항 관리"));
    AllowPrint = AllowPreview = 0;
    // These four lists are read by tab index, so their order must stay that of the tab constants.
    // The stem is also part of the control names: "Care" gives medCareENT_DATE and dedCareSAL.
    const QStringList stems { "Pers", "Schs", "Care", "Lice", "Fam", "Prov", "Lang" };
    const QStringList captions { "인적사항", "학력사항", "경력사항", "자격사항", "가족사항", "장비지급사항",
        "어학사항" };
    const QStringList tables { "QG010MS", "QG016DT", "QG012DT", "QG013DT", "QG015DT", "QG014DT", "QG017DT" };
    // Together with LAB_NO this column identifies a detail row: loadDetail sorts by it, and update
    // and delete find the row by it.
    const QStringList keys { "LAB_NO", "ENT_YM", "ENT_DATE", "SEQ_NO", "SEQ_NO", "PROV_CODE", "SEQ_NO" };
    // The datasets are made before buildDisplay runs, because grids and bound edits are given
    // their dataset when they are created.
    for (int t = 0; t < TabCount; ++t) {
        TabDef def;
        def.stem = stems.at(t);
        def.caption = captions.at(t);
        def.table = tables.at(t);
        def.key = keys.at(t);
        def.ds = Builder::dataSet(this, QStringLiteral("cds") + def.stem);
        m_tabs.append(def);
    }
    cdsQG010 = Builder::dataSet(this, QStringLiteral("cdsQG010"));
    buildSearch();
    buildDisplay();
}

void TfrmQGI010::buildSearch()
{
    Builder s(panSearch);
    medOptBgnDate = s.dateEdit(QStringLiteral("medOptBgnDate"), QStringLiteral("조건일자"));
    s.label(QStringLiteral("lblOptTilde"), QStringLiteral("~"));
    medOptEndDate = s.dateEdit(QStringLiteral("medOptEndDate"));
    chbDate_Stan = s.check(QStringLiteral("chbDate_Stan"), QStringLiteral("기준일자"));
    edt_S_Name = s.edit(QStringLiteral("edt_S_Name"), QStringLiteral("조회명"), 90);
    // Lets names be composed in Hangul through the system's input method.
    edt_S_Name->setAttribute(Qt::WA_InputMethodEnabled, true);
    // The two choices stacked, one item a line: side by side the search line does not fit 1024 pixels.
    rgpSelectData = s.radioGroup(QStringLiteral("rgpSelectData"), QString(),
        { QStringLiteral("접수일자기준"), QStringLiteral("계약일자기준") }, 1);
    rgpContract = s.radioGroup(QStringLiteral("rgpContract"), QString(),
        { QStringLiteral("모든노무자"), QStringLiteral("계약중"), QStringLiteral("계약전") }, 1);
    chk_old = s.check(QStringLiteral("chk_old"), QStringLiteral("과거자료"));
}

void TfrmQGI010::buildDisplay()
{
    auto *row = new QHBoxLayout;
    panDisp->contentLayout()->addLayout(row, 1);
    Builder list(panDisp, row);
    // The list that drives the screen: the LAB_NO of its current row decides what the tabs load.
    // CNT_NO and GRAD_NAME describe the person across his engagements, not the single row, and are
    // worked out in searchSql.
    rdgQG010 = list.grid(QStringLiteral("rdgQG010"), cdsQG010,
        { { "RESINO", "주민등록번호", 112 }, { "LAB_K_NAME", "성명", 60 }, { "CNT_NO", "회차", 35 },
            { "GRAD_NAME", "최종등급", 60 } });
    rdgQG010->setMaximumWidth(290);

    auto *centre = new QVBoxLayout;
    row->addLayout(centre, 1);
    cbZoom = new widgets::CheckBox(panDisp);
    cbZoom->setObjectName(QStringLiteral("cbZoom"));
    cbZoom->setText(QStringLiteral("상세보기"));
    cbZoom->setChecked(true);
    centre->addWidget(cbZoom);
    pgcDispStatus = new QTabWidget(panDisp);
    pgcDispStatus->setObjectName(QStringLiteral("pgcDispStatus"));
    centre->addWidget(pgcDispStatus, 1);
    // One column list per tab, picked by index in the loop below, so the order must match m_tabs.
    // Names such as CLAS_NAME are aliases made by loadPers and loadDetail; a column added here
    // needs its counterpart there.
    const QVector<QVector<widgets::GridColumn>> columns {
        { { "LAB_NO", "노무번호", 65 }, { "LAB_K_NAME", "성명", 60 }, { "CONT_NAME", "계약종류", 60 },
            { "LAB_TEL", "전화번호", 90 }, { "REQU_DATE", "접수일자", 75 }, { "CLAS_NAME", "노무부문", 70 },
            { "GRAD_NAME", "평가등급", 60 }, { "WORK_NAME", "근무조", 60 }, { "DUTY_NAME", "근무조직책", 70 },
            { "WOCO_NAME", "직무", 60 }, { "WORK_AREA", "근무지", 50 }, { "R_NAME", "노무부서", 120 },
            { "EDUC_DATE", "교육일자", 75 }, { "EDUC_TERM", "교육기간", 50, "#0.0" },
            { "LAB_BGN_DATE", "계약시작일", 75 }, { "LAB_END_DATE", "계약만료일", 75 }, { "LAB_SEX", "성별", 35 },
            { "LAB_MOBI", "휴대전화번호", 90 }, { "HLTH_HGHT", "신장", 40 }, { "HLTH_WGHT", "체중", 40 },
            { "HLTH_EYE_L", "시력-좌", 45 }, { "HLTH_EYE_R", "시력-우", 45 }, { "INSU_ENTE_DATE", "보험가입일", 75 },
            { "INSU_LEAV_DATE", "보험탈퇴일", 75 }, { "PLED_PAPE_DATE", "서약서", 75 },
            { "CONT_PAPE_DATE", "근로계약서", 75 }, { "MEDI_NAME", "건강보험", 55 }, { "NPNS_NAME", "국민연금", 55 },
            { "EINS_NAME", "고용보험", 55 } },
        { { "ENT_YM", "입학년월", 60 }, { "SCHS_NAME", "학력", 60 }, { "GRA_YM", "졸업년월", 60 },
            { "CLAS_SUBJ", "계열", 60 }, { "COUR_NAME", "중분류", 70 }, { "SUBJ_NAME", "학과명", 80 },
            { "CLAS_EDUC", "교육기관", 60 }, { "AREA_NAME", "지역", 50 }, { "EDUC_NAME", "학교명", 90 } },
        { { "ENT_DATE", "입사일", 75 }, { "RET_DATE", "퇴사일", 75 }, { "COMP_NAME", "회사명", 90 },
            { "DEPT_NAME", "부서명", 70 }, { "POS_NAME", "직위명", 60 }, { "WORK_NAME", "직무", 60 },
            { "SAL", "급여", 70, "#,##0" } },
        { { "SEQ_NO", "일련번호", 50 }, { "ACQU_DATE", "취득일자", 75 }, { "CLAS_NAME", "자격등급", 70 },
            { "SPEC_NAME", "분야", 60 }, { "CERT_NAME", "자격명", 90 }, { "GRADE", "등급", 40 },
            { "LICE_NO", "자격번호", 70 }, { "ORGN_NAME", "발급기관", 80 } },
        { { "SEQ_NO", "일련번호", 50 }, { "REL_NAME", "관계", 50 }, { "NAME", "이름", 60 }, { "AGE", "연령", 40 },
            { "COMP_NAME", "회사명", 80 }, { "POS_NAME", "직위", 50 }, { "WITH_YN", "동거여부", 50 } },
        { { "PROV_NAME", "지급장비", 90 }, { "PROV_PRIC", "가격", 60, "#,##0" }, { "PROV_DATE", "지급일자", 75 },
            { "RETU_DATE", "반납일자", 75 }, { "RETU_CNT", "반납수량", 50 } },
        { { "SEQ_NO", "순번", 40 }, { "LANG_NAME", "어학명", 60 }, { "LANG_EXAM_NAME", "시험종류", 70 },
            { "LANG_PNT", "취득점수", 50 }, { "LANG_DATE", "취득일", 75 } },
    };
    pgcInputStatus = new QTabWidget(panInput);
    pgcInputStatus->setObjectName(QStringLiteral("pgcInputStatus"));
    panInput->contentLayout()->addWidget(pgcInputStatus, 1);
    panInput->setFixedWidth(340);
    // A tab gets two pages under the same index, the grid page in pgcDispStatus and a scrolling
    // input page in pgcInputStatus. showActiveInput relies on the two indexes being equal.
    for (int t = 0; t < TabCount; ++t) {
        TabDef &def = m_tabs[t];
        auto *page = new QWidget(pgcDispStatus);
        page->setObjectName(QStringLiteral("tsh") + def.stem);
        auto *layout = new QVBoxLayout(page);
        layout->setContentsMargins(1, 1, 1, 1);
        def.grid = Builder(page, layout).grid(QStringLiteral("rdg") + def.stem, def.ds, columns.at(t));
        pgcDispStatus->addTab(page, def.caption);

        auto *scroll = new QScrollArea(pgcInputStatus);
        scroll->setObjectName(QStringLiteral("scr") + def.stem);
        scroll->setWidgetResizable(true);
        auto *input = new widgets::Panel(scroll);
        input->setObjectName(QStringLiteral("pan") + def.stem + QStringLiteral("Input"));
        auto *inputLayout = new QVBoxLayout(input);
        inputLayout->setSpacing(2);
        inputLayout->setContentsMargins(2, 2, 2, 2);
        input->setContentLayout(inputLayout);
        scroll->setWidget(input);
        def.inputPage = scroll;
        pgcInputStatus->addTab(scroll, def.caption);
        if (t == Pers)
            buildPersInput(input);
        else
            buildDetailInput(t, input);
        // Added after the rows, so that the spare height collects at the bottom and the rows stay
        // together at the top.
        inputLayout->addStretch(1);
        AddRecordPage(page, def.ds, def.grid, def.inputPage);
    }
    FollowPages(pgcDispStatus);
    // The tabs' lists close when browsing ends; an empty tab stays open for New. The unbound
    // controls are named by the tab and shown by it.
    CloseRecordListsAtBrowseEnd();
    CloseEmptyList = false;
    LoadUnboundControls = false;
}

// The edit is not bound to a dataset; its name is the link to the field. loadDateEdits takes the
// prefix "medCare" off "medCareENT_DATE" to get ENT_DATE, so the name must end in the exact column
// name.
void TfrmQGI010::dateRow(Builder &in, int tab, const QString &field, const QString &caption)
{
    in.dateEdit(QStringLiteral("med") + m_tabs.at(tab).stem + field, caption);
}

// Builds the code edit, its picker button and the read-only name beside it. The controls are named
// by prefix, stem and column, for example dedPersLAB_CLAS, ppwPersLAB_CLAS and dedPersCLAS_NAME;
// configureLookups and ControlExit find them again by those names.
void TfrmQGI010::codeRow(
    Builder &in, int tab, const QString &code, const QString &name, const QString &caption, const QString &head)
{
    const QString stem = m_tabs.at(tab).stem;
    data::DataSet *ds = m_tabs.at(tab).ds;
    Builder line = in.row();
    auto *edit = line.dbEdit(QStringLiteral("ded") + stem + code, caption, ds, code, 45);
    edit->setMaxLength(10);
    line.add<TPopupBtn>(QStringLiteral("ppw") + stem + code);
    auto *nameEdit = line.dbEdit(QStringLiteral("ded") + stem + name, QString(), ds, name, 110);
    nameEdit->setReadOnly(true);
    // This entry makes the row work: configureLookups gives the button its query from it, and
    // ControlExit checks the typed code with it. Rows therefore have to be built before FormCreate
    // calls configureLookups.
    m_codes.append({ tab, code, name, head });
}

// A department is chosen through the button, the code edit being read-only. Code, name and path
// are three fields of the record, of which the code and the path have an edit here.
void TfrmQGI010::deptRow(
    Builder &in, const QString &code, const QString &name, const QString &path, const QString &caption)
{
    data::DataSet *ds = m_tabs.at(Pers).ds;
    Builder line = in.row();
    auto *edit = line.dbEdit(QStringLiteral("dedPers") + code, caption, ds, code, 45);
    edit->setReadOnly(true);
    auto *button = line.add<TDeptBtn>(QStringLiteral("ppdPers") + code);
    button->DeptAcc = true;
    // The path name on a line of its own: a path of three levels does not fit beside the code.
    in.dbEdit(QStringLiteral("dedPers") + path, QString(), ds, path)->setReadOnly(true);
    button->OnClick = [this, code, name, path](QObject *sender) {
        auto *b = qobject_cast<TDeptBtn *>(sender);
        // Closing the picker without a department leaves the record as it was, and a choice made
        // outside editing is dropped by the test further down.
        if (!b || b->ReturnValue.isEmpty() || b->ReturnValue.at(0).trimmed().isEmpty())
            return;
        data::DataSet *ds = m_tabs.at(Pers).ds;
        if (!ds->isEditing())
            return;
        // Code, name and path name (R_NAME) of the chosen department.
        ds->fieldByName(code).setAsString(b->ReturnValue.value(0));
        ds->fieldByName(name).setAsString(b->ReturnValue.value(1));
        ds->fieldByName(path).setAsString(b->ReturnValue.value(6));
    };
}

void TfrmQGI010::buildPersInput(QWidget *page)
{
    data::DataSet *ds = m_tabs.at(Pers).ds;
    Builder in(qobject_cast<widgets::Panel *>(page));
    in.captionWidth(80);
    auto hidden = [](QWidget *w) { w->hide(); };
    dateRow(in, Pers, QStringLiteral("REQU_DATE"), QStringLiteral("접수일자"));
    in.dbEdit(QStringLiteral("dedPersLAB_NO"), QStringLiteral("노무번호"), ds, QStringLiteral("LAB_NO"), 80)
        ->setReadOnly(true);
    codeRow(in, Pers, QStringLiteral("LAB_CLAS"), QStringLiteral("CLAS_NAME"), QStringLiteral("노무등급"),
        QStringLiteral("Q051"));
    deptRow(in, QStringLiteral("DEPT_CODE"), QStringLiteral("DEPT_NAME"), QStringLiteral("R_NAME"),
        QStringLiteral("회계부서"));
    deptRow(in, QStringLiteral("WORK_AREA"), QStringLiteral("AFF_NAME"), QStringLiteral("R_NAME2"),
        QStringLiteral("인사부서"));
    dateRow(in, Pers, QStringLiteral("EDUC_DATE"), QStringLiteral("교육일자"));
    in.dbEdit(QStringLiteral("dedPersEDUC_TERM"), QStringLiteral("교육기간(일)"), ds, QStringLiteral("EDUC_TERM"), 60);
    dateRow(in, Pers, QStringLiteral("LAB_BGN_DATE"), QStringLiteral("계약시작일"));
    dateRow(in, Pers, QStringLiteral("LAB_END_DATE"), QStringLiteral("계약만료일"));
    cmbCont_Type = in.combo(QStringLiteral("cmbCont_Type"), QStringLiteral("계약종류"), kContTypes);
    // Kept in the record, not edited here.
    for (const auto &[code, name, caption, head] :
        QList<std::tuple<const char *, const char *, const char *, const char *>> {
            { "WORK_GRAD", "GRAD_NAME", "평가등급", "Q052" }, { "LAB_WORK_GRP", "WORK_NAME", "근무조", "Q043" },
            { "LAB_WORK_DUTY", "DUTY_NAME", "근무조 직책", "Q044" },
            { "LAB_WORK_CODE", "WOCO_NAME", "직무", "Q009" } }) {
        // The row is built and then hidden, not left out: its entry in m_codes makes
        // configureLookups look for the button and the edit by name. The values are still loaded
        // and written back by way of kPlainColumns.
        codeRow(in, Pers, QLatin1String(code), QLatin1String(name), QString::fromUtf8(caption), QLatin1String(head));
        for (const char *prefix : { "ded", "ppw" })
            hidden(Component(QLatin1String(prefix) + QStringLiteral("Pers") + QLatin1String(code)));
        hidden(Component(QStringLiteral("dedPers") + QLatin1String(name)));
        hidden(Component(QStringLiteral("lblPers") + QLatin1String(code)));
    }
    for (const char *field : { "PLED_PAPE_DATE", "CONT_PAPE_DATE" }) {
        // fillPersControls and persDate reach for an edit for each name in kPersDates, so these
        // two dates need one although it is not shown.
        dateRow(in, Pers, QLatin1String(field), QString());
        hidden(Component(QStringLiteral("medPers") + QLatin1String(field)));
    }

    // Unbound, because leaving this edit starts rules of its own in ControlExit: insurance dates
    // by age, and the sex. The text may hold the mask's hyphen without a digit, so its readers
    // look for digits instead of testing for an empty text.
    medPersRESINO = in.maskEdit(
        QStringLiteral("medPersRESINO"), QStringLiteral("주민등록번호"), QStringLiteral("999999-9999999;1;_"));
    in.dbEdit(QStringLiteral("dedPersLAB_K_NAME"), QStringLiteral("성명(한글)"), ds, QStringLiteral("LAB_K_NAME"));
    in.dbEdit(QStringLiteral("dedPersLAB_C_NAME"), QStringLiteral("성명(한자)"), ds, QStringLiteral("LAB_C_NAME"));
    in.dbEdit(QStringLiteral("dedPersLAB_FIRST_NAME"), QStringLiteral("영문 성"), ds, QStringLiteral("LAB_FIRST_NAME"));
    // Item 0 is stored as "M" and item 1 as "F"; index -1, no choice, is stored as an empty value.
    // The next group works the same way with "I" and "O".
    rgpPersLAB_SEX = in.radioGroup(
        QStringLiteral("rgpPersLAB_SEX"), QStringLiteral("성별"), { QStringLiteral("남"), QStringLiteral("여") }, 2);
    rgpPersLAB_CNTRY_IO_TYPE = in.radioGroup(QStringLiteral("rgpPersLAB_CNTRY_IO_TYPE"), QStringLiteral("내외국인구분"),
        { QStringLiteral("내"), QStringLiteral("외") }, 2);
    in.dbEdit(QStringLiteral("dedPersLAB_TEL"), QStringLiteral("전화번호"), ds, QStringLiteral("LAB_TEL"))
        ->setMaxLength(20);
    in.dbEdit(QStringLiteral("dedPersLAB_MOBI"), QStringLiteral("H·P"), ds, QStringLiteral("LAB_MOBI"))
        ->setMaxLength(20);
    Builder zip = in.row();
    // LABZIP is the shown form of the postal code, with its hyphen where there is one. The stored
    // column LAB_ZIP has no control: savePers fills it from the digits of LABZIP.
    zip.dbEdit(QStringLiteral("dedPersLABZIP"), QStringLiteral("우편번호"), ds, QStringLiteral("LABZIP"), 60)
        ->setReadOnly(true);
    bbtPersLAB_ZIP = zip.button(QStringLiteral("bbtPersLAB_ZIP"), QStringLiteral("주소검색"));
    // Read-only like the postal code, so that the two change together through the address search.
    in.dbEdit(QStringLiteral("dedPersLAB_ADDR1"), QString(), ds, QStringLiteral("LAB_ADDR1"))->setReadOnly(true);
    in.dbEdit(QStringLiteral("dedPersLAB_ADDR2"), QStringLiteral("상세주소"), ds, QStringLiteral("LAB_ADDR2"))
        ->setMaxLength(200);
    in.dbEdit(QStringLiteral("dedPersLAB_EMAIL"), QStringLiteral("E-Mail"), ds, QStringLiteral("LAB_EMAIL"))
        ->setMaxLength(50);
    cmbPersRLF_YN = in.combo(QStringLiteral("cmbPersRLF_YN"), QStringLiteral("보훈대상"), kNoYes);
    cmbPersLAB_OBS_YN = in.combo(QStringLiteral("cmbPersLAB_OBS_YN"), QStringLiteral("장애여부"), kNoYes);
    codeRow(in, Pers, QStringLiteral("LAB_SCH_CODE"), QStringLiteral("LAB_SCH_NAME"), QStringLiteral("학력"),
        QStringLiteral("Q028"));
    in.dbEdit(QStringLiteral("dedPersLAB_JOB"), QStringLiteral("업    무"), ds, QStringLiteral("LAB_JOB"));

    codeRow(in, Pers, QStringLiteral("MIL_CODE"), QStringLiteral("MIL_NAME"), QStringLiteral("병역구분"),
        QStringLiteral("Q020"));
    codeRow(in, Pers, QStringLiteral("MIL_ARMY_CODE"), QStringLiteral("ARMY_NAME"), QStringLiteral("군별"),
        QStringLiteral("Q022"));
    codeRow(in, Pers, QStringLiteral("MIL_GRADE_CODE"), QStringLiteral("MIL_GRAD_NAME"), QStringLiteral("계급"),
        QStringLiteral("Q025"));
    in.dbEdit(QStringLiteral("dedPersMIL_EXEM_REAS"), QStringLiteral("면제사유"), ds, QStringLiteral("MIL_EXEM_REAS"));
    Builder health = in.row();
    health.dbEdit(QStringLiteral("dedPersHLTH_HGHT"), QStringLiteral("신장"), ds, QStringLiteral("HLTH_HGHT"), 40);
    health.dbEdit(QStringLiteral("dedPersHLTH_WGHT"), QStringLiteral("체중"), ds, QStringLiteral("HLTH_WGHT"), 40);
    Builder eyes = in.row();
    eyes.dbEdit(QStringLiteral("dedPersHLTH_EYE_L"), QStringLiteral("시력(좌)"), ds, QStringLiteral("HLTH_EYE_L"), 40);
    eyes.dbEdit(QStringLiteral("dedPersHLTH_EYE_R"), QStringLiteral("시력(우)"), ds, QStringLiteral("HLTH_EYE_R"), 40);

    codeRow(in, Pers, QStringLiteral("BANK_CODE"), QStringLiteral("BANK_NAME"), QStringLiteral("은행명"),
        QStringLiteral("Q058"));
    in.dbEdit(QStringLiteral("dedPersBANK_ACCT_NO"), QStringLiteral("계좌번호"), ds, QStringLiteral("BANK_ACCT_NO"))
        ->setMaxLength(30);
    codeRow(in, Pers, QStringLiteral("LAB_RET_CODE"), QStringLiteral("LAB_RET_NAME"), QStringLiteral("퇴직사유"),
        QStringLiteral("Q004"));
    in.dbEdit(QStringLiteral("dedPersLAB_RET_REM"), QString(), ds, QStringLiteral("LAB_RET_REM"));

    dateRow(in, Pers, QStringLiteral("INSU_ENTE_DATE"), QStringLiteral("취득신고일"));
    dateRow(in, Pers, QStringLiteral("INSU_LEAV_DATE"), QStringLiteral("상실신고일"));
    dateRow(in, Pers, QStringLiteral("INSU_IN_DATE"), QStringLiteral("보험취득일"));
    dateRow(in, Pers, QStringLiteral("INSU_OUT_DATE"), QStringLiteral("보험상실일"));
    for (const char *field : { "NPNS_IN_DATE", "NPNS_OUT_DATE", "EINS_IN_DATE", "EINS_OUT_DATE" }) {
        // These four dates follow the contract through the insurance rules and are stored, though
        // the screen does not show them.
        dateRow(in, Pers, QLatin1String(field), QString());
        hidden(Component(QStringLiteral("medPers") + QLatin1String(field)));
    }
    // A checked box means not subject to the insurance and is stored as "1". chkPersMEDI_RED_YN
    // differs: it marks a reduction and shares the health insurance dates with chkPersMEDI_YN.
    chkPersMEDI_YN = in.check(QStringLiteral("chkPersMEDI_YN"), QStringLiteral("건강보험 미대상"));
    chkPersMEDI_RED_YN = in.check(QStringLiteral("chkPersMEDI_RED_YN"), QStringLiteral("건강보험 경감 대상자"));
    chkPersNPNS_YN = in.check(QStringLiteral("chkPersNPNS_YN"), QStringLiteral("국민연금 미대상"));
    chkPersEINS_YN = in.check(QStringLiteral("chkPersEINS_YN"), QStringLiteral("고용보험 미대상"));
    Builder amounts = in.row();
    amounts.dbEdit(QStringLiteral("dedPersMEDI_AMT"), QStringLiteral("금액"), ds, QStringLiteral("MEDI_AMT"), 60);
    amounts.dbEdit(QStringLiteral("dedPersNPNS_AMT"), QString(), ds, QStringLiteral("NPNS_AMT"), 60);
    amounts.dbEdit(QStringLiteral("dedPersEINS_AMT"), QString(), ds, QStringLiteral("EINS_AMT"), 60);
    in.dbMemo(QStringLiteral("dbmPersINSU_REAS"), QStringLiteral("특이 사항"), ds, QStringLiteral("INSU_REAS"), 40);
    // The grades are bound but hidden. They have no rule on this screen, and the save writes them
    // back with the other plain columns.
    for (const char *field : { "MEDI_GRADE", "NPNS_GRADE" })
        hidden(in.dbEdit(QStringLiteral("dedPers") + QLatin1String(field), QString(), ds, QLatin1String(field)));

    imgLAB_IMG = in.label(QStringLiteral("imgLAB_IMG"), QString());
    // sbtLAB_IMGClick passes this size to the decoder, so changing it here also changes how large
    // a chosen picture is decoded.
    imgLAB_IMG->setFixedSize(90, 120);
    imgLAB_IMG->setScaledContents(true);
    imgLAB_IMG->setFrameShape(QFrame::Box);
    sbtLAB_IMG = in.button(QStringLiteral("sbtLAB_IMG"), QStringLiteral("사진 불러오기"));
}

void TfrmQGI010::buildDetailInput(int tab, QWidget *page)
{
    data::DataSet *ds = m_tabs.at(tab).ds;
    const QString stem = m_tabs.at(tab).stem;
    Builder in(qobject_cast<widgets::Panel *>(page));
    in.captionWidth(80);
    // A length of 0 leaves the edit's own limit in place.
    auto edit = [&](const char *field, const char *caption, int maxLength = 0) {
        auto *e = in.dbEdit(
            QStringLiteral("ded") + stem + QLatin1String(field), QString::fromUtf8(caption), ds, QLatin1String(field));
        if (maxLength > 0)
            e->setMaxLength(maxLength);
        return e;
    };
    in.dbEdit(QStringLiteral("ded") + stem + QStringLiteral("LAB_NO"), QStringLiteral("노무번호"), ds,
          QStringLiteral("LAB_NO"), 80)
        ->setReadOnly(true);
    // A catalogue picker: the button beside read-only codes and names.
    auto catalogue = [&](const char *button, const char *caption,
                         const QList<std::pair<const char *, const char *>> &pairs) {
        // A catalogue entry is a whole set of codes and names, so its edits are read-only and
        // change together through the button. They get no entry in m_codes: configureLookups wires
        // these buttons from its own table, by the name made of "ppw", the stem and the button.
        Builder line = in.row();
        line.label(QStringLiteral("lbl") + QLatin1String(button), QString::fromUtf8(caption));
        line.add<TPopupBtn>(QStringLiteral("ppw") + stem + QLatin1String(button));
        for (const auto &[code, name] : pairs) {
            Builder pair = in.row();
            pair.dbEdit(QStringLiteral("ded") + stem + QLatin1String(code), QString(), ds, QLatin1String(code), 50)
                ->setReadOnly(true);
            pair.dbEdit(QStringLiteral("ded") + stem + QLatin1String(name), QString(), ds, QLatin1String(name), 150)
                ->setReadOnly(true);
        }
    };
    switch (tab) {
    case Schs:
        edit("ENT_YM", "입학년월", 6);
        edit("GRA_YM", "졸업년월", 6);
        codeRow(in, tab, QStringLiteral("SCHS_CODE"), QStringLiteral("SCHS_NAME"), QStringLiteral("학력"),
            QStringLiteral("Q028"));
        catalogue("SCHOOL", "학교",
            { { "SCHL_CLAS_CODE", "CLAS_EDUC" }, { "SCHL_AREA_CODE", "AREA_NAME" },
                { "SCHL_EDUC_CODE", "EDUC_NAME" } });
        catalogue("MAJOR", "학과",
            { { "MJR_CLAS_CODE", "CLAS_SUBJ" }, { "MJR_COUR_CODE", "COUR_NAME" }, { "MJR_SUBJ_CODE", "SUBJ_NAME" } });
        break;
    case Care:
        dateRow(in, tab, QStringLiteral("ENT_DATE"), QStringLiteral("입사일자"));
        dateRow(in, tab, QStringLiteral("RET_DATE"), QStringLiteral("퇴사일자"));
        edit("COMP_NAME", "회사명", 50);
        edit("DEPT_NAME", "부서명", 50);
        edit("POS_NAME", "직위", 30);
        edit("WORK_NAME", "직급", 30);
        edit("SAL", "급여", 15);
        break;
    case Lice:
        edit("SEQ_NO", "일련번호", 5);
        dateRow(in, tab, QStringLiteral("ACQU_DATE"), QStringLiteral("취득일자"));
        catalogue("LICENCE", "자격",
            { { "CLAS_CODE", "CLAS_NAME" }, { "SPEC_CODE", "SPEC_NAME" }, { "CERT_CODE", "CERT_NAME" } });
        edit("GRADE", "등급", 20);
        edit("LICE_NO", "자격번호", 30);
        edit("ORGN_NAME", "발급기관", 50);
        break;
    case Fam:
        edit("SEQ_NO", "일련번호", 5);
        codeRow(in, tab, QStringLiteral("REL_CODE"), QStringLiteral("REL_NAME"), QStringLiteral("관계"),
            QStringLiteral("Q018"));
        edit("NAME", "이름", 50);
        edit("AGE", "연령", 3);
        edit("COMP_NAME", "회사명", 50);
        edit("POS_NAME", "직위", 30);
        // Bound to the field, unlike the combos of the personal tab, so loadDetail and flushDetail
        // have no work with it.
        in.dbCombo(QStringLiteral("dbcFamWITH_YN"), QStringLiteral("동거여부"), ds, QStringLiteral("WITH_YN"), kYesNo);
        break;
    case Prov:
        codeRow(in, tab, QStringLiteral("PROV_CODE"), QStringLiteral("PROV_NAME"), QStringLiteral("지급장비"),
            QStringLiteral("Q053"));
        edit("PROV_PRIC", "가격", 15);
        dateRow(in, tab, QStringLiteral("PROV_DATE"), QStringLiteral("지급일자"));
        dateRow(in, tab, QStringLiteral("RETU_DATE"), QStringLiteral("반납일자"));
        edit("RETU_CNT", "반납수량", 5);
        edit("PROV_REM", "비고", 200);
        break;
    case Lang:
        edit("SEQ_NO", "순번", 5);
        codeRow(in, tab, QStringLiteral("LANG_CODE"), QStringLiteral("LANG_NAME"), QStringLiteral("어학"),
            QStringLiteral("Q034"));
        edit("LANG_EXAM_NAME", "시험종류", 50);
        edit("LANG_PNT", "취득점수", 10);
        dateRow(in, tab, QStringLiteral("LANG_DATE"), QStringLiteral("취득일자"));
        break;
    default:
        break;
    }
}

// Works on the controls the constructor has built. The starting values are set before the signals
// are connected, so that setting them starts no handler; the lookups are configured in between.
void TfrmQGI010::FormCreate()
{
    TfrmRecordForm::FormCreate();
    bbtPrint->hide();
    bbtPreview->hide();
    InitFormControls(this);
    const QString today = dbsDB().serverDate();
    medOptEndDate->setText(today);
    // Five months back from the server's today. Where that month has no such day, its last day is
    // taken: from 2024-07-31 the start is 2024-02-29.
    medOptBgnDate->setText(
        QDate::fromString(today, QStringLiteral("yyyy-MM-dd")).addMonths(-5).toString(QStringLiteral("yyyy-MM-dd")));
    rgpSelectData->setItemIndex(0);
    rgpContract->setItemIndex(0);
    configureLookups();
    // The input pages scroll: their controls get the form's hooks like the others.
    for (const TabDef &def : std::as_const(m_tabs))
        ApplyToControls(Component(QStringLiteral("pan") + def.stem + QStringLiteral("Input")), ControlOp::Hook);

    // Moving through the list reloads the open tab. openList raises m_loading while it closes,
    // opens and positions the list, because scrolls during that work would load rows of a list not
    // yet settled.
    connect(cdsQG010, &data::DataSet::afterScroll, this, widgets::handler(this, [this] {
        if (!m_loading)
            LoadActiveTab();
    }));
    connect(chbDate_Stan, &QCheckBox::toggled, this, widgets::handler(this, [this] { chbDate_StanClick(); }));
    connect(rgpSelectData, &widgets::RadioGroup::clicked, this,
        widgets::handler(this, [this](int) { rgpSelectDataClick(); }));
    // toggled also answers to setChecked in the code, which is how DoSearch brings back an input
    // panel the user had hidden.
    connect(cbZoom, &QCheckBox::toggled, this, widgets::handler(this, [this] { cbZoomClick(); }));
    // activated comes from a choice by the user and not from setCurrentIndex, so filling the combo
    // from a record does not run the insurance rules.
    connect(cmbCont_Type, QOverload<int>::of(&QComboBox::activated), this,
        widgets::handler(this, [this](int) { cmbCont_TypeChange(); }));
    connect(sbtLAB_IMG, &QPushButton::clicked, this, widgets::handler(this, [this] { sbtLAB_IMGClick(); }));
    connect(bbtPersLAB_ZIP, &QPushButton::clicked, this, widgets::handler(this, [this] { bbtPersLAB_ZIPClick(); }));
    // clicked is used instead of toggled because setChecked in fillPersControls must not rewrite
    // the insurance dates of a record just being shown. Code that checks a box and wants the rule
    // has to call insuranceBoxClick itself, as cmbCont_TypeChange does.
    for (widgets::CheckBox *box : { chkPersMEDI_YN, chkPersMEDI_RED_YN, chkPersNPNS_YN, chkPersEINS_YN })
        connect(box, &QCheckBox::clicked, this, widgets::handler(this, [this, box] { insuranceBoxClick(box); }));
    showActiveInput();
    SetButtonState();
}

void TfrmQGI010::configureLookups()
{
    // Wires the buttons codeRow has registered. The head names the code group in ZX010MS, whose
    // DETAIL becomes the code and DETAIL_NAME the name.
    for (const CodeDef &def : std::as_const(m_codes)) {
        const QString stem = m_tabs.at(def.tab).stem;
        auto *button = Component<TPopupBtn>(QStringLiteral("ppw") + stem + def.code);
        SetCodePopup(button, 0, def.head, {}, 2);
        // The typed code looks up the codes beginning with it (the linked edit's text, escaped,
        // followed by "%").
        button->setLinkSQL(
            QStringLiteral("SELECT DETAIL, DETAIL_NAME FROM ZX010MS WHERE HEAD = '%1' AND TRIM(DETAIL) <> '' "
                           "AND DETAIL LIKE :pCODE_NO %2 ORDER BY DETAIL")
                .arg(def.head, QLatin1String(db::kLikeEscape)));
        // The edit whose text the link query searches with, found by the name codeRow gave it.
        button->LinkControl = Component(QStringLiteral("ded") + stem + def.code);
        // def is captured by value: the handler keeps its own copy of the entry and uses it long
        // after this loop has ended.
        button->OnClick = [this, def](QObject *sender) { pickerChosen(def, sender); };
    }
    // Until the first search the department pickers work as of today; DoSearch moves them to the
    // end date of the search.
    for (auto *dept : findChildren<TDeptBtn *>())
        dept->RefeDate = QDate::fromString(dbsDB().serverDate(), QStringLiteral("yyyy-MM-dd"));

    // Catalogue pickers: the name first, then the codes and names they fill.
    struct Catalogue
    {
        const char *button;
        int tab;
        const char *sql;
        QStringList titles;
        // Dataset fields in the order of the query's columns. catalogueChosen pairs them by
        // position, so the SELECT list, the titles and the fields must be changed together: the
        // school query's second column, EDUC_CLAS, goes to SCHL_CLAS_CODE.
        QStringList fields;
    };
    const Catalogue catalogues[] = {
        { "ppwSchsSCHOOL", Schs,
            "SELECT S.EDUC_NAME, S.EDUC_CLAS, K.DETAIL_NAME AS CLAS_EDUC, S.AREA_CODE, A.DETAIL_NAME AS AREA_NAME, "
            "S.EDUC_CODE "
            "FROM QJ020MS S LEFT JOIN ZX010MS K ON K.HEAD = 'Q064' AND K.DETAIL = S.EDUC_CLAS "
            "LEFT JOIN ZX010MS A ON A.HEAD = 'Q063' AND A.DETAIL = S.AREA_CODE ORDER BY K.ITEM15, A.ITEM15, "
            "S.EDUC_CODE, S.EDUC_CLAS, S.AREA_CODE",
            { "학교명", "기관코드", "교육기관", "지역코드", "지역명", "학교코드" },
            { "EDUC_NAME", "SCHL_CLAS_CODE", "CLAS_EDUC", "SCHL_AREA_CODE", "AREA_NAME", "SCHL_EDUC_CODE" } },
        { "ppwSchsMAJOR", Schs,
            "SELECT D.SUBJ_NAME, D.CLAS_CODE, F.DETAIL_NAME AS CLAS_SUBJ, D.COUR_CODE, M.COUR_NAME, D.SUBJ_CODE "
            "FROM QJ030DT D JOIN QJ030MS M ON M.CLAS_CODE = D.CLAS_CODE AND M.COUR_CODE = D.COUR_CODE "
            "LEFT JOIN ZX010MS F ON F.HEAD = 'Q065' AND F.DETAIL = D.CLAS_CODE ORDER BY D.CLAS_CODE, D.COUR_CODE, "
            "F.ITEM15, D.SUBJ_CODE",
            { "학과명", "계열코드", "계열명", "중분류코드", "중분류명", "학과코드" },
            { "SUBJ_NAME", "MJR_CLAS_CODE", "CLAS_SUBJ", "MJR_COUR_CODE", "COUR_NAME", "MJR_SUBJ_CODE" } },
        { "ppwLiceLICENCE", Lice,
            "SELECT D.CERT_CLAS, C.CODE_NAME AS CLAS_NAME, D.SPEC_CODE, M.SPEC_NAME, D.CERT_CODE, D.CERT_NAME "
            "FROM QJ040DT D JOIN QJ040MS M ON M.CERT_CLAS = D.CERT_CLAS AND M.SPEC_CODE = D.SPEC_CODE "
            "LEFT JOIN ZX900DT C ON C.GRP_NO = 'Q066' AND C.CODE_NO = D.CERT_CLAS ORDER BY D.CERT_CLAS, D.SPEC_CODE, "
            "C.SORT_ORD, D.CERT_CODE",
            { "등급코드", "자격등급명", "분야코드", "분야명", "자격코드", "자격증명" },
            { "CLAS_CODE", "CLAS_NAME", "SPEC_CODE", "SPEC_NAME", "CERT_CODE", "CERT_NAME" } },
    };
    for (const Catalogue &c : catalogues) {
        auto *button = Component<TPopupBtn>(QLatin1String(c.button));
        button->setSQL(QString::fromUtf8(c.sql));
        button->ColumnTitles = c.titles;
        // Tab and fields are copied into the handler, because the table they come from ends with
        // this function.
        button->OnClick
            = [this, tab = c.tab, fields = c.fields](QObject *sender) { catalogueChosen(tab, sender, fields); };
    }
}

// Receives the choice of a codeRow button, whether it was clicked or started by ControlExit for a
// typed code. Without a choice, or outside editing, the record stays untouched; otherwise code and
// name are set together so that they keep matching.
void TfrmQGI010::pickerChosen(const CodeDef &def, QObject *sender)
{
    auto *button = qobject_cast<TPopupBtn *>(sender);
    data::DataSet *ds = m_tabs.at(def.tab).ds;
    if (!button || button->ReturnValue.isEmpty() || !ds->isEditing())
        return;
    ds->fieldByName(def.code).setAsString(button->ReturnValue.value(0).trimmed());
    ds->fieldByName(def.name).setAsString(button->ReturnValue.value(1).trimmed());
}

// Spreads the chosen catalogue row over the fields by position. A field the dataset lacks is
// passed over, while a value missing from the returned row writes an empty text.
void TfrmQGI010::catalogueChosen(int tab, QObject *sender, const QStringList &fields)
{
    auto *button = qobject_cast<TPopupBtn *>(sender);
    data::DataSet *ds = m_tabs.at(tab).ds;
    if (!button || button->ReturnValue.isEmpty() || !ds->isEditing())
        return;
    for (int i = 0; i < fields.size(); ++i)
        if (data::Field *f = ds->findField(fields.at(i)))
            f->setAsString(button->ReturnValue.value(i).trimmed());
}

// ---- Search and loading

QString TfrmQGI010::MasterTable() const
{
    return chk_old->isChecked() ? QStringLiteral("QG010MS_2019") : QStringLiteral("QG010MS");
}

int TfrmQGI010::ActiveTab() const
{
    // A tab widget without pages reports -1; the first tab, the personal one, stands in for it.
    return qMax(0, pgcDispStatus->currentIndex());
}

QString TfrmQGI010::searchSql(bool forExcel) const
{
    // The conditions take three forms. With the base date checked, they ask for the contracts
    // running on the end date. Otherwise the chosen date, reception or contract start, must lie
    // between the two days, both included. The contract filter goes with the reception date alone,
    // since a search by contract start finds nobody without one.
    QString where;
    if (chbDate_Stan->isChecked()) {
        where = labour::UnderContractSql(QStringLiteral("MAI"), QStringLiteral(":pEND_DATE"));
    } else if (rgpSelectData->itemIndex() == 0) {
        where = QStringLiteral("MAI.REQU_DATE BETWEEN :pBGN_DATE AND :pEND_DATE");
        // Item 0 adds no condition. Item 1 asks for a contract start, whatever its date, and item
        // 2 for labourers without one.
        if (rgpContract->itemIndex() == 1)
            where += QStringLiteral(" AND MAI.LAB_BGN_DATE IS NOT NULL");
        else if (rgpContract->itemIndex() == 2)
            where += QStringLiteral(" AND MAI.LAB_BGN_DATE IS NULL");
    } else {
        where = QStringLiteral("MAI.LAB_BGN_DATE BETWEEN :pBGN_DATE AND :pEND_DATE");
    }
    // The export uses its column aliases as Korean titles. It takes the date conditions but not
    // the name, which is why bindSearch leaves PNAME out for it.
    if (forExcel) {
        return QStringLiteral(
            "SELECT MAI.LAB_NO AS \"노무번호\", MAI.LAB_K_NAME AS \"성명\", %1 AS \"주민등록번호\", "
            "TRIM(FN_ZA010MS_04(MAI.LAB_ADDR1)) AS \"거주지\", "
            "(CASE MAI.LAB_SEX WHEN 'M' THEN '남' WHEN 'F' THEN '여' END) AS \"성별\", MAI.HLTH_HGHT AS \"신장\", "
            "MAI.HLTH_WGHT AS \"체중\", ARMY.DETAIL_NAME AS \"군별\", MAI.REQU_DATE AS \"접수일자\", "
            "MAI.LAB_BGN_DATE AS \"계약시작일\", MAI.LAB_END_DATE AS \"계약만료일\", MAI.EDUC_DATE AS "
            "\"교육시작일자\", "
            "MAI.EDUC_TERM AS \"교육기간\", ACC.R_NAME AS \"노무부서명\", CLAS.DETAIL_NAME AS \"노무등급\", "
            "GRP.DETAIL_NAME AS \"근무조\", DUTY.DETAIL_NAME AS \"근무직책\", AFF.AFFR_NAME AS \"인사부서명\", "
            "WOCO.DETAIL_NAME AS \"직무\", GRAD.DETAIL_NAME AS \"평가등급\", TRIM(FN_ZA010MS_04(MAI.LAB_TEL)) AS "
            "\"전화번호\", "
            "TRIM(FN_ZA010MS_04(MAI.LAB_MOBI)) AS \"휴대전화번호\", TRIM(FN_ZA010MS_04(MAI.LAB_EMAIL)) AS \"E-MAIL\", "
            "MAI.RLF_YN AS \"보훈대상여부\", MAI.INSU_ENTE_DATE AS \"보험가입신고일\", MAI.INSU_LEAV_DATE AS "
            "\"보험탈퇴신고일\", "
            "MAI.INSU_IN_DATE AS \"보험가입일\", MAI.INSU_OUT_DATE AS \"보험탈퇴일\", MAI.INSU_REAS AS \"보험비고\", "
            "MAI.PLED_PAPE_DATE AS \"서약서\", MAI.CONT_PAPE_DATE AS \"근로계약서\" "
            "FROM QG010MS MAI "
            "LEFT JOIN (%2) ACC ON ACC.DEPT_CODE = MAI.DEPT_CODE "
            "LEFT JOIN (%3) AFF ON AFF.AFF_CODE = MAI.WORK_AREA "
            "LEFT JOIN ZX010MS ARMY ON ARMY.HEAD = 'Q022' AND ARMY.DETAIL = MAI.MIL_ARMY_CODE "
            "LEFT JOIN ZX010MS CLAS ON CLAS.HEAD = 'Q051' AND CLAS.DETAIL = MAI.LAB_CLAS "
            "LEFT JOIN ZX010MS GRP ON GRP.HEAD = 'Q043' AND GRP.DETAIL = MAI.LAB_WORK_GRP "
            "LEFT JOIN ZX010MS DUTY ON DUTY.HEAD = 'Q044' AND DUTY.DETAIL = MAI.LAB_WORK_DUTY "
            "LEFT JOIN ZX010MS WOCO ON WOCO.HEAD = 'Q009' AND WOCO.DETAIL = MAI.LAB_WORK_CODE "
            "LEFT JOIN ZX010MS GRAD ON GRAD.HEAD = 'Q052' AND GRAD.DETAIL = MAI.WORK_GRAD "
            "WHERE %4 ORDER BY MAI.LAB_K_NAME, MAI.LAB_NO")
            .arg(labour::ResiNoShownSql(QStringLiteral("MAI.RESI_NO")),
                GetDeptTreeSql(medOptEndDate->text(), QStringLiteral("Y")),
                GetDeptTreeSql(medOptEndDate->text(), QStringLiteral("N")), where);
    }
    // One typed text is tried on the name, the resident number and the HR department's name; a
    // part of it is enough, as bindSearch binds it with likeContains. The save stores the resident
    // number as digits, so it is compared here without the hyphen the list shows.
    const QString name = edt_S_Name->text().trimmed();
    if (!name.isEmpty())
        where += QStringLiteral(" AND (MAI.LAB_K_NAME LIKE :pNAME %1 OR FN_ZA010MS_04(MAI.RESI_NO) LIKE :pNAME %1 "
                                "OR D.AFF_DEPT_NAME LIKE :pNAME %1)")
                     .arg(QLatin1String(db::kLikeEscape));
    const QString table = MasterTable();
    // A person's engagements and latest grade: the records of his resident number, paired whatever
    // the IV of its stored text, counted and read once per person (the pairing is no indexed
    // column on PostgreSQL). The latest grade is the one of the greatest start date 'YYYY-MM-DD'
    // from the first day on.
    const QString people = labour::LabPeopleSql(dbsDB().engine(), table);
    // LST joins start date and grade into one text so that a single MAX finds both: '2023-05-01A1'
    // loses to '2024-03-01B2', and SUBSTR from position 11 drops the ten date characters and
    // leaves 'B2'. CNT_NO counts the person's rows with a DEPT_CODE above '0', and COALESCE shows
    // 0 when there is none. The conditions stand in brackets so that pKEEP_NO can add one labourer
    // whatever they say.
    return QStringLiteral(
        "SELECT MAI.LAB_NO, %1 AS RESINO, MAI.LAB_K_NAME, COALESCE(ENG.CNT_NO, 0) AS CNT_NO, "
        "(SELECT Z.DETAIL_NAME FROM ZX010MS Z WHERE Z.HEAD = 'Q052' AND Z.DETAIL = SUBSTR(LST.BGN_GRAD, 11)) AS "
        "GRAD_NAME "
        "FROM %2 MAI LEFT JOIN %4 MP ON MP.LAB_NO = MAI.LAB_NO "
        "LEFT JOIN (SELECT P.PERSON_NO, COUNT(*) AS CNT_NO FROM %2 C JOIN %4 P ON P.LAB_NO = C.LAB_NO "
        "  WHERE C.DEPT_CODE > '0' GROUP BY P.PERSON_NO) ENG ON ENG.PERSON_NO = MP.PERSON_NO "
        "LEFT JOIN (SELECT P.PERSON_NO, MAX(G.LAB_BGN_DATE || COALESCE(G.WORK_GRAD, '')) AS BGN_GRAD "
        "  FROM %2 G JOIN %4 P ON P.LAB_NO = G.LAB_NO WHERE G.LAB_BGN_DATE >= :pBGN_DATE GROUP BY P.PERSON_NO) LST "
        "  ON LST.PERSON_NO = MP.PERSON_NO "
        "LEFT JOIN QA160MS D ON D.AFF_DEPT_CODE = MAI.WORK_AREA "
        "WHERE (%3) OR MAI.LAB_NO = :pKEEP_NO ORDER BY MAI.LAB_K_NAME, MAI.LAB_NO")
        .arg(labour::ResiNoShownSql(QStringLiteral("MAI.RESI_NO")), table, where, people);
}

void TfrmQGI010::bindSearch(db::Query &query, bool forExcel) const
{
    // The conditions differ from search to search, so the parameters present in the statement are
    // walked instead of a fixed list. Their names are matched in capitals although the SQL writes
    // pBGN_DATE. PKEEP_NO starts empty, and openList replaces it when a labourer is to be kept.
    for (const QString &param : query.paramNames()) {
        if (param == QLatin1String("PBGN_DATE"))
            query.bind(param, medOptBgnDate->text());
        else if (param == QLatin1String("PEND_DATE"))
            query.bind(param, medOptEndDate->text());
        else if (param == QLatin1String("PNAME") && !forExcel)
            query.bind(param, db::likeContains(edt_S_Name->text().trimmed()));
        else if (param == QLatin1String("PKEEP_NO"))
            query.bind(param, QString());
    }
}

void TfrmQGI010::DoSearch()
{
    // Both dates are required even with the base date checked, because the list's query also uses
    // the first day to find the latest grade.
    if (!IsValidDate(medOptBgnDate->text(), false) || !IsValidDate(medOptEndDate->text(), false)) {
        Refuse(medOptBgnDate, QStringLiteral("조회 조건일자는 반드시 입력하세요"), QStringLiteral("입력오류"));
        // Mode 0 tells DoAdd, which may have started this search, that no list was opened.
        Mode = 0;
        SetButtonState();
        return;
    }
    // Remembers which table the rows on the screen came from. ListStateSet, DoSave and DoDelete go
    // by this value, so ticking the box after a search does not change what may be edited.
    m_searchedOld = chk_old->isChecked();
    // Departments are offered as of the end date of the search, the day loadPers also uses for
    // their names.
    for (auto *dept : findChildren<TDeptBtn *>())
        dept->RefeDate = QDate::fromString(medOptEndDate->text(), QStringLiteral("yyyy-MM-dd"));
    openList(QString());
    cbZoom->setChecked(true);
    RefreshListState();
}

// Runs the search and, given a number in standOn, keeps that labourer in the list and makes him
// current. A search and a delete pass an empty text; a save passes the number it has just written.
void TfrmQGI010::openList(const QString &standOn)
{
    m_loading = true;
    cdsQG010->close();
    qryQuery->close();
    qryQuery->prepare(searchSql(false));
    bindSearch(*qryQuery, false);
    // Has to follow bindSearch, which binds an empty pKEEP_NO.
    if (!standOn.isEmpty())
        qryQuery->bind(QStringLiteral("pKEEP_NO"), standOn);
    qryQuery->exec();
    cdsQG010->open(*qryQuery);
    qryQuery->close();
    if (!standOn.isEmpty())
        cdsQG010->locate(QStringLiteral("LAB_NO"), { standOn });
    // Lowered before the tab is loaded, so the load happens once, here, with the list complete and
    // the right row current.
    m_loading = false;
    LoadActiveTab();
}

QString TfrmQGI010::currentLabNo() const
{
    // An empty number is a usable answer: the loads then find no row but still open the dataset
    // with its fields, which DoAdd needs to insert a row.
    if (!cdsQG010->isActive() || cdsQG010->isEmpty())
        return QString();
    return cdsQG010->fieldByName(QStringLiteral("LAB_NO")).asString();
}

// Loads the visible tab and leaves the others; they are read when they are shown, through
// RecordPageShown.
void TfrmQGI010::LoadActiveTab()
{
    const int tab = ActiveTab();
    const QString labNo = currentLabNo();
    if (tab == Pers)
        loadPers(labNo);
    else
        loadDetail(tab, labNo);
    RefreshListState();
}

void TfrmQGI010::loadPers(const QString &labNo)
{
    data::DataSet *ds = m_tabs.at(Pers).ds;
    QString columns;
    // The select list is built from the same lists the save writes from. A column that was written
    // but not loaded would be replaced by an empty value, since persValue gives an empty text for
    // a field the dataset lacks.
    for (const QString &c : kPlainColumns)
        columns += QStringLiteral("MAI.") + c + QStringLiteral(", ");
    // savePers passes a single blank for a missing value; TRIM takes it off again, so the edits
    // show nothing.
    for (const QString &c : kProtectedColumns + kAddressColumns)
        columns += QStringLiteral("TRIM(FN_ZA010MS_04(MAI.%1)) AS %1, ").arg(c);
    // A subselect per code rather than a join: a code without an entry gives an empty name and the
    // labourer is still loaded.
    auto code = [](const char *head, const char *column, const char *alias) {
        return QStringLiteral("(SELECT DETAIL_NAME FROM ZX010MS WHERE HEAD = '%1' AND DETAIL = MAI.%2) AS %3, ")
            .arg(QLatin1String(head), QLatin1String(column), QLatin1String(alias));
    };
    columns += code("Q051", "LAB_CLAS", "CLAS_NAME") + code("Q052", "WORK_GRAD", "GRAD_NAME")
        + code("Q043", "LAB_WORK_GRP", "WORK_NAME") + code("Q044", "LAB_WORK_DUTY", "DUTY_NAME")
        + code("Q009", "LAB_WORK_CODE", "WOCO_NAME") + code("Q058", "BANK_CODE", "BANK_NAME")
        + code("Q028", "LAB_SCH_CODE", "LAB_SCH_NAME") + code("Q004", "LAB_RET_CODE", "LAB_RET_NAME")
        + code("Q020", "MIL_CODE", "MIL_NAME") + code("Q022", "MIL_ARMY_CODE", "ARMY_NAME")
        + code("Q025", "MIL_GRADE_CODE", "MIL_GRAD_NAME");
    // Department names are read as of the search's end date; while that is no valid date, the
    // server's today is used.
    const QString date = IsValidDate(medOptEndDate->text(), false) ? medOptEndDate->text() : dbsDB().serverDate();
    // The ten texts go in by two calls. The first fills %1 to %8; the second looks through the
    // whole result for the lowest numbers left, %9 and %10. The first eight texts must therefore
    // not contain a percent sign followed by a digit.
    const QString sql = QStringLiteral(
        "SELECT MAI.LAB_NO, %1 %2 AS RESINO, %3 AS LABZIP, ACC.DEPT_NAME, ACC.R_NAME, AFF.AFF_NAME, AFF.AFFR_NAME, "
        "AFF.R_NAME2, %4 AS CONT_NAME, %5 AS MEDI_NAME, %6 AS NPNS_NAME, %7 AS EINS_NAME "
        "FROM %8 MAI LEFT JOIN (%9) ACC ON ACC.DEPT_CODE = MAI.DEPT_CODE "
        "LEFT JOIN (%10) AFF ON AFF.AFF_CODE = MAI.WORK_AREA WHERE MAI.LAB_NO = :pLAB_NO")
                            .arg(columns, labour::ResiNoShownSql(QStringLiteral("MAI.RESI_NO")),
                                labour::ZipShownSql(QStringLiteral("MAI.LAB_ZIP")),
                                labour::ContNameSql(QStringLiteral("MAI.CONT_TYPE")),
                                labour::NotSubjectNameSql(QStringLiteral("MAI.MEDI_YN")),
                                labour::NotSubjectNameSql(QStringLiteral("MAI.NPNS_YN")),
                                labour::NotSubjectNameSql(QStringLiteral("MAI.EINS_YN")), MasterTable())
                            .arg(GetDeptTreeSql(date, QStringLiteral("Y")), GetDeptTreeSql(date, QStringLiteral("N")));
    ds->close();
    db::Query q(dbsDB(), sql);
    q.bind(QStringLiteral("pLAB_NO"), labNo);
    q.exec();
    ds->open(q);
    SetNumericFormats(ds);
    // Set after SetNumericFormats so that this format is the one that stays; it keeps one decimal,
    // as in 2.5 days.
    if (data::Field *f = ds->findField(QStringLiteral("EDUC_TERM")))
        f->setDisplayFormat(QStringLiteral("#0.0"));
    fillPersControls();
}

void TfrmQGI010::fillPersControls()
{
    data::DataSet *ds = m_tabs.at(Pers).ds;
    // A record being added to an empty dataset counts as present; otherwise the dates and the
    // resident number of a new labourer would be shown blank whatever the record holds.
    const bool empty = !ds->isActive() || (ds->isEmpty() && !ds->isEditing());
    for (const QString &field : kPersDates)
        Component<widgets::MaskEdit>(QStringLiteral("medPers") + field)->setText(empty ? QString() : persValue(field));
    medPersRESINO->setText(empty ? QString() : persValue(QStringLiteral("RESINO")));
    const QString sex = persValue(QStringLiteral("LAB_SEX"));
    // A code other than "M" and "F", or none, selects nothing instead of falling back to the first
    // item.
    rgpPersLAB_SEX->setItemIndex(sex == QLatin1String("M") ? 0 : sex == QLatin1String("F") ? 1 : -1);
    const QString io = persValue(QStringLiteral("LAB_CNTRY_IO_TYPE"));
    rgpPersLAB_CNTRY_IO_TYPE->setItemIndex(io == QLatin1String("I") ? 0 : io == QLatin1String("O") ? 1 : -1);
    cmbPersRLF_YN->setCurrentIndex(cmbPersRLF_YN->indexOfCode(persValue(QStringLiteral("RLF_YN"))));
    cmbPersLAB_OBS_YN->setCurrentIndex(cmbPersLAB_OBS_YN->indexOfCode(persValue(QStringLiteral("LAB_OBS_YN"))));
    cmbCont_Type->setCurrentIndex(cmbCont_Type->indexOfCode(persValue(QStringLiteral("CONT_TYPE"))));
    chkPersMEDI_YN->setChecked(persValue(QStringLiteral("MEDI_YN")) == QLatin1String("1"));
    chkPersMEDI_RED_YN->setChecked(persValue(QStringLiteral("MEDI_RED_YN")) == QLatin1String("1"));
    chkPersNPNS_YN->setChecked(persValue(QStringLiteral("NPNS_YN")) == QLatin1String("1"));
    chkPersEINS_YN->setChecked(persValue(QStringLiteral("EINS_YN")) == QLatin1String("1"));
    const QString labNo = empty ? QString() : persValue(QStringLiteral("LAB_NO"));
    QByteArray photo;
    // Photos are kept in a table of their own and read here for the one labourer shown. A new
    // record has no number yet, so nothing is read and the picture is cleared.
    if (!labNo.isEmpty()) {
        db::Query q(dbsDB(), QStringLiteral("SELECT LAB_IMG FROM QG011DT WHERE LAB_NO = :pLAB_NO"));
        q.bind(QStringLiteral("pLAB_NO"), labNo);
        q.exec();
        if (q.next())
            photo = q.bytes(0);
    }
    // A stored photo that is no JPEG shows no picture.
    const image::JpegDecoded decoded = photo.isEmpty() ? image::JpegDecoded() : image::decodeJpeg(photo);
    imgLAB_IMG->setPixmap(decoded.ok() ? QPixmap::fromImage(decoded.image) : QPixmap());
}

void TfrmQGI010::loadDetail(int tab, const QString &labNo)
{
    const TabDef &def = m_tabs.at(tab);
    // The piece begins with a comma so that it can directly follow T.*, while those of loadPers
    // end with one.
    auto code = [](const char *head, const char *column, const char *alias) {
        return QStringLiteral(", (SELECT DETAIL_NAME FROM ZX010MS WHERE HEAD = '%1' AND DETAIL = T.%2) AS %3")
            .arg(QLatin1String(head), QLatin1String(column), QLatin1String(alias));
    };
    QString sql;
    // T.* brings in the columns saveDetail writes; the joins and subselects add names for the grid
    // and the read-only edits. These looked-up names are not in detailRule and so are not stored.
    switch (tab) {
    case Schs:
        sql = QStringLiteral("SELECT T.*") + code("Q028", "SCHS_CODE", "SCHS_NAME")
            + code("Q065", "MJR_CLAS_CODE", "CLAS_SUBJ") + code("Q064", "SCHL_CLAS_CODE", "CLAS_EDUC")
            + code("Q063", "SCHL_AREA_CODE", "AREA_NAME")
            + QStringLiteral(", M.COUR_NAME, S.SUBJ_NAME, E.EDUC_NAME FROM QG016DT T "
                             "LEFT JOIN QJ030MS M ON M.CLAS_CODE = T.MJR_CLAS_CODE AND M.COUR_CODE = T.MJR_COUR_CODE "
                             "LEFT JOIN QJ030DT S ON S.CLAS_CODE = T.MJR_CLAS_CODE AND S.COUR_CODE = T.MJR_COUR_CODE "
                             "AND S.SUBJ_CODE = T.MJR_SUBJ_CODE LEFT JOIN QJ020MS E ON E.EDUC_CLAS = T.SCHL_CLAS_CODE "
                             "AND E.AREA_CODE = T.SCHL_AREA_CODE AND E.EDUC_CODE = T.SCHL_EDUC_CODE");
        break;
    case Lice:
        // A licence whose codes name no catalogue entry is not listed.
        sql = QStringLiteral(
            "SELECT T.*, C.CODE_NAME AS CLAS_NAME, M.SPEC_NAME, D.CERT_NAME FROM QG013DT T "
            "JOIN QJ040DT D ON D.CERT_CLAS = T.CLAS_CODE AND D.SPEC_CODE = T.SPEC_CODE AND D.CERT_CODE = T.CERT_CODE "
            "JOIN QJ040MS M ON M.CERT_CLAS = T.CLAS_CODE AND M.SPEC_CODE = T.SPEC_CODE "
            "LEFT JOIN ZX900DT C ON C.GRP_NO = 'Q066' AND C.CODE_NO = T.CLAS_CODE");
        break;
    case Fam:
        sql = QStringLiteral("SELECT T.*") + code("Q018", "REL_CODE", "REL_NAME") + QStringLiteral(" FROM QG015DT T");
        break;
    case Prov:
        sql = QStringLiteral("SELECT T.*") + code("Q053", "PROV_CODE", "PROV_NAME") + QStringLiteral(" FROM QG014DT T");
        break;
    case Lang:
        sql = QStringLiteral("SELECT T.*") + code("Q034", "LANG_CODE", "LANG_NAME") + QStringLiteral(" FROM QG017DT T");
        break;
    default:
        // This is the way of the career rows, whose texts are stored as typed and need no names
        // looked up.
        sql = QStringLiteral("SELECT T.* FROM ") + def.table + QStringLiteral(" T");
        break;
    }
    sql += QStringLiteral(" WHERE T.LAB_NO = :pLAB_NO ORDER BY T.") + def.key;
    def.ds->close();
    db::Query q(dbsDB(), sql);
    q.bind(QStringLiteral("pLAB_NO"), labNo);
    q.exec();
    def.ds->open(q);
    SetNumericFormats(def.ds);
    // The date edits are unbound and would go on showing the previous labourer's days without
    // this.
    loadDateEdits(tab);
}

void TfrmQGI010::loadDateEdits(int tab)
{
    data::DataSet *ds = m_tabs.at(tab).ds;
    const QString prefix = QStringLiteral("med") + m_tabs.at(tab).stem;
    // A row being added counts even in an otherwise empty dataset, so the dates DoAdd sets
    // beforehand are shown.
    const bool row = ds->isActive() && (!ds->isEmpty() || ds->isEditing());
    for (auto *edit : m_tabs.at(tab).inputPage->findChildren<widgets::MaskEdit *>()) {
        if (!edit->objectName().startsWith(prefix))
            continue;
        // What follows the prefix is the field: "medLangLANG_DATE" less "medLang" gives LANG_DATE.
        // Without a row, or without a field of that name, the edit is emptied.
        const data::Field *f = row ? ds->findField(edit->objectName().mid(prefix.size())) : nullptr;
        edit->setText(f ? f->asString() : QString());
    }
}

void TfrmQGI010::showActiveInput()
{
    const int tab = ActiveTab();
    // The other input tabs are hidden, so the user cannot type into a tab whose list is not the
    // one in view.
    for (int t = 0; t < TabCount; ++t)
        pgcInputStatus->setTabVisible(t, t == tab);
    pgcInputStatus->setCurrentIndex(tab);
}

void TfrmQGI010::RecordPageShown()
{
    showActiveInput();
    // Reloading is for browsing: during an edit it would throw away the typed values, and in mode
    // 0 there is no list to load from.
    if (Mode == 1)
        LoadActiveTab();
}

void TfrmQGI010::RecordShown()
{
    // Bound edits follow the dataset by themselves; the unbound ones of the active tab are brought
    // in line here.
    const int tab = ActiveTab();
    if (tab == Pers)
        fillPersControls();
    else
        loadDateEdits(tab);
}

void TfrmQGI010::InputStateSet(int state)
{
    // DoAdd and DoEdit show the input panel whatever cbZoom says. Back in state 0 or 1, the check
    // box decides again.
    if (state < 2)
        cbZoomClick();
}

void TfrmQGI010::ListStateSet()
{
    // Rows from the past table can be looked at but not added to, changed or deleted.
    const int allow = m_searchedOld ? 0 : 1;
    AllowAdd = AllowEdit = AllowDelete = allow;
}

// ---- Values of the personal record

QString TfrmQGI010::persValue(const QString &field) const
{
    // A closed dataset, a missing row, a missing field and an empty value give the same empty
    // text, so callers cannot tell them apart.
    data::DataSet *ds = m_tabs.at(Pers).ds;
    if (!ds->isActive() || (ds->isEmpty() && !ds->isEditing()))
        return QString();
    const data::Field *f = ds->findField(field);
    return f ? f->asString() : QString();
}

void TfrmQGI010::setPersValue(const QString &field, const QString &value)
{
    // Outside editing the call does nothing, which lets callers use it without testing the state
    // first.
    data::DataSet *ds = m_tabs.at(Pers).ds;
    if (ds->isEditing())
        ds->fieldByName(field).setAsString(value);
}

QString TfrmQGI010::persDate(const QString &field) const
{
    // Reads the control and not the record, and gives an empty text unless a valid date stands
    // there. persValue gives what was last written to the record, so the two may differ until
    // flushPers has run.
    return dateText(Component<widgets::MaskEdit>(QStringLiteral("medPers") + field)->text());
}

void TfrmQGI010::setPersDate(const QString &field, const QString &value)
{
    // Control and record are set together. With the record alone, flushPers would put the edit's
    // old text back over the new date; with the control alone, the field would be out of date
    // until the next flush.
    Component<widgets::MaskEdit>(QStringLiteral("medPers") + field)->setText(value);
    setPersValue(field, value);
}

void TfrmQGI010::flushPers()
{
    data::DataSet *ds = m_tabs.at(Pers).ds;
    // Asks the bound edits to hand over text that is typed but not yet in the record, so the save
    // also sees the field being edited. The loop after it does the same for the dates, where a
    // half-typed one becomes empty.
    Q_EMIT ds->updateRecord();
    for (const QString &field : kPersDates)
        setPersValue(field, persDate(field));
    // The number goes into the record with its hyphen, which savePers removes later. A mask
    // without a single digit is no number, and the field is emptied.
    const QString resi = medPersRESINO->text();
    QString digits;
    for (QChar c : resi)
        if (c.isDigit())
            digits += c;
    setPersValue(QStringLiteral("RESINO"), digits.isEmpty() ? QString() : resi);
    setPersValue(QStringLiteral("LAB_SEX"),
        rgpPersLAB_SEX->itemIndex() == 0       ? QStringLiteral("M")
            : rgpPersLAB_SEX->itemIndex() == 1 ? QStringLiteral("F")
                                               : QString());
    setPersValue(QStringLiteral("LAB_CNTRY_IO_TYPE"),
        rgpPersLAB_CNTRY_IO_TYPE->itemIndex() == 0       ? QStringLiteral("I")
            : rgpPersLAB_CNTRY_IO_TYPE->itemIndex() == 1 ? QStringLiteral("O")
                                                         : QString());
    setPersValue(QStringLiteral("RLF_YN"), cmbPersRLF_YN->code());
    setPersValue(QStringLiteral("LAB_OBS_YN"), cmbPersLAB_OBS_YN->code());
    setPersValue(QStringLiteral("CONT_TYPE"), cmbCont_Type->code());
    // An unchecked box is written as "0" and not left empty, so a new labourer's flags have a
    // value as well.
    setPersValue(QStringLiteral("MEDI_YN"), chkPersMEDI_YN->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    setPersValue(
        QStringLiteral("MEDI_RED_YN"), chkPersMEDI_RED_YN->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    setPersValue(QStringLiteral("NPNS_YN"), chkPersNPNS_YN->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    setPersValue(QStringLiteral("EINS_YN"), chkPersEINS_YN->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void TfrmQGI010::flushDetail(int tab)
{
    data::DataSet *ds = m_tabs.at(tab).ds;
    // Bound edits come first, then the tab's date edits, which reach the dataset through their
    // names.
    Q_EMIT ds->updateRecord();
    for (auto *edit : m_tabs.at(tab).inputPage->findChildren<widgets::MaskEdit *>())
        if (edit->objectName().startsWith(QLatin1String("med")))
            MaskEditToField(this, edit, ds);
}

// ---- Handlers

void TfrmQGI010::chbDate_StanClick()
{
    // With the base date checked, the search conditions use the end date alone, so the start date
    // and both choices are shut. The contract choice also stays shut for a search by contract
    // start, where searchSql does not use it.
    const bool stan = chbDate_Stan->isChecked();
    medOptBgnDate->setEnabled(!stan);
    rgpSelectData->setEnabled(!stan);
    rgpContract->setEnabled(!stan && rgpSelectData->itemIndex() == 0);
}

void TfrmQGI010::rgpSelectDataClick()
{
    rgpContract->setEnabled(rgpSelectData->itemIndex() == 0 && !chbDate_Stan->isChecked());
}

void TfrmQGI010::cbZoomClick()
{
    panInput->setVisible(cbZoom->isChecked());
}

void TfrmQGI010::cmbCont_TypeChange()
{
    // A choice outside editing (2) and adding (3) must not reach the record.
    if (Mode != 2 && Mode != 3)
        return;
    setPersValue(QStringLiteral("CONT_TYPE"), cmbCont_Type->code());
    // Trainees of both kinds are not subject to the three insurances.
    if (cmbCont_Type->code() == QLatin1String("3") || cmbCont_Type->code() == QLatin1String("4")) {
        // setChecked raises no clicked signal, so the rule is called by hand. It empties the
        // pension and employment insurance dates; for health insurance a checked box leaves the
        // dates as they are.
        for (widgets::CheckBox *box : { chkPersMEDI_YN, chkPersNPNS_YN, chkPersEINS_YN }) {
            box->setChecked(true);
            insuranceBoxClick(box);
        }
    }
}

// Derives an insurance period from the contract: in on its first day, out on the day after its
// last. A contract from 2024-03-01 to 2024-12-31 gives 2024-03-01 and 2025-01-01. Checking the
// pension or employment box empties its two dates instead.
void TfrmQGI010::insuranceBoxClick(widgets::CheckBox *box)
{
    if (Mode != 2 && Mode != 3)
        return;
    // The contract days come from the record; ControlExit has written them there when their edits
    // were left.
    const QString start = persValue(QStringLiteral("LAB_BGN_DATE"));
    const QString end = persValue(QStringLiteral("LAB_END_DATE"));
    QString in, out;
    // Health insurance has two boxes for one pair of dates. While "not subject" is checked, a
    // click on either leaves the dates alone; otherwise a click on either fills them from the
    // contract.
    if (box == chkPersMEDI_YN || box == chkPersMEDI_RED_YN) {
        if (chkPersMEDI_YN->isChecked())
            return;
        in = QStringLiteral("INSU_IN_DATE");
        out = QStringLiteral("INSU_OUT_DATE");
    } else {
        in = box == chkPersNPNS_YN ? QStringLiteral("NPNS_IN_DATE") : QStringLiteral("EINS_IN_DATE");
        out = box == chkPersNPNS_YN ? QStringLiteral("NPNS_OUT_DATE") : QStringLiteral("EINS_OUT_DATE");
        if (box->isChecked()) {
            setPersDate(in, QString());
            setPersDate(out, QString());
            return;
        }
    }
    // A missing contract day leaves the present insurance date in place, so a contract without an
    // end does not wipe the out date.
    if (!start.isEmpty())
        setPersDate(in, start);
    if (!end.isEmpty())
        setPersDate(out, dayAfter(end));
}

void TfrmQGI010::sbtLAB_IMGClick()
{
    const QString file = widgets::Dialogs::instance().openFileName(
        this, QStringLiteral("직원사진"), QString(), QStringLiteral("JPEG Image File (*.jpg;*.jpeg)|*.jpg;*.jpeg"));
    if (file.isEmpty())
        return;
    // Shown decoded at the picture's size, within the pixel and file limits; stored re-encoded on save.
    const image::JpegDecoded decoded = image::loadJpeg(file, imgLAB_IMG->size());
    imgLAB_IMG->setPixmap(decoded.ok() ? QPixmap::fromImage(decoded.image) : QPixmap());
    // The file is only noted here. writePhoto reads it again during the save, and a non-empty name
    // is what makes it replace the stored picture.
    PicFileName = file;
}

void TfrmQGI010::bbtPersLAB_ZIPClick()
{
    QString zip, address;
    // A picker closed without a choice keeps the address (the original emptied it).
    if (!TfrmQZA010::PickAddress(this, zip, address))
        return;
    // "123456" becomes "123-456", the form ZipShownSql gives on loading; a 5-digit code stays as
    // it is.
    if (zip.size() == 6 && !zip.contains(u'-'))
        zip = zip.left(3) + u'-' + zip.mid(3);
    setPersValue(QStringLiteral("LABZIP"), zip);
    setPersValue(QStringLiteral("LAB_ADDR1"), address);
}

// Codes look themselves up; the dates and the resident number fill the insurance dates.
void TfrmQGI010::ControlExit(QWidget *control)
{
    // The base class handles enabled controls. The rules below go by the mode instead and do not
    // ask whether the control is enabled.
    if (control->isEnabled())
        TfrmRecordForm::ControlExit(control);
    // m_loading is tested as well, so that a focus change while openList replaces the rows writes
    // nothing into them.
    if ((Mode != 2 && Mode != 3) || m_loading)
        return;
    const QString name = control->objectName();
    const int tab = ActiveTab();
    // A code edit: two characters look the code up, any other length clears code and name.
    for (const CodeDef &def : std::as_const(m_codes)) {
        if (def.tab != tab || name != QStringLiteral("ded") + m_tabs.at(tab).stem + def.code)
            continue;
        data::DataSet *ds = m_tabs.at(tab).ds;
        if (!ds->isEditing())
            return;
        // Without this the field could still hold the code from before the typing, and the length
        // test would judge the wrong text.
        Q_EMIT ds->updateRecord();
        const QString text = ds->fieldByName(def.code).asString().trimmed();
        // PopupClick searches by the text in the linked edit, and the choice comes back through
        // pickerChosen. In the other branch the name is cleared along with the code, so no name is
        // left behind without its code.
        if (text.size() == 2) {
            auto *button = Component<TPopupBtn>(QStringLiteral("ppw") + m_tabs.at(tab).stem + def.code);
            button->PopupClick(button);
        } else {
            ds->fieldByName(def.code).clear();
            ds->fieldByName(def.name).clear();
        }
        return;
    }
    // Detail tabs have no rules between their dates: a date edit hands its text to the field and
    // that is all.
    if (tab != Pers) {
        if (auto *edit = qobject_cast<widgets::MaskEdit *>(control); edit && name.startsWith(QLatin1String("med")))
            MaskEditToField(this, edit, m_tabs.at(tab).ds);
        return;
    }
    if (name == QLatin1String("medPersLAB_END_DATE")) {
        const QString end = Component<widgets::MaskEdit>(name)->text();
        const QString start = Component<widgets::MaskEdit>(QStringLiteral("medPersLAB_BGN_DATE"))->text();
        if (dateText(end).isEmpty())
            return;
        // Both texts have the form YYYY-MM-DD, so comparing them as text compares the days. An end
        // equal to the start is accepted; a refused end leaves the three insurance out dates as
        // they were.
        if (end < start) {
            Refuse(control, QStringLiteral("근무 종료일은 근무 시작일 이후로 입력 입력하세요."),
                QStringLiteral("입력오류"));
            return;
        }
        // The record gets the new end, then the three insurances are given the day after it:
        // 2024-06-30 sets 2024-07-01 as their out date.
        setPersValue(QStringLiteral("LAB_END_DATE"), end);
        for (const char *field : { "INSU_OUT_DATE", "NPNS_OUT_DATE", "EINS_OUT_DATE" })
            setPersDate(QLatin1String(field), dayAfter(end));
    } else if (name == QLatin1String("medPersLAB_BGN_DATE")) {
        // persDate gives an empty text for an incomplete date, and then the three insurance in
        // dates are emptied along with the start.
        const QString start = persDate(QStringLiteral("LAB_BGN_DATE"));
        setPersValue(QStringLiteral("LAB_BGN_DATE"), start);
        for (const char *field : { "INSU_IN_DATE", "NPNS_IN_DATE", "EINS_IN_DATE" })
            setPersDate(QLatin1String(field), start);
    } else if (name == QLatin1String("medPersRESINO")) {
        const QString text = medPersRESINO->text();
        QString digits;
        for (QChar c : text)
            if (c.isDigit())
                digits += c;
        if (digits.isEmpty()) {
            setPersValue(QStringLiteral("RESINO"), QString());
            return;
        }
        const QString start = persDate(QStringLiteral("LAB_BGN_DATE"));
        // The age on the server's day decides where two insurances begin. At 59 both start with
        // the contract. At 62 the pension box is checked and its start emptied, while employment
        // insurance still starts. At 65 both are checked and emptied. The result -1, no birth
        // date, leaves them as they are.
        const int age = labour::LabAgeAt(text, dbsDB().serverDate());
        if (age >= 0) {
            if (age < 60) {
                setPersDate(QStringLiteral("NPNS_IN_DATE"), start);
            } else {
                chkPersNPNS_YN->setChecked(true);
                setPersDate(QStringLiteral("NPNS_IN_DATE"), QString());
            }
            if (age < 65) {
                setPersDate(QStringLiteral("EINS_IN_DATE"), start);
            } else {
                chkPersEINS_YN->setChecked(true);
                setPersDate(QStringLiteral("EINS_IN_DATE"), QString());
            }
        }
        setPersValue(QStringLiteral("RESINO"), text);
        // The number overrides the sex chosen before; the new choice reaches the record with
        // flushPers.
        rgpPersLAB_SEX->setItemIndex(labour::LabSexOf(text) == QLatin1String("M") ? 0 : 1);
    } else if (auto *edit = qobject_cast<widgets::MaskEdit *>(control); edit && kPersDates.contains(name.mid(7))) {
        // The seven characters of "medPers" come off the name to give the column. An incomplete
        // date is written as an empty one.
        setPersValue(name.mid(7), dateText(edit->text()));
    }
}

// ---- Add, edit, cancel

void TfrmQGI010::DoAdd()
{
    // Adding needs an open list. The search started here leaves mode 0 when it is refused, and
    // adding stops; otherwise the mode is put back to 3, because the search has changed it.
    if (!cdsQG010->isActive()) {
        bbtSearchClick();
        if (Mode == 0)
            return;
        Mode = 3;
        SetButtonState();
    }
    const int tab = ActiveTab();
    data::DataSet *ds = m_tabs.at(tab).ds;
    // The dataset has to be open, even without rows, before a row can be added to it.
    if (!ds->isActive())
        LoadActiveTab();
    panInput->setVisible(true);
    if (tab != Pers && currentLabNo().isEmpty()) {
        // Detail rows belong to a labourer of the list.
        Mode = 1;
        SetButtonState();
        return;
    }
    const QString today = dbsDB().serverDate();
    // The base class begins the new row, so the presets below must come after it. The tests above
    // come before it, so a refused add leaves no half-begun row.
    TfrmRecordForm::DoAdd();
    OldKey.clear();
    if (tab == Pers) {
        // A new labourer starts from empty controls, not from the one shown before.
        fillPersControls();
        PicFileName.clear();
        imgLAB_IMG->setPixmap(QPixmap());
        // The presets follow fillPersControls, which would blank them if it ran later.
        cmbPersRLF_YN->setCurrentIndex(cmbPersRLF_YN->indexOfCode(QStringLiteral("N")));
        setPersDate(QStringLiteral("REQU_DATE"), today);
        forms::focusFirstIn(m_tabs.at(tab).inputPage);
        // Entry starts at the reception date, whichever control focusFirstIn has settled on.
        Component(QStringLiteral("medPersREQU_DATE"))->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The new row belongs to the labourer current in the list. The edit for LAB_NO is read-only,
    // so the number comes from here.
    ds->fieldByName(QStringLiteral("LAB_NO")).setAsString(currentLabNo());
    if (tab == Prov)
        ds->fieldByName(QStringLiteral("PROV_DATE")).setAsString(today);
    if (tab == Lang)
        ds->fieldByName(QStringLiteral("LANG_DATE")).setAsString(today);
    // Comes last, because the unbound date edits copy the presets made just above.
    loadDateEdits(tab);
}

void TfrmQGI010::DoEdit()
{
    const int tab = ActiveTab();
    data::DataSet *ds = m_tabs.at(tab).ds;
    if (!ds->isActive() || ds->isEmpty()) {
        Mode = 1;
        SetButtonState();
        return;
    }
    panInput->setVisible(true);
    // Taken before editing begins, since the key itself may be changed and the update must find
    // the row by the value still in the table. If ENT_DATE goes from 2019-03-01 to 2019-04-01, the
    // row of 2019-03-01 is the one updated.
    OldKey = ds->fieldByName(m_tabs.at(tab).key).asString();
    TfrmRecordForm::DoEdit();
    if (tab == Pers) {
        fillPersControls();
        return;
    }
    const QString today = dbsDB().serverDate();
    // Editing a piece of equipment without a return date proposes today as that date, and the save
    // stores it unless the user changes it.
    if (tab == Prov && ds->fieldByName(QStringLiteral("RETU_DATE")).asString().isEmpty())
        ds->fieldByName(QStringLiteral("RETU_DATE")).setAsString(today);
    if (tab == Lang && ds->fieldByName(QStringLiteral("LANG_DATE")).asString().isEmpty())
        ds->fieldByName(QStringLiteral("LANG_DATE")).setAsString(today);
    loadDateEdits(tab);
}

// ---- Save

void TfrmQGI010::DoSave()
{
    // The rules of the control being left run first.
    if (QWidget *focused = focusWidget(); focused && isAncestorOf(focused))
        ControlExit(focused);
    const int tab = ActiveTab();
    // Rows of the past table are not saved: savePers writes to QG010MS, whatever table the list
    // was read from.
    if (m_searchedOld)
        return;
    // The personal tab saves the master with what depends on it, the other tabs a single row. A
    // refusal ends here without setting SaveOk, and the typed values stay for correction.
    if (!(tab == Pers ? savePers() : saveDetail(tab)))
        return;
    SaveOk = 1;
    cbZoomClick();
}

bool TfrmQGI010::savePers()
{
    data::DataSet *ds = m_tabs.at(Pers).ds;
    if (!ds->isEditing())
        return false;
    // Has to come first: the checks and the statement below read persValue, which learns of the
    // unbound controls through this flush.
    flushPers();
    const bool insert = Mode == 3;
    // A new labourer has no number yet, so the search for rows after his end date is skipped.
    const QString labNo = insert ? QString() : persValue(QStringLiteral("LAB_NO"));
    const QString end = persDate(QStringLiteral("LAB_END_DATE"));
    if (!end.isEmpty() && !labNo.isEmpty()) {
        // Counts a table's rows for days strictly after the end date, so plans, overtime and
        // attendance on the last day itself do not stop the save.
        auto count = [&](const char *sql) {
            return db::Query::scalar(
                dbsDB(), QLatin1String(sql), { { QStringLiteral("pLAB_NO"), labNo }, { QStringLiteral("pEND"), end } })
                .toInt();
        };
        const int overtime = count("SELECT COUNT(*) FROM QG106MS WHERE LAB_NO = :pLAB_NO AND LAB_DATE > :pEND");
        const int plans = count("SELECT COUNT(*) FROM QG115MS WHERE LAB_NO = :pLAB_NO AND PLAN_DATE > :pEND");
        // Rows after the leaving date stop the save with a notice (information kind), the focus on
        // the main panel.
        const auto notice = [this](const QString &text) {
            MsgBox(text, QStringLiteral("출력오류"), MsgInformation);
            panMain->setFocus(Qt::OtherFocusReason);
            return false;
        };
        // Plans and overtime together have a notice of their own, so this test stands before the
        // single ones. Actual attendance is counted last, when neither of the two was found.
        if (overtime > 0 && plans > 0)
            return notice(
                QStringLiteral("퇴사일 이후에 입력한 계획근태와 연장자료가 있습니다.\r자료를 확인 하시기 바랍니다"));
        if (plans > 0)
            return notice(QStringLiteral("퇴사일 이후에 입력한 계획근태가 있습니다.\r자료를 확인 하시기 바랍니다"));
        if (overtime > 0)
            return notice(QStringLiteral("퇴사일 이후에 입력한 연장신청이 있습니다.\r자료를 확인 하시기 바랍니다"));
        if (count("SELECT COUNT(*) FROM QG100MS WHERE LAB_NO = :pLAB_NO AND LAB_DATE > :pEND") > 0)
            return notice(QStringLiteral("퇴사일 이후에 입력한 실제 근태가 있습니다.\r자료를 확인 하시기 바랍니다"));
    }
    const QString caption = QStringLiteral("입력오류");
    // A refusal ends the save at once, so missing fields are reported one at a time: reception
    // date, grade, department.
    if (persDate(QStringLiteral("REQU_DATE")).isEmpty())
        return Refuse(
            Component(QStringLiteral("medPersREQU_DATE")), QStringLiteral("접수일자는 반드시 입력하세요"), caption);
    if (persValue(QStringLiteral("LAB_CLAS")).trimmed().isEmpty())
        return Refuse(
            Component(QStringLiteral("dedPersLAB_CLAS")), QStringLiteral("노무등급은 반드시 입력하세요"), caption);
    if (persValue(QStringLiteral("DEPT_CODE")).trimmed().isEmpty())
        return Refuse(
            Component(QStringLiteral("dedPersDEPT_CODE")), QStringLiteral("노무부서는 반드시 입력하세요"), caption);

    // The transaction opens before the number is drawn and is committed after the photo, so
    // master, login, member record and photo are stored together.
    dbsDB().beginIfNone();
    QString no = labNo;
    if (insert) {
        db::StoredProc proc(dbsDB(), QStringLiteral("PR_GETADMINNO"));
        proc.setParam(QStringLiteral("I_GUBUN"), QStringLiteral("QL"));
        // The year's last two digits, taken from the reception date: "2024-05-01" gives "24". The
        // check above has made sure the date is there.
        proc.setParam(QStringLiteral("I_DATE"), persDate(QStringLiteral("REQU_DATE")).mid(2, 2));
        proc.execProc();
        no = proc.paramStr(QStringLiteral("O_NO"));
        // The procedure reports a failure in place of the number, as a text beginning with ERR.
        // Without this test that text would be stored as LAB_NO.
        if (no.startsWith(QLatin1String("ERR"))) {
            MsgBox(no, QStringLiteral("관리번호"), MsgError);
            return false;
        }
    }

    // The postal code without its hyphen; a code of another shape keeps its digits.
    const QString shownZip = persValue(QStringLiteral("LABZIP"));
    // "123-456" is stored as "123456", a 5-digit code as it is. LAB_ZIP is one of kPlainColumns,
    // so once it is set in the record the binding loop below picks it up.
    QString zip;
    for (QChar c : shownZip)
        if (c.isDigit())
            zip += c;
    setPersValue(QStringLiteral("LAB_ZIP"), zip);
    // The digits alone are stored and handed to the member record; ResiNoShownSql puts the hyphen
    // back for display.
    QString resi;
    for (QChar c : persValue(QStringLiteral("RESINO")))
        if (c.isDigit())
            resi += c;

    // The two lists grow in step: the value at an index belongs to the column at that index, which
    // the UPDATE branch relies on when it pairs them.
    QStringList columns, values;
    for (const QString &c : kPlainColumns) {
        columns << c;
        values << QStringLiteral(":p") + c;
    }
    for (const QString &c : kProtectedColumns) {
        columns << c;
        // A missing value goes in as one blank, which loadPers trims off again. The cast gives the
        // parameter a definite type inside COALESCE.
        values << QStringLiteral("FN_ZA010MS_03(COALESCE(CAST(:p%1 AS VARCHAR(100)), ' '))").arg(c);
    }
    for (const QString &c : kAddressColumns) {
        columns << c;
        values << QStringLiteral("FN_ZA010MS_10(COALESCE(CAST(:p%1 AS VARCHAR(1000)), ' '))").arg(c);
    }
    columns << QStringLiteral("RESI_NO") << QStringLiteral("U_EMP_NO") << QStringLiteral("U_DATE")
            << QStringLiteral("U_IP");
    values << QStringLiteral("FN_ZA010MS_03(:pRESI_NO)") << QStringLiteral(":pU_EMP_NO") << QStringLiteral(":pU_DATE")
           << QStringLiteral(":pU_IP");
    QString sql;
    if (insert) {
        sql = QStringLiteral("INSERT INTO QG010MS (LAB_NO, %1) VALUES (:pLAB_NO, %2)")
                  .arg(columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
    } else {
        QStringList sets;
        for (int i = 0; i < columns.size(); ++i)
            sets << columns.at(i) + QStringLiteral(" = ") + values.at(i);
        sql = QStringLiteral("UPDATE QG010MS SET %1 WHERE LAB_NO = :pLAB_NO").arg(sets.join(QStringLiteral(", ")));
    }
    db::Query write(dbsDB(), sql);
    // Number columns lose their separators on the way, so an amount shown as "12,300" is bound as
    // "12300".
    for (const QString &c : kPlainColumns + kProtectedColumns + kAddressColumns) {
        const QString v = persValue(c);
        write.bind(QStringLiteral("p") + c, isNumberColumn(c) ? plainNumber(v) : v);
    }
    write.bind(QStringLiteral("pRESI_NO"), resi);
    write.bind(QStringLiteral("pLAB_NO"), no);
    forms::bindAudit(write);
    write.exec();

    const labour::Writer writer { SessionEmpNo, LocalIP };
    const QString name = persValue(QStringLiteral("LAB_K_NAME"));
    // A new labourer gets the equipment of his contract kind and a login. For an existing one the
    // login follows his name and end date, and his cards are switched off when an end date is set.
    if (insert) {
        labour::InsertDefaultEquipment(dbsDB(), no, cmbCont_Type->code(), writer);
        labour::InsertLabLogin(dbsDB(), no, name, writer);
    } else {
        labour::UpdateLabLogin(dbsDB(), no, name, end, writer);
        if (!end.isEmpty())
            labour::SwitchLabCardsOff(dbsDB(), no, writer);
    }
    // The member record repeats the master's data under a number derived from LAB_NO. It is
    // written on inserts and updates alike, so it follows a changed name, department or contract.
    database::MemberPerson member;
    member.memberNo = labour::MemberNoOf(no);
    member.name = name;
    member.engName = persValue(QStringLiteral("LAB_E_NAME"));
    member.resiNo = resi;
    member.sex = persValue(QStringLiteral("LAB_SEX"));
    member.postName = labour::HrDeptName(dbsDB(), persValue(QStringLiteral("WORK_AREA")));
    member.officePosition = labour::ContractListText(cmbCont_Type->code());
    member.bgnDate = persDate(QStringLiteral("LAB_BGN_DATE"));
    member.endDate = end;
    labour::UpsertLabMember(dbsDB(), member, writer);
    // Stands inside the transaction: a picture that cannot be read throws, and the commit below is
    // not reached.
    writePhoto(no);
    // The statement above has already written the row, so the dataset's own edit is dropped
    // instead of posted; openList then reads the stored values.
    ds->cancel();
    dbsDB().commit();
    PicFileName.clear();
    // The list again, standing on the saved labourer (also when the conditions leave him out).
    openList(no);
    return true;
}

void TfrmQGI010::writePhoto(const QString &labNo)
{
    // Without a newly chosen file the stored photo stays.
    if (PicFileName.isEmpty())
        return;
    // What is stored is the picture re-encoded within the staff photos' bounds, whatever the file holds.
    QFile file(PicFileName);
    QString error;
    // A file that does not open, one over the size limit and a picture that cannot be converted
    // end alike as empty bytes, and so in the one error below. The size is tested before readAll,
    // so an oversized file is not read into memory.
    const QByteArray bytes = !file.open(QIODevice::ReadOnly) || file.size() > image::kMaxJpegFileBytes
        ? QByteArray()
        : image::boundedJpeg(file.readAll(), image::kStoredPhotoBounds, 90, &error);
    if (bytes.isEmpty())
        throw std::runtime_error(
            QString(QStringLiteral("사진 파일을 읽을 수 없습니다: ") + PicFileName + u' ' + error).toStdString());
    // The old photo is deleted and the new one inserted, so a first photo and a replacement go the
    // same way.
    db::Query del(dbsDB(), QStringLiteral("DELETE FROM QG011DT WHERE LAB_NO = :pLAB_NO"));
    del.bind(QStringLiteral("pLAB_NO"), labNo);
    del.exec();
    db::Query ins(dbsDB(),
        QStringLiteral("INSERT INTO QG011DT (LAB_NO, LAB_IMG, U_EMP_NO, U_DATE, U_IP) "
                       "VALUES (:pLAB_NO, :pLAB_IMG, :pU_EMP_NO, :pU_DATE, :pU_IP)"));
    ins.bind(QStringLiteral("pLAB_NO"), labNo);
    ins.bind(QStringLiteral("pLAB_IMG"), bytes);
    forms::bindAudit(ins);
    ins.exec();
}

bool TfrmQGI010::saveDetail(int tab)
{
    const TabDef &def = m_tabs.at(tab);
    data::DataSet *ds = def.ds;
    if (!ds->isEditing())
        return false;
    // Brings typed text and dates into the dataset, where the required fields are tested next.
    flushDetail(tab);
    const DetailRule &rule = detailRule(tab);
    for (const auto &[field, message] : rule.required) {
        if (ds->fieldByName(field).asString().trimmed().isEmpty()) {
            // Dates are entered in "med" edits, the other required fields in "ded" ones: ENT_DATE
            // on the career tab gives medCareENT_DATE, SEQ_NO on the family tab dedFamSEQ_NO.
            const QString control
                = (field.endsWith(QLatin1String("_DATE")) ? QStringLiteral("med") : QStringLiteral("ded")) + def.stem
                + field;
            return Refuse(Component(control), message, QStringLiteral("입력오류"));
        }
    }
    const bool insert = Mode == 3;
    QStringList columns = rule.columns;
    // The language row keeps its order number.
    if (!insert && tab == Lang)
        columns.removeAll(QStringLiteral("SEQ_NO"));
    QString sql;
    if (insert) {
        QStringList values;
        for (const QString &c : columns)
            values << QStringLiteral(":p") + c;
        sql = QStringLiteral(
            "INSERT INTO %1 (LAB_NO, %2, U_EMP_NO, U_DATE, U_IP) VALUES (:pLAB_NO, %3, :pU_EMP_NO, :pU_DATE, :pU_IP)")
                  .arg(def.table, columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
    } else {
        QStringList sets;
        for (const QString &c : columns)
            sets << c + QStringLiteral(" = :p") + c;
        sql = QStringLiteral("UPDATE %1 SET %2, U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP "
                             "WHERE LAB_NO = :pLAB_NO AND %3 = :pOLD_KEY")
                  .arg(def.table, sets.join(QStringLiteral(", ")), def.key);
    }
    dbsDB().beginIfNone();
    db::Query write(dbsDB(), sql);
    for (const QString &c : columns) {
        const QString v = ds->fieldByName(c).asString();
        write.bind(QStringLiteral("p") + c, isNumberColumn(c) ? plainNumber(v) : v);
    }
    write.bind(QStringLiteral("pLAB_NO"), ds->fieldByName(QStringLiteral("LAB_NO")).asString());
    if (!insert)
        write.bind(QStringLiteral("pOLD_KEY"), OldKey);
    forms::bindAudit(write);
    write.exec();
    // Posting ends the dataset's edit. The reload further down then brings in the looked-up names
    // and puts the row in its place by key.
    ds->post();
    dbsDB().commit();
    OldKey.clear();
    loadDetail(tab, currentLabNo());
    // Counted after the reload, so a new row is included.
    RecordCount = ds->recordCount();
    return true;
}

// ---- Delete

void TfrmQGI010::DoDelete()
{
    const int tab = ActiveTab();
    data::DataSet *ds = m_tabs.at(tab).ds;
    if (m_searchedOld || !ds->isActive() || ds->isEmpty())
        return;
    if (MsgBox(QStringLiteral("선택된 자료를 삭제하시겠습니까?"), QStringLiteral("삭제"), MsgQuestion) != MsgYes)
        return;
    const QString labNo = ds->fieldByName(QStringLiteral("LAB_NO")).asString();
    if (tab == Pers) {
        // Asked before the transaction opens, so a refusal leaves nothing to undo.
        if (labour::LabourerInUse(dbsDB(), labNo)) {
            MsgBox(QStringLiteral("다른 자료에서 사용 중인 노무자는 삭제할 수 없습니다."), QStringLiteral("삭제불가"),
                MsgError);
            return;
        }
        dbsDB().beginIfNone();
        labour::DeleteLabourer(dbsDB(), labNo);
        dbsDB().commit();
        SaveOk = 1;
        // The list is read again with nobody to stand on, since the labourer it stood on is gone.
        openList(QString());
        return;
    }
    const TabDef &def = m_tabs.at(tab);
    dbsDB().beginIfNone();
    // Both parts of the key are needed: LAB_NO alone would delete the labourer's other rows of
    // this kind as well.
    db::Query del(
        dbsDB(), QStringLiteral("DELETE FROM %1 WHERE LAB_NO = :pLAB_NO AND %2 = :pKEY").arg(def.table, def.key));
    del.bind(QStringLiteral("pLAB_NO"), labNo);
    del.bind(QStringLiteral("pKEY"), ds->fieldByName(def.key).asString());
    del.exec();
    dbsDB().commit();
    // The row leaves the dataset after the commit, so a failed delete does not take it off the
    // screen while the database still has it.
    ds->deleteRecord();
    RecordCount = ds->recordCount();
    SaveOk = 1;
    SetButtonState();
}

// ---- Excel

void TfrmQGI010::PrepareExcel(db::Query &query, QString &title) const
{
    // The title names the search: the one day for a base date, otherwise the period.
    title = chbDate_Stan->isChecked() ? QStringLiteral("노무자 인적현황 (기준일자 : ") + medOptEndDate->text() + u')'
                                      : QStringLiteral("노무자 인적현황 (") + medOptBgnDate->text()
            + QStringLiteral(" ~ ") + medOptEndDate->text() + u')';
    // The query is prepared and bound but not run; DoExcel runs it. It is built from the search
    // fields as they stand now, not from the rows in the list.
    query.prepare(searchSql(true));
    bindSearch(query, true);
}

void TfrmQGI010::DoExcel()
{
    // The export lists labourers and not their detail rows, so it is given from the personal tab,
    // with a list open.
    if (ActiveTab() != Pers || !cdsQG010->isActive()) {
        MsgBox(QStringLiteral("지원되지 않는 엑셀 출력입니다."), QStringLiteral("출력오류"), MsgInformation);
        return;
    }
    QString title;
    db::Query q(dbsDB());
    PrepareExcel(q, title);
    q.exec();
    ExportDataSetToExcel(q, title);
}
