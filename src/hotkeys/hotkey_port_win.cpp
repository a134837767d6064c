#include "hotkeys/hotkey_port_win.h"

#include <commctrl.h>

#include "base/codepage_win.h"

namespace tovanel::hotkeys {
namespace {

// The handler behind ours in the subclass chain (and finally the window's own procedure).
class NextInChain final : public PreviousHandler {
 public:
  explicit NextInChain(HWND window) : window_(window) {}
  std::intptr_t Pass(const WindowMessage& message) override {
    passed_ = true;
    return DefSubclassProc(window_, message.id, message.wparam, message.lparam);
  }
  bool passed() const { return passed_; }

 private:
  HWND window_;
  bool passed_ = false;
};

LRESULT CALLBACK ChainedProcedure(HWND window, UINT id, WPARAM wparam, LPARAM lparam,
                                  UINT_PTR /*subclass id*/, DWORD_PTR data) {
  auto* handler = reinterpret_cast<MessageHandler*>(data);
  NextInChain next(window);
  try {
    return handler->Handle({id, wparam, lparam}, next);
  } catch (...) {
    // Nothing may unwind through the window procedure; the message still goes on.
    if (!next.passed()) return DefSubclassProc(window, id, wparam, lparam);
    return 0;
  }
}

}  // namespace

Atom WinHotKeyPort::AddAtom(std::string_view name) {
  return GlobalAddAtomW(Widen(name).c_str());
}

void WinHotKeyPort::DeleteAtom(Atom atom) { GlobalDeleteAtom(atom); }

bool WinHotKeyPort::RegisterHotKey(Atom id, unsigned modifiers, std::uint8_t key_code) {
  return ::RegisterHotKey(target_, id, modifiers, key_code) != FALSE;
}

bool WinHotKeyPort::UnregisterHotKey(Atom id) {
  return ::UnregisterHotKey(target_, id) != FALSE;
}

bool WinHotKeyPort::InstallHandler(MessageHandler& handler) {
  // The handler's address tells its subclass entry apart from the others.
  return SetWindowSubclass(target_, ChainedProcedure, reinterpret_cast<UINT_PTR>(&handler),
                           reinterpret_cast<DWORD_PTR>(&handler)) != FALSE;
}

void WinHotKeyPort::RemoveHandler(MessageHandler& handler) {
  RemoveWindowSubclass(target_, ChainedProcedure, reinterpret_cast<UINT_PTR>(&handler));
}

}  // namespace tovanel::hotkeys
