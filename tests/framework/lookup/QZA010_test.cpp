/*
 * Works the address dialog as a user does, on a table of eight addresses. The fixture lends the
 * test connection to a data module and points the global frmZZD000 at it before any form is
 * created. Most tests create the form directly and look at its fields and grid. The last one goes
 * through PickAddress and lets scripted answers act inside the modal dialog.
 */
#include "framework/lib/DataModule.h"
#include "framework/lookup/QZA010.h"
#include "tests/support/FormDriver.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"

#include <QDialog>
#include <QTest>
#include <gtest/gtest.h>

using namespace insa;
using insa::test::FormDriver;

namespace {

class AddressPickerTest : public test::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        m_module = std::make_unique<TfrmZZD000>();
        // The module shares the test's own connection, so the dialog works on the rows inserted
        // below.
        m_module->borrowConnection(db());
        frmZZD000 = m_module.get();
        exec("INSERT INTO ZX035MS (ZIP_CODE, SEQ_NO, ADDRESS1, ADDRESS2, ADDRESS3, POST_BOX) VALUES"
             " ('56001', 1, '전라북도', '하린군', '하린읍 중앙로 1', NULL),"
             " ('56002', 2, '전라북도', '하린군', '하린읍 200%로 7', '사서함 3'),"
             " ('56003', 3, '전라북도', '하린군', '하린읍 1000로 9', NULL),"
             " ('56004', 4, '전라북도', '하린군', NULL, NULL),"
             " ('56005', 5, '전라북도', '하린군', '하린읍 중_앙길 2', NULL),"
             " ('54001', 6, '전라북도', '전주시', '완산구 중앙로 5', NULL),"
             " ('54002', 7, '전라북도', '군산시', '중앙로 8', NULL),"
             " ('06001', 8, '서울특별시', '강남구', '테헤란로 1', NULL)");
    }
    void TearDown() override
    {
        // The global pointer is cleared before its object goes, and the base comes last because
        // the module borrows its connection.
        frmZZD000 = nullptr;
        m_module.reset();
        DbTest::TearDown();
    }

    static QStringList column(const TfrmQZA010 &f, int c)
    {
        QStringList out;
        for (int r = 0; r < f.rgrGrid->rowCount(); ++r)
            out << f.rgrGrid->text(r, c);
        return out;
    }
    // Double-clicks the row as the user does.
    static void doubleClick(TfrmQZA010 &f, int row)
    {
        const QRect cell = f.rgrGrid->visualRect(f.rgrGrid->model()->index(row, 1));
        // The mouse events go to the viewport, since visualRect gives positions in its
        // coordinates. A plain click comes before the double-click, as with a real mouse.
        QTest::mouseClick(f.rgrGrid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(f.rgrGrid->viewport(), Qt::LeftButton, {}, cell.center());
    }

    test::ScriptedDialogs dialogs;
    std::unique_ptr<TfrmZZD000> m_module;
};

TEST_F(AddressPickerTest, ChoosingAProvinceListsItsCities)
{
    std::unique_ptr<TfrmQZA010> f(forms::createForm<TfrmQZA010>());
    EXPECT_EQ(f->cmbSearch1->count(), 17);
    EXPECT_EQ(f->cmbSearch1->currentText(), "전라북도");
    EXPECT_EQ(f->cmbSearch2->currentText(), "하린군");
    // The city is preset as text only; its list stays empty until a province is chosen.
    EXPECT_EQ(f->cmbSearch2->count(), 0);
    EXPECT_EQ(f->edt_search_upjang_code->maxLength(), 50);
    EXPECT_TRUE(f->bbtSave->isHidden() && f->bbtAdd->isHidden() && f->bbtDelete->isHidden());

    f->cmbSearch1Click();
    QStringList cities;
    for (int i = 0; i < f->cmbSearch2->count(); ++i)
        cities << f->cmbSearch2->itemText(i);
    EXPECT_EQ(cities, (QStringList { "군산시", "전주시", "하린군" }));
    // Choosing a province selects the first city in sorted order, which replaces the preset one.
    EXPECT_EQ(f->cmbSearch2->currentText(), "군산시");

    f->cmbSearch1->setCurrentText("강원도");
    f->cmbSearch1Click();
    // A province without addresses clears the list and the text, so no city of the previous
    // province remains.
    EXPECT_EQ(f->cmbSearch2->count(), 0);
    EXPECT_EQ(f->cmbSearch2->currentText(), "");
}

