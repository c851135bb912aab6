/*
 * Shows two read-only views: the list of affiliate staff, and the discounted sales of single staff
 * members. Both forms resolve a member through look-up buttons whose chosen code and name
 * copyLookupChoice puts into the search line, and both rely on member numbers that start with a
 * number kind and carry a company code at places 9 and 10. The first form fills one dataset from
 * one statement. In the second a search fills only the member list; a change of its current row
 * then loads that member's daily sums and single sales through loadSales.
 */
#include "facilities/points/StaffDiscount.h"

#include "database/procs/facilities/PointCodes.h"
#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/ExcelExport.h"
#include "framework/lib/MsgBox.h"
#include "framework/lookup/PopupBtn.h"
#include "platform/data/DataSet.h"
#include "platform/db/Like.h"
#include "platform/db/Query.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QScopeGuard>
#include <QVBoxLayout>

using namespace insa;
using namespace insa::widgets;
using forms::Builder;

namespace {

const QString kSalesAmount = QStringLiteral("#,##0");

// The look-up's statement: one clause per line, with the lines the find condition lands on.
QStringList memberLookupLines(const QString &select, const QString &from, const QString &where, const QString &order)
{
    // The where text must already hold a condition, because the fixed line after it starts with
    // "and".
    return { select, from, where, QStringLiteral("   and 1 = 1"), order };
}

// Copies the chosen code and name of a look-up.
void copyLookupChoice(TPopupBtn *button, QLineEdit *code, QLabel *name)
{
    // A cancelled look-up leaves both fields as they were. Value 0 is the code and value 1 the
    // name, so each statement given to these buttons has to select the two in that order.
    if (button->ModalResult != mrOk || button->ReturnValue.size() < 2)
        return;
    code->setText(button->ReturnValue.at(0).trimmed());
    name->setText(button->ReturnValue.at(1).trimmed());
}

} // namespace

// ---- Affiliate staff

TfrmQIS200::TfrmQIS200(QWidget *parent)
    : TfrmListForm(parent)
{
    setObjectName(QStringLiteral("frmQIS200"));
    setWindowTitle(QStringLiteral("계열사직원현황"));
    Builder s(panSearch);
    edtSearchMEMBER_NO = s.edit(QStringLiteral("edtSearchMEMBER_NO"), QStringLiteral("성   명 :"), 90, 10);
    ppwSearchMEMBER_NO = s.add<TPopupBtn>(QStringLiteral("ppwSearchMEMBER_NO"));
    wlbSearchMEMBER_NAME = s.label(QStringLiteral("wlbSearchMEMBER_NAME"), QString());
    wlbSearchMEMBER_NAME->setMinimumWidth(70);
    edtSearchCOMPANY_NO = s.edit(QStringLiteral("edtSearchCOMPANY_NO"), QStringLiteral("계열사명"), 60, 10);
    ppwSearchCOMPANY_NO = s.add<TPopupBtn>(QStringLiteral("ppwSearchCOMPANY_NO"));
    wlbSearchCOMPANY_NAME = s.label(QStringLiteral("wlbSearchCOMPANY_NAME"), QString());
    wlbSearchCOMPANY_NAME->setMinimumWidth(90);
    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    // The list is emptied when browsing ends.
    AddList(cdsDef);
    // An empty search shows the list open.
    CloseEmptyList = false;
    // The field names are the aliases AffiliateStaffSQL gives its columns; a renamed alias has to
    // be renamed here too.
    rgrDef = Builder(panDisp).grid(QStringLiteral("rgrDef"), cdsDef,
        { { QStringLiteral("COM_NAME"), QStringLiteral("계열사명"), 100 },
            { QStringLiteral("MEMBER_NO"), QStringLiteral("사번"), 90 },
            { QStringLiteral("MEMBER_NAME"), QStringLiteral("이름"), 80 },
            { QStringLiteral("ID_NO"), QStringLiteral("주민등록번호"), 110 },
            { QStringLiteral("MOBILE_TEL"), QStringLiteral("핸드폰"), 110 },
            { QStringLiteral("USE_DATE_FROM"), QStringLiteral("사용시작일"), 80 },
            { QStringLiteral("USE_DATE_TO"), QStringLiteral("사용종료일"), 80 } });
    rgrDef->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rgrDef->setSelectionBehavior(QAbstractItemView::SelectRows);
    panInput->hide();
    for (QWidget *b :
        std::initializer_list<QWidget *> { bbtSave, bbtDelete, bbtAdd, bbtEdit, bbtPrint, bbtPreview, bbtExcel })
        b->hide();
}

