#pragma once

#include <QString>

#include <sys/types.h>

// Files that hold secrets (databases, keys, settings with passwords, sign-in tokens) are
// readable and writable by their owner only, from the moment they are created.
namespace insa::files {

// Sets the process's file-creation mask to 077 for its lifetime, so that every file and folder
// created meanwhile (also by libraries that pick their own modes) has no group or other bits.
class OwnerOnlyUmask
{
public:
    OwnerOnlyUmask();
    ~OwnerOnlyUmask();
    OwnerOnlyUmask(const OwnerOnlyUmask &) = delete;
    OwnerOnlyUmask &operator=(const OwnerOnlyUmask &) = delete;

private:
    mode_t m_previous;
};

// True when the file exists and some group or other permission bit is set.
bool openToOthers(const QString &path);

// The message for such a file: names the file and the fix. `what` says what the file is
// ("the database file").
QString openToOthersMessage(const QString &what, const QString &path);

// Creates an empty file with mode 0600 when none exists. False when it cannot be created.
bool createOwnerOnly(const QString &path);

} // namespace insa::files
