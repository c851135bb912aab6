/*
 * Maintains up to two guarantees per employee, held side by side in one row of QA080MS. Column
 * names, grid columns, input controls and SQL are generated from a guarantee number and one shared
 * list of column names, so the order of that list matters throughout. The search starts from the
 * employee table, which is why employees without a guarantee row are listed too and why saving an
 * edit may have to create the row. Resident numbers and addresses pass through database functions
 * in both directions. The type of the second guarantee decides whether its fields can be filled in
 * and whether they are checked.
 */
#include "personnel/records/QAI080.h"

#include "framework/binding/Binding.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/Validation.h"
#include "framework/lib/WorkPeriod.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/QZA010.h"
#include "platform/db/Query.h"

#include <QRadioButton>

using namespace insa;
using forms::Builder;
using forms::CodeItems;

namespace {

// The first guarantee has no "none" entry, so a saved row has at least one guarantee; the second
// may be "0". The codes are stored as they stand here and are also used by the search condition.
const CodeItems kTypes1 { { "인보증", "1" }, { "보증보험", "2" } };
const CodeItems kTypes2 { { "없음", "0" }, { "인보증", "1" }, { "보증보험", "2" } };
// The list names the second guarantee's personal guarantor 인보험, as the employee master does.
const CodeItems kTypeNames2 { { "없음", "0" }, { "인보험", "1" }, { "보증보험", "2" } };

// The eleven columns of a guarantee after its type, as the list shows them.
const QStringList kColumns { "NAME", "SOC_ID", "ZIP", "ADDR1", "ADDR2", "BGN_DATE", "END_DATE", "TAX", "AMT", "NO" };

// Builds a column name from the guarantee number: col(2, "ZIP") gives ASSU_2_ZIP. The same name
// serves as dataset field, as SQL column and, with a prefix, as parameter and control name.
QString col(int n, const QString &column)
{
    return QStringLiteral("ASSU_%1_%2").arg(n).arg(column);
}

// A column's value as written: resident numbers and address lines protected (one blank when
// empty), everything else as entered.
QString valueSql(int n, const QString &column)
{
    const QString param = QStringLiteral(":p") + col(n, column);
    // SearchSQL() reads these columns back through FN_ZA010MS_04, so a column added here must be
    // added to its test as well. The cast gives the parameter a definite type inside COALESCE,
    // which replaces a null.
    if (column == QLatin1String("SOC_ID"))
        return QStringLiteral("FN_ZA010MS_03(COALESCE(CAST(%1 AS VARCHAR(20)), ' '))").arg(param);
    if (column.startsWith(QLatin1String("ADDR")))
        return QStringLiteral("FN_ZA010MS_10(COALESCE(CAST(%1 AS VARCHAR(200)), ' '))").arg(param);
    return param;
}

} // namespace

