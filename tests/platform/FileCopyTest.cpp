/*
 * Tests platform::copyFileReplacing and writeFileReplacing: the target is either replaced whole or
 * left as it was, errors come back as text, and no temporary file stays beside the target. The
 * full-disk cases run on a small tmpfs mount filled before the write. The last test checks that
 * only a regular file, named directly or through a link, is copied.
 */
#include "platform/core/FileCopy.h"
#include "support/Files.h"
#include "support/TeamFileBuilder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

TEST(FileCopy, ReplacesTheTargetWholeAndReportsAMissingSource)
{
    QTemporaryDir dir;
    const QString source = dir.filePath("1.ctm");
    const QString target = dir.filePath("AUS.ctm");
    QString error;
    ASSERT_TRUE(platform::writeFileReplacing(source, "new bytes"));
    ASSERT_TRUE(platform::writeFileReplacing(target, "old and longer bytes"));
    // The 9-byte source over the 20-byte target must leave none of the old tail.
    EXPECT_TRUE(platform::copyFileReplacing(source, target, &error));
    QFile copied(target);
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), "new bytes");

    // 2.ctm was never made.
    EXPECT_FALSE(platform::copyFileReplacing(dir.filePath("2.ctm"), target, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(platform::copyFileReplacing(source, dir.filePath("no/such/folder/x.ctm"), &error));
    // Only the source and the target remain after both failed copies.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2); // no temporary file left behind
}

TEST(FileCopy, AFullDiskLeavesTheTargetAsItWasAndSaysWhy)
{
    QTemporaryDir elsewhere;
    // Under Qt's write buffer and over it: a small write reaches the disk only when the file is closed.
    const struct
    {
        const char* what;
        QByteArray bytes;
        bool copy;
    } cases[] = {
        {"small write", QByteArray(1500, 'n'), false},
        {"large write", QByteArray(40000, 'n'), false},
        {"small copy", QByteArray(1500, 'n'), true},
        {"large copy", QByteArray(40000, 'n'), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString disk = dir.filePath("disk");
        // An 80k mount; fill() takes the rest of its space, leaving the file listed as filler at
        // the end.
        const testsupport::TmpfsMount mount(disk, "80k");
        // Where the mount cannot be made, the whole test ends here through skipOrFail, remaining
        // cases included.
        if (!mount.mounted())
            return testsupport::skipOrFail(mount.reason());
        const QString target = disk + "/AUS.ctm";
        const QByteArray old(1500, 'o');
        testsupport::writeFile(target, old);
        const QString source = elsewhere.filePath("1.ctm");
        testsupport::writeFile(source, c.bytes);
        mount.fill();

        QString error;
        // Each case either copies a source from another folder or writes the bytes straight to the
        // target.
        const bool written = c.copy ? platform::copyFileReplacing(source, target, &error)
                                    : platform::writeFileReplacing(target, c.bytes, &error);

        EXPECT_FALSE(written);
        // The system's message for a full disk is passed through as it is.
        EXPECT_EQ(error, "No space left on device");
        EXPECT_EQ(testsupport::readFile(target), old);
        EXPECT_EQ(QDir(disk).entryList(QDir::Files), QStringList({"AUS.ctm", "filler"})); // no file half made
    }
}

TEST(FileCopy, CopiesOnlyAFileOrWhatALinkLeadsTo)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("file");
    testsupport::writeFile(file, "the file's bytes");
    const QString target = dir.filePath("target");
    // Each makes the source, true when it did.
    const struct
    {
        const char* what;
        std::function<bool(const QString& source)> make;
        bool copied;
    } cases[] = {
        {"a file", [&](const QString& s) { return QFile::copy(file, s); }, true},
        {"a link to a file", [&](const QString& s) { return QFile::link(file, s); }, true},
        // Reading would wait for a writer for ever.
        {"a pipe", [](const QString& s) { return ::mkfifo(QFile::encodeName(s).constData(), 0600) == 0; }, false},
        // Reading would never end.
        {"a link to a device", [](const QString& s) { return QFile::link("/dev/zero", s); }, false},
        {"a folder", [](const QString& s) { return QDir().mkdir(s); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each source is named after its case, so the cases do not collide in dir.
        const QString source = dir.filePath(c.what);
        ASSERT_TRUE(c.make(source));
        // Reset before each case, since a successful copy replaced it.
        testsupport::writeFile(target, "old");
        QString error;
        EXPECT_EQ(platform::copyFileReplacing(source, target, &error), c.copied);
        EXPECT_EQ(testsupport::readFile(target), c.copied ? "the file's bytes" : "old");
        // An error is given exactly when nothing was copied.
        EXPECT_EQ(error.isEmpty(), c.copied) << error.toStdString();
    }
}