void TfrmQIS200::FormCreate()
{
    TfrmListForm::FormCreate();
    // Set after the base FormCreate and before RefreshListState; the matching buttons are hidden
    // in the constructor.
    AllowAdd = AllowEdit = AllowDelete = AllowPrint = AllowPreview = AllowExcel = 0;
    InitFormControls(this);
    ppwSearchMEMBER_NO->ColumnTitles = { QStringLiteral("사번"), QStringLiteral("이름") };
    ppwSearchMEMBER_NO->ColumnWidths = { QStringLiteral("12"), QStringLiteral("12") };
    // Places 1 and 2 of a member number are its kind and places 9 and 10 the company: 1000012307
    // is kind 10, company 07. Company 00 is left out here as in AffiliateStaffSQL, so the picker
    // offers no member the list would not show.
    const QString members = QStringLiteral(" where SUBSTR(MEMBER_NO, 1, 2) = '10' and SUBSTR(MEMBER_NO, 9, 2) <> '00'");
    ppwSearchMEMBER_NO->setSQL(memberLookupLines(QStringLiteral("select MEMBER_NO, MEMBER_NAME"),
        QStringLiteral("  from BA040MS"), members, QStringLiteral(" order by MEMBER_NO")));
    // This statement serves the text typed in the linked edit. It compares the text with number
    // and name alike, so either may be typed; "!" is the escape character for wildcards in it.
    ppwSearchMEMBER_NO->setLinkSQL(QStringList { QStringLiteral("select MEMBER_NO, MEMBER_NAME"),
        QStringLiteral("  from BA040MS"), members,
        QStringLiteral(
            "   and (MEMBER_NO like '%' || :pMEMBER_NO escape '!' or MEMBER_NAME like '%' || :pMEMBER_NO escape '!')"),
        QStringLiteral(" order by MEMBER_NO") });
    ppwSearchMEMBER_NO->LinkControl = edtSearchMEMBER_NO;
    ppwSearchMEMBER_NO->OnClick
        = [this](QObject *) { copyLookupChoice(ppwSearchMEMBER_NO, edtSearchMEMBER_NO, wlbSearchMEMBER_NAME); };
    ppwSearchCOMPANY_NO->ColumnTitles = { QStringLiteral("코드"), QStringLiteral("계열사명") };
    ppwSearchCOMPANY_NO->ColumnWidths = { QStringLiteral("6"), QStringLiteral("20") };
    const QString companies = QStringLiteral(" where HEAD = 'A0026' and DETAIL IS NOT NULL and DETAIL <> ''");
    ppwSearchCOMPANY_NO->setSQL(memberLookupLines(QStringLiteral("select DETAIL, DETAIL_NAME"),
        QStringLiteral("  from ZX010MS"), companies, QStringLiteral(" order by DETAIL")));
    ppwSearchCOMPANY_NO->setLinkSQL(QStringList { QStringLiteral("select DETAIL, DETAIL_NAME"),
        QStringLiteral("  from ZX010MS"), companies,
        QStringLiteral(
            "   and (DETAIL like '%' || :pCOMPANY_NO escape '!' or DETAIL_NAME like '%' || :pCOMPANY_NO escape '!')"),
        QStringLiteral(" order by DETAIL") });
    ppwSearchCOMPANY_NO->LinkControl = edtSearchCOMPANY_NO;
    ppwSearchCOMPANY_NO->OnClick
        = [this](QObject *) { copyLookupChoice(ppwSearchCOMPANY_NO, edtSearchCOMPANY_NO, wlbSearchCOMPANY_NAME); };
    RefreshListState();
}

