#pragma once
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "layouts.h"
#include "tab.h"

namespace tovanel::testbrowser {

class App;

// One top-level browser window of the chosen layout, with its tabs. The current tab is the
// one shown; the others exist as hidden (or, for placed layouts, far off) windows.
class Frame {
 public:
  Frame(App& app, const Layout& layout);
  HWND top() const { return top_; }
  const Layout& layout() const { return layout_; }
  App& app() const { return app_; }

  // Opens a tab at `address` and makes it the current one.
  Tab& AddTab(const std::string& address);
  void SetCurrent(size_t index);
  void NextTab() { SetCurrent(tabs_.empty() ? 0 : (current_ + 1) % tabs_.size()); }
  bool IsCurrent(const Tab& tab) const {
    return current_ < tabs_.size() && tabs_[current_].get() == &tab;
  }
  // The top window's title follows the current tab's page.
  void UpdateTitle();
  void Closing() {
    for (auto& tab : tabs_) tab->Closing();
  }

 private:
  void PutFirstAmongTabs(HWND container);

  App& app_;
  const Layout& layout_;
  WindowMaker maker_;
  HWND top_ = nullptr;
  HWND tab_parent_ = nullptr;
  std::vector<std::unique_ptr<Tab>> tabs_;
  size_t current_ = 0;
};

// The program: the layout, what the browsers share, and the open frames.
class App {
 public:
  App(Layout layout, Services services) : layout_(std::move(layout)), services_(services) {}
  // Opens a page: another tab of the last window, or a window of its own where the layout has
  // no tabs (or no window is open yet).
  void OpenPage(const std::string& address);
  Frame* FrameOf(HWND top) const;
  void Closed(HWND top);
  const Services& services() const { return services_; }

 private:
  Layout layout_;
  Services services_;
  std::vector<std::unique_ptr<Frame>> frames_;
};

App*& TheApp();  // the one the window procedures report to

}  // namespace tovanel::testbrowser
