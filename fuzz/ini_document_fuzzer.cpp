// The settings file reader, and a write of one key into whatever it read.
#include "fuzz_support.h"
#include "settings/ini_document.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes = tovanel::fuzz::Bytes(data, size);
  tovanel::IniDocument document(bytes);
  for (const char* key : {"s1", "ie", "hotkey1", "pic", ""}) {
    auto value = document.Read("config", key);
    if (value) FUZZ_CHECK(value->size() <= tovanel::IniDocument::kMaxValueBytes);
  }
  // Unchanged, the document gives back its bytes.
  FUZZ_CHECK(document.Bytes() == bytes);
  // A written value reads back (a plain one: no line break, no NUL, no quotes or blanks at
  // its ends, within the length limit).
  document.Write("config", "s1", "value 1");
  FUZZ_CHECK(document.Read("config", "s1") == std::optional<std::string>("value 1"));
  tovanel::IniDocument reread(document.Bytes());
  FUZZ_CHECK(reread.Read("config", "s1") == std::optional<std::string>("value 1"));
  return 0;
}
