/*
 * Tests the Windows link panel inside LinkPanelHost, with each test starting from kPage shown and
 * laid out. The tests reach the panel the ways users and tools do: MSAA calls from this process,
 * the e2ectl helper from another process, synthesized keys, pointer moves and clicks, the wheel
 * and scroll-bar messages, and direct context-menu calls. Entries have one-based MSAA child ids,
 * while the panel's model counts focus and hover from zero, so child 3 is model entry 2.
 * Navigation results are read from the host's recorded requests.
 */
#include <windows.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include <string>

#include "app_link_panel_host_win.h"
#include "app_process_win.h"
#include "base/codepage_win.h"

namespace tovanel::testing {
namespace {

using app::LinkPanel;

// A link page as the program writes it: the source line, then list items with Chinese and
// Latin links, one of them too long for one line of the panel.
const std::string kPage =
    "<html>\r\n<font style=\"font-size:10pt\">\r\n"
    "<a href=\"http://source.example/thread\">摘录网址</a><br><br>\r\n"
    "<li><a href=\"http://a.example/第一章.html\">第一章 开端</a>\r\n"
    "<li><a href=\"http://b.example/next?page=2&amp;x=1\">Next page</a>\r\n"
    "<li><a href=\"http://c.example/long\">一个很长很长的中文链接标题需要在面板里换行显示</a>\r\n"
    "</font>\r\n";

// kEntries lists kPage's links in page order, the source link first, with "&amp;" already decoded
// to "&". Child id n is kEntries[n - 1].
struct Entry {
  std::string name, value;
};
const Entry kEntries[] = {
    {"摘录网址", "http://source.example/thread"},
    {"第一章 开端", "http://a.example/第一章.html"},
    {"Next page", "http://b.example/next?page=2&x=1"},
    {"一个很长很长的中文链接标题需要在面板里换行显示", "http://c.example/long"},
};

// A page of `count` short links, one a line: taller than the panel.
std::string LongPage(int count) {
  // LongPage(40), for example, yields 40 entries with child ids 1 to 40, enough to overflow the
  // panel's height.
  std::string page = "<font style=\"font-size:10pt\">\r\n";
  for (int i = 0; i < count; ++i)
    page += "<li><a href=\"http://x.example/" + std::to_string(i) + "\">第" + std::to_string(i) +
            "页</a>\r\n";
  return page + "</font>\r\n";
}

// A VT_I4 variant holding a child id; 0 (CHILDID_SELF) addresses the panel itself.
VARIANT Child(long id) {
  VARIANT v;
  v.vt = VT_I4;
  v.lVal = id;
  return v;
}

std::string Name(IAccessible* accessible, long child) {
  BSTR name = nullptr;
  if (accessible->get_accName(Child(child), &name) != S_OK) return "<none>";
  std::string text = Narrow(name ? name : L"");
  SysFreeString(name);
  return text;
}

std::string Value(IAccessible* accessible, long child) {
  BSTR value = nullptr;
  if (accessible->get_accValue(Child(child), &value) != S_OK) return "<none>";
  std::string text = Narrow(value ? value : L"");
  SysFreeString(value);
  return text;
}

// Takes a pointer to a member function so one helper reads both role and state; gives -1 when the
// call fails or the result is not VT_I4.
long LongProperty(HRESULT (IAccessible::*get)(VARIANT, VARIANT*), IAccessible* accessible,
                  long child) {
  VARIANT out;
  VariantInit(&out);
  if ((accessible->*get)(Child(child), &out) != S_OK || out.vt != VT_I4) return -1;
  return out.lVal;
}

POINT Centre(const RECT& r) {
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

int ScrollPosition(HWND window) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_POS;
  GetScrollInfo(window, SB_VERT, &info);
  return info.nPos;
}

class LinkPanelWinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.ready());
    host.panel.ShowPage(kPage);
    // The condition holds at once, so this runs the queued messages one time and returns.
    host.PumpUntil([] { return true; });
  }
  // The last navigation's address, "" when none came.
  std::string LastAddress() const {
    return host.navigations.empty() ? "" : host.navigations.back().address;
  }
  LinkPanelHost host;
};