// Builds the statement with the same seven columns in both variants: without mobile numbers the
// column is a typed null, so the grid needs no second layout. The join with R limits the list to
// kind 10 with a company other than 00 and strips hyphens first, so a number ABCDEF-GHIJKLM and
// one stored without the hyphen both show as ABCDEF-G******.
QString TfrmQIS200::AffiliateStaffSQL(bool withMobile)
{
    // The resident number shows its first seven digits only; it is read back only to be shortened.
    return QStringLiteral(
               "SELECT (SELECT MAX(C.DETAIL_NAME) FROM ZX010MS C WHERE C.HEAD = 'A0026'\n"
               "           AND C.DETAIL = SUBSTR(B.MEMBER_NO, 9, 2)) AS COM_NAME,\n"
               "       B.MEMBER_NO, B.MEMBER_NAME,\n"
               "       CASE WHEN R.ID IS NULL OR R.ID = '' THEN NULL\n"
               "            ELSE SUBSTR(R.ID, 1, 6) || '-' || SUBSTR(R.ID, 7, 1) || '******' END AS ID_NO,\n")
        + (withMobile ? QStringLiteral("       FN_ZA010MS_04(B.MOBILE_TEL) AS MOBILE_TEL,\n")
                      : QStringLiteral("       CAST(NULL AS VARCHAR(20)) AS MOBILE_TEL,\n"))
        + QStringLiteral(
            "       B.USE_DATE_FROM, B.USE_DATE_TO\n"
            "  FROM BA040MS B\n"
            "  JOIN (SELECT MEMBER_NO, REPLACE(FN_ZA010MS_04(ID_NO), '-', '') AS ID FROM BA040MS\n"
            "         WHERE SUBSTR(MEMBER_NO, 1, 2) = '10' AND SUBSTR(MEMBER_NO, 9, 2) <> '00') R\n"
            "    ON R.MEMBER_NO = B.MEMBER_NO\n"
            " WHERE B.MEMBER_NO LIKE :pMEMBER ESCAPE '!' AND SUBSTR(B.MEMBER_NO, 9, 2) LIKE :pCOMPANY ESCAPE '!'\n"
            " ORDER BY SUBSTR(B.MEMBER_NO, 9, 2), B.MEMBER_NO");
}

void TfrmQIS200::DoSearch()
{
    // The right is asked at each search, and without it the mobile numbers are not selected at
    // all, rather than hidden afterwards. Member text is matched with MEMBER_NO only, so a typed
    // name must have been turned into a number by the picker.
    qryQuery->prepare(AffiliateStaffSQL(HasDeptRight(RightAffiliation, {})));
    qryQuery->bind(QStringLiteral("pMEMBER"), db::likeContains(edtSearchMEMBER_NO->text().trimmed()))
        .bind(QStringLiteral("pCOMPANY"), db::likeContains(edtSearchCOMPANY_NO->text().trimmed()));
    qryQuery->exec();
    cdsDef->open(*qryQuery);
    qryQuery->close();
    RefreshListState();
}

// The member and company numbers of the search open their pickers; an empty one clears its name.
void TfrmQIS200::ControlExit(QWidget *control)
{
    TfrmZQI020::ControlExit(control);
    // Spaces alone count as empty. Any other text opens the picker each time the edit is left,
    // even when a name is already shown; TfrmJGS020::edtExit differs in that.
    const auto follow = [](QLineEdit *edit, QLabel *name, TPopupBtn *button) {
        if (edit->text().trimmed().isEmpty()) {
            edit->clear();
            name->clear();
        } else {
            button->PopupClick();
        }
    };
    if (control == edtSearchMEMBER_NO)
        follow(edtSearchMEMBER_NO, wlbSearchMEMBER_NAME, ppwSearchMEMBER_NO);
    else if (control == edtSearchCOMPANY_NO)
        follow(edtSearchCOMPANY_NO, wlbSearchCOMPANY_NAME, ppwSearchCOMPANY_NO);
}

// ---- Staff-discount search

