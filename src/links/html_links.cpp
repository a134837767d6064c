// The links of a page through the same reading as ParsePage (html_reader.h), with a handler
// that only notes links: no lines of text are built.
#include "links/html_links.h"

#include "links/html_reader.h"

namespace tovanel::html {
namespace {

// Elements whose content ParsePage does not walk: what it holds is no link of the page.
bool ContentUnwalked(std::string_view name) {
  static constexpr std::string_view kNames[] = {"script",  "style",    "noscript", "noframes",
                                                "noembed", "template", "title",    "iframe",
                                                "frame",   "textarea", "xmp"};
  for (std::string_view unwalked : kNames)
    if (name == unwalked) return true;
  return false;
}

class LinkCollector final : public HtmlHandler {
 public:
  PageLinks Finish() { return std::move(page_); }

  Content Start(const Element& element) override {
    const std::string_view name = element.Name();
    if (name == "a" || name == "area") {
      if (auto href = element.Attribute("href")) {
        auto target = element.Attribute("target");
        page_.links.push_back({std::string(*href), "", name == "area",
                               target ? std::string(*target) : base_target_, RelOf(element)});
        if (element.Attribute("rel"))
          page_.relations.push_back(
              {RelOf(element), std::string(*href), int(page_.links.size()) - 1});
      }
    } else if (name == "link") {
      auto rel = element.Attribute("rel");
      auto href = element.Attribute("href");
      if (rel && href) page_.relations.push_back({std::string(*rel), std::string(*href), -1});
    } else if (name == "base") {
      if (auto target = element.Attribute("target")) base_target_ = *target;
      if (!page_.base_href) {
        if (auto href = element.Attribute("href")) page_.base_href = std::string(*href);
      }
    }
    return ContentUnwalked(name) ? Content::kSkip : Content::kWalk;
  }
  void End(std::string_view, std::string_view) override {}
  void Text(std::string_view) override {}

 private:
  PageLinks page_;
  std::string base_target_;  // the default target of links, from <base target>
};

}  // namespace

PageLinks ReadLinks(std::string_view utf8) {
  LinkCollector collector;
  ReadHtml(utf8, collector);
  return collector.Finish();
}

}  // namespace tovanel::html
