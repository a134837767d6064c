/*
 * Declares the Windows implementation of the file-system port; paths stay UTF-8 until each call
 * widens them.
 */
#pragma once
#include "integration/file_system.h"

namespace tovanel::integration {

class WinFileSystem final : public FileSystemPort {
 public:
  bool FileExists(const std::string& path) override;
  bool CopyReplacing(const std::string& from, const std::string& to) override;
  bool RemoveFile(const std::string& path) override;
};

}  // namespace tovanel::integration
