/*
 * Checks a staging folder that collects files from folder copies and RAR unpacks, then moves them
 * into a preset folder under the game's overlays path in one step. Each test writes archives with
 * the RAR 4 or RAR 5 writer into a temporary directory, calls unpack or copyFrom, then
 * moveIntoTarget, and compares the resulting tree through treeOf. Nothing appears in the preset
 * folder before moveIntoTarget. Once any step fails, every later call returns that same error, and
 * a failed move leaves the directory tree as it was before.
 */
#include "platform/archive/StagingFolder.h"

#include "support/ArchiveMaker.h"
#include "support/Files.h"
#include "support/Printers.h"
#include "support/Rar4Writer.h"
#include "support/Rar5Writer.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using testsupport::RarEntry;
using testsupport::treeOf;
using testsupport::writeBytes;

namespace {

using Tree = QMap<QString, QByteArray>;

class Staging : public ::testing::Test
{
protected:
    // Without a temporary directory every path below would point nowhere, so the test stops at
    // once.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    using Writer = QByteArray (*)(const QList<RarEntry>&);
    // Plain static functions, not lambdas, so both convert to the Writer pointer and fit the loop
    // over {rar4, rar5}.
    static QByteArray rar4(const QList<RarEntry>& entries) { return testsupport::rar4Archive(entries); }
    static QByteArray rar5(const QList<RarEntry>& entries) { return testsupport::rar5Archive(entries); }

    // Writes the archive into the temporary directory under name and returns its path; RAR 4 is
    // the default.
    QString archive(const QString& name, const QList<RarEntry>& entries, Writer writer = rar4)
    {
        const QString path = dir.filePath(name);
        writeBytes(path, writer(entries));
        return path;
    }

    QTemporaryDir dir;
    // The target sits inside the temporary directory, so treeOf(dir.path()) sees the archives and
    // the target together; preset does not exist until a test writes into it or a move creates it.
    const QString overlays = dir.filePath("game/data/gfx/overlays");
    const QString preset = overlays + "/tempOverlay2";
};

} // namespace

TEST_F(Staging, ALaterArchiveReplacesAnEarliersFilesInAnyCase)
{
    // "BAR.PNG" replaces the shipped "bar.png" but the earlier spelling stays, and "sub\b.png"
    // joins the shipped "Sub": names match without regard to case, and a backslash in a stored
    // name separates folders.
    for (const Writer writer : {rar4, rar5}) {
        const QString shipped =
            archive("qvpop.rar",
                    {{"score.png", "shipped score"}, {"bar.png", "shipped bar"}, {"Sub\\a.png", "shipped a"}}, writer);
        const QString pack = archive("pack.rar", {{"BAR.PNG", "pack bar"}, {"sub\\b.png", "pack b"}}, writer);

        platform::StagingFolder staging(preset);
        ASSERT_TRUE(staging.unpack(shipped).ok());
        ASSERT_TRUE(staging.unpack(pack).ok());
        EXPECT_FALSE(QFileInfo::exists(preset)); // nothing in place before the move
        ASSERT_TRUE(staging.moveIntoTarget().ok());

        EXPECT_EQ(treeOf(preset),
                  (Tree{{"score.png", "shipped score"},
                        {"bar.png", "pack bar"},
                        {"Sub", "<folder>"},
                        {"Sub/a.png", "shipped a"},
                        {"Sub/b.png", "pack b"}}));
        // Empties the target so the RAR 5 round does not start on the RAR 4 round's files.
        ASSERT_TRUE(QDir(preset).removeRecursively());
    }
}

