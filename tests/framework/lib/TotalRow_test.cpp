/*
 * Checks the total row appended to a data set and the marks shown for Y/N flags. The total tests
 * build an in-memory data set with list(), fill it with add() and call appendTotalRow. They then
 * read the fields directly, which works because the appended total row is the current record after
 * the call. The mark test compares the SQL form of a mark with the one shown in an edit control.
 */
#include "framework/lib/FlagMark.h"
#include "framework/lib/TotalRow.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Controls.h"

#include <gtest/gtest.h>

using namespace insa;

namespace {

std::unique_ptr<data::DataSet> list()
{
    auto ds = std::make_unique<data::DataSet>();
    ds->addField(QStringLiteral("SORT_ORD"), data::FieldType::Integer);
    ds->addField(QStringLiteral("DEPT_CODE"), data::FieldType::String, 4);
    ds->addField(QStringLiteral("R_NAME"), data::FieldType::String, 50);
    ds->addField(QStringLiteral("EMP_CNT"), data::FieldType::Integer);
    ds->addField(QStringLiteral("PAY_AMT"), data::FieldType::LargeInt);
    ds->addField(QStringLiteral("DAYS"), data::FieldType::Float);
    ds->addField(QStringLiteral("RATE"), data::FieldType::Bcd);
    ds->createDataSet();
    return ds;
}

// R_NAME and RATE are left unset, so whatever the total row holds in them comes from
// appendTotalRow alone.
void add(data::DataSet &ds, int sort, const char *dept, qint64 count, qint64 amount, const char *days)
{
    ds.append();
    ds.fieldByName(QStringLiteral("SORT_ORD")).setAsInteger(sort);
    ds.fieldByName(QStringLiteral("DEPT_CODE")).setAsString(QLatin1String(dept));
    ds.fieldByName(QStringLiteral("EMP_CNT")).setAsInteger(count);
    ds.fieldByName(QStringLiteral("PAY_AMT")).setAsInteger(amount);
    ds.fieldByName(QStringLiteral("DAYS")).setAsString(QLatin1String(days));
    ds.post();
}

// Sums that floating point gets wrong: amounts beyond 2^53 and tenths of days.
TEST(TotalRowTest, SumsExactlyAndSortsLast)
{
    auto ds = list();
    // 9007199254740993 is 2^53 + 1, which a double cannot hold. Adding the 2 and the 0 of the
    // other rows must give exactly 9007199254740995.
    add(*ds, 1, "1100", 3, 9007199254740993, "0.1");
    add(*ds, 2, "2200", 2, 2, "0.2");
    add(*ds, 3, "3300", 0, 0, "14.5");
    lib::TotalRow total;
    total.labelField = QStringLiteral("R_NAME");
    total.summed = { QStringLiteral("EMP_CNT"), QStringLiteral("PAY_AMT"), QStringLiteral("DAYS") };
    ASSERT_TRUE(lib::appendTotalRow(*ds, total));
    EXPECT_EQ(ds->recordCount(), 4);
    EXPECT_EQ(ds->fieldByName(QStringLiteral("R_NAME")).asString(), "합계");
    // 999 and "ZZZZ" are filled in without being asked for. They keep the total below these rows
    // when the list is sorted ascending by either field.
    EXPECT_EQ(ds->fieldByName(QStringLiteral("SORT_ORD")).asInteger(), 999);
    EXPECT_EQ(ds->fieldByName(QStringLiteral("DEPT_CODE")).asString(), "ZZZZ");
    EXPECT_EQ(ds->fieldByName(QStringLiteral("EMP_CNT")).asInteger(), 5);
    EXPECT_EQ(ds->fieldByName(QStringLiteral("PAY_AMT")).asInteger(), 9007199254740995);
    EXPECT_EQ(ds->fieldByName(QStringLiteral("DAYS")).asDecimal().toString(), "14.8");
    EXPECT_TRUE(ds->fieldByName(QStringLiteral("RATE")).isNull()); // not summed
}

// Days shown with decimals but totalled as whole numbers: each row rounded half away from zero
// (2 + 1 + 14), not the exact sum rounded (16.4).
TEST(TotalRowTest, AddsWholeRowValues)
{
    auto ds = list();
    add(*ds, 1, "1100", 1, 1, "1.5");
    add(*ds, 2, "2200", 1, 1, "0.5");
    add(*ds, 3, "3300", 1, 1, "14.4");
    lib::TotalRow total;
    // The lower-case name must still find the field DAYS. Since summed stays empty, the other
    // numeric fields are totalled as well, which the EMP_CNT check below confirms.
    total.wholeRows = { QStringLiteral("days") };
    ASSERT_TRUE(lib::appendTotalRow(*ds, total));
    EXPECT_EQ(ds->fieldByName(QStringLiteral("DAYS")).asDecimal().toString(), "17");
    EXPECT_EQ(ds->fieldByName(QStringLiteral("EMP_CNT")).asInteger(), 3);
}

TEST(TotalRowTest, EveryNumericFieldByDefaultGivenValuesAndNoneWhenEmpty)
{
    auto ds = list();
    lib::TotalRow total;
    total.labelField = QStringLiteral("R_NAME");
    // Without rows there is nothing to total: the call returns false and adds no record.
    EXPECT_FALSE(lib::appendTotalRow(*ds, total));
    EXPECT_EQ(ds->recordCount(), 0);

    add(*ds, 1, "1100", 3, 100, "1.5");
    add(*ds, 2, "2200", 4, 200, "0.5");
    total.label = QStringLiteral("대상인원");
    // A fixed value takes the place of the "ZZZZ" that the field would get otherwise.
    total.fixed.insert(QStringLiteral("DEPT_CODE"), QStringLiteral("ZZZY"));
    // The callback receives the finished sum of a field and may replace it; nullopt keeps the sum.
    // EMP_CNT becomes 3 + 4 + 10 = 17, while PAY_AMT stays 100 + 200 = 300.
    total.value = [](const QString &field, const Decimal &sum) -> std::optional<Decimal> {
        if (field == u"EMP_CNT")
            return sum + Decimal::fromInt64(10);
        return std::nullopt;
    };
    ASSERT_TRUE(lib::appendTotalRow(*ds, total));
    EXPECT_EQ(ds->fieldByName(QStringLiteral("R_NAME")).asString(), "대상인원");
    EXPECT_EQ(ds->fieldByName(QStringLiteral("DEPT_CODE")).asString(), "ZZZY");
    EXPECT_EQ(ds->fieldByName(QStringLiteral("SORT_ORD")).asInteger(), 999); // never summed
    EXPECT_EQ(ds->fieldByName(QStringLiteral("EMP_CNT")).asInteger(), 17);
    EXPECT_EQ(ds->fieldByName(QStringLiteral("PAY_AMT")).asInteger(), 300);
    EXPECT_EQ(ds->fieldByName(QStringLiteral("DAYS")).asDecimal().toString(), "2");
}

TEST(FlagMarkTest, MarksAndTheirColour)
{
    EXPECT_EQ(
        lib::flagMarkSql(QStringLiteral("W.TEAM_APPR_YN")), "CASE WHEN W.TEAM_APPR_YN = 'Y' THEN 'Ｏ' ELSE 'Ｘ' END");
    // The column form derives both names from one stem: AFF_APPR reads the flag AFF_APPR_YN and
    // names the result AFF_APPR_OX.
    EXPECT_EQ(lib::flagMarkColumnSql(QStringLiteral("Q"), QStringLiteral("AFF_APPR")),
        "CASE WHEN Q.AFF_APPR_YN = 'Y' THEN 'Ｏ' ELSE 'Ｘ' END AFF_APPR_OX");
    const struct
    {
        // An empty or unknown flag gives no mark here, whereas the ELSE branch of the SQL form
        // marks everything except 'Y' with 'Ｘ'.
        const char *yn, *mark;
    } cases[] = { { "Y", "Ｏ" }, { "N", "Ｘ" }, { "", "" }, { "X", "" } };
    widgets::Edit edit;
    for (const auto &c : cases) {
        EXPECT_EQ(lib::flagMark(QLatin1String(c.yn)), QString::fromUtf8(c.mark)) << c.yn;
        lib::showFlagMark(&edit, QLatin1String(c.yn));
        EXPECT_EQ(edit.text(), QString::fromUtf8(c.mark));
        // The same edit serves all the cases, so the empty flag after "N" also proves that the
        // colour is taken back.
        EXPECT_EQ(edit.palette().color(QPalette::Base) == lib::kMarkNoColor, QByteArray(c.yn) == "N") << c.yn;
    }
}

} // namespace
