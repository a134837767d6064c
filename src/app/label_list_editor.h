#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "app/controls.h"
#include "base/collation.h"

// The label list editor: a small modal dialog in which the drop-down list of next-page or
// previous-page labels is edited as plain text, one label per line.
namespace tovanel::app {

// The modal result of a dialog, numbered as the platform numbers IDOK and IDCANCEL.
enum class ModalResult { kNone = 0, kOk = 1, kCancel = 2 };

// The lines of a memo's text: a line ends at CR LF, at a lone CR or at a lone LF; a last line
// without a line end counts; a line end at the very end adds no empty line.
std::vector<std::string> SplitMemoLines(std::string_view text);
// Every line followed by CR LF (an empty list gives the empty text).
std::string JoinMemoLines(const std::vector<std::string>& lines);

class LabelListEditor {
 public:
  static constexpr const char* kCaption = "frmItem";  // the dialog's caption, as users know it
  static constexpr const char* kPrompt = "请指定下拉选项的内容：";
  static constexpr const char* kOkCaption = "确定";
  static constexpr const char* kCancelCaption = "取消";
  static constexpr int kWidth = 317, kHeight = 319, kMemoHeight = 236;

  explicit LabelListEditor(const Collation& collation) : collation_(&collation) {}

  // The text of the editor's memo. The window writes what the user types here before a button is
  // handled and shows it again afterwards.
  std::string memo;

  ModalResult result() const { return result_; }
  bool closed() const { return result_ != ModalResult::kNone; }

  // OK: sorts the lines ignoring letter case, drops lines equal byte for byte to their
  // neighbour, puts the result back into the memo and closes with OK.
  void OnOkClicked();
  // Cancel, and any close through the window frame.
  void OnCancelClicked() { result_ = ModalResult::kCancel; }
  void OnClosing() {
    if (!closed()) result_ = ModalResult::kCancel;
  }

 private:
  const Collation* collation_;
  ModalResult result_ = ModalResult::kNone;
};

// Port: runs the editor as a modal dialog owned by the tool window and returns its result once
// it is closed (the editor's memo then holds the confirmed text).
class LabelListDialogHost {
 public:
  virtual ~LabelListDialogHost() = default;
  virtual ModalResult ShowModal(LabelListEditor& editor) = 0;
};

// The "..." buttons beside the two label boxes: the list goes into the editor, and on OK the
// edited lines replace it. The combo box keeps its edit text (the active label) and its sorted
// mode.
void EditLabelList(ui::ComboBox& box, LabelListDialogHost& host, const Collation& collation);

}  // namespace tovanel::app
