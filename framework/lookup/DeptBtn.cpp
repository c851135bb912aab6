/*
 * Lets the user pick a department from a tree and hands the chosen row's fields back to the
 * button. Click creates the dialog, has DeptReload fill the data set and the tree, runs it and
 * copies the result. The tree and the data set are tied by position: node i stands for row i, and
 * selecting a node moves the data set's cursor. selectedValues then reads the row at that cursor,
 * so both lists must be rebuilt together.
 */
#include "framework/lookup/DeptBtn.h"

#include "framework/forms/ZZI000.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/StatusBar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace insa;

namespace {

// The order here is the order of ReturnValue, so moving a name shifts the positions that callers
// read.
const char *const kReturnFields[]
    = { "DEPT_CODE", "DEPT_NAME", "MAN_DEPT_CODE", "MAN_DEPT_NAME", "DEPT_TYPE", "DEPT_AFF_YN", "R_NAME", "R_CODE" };

// Depth of a tree line: its leading blanks or tabs.
int depthOf(const QString &line)
{
    int n = 0;
    while (n < line.size() && (line.at(n) == u' ' || line.at(n) == u'\t'))
        ++n;
    return n;
}

} // namespace

// --- TDeptBtn ---

TDeptBtn::TDeptBtn(QWidget *parent)
    : LookupButton(parent, QStyle::SP_DirIcon)
{
}

TDeptBtn::~TDeptBtn() = default;

void TDeptBtn::Click()
{
    // The query needs a date in any case, so an invalid RefeDate is sent as 1899-12-30, and only
    // rows covering that day are listed.
    const QDate date = RefeDate.isValid() ? RefeDate : QDate(1899, 12, 30);
    auto wnd
        = std::make_unique<TfrmDeptQry>(window(), connection(), date.toString(QStringLiteral("yyyy-MM-dd")), DeptAcc);
    // The window is widened only when it is narrower than two scroll bars plus 15 pixels: with an
    // extent of 17 the minimum is 49.
    const int minWidth = 2 * wnd->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 15;
    if (wnd->width() < minWidth)
        wnd->resize(minWidth, wnd->height());
    lookup::placeWindow(wnd.get(), this, ReferDialogAlign);
    // The tree is filled before the dialog runs, so the first show finds nodes to expand and a
    // current item.
    wnd->DeptReload();
    // Any result other than mrOk counts as cancel.
    ModalResult = widgets::Dialogs::instance().execDialog(wnd.get()) == mrOk ? mrOk : mrCancel;
    // A cancelled dialog leaves a single empty text, not one per field, so callers must look at
    // ModalResult before reading further positions.
    ReturnValue.clear();
    if (ModalResult == mrOk)
        ReturnValue = wnd->selectedValues();
    else
        ReturnValue << QString();
    // The dialog is destroyed before the handler runs; the chosen values have already been copied
    // to ReturnValue.
    wnd.reset();
    if (OnClick)
        OnClick(this);
}

// --- TfrmDeptQry ---

TfrmDeptQry::TfrmDeptQry(QWidget *parent, db::Connection &connection, const QString &refeDate, bool deptAcc)
    : LookupWindow(parent, QStringLiteral("frmDeptQry"), QStringLiteral("부서검색"), QSize(320, 480))
    , m_connection(connection)
    , m_refeDate(refeDate)
    , m_deptAcc(deptAcc)
{
    btnFullColl1 = addBarButton(QStringLiteral("btnFullColl1"), QStringLiteral("−"), QStringLiteral("전체닫기"));
    btnFullExp = addBarButton(QStringLiteral("btnFullExp"), QStringLiteral("+"), QStringLiteral("전체열기"));
    btnReLoad = addBarButton(QStringLiteral("btnReLoad"), QStringLiteral("↻"), QStringLiteral("다시그리기"));
    addBarStretch();
    btnOk = addBarButton(QStringLiteral("btnOk"), QStringLiteral("확인"), QStringLiteral("확인 Enter"));
    btnCancel = addBarButton(QStringLiteral("btnCancel"), QStringLiteral("취소"), QStringLiteral("취소 Esc"));

    trvDept = new QTreeWidget(this);
    trvDept->setObjectName(QStringLiteral("trvDept"));
    trvDept->setHeaderHidden(true);
    trvDept->setIndentation(19);
    trvDept->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The filter sees Enter and Esc before the tree can use them itself.
    trvDept->installEventFilter(this);
    addBody(trvDept, 1);

    sqlDept = new data::DataSet(this);
    sqlDept->setObjectName(QStringLiteral("sqlDept"));

    connect(btnFullColl1, &QToolButton::clicked, trvDept, &QTreeWidget::collapseAll);
    connect(btnFullExp, &QToolButton::clicked, trvDept, &QTreeWidget::expandAll);
    connect(btnReLoad, &QToolButton::clicked, this, widgets::handler(this, &TfrmDeptQry::DeptReload));
    connect(btnOk, &QToolButton::clicked, this, [this] { done(mrOk); });
    connect(btnCancel, &QToolButton::clicked, this, [this] { done(mrCancel); });
    connect(trvDept, &QTreeWidget::itemDoubleClicked, this, [this] { done(mrOk); });
    // This keeps the data set's cursor on the selected node, whether the mouse, the keyboard or
    // DeptReload changed it.
    connect(trvDept, &QTreeWidget::currentItemChanged, this, [this] { nodeSelected(); });
}

