#pragma once
#include <windows.h>

#include <utility>

// Sole owners of the user-interface handles the program creates; each gives its handle back
// when it goes.
namespace tovanel::app {

template <typename Handle, typename Traits>
class UniqueUiHandle {
 public:
  UniqueUiHandle() = default;
  explicit UniqueUiHandle(Handle handle) : handle_(handle) {}
  UniqueUiHandle(UniqueUiHandle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  UniqueUiHandle& operator=(UniqueUiHandle&& other) noexcept {
    if (this != &other) Reset(std::exchange(other.handle_, nullptr));
    return *this;
  }
  UniqueUiHandle(const UniqueUiHandle&) = delete;
  UniqueUiHandle& operator=(const UniqueUiHandle&) = delete;
  ~UniqueUiHandle() { Reset(); }

  Handle get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }
  // Gives up ownership without freeing (the handle is gone already or owned elsewhere now).
  Handle Release() { return std::exchange(handle_, nullptr); }
  void Reset(Handle handle = nullptr) {
    if (handle_) Traits::Free(handle_);
    handle_ = handle;
  }

 private:
  Handle handle_ = nullptr;
};

struct WindowTraits {
  static void Free(HWND h) { DestroyWindow(h); }
};
struct GdiTraits {
  static void Free(HGDIOBJ h) { DeleteObject(h); }
};
struct IconTraits {
  static void Free(HICON h) { DestroyIcon(h); }
};
struct MenuTraits {
  static void Free(HMENU h) { DestroyMenu(h); }
};

using UniqueWindow = UniqueUiHandle<HWND, WindowTraits>;
using UniqueIcon = UniqueUiHandle<HICON, IconTraits>;
using UniqueMenu = UniqueUiHandle<HMENU, MenuTraits>;

// A GDI object of a known type (HFONT, HBRUSH, HBITMAP, HPEN).
template <typename T>
class UniqueGdi {
 public:
  UniqueGdi() = default;
  explicit UniqueGdi(T object) : object_(object) {}
  T get() const { return static_cast<T>(object_.get()); }
  explicit operator bool() const { return bool(object_); }
  void Reset(T object = nullptr) { object_.Reset(object); }

 private:
  UniqueUiHandle<HGDIOBJ, GdiTraits> object_;
};

using UniqueFont = UniqueGdi<HFONT>;
using UniqueBrush = UniqueGdi<HBRUSH>;
using UniqueBitmap = UniqueGdi<HBITMAP>;

// A timer of a window, stopped when it goes.
class WindowTimer {
 public:
  WindowTimer() = default;
  WindowTimer(const WindowTimer&) = delete;
  WindowTimer& operator=(const WindowTimer&) = delete;
  ~WindowTimer() { Stop(); }
  void Start(HWND window, UINT_PTR id, UINT milliseconds) {
    Stop();
    if (SetTimer(window, id, milliseconds, nullptr)) window_ = window, id_ = id;
  }
  void Stop() {
    if (window_) KillTimer(window_, id_);
    window_ = nullptr;
  }

 private:
  HWND window_ = nullptr;
  UINT_PTR id_ = 0;
};

}  // namespace tovanel::app
