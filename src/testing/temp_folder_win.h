#pragma once
#include <string>
#include <vector>

namespace tovanel::testing {

// A fresh empty folder under the system's temporary folder, removed with everything in it
// when the object goes. Paths are UTF-8 and Path() ends in "\".
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Path() const { return path_; }
  std::string PathOf(const std::string& name) const { return path_ + name; }

  // Direct helpers for setting up and checking files without the code under test.
  void WriteFile(const std::string& name, const std::string& bytes) const;
  // Empty when missing. Shares read, write and delete, so it never refuses a writer.
  std::string ReadFile(const std::string& name) const;
  bool Exists(const std::string& name) const;
  // The names of the entries in the folder, sorted.
  std::vector<std::string> Entries() const;

 private:
  std::string path_;
};

}  // namespace tovanel::testing
