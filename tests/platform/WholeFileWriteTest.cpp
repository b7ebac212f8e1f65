#include "DiskCalls.h"
#include "platform/core/FileCopy.h"
#include "support/Files.h"
#include "support/Printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using diskcalls::Call;
using testsupport::readBytes;
using testsupport::writeBytes;

namespace {

struct Case
{
    const char* what;
    bool copy;
    int size;
};

// Under Qt's write buffer the bytes reach the system only at a flush; a copy goes in 64 KiB pieces.
const Case cases[] = {
    {"a few bytes written", false, 1500},
    {"many bytes written", false, 200000},
    {"a few bytes copied", true, 1500},
    {"a copy of several pieces", true, 200000},
};

// Bytes that differ from their neighbours, so that a piece missing or written twice shows.
QByteArray newContent(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i * 7 % 251);
    return bytes;
}

const QByteArray oldContent(900, 'o');

// A game folder's team file with its old content, and the new content waiting elsewhere for a copy.
class Replacement
{
public:
    explicit Replacement(const Case& c)
        : c(c)
        , content(newContent(c.size))
    {
    }

    void setUp()
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(elsewhere.isValid());
        // As the system names it: a synced file is known by the path the system shows for it.
        folder = QDir(dir.path()).canonicalPath();
        ASSERT_FALSE(folder.isEmpty());
        target = folder + "/AUS.ctm";
        source = elsewhere.filePath("1.ctm");
        ASSERT_NO_FATAL_FAILURE(writeBytes(target, oldContent));
        ASSERT_NO_FATAL_FAILURE(writeBytes(source, content));
        ASSERT_EQ(readBytes(target), oldContent);
        ASSERT_EQ(readBytes(source), content);
    }

    bool run(QString* error) const
    {
        return c.copy ? platform::copyFileReplacing(source, target, error)
                      : platform::writeFileReplacing(target, content, error);
    }

    bool isRenameOntoTarget(const Call& call) const
    {
        return call.kind == Call::Rename && call.target == QFile::encodeName(target).toStdString();
    }

    const Case& c;
    const QByteArray content;
    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    QString folder;
    QString target;
    QString source;
};

} // namespace

// A power cut right after the rename must find the new content, not an empty file: the file renamed over
// the target has been synced whole before.
TEST(WholeFileWrite, TheNewFileIsOnTheDiskBeforeItReplacesTheTarget)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Replacement replacement(c);
        ASSERT_NO_FATAL_FAILURE(replacement.setUp());

        diskcalls::Recording recording(replacement.folder, false);
        QString error;
        ASSERT_TRUE(replacement.run(&error)) << error.toStdString();
        const std::vector<Call> calls = recording.calls();

        // The last rename onto the target put there what it holds now.
        const auto renamed = std::find_if(calls.rbegin(), calls.rend(),
                                          [&](const Call& call) { return replacement.isRenameOntoTarget(call); });
        ASSERT_NE(renamed, calls.rend());
        const bool syncedWhole = std::any_of(renamed + 1, calls.rend(), [&](const Call& call) {
            return call.isSyncOf(renamed->device, renamed->inode, c.size);
        });
        EXPECT_TRUE(syncedWhole);
        EXPECT_EQ(readBytes(replacement.target), replacement.content);
    }
}

// A failing drive often shows only when the data is synced; the target then stays as it was rather than
// being replaced by a file that may never have reached the disk.
TEST(WholeFileWrite, ASyncThatFailsLeavesTheTargetAsItWasAndSaysWhy)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Replacement replacement(c);
        ASSERT_NO_FATAL_FAILURE(replacement.setUp());

        diskcalls::Recording recording(replacement.folder, true);
        QString error;
        const bool replaced = replacement.run(&error);
        const std::vector<Call> calls = recording.calls();
        ASSERT_TRUE(diskcalls::aSyncFailed(calls));

        EXPECT_FALSE(replaced);
        EXPECT_EQ(error, QString("Input/output error"));
        EXPECT_FALSE(std::any_of(calls.begin(), calls.end(),
                                 [&](const Call& call) { return replacement.isRenameOntoTarget(call); }));
        EXPECT_EQ(readBytes(replacement.target), oldContent);
    }
}
