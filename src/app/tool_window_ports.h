#pragma once
#include <functional>
#include <string_view>

// The ports through which the tool window reaches the screen, and the seams where features that
// are built separately (About picture, link views, drop target, Internet Explorer integration,
// updater) join the window's creation, showing and closing.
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

// The two embedded views: the link panel and the hidden view that parses dropped HTML (built with
// link collection). They open "about:blank" at creation.
class LinkViewsSeam {
 public:
  virtual ~LinkViewsSeam() = default;
  virtual void OpenBlankPages() = 0;
};

// The drop target on the top bar (built with link collection).
class DropTargetSeam {
 public:
  virtual ~DropTargetSeam() = default;
  virtual void Register() = 0;
  virtual void Revoke() = 0;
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

// Stands in for the features above until they are built: every step does nothing (no views, no
// drop target). Nothing is pretended: the controls those features would set stay as the
// window's layout has them.
class AbsentFeatures final : public LinkViewsSeam, public DropTargetSeam {
 public:
  void OpenBlankPages() override {}
  void Register() override {}
  void Revoke() override {}
};

}  // namespace tovanel::app
