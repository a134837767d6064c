#include "links/similar_links.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <unordered_set>

namespace tovanel::links {

namespace {

// The presence test's notion of one address: the system's locale-aware comparison that ignores
// letter case. Most addresses are ASCII (percent-encoded beyond it), and for those it
// is the same as folding A to Z, which is done here in place: that spares a conversion, and a
// folded copy of every address, on every tick. Only an address with other characters goes to the
// system's comparison. The hash leaves non-ASCII bytes out so that two addresses the comparison
// finds equal (Ä and ä) land in the same bucket; the rare equalities it makes across ASCII letters
// (ß and ss) are not seen.
char FoldedByte(char c) {
  return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return uint8_t(c) < 0x80; });
}

struct AddressHash {
  size_t operator()(std::string_view address) const {
    uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (char c : address)
      if (uint8_t(c) < 0x80) hash = (hash ^ uint8_t(FoldedByte(c))) * 1099511628211ull;
    return size_t(hash);
  }
};

// One pass over both: A to Z folded while both are ASCII; the first character beyond ASCII hands
// the pair to the system's comparison.
struct SameAddress {
  const Collation* collation;
  bool operator()(std::string_view a, std::string_view b) const {
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
      const uint8_t x = uint8_t(a[i]), y = uint8_t(b[i]);
      if ((x | y) & 0x80) return collation->SameIgnoringCase(a, b);
      if (FoldedByte(char(x)) != FoldedByte(char(y))) return false;
    }
    std::string_view rest = a.size() > common ? a.substr(common) : b.substr(common);
    return IsAscii(rest) ? rest.empty() : collation->SameIgnoringCase(a, b);
  }
};

}  // namespace

std::optional<std::vector<PageLink>> ReadPageLinks(engine::Browser& browser) {
  std::unique_ptr<engine::Document> document = browser.GetDocument();
  if (!document) return std::nullopt;
  std::unique_ptr<engine::LinkCollection> collection = document->Links();
  if (!collection) return std::nullopt;
  std::optional<int> length = collection->Length();
  if (!length) return std::nullopt;
  std::vector<PageLink> page;
  page.reserve(size_t(std::max(0, *length)));
  for (int i = 0; i < *length; ++i) {
    std::unique_ptr<engine::LinkElement> element = collection->Item(i);
    if (!element) continue;
    std::optional<std::string> address = element->Href();
    if (!address) continue;
    std::optional<std::string> text = element->OuterText();
    if (!text) continue;
    page.push_back({std::move(*address), std::move(*text)});
  }
  return page;
}

std::optional<std::string> ApplyPageLinks(std::span<const PageLink> page,
                                          const WatchOptions& options, const Collation& collation,
                                          CollectedLinks& links) {
  if (!options.keep_history) links.clear();
  // The set views the collected addresses in place: with room for every page link reserved
  // first, appending never moves them.
  links.reserve(links.size() + page.size());
  std::unordered_set<std::string_view, AddressHash, SameAddress> collected(
      links.size() + page.size(), AddressHash{}, SameAddress{&collation});
  for (const CollectedLink& link : links) collected.insert(link.address);
  bool changed = false;
  for (const PageLink& link : page) {
    if (link.address.find('#') != std::string::npos) continue;
    if (!options.filter.Passes(link.address, link.text)) continue;
    if (link.text.empty()) continue;
    if (collected.contains(link.address)) continue;
    links.push_back({link.address, link.text});
    collected.insert(links.back().address);
    changed = true;
  }
  if (!changed || links.empty()) return std::nullopt;
  return BuildLinkPage(std::nullopt, links, options.layout);
}

}  // namespace tovanel::links
