// The tool window's controls: where each sits (in 96-DPI pixels within its panel) and which
// model it shows.
#include <windows.h>
#include <commctrl.h>

#include "app/dpi_win.h"
#include "app/tool_window_win.h"
#include "base/codepage_win.h"
#include "integration/about_page.h"

namespace tovanel::app {

namespace {

// Colours of the bands, pages and text. Each is passed to a panel's Create or kept per label in
// label_colours_.
constexpr COLORREF kTopBarColour = RGB(228, 237, 249);
constexpr COLORREF kHeaderColour = RGB(214, 226, 243);
constexpr COLORREF kPageColour = RGB(245, 247, 250);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGreyText = RGB(128, 128, 128);
constexpr COLORREF kLinkBlue = RGB(0, 64, 192);
constexpr COLORREF kLinkGreen = RGB(0, 128, 0);
constexpr COLORREF kHeadingColour = RGB(0, 64, 128);

// The advanced page's content, taller than the page: its last row ends at 284.
constexpr int kAdvancedContentHeight = 288;

// Every window made through Add gets these styles on top of its own, so each control starts as a
// visible child of its panel.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;

// The glyph source also receives an index, which the arrows ignore. The flag alone picks the
// arrow's direction.
ButtonBinding::GlyphSource Arrow(bool next) {
  return [next](int size, int) { return DrawArrowGlyph(size, next); };
}

}  // namespace

// The window is created at zero size. Its real place comes later from LayOut, which scales the
// recorded rectangle. A failed creation returns nullptr and is not recorded.
HWND WinToolWindow::Add(Panel& panel, const wchar_t* window_class, DWORD style,
                        const std::wstring& text, RECT at, DWORD ex_style) {
  HWND window = CreateWindowExW(ex_style, window_class, text.c_str(), kChild | style, 0, 0, 0, 0,
                                panel.hwnd(), nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!window) return nullptr;
  // Each control gets the shared font without an immediate redraw. AddLinkLabel later swaps in the
  // underlined font.
  SendMessageW(window, WM_SETFONT, WPARAM(font_.get()), FALSE);
  // The rectangle is kept in 96-DPI units as left, top, width, height: LayOut passes its right and
  // bottom fields as width and height.
  placed_.push_back({window, at});
  return window;
}

// CLR_INVALID means no colour entry, so the label keeps the default text colour. Only coloured
// labels are recorded in label_colours_.
HWND WinToolWindow::AddLabel(Panel& panel, const std::wstring& text, RECT at, COLORREF colour) {
  HWND label = Add(panel, WC_STATICW, SS_LEFT | SS_NOPREFIX, text, at);
  if (colour != CLR_INVALID) label_colours_[label] = colour;
  return label;
}

// The binding is owned by bindings_ and found by its window through by_window_. The reference is
// returned so callers can set fields such as text_colour.
template <typename Binding, typename... Args>
Binding& WinToolWindow::Bind(HWND window, Args&&... args) {
  auto binding = std::make_unique<Binding>(window, std::forward<Args>(args)...);
  Binding& ref = *binding;
  by_window_[window] = binding.get();
  bindings_.push_back(std::move(binding));
  return ref;
}

// Because the RECT's bottom holds the height, a box higher than 20 wraps. For example,
// browser_in_front_check at 28 gets BS_MULTILINE, while the 16-high boxes stay single-line.
void WinToolWindow::AddCheckBox(Panel& panel, ui::CheckBox& box, RECT at, bool notify_focus) {
  // The box does not tick itself (BS_CHECKBOX): a click goes to the model, which decides. A
  // box taller than one line wraps its caption.
  DWORD style = BS_CHECKBOX | WS_TABSTOP | (notify_focus ? BS_NOTIFY : 0) |
                (at.bottom > 20 ? BS_MULTILINE : 0);
  Bind<CheckBinding>(Add(panel, WC_BUTTONW, style, Widen(box.caption), at), box);
}

// The advanced page sits inside a scrolling frame, so the frame's window, not the page's, is the
// one placed and shown.
HWND WinToolWindow::PageFrame(int page) const {
  return page == int(SettingsPage::kAdvanced) ? advanced_frame_.hwnd() : pages_[page].hwnd();
}

// SS_NOTIFY lets the static control report clicks to its binding. link_labels_ keeps every link
// label in one list.
void WinToolWindow::AddLinkLabel(Panel& panel, ui::Button& model, const wchar_t* text, RECT at,
                                 COLORREF colour) {
  HWND label = Add(panel, WC_STATICW, SS_LEFT | SS_NOTIFY | SS_NOPREFIX, text, at);
  Bind<LinkLabelBinding>(label, model).text_colour = colour;
  SendMessageW(label, WM_SETFONT, WPARAM(link_font_.get()), FALSE);
  link_labels_.push_back(label);
}

// The tooltip is a topmost popup owned by the tool window. Its maximum width of 260 scaled pixels
// makes long hints wrap.
void WinToolWindow::BuildControls() {
  tooltip_.Reset(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                 WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, 0, 0, 0, 0, hwnd(),
                                 nullptr, GetModuleHandleW(nullptr), nullptr));
  if (tooltip_) SendMessageW(tooltip_.get(), TTM_SETMAXTIPWIDTH, 0, Scale(260));

