// Internet shortcut files (".url").
#include "fuzz_support.h"
#include "links/drop_payloads.h"

using namespace tovanel::links;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view file = tovanel::fuzz::Bytes(data, size);
  tovanel::fuzz::Latin1CodePage ansi;
  auto address = InternetShortcutAddress(file, ansi);
  // A file over kInternetShortcutMaxSize must give no address at all, not one read from part of
  // it.
  if (size > kInternetShortcutMaxSize) FUZZ_CHECK(!address);
  // A returned address is one line: no CR or LF survives in it.
  if (address) FUZZ_CHECK(address->find_first_of("\r\n") == std::string::npos);
  return 0;
}
