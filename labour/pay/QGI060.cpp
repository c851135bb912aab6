/*
 * Maintains labourers' dated wage rows through three lists that feed one another: a search fills
 * the departments, the chosen department its labourers, and the chosen labourer his wage rows,
 * newest first. A reload closes the lists below it before reading, and m_loading holds back the
 * scroll handlers meanwhile. Amounts, grades, bank and departments are edited in fields bound to
 * the wage row, while the start date and the switches are unbound controls, filled on scrolling
 * and collected on saving. Saving and deleting write to the database first and change the list on
 * screen after the commit.
 */
#include "labour/pay/QGI060.h"

#include "database/procs/common/LabourSql.h"
#include "database/procs/labour/pay/LabourPayRules.h"
#include "database/procs/labour/pay/WageRows.h"
#include "database/procs/labour/records/ListConditions.h"
#include "framework/binding/Binding.h"
#include "framework/lib/CodeListSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/MsgBox.h"
#include "framework/lookup/DeptBtn.h"
#include "framework/lookup/PopupBtn.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/RadioGroup.h"

#include <QApplication>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <tuple>
#include <type_traits>

using namespace insa;
using forms::Builder;
namespace pay = insa::labour::pay;

namespace {

// The texts of the switches, the same on reading and after a save.
QString healthText(const QString &flag)
{
    // "1" alone counts as 미대상; "0", an empty flag or another value reads 대상, just as the CASE over
    // MEDI_TAYN in rdgQG060RowChange() decides it.
    return flag == u"1" ? QStringLiteral("미대상") : QStringLiteral("대상");
}
QString allowanceText(const QString &flag)
{
    // "Y" alone gives 대상, so a missing flag reads 미대상, like the ELSE branch for ADD_AMOU_YN in the
    // wage query.
    return flag == u"Y" ? QStringLiteral("대상") : QStringLiteral("미대상");
}
QString restText(const QString &flag)
{
    // Here "Y" means left out: 제외 for "Y", 지급 otherwise. The 적치 and the 년차 switch share it, and a
    // changed text has to be changed in the SQL of rdgQG060RowChange() too.
    return flag == u"Y" ? QStringLiteral("제외") : QStringLiteral("지급");
}

// Gives the Y/N form of the allowance and the two exclusion switches. MEDI_TAYN is kept as 1 and 0
// instead, so DoSave() converts that box itself.
QString yn(const QCheckBox *box)
{
    return box->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
}

// Reads an amount written with thousands separators: "1,250,000" gives 1250000. Empty text, a
// decimal such as "12.5" or a number beyond 64 bits gives nullopt rather than 0, so that callers
// can tell a missing amount from a zero.
std::optional<qint64> amountOf(const QString &text)
{
    QString digits = text;
    digits.remove(u',').remove(u' ');
    bool ok = false;
    const qint64 v = digits.toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

} // namespace

// The datasets have to exist before the grids and edits that are bound to them. No list is read
// here: FormCreate() prepares the look-ups and DoSearch() fills the lists.
TfrmQGI060::TfrmQGI060(QWidget *parent)
    : TfrmRecordForm(parent)
{
    setObjectName(QStringLiteral("frmQGI060"));
    setWindowTitle(QStringLiteral("노무자 임금관리"));
    Builder s(panSearch);
    // LabourSelection builds the search controls and later checks and resets them; the form's own
    // members below are second pointers to the same controls.
    m_selection = LabourSelection::build(s, false);
    medOptBgnDate = m_selection.medOptBgnDate;
    medOptEndDate = m_selection.medOptEndDate;
    chbDate_Stan = m_selection.chbDate_Stan;
    rgpSelectData = m_selection.rgpSelectData;
    edtS_Name = m_selection.edtS_Name;

    cdsQG060Dept = Builder::dataSet(this, QStringLiteral("cdsQG060Dept"));
    cdsQG060 = Builder::dataSet(this, QStringLiteral("cdsQG060"));
    cdsQG060MS = Builder::dataSet(this, QStringLiteral("cdsQG060MS"));
    auto *row = new QHBoxLayout;
    panDisp->contentLayout()->addLayout(row, 1);
    Builder disp(panDisp, row);
    rdgQG060Dept = disp.grid(
        QStringLiteral("rdgQG060Dept"), cdsQG060Dept, { { "AFFR_NAME", "부서", 150 }, { "LABCNT", "인원", 40 } });
    rdgQG060Dept->setMaximumWidth(170);
    rdgQG060 = disp.grid(QStringLiteral("rdgQG060"), cdsQG060,
        { { "LAB_K_NAME", "이름", 60 }, { "LAB_NO", "노무번호", 70 }, { "RESINO", "주민등록번호", 105 },
            { "LAB_BGN_DATE", "계약일자", 80 }, { "LAB_END_DATE", "계약종료일", 80 }, { "CLAS_NAME", "노무등급", 60 },
            { "CONT_NAME", "계약종류", 60 }, { "LAB_JOB", "업무", 80 } });
    rdgQG060->setFixedColumns(2);
    rdgQG060->setMaximumWidth(330);
    rdgQG060MS = disp.grid(QStringLiteral("rdgQG060MS"), cdsQG060MS,
        { { "STAN_DATE", "기준일자", 80 }, { "DAY_COST", "일급", 70 }, { "TIME_COST", "시급", 60 },
            { "ADD_AMOU_TYPE", "가산수당여부", 80 }, { "ACCT_NAME", "회계부서", 90 }, { "AFF_NAME", "인사부서", 90 },
            { "ACCU_HOLI_TYPE", "적치휴무", 60 }, { "YEAR_HOLI_TYPE", "년차", 50 } });
    // The grids are for choosing and reading. Values are changed in the input panel, where
    // DoSave() checks them before they reach the database.
    for (widgets::Grid *g : { rdgQG060Dept, rdgQG060, rdgQG060MS })
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);