namespace {

// The staff-discount sales of a member in both sales tables, those of IA010MS first among the
// lines of a day and outlet; `daily` groups them by day, outlet and rate.
QString salesSql(bool daily)
{
    // Both variants name the same seven columns in the same order, which the union and the outer
    // SELECT depend on. In the daily one UNIT_AMT is price times quantity summed up: 2 at 10,000
    // and 1 at 5,000 give 25,000 with SALE_QTY 3.
    const QString columns = daily
        ? QStringLiteral(
            "SALE_DATE, UPJANG_CODE, DC_RATE, SUM(UNIT_AMT * SALE_QTY) AS UNIT_AMT, SUM(SALE_QTY) AS SALE_QTY, "
            "SUM(DC_AMT) AS DC_AMT, SUM(SALE_AMT) AS SALE_AMT")
        : QStringLiteral("SALE_DATE, UPJANG_CODE, DC_RATE, UNIT_AMT, SALE_QTY, DC_AMT, SALE_AMT");
    const QString group = daily ? QStringLiteral(" GROUP BY SALE_DATE, UPJANG_CODE, DC_RATE") : QString();
    // Both halves of the union get this filter, so the four named parameters occur twice in the
    // text while loadSales binds each once. Both end dates are inclusive.
    const QString common = QStringLiteral(
        " AND SALE_DATE >= :pFROM AND SALE_DATE <= :pTO AND ACCEPT_MEMBER_NO = :pACCEPT AND MEMBER_ADD_NO = :pMEMBER");
    // UNION ALL keeps equal sales lines, which a plain UNION would merge into one. Each table is
    // grouped on its own, so a day, outlet and rate found in both gives two daily rows. JC030ST
    // leaves out rates of 100, IA010MS does not. SRC is used for the order only and is not
    // returned.
    return QStringLiteral("SELECT X.SALE_DATE, X.UPJANG_CODE, (SELECT MAX(J.UPJANG_NAME) FROM JA010MS J "
                          "WHERE J.UPJANG_CODE = X.UPJANG_CODE) AS UPJANG_NAME, X.DC_RATE, X.UNIT_AMT, X.SALE_QTY, "
                          "X.DC_AMT, X.SALE_AMT FROM (SELECT ")
        + columns + QStringLiteral(", 1 AS SRC FROM IA010MS WHERE DC_RATE > 0") + common + group
        + QStringLiteral(" UNION ALL SELECT ") + columns
        + QStringLiteral(", 2 AS SRC FROM JC030ST WHERE DC_RATE > 0 AND DC_RATE < 100") + common + group
        + QStringLiteral(") X ORDER BY X.SALE_DATE, X.UPJANG_CODE, X.SRC, X.DC_RATE, X.UNIT_AMT, X.SALE_QTY, "
                         "X.DC_AMT, X.SALE_AMT");
}

// The order is that of the outer SELECT in salesSql, since fillSales copies by position. Both
// sales grids use it; in the daily grid the unit-price column therefore holds the summed price
// times quantity.
QVector<MemColumn> salesColumns()
{
    QVector<MemColumn> columns { MemColumn(QStringLiteral("이용일자"), 75), MemColumn(QStringLiteral("업장코드"), 60),
        MemColumn(QStringLiteral("영업장명"), 110), MemColumn(QStringLiteral("할인율"), 50, MemDataType::Float),
        MemColumn(QStringLiteral("단가금액"), 80, MemDataType::Float, kSalesAmount),
        MemColumn(QStringLiteral("수량"), 45, MemDataType::Float, kSalesAmount),
        MemColumn(QStringLiteral("할인금액"), 75, MemDataType::Float, kSalesAmount),
        MemColumn(QStringLiteral("이용금액"), 80, MemDataType::Float, kSalesAmount) };
    for (MemColumn &c : columns)
        c.readOnly = true;
    return columns;
}

// Expects a query that is bound but not yet run. It replaces the grid's rows, copies as many
// fields as both sides have and makes the first row current, which an empty result skips; the
// member list is filled here too.
void fillSales(MemGrid *grid, db::Query &q)
{
    grid->clear();
    q.exec();
    while (q.next()) {
        const int r = grid->appendRow();
        for (int c = 0; c < q.fieldCount() && c < grid->columnCount(); ++c)
            grid->setText(r, c, q.str(c));
    }
    if (grid->rowCount() > 0)
        grid->setCurrentRow(0);
}

Label *salesCaption(QWidget *parent, QBoxLayout *layout, const QString &text)
{
    auto *label = new Label(parent);
    label->setText(text);
    layout->addWidget(label);
    return label;
}

} // namespace

