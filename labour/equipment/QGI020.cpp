/*
 * Keeps the equipment handed to labourers: a search fills the upper list, the chosen labourer's
 * items fill the lower one, and one item at a time is written through the input panel. Moving the
 * cursor in the upper list reloads the items, except while m_loading holds that back. Issue and
 * return dates live in unbound edits, so they are copied from the item for display and checked and
 * bound by hand on saving. Saving and deleting run their own SQL on QG014DT and then read the rows
 * again. Printing takes the current labourer, the settlement figures and the full item list.
 */
#include "labour/equipment/QGI020.h"

#include "database/procs/common/LabourSql.h"
#include "database/procs/labour/attendance/LeavingSettlement.h"
#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Programs.h"
#include "framework/lookup/PopupBtn.h"
#include "labour/equipment/QGP020.h"
#include "labour/equipment/ScreenHelpers.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Like.h"
#include "platform/db/Query.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/RadioGroup.h"

#include <memory>

using namespace insa;
using forms::Builder;

namespace {

// An item not yet given back: no return date, and not as many returned as issued.
const char *const kOutstanding
    = "COALESCE(TRIM(P.RETU_DATE), '') = '' AND COALESCE(P.PROV_CNT, 0) <> COALESCE(P.RETU_CNT, 0)";

// The items of a labourer with their names, departments, outstanding counts and totals, by name;
// `unreturnedOnly` keeps those without a return date.
QString itemsSql(bool unreturnedOnly)
{
    // With 5 issued, 2 returned and a price of 1000, NOT_CNT is 3 and TOT_PRICE is 5000: the total
    // follows the issued count, not what is still out. The left join keeps an item whose code has
    // no entry under Q053; its name is then null. The filter looks at the return date alone,
    // whereas kOutstanding also compares the counts.
    return QStringLiteral(
        "SELECT P.LAB_NO, P.PROV_CODE, C.DETAIL_NAME AS PROV_NAME, C.ITEM1 AS PROV_DEPT, P.PROV_PRIC, P.PROV_DATE, "
        "P.RETU_DATE, P.PROV_CNT, P.RETU_CNT, COALESCE(P.PROV_CNT, 0) - COALESCE(P.RETU_CNT, 0) AS NOT_CNT, "
        "COALESCE(P.PROV_CNT, 0) * COALESCE(P.PROV_PRIC, 0) AS TOT_PRICE, P.PROV_REM "
        "FROM QG014DT P LEFT JOIN ZX010MS C ON C.HEAD = 'Q053' AND C.DETAIL = P.PROV_CODE "
        "WHERE P.LAB_NO = :pLAB_NO %1 ORDER BY C.DETAIL_NAME, P.PROV_CODE")
        .arg(unreturnedOnly ? QStringLiteral("AND COALESCE(TRIM(P.RETU_DATE), '') = ''") : QString());
}

} // namespace

