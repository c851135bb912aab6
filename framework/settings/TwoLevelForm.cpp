/*
 * Builds a two-tab screen from a TwoLevelLayout and loads its three lists in a chain. DoSearch
 * fills the code list, a scroll there reloads the masters, and a scroll in the masters reloads the
 * details. Both tabs show the same master data set, so they share one selected master. The
 * constructor also fills the two ReferenceList descriptions from which the base class saves and
 * deletes, and their key order has to match what that class expects.
 */
#include "framework/settings/TwoLevelForm.h"

#include "framework/forms/FormBuilder.h"
#include "framework/lib/CodeListSql.h"
#include "framework/settings/SettingsKit.h"
#include "platform/widgets/DBControls.h"

#include <QTabWidget>
#include <QVBoxLayout>

using insa::data::DataSet;
using insa::forms::Builder;

namespace insa::settings {

namespace {

// A tab sheet whose controls stand one below the other.
widgets::Panel *tabSheet(QTabWidget *tabs, const QString &name, const QString &caption)
{
    auto *sheet = new widgets::Panel(tabs);
    sheet->setObjectName(name);
    // A horizontal layout: on the detail tab the master names stand to the left of the details.
    auto *column = new QHBoxLayout(sheet);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(2);
    sheet->setContentLayout(column);
    tabs->addTab(sheet, caption);
    return sheet;
}

} // namespace

// The layout is copied into m_layout because the SQL is put together from it at each later load,
// when the argument may be gone.
TwoLevelForm::TwoLevelForm(const TwoLevelLayout &layout, QWidget *parent)
    : ReferenceForm(parent)
    , m_layout(layout)
{
    const TwoLevelLayout::Level &ma = layout.master, &de = layout.detail;
    const QString codeName = QStringLiteral("CLAS_NAME");
    cdsClas = Builder::dataSet(this, QStringLiteral("cdsClas"));
    // Component names are put together from the stem: "Cour" gives cdsCour, tabCour and rgrCour.
    cdsMaster = Builder::dataSet(this, QStringLiteral("cds") + ma.stem);
    cdsDetail = Builder::dataSet(this, QStringLiteral("cds") + de.stem);

    // Lists: the code list, then the tabs.
    Builder lists = sideBySide(panDisp);
    rgrClas = lists.grid(QStringLiteral("rgrClas"), cdsClas, { column(codeName, layout.codeCaption, 130) });
    rgrClas->setFixedWidth(160);
    pgcMain = lists.add<QTabWidget>(QStringLiteral("pgcMain"));
    lists.layout()->setStretchFactor(pgcMain, 1);
    widgets::Panel *tabMaster = tabSheet(pgcMain, QStringLiteral("tab") + ma.stem, ma.tab);
    rgrMaster = Builder(tabMaster).grid(QStringLiteral("rgr") + ma.stem, cdsMaster,
        { column(ma.codeField, ma.codeCaption, 90, Qt::AlignCenter), column(ma.nameField, ma.nameCaption, 250) });
    widgets::Panel *tabDetail = tabSheet(pgcMain, QStringLiteral("tab") + de.stem, de.tab);
    // A second grid on cdsMaster, not on a copy. Choosing a master on either tab moves the same
    // current row, so nothing has to be kept in step.
    rgrDetailMaster = Builder(tabDetail).grid(
        QStringLiteral("rgr") + de.stem + ma.stem, cdsMaster, { column(ma.nameField, layout.masterNameCaption, 150) });
    rgrDetailMaster->setFixedWidth(180);
    rgrDetail = Builder(tabDetail).grid(QStringLiteral("rgr") + de.stem, cdsDetail,
        { column(de.codeField, de.codeCaption, 90, Qt::AlignCenter), column(de.nameField, de.nameCaption, 220) });

    // Input panels, one per tab.
    panMasterInput = Builder(panInput).panel(QStringLiteral("pan") + ma.stem + QStringLiteral("Input"));
    Builder mi(panMasterInput);
    auto *clasOfMaster = mi.dbEdit(QStringLiteral("ded") + ma.stem + codeName, layout.codeCaption, cdsMaster, codeName);
    m_master.dedCode
        = mi.dbEdit(QStringLiteral("ded") + ma.stem + ma.codeField, ma.codeCaption, cdsMaster, ma.codeField, 100);
    m_master.dedName
        = mi.dbEdit(QStringLiteral("ded") + ma.stem + ma.nameField, ma.nameCaption, cdsMaster, ma.nameField);
    panDetailInput = Builder(panInput).panel(QStringLiteral("pan") + de.stem + QStringLiteral("Input"));
    Builder di(panDetailInput);
    auto *clasOfDetail = di.dbEdit(QStringLiteral("ded") + de.stem + codeName, layout.codeCaption, cdsDetail, codeName);
    auto *masterOfDetail
        = di.dbEdit(QStringLiteral("ded") + de.stem + ma.nameField, ma.nameCaption, cdsDetail, ma.nameField);
    m_detail.dedCode
        = di.dbEdit(QStringLiteral("ded") + de.stem + de.codeField, de.codeCaption, cdsDetail, de.codeField, 100);
    m_detail.dedName
        = di.dbEdit(QStringLiteral("ded") + de.stem + de.nameField, de.nameCaption, cdsDetail, de.nameField);
    // These three show values taken over from the parent rows. DoSave writes only the keys, the
    // name field and the audit columns, so text typed here would never be stored.
    for (widgets::DBEdit *e : { clasOfMaster, clasOfDetail, masterOfDetail })
        e->setReadOnly(true);
    // The master tab was added first and is the current one, so its panel is the one left visible.
    panDetailInput->hide();
    AddRecordPage(tabMaster, cdsMaster, rgrMaster, panMasterInput);
    AddRecordPage(tabDetail, cdsDetail, rgrDetail, panDetailInput);
    FollowPages(pgcMain);

    // Copies the parts that both levels have in common; inherited fields, and the child table of
    // the master, are set separately below.
    auto describe
        = [](ReferenceList &list, const TwoLevelLayout::Level &level, const QStringList &keys, DataSet *rows) {
              list.table = level.table;
              list.keys = keys;
              list.nameField = level.nameField;
              list.emptyCodeText = level.emptyCodeText;
              list.emptyNameText = level.emptyNameText;
              list.rows = rows;
          };
    // The code must be last, as codeField() takes the last key and parentKeys() the ones before
    // it.
    describe(m_master, ma, { layout.codeKey, ma.codeField }, cdsMaster);
    m_master.inherits = { { layout.codeKey, cdsClas, layout.codeKey }, { codeName, cdsClas, codeName } };
    // Works because the detail keys begin with the two master keys: the base class looks for
    // children by these same column names.
    m_master.childTable = de.table;
    m_master.orphanEditText = layout.orphanEditText;
    m_master.orphanDeleteText = layout.orphanDeleteText;
    describe(m_detail, de, { layout.codeKey, ma.codeField, de.codeField }, cdsDetail);
    // A new detail takes everything from the selected master row, including the common code, so
    // its parent keys come from a single row.
    m_detail.inherits = { { layout.codeKey, cdsMaster, layout.codeKey }, { codeName, cdsMaster, codeName },
        { ma.codeField, cdsMaster, ma.codeField }, { ma.nameField, cdsMaster, ma.nameField } };

    // Connected last, when the data sets, grids and list descriptions that the handlers use are
    // all in place.
    connect(cdsClas, &DataSet::afterScroll, this, widgets::handler(this, &TwoLevelForm::loadMasters));
    connect(cdsMaster, &DataSet::afterScroll, this, widgets::handler(this, &TwoLevelForm::loadDetails));
}

// Opens the code list only; the dependent lists are left to the afterScroll handlers.
void TwoLevelForm::DoSearch()
{
    settings::openList(cdsClas, GetCodeListSql(m_layout.codeHead, m_layout.codeKey, QStringLiteral("CLAS_NAME")));
}

// Lists the masters of the selected code. The LEFT JOIN keeps a master whose code is not in the
// code list; its CLAS_NAME is then null. CLAS_NAME is selected because the input panel shows it.
void TwoLevelForm::loadMasters()
{
    const TwoLevelLayout::Level &ma = m_layout.master;
    const QString &key = m_layout.codeKey;
    // All texts go into one arg() call, which replaces the markers in a single pass. A percent
    // sign inside an inserted text, such as the code list SQL, is thus not taken for a marker. The
    // column name also serves as parameter name: for CLAS_CODE the condition is M.CLAS_CODE =
    // :CLAS_CODE.
    loadList(cdsMaster,
        QStringLiteral("SELECT M.%1, C.CLAS_NAME, M.%2, M.%3\n"
                       "  FROM %4 M\n"
                       "  LEFT JOIN (%5) C ON C.%1 = M.%1\n"
                       " WHERE M.%1 = :%1\n"
                       " ORDER BY M.%6")
            .arg(key, ma.codeField, ma.nameField, ma.table,
                GetCodeListSql(m_layout.codeHead, key, QStringLiteral("CLAS_NAME")), ma.orderBy),
        { { key, cdsClas } });
}

// Lists the details under the selected master. The master table is joined on both keys, since a
// master code is looked up within its common code, and only to fetch the master's name.
void TwoLevelForm::loadDetails()
{
    const TwoLevelLayout::Level &ma = m_layout.master, &de = m_layout.detail;
    const QString &key = m_layout.codeKey;
    loadList(cdsDetail,
        QStringLiteral("SELECT D.%1, C.CLAS_NAME, D.%2, M.%3, D.%4, D.%5\n"
                       "  FROM %6 D\n"
                       "  LEFT JOIN (%7) C ON C.%1 = D.%1\n"
                       "  LEFT JOIN %8 M ON M.%1 = D.%1 AND M.%2 = D.%2\n"
                       " WHERE D.%1 = :%1\n"
                       "   AND D.%2 = :%2\n"
                       " ORDER BY D.%9")
            .arg(key, ma.codeField, ma.nameField, de.codeField, de.nameField, de.table,
                GetCodeListSql(m_layout.codeHead, key, QStringLiteral("CLAS_NAME")), ma.table, de.orderBy),
        { { key, cdsMaster }, { ma.codeField, cdsMaster } });
}

// Swaps the input panels and brings the count up to date once. On the detail tab loadDetails()
// does that through loadList(), as cdsDetail is then the active list; in the other cases it is
// called directly.
void TwoLevelForm::RecordPageShown()
{
    const bool detail = recordList() == cdsDetail;
    panMasterInput->setVisible(!detail);
    panDetailInput->setVisible(detail);
    // Before the first search the master list is closed and there is nothing to load details for.
    if (detail && cdsMaster->isActive())
        loadDetails();
    else
        showActiveCount();
}

} // namespace insa::settings