TEST_F(LinkPanelWinTest, ScreenReaderReadsTheEntries) {
  auto accessible = host.Accessible();
  ASSERT_TRUE(accessible);
  long count = 0;
  ASSERT_EQ(accessible->get_accChildCount(&count), S_OK);
  // Four children: the source link plus the three list items.
  ASSERT_EQ(count, 4);
  EXPECT_EQ(LongProperty(&IAccessible::get_accRole, accessible.get(), CHILDID_SELF),
            ROLE_SYSTEM_PANE);
  RECT client{};
  GetClientRect(host.panel.hwnd(), &client);
  MapWindowPoints(host.panel.hwnd(), nullptr, reinterpret_cast<POINT*>(&client), 2);
  // Starting at the client top means the first entry must also lie inside the panel vertically.
  int previous_bottom = client.top;
  for (long id = 1; id <= count; ++id) {
    SCOPED_TRACE("entry " + std::to_string(id));
    EXPECT_EQ(Name(accessible.get(), id), kEntries[id - 1].name);
    EXPECT_EQ(Value(accessible.get(), id), kEntries[id - 1].value);
    EXPECT_EQ(LongProperty(&IAccessible::get_accRole, accessible.get(), id), ROLE_SYSTEM_LINK);
    const long state = LongProperty(&IAccessible::get_accState, accessible.get(), id);
    EXPECT_EQ(state & (STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_LINKED),
              STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_LINKED);
    // Every entry lies inside the panel, below the one before.
    const RECT box = AccessibleLocation(accessible.get(), id);
    EXPECT_GE(box.left, client.left);
    EXPECT_LE(box.right, client.right);
    EXPECT_GE(box.top, previous_bottom);
    EXPECT_GT(box.bottom, box.top);
    previous_bottom = box.bottom;
    VARIANT hit;
    const POINT centre = Centre(box);
    // Hitting the centre of each reported box must give back that same entry, tying accLocation
    // and accHitTest together.
    ASSERT_EQ(accessible->accHitTest(centre.x, centre.y, &hit), S_OK);
    EXPECT_EQ(hit.lVal, id);
  }
  // The long Chinese title wraps: its box is at least two lines high, and no wider than the
  // panel.
  const RECT short_box = AccessibleLocation(accessible.get(), 2);
  const RECT long_box = AccessibleLocation(accessible.get(), 4);
  // Entry 2 fits on one line, so a box at least twice its height means the long title wrapped.
  EXPECT_GE(long_box.bottom - long_box.top, 2 * (short_box.bottom - short_box.top));
  BSTR action = nullptr;
  ASSERT_EQ(accessible->get_accDefaultAction(Child(3), &action), S_OK);
  EXPECT_EQ(Narrow(action), "打开");
  SysFreeString(action);
  // Names outside the list are refused.
  BSTR name = nullptr;
  // Only ids 1 to 4 exist; 5 is rejected and the out value stays null.
  EXPECT_EQ(accessible->get_accName(Child(5), &name), E_INVALIDARG);
  EXPECT_EQ(name, nullptr);
}

