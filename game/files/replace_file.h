// Replacing a file's content so that nothing is lost: the new content goes to a temporary file
// beside the target, reaches the disk and is renamed over the target, so a write that fails or is
// cut short leaves the old file as it was.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

namespace tavik {

// Writes `content` to `path`. A symbolic link stays and its file is replaced; a file that exists
// keeps its permissions, and a new one gets `newFileMode` less the umask. False, with nothing
// changed, for an empty path, a read-only file, something that is not a plain file, or a failed
// write.
bool ReplaceFileContent(const std::string& path, std::string_view content, mode_t newFileMode);

}  // namespace tavik
