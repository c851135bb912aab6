/*
 * Runs a rate form from a RateLayout: it builds a period list, a tab and an input panel per table,
 * and generates the SQL from the field lists. A leaf number ties these together: 0 is the period,
 * n is page n - 1 in m_layout.pages, pageSets and pageGrids, and inputPages is indexed by the leaf
 * itself. DoSearch loads the periods, and a change of row or tab leads to lpMain_Select, which
 * loads just the active page. DoEdit must run before an update is saved, since it stores the old
 * key in m_key that the UPDATE searches by.
 */
#include "payroll/insurance/RateTables.h"

#include "framework/forms/FormBuilder.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/Validation.h"
#include "framework/settings/SettingsKit.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Panel.h"

#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

using insa::data::DataSet;
using insa::forms::Builder;

namespace insa::payroll {

namespace {

// The dynamic property that holds a sheet's leaf number; activeLeaf reads it back from the visible
// sheet.
const char *const kLeaf = "rateLeaf";

// Makes one tab with its own column layout. The leaf is stored before the tab is added, because
// adding a first tab makes it current and can already raise currentChanged.
widgets::Panel *tabSheet(QTabWidget *tabs, const QString &name, const QString &caption, int leaf)
{
    auto *sheet = new widgets::Panel(tabs);
    sheet->setObjectName(name);
    auto *column = new QVBoxLayout(sheet);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(2);
    sheet->setContentLayout(column);
    sheet->setProperty(kLeaf, leaf);
    tabs->addTab(sheet, caption);
    return sheet;
}

widgets::GridColumn gridColumn(const RateField &f)
{
    widgets::GridColumn c = settings::column(f.field, f.title, f.width, f.number ? Qt::AlignRight : Qt::AlignCenter);
    c.format = f.format;
    return c;
}

// A value as the statement takes it: numbers through TO_NUM, so that a text that is no number
// fails the statement instead of being stored.
QString valueSql(const RateField &f)
{
    return f.number ? QStringLiteral("TO_NUM(:p%1)").arg(f.field) : QStringLiteral(":p") + f.field;
}

// Fields without a format keep what they have, and a field missing from the open set is passed
// over. It has to be repeated after each opening, following SetNumericFormats, so that the
// layout's format is the one that stays.
void applyFormats(DataSet *set, const QList<RateField> &fields)
{
    for (const RateField &f : fields)
        if (!f.format.isEmpty())
            if (data::Field *field = set->findField(f.field))
                field->setDisplayFormat(f.format);
}

} // namespace

// The layout is copied into m_layout because later reads and saves need it, while the argument may
// be a temporary of the derived constructor. The order of construction fixes the indexes: the
// period comes first as leaf 0, then the pages in layout order.
TfrmRateTables::TfrmRateTables(const RateLayout &layout, QWidget *parent)
    : TfrmRecordForm(parent)
    , m_layout(layout)
{
    cdsPeriod = Builder::dataSet(this, QStringLiteral("cds") + layout.periodTable);
    Builder lists = settings::sideBySide(panDisp);
    rdgPeriod = lists.grid(QStringLiteral("rdg") + layout.periodTable, cdsPeriod,
        { settings::column(QStringLiteral("FROM_DATE"), QStringLiteral("적용시작일"), 80, Qt::AlignCenter),
            settings::column(QStringLiteral("TODA_DATE"), QStringLiteral("적용만료일"), 80, Qt::AlignCenter) });
    rdgPeriod->setFixedWidth(190);
    pgcMain = lists.add<QTabWidget>(QStringLiteral("pgcMain"));
    lists.layout()->setStretchFactor(pgcMain, 1);

    // The period's figures, read-only.
    panPeriodView = tabSheet(pgcMain, QStringLiteral("tsPeriod"), layout.periodCaption, 0);
    // Without view lines the figures are listed one under another with their titles; otherwise
    // buildPeriodView arranges them in sentences.
    if (layout.periodView.isEmpty()) {
        Builder view(panPeriodView);
        view.captionWidth(200);
        QList<widgets::DBEdit *> shown;
        shown << view.dbEdit(QStringLiteral("dedViewFROM_DATE"), QStringLiteral("적용시작일"), cdsPeriod,
            QStringLiteral("FROM_DATE"), 90)
              << view.dbEdit(QStringLiteral("dedViewTODA_DATE"), QStringLiteral("적용만료일"), cdsPeriod,
                     QStringLiteral("TODA_DATE"), 90);
        for (const RateField &f : layout.periodFields)
            if (f.input)
                shown << view.dbEdit(QStringLiteral("dedView") + f.field, f.title, cdsPeriod, f.field, 120);
        for (widgets::DBEdit *e : shown)
            e->setReadOnly(true);
    } else {
        buildPeriodView();
    }

    // The period's input page.
    widgets::Panel *periodInput
        = Builder(panInput).panel(QStringLiteral("pan") + layout.periodTable + QStringLiteral("Input"));
    // The period's panel must be the first entry, since showInputPage compares the index with the
    // leaf.
    inputPages << periodInput;
    AddRecordPage(panPeriodView, cdsPeriod, rdgPeriod, periodInput);
    // Every list stays open, also empty.
    CloseEmptyList = false;
    Builder pin(periodInput);
    pin.captionWidth(150);
    // The two date boxes are not bound to cdsPeriod. lpMain_Select fills them and savePeriod
    // copies them back, so the row keeps its old date until the save has gone through.
    medFROM_DATE = pin.dateEdit(QStringLiteral("medFROM_DATE"), QStringLiteral("적용시작일"));
    medTODA_DATE = pin.dateEdit(QStringLiteral("medTODA_DATE"), QStringLiteral("적용만료일"));
    // Edits are registered as "leaf:field", for example "0:LABO_RATE", because the same column
    // name can occur on several pages (TAX_RATE does).
    for (const RateField &f : layout.periodFields)
        if (f.input)
            m_edits.insert(QStringLiteral("0:") + f.field,
                pin.dbEdit(QStringLiteral("ded") + f.field, f.title, cdsPeriod, f.field, 110));

    // The detail tables.
    for (qsizetype i = 0; i < layout.pages.size(); ++i) {
        const RatePage &page = layout.pages.at(i);
        const int leaf = int(i) + 1;
        QTabWidget *tabs = pgcMain;
        // A page with a group goes into a nested tab widget, created when the group first appears
        // and shared by its later pages. A group missing from layout.groups would get an empty
        // caption.
        if (!page.group.isEmpty()) {
            tabs = subTabs.value(page.group);
            if (!tabs) {
                QString caption;
                for (const auto &[stem, text] : layout.groups)
                    if (stem == page.group)
                        caption = text;
                tabs = new QTabWidget(pgcMain);
                tabs->setObjectName(QStringLiteral("pgc") + page.group);
                pgcMain->addTab(tabs, caption);
                subTabs.insert(page.group, tabs);
                // Connected before its first sheet is added, so tabChanged can run during
                // construction. That does no harm to the half-built form: the period tab is still
                // current and cdsPeriod is closed, so lpMain_Select returns at once.
                connect(tabs, &QTabWidget::currentChanged, this, widgets::handler(this, &TfrmRateTables::tabChanged));
            }
        }
        widgets::Panel *sheet = tabSheet(tabs, QStringLiteral("ts") + page.stem, page.caption, leaf);
        DataSet *set = Builder::dataSet(this, QStringLiteral("cds") + page.stem);
        pageSets << set;
        QVector<widgets::GridColumn> columns;
        // Fields without input are left out of the grid and of the edits below, but lpMain_Select
        // still reads them and savePage still writes them.
        for (const RateField &f : page.fields)
            if (f.input)
                columns << gridColumn(f);
        pageGrids << Builder(sheet).grid(QStringLiteral("rdg") + page.stem, set, columns);

        widgets::Panel *input = Builder(panInput).panel(QStringLiteral("pan") + page.stem + QStringLiteral("Input"));
        inputPages << input;
        AddRecordPage(sheet, set, pageGrids.last(), input);
        Builder in(input);
        in.captionWidth(150);
        for (const RateField &f : page.fields)
            if (f.input)
                m_edits.insert(QStringLiteral("%1:%2").arg(leaf).arg(f.field),
                    in.dbEdit(QStringLiteral("ded") + page.stem + f.field, f.title, set, f.field, 110));
        // Only the active leaf's panel is to be seen; the period's panel stays visible as the
        // first one.
        input->hide();
        // The page is captured by value: the reference points into the constructor's argument,
        // which may be gone when a row is inserted. A new row of a period page gets the selected
        // period's date, while other pages leave the date to the user.
        connect(set, &DataSet::afterInsert, this, [this, set, page] {
            if (page.ofPeriod)
                set->fieldByName(QStringLiteral("FROM_DATE")).setAsString(currentPeriod());
        });
    }

    connect(cdsPeriod, &DataSet::afterScroll, this, widgets::handler(this, &TfrmRateTables::periodAfterScroll));
    // Connected once all tabs exist, so adding them to pgcMain does not call the handler.
    connect(pgcMain, &QTabWidget::currentChanged, this, widgets::handler(this, &TfrmRateTables::tabChanged));
    // The input panel as wide as its longest caption line (the captions are long).
    int inputWidth = panInput->minimumWidth();
    // The widest panel decides, so the width does not jump between tabs. With a minimum of 300 and
    // one page needing 340, the result is 340 + 16 = 356.
    for (widgets::Panel *page : std::as_const(inputPages))
        inputWidth = std::max(inputWidth, page->minimumSizeHint().width() + 16);
    panInput->setFixedWidth(inputWidth);
}

// The current widget may be a sheet or a nested tab widget; in the second case its own current
// sheet counts. With no sheet at all the result is 0, the period.
int TfrmRateTables::activeLeaf() const
{
    QWidget *current = pgcMain->currentWidget();
    if (auto *sub = qobject_cast<QTabWidget *>(current))
        current = sub->currentWidget();
    return current ? current->property(kLeaf).toInt() : 0;
}

DataSet *TfrmRateTables::activeSet() const
{
    const int leaf = activeLeaf();
    return leaf == 0 ? cdsPeriod : pageSets.at(leaf - 1);
}

// A period being inserted counts as none, because detail rows must not refer to a date that is not
// stored yet. Callers have to handle the empty result.
QString TfrmRateTables::currentPeriod() const
{
    if (!cdsPeriod->isActive() || cdsPeriod->isEmpty() || cdsPeriod->state() == DataSet::State::Insert)
        return {};
    return cdsPeriod->fieldByName(QStringLiteral("FROM_DATE")).asString();
}

QList<widgets::DBEdit *> TfrmRateTables::edits(int leaf) const
{
    QList<widgets::DBEdit *> out;
    // The colon belongs to the prefix: without it, leaf 1 would also match the keys of leaf 10,
    // such as "10:TAX_RATE".
    const QString prefix = QStringLiteral("%1:").arg(leaf);
    for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it)
        if (it.key().startsWith(prefix))
            out << it.value();
    return out;
}

