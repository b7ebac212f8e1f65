#pragma once

#include "platform/core/Outcome.h"

#include <QString>

#include <array>

namespace bannerwell {

// Bannerwell keeps four overlay presets. Slot N (1 to 4) is a name file popupN.ini in the program folder,
// whose first line names the preset, and a preset folder tempOverlayN beside the game's overlay folder
// <game>\data\gfx\overlays\tempOverlay, which holds one complete overlay set. The game's overlays as
// shipped are the archive qvpop.rar in the program folder.
//
// Every operation here returns why it failed, naming the file or folder concerned; nothing is shown.
class PresetSlots
{
public:
    static constexpr int count = 4;
    using Names = std::array<QString, count>;

    // The name of a slot that holds no preset.
    static const QString emptySlotName;

    explicit PresetSlots(QString programFolder);

    QString nameFilePath(int slot) const;
    QString shippedOverlaysPath() const;
    // Folders below the game folder are found without regard to letter case; where there is none the
    // path names where it goes.
    static QString overlayFolder(const QString& gameFolder);
    static QString presetFolder(const QString& gameFolder, int slot);

    // The slot's name: the first line of its name file, or the empty slot's name when the file is missing
    // or empty. On failure `name` is the empty slot's name too.
    platform::Outcome readName(int slot, QString* name) const;
    // All four; a slot whose file cannot be read counts as empty, and the first such failure is returned.
    platform::Outcome readNames(Names* names) const;

    // Fills the slot: the shipped overlays and then `pack` over them are unpacked beside the preset
    // folder and merged into it only once both are whole, files of the same name replaced and others
    // kept; then the name file gets `name` as its one line. `stored` is the name as the file holds it.
    platform::Outcome add(int slot, const QString& gameFolder, const QString& pack, const QString& name,
                          QString* stored) const;
    // Copies every file and sub-folder of the slot's preset folder into the overlay folder, replacing.
    platform::Outcome use(int slot, const QString& gameFolder) const;
    // Unpacks the shipped overlays over the overlay folder; files the archive does not hold stay.
    platform::Outcome restoreShipped(const QString& gameFolder) const;

    // The highest slot whose name is `text` exactly; 0 when none is, or when `text` is the empty slot's name.
    static int slotNamed(const Names& names, const QString& text);

private:
    QString m_programFolder;
};

} // namespace bannerwell
