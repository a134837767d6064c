/*
 * Tests the hot key manager against a fake platform that records each call as text.
 * RegisterShortcut names an atom after the combination, adds it, and registers the key under that
 * atom with mapped modifier flags, keeping an entry only when both steps succeed. The manager
 * installs one message handler when built. Hot key messages that match an entry raise
 * on_hotkey_pressed, and every message is passed on along the handler chain. UnregisterAll and
 * destruction release entries newest first, and destruction removes the handler after that.
 */
#include "hotkeys/hotkey_manager.h"

#include <gtest/gtest.h>

#include "testing/fake_hotkeys.h"

namespace tovanel::hotkeys {
namespace {

using testing::FakeHotKeyPlatform;

// A combination keeps the key code in its low byte and modifier bits above it: 0x4051 is the
// 0x4000 Ctrl bit plus key 0x51.
constexpr Shortcut kCtrlQ = 0x4051;
constexpr Shortcut kCtrlW = 0x4057;
constexpr Shortcut kA = 0x41;
constexpr Shortcut kS = 0x53;

// One raised event as the test sees it: the combination and the index that came with the message.
struct Pressed {
  Shortcut hotkey;
  Atom index;
  bool operator==(const Pressed&) const = default;
};

struct HotKeyManagerTest : ::testing::Test {
  HotKeyManagerTest() {
    // Every raise is recorded so each case can compare exactly what was raised, and in what order.
    manager.on_hotkey_pressed.Attach([this](Shortcut h, Atom i) { pressed.push_back({h, i}); });
  }
  std::vector<Shortcut> EntryShortcuts() const {
    std::vector<Shortcut> result;
    for (const auto& e : manager.Entries()) result.push_back(e.shortcut());
    return result;
  }
  // Builds a hot key message as the platform sends it. lParam holds the key code in its high 16
  // bits and the modifier flags in the low ones, so key 0x51 with flags 2 gives 0x510002.
  static WindowMessage HotKeyMessage(std::uintptr_t wparam, unsigned modifiers, unsigned key) {
    return {kHotKeyMessage, wparam, std::intptr_t((std::uintptr_t(key) << 16) | modifiers)};
  }

  FakeHotKeyPlatform platform;
  HotKeyManager manager{platform};
  std::vector<Pressed> pressed;
};

// The atom name is a fixed prefix plus the combination in unsigned decimal. 0x4051 gives 16465,
// and 0xE074 gives 57460, not a negative number, although its top bit is set.
TEST(HotKeyAtomName, IsThePrefixAndTheUnsignedDecimalValue) {
  EXPECT_EQ(HotKeyAtomName(kCtrlQ), "HotKeyManagerHotKey16465");
  EXPECT_EQ(HotKeyAtomName(0xE074), "HotKeyManagerHotKey57460");  // no sign from the top bit
  EXPECT_EQ(HotKeyAtomName(kA), "HotKeyManagerHotKey65");
}

TEST_F(HotKeyManagerTest, RegistersUnderTheCombinationsAtomWithMappedModifiers) {
  struct Case {
    Shortcut shortcut;
    unsigned modifiers;
    // The 0x2000, 0x4000 and 0x8000 bits map to platform flags 4, 2 and 1. So 0xE074 becomes flags
    // 7 with key 0x74, and the key code is the whole low byte, 0xDE included.
    unsigned key;
  } cases[] = {
      {kA, 0, 0x41},           // a plain letter, no modifier
      {0x2041, 4, 0x41},       // Shift
      {0x4041, 2, 0x41},       // Ctrl
      {0x8041, 1, 0x41},       // Alt
      {0xE074, 7, 0x74},       // Shift+Ctrl+Alt+F5
      {0xA0DE, 5, 0xDE},       // Shift+Alt and a key code above 0x7F
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shortcut);
    // Clearing the record for each case shows every registration makes exactly two calls: the atom
    // first, then the registration using that atom as its id.
    platform.calls.clear();
    const Atom atom = manager.RegisterShortcut(c.shortcut);
    ASSERT_NE(atom, 0);
    EXPECT_EQ(atom, platform.AtomOf(HotKeyAtomName(c.shortcut)));
    EXPECT_EQ(platform.calls,
              (std::vector<std::string>{"AddAtom " + HotKeyAtomName(c.shortcut),
                                        "Register " + std::to_string(atom) + " " +
                                            std::to_string(c.modifiers) + " " +
                                            std::to_string(c.key)}));
    EXPECT_EQ(platform.registered().at(c.shortcut), atom);
    EXPECT_EQ(manager.Entries().back().shortcut(), c.shortcut);
    EXPECT_EQ(manager.Entries().back().atom(), atom);
  }
  EXPECT_EQ(manager.Entries().size(), std::size(cases));
}

TEST_F(HotKeyManagerTest, RefusalsLeaveNoTrace) {
  struct Case {
    const char* what;
    void (*arrange)(FakeHotKeyPlatform&, HotKeyManager&);
  } cases[] = {
      {"same combination twice in a row",
       [](FakeHotKeyPlatform&, HotKeyManager& m) { ASSERT_NE(m.RegisterShortcut(kCtrlQ), 0); }},
      {"held by another program",
       [](FakeHotKeyPlatform& p, HotKeyManager&) { p.TakenByOtherProgram(kCtrlQ); }},
      {"no atom to be had", [](FakeHotKeyPlatform& p, HotKeyManager&) { p.fail_atoms = true; }},
  };
  // In each refusal (a combination already held, a key taken by another program, no atom
  // available) the call must return 0, add no entry and leave the atom's reference count
  // unchanged. So a failed registration gives back any atom it added.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeHotKeyPlatform platform;
    HotKeyManager manager(platform);
    c.arrange(platform, manager);
    const auto entries_before = manager.Entries().size();
    const int references_before = platform.AtomReferences(HotKeyAtomName(kCtrlQ));

    EXPECT_EQ(manager.RegisterShortcut(kCtrlQ), 0);
    EXPECT_EQ(manager.Entries().size(), entries_before);
    EXPECT_EQ(platform.AtomReferences(HotKeyAtomName(kCtrlQ)), references_before);
  }
}

