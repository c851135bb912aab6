/*
 * Carries the shared work of the labour-cost screens, from building the search line to showing the
 * result. A derived constructor adds the search controls and grids it needs; controls it leaves
 * out stay null, and the code here allows for that. FormCreate then sets the starting values. A
 * search runs checkedMonth, openList, appendTotal where a total is wanted, and searched, in that
 * order, since the total row needs the fields that openList creates.
 */
#include "labour/pay/LabourCostForm.h"

#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/MsgBox.h"
#include "framework/lib/TotalRow.h"
#include "framework/settings/SettingsKit.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/RadioGroup.h"

#include <QBoxLayout>
#include <QDate>
#include <QFont>
#include <QGroupBox>
#include <QRadioButton>

using namespace insa;
using forms::Builder;

// Decided by the ending alone, so "OT_TIME" and "TOT_OT_TIME" both count as hours.
bool isHourField(const QString &field)
{
    return field.endsWith(QLatin1String("_TIME"));
}

// Hour fields count here as well; code that formats the two differently has to ask isHourField
// first, as openList does.
bool isDayOrHourField(const QString &field)
{
    static const QStringList days { "TOT_WORK_DAY", "TOT_HOLI_DAY", "TOT_DAY", "EDUC_DAY", "ACCU_HOLI", "ADD_BONUS_DAY",
        "DAY_HOLI_CNT", "YEAR_HOLI", "B050_CNT", "WORK_DAY", "HOLI_DAY", "EDUC_TERM" };
    return isHourField(field) || days.contains(field);
}

// Positions count from 0: with firstNumber 1 the first column keeps its default alignment and the
// rest go right. The titles are read as UTF-8.
QVector<widgets::GridColumn> labCostGridColumns(const LabCostColumn *columns, int count, int firstNumber)
{
    QVector<widgets::GridColumn> out;
    for (int i = 0; i < count; ++i) {
        widgets::GridColumn column(
            QLatin1String(columns[i].field), QString::fromUtf8(columns[i].title), columns[i].width);
        if (i >= firstNumber)
            column.alignment = Qt::AlignRight | Qt::AlignVCenter;
        out << column;
    }
    return out;
}

// Only the number of digits is tested: "2024/13/99" comes back as "2024-13-99", so the caller
// still has to check that the day exists.
QString labCostIsoDate(const QString &text)
{
    QString digits;
    for (QChar c : text)
        if (c.isDigit())
            digits += c;
    return digits.size() == 8 ? digits.left(4) + u'-' + digits.mid(4, 2) + u'-' + digits.mid(6, 2) : QString();
}

QFont labCostPrintFont(int points, bool bold)
{
    QFont f(QStringLiteral("굴림체"));
    f.setPointSize(points);
    f.setBold(bold);
    return f;
}

LabourCostForm::LabourCostForm(QWidget *parent, const QString &programId, const QString &caption)
    : TfrmListForm(parent)
{
    setObjectName(QStringLiteral("frm") + programId);
    if (!caption.isEmpty())
        setWindowTitle(caption);
    dropButtons({ bbtAdd, bbtEdit, bbtSave, bbtDelete });
    panInput->hide();
}

widgets::MaskEdit *LabourCostForm::addMonth(const QString &name, const QString &caption)
{
    widgets::MaskEdit *edit = Builder(panSearch).maskEdit(name, caption, QStringLiteral("9999-99;0;_"), 60);
    // Only an edit of this name fills the shared pointer. A screen that names its month edits
    // otherwise has to keep the returned pointers itself.
    if (!medSearch_YM && name == u"medSearch_YM")
        medSearch_YM = edit;
    return edit;
}

void LabourCostForm::addName()
{
    edt_S_Name = Builder(panSearch).edit(QStringLiteral("edt_S_Name"), QStringLiteral("조회명"), 90);
    // Lets the input method work in this edit, which Hangul names need.
    edt_S_Name->setAttribute(Qt::WA_InputMethodEnabled, true);
}

void LabourCostForm::addPaper()
{
    grpPrintKind = Builder(panSearch).add<QGroupBox>(QStringLiteral("grpPrintKind"));
    grpPrintKind->setTitle(QStringLiteral("용지구분"));
    auto *line = new QHBoxLayout(grpPrintKind);
    line->setContentsMargins(4, 0, 4, 0);
    // Both buttons have the group box as parent, which is what makes them exclude each other.
    rbtPrintNormal = new QRadioButton(QStringLiteral("일반"), grpPrintKind);
    rbtPrintNormal->setObjectName(QStringLiteral("rbtPrintNormal"));
    rbtPrintA3 = new QRadioButton(QStringLiteral("A3"), grpPrintKind);
    rbtPrintA3->setObjectName(QStringLiteral("rbtPrintA3"));
    line->addWidget(rbtPrintNormal);
    line->addWidget(rbtPrintA3);
    rbtPrintNormal->setChecked(true);
}

void LabourCostForm::addSort()
{
    rgpSort = Builder(panSearch).radioGroup(QStringLiteral("rgpSort"), QStringLiteral("정렬순서"),
        { QStringLiteral("부서 + 노무번호"), QStringLiteral("노무번호"), QStringLiteral("이름") }, 3);
    rgpSort->setItemIndex(0);
}

