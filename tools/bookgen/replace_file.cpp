// Replacing a file through a temporary file and a rename; reading one, plain or compressed.
#include "replace_file.h"

#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace bookgen {

namespace {

// Writes a file by filling a temporary one beside it and renaming that over the target, and reads
// files back through zlib. ReplaceFile picks the compressed or the plain writer, and both report
// success only after their buffered bytes have been handed on, because the rename must not happen
// after a short write.
bool WriteCompressed(const std::string& path, const std::string& bytes) {
  gzFile file = gzopen(path.c_str(), "wb9");
  if (file == nullptr) return false;
  bool written = true;
  for (size_t done = 0; done < bytes.size() && written;) {
    // gzwrite takes an unsigned length and returns an int, so large content goes in pieces of at
    // most 1 MiB: 2,500,000 bytes become 1,048,576 twice and then 402,848.
    const unsigned chunk = unsigned(std::min<size_t>(bytes.size() - done, 1 << 20));
    written = gzwrite(file, bytes.data() + done, chunk) == int(chunk);
    done += chunk;
  }
  // gzclose stands first so that the file is closed after a failed write too; it also writes out
  // the remaining data and can fail itself.
  return gzclose(file) == Z_OK && written;
}

bool WritePlain(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  // Without the flush, an error on bytes still buffered would surface only in the destructor,
  // after the result was returned. A failed open also ends up as false here.
  out.flush();
  return bool(out);
}

}  // namespace

bool ReplaceFile(const std::string& path, const std::string& bytes, std::string& error, bool gzip) {
  const std::string temporary = path + ".tmp";
  {
    if (!(gzip ? WriteCompressed(temporary, bytes) : WritePlain(temporary, bytes))) {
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

bool ReadFileContent(const std::string& path, std::string& content, std::string& error) {
  // gzread passes a file that is not compressed through unchanged.
  gzFile file = gzopen(path.c_str(), "rb");
  if (file == nullptr) {
    error = "cannot read " + path;
    return false;
  }
  content.clear();
  char buffer[1 << 16];
  int count;
  while ((count = gzread(file, buffer, sizeof(buffer))) > 0) content.append(buffer, size_t(count));
  const bool complete = count == 0;
  gzclose(file);
  if (!complete) {
    error = "cannot read " + path + " (damaged compressed data)";
    return false;
  }
  return true;
}

}  // namespace bookgen
