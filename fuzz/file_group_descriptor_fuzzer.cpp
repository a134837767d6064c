// FILEGROUPDESCRIPTOR blocks, 8-bit and 16-bit, and the title taken from their name.
#include "fuzz_support.h"
#include "links/drop_payloads.h"

using namespace tovanel::links;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view block = tovanel::fuzz::Bytes(data, size);
  tovanel::fuzz::Latin1CodePage ansi;
  auto narrow = FileGroupDescriptorName(block, ansi);
  FUZZ_CHECK(!narrow || size >= 76 + 260);
  if (narrow) FUZZ_CHECK(narrow->size() <= 2 * 260);
  auto wide = FileGroupDescriptorNameW(block);
  FUZZ_CHECK(!wide || size >= 76 + 520);
  if (wide) FUZZ_CHECK(wide->size() <= 3 * 260);
  for (const auto& name : {narrow, wide}) {
    if (!name) continue;
    auto title = TitleFromName(*name);
    if (title) FUZZ_CHECK(title->size() + 4 <= name->size());
  }
  TitleFromName(block);  // any bytes, not only names
  return 0;
}
