#pragma once

#include <QString>

namespace insa::print {

// The fixed-pitch Korean font of the filing files' sample prints: the
// workstation setting [Print] StatementFont of insa.ini in the program folder, by default
// "Noto Sans Mono CJK KR".
QString statementFontFamily();

} // namespace insa::print
