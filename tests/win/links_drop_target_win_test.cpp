/*
 * Tests the drop target with real drags started from a second process through the fixture's
 * DragOntoBar and DragFromOtherProcess. Each DragRun holds the helper's output lines, so a test
 * can check the effect shown and the exact order of requests made to the data object. The
 * fixture's drops_, entered_, links_ and errors_ lists collect what the target and the drop
 * handler reported. Because these lists fill up across drags, the loops clear them before each
 * one. Other tests cover the drop point, refusing unknown formats, the key-to-effect rule and a
 * throwing drop handler.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "links_drop_fixture_win.h"

// Real drags from a second process (e2ectl drag) onto a window of this test that carries the
// drop target, as the top bar of the tool window does.
namespace tovanel::links {
namespace {

using namespace drop_test;

// Every row of the data-request table, from a real drag of another process: what the target
// asked of the data object and in which order, the three texts the drop reported, and the
// links the drop handler took from them.
TEST_F(DropTargetWinTest, DataRequestTable) {
  const std::string page = WriteHtmlFormat(
      "page.htm", HtmlFormat("<p><a href=\"/top\">Top</a> and <a href=\"next.html\">下一页</a>"
                             "<map><area href=\"area.html\"></map></p>",
                             "http://site.example/dir/page.html"));
  // The non-ASCII file name is used: row 4 expects "下一页", the name without ".url", as the title.
  folder_.WriteFile("下一页.url", kShortcut + "http://n.example/2\r\nIconIndex=0\r\n");
  // The 70000 filler characters push the file past 64 KB, so its row expects empty texts and no
  // links even though the address comes first.
  folder_.WriteFile("big.url", kShortcut + "http://big.example/\r\n" + std::string(70000, ';'));
  // It has the same shortcut contents as a .url file, so the empty result in its row comes from
  // the file name alone.
  folder_.WriteFile("plain.txt", kShortcut + "http://plain.example/\r\n");
  // Row 2 expects the reported HTML text to be the whole file exactly as written.
  const std::string html = folder_.ReadFile("page.htm");
  // These are request lines as the helper logs them: format, item index, medium. Only the file
  // contents are asked for item 0.
  const std::string url = "get uniformresourcelocator -1 hglobal",
                    html_format = "get html format -1 hglobal",
                    contents = "get filecontents 0 hglobal", files = "get cf_hdrop -1 hglobal",
                    group_w = "get filegroupdescriptorw -1 hglobal",
                    group = "get filegroupdescriptor -1 hglobal";
  // name labels the trace, offers is the helper's command line, and requests is the expected order
  // of data requests.
  struct Row {
    const char* name;
    std::wstring offers;
    DroppedTexts texts;
    Lines requests;
    CollectedLinks links;
  } rows[] = {
      {"1 address, HTML not read",
       L"--url http://a.example/x --html " + Quoted(page),
       {"http://a.example/x", "http://a.example/x", ""},
       {url, group_w, group},
       {{"http://a.example/x", "http://a.example/x"}}},
      {"2 HTML with a source and links",
       L"--html " + Quoted(page),
       {"", "", html},
       {url, html_format, group_w, group},
       {{"http://site.example/top", "Top"}, {"http://site.example/dir/next.html", "下一页"}}},
      {"3 file contents, 8-bit descriptor title",
       L"--filecontents \"[InternetShortcut]\\r\\nURL=http://c.example/page\\r\\n\" "
       L"--fgd \"C page.url\"",
       {"http://c.example/page", "C page", ""},
       {url, html_format, contents, group_w, group},
       {{"http://c.example/page", "C page"}}},
      {"4 file list naming an Internet shortcut",
       L"--hdrop " + Quoted(folder_.PathOf("下一页.url")),
       {"http://n.example/2", "下一页", ""},
       {url, html_format, contents, files, group_w, group},
       {{"http://n.example/2", "下一页"}}},
      {"then 16-bit descriptor title",
       L"--url http://d.example/ --fgdw \"标题 page.url\" --fgd \"other.url\"",
       {"http://d.example/", "标题 page", ""},
       {url, group_w},
       {{"http://d.example/", "标题 page"}}},
      {"plain text only: accepted, nothing read",
       L"--text \"http://text.example/\"",
       {"", "", ""},
       {url, html_format, contents, files, group_w, group},
       {}},
      {"address handed out as a stream ends the reading",
       L"--url-stream http://s.example/ --html " + Quoted(page) + L" --fgd \"T.url\"",
       {"", "", ""},
       {url},
       {}},
      {"shortcut over 64 KB",
       L"--hdrop " + Quoted(folder_.PathOf("big.url")),
       {"", "", ""},
       {url, html_format, contents, files, group_w, group},
       {}},
      {"file that is no shortcut",
       L"--hdrop " + Quoted(folder_.PathOf("plain.txt")),
       {"", "", ""},
       {url, html_format, contents, files, group_w, group},
       {}},
  };
  // Row 1 shows that an address stops HTML from being read, but the descriptors are still read for
  // a title. Row 5 stops after the 16-bit descriptor. A stream-only address ends all reading after
  // the first request.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    drops_.clear();
    links_.clear();
    DragRun run = DragOntoBar(row.offers);
    // On failure, the helper's whole output is printed.
    ASSERT_EQ(run.exit_code, 0u) << ::testing::PrintToString(run.lines);
    EXPECT_EQ(run.effect(), "copy");
    ASSERT_EQ(drops_.size(), 1u);
    EXPECT_EQ(drops_[0].texts.url, row.texts.url);
    EXPECT_EQ(drops_[0].texts.title, row.texts.title);
    EXPECT_EQ(drops_[0].texts.html, row.texts.html);
    EXPECT_EQ(BlockRequests(run), row.requests) << ::testing::PrintToString(run.lines);
    ASSERT_EQ(links_.size(), row.links.size());
    for (size_t i = 0; i < links_.size(); ++i) {
      EXPECT_EQ(links_[i].address, row.links[i].address);
      EXPECT_EQ(links_[i].text, row.links[i].text);
    }
    // Plain text and nothing read: the handler adds nothing and the panel keeps its page.
    EXPECT_EQ(drops_[0].page.has_value(), !row.links.empty());
  }
  // Checked once after all rows, so an error from any row fails the test.
  EXPECT_TRUE(errors_.empty()) << ::testing::PrintToString(errors_);
}

// The helper gets a point in the frame window, and the drop must report that same point in the
// bar's client coordinates.
TEST_F(DropTargetWinTest, DropPointIsInTheBarsClientCoordinates) {
  DragRun run = DragFromOtherProcess(std::wstring(kFrameClass) + L" 40 30 --url http://a/");
  ASSERT_EQ(run.exit_code, 0u) << ::testing::PrintToString(run.lines);
  ASSERT_EQ(drops_.size(), 1u);
  EXPECT_EQ(drops_[0].event.point.x, 40);
  EXPECT_EQ(drops_[0].event.point.y, 30);
}

// Neither the unknown format nor the stream-only address is usable, so the drag is refused before
// any enter event.
TEST_F(DropTargetWinTest, ObjectWithNothingKnownIsRefused) {
  DragRun run = DragOntoBar(L"--other \"Tovanel Test Format\" --url-stream http://s.example/");
  ASSERT_EQ(run.exit_code, 0u) << ::testing::PrintToString(run.lines);
  EXPECT_EQ(run.effect(), "none");
  EXPECT_TRUE(drops_.empty());
  EXPECT_TRUE(entered_.empty());
  // The first request the helper logged was the format list.
  EXPECT_EQ(BlockRequests(run), Lines{});  // only the list was looked at
  EXPECT_EQ(Folded(run.requests()).front(), "list");
}

// Ctrl and Shift as the system reports them with the drag: the effect the pointer shows and the
// drop reports.
TEST_F(DropTargetWinTest, EffectRuleWithCtrlAndShift) {
  // Across the cases: no key or Ctrl alone gives copy, Shift gives move, and Ctrl+Shift gives
  // link. If that effect is not offered, copy is used; without copy, move comes before link.
  struct Case {
    std::wstring keys;
    std::wstring effects;
    std::string effect;
    bool ctrl;
    bool shift;
  } cases[] = {
      {L"none", L"copy,move,link", "copy", false, false},
      {L"ctrl", L"copy,move,link", "copy", true, false},
      {L"shift", L"copy,move,link", "move", false, true},
      {L"ctrl,shift", L"copy,move,link", "link", true, true},
      {L"ctrl,shift", L"copy,move", "copy", true, true},
      {L"shift", L"copy,link", "copy", false, true},
      {L"none", L"move,link", "move", false, false},
      {L"none", L"link", "link", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Narrow(c.keys + L" / " + c.effects));
    drops_.clear();
    entered_.clear();
    DragRun run =
        DragOntoBar(L"--url http://k.example/ --keys " + c.keys + L" --effects " + c.effects);
    ASSERT_EQ(run.exit_code, 0u) << ::testing::PrintToString(run.lines);
    EXPECT_EQ(run.effect(), c.effect);
    ASSERT_EQ(drops_.size(), 1u);
    EXPECT_EQ(drops_[0].event.keys.ctrl, c.ctrl);
    EXPECT_EQ(drops_[0].event.keys.shift, c.shift);
    // The enter event must carry the same key state as the drop.
    ASSERT_EQ(entered_.size(), 1u);
    EXPECT_EQ(entered_[0].keys.ctrl, c.ctrl);
    EXPECT_EQ(entered_[0].keys.shift, c.shift);
  }
}

TEST_F(DropTargetWinTest, FailingDropHandlerIsReportedAndKeptFromTheSystem) {
  // The old target is removed first, since a second target fails to register on a window that is
  // already taken.
  target_.reset();
  DropTargetEvents events;
  events.on_drop = [](const DroppedTexts&, DragEvent&) {
    throw std::runtime_error("handler failed");
  };
  events.on_error = [this](const std::string& text) { errors_.push_back(text); };
  target_ = std::make_unique<WinDropTarget>(ansi_, files_, DropTargetOptions{kDropAll, true},
                                            std::move(events));
  ASSERT_TRUE(target_->Register(bar_, "top bar").ok);
  DragRun run = DragOntoBar(L"--url http://a/");
  ASSERT_EQ(run.exit_code, 0u) << ::testing::PrintToString(run.lines);
  EXPECT_EQ(run.effect(), "none");
  EXPECT_EQ(errors_, Lines{"handler failed"});
  // The target still works for the next drag.
  DragRun again = DragOntoBar(L"--url http://b/");
  // The second drag also throws, so a count of 2 shows the handler was still called.
  EXPECT_EQ(errors_.size(), 2u);
}

}  // namespace
}  // namespace tovanel::links
