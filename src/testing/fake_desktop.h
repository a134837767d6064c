#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "pageturn/desktop.h"

namespace tovanel::testing {

// A desktop of windows built by the test. Windows are listed from the top of the Z-order down
// in the order they are added (a new window goes below its existing siblings), so a test reads
// top to bottom like the screen's stacking:
//
//   FakeDesktop desktop;
//   auto upper = desktop.TopLevel("IEFrame");
//   upper.Child("TabWindowClass").Child("Shell DocObject View").Child("Internet Explorer_Server");
//   auto lower = desktop.TopLevel("IEFrame");
//
// Queries follow the platform: class and title match ignoring the case of A to Z, as
// FindWindowEx does; a window is visible when it and all its ancestors are shown, as
// IsWindowVisible says; FindTopLevel finds hidden windows too.
class FakeDesktop final : public Desktop {
 public:
  // A handle to one window of the fake, to build below it and to change it.
  class WindowRef {
   public:
    WindowRef(FakeDesktop& desktop, WindowHandle handle) : desktop_(&desktop), handle_(handle) {}
    // A new child below the window's existing children. It belongs to the window's process.
    WindowRef Child(std::string window_class, std::string title = {}) const;
    // A chain of children, each the only new child of the one before; returns the last.
    WindowRef Chain(std::initializer_list<const char*> classes) const;
    // "Shell Embedding" → "Shell DocObject View" → "Internet Explorer_Server"; returns the last.
    WindowRef AddViewTail() const;
    // "Shell DocObject View" → "Internet Explorer_Server"; returns the last.
    WindowRef AddDocObjectView() const;

    const WindowRef& Hidden() const;
    const WindowRef& Shown() const;
    const WindowRef& Titled(std::string title) const;
    const WindowRef& NormalLeft(int left) const;      // left edge of the normal position
    const WindowRef& NoPlacement() const;             // reading the placement fails
    const WindowRef& OwnedBy(std::uint32_t pid) const;  // the window alone, not its children

    WindowHandle handle() const { return handle_; }
    operator WindowHandle() const { return handle_; }

   private:
    FakeDesktop* desktop_;
    WindowHandle handle_;
  };

  // A new top-level window below the existing ones, owned by no known process.
  WindowRef TopLevel(std::string window_class, std::string title = {});
  WindowRef Window(WindowHandle handle) { return {*this, handle}; }
  // A process in the process list; returns its identifier.
  std::uint32_t StartProcess(std::string exe_file);
  // An entry of the process list with a chosen identifier.
  void AddProcessEntry(std::uint32_t pid, std::string exe_file) {
    processes_.push_back({pid, std::move(exe_file)});
  }
  // Moves a window to the top of its siblings' Z-order.
  void RaiseToTop(WindowHandle window);
  // Removes a window with everything below it.
  void Destroy(WindowHandle window);

  // Desktop
  WindowHandle FindTopLevel(std::string_view window_class) override;
  WindowHandle FindNext(WindowHandle parent, WindowHandle after,
                        std::optional<std::string_view> window_class,
                        std::optional<std::string_view> title) override;
  bool IsVisible(WindowHandle window) override;
  std::string Title(WindowHandle window) override;
  std::optional<WindowRect> NormalPosition(WindowHandle window) override;
  std::optional<std::uint32_t> ProcessId(WindowHandle window) override;
  std::vector<ProcessEntry> ProcessSnapshot() override;

  // How many process snapshots were taken.
  int snapshots_taken() const { return snapshots_taken_; }

 private:
  struct Node {
    WindowHandle parent = 0;
    std::string window_class, title;
    bool shown = true;
    std::optional<WindowRect> placement = WindowRect{0, 0, 640, 480};
    std::optional<std::uint32_t> pid;
    std::vector<WindowHandle> children;  // top of the Z-order first
  };

  WindowHandle Add(WindowHandle parent, std::string window_class, std::string title,
                   std::optional<std::uint32_t> pid);
  Node* Find(WindowHandle window);
  std::vector<WindowHandle>& SiblingsOf(WindowHandle parent);

  std::map<WindowHandle, Node> windows_;
  std::vector<WindowHandle> top_level_;
  std::vector<ProcessEntry> processes_;
  WindowHandle next_handle_ = 0x10010;
  std::uint32_t next_pid_ = 1200;
  int snapshots_taken_ = 0;
};

}  // namespace tovanel::testing
