#pragma once

#include <QIcon>

namespace platform {

// The suite's icon: stumps and a ball, with 32 x 32 and 48 x 48 images. It is the window icon of the
// suite's programs (Fixturepad aside) and the picture of every About window.
QIcon suiteIcon();

// Fixturepad's own icon, with 32 x 32 and 16 x 16 images: a pitch under the sun.
QIcon fixturepadIcon();

} // namespace platform
