/*
 * Opens the department tree of a look-up button on a small dated chart and checks the nodes shown,
 * the values returned and the modal result. SetUp loads kChart into the table; a test then sets
 * RefeDate, which selects the chart version, queues an answer for the dialog and clicks. The
 * answer works on the open window: tree() turns it into indented lines and pick() chooses a node
 * by its position. Anything needed after the click has to be copied out inside the answer.
 */
#include "framework/lookup/DeptBtn.h"
#include "platform/data/DataSet.h"
#include "tests/framework/lookup/LookupFixture.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace insa;

namespace {

// One department in one date range. affYn may be null and is then stored as SQL NULL. rCode
// strings together the four-digit codes from the root down, so its length is four times lvl: 2110
// at level 4 has 0000 2000 2100 2110.
struct Row
{
    const char *bgn, *end, *code, *name, *affYn;
    int lvl, sort;
    const char *rCode;
};

// Two chart versions: in 2020 the HR team (1100) belongs to management support (1000), from 2021
// on to sales (2000). Sales also has a department that carries no staff ('N') with a team below
// it, and a second department named "인사팀" (2200) with no affiliation flag at all.
const Row kChart[] = {
    { "2020-01-01", "2020-12-31", "0000", "회사", "Y", 1, 1, "0000" },
    { "2020-01-01", "2020-12-31", "1000", "경영지원", "Y", 2, 2, "00001000" },
    { "2020-01-01", "2020-12-31", "1100", "인사팀", "Y", 3, 3, "000010001100" },
    { "2020-01-01", "2020-12-31", "2000", "영업", "Y", 2, 4, "00002000" },
    { "2021-01-01", "2100-01-01", "0000", "회사", "Y", 1, 1, "0000" },
    { "2021-01-01", "2100-01-01", "1000", "경영지원", "Y", 2, 2, "00001000" },
    { "2021-01-01", "2100-01-01", "2000", "영업", "Y", 2, 3, "00002000" },
    { "2021-01-01", "2100-01-01", "1100", "인사팀", "Y", 3, 4, "000020001100" },
    { "2021-01-01", "2100-01-01", "2100", "영업지원", "N", 3, 5, "000020002100" },
    { "2021-01-01", "2100-01-01", "2110", "영업관리", "Y", 4, 6, "0000200021002110" },
    { "2021-01-01", "2100-01-01", "2200", "인사팀", nullptr, 3, 7, "000020002200" },
};

class DeptBtnTest : public test::LookupFixture<test::DbTest, TDeptBtn>
{
protected:
    void SetUp() override
    {
        LookupFixture::SetUp();
        db::Query q(db(),
            QStringLiteral(
                "INSERT INTO QA160MS_DATE (BGN_DATE, END_DATE, DEPT_CODE, DEPT_NAME, MAN_DEPT_CODE, MAN_DEPT_NAME,"
                " DEPT_TYPE, DEPT_AFF_YN, LVL, SORT_ORD, L_NAME, R_CODE, R_NAME)"
                " VALUES (:pBGN, :pEND, :pCODE, :pNAME, :pMAN_CODE, :pMAN_NAME, '2', :pAFF, :pLVL, :pSORT, :pLNAME, "
                ":pRCODE,"
                " :pRNAME)"));
        for (const Row &r : kChart) {
            const QString name = QString::fromUtf8(r.name);
            // The derived columns get texts of their own, so that a mix-up of columns shows in the
            // returned values. For 2200 they are M200, 관리인사팀 and 회사－인사팀, and L_NAME gets two
            // leading spaces for level 3.
            q.bindAll({ { "pBGN", r.bgn }, { "pEND", r.end }, { "pCODE", r.code },
                { "pMAN_CODE", QString(u'M' + QString::fromLatin1(r.code).mid(1)) }, { "pNAME", name },
                { "pMAN_NAME", QStringLiteral("관리") + name }, { "pRNAME", QStringLiteral("회사－") + name },
                { "pAFF", r.affYn ? QVariant(QString::fromLatin1(r.affYn)) : QVariant() }, { "pLVL", r.lvl },
                { "pSORT", r.sort }, { "pLNAME", QString(QString(r.lvl - 1, u' ') + name) }, { "pRCODE", r.rCode } });
            q.exec();
        }
    }

