/*
 * Serves reads and writes from a map of paths to bytes, with per-path sets that force a read to
 * report unreadable or a write to fail. Unreadable is checked first, so it wins even over a
 * missing file.
 */
#include "testing/fake_files.h"

namespace tovanel::testing {

FilePort::ReadResult FakeFiles::ReadAll(const std::string& path) const {
  if (unreadable_.count(path)) return {ReadStatus::kUnreadable, {}};
  auto it = files_.find(path);
  if (it == files_.end()) return {ReadStatus::kMissing, {}};
  return {ReadStatus::kRead, it->second};
}

bool FakeFiles::WriteAllAtomically(const std::string& path, std::string_view bytes) {
  // Recorded before the failure check, so failed writes appear in write_attempts too.
  write_attempts_.push_back(path);
  if (failing_writes_.count(path)) return false;
  files_[path] = std::string(bytes);
  return true;
}

std::string FakeFiles::Bytes(const std::string& path) const {
  auto it = files_.find(path);
  return it == files_.end() ? std::string() : it->second;
}

}  // namespace tovanel::testing
