#include "app/save_links_dialog_win.h"

#include <commdlg.h>

#include <vector>

#include "app/link_panel_texts.h"
#include "base/codepage_win.h"

namespace tovanel::app {

std::optional<LinkFileChoice> AskLinkFile(HWND owner) {
  // The filter: pairs of a shown name and a pattern, each ended by a null, the list by another.
  // Types in the order of their filter index (1: text, 2: web page).
  std::wstring filter;
  for (const char* part : {link_panel_texts::kTextFileType, "*.txt",
                           link_panel_texts::kHtmlFileType, "*.htm;*.html"}) {
    filter += Widen(part);
    filter += L'\0';
  }
  filter += L'\0';
  // Room for a long path (the dialog truncates silently to the buffer).
  std::vector<wchar_t> file(32768, L'\0');
  const std::wstring initial = Widen("链接");
  initial.copy(file.data(), initial.size());
  const std::wstring title = Widen(link_panel_texts::kSaveDialogTitle);

  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = DWORD(file.size());
  dialog.lpstrTitle = title.c_str();
  // With a default extension set the dialog adds the chosen type's own to a bare name, so that
  // its overwrite question is about the file really written.
  dialog.lpstrDefExt = L"txt";
  dialog.Flags =
      OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  if (!GetSaveFileNameW(&dialog)) return std::nullopt;
  LinkFileChoice choice;
  choice.type = dialog.nFilterIndex == 2 ? links::LinkFileType::kHtml : links::LinkFileType::kText;
  choice.path = links::WithTypeExtension(Narrow(file.data()), choice.type);
  return choice;
}

}  // namespace tovanel::app
