/*
 * Checks the two monthly overtime totals screens, TfrmQBS110 for management and TfrmQBS115 for the
 * plain hours, from search to Excel export. SetUp seeds staff, daily rows and allowances; each
 * test adds actual or applied overtime and then calls openOn, which opens one screen, searches
 * 2025-02 and selects a department. Results are read from the matrix grid, the department and row
 * lists, the approval mark and the exported sheets. Both screens are reached through the shared
 * base pointer f, so one test can run the same checks on each. Overtime rows must be in place
 * before openOn, because the search is what loads them.
 */
#include "tests/attendance/screens/ScreenFixture.h"

#include "overtime/QBS110.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/MemGrid.h"
#include "tests/overtime/OtMonthChecks.h"
#include "tests/support/LibreOffice.h"

#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Pay day 01: the month 2025-02 is January 2025. 식음팀 (2300): 김철수 (position 16), 이영희 (16)
// and 박민수 (13, stay code '02', without daily rows); 객실팀 (2400): 최지우 (16, no allowances).
// Daily rows on 01-06 and 01-07 for all but 박민수; actual overtime as each test needs.
class QBS110Test : public ScreenFixture
{
protected:
    // The base fixture comes first, since the statements below also update department rows it has
    // already provided. Every employee starts without overtime, so a test sees only the hours it
    // adds itself.
    void SetUp() override
    {
        ScreenFixture::SetUp();
        exec("INSERT INTO QJ010MS (PAY_DATE) VALUES ('01')");
        // All departments start with type '3'; the team approval test changes two of them to '2'
        // along with their paths.
        exec("UPDATE QA160MS_DATE SET DEPT_TYPE = '3'");
        exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Q045', '01', '정상근무'), ('Q045', '05', "
             "'휴일')");
        exec("INSERT INTO QD020MS (ALLW_CODE, ALLW_NAME) VALUES ('A001', '기본급'), ('B001', '직책수당'), ('B002', "
             "'자격수당'), "
             "('B003', '근속수당'), ('B004', '가족수당'), ('B005', '식대')");
        // The class decides whether the wage table can apply, since QD010MS is filled only for
        // class '02'. The stay code and the daily flag set 박민수 apart from the others.
        const struct
        {
            const char *no, *name, *pos, *cls, *stay, *dept;
            bool daily;
        } staff[] = { { "10250001", "김철수", "16", "01", "01", "2300", true },
            { "10250002", "이영희", "16", "02", "01", "2300", true },
            { "10250003", "박민수", "13", "02", "02", "2300", false },
            { "10250011", "최지우", "16", "01", "01", "2400", true } };
        for (const auto &e : staff) {
            exec(QStringLiteral(
                "INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_KIND_CODE, EMP_POS_CODE, EMP_CLS_CODE, EMP_STAY_CODE, "
                "EMP_AFF_DEPT_CODE, EMP_ENT_DATE) VALUES ('%1', '%2', '02', '%3', '%4', '%5', '%6', '2020-01-01')")
                     .arg(QLatin1String(e.no), QString::fromUtf8(e.name), QLatin1String(e.pos), QLatin1String(e.cls),
                         QLatin1String(e.stay), QLatin1String(e.dept)));
            exec(QStringLiteral(
                "INSERT INTO QA140MS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE) VALUES ('%1', '1', '2020-01-01', '01')")
                     .arg(QLatin1String(e.no)));
            exec(QStringLiteral(
                "INSERT INTO QA140HS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_KIND_CODE, ANN_POS_CODE, "
                "ANN_AFF_DEPT_CODE, ANN_ACC_DEPT_CODE) VALUES ('%1', '1', '2020-01-01', '01', '02', '%2', '%3', '%3')")
                     .arg(QLatin1String(e.no), QLatin1String(e.pos), QLatin1String(e.dept)));
            // Without rows in QB040MS the days of an employee stay blank in the matrix, so 박민수 is
            // the case for blank cells.
            if (e.daily)
                for (const char *day : { "2025-01-06", "2025-01-07" })
                    exec(QStringLiteral(
                        "INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, ATTE_TIME, LEAV_TIME) VALUES ('%1', '%2', "
                        "'01', '0900', '1800')")
                             .arg(QLatin1String(day), QLatin1String(e.no)));
            exec(QStringLiteral(
                "INSERT INTO QD050MS (EMP_NO, PSCL_BGN_DATE, PSCL_SAL_CLS_CODE) VALUES ('%1', '2020-01-01', '05')")
                     .arg(QLatin1String(e.no)));
        }
        // The second amount starts on 2025-03-01, after the period, so 이영희 must get 1,045,000 and
        // not the later 2,000,000.
        exec("INSERT INTO QD010MS (SCLS_BGN_DATE, SCLS_EMP_CLS_CODE, SCLS_SAL_CLS_CODE, SCLS_BASIC_AMT) VALUES "
             "('2024-01-01', '02', '05', 1045000), ('2025-03-01', '02', '05', 2000000)");
        // 김철수: A001 and B001 count; B004 starts after the period's first day, B005 ends before
        // its last, B003 is no wage code. 이영희: A001 of 0 takes the table. 박민수: A001 of 0 but
        // stay code '02', so only his B001.
        exec("INSERT INTO QD041DT (EMP_NO, PAY_CODE, ALLW_CODE, PALW_BGN_DATE, PALW_END_DATE, PALW_AMT) VALUES "
             "('10250001', '01', 'A001', '2024-01-01', NULL, 2000000), ('10250001', '01', 'B001', '2024-01-01', "
             "'2025-12-31', 90000), "
             "('10250001', '01', 'B004', '2025-01-05', NULL, 50000), ('10250001', '01', 'B005', '2024-01-01', "
             "'2025-01-20', 70000), "
             "('10250001', '01', 'B003', '2024-01-01', NULL, 300000), ('10250001', '02', 'B002', '2024-01-01', NULL, "
             "500000), "
             "('10250002', '01', 'A001', '2024-01-01', NULL, 0), ('10250002', '01', 'B002', '2025-01-01', "
             "'2025-01-31', 10000), "
             "('10250003', '01', 'A001', '2024-01-01', NULL, 0), ('10250003', '01', 'B001', '2024-01-01', NULL, "
             "209000)");
    }

    // Adds one actual overtime row. Both hour values go into the SQL unquoted and must be numeric
    // text. By default the row has no reason and no approval; sect and hr set the team and HR
    // marks, while PART_APPR_YN stays 'N'.
    void actual(const char *day, const char *empNo, const char *ext, const char *night, const char *sect = "N",
        const char *reason = "", const char *hr = "N")
    {
        exec(QStringLiteral(
            "INSERT INTO QB070MS (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT, DAY_N_OT, OT_REAS, "
            "SECT_APPR_YN, PART_APPR_YN, AFF_APPR_YN) VALUES ('%1', '%2', '1800', '2300', %3, %4, '%5', '%6', "
            "'N', '%7')")
                 .arg(QLatin1String(day), QLatin1String(empNo), QLatin1String(ext), QLatin1String(night),
                     QString::fromUtf8(reason), QLatin1String(sect), QLatin1String(hr)));
    }

    // Adds an applied row with a fixed 1 extended hour. Tests use it for its reason and HR mark
    // only; the matrix hours they check come from the actual rows.
    void applied(const char *day, const char *empNo, const char *reason, const char *hr = "N")
    {
        exec(QStringLiteral(
            "INSERT INTO QB060MS (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT, DAY_N_OT, OT_REAS, "
            "SECT_APPR_YN, PART_APPR_YN, AFF_APPR_YN) VALUES ('%1', '%2', '1800', '2300', 1, 0, '%3', 'N', 'N', '%4')")
                 .arg(QLatin1String(day), QLatin1String(empNo), QString::fromUtf8(reason), QLatin1String(hr)));
    }

    // Replaces any open form with a T, searches and selects the department. T must derive from
    // TfrmOtMonthTotals, because f is set from it. The month is typed before F3, as the search
    // reads it from the field. The locate uses EXPECT because a fatal gtest assertion cannot stand
    // in a function that returns a value. Dialogs are cleared last, so a test sees only what its
    // own steps raise.
    template <class T> T *openOn(const char *dept = "2300")
    {
        delete m_form.data();
        T *form = open<T>();
        f = form;
        f->medSearchWORK_MONT->setText("202502");
        driver->press(Qt::Key_F3);
        EXPECT_TRUE(f->cdsDept->locate("DEPT_CODE", { QLatin1String(dept) }));
        dialogs.clear();
        return form;
    }

    QList<QStringList> linesOf(const QString &empNo) { return OtMatrixLinesOf(*f->rgrDef, empNo); }

    // The cells of an employee's three lines under the day columns of 01-05, 01-06 and 01-07.
    QStringList daysOf(const QString &empNo)
    {
        // Day d stands in column d + 2 after the three fixed columns, so 01-05, 01-06 and 01-07
        // are columns 7 to 9. Each matrix line becomes one string: ",2.5,1.0" is a blank 01-05
        // followed by the two hours.
        QStringList cells;
        for (const QStringList &line : linesOf(empNo))
            cells << line.mid(7, 3).join(u',');
        return cells;
    }

    // Empty when no dialog was shown since the last clear.
    QString caption() const { return dialogs.shown().isEmpty() ? QString() : dialogs.shown().first().caption; }

    // Points to the form opened last. Opening another one through openOn deletes the earlier form,
    // so widgets and datasets taken from it must not be kept.
    TfrmOtMonthTotals *f = nullptr;
};

