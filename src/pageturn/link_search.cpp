/*
 * Finds what a page turn follows on the page the browser shows. FindPageStep reads the document,
 * its links and their count, and tries the markup-based search first. If that search settles
 * nothing, it reads each link through the engine against labels folded once. When no label matches
 * and a direction is given, it hands the page-relation search the parsed page and location the
 * fast search gathered, so neither is read twice. FindPageLink takes the same path with no
 * direction.
 */
#include "pageturn/link_search.h"

#include <algorithm>

#include "base/text.h"
#include "pageturn/fast_link_search.h"
#include "pageturn/page_relation.h"

namespace tovanel::pageturn {

namespace {
constexpr char FoldAscii(char c) {
  // Only ASCII A to Z are folded: bytes of UTF-8 letters pass unchanged, so "É" never equals "é".
  return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// The scan: every link up to the first that carries a label, each read once. nullptr at the
// first link that cannot be read.
std::unique_ptr<engine::LinkElement> ScanLinks(engine::LinkCollection& links, int length,
                                               std::span<const std::string> keys) {
  for (int i = 0; i < length; ++i) {
    std::unique_ptr<engine::LinkElement> link = links.Item(i);
    // A link, or its text, that cannot be read ends the whole scan with nullptr instead of moving
    // on to the next link.
    if (!link) return nullptr;
    std::optional<std::string> text = link->OuterText();
    if (!text) return nullptr;
    if (LinkTextMatchesAny(*text, keys)) return link;
  }
  return nullptr;
}

}  // namespace

bool LinkTextMatches(std::string_view link_text, std::string_view folded_label) {
  // Only the link text is trimmed and folded; the key is compared as given. For example, " Next\n"
  // becomes "next" and equals the key "next", but could never equal an unfolded key "Next".
  std::string_view text = TrimControlAndBlank(link_text);
  if (text.size() != folded_label.size()) return false;
  for (size_t i = 0; i < text.size(); ++i)
    if (FoldAscii(text[i]) != folded_label[i]) return false;
  return true;
}

bool LinkTextMatchesAny(std::string_view link_text, std::span<const std::string> folded_labels) {
  return std::any_of(
      folded_labels.begin(), folded_labels.end(),
      [link_text](const std::string& key) { return LinkTextMatches(link_text, key); });
}

std::vector<std::string> FoldedLabels(std::span<const std::string> labels) {
  std::vector<std::string> keys;
  keys.reserve(labels.size());
  for (const std::string& label : labels) keys.push_back(AsciiLower(label));
  return keys;
}

PageStep FindPageStep(engine::Browser& browser, std::span<const std::string> labels,
                      std::optional<TurnDirection> relation) {
  PageStep step;
  std::unique_ptr<engine::Document> document = browser.GetDocument();
  if (!document) return step;
  std::unique_ptr<engine::LinkCollection> links = document->Links();
  if (!links) return step;
  std::optional<int> length = links->Length();
  if (!length) return step;
  // Zero links or no labels skip the label search, but the markup is still read when a relation is
  // asked for.
  const bool search_labels = *length > 0 && !labels.empty();
  // One read of the markup serves the labels and the relation alike.
  std::optional<std::string> markup;
  if (search_labels || relation) markup = document->Markup();
  FastSearch fast;
  if (search_labels) {
    // Most pages are decided from their markup in a few calls; the scan is the fallback.
    fast = FastFindPageLink(browser, markup, *links, *length, labels);
    if (fast.outcome == FastOutcome::kFound) {
      step.link = std::move(fast.link);
      return step;
    }
    // A decided outcome other than found means the markup already ruled out every label, so the
    // scan is skipped and only the relation remains.
    if (!fast.decided()) {
      step.link = ScanLinks(*links, *length, FoldedLabels(labels));
      if (step.link) return step;
    }
  }
  if (!relation) return step;
  // The page is parsed here only when the fast search left none, as when no label search ran.
  if (!fast.page && markup) fast.page = html::ReadLinks(*markup);
  RelationStep followed =
      FindPageRelation(browser, *links, *length, fast.page ? &*fast.page : nullptr,
                       std::move(fast.location), *relation);
  step.link = std::move(followed.link);
  step.address = std::move(followed.address);
  // A label match has already returned, so any link or address found here comes from the relation.
  step.by_relation = step.found();
  return step;
}

std::unique_ptr<engine::LinkElement> FindPageLink(engine::Browser& browser,
                                                  std::span<const std::string> labels) {
  return FindPageStep(browser, labels, std::nullopt).link;
}

std::unique_ptr<engine::LinkElement> FindPageLink(engine::Browser& browser,
                                                  std::string_view label) {
  // A one-element array gives the single label the span form of the search.
  const std::string labels[] = {std::string(label)};
  return FindPageLink(browser, labels);
}

}  // namespace tovanel::pageturn
