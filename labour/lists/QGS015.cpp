/*
 * Looks up one labourer and shows him on a page for reading: profile, photo, latest schooling,
 * wage terms and monthly pay. The search box accepts a name or number, and leaving it runs the
 * look-up that turns the text into the labourer number DoSearch needs. DoSearch clears the page,
 * opens the profile and takes the labourer number from the row found; the photo, schooling, wage
 * and pay queries use that number. Text values sit in edits registered in m_shown under their
 * column names, which is how showProfile and loadSchool find them.
 */
#include "labour/lists/QGS015.h"

#include "database/procs/common/LabourSql.h"
#include "database/procs/labour/records/ListConditions.h"
#include "framework/forms/FormBuilder.h"
#include "framework/forms/ReportLauncher.h"
#include "framework/lib/CodeListSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/TotalRow.h"
#include "framework/lib/Validation.h"
#include "framework/lookup/PopupBtn.h"
#include "platform/data/DataSet.h"
#include "platform/db/Like.h"
#include "platform/db/Query.h"
#include "platform/image/Jpeg.h"
#include "platform/widgets/RadioGroup.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPixmap>
#include <QVBoxLayout>

using namespace insa;
using forms::Builder;

TfrmQGS015::TfrmQGS015(QWidget *parent)
    : TfrmListForm(parent)
{
    setObjectName(QStringLiteral("frmQGS015"));
    setWindowTitle(QStringLiteral("노무자 개인별 현황"));
    Builder s(panSearch);
    // The caption asks for a name, but DoSearch matches the content against LAB_NO only. A typed
    // name therefore has to pass through ppwSearchLAB_NO, which puts the number in its place.
    edtSearchLAB_NO = s.edit(QStringLiteral("edtSearchLAB_NO"), QStringLiteral("성   명 :"), 80, 8);
    ppwSearchLAB_NO = s.add<TPopupBtn>(QStringLiteral("ppwSearchLAB_NO"));
    wlbSearchLAB_K_NAME = s.label(QStringLiteral("wlbSearchLAB_K_NAME"), QString());
    wlbSearchLAB_K_NAME->setMinimumWidth(70);
    medSearchRESINO = s.maskEdit(
        QStringLiteral("medSearchRESINO"), QStringLiteral("주민등록번호 :"), QStringLiteral("999999-9999999;0;_"));
    // Hidden from the user, it carries the date at which DoSearch reads the department trees.
    // FormCreate fills it with the server's date.
    medStanDate = s.dateEdit(QStringLiteral("medStanDate"));
    medStanDate->hide();

    // The first two datasets have no grid; showProfile and loadSchool copy their values into the
    // edits. The other two feed the grids at the bottom of the page.
    cdsProfile = Builder::dataSet(this, QStringLiteral("cdsProfile"));
    cdsSchool = Builder::dataSet(this, QStringLiteral("cdsSchool"));
    cdsQG060MS = Builder::dataSet(this, QStringLiteral("cdsQG060MS"));
    cdsQG120MS = Builder::dataSet(this, QStringLiteral("cdsQG120MS"));
    // The person's pages stay shown when browsing ends; an empty search leaves an empty profile.
    for (data::DataSet *list : { cdsProfile, cdsSchool, cdsQG060MS, cdsQG120MS })
        AddList(list, AtBrowseEnd::Keep);
    CloseEmptyList = false;

    // The profile page: three columns of read-only values and the photo.
    auto *page = new QHBoxLayout;
    panDisp->contentLayout()->addLayout(page);
    // Each column is a panel with its own vertical layout, set as content layout so that a Builder
    // made on the panel stacks its controls there.
    auto column = [&]() {
        auto *panel = new widgets::Panel(panDisp);
        auto *layout = new QVBoxLayout(panel);
        layout->setSpacing(2);
        layout->setContentsMargins(2, 2, 2, 2);
        panel->setContentLayout(layout);
        page->addWidget(panel);
        return panel;
    };
    // Makes a read-only edit and files it in m_shown. The field name has to equal the column name
    // of the query that fills it, since nothing else links the two; a misspelt profile field would
    // simply stay empty.
    auto shown = [&](Builder &b, const char *field, const char *caption, int width = 0) {
        auto *e = b.edit(QStringLiteral("edt") + QLatin1String(field), QString::fromUtf8(caption), width);
        e->setReadOnly(true);
        m_shown.insert(QLatin1String(field), e);
        return e;
    };
    auto *left = column();
    Builder a(left);
    a.captionWidth(90);
    shown(a, "LAB_NO", "- 노무번호 :", 80);
    shown(a, "LAB_K_NAME", "- 성    명 :", 80);
    medRESINO = a.maskEdit(
        QStringLiteral("medRESINO"), QStringLiteral("- 주민등록번호 :"), QStringLiteral("999999-9999999;0;_"));
    medRESINO->setReadOnly(true);
    // Position 0 is male and 1 female; showProfile selects by these positions, so the order of the
    // captions matters.
    rgpLAB_SEX = a.radioGroup(QStringLiteral("rgpLAB_SEX"), QStringLiteral("- 성    별 :"),
        { QStringLiteral("남"), QStringLiteral("여") }, 2);
    // A row of its own puts the department code and its name side by side under one caption.
    Builder hr = a.row();
    shown(hr, "WORK_AREA", "- 인사부서 :", 40);
    shown(hr, "AFFR_NAME", "", 150);
    Builder acc = a.row();
    shown(acc, "DEPT_CODE", "- 회계부서 :", 40);
    shown(acc, "R_NAME", "", 150);
    Builder addr = a.row();
    shown(addr, "LABZIP", "- 주    소 :", 60);
    shown(addr, "LAB_ADDR1", "", 130);
    shown(a, "LAB_ADDR2", "", 200);
    shown(a, "LAB_EMAIL", "- E-Mail :");
    Builder tel = a.row();
    shown(tel, "LAB_MOBI", "- 연 락 처 : HP", 100);
    shown(tel, "LAB_TEL", "집", 100);

    auto *middle = column();
    Builder b(middle);
    b.captionWidth(90);
    medLAB_BGN_DATE = b.dateEdit(QStringLiteral("medLAB_BGN_DATE"), QStringLiteral("- 입사일자 :"));
    medLAB_END_DATE = b.dateEdit(QStringLiteral("medLAB_END_DATE"), QStringLiteral("- 퇴사일자 :"));
    medEDUC_DATE = b.dateEdit(QStringLiteral("medEDUC_DATE"), QStringLiteral("- 교육일자 :"));
    for (widgets::MaskEdit *m : { medLAB_BGN_DATE, medLAB_END_DATE, medEDUC_DATE })
        m->setReadOnly(true);
    Builder term = b.row();
    shown(term, "EDUC_TERM", "- 교육기간 :", 50);
    term.label(QStringLiteral("lblEDUC_DAYS"), QStringLiteral("일"));
    shown(b, "CONT_NAME", "- 계약구분 :", 80);
    Builder career = b.row();
    // Position 0 means earlier engagements and 1 none. The edit beside it shows the count from
    // which showProfile chooses.
    rgpCAREER = career.radioGroup(
        QStringLiteral("rgpCAREER"), QStringLiteral("- 경    력 :"), { QStringLiteral("유"), QStringLiteral("무") }, 2);
    shown(career, "CNT_NO", "", 30);
    career.label(QStringLiteral("lblCNT_TIMES"), QStringLiteral("회"));
    chkMEDI_YN = b.check(QStringLiteral("chkMEDI_YN"), QStringLiteral("건강보험 미대상"));
    chkNPNS_YN = b.check(QStringLiteral("chkNPNS_YN"), QStringLiteral("국민연금 미대상"));
    chkEINS_YN = b.check(QStringLiteral("chkEINS_YN"), QStringLiteral("고용보험 미대상"));
    // Clicks pass through to the parent, so the mouse cannot change the boxes while they keep
    // their enabled look.
    for (widgets::CheckBox *c : { chkMEDI_YN, chkNPNS_YN, chkEINS_YN })
        c->setAttribute(Qt::WA_TransparentForMouseEvents);
    Builder dorm = b.row();
    shown(dorm, "TOWN_NAME", "- 배정숙소 :", 70);
    dorm.label(QStringLiteral("lblTOWN"), QStringLiteral("마을"));
    shown(dorm, "LODG_BLD_NO", "", 35);
    dorm.label(QStringLiteral("lblBLD"), QStringLiteral("호"));
    shown(dorm, "LODG_ROOM_NO", "", 35);
    dorm.label(QStringLiteral("lblROOM"), QStringLiteral("실"));
    Builder mil = b.row();
    shown(mil, "MIL_CODE", "- 병역구분 :", 30);
    shown(mil, "MIL_NAME", "", 80);
    Builder army = b.row();
    shown(army, "MIL_ARMY_CODE", "- 군별구분 :", 30);
    shown(army, "ARMY_NAME", "", 80);

    auto *right = column();
    Builder c(right);
    c.captionWidth(70);
    // The edits of this column have no counterpart in the profile query. showProfile skips them
    // and loadSchool fills them.
    c.label(QStringLiteral("lblSchool"), QStringLiteral("- 최종학력 :"));
    shown(c, "ENT_YM", "입학년월", 60);
    shown(c, "GRA_YM", "졸업년월", 60);
    shown(c, "SCHS_NAME", "학    력", 100);
    shown(c, "CLAS_EDUC", "학교종류", 100);
    shown(c, "AREA_NAME", "학교지역", 100);
    shown(c, "EDUC_NAME", "학    교", 120);
    shown(c, "CLAS_SUBJ", "전공계열", 100);
    shown(c, "COUR_NAME", "전공분류", 100);
    shown(c, "SUBJ_NAME", "전공학과", 120);
    imgLAB_IMG = new widgets::Label(panDisp);
    imgLAB_IMG->setObjectName(QStringLiteral("imgLAB_IMG"));
    imgLAB_IMG->setFixedSize(105, 140);
    // The picture is stretched to the fixed 105 by 140, so a photo of a proportion other than 3 to
    // 4 appears distorted.
    imgLAB_IMG->setScaledContents(true);
    imgLAB_IMG->setFrameShape(QFrame::Box);
    page->addWidget(imgLAB_IMG, 0, Qt::AlignTop);
    // Takes up the spare width on the right, which keeps the columns and the photo together at the
    // left.
    page->addStretch(1);

    auto *lists = new QHBoxLayout;
    panDisp->contentLayout()->addLayout(lists, 1);
    // Adds a box with a heading and returns its layout for the grid. Both boxes have stretch 1 and
    // so share the width equally.
    auto titled = [&](const QString &title) {
        auto *box = new QVBoxLayout;
        lists->addLayout(box, 1);
        auto *label = new widgets::Label(panDisp);
        label->setText(title);
        box->addWidget(label);
        return box;
    };
    rgrQG060MS = Builder(panDisp, titled(QStringLiteral("계약 사항")))
                     .grid(QStringLiteral("rgrQG060MS"), cdsQG060MS,
                         { { "STAN_DATE", "적용시작일", 75 }, { "DAY_COST", "일급", 65, "#,##0" },
                             { "TIME_COST", "시간단가", 60, "#,##0" }, { "BANK_NAME", "거래은행", 65 },
                             { "BANK_ACCT_NO", "계좌번호", 100 }, { "ANNU_GRAD", "국민연금", 50 },
                             { "MEDI_GRAD", "의료보험", 50 } });
    rgrQG120MS = Builder(panDisp, titled(QStringLiteral("급여 사항")))
                     .grid(QStringLiteral("rgrQG120MS"), cdsQG120MS,
                         { { "OCCU_MONT", "지급월", 60 }, { "TOT_PAYM_AMOU", "지급총액", 80, "#,##0" },
                             { "TOT_WORK_DAY", "근무일수", 55, "#0.0" }, { "TOT_HOLI_DAY", "유급휴무", 55, "#0.0" },
                             { "DEDU_AMOU", "공제총액", 75, "#,##0" }, { "PAYM_AMOU", "실지급액", 80, "#,##0" } });
    // The screen only reads, so the record tools go. The Excel button and its group are hidden and
    // AllowExcel is set to 0 as well.
    HideRecordTools(this);
    bbtExcel->hide();
    grpExcel->hide();
    AllowExcel = 0;
}

