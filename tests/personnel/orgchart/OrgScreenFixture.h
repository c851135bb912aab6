#pragma once

// The department and organisation chart screens driven as a user: F-keys, typing into the
// controls by name, scripted answers to the message boxes and look-up windows.

#include "personnel/master/QAI180.h"
#include "personnel/master/QAI190.h"

#include "framework/lib/DataModule.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "tests/support/FormDriver.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"

#include <QDir>
#include <QPointer>
#include <QTabWidget>
#include <QTreeWidget>
#include <array>
#include <functional>
#include <gtest/gtest.h>

// Readable texts in failure messages.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace insa::test {

class OrgScreenTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        m_module = std::make_unique<TfrmZZD000>();
        m_module->borrowConnection(db());
        frmZZD000 = m_module.get();
        SessionEmpNo = QStringLiteral("10000001");
    }
    void TearDown() override
    {
        driver.reset();
        delete m_form.data();
        frmZZD000 = nullptr;
        m_module.reset();
        DbTest::TearDown();
    }

    // Opens the screen of the first set, or of the second.
    void open(bool second = false)
    {
        f = second ? forms::createForm<TfrmQAI190>() : forms::createForm<TfrmQAI180>();
        m_form = f;
        f->resize(1280, 720);
        driver = std::make_unique<FormDriver>(f);
    }
    const TOrgTableSet &set() const { return f->TableSet(); }

    // Management department M100, personnel departments 0000 (root), 1000 and 2000 (divisions),
    // 1100 (team), 9000 (finance) and a version from 2024-01-01 in force: 1000 and 2000 under the
    // root, 1100 under 1000. With `older`, a closed version 2023-01-01..2023-12-31 where 1100
    // sits under 2000.
    void seed(const TOrgTableSet &s, bool older = false)
    {
        exec(QStringLiteral("INSERT INTO %1 (DEPT_CODE, DEPT_NAME, USE_YN) VALUES ('M100', '본사', 'Y')")
                 .arg(s.management));
        const char *depts[][3] = { { "0000", "회사", "0" }, { "1000", "영업본부", "1" }, { "2000", "관리본부", "1" },
            { "1100", "판매팀", "2" }, { "9000", "재무팀", "4" } };
        for (const auto &d : depts)
            exec(QStringLiteral(
                "INSERT INTO %1 (AFF_DEPT_CODE, AFF_DEPT_NAME, DEPT_CODE, DEPT_TYPE, DEPT_AFF_YN, USE_YN)"
                " VALUES ('%2', '%3', 'M100', '%4', 'Y', 'Y')")
                     .arg(s.departments, QLatin1String(d[0]), QString::fromUtf8(d[1]), QLatin1String(d[2])));
        exec(QStringLiteral("INSERT INTO %1 (BGN_DATE) VALUES ('2024-01-01')").arg(s.versions));
        addTree(s, "2024-01-01",
            { { "0000", "", "1" }, { "1000", "0000", "1" }, { "2000", "0000", "2" }, { "1100", "1000", "1" } });
        if (older) {
            exec(QStringLiteral("INSERT INTO %1 (BGN_DATE, END_DATE) VALUES ('2023-01-01', '2023-12-31')")
                     .arg(s.versions));
            addTree(s, "2023-01-01", { { "0000", "", "1" }, { "2000", "0000", "1" }, { "1100", "2000", "1" } });
        }
        db::StoredProc(db(), s.rebuildProc).execProc();
    }
    void addTree(const TOrgTableSet &s, const char *version, std::initializer_list<std::array<const char *, 3>> rows)
    {
        for (const auto &r : rows) {
            db::Query q(db(),
                QStringLiteral("INSERT INTO %1 (BGN_DATE, AFF_DEPT_CODE, UP_AFF_DEPT_CODE, SORT_ORD)"
                               " VALUES (:pBGN_DATE, :pCODE, :pUP, :pSORT)")
                    .arg(s.tree));
            q.bindAll({ { "pBGN_DATE", version }, { "pCODE", r[0] }, { "pUP", r[1] }, { "pSORT", r[2] } });
            q.exec();
        }
    }

    // The flattened chart valid at a date as "LVL|L_NAME|R_CODE" lines in SORT_ORD order.
    QStringList chart(const QString &table, const QString &date)
    {
        db::Query q(db(),
            QStringLiteral("SELECT LVL, L_NAME, R_CODE FROM %1 WHERE BGN_DATE <= :pD AND END_DATE >= :pD"
                           " ORDER BY SORT_ORD")
                .arg(table));
        q.bind("pD", date).exec();
        QStringList out;
        while (q.next())
            out << QStringList({ q.str(0), q.str(1), q.str(2) }).join(u'|');
        return out;
    }
    QString count(const QString &table) { return scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table); }

    // The tree view as indented lines.
    QStringList treeLines() const
    {
        QStringList out;
        std::function<void(QTreeWidgetItem *, int)> walk = [&](QTreeWidgetItem *item, int depth) {
            out << QString(depth, u' ') + item->text(0);
            for (int i = 0; i < item->childCount(); ++i)
                walk(item->child(i), depth + 1);
        };
        for (int i = 0; i < f->trvDept->topLevelItemCount(); ++i)
            walk(f->trvDept->topLevelItem(i), 0);
        return out;
    }

    // A user's steps.
    void page(int index) { f->pgcDispStatus->setCurrentIndex(index); }
    void key(int k) { driver->press(k); }
    // Types into a control and leaves it for the next one (its ControlExit runs).
    void enter(const QString &name, const QString &text)
    {
        driver->type(name, text);
        driver->press(Qt::Key_Tab);
    }
    void select(data::DataSet *ds, const QString &field, const QString &value)
    {
        ASSERT_TRUE(ds->locate(field, { value })) << value.toStdString();
    }
    void deleteCurrent()
    {
        dialogs.answer(QMessageBox::Yes);
        key(Qt::Key_F9);
    }

    // Writes the screen as a PNG for the visual check.
    static QString screenshot(QWidget *form, const QString &name)
    {
        QDir().mkpath(QStringLiteral(INSA_SCREENSHOT_DIR));
        const QString path = QStringLiteral(INSA_SCREENSHOT_DIR "/") + name + QStringLiteral(".png");
        return form->grab().save(path) ? path : QString();
    }

    ScriptedDialogs dialogs;
    std::unique_ptr<TfrmZZD000> m_module;
    QPointer<QWidget> m_form;
    TfrmQAI180 *f = nullptr;
    std::unique_ptr<FormDriver> driver;
};

} // namespace insa::test