    panInput->setFixedWidth(300);
    Builder in(panInput);
    in.captionWidth(70);
    auto dbEdit = [this](Builder &b, const char *name, const char *caption, const char *field, int width) {
        return b.dbEdit(QLatin1String(name), QString::fromUtf8(caption), cdsQG060MS, QLatin1String(field), width);
    };
    // Not bound to the dataset, unlike the edits after it: rdgQG060MSRowChange() fills it from
    // STAN_DATE, and DoSave() writes it back to the row.
    medStan_Date = in.dateEdit(QStringLiteral("medStan_Date"), QStringLiteral("적용시작일"));
    dbeDay_Cost = dbEdit(in, "dbeDay_Cost", "일급", "DAY_COST", 90);
    dbeTime_Cost = dbEdit(in, "dbeTime_Cost", "시급", "TIME_COST", 90);
    // A code edit, its look-up button and the read-only name, on one line.
    auto lookupLine = [&](const char *code, const char *caption, const char *codeField, int width, auto *&button,
                          const char *buttonName, const char *name, const char *nameField) {
        Builder line = in.row();
        widgets::DBEdit *edit = dbEdit(line, code, caption, codeField, width);
        // The parameter is a reference to the form's member pointer, so this assignment sets the
        // member, and the member's type picks the class to create, TPopupBtn or TDeptBtn.
        // decltype(*button) names a reference type, hence remove_reference_t; it is not evaluated,
        // so the pointer that is still null is not followed.
        button = line.add<std::remove_reference_t<decltype(*button)>>(QLatin1String(buttonName));
        widgets::DBEdit *shown = dbEdit(line, name, "", nameField, 0);
        // The name is filled by the look-ups and the joined tables. DoSave() hands over the code
        // alone, so a name typed here would not be stored.
        shown->setReadOnly(true);
        return std::make_pair(edit, shown);
    };
    std::tie(dbeBank_Code, dbeBank_Name) = lookupLine(
        "dbeBank_Code", "거래은행", "BANK_CODE", 35, ppwBank_Code, "ppwBank_Code", "dbeBank_Name", "BANK_NAME");
    dbeBank_Acct_No = dbEdit(in, "dbeBank_Acct_No", "계좌번호", "BANK_ACCT_NO", 160);
    dbeAnnu_Grad = dbEdit(in, "dbeAnnu_Grad", "국민연금", "ANNU_GRAD", 50);
    dbeMedi_Grad = dbEdit(in, "dbeMedi_Grad", "의료보험", "MEDI_GRAD", 50);
    std::tie(dbeAcct_Dept, dbeACCT_Name) = lookupLine(
        "dbeAcct_Dept", "회계부서", "ACCT_DEPT", 45, dptAcct_Dept, "dptAcct_Dept", "dbeACCT_Name", "ACCT_NAME");
    std::tie(dbeAff_dept, debAFF_NAME)
        = lookupLine("dbeAff_dept", "인사부서", "AFF_DEPT", 45, dptAff_Dept, "dptAff_Dept", "debAFF_NAME", "AFF_NAME");
    chbADD_AMOU_Yn = in.check(QStringLiteral("chbADD_AMOU_Yn"), QStringLiteral("가산수당"));
    chbADD_AMOU_Yn->setChecked(true);
    chbACCU_HOLI_Yn = in.check(QStringLiteral("chbACCU_HOLI_Yn"), QStringLiteral("적치제외"));
    chbYEAR_HOLI_Yn = in.check(QStringLiteral("chbYEAR_HOLI_Yn"), QStringLiteral("년차제외"));
    // Hidden with its caption: the health-insurance switch is kept as the row holds it.
    chbMedi_Tayn = in.check(QStringLiteral("chbMedi_Tayn"), QStringLiteral("의료보험 미대상"));
    chbMedi_Tayn->hide();
    // The first captions of the lines of several controls align with the lines above.
    for (const char *caption : { "lblBank_Code", "lblAcct_Dept", "lblAff_dept" })
        if (auto *label = findChild<QLabel *>(QLatin1String(caption)))
            label->setFixedWidth(70);