void TfrmQGS015::FormCreate()
{
    TfrmListForm::FormCreate();
    medStanDate->setText(dbsDB().serverDate());
    // The order of the columns is relied on twice: the titles below follow it, and OnClick reads
    // the name at position 0 and the number at position 1.
    const QString list
        = QStringLiteral("SELECT LAB_K_NAME, LAB_NO, %1 AS CONT_NAME, %2 AS RESINO FROM QG010MS")
              .arg(labour::ContNameSql(QStringLiteral("CONT_TYPE")), labour::ResiNoShownSql(QStringLiteral("RESI_NO")));
    ppwSearchLAB_NO->setSQL(list);
    // The arg() call binds to the WHERE text alone, before the two strings are joined. The leading
    // '%' lets the typed text begin anywhere in the number or the name, and one parameter serves
    // both comparisons.
    ppwSearchLAB_NO->setLinkSQL(list
        + QStringLiteral(" WHERE LAB_NO LIKE '%' || :pCODE_NO %1 OR LAB_K_NAME LIKE '%' || :pCODE_NO %1")
              .arg(QLatin1String(db::kLikeEscape)));
    ppwSearchLAB_NO->ColumnTitles = { QStringLiteral("이름"), QStringLiteral("노무번호"), QStringLiteral("계약종류"),
        QStringLiteral("주민등록번호") };
    ppwSearchLAB_NO->LinkControl = edtSearchLAB_NO;
    ppwSearchLAB_NO->OnClick = [this](QObject *) {
        // Fewer than two values means that no row was returned; the number and name already shown
        // then stay as they are.
        if (ppwSearchLAB_NO->ReturnValue.size() < 2)
            return;
        wlbSearchLAB_K_NAME->setText(ppwSearchLAB_NO->ReturnValue.value(0).trimmed());
        edtSearchLAB_NO->setText(ppwSearchLAB_NO->ReturnValue.value(1).trimmed());
    };
    SetButtonState();
}