TfrmQAI080::TfrmQAI080(QWidget *parent)
    : TfrmOneTopic(parent)
{
    setObjectName(QStringLiteral("frmQAI080"));
    setWindowTitle(QStringLiteral("보증 관리"));
    AddSearchEmployee();
    Builder s(panSearch);
    rdgSearchTarget = s.radioGroup(QStringLiteral("rdgSearchTarget"), QStringLiteral("조회대상"),
        { QStringLiteral("전체"), QStringLiteral("재  직") });
    rdgSearchASSU_TYPE = s.radioGroup(QStringLiteral("rdgSearchASSU_TYPE"), QStringLiteral("보증구분"),
        { QStringLiteral("전체"), QStringLiteral("인보증"), QStringLiteral("보증보험") });
    rdgSearchEndType = s.radioGroup(QStringLiteral("rdgSearchEndType"), QStringLiteral("만료구분"),
        { QStringLiteral("전체"), QStringLiteral("기간지정"), QStringLiteral("미경과"), QStringLiteral("경과") });
    // The names follow the buttons of the three groups in order: two, three and four, nine in all.
    // The index runs on across the groups, so an added button needs its name at the matching place
    // or the later ones shift.
    const char *names[] = { "rbtSearchTargetAll", "rbtSearchTargetStay", "rbtSearchASSU_TYPE_All",
        "rbtSearchASSU_TYPE_1", "rbtSearchASSU_TYPE_2", "rbtSearchEndTypeAll", "rbtSearchEndTypePeriod",
        "rbtSearchEndTypeNotPassed", "rbtSearchEndTypePassed" };
    int i = 0;
    for (auto *group : { rdgSearchTarget, rdgSearchASSU_TYPE, rdgSearchEndType })
        for (int b = 0; b < group->count(); ++b)
            group->button(b)->setObjectName(QLatin1String(names[i++]));
    rbtSearchTargetStay = rdgSearchTarget->button(1);
    rbtSearchASSU_TYPE_All = rdgSearchASSU_TYPE->button(0);
    rbtSearchEndTypeAll = rdgSearchEndType->button(0);
    lblSearchEndDate = s.label(QStringLiteral("lblSearchEndDate"), QStringLiteral("만료일자"));
    const QString mask = QStringLiteral("9999-99-99;1;_");
    medSelectEndDateFrom = s.maskEdit(QStringLiteral("medSelectEndDateFrom"), QString(), mask);
    lblSearchEndTilde = s.label(QStringLiteral("lblSearchEndTilde"), QStringLiteral("~"));
    medSelectEndDateTo = s.maskEdit(QStringLiteral("medSelectEndDateTo"), QString(), mask);

    cdsAssu = Builder::dataSet(this, QStringLiteral("cdsAssu"));
    QVector<widgets::GridColumn> columns { { "EMP_NO", "사원번호", 70 }, { "EMP_K_NAME", "성명", 70 },
        { "EMP_ENT_DATE", "입사일", 80 }, { "EMP_RET_DATE", "퇴사일자", 80 }, { "EMP_SOC_ID", "주민번호", 110 },
        { "EMP_AFF_DEPT_NAME", "부서", 120 }, { "EMP_POS_NAME", "직위", 60 }, { "EMP_CLS_NAME", "직급", 60 } };
    // Runs parallel to kColumns: the title at an index belongs to the column at the same index.
    const QStringList titles { "성명(보험사)", "주민번호", "우편번호", "주소1", "주소2", "시작일자", "만료일자",
        "재산세(보험료)", "금액", "관리번호" };
    // Adds eleven grid columns per guarantee, the type name and the ten of kColumns, after the
    // eight employee columns.
    for (int n = 1; n <= 2; ++n) {
        columns.append({ col(n, "TYPE_NAME"), QStringLiteral("보증%1구분").arg(n), 70 });
        for (int c = 0; c < kColumns.size(); ++c)
            columns.append({ col(n, kColumns.at(c)), QStringLiteral("보증%1").arg(n) + titles.at(c), 90 });
    }
    rgrAssu = Builder(panDisp).grid(QStringLiteral("rgrAssu"), cdsAssu, columns);
    // A click on a title sorts the loaded rows by that column's field without a new query.
    connect(rgrAssu, &widgets::Grid::titleClicked, this,
        widgets::handler(this, [this](int column) { cdsAssu->setIndexFieldNames(rgrAssu->column(column).field); }));

    SetRecordList(cdsAssu, rgrAssu);
    panInput->setFixedWidth(560);
    Builder in(panInput);
    AddInputEmployee(in);
    Builder sides = in.row();
    Builder left(sides.panel(QStringLiteral("panAssu1")));
    Builder right(sides.panel(QStringLiteral("panAssu2")));
    g1 = buildGuarantee(left, 1, QStringLiteral("bbt_help_search_upjang_code"));
    g2 = buildGuarantee(right, 2, QStringLiteral("bbt_help_address2"));
    SetKeyControls({ dedEMP_NO, ppwEMP_NO, dedEMP_K_NAME });
}