    AllowPrint = AllowPreview = AllowExcel = 0;
    for (QWidget *button : { bbtPrint, bbtPreview, bbtExcel })
        button->hide();
    connect(chbDate_Stan, &QCheckBox::clicked, this, widgets::handler(this, [this] { chbDate_StanClick(); }));
    connect(rdgQG060, &widgets::Grid::titleClicked, this,
        widgets::handler(this, [this](int column) { rdgQG060ColumnTitleClick(column); }));
    // Reloading a list must not start the next query through its scroll signals. The loading
    // methods therefore set m_loading, and when they are done they clear it and call the
    // row-change method themselves.
    connect(cdsQG060Dept, &data::DataSet::afterScroll, this, widgets::handler(this, [this] {
        if (!m_loading)
            rdgQG060DeptRowChange();
    }));
    connect(cdsQG060, &data::DataSet::afterScroll, this, widgets::handler(this, [this] {
        if (!m_loading)
            rdgQG060RowChange();
    }));
    SetRecordList(cdsQG060MS, rdgQG060MS);
    CloseEmptyList = false;
    // DoAdd() still sets the date and ticks the allowance itself, so the switches that really
    // carry over from the row shown are the two exclusions and the hidden health-insurance box.
    ClearInputOnNew = false;
}

// The date and the switches are unbound, so what the clerk has set in them is held nowhere else
// until DoSave(). Refilling them from the row during entry would lose it.
void TfrmQGI060::cdsDefAfterScroll()
{
    if (!m_loading && !cdsQG060MS->isEditing())
        rdgQG060MSRowChange();
}

void TfrmQGI060::FormCreate()
{
    TfrmRecordForm::FormCreate();
    InitFormControls(this);
    const QDate today = QDate::currentDate();
    m_selection.reset();
    for (TDeptBtn *b : { dptAcct_Dept, dptAff_Dept })
        b->RefeDate = today;
    // Set for the accounting department alone. The queries of this form treat the two departments
    // differently as well: the HR department has to match a tree entry with DEPT_AFF_YN = 'Y', the
    // accounting department does not.
    dptAcct_Dept->DeptAcc = true;
    dptAcct_Dept->OnClick = [this](QObject *) { deptChosen(dptAcct_Dept, "ACCT_DEPT", "ACCT_NAME"); };
    dptAff_Dept->OnClick = [this](QObject *) { deptChosen(dptAff_Dept, "AFF_DEPT", "AFF_NAME"); };
    // The button gets the plain list of the Q058 codes, and its link SQL the LIKE form of the same
    // list, to go with the code edit set as LinkControl below.
    ppwBank_Code->setSQL(
        GetCodeListSql(QStringLiteral("Q058"), QStringLiteral("BANK_CODE"), QStringLiteral("BANK_NAME")));
    ppwBank_Code->setLinkSQL(
        GetCodeListLikeSql(QStringLiteral("Q058"), QStringLiteral("BANK_CODE"), QStringLiteral("BANK_NAME")));
    ppwBank_Code->ColumnTitles = { QStringLiteral("은행코드"), QStringLiteral("은행명") };
    ppwBank_Code->LinkControl = dbeBank_Code;
    ppwBank_Code->OnClick = [this](QObject *) { ppwBank_CodeClick(); };
    SetButtonState();
}

