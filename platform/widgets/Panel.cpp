/*
 * Maps a bevel to a QFrame style and paints the caption over the finished frame, centred in the
 * area inside it.
 */
#include "platform/widgets/Panel.h"

#include <QBoxLayout>
#include <QPainter>

namespace insa::widgets {

Panel::Panel(QWidget *parent, Bevel bevel)
    : QFrame(parent)
    , m_bevel(bevel)
{
    setBevel(bevel);
}

void Panel::setBevel(Bevel bevel)
{
    m_bevel = bevel;
    switch (bevel) {
    case Bevel::None:
        setFrameStyle(QFrame::NoFrame);
        break;
    case Bevel::Raised:
        setFrameStyle(QFrame::Panel | QFrame::Raised);
        break;
    case Bevel::Lowered:
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        break;
    }
}

void Panel::setCaption(const QString &caption)
{
    m_caption = caption;
    update();
}

// A layout given to setContentLayout() wins over the panel's own. The result is null when neither
// exists or the own layout is not a box layout, such as a grid.
QBoxLayout *Panel::contentLayout() const
{
    return m_content ? m_content : qobject_cast<QBoxLayout *>(layout());
}

void Panel::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    if (m_caption.isEmpty())
        return;
    QPainter p(this);
    p.drawText(contentsRect(), Qt::AlignCenter, m_caption);
}

} // namespace insa::widgets
