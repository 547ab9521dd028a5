#include "platform/runtime/SafeFileWriter.h"

#include "platform/runtime/FileDestination.h"

#include <QRandomGenerator>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// Writes bytes from the start of fd; how many were written before a failure stopped it.
size_t writeAll(int fd, const std::uint8_t* data, size_t size)
{
    size_t at = 0;
    while (at < size) {
        const ssize_t written = ::pwrite(fd, data + at, size - at, off_t(at));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            break;
        at += size_t(written);
    }
    return at;
}

// A file system that cannot sync says so with EINVAL; nothing is lost by that.
bool synced(int fd)
{
    return ::fsync(fd) == 0 || errno == EINVAL;
}

// A new file in folder under a short name of its own; -1 and the reason when none can be made.
int createTemporary(int folder, mode_t mode, std::string& name, int& error)
{
    error = EEXIST;
    for (int attempt = 0; attempt < 64 && error == EEXIST; ++attempt) {
        name = ".quorrel-" + QString::number(QRandomGenerator::global()->generate64(), 36).toStdString() + ".tmp";
        const int fd = ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0)
            return fd;
        error = errno;
    }
    return -1;
}

// Gives fd every extended attribute of the file at from, its ACL among them, where it lacks it.
bool copyAttributes(const std::string& from, int fd)
{
    std::vector<char> names;
    ssize_t size = ::listxattr(from.c_str(), nullptr, 0);
    if (size < 0)
        return errno == ENOTSUP; // a file system without them
    names.resize(size_t(size) + 1);
    size = ::listxattr(from.c_str(), names.data(), names.size());
    if (size < 0)
        return false;
    std::vector<char> value, own;
    for (const char* name = names.data(); name < names.data() + size; name += std::strlen(name) + 1) {
        ssize_t length = ::getxattr(from.c_str(), name, nullptr, 0);
        if (length < 0)
            return false;
        value.resize(size_t(length) + 1);
        length = ::getxattr(from.c_str(), name, value.data(), value.size());
        if (length < 0)
            return false;
        own.resize(value.size());
        const ssize_t ownLength = ::fgetxattr(fd, name, own.data(), own.size());
        const bool same = ownLength == length && std::memcmp(own.data(), value.data(), size_t(length)) == 0;
        if (!same && ::fsetxattr(fd, name, value.data(), size_t(length), 0) != 0)
            return false;
    }
    return true;
}

// Makes the complete replacement the file it replaces in all but content: its owner and group,
// its mode, its ACL and other extended attributes. Only what differs is changed, so a file
// system that cannot change modes or owners (FAT) still takes a replacement that needs none.
// False where any of them cannot be kept.
bool takeOver(int fd, const struct stat& existing, const std::string& existingPath)
{
    struct stat now {};
    if (::fstat(fd, &now) != 0)
        return false;
    if ((now.st_uid != existing.st_uid || now.st_gid != existing.st_gid)
        && ::fchown(fd, existing.st_uid, existing.st_gid) != 0)
        return false;
    // An ACL that the folder passed on makes way for the old file's own, if it has one.
    if (::fremovexattr(fd, "system.posix_acl_access") != 0 && errno != ENODATA && errno != ENOTSUP)
        return false;
    // The mode after the owner, whose change would narrow it; the ACL last, as it sets the mode's group bits.
    if (::fstat(fd, &now) != 0
        || ((now.st_mode & 0777) != (existing.st_mode & 0777) && ::fchmod(fd, existing.st_mode & 0777) != 0))
        return false;
    return copyAttributes(existingPath, fd);
}

// A rename is only lasting once the folder that holds it is synced. A folder this process may
// not read cannot be synced, and the file is in place all the same.
bool syncFolder(int folder)
{
    const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return true;
    const bool ok = synced(fd);
    ::close(fd);
    return ok;
}

// The largest old file that a rewrite in place keeps aside to put back; the files at these names
// are a few MB.
constexpr off_t kMaxKeptAside = 64 << 20;

