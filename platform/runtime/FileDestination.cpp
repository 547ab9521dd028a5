#include "platform/runtime/FileDestination.h"

#include <cerrno>
#include <climits>
#include <fstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kMaxLinks = 40; // the kernel's own limit

// Splits a path into its folder and last name; false where the last name cannot be a file.
bool split(const std::string& path, std::string& folder, std::string& name)
{
    const std::string::size_type slash = path.rfind('/');
    folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    name = slash == std::string::npos ? path : path.substr(slash + 1);
    return !name.empty() && name != "." && name != "..";
}

std::string readLink(int folder, const char* name)
{
    char text[PATH_MAX];
    const ssize_t length = ::readlinkat(folder, name, text, sizeof text);
    return length > 0 && size_t(length) < sizeof text ? std::string(text, size_t(length)) : std::string();
}

// The kernel's fs.protected_symlinks rule for a link it has not been asked to follow: in a sticky
// world-writable folder, only links of the follower or of the folder's owner are followed.
bool mayFollow(const struct stat& link, const struct stat& folder)
{
    char setting = '1'; // unknown counts as on, the safe side
    std::ifstream("/proc/sys/fs/protected_symlinks") >> setting;
    return setting == '0' || link.st_uid == ::geteuid()
        || (folder.st_mode & (S_ISVTX | S_IWOTH)) != (S_ISVTX | S_IWOTH) || link.st_uid == folder.st_uid;
}

} // namespace

// The kernel resolves each link's folder part from the folder that really holds the link; only
// the last name of each link is read here, and a link is followed under the kernel's own rule,
// judged on the very link that was read. Every step is relative to a held folder, never a path
// the kernel spells out, so the real path may be as long as the system allows.
FileDestination::FileDestination(const std::string& path)
{
    std::string folder, name;
    if (!split(path, folder, name))
        return;
    int at = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    for (int hops = 0; at >= 0 && hops <= kMaxLinks; ++hops) {
        const int link = ::openat(at, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        const bool absent = link < 0 && errno == ENOENT;
        struct stat linkStatus {}, folderStatus {};
        const bool found = link >= 0 && ::fstat(link, &linkStatus) == 0;
        const bool isLink = found && S_ISLNK(linkStatus.st_mode);
        const std::string text = isLink ? readLink(link, "") : std::string();
        if (link >= 0)
            ::close(link);
        if (absent || (found && !isLink)) {
            // Nothing there yet, or what is there: a file, or something no file may replace.
            m_folder = at;
            m_name = name;
            return;
        }
        const bool follow = !text.empty() && ::fstat(at, &folderStatus) == 0 && mayFollow(linkStatus, folderStatus)
            && split(text, folder, name);
        const int next = follow ? ::openat(at, folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC) : -1;
        ::close(at);
        at = next;
    }
    if (at >= 0)
        ::close(at);
}

FileDestination::~FileDestination()
{
    if (m_folder >= 0)
        ::close(m_folder);
}