  top_bar_.Create(hwnd(), kTopBarColour, true);
  top_bar_.bottom_line = true;
  settings_panel_.Create(hwnd(), kPageColour, false);
  header_row_.Create(settings_panel_.hwnd(), kHeaderColour, true);
  // Pages 1 to 3 drag the window; the help page does not.
  const COLORREF page_colours[4] = {kPageColour, kPageColour, kWhite, kWhite};
  // Only the advanced page gets a frame; its page window is created inside advanced_frame_. The
  // other three pages are children of the settings panel directly.
  for (int i = 0; i < 4; ++i) {
    if (i == int(SettingsPage::kAdvanced))
      advanced_frame_.Create(settings_panel_.hwnd(), pages_[i], page_colours[i], true);
    else
      pages_[i].Create(settings_panel_.hwnd(), page_colours[i], i < 3);
  }
  // The link panel stays blank until links are collected into it.
  link_view_.Create(hwnd());
  // The four bands are shown without activation. The pages stay hidden here, since LayOut shows
  // only the current one.
  for (HWND band : {top_bar_.hwnd(), settings_panel_.hwnd(), header_row_.hwnd(), link_view_.hwnd()})
    ::ShowWindow(band, SW_SHOWNA);

  // pages_ indexes follow SettingsPage: 0 basic, 1 advanced, 2 about, 3 help.
  BuildTopBar();
  BuildHeaderRow();
  BuildBasicPage(pages_[0]);
  BuildAdvancedPage(pages_[1]);
  BuildAboutPage(pages_[2]);
  BuildHelpPage(pages_[3]);
}

// Four 26-pixel buttons start at x 86 and step 27: 86, 113, 140 and 167, so the last ends at 193,
// inside the 194-wide bar. The lamp's glyph depends on whether its index is 0, while the other
// glyphs ignore the index.
void WinToolWindow::BuildTopBar() {
  AddLabel(top_bar_, L"链接拖到这里!", {5, 12, 80, 14}, kGreyText);
  ToolWindowControls& c = tool_window_->controls;
  struct FlatButton {
    ui::Button& model;
    ButtonBinding::GlyphSource glyph;
    int glyph_size;
  } buttons[] = {
      {c.previous_page_button, Arrow(false), 18},
      {c.next_page_button, Arrow(true), 18},
      {c.pause_lamp_button, [](int size, int index) { return DrawLampGlyph(size, index == 0); },
       16},
      {c.settings_button, [](int size, int) { return DrawSettingsGlyph(size); }, 18},
  };
  int x = 86;
  for (auto& b : buttons) {
    HWND button = Add(top_bar_, WC_BUTTONW, BS_OWNERDRAW, L"", {x, 5, 26, 26});
    Bind<ButtonBinding>(button, b.model, L"", b.glyph, b.glyph_size);
    x += 27;
  }
}

