#pragma once

#include <QStringView>

namespace insa::text {

// The characters that no text the program stores or writes into a file holds: the control
// characters below U+0020 (CR, LF, TAB, ESC, NUL, ...) and DEL. A CR or LF would end a record of
// the CR-separated filing files in the middle, and none of them shows on a screen or a print.
constexpr bool isControlCharacter(char16_t c)
{
    return c < 0x20 || c == 0x7F;
}

// The first control character of the text, or -1; with `lineBreaks` the LF that separates the
// lines of a multi-line text is no control character.
inline qsizetype firstControlCharacter(QStringView text, bool lineBreaks = false)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (isControlCharacter(c) && !(lineBreaks && c == u'\n'))
            return i;
    }
    return -1;
}

} // namespace insa::text
