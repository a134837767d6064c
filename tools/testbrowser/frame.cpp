#include "frame.h"

namespace tovanel::testbrowser {

App*& TheApp() {
  static App* app = nullptr;
  return app;
}

void TopLevelDestroyed(HWND window) {
  if (App* app = TheApp()) app->Closed(window);
}

Frame::Frame(App& app, const Layout& layout) : app_(app), layout_(layout), maker_(layout.prefix) {
  top_ = layout_.make_frame(maker_, tab_parent_);
}

Tab& Frame::AddTab(const std::string& address) {
  TabWindows windows = layout_.make_tab(maker_, tab_parent_);
  tabs_.push_back(std::make_unique<Tab>(*this, windows, app_.services()));
  Tab& tab = *tabs_.back();
  SetCurrent(tabs_.size() - 1);
  tab.Open(address);
  return tab;
}

void Frame::PutFirstAmongTabs(HWND container) {
  // The current tab goes before the first other tab in Z-order; any other windows in front
  // of the tabs (tool bars and panels a route passes over) stay in front of it.
  HWND first = nullptr;
  for (HWND w = GetWindow(container, GW_HWNDFIRST); w && !first; w = GetWindow(w, GW_HWNDNEXT)) {
    for (const auto& tab : tabs_)
      if (tab->container() == w) first = w;
  }
  if (!first || first == container) return;
  HWND before = GetWindow(first, GW_HWNDPREV);
  SetWindowPos(container, before ? before : HWND_TOP, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Frame::SetCurrent(size_t index) {
  if (index >= tabs_.size()) return;
  current_ = index;
  for (size_t i = 0; i < tabs_.size(); ++i) {
    HWND container = tabs_[i]->container();
    bool current = i == index;
    if (layout_.place_tabs) {
      // Placed tabs: the current one inside the window, the others far off to the left.
      RECT r;
      GetWindowRect(container, &r);
      MapWindowPoints(nullptr, tab_parent_, reinterpret_cast<POINT*>(&r), 2);
      SetWindowPos(container, nullptr, current ? layout_.current_left : -20000, r.top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ShowWindow(container, current && !layout_.hide_every_tab ? SW_SHOWNA : SW_HIDE);
  }
  if (layout_.raise_current) PutFirstAmongTabs(tabs_[index]->container());
  UpdateTitle();
}

void Frame::UpdateTitle() {
  if (current_ >= tabs_.size()) return;
  std::wstring title = ToWide(tabs_[current_]->browser().Title()) + layout_.title_suffix;
  SetWindowTextW(top_, title.c_str());
}

void App::OpenPage(const std::string& address) {
  if (frames_.empty() || layout_.one_window_per_page) {
    frames_.push_back(std::make_unique<Frame>(*this, layout_));
    HWND top = frames_.back()->top();
    // Wine does not raise a window that is merely activated.
    SetWindowPos(top, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(top);
  }
  frames_.back()->AddTab(address);
}

Frame* App::FrameOf(HWND top) const {
  for (const auto& frame : frames_)
    if (frame->top() == top) return frame.get();
  return nullptr;
}

void App::Closed(HWND gone) {
  // The frames stay (callers in other processes may still hold their browser objects); the
  // program ends when no browser window is left.
  if (Frame* frame = FrameOf(gone)) frame->Closing();
  for (const auto& frame : frames_)
    if (frame->top() != gone && IsWindow(frame->top())) return;
  PostQuitMessage(0);
}

}  // namespace tovanel::testbrowser
