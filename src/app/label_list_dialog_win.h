#pragma once
#include <functional>
#include <memory>

#include "app/control_bindings_win.h"
#include "app/label_list_editor.h"
#include "app/window_base_win.h"

namespace tovanel::app {

// The label list editor's window "frmItem": a prompt, the OK and Cancel flat buttons and the
// memo, modal over its owner. The buttons have no keyboard binding (Enter and Esc do nothing to
// them), and closing through the frame is Cancel.
class LabelListDialogWindow final : public WindowBase {
 public:
  static constexpr const wchar_t* kClassName = L"TfrmItem";

  explicit LabelListDialogWindow(LabelListEditor& editor) : editor_(editor) {}
  ~LabelListDialogWindow() override { DestroyNow(); }
  bool Create(HWND owner);
  HWND memo() const { return memo_; }

 protected:
  LRESULT OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;

 private:
  void LayOut();
  void Press(ui::Button& button);

  LabelListEditor& editor_;
  UINT dpi_ = 96;
  UniqueFont font_;
  HWND prompt_ = nullptr, memo_ = nullptr;
  ui::Button ok_, cancel_;
  std::unique_ptr<ButtonBinding> ok_binding_, cancel_binding_;
};

// Shows the editor modally over the tool window; the program's other work (hotkeys, timers)
// goes on meanwhile. `after_each_message` runs after each message of the modal loop, as the main
// loop runs it.
class WinLabelListDialogHost final : public LabelListDialogHost {
 public:
  HWND owner = nullptr;
  std::function<void()> after_each_message;
  ModalResult ShowModal(LabelListEditor& editor) override;
};

}  // namespace tovanel::app
