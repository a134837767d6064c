// A single pass over the markup: tags are read just far enough to know the links, their
// addresses and where they end; everything else is text for the label filter.
#include "pageturn/link_sources.h"

#include <algorithm>
#include <optional>

#include "pageturn/label_filter.h"
#include "pageturn/markup_references.h"

namespace tovanel::pageturn {
namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}
bool IsAlpha(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

bool OneOf(std::string_view name, std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Elements whose content is text up to their end tag: no links, no elements in it.
bool HoldsRawText(std::string_view name) {
  return OneOf(name, {"script", "style", "xmp", "textarea", "title", "iframe", "plaintext"});
}

// Elements whose content the page reader does not walk, so that links in it are not listed.
bool HidesLinks(std::string_view name) {
  return OneOf(name, {"noscript", "noframes", "noembed", "template"});
}

// Elements that an end tag </a> cannot close in the page reader (libxml2 gives them a higher
// end priority): opened inside a link, they make it ignore the link's end tag, and the link
// runs on until the next one starts.
bool OutranksAnchorEnd(std::string_view name) {
  return OneOf(
      name, {"div", "td", "th", "tr", "thead", "tbody", "tfoot", "table", "head", "body", "html"});
}

// Elements whose rendering can bring text that their markup does not show.
bool ShowsUnseenText(std::string_view name) {
  return OneOf(name, {"input",   "button", "select",   "option",   "optgroup", "textarea", "keygen",
                      "isindex", "output", "progress", "meter",    "datalist", "object",   "embed",
                      "applet",  "iframe", "frame",    "frameset", "canvas",   "video",    "audio",
                      "svg",     "math",   "q",        "details",  "area"}) ||
         name.find(':') != std::string_view::npos;  // VML and other namespaced elements
}

struct Attribute {
  std::string name;  // lower case
  std::string_view value;
  bool has_value = false;
};

class Scanner {
 public:
  explicit Scanner(std::string_view markup) : m_(markup) {}

  LinkSources Run() {
    out_.text.reserve(m_.size() / 2);
    while (i_ < m_.size()) {
      const char c = m_[i_];
      if (c == '<' && Markup()) continue;
      if (c == '&') Reference(m_, i_, i_);
      if (static_cast<unsigned char>(c) < 0x80 && c != '&') {  // the common case, inline
        if (static_cast<unsigned char>(c) > 0x20) out_.text += char32_t(Lower(c));
        ++i_;
        continue;
      }
      AppendMarkupChar(NextChar(m_, i_), out_.text);
    }
    Finish();
    return std::move(out_);
  }

 private:
  struct Open {
    size_t link;
    int depth;  // of the <a> nesting, counting this one
  };
  struct Place {
    size_t start_tag = 0;   // byte of its "<"
    size_t start_text = 0;  // text size there
    size_t content = 0;     // byte after its start tag
    bool closed = false;    // its matching end tag was found
    size_t end = 0;         // byte of its matching end tag
    size_t end_text = 0;    // text size there
  };

  // At a "<": reads a comment, declaration, end tag or start tag and moves past it. False when
  // the "<" starts no markup (it is text then).
  bool Markup() {
    const size_t at = i_;
    std::string_view rest = m_.substr(at);
    if (rest.starts_with("<!--")) {
      size_t end = m_.find("-->", at + 4);
      i_ = end == std::string_view::npos ? m_.size() : end + 3;
      return true;
    }
    if (rest.starts_with("<!") || rest.starts_with("<?")) {
      size_t end = m_.find('>', at + 2);
      i_ = end == std::string_view::npos ? m_.size() : end + 1;
      return true;
    }
    if (rest.size() > 2 && rest[1] == '/' && IsAlpha(rest[2])) {
      size_t name_end = at + 2;
      std::string name = ReadName(name_end);
      size_t end = m_.find('>', name_end);
      i_ = end == std::string_view::npos ? m_.size() : end + 1;
      EndTag(name, at);
      return true;
    }
    if (rest.size() > 1 && IsAlpha(rest[1])) {
      size_t after = at + 1;
      std::string name = ReadName(after);
      std::vector<Attribute> attributes;
      if (!ReadAttributes(after, attributes)) {
        i_ = m_.size();  // a tag cut off by the end of the markup is no element
        return true;
      }
      i_ = after;
      StartTag(name, attributes, at);
      return true;
    }
    return false;
  }

  std::string ReadName(size_t& at) const {
    std::string name;
    while (at < m_.size() && !IsSpace(m_[at]) && m_[at] != '/' && m_[at] != '>')
      name += Lower(m_[at++]);
    return name;
  }

  // Reads attributes up to and past the tag's ">"; false when the markup ends first.
  bool ReadAttributes(size_t& at, std::vector<Attribute>& attributes) const {
    for (;;) {
      while (at < m_.size() && (IsSpace(m_[at]) || m_[at] == '/')) ++at;
      if (at >= m_.size()) return false;
      if (m_[at] == '>') {
        ++at;
        return true;
      }
      Attribute attribute;
      while (at < m_.size() && !IsSpace(m_[at]) && m_[at] != '=' && m_[at] != '>' && m_[at] != '/')
        attribute.name += Lower(m_[at++]);
      size_t look = at;
      while (look < m_.size() && IsSpace(m_[look])) ++look;
      if (look < m_.size() && m_[look] == '=') {
        at = look + 1;
        while (at < m_.size() && IsSpace(m_[at])) ++at;
        if (at >= m_.size()) return false;
        attribute.has_value = true;
        if (m_[at] == '"' || m_[at] == '\'') {
          size_t close = m_.find(m_[at], at + 1);
          if (close == std::string_view::npos) return false;
          attribute.value = m_.substr(at + 1, close - at - 1);
          at = close + 1;
        } else {
          size_t start = at;
          while (at < m_.size() && !IsSpace(m_[at]) && m_[at] != '>') ++at;
          attribute.value = m_.substr(start, at - start);
        }
      }
      if (attribute.name.empty()) {  // a stray "=" or quote: step over it
        if (at < m_.size() && m_[at] != '>') ++at;
        continue;
      }
      attributes.push_back(std::move(attribute));
    }
  }

  static const Attribute* Find(const std::vector<Attribute>& attributes, std::string_view name) {
    for (const Attribute& attribute : attributes)
      if (attribute.name == name) return &attribute;  // the first one counts, as in HTML
    return nullptr;
  }

  void StartTag(const std::string& name, const std::vector<Attribute>& attributes, size_t at) {
    if (name == "a") {
      ++depth_;
      const Attribute* href = Find(attributes, "href");
      if (href && hidden_.empty()) open_.push_back({AddLink(*href, false, at), depth_});
    } else if (name == "area") {
      const Attribute* href = Find(attributes, "href");
      if (href && hidden_.empty()) {
        size_t link = AddLink(*href, true, at);
        Close(link, i_);
      }
    } else if (name == "img" || name == "image") {
      // An image can show its alternative text in place of itself.
      if (const Attribute* alt = Find(attributes, "alt")) AppendText(alt->value, at);
    }
    if (ShowsUnseenText(name)) unseen_.push_back(at);
    if (OutranksAnchorEnd(name)) outranking_.push_back(at);
    if (HidesLinks(name)) hidden_.push_back(name);
    if (HoldsRawText(name)) {
      size_t end = name == "plaintext" ? std::string_view::npos : FindEndTag(name, i_);
      if (end == std::string_view::npos) end = m_.size();
      AppendText(m_.substr(i_, end - i_), std::nullopt);
      i_ = end;
    }
  }

  void EndTag(const std::string& name, size_t at) {
    if (name == "a" && depth_ > 0) {
      --depth_;
      while (!open_.empty() && open_.back().depth > depth_) {
        Close(open_.back().link, at);
        open_.pop_back();
      }
    }
    if (!hidden_.empty() && hidden_.back() == name) hidden_.pop_back();
  }

  // The "<" of the first "</name" at or after `from`, ignoring case.
  size_t FindEndTag(const std::string& name, size_t from) const {
    for (size_t at = m_.find("</", from); at != std::string_view::npos;
         at = m_.find("</", at + 2)) {
      if (at + 2 + name.size() > m_.size()) return std::string_view::npos;
      bool same = true;
      for (size_t k = 0; k < name.size() && same; ++k) same = Lower(m_[at + 2 + k]) == name[k];
      if (same) return at;
    }
    return std::string_view::npos;
  }

  size_t AddLink(const Attribute& href, bool area, size_t at) {
    LinkSource link;
    link.href = DecodeAttributeValue(href.value);
    link.area = area;
    link.unseen_text = area;
    out_.links.push_back(std::move(link));
    Place place;
    place.start_tag = at;
    place.start_text = out_.text.size();
    place.content = i_;
    places_.push_back(place);
    return out_.links.size() - 1;
  }

  void Close(size_t link, size_t at) {
    places_[link].closed = true;
    places_[link].end = at;
    places_[link].end_text = out_.text.size();
  }

  static bool AnyIn(const std::vector<size_t>& ascending, size_t begin, size_t end) {
    auto found = std::lower_bound(ascending.begin(), ascending.end(), begin);
    return found != ascending.end() && *found < end;
  }

  // A link's stretch ends at its matching end tag. It runs on to the next link (or the end of
  // the markup) when it has none (every parser closes an open <a> at the next one), or when an
  // element opened inside it may keep the page reader from applying its end tag.
  void Finish() {
    const size_t count = out_.links.size();
    for (size_t k = 0; k < count; ++k) {
      const Place& place = places_[k];
      const bool last = k + 1 == count;
      const size_t next = last ? m_.size() : places_[k + 1].start_tag;
      const size_t next_text = last ? out_.text.size() : places_[k + 1].start_text;
      size_t end = next, end_text = next_text;
      if (place.closed && !AnyIn(outranking_, place.content, place.end)) {
        end = place.end;
        end_text = place.end_text;
      } else if (place.closed) {
        end = std::max(place.end, next);
        end_text = std::max(place.end_text, next_text);
      }
      LinkSource& link = out_.links[k];
      link.text_begin = place.start_text;
      link.text_end = end_text;
      if (AnyIn(unseen_, place.content, end)) link.unseen_text = true;
    }
  }

  // Text of the markup that stands where rendered text can come from: an attribute value or
  // the content of an element that holds raw text. An unknown reference in it counts as
  // unseen text at `flag_at`, when given.
  void AppendText(std::string_view text, std::optional<size_t> flag_at) {
    for (size_t at = 0; at < text.size();) {
      if (text[at] == '&') Reference(text, at, flag_at);
      AppendMarkupChar(NextChar(text, at), out_.text);
    }
  }

  // At a "&": what the reference may stand for joins the text. A name with ";" that no table
  // here knows may be one an engine knows: unseen text at `flag_at`.
  void Reference(std::string_view text, size_t at, std::optional<size_t> flag_at) {
    if (AppendReferenceReadings(text, at, out_.text) && flag_at) unseen_.push_back(*flag_at);
  }

  std::string_view m_;
  size_t i_ = 0;
  LinkSources out_;
  std::vector<Place> places_;
  std::vector<Open> open_;           // registered links whose <a> is still open
  int depth_ = 0;                    // open <a> elements, links or not
  std::vector<std::string> hidden_;  // open elements that hide links
  std::vector<size_t> unseen_;       // bytes where unseen text can come from, ascending
  std::vector<size_t> outranking_;   // bytes of start tags that outrank </a>, ascending
};

}  // namespace

LinkSources ReadLinkSources(std::string_view markup) {
  return Scanner(markup).Run();
}

}  // namespace tovanel::pageturn
