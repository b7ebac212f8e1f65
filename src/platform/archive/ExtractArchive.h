#pragma once

#include "platform/core/Outcome.h"

namespace platform {

// Unpacks a RAR (4 or 5) or ZIP archive, told apart by content whatever its name, into `destination`:
// root entries directly in it, "\" and "/" both separators, the destination created when missing,
// files of the same name replaced (matched without regard to case; the existing spelling stays) and
// other files kept.
//
// Either the whole archive lands or the destination stays exactly as it was: the archive is unpacked
// beside the destination first (StagingFolder) and moved in only once every entry read cleanly.
// Refused, with the reason and the entry where there is one: a damaged, truncated, encrypted,
// multi-volume or unsupported (solid RAR 4) archive, one that holds no file or is not an archive; and
// as a whole, because such a pack was made to attack, one with an entry whose name is empty, absolute,
// holds a drive letter or a ".." component, or that is neither file nor folder (links, devices, FIFOs);
// and one with a name that a Windows folder cannot hold (a device name, a forbidden character, a part of
// dots and spaces only). Names land as Windows makes them, without trailing dots and spaces.
// Nothing is ever written outside the destination.
Outcome ExtractArchive(const QString& archive, const QString& destination);

} // namespace platform
