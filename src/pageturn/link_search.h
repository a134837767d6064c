#pragma once
#include <memory>
#include <string_view>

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

// The comparison on its own: `link_text` as the link gives it, `key` the label already folded.
bool LinkTextMatches(std::string_view link_text, std::string_view folded_label);

}  // namespace tovanel::pageturn
