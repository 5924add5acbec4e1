// The fault guard around loading the engine library: while its initialisation runs, a crash
// (SIGSEGV, SIGBUS, SIGILL, SIGFPE) is reported on standard error and to the person in a message
// box (zenity or kdialog where the windowing library's box cannot be shown; there is no game
// window yet for a panel), and the program ends with status 1, instead of vanishing without a word.
#pragma once

#include <cstdint>
#include <string>

namespace tavik {

// What the faulting instruction tried to do with the inaccessible address.
enum class FaultAccess { Read = 0, Write = 1, Execute = 8, Other = -1 };

// "Access Violation error at address 0x<instruction>\n<Read|Write|Execute|Access> of address
// 0x<address>", each address as its low 32 bits in 8 lower-case hexadecimal digits.
std::string AccessViolationText(uint64_t instruction, FaultAccess access, uint64_t address);

// The message for every other fault of the engine.
constexpr const char* kEngineErrorText = "An error was detected in the game engine.";

// dlopen(path, RTLD_NOW) with the guard installed for its length; the handle, or nullptr.
// Does not return when the library's initialisation faults.
void* LoadUnderFaultGuard(const char* path);

}  // namespace tavik
