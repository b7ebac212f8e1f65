#pragma once

#include "platform/core/Outcome.h"

namespace platform {

// Copies every file and sub-folder of `source` into `target`, as the Windows shell copies a folder's
// contents: files of the same name replaced (matched without regard to case; the existing spelling
// stays), other files of the target kept, the target created when missing. The copy is made beside the
// target first, so the target changes only once the whole copy is there. Only files and folders are
// copied: a link, device or FIFO in the source makes the copy fail, by name.
Outcome copyFolderContents(const QString& source, const QString& target);

} // namespace platform
