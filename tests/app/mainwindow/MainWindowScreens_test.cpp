#include "app/Screens.h"
#include "app/launcher/DemoActivity.h"
#include "app/launcher/DemoDatabase.h"
#include "framework/forms/ZQI020.h"
#include "framework/lib/DataModule.h"
#include "framework/shell/ProgramRegistry.h"
#include "framework/shell/TfrmQ0Main.h"
#include "personnel/master/QAI010.h"
#include "personnel/master/QAP010.h"
#include "platform/db/Query.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/MemGrid.h"
#include "tests/support/FormDriver.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Every registered screen as the user sees it: opened from the main window at 1024x768 on the
// demo company as the administrator, searched (F3), and then looked at control by control.
//
// For every visible label, button, radio and check box, group title, tab caption and grid title:
// its text contrasts at least 4.5:1 with what is behind it, and it is not cut off (it fits, or it
// is elided and carries its whole text as a tool tip). A grid or page with nothing beside it to
// its right reaches the right edge of its parent. A department list shows the columns after the
// department's name. Attendance and overtime screens show rows.
//
// With INSA_SCREEN_PNG_DIR set, a picture of the main window with each screen is written there
// (scripts/dev/screen-pictures refreshes docs/screens/ so).

double luminance(const QColor &c)
{
    auto channel = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour drawn behind a widget that does not fill its own background: the nearest ancestor
// that does (or the window).
QColor backgroundBehind(const QWidget *w)
{
    for (const QWidget *p = w; p; p = p->parentWidget()) {
        if (p->autoFillBackground() || p->isWindow())
            return p->palette().color(p->backgroundRole());
        // Tab pages and the viewport of scroll areas are drawn in the window colour by the style.
        if (qobject_cast<const QTabWidget *>(p))
            return p->palette().color(QPalette::Window);
    }
    return w->palette().color(QPalette::Window);
}

QString plain(QString text)
{
    text.remove(QLatin1Char('&'));
    return text;
}

int textWidth(const QWidget *w, const QString &text)
{
    int widest = 0;
    for (const QString &line : plain(text).split(QLatin1Char('\n')))
        widest = std::max(widest, w->fontMetrics().horizontalAdvance(line));
    return widest;
}

bool elidedWithTip(const QWidget *w, const QString &text)
{
    return !text.isEmpty() && w->toolTip() == plain(text);
}

class Inspector
{
public:
    explicit Inspector(QWidget *screen)
        : m_screen(screen)
    {
    }

    QStringList problems;

    void inspect()
    {
        const QList<QWidget *> widgets = m_screen->findChildren<QWidget *>();
        for (QWidget *w : widgets) {
            if (!w->isVisibleTo(m_screen->window()) || !w->isVisible() || w->width() <= 0)
                continue;
            if (w->objectName() == QLatin1String("qt_scrollarea_viewport"))
                continue;
            if (auto *l = qobject_cast<QLabel *>(w))
                label(l);
            else if (auto *b = qobject_cast<QAbstractButton *>(w))
                button(b);
            else if (auto *g = qobject_cast<QGroupBox *>(w))
                group(g);
            else if (auto *t = qobject_cast<QTabBar *>(w))
                tabs(t);
            else if (auto *h = qobject_cast<QHeaderView *>(w))
                header(h);
            else if (auto *e = qobject_cast<QLineEdit *>(w))
                edit(e);
            if (auto *table = qobject_cast<QTableView *>(w)) {
                cells(table);
                wholeDepartments(table);
            }
            if (qobject_cast<QAbstractItemView *>(w) && !qobject_cast<QHeaderView *>(w))
                fills(w);
            else if (qobject_cast<QTabWidget *>(w))
                fills(w);
        }
    }

private:
    QString name(const QWidget *w) const
    {
        QString n = w->objectName();
        if (n.isEmpty() && w->parentWidget())
            n = w->parentWidget()->objectName() + QStringLiteral("/")
                + QString::fromLatin1(w->metaObject()->className());
        return n;
    }

    void fail(const QWidget *w, const QString &what) { problems << name(w) + QStringLiteral(": ") + what; }

    // The text's lines fit the height, and no ancestor cuts the control off (scrolling areas
    // aside, which show the rest when scrolled).
    void whole(const QWidget *w, const QString &text, int height)
    {
        const int lines = int(text.count(QLatin1Char('\n'))) + 1;
        if (height < lines * w->fontMetrics().height() - 2) {
            fail(w, QStringLiteral("\"%1\" cut in height (%2)").arg(plain(text)).arg(height));
            return;
        }
        // Nor does a control beside it lie over it (a line too long for its panel).
        if (const QWidget *parent = w->parentWidget(); parent && !w->isWindow())
            for (const QWidget *other : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                if (other != w && other->isVisible() && !other->isWindow()
                    && other->geometry().intersects(w->geometry()) && !qobject_cast<const QStackedWidget *>(parent)) {
                    fail(w, QStringLiteral("\"%1\" overlapped by %2").arg(plain(text), other->objectName()));
                    return;
                }
        const QWidget *window = w->window();
        const QRect shown = QRect(w->mapTo(window, QPoint(0, 0)), w->size());
        QRect room(-100000, -100000, 200000, 200000);
        // Inside a scrolling area the rest shows when scrolled: from there on only the directions
        // it does not scroll can cut.
        bool scrolled = false;
        for (const QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
            QRect part(p->mapTo(window, QPoint(0, 0)), p->size());
            auto *area = qobject_cast<const QAbstractScrollArea *>(p->parentWidget());
            if (area && area->viewport() != p)
                area = nullptr;
            if (area) {
                if (area->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
                    return;
                scrolled = true;
            }
            if (scrolled) {
                part.setTop(-100000);
                part.setBottom(100000);
            }
            room &= part;
        }
        QRect whole = window->rect();
        if (scrolled) {
            whole.setTop(-100000);
            whole.setBottom(100000);
        }
        room &= whole;
        if (!room.contains(shown))
            fail(w, QStringLiteral("\"%1\" cut off by its panel").arg(plain(text)));
    }

    void readable(const QWidget *w, const QColor &text, const QColor &back, const QString &caption)
    {
        const double ratio = contrast(text, back);
        if (ratio < 4.5)
            fail(w,
                QStringLiteral("\"%1\" contrast %2 (%3 on %4)")
                    .arg(plain(caption))
                    .arg(ratio, 0, 'f', 2)
                    .arg(text.name(), back.name()));
    }

    void label(QLabel *l)
    {
        if (l->text().isEmpty() || l->textFormat() == Qt::RichText || !l->pixmap().isNull())
            return;
        const QColor back = l->autoFillBackground() ? l->palette().color(l->backgroundRole()) : backgroundBehind(l);
        readable(l, l->palette().color(l->foregroundRole()), back, l->text());
        whole(l, l->text(), l->contentsRect().height());
        if (l->wordWrap() || elidedWithTip(l, l->text()))
            return;
        if (l->contentsRect().width() + 1 < textWidth(l, l->text()))
            fail(l,
                QStringLiteral("\"%1\" cut (%2 < %3)")
                    .arg(plain(l->text()))
                    .arg(l->contentsRect().width())
                    .arg(textWidth(l, l->text())));
    }

    void button(QAbstractButton *b)
    {
        if (b->text().isEmpty())
            return;
        // Push and tool buttons draw on their own face; radio and check boxes on their parent.
        const bool face = qobject_cast<QPushButton *>(b) || qobject_cast<QToolButton *>(b);
        const QColor back = face ? b->palette().color(QPalette::Button) : backgroundBehind(b);
        const QColor text = b->palette().color(face ? QPalette::ButtonText : QPalette::WindowText);
        if (b->isEnabled())
            readable(b, text, back, b->text());
        whole(b, b->text(), b->height());
        if (elidedWithTip(b, b->text()))
            return;
        int needed = textWidth(b, b->text());
        if (qobject_cast<QRadioButton *>(b) || qobject_cast<QCheckBox *>(b))
            needed = b->sizeHint().width();
        else if (!b->icon().isNull())
            needed += b->iconSize().width() + 4;
        if (b->width() + 1 < needed)
            fail(b, QStringLiteral("\"%1\" cut (%2 < %3)").arg(plain(b->text())).arg(b->width()).arg(needed));
    }

    void group(QGroupBox *g)
    {
        if (g->title().isEmpty())
            return;
        readable(g, g->palette().color(QPalette::WindowText), backgroundBehind(g), g->title());
        whole(g, g->title(), g->height());
        const int needed = textWidth(g, g->title()) + 8;
        if (g->width() < needed)
            fail(g, QStringLiteral("title \"%1\" cut (%2 < %3)").arg(plain(g->title())).arg(g->width()).arg(needed));
    }

    void tabs(QTabBar *t)
    {
        for (int i = 0; i < t->count(); ++i) {
            if (!t->isTabVisible(i))
                continue;
            const QString text = t->tabText(i);
            readable(t, t->palette().color(QPalette::WindowText), backgroundBehind(t), text);
            const int room = t->tabRect(i).width() - (t->tabIcon(i).isNull() ? 0 : t->iconSize().width() + 4);
            if (room < textWidth(t, text) && t->tabToolTip(i).isEmpty())
                fail(t, QStringLiteral("tab \"%1\" cut").arg(plain(text)));
        }
    }

    void header(QHeaderView *h)
    {
        if (h->orientation() != Qt::Horizontal || !h->model())
            return;
        readable(h, h->palette().color(QPalette::ButtonText), h->palette().color(QPalette::Button), h->objectName());
        const int lineHeight = h->fontMetrics().height();
        for (int i = 0; i < h->count(); ++i) {
            if (h->isSectionHidden(i) || h->sectionSize(i) == 0)
                continue;
            const QString text = h->model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
            if (text.isEmpty())
                continue;
            // The title's lines, a margin of 4 on either side.
            if (h->sectionSize(i) < textWidth(h, text) + 6)
                fail(h->parentWidget(),
                    QStringLiteral("title \"%1\" cut (%2 < %3)")
                        .arg(text)
                        .arg(h->sectionSize(i))
                        .arg(textWidth(h, text) + 6));
            if (h->height() < int(text.count(QLatin1Char('\n')) + 1) * lineHeight)
                fail(h->parentWidget(), QStringLiteral("title \"%1\" too low").arg(text));
        }
    }

    // A department list beside the client grid shows the columns after the department's name (its
    // head count, its approval marks) without scrolling; a name that does not fit carries its tool
    // tip.
    void wholeDepartments(QTableView *t)
    {
        if (t->objectName() != QLatin1String("rgrDept") || !t->model() || t->model()->rowCount() == 0)
            return;
        int shown = 0;
        for (int c = 0; c < t->model()->columnCount(); ++c)
            shown += t->isColumnHidden(c) || t->columnWidth(c) == 0 ? 0 : 1;
        const int columns = t->horizontalHeader()->length();
        if (shown > 1 && columns > t->viewport()->width())
            fail(t, QStringLiteral("columns %1 wide in a list of %2").arg(columns).arg(t->viewport()->width()));
    }

    // The values a clerk reads off a list (numbers, amounts, dates, times, codes) show whole in
    // the rows in view; names, remarks and long lists of codes may be cut, as their tool tip
    // shows them whole.
    void cells(QTableView *t)
    {
        const QAbstractItemModel *model = t->model();
        if (!model || model->rowCount() == 0 || qobject_cast<QTableView *>(t->parentWidget()))
            return;
        static const QRegularExpression value(QStringLiteral("^[-+]?[0-9][0-9,.:/ -]*%?$|^[A-Z0-9_-]{1,12}$"));
        const int shownRows
            = std::min(model->rowCount(), t->viewport()->height() / t->verticalHeader()->defaultSectionSize() + 1);
        QFont boldFont = t->font();
        boldFont.setBold(true);
        for (int c = 0; c < model->columnCount(); ++c) {
            if (t->isColumnHidden(c) || t->columnWidth(c) == 0)
                continue;
            for (int r = 0; r < shownRows; ++r) {
                const QModelIndex index = model->index(r, c);
                const QString text = index.data(Qt::DisplayRole).toString().trimmed();
                if (text.isEmpty() || text.size() > 24 || !value.match(text).hasMatch())
                    continue;
                const QVariant font = index.data(Qt::FontRole);
                const QFontMetrics metrics(font.isValid() && qvariant_cast<QFont>(font).bold() ? boldFont : t->font());
                const int needed = metrics.horizontalAdvance(text) + 6;
                if (t->columnWidth(c) < needed) {
                    fail(t,
                        QStringLiteral("cell \"%1\" of \"%2\" cut (%3 < %4)")
                            .arg(text, model->headerData(c, Qt::Horizontal).toString())
                            .arg(t->columnWidth(c))
                            .arg(needed));
                    break;
                }
            }
        }
    }

    void edit(QLineEdit *e)
    {
        const QString text = e->displayText();
        if (text.isEmpty() || e->hasFocus())
            return;
        if (e->width() < e->fontMetrics().horizontalAdvance(text) + 6)
            fail(e,
                QStringLiteral("\"%1\" cut (%2 < %3)")
                    .arg(text)
                    .arg(e->width())
                    .arg(e->fontMetrics().horizontalAdvance(text) + 6));
    }

    // A grid or page with nothing to its right reaches its parent's right edge.
    void fills(QWidget *w)
    {
        QWidget *parent = w->parentWidget();
        if (!parent || qobject_cast<QStackedWidget *>(parent))
            return;
        // Inner views of grids (frozen columns) and combo box lists are not placed by screens.
        if (qobject_cast<QAbstractItemView *>(parent) || w->isWindow())
            return;
        const QRect g = w->geometry();
        for (QWidget *sibling : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (sibling == w || !sibling->isVisible())
                continue;
            const QRect s = sibling->geometry();
            if (s.left() >= g.right() - 2 && s.bottom() > g.top() && s.top() < g.bottom())
                return;
        }
        const int edge = parent->contentsRect().right();
        if (g.right() < edge - 12)
            fail(w, QStringLiteral("ends at %1 of %2").arg(g.right()).arg(edge));
    }

    QWidget *m_screen;
};

class MainWindowScreensTest : public insa::test::DbTest
{
};

// The visible grids of a screen and the rows they show.
std::pair<int, int> gridsAndRows(QWidget *screen)
{
    int grids = 0, rows = 0;
    for (QAbstractItemView *view : screen->findChildren<QAbstractItemView *>()) {
        if (!view->isVisible() || !view->model()
            || !(qobject_cast<insa::widgets::Grid *>(view) || qobject_cast<insa::widgets::MemGrid *>(view)))
            continue;
        ++grids;
        rows += view->model()->rowCount();
    }
    return { grids, rows };
}

// The visible grids of a screen that show no rows.
QStringList emptyGrids(QWidget *screen)
{
    QStringList empty;
    for (QAbstractItemView *view : screen->findChildren<QAbstractItemView *>()) {
        if (view->isVisible() && view->model() && view->model()->rowCount() == 0
            && (qobject_cast<insa::widgets::Grid *>(view) || qobject_cast<insa::widgets::MemGrid *>(view)))
            empty << view->objectName();
    }
    return empty;
}

TEST_F(MainWindowScreensTest, EveryScreenIsReadableAndFilledInsideTheMainWindow)
{
    registerProgramScreens();
    ASSERT_FALSE(insa::launcher::prepareDatabase(db(), QStringLiteral(INSA_SEED_DIR)).isEmpty());
    // The demo's working months: generated once, with every approval level and a closed past month.
    const auto count = [&](const char *sql) { return insa::db::Query::scalar(db(), QString::fromUtf8(sql)).toInt(); };
    EXPECT_FALSE(insa::launcher::generateDemoActivity(db()));
    EXPECT_EQ(count("SELECT PAY_DATE FROM QJ010MS"), 16);
    EXPECT_EQ(count("SELECT COUNT(*) FROM QB080MS WHERE WORK_CLOS = '1'"), 1);
    EXPECT_GT(count("SELECT COUNT(*) FROM QB040MS WHERE FINA_APPR_YN = 'Y'"), 0);
    EXPECT_GT(count("SELECT COUNT(*) FROM QB040MS WHERE TEAM_APPR_YN = 'Y' AND AFF_APPR_YN = 'N'"), 0);
    EXPECT_GT(count("SELECT COUNT(*) FROM QB040MS WHERE TEAM_APPR_YN = 'N'"), 0);
    EXPECT_GT(count("SELECT COUNT(*) FROM QB040MS WHERE WORK_KIND = '32'"), 0);
    EXPECT_GT(count("SELECT COUNT(*) FROM QB070MS"), 0);
    // Every month of the demo's attendance has its leave balances; the plans run a month ahead.
    EXPECT_EQ(count("SELECT COUNT(DISTINCT WORK_MONT) FROM QB100MS"),
        count("SELECT COUNT(DISTINCT PLAN_MONT) FROM QB020MS") - 1);
    // The open month after the closed one, whose work waits for the team leader: the month just
    // ended on the first days of a pay month.
    const QString openMonth = QDate::fromString(
        insa::db::Query::scalar(db(), QStringLiteral("SELECT MAX(CLOS_MONT) FROM QB080MS")) + QStringLiteral("01"),
        QStringLiteral("yyyyMMdd"))
                                  .addMonths(1)
                                  .toString(QStringLiteral("yyyy-MM"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM QB130MS"), 1);
    insa::test::ScriptedDialogs dialogs;
    TfrmZZD000 dm;
    dm.borrowConnection(db());
    frmZZD000 = &dm;
    QTemporaryDir dir;
    ExeDir = dir.path() + QLatin1Char('/');
    SessionEmpNo = QStringLiteral("10000001");
    LocalIP = QStringLiteral("10.0.0.1");
    const QString pictures = qEnvironmentVariable("INSA_SCREEN_PNG_DIR");
    if (!pictures.isEmpty())
        QDir().mkpath(pictures);

    // The smallest window the program supports, with pictures, and a large one.
    for (const QSize size : { QSize(1024, 768), QSize(1600, 1000) }) {
        const bool picture = !pictures.isEmpty() && size.width() == 1024;
        const std::string at = QStringLiteral(" at %1x%2").arg(size.width()).arg(size.height()).toStdString();
        TfrmQ0Main main;
        main.ProgramCount = -1;
        main.resize(size);
        main.show();
        (void)QTest::qWaitForWindowExposed(&main, 2000);
        // The empty main window: the dark area with no screen.
        EXPECT_TRUE(main.panTabs->autoFillBackground());

        int opened = 0;
        for (const QString &id : ProgramRegistry::programIds()) {
            if (!ProgramRegistry::factory(ProgramRegistry::screenClass(id)))
                continue;
            dialogs.clear();
            const bool shown = main.OpenProgram(id, id);
            QPointer<QWidget> screen = main.findProgram(id);
            if (!shown || !screen) {
                ADD_FAILURE() << id.toStdString() << at
                              << " does not open: " << dialogs.texts().join(u' ').toStdString();
                continue;
            }
            ++opened;
            QApplication::processEvents();
            if (auto *form = qobject_cast<TfrmZQI020 *>(screen.data()); form && form->bbtSearch->isEnabled()) {
                // The payroll screens of one run search the demo's regular pay run (the closed month
                // before today's, run by the pay run when the demo got its working months).
                const QString runMonth = insa::db::Query::scalar(
                    db(), QStringLiteral("SELECT MAX(PAY_YM) FROM QD100MS WHERE PAY_CODE = '01'"));
                const QString shownRunMonth = runMonth.left(4) + u'-' + runMonth.mid(4, 2);
                auto *payMonth = screen->findChild<QLineEdit *>(QStringLiteral("medSearchPAY_YM"));
                auto *payCode = screen->findChild<QLineEdit *>(QStringLiteral("edtSearchPAY_CODE"));
                if (payMonth && payCode && payCode->isEnabled() && payCode->text().trimmed().isEmpty()) {
                    payMonth->setText(shownRunMonth);
                    payCode->setText(QStringLiteral("01"));
                }
                // The period statements need an employee: one of the demo staff paid in that run.
                auto *empNo = screen->findChild<QLineEdit *>(QStringLiteral("edtSearchEMP_NO"));
                if (id == QLatin1String("QDS300") && empNo)
                    empNo->setText(insa::db::Query::scalar(db(),
                        QStringLiteral(
                            "SELECT MIN(A.EMP_NO) FROM QD110MS A WHERE A.PAY_YM = :pMONTH AND A.PAY_CODE = '01'"
                            " AND A.EMP_NO LIKE '1019%'"),
                        { { QStringLiteral("pMONTH"), runMonth } }));
                // The monthly personnel cost reads that month too.
                if (payMonth && !payCode && id == QLatin1String("QDS240"))
                    payMonth->setText(shownRunMonth);
                // The labourers' monthly overtime opens on the open month.
                auto *workMonth = screen->findChild<insa::widgets::MaskEdit *>(QStringLiteral("medSearchWORK_MONT"));
                if (workMonth && (id == QLatin1String("QGI280") || id == QLatin1String("QGS200")))
                    workMonth->setText(openMonth);
                insa::test::FormDriver driver(form);
                driver.press(Qt::Key_F3);
            }
            // A screen searching with a button of its own (the SMS screens' "조회") is searched
            // through that button.
            auto *base = qobject_cast<TfrmZQI020 *>(screen.data());
            for (QPushButton *b : screen->findChildren<QPushButton *>())
                if (b->text() == QStringLiteral("조회") && b->isVisible() && b->isEnabled()
                    && (!base || b != base->bbtSearch)) {
                    b->click();
                    break;
                }
            QApplication::processEvents();
            EXPECT_FALSE(dialogs.dialogs().contains(QStringLiteral("TFrmError")))
                << id.toStdString() << at << ": " << dialogs.texts().join(u' ').toStdString();

            Inspector inspector(screen);
            inspector.inspect();
            EXPECT_TRUE(inspector.problems.isEmpty())
                << id.toStdString() << at << ":\n  " << inspector.problems.join(QStringLiteral("\n  ")).toStdString();

            // Attendance and overtime screens with a grid show the demo company's rows.
            const bool attendance = id.startsWith(QLatin1String("QBI")) || id.startsWith(QLatin1String("QBS"));
            if (const auto [grids, rows] = gridsAndRows(screen); attendance && grids > 0) {
                EXPECT_GT(rows, 0) << id.toStdString() << " shows no rows";
            }
            // The labourers' monthly overtime opens on a department with labourers in every list; the
            // contract screens list the demo's contracts.
            if (id == QLatin1String("QGI280") || id == QLatin1String("QGS200") || id == QLatin1String("QAI170")
                || id == QLatin1String("QAI210")) {
                EXPECT_TRUE(emptyGrids(screen).isEmpty())
                    << id.toStdString() << at << " shows no rows in " << emptyGrids(screen).join(u' ').toStdString();
            }
            if (picture) {
                EXPECT_TRUE(main.grab().save(QDir(pictures).filePath(id + QStringLiteral(".png")))) << id.toStdString();
            }
            // The personnel card of the employee found opens over the main window as every viewer
            // does: centred at a readable size. The picture shows it where it stands.
            if (auto *master = qobject_cast<TfrmQAI010 *>(screen.data()); picture && master) {
                master->edtSearchEMP_NO->setText(QStringLiteral("10000001"));
                master->DoSearch();
                QApplication::processEvents();
                ASSERT_TRUE(master->BitBtn1->isEnabled());
                master->BitBtn1->click();
                QPointer<TfrmQAP010> card = master->LastCard;
                ASSERT_TRUE(card);
                QApplication::processEvents();
                QPixmap both = main.grab();
                QPainter painter(&both);
                painter.drawPixmap(card->geometry().topLeft() - main.geometry().topLeft(), card->grab());
                painter.end();
                EXPECT_TRUE(both.save(QDir(pictures).filePath(QStringLiteral("QAP010.png"))));
                card->close();
                QApplication::processEvents();
            }
            // "전체보기" hides the lists on the left: the client grid takes their space.
            auto *allView = screen->findChild<QCheckBox *>(QStringLiteral("chkAllView"));
            auto *client = screen->findChild<QAbstractItemView *>(QStringLiteral("rgrDef"));
            if (allView && client && allView->isVisible() && allView->isEnabled() && client->isVisible()) {
                const int before = client->width();
                QList<QPointer<QAbstractItemView>> lists;
                for (QAbstractItemView *view : screen->findChildren<QAbstractItemView *>())
                    if (view != client && view->isVisible() && !qobject_cast<QHeaderView *>(view))
                        lists << view;
                allView->setChecked(!allView->isChecked());
                QApplication::processEvents();
                const bool hidesLists = std::any_of(
                    lists.begin(), lists.end(), [](const auto &view) { return view && !view->isVisible(); });
                if (hidesLists) {
                    EXPECT_GT(client->width(), before)
                        << id.toStdString() << at << ": 전체보기 leaves the list as wide";
                }
            }
            main.mmuMenuWindowCloseClick();
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        EXPECT_GE(opened, 60);
    }
    frmZZD000 = nullptr;
}

} // namespace
