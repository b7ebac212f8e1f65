#include "platform/core/SingleInstance.h"
#include "support/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

namespace {

const QString liverybox = QStringLiteral("Liverybox");

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

struct Account
{
    uid_t uid;
    gid_t gid;
};

Account thisUser()
{
    return {::geteuid(), ::getegid()};
}

// A user other than root, without its privileges: nobody when the test runs as root, else the test's
// own user.
Account unprivilegedUser()
{
    if (::geteuid() != 0)
        return thisUser();
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody) {
        ADD_FAILURE() << "no user \"nobody\" to stand for a user without privileges";
        return thisUser();
    }
    return {nobody->pw_uid, nobody->pw_gid};
}

// Who makes a row's starts: the test's own user, or a user without root's privileges, for what shows
// only without them.
enum class As { Self, User };

class Scene;

// A start of the program in another process, as the scene's user, in its working folder, with its
// umask; it keeps what it holds until it quits or crashes.
class Start
{
public:
    Start(const Scene& scene, const QString& program, bool pause);
    ~Start()
    {
        if (m_process.state() != QProcess::NotRunning)
            crash();
    }
    Start(const Start&) = delete;
    Start& operator=(const Start&) = delete;

    // What it said last: "held", "refused", "unchecked: <why>", or "folder <path>" when paused.
    const QByteArray& said() const { return m_said; }
    // Lets a paused start take its lock.
    void resume()
    {
        m_process.write("\n");
        m_process.waitForBytesWritten(10000);
        m_said = nextLine();
    }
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
    QByteArray nextLine()
    {
        while (!m_process.canReadLine() && m_process.waitForReadyRead(10000)) { }
        return m_process.readLine().trimmed();
    }

    QProcess m_process;
    QByteArray m_said;
};

// One row's folders, in a folder of the test's own, which the starts get in place of the machine's:
// the user's runtime folder, a temporary folder as /tmp is (anyone may make folders in it, only their
// owners remove them), and the folder the starts run in.
class Scene
{
public:
    explicit Scene(As as)
        : account(as == As::User ? unprivilegedUser() : thisUser())
    {
        // Others pass through to the folders they own.
        EXPECT_EQ(::chmod(encoded(base.path()).constData(), 0711), 0);
        runtime = makeFolder(base.filePath("run"), 0700, account);
        temporary = makeFolder(base.filePath("tmp"), 01777, thisUser());
        working = makeFolder(base.filePath("work"), 0700, account);
        places = {runtime, temporary};
    }
    ~Scene()
    {
        if (caught >= 0)
            ::close(caught);
    }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // A folder with exactly `mode`, of `owner`'s.
    static QString makeFolder(const QString& path, mode_t mode, Account owner)
    {
        const QByteArray name = encoded(path);
        EXPECT_EQ(::mkdir(name.constData(), 0700), 0) << path.toStdString();
        EXPECT_EQ(::chown(name.constData(), owner.uid, owner.gid), 0) << path.toStdString();
        EXPECT_EQ(::chmod(name.constData(), mode), 0) << path.toStdString();
        return path;
    }

    // The user's own folder under the temporary folder.
    QString ownFolder() const { return temporary + QStringLiteral("/wicketfall-%1").arg(account.uid); }
    static QString lockIn(const QString& folder) { return folder + QStringLiteral("/Liverybox.lock"); }