void TfrmRateTables::showInputPage()
{
    const int leaf = activeLeaf();
    for (qsizetype i = 0; i < inputPages.size(); ++i)
        inputPages.at(i)->setVisible(i == leaf);
}

// The current list is switched before the rows are read, because lpMain_Select ends by refreshing
// the list's state, which should concern the new tab.
void TfrmRateTables::tabChanged()
{
    SetCurrentList(activeSet());
    showInputPage();
    lpMain_Select();
}

void TfrmRateTables::DoSearch()
{
    // Every period field is selected, also those never shown, since savePeriod writes them all; a
    // column left out here could not be carried over.
    QStringList columns { QStringLiteral("FROM_DATE"), QStringLiteral("TODA_DATE") };
    for (const RateField &f : m_layout.periodFields)
        columns << f.field;
    db::Query q(dbsDB(),
        QStringLiteral("SELECT %1 FROM %2 ORDER BY FROM_DATE DESC")
            .arg(columns.join(QStringLiteral(", ")), m_layout.periodTable));
    q.exec();
    cdsPeriod->open(q);
    q.close();
    SetNumericFormats(cdsPeriod);
    applyFormats(cdsPeriod, m_layout.periodFields);
    showInputPage();
    // The active detail page depends on the period just loaded, so it is read again too.
    lpMain_Select();
}

