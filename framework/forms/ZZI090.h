#pragma once

#include "framework/forms/ZZI010.h"
#include "platform/widgets/MemGrid.h"

#include <QColor>
#include <QStringList>
#include <memory>

class QKeyEvent;

namespace insa::db {
class StoredProc;
}

// The grid editing form: rows of qryQuery are loaded into the in-memory grid rgrGrid, edited,
// added and deleted there, and saved in one transaction through the stored procedure prcProc,
// one call per changed row.
//
// A derived screen declares rgrGrid's columns (one per field of its statement, in order), puts
// its SELECT into qryQuery and its procedure name into prcProc, and calls bbtSearchClick() of
// this form after preparing qryQuery.
//
// Save protocol: every row listed in ChangeGrid reaches prcProc once, in the order of its first
// change, with the parameters "A" + field name (the row's cells), "AU_EMP_NO" (SessionEmpNo),
// "AU_IP" (LocalIP) and "AEDITSTATUS" ("1" changed row, "2" new row, "3" deleted row), matched
// by the procedure's declared parameter names without regard to case. A parameter that no
// column feeds has, for every row, the value the screen gave it before the save (empty when it
// gave none), and holds that value again after the save. A failure in any row rolls the whole
// save back and keeps every change listed, so that a retry sends every row again.
class TfrmZZI090 : public TfrmZZI010
{
    Q_OBJECT
public:
    explicit TfrmZZI090(QWidget *parent = nullptr);
    ~TfrmZZI090() override;

    void FormCreate() override;

    insa::widgets::Button *bbtAdd = nullptr;
    insa::widgets::Button *bbtDelete = nullptr;
    insa::db::Query *qryTemp = nullptr;
    insa::db::StoredProc *prcProc = nullptr;
    insa::widgets::Button *sbtLast = nullptr;
    insa::widgets::Button *sbtNext = nullptr;
    insa::widgets::Button *sbtPrior = nullptr;
    insa::widgets::Button *sbtFirst = nullptr;
    insa::widgets::Panel *panMaster = nullptr;
    insa::widgets::Panel *Panel1 = nullptr;
    insa::widgets::MemGrid *rgrGrid = nullptr;

    // A copy of every changed or deleted row of rgrGrid, titled "A" + field name (hidden).
    insa::widgets::MemGrid *ChangeGrid = nullptr;
    // The field names of qryQuery, recorded at the first search.
    QStringList FieldNameList;
    // The number given to the last loaded or added row (RowID).
    int RowIdCounter = 0;
    // Some value changed since the last search or save.
    bool Modified = false;
    // The fill-down range; -1 when unset.
    int FillStartRow = -1;
    int FillStartCol = -1;
    int FillEndRow = -1;
    int FillEndCol = -1;
    QColor FillColor;
    QColor FillFontColor;

    // Runs the save protocol over the rows of `changes`; the procedure runs only when `grid` is
    // rgrGrid.
    virtual void SaveGrid(insa::widgets::MemGrid *grid, insa::widgets::MemGrid *changes, insa::db::StoredProc *proc);
    // SaveGrid(rgrGrid, ChangeGrid, prcProc).
    virtual void SaveAll();
    // The save of bbtSaveClick without its button: posts the grid, asks, saves every change in one
    // transaction (SaveAll) and commits; true when the save was committed, false when nothing
    // changed or the user declined. A failure is shown, rolled back and thrown on.
    bool SaveChanges();
    virtual void ExecSaveProc();

    // Grid handlers; hookGrid() attaches them to a further grid of a derived screen.
    void hookGrid(insa::widgets::MemGrid *grid);
    void GridAfterPost(insa::widgets::MemGrid *sender, int row);
    void GridBeforeDelete(insa::widgets::MemGrid *sender, int row);
    void rgrGridValueChanged();
    void GridKeyDown(insa::widgets::MemGrid *sender, QKeyEvent *event);
    void GridKeyUp(insa::widgets::MemGrid *sender, QKeyEvent *event);
    void GridDrawCell(insa::widgets::MemGrid *sender, int row, int column, insa::widgets::CellStyle &style);
    void GridColumnTitleClick(insa::widgets::MemGrid *sender, int column);
    void GridEnter(insa::widgets::MemGrid *sender);
    void rgrGridAfterCalcFooters(insa::widgets::MemGrid *sender);

    // Edit handlers for the search edits of derived screens; hookEdit() attaches all four.
    void hookEdit(QWidget *control);
    void edtEnter(QWidget *control) override;
    void edtExit(QWidget *control) override;
    // Returns false when the key is swallowed or rejected.
    bool edtKeyPress(QWidget *control, QChar key);
    void edtKeyDown(QWidget *control, int key);

    // Shows the form as a modal dialog of its own size through the Dialogs service; the close
    // button (F12) closes the dialog. The form stays with the caller afterwards.
    int ShowModal(QWidget *parent = nullptr);

    // The column titled "RowID" of a grid, -1 when it has none.
    static int rowIdColumn(const insa::widgets::MemGrid *grid);

public Q_SLOTS:
    void bbtSearchClick() override;
    void bbtSaveClick() override;
    void bbtCancelClick() override;
    virtual void bbtAddClick();
    virtual void bbtDeleteClick();
    void sbtFirstClick();
    void sbtPriorClick();
    void sbtNextClick();
    void sbtLastClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setUpColumns();
    void loadRows();
    // Copies the row's cells and state into a ChangeGrid row.
    void copyToChanges(insa::widgets::MemGrid *sender, int row, int changeRow, int state);
    int findChange(double rowId) const;
    void fillDown(insa::widgets::MemGrid *sender);

    std::unique_ptr<insa::widgets::MemGrid> m_changeGrid;
    std::unique_ptr<insa::db::StoredProc> m_proc;
};
