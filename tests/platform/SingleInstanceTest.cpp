#include "platform/core/SingleInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// Another process holding `program`'s lock in `folder`, until its input closes or it is killed.
class Holder
{
public:
    Holder(const QString& program, const QString& folder)
    {
        m_process.start(QStringLiteral(LOCK_HOLDER), {program, folder});
        m_process.waitForReadyRead(10000);
        m_said = m_process.readLine().trimmed();
    }
    ~Holder()
    {
        if (m_process.state() != QProcess::NotRunning)
            crash();
    }

    bool held() const { return m_said == "held"; }
    void quit()
    {
        m_process.closeWriteChannel();
        m_process.waitForFinished(10000);
    }
    void crash()
    {
        m_process.kill();
        m_process.waitForFinished(10000);
    }

    qint64 pid() const { return m_process.processId(); }

private:
    QProcess m_process;
    QByteArray m_said;
};

void writeLock(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A lock file's lines as a holder writes them: process, program, host.
QByteArray lockNaming(qint64 pid, const QString& program, const QString& host = QSysInfo::machineHostName())
{
    return QByteArray::number(pid) + '\n' + program.toUtf8() + '\n' + host.toUtf8() + '\n';
}

QString thisProgram()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

// An environment variable set for the life of the object.
class EnvironmentVariable
{
public:
    EnvironmentVariable(const char* name, const QByteArray& value)
        : m_name(name)
        , m_had(qEnvironmentVariableIsSet(name))
        , m_was(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~EnvironmentVariable()
    {
        if (m_had)
            qputenv(m_name, m_was);
        else
            qunsetenv(m_name);
    }
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

private:
    const char* m_name;
    bool m_had;
    QByteArray m_was;
};

} // namespace

TEST(SingleInstance, ASecondHolderInThisProcessIsRefusedUntilTheFirstLetsGo)
{
    QTemporaryDir dir;
    platform::SingleInstance first;
    platform::SingleInstance second;
    ASSERT_TRUE(first.acquire("Liverybox", dir.path()));
    EXPECT_TRUE(first.acquire("Liverybox", dir.path())); // held already
    EXPECT_FALSE(second.acquire("Liverybox", dir.path()));
    EXPECT_EQ(second.error(), "");

    platform::SingleInstance other;
    EXPECT_TRUE(other.acquire("Bannerwell", dir.path())); // another program runs side by side

    first.release();
    EXPECT_TRUE(second.acquire("Liverybox", dir.path()));
}

TEST(SingleInstance, AnotherProcessHoldsTheLockForItsLife)
{
    QTemporaryDir dir;
    Holder holder("Liverybox", dir.path());
    ASSERT_TRUE(holder.held());
    platform::SingleInstance instance;
    EXPECT_FALSE(instance.acquire("Liverybox", dir.path()));

    holder.quit();
    EXPECT_TRUE(instance.acquire("Liverybox", dir.path()));
}

TEST(SingleInstance, TheLockOfACrashedRunIsTakenOver)
{
    QTemporaryDir dir;
    Holder holder("Bannerwell", dir.path());
    ASSERT_TRUE(holder.held());
    holder.crash();
    ASSERT_TRUE(QFileInfo::exists(dir.filePath("Bannerwell.lock"))); // left behind, naming a dead process

    platform::SingleInstance instance;
    EXPECT_TRUE(instance.acquire("Bannerwell", dir.path()));
}

TEST(SingleInstance, AFolderThatCannotHoldTheLockIsReported)
{
    QTemporaryDir dir;
    platform::SingleInstance instance;
    EXPECT_FALSE(instance.acquire("Liverybox", dir.filePath("missing")));
    EXPECT_TRUE(instance.error().contains("Liverybox.lock")) << instance.error().toStdString();
    EXPECT_FALSE(platform::SingleInstance::runtimeFolder().isEmpty());
}

TEST(SingleInstance, ALockFileThatNoLiveInstanceHoldsIsTakenOver)
{
    // A process that has ended, and one that runs another program.
    QProcess ended;
    ended.start("true");
    ASSERT_TRUE(ended.waitForFinished(10000));
    QProcess other;
    other.start("cat");
    ASSERT_TRUE(other.waitForStarted(10000));
    const qint64 me = QCoreApplication::applicationPid();

    struct Case
    {
        const char* what;
        QByteArray bytes;
        QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
    };
    const Case cases[] = {
        {"empty", ""},
        {"garbled", "not a lock at all\n\x01\x02"},
        {"unreadable", lockNaming(ended.processId(), thisProgram()), {}},
        // A crashed run's lock that a new run of the same process number finds.
        {"naming this very process", lockNaming(me, thisProgram())},
        {"written on another host", lockNaming(me, thisProgram(), "elsewhere.example.org")},
        {"naming a process that has ended", lockNaming(ended.processId(), thisProgram())},
        {"naming a live process of another program", lockNaming(other.processId(), "cat")},
        {"naming a live process of another program by this program's name",
         lockNaming(other.processId(), thisProgram())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = dir.filePath("Liverybox.lock");
        writeLock(path, c.bytes);
        QFile::setPermissions(path, c.permissions);

        platform::SingleInstance instance;
        EXPECT_TRUE(instance.acquire("Liverybox", dir.path()));
        EXPECT_EQ(instance.error(), "");
        EXPECT_TRUE(instance.holds());
        platform::SingleInstance second;
        EXPECT_FALSE(second.acquire("Liverybox", dir.path()));
        EXPECT_EQ(second.error(), "");
    }
    other.kill();
    other.waitForFinished(10000);
}

TEST(SingleInstance, ALiveHolderKeepsItsLockWhateverItsFileHolds)
{
    QTemporaryDir dir;
    Holder holder("Liverybox", dir.path());
    ASSERT_TRUE(holder.held());
    for (const QByteArray& bytes :
         {QByteArray(), QByteArray("garbled"), lockNaming(holder.pid(), "lock_holder", "elsewhere")}) {
        SCOPED_TRACE(bytes.toStdString());
        writeLock(dir.filePath("Liverybox.lock"), bytes);
        platform::SingleInstance instance;
        EXPECT_FALSE(instance.acquire("Liverybox", dir.path()));
        EXPECT_EQ(instance.error(), "");
        EXPECT_TRUE(QFileInfo::exists(dir.filePath("Liverybox.lock")));
    }
}

TEST(SingleInstance, SomethingElseInTheLockFilesPlaceIsReportedAndLeftAlone)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("Liverybox.lock");
    platform::SingleInstance instance;
    EXPECT_FALSE(instance.acquire("Liverybox", dir.path()));
    EXPECT_EQ(instance.error(),
              "The lock file " + QDir::toNativeSeparators(dir.filePath("Liverybox.lock")) + " is not a file.");
    EXPECT_TRUE(QFileInfo(dir.filePath("Liverybox.lock")).isDir());
}

TEST(SingleInstance, WithoutAUsableRuntimeFolderTheLockLiesInAFolderOfTheUsersOwn)
{
    QTemporaryDir temporary;
    const EnvironmentVariable tmp("TMPDIR", QFile::encodeName(temporary.path()));
    const EnvironmentVariable runtime("XDG_RUNTIME_DIR", "");
    // Qt's own runtime folder under the temporary folder, taken by a file: Qt then names none.
    const QString qtDefault = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    ASSERT_TRUE(qtDefault.startsWith(temporary.path())) << qtDefault.toStdString();
    ASSERT_TRUE(QDir(qtDefault).removeRecursively());
    QFile(qtDefault).open(QIODevice::WriteOnly);
    ASSERT_EQ(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation), "");
    const QString own = temporary.filePath(QString("wicketfall-%1").arg(::getuid()));

    // Whatever folder the program is started in.
    for (const QString& working : {temporary.path(), QDir::rootPath()}) {
        SCOPED_TRACE(working.toStdString());
        const QString before = QDir::currentPath();
        QDir::setCurrent(working);
        EXPECT_EQ(platform::SingleInstance::runtimeFolder(), own);
        QDir::setCurrent(before);
    }
    struct stat status = {};
    ASSERT_EQ(::lstat(QFile::encodeName(own).constData(), &status), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    EXPECT_EQ(status.st_uid, ::getuid());

    // One that lets others in is closed to them; one that is not a folder of the user's own is not used.
    ASSERT_EQ(::chmod(QFile::encodeName(own).constData(), 0777), 0);
    EXPECT_EQ(platform::SingleInstance::runtimeFolder(), own);
    ASSERT_EQ(::lstat(QFile::encodeName(own).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    QDir(own).removeRecursively();
    QDir(temporary.path()).mkdir("elsewhere");
    ASSERT_TRUE(QFile::link(temporary.filePath("elsewhere"), own));
    EXPECT_EQ(platform::SingleInstance::runtimeFolder(), "");

    platform::SingleInstance instance;
    EXPECT_FALSE(instance.acquire("Liverybox", platform::SingleInstance::runtimeFolder()));
    EXPECT_EQ(instance.error(), "There is no folder of the user's own to hold the lock.");
    EXPECT_FALSE(QFileInfo::exists("Liverybox.lock"));
}
