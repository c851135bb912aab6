/*
 * Checks how texts become typed cells for an export, comparing whole Cell values so that both kind
 * and content must match. Single texts go through gridCell and numberFieldCell, which differ on
 * empty input. Column kinds are then derived from a data type and display format, and a mixed row
 * shows those kinds applied cell by cell.
 */
#include "platform/office/Sheet.h"

#include <gtest/gtest.h>

using namespace insa::office;

namespace {

struct CellCase
{
    // Becomes the test name's suffix, so it must be unique and hold only ASCII letters, digits or
    // underscores.
    const char *name;
    QString text;
    Cell expected;
};

class GridCellRule : public ::testing::TestWithParam<CellCase>
{
};

TEST_P(GridCellRule, NumberOnlyWhenTheWholeTextReadsAsOne)
{
    EXPECT_EQ(gridCell(GetParam().text), GetParam().expected);
}

// Blanks count differently by place: "  42" gives 42, but "42 " stays text with its blank kept.
// "1E3" becomes 1000, while "inf" stays text.
INSTANTIATE_TEST_SUITE_P(Cases, GridCellRule,
    ::testing::Values(
        CellCase { "thousandsSeparatorIsText", QStringLiteral("1,234"), Cell::makeText(QStringLiteral("1,234")) },
        CellCase { "decimal", QStringLiteral("1234.5"), Cell::makeNumber(1234.5) },
        CellCase { "leadingBlanks", QStringLiteral("  42"), Cell::makeNumber(42) },
        CellCase { "trailingBlank", QStringLiteral("42 "), Cell::makeText(QStringLiteral("42 ")) },
        CellCase { "innerBlank", QStringLiteral("1 2"), Cell::makeText(QStringLiteral("1 2")) },
        CellCase { "negative", QStringLiteral("-3"), Cell::makeNumber(-3) },
        CellCase { "exponent", QStringLiteral("1E3"), Cell::makeNumber(1000) },
        CellCase { "empty", QString(), Cell::makeText(QString()) },
        CellCase { "date", QStringLiteral("2024-03-05"), Cell::makeText(QStringLiteral("2024-03-05")) },
        CellCase { "infinity", QStringLiteral("inf"), Cell::makeText(QStringLiteral("inf")) },
        CellCase { "hangul", QStringLiteral("홍길동"), Cell::makeText(QStringLiteral("홍길동")) }),
    [](const auto &info) { return std::string(info.param.name); });

TEST(NumberField, EmptyIsZeroAndNonNumbersAreKeptAsText)
{
    // An empty number field gives 0, whereas gridCell keeps an empty text as text.
    EXPECT_EQ(numberFieldCell(QString()), Cell::makeNumber(0));
    EXPECT_EQ(numberFieldCell(QStringLiteral("2500000")), Cell::makeNumber(2500000));
    EXPECT_EQ(numberFieldCell(QStringLiteral("-0.045")), Cell::makeNumber(-0.045));
    EXPECT_EQ(numberFieldCell(QStringLiteral("N/A")), Cell::makeText(QStringLiteral("N/A")));
}

TEST(GridColumn, NumberTypesWithoutMinusInTheFormatAreNumbers)
{
    // A minus anywhere in the format makes even a number type Text, including one that stands only
    // in the negative section, as in "#,##0;-#,##0". Byte is Text even with an empty format.
    const struct
    {
        GridDataType type;
        const char *format;
        ColumnKind kind;
    } cases[] = {
        { GridDataType::Long, "#,##0", ColumnKind::Number },
        { GridDataType::Float, "", ColumnKind::Number },
        { GridDataType::Short, "", ColumnKind::Number },
        { GridDataType::Small, "", ColumnKind::Number },
        { GridDataType::Word, "", ColumnKind::Number },
        { GridDataType::Byte, "", ColumnKind::Text },
        { GridDataType::Other, "", ColumnKind::Text },
        { GridDataType::Long, "####-##-##", ColumnKind::Text },
        { GridDataType::Float, "#,##0;-#,##0", ColumnKind::Text },
    };
    for (const auto &c : cases)
        EXPECT_EQ(gridColumnKind(c.type, QString::fromLatin1(c.format)), c.kind) << c.format;
}

TEST(Sheet, RowsFollowTheColumnKinds)
{
    // Four texts meet three kinds: "0012" keeps its zeros as Text, the empty Number becomes 0,
    // Detect leaves "1,234" as text, and "7", which has no kind, stays text.
    Sheet sheet;
    sheet.appendRow({ QStringLiteral("0012"), QString(), QStringLiteral("1,234"), QStringLiteral("7") },
        { ColumnKind::Text, ColumnKind::Number, ColumnKind::Detect });
    EXPECT_EQ(sheet.rows.at(0),
        (QList<Cell> { Cell::makeText(QStringLiteral("0012")), Cell::makeNumber(0),
            Cell::makeText(QStringLiteral("1,234")), Cell::makeText(QStringLiteral("7")) }));
}

TEST(Sheet, TitleJoinsCaptionAndSubtitle)
{
    // The " - " separator appears only when there is a subtitle.
    EXPECT_EQ(exportTitle(QStringLiteral("사원조회"), QStringLiteral("재직")), QStringLiteral("사원조회 - 재직"));
    EXPECT_EQ(exportTitle(QStringLiteral("사원조회"), QString()), QStringLiteral("사원조회"));
}

} // namespace