// The search number looks itself up; an empty one clears its name.
void TfrmQGS015::ControlExit(QWidget *control)
{
    // The base class handles the exit of every control first; only the search number needs more.
    TfrmListForm::ControlExit(control);
    if (control != edtSearchLAB_NO)
        return;
    // Blanks alone count as empty, and clear() removes them from the edit too. Without the early
    // return the look-up would run for an empty text.
    if (edtSearchLAB_NO->text().trimmed().isEmpty()) {
        edtSearchLAB_NO->clear();
        wlbSearchLAB_K_NAME->clear();
        return;
    }
    ppwSearchLAB_NO->PopupClick(ppwSearchLAB_NO);
}

// Returns the page to its blank state. DoSearch calls it before loading because showProfile and
// loadSchool write nothing when they find no row, and the former person's values would otherwise
// remain.
void TfrmQGS015::clearPage()
{
    for (widgets::Edit *e : std::as_const(m_shown))
        e->clear();
    for (widgets::MaskEdit *m : { medRESINO, medLAB_BGN_DATE, medLAB_END_DATE, medEDUC_DATE })
        m->clear();
    // Position -1 leaves neither choice selected, unlike 0, which would state a sex or a career.
    rgpLAB_SEX->setItemIndex(-1);
    rgpCAREER->setItemIndex(-1);
    for (widgets::CheckBox *c : { chkMEDI_YN, chkNPNS_YN, chkEINS_YN })
        c->setChecked(false);
    imgLAB_IMG->setPixmap(QPixmap());
}