TEST_F(QBS110Test, EveryEligibleEmployeeGetsThreeLinesWithTheBasicWage)
{
    actual("2025-01-06", "10250001", "2.5", "1");
    actual("2025-01-07", "10250001", "1", "0.5");
    openOn<TfrmQBS110>();
    EXPECT_EQ(f->windowTitle(), "OT 월 집계(관리)");
    // Three fixed columns, 31 days, "합계" and "기본임금".
    ASSERT_EQ(f->rgrDef->columnCount(), 36);
    EXPECT_EQ(f->rgrDef->columns()[2].title, "구분");
    EXPECT_EQ(f->rgrDef->columns()[35].title, "기본임금");
    EXPECT_EQ(f->RecordCount, 3);
    EXPECT_EQ(f->cdsDept->fieldByName("EMP_CNT").asInteger(), 3);
    // Ordered by class, then position: 김철수 (01), 박민수 (02, 13), 이영희 (02, 16).
    EXPECT_EQ((QStringList { f->rgrDef->text(0, 1), f->rgrDef->text(3, 1), f->rgrDef->text(6, 1) }),
        (QStringList { "10250001", "10250003", "10250002" }));
    // The three strings in days are the extended, night and attendance lines of one employee; ext
    // and night are the sums over the month.
    const struct
    {
        const char *emp;
        QStringList days; // 01-05, 01-06, 01-07 on the three lines
        const char *ext, *night, *wage;
    } cases[] = {
        // A001 + B001; B004 (from 01-05), B005 (to 01-20), B003 and pay code '02' are left out.
        { "10250001", { ",2.5,1.0", ",1.0,0.5", ",정상,정상" }, "3.5", "1.5", "2,090,000" },
        // No overtime: 0.0 on the days with a daily row. A001 of 0: the table's 1,045,000 + B002.
        { "10250002", { ",0.0,0.0", ",0.0,0.0", ",정상,정상" }, "0.0", "0.0", "1,055,000" },
        // No daily row at all: every day blank. Stay code '02': no table amount, B001 only.
        { "10250003", { ",,", ",,", ",," }, "", "", "209,000" },
    };
    // The sums behind the table: 2.5 + 1 = 3.5 extended and 1 + 0.5 = 1.5 night hours; 2,000,000 +
    // 90,000 = 2,090,000 for 김철수; 1,045,000 + 10,000 = 1,055,000 for 이영희, whose B002 runs from
    // 01-01 to 01-31 and so counts when it covers exactly the period.
    for (const auto &c : cases) {
        const QList<QStringList> lines = linesOf(QLatin1String(c.emp));
        ASSERT_EQ(lines.size(), 3) << c.emp;
        EXPECT_EQ(daysOf(QLatin1String(c.emp)), c.days) << c.emp;
        // Column 34 holds the month's hours on the first two lines and nothing on the attendance
        // line. The wage in column 35 appears once, on the first line.
        EXPECT_EQ((QStringList { lines[0][34], lines[1][34], lines[2][34], lines[0][35], lines[1][35], lines[2][35] }),
            (QStringList { c.ext, c.night, "", c.wage, "", "" }))
            << c.emp;
    }
    // The day totals close the matrix, with the month's totals under "합계".
    ASSERT_EQ(f->rgrDef->rowCount(), 11);
    const QStringList extended = f->rgrDef->rowTexts(9), night = f->rgrDef->rowTexts(10);
    EXPECT_EQ(extended.mid(0, 3), (QStringList { "", "연장", "합계" }));
    EXPECT_EQ(night.mid(0, 3), (QStringList { "", "심야", "합계" }));
    // The totals show 0.0 on 01-05 and 01-08 too, where the employees' own cells are blank for
    // lack of a daily row. The wage column has no total.
    EXPECT_EQ((QStringList { extended[7], extended[8], extended[9], extended[10], extended[34], extended[35] }),
        (QStringList { "0.0", "2.5", "1.0", "0.0", "3.5", "" }));
    EXPECT_EQ((QStringList { night[8], night[9], night[34] }), (QStringList { "1.0", "0.5", "1.5" }));
    snapshot(f, "QBS110");
}

