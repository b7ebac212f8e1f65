#pragma once

#include "support/Rar4Writer.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QTemporaryDir>

namespace bannerwelltest {

using Tree = QMap<QString, QByteArray>;

// What qvpop.rar holds: the game's overlays as shipped, one of them in a sub-folder.
const Tree& shippedOverlays();

// A program folder with the four name files ("None installed") and qvpop.rar, and a game folder whose
// overlay folder holds the shipped overlays, one of them changed, and a file of the user's own.
class BannerwellFolders
{
public:
    // `overlays` is how <game>/data/gfx/overlays is spelt on disk below the game folder.
    explicit BannerwellFolders(const QString& overlays = QStringLiteral("data/gfx/overlays"));

    QString root() const { return m_dir.path(); }
    QString programFolder() const { return m_program; }
    QString gameFolder() const { return m_game; }
    QString overlayFolder() const { return m_overlays + QStringLiteral("/tempOverlay"); }
    QString presetFolder(int slot) const { return overlayFolder() + QString::number(slot); }
    QString nameFile(int slot) const;
    QString shippedArchive() const { return m_program + QStringLiteral("/qvpop.rar"); }

    void writeName(int slot, const QByteArray& bytes) const;
    QByteArray nameFileBytes(int slot) const;
    // A stored RAR 4 pack in the folder above the game's, by file name.
    QString writePack(const QString& name, const QList<testsupport::RarEntry>& entries) const;
    // The same for a RAR file made elsewhere (a damaged one).
    QString writePackBytes(const QString& name, const QByteArray& bytes) const;

    // Everything below the temporary folder: the program folder, the game folder and the packs.
    Tree everything() const;

private:
    QTemporaryDir m_dir;
    QString m_program;
    QString m_game;
    QString m_overlays;
};

// The entries of a RAR 4 pack for `tree` ("menu/title.png" stored as "menu\title.png").
QList<testsupport::RarEntry> rarEntries(const Tree& tree);

// `tree` with every name put below `folder`.
Tree below(const QString& folder, const Tree& tree);

} // namespace bannerwelltest