// Creates the input controls of one guarantee and returns the pointers to them. Control names
// combine a prefix with the column name: "ded" and "ZIP" for guarantee 2 give dedASSU_2_ZIP. The
// dataset must already exist, because most of the edits are bound to it.
TfrmQAI080::Guarantee TfrmQAI080::buildGuarantee(Builder &in, int n, const QString &addressButton)
{
    const auto name = [n](const char *prefix, const char *column) -> QString {
        return QLatin1String(prefix) + col(n, QLatin1String(column));
    };
    const QString label = QStringLiteral("보증%1").arg(n);
    Guarantee g;
    in.captionWidth(80);
    // The type and the two dates are not bound to the dataset; the type reaches its field through
    // cmbASSU_TYPEChange().
    g.cmbTYPE = in.combo(name("cmb", "TYPE"), label + QStringLiteral("구분"), n == 1 ? kTypes1 : kTypes2);
    g.dedNAME = in.dbEdit(name("ded", "NAME"), QStringLiteral("성명(보험사)"), cdsAssu, col(n, "NAME"));
    g.dedSOC_ID = in.dbEdit(name("ded", "SOC_ID"), QStringLiteral("주민번호"), cdsAssu, col(n, "SOC_ID"));
    g.dedSOC_ID->setMaxLength(13);
    g.medBGN_DATE = in.dateEdit(name("med", "BGN_DATE"), QStringLiteral("시작일자"));
    g.medEND_DATE = in.dateEdit(name("med", "END_DATE"), QStringLiteral("만료일자"));
    Builder zip = in.row();
    g.dedZIP = zip.dbEdit(name("ded", "ZIP"), QStringLiteral("우편번호"), cdsAssu, col(n, "ZIP"), 60);
    g.dedZIP->setMaxLength(6);
    // The popup button stays hidden but is still needed: it carries the zip code lookup that
    // ControlExit() runs.
    g.ppwZIP = zip.add<TPopupBtn>(name("ppw", "ZIP"));
    g.ppwZIP->hide();
    g.bbtAddress = zip.button(addressButton, QStringLiteral("주소검색"));
    // Chooses the member when the button is clicked. The local g cannot be captured by reference,
    // as it is gone once this method returns.
    connect(g.bbtAddress, &QPushButton::clicked, this,
        widgets::handler(this, [this, n] { pickAddress(n == 1 ? g1 : g2, n); }));
    g.dedADDR1 = in.dbEdit(name("ded", "ADDR1"), QStringLiteral("주소"), cdsAssu, col(n, "ADDR1"));
    // The first address line cannot be typed; it comes from the zip code lookup or the address
    // picker. The second line stays open for the rest of the address.
    g.dedADDR1->setReadOnly(true);
    g.dedADDR1->setEnabled(false);
    g.dedADDR2 = in.dbEdit(name("ded", "ADDR2"), QString(), cdsAssu, col(n, "ADDR2"));
    g.dedTAX = in.dbEdit(name("ded", "TAX"), QStringLiteral("재산세(보험료)"), cdsAssu, col(n, "TAX"), 100);
    g.dedAMT = in.dbEdit(name("ded", "AMT"), QStringLiteral("금액"), cdsAssu, col(n, "AMT"), 100);
    g.dedTAX->setMaxLength(10);
    g.dedAMT->setMaxLength(10);
    g.dedNO = in.dbEdit(name("ded", "NO"), QStringLiteral("관리번호"), cdsAssu, col(n, "NO"));
    return g;
}