void TfrmQGS015::DoSearch()
{
    const QString number = edtSearchLAB_NO->text().trimmed();
    // Without a number the search is refused before the page is cleared, so the person shown last
    // stays on the screen.
    if (number.isEmpty()) {
        Refuse(edtSearchLAB_NO, QStringLiteral("조회할 사람의 성명을 입력하세요."), QStringLiteral("입력오류"));
        Mode = 0;
        SetButtonState();
        return;
    }
    // An unusable date falls back to the server's, so both department trees are read for a valid
    // day.
    const QString stan = IsValidDate(medStanDate->text(), false) ? medStanDate->text() : dbsDB().serverDate();
    // Reduces the masked entry to its digits; an untouched mask gives an empty text and adds no
    // condition.
    const QString resi = labour::DigitsOf(medSearchRESINO->text());
    // Joins one code name: code("MIL", "Q020", "MIL_CODE") matches MIL.HEAD to 'Q020' and
    // MIL.DETAIL to MAI.MIL_CODE. Being a left join, it keeps a labourer whose code is missing or
    // unknown, with an empty name. The nine parts of the statement below go in through one arg()
    // call, so a percent sign inside an inserted part is not taken for a place marker.
    auto code = [](const char *alias, const char *head, const char *column) {
        return QStringLiteral(" LEFT JOIN ZX010MS %1 ON %1.HEAD = '%2' AND %1.DETAIL = MAI.%3")
            .arg(QLatin1String(alias), QLatin1String(head), QLatin1String(column));
    };
    // Only the newest engagement of a person (the highest labourer number of his resident number,
    // whatever the IV of its stored text; a labourer without one being his own person) is shown,
    // with the number of his engagements.
    const QString sql = QStringLiteral(
        "SELECT MAI.LAB_NO, MAI.LAB_K_NAME, %1 AS RESINO, MAI.LAB_SEX, MAI.WORK_AREA, AFF.AFFR_NAME, MAI.DEPT_CODE, "
        "ACC.R_NAME, %2 AS LABZIP, TRIM(FN_ZA010MS_04(MAI.LAB_ADDR1)) AS LAB_ADDR1, "
        "TRIM(FN_ZA010MS_04(MAI.LAB_ADDR2)) AS LAB_ADDR2, TRIM(FN_ZA010MS_04(MAI.LAB_EMAIL)) AS LAB_EMAIL, "
        "TRIM(FN_ZA010MS_04(MAI.LAB_MOBI)) AS LAB_MOBI, TRIM(FN_ZA010MS_04(MAI.LAB_TEL)) AS LAB_TEL, "
        "MAI.LAB_BGN_DATE, MAI.LAB_END_DATE, MAI.EDUC_DATE, MAI.EDUC_TERM, %3 AS CONT_NAME, CNT.CNT_NO, "
        "MAI.MEDI_YN, MAI.NPNS_YN, MAI.EINS_YN, TOWN.DETAIL_NAME AS TOWN_NAME, DORM.LODG_BLD_NO, DORM.LODG_ROOM_NO, "
        "MAI.MIL_CODE, MIL.DETAIL_NAME AS MIL_NAME, MAI.MIL_ARMY_CODE, ARMY.DETAIL_NAME AS ARMY_NAME, "
        "CLAS.DETAIL_NAME AS CLAS_NAME, GRAD.DETAIL_NAME AS GRAD_NAME, GRP.DETAIL_NAME AS WORK_NAME, "
        "DUTY.DETAIL_NAME AS DUTY_NAME, WOCO.DETAIL_NAME AS WOCO_NAME, MGRD.DETAIL_NAME AS MIL_GRAD_NAME "
        "FROM QG010MS MAI "
        "JOIN (SELECT MAX(P.LAB_NO) AS LAST_NO, COUNT(*) AS CNT_NO FROM %9 P GROUP BY COALESCE(P.PERSON_NO, P.LAB_NO)) "
        "  CNT ON CNT.LAST_NO = MAI.LAB_NO "
        "LEFT JOIN (%4) AFF ON AFF.AFF_CODE = MAI.WORK_AREA LEFT JOIN (%5) ACC ON ACC.DEPT_CODE = MAI.DEPT_CODE "
        "%6 WHERE MAI.LAB_NO LIKE :pLAB_NO %7 %8 ORDER BY MAI.LAB_NO, DORM.LODG_TOWN_CODE, DORM.LODG_BLD_NO, "
        "DORM.LODG_ROOM_NO")
                            .arg(labour::ResiNoShownSql(QStringLiteral("MAI.RESI_NO")),
                                labour::ZipShownSql(QStringLiteral("MAI.LAB_ZIP")),
                                labour::ContNameSql(QStringLiteral("MAI.CONT_TYPE"), true),
                                GetDeptTreeSql(stan, QStringLiteral("N")), GetDeptTreeSql(stan, QStringLiteral("Y")),
                                labour::LatestDormJoinSql(
                                    QStringLiteral("MAI.LAB_NO"), QStringLiteral("DORM"), QStringLiteral("TOWN"))
                                    + code("CLAS", "Q051", "LAB_CLAS") + code("GRAD", "Q052", "WORK_GRAD")
                                    + code("GRP", "Q043", "LAB_WORK_GRP") + code("DUTY", "Q044", "LAB_WORK_DUTY")
                                    + code("WOCO", "Q009", "LAB_WORK_CODE") + code("MIL", "Q020", "MIL_CODE")
                                    + code("ARMY", "Q022", "MIL_ARMY_CODE") + code("MGRD", "Q025", "MIL_GRADE_CODE"),
                                QLatin1String(db::kLikeEscape),
                                resi.isEmpty() ? QString()
                                               : QStringLiteral("AND FN_ZA010MS_04(MAI.RESI_NO) LIKE :pRESI ")
                                        + QLatin1String(db::kLikeEscape),
                                labour::LabPeopleSql(dbsDB().engine()));
    // Clearing comes before the query, so a search that finds nobody ends with a blank page.
    clearPage();
    cdsProfile->close();
    db::Query q(dbsDB(), sql);
    q.bind(QStringLiteral("pLAB_NO"), db::likeContains(number));
    // Tested exactly as when the condition was added to the statement, so :pRESI is bound only if
    // it occurs there.
    if (!resi.isEmpty())
        q.bind(QStringLiteral("pRESI"), db::likeContains(resi));
    q.exec();
    cdsProfile->open(q);
    // The pattern can match several labourers. The number is taken from the row on which the
    // dataset stands after opening, and the lists below follow that row.
    const QString labNo
        = cdsProfile->isEmpty() ? QString() : cdsProfile->fieldByName(QStringLiteral("LAB_NO")).asString();
    // The loads run even when nobody was found. labNo is then empty, and each list is reopened
    // with it instead of keeping the rows of the previous person.
    showProfile();
    loadSchool(labNo);
    loadWages(labNo);
    loadPay(labNo);
    // Comes last, once all four lists have been opened for the new person.
    RefreshListState();
}

