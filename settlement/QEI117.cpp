/*
 * Keeps an employee's home rental contracts in QE027MS, where one line holds a monthly rent, a
 * private loan and a lease side by side. Three column tables describe these parts, and the
 * constructor, the select, the write list and the date masks all walk them. The kind of a column
 * decides its width, format, mask and how it is read and written. The type of home stands apart:
 * its combo isn't bound to the dataset, so LineValue supplies its value on saving.
 */
#include "settlement/QEI117.h"

#include "framework/forms/FormBuilder.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Grid.h"

using namespace insa;
using forms::Builder;

namespace {

// A contract column: its caption on the input panel and in the list, and its kind.
enum class HousingKind { Text, Date, Amount, Resident };
struct HousingColumn
{
    const char *column, *caption, *title;
    HousingKind kind;
};
// The order within a table is the order on the input panel, in the list and in the SQL.
const HousingColumn kRent[] = { { "MONT_NAME", "임대인성명", "임대인성명", HousingKind::Text },
    { "MONT_RESI_NO", "주민등록번호", "임대인주민등록번호", HousingKind::Resident },
    { "MONT_ADDRESS", "주소", "계약서상주소지", HousingKind::Text },
    { "MONT_FROM_DATE", "계약시작일", "계약시작일", HousingKind::Date },
    { "MONT_TO_DATE", "계약종료일", "계약종료일", HousingKind::Date },
    { "MONT_AMT", "월세액", "월세액", HousingKind::Amount },
    { "MONT_DAMT", "공제금액", "공제금액", HousingKind::Amount },
    { "HOUSE_SPACE", "주택계약면적", "주택계약면적", HousingKind::Text } };
const HousingColumn kLoan[] = { { "LENDER_NAME", "대주(大主)", "대주성명", HousingKind::Text },
    { "LENDER_RESI_NO", "대주주민번호", "대주주민번호", HousingKind::Resident },
    { "LENDER_FROM_DATE", "계약시작일", "계약시작일", HousingKind::Date },
    { "LENDER_TO_DATE", "계약종료일", "계약종료일", HousingKind::Date },
    { "LENDER_RATE", "차입금이자율", "차입금이자율", HousingKind::Text },
    { "LENDER_TOT_AMT", "상환액계", "원리금상환액계", HousingKind::Amount },
    { "LENDER_AMT", "원금", "원금", HousingKind::Amount }, { "LENDER_INTEREST", "이자", "이자", HousingKind::Amount },
    { "LENDER_DAMT", "공제금액", "공제금액", HousingKind::Amount } };
const HousingColumn kLease[] = { { "LESSOR_NAME", "임대인성명", "임대인", HousingKind::Text },
    { "LESSOR_RESI_NO", "임대인주민번호", "임대인주민등록번호", HousingKind::Resident },
    { "LESSOR_ADDRESS", "계약서상주소지", "임대차 계약주소", HousingKind::Text },
    { "LESSOR_FROM_DATE", "계약시작일", "계약시작일", HousingKind::Date },
    { "LESSOR_TO_DATE", "계약종료일", "계약종료일", HousingKind::Date },
    { "LESSOR_DEPOSIT", "전세보증금", "전세보증금", HousingKind::Amount } };

// The count is stored beside the pointer because the array's size is lost once it is held as a
// pointer.
const struct
{
    const char *group, *title;
    const HousingColumn *columns;
    size_t count;
} kHousingGroups[] = {
    { "grpRent", "월세관련", kRent, std::size(kRent) },
    { "grpLoan", "거주자간 주택임차 차입금자료 (금전소비대차 계약 내용)", kLoan, std::size(kLoan) },
    { "grpLease", "임대차 계약 내용", kLease, std::size(kLease) },
};

// The position is the stored code: 단독주택 is 1 and 기타 is 7. Inserting or reordering items would
// change what saved lines mean, so a new type can only go at the end.
const char *const kHouseTypes[] = { "단독주택", "다가구", "다세대주택", "연립주택", "아파트", "오피스텔", "기타" };

// Visits the rent, loan and lease columns in that order, 23 in all, so every caller sees the same
// sequence.
template <class F> void eachHousingColumn(F f)
{
    for (const auto &g : kHousingGroups)
        for (size_t i = 0; i < g.count; ++i)
            f(g.columns[i]);
}

} // namespace

