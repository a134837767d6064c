#include "app/control_bindings_win.h"

#include <windows.h>
#include <commctrl.h>

#include "app/dpi_win.h"
#include "app/image_win.h"
#include "app/window_contract_win.h"
#include "base/codepage_win.h"

namespace tovanel::app {

std::string WindowTextOf(HWND window) {
  int length = GetWindowTextLengthW(window);
  std::wstring text(size_t(length) + 1, L'\0');
  text.resize(size_t(GetWindowTextW(window, text.data(), length + 1)));
  return Narrow(text);
}

Shortcut ShortcutFromHotKeyControl(WORD value) {
  BYTE key = LOBYTE(value), modifiers = HIBYTE(value);
  if (key == 0) return 0;
  Shortcut shortcut = key;
  if (modifiers & HOTKEYF_SHIFT) shortcut |= kShiftFlag;
  if (modifiers & HOTKEYF_CONTROL) shortcut |= kCtrlFlag;
  if (modifiers & HOTKEYF_ALT) shortcut |= kAltFlag;
  return shortcut;
}

WORD HotKeyControlValueOf(Shortcut shortcut) {
  BYTE modifiers = 0;
  if (shortcut & kShiftFlag) modifiers |= HOTKEYF_SHIFT;
  if (shortcut & kCtrlFlag) modifiers |= HOTKEYF_CONTROL;
  if (shortcut & kAltFlag) modifiers |= HOTKEYF_ALT;
  return MAKEWORD(KeyCodeOf(shortcut), modifiers);
}

void ControlBinding::PushState(bool visible, bool enabled) {
  if (visible_ != visible) {
    ShowWindow(window_, visible ? SW_SHOWNA : SW_HIDE);
    visible_ = visible;
  }
  if (enabled_ != enabled) {
    EnableWindow(window_, enabled);
    enabled_ = enabled;
  }
}

ButtonBinding::ButtonBinding(HWND window, ui::Button& model, std::wstring caption,
                             GlyphSource glyph, int glyph_size_at_96_dpi)
    : ControlBinding(window),
      model_(model),
      caption_(std::move(caption)),
      glyph_(std::move(glyph)),
      glyph_size_(glyph_size_at_96_dpi) {}

ButtonBinding::~ButtonBinding() {
  // A window's properties are its owner's to remove (harmless when the window has gone).
  if (pushed_glyph_) RemovePropW(hwnd(), kGlyphProperty);
}

void ButtonBinding::Push() {
  PushState(model_.visible, model_.enabled);
  if (pushed_glyph_ != model_.glyph) {
    pushed_glyph_ = model_.glyph;
    // The picture shown is also a window property, so that a probe can tell the state a picture
    // stands for (the lamp: active or paused) without reading pixels of a window that may be
    // hidden. Stored plus one: a missing property reads as 0.
    SetPropW(hwnd(), kGlyphProperty, reinterpret_cast<HANDLE>(INT_PTR(model_.glyph) + 1));
    InvalidateRect(hwnd(), nullptr, TRUE);
  }
  // A picture button draws no text, so its window text is free to name it: the hint, which
  // screen readers read and window probes find it by (the caption of a text button is drawn
  // from caption_, never from the window text).
  if (glyph_ && pushed_name_ != model_.hint) {
    pushed_name_ = model_.hint;
    SetWindowTextW(hwnd(), Widen(model_.hint).c_str());
  }
}

bool ButtonBinding::OnCommand(UINT code) {
  if (code != BN_CLICKED) return false;
  model_.Click();
  return true;
}

void ButtonBinding::Draw(const DRAWITEMSTRUCT& item, HBRUSH background, UINT dpi) {
  HDC dc = item.hDC;
  RECT r = item.rcItem;
  FillRect(dc, &r, background);
  bool pressed = item.itemState & ODS_SELECTED;
  if (pressed) {
    // Flat until pressed: then a sunken square shows where the click lands.
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT);
  }
  int shift = pressed ? 1 : 0;
  if (glyph_) {
    int size = ScaleTo(glyph_size_, dpi);
    auto key = std::pair{size, model_.glyph};
    auto it = bitmaps_.find(key);
    if (it == bitmaps_.end()) it = bitmaps_.emplace(key, BitmapOf(glyph_(size, model_.glyph))).first;
    int x = r.left + (r.right - r.left - size) / 2 + shift;
    int y = r.top + (r.bottom - r.top - size) / 2 + shift;
    DrawBitmap(dc, it->second.get(), x, y, size, size);
  } else {
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(item.itemState & ODS_DISABLED ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    OffsetRect(&r, shift, shift);
    DrawTextW(dc, caption_.c_str(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (!pressed) {
      RECT frame = item.rcItem;
      FrameRect(dc, &frame, GetSysColorBrush(COLOR_BTNSHADOW));
    }
  }
}

bool LinkLabelBinding::OnCommand(UINT code) {
  if (code != STN_CLICKED) return false;
  model_.Click();
  return true;
}

void CheckBinding::Push() {
  PushState(true, model_.enabled);
  if (checked_ != model_.checked()) {
    checked_ = model_.checked();
    SendMessageW(hwnd(), BM_SETCHECK, model_.checked() ? BST_CHECKED : BST_UNCHECKED, 0);
  }
}

bool CheckBinding::OnCommand(UINT code) {
  // A box that reports its focus (BS_NOTIFY) reports the second click of a double click as a
  // double click: it is a click all the same.
  if (code != BN_CLICKED && code != BN_DOUBLECLICKED) return false;
  model_.Click();  // the box does not tick itself (BS_CHECKBOX): the model decides
  return true;
}

void EditBinding::Push() {
  PushState(true, model_.enabled);
  if (text_ != model_.text()) {
    text_ = model_.text();
    SetWindowTextW(hwnd(), Widen(model_.text()).c_str());
  }
}

bool EditBinding::OnCommand(UINT code) {
  if (code != EN_CHANGE) return false;
  text_ = WindowTextOf(hwnd());  // the control shows it already
  model_.SetText(*text_);
  return true;
}

void ComboBinding::Push() {
  PushState(true, model_.enabled);
  bool refilled = false;
  if (items_ != model_.items()) {
    items_ = model_.items();
    SendMessageW(hwnd(), CB_RESETCONTENT, 0, 0);
    for (const std::string& item : model_.items())
      SendMessageW(hwnd(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(item).c_str()));
    refilled = true;  // emptying the list emptied the edit text too
  }
  if (refilled || selected_ != model_.selected()) {
    selected_ = model_.selected();
    SendMessageW(hwnd(), CB_SETCURSEL, WPARAM(model_.selected()), 0);
    if (editable_) text_.reset();  // selecting rewrote the edit text
  }
  if (editable_ && text_ != model_.text()) {
    text_ = model_.text();
    SetWindowTextW(hwnd(), Widen(model_.text()).c_str());
  }
}

bool ComboBinding::OnCommand(UINT code) {
  switch (code) {
    case CBN_EDITCHANGE:
      text_ = WindowTextOf(hwnd());
      model_.SetText(*text_);
      return true;
    case CBN_SELCHANGE: {
      int index = int(SendMessageW(hwnd(), CB_GETCURSEL, 0, 0));
      selected_ = index;
      model_.Select(index);
      // The edit part takes the item's text only after this notification; say so already.
      if (editable_) text_ = model_.text();
      return true;
    }
  }
  return false;
}

void HotKeyBinding::Push() {
  PushState(true, true);
  if (value_ != model_.value()) {
    value_ = model_.value();
    SendMessageW(hwnd(), HKM_SETHOTKEY, HotKeyControlValueOf(model_.value()), 0);
  }
}

bool HotKeyBinding::OnCommand(UINT code) {
  if (code != EN_CHANGE) return false;
  value_ = ShortcutFromHotKeyControl(WORD(SendMessageW(hwnd(), HKM_GETHOTKEY, 0, 0)));
  model_.SetValue(*value_);
  return true;
}

void TextBinding::Push() {
  if (pushed_ != text_) {
    pushed_ = text_;
    SetWindowTextW(hwnd(), Widen(text_).c_str());
  }
}

}  // namespace tovanel::app