TfrmJGS020::TfrmJGS020(QWidget *parent)
    : TfrmZZI090(parent)
{
    setObjectName(QStringLiteral("frmJGS020"));
    setWindowTitle(QStringLiteral("직원할인 조회"));
    bbtAdd->hide();
    bbtDelete->hide();
    bbtSave->hide();
    bbtExcel = addBarButton(QStringLiteral("bbtExcel"), QStringLiteral("Excel"));

    Builder s(panSearch);
    edtSearchEMP_GUBUN = s.edit(QStringLiteral("edtSearchEMP_GUBUN"), QStringLiteral("직원번호구분"), 40, 4);
    ppwSearchEMP_GUBUN = s.add<TPopupBtn>(QStringLiteral("ppwSearchEMP_GUBUN"));
    wlbSearchEMP_GUBUN = s.label(QStringLiteral("wlbSearchEMP_GUBUN"), QString());
    wlbSearchEMP_GUBUN->setMinimumWidth(50);
    edtSearchCOM_GUBUN = s.edit(QStringLiteral("edtSearchCOM_GUBUN"), QStringLiteral("계열사구분"), 35, 3);
    ppwSearchCOM_GUBUN = s.add<TPopupBtn>(QStringLiteral("ppwSearchCOM_GUBUN"));
    wlbSearchCOM_GUBUN = s.label(QStringLiteral("wlbSearchCOM_GUBUN"), QString());
    wlbSearchCOM_GUBUN->setMinimumWidth(60);
    edtSearchEMP_NO = s.edit(QStringLiteral("edtSearchEMP_NO"), QStringLiteral("사원번호"), 85, 10);
    ppwSearchEMP_NO = s.add<TPopupBtn>(QStringLiteral("ppwSearchEMP_NO"));
    wlbSearchEMP_NAME = s.label(QStringLiteral("wlbSearchEMP_NAME"), QString());
    wlbSearchEMP_NAME->setMinimumWidth(50);
    s_Date = s.maskEdit(QStringLiteral("s_Date"), QStringLiteral("사용일자"), QStringLiteral("9999/99/99;1;_"), 80);
    e_Date = s.maskEdit(QStringLiteral("e_Date"), QStringLiteral("~"), QStringLiteral("9999/99/99;1;_"), 80);
    for (QWidget *e : std::initializer_list<QWidget *> { edtSearchEMP_GUBUN, edtSearchCOM_GUBUN, edtSearchEMP_NO })
        hookEdit(e);

    // The member list on the left, the daily summary above the sales lines on the right.
    auto *inner = static_cast<QBoxLayout *>(Panel1->layout());
    // The base form's grid is taken out of its place, not destroyed, and returns on the right as
    // the daily summary.
    inner->removeWidget(rgrGrid);
    auto *columns = new QHBoxLayout;
    inner->addLayout(columns);
    auto *left = new QVBoxLayout;
    salesCaption(Panel1, left, QStringLiteral("직원 리스트"));
    rgrEmpList = new MemGrid(Panel1);
    rgrEmpList->setObjectName(QStringLiteral("rgrEmpList"));
    rgrEmpList->setColumns({ MemColumn(QStringLiteral("사원번호"), 80), MemColumn(QStringLiteral("직원명"), 60),
        MemColumn(QStringLiteral("우대구분"), 40), MemColumn(QStringLiteral("우대구분명"), 70),
        MemColumn(QStringLiteral("시작일자"), 65), MemColumn(QStringLiteral("종료일자"), 65) });
    rgrEmpList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    left->addWidget(rgrEmpList, 1);
    columns->addLayout(left, 2);
    auto *right = new QVBoxLayout;
    salesCaption(Panel1, right, QStringLiteral("영업장별 직원할인 집계"));
    right->addWidget(rgrGrid, 1);
    salesCaption(Panel1, right, QStringLiteral("직원할인 세부 리스트"));
    rgrLimitMember = new MemGrid(Panel1);
    rgrLimitMember->setObjectName(QStringLiteral("rgrLimitMember"));
    rgrLimitMember->setColumns(salesColumns());
    rgrLimitMember->setEditTriggers(QAbstractItemView::NoEditTriggers);
    right->addWidget(rgrLimitMember, 1);
    columns->addLayout(right, 3);
    rgrGrid->setColumns(salesColumns());
    rgrGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);

    connect(edtSearchEMP_GUBUN, &QLineEdit::textChanged, this, handler(this, &TfrmJGS020::edtSearchEMP_GUBUNChange));
    connect(edtSearchCOM_GUBUN, &QLineEdit::textChanged, this, handler(this, &TfrmJGS020::edtSearchCOM_GUBUNChange));
    connect(edtSearchEMP_NO, &QLineEdit::returnPressed, this, handler(this, &TfrmJGS020::edtSearchEMP_NOKeyDown));
    // The connection is to the selection model the grid has now; giving the grid another model
    // would replace it and end the link between member and sales.
    connect(rgrEmpList->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        handler(this, &TfrmJGS020::rgrEmpListRowChange));
    connect(bbtExcel, &QPushButton::clicked, this, handler(this, &TfrmJGS020::bbtExcelClick));
}

