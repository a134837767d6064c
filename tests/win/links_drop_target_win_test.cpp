#include "links/drop_target_win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/codepage_win.h"
#include "base/text.h"
#include "links/file_reader_win.h"
#include "../core/links_fixture.h"
#include "links_drag_process_win.h"
#include "testing/temp_folder_win.h"

// Real drags from a second process (e2ectl drag) onto a window of this test that carries the
// drop target, as the top bar of the tool window does.
namespace tovanel::links {
namespace {

using testing::DragFromOtherProcess;
using testing::DragRun;
using Lines = std::vector<std::string>;

constexpr wchar_t kFrameClass[] = L"TovanelDropTestFrame";
constexpr wchar_t kBarClass[] = L"TovanelDropTestBar";
constexpr int kBarHeight = 36;

void RegisterTestClasses() {
  static bool done = false;
  if (done) return;
  WNDCLASSW frame{};
  frame.lpfnWndProc = DefWindowProcW;
  frame.hInstance = GetModuleHandleW(nullptr);
  frame.lpszClassName = kFrameClass;
  frame.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
  RegisterClassW(&frame);
  WNDCLASSW bar = frame;
  bar.lpszClassName = kBarClass;
  bar.hbrBackground = HBRUSH(COLOR_BTNFACE + 1);
  RegisterClassW(&bar);
  done = true;
}

std::wstring Quoted(const std::string& utf8) {
  return L"\"" + Widen(utf8) + L"\"";
}

const std::string kShortcut = "[InternetShortcut]\r\nURL=";

// "get Html Format -1 hglobal" -> "get html format -1 hglobal": registered format names are one
// format whatever their case, and the first program to register one fixes its spelling.
Lines Folded(const Lines& lines) {
  Lines out;
  for (const std::string& line : lines) out.push_back(AsciiLower(line));
  return out;
}

// The requests that read blocks of the formats the target knows ("get NAME INDEX MEDIA",
// names folded), without the list and without other formats (the system's drag image helper
// may ask for some of its own).
Lines BlockRequests(const DragRun& run) {
  static const std::string known[] = {"uniformresourcelocator", "html format",
                                      "filecontents",           "cf_hdrop",
                                      "filegroupdescriptor",    "filegroupdescriptorw"};
  Lines out;
  for (const std::string& line : Folded(run.requests())) {
    if (line.rfind("get ", 0) != 0) continue;
    size_t media = line.rfind(' '), index = line.rfind(' ', media - 1);
    const std::string name = line.substr(4, index - 4);
    for (const std::string& k : known)
      if (name == k) out.push_back(line);
  }
  return out;
}

// A top-level window with a top bar that takes drops; every drop runs the drop handler over
// the collected links, as the tool window does.
class DropTargetWinTest : public ::testing::Test {
 protected:
  struct Drop {
    DroppedTexts texts;
    DragEvent event;
    std::optional<std::string> page;
  };

