// Window classes and the creation of the layouts' windows.
#include <set>

#include "layouts.h"
#include "tab.h"

namespace tovanel::testbrowser {
namespace {

// Height in pixels of every band strip; bands stack at the top of their parent.
constexpr int kBandHeight = 26;
// Marks a window that takes the parent's client area below the bands.
constexpr wchar_t kFillProperty[] = L"tovanel.fill";
constexpr wchar_t kBandProperty[] = L"tovanel.band";
// Set on a parent: the total height of the bands created in it so far, which is the top of the
// next band and of any fill window.
constexpr wchar_t kBandsHeightProperty[] = L"tovanel.bands";

// A parent with no bands has no property, so GetPropW gives null and the height is 0.
int BandsHeight(HWND parent) {
  return int(reinterpret_cast<INT_PTR>(GetPropW(parent, kBandsHeightProperty)));
}

// Run for each descendant on WM_SIZE. Fill windows stretch to the new width and to the height
// under the bands, bands keep their top and height and only widen, and other windows stay where
// they were placed.
BOOL CALLBACK ResizeChild(HWND child, LPARAM parent_value) {
  HWND parent = reinterpret_cast<HWND>(parent_value);
  if (GetParent(child) != parent) return TRUE;  // grandchildren follow their own parent
  RECT client;
  GetClientRect(parent, &client);
  if (GetPropW(child, kFillProperty)) {
    int top = BandsHeight(parent);
    // The height becomes 0 when the bands are taller than the client area.
    MoveWindow(child, 0, top, client.right, client.bottom > top ? client.bottom - top : 0, TRUE);
  } else if (GetPropW(child, kBandProperty)) {
    RECT r;
    GetWindowRect(child, &r);
    // The band's screen rectangle is mapped into parent coordinates so that it keeps its current
    // top.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    MoveWindow(child, 0, r.top, client.right, kBandHeight, TRUE);
  }
  return TRUE;
}

// The procedure of every window of the layouts except the page view: paints the background
// (strips show their title, so a screenshot shows the layout) and keeps children in place.
LRESULT CALLBACK LayoutWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_SIZE:
      EnumChildWindows(window, ResizeChild, reinterpret_cast<LPARAM>(window));
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      // Only bands draw their title, 6 pixels in from the left and centred vertically.
      if (GetPropW(window, kBandProperty)) {
        wchar_t title[256] = {};
        GetWindowTextW(window, title, 256);
        RECT r;
        GetClientRect(window, &r);
        r.left += 6;
        SetBkMode(dc, TRANSPARENT);
        DrawTextW(dc, title, -1, &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
      }
      EndPaint(window, &paint);
      return 0;
    }
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      // Only top-level windows are reported; their children go with them.
      if (!(GetWindowLongW(window, GWL_STYLE) & WS_CHILD)) TopLevelDestroyed(window);
      return 0;
    case WM_NCDESTROY:
      // The properties have to be removed before the window is gone; all three are removed whether
      // or not they were set.
      RemovePropW(window, kFillProperty);
      RemovePropW(window, kBandProperty);
      RemovePropW(window, kBandsHeightProperty);
      break;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

// Registers each class name once per process; the name is recorded even if RegisterClassExW
// failed, so it is not tried again.
void EnsureClass(const std::wstring& name) {
  static std::set<std::wstring> registered;
  if (registered.count(name)) return;
  // A name ending in "Internet Explorer_Server", whatever comes before it, is a page view: it gets
  // ViewWindowProc, redraws on every resize and has no background brush, because the view paints
  // every pixel itself.
  bool view = name.size() >= 24 && name.compare(name.size() - 24, 24, L"Internet Explorer_Server") == 0;
  WNDCLASSEXW wc = {};
  wc.cbSize = sizeof wc;
  wc.style = view ? (CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS) : 0;
  wc.lpfnWndProc = view ? ViewWindowProc : LayoutWindowProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
  // COLOR_BTNFACE + 1 is how Win32 names a system colour as a class brush.
  wc.hbrBackground = view ? nullptr : reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = name.c_str();
  RegisterClassExW(&wc);
  registered.insert(name);
}

}  // namespace

HWND WindowMaker::Create(HWND parent, const std::wstring& class_name, const std::wstring& title,
                         DWORD style, RECT place, bool fill) {
  EnsureClass(class_name);
  // place is read as left, top, width and height, not as corners, e.g. {0, 26, 800, 26} is a band
  // 800 wide and 26 high at y 26.
  HWND window = CreateWindowExW(0, class_name.c_str(), title.c_str(), style, place.left,
                                place.top, place.right, place.bottom, parent, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
  if (!window) return nullptr;
  if (fill) SetPropW(window, kFillProperty, reinterpret_cast<HANDLE>(1));
  if (style & WS_CHILD) {
    // New windows go first among their siblings; moving each to the bottom instead makes
    // the Z-order the order of creation.
    SetWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  return window;
}

HWND WindowMaker::TopLevel(const std::wstring& class_name, HWND owner) {
  static int opened = 0;
  // Each new top-level window is offset 30 pixels further, cycling through 8 positions from 40 to
  // 250 and then back to 40.
  int offset = 40 + 30 * (opened++ % 8);
  return Create(owner, class_name, L"", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE,
                {offset, offset, 960, 720}, false);
}

HWND WindowMaker::Band(HWND parent, const std::wstring& class_name, const std::wstring& title,
                       bool visible) {
  RECT client;
  GetClientRect(parent, &client);
  // A band goes under the existing bands and raises the recorded height by kBandHeight, e.g. the
  // third band sits at 52 and leaves 78.
  int top = BandsHeight(parent);
  HWND band = Create(parent, class_name, title, WS_CHILD | WS_CLIPCHILDREN | (visible ? WS_VISIBLE : 0),
                     {0, top, client.right, kBandHeight}, false);
  if (!band) return nullptr;
  SetPropW(band, kBandProperty, reinterpret_cast<HANDLE>(1));
  SetPropW(parent, kBandsHeightProperty, reinterpret_cast<HANDLE>(INT_PTR(top + kBandHeight)));
  return band;
}

// A fill window takes its top from the bands made so far, so it has to be created after them;
// later resizes keep it below them.
HWND WindowMaker::Fill(HWND parent, const std::wstring& class_name, const std::wstring& title,
                       bool visible) {
  RECT client;
  GetClientRect(parent, &client);
  int top = BandsHeight(parent);
  return Create(parent, class_name, title,
                WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | (visible ? WS_VISIBLE : 0),
                {0, top, client.right, client.bottom > top ? client.bottom - top : 0}, true);
}

HWND WindowMaker::Placed(HWND parent, const std::wstring& class_name, RECT place, bool visible) {
  return Create(parent, class_name, L"",
                WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | (visible ? WS_VISIBLE : 0), place,
                false);
}

HWND WindowMaker::MdiClient(HWND parent) {
  RECT client;
  GetClientRect(parent, &client);
  int top = BandsHeight(parent);
  // 0xFF00 is the first identifier MDI gives its child windows; no Window menu is given.
  CLIENTCREATESTRUCT mdi = {nullptr, 0xFF00};
  // MDIClient is a system class, so it is created directly rather than through Create, and the
  // fill mark and bottom Z-order are set by hand to match.
  HWND window = CreateWindowExW(WS_EX_CLIENTEDGE, L"MDIClient", nullptr,
                                WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE, 0, top, client.right,
                                client.bottom - top, parent, nullptr, GetModuleHandleW(nullptr),
                                &mdi);
  if (!window) return nullptr;
  SetPropW(window, kFillProperty, reinterpret_cast<HANDLE>(1));
  SetWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return window;
}

// Builds the chain a view lives in: an optional Shell Embedding, then Shell DocObject View, then
// the Internet Explorer_Server view, each filling its parent. Returns the innermost window, or
// null if any step fails.
HWND WindowMaker::ViewTail(HWND container, bool with_embedding) {
  HWND parent = container;
  if (with_embedding) parent = Fill(parent, Prefixed(L"Shell Embedding"));
  if (!parent) return nullptr;
  HWND view = Fill(parent, Prefixed(L"Shell DocObject View"));
  return view ? Fill(view, Prefixed(L"Internet Explorer_Server")) : nullptr;
}

}  // namespace tovanel::testbrowser
