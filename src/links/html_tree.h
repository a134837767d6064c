#pragma once
#include <optional>
#include <string>
#include <string_view>

// HTML markup read into a tree by libxml2's HTML parser (with recovery: any input gives some
// tree; no network; nothing is printed) and walked in document order. libxml2 is an
// implementation detail of this file pair: nothing of it shows in the interface.
namespace tovanel::html {

// An element met during a walk; valid only inside the visitor call that receives it.
class Element {
 public:
  explicit Element(const void* node) : node_(node) {}
  std::string_view Name() const;  // lower case
  // The attribute's value with character references decoded; "" for an attribute written
  // without a value; std::nullopt when absent.
  std::optional<std::string> Attribute(const char* name) const;
  bool HasAttribute(const char* name) const;
  // The text of every text node below the element, in order (the content of <title>).
  std::string TextContent() const;

 private:
  const void* node_;
};

class TreeVisitor {
 public:
  virtual ~TreeVisitor() = default;
  // Returns whether to walk the element's children (End follows either way).
  virtual bool Start(const Element& element) = 0;
  virtual void End(const Element& element) = 0;
  // A text node, character references decoded. Script and style content never comes here
  // unless the visitor walks into those elements.
  virtual void Text(std::string_view text) = 0;
};

// Parses UTF-8 markup (a leading byte order mark is skipped; malformed UTF-8 and NUL bytes
// become U+FFFD first, so the parser never switches to another encoding halfway) and walks the
// tree. The walk is iterative: deep nesting costs no stack.
void WalkHtml(std::string_view utf8, TreeVisitor& visitor);

}  // namespace tovanel::html
