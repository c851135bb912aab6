// Times the worksheet import of a simplified withholding table of 650 rows (three heading rows,
// 22 columns) from an .xlsx file into one period, the way the income-tax rate screen imports it.
#include "BenchEngines.h"
#include "BenchSize.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchMain.h"

#include "framework/forms/ZZI000.h"
#include "framework/lib/DataModule.h"
#include "payroll/insurance/QHI020.h"
#include "platform/db/Query.h"
#include "workforce/WorksheetImport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <xlsxwriter.h>

namespace withholding_import_bench {

using namespace insa;

namespace {

const int kRows = insa::bench::sized(650, 65);

// The returned path is good only while dir lives, since the directory is deleted with it. Data
// starts at row index 3, below the three heading rows.
QString writeTable(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("withholding.xlsx"));
    lxw_workbook *book = workbook_new(path.toUtf8().constData());
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    worksheet_write_string(sheet, 0, 0, "근로소득 간이세액표", nullptr);
    worksheet_write_string(sheet, 1, 0, "월급여액(천원)", nullptr);
    worksheet_write_string(sheet, 2, 0, "이상", nullptr);
    for (int r = 0; r < kRows; ++r) {
        // Each row starts where the one before ends, in thousands of won: row 0 spans 770 to 775,
        // row 1 spans 775 to 780.
        const int from = 770 + 5 * r;
        worksheet_write_number(sheet, lxw_row_t(3 + r), 0, from, nullptr);
        worksheet_write_number(sheet, lxw_row_t(3 + r), 1, from + 5, nullptr);
        // Fills the other 20 of the 22 columns with falling amounts that stop at zero. In row 0,
        // column 2 holds 7700 - 2000 = 5700, and from column 8 on the result would be negative, so
        // 0 is written.
        for (int c = 2; c < 22; ++c)
            worksheet_write_number(sheet, lxw_row_t(3 + r), lxw_col_t(c), std::max(0, from * 10 - c * 1000), nullptr);
    }
    // The library writes the file on closing; before this call there is no finished workbook to
    // import.
    workbook_close(book);
    return path;
}

} // namespace

// The workbook is written once, outside the timing, and the same file is imported on each engine.
int benchMain(int argc, char **argv)
{
    insa::bench::drawOffscreen();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString file = writeTable(dir);
    SessionEmpNo = QStringLiteral("10000001");
    LocalIP = QStringLiteral("127.0.0.1");
    return bench::runOnEngines(
        QStringLiteral("withholding"),
        [&](db::Connection &c) {
            TfrmZZD000 module;
            module.borrowConnection(c);
            // The global points at a local object, so it is set back to null before module leaves
            // scope; otherwise it would dangle between engines.
            frmZZD000 = &module;
            QElapsedTimer t;
            t.start();
            int rows = 0;
            const QString failure = payroll::importWorksheetFile(
                c, file, payroll::withholdingImport(QStringLiteral("2026-01-01")), &rows);
            const double seconds = t.nsecsElapsed() / 1e9;
            frmZZD000 = nullptr;
            // The import must report no failure, count every data row and store spans of 5000. The
            // sheet's span is 5 thousand won, so the last check also proves that the bounds were
            // multiplied by 1,000.
            const bool right = failure.isEmpty() && rows == kRows
                && db::Query::scalar(
                       c, QStringLiteral("SELECT COUNT(*) FROM QH026MS WHERE TAX_FAM_TO - TAX_FAM_FROM = 5000"))
                    == QString::number(kRows);
            return right ? seconds : -1.0;
        },
        [](const char *engine, double seconds, double limit) {
            // The test for a negative value is needed because -1, the mark of a wrong import,
            // would otherwise pass as under the limit.
            const bool ok = seconds >= 0 && seconds < insa::bench::limit(limit);
            std::printf("withholding import of %d rows on %s: %.3f s (limit %.1f s)%s\n", kRows, engine, seconds, limit,
                ok ? "" : " FAILED");
            return ok;
        },
        1.0, 5.0);
}

const insa::bench::Registration registration("withholding_import", benchMain);

} // namespace withholding_import_bench
