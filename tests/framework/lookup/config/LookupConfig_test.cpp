/*
 * Configures a look-up button through SetCodePopup, SetZipPopup and SetEmpPopup, opens its window
 * on seeded tables, and checks the statement, parameters, listed rows and returned values. A test
 * configures btn first, then blanks or fills the parameters with setParams, because configuring
 * rebuilds them from the new statement. After that listed() or firstRow() queues an answer for the
 * dialog and clicks the button; the answer runs while the window is open and copies out what the
 * test compares. The employee tests also depend on the session user, which signIn sets and
 * TearDown clears.
 */
#include "framework/lib/EmpInfo.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Grid.h"
#include "tests/framework/lib/sql/BuilderFixture.h"
#include "tests/framework/lookup/LookupFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QTest>
#include <gtest/gtest.h>

using namespace insa;

namespace {

class LookupConfigTest : public test::LookupFixture<test::BuilderFixture, TPopupBtn>
{
protected:
    void SetUp() override
    {
        LookupFixture::SetUp();
        // There is no WHERE, so the rows already in the table all get the same number. Kind 7 then
        // lists a single line, which the tests expect as 2024001 with a count of 3.
        exec("UPDATE QA140MS SET ANN_NO = '2024001'");
    }
    void TearDown() override
    {
        // Undoes signIn, so that a user signed in by one test does not decide what the next one
        // may see.
        SessionEmpInfo.clear();
        SessionEmpNo.clear();
        LookupFixture::TearDown();
    }

