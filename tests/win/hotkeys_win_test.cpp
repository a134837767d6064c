/*
 * Tests HotKeyManager over WinHotKeyPort on a real desktop, with keys typed through xdotool. A
 * fixture creates a hidden window carrying the hotkey component and a visible window holding
 * keyboard focus. RecordingProcedure logs what reaches each window's own procedure. The tests
 * check atom naming, delivery of presses and their removal from the focused program, refusal of
 * combinations another process holds, full cleanup on destruction, and the order in which message
 * handlers chain in front of the window. A derived fixture runs TurnPageHotKeys on the same setup.
 */
#include <windows.h>

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "hotkeys/hotkey_manager.h"
#include "hotkeys/hotkey_port_win.h"
#include "hotkeys/turn_page_hotkeys.h"
#include "hotkeys_other_process_win.h"
#include "testing/fake_hotkeys.h"
#include "testing/xdotool_win.h"

namespace tovanel::hotkeys {
namespace {

using tovanel::testing::HeldByOtherProcess;
using tovanel::testing::PressKeysWithFocusOn;
using tovanel::testing::PumpMessagesFor;
using tovanel::testing::PumpMessagesUntil;
using tovanel::testing::RefusedInOtherProcess;

// The atom names the tests look up end in these values in decimal: 0x4051 is 16465, 0x4057 is
// 16471 and 0x41 is 65.
constexpr Shortcut kCtrlQ = 0x4051, kCtrlW = 0x4057, kA = 0x41, kS = 0x53;
constexpr Shortcut kShiftAltF5 = 0xA074;

// What reached a window's own procedure.
struct WindowLog {
  std::vector<UINT> hotkey_ids;  // WM_HOTKEY wParam
  std::vector<UINT> key_downs;   // WM_KEYDOWN virtual-key codes
  std::vector<UINT> app_messages;
};

// The log pointer comes from GWLP_USERDATA, which MakeWindow sets only after CreateWindowExW
// returns. Messages sent during creation therefore go straight to DefWindowProcW.
LRESULT CALLBACK RecordingProcedure(HWND window, UINT id, WPARAM wparam, LPARAM lparam) {
  auto* log = reinterpret_cast<WindowLog*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (log) {
    if (id == WM_HOTKEY) log->hotkey_ids.push_back(UINT(wparam));
    if (id == WM_KEYDOWN) log->key_downs.push_back(UINT(wparam));
    // Messages from WM_APP to WM_APP+99 are answered with 0x1234 and never reach DefWindowProcW.
    // Tests use this to recognise the window's own result after it passes back through the
    // handlers.
    if (id >= WM_APP && id < WM_APP + 100) {
      log->app_messages.push_back(id);
      return 0x1234;
    }
  }
  return DefWindowProcW(window, id, wparam, lparam);
}

HWND MakeWindow(const wchar_t* title, bool visible, WindowLog* log) {
  // The class is registered once, on the first call, by the static initialiser.
  static const ATOM window_class = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = RecordingProcedure;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"TovanelHotKeyTestWindow";
    return RegisterClassW(&wc);
  }();
  HWND window = CreateWindowExW(0, MAKEINTATOM(window_class), title,
                                WS_OVERLAPPEDWINDOW, 10, 10, 200, 100, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
  SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(log));
  // A visible window is raised and made the foreground window so that typed keys go to it. The
  // hidden window is never shown.
  if (visible) {
    ShowWindow(window, SW_SHOW);
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(window);
  }
  return window;
}

// One report from on_hotkey_pressed. The defaulted equality lets whole vectors of reports be
// compared in EXPECT_EQ.
struct Pressed {
  Shortcut hotkey;
  Atom index;
  bool operator==(const Pressed&) const = default;
};

// The application's hidden top-level window with the hotkey component on it, and a visible
// window of the same program that has the keyboard focus: "the focused program".
class WinHotKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hidden_ = MakeWindow(L"TovanelHidden", false, &hidden_log_);
    focus_ = MakeWindow(L"TovanelFocus", true, &focus_log_);
    ASSERT_TRUE(hidden_ && focus_);
    // xdotool needs the focus window's X window, so the test waits for Wine to create it before
    // any port exists.
    ASSERT_TRUE(PumpMessagesUntil([&] { return testing::XWindowOf(focus_) != 0; }, 5000))
        << "Wine created no X window for the focus window";
    port_ = std::make_unique<WinHotKeyPort>(hidden_);
    manager_ = std::make_unique<HotKeyManager>(*port_);
    manager_->on_hotkey_pressed.Attach([this](Shortcut h, Atom i) { pressed_.push_back({h, i}); });
  }
  void TearDown() override {
    // The manager goes first, so its registrations and handler come off while the hidden window
    // still exists.
    manager_.reset();
    DestroyWindow(focus_);
    DestroyWindow(hidden_);
    PumpMessagesFor(50);
  }
  // Presses the keys with the focus window focused and waits for `arrived`; then a little
  // longer, so that anything else the keys cause has arrived too.
  void Press(const char* keys, const std::function<bool()>& arrived) {
    ASSERT_TRUE(PressKeysWithFocusOn(focus_, keys)) << "xdotool could not press " << keys;
    EXPECT_TRUE(PumpMessagesUntil(arrived, 5000)) << keys << " did not arrive";
    // The extra 300 ms lets late messages arrive. Without it, a check that something did not
    // happen could pass only because it had not happened yet.
    PumpMessagesFor(300);
  }
  // Letters are logged as their upper-case virtual-key codes, so 'Q' matches a press of q.
  bool FocusGotKey(UINT key) const {
    for (UINT k : focus_log_.key_downs)
      if (k == key) return true;
    return false;
  }

  WindowLog hidden_log_, focus_log_;
  HWND hidden_ = nullptr, focus_ = nullptr;
  std::unique_ptr<WinHotKeyPort> port_;
  std::unique_ptr<HotKeyManager> manager_;
  std::vector<Pressed> pressed_;
};