// The period's figures read as the lines of the layout, each box of lines under its title, in a
// scrolling area: a narrow window scrolls the view rather than laying edits over their texts.
void TfrmRateTables::buildPeriodView()
{
    auto *area = new QScrollArea(panPeriodView);
    area->setObjectName(QStringLiteral("sbxPeriodView"));
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget(area);
    content->setObjectName(QStringLiteral("panPeriodViewLines"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(4);

    // These three follow the current group: the parent for new controls, the layout that takes the
    // next line, and the group's title. An empty group means the plain column outside any box.
    QWidget *box = content;
    QVBoxLayout *lines = column;
    QString group;
    // The leading texts of the box's "caption, field, ..." lines, so that their fields line up.
    QList<QLabel *> captions;
    // Gives the collected captions the width of the widest one, so that captions of 80 and 120
    // both become at least 120, then empties the list so that the next box is measured on its own.
    auto lineUp = [&captions] {
        int widest = 0;
        for (QLabel *l : std::as_const(captions))
            widest = std::max(widest, l->sizeHint().width());
        for (QLabel *l : std::as_const(captions))
            l->setMinimumWidth(widest);
        captions.clear();
    };
    auto fieldWidth = [this](const QString &field) {
        for (const RateField &f : m_layout.periodFields)
            if (f.field == field)
                return f.width;
        return 90; // the dates
    };
    for (qsizetype n = 0; n < m_layout.periodView.size(); ++n) {
        const RateViewLine &line = m_layout.periodView.at(n);
        // The test for n == 0 is needed because a first line without a group equals the initial
        // empty title. Returning to an empty group continues the outer column below the last box,
        // which keeps the order of the layout.
        if (n == 0 || line.group != group) {
            lineUp();
            group = line.group;
            if (group.isEmpty()) {
                box = content;
                lines = column;
            } else {
                auto *titled = new QGroupBox(group, content);
                // Numbered by the line that opens the box, so two boxes with the same title still
                // get different names.
                titled->setObjectName(QStringLiteral("gbxView%1").arg(n));
                column->addWidget(titled);
                lines = new QVBoxLayout(titled);
                lines->setContentsMargins(6, 4, 6, 4);
                lines->setSpacing(4);
                box = titled;
            }
        }
        auto *row = new QHBoxLayout;
        row->setSpacing(4);
        lines->addLayout(row);
        Builder b(box, row);
        for (qsizetype i = 0; i < line.parts.size(); ++i) {
            const QString &part = line.parts.at(i);
            if (part.startsWith(QLatin1Char('@'))) {
                const QString field = part.mid(1);
                b.dbEdit(QStringLiteral("dedView") + field, {}, cdsPeriod, field, fieldWidth(field))->setReadOnly(true);
                continue;
            }
            widgets::Label *text = b.label(QStringLiteral("lblView%1_%2").arg(n).arg(i), part);
            // Only a leading text directly followed by a field is lined up. A line of plain texts
            // such as "법정기부금", "전액" is left out, as its length should not push the fields to the
            // right.
            if (i == 0 && line.parts.size() > 1 && line.parts.at(1).startsWith(QLatin1Char('@')))
                captions << text;
        }
        // The stretch takes the spare width, keeping texts and boxes together on the left.
        row->addStretch(1);
    }
    // No change of group follows the last lines, so their captions are aligned here.
    lineUp();
    column->addStretch(1);
    // Handed over once the content has its layout and children, as QScrollArea expects; the area
    // then owns it.
    area->setWidget(content);
    panPeriodView->layout()->addWidget(area);
}

// While a period is being edited or inserted, reloading would overwrite the dates typed into the
// unbound boxes.
void TfrmRateTables::periodAfterScroll()
{
    if (cdsPeriod->isEditing())
        return;
    lpMain_Select();
}

// Loads what the active tab shows: the date boxes for the period, or the rows of one detail page.
// It does nothing until DoSearch has opened the period list.
void TfrmRateTables::lpMain_Select()
{
    if (!cdsPeriod->isActive())
        return;
    const int leaf = activeLeaf();
    if (leaf == 0) {
        medFROM_DATE->setText(
            cdsPeriod->isEmpty() ? QString() : cdsPeriod->fieldByName(QStringLiteral("FROM_DATE")).asString());
        medTODA_DATE->setText(
            cdsPeriod->isEmpty() ? QString() : cdsPeriod->fieldByName(QStringLiteral("TODA_DATE")).asString());
    } else {
        const RatePage &page = m_layout.pages.at(leaf - 1);
        DataSet *set = pageSets.at(leaf - 1);
        // FROM_DATE is always read because DoEdit and DoDelete need it on every page, and SEQ_NO
        // joins it for pages with a code. The test below prevents doubles: MIN_WAGE lists
        // FROM_DATE itself and yields FROM_DATE, SEQ_NO, BASE_AMT.
        QStringList columns { QStringLiteral("FROM_DATE") };
        if (!page.parmCode.isEmpty())
            columns << QStringLiteral("SEQ_NO");
        for (const RateField &f : page.fields)
            if (!columns.contains(f.field))
                columns << f.field;
        // The constant condition lets either, both or none of the following filters be appended
        // with AND.
        QString sql
            = QStringLiteral("SELECT %1 FROM %2 WHERE 1 = 1").arg(columns.join(QStringLiteral(", ")), page.table);
        if (page.ofPeriod)
            sql += QStringLiteral(" AND FROM_DATE = :pFROM_DATE");
        if (!page.parmCode.isEmpty())
            sql += QStringLiteral(" AND PARM_CODE = :pPARM_CODE");
        db::Query q(dbsDB(), sql + QStringLiteral(" ORDER BY ") + page.orderBy);
        // With no current period an empty text is bound, which matches no dated row, so the page
        // opens empty instead of showing another period's rows.
        if (page.ofPeriod)
            q.bind(QStringLiteral("pFROM_DATE"), currentPeriod());
        if (!page.parmCode.isEmpty())
            q.bind(QStringLiteral("pPARM_CODE"), page.parmCode);
        q.exec();
        set->open(q);
        q.close();
        SetNumericFormats(set);
        applyFormats(set, page.fields);
    }
    RefreshListState();
}

// The list must be open before a row can be added, so a form not searched yet searches first.
void TfrmRateTables::DoAdd()
{
    if (!cdsPeriod->isActive())
        DoSearch();
    TfrmRecordForm::DoAdd();
    const int leaf = activeLeaf();
    if (leaf == 0) {
        // Today is only a proposal for the start. The end is left blank, and savePeriod accepts it
        // that way.
        medFROM_DATE->setText(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
        medTODA_DATE->clear();
        medFROM_DATE->setFocus(Qt::OtherFocusReason);
    } else if (!edits(leaf).isEmpty()) {
        edits(leaf).first()->setFocus(Qt::OtherFocusReason);
    }
}

// Notes the row's key before editing begins. Key columns can be edited, so the UPDATE must search
// by the old values: a band start changed from 0 to 100 is still found by 0.
void TfrmRateTables::DoEdit()
{
    const int leaf = activeLeaf();
    DataSet *set = activeSet();
    m_key.clear();
    m_key.insert(QStringLiteral("FROM_DATE"), set->fieldByName(QStringLiteral("FROM_DATE")).asString());
    if (leaf > 0)
        for (const QString &k : m_layout.pages.at(leaf - 1).keyFields)
            m_key.insert(k, set->fieldByName(k).asString());
    TfrmRecordForm::DoEdit();
    if (leaf == 0)
        medFROM_DATE->setFocus(Qt::OtherFocusReason);
    else if (!edits(leaf).isEmpty())
        edits(leaf).first()->setFocus(Qt::OtherFocusReason);
}

void TfrmRateTables::DoSave()
{
    const int leaf = activeLeaf();
    // Saving reads the data set, not the boxes, so text still waiting in a box has to be passed on
    // first.
    for (widgets::DBEdit *e : edits(leaf))
        e->updateField();
    if (leaf == 0)
        savePeriod();
    else
        savePage(leaf - 1);
}

// The tables that follow a period when it is re-dated or deleted, each with its code, which is
// empty for a table of its own. Pages not of a period, such as MIN_WAGE, are left out and keep
// their rows.
QList<std::pair<QString, QString>> TfrmRateTables::periodChildren() const
{
    QList<std::pair<QString, QString>> out;
    for (const RatePage &page : m_layout.pages)
        if (page.ofPeriod)
            out << std::pair { page.table, page.parmCode };
    return out;
}

// Checks the input first, so a refused save starts no transaction, then stores the period and any
// re-dated detail rows under one commit.
void TfrmRateTables::savePeriod()
{
    QString from, to;
    GetDateText(medFROM_DATE, from);
    GetDateText(medTODA_DATE, to);
    if (from.isEmpty())
        return settings::refuseInput(medFROM_DATE, QStringLiteral("적용시작일은 반드시 입력하세요"));
    for (const auto &[field, message] : m_layout.periodRequired)
        if (cdsPeriod->fieldByName(field).asString().trimmed().isEmpty())
            return settings::refuseInput(m_edits.value(QStringLiteral("0:") + field), message);
    const bool inserting = cdsPeriod->state() == DataSet::State::Insert;
    QStringList names { QStringLiteral("FROM_DATE"), QStringLiteral("TODA_DATE") },
        values { QStringLiteral(":pFROM_DATE"), QStringLiteral(":pTODA_DATE") };
    QStringList sets { QStringLiteral("FROM_DATE = :pFROM_DATE"), QStringLiteral("TODA_DATE = :pTODA_DATE") };
    // Names, values and assignments are built side by side from one list; an insert uses the first
    // two, an update the third. Both use the same parameter names, so the binding below serves
    // either statement.
    for (const RateField &f : m_layout.periodFields) {
        names << f.field;
        values << valueSql(f);
        sets << f.field + QStringLiteral(" = ") + valueSql(f);
    }
    names << QStringLiteral("U_EMP_NO") << QStringLiteral("U_DATE") << QStringLiteral("U_IP");
    values << QStringLiteral(":pU_EMP_NO") << QStringLiteral(":pU_DATE") << QStringLiteral(":pU_IP");
    sets << QStringLiteral("U_EMP_NO = :pU_EMP_NO") << QStringLiteral("U_DATE = :pU_DATE")
         << QStringLiteral("U_IP = :pU_IP");
    // The start date as it was when editing began; an insert has none.
    const QString old = inserting ? QString() : m_key.value(QStringLiteral("FROM_DATE"));

    dbsDB().beginIfNone();
    db::Query q(dbsDB(),
        inserting ? QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(m_layout.periodTable, names.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")))
                  : QStringLiteral("UPDATE %1 SET %2 WHERE FROM_DATE = :pKEY_FROM_DATE")
                        .arg(m_layout.periodTable, sets.join(QStringLiteral(", "))));
    q.bind(QStringLiteral("pFROM_DATE"), from).bind(QStringLiteral("pTODA_DATE"), to);
    for (const RateField &f : m_layout.periodFields)
        q.bind(QStringLiteral("p") + f.field, cdsPeriod->fieldByName(f.field).asString().trimmed());
    // This parameter occurs only in the UPDATE text, so it is bound only then.
    if (!inserting)
        q.bind(QStringLiteral("pKEY_FROM_DATE"), old);
    forms::bindAudit(q);
    q.exec();
    // A re-dated period takes its detail rows along.
    if (!inserting && old != from)
        for (const auto &[table, code] : periodChildren()) {
            // QH027MS holds the rows of several codes. Without the condition on PARM_CODE,
            // re-dating a period would also move a minimum wage that happens to start on the same
            // date.
            db::Query move(dbsDB(),
                QStringLiteral("UPDATE %1 SET FROM_DATE = :pFROM_DATE WHERE FROM_DATE = :pKEY_FROM_DATE").arg(table)
                    + (code.isEmpty() ? QString() : QStringLiteral(" AND PARM_CODE = :pPARM_CODE")));
            move.bind(QStringLiteral("pFROM_DATE"), from).bind(QStringLiteral("pKEY_FROM_DATE"), old);
            if (!code.isEmpty())
                move.bind(QStringLiteral("pPARM_CODE"), code);
            move.exec();
        }
    // The dates come from unbound boxes, so they are put into the row before posting; otherwise
    // the list would go on showing the old ones.
    cdsPeriod->fieldByName(QStringLiteral("FROM_DATE")).setAsString(from);
    cdsPeriod->fieldByName(QStringLiteral("TODA_DATE")).setAsString(to);
    cdsPeriod->post();
    dbsDB().commit();
    RecordCount = cdsPeriod->recordCount();
    SaveOk = 1;
}

// Stores one row of a detail page. A page of a period takes its date from the selected period and
// must not list FROM_DATE among its own fields, or the INSERT would name that column twice.
void TfrmRateTables::savePage(int index)
{
    const RatePage &page = m_layout.pages.at(index);
    DataSet *set = pageSets.at(index);
    const int leaf = index + 1;
    for (const auto &[fields, message] : page.required)
        for (const QString &field : fields)
            if (set->fieldByName(field).asString().trimmed().isEmpty())
                return settings::refuseInput(m_edits.value(QStringLiteral("%1:%2").arg(leaf).arg(field)), message);
    // Text fields whose name ends in "DATE" are checked as dates, as FROM_DATE of MIN_WAGE is.
    // Numbers need no check here, because TO_NUM rejects them in the statement.
    for (const RateField &f : page.fields)
        if (!f.number && f.field.endsWith(QLatin1String("DATE"))
            && !IsValidDate(set->fieldByName(f.field).asString(), false))
            return settings::refuseInput(m_edits.value(QStringLiteral("%1:%2").arg(leaf).arg(f.field)),
                f.title + QStringLiteral("을 제대로 입력하세요."));
    const bool inserting = set->state() == DataSet::State::Insert;
    const QString period = page.ofPeriod ? currentPeriod() : QString();
    if (page.ofPeriod && period.isEmpty())
        return settings::refuseInput(rdgPeriod, QStringLiteral("적용기준일을 먼저 선택해 주십시오."));

    // The parts of the WHERE clause are collected here and joined with AND. For WTAX_TOP they are
    // FROM_DATE, PARM_CODE and SEQ_NO; for MIN_WAGE they are PARM_CODE, FROM_DATE and SEQ_NO.
    QStringList names, values, sets, where;
    if (page.ofPeriod) {
        names << QStringLiteral("FROM_DATE");
        values << QStringLiteral(":pFROM_DATE");
        where << QStringLiteral("FROM_DATE = :pKEY_FROM_DATE");
    }
    if (!page.parmCode.isEmpty()) {
        // Code and number go into the INSERT only. They are absent from the assignments, so an
        // update cannot move a row to another code or number.
        names << QStringLiteral("PARM_CODE") << QStringLiteral("SEQ_NO");
        values << QStringLiteral(":pPARM_CODE") << QStringLiteral(":pSEQ_NO");
        where << QStringLiteral("PARM_CODE = :pPARM_CODE");
    }
    for (const RateField &f : page.fields) {
        names << f.field;
        values << valueSql(f);
        sets << f.field + QStringLiteral(" = ") + valueSql(f);
    }
    // On a period page the date condition has been added above, so a FROM_DATE among the keys is
    // skipped; the binding loop further down must skip it by the same test.
    for (const QString &k : page.keyFields)
        if (!(page.ofPeriod && k == u"FROM_DATE"))
            where << k + QStringLiteral(" = :pKEY_") + k;
    names << QStringLiteral("U_EMP_NO") << QStringLiteral("U_DATE") << QStringLiteral("U_IP");
    values << QStringLiteral(":pU_EMP_NO") << QStringLiteral(":pU_DATE") << QStringLiteral(":pU_IP");
    sets << QStringLiteral("U_EMP_NO = :pU_EMP_NO") << QStringLiteral("U_DATE = :pU_DATE")
         << QStringLiteral("U_IP = :pU_IP");

    dbsDB().beginIfNone();
    db::Query q(dbsDB(),
        inserting ? QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(page.table, names.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")))
                  : QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                        .arg(page.table, sets.join(QStringLiteral(", ")), where.join(QStringLiteral(" AND "))));
    for (const RateField &f : page.fields)
        q.bind(QStringLiteral("p") + f.field, set->fieldByName(f.field).asString().trimmed());
    if (page.ofPeriod) {
        // The date has one parameter name as an inserted value and another as a search key, and
        // only the one present in the chosen statement may be bound.
        if (inserting)
            q.bind(QStringLiteral("pFROM_DATE"), period);
        else
            q.bind(QStringLiteral("pKEY_FROM_DATE"), period);
    }
    if (!page.parmCode.isEmpty()) {
        q.bind(QStringLiteral("pPARM_CODE"), page.parmCode);
        if (inserting) {
            // The next number of the date; a code of no period has one row per date.
            QString seq = QStringLiteral("1");
            // Numbers are counted per period and code: with 1, 2 and 4 present the next is 5, and
            // with no rows COALESCE turns the missing maximum into 0, giving 1. Gaps are not
            // filled.
            if (page.ofPeriod)
                seq = db::Query::scalar(dbsDB(),
                    QStringLiteral("SELECT COALESCE(MAX(SEQ_NO), 0) + 1 FROM QH027MS WHERE FROM_DATE = :pFROM_DATE AND "
                                   "PARM_CODE = :pPARM_CODE"),
                    { { QStringLiteral("pFROM_DATE"), period }, { QStringLiteral("pPARM_CODE"), page.parmCode } });
            q.bind(QStringLiteral("pSEQ_NO"), seq);
            // The number is also put into the row on screen, because a later edit or delete finds
            // the record by it without a reload.
            set->fieldByName(QStringLiteral("SEQ_NO")).setAsString(seq);
        }
    }
    if (!inserting)
        for (const QString &k : page.keyFields)
            if (!(page.ofPeriod && k == u"FROM_DATE"))
                q.bind(QStringLiteral("pKEY_") + k, m_key.value(k));
    forms::bindAudit(q);
    q.exec();
    set->post();
    dbsDB().commit();
    RecordCount = set->recordCount();
    SaveOk = 1;
}

// Deletes the selected row, and for a period its detail rows too, under one commit. An empty list
// returns without setting SaveOk, while a declined question sets it just as a finished deletion
// does.
void TfrmRateTables::DoDelete()
{
    const int leaf = activeLeaf();
    DataSet *set = activeSet();
    if (!set->isActive() || set->isEmpty())
        return;
    if (MsgBox(QStringLiteral("선택된 자료를 삭제하시겠습니까?"), QStringLiteral("삭제"), MsgQuestion) != MsgYes) {
        SaveOk = 1;
        return;
    }
    dbsDB().beginIfNone();
    const QString from = set->fieldByName(QStringLiteral("FROM_DATE")).asString();
    if (leaf == 0) {
        // The period's detail rows go with it.
        for (const auto &[table, code] : periodChildren()) {
            // As in savePeriod, the code keeps the deletion within the page's own rows of a shared
            // table. The details go first and the period row last.
            db::Query child(dbsDB(),
                QStringLiteral("DELETE FROM %1 WHERE FROM_DATE = :pFROM_DATE").arg(table)
                    + (code.isEmpty() ? QString() : QStringLiteral(" AND PARM_CODE = :pPARM_CODE")));
            child.bind(QStringLiteral("pFROM_DATE"), from);
            if (!code.isEmpty())
                child.bind(QStringLiteral("pPARM_CODE"), code);
            child.exec();
        }
        db::Query q(dbsDB(), QStringLiteral("DELETE FROM %1 WHERE FROM_DATE = :pFROM_DATE").arg(m_layout.periodTable));
        q.bind(QStringLiteral("pFROM_DATE"), from);
        q.exec();
    } else {
        const RatePage &page = m_layout.pages.at(leaf - 1);
        // The date is always part of the condition, also for a page of no period, since
        // lpMain_Select has read it for each page. The key loops therefore skip FROM_DATE; a wage
        // is found by date, code and SEQ_NO.
        QString sql = QStringLiteral("DELETE FROM %1 WHERE FROM_DATE = :pFROM_DATE").arg(page.table);
        if (!page.parmCode.isEmpty())
            sql += QStringLiteral(" AND PARM_CODE = :pPARM_CODE");
        for (const QString &k : page.keyFields)
            if (k != u"FROM_DATE")
                sql += QStringLiteral(" AND %1 = :pKEY_%1").arg(k);
        db::Query q(dbsDB(), sql);
        q.bind(QStringLiteral("pFROM_DATE"), from);
        if (!page.parmCode.isEmpty())
            q.bind(QStringLiteral("pPARM_CODE"), page.parmCode);
        // The keys come from the selected row and not from m_key, which may still hold the row of
        // an earlier edit.
        for (const QString &k : page.keyFields)
            if (k != u"FROM_DATE")
                q.bind(QStringLiteral("pKEY_") + k, set->fieldByName(k).asString());
        q.exec();
    }
    dbsDB().commit();
    // The row leaves the list only after the commit, so the screen does not lose a record the
    // database still has.
    set->deleteRecord();
    CountList();
    SaveOk = 1;
}

} // namespace insa::payroll
