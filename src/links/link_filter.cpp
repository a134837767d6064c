/*
 * Decides whether a link passes LinkFilter's four substring tests, comparing bytes exactly.
 */
#include "links/link_filter.h"

namespace tovanel::links {
namespace {

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

}  // namespace

// A link passes only when every non-empty filter agrees, so with all four empty every link passes,
// including one with an empty address and text.
bool LinkFilter::Passes(std::string_view address, std::string_view text) const {
  if (!address_must_contain.empty() && !Contains(address, address_must_contain)) return false;
  if (!address_must_not_contain.empty() && Contains(address, address_must_not_contain))
    return false;
  if (!text_must_contain.empty() && !Contains(text, text_must_contain)) return false;
  if (!text_must_not_contain.empty() && Contains(text, text_must_not_contain)) return false;
  return true;
}

}  // namespace tovanel::links