TEST_F(WinHotKeysTest, RegistersUnderTheGlobalAtomOfTheCombination) {
  const Atom atom = manager_->RegisterShortcut(kCtrlQ);
  ASSERT_NE(atom, 0);
  // The manager's atom is the global atom named after the combination, with 0x4051 written as
  // 16465.
  EXPECT_EQ(atom, GlobalFindAtomW(L"HotKeyManagerHotKey16465"));
  // Taken now, for this window too: a second registration is refused with 1409.
  EXPECT_EQ(manager_->RegisterShortcut(kCtrlQ), 0);
  EXPECT_EQ(manager_->Entries().size(), 1u);
  // A direct registration of Ctrl+Q on the same window fails. This shows the manager holds the
  // combination at the system level, not only in its own table.
  EXPECT_FALSE(RegisterHotKey(hidden_, 0x3000, MOD_CONTROL, 'Q'));
  EXPECT_EQ(GetLastError(), 1409u);
  // The refused attempt gave its atom reference back: one delete removes the atom.
  manager_->UnregisterAll();
  EXPECT_EQ(GlobalFindAtomW(L"HotKeyManagerHotKey16465"), 0);
  // The combination is free again once UnregisterAll has run. The direct registration is undone at
  // once so TearDown starts clean.
  ASSERT_TRUE(RegisterHotKey(hidden_, 0x3000, MOD_CONTROL, 'Q'));
  UnregisterHotKey(hidden_, 0x3000);
}

TEST_F(WinHotKeysTest, APressOfCtrlQReachesTheEventWithItsCombinationAndAtom) {
  const Atom atom = manager_->RegisterShortcut(kCtrlQ);
  ASSERT_NE(atom, 0);
  Press("ctrl+q", [&] { return !pressed_.empty(); });
  EXPECT_EQ(pressed_, (std::vector<Pressed>{{0x4051, atom}}));
  // Handed on to the window's own procedure, and taken from the focused program.
  EXPECT_EQ(hidden_log_.hotkey_ids, std::vector<UINT>{atom});
  // The system consumes a registered hotkey, so the focus window gets no WM_KEYDOWN for Q.
  EXPECT_FALSE(FocusGotKey('Q'));
}

