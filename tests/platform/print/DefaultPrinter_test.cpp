/*
 * Runs one small report through printing on the default printer, with scripted dialogs answering
 * in the user's place. A table of cases fixes, for each situation, the outcome, its reason,
 * whether the offer was shown and how many printer dialogs opened. The printer writes to a PDF
 * file in a temporary folder, so a successful print is proved by reading the text back and an
 * unsuccessful one by the file's absence.
 */
#include "PdfText.h"
#include "platform/print/DefaultPrinter.h"
#include "platform/print/Report.h"
#include "tests/support/ScriptedDialogs.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using insa::print::PrintOutcome;

namespace {

const char *const kOffer = "기본 프린터가 지정되지 않았습니다.\r프린터를 선택하거나 PDF 파일로 저장하시겠습니까?";

struct OneLineReport
{
    OneLineReport()
    {
        // This label is the only text in the report, so the PDF's whole text can be compared with
        // it.
        report.addBand(insa::print::ReportBand::Title, QStringLiteral("title"), 20)
            ->addLabel(QStringLiteral("titleText"), QRectF(0, 0, 120, 10), QStringLiteral("식권 발급"),
                QFont(QStringLiteral("Noto Sans CJK KR"), 12));
    }
    insa::print::Report report;
};

// A print on the default printer without asking; without one (QPrinterInfo knows no printer here,
// as in a served session) the user is told so and may choose a printer or a PDF file instead. What
// was not printed names its reason.
TEST(DefaultPrinter, PrintsOnTheDefaultPrinterOrOnWhatTheUserChoosesInstead)
{
    enum Setup { DefaultPrinter, Declined, DialogCancelled, PdfChosen, UnwritableFile };
    const struct
    {
        const char *name;
        Setup setup;
        PrintOutcome::Result result;
        const char *reason;
        bool offered;
        int printerDialogs;
    } cases[] = {
        { "default printer", DefaultPrinter, PrintOutcome::Printed, "", false, 0 },
        { "offer declined", Declined, PrintOutcome::NotChosen, "기본 프린터가 지정되지 않았습니다.", true, 0 },
        { "dialog cancelled", DialogCancelled, PrintOutcome::NotChosen, "기본 프린터가 지정되지 않았습니다.", true, 1 },
        { "PDF chosen", PdfChosen, PrintOutcome::Printed, "", true, 1 },
        { "file refused", UnwritableFile, PrintOutcome::Failed, "PDF 파일[%1]을 만들지 못했습니다.", true, 1 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so that the texts and the dialog count below belong to that
        // case alone.
        insa::test::ScriptedDialogs dialogs;
        QTemporaryDir dir;
        // The folder "missing" is not created, so the file cannot be opened for writing.
        const QString pdf = c.setup == UnwritableFile ? dir.filePath(QStringLiteral("missing/tickets.pdf"))
                                                      : dir.filePath(QStringLiteral("tickets.pdf"));
        switch (c.setup) {
        case DefaultPrinter:
            dialogs.setDefaultPrinterFile(pdf);
            break;
        // Only this case scripts an answer to the offer; the three cases after it reach the
        // printer dialog without one.
        case Declined:
            dialogs.answer(QMessageBox::No);
            break;
        case DialogCancelled:
            dialogs.answerPrinter(false);
            break;
        case PdfChosen:
        case UnwritableFile:
            dialogs.answerPrinterFile(pdf);
            break;
        }
        OneLineReport r;
        const PrintOutcome outcome = insa::print::printOnDefaultPrinter(nullptr, r.report);
        EXPECT_EQ(outcome.result, c.result);
        // The reason for a refused file carries the path in place of %1; reasons without a %1 pass
        // through unchanged.
        EXPECT_EQ(outcome.reason, QString::fromUtf8(c.reason).replace(QStringLiteral("%1"), pdf));
        EXPECT_EQ(dialogs.texts(), c.offered ? QStringList { QString::fromUtf8(kOffer) } : QStringList());
        EXPECT_EQ(dialogs.printerDialogs(), c.printerDialogs);
        // Line breaks and padding from the PDF are folded into single spaces before the
        // comparison.
        if (outcome.printed())
            EXPECT_EQ(insa::test::pdfPageTexts(pdf).join(QString()).simplified(), QStringLiteral("식권 발급"));
        else
            EXPECT_FALSE(QFile::exists(pdf));
    }
}

} // namespace