void TfrmJGS020::FormCreate()
{
    TfrmZZI090::FormCreate();
    // Eight digits go into the masked edits, which show the slashes; loadSales takes the slashes
    // out again. From and to start out on the same day.
    const QString today = GetToday().remove(u'-');
    s_Date->setText(today);
    e_Date->setText(today);
    // Setting the code runs edtSearchEMP_GUBUNChange through textChanged, so the name may already
    // be there; the fixed text fills in only when the code table has none.
    edtSearchEMP_GUBUN->setText(QStringLiteral("10"));
    if (wlbSearchEMP_GUBUN->text().isEmpty())
        wlbSearchEMP_GUBUN->setText(QStringLiteral("직원"));

    ppwSearchEMP_GUBUN->ColumnTitles = { QStringLiteral("코드"), QStringLiteral("번호구분") };
    ppwSearchEMP_GUBUN->ColumnWidths = { QStringLiteral("6"), QStringLiteral("16") };
    ppwSearchEMP_GUBUN->setSQL(
        memberLookupLines(QStringLiteral("select DETAIL, DETAIL_NAME"), QStringLiteral("  from ZX010MS"),
            QStringLiteral(" where HEAD = 'A0001' and ITEM6 = '10'"), QStringLiteral(" order by DETAIL")));
    ppwSearchCOM_GUBUN->ColumnTitles = { QStringLiteral("코드"), QStringLiteral("계열사명") };
    ppwSearchCOM_GUBUN->ColumnWidths = { QStringLiteral("6"), QStringLiteral("20") };
    ppwSearchCOM_GUBUN->setSQL(memberLookupLines(QStringLiteral("select DETAIL, DETAIL_NAME"),
        QStringLiteral("  from ZX010MS"), QStringLiteral(" where HEAD = 'A0026'"), QStringLiteral(" order by DETAIL")));
    ppwSearchEMP_NO->ColumnTitles = { QStringLiteral("사원번호"), QStringLiteral("직원명") };
    ppwSearchEMP_NO->ColumnWidths = { QStringLiteral("12"), QStringLiteral("12") };
    // The kind is a parameter, so it has to be set before the look-up opens: the mouse handler
    // below does it for a click, edtExit for a look-up opened by code. An empty kind matches
    // members of any kind with a company other than 00.
    const QString members = QStringLiteral(
        " where SUBSTR(MEMBER_NO, 1, 2) LIKE '%' || :pKIND || '%' escape '!' and SUBSTR(MEMBER_NO, 9, 2) <> '00'");
    ppwSearchEMP_NO->setSQL(memberLookupLines(QStringLiteral("select MEMBER_NO, MEMBER_NAME"),
        QStringLiteral("  from BA040MS"), members, QStringLiteral(" order by MEMBER_NAME, MEMBER_NO")));
    ppwSearchEMP_NO->setLinkSQL(
        QStringList { QStringLiteral("select MEMBER_NO, MEMBER_NAME"), QStringLiteral("  from BA040MS"), members,
            QStringLiteral(
                "   and (MEMBER_NO like '%' || :pMEMBER escape '!' or MEMBER_NAME like '%' || :pMEMBER escape '!')"),
            QStringLiteral(" order by MEMBER_NAME, MEMBER_NO") });
    ppwSearchEMP_NO->LinkControl = edtSearchEMP_NO;
    // The number kind typed when the look-up opens, its "%" and "_" as plain characters.
    ppwSearchEMP_NO->OnMouseUp = [this](QObject *) {
        ppwSearchEMP_NO->Params.setValue(
            QStringLiteral("pKIND"), db::likeEscaped(edtSearchEMP_GUBUN->text().trimmed()));
    };
    for (TPopupBtn *b : { ppwSearchEMP_GUBUN, ppwSearchCOM_GUBUN, ppwSearchEMP_NO })
        b->OnClick = [this](QObject *sender) { ppwSearchEMP_NOClick(sender); };
}

