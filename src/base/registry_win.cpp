#include "base/registry_win.h"

#include <string>
#include <vector>

#include "base/codepage_win.h"

namespace tovanel {

UniqueHkey OpenKeyForReading(HKEY root, std::wstring_view key) {
  std::wstring path(key);
  HKEY opened = nullptr;
  if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) return {};
  return UniqueHkey(opened);
}

namespace {

std::optional<std::string> QueryString(HKEY key, const std::wstring& name) {
  // The value may change between the size query and the read; retry with the new size.
  for (int attempt = 0; attempt < 4; ++attempt) {
    DWORD type = 0, bytes = 0;
    if (RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS)
      return std::nullopt;
    if (type != REG_SZ && type != REG_EXPAND_SZ) return std::nullopt;
    // One spare character: a stored string need not end with its terminator.
    std::vector<wchar_t> buffer(bytes / sizeof(wchar_t) + 1, L'\0');
    DWORD size = DWORD(buffer.size() * sizeof(wchar_t));
    LONG rc = RegQueryValueExW(key, name.c_str(), nullptr, &type,
                               reinterpret_cast<BYTE*>(buffer.data()), &size);
    if (rc == ERROR_MORE_DATA) continue;
    if (rc != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return std::nullopt;
    std::wstring_view text(buffer.data(), size / sizeof(wchar_t));
    if (auto nul = text.find(L'\0'); nul != text.npos) text = text.substr(0, nul);
    return Narrow(text);
  }
  return std::nullopt;
}

}  // namespace

Registry::StringRead WinRegistry::ReadString(Root root, std::string_view key,
                                             std::string_view name) {
  HKEY base = root == Root::kLocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
  UniqueHkey opened = OpenKeyForReading(base, Widen(key));
  if (!opened) return {};
  return {true, QueryString(opened.get(), Widen(name))};
}

}  // namespace tovanel
