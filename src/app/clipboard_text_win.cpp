#include "app/clipboard_text_win.h"

#include <cstring>

namespace tovanel::app {
namespace {

// Another program (a clipboard viewer, say) may hold the clipboard for a moment.
bool OpenClipboardSoon(HWND owner) {
  for (int attempt = 0; attempt < 10; ++attempt) {
    if (OpenClipboard(owner)) return true;
    Sleep(10);
  }
  return false;
}

}  // namespace

bool PutTextOnClipboard(HWND owner, std::wstring_view text) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  if (!block) return false;
  if (void* bytes = GlobalLock(block)) {
    std::memcpy(bytes, text.data(), text.size() * sizeof(wchar_t));
    static_cast<wchar_t*>(bytes)[text.size()] = L'\0';
    GlobalUnlock(block);
  } else {
    GlobalFree(block);
    return false;
  }
  if (!OpenClipboardSoon(owner)) {
    GlobalFree(block);
    return false;
  }
  bool placed = EmptyClipboard() && SetClipboardData(CF_UNICODETEXT, block) != nullptr;
  if (!placed) GlobalFree(block);  // the clipboard owns the block only once it took it
  CloseClipboard();
  return placed;
}

}  // namespace tovanel::app
