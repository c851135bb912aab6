// Times the worksheet import of the labourers' insurance back pay: 3,000 rows of one month, each
// checked (month, labourer, amounts, closed month) and inserted in one transaction.
#include "BenchEngines.h"
#include "BenchSize.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchMain.h"

#include "framework/forms/ZZI000.h"
#include "framework/lib/DataModule.h"
#include "labour/pay/BackPayImports.h"
#include "platform/db/Query.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <xlsxwriter.h>

namespace labour_inputs_bench {

using namespace insa;

namespace {

// The sheet, the labourer table and the final row check all use this one count, so a reduced size
// stays consistent between them.
const int kRows = insa::bench::sized(3000, 300);

// Pads the index to four digits, so 7 gives 17310007. Both the worksheet and the labourer table
// take their numbers from here, which is what lets each imported row find its labourer.
QString labourerNo(int i)
{
    return QStringLiteral("1731%1").arg(i, 4, 10, QLatin1Char('0'));
}

// Puts the headings in row 0 and record r in row 1 + r. The file lives in the caller's temporary
// directory and disappears with it, so that directory must outlive each import.
QString writeSheet(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("backpay.xlsx"));
    lxw_workbook *book = workbook_new(path.toUtf8().constData());
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    const char *heading[] = { "적용월", "노무번호", "국민연금", "의료보험", "고용보험" };
    for (int c = 0; c < 5; ++c)
        worksheet_write_string(sheet, 0, lxw_col_t(c), heading[c], nullptr);
    for (int r = 0; r < kRows; ++r) {
        // The month is a numeric cell while the labourer number is text. The import has to turn
        // this number into the text '202506', which the count after the import looks for.
        worksheet_write_number(sheet, lxw_row_t(1 + r), 0, 202506, nullptr);
        worksheet_write_string(sheet, lxw_row_t(1 + r), 1, labourerNo(r).toUtf8().constData(), nullptr);
        worksheet_write_number(sheet, lxw_row_t(1 + r), 2, 4500 + r, nullptr);
        worksheet_write_number(sheet, lxw_row_t(1 + r), 3, 3500, nullptr);
        worksheet_write_number(sheet, lxw_row_t(1 + r), 4, 900, nullptr);
    }
    // libxlsxwriter writes the file only on closing and frees the workbook with it, so the sheet
    // pointer is dead from here on.
    workbook_close(book);
    return path;
}

void labourers(db::Connection &c)
{
    db::Transaction tx(c);
    db::Query q(c, QStringLiteral("INSERT INTO QG010MS (LAB_NO, LAB_K_NAME) VALUES (:pNO, :pNAME)"));
    for (int i = 0; i < kRows; ++i) {
        q.bindAll({ { "pNO", labourerNo(i) }, { "pNAME", QStringLiteral("노무%1").arg(i) } });
        q.exec();
    }
    tx.commit();
}

} // namespace

int benchMain(int argc, char **argv)
{
    insa::bench::drawOffscreen();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString file = writeSheet(dir);
    SessionEmpNo = QStringLiteral("10000001");
    LocalIP = QStringLiteral("127.0.0.1");
    return bench::runOnEngines(
        QStringLiteral("labour_inputs"),
        [&](db::Connection &c) {
            labourers(c);
            // The module is a local that the global points to during the import. The global is
            // cleared before the lambda returns, as it would otherwise dangle.
            TfrmZZD000 module;
            module.borrowConnection(c);
            frmZZD000 = &module;
            // The clock starts after the labourers are inserted, so their setup is not part of the
            // time.
            QElapsedTimer t;
            t.start();
            int rows = 0;
            const QString failure = payroll::importWorksheetFile(c, file, labour::pay::backPayImport(c), &rows);
            const double seconds = t.nsecsElapsed() / 1e9;
            frmZZD000 = nullptr;
            if (!failure.isEmpty())
                std::printf("import failed: %s\n", failure.toUtf8().constData());
            // The reported count alone is not enough: the table must also hold exactly kRows
            // records for the month.
            const bool right = failure.isEmpty() && rows == kRows
                && db::Query::scalar(c, QStringLiteral("SELECT COUNT(*) FROM QG120DT WHERE OCCU_MONT = '202506'"))
                    == QString::number(kRows);
            return right ? seconds : -1.0;
        },
        [](const char *engine, double seconds, double limit) {
            // A failed import arrives as -1.0, which would pass as very fast without the lower
            // bound.
            const bool ok = seconds >= 0 && seconds < insa::bench::limit(limit);
            std::printf("back-pay import of %d rows on %s: %.3f s (limit %.1f s)%s\n", kRows, engine, seconds, limit,
                ok ? "" : " FAILED");
            return ok;
        },
        1.0, 5.0);
}

const insa::bench::Registration registration("labour_inputs", benchMain);

} // namespace labour_inputs_bench
