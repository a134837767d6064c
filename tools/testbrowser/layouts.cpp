// The window layouts of the browser kinds: the classes, titles, visibility, order and
// placement that each kind's discovery route looks for, and nothing it does not.
#include "layouts.h"

#include <vector>

namespace tovanel::testbrowser {
namespace {

using Frame = std::function<HWND(WindowMaker&, HWND&)>;
using TabMaker = std::function<TabWindows(WindowMaker&, HWND)>;

// A tab whose container holds the view tail directly: container class -> [Shell Embedding]
// -> Shell DocObject View -> Internet Explorer_Server.
TabMaker SimpleTab(std::wstring container_class, std::wstring title, bool with_embedding) {
  return [=](WindowMaker& make, HWND parent) {
    TabWindows tab;
    tab.container = make.Fill(parent, container_class, title);
    tab.server = make.ViewTail(tab.container, with_embedding);
    return tab;
  };
}

// A tab two windows deep before the view tail: outer -> inner -> tail.
TabMaker NestedTab(std::wstring outer_class, std::wstring inner_class, bool with_embedding) {
  return [=](WindowMaker& make, HWND parent) {
    TabWindows tab;
    tab.container = make.Fill(parent, outer_class);
    tab.server = make.ViewTail(make.Fill(tab.container, inner_class), with_embedding);
    return tab;
  };
}

Layout Ie7(bool frame_tab) {
  Layout l;
  l.title_suffix = L" - Windows Internet Explorer";
  l.make_frame = [](WindowMaker& make, HWND& tabs) {
    HWND top = make.TopLevel(L"IEFrame");
    make.Band(top, L"WorkerW", L"Address");
    tabs = top;
    return top;
  };
  // IE 8 puts each tab's TabWindowClass in a "Frame Tab" window of its own.
  l.make_tab = frame_tab ? NestedTab(L"Frame Tab", L"TabWindowClass", false)
                         : SimpleTab(L"TabWindowClass", L"", false);
  return l;
}

Layout Ie6() {
  Layout l;
  l.title_suffix = L" - Microsoft Internet Explorer";
  l.one_window_per_page = true;
  l.in_shell_windows = true;
  l.make_frame = [](WindowMaker& make, HWND& tabs) {
    HWND top = make.TopLevel(L"IEFrame");
    make.Band(top, L"WorkerA", L"Address");
    tabs = top;
    return top;
  };
  l.make_tab = [](WindowMaker& make, HWND parent) {
    TabWindows tab;
    tab.container = make.Fill(parent, L"Shell DocObject View");
    tab.server = make.Fill(tab.container, L"Internet Explorer_Server");
    return tab;
  };
  return l;
}

// Maxthon 1, GreenBrowser, the high-speed browser: an MDI client whose child per tab holds an
// "Afx:400000:8" window with the view tail.
Layout MdiAfx(const wchar_t* top_class, std::wstring suffix) {
  Layout l;
  l.title_suffix = std::move(suffix);
  l.make_frame = [top_class](WindowMaker& make, HWND& tabs) {
    HWND top = make.TopLevel(top_class);
    make.Band(top, L"ToolbarWindow32", L"Address");
    tabs = make.MdiClient(top);
    return top;
  };
  l.make_tab = NestedTab(L"Afx:400000:b:10011:6:0", L"Afx:400000:8", true);
  return l;
}

Layout Maxthon2(bool separate_view_window) {
  Layout l;
  l.title_suffix = L" - Maxthon";
  l.make_frame = [separate_view_window](WindowMaker& make, HWND& tabs) {
    HWND top = make.TopLevel(L"Maxthon2_Frame");
    make.Band(top, L"Maxthon2_ToolBar", L"Address");
    // The tabs' views live in a child of the frame, or in a top-level window of the same
    // process that the route looks for when the frame has no such child.
    tabs = separate_view_window ? make.TopLevel(L"Maxthon2_ViewHost", top)
                                : make.Fill(top, L"Maxthon2_Container");
    return top;
  };
  l.make_tab = SimpleTab(L"Maxthon2_View", L"", true);
  return l;
}

// TheWorld and 360: XFrame_Wnd -> "MDI" -> "MultiTabBrowser" -> "Browser" per tab.
Layout TheWorld(std::wstring suffix, std::wstring prefix) {
  Layout l;
  l.title_suffix = std::move(suffix);
  l.prefix = prefix;
  l.make_frame = [](WindowMaker& make, HWND& tabs) {
    HWND top = make.TopLevel(make.Prefixed(L"XFrame_Wnd"));
    make.Band(top, make.Prefixed(L"XCtrl_Wnd"), L"AddressBar");
    HWND mdi = make.Fill(top, make.Prefixed(L"XCtrl_Wnd"), L"MDI");
    make.Band(mdi, make.Prefixed(L"XCtrl_Wnd"), L"TabBar");
    tabs = make.Fill(mdi, make.Prefixed(L"XCtrl_Wnd"), L"MultiTabBrowser");
    return top;
  };
  l.make_tab = [](WindowMaker& make, HWND parent) {
    TabWindows tab;
    tab.container = make.Fill(parent, make.Prefixed(L"XCtrl_Wnd"), L"Browser");
    tab.server = make.ViewTail(tab.container, true);
    return tab;
  };
  return l;
}

Layout TencentTraveler() {
  Layout l;
  l.title_suffix = L" - Tencent Traveler";
  l.make_frame = [](WindowMaker& make, HWND& tabs) {
    HWND top = make.TopLevel(L"TXGuiFoundation");
    // A child whose first child holds no Shell Embedding: the route passes over it.
    HWND bar = make.Band(top, L"TTToolBar", L"Address");
    make.Fill(bar, L"Edit");
    tabs = top;
    return top;
  };
  l.make_tab = NestedTab(L"TTTabPage", L"TTBrowserHost", true);
  return l;
}

Layout MiniIe(int current_left) {
  Layout l;
  l.title_suffix = L" - MiniIE";
  l.place_tabs = true;
  l.raise_current = false;
  l.current_left = current_left;
  l.make_frame = [](WindowMaker& make, HWND& tabs) {
    HWND top = make.TopLevel(L"ThunderRT6FormDC");
    // The first "Shell Embedding" is a helper the route always passes over.
    make.Placed(top, L"Shell Embedding", {0, 0, 300, 24});
    tabs = top;
    return top;
  };
  l.make_tab = [](WindowMaker& make, HWND parent) {
    TabWindows tab;
    RECT client;
    GetClientRect(parent, &client);
    tab.container = make.Placed(parent, L"Shell Embedding",
                                {4, 30, client.right - 8, client.bottom - 34});
    tab.server = make.ViewTail(tab.container, false);
    return tab;
  };
  return l;
}

// A top window with a chain of fixed children, the tabs under the last one.
Layout Chain(const wchar_t* top_class, std::vector<std::wstring> chain, TabMaker tab,
             std::wstring suffix, bool mdi_first = false) {
  Layout l;
  l.title_suffix = std::move(suffix);
  l.make_frame = [=](WindowMaker& make, HWND& tabs) {
    HWND top = make.TopLevel(top_class);
    make.Band(top, L"TToolBar", L"Address");
    HWND w = mdi_first ? make.MdiClient(top) : top;
    for (const auto& c : chain) w = make.Fill(w, c);
    tabs = w;
    return top;
  };
  l.make_tab = std::move(tab);
  return l;
}

Layout Candy() {
  // "Tango Browser;AfxWnd80su;Afx:00400000:3##3": two visible "Afx:00400000:3" strips come
  // first, the tabs are the third and later ones.
  Layout l;
  l.title_suffix = L" - Tango";
  l.make_frame = [](WindowMaker& make, HWND& tabs) {
    HWND top = make.TopLevel(L"Tango Browser");
    HWND afx = make.Fill(top, L"AfxWnd80su");
    make.Band(afx, L"Afx:00400000:3", L"Tool bar");
    make.Band(afx, L"Afx:00400000:3", L"Address");
    tabs = afx;
    return top;
  };
  l.make_tab = SimpleTab(L"Afx:00400000:3", L"", true);
  return l;
}

Layout Mars(bool enough_panels) {
  // "TGogoBrowserUI;TEnPanel##3;TPanel": the first two panels are passed over; normally the
  // third is hidden and the fourth holds the tabs. "12-two" has two panels only.
  Layout l;
  l.title_suffix = L" - Mars";
  l.make_frame = [enough_panels](WindowMaker& make, HWND& tabs) {
    HWND top = make.TopLevel(L"TGogoBrowserUI");
    make.Band(top, L"TEnPanel", L"Menu");
    if (!enough_panels) {
      tabs = make.Fill(top, L"TEnPanel");
      return top;
    }
    make.Band(top, L"TEnPanel", L"Address");
    make.Band(top, L"TEnPanel", L"Hidden panel", false);
    tabs = make.Fill(top, L"TEnPanel");
    return top;
  };
  l.make_tab = SimpleTab(L"TPanel", L"", true);
  return l;
}

struct Named {
  const char* name;
  Layout (*make)();
};

const Named kLayouts[] = {
    {"0", [] { return Ie7(false); }},
    {"0-frametab", [] { return Ie7(true); }},
    {"0-ie6", [] { return Ie6(); }},
    {"1", [] { return MdiAfx(L"IEFrame", L" - Maxthon"); }},
    {"1-gen2", [] { return Maxthon2(false); }},
    {"1-gen2-toplevel", [] { return Maxthon2(true); }},
    {"2", [] { return TheWorld(L" - TheWorld", L""); }},
    {"3", [] { return MdiAfx(L"GreenBrowser", L" - GreenBrowser"); }},
    {"4", [] { return TencentTraveler(); }},
    {"5", [] { return MiniIe(4); }},
    {"5-left0", [] { return MiniIe(0); }},
    {"6", [] { return Chain(L"TfrmGOSURF.UnicodeClass", {L"TmxPanel.UnicodeClass"},
                            SimpleTab(L"TgxBrowserSite", L"", true), L" - GOSURF"); }},
    {"7", [] { return Chain(L"TThooeMain", {}, NestedTab(L"TfTEWeb", L"TPanel", true),
                            L" - ThooE", true); }},
    {"8", [] { return TheWorld(L" - 360安全浏览器", L""); }},
    {"8-sandbox", [] { return TheWorld(L" - 360安全浏览器", L"Sandbox:360SEBox:"); }},
    {"9", [] { return Candy(); }},
    {"10", [] { return Chain(L"TfmMain", {}, SimpleTab(L"TfmChildwin", L"", true), L" - Winning28",
                             true); }},
    {"11", [] { return MdiAfx(L"hxGSClass", L" - 极速浏览器"); }},
    {"12", [] { return Mars(true); }},
    {"12-two", [] { return Mars(false); }},
    {"13", [] { return Chain(L"TfrmEnjoyIE", {L"TPanel"}, SimpleTab(L"TfrmBrowser", L"", true),
                             L" - 中易浏览器"); }},
};

}  // namespace

std::optional<Layout> FindLayout(std::string_view name) {
  bool hidden = false;
  constexpr std::string_view kHidden = "-hidden";
  if (name.size() > kHidden.size() && name.substr(name.size() - kHidden.size()) == kHidden) {
    hidden = true;
    name.remove_suffix(kHidden.size());
  }
  for (const Named& entry : kLayouts) {
    if (name != entry.name) continue;
    Layout layout = entry.make();
    layout.name = entry.name;
    layout.hide_every_tab = hidden;
    return layout;
  }
  return std::nullopt;
}

std::wstring LayoutNames() {
  std::wstring names;
  for (const Named& entry : kLayouts) {
    if (!names.empty()) names += L", ";
    for (const char* c = entry.name; *c; ++c) names += wchar_t(*c);
  }
  return names;
}

}  // namespace tovanel::testbrowser
