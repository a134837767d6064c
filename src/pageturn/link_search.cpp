#include "pageturn/link_search.h"

#include <optional>
#include <string>

#include "base/text.h"
#include "pageturn/fast_link_search.h"

namespace tovanel::pageturn {

namespace {
constexpr char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }
}  // namespace

bool LinkTextMatches(std::string_view link_text, std::string_view folded_label) {
  std::string_view text = TrimControlAndBlank(link_text);
  if (text.size() != folded_label.size()) return false;
  for (size_t i = 0; i < text.size(); ++i)
    if (FoldAscii(text[i]) != folded_label[i]) return false;
  return true;
}

std::unique_ptr<engine::LinkElement> FindPageLink(engine::Browser& browser,
                                                  std::string_view label) {
  const std::string key = AsciiLower(label);
  std::unique_ptr<engine::Document> document = browser.GetDocument();
  if (!document) return nullptr;
  std::unique_ptr<engine::LinkCollection> links = document->Links();
  if (!links) return nullptr;
  std::optional<int> length = links->Length();
  if (!length) return nullptr;
  // Most pages are decided from their markup in a few calls; the scan is the fallback.
  if (*length > 0) {
    FastSearch fast = FastFindPageLink(browser, *document, *links, *length, label);
    if (fast.decided()) return std::move(fast.link);
  }
  for (int i = 0; i < *length; ++i) {
    std::unique_ptr<engine::LinkElement> link = links->Item(i);
    if (!link) return nullptr;
    std::optional<std::string> text = link->OuterText();
    if (!text) return nullptr;
    if (LinkTextMatches(*text, key)) return link;
  }
  return nullptr;
}

}  // namespace tovanel::pageturn