// The five header links run left to right. The last, at 162 and 26 wide, ends at 188.
void WinToolWindow::BuildHeaderRow() {
  ToolWindowControls& c = tool_window_->controls;
  struct HeaderLabel {
    ui::Button& model;
    const wchar_t* text;
    int x, width;
  } labels[] = {
      {c.basic_page_link, L"基本", 8, 26}, {c.advanced_page_link, L"高级", 40, 26},
      {c.help_page_link, L"帮助", 72, 26}, {c.about_page_link, L"关于软件", 104, 50},
      {c.upgrade_link, L"升级", 162, 26},
  };
  for (auto& l : labels)
    AddLinkLabel(header_row_, l.model, l.text, {l.x, 4, l.width, 14}, kLinkBlue);
}

// The label boxes are editable drop-downs, so text outside their lists can be typed, and they are
// bound with true. The browser and frame boxes are list-only and bound with false. A combo's 200
// or 300 height is its dropped list's height.
void WinToolWindow::BuildBasicPage(Panel& page) {
  ToolWindowControls& c = tool_window_->controls;
  constexpr DWORD kEditableCombo = CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP;
  constexpr DWORD kListCombo = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
  struct LabelRow {
    const wchar_t* caption;
    ui::ComboBox& box;
    ui::Button& list_button;
    int y;
  } label_rows[] = {{L"下一页", c.next_label_box, c.edit_next_labels_button, 4},
                    {L"上一页", c.previous_label_box, c.edit_previous_labels_button, 27}};
  for (auto& row : label_rows) {
    AddLabel(page, row.caption, {4, row.y + 4, 40, 14});
    Bind<ComboBinding>(Add(page, WC_COMBOBOXW, kEditableCombo, L"", {46, row.y, 116, 200}), row.box,
                       true);
    Bind<ButtonBinding>(Add(page, WC_BUTTONW, BS_OWNERDRAW, L"...", {165, row.y, 24, 20}),
                        row.list_button, L"...", nullptr, 0);
  }
  // The hotkey rows sit 22 apart. The confirm button shares the middle row, at x 162, right of the
  // fields.
  struct HotKeyRow {
    const wchar_t* caption;
    ui::HotKeyField& field;
    int y;
  } hotkey_rows[] = {{L"下一页快捷键", c.next_hotkey_field, 50},
                     {L"上一页快捷键", c.previous_hotkey_field, 72},
                     {L"暂停与激活键", c.pause_hotkey_field, 94}};
  for (auto& row : hotkey_rows) {
    AddLabel(page, row.caption, {4, row.y + 4, 76, 14});
    HWND field = Add(page, HOTKEY_CLASSW, WS_TABSTOP, L"", {80, row.y, 80, 20}, WS_EX_CLIENTEDGE);
    // Any key counts, with or without Ctrl, Alt and Shift (the suggested keys are plain letters).
    SendMessageW(field, HKM_SETRULES, 0, 0);
    Bind<HotKeyBinding>(field, row.field);
  }
  Bind<ButtonBinding>(Add(page, WC_BUTTONW, BS_OWNERDRAW, L"确定", {162, 72, 28, 20}),
                      c.confirm_hotkeys_button, L"确定", nullptr, 0);

  AddLabel(page, L"默认浏览器", {4, 121, 64, 14});
  Bind<ComboBinding>(Add(page, WC_COMBOBOXW, kListCombo, L"", {70, 117, 119, 300}),
                     c.browser_kind_box, false);

  AddCheckBox(page, c.ie_menu_entry_check, {4, 142, 92, 16});
  AddCheckBox(page, c.ie_toolbar_button_check, {98, 142, 92, 16});
  AddCheckBox(page, c.use_frame_check, {4, 164, 72, 16});
  Bind<ComboBinding>(Add(page, WC_COMBOBOXW, kListCombo, L"", {78, 162, 111, 200}), c.frame_box,
                     false);
}

