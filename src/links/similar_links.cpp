#include "links/similar_links.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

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

uint64_t AddressHash(std::string_view address) {
  uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (char c : address)
    if (uint8_t(c) < 0x80) hash = (hash ^ uint8_t(FoldedByte(c))) * 1099511628211ull;
  return hash;
}

// One pass over both: A to Z folded while both are ASCII; the first character beyond ASCII hands
// the pair to the system's comparison.
bool SameAddress(std::string_view a, std::string_view b, const Collation& collation) {
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    const uint8_t x = uint8_t(a[i]), y = uint8_t(b[i]);
    if ((x | y) & 0x80) return collation.SameIgnoringCase(a, b);
    if (FoldedByte(char(x)) != FoldedByte(char(y))) return false;
  }
  std::string_view rest = a.size() > common ? a.substr(common) : b.substr(common);
  return IsAscii(rest) ? rest.empty() : collation.SameIgnoringCase(a, b);
}

// The collected addresses, by their position in the list: open addressing in one array, so a
// tick makes one allocation for the whole set instead of one per address. Each slot keeps the
// address's hash beside its position, so a probe compares text only when the hashes agree.
class AddressSet {
 public:
  AddressSet(const CollectedLinks& links, size_t most, const Collation& collation)
      : links_(links), collation_(collation) {
    size_t size = 16;
    while (size < most * 2) size *= 2;  // at most half full: probes stay short
    slots_.assign(size, Slot{});
  }

  // Adds links_[index]; false, and nothing added, when an equal address is already in.
  bool Insert(size_t index) {
    const std::string_view address = links_[index].address;
    const uint64_t hash = AddressHash(address);
    Slot& slot = Probe(address, hash);
    if (slot.index != kEmpty) return false;
    slot = {hash, uint32_t(index)};
    return true;
  }

  bool Contains(std::string_view address) {
    return Probe(address, AddressHash(address)).index != kEmpty;
  }

 private:
  static constexpr uint32_t kEmpty = UINT32_MAX;
  struct Slot {
    uint64_t hash = 0;
    uint32_t index = kEmpty;
  };
  // The slot that holds an address equal to `address`, or else the empty slot where it would go.
  Slot& Probe(std::string_view address, uint64_t hash) {
    for (size_t i = hash & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
      Slot& slot = slots_[i];
      if (slot.index == kEmpty ||
          (slot.hash == hash && SameAddress(links_[slot.index].address, address, collation_)))
        return slot;
    }
  }

  const CollectedLinks& links_;
  const Collation& collation_;
  std::vector<Slot> slots_;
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
  AddressSet collected(links, links.size() + page.size(), collation);
  for (size_t i = 0; i < links.size(); ++i) collected.Insert(i);
  bool changed = false;
  for (const PageLink& link : page) {
    if (link.address.find('#') != std::string::npos) continue;
    if (!options.filter.Passes(link.address, link.text)) continue;
    if (link.text.empty()) continue;
    if (collected.Contains(link.address)) continue;
    links.push_back({link.address, link.text});
    collected.Insert(links.size() - 1);
    changed = true;
  }
  if (!changed || links.empty()) return std::nullopt;
  return BuildLinkPage(std::nullopt, links, options.layout);
}

}  // namespace tovanel::links
