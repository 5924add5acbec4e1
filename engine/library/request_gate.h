// The request gate: one request at a time, never blocking, never queueing.
#pragma once

namespace zentu {

// True when the caller is now the one request inside the gate; false (and nothing changed) when
// another request runs.
bool TryEnterGate();
void LeaveGate();

// Stops the running request, if any, and waits until it has left the gate; the next request then
// starts with the flags lowered.
void StopRunningRequest();

// True on the thread of the request inside the gate (in the evaluation callback, say).
bool OnRequestThread();

// Enters on construction when the gate is free; leaves on destruction, also during unwinding.
class RequestGate {
 public:
  RequestGate() : entered_(TryEnterGate()) {}
  ~RequestGate() {
    if (entered_) LeaveGate();
  }
  RequestGate(const RequestGate&) = delete;
  RequestGate& operator=(const RequestGate&) = delete;
  bool Entered() const { return entered_; }

 private:
  bool entered_;
};

}  // namespace zentu
