#pragma once
#include <span>
#include <string>
#include <string_view>

#include "links/link_page.h"

// The collected links written out as a file the user keeps: a text file of lines or a small web
// page of links. Both are UTF-8 whatever the system's code page, so that Chinese and any other
// script survive on every system.
namespace tovanel::links {

enum class LinkFileType {
  kText,  // "text<TAB>address" lines
  kHtml,  // a page with one link a line
};

// The text file: a UTF-8 byte order mark (Notepad of older systems reads a file without one in
// the ANSI code page), then one line per link, "text<TAB>address", each ended by CR LF. A tab,
// CR or LF inside a text or address becomes a space, so that each link stays one line of two
// fields.
std::string LinksAsTextFile(std::span<const CollectedLink> links);

// The web page: UTF-8 declared by <meta charset="utf-8"> (no byte order mark), one escaped
// <a href> per line, ended by <br> and CR LF. A link without text shows its address, so that
// every link of the file can be clicked.
std::string LinksAsHtmlFile(std::span<const CollectedLink> links);

std::string LinksAsFile(std::span<const CollectedLink> links, LinkFileType type);

// The extension of the type, with its dot: ".txt", ".htm".
std::string_view ExtensionOf(LinkFileType type);

// The path the file goes to: as chosen when its name has an extension, else with the type's
// extension added (dots at the end of the name, which the system would drop, go first).
std::string WithTypeExtension(std::string_view path, LinkFileType type);

}  // namespace tovanel::links
