#pragma once

// Small pieces that the reference settings screens share.

#include "framework/forms/FormBuilder.h"
#include "platform/widgets/Grid.h"

#include <QString>
#include <QVariant>
#include <initializer_list>
#include <utility>

class QWidget;

namespace insa::data {
class DataSet;
}

namespace insa::settings {

// A refused input: TfrmZQI020::Refuse with the caption "입력오류" unless given, for the checks
// that are no member of a form.
void refuseInput(QWidget *control, const QString &text, const QString &caption = QStringLiteral("입력오류"));

// Reopens a list with the rows of a SELECT on the shared connection, parameters bound by name.
void openList(data::DataSet *list, const QString &sql, std::initializer_list<std::pair<QString, QVariant>> params = {});

// A grid column with its alignment.
widgets::GridColumn column(const QString &field, const QString &title, int width, Qt::Alignment alignment = {});

// A line of side-by-side controls that fills the rest of a one-per-line panel (lists beside
// each other).
forms::Builder sideBySide(widgets::Panel *panel);

// Takes a toolbar button off the screen for good: hidden, so that neither it nor its key acts.
void dropButton(QWidget *button);

} // namespace insa::settings