// Reads a field of the labourer selected in the middle list. A closed or empty list and an unknown
// field give an empty string, so callers take an empty LAB_NO to mean that no labourer is
// selected.
QString TfrmQGI060::labourer(const char *field) const
{
    const data::Field *f
        = cdsQG060->isActive() && !cdsQG060->isEmpty() ? cdsQG060->findField(QLatin1String(field)) : nullptr;
    return f ? f->asString() : QString();
}

// Reads a field of the current wage row, including values entered but not yet saved. Unlike
// labourer() it does not test for an empty list; callers that need a row test that themselves.
QString TfrmQGI060::wage(const char *field) const
{
    const data::Field *f = cdsQG060MS->isActive() ? cdsQG060MS->findField(QLatin1String(field)) : nullptr;
    return f ? f->asString() : QString();
}

// The row has to be in entry when this is called: the look-ups test isEditing(), DoAdd() lets the
// base start the new row first, and DoSave() writes its values before post(). A field the dataset
// lacks is skipped silently.
void TfrmQGI060::setWage(const char *field, const QString &value)
{
    if (data::Field *f = cdsQG060MS->findField(QLatin1String(field)))
        f->setAsString(value);
}

// ---- Search

labour::ListConditions TfrmQGI060::conditions()
{
    return m_selection.conditions(*this);
}

void TfrmQGI060::DoSearch()
{
    const labour::ListConditions c = conditions();
    // Refused dates end the search before anything is closed, so the lists of the previous search
    // stay on screen.
    if (!m_selection.checkDates(*this, c))
        return;
    m_loading = true;
    cdsQG060MS->close();
    cdsQG060->close();
    // The same conditions object shapes the SQL here and supplies its parameters in the next line.
    // Keep the two calls on one object, or the statement and its bound values can drift apart.
    db::Query q(dbsDB(), labour::LabDeptCountSql(c, QStringLiteral("WORK_AREA"), QStringLiteral("N")));
    labour::BindListConditions(q, c);
    q.exec();
    cdsQG060Dept->open(q);
    m_loading = false;
    if (!cdsQG060Dept->isEmpty())
        cdsQG060Dept->first();
    // Called outright so that an empty department list is handled too: the method then finds no
    // path, leaves the labourers closed and goes on to clear the wage rows.
    rdgQG060DeptRowChange();
}

void TfrmQGI060::rdgQG060DeptRowChange()
{
    // m_loading is a plain flag and not a counter. It is cleared again before rdgQG060RowChange()
    // is called, because that method sets and clears it for its own load.
    m_loading = true;
    cdsQG060MS->close();
    cdsQG060->close();
    RecordCount = 0;
    const QString path = cdsQG060Dept->isActive() && !cdsQG060Dept->isEmpty()
        ? cdsQG060Dept->fieldByName(QStringLiteral("AFFR_CODE")).asString()
        : QString();
    // Without a department there is no query, and cdsQG060 stays closed; labourer() then returns
    // empty strings and the wage list stays closed as well.
    if (!path.isEmpty()) {
        const labour::ListConditions c = conditions();
        db::Query q(dbsDB(),
            QStringLiteral("SELECT MAI.LAB_NO, LT.AFFR_CODE, LT.AFF_NAME, MAI.LAB_BGN_DATE, MAI.LAB_END_DATE, "
                           "MAI.LAB_CLAS, Q.DETAIL_NAME AS CLAS_NAME, %1 AS RESINO, MAI.LAB_K_NAME, %2 AS CONT_NAME, "
                           "(CASE MAI.LAB_SEX WHEN 'M' THEN '남' WHEN 'F' THEN '여' END) AS LAB_SEX, MAI.MEDI_YN, "
                           "%3 AS MEDI_YN_NAME, MAI.NPNS_YN, %4 AS NPNS_YN_NAME, MAI.LAB_JOB")
                    .arg(labour::ResiNoShownSql(QStringLiteral("MAI.RESI_NO")),
                        labour::ContNameSql(QStringLiteral("MAI.CONT_TYPE")),
                        labour::InsuranceFlagNameSql(QStringLiteral("MAI.MEDI_YN")),
                        labour::InsuranceFlagNameSql(QStringLiteral("MAI.NPNS_YN")))
                + labour::LabDeptMembersFromSql(c, QStringLiteral("WORK_AREA"), QStringLiteral("N"),
                    QStringLiteral("LEFT JOIN ZX010MS Q ON Q.HEAD = 'Q051' AND Q.DETAIL = MAI.LAB_CLAS"))
                + QStringLiteral("ORDER BY LT.SORT_ORD, Q.ITEM15, MAI.LAB_K_NAME, MAI.LAB_NO"));
        labour::BindListConditions(q, c);
        // AFFR_CODE of the selected department is the path that narrows the members query. It is
        // bound separately because the search conditions do not contain it.
        labour::BindDeptPath(q, path);
        q.exec();
        cdsQG060->open(q);
    }
    m_loading = false;
    if (cdsQG060->isActive() && !cdsQG060->isEmpty())
        cdsQG060->first();
    rdgQG060RowChange();
}

