#pragma once

#include <QString>

namespace insa::mail {

// CR, LF or any other control character (also U+2028/U+2029, which some readers take as line
// ends): such a text could start a new header line or protocol command.
bool hasControlCharacter(const QString &text);

// A file name without a folder: not empty, not "." or "..", no '/', '\' or control character.
bool isPlainFileName(const QString &name);

} // namespace insa::mail
