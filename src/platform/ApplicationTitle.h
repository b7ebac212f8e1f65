#pragma once

#include <QString>

namespace platform {

enum class Program { Tallybook, Plotmark, Fixturepad, Cardsetter, Backfill, Liverybox, Bannerwell };

// Each program's own title: the caption of every message box it shows without a title of its own.
QString applicationTitle(Program program);

// The title of the program running in this process; set once by its main().
QString applicationTitle();
void setApplicationProgram(Program program);

} // namespace platform