// Loads the wage rows of the selected labourer, newest start date first, so that the row selected
// afterwards is the latest one. The department names are those valid on each row's own start date;
// the left joins keep a row whose bank or department has no match, with the name empty.
void TfrmQGI060::rdgQG060RowChange()
{
    m_loading = true;
    cdsQG060MS->close();
    const QString lab = labourer("LAB_NO");
    if (!lab.isEmpty()) {
        db::Query q(dbsDB(),
            QStringLiteral(
                "SELECT W.LAB_NO, W.STAN_DATE, W.DAY_COST, W.TIME_COST, W.MEDI_TAYN, "
                "(CASE W.MEDI_TAYN WHEN '1' THEN '미대상' ELSE '대상' END) AS MEDITAYN, W.ANNU_GRAD, W.MEDI_GRAD, "
                "W.BANK_CODE, B.DETAIL_NAME AS BANK_NAME, %1 AS BANK_ACCT_NO, "
                "W.ACCT_DEPT, TA.DEPT_NAME AS ACCT_NAME, TA.R_NAME, W.AFF_DEPT, TF.DEPT_NAME AS AFF_NAME, "
                "TF.R_NAME AS AFFR_NAME, W.ADD_AMOU_YN, (CASE W.ADD_AMOU_YN WHEN 'Y' THEN '대상' ELSE '미대상' END) "
                "AS ADD_AMOU_TYPE, W.ACCU_HOLI_YN, (CASE W.ACCU_HOLI_YN WHEN 'Y' THEN '제외' ELSE '지급' END) AS "
                "ACCU_HOLI_TYPE, W.YEAR_HOLI_YN, (CASE W.YEAR_HOLI_YN WHEN 'Y' THEN '제외' ELSE '지급' END) AS "
                "YEAR_HOLI_TYPE FROM QG060MS W "
                "LEFT JOIN ZX010MS B ON B.HEAD = 'Q058' AND B.DETAIL = W.BANK_CODE "
                "LEFT JOIN QA160MS_DATE TA ON TA.DEPT_CODE = W.ACCT_DEPT AND W.STAN_DATE BETWEEN TA.BGN_DATE AND "
                "TA.END_DATE "
                "LEFT JOIN QA160MS_DATE TF ON TF.DEPT_CODE = W.AFF_DEPT AND TF.DEPT_AFF_YN = 'Y' AND W.STAN_DATE "
                "BETWEEN TF.BGN_DATE AND TF.END_DATE "
                "WHERE W.LAB_NO = :pLAB_NO ORDER BY W.STAN_DATE DESC")
                .arg(labour::BankAcctShownSql(QStringLiteral("W.BANK_ACCT_NO"))));
        q.bind(QStringLiteral("pLAB_NO"), lab);
        q.exec();
        cdsQG060MS->open(q);
        // Repeated after each open, as the formats are set on the fields of the dataset just
        // loaded.
        SetNumericFormats(cdsQG060MS);
    }
    m_loading = false;
    if (cdsQG060MS->isActive() && !cdsQG060MS->isEmpty())
        cdsQG060MS->first();
    // With no wage row there is nothing to scroll to, yet the date of the labourer shown before
    // still has to be cleared.
    rdgQG060MSRowChange();
    CountList();
    SetButtonState();
}