TEST_F(AddressPickerTest, SearchMatchesTheRoadNameAsTypedText)
{
    const struct
    {
        const char *province; // nullptr: as the dialog opens (city "하린군")
        const char *road;
        // The rows come in order of the road name as text, so 1000 stands before 200%. 56004 has
        // no road name and is missing even when none is typed.
        QStringList zips;
    } cases[] = {
        { nullptr, "", { "56003", "56002", "56005", "56001" } },
        { nullptr, "중앙", { "56001" } },
        { nullptr, "0%", { "56002" } },
        { nullptr, "_앙", { "56005" } },
        { nullptr, "'; DELETE FROM ZX035MS; --", {} },
        { "서울특별시", "", { "06001" } },
        { "강원도", "", {} },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.road);
        // A new form for each case keeps province, city and text from carrying over.
        std::unique_ptr<TfrmQZA010> f(forms::createForm<TfrmQZA010>());
        FormDriver d(f.get());
        if (c.province) {
            f->cmbSearch1->setCurrentText(QString::fromUtf8(c.province));
            f->cmbSearch1Click();
        }
        f->edt_search_upjang_code->setText(QString::fromUtf8(c.road));
        d.press(Qt::Key_F3);
        // The characters % and _ have to match themselves. As wildcards, "0%" would also find 1000
        // in 56003 and "_앙" would also find 56001.
        EXPECT_EQ(column(*f, 0), c.zips);
        EXPECT_EQ(f->stbMessage->panelText(1), c.zips.isEmpty() ? "조회할 내용이 없습니다." : "");
        EXPECT_FALSE(f->isSearching());
    }
    // The typed DELETE was only searched for: all eight rows are still there.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZX035MS"), "8");

    std::unique_ptr<TfrmQZA010> f(forms::createForm<TfrmQZA010>());
    FormDriver d(f.get());
    d.press(Qt::Key_F3);
    // Row 1 is 56002. Its address is joined from three columns, and the post box sits in a hidden
    // one.
    EXPECT_EQ(column(*f, 1).value(1), "전라북도 하린군 하린읍 200%로 7");
    EXPECT_EQ(column(*f, 2).value(1), "사서함 3");
    EXPECT_TRUE(f->rgrGrid->isColumnHidden(2));
}

TEST_F(AddressPickerTest, ADoubleClickHandsBackTheRowAndClosing)
{
    std::unique_ptr<TfrmQZA010> f(forms::createForm<TfrmQZA010>());
    FormDriver d(f.get());
    d.press(Qt::Key_F3);
    // Row 3 is 56001, the last in road name order.
    doubleClick(*f, 3);
    EXPECT_EQ(f->SelectedZip, "56001");
    EXPECT_EQ(f->SelectedAddress, "전라북도 하린군 하린읍 중앙로 1");
    EXPECT_FALSE(f->isVisible());
}

TEST_F(AddressPickerTest, PickAddressKeepsTheCallersAddressUnlessARowIsChosen)
{
    QString zip = "12345", address = "원래 주소";
    // Searched, then closed with the close button.
    dialogs.answerDialog([](QDialog &dialog) {
        auto *f = dialog.findChild<TfrmQZA010 *>();
        f->edt_search_upjang_code->setText("중앙");
        f->bbtSearch->click();
        // A row was found but not chosen, so closing must leave the caller's values alone.
        EXPECT_EQ(f->rgrGrid->rowCount(), 1);
        f->bbtClose->click();
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(TfrmQZA010::PickAddress(nullptr, zip, address));
    EXPECT_EQ(zip, "12345");
    EXPECT_EQ(address, "원래 주소");

    dialogs.answerDialog([](QDialog &dialog) {
        // The grid has to be on screen before the mouse can hit a row.
        dialog.show();
        auto *f = dialog.findChild<TfrmQZA010 *>();
        f->cmbSearch1->setCurrentText("서울특별시");
        f->cmbSearch1Click();
        f->bbtSearch->click();
        doubleClick(*f, 0);
        // Once the double-click has closed the dialog the answer is Rejected, and PickAddress must
        // still return true: the chosen row counts, not the dialog's code.
        return dialog.isVisible() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    EXPECT_TRUE(TfrmQZA010::PickAddress(nullptr, zip, address));
    EXPECT_EQ(zip, "06001");
    EXPECT_EQ(address, "서울특별시 강남구 테헤란로 1");
    EXPECT_EQ(dialogs.dialogs(), (QStringList { "QDialog", "QDialog" }));
}

} // namespace
