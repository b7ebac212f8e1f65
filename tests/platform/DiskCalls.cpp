/*
 * Intercepts fsync, fdatasync, rename, renameat and renameat2 by defining them under their C
 * library names, recording each call that touches the watched folder, then passing it on to the
 * next definition that dlsym finds. A Recording sets the shared State under the mutex for as long
 * as it lives. Syncs are recorded by the open file's device, inode and size, and renames by the
 * file moved and its absolute target. With driveFails set, a sync of a non-empty file in the
 * folder fails with EIO and never reaches the disk.
 */
#include "DiskCalls.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <mutex>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace diskcalls {

namespace {

struct State
{
    // False outside a Recording, so every call is then passed on unrecorded.
    bool active = false;
    std::string folder; // with a trailing slash
    bool driveFails = false;
    std::vector<Call> calls;
};

// Guards state; both the wrapped calls, from any thread, and Recording take it.
std::mutex mutex;
State state;

// The C library's own function of that name, past this binary's.
template <typename Function> Function* next(const char* name)
{
    return reinterpret_cast<Function*>(::dlsym(RTLD_NEXT, name));
}

std::string linkTarget(const std::string& link)
{
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink(link.c_str(), buffer, sizeof buffer);
    // readlink adds no terminating null, so the returned length bounds the string; a failure gives
    // an empty string.
    return length > 0 ? std::string(buffer, std::size_t(length)) : std::string();
}

std::string absolute(int folderFd, const char* path)
{
    if (path[0] == '/')
        return path;
    std::string base;
    if (folderFd == AT_FDCWD) {
        char buffer[PATH_MAX];
        if (::getcwd(buffer, sizeof buffer))
            base = buffer;
    } else {
        // A folder descriptor's path comes from its /proc/self/fd link: fd 7 open on /tmp/d with
        // path a.new gives /tmp/d/a.new.
        base = linkTarget("/proc/self/fd/" + std::to_string(folderFd));
    }
    return base + '/' + path;
}

bool inFolder(const std::string& path)
{
    // The caller holds the mutex. The folder's trailing slash keeps /tmp/dx/f from matching a
    // folder /tmp/d/.
    return state.active && path.starts_with(state.folder);
}

int recordSync(int fd, int (*real)(int))
{
    struct stat st = {};
    const bool known = ::fstat(fd, &st) == 0;
    // An unnamed temporary file shows as "<folder>/#<number> (deleted)".
    const std::string path = linkTarget("/proc/self/fd/" + std::to_string(fd));
    {
        const std::lock_guard lock(mutex);
        if (known && inFolder(path)) {
            // An empty file syncs normally even on a failing drive.
            const bool fails = state.driveFails && st.st_size > 0;
            state.calls.push_back({Call::Sync, st.st_dev, st.st_ino, qint64(st.st_size), {}, fails});
            if (fails) {
                errno = EIO;
                return -1;
            }
        }
    }
    // The real sync runs outside the lock.
    return real(fd);
}

template <typename Rename>
int recordRename(int oldFolderFd, const char* oldPath, int newFolderFd, const char* newPath, Rename real)
{
    const std::string target = absolute(newFolderFd, newPath);
    struct stat st = {};
    bool recorded;
    {
        const std::lock_guard lock(mutex);
        // The file is stat'ed before the rename, while the old path still names it;
        // AT_SYMLINK_NOFOLLOW records a link itself, not what it leads to.
        recorded = inFolder(target) && ::fstatat(oldFolderFd, oldPath, &st, AT_SYMLINK_NOFOLLOW) == 0;
    }
    const int result = real();
    // errno is kept across the recording, so the caller sees the real call's error.
    const int error = errno;
    if (recorded) {
        const std::lock_guard lock(mutex);
        // The Recording may have ended while the rename ran.
        if (state.active)
            state.calls.push_back({Call::Rename, st.st_dev, st.st_ino, 0, target, result != 0});
    }
    errno = error;
    return result;
}

} // namespace

Recording::Recording(const QString& folder, bool driveFails)
{
    const std::lock_guard lock(mutex);
    // The canonical path matches the resolved paths that /proc links and getcwd give.
    state = {true, QFile::encodeName(QDir(folder).canonicalPath()).toStdString() + '/', driveFails, {}};
}

Recording::~Recording()
{
    const std::lock_guard lock(mutex);
    // Resetting clears active, so later calls go straight through, and drops the recorded calls.
    state = {};
}

std::vector<Call> Recording::calls() const
{
    const std::lock_guard lock(mutex);
    return state.calls;
}

bool aSyncFailed(const std::vector<Call>& calls)
{
    return std::any_of(calls.begin(), calls.end(),
                       [](const Call& call) { return call.kind == Call::Sync && call.failed; });
}

} // namespace diskcalls

extern "C" int fsync(int fd)
{
    // Resolved once, on first use.
    static const auto real = diskcalls::next<int(int)>("fsync");
    return diskcalls::recordSync(fd, real);
}

extern "C" int fdatasync(int fd)
{
    static const auto real = diskcalls::next<int(int)>("fdatasync");
    return diskcalls::recordSync(fd, real);
}

extern "C" int rename(const char* oldPath, const char* newPath) noexcept
{
    static const auto real = diskcalls::next<int(const char*, const char*)>("rename");
    return diskcalls::recordRename(AT_FDCWD, oldPath, AT_FDCWD, newPath, [&] { return real(oldPath, newPath); });
}

extern "C" int renameat(int oldFolderFd, const char* oldPath, int newFolderFd, const char* newPath) noexcept
{
    static const auto real = diskcalls::next<int(int, const char*, int, const char*)>("renameat");
    return diskcalls::recordRename(oldFolderFd, oldPath, newFolderFd, newPath,
                                   [&] { return real(oldFolderFd, oldPath, newFolderFd, newPath); });
}

extern "C" int renameat2(int oldFolderFd, const char* oldPath, int newFolderFd, const char* newPath,
                         unsigned int flags) noexcept
{
    static const auto real = diskcalls::next<int(int, const char*, int, const char*, unsigned int)>("renameat2");
    return diskcalls::recordRename(oldFolderFd, oldPath, newFolderFd, newPath,
                                   [&] { return real(oldFolderFd, oldPath, newFolderFd, newPath, flags); });
}