void TfrmQGS015::showProfile()
{
    // With no row there is nothing to read; the page stays as clearPage left it.
    if (cdsProfile->isEmpty())
        return;
    auto value = [this](const char *field) { return cdsProfile->fieldByName(QLatin1String(field)).asString(); };
    // Walks the registered edits and not the columns, so a column without an edit, such as
    // CLAS_NAME, is ignored, and an edit whose field is not in this query, such as ENT_YM, is
    // passed over.
    for (auto it = m_shown.cbegin(); it != m_shown.cend(); ++it)
        if (const data::Field *f = cdsProfile->findField(it.key()))
            it.value()->setText(f->asString());
    medRESINO->setText(value("RESINO"));
    medLAB_BGN_DATE->setText(value("LAB_BGN_DATE"));
    medLAB_END_DATE->setText(value("LAB_END_DATE"));
    medEDUC_DATE->setText(value("EDUC_DATE"));
    const QString sex = value("LAB_SEX");
    // Any value other than M or F, an empty one included, leaves both choices unselected.
    rgpLAB_SEX->setItemIndex(sex == QLatin1String("M") ? 0 : sex == QLatin1String("F") ? 1 : -1);
    // The count includes the present engagement. Three engagements select the first choice, a
    // single one the second, and a count that reads as 0 neither.
    const int count = value("CNT_NO").toInt();
    rgpCAREER->setItemIndex(count >= 2 ? 0 : count == 1 ? 1 : -1);
    // The captions state the exemption, so a stored '1' ticks the box and anything else leaves it
    // clear.
    chkMEDI_YN->setChecked(value("MEDI_YN") == QLatin1String("1"));
    chkNPNS_YN->setChecked(value("NPNS_YN") == QLatin1String("1"));
    chkEINS_YN->setChecked(value("EINS_YN") == QLatin1String("1"));
    // The photo is kept in a table of its own and read by the number of the row shown, not by the
    // text typed into the search.
    db::Query photo(dbsDB(), QStringLiteral("SELECT LAB_IMG FROM QG011DT WHERE LAB_NO = :pLAB_NO"));
    photo.bind(QStringLiteral("pLAB_NO"), value("LAB_NO"));
    photo.exec();
    const QByteArray bytes = photo.next() ? photo.bytes(0) : QByteArray();
    // A missing row, an empty picture and bytes that cannot be decoded all end in an empty pixmap,
    // which leaves the frame blank.
    const image::JpegDecoded decoded = bytes.isEmpty() ? image::JpegDecoded() : image::decodeJpeg(bytes);
    imgLAB_IMG->setPixmap(decoded.ok() ? QPixmap::fromImage(decoded.image) : QPixmap());
}