// Copies the unbound values of the current row into the input panel. Without a row just the date
// is cleared and the switches are left as they are, which is why the method returns before
// touching them.
void TfrmQGI060::rdgQG060MSRowChange()
{
    const bool row = cdsQG060MS->isActive() && !cdsQG060MS->isEmpty();
    medStan_Date->setText(row ? wage("STAN_DATE") : QString());
    if (!row)
        return;
    chbMedi_Tayn->setChecked(wage("MEDI_TAYN") != u"0");
    chbADD_AMOU_Yn->setChecked(wage("ADD_AMOU_YN") == u"Y");
    chbACCU_HOLI_Yn->setChecked(wage("ACCU_HOLI_YN") == u"Y");
    chbYEAR_HOLI_Yn->setChecked(wage("YEAR_HOLI_YN") == u"Y");
}

void TfrmQGI060::rdgQG060ColumnTitleClick(int column)
{
    // Three columns can be sorted by their title; a click on another title leaves the order alone.
    // The loaded rows are re-indexed and no query is run.
    const QString field = rdgQG060->column(column).field;
    if (field == u"LAB_K_NAME" || field == u"RESINO" || field == u"LAB_BGN_DATE")
        cdsQG060->setIndexFieldNames(field);
}

void TfrmQGI060::chbDate_StanClick()
{
    m_selection.stanClicked();
}

// ---- Look-ups

void TfrmQGI060::ppwBank_CodeClick()
{
    // Both the code and the name are read below, so fewer than two returned values count as no
    // choice. The button can also be used while no row is in entry, and then the choice is
    // dropped.
    if (ppwBank_Code->ModalResult != mrOk || ppwBank_Code->ReturnValue.size() < 2 || !cdsQG060MS->isEditing())
        return;
    setWage("BANK_CODE", ppwBank_Code->ReturnValue.at(0).trimmed());
    setWage("BANK_NAME", ppwBank_Code->ReturnValue.at(1).trimmed());
}

// Shared by both department buttons, which pass the fields to fill. A blank code changes nothing;
// a code that comes without a name empties the name, so that the old department's name does not
// stay beside the new code.
void TfrmQGI060::deptChosen(TDeptBtn *button, const char *codeField, const char *nameField)
{
    if (button->ReturnValue.isEmpty() || button->ReturnValue.at(0).trimmed().isEmpty() || !cdsQG060MS->isEditing())
        return;
    setWage(codeField, button->ReturnValue.at(0).trimmed());
    setWage(nameField, button->ReturnValue.size() > 1 ? button->ReturnValue.at(1).trimmed() : QString());
}

// ---- Record hooks

void TfrmQGI060::DoAdd()
{
    const QString lab = labourer("LAB_NO");
    // An open but empty wage list is fine here, since that is how a labourer gets his first row.
    // What is refused is a missing labourer or a list that was not loaded.
    if (lab.isEmpty() || !cdsQG060MS->isActive()) {
        MsgBox(QStringLiteral("입력할 사람을 선택하세요."), QStringLiteral("입력오류"), MsgError);
        Mode = 1;
        SetButtonState();
        return;
    }
    m_oldStanDate.clear();
    // The base call starts the new row, so it has to come before the values set below.
    TfrmRecordForm::DoAdd();
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    setWage("LAB_NO", lab);
    setWage("STAN_DATE", today);
    // The field and the unbound date control are set together; DoSave() takes the date from the
    // control.
    medStan_Date->setText(today);
    // The labourer's departments in the trees valid today.
    db::Query q(dbsDB(),
        QStringLiteral(
            "SELECT L.DEPT_CODE, TA.DEPT_NAME AS ACCT_NAME, TA.R_NAME, L.WORK_AREA, TF.DEPT_NAME AS AFF_NAME, "
            "TF.R_NAME AS AFFR_NAME, TO_NUM(Q.ITEM1) AS DAY_COST, TO_NUM(Q.ITEM2) AS TIME_COST, "
            "CASE WHEN Q.DETAIL IS NULL THEN 'N' ELSE 'Y' END AS HAS_CLASS FROM QG010MS L "
            "LEFT JOIN QA160MS_DATE TA ON TA.DEPT_CODE = L.DEPT_CODE AND :pTODAY BETWEEN TA.BGN_DATE AND "
            "TA.END_DATE "
            "LEFT JOIN QA160MS_DATE TF ON TF.DEPT_CODE = L.WORK_AREA AND TF.DEPT_AFF_YN = 'Y' AND :pTODAY "
            "BETWEEN TF.BGN_DATE AND TF.END_DATE "
            "LEFT JOIN ZX010MS Q ON Q.HEAD = 'Q051' AND Q.DETAIL = L.LAB_CLAS WHERE L.LAB_NO = :pLAB_NO"));
    q.bind(QStringLiteral("pTODAY"), dbsDB().serverDate()).bind(QStringLiteral("pLAB_NO"), lab);
    q.exec();
    if (q.next()) {
        // A department is proposed only if its name was found in the tree valid today. Otherwise
        // code and name both stay out of the new row and the clerk has to choose.
        if (!q.str("ACCT_NAME").isEmpty()) {
            setWage("ACCT_DEPT", q.str("DEPT_CODE"));
            setWage("ACCT_NAME", q.str("ACCT_NAME"));
            setWage("R_NAME", q.str("R_NAME"));
        }
        if (!q.str("AFF_NAME").isEmpty()) {
            setWage("AFF_DEPT", q.str("WORK_AREA"));
            setWage("AFF_NAME", q.str("AFF_NAME"));
            setWage("AFFR_NAME", q.str("AFFR_NAME"));
        }
        // The class's standard day and hour wage are proposed when the class has a code entry. The
        // hour-wage class is left out: there the clerk enters the day wage and dayCostExit() works
        // out the hour wage.
        if (labourer("LAB_CLAS") != pay::hourWageClass(dbsDB()) && q.str("HAS_CLASS") == u"Y") {
            setWage("DAY_COST", q.str("DAY_COST"));
            setWage("TIME_COST", q.str("TIME_COST"));
        }
    }
    chbADD_AMOU_Yn->setChecked(true);
    medStan_Date->setFocus(Qt::OtherFocusReason);
}