// Builds both lists and the input panel. The grids take no typing, so an item can be changed only
// through the panel and the record cycle.
TfrmQGI020::TfrmQGI020(QWidget *parent)
    : TfrmLabourIssueForm(parent)
{
    setObjectName(QStringLiteral("frmQGI020"));
    setWindowTitle(QStringLiteral("지급장비 관리"));
    Builder s(panSearch);
    addDateConditions(s, QStringLiteral("계약일자"));
    rgpContract = s.radioGroup(QStringLiteral("rgpContract"), QStringLiteral("계약상태"),
        { QStringLiteral("모든노무자"), QStringLiteral("계약중") }, 2);
    rgpRetu = s.radioGroup(QStringLiteral("rgpRetu"), QStringLiteral("장비반납구분"),
        { QStringLiteral("모든노무자"), QStringLiteral("미반납") }, 2);
    edt_S_Name = s.edit(QStringLiteral("edt_S_Name"), QStringLiteral("조회명"), 90);
    edt_S_Name->setAttribute(Qt::WA_InputMethodEnabled, true);

    cdsQG020 = Builder::dataSet(this, QStringLiteral("cdsQG020"));
    cdsQG014 = Builder::dataSet(this, QStringLiteral("cdsQG014"));
    Builder disp(panDisp);
    rdgQG020 = disp.grid(QStringLiteral("rdgQG020"), cdsQG020,
        { { "LAB_NO", "노무번호", 75 }, { "LAB_BGN_DATE", "계약시작일", 80 }, { "LAB_END_DATE", "계약종료일", 80 },
            { "RESINO", "주민등록번호", 110 }, { "LAB_K_NAME", "이름", 70 }, { "AFF_NAME", "부서", 120 } });
    rdgQG014 = disp.grid(QStringLiteral("rdgQG014"), cdsQG014,
        { { "PROV_NAME", "지급장비", 90 }, { "PROV_PRIC", "가격", 65, "#,##0" }, { "PROV_DATE", "지급일자", 80 },
            { "PROV_CNT", "지급수량", 55, "#,##0" }, { "RETU_DATE", "반납일자", 80 },
            { "RETU_CNT", "반납수량", 55, "#,##0" }, { "NOT_CNT", "미반납", 50, "#,##0" },
            { "TOT_PRICE", "총금액", 70, "#,##0" }, { "PROV_REM", "비고", 120 } });
    rdgQG014->setFixedHeight(180);
    for (widgets::Grid *g : { rdgQG020, rdgQG014 })
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);

    panInput->setFixedWidth(250);
    Builder in(panInput);
    in.captionWidth(60);
    Builder code = in.row();
    dbeProv_Code = code.dbEdit(
        QStringLiteral("dbeProv_Code"), QStringLiteral("지급장비"), cdsQG014, QStringLiteral("PROV_CODE"), 30);
    // Matches the look-up by code: the edit takes at most two characters, and the name beside it
    // is filled in from the code.
    dbeProv_Code->setMaxLength(2);
    ppwProv_Code = code.add<TPopupBtn>(QStringLiteral("ppwProv_Code"));
    dbeProv_Name = code.dbEdit(QStringLiteral("dbeProv_Name"), QString(), cdsQG014, QStringLiteral("PROV_NAME"));
    dbePROV_PRIC
        = in.dbEdit(QStringLiteral("dbePROV_PRIC"), QStringLiteral("가격"), cdsQG014, QStringLiteral("PROV_PRIC"), 90);
    medProv_Date = in.dateEdit(QStringLiteral("medProv_Date"), QStringLiteral("지급일자"));
    medRetu_Date = in.dateEdit(QStringLiteral("medRetu_Date"), QStringLiteral("반납일자"));
    dbePROV_CNT = in.dbEdit(
        QStringLiteral("dbePROV_CNT"), QStringLiteral("지급수량"), cdsQG014, QStringLiteral("PROV_CNT"), 60);
    dbeRETU_CNT = in.dbEdit(
        QStringLiteral("dbeRETU_CNT"), QStringLiteral("반납수량"), cdsQG014, QStringLiteral("RETU_CNT"), 60);
    dbePROV_REM
        = in.dbEdit(QStringLiteral("dbePROV_REM"), QStringLiteral("비    고"), cdsQG014, QStringLiteral("PROV_REM"));
    dbePROV_REM->setMaxLength(200);

    AllowExcel = 0;
    bbtExcel->hide();
    // m_dateBasis and m_code are used by the base class without a null test, and setRecordLists
    // reads m_code.rows, so this order matters.
    m_dateBasis = rgpContract;
    m_code = { cdsQG014, dbeProv_Code, ppwProv_Code, "PROV_CODE", "PROV_NAME" };
    setRecordLists(rdgQG014, { cdsQG020 }, { dbeProv_Name }, { rdgQG020, rdgQG014 });
    // An edited item is saved under the code it had.
    KeepValueOf(QStringLiteral("PROV_CODE"));
}

// setCodeLookup comes after the constructor has filled m_code. The scroll handler is connected
// here, before the first search can open the list.
void TfrmQGI020::FormCreate()
{
    TfrmRecordForm::FormCreate();
    InitFormControls(this);
    setDefaultDates();
    rgpContract->setItemIndex(0);
    rgpRetu->setItemIndex(0);
    setCodeLookup(QStringLiteral("Q053"));
    ppwProv_Code->ColumnTitles = QStringList { QStringLiteral("코드"), QStringLiteral("지급장비") };
    connect(cdsQG020, &data::DataSet::afterScroll, this, widgets::handler(this, [this] {
        // While loadLabourers opens and positions the list, the scroll signals are ignored; it
        // loads the items itself once at the end.
        if (!m_loading)
            LoadItems();
    }));
    SetInputState(0);
}