TfrmDeptQry::~TfrmDeptQry() = default;

void TfrmDeptQry::DeptReload()
{
    // Lists the departments whose period covers the reference date. Unless m_deptAcc is set, rows
    // with DEPT_AFF_YN 'N' are left out, and so are rows where it is NULL, since the comparison is
    // then not true. The tree is built from row order, so SORT_ORD must place parents before their
    // children.
    db::Query q(m_connection,
        QStringLiteral("SELECT LVL, DEPT_CODE, DEPT_NAME, MAN_DEPT_CODE, MAN_DEPT_NAME, DEPT_TYPE, DEPT_AFF_YN,"
                       " SORT_ORD, L_NAME, R_NAME, R_CODE, BGN_DATE, END_DATE"
                       "  FROM QA160MS_DATE"
                       " WHERE BGN_DATE <= :pREFE_DATE"
                       "   AND END_DATE >= :pREFE_DATE")
            + (m_deptAcc ? QString() : QStringLiteral("   AND DEPT_AFF_YN <> 'N'"))
            + QStringLiteral(" ORDER BY SORT_ORD"));
    q.bind(QStringLiteral("pREFE_DATE"), m_refeDate);
    q.exec();
    sqlDept->close();
    sqlDept->clearFields();
    sqlDept->open(q);

    // One node per row in list order; the depth comes from L_NAME's leading blanks, counted from
    // the first row's (a top-level node), at most one deeper than the row before. A row whose
    // parent is not listed (an unaffiliated department) hangs under its nearest listed ancestor
    // by path code. Either way node i stays row i.
    trvDept->clear();
    // Clearing the tree deleted its items, so the pointers to them are dropped too.
    m_nodes.clear();
    const int lname = sqlDept->fieldByName(QStringLiteral("L_NAME")).index();
    const int rcode = sqlDept->fieldByName(QStringLiteral("R_CODE")).index();
    QList<QTreeWidgetItem *> path; // path[d]: the latest node at depth d
    QStringList pathCodes;
    const int base = sqlDept->isEmpty() ? 0 : depthOf(sqlDept->textAt(0, lname));
    for (int row = 0; row < sqlDept->recordCount(); ++row) {
        const QString line = sqlDept->textAt(row, lname);
        const QString code = sqlDept->textAt(row, rcode);
        // path holds one node more than the depth of the row before, so this bound allows one
        // level deeper at most. With a base of 2, a line with 6 blanks asks for depth 4 but gets 2
        // when path holds two nodes.
        int depth = qBound(0, depthOf(line) - base, int(path.size()));
        int listed = depth;
        // Walks up until an ancestor's code is a prefix of this one. With the path "A", "AB", a
        // row "AC" at depth 2 does not match "AB" but matches "A", so it moves to depth 1. If
        // nothing matches, the depth from the blanks stays.
        while (listed > 0 && !code.startsWith(pathCodes.at(listed - 1)))
            --listed;
        if (listed > 0)
            depth = listed;
        // depth never exceeds the size of path, so a parent exists at depth - 1.
        QTreeWidgetItem *item = depth == 0 ? new QTreeWidgetItem(trvDept) : new QTreeWidgetItem(path.at(depth - 1));
        item->setText(0, line.mid(depthOf(line)));
        // Nodes at this depth and below are dropped before the new one is added, so later rows
        // cannot hang under a branch that has ended.
        path = path.mid(0, depth);
        pathCodes = pathCodes.mid(0, depth);
        path << item;
        pathCodes << code;
        m_nodes << item;
    }
    // Selecting the first node also moves the data set to its first record through nodeSelected.
    if (!m_nodes.isEmpty())
        trvDept->setCurrentItem(m_nodes.first());
}

void TfrmDeptQry::nodeSelected()
{
    const int i = m_nodes.indexOf(trvDept->currentItem());
    // Record numbers start at 1, node positions at 0. Without a current item nothing is found and
    // the cursor stays.
    if (i >= 0)
        sqlDept->setRecNo(i + 1);
}

QStringList TfrmDeptQry::selectedValues() const
{
    QStringList out;
    // Confirming an empty list still gives one text per field, all empty.
    const bool row = sqlDept->isActive() && !sqlDept->isEmpty();
    for (const char *name : kReturnFields)
        out << (row ? sqlDept->fieldByName(QString::fromLatin1(name)).asString() : QString());
    return out;
}

void TfrmDeptQry::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Expanding happens on the first show only, so a later show keeps the branches the user
    // closed.
    if (!m_shown) {
        m_shown = true;
        trvDept->expandAll();
        trvDept->setFocus(Qt::OtherFocusReason);
    }
}

bool TfrmDeptQry::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == trvDept && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            done(mrOk);
            // Returning true stops the key here, so the tree does not act on it after the dialog
            // is done.
            return true;
        }
        if (key == Qt::Key_Escape) {
            done(mrCancel);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
