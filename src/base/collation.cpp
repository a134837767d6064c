/*
 * Orders texts by their AsciiLower forms first and by their raw bytes only when those match, so
 * that the order is total.
 */
#include "base/collation.h"

#include "base/text.h"

namespace tovanel {

int AsciiCaseInsensitiveCollation::Compare(std::string_view a, std::string_view b) const {
  std::string la = AsciiLower(a), lb = AsciiLower(b);
  if (int c = la.compare(lb); c != 0) return c;
  return a.compare(b);
}

bool AsciiCaseInsensitiveCollation::SameIgnoringCase(std::string_view a, std::string_view b) const {
  return AsciiLower(a) == AsciiLower(b);
}

}  // namespace tovanel