QString TfrmQGI020::lab(const char *field) const
{
    return labour::currentRowText(cdsQG020, field);
}

QString TfrmQGI020::item(const char *field) const
{
    return labour::currentRowText(cdsQG014, field);
}

// The edits get digits only, so 2024-03-05 is set as 20240305. typedDate puts the hyphens back
// when the record is saved.
void TfrmQGI020::showItemDates()
{
    medProv_Date->setText(item("PROV_DATE").remove(u'-'));
    medRetu_Date->setText(item("RETU_DATE").remove(u'-'));
}

void TfrmQGI020::RecordShown()
{
    // While an item is written, the edits hold what the user typed, and copying the stored dates
    // would wipe it out.
    if (!cdsQG014->isEditing())
        showItemDates();
}

void TfrmQGI020::ControlKeyDown(QWidget *control, int &key, Qt::KeyboardModifiers shift)
{
    // The arrows move the cursor of the two lists instead of the focus.
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && (control == rdgQG020 || control == rdgQG014))
        return;
    TfrmRecordForm::ControlKeyDown(control, key, shift);
}

// ---- Search

bool TfrmQGI020::outstandingOnly() const
{
    return rgpRetu->itemIndex() == 1;
}

// Builds the statement from the search panel; loadLabourers binds it. With "기준일자" checked the
// start date does not appear in it, and without digits in the name neither does :pRESI, which is
// why bindConditions tests for these parameters.
QString TfrmQGI020::labourerSql() const
{
    const bool outstanding = outstandingOnly();
    QString where = chbDate_Stan->isChecked()
        ? labour::UnderContractSql(QStringLiteral("MAI"), QStringLiteral(":pEND_DATE"))
        : QStringLiteral("MAI.LAB_BGN_DATE BETWEEN :pBGN_DATE AND :pEND_DATE");
    // "계약중" holds whenever it is the chosen item, also while the choice is disabled.
    if (rgpContract->itemIndex() == 1)
        where += QStringLiteral(" AND COALESCE(TRIM(MAI.LAB_END_DATE), '') = ''");
    // EXISTS keeps one row per labourer, however many items are still out; a join would repeat the
    // labourer.
    if (outstanding)
        where += QStringLiteral(" AND EXISTS (SELECT 1 FROM QG014DT P WHERE P.LAB_NO = MAI.LAB_NO AND %1)")
                     .arg(QLatin1String(kOutstanding));
    const QString name = edt_S_Name->text().trimmed();
    // One text searches name, department and resident number together. The brackets keep the OR
    // parts from loosening the conditions before them, and a single arg call puts the escape
    // clause in at each %1.
    if (!name.isEmpty()) {
        // The readable resident number: the stored column is protected and never matches typed digits.
        QString any = QStringLiteral("MAI.LAB_K_NAME LIKE :pNAME %1 OR D.AFF_DEPT_NAME LIKE :pNAME %1");
        if (!labour::DigitsOf(name).isEmpty())
            any += QStringLiteral(" OR FN_ZA010MS_04(MAI.RESI_NO) LIKE :pRESI %1");
        where += QStringLiteral(" AND (") + any.arg(QLatin1String(db::kLikeEscape)) + u')';
    }
    // RESINO shows six digits, a hyphen, the seventh digit and six asterisks: 1234561234567
    // becomes 123456-1******. The department is joined on DEPT_CODE when only outstanding items
    // are asked for and on WORK_AREA otherwise, so the choice also changes which department name
    // the search text is compared with. The four parts go in with one arg call, which does not
    // search inserted text for further place markers.
    return QStringLiteral(
        "SELECT MAI.LAB_NO, MAI.LAB_BGN_DATE, MAI.LAB_END_DATE, "
        "SUBSTR(FN_ZA010MS_04(MAI.RESI_NO), 1, 6) || '-' || SUBSTR(FN_ZA010MS_04(MAI.RESI_NO), 7, 1) || '******' "
        "AS RESINO, MAI.LAB_K_NAME, D.AFF_DEPT_NAME AS AFF_NAME, MAI.CONT_TYPE, %1 AS CONT_NAME, MAI.LAB_RET_CODE, "
        "RET.DETAIL_NAME AS LAB_RET_NAME, TRIM(FN_ZA010MS_04(MAI.LAB_EMAIL)) AS LAB_EMAIL, "
        "TRIM(FN_ZA010MS_04(MAI.LAB_TEL)) AS LAB_TEL, TRIM(FN_ZA010MS_04(MAI.LAB_MOBI)) AS LAB_MOBI, "
        "TRIM(COALESCE(TRIM(FN_ZA010MS_04(MAI.LAB_ADDR1)), '') || ' ' || COALESCE(TRIM(FN_ZA010MS_04(MAI.LAB_ADDR2)), "
        "'')) "
        "AS LAB_ADDR, TOWN.DETAIL_NAME AS TOWN_NAME, DORM.LODG_BLD_NO, DORM.LODG_ROOM_NO "
        "FROM QG010MS MAI "
        "LEFT JOIN QA160MS D ON D.AFF_DEPT_CODE = MAI.%2 AND D.DEPT_AFF_YN = 'Y' "
        "LEFT JOIN ZX010MS RET ON RET.HEAD = 'Q004' AND RET.DETAIL = MAI.LAB_RET_CODE "
        "%3 WHERE %4 ORDER BY MAI.LAB_K_NAME, MAI.LAB_NO")
        .arg(labour::ContNameSql(QStringLiteral("MAI.CONT_TYPE")),
            outstanding ? QStringLiteral("DEPT_CODE") : QStringLiteral("WORK_AREA"),
            labour::LatestDormJoinSql(QStringLiteral("MAI.LAB_NO"), QStringLiteral("DORM"), QStringLiteral("TOWN")),
            where);
}

