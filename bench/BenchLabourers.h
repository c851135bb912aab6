#pragma once

// What the labourer benchmarks share: 2,000 more labourers on the demo database (200 at the small
// size; three engagements per person for a third of them, detail rows on every tab for one), dialogs that
// print and fail the run, and the median of the runs.
#include "BenchSize.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/widgets/Dialogs.h"

#include <QDialog>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace insa::bench {

using namespace insa::db;

// The number of labourers the benches add.
inline int labourerCount()
{
    return sized(2000, 200);
}

inline void labourers(Connection &c)
{
    Transaction tx(c);
    const QStringList names { "김", "이", "박", "최", "정", "강", "조", "윤" };
    const QStringList depts { "2100", "2200", "2300", "2400" };
    Query q(c,
        "INSERT INTO QG010MS (LAB_NO, REQU_DATE, LAB_CLAS, DEPT_CODE, WORK_AREA, LAB_BGN_DATE, RESI_NO, LAB_K_NAME, "
        "CONT_TYPE, LAB_TEL, LAB_MOBI, LAB_ADDR1, LAB_ADDR2, LAB_EMAIL, BANK_ACCT_NO, WORK_GRAD) VALUES (:pNO, :pREQU, "
        "'01', "
        ":pDEPT, :pDEPT, :pBGN, FN_ZA010MS_03(:pRESI), :pNAME, '1', FN_ZA010MS_03(' '), FN_ZA010MS_03(' '), "
        "FN_ZA010MS_10('강원'), FN_ZA010MS_10(' '), FN_ZA010MS_03(' '), FN_ZA010MS_03(' '), 'A1')");
    for (int i = 0; i < labourerCount(); ++i) {
        const int person = i % (labourerCount() * 7 / 10);
        q.bindAll({ { "pNO", QStringLiteral("1630%1").arg(i, 4, 10, QLatin1Char('0')) },
            { "pREQU", QStringLiteral("2025-%1-10").arg(1 + i % 12, 2, 10, QLatin1Char('0')) },
            { "pDEPT", depts.at(i % 4) },
            { "pBGN", QStringLiteral("2025-%1-15").arg(1 + i % 12, 2, 10, QLatin1Char('0')) },
            { "pRESI", QStringLiteral("90%1%2").arg(person, 4, 10, QLatin1Char('0')).arg(1000000 + person) },
            { "pNAME", names.at(i % 8) + QStringLiteral("노무%1").arg(person) } });
        q.exec();
    }
    const char *rows[] = {
        "INSERT INTO QG012DT (LAB_NO, ENT_DATE, COMP_NAME) VALUES ('16300001', '2019-01-01', '회사')",
        "INSERT INTO QG013DT (LAB_NO, SEQ_NO, ACQU_DATE) VALUES ('16300001', 1, '2020-01-01')",
        "INSERT INTO QG014DT (LAB_NO, PROV_CODE, PROV_DATE) VALUES ('16300001', '21', '2025-02-15')",
        "INSERT INTO QG015DT (LAB_NO, SEQ_NO, NAME) VALUES ('16300001', 1, '가족')",
        "INSERT INTO QG016DT (LAB_NO, ENT_YM, SCHS_CODE) VALUES ('16300001', '201003', '05')",
        "INSERT INTO QG017DT (LAB_NO, SEQ_NO, LANG_CODE) VALUES ('16300001', 1, '01')",
    };
    for (const char *sql : rows)
        c.execute(QString::fromUtf8(sql));
    tx.commit();
}

// Any message box ends the run: it is printed and answered with its default button.
class PrintingDialogs : public insa::widgets::QtDialogs
{
public:
    QMessageBox::StandardButton messageBox(QWidget *, QMessageBox::Icon, const QString &caption, const QString &text,
        QMessageBox::StandardButtons, QMessageBox::StandardButton defaultButton) override
    {
        std::printf("message [%s] %s\n", qPrintable(caption), qPrintable(text));
        failed = true;
        return defaultButton == QMessageBox::NoButton ? QMessageBox::Ok : defaultButton;
    }
    int execDialog(QDialog *dialog) override
    {
        std::printf("dialog %s\n", dialog->metaObject()->className());
        for (auto *edit : dialog->findChildren<QPlainTextEdit *>())
            std::printf("  %s\n", qPrintable(edit->toPlainText()));
        failed = true;
        return 0;
    }
    bool failed = false;
};

inline double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace insa::bench
