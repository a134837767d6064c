#pragma once
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/turn_direction.h"
#include "engine/browser_engine.h"

namespace tovanel::pageturn {

// The first link, in document order, of the page the browser shows whose text equals the label:
// the link text without the characters of code 32 or less at its ends, both compared with the
// letters A to Z folded to lower case (the label is not trimmed). nullptr when there is no
// document or links collection, no link matches, or reading a link fails: the scan stops at the
// first link that cannot be read. The page's markup is tried first (fast_link_search.h), which
// settles most pages in a few calls; otherwise the scan reads each link's element and its text
// once, nothing else.
std::unique_ptr<engine::LinkElement> FindPageLink(engine::Browser& browser, std::string_view label);

// The same for several labels in one pass: the first link in document order whose text equals
// any of them.
std::unique_ptr<engine::LinkElement> FindPageLink(engine::Browser& browser,
                                                  std::span<const std::string> labels);

// What a page turn does on the page: click a link, or open an address in the browser.
struct PageStep {
  std::unique_ptr<engine::LinkElement> link;  // a link to click
  std::optional<std::string> address;         // or an address to open
  bool by_relation = false;                   // found through the page's rel, not a label
  bool found() const { return link || address; }
};

// The link that carries one of the labels (FindPageLink); when none does and `relation` is
// given, the page's own link to the page in that direction (page_relation.h). One read of the
// page's markup serves both.
PageStep FindPageStep(engine::Browser& browser, std::span<const std::string> labels,
                      std::optional<TurnDirection> relation);

// The comparison on its own: `link_text` as the link gives it, `key` the label already folded.
bool LinkTextMatches(std::string_view link_text, std::string_view folded_label);
bool LinkTextMatchesAny(std::string_view link_text, std::span<const std::string> folded_labels);

// The labels with A to Z folded, as the comparisons take them.
std::vector<std::string> FoldedLabels(std::span<const std::string> labels);

}  // namespace tovanel::pageturn