// Each filter row is 23 apart from y 4: 4, 27, 50 and 73. The last edit ends at 93, just above the
// first check boxes at 96.
void WinToolWindow::BuildAdvancedPage(Panel& page) {
  ToolWindowControls& c = tool_window_->controls;
  struct FilterRow {
    const wchar_t* caption;
    ui::Edit& edit;
  } rows[] = {{L"网址包含:", c.address_must_contain},
              {L"不包含:", c.address_must_not_contain},
              {L"文字包含:", c.text_must_contain},
              {L"不包含:", c.text_must_not_contain}};
  int y = 4;
  for (auto& row : rows) {
    AddLabel(page, row.caption, {4, y + 4, 60, 14});
    Bind<EditBinding>(
        Add(page, WC_EDITW, ES_AUTOHSCROLL | WS_TABSTOP, L"", {64, y, 125, 20}, WS_EX_CLIENTEDGE),
        row.edit);
    y += 23;
  }
  // Two boxes a row where their captions fit, in rows of 18 below the filters; the page is
  // 185 high, and what lies below it is reached by scrolling.
  AddCheckBox(page, c.keep_expanded_check, {4, 96, 90, 16}, true);
  AddCheckBox(page, c.keep_history_check, {98, 96, 90, 16}, true);
  AddCheckBox(page, c.find_similar_check, {4, 114, 130, 16}, true);
  AddCheckBox(page, c.merge_drops_check, {4, 132, 104, 16}, true);
  AddCheckBox(page, c.vertical_list_check, {109, 132, 68, 16}, true);  // clear of the bar
  AddCheckBox(page, c.allow_empty_titles_check, {4, 150, 120, 16}, true);
  AddLinkLabel(page, c.feedback_link, L"欢迎提出使用意见与反馈", {4, 169, 150, 14}, kLinkGreen);
  // The page-turn options, below the page's first screen.
  AddLabel(page, L"翻页选项", {4, 192, 120, 14}, kHeadingColour);
  // The 28-high boxes wrap per AddCheckBox. The last one, at 256 plus 28, ends at 284, inside the
  // 288 content height the frame is fitted to.
  AddCheckBox(page, c.browser_in_front_check, {4, 208, 170, 28}, true);
  AddCheckBox(page, c.every_label_check, {4, 238, 170, 16}, true);
  AddCheckBox(page, c.page_relation_check, {4, 256, 170, 28}, true);
}

// The picture area is placed and bound only when its Create succeeds. It is created at the scaled
// size, while placed_ keeps the 96-DPI rectangle.
void WinToolWindow::BuildAboutPage(Panel& page) {
  using namespace integration;
  ToolWindowControls& c = tool_window_->controls;
  RECT picture_at{kPictureLeft, kPictureTop, kPictureWidth, kPictureHeight};
  if (about_picture_area_.Create(page.hwnd(), {Scale(kPictureWidth), Scale(kPictureHeight)})) {
    placed_.push_back({about_picture_area_.hwnd(), picture_at});
    Bind<LinkLabelBinding>(about_picture_area_.hwnd(), c.about_picture);
  }
  // The product line spans the full 194 width, centred, and shows whatever string the product_line
  // field holds.
  HWND product = Add(page, WC_STATICW, SS_CENTER | SS_NOPREFIX, L"", {0, 94, 194, 24});
  Bind<TextBinding>(product, c.product_line).text_colour = kGreyText;
  AddLinkLabel(page, c.author_link, Widen(kAuthorCredit).c_str(), {68, 123, 60, 14}, kLinkGreen);
  AddLinkLabel(page, c.studio_link, Widen(kStudioName).c_str(), {76, 143, 44, 14}, kLinkGreen);
  HWND other =
      Add(page, WC_STATICW, SS_CENTER | SS_NOPREFIX, Widen(kOtherSoftwareLine), {0, 163, 194, 14});
  // This line is added through Add, not AddLabel, to get SS_CENTER, so its grey colour is recorded
  // by hand.
  label_colours_[other] = kGreyText;
}

// The help text is a read-only, scrollable edit with no binding; its text is fixed at creation.
void WinToolWindow::BuildHelpPage(Panel& page) {
  Add(page, WC_EDITW, ES_MULTILINE | ES_READONLY | WS_VSCROLL, Widen(kHelpText), {4, 4, 186, 152},
      WS_EX_CLIENTEDGE);
  AddLinkLabel(page, tool_window_->controls.demonstration_link,
               Widen(integration::kDemonstrationLinkCaption).c_str(), {4, 164, 140, 14},
               kLinkGreen);
}