TEST_F(QBS110Test, ThePlainTotalsShowTheHoursOnly)
{
    actual("2025-01-06", "10250001", "2.5", "1");
    openOn<TfrmQBS115>();
    EXPECT_EQ(f->windowTitle(), "OT 월 집계");
    // Three fixed columns, 31 days and "합계"; no day totals.
    ASSERT_EQ(f->rgrDef->columnCount(), 35);
    // The employee number and the name have a column each here, where the management screen has
    // "구분" in the third column.
    EXPECT_EQ((QStringList { f->rgrDef->columns()[1].title, f->rgrDef->columns()[2].title }),
        (QStringList { "사원", "성명" }));
    EXPECT_EQ(f->rgrDef->columns()[34].width, 37);
    // Three lines for each of three employees, with no total lines after them.
    ASSERT_EQ(f->rgrDef->rowCount(), 9);
    // Ordered by position: 박민수 (13) first.
    EXPECT_EQ(f->rgrDef->text(0, 1), "10250003");
    // 01-07 has a daily row but no overtime, so it reads 0.0 and not blank.
    EXPECT_EQ(daysOf("10250001"), (QStringList { ",2.5,0.0", ",1.0,0.0", ",정상,정상" }));
    EXPECT_EQ(daysOf("10250002"), (QStringList { ",0.0,0.0", ",0.0,0.0", ",정상,정상" }));
    EXPECT_EQ(linesOf("10250001")[0][34], "2.5");
    snapshot(f, "QBS115");
}