TEST_F(WinHotKeysTest, APlainLetterIsTakenFromEveryProgramUntilUnregistered) {
  const Atom atom = manager_->RegisterShortcut(kA);
  ASSERT_NE(atom, 0);
  Press("a", [&] { return !pressed_.empty(); });
  EXPECT_EQ(pressed_, (std::vector<Pressed>{{kA, atom}}));
  EXPECT_FALSE(FocusGotKey('A'));

  manager_->UnregisterAll();
  pressed_.clear();
  // No report is expected now, so the wait is on the focus window receiving the key instead.
  Press("a", [&] { return FocusGotKey('A'); });
  EXPECT_TRUE(FocusGotKey('A'));
  EXPECT_TRUE(pressed_.empty());
}

TEST_F(WinHotKeysTest, AfterUnregisterAllCtrlQReachesTheFocusedProgram) {
  manager_->RegisterShortcut(kCtrlQ);
  manager_->RegisterShortcut(kA);
  manager_->UnregisterAll();
  Press("ctrl+q", [&] { return FocusGotKey('Q'); });
  EXPECT_TRUE(FocusGotKey('Q'));
  EXPECT_TRUE(pressed_.empty());
  EXPECT_TRUE(hidden_log_.hotkey_ids.empty());
}

TEST_F(WinHotKeysTest, ACombinationHeldByAnotherProcessIsRefused) {
  // Another process holds Ctrl+W. Registering it here must fail without leaving an entry, and the
  // atom named 16471 (0x4057) must be deleted again.
  HeldByOtherProcess other({kCtrlW});
  ASSERT_TRUE(other.holding());
  EXPECT_EQ(manager_->RegisterShortcut(kCtrlW), 0);
  EXPECT_TRUE(manager_->Entries().empty());
  EXPECT_EQ(GlobalFindAtomW(L"HotKeyManagerHotKey16471"), 0);  // its atom went again
}

TEST_F(WinHotKeysTest, DestroyingTheComponentLeavesNothingRegistered) {
  for (Shortcut s : {kCtrlQ, kA, kShiftAltF5}) ASSERT_NE(manager_->RegisterShortcut(s), 0);
  // All three refused in another process proves each is registered system-wide while the manager
  // lives.
  EXPECT_EQ(RefusedInOtherProcess({kCtrlQ, kA, kShiftAltF5}), 3);
  manager_.reset();
  EXPECT_EQ(RefusedInOtherProcess({kCtrlQ, kA, kShiftAltF5}), 0);
  EXPECT_EQ(GlobalFindAtomW(L"HotKeyManagerHotKey16465"), 0);
  EXPECT_EQ(GlobalFindAtomW(L"HotKeyManagerHotKey65"), 0);
  // Its handler is out of the window's chain: a hotkey message reaches the window directly.
  SendMessageW(hidden_, WM_HOTKEY, 5, MAKELPARAM(MOD_CONTROL, 'Q'));
  EXPECT_EQ(hidden_log_.hotkey_ids, std::vector<UINT>{5});
  EXPECT_TRUE(pressed_.empty());
}

// A handler of a later component (the tray icon's) on the same window.
struct OrderRecorder final : MessageHandler {
  OrderRecorder(std::vector<char>& order, char name) : order(order), name(name) {}
  // Records only WM_APP+1 and always passes the message on, so the caller receives whatever the
  // rest of the chain returns.
  std::intptr_t Handle(const WindowMessage& message, PreviousHandler& previous) override {
    if (message.id == WM_APP + 1) order.push_back(name);
    return previous.Pass(message);
  }
  std::vector<char>& order;
  char name;
};

TEST_F(WinHotKeysTest, HandlersChainInFrontOfTheWindowAndComeOffInReverseOrder) {
  std::vector<char> order;
  OrderRecorder earlier(order, 'e'), later(order, 'l');
  ASSERT_TRUE(port_->InstallHandler(earlier));
  ASSERT_TRUE(port_->InstallHandler(later));
  // The handler installed last runs first. The window procedure's 0x1234 comes back out through
  // both handlers.
  EXPECT_EQ(SendMessageW(hidden_, WM_APP + 1, 0, 0), 0x1234);  // the window's result
  EXPECT_EQ(order, (std::vector<char>{'l', 'e'}));
  EXPECT_EQ(hidden_log_.app_messages.size(), 1u);

  port_->RemoveHandler(later);
  port_->RemoveHandler(earlier);
  order.clear();
  // With both handlers removed, the message goes straight to the window: no entries in the order,
  // one more app message logged.
  EXPECT_EQ(SendMessageW(hidden_, WM_APP + 1, 0, 0), 0x1234);
  EXPECT_TRUE(order.empty());
  EXPECT_EQ(hidden_log_.app_messages.size(), 2u);
}

