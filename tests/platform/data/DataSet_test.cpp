/*
 * Exercises the in-memory dataset: its edit states, events, hooks, sorting, searching, cursors and
 * display text, and then its filling from a query. The fixture builds three posted rows, returns
 * to the first and only then starts to log signals in events, so a test sees just what its own
 * steps caused. Row order is read through a cloned cursor, which leaves the cursor under test
 * where it is. The number format functions are tested apart from any dataset, and the query test
 * uses a database table for field kinds, sizes and nulls.
 */
#include "platform/data/DataSet.h"
#include "platform/data/Errors.h"
#include "platform/data/Format.h"
#include "platform/db/Query.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TestDatabase.h"

#include <functional>
#include <gtest/gtest.h>

using namespace insa::data;

namespace {

// Three rows: (A, 가, 300), (B, 나, 100), (C, 다, 200).
class DataSetTest : public ::testing::Test
{
protected:
    // Also called by hand between the cases of StatesAndEvents, so it relies on a dataset that is
    // closed and has no fields or connections.
    void SetUp() override
    {
        ds.setObjectName("cdsTest");
        ds.addField("CODE", FieldType::String, 4);
        ds.addField("NAME", FieldType::String, 20);
        ds.addField("AMT", FieldType::LargeInt);
        ds.createDataSet();
        const QList<QVariantList> rows { { "A", "가", 300 }, { "B", "나", 100 }, { "C", "다", 200 } };
        for (const QVariantList &r : rows) {
            ds.append();
            for (int i = 0; i < 3; ++i)
                ds.field(i).setValue(r.at(i));
            ds.post();
        }
        ds.first();
        // Connected after the rows are filled, so the log leaves out the signals of the filling.
        const QList<QPair<QString, void (DataSet::*)()>> signals_ { { "afterScroll", &DataSet::afterScroll },
            { "afterInsert", &DataSet::afterInsert }, { "afterEdit", &DataSet::afterEdit },
            { "afterPost", &DataSet::afterPost }, { "afterCancel", &DataSet::afterCancel },
            { "afterDelete", &DataSet::afterDelete } };
        for (const auto &s : signals_) {
            const QString name = s.first;
            QObject::connect(&ds, s.second, &ds, [this, name] { events << name; });
        }
    }

    QString codes()
    {
        QStringList out;
        auto clone = ds.cloneCursor();
        for (clone->first(); !clone->eof(); clone->next())
            out << clone->fieldByName("CODE").asString();
        return out.join(u',');
    }