TfrmQEI117::TfrmQEI117(QWidget *parent)
    : TfrmYearEndLines(QStringLiteral("QE027MS"), QStringLiteral("SEQ_NO"), parent)
{
    setObjectName(QStringLiteral("frmQEI117"));
    setWindowTitle(QStringLiteral("연말정산 주택임차 명세"));
    QVector<widgets::GridColumn> columns { { QStringLiteral("SEQ_NO"), QStringLiteral("일련번호"), 55 } };
    // The contract area is left out of the list only; it still has an input box and is read and
    // written with the rest.
    eachHousingColumn([&](const HousingColumn &c) {
        if (qstrcmp(c.column, "HOUSE_SPACE") == 0)
            return;
        const bool amount = c.kind == HousingKind::Amount;
        columns.append({ QLatin1String(c.column), QString::fromUtf8(c.title), amount ? 90 : 100,
            amount ? QStringLiteral("#,##0") : QString() });
    });
    BuildLists(QStringLiteral("rdgQE116MS"), columns);

    panInput->setMinimumWidth(340);
    QWidget *area = ScrollingInput();
    Builder in(area, static_cast<QVBoxLayout *>(area->layout()));
    in.captionWidth(100);
    dedSEQ_NO
        = in.dbEdit(QStringLiteral("dedSEQ_NO"), QStringLiteral("일련번호"), cdsDef, QStringLiteral("SEQ_NO"), 60);
    for (const auto &g : kHousingGroups) {
        Builder group = Group(in, QLatin1String(g.group), QString::fromUtf8(g.title), 100);
        for (size_t i = 0; i < g.count; ++i) {
            const HousingColumn &c = g.columns[i];
            // The name "ded" plus the column is what the findChild call at the end looks for.
            auto *edit = group.dbEdit(QStringLiteral("ded") + QLatin1String(c.column), QString::fromUtf8(c.caption),
                cdsDef, QLatin1String(c.column), c.kind == HousingKind::Text ? 180 : 120);
            if (c.kind == HousingKind::Resident)
                edit->setToolTip(QStringLiteral("(숫자만입력)"));
        }
        // The combo goes below the rent columns, inside their group box.
        if (qstrcmp(g.group, "grpRent") == 0) {
            forms::CodeItems types;
            // The size before the append gives the code, so the first item gets "1" and the
            // seventh "7". There is no empty item.
            for (const char *type : kHouseTypes)
                types.append({ QString::fromUtf8(type), QString::number(types.size() + 1) });
            cmbWork_Kind = group.combo(QStringLiteral("cmbWork_Kind"), QStringLiteral("주택유형"), types, 120);
        }
    }
    in.layout()->addStretch(1);
    dedMONT_NAME = findChild<widgets::DBEdit *>(QStringLiteral("dedMONT_NAME"));
}

QString TfrmQEI117::LineSelectSQL() const
{
    // The combo of the type of home shows WORK_KIND.
    QStringList columns { QStringLiteral("L.SEQ_NO"), QStringLiteral("L.HOUSE_TYPE"),
        QStringLiteral("L.HOUSE_TYPE WORK_KIND") };
    eachHousingColumn([&](const HousingColumn &c) {
        const QString column = QLatin1String(c.column);
        // The function's result takes the column's own name, as in "FN_ZA010MS_04(L.MONT_RESI_NO)
        // MONT_RESI_NO", so the input box and the list find the field as if it had been read
        // directly.
        columns << (c.kind == HousingKind::Resident ? QStringLiteral("FN_ZA010MS_04(L.%1) %1").arg(column)
                                                    : QStringLiteral("L.") + column);
    });
    return columns.join(QStringLiteral(", "));
}

// WORK_KIND is missing because it is just a second name for HOUSE_TYPE in the select. The flag
// marks the resident numbers, the same columns that the select passes through its function, so the
// two must be changed together.
QList<TfrmYearEndLines::LineColumn> TfrmQEI117::LineColumns() const
{
    QList<LineColumn> columns { { QStringLiteral("SEQ_NO") }, { QStringLiteral("HOUSE_TYPE") } };
    eachHousingColumn([&](const HousingColumn &c) {
        columns.append({ QLatin1String(c.column), c.kind == HousingKind::Resident });
    });
    return columns;
}

QString TfrmQEI117::LineValue(const QString &column) const
{
    // The type of home is the chosen item's position from 1; no choice writes "0".
    if (column == u"HOUSE_TYPE")
        return cmbWork_Kind->currentIndex() < 0 ? QStringLiteral("0") : cmbWork_Kind->code();
    // The contract columns and SEQ_NO take the base's value.
    return TfrmYearEndLines::LineValue(column);
}

void TfrmQEI117::LinesLoaded()
{
    // Only date columns get the mask, and a column the dataset doesn't have is passed over.
    eachHousingColumn([&](const HousingColumn &c) {
        data::Field *field = cdsDef->findField(QLatin1String(c.column));
        if (field && c.kind == HousingKind::Date)
            field->setEditMask(QStringLiteral("9999-99-99;1;_"));
    });
}

void TfrmQEI117::DoAdd()
{
    TfrmYearEndLines::DoAdd();
    // The base may not have started a new line, so the mode is checked first. Index 1 is the
    // second item, 다가구, which is saved as "2" unless the user picks another.
    if (Mode == 3)
        cmbWork_Kind->setCurrentIndex(1);
}

// The landlord's name comes first in every mode, unlike a form that starts at the line number.
QWidget *TfrmQEI117::FirstInput() const
{
    return dedMONT_NAME;
}
