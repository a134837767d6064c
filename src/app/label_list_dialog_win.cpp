/*
 * Shows a LabelListEditor as a modal Win32 dialog with a prompt, owner-drawn OK and Cancel buttons
 * and a multiline memo. Create sizes the window at the owner's DPI, builds the children and loads
 * the editor's memo text. Press copies the memo back into the editor before calling its OK or
 * Cancel handler. ShowModal disables the owner and pumps messages until the editor reports closed,
 * then re-enables the owner and returns the editor's result.
 */
#include "app/label_list_dialog_win.h"

#include <windows.h>
#include <commctrl.h>

#include "app/dpi_win.h"
#include "base/codepage_win.h"

namespace tovanel::app {

namespace {
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN;
}

bool LabelListDialogWindow::Create(HWND owner) {
  // The owner's DPI sizes the window before it exists.
  dpi_ = DpiOf(owner);
  int width = ScaleTo(LabelListEditor::kWidth, dpi_),
      height = ScaleTo(LabelListEditor::kHeight, dpi_);
  // Centred on the primary screen. For example, a 1920-wide screen and a 400-wide dialog give x =
  // 760.
  int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
      y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  if (!CreateBound({kClassName, 0, nullptr, nullptr, GetSysColorBrush(COLOR_BTNFACE)},
                   {WS_EX_DLGMODALFRAME, kStyle, Widen(LabelListEditor::kCaption), x, y, width,
                    height, owner, 0}))
    return false;
  // The DPI is read again from the new window, and that value scales the font and the layout.
  dpi_ = DpiOf(hwnd());
  LOGFONTW font{};
  // A negative height requests the character height rather than the cell height: 12 px at 96 DPI.
  font.lfHeight = -ScaleTo(12, dpi_);
  font.lfCharSet = GB2312_CHARSET;
  lstrcpynW(font.lfFaceName, L"宋体", LF_FACESIZE);
  font_.Reset(CreateFontIndirectW(&font));

  // Children are created at zero size, and LayOut places them. Each child gets the dialog's font.
  auto child = [this](const wchar_t* window_class, DWORD style, const std::wstring& text,
                      DWORD ex) {
    HWND w = CreateWindowExW(ex, window_class, text.c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 0,
                             0, hwnd(), nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(w, WM_SETFONT, WPARAM(font_.get()), FALSE);
    return w;
  };
  prompt_ = child(WC_STATICW, SS_LEFT | SS_NOPREFIX, Widen(LabelListEditor::kPrompt), 0);
  // The button window has empty text; the binding carries the caption and draws it in WM_DRAWITEM.
  ok_binding_ = std::make_unique<ButtonBinding>(child(WC_BUTTONW, BS_OWNERDRAW, L"", 0), ok_,
                                                Widen(LabelListEditor::kOkCaption), nullptr, 0);
  cancel_binding_ =
      std::make_unique<ButtonBinding>(child(WC_BUTTONW, BS_OWNERDRAW, L"", 0), cancel_,
                                      Widen(LabelListEditor::kCancelCaption), nullptr, 0);
  // Both clicks go through Press, so the editor always sees the memo's current text first.
  ok_.on_click.Attach([this] { Press(ok_); });
  cancel_.on_click.Attach([this] { Press(cancel_); });
  memo_ =
      child(WC_EDITW, ES_MULTILINE | ES_WANTRETURN | ES_AUTOHSCROLL | ES_AUTOVSCROLL | WS_VSCROLL,
            L"", WS_EX_CLIENTEDGE);
  // The platform's edit keeps lines in CR LF; the memo's text is taken and shown as it is.
  SendMessageW(memo_, EM_SETLIMITTEXT, 0, 0);
  SetWindowTextW(memo_, Widen(editor_.memo).c_str());
  LayOut();
  return true;
}

void LabelListDialogWindow::Press(ui::Button& button) {
  editor_.memo = WindowTextOf(memo_);
  if (&button == &ok_) {
    editor_.OnOkClicked();
    // After OK, the memo shows the editor's text again.
    SetWindowTextW(memo_, Widen(editor_.memo).c_str());
  } else {
    editor_.OnCancelClicked();
  }
}

void LabelListDialogWindow::LayOut() {
  RECT client{};
  GetClientRect(hwnd(), &client);
  auto s = [this](int px) { return ScaleTo(px, dpi_); };
  // The memo spans the full width along the bottom. It is kMemoHeight tall, or the whole client if
  // the window is shorter.
  int memo_height = std::min<int>(s(LabelListEditor::kMemoHeight), client.bottom);
  MoveWindow(prompt_, s(8), s(12), s(160), s(14), TRUE);
  // Both buttons are anchored to the right edge: 54 wide at right-118 and right-60, leaving a 4 px
  // gap at 96 DPI.
  MoveWindow(ok_binding_->hwnd(), client.right - s(118), s(6), s(54), s(24), TRUE);
  MoveWindow(cancel_binding_->hwnd(), client.right - s(60), s(6), s(54), s(24), TRUE);
  MoveWindow(memo_, 0, client.bottom - memo_height, client.right, memo_height, TRUE);
}

LRESULT LabelListDialogWindow::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_SIZE:
      // WM_SIZE can arrive inside creation, before the children exist. memo_ is the last child
      // made, so LayOut runs only once all of them do.
      if (memo_) LayOut();
      return 0;
    case WM_COMMAND: {
      HWND from = reinterpret_cast<HWND>(lparam);
      // The sender's handle picks the binding, and the notification code goes with it.
      for (ButtonBinding* b : {ok_binding_.get(), cancel_binding_.get()})
        if (b && b->hwnd() == from) b->OnCommand(HIWORD(wparam));
      return 0;
    }
    case WM_DRAWITEM: {
      auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lparam);
      for (ButtonBinding* b : {ok_binding_.get(), cancel_binding_.get()})
        if (b && b->hwnd() == item->hwndItem) b->Draw(*item, GetSysColorBrush(COLOR_BTNFACE), dpi_);
      return TRUE;
    }
    case WM_CLOSE:
      // Default is not called, so the window is not destroyed here. The editor is told instead,
      // and ShowModal's loop stops once the editor reports closed.
      editor_.OnClosing();
      return 0;
  }
  return Default(message, wparam, lparam);
}

ModalResult WinLabelListDialogHost::ShowModal(LabelListEditor& editor) {
  LabelListDialogWindow dialog(editor);
  // On failure the owner is never disabled, and the result is Cancel.
  if (!dialog.Create(owner)) return ModalResult::kCancel;
  if (owner) EnableWindow(owner, FALSE);
  ShowWindow(dialog.hwnd(), SW_SHOW);
  SetWindowPos(dialog.hwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetForegroundWindow(dialog.hwnd());
  SetFocus(dialog.memo());
  MSG msg;
  bool quit = false;
  while (!editor.closed()) {
    // GetMessageW returns 0 for WM_QUIT and -1 on error. Either way the loop has already taken the
    // message off the queue.
    if (GetMessageW(&msg, nullptr, 0, 0) <= 0) {
      quit = true;
      break;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
    // The host's optional hook runs after every dispatched message.
    if (after_each_message) after_each_message();
  }
  // The owner is re-enabled and activated while the dialog still exists, so activation goes back
  // to it.
  if (owner) EnableWindow(owner, TRUE);
  if (owner) SetActiveWindow(owner);
  if (quit) PostQuitMessage(int(msg.wParam));  // the main loop must see it too
  // Runs on every path out of the loop, a quit included.
  editor.OnClosing();
  return editor.result();
}

}  // namespace tovanel::app