TEST_F(QBS110Test, TheMatrixListsTheEligibleEmployeesOfTheChosenKind)
{
    // 이영희 holds position 30, which gets no overtime; 박민수 too, but as kind '03' he does.
    exec("UPDATE QA140HS SET ANN_POS_CODE = '30' WHERE EMP_NO IN ('10250002', '10250003')");
    // The kind is changed in QA010MS only and the position above in QA140HS only, so the expected
    // lists also fix which table each value is read from.
    exec("UPDATE QA010MS SET EMP_KIND_CODE = '03' WHERE EMP_NO = '10250003'");
    // Each row names a radio button by pointer to member, so the same steps can run on a newly
    // opened form every time. The third list is empty although 박민수 has kind '03', because that
    // button stands for kind '06'.
    const struct
    {
        QRadioButton *TfrmOtMonth::*kind; // "전체", "정규직" (kind '02'), "계약직" (kind '06')
        QStringList employees;
    } cases[] = {
        { &TfrmOtMonth::rbtSearchEMP_KIND_CODE_All, { "10250003", "10250001" } },
        { &TfrmOtMonth::rbtSearchEMP_KIND_CODE_02, { "10250001" } },
        { &TfrmOtMonth::rbtSearchEMP_KIND_CODE_03, {} },
    };
    for (const auto &c : cases) {
        // openOn is not used here, because the kind must be chosen between opening the form and
        // pressing F3.
        delete m_form.data();
        f = open<TfrmQBS115>();
        f->medSearchWORK_MONT->setText("202502");
        (f->*c.kind)->setChecked(true);
        // The button's label goes into the failure messages to tell which case failed.
        const std::string kind = (f->*c.kind)->text().toStdString();
        driver->press(Qt::Key_F3);
        // The department must be found even when the chosen kind has nobody in it; its count is
        // then 0.
        ASSERT_TRUE(f->cdsDept->locate("DEPT_CODE", { QStringLiteral("2300") })) << kind;
        EXPECT_EQ(f->cdsDept->fieldByName("EMP_CNT").asInteger(), c.employees.size()) << kind;
        QStringList listed;
        // An employee takes three rows, so a step of 3 visits the first line of each. This screen
        // adds no total lines that the loop could run into.
        for (int r = 0; r < f->rgrDef->rowCount(); r += 3)
            listed << f->rgrDef->text(r, 1);
        EXPECT_EQ(listed, c.employees) << kind;
    }
}

