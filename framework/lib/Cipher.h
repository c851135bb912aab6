#pragma once

#include <QString>
#include <array>
#include <stdexcept>

// The cipher the launcher uses for the database password it hands to the program in
// "CVUpdate.ini". Its keys (a 16-bit start key and a table of 32 byte offsets) are settings
// shared by the launcher and the program, read from the security settings file.
using CipherOffsets = std::array<quint8, 32>;

struct CipherKeys
{
    quint16 startKey = 0;
    CipherOffsets offsets {};
};

// Text that is not hexadecimal where the cipher expects hexadecimal digit pairs.
class CipherError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The security settings file in the program folder: [Cipher] StartKey (decimal) and Offsets (32
// comma-separated numbers, a permutation of 1..32), and one section per further connection.
QString SecuritySettingsFile(const QString &programDir);
// Refuses (CipherError naming the file and `chmod 600`) a settings file that holds a secret and
// that users other than its owner can read; a missing file passes.
void RequireOwnerOnly(const QString &what, const QString &path);

// Reads the cipher keys; throws CipherError when the file or a key is missing or malformed, or
// when others can read the file.
CipherKeys LoadCipherKeys(const QString &securityIni);

// Deciphers a PASS value. An odd last character is ignored; throws CipherError for text that is
// not hexadecimal.
QString DecipherText(const QString &text, quint16 startKey, const CipherOffsets &offsets);
// The inverse of DecipherText (the launcher's side): DecipherText(EncipherText(p)) == p.
QString EncipherText(const QString &plain, quint16 startKey, const CipherOffsets &offsets);