void TfrmQAI080::FormCreate()
{
    TfrmOneTopic::FormCreate();
    HideOutput(false);
    // Both type boxes share one handler, which tells them apart by the sender.
    OnChange(g1.cmbTYPE) = OnChange(g2.cmbTYPE) = [this](QObject *sender) { cmbASSU_TYPEChange(sender); };
    // The lambdas keep a pointer to g1 or g2. Both are members, so the pointer holds as long as
    // the form exists.
    for (const Guarantee *g : { &g1, &g2 }) {
        // A changed zip code empties both address lines, so an address never stays beside a code
        // it does not belong to.
        OnChange(g->dedZIP) = [this, g](QObject *) { ClearCodeName(this, g->dedZIP, g->dedADDR1, g->dedADDR2); };
        SetCodePopup(g->ppwZIP, 1, {}, {}, 2);
    }
    // Changing the option toggles two buttons, the one left and the one chosen. The handler runs
    // for both and reads the group afresh, so the last run sets the final state.
    for (int b = 0; b < rdgSearchEndType->count(); ++b)
        connect(rdgSearchEndType->button(b), &QRadioButton::toggled, this,
            widgets::handler(this, [this] { rbtSearchEndTypeClick(); }));
    rbtSearchTargetStay->setChecked(true);
    rbtSearchASSU_TYPE_All->setChecked(true);
    rbtSearchEndTypeAll->setChecked(true);
    // Called directly because setChecked() on a button that is already checked emits nothing, and
    // the date fields would keep their initial visibility.
    rbtSearchEndTypeClick();
    SetEmployeePopups(646, 2);
    SetInputState(0);
    OpenOnOwnNumber();
}

// Option 0 shows no date, option 1 a range, options 2 and 3 a single reference date. The single
// date reuses the From field under another caption, so CheckSearch() and BindSearch() read that
// field with two meanings.
void TfrmQAI080::rbtSearchEndTypeClick()
{
    const int option = rdgSearchEndType->itemIndex();
    lblSearchEndDate->setVisible(option > 0);
    medSelectEndDateFrom->setVisible(option > 0);
    lblSearchEndTilde->setVisible(option == 1);
    medSelectEndDateTo->setVisible(option == 1);
    lblSearchEndDate->setText(option == 1 ? QStringLiteral("만료일자") : QStringLiteral("기준일자"));
}

void TfrmQAI080::cmbASSU_TYPEChange(QObject *sender)
{
    auto *combo = qobject_cast<widgets::ComboBox *>(sender);
    if (combo == g2.cmbTYPE) {
        // Type "0" closes the eleven controls of guarantee 2 and any other type opens them again.
        // Guarantee 1 has no such choice, so its box goes straight to ComboToField().
        const bool none = combo->code() == QLatin1String("0");
        for (QWidget *w : std::initializer_list<QWidget *> { g2.dedNAME, g2.dedSOC_ID, g2.medBGN_DATE, g2.medEND_DATE,
                 g2.dedZIP, g2.ppwZIP, g2.dedADDR1, g2.dedADDR2, g2.dedTAX, g2.dedAMT, g2.dedNO })
            SetControlEditable(w, none, !none);
        // The dates are not bound: their fields of the row being edited empty as well.
        if (none && cdsAssu->isEditing())
            for (const char *c : { "BGN_DATE", "END_DATE" })
                cdsAssu->fieldByName(col(2, QLatin1String(c))).clear();
    }
    ComboToField(this, combo, cdsAssu);
}

// A new row starts without a second guarantee. The direct call closes the fields of guarantee 2
// and passes the "0" on to the dataset.
void TfrmQAI080::TopicAfterInsert()
{
    TfrmOneTopic::TopicAfterInsert();
    g2.cmbTYPE->setCode(QStringLiteral("0"));
    cmbASSU_TYPEChange(g2.cmbTYPE);
}

// The type of guarantee 2 changes from row to row, so its fields are opened or closed again after
// each move. A closed or empty dataset has no row to follow.
void TfrmQAI080::cdsDefAfterScroll()
{
    TfrmOneTopic::cdsDefAfterScroll();
    if (cdsAssu->isActive() && !cdsAssu->isEmpty())
        cmbASSU_TYPEChange(g2.cmbTYPE);
}

