#pragma once
#include <windows.h>

#include <string_view>

#include "base/registry.h"
#include "base/unique_handle_win.h"

namespace tovanel {

// Opens a key for reading only; an empty UniqueHkey when it does not open.
UniqueHkey OpenKeyForReading(HKEY root, std::wstring_view key);

// The registry view of the running program (the 64-bit one for tovanel.exe).
class WinRegistry final : public EditableRegistry {
 public:
  StringRead ReadString(Root root, std::string_view key, std::string_view name) override;
  bool KeyExists(Root root, std::string_view key) override;
  Change WriteStrings(Root root, std::string_view key,
                      std::span<const NamedString> values) override;
  Change DeleteTree(Root root, std::string_view key) override;
};

}  // namespace tovanel
