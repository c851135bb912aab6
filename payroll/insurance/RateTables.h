#pragma once

#include "framework/forms/RecordForm.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <utility>

class QTabWidget;
namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class DBEdit;
class Grid;
class MaskEdit;
class Panel;
} // namespace insa::widgets

namespace insa::payroll {

// A column of a rate table: grid title, input caption, display format ("" : the numeric default).
struct RateField
{
    RateField(
        QString field_, QString title_, int width_ = 80, QString format_ = {}, bool input_ = true, bool number_ = true)
        : field(std::move(field_))
        , title(std::move(title_))
        , width(width_)
        , format(std::move(format_))
        , input(input_)
        , number(number_)
    {
    }

    QString field;
    QString title;
    int width = 80;
    QString format;
    bool input = true; // false: read and written back unchanged, never shown
    bool number = true; // false: text (a date)
};

// One detail table of the periods: a tab with its list and an input page.
struct RatePage
{
    QString stem; // names: cds + stem, rdg + stem, pan + stem + Input
    QString caption; // tab caption
    QString group; // the stem of the main tab that holds it as a sub-tab; empty: a main tab of its own
    QString table;
    QString parmCode; // rows of QH027MS: the code; SEQ_NO numbers the rows of a date
    bool ofPeriod = true; // false: every row of the code, whatever the period (FROM_DATE is a field)
    QList<RateField> fields;
    QStringList keyFields; // beside FROM_DATE (and PARM_CODE): the columns that identify a row
    QString orderBy;
    QList<std::pair<QStringList, QString>> required; // fields that must not be blank, and the message
};

// A line of the period's read-only view: texts and fields in a row, as a sentence reads
// ("총급여액의 " [MEDI_RATE] "% 를 초과한"); lines of one group stand in a titled box.
struct RateViewLine
{
    QString group; // the box's title; empty: outside any box
    QStringList parts; // texts, and fields written "@FIELD"
};

struct RateLayout
{
    QString periodTable;
    QString periodCaption;
    QList<RateField> periodFields;
    QList<std::pair<QString, QString>> periodRequired; // field, message
    // The period's view; empty: each shown field on a line of its own under its title.
    QList<RateViewLine> periodView;
    QList<std::pair<QString, QString>> groups; // stem, caption of the main tabs with sub-tabs
    QList<RatePage> pages;
};

// The rate tables by period: the periods on the left; on the right the period's figures and one
// tab (or sub-tab) per detail table; one input page per tab. Saves, edits and deletes work on the
// active tab's table (the record list follows the tab shown). Deleting a period deletes its detail
// rows, re-dating it moves them, in the same transaction.
class TfrmRateTables : public TfrmRecordForm
{
    Q_OBJECT
public:
    TfrmRateTables(const RateLayout &layout, QWidget *parent = nullptr);

    void DoSearch() override;
    void DoAdd() override;
    void DoEdit() override;
    void DoSave() override;
    void DoDelete() override;

    // 0 the period tab, i + 1 the page i.
    int activeLeaf() const;
    // The current period's start; empty when no period is listed.
    QString currentPeriod() const;
    // Reloads the active tab.
    void lpMain_Select();

    insa::data::DataSet *cdsPeriod;
    insa::widgets::Grid *rdgPeriod;
    QTabWidget *pgcMain;
    QMap<QString, QTabWidget *> subTabs;
    QList<insa::data::DataSet *> pageSets;
    QList<insa::widgets::Grid *> pageGrids;
    QList<insa::widgets::Panel *> inputPages; // 0 the period, i + 1 the page i
    insa::widgets::MaskEdit *medFROM_DATE;
    insa::widgets::MaskEdit *medTODA_DATE;
    insa::widgets::Panel *panPeriodView;

protected:
    // The tab shown changed: its list, input page, then reload. Screens add their own (import buttons).
    virtual void tabChanged();
    insa::data::DataSet *activeSet() const;
    const RateLayout &layout() const { return m_layout; }

private:
    void buildPeriodView();
    void savePeriod();
    void savePage(int page);
    void periodAfterScroll();
    void showInputPage();
    // The detail tables whose rows belong to a period, as (table, PARM_CODE or empty).
    QList<std::pair<QString, QString>> periodChildren() const;
    QList<insa::widgets::DBEdit *> edits(int leaf) const;

    RateLayout m_layout;
    QMap<QString, insa::widgets::DBEdit *> m_edits; // leaf:field
    QList<std::pair<int, int>> m_tabLeaf; // main tab index -> leaf, or -1 with a group
    QMap<QString, QString> m_key; // the edited row's key as it was
};

} // namespace insa::payroll
