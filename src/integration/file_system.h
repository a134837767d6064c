#pragma once
#include <string>

namespace tovanel::integration {

// Port: the file operations of the program folder beyond reading and writing a file's bytes
// (those go through settings/file_port.h). Paths are UTF-8.
class FileSystemPort {
 public:
  virtual ~FileSystemPort() = default;
  // True when a file (not a folder) of that path exists.
  virtual bool FileExists(const std::string& path) = 0;
  // Copies `from` over `to`, replacing a file that is there. False when the copy failed (for
  // example because `to` is in use); `to` is then as it was.
  virtual bool CopyReplacing(const std::string& from, const std::string& to) = 0;
  virtual bool RemoveFile(const std::string& path) = 0;
};

}  // namespace tovanel::integration