    DataSet ds;
    QStringList events;
};

TEST_F(DataSetTest, StatesAndEvents)
{
    using Op = std::function<void(DataSet &)>;
    auto setName = [](const QString &v) { return Op([v](DataSet &d) { d.fieldByName("NAME").setAsString(v); }); };
    // Each case starts on row A. An inserted row counts only once it is posted, so the open insert
    // still reports 3 rows while NAME already reads the new text. Cancelling an append returns to
    // A and scrolls once more, and a move during an edit posts first.
    const struct Case
    {
        const char *name;
        QList<Op> ops;
        DataSet::State state;
        int count;
        QString currentName;
        QStringList events;
    } cases[] = {
        { "append and post", { [](DataSet &d) { d.append(); }, setName("라"), [](DataSet &d) { d.post(); } },
            DataSet::State::Browse, 4, "라", { "afterInsert", "afterScroll", "afterPost" } },
        { "append and cancel", { [](DataSet &d) { d.append(); }, setName("라"), [](DataSet &d) { d.cancel(); } },
            DataSet::State::Browse, 3, "가", { "afterInsert", "afterScroll", "afterCancel", "afterScroll" } },
        { "insert stays open", { [](DataSet &d) { d.insert(); }, setName("라") }, DataSet::State::Insert, 3, "라",
            { "afterInsert", "afterScroll" } },
        { "edit and post", { [](DataSet &d) { d.edit(); }, setName("바"), [](DataSet &d) { d.post(); } },
            DataSet::State::Browse, 3, "바", { "afterEdit", "afterPost" } },
        { "edit and cancel", { [](DataSet &d) { d.edit(); }, setName("바"), [](DataSet &d) { d.cancel(); } },
            DataSet::State::Browse, 3, "가", { "afterEdit", "afterCancel" } },
        { "moving posts the edit", { [](DataSet &d) { d.edit(); }, setName("바"), [](DataSet &d) { d.next(); } },
            DataSet::State::Browse, 3, "나", { "afterEdit", "afterPost", "afterScroll" } },
        { "delete", { [](DataSet &d) { d.deleteRecord(); } }, DataSet::State::Browse, 2, "나",
            { "afterDelete", "afterScroll" } },
        { "next at the end stays", { [](DataSet &d) { d.last(); }, [](DataSet &d) { d.next(); } },
            DataSet::State::Browse, 3, "다", { "afterScroll", "afterScroll" } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ds.close();
        ds.clearFields();
        // Without this the next SetUp would connect a second set of slots and every event would be
        // logged twice.
        QObject::disconnect(&ds, nullptr, nullptr, nullptr);
        SetUp();
        events.clear();
        for (const Op &op : c.ops)
            op(ds);
        EXPECT_EQ(ds.state(), c.state);
        EXPECT_EQ(ds.recordCount(), c.count);
        EXPECT_EQ(ds.fieldByName("NAME").asString(), c.currentName);
        EXPECT_EQ(events, c.events);
    }
}

TEST_F(DataSetTest, RefusalsLeaveTheRowsAlone)
{
    // In Browse state a field refuses writes; edit, insert or append has to come first.
    EXPECT_THROW(ds.fieldByName("NAME").setAsString("x"), DataSetError);
    EXPECT_THROW(ds.fieldByName("NOPE"), DataSetError);
    ds.setBeforeDelete([](DataSet &) { throw std::runtime_error("stop"); });
    EXPECT_THROW(ds.deleteRecord(), std::runtime_error);
    EXPECT_EQ(ds.recordCount(), 3);
    ds.setBeforePost([](DataSet &d) {
        if (d.fieldByName("NAME").isNull())
            throw std::runtime_error("name");
    });
    // The new row has no NAME, so the hook throws from within post. The row must stay in Insert
    // state, where it can still be corrected or cancelled.
    ds.append();
    EXPECT_THROW(ds.post(), std::runtime_error);
    EXPECT_EQ(ds.state(), DataSet::State::Insert);
    ds.cancel();
    ds.edit();
    EXPECT_THROW(ds.fieldByName("AMT").setAsString("12a"), ConvertError);
    EXPECT_TRUE(events.filter("afterDelete").isEmpty());
}

TEST_F(DataSetTest, SortingLocateAndClone)
{
    // Amounts 100, 200 and 300 belong to B, C and A.
    ds.setIndexFieldNames("AMT");
    EXPECT_EQ(codes(), "B,C,A");
    EXPECT_EQ(ds.fieldByName("CODE").asString(), "A") << "the cursor stays on its record";
    ds.setIndexFieldNames("AMT DESC");
    EXPECT_EQ(codes(), "A,C,B");
    // A posted change moves the row to its place in the order.
    ASSERT_TRUE(ds.locate("CODE", { "B" }));
    ds.edit();
    // 1000 is above A's 300, so under AMT DESC row B moves from last to first and the cursor goes
    // with it to record 1.
    ds.fieldByName("AMT").setAsInteger(1000);
    ds.post();
    EXPECT_EQ(codes(), "B,A,C");
    EXPECT_EQ(ds.recNo(), 1);
    // Every named field has to match in the same row: A and 나 both exist, but in different rows.
    EXPECT_FALSE(ds.locate("CODE;NAME", { "A", "나" }));
    EXPECT_TRUE(ds.locate("CODE;NAME", { "A", "가" }));

    auto clone = ds.cloneCursor();
    clone->last();
    EXPECT_EQ(clone->fieldByName("CODE").asString(), "C");
    EXPECT_EQ(ds.fieldByName("CODE").asString(), "A");
    ds.close();
    EXPECT_EQ(clone->recordCount(), 3) << "a clone keeps the rows it shares";
}

TEST_F(DataSetTest, DisplayFormats)
{
    ds.fieldByName("AMT").setDisplayFormat("#,##0");
    ds.last();
    ds.edit();
    ds.fieldByName("AMT").setAsString("1,234,567");
    EXPECT_EQ(ds.fieldByName("AMT").asInteger(), 1234567);
    EXPECT_EQ(ds.fieldByName("AMT").displayText(), "1,234,567");
    EXPECT_EQ(ds.fieldByName("AMT").asString(), "1234567");
    // A null shows as empty text, although this picture shows a zero as 0.
    ds.fieldByName("AMT").clear();
    EXPECT_EQ(ds.fieldByName("AMT").displayText(), "");
}

TEST(Format, PictureFormats)
{
    // A 0 in the picture forces a digit and a # shows one only if needed, so #,##0 turns zero into
    // 0 and #,### into nothing. Halves round away from zero: -1234.5 gives -1,235 and 0.125 gives
    // 0.13.
    const struct
    {
        const char *format;
        double value;
        const char *text;
    } cases[] = {
        { "#,##0", 1234567, "1,234,567" },
        { "#,##0", 0, "0" },
        { "#,##0", -1234.5, "-1,235" },
        { "#,##0.#0", 1234.5, "1,234.50" },
        { "#,##0.00", 0.125, "0.13" },
        { "0.0", 3, "3.0" },
        { "#,###", 0, "" },
        { "#,##0원", 5000, "5,000원" },
        { "#,##0.##", 2.5, "2.5" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatNumber(c.format, c.value), c.text) << c.format << " " << c.value;
    EXPECT_EQ(formatNumberText("#,##0", "123456789012345"), "123,456,789,012,345");
    EXPECT_EQ(stripNumberText("1,234 567"), "1234567");
}

class DataSetQueryTest : public insa::test::DbTest
{
};

TEST_F(DataSetQueryTest, OpensFromAQueryWithKindsAndSizes)
{
    exec("CREATE TABLE ZT_DS (CODE VARCHAR(6) NOT NULL PRIMARY KEY, CNT INTEGER, AMT NUMERIC(15), RATE NUMERIC(9,4))");
    exec("INSERT INTO ZT_DS (CODE, CNT, AMT, RATE) VALUES ('X1', 3, 1234567, 0.045)");
    exec("INSERT INTO ZT_DS (CODE, CNT, AMT, RATE) VALUES ('X2', NULL, NULL, NULL)");
    // The order puts X1 first, the row the cursor stands on after open; X2 holds the nulls.
    insa::db::Query q(db(), "SELECT CODE, CNT, AMT, RATE FROM ZT_DS ORDER BY CODE");
    q.exec();
    DataSet ds;
    ds.open(q);
    ASSERT_EQ(ds.fieldNames(), QStringList({ "CODE", "CNT", "AMT", "RATE" }));
    EXPECT_EQ(ds.fieldByName("CODE").type(), FieldType::String);
    EXPECT_EQ(ds.fieldByName("CODE").size(), 6);
    EXPECT_EQ(ds.fieldByName("CNT").type(), FieldType::LargeInt);
    EXPECT_TRUE(ds.fieldByName("AMT").isNumeric());
    EXPECT_EQ(ds.fieldByName("RATE").type(), FieldType::FmtBcd);
    EXPECT_EQ(ds.recordCount(), 2);
    EXPECT_EQ(ds.fieldByName("AMT").asInteger(), 1234567);
    // A scale of 4 stores 0.0450 on PostgreSQL; the text comes without the padding zero.
    EXPECT_EQ(ds.fieldByName("RATE").asString(), "0.045");
    ds.next();
    EXPECT_TRUE(ds.fieldByName("CNT").isNull());
    EXPECT_EQ(ds.fieldByName("AMT").asString(), "");
}

} // namespace
