/*
 * Lays out sunken labels from left to right in a row of fixed height. A panel's index is its place
 * both in the list and in the layout, so panels are only appended. Reading or writing an index out
 * of range does nothing or gives an empty value.
 */
#include "platform/widgets/StatusBar.h"

#include <QHBoxLayout>
#include <QLabel>

namespace insa::widgets {

StatusBar::StatusBar(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addStretch(1);
    setFixedHeight(23);
}

int StatusBar::addPanel(int width, Qt::Alignment alignment)
{
    auto *label = new QLabel(this);
    label->setObjectName(QStringLiteral("panel%1").arg(m_panels.size()));
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setFixedWidth(width);
    auto *box = static_cast<QHBoxLayout *>(layout());
    // Inserting at the panel count keeps the stretch last, so spare room stays on the right.
    box->insertWidget(int(m_panels.size()), label);
    m_panels << label;
    return int(m_panels.size()) - 1;
}

QString StatusBar::panelText(int index) const
{
    return index >= 0 && index < m_panels.size() ? m_panels.at(index)->text() : QString();
}

void StatusBar::setPanelText(int index, const QString &text)
{
    if (index < 0 || index >= m_panels.size() || m_panels.at(index)->text() == text)
        return;
    m_panels.at(index)->setText(text);
    // Paints at once, so the text shows even while the caller keeps the event loop busy.
    m_panels.at(index)->repaint();
}

int StatusBar::panelWidth(int index) const
{
    // A fixed width sets the maximum too, so this is the assigned width even before any layout has
    // run.
    return index >= 0 && index < m_panels.size() ? m_panels.at(index)->maximumWidth() : 0;
}

void StatusBar::setPanelWidth(int index, int width)
{
    if (index < 0 || index >= m_panels.size())
        return;
    m_panels.at(index)->setFixedWidth(qMax(0, width));
    m_panels.at(index)->setVisible(width > 0);
}

int StatusBar::textWidth(const QString &text) const
{
    return fontMetrics().horizontalAdvance(text);
}

} // namespace insa::widgets
