/*
 * Builds a throwaway program folder and game folder inside one temporary directory for the
 * Bannerwell tests, seeded so that installs, uses and restores have something to change. The
 * constructor writes the four slot name files, the shipped archive built from shippedOverlays, a
 * user.ini, and an overlay folder in which score.png differs from its shipped copy and mine.png is
 * not shipped at all. Packs are written to a packs folder beside program and game, and
 * everything() snapshots the whole tree so tests can compare it before and after an action.
 */
#include "packinstall/bannerwell/BannerwellFolders.h"

#include "support/Files.h"

#include <gtest/gtest.h>

using testsupport::writeBytes;

namespace bannerwelltest {

const Tree& shippedOverlays()
{
    // A function-local static is built on the first call, so every test shares one map and the
    // returned reference stays valid.
    static const Tree tree{
        {"score.png", "shipped score"},
        {"batsman.png", "shipped batsman"},
        {"menu/title.png", "shipped title"},
    };
    return tree;
}

// m_dir is declared before the path members in the header, so it already exists when these
// initializers call filePath.
BannerwellFolders::BannerwellFolders(const QString& overlays)
    : m_program(m_dir.filePath(QStringLiteral("program")))
    , m_game(m_dir.filePath(QStringLiteral("game")))
    , m_overlays(m_game + QLatin1Char('/') + overlays)
{
    EXPECT_TRUE(m_dir.isValid());
    for (int slot = 1; slot <= 4; ++slot)
        writeName(slot, "None installed\r\n");
    // The archive holds the same three names as the overlay folder, so a restore shows up only in
    // score.png, whose seeded bytes differ.
    writeBytes(shippedArchive(), testsupport::rar4Archive(rarEntries(shippedOverlays())));
    writeBytes(m_game + QStringLiteral("/user.ini"), "[game]\r\n");
    writeBytes(overlayFolder() + QStringLiteral("/score.png"), "score the game changed");
    writeBytes(overlayFolder() + QStringLiteral("/batsman.png"), "shipped batsman");
    writeBytes(overlayFolder() + QStringLiteral("/menu/title.png"), "shipped title");
    // Not in the shipped archive, so tests can check that a use or a restore leaves the user's own
    // files alone.
    writeBytes(overlayFolder() + QStringLiteral("/mine.png"), "the user's own");
}

QString BannerwellFolders::nameFile(int slot) const
{
    // For slot 3 this gives <tmp>/program/popup3.ini.
    return m_program + QStringLiteral("/popup%1.ini").arg(slot);
}

void BannerwellFolders::writeName(int slot, const QByteArray& bytes) const
{
    writeBytes(nameFile(slot), bytes);
}

QByteArray BannerwellFolders::nameFileBytes(int slot) const
{
    return testsupport::readBytes(nameFile(slot));
}

QString BannerwellFolders::writePack(const QString& name, const QList<testsupport::RarEntry>& entries) const
{
    return writePackBytes(name, testsupport::rar4Archive(entries));
}

QString BannerwellFolders::writePackBytes(const QString& name, const QByteArray& bytes) const
{
    // The pack lands at <tmp>/packs/<name>, outside both the program and game folders.
    const QString path = m_dir.filePath(QStringLiteral("packs/") + name);
    writeBytes(path, bytes);
    return path;
}

Tree BannerwellFolders::everything() const
{
    return testsupport::treeOf(m_dir.path());
}

QList<testsupport::RarEntry> rarEntries(const Tree& tree)
{
    QList<testsupport::RarEntry> entries;
    for (auto it = tree.cbegin(); it != tree.cend(); ++it)
        entries.append({QString(it.key()).replace(QLatin1Char('/'), QLatin1Char('\\')).toUtf8(), it.value()});
    return entries;
}

Tree below(const QString& folder, const Tree& tree)
{
    Tree moved;
    for (auto it = tree.cbegin(); it != tree.cend(); ++it)
        moved.insert(folder + QLatin1Char('/') + it.key(), it.value());
    return moved;
}

} // namespace bannerwelltest