TEST_F(LinkPanelWinTest, ScreenReaderNavigatesFocusesAndOpens) {
  auto accessible = host.Accessible();
  ASSERT_TRUE(accessible);
  VARIANT next;
  ASSERT_EQ(accessible->accNavigate(NAVDIR_FIRSTCHILD, Child(CHILDID_SELF), &next), S_OK);
  EXPECT_EQ(next.lVal, 1);
  ASSERT_EQ(accessible->accNavigate(NAVDIR_NEXT, Child(3), &next), S_OK);
  EXPECT_EQ(next.lVal, 4);
  // S_FALSE, not an error, marks that there is no entry after the last.
  EXPECT_EQ(accessible->accNavigate(NAVDIR_NEXT, Child(4), &next), S_FALSE);

  ASSERT_EQ(accessible->accSelect(SELFLAG_TAKEFOCUS, Child(3)), S_OK);
  ASSERT_TRUE(host.PumpUntil([&] { return GetFocus() == host.panel.hwnd(); }));
  // Taking focus on child 3 puts the model's zero-based focus on entry 2.
  EXPECT_EQ(host.panel.model().focus(), 2);
  VARIANT focused;
  ASSERT_EQ(accessible->get_accFocus(&focused), S_OK);
  EXPECT_EQ(focused.lVal, 3);
  EXPECT_TRUE(LongProperty(&IAccessible::get_accState, accessible.get(), 3) & STATE_SYSTEM_FOCUSED);
  EXPECT_FALSE(LongProperty(&IAccessible::get_accState, accessible.get(), 2) &
               STATE_SYSTEM_FOCUSED);

  ASSERT_EQ(accessible->accDoDefaultAction(Child(2)), S_OK);
  // The navigation is already recorded when accDoDefaultAction returns, with no pumping in
  // between.
  ASSERT_EQ(host.navigations.size(), 1u);
  EXPECT_EQ(host.navigations[0].address, "http://a.example/第一章.html");
  EXPECT_EQ(host.navigations[0].target_frame, "");
}

TEST_F(LinkPanelWinTest, AnotherProcessReadsAndOpensTheEntries) {
  // The helper takes the window handle as "hwnd:" followed by its decimal value.
  const std::wstring panel =
      L"hwnd:" + std::to_wstring(reinterpret_cast<UINT_PTR>(host.panel.hwnd()));
  auto listing = RunE2ectl(host, L"panel-links " + panel);
  ASSERT_TRUE(listing);
  EXPECT_EQ(listing->exit_code, 0u) << listing->output;
  std::string expected;
  // The listing ends every line, the last one included, with "\r\n".
  for (const Entry& entry : kEntries) expected += entry.name + "\t" + entry.value + "\r\n";
  EXPECT_EQ(listing->output, expected);

  // The tool also finds the panel inside its top-level window.
  const std::wstring top = L"hwnd:" + std::to_wstring(reinterpret_cast<UINT_PTR>(host.window()));
  // "3" is the one-based child id, so the tool opens the "Next page" link.
  auto opened = RunE2ectl(host, L"panel-open " + top + L" 3");
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->exit_code, 0u) << opened->output;
  ASSERT_TRUE(host.PumpUntil([&] { return !host.navigations.empty(); }));
  EXPECT_EQ(LastAddress(), "http://b.example/next?page=2&x=1");
}

TEST_F(LinkPanelWinTest, KeyboardMovesBetweenLinksAndEnterOpens) {
  // Names whichever of the three windows has the focus, or "other".
  auto focus_name = [&] {
    HWND f = GetFocus();
    return f == host.before()       ? "before"
           : f == host.panel.hwnd() ? "panel"
           : f == host.after()      ? "after"
                                    : "other";
  };
  struct Case {
    const char* what;
    Key key;
    // The entry field is the model's zero-based focus, not an MSAA id.
    const char* focus;  // the window with the focus afterwards
    int entry;          // the panel's focused entry afterwards
  } steps[] = {
      {"Tab into the panel", {VK_TAB}, "panel", 0},
      {"Tab to the next link", {VK_TAB}, "panel", 1},
      {"Down", {VK_DOWN}, "panel", 2},
      {"Right", {VK_RIGHT}, "panel", 3},
      {"Down at the last", {VK_DOWN}, "panel", 3},
      {"Up", {VK_UP}, "panel", 2},
      {"Left", {VK_LEFT}, "panel", 1},
      {"Shift+Tab back", {VK_TAB, true}, "panel", 0},
      {"Shift+Tab out of the panel", {VK_TAB, true}, "before", 0},
      {"Tab in again starts at the first", {VK_TAB}, "panel", 0},
      {"End", {VK_END}, "panel", 3},
      {"Tab out after the last", {VK_TAB}, "after", 3},
      {"Shift+Tab in starts at the last", {VK_TAB, true}, "panel", 3},
      {"Home", {VK_HOME}, "panel", 0},
  };
  ASSERT_EQ(focus_name(), std::string("before"));
  for (const Case& step : steps) {
    SCOPED_TRACE(step.what);
    ASSERT_TRUE(PressKeys({step.key}));
    // GetKeyState >= 0 also waits until Shift is released, so a Shift+Tab step cannot leak Shift
    // into the next key.
    EXPECT_TRUE(host.PumpUntil([&] {
      return focus_name() == std::string(step.focus) && host.panel.model().focus() == step.entry &&
             GetKeyState(VK_SHIFT) >= 0;
    }));
  }
  EXPECT_TRUE(host.navigations.empty());
  // After Home the focus is on entry 0; Down moves it to 1, and Enter opens that link, the first
  // chapter.
  ASSERT_TRUE(PressKeys({{VK_DOWN}, {VK_RETURN}}));
  ASSERT_TRUE(host.PumpUntil([&] { return !host.navigations.empty(); }));
  EXPECT_EQ(LastAddress(), "http://a.example/第一章.html");
  EXPECT_EQ(host.navigations.back().target_frame, "");
}

