#pragma once

#include "framework/forms/FormBuilder.h"
#include "platform/widgets/Panel.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>
#include <utility>

namespace insa::settlement {

// The settlement forms that show one record without a grid (the retirement and interim
// settlement, the expected retirement pay) fill their input panel with two columns of titled
// groups, each group one Builder of rows.
class GroupColumns
{
public:
    explicit GroupColumns(widgets::Panel *panel)
        : m_columns(new QWidget(panel))
    {
        m_columns->setObjectName(QStringLiteral("panColumns"));
        auto *grid = new QGridLayout(m_columns);
        grid->setContentsMargins(0, 0, 0, 0);
        panel->contentLayout()->addWidget(m_columns);
        grid->addLayout(m_left, 0, 0);
        grid->addLayout(m_right, 0, 1);
    }

    // The widget holding both columns (its width is the panel's least).
    QWidget *widget() const { return m_columns; }
    QVBoxLayout *left() const { return m_left; }
    QVBoxLayout *right() const { return m_right; }

    // A group titled `title` at the foot of `column`, its captions `captionWidth` wide.
    std::pair<QGroupBox *, forms::Builder> group(
        QVBoxLayout *column, const char *name, const char *title, int captionWidth) const
    {
        auto *box = new QGroupBox(QString::fromUtf8(title), m_columns);
        box->setObjectName(QLatin1String(name));
        auto *layout = new QVBoxLayout(box);
        layout->setContentsMargins(4, 2, 4, 2);
        layout->setSpacing(2);
        column->addWidget(box);
        forms::Builder b(box, layout);
        b.captionWidth(captionWidth);
        return { box, b };
    }

private:
    QWidget *m_columns;
    QVBoxLayout *m_left = new QVBoxLayout;
    QVBoxLayout *m_right = new QVBoxLayout;
};

} // namespace insa::settlement