// Without the right, adding, editing, deleting and exporting are all switched off; searching is
// not touched here.
void TfrmQAI080::InputStateSet(int)
{
    if (HasDeptRight(2, QString()))
        return;
    AllowAdd = AllowEdit = AllowDelete = AllowExcel = 0;
}

// Recognises the two zip code edits and nothing else. A null result means that the control gets
// the usual treatment, on which both ControlExit() and ControlKeyPress() rely.
const TfrmQAI080::Guarantee *TfrmQAI080::guaranteeOf(const QWidget *control) const
{
    if (control == g1.dedZIP)
        return &g1;
    if (control == g2.dedZIP)
        return &g2;
    return nullptr;
}

// A guarantor's zip code fills the guarantor's address; every other control goes the usual way.
void TfrmQAI080::ControlExit(QWidget *control)
{
    // The early return keeps the zip code away from the base form's own exit handling, since its
    // result belongs in this guarantee's address line.
    if (const Guarantee *g = guaranteeOf(control)) {
        if (control->isEnabled())
            TfrmZQI020::ControlExit(control);
        LookupCodeName(this, g->dedZIP, g->ppwZIP, g->dedADDR1);
        return;
    }
    TfrmOneTopic::ControlExit(control);
}

// Filters before the base class sees the key, and a rejected key, now null, is not passed on. Zip
// codes allow zero, which can be their first digit.
void TfrmQAI080::ControlKeyPress(QWidget *control, QChar &key)
{
    if (guaranteeOf(control))
        NumberKeyFilter(GetControlProp(control, 1), key, NumZeroAllowed);
    else if (control == g1.dedTAX || control == g1.dedAMT || control == g2.dedTAX || control == g2.dedAMT)
        NumberKeyFilter(GetControlProp(control, 1), key, 0);
    if (!key.isNull())
        TfrmOneTopic::ControlKeyPress(control, key);
}

void TfrmQAI080::pickAddress(const Guarantee &g, int n)
{
    // A picker closed without a choice empties the zip code and the first address line.
    QString zip, address;
    TfrmQZA010::PickAddress(this, zip, address);
    // Outside editing the choice is dropped, as there is no open row to take it.
    if (!cdsAssu->isEditing())
        return;
    // The zip code must be stored before the address: a change of the zip edit clears both address
    // lines and would wipe an address written earlier.
    cdsAssu->fieldByName(col(n, "ZIP")).setAsString(zip);
    cdsAssu->fieldByName(col(n, "ADDR1")).setAsString(address);
    // The picker supplies just the first line, so the cursor goes to the second for the remainder.
    g.dedADDR2->setFocus();
}

// ---- Search

bool TfrmQAI080::CheckSearch()
{
    const QString caption = QStringLiteral("조건오류");
    if (!CheckSearchEmpNo())
        return false;
    // With option 0 the dates are hidden and not checked. The bounds of a range may stay blank,
    // because BindSearch() replaces them with defaults; the reference date is bound as typed and
    // has to be a real date.
    const int option = rdgSearchEndType->itemIndex();
    if (option == 1) {
        if (!IsValidDate(medSelectEndDateFrom->text(), true))
            return Refuse(medSelectEndDateFrom, QStringLiteral("만료일자(From)를 제대로 입력하세요."), caption);
        if (!IsValidDate(medSelectEndDateTo->text(), true))
            return Refuse(medSelectEndDateTo, QStringLiteral("만료일자(To)를 제대로 입력하세요."), caption);
    } else if (option > 1 && !IsValidDate(medSelectEndDateFrom->text(), false)) {
        return Refuse(medSelectEndDateFrom, QStringLiteral("기준일자를 제대로 입력하세요."), caption);
    }
    return true;
}

