#pragma once
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "browser.h"
#include "layouts.h"
#include "painter.h"

namespace tovanel::testbrowser {

class Frame;
class ShellWindowsEntry;

// One tab: its windows and its top browser object. The view window ("Internet Explorer_Server")
// hands the document out on WM_HTML_GETOBJECT, carries out posted navigations, and draws.
class Tab final : public BrowserSite {
 public:
  Tab(Frame& frame, TabWindows windows, const Services& services);
  ~Tab() override;

  void Open(const std::string& address);
  // The window is going: leave the shell windows list while everything is still in place.
  void Closing();
  HWND container() const { return windows_.container; }
  Browser& browser() const { return *browser_; }

  // BrowserSite
  HWND TopWindow() const override;
  HWND ViewWindow() const override { return windows_.server; }
  void PageChanged(Browser& browser) override;
  void SelectionChanged(Browser& browser) override;
  void OpenInNewTab(const std::string& address) override;

  // The view window's work.
  LRESULT HandOutDocument(WPARAM wparam);
  void Paint(HDC dc);
  void Click(POINT at);
  void Scroll(int pixels);

 private:
  Frame& frame_;
  TabWindows windows_;
  Ref<Browser> browser_;
  std::vector<LinkHit> hits_;  // where the links were drawn last
  int scroll_ = 0;
  std::unique_ptr<ShellWindowsEntry> shell_entry_;
};

// The procedure of the view windows.
LRESULT CALLBACK ViewWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// Told by the layouts' window procedure when a top-level window goes.
void TopLevelDestroyed(HWND window);

}  // namespace tovanel::testbrowser
