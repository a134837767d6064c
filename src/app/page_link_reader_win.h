#pragma once
#include "app/tool_window_ports.h"
#include "app/window_base_win.h"

#include <memory>

namespace tovanel::app {

// Reads the chosen browser's page on a thread of its own, with its own desktop, engine and page
// turner (the engine's bounded calls are made from one thread each), so that the user-interface
// thread never waits for a browser. The result comes back as a message to this object's
// message-only window and is handed over there, on the user-interface thread.
class WinPageLinkReader final : public WindowBase, public PageLinkReader {
 public:
  WinPageLinkReader() = default;
  // Asks the thread to end; a read still waiting for a browser ends on its own bound.
  ~WinPageLinkReader() override;

  // Creates the window and starts the thread; false when either failed (reads then never
  // start).
  bool Create();

  bool Start(int browser_kind, int ie_major_version, Done done) override;
  void Stop() override { done_ = nullptr; }

  struct Shared;  // what the thread and this object share

 protected:
  LRESULT OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;

 private:
  std::shared_ptr<Shared> shared_;
  Done done_;
  bool running_ = false;  // a read was started and its result has not come back
};

}  // namespace tovanel::app
