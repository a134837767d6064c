// The dropped-file list (DROPFILES and its names), and the tests made on its first name.
#include "fuzz_support.h"
#include "links/drop_payloads.h"

using namespace tovanel::links;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view block = tovanel::fuzz::Bytes(data, size);
  tovanel::fuzz::Latin1CodePage ansi;
  std::vector<std::string> names = DroppedFileNames(block, ansi);
  if (size < kDropFilesHeaderSize) FUZZ_CHECK(names.empty());
  size_t total = 0;
  for (const std::string& name : names) {
    FUZZ_CHECK(!name.empty());
    FUZZ_CHECK(name.find('\0') == std::string::npos);
    total += name.size();
    if (IsInternetShortcutPath(name)) FUZZ_CHECK(TitleFromName(FileNameOfPath(name)).has_value());
  }
  // Each name needs at least one byte and its NUL in the block; UTF-8 at most doubles a byte
  // of Latin-1 and takes 3 bytes for 2 of UTF-16.
  FUZZ_CHECK(total <= 2 * size);
  return 0;
}
