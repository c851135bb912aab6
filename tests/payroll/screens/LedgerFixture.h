/*
 * Fills the test database for the ledger tests and turns datasets back into text for comparison.
 * SetUp writes what every test shares: the pay day, codes, departments and the run headers. A test
 * then calls regularRun for the whole sample, or staff, payRow, lines and attendance for rows of
 * its own. These write straight to the tables, with the month 202604 fixed in pay rows and lines,
 * and nothing adds up the lines, so the caller has to keep them and the stored totals in step.
 */
#pragma once

// A small pay run for the ledgers: April 2026 (pay day 16, so 2026-03-16 .. 2026-04-15), two
// departments (0100 객실팀, 0200 식음팀), employees with their orders, pay rows and lines.

#include "PayrollFixture.h"

#include "platform/db/Query.h"

#include <QMap>

namespace insa::test {

class LedgerTest : public PayrollScreenTest
{
protected:
    void SetUp() override
    {
        PayrollScreenTest::SetUp();
        exec("INSERT INTO QJ010MS (PAY_DATE) VALUES ('16')");
        // Only the first element names its type and the other braces are converted to it, so one
        // typed element has to stay in the list.
        for (const auto &c : { std::array<const char *, 3> { "Q047", "01", "급여" }, { "Q047", "04", "상여" },
                 { "Q005", "10", "과장" }, { "Q005", "20", "대리" } })
            code(c[0], c[1], c[2], c[1]);
        const struct
        {
            const char *code, *name;
            int order;
        } depts[] = { { "0100", "객실팀", 10 }, { "0200", "식음팀", 20 } };
        for (const auto &d : depts) {
            // Each department goes into two tables: QA160MS takes just code and name, QA160MS_DATE
            // the dated entry with level, sort order and path. For 0100 the path is 00001 followed
            // by the code, 000010100.
            db::Query a(db(), "INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME) VALUES (:pCODE, :pNAME)");
            a.bind("pCODE", QString::fromLatin1(d.code)).bind("pNAME", QString::fromUtf8(d.name));
            a.exec();
            db::Query q(db(),
                "INSERT INTO QA160MS_DATE (BGN_DATE, END_DATE, DEPT_CODE, DEPT_NAME, DEPT_TYPE, DEPT_AFF_YN, LVL, "
                "SORT_ORD, R_CODE, R_NAME, R_NAME2) VALUES ('2020-01-01', '2100-01-01', :pCODE, :pNAME, '3', 'Y', 3, "
                ":pORD, :pPATH, :pNAME, :pNAME)");
            // pNAME is bound once but stands three times in the statement, so DEPT_NAME, R_NAME
            // and R_NAME2 get the same text.
            q.bind("pCODE", QString::fromLatin1(d.code))
                .bind("pNAME", QString::fromUtf8(d.name))
                .bind("pORD", QString::number(d.order))
                .bind("pPATH", QStringLiteral("00001") + QString::fromLatin1(d.code));
            q.exec();
        }
        // payRow does not write a run header, so a pay code other than these two has none unless
        // the test inserts it.
        for (const char *run : { "01", "04" })
            exec(
                QStringLiteral("INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_DATE, PAY_CLOSE_YN) VALUES ('202604', '%1', "
                               "'2026-04-25', 'N')")
                    .arg(QLatin1String(run)));
    }

    // An employee of kind `kind` and position `pos`, in `dept` from 2020 and, when `moved` is
    // given, in `movedTo` from that date.
    void staff(const char *empNo, const char *name, const char *kind, const char *pos, const char *dept,
        const char *moved = nullptr, const char *movedTo = nullptr)
    {
        // The master row carries the latest department, the orders carry the history. For 10000013
        // the master says 0200, while the orders say 0100 from 2020-03-02 and 0200 from
        // 2026-04-20. Pass `moved` and `movedTo` together or not at all: `movedTo` alone changes
        // the master without an order behind it.
        db::Query m(db(),
            "INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_KIND_CODE, EMP_POS_CODE, EMP_AFF_DEPT_CODE, "
            "EMP_ENT_DATE, EMP_WORK_BGN_DATE, EMP_STAY_CODE) VALUES (:pEMP, :pNAME, :pKIND, :pPOS, :pDEPT, "
            "'2020-03-02', '2020-03-02', '01')");
        m.bindAll({ { "pEMP", QString::fromLatin1(empNo) }, { "pNAME", QString::fromUtf8(name) },
            { "pKIND", QString::fromLatin1(kind) }, { "pPOS", QString::fromLatin1(pos) },
            { "pDEPT", QString::fromLatin1(movedTo ? movedTo : dept) } });
        m.exec();
        order(empNo, "2020-03-02", "2020030201", dept, pos);
        // The sequence number is the date without dashes plus 01, so 2026-04-20 gives 2026042001.
        // As text it sorts after the entry order 2020030201. Two orders of one employee on the
        // same date would get the same number.
        if (moved)
            order(empNo, moved, QString::fromLatin1(moved).remove(u'-') + QStringLiteral("01"), movedTo, pos);
    }
    // Writes one order as a pair of rows with the same employee, number and date; only the QA140HS
    // row carries department and position.
    void order(const char *empNo, const char *date, const QString &seq, const char *dept, const char *pos)
    {
        for (const char *table : { "QA140MS", "QA140HS" }) {
            // For QA140MS the second and third markers become empty, which drops the two extra
            // columns and their placeholders together.
            db::Query q(db(),
                QStringLiteral("INSERT INTO %1 (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE%2) VALUES (:pEMP, "
                               ":pSEQ, :pDATE, '01'%3)")
                    .arg(QLatin1String(table),
                        QLatin1String(table) == u"QA140HS" ? QStringLiteral(", ANN_AFF_DEPT_CODE, ANN_POS_CODE")
                                                           : QString(),
                        QLatin1String(table) == u"QA140HS" ? QStringLiteral(", :pDEPT, :pPOS") : QString()));
            q.bind("pEMP", QString::fromLatin1(empNo)).bind("pSEQ", seq).bind("pDATE", QString::fromLatin1(date));
            // Bound only where the statement has these placeholders; the condition has to match
            // the one that built the text.
            if (QLatin1String(table) == u"QA140HS")
                q.bind("pDEPT", QString::fromLatin1(dept)).bind("pPOS", QString::fromLatin1(pos));
            q.exec();
        }
    }

