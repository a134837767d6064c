#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "links/drop_target.h"
#include "testing/iconv_codepage.h"

namespace tovanel::links {
namespace {

using namespace std::string_literals;
using F = DragFormat;
using K = OfferedKind;

const testing::IconvCodePage kGbk;

// A dragged object with a list of formats and the blocks it supplies; it records what was
// asked and tells through `alive` whether the target still holds it.
class FakeDraggedObject final : public DraggedObject {
 public:
  struct Log {
    std::vector<F> asked;
    int formats_visited = 0;
    bool alive = true;
  };
  explicit FakeDraggedObject(std::shared_ptr<Log> log) : log_(std::move(log)) {}
  ~FakeDraggedObject() override { log_->alive = false; }

  DragBlock Read(DragFormat format) override {
    log_->asked.push_back(format);
    auto it = blocks.find(format);
    return it == blocks.end() ? DragBlock{} : it->second;
  }
  std::optional<std::string> ReadFile(std::string_view path, size_t max_bytes) override {
    auto it = files.find(std::string(path));
    if (it == files.end()) return std::nullopt;
    return it->second.substr(0, max_bytes);
  }
  bool VisitOfferedFormats(const std::function<bool(const OfferedFormat&)>& visit) override {
    if (!has_list) return false;
    for (const OfferedFormat& format : offered) {
      ++log_->formats_visited;
      if (visit(format)) break;
    }
    return true;
  }

  void Supply(F format, std::string bytes, K kind) {
    blocks[format] = {DragBlock::Medium::kGlobalMemory, std::move(bytes)};
    offered.push_back({kind});
  }

  bool has_list = true;
  std::vector<OfferedFormat> offered;
  std::map<F, DragBlock> blocks;
  std::map<std::string, std::string> files;

 private:
  std::shared_ptr<Log> log_;
};

TEST(DropEffectRule, KeysAllowedEffectsAndDragTypes) {
  constexpr DropEffects C = kDropCopy, M = kDropMove, L = kDropLink, N = kDropNone;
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
    EXPECT_EQ(ChooseEffect(c.keys, c.allowed, c.drag_types), c.effect)
        << "ctrl " << c.keys.ctrl << " shift " << c.keys.shift << " allowed " << c.allowed
        << " types " << c.drag_types;
  }
}

TEST(DropUsableFormat, FirstQualifyingEntryAnswers) {
  const OfferedFormat url{K::kUniformResourceLocator}, contents{K::kFileContents},
      files{K::kFileList}, text{K::kPlainText}, html{K::kHtmlFormat}, other{K::kOther};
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
    auto log = std::make_shared<FakeDraggedObject::Log>();
    FakeDraggedObject object(log);
    object.offered = c.offered;
    EXPECT_EQ(OffersUsableFormat(object), c.usable) << c.name;
    EXPECT_EQ(log->formats_visited, c.visited) << c.name;
    EXPECT_TRUE(log->asked.empty()) << c.name << ": nothing is read to decide";
  }
  auto log = std::make_shared<FakeDraggedObject::Log>();
  FakeDraggedObject no_list(log);
  no_list.has_list = false;
  EXPECT_FALSE(OffersUsableFormat(no_list));
}

// The descriptor block of one file named `name`.
std::string Descriptor(const std::string& name) {
  std::string block = "\x01\0\0\0"s + std::string(72, '\0') + name;
  block.resize(4 + 72 + 260, '\0');
  return block;
}

std::string DropFiles(const std::string& list) {
  return "\x14\0\0\0"s + std::string(12, '\0') + "\0\0\0\0"s + list;
}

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
    for (const Supplied& s : c.supplied) object.blocks[s.format] = {s.medium, s.bytes};
    object.files["C:\\b.url"] = shortcut;
    FetchedDrop fetched = FetchDraggedTexts(object, kGbk);
    EXPECT_EQ(log->asked, c.asked) << c.name;
    EXPECT_EQ(fetched.usable, c.usable) << c.name;
    EXPECT_EQ(fetched.texts.url, c.texts.url) << c.name;
    EXPECT_EQ(fetched.texts.title, c.texts.title) << c.name;
    EXPECT_EQ(fetched.texts.html, c.texts.html) << c.name;
  }
}

// A drop target over fake objects, recording its events.
class DropTargetTest : public ::testing::Test {
 protected:
  struct Seen {
    std::vector<std::string> events;
    std::vector<DroppedTexts> drops;
    std::vector<DragEvent> drop_events;
  };

