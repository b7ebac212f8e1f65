/*
 * Tests the resolution of game paths, given with backslashes and in any letter case, against the
 * real tree. Also tests the conversion of paths to and from file-system bytes and of twips to
 * pixels.
 */
#include "platform/core/FileNames.h"
#include "platform/gui/Twips.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void touch(const QString& path)
{
    // section drops the last part, so /a/b/c.txt creates /a/b; a failing ASSERT here returns from
    // touch only.
    ASSERT_TRUE(QDir().mkpath(path.section('/', 0, -2)));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

} // namespace

TEST(FileNames, GameFilesAreFoundWhateverTheirCase)
{
    QTemporaryDir dir;
    const QString root = dir.path() + "/Wicketfall";
    touch(root + "/Data/DB/aus.CTM");

    EXPECT_EQ(platform::gameFilePath(root, "\\data\\db\\AUS.ctm"), root + "/Data/DB/aus.CTM");
    // A trailing slash on the root gives the same result, with no doubled separator.
    EXPECT_EQ(platform::gameFilePath(root + "/", "\\data\\db\\AUS.ctm"), root + "/Data/DB/aus.CTM");
    EXPECT_EQ(platform::findCaseInsensitive(dir.path() + "/WICKETFALL/DATA/db/Aus.ctm"), root + "/Data/DB/aus.CTM");
}

TEST(FileNames, MissingPartKeepsTheNameAsGiven)
{
    QTemporaryDir dir;
    touch(dir.path() + "/Data/readme");
    // Data is matched to the existing folder; db and AUS.ctm, found nowhere, stay as written.
    EXPECT_EQ(platform::gameFilePath(dir.path(), "\\data\\db\\AUS.ctm"), dir.path() + "/Data/db/AUS.ctm");
    EXPECT_EQ(platform::pathInFolder(dir.path(), "Path1.TXT"), dir.path() + "/Path1.TXT");
}

TEST(FileNames, NameInFolderMatchesAnyCase)
{
    QTemporaryDir dir;
    touch(dir.path() + "/path1.txt");
    EXPECT_EQ(platform::pathInFolder(dir.path(), "Path1.TXT"), dir.path() + "/path1.txt");
}

TEST(FileNames, StoredPathsAreTheFileSystemsOwnBytes)
{
    const QString path = QString::fromUtf8("/home/zoë/Wicketfall");
    const QByteArray bytes("/home/zo\xc3\xab/Wicketfall");
    EXPECT_EQ(platform::pathToBytes(path), bytes);
    EXPECT_EQ(platform::pathFromBytes(bytes), path);
}

TEST(Twips, FifteenToAPixel)
{
    // 5730 / 15 = 382; in the rect, 240 and 540 give 16 and 36.
    EXPECT_EQ(platform::twips(5730), 382);
    EXPECT_EQ(platform::twipsRect(240, 240, 540, 540), QRect(16, 16, 36, 36));
}
