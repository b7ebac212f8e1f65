#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

#include <optional>
#include <span>

class QIcon;

// The suite's programs, one row each: what a program is called, the title its message boxes carry,
// its icon, and its About window. Adding a program adds a row here and a folder of its own.
namespace suite {

enum class Program { Tallybook, Backfill, Cardsetter, Plotmark, Fixturepad, Liverybox, Bannerwell };

enum class Icon { None, Suite, Fixturepad };

struct Version
{
    quint16 major;
    quint16 minor;
    quint16 revision;
};

// What a program's About window shows.
struct AboutTexts
{
    QString caption;
    QString title;
    QString credit;
    QString feedback;
    Version version{1, 0, 0};
};

// Where a program's About window differs from the others (places in twips).
struct AboutLook
{
    Icon windowIcon = Icon::Suite;
    const char* pictureName = "picIcon";
    QRect picture{240, 240, 540, 540};
    bool pictureSizesItself = true;
    QPoint titlePlace{1050, 240};
    QPoint versionPlace{1080, 720};
    QPoint descriptionPlace{1080, 1125};
    // The credit in a read-only text box ("Text1") rather than a label.
    bool creditInTextBox = false;
    // Centred on the screen rather than at a fixed place from its top left corner.
    bool centred = false;
};

struct ProgramInfo
{
    Program program;
    const char* executable; // the file name, without ".exe"
    QString title;          // the caption of every message box shown without a title of its own
    Icon windowIcon;
    std::optional<AboutTexts> aboutTexts; // for the programs that have an About window
    AboutLook aboutLook;
};

std::span<const ProgramInfo> programs();
const ProgramInfo& programInfo(Program program);

QIcon icon(Icon which);

} // namespace suite
