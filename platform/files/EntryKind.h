#pragma once

#include "platform/files/FileError.h"

#include <QString>

// What a path names, as the file system says (a symbolic link is followed): only a regular file holds text
// that can be read; a folder, a FIFO, a device or a socket is there but is no file to open.
namespace platform::files {

enum class EntryKind { Missing, File, Folder, Fifo, Device, Socket };

// When the kind is Missing, `refusal` (if given) tells whether nothing is there (Missing: no such entry, or
// a file stands where the path needs a folder) or the system would not look: NoPermission (a folder on the
// way is closed to this user), NameTooLong, TooManyLinks or Failed. None for every other kind.
EntryKind KindOf(const QString &path, FileError *refusal = nullptr);

} // namespace platform::files
