// The tool window's controls: where each sits (in 96-DPI pixels within its panel) and which
// model it shows.
#include <windows.h>
#include <commctrl.h>

#include "app/dpi_win.h"
#include "app/form_window_win.h"
#include "base/codepage_win.h"

namespace tovanel::app {

namespace {

constexpr COLORREF kTopBarColour = RGB(228, 237, 249);
constexpr COLORREF kHeaderColour = RGB(214, 226, 243);
constexpr COLORREF kPageColour = RGB(245, 247, 250);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGreyText = RGB(128, 128, 128);
constexpr COLORREF kLinkBlue = RGB(0, 64, 192);
constexpr COLORREF kLinkGreen = RGB(0, 128, 0);

// Every control is a visible child; WS_CLIPSIBLINGS stops overlapping siblings from drawing over
// each other.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;

// Both arrow buttons share one drawer and ignore the glyph index they are given, so an arrow never
// changes with the model's glyph.
ButtonBinding::GlyphSource Arrow(bool next) {
  return [next](int size, int) { return DrawArrowGlyph(size, next); };
}

}  // namespace

// Creates the control at zero size and records its 96-DPI rectangle in placed_. LayOut later
// scales and applies every recorded rectangle, so nothing is positioned until LayOut runs. The
// RECT's right and bottom hold width and height, not edges. A failed creation returns nullptr and
// records nothing.
HWND FormWindow::Add(Panel& panel, const wchar_t* window_class, DWORD style,
                     const std::wstring& text, RECT at, DWORD ex_style) {
  HWND window = CreateWindowExW(ex_style, window_class, text.c_str(), kChild | style, 0, 0, 0, 0,
                                panel.hwnd(), nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!window) return nullptr;
  // Every control starts with the window's font; FALSE skips a redraw of a control that is still
  // zero-sized.
  SendMessageW(window, WM_SETFONT, WPARAM(font_.get()), FALSE);
  placed_.push_back({window, at});
  return window;
}

HWND FormWindow::AddLabel(Panel& panel, const std::wstring& text, RECT at, COLORREF colour) {
  HWND label = Add(panel, WC_STATICW, SS_LEFT | SS_NOPREFIX, text, at);
  // Only coloured labels get an entry; the others keep the system text colour.
  if (colour != CLR_INVALID) label_colours_[label] = colour;
  return label;
}

template <typename Binding, typename... Args>
Binding& FormWindow::Bind(HWND window, Args&&... args) {
  // Each binding is registered under its window so that the control's messages can be routed to
  // it, and bindings_ owns it. The returned reference stays valid because the object lives on the
  // heap.
  auto binding = std::make_unique<Binding>(window, std::forward<Args>(args)...);
  Binding& ref = *binding;
  by_window_[window] = binding.get();
  bindings_.push_back(std::move(binding));
  return ref;
}

void FormWindow::BuildControls() {
  // The tooltip is a topmost popup owned by the window; its maximum width lets long hints wrap at
  // 260 design pixels.
  tooltip_.Reset(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                 WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, 0, 0, 0, 0, hwnd(),
                                 nullptr, GetModuleHandleW(nullptr), nullptr));
  if (tooltip_) SendMessageW(tooltip_.get(), TTM_SETMAXTIPWIDTH, 0, Scale(260));

  // The last Create argument says whether the panel drags the window: the top bar and header do,
  // the main panel and link panel do not.
  panel1_.Create(hwnd(), kTopBarColour, true);
  panel1_.bottom_line = true;
  main_panel_.Create(hwnd(), kPageColour, false);
  panel6_.Create(main_panel_.hwnd(), kHeaderColour, true);
  // Pages 1 to 3 drag the window; the help page does not.
  const COLORREF page_colours[4] = {kPageColour, kPageColour, kWhite, kWhite};
  for (int i = 0; i < 4; ++i) pages_[i].Create(main_panel_.hwnd(), page_colours[i], i < 3);
  // The link panel stays blank until links are collected into it.
  link_panel_.Create(hwnd(), kWhite, false);
  // The pages stay hidden here; LayOut shows only the current one.
  for (Panel* p : {&panel1_, &main_panel_, &panel6_, &link_panel_}) ::ShowWindow(p->hwnd(), SW_SHOWNA);