  void SetUp() override {
    RegisterTestClasses();
    frame_ = CreateWindowExW(WS_EX_TOPMOST, kFrameClass, L"drop test", WS_POPUP | WS_VISIBLE, 100,
                             100, 300, 150, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(frame_, nullptr);
    bar_ = CreateWindowExW(0, kBarClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, 300, kBarHeight, frame_,
                           nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(bar_, nullptr);
    SetWindowPos(frame_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    UpdateWindow(frame_);
    target_ = MakeTarget();
    DropRegistration registration = target_->Register(bar_, "top bar");
    ASSERT_TRUE(registration.ok) << registration.error;
  }

  void TearDown() override {
    target_.reset();
    if (frame_) DestroyWindow(frame_);
  }

  std::unique_ptr<WinDropTarget> MakeTarget() {
    DropTargetEvents events;
    events.on_enter = [this](DragEvent& e) { entered_.push_back(e); };
    events.on_drop = [this](const DroppedTexts& texts, DragEvent& e) {
      DropOptions options;
      options.merge = true;
      drops_.push_back({texts, e, HandleDrop(texts, options, links_)});
    };
    events.on_leave = [this] { ++leaves_; };
    events.on_error = [this](const std::string& text) { errors_.push_back(text); };
    return std::make_unique<WinDropTarget>(ansi_, files_, DropTargetOptions{kDropAll, true},
                                           std::move(events));
  }

  // Drags from e2ectl onto the middle of the top bar.
  DragRun DragOntoBar(const std::wstring& offers) {
    return DragFromOtherProcess(std::wstring(kFrameClass) + L" 150 18 " + offers);
  }

  std::string WriteHtmlFormat(const std::string& name, const std::string& text) {
    folder_.WriteFile(name, text);
    return folder_.PathOf(name);
  }

  WinCodePage ansi_;
  WinFileReader files_;
  testing::TempFolder folder_;
  HWND frame_ = nullptr;
  HWND bar_ = nullptr;
  std::unique_ptr<WinDropTarget> target_;
  std::vector<DragEvent> entered_;
  std::vector<Drop> drops_;
  int leaves_ = 0;
  std::vector<std::string> errors_;
  CollectedLinks links_;
};

// Every row of the data-request table, from a real drag of another process: what the target
// asked of the data object and in which order, the three texts the drop reported, and the
// links the drop handler took from them.
TEST_F(DropTargetWinTest, DataRequestTable) {
  const std::string page = WriteHtmlFormat(
      "page.htm", HtmlFormat("<p><a href=\"/top\">Top</a> and <a href=\"next.html\">下一页</a>"
                             "<map><area href=\"area.html\"></map></p>",
                             "http://site.example/dir/page.html"));
  folder_.WriteFile("下一页.url", kShortcut + "http://n.example/2\r\nIconIndex=0\r\n");
  folder_.WriteFile("big.url", kShortcut + "http://big.example/\r\n" + std::string(70000, ';'));
  folder_.WriteFile("plain.txt", kShortcut + "http://plain.example/\r\n");
  const std::string html = folder_.ReadFile("page.htm");
  const std::string url = "get uniformresourcelocator -1 hglobal",
                    html_format = "get html format -1 hglobal",
                    contents = "get filecontents 0 hglobal", files = "get cf_hdrop -1 hglobal",
                    group_w = "get filegroupdescriptorw -1 hglobal",
                    group = "get filegroupdescriptor -1 hglobal";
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
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    drops_.clear();
    links_.clear();
    DragRun run = DragOntoBar(row.offers);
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
  EXPECT_TRUE(errors_.empty()) << ::testing::PrintToString(errors_);
}

TEST_F(DropTargetWinTest, DropPointIsInTheBarsClientCoordinates) {
  DragRun run = DragFromOtherProcess(std::wstring(kFrameClass) + L" 40 30 --url http://a/");
  ASSERT_EQ(run.exit_code, 0u) << ::testing::PrintToString(run.lines);
  ASSERT_EQ(drops_.size(), 1u);
  EXPECT_EQ(drops_[0].event.point.x, 40);
  EXPECT_EQ(drops_[0].event.point.y, 30);
}

TEST_F(DropTargetWinTest, ObjectWithNothingKnownIsRefused) {
  DragRun run = DragOntoBar(L"--other \"Tovanel Test Format\" --url-stream http://s.example/");
  ASSERT_EQ(run.exit_code, 0u) << ::testing::PrintToString(run.lines);
  EXPECT_EQ(run.effect(), "none");
  EXPECT_TRUE(drops_.empty());
  EXPECT_TRUE(entered_.empty());
  EXPECT_EQ(BlockRequests(run), Lines{});  // only the list was looked at
  EXPECT_EQ(Folded(run.requests()).front(), "list");
}

// Ctrl and Shift as the system reports them with the drag: the effect the pointer shows and the
// drop reports.
TEST_F(DropTargetWinTest, EffectRuleWithCtrlAndShift) {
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
    ASSERT_EQ(entered_.size(), 1u);
    EXPECT_EQ(entered_[0].keys.ctrl, c.ctrl);
    EXPECT_EQ(entered_[0].keys.shift, c.shift);
  }
}

TEST_F(DropTargetWinTest, FailingDropHandlerIsReportedAndKeptFromTheSystem) {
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
  EXPECT_EQ(errors_.size(), 2u);
}

TEST_F(DropTargetWinTest, RegistrationFailuresAreReportedByName) {
  WinDropTarget second(ansi_, files_, {}, {});
  DropRegistration taken = second.Register(bar_, "second bar");
  EXPECT_FALSE(taken.ok);
  EXPECT_EQ(taken.error, "Failed to Register second bar");
  EXPECT_EQ(second.window(), nullptr);

  HWND gone = CreateWindowExW(0, kBarClass, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
  DestroyWindow(gone);
  DropRegistration invalid = second.Register(gone, "gone bar");
  EXPECT_FALSE(invalid.ok);
  EXPECT_EQ(invalid.error, "Failed to Register gone bar");
}

TEST_F(DropTargetWinTest, RegisteringAnotherWindowMovesTheTarget) {
  HWND lower = CreateWindowExW(0, kBarClass, L"", WS_CHILD | WS_VISIBLE, 0, 60, 300, kBarHeight,
                               frame_, nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_TRUE(target_->Register(bar_, "top bar").ok);  // the same window again: nothing changes
  ASSERT_TRUE(target_->Register(lower, "lower bar").ok);
  EXPECT_EQ(target_->window(), lower);
  DragRun on_old = DragOntoBar(L"--url http://old/");
  EXPECT_EQ(on_old.effect(), "none");
  DragRun on_new = DragFromOtherProcess(std::wstring(kFrameClass) + L" 150 78 --url http://new/");
  EXPECT_EQ(on_new.effect(), "copy");
  ASSERT_EQ(drops_.size(), 1u);
  EXPECT_EQ(drops_[0].texts.url, "http://new/");
  EXPECT_EQ(drops_[0].event.point.y, 18);  // client coordinates of the lower bar
  // The old window is free again.
  WinDropTarget other(ansi_, files_, {}, {});
  EXPECT_TRUE(other.Register(bar_, "top bar").ok);
}

TEST_F(DropTargetWinTest, GoneTargetTakesNoMoreDrops) {
  target_.reset();
  DragRun run = DragOntoBar(L"--url http://a/");
  EXPECT_EQ(run.effect(), "none");
  EXPECT_TRUE(drops_.empty());
  // Unregistering a window that no longer exists is no failure.
  WinDropTarget target(ansi_, files_, {}, {});
  HWND window = CreateWindowExW(0, kBarClass, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
  ASSERT_TRUE(target.Register(window, "short-lived").ok);
  DestroyWindow(window);
  EXPECT_TRUE(target.Unregister().ok);
}

}  // namespace
}  // namespace tovanel::links