// A negative lfHeight asks for a 12-pixel character height at 96 DPI, scaled to dpi_. The link
// font is the same LOGFONT with underline set.
void WinToolWindow::CreateFonts() {
  LOGFONTW font{};
  font.lfHeight = -ScaleTo(12, dpi_);
  font.lfCharSet = GB2312_CHARSET;
  font.lfQuality = DEFAULT_QUALITY;
  lstrcpynW(font.lfFaceName, L"宋体", LF_FACESIZE);
  font_.Reset(CreateFontIndirectW(&font));
  font.lfUnderline = TRUE;
  link_font_.Reset(CreateFontIndirectW(&font));
}

// Does nothing until the top bar exists. Every band and control is placed from its 96-DPI
// rectangle through Scale, so a DPI change only needs another call.
void WinToolWindow::LayOut() {
  if (!top_bar_.hwnd()) return;
  auto place = [this](HWND window, RECT at) {
    SetWindowPos(window, nullptr, Scale(at.left), Scale(at.top), Scale(at.right), Scale(at.bottom),
                 SWP_NOZORDER | SWP_NOACTIVATE);
  };
  RECT client{};
  GetClientRect(hwnd(), &client);
  bool settings = tool_window_->controls.settings_panel_visible;
  place(top_bar_.hwnd(), {0, 0, kClientWidth, kTopBarHeight});
  place(settings_panel_.hwnd(), {0, kTopBarHeight, kClientWidth, kSettingsPanelHeight});
  // The header row is a child of the settings panel, so 0,0 is the panel's corner. The pages below
  // it are 205 minus 20, that is 185, high.
  place(header_row_.hwnd(), {0, 0, kClientWidth, kHeaderRowHeight});
  for (int i = 0; i < 4; ++i)
    place(PageFrame(i),
          {0, kHeaderRowHeight, kClientWidth, kSettingsPanelHeight - kHeaderRowHeight});
  // The frame is told its content is 288 high, scaled, so the rows below the 185-high page are
  // reached by scrolling.
  advanced_frame_.Fit(Scale(kAdvancedContentHeight));
  // The link view takes the rest of the client height, never below 0. For example, with the panel
  // shown, link_top is 36 + 205 = 241; a 391-high client leaves 150.
  int link_top = Scale(LinkPanelTop(settings));
  SetWindowPos(link_view_.hwnd(), nullptr, 0, link_top, client.right,
               std::max<int>(0, client.bottom - link_top), SWP_NOZORDER | SWP_NOACTIVATE);
  // The scroll bar takes the right edge of the advanced page: its controls keep their places
  // and end where the bar begins.
  RECT content{};
  GetClientRect(pages_[int(SettingsPage::kAdvanced)].hwnd(), &content);
  for (const Placed& p : placed_) {
    place(p.window, p.at_96_dpi);
    // Only direct children of the advanced page are trimmed. Any control on it that would pass
    // right_edge is narrowed in place. For example, with right_edge at 175, a box at 109 and 68
    // wide would be cut to 66.
    if (GetParent(p.window) != pages_[int(SettingsPage::kAdvanced)].hwnd()) continue;
    int right_edge = content.right - Scale(2);
    int left = Scale(p.at_96_dpi.left);
    if (left + Scale(p.at_96_dpi.right) > right_edge)
      SetWindowPos(p.window, nullptr, 0, 0, std::max(0, right_edge - left),
                   Scale(p.at_96_dpi.bottom), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }

  ::ShowWindow(settings_panel_.hwnd(), settings ? SW_SHOWNA : SW_HIDE);
  // Only the current page's frame is shown; the other three are hidden, whether or not the
  // settings panel is visible.
  for (int i = 0; i < 4; ++i)
    ::ShowWindow(PageFrame(i),
                 int(tool_window_->controls.current_page) == i ? SW_SHOWNA : SW_HIDE);
  // Records the panel state and page this layout reflects.
  shown_settings_panel_ = settings;
  shown_page_ = tool_window_->controls.current_page;
}

}  // namespace tovanel::app