// Refused dates leave the lists as they were; DoAdd notices this by the list still being closed.
void TfrmQGI020::DoSearch()
{
    if (!searchDatesValid())
        return;
    loadLabourers(QString());
    SetInputState(1);
}

// Reads the labourers again with the conditions now on the panel and, when a number is given,
// stands on that labourer if the list still holds him. The items are closed first, so they never
// show beside another labourer's row.
void TfrmQGI020::loadLabourers(const QString &standOnLabNo)
{
    m_loading = true;
    cdsQG014->close();
    cdsQG020->close();
    db::Query q(dbsDB(), labourerSql());
    const QString name = edt_S_Name->text().trimmed();
    // Hyphens are dropped for the resident number only, as it is compared without them: 123456-1
    // is searched as 1234561 anywhere in the number.
    bindConditions(q, name, QString(name).remove(u'-'), true);
    q.exec();
    cdsQG020->open(q);
    if (!standOnLabNo.isEmpty())
        cdsQG020->locate(QStringLiteral("LAB_NO"), { standOnLabNo });
    m_loading = false;
    LoadItems();
}

// Without a current labourer the item list stays closed and the date edits are emptied. The "미반납"
// choice applies here as well, so an item that has a return date drops out of the list under it.
void TfrmQGI020::LoadItems(const QString &standOnCode)
{
    cdsQG014->close();
    const QString labNo = lab("LAB_NO");
    if (!labNo.isEmpty()) {
        db::Query q(dbsDB(), itemsSql(outstandingOnly()));
        q.bind(QStringLiteral("pLAB_NO"), labNo);
        q.exec();
        cdsQG014->open(q);
        SetNumericFormats(cdsQG014);
        if (!standOnCode.isEmpty())
            cdsQG014->locate(QStringLiteral("PROV_CODE"), { standOnCode });
    }
    // Called on each path, since the unbound edits would otherwise keep the dates of the item
    // shown before.
    showItemDates();
    RefreshListState();
}

// ---- New, edit, save, cancel, delete

void TfrmQGI020::DoAdd()
{
    // New may be pressed before any search, so one is run first. If the list is still closed after
    // it, the dates were refused and the user has had the message.
    if (!cdsQG020->isActive()) {
        DoSearch();
        if (!cdsQG020->isActive())
            return;
    }
    if (lab("LAB_NO").isEmpty()) {
        MsgBox(QStringLiteral("입력할 사람을 선택하세요."), QStringLiteral("입력오류"), MsgError);
        // Puts the form back to browsing, or to idle without a list, because no record was
        // started.
        Mode = cdsQG020->isActive() ? 1 : 0;
        SetButtonState();
        return;
    }
    // The base class adds its record to the item list, which therefore has to be open, even if
    // empty.
    if (!cdsQG014->isActive())
        LoadItems();
    TfrmRecordForm::DoAdd();
    // Follows the base call, which creates the record. DoSave takes the labourer from the item and
    // not from the upper list.
    SetValue(QStringLiteral("LAB_NO"), lab("LAB_NO"));
    medProv_Date->setText(dbsDB().serverDate().remove(u'-'));
    medRetu_Date->setText(QString());
    dbeProv_Code->setFocus(Qt::OtherFocusReason);
}