    void signIn(const QString &empNo)
    {
        SessionEmpNo = empNo;
        // The date is today's, passed as yyyy-MM-dd text, so the loaded record follows the day on
        // which the test runs.
        SessionEmpInfo = LoadEmpInfo(db(), empNo, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    }

    // Every parameter empty (as the forms refresh them before a look-up), then `values`.
    void setParams(const QList<std::pair<QString, QString>> &values = {})
    {
        // An empty string still counts as a value; a parameter that was never set does not.
        // Blanking by index reaches whatever parameters the current statement has, without knowing
        // their names.
        for (int i = 0; i < btn->Params.count(); ++i)
            btn->Params.setValue(i, QString());
        for (const auto &[name, value] : values)
            btn->Params.setValue(name, value);
    }

    // The rows the look-up lists (columns joined by "|"); the window is cancelled.
    QStringList listed(const QString &findColumn = {}, const QString &findText = {})
    {
        QStringList out;
        // The answer is queued before the click because Click() returns only after the window has
        // closed. The lambda fills `out` through its reference in the meantime.
        dialogs.answerDialog([&](QDialog &d) {
            auto &w = static_cast<TfrmPopupWnd &>(d);
            if (!findColumn.isEmpty()) {
                w.ComboBox->setCurrentIndex(w.ComboBox->findText(findColumn));
                w.Edit->setText(findText);
                // Return in the edit starts the find, so the loop below reads the rows that are
                // left after it. Without a find column the full list is read.
                QTest::keyClick(w.Edit, Qt::Key_Return);
            }
            for (int r = 0; r < w.cdsPopup->recordCount(); ++r) {
                QStringList cols;
                // Goes over the fields of the data set, not the grid's visible columns, so hidden
                // columns appear in the joined text too.
                for (int c = 0; c < w.cdsPopup->fieldCount(); ++c)
                    cols << w.cdsPopup->textAt(r, c);
                out << cols.join(u'|');
            }
            return mrCancel;
        });
        btn->Click();
        return out;
    }

    // The first row as the button returns it.
    QStringList firstRow()
    {
        dialogs.answerDialog([](QDialog &d) {
            auto &w = static_cast<TfrmPopupWnd &>(d);
            // The selection is not moved, so Return takes the row that is current on opening, the
            // first one. Returning w.result() passes on what the key press decided instead of
            // forcing an OK.
            QTest::keyClick(w.DBGrid, Qt::Key_Return);
            return w.result();
        });
        btn->Click();
        return btn->ReturnValue;
    }
};

// Seeds at least one matching row for the kinds the base data does not cover, then runs kinds 0 to
// 18 through one table of expectations.
TEST_F(LookupConfigTest, EveryCodeKindRunsAndReturnsCodeAndNameWhereTheFormsTakeThem)
{
    code("Q064", "1", "대학교", "");
    code("Q063", "01", "서울", "");
    code("Q065", "1", "공학계열", "");
    code("Q066", "1", "국가", "");
    code("Q047", "01", "급여", "");
    code("Q043", "A", "A조", "");
    // Kind 18 is expected to show these two times as 09:00 and 18:00, so the colon comes from the
    // look-up and not from the data.
    exec("UPDATE ZX010MS SET ITEM1 = '0900', ITEM2 = '1800', ITEM14 = 'Y' WHERE HEAD = 'Q043'");
    exec("INSERT INTO ZX030MS (ZIP_CODE, SEQ_NO, ADDRESS1, ADDRESS2, ADDRESS3) VALUES ('100011', 1, '서울', '중구', "
         "'명동')");
    exec("INSERT INTO QJ020MS (EDUC_CLAS, AREA_CODE, EDUC_CODE, EDUC_NAME) VALUES ('1', '01', '0001', '한국대학교')");
    exec("INSERT INTO QJ030MS (CLAS_CODE, COUR_CODE, COUR_NAME) VALUES ('1', '01', '전기전자')");
    exec("INSERT INTO QJ030DT (CLAS_CODE, COUR_CODE, SUBJ_CODE, SUBJ_NAME) VALUES ('1', '01', '001', '전자공학과')");
    exec("INSERT INTO QJ040MS (CERT_CLAS, SPEC_CODE, SPEC_NAME) VALUES ('1', '01', '정보통신')");
    exec("INSERT INTO QJ040DT (CERT_CLAS, SPEC_CODE, CERT_CODE, CERT_NAME) VALUES ('1', '01', '0001', '정보처리기사')");
    // Two rows have type 2 and one has type 1, on the same date. Kind 12 is expected to return 2
    // beside that date; a plain count of the three rows would give 3.
    exec("INSERT INTO QE010MS (EMP_NO, RCAL_RET_DATE, RCAL_TYPE) VALUES ('10240001', '2023-12-31', '2')");
    exec("INSERT INTO QE010MS (EMP_NO, RCAL_RET_DATE, RCAL_TYPE) VALUES ('10240003', '2023-12-31', '2')");
    exec("INSERT INTO QE010MS (EMP_NO, RCAL_RET_DATE, RCAL_TYPE) VALUES ('10240002', '2023-12-31', '1')");
    exec("INSERT INTO VA020MS (ACCT_CODE, ACCT_NAME) VALUES ('1100', '현금')");
    exec("INSERT INTO QD020MS (ALLW_CODE, ALLW_NAME, ALLW_YN, ALLW_NPAY_YN, ALLW_BON_YN, ALLW_EINS_YN, ALLW_LUNI_YN,"
         " ALLW_FTAX_YN, ALLW_TARG) VALUES ('A01', '기본급', 'Y', 'Y', 'N', 'Y', 'N', 'N', '전체')");
    exec("INSERT INTO QD030MS (DEDU_CODE, DEDU_NAME) VALUES ('D01', '소득세')");
    exec("INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_DATE) VALUES ('202401', '01', '2024-01-25')");
    exec("INSERT INTO QI030MS (FIXT_CODE, FIXT_NAME) VALUES ('F001', '책상')");
    exec("INSERT INTO QI110MS (CLUB_CODE, CLUB_NAME) VALUES ('C001', '산악회')");
    exec("INSERT INTO QI080MS (MPCM_CODE, MPCM_NAME) VALUES ('M001', '청소용역')");
    exec("INSERT INTO QA190MS (HOSP_CODE, HOSP_NAME) VALUES ('H001', '서울병원')");
    exec("INSERT INTO QE024DT (BANK_CODE, BANK_NAME) VALUES ('004', '국민은행')");

    struct Case
    {
        int kind;
        QStringList params;
        // Expected size of both ColumnTitles and ColumnWidths. It can be smaller than the returned
        // row: kind 18 has 4 titles but returns 6 values, the last two from hidden columns.
        int titles;
        QStringList row;
    };
    // Two rows differ from the seeded text. Kind 1 ends in a single space, which is how the button
    // returns a column without a value, and kind 8 returns the account name with a full-width dash
    // behind it.
    const Case cases[] = {
        { 0, { "pCODE_NO" }, 2, { "03", "팀장" } },
        { 1, { "pZIP_CODE" }, 5, { "명동", "서울", "중구", "100011", " " } },
        { 2, { "pEDUC_CLAS", "pAREA_CODE", "pEDUC_CODE" }, 6, { "한국대학교", "1", "대학교", "01", "서울", "0001" } },
        { 3, { "pCLAS_CODE", "pCOUR_CODE" }, 4, { "1", "공학계열", "01", "전기전자" } },
        { 4, { "pCLAS_CODE", "pCOUR_CODE", "pSUBJ_CODE" }, 6,
            { "전자공학과", "1", "공학계열", "01", "전기전자", "001" } },
        { 5, { "pCERT_CLAS", "pSPEC_CODE" }, 4, { "1", "국가", "01", "정보통신" } },
        { 6, { "pCERT_CLAS", "pSPEC_CODE", "pCERT_CODE" }, 6,
            { "1", "국가", "01", "정보통신", "0001", "정보처리기사" } },
        { 7, { "pANN_NO" }, 2, { "2024001", "3" } },
        { 8, { "pACCT_CODE" }, 2, { "1100", "현금－" } },
        { 9, { "pALLW_CODE" }, 9, { "Y", "Y", "N", "Y", "N", "N", "전체", "A01", "기본급" } },
        { 10, { "pDEDU_CODE" }, 2, { "D01", "소득세" } },
        { 11, { "pPAY_CODE", "pRETR_YM" }, 4, { "01", "급여", "202401", "2024-01-25" } },
        { 12, { "pRCAL_RET_DATE" }, 2, { "2023-12-31", "2" } },
        { 13, { "pFIXT_CODE" }, 2, { "F001", "책상" } },
        { 14, { "pCLUB_CODE" }, 2, { "C001", "산악회" } },
        { 15, { "pMPCM_CODE" }, 2, { "M001", "청소용역" } },
        { 16, { "pHOSP_CODE" }, 2, { "H001", "서울병원" } },
        { 17, { "pBANK_CODE" }, 2, { "004", "국민은행" } },
        { 18, {}, 4, { "A", "A조", "09:00", "18:00", "A", "A조" } },
    };
    for (const Case &c : cases) {
        // The expectations below do not print the kind, so the trace is what tells a failing case
        // apart.
        SCOPED_TRACE(c.kind);
        // Kind 0 lists the codes of the group it is given and so needs one; the other kinds run
        // here with an empty group.
        SetCodePopup(btn, c.kind, c.kind == 0 ? QStringLiteral("Q008") : QString());
        QStringList params;
        for (int i = 0; i < btn->Params.count(); ++i)
            params << btn->Params.name(i);
        EXPECT_EQ(params, c.params);
        EXPECT_EQ(btn->ColumnTitles.size(), c.titles);
        EXPECT_EQ(btn->ColumnWidths.size(), c.titles);
        setParams();
        EXPECT_EQ(firstRow(), c.row);
    }
}

// The codes are chosen so that the three orders differ: by code 10, 20, 30; by name Bonus,
// Incentive, Pay; by the last argument of code() 20 (1), 10 (2), 30 (3).
TEST_F(LookupConfigTest, CodeKindFiltersExtraConditionAndSortKinds)
{
    code("Q047", "70", "Leave", "");
    code("Q047", "10", "Pay", "2");
    code("Q047", "20", "Bonus", "1");
    code("Q047", "30", "Incentive", "3");
    struct Case
    {
        int sort;
        QString typed;
        QStringList rows;
    };
    const Case cases[] = {
        { 0, "", { "10|Pay", "20|Bonus", "30|Incentive" } },
        { 1, "", { "20|Bonus", "30|Incentive", "10|Pay" } },
        { 2, "", { "20|Bonus", "10|Pay", "30|Incentive" } },
        { 0, "2", { "20|Bonus" } },
    };
    for (const Case &c : cases) {
        // The extra condition brings its own leading "and", since it continues the statement's
        // WHERE. It removes code 70, which is why Leave is missing from the expected rows.
        SetCodePopup(btn, 0, QStringLiteral("Q047"), SqlExpr(" and DETAIL < '70' "), c.sort);
        setParams({ { QStringLiteral("pCODE_NO"), c.typed } });
        EXPECT_EQ(listed(), c.rows) << c.sort;
    }
    // Sort kind 3 adds no ordering; the find still lands ahead of where an ordering would be.
    SetCodePopup(btn, 0, QStringLiteral("Q047"), {}, 3);
    // The lines are joined first, so an ordering would be found wherever it stands in the
    // statement.
    EXPECT_FALSE(btn->SQL().join(u'\n').contains(QStringLiteral("order by"), Qt::CaseInsensitive));
    setParams();
    EXPECT_EQ(listed(QStringLiteral("코드명"), QStringLiteral("Lea")), QStringList { "70|Leave" });
    // The find on a configured list, and on a count column.
    SetCodePopup(btn, 0, QStringLiteral("Q047"), {}, 0);
    setParams();
    // "onu" is the middle of "Bonus": the find matches anywhere in the text, while a typed code
    // has to match from the start.
    EXPECT_EQ(listed(QStringLiteral("코드명"), QStringLiteral("onu")), QStringList { "20|Bonus" });
    SetCodePopup(btn, 7, {});
    setParams();
    EXPECT_EQ(listed(QStringLiteral("발령건수"), QStringLiteral("3")), QStringList { "2024001|3" });
    EXPECT_TRUE(listed(QStringLiteral("발령건수"), QStringLiteral("4")).isEmpty());
}

// The extra condition 1 = 2 would empty the list if it were applied, so the returned row shows
// that kind 18 leaves it out; the group Q999 is not used either.
TEST_F(LookupConfigTest, ShiftKindHasNoParameterAndReturnsItsHiddenCodeAndName)
{
    code("Q043", "A", "A조", "2");
    code("Q043", "B", "B조", "1");
    exec("UPDATE ZX010MS SET ITEM1 = '0700', ITEM2 = '1500', ITEM14 = 'Y' WHERE HEAD = 'Q043'");
    SetCodePopup(btn, 18, QStringLiteral("Q999"), SqlExpr(" and 1 = 2 "), 2);
    EXPECT_EQ(btn->Params.count(), 0);
    QList<bool> visible;
    dialogs.answerDialog([&](QDialog &d) {
        auto &w = static_cast<TfrmPopupWnd &>(d);
        // The visibility is read before the key press, because Return closes the window.
        for (const auto &c : w.DBGrid->columns())
            visible << c.visible;
        QTest::keyClick(w.DBGrid, Qt::Key_Return);
        return w.result();
    });
    btn->Click();
    EXPECT_EQ(visible, (QList<bool> { true, true, true, true, false, false }));
    // mid(4) skips the four visible columns and leaves the two hidden ones, code and name.
    EXPECT_EQ(btn->ReturnValue.mid(4), (QStringList { "B", "B조" })); // ITEM15 order: B first
}

// A typed code is a prefix whose "%" and "_" are plain characters.
TEST_F(LookupConfigTest, TypedWildcardsMatchThemselves)
{
    code("Q047", "70", "Leave", "");
    code("Q047", "7_", "Odd", "");
    SetCodePopup(btn, 0, QStringLiteral("Q047"), {}, 0);
    // As wildcards, "7_" and "_0" would both match 70, and "%" would match both codes. Taken
    // literally, "7_" finds only itself, the next two find nothing, and the plain prefix "7" finds
    // both.
    const struct
    {
        const char *typed;
        QStringList rows;
    } cases[] = { { "7_", { "7_|Odd" } }, { "_0", {} }, { "%", {} }, { "7", { "70|Leave", "7_|Odd" } } };
    for (const auto &c : cases) {
        setParams({ { QStringLiteral("pCODE_NO"), QString::fromLatin1(c.typed) } });
        QStringList got = listed();
        // Whether "0" or "_" comes first depends on the database's collation. Sorting here fixes
        // the order by character code, which puts 70 ahead of 7_.
        got.sort();
        EXPECT_EQ(got, c.rows) << c.typed;
    }
}

TEST_F(LookupConfigTest, UnknownKindsKeepTheStatementAndRebuildTheParameters)
{
    SetCodePopup(btn, 13, {});
    const QStringList sql = btn->SQL();
    // Emptied on purpose: the single parameter found after the next call can then only come from
    // rebuilding it out of the kept statement.
    btn->Params.clear();
    // 19 is one past the last kind and -1 one before the first, so both ends of the range are
    // covered.
    for (int kind : { 19, -1 }) {
        SetCodePopup(btn, kind, {});
        EXPECT_EQ(btn->SQL(), sql);
        ASSERT_EQ(btn->Params.count(), 1);
        EXPECT_EQ(btn->Params.name(0), QStringLiteral("pFIXT_CODE"));
    }
    SetZipPopup(btn, 2);
    EXPECT_EQ(btn->SQL(), sql);
    SetZipPopup(btn, 1, {}, {}, 1);
    exec("INSERT INTO ZX030MS (ZIP_CODE, SEQ_NO, ADDRESS1, ADDRESS2, ADDRESS3) VALUES ('200001', 1, '강원', '춘천시', "
         "'효자동')");
    exec("INSERT INTO ZX030MS (ZIP_CODE, SEQ_NO, ADDRESS1, ADDRESS2, ADDRESS3) VALUES ('100011', 1, '서울', '중구', "
         "'명동')");
    setParams();
    // The entries end in "|" because the fifth column has no text. textAt gives an empty string
    // there, where the button's ReturnValue has a single space.
    EXPECT_EQ(listed(), (QStringList { "효자동|강원|춘천시|200001|", "명동|서울|중구|100011|" }));
    setParams({ { QStringLiteral("pZIP_CODE"), QStringLiteral("1") } });
    // 200001 also contains a 1 but is dropped, so the typed zip code is matched as a prefix.
    EXPECT_EQ(listed(), (QStringList { "명동|서울|중구|100011|" }));
}

TEST_F(LookupConfigTest, EmployeeLookupFollowsTheUsersRights)
{
    struct Case
    {
        const char *user;
        // 646 is less than 0x400 (1024), so that bit is clear in it. With the bit set, the same
        // user 10240003 sees three employees instead of one.
        int flags;
        int mode;
        QStringList rows; // number and name
    };
    const Case cases[] = {
        // No affiliation right and no manager post: only the user.
        { "10240003", 646, 2, { "10240003|이영희" } },
        { "10240003", 0x400, 2, { "10240001|홍길동", "10240002|김철수", "10240003|이영희" } },
        // A manager (duty 03) sees the subtree of the post: 1111 only.
        { "10240001", 646, 2, { "10240001|홍길동" } },
    };
    for (const Case &c : cases) {
        // Has to come before SetEmpPopup, because the configured list depends on who is signed in.
        signIn(QString::fromLatin1(c.user));
        SetEmpPopup(btn, {}, c.flags, c.mode, {}, false, {}, {}, {}, 0);
        EXPECT_EQ(btn->Params.name(0), QStringLiteral("pEMP_NO"));
        EXPECT_EQ(btn->Params.name(1), QStringLiteral("pEMP_K_NAME"));
        setParams();
        QStringList rows;
        // Fields 3 and 4, counted from 0, are the number and the name: "급여반|과장||10240001|홍길동"
        // becomes "10240001|홍길동".
        for (const QString &r : listed())
            rows << r.section(u'|', 3, 4);
        EXPECT_EQ(rows, c.rows) << c.user << ' ' << c.flags;
    }
}

TEST_F(LookupConfigTest, EmployeeNamesAreCurrentOrThoseOfTheOrderAtTheToDate)
{
    signIn(QStringLiteral("10240001"));
    struct Case
    {
        // With both dates empty the current department and post are shown; with a to-date, those
        // valid then. 10240001 is 급여반 and 과장 now, but 인사팀 and 사원 at the end of 2023.
        QString from, to;
        int sort;
        QList<std::pair<QString, QString>> params;
        QStringList rows;
    };
    const Case cases[] = {
        // A retired employee's department as of the retirement date (1110 did not exist then).
        { {}, {}, 1, {}, { "|||10240002|김철수", "인사팀|||10240003|이영희", "급여반|과장||10240001|홍길동" } },
        { "2023-01-01", "2023-12-31", 0, { { "pEMP_K_NAME", "홍" } }, { "인사팀|사원||10240001|홍길동" } },
        { {}, {}, 0, { { "pEMP_NO", "1024000" }, { "pEMP_K_NAME", "이" } }, { "인사팀|||10240003|이영희" } },
    };
    for (const Case &c : cases) {
        // The flag 0x400 keeps the user's rights from shortening the list, so only the parameters
        // do. In the last case "1024000" fits three numbers and "이" leaves one of them: the two
        // conditions apply together.
        SetEmpPopup(btn, {}, 0x400, 2, {}, false, {}, c.from, c.to, c.sort);
        setParams(c.params);
        EXPECT_EQ(listed(), c.rows) << c.to.toStdString();
    }
}

} // namespace
