// Reads a page into title, lines of visible text, links and frames. libxml2 reads the markup
// (html_reader.cpp); its events are folded into the page here.
#include "links/html_page.h"

#include <algorithm>

#include "links/html_reader.h"

namespace tovanel::html {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// Elements that start and end a line of their own (sorted: looked up by binary search, as
// every element of a page is).
bool IsBlockElement(std::string_view name) {
  static constexpr std::string_view kBlocks[] = {
      "address", "article", "aside",  "blockquote", "body",   "caption", "center",   "dd",
      "details", "dialog",  "dir",    "div",        "dl",     "dt",      "fieldset", "figcaption",
      "figure",  "footer",  "form",   "frameset",   "h1",     "h2",      "h3",       "h4",
      "h5",      "h6",      "header", "hr",         "html",   "legend",  "li",       "main",
      "menu",    "nav",     "ol",     "p",          "pre",    "section", "summary",  "table",
      "tbody",   "tfoot",   "thead",  "tr",         "ul"};
  static_assert(std::is_sorted(std::begin(kBlocks), std::end(kBlocks)));
  return std::binary_search(std::begin(kBlocks), std::end(kBlocks), name);
}

// Elements that may stand in the head; any other one ends it.
bool IsHeadElement(std::string_view name) {
  static constexpr std::string_view kHead[] = {"base",  "head",   "link",     "meta",
                                               "noscript", "script", "style", "template",
                                               "title"};
  static_assert(std::is_sorted(std::begin(kHead), std::end(kHead)));
  return std::binary_search(std::begin(kHead), std::end(kHead), name);
}

// Elements whose content a browser does not show: scripts and styles, and the fallbacks for
// browsers without scripts, frames or plug-ins.
bool IsHiddenContent(std::string_view name) {
  return name == "script" || name == "style" || name == "noscript" || name == "noframes" ||
         name == "noembed" || name == "template";
}

int HeadingLevel(std::string_view name) {
  if (name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6') return name[1] - '0';
  return 0;
}

// Collapses runs of white space into one blank; `pending` carries a blank left at the end of
// the previous piece of text.
std::string Collapse(std::string_view text, bool& pending, bool at_line_start) {
  std::string out;
  for (char c : text) {
    if (IsSpace(c)) {
      pending = true;
      continue;
    }
    if (pending && !(at_line_start && out.empty())) out += ' ';
    pending = false;
    out += c;
  }
  return out;
}

class PageBuilder final : public HtmlHandler {
 public:
  Page Finish() {
    CloseLink();
    EndLine(false);
    return std::move(page_);
  }

  Content Start(const Element& element) override {
    std::string_view name = element.Name();
    if (name == "head") in_head_ = true;
    if (name == "base") {
      if (auto target = element.Attribute("target")) base_target_ = *target;
      if (!page_.base_href) {
        if (auto href = element.Attribute("href")) page_.base_href = std::string(*href);
      }
      return Content::kSkip;
    }
    if (name == "body" || (in_head_ && !IsHeadElement(name))) in_head_ = false;
    if (name == "title") return Content::kText;
    if (IsHiddenContent(name)) return Content::kSkip;
    if (name == "a") {
      CloseLink();
      if (auto href = element.Attribute("href")) {
        page_.links.push_back({std::string(*href), "", false, TargetOf(element), RelOf(element)});
        open_link_ = int(page_.links.size()) - 1;
      }
      return Content::kWalk;
    }
    if (name == "area") {
      if (auto href = element.Attribute("href"))
        page_.links.push_back({std::string(*href), "", true, TargetOf(element), RelOf(element)});
      return Content::kSkip;
    }
    if (name == "br") {
      if (open_link_ >= 0) page_.links[size_t(open_link_)].text += "\r\n";
      EndLine(true);
      return Content::kSkip;
    }
    if (name == "td" || name == "th") {
      if (!LineIsEmpty() && !space_pending_) {
        space_pending_ = true;
        pending_link_ = open_link_;
      }
      return Content::kWalk;
    }
    if (name == "frameset") {
      if (!page_.frameset)
        page_.frameset_columns = element.Attribute("cols") && !element.Attribute("rows");
      page_.frameset = true;
    }
    if (name == "frame" || name == "iframe") {
      AddFrame(element, name == "iframe");
      return Content::kSkip;  // what an inline frame holds is shown only where frames are not
    }
    if (name == "pre" || name == "listing") {
      EndLine(false);
      ++preformatted_;
      pre_start_ = true;
      return Content::kWalk;
    }
    if (name == "textarea" || name == "xmp") {  // their content shows as written (at the end)
      EndLine(false);
      return Content::kText;
    }
    if (IsBlockElement(name)) {
      EndLine(false);
      current_.heading = HeadingLevel(name);
    }
    return Content::kWalk;
  }

  void End(std::string_view name, std::string_view text) override {
    if (name == "head") in_head_ = false;
    if (name == "a") {
      CloseLink();
      return;
    }
    if (name == "title") {
      if (page_.title.empty()) {
        bool pending = false;
        page_.title = Collapse(text, pending, true);
      }
      return;
    }
    if (name == "pre" || name == "listing") {
      --preformatted_;
      EndLine(false);
      return;
    }
    if (name == "textarea" || name == "xmp") {
      ++preformatted_;
      pre_start_ = true;
      Text(text);
      --preformatted_;
      EndLine(false);
      return;
    }
    // Void elements have nothing to end.
    if (name == "br" || name == "hr") return;
    if (IsBlockElement(name)) {
      EndLine(false);
      current_.heading = 0;
    }
  }

  void Text(std::string_view decoded) override {
    if (in_head_) {
      // Text that is not blank ends the head, as it does in browsers.
      if (std::all_of(decoded.begin(), decoded.end(), IsSpace)) return;
      in_head_ = false;
    }
    std::string text(decoded);
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    if (open_link_ >= 0) {
      // The link's own text keeps its blanks at the ends, collapsed, as outerText does.
      std::string& link_text = page_.links[size_t(open_link_)].text;
      for (char c : text) {
        if (IsSpace(c)) {
          if (link_text.empty() || link_text.back() != ' ') link_text += ' ';
        } else {
          link_text += c;
        }
      }
    }
    if (preformatted_ > 0) {
      if (pre_start_ && !text.empty() && text[0] == '\n') text.erase(0, 1);
      pre_start_ = false;
      size_t start = 0;
      for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1) {
        AppendRun(text.substr(start, nl - start), open_link_);
        EndLine(true);
      }
      AppendRun(text.substr(start), open_link_);
      return;
    }
    // Runs of white space become one blank, which stays where the white space was: outside
    // a link when it came before the link's text, inside when it came inside.
    std::string out;
    for (char c : text) {
      if (IsSpace(c)) {
        if (!space_pending_) pending_link_ = open_link_;
        space_pending_ = true;
        continue;
      }
      if (space_pending_ && (!LineIsEmpty() || !out.empty())) {
        if (out.empty() && pending_link_ != open_link_) {
          AppendRun(" ", pending_link_);
        } else {
          out += ' ';
        }
      }
      space_pending_ = false;
      out += c;
    }
    AppendRun(out, open_link_);
  }

  // The link's target, or the page's <base target> default.
  std::string TargetOf(const Element& element) const {
    auto target = element.Attribute("target");
    return target ? std::string(*target) : base_target_;
  }

  void AddFrame(const Element& element, bool inline_frame) {
    page_.frames.push_back({std::string(element.Attribute("src").value_or("")),
                            std::string(element.Attribute("name").value_or("")), inline_frame});
    if (!inline_frame) return;
    EndLine(false);
    current_.runs.push_back({"", -1, int(page_.frames.size()) - 1});
    EndLine(false);
  }

  void AppendRun(const std::string& text, int link) {
    if (text.empty()) return;
    if (!current_.runs.empty() && current_.runs.back().link == link &&
        current_.runs.back().frame < 0) {
      current_.runs.back().text += text;
    } else {
      current_.runs.push_back({text, link, -1});
    }
  }

  bool LineIsEmpty() const { return current_.runs.empty(); }

  void CloseLink() { open_link_ = -1; }

  // Ends the current line. A forced end (a line break) keeps an empty line; otherwise an empty
  // line is dropped.
  void EndLine(bool forced) {
    space_pending_ = false;
    if (current_.runs.empty() && !forced) return;
    int heading = current_.heading;
    page_.blocks.push_back(std::move(current_));
    current_ = Block{};
    current_.heading = forced ? heading : 0;
  }

  Page page_;
  Block current_;
  int open_link_ = -1;
  int preformatted_ = 0;
  std::string base_target_;
  bool pre_start_ = false;  // a line end right after <pre> is not content
  bool space_pending_ = false;
  int pending_link_ = -1;  // the link the pending blank was seen in
  bool in_head_ = false;
};

}  // namespace

std::string Page::VisibleText() const {
  std::string out;
  for (size_t i = 0; i < blocks.size(); ++i) {
    if (i > 0) out += '\n';
    for (const Run& run : blocks[i].runs) out += run.text;
  }
  return out;
}

Page ParsePage(std::string_view utf8) {
  PageBuilder builder;
  ReadHtml(utf8, builder);
  return builder.Finish();
}

}  // namespace tovanel::html