void TfrmQGI060::DoEdit()
{
    if (!cdsQG060MS->isActive() || cdsQG060MS->isEmpty()) {
        Mode = 1;
        SetButtonState();
        return;
    }
    // Kept before editing starts, because the start date is part of what identifies a wage row and
    // the clerk may change it. DoSave() passes it on as the date the row had.
    m_oldStanDate = wage("STAN_DATE");
    TfrmRecordForm::DoEdit();
    medStan_Date->setFocus(Qt::OtherFocusReason);
}

void TfrmQGI060::ControlExit(QWidget *control)
{
    TfrmRecordForm::ControlExit(control);
    // Leaving a control while merely browsing must not start look-ups or change the row.
    if ((Mode != 2 && Mode != 3) || !cdsQG060MS->isEditing())
        return;
    if (control == dbeBank_Code) {
        dbeBank_Code->updateField();
        const QString code = dbeBank_Code->text().trimmed();
        // Bank codes have exactly two characters. A shorter, longer or empty entry clears code and
        // name together, so that no name stays beside a code it does not belong to.
        if (code.size() != 2) {
            setWage("BANK_CODE", QString());
            setWage("BANK_NAME", QString());
        } else {
            // Looks the typed code up through the button; the result is taken over in
            // ppwBank_CodeClick(), as if the clerk had chosen it.
            ppwBank_Code->PopupClick();
        }
    } else if (control == dbeDay_Cost) {
        dayCostExit();
    }
}

// The grades of the day wage × 30 at the start date (only for the insurances the labourer is
// subject to), and the hour wage of the hour-wage class.
void TfrmQGI060::dayCostExit()
{
    dbeDay_Cost->updateField();
    const std::optional<qint64> day = amountOf(dbeDay_Cost->text());
    QString stan;
    GetDateText(medStan_Date, stan);
    // The grades depend on the start date as well as the amount, so both are needed. A day wage of
    // 100,000 is looked up as 100,000 × 30 = 3,000,000. A grade whose insurance flag is not "0"
    // keeps the value it has.
    if (day && !stan.isEmpty()) {
        if (labourer("MEDI_YN") == u"0")
            setWage("MEDI_GRAD", pay::labGradeOf(dbsDB(), pay::InsuranceTable::Health, stan, *day * 30));
        if (labourer("NPNS_YN") == u"0")
            setWage("ANNU_GRAD", pay::labGradeOf(dbsDB(), pay::InsuranceTable::Pension, stan, *day * 30));
    }
    // Needs no start date, so the hour wage is filled even while the date is still missing.
    if (day && labourer("LAB_CLAS") == pay::hourWageClass(dbsDB()))
        setWage("TIME_COST", QString::number(pay::hourWageOfDayWage(*day)));
}