    // The tree as indented lines ("  인사팀" is a grandchild).
    static QStringList tree(const TfrmDeptQry &w)
    {
        QStringList out;
        // A std::function, because the lambda calls itself and needs a name with a known type to
        // do so.
        std::function<void(QTreeWidgetItem *, int)> walk = [&](QTreeWidgetItem *item, int depth) {
            out << QString(depth, u' ') + item->text(0);
            for (int i = 0; i < item->childCount(); ++i)
                walk(item->child(i), depth + 1);
        };
        // With no top-level items the result is an empty list, which the test of the empty tree
        // relies on.
        for (int i = 0; i < w.trvDept->topLevelItemCount(); ++i)
            walk(w.trvDept->topLevelItem(i), 0);
        return out;
    }
    // Selects the n-th node (in tree order) and presses Enter.
    static int pick(TfrmDeptQry &w, int node)
    {
        // itemBelow steps through the items as displayed, so collapsed branches would be skipped.
        // Expanding first makes the position agree with the lines of tree(). Counting starts at 0
        // for the root, and the tree needs at least node + 1 items.
        w.btnFullExp->click();
        QTreeWidgetItem *item = w.trvDept->topLevelItem(0);
        for (int i = 0; i < node; ++i)
            item = w.trvDept->itemBelow(item);
        w.trvDept->setCurrentItem(item);
        QTest::keyClick(w.trvDept, Qt::Key_Return);
        return w.result();
    }
};

TEST_F(DeptBtnTest, TreeAtTwoDatesShowsTwoParents)
{
    struct Case
    {
        QDate date;
        QStringList tree;
        QString parent;
    };
    // In 2021 the departments 2100 ('N') and 2200 (no flag) are left out. 영업관리 is level 4 in the
    // chart, but since its parent 2100 is not shown it hangs directly below 영업, at depth 2.
    const Case cases[] = {
        { QDate(2020, 6, 1), { "회사", " 경영지원", "  인사팀", " 영업" }, "경영지원" },
        { QDate(2021, 6, 1), { "회사", " 경영지원", " 영업", "  인사팀", "  영업관리" }, "영업" },
    };
    for (const Case &c : cases) {
        btn->RefeDate = c.date;
        QStringList shown;
        QString parent;
        dialogs.answerDialog([&](QDialog &d) {
            auto &w = static_cast<TfrmDeptQry &>(d);
            EXPECT_EQ(w.windowTitle(), QStringLiteral("부서검색"));
            shown = tree(w);
            const auto found = w.trvDept->findItems(QStringLiteral("인사팀"), Qt::MatchExactly | Qt::MatchRecursive);
            // If the team is missing or stands at the top, `parent` stays empty and the comparison
            // after the click fails, instead of a null pointer being followed here.
            if (!found.isEmpty() && found.first()->parent())
                parent = found.first()->parent()->text(0);
            return mrCancel;
        });
        btn->Click();
        EXPECT_EQ(shown, c.tree) << c.date.toString().toStdString();
        EXPECT_EQ(parent, c.parent);
    }
}

TEST_F(DeptBtnTest, PickReturnsTheEightValuesOfTheNodesRow)
{
    btn->RefeDate = QDate(2021, 6, 1);
    // With this set the departments without the 'Y' flag are listed as well, and 영업관리 moves back
    // below its real parent 영업지원.
    btn->DeptAcc = true;
    // Every department of the date: the 'N' department and the one without a flag too; the two
    // "인사팀" are told apart by position only.
    QStringList shown;
    dialogs.answerDialog([&](QDialog &d) {
        auto &w = static_cast<TfrmDeptQry &>(d);
        shown = tree(w);
        // Position 6 is the last line: 0 회사, 1 경영지원, 2 영업, 3 인사팀 (1100), 4 영업지원, 5 영업관리, 6 인사팀
        // (2200). The code 2200 in the result proves that the second team was taken, not the first
        // of that name.
        return pick(w, 6);
    });
    btn->Click();
    EXPECT_EQ(
        shown, (QStringList { "회사", " 경영지원", " 영업", "  인사팀", "  영업지원", "   영업관리", "  인사팀" }));
    EXPECT_EQ(btn->ModalResult, mrOk);
    // The sixth value is the missing affiliation flag: here a NULL comes back as an empty string.
    EXPECT_EQ(btn->ReturnValue,
        (QStringList { "2200", "인사팀", "M200", "관리인사팀", "2", "", "회사－인사팀", "000020002200" }));
    EXPECT_EQ(clicks, 1);
}

TEST_F(DeptBtnTest, CancelAndEmptyTreeResults)
{
    struct Case
    {
        QDate date; // invalid: never set
        int answer;
        int modalResult;
        QStringList returnValue;
    };
    // A cancelled window leaves one empty string, not an empty list. OK without a node gives eight
    // empty strings, the same number of values as for a real department.
    const Case cases[] = {
        { QDate(2021, 6, 1), mrCancel, mrCancel, { "" } },
        { QDate(), mrOk, mrOk, { "", "", "", "", "", "", "", "" } }, // 1899-12-30: no department
    };
    for (const Case &c : cases) {
        // A new button for each case, since the second one needs a RefeDate that was never
        // assigned. The host is its parent and owns it.
        auto *b = new TDeptBtn(&host);
        if (c.date.isValid())
            b->RefeDate = c.date;
        QString date;
        // Starts at -1, so that an answer that never ran is not mistaken for an empty tree.
        int nodes = -1;
        dialogs.answerDialog([&](QDialog &d) {
            auto &w = static_cast<TfrmDeptQry &>(d);
            date = w.refeDate();
            nodes = tree(w).size();
            return c.answer;
        });
        b->Click();
        EXPECT_EQ(b->ModalResult, c.modalResult);
        EXPECT_EQ(b->ReturnValue, c.returnValue);
        if (!c.date.isValid()) {
            EXPECT_EQ(date, QStringLiteral("1899-12-30"));
            EXPECT_EQ(nodes, 0);
        }
    }
}

TEST_F(DeptBtnTest, ReloadButtonAndKeys)
{
    btn->RefeDate = QDate(2020, 6, 1);
    dialogs.answerDialog([&](QDialog &d) {
        auto &w = static_cast<TfrmDeptQry &>(d);
        // Selecting a node also moves the data set to that node's row, which the next line checks
        // through DEPT_CODE.
        w.trvDept->setCurrentItem(w.trvDept->topLevelItem(0)->child(0));
        EXPECT_EQ(w.sqlDept->fieldByName("DEPT_CODE").asString(), QStringLiteral("1000"));
        w.btnReLoad->click(); // back to the first node
        EXPECT_EQ(w.trvDept->currentItem(), w.trvDept->topLevelItem(0));
        QTest::keyClick(w.trvDept, Qt::Key_Escape);
        return w.result();
    });
    btn->Click();
    EXPECT_EQ(btn->ModalResult, mrCancel);
    // The click handler runs after a cancel too, so it has to look at ModalResult.
    EXPECT_EQ(clicks, 1);
}

} // namespace