// Atoms are found by name, so a name still kept alive elsewhere after UnregisterAll yields the
// same atom again.
TEST_F(HotKeyManagerTest, TheSameCombinationAlwaysGetsTheSameAtomAndOthersDiffer) {
  const Atom first = manager.RegisterShortcut(kCtrlQ);
  const Atom other = manager.RegisterShortcut(kCtrlW);
  EXPECT_NE(first, other);
  manager.UnregisterAll();
  platform.AddAtom("HotKeyManagerHotKey16465");  // somebody keeps the atom alive
  EXPECT_EQ(manager.RegisterShortcut(kCtrlQ), platform.AtomOf("HotKeyManagerHotKey16465"));
}

TEST_F(HotKeyManagerTest, UnregisterAllGoesFromLastToFirst) {
  const Atom a = manager.RegisterShortcut(kA);
  const Atom s = manager.RegisterShortcut(kS);
  const Atom q = manager.RegisterShortcut(kCtrlQ);
  platform.calls.clear();

  // Release runs from the newest entry to the oldest. For each entry the key is unregistered
  // before its atom is deleted, and afterwards a press is no longer caught and reaches the focused
  // program.
  manager.UnregisterAll();

  auto n = [](Atom atom) { return std::to_string(atom); };
  EXPECT_EQ(platform.calls, (std::vector<std::string>{
                                "Unregister " + n(q), "DeleteAtom " + n(q),
                                "Unregister " + n(s), "DeleteAtom " + n(s),
                                "Unregister " + n(a), "DeleteAtom " + n(a)}));
  EXPECT_TRUE(manager.Entries().empty());
  EXPECT_TRUE(platform.registered().empty());
  EXPECT_EQ(platform.live_atoms(), 0);
  EXPECT_FALSE(platform.Press(kCtrlQ));  // the key goes to the focused program again
  EXPECT_EQ(platform.focused_program_keys, std::vector<Shortcut>{kCtrlQ});
}

// A failed unregister does not stop the cleanup: entries and atom references go regardless.
TEST_F(HotKeyManagerTest, AFailedUnregisterStillDropsTheEntryAndItsAtom) {
  manager.RegisterShortcut(kA);
  manager.RegisterShortcut(kCtrlQ);
  platform.fail_unregister = true;
  manager.UnregisterAll();
  EXPECT_TRUE(manager.Entries().empty());
  EXPECT_EQ(platform.live_atoms(), 0);
}

TEST_F(HotKeyManagerTest, HotKeyMessages) {
  const Atom q = manager.RegisterShortcut(kCtrlQ);
  const Atom f5 = manager.RegisterShortcut(0xE074);
  struct Case {
    const char* what;
    WindowMessage message;
    std::vector<Pressed> raised;
  } cases[] = {
      {"Ctrl+Q", HotKeyMessage(q, 2, 'Q'), {{kCtrlQ, q}}},
      {"all three modifiers", HotKeyMessage(f5, 7, 0x74), {{0xE074, f5}}},
      {"Windows-logo bit ignored", HotKeyMessage(q, 2 | 8, 'Q'), {{kCtrlQ, q}}},
      {"Index is wParam's low word", HotKeyMessage(0x70000 | q, 2, 'Q'), {{kCtrlQ, q}}},
      {"Index is what the platform says", HotKeyMessage(7, 2, 'Q'), {{kCtrlQ, 7}}},
      {"unknown combination", HotKeyMessage(q, 2, 'W'), {}},
      {"same key, other modifiers", HotKeyMessage(q, 4, 'Q'), {}},
      {"not a hotkey message", {0x000F, q, HotKeyMessage(q, 2, 'Q').lparam}, {}},
  };
  // Matching uses only the combination read from lParam, with the 8 flag dropped. The raised index
  // is wParam's low word as delivered, not the atom found. A different key, different modifiers or
  // another message id raises nothing.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pressed.clear();
    platform.window_procedure_received.clear();

    // Deliver runs the message through the installed handlers and returns what the chain returns,
    // which the test compares with the fake window procedure's result.
    const std::intptr_t result = platform.Deliver(c.message);

    EXPECT_EQ(pressed, c.raised);
    // Handed on in every case, unchanged, and its result is the message's result.
    ASSERT_EQ(platform.window_procedure_received.size(), 1u);
    EXPECT_EQ(platform.window_procedure_received[0].id, c.message.id);
    EXPECT_EQ(platform.window_procedure_received[0].wparam, c.message.wparam);
    EXPECT_EQ(platform.window_procedure_received[0].lparam, c.message.lparam);
    EXPECT_EQ(result, platform.window_procedure_result);
  }
}

