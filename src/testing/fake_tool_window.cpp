#include "testing/fake_tool_window.h"

#include "app/tool_window.h"
#include "pageturn/page_turner.h"

namespace tovanel::testing {

// Showing a window that is already visible journals nothing; OnShowing runs while `visible` is
// still false.
void FakeToolWindowScreen::ShowWindow() {
  if (visible) return;
  Note("show window");
  // The platform's showing notice comes before the window appears.
  if (tool_window) tool_window->OnShowing();
  visible = true;
}

void FakeToolWindowScreen::HideWindow() {
  if (!visible) return;
  Note("hide window");
  visible = false;
}

void FakeToolWindowScreen::RestoreWindow() {
  Note("restore window");
  minimized = false;
}

void FakeToolWindowScreen::ShowApplicationWindow() {
  Note("show application window");
  application_window_visible = true;
}

void FakeToolWindowScreen::HideApplicationWindow() {
  Note("hide application window");
  application_window_visible = false;
}

// Every call is journalled and counted, even on a hidden window, and OnClosing comes before the
// window turns invisible.
void FakeToolWindowScreen::Close() {
  Note("close window");
  ++closes;
  if (tool_window) tool_window->OnClosing();
  visible = false;
}

// At dpi 144, a height of 391 is stored as (391 * 144 + 48) / 96 = 587, and client_height() reads
// it back as 391.
void FakeToolWindowScreen::SetClientHeight(int height) {
  Note("client height " + std::to_string(height));
  heights_set.push_back(height);
  client_height_px = Scale(height);
}

app::ScreenRect FakeToolWindowScreen::Bounds() {
  // Border and caption are not scaled: at 96 DPI the default height is 391 + 22 + 2 * 3 = 419.
  int width = Scale(app::kClientWidth) + 2 * border;
  int height = client_height_px + caption + 2 * border;
  return {left, top, left + width, top + height};
}

void FakeToolWindowScreen::MoveTo(int x, int y) {
  Note("move to " + std::to_string(x) + "," + std::to_string(y));
  left = x;
  top = y;
}

void FakeTrayIcon::AddIcon() {
  if (journal) journal->push_back("tray icon added");
  shown = true;
}

void FakeTrayIcon::RemoveIcon() {
  if (journal) journal->push_back("tray icon removed");
  shown = false;
}

app::ModalResult FakeLabelListDialog::ShowModal(app::LabelListEditor& editor) {
  shown_texts.push_back(editor.memo);
  if (user) user(editor);
  editor.OnClosing();  // closing after a button keeps its result; otherwise Cancel
  return editor.result();
}

// A Start while a callback is held is refused and counted; Stop or Finish lets a later Start
// through.
bool FakePageLinkReader::Start(int browser_kind, int ie_major_version, Done done) {
  if (done_) {
    ++refused;
    return false;
  }
  ++starts;
  pageturn::PageTurner turner(desktop_, engine_, ie_major_version);
  result_ = std::nullopt;
  // The result stays nullopt when no browser of that kind is found.
  if (turner.FindBrowser(browser_kind)) result_ = links::ReadPageLinks(*turner.current_browser());
  done_ = std::move(done);
  if (!hold) Finish();
  return true;
}

bool FakePageLinkReader::Finish() {
  if (!done_) return false;
  // done_ is emptied before the call, so the callback may Start again without being refused.
  Done done = std::move(done_);
  done_ = nullptr;
  done(std::move(result_));
  return true;
}

}  // namespace tovanel::testing
