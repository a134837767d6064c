#pragma once
#include <cstdint>
#include <string_view>

namespace tovanel::hotkeys {

// A global atom: the identifier of one hotkey registration. 0 means "none".
using Atom = std::uint16_t;

// Platform hotkey modifier flags (as RegisterHotKey takes them and WM_HOTKEY reports them).
inline constexpr unsigned kModAlt = 1;
inline constexpr unsigned kModControl = 2;
inline constexpr unsigned kModShift = 4;
inline constexpr unsigned kModWin = 8;  // never requested; ignored when reported

inline constexpr std::uint32_t kHotKeyMessage = 0x0312;  // WM_HOTKEY

// One message as the target window's procedure receives it.
struct WindowMessage {
  std::uint32_t id = 0;
  std::uintptr_t wparam = 0;
  std::intptr_t lparam = 0;
};

// The handler that was in place before ours: every message ends up there.
class PreviousHandler {
 public:
  virtual std::intptr_t Pass(const WindowMessage& message) = 0;

 protected:
  ~PreviousHandler() = default;
};

// A message handler put in front of the target window's procedure.
class MessageHandler {
 public:
  // Returns the message's result; `previous` is the handler behind this one.
  virtual std::intptr_t Handle(const WindowMessage& message, PreviousHandler& previous) = 0;

 protected:
  ~MessageHandler() = default;
};

// Port: the platform's global atom table, its global hotkeys for one target window (the
// application's hidden top-level window, which owns the message loop) and the chain of message
// handlers of that window.
class HotKeyPort {
 public:
  virtual ~HotKeyPort() = default;

  // Adds a reference to the named global atom (creating it on first use); 0 on failure.
  virtual Atom AddAtom(std::string_view name) = 0;
  // Drops one reference taken by AddAtom.
  virtual void DeleteAtom(Atom atom) = 0;

  // Registers a hotkey for the target window under the identifier `id`; false when the
  // platform refuses (the combination is taken, by this program or another, or reserved).
  virtual bool RegisterHotKey(Atom id, unsigned modifiers, std::uint8_t key_code) = 0;
  virtual bool UnregisterHotKey(Atom id) = 0;

  // Puts `handler` in front of the target window's current handler chain; false on failure.
  // Handlers installed later sit in front of earlier ones.
  virtual bool InstallHandler(MessageHandler& handler) = 0;
  // Takes `handler` out of the chain again; the handlers around it stay linked.
  virtual void RemoveHandler(MessageHandler& handler) = 0;
};

}  // namespace tovanel::hotkeys