void LabourCostForm::addLedgerOptions()
{
    addPaper();
    addSort();
    // The stretch takes the free width, so a control added after this call would stand at the far
    // right.
    panSearch->contentLayout()->addStretch(1);
}

void LabourCostForm::dropButtons(std::initializer_list<QWidget *> buttons)
{
    for (QWidget *b : buttons)
        settings::dropButton(b);
}

widgets::Grid *LabourCostForm::addGrid(
    const QString &name, data::DataSet *dataSet, const QVector<widgets::GridColumn> &columns)
{
    widgets::Grid *grid = Builder(panDisp).grid(name, dataSet, columns);
    // The lists are for reading; without this a double click or key could open a cell editor.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return grid;
}

void LabourCostForm::FormCreate()
{
    TfrmListForm::FormCreate();
    AllowAdd = AllowEdit = AllowDelete = 0;
    InitFormControls(this);
    // "일반" and "부서 + 노무번호" at start.
    if (rbtPrintNormal)
        rbtPrintNormal->setChecked(true);
    if (rgpSort)
        rgpSort->setItemIndex(0);
    const QString month = QDate::currentDate().toString(QStringLiteral("yyyyMM"));
    // The month edits are found by the start of their mask. A date edit with another mask, such as
    // "!9999/99/99;1;_", is left alone and needs its own starting value.
    for (widgets::MaskEdit *edit : findChildren<widgets::MaskEdit *>())
        if (edit->editMask().startsWith(QLatin1String("9999-99;")))
            edit->setText(month);
    // Comes last so that the buttons follow the rights cleared above.
    SetButtonState();
}

// The message is already shown when an invalid month comes back; the caller only has to test
// isValid() and stop before it queries.
labour::pay::LabourMonth LabourCostForm::checkedMonth(widgets::MaskEdit *edit, const QString &message)
{
    const labour::pay::LabourMonth month = labour::pay::LabourMonth::of(edit->text());
    if (!month.isValid()) {
        Refuse(edit, message, QStringLiteral("조건오류"));
        Mode = 0;
        SetButtonState();
    }
    return month;
}

labour::pay::LabCostSort LabourCostForm::sort() const
{
    // A screen without the sort choice, or a choice with nothing selected, gets the order by
    // department and number.
    switch (rgpSort ? rgpSort->itemIndex() : 0) {
    case 1:
        return labour::pay::LabCostSort::No;
    case 2:
        return labour::pay::LabCostSort::Name;
    default:
        return labour::pay::LabCostSort::DeptAndNo;
    }
}

void LabourCostForm::openList(data::DataSet *list, const labour::pay::LabCostStatement &statement)
{
    // The old field definitions go too, because the fields are built anew from the columns of each
    // statement.
    list->close();
    list->clearFields();
    db::Query q(dbsDB());
    statement.prepare(q);
    q.exec();
    // The fields as the query reads them, an expression without a first value as what it holds.
    for (const db::FieldInfo &info : q.fields()) {
        // A kind not named below stays text. Decimals become FmtBcd, which keeps them exact, where
        // a binary floating-point number could round.
        data::FieldType type = data::FieldType::String;
        if (info.kind == db::FieldKind::Integer)
            type = data::FieldType::LargeInt;
        else if (info.kind == db::FieldKind::Decimal
            || (info.kind == db::FieldKind::Unknown && !labour::pay::labCostIsTextField(info.name)))
            type = data::FieldType::FmtBcd;
        list->addField(info.name, type, info.size);
    }
    list->open(q);
    SetNumericFormats(list);
    // Runs after SetNumericFormats so that the day and hour formats win over the general ones.
    // Under the default hour format 1234.5 hours show as "1,234.5", while 1234.5 days show as
    // "1234.5".
    for (int i = 0; i < list->fieldCount(); ++i) {
        data::Field &f = list->field(i);
        if (isHourField(f.name()))
            f.setDisplayFormat(m_hourFormat);
        else if (isDayOrHourField(f.name()))
            f.setDisplayFormat(QStringLiteral("#0.0"));
    }
}

void LabourCostForm::appendTotal(data::DataSet *list, const QString &labelField, const QString &label,
    const QStringList &summed, const QHash<QString, QString> &fixed, const QStringList &zero)
{
    lib::TotalRow total;
    total.labelField = labelField;
    total.label = label;
    total.summed = summed;
    total.fixed = fixed;
    // The hook answers 0 for the fields in `zero`; no value means that the field keeps its
    // ordinary sum. The list of names is captured by copy, so the hook does not depend on the
    // argument.
    if (!zero.isEmpty())
        total.value = [zero](const QString &field, const Decimal &) -> std::optional<Decimal> {
            if (zero.contains(field))
                return Decimal::fromInt64(0);
            return std::nullopt;
        };
    lib::appendTotalRow(*list, total);
    if (!list->isEmpty())
        list->first();
}

void LabourCostForm::searched(data::DataSet *list)
{
    ShowRecordCount(RecordCount, list, this, nullptr, false);
    SetButtonState();
}
