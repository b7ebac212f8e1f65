/*
 * Maps each of the four slots onto a name file in the program folder and a preset folder below the
 * game. Each operation is built from the archive, copy and line-file helpers. A helper's failure
 * is turned into one that names the file or folder concerned, with the helper's own reason on the
 * next line. add stages both archives before anything reaches the preset folder, use copies a
 * preset into the live overlay folder, and restoreShipped unpacks the shipped archive straight
 * over that folder. Name files are read and written as Windows-1252.
 */
#include "packinstall/bannerwell/PresetSlots.h"

#include "platform/archive/ExtractArchive.h"
#include "platform/archive/FolderCopy.h"
#include "platform/archive/StagingFolder.h"
#include "platform/core/FileNames.h"
#include "platform/core/LineFile.h"
#include "platform/core/Windows1252.h"

#include <optional>

using platform::Outcome;
using platform::shownPath;

namespace bannerwell {

namespace {

// presetFolder appends the slot number to this, so slot 2 gives the sibling folder tempOverlay2.
const QString overlayFolderBelowGame = QStringLiteral("\\data\\gfx\\overlays\\tempOverlay");

Outcome failure(const QString& what, const Outcome& why)
{
    return Outcome::failure(what + QLatin1Char('\n') + why.error);
}

} // namespace

// slotNamed refuses this name, so a slot shown as empty can never be used.
const QString PresetSlots::emptySlotName = QStringLiteral("None installed");

PresetSlots::PresetSlots(QString programFolder)
    : m_programFolder(std::move(programFolder))
{
}

QString PresetSlots::nameFilePath(int slot) const
{
    return platform::pathInFolder(m_programFolder, QStringLiteral("popup%1.ini").arg(slot));
}

QString PresetSlots::shippedOverlaysPath() const
{
    return platform::pathInFolder(m_programFolder, QStringLiteral("qvpop.rar"));
}

QString PresetSlots::overlayFolder(const QString& gameFolder)
{
    return platform::gameFilePath(gameFolder, overlayFolderBelowGame);
}

QString PresetSlots::presetFolder(const QString& gameFolder, int slot)
{
    return platform::gameFilePath(gameFolder, overlayFolderBelowGame + QString::number(slot));
}

// The name is set before the read, so every failing return leaves the empty slot's name; a read
// with no first line leaves it too.
Outcome PresetSlots::readName(int slot, QString* name) const
{
    *name = emptySlotName;
    std::optional<QByteArray> line;
    if (const Outcome read = platform::readFirstLine(nameFilePath(slot), &line); !read.ok())
        return failure(QStringLiteral("The name of Preset %1 cannot be read from %2.")
                           .arg(slot)
                           .arg(shownPath(nameFilePath(slot))),
                       read);
    if (line)
        *name = platform::fromWindows1252(*line);
    return Outcome::success();
}

// Every slot is read even after a failure. first starts as a default Outcome, which the loop
// treats as success, and it is only replaced while it is still ok: if slots 2 and 3 fail, slot 2's
// failure is returned.
Outcome PresetSlots::readNames(Names* names) const
{
    Outcome first;
    for (int slot = 1; slot <= count; ++slot) {
        const Outcome read = readName(slot, &(*names)[slot - 1]);
        if (first.ok())
            first = read;
    }
    return first;
}

Outcome PresetSlots::add(int slot, const QString& gameFolder, const QString& pack, const QString& name,
                         QString* stored) const
{
    const QString folder = presetFolder(gameFolder, slot);
    // The shipped set is unpacked first and the pack over it, so the pack's files win where names
    // clash. The preset folder is only touched by moveIntoTarget, after both unpacks have worked.
    platform::StagingFolder staging(folder);
    if (const Outcome unpacked = staging.unpack(shippedOverlaysPath()); !unpacked.ok())
        return failure(QStringLiteral("The game's shipped overlays %1 cannot be unpacked for Preset %2.")
                           .arg(shownPath(shippedOverlaysPath()))
                           .arg(slot),
                       unpacked);
    if (const Outcome unpacked = staging.unpack(pack); !unpacked.ok())
        return failure(QStringLiteral("The TV popups pack %1 cannot be unpacked.").arg(shownPath(pack)), unpacked);
    if (const Outcome moved = staging.moveIntoTarget(); !moved.ok())
        return failure(QStringLiteral("The preset folder %1 cannot be filled.").arg(shownPath(folder)), moved);

    // Characters that Windows-1252 lacks are lost here, which is why `stored` is decoded from the
    // bytes that were written.
    const QByteArray line = platform::toWindows1252(name);
    if (const Outcome written = platform::writeLineReplacing(nameFilePath(slot), line); !written.ok())
        return failure(QStringLiteral("The overlays are in %1, but the preset's name cannot be written to %2.")
                           .arg(shownPath(folder), shownPath(nameFilePath(slot))),
                       written);
    *stored = platform::fromWindows1252(line);
    return Outcome::success();
}

Outcome PresetSlots::use(int slot, const QString& gameFolder) const
{
    const QString overlays = overlayFolder(gameFolder);
    if (const Outcome copied = platform::copyFolderContents(presetFolder(gameFolder, slot), overlays); !copied.ok())
        return failure(QStringLiteral("Preset %1 cannot be copied into %2.").arg(slot).arg(shownPath(overlays)),
                       copied);
    return Outcome::success();
}

Outcome PresetSlots::restoreShipped(const QString& gameFolder) const
{
    const QString overlays = overlayFolder(gameFolder);
    // This unpacks straight into the overlay folder with no staging.
    if (const Outcome unpacked = platform::ExtractArchive(shippedOverlaysPath(), overlays); !unpacked.ok())
        return failure(QStringLiteral("The game's shipped overlays %1 cannot be unpacked into %2.")
                           .arg(shownPath(shippedOverlaysPath()), shownPath(overlays)),
                       unpacked);
    return Outcome::success();
}

// The search runs from the top slot down, so if slots 1 and 3 are both named "Night", slot 3 is
// returned.
int PresetSlots::slotNamed(const Names& names, const QString& text)
{
    if (text == emptySlotName)
        return 0;
    for (int slot = count; slot >= 1; --slot) {
        if (names[slot - 1] == text)
            return slot;
    }
    return 0;
}

} // namespace bannerwell
