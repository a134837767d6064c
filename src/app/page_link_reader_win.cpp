/*
 * Reads page links on a worker thread and hands each result back on the window's thread. Create
 * makes a message-only window and a thread that share one Shared block through shared_ptr, so
 * whichever of the two ends last frees it. Start stores the callback and sets requested. The
 * thread wakes, reads with its own desktop, engine and turner, stores the result under the mutex
 * and posts kReadDoneMessage. OnMessage then takes the result and calls the callback. One read
 * runs at a time, and quit ends the loop.
 */
#include "app/page_link_reader_win.h"

#include <objbase.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "base/unique_handle_win.h"
#include "engine/engine_win.h"
#include "pageturn/desktop_win.h"
#include "pageturn/page_turner.h"

namespace tovanel::app {

namespace {

constexpr UINT kReadDoneMessage = WM_APP + 1;
// The whole read's backstop, as for a page turn; each call has the engine's own limit.
constexpr std::chrono::milliseconds kReadLimit{60000};

}  // namespace

struct WinPageLinkReader::Shared {
  std::mutex mutex;
  std::condition_variable wake;
  bool quit = false;
  bool requested = false;
  int browser_kind = -1;
  int ie_major_version = 0;
  std::optional<std::vector<links::PageLink>> result;
  HWND notify = nullptr;
};

namespace {

// The argument is a heap-allocated shared_ptr. Its value is moved into the thread's own copy and
// the holder is deleted here, so the thread owns a reference.
DWORD WINAPI ReadLoop(void* argument) {
  // The thread holds the shared state for as long as it runs.
  std::shared_ptr<WinPageLinkReader::Shared> shared(
      std::move(*static_cast<std::shared_ptr<WinPageLinkReader::Shared>*>(argument)));
  delete static_cast<std::shared_ptr<WinPageLinkReader::Shared>*>(argument);
  // CoUninitialize runs only if this call succeeded.
  HRESULT com = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  {
    WinDesktop desktop;
    engine::WinEngine engine;
    for (;;) {
      int kind = -1, ie = 0;
      {
        std::unique_lock lock(shared->mutex);
        // quit is checked before requested, so a pending request is dropped on shutdown.
        shared->wake.wait(lock, [&] { return shared->quit || shared->requested; });
        if (shared->quit) break;
        shared->requested = false;
        kind = shared->browser_kind;
        ie = shared->ie_major_version;
      }
      std::optional<std::vector<links::PageLink>> page;
      {
        // The budget and the turner are scoped so that both end before the result is stored.
        auto budget = engine.LimitTurn(kReadLimit);
        pageturn::PageTurner turner(desktop, engine, ie);
        if (turner.FindBrowser(kind)) page = links::ReadPageLinks(*turner.current_browser());
      }
      HWND notify;
      {
        std::lock_guard lock(shared->mutex);
        // A quit during the read discards the result and posts nothing.
        if (shared->quit) break;
        shared->result = std::move(page);
        notify = shared->notify;
      }
      PostMessageW(notify, kReadDoneMessage, 0, 0);
    }
  }
  if (SUCCEEDED(com)) CoUninitialize();
  return 0;
}

}  // namespace

// done_ is cleared, so a result that still arrives calls nothing. The thread ends on its own once
// it sees quit.
WinPageLinkReader::~WinPageLinkReader() {
  done_ = nullptr;
  if (shared_) {
    std::lock_guard lock(shared_->mutex);
    shared_->quit = true;
    shared_->wake.notify_all();
  }
  DestroyNow();
}

// If the thread fails, the argument is deleted here because ReadLoop never took it. shared_ stays
// null, so Start refuses from then on. UniqueHandle closes the thread handle while the thread
// keeps running.
bool WinPageLinkReader::Create() {
  if (!CreateBound({L"TovanelPageLinkReader"}, WindowParams{0, 0, L"", 0, 0, 0, 0, HWND_MESSAGE}))
    return false;
  auto shared = std::make_shared<Shared>();
  shared->notify = hwnd();
  auto* argument = new std::shared_ptr<Shared>(shared);
  UniqueHandle thread(CreateThread(nullptr, 0, &ReadLoop, argument, 0, nullptr));
  if (!thread) {
    delete argument;
    return false;
  }
  shared_ = std::move(shared);
  return true;
}

// Refuses while a result is outstanding; only OnMessage clears running_.
bool WinPageLinkReader::Start(int browser_kind, int ie_major_version, Done done) {
  if (!shared_ || running_) return false;
  running_ = true;
  done_ = std::move(done);
  std::lock_guard lock(shared_->mutex);
  shared_->browser_kind = browser_kind;
  shared_->ie_major_version = ie_major_version;
  shared_->requested = true;
  shared_->wake.notify_all();
  return true;
}

// The optional is reset after the move because a moved-from optional still holds a value.
LRESULT WinPageLinkReader::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  if (message != kReadDoneMessage) return Default(message, wparam, lparam);
  std::optional<std::vector<links::PageLink>> page;
  {
    std::lock_guard lock(shared_->mutex);
    page = std::move(shared_->result);
    shared_->result.reset();
  }
  running_ = false;
  // done_ is moved into a local before the call, so the callback may Start the next read. After
  // Stop, the result is dropped, but running_ is still cleared.
  if (Done done = std::move(done_)) {
    done_ = nullptr;
    done(std::move(page));
  }
  return 0;
}

}  // namespace tovanel::app
