// Writing a whole file so that a failed write never destroys the previous one: the bytes go to
// a temporary file beside it, which then replaces it in one rename.
#pragma once

#include <string>

namespace bookgen {

// With `gzip` the file holds the bytes compressed in the gzip format.
bool ReplaceFile(const std::string& path, const std::string& bytes, std::string& error,
                 bool gzip = false);

// The whole content of a file, uncompressed when it is in the gzip format.
bool ReadFileContent(const std::string& path, std::string& content, std::string& error);

}  // namespace bookgen
