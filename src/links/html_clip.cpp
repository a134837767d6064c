#include "links/html_clip.h"

#include "base/text.h"

namespace tovanel::links {
namespace {

bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A decimal number of at most 18 digits (leading zeros are common: "StartHTML:0000000105");
// anything else, "-1" included, is no offset.
std::optional<size_t> Offset(std::string_view value) {
  value = TrimControlAndBlank(value);
  if (value.empty()) return std::nullopt;
  size_t number = 0;
  size_t significant = 0;
  for (char c : value) {
    if (c < '0' || c > '9') return std::nullopt;
    if (number > 0 || c != '0') ++significant;
    if (significant > 18) return std::nullopt;
    number = number * 10 + size_t(c - '0');
  }
  return number;
}

// The position after the line end (CR LF, LF or CR) at `end`.
size_t AfterLineEnd(std::string_view text, size_t end) {
  if (end >= text.size()) return end;
  if (text[end++] == '\r' && end < text.size() && text[end] == '\n') ++end;
  return end;
}

// [begin, end) when both are given and header_end <= begin <= end <= size.
bool ValidRange(const std::optional<size_t>& begin, const std::optional<size_t>& end,
                size_t header_end, size_t size) {
  return begin && end && header_end <= *begin && *begin <= *end && *end <= size;
}

}  // namespace

HtmlClip ReadHtmlClip(std::string_view text) {
  HtmlClip clip;
  size_t pos = 0;
  // Header lines: a name of letters, a colon, a value; the first other line ends the header.
  while (pos < text.size()) {
    size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    size_t colon = line.find(':');
    if (colon == 0 || colon == std::string_view::npos) break;
    bool name_ok = true;
    for (size_t i = 0; i < colon && name_ok; ++i) name_ok = IsLetter(line[i]);
    if (!name_ok) break;
    std::string_view name = line.substr(0, colon);
    std::string_view value = line.substr(colon + 1);
    if (EqualsIgnoreAsciiCase(name, "Version"))
      clip.version = std::string(value);
    else if (EqualsIgnoreAsciiCase(name, "SourceURL"))
      clip.source_url = std::string(value);
    else if (EqualsIgnoreAsciiCase(name, "StartHTML"))
      clip.start_html = Offset(value);
    else if (EqualsIgnoreAsciiCase(name, "EndHTML"))
      clip.end_html = Offset(value);
    else if (EqualsIgnoreAsciiCase(name, "StartFragment"))
      clip.start_fragment = Offset(value);
    else if (EqualsIgnoreAsciiCase(name, "EndFragment"))
      clip.end_fragment = Offset(value);
    pos = AfterLineEnd(text, end);
  }
  clip.header_end = pos;
  if (ValidRange(clip.start_html, clip.end_html, pos, text.size()))
    clip.html = text.substr(*clip.start_html, *clip.end_html - *clip.start_html);
  else
    clip.html = text.substr(pos);
  if (ValidRange(clip.start_fragment, clip.end_fragment, pos, text.size())) {
    clip.fragment = text.substr(*clip.start_fragment, *clip.end_fragment - *clip.start_fragment);
    clip.fragment_from_offsets = true;
  } else {
    clip.fragment = clip.html;
  }
  return clip;
}

}  // namespace tovanel::links
