#pragma once
#include <string>
#include <string_view>

namespace tovanel::links {

// The four substring filters of the advanced page. Each is one case-sensitive substring of
// the UTF-8 text, used whole (no trimming, no splitting into words, no wildcards); an empty
// one is switched off.
struct LinkFilter {
  std::string address_must_contain;
  std::string address_must_not_contain;
  std::string text_must_contain;
  std::string text_must_not_contain;

  // The four tests in this order; the first that fails rejects the link.
  bool Passes(std::string_view address, std::string_view text) const;
};

}  // namespace tovanel::links
