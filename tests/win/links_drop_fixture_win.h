#pragma once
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
#include "testing/dragged_data_blocks.h"
#include "links_drag_process_win.h"
#include "testing/temp_folder_win.h"

// A window of this test that carries the drop target, as the top bar of the tool window does,
// and the helpers of the tests that drag onto it from a second process (e2ectl drag).
namespace tovanel::links::drop_test {

using Lines = std::vector<std::string>;
using testing::DragFromOtherProcess;
using testing::DragRun;

constexpr wchar_t kFrameClass[] = L"TovanelDropTestFrame";
constexpr wchar_t kBarClass[] = L"TovanelDropTestBar";
constexpr int kBarHeight = 36;

inline void RegisterTestClasses() {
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

inline std::wstring Quoted(const std::string& utf8) {
  return L"\"" + Widen(utf8) + L"\"";
}

inline const std::string kShortcut = "[InternetShortcut]\r\nURL=";

// "get Html Format -1 hglobal" -> "get html format -1 hglobal": registered format names are one
// format whatever their case, and the first program to register one fixes its spelling.
inline Lines Folded(const Lines& lines) {
  Lines out;
  for (const std::string& line : lines) out.push_back(AsciiLower(line));
  return out;
}

// The requests that read blocks of the formats the target knows ("get NAME INDEX MEDIA",
// names folded), without the list and without other formats (the system's drag image helper
// may ask for some of its own).
inline Lines BlockRequests(const DragRun& run) {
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

}  // namespace tovanel::links::drop_test
