#pragma once
#include <string>
#include <string_view>

namespace tovanel {

// Port: whole-file reads and writes of the small files kept in the program folder. Paths are
// UTF-8 and use the platform's separators.
class FilePort {
 public:
  enum class ReadStatus {
    kRead,        // bytes holds the whole file
    kMissing,     // no such file (or no such folder)
    kUnreadable,  // it exists but could not be opened or read (locked, no access, a folder)
  };
  struct ReadResult {
    ReadStatus status = ReadStatus::kMissing;
    std::string bytes;
    bool ok() const { return status == ReadStatus::kRead; }
  };

  virtual ~FilePort() = default;
  virtual ReadResult ReadAll(const std::string& path) const = 0;
  // Replaces the file with exactly these bytes, or leaves it untouched: the bytes go to a
  // temporary file in the same folder first, which then takes the file's place. False when any
  // step failed; no temporary file is left behind.
  virtual bool WriteAllAtomically(const std::string& path, std::string_view bytes) = 0;
};

}  // namespace tovanel
