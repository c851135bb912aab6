#pragma once

// The health-check and guarantee screens on a small company: the organisation chart of the order
// fixture (1000 영업팀, 2000 관리팀, 3000 시설팀) in force as chart version 2020-01-01, and
// employees with readable resident numbers (stored protected) and confirmed orders.
//
//   10000001 관리자  2000  the signed-in user, with the affiliation right
//   10000002 홍길동  1000  35 years old this year, 부장 in 1000 since 2020-01-01
//   10000003 김영희  1000  52 years old this year
//   10000004 박퇴사  3000  retired
//   10000005 이사원  3000  no rights of its own (a user who may see only the own rows)

#include "framework/binding/Binding.h"
#include "framework/forms/ZZI000.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/widgets/ComboBox.h"
#include "tests/personnel/OrderFixture.h"
#include "tests/support/FormDriver.h"
#include "tests/support/ScriptedDialogs.h"

#include <QDate>
#include <QDir>
#include <QPixmap>
#include <QPointer>
#include <memory>

// Readable texts in the failure messages.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace insa::test {

class HealthFixture : public OrderFixture
{
protected:
    void SetUp() override
    {
        OrderFixture::SetUp();
        exec(QStringLiteral("UPDATE QA160MS SET DEPT_TYPE = '2' WHERE AFF_DEPT_CODE <> '0000'"));
        exec(QStringLiteral("INSERT INTO QA170MS (BGN_DATE) VALUES ('2020-01-01')"));
        for (const char *d : { "0000::0", "2000:0000:1", "1000:0000:2", "3000:0000:3" }) {
            const QStringList p = QString::fromUtf8(d).split(u':');
            db::Query q(db(),
                QStringLiteral("INSERT INTO QA170DT (BGN_DATE, AFF_DEPT_CODE, UP_AFF_DEPT_CODE, SORT_ORD) "
                               "VALUES ('2020-01-01', :pCODE, :pUP, :pSORT)"));
            q.bindAll({ { "pCODE", p[0] }, { "pUP", p[1] }, { "pSORT", p[2].toInt() } });
            q.exec();
        }
        exec(QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Q005', '06', '부장')"));
        const int year = QDate::currentDate().year();
        person("10000001", "관리자", "2000", "Y", socId(year - 40), "");
        person("10000002", "홍길동", "1000", "N", socId(year - 35), "");
        person("10000003", "김영희", "1000", "N", socId(year - 52), "");
        person("10000004", "박퇴사", "3000", "N", socId(year - 45), "2020-06-30");
        person("10000005", "이사원", "3000", "N", socId(year - 28), "");
        confirmedOrder({ "10000002", "2020010101", "2020-01-01", "01", "1000", "1000", "06" });

        m_module = std::make_unique<TfrmZZD000>();
        m_module->borrowConnection(db());
        frmZZD000 = m_module.get();
        SessionEmpNo = QStringLiteral("10000001");
        LocalIP = QStringLiteral("10.1.2.3");
    }

    void TearDown() override
    {
        driver.reset();
        delete m_form.data();
        frmZZD000 = nullptr;
        m_module.reset();
        SessionEmpInfo.clear();
        OrderFixture::TearDown();
    }

    // A resident number of a man born on the first of January of the year (readable form).
    static QString socId(int year)
    {
        return QStringLiteral("%1").arg(year % 100, 2, 10, QLatin1Char('0'))
            + (year >= 2000 ? QStringLiteral("0101312345") : QStringLiteral("0101112345"));
    }

    void person(const char *empNo, const char *name, const char *dept, const char *affYn, const QString &soc,
        const char *retDate)
    {
        db::Query q(db(),
            QStringLiteral("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_AFF_DEPT_CODE, EMP_ACC_DEPT_CODE, EMP_AFF_YN, "
                           "EMP_SOC_ID, EMP_ENT_DATE, EMP_WORK_BGN_DATE, EMP_RET_DATE) VALUES (:pEMP_NO, :pNAME, "
                           ":pDEPT, :pDEPT, :pAFF, FN_ZA010MS_03(:pSOC), '2015-03-02', '2015-03-02', :pRET)"));
        q.bindAll({ { "pEMP_NO", empNo }, { "pNAME", QString::fromUtf8(name) }, { "pDEPT", dept }, { "pAFF", affYn },
            { "pSOC", soc }, { "pRET", retDate } });
        q.exec();
    }

    // Opens a screen as a user does (its creation runs FormCreate) on a fixed size.
    template <class T> T *open()
    {
        T *form = forms::createForm<T>();
        form->resize(1200, 720);
        m_form = form;
        driver = std::make_unique<FormDriver>(form);
        return form;
    }

    // Types into a control and leaves it for another one, so that its exit handling runs.
    void enter(const QString &name, const QString &text, const QString &next)
    {
        driver->type(name, text);
        driver->focus(next);
    }

    // Types into a control; an empty text empties it.
    void type(const QString &name, const QString &text)
    {
        if (text.isEmpty()) {
            driver->focus(name);
            if (auto *e = qobject_cast<QLineEdit *>(driver->find(name)))
                e->selectAll();
            driver->press(Qt::Key_Delete);
        } else {
            driver->type(name, text);
        }
    }

    // The user's choice of a combo box item by its stored code.
    void choose(const QString &name, const QString &code)
    {
        auto *combo = driver->find<widgets::ComboBox>(name);
        int index = -1;
        for (int i = 0; i < combo->count(); ++i)
            if (combo->codeAt(i) == code)
                index = i;
        ASSERT_GE(index, 0) << name.toStdString() << " has no item " << code.toStdString();
        combo->setCurrentIndex(index);
        Q_EMIT combo->activated(index);
        QApplication::processEvents();
    }

    // The screen as a picture in the test's working folder (the build tree), for a look.
    void snapshot(const QString &name)
    {
        QApplication::processEvents();
        const QString path = QDir::current().filePath(name + QStringLiteral(".png"));
        ASSERT_TRUE(m_form->grab().save(path)) << path.toStdString();
    }

    // Values of the rows of a query joined by "|", one text per row.
    QStringList rows(const QString &sql)
    {
        db::Query q(db(), sql);
        q.exec();
        QStringList out;
        while (q.next()) {
            QStringList values;
            for (int i = 0; i < q.fieldCount(); ++i)
                values << q.str(i);
            out << values.join(u'|');
        }
        return out;
    }

    // One column of every row of a dataset.
    static QStringList column(data::DataSet *ds, const QString &field)
    {
        QStringList out;
        if (!ds->isActive())
            return out;
        const int index = ds->fieldByName(field).index();
        for (int row = 0; row < ds->recordCount(); ++row)
            out << ds->textAt(row, index);
        return out;
    }

    // The text and caption of the last message box ("" when none was shown).
    QString lastText() const { return dialogs.shown().isEmpty() ? QString() : dialogs.shown().last().text; }
    QString lastCaption() const { return dialogs.shown().isEmpty() ? QString() : dialogs.shown().last().caption; }

    ScriptedDialogs dialogs;
    std::unique_ptr<TfrmZZD000> m_module;
    QPointer<QWidget> m_form;
    std::unique_ptr<FormDriver> driver;
};

} // namespace insa::test
