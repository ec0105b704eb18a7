#pragma once

#include "platform/files/FileReading.h"

#include <QString>

// The refusal of a file that another program changed while it was opened.
namespace mdlFile {

// The message that refuses to open the file at `path`, which changed as `change` says while it was read.
QString ChangedWhileReadMessage(const QString &path, const platform::files::FileChange &change);

} // namespace mdlFile
