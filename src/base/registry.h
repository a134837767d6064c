#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace tovanel {

// Port: reading the system registry. Keys are opened for one read and closed again.
class Registry {
 public:
  enum class Root { kLocalMachine, kCurrentUser };

  struct StringRead {
    bool key_opened = false;
    // The text of the value; nullopt when the key holds no such value or it is not a string.
    std::optional<std::string> value;
  };

  virtual ~Registry() = default;
  // Opens `key` (backslash-separated, UTF-8) under `root` read-only, reads the string value
  // `name` and closes the key.
  virtual StringRead ReadString(Root root, std::string_view key, std::string_view name) = 0;
};

}  // namespace tovanel