TEST_F(LinkPanelWinTest, ClickingALinkOpensItAndHoverShowsAHand) {
  auto accessible = host.Accessible();
  ASSERT_TRUE(accessible);
  // Child 3 is "Next page", which the model counts as hover 2.
  const RECT box = AccessibleLocation(accessible.get(), 3);
  ASSERT_TRUE(MovePointerTo(Centre(box)));
  ASSERT_TRUE(host.PumpUntil([&] { return host.panel.model().hover() == 2; }));
  EXPECT_TRUE(LongProperty(&IAccessible::get_accState, accessible.get(), 3) &
              STATE_SYSTEM_HOTTRACKED);
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_HAND));
  ASSERT_TRUE(ClickAt(Centre(box)));
  ASSERT_TRUE(host.PumpUntil([&] { return !host.navigations.empty(); }));
  EXPECT_EQ(LastAddress(), "http://b.example/next?page=2&x=1");
  EXPECT_EQ(host.panel.model().focus(), 2);  // the clicked link has the focus
  // Between the links: the arrow, and a click opens nothing.
  const RECT next = AccessibleLocation(accessible.get(), 4);
  // A point 10 pixels right of the short Latin link's box. The ASSERT checks it still lies within
  // the long entry's width, so it is inside the list area but on no link.
  const POINT gap{box.right + 10, (box.top + box.bottom) / 2};
  ASSERT_LT(gap.x, next.right);
  ASSERT_TRUE(ClickAt(gap));
  // -1 is the model's value for no entry under the pointer.
  ASSERT_TRUE(host.PumpUntil([&] { return host.panel.model().hover() == -1; }));
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));
  EXPECT_EQ(host.navigations.size(), 1u);
}

