#pragma once
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "links/similar_links.h"

// The ports through which the tool window reaches the screen, and the seams where features that
// are built separately (About picture, Internet Explorer integration, updater) join the window's
// creation, showing and closing.
namespace tovanel::app {

struct ScreenRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
};

// Port: the tool window on screen. Heights given to it are in 96-DPI pixels and scaled by the
// window's DPI; positions and rectangles are the screen's own pixels.
class ToolWindowScreen {
 public:
  virtual ~ToolWindowScreen() = default;

  virtual bool IsVisible() = 0;
  virtual bool IsMinimized() = 0;
  // Makes the tool window visible. The platform announces the showing back to the tool window
  // (ToolWindow::OnShowing) before the window appears.
  virtual void ShowWindow() = 0;
  virtual void HideWindow() = 0;
  virtual void RestoreWindow() = 0;  // from minimised back to normal
  // The application's hidden top-level window, which gives the task-bar entry while shown.
  virtual void ShowApplicationWindow() = 0;
  virtual void HideApplicationWindow() = 0;
  // Asks the window to close; the platform then runs ToolWindow::OnClosing.
  virtual void Close() = 0;

  // Lays the bands out again (the settings panel shown or hidden, the current page) and sets
  // the client height, in 96-DPI pixels.
  virtual void SetClientHeight(int height) = 0;
  virtual ScreenRect Bounds() = 0;  // the outer frame
  virtual void MoveTo(int left, int top) = 0;
  virtual ScreenRect Screen() = 0;  // the screen the window is placed on
  virtual int Scale(int pixels_at_96_dpi) = 0;
  virtual int ClientHeight() = 0;  // in 96-DPI pixels
};

// Port: the notification-area icon. Its image and hint follow the hotkeys' state.
class TrayIconPort {
 public:
  virtual ~TrayIconPort() = default;
  virtual void AddIcon() = 0;
  virtual void RemoveIcon() = 0;
  // Index into the tray's image list: 0 coloured (active), 1 grey (paused).
  virtual void SetImage(int index) = 0;
  virtual void SetHint(std::string_view hint) = 0;  // UTF-8
};

// Port: bounds the whole of one handler that talks to a browser (a page turn, building or
// choosing the frame list): a browser that stops answering must not keep the program, and with
// it the desktop's hotkeys, waiting.
class BrowserWorkLimit {
 public:
  virtual ~BrowserWorkLimit() = default;
  virtual void Run(const std::function<void()>& work) = 0;
};

// No bound beyond the engine's own per-call limits.
class UnboundedBrowserWork final : public BrowserWorkLimit {
 public:
  void Run(const std::function<void()>& work) override { work(); }
};

// The About page's picture (built with the About page). Creation keeps a copy of the designed
// picture before the settings are read; loading the settings then shows the stored one.
class AboutPictureSeam {
 public:
  virtual ~AboutPictureSeam() = default;
  virtual void KeepDesignedPicture() = 0;
  virtual void ShowStoredPicture(std::string_view path) = 0;
};

// Port: the link collection on screen: the link panel below the bands and the drop target on
// the top bar.
class LinkViewPort {
 public:
  virtual ~LinkViewPort() = default;
  virtual void ShowLinkPage(std::string_view utf8_html) = 0;
  // Makes the top bar take drops; the program runs on without them when the system refuses.
  virtual void RegisterDropTarget() = 0;
  virtual void RevokeDropTarget() = 0;
};

// Port: the similar-link watch's read of the chosen browser's page, away from the user-interface
// thread: a page of thousands of links takes seconds to read from another process, and the
// hotkeys must not wait for it.
class PageLinkReader {
 public:
  // The page's links; std::nullopt when the browser has no window or its page cannot be read.
  using Done = std::function<void(std::optional<std::vector<links::PageLink>>)>;
  virtual ~PageLinkReader() = default;
  // Starts a read of the page shown by the browser of the kind; `done` runs later on the
  // user-interface thread. False, and nothing starts, while an earlier read still runs.
  virtual bool Start(int browser_kind, int ie_major_version, Done done) = 0;
  // No `done` runs any more (the tool window goes).
  virtual void Stop() = 0;
};

// Port: starts a program or opens a document the shell's way (ShellExecute's "open"). An empty
// `program` opens `target` with its registered handler.
class ShellOpenPort {
 public:
  virtual ~ShellOpenPort() = default;
  virtual bool Open(std::string_view program, std::string_view target) = 0;
};

// Internet Explorer's context-menu entry and toolbar button (built with the browser
// integration): their start-up steps read the registry into their two check boxes.
class IeIntegrationSeam {
 public:
  virtual ~IeIntegrationSeam() = default;
  virtual void MenuEntryStartUp() = 0;
  virtual void ToolbarButtonStartUp() = 0;
};

// The updater (built with the browser integration): the check at the first showing, the launch
// from the "升级" label, and the swap of a waiting new copy at exit.
class UpdaterSeam {
 public:
  virtual ~UpdaterSeam() = default;
  virtual void UpdateCheck() = 0;
  virtual void StartUpdater() = 0;
  virtual void SwapUpdater() = 0;
};

}  // namespace tovanel::app