TEST_F(WinHotKeysTest, AHotKeyPressPassesThroughALaterHandler) {
  std::vector<char> order;
  OrderRecorder tray(order, 't');
  const Atom atom = manager_->RegisterShortcut(kCtrlQ);
  // The tray handler is installed after the manager's registration and passes WM_HOTKEY on, so the
  // report still arrives.
  ASSERT_TRUE(port_->InstallHandler(tray));
  Press("ctrl+q", [&] { return !pressed_.empty(); });
  EXPECT_EQ(pressed_, (std::vector<Pressed>{{kCtrlQ, atom}}));
  port_->RemoveHandler(tray);
}

// The turn-page hotkeys on the real platform.
class WinTurnPageHotKeysTest : public WinHotKeysTest {
 protected:
  void SetUp() override {
    WinHotKeysTest::SetUp();
    // Built after the base SetUp because it needs manager_. The first action records each turn,
    // the second records each pause signal, and the third is left empty.
    turn_page_ = std::make_unique<TurnPageHotKeys>(
        *manager_,
        TurnPageHotKeys::Actions{[this](TurnDirection d) { turns_.push_back(d); },
                                 [this](bool paused) { pause_signals_.push_back(paused); },
                                 {}});
  }
  void TearDown() override {
    // Reset before the base TearDown, which destroys the manager this object refers to.
    turn_page_.reset();
    WinHotKeysTest::TearDown();
  }

  std::vector<TurnDirection> turns_;
  std::vector<bool> pause_signals_;
  std::unique_ptr<TurnPageHotKeys> turn_page_;
};

TEST_F(WinTurnPageHotKeysTest, KeysTurnPagesAndThePauseKeyLetsThemThrough) {
  // As the test shows, the stored order {kA, kS, kCtrlQ} makes A turn to the next page, S to the
  // previous page, and Ctrl+Q toggle the pause.
  turn_page_->RegisterStoredShortcuts({kA, kS, kCtrlQ});
  Press("a", [&] { return !turns_.empty(); });
  EXPECT_EQ(turns_, std::vector<TurnDirection>{TurnDirection::kNext});
  EXPECT_FALSE(FocusGotKey('A'));

  Press("ctrl+q", [&] { return turn_page_->paused(); });
  EXPECT_EQ(pause_signals_, std::vector<bool>{true});
  // While paused, A is no longer taken and reaches the focus window; Ctrl+Q still works to
  // unpause.
  Press("a", [&] { return FocusGotKey('A'); });  // typed normally while paused
  EXPECT_EQ(turns_.size(), 1u);

  Press("ctrl+q", [&] { return !turn_page_->paused(); });
  EXPECT_EQ(pause_signals_, (std::vector<bool>{true, false}));
  Press("s", [&] { return turns_.size() == 2; });
  EXPECT_EQ(turns_.back(), TurnDirection::kPrevious);
}

TEST_F(WinTurnPageHotKeysTest, AConfirmMeetingAKeyHeldElsewhereIsRefusedAndKeepsTheOldKeys) {
  turn_page_->RegisterStoredShortcuts({kA, kS, kCtrlQ});
  HeldByOtherProcess other({kCtrlW});
  ASSERT_TRUE(other.holding());
  // Ctrl+W for the next slot is held by the helper, so Confirm reports a refusal naming kNext, and
  // the confirmed next key stays kA.
  EXPECT_EQ(turn_page_->Confirm({kCtrlW, kS, kCtrlQ}),
            (ConfirmOutcome{ConfirmOutcome::Result::kRefused, HotKeySlot::kNext}));
  EXPECT_EQ(turn_page_->confirmed().next, kA);
  // The old keys work again.
  Press("a", [&] { return !turns_.empty(); });
  EXPECT_EQ(turns_, std::vector<TurnDirection>{TurnDirection::kNext});
}

}  // namespace
}  // namespace tovanel::hotkeys
