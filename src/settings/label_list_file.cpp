/*
 * Splits the bytes of a label-list file into lines, and joins lines back with CR LF after each
 * one.
 */
#include "settings/label_list_file.h"

namespace tovanel {

std::vector<std::string> SplitLabelLines(std::string_view bytes) {
  bytes = bytes.substr(0, bytes.find('\0'));
  std::vector<std::string> items;
  size_t pos = 0;
  while (pos < bytes.size()) {
    size_t end = bytes.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) {
      items.emplace_back(bytes.substr(pos));
      break;
    }
    items.emplace_back(bytes.substr(pos, end - pos));
    pos = end + 1;
    // A CR directly followed by LF is one line end, so "a\r\nb" gives two items and no empty item
    // between them.
    if (bytes[end] == '\r' && pos < bytes.size() && bytes[pos] == '\n') ++pos;
  }
  return items;
}

std::string JoinLabelLines(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& item : items) out += item + "\r\n";
  return out;
}

}  // namespace tovanel