// Code names are fetched by left joins, so a schooling row with an unknown code still appears. The
// course and subject joins need every part of their key, because their codes are matched within a
// class, and the subject within a course too.
void TfrmQGS015::loadSchool(const QString &labNo)
{
    // Of several schooling rows the one with the greatest entry month.
    db::Query q(dbsDB(),
        QStringLiteral("SELECT T.ENT_YM, T.GRA_YM, T.SCHS_CODE, SCHS.DETAIL_NAME AS SCHS_NAME, T.MJR_CLAS_CODE, "
                       "FLD.DETAIL_NAME AS CLAS_SUBJ, M.COUR_NAME, S.SUBJ_NAME, KIND.DETAIL_NAME AS CLAS_EDUC, "
                       "AREA.DETAIL_NAME AS AREA_NAME, E.EDUC_NAME FROM QG016DT T "
                       "LEFT JOIN ZX010MS SCHS ON SCHS.HEAD = 'Q028' AND SCHS.DETAIL = T.SCHS_CODE "
                       "LEFT JOIN ZX010MS FLD ON FLD.HEAD = 'Q065' AND FLD.DETAIL = T.MJR_CLAS_CODE "
                       "LEFT JOIN ZX010MS KIND ON KIND.HEAD = 'Q064' AND KIND.DETAIL = T.SCHL_CLAS_CODE "
                       "LEFT JOIN ZX010MS AREA ON AREA.HEAD = 'Q063' AND AREA.DETAIL = T.SCHL_AREA_CODE "
                       "LEFT JOIN QJ030MS M ON M.CLAS_CODE = T.MJR_CLAS_CODE AND M.COUR_CODE = T.MJR_COUR_CODE "
                       "LEFT JOIN QJ030DT S ON S.CLAS_CODE = T.MJR_CLAS_CODE AND S.COUR_CODE = T.MJR_COUR_CODE "
                       "  AND S.SUBJ_CODE = T.MJR_SUBJ_CODE "
                       "LEFT JOIN QJ020MS E ON E.EDUC_CLAS = T.SCHL_CLAS_CODE AND E.AREA_CODE = T.SCHL_AREA_CODE "
                       "  AND E.EDUC_CODE = T.SCHL_EDUC_CODE "
                       "WHERE T.LAB_NO = :pLAB_NO ORDER BY T.ENT_YM DESC"));
    q.bind(QStringLiteral("pLAB_NO"), labNo);
    q.exec();
    cdsSchool->open(q);
    // Leaves the schooling edits as clearPage set them.
    if (cdsSchool->isEmpty())
        return;
    cdsSchool->first();
    // Every name listed here has to be both a column of the query above and an edit registered
    // through shown(), since the edit found in m_shown is used without a test.
    for (const char *field : { "ENT_YM", "GRA_YM", "SCHS_NAME", "CLAS_EDUC", "AREA_NAME", "EDUC_NAME", "CLAS_SUBJ",
             "COUR_NAME", "SUBJ_NAME" })
        m_shown.value(QLatin1String(field))->setText(cdsSchool->fieldByName(QLatin1String(field)).asString());
}