// File systems that write every block of an overwrite anew, where fallocate over the file's
// blocks secures nothing; overlay passes the call to whichever file system lies below.
bool copiesOnWrite(const struct statfs& fs)
{
    static constexpr unsigned long kinds[] = {
        0x9123683E, // btrfs
        0xCA451A4E, // bcachefs
        0x2FC12FC1, // zfs
        0x794C7630, // overlay
    };
    return std::find(std::begin(kinds), std::end(kinds), static_cast<unsigned long>(fs.f_type)) != std::end(kinds);
}

// Secures the room to overwrite fd (oldSize bytes now) with size bytes before any of its bytes
// change. Every fallocate here is the system call itself: glibc's stand-in, where a file system
// has none, would write zeros over the file.
bool secureRoom(int fd, off_t oldSize, off_t size)
{
    struct statfs fs {};
    if (::fstatfs(fd, &fs) != 0)
        return false;
    const off_t withMargin = size + size / 8 + (1 << 20);
    if (!copiesOnWrite(fs)) {
        // Disks that overwrite blocks where they lie (ext4, xfs, tmpfs): fallocate reserves what the
        // file lacks. On xfs it first makes the blocks the file shares with copies (cp's reflinks)
        // its own, or fails for lack of room; disks that share no blocks refuse that flag.
        if (::fallocate(fd, FALLOC_FL_KEEP_SIZE | FALLOC_FL_UNSHARE_RANGE, 0, size) == 0)
            return true;
        if (errno == EOPNOTSUPP && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) == 0)
            return true;
    } else {
        // Copy-on-write disks (btrfs) need new room for every block, counted against quotas that
        // statfs does not show: reserving the new size with a margin past the end of the file, where
        // nothing reads it, proves that room. It is given back whole (in whole blocks, as a partly
        // freed extent stays allocated) for the write to take.
        const off_t block = fs.f_bsize > 0 ? off_t(fs.f_bsize) : 4096;
        const off_t start = (oldSize + block - 1) / block * block;
        const off_t length = (withMargin + block - 1) / block * block;
        if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, start, length) == 0)
            return ::fallocate(fd, FALLOC_FL_KEEP_SIZE | FALLOC_FL_PUNCH_HOLE, start, length) == 0;
    }
    if (errno != EOPNOTSUPP && errno != ENOSYS)
        return false;
    // Disks without fallocate (FUSE): the free room they report must hold the new file with a
    // margin. One that reports no size at all (fusefat) leaves it to the write.
    const unsigned long long unit = fs.f_frsize ? fs.f_frsize : fs.f_bsize;
    return fs.f_blocks == 0 || fs.f_bavail >= (static_cast<unsigned long long>(withMargin) + unit - 1) / unit;
}

// The whole content of fd, read before anything changes; false where it cannot be read whole.
bool readAll(int fd, off_t size, std::vector<std::uint8_t>& bytes)
{
    if (size > kMaxKeptAside)
        return false;
    bytes.resize(size_t(size));
    for (off_t at = 0; at < size;) {
        const ssize_t read = ::pread(fd, bytes.data() + at, size_t(size - at), at);
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0)
            return false;
        at += read;
    }
    return true;
}

// Puts back what a failed rewrite changed: the old size, and the old bytes over the first
// `written` ones (all of them where the file was already cut to a shorter new size). Only new
// bytes are ever cut, and a write that changed nothing leaves nothing to do.
bool putBack(int fd, const std::vector<std::uint8_t>& old, size_t written)
{
    struct stat now {};
    if (::fstat(fd, &now) != 0)
        return false;
    const off_t size = off_t(old.size());
    const size_t changed = now.st_size < size ? old.size() : std::min(written, old.size());
    if (now.st_size == size && changed == 0)
        return true;
    return (now.st_size == size || ::ftruncate(fd, size) == 0) && writeAll(fd, old.data(), changed) == changed
        && synced(fd);
}