TEST_F(QBS110Test, OneTeamApprovedRowMarksTheTeam)
{
    // 식음팀 and 객실팀 are teams of one section (16-character paths).
    exec("UPDATE QA160MS_DATE SET R_CODE = '0000100099992300', DEPT_TYPE = '2' WHERE DEPT_CODE = '2300'");
    exec("UPDATE QA160MS_DATE SET R_CODE = '0000100099992400', DEPT_TYPE = '2' WHERE DEPT_CODE = '2400'");
    // One approved row and one open row in the same team: a single approval is enough for the Ｏ.
    // Neither row has PART_APPR_YN set, so the next mark stays Ｘ.
    actual("2025-01-06", "10250001", "1", "0", "Y");
    actual("2025-01-07", "10250002", "1", "0", "N");
    openOn<TfrmQBS110>();
    EXPECT_EQ(f->cdsDept->fieldByName("SECT_APPR_OX").asString(), "Ｏ");
    EXPECT_EQ(f->cdsDept->fieldByName("PART_APPR_OX").asString(), "Ｘ");
    // 객실팀 has no actual overtime at all, which gives Ｘ and not an empty mark, while its one
    // employee is still counted.
    ASSERT_TRUE(f->cdsDept->locate("DEPT_CODE", { QStringLiteral("2400") }));
    EXPECT_EQ(f->cdsDept->fieldByName("SECT_APPR_OX").asString(), "Ｘ");
    EXPECT_EQ(f->cdsDept->fieldByName("EMP_CNT").asInteger(), 1);
}

TEST_F(QBS110Test, TheMonthsHrMarkOfEachScreen)
{
    // The management screen takes its mark from the actual rows and the plain screen from the
    // applied ones. Without any actual row both stay empty, even if an application is approved;
    // with an actual but no applied row the plain screen shows Ｘ.
    const struct
    {
        const char *actualHr, *appliedHr; // nullptr: no row in the month
        const char *management, *plain;
    } cases[] = {
        { nullptr, "Y", "", "" }, // no actual row: empty on both
        { "N", "Y", "Ｘ", "Ｏ" },
        { "Y", "N", "Ｏ", "Ｘ" },
        { "N", nullptr, "Ｘ", "Ｘ" },
    };
    for (const auto &c : cases) {
        // Both tables are emptied in each round, or rows of the previous case would decide the
        // mark.
        exec("DELETE FROM QB070MS");
        exec("DELETE FROM QB060MS");
        if (c.actualHr)
            actual("2025-01-06", "10250001", "1", "0", "N", "", c.actualHr);
        if (c.appliedHr)
            applied("2025-01-06", "10250001", "", c.appliedHr);
        openOn<TfrmQBS110>();
        // Either pointer may be null here; gtest prints that as (null) in the message.
        EXPECT_EQ(f->edtAFF_APPR_OX->text(), QString::fromUtf8(c.management)) << c.actualHr << ' ' << c.appliedHr;
        openOn<TfrmQBS115>();
        EXPECT_EQ(f->edtAFF_APPR_OX->text(), QString::fromUtf8(c.plain)) << c.actualHr << ' ' << c.appliedHr;
    }
}

TEST_F(QBS110Test, TheRowListTakesTheAppliedReasonWhenTheActualHasNone)
{
    // This row is inserted before the one of 01-06 but must come second in the list. Its own
    // reason is kept, since the applied one is only a fallback.
    actual("2025-01-07", "10250002", "1", "0", "Y", "재고 정리");
    actual("2025-01-06", "10250001", "2", "0");
    // An actual row on a day without a daily row stays out, which is why two records are expected
    // below and not three.
    actual("2025-01-09", "10250001", "3", "0"); // no daily row that day
    applied("2025-01-06", "10250001", "마감");
    for (bool management : { true, false }) {
        if (management)
            openOn<TfrmQBS110>();
        else
            openOn<TfrmQBS115>();
        ASSERT_EQ(f->cdsList->recordCount(), 2) << management;
        f->cdsList->first();
        EXPECT_EQ(f->cdsList->fieldByName("EMP_NO").asString(), "10250001");
        EXPECT_EQ(f->cdsList->fieldByName("OT_REAS").asString(), "마감");
        EXPECT_EQ(f->cdsList->fieldByName("SECT_APPR_OX").asString(), "Ｘ");
        f->cdsList->next();
        EXPECT_EQ(f->cdsList->fieldByName("OT_REAS").asString(), "재고 정리");
        EXPECT_EQ(f->cdsList->fieldByName("SECT_APPR_OX").asString(), "Ｏ");
        EXPECT_EQ(f->cdsList->fieldByName("DAY_OF_WEEK").asString(), "화");
    }
}

