/*
 * Drives the link panel's window. It feeds page HTML to the model, keeps fonts sized to the
 * window's DPI, and turns Windows messages into model calls for layout, hover, focus, clicks, the
 * wheel and the scroll bar, then repaints. The model holds the entries, layout, offset, focus and
 * hover. After a change to them, Relayout or ScrolledOrMoved brings the scroll bar, the painted
 * area and the hover back in line. Fonts must exist before Relayout, because layout measures text
 * with font_. The same entries reach screen readers through the AccessibleLinkList overrides,
 * backed by a LinkListAccessible made on the first client-object request.
 */
#include "app/link_panel_win.h"

#include <algorithm>
#include <cmath>

#include "app/dpi_win.h"
#include "app/link_panel_drawing_win.h"
#include "app/link_panel_texts.h"
#include "base/codepage_win.h"

namespace tovanel::app {
namespace {

using links::FocusMove;

// Sent to child windows after their top-level window moved to a monitor of another DPI
// (Windows 10 1607 and later; the MinGW headers for Windows 7 do not name it).
constexpr UINT kDpiChangedAfterParent = 0x02E3;

// The layout at 96 DPI; scaled to the window's.
constexpr links::LayoutMetrics kMetricsAt96{4, 4, 14};

}  // namespace

// Covers the case where WM_DESTROY never ran. After WM_DESTROY, accessible_ is already null and
// nothing happens here. Disconnect comes before the panel's one reference is released.
LinkPanel::~LinkPanel() {
  if (accessible_) {
    accessible_->Disconnect();
    accessible_->Release();
    accessible_ = nullptr;
  }
}

// dpi_ is set from the parent before creation and read again from the new window, which may report
// its own. MakeFonts must come before Relayout, which measures with font_. The window text is the
// panel's accessible name.
bool LinkPanel::Create(HWND parent, UINT_PTR id) {
  dpi_ = DpiOf(parent);
  if (!CreateBound({kClassName, CS_DBLCLKS},
                   {0, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_CLIPSIBLINGS,
                    Widen(link_panel_texts::kPanelName), 0, 0, 0, 0, parent, id}))
    return false;
  dpi_ = DpiOf(hwnd());
  MakeFonts();
  Relayout();
  return true;
}

// pressed_ is cleared because an index from the old page would point at a different link on the
// new one. Without a window only the model changes; Create lays it out later. Fonts are remade
// only when the page asks for another size. HoverAtCursor finds the link now under a pointer that
// did not move, and the reorder event tells screen readers that the children changed.
void LinkPanel::ShowPage(std::string_view utf8_html) {
  model_.SetPage(links::ReadLinkPage(utf8_html));
  pressed_ = -1;
  if (!hwnd()) return;
  if (model_.page().font_points != font_points_) MakeFonts();
  Relayout();
  HoverAtCursor();
  NotifyWinEvent(EVENT_OBJECT_REORDER, hwnd(), OBJID_CLIENT, CHILDID_SELF);
}

void LinkPanel::UpdateDpi() {
  if (!hwnd()) return;
  dpi_ = DpiOf(hwnd());
  MakeFonts();
  Relayout();
}

// Does nothing while on_before_navigate is unset. The views are copied into strings, so the
// handler may keep the request.
void LinkPanel::OpenAddress(std::string_view address, std::string_view target_frame) {
  if (on_before_navigate) on_before_navigate({std::string(address), std::string(target_frame)});
}

// Indices out of range, including -1 for no entry, are ignored. A listed link always goes out with
// an empty target frame.
void LinkPanel::Open(int entry) {
  if (entry < 0 || entry >= EntryCount()) return;
  const std::string& address = model_.entries()[size_t(entry)].address;
  // A link without an address leads nowhere (a drop without a source gives one).
  if (address.empty()) return;
  OpenAddress(address, "");
}

// Each 96-DPI value goes through ScaleTo with the window's current DPI.
links::LayoutMetrics LinkPanel::Metrics() const {
  return {ScaleTo(kMetricsAt96.margin_x, dpi_), ScaleTo(kMetricsAt96.margin_y, dpi_),
          ScaleTo(kMetricsAt96.list_indent, dpi_)};
}

// font_points_ records the size so ShowPage can tell when fonts must be remade. A negative
// lfHeight asks for the character height in pixels: points × DPI / 72. For example, 9 points at 96
// DPI gives 12, so lfHeight is -12. The underlined font is the same LOGFONT with only lfUnderline
// changed.
void LinkPanel::MakeFonts() {
  font_points_ = model_.page().font_points;
  LOGFONTW font{};
  font.lfHeight = -int(std::lround(font_points_ * dpi_ / 72.0));
  font.lfCharSet = GB2312_CHARSET;
  font.lfQuality = DEFAULT_QUALITY;
  lstrcpynW(font.lfFaceName, Widen(link_panel_texts::kFontFace).c_str(), LF_FACESIZE);
  font_.Reset(CreateFontIndirectW(&font));
  font.lfUnderline = TRUE;
  underlined_font_.Reset(CreateFontIndirectW(&font));
}

// Lays the model out for the full client width and height with the current font and metrics. The
// scroll range and a full repaint then follow the new layout.
void LinkPanel::Relayout() {
  RECT client{};
  GetClientRect(hwnd(), &client);
  GdiTextMeasure measure(font_.get());
  model_.LayOut(client.right, client.bottom, Metrics(), measure);
  UpdateScrollBar();
  InvalidateRect(hwnd(), nullptr, FALSE);
}

// nMax is content height minus one because the range is inclusive: a 500-pixel page spans 0..499.
// With nPage equal to the viewport height, the thumb fills the bar whenever the page fits.
// std::max keeps an empty page at 0.
void LinkPanel::UpdateScrollBar() {
  // The bar is always there, disabled while the page fits, so that the width of the page and
  // with it the wrapping never changes when the page grows.
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
  info.nMax = std::max(0, model_.layout().content_height - 1);
  info.nPage = UINT(model_.viewport_height());
  info.nPos = model_.offset();
  SetScrollInfo(hwnd(), SB_VERT, &info, TRUE);
}

// Runs after the offset changed: the thumb, the whole view and the hover all follow, since a still
// pointer may now be over another link.
void LinkPanel::ScrolledOrMoved() {
  UpdateScrollBar();
  InvalidateRect(hwnd(), nullptr, FALSE);
  HoverAtCursor();
}

// The pointer counts only when this window is the one at its screen point (not covered) and the
// point lies inside the client area. Otherwise HoverAt gets (-1,-1), a point outside the client
// area.
void LinkPanel::HoverAtCursor() {
  POINT cursor{};
  RECT client{};
  GetClientRect(hwnd(), &client);
  const bool inside = GetCursorPos(&cursor) && WindowFromPoint(cursor) == hwnd() &&
                      ScreenToClient(hwnd(), &cursor) && PtInRect(&client, cursor);
  HoverAt(inside ? cursor : POINT{-1, -1});
}

// The scroll bar is updated because SetFocus in the model may have scrolled. The MSAA child id is
// focus + 1, since id 0 (CHILDID_SELF) is the panel itself; a focus of -1 therefore reports the
// panel.
void LinkPanel::FocusChanged() {
  InvalidateRect(hwnd(), nullptr, FALSE);
  UpdateScrollBar();
  if (GetFocus() == hwnd())
    NotifyWinEvent(EVENT_OBJECT_FOCUS, hwnd(), OBJID_CLIENT, model_.focus() + 1);
}

// SetHover answers false when the link is unchanged, so moving within one link repaints nothing.
// Otherwise only the old and new links repaint, and either may be -1.
void LinkPanel::HoverAt(POINT client) {
  const int before = model_.hover();
  if (!model_.SetHover(model_.LinkAt(client.x, client.y))) return;
  InvalidateEntry(before);
  InvalidateEntry(model_.hover());
}

// -1 and indices past link_bounds are ignored. The box is in page coordinates until ToClient turns
// it into client ones.
void LinkPanel::InvalidateEntry(int entry) {
  if (entry < 0 || size_t(entry) >= model_.layout().link_bounds.size()) return;
  RECT rect = ToRect(model_.ToClient(model_.layout().link_bounds[size_t(entry)]));
  InflateRect(&rect, 1, 1);  // the focus rectangle
  InvalidateRect(hwnd(), &rect, FALSE);
}

// DrawLinkPage draws into the buffer's DC, covering the whole client area, with area as the part
// to redraw. The focus outline is 2 pixels scaled to the DPI, never fewer than 2.
void LinkPanel::Paint(HDC target, const RECT& area) {
  RECT client{};
  GetClientRect(hwnd(), &client);
  BackBuffer buffer(target, client.right, client.bottom);
  const PageLook look{font_.get(), underlined_font_.get(), std::max(2, ScaleTo(2, dpi_))};
  DrawLinkPage(buffer.dc(), model_, look, client, area, GetFocus() == hwnd());
}

std::wstring LinkPanel::EntryName(int entry) const {
  const links::LinkEntry& e = model_.entries()[size_t(entry)];
  return Widen(e.text.empty() ? e.address : e.text);  // a screen reader says something
}

std::wstring LinkPanel::EntryAddress(int entry) const {
  return Widen(model_.entries()[size_t(entry)].address);
}

// An empty box has no place on screen and gives false. Otherwise the client rectangle is mapped to
// screen coordinates as its two corner POINTs.
bool LinkPanel::EntryScreenRect(int entry, RECT& rect) const {
  const links::Box& bounds = model_.layout().link_bounds[size_t(entry)];
  if (bounds.Empty()) return false;
  rect = ToRect(model_.ToClient(bounds));
  MapWindowPoints(hwnd(), nullptr, reinterpret_cast<POINT*>(&rect), 2);
  return true;
}

// Any overlap with the viewport counts. For example, with a 300-pixel viewport, a box from 290 to
// 310 is in view.
bool LinkPanel::EntryInView(int entry) const {
  const links::Box box = model_.ToClient(model_.layout().link_bounds[size_t(entry)]);
  return !box.Empty() && box.bottom > 0 && box.top < model_.viewport_height();
}

int LinkPanel::EntryAtScreen(POINT point) const {
  ScreenToClient(hwnd(), &point);
  return model_.LinkAt(point.x, point.y);
}

void LinkPanel::OpenEntry(int entry) {
  Open(entry);
}

// The offset is taken before SetFocus, which may scroll to the entry, so a scroll can be detected
// and followed afterwards.
void LinkPanel::FocusEntry(int entry) {
  const int offset = model_.offset();
  model_.SetFocus(entry);
  if (GetFocus() != hwnd()) SetFocus(hwnd());  // WM_SETFOCUS keeps the entry
  FocusChanged();
  if (model_.offset() != offset) ScrolledOrMoved();
}

LRESULT LinkPanel::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    // A width change rewraps the page. A height change alone only resizes the viewport, which may
    // still move the offset (for example, growing at the end of the page), and then the whole view
    // repaints.
    case WM_SIZE: {
      const int width = LOWORD(lparam), height = HIWORD(lparam);
      const int offset = model_.offset();
      if (width != model_.layout_width()) {
        Relayout();
      } else {
        model_.SetViewportHeight(height);
        UpdateScrollBar();
      }
      if (model_.offset() != offset) InvalidateRect(hwnd(), nullptr, FALSE);
      return 0;
    }
    case kDpiChangedAfterParent:
      UpdateDpi();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // painting covers everything
    case WM_PAINT: {
      PAINTSTRUCT paint;
      if (HDC dc = BeginPaint(hwnd(), &paint)) {
        Paint(dc, paint.rcPaint);
        EndPaint(hwnd(), &paint);
      }
      return 0;
    }
    // wparam is the DC to draw into, and the whole client area is drawn.
    case WM_PRINTCLIENT: {
      RECT client{};
      GetClientRect(hwnd(), &client);
      Paint(reinterpret_cast<HDC>(wparam), client);
      return 0;
    }
    // The keyboard code decides which keys the dialog manager leaves to the panel.
    case WM_GETDLGCODE:
      return DialogCode(reinterpret_cast<const MSG*>(lparam));
    case WM_SETFOCUS: {
      // Tab into the panel starts at the first entry, Shift+Tab at the last; otherwise the
      // entry focused before (or the first) takes the focus again.
      if (GetKeyState(VK_TAB) < 0)
        model_.MoveFocus(GetKeyState(VK_SHIFT) < 0 ? FocusMove::kLast : FocusMove::kFirst);
      else if (model_.focus() < 0)
        model_.MoveFocus(FocusMove::kFirst);
      // FocusChanged draws the focus and tells screen readers; ScrolledOrMoved follows any scroll
      // that MoveFocus caused.
      FocusChanged();
      ScrolledOrMoved();
      return 0;
    }
    // Repaints to remove the focus mark. The model keeps its focus for the next WM_SETFOCUS.
    case WM_KILLFOCUS:
      InvalidateRect(hwnd(), nullptr, FALSE);
      return 0;
    case WM_KEYDOWN:
      OnKeyDown(wparam);
      return 0;
    // Leave tracking ends with each WM_MOUSELEAVE, so it is requested again on the next move.
    // Coordinates pass through short because they can be negative.
    case WM_MOUSEMOVE: {
      if (!tracking_leave_) {
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, hwnd(), 0};
        tracking_leave_ = TrackMouseEvent(&track) != FALSE;
      }
      HoverAt({static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))});
      return 0;
    }
    case WM_MOUSELEAVE:
      tracking_leave_ = false;
      HoverAt({-1, -1});
      return 0;
    // Only the panel's own client area is handled, with a hand over a link and the arrow
    // elsewhere. TRUE keeps the class cursor from being set. Everything else goes to Default.
    case WM_SETCURSOR:
      if (reinterpret_cast<HWND>(wparam) == hwnd() && LOWORD(lparam) == HTCLIENT) {
        POINT cursor{};
        GetCursorPos(&cursor);
        SetCursor(LoadCursorW(nullptr, EntryAtScreen(cursor) >= 0 ? IDC_HAND : IDC_ARROW));
        return TRUE;
      }
      break;
    // With CS_DBLCLKS a quick second press arrives as WM_LBUTTONDBLCLK; treating it as a press
    // lets each click count.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      const int entry =
          model_.LinkAt(static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam)));
      pressed_ = entry;
      // Capture makes sure the release arrives even when it happens outside the panel.
      if (entry >= 0) {
        model_.SetFocus(entry);
        SetCapture(hwnd());
      }
      if (GetFocus() != hwnd()) SetFocus(hwnd());
      FocusChanged();
      return 0;
    }
    // pressed_ is copied and cleared before ReleaseCapture, because ReleaseCapture sends
    // WM_CAPTURECHANGED, which would clear it too.
    case WM_LBUTTONUP: {
      const int pressed = pressed_;
      pressed_ = -1;
      if (GetCapture() == hwnd()) ReleaseCapture();
      // A click opens the link it started and ended on.
      if (pressed >= 0 && model_.LinkAt(static_cast<short>(LOWORD(lparam)),
                                        static_cast<short>(HIWORD(lparam))) == pressed)
        Open(pressed);
      return 0;
    }
    // The capture went elsewhere, so the press can no longer become a click.
    case WM_CAPTURECHANGED:
      pressed_ = -1;
      return 0;
    // lines stays 3 if the query fails. WHEEL_PAGESCROLL, which means a page per notch, is passed
    // to Wheel as -1.
    case WM_MOUSEWHEEL: {
      UINT lines = 3;
      SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
      const int per_notch = lines == WHEEL_PAGESCROLL ? -1 : int(lines);
      if (model_.Wheel(GET_WHEEL_DELTA_WPARAM(wparam), per_notch)) ScrolledOrMoved();
      return 0;
    }
    case WM_VSCROLL:
      OnVerticalScroll(LOWORD(wparam));
      return 0;
    // lparam holds the screen point, or -1,-1 when the menu was asked for from the keyboard.
    case WM_CONTEXTMENU:
      ShowContextMenu(lparam);
      return 0;
    // Only OBJID_CLIENT gets the list; other ids go to Default. The panel keeps one reference, and
    // LresultFromObject takes its own for the caller.
    case WM_GETOBJECT:
      if (DWORD(lparam) == DWORD(OBJID_CLIENT)) {
        if (!accessible_) accessible_ = new LinkListAccessible(*this);
        return LresultFromObject(__uuidof(IAccessible), wparam, accessible_);
      }
      break;
    // Disconnect runs while the window still exists. The break lets Default handle WM_DESTROY as
    // well.
    case WM_DESTROY:
      if (accessible_) {
        accessible_->Disconnect();
        accessible_->Release();
        accessible_ = nullptr;
      }
      break;
  }
  return Default(message, wparam, lparam);
}

}  // namespace tovanel::app