// Rewrites an existing file, which so keeps its owner, mode, ACL and inode. It ends as the new
// content or, where that fails, as its old bytes: nothing changes until the room for the new
// content is secured, and a write that fails all the same puts back what it changed.
bool rewriteInPlace(int folder, const char* name, const struct stat& existing, const std::vector<std::uint8_t>& bytes)
{
    const int fd = ::openat(folder, name, O_RDWR | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat opened {};
    std::vector<std::uint8_t> old;
    // The name must still be the file that was judged (nothing else has taken it meanwhile).
    bool ok = ::fstat(fd, &opened) == 0 && opened.st_dev == existing.st_dev && opened.st_ino == existing.st_ino
        && readAll(fd, opened.st_size, old) && secureRoom(fd, opened.st_size, off_t(bytes.size()));
    if (ok) {
        const size_t written = writeAll(fd, bytes.data(), bytes.size());
        if (!(written == bytes.size() && ::ftruncate(fd, off_t(bytes.size())) == 0 && synced(fd))) {
            putBack(fd, old, written);
            ok = false;
        }
    }
    if (::close(fd) != 0)
        ok = false;
    return ok;
}

// How a save puts its file in place.
enum class Outcome { Replaced, Failed, RewriteInPlace };

// Writes a complete temporary file beside name and renames it over the old file. The old file
// must instead be rewritten in place, keeping what it is, where
// - the folder takes no new files (a file of its own may still be rewritten),
// - the replacement cannot keep the old file's owner, group or attributes (another user's file
//   that this user may write, in a shared folder or through an ACL entry),
// - the rename is refused (a sticky folder) or busy (a file mounted over the name).
Outcome replace(int folder, const std::string& name, const struct stat* existing, const std::vector<std::uint8_t>& bytes)
{
    // A replacement is this user's alone until it is complete and takes over the old file's
    // owner, group, mode and attributes; a new file is made as any other.
    std::string temporary;
    int error = 0;
    const int fd = createTemporary(folder, existing ? 0600 : 0666, temporary, error);
    if (fd < 0)
        return existing && (error == EACCES || error == EPERM) ? Outcome::RewriteInPlace : Outcome::Failed;
    bool ok = writeAll(fd, bytes.data(), bytes.size()) == bytes.size();
    bool kept = true;
    if (ok && existing)
        kept = takeOver(fd, *existing, "/proc/self/fd/" + std::to_string(folder) + "/" + name);
    ok = ok && kept && synced(fd);
    if (::close(fd) != 0)
        ok = false;
    bool mustStay = existing && !kept;
    if (ok && ::renameat(folder, temporary.c_str(), folder, name.c_str()) != 0) {
        ok = false;
        mustStay = existing && (errno == EPERM || errno == EACCES || errno == EBUSY);
    }
    if (ok)
        return Outcome::Replaced;
    ::unlinkat(folder, temporary.c_str(), 0);
    return mustStay ? Outcome::RewriteInPlace : Outcome::Failed;
}

} // namespace

bool SafeFileWriter::Write(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    if (bytes.empty())
        return false;
    const FileDestination target(path);
    if (!target.IsValid())
        return false;
    const int folder = target.Folder();
    const char* name = target.Name().c_str();
    struct stat existing {};
    const bool exists = ::fstatat(folder, name, &existing, AT_SYMLINK_NOFOLLOW) == 0;
    if (!exists && errno != ENOENT)
        return false;
    // A folder, pipe, socket or device at that name is never replaced by a file.
    if (exists && !S_ISREG(existing.st_mode))
        return false;
    // A file the user may not write stays as it is, even where the folder would let it be replaced.
    if (exists && ::faccessat(folder, name, W_OK, AT_EACCESS) != 0)
        return false;

    switch (replace(folder, target.Name(), exists ? &existing : nullptr, bytes)) {
    case Outcome::Replaced:
        return syncFolder(folder);
    case Outcome::RewriteInPlace:
        return rewriteInPlace(folder, name, existing, bytes);
    case Outcome::Failed:
        break;
    }
    return false;
}
