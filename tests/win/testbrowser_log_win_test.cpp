// The test browser's event log against a reader that shares reading only, the kind of reader
// that once cost a test its line: a short hold is waited out, a long one ends the browser with
// the line it could not write on stderr and exit code 5, and no count is then taken for true.
#include <windows.h>
#include <exdisp.h>

#include <gtest/gtest.h>

#include "app_process_win.h"
#include "base/codepage_win.h"
#include "base/unique_handle_win.h"
#include "engine/com_ptr_win.h"
#include "testbrowser_client_win.h"
#include "testing/temp_folder_win.h"
#include "testing/testbrowser_process_win.h"

namespace tovanel {
namespace {

using engine::ComPtr;
using engine::Variant;
using testing::TestBrowserOptions;
using testing::TestBrowserProcess;
using testing::TestPagePath;

constexpr DWORD kWaitMs = 10000;
// Past the browser's own limit for a refused log (5 s), with room for a loaded machine.
constexpr DWORD kGiveUpWaitMs = 30000;

class HeldLog : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(process_.ready());
    ASSERT_TRUE(process_.WaitForLog("navigate", "english/page1.html", kWaitMs));
    browser_ = testing::BrowserOfDocument(
        testing::DocumentOfView(testing::ViewOfIe7(process_.top_window())).get());
    ASSERT_TRUE(browser_);
  }
  // Opens the log as a careless reader would: sharing reading only, which refuses a writer.
  void Hold() {
    held_.Reset(CreateFileW(Widen(process_.LogPath()).c_str(), GENERIC_READ, FILE_SHARE_READ,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(held_);
  }
  // The browser loads the page after the call has returned, and logs it then.
  void NavigateTo(const wchar_t* address) {
    Variant target, none;
    V_VT(target.get()) = VT_BSTR;
    V_BSTR(target.get()) = SysAllocString(address);
    ASSERT_HRESULT_SUCCEEDED(
        browser_->Navigate2(target.get(), none.get(), none.get(), none.get(), none.get()));
  }
  // The browser's window answers no messages while it waits to write a line.
  bool BrowserBusy() const {
    DWORD_PTR ignored = 0;
    return !SendMessageTimeoutW(process_.top_window(), WM_NULL, 0, 0, SMTO_BLOCK, 200, &ignored);
  }

  TestBrowserProcess process_{
      TestBrowserOptions{.layout = "0", .pages = {TestPagePath("english/page1.html")}}};
  ComPtr<IWebBrowser2> browser_;
  UniqueHandle held_;
};

TEST_F(HeldLog, AShortHoldIsWaitedOutAndTheLineWritten) {
  Hold();
  NavigateTo(L"page2.html");
  ASSERT_TRUE(testing::WaitUntil([&] { return BrowserBusy(); }, kWaitMs));
  held_.Reset();
  EXPECT_TRUE(process_.WaitForLog("navigate", "english/page2.html", kWaitMs));
  EXPECT_FALSE(process_.LogLostALine());
  EXPECT_EQ(process_.CountLog("navigate"), 2);
  EXPECT_EQ(process_.Output(), "");
}

TEST_F(HeldLog, AHoldPastTheLimitEndsTheBrowserSayingWhichLine) {
  Hold();
  NavigateTo(L"page2.html");
  ASSERT_TRUE(testing::WaitUntil([&] { return process_.LogLostALine(); }, kGiveUpWaitMs))
      << process_.Output();
  EXPECT_NE(process_.Output().find("testbrowser: event log: could not write \"navigate "),
            std::string::npos)
      << process_.Output();
  // Nothing read from that log passes for a verdict any more.
  EXPECT_EQ(process_.CountLog("navigate"), -1);
  EXPECT_FALSE(process_.WaitForLog("navigate", "english/page1.html", kWaitMs));
}

// Another writer of the log (standing in for the browser between its two halves of a line).
void Append(const std::string& path, const std::string& bytes) {
  UniqueHandle file(CreateFileW(Widen(path).c_str(), FILE_APPEND_DATA,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_TRUE(file);
  DWORD written = 0;
  ASSERT_TRUE(WriteFile(file.get(), bytes.data(), DWORD(bytes.size()), &written, nullptr));
}

TEST_F(HeldLog, ALineNotWrittenToItsEndIsNotReadYet) {
  Append(process_.LogPath(), "click http://example.test/pa");
  EXPECT_EQ(process_.CountLog("click"), 0);
  Append(process_.LogPath(), "ge2.html\n");
  EXPECT_EQ(process_.CountLog("click"), 1);
  EXPECT_TRUE(process_.WaitForLog("click", "/page2.html", 0));
}

// The reader's side: a file another process holds open for appending is read, not refused.
TEST(LogReader, ReadsAFileThatIsOpenForWriting) {
  testing::TempFolder folder;
  folder.WriteFile("events.log", "navigate a\n");
  UniqueHandle writer(CreateFileW(Widen(folder.PathOf("events.log")).c_str(), FILE_APPEND_DATA,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_TRUE(writer);
  EXPECT_EQ(folder.ReadFile("events.log"), "navigate a\n");
}

}  // namespace
}  // namespace tovanel