// Builds the select list from kColumns for both guarantees, then adds a condition for each search
// option in use. The left join keeps employees without a guarantee row, with null guarantee
// columns, as long as no option asks about a type or an expiry.
QString TfrmQAI080::SearchSQL()
{
    const QString empNo = edtSearchEMP_NO->text();
    QString sql = QStringLiteral("select ") + EmpColumnsSQL(EmpColsBasic, QStringLiteral("B"));
    for (int n = 1; n <= 2; ++n) {
        sql += QStringLiteral("       A.%1, %2 %3,\n")
                   .arg(col(n, "TYPE"),
                       DecodeSQL(QStringLiteral("A.") + col(n, "TYPE"), n == 1 ? kTypes1 : kTypeNames2),
                       col(n, "TYPE_NAME"));
        for (const QString &c : kColumns) {
            // These are the columns valueSql() writes through the protecting functions; the list
            // needs their readable values under the same names. For ASSU_1_ADDR1 the text becomes
            // FN_ZA010MS_04(A.ASSU_1_ADDR1) ASSU_1_ADDR1.
            const bool personal = c == QLatin1String("SOC_ID") || c.startsWith(QLatin1String("ADDR"));
            sql += QStringLiteral("       ")
                + (personal ? QStringLiteral("FN_ZA010MS_04(A.%1) %1").arg(col(n, c))
                            : QStringLiteral("A.") + col(n, c));
            // The very last column, ASSU_2_NO, goes without a comma because the from clause
            // follows.
            sql += n == 2 && c == kColumns.last() ? QStringLiteral("\n") : QStringLiteral(",\n");
        }
    }
    sql += QStringLiteral("  from QA010MS B\n"
                          "  left join QA080MS A on A.EMP_NO = B.EMP_NO\n")
        + DeptRightsFilter(646, empNo.isEmpty() ? 2 : 0, {}, true, {}, QStringLiteral("B"), empNo)
        + QStringLiteral("   and ") + EmpNoLikeSQL(QStringLiteral("B.EMP_NO")) + u'\n';
    if (rdgSearchTarget->itemIndex() == 1)
        sql += QStringLiteral("   and B.EMP_RET_DATE is null\n");
    // The button index equals the stored code, 1 for a personal guarantor and 2 for insurance, so
    // it goes directly into the text. One matching guarantee out of the two is enough.
    if (const int type = rdgSearchASSU_TYPE->itemIndex(); type > 0)
        sql += QStringLiteral("   and (A.ASSU_1_TYPE = '%1' or A.ASSU_2_TYPE = '%1')\n").arg(type);
    // A guarantee 2 counts only when it is a real one.
    const QString second = QStringLiteral("A.ASSU_2_TYPE in ('1', '2') and A.ASSU_2_END_DATE");
    // A guarantee that ends on the reference date itself counts as not yet expired: option 2 uses
    // >= and option 3 uses <. An employee with one running and one expired guarantee is found by
    // both options.
    switch (rdgSearchEndType->itemIndex()) {
    case 1:
        sql += QStringLiteral("   and (A.ASSU_1_END_DATE between :pASSU_END_DATE_From and :pASSU_END_DATE_To\n"
                              "        or (%1 between :pASSU_END_DATE_From and :pASSU_END_DATE_To))\n")
                   .arg(second);
        break;
    case 2:
        sql += QStringLiteral("   and (A.ASSU_1_END_DATE >= :pASSU_END_DATE or (%1 >= :pASSU_END_DATE))\n").arg(second);
        break;
    case 3:
        sql += QStringLiteral("   and (A.ASSU_1_END_DATE < :pASSU_END_DATE or (%1 < :pASSU_END_DATE))\n").arg(second);
        break;
    default:
        break;
    }
    // Rows without an expiry come last on both engines.
    return sql
        + QStringLiteral(" order by case when A.ASSU_1_END_DATE is null then 1 else 0 end, A.ASSU_1_END_DATE,\n"
                         "          case when A.ASSU_2_END_DATE is null then 1 else 0 end, A.ASSU_2_END_DATE,\n"
                         "          B.EMP_NO");
}

