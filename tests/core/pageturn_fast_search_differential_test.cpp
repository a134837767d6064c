// The fast link search against the full scan on generated pages: whatever the page and however
// the engine renders it, both click the same link (or none).
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "base/text.h"
#include "links/html_address.h"
#include "links/html_page.h"
#include "pageturn/fast_link_search.h"
#include "pageturn/link_search.h"
#include "testing/fake_browser.h"
#include "testing/page_generator.h"

namespace tovanel::pageturn {
namespace {

using testing::FakeBrowser;
using testing::GeneratedPage;

constexpr const char* kAddress = "http://site.example/dir/page.html";

// How the fake engine renders a generated page.
enum class Model {
  kReader,  // like the test browser: the page reader's texts (libxml2's tree)
  kDom,     // like a browser's document: nested anchors nest, images and controls may show text
};

// The engine's links of a page: the model's texts and addresses, then the ways engines differ
// from each other and from the markup: white space, the form of addresses, a link more or less.
struct EngineLinks {
  std::vector<testing::FakeLink> links;
  std::string perturbation = "none";
};

std::string WithWhiteSpace(std::string text, std::mt19937& rng) {
  static const char* const kBlanks[] = {"", " ", "\r\n", "\t", "  \n "};
  auto blank = [&] { return std::string(kBlanks[rng() % 5]); };
  std::string out = blank();
  for (char c : text) out += c == ' ' ? (rng() % 3 == 0 ? "\n  " : " ") : std::string(1, c);
  return out + blank();
}

EngineLinks Render(const GeneratedPage& page, Model model, std::mt19937& rng) {
  EngineLinks engine;
  const std::string base =
      page.has_base ? std::string("http://other.example/base/") : std::string(kAddress);
  if (model == Model::kReader) {
    for (const html::Link& link : html::ParsePage(page.markup).links)
      engine.links.push_back({link.text, html::ResolveAddress(base, link.href)});
  } else {
    for (const testing::PageLink& link : page.links)
      engine.links.push_back({link.text, html::ResolveAddress(base, link.href)});
  }
  for (auto& link : engine.links)
    if (rng() % 4 == 0) link.text = WithWhiteSpace(link.text, rng);
  if (engine.links.empty()) return engine;
  const size_t at = rng() % engine.links.size();
  switch (rng() % 14) {
    case 0:  // a link made by a script after the markup was read
      engine.links.insert(engine.links.begin() + long(at),
                          {rng() % 2 ? "下一页" : "Next", "http://site.example/late.html"});
      engine.perturbation = "a link more";
      break;
    case 1:
      engine.links.erase(engine.links.begin() + long(at));
      engine.perturbation = "a link less";
      break;
    case 2: {  // the same address written otherwise: scheme and host in capitals
      std::string& href = engine.links[at].href;
      const size_t host_end = href.find('/', href.find("://") + 3);
      for (size_t i = 0; i < host_end && i < href.size(); ++i)
        if (href[i] >= 'a' && href[i] <= 'z') href[i] = char(href[i] - 'a' + 'A');
      engine.perturbation = "an address in capitals";
      break;
    }
    case 3:
      engine.links[at].href = "http://elsewhere.example/moved.html";
      engine.perturbation = "an address that differs";
      break;
    case 4: {  // the engine places a link elsewhere than the reader (a table's stray content):
               // the first with the page's label changes places with the one before it
      const std::string key = AsciiLower(page.label);
      size_t label_at = at;
      for (size_t i = 1; i < engine.links.size(); ++i) {
        if (LinkTextMatches(engine.links[i].text, key)) {
          label_at = i;
          break;
        }
      }
      if (label_at > 0) std::swap(engine.links[label_at - 1], engine.links[label_at]);
      engine.perturbation = "two links in the other order";
      break;
    }
    default:
      break;
  }
  return engine;
}

std::shared_ptr<FakeBrowser> Fake(const GeneratedPage& page, const EngineLinks& engine,
                                  bool with_markup) {
  auto fake = FakeBrowser::Showing(kAddress);
  fake->links = engine.links;
  if (with_markup) fake->markup = page.markup;
  return fake;
}

// The position FindPageLink clicks, -1 for none.
int Clicked(const GeneratedPage& page, const EngineLinks& engine,
            const std::vector<std::string>& labels, bool with_markup) {
  auto fake = Fake(page, engine, with_markup);
  if (auto link = FindPageLink(*fake->NewReference(), labels)) link->Click();
  return fake->ClickedLink();
}

FastSearch Fast(const GeneratedPage& page, const EngineLinks& engine,
                const std::vector<std::string>& labels) {
  auto fake = Fake(page, engine, true);
  auto browser = fake->NewReference();
  auto document = browser->GetDocument();
  auto links = document->Links();
  if (labels.size() == 1)
    return FastFindPageLink(*browser, *document, *links, *links->Length(), labels[0]);
  return FastFindPageLink(*browser, document->Markup(), *links, *links->Length(), labels);
}

std::string Quoted(const std::vector<std::string>& labels) {
  std::string out;
  for (const std::string& label : labels) out += (out.empty() ? "\"" : ", \"") + label + "\"";
  return out;
}

const char* OutcomeName(FastOutcome outcome) {
  switch (outcome) {
    case FastOutcome::kFound:
      return "found";
    case FastOutcome::kNoMatch:
      return "no match";
    case FastOutcome::kNoMarkup:
      return "no markup";
    case FastOutcome::kLinksDisagree:
      return "links disagree";
    case FastOutcome::kCountDiffers:
      return "count differs";
    case FastOutcome::kTooManyCandidates:
      return "too many candidates";
    case FastOutcome::kAddressDiffers:
      return "address differs";
    case FastOutcome::kReadFailed:
      return "read failed";
  }
  return "?";
}

TEST(FastSearchAgainstTheScan, ClicksTheSameLinkOnGeneratedPages) {
  std::map<std::string, int> outcomes;
  int searches = 0, decided = 0, checked = 0, scanned = 0;
  int set_searches = 0, sets_decided = 0, sets_found = 0;
  for (std::uint32_t seed = 1; seed <= 700; ++seed) {
    const GeneratedPage page = testing::GeneratePage(seed, seed % 25 == 0 ? 400 : 30);
    std::mt19937 rng(seed * 7919u);
    const Model model = rng() % 2 ? Model::kDom : Model::kReader;
    const EngineLinks engine = Render(page, model, rng);
    const auto& labels = testing::GeneratedLabels();
    auto any_label = [&] { return labels[rng() % labels.size()]; };
    // Single labels, and sets of labels as a list gives them, with and without the page's.
    const std::vector<std::vector<std::string>> label_sets = {
        {page.label},
        {any_label()},
        {any_label(), page.label, any_label()},
        {any_label(), any_label(), any_label()},
    };
    for (const std::vector<std::string>& set : label_sets) {
      SCOPED_TRACE(::testing::Message() << "seed " << seed << ", labels " << Quoted(set) << ", "
                                        << (model == Model::kDom ? "document" : "reader")
                                        << " model, perturbation: " << engine.perturbation << "\n"
                                        << page.markup);
      const int scan = Clicked(page, engine, set, /*with_markup=*/false);
      EXPECT_EQ(Clicked(page, engine, set, /*with_markup=*/true), scan);

      FastSearch fast = Fast(page, engine, set);
      if (set.size() > 1) {
        ++set_searches;
        if (fast.outcome == FastOutcome::kFound) ++sets_found;
        if (fast.decided()) {
          ++sets_decided;
          EXPECT_EQ(fast.position, scan) << OutcomeName(fast.outcome);
        }
        continue;
      }
      ++searches;
      ++outcomes[OutcomeName(fast.outcome)];
      if (fast.decided()) {
        ++decided;
        checked += fast.checked;
        scanned += scan >= 0 ? scan + 1 : int(engine.links.size());
        EXPECT_EQ(fast.position, scan) << OutcomeName(fast.outcome);
      }
    }
  }
  std::string summary;
  for (const auto& [name, count] : outcomes) summary += name + ": " + std::to_string(count) + "  ";
  RecordProperty("outcomes", summary);
  // The comparison means something only if the fast search decides most pages itself, reading
  // far fewer of their links than the scan (these pages are thick with the labels' characters),
  // and every way of giving up is met.
  EXPECT_GT(decided, searches / 2) << summary;
  EXPECT_LT(checked * 4, scanned) << "links read on decided pages, against the scan's reads";
  for (const char* name :
       {"found", "no match", "count differs", "address differs", "too many candidates"})
    EXPECT_GT(outcomes[name], 0) << name << " never happened: " << summary;
  // Sets of labels are decided from the markup often enough for the comparison to mean
  // something, finding a link as well as none.
  RecordProperty("label sets decided",
                 std::to_string(sets_decided) + " of " + std::to_string(set_searches));
  EXPECT_GT(sets_decided * 4, set_searches);
  EXPECT_GT(sets_found, 0);
  EXPECT_GT(sets_decided, sets_found);
}

}  // namespace
}  // namespace tovanel::pageturn
