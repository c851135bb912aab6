#pragma once

#include "framework/lib/FlagMarkSql.h"

#include <QColor>
#include <QString>

class QLineEdit;

// A status field showing the mark of a yes/no flag (FlagMarkSql.h): "Ｘ" is painted light blue.
namespace insa::lib {

// The background of a "Ｘ" status field or cell.
inline const QColor kMarkNoColor = QColor(200, 220, 255);

// Shows the mark of a status value in a read-only field: its text, and the light blue of "Ｘ"
// or the button face otherwise.
void showFlagMark(QLineEdit *edit, const QString &yn);
// Paints a field after its text has been set ("Ｘ" light blue, otherwise the button face).
void paintFlagMark(QLineEdit *edit);

} // namespace insa::lib
