/*
 * Shows a text panel above a progress bar, which runs in busy mode until setProgress gets a
 * positive total and goes back to it when the total is zero or less.
 */
#include "platform/widgets/WaitWindow.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace insa::widgets {

// With customised hints and only the title hint set, the dialog has a caption but no close button.
WaitWindow::WaitWindow(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmWait"));
    setWindowTitle(QStringLiteral("처리중..."));
    setModal(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    m_panel = new QLabel(this);
    m_panel->setObjectName(QStringLiteral("panWait"));
    m_panel->setAlignment(Qt::AlignCenter);
    m_panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // 380 plus the layout's margin of 10 on each side gives the fixed window width of 400.
    m_panel->setFixedSize(380, 40);
    QFont f(QStringLiteral("굴림체"));
    f.setPixelSize(13);
    f.setBold(true);
    m_panel->setFont(f);
    m_panel->setStyleSheet(QStringLiteral("color: blue;"));
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("aniWait"));
    m_bar->setRange(0, 0);
    m_bar->setTextVisible(false);
    layout->addWidget(m_panel, 0, Qt::AlignHCenter);
    layout->addWidget(m_bar);
    setFixedWidth(400);
}

QString WaitWindow::text() const
{
    return m_panel->text();
}

void WaitWindow::setText(const QString &text)
{
    m_panel->setText(text);
}

void WaitWindow::setProgress(int done, int total)
{
    if (total <= 0) {
        m_bar->setRange(0, 0);
        return;
    }
    m_bar->setTextVisible(true);
    m_bar->setRange(0, total);
    // qBound needs a maximum not below 0, which the early return ensures; 12 done of 10 shows as
    // 10.
    m_bar->setValue(qBound(0, done, total));
}

} // namespace insa::widgets
