// Checking a folder of books: the structure of every record, the agreement of the books with
// each other, and a random sample of records solved again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>

namespace bookgen {

struct VerifyOptions {
  int32_t sample = 8;         // records to solve again
  int32_t sampleMaxPly = 41;  // drawn from the deepest plies up to this one
  uint64_t seed = 1;          // chooses them
  size_t tableMebibytes = 256;
};

// Prints a summary and every fault to `out`; true when there is none.
bool VerifyBooks(const std::string& folder, const VerifyOptions& options, std::ostream& out);

}  // namespace bookgen
