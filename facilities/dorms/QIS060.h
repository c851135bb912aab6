#pragma once

#include "framework/forms/ListForm.h"

#include <QStringList>

class QTabWidget;
namespace insa::widgets {
class Grid;
class MaskEdit;
} // namespace insa::widgets

// "숙소배정현황": the dorm occupants of a reference date by position class and village, the rooms
// and places of every village and building, and the occupants by department and village, on
// three tabs; the first two print (TfrmQIP060, TfrmQIP064). Read only.
class TfrmQIS060 : public TfrmListForm
{
    Q_OBJECT
public:
    explicit TfrmQIS060(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoPrint() override;
    void DoPreview() override;
    void DoExcel() override;
    void ControlKeyDown(QWidget *control, int &key, Qt::KeyboardModifiers shift) override;

    // The village codes of the class tab's columns, in display order.
    static const QStringList &DisplayTowns();
    // The class tab's rows for :pDATE.
    static QString ClassSQL();
    // The department tab's rows for the date.
    static QString DeptSQL(const QString &date);

    insa::widgets::MaskEdit *medSearchWORK_DATE;
    QTabWidget *pgcStatus;
    QWidget *tshClsSum;
    QWidget *tshTownSum;
    QWidget *tshDeptSum;
    insa::data::DataSet *cdsDef;
    insa::widgets::Grid *rgrDef;
    insa::data::DataSet *cdsTOWN;
    insa::widgets::Grid *rgrTown;
    insa::data::DataSet *cdsDept;
    insa::widgets::Grid *rgrDept;

protected:
    // The Excel right.
    void ListStateSet() override;

private:
    void LoadBuildings(const QString &date);
    QString TownName(const QString &code) const;
    QHash<QString, QString> m_townNames;
};