TEST_F(LinkPanelWinTest, WheelAndScrollBarScroll) {
  host.panel.ShowPage(LongPage(40));
  auto accessible = host.Accessible();
  ASSERT_TRUE(accessible);
  const RECT first = AccessibleLocation(accessible.get(), 1);
  // With 40 entries the first starts in view and the last is marked off-screen.
  EXPECT_FALSE(LongProperty(&IAccessible::get_accState, accessible.get(), 1) &
               STATE_SYSTEM_OFFSCREEN);
  EXPECT_TRUE(LongProperty(&IAccessible::get_accState, accessible.get(), 40) &
              STATE_SYSTEM_OFFSCREEN);
  // The wheel is sent with focus on the panel and the pointer over the first entry.
  SetFocus(host.panel.hwnd());
  ASSERT_TRUE(MovePointerTo(Centre(first)));
  ASSERT_TRUE(TurnWheel(-WHEEL_DELTA));  // towards the user: down the page
  ASSERT_TRUE(host.PumpUntil([&] { return ScrollPosition(host.panel.hwnd()) > 0; }));
  const int offset = host.panel.model().offset();
  // The scroll bar position and the model's offset are kept equal, in pixels.
  EXPECT_EQ(ScrollPosition(host.panel.hwnd()), offset);
  // The entries moved up by as much.
  const RECT moved = AccessibleLocation(accessible.get(), 1);
  // Every entry moves up by exactly the offset, as the first entry's box shows.
  EXPECT_EQ(moved.top, first.top - offset);
  ASSERT_TRUE(TurnWheel(WHEEL_DELTA));
  ASSERT_TRUE(host.PumpUntil([&] { return ScrollPosition(host.panel.hwnd()) == 0; }));

  SendMessageW(host.panel.hwnd(), WM_VSCROLL, SB_PAGEDOWN, 0);
  const int page = ScrollPosition(host.panel.hwnd());
  RECT client{};
  GetClientRect(host.panel.hwnd(), &client);
  // A page-down step moves by more than half and less than all of the client height.
  EXPECT_GT(page, client.bottom / 2);
  EXPECT_LT(page, client.bottom);
  SendMessageW(host.panel.hwnd(), WM_VSCROLL, SB_BOTTOM, 0);
  // SB_BOTTOM goes to the model's max_offset, which brings the last entry on screen.
  EXPECT_EQ(ScrollPosition(host.panel.hwnd()), host.panel.model().max_offset());
  EXPECT_FALSE(LongProperty(&IAccessible::get_accState, accessible.get(), 40) &
               STATE_SYSTEM_OFFSCREEN);
  // The keyboard keeps the focused link in view.
  SendMessageW(host.panel.hwnd(), WM_KEYDOWN, VK_HOME, 0);
  EXPECT_EQ(ScrollPosition(host.panel.hwnd()), 0);
}

TEST_F(LinkPanelWinTest, CopyCommandsPutTextOnTheClipboard) {
  auto accessible = host.Accessible();
  ASSERT_TRUE(accessible);
  POINT over_link = Centre(AccessibleLocation(accessible.get(), 2));
  // MenuAt takes client coordinates, so the screen point from MSAA is converted first.
  ScreenToClient(host.panel.hwnd(), &over_link);
  const LinkPanel::ContextMenu menu = host.panel.MenuAt(&over_link);
  EXPECT_EQ(menu.entry, 1);
  EXPECT_TRUE(menu.copy_address);
  EXPECT_TRUE(menu.copy_all_links);
  ASSERT_TRUE(host.panel.RunMenuCommand(LinkPanel::MenuCommand::kCopyAddress, menu.entry));
  EXPECT_EQ(ClipboardText(), "http://a.example/第一章.html");

  // Unlike the e2ectl listing, the copied text has no line end after the last entry.
  ASSERT_TRUE(host.panel.RunMenuCommand(LinkPanel::MenuCommand::kCopyAllLinks, -1));
  EXPECT_EQ(ClipboardText(),
            "摘录网址\thttp://source.example/thread\r\n"
            "第一章 开端\thttp://a.example/第一章.html\r\n"
            "Next page\thttp://b.example/next?page=2&x=1\r\n"
            "一个很长很长的中文链接标题需要在面板里换行显示\thttp://c.example/long");

  // From the keyboard the menu is about the focused entry.
  ASSERT_EQ(accessible->accSelect(SELFLAG_TAKEFOCUS, Child(4)), S_OK);
  // A null point stands for a menu opened from the keyboard, so it refers to the focused entry:
  // child 4, model entry 3.
  EXPECT_EQ(host.panel.MenuAt(nullptr).entry, 3);
  ASSERT_TRUE(host.panel.RunMenuCommand(LinkPanel::MenuCommand::kCopyAddress, 3));
  EXPECT_EQ(ClipboardText(), "http://c.example/long");

  // Away from the links only "copy all" is offered; an empty page offers nothing.
  POINT nowhere{2, 2};
  EXPECT_FALSE(host.panel.MenuAt(&nowhere).copy_address);
  // Copying an address needs an entry; -1 refuses it.
  EXPECT_FALSE(host.panel.RunMenuCommand(LinkPanel::MenuCommand::kCopyAddress, -1));
  host.panel.ShowPage("");
  EXPECT_FALSE(host.panel.MenuAt(&nowhere).copy_all_links);
  EXPECT_FALSE(host.panel.RunMenuCommand(LinkPanel::MenuCommand::kCopyAllLinks, -1));
}

