#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The cheap test that lets a page turn skip most links without asking the browser about them:
// can a link whose markup holds these characters be rendered as a text that equals the label?
// It must never say no to a link that can: it may only over-approximate.
//
// A rendered text equals the label only if the label's characters occur in it, in order. The
// engine's text of a link is drawn from the characters of its markup, in order: it collapses
// and adds white space, leaves hidden text out, decodes character references, breaks lines. So
// the label's characters, less those an engine can make up (white space of every kind) or
// change (letters with case beyond A to Z, which style sheets may transform), must occur in
// order in the link's markup characters, decoded. Characters the markup does not hold at all
// (values of form controls, embedded objects) are the caller's to flag.
namespace tovanel::pageturn {

// The label's characters the test looks for, A to Z folded. Left out: characters of code 32 or
// less, and everything from U+0080 to U+2FFF (other spaces, letters with case, arrows and
// signs an engine or a style could turn into others), full-width Latin letters, and letters of
// the cased scripts beyond U+FFFF. Kept: ASCII, CJK and the rest. An empty key admits every link.
std::u32string FilterKey(std::string_view label);

// Appends character `c` of the markup as the test compares it: A to Z folded, white space of
// code 32 or less dropped, and before characters whose case mapping gives ASCII letters (ß, ſ,
// ı, the Kelvin sign, ligatures) those letters.
void AppendMarkupChar(char32_t c, std::u32string& out);

// The next character of UTF-8 text, moving `at` past it; malformed bytes give U+FFFD one at a
// time.
char32_t NextChar(std::string_view text, size_t& at);

// Answers, for stretches of one text, whether the key's characters occur in them in order.
// Each answer costs a binary search per key character, not a walk over the stretch: the links
// of a large page may stretch over much of it.
class KeyFinder {
 public:
  KeyFinder(const std::u32string& text, std::u32string key);
  // True when key occurs as a subsequence of text[begin, end).
  bool Within(size_t begin, size_t end) const;

 private:
  std::u32string key_;
  std::vector<std::vector<size_t>> positions_;  // for each key character, where text has it
};

}  // namespace tovanel::pageturn
