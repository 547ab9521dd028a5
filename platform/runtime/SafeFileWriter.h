#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Puts a whole file in place: written to a temporary file beside the target and renamed over it
// only when complete, so a failure leaves neither a partial file nor a damaged older one.
namespace SafeFileWriter {
// True once path holds bytes completely and lastingly (the file and its folder synced). The
// temporary file has a short name of its own, so any name that can be saved once can be saved
// again. Links are followed as the kernel follows them (FileDestination): a link stays a link,
// even one whose target does not exist yet, and its target is written; a link the kernel would
// not follow is not followed. A folder, pipe, socket or device at that name is not replaced.
// A replaced file keeps its owner, group, mode, ACL and other extended attributes; only what
// differs is changed, so a file system that cannot change modes (FAT) still takes replacements.
// Where the replacement could not keep them, may not take its place or finds a file mounted
// there, and in a folder that takes no new files, the file is rewritten in place instead. It
// then ends as the new content or its old bytes: nothing changes until the room for all of the
// new content is secured (blocks shared with copies and quotas included), and a write that
// fails all the same puts back what it changed.
bool Write(const std::string& path, const std::vector<std::uint8_t>& bytes);
} // namespace SafeFileWriter
