// Cancels a running engine request from a second thread: when Ctrl+C was pressed, or when the
// caller has all it wanted from the request. The engine's Cancel waits until the request has
// ended, so it must not run on the request's own thread.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "engine_library.h"

namespace cli {

class RequestCanceller {
 public:
  explicit RequestCanceller(EngineLibrary& engine);
  ~RequestCanceller();
  RequestCanceller(const RequestCanceller&) = delete;
  RequestCanceller& operator=(const RequestCanceller&) = delete;

  // Runs request on the calling thread, clearing any abort left from before. Returns once the
  // request has returned and a cancel aimed at it (if any) is over.
  template <typename Request>
  auto Run(Request request) {
    Begin();
    struct EndOnExit {
      RequestCanceller* self;
      ~EndOnExit() { self->End(); }
    } end{this};
    return request();
  }

  // Asks for the running request to be cancelled; safe from the engine's callback.
  void CancelSoon();
  // Whether a cancel went to the engine during the last Run.
  bool CancelIssued();

  // Makes Ctrl+C cancel the running request; Interrupted() then stays true.
  static void InstallInterruptHandler();
  static bool Interrupted();

 private:
  void Begin();
  void End();
  void Watch();

  EngineLibrary& engine_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool running_ = false;
  bool cancelWanted_ = false;
  bool cancelling_ = false;
  bool cancelIssued_ = false;
  bool quit_ = false;
  std::thread watcher_;
};

}  // namespace cli
