// One running copy per user and display. The first copy holds an abstract Unix socket; a later
// copy connects to it, which asks the first to bring its window to the front, and then ends.
#pragma once

#include <cstdint>
#include <string>

namespace tavik {

enum class InstanceClaim { First, OtherRunning };

// The socket name (without the leading NUL) for a user and display.
std::string InstanceSocketName(unsigned uid, const char* display, const char* waylandDisplay);

// Claims this user's instance on this display, or asks the running copy to come forward.
// Runs before anything else is set up; when no socket can be made the copy simply runs.
InstanceClaim ClaimSingleInstance();

// Starts answering later copies (needs the windowing library's event queue); a request arrives
// as an event of type UserEvents().raiseWindow.
void StartInstanceListener();

// Stops answering and releases the claim's socket.
void StopInstanceListener();

// Restores and raises the main window: the answer to a later copy, on the main thread.
void RaiseMainWindow();

}  // namespace tavik
