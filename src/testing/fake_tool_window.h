#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/label_list_editor.h"
#include "app/tool_window_ports.h"
#include "pageturn/desktop.h"

namespace tovanel::app {
class ToolWindow;
}

// Stand-ins for the tool window's screen, tray icon, label list dialog and the features that
// join the window's creation. Each can write what happens to it into a shared journal, so that
// a test can check the order of steps across all of them.
namespace tovanel::testing {

using Journal = std::vector<std::string>;

// A tool window on a screen: a frame of fixed borders around the client area, at a DPI. It
// announces its showing to the tool window as the platform does (OnShowing before it appears).
class FakeToolWindowScreen final : public app::ToolWindowScreen {
 public:
  bool IsVisible() override { return visible; }
  bool IsMinimized() override { return minimized; }
  void ShowWindow() override;
  void HideWindow() override;
  void RestoreWindow() override;
  void ShowApplicationWindow() override;
  void HideApplicationWindow() override;
  void Close() override;
  void SetClientHeight(int height) override;
  app::ScreenRect Bounds() override;
  void MoveTo(int x, int y) override;
  app::ScreenRect Screen() override { return screen; }
  int Scale(int pixels_at_96_dpi) override { return (pixels_at_96_dpi * dpi + 48) / 96; }
  int ClientHeight() override { return client_height(); }

  int client_height() const { return (client_height_px * 96 + dpi / 2) / dpi; }  // 96-DPI pixels

  app::ToolWindow* tool_window = nullptr;  // told about showing and closing
  Journal* journal = nullptr;
  bool visible = false, minimized = false, application_window_visible = false;
  int dpi = 96;
  app::ScreenRect screen{0, 0, 1280, 1024};
  int left = 0, top = 0;
  int client_height_px = 391;  // as designed, before anything sets it
  int border = 3, caption = 22;
  std::vector<int> heights_set;  // every SetClientHeight, in 96-DPI pixels
  int closes = 0;

 private:
  void Note(const std::string& what) {
    if (journal) journal->push_back(what);
  }
};

class FakeTrayIcon final : public app::TrayIconPort {
 public:
  void AddIcon() override;
  void RemoveIcon() override;
  void SetImage(int index) override { images.push_back(index); }
  void SetHint(std::string_view hint) override { hints.emplace_back(hint); }

  Journal* journal = nullptr;
  bool shown = false;
  std::vector<int> images;
  std::vector<std::string> hints;
};

// The user at the label list dialog: `user` edits the editor (presses its buttons) while it is
// shown; without one the dialog is closed through its frame.
class FakeLabelListDialog final : public app::LabelListDialogHost {
 public:
  app::ModalResult ShowModal(app::LabelListEditor& editor) override;
  std::function<void(app::LabelListEditor&)> user;
  std::vector<std::string> shown_texts;  // the memo's text as each opening showed it
};

// Counts the handlers that ran under the bound on browser work.
class CountingBrowserWork final : public app::BrowserWorkLimit {
 public:
  void Run(const std::function<void()>& work) override {
    ++runs;
    work();
  }
  int runs = 0;
};

// Reads the page's links at Start over the fake desktop and engine, as the worker would, and
// hands them over at once or, with `hold`, when the test calls Finish.
class FakePageLinkReader final : public app::PageLinkReader {
 public:
  FakePageLinkReader(Desktop& desktop, engine::Engine& engine)
      : desktop_(desktop), engine_(engine) {}
  bool Start(int browser_kind, int ie_major_version, Done done) override;
  void Stop() override { done_ = nullptr; }
  // Hands the held read over; false when none was held.
  bool Finish();

  bool hold = false;
  int starts = 0, refused = 0;

 private:
  Desktop& desktop_;
  engine::Engine& engine_;
  Done done_;
  std::optional<std::vector<links::PageLink>> result_;
};

// Records every step of the separately built features.
class RecordingFeatures final : public app::AboutPictureSeam,
                                public app::LinkViewPort,
                                public app::ShellOpenPort,
                                public app::IeIntegrationSeam,
                                public app::UpdaterSeam {
 public:
  explicit RecordingFeatures(Journal& journal) : journal_(journal) {}
  void KeepDesignedPicture() override { journal_.push_back("keep designed picture"); }
  void ShowStoredPicture(std::string_view path) override {
    journal_.push_back("show stored picture " + std::string(path));
  }
  void ShowLinkPage(std::string_view html) override { link_pages.emplace_back(html); }
  void RegisterDropTarget() override { journal_.push_back("register drop target"); }
  void RevokeDropTarget() override { journal_.push_back("revoke drop target"); }
  bool Open(std::string_view program, std::string_view target) override {
    shell_opens.push_back({std::string(program), std::string(target)});
    return shell_accepts;
  }
  void MenuEntryStartUp() override { journal_.push_back("IE menu start-up"); }
  void ToolbarButtonStartUp() override { journal_.push_back("IE toolbar start-up"); }
  void UpdateCheck() override { journal_.push_back("update check"); }
  void StartUpdater() override { journal_.push_back("start updater"); }
  void SwapUpdater() override { journal_.push_back("swap updater"); }

  std::vector<std::string> link_pages;  // every page shown in the link panel, in order
  std::vector<std::pair<std::string, std::string>> shell_opens;  // program, target
  bool shell_accepts = true;

 private:
  Journal& journal_;
};

}  // namespace tovanel::testing
