#pragma once
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/browser_engine.h"
#include "links/html_links.h"

// The page link found in a few calls across processes, whatever the size of the page.
//
// The scan of link_search.h asks the browser for every link up to the match, two calls each;
// on a novel's index of thousands of links that takes seconds. Here the page's markup is read
// once and parsed locally, a filter that can only over-approximate (label_filter.h) leaves the
// links whose text might equal the label, and only those are read through the engine, in
// document order, the first whose text equals the label being the one. Several labels are
// looked for in the same pass: a link is a candidate when it might carry any of them, and the
// first link in document order that carries one of them is the one. Each link read also
// gives its address, which must equal the local link's address resolved against the page: that
// proves the local positions are the engine's. Whenever the local view and the engine's might
// disagree, the search gives up and the caller scans: the result is always the scan's.
namespace tovanel::pageturn {

enum class FastOutcome {
  kFound,              // the link to click, checked through the engine
  kNoMatch,            // no link of the page can have the label as its text
  kNoMarkup,           // the markup could not be read
  kLinksDisagree,      // the page reader and the markup scan list different links
  kCountDiffers,       // the engine counts another number of links than the markup holds
  kTooManyCandidates,  // so many that reading them would cost more than the scan
  kAddressDiffers,     // a link read has another address than its local twin
  kReadFailed,         // a link or the page's address could not be read
};

struct FastSearch {
  FastOutcome outcome = FastOutcome::kNoMarkup;
  std::unique_ptr<engine::LinkElement> link;  // with kFound
  int position = -1;                          // of the link, with kFound
  int candidates = 0;                         // links the filter let through
  int checked = 0;                            // of them, read through the engine
  // What the search read on the way, for a caller that goes on with the same page: the page
  // reader's links of the markup and the page's address, when they were read.
  std::optional<html::PageLinks> page;
  std::optional<std::string> location;
  // Found or proven absent; otherwise the caller scans.
  bool decided() const {
    return outcome == FastOutcome::kFound || outcome == FastOutcome::kNoMatch;
  }
};

// `links` is the document's links collection and `length` its length, both already read.
FastSearch FastFindPageLink(engine::Browser& browser, engine::Document& document,
                            engine::LinkCollection& links, int length, std::string_view label);

// The same with the markup already read (nullopt: it could not be), and a set of labels.
FastSearch FastFindPageLink(engine::Browser& browser, const std::optional<std::string>& markup,
                            engine::LinkCollection& links, int length,
                            std::span<const std::string> labels);

// Whether an address the engine gives and one resolved here name the same thing: engines
// differ in the case of the scheme and host, escapes and backslashes only.
bool SameAddress(std::string_view engine, std::string_view local);

}  // namespace tovanel::pageturn
