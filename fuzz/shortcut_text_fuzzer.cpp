// The text notation of shortcuts in the settings file ("Shift+Ctrl+F5").
#include "fuzz_support.h"
#include "settings/shortcut_text.h"

namespace {

// A keyboard layout with a few names of its own, Chinese among them.
class KeyNames final : public tovanel::KeyNamePort {
 public:
  std::string NameOfKey(std::uint8_t key) const override {
    if (key >= 'A' && key <= 'Z') return std::string(1, char(key));
    if (key == 0xBA) return ";";
    if (key == 0xDE) return "'";
    if (key == 0xE2) return "\\";
    if (key == 0xC1) return "键";
    return {};
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  KeyNames names;
  std::string_view text = tovanel::fuzz::Bytes(data, size);
  tovanel::Shortcut shortcut = tovanel::ParseShortcut(text, names);
  if (shortcut != 0) {
    // A shortcut that was read is written in a form that reads back as itself.
    std::string written = tovanel::FormatShortcut(shortcut, names);
    FUZZ_CHECK(!written.empty());
    FUZZ_CHECK(tovanel::ParseShortcut(written, names) == shortcut);
  }
  if (size >= 2) {
    tovanel::Shortcut any = tovanel::Shortcut(data[0] | (data[1] << 8));
    std::string written = tovanel::FormatShortcut(any, names);
    if (!written.empty()) tovanel::ParseShortcut(written, names);
  }
  return 0;
}
