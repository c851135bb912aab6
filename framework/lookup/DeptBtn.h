#pragma once

#include "framework/lookup/PopupBtn.h"

#include <QDate>
#include <QStringList>

class QTreeWidget;
class QTreeWidgetItem;

namespace insa::data {
class DataSet;
}

// The department picker (ppd) beside a department code edit. A press opens the modal window
// TfrmDeptQry ("부서검색") with the department tree valid at RefeDate; after a pick ReturnValue
// holds DEPT_CODE, DEPT_NAME, MAN_DEPT_CODE, MAN_DEPT_NAME, DEPT_TYPE, DEPT_AFF_YN, R_NAME and
// R_CODE (one empty entry after a cancel), then OnClick fires.
class TDeptBtn : public insa::lookup::LookupButton
{
    Q_OBJECT
public:
    explicit TDeptBtn(QWidget *parent = nullptr);
    ~TDeptBtn() override;

    // True: every department valid at the date; false: only those that may carry staff
    // (DEPT_AFF_YN set and not 'N').
    bool DeptAcc = false;
    // The date of the tree; a button whose date was never set shows the tree as of 1899-12-30.
    QDate RefeDate = QDate(1899, 12, 30);

    void Click() override;
};

// The department tree window of TDeptBtn. The tree's node number i (counting every node from the
// top) is row i of the list, in SORT_ORD order; a node's depth is the number of leading blanks
// of the row's L_NAME.
class TfrmDeptQry : public insa::lookup::LookupWindow
{
    Q_OBJECT
public:
    TfrmDeptQry(QWidget *parent, insa::db::Connection &connection, const QString &refeDate, bool deptAcc);
    ~TfrmDeptQry() override;

    // Reads the departments valid at the date and rebuilds the tree; selects the first node.
    void DeptReload();
    // The values of the selected department as the button returns them.
    QStringList selectedValues() const;
    const QString &refeDate() const { return m_refeDate; }

    QToolButton *btnFullColl1 = nullptr;
    QToolButton *btnFullExp = nullptr;
    QToolButton *btnReLoad = nullptr;
    QToolButton *btnOk = nullptr;
    QToolButton *btnCancel = nullptr;
    QTreeWidget *trvDept = nullptr;
    // The department rows of the tree.
    insa::data::DataSet *sqlDept = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void nodeSelected();

    insa::db::Connection &m_connection;
    QString m_refeDate;
    bool m_deptAcc;
    bool m_shown = false;
    QList<QTreeWidgetItem *> m_nodes; // in tree order: node i is row i
};
