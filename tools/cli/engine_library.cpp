// Finding and binding libzentu.so with dlopen and dlsym.
#include "engine_library.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>

namespace cli {

namespace {

// The folder of the running program, with a trailing slash; empty when it cannot be read.
std::string ProgramFolder() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
  if (length <= 0) return {};
  std::string folder(path, static_cast<size_t>(length));
  return folder.substr(0, folder.rfind('/') + 1);
}

}  // namespace

EngineLibrary::~EngineLibrary() {
  if (handle_ != nullptr) dlclose(handle_);
}

bool EngineLibrary::Load() {
  const std::string path = ProgramFolder() + "libzentu.so";
  handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) {
    error_ = "cannot load the engine " + path + ": " + dlerror();
    return false;
  }
  const auto bind = [this](auto& function, const char* name) {
    function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(handle_, name));
    if (function == nullptr && error_.empty()) error_ = std::string("the engine lacks ") + name;
  };
  bind(IsBusy, "IsBusy");
  bind(Evaluate, "Evaluate");
  bind(RegisterEvaluationCallback, "RegisterEvaluationCallback");
  bind(Cancel, "Cancel");
  bind(ChooseMove, "ChooseMove");
  bind(ScoreColumns, "ScoreColumns");
  return error_.empty();
}

}  // namespace cli