TEST_F(Staging, AFailedStepSpoilsEveryLaterOne)
{
    writeBytes(preset + "/score.png", "old score");
    const QString good = archive("qvpop.rar", {{"score.png", "shipped score"}});
    // "..\score.png" climbs out of the staging root, so unpacking it fails.
    const QString bad = archive("pack.rar", {{"..\\score.png", "evil"}});
    // The tree after the staging object is gone must equal this one: the old score in preset is
    // untouched, and nothing of the good unpack is left anywhere in it.
    const Tree before = treeOf(dir.path());
    {
        platform::StagingFolder staging(preset);
        ASSERT_TRUE(staging.unpack(good).ok());
        const platform::Outcome failed = staging.unpack(bad);
        ASSERT_FALSE(failed.ok());
        // The good archive unpacked without trouble before, yet now it returns the earlier
        // failure's error.
        EXPECT_EQ(staging.unpack(good).error, failed.error);
        EXPECT_EQ(staging.moveIntoTarget().error, failed.error);
    }
    EXPECT_EQ(treeOf(dir.path()), before);
}

TEST_F(Staging, AFileAndAFolderOfOneNameClashBeforeAnythingMoves)
{
    // The file "kit" and the folder "KIT" clash within one archive because names compare without
    // case; the message keeps the first spelling and shows the later path with "/".
    const QString fileThenFolder = archive("one.rar", {{"kit", "a file"}, {"KIT\\a.png", "in a folder"}});
    platform::StagingFolder staging(preset);
    EXPECT_EQ(staging.unpack(fileThenFolder).error, "\"kit\" is both a file and a folder (in \"KIT/a.png\").");

    // Here the clash lies between the pack and the target, so it shows only at moveIntoTarget, and
    // a.png must still hold "old a" afterwards.
    writeBytes(preset + "/Kit01.png/inside.png", "a folder named like a file");
    writeBytes(preset + "/a.png", "old a");
    const QString pack = archive("two.rar", {{"a.png", "new a"}, {"kit01.png", "a file"}});
    const Tree before = treeOf(dir.path());
    {
        platform::StagingFolder clash(preset);
        ASSERT_TRUE(clash.unpack(pack).ok());
        const platform::Outcome moved = clash.moveIntoTarget();
        EXPECT_TRUE(moved.error.startsWith("The file \"kit01.png\" cannot replace the folder"))
            << moved.error.toStdString();
    }
    EXPECT_EQ(treeOf(dir.path()), before);
}

TEST_F(Staging, AMoveThatFailsHalfWayIsUndone)
{
    writeBytes(preset + "/a.png", "old a");
    // A 1 MB tmpfs mounted at preset/z puts that folder on another file system, so a rename into
    // it fails; where mounting is not possible, skipOrFail decides the outcome.
    const testsupport::TmpfsMount otherDisk(preset + "/z", "1m");
    if (!otherDisk.mounted())
        return testsupport::skipOrFail(otherDisk.reason());
    writeBytes(preset + "/z/kept.png", "on another file system");
    const QString pack =
        archive("pack.rar", {{"a.png", "new a"}, {"b.png", "new b"}, {"z\\new.png", "cannot be renamed there"}});
    const Tree before = treeOf(dir.path());
    {
        platform::StagingFolder staging(preset);
        ASSERT_TRUE(staging.unpack(pack).ok());
        // a.png and b.png move first (names in order), then z/new.png cannot cross to the other disk.
        const platform::Outcome moved = staging.moveIntoTarget();
        EXPECT_TRUE(moved.error.contains("z/new.png")) << moved.error.toStdString();
    }
    // a.png back to "old a" and no b.png: the moves done before the failure are reversed.
    EXPECT_EQ(treeOf(dir.path()), before);
}

TEST_F(Staging, CopiesAndUnpacksCombine)
{
    writeBytes(dir.filePath("preset/score.png"), "preset score");
    platform::StagingFolder staging(preset);
    // The files copied from the "preset" folder and the unpacked one both reach the target.
    ASSERT_TRUE(staging.copyFrom(dir.filePath("preset")).ok());
    ASSERT_TRUE(staging.unpack(archive("pack.rar", {{"bar.png", "pack bar"}})).ok());
    ASSERT_TRUE(staging.moveIntoTarget().ok());
    // A second move is refused with its own message and leaves the first move's result as it is.
    EXPECT_EQ(staging.moveIntoTarget().error, "The staged files are in place already.");
    EXPECT_EQ(treeOf(preset), (Tree{{"score.png", "preset score"}, {"bar.png", "pack bar"}}));
}