// Runs at each change of the text. MAX returns one row even for an unknown code, so the label is
// overwritten every time and no old name stays beside a new code.
void TfrmJGS020::edtSearchEMP_GUBUNChange()
{
    db::Query q(dbsDB(),
        QStringLiteral(
            "SELECT MAX(DETAIL_NAME) FROM ZX010MS WHERE HEAD = 'A0001' AND ITEM6 = '10' AND DETAIL = :pCODE"));
    q.bind(QStringLiteral("pCODE"), edtSearchEMP_GUBUN->text().trimmed()).exec();
    wlbSearchEMP_GUBUN->setText(q.next() ? q.str(0) : QString());
}

void TfrmJGS020::edtSearchCOM_GUBUNChange()
{
    db::Query q(
        dbsDB(), QStringLiteral("SELECT MAX(DETAIL_NAME) FROM ZX010MS WHERE HEAD = 'A0026' AND DETAIL = :pCODE"));
    q.bind(QStringLiteral("pCODE"), edtSearchCOM_GUBUN->text().trimmed()).exec();
    wlbSearchCOM_GUBUN->setText(q.next() ? q.str(0) : QString());
}

// Serves all three look-up buttons. The member picker is the else branch, so a further button
// would need a test of its own before it.
void TfrmJGS020::ppwSearchEMP_NOClick(QObject *sender)
{
    if (sender == ppwSearchEMP_GUBUN)
        copyLookupChoice(ppwSearchEMP_GUBUN, edtSearchEMP_GUBUN, wlbSearchEMP_GUBUN);
    else if (sender == ppwSearchCOM_GUBUN)
        copyLookupChoice(ppwSearchCOM_GUBUN, edtSearchCOM_GUBUN, wlbSearchCOM_GUBUN);
    else
        copyLookupChoice(ppwSearchEMP_NO, edtSearchEMP_NO, wlbSearchEMP_NAME);
}

// Enter resolves the text within the typed number kind. Ten characters may be a number or a name,
// any other length only a full name; of several hits the lowest number is taken. Without a hit the
// text stays, and edtExit opens the picker for it if no name is shown.
void TfrmJGS020::edtSearchEMP_NOKeyDown()
{
    const QString text = edtSearchEMP_NO->text().trimmed();
    db::Query q(dbsDB(),
        QStringLiteral("SELECT MEMBER_NO, MEMBER_NAME FROM BA040MS WHERE ")
            + (text.size() == 10 ? QStringLiteral("(MEMBER_NO = :pTEXT OR MEMBER_NAME = :pTEXT)")
                                 : QStringLiteral("MEMBER_NAME = :pTEXT"))
            + QStringLiteral(
                " AND SUBSTR(MEMBER_NO, 1, 2) = :pKIND AND SUBSTR(MEMBER_NO, 9, 2) <> '00' ORDER BY MEMBER_NO"));
    q.bind(QStringLiteral("pTEXT"), text).bind(QStringLiteral("pKIND"), edtSearchEMP_GUBUN->text().trimmed()).exec();
    if (q.next()) {
        edtSearchEMP_NO->setText(q.str(0));
        wlbSearchEMP_NAME->setText(q.str(1));
    }
    bbtSearch->setFocus();
}

// Only the member number needs work on leaving. An empty text clears the name, and a text without
// a name opens the picker; a text that already has one, as after a pick or Enter, is left alone so
// the picker does not come up again.
void TfrmJGS020::edtExit(QWidget *control)
{
    TfrmZZI090::edtExit(control);
    if (control != edtSearchEMP_NO)
        return;
    if (edtSearchEMP_NO->text().trimmed().isEmpty()) {
        edtSearchEMP_NO->clear();
        wlbSearchEMP_NAME->clear();
    } else if (wlbSearchEMP_NAME->text().isEmpty()) {
        ppwSearchEMP_NO->Params.setValue(QStringLiteral("pKIND"), edtSearchEMP_GUBUN->text().trimmed());
        ppwSearchEMP_NO->PopupClick();
    }
}

