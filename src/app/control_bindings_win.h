#pragma once
#include <windows.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/artwork.h"
#include "app/controls.h"
#include "base/unique_handle_win.h"

// The tool window's controls, each bound to the model that holds its state. Input goes from the
// control into the model (as the user's action on the model); Push brings the control up to the
// model again, touching only what changed since the last push.
namespace tovanel::app {

class ControlBinding {
 public:
  explicit ControlBinding(HWND window) : window_(window) {}
  virtual ~ControlBinding() = default;
  HWND hwnd() const { return window_; }

  virtual void Push() = 0;
  // A notification code of WM_COMMAND from the control; true when it was handled.
  virtual bool OnCommand(UINT code) { return false; }
  // The hint the control shows in its tooltip; nullptr for none.
  virtual const std::string* Hint() const { return nullptr; }

  COLORREF text_colour = CLR_INVALID;  // CLR_INVALID: the system's
  bool hand_cursor = false;

 protected:
  void PushState(bool visible, bool enabled);

 private:
  HWND window_;
  std::optional<bool> visible_, enabled_;
};

// A flat, owner-drawn button showing a drawn glyph or a short caption.
class ButtonBinding final : public ControlBinding {
 public:
  // The glyph at a pixel size for the model's glyph index; empty picture for a caption button.
  using GlyphSource = std::function<Image(int size, int index)>;
  ButtonBinding(HWND window, ui::Button& model, std::wstring caption, GlyphSource glyph,
                int glyph_size_at_96_dpi);
  ~ButtonBinding() override;
  void Push() override;
  bool OnCommand(UINT code) override;
  const std::string* Hint() const override { return &model_.hint; }
  void Draw(const DRAWITEMSTRUCT& item, HBRUSH background, UINT dpi);

 private:
  ui::Button& model_;
  std::wstring caption_;
  GlyphSource glyph_;
  int glyph_size_;
  std::optional<int> pushed_glyph_;
  std::optional<std::string> pushed_name_;
  std::map<std::pair<int, int>, UniqueBitmap> bitmaps_;  // by (size, index)
};

// A link-styled label that runs its model's click.
class LinkLabelBinding final : public ControlBinding {
 public:
  LinkLabelBinding(HWND window, ui::Button& model) : ControlBinding(window), model_(model) {
    hand_cursor = true;
  }
  void Push() override { PushState(model_.visible, model_.enabled); }
  bool OnCommand(UINT code) override;
  const std::string* Hint() const override { return &model_.hint; }

 private:
  ui::Button& model_;
};

class CheckBinding final : public ControlBinding {
 public:
  CheckBinding(HWND window, ui::CheckBox& model) : ControlBinding(window), model_(model) {}
  void Push() override;
  bool OnCommand(UINT code) override;
  const std::string* Hint() const override { return &model_.hint; }

 private:
  ui::CheckBox& model_;
  std::optional<bool> checked_;
};

class EditBinding final : public ControlBinding {
 public:
  EditBinding(HWND window, ui::Edit& model) : ControlBinding(window), model_(model) {}
  void Push() override;
  bool OnCommand(UINT code) override;
  const std::string* Hint() const override { return &model_.hint; }

 private:
  ui::Edit& model_;
  std::optional<std::string> text_;
};

// A combo box: an editable one (its edit text is the model's text) or a drop-down list.
class ComboBinding final : public ControlBinding {
 public:
  ComboBinding(HWND window, ui::ComboBox& model, bool editable)
      : ControlBinding(window), model_(model), editable_(editable) {}
  void Push() override;
  bool OnCommand(UINT code) override;
  const std::string* Hint() const override { return &model_.hint; }

 private:
  ui::ComboBox& model_;
  bool editable_;
  std::optional<std::vector<std::string>> items_;
  std::optional<int> selected_;
  std::optional<std::string> text_;
};

// The key-capture control (msctls_hotkey32).
class HotKeyBinding final : public ControlBinding {
 public:
  HotKeyBinding(HWND window, ui::HotKeyField& model) : ControlBinding(window), model_(model) {}
  void Push() override;
  bool OnCommand(UINT code) override;
  const std::string* Hint() const override { return &model_.hint; }

 private:
  ui::HotKeyField& model_;
  std::optional<Shortcut> value_;
};

// A static text that shows a string the tool window owns.
class TextBinding final : public ControlBinding {
 public:
  TextBinding(HWND window, const std::string& text, std::string hint = {})
      : ControlBinding(window), text_(text), hint_(std::move(hint)) {}
  void Push() override;
  const std::string* Hint() const override { return hint_.empty() ? nullptr : &hint_; }

 private:
  const std::string& text_;
  std::string hint_;
  std::optional<std::string> pushed_;
};

// The hotkey control's value <-> Shortcut.
Shortcut ShortcutFromHotKeyControl(WORD value);
WORD HotKeyControlValueOf(Shortcut shortcut);

std::string WindowTextOf(HWND window);

}  // namespace tovanel::app