void TfrmQGI020::DoEdit()
{
    if (!editableRecord("PROV_CODE"))
        return;
    TfrmRecordForm::DoEdit();
    showItemDates();
    // A return date already recorded stays; an empty one is proposed as today.
    if (item("RETU_DATE").isEmpty())
        medRetu_Date->setText(dbsDB().serverDate().remove(u'-'));
    dbeProv_Code->setFocus(Qt::OtherFocusReason);
}

void TfrmQGI020::DoSave()
{
    // Brings text still standing in a bound edit into the record, so that the checks below see
    // what is on the screen.
    Q_EMIT cdsQG014->updateRecord();
    const QString code = item("PROV_CODE").trimmed();
    if (code.isEmpty()) {
        Refuse(dbeProv_Code, QStringLiteral("지급장비는 반드시 선택하세요"), QStringLiteral("입력오류"));
        return;
    }
    bool issueValid = false, returnValid = false;
    const QString issueDate = typedDate(medProv_Date, issueValid);
    // One test covers both cases, because typedDate gives an empty text for a missing date and for
    // an impossible one.
    if (issueDate.isEmpty()) {
        Refuse(medProv_Date, QStringLiteral("지급일자는 반드시 선택하세요"), QStringLiteral("입력오류"));
        return;
    }
    const QString returnDate = typedDate(medRetu_Date, returnValid);
    // An empty return date passes, as the item is then still out; only a date that was typed
    // wrongly is refused.
    if (!returnValid) {
        Refuse(medRetu_Date, QStringLiteral("반납일자를 제대로 입력하세요"), QStringLiteral("입력오류"));
        return;
    }
    const QString labNo = item("LAB_NO");
    // One row per labourer and item: a second row of the same item is refused.
    if (Mode == 3 || code != KeptValue()) {
        db::Query same(
            dbsDB(), QStringLiteral("SELECT COUNT(*) FROM QG014DT WHERE LAB_NO = :pLAB_NO AND PROV_CODE = :pCODE"));
        same.bind(QStringLiteral("pLAB_NO"), labNo).bind(QStringLiteral("pCODE"), code);
        same.exec();
        if (same.next() && same.value(0).toInt() > 0) {
            Refuse(dbeProv_Code,
                QStringLiteral("[") + code + QStringLiteral("] ") + item("PROV_NAME")
                    + QStringLiteral("\r\r같은 지급장비가 이미 등록되어 있습니다."),
                QStringLiteral("중복"));
            return;
        }
    }
    dbsDB().beginIfNone();
    const auto field = [this](const char *name) { return cdsQG014->fieldByName(QLatin1String(name)).value(); };
    // Mode 3 inserts and mode 2 updates. The update finds the row by the code it had when the edit
    // began: changing 03 to 05 binds 05 as :pCODE and 03 as :pOLD_CODE.
    db::Query q(dbsDB(),
        Mode == 3
            ? QStringLiteral(
                "INSERT INTO QG014DT (LAB_NO, PROV_CODE, PROV_PRIC, PROV_DATE, RETU_DATE, PROV_CNT, RETU_CNT, "
                "PROV_REM, U_EMP_NO, U_DATE, U_IP) VALUES (:pLAB_NO, :pCODE, :pPRIC, :pPROV_DATE, :pRETU_DATE, "
                ":pPROV_CNT, :pRETU_CNT, :pREM, :pU_EMP_NO, :pU_DATE, :pU_IP)")
            : QStringLiteral("UPDATE QG014DT SET PROV_CODE = :pCODE, PROV_PRIC = :pPRIC, PROV_DATE = :pPROV_DATE, "
                             "RETU_DATE = :pRETU_DATE, PROV_CNT = :pPROV_CNT, RETU_CNT = :pRETU_CNT, PROV_REM = :pREM, "
                             "U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP "
                             "WHERE LAB_NO = :pLAB_NO AND PROV_CODE = :pOLD_CODE"));
    q.bind(QStringLiteral("pLAB_NO"), labNo).bind(QStringLiteral("pCODE"), code);
    q.bind(QStringLiteral("pPRIC"), field("PROV_PRIC")).bind(QStringLiteral("pPROV_DATE"), issueDate);
    q.bind(QStringLiteral("pRETU_DATE"), returnDate).bind(QStringLiteral("pPROV_CNT"), field("PROV_CNT"));
    q.bind(QStringLiteral("pRETU_CNT"), field("RETU_CNT")).bind(QStringLiteral("pREM"), field("PROV_REM"));
    q.bind(QStringLiteral("pU_EMP_NO"), SessionEmpNo).bind(QStringLiteral("pU_IP"), LocalIP);
    q.bind(QStringLiteral("pU_DATE"), dbsDB().serverNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    // The insert has no :pOLD_CODE, so it is bound for an edit only.
    if (Mode == 2)
        q.bind(QStringLiteral("pOLD_CODE"), KeptValue());
    q.exec();
    dbsDB().commit();
    SaveOk = 1;
    // The statement above has already stored the values, so the dataset's own pending record is
    // dropped before the lists are closed and read again.
    cdsQG014->cancel();
    Mode = 1;
    // The list is read again; the labourer and the item just saved stay chosen.
    loadLabourers(labNo);
    // loadLabourers has loaded the items without a position. Under "미반납" an item just given a
    // return date is no longer listed, so there may be nothing to stand on.
    if (cdsQG014->isActive())
        cdsQG014->locate(QStringLiteral("PROV_CODE"), { code });
    SetInputState(1);
}

void TfrmQGI020::DoDelete()
{
    const QString code = item("PROV_CODE");
    // Without a current item there is nothing to delete, and the question is not asked.
    if (code.isEmpty())
        return;
    if (MsgBox(QStringLiteral("선택된 자료를 삭제하시겠습니까?"), QStringLiteral("삭제"), MsgQuestion) != MsgYes)
        return;
    dbsDB().beginIfNone();
    db::Query q(dbsDB(), QStringLiteral("DELETE FROM QG014DT WHERE LAB_NO = :pLAB_NO AND PROV_CODE = :pCODE"));
    q.bind(QStringLiteral("pLAB_NO"), item("LAB_NO")).bind(QStringLiteral("pCODE"), code);
    q.exec();
    dbsDB().commit();
    SaveOk = 1;
    // Only the items are read again. The labourer stays in the upper list until the next search,
    // even if this was his last outstanding item.
    LoadItems();
}

// ---- Print

void TfrmQGI020::DoPrint()
{
    printSheet(PreviewFlag == 1);
}

// Shares DoPrint, which tells the two apart by PreviewFlag.
void TfrmQGI020::DoPreview()
{
    DoPrint();
}

// Prints for the current labourer and does nothing without one. The question is asked for real
// printing only, not for a preview.
void TfrmQGI020::printSheet(bool preview)
{
    const QString labNo = lab("LAB_NO");
    if (labNo.isEmpty())
        return;
    if (!preview && MsgBox(QStringLiteral("출력 하시겠습니까?"), QStringLiteral("출력"), MsgQuestion) != MsgYes)
        return;
    // A labourer still under contract has no end date, so the period then runs up to the server's
    // today.
    const labour::SettlementPeriod period = labour::LeavingPeriod(lab("LAB_END_DATE"), dbsDB().serverDate());
    const labour::SettlementFigures figures = labour::LeavingFigures(dbsDB(), labNo, period);
    auto items = std::make_unique<data::DataSet>();
    // Takes all items, returned ones too, whatever the search panel says. They go into a separate
    // dataset, so the list on the screen keeps its rows and its cursor.
    db::Query q(dbsDB(), itemsSql(false));
    q.bind(QStringLiteral("pLAB_NO"), labNo);
    q.exec();
    items->open(q);
    // The form is freed also when printing fails.
    const auto form = std::make_unique<TfrmQGP020>();
    // The form asks for labourer fields by name through this function, which reads the row current
    // at that moment.
    form->setLabourer([this](const QString &name) { return lab(name.toLatin1().constData()); });
    // Ownership of the rows passes to the form here, so items must not be used after this line.
    form->setItems(std::move(items));
    form->setFigures(figures);
    RunReport(form->qrpDef, preview);
}
