#include "HandOverScreen.h"

#include "framework/lib/DataModule.h"
#include "framework/lib/ProgramHost.h"
#include "framework/lib/Programs.h"
#include "platform/image/Jpeg.h"
#include "platform/print/Report.h"
#include "platform/widgets/WindowPlacement.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"

#include <QBuffer>
#include <QDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

using namespace insa;
using insa::test::ScriptedDialogs;

namespace {

// The main window as far as screens see it: the user's menu and the open tabs.
class FakeHost : public ProgramHost
{
public:
    QStringList menu;
    QHash<QString, QPointer<QWidget>> tabs;
    QStringList opened;

    QWidget *openProgram(const QString &id) override
    {
        if (!menu.contains(id))
            return nullptr;
        if (!tabs.value(id)) {
            tabs[id] = forms::createForm<TfrmQXI110>();
            opened << id;
        }
        return tabs.value(id);
    }
    QWidget *findProgram(const QString &id) const override { return tabs.value(id); }
    void closeProgram(QWidget *screen) override { delete screen; }
    void closeAll()
    {
        for (const QPointer<QWidget> &w : std::as_const(tabs))
            delete w.data();
        tabs.clear();
    }
    ~FakeHost() override { closeAll(); }
};

// A data module on the test database, the session and scripted dialogs.
class ProgramsTest : public test::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        m_module = std::make_unique<TfrmZZD000>();
        m_module->borrowConnection(db());
        frmZZD000 = m_module.get();
        ProgramHost::setInstance(&host);
        host.menu = { QStringLiteral("QEI110") };
        HandOverParam1.clear();
        HandOverParam2.clear();
    }
    void TearDown() override
    {
        ProgramHost::setInstance(nullptr);
        // The screens' and the data module's queries use the test connection, which TearDown frees.
        host.closeAll();
        frmZZD000 = nullptr;
        m_module.reset();
        DbTest::TearDown();
    }

    TfrmQXI110 *screen() { return static_cast<TfrmQXI110 *>(host.findProgram(QStringLiteral("QEI110"))); }

    ScriptedDialogs dialogs;
    std::unique_ptr<TfrmZZD000> m_module;
    FakeHost host;
};

TEST_F(ProgramsTest, RefreshProgramOpensAClosedScreenWithBothValues)
{
    HandOverParam1 = QStringLiteral("2023");
    HandOverParam2 = QStringLiteral("1012345");
    RefreshProgram(QStringLiteral("QEI110"));
    ASSERT_EQ(host.opened, QStringList { QStringLiteral("QEI110") });
    TfrmQXI110 *f = screen();
    EXPECT_EQ(f->shows, 1);
    EXPECT_EQ(f->searched, QStringList { QStringLiteral("2023/1012345") });
    EXPECT_EQ(f->Mode, 1);
    EXPECT_TRUE(HandOverParam1.isEmpty());
    EXPECT_TRUE(HandOverParam2.isEmpty());
}

TEST_F(ProgramsTest, RefreshProgramCancelsAnEditOfAnOpenScreenAndHandsItTheValues)
{
    host.openProgram(QStringLiteral("QEI110"));
    TfrmQXI110 *f = screen();
    f->bbtSearchClick();
    f->bbtEditClick();
    ASSERT_EQ(f->Mode, 2);

    HandOverParam1 = QStringLiteral("2024");
    HandOverParam2 = QStringLiteral("1099999");
    RefreshProgram(QStringLiteral("QEI110"));
    EXPECT_EQ(host.opened.size(), 1); // the same tab
    EXPECT_EQ(screen(), f);
    // Edit -> browse -> idle through Cancel, without a question, then the new search.
    EXPECT_EQ(f->cancels, 2);
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_EQ(f->searched.last(), QStringLiteral("2024/1099999"));
    EXPECT_EQ(f->Mode, 1);
    EXPECT_EQ(f->edtEMP_NO->text(), QStringLiteral("1099999"));
}

TEST_F(ProgramsTest, RefreshProgramOfAProgramOutsideTheMenuDoesNothing)
{
    HandOverParam1 = QStringLiteral("1012345");
    RefreshProgram(QStringLiteral("QAI010"));
    EXPECT_TRUE(host.opened.isEmpty());
    EXPECT_EQ(HandOverParam1, QStringLiteral("1012345"));

    ProgramHost::setInstance(nullptr);
    RefreshProgram(QStringLiteral("QEI110")); // no main window
    EXPECT_TRUE(host.opened.isEmpty());
}