void TfrmQGI060::DoSave()
{
    // The exit handling of the control being edited runs first.
    if (QWidget *focused = QApplication::focusWidget(); focused && panInput->isAncestorOf(focused))
        ControlExit(focused);
    // Has the bound edits hand their text to the row, which is read through wage() further down.
    Q_EMIT cdsQG060MS->updateRecord();
    QString stan;
    GetDateText(medStan_Date, stan);
    // The three required entries are checked in the order of the panel, before a transaction is
    // begun; the first one missing ends the save.
    if (stan.isEmpty()) {
        Refuse(medStan_Date, QStringLiteral("적용시작일자는 반드시 입력하세요"), QStringLiteral("입력오류"));
        return;
    }
    if (dbeDay_Cost->text().trimmed().isEmpty()) {
        Refuse(dbeDay_Cost, QStringLiteral("일급은 반드시 입력하세요"), QStringLiteral("입력오류"));
        return;
    }
    if (dbeTime_Cost->text().trimmed().isEmpty()) {
        Refuse(dbeTime_Cost, QStringLiteral("시급은 반드시 입력하세요"), QStringLiteral("입력오류"));
        return;
    }
    // Amounts, grades, bank and departments come from the dataset, the date and the switches from
    // their unbound controls.
    pay::WageRow row;
    row.labNo = labourer("LAB_NO");
    row.stanDate = stan;
    row.dayCost = amountOf(wage("DAY_COST"));
    row.timeCost = amountOf(wage("TIME_COST"));
    row.mediTayn = chbMedi_Tayn->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    row.annuGrad = wage("ANNU_GRAD");
    row.mediGrad = wage("MEDI_GRAD");
    row.bankCode = wage("BANK_CODE");
    row.bankAcctNo = wage("BANK_ACCT_NO").trimmed();
    row.acctDept = wage("ACCT_DEPT");
    row.affDept = wage("AFF_DEPT");
    row.addAmouYn = yn(chbADD_AMOU_Yn);
    row.accuHoliYn = yn(chbACCU_HOLI_Yn);
    row.yearHoliYn = yn(chbYEAR_HOLI_Yn);

    db::Connection &db = dbsDB();
    db.beginIfNone();
    // Mode 2 is the edit started by DoEdit(). If a row of 2024-01-01 is moved to 2024-02-01, the
    // row carries the new date and this argument the old one; for a new row it is empty.
    pay::saveWageRow(db, row, Mode == 2 ? m_oldStanDate : QString(), { SessionEmpNo, LocalIP });
    db.commit();

    // Reached after the commit. The unbound values and their display texts are put into the row so
    // that the grid shows them without reading the list again.
    setWage("STAN_DATE", row.stanDate);
    setWage("MEDI_TAYN", row.mediTayn);
    setWage("MEDITAYN", healthText(row.mediTayn));
    setWage("ADD_AMOU_YN", row.addAmouYn);
    setWage("ADD_AMOU_TYPE", allowanceText(row.addAmouYn));
    setWage("ACCU_HOLI_YN", row.accuHoliYn);
    setWage("ACCU_HOLI_TYPE", restText(row.accuHoliYn));
    setWage("YEAR_HOLI_YN", row.yearHoliYn);
    setWage("YEAR_HOLI_TYPE", restText(row.yearHoliYn));
    cdsQG060MS->post();
    m_oldStanDate.clear();
    CountList();
    // Set last, so a refused entry or a failed write does not get this far.
    SaveOk = 1;
}

void TfrmQGI060::DoDelete()
{
    // Set at the start, so that an empty list or a declined question also ends as a completed
    // action.
    SaveOk = 1;
    if (!cdsQG060MS->isActive() || cdsQG060MS->isEmpty())
        return;
    if (MsgBox(QStringLiteral("선택된 자료를 삭제하시겠습니까?"), QStringLiteral("삭제"), MsgQuestion) != MsgYes)
        return;
    db::Connection &db = dbsDB();
    db.beginIfNone();
    // The key is read from the current row, so this has to run before deleteRecord() takes that
    // row out of the list.
    pay::deleteWageRow(db, wage("LAB_NO"), wage("STAN_DATE"), { SessionEmpNo, LocalIP });
    db.commit();
    cdsQG060MS->deleteRecord();
    // Shows the row that is now current, or clears the date if the last one has gone.
    rdgQG060MSRowChange();
    CountList();
}