void TfrmQAI080::BindSearch(db::Query &query)
{
    query.bind(QStringLiteral("pEMP_NO"), SearchEmpNo());
    // Which date parameters exist depends on the option chosen when the SQL was built. Asking the
    // query avoids repeating that choice here.
    if (query.hasParam(QStringLiteral("pASSU_END_DATE_From"))) {
        query.bind(QStringLiteral("pASSU_END_DATE_From"), DateOrDefault(medSelectEndDateFrom->text(), 2));
        query.bind(QStringLiteral("pASSU_END_DATE_To"), DateOrDefault(medSelectEndDateTo->text(), 3));
    }
    if (query.hasParam(QStringLiteral("pASSU_END_DATE")))
        query.bind(QStringLiteral("pASSU_END_DATE"), medSelectEndDateFrom->text());
}

// Sets the display of the opened fields and leaves the data unchanged: the zip code 123456 shows
// as 123-456 and the amount 1234567 as 1,234,567.
void TfrmQAI080::SearchOpened()
{
    for (const char *f : { "EMP_SOC_ID", "ASSU_1_SOC_ID", "ASSU_2_SOC_ID" })
        cdsAssu->fieldByName(QLatin1String(f)).setEditMask(QStringLiteral("999999-9999999;0;"));
    for (const char *f : { "ASSU_1_ZIP", "ASSU_2_ZIP" })
        cdsAssu->fieldByName(QLatin1String(f)).setEditMask(QStringLiteral("999-999;0;"));
    for (const char *f : { "ASSU_1_TAX", "ASSU_1_AMT", "ASSU_2_TAX", "ASSU_2_AMT" })
        cdsAssu->fieldByName(QLatin1String(f)).setDisplayFormat(QStringLiteral("#,##0"));
}

// ---- Save and delete

bool TfrmQAI080::checkGuarantee(const Guarantee &g, int n)
{
    const QString caption = QStringLiteral("입력오류");
    const QString label = QStringLiteral("보증%1").arg(n);
    if (g.dedNAME->text().trimmed().isEmpty())
        return Refuse(g.dedNAME, label + QStringLiteral("성명(보험사)을 입력하세요."), caption);
    // A resident number is demanded for a personal guarantor alone; for type 2 the name is that of
    // an insurer, which has none.
    if (g.cmbTYPE->code() == QLatin1String("1") && !CheckResidentNo(g.dedSOC_ID->text().trimmed(), true))
        return Refuse(g.dedSOC_ID, label + QStringLiteral("주민번호를 제대로 입력하세요."), caption);
    // The start date may be left blank, the end date may not, because the expiry options of the
    // search and the sort order depend on it.
    if (!IsValidDate(g.medBGN_DATE->text(), true))
        return Refuse(g.medBGN_DATE, label + QStringLiteral("시작일자를 제대로 입력하세요."), caption);
    if (!IsValidDate(g.medEND_DATE->text(), false))
        return Refuse(g.medEND_DATE, label + QStringLiteral("만료일자를 제대로 입력하세요."), caption);
    // Both amounts must be filled in, zero included: "0" and "1,234,567" pass, a blank does not.
    // Commas are accepted because the fields are displayed with them.
    const int amounts = NumNotEmpty | NumZeroAllowed | NumComma;
    if (!IsNumber(g.dedTAX->text(), amounts))
        return Refuse(g.dedTAX, label + QStringLiteral("재산세(보험료)를 제대로 입력하세요."), caption);
    if (!IsNumber(g.dedAMT->text(), amounts))
        return Refuse(g.dedAMT, label + QStringLiteral("금액을 제대로 입력하세요."), caption);
    return true;
}

