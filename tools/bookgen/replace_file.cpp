// Replacing a file through a temporary file and a rename.
#include "replace_file.h"

#include <filesystem>
#include <fstream>

namespace bookgen {

bool ReplaceFile(const std::string& path, const std::string& bytes, std::string& error) {
  const std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    out.flush();
    if (!out) {
      error = "cannot write " + temporary;
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      return false;
    }
  }
  std::error_code code;
  std::filesystem::rename(temporary, path, code);
  if (code) {
    error = "cannot replace " + path + ": " + code.message();
    return false;
  }
  return true;
}

}  // namespace bookgen
