#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A reader of HTML pages: as much of a page as is needed to show it plainly and to serve it the
// way the IE engine does (title, visible text, links in document order with their rendered
// text, frames). libxml2's HTML parser reads the markup with recovery, so nothing ever fails
// (any input gives some page): a new link closes one left open, character references are
// decoded only when they end with ";", and markup it cannot read is kept as text.
namespace tovanel::html {

// An anchor or image-map area that carries an address.
struct Link {
  std::string href;   // the attribute as written (entities decoded), not yet resolved
  std::string text;   // the rendered text as the engine's outerText gives it: runs of white
                      // space collapsed into one blank (kept at the ends), <br> as "\r\n"
  bool area = false;  // an image-map area, which has no text of its own
  std::string target;  // the frame or window it opens in ("" for the page's own)
  std::string rel;     // its rel attribute as written (entities decoded); "" when it has none
};

// A frame of a frameset, or an inline frame.
struct Frame {
  std::string src;
  std::string name;
  bool inline_frame = false;
};

// A piece of one line of visible text: plain text, a piece of link number `link`, or the place
// of inline frame number `frame` (then text is empty).
struct Run {
  std::string text;
  int link = -1;
  int frame = -1;
};

// A line of the page as it starts on a new line: a paragraph, heading, list item, table row,
// or the text after a line break.
struct Block {
  std::vector<Run> runs;
  int heading = 0;  // 1 to 6 inside <h1> to <h6>
};

struct Page {
  std::string title;            // white space collapsed and trimmed
  std::vector<Block> blocks;    // visible text; white space collapsed, none at line ends
  std::vector<Link> links;      // in document order
  std::vector<Frame> frames;    // in document order
  bool frameset = false;        // the page is a frameset (its frames fill the window)
  bool frameset_columns = false;  // the outer frameset lays its frames side by side
  std::optional<std::string> base_href;  // the first <base href>, as written

  // The blocks' texts, one line each, joined by "\n".
  std::string VisibleText() const;
};

// Reads a page from UTF-8 text (a leading byte order mark is skipped; malformed UTF-8 reads as
// U+FFFD).
Page ParsePage(std::string_view utf8);

// The character set a page names in its first 1024 bytes (<meta charset=...> or the
// http-equiv content form), lower-cased; empty when it names none.
std::string DeclaredCharset(std::string_view bytes);

// True when the bytes are well-formed UTF-8.
bool IsUtf8(std::string_view bytes);

}  // namespace tovanel::html
