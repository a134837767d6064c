#pragma once
#include <windows.h>

#include <string_view>

#include "base/registry.h"
#include "base/unique_handle_win.h"

namespace tovanel {

// Opens a key for reading only; an empty UniqueHkey when it does not open.
UniqueHkey OpenKeyForReading(HKEY root, std::wstring_view key);

class WinRegistry final : public Registry {
 public:
  StringRead ReadString(Root root, std::string_view key, std::string_view name) override;
};

}  // namespace tovanel
