#include "links/html_tokens.h"

#include <algorithm>

#include "links/html_page.h"

namespace tovanel::html {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// Elements whose content is text, not markup, up to their end tag.
bool IsRawTextElement(std::string_view name) {
  static constexpr std::string_view kRaw[] = {"script",   "style",   "title",   "textarea",
                                              "xmp",      "noscript", "noframes", "noembed",
                                              "iframe"};
  return std::find(std::begin(kRaw), std::end(kRaw), name) != std::end(kRaw);
}

}  // namespace

bool Tokenizer::Next(Token& token) {
  while (pos_ < s_.size()) {
    token = Token{};
    if (s_[pos_] == '<') {
      size_t start = pos_;
      if (ReadTag(token)) return true;
      if (pos_ != start) continue;  // a comment or other markup that yields no token
      // A "<" that starts no tag is text.
    }
    size_t end = s_.find('<', pos_ + 1);
    if (end == std::string_view::npos) end = s_.size();
    token.kind = Token::kText;
    token.text = std::string(s_.substr(pos_, end - pos_));
    pos_ = end;
    return true;
  }
  return false;
}

void Tokenizer::SkipPast(std::string_view terminator) {
  size_t end = s_.find(terminator, pos_);
  pos_ = end == std::string_view::npos ? s_.size() : end + terminator.size();
}

// At a "<": reads a tag into `token` and returns true, or passes over markup that makes no
// token (pos_ moves, false), or leaves pos_ where it is when the "<" is plain text.
bool Tokenizer::ReadTag(Token& token) {
  std::string_view rest = s_.substr(pos_);
  if (rest.substr(0, 4) == "<!--") {
    pos_ += 4;
    SkipPast("-->");
    return false;
  }
  if (rest.size() >= 2 && (rest[1] == '!' || rest[1] == '?')) {
    SkipPast(">");
    return false;
  }
  bool end_tag = rest.size() >= 2 && rest[1] == '/';
  size_t name_start = end_tag ? 2 : 1;
  if (rest.size() <= name_start || !IsLetter(rest[name_start])) {
    if (end_tag) {  // "</" and no name: passed over like a comment
      SkipPast(">");
      return false;
    }
    return false;
  }
  size_t p = name_start;
  while (p < rest.size() && !IsSpace(rest[p]) && rest[p] != '/' && rest[p] != '>') ++p;
  token.kind = end_tag ? Token::kEnd : Token::kStart;
  token.name.reserve(p - name_start);
  for (size_t i = name_start; i < p; ++i) token.name += Lower(rest[i]);
  pos_ += p;
  ReadAttributes(token);
  if (end_tag) token.attributes.clear();
  if (!end_tag && IsRawTextElement(token.name)) ReadRawContent(token);
  return true;
}

void Tokenizer::ReadAttributes(Token& token) {
  while (pos_ < s_.size()) {
    while (pos_ < s_.size() && (IsSpace(s_[pos_]) || s_[pos_] == '/')) ++pos_;
    if (pos_ >= s_.size()) return;
    if (s_[pos_] == '>') {
      ++pos_;
      return;
    }
    size_t name_start = pos_;
    ++pos_;  // the first character belongs to the name whatever it is ("=" included)
    while (pos_ < s_.size() && !IsSpace(s_[pos_]) && s_[pos_] != '/' && s_[pos_] != '>' &&
           s_[pos_] != '=')
      ++pos_;
    std::string name;
    for (size_t i = name_start; i < pos_; ++i) name += Lower(s_[i]);
    size_t p = pos_;
    while (p < s_.size() && IsSpace(s_[p])) ++p;
    std::string value;
    if (p < s_.size() && s_[p] == '=') {
      ++p;
      while (p < s_.size() && IsSpace(s_[p])) ++p;
      if (p < s_.size() && (s_[p] == '"' || s_[p] == '\'')) {
        char quote = s_[p++];
        size_t end = s_.find(quote, p);
        if (end == std::string_view::npos) end = s_.size();
        value = std::string(s_.substr(p, end - p));
        p = std::min(end + 1, s_.size());
      } else {
        size_t start = p;
        while (p < s_.size() && !IsSpace(s_[p]) && s_[p] != '>') ++p;
        value = std::string(s_.substr(start, p - start));
      }
      pos_ = p;
    }
    token.attributes.emplace_back(std::move(name), DecodeAttributeEntities(value));
  }
}

// Takes everything up to the element's end tag ("</name" followed by a blank, "/" or ">") as
// the token's text, and the end tag with it.
void Tokenizer::ReadRawContent(Token& token) {
  const std::string& name = token.name;
  size_t search = pos_;
  while (true) {
    size_t lt = s_.find("</", search);
    if (lt == std::string_view::npos) {
      token.text = std::string(s_.substr(pos_));
      pos_ = s_.size();
      return;
    }
    size_t after = lt + 2 + name.size();
    bool same = after <= s_.size();
    for (size_t i = 0; same && i < name.size(); ++i) same = Lower(s_[lt + 2 + i]) == name[i];
    if (same && (after == s_.size() || IsSpace(s_[after]) || s_[after] == '/' || s_[after] == '>')) {
      token.text = std::string(s_.substr(pos_, lt - pos_));
      pos_ = after;
      SkipPast(">");
      return;
    }
    search = lt + 2;
  }
}

}  // namespace tovanel::html
