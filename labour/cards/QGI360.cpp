/*
 * Lists lift cards whose name starts with the typed text and flips the use flag of a row on a
 * double-click. A search, started by the button or by Enter in the search panel, fills the dataset
 * behind the grid through the form's shared query. The double-click works on the current row of
 * that dataset, commits its update and then changes the row in memory. There is no add, edit or
 * delete cycle here, so those buttons and the input panel stay hidden.
 */
#include "labour/cards/QGI360.h"

#include "framework/binding/Binding.h"
#include "framework/lib/MsgBox.h"
#include "platform/db/Like.h"
#include "platform/db/Query.h"

using namespace insa;
using forms::Builder;

TfrmQGI360::TfrmQGI360(QWidget *parent)
    : TfrmListForm(parent)
{
    setObjectName(QStringLiteral("frmQGI360"));
    setWindowTitle(QStringLiteral("인사카드 사용 등록(리프트)"));
    edtName = Builder(panSearch).edit(QStringLiteral("edtName"), QStringLiteral("카드이름"), 120);
    cdsDef = Builder::dataSet(this, QStringLiteral("cdsDef"));
    widgets::GridColumn use(QStringLiteral("USE_YN"), QStringLiteral("사용유무"), 60);
    // Only Y counts as checked, the same test that the double-click uses to choose the new flag.
    use.checkedValue = QStringLiteral("Y");
    rgrDef = Builder(panDisp).grid(QStringLiteral("rgrDef"), cdsDef,
        { { QStringLiteral("ACCEPT_NO"), QStringLiteral("일련번호"), 90 },
            { QStringLiteral("APPLICANT_NAME"), QStringLiteral("카드이름"), 150 },
            { QStringLiteral("SEASON_TICKET_NO"), QStringLiteral("티켓번호"), 120 },
            { QStringLiteral("RF_NUMBER"), QStringLiteral("RF_NUMBER"), 120 },
            { QStringLiteral("REMARKS"), QStringLiteral("비고"), 250 }, use });
    // With Qt's usual triggers a double-click could also open a cell editor on top of running the
    // handler.
    rgrDef->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A cancel back to idle closes the list; an empty search shows it open.
    AddList(cdsDef);
    CloseEmptyList = false;
    connect(rgrDef, &QAbstractItemView::doubleClicked, this, widgets::handler(this, [this] { rgrDefDblClick(); }));
    // Only Search, Cancel and Close; the list is the whole screen.
    AllowAdd = AllowEdit = AllowDelete = AllowPrint = AllowPreview = AllowExcel = 0;
    for (QWidget *button : { bbtAdd, bbtEdit, bbtSave, bbtDelete, bbtPrint, bbtPreview, bbtExcel })
        button->hide();
    panInput->hide();
}

void TfrmQGI360::FormCreate()
{
    TfrmListForm::FormCreate();
    InitFormControls(this);
    SetButtonState();
}

void TfrmQGI360::DoSearch()
{
    cdsDef->close();
    qryQuery->close();
    // The escape clause belongs to the LIKE before it, so it goes in ahead of the next condition.
    // The RF_NUMBER test drops null numbers as well as blank ones, because a comparison with null
    // is not true in SQL.
    qryQuery->prepare(
        QStringLiteral("SELECT ACCEPT_NO, APPLICANT_NAME, SEASON_TICKET_NO, RF_NUMBER, REMARKS, USE_YN FROM KG320MS "
                       "WHERE APPLICANT_NAME LIKE :pNAME ")
        + QLatin1String(db::kLikeEscape) + QStringLiteral(" AND TRIM(RF_NUMBER) <> '' ORDER BY ACCEPT_NO"));
    qryQuery->bind(QStringLiteral("pNAME"), db::likePrefix(edtName->text()));
    qryQuery->exec();
    cdsDef->open(*qryQuery);
    // The dataset keeps its rows after this, and the double-click reads them later.
    qryQuery->close();
    RefreshListState();
}

void TfrmQGI360::rgrDefDblClick()
{
    if (!cdsDef->isActive() || cdsDef->isEmpty())
        return;
    // Anything but Y counts as off: Y turns into N, while N or an empty value turns into Y.
    const QString flag
        = cdsDef->fieldByName(QStringLiteral("USE_YN")).asString() == u"Y" ? QStringLiteral("N") : QStringLiteral("Y");
    dbsDB().beginIfNone();
    db::Query q(dbsDB(),
        QStringLiteral("UPDATE KG220MS SET USE_YN = :pUSE_YN, U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, U_IP = :pU_IP "
                       "WHERE ACCEPT_NO = :pACCEPT_NO"));
    q.bind(QStringLiteral("pUSE_YN"), flag)
        .bind(QStringLiteral("pACCEPT_NO"), cdsDef->fieldByName(QStringLiteral("ACCEPT_NO")).asString());
    forms::bindAudit(q);
    q.exec();
    dbsDB().commit();
    // Changed only after the commit, so the grid shows the new flag without another search and the
    // cursor stays on the row.
    cdsDef->edit();
    cdsDef->fieldByName(QStringLiteral("USE_YN")).setAsString(flag);
    cdsDef->post();
    MsgBox(flag == u"Y" ? QStringLiteral("사용가능하게 변경되었습니다.")
                        : QStringLiteral("사용불가능으로 변경되었습니다."),
        QStringLiteral("사용유무"), MsgInformation);
}

void TfrmQGI360::ControlKeyDown(QWidget *control, int &key, Qt::KeyboardModifiers shift)
{
    // Worked out before the base class runs, because key is passed by reference and may be changed
    // there. Ctrl+Enter does not start a search.
    const bool enter = (key == Qt::Key_Return || key == Qt::Key_Enter) && !(shift & Qt::ControlModifier);
    TfrmListForm::ControlKeyDown(control, key, shift);
    if (enter && bbtSearch->isEnabled() && panSearch->isAncestorOf(control))
        bbtSearch->click();
}