    Start& start(const QString& program = liverybox)
    {
        starts.push_back(std::make_unique<Start>(*this, program, false));
        return *starts.back();
    }
    // A start that holds the lock, as the row needs.
    Start& hold(const QString& program = liverybox)
    {
        Start& holder = start(program);
        EXPECT_EQ(holder.said(), "held") << "a start to hold " << program.toStdString() << "'s lock";
        return holder;
    }
    // A start caught between its opening of the lock file and its lock: the file opened (made when
    // missing), not locked.
    void catchStart(const QString& lock)
    {
        caught = ::open(encoded(lock).constData(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
        EXPECT_GE(caught, 0) << lock.toStdString();
    }

    const Account account;
    QTemporaryDir base;
    std::unique_ptr<testsupport::TmpfsMount> mount; // gone before the folder it lies in
    QString runtime;
    QString temporary;
    QString working;
    platform::LockPlaces places;
    mode_t umask = 022;
    QString other; // another folder, where a row makes one: another user's, or a link's target
    std::vector<std::unique_ptr<Start>> starts;
    int caught = -1;
};

Start::Start(const Scene& scene, const QString& program, bool pause)
{
    const Account account = scene.account;
    const bool switchUser = account.uid != ::geteuid();
    const mode_t mask = scene.umask;
    m_process.setChildProcessModifier([=] {
        // In the child, before the helper runs: only calls that are safe after a fork.
        if (switchUser
            && (::setgroups(0, nullptr) != 0 || ::setresgid(account.gid, account.gid, account.gid) != 0
                || ::setresuid(account.uid, account.uid, account.uid) != 0))
            ::_exit(126);
        ::umask(mask);
    });
    m_process.setWorkingDirectory(scene.working);
    // The system's reasons, in the words the rows expect.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    m_process.setProcessEnvironment(environment);
    QStringList arguments{program, scene.places.runtime, scene.places.temporary};
    if (pause)
        arguments << QStringLiteral("--pause");
    m_process.start(QStringLiteral(LOCK_HOLDER), arguments);
    m_said = nextLine();
}

// Whether a start holds the lock file at `path`: this test's own try to lock it is refused.
bool heldAt(const QString& path)
{
    const int file = ::open(encoded(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (file < 0)
        return false;
    struct stat status = {};
    const bool held = ::fstat(file, &status) == 0 && S_ISREG(status.st_mode) && ::flock(file, LOCK_EX | LOCK_NB) != 0
        && errno == EWOULDBLOCK;
    ::close(file);
    return held;
}

// Another user's folder that anyone may write in; the test's own when it is not root.
QString makeOtherUsersFolder(Scene& scene, const QString& name)
{
    scene.other = Scene::makeFolder(scene.base.filePath(name), 0777, unprivilegedUser());
    return scene.other;
}

// Ends the row, as a test that cannot run here ends, where only root could arrange it.
bool onlyRootCanArrange(const char* what)
{
    if (::geteuid() == 0)
        return false;
    testsupport::skipOrFail(QStringLiteral("only root can give %1 to another user").arg(QLatin1String(what)));
    return true;
}

mode_t modeOf(const QString& path)
{
    struct stat status = {};
    EXPECT_EQ(::lstat(encoded(path).constData(), &status), 0) << path.toStdString();
    return status.st_mode;
}

enum class Outcome { Held, Refused, Unchecked };

struct Row
{
    const char* id;
    As as;
    // Before the start under test.
    void (*arrange)(Scene&);
    Outcome outcome;
    // The folder of the lock that the start holds, or that its holder holds, or that it names.
    QString (*lockFolder)(const Scene&);
    // What an unchecked start says; %1 stands for the lock file.
    const char* message = "";
    // Between the start's opening of the lock folder and its lock.
    void (*meanwhile)(Scene&) = nullptr;
    // What else must hold afterwards.
    void (*after)(const Scene&) = nullptr;
};

void PrintTo(const Row& row, std::ostream* out)
{
    *out << row.id;
}

QString runtimeFolder(const Scene& scene)
{
    return scene.runtime;
}

QString ownFolder(const Scene& scene)
{
    return scene.ownFolder();
}

QString checkedFolder(const Scene& scene)
{
    return scene.temporary + "/checked";
}

void asItIs(Scene&)
{
}

void useTheTemporaryFolder(Scene& scene)
{
    scene.places.runtime.clear();
}

// The start that was caught between its open and its lock finds the lock taken: of the two, one runs.
void theCaughtStartIsRefused(const Scene& scene)
{
    ASSERT_GE(scene.caught, 0);
    const int locked = ::flock(scene.caught, LOCK_EX | LOCK_NB);
    const int error = errno;
    EXPECT_NE(locked, 0);
    EXPECT_EQ(error, EWOULDBLOCK);
}

void nothingInTheOtherFolder(const Scene& scene)
{
    EXPECT_EQ(QDir(scene.other).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList());
}

// A runtime folder of the user's own whose mode is not the one a runtime folder must have.
template <mode_t mode> void runtimeFolderOfMode(Scene& scene)
{
    EXPECT_EQ(::chmod(encoded(scene.runtime).constData(), mode), 0);
}

// The user's choice of mode stands, and the lock is not there.
template <mode_t mode> void runtimeFolderLeftAsItWas(const Scene& scene)
{
    EXPECT_EQ(modeOf(scene.runtime) & 07777, mode);
    EXPECT_FALSE(QFileInfo::exists(Scene::lockIn(scene.runtime)));
}

// A temporary folder in which a user other than its owner may rename the user's own folder.
template <mode_t mode> void temporaryFolderOfMode(Scene& scene)
{
    useTheTemporaryFolder(scene);
    EXPECT_EQ(::chmod(encoded(scene.temporary).constData(), mode), 0);
}

void noOwnFolderMade(const Scene& scene)
{
    EXPECT_FALSE(QFileInfo::exists(scene.ownFolder()));
}

// Whether a new folder can be made in the runtime folder, and what stopped it.
int errorOfMakingIn(const QString& folder)
{
    const QString probe = folder + "/probe";
    if (::mkdir(encoded(probe).constData(), 0700) != 0)
        return errno;
    EXPECT_EQ(::rmdir(encoded(probe).constData()), 0);
    return 0;
}

// A runtime folder as it must be, but on a file system mounted read-only.
void readOnlyRuntimeFolder(Scene& scene)
{
    scene.mount = std::make_unique<testsupport::TmpfsMount>(scene.runtime, QStringLiteral("64k"));
    if (!scene.mount->mounted())
        return testsupport::skipOrFail(scene.mount->reason());
    const QByteArray runtime = encoded(scene.runtime);
    EXPECT_EQ(::chown(runtime.constData(), scene.account.uid, scene.account.gid), 0);
    EXPECT_EQ(::chmod(runtime.constData(), 0700), 0);
    EXPECT_TRUE(scene.mount->remountReadOnly());
    EXPECT_EQ(errorOfMakingIn(scene.runtime), EROFS);
}

// A start that found the runtime folder read-only and holds the lock in the temporary place, and the
// runtime folder mounted to be written again; nothing where the row cannot be arranged.
Start* holderInTheTemporaryPlaceWhileTheRuntimeFolderWasReadOnly(Scene& scene)
{
    readOnlyRuntimeFolder(scene);
    if (testing::Test::HasFailure() || testing::Test::IsSkipped())
        return nullptr;
    Start& holder = scene.hold();
    EXPECT_TRUE(heldAt(Scene::lockIn(scene.ownFolder())));
    EXPECT_TRUE(scene.mount->remountReadWrite());
    EXPECT_EQ(errorOfMakingIn(scene.runtime), 0);
    return &holder;
}

const Row rows[] = {
    {.id = "AFreeLock", .as = As::Self, .arrange = asItIs, .outcome = Outcome::Held, .lockFolder = runtimeFolder},
    {.id = "ALiveHolderInAnotherProcess",
     .as = As::Self,
     .arrange = [](Scene& scene) { scene.hold(); },
     .outcome = Outcome::Refused,
     .lockFolder = runtimeFolder},
    {.id = "AHolderThatQuitWhileAStartHadItsLockOpen",
     .as = As::Self,
     .arrange =
         [](Scene& scene) {
             Start& holder = scene.hold();
             scene.catchStart(Scene::lockIn(scene.runtime));
             holder.quit();
         },
     .outcome = Outcome::Held,
     .lockFolder = runtimeFolder,
     .after = theCaughtStartIsRefused},
    {.id = "AHolderThatCrashedAndRefusedAStartWhileItLived",
     .as = As::Self,
     .arrange =
         [](Scene& scene) {
             Start& holder = scene.hold();
             EXPECT_EQ(scene.start().said(), "refused");
             holder.crash();
         },
     .outcome = Outcome::Held,
     .lockFolder = runtimeFolder},
    {.id = "ALeftOverLockFileNamingALiveStartOfThisProgram",
     .as = As::Self,
     .arrange =
         [](Scene& scene) {
             // As a lock file of the program's earlier versions named its holder.
             const Start& other = scene.hold("Bannerwell");
             QFile file(Scene::lockIn(scene.runtime));
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write(QByteArray::number(other.pid()) + "\nlock_holder\n" + QSysInfo::machineHostName().toUtf8()
                        + "\n");
         },
     .outcome = Outcome::Held,
     .lockFolder = runtimeFolder},
    {.id = "AHeldLockThatItsUserMadeUnreadable",
     .as = As::User,
     .arrange =
         [](Scene& scene) {
             scene.hold();
             EXPECT_EQ(::chmod(encoded(Scene::lockIn(scene.runtime)).constData(), 0), 0);
         },
     .outcome = Outcome::Refused,
     .lockFolder = runtimeFolder},
    {.id = "AHeldLockMadeUnderAUmaskThatLeavesTheOwnerOut",
     .as = As::User,
     .arrange =
         [](Scene& scene) {
             useTheTemporaryFolder(scene);
             scene.umask = 0477;
             scene.hold();
             scene.umask = 022;
         },
     .outcome = Outcome::Refused,
     .lockFolder = ownFolder},
    {.id = "AnUnreadableLockFileWithASecondLink",
     .as = As::User,
     .arrange =
         [](Scene& scene) {
             // Its other name is what giving the owner access back would open too.
             const QString lock = Scene::lockIn(scene.runtime);
             testsupport::writeBytes(lock, {});
             EXPECT_EQ(::chown(encoded(lock).constData(), scene.account.uid, scene.account.gid), 0);
             scene.other = Scene::makeFolder(scene.base.filePath("elsewhere"), 0700, scene.account);
             EXPECT_EQ(::link(encoded(lock).constData(), encoded(scene.other + "/kept").constData()), 0);
             EXPECT_EQ(::chmod(encoded(lock).constData(), 0), 0);
         },
     .outcome = Outcome::Unchecked,
     .lockFolder = runtimeFolder,
     .message = "The lock file %1 cannot be opened: Permission denied",
     .after = [](const Scene& scene) { EXPECT_EQ(modeOf(scene.other + "/kept") & 07777, 0u); }},
    {.id = "AStartCaughtBetweenItsOpenAndItsLock",
     .as = As::Self,
     .arrange = [](Scene& scene) { scene.catchStart(Scene::lockIn(scene.runtime)); },
     .outcome = Outcome::Held,
     .lockFolder = runtimeFolder,
     .after = theCaughtStartIsRefused},
    {.id = "ALockFolderSwappedForALinkBetweenItsCheckAndItsUse",
     .as = As::Self,
     .arrange =
         [](Scene& scene) {
             // The folder's owner (or root) may rename it even in a temporary folder with the sticky bit.
             useTheTemporaryFolder(scene);
             makeOtherUsersFolder(scene, "other");
         },
     .outcome = Outcome::Held,
     .lockFolder = checkedFolder,
     .meanwhile =
         [](Scene& scene) {
             EXPECT_TRUE(QDir().rename(scene.ownFolder(), checkedFolder(scene)));
             EXPECT_TRUE(QFile::link(scene.other, scene.ownFolder()));
         },
     .after = nothingInTheOtherFolder},
    {.id = "ANamedPipeAtTheLockPath",
     .as = As::Self,
     .arrange = [](Scene& scene) { EXPECT_EQ(::mkfifo(encoded(Scene::lockIn(scene.runtime)).constData(), 0600), 0); },
     .outcome = Outcome::Unchecked,
     .lockFolder = runtimeFolder,
     .message = "The lock file %1 is not a file.",
     .after = [](const Scene& scene) { EXPECT_TRUE(S_ISFIFO(modeOf(Scene::lockIn(scene.runtime)))); }},
    {.id = "ALinkAtTheLockPath",
     .as = As::Self,
     .arrange =
         [](Scene& scene) {
             EXPECT_TRUE(
                 QFile::link(Scene::lockIn(makeOtherUsersFolder(scene, "other")), Scene::lockIn(scene.runtime)));
         },
     .outcome = Outcome::Unchecked,
     .lockFolder = runtimeFolder,
     .message = "The lock file %1 is not a file.",
     .after = nothingInTheOtherFolder},
    {.id = "AFolderAtTheLockPath",
     .as = As::Self,
     .arrange = [](Scene& scene) { EXPECT_TRUE(QDir().mkdir(Scene::lockIn(scene.runtime))); },
     .outcome = Outcome::Unchecked,
     .lockFolder = runtimeFolder,
     .message = "The lock file %1 is not a file.",
     .after = [](const Scene& scene) { EXPECT_TRUE(S_ISDIR(modeOf(Scene::lockIn(scene.runtime)))); }},
    {.id = "ALockFileOfAnotherUsers",
     .as = As::Self,
     .arrange =
         [](Scene& scene) {
             if (onlyRootCanArrange("a file"))
                 return;
             const QByteArray lock = encoded(Scene::lockIn(scene.runtime));
             EXPECT_TRUE(QFile(Scene::lockIn(scene.runtime)).open(QIODevice::WriteOnly));
             EXPECT_EQ(::chown(lock.constData(), unprivilegedUser().uid, unprivilegedUser().gid), 0);
             EXPECT_EQ(::chmod(lock.constData(), 0666), 0);
         },
     .outcome = Outcome::Unchecked,
     .lockFolder = runtimeFolder,
     .message = "The lock file %1 belongs to another user."},
    {.id = "AnUnreadableLockFileOfAnotherUsers",
     .as = As::User,
     .arrange =
         [](Scene& scene) {
             if (onlyRootCanArrange("a file"))
                 return;
             const QString lock = Scene::lockIn(scene.runtime);
             testsupport::writeBytes(lock, {});
             EXPECT_EQ(::chmod(encoded(lock).constData(), 0600), 0);
             // Root's, readable by root alone.
             EXPECT_EQ(QFileInfo(lock).ownerId(), 0u);
             EXPECT_NE(scene.account.uid, 0u);
         },
     .outcome = Outcome::Unchecked,
     .lockFolder = runtimeFolder,
     .message = "The lock file %1 belongs to another user."},
    {.id = "ALockFolderThatIsALink",
     .as = As::Self,
     .arrange =
         [](Scene& scene) {
             useTheTemporaryFolder(scene);
             // To a folder of the user's own, closed to others: only the link is wrong.
             scene.other = Scene::makeFolder(scene.base.filePath("elsewhere"), 0700, scene.account);
             EXPECT_TRUE(QFile::link(scene.other, scene.ownFolder()));
         },
     .outcome = Outcome::Unchecked,
     .lockFolder = ownFolder,
     .message = "There is no folder of the user's own to hold the lock.",
     .after = nothingInTheOtherFolder},
    {.id = "ALockFolderOfAnotherUsers",
     .as = As::Self,
     .arrange =
         [](Scene& scene) {
             if (onlyRootCanArrange("a folder"))
                 return;
             useTheTemporaryFolder(scene);
             // Made first under the user's name, closed to everyone but its owner, as the user's own is.
             scene.other = Scene::makeFolder(scene.ownFolder(), 0700, unprivilegedUser());
         },
     .outcome = Outcome::Unchecked,
     .lockFolder = ownFolder,
     .message = "There is no folder of the user's own to hold the lock.",
     .after = nothingInTheOtherFolder},
    {.id = "ATemporaryFolderThatOthersMayWriteInWithoutTheStickyBit",
     .as = As::Self,
     .arrange = temporaryFolderOfMode<0777>,
     .outcome = Outcome::Unchecked,
     .lockFolder = ownFolder,
     .message = "There is no folder of the user's own to hold the lock.",
     .after = noOwnFolderMade},
    {.id = "ATemporaryFolderThatItsGroupMayWriteInWithoutTheStickyBit",
     .as = As::Self,
     .arrange = temporaryFolderOfMode<0770>,
     .outcome = Outcome::Unchecked,
     .lockFolder = ownFolder,
     .message = "There is no folder of the user's own to hold the lock.",
     .after = noOwnFolderMade},
    {.id = "ATemporaryFolderOfAnotherUsers",
     .as = As::Self,
     .arrange =
         [](Scene& scene) {
             if (onlyRootCanArrange("a folder"))
                 return;
             // Its owner may rename what is in it, sticky bit or not.
             useTheTemporaryFolder(scene);
             const Account owner = unprivilegedUser();
             EXPECT_EQ(::chown(encoded(scene.temporary).constData(), owner.uid, owner.gid), 0);
         },
     .outcome = Outcome::Unchecked,
     .lockFolder = ownFolder,
     .message = "There is no folder of the user's own to hold the lock.",
     .after = noOwnFolderMade},
    {.id = "AnOwnLockFolderThatOthersMayWriteIn",
     .as = As::Self,
     .arrange =
         [](Scene& scene) {
             useTheTemporaryFolder(scene);
             Scene::makeFolder(scene.ownFolder(), 0770, scene.account);
         },
     .outcome = Outcome::Held,
     .lockFolder = ownFolder,
     .after = [](const Scene& scene) { EXPECT_EQ(modeOf(scene.ownFolder()) & 07777, 0700u); }},
    {.id = "ARelativeRuntimeFolder",
     .as = As::Self,
     .arrange =
         [](Scene& scene) {
             // One that would do, were it taken from the working folder.
             Scene::makeFolder(scene.working + "/run", 0700, scene.account);
             scene.places.runtime = "run";
         },
     .outcome = Outcome::Held,
     .lockFolder = ownFolder,
     .after = [](const Scene& scene) { EXPECT_FALSE(QFileInfo::exists(Scene::lockIn(scene.working + "/run"))); }},
    {.id = "ARuntimeFolderThatOthersMayRead",
     .as = As::Self,
     .arrange = runtimeFolderOfMode<0755>,
     .outcome = Outcome::Held,
     .lockFolder = ownFolder,
     .after = runtimeFolderLeftAsItWas<0755>},
    {.id = "ARuntimeFolderThatAnyoneMayWriteIn",
     .as = As::Self,
     .arrange = runtimeFolderOfMode<01777>,
     .outcome = Outcome::Held,
     .lockFolder = ownFolder,
     .after = runtimeFolderLeftAsItWas<01777>},
    {.id = "ARuntimeFolderClosedToItsOwner",
     .as = As::User,
     .arrange = runtimeFolderOfMode<0>,
     .outcome = Outcome::Held,
     .lockFolder = ownFolder,
     .after = runtimeFolderLeftAsItWas<0>},
    {.id = "AReadOnlyRuntimeFolderWithoutALockFile",
     .as = As::Self,
     .arrange = readOnlyRuntimeFolder,
     .outcome = Outcome::Held,
     .lockFolder = ownFolder,
     .after = runtimeFolderLeftAsItWas<0700>},
    {.id = "AHolderInTheTemporaryPlaceOnceTheRuntimeFolderTakesFilesAgain",
     .as = As::User,
     .arrange = [](Scene& scene) { holderInTheTemporaryPlaceWhileTheRuntimeFolderWasReadOnly(scene); },
     .outcome = Outcome::Refused,
     .lockFolder = ownFolder,
     // The lock the start took in the runtime folder is let go again, for the start after the holder.
     .after = [](const Scene& scene) { EXPECT_FALSE(heldAt(Scene::lockIn(scene.runtime))); }},
    {.id = "AHolderInTheTemporaryPlaceThatQuitOnceTheRuntimeFolderTookFilesAgain",
     .as = As::Self,
     .arrange =
         [](Scene& scene) {
             if (Start* holder = holderInTheTemporaryPlaceWhileTheRuntimeFolderWasReadOnly(scene)) {
                 holder->quit();
                 EXPECT_TRUE(QFileInfo::exists(Scene::lockIn(scene.ownFolder())));
             }
         },
     .outcome = Outcome::Held,
     .lockFolder = runtimeFolder},
    {.id = "ALinkToAHeldLockInTheTemporaryPlace",
     .as = As::Self,
     .arrange =
         [](Scene& scene) {
             // Held by a start of another place; only a lock of the place itself counts.
             scene.other = Scene::makeFolder(scene.base.filePath("elsewhere"), 0700, scene.account);
             scene.places.runtime = scene.other;
             scene.hold();
             scene.places.runtime = scene.runtime;
             Scene::makeFolder(scene.ownFolder(), 0700, scene.account);
             EXPECT_TRUE(QFile::link(Scene::lockIn(scene.other), Scene::lockIn(scene.ownFolder())));
         },
     .outcome = Outcome::Held,
     .lockFolder = runtimeFolder},
};

class SingleInstanceStart : public ::testing::TestWithParam<Row>
{
};

TEST_P(SingleInstanceStart, RunsOnlyWhereNoOtherStartHoldsTheLock)
{
    const Row& row = GetParam();
    Scene scene(row.as);
    row.arrange(scene);
    if (HasFailure() || IsSkipped())
        return;

    Start start(scene, liverybox, row.meanwhile != nullptr);
    if (row.meanwhile) {
        ASSERT_TRUE(start.said().startsWith("folder ")) << start.said().toStdString();
        row.meanwhile(scene);
        start.resume();
    }
    const QString lock = Scene::lockIn(row.lockFolder(scene));
    QString message = row.message;
    if (message.contains("%1"))
        message = message.arg(QDir::toNativeSeparators(lock));
    const QByteArray expected[] = {"held", "refused", "unchecked: " + message.toUtf8()};
    EXPECT_EQ(start.said().toStdString(), expected[int(row.outcome)].toStdString());
    // Held by this start or by the one it was refused for, and not replaced.
    if (row.outcome != Outcome::Unchecked) {
        EXPECT_TRUE(heldAt(lock)) << lock.toStdString();
    }
    if (row.after)
        row.after(scene);
}

INSTANTIATE_TEST_SUITE_P(Rows, SingleInstanceStart, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.id); });

TEST(SingleInstance, ASecondHolderInThisProcessIsRefusedUntilTheFirstLetsGo)
{
    QTemporaryDir dir;
    const platform::LockPlaces places{dir.path(), dir.path()};
    platform::SingleInstance first;
    platform::SingleInstance second;
    ASSERT_TRUE(first.acquire("Liverybox", places));
    EXPECT_TRUE(first.acquire("Liverybox", places)); // held already
    EXPECT_FALSE(second.acquire("Liverybox", places));
    EXPECT_EQ(second.error(), "");

    platform::SingleInstance other;
    EXPECT_TRUE(other.acquire("Bannerwell", places)); // another program runs side by side

    first.release();
    EXPECT_TRUE(second.acquire("Liverybox", places));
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

TEST(SingleInstance, TheUsersPlacesAreTheRuntimeAndTemporaryFoldersAsTheyAreSet)
{
    struct Case
    {
        QByteArray runtime;
        QByteArray temporary;
        platform::LockPlaces places;
    };
    // Relative ones as they are: a place is judged when the lock folder is opened.
    const Case cases[] = {
        {"/run/user/7", "/var/tmp", {"/run/user/7", "/var/tmp"}},
        {"run/user", "tmp", {"run/user", "tmp"}},
        {"", "", {"", "/tmp"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.runtime.toStdString() + " " + c.temporary.toStdString());
        const EnvironmentVariable runtime("XDG_RUNTIME_DIR", c.runtime);
        const EnvironmentVariable temporary("TMPDIR", c.temporary);
        const platform::LockPlaces places = platform::LockPlaces::ofThisUser();
        EXPECT_EQ(places.runtime, c.places.runtime);
        EXPECT_EQ(places.temporary, c.places.temporary);
    }
}

} // namespace
