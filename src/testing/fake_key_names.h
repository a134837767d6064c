#pragma once
#include <map>
#include <string>

#include "settings/key_names.h"

namespace tovanel::testing {

// A keyboard layout that names only the keys a test gives it.
class FakeKeyNames final : public KeyNamePort {
 public:
  FakeKeyNames() = default;
  explicit FakeKeyNames(std::map<std::uint8_t, std::string> names) : names_(std::move(names)) {}
  std::string NameOfKey(std::uint8_t virtual_key) const override {
    auto it = names_.find(virtual_key);
    return it == names_.end() ? std::string() : it->second;
  }
  void Set(std::uint8_t virtual_key, std::string name) { names_[virtual_key] = std::move(name); }

 private:
  std::map<std::uint8_t, std::string> names_;
};

}  // namespace tovanel::testing
