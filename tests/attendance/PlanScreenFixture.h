#pragma once

// The common ground of the work plan screen tests: employees of team 2400 (객실팀), the user in or
// outside HR, a search of a plan month down to one employee, and the day list, menus and input of
// the screen `Form`.

#include "screens/ScreenFixture.h"

#include "platform/data/DataSet.h"
#include "platform/widgets/MaskEdit.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

template <class Form> class PlanScreenFixture : public ScreenFixture
{
protected:
    // An employee of team 2400 with the appointment that places him there; `leaving` may be empty.
    void addEmployee(const char *emp, const char *sex, const char *entry, const char *leaving)
    {
        insa::db::Query q(db(),
            "INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_KIND_CODE, EMP_SEX_TYPE, EMP_AFF_DEPT_CODE, EMP_ENT_DATE, "
            "EMP_RET_DATE) "
            "VALUES (:pEMP_NO, :pNAME, '02', :pSEX, '2400', :pENT, :pRET)");
        q.bindAll({ { "pEMP_NO", emp },
            { "pNAME", QString(QStringLiteral("직원") + QString::fromLatin1(emp).right(1)) }, { "pSEX", sex },
            { "pENT", entry }, { "pRET", QString::fromLatin1(leaving).isEmpty() ? QVariant() : QVariant(leaving) } });
        q.exec();
        for (const char *table : { "QA140MS", "QA140HS" }) {
            insa::db::Query o(db(),
                QStringLiteral("INSERT INTO %1 (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_AFF_DEPT_CODE) "
                               "VALUES (:pEMP_NO, '2020010101', '2020-01-01', '01', '2400')")
                    .arg(QLatin1String(table)));
            o.bind("pEMP_NO", QString::fromLatin1(emp));
            o.exec();
        }
    }

    // The user works in team 2400 when not in HR.
    void asUser(bool hr)
    {
        setUser(hr);
        if (!hr)
            exec("UPDATE QA010MS SET EMP_AFF_DEPT_CODE = '2400' WHERE EMP_NO = '10240001'");
    }

    // A new screen of type T, its current pay month set.
    template <class T = Form> void openNew(const QString &curMonth)
    {
        delete m_form.data();
        f = open<T>();
        ASSERT_TRUE(driver);
        f->WorkVar.CurMonth = curMonth;
    }
    // Searches `month` and chooses the employee.
    void searchEmployee(const QString &month, const QString &emp)
    {
        f->medSearchPLAN_MONT->setText(month);
        driver->press(Qt::Key_F3);
        ASSERT_TRUE(f->cdsDept->isActive()) << dialogs.texts().join("|").toStdString();
        ASSERT_TRUE(f->cdsDept->locate("DEPT_CODE", { "2400" }));
        ASSERT_TRUE(f->cdsEmp->locate("EMP_NO", { emp }));
    }

    void choose(const QString &day) { ASSERT_TRUE(f->cdsDef->locate("FDATE", { day })) << day.toStdString(); }
    QString field(const char *name) { return f->cdsDef->fieldByName(QLatin1String(name)).asString(); }
    QAction *item(QMenu *menu, const QString &name)
    {
        auto *a = menu->findChild<QAction *>(name);
        EXPECT_TRUE(a) << name.toStdString();
        return a;
    }
    void choose(QMenu *menu, const QString &name)
    {
        dialogs.clear();
        if (QAction *a = item(menu, name))
            a->trigger();
    }
    // Edit, the kind typed, Save.
    void enter(const QString &kind)
    {
        dialogs.clear();
        driver->press(Qt::Key_F5);
        driver->type("dedWORK_KIND", kind);
        driver->press(Qt::Key_F2);
    }

    Form *f = nullptr;
};
