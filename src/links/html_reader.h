#pragma once
#include <optional>
#include <string>
#include <string_view>

// HTML markup read by libxml2's HTML parser (with recovery: any input gives some result; no
// network; nothing is printed) and reported as the events of its tree in document order: the
// start and end of every element, implied ones included, and the text between them. No tree
// is built. libxml2 is an implementation detail of this file pair: nothing of it shows here.
namespace tovanel::html {

// An element's start tag; valid only inside the handler call that receives it.
class Element {
 public:
  Element(const char* name, const void* attributes) : name_(name), attributes_(attributes) {}
  std::string_view Name() const { return name_; }  // lower case
  // The attribute's value with character references decoded; "" for an attribute written
  // without a value; std::nullopt when absent. A written twice counts the first time.
  std::optional<std::string_view> Attribute(std::string_view name) const;

 private:
  const char* name_;
  const void* attributes_;
};

// The rel attribute of a link, as written; "" when it has none.
inline std::string RelOf(const Element& element) {
  return std::string(element.Attribute("rel").value_or(""));
}

class HtmlHandler {
 public:
  // What to do with an element's content.
  enum class Content {
    kWalk,  // report it
    kSkip,  // pass it over (its end is still reported)
    kText,  // pass it over but gather its text, handed to End
  };
  virtual ~HtmlHandler() = default;
  virtual Content Start(const Element& element) = 0;
  // `text` is the element's gathered text when Start asked for it, else empty.
  virtual void End(std::string_view name, std::string_view text) = 0;
  // Text, character references decoded; may come in several pieces.
  virtual void Text(std::string_view text) = 0;
};

// Reads UTF-8 markup: a leading byte order mark is skipped; malformed UTF-8 and NUL bytes
// become U+FFFD first, so the parser never switches to another encoding halfway. An exception
// from the handler ends the reading and is passed on.
void ReadHtml(std::string_view utf8, HtmlHandler& handler);

}  // namespace tovanel::html
