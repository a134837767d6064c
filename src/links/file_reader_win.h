#pragma once
#include "links/drop_target.h"

namespace tovanel::links {

// The start of a file through CreateFile/ReadFile, shared for reading, writing and deleting
// so that a file another program holds open can still be read.
class WinFileReader final : public FileReader {
 public:
  std::optional<std::string> ReadStart(std::string_view path, size_t max_bytes) const override;
};

}  // namespace tovanel::links
