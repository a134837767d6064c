#include "pageturn/fast_link_search.h"

#include <algorithm>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "base/text.h"
#include "links/html_address.h"
#include "links/html_links.h"
#include "pageturn/label_filter.h"
#include "pageturn/link_search.h"
#include "pageturn/link_sources.h"

namespace tovanel::pageturn {
namespace {

// Reading a link costs three calls; the scan about one per link up to the match. Beyond this
// many candidates the scan is as cheap and reads nothing twice.
size_t MostChecks(int length) {
  return std::max<size_t>(8, size_t(length) / 4);
}

// Markup from this size on is read on two threads at once.
constexpr size_t kReadAside = 32 * 1024;

bool SameLinks(const html::PageLinks& page, const LinkSources& sources) {
  if (page.links.size() != sources.links.size()) return false;
  for (size_t k = 0; k < page.links.size(); ++k)
    if (page.links[k].href != sources.links[k].href || page.links[k].area != sources.links[k].area)
      return false;
  return true;
}

// An address in the form it is compared in: the scheme and host in lower case, escapes
// decoded, backslashes as slashes. Engines differ in these details only.
std::string Comparable(std::string_view address) {
  std::string out = html::PercentDecode(address);
  std::replace(out.begin(), out.end(), '\\', '/');
  size_t scheme_end = out.find("://");
  if (scheme_end != std::string::npos) {
    size_t host_end = out.find_first_of("/?#", scheme_end + 3);
    if (host_end == std::string::npos) host_end = out.size();
    for (size_t i = 0; i < host_end; ++i)
      if (out[i] >= 'A' && out[i] <= 'Z') out[i] = char(out[i] - 'A' + 'a');
  }
  return out;
}

}  // namespace

bool SameAddress(std::string_view engine, std::string_view local) {
  return engine == local || Comparable(engine) == Comparable(local);
}

namespace {

void Search(engine::Browser& browser, const std::string& markup, engine::LinkCollection& links,
            int length, std::span<const std::string> labels, FastSearch& result) {
  const std::string_view text = markup;
  std::optional<std::string>& location = result.location;
  // The page reader's reading and the markup scan do not depend on each other: on a large page
  // the reader runs on a thread of its own meanwhile, and the page's address, needed when there
  // are candidates, is asked for while it runs.
  std::future<html::PageLinks> reading;
  std::optional<html::PageLinks> read_here;
  const bool read_aside = markup.size() >= kReadAside;
  if (read_aside) {
    reading = std::async(std::launch::async, [text] { return html::ReadLinks(text); });
    location = browser.LocationUrl();
  } else {
    read_here = html::ReadLinks(text);
  }
  const LinkSources sources = ReadLinkSources(text);
  result.page = read_here ? std::move(*read_here) : reading.get();
  const html::PageLinks& page = *result.page;
  if (!SameLinks(page, sources)) {
    result.outcome = FastOutcome::kLinksDisagree;
    return;
  }
  if (int(page.links.size()) != length) {
    result.outcome = FastOutcome::kCountDiffers;
    return;
  }

  std::vector<KeyFinder> finders;
  for (const std::string& label : labels) finders.emplace_back(sources.text, FilterKey(label));
  auto might_carry_a_label = [&finders](const LinkSource& link) {
    return std::any_of(finders.begin(), finders.end(), [&link](const KeyFinder& finder) {
      return finder.Within(link.text_begin, link.text_end);
    });
  };
  std::vector<int> candidates;
  for (size_t k = 0; k < sources.links.size(); ++k) {
    const LinkSource& link = sources.links[k];
    if (link.unseen_text || might_carry_a_label(link)) candidates.push_back(int(k));
  }
  result.candidates = int(candidates.size());
  if (candidates.empty()) {
    result.outcome = FastOutcome::kNoMatch;
    return;
  }
  if (candidates.size() > MostChecks(length)) {
    result.outcome = FastOutcome::kTooManyCandidates;
    return;
  }

  // Link addresses resolve against the page's own address, or its <base href>.
  if (!read_aside) location = browser.LocationUrl();
  if (!location) {
    result.outcome = FastOutcome::kReadFailed;
    return;
  }
  const std::string base =
      page.base_href ? html::ResolveAddress(*location, *page.base_href) : *location;
  const std::vector<std::string> keys = FoldedLabels(labels);
  for (int k : candidates) {
    engine::LinkCollection::LinkRead read = links.ReadLink(k);
    ++result.checked;
    if (!read.element || !read.text || !read.href) {
      result.outcome = FastOutcome::kReadFailed;
      return;
    }
    if (!SameAddress(*read.href, html::ResolveAddress(base, page.links[size_t(k)].href))) {
      result.outcome = FastOutcome::kAddressDiffers;
      return;
    }
    if (LinkTextMatchesAny(*read.text, keys)) {
      result.outcome = FastOutcome::kFound;
      result.link = std::move(read.element);
      result.position = k;
      return;
    }
  }
  result.outcome = FastOutcome::kNoMatch;
}

}  // namespace

FastSearch FastFindPageLink(engine::Browser& browser, const std::optional<std::string>& markup,
                            engine::LinkCollection& links, int length,
                            std::span<const std::string> labels) {
  FastSearch result;
  if (!markup) return result;  // kNoMarkup
  Search(browser, *markup, links, length, labels, result);
  return result;
}

FastSearch FastFindPageLink(engine::Browser& browser, engine::Document& document,
                            engine::LinkCollection& links, int length, std::string_view label) {
  const std::string labels[] = {std::string(label)};
  return FastFindPageLink(browser, document.Markup(), links, length, labels);
}

}  // namespace tovanel::pageturn