  DropTarget MakeTarget(DropTargetOptions options) {
    DropTargetEvents events;
    events.on_enter = [this](DragEvent& e) { seen.events.push_back("enter " + Name(e.effect)); };
    events.on_drag_over = [this](DragEvent& e) { seen.events.push_back("over " + Name(e.effect)); };
    events.on_leave = [this] { seen.events.push_back("leave"); };
    events.on_drop = [this](const DroppedTexts& texts, DragEvent& e) {
      seen.events.push_back("drop " + Name(e.effect));
      seen.drops.push_back(texts);
      seen.drop_events.push_back(e);
    };
    return DropTarget(kGbk, options, std::move(events));
  }

  std::unique_ptr<FakeDraggedObject> Object() {
    log = std::make_shared<FakeDraggedObject::Log>();
    return std::make_unique<FakeDraggedObject>(log);
  }

  static std::string Name(DropEffects effect) {
    switch (effect) {
      case kDropNone:
        return "none";
      case kDropCopy:
        return "copy";
      case kDropMove:
        return "move";
      case kDropLink:
        return "link";
    }
    return std::to_string(effect);
  }

  Seen seen;
  std::shared_ptr<FakeDraggedObject::Log> log;
  const DropTargetOptions all_on_entry{kDropAll, true};
};

TEST_F(DropTargetTest, AddressIsReadAtEntryAndHandedToTheDrop) {
  DropTarget target = MakeTarget(all_on_entry);
  auto object = Object();
  object->Supply(F::kUniformResourceLocator, "http://a.example/", K::kUniformResourceLocator);
  EXPECT_EQ(target.Enter(std::move(object), {}, {5, 6}, kDropAll), kDropCopy);
  EXPECT_TRUE(target.holding());
  EXPECT_FALSE(log->asked.empty());  // read before the drop
  EXPECT_EQ(target.texts().url, "http://a.example/");
  EXPECT_EQ(target.Over({false, true}, {7, 8}, kDropAll), kDropMove);
  EXPECT_EQ(target.Drop({true, true}, {9, 10}, kDropAll), kDropLink);
  EXPECT_EQ(seen.events, (std::vector<std::string>{"enter copy", "over move", "drop link"}));
  ASSERT_EQ(seen.drops.size(), 1u);
  EXPECT_EQ(seen.drops[0].url, "http://a.example/");
  EXPECT_EQ(seen.drops[0].title, "http://a.example/");
  EXPECT_EQ(seen.drop_events[0].point.x, 9);
  EXPECT_EQ(seen.drop_events[0].point.y, 10);
  EXPECT_TRUE(seen.drop_events[0].keys.ctrl);
  // The drop let the object go and forgot the address; the title stays.
  EXPECT_FALSE(target.holding());
  EXPECT_FALSE(log->alive);
  EXPECT_EQ(target.texts().url, "");
  EXPECT_EQ(target.texts().title, "http://a.example/");
}

TEST_F(DropTargetTest, PlainTextIsAcceptedAndDropsEmptyTexts) {
  DropTarget target = MakeTarget(all_on_entry);
  auto object = Object();
  object->offered.push_back({K::kPlainText});
  EXPECT_EQ(target.Enter(std::move(object), {}, {}, kDropAll), kDropCopy);
  EXPECT_EQ(target.Drop({}, {}, kDropAll), kDropCopy);
  ASSERT_EQ(seen.drops.size(), 1u);
  EXPECT_EQ(seen.drops[0].url + seen.drops[0].title + seen.drops[0].html, "");
}

TEST_F(DropTargetTest, UnusableObjectIsLetGoAtOnce) {
  DropTarget target = MakeTarget(all_on_entry);
  auto object = Object();
  object->offered.push_back({K::kOther});
  object->blocks[F::kUniformResourceLocator] = {DragBlock::Medium::kGlobalMemory, "http://a/"};
  EXPECT_EQ(target.Enter(std::move(object), {}, {}, kDropAll), kDropNone);
  EXPECT_FALSE(target.holding());
  EXPECT_FALSE(log->alive);
  EXPECT_TRUE(log->asked.empty());
  EXPECT_EQ(target.Over({}, {}, kDropAll), kDropNone);
  EXPECT_EQ(target.Drop({}, {}, kDropAll), kDropNone);
  EXPECT_TRUE(seen.events.empty());
  // No object at all (the system passed none) is refused the same way.
  EXPECT_EQ(target.Enter(nullptr, {}, {}, kDropAll), kDropNone);
}

TEST_F(DropTargetTest, LeaveForgetsAndLetsGo) {
  DropTarget target = MakeTarget(all_on_entry);
  auto object = Object();
  object->Supply(F::kHtmlFormat, "Version:0.9\r\n", K::kHtmlFormat);
  target.Enter(std::move(object), {}, {}, kDropAll);
  EXPECT_EQ(target.texts().html, "Version:0.9\r\n");
  target.Leave();
  EXPECT_FALSE(target.holding());
  EXPECT_FALSE(log->alive);
  EXPECT_EQ(target.texts().html, "");
  EXPECT_EQ(seen.events, (std::vector<std::string>{"enter copy", "leave"}));
  EXPECT_EQ(target.Drop({}, {}, kDropAll), kDropNone);  // nothing held: no drop
  EXPECT_EQ(seen.drops.size(), 0u);
}

