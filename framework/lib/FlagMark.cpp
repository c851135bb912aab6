/*
 * Shows flag marks in line edits, choosing the background by the text already set, so painting has
 * to come after the text.
 */
#include "framework/lib/FlagMark.h"

#include <QLineEdit>
#include <QPalette>

namespace insa::lib {

void paintFlagMark(QLineEdit *edit)
{
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, edit->text() == kMarkNo ? kMarkNoColor : palette.color(QPalette::Button));
    edit->setPalette(palette);
}

void showFlagMark(QLineEdit *edit, const QString &yn)
{
    edit->setText(flagMark(yn));
    paintFlagMark(edit);
}

} // namespace insa::lib
