// The label list files ("cb1.txt", "cb2.txt").
#include "fuzz_support.h"
#include "settings/label_list_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> items = tovanel::SplitLabelLines(tovanel::fuzz::Bytes(data, size));
  for (const std::string& item : items)
    FUZZ_CHECK(item.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos);
  // What is read is written back as the same items.
  FUZZ_CHECK(tovanel::SplitLabelLines(tovanel::JoinLabelLines(items)) == items);
  return 0;
}
