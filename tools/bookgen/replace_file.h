// Writing a whole file so that a failed write never destroys the previous one: the bytes go to
// a temporary file beside it, which then replaces it in one rename.
#pragma once

#include <string>

namespace bookgen {

bool ReplaceFile(const std::string& path, const std::string& bytes, std::string& error);

}  // namespace bookgen
