#pragma once
#include <string>
#include <string_view>

// Where a line of the link panel may wrap. Chinese and Japanese text may break between any two
// characters (except before closing and after opening punctuation), other text breaks only
// after blanks, and a non-breaking space glues its neighbours together. A small subset of the
// Unicode line breaking rules, enough for link texts.
namespace tovanel::links {

// True for a blank that a line may end after and that is not drawn at a line's end.
bool IsBreakingSpace(char32_t c);

// True when a line may wrap between `before` and `after`, two neighbouring characters.
bool MayBreakBetween(char32_t before, char32_t after);

// UTF-8 <-> UTF-32; malformed UTF-8 becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace tovanel::links
