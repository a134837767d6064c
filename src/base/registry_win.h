#pragma once
#include <windows.h>

#include <utility>

#include "base/registry.h"

namespace tovanel {

// Sole owner of an open registry key; closes it when it goes.
class UniqueHkey {
 public:
  UniqueHkey() = default;
  explicit UniqueHkey(HKEY key) : key_(key) {}
  UniqueHkey(UniqueHkey&& other) noexcept : key_(std::exchange(other.key_, nullptr)) {}
  UniqueHkey& operator=(UniqueHkey&& other) noexcept {
    if (this != &other) Reset(std::exchange(other.key_, nullptr));
    return *this;
  }
  UniqueHkey(const UniqueHkey&) = delete;
  UniqueHkey& operator=(const UniqueHkey&) = delete;
  ~UniqueHkey() { Reset(); }

  HKEY get() const { return key_; }
  explicit operator bool() const { return key_ != nullptr; }
  void Reset(HKEY key = nullptr) {
    if (key_) RegCloseKey(key_);
    key_ = key;
  }

 private:
  HKEY key_ = nullptr;
};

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
