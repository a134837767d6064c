#pragma once
#include <cstdint>
#include <string>

namespace tovanel {

// Port: the keyboard layout's own name for a key (UTF-8), used for the keys that have no fixed
// name in the shortcut notation. Empty when the key has no name.
class KeyNamePort {
 public:
  virtual ~KeyNamePort() = default;
  virtual std::string NameOfKey(std::uint8_t virtual_key) const = 0;
};

}  // namespace tovanel
