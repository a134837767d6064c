// The tree reading of libxml2 (html_links.cpp reads links with its event parser, and
// html_entities.cpp uses its table of names). Its HTML parser builds a tree the way browsers of its
// generation do (implied html/head/body, an open <a> closed by a nested one, unknown
// references and references without ";" left as written), which is all the program asks.
#include "links/html_tree.h"

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <climits>
#include <memory>

#include "base/text.h"
#include "links/html_page.h"

namespace tovanel::html {
namespace {

const xmlNode* Node(const void* node) { return static_cast<const xmlNode*>(node); }
const char* Chars(const xmlChar* text) { return reinterpret_cast<const char*>(text); }

// libxml2 reports a few errors outside any parser context through its per-thread generic
// handler, whose default prints to stderr. The parse runs with a silent one and puts the
// previous one back afterwards.
void Silent(void*, const char*, ...) {}

class SilentErrors {
 public:
  SilentErrors() : handler_(xmlGenericError), context_(xmlGenericErrorContext) {
    xmlSetGenericErrorFunc(nullptr, Silent);
  }
  ~SilentErrors() { xmlSetGenericErrorFunc(context_, handler_); }
  SilentErrors(const SilentErrors&) = delete;
  SilentErrors& operator=(const SilentErrors&) = delete;

 private:
  xmlGenericErrorFunc handler_;
  void* context_;
};

struct DocFree {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

// Malformed UTF-8 would pass through the parser unchanged and NUL ends its input early; both
// become U+FFFD, as a browser's decoder makes them.
std::string CleanUtf8(std::string_view text) {
  std::string out = IsUtf8(text) ? std::string(text) : Utf16ToUtf8(Utf8ToUtf16(text));
  for (size_t at = out.find('\0'); at != std::string::npos; at = out.find('\0', at))
    out.replace(at, 1, "\xEF\xBF\xBD");
  return out;
}

std::unique_ptr<xmlDoc, DocFree> Parse(std::string_view utf8) {
  static const bool initialised = (xmlInitParser(), true);
  (void)initialised;
  if (utf8.substr(0, 3) == "\xEF\xBB\xBF") utf8.remove_prefix(3);
  std::string clean;
  if (!IsUtf8(utf8) || utf8.find('\0') != std::string_view::npos) {
    clean = CleanUtf8(utf8);
    utf8 = clean;
  }
  if (utf8.size() > size_t(INT_MAX)) utf8 = utf8.substr(0, size_t(INT_MAX));
  // The text is UTF-8 whatever a <meta charset> in it says: the caller decoded it. Without
  // HUGE the parser stops for good at 256 open elements, and an old page whose <font> or <div>
  // tags are never closed would lose everything after that point, its page links included.
  constexpr int kOptions = HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING |
                           HTML_PARSE_NONET | HTML_PARSE_IGNORE_ENC | HTML_PARSE_COMPACT |
                           HTML_PARSE_NODEFDTD | XML_PARSE_HUGE;
  SilentErrors silent;
  return std::unique_ptr<xmlDoc, DocFree>(
      htmlReadMemory(utf8.data(), int(utf8.size()), nullptr, "UTF-8", kOptions));
}

const xmlAttr* FindAttribute(const xmlNode* node, const char* name) {
  for (const xmlAttr* a = node->properties; a != nullptr; a = a->next)
    if (a->name != nullptr && xmlStrEqual(a->name, reinterpret_cast<const xmlChar*>(name)))
      return a;
  return nullptr;
}

}  // namespace

std::string_view Element::Name() const {
  const xmlChar* name = Node(node_)->name;
  return name ? Chars(name) : "";
}

std::optional<std::string> Element::Attribute(const char* name) const {
  const xmlAttr* attribute = FindAttribute(Node(node_), name);
  if (attribute == nullptr) return std::nullopt;
  std::string value;
  for (const xmlNode* child = attribute->children; child != nullptr; child = child->next)
    if (child->content != nullptr) value += Chars(child->content);
  return value;
}

bool Element::HasAttribute(const char* name) const {
  return FindAttribute(Node(node_), name) != nullptr;
}

std::string Element::TextContent() const {
  std::string text;
  const xmlNode* top = Node(node_);
  const xmlNode* node = top->children;
  while (node != nullptr) {
    if ((node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) &&
        node->content != nullptr)
      text += Chars(node->content);
    if (node->type == XML_ELEMENT_NODE && node->children != nullptr) {
      node = node->children;
      continue;
    }
    while (node != nullptr && node->next == nullptr) {
      node = node->parent;
      if (node == top) node = nullptr;
    }
    if (node != nullptr) node = node->next;
  }
  return text;
}

void WalkHtml(std::string_view utf8, TreeVisitor& visitor) {
  auto doc = Parse(utf8);
  if (!doc) return;
  const xmlNode* top = reinterpret_cast<const xmlNode*>(doc.get());
  const xmlNode* node = doc->children;
  while (node != nullptr) {
    bool descend = false;
    if (node->type == XML_ELEMENT_NODE) {
      descend = visitor.Start(Element(node)) && node->children != nullptr;
      if (!descend) visitor.End(Element(node));
    } else if (node->type == XML_TEXT_NODE && node->content != nullptr) {
      visitor.Text(Chars(node->content));
    }
    if (descend) {
      node = node->children;
      continue;
    }
    // Up past every element whose last child this was, ending each on the way.
    while (node != nullptr && node->next == nullptr) {
      node = node->parent;
      if (node == top) node = nullptr;
      if (node != nullptr) visitor.End(Element(node));
    }
    if (node != nullptr) node = node->next;
  }
}

}  // namespace tovanel::html
