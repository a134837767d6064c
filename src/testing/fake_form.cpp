/*
 * Records what the form asks of its window, tray icon and item dialog, and calls back into the
 * form where the platform would. Each window action is noted by name and then applied to the state
 * fields. Showing or closing the window invokes the form's FormShow or FormClose handler in the
 * order the platform delivers them. The item dialog runs a test-supplied user action on the form,
 * then closes the form and returns its result.
 */
#include "testing/fake_form.h"

#include "app/frm_turnpage.h"

namespace tovanel::testing {

void FakeFormWindow::ShowWindow() {
  // Showing a window that is already visible does nothing and notifies no one.
  if (visible) return;
  Note("show window");
  if (form) form->FormShow();  // the platform's showing notice comes before the window appears
  visible = true;
}

void FakeFormWindow::HideWindow() {
  if (!visible) return;
  Note("hide window");
  visible = false;
}

void FakeFormWindow::RestoreWindow() {
  Note("restore window");
  minimized = false;
}

void FakeFormWindow::ShowApplicationWindow() {
  Note("show application window");
  application_window_visible = true;
}

void FakeFormWindow::HideApplicationWindow() {
  Note("hide application window");
  application_window_visible = false;
}

void FakeFormWindow::Close() {
  Note("close window");
  ++closes;
  // Unlike HideWindow, Close is not skipped when the window is already hidden, so each call is
  // counted and reaches FormClose.
  if (form) form->FormClose();
  visible = false;
}

void FakeFormWindow::SetClientHeight(int height) {
  Note("client height " + std::to_string(height));
  heights_set.push_back(height);
  client_height_px = Scale(height);
}

app::ScreenRect FakeFormWindow::Bounds() {
  int width = Scale(app::kClientWidth) + 2 * border;
  // With client_height_px 300, caption 20 and border 3, the outer height is 300 + 20 + 6 = 326.
  int height = client_height_px + caption + 2 * border;
  return {left, top, left + width, top + height};
}

void FakeFormWindow::MoveTo(int x, int y) {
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

app::ModalResult FakeItemDialog::ShowModal(app::TfrmItem& form) {
  shown_texts.push_back(form.memo);
  if (user) user(form);
  form.FormClose();  // closing after a button keeps its result; otherwise Cancel
  return form.result();
}

}  // namespace tovanel::testing