TEST_F(HotKeyManagerTest, APressOfCtrlQReportsItsCombinationAndAtom) {
  const Atom atom = manager.RegisterShortcut(kCtrlQ);
  EXPECT_TRUE(platform.Press(kCtrlQ));
  EXPECT_EQ(pressed, (std::vector<Pressed>{{0x4051, atom}}));
  EXPECT_EQ(atom, platform.AtomOf("HotKeyManagerHotKey16465"));
}

// Detached, the matching press raises nothing, but the message still goes on.
TEST_F(HotKeyManagerTest, WithoutAHandlerTheMessageIsOnlyPassedOn) {
  manager.RegisterShortcut(kCtrlQ);
  manager.on_hotkey_pressed.Detach();
  EXPECT_TRUE(platform.Press(kCtrlQ));
  EXPECT_EQ(platform.window_procedure_received.size(), 1u);
}

// The handler may unregister everything and register again while it is being raised. The press is
// still raised once and passed on once, and only the new registration remains.
TEST_F(HotKeyManagerTest, TheEventMayRegisterAgainWhileItIsRaised) {
  manager.RegisterShortcut(kA);
  manager.RegisterShortcut(kCtrlQ);
  int raised = 0;
  manager.on_hotkey_pressed.Attach([&](Shortcut, Atom) {
    ++raised;
    manager.UnregisterAll();
    manager.RegisterShortcut(kCtrlQ);
  });
  EXPECT_TRUE(platform.Press(kCtrlQ));
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(platform.registered().size(), 1u);
  EXPECT_EQ(platform.window_procedure_received.size(), 1u);
}

// Building installs exactly one handler. Leaving the scope unregisters both keys, deletes their
// atoms and removes the handler as the very last call.
TEST(HotKeyManagerLifetime, DestructionUnregistersReleasesAtomsAndUnhooks) {
  FakeHotKeyPlatform platform;
  {
    HotKeyManager manager(platform);
    EXPECT_EQ(platform.handlers_installed(), 1u);
    manager.RegisterShortcut(kA);
    manager.RegisterShortcut(kCtrlQ);
  }
  EXPECT_TRUE(platform.registered().empty());
  EXPECT_EQ(platform.live_atoms(), 0);
  EXPECT_EQ(platform.handlers_installed(), 0u);
  // Unregistered before the handler goes, so no press can arrive unhandled in between.
  EXPECT_EQ(platform.calls.back(), "RemoveHandler");
}

// A handler that a later component (the tray icon) puts in front of ours.
struct LaterHandler final : MessageHandler {
  std::intptr_t Handle(const WindowMessage& message, PreviousHandler& previous) override {
    ++seen;
    return previous.Pass(message);
  }
  int seen = 0;
};

// A handler installed after the manager sees the press first and passes it on, and the manager
// still raises its event. The later handler is removed first, the reverse of installation order.
TEST(HotKeyManagerLifetime, SitsInAChainWithHandlersInstalledLater) {
  FakeHotKeyPlatform platform;
  LaterHandler tray;
  {
    HotKeyManager manager(platform);
    int raised = 0;
    manager.on_hotkey_pressed.Attach([&](Shortcut, Atom) { ++raised; });
    manager.RegisterShortcut(kCtrlQ);
    platform.InstallHandler(tray);
    EXPECT_TRUE(platform.Press(kCtrlQ));
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(tray.seen, 1);
    platform.RemoveHandler(tray);
  }
  EXPECT_EQ(platform.handlers_installed(), 0u);
}

// If installing the handler fails, registering still works and destruction still releases
// everything. The last call is then the atom's deletion rather than a handler removal.
TEST(HotKeyManagerLifetime, WorksWithoutTheHookWhenThePlatformRefusesIt) {
  FakeHotKeyPlatform platform;
  platform.fail_install = true;
  {
    HotKeyManager manager(platform);
    EXPECT_NE(manager.RegisterShortcut(kCtrlQ), 0);
  }
  EXPECT_TRUE(platform.registered().empty());
  EXPECT_EQ(platform.calls.back(), "DeleteAtom " + std::to_string(0xC000));  // no RemoveHandler
}

}  // namespace
}  // namespace tovanel::hotkeys