// Checks the employee, then guarantee 1, then guarantee 2 if it has a real type, and last the
// database for an existing row.
bool TfrmQAI080::CheckSave()
{
    if (!CheckEmpNo(dedEMP_NO, QStringLiteral("입력오류")))
        return false;
    if (g1.cmbTYPE->code().isEmpty())
        return Refuse(g1.cmbTYPE, QStringLiteral("보증1구분을 선택하세요."), QStringLiteral("입력오류"));
    if (!checkGuarantee(g1, 1))
        return false;
    // With type "0" the fields of guarantee 2 are closed, so checking them would refuse every row
    // without a second guarantee.
    const QString type2 = g2.cmbTYPE->code();
    if ((type2 == QLatin1String("1") || type2 == QLatin1String("2")) && !checkGuarantee(g2, 2))
        return false;
    // The table holds one row per employee. In mode 3 an existing row is refused, while in other
    // modes it is expected, because UpdateSQL() overwrites it.
    if (Mode == 3
        && RowExists(
            QStringLiteral("select EMP_NO from QA080MS where EMP_NO = :pEMP_NO"), { { "pEMP_NO", dedEMP_NO->text() } }))
        return Refuse(dedEMP_NO,
            QStringLiteral("사원번호 : [") + dedEMP_NO->text() + QStringLiteral("] ") + dedEMP_K_NAME->text()
                + QStringLiteral("\r\r같은 자료가 이미 존재합니다."),
            QStringLiteral("중복"));
    return true;
}

// Columns and values grow in step, so the two lists match by position: the employee number and
// eleven entries per guarantee make 23, followed by the three fixed U_ columns. The type is added
// separately, as it is not part of kColumns.
QString TfrmQAI080::InsertSQL()
{
    QStringList columns { QStringLiteral("EMP_NO") }, values { QStringLiteral(":pEMP_NO") };
    for (int n = 1; n <= 2; ++n) {
        columns << col(n, "TYPE");
        values << QStringLiteral(":p") + col(n, "TYPE");
        for (const QString &c : kColumns) {
            columns << col(n, c);
            values << valueSql(n, c);
        }
    }
    return QStringLiteral("insert into QA080MS (%1, U_EMP_NO, U_DATE, U_IP)\nvalues (%2, :pU_EMP_NO, :pU_DATE, :pU_IP)")
        .arg(columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
}

QString TfrmQAI080::UpdateSQL()
{
    // An employee listed without a guarantee row gets the row on Edit as well.
    QStringList sets;
    // EMP_NO is left out of the list: it is the key the conflict is detected on and keeps its
    // value.
    for (int n = 1; n <= 2; ++n) {
        sets << col(n, "TYPE");
        for (const QString &c : kColumns)
            sets << col(n, c);
    }
    sets << QStringLiteral("U_EMP_NO") << QStringLiteral("U_DATE") << QStringLiteral("U_IP");
    // Each entry becomes an assignment such as ASSU_1_ZIP = excluded.ASSU_1_ZIP. The excluded row
    // holds the values the insert would have written, already protected, so the functions are not
    // applied again.
    for (QString &s : sets)
        s = s + QStringLiteral(" = excluded.") + s;
    // Reuses the insert with all its parameters, so both statements are bound alike. The conflict
    // clause needs a unique key on EMP_NO in the table.
    return InsertSQL() + QStringLiteral("\non conflict (EMP_NO) do update set ") + sets.join(QStringLiteral(", "));
}

void TfrmQAI080::CompleteRow()
{
    CompleteEmpNames(QString(), false);
}

QString TfrmQAI080::DeleteText()
{
    return EmpIdentification() + QStringLiteral("\r\r");
}

// Removes both guarantees at once, as they share the row. The employee is not deleted and can
// appear again in the next search with empty guarantee columns.
QString TfrmQAI080::DeleteSQL()
{
    return QStringLiteral("delete from QA080MS where EMP_NO = :pEMP_NO");
}
