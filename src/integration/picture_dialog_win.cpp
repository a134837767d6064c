#include "integration/picture_dialog_win.h"

#include <commdlg.h>
#include <dlgs.h>

#include <cstring>
#include <vector>

#include "base/codepage_win.h"
#include "integration/about_page.h"
#include "integration/picture_win.h"

namespace tovanel::integration {

namespace {

// What the dialog's hook keeps while the dialog is open.
struct PreviewState {
  std::optional<Picture> picture;
  std::wstring shown_path;
};

// "description\0patterns\0...\0\0".
std::wstring Filter() {
  std::wstring filter;
  for (const PictureFileType& type : kPictureFileTypes) {
    filter += Widen(type.description);
    filter += L'\0';
    filter += Widen(type.patterns);
    filter += L'\0';
  }
  filter += L'\0';
  return filter;
}

// An in-memory dialog template for the part the program adds to the standard dialog: the
// placeholder "stc32" where the standard controls go, and the preview box to its right (a
// control right of the placeholder is moved right as far as the standard controls need).
class PreviewTemplate {
 public:
  PreviewTemplate() {
    Dword(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | DS_3DLOOK | DS_CONTROL);
    Dword(0);
    words_.push_back(2);  // items
    Short(0), Short(0), Short(130), Short(100);
    words_.insert(words_.end(), {0, 0, 0});  // no menu, the standard class, no title
    Item(stc32, SS_LEFT, 0, 0, 1, 1);
    Item(kPicturePreviewId, SS_OWNERDRAW | SS_SUNKEN, 6, 0, 120, 96);
  }
  const DLGTEMPLATE* get() {
    // DLGTEMPLATE must be DWORD-aligned: the words go into a buffer of DWORDs.
    buffer_.assign((words_.size() + 1) / 2, 0);
    std::memcpy(buffer_.data(), words_.data(), words_.size() * sizeof(WORD));
    return reinterpret_cast<const DLGTEMPLATE*>(buffer_.data());
  }

 private:
  void Dword(DWORD value) { words_.insert(words_.end(), {LOWORD(value), HIWORD(value)}); }
  void Short(short value) { words_.push_back(WORD(value)); }
  void Item(int id, DWORD style, short x, short y, short cx, short cy) {
    if (words_.size() % 2) words_.push_back(0);  // each item starts on a DWORD
    Dword(WS_CHILD | WS_VISIBLE | style);
    Dword(0);
    Short(x), Short(y), Short(cx), Short(cy);
    words_.push_back(WORD(id));
    words_.insert(words_.end(), {0xFFFF, 0x0082});  // the static class
    words_.push_back(0);                            // no text
    words_.push_back(0);                            // no creation data
  }
  std::vector<WORD> words_;
  std::vector<DWORD> buffer_;
};

PreviewState* StateOf(HWND hook) {
  return reinterpret_cast<PreviewState*>(GetWindowLongPtrW(hook, GWLP_USERDATA));
}

void ShowSelected(HWND hook, PreviewState& state) {
  wchar_t path[4096] = {};
  const LRESULT length = SendMessageW(GetParent(hook), CDM_GETFILEPATH, 4096, LPARAM(path));
  std::wstring selected = length > 0 ? std::wstring(path) : std::wstring();
  if (selected == state.shown_path) return;
  state.shown_path = selected;
  HWND preview = GetDlgItem(hook, kPicturePreviewId);
  RECT area{};
  GetClientRect(preview, &area);
  state.picture.reset();
  // A folder, or a file that is not a picture shown here, leaves the box empty.
  if (!selected.empty() && GetFileAttributesW(selected.c_str()) != INVALID_FILE_ATTRIBUTES &&
      !(GetFileAttributesW(selected.c_str()) & FILE_ATTRIBUTE_DIRECTORY))
    state.picture = Picture::FromFile(Narrow(selected), SIZE{area.right, area.bottom});
  InvalidateRect(preview, nullptr, TRUE);
}

void DrawPreview(const DRAWITEMSTRUCT& item, const PreviewState& state) {
  FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_WINDOW));
  if (!state.picture) return;
  RECT inner = item.rcItem;
  InflateRect(&inner, -2, -2);
  state.picture->Draw(item.hDC, FittedRect(state.picture->size(), inner));
}

UINT_PTR CALLBACK PreviewHook(HWND hook, UINT message, WPARAM, LPARAM lparam) {
  try {
    switch (message) {
      case WM_INITDIALOG: {
        const auto* dialog = reinterpret_cast<const OPENFILENAMEW*>(lparam);
        SetWindowLongPtrW(hook, GWLP_USERDATA, LONG_PTR(dialog->lCustData));
        return TRUE;
      }
      case WM_NOTIFY: {
        const auto* notice = reinterpret_cast<const OFNOTIFYW*>(lparam);
        if (PreviewState* state = StateOf(hook);
            state && (notice->hdr.code == CDN_SELCHANGE || notice->hdr.code == CDN_FOLDERCHANGE))
          ShowSelected(hook, *state);
        return 0;
      }
      case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
        if (PreviewState* state = StateOf(hook); state && item->CtlID == kPicturePreviewId) {
          DrawPreview(*item, *state);
          return TRUE;
        }
        return 0;
      }
    }
  } catch (...) {
    // A preview that cannot be made is no reason to take the dialog down.
  }
  return 0;
}

}  // namespace

std::optional<std::string> ChoosePictureFile(HWND owner) {
  PreviewState state;
  PreviewTemplate preview;
  const std::wstring filter = Filter();
  std::vector<wchar_t> file(32768, L'\0');
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.hInstance = reinterpret_cast<HINSTANCE>(const_cast<DLGTEMPLATE*>(preview.get()));
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = DWORD(file.size());
  dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST |
                 OFN_ENABLESIZING | OFN_ENABLEHOOK | OFN_ENABLETEMPLATEHANDLE | OFN_NOCHANGEDIR;
  dialog.lpfnHook = PreviewHook;
  dialog.lCustData = LPARAM(&state);
  if (!GetOpenFileNameW(&dialog)) return std::nullopt;
  return Narrow(file.data());
}

}  // namespace tovanel::integration
