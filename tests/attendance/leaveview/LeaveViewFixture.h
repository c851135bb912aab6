/*
 * Prepares the database rows shared by the leave tests and offers helpers that add employees,
 * their orders and the personnel right. SetUp runs the screen fixture first and then adds its own
 * rows, and TearDown removes leftover viewers before the screen fixture is taken down. The helpers
 * write straight to the tables, so a test calls them before the screen reads the data.
 */
#pragma once

// Pay day 16 over the screen fixture's company; employees are added in department 2300 with an
// order dated at their entry.

#include "tests/attendance/screens/ScreenFixture.h"

#include <QApplication>
#include <QLatin1String>

class LeaveViewFixture : public ScreenFixture
{
protected:
    // The base comes first because the inserts need its database. User 10240001 gets an order in
    // department 1100, the department that later appears in his notice.
    void SetUp() override
    {
        ScreenFixture::SetUp();
        exec("INSERT INTO QJ010MS (PAY_DATE) VALUES ('16')");
        order("10240001", "2010-01-01", "1100");
    }
    // Viewers are top-level widgets and are not deleted with the form, so they are looked up by
    // class name; inherits() also matches classes derived from it.
    void TearDown() override
    {
        // The viewers the screens opened beside themselves.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->inherits("insa::forms::TfrmReportViewer"))
                delete w;
        ScreenFixture::TearDown();
    }

    // A null except or retired is bound as a null string, which lets a test tell a flag that was
    // not set from 'N'. The name ends in the last two digits of the number: 10000031 becomes 직원31.
    void employee(const char *emp, const char *entry = "2019-03-04", const char *dept = "2300",
        const char *except = "N", const char *retired = nullptr)
    {
        insa::db::Query q(db(),
            QStringLiteral("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_KIND_CODE, EMP_AFF_DEPT_CODE, EMP_ENT_DATE, "
                           "EMP_EXEPT_YN, EMP_RET_DATE, EMP_AFF_YN) VALUES (:pEMP, :pNAME, '02', :pDEPT, :pENT, "
                           ":pEXCEPT, :pRET, 'N')"));
        q.bind("pEMP", QString::fromLatin1(emp))
            .bind("pNAME", QStringLiteral("직원") + QString::fromLatin1(emp).right(2))
            .bind("pDEPT", QString::fromLatin1(dept))
            .bind("pENT", QString::fromLatin1(entry))
            .bind("pEXCEPT", except ? QString::fromLatin1(except) : QString())
            .bind("pRET", retired ? QString::fromLatin1(retired) : QString());
        q.exec();
        order(emp, entry, dept);
    }

    // Writes the same order to both tables. The sequence number is the date's digits followed by
    // "01", so 2019-03-04 gives 2019030401, and two orders of one employee on one day would share
    // it.
    void order(const char *emp, const char *date, const char *dept)
    {
        for (const char *table : { "QA140MS", "QA140HS" }) {
            insa::db::Query q(db(),
                QStringLiteral("INSERT INTO %1 (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_AFF_DEPT_CODE, "
                               "ANN_CLS_CODE) VALUES (:pEMP, :pSEQ, :pDATE, '01', :pDEPT, '10')")
                    .arg(QLatin1String(table)));
            q.bind("pEMP", QString::fromLatin1(emp))
                .bind("pSEQ", QString::fromLatin1(date).remove(u'-') + QStringLiteral("01"))
                .bind("pDATE", QString::fromLatin1(date))
                .bind("pDEPT", QString::fromLatin1(dept));
            q.exec();
        }
    }

    // The signed-in user holds the personnel right or not.
    void setHr(bool hr)
    {
        // The right belongs to the row of 10240001, the signed-in user; other employees are
        // entered with 'N'.
        exec(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = '%1' WHERE EMP_NO = '10240001'")
                 .arg(hr ? QLatin1Char('Y') : QLatin1Char('N')));
    }

    // The texts of the messages shown so far, joined.
    std::string messages() const { return dialogs.texts().join(u' ').toStdString(); }
};