  // The panels must exist before the builders run, because each builder creates its controls as
  // children of a panel.
  BuildTopBar();
  BuildHeaderRow();
  BuildBasicPage(pages_[0]);
  BuildAdvancedPage(pages_[1]);
  BuildAboutPage(pages_[2]);
  BuildHelpPage(pages_[3]);
}

void FormWindow::BuildTopBar() {
  AddLabel(panel1_, L"链接拖到这里!", {5, 12, 80, 14}, kGreyText);
  TfrmTurnPage& f = *form_;
  struct FlatButton {
    ui::Button& model;
    ButtonBinding::GlyphSource glyph;
    int glyph_size;
  } buttons[] = {
      {f.SpeedButton2, Arrow(false), 18},
      {f.SpeedButton1, Arrow(true), 18},
      {f.SpeedButton4, [](int size, int index) { return DrawLampGlyph(size, index == 0); }, 16},
      {f.SpeedButton3, [](int size, int) { return DrawSettingsGlyph(size); }, 18},
  };
  // Buttons are 26 wide and step 27, so they start at 86, 113, 140 and 167 with a one-pixel gap.
  int x = 86;
  for (auto& b : buttons) {
    // The caption stays empty because the binding draws a glyph, and Push later puts the hint in
    // the window text.
    HWND button = Add(panel1_, WC_BUTTONW, BS_OWNERDRAW, L"", {x, 5, 26, 26});
    Bind<ButtonBinding>(button, b.model, L"", b.glyph, b.glyph_size);
    x += 27;
  }
}

void FormWindow::BuildHeaderRow() {
  TfrmTurnPage& f = *form_;
  struct HeaderLabel {
    ui::Button& model;
    const wchar_t* text;
    int x, width;
  } labels[] = {
      {f.Label13, L"基本", 8, 26},  {f.Label14, L"高级", 40, 26},      {f.Label12, L"帮助", 72, 26},
      {f.Label15, L"关于软件", 104, 50}, {f.Label11, L"升级", 162, 26},
  };
  for (auto& l : labels) {
    // SS_NOTIFY makes the static send STN_CLICKED, which LinkLabelBinding turns into the model's
    // click.
    HWND label = Add(panel6_, WC_STATICW, SS_LEFT | SS_NOTIFY | SS_NOPREFIX, l.text, {l.x, 4, l.width, 14});
    Bind<LinkLabelBinding>(label, l.model).text_colour = kLinkBlue;
    // The underlined link font replaces the plain font that Add gave the label.
    SendMessageW(label, WM_SETFONT, WPARAM(link_font_.get()), FALSE);
    link_labels_.push_back(label);
  }
}

