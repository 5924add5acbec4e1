// The generator's files on disk: each written durably so that a failed write never destroys the
// previous one, a set of files replaced as one, and files read back whole, plain or compressed.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace bookgen {

// With `gzip` the file holds the bytes compressed in the gzip format.
bool ReplaceFile(const std::string& path, const std::string& bytes, std::string& error,
                 bool gzip = false);

// The whole content of a file, uncompressed when it is in the gzip format. False, naming the file,
// when it cannot be read or its compressed data is damaged or cut short.
bool ReadFileContent(const std::string& path, std::string& content, std::string& error);

// Replaces several files of one folder (name and bytes each) so that the folder holds either the
// old set or the new one: the new files are written beside the old ones, then a list of them,
// then each is renamed over its old file. An interrupted replacement leaves that list behind and
// is finished by CompleteFileSet (the new files are all on disk by then), or, when the list was
// not written yet, undone by it.
bool ReplaceFileSet(const std::string& folder,
                    const std::vector<std::pair<std::string, std::string>>& files,
                    std::string& error);
bool CompleteFileSet(const std::string& folder, std::string& error);
// True when an interrupted replacement awaits CompleteFileSet.
bool FileSetPending(const std::string& folder);

}  // namespace bookgen
