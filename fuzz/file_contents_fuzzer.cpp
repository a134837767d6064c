// "FileContents" of a dragged Internet shortcut.
#include "fuzz_support.h"
#include "links/drop_payloads.h"

using namespace tovanel::links;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view block = tovanel::fuzz::Bytes(data, size);
  tovanel::fuzz::Latin1CodePage ansi;
  auto address = FileContentsAddress(block, ansi);
  // An address is expected exactly when the text before the first NUL reaches
  // kFileContentsAddressAt bytes.
  FUZZ_CHECK(address.has_value() == (TextBeforeNul(block).size() >= kFileContentsAddressAt));
  if (address) {
    // Latin-1 to UTF-8 at most doubles each byte, so the address stays within twice the limit.
    FUZZ_CHECK(address->size() <= 2 * kFileContentsAddressMax);
    FUZZ_CHECK(address->find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos);
  }
  return 0;
}
