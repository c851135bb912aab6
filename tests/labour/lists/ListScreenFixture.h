/*
 * Each test gets a new data module and signed-in user from SetUp, then calls open() to build the
 * screen and the key driver bound to it. Tests read the screen through f(), dataset columns
 * through column() and stored values through scalar(). The global frmZZD000 points at the module
 * only between SetUp and TearDown, so a form has to be created and destroyed within that span.
 */
#pragma once

#include "framework/forms/ZQI020.h"
#include "framework/lib/DataModule.h"
#include "platform/data/DataSet.h"
#include "tests/support/FormDriver.h"
#include "tests/support/LabourFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QDate>
#include <QPointer>
#include <memory>

namespace insa::test {

// The labourer company of LabourFixture with a data module, a signed-in user and one screen of
// the labourer lists driven by keys.
template <class Form> class ListScreenFixture : public LabourFixture
{
protected:
    void SetUp() override
    {
        LabourFixture::SetUp();
        m_module = std::make_unique<TfrmZZD000>();
        m_module->borrowConnection(db());
        frmZZD000 = m_module.get();
        SessionEmpNo = QStringLiteral("10000001");
        LocalIP = QStringLiteral("10.0.0.9");
    }
    void TearDown() override
    {
        // The driver goes before the form it was built on, and the form before the module. If the
        // form is already gone, the QPointer is null and the delete does nothing.
        driver.reset();
        delete m_form.data();
        frmZZD000 = nullptr;
        m_module.reset();
        LabourFixture::TearDown();
    }
    Form *open()
    {
        auto *form = forms::createForm<Form>();
        m_form = form;
        driver = std::make_unique<FormDriver>(form);
        return form;
    }
    Form *f() const { return static_cast<Form *>(m_form.data()); }

    static QStringList column(data::DataSet *ds, const char *field)
    {
        // An inactive dataset gives an empty list, the same as an open one without rows.
        QStringList out;
        if (!ds->isActive())
            return out;
        const int index = ds->fieldByName(QLatin1String(field)).index();
        for (int r = 0; r < ds->recordCount(); ++r)
            out << ds->textAt(r, index);
        return out;
    }
    QString scalar(const QString &sql) { return db::Query::scalar(db(), sql); }
    // Counts from the database server's date, not this machine's; -1 is the server's yesterday.
    QString dayFromToday(int days) const
    {
        return QDate::fromString(const_cast<ListScreenFixture *>(this)->db().serverDate(), QStringLiteral("yyyy-MM-dd"))
            .addDays(days)
            .toString(QStringLiteral("yyyy-MM-dd"));
    }

    ScriptedDialogs dialogs;
    std::unique_ptr<FormDriver> driver;

private:
    std::unique_ptr<TfrmZZD000> m_module;
    QPointer<QWidget> m_form;
};

} // namespace insa::test
