#pragma once

#include "platform/core/Outcome.h"

#include <QString>

namespace liverybox {

// Installs a kit pack into a kit folder: the pack is unpacked beside the folder first; only once it
// is complete is the folder kept as its backup (the folder's name followed by "back", made once and
// never touched again) and the pack's files moved in. On failure nothing has changed, and the error
// names the pack or folder and says why.
platform::Outcome installKitPack(const QString& pack, const QString& kitFolder);

// Empties the preview folder and unpacks the pack into it, so that it shows this pack's kit or none.
platform::Outcome unpackPreview(const QString& pack, const QString& previewFolder);

} // namespace liverybox
