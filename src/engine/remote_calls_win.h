#pragma once
#include <windows.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/unique_handle_win.h"
#include "engine/com_ptr_win.h"

// Bounded calls into another process's COM objects.
//
// A browser that stops answering must not freeze the program: while the user-interface thread
// waits in a cross-process call, the program's hotkeys (often plain letters) are dead for the
// whole desktop. COM's own remedy, a message filter whose MessagePending answers
// PENDINGMSG_CANCELCALL, does not bound anything under Wine (8.0): Wine calls MessagePending
// while the call waits and makes the call fail with RPC_E_CALL_CANCELED, but only once the
// other process has answered. Nor does Wine's COM wait dispatch timer or posted messages.
//
// So every call on a browser's objects runs on a worker thread of this process's
// multithreaded apartment, where all the remote references live, and the user-interface thread
// waits for it with a deadline, answering sent messages meanwhile. A call that misses its
// deadline is abandoned: it reports failure at once, its worker is retired (it finishes the call
// whenever the browser answers, then ends) and a fresh worker takes the next call. References
// are released on a second worker (the reaper) without waiting, so releasing the thousands of
// elements a scan reads costs the user-interface thread nothing; those dropped during a turn
// (a Budget) are given back when the turn ends, so that the browser spends the turn answering
// the scan rather than releases, and the click comes sooner.
//
// Calls are made from one thread, the user-interface thread.
namespace tovanel::engine {

class RemoteCalls;

// Gives a remote reference back on a COM thread: at once when already on one, otherwise
// through the reaper.
struct RemoteRelease {
  std::shared_ptr<RemoteCalls> calls;
  void operator()(IUnknown* object) const;
};

// A counted reference to an object of another process, held in the multithreaded apartment.
// Copying and dropping it is safe on any thread; only work running inside RemoteCalls::Call may
// call its methods.
template <class T>
using Remote = std::shared_ptr<T>;

class RemoteCalls : public std::enable_shared_from_this<RemoteCalls> {
 public:
  struct Limits {
    // How long one call may wait for the other process.
    std::chrono::milliseconds per_call{3000};
    // Abandoned calls still unanswered beyond this number make further calls fail at once,
    // so that a browser that never answers cannot collect threads.
    int max_unanswered = 4;
  };

  // Starts the two worker threads. Should they fail to start (see ready()), calls fail.
  static std::shared_ptr<RemoteCalls> Start(Limits limits);
  static std::shared_ptr<RemoteCalls> Start() { return Start(Limits{}); }
  ~RemoteCalls();
  RemoteCalls(const RemoteCalls&) = delete;
  RemoteCalls& operator=(const RemoteCalls&) = delete;

  // Runs `work` on the COM worker and waits for its result for at most the per-call limit plus
  // `extra`, and never past the deadline of an active Budget. nullopt when the deadline passed
  // (the work is abandoned and its result, if any, is dropped on the worker) or `work` threw.
  // `work` must own everything it touches (capture by value): it may outlive this call.
  template <class F>
  auto Call(F work, std::chrono::milliseconds extra = {})
      -> std::optional<std::invoke_result_t<F&>> {
    using Result = std::invoke_result_t<F&>;
    auto slot = std::make_shared<std::optional<Result>>();
    bool finished = Run(
        [slot, work = std::move(work)]() mutable { slot->emplace(work()); },
        limits_.per_call + extra);
    if (!finished) return std::nullopt;
    return std::move(*slot);
  }

  // Takes over the reference held by `object`; call this on a COM thread (inside a Call).
  template <class T>
  Remote<T> Adopt(ComPtr<T> object) {
    if (!object) return nullptr;
    return Remote<T>(object.Detach(), RemoteRelease{shared_from_this()});
  }

  // One shared deadline for every call made while it lives (a page turn, say): once it has
  // passed, calls fail at once instead of each waiting its own limit. Nested budgets keep the
  // earlier deadline. References dropped meanwhile are given back when the outermost ends.
  class [[nodiscard]] Budget {
   public:
    Budget(RemoteCalls& calls, std::chrono::milliseconds total);
    ~Budget();
    Budget(const Budget&) = delete;
    Budget& operator=(const Budget&) = delete;

   private:
    RemoteCalls& calls_;
    std::optional<std::chrono::steady_clock::time_point> previous_;
  };
  Budget LimitTurn(std::chrono::milliseconds total) { return Budget(*this, total); }

  // True on the workers of any RemoteCalls (where remote references may be used).
  static bool OnComThread();
  bool ready() const;
  const Limits& limits() const { return limits_; }
  // Calls abandoned so far whose worker is still waiting for the other process.
  int Unanswered();
  // Gives back the references dropped so far (also those held back by a Budget) and waits
  // until that is done; false after `limit`.
  bool WaitForReleases(std::chrono::milliseconds limit);
  // References dropped during the active Budget, held back until it ends.
  std::size_t HeldBack();

 private:
  struct Worker;
  explicit RemoteCalls(Limits limits);
  bool Run(std::function<void()> job, std::chrono::milliseconds limit);
  void Dispose(IUnknown* object);
  void FlushHeldBack();
  friend struct RemoteRelease;

  Limits limits_;
  std::shared_ptr<Worker> caller_;  // runs the calls, one at a time
  std::shared_ptr<Worker> reaper_;  // releases references, never waited for
  std::vector<UniqueHandle> retired_;  // threads of abandoned calls
  std::optional<std::chrono::steady_clock::time_point> deadline_;  // of the active Budget
  std::mutex held_back_mutex_;
  std::vector<IUnknown*> held_back_;  // dropped during a Budget, for the reaper at its end
};

}  // namespace tovanel::engine
