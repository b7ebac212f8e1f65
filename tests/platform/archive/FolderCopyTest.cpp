/*
 * Checks that copyFolderContents merges a source folder tree into a target folder, and that it
 * refuses or fails without changing anything on disk. Each test writes a preset tree and an
 * overlay tree inside one temporary directory, calls the copy, and compares treeOf snapshots,
 * which map relative paths to contents and mark folders as "<folder>". The refusal and failure
 * tests snapshot the whole tree before the call and expect it unchanged afterwards.
 */
#include "platform/archive/FolderCopy.h"

#include "support/Files.h"
#include "support/Printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using testsupport::treeOf;
using testsupport::writeBytes;

namespace {

using Tree = QMap<QString, QByteArray>;

// A preset folder to copy and the game's overlay folder it is copied over.
class FolderCopy : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        writeBytes(preset + "/score.png", "preset score");
        writeBytes(preset + "/sub/deeper/bar.png", "preset bar");
        // Differs from the preset's score.png only by letter case, so the copy has to treat the
        // two names as the same file.
        writeBytes(overlay + "/Score.PNG", "game score");
        writeBytes(overlay + "/other.png", "game other");
    }

    QTemporaryDir dir;
    // Declared after dir so that dir already exists when these paths are built, since members
    // initialize in declaration order.
    const QString preset = dir.filePath("overlays/tempOverlay1");
    const QString overlay = dir.filePath("overlays/tempOverlay");
};

} // namespace

TEST_F(FolderCopy, CopiesFilesAndFoldersOverTheTargetKeepingItsOtherFiles)
{
    const platform::Outcome copied = platform::copyFolderContents(preset, overlay);
    ASSERT_TRUE(copied.ok()) << copied.error.toStdString();
    // Score.PNG keeps its existing name but takes the preset's bytes, while other.png, which the
    // preset lacks, survives.
    EXPECT_EQ(treeOf(overlay),
              (Tree{{"Score.PNG", "preset score"},
                    {"other.png", "game other"},
                    {"sub", "<folder>"},
                    {"sub/deeper", "<folder>"},
                    {"sub/deeper/bar.png", "preset bar"}}));
    // The four entries are score.png, sub, sub/deeper and sub/deeper/bar.png.
    EXPECT_EQ(treeOf(preset).size(), 4); // the source stays
}

TEST_F(FolderCopy, CreatesAMissingTarget)
{
    // Neither elsewhere nor tempOverlay exists, so missing parent folders must be created as well.
    const QString target = dir.filePath("elsewhere/tempOverlay");
    ASSERT_TRUE(platform::copyFolderContents(preset, target).ok());
    EXPECT_EQ(treeOf(target), treeOf(preset));
}

TEST_F(FolderCopy, AnythingButFilesAndFoldersIsRefusedByName)
{
    const struct
    {
        const char* name;
        std::function<bool(const QString&)> make;
        const char* what;
    } others[] = {
        {"sub/pipe", [](const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0; },
         "a FIFO"},
        {"sub/link", [this](const QString& path) { return QFile::link(overlay + "/other.png", path); },
         "a symbolic link"},
    };
    for (const auto& other : others) {
        SCOPED_TRACE(other.name);
        const QString path = preset + "/" + other.name;
        ASSERT_TRUE(other.make(path));
        // Snapshot of the whole temporary directory, so any partial write to the overlay would
        // show up in the comparison.
        const Tree before = treeOf(dir.path());

        const platform::Outcome copied = platform::copyFolderContents(preset, overlay);

        EXPECT_EQ(copied.error,
                  QString("\"%1\" is %2; only files and folders are copied.").arg(other.name, other.what));
        EXPECT_EQ(treeOf(dir.path()), before);
        // Removed so that the next entry is the only odd file in the preset.
        ASSERT_TRUE(QFile::remove(path));
    }
}

TEST_F(FolderCopy, AMissingSourceIsReported)
{
    const Tree before = treeOf(dir.path());
    EXPECT_TRUE(
        platform::copyFolderContents(dir.filePath("overlays/tempOverlay3"), overlay).error.contains("does not exist"));
    EXPECT_EQ(treeOf(dir.path()), before);
}

TEST_F(FolderCopy, AFullDiskLeavesTheTargetAsItWas)
{
    const QString disk = dir.filePath("disk");
    const testsupport::TmpfsMount small(disk, "64k");
    // The small mount may not be possible here, and skipOrFail decides from the reason what to do.
    if (!small.mounted())
        return testsupport::skipOrFail(small.reason());
    const QString target = disk + "/tempOverlay";
    writeBytes(target + "/score.png", "game score");
    // 200 KiB cannot fit on the 64 KiB mount, so the copy must fail, and the target must still
    // match the snapshot.
    writeBytes(preset + "/big.png", QByteArray(200 * 1024, 'x'));
    const Tree before = treeOf(disk);

    const platform::Outcome copied = platform::copyFolderContents(preset, target);

    EXPECT_TRUE(copied.error.contains("No space left on device")) << copied.error.toStdString();
    EXPECT_EQ(treeOf(disk), before);
}
