#include "links/similar_links.h"

#include <algorithm>
#include <unordered_set>

namespace tovanel::links {

namespace {

// Letter case folded for the presence test. Only ASCII letters fold: addresses are compared
// as the browser reports them, and their non-ASCII parts are percent-encoded or left as they
// are written.
std::string Folded(std::string_view address) {
  std::string folded(address);
  for (char& c : folded)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return folded;
}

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
  std::unordered_set<std::string> collected;
  collected.reserve(links.size() + page.size());
  for (const CollectedLink& link : links) collected.insert(Folded(link.address));
  bool changed = false;
  for (const PageLink& link : page) {
    if (link.address.find('#') != std::string::npos) continue;
    if (!options.filter.Passes(link.address, link.text)) continue;
    if (link.text.empty()) continue;
    if (!collected.insert(Folded(link.address)).second) continue;
    links.push_back({link.address, link.text});
    changed = true;
  }
  if (!changed || links.empty()) return std::nullopt;
  return BuildLinkPage(std::nullopt, links, options.layout);
}

}  // namespace tovanel::links