void FormWindow::BuildBasicPage(Panel& page) {
  TfrmTurnPage& f = *form_;
  // The label combos are editable so any link text can be typed; the browser and frame combos are
  // drop-down lists that only select. A combo's height (200, 300) is that of its dropped list.
  constexpr DWORD kEditableCombo = CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP;
  constexpr DWORD kListCombo = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
  struct LabelRow {
    const wchar_t* caption;
    ui::ComboBox& box;
    ui::Button& list_button;
    int y;
  } label_rows[] = {{L"下一页", f.cb1, f.SpeedButton5, 4}, {L"上一页", f.cb2, f.SpeedButton6, 27}};
  for (auto& row : label_rows) {
    AddLabel(page, row.caption, {4, row.y + 4, 40, 14});
    // The '...' button beside each combo is built with a null GlyphSource, so it draws its caption
    // instead of a glyph.
    Bind<ComboBinding>(Add(page, WC_COMBOBOXW, kEditableCombo, L"", {46, row.y, 116, 200}), row.box, true);
    Bind<ButtonBinding>(Add(page, WC_BUTTONW, BS_OWNERDRAW, L"...", {165, row.y, 24, 20}),
                        row.list_button, L"...", nullptr, 0);
  }
  struct HotKeyRow {
    const wchar_t* caption;
    ui::HotKeyField& field;
    int y;
  } hotkey_rows[] = {{L"下一页快捷键", f.HotKey11, 50}, {L"上一页快捷键", f.HotKey22, 72},
                     {L"暂停与激活键", f.HotKey33, 94}};
  for (auto& row : hotkey_rows) {
    AddLabel(page, row.caption, {4, row.y + 4, 76, 14});
    HWND field = Add(page, HOTKEY_CLASSW, WS_TABSTOP, L"", {80, row.y, 80, 20}, WS_EX_CLIENTEDGE);
    // Any key counts, with or without Ctrl, Alt and Shift (the suggested keys are plain letters).
    SendMessageW(field, HKM_SETRULES, 0, 0);
    Bind<HotKeyBinding>(field, row.field);
  }
  Bind<ButtonBinding>(Add(page, WC_BUTTONW, BS_OWNERDRAW, L"确定", {162, 72, 28, 20}), f.spkey,
                      L"确定", nullptr, 0);

  AddLabel(page, L"默认浏览器", {4, 121, 64, 14});
  Bind<ComboBinding>(Add(page, WC_COMBOBOXW, kListCombo, L"", {70, 117, 119, 300}), f.cbie, false);

  // The captions come from the models, so SetUpControls must have filled them before BuildControls
  // runs.
  constexpr DWORD kCheck = BS_CHECKBOX | WS_TABSTOP;
  Bind<CheckBinding>(Add(page, WC_BUTTONW, kCheck, Widen(f.menuchk.caption), {4, 142, 92, 16}), f.menuchk);
  Bind<CheckBinding>(Add(page, WC_BUTTONW, kCheck, Widen(f.toolchk.caption), {98, 142, 92, 16}), f.toolchk);
  Bind<CheckBinding>(Add(page, WC_BUTTONW, kCheck, Widen(f.chkframe.caption), {4, 164, 72, 16}), f.chkframe);
  Bind<ComboBinding>(Add(page, WC_COMBOBOXW, kListCombo, L"", {78, 162, 111, 200}), f.cbframe, false);
}

void FormWindow::BuildAdvancedPage(Panel& page) {
  TfrmTurnPage& f = *form_;
  struct FilterRow {
    const wchar_t* caption;
    ui::Edit& edit;
  } rows[] = {{L"网址包含:", f.Edit1}, {L"不包含:", f.Edit2}, {L"文字包含:", f.Edit3}, {L"不包含:", f.Edit4}};
  // Filter rows step 23 pixels, putting the edits at y 4, 27, 50 and 73.
  int y = 4;
  for (auto& row : rows) {
    AddLabel(page, row.caption, {4, y + 4, 60, 14});
    Bind<EditBinding>(Add(page, WC_EDITW, ES_AUTOHSCROLL | WS_TABSTOP, L"", {64, y, 125, 20},
                          WS_EX_CLIENTEDGE),
                      row.edit);
    y += 23;
  }
  constexpr DWORD kCheck = BS_CHECKBOX | WS_TABSTOP;
  Bind<CheckBinding>(Add(page, WC_BUTTONW, kCheck, Widen(f.fixchk.caption), {4, 98, 90, 16}), f.fixchk);
  Bind<CheckBinding>(Add(page, WC_BUTTONW, kCheck, Widen(f.keepchk.caption), {98, 98, 90, 16}), f.keepchk);
  Bind<CheckBinding>(Add(page, WC_BUTTONW, kCheck, Widen(f.findchk.caption), {4, 118, 130, 16}), f.findchk);
  HWND feedback = Add(page, WC_STATICW, SS_LEFT | SS_NOTIFY | SS_NOPREFIX, L"欢迎提出使用意见与反馈",
                      {4, 164, 150, 14});
  Bind<LinkLabelBinding>(feedback, f.Label19).text_colour = kLinkGreen;
  SendMessageW(feedback, WM_SETFONT, WPARAM(link_font_.get()), FALSE);
  link_labels_.push_back(feedback);
}

