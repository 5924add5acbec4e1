// Loads ALSA the way SDL does (by its soname, so SDL later gets the same library) and sets its
// error handler.
#include "shell/quiet_alsa_linux.h"

#include <dlfcn.h>

namespace tavik {
namespace {

void SilentAlsaError(const char*, int, const char*, int, const char*, ...) {}

using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

}  // namespace

void QuietAlsaErrors() {
  static bool done = false;
  if (done) return;
  done = true;
  // Stays loaded for the program's life: SDL's audio uses it from here on.
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (!alsa) return;
  auto set = reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (set) set(SilentAlsaError);
}

}  // namespace tavik