TEST_F(QBS110Test, BothExcelKindsForOneAndForAllDepartments)
{
    actual("2025-01-06", "10250001", "2.5", "1");
    actual("2025-01-07", "10250011", "1", "0");
    // The directory and the sheets written to it are removed when the object goes out of scope.
    QTemporaryDir dir;
    // A cell is written as a letter, the row, the column and the value, counted from 0. The title,
    // a blank line and the headings fill rows 0 to 2, so data starts at row 3. For one department
    // the columns match the grid, with 01-06 in column 8. For all departments the team name is
    // placed in front and shifts them by one, so 01-06 is column 9 and the wage column 36. With
    // two employees left, the totals start at row 3 + 6 = 9.
    const struct
    {
        bool management, all, list;
        const char *file, *title;
        QStringList cells, absent;
    } cases[] = {
        { true, false, false, "m-one-sum", "L0,0:OT 월 집계(관리) - 2025-02 / 전체 / 식음팀",
            { "N3,1:10250001", "N3,8:2.5", "L3,35:2,090,000", "L12,2:합계", "N12,34:2.5" }, {} },
        { true, false, true, "m-one-list", "L0,0:OT 월 집계(관리) - 2025-02 / 전체 / 식음팀",
            { "L3,0:2025-01-06", "L3,2:10250001" }, {} },
        // Only employees with daily rows and a wage: not 박민수 (no daily rows), not 최지우 (no wage).
        { true, true, false, "m-all-sum", "L0,0:OT 월 집계(관리) - 2025-02 / 전체",
            { "L3,1:식음팀", "L4,1:식음팀", "N3,2:10250001", "N6,2:10250002", "L3,36:2,090,000", "L9,3:합계",
                "N9,35:2.5" },
            { "10250003", "10250011" } },
        // Every eligible employee, ordered by department then position.
        { false, true, false, "p-all-sum", "L0,0:OT 월 집계 - 2025-02 / 전체",
            { "L3,1:객실팀", "N3,2:10250011", "L6,1:식음팀", "N6,2:10250003", "N9,2:10250001", "N9,9:2.5" }, {} },
    };
    for (const auto &c : cases) {
        if (c.management)
            openOn<TfrmQBS110>();
        else
            openOn<TfrmQBS115>();
        // The file name differs for each case, so an export never reads a sheet left by an earlier
        // one.
        const QString cells = ExportOtMonth(*f, dialogs, dir.filePath(QLatin1String(c.file)), c.all, c.list);
        EXPECT_TRUE(cells.contains(QString::fromUtf8(c.title))) << c.file << cells.left(300).toStdString();
        // The closing bar makes the whole value match: 2.5 would otherwise also be found at the
        // start of 2.55.
        for (const QString &cell : c.cells)
            EXPECT_TRUE(cells.contains(cell + u'|')) << c.file << ' ' << cell.toStdString();
        // An absent employee is searched as a bare number, so it may not occur in any cell of the
        // sheet.
        for (const QString &emp : c.absent)
            EXPECT_FALSE(cells.contains(emp)) << c.file << ' ' << emp.toStdString();
    }
    // The full list is never exported, on either screen.
    for (bool management : { true, false }) {
        if (management)
            openOn<TfrmQBS110>();
        else
            openOn<TfrmQBS115>();
        // The refusal yields an empty result. openOn has cleared the dialogs, so the message
        // compared next comes from this export.
        EXPECT_EQ(ExportOtMonth(*f, dialogs, dir.filePath(QStringLiteral("all-list")), true, true), QString());
        EXPECT_EQ(dialogs.texts(), QStringList { "OT내역은 전체 자료를 Excel Download 하지 않습니다." });
        EXPECT_EQ(caption(), "Excel불가");
    }
}

