/*
 * Tests texts one UTF-16 unit at a time for characters that can end a line or act as controls, and
 * builds the file name check on that test.
 */
#include "platform/mail/TextChecks.h"

#include <algorithm>

namespace insa::mail {

bool hasControlCharacter(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() < 0x20 || c.unicode() == 0x7F || c.unicode() == 0x2028 || c.unicode() == 0x2029;
    });
}

bool isPlainFileName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !hasControlCharacter(name);
}

} // namespace insa::mail