TEST_F(DropTargetTest, WithoutReadingAtEntryTheDropReadsAndNeedsSomething) {
  DropTarget target = MakeTarget({kDropAll, false});
  auto object = Object();
  object->Supply(F::kUniformResourceLocator, "http://late/", K::kUniformResourceLocator);
  target.Enter(std::move(object), {}, {}, kDropAll);
  EXPECT_TRUE(log->asked.empty());
  EXPECT_EQ(target.Drop({}, {}, kDropAll), kDropCopy);
  ASSERT_EQ(seen.drops.size(), 1u);
  EXPECT_EQ(seen.drops[0].url, "http://late/");

  auto text_only = Object();
  text_only->offered.push_back({K::kPlainText});
  EXPECT_EQ(target.Enter(std::move(text_only), {}, {}, kDropAll), kDropCopy);
  EXPECT_EQ(target.Drop({}, {}, kDropAll), kDropNone);  // nothing usable read: no drop
  EXPECT_EQ(seen.drops.size(), 1u);
  EXPECT_FALSE(log->alive);
}

TEST_F(DropTargetTest, DragTypesAndTheOwnersChoice) {
  DropTarget link_only = MakeTarget({kDropLink, true});
  auto object = Object();
  object->offered.push_back({K::kPlainText});
  EXPECT_EQ(link_only.Enter(std::move(object), {}, {}, kDropAll), kDropLink);
  EXPECT_EQ(link_only.Over({}, {}, kDropCopy | kDropMove), kDropNone);

  DropTargetEvents events;
  DropEffects offered_to_owner = 0;
  events.on_get_drop_effect = [&](const DragEvent& e, DropEffects allowed) {
    offered_to_owner = allowed;
    return e.point.x > 10 ? kDropMove : kDropNone;
  };
  events.on_drag_over = [](DragEvent& e) {
    if (e.keys.ctrl) e.effect = kDropLink;  // a handler may change the effect
  };
  DropTarget chooser(kGbk, {kDropCopy | kDropMove, true}, std::move(events));
  auto second = Object();
  second->offered.push_back({K::kPlainText});
  EXPECT_EQ(chooser.Enter(std::move(second), {}, {20, 0}, kDropAll), kDropMove);
  EXPECT_EQ(offered_to_owner, kDropCopy | kDropMove);
  EXPECT_EQ(chooser.Over({}, {3, 0}, kDropAll), kDropNone);
  EXPECT_EQ(chooser.Over({true, false}, {3, 0}, kDropAll), kDropLink);
}

TEST_F(DropTargetTest, FailingHandlersLetTheObjectGo) {
  DropTargetEvents events;
  events.on_enter = [](DragEvent&) { throw std::runtime_error("enter failed"); };
  DropTarget target(kGbk, all_on_entry, std::move(events));
  auto object = Object();
  object->offered.push_back({K::kPlainText});
  EXPECT_THROW(target.Enter(std::move(object), {}, {}, kDropAll), std::runtime_error);
  EXPECT_FALSE(target.holding());
  EXPECT_FALSE(log->alive);

  DropTargetEvents drop_events;
  drop_events.on_drop = [](const DroppedTexts&, DragEvent&) { throw std::runtime_error("x"); };
  DropTarget dropper(kGbk, all_on_entry, std::move(drop_events));
  auto second = Object();
  second->Supply(F::kUniformResourceLocator, "http://a/", K::kUniformResourceLocator);
  dropper.Enter(std::move(second), {}, {}, kDropAll);
  EXPECT_THROW(dropper.Drop({}, {}, kDropAll), std::runtime_error);
  EXPECT_FALSE(dropper.holding());
  EXPECT_FALSE(log->alive);
  EXPECT_EQ(dropper.texts().url, "");
}

TEST_F(DropTargetTest, DetachedTargetRaisesNothing) {
  DropTarget target = MakeTarget(all_on_entry);
  auto object = Object();
  object->Supply(F::kUniformResourceLocator, "http://a/", K::kUniformResourceLocator);
  target.Enter(std::move(object), {}, {}, kDropAll);
  target.Detach();
  EXPECT_FALSE(log->alive);
  EXPECT_EQ(target.Drop({}, {}, kDropAll), kDropNone);
  auto again = Object();
  again->Supply(F::kUniformResourceLocator, "http://b/", K::kUniformResourceLocator);
  target.Enter(std::move(again), {}, {}, kDropAll);
  target.Drop({}, {}, kDropAll);
  EXPECT_EQ(seen.events, (std::vector<std::string>{"enter copy"}));
}

}  // namespace
}  // namespace tovanel::links
