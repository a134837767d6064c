// Besides html_reader.cpp, the one other user of libxml2: only its table of HTML 4 names.
#include "links/html_entities.h"

#include <libxml/HTMLparser.h>

#include <unordered_map>

#include "base/text.h"

namespace tovanel::html {
namespace {

// libxml2 looks names up by walking its table; a page full of "&nbsp;" asks thousands of
// times, so the table is copied into a map once. Every HTML 4 character has one name, so
// asking by character finds them all (the highest is U+2666).
const std::unordered_map<std::string, char16_t>& Table() {
  static const std::unordered_map<std::string, char16_t> table = [] {
    std::unordered_map<std::string, char16_t> names;
    for (unsigned int c = 1; c <= 0x2666; ++c)
      if (const htmlEntityDesc* entity = htmlEntityValueLookup(c); entity && entity->name)
        names.emplace(reinterpret_cast<const char*>(entity->name), char16_t(entity->value));
    return names;
  }();
  return table;
}

}  // namespace

std::optional<std::string> NamedCharacter(std::string_view name) {
  const auto& table = Table();
  auto found = table.find(std::string(name));
  if (found == table.end()) return std::nullopt;
  return Utf16ToUtf8(std::u16string(1, found->second));
}

}  // namespace tovanel::html
