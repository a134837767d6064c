/*
 * Reads and changes the registry through Win32 calls, widening every UTF-8 key, name and value at
 * the boundary. A key is opened with only the right its operation needs, held in a UniqueHkey for
 * that one operation, and the Win32 result is mapped to the port's answer.
 */
#include "base/registry_win.h"

#include <string>
#include <vector>

#include "base/codepage_win.h"

namespace tovanel {

UniqueHkey OpenKeyForReading(HKEY root, std::wstring_view key) {
  std::wstring path(key);
  HKEY opened = nullptr;
  // Any failure, a missing key or a denied read alike, gives an empty handle.
  if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) return {};
  return UniqueHkey(opened);
}

namespace {

std::optional<std::string> QueryString(HKEY key, const std::wstring& name) {
  // The value may change between the size query and the read; retry with the new size.
  for (int attempt = 0; attempt < 4; ++attempt) {
    DWORD type = 0, bytes = 0;
    // The first call passes no buffer and learns only the type and the byte size.
    if (RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS)
      return std::nullopt;
    if (type != REG_SZ && type != REG_EXPAND_SZ) return std::nullopt;
    // One spare character: a stored string need not end with its terminator.
    std::vector<wchar_t> buffer(bytes / sizeof(wchar_t) + 1, L'\0');
    DWORD size = DWORD(buffer.size() * sizeof(wchar_t));
    LONG rc = RegQueryValueExW(key, name.c_str(), nullptr, &type,
                               reinterpret_cast<BYTE*>(buffer.data()), &size);
    // The value grew after the size query, so it is asked for again; after four attempts in all
    // the answer is nullopt.
    if (rc == ERROR_MORE_DATA) continue;
    if (rc != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return std::nullopt;
    std::wstring_view text(buffer.data(), size / sizeof(wchar_t));
    // The text ends at the first terminator, which also drops the one the store usually holds.
    if (auto nul = text.find(L'\0'); nul != text.npos) text = text.substr(0, nul);
    return Narrow(text);
  }
  return std::nullopt;
}

HKEY RootKey(Registry::Root root) {
  return root == Registry::Root::kLocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}

EditableRegistry::Change ChangeOf(LONG rc) {
  switch (rc) {
    case ERROR_SUCCESS:
      return EditableRegistry::Change::kDone;
    case ERROR_FILE_NOT_FOUND:
      return EditableRegistry::Change::kMissing;
    case ERROR_ACCESS_DENIED:
      return EditableRegistry::Change::kAccessDenied;
    default:
      return EditableRegistry::Change::kFailed;
  }
}

// A key that cannot be created or written is never "missing".
EditableRegistry::Change WriteChangeOf(LONG rc) {
  auto change = ChangeOf(rc);
  return change == EditableRegistry::Change::kMissing ? EditableRegistry::Change::kFailed : change;
}

}  // namespace

Registry::StringRead WinRegistry::ReadString(Root root, std::string_view key,
                                             std::string_view name) {
  UniqueHkey opened = OpenKeyForReading(RootKey(root), Widen(key));
  // A key that cannot be opened reports key_opened false and no value.
  if (!opened) return {};
  return {true, QueryString(opened.get(), Widen(name))};
}

bool WinRegistry::KeyExists(Root root, std::string_view key) {
  return bool(OpenKeyForReading(RootKey(root), Widen(key)));
}

EditableRegistry::Change WinRegistry::WriteStrings(Root root, std::string_view key,
                                                   std::span<const NamedString> values) {
  HKEY created = nullptr;
  LONG rc = RegCreateKeyExW(RootKey(root), Widen(key).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                            KEY_SET_VALUE, nullptr, &created, nullptr);
  // RegCreateKeyExW also creates missing parents; a failure here returns before any value is
  // written.
  if (rc != ERROR_SUCCESS) return WriteChangeOf(rc);
  UniqueHkey opened(created);
  for (const NamedString& value : values) {
    std::wstring text = Widen(value.value);
    rc = RegSetValueExW(opened.get(), Widen(value.name).c_str(), 0, REG_SZ,
                        reinterpret_cast<const BYTE*>(text.c_str()),
                        DWORD((text.size() + 1) * sizeof(wchar_t)));
    // Values before the failing one stay written.
    if (rc != ERROR_SUCCESS) return WriteChangeOf(rc);
  }
  return Change::kDone;
}

EditableRegistry::Change WinRegistry::DeleteTree(Root root, std::string_view key) {
  // An empty path would name the root itself.
  if (key.empty()) return Change::kFailed;
  // RegDeleteTreeW gives ERROR_FILE_NOT_FOUND for an absent key, which ChangeOf maps to kMissing.
  return ChangeOf(RegDeleteTreeW(RootKey(root), Widen(key).c_str()));
}

}  // namespace tovanel