TEST_F(LinkPanelWinTest, OpenAllAndSaveAsRunTheirHandlersWhileThereAreLinks) {
  int opened = 0, saved = 0;
  POINT nowhere{2, 2};
  // Without handlers the two entries are greyed and do nothing.
  LinkPanel::ContextMenu menu = host.panel.MenuAt(&nowhere);
  EXPECT_FALSE(menu.open_all);
  EXPECT_FALSE(menu.save_as);
  EXPECT_FALSE(host.panel.RunMenuCommand(LinkPanel::MenuCommand::kOpenAll, -1));

  host.panel.on_open_all = [&] { ++opened; };
  host.panel.on_save_as = [&] { ++saved; };
  menu = host.panel.MenuAt(&nowhere);
  EXPECT_TRUE(menu.open_all);
  EXPECT_TRUE(menu.save_as);
  EXPECT_TRUE(host.panel.RunMenuCommand(LinkPanel::MenuCommand::kOpenAll, -1));
  EXPECT_TRUE(host.panel.RunMenuCommand(LinkPanel::MenuCommand::kSaveAs, -1));
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(saved, 1);

  // They follow the program's collection, as "copy all" does.
  std::string collected;
  // Once all_links_text is set, its result decides whether links exist; an empty string turns both
  // commands off.
  host.panel.all_links_text = [&] { return collected; };
  menu = host.panel.MenuAt(&nowhere);
  EXPECT_FALSE(menu.open_all);
  EXPECT_FALSE(menu.save_as);
  EXPECT_FALSE(host.panel.RunMenuCommand(LinkPanel::MenuCommand::kOpenAll, -1));
  EXPECT_FALSE(host.panel.RunMenuCommand(LinkPanel::MenuCommand::kSaveAs, -1));
  collected = "one\thttp://a/1";
  // With text collected the commands come back. Only save-as runs, so opened stays 1 and saved
  // reaches 2.
  EXPECT_TRUE(host.panel.MenuAt(&nowhere).open_all);
  EXPECT_TRUE(host.panel.RunMenuCommand(LinkPanel::MenuCommand::kSaveAs, -1));
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(saved, 2);
}

TEST_F(LinkPanelWinTest, OpenAddressRaisesTheEventWithItsFrame) {
  // OpenAddress raises the same event as a click, passing the target frame through unchanged.
  host.panel.OpenAddress("http://about.example/", "_blank");
  ASSERT_EQ(host.navigations.size(), 1u);
  EXPECT_EQ(host.navigations[0].address, "http://about.example/");
  EXPECT_EQ(host.navigations[0].target_frame, "_blank");
}

TEST_F(LinkPanelWinTest, AScreenReaderHoldingThePanelAfterItWentGetsAnError) {
  auto accessible = host.Accessible();
  ASSERT_TRUE(accessible);
  // The MSAA object outlives the window. After DestroyWindow each call returns
  // CO_E_OBJNOTCONNECTED and opens nothing.
  DestroyWindow(host.panel.hwnd());
  long count = 0;
  EXPECT_EQ(accessible->get_accChildCount(&count), CO_E_OBJNOTCONNECTED);
  EXPECT_EQ(accessible->accDoDefaultAction(Child(1)), CO_E_OBJNOTCONNECTED);
  EXPECT_TRUE(host.navigations.empty());
}

}  // namespace
}  // namespace tovanel::testing
