// The drop target's rules: the effect, the formats it accepts, the order of its requests.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "links/drop_target.h"
#include "links_fake_dragged_object.h"
#include "testing/iconv_codepage.h"

namespace tovanel::links {
namespace {

using namespace std::string_literals;
using F = DragFormat;
using K = OfferedKind;

const testing::IconvCodePage kGbk;

// ChooseEffect keeps only the copy, move and link bits and intersects the two masks. The keys pick
// a preferred effect: Shift and Ctrl give link, Shift alone gives move, otherwise copy. If that
// effect is missing, the first available of copy, move and link is taken, or none.
TEST(DropEffectRule, KeysAllowedEffectsAndDragTypes) {
  constexpr DropEffects C = kDropCopy, M = kDropMove, L = kDropLink, N = kDropNone;
  // DragKeys is braced as ctrl, then shift.
  const DragKeys none{}, ctrl{true, false}, shift{false, true}, both{true, true};
  struct Case {
    DragKeys keys;
    DropEffects allowed;
    DropEffects drag_types;
    DropEffects effect;
  } cases[] = {
      {none, C | M | L, C | M | L, C},        // no keys: copy first
      {ctrl, C | M | L, C | M | L, C},        // Ctrl alone changes nothing
      {shift, C | M | L, C | M | L, M},       // Shift: move
      {both, C | M | L, C | M | L, L},        // Ctrl and Shift: link
      {both, C | M, C | M | L, C},            // link not allowed: the order copy, move, link
      {both, M, C | M | L, M},                //
      {shift, C | L, C | M | L, C},           // move not allowed
      {shift, L, C | M | L, L},               //
      {none, M | L, C | M | L, M},            // no copy: move
      {none, L, C | M | L, L},                // only link
      {none, N, C | M | L, N},                // nothing allowed
      {none, C | M | L, L, L},                // the target's own types: link alone
      {shift, C | M | L, L, L},               //   Shift cannot give move
      {both, C | M, L, N},                    //   the source allows no link
      {none, C | M | L, N, N},                //   a target that takes nothing
      {shift, C | M | L, C | L, C},           // move is not among the target's types
      {none, 0x80000000u | C, C | M | L, C},  // flags beyond the three are no effects
      {none, 0x80000000u, 0xFFFFFFFFu, N},
  };
  for (const Case& c : cases) {
    // Traced for {shift, C|L, C|M|L}: the intersection is copy and link, the preferred move is
    // missing, so copy comes first in the fallback order.
    EXPECT_EQ(ChooseEffect(c.keys, c.allowed, c.drag_types), c.effect)
        << "ctrl " << c.keys.ctrl << " shift " << c.keys.shift << " allowed " << c.allowed
        << " types " << c.drag_types;
  }
}

// OffersUsableFormat walks the offered list and stops at the first entry it can use, without
// reading any block.
TEST(DropUsableFormat, FirstQualifyingEntryAnswers) {
  // Entries built from the kind alone keep their default flags, which these cases show are enough
  // to qualify.
  const OfferedFormat url{K::kUniformResourceLocator}, contents{K::kFileContents},
      files{K::kFileList}, text{K::kPlainText}, html{K::kHtmlFormat}, other{K::kOther};
  // The cases clear one flag at a time: an address fails without any of the three, plain text
  // without any_device, file contents without global_memory, while HTML qualifies with all three
  // cleared.
  auto with = [](OfferedFormat f, bool device, bool content, bool global) {
    f.any_device = device;
    f.content_aspect = content;
    f.global_memory = global;
    return f;
  };
  struct Case {
    const char* name;
    std::vector<OfferedFormat> offered;
    bool usable;
    int visited;  // entries looked at before the answer
  } cases[] = {
      {"address", {url}, true, 1},
      {"file contents", {contents}, true, 1},
      {"file list", {files}, true, 1},
      {"plain text only", {text}, true, 1},
      {"HTML", {html}, true, 1},
      {"nothing known", {other, other}, false, 2},
      {"empty list", {}, false, 0},
      {"known after others", {other, other, url, html}, true, 3},
      {"address for a device", {with(url, false, true, true)}, false, 1},
      {"address as a thumbnail", {with(url, true, false, true)}, false, 1},
      {"address only in a stream", {with(url, true, true, false)}, false, 1},
      {"text for a device", {with(text, false, true, true)}, false, 1},
      {"HTML in any form", {with(html, false, false, false)}, true, 1},
      {"a later entry qualifies", {with(contents, true, true, false), files}, true, 2},
  };
  for (const Case& c : cases) {
    // A fresh log per case, so visits and reads are counted for that case alone.
    auto log = std::make_shared<FakeDraggedObject::Log>();
    FakeDraggedObject object(log);
    object.offered = c.offered;
    EXPECT_EQ(OffersUsableFormat(object), c.usable) << c.name;
    EXPECT_EQ(log->formats_visited, c.visited) << c.name;
    EXPECT_TRUE(log->asked.empty()) << c.name << ": nothing is read to decide";
  }
  auto log = std::make_shared<FakeDraggedObject::Log>();
  FakeDraggedObject no_list(log);
  // An object that yields no format list at all is refused.
  no_list.has_list = false;
  EXPECT_FALSE(OffersUsableFormat(no_list));
}

// The descriptor block of one file named `name`.
std::string Descriptor(const std::string& name) {
  // A count of one as four little-endian bytes, then 72 zero bytes, then the name.
  std::string block = "\x01\0\0\0"s + std::string(72, '\0') + name;
  // Pads the name with NULs out to the full 336 bytes an 8-bit descriptor needs.
  block.resize(4 + 72 + 260, '\0');
  return block;
}

std::string DropFiles(const std::string& list) {
  // 0x14 is 20, the list offset, pointing just past the 20-byte header; the remaining sixteen
  // header bytes are zero, and the list is read as 8-bit.
  return "\x14\0\0\0"s + std::string(12, '\0') + "\0\0\0\0"s + list;
}

// FetchDraggedTexts requests the address, HTML, file contents and file list in turn, stopping at
// the first that yields a value, and then asks for both descriptors, 16-bit first. A block in
// another medium ends the fetch at once. A descriptor alone gives a title but not a usable drop.
TEST(DropFetchOrder, FirstSuppliedRequestDecides) {
  using M = DragBlock::Medium;
  const std::string shortcut = "[InternetShortcut]\r\nURL=http://s.example/\r\n";
  struct Supplied {
    F format;
    M medium;
    std::string bytes;
  };
  struct Case {
    const char* name;
    std::vector<Supplied> supplied;
    std::vector<F> asked;
    DroppedTexts texts;
    bool usable;
  } cases[] = {
      {"nothing",
       {},
       {F::kUniformResourceLocator, F::kHtmlFormat, F::kFileContents, F::kFileList,
        F::kFileGroupDescriptorW, F::kFileGroupDescriptor},
       {},
       false},
      {"address",
       {{F::kUniformResourceLocator, M::kGlobalMemory, "http://a/\0"s},
        {F::kHtmlFormat, M::kGlobalMemory, "Version:0.9\r\n"}},
       {F::kUniformResourceLocator, F::kFileGroupDescriptorW, F::kFileGroupDescriptor},
       {"http://a/", "http://a/", ""},
       true},
      {"HTML",
       {{F::kHtmlFormat, M::kGlobalMemory, "Version:0.9\r\n<a href=x>x</a>\0"s},
        {F::kFileContents, M::kGlobalMemory, shortcut}},
       {F::kUniformResourceLocator, F::kHtmlFormat, F::kFileGroupDescriptorW,
        F::kFileGroupDescriptor},
       {"", "", "Version:0.9\r\n<a href=x>x</a>"},
       true},
      {"file contents",
       {{F::kFileContents, M::kGlobalMemory, shortcut},
        {F::kFileList, M::kGlobalMemory, DropFiles("C:\\b.url\0\0"s)}},
       {F::kUniformResourceLocator, F::kHtmlFormat, F::kFileContents, F::kFileGroupDescriptorW,
        F::kFileGroupDescriptor},
       {"http://s.example/", "http://s.example/", ""},
       true},
      {"file list",
       {{F::kFileList, M::kGlobalMemory, DropFiles("C:\\b.url\0\0"s)}},
       {F::kUniformResourceLocator, F::kHtmlFormat, F::kFileContents, F::kFileList,
        F::kFileGroupDescriptorW, F::kFileGroupDescriptor},
       {"http://s.example/", "b", ""},
       true},
      {"descriptor names the title",
       {{F::kUniformResourceLocator, M::kGlobalMemory, "http://a/"},
        {F::kFileGroupDescriptor, M::kGlobalMemory, Descriptor("Title here.url")}},
       {F::kUniformResourceLocator, F::kFileGroupDescriptorW, F::kFileGroupDescriptor},
       {"http://a/", "Title here", ""},
       true},
      {"address in a stream ends it",
       {{F::kUniformResourceLocator, M::kOther, ""},
        {F::kHtmlFormat, M::kGlobalMemory, "Version:0.9\r\n"},
        {F::kFileGroupDescriptor, M::kGlobalMemory, Descriptor("T.url")}},
       {F::kUniformResourceLocator},
       {},
       false},
      {"file list in another medium ends it",
       {{F::kFileList, M::kOther, ""},
        {F::kFileGroupDescriptor, M::kGlobalMemory, Descriptor("T.url")}},
       {F::kUniformResourceLocator, F::kHtmlFormat, F::kFileContents, F::kFileList},
       {},
       false},
      {"descriptor alone",
       {{F::kFileGroupDescriptor, M::kGlobalMemory, Descriptor("Only.url")}},
       {F::kUniformResourceLocator, F::kHtmlFormat, F::kFileContents, F::kFileList,
        F::kFileGroupDescriptorW, F::kFileGroupDescriptor},
       {"", "Only", ""},
       false},
  };
  for (const Case& c : cases) {
    auto log = std::make_shared<FakeDraggedObject::Log>();
    FakeDraggedObject object(log);
    // Blocks are stored by format, with the medium each case names.
    for (const Supplied& s : c.supplied) object.blocks[s.format] = {s.medium, s.bytes};
    // Every case stores the shortcut file, but only a case that reaches the list naming C:\b.url
    // reads it; that case gets its address from the file and the title "b" from the file name.
    object.files["C:\\b.url"] = shortcut;
    FetchedDrop fetched = FetchDraggedTexts(object, kGbk);
    // The whole request log is compared, so an extra or reordered read fails the case.
    EXPECT_EQ(log->asked, c.asked) << c.name;
    EXPECT_EQ(fetched.usable, c.usable) << c.name;
    EXPECT_EQ(fetched.texts.url, c.texts.url) << c.name;
    EXPECT_EQ(fetched.texts.title, c.texts.title) << c.name;
    EXPECT_EQ(fetched.texts.html, c.texts.html) << c.name;
  }
}

}  // namespace
}  // namespace tovanel::links