void TfrmJGS020::bbtSearchClick()
{
    requireUsable(bbtSearch);
    // Lists members whose end date is today or later, so former ones do not appear even when their
    // sales fall in the chosen period. The casts give the null parameters a type for the IS NULL
    // tests.
    db::Query q(dbsDB(),
        QStringLiteral("SELECT B.MEMBER_NO, B.MEMBER_NAME, B.GUEST_TYPE, (SELECT MAX(Z.DETAIL_NAME) FROM ZX010MS Z "
                       "WHERE Z.HEAD = 'Z0006' "
                       "AND Z.DETAIL = B.GUEST_TYPE) AS GUEST_TYPE_NAME, B.USE_DATE_FROM, B.USE_DATE_TO FROM BA040MS B "
                       "WHERE B.MEMBER_NO LIKE :pKIND ESCAPE '!' AND B.USE_DATE_TO >= :pTODAY "
                       "AND (SUBSTR(B.MEMBER_NO, 9, 2) = :pCOMPANY OR CAST(:pCOMPANY AS VARCHAR(3)) IS NULL) "
                       "AND (B.MEMBER_NO = :pMEMBER OR CAST(:pMEMBER AS VARCHAR(10)) IS NULL) ORDER BY B.MEMBER_NO"));
    // An empty company or member is bound as null, which switches its condition off; bound as
    // empty text it would be compared like a real code.
    const QString company = edtSearchCOM_GUBUN->text().trimmed();
    const QString member = edtSearchEMP_NO->text().trimmed();
    q.bind(QStringLiteral("pKIND"), db::likePrefix(edtSearchEMP_GUBUN->text().trimmed()))
        .bind(QStringLiteral("pTODAY"), GetToday(dbsDB()).remove(u'-'))
        .bind(QStringLiteral("pCOMPANY"), company.isEmpty() ? QVariant() : QVariant(company))
        .bind(QStringLiteral("pMEMBER"), member.isEmpty() ? QVariant() : QVariant(member));
    // The search line stays locked until Cancel.
    TfrmZZI010::bbtSearchClick();
    {
        // Filling the list moves its current row, and a move would load sales. The signals are
        // held back until the list is complete, and the one call below loads the first member.
        const QSignalBlocker quiet(rgrEmpList->selectionModel());
        fillSales(rgrEmpList, q);
    }
    rgrEmpListRowChange();
}

// With no current row, as after a search without members, an empty number goes on and loadSales
// only clears the two grids.
void TfrmJGS020::rgrEmpListRowChange()
{
    const int row = rgrEmpList->currentRow();
    loadSales(row >= 0 && row < rgrEmpList->rowCount() ? rgrEmpList->text(row, 0) : QString());
}

void TfrmJGS020::loadSales(const QString &memberNo)
{
    // Cleared before the test, so the sales of the previous member do not stay beside an empty
    // choice.
    rgrGrid->clear();
    rgrLimitMember->clear();
    if (memberNo.isEmpty())
        return;
    const QString accept = facilities::staffDiscountMember(dbsDB());
    // The same parameters serve the daily sums and the single lines. Two lines of one day, outlet,
    // rate and table show as one row above and two below. The dates are read from the edits at
    // each call, so a row change uses what stands there then.
    for (const bool daily : { true, false }) {
        db::Query q(dbsDB(), salesSql(daily));
        q.bind(QStringLiteral("pFROM"), s_Date->text().remove(u'/').trimmed())
            .bind(QStringLiteral("pTO"), e_Date->text().remove(u'/').trimmed())
            .bind(QStringLiteral("pACCEPT"), accept)
            .bind(QStringLiteral("pMEMBER"), memberNo);
        fillSales(daily ? rgrGrid : rgrLimitMember, q);
    }
}

void TfrmJGS020::bbtExcelClick()
{
    bbtExcel->setFocus();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The guard gives the cursor back on every way out of the export, since each override has to
    // be paired with a restore.
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    const int row = rgrEmpList->currentRow();
    const QString subtitle = row >= 0 && row < rgrEmpList->rowCount()
        ? rgrEmpList->text(row, 0) + u' ' + rgrEmpList->text(row, 1)
        : QString();
    QString message;
    // The export covers the daily summary, not the single sales, with number and name of the
    // current member as subtitle; without a member the subtitle is empty.
    ExportRealGridToXls(rgrGrid, subtitle, true, message, windowTitle() + QStringLiteral(".xls"));
}

// The two grids created by this class are cleared here, as the base Cancel has no knowledge of
// them. The base call comes first because it releases the search line that bbtSearchClick locked.
void TfrmJGS020::bbtCancelClick()
{
    TfrmZZI090::bbtCancelClick();
    rgrEmpList->clear();
    rgrLimitMember->clear();
    bbtSearch->setFocus();
}