TEST_F(QBS110Test, TheExportedMatrixAndListOpenInLibreOffice)
{
    const QString office = insa::test::libreOfficeProgram();
    // GTEST_SKIP leaves the test at once, so a machine without the program reports a skip and not
    // a failure.
    if (office.isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed: the check that it opens the exports is skipped";
    actual("2025-01-06", "10250001", "2.5", "1", "N", "마감");
    openOn<TfrmQBS110>();
    QTemporaryDir dir;
    // The exports must have succeeded before the conversion reads their files, hence ASSERT. The
    // paths are given without an extension, and the files are then found as .xls.
    ASSERT_FALSE(ExportOtMonth(*f, dialogs, dir.filePath(QStringLiteral("matrix")), false, false).isEmpty());
    ASSERT_FALSE(ExportOtMonth(*f, dialogs, dir.filePath(QStringLiteral("list")), false, true).isEmpty());
    const QList<QStringList> csv = insa::test::libreOfficeCsv(
        office, { dir.filePath(QStringLiteral("matrix.xls")), dir.filePath(QStringLiteral("list.xls")) }, dir.path());
    ASSERT_EQ(csv.size(), 2);
    // The matrix: the title, a blank line, the titles, three lines per employee, the day totals.
    const QStringList matrix = csv[0];
    // Three heading lines, 3 x 3 employee lines and 2 total lines make 14. The size is asserted
    // because lines up to index 13 are read below.
    ASSERT_GE(matrix.size(), 14);
    EXPECT_EQ(matrix[0].section(u',', 0, 0), "OT 월 집계(관리) - 2025-02 / 전체 / 식음팀");
    EXPECT_EQ(matrix[2].section(u',', 0, 3), ",사원,구분,01  (수)");
    const QStringList kim
        = { matrix[3].section(u',', 0, 2), matrix[4].section(u',', 0, 2), matrix[5].section(u',', 0, 2) };
    EXPECT_EQ(kim, (QStringList { "1,10250001,연장", ",김철수,심야", ",,근태" }));
    // Splitting at commas works for the columns read here; the wage, which has commas inside its
    // value, stands further to the right. Field 8 is 01-06, as in the grid.
    EXPECT_EQ(matrix[3].section(u',', 8, 8), "2.5");
    EXPECT_EQ(matrix[5].section(u',', 8, 8), "정상");
    EXPECT_EQ(matrix[12].section(u',', 0, 2), ",연장,합계");
    EXPECT_EQ(matrix[13].section(u',', 0, 2), ",심야,합계");
    // The list: one row of 김철수 with its reason.
    const QStringList list = csv[1];
    // The title, a blank line, the headings and one data row are the least the list can have, and
    // index 3 is read below.
    ASSERT_GE(list.size(), 4);
    EXPECT_EQ(list[2].section(u',', 0, 3), "근태일자,요일,사원번호,성명");
    EXPECT_EQ(list[3].section(u',', 0, 3), "2025-01-06,월,10250001,김철수");
    EXPECT_EQ(list[3].section(u',', 10, 10), "마감");
}

TEST_F(QBS110Test, AWrongMonthIsRefusedAndCancelEmptiesTheLists)
{
    // The form is opened directly because openOn would type a valid month and then clear the
    // dialog this test has to see.
    f = open<TfrmQBS115>();
    f->medSearchWORK_MONT->setText("202513");
    driver->press(Qt::Key_F3);
    EXPECT_EQ(dialogs.texts(), QStringList { "작업년월을 제대로 입력하세요." });
    EXPECT_EQ(caption(), "조건오류");
    // Mode 0 means that nothing has been loaded: the refused search leaves the form as it was
    // before F3.
    EXPECT_EQ(f->Mode, 0);
    actual("2025-01-06", "10250001", "1", "0");
    openOn<TfrmQBS115>();
    EXPECT_EQ(f->Mode, 1);
    // Cancel is pressed after a successful search, so the checks below show loaded data being
    // given up: the department list is closed, the matrix has no rows and Excel is no longer
    // offered.
    driver->press(Qt::Key_F8);
    EXPECT_EQ(f->Mode, 0);
    EXPECT_FALSE(f->cdsDept->isActive());
    EXPECT_EQ(f->rgrDef->rowCount(), 0);
    EXPECT_FALSE(f->bbtExcel->isEnabled());
}

} // namespace
