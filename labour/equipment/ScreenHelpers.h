#pragma once

#include "framework/lookup/PopupBtn.h"
#include "platform/data/DataSet.h"
#include "platform/db/Like.h"

#include <QString>

namespace insa::labour {

// The text of a field at the dataset's current row; empty without a row or field. A row being
// appended to an empty list counts as a row (unlike currentText of the attendance lists, which
// these screens once shared a name with: the linker then chose one of the two by how the
// compiler had inlined the calls).
inline QString currentRowText(const data::DataSet *ds, const char *name)
{
    if (!ds->isActive() || (ds->isEmpty() && !ds->isEditing()))
        return QString();
    const data::Field *f = ds->findField(QLatin1String(name));
    return f ? f->asString() : QString();
}

// The link look-up of a common code typed into an edit: the codes of `head` (a code head written
// by the caller, never a user's value) beginning with the typed text (bound as :pCODE_NO), blank
// codes left out.
inline QString CodeLinkSql(const QString &head)
{
    return QStringLiteral("SELECT DETAIL, DETAIL_NAME FROM ZX010MS WHERE HEAD = '%1' AND TRIM(DETAIL) <> '' "
                          "AND DETAIL LIKE :pCODE_NO %2 ORDER BY DETAIL")
        .arg(head, QLatin1String(db::kLikeEscape));
}

// A code typed into the edited row of `ds`: two characters look it up through `lookup`; any other
// text clears the code and its name.
inline void lookUpTypedCode(data::DataSet *ds, const char *codeField, const char *nameField, TPopupBtn *lookup)
{
    if (currentRowText(ds, codeField).trimmed().size() == 2) {
        lookup->PopupClick(lookup);
    } else {
        ds->fieldByName(QLatin1String(codeField)).clear();
        ds->fieldByName(QLatin1String(nameField)).clear();
    }
}

} // namespace insa::labour
