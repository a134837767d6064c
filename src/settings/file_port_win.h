#pragma once
#include "settings/file_port.h"

namespace tovanel {

// Whole files through CreateFile/ReadFile/WriteFile; the atomic write goes to a temporary file
// beside the target, flushed to disk, then moved over the target.
class WinFilePort final : public FilePort {
 public:
  ReadResult ReadAll(const std::string& path) const override;
  bool WriteAllAtomically(const std::string& path, std::string_view bytes) override;
};

}  // namespace tovanel