void FormWindow::BuildAboutPage(Panel& page) {
  // The picture (left 9, top 7, 167 by 80) and the maker's links join this page with the About
  // feature; the product line is the window's own.
  HWND product = Add(page, WC_STATICW, SS_CENTER | SS_NOPREFIX, L"", {0, 94, 194, 24});
  // TextBinding keeps a reference to softLabel, so the label shows whatever is stored there at the
  // next Push, such as the product line set in FormCreate.
  Bind<TextBinding>(product, form_->softLabel).text_colour = kGreyText;
}

void FormWindow::BuildHelpPage(Panel& page) {
  // The help text is written once at creation; the edit has no binding and is never pushed.
  Add(page, WC_EDITW, ES_MULTILINE | ES_READONLY | WS_VSCROLL, Widen(kHelpText), {4, 4, 186, 152},
      WS_EX_CLIENTEDGE);
}

void FormWindow::CreateFonts() {
  LOGFONTW font{};
  // A negative height asks for a character height of 12 design pixels scaled to dpi_, e.g. -18 at
  // 144 DPI.
  font.lfHeight = -ScaleTo(12, dpi_);
  font.lfCharSet = GB2312_CHARSET;
  font.lfQuality = DEFAULT_QUALITY;
  lstrcpynW(font.lfFaceName, L"宋体", LF_FACESIZE);
  font_.Reset(CreateFontIndirectW(&font));
  // The link font reuses the same description with underlining switched on.
  font.lfUnderline = TRUE;
  link_font_.Reset(CreateFontIndirectW(&font));
}

void FormWindow::LayOut() {
  // Nothing can be placed before BuildControls has created the panels.
  if (!panel1_.hwnd()) return;
  // Scales a 96-DPI rectangle whose right and bottom are width and height; at 120 DPI {86, 5, 26,
  // 26} becomes 108, 6, 33, 33.
  auto place = [this](HWND window, RECT at) {
    SetWindowPos(window, nullptr, Scale(at.left), Scale(at.top), Scale(at.right), Scale(at.bottom),
                 SWP_NOZORDER | SWP_NOACTIVATE);
  };
  RECT client{};
  GetClientRect(hwnd(), &client);
  bool settings = form_->mainPanel_visible;
  place(panel1_.hwnd(), {0, 0, kClientWidth, kTopBarHeight});
  place(main_panel_.hwnd(), {0, kTopBarHeight, kClientWidth, kSettingsPanelHeight});
  place(panel6_.hwnd(), {0, 0, kClientWidth, 20});
  for (Panel& page : pages_) place(page.hwnd(), {0, 20, kClientWidth, kSettingsPanelHeight - 20});
  // The link panel starts below the top bar, and below the settings panel too when that is shown,
  // and it fills the rest of the client width and height. A client too short for it gives zero
  // height, not a negative one.
  int link_top = Scale(kTopBarHeight + (settings ? kSettingsPanelHeight : 0));
  SetWindowPos(link_panel_.hwnd(), nullptr, 0, link_top, client.right,
               std::max<int>(0, client.bottom - link_top), SWP_NOZORDER | SWP_NOACTIVATE);
  // Each control is placed relative to its own panel, because it was created as that panel's
  // child.
  for (const Placed& p : placed_) place(p.window, p.at_96_dpi);

  ::ShowWindow(main_panel_.hwnd(), settings ? SW_SHOWNA : SW_HIDE);
  // Only the page matching current_page is shown, and every other page is hidden.
  for (int i = 0; i < 4; ++i)
    ::ShowWindow(pages_[i].hwnd(), int(form_->current_page) == i ? SW_SHOWNA : SW_HIDE);
  shown_main_panel_ = settings;
  shown_page_ = form_->current_page;
}

}  // namespace tovanel::app