    // A pay row of the April run: (R, Y, C) flags, ordinary wage and stored totals.
    void payRow(const char *payCode, const char *empNo, const char *rcal, const char *year, const char *c003,
        qint64 norm, qint64 allw, qint64 dedu, const char *except = "N", const char *table = "QD110MS")
    {
        // QD310MS is written without PAY_C003_YN and PAY_EXCEPT_YN, so `c003` and `except` have no
        // effect for that table.
        const bool confirmed = QLatin1String(table) == u"QD310MS";
        db::Query q(db(),
            QStringLiteral("INSERT INTO %1 (PAY_YM, PAY_CODE, EMP_NO, PAY_RCAL_YN, PAY_YEAR_YN%2, PAY_DATE, "
                           "PAY_NORM_AMT, PAY_ALLW_TOT_AMT, PAY_DEDU_TOT_AMT, PAY_REAL_AMT, PAY_ACC_DEPT_CODE%3) "
                           "VALUES ('202604', :pCODE, :pEMP, :pR, :pY%4, '2026-04-25', :pNORM, :pA, :pD, :pN, "
                           "'0100'%5)")
                .arg(QLatin1String(table), confirmed ? QString() : QStringLiteral(", PAY_C003_YN, PAY_EXCEPT_YN"),
                    QString(), confirmed ? QString() : QStringLiteral(", :pC, :pX"), QString()));
        // The net amount is derived, the two totals are stored as given: 2200000 less 300000 gives
        // 1900000 for 10000011. The accounting department is 0100 for every row, whatever
        // department the employee is in.
        q.bind("pCODE", QString::fromLatin1(payCode))
            .bind("pEMP", QString::fromLatin1(empNo))
            .bind("pR", QString::fromLatin1(rcal))
            .bind("pY", QString::fromLatin1(year))
            .bind("pNORM", QString::number(norm))
            .bind("pA", QString::number(allw))
            .bind("pD", QString::number(dedu))
            .bind("pN", QString::number(allw - dedu));
        if (!confirmed)
            q.bind("pC", QString::fromLatin1(c003)).bind("pX", QString::fromLatin1(except));
        q.exec();
    }
    // Lines "CODE:AMOUNT[:REMARK]" of a pay row; codes of allowances first, then '|' and
    // deductions.
    void lines(const char *payCode, const char *empNo, const QString &spec, const char *prefix = "QD11")
    {
        // Without a '|' there is one side and only allowances are written. Blanks, colons and '|'
        // are separators, so a remark cannot contain them.
        const QStringList sides = spec.split(u'|');
        for (int side = 0; side < sides.size(); ++side) {
            const bool allowance = side == 0;
            // Skipping empty parts drops the blanks around the '|', which would otherwise turn
            // into lines without a code.
            for (const QString &line : sides.at(side).split(u' ', Qt::SkipEmptyParts)) {
                const QStringList f = line.split(u':');
                const QString catalogue = allowance ? QStringLiteral("QD020MS") : QStringLiteral("QD030MS");
                const QString col = allowance ? QStringLiteral("ALLW") : QStringLiteral("DEDU");
                // Adds the item to its catalogue when missing, with the code as its name, so a
                // test can use a new code without preparing it. An entry that exists keeps its
                // name.
                exec(QStringLiteral("INSERT INTO %1 (%2_CODE, %2_NAME) SELECT '%3', '%3' WHERE NOT EXISTS "
                                    "(SELECT 1 FROM %1 WHERE %2_CODE = '%3')")
                         .arg(catalogue, col, f.at(0)));
                // The prefix picks the pair of tables: QD11 gives QD111DT for allowances and
                // QD112DT for deductions.
                db::Query q(db(),
                    QStringLiteral("INSERT INTO %1%2 (PAY_YM, PAY_CODE, EMP_NO, %3_CODE, %3_AMT, %3_REM) "
                                   "VALUES ('202604', :pCODE, :pEMP, :pITEM, :pAMT, :pREM)")
                        .arg(QLatin1String(prefix), allowance ? QStringLiteral("1DT") : QStringLiteral("2DT"), col));
                // C003:30000:1.5 becomes item C003, amount 30000, remark 1.5. The amount is
                // required, since at(1) needs the element to exist; value(2) gives an empty text
                // when there is no remark.
                q.bind("pCODE", QString::fromLatin1(payCode))
                    .bind("pEMP", QString::fromLatin1(empNo))
                    .bind("pITEM", f.at(0))
                    .bind("pAMT", f.at(1))
                    .bind("pREM", f.value(2));
                q.exec();
            }
        }
    }
    void attendance(const char *empNo, const char *date, const char *kind)
    {
        db::Query q(db(), "INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND) VALUES (:pD, :pE, :pK)");
        q.bind("pD", QString::fromLatin1(date))
            .bind("pE", QString::fromLatin1(empNo))
            .bind("pK", QString::fromLatin1(kind));
        q.exec();
    }

