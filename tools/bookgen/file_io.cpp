// Durable writes through the game's replace-file code, gzip in memory, and the file-set journal.
#include "file_io.h"

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "files/replace_file.h"

namespace bookgen {
namespace {

namespace fs = std::filesystem;

// Writes and reads whole files, optionally gzip-compressed, and swaps a set of files in one folder
// with the help of a list file. ReplaceFileSet first settles what an earlier run left, then writes
// the new files under hidden names, and last the list, whose presence commits the set.
// CompleteFileSet renames the files named in that list and removes it at the end, so an
// interrupted run can be repeated.
constexpr const char* kPendingList = "pending-set.txt";

bool Compress(const std::string& bytes, std::string& compressed) {
  z_stream stream{};
  // 15 window bits, +16 for the gzip wrapper.
  if (deflateInit2(&stream, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK) return false;
  // deflateBound gives the worst-case size, wrapper included, so the single Z_FINISH call below
  // can end the stream without a loop that grows the buffer.
  compressed.resize(deflateBound(&stream, uLong(bytes.size())));
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = uInt(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(compressed.data());
  stream.avail_out = uInt(compressed.size());
  const int result = deflate(&stream, Z_FINISH);
  compressed.resize(stream.total_out);
  deflateEnd(&stream);
  return result == Z_STREAM_END;
}

// The name a new file of the set has until the set is complete.
std::string NewName(const std::string& folder, const std::string& name) {
  return folder + "/." + name + ".new";
}

void SyncFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

bool ReplaceFile(const std::string& path, const std::string& bytes, std::string& error, bool gzip) {
  std::string compressed;
  if (gzip && !Compress(bytes, compressed)) {
    error = "cannot compress " + path;
    return false;
  }
  if (!tavik::ReplaceFileContent(path, gzip ? compressed : bytes, 0644)) {
    error = "cannot write " + path;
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
  int status = Z_OK;
  // A count of 0 means either the end or a pending stream error, and gzerror tells them apart; a
  // negative count already fails the test below.
  if (count == 0) gzerror(file, &status);
  // A stream cut short reads like a clean end; only the close tells.
  const int closed = gzclose(file);
  if (count < 0 || status != Z_OK || closed != Z_OK) {
    error = "cannot read " + path + " (damaged or incomplete compressed data)";
    return false;
  }
  return true;
}

bool ReplaceFileSet(const std::string& folder,
                    const std::vector<std::pair<std::string, std::string>>& files,
                    std::string& error) {
  // An old list must be worked off before new files are written: they use the same hidden names,
  // and a crash halfway would let that list rename a half-written set into place.
  if (!CompleteFileSet(folder, error)) return false;
  std::string list;
  for (const auto& [name, bytes] : files) {
    if (!ReplaceFile(NewName(folder, name), bytes, error)) return false;
    // Names are separated by newlines and read back with getline, so a name must not contain one.
    list += name + '\n';
  }
  if (!ReplaceFile(folder + "/" + kPendingList, list, error)) return false;
  return CompleteFileSet(folder, error);
}

bool CompleteFileSet(const std::string& folder, std::string& error) {
  std::string list;
  const std::string listPath = folder + "/" + kPendingList;
  std::error_code code;
  if (!fs::exists(listPath, code)) {
    // New files without their list: the set was never complete, the old one stands.
    for (const auto& entry : fs::directory_iterator(folder, code)) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with(".") && name.ends_with(".new")) fs::remove(entry.path(), code);
    }
    return true;
  }
  if (!ReadFileContent(listPath, list, error)) return false;
  std::istringstream names(list);
  for (std::string name; std::getline(names, name);) {
    const std::string fresh = NewName(folder, name);
    // A listed file without its hidden copy was already renamed by an interrupted run. With a and
    // b listed and only .b.new left, a is skipped and b is renamed.
    if (fs::exists(fresh, code) && std::rename(fresh.c_str(), (folder + "/" + name).c_str()) != 0) {
      error = "cannot replace " + folder + "/" + name;
      return false;
    }
  }
  // The renames should reach the disk before the list goes. Otherwise a crash could leave hidden
  // files without a list, and the next run would delete them beside files already replaced.
  SyncFolder(folder);
  if (!fs::remove(listPath, code) || code) {
    error = "cannot remove " + listPath;
    return false;
  }
  // This makes the removal itself last, so that the old list does not reappear and get applied to
  // the hidden files of a later set.
  SyncFolder(folder);
  return true;
}

bool FileSetPending(const std::string& folder) {
  std::error_code code;
  return fs::exists(folder + "/" + kPendingList, code);
}

}  // namespace bookgen