// The tree is requested without a date, unlike in DoSearch, and the join then picks the version
// for each row: one valid from 2020-01-01 to 2021-12-31 names the department of a row dated
// 2021-05-01. A row that no version covers stays in the list without a name. The newest terms come
// first.
void TfrmQGS015::loadWages(const QString &labNo)
{
    // The accounting department is named by the version of the tree that holds the row's date.
    db::Query q(dbsDB(),
        QStringLiteral(
            "SELECT W.STAN_DATE, W.DAY_COST, W.TIME_COST, W.BANK_CODE, BANK.DETAIL_NAME AS BANK_NAME, "
            "%2 AS BANK_ACCT_NO, W.MEDI_TAYN, (CASE W.MEDI_TAYN WHEN '0' THEN '대상' WHEN '1' THEN '미대상' END) "
            "AS MEDI_TAYN_NAME, W.ANNU_GRAD, W.MEDI_GRAD, W.ACCT_DEPT, T.DEPT_NAME AS ACCT_NAME, "
            "T.R_NAME AS ACCT_R_NAME FROM QG060MS W "
            "LEFT JOIN ZX010MS BANK ON BANK.HEAD = 'Q058' AND BANK.DETAIL = W.BANK_CODE "
            "LEFT JOIN (%1) T ON T.DEPT_CODE = W.ACCT_DEPT AND W.STAN_DATE BETWEEN T.BGN_DATE AND T.END_DATE "
            "WHERE W.LAB_NO = :pLAB_NO ORDER BY W.STAN_DATE DESC")
            .arg(GetDeptTreeSql(QString(), QStringLiteral("Y")),
                labour::BankAcctShownSql(QStringLiteral("W.BANK_ACCT_NO"))));
    q.bind(QStringLiteral("pLAB_NO"), labNo);
    q.exec();
    cdsQG060MS->open(q);
    SetNumericFormats(cdsQG060MS);
}

