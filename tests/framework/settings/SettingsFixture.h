#pragma once

// A database with the signed-in HR user, the settings screens created on it and driven as a user
// does, and the checks of the rows they write.

#include "framework/forms/ZZI000.h"
#include "framework/lib/DataModule.h"
#include "platform/db/Query.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Grid.h"
#include "tests/support/FormDriver.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <memory>

namespace insa::test {

class SettingsTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        m_module = std::make_unique<TfrmZZD000>();
        m_module->borrowConnection(db());
        frmZZD000 = m_module.get();
        SessionEmpNo = QStringLiteral("10000001");
        LocalIP = QStringLiteral("10.1.2.3");
        employee("10000001", "김인사", "Y");
    }
    void TearDown() override
    {
        driver.reset();
        delete m_form.data();
        frmZZD000 = nullptr;
        m_module.reset();
        DbTest::TearDown();
    }

    // Creates the screen, shows and activates it.
    template <class T> T *open()
    {
        T *f = forms::createForm<T>();
        m_form = f;
        driver = std::make_unique<FormDriver>(f);
        return f;
    }

    void employee(const char *empNo, const char *name, const char *affYn, const char *retDate = nullptr,
        const char *posCode = nullptr)
    {
        db::Query q(db(),
            QStringLiteral("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_AFF_YN, EMP_RET_DATE, EMP_POS_CODE)"
                           " VALUES (:pEMP_NO, :pNAME, :pAFF, :pRET, :pPOS)"));
        q.bindAll({ { "pEMP_NO", QString::fromUtf8(empNo) }, { "pNAME", QString::fromUtf8(name) },
            { "pAFF", QString::fromUtf8(affYn ? affYn : "") }, { "pRET", QString::fromUtf8(retDate ? retDate : "") },
            { "pPOS", QString::fromUtf8(posCode ? posCode : "") } });
        q.exec();
    }
    void code(const char *head, const char *detail, const char *name, const char *sort)
    {
        db::Query q(db(),
            QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM15) VALUES (:pH, :pD, :pN, :pS)"));
        q.bindAll({ { "pH", QString::fromUtf8(head) }, { "pD", QString::fromUtf8(detail) },
            { "pN", QString::fromUtf8(name) }, { "pS", QString::fromUtf8(sort) } });
        q.exec();
    }

    // The rows of a SELECT, each its columns joined by "|".
    QStringList rows(const QString &sql)
    {
        db::Query q(db(), sql);
        q.exec();
        QStringList out;
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.fieldCount(); ++i)
                cells << q.str(i);
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }

    // The audit columns of the rows selected by `where`: the signed-in user, the workstation and
    // the server's time.
    void expectAudited(const QString &table, const QString &where)
    {
        const QStringList audit
            = rows(QStringLiteral("SELECT U_EMP_NO, U_IP, U_DATE FROM ") + table + QStringLiteral(" WHERE ") + where);
        ASSERT_FALSE(audit.isEmpty()) << table.toStdString() << " " << where.toStdString();
        static const QRegularExpression stamp(
            QStringLiteral("^10000001\\|10\\.1\\.2\\.3\\|\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"));
        for (const QString &row : audit)
            EXPECT_TRUE(stamp.match(row).hasMatch()) << row.toStdString();
    }

    // Clicks (or double-clicks) a row of a grid.
    void clickRow(widgets::Grid *grid, int row, bool twice = false)
    {
        const QRect cell = grid->visualRect(grid->model()->index(row, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        if (twice)
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QCoreApplication::processEvents();
    }

    // The shown texts of a grid's column.
    static QStringList column(widgets::Grid *grid, int column)
    {
        QStringList out;
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            out << grid->cellText(row, column);
        return out;
    }

    // A picture of the screen at its design size, for a look at the layout:
    // <build>/tests/framework/settings/screenshots/<name>.png.
    void screenshot(QWidget *form, const QString &name)
    {
        if (onPostgres())
            return; // the same screen; one picture is enough
        form->resize(1008, 670);
        QCoreApplication::processEvents();
        QDir().mkpath(QStringLiteral("screenshots"));
        const QString file = QStringLiteral("screenshots/") + name + QStringLiteral(".png");
        EXPECT_TRUE(form->grab().save(file)) << file.toStdString();
    }

    ScriptedDialogs dialogs;
    std::unique_ptr<FormDriver> driver;
    QPointer<QWidget> m_form;

private:
    std::unique_ptr<TfrmZZD000> m_module;
};

} // namespace insa::test
