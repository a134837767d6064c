// The one place that talks to libxml2. Its HTML parser reads markup the way browsers of its
// generation do (implied html/head/body, an open <a> closed by a nested one, unknown
// references and references without ";" left as written), which is all the program asks.
// It runs with SAX callbacks only: building and freeing its tree would double the cost of a
// large page.
#include "links/html_reader.h"

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlerror.h>

#include <climits>
#include <exception>
#include <string>

#include "base/text.h"
#include "links/html_page.h"

namespace tovanel::html {
namespace {

const char* Chars(const xmlChar* text) {
  return reinterpret_cast<const char*>(text);
}

void SilentGeneric(void*, const char*, ...) {}
void SilentStructured(void*, xmlErrorPtr) {}

// libxml2 reports a few errors outside any parser context through its per-thread generic
// handler, whose default prints to stderr. The parse runs with a silent one and puts the
// previous one back afterwards.
class SilentErrors {
 public:
  SilentErrors() : handler_(xmlGenericError), context_(xmlGenericErrorContext) {
    xmlSetGenericErrorFunc(nullptr, SilentGeneric);
  }
  ~SilentErrors() { xmlSetGenericErrorFunc(context_, handler_); }
  SilentErrors(const SilentErrors&) = delete;
  SilentErrors& operator=(const SilentErrors&) = delete;

 private:
  xmlGenericErrorFunc handler_;
  void* context_;
};

// Malformed UTF-8 would pass through the parser unchanged and NUL ends its input early; both
// become U+FFFD, as a browser's decoder makes them.
std::string CleanUtf8(std::string_view text) {
  std::string out = IsUtf8(text) ? std::string(text) : Utf16ToUtf8(Utf8ToUtf16(text));
  for (size_t at = out.find('\0'); at != std::string::npos; at = out.find('\0', at))
    out.replace(at, 1, "\xEF\xBF\xBD");
  return out;
}

// The state of one reading, reached from the parser's callbacks.
struct Reading {
  htmlParserCtxtPtr parser = nullptr;
  HtmlHandler* handler = nullptr;
  int passed_over = 0;  // depth inside an element whose content is passed over
  bool gathering = false;
  std::string gathered;
  std::exception_ptr failure;

  // Runs a handler call; an exception stops the parser and waits to be rethrown, as none
  // may cross libxml2's C frames.
  template <typename Call>
  void Guard(Call call) {
    if (failure) return;
    try {
      call();
    } catch (...) {
      failure = std::current_exception();
      xmlStopParser(parser);
    }
  }
};

Reading& ReadingOf(void* context) {
  return *static_cast<Reading*>(context);
}

void OnStart(void* context, const xmlChar* name, const xmlChar** attributes) {
  Reading& r = ReadingOf(context);
  if (r.passed_over > 0) {
    ++r.passed_over;
    return;
  }
  r.Guard([&] {
    HtmlHandler::Content content = r.handler->Start(Element(Chars(name), attributes));
    if (content == HtmlHandler::Content::kWalk) return;
    r.passed_over = 1;
    r.gathering = content == HtmlHandler::Content::kText;
    r.gathered.clear();
  });
}

void OnEnd(void* context, const xmlChar* name) {
  Reading& r = ReadingOf(context);
  if (r.passed_over > 1) {
    --r.passed_over;
    return;
  }
  std::string_view text;
  if (r.passed_over == 1) {
    r.passed_over = 0;
    if (r.gathering) text = r.gathered;
    r.gathering = false;
  }
  r.Guard([&] { r.handler->End(Chars(name), text); });
}

void OnText(void* context, const xmlChar* text, int length) {
  Reading& r = ReadingOf(context);
  std::string_view piece(Chars(text), size_t(length));
  if (r.passed_over > 0) {
    if (r.gathering) r.Guard([&] { r.gathered += piece; });
    return;
  }
  r.Guard([&] { r.handler->Text(piece); });
}

htmlSAXHandler Callbacks() {
  htmlSAXHandler callbacks{};
  callbacks.startElement = OnStart;
  callbacks.endElement = OnEnd;
  callbacks.characters = OnText;
  callbacks.cdataBlock = OnText;           // the content of script and style
  callbacks.initialized = XML_SAX2_MAGIC;  // so that its structured error callback is used
  callbacks.serror = SilentStructured;
  return callbacks;
}

}  // namespace

std::optional<std::string_view> Element::Attribute(std::string_view name) const {
  auto pairs = static_cast<const xmlChar* const*>(attributes_);
  if (pairs == nullptr) return std::nullopt;
  for (size_t i = 0; pairs[i] != nullptr; i += 2) {
    if (Chars(pairs[i]) == name) return pairs[i + 1] ? Chars(pairs[i + 1]) : "";
  }
  return std::nullopt;
}

void ReadHtml(std::string_view utf8, HtmlHandler& handler) {
  static const bool initialised = (xmlInitParser(), true);
  (void)initialised;
  if (utf8.substr(0, 3) == "\xEF\xBB\xBF") utf8.remove_prefix(3);
  std::string clean;
  if (!IsUtf8(utf8) || utf8.find('\0') != std::string_view::npos) {
    clean = CleanUtf8(utf8);
    utf8 = clean;
  }
  if (utf8.size() > size_t(INT_MAX)) utf8 = utf8.substr(0, size_t(INT_MAX));

  SilentErrors silent;
  htmlParserCtxtPtr parser = htmlCreateMemoryParserCtxt(utf8.data(), int(utf8.size()));
  if (parser == nullptr) return;
  htmlSAXHandler callbacks = Callbacks();
  Reading reading;
  reading.parser = parser;
  reading.handler = &handler;
  xmlFree(parser->sax);
  parser->sax = &callbacks;
  parser->userData = &reading;
  // The text is UTF-8 whatever a <meta charset> in it says: the caller decoded it. HUGE lifts
  // the parser's limits on the length of names and text.
  htmlCtxtUseOptions(parser, HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING |
                                 HTML_PARSE_NONET | HTML_PARSE_IGNORE_ENC | XML_PARSE_HUGE);
  xmlSwitchEncoding(parser, XML_CHAR_ENCODING_UTF8);
  htmlParseDocument(parser);
  parser->sax = nullptr;  // ours, on the stack
  if (parser->myDoc != nullptr) xmlFreeDoc(parser->myDoc);
  htmlFreeParserCtxt(parser);
  if (reading.failure) std::rethrow_exception(reading.failure);
}

}  // namespace tovanel::html
