/*
 * Turns collected links into the bytes of a saved file and fixes the file's path. LinksAsFile
 * picks the text or the HTML writer by type, and each writer builds the whole file in one string
 * with CR LF line ends. WithTypeExtension adds ExtensionOf's suffix only when the chosen name has
 * none.
 */
#include "links/link_export.h"

namespace tovanel::links {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A field of a text line: a tab would split it, a line break would split the line.
std::string OneLineField(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  return out;
}

}  // namespace

std::string LinksAsTextFile(std::span<const CollectedLink> links) {
  // The mark comes first even when there are no links, so an empty list still gives a three-byte
  // file.
  std::string file(kByteOrderMark);
  for (const CollectedLink& link : links) {
    file += OneLineField(link.text);
    file += '\t';
    file += OneLineField(link.address);
    file += kLineEnd;
  }
  return file;
}

std::string LinksAsHtmlFile(std::span<const CollectedLink> links) {
  std::string file;
  for (std::string_view line : {"<!DOCTYPE html>", "<html>", "<head>", "<meta charset=\"utf-8\">",
                                "<title>链接</title>", "</head>", "<body>"}) {
    file += line;
    file += kLineEnd;
  }
  for (const CollectedLink& link : links) {
    const std::string_view shown = link.text.empty() ? link.address : link.text;
    file += "<a href=\"" + EscapeHtmlAttribute(link.address) + "\">" + EscapeHtmlText(shown) +
            "</a><br>";
    file += kLineEnd;
  }
  for (std::string_view line : {"</body>", "</html>"}) {
    file += line;
    file += kLineEnd;
  }
  return file;
}

std::string LinksAsFile(std::span<const CollectedLink> links, LinkFileType type) {
  return type == LinkFileType::kHtml ? LinksAsHtmlFile(links) : LinksAsTextFile(links);
}

std::string_view ExtensionOf(LinkFileType type) {
  return type == LinkFileType::kHtml ? ".htm" : ".txt";
}

std::string WithTypeExtension(std::string_view path, LinkFileType type) {
  // Only the last path component is examined, so in "a.b/c" the dot belongs to a directory and the
  // result is "a.b/c.txt".
  const size_t separator = path.find_last_of("\\/");
  const size_t name_start = separator == std::string_view::npos ? 0 : separator + 1;
  std::string_view name = path.substr(name_start);
  while (!name.empty() && name.back() == '.') name.remove_suffix(1);
  std::string out(path.substr(0, name_start));
  out += name;
  // A name whose only dot is its first character (".links") has no extension.
  const size_t dot = name.rfind('.');
  // Examples: "list." becomes "list.txt" (or ".htm"), "report.csv" stays as it is whatever the
  // type, and a name made only of dots, "dir/...", ends as "dir/.txt".
  if (dot == std::string_view::npos || dot == 0) out += ExtensionOf(type);
  return out;
}

}  // namespace tovanel::links
