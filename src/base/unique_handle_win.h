#pragma once
#include <windows.h>

#include <utility>

// Sole owners of the handles the program opens or creates: each gives its handle back when it
// goes. One template serves every kind; a traits type says what the handle is, which values
// mean "no handle" and how it is given back.
namespace tovanel {

template <typename Traits>
class UniqueOwner {
 public:
  using Handle = typename Traits::Handle;

  UniqueOwner() = default;
  explicit UniqueOwner(Handle handle) : handle_(Checked(handle)) {}
  UniqueOwner(UniqueOwner&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  UniqueOwner& operator=(UniqueOwner&& other) noexcept {
    if (this != &other) Reset(std::exchange(other.handle_, nullptr));
    return *this;
  }
  UniqueOwner(const UniqueOwner&) = delete;
  UniqueOwner& operator=(const UniqueOwner&) = delete;
  ~UniqueOwner() { Reset(); }

  Handle get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }
  // Gives up ownership without freeing (the handle is gone already or owned elsewhere now).
  Handle Release() { return std::exchange(handle_, nullptr); }
  void Reset(Handle handle = nullptr) {
    if (handle_) Traits::Free(handle_);
    handle_ = Checked(handle);
  }

 private:
  static Handle Checked(Handle handle) { return Traits::IsHandle(handle) ? handle : nullptr; }
  Handle handle_ = nullptr;
};

// Kernel objects (events, threads, processes, snapshots, mutexes). Win32 reports failure with
// either null or INVALID_HANDLE_VALUE: both count as "no handle".
struct KernelHandleTraits {
  using Handle = HANDLE;
  static bool IsHandle(HANDLE h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }
  static void Free(HANDLE h) { CloseHandle(h); }
};
// Open registry keys.
struct RegistryKeyTraits {
  using Handle = HKEY;
  static bool IsHandle(HKEY h) { return h != nullptr; }
  static void Free(HKEY h) { RegCloseKey(h); }
};
// Windows the program created.
struct WindowTraits {
  using Handle = HWND;
  static bool IsHandle(HWND h) { return h != nullptr; }
  static void Free(HWND h) { DestroyWindow(h); }
};
struct IconTraits {
  using Handle = HICON;
  static bool IsHandle(HICON h) { return h != nullptr; }
  static void Free(HICON h) { DestroyIcon(h); }
};
struct MenuTraits {
  using Handle = HMENU;
  static bool IsHandle(HMENU h) { return h != nullptr; }
  static void Free(HMENU h) { DestroyMenu(h); }
};
// A GDI object of a known type (HFONT, HBRUSH, HBITMAP, HPEN).
template <typename T>
struct GdiObjectTraits {
  using Handle = T;
  static bool IsHandle(T h) { return h != nullptr; }
  static void Free(T h) { DeleteObject(h); }
};

using UniqueHandle = UniqueOwner<KernelHandleTraits>;
using UniqueHkey = UniqueOwner<RegistryKeyTraits>;
using UniqueWindow = UniqueOwner<WindowTraits>;
using UniqueIcon = UniqueOwner<IconTraits>;
using UniqueMenu = UniqueOwner<MenuTraits>;
using UniqueFont = UniqueOwner<GdiObjectTraits<HFONT>>;
using UniqueBrush = UniqueOwner<GdiObjectTraits<HBRUSH>>;
using UniqueBitmap = UniqueOwner<GdiObjectTraits<HBITMAP>>;

}  // namespace tovanel
