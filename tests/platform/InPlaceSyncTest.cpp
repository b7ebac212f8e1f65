#include "DiskCalls.h"
#include "platform/core/InPlaceFile.h"
#include "support/Files.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>

using diskcalls::Call;

namespace {

// A team file of 1500 bytes held open as a load holds it, one byte changed in it.
class InPlaceSave : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // As the system names it: a synced file is known by the path the system shows for it.
        folder = QDir(dir.path()).canonicalPath();
        ASSERT_FALSE(folder.isEmpty());
        path = folder + "/AUS.ctm";
        ASSERT_NO_FATAL_FAILURE(testsupport::writeBytes(path, QByteArray(1500, 'o')));
        ASSERT_TRUE(file.open(path)) << file.errorString().toStdString();
        struct stat status = {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
        device = status.st_dev;
        inode = status.st_ino;
        ASSERT_TRUE(file.writeByte(170, 2));
    }

    QTemporaryDir dir;
    QString folder;
    QString path;
    platform::InPlaceFile file;
    dev_t device = 0;
    ino_t inode = 0;
};

} // namespace

// A save is done only once its bytes are on the disk: a crash or a power cut after it loses nothing.
TEST_F(InPlaceSave, AFlushSyncsTheFileHeldOpen)
{
    diskcalls::Recording recording(folder, false);
    ASSERT_TRUE(file.flush()) << file.errorString().toStdString();
    const std::vector<Call> calls = recording.calls();

    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(),
                            [this](const Call& call) { return call.isSyncOf(device, inode, 1500); }));
    QByteArray expected(1500, 'o');
    expected[170] = 2;
    EXPECT_EQ(testsupport::readBytes(path), expected);
}

// A failing drive often shows only when the data is synced: the save is not reported done.
TEST_F(InPlaceSave, AFlushWhoseSyncFailsFailsAndSaysWhy)
{
    diskcalls::Recording recording(folder, true);
    EXPECT_FALSE(file.flush());
    EXPECT_EQ(file.errorString(), "Input/output error");
    EXPECT_TRUE(diskcalls::aSyncFailed(recording.calls()));
}
