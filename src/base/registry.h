#pragma once
#include <optional>
#include <span>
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
  // `name` and closes the key. The empty name reads the key's default value.
  virtual StringRead ReadString(Root root, std::string_view key, std::string_view name) = 0;
};

// Port: the registry read and changed: the keys the program adds to Internet Explorer. Every key
// is opened for one operation and closed again, with no more rights than that operation needs.
class EditableRegistry : public Registry {
 public:
  // One string value (REG_SZ); the empty name is the key's default value.
  struct NamedString {
    std::string_view name;
    std::string_view value;
  };
  enum class Change {
    kDone,
    kMissing,       // the key to delete does not exist
    kAccessDenied,  // the user may not change that part of the registry
    kFailed,        // any other failure
  };

  // Opens the key read-only and closes it again: true when it exists and may be read. Needs no
  // right to change anything, so it gives the same answer to every user.
  virtual bool KeyExists(Root root, std::string_view key) = 0;
  // Opens `key` for writing, creating it and its missing parents, writes the values in the order
  // given and closes it. Stops at the first value that cannot be written.
  virtual Change WriteStrings(Root root, std::string_view key,
                              std::span<const NamedString> values) = 0;
  // Deletes the key with its values and every subkey beneath it.
  virtual Change DeleteTree(Root root, std::string_view key) = 0;
};

}  // namespace tovanel