QByteArray jpegBytes()
{
    QImage image(24, 16, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    return image::encodeJpeg(image);
}

TEST_F(ProgramsTest, LoadLabPhotoShowsOnlyAJpegOfAnEightCharacterNumber)
{
    const QByteArray jpeg = jpegBytes();
    ASSERT_EQ(jpeg.mid(6, 4), QByteArray("JFIF"));
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImage(4, 4, QImage::Format_RGB32).save(&buffer, "PNG");
    }
    db::Query insert(db(), QStringLiteral("INSERT INTO QG911DT (LAB_NO, LAB_IMG) VALUES (:pLAB_NO, :pLAB_IMG)"));
    insert.bind(QStringLiteral("pLAB_NO"), QStringLiteral("16000001")).bind(QStringLiteral("pLAB_IMG"), jpeg).exec();
    insert.bind(QStringLiteral("pLAB_NO"), QStringLiteral("16000002")).bind(QStringLiteral("pLAB_IMG"), png).exec();
    insert.bind(QStringLiteral("pLAB_NO"), QStringLiteral("1600000")).bind(QStringLiteral("pLAB_IMG"), jpeg).exec();
    // A JPEG whose first segment is not JFIF (phones write an Exif header there).
    QByteArray exif = jpeg;
    exif.replace(6, 4, "Exif");
    insert.bind(QStringLiteral("pLAB_NO"), QStringLiteral("16000004")).bind(QStringLiteral("pLAB_IMG"), exif).exec();

    struct Case
    {
        const char *labNo;
        bool shown;
    } cases[] = {
        { "16000001", true }, // a JPEG
        { "16000004", true }, // a JPEG without the JFIF header
        { "1600000", false }, // seven characters: not looked up
        { "16000002", false }, // not a JPEG
        { "16000009", false }, // no photograph
    };
    QLabel image;
    for (const Case &c : cases) {
        // A photograph shown before is cleared first.
        image.setPixmap(QPixmap(2, 2));
        LoadLabPhoto(QString::fromLatin1(c.labNo), &image);
        EXPECT_EQ(!image.pixmap().isNull(), c.shown) << c.labNo;
        if (c.shown) {
            EXPECT_EQ(image.pixmap().size(), QSize(24, 16));
        }
    }
}

TEST_F(ProgramsTest, LoadLabPhotoReportsADamagedJpegAndClosesTheQuery)
{
    const QByteArray damaged = jpegBytes().left(40);
    db::Query insert(db(), QStringLiteral("INSERT INTO QG911DT (LAB_NO, LAB_IMG) VALUES (:pLAB_NO, :pLAB_IMG)"));
    insert.bind(QStringLiteral("pLAB_NO"), QStringLiteral("16000003")).bind(QStringLiteral("pLAB_IMG"), damaged).exec();
    QLabel image;
    EXPECT_ANY_THROW(LoadLabPhoto(QStringLiteral("16000003"), &image));
    EXPECT_TRUE(image.pixmap().isNull());
    // The shared query is usable afterwards.
    db::Query &q = frmZZD000->qryQuery();
    q.exec(QStringLiteral("SELECT COUNT(*) AS N FROM QG911DT"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.int64(0), 1);
    q.close();
}

TEST(RunReport, PrintsOnTheDefaultPrinterOrPreviews)
{
    print::Report report;
    print::ReportBand *title = report.addBand(print::ReportBand::Title, QStringLiteral("qrbHeader"), 20);
    title->addLabel(QStringLiteral("qrlTitle"), QRectF(0, 0, 80, 10), QStringLiteral("사원 명단"), QFont());
    ScriptedDialogs dialogs;

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
    dialogs.setDefaultPrinterFile(pdf);
    RunReport(report, false);
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    EXPECT_TRUE(dialogs.dialogs().isEmpty());

    // The preview opens in a window of its own, most of the screen and centred on it (never small in
    // the corner over the menu), unless a maximised one is asked for.
    QList<bool> maximised;
    const auto state = [&](QDialog &d) {
        maximised << d.windowState().testFlag(Qt::WindowMaximized);
        if (!maximised.last()) {
            EXPECT_EQ(d.geometry(),
                insa::widgets::readableCentredGeometry(QGuiApplication::primaryScreen()->availableGeometry()));
        }
        return int(QDialog::Accepted);
    };
    dialogs.answerDialog(state);
    RunReport(report, true);
    dialogs.answerDialog(state);
    RunReport(report, true, PreviewWindow::Maximized);
    EXPECT_EQ(dialogs.dialogs(),
        QStringList({ QStringLiteral("QPrintPreviewDialog"), QStringLiteral("QPrintPreviewDialog") }));
    EXPECT_EQ(maximised, QList<bool>({ false, true }));

    // Without a default printer the user may print into a file he chooses; a print that did not
    // happen is an error naming why, so that the caller counts nothing of it.
    dialogs.setDefaultPrinterFile(QString());
    const QString chosen = dir.filePath(QStringLiteral("chosen.pdf"));
    dialogs.answerPrinterFile(chosen);
    RunReport(report, false);
    EXPECT_GT(QFileInfo(chosen).size(), 0);
    dialogs.answer(QMessageBox::No);
    try {
        RunReport(report, false);
        ADD_FAILURE() << "a report not printed is no error";
    } catch (const std::runtime_error &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("기본 프린터가 지정되지 않았습니다."));
    }
}

} // namespace
