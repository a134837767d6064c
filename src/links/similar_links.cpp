#include "links/similar_links.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <unordered_set>

namespace tovanel::links {

namespace {

// The presence test's notion of one address: equal without regard to the letter case of ASCII
// letters. Only ASCII letters fold: addresses are compared as the browser reports them, and
// their non-ASCII parts are percent-encoded or left as they are written. Hashing and comparing
// folded bytes in place spares a folded copy of every address on every tick.
char FoldedByte(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

struct FoldedHash {
  size_t operator()(std::string_view address) const {
    uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (char c : address) hash = (hash ^ uint8_t(FoldedByte(c))) * 1099511628211ull;
    return size_t(hash);
  }
};

struct FoldedEqual {
  bool operator()(std::string_view a, std::string_view b) const {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](char x, char y) { return FoldedByte(x) == FoldedByte(y); });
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
                                          const WatchOptions& options, CollectedLinks& links) {
  if (!options.keep_history) links.clear();
  // The set views the collected addresses in place: with room for every page link reserved
  // first, appending never moves them.
  links.reserve(links.size() + page.size());
  std::unordered_set<std::string_view, FoldedHash, FoldedEqual> collected;
  collected.reserve(links.size() + page.size());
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
