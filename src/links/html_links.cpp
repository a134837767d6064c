// Beside html_tree.cpp, the other reading of markup by libxml2: its HTML parser in its event
// mode, which reports elements as it meets them and builds no tree (a third of the time).
#include "links/html_links.h"

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <climits>
#include <cstring>

#include "base/text.h"

namespace tovanel::html {
namespace {

const char* Chars(const xmlChar* text) {
  return reinterpret_cast<const char*>(text);
}

void Silent(void*, const char*, ...) {}

// Elements whose content ParsePage does not walk: what it holds is no link of the page.
bool ContentUnwalked(std::string_view name) {
  static constexpr std::string_view kNames[] = {"script",  "style",    "noscript", "noframes",
                                                "noembed", "template", "title",    "iframe",
                                                "frame",   "textarea", "xmp"};
  for (std::string_view unwalked : kNames)
    if (name == unwalked) return true;
  return false;
}

struct Reading {
  PageLinks page;
  std::string base_target;  // the default target of links, from <base target>
  int unwalked_depth = 0;   // inside an element whose content does not count, how deep
};

std::optional<std::string> AttributeOf(const xmlChar** attributes, const char* name) {
  for (const xmlChar** a = attributes; a && a[0]; a += 2)
    if (std::strcmp(Chars(a[0]), name) == 0) return std::string(a[1] ? Chars(a[1]) : "");
  return std::nullopt;
}

void Start(void* context, const xmlChar* raw_name, const xmlChar** attributes) {
  auto& reading = *static_cast<Reading*>(context);
  if (reading.unwalked_depth > 0) {
    ++reading.unwalked_depth;
    return;
  }
  const std::string_view name = Chars(raw_name);
  if (name == "a" || name == "area") {
    if (auto href = AttributeOf(attributes, "href")) {
      auto target = AttributeOf(attributes, "target");
      reading.page.links.push_back(
          {std::move(*href), "", name == "area", target.value_or(reading.base_target)});
    }
  } else if (name == "base") {
    if (auto target = AttributeOf(attributes, "target")) reading.base_target = *target;
    if (!reading.page.base_href) reading.page.base_href = AttributeOf(attributes, "href");
  }
  if (ContentUnwalked(name)) reading.unwalked_depth = 1;
}

void End(void* context, const xmlChar*) {
  auto& reading = *static_cast<Reading*>(context);
  if (reading.unwalked_depth > 0) --reading.unwalked_depth;
}

// As html_tree.cpp prepares markup for the parser: malformed UTF-8 and NUL become U+FFFD.
std::string CleanUtf8(std::string_view text) {
  std::string out = IsUtf8(text) ? std::string(text) : Utf16ToUtf8(Utf8ToUtf16(text));
  for (size_t at = out.find('\0'); at != std::string::npos; at = out.find('\0', at))
    out.replace(at, 1, "\xEF\xBF\xBD");
  return out;
}

}  // namespace

PageLinks ReadLinks(std::string_view utf8) {
  static const bool initialised = (xmlInitParser(), true);
  (void)initialised;
  if (utf8.substr(0, 3) == "\xEF\xBB\xBF") utf8.remove_prefix(3);
  std::string clean;
  if (!IsUtf8(utf8) || utf8.find('\0') != std::string_view::npos) {
    clean = CleanUtf8(utf8);
    utf8 = clean;
  }
  if (utf8.size() > size_t(INT_MAX)) utf8 = utf8.substr(0, size_t(INT_MAX));
  Reading reading;
  htmlParserCtxtPtr context = htmlCreateMemoryParserCtxt(utf8.data(), int(utf8.size()));
  if (!context) return std::move(reading.page);
  // Only the element events; everything else (text, comments, errors) is dropped.
  std::memset(context->sax, 0, sizeof(*context->sax));
  context->sax->startElement = Start;
  context->sax->endElement = End;
  context->userData = &reading;
  xmlSwitchEncoding(context, XML_CHAR_ENCODING_UTF8);
  // The same options as the tree's reading (html_tree.cpp), for the same reasons.
  htmlCtxtUseOptions(context, HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING |
                                  HTML_PARSE_NONET | HTML_PARSE_IGNORE_ENC | HTML_PARSE_NODEFDTD |
                                  XML_PARSE_HUGE);
  xmlGenericErrorFunc handler = xmlGenericError;
  void* handler_context = xmlGenericErrorContext;
  xmlSetGenericErrorFunc(nullptr, Silent);
  htmlParseDocument(context);
  xmlSetGenericErrorFunc(handler_context, handler);
  htmlFreeParserCtxt(context);
  return std::move(reading.page);
}

}  // namespace tovanel::html
