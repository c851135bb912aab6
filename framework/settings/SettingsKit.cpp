/*
 * Holds helpers for building and filling the settings screens, free of any state of their own.
 */
#include "framework/settings/SettingsKit.h"

#include "framework/forms/ZQI020.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"

#include <QHBoxLayout>
#include <QWidget>

namespace insa::settings {

void refuseInput(QWidget *control, const QString &text, const QString &caption)
{
    TfrmZQI020::Refuse(control, text, caption);
}

void openList(data::DataSet *list, const QString &sql, std::initializer_list<std::pair<QString, QVariant>> params)
{
    db::Query q(TfrmZZI000::dbsDB(), sql);
    // Names are passed without the colon that marks them in the SQL.
    for (const auto &[name, value] : params)
        q.bind(name, value);
    q.exec();
    list->open(q);
    q.close();
}

widgets::GridColumn column(const QString &field, const QString &title, int width, Qt::Alignment alignment)
{
    widgets::GridColumn c(field, title, width);
    c.alignment = alignment;
    return c;
}

forms::Builder sideBySide(widgets::Panel *panel)
{
    auto *line = new QHBoxLayout;
    line->setSpacing(4);
    // The stretch of 1 gives the line the remaining height; the returned builder then adds
    // controls to the line, not to the panel's own layout.
    forms::Builder(panel).layout()->addLayout(line, 1);
    return forms::Builder(panel, line);
}

void dropButton(QWidget *button)
{
    button->hide();
    // Hiding alone would leave a button open to click() from code.
    button->setEnabled(false);
}

} // namespace insa::settings
