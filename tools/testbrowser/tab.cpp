/*
 * Ties one tab's view window to its top Browser. The constructor stores the Tab pointer in the
 * view window's user data, where ViewWindowProc looks it up for every message, and the destructor
 * clears it if the window still exists. Browser notifications arrive through the BrowserSite
 * methods and repaint the view. Paint draws off screen and rebuilds the link rectangles that Click
 * then tests, and navigations posted as kNavigateMessage carry a heap PendingNavigation that the
 * procedure takes ownership of.
 */
#include "tab.h"

#include <oleacc.h>
#include <windowsx.h>

#include "call_count.h"
#include "document.h"
#include "frame.h"
#include "shell_windows.h"

namespace tovanel::testbrowser {
namespace {

// Clears the browser and, recursively, every frame's browser, so no nested page stays drawn as
// selected.
void ClearSelections(Browser& browser) {
  browser.ClearSelection();
  if (Ref<Document> document = browser.document())
    for (const auto& frame : document->frames()) ClearSelections(*frame);
}

}  // namespace

Tab::Tab(Frame& frame, TabWindows windows, const Services& services)
    : frame_(frame), windows_(windows) {
  browser_ = MakeRef<Browser>(services, this, Ref<Browser>(), 0);
  SetWindowLongPtrW(windows_.server, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  // Only layouts that ask for it register; a null result just leaves the tab unlisted.
  if (frame_.layout().in_shell_windows)
    shell_entry_ = ShellWindowsEntry::Register(static_cast<IWebBrowser2*>(browser_.get()),
                                               TopWindow());
}

Tab::~Tab() {
  if (IsWindow(windows_.server)) SetWindowLongPtrW(windows_.server, GWLP_USERDATA, 0);
}

void Tab::Open(const std::string& address) { browser_->NavigateNow(address); }

void Tab::Closing() { shell_entry_.reset(); }

HWND Tab::TopWindow() const { return frame_.top(); }

void Tab::PageChanged(Browser& browser) {
  // The title and the shell list follow only the top browser; a change in a frame only repaints.
  if (&browser == browser_.get()) {
    if (frame_.IsCurrent(*this)) frame_.UpdateTitle();
    if (shell_entry_) shell_entry_->Navigated(browser.address());
  }
  InvalidateRect(windows_.server, nullptr, FALSE);
}

void Tab::SelectionChanged(Browser&) {
  ClearSelections(*browser_);
  InvalidateRect(windows_.server, nullptr, FALSE);
}

void Tab::OpenInNewTab(const std::string& address) {
  // Layouts with one window per page open a new top-level window through the app rather than a tab
  // in this frame.
  if (frame_.layout().one_window_per_page) {
    frame_.app().OpenPage(address);
  } else {
    frame_.AddTab(address);
  }
}

LRESULT Tab::HandOutDocument(WPARAM wparam) {
  Ref<Document> document = browser_->document();
  if (!document) return 0;
  CallCount::DocumentHandedOut();
  LRESULT result = LresultFromObject(__uuidof(IHTMLDocument2), wparam,
                                     static_cast<IHTMLDocument2*>(document.get()));
  // LresultFromObject returns a positive value on success and a negative error code otherwise;
  // only success is reported.
  if (result > 0) Hang().DocumentHandedOut();
  return result;
}

void Tab::Paint(HDC dc) {
  RECT client;
  GetClientRect(windows_.server, &client);
  // Drawing into a memory bitmap and copying it in one BitBlt keeps the window from flickering;
  // WM_ERASEBKGND is swallowed for the same reason.
  HDC memory = CreateCompatibleDC(dc);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, client.right, client.bottom);
  HGDIOBJ old = SelectObject(memory, bitmap);
  // The hit list is rebuilt on every paint, so it matches what is on screen.
  hits_.clear();
  PaintPage(memory, client, *browser_, scroll_, hits_);
  BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
}

void Tab::Click(POINT at) {
  ClearSelections(*browser_);
  InvalidateRect(windows_.server, nullptr, FALSE);
  // The first recorded rectangle that contains the point wins.
  for (const LinkHit& hit : hits_) {
    if (PtInRect(&hit.rect, at)) {
      Ref<Document> document = hit.document;  // the click may change hits_
      document->ClickLink(hit.link);
      return;
    }
  }
}

void Tab::Scroll(int pixels) {
  // Scrolling is clamped at the top; there is no limit at the bottom.
  scroll_ = scroll_ + pixels < 0 ? 0 : scroll_ + pixels;
  InvalidateRect(windows_.server, nullptr, FALSE);
}

LRESULT CALLBACK ViewWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // Registered messages get their numbers at run time, so they are looked up once and tested
  // before the switch.
  static const UINT get_object = RegisterWindowMessageW(L"WM_HTML_GETOBJECT");
  static const UINT call_count = RegisterWindowMessageW(CallCount::kMessageName);
  try {
    auto* tab = reinterpret_cast<Tab*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == get_object) return tab ? tab->HandOutDocument(wparam) : 0;
    if (message == call_count) {
      const long served = CallCount::Served();
      // A wparam of 1 also writes the count to the log.
      if (wparam == 1 && tab) tab->browser().services().log->Write("calls", std::to_string(served));
      return LRESULT(served);
    }
    switch (message) {
      case kNavigateMessage: {
        // The unique_ptr takes ownership of the posted object, so it is deleted however the
        // navigation ends, even if it throws.
        std::unique_ptr<PendingNavigation> pending(reinterpret_cast<PendingNavigation*>(lparam));
        if (pending) pending->browser->NavigateNow(pending->address);
        return 0;
      }
      case WM_ERASEBKGND:
        return 1;
      case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        if (tab) tab->Paint(dc);
        EndPaint(window, &paint);
        return 0;
      }
      case WM_LBUTTONDOWN:
        SetFocus(window);
        return 0;
      case WM_LBUTTONUP:
        if (tab) tab->Click({GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
        return 0;
      case WM_MOUSEWHEEL:
        // One notch (WHEEL_DELTA) scrolls 60 pixels, upward for a positive delta, e.g. a delta of
        // 240 gives -120.
        if (tab) tab->Scroll(-GET_WHEEL_DELTA_WPARAM(wparam) / WHEEL_DELTA * 60);
        return 0;
      case WM_KEYDOWN:
        // Down arrow scrolls 40 pixels and Page Down or Space 400; the up keys below move back by
        // the same amounts.
        if (tab && (wparam == VK_NEXT || wparam == VK_DOWN || wparam == VK_SPACE))
          tab->Scroll(wparam == VK_DOWN ? 40 : 400);
        if (tab && (wparam == VK_PRIOR || wparam == VK_UP))
          tab->Scroll(wparam == VK_UP ? -40 : -400);
        // Home scrolls by a huge negative amount, which Scroll clamps to 0.
        if (tab && wparam == VK_HOME) tab->Scroll(-1 << 30);
        return 0;
    }
  } catch (...) {
    // Nothing may leave a window procedure; a failed navigation leaves the old page.
  }
  // Messages not handled above, and any whose handling threw, go to the default procedure.
  return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace tovanel::testbrowser