// Lists the pay by month, oldest first, and closes it with a total row. The deduction is not read
// but calculated as gross less net: 2,500,000 paid in total and 2,200,000 paid out give 300,000.
// Each amount is turned from null to 0 separately, as one null would make the whole difference
// null. A month stored as 202403 is shown as 2024-03.
void TfrmQGS015::loadPay(const QString &labNo)
{
    db::Query q(dbsDB(),
        QStringLiteral("SELECT SUBSTR(OCCU_MONT, 1, 4) || '-' || SUBSTR(OCCU_MONT, 5, 2) AS OCCU_MONT, "
                       "COALESCE(TOT_PAYM_AMOU, 0) AS TOT_PAYM_AMOU, COALESCE(TOT_WORK_DAY, 0) AS TOT_WORK_DAY, "
                       "COALESCE(TOT_HOLI_DAY, 0) AS TOT_HOLI_DAY, "
                       "COALESCE(TOT_PAYM_AMOU, 0) - COALESCE(PAYM_AMOU, 0) AS DEDU_AMOU, "
                       "COALESCE(PAYM_AMOU, 0) AS PAYM_AMOU FROM QG120MS WHERE LAB_NO = :pLAB_NO ORDER BY 1"));
    q.bind(QStringLiteral("pLAB_NO"), labNo);
    q.exec();
    cdsQG120MS->open(q);
    // The total is added after opening, below the months. Its label goes into the month column,
    // which is not summed.
    lib::TotalRow total;
    total.labelField = QStringLiteral("OCCU_MONT");
    total.label = QStringLiteral("총  계");
    total.summed = { QStringLiteral("TOT_PAYM_AMOU"), QStringLiteral("TOT_WORK_DAY"), QStringLiteral("TOT_HOLI_DAY"),
        QStringLiteral("DEDU_AMOU"), QStringLiteral("PAYM_AMOU") };
    lib::appendTotalRow(*cdsQG120MS, total);
    SetNumericFormats(cdsQG120MS);
    // Set after SetNumericFormats so that this format is the one that remains: a count of 21.5
    // days keeps its half and 21 shows as 21.0.
    for (const char *field : { "TOT_WORK_DAY", "TOT_HOLI_DAY" })
        cdsQG120MS->fieldByName(QLatin1String(field)).setDisplayFormat(QStringLiteral("#0.0"));
}
