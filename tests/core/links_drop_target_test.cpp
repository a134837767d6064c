// The drop target through a drag: entry, moves, leave or drop, and the events it raises.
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

// A drop target over fake objects, recording its events.
class DropTargetTest : public ::testing::Test {
 protected:
  // Events are kept in the order raised as "kind effect" strings, plus the texts and the full
  // event of each drop.
  struct Seen {
    std::vector<std::string> events;
    std::vector<DroppedTexts> drops;
    std::vector<DragEvent> drop_events;
  };

  // The handlers capture this and record into seen, so the target must not outlive the fixture.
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

  // Replaces log on each call, so after a second Object() the log describes only the newest
  // object; the shared log stays readable after the target lets the object go.
  std::unique_ptr<FakeDraggedObject> Object() {
    log = std::make_shared<FakeDraggedObject::Log>();
    return std::make_unique<FakeDraggedObject>(log);
  }

  // Single effects get a name; any combination falls through to its number.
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
  // Accepts every effect and reads the texts at entry, the setting most tests use.
  const DropTargetOptions all_on_entry{kDropAll, true};
};

TEST_F(DropTargetTest, AddressIsReadAtEntryAndHandedToTheDrop) {
  DropTarget target = MakeTarget(all_on_entry);
  auto object = Object();
  object->Supply(F::kUniformResourceLocator, "http://a.example/", K::kUniformResourceLocator);
  // No keys with everything allowed gives copy, and the address is already read by the time Enter
  // returns.
  EXPECT_EQ(target.Enter(std::move(object), {}, {5, 6}, kDropAll), kDropCopy);
  EXPECT_TRUE(target.holding());
  EXPECT_FALSE(log->asked.empty());  // read before the drop
  EXPECT_EQ(target.texts().url, "http://a.example/");
  // Each call chooses from its own keys: Shift alone gives move here, Ctrl with Shift gives link
  // at the drop.
  EXPECT_EQ(target.Over({false, true}, {7, 8}, kDropAll), kDropMove);
  EXPECT_EQ(target.Drop({true, true}, {9, 10}, kDropAll), kDropLink);
  EXPECT_EQ(seen.events, (std::vector<std::string>{"enter copy", "over move", "drop link"}));
  ASSERT_EQ(seen.drops.size(), 1u);
  EXPECT_EQ(seen.drops[0].url, "http://a.example/");
  EXPECT_EQ(seen.drops[0].title, "http://a.example/");
  // The drop event carries the drop's own point and keys, not those from Enter.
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
  // Offered as plain text only, with no block stored: accepted, though nothing can be read.
  object->offered.push_back({K::kPlainText});
  EXPECT_EQ(target.Enter(std::move(object), {}, {}, kDropAll), kDropCopy);
  // Reading at entry found nothing, yet the drop still happens, with all three texts empty.
  EXPECT_EQ(target.Drop({}, {}, kDropAll), kDropCopy);
  ASSERT_EQ(seen.drops.size(), 1u);
  EXPECT_EQ(seen.drops[0].url + seen.drops[0].title + seen.drops[0].html, "");
}

TEST_F(DropTargetTest, UnusableObjectIsLetGoAtOnce) {
  DropTarget target = MakeTarget(all_on_entry);
  auto object = Object();
  object->offered.push_back({K::kOther});
  object->blocks[F::kUniformResourceLocator] = {DragBlock::Medium::kGlobalMemory, "http://a/"};
  // Refused before any read: the stored block is never asked for and no handler runs.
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
  // Leave clears the texts as well as letting the object go.
  target.Leave();
  EXPECT_FALSE(target.holding());
  EXPECT_FALSE(log->alive);
  EXPECT_EQ(target.texts().html, "");
  EXPECT_EQ(seen.events, (std::vector<std::string>{"enter copy", "leave"}));
  EXPECT_EQ(target.Drop({}, {}, kDropAll), kDropNone);  // nothing held: no drop
  EXPECT_EQ(seen.drops.size(), 0u);
}

TEST_F(DropTargetTest, WithoutReadingAtEntryTheDropReadsAndNeedsSomething) {
  // Reading is deferred to the drop: Enter reads nothing, Drop fetches the texts, and only a
  // usable result raises on_drop.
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
  // The text-only object is fetched at the drop but is unusable, so none is returned and on_drop
  // does not run; the object is still let go.
  EXPECT_EQ(target.Drop({}, {}, kDropAll), kDropNone);  // nothing usable read: no drop
  EXPECT_EQ(seen.drops.size(), 1u);
  EXPECT_FALSE(log->alive);
}

TEST_F(DropTargetTest, DragTypesAndTheOwnersChoice) {
  DropTarget link_only = MakeTarget({kDropLink, true});
  auto object = Object();
  object->offered.push_back({K::kPlainText});
  // The target's own types narrow the effect to link, whatever keys are held.
  EXPECT_EQ(link_only.Enter(std::move(object), {}, {}, kDropAll), kDropLink);
  // When the source allows only copy or move, nothing remains in common with link.
  EXPECT_EQ(link_only.Over({}, {}, kDropCopy | kDropMove), kDropNone);

  DropTargetEvents events;
  DropEffects offered_to_owner = 0;
  // The owner receives the target's types intersected with what the source allows, and its answer
  // replaces the key-based choice.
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
  // At x 20 the owner answers move.
  EXPECT_EQ(chooser.Enter(std::move(second), {}, {20, 0}, kDropAll), kDropMove);
  EXPECT_EQ(offered_to_owner, kDropCopy | kDropMove);
  EXPECT_EQ(chooser.Over({}, {3, 0}, kDropAll), kDropNone);
  // on_drag_over runs after the owner's choice and its change is what Over returns; here Ctrl
  // turns none into link.
  EXPECT_EQ(chooser.Over({true, false}, {3, 0}, kDropAll), kDropLink);
}

TEST_F(DropTargetTest, FailingHandlersLetTheObjectGo) {
  DropTargetEvents events;
  events.on_enter = [](DragEvent&) { throw std::runtime_error("enter failed"); };
  DropTarget target(kGbk, all_on_entry, std::move(events));
  auto object = Object();
  object->offered.push_back({K::kPlainText});
  // The exception leaves Enter, yet the target holds nothing and the object has been let go.
  EXPECT_THROW(target.Enter(std::move(object), {}, {}, kDropAll), std::runtime_error);
  EXPECT_FALSE(target.holding());
  EXPECT_FALSE(log->alive);

  DropTargetEvents drop_events;
  drop_events.on_drop = [](const DroppedTexts&, DragEvent&) { throw std::runtime_error("x"); };
  DropTarget dropper(kGbk, all_on_entry, std::move(drop_events));
  // Object() resets log, so the checks below concern the second object.
  auto second = Object();
  second->Supply(F::kUniformResourceLocator, "http://a/", K::kUniformResourceLocator);
  dropper.Enter(std::move(second), {}, {}, kDropAll);
  // A throwing on_drop still leaves the target empty: the object is let go and the address
  // forgotten.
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
  // Detach lets the held object go; afterwards a drop returns none and no event is raised, even
  // for an object entered later.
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
