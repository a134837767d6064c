#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The tokens of HTML markup, read leniently: comments, doctypes and processing instructions are
// passed over; a "<" that starts no tag is text. The content of script, style and the other
// raw-text elements comes with their start tag (Token::text), so it never reads as markup.
namespace tovanel::html {

struct Token {
  enum Kind { kText, kStart, kEnd };
  Kind kind = kText;
  std::string name;  // lower-case tag name (start and end tags)
  std::vector<std::pair<std::string, std::string>> attributes;  // lower-case names, decoded values
  std::string text;  // raw text of a text token, or the raw content of a raw-text element

  // The first attribute of that (lower-case) name; nullptr when absent.
  const std::string* Attribute(std::string_view attribute) const {
    for (const auto& [key, value] : attributes)
      if (key == attribute) return &value;
    return nullptr;
  }
};

class Tokenizer {
 public:
  explicit Tokenizer(std::string_view markup) : s_(markup) {}
  // The next token; false at the end of the markup.
  bool Next(Token& token);

 private:
  bool ReadTag(Token& token);
  void ReadAttributes(Token& token);
  void ReadRawContent(Token& token);
  void SkipPast(std::string_view terminator);

  std::string_view s_;
  size_t pos_ = 0;
};

}  // namespace tovanel::html