    // The April run of the ledger tests:
    //   10000011 김일 ('N', 'N'), dept 0100, 과장: marked B013, unlisted B099, leave lines; D027, B013
    //   10000012 이이 ('Y', 'N', 'Y') leaver, dept 0200, 대리: marked B001 and A012
    //   10000013 박삼 ('N', 'Y'), dept 0100 until 2026-04-20, then 0200, 과장
    //   10000014 최사 listed in LedgerExcludedEmpNos; 10000015 정오 with PAY_EXCEPT_YN 'Y'
    void regularRun()
    {
        staff("10000011", "김일", "02", "10", "0100");
        staff("10000012", "이이", "06", "20", "0200");
        staff("10000013", "박삼", "02", "10", "0100", "2026-04-20", "0200");
        staff("10000014", "최사", "02", "20", "0100");
        staff("10000015", "정오", "02", "20", "0100");
        // The totals are the sums of the lines below: 2000000 + 50000 + 100000 + 30000 + 20000 =
        // 2200000 in allowances and 10000 + 40000 + 250000 = 300000 in deductions. Change a line
        // and its total together, here and for the other employees.
        payRow("01", "10000011", "N", "N", "N", 2000000, 2200000, 300000);
        lines("01", "10000011",
            QStringLiteral("A001:2000000 B099:50000 C002:100000:2 C003:30000:1.5 B013:20000:대장제외 B033:0:3.5 "
                           "B022:0:야간 C005:0:2 | D027:10000 B013:40000 A011:250000"));
        payRow("01", "10000012", "Y", "N", "Y", 900000, 1180000, 11000);
        lines("01", "10000012",
            QStringLiteral(
                "A001:1000000 C002:100000:1 C003:50000:2 B001:30000:대장제외 | A011:10000 A012:1000:대장제외"));
        payRow("01", "10000013", "N", "Y", "N", 1500000, 1760000, 20000);
        lines("01", "10000013", QStringLiteral("A001:1500000 C002:200000:3 C003:60000:1 | A011:20000"));
        payRow("01", "10000014", "N", "N", "N", 1000000, 1000000, 0);
        lines("01", "10000014", QStringLiteral("A001:1000000"));
        payRow("01", "10000015", "N", "N", "N", 1000000, 1000000, 0, "Y");
        lines("01", "10000015", QStringLiteral("A001:1000000"));
        exec("INSERT INTO QJ050MS (INFO_CODE, INFO_VALUE) VALUES ('52', '10000014')");
        // The period ends on 2026-04-15, the day before the pay day 16, so the first three days
        // lie inside it and the last one misses it by a single day.
        attendance("10000011", "2026-03-20", "01");
        attendance("10000011", "2026-03-21", "22");
        attendance("10000011", "2026-03-23", "02");
        attendance("10000011", "2026-04-16", "01"); // after the period
    }

    // The rows of a dataset keyed by employee number: field -> text.
    static QMap<QString, QMap<QString, QString>> byEmployee(data::DataSet *ds)
    {
        // A later row with the same EMP_NO replaces the earlier one, so compare recordCount as
        // well where duplicates matter. Without an EMP_NO field all rows share one empty key and
        // only the last survives.
        QMap<QString, QMap<QString, QString>> out;
        const QStringList names = ds->fieldNames();
        for (int r = 0; r < ds->recordCount(); ++r) {
            QMap<QString, QString> row;
            for (int f = 0; f < names.size(); ++f)
                row.insert(names.at(f), ds->textAt(r, f));
            out.insert(row.value(QStringLiteral("EMP_NO")), row);
        }
        return out;
    }
    static QStringList column(data::DataSet *ds, const char *field)
    {
        QStringList out;
        // Looks the field up once and reads by its index. Row order and duplicates are kept, so
        // this is the one to use for checking sorting.
        const int f = ds->fieldByName(QLatin1String(field)).index();
        for (int r = 0; r < ds->recordCount(); ++r)
            out << ds->textAt(r, f);
        return out;
    }
};

} // namespace insa::test
