/*
 * Assembles a ToolWindow over fakes for files, registry, hotkeys, screen, tray, dialogs and
 * browsers. Journaling wrappers record each file read and write, each registry string read and
 * each hotkey registration or handler change in one shared Journal, then pass the call on. Tests
 * store a settings file if they need one, call Create, act on the window's controls and compare
 * the journal with an expected list of steps. The journal is declared first, so it is built before
 * every wrapper and fake that writes to it and outlives them all.
 */
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "app/tool_window.h"
#include "testing/fake_browser_windows.h"
#include "testing/fake_files.h"
#include "testing/fake_tool_window.h"
#include "testing/fake_foreground.h"
#include "testing/fake_hotkeys.h"
#include "testing/fake_key_names.h"
#include "testing/fake_message_box.h"
#include "testing/fake_registry.h"
#include "testing/iconv_codepage.h"

namespace tovanel::app {

using testing::Journal;

// The ports below pass every call on to the fakes and note it in the journal, so that one list
// shows the order of steps across files, registry and hotkeys.
class JournalingFiles final : public FilePort {
 public:
  JournalingFiles(testing::FakeFiles& files, Journal& journal) : files_(files), journal_(journal) {}
  ReadResult ReadAll(const std::string& path) const override {
    journal_.push_back("read " + Name(path));
    return files_.ReadAll(path);
  }
  bool WriteAllAtomically(const std::string& path, std::string_view bytes) override {
    journal_.push_back("write " + Name(path));
    return files_.WriteAllAtomically(path, bytes);
  }

 private:
  // Only the part after the last backslash is recorded, so C:\Tovanel\tovan.ini is journaled as
  // tovan.ini; with no backslash, rfind gives npos, npos + 1 wraps to 0, and the whole path is
  // kept.
  static std::string Name(const std::string& path) { return path.substr(path.rfind('\\') + 1); }
  testing::FakeFiles& files_;
  Journal& journal_;
};

class JournalingRegistry final : public Registry {
 public:
  JournalingRegistry(testing::FakeRegistry& registry, Journal& journal)
      : registry_(registry), journal_(journal) {}
  StringRead ReadString(Root root, std::string_view key, std::string_view name) override {
    journal_.push_back("read registry " + std::string(name));
    return registry_.ReadString(root, key, name);
  }

 private:
  testing::FakeRegistry& registry_;
  Journal& journal_;
};

class JournalingHotKeys final : public hotkeys::HotKeyPort {
 public:
  JournalingHotKeys(testing::FakeHotKeyPlatform& platform, Journal& journal)
      : platform_(platform), journal_(journal) {}
  // Atom calls pass through without a journal entry, so the journal lists only registrations and
  // handler changes.
  hotkeys::Atom AddAtom(std::string_view name) override { return platform_.AddAtom(name); }
  void DeleteAtom(hotkeys::Atom atom) override { platform_.DeleteAtom(atom); }
  bool RegisterHotKey(hotkeys::Atom id, unsigned modifiers, std::uint8_t key) override {
    journal_.push_back("register hotkey");
    return platform_.RegisterHotKey(id, modifiers, key);
  }
  bool UnregisterHotKey(hotkeys::Atom id) override {
    journal_.push_back("unregister hotkey");
    return platform_.UnregisterHotKey(id);
  }
  bool InstallHandler(hotkeys::MessageHandler& handler) override {
    journal_.push_back("hotkeys attached");
    return platform_.InstallHandler(handler);
  }
  void RemoveHandler(hotkeys::MessageHandler& handler) override {
    journal_.push_back("hotkeys detached");
    platform_.RemoveHandler(handler);
  }

 private:
  testing::FakeHotKeyPlatform& platform_;
  Journal& journal_;
};

// The tool window over fakes of everything it reaches: a program folder in memory, a
// screen of 1280 by 1024 pixels, a simulated hotkey platform and a desktop of browser windows.
struct ToolWindowFixture {
  static constexpr const char* kFolder = "C:\\Tovanel\\";

  ToolWindowFixture() {
    screen.journal = &journal;
    tray.journal = &journal;
    // Creation reads this Version value, and the lifecycle test expects a major version of 8 from
    // it.
    registry.SetString(Registry::Root::kLocalMachine, "SOFTWARE\\Microsoft\\Internet Explorer",
                       "Version", "8.0.6001");
    key_names.Set('Q', "Q");
    key_names.Set('A', "A");
  }

  std::string Path(const std::string& name) const { return kFolder + name; }
  // Puts a settings file holding these lines (UTF-8 here, GBK on disk) into the folder.
  void StoreIni(const std::string& lines) {
    // The [config] section header is put in front, so callers pass only key=value lines, and
    // Utf8ToAnsi converts the whole text to the code page used on disk.
    files.Put(Path("tovan.ini"), gbk.Utf8ToAnsi("[config]\r\n" + lines));
  }
  // The settings file's text, back in UTF-8.
  std::string Ini() const { return gbk.AnsiToUtf8(files.Bytes(Path("tovan.ini"))); }

  ToolWindow& Create() {
    // The features recorder fills five service slots, so calls to any of those services land in
    // the one journal.
    tool_window.emplace(ToolWindowServices{
        screen, tray, journaling_hotkeys, message_box, scene.desktop, scene.engine,
        journaling_registry, journaling_files, key_names, gbk, collation, label_list_dialog,
        browser_work, kFolder, features, features, features, page_links, features, features,
        foreground});
    // The screen gets its pointer to the window before Create runs, and Destroy clears that
    // pointer before the window is destroyed.
    screen.tool_window = &*tool_window;
    tool_window->Create();
    return *tool_window;
  }
  void Destroy() {
    screen.tool_window = nullptr;
    tool_window.reset();
  }

  Journal journal;
  testing::FakeFiles files;
  JournalingFiles journaling_files{files, journal};
  testing::FakeRegistry registry;
  JournalingRegistry journaling_registry{registry, journal};
  testing::FakeHotKeyPlatform hotkey_platform;
  testing::FakeForeground foreground;
  JournalingHotKeys journaling_hotkeys{hotkey_platform, journal};
  testing::FakeMessageBox message_box;
  testing::BrowserDesktop scene;
  testing::FakeKeyNames key_names;
  testing::IconvCodePage gbk;
  AsciiCaseInsensitiveCollation collation;
  testing::FakeToolWindowScreen screen;
  testing::FakeTrayIcon tray;
  testing::FakeLabelListDialog label_list_dialog;
  testing::CountingBrowserWork browser_work;
  testing::RecordingFeatures features{journal};
  testing::FakePageLinkReader page_links{scene.desktop, scene.engine};
  // Declared last, the window is destroyed before every fake it refers to.
  std::optional<ToolWindow> tool_window;
};

}  // namespace tovanel::app
