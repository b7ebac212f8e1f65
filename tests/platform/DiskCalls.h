#pragma once

#include <QString>

#include <sys/types.h>

#include <string>
#include <vector>

// The binary that links DiskCalls.cpp sees every fsync, fdatasync and rename of the process, Qt's
// included: it defines them itself, ahead of the C library, and passes each on.
namespace diskcalls {

struct Call
{
    enum Kind { Sync, Rename } kind;
    dev_t device; // the file synced, or the file renamed as it was just before
    ino_t inode;
    qint64 size = 0;     // Sync: the file's size at that moment
    std::string target;  // Rename: the new path, absolute
    bool failed = false; // it returned an error

    // A sync that succeeded of the file `inode` on `device` while it held `size` bytes.
    bool isSyncOf(dev_t onDevice, ino_t ofInode, qint64 ofSize) const
    {
        return kind == Sync && !failed && device == onDevice && inode == ofInode && size == ofSize;
    }
};

// Whether one of `calls` is a sync that failed.
bool aSyncFailed(const std::vector<Call>& calls);

// Records the syncs of files in `folder` and the renames onto paths in it while it lives. With
// `driveFails` the drive fails as a failing one does when data reaches it: a sync of a file there that
// holds data fails with EIO.
class Recording
{
public:
    Recording(const QString& folder, bool driveFails);
    ~Recording();
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;

    std::vector<Call> calls() const;
};

} // namespace diskcalls
