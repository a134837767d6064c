#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "settings/file_port.h"

namespace tovanel::testing {

// An in-memory folder tree: files by full path, plus the faults a test wants to see.
class FakeFiles final : public FilePort {
 public:
  ReadResult ReadAll(const std::string& path) const override;
  bool WriteAllAtomically(const std::string& path, std::string_view bytes) override;

  void Put(const std::string& path, std::string bytes) { files_[path] = std::move(bytes); }
  // False when there was no such file.
  bool Remove(const std::string& path) { return files_.erase(path) != 0; }
  bool Exists(const std::string& path) const { return files_.count(path) != 0; }
  // The file's bytes; empty when it does not exist.
  std::string Bytes(const std::string& path) const;

  // The file exists but cannot be read (locked, no access).
  void MakeUnreadable(const std::string& path) { unreadable_.insert(path); }
  // Writes of this file fail and leave it as it was.
  void FailWritesTo(const std::string& path) { failing_writes_.insert(path); }

  // Every write attempted, in order, successful or not.
  const std::vector<std::string>& write_attempts() const { return write_attempts_; }

 private:
  std::map<std::string, std::string> files_;
  std::set<std::string> unreadable_;
  std::set<std::string> failing_writes_;
  std::vector<std::string> write_attempts_;
};

}  // namespace tovanel::testing
